#pragma once
// The next-block preview beside the well: nextpic(1) holds the rendered block, nextpic(0)
// shows it, or a dark-gray box while the preview is hidden.

#include <cstdint>

enum PreviewMode : std::int16_t {
    PreviewRender = 0,    // render the spawn area into nextpic(1), then show
    PreviewShowOnly = 1,  // only show (any value but 0)
};

void DrawNextPreview(std::int16_t previewMode);
