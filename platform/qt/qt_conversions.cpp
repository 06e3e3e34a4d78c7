/*
 * Turns fonts, bitmaps, texts, key events, mouse buttons and borders of the platform layer into
 * their Qt form, or Qt input into the platform's codes. The functions keep no state between calls;
 * the key and face tables are constant. ToQFont goes through InstalledFace, ToQImage through
 * CopyToQImage, and ToMessageText builds on ToQString. Keys or buttons without a code give 0,
 * which callers can test for.
 */
#include "platform/qt/qt_conversions.h"

#include <QKeyEvent>
#include <QPainter>
#include <array>
#include <cstring>

// Names are compared exactly, so a spelling that differs in case or spacing passes through
// unchanged to Qt's own font matching.
QString InstalledFace(const std::string& name) {
    static const std::array<const char*, 4> mincho{"ＭＳ Ｐ明朝", "ＭＳ 明朝", "MS PMincho",
                                                   "MS Mincho"};
    static const std::array<const char*, 4> gothic{"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "MS PGothic",
                                                   "MS Gothic"};
    for (const char* face : mincho) {
        if (name == face) return QStringLiteral("IPAexMincho");
    }
    if (name.empty()) return QStringLiteral("IPAexGothic");
    for (const char* face : gothic) {
        if (name == face) return QStringLiteral("IPAexGothic");
    }
    return QString::fromStdString(name);
}

QFont ToQFont(const Font& font) {
    QFont f(InstalledFace(font.name));
    // Qt accepts only point sizes above zero, so zero or a negative size becomes 9 points.
    f.setPointSizeF(font.size > 0 ? font.size : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

void CopyToQImage(const Bitmap& bitmap, QImage& image) {
    // A default-constructed image has no valid format, so it gets its buffer here; this check also
    // guarantees that the copy below fits.
    if (image.size() != QSize(bitmap.width(), bitmap.height()) ||
        image.format() != QImage::Format_RGB32) {
        image = QImage(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    }
    // An empty bitmap leaves a null image and returns before row 0 is asked for.
    if (bitmap.empty()) return;
    // The bitmap holds its pixels as this format does, whole rows with nothing between them
    // in both: one plain copy.
    std::memcpy(image.bits(), bitmap.row(0),
                std::size_t(bitmap.width()) * bitmap.height() * sizeof(std::uint32_t));
}

QImage ToQImage(const Bitmap& bitmap) {
    QImage image;
    CopyToQImage(bitmap, image);
    return image;
}

QString ToMessageText(const std::string& text) {
    QString s = ToQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the CR LF replacement: done first, it would turn each pair into two line feeds.
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A carriage return standing alone is kept here; only ToMessageText turns it into a line break.
QString ToQString(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

namespace {

// Qt's keys with their virtual-key codes, besides letters, digits and function keys.
constexpr std::array<std::pair<int, std::int16_t>, 19> NamedKeys{{
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},          {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},      {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},      {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
}};

}  // namespace

// Letters and digits are tried first, then function keys, then the table.
std::int16_t VirtualKeyOf(const QKeyEvent& event) {
#ifdef Q_OS_WIN
    if (event.nativeVirtualKey() == VK_PROCESSKEY) return VK_PROCESSKEY;  // the input method's
#endif
    const int k = event.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        return std::int16_t(k);  // the same codes as the virtual keys
    }
    // F1 is 112 and the rest follow in order, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return std::int16_t(112 + (k - Qt::Key_F1));
    for (const auto& [key, code] : NamedKeys) {
        if (key == k) return code;
    }
    return 0;
}

// The bits add up: Ctrl with Alt gives 2 + 4 = 6.
std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    std::int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

std::int16_t MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseLeft;
        case Qt::RightButton:
            return MouseRight;
        case Qt::MiddleButton:
            return MouseMiddle;
        default:
            return 0;
    }
}

// Takes all buttons held at once, as a mouse move reports them: left with right gives 1 + 2 = 3.
std::int16_t MouseButtonBits(Qt::MouseButtons buttons) {
    std::int16_t bits = 0;
    if (buttons & Qt::LeftButton) bits |= MouseLeft;
    if (buttons & Qt::RightButton) bits |= MouseRight;
    if (buttons & Qt::MiddleButton) bits |= MouseMiddle;
    return bits;
}

void PaintBorder(QPainter& painter, const QRect& outer, int border) {
    if (border <= 0) return;
    // One ring of one-pixel edges: top and left in one colour, bottom and right in the other.
    // Filled rectangles rather than pen lines, which cost far more for the same pixels.
    auto ring = [&](const QRect& r, Color topLeft, Color bottomRight) {
        const QColor light = ToQColor(topLeft), dark = ToQColor(bottomRight);
        // The top and left edges stop one pixel short, leaving the shared corners to the other
        // colour. In a ring 10 wide and 6 high, the top covers columns 0 to 8 and the right edge
        // fills column 9 over all 6 rows.
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, light);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, light);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, dark);
        painter.fillRect(r.right(), r.top(), 1, r.height(), dark);
    };
    ring(outer, ColorDarkGray, ColorWhite);
    // The second ring lies one pixel further in, so 10 by 6 becomes 8 by 4. A border above 2 still
    // draws just these two rings.
    if (border >= 2) ring(outer.adjusted(1, 1, -1, -1), ColorBlack, ColorLightGray);
}
