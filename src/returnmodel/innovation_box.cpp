/*
 * Computes the benefit that falls under the innovation box and the reduction that follows from it,
 * and stores and reloads the list behind it. BerekenRegels works on the rows alone; Bereken starts
 * with it, then runs the threshold, the optional flat-rate benefit and the tariff step over the
 * return's arrays, each step using what the earlier ones left. BerekenInnovatiebox, installed as a
 * calculation hook, runs Bereken and derives the flags that tell whether the box is in use.
 * Schrijf and Lees must stay mirror images, including their version tests.
 */
#include "returnmodel/innovation_box.h"

#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <algorithm>

namespace halvorin {

using rijveld::Cap;
using rijveld::Int;
using rijveld::LeegNaTrim;

namespace {
constexpr std::size_t kLang = 255;
constexpr std::int32_t kBedragenVanaf = 2018000;  // the six row amounts and the refused claim from 2018001 on
constexpr long double kNexusOpslag = 1.3L;
constexpr long double kForfaitPercentage = 0.25L;
constexpr double kInnovatieTarief = 0.09;

long double Max0(long double x)
{
    return std::max(x, 0.0L);
}
} // namespace

void TInnovData::MaakLeeg()
{
    *this = TInnovData();
}

bool TInnovData::IsLeeg() const
{
    return LeegNaTrim(Omsch) && LeegNaTrim(OmschEN) && EigenKostenActivumVorigJaar == 0 &&
           EigenKostenActivumDitjaar == 0 && VlkostenVorigjaar == 0 && VlkostenDitjaar == 0 &&
           VoordeelDJActivumSec == 0 && VoordeelDJActivumSecNa1jan == 0;
}

bool TInnovData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(Omsch, "Omsch");
    s.WriteStringXML(OmschEN, "OmschEN");
    s.WriteFloatXML("Bedrag", Bedrag);
    // Row fields that BerekenRegels computes, such as the nexus fraction, are not written; Lees
    // ends with a computation that rebuilds them.
    if (s.SchrijfVersie > kBedragenVanaf) {
        s.WriteFloatXML("EigenKostenActivumVorigJaar", EigenKostenActivumVorigJaar);
        s.WriteFloatXML("EigenKostenActivumDitjaar", EigenKostenActivumDitjaar);
        s.WriteFloatXML("VlkostenVorigjaar", VlkostenVorigjaar);
        s.WriteFloatXML("VlkostenDitjaar", VlkostenDitjaar);
        s.WriteFloatXML("VoordeelDJActivumSec", VoordeelDJActivumSec);
        s.WriteFloatXML("VoordeelDJActivumSecNa1jan", VoordeelDJActivumSecNa1jan);
    }
    return true;
}

bool TInnovData::LeesRegel(TLijstLezer& l)
{
    Omsch = Cap(l.ReadString(), kLang);
    OmschEN = Cap(l.ReadString(), kLang);
    Bedrag = l.ReadFloat();
    // Must be the same test as in SchrijfRegel, or every later read would take the wrong value.
    // For an older document the six amounts keep what the row already held, since this method does
    // not clear the row first.
    if (l.LeesVersie > kBedragenVanaf) {
        EigenKostenActivumVorigJaar = l.ReadFloat();
        EigenKostenActivumDitjaar = l.ReadFloat();
        VlkostenVorigjaar = l.ReadFloat();
        VlkostenDitjaar = l.ReadFloat();
        VoordeelDJActivumSec = l.ReadFloat();
        VoordeelDJActivumSecNa1jan = l.ReadFloat();
    }
    return true;
}

TInnovatiebox::TInnovatiebox() : TSpecLijst(TLijstSoort::HuisLijst) {}

