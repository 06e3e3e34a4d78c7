/*
 * Turns a bitmap into a palette and a flat list of length and colour-index pairs, and back. Both
 * directions treat the picture as one unbroken row starting at row(0), so they rely on the
 * bitmap's rows lying back to back in memory. PaletteBuilder writes straight into the palette of
 * the result being packed, which must therefore outlive it.
 */
#include "resources/packed_picture.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr std::size_t MaxRun = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t MaxColors = std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1;

// Gives each colour its index in the order the colours first appear.
class PaletteBuilder {
public:
    explicit PaletteBuilder(std::vector<Color>& palette) : palette_(palette) {}
    std::uint16_t indexOf(Color c) {
        // A new colour takes the palette's size before the push as its index: the first gets 0,
        // the second 1, up to 65535, the last that fits 16 bits.
        const auto [it, added] = index_.try_emplace(c, palette_.size());
        if (added) {
            if (palette_.size() == MaxColors) throw std::length_error("too many colours to pack");
            palette_.push_back(c);
        }
        return std::uint16_t(it->second);
    }

private:
    std::vector<Color>& palette_;
    std::unordered_map<Color, std::size_t> index_;
};

}  // namespace

PackedPictureData PackPicture(const Bitmap& picture) {
    PackedPictureData packed{picture.width(), picture.height(), {}, {}};
    PaletteBuilder palette(packed.palette);
    const std::size_t count = std::size_t(picture.width()) * std::size_t(picture.height());
    const Color* pixels = count ? picture.row(0) : nullptr;
    for (std::size_t i = 0; i < count;) {
        std::size_t n = 1;
        // A run stops at 65535, so 70000 equal pixels become two pairs, of 65535 and 4465 pixels,
        // with the same index.
        while (i + n < count && n < MaxRun && pixels[i + n] == pixels[i])
            ++n;
        packed.runs.push_back(std::uint16_t(n));
        packed.runs.push_back(palette.indexOf(pixels[i] & ~OpaqueBits));  // the colour alone
        i += n;
    }
    return packed;
}

Bitmap UnpackPicture(const PackedPicture& packed) {
    Bitmap picture(packed.width, packed.height, ColorWhite);
    const std::size_t count = std::size_t(picture.width()) * std::size_t(picture.height());
    if (count == 0) return picture;
    Color* pixels = picture.row(0);
    std::size_t at = 0;
    for (std::size_t r = 0; r + 1 < packed.runs.size() && at < count; r += 2) {
        const std::size_t n = std::min<std::size_t>(packed.runs[r], count - at);
        const std::uint16_t index = packed.runs[r + 1];
        // Held pixels are opaque, whatever form the palette keeps its colours in.
        if (index < packed.palette.size())
            std::fill_n(pixels + at, n, packed.palette[index] | OpaqueBits);
        // Advances even when the index was unknown, so that later runs keep their places.
        at += n;
    }
    return picture;
}
