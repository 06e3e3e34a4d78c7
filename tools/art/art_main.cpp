// Paints the game's pictures and writes them as one C++ source that embeds them packed, and as
// PNG files to look at. Refuses to write a sprite sheet that breaks the rules the masking
// relies on.
//
// usage: vulmek_art <generated .cpp> <folder for the PNG files>

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "display/sprites.h"
#include "resources/packed_picture.h"
#include "tools/art/art.h"

namespace {

QByteArray PngBytes(const Bitmap& b) {
    QImage image(b.width(), b.height(), QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | b.pixel(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T>
void WriteNumbers(std::ofstream& out, const char* type, const char* name,
                  const std::vector<T>& values, int perLine) {
    out << "    static constexpr " << type << ' ' << name << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % perLine == 0) out << "\n        ";
        out << values[i] << ',';
    }
    out << "\n    };\n";
}

// The packed picture as a function that hands out its tables.
void WritePicture(std::ofstream& out, const char* function, const PackedPictureData& p) {
    out << "PackedPicture " << function << "() {\n";
    WriteNumbers(out, "Color", "palette", p.palette, 8);
    WriteNumbers(out, "std::uint16_t", "runs", p.runs, 16);
    out << "    return {" << p.width << ", " << p.height << ", palette, runs};\n}\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <generated .cpp> <png folder>\n", argv[0]);
        return 2;
    }
    const Bitmap sheet = PaintSpriteSheet();
    const auto problems = SpriteSheetProblems(sheet);
    for (const std::string& p : problems)
        std::fprintf(stderr, "block0: %s\n", p.c_str());
    if (!problems.empty()) return 1;

    struct Picture {
        const char* function;
        const char* file;
        Bitmap bitmap;
    };
    const Picture pictures[] = {
        {"SpriteSheetPicture", "block0.png", sheet},
        {"WellBackgroundPicture", "bgd.png", PaintWellBackground()},
        {"TitleLogoPicture", "title0.png", PaintTitleLogo()},
    };
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by tools/art; do not edit.\n#include \"resources/art_pictures.h\"\n\n";
    for (const Picture& p : pictures) {
        const PackedPictureData packed = PackPicture(p.bitmap);
        // The game shows what it unpacks: a packing fault must not reach it.
        const Bitmap unpacked =
            UnpackPicture({packed.width, packed.height, packed.palette, packed.runs});
        if (!(unpacked == p.bitmap)) {
            std::fprintf(stderr, "%s: unpacks to another picture\n", p.file);
            return 1;
        }
        WritePicture(out, p.function, packed);
        const QByteArray png = PngBytes(p.bitmap);
        std::ofstream file(std::string(argv[2]) + "/" + p.file, std::ios::binary);
        file.write(png.constData(), png.size());
    }
    return out ? 0 : 1;
}
