/*
 * Keeps the participation rows of the return: reads and writes them by file version, checks them,
 * totals them and picks the rows to send. Bereken tidies the rows, sets their rejection marker and
 * adds up those that IsGeldig accepts; BouwVerzendlijst uses the same test, so it relies on
 * markers from an earlier Bereken. When there are too many rows, the largest are sent one by one
 * and the rest are summed in Verzamelrecord. The send and rest lists point into the rows and are
 * emptied before rows go. The last part hooks the calculation into the recalculation steps.
 */
#include "returnmodel/participations.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace halvorin {

using rijveld::Cap;
using rijveld::LeegNaTrim;

namespace {

constexpr std::size_t kTekst = 255;
constexpr std::size_t kLand = 40;
constexpr std::size_t kJaNee = 1;
// Bereken cuts a row's address to this length, although reading accepts up to kTekst characters.
constexpr std::size_t kAdresNaBereken = 24;

// Values that later file versions introduced: read only from files above these versions.
constexpr std::int32_t kRenteSchuldVanaf = 2008002;
constexpr std::int32_t kTotalenVanaf = 2008004;
// The thresholds are compared with "greater than", in writing as in reading: a file of version
// 2017000 lacks these values, one of 2017001 has them.
constexpr std::int32_t kVerkaptVanaf = 2017000;
constexpr std::int32_t kPostcodeVanaf = 2018000;
constexpr std::int32_t kLaagKostenVanaf = 2020000;

// The nearest whole number, halves to the even neighbour (the default rounding mode of the floating-point
// unit, which the program never changes): the send list's sort key.
long double HeelGetal(long double x)
{
    return std::nearbyint(x);
}

// Makes the text shown with a row in the send list: the rounded value, filled with blanks on the
// left to 20 places. Halves go to the even neighbour, so 1234.5 becomes 1234 and 1235.5 becomes
// 1236.
std::string NominaalTekst(long double nominaal)
{
    // A value that is not finite (a damaged file can hold one) counts as 0.
    const long double afgerond = std::isfinite(nominaal) ? HeelGetal(nominaal) : 0;
    // The bounds lie just inside the range of long long, outside which the cast would be
    // undefined; larger values are formatted as floating-point numbers.
    const std::string tekst = (afgerond < 9.2e18L && afgerond > -9.2e18L)
                                  ? std::to_string(static_cast<long long>(afgerond))
                                  : FloatToStrFixedSep(afgerond, 0, ',');
    return PadLeftSpaces(tekst, 20);
}

} // namespace

// ---- Persons ---------------------------------------------------------------------------------------------

bool TPersoonGegevens::IsLeeg() const
{
    // Status does not count, so a checked person without data is still empty.
    return LeegNaTrim(Naam) && LeegNaTrim(Adres) && LeegNaTrim(Plaats) && LeegNaTrim(Land) &&
           LeegNaTrim(Postcode) && LeegNaTrim(Huisnummer) && LeegNaTrim(Huisnummertoevoeging);
}

// Copies the data without Status, which belongs to the target's own check.
void TPersoonGegevens::Kopieer(const TPersoonGegevens& bron)
{
    Naam = bron.Naam;
    Adres = bron.Adres;
    Plaats = bron.Plaats;
    Land = bron.Land;
    Postcode = bron.Postcode;
    Huisnummer = bron.Huisnummer;
    Huisnummertoevoeging = bron.Huisnummertoevoeging;
}

void TPersoonGegevens::Controleer()
{
    // Without a name Status is left alone, so a caller that needs a fresh result must reset it
    // first, as Bereken does.
    if (Naam.empty()) return;
    Status = kStatusCompleet;
    // Completeness goes before validity, so the country code is judged only when address, place
    // and country are filled. Postcode and house number are not required.
    if (Adres.empty() || Plaats.empty() || Land.empty()) {
        Status = kStatusAdresOnvolledig;
    } else if (!IsGeldigeLandCode(Land, true, false, true)) {
        Status = kStatusLandOngeldig;
    }
}

// The prefix tells the persons of one row apart in the mirror: "Persoon1" gives "Persoon1_Naam".
// Lees must keep this order of values, with Postcode last and behind the same threshold.
void TPersoonGegevens::Schrijf(TLijstSchrijver& s, const std::string& prefix) const
{
    s.WriteStringXML(Naam, prefix + "_Naam");
    s.WriteStringXML(Adres, prefix + "_Adres");
    s.WriteStringXML(Huisnummer, prefix + "_Huisnummer");
    s.WriteStringXML(Huisnummertoevoeging, prefix + "_Huisnummertoevoeging");
    s.WriteStringXML(Plaats, prefix + "_Plaats");
    s.WriteStringXML(Land, prefix + "_Land");
    if (s.SchrijfVersie > kPostcodeVanaf) s.WriteStringXML(Postcode, prefix + "_Postcode");
}

