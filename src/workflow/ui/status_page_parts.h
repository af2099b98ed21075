#pragma once

// The small control makers that the three source files of the status page form share.

#include <string>

class QPushButton;
class QWidget;

namespace halvorin {

class THlvDbLijst;
class TNewLabel;

namespace statuspagina {

QPushButton* Knop(QWidget* ouder, const char* naam, const std::string& tekst, const std::string& hint = {});
TNewLabel* Label(QWidget* ouder, const char* naam, const std::string& tekst = {});
// A field of the list's current row as text; empty for NULL or without a row.
std::string Veld(const THlvDbLijst* lijst, const std::string& naam);

} // namespace statuspagina
} // namespace halvorin
