#pragma once
// What the Qt backend asks of the X server's keyboard, kept apart from the X headers.

// Asks the server not to send the release-and-press pairs of auto-repeat on Qt's connection:
// a held key then gives only repeated presses and one release at the end. Qt tells a repeat
// from a real release only when the next press is already read, which under load it often
// is not. False when not on X11 or when the server lacks the feature.
bool UseDetectableAutoRepeat();