bool TPersoonGegevens::Lees(TLijstLezer& l)
{
    Naam = Cap(l.ReadString(), kTekst);
    Adres = Cap(l.ReadString(), kTekst);
    Huisnummer = Cap(l.ReadString(), kTekst);
    Huisnummertoevoeging = Cap(l.ReadString(), kTekst);
    Plaats = Cap(l.ReadString(), kTekst);
    Land = Cap(l.ReadString(), kTekst);
    if (l.LeesVersie > kPostcodeVanaf) Postcode = Cap(l.ReadString(), kTekst);
    return true;
}

// ---- Participation rows ----------------------------------------------------------------------------------

void TDeelnemingData::MaakLeeg()
{
    // The whole-row assignment would also wipe the pointer to the owning list, so it is put back
    // afterwards.
    TDeelneming* lijst = Lijst;
    *this = TDeelnemingData();
    Lijst = lijst;
}

// Volgnummer, Guid and answers such as IsVerworven or IsLaagbelaste do not make a row filled, nor
// do the amounts that Bereken derives (Voordelen, Worv_bruto, Vremd_bruto). The texts are not
// trimmed here: a single blank in one of them makes the row filled, while the persons' own test
// ignores blanks.
bool TDeelnemingData::IsLeeg() const
{
    for (const std::string* t : {&Naam, &Finum, &Adres, &Huisnummer, &Plaats, &Land, &Postcode, &DatumVoeging,
                                 &DatumOntvoeging, &Vremd_IsVanPersoon, &Liq_Datum, &IsVerkapt_dividend,
                                 &HeeftVoordeelLatenOntgaan, &RedenVerkapteUitkering1, &RedenVerkapteUitkering2,
                                 &RedenVerkapteUitkering3, &EngRedenVerkapteUitkering1,
                                 &EngRedenVerkapteUitkering2, &EngRedenVerkapteUitkering3}) {
        if (!t->empty()) return false;
    }
    for (long double b : {Aandeel, Nominal, Opgeoffer, Waardering, xVoordelenBelast, VoordelenOnbelast, Vordering,
                          Schuld, RenteVorderingOntvangen, RenteSchuldBetaald, Worv_PcAndeel, Worv_Nominal,
                          Worv_Opgeofferd, Worv_Kosten, Vremd_PcAndeel, Vremd_Nominal, Vremd_Oprengst,
                          Vremd_Kosten, Liq_Verlies, T13a_Waarde, T13a_WaardeMutatie, Laag_Brutering, Laag_Kosten,
                          Laag_winstbelasting, Laag_WinstbelastingVorigJaar, OmVangVerkapt}) {
        if (b != 0) return false;
    }
    return MoederMij.IsLeeg() && Persoon1.IsLeeg() && Persoon2.IsLeeg() && Persoon3.IsLeeg();
}

// Decides whether a row counts in the totals and the send list. A name is always needed. A filled
// fiscal number then decides alone, together with the marker; only without one do country and
// place matter, and a filled country needs a place. Because Afgekeurd is set by Bereken, the
// answer after an edit is current only once Bereken has run again.
bool TDeelnemingData::IsGeldig() const
{
    if (LeegNaTrim(Naam)) return false;
    if (LeegNaTrim(Finum) && LeegNaTrim(Plaats) && LeegNaTrim(Land)) return false;
    if (!LeegNaTrim(Finum)) return RSINOk(Finum) && !Afgekeurd;
    // The country check upper-cases its argument; `Bereken` stores that form, here a copy is checked.
    std::string land = Land;
    return IsGeldigeLandCode(land, true, true, true) && (Land.empty() || !Plaats.empty()) && !Afgekeurd;
}

