/*
 * Computes per country how much withholding tax paid abroad can be credited, and stores, reloads
 * and totals the rows that hold it. A row's own calculation fills its derived amounts, and the
 * list then adds up the rows that pass the validity test, which itself reads one of those derived
 * amounts. The holder runs this for the ordinary and the innovation-box list and adds the two
 * totals. Rows find out which rule applies through a pointer back to their list. The rest of the
 * program reaches the calculation and the row fields through function hooks set during static
 * initialisation.
 */
#include "returnmodel/withholding_relief.h"

#include "returnmodel/foreign_lists.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

namespace halvorin {

using rijveld::Cap;
using rijveld::Int;
using rijveld::MaxD;
using rijveld::MinD;

namespace {
constexpr std::size_t kLandCapaciteit = 40;
constexpr std::int32_t kPercentagesVanaf = 2020000;  // the four percentages from version 2020001 on
// A fraction, unlike the treaty percentages of a row, where 15 means 15 %.
constexpr long double kVastDividendPercentage = 0.15L;
} // namespace

// With 15 % and an income of 1010 the outcome is 151.5, rounded to 152: a tax of 200 gives 152, a
// tax of 100 gives 100. A percentage of 0 leaves nothing creditable of a positive tax.
long double VerrekenbaarDeel(long double percentage, long double buitenlandseBelasting, long double inkomen)
{
    return MinD(MaxD(Int(percentage * inkomen / 100 + 0.5L), 0), buitenlandseBelasting);
}

void TBuitVerrekeningData::MaakLeeg()
{
    // Assigning a fresh row also clears the pointer to the list. Without putting it back, a row of
    // the innovation box would from then on be computed as an ordinary one.
    TBuitVerrekening* lijst = Lijst;
    *this = TBuitVerrekeningData();
    Lijst = lijst;
}

bool TBuitVerrekeningData::IsLeeg() const
{
    // The treaty switch, the percentages and Stalling2 do not count here, so a row with only those
    // filled in is still empty.
    return LandCode.empty() && Kosten == 0 && SomWinstBuitDitJaar == 0 && OudeBelast == 0 &&
           InkomenDividend == 0 && InkomenInterest == 0 && InkomenRoyalty == 0 && InkomenOverige == 0 &&
           BuitBelDividend == 0 && BuitBelInterest == 0 && BuitBelRoyalty == 0 && BuitBelOverige == 0;
}

bool TBuitVerrekeningData::IsGeldig() const
{
    // SomWinstBuitDitJaar is computed, so the answer is up to date only after Bereken. Kosten is
    // tested as well because income of 100 with costs of 100 gives a result of 0, yet the row must
    // count.
    return !LandCode.empty() && LandCodeGeldig(LandCode) &&
           (SomWinstBuitDitJaar != 0 || Kosten != 0 || OudeBelast != 0);
}

bool TBuitVerrekeningData::IsInnovatieRegel() const
{
    // A row without a list is treated as an ordinary row.
    return Lijst && Lijst->IsInnovatie();
}

bool TBuitVerrekeningData::SchrijfRegel(TLijstSchrijver& s) const
{
    // The order of these calls is the storage order: LeesRegel takes the values back by position,
    // without names. Computed amounts are stored too, so a field added, dropped or moved here
    // needs the same change there.
    s.WriteStringXML(LandCode, "LandCode");
    s.WriteFloatXML("InkomenDividend", InkomenDividend);
    s.WriteFloatXML("InkomenInterest", InkomenInterest);
    s.WriteFloatXML("InkomenRoyalty", InkomenRoyalty);
    s.WriteFloatXML("InkomenOverige", InkomenOverige);
    s.WriteFloatXML("Kosten", Kosten);
    s.WriteFloatXML("SomWinstBuitDitJaar", SomWinstBuitDitJaar);
    s.WriteFloatXML("BuitBelDividend", BuitBelDividend);
    s.WriteFloatXML("BuitBelInterest", BuitBelInterest);
    s.WriteFloatXML("BuitBelRoyalty", BuitBelRoyalty);
    s.WriteFloatXML("BuitBelOverige", BuitBelOverige);
    s.WriteFloatXML("BuitBelIngetikt", BuitBelIngetikt);
    s.WriteFloatXML("BuitBelVerrekenbaar", BuitBelVerrekenbaar);
    s.WriteFloatXML("BuitBelNietVerrekenbaar", BuitBelNietVerrekenbaar);
    s.WriteFloatXML("Stalling2", Stalling2);
    s.WriteFloatXML("VerrekenbaarBelOVerDividend", VerrekenbaarBelOVerDividend);
    s.WriteFloatXML("VerrekenbaarBelOVerInterest", VerrekenbaarBelOVerInterest);
    s.WriteFloatXML("VerrekenbaarBelOVerRoyalty", VerrekenbaarBelOVerRoyalty);
    s.WriteFloatXML("VerrekenbaarBelOVerOvBruto", VerrekenbaarBelOVerOvBruto);
    s.WriteFloatXML("OudeBelast", OudeBelast);
    s.WriteFloatXML("xMaximaalTeVerrekenenLandenMethode", xMaximaalTeVerrekenenLandenMethode);
    s.WriteFloatXML("xStalling", xStalling);
    s.WriteFloatXML("TotaleBelast", TotaleBelast);
    s.WriteFloatXML("Belasting", Belasting);
    s.WriteFloatXML("TotaleWinst", TotaleWinst);
    s.WriteStringXML(GebruikLandenCheck, "GebruikLandenCheck");
    // LeesRegel must use the same version test, otherwise every value after this point would be
    // read from the wrong place.
    if (s.SchrijfVersie > kPercentagesVanaf) {
        s.WriteFloatXML("PercDividend", PercDividend);
        s.WriteFloatXML("PercInterest", PercInterest);
        s.WriteFloatXML("PercRoyalty", PercRoyalty);
        s.WriteFloatXML("PercOverige", PercOverige);
    }
    return true;
}

bool TBuitVerrekeningData::LeesRegel(TLijstLezer& l)
{
    LandCode = Cap(l.ReadString(), kLandCapaciteit);
    InkomenDividend = l.ReadFloat();
    InkomenInterest = l.ReadFloat();
    InkomenRoyalty = l.ReadFloat();
    InkomenOverige = l.ReadFloat();
    Kosten = l.ReadFloat();
    SomWinstBuitDitJaar = l.ReadFloat();
    BuitBelDividend = l.ReadFloat();
    BuitBelInterest = l.ReadFloat();
    BuitBelRoyalty = l.ReadFloat();
    BuitBelOverige = l.ReadFloat();
    BuitBelIngetikt = l.ReadFloat();
    BuitBelVerrekenbaar = l.ReadFloat();
    BuitBelNietVerrekenbaar = l.ReadFloat();
    Stalling2 = l.ReadFloat();
    VerrekenbaarBelOVerDividend = l.ReadFloat();
    VerrekenbaarBelOVerInterest = l.ReadFloat();
    VerrekenbaarBelOVerRoyalty = l.ReadFloat();
    VerrekenbaarBelOVerOvBruto = l.ReadFloat();
    OudeBelast = l.ReadFloat();
    xMaximaalTeVerrekenenLandenMethode = l.ReadFloat();
    xStalling = l.ReadFloat();
    TotaleBelast = l.ReadFloat();
    Belasting = l.ReadFloat();
    TotaleWinst = l.ReadFloat();
    GebruikLandenCheck = Cap(l.ReadString(), 1);
    // For an older version the percentages keep the value they had, 0 in a new row. Unless the
    // switch is "n", such a row then gets no credit for a positive tax.
    if (l.LeesVersie > kPercentagesVanaf) {
        PercDividend = l.ReadFloat();
        PercInterest = l.ReadFloat();
        PercRoyalty = l.ReadFloat();
        PercOverige = l.ReadFloat();
    }
    return true;
}

void TBuitVerrekeningData::Bereken()
{
    // Only the lower-case letter switches the treaty percentages off.
    const bool verdrag = GebruikLandenCheck != "n";
    // In the innovation box only the royalty fields take part. The other three parts are set to 0
    // so that no earlier outcome lingers, and dividend, interest and other income stay out of the
    // totals.
    if (IsInnovatieRegel()) {
        VerrekenbaarBelOVerDividend = 0;
        VerrekenbaarBelOVerInterest = 0;
        VerrekenbaarBelOVerOvBruto = 0;
        VerrekenbaarBelOVerRoyalty =
            verdrag ? VerrekenbaarDeel(PercRoyalty, BuitBelRoyalty, InkomenRoyalty) : BuitBelRoyalty;
        BuitBelVerrekenbaar = VerrekenbaarBelOVerRoyalty;
        TotaleWinst = InkomenRoyalty;
        BuitBelIngetikt = BuitBelRoyalty;
        Belasting = BuitBelVerrekenbaar;
    } else {
        // The two branches differ in more than the percentage. For dividends of 1000 and a tax of
        // 200, a treaty rate of 10 credits 100 and the fixed rule 150; interest, royalty and other
        // tax are capped only in the treaty branch.
        if (verdrag) {
            VerrekenbaarBelOVerDividend = VerrekenbaarDeel(PercDividend, BuitBelDividend, InkomenDividend);
            VerrekenbaarBelOVerInterest = VerrekenbaarDeel(PercInterest, BuitBelInterest, InkomenInterest);
            VerrekenbaarBelOVerRoyalty = VerrekenbaarDeel(PercRoyalty, BuitBelRoyalty, InkomenRoyalty);
            VerrekenbaarBelOVerOvBruto = VerrekenbaarDeel(PercOverige, BuitBelOverige, InkomenOverige);
        } else {
            // The fixed rule: dividend tax up to 15 % of the dividends, the other taxes in full.
            VerrekenbaarBelOVerDividend =
                MinD(MaxD(BuitBelDividend, 0), Int(MaxD(InkomenDividend, 0) * kVastDividendPercentage + 0.5L));
            VerrekenbaarBelOVerInterest = BuitBelInterest;
            VerrekenbaarBelOVerRoyalty = BuitBelRoyalty;
            VerrekenbaarBelOVerOvBruto = BuitBelOverige;
        }
        TotaleWinst = InkomenDividend + InkomenInterest + InkomenOverige + InkomenRoyalty;
        BuitBelIngetikt = BuitBelDividend + BuitBelInterest + BuitBelOverige + BuitBelRoyalty;
        BuitBelVerrekenbaar = VerrekenbaarBelOVerDividend + VerrekenbaarBelOVerInterest +
                              VerrekenbaarBelOVerRoyalty + VerrekenbaarBelOVerOvBruto;
        Belasting = BuitBelVerrekenbaar;
    }
    // These lines need the totals of either branch. With 200 paid abroad, 150 creditable and 50
    // from earlier years, 50 is not creditable and TotaleBelast is 200.
    SomWinstBuitDitJaar = TotaleWinst - Kosten;
    BuitBelNietVerrekenbaar = BuitBelIngetikt - Belasting;
    TotaleBelast = OudeBelast + Belasting;
}

TBuitVerrekening::TBuitVerrekening(bool innovatie) : TSpecLijst(TLijstSoort::HuisLijst), innovatie_(innovatie) {}

std::unique_ptr<TBuitVerrekeningData> TBuitVerrekening::MaakRegel() const
{
    auto regel = std::make_unique<TBuitVerrekeningData>();
    // The cast is needed because this method is const while the row keeps a non-const pointer. The
    // list must stay at its address as long as its rows live; TBuitenBelast helps by deleting its
    // copy operations.
    regel->Lijst = const_cast<TBuitVerrekening*>(this);
    return regel;
}

void TBuitVerrekening::Bereken()
{
    TotaalBelasting = 0;
    TotaalOudeBelast = 0;
    for (int i = 0; i < Count(); ++i) {
        TBuitVerrekeningData& r = GetRegel(i);
        // The row is computed before it is tested, since IsGeldig looks at the new
        // SomWinstBuitDitJaar. Rows that fail are still computed but stay out of the totals.
        r.Bereken();
        if (!r.IsGeldig()) continue;
        TotaalBelasting += r.Belasting;
        TotaalOudeBelast += r.OudeBelast;
    }
}

void TBuitVerrekening::NeemOver(const TBuitVerrekeningData& vorigJaar)
{
    // Returning before NieuweRegel keeps the list free of rows that carry nothing over.
    if (vorigJaar.IsLeeg() || vorigJaar.Stalling2 == 0) return;
    TBuitVerrekeningData& regel = NieuweRegel();
    regel.LandCode = vorigJaar.LandCode;
    regel.GebruikLandenCheck = vorigJaar.GebruikLandenCheck;
    // Last year's parked 300 becomes 300 of earlier tax here. Income and percentages are not taken
    // over and must be entered for the new year.
    regel.OudeBelast = vorigJaar.Stalling2;
}

void TBuitVerrekening::VulTestgegevens()
{
    // Existing rows are lost. In the ordinary list, row 1 has dividends of 25000 and credits 3750
    // + 1250 + 313 = 5313 once Bereken runs; PercOverige stays 0, so the tax of 250 on other
    // income is not credited.
    Clear();
    for (int i = 1; i <= 5; ++i) {
        TBuitVerrekeningData& r = NieuweRegel();
        const long double basis = 25000.0L * i;
        r.LandCode = "AUS";
        r.GebruikLandenCheck = "j";
        r.InkomenDividend = basis;
        r.InkomenInterest = basis / 2;
        r.InkomenRoyalty = basis / 4;
        r.InkomenOverige = basis / 5;
        r.Kosten = basis / 10;
        r.BuitBelDividend = basis * 0.15L;
        r.BuitBelInterest = basis * 0.05L;
        r.BuitBelRoyalty = basis * 0.02L;
        r.BuitBelOverige = basis * 0.01L;
        r.PercDividend = 15;
        r.PercInterest = 10;
        r.PercRoyalty = 5;
    }
}

std::string TBuitVerrekening::DubbelSleutel(const TBuitVerrekeningData& r) const
{
    // The key holds the amounts that matter to the kind of list, so innovation rows differing only
    // in dividends get the same key. Belasting is computed, so keys are comparable only after
    // Bereken. The "~" keeps neighbouring values apart: 12 and 3 do not look like 1 and 23.
    if (innovatie_) {
        return r.LandCode + "~" + SleutelBedrag(r.OudeBelast) + "~" + SleutelBedrag(r.InkomenRoyalty) + "~" +
               SleutelBedrag(r.Kosten) + "~" + SleutelBedrag(r.Belasting) + "~";
    }
    return r.LandCode + "~" + SleutelBedrag(r.Kosten) + "~" + SleutelBedrag(r.InkomenDividend) + "~" +
           SleutelBedrag(r.InkomenInterest) + "~" + SleutelBedrag(r.InkomenRoyalty) + "~" +
           SleutelBedrag(r.Belasting) + "~" + SleutelBedrag(r.InkomenOverige) + "~";
}

TBuitExInnov::TBuitExInnov() : TBuitVerrekening(false)
{
    // Called here rather than in the base class, because by now the TBuitVerrekening part is
    // complete and its overrides are in force.
    VerwijderLegeRegels();
}

TBuitInnov::TBuitInnov() : TBuitVerrekening(true)
{
    VerwijderLegeRegels();
}

void TBuitenBelast::Bereken()
{
    // Both lists must be computed first, as the sums below read the totals they leave behind.
    BuitExInnov.Bereken();
    BuitInnov.Bereken();
    TotaalBelasting = BuitExInnov.TotaalBelasting + BuitInnov.TotaalBelasting;
    TotaalOudeBelast = BuitExInnov.TotaalOudeBelast + BuitInnov.TotaalOudeBelast;
}

bool TBuitenBelast::Schrijf(TLijstSchrijver& s)
{
    s.StartGroepXML("BuitExInnov");
    // A failure ends the writing at once, with the XML group still open and the second list not
    // written.
    if (!BuitExInnov.Schrijf(s)) return false;
    s.EindGroepXML("BuitExInnov");
    s.StartGroepXML("BuitInnov");
    if (!BuitInnov.Schrijf(s)) return false;
    s.EindGroepXML("BuitInnov");
    return true;
}

bool TBuitenBelast::Lees(TLijstLezer& l)
{
    // The order must match Schrijf. When the first list fails, the second is not attempted.
    return BuitExInnov.Lees(l) && BuitInnov.Lees(l);
}

namespace {

std::vector<TBuitVerrekeningRij> Rijen(TBuitVerrekening& lijst)
{
    std::vector<TBuitVerrekeningRij> rijen;
    for (int i = 0; i < lijst.Count(); ++i) {
        TBuitVerrekeningData& r = lijst.GetRegel(i);
        // The row hands out addresses of its fields, not copies, so the result may be used only
        // while the rows exist. The validity flag, by contrast, is fixed at the moment of the call
        // and does not follow later changes.
        rijen.push_back({r.IsGeldig(), &r.SomWinstBuitDitJaar, &r.BuitBelIngetikt, &r.OudeBelast, &r.TotaleBelast,
                         &r.Stalling2});
    }
    return rijen;
}

// Installed when this unit is linked in, which creating the holder guarantees.
const bool gekoppeld = [] {
    TLijstRekenstappen& stappen = LijstRekenstappen();
    // Each step looks up the holder in the return it is given when it runs, so BuitenBelast must
    // be set by then.
    stappen.BuitenBelastBereken = [](TAangifteData& a) { a.Lijsten.BuitenBelast->Bereken(); };
    stappen.BuitExInnovRijen = [](TAangifteData& a) { return Rijen(a.Lijsten.BuitenBelast->BuitExInnov); };
    stappen.BuitInnovRijen = [](TAangifteData& a) { return Rijen(a.Lijsten.BuitenBelast->BuitInnov); };
    return true;
}();

} // namespace

} // namespace halvorin
