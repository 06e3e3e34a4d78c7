#pragma once
// A picture kept in the program as its colours and runs of pixels, so that start-up unpacks
// it with a table look-up instead of decoding an image file.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

// The pixels row after row, left to right, as runs: runs[2k] pixels (1..65535) of colour
// palette[runs[2k + 1]]. A run may go on into the next row.
struct PackedPicture {
    int width = 0;
    int height = 0;
    std::span<const Color> palette;
    std::span<const std::uint16_t> runs;
};

// The owned form that the art tool writes out.
struct PackedPictureData {
    int width = 0;
    int height = 0;
    std::vector<Color> palette;  // in the order of first appearance, at most 65536 colours
    std::vector<std::uint16_t> runs;
};

// Throws std::length_error for a picture of more than 65536 colours.
PackedPictureData PackPicture(const Bitmap& picture);

// The picture again. Pixels that the runs do not cover, or whose run names no colour of the
// palette, stay white; runs beyond the last pixel are ignored.
Bitmap UnpackPicture(const PackedPicture& packed);