// The order of values is the file format: LeesRegel takes them by position, so a new value needs
// its own version threshold and the same place in both methods. Apart from RenteSchuldBetaald, the
// later values stand in groups at the end.
bool TDeelnemingData::SchrijfRegel(TLijstSchrijver& s) const
{
    // The mirror leaves a row without name, fiscal number and nominal value as an empty "Grid" element.
    if (s.XmlModus && Naam.empty() && Finum.empty() && Nominal == 0) return true;

    s.WriteIntegerXML(Volgnummer, "Volgnummer");
    s.WriteStringXML(Guid, "Guid");
    s.WriteStringXML(Naam, "Naam");
    s.WriteStringXML(Finum, "Finum");
    s.WriteStringXML(Plaats, "Plaats");
    s.WriteStringXML(Land, "Land");
    s.WriteFloatXML("Aandeel", Aandeel);
    s.WriteFloatXML("Nominal", Nominal);
    s.WriteFloatXML("Opgeoffer", Opgeoffer);
    s.WriteFloatXML("Waardering", Waardering);
    s.WriteFloatXML("xVoordelenBelast", xVoordelenBelast);
    s.WriteFloatXML("VoordelenOnbelast", VoordelenOnbelast);
    s.WriteFloatXML("Voordelen", Voordelen);
    s.WriteFloatXML("Vordering", Vordering);
    s.WriteFloatXML("Schuld", Schuld);
    s.WriteFloatXML("RenteVorderingOntvangen", RenteVorderingOntvangen);
    if (s.SchrijfVersie > kRenteSchuldVanaf) s.WriteFloatXML("RenteSchuldBetaald", RenteSchuldBetaald);
    s.WriteJaNeeXML(IsGevoegd, "IsGevoegd");
    s.WriteJaNeeXML(IsVerworven, "IsVerworven");
    s.WriteJaNeeXML(IsVervreemd, "IsVervreemd");
    s.WriteJaNeeXML(IsLiquideerd, "IsLiquideerd");
    s.WriteJaNeeXML(IsToepasing13a, "IsToepasing13a");
    s.WriteJaNeeXML(IsLaagbelaste, "IsLaagbelaste");
    s.WriteStringXML(DatumVoeging, "DatumVoeging");
    s.WriteStringXML(DatumOntvoeging, "DatumOntvoeging");
    s.WriteFloatXML("Worv_PcAndeel", Worv_PcAndeel);
    s.WriteFloatXML("Worv_Nominal", Worv_Nominal);
    s.WriteFloatXML("Worv_Opgeofferd", Worv_Opgeofferd);
    s.WriteJaNeeXML(Worv_IsVanPersoon, "Worv_IsVanPersoon");
    s.WriteFloatXML("Vremd_PcAndeel", Vremd_PcAndeel);
    s.WriteFloatXML("Vremd_Nominal", Vremd_Nominal);
    s.WriteFloatXML("Vremd_Oprengst", Vremd_Oprengst);
    s.WriteJaNeeXML(Vremd_IsVanPersoon, "Vremd_IsVanPersoon");
    s.WriteStringXML(Liq_Datum, "Liq_Datum");
    s.WriteFloatXML("Liq_Verlies", Liq_Verlies);
    s.WriteFloatXML("T13a_Waarde", T13a_Waarde);
    s.WriteJaNeeXML(T13a_IsGedald, "T13a_IsGedald");
    s.WriteFloatXML("T13a_WaardeMutatie", T13a_WaardeMutatie);
    s.WriteFloatXML("Laag_Brutering", Laag_Brutering);
    s.WriteJaNeeXML(Laag_IsEU, "Laag_IsEU");
    s.WriteJaNeeXML(Laag_IsBrutering, "Laag_IsBrutering");
    s.WriteJaNeeXML(Laag_IsAfwijk, "Laag_IsAfwijk");
    if (s.SchrijfVersie > kVerkaptVanaf) {
        s.WriteJaNeeXML(IsVerkapt_dividend, "IsVerkapt_dividend");
        s.WriteJaNeeXML(HeeftVoordeelLatenOntgaan, "HeeftVoordeelLatenOntgaan");
        s.WriteStringXML(Adres, "Adres");
        s.WriteStringXML(Huisnummer, "Huisnummer");
        s.WriteFloatXML("Worv_Kosten", Worv_Kosten);
        s.WriteFloatXML("Vremd_Kosten", Vremd_Kosten);
        s.WriteFloatXML("Worv_bruto", Worv_bruto);
        s.WriteFloatXML("Vremd_bruto", Vremd_bruto);
        s.WriteFloatXML("OmVangVerkapt", OmVangVerkapt);
        s.WriteStringXML(RedenVerkapteUitkering1, "RedenVerkapteUitkering1");
        s.WriteStringXML(RedenVerkapteUitkering2, "RedenVerkapteUitkering2");
        s.WriteStringXML(RedenVerkapteUitkering3, "RedenVerkapteUitkering3");
        MoederMij.Schrijf(s, "MoederMij");
        Persoon1.Schrijf(s, "Persoon1");
        Persoon2.Schrijf(s, "Persoon2");
        Persoon3.Schrijf(s, "Persoon3");
    }
    // The groups have separate thresholds, so a file written as version 2018000 contains the group
    // above but not this one.
    if (s.SchrijfVersie > kPostcodeVanaf) {
        s.WriteStringXML(HuisnummerToevoeging, "HuisnummerToevoeging");
        s.WriteStringXML(Postcode, "Postcode");
        s.WriteStringXML(EngRedenVerkapteUitkering1, "EngRedenVerkapteUitkering1");
        s.WriteStringXML(EngRedenVerkapteUitkering2, "EngRedenVerkapteUitkering2");
        s.WriteStringXML(EngRedenVerkapteUitkering3, "EngRedenVerkapteUitkering3");
    }
    if (s.SchrijfVersie > kLaagKostenVanaf) {
        s.WriteFloatXML("Laag_Kosten", Laag_Kosten);
        s.WriteFloatXML("Laag_winstbelasting", Laag_winstbelasting);
        s.WriteFloatXML("Laag_WinstbelastingVorigJaar", Laag_WinstbelastingVorigJaar);
    }
    return true;
}

