#include "display/pictures.h"

#include <future>

#include "display/layout.h"
#include "resources/art_pictures.h"
#include "shell/form1.h"

namespace {

struct FormPictures {
    Bitmap spriteSheet, wellBackground, titleLogo;
};

FormPictures UnpackFormPictures() {
    return {UnpackPicture(SpriteSheetPicture()), UnpackPicture(WellBackgroundPicture()),
            UnpackPicture(TitleLogoPicture())};
}

std::future<FormPictures> prepared;

// Gives the picture its outer size (keeping its place) and then its picture. The picture is
// handed over before the sizing, which keeps what fits and fills the rest with the background:
// no second bitmap to fill and copy.
void PutPicture(PictureBox& box, int width, int height, Bitmap picture) {
    box.image = std::move(picture);
    SetBounds(box, std::int16_t(width), std::int16_t(height), std::int16_t(box.left()),
              std::int16_t(box.top()));
    box.refresh();
}

}  // namespace

void PrepareFormPictures() {
    if (!prepared.valid()) prepared = std::async(std::launch::async, UnpackFormPictures);
}

// Unpacked afresh for each main window rather than kept: it is quick, and a kept copy would
// double the memory the pictures take.
void LoadFormPictures(Form1& f) {
    FormPictures pictures = prepared.valid() ? prepared.get() : UnpackFormPictures();
    PutPicture(f.block0, 360, 588, std::move(pictures.spriteSheet));
    PutPicture(f.bgd, 124, 393, std::move(pictures.wellBackground));  // 2-pixel border
    PutPicture(f.title0, 115, 49, std::move(pictures.titleLogo));
}
