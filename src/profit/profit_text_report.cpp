/*
 * Turns a profit package into report lines of plain text with fixed-width columns.
 * BouwWinstRapport either prints the totals passed to it or walks the rows of the package,
 * filtering each row and then its items by the selection. The model decides which amount columns
 * appear, so headings and amounts must branch on it alike to stay aligned. Lines are appended in
 * order to one vector, and the page heading is built separately by WinstRapportKop.
 */
#include "profit/profit_text_report.h"

#include "foundation/str_types.h"
#include "foundation/value_kinds.h"
#include "profit/winst_data.h"

#include <cmath>
#include <initializer_list>

namespace halvorin {

namespace {

constexpr int kOmschrijvingBreedte = 32;
constexpr int kVeldBreedte = 15;
const std::string kStreep = "______________";

// A description of 32 characters is followed by 15 for each field, so four fields give a line of
// 92. Longer text is not cut and pushes the later columns to the right.
std::string Regel(const std::string& omschrijving, std::initializer_list<std::string> velden)
{
    std::string regel = RapportKolomTekst(omschrijving, kOmschrijvingBreedte, true);
    for (const std::string& veld : velden) regel += RapportKolomTekst(veld, kVeldBreedte, false);
    return regel;
}

std::string Bedragen(const std::string& omschrijving, std::initializer_list<long double> bedragen)
{
    std::string regel = RapportKolomTekst(omschrijving, kOmschrijvingBreedte, true);
    for (long double bedrag : bedragen) regel += RapportBedragTekst(bedrag);
    return regel;
}

// Mutaties needs a second heading line because its last two columns repeat the first two titles
// for the previous year.
void KolomKop(std::vector<std::string>& regels, TRapportModel model)
{
    if (model == TRapportModel::Mutaties) {
        regels.push_back(Regel("Omschrijving", {"Commercieel", "Fiscaal +/", "Commercieel", "Fiscaal +/"}));
        regels.push_back(Regel("", {"", "", "vorig jaar", "vorig jaar"}));
    } else {
        regels.push_back(Regel("Omschrijving", {"Commercieel", "Mutatie", "Fiscaal"}));
    }
}

// The empty test comes first, so blank items are left out even when the selection is Alles.
bool ItemTelt(const TWinstItem& item, TRapportSelectie selectie)
{
    if (item.IsEmpty()) return false;
    if (selectie == TRapportSelectie::FiscaleMutaties) return item.HasFiscaleMutatie();
    if (selectie == TRapportSelectie::AlleenWijzigingen) return item.HasWijziging();
    return true;
}

// The default case lets Alles through with empty rows included. AlleenTotalen never gets here,
// because BouwWinstRapport returns before its row loop.
bool RijTelt(const TLRowData& rij, TRapportSelectie selectie)
{
    switch (selectie) {
    case TRapportSelectie::Ingevuld: return !rij.IsEmpty();
    case TRapportSelectie::FiscaleMutaties: return rij.HasFiscaleMutaties();
    case TRapportSelectie::AlleenWijzigingen: return rij.HasWijzigingen();
    default: return true;
    }
}

void SchrijfRij(std::vector<std::string>& regels, const TLRowData& rij, TRapportSelectie selectie,
                TRapportModel model)
{
    const bool mutaties = model == TRapportModel::Mutaties;
    regels.push_back(Trim(rij.Omschrijving));
    bool heeftItems = false;
    for (int i = 0; i < rij.Count() && !heeftItems; ++i) heeftItems = !rij.GetItem(i)->IsEmpty();
    // A consolidated row gets its own line once either year has a nonzero commercial amount. The
    // mutation is printed as 0, so outside Mutaties the fiscal column repeats the commercial
    // amount.
    const bool feRegel = rij.IsConsolidatedRow() && (rij.GetCommerc() != 0 || rij.GetCommVJ() != 0);
    if (heeftItems || feRegel) KolomKop(regels, model);
    if (feRegel) {
        if (mutaties)
            regels.push_back(Bedragen("Voor fiscale eenheid", {rij.GetCommerc(), 0, rij.GetCommVJ(), 0}));
        else
            regels.push_back(Bedragen("Voor fiscale eenheid", {rij.GetCommerc(), 0, rij.GetCommerc()}));
    }
    // Rows of type rtWinstRes skip their item lines but can still print a total.
    if (rij.RekeningType != TRekeningType::rtWinstRes) {
        for (int i = 0; i < rij.Count(); ++i) {
            const TWinstItem& item = *rij.GetItem(i);
            if (!ItemTelt(item, selectie)) continue;
            if (mutaties)
                regels.push_back(Bedragen(item.Omsch, {item.Commerc, item.Mutatie, item.Comm_VJ, item.Muta_VJ}));
            else
                regels.push_back(Bedragen(item.Omsch, {item.Commerc, item.Mutatie, item.GetFiscaal()}));
        }
    }
    // An empty row ends after its title, without total or blank line, so successive empty rows
    // stay together as a compact list.
    if (rij.IsEmpty() && !feRegel) return;
    // The total comes from the row's own getters, not from the printed lines. Under a filtering
    // selection it could differ from the sum of the items shown, so it is left out there.
    if (selectie == TRapportSelectie::Alles || selectie == TRapportSelectie::Ingevuld) {
        if (rij.RekeningType != TRekeningType::rtWinstRes && rij.RekeningType != TRekeningType::rtReserves) {
            if (mutaties)
                regels.push_back(Regel("", {kStreep, kStreep, kStreep, kStreep}));
            else
                regels.push_back(Regel("", {kStreep, kStreep, kStreep, ""}));
        }
        if (mutaties)
            regels.push_back(
                Bedragen("Totaal", {rij.GetCommerc(), rij.GetMutatie(), rij.GetCommVJ(), rij.GetMutaVJ()}));
        else
            regels.push_back(Bedragen("Totaal", {rij.GetCommerc(), rij.GetMutatie(), rij.GetFiscaal()}));
    }
    regels.emplace_back();
}

// Null entries and entries without data are skipped. The name gets a line of its own and the
// amounts follow beneath it with a blank description, so a long name cannot shift the columns.
void SchrijfTotalen(std::vector<std::string>& regels, const std::vector<std::unique_ptr<TSaldoData>>& totalen,
                    TRapportModel model)
{
    const bool mutaties = model == TRapportModel::Mutaties;
    if (mutaties) {
        KolomKop(regels, model);
    } else {
        regels.push_back(Regel("Omschrijving", {"Commercieel", "Mutatie", "Fiscaal", "Fiscaal"}));
        regels.push_back(Regel("", {"", "", "", "vorig jaar"}));
    }
    for (const auto& totaal : totalen) {
        if (!totaal || !totaal->HasData) continue;
        regels.push_back(totaal->Omschrijving);
        if (mutaties)
            regels.push_back(Bedragen("", {totaal->Commerc, totaal->Mutatie, totaal->CommVJ, totaal->MutaVJ}));
        else
            regels.push_back(Bedragen("", {totaal->Commerc, totaal->Mutatie, totaal->Fiscaal, totaal->FiscaalVJ}));
        regels.emplace_back();
    }
}

} // namespace

// Trims first, then pads on the right when links is true and on the left otherwise: "abc" at width
// 5 becomes "abc" plus two spaces, or the reverse. The early return also keeps the unsigned
// subtraction below from wrapping around.
std::string RapportKolomTekst(const std::string& tekst, int breedte, bool links)
{
    const std::string t = Trim(tekst);
    if (static_cast<int>(t.size()) >= breedte) return t;
    const std::string vulling(static_cast<std::size_t>(breedte) - t.size(), ' ');
    return links ? t + vulling : vulling + t;
}

std::string RapportBedragTekst(long double bedrag)
{
    // Cents are dropped toward zero, not rounded: 1234.99 gives 1234 and -0.75 gives 0. The amount
    // must fit in a long long, or the conversion is undefined.
    const long long heel = static_cast<long long>(std::trunc(bedrag));
    const std::string tekst = FormatteerWaarde(std::to_string(heel), true, 0, valInt64, 14, false, "");
    return RapportKolomTekst(tekst, kVeldBreedte, false);
}

std::vector<std::string> WinstRapportKop(const THlvWinstData& data, const TLWinstPackage& getoond)
{
    std::vector<std::string> kop;
    // Without slaves there is only one package to show, so the heading stays empty.
    if (data.SlaveCount() == 0) return kop;
    if (getoond.IsMaster()) {
        kop.emplace_back("Fiscale eenheid");
    } else {
        // The cast is unchecked: a package whose IsMaster() is false must really be a
        // TLWinstSlave.
        const auto& lid = static_cast<const TLWinstSlave&>(getoond);
        kop.push_back(lid.Bedrijfsnaam);
        kop.push_back(lid.FiscNum);
    }
    kop.emplace_back();
    return kop;
}

std::vector<std::string> BouwWinstRapport(const TLWinstPackage& pakket,
                                          const std::vector<std::unique_ptr<TSaldoData>>& totalen,
                                          TRapportSelectie selectie, TRapportModel model)
{
    std::vector<std::string> regels;
    // In this mode the package is not read; in the others the totals are ignored.
    if (selectie == TRapportSelectie::AlleenTotalen) {
        SchrijfTotalen(regels, totalen, model);
        return regels;
    }
    for (int i = 0; i < pakket.Count(); ++i) {
        const TLRowData& rij = *pakket.GetRowData(i);
        if (RijTelt(rij, selectie)) SchrijfRij(regels, rij, selectie, model);
    }
    return regels;
}

} // namespace halvorin