// Takes the values in the order of SchrijfRegel and cuts texts to the capacity of their field.
// Values that the file's version does not have are skipped without being reset, so the row keeps
// what it held.
bool TDeelnemingData::LeesRegel(TLijstLezer& l)
{
    const auto tekst = [&l] { return Cap(l.ReadString(), kTekst); };
    const auto jaNee = [&l] { return Cap(l.ReadString(), kJaNee); };
    Volgnummer = l.ReadInteger();
    Guid = tekst();
    Naam = tekst();
    Finum = tekst();
    Plaats = tekst();
    Land = Cap(l.ReadString(), kLand);
    Aandeel = l.ReadFloat();
    Nominal = l.ReadFloat();
    Opgeoffer = l.ReadFloat();
    Waardering = l.ReadFloat();
    xVoordelenBelast = l.ReadFloat();
    VoordelenOnbelast = l.ReadFloat();
    Voordelen = l.ReadFloat();
    Vordering = l.ReadFloat();
    Schuld = l.ReadFloat();
    RenteVorderingOntvangen = l.ReadFloat();
    // This threshold lies in the middle of the row: testing it differently from SchrijfRegel would
    // shift the values that follow.
    if (l.LeesVersie > kRenteSchuldVanaf) RenteSchuldBetaald = l.ReadFloat();
    IsGevoegd = jaNee();
    IsVerworven = jaNee();
    IsVervreemd = jaNee();
    IsLiquideerd = jaNee();
    IsToepasing13a = jaNee();
    IsLaagbelaste = jaNee();
    DatumVoeging = tekst();
    DatumOntvoeging = tekst();
    Worv_PcAndeel = l.ReadFloat();
    Worv_Nominal = l.ReadFloat();
    Worv_Opgeofferd = l.ReadFloat();
    Worv_IsVanPersoon = jaNee();
    Vremd_PcAndeel = l.ReadFloat();
    Vremd_Nominal = l.ReadFloat();
    Vremd_Oprengst = l.ReadFloat();
    Vremd_IsVanPersoon = jaNee();
    Liq_Datum = tekst();
    Liq_Verlies = l.ReadFloat();
    T13a_Waarde = l.ReadFloat();
    T13a_IsGedald = jaNee();
    T13a_WaardeMutatie = l.ReadFloat();
    Laag_Brutering = l.ReadFloat();
    Laag_IsEU = jaNee();
    Laag_IsBrutering = jaNee();
    Laag_IsAfwijk = jaNee();
    if (l.LeesVersie > kVerkaptVanaf) {
        IsVerkapt_dividend = jaNee();
        HeeftVoordeelLatenOntgaan = tekst();
        Adres = tekst();
        Huisnummer = tekst();
        Worv_Kosten = l.ReadFloat();
        Vremd_Kosten = l.ReadFloat();
        Worv_bruto = l.ReadFloat();
        Vremd_bruto = l.ReadFloat();
        OmVangVerkapt = l.ReadFloat();
        RedenVerkapteUitkering1 = tekst();
        RedenVerkapteUitkering2 = tekst();
        RedenVerkapteUitkering3 = tekst();
        // The persons follow one another without separators and must be read in the order in which
        // they were written.
        if (!MoederMij.Lees(l) || !Persoon1.Lees(l) || !Persoon2.Lees(l) || !Persoon3.Lees(l)) return false;
    }
    if (l.LeesVersie > kPostcodeVanaf) {
        HuisnummerToevoeging = tekst();
        Postcode = tekst();
        EngRedenVerkapteUitkering1 = tekst();
        EngRedenVerkapteUitkering2 = tekst();
        EngRedenVerkapteUitkering3 = tekst();
    }
    if (l.LeesVersie > kLaagKostenVanaf) {
        Laag_Kosten = l.ReadFloat();
        Laag_winstbelasting = l.ReadFloat();
        Laag_WinstbelastingVorigJaar = l.ReadFloat();
    }
    return true;
}

