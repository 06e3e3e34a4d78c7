#pragma once
// View rotation and the cross-section display.

#include <cstdint>

enum SectionMode : std::int16_t {
    SectionStep = 0,        // one press of the cross-section display
    SectionRevealRest = 1,  // reveal every layer still hidden and redraw
};

// Turns the well's content a quarter turn about the vertical axis; pauses a running game.
void RotateView();
void StepCrossSection(std::int16_t sectionMode);
