#pragma once

// What the two imports of annual accounts expect of their file, in the words the dialogs' help shows: the
// workbook's sheets, header row and columns, and the text or XML file of other accounting software.

#include <string>

namespace halvorin {

// The columns that the first row of every sheet of a workbook names, in one sentence.
std::string WerkmapKolommenTekst();
// The layout of a workbook for "Importeren jaarstukken vanuit excel bestand".
std::string WerkmapOpbouwTekst();
// The layout of a text or XML file for "Importeren jaarstukken vanuit extern bestand".
std::string ExternBestandOpbouwTekst();

} // namespace halvorin