void TDeelnemingData::Kopieer(const TDeelnemingData& bron)
{
    TDeelneming* lijst = Lijst;
    const std::uint8_t afgekeurd = Afgekeurd;
    // The list pointer, the rejection marker and the four check results describe the target row
    // and not its data, so they are saved around the assignment.
    const std::int32_t status[] = {MoederMij.Status, Persoon1.Status, Persoon2.Status, Persoon3.Status};
    *this = bron;
    Lijst = lijst;
    Afgekeurd = afgekeurd;
    MoederMij.Status = status[0];
    Persoon1.Status = status[1];
    Persoon2.Status = status[2];
    Persoon3.Status = status[3];
}

// This test also changes the row. An empty row, a liquidated one and a sold one with neither
// nominal value nor sacrificed amount are refused and stay untouched; an accepted row loses its
// acquisition answer and the amounts cleared below. A sold row with Nominal 0 and Opgeoffer 500 is
// still accepted, unless it is liquidated.
bool TDeelnemingData::IsOverTeNemen()
{
    if (IsLeeg()) return false;
    if (IsVervreemd == "j" && Nominal == 0 && Opgeoffer == 0) return false;
    if (IsLiquideerd == "j") return false;
    if (IsVerworven == "j") {
        IsVerworven.clear();
        Worv_PcAndeel = 0;
        Worv_Nominal = 0;
        Worv_Opgeofferd = 0;
        Worv_IsVanPersoon.clear();
    }
    return true;
}

// ---- The list --------------------------------------------------------------------------------------------

TDeelneming::TDeelneming() : TSpecLijst(TLijstSoort::HuisLijst)
{
    // The collective record is a member and does not pass through MaakRegel, so it gets its list
    // pointer here; MaakLeeg preserves it.
    Verzamelrecord.Lijst = this;
}

std::unique_ptr<TDeelnemingData> TDeelneming::MaakRegel() const
{
    auto regel = std::make_unique<TDeelnemingData>();
    // The row points back to this list without owning it. The cast is needed because the method is
    // const.
    regel->Lijst = const_cast<TDeelneming*>(this);
    return regel;
}

void TDeelneming::VerwijderLegeRegels()
{
    // Entries of both lists are bare pointers to rows, which would dangle once a row is removed.
    // Clear and Delete empty the lists for the same reason, and BouwVerzendlijst has to run again
    // before they are used.
    Verzendlijst.clear();
    Restlijst.clear();
    TSpecLijst::VerwijderLegeRegels();
}

void TDeelneming::Clear()
{
    Verzendlijst.clear();
    Restlijst.clear();
    TSpecLijst::Clear();
}

void TDeelneming::Delete(int index)
{
    Verzendlijst.clear();
    Restlijst.clear();
    TSpecLijst::Delete(index);
}

bool TDeelneming::SchrijfEigenWaarden(TLijstSchrijver& s)
{
    // Files up to and including version 2008004 have no totals, and LeesEigenWaarden skips them on
    // the same condition.
    if (s.SchrijfVersie <= kTotalenVanaf) return true;
    s.WriteFloatXML("NominOntvangenRente", NominOntvangenRente);
    s.WriteFloatXML("OpgeofBetaaldeRente", OpgeofBetaaldeRente);
    s.WriteFloatXML("Balans", Balans);
    s.WriteFloatXML("xVoordel", xVoordel);
    s.WriteFloatXML("Schuld", Schuld);
    s.WriteFloatXML("Vordering", Vordering);
    return true;
}

bool TDeelneming::LeesEigenWaarden(TLijstLezer& l)
{
    // With an older file the totals keep their present values until Bereken works them out.
    if (l.LeesVersie > kTotalenVanaf) {
        NominOntvangenRente = l.ReadFloat();
        OpgeofBetaaldeRente = l.ReadFloat();
        Balans = l.ReadFloat();
        xVoordel = l.ReadFloat();
        Schuld = l.ReadFloat();
        Vordering = l.ReadFloat();
    }
    return true;
}

