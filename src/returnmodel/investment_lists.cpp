/*
 * Stores, reads and tests the rows of the investment lists, and marks which of this year's
 * investments count for the energy and environment deductions. `SchrijfRegel` and `LeesRegel`
 * share one fixed field order, because values are told apart by position when they are read back.
 * `ControleerInvesteringen` works on deductions already present in the rows, so it has to run
 * after the step that computes them. It leaves its verdict in `Afgekeurd` and its pick in
 * `MiaEiaPercentage`; `TInvRec::IsGeldig` and `DubbelSleutel` read these, so their results can
 * change once it has run.
 */
#include "returnmodel/investment_lists.h"

#include "foundation/str_types.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/investment_deductions.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <cmath>

namespace halvorin {

using rijveld::Cap;

namespace {

constexpr std::size_t kTekst = 255;
constexpr std::size_t kMeldingsnummer = 79;

// The mirror shows the category by name: "CatI" to "CatIII" for the environment categories, "Energie" for
// energy and "Geen" for any other number or a text that is no whole number.
std::string CategorieXml(const std::string& categorie)
{
    // The comparison is on trimmed text, not on a number: " 4" gives "Energie", but "04" gives
    // "Geen".
    const std::string getal = TrimSpaties(categorie);
    if (getal == "1") return "CatI";
    if (getal == "2") return "CatII";
    if (getal == "3") return "CatIII";
    if (getal == "4") return "Energie";
    return "Geen";
}

} // namespace

// ---- Rows ------------------------------------------------------------------------------------------------

bool TInvBaseRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteIntegerXML(Nummer, "Nummer");
    s.WriteIntegerXML(WelkBedrijf, "WelkBedrijf");
    s.WriteIntegerXML(Volgnummer, "Volgnummer");
    // `LeesRegel` does not turn the 0 back into the marker, so a row without a date holds 0 here
    // after it is read again.
    s.WriteIntegerXML(JuldatInvest == kGeenInvestDatum ? 0 : JuldatInvest, "JuldatInvest");
    s.WriteIntegerXML(JuldatIngebruik, "JuldatIngebruik");
    s.WriteStringXML(Omschr, "Omschr");
    s.WriteStringXML(DatumInvest, "DatumInvest");
    s.WriteStringXML(DatumIngebruik, "DatumIngebruik");
    s.WriteStringXML(InvAftrekkeus, "InvAftrekkeus");
    s.WriteStringXML(xFilmdeswirkeus, "xFilmdeswirkeus");
    s.WriteStringXML(Antillen, "Antillen");
    // Outside XML mode the raw category is written even when blank, since `LeesRegel` expects a
    // value at this place; leaving it out would shift the fields after it.
    if (!s.XmlModus) {
        s.WriteStringXML(Milieucategorie, "Milieucategorie");
    } else if (Milieucategorie.find_first_not_of(' ') != std::string::npos) {
        // A blank category is left out of the XML, so "Geen" appears only for a filled but unknown
        // one, such as "7".
        s.WriteStringXML(CategorieXml(Milieucategorie), "Milieucategorie");
    }
    s.WriteStringXML(MiaMeldingsNummer, "MiaMeldingsNummer");
    // The amounts follow the order of the pointer list in `LeesRegel`, which differs from the
    // order of the members in the class. A new amount needs the same place in both.
    s.WriteFloatXML("InvestBedrag", InvestBedrag);
    s.WriteFloatXML("Betaald", Betaald);
    s.WriteFloatXML("PercentInvestAftrek", PercentInvestAftrek);
    s.WriteFloatXML("PercentMilieuAftrek", PercentMilieuAftrek);
    s.WriteFloatXML("EigenMiEAinvestering", EigenMiEAinvestering);
    s.WriteFloatXML("InvestAftrek", InvestAftrek);
    s.WriteFloatXML("VoorAftrek", VoorAftrek);
    s.WriteFloatXML("DitInvestAftrek", DitInvestAftrek);
    s.WriteFloatXML("MiaEaMaximaleInvestering", MiaEaMaximaleInvestering);
    s.WriteFloatXML("EnergieAftrek", EnergieAftrek);
    s.WriteFloatXML("MilieuAftrek", MilieuAftrek);
    s.WriteFloatXML("DitMilieuAftrek", DitMilieuAftrek);
    s.WriteFloatXML("TotAftrek", TotAftrek);
    s.WriteFloatXML("DitEnergieAftrek", DitEnergieAftrek);
    s.WriteFloatXML("DitTotaalAftrek", DitTotaalAftrek);
    s.WriteFloatXML("VolgAftrek", VolgAftrek);
    s.WriteFloatXML("NormaalInvestering", NormaalInvestering);
    s.WriteFloatXML("EnergyInvestering", EnergyInvestering);
    s.WriteFloatXML("MilieuInvestering", MilieuInvestering);
    s.WriteFloatXML("MiaEaInvesteringGemaximeerd", MiaEaInvesteringGemaximeerd);
    s.WriteFloatXML("EigenInvestbedrag", EigenInvestbedrag);
    s.WriteFloatXML("GebruikInvestbedrag", GebruikInvestbedrag);
    s.WriteFloatXML("TotPerc", TotPerc);
    s.WriteFloatXML("AandeelOnderneming", AandeelOnderneming);
    s.WriteFloatXML("PercEnergieAftrek", PercEnergieAftrek);
    return true;
}

