/*
 * Copies value items between the packages of the profit data and the sheets of a workbook model,
 * in both directions. Importing picks a package for a sheet by its kind letter and fiscal number,
 * adds a member where none fits, and turns the sheet's lines into items on the row with the same
 * code. Exporting walks the packages and writes one line per item. NieuweLeden predicts the
 * members that Importeer would add without changing the return, so a change to the routing in one
 * has to be made in the other.
 */
#include "screens/annual_accounts_excel_transfer.h"

#include "foundation/str_types.h"
#include "profit/profit_rounding.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

namespace {

constexpr std::size_t kMaxOmsch = 255;
// Rows with this code take no import.
constexpr const char* kGeenImport = "xxx";

void LeegRijen(TLWinstPackage& pakket)
{
    for (int i = 0; i < pakket.Count(); ++i)
        if (TLRowData* rij = pakket.GetRowData(i))
            rij->Reset();
}

void VoegRegelsToe(const TExcelTab& tab, TLWinstPackage& pakket)
{
    // The items' figures are written after the item is added, which marks only the adding.
    WinstGewijzigd();
    for (const TExcelRow& regel : tab.Regels) {
        // A code without a row in this package drops its line without a message; the other lines
        // still go in.
        TLRowData* rij = pakket.GetRowDataByCode(regel.code);
        if (!rij)
            continue;
        TWinstItem& item = *rij->AddItem();
        item.Omsch = regel.omsch.substr(0, kMaxOmsch);
        item.Commerc = static_cast<long double>(regel.comm_dj);
        item.Mutatie = static_cast<long double>(regel.mutatie_dj);
        item.Comm_VJ = static_cast<long double>(regel.comm_vj);
        item.Muta_VJ = static_cast<long double>(regel.mutatie_vj);
        // A package that reports itself as master does not take the mark; its item keeps the
        // Exclude it was created with.
        if (regel.exclusion && !pakket.IsMaster())
            item.Exclude = "j";
    }
}

// Makes a whole number that fits the sheet's 64-bit field. A value that is not finite becomes 0.
// Both ends are clamped at 9.2e18, just inside the type's limit of about 9.223e18, because
// converting a floating value out of range is undefined: 9.21e18 gives 9200000000000000000.
std::int64_t Geheel(long double bedrag)
{
    const long double afgerond = profit_rounding::RoundHalfAwayFromZero(bedrag);
    if (!std::isfinite(afgerond))
        return 0;
    if (afgerond >= 9.2e18L)
        return INT64_C(9200000000000000000);
    if (afgerond <= -9.2e18L)
        return -INT64_C(9200000000000000000);
    return static_cast<std::int64_t>(afgerond);
}

void VulBlad(TExcelTab& tab, const TLWinstPackage& pakket)
{
    for (int i = 0; i < pakket.Count(); ++i) {
        const TLRowData* rij = pakket.GetRowData(i);
        if (!rij || rij->Code == kGeenImport)
            continue;
        for (int j = 0; j < rij->Count(); ++j) {
            const TWinstItem* item = rij->GetItem(j);
            TExcelRow regel;
            // Taken before the line is added, so lines count from 0 and run on across rows: three
            // items on one row and one on the next give 0, 1, 2, 3.
            regel.Rij = static_cast<int>(tab.Regels.size());
            regel.label = rij->Omschrijving;
            regel.code = rij->Code;
            regel.omsch = item->Omsch;
            regel.comm_dj = Geheel(item->Commerc);
            regel.mutatie_dj = Geheel(item->Mutatie);
            regel.comm_vj = Geheel(item->Comm_VJ);
            regel.mutatie_vj = Geheel(item->Muta_VJ);
            regel.exclusion = IsJa(item->Exclude);
            tab.Regels.push_back(std::move(regel));
        }
    }
}

} // namespace

void TExcelImport::VulCodes(TExcelWorksheet& werkmap) const
{
    werkmap.Codes.Wis();
    werkmap.FiscaleNummers.clear();
    const TLWinstPackage& pakket = *winst_.GetActivePackage();
    for (int i = 0; i < pakket.Count(); ++i) {
        const TLRowData* rij = pakket.GetRowData(i);
        if (!rij || rij->Code == kGeenImport)
            continue;
        // The label starts after the first space: "12. Opbrengsten" gives "Opbrengsten". A
        // description without a space gives an empty label.
        const std::size_t spatie = rij->Omschrijving.find(' ');
        werkmap.Codes.Voeg(rij->Code, spatie == std::string::npos ? std::string() : Trim(rij->Omschrijving.substr(spatie)));
    }
    if (winst_.IsFiscaleEenheid()) {
        for (int i = 0; i < winst_.SlaveCount(); ++i)
            if (!winst_.GetSlave(i)->FiscNum.empty())
                werkmap.FiscaleNummers.push_back(winst_.GetSlave(i)->FiscNum);
    } else if (!winst_.FiscNum.empty()) {
        werkmap.FiscaleNummers.push_back(winst_.FiscNum);
    }
}

bool TExcelImport::WordtMoeder(const TExcelTab& tab) const
{
    const std::string nummer = Trim(tab.FiscNum);
    // Without this a sheet with no number would match a return whose own number is blank too.
    if (nummer.empty())
        return false;
    if (!winst_.IsFiscaleEenheid())
        return nummer == Trim(winst_.FiscNum);
    const TLWinstSlave* moeder = winst_.GetSlave(0);
    return moeder && (nummer == Trim(moeder->FiscNum) || nummer == Trim(winst_.FiscNum));
}

