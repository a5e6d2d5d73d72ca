#pragma once

#include <QImage>

// The small pictures of the main window's own buttons: 16 x 16 on a key colour in the
// bottom-left pixel, which the buttons show as transparent. They are drawn by
// data/pictures/make-pictures.py and built into the program.
namespace ButtonPictures {
QImage group();   // a row of three buttons, the middle one latched
QImage disable(); // a greyed-out button
QImage update();  // two arrows in a circle
QImage info();    // a letter i in a circle
QImage quit();    // an open door with an arrow
QImage dirUp();   // a folder with an arrow pointing up
QImage dir();     // an open folder
} // namespace ButtonPictures
