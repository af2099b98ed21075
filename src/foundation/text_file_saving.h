#pragma once

#include <string>

namespace halvorin {

// Saves the text, split into lines at carriage returns, line feeds or both, as a text file whose lines end in
// carriage return and line feed. The file is written beside its final place and renamed over it, so a failed
// save leaves an existing file as it was. On failure the error box "StrTypes.SaveStringToFile()" with the
// reason is shown and the result is false.
bool SaveStringToFile(const std::string& tekst, const std::string& bestandsNaam);

} // namespace halvorin
