/*
 * Holds two lists of foreign entities, one of controlled bodies and one of low-taxed investments,
 * and turns their rows into totals for the rest of the return. A controlled row first works out
 * its own losses, balance and creditable tax, after which its list adds up the valid rows; the
 * low-taxed list only sums amounts already in its rows. Both store their totals ahead of the rows
 * and read everything back by position. The calculation reaches them through functions installed
 * in the shared LijstRekenstappen table, where the totals functions return whatever the last
 * Bereken left, so Bereken has to run first.
 */
#include "returnmodel/controlled_entities.h"

#include "returnmodel/fiscal_tables.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <random>

namespace halvorin {

using rijveld::Cap;
using rijveld::Int;
using rijveld::MaxD;
using rijveld::MinD;

namespace {
// Limit handed to Cap for the texts read back in both kinds of row, except GebruikVerrekening,
// which gets 1.
constexpr std::size_t kCapaciteit = 40;
constexpr std::int32_t kVerrekeningVanaf = 2008005;  // relief fields of a low-taxed row from 2008006 on
constexpr const char* kTestLand = "AUS";
} // namespace

// ---- Controlled entities ----------------------------------------------------------------------------------

void TBuitControlledData::MaakLeeg()
{
    *this = TBuitControlledData();
}

bool TBuitControlledData::IsLeeg() const
{
    // Only entered fields are tested. Amounts derived by Bereken don't keep a row from counting as
    // empty.
    return NaamLichaam.empty() && LandCode.empty() && ControlledWinstInput == 0 && NegControlledWinstInput == 0 &&
           BuitBronControlledInput == 0 && BuitBronControlledGestaldInput == 0;
}

bool TBuitControlledData::IsGeldig() const
{
    // The country must be on the low-tax list, which is stricter than the LandCodeGeldig test for
    // the rows of TBuitLaag. A row that fails stays in the list but adds nothing to the totals.
    return !LandCode.empty() && IsLaagbelastLand(LandCode) &&
           ControlledWinstInput + NegControlledWinstInput + BuitBronControlledInput != 0;
}

bool TBuitControlledData::SchrijfRegel(TLijstSchrijver& s) const
{
    // LeesRegel takes these values back without names, so a field added, dropped or moved here
    // must change there in the same place, or every later value lands in the wrong field.
    s.WriteStringXML(NaamLichaam, "NaamLichaam");
    s.WriteStringXML(LandCode, "LandCode");
    s.WriteFloatXML("ControlledWinstInput", ControlledWinstInput);
    s.WriteFloatXML("NegControlledWinstInput", NegControlledWinstInput);
    s.WriteFloatXML("NegControlledWinstCalc", NegControlledWinstCalc);
    s.WriteFloatXML("NegControlledWinstStalling", NegControlledWinstStalling);
    s.WriteFloatXML("SaldoVoordelenControlled", SaldoVoordelenControlled);
    s.WriteFloatXML("BuitBronControlledInput", BuitBronControlledInput);
    s.WriteFloatXML("BuitBronControlledGestaldInput", BuitBronControlledGestaldInput);
    s.WriteFloatXML("BuitBronControlledTeVerrekenen", BuitBronControlledTeVerrekenen);
    s.WriteFloatXML("BuitBronControlledTeVerrekenen23e2ab", BuitBronControlledTeVerrekenen23e2ab);
    s.WriteFloatXML("BuitBronControlledVerrekenbaar", BuitBronControlledVerrekenbaar);
    s.WriteFloatXML("BuitBronControlledStallingTotaal", BuitBronControlledStallingTotaal);
    return true;
}

bool TBuitControlledData::LeesRegel(TLijstLezer& l)
{
    NaamLichaam = Cap(l.ReadString(), kCapaciteit);
    LandCode = Cap(l.ReadString(), kCapaciteit);
    ControlledWinstInput = l.ReadFloat();
    NegControlledWinstInput = l.ReadFloat();
    NegControlledWinstCalc = l.ReadFloat();
    NegControlledWinstStalling = l.ReadFloat();
    SaldoVoordelenControlled = l.ReadFloat();
    BuitBronControlledInput = l.ReadFloat();
    BuitBronControlledGestaldInput = l.ReadFloat();
    BuitBronControlledTeVerrekenen = l.ReadFloat();
    BuitBronControlledTeVerrekenen23e2ab = l.ReadFloat();
    BuitBronControlledVerrekenbaar = l.ReadFloat();
    BuitBronControlledStallingTotaal = l.ReadFloat();
    return true;
}

// Settles one row from its inputs and the tax rate. belastingDruk is multiplied straight into the
// balance, so it must be a fraction: 0.25 for 25%. Safe to repeat, since each derived field is
// rebuilt from the inputs.
void TBuitControlledData::Bereken(long double belastingDruk)
{
    // Negative entries are set to zero in the input fields themselves. This comes first because a
    // negative loss would otherwise raise the balance below. ControlledWinstInput is left alone,
    // as it may be a loss.
    NegControlledWinstInput = MaxD(NegControlledWinstInput, 0);
    BuitBronControlledInput = MaxD(BuitBronControlledInput, 0);
    BuitBronControlledGestaldInput = MaxD(BuitBronControlledGestaldInput, 0);
    // Losses are used only as far as there is profit, and the rest is carried as stalling. Profit
    // 200000 with losses 50000 uses 50000 and stalls 0; profit 30000 with losses 50000 uses 30000
    // and stalls 20000; a negative profit uses nothing and stalls everything.
    NegControlledWinstCalc = MinD(NegControlledWinstInput, MaxD(ControlledWinstInput, 0));
    NegControlledWinstStalling = NegControlledWinstInput - NegControlledWinstCalc;
    SaldoVoordelenControlled = MaxD(ControlledWinstInput - NegControlledWinstCalc, 0);
    BuitBronControlledTeVerrekenen = BuitBronControlledInput + BuitBronControlledGestaldInput;
    // The credit is the lower of the tax on the balance and the foreign tax available. With
    // balance 150000 and available tax 30000, a rate of 0.1 gives 15000, while 0.25 would allow
    // 37500 and so gives the full 30000.
    BuitBronControlledTeVerrekenen23e2ab =
        MinD(Int(SaldoVoordelenControlled * belastingDruk + 0.5L), BuitBronControlledTeVerrekenen);
}

TBuitControlled::TBuitControlled() : TSpecLijst(TLijstSoort::HuisLijst)
{
    VerwijderLegeRegels();
}

void TBuitControlled::Bereken(long double belastingDruk)
{
    // Totals start from zero on each run, so recalculating doesn't count rows twice.
    TotControlledWinstPosVoordeel = 0;
    TotControlledWinstNegVoordeel = 0;
    TOTNegControlledWinstCalcEnSend = 0;
    TOTSaldoVoordelenControlled = 0;
    TOTBuitBronControlledInput = 0;
    TOTBuitBronControlledGestaldInput = 0;
    TOTBuitBronControlledTeVerrekenen = 0;
    TOTBuitBronControlledVerrekenbaar = 0;
    TotTeVerrekenenBeperkt = 0;
    for (int i = 0; i < Count(); ++i) {
        TBuitControlledData& r = GetRegel(i);
        // Runs for invalid rows too, so their derived fields stay current, and before IsGeldig,
        // which then sees the inputs with negatives already removed.
        r.Bereken(belastingDruk);
        if (!r.IsGeldig()) continue;
        TotControlledWinstPosVoordeel += MaxD(r.ControlledWinstInput, 0);
        // A loss is added as a positive amount: an input of -5000 adds 5000 here and 0 to the
        // positive total.
        TotControlledWinstNegVoordeel += MaxD(-r.ControlledWinstInput, 0);
        TOTNegControlledWinstCalcEnSend += r.NegControlledWinstCalc;
        TOTSaldoVoordelenControlled += r.SaldoVoordelenControlled;
        TOTBuitBronControlledInput += r.BuitBronControlledInput;
        TOTBuitBronControlledGestaldInput += r.BuitBronControlledGestaldInput;
        TOTBuitBronControlledTeVerrekenen += r.BuitBronControlledTeVerrekenen;
        // The limit is applied per row before summing, so room left in one row can't absorb excess
        // tax of another. Limits 15000 and 40000 against taxes 30000 and 10000 give 15000 + 10000
        // = 25000, not 40000.
        TotTeVerrekenenBeperkt += r.BuitBronControlledTeVerrekenen23e2ab;
    }
}

void TBuitControlled::VulTestgegevens()
{
    // Existing rows are discarded. The new rows scale with i: row 1 has profit 200000, losses
    // 50000 and taxes 20000 and 10000, and row 5 has five times as much. Derived fields and totals
    // follow only after Bereken.
    Clear();
    for (int i = 1; i <= 5; ++i) {
        TBuitControlledData& r = NieuweRegel();
        const long double basis = 200000.0L * i;
        r.NaamLichaam = "lichaam";
        r.LandCode = kTestLand;
        r.ControlledWinstInput = basis;
        r.NegControlledWinstInput = basis / 4;
        r.BuitBronControlledInput = basis / 10;
        r.BuitBronControlledGestaldInput = basis / 20;
    }
}

bool TBuitControlled::Schrijf(TLijstSchrijver& s)
{
    // The totals precede the rows, in the order Lees expects. TotTeVerrekenenBeperkt is not
    // stored, so after loading it is current only once Bereken has run.
    s.WriteFloatXML("TotControlledWinstPosVoordeel", TotControlledWinstPosVoordeel);
    s.WriteFloatXML("TotControlledWinstNegVoordeel", TotControlledWinstNegVoordeel);
    s.WriteFloatXML("TOTNegControlledWinstCalcEnSend", TOTNegControlledWinstCalcEnSend);
    s.WriteFloatXML("TOTSaldoVoordelenControlled", TOTSaldoVoordelenControlled);
    s.WriteFloatXML("TOTBuitBronControlledInput", TOTBuitBronControlledInput);
    s.WriteFloatXML("TOTBuitBronControlledGestaldInput", TOTBuitBronControlledGestaldInput);
    s.WriteFloatXML("TOTBuitBronControlledTeVerrekenen", TOTBuitBronControlledTeVerrekenen);
    s.WriteFloatXML("TOTBuitBronControlledVerrekenbaar", TOTBuitBronControlledVerrekenbaar);
    return TSpecLijst::Schrijf(s);
}

bool TBuitControlled::Lees(TLijstLezer& l)
{
    Clear();
    TotControlledWinstPosVoordeel = l.ReadFloat();
    TotControlledWinstNegVoordeel = l.ReadFloat();
    TOTNegControlledWinstCalcEnSend = l.ReadFloat();
    TOTSaldoVoordelenControlled = l.ReadFloat();
    TOTBuitBronControlledInput = l.ReadFloat();
    TOTBuitBronControlledGestaldInput = l.ReadFloat();
    TOTBuitBronControlledTeVerrekenen = l.ReadFloat();
    TOTBuitBronControlledVerrekenbaar = l.ReadFloat();
    return TSpecLijst::Lees(l);
}

// ---- Low-taxed investment entities ---------------------------------------------------------------------

void TBuitLaagData::MaakLeeg()
{
    *this = TBuitLaagData();
}

bool TBuitLaagData::IsLeeg() const
{
    // A row holding nothing but xWinstVal or xKoers still counts as empty.
    return LandCode.empty() && WinstEuroOfFV == 0 && NegLaagbelWinst == 0 && OudeBronbelast == 0 &&
           GehevenBelasting == 0;
}

bool TBuitLaagData::IsGeldig() const
{
    return !LandCode.empty() && LandCodeGeldig(LandCode) &&
           WinstEuroOfFV + NegLaagbelWinst + OudeBronbelast + GehevenBelasting != 0;
}

bool TBuitLaagData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(LandCode, "LandCode");
    s.WriteFloatXML("xWinstVal", xWinstVal);
    s.WriteFloatXML("xKoers", xKoers);
    s.WriteFloatXML("WinstEuroOfFV", WinstEuroOfFV);
    s.WriteFloatXML("NegLaagbelWinst", NegLaagbelWinst);
    s.WriteFloatXML("OudeBronbelast", OudeBronbelast);
    s.WriteFloatXML("GehevenBelasting", GehevenBelasting);
    // Older formats must not contain these seven fields. LeesRegel applies the same boundary to
    // its own version; if the two differed, reading would shift from here on. A file of version
    // 2008005 lacks them, one of 2008006 has them.
    if (s.SchrijfVersie > kVerrekeningVanaf) {
        s.WriteStringXML(GebruikVerrekening, "GebruikVerrekening");
        s.WriteFloatXML("Evenredigheidsbedrag", Evenredigheidsbedrag);
        s.WriteFloatXML("Verrekeningsbedrag", Verrekeningsbedrag);
        s.WriteFloatXML("TeVerrekenen", TeVerrekenen);
        s.WriteFloatXML("ResteertAanWinst", ResteertAanWinst);
        s.WriteFloatXML("NietverrekenbaarLimiet1", NietverrekenbaarLimiet1);
        s.WriteFloatXML("Stalling", Stalling);
    }
    return true;
}

