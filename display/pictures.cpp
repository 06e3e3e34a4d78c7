#include "display/pictures.h"

#include "display/layout.h"
#include "resources/art_pictures.h"
#include "shell/form1.h"

namespace {

// Decoded once per program: every main window gets copies of the same pictures.
const Bitmap& SpriteSheet() {
    static const Bitmap b = DecodePicture(SpriteSheetPng());
    return b;
}
const Bitmap& WellBackground() {
    static const Bitmap b = DecodePicture(WellBackgroundPng());
    return b;
}
const Bitmap& TitleLogo() {
    static const Bitmap b = DecodePicture(TitleLogoPng());
    return b;
}

// Gives the picture its outer size (keeping its place) and then its picture.
void PutPicture(PictureBox& box, int width, int height, const Bitmap& picture) {
    SetBounds(box, std::int16_t(width), std::int16_t(height), std::int16_t(box.left()),
              std::int16_t(box.top()));
    BitBlt(box.image, 0, 0, picture.width(), picture.height(), picture, 0, 0, SRCCOPY);
    box.refresh();
}

}  // namespace

void LoadFormPictures(Form1& f) {
    PutPicture(f.block0, 360, 588, SpriteSheet());
    PutPicture(f.bgd, 124, 393, WellBackground());  // 2-pixel border around 120 x 389
    PutPicture(f.title0, 115, 49, TitleLogo());
}