bool TInvBaseRec::LeesRegel(TLijstLezer& l)
{
    // A 16-bit field: a larger stored number keeps its low 16 bits.
    Nummer = static_cast<std::uint16_t>(l.ReadInteger());
    WelkBedrijf = l.ReadInteger();
    Volgnummer = l.ReadInteger();
    JuldatInvest = l.ReadInteger();
    JuldatIngebruik = l.ReadInteger();
    Omschr = Cap(l.ReadString(), kTekst);
    DatumInvest = Cap(l.ReadString(), kTekst);
    DatumIngebruik = Cap(l.ReadString(), kTekst);
    InvAftrekkeus = Cap(l.ReadString(), 1);
    xFilmdeswirkeus = Cap(l.ReadString(), 1);
    Antillen = Cap(l.ReadString(), 1);
    Milieucategorie = Cap(l.ReadString(), 1);
    MiaMeldingsNummer = Cap(l.ReadString(), kMeldingsnummer);
    // Each pointer takes the next stored amount, so swapping two of them would fill the wrong
    // members without any error. The working amounts and the fields set by
    // `ControleerInvesteringen` are not in the stream and keep their values.
    for (long double* b : {&InvestBedrag, &Betaald, &PercentInvestAftrek, &PercentMilieuAftrek,
                           &EigenMiEAinvestering, &InvestAftrek, &VoorAftrek, &DitInvestAftrek,
                           &MiaEaMaximaleInvestering, &EnergieAftrek, &MilieuAftrek, &DitMilieuAftrek, &TotAftrek,
                           &DitEnergieAftrek, &DitTotaalAftrek, &VolgAftrek, &NormaalInvestering,
                           &EnergyInvestering, &MilieuInvestering, &MiaEaInvesteringGemaximeerd,
                           &EigenInvestbedrag, &GebruikInvestbedrag, &TotPerc, &AandeelOnderneming,
                           &PercEnergieAftrek}) {
        *b = l.ReadFloat();
    }
    return true;
}

// Computed deductions and choices are not looked at: a row with only a category, or only "j" in
// `InvAftrekkeus`, is still empty.
bool TInvRec::IsLeeg() const
{
    return Omschr.empty() && DatumInvest.empty() && DatumIngebruik.empty() && InvestBedrag == 0 && Betaald == 0;
}

// Depends on the last run of `ControleerInvesteringen` through `Afgekeurd`; in a new row this is
// 0, so only the description and the amount decide. A negative amount passes, as only 0 is
// refused.
bool TInvRec::IsGeldig() const
{
    return !IsLeeg() && !Omschr.empty() && !Afgekeurd && InvestBedrag != 0;
}

// Unlike the other two lists, this test ignores `DatumIngebruik`: a disinvestment with only that
// date is empty.
bool TDesRec::IsLeeg() const
{
    return Omschr.empty() && DatumInvest.empty() && xFilmdeswirkeus.empty() && Volgnummer == 0 &&
           InvestBedrag == 0 && InvestAftrek == 0 && TotPerc == 0 && VoorAftrek == 0 && Betaald == 0 &&
           VolgAftrek == 0;
}

bool TDesRec::IsGeldig() const
{
    return !IsLeeg() && !Omschr.empty() && InvestBedrag != 0;
}

// `InvestBedrag` plays no part for this row kind: a row with only that amount is empty, and a row
// with a description counts even when the amount is 0.
bool TIVJRec::IsLeeg() const
{
    return Omschr.empty() && DatumInvest.empty() && DatumIngebruik.empty() && Betaald == 0 && TotAftrek == 0 &&
           VoorAftrek == 0;
}

bool TIVJRec::IsGeldig() const
{
    return !IsLeeg() && !Omschr.empty();
}

bool TBijRec::IsLeeg() const
{
    return Omschr.empty() && DatumInvest.empty() && Volgnummer == 0 && InvestBedrag == 0 &&
           PercentInvestAftrek == 0 && InvestAftrek == 0 && VoorAftrek == 0;
}

