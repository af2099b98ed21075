/*
 * Holds the shareholder rows of a return: their file form, their validity tests and their
 * normalisation during recalculation. Reading and writing go field by field in a fixed order, with
 * version limits deciding which fields take part. `Bereken` brings the stored values into their
 * final form and sets the check status of the persons. The recalculation reaches the list through
 * two hooks, which are connected when the program starts; one runs `Bereken`, the other hands out
 * pointers to the amounts so that they can be changed in place.
 */
#include "returnmodel/shareholders.h"

#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <algorithm>

namespace halvorin {

using rijveld::Cap;
using rijveld::LeegNaTrim;

namespace {

// Capacities in bytes; `LeesRegel` cuts longer texts to them.
constexpr std::size_t kTekst = 255;
constexpr std::size_t kLand = 40;
constexpr std::size_t kDatum = 8;
// Applied by `Bereken`, and only to rows whose fiscal number does not pass the check.
constexpr std::size_t kWoonplaatsNaBereken = 24;

// Values that later file versions introduced: read only from files above these versions.
constexpr std::int32_t kLandcodeVanaf = 2007000;
// The comparison is strictly greater: a file of version 2008000 itself does not hold the number
// yet, one of 2008001 does.
constexpr std::int32_t kFiscNumVanaf = 2008000;
constexpr std::int32_t kAdresDelenVanaf = 2009000;
constexpr std::int32_t kInformeelVanaf = 2017000;
// One above the limit for the informal-capital fields, so a file of version 2017001 has those
// fields but not the English reasons.
constexpr std::int32_t kEngelsVanaf = 2017001;
constexpr std::int32_t kPostcodeVanaf = 2018000;
constexpr std::int32_t kDividendVanaf = 2019000;

} // namespace

void TAandeelData::MaakLeeg()
{
    *this = TAandeelData();
}

// A row that has only a row number still counts as empty, and so does one with only xIdentZoved,
// xDatum, xVergoed, xInformeel or adres2008. A text of blanks makes the row filled, because
// nothing is trimmed here.
bool TAandeelData::IsLeeg() const
{
    for (const std::string* t :
         {&Naam, &FiscNumAandeelhouder, &Woonplaats, &Postcode, &Landcode, &StraatNaam, &HuisNum, &ToevNum,
          &Opmerking1, &Opmerking2, &opmerking3, &Remark1, &Remark2, &Remark3, &IsInformeel, &IsCooperatie,
          &HeeftVoordeelvanAandeelhouder, &RedenInformeelKapitaal1, &RedenInformeelKapitaal2,
          &RedenInformeelKapitaal3, &EngRedenInformeelKapitaal1, &EngRedenInformeelKapitaal2,
          &EngRedenInformeelKapitaal3}) {
        if (!t->empty()) return false;
    }
    // Negative amounts count as filled too.
    for (long double b : {TotaalBezit, NominaleWaarde, Pref, Prior, Perc, BetaaldeRente, OntvangenRente, Schuld,
                          Vordering, NomW_bj, Dividendaandeelhouder, OmVangInformeelKapitaal}) {
        if (b != 0) return false;
    }
    return MoederMij.IsLeeg() && Persoon1.IsLeeg() && Persoon2.IsLeeg() && Persoon3.IsLeeg();
}

// A row is identified either by a fiscal number that passes the check or, when that is blank, by
// name, street, town and a valid country code. With a valid number the address may be missing. In
// both cases at least one share amount must be there as well.
bool TAandeelData::IsGeldig() const
{
    if (LeegNaTrim(FiscNumAandeelhouder)) {
        if (LeegNaTrim(Naam) || LeegNaTrim(StraatNaam) || LeegNaTrim(Woonplaats) || LeegNaTrim(Landcode)) {
            return false;
        }
        // The country check upper-cases its argument; `Bereken` stores that form, here a copy is checked.
        std::string land = Landcode;
        if (!IsGeldigeLandCode(land, true, true, true)) return false;
    } else if (!SoFiNummerOk(FiscNumAandeelhouder)) {
        return false;
    }
    // Each amount is tested by itself, so 100 and -100 together still count as shares, unlike in
    // `AantalZonderAandelen`, which adds them up.
    return NominaleWaarde != 0 || Prior != 0 || Pref != 0 || NomW_bj != 0;
}

// Empty parts leave no double blank: "Kerkstraat", "2" and an empty addition give "Kerkstraat 2".
std::string TAandeelData::AdresRegel() const
{
    std::string regel = StraatNaam;
    for (const std::string* deel : {&HuisNum, &ToevNum}) {
        if (deel->empty()) continue;
        if (!regel.empty()) regel += ' ';
        regel += *deel;
    }
    return regel;
}

// The order of the calls is the file format. `LeesRegel` takes values by position, without names,
// so a field added or moved here needs the same change there.
bool TAandeelData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteIntegerXML(Volgnummer, "Volgnummer");
    s.WriteStringXML(Naam, "Naam");
    if (s.SchrijfVersie > kFiscNumVanaf) {
        s.WriteStringXML(FiscNumAandeelhouder, "FiscNumAandeelhouder");
        s.WriteStringXML(xIdentZoved, "xIdentZoved");
    }
    s.WriteStringXML(Woonplaats, "Woonplaats");
    if (s.SchrijfVersie > kLandcodeVanaf) s.WriteStringXML(Landcode, "Landcode");
    s.WriteStringXML(StraatNaam, "StraatNaam");
    s.WriteStringXML(HuisNum, "HuisNum");
    s.WriteStringXML(ToevNum, "ToevNum");
    s.WriteFloatXML("TotaalBezit", TotaalBezit);
    s.WriteFloatXML("NominaleWaarde", NominaleWaarde);
    s.WriteFloatXML("Pref", Pref);
    s.WriteFloatXML("Prior", Prior);
    s.WriteFloatXML("Perc", Perc);
    s.WriteFloatXML("BetaaldeRente", BetaaldeRente);
    s.WriteFloatXML("OntvangenRente", OntvangenRente);
    s.WriteFloatXML("Schuld", Schuld);
    s.WriteFloatXML("Vordering", Vordering);
    s.WriteFloatXML("xVergoed", xVergoed);
    s.WriteFloatXML("xInformeel", xInformeel);
    s.WriteFloatXML("NomW_bj", NomW_bj);
    s.WriteStringXML(xDatum, "xDatum");
    s.WriteStringXML(Opmerking1, "Opmerking1");
    s.WriteStringXML(Opmerking2, "Opmerking2");
    s.WriteStringXML(opmerking3, "opmerking3");
    s.WriteStringXML(Remark1, "Remark1");
    s.WriteStringXML(Remark2, "Remark2");
    s.WriteStringXML(Remark3, "Remark3");
    if (s.SchrijfVersie > kInformeelVanaf) {
        s.WriteStringXML(IsInformeel, "IsInformeel");
        s.WriteStringXML(IsCooperatie, "IsCooperatie");
        s.WriteStringXML(HeeftVoordeelvanAandeelhouder, "HeeftVoordeelvanAandeelhouder");
        s.WriteFloatXML("OmVangInformeelKapitaal", OmVangInformeelKapitaal);
        s.WriteStringXML(RedenInformeelKapitaal1, "RedenInformeelKapitaal1");
        s.WriteStringXML(RedenInformeelKapitaal2, "RedenInformeelKapitaal2");
        s.WriteStringXML(RedenInformeelKapitaal3, "RedenInformeelKapitaal3");
        MoederMij.Schrijf(s, "MoederMij");
        Persoon1.Schrijf(s, "Persoon1");
        Persoon2.Schrijf(s, "Persoon2");
        Persoon3.Schrijf(s, "Persoon3");
    }
    // Postcode precedes the English reasons although its version limit is higher. Sorting these
    // blocks by version would shift every value after them.
    if (s.SchrijfVersie > kPostcodeVanaf) s.WriteStringXML(Postcode, "Postcode");
    if (s.SchrijfVersie > kEngelsVanaf) {
        s.WriteStringXML(EngRedenInformeelKapitaal1, "EngRedenInformeelKapitaal1");
        s.WriteStringXML(EngRedenInformeelKapitaal2, "EngRedenInformeelKapitaal2");
        s.WriteStringXML(EngRedenInformeelKapitaal3, "EngRedenInformeelKapitaal3");
    }
    if (s.SchrijfVersie > kDividendVanaf) s.WriteFloatXML("Dividendaandeelhouder", Dividendaandeelhouder);
    return true;
}