void TInnovatiebox::BerekenRegels()
{
    // The totals are members and the loop adds to them, so they start from 0 to make a repeated
    // computation give the same result.
    TotVoortbr = 0;
    GenotenVoordelen = 0;
    TotKwalVoordeelSec = 0;
    TotKwalVoordeelNa1jan = 0;
    AantalMetOmsch = 0;
    AantalZonderOmsch = 0;
    for (int i = 0; i < Count(); ++i) {
        TInnovData& r = GetRegel(i);
        r.Bedrag = 0;
        r.TelMetOmsch = 0;
        r.TelZonderOmsch = 0;
        // Negative input is replaced in the row itself, so the entered value is lost. The sums and
        // the fraction below can therefore count on amounts of 0 or more.
        r.EigenKostenActivumDitjaar = Max0(r.EigenKostenActivumDitjaar);
        r.EigenKostenActivumVorigJaar = Max0(r.EigenKostenActivumVorigJaar);
        r.VlkostenDitjaar = Max0(r.VlkostenDitjaar);
        r.VlkostenVorigjaar = Max0(r.VlkostenVorigjaar);
        r.VoordeelDJActivumSec = Max0(r.VoordeelDJActivumSec);
        r.VoordeelDJActivumSecNa1jan = Max0(r.VoordeelDJActivumSecNa1jan);
        r.EigenKostenTotaal = r.EigenKostenActivumDitjaar + r.EigenKostenActivumVorigJaar;
        r.VlkostenTotaal = r.VlkostenDitjaar + r.VlkostenVorigjaar;
        r.KostenTotaal = r.EigenKostenTotaal + r.VlkostenTotaal;
        // Without outsourced costs the fraction stays 1 and the benefits are taken over as
        // entered, without rounding.
        r.NexusBreuk = 1;
        r.KwalVoordeelSec = r.VoordeelDJActivumSec;
        r.KwalVoordeelNa1jan = r.VoordeelDJActivumSecNa1jan;
        if (r.KostenTotaal > 0 && r.VlkostenTotaal > 0) {
            // Own costs count for 1.3 times their amount, with 1 as the ceiling. Own 100 and
            // outsourced 100 give 130 / 200 = 0.65; own 300 and outsourced 50 give 390 / 350,
            // which is cut to 1. At 0.65 a benefit of 1001 becomes 650.65, and 651.55 goes into
            // Int.
            r.NexusBreuk = std::min(r.EigenKostenTotaal * kNexusOpslag / r.KostenTotaal, 1.0L);
            r.KwalVoordeelSec = Int(r.NexusBreuk * r.VoordeelDJActivumSec + 0.9L);
            r.KwalVoordeelNa1jan = Int(r.NexusBreuk * r.VoordeelDJActivumSecNa1jan + 0.9L);
        }
        r.KwalVoordeelTotaal = r.KwalVoordeelSec + r.KwalVoordeelNa1jan;
        // Only rows with own costs in this year are counted, with or without a description.
        // TeltVoorDubbel reads TelMetOmsch, so the search for duplicates depends on this
        // computation having run.
        if (r.EigenKostenActivumDitjaar > 0) {
            if (!r.Omsch.empty())
                r.TelMetOmsch = 1;
            else
                r.TelZonderOmsch = 1;
        }
        TotVoortbr += r.EigenKostenActivumDitjaar;
        GenotenVoordelen += r.KwalVoordeelTotaal;
        TotKwalVoordeelSec += r.KwalVoordeelSec;
        TotKwalVoordeelNa1jan += r.KwalVoordeelNa1jan;
        AantalMetOmsch += r.TelMetOmsch;
        AantalZonderOmsch += r.TelZonderOmsch;
    }
    TotVoortbr = Max0(TotVoortbr);
    GenotenVoordelen = Max0(GenotenVoordelen);
    TotKwalVoordeelSec = Max0(TotKwalVoordeelSec);
    TotKwalVoordeelNa1jan = Max0(TotKwalVoordeelNa1jan);
    // The first part's share of the qualifying benefits: 300 and 100 give 0.75. The test below
    // also prevents a division by zero, as the sum is positive once the second part is.
    VoordeelVerhouding = 1;
    if (TotKwalVoordeelNa1jan > 0)
        VoordeelVerhouding = TotKwalVoordeelSec / (TotKwalVoordeelSec + TotKwalVoordeelNa1jan);
}

void TInnovatiebox::BepaalTijdsevenredigheid(const TAangifteWaarden& a, std::int32_t eersteDag,
                                             std::int32_t laatsteDag, std::int32_t knipDag)
{
    // Replaces the ratio that BerekenRegels derived from the benefits with one based on days.
    // First day 1000, cut day 1090 and last day 1360 give 90 / 360 = 0.25. The difference of at
    // least 1 keeps the divisor positive, and the clamp handles a cut day outside the book year.
    VoordeelVerhouding = 1;
    if (IsGebrokenBoekjaar(a) && laatsteDag - eersteDag >= 1) {
        VoordeelVerhouding = static_cast<long double>(knipDag - eersteDag) / (laatsteDag - eersteDag);
        VoordeelVerhouding = std::clamp(VoordeelVerhouding, 0.0L, 1.0L);
    }
}

