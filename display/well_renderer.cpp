#include "display/well_renderer.h"

// The renderer is still to come: until then no frame is drawn.
void DrawWell(std::int16_t drawMode) {}