bool TBuitLaagData::LeesRegel(TLijstLezer& l)
{
    LandCode = Cap(l.ReadString(), kCapaciteit);
    xWinstVal = l.ReadFloat();
    xKoers = l.ReadFloat();
    WinstEuroOfFV = l.ReadFloat();
    NegLaagbelWinst = l.ReadFloat();
    OudeBronbelast = l.ReadFloat();
    GehevenBelasting = l.ReadFloat();
    // For an older file these fields keep the values the row already had.
    if (l.LeesVersie > kVerrekeningVanaf) {
        GebruikVerrekening = Cap(l.ReadString(), 1);
        Evenredigheidsbedrag = l.ReadFloat();
        Verrekeningsbedrag = l.ReadFloat();
        TeVerrekenen = l.ReadFloat();
        ResteertAanWinst = l.ReadFloat();
        NietverrekenbaarLimiet1 = l.ReadFloat();
        Stalling = l.ReadFloat();
    }
    return true;
}

TBuitLaag::TBuitLaag() : TSpecLijst(TLijstSoort::HuisLijst)
{
    VerwijderLegeRegels();
}

// Sums the valid rows without altering them. TeVerrekenen is taken as it stands in the row, and
// the three EldersBelast fields that are stored with the totals are not touched here.
void TBuitLaag::Bereken()
{
    TotWinstEuroFuntValLaagBelWinst = 0;
    TotNEglaagbelWinst = 0;
    TotVoortwLaagBelWinst = 0;
    TotBuitenlLaagBelWinstBelasting = 0;
    TotEldersBelast = 0;
    for (int i = 0; i < Count(); ++i) {
        const TBuitLaagData& r = GetRegel(i);
        if (!r.IsGeldig()) continue;
        TotWinstEuroFuntValLaagBelWinst += r.WinstEuroOfFV;
        TotNEglaagbelWinst += r.NegLaagbelWinst;
        TotBuitenlLaagBelWinstBelasting += r.GehevenBelasting;
        TotVoortwLaagBelWinst += r.OudeBronbelast;
        TotEldersBelast += r.TeVerrekenen;
    }
    // The floor applies to the sum and not to each row, so a negative row first offsets the
    // others: 300 and -100 give 200, while 100 and -300 give 0.
    TotEldersBelast = MaxD(TotEldersBelast, 0);
}

