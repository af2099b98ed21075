#pragma once

// Where the user's own exports go, and how he hears where they went.
//
// The file dialogs of exports and imports start in a folder the user keeps: the folder a setting names when it
// exists, else the user's documents folder. An export never goes unnoticed: when it is written the user is
// told the file's full path, so that he can find it again (a private or temporary folder would be lost).

#include <string>

namespace halvorin {

// The folder a file dialog starts in: gewenst when it names an existing folder, else the user's documents
// folder (made when it is missing). Ends with "/".
std::string BeginMapOfDocumenten(const std::string& gewenst = {});

// A path in map for a new file naam + extensie (with its dot) that overwrites nothing: naam, else naam + " (2)",
// " (3)" and so on.
std::string VrijBestand(const std::string& map, const std::string& naam, const std::string& extensie);

// Tells the user where an export was written: wat + " is opgeslagen in:\r\n" + the file's path.
void MeldOpgeslagen(const std::string& wat, const std::string& bestand);

} // namespace halvorin
