#pragma once

// Small pieces shared by the printouts of the profit specification's packages.

#include "profit/winst_data.h"

#include <string>

namespace halvorin {

// Lines a page of the entered data and the fiscal-unity sections holds by their own count.
inline constexpr int kIngevoerdRegelsPerPagina = 60;
// The six-amount layout of the entered rows, the consolidated rows and the exclusions. The exclusion column
// stands at 101, the last position inside the page's text width (10,157 twips between the margins): a right
// stop past the right margin is not reached, and "excl." and the counts would wrap onto a line of their own.
inline constexpr const char* kZesBedragenTabs = "L26 R37 L38 R49 L50 R61 L62 R73 L74 R85 L86 R97 R101";

// The text in capitals (ASCII letters only, as the exclusion marks and valuation systems hold).
std::string Hoofdletters(std::string text);

// Makes the consolidated package active again when the scope ends, also on an exception.
class TTerugNaarMaster {
public:
    explicit TTerugNaarMaster(THlvWinstData& data) : data_(data) {}
    ~TTerugNaarMaster() { data_.ActivateMaster(); }
    TTerugNaarMaster(const TTerugNaarMaster&) = delete;
    TTerugNaarMaster& operator=(const TTerugNaarMaster&) = delete;

private:
    THlvWinstData& data_;
};

} // namespace halvorin
