// Paints the game's pictures and writes them as PNG files and as one C++ source that embeds
// those files. Refuses to write a sprite sheet that breaks the rules the masking relies on.
//
// usage: vulmek_art <generated .cpp> <folder for the PNG files>

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>

#include "display/sprites.h"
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

void WriteArray(std::ofstream& out, const char* function, const QByteArray& bytes) {
    out << "std::span<const unsigned char> " << function << "() {\n"
        << "    static const unsigned char data[] = {";
    for (int i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) out << "\n        ";
        out << int(static_cast<unsigned char>(bytes[i])) << ',';
    }
    out << "\n    };\n    return data;\n}\n\n";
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
        QByteArray png;
    };
    const Picture pictures[] = {
        {"SpriteSheetPng", "block0.png", PngBytes(sheet)},
        {"WellBackgroundPng", "bgd.png", PngBytes(PaintWellBackground())},
        {"TitleLogoPng", "title0.png", PngBytes(PaintTitleLogo())},
    };
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by tools/art; do not edit.\n#include \"resources/art_pictures.h\"\n\n";
    for (const Picture& p : pictures) {
        WriteArray(out, p.function, p.png);
        std::ofstream png(std::string(argv[2]) + "/" + p.file, std::ios::binary);
        png.write(p.png.constData(), p.png.size());
    }
    return out ? 0 : 1;
}