// Goes through the rows once: tidies the texts, derives the amounts, checks the persons, sets the
// rejection marker and adds accepted rows to the totals. The order matters, because the checks
// work on trimmed texts and IsGeldig reads the marker set just before it.
void TDeelneming::Bereken()
{
    TotaalVoordelen = TotaalLiquidatieverlies = TotaalVoordelenLaagbelast = TotaalBrutering = 0;
    NominOntvangenRente = OpgeofBetaaldeRente = Balans = xVoordel = Schuld = Vordering = 0;
    for (int i = 0; i < Count(); ++i) {
        TDeelnemingData& r = GetRegel(i);
        r.Afgekeurd = 0;
        r.Finum = TrimSpaties(r.Finum);
        r.Naam = TrimSpaties(r.Naam);
        r.Plaats = TrimSpaties(r.Plaats);
        r.Adres = Cap(TrimSpaties(r.Adres), kAdresNaBereken);
        r.Huisnummer = TrimSpaties(r.Huisnummer);
        r.Land = TrimSpaties(r.Land);
        // Derived on each run, so a value put into Voordelen by hand or read from a file is
        // overwritten.
        r.Voordelen = r.VoordelenOnbelast;
        r.Worv_Kosten = std::max(r.Worv_Kosten, 0.0L);
        r.Vremd_Kosten = std::max(r.Vremd_Kosten, 0.0L);
        const bool verworven = IsJa(r.IsVerworven);
        const bool vervreemd = IsJa(r.IsVervreemd);
        // The costs are added back to the benefit. With Voordelen 1000 and Worv_Kosten 200, a row
        // that is acquired but not sold gets Worv_bruto 1200 and Vremd_bruto 0.
        long double bruto = r.Voordelen;
        if (verworven) bruto += r.Worv_Kosten;
        if (vervreemd) bruto += r.Vremd_Kosten;
        r.Worv_bruto = verworven ? bruto : 0;
        r.Vremd_bruto = vervreemd ? bruto : 0;
        r.OmVangVerkapt = std::max(r.OmVangVerkapt, 0.0L);
        // Controleer leaves the status of a nameless person alone, and persons are not checked at
        // all when the condition below fails; without this reset an old result would remain.
        r.Persoon1.Status = r.Persoon2.Status = r.Persoon3.Status = kStatusNietGecontroleerd;
        if (IsJa(r.IsVerkapt_dividend) && r.HeeftVoordeelLatenOntgaan == "n") {
            r.Persoon1.Controleer();
            r.Persoon2.Controleer();
            r.Persoon3.Controleer();
        }
        // Empty rows are tidied but neither rejected nor counted.
        if (r.IsLeeg()) continue;

        // Without a fiscal number, place and country must identify the participation; with one,
        // only the number is checked. The country check may also change r.Land to upper case,
        // which is meant to stay in the row.
        if (r.Finum.empty()) {
            if (r.Land.empty() && r.Plaats.empty()) r.Afgekeurd = 1;
            if (!IsGeldigeLandCode(r.Land, true, true, true)) r.Afgekeurd = 1;
            if (!r.Land.empty() && r.Plaats.empty() && r.Adres.empty()) r.Afgekeurd = 1;
        } else if (!RSINOk(r.Finum)) {
            r.Afgekeurd = 1;
        }
        // IsGeldig asks more than the marker does: a row with a good fiscal number but no name is
        // not rejected here, yet stays out of the totals.
        if (!r.IsGeldig()) continue;

        NominOntvangenRente += r.RenteVorderingOntvangen;
        OpgeofBetaaldeRente += r.RenteSchuldBetaald;
        Balans += r.Waardering;
        Schuld += r.Schuld;
        Vordering += r.Vordering;
        TotaalVoordelen += r.Voordelen;
        // A loss left in a row whose liquidation answer is not yes does not count; the same holds
        // for the low-tax amounts below.
        if (IsJa(r.IsLiquideerd)) TotaalLiquidatieverlies += r.Liq_Verlies;
        if (IsJa(r.IsLaagbelaste)) {
            TotaalBrutering += r.Laag_Brutering;
            TotaalVoordelenLaagbelast += r.Voordelen;
        }
    }
}

int TDeelneming::AantalTellend() const
{
    int aantal = 0;
    for (int i = 0; i < Count(); ++i) {
        if (GetRegel(i).IsGeldig()) ++aantal;
    }
    return aantal;
}

bool TDeelneming::HeeftVerzamelrecord() const
{
    // With MaxVerzend 10, nine counting rows are sent separately; from ten on, the last place goes
    // to the collective record. BouwVerzendlijst draws the line at the same point.
    return AantalTellend() > MaxVerzend - 1;
}

