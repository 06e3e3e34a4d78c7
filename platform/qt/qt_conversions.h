#pragma once
// Translations between the game's platform types and Qt's: faces, colours, pictures, keys,
// mouse buttons.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/controls.h"

class QKeyEvent;
class QPainter;
class QRect;

// The installed face that stands for a face the windows name: the Japanese Mincho faces
// become IPAexMincho, the Gothic faces and an unnamed face IPAexGothic; others stay.
QString InstalledFace(const std::string& name);
QFont ToQFont(const Font& font);

inline QColor ToQColor(Color c) {
    return QColor::fromRgb(0xFF000000u | c);
}
QImage ToQImage(const Bitmap& bitmap);
// The same into `image`, whose buffer is kept when it already has the bitmap's size.
void CopyToQImage(const Bitmap& bitmap, QImage& image);

// Texts of the game are UTF-8; a CR LF pair is one line break.
QString ToQString(const std::string& text);
// A message's text for a Qt label: the game breaks its lines with a carriage return alone
// (or CR LF), which a label shows only as a line feed.
QString ToMessageText(const std::string& text);

// The Windows virtual-key code of a key, or 0 for a key the game has no code for.
std::int16_t VirtualKeyOf(const QKeyEvent& event);
// Shift 1, Ctrl 2, Alt 4.
std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
// One button: 1 left, 2 right, 4 middle (0 for others); several as the same bits.
std::int16_t MouseButtonCode(Qt::MouseButton button);
std::int16_t MouseButtonBits(Qt::MouseButtons buttons);

// The border a control draws around its drawable area: 1 a thin sunken line, 2 the sunken
// 3D edge of pictures.
void PaintBorder(QPainter& painter, const QRect& outer, int border);