void TBuitLaag::VulTestgegevens()
{
    Clear();
    std::minstd_rand toeval(std::random_device{}());
    // One draw from 0 to 199999 serves all five rows, so they are identical within a run but
    // differ between runs. A draw of 1000 gives 250, 125 and 100 for the derived amounts; a draw
    // of 0 leaves rows with only a country, which are not valid.
    const long double getal = static_cast<long double>(toeval() % 200000);
    for (int i = 0; i < 5; ++i) {
        TBuitLaagData& r = NieuweRegel();
        r.LandCode = kTestLand;
        r.xWinstVal = getal;
        // A rate of 1 keeps xWinstVal and WinstEuroOfFV equal.
        r.xKoers = 1;
        r.WinstEuroOfFV = getal;
        r.NegLaagbelWinst = std::round(getal / 4);
        r.OudeBronbelast = std::round(getal / 8);
        r.GehevenBelasting = std::round(getal / 10);
    }
}

bool TBuitLaag::Schrijf(TLijstSchrijver& s)
{
    s.WriteFloatXML("TotWinstEuroFuntValLaagBelWinst", TotWinstEuroFuntValLaagBelWinst);
    s.WriteFloatXML("TotNEglaagbelWinst", TotNEglaagbelWinst);
    s.WriteFloatXML("TotVoortwLaagBelWinst", TotVoortwLaagBelWinst);
    s.WriteFloatXML("TotBuitenlLaagBelWinstBelasting", TotBuitenlLaagBelWinstBelasting);
    s.WriteFloatXML("TotEldersBelast", TotEldersBelast);
    s.WriteFloatXML("EldersBelastVrijstMethode", EldersBelastVrijstMethode);
    s.WriteFloatXML("EldersBelastBronbe", EldersBelastBronbe);
    s.WriteFloatXML("EldersBelastPasWinst", EldersBelastPasWinst);
    return TSpecLijst::Schrijf(s);
}

