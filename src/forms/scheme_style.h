#pragma once

// The edge of a radio button's circle and of a check box's square stands out from the window it stands on in
// every colour scheme: the platform's style draws it in a shade of the window's own colour, and its inside in the
// entry colour, which on a dark scheme's page hardly differ from the window (a black circle on dark grey). Where
// that edge reads less than 3 to 1 against the window, it is drawn again in a colour moved from the platform's
// shade towards the text colour until it does. The square and the circle grow with the characters of their widget
// beyond 9 points. Everything else is the platform's style.

namespace halvorin {

// Puts the style on the application once (later calls do nothing). Needs a QApplication.
void InstalleerSchemaStijl();

} // namespace halvorin