void TInnovatiebox::Bereken(TAangifteWaarden& a)
{
    auto& B = a.BiljetArray;
    auto& JN = a.JaNee;
    // Comes first because the threshold needs TotVoortbr and GenotenVoordelen, and the tariff step
    // needs VoordeelVerhouding.
    BerekenRegels();

    std::int32_t eersteDag = 0, laatsteDag = 0, knipDag = 0, eind2022 = 0;
    BepaalBoekjaarDagen(a, eersteDag, laatsteDag, knipDag, eind2022);
    if (JN[148] == "j") BepaalTijdsevenredigheid(a, eersteDag, laatsteDag, knipDag);

    // The threshold.
    SaldoDrempelVB = Max0(SaldoDrempelVB);
    // The benefits must first use up this threshold. An opening balance of 1000, costs of 500 and
    // no losses give 1500. If 200 was already set off at the request, B[195] is 200 and 1300 is
    // left; with no transferred threshold, benefits of 2000 split into 1300 within the threshold
    // and 700 above it.
    const long double drempel = SaldoDrempelVB + TotVoortbr + ExplVerliezen;
    B[195] = std::min(drempel, VoordelenTijdensAanvraagInput);
    SaldoNaAanvraag = drempel - B[195];
    SaldoDrempelVoorVerrekening = Max0(SaldoNaAanvraag + OvergDrempelVoegOntv);
    GenotVoordKlDrempel = Max0(std::min(SaldoDrempelVoorVerrekening, GenotenVoordelen));
    GenotVoordGrDrempel = Max0(GenotenVoordelen - GenotVoordKlDrempel);

    B[196] = GenotVoordKlDrempel;
    B[194] = GenotVoordGrDrempel;
    // Cleared on each run, like JN[134] below, so that a flat-rate result from an earlier run does
    // not remain when the choice is withdrawn.
    B[192] = 0;
    B[175] = OmrekenenNaarValuta(a, InnovatieForfaitMaximum);
    JN[134].clear();

    // The flat-rate benefit.
    if (JN[131] == "j" && ExplVerliezen == 0 && B[173] > 0) {
        // The flat-rate benefit takes the place of the threshold result. With B[196] at 0 it uses
        // up no threshold, so SaldoDrempelEB below keeps the full balance.
        B[196] = 0;
        // A quarter of B[173], at most the maximum in the return's currency: 80000 gives 20000
        // when B[175] is higher.
        B[192] = std::min(B[175], Int(B[173] * kForfaitPercentage));
        B[194] = B[192];
        JN[134] = "j";
        // B[193] then replaces the computed amount under the same maximum, while B[192] still
        // shows the computed one.
        if (JN[136] == "j") B[194] = std::min(B[175], B[193]);
        // The flat-rate amount does not come from the rows, so their benefit ratio cannot divide
        // it and the split goes by days.
        BepaalTijdsevenredigheid(a, eersteDag, laatsteDag, knipDag);
    }

    // Has to wait until the flat-rate branch has settled B[196].
    SaldoDrempelEB = SaldoDrempelVoorVerrekening - B[196];
    VoordeelInnovatie =
        GewogenTariefBedrag(eersteDag, laatsteDag, knipDag, true, kInnovatieTarief, B[194] * VoordeelVerhouding);
    VoordeelInnovatieDeel2 = GewogenTariefBedrag(eersteDag, laatsteDag, knipDag, true, kInnovatieTarief,
                                                 (1 - VoordeelVerhouding) * B[194]);
    B[174] = VoordeelInnovatie + VoordeelInnovatieDeel2;
    // A negative claim is set to 0, so it cannot raise B[200]. B[200] itself may become negative
    // when the claim exceeds B[174].
    B[199] = Max0(B[199]);
    B[200] = B[174] - B[199];
}

void BerekenInnovatiebox(TAangifteData& a)
{
    TInnovatiebox& box = *a.Lijsten.Innovatiebox;
    box.Bereken(a);
    // Both flags start at their negative value and are switched together. The test must follow
    // Bereken, which sets B[194], JN[134] and the totals it looks at.
    a.GwwArray[133] = 0;
    a.JaNee[132] = "n";
    if (box.TotVoortbr > 0 || a.BiljetArray[194] > 0 || a.JaNee[134] == "j" || box.EerderGeclaimdVoordeel > 0 ||
        a.BiljetArray[199] > 0 || box.GenotenVoordelen > 0) {
        a.GwwArray[133] = 1;
        a.JaNee[132] = "j";
    }
}

