#pragma once
// The program's own pictures (sprite sheet, well background, title logo), put into the
// controls that hold them when the main window is created.

class Form1;

// Starts unpacking the pictures for the next main window on a thread of its own, so that
// start-up can go on meanwhile; the next LoadFormPictures takes them, waiting if need be.
void PrepareFormPictures();

void LoadFormPictures(Form1& f);
