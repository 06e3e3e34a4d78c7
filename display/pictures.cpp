#include "display/pictures.h"

// The pictures are still to come: until then the controls stay blank.
void LoadFormPictures(Form1& f) {}
