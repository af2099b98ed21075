#pragma once

namespace halvorin {

// Every dialog of the program takes the main window's colour scheme and fonts when it first shows. The house
// dialogs do that themselves as they are made; the others (lists and small windows built on Qt's own dialog)
// get it from here, so that no window of the program keeps the platform's colours beside a dark scheme. Qt's
// own dialogs (file, font, print) keep their looks. Installed once, with the program's services.
void InstalleerDialoogThema();

} // namespace halvorin
