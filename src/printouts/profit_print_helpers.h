#pragma once

// Small pieces shared by the printouts of the profit specification's packages.

#include "profit/winst_data.h"

#include <string>

namespace halvorin {

// Lines a page of the entered data and the fiscal-unity sections holds by their own count.
inline constexpr int kIngevoerdRegelsPerPagina = 60;
// The six-amount layout of the entered rows, the consolidated rows and the exclusions.
inline constexpr const char* kZesBedragenTabs = "L26 R37 L38 R49 L50 R61 L62 R73 L74 R85 L86 R97 R102";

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
