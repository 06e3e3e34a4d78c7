#include "engine/view.h"

// The view rotation and the cross-section display are still to come.
void RotateView() {}
void StepCrossSection(std::int16_t sectionMode) {}
