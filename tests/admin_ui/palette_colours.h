#pragma once

// The system colours of the grid (window, text, selection, button face) from the application's palette, as
// the program's screen layer resolves them at start-up; for screenshots that look like the program.

#include "foundation/screen_routines.h"

#include <QApplication>
#include <QPalette>

namespace halvorin::testing {

inline void ZetPaletKleuren()
{
    ZetSysteemKleurOplosser([](int index) {
        const QPalette p = QApplication::palette();
        QColor c = p.color(QPalette::Window);
        switch (index) {
        case 5: c = p.color(QPalette::Base); break;
        case 8: c = p.color(QPalette::Text); break;
        case 13: c = p.color(QPalette::Highlight); break;
        case 14: c = p.color(QPalette::HighlightedText); break;
        case 15: c = p.color(QPalette::Button); break;
        default: break;
        }
        return RGBKleur(c.red(), c.green(), c.blue());
    });
}

} // namespace halvorin::testing
