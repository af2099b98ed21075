#pragma once

// A note at a field (text_input_guard.h) that a paste raised from a menu or a dialog stays up: the menu or dialog
// closing gives the window its activation and focus back a moment later, and each of those events takes a shown
// tip away at once. For a moment after the note, such a change shows it again; the user's own next key, click or
// wheel ends the watch, as does a newer note.

class QWidget;

namespace halvorin {

// Keeps the last note shown at the widget up through the activation and focus changes that follow.
void HoudNotitieVast(QWidget* bij);

} // namespace halvorin
