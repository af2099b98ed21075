#pragma once

// The user's choice of how a return is sent ("Wijze van verzenden"), among the filing media of the program.

#include <string>

namespace halvorin {

// Offers the media whose letter is not in `uitgesloten`, with the medium of `letter` preselected. gekozen is
// the letter of the chosen medium, or the given letter when nothing is chosen.
void KiesVerzendMedium(const std::string& letter, const std::string& uitgesloten, std::string& gekozen);

} // namespace halvorin
