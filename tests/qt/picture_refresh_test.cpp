// A picture box's widget on the screen: its border, its picture and its back colour where the
// picture leaves room, after the first showing and after a refresh of a new drawing.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QtTest/QTest>

#include "platform/controls.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/qt_conversions.h"
#include "tests/numbered_bitmap.h"

namespace {

// The widget painted the plain way: the back colour everywhere, the picture inside the
// border, then the border's rings as pen lines.
QImage PlainPicture(QSize size, int border, Color back, const Bitmap& picture) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), ToQColor(back));
    const QRect inside = image.rect().adjusted(border, border, -border, -border);
    p.setClipRect(inside);
    p.drawImage(border, border, ToQImage(picture));
    p.setClipping(false);
    auto ring = [&](const QRect& r, Color topLeft, Color bottomRight) {
        p.setPen(ToQColor(topLeft));
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        p.setPen(ToQColor(bottomRight));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    };
    if (border >= 1) ring(image.rect(), ColorDarkGray, ColorWhite);
    if (border >= 2) ring(image.rect().adjusted(1, 1, -1, -1), ColorBlack, ColorLightGray);
    return image;
}

// What the window system holds for the widget's window.
QImage OnScreen(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(PictureRefresh, ShowsBorderPictureAndBackColourAsPaintedPlainly) {
    struct Case {
        int border, width, height, pictureWidth, pictureHeight;
    };
    const Case cases[] = {
        {2, 124, 393, 120, 389},  // the well at the smallest size
        {2, 208, 665, 204, 661},  // and at the largest
        {2, 184, 587, 180, 584},  // a frame one row taller than the room
        {1, 40, 30, 20, 11},      // a thin border, the picture smaller than the room
        {0, 33, 17, 50, 9},       // no border, wider than the room
    };
    for (const Case& c : cases) {
        PictureBox box("picture");
        box.setBackColor(0x3366CC);
        box.setBorder(c.border);
        box.image = Numbered(c.pictureWidth, c.pictureHeight, 0x102030);
        PictureWidget widget(box, box.image, nullptr);
        widget.resize(c.width, c.height);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.showDrawing();
        const QSize size(c.width, c.height);
        EXPECT_EQ(OnScreen(widget), PlainPicture(size, c.border, 0x3366CC, box.image))
            << c.width << 'x' << c.height << " border " << c.border;

        // A refresh repaints the drawing and keeps the border.
        box.image = Numbered(c.pictureWidth, c.pictureHeight, 0xC0FFEE);
        widget.showDrawing();
        EXPECT_EQ(OnScreen(widget), PlainPicture(size, c.border, 0x3366CC, box.image))
            << c.width << 'x' << c.height << " border " << c.border << " refreshed";
    }
}

TEST(PictureRefresh, APictureReachesQtOpaqueWithItsOwnColours) {
    // XOR clears the top byte of two opaque pixels: what Qt gets must be opaque still.
    Bitmap picture = Numbered(37, 11, 0x00FFFF);
    BitBlt(picture, 0, 0, 37, 11, Numbered(37, 11, 0xFF0000), 0, 0, SRCINVERT);
    QImage image(5, 5, QImage::Format_ARGB32);  // another size and format, remade
    CopyToQImage(picture, image);
    ASSERT_EQ(image.size(), QSize(37, 11));
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 11; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(line[x], OpaqueBits | picture.pixel(x, y)) << x << ',' << y;
    }
}
