#pragma once

// Where a top-level window opens: inside the screen that holds its owner window.

#include <QMargins>

class QScreen;
class QWidget;

namespace halvorin {

// The screen that holds the window's owner: the window it belongs to, else the program's main window, else the
// screen the window itself is on, else the primary screen. Nullptr only without any screen.
QScreen* SchermVanEigenaar(const QWidget& venster);

// The frame (title bar and borders) around a top-level window. The window manager reports it only once it
// framed the window, on a desktop often after the first show: until then the frame of the owner window (the
// window it belongs to, else the program's main window) stands in for it, as the same window manager frames
// both. Zero without either.
QMargins VensterRand(const QWidget& venster);
// True once the window manager reported the window's own frame.
bool VensterRandBekend(const QWidget& venster);

// Keeps a top-level window inside the available area of the screen of its owner: centred on that area when
// centreer is set, else moved only as far as needed to lie wholly inside it. A window larger than the area is
// made as small as the area (within its minimum size).
void PlaatsOpScherm(QWidget& venster, bool centreer);

} // namespace halvorin
