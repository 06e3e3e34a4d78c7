#include "platform/qt/x11_keyboard.h"

#include <QGuiApplication>

// Last: the X headers define macros (None, KeyPress, Bool) that clash with Qt's names.
#include <X11/XKBlib.h>

bool UseDetectableAutoRepeat() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    const bool on = XkbSetDetectableAutoRepeat(display, True, &supported);
    return on && supported;
}