// Fields that the file's version does not have keep what the row held before, so reading should
// start from an empty row.
bool TAandeelData::LeesRegel(TLijstLezer& l)
{
    const auto tekst = [&l] { return Cap(l.ReadString(), kTekst); };
    // An 8-bit field: a larger stored number keeps its low byte.
    Volgnummer = static_cast<std::uint8_t>(l.ReadInteger());
    Naam = tekst();
    if (l.LeesVersie > kFiscNumVanaf) {
        FiscNumAandeelhouder = tekst();
        xIdentZoved = Cap(l.ReadString(), 1);
    }
    Woonplaats = tekst();
    if (l.LeesVersie > kLandcodeVanaf) Landcode = Cap(l.ReadString(), kLand);
    // Files up to version 2009000 hold the address as one line; later ones hold street, number and
    // addition apart.
    if (l.LeesVersie > kAdresDelenVanaf) {
        StraatNaam = tekst();
        HuisNum = tekst();
        ToevNum = tekst();
        adres2008.clear();
    } else {
        adres2008 = tekst();
        std::string vierde;
        // The old line itself stays in adres2008 next to the split parts. The fourth part is not
        // stored in any field.
        SplitsAdresregel(adres2008, StraatNaam, kTekst, HuisNum, kTekst, ToevNum, kTekst, vierde, kTekst);
    }
    TotaalBezit = l.ReadFloat();
    NominaleWaarde = l.ReadFloat();
    Pref = l.ReadFloat();
    Prior = l.ReadFloat();
    Perc = l.ReadFloat();
    BetaaldeRente = l.ReadFloat();
    OntvangenRente = l.ReadFloat();
    Schuld = l.ReadFloat();
    Vordering = l.ReadFloat();
    xVergoed = l.ReadFloat();
    xInformeel = l.ReadFloat();
    NomW_bj = l.ReadFloat();
    xDatum = Cap(l.ReadString(), kDatum);
    Opmerking1 = tekst();
    Opmerking2 = tekst();
    opmerking3 = tekst();
    Remark1 = tekst();
    Remark2 = tekst();
    Remark3 = tekst();
    if (l.LeesVersie > kInformeelVanaf) {
        IsInformeel = tekst();
        IsCooperatie = tekst();
        HeeftVoordeelvanAandeelhouder = tekst();
        OmVangInformeelKapitaal = l.ReadFloat();
        RedenInformeelKapitaal1 = tekst();
        RedenInformeelKapitaal2 = tekst();
        RedenInformeelKapitaal3 = tekst();
        // The first record that fails ends the reading, and the row then keeps the fields filled
        // so far.
        if (!MoederMij.Lees(l) || !Persoon1.Lees(l) || !Persoon2.Lees(l) || !Persoon3.Lees(l)) return false;
    }
    if (l.LeesVersie > kPostcodeVanaf) Postcode = tekst();
    if (l.LeesVersie > kEngelsVanaf) {
        EngRedenInformeelKapitaal1 = tekst();
        EngRedenInformeelKapitaal2 = tekst();
        EngRedenInformeelKapitaal3 = tekst();
    }
    if (l.LeesVersie > kDividendVanaf) Dividendaandeelhouder = l.ReadFloat();
    return true;
}

