#pragma once

// The checks of "Maken nieuwe aangifte", the new return file of the file edition: the characters a file name
// may not hold, and the checks when the user presses OK.

#include <string>

namespace halvorin {

// Removes every "~ \ / . * ? :" from the name; the caret moves back one place per removed character (below 0
// it becomes 1, beyond the end it becomes the end). Answers the number removed (one beep each).
int FilterNieuwBestandNaam(std::string& naam, int& caret);

// The check on OK, in this order: an empty name, the open return's own file, an existing file. The name is
// trimmed in place; volledigeNaam is the folder + the name (without extension).
enum class TNieuwBestandCheck { Goed, LegeNaam, InGebruik, Bestaat };
TNieuwBestandCheck ControleerNieuwBestand(const std::string& map, std::string& naam,
                                          const std::string& huidigBestand, std::string& volledigeNaam);
// The message of a refusal or question (empty for Goed).
std::string NieuwBestandMelding(TNieuwBestandCheck uitkomst, const std::string& volledigeNaam);

} // namespace halvorin
