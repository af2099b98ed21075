/*
 * Turns investment rows into numbered list lines and into the hints shown with a row, and formats
 * the name and share of an enterprise. InvesteringsRegels fills two parallel lists, so the
 * position of a line leads back to its row. The hint functions change neither row nor return and
 * answer a fresh struct. Dates are compared as day numbers, where 0 means unusable and suppresses
 * the judgement.
 */
#include "screens/investment_texts.h"

#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/investment_deductions.h"
#include "returnmodel/investment_lists.h"

#include <cmath>
#include <cstdio>

namespace halvorin {

namespace {

bool Genoteerd(const TInvBaseRec& r) { return !r.Omschr.empty() || r.InvestBedrag != 0 || r.InvestAftrek != 0; }

// The day number of a valid date text, else 0.
std::int32_t Dag(const std::string& datum)
{
    return datum.empty() || !IsGeldigeDatumTekst(datum) ? 0 : DatumTekstNaarDagnummer(datum);
}

} // namespace

std::string InvesteringsRegelTekst(int nummer, const std::string& omschrijving)
{
    std::string tekst = std::to_string(nummer) + ". ";
    // Right-aligns the number: 7 gives "  7. " and 12 gives " 12. ", while three digits fill the
    // five positions.
    if (tekst.size() < 5)
        tekst.insert(0, 5 - tekst.size(), ' ');
    return tekst + omschrijving;
}

TInvesteringsRegels InvesteringsRegels(const std::vector<const TInvBaseRec*>& rijen)
{
    TInvesteringsRegels regels;
    // With no listed row, the search for an empty one below then starts at row 0.
    int laatsteGenoteerd = -1;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        if (!Genoteerd(*rijen[i]))
            continue;
        // Numbers count listed lines, not rows: if only rows 0 and 2 are listed, they show as 1
        // and 2 while Rijen holds 0 and 2.
        regels.Rijen.push_back(static_cast<int>(i));
        regels.Teksten.push_back(InvesteringsRegelTekst(static_cast<int>(regels.Rijen.size()), rijen[i]->Omschr));
        laatsteGenoteerd = static_cast<int>(i);
    }
    // The line for a new row opens the first empty row after the listed ones, so that a row that holds
    // something but is not listed (a date only) is never overwritten by it.
    int nieuw = laatsteGenoteerd + 1;
    // When no empty row is left, the index ends equal to the row count and stands for a row that
    // does not exist yet.
    while (nieuw < static_cast<int>(rijen.size()) && !rijen[static_cast<std::size_t>(nieuw)]->IsLeeg())
        ++nieuw;
    regels.Rijen.push_back(nieuw);
    regels.Teksten.push_back(InvesteringsRegelTekst(static_cast<int>(regels.Rijen.size()), ""));
    return regels;
}

bool BuitenBoekjaar(const std::string& datum, const TAangifteWaarden& a)
{
    const std::int32_t dag = Dag(datum);
    const std::int32_t begin = Dag(a.Strings[7]);
    const std::int32_t eind = Dag(a.Strings[8]);
    // One unusable date among the three is enough to give no warning. The first and last day of
    // the book year count as inside.
    if (dag == 0 || begin == 0 || eind == 0)
        return false;
    return dag < begin || dag > eind;
}

TInvesteringHints InvesteringHints(const TInvBaseRec& rij, const TAangifteWaarden& a)
{
    TInvesteringHints h;
    const std::string& categorie = rij.Milieucategorie;
    const bool energie = categorie == "4";
    const bool milieu = IsMiaCategorie(categorie);

    // The energy minimum applies to the stored energy category "4".
    const long double minimum = energie ? EiaMiaMinimumPerActivum() : KiaMinimumPerActivum();
    // Cents are dropped before the comparison: with a minimum of, say, 450, an amount of 449.99
    // counts as 449 and falls below it. Amounts under one euro give no hint.
    const long double inEuro = std::trunc(OmrekenenNaarEuro(a, rij.InvestBedrag));
    if (inEuro > 0 && inEuro < minimum) {
        const long double inValuta = std::trunc(OmrekenenNaarValuta(a, minimum));
        h.Minimum = "Onder " + std::to_string(static_cast<long long>(inValuta)) + " geen aftrek";
    }

    h.InvestBuitenBoekjaar = BuitenBoekjaar(rij.DatumInvest, a);
    h.IngebruikBuitenBoekjaar = BuitenBoekjaar(rij.DatumIngebruik, a);

    // From 26 September up to the end of 2002 (inclusive) the energy and environment deductions did not apply.
    const std::int32_t invest = Dag(rij.DatumInvest);
    // Without this test a missing date, day 0, could pass for one before July 2002 and set the
    // film hint.
    if (invest != 0) {
        h.GeenEnergieNa2002 = invest >= DatumTekstNaarDagnummer("26092002") &&
                              invest <= DatumTekstNaarDagnummer("31122002");
        h.GeenFilmVoor2002 = invest < DatumTekstNaarDagnummer("15072002");
    }

    h.TeLaagVoorMiaEia = rij.InvestBedrag > 0 && (energie || milieu) &&
                         !BovenInvesteringsdrempel(1, inEuro, false);

    const std::string nummer = Trim(rij.MiaMeldingsNummer);
    // The missing number is handled first, so the format checks concern a number that is filled
    // in: letter E for energy, M for environment.
    if (!categorie.empty() && nummer.empty())
        h.Meldingsnummer = kMeldingsnummerInvullen;
    else if ((energie && MeldingsnummerOngeldig(nummer, 'E')) || (milieu && MeldingsnummerOngeldig(nummer, 'M')))
        h.Meldingsnummer = kFoutiefMeldingsnummer;

    h.BetaaldNodig = rij.DatumIngebruik.empty();
    return h;
}

std::string OndernemingsNaam(const TAangifteWaarden& a, int nummer)
{
    // Enterprises 1 to 9 use texts 63 to 71; their shares are in VpArray 230 to 238.
    return nummer >= 1 && nummer <= 9 ? a.ExtraTeksten[62 + nummer] : std::string();
}

std::string OndernemingsAandeelTekst(const TAangifteWaarden& a, int nummer)
{
    if (nummer < 1 || nummer > 9)
        return {};
    const long double aandeel = a.VpArray[229 + nummer];
    // A value below -100 shows as blank instead of a percentage.
    if (aandeel < -100)
        return {};
    char tekst[40];
    // Two decimals, with the point then turned into a comma: 33.333 becomes "33,33%".
    std::snprintf(tekst, sizeof tekst, "%.2f%%", static_cast<double>(aandeel));
    std::string uit = tekst;
    for (char& c : uit)
        if (c == '.')
            c = ',';
    return uit;
}

TDesinvesteringHints DesinvesteringHints(const TInvBaseRec& rij, bool leeg)
{
    TDesinvesteringHints h;
    // Length alone decides: "2019" passes, while "01012019" sets the hint.
    h.JaarFormaat = !rij.DatumInvest.empty() && rij.DatumInvest.size() != 4;
    h.VolgnummerInvullen = !leeg && rij.Volgnummer == 0;
    return h;
}

} // namespace halvorin
