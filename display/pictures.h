#pragma once
// The program's own pictures (sprite sheet, well background, title logo), put into the
// controls that hold them when the main window is created.

class Form1;

void LoadFormPictures(Form1& f);
