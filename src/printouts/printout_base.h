#pragma once

// TkxRtfReport is the base of every printout of the return: the construction defaults (Dutch, the layout
// settings read, the currency symbols by the functional-currency answer), the page header with fiscal
// number, title, year and page number, the title block of the first page, the shaded title rows, the yes/no
// pair of check boxes, date fields and the return's explanatory text rows.
//
// A printout reads the open return (`Aangifte()`) and the profit component that the main window installs
// with `ZetAfdrukWinstData`; tests install their own. Every text that comes from the return, the office or
// the profit rows goes through the writer's escaping before it joins a line.

#include "printouts/printout_services.h"
#include "reports/custom_rtf_report.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TLRowData;


// A tab template from stops written as kind and column ("L4 R75 L78"): "L" or "R" at the column.
std::string TabTemplate(std::string_view stops);

// The return's values by stream key (a key that names no value of the right kind is a std::logic_error).
long double AangifteBedrag(std::string_view key);
const std::string& AangifteTekst(std::string_view key);
// The answer of a yes/no key is exactly "j".
bool AangifteJa(std::string_view key);

class TkxRtfReport : public TCustomRtfReport {
public:
    TkxRtfReport(std::vector<std::string>* lines, bool toFile);

    int TabMode = 0;
    std::string RowTabsWide;    // L4 R77 L78 R91 L93
    std::string RowTabsNarrow;  // L4 R62

    static std::string JaarTekst() { return "2021/2022"; }

    void PageHeader(const std::string& title) override;
    std::string GetHeaderTabSet() const;
    void TitleBlock(const std::string& title) override;
    // A blank, the trimmed text (a blank when empty) with dashes in a six- or eight-digit date, and a tab.
    std::string TextField(std::string_view text) override;

    void TitleRow(int style, const std::string& text1, const std::string& text2);
    std::string YesNoPair(bool answer);
    // The profit row with this number of the active package; nullptr when there is none.
    TLRowData* GetWinstRow(int number) const;

    int OwnTextLineCount(int row, int grid) const;
    bool PrintOwnText(int row, const std::string& dutchTitle, const std::string& englishTitle);
    int PrintOwnTextLines(int row, bool countOnly);

protected:
    // The formatted fiscal number of the return, a blank when it has none.
    std::string FiscaalNummerTekst() const;
    // "EUR", or the functional currency's description (a blank when empty) when the scheme is used.
    std::string ValutaTekst() const;
};

// --- The specification printouts' common settings ---
// Which heading code sets a specification printout takes over from the specification layout.
enum class TSpecKoppen { Geen, Kop1, Kop1EnKop2 };
// The settings every specification printout makes right after the base constructor: template columns of
// exactly 106 twips (100 widened by 6 %), title-block tab mode 2, no page header on the title page, and the
// heading codes "k1q2r1c1b" (level 1) and "k2q3r2c2b" (level 2) as `koppen` asks.
void SpecificatieInstellingen(TkxRtfReport& rapport, TSpecKoppen koppen);

} // namespace halvorin
