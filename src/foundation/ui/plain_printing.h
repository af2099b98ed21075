#pragma once

#include <string>
#include <vector>

class QPrinter;

namespace halvorin {

// Prints the lines on the default printer in a fixed-pitch font of 8 points ("Courier New" where present). A
// line that contains "~~~" anywhere is not printed but starts a new page; a page that is full continues on
// the next. True on success; on failure an error box says in Dutch what went wrong (no printer, a printer
// that did not open or stopped, a file that could not be written) and the result is false.
bool PrintStrings(const std::vector<std::string>& regels);

// The same on a printer chosen by the caller (tests use a PDF printer), in the given point size.
bool PrintStrings(const std::vector<std::string>& regels, QPrinter& printer, int puntGrootte = 8);

} // namespace halvorin