std::vector<std::string> TExcelImport::NieuweLeden(const TExcelWorksheet& werkmap) const
{
    std::vector<std::string> nieuw;
    if (werkmap.Tabs.empty() || (werkmap.Tabs.size() == 1 && !winst_.IsFiscaleEenheid()))
        return nieuw;
    // The members' fiscal numbers as the import finds them: a new member carries its sheet's number on.
    std::vector<std::string> nummers;
    if (winst_.IsFiscaleEenheid())
        for (int i = 0; i < winst_.SlaveCount(); ++i)
            nummers.push_back(winst_.GetSlave(i)->FiscNum);
    for (const auto& blad : werkmap.Tabs) {
        const TExcelTab& tab = *blad;
        if (tab.Soort == 'm' || tab.Soort == 'f' || WordtMoeder(tab))
            continue;
        const std::string nummer = Trim(tab.FiscNum);
        if (!nummer.empty() && std::find(nummers.begin(), nummers.end(), nummer) != nummers.end())
            continue;
        // Remembered so that a second sheet with this number counts as the member just announced.
        // Blank numbers are not looked up, so two sheets without a number give two lines.
        nummers.push_back(nummer);
        const std::string naam = Trim(tab.Bedrijfsnaam);
        nieuw.push_back(tab.Titel() + ": " + (naam.empty() ? std::string("zonder naam") : naam) + ", " +
                        (nummer.empty() ? std::string("zonder fiscaal nummer") : "fiscaal nummer " + nummer));
    }
    return nieuw;
}

void TExcelImport::Importeer(TExcelWorksheet& werkmap, bool toevoegen)
{
    if (werkmap.Tabs.empty())
        return;
    // A lone sheet fills the company's own package whatever its kind letter or number, and the
    // return stays a single company.
    if (werkmap.Tabs.size() == 1 && !winst_.IsFiscaleEenheid()) {
        TLWinstPackage& pakket = *winst_.GivePackage(-1);
        if (!toevoegen)
            LeegRijen(pakket);
        VoegRegelsToe(*werkmap.Tabs.front(), pakket);
        return;
    }
    if (!winst_.IsFiscaleEenheid()) {
        // The return's own company becomes the parent (member 0), with its name and fiscal number: a sheet of
        // that number then fills the parent, never a subsidiary of the same company.
        winst_.SetFiscaleEenheid(true);
        if (TLWinstSlave* lid = winst_.GetSlave(0)) {
            lid->FiscNum = winst_.FiscNum;
            lid->Bedrijfsnaam = winst_.Bedrijfsnaam;
        }
    }
    // The return is a fiscal unity from here on, so WordtMoeder compares with member 0 as well as
    // with the return's own number.
    for (std::size_t i = 0; i < werkmap.Tabs.size(); ++i) {
        const TExcelTab& tab = *werkmap.Tabs[i];
        TLWinstPackage* doel = nullptr;
        bool neemNaamOver = false;
        if (tab.Soort == 'm') {
            doel = winst_.GetSlave(0);
            neemNaamOver = true;
        } else if (tab.Soort == 'f') {
            if (i == 0)
                doel = winst_.GivePackage(-1);
        } else if (WordtMoeder(tab)) {
            // A subsidiary sheet of the parent's own fiscal number fills the parent.
            doel = winst_.GetSlave(0);
        } else if (!Trim(tab.FiscNum).empty()) {
            // Every subsidiary sheet, the first one too, goes to the member that has its fiscal number.
            doel = winst_.FindSlaveByFiscNr(tab.FiscNum);
        }
        // A subsidiary sheet with an unknown or blank number gets a new member, which takes the
        // sheet's number and name. A member found by its number keeps its own name.
        if (!doel) {
            if (tab.Soort == 'f') {
                doel = winst_.GivePackage(-1);
            } else {
                doel = winst_.GetSlave(winst_.AddSlave());
                neemNaamOver = true;
            }
        }
        if (neemNaamOver)
            if (auto* lid = dynamic_cast<TLWinstSlave*>(doel)) {
                lid->FiscNum = tab.FiscNum;
                lid->Bedrijfsnaam = tab.Bedrijfsnaam;
            }
        if (!toevoegen)
            LeegRijen(*doel);
        VoegRegelsToe(tab, *doel);
    }
    // Done once, after the last sheet, when the members and their items are in place.
    winst_.InitConsolidation();
}

void TExcelImport::Exporteer(TExcelWorksheet& werkmap) const
{
    werkmap.Leeg();
    TExcelTab& eigen = werkmap.VoegTabToe();
    eigen.ZetNaam(winst_.IsFiscaleEenheid() ? 'f' : 'j', winst_.FiscNum, winst_.Bedrijfsnaam);
    VulBlad(eigen, *winst_.GivePackage(-1));
    if (!winst_.IsFiscaleEenheid())
        return;
    for (int i = 0; i < winst_.SlaveCount(); ++i) {
        const TLWinstSlave& lid = *winst_.GetSlave(i);
        TExcelTab& tab = werkmap.VoegTabToe();
        // Member 0 is the parent, so a unity with two subsidiaries gives sheets f, m, j, j: the
        // letters that Importeer routes on.
        tab.ZetNaam(i == 0 ? 'm' : 'j', lid.FiscNum, lid.Bedrijfsnaam);
        VulBlad(tab, lid);
    }
}

} // namespace halvorin