// ---- Lists -----------------------------------------------------------------------------------------------

template <typename Rec>
void TInvBaseList<Rec>::VulTestgegevens()
{
    this->Clear();
    // Runs on across the rows, so that no two generated amounts are equal: row 1 gets 100000 to
    // 100004, row 2 starts at 100005.
    long double teller = 100000;
    for (int n = 1; n <= 5; ++n) {
        Rec& r = this->NieuweRegel();
        r.Nummer = static_cast<std::uint16_t>(n);
        r.Volgnummer = n;
        r.Omschr = "Omschr" + std::to_string(n);
        r.DatumInvest = IsDesinvestering ? "2015" : "01032021";
        r.DatumIngebruik = "01042021";
        r.WelkBedrijf = (n - 1) % 8 + 1;
        r.InvAftrekkeus = "j";
        // The five rows get categories 1, 2, 3, 4 and 1, so only row 4 has a number that starts
        // with "E".
        r.Milieucategorie = std::to_string((n - 1) % 4 + 1);
        r.MiaMeldingsNummer = (r.Milieucategorie == "4" ? "E" : "M") + std::string("123456789");
        r.InvestBedrag = teller++;
        r.Betaald = teller++;
        r.VoorAftrek = teller++;
        r.TotPerc = 28;
        r.InvestAftrek = teller++;
        r.TotAftrek = teller++;
    }
}

// `VulTestgegevens` is defined in this unit only, so a list of another row kind needs its own
// instantiation here to link.
template class TInvBaseList<TInvRec>;
template class TInvBaseList<TDesRec>;
template class TInvBaseList<TIVJRec>;

TInvList::TInvList() = default;
TInvList::~TInvList() = default;

TDesList::TDesList()
{
    IsDesinvestering = 1;
}
TDesList::~TDesList() = default;

TIVJList::TIVJList() = default;
TIVJList::~TIVJList() = default;

// Rows with the same key are duplicates. The percentage in it is the one picked by
// `ControleerInvesteringen`; before that step has run, it is 0 or left from an earlier run.
std::string TInvList::DubbelSleutel(const TInvRec& r) const
{
    std::string sleutel = r.Omschr + "~" + r.DatumIngebruik + "~" + r.MiaMeldingsNummer + "~" +
                          SleutelBedrag(r.EnergieMilieuAftrek()) + "~" + SleutelBedrag(r.DitEnergieMilieuAftrek()) +
                          "~" + SleutelBedrag(r.GebruikInvestbedrag) + "~" + SleutelPercentage(r.MiaEiaPercentage) +
                          "~";
    // Without a date of use, the amount paid also has to match before two rows are duplicates.
    if (r.DatumIngebruik.empty()) sleutel += SleutelBedrag(r.Betaald) + "~";
    return sleutel;
}

void ControleerInvesteringen(TAangifteData& a)
{
    TInvList& lijst = *a.Lijsten.InvList;
    for (int i = 0; i < lijst.Count(); ++i) {
        TInvRec& r = lijst.GetRegel(i);
        // Cleared first because `IsGeldig` reads it: otherwise a row rejected once would stay
        // rejected after it was corrected. The tests below only ever set it to 1, so one failure
        // is enough.
        r.Afgekeurd = 0;
        if (!r.IsGeldig()) r.Afgekeurd = 1;
        // Cut to whole euros before the threshold test: 2400.80 is tested as 2400.
        const long double euro = std::trunc(OmrekenenNaarEuro(a, r.InvestBedrag));
        if (!BovenInvesteringsdrempel(0, euro, false)) r.Afgekeurd = 1;
        if (r.EnergieAftrek + r.MilieuAftrek == 0) r.Afgekeurd = 1;
        // Reset for each row, so that a row whose category was changed or cleared keeps no old
        // percentage or deduction. The pick below is also made for rejected rows.
        r.MiaEiaPercentage = 0;
        r.MiaEiaAftrek = 0;
        // The environment branch tests for an empty category first, because `find` with an empty
        // text returns 0, which would count as a match.
        if (r.Milieucategorie == "4") {
            r.MiaEiaPercentage = r.PercEnergieAftrek;
            r.MiaEiaAftrek = r.EnergieAftrek;
        } else if (!r.Milieucategorie.empty() && std::string("123").find(r.Milieucategorie) != std::string::npos) {
            r.MiaEiaPercentage = r.PercentMilieuAftrek;
            r.MiaEiaAftrek = r.MilieuAftrek;
        }
    }
}

namespace {

// The investment steps of the recalculation are installed when this unit is linked in, which the return's
// list set guarantees by creating the lists.
const bool gekoppeld = (KoppelInvesteringsStappen(LijstRekenstappen()), true);

} // namespace

} // namespace halvorin