// Takes over the whole source row, row number included, except for two fields and the four check
// statuses, which keep the values of the target.
void TAandeelData::Kopieer(const TAandeelData& bron)
{
    // These must be saved before the assignment below, which overwrites the entire row.
    const std::string voordeel = HeeftVoordeelvanAandeelhouder;
    const long double dividend = Dividendaandeelhouder;
    const std::int32_t status[] = {MoederMij.Status, Persoon1.Status, Persoon2.Status, Persoon3.Status};
    *this = bron;
    HeeftVoordeelvanAandeelhouder = voordeel;
    Dividendaandeelhouder = dividend;
    MoederMij.Status = status[0];
    Persoon1.Status = status[1];
    Persoon2.Status = status[2];
    Persoon3.Status = status[3];
}

TAandeelList::TAandeelList() : TSpecLijst(TLijstSoort::HuisLijst)
{
    // A new list starts with one empty row.
    NieuweRegel();
}

// Counts filled rows whose nominal, priority and preference amounts add up to zero. NomW_bj is
// left out, so a row with only that amount is counted here although `IsGeldig` accepts it as a
// share amount.
std::int32_t TAandeelList::AantalZonderAandelen() const
{
    std::int32_t aantal = 0;
    for (int i = 0; i < Count(); ++i) {
        const TAandeelData& r = GetRegel(i);
        if (!r.IsLeeg() && r.NominaleWaarde + r.Prior + r.Pref == 0) ++aantal;
    }
    return aantal;
}

