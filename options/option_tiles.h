#pragma once
// The tiles of the options window: their pictures, drawn from the sprite sheet into work(32),
// and the shrinking and growing by which a choice changes.

#include <cstdint>

class PictureBox;

// Renders block type 0..11 (design 0, solid floor shadows) into the top-left 115 × 119 of
// work(32) on white when the type is enabled, dark gray when not; the tile gets that ground.
// Empties the well and places the block in the spawn area to do so.
void DrawBlockTypeTile(std::int16_t blockType);
// Renders the sample cube of design 0..2 into the top-left 73 × 77 of work(32), on white with
// its floor shadow when it is the current design, on dark gray without when not.
void DrawBlockDesignTile(std::int16_t designIndex);

// Copies what DrawBlockTypeTile or DrawBlockDesignTile rendered into the tile in its resting
// look: full size when chosen, small in the middle when not.
void ShowBlockTypeTile(PictureBox& tile, std::int16_t enabled);
void ShowBlockDesignTile(PictureBox& tile, bool chosen);

// Change the choice and animate the tile (21 frames, a blocking pause after each, no events).
void DisableBlockType(std::int16_t blockType);  // shrinks, 15 ms a frame
void EnableBlockType(std::int16_t blockType);   // grows, 10 ms a frame
// Shrinks the old design's tile (5 ms a frame), then grows the new one's (10 ms a frame).
void SelectBlockDesign(std::int16_t designIndex);