bool TBuitLaag::Lees(TLijstLezer& l)
{
    // Clears the old rows before the stored totals and rows are read, in the order in which
    // Schrijf wrote them.
    Clear();
    TotWinstEuroFuntValLaagBelWinst = l.ReadFloat();
    TotNEglaagbelWinst = l.ReadFloat();
    TotVoortwLaagBelWinst = l.ReadFloat();
    TotBuitenlLaagBelWinstBelasting = l.ReadFloat();
    TotEldersBelast = l.ReadFloat();
    EldersBelastVrijstMethode = l.ReadFloat();
    EldersBelastBronbe = l.ReadFloat();
    EldersBelastPasWinst = l.ReadFloat();
    return TSpecLijst::Lees(l);
}

namespace {

// Installed when this unit is linked in, which creating either list guarantees.
const bool gekoppeld = [] {
    // The functions capture nothing and find their list through the TAangifteData passed in, so
    // one installation serves every return. That return's list must exist when they are called.
    TLijstRekenstappen& stappen = LijstRekenstappen();
    stappen.BuitLaagBereken = [](TAangifteData& a) { a.Lijsten.BuitLaag->Bereken(); };
    stappen.BuitLaagTotalen = [](TAangifteData& a) {
        const TBuitLaag& l = *a.Lijsten.BuitLaag;
        return TBuitLaagTotalen{l.TotWinstEuroFuntValLaagBelWinst, l.TotNEglaagbelWinst, l.TotVoortwLaagBelWinst,
                                l.TotBuitenlLaagBelWinstBelasting};
    };
    // GwwArray[57] is the rate applied to every row, read anew at each call, so a change to it
    // takes effect only after another Bereken.
    stappen.BuitControlledBereken = [](TAangifteData& a) { a.Lijsten.BuitControlled->Bereken(a.GwwArray[57]); };
    stappen.BuitControlledTotalen = [](TAangifteData& a) {
        const TBuitControlled& l = *a.Lijsten.BuitControlled;
        return TBuitControlledTotalen{l.TOTSaldoVoordelenControlled, l.TotTeVerrekenenBeperkt};
    };
    return true;
}();

} // namespace

} // namespace halvorin