void TAandeelList::Bereken()
{
    for (int i = 0; i < Count(); ++i) {
        TAandeelData& r = GetRegel(i);
        // Empty rows are passed over completely; the statuses of their persons are not reset
        // either.
        if (r.IsLeeg()) continue;
        // Trimming comes before the check, and the trimmed text is kept even when the number turns
        // out not to be valid.
        r.FiscNumAandeelhouder = TrimSpaties(r.FiscNumAandeelhouder);
        if (SoFiNummerOk(r.FiscNumAandeelhouder)) {
            // An accepted number shorter than nine characters is stored with zeros in front.
            r.FiscNumAandeelhouder = PadLeft(r.FiscNumAandeelhouder, '0', 9);
        } else {
            // Also reached when there is no number at all. The cut is lasting: a town of 30
            // characters loses its last 6.
            r.Woonplaats = Cap(r.Woonplaats, kWoonplaatsNaBereken);
        }
        IsGeldigeLandCode(r.Landcode, true, true, true);  // upper-cases and cuts the stored code
        // Negative amounts become zero: -50 is stored as 0.
        r.OmVangInformeelKapitaal = std::max(r.OmVangInformeelKapitaal, 0.0L);
        r.Dividendaandeelhouder = std::max(r.Dividendaandeelhouder, 0.0L);
        // The reset comes first, so that an earlier result does not remain when the answers no
        // longer ask for a check. The status of MoederMij is not touched here.
        r.Persoon1.Status = r.Persoon2.Status = r.Persoon3.Status = kStatusNietGecontroleerd;
        // The persons are checked only for informal capital where the shareholder has no benefit,
        // with the second answer stored as exactly "n".
        if (IsJa(r.IsInformeel) && r.HeeftVoordeelvanAandeelhouder == "n") {
            r.Persoon1.Controleer();
            r.Persoon2.Controleer();
            r.Persoon3.Controleer();
        }
    }
}

