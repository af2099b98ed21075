#pragma once

// The pieces that the participation and shareholder printouts share: the address block of a related party
// and the reason lines of a deemed dividend or informal capital contribution.

#include <string>

namespace halvorin {

class TkxRtfReport;
class TPersoonGegevens;

// Four rows (name, address, place, country), each a tab, the label, a tab and the text cell.
void SchrijfPartijAdres(TkxRtfReport& rapport, const TPersoonGegevens& partij);
// The reason lines in the report's language: the first two always, the third only when it is filled.
void SchrijfRedenen(TkxRtfReport& rapport, const std::string* dutch[3], const std::string* english[3]);
// The block of the parties behind a benefit: a spacer, the tab and the caption, the first party, the second and
// third only when named (each after a spacer), then an empty line.
void SchrijfPartijen(TkxRtfReport& rapport, const std::string& caption, const TPersoonGegevens& eerste,
                     const TPersoonGegevens& tweede, const TPersoonGegevens& derde);

} // namespace halvorin