void TInnovatiebox::VulTestgegevens()
{
    Clear();
    for (int n = 1; n <= 3; ++n) {
        TInnovData& r = NieuweRegel();
        r.Omsch = "Innovatiebox omschrijving " + std::to_string(n);
        r.OmschEN = "Descriptions " + std::to_string(n);
        r.EigenKostenActivumDitjaar = n * 1121;
        r.VoordeelDJActivumSec = n * 1134;
        r.EigenKostenActivumVorigJaar = n * 1147;
        r.VlkostenDitjaar = n * 1160;
        r.VlkostenVorigjaar = n * 1173;
        r.VoordeelDJActivumSecNa1jan = n * 1186;
    }
    // Several of these values are only placeholders: the computation at the end replaces
    // TotVoortbr, for example, with 1121 + 2242 + 3363 = 6726.
    SaldoDrempelEB = 111;
    SaldoDrempelVB = 112;
    TotVoortbr = 113;
    ExplVerliezen = 114;
    OvergDrempelVoegOntv = 115;
    VoordeelInnovatie = 116;
    GenotVoordKlDrempel = 117;
    GenotVoordGrDrempel = 118;
    GenotenVoordelen = 119;
    VoordelenTijdensAanvraagInput = 120;
    EerderGeclaimdVoordeel = 121;
    NieuweRegel();
    if (AangifteAangemaakt() && Aangifte().Lijsten.Innovatiebox.get() == this)
        Bereken(Aangifte());
    else
        BerekenRegels();
}

bool TInnovatiebox::Schrijf(TLijstSchrijver& s)
{
    // The row count goes first because Lees needs it to know how many rows to take before the
    // list's own amounts.
    SchrijfAantal(s, Count());
    for (int i = 0; i < Count(); ++i) {
        s.StartGroepXML("Grid");
        GetRegel(i).SchrijfRegel(s);
        s.EindGroepXML("Grid");
    }
    s.WriteFloatXML("SaldoDrempelEB", SaldoDrempelEB);
    s.WriteFloatXML("SaldoDrempelVB", SaldoDrempelVB);
    s.WriteFloatXML("TotVoortbr", TotVoortbr);
    s.WriteFloatXML("ExplVerliezen", ExplVerliezen);
    s.WriteFloatXML("OvergDrempelVoegOntv", OvergDrempelVoegOntv);
    s.WriteFloatXML("VoordeelInnovatie", VoordeelInnovatie);
    s.WriteFloatXML("GenotVoordKlDrempel", GenotVoordKlDrempel);
    s.WriteFloatXML("GenotVoordGrDrempel", GenotVoordGrDrempel);
    s.WriteFloatXML("GenotenVoordelen", GenotenVoordelen);
    s.WriteFloatXML("SaldoDrempelVoorVerrekening", SaldoDrempelVoorVerrekening);
    s.WriteFloatXML("VoordelenTijdensAanvraagInput", VoordelenTijdensAanvraagInput);
    if (s.SchrijfVersie > kBedragenVanaf) s.WriteFloatXML("EerderGeclaimdVoordeel", EerderGeclaimdVoordeel);
    return true;
}

bool TInnovatiebox::Lees(TLijstLezer& l)
{
    // The rows are appended to what the list holds: the return stream clears it first where it should.
    const std::int32_t aantal = LeesAantal(l);
    for (std::int32_t i = 0; i < aantal; ++i) NieuweRegel().LeesRegel(l);
    SaldoDrempelEB = l.ReadFloat();
    SaldoDrempelVB = l.ReadFloat();
    TotVoortbr = l.ReadFloat();
    ExplVerliezen = l.ReadFloat();
    OvergDrempelVoegOntv = l.ReadFloat();
    VoordeelInnovatie = l.ReadFloat();
    GenotVoordKlDrempel = l.ReadFloat();
    GenotVoordGrDrempel = l.ReadFloat();
    GenotenVoordelen = l.ReadFloat();
    SaldoDrempelVoorVerrekening = l.ReadFloat();
    VoordelenTijdensAanvraagInput = l.ReadFloat();
    if (l.LeesVersie > kBedragenVanaf) EerderGeclaimdVoordeel = l.ReadFloat();
    // Only the open return's own list may change the open return's values; a list of last year's set
    // computes its rows alone.
    if (AangifteAangemaakt() && Aangifte().Lijsten.Innovatiebox.get() == this)
        Bereken(Aangifte());
    else
        BerekenRegels();
    return true;
}

std::string TInnovatiebox::DubbelSleutel(const TInnovData& r) const
{
    // Two rows match when both the description and this year's own costs are the same; the
    // separator keeps the two parts of the key apart.
    return r.Omsch + "~" + SleutelBedrag(r.EigenKostenActivumDitjaar) + "~";
}

namespace {

// Installed when this unit is linked in, which creating the list guarantees.
const bool gekoppeld = [] {
    LijstRekenstappen().BerekenInnovatiebox = BerekenInnovatiebox;
    return true;
}();

} // namespace

} // namespace halvorin
