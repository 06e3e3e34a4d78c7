#include "display/next_preview.h"

// The preview's drawing is still to come: until then nothing is shown.
void DrawNextPreview(std::int16_t previewMode) {}