// Fills Verzendlijst with at most MaxVerzend - 1 separate rows and, when more rows count, the
// collective record; Restlijst then names the rows summed in it. When all rows fit, they stay in
// list order and are not sorted. The entries point to the rows themselves, so later changes to a
// row show through, but the sums in the collective record do not follow them.
void TDeelneming::BouwVerzendlijst()
{
    Verzendlijst.clear();
    Restlijst.clear();
    // The sums below are added to this record, so it must start from zero on each call.
    Verzamelrecord.MaakLeeg();

    std::vector<TDeelnemingVermelding> tijdelijk;
    for (int i = 0; i < Count(); ++i) {
        TDeelnemingData& r = GetRegel(i);
        if (r.IsGeldig()) tijdelijk.push_back({NominaalTekst(r.Nominal), &r});
    }
    // One place is kept for the collective record. The lower bound of 0 comes before the cast,
    // since a negative number would turn into a huge unsigned one.
    const std::size_t individueel = static_cast<std::size_t>(std::max(MaxVerzend - 1, 0));
    if (tijdelijk.size() <= individueel) {
        Verzendlijst = std::move(tijdelijk);
        return;
    }

    // Ascending by rounded nominal value; the blank-filled texts order the same way for values of up to
    // twenty digits, and this order also holds for negative values and longer numbers.
    std::stable_sort(tijdelijk.begin(), tijdelijk.end(), [](const auto& a, const auto& b) {
        return HeelGetal(a.Regel->Nominal) < HeelGetal(b.Regel->Nominal);
    });
    // Taking from the back gives the largest first. With MaxVerzend 3 and nominal values 10, 40,
    // 20 and 30, the rows of 40 and 30 are sent separately and 20 and 10 remain for the collective
    // record. Of equal values the row later in the list goes first.
    for (std::size_t n = 0; n < individueel; ++n) {
        Verzendlijst.push_back(tijdelijk.back());
        tijdelijk.pop_back();
    }

    TDeelnemingData& v = Verzamelrecord;
    // There were more rows than separate places, so at least one remains. The front one has the
    // lowest nominal value and lends the record its number, place, country, percentages and
    // liquidation date, which cannot be summed.
    const TDeelnemingData& kleinste = *tijdelijk.front().Regel;
    v.Finum = kleinste.Finum;
    v.Plaats = kleinste.Plaats;
    v.Land = kleinste.Land;
    v.Worv_PcAndeel = kleinste.Worv_PcAndeel;
    v.Vremd_PcAndeel = kleinste.Vremd_PcAndeel;
    v.Liq_Datum = kleinste.Liq_Datum;
    v.Naam = kVerzamelrecord;
    // The entry points to the member, so the sums added after this line are still seen through it.
    Verzendlijst.push_back({kVerzamelrecord, &v});

    // Backwards through the ascending order, so Restlijst runs from large to small. Its entries
    // carry the name as text, where Verzendlijst carries the nominal value.
    for (auto it = tijdelijk.rbegin(); it != tijdelijk.rend(); ++it) {
        const TDeelnemingData& r = *it->Regel;
        Restlijst.push_back({r.Naam, it->Regel});
        v.Nominal += r.Nominal;
        v.Opgeoffer += r.Opgeoffer;
        v.Waardering += r.Waardering;
        v.Voordelen += r.Voordelen;
        v.Vordering += r.Vordering;
        v.Schuld += r.Schuld;
        // One row with a yes is enough to set the answer in the record, but only rows with a yes
        // add their amounts. The blocks below work the same way, so amounts behind a "no" do not
        // reach the sums.
        if (IsJa(r.IsVerworven)) {
            v.IsVerworven = "j";
            v.Worv_Nominal += r.Worv_Nominal;
            v.Worv_Opgeofferd += r.Worv_Opgeofferd;
        }
        if (IsJa(r.IsVervreemd)) {
            v.IsVervreemd = "j";
            v.Vremd_Nominal += r.Vremd_Nominal;
            v.Vremd_Oprengst += r.Vremd_Oprengst;
        }
        if (IsJa(r.IsLiquideerd)) {
            v.IsLiquideerd = "j";
            v.Liq_Verlies += r.Liq_Verlies;
        }
        if (IsJa(r.IsToepasing13a)) {
            v.IsToepasing13a = "j";
            v.T13a_Waarde += r.T13a_Waarde;
            v.T13a_WaardeMutatie += r.T13a_WaardeMutatie;
        }
        if (IsJa(r.IsLaagbelaste)) {
            v.IsLaagbelaste = "j";
            v.Laag_Brutering += r.Laag_Brutering;
            v.Laag_Kosten += r.Laag_Kosten;
            v.Laag_winstbelasting += r.Laag_winstbelasting;
            v.Laag_WinstbelastingVorigJaar += r.Laag_WinstbelastingVorigJaar;
        }
        if (IsJa(r.IsVerkapt_dividend)) {
            v.IsVerkapt_dividend = "j";
            v.OmVangVerkapt += r.OmVangVerkapt;
        }
    }
}