// Replaces the content of the list with ten made-up rows.
void TAandeelList::VulTestgegevens()
{
    Clear();
    // Each row takes ten successive values, so that no amount occurs twice: row 1 has 100000 to
    // 100009, row 10 ends at 100099.
    long double teller = 100000;
    const auto persoon = [](TAPersoonGegevens& p, const std::string& naam) {
        p.Naam = naam;
        p.Adres = "Kerkstraat";
        p.Huisnummer = "2";
        p.Postcode = "1621AA";
        p.Plaats = "Hoorn";
        p.Land = "NLD";
    };
    for (int n = 1; n <= 10; ++n) {
        TAandeelData& r = NieuweRegel();
        const std::string nr = std::to_string(n);
        r.Volgnummer = static_cast<std::uint8_t>(n);
        r.Naam = "Aandeelhouder " + nr;
        // Only the first row carries a fiscal number; the other nine are identified by name,
        // address and country, so both branches of `IsGeldig` are used.
        if (n == 1) r.FiscNumAandeelhouder = "123456782";
        r.Woonplaats = "Plaats " + nr;
        r.StraatNaam = "Straat " + nr;
        r.HuisNum = nr;
        r.Postcode = "1621AA";
        r.Landcode = "NLD";
        r.NominaleWaarde = teller++;
        r.Pref = teller++;
        r.Prior = teller++;
        r.BetaaldeRente = teller++;
        r.OntvangenRente = teller++;
        r.Schuld = teller++;
        r.Vordering = teller++;
        r.NomW_bj = teller++;
        r.Dividendaandeelhouder = teller++;
        r.OmVangInformeelKapitaal = teller++;
        r.IsInformeel = "j";
        r.IsCooperatie = "j";
        // With "j" here, `Bereken` leaves the persons of these rows unchecked.
        r.HeeftVoordeelvanAandeelhouder = "j";
        r.RedenInformeelKapitaal1 = "Reden " + nr;
        r.EngRedenInformeelKapitaal1 = "Reason " + nr;
        persoon(r.MoederMij, "Moeder " + nr);
        persoon(r.Persoon1, "Persoon " + nr);
    }
}

// ---- The shareholder step of the recalculation -----------------------------------------------------------

namespace {

// Gives one entry for each row, empty rows included, so positions match those in the list. The
// amounts are pointers into the rows: writing through them changes the return, and they must not
// be used after the rows are removed or the list is replaced. IsIngevuld is a copy taken at this
// moment.
std::vector<TAandeelRij> AandeelRijen(TAangifteData& a)
{
    std::vector<TAandeelRij> rijen;
    TAandeelList& lijst = *a.Lijsten.AandeelList;
    for (int i = 0; i < lijst.Count(); ++i) {
        TAandeelData& r = lijst.GetRegel(i);
        TAandeelRij rij;
        rij.IsIngevuld = r.IsIngevuld();
        rij.NominaleWaarde = &r.NominaleWaarde;
        rij.Pref = &r.Pref;
        rij.Prior = &r.Prior;
        rij.TotaalBezit = &r.TotaalBezit;
        rij.Perc = &r.Perc;
        rij.BetaaldeRente = &r.BetaaldeRente;
        rij.OntvangenRente = &r.OntvangenRente;
        rij.NomW_bj = &r.NomW_bj;
        rij.Schuld = &r.Schuld;
        rij.Vordering = &r.Vordering;
        rij.Dividendaandeelhouder = &r.Dividendaandeelhouder;
        rijen.push_back(rij);
    }
    return rijen;
}

// Initialising this constant makes the connection at program start; the comma expression only
// supplies a value for it.
const bool gekoppeld = (KoppelAandeelStappen(LijstRekenstappen()), true);
} // namespace

void KoppelAandeelStappen(TLijstRekenstappen& stappen)
{
    // The list is looked up at each call, not captured, because `InitAangifte` puts a new list
    // object in its place.
    stappen.AandeelBereken = [](TAangifteData& a) { a.Lijsten.AandeelList->Bereken(); };
    stappen.AandeelRijen = AandeelRijen;
}

} // namespace halvorin
