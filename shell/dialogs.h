#pragma once
// What the program's modal windows share: their client size and place on the screen, the
// resume of a running game when they close, and their font sizes.

#include <cstdint>
#include <memory>

class Form;

// Makes a window anew for an opening. The new one is made before the old one goes, so a
// backend never sees two windows at one address.
template <typename Window>
Window& MakeWindowAnew(std::unique_ptr<Window>& slot) {
    std::unique_ptr<Window> fresh = std::make_unique<Window>();
    slot = std::move(fresh);
    return *slot;
}

// A font size given for a 96-dpi screen, for this screen: Int(points × tx / 15).
float ScaledFontSize(int points);

// Gives the window a client area of exactly width × height pixels, then centres its outer
// rectangle on the main window's (nothing keeps it on the screen).
void SizeAndCentreDialog(Form& dialog, int width, int height);

// The closing step of the help, ranking and information windows: when a game is being played,
// the fall clock and the music start again; otherwise nothing happens.
void ResumeIfPlaying();