// Replaces the rows by the given number of test rows, followed by one empty row. The seed is
// random, so amounts and answers differ from run to run, while names, dates and addresses are
// fixed or follow the row number.
void TDeelneming::VulTestgegevens(int aantal)
{
    Clear();
    std::mt19937 toeval(std::random_device{}());
    std::uniform_int_distribution<int> getal(0, 99999);
    // Odd draws give "j", even ones "n", about half each.
    const auto jaNee = [&] { return getal(toeval) % 2 ? std::string("j") : std::string("n"); };
    const auto persoon = [](TPersoonGegevens& p, const std::string& naam) {
        p.Naam = naam;
        p.Adres = "Dorpsstraat";
        p.Huisnummer = "1";
        p.Postcode = "1234AB";
        p.Plaats = "Hoorn";
        p.Land = "NLD";
    };
    for (int n = 1; n <= aantal; ++n) {
        TDeelnemingData& r = NieuweRegel();
        // The amounts of a row derive from this one number: 5000 gives Opgeoffer 10000, Waardering
        // 15000 and VoordelenOnbelast 500. It can be 0.
        const long double basis = getal(toeval);
        r.Volgnummer = n;
        r.Naam = "Deelneming " + std::to_string(n);
        r.Finum = "800000006";
        r.Plaats = "Hoorn";
        r.Land = "NLD";
        r.Adres = "Kerkplein";
        r.Huisnummer = std::to_string(n);
        r.Postcode = "1621AA";
        r.DatumVoeging = "01012021";
        r.DatumOntvoeging = "31122021";
        r.Liq_Datum = "31122021";
        r.Aandeel = 100;
        r.Nominal = basis;
        r.Opgeoffer = basis * 2;
        r.Waardering = basis * 3;
        r.VoordelenOnbelast = basis / 10;
        r.Vordering = basis / 2;
        r.Schuld = basis / 4;
        r.RenteVorderingOntvangen = basis / 100;
        r.RenteSchuldBetaald = basis / 200;
        r.IsGevoegd = jaNee();
        r.IsVerworven = jaNee();
        r.IsVervreemd = jaNee();
        r.IsLiquideerd = jaNee();
        r.IsToepasing13a = jaNee();
        r.IsLaagbelaste = jaNee();
        r.IsVerkapt_dividend = jaNee();
        r.HeeftVoordeelLatenOntgaan = jaNee();
        r.Worv_Nominal = basis / 5;
        r.Vremd_Nominal = basis / 5;
        r.Liq_Verlies = basis / 20;
        r.OmVangVerkapt = basis / 50;
        persoon(r.MoederMij, "Moeder " + std::to_string(n));
        // Persoon2 and Persoon3 stay empty, so Bereken leaves them unchecked.
        persoon(r.Persoon1, "Persoon " + std::to_string(n));
    }
    NieuweRegel();
}

// ---- The participation step of the recalculation ---------------------------------------------------------

namespace {

// Only copies the totals held by the list, so DeelnemingBereken has to run first for them to match
// the rows.
TDeelnemingTotalen DeelnemingTotalen(TAangifteData& a)
{
    const TDeelneming& d = *a.Lijsten.Deelneming;
    TDeelnemingTotalen t;
    t.Balans = d.Balans;
    t.Vordering = d.Vordering;
    t.Schuld = d.Schuld;
    t.NominOntvangenRente = d.NominOntvangenRente;
    t.OpgeofBetaaldeRente = d.OpgeofBetaaldeRente;
    t.TotaalVoordelen = d.TotaalVoordelen;
    t.TotaalVoordelenLaagbelast = d.TotaalVoordelenLaagbelast;
    t.TotaalLiquidatieverlies = d.TotaalLiquidatieverlies;
    t.TotaalBrutering = d.TotaalBrutering;
    return t;
}

// The initialiser is there for its effect: it installs the two steps during static initialisation,
// without a call from elsewhere. The comma expression merely supplies a value for the constant.
const bool gekoppeld = (KoppelDeelnemingStappen(LijstRekenstappen()), true);
} // namespace

// Sets just these two steps and leaves the others in the table alone. Calling it again installs
// the same functions, so repetition changes nothing.
void KoppelDeelnemingStappen(TLijstRekenstappen& stappen)
{
    stappen.DeelnemingBereken = [](TAangifteData& a) { a.Lijsten.Deelneming->Bereken(); };
    stappen.DeelnemingTotalen = DeelnemingTotalen;
}

} // namespace halvorin
