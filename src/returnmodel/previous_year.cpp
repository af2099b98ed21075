/*
 * Takes over last year's return into the one being opened. A `TXQConv` owns the set for last year
 * and lends it to the stream through `VorigJaarSet`; `CarryOver` then moves texts, records, list
 * rows and amounts from that set into the open return. The helpers above it each handle one list
 * or record group and drop rows with nothing left to carry. Amounts that follow the currency
 * factor go through `Omreken`; others are copied as they stand. The `KopieerWinstPakketten`
 * overloads separately bring the profit rows into the numbered value arrays.
 */
#include "returnmodel/previous_year.h"

#include "foundation/date_routines.h"
#include "foundation/house_base.h"
#include "foundation/str_types.h"
#include "profit/profit_packages.h"
#include "profit/profit_reserve.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/row_field_helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace halvorin {

using rijveld::Cap;

namespace {

// Empty text gives false, so a caller that has also limited the length can hand the text to
// `std::stoi` without an exception.
bool AlleenCijfers(const std::string& tekst)
{
    return !tekst.empty() &&
           std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ddmmyy" with the century of the date routines; other texts unchanged.
std::string MetEeuw(const std::string& datum)
{
    if (datum.size() != 6 || !AlleenCijfers(datum)) return datum;
    // Two-digit years below 20 fall in this century and the rest in the last: "311219" becomes
    // "31122019", "311220" becomes "31121920".
    const int jj = std::stoi(datum.substr(4, 2));
    return datum.substr(0, 4) + (jj < 20 ? "20" : "19") + datum.substr(4, 2);
}

// Source and target share one layout, so a single offset and capacity serve both. The capacity
// must be that of the field at the offset, since it bounds both the read and the write.
template <std::size_t N>
void KopieerTekst(std::array<std::uint8_t, N>& doel, const std::array<std::uint8_t, N>& bron, std::size_t offset,
                  std::size_t capaciteit)
{
    ZetRecordTekst(doel, offset, capaciteit, LeesRecordTekst(bron, offset, capaciteit));
}

// Copies the ten stored bytes of the amount without decoding them, so the value arrives unchanged
// and no factor is applied.
template <std::size_t N>
void KopieerBedrag(std::array<std::uint8_t, N>& doel, const std::array<std::uint8_t, N>& bron, std::size_t offset)
{
    std::copy_n(bron.begin() + static_cast<std::ptrdiff_t>(offset), 10,
                doel.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The record arrays are used from index 1. The amounts in these records keep last year's figures,
// because no factor is passed in.
void KopieerRecords(TAangifteData& open, const TAangifteData& vorig)
{
    for (int i = 1; i <= kAantalOndRecords; ++i) {
        TOndRecord& d = open.OndRecords[i];
        const TOndRecord& b = vorig.OndRecords[i];
        using namespace ondrecord;
        KopieerTekst(d, b, NaamOnd, 70);
        KopieerTekst(d, b, ActiviteitenOND, 70);
        KopieerTekst(d, b, Adresond, 40);
        KopieerTekst(d, b, Huisnummerond, 10);
        KopieerTekst(d, b, Toevoegingond, 10);
        KopieerTekst(d, b, PostcodeOnd, 10);
        KopieerTekst(d, b, PlaatsOnd, 40);
    }
    for (int i = 1; i <= kAantalABRecords; ++i) {
        TABRecord& d = open.ABRecords[i];
        const TABRecord& b = vorig.ABRecords[i];
        using namespace abrecord;
        KopieerTekst(d, b, NaamVennootschap, 70);
        KopieerTekst(d, b, AdresAB, 40);
        KopieerTekst(d, b, HuisnummerAB, 10);
        KopieerTekst(d, b, ToevoegingAB, 10);
        KopieerTekst(d, b, PostcodeAB, 10);
        KopieerTekst(d, b, PlaatsAB, 40);
        KopieerBedrag(d, b, NominaleWaardeAB);
        KopieerTekst(d, b, SoortAB, 70);
        KopieerBedrag(d, b, AantalAB);
    }
    for (int i = 1; i <= kAantalBestuurders; ++i) {
        TBestuurderRecord& d = open.Bestuurders[i];
        const TBestuurderRecord& b = vorig.Bestuurders[i];
        using namespace bestuurder;
        for (std::size_t veld : {AchterNaam, Adres, woonplaats, postcode, MerkAuto, ModelAuto})
            KopieerTekst(d, b, veld, 40);
        for (std::size_t veld : {Voorletter, Tussenvoegsel, Sofi, gebdat, huisnummer, Toevoeging, woonland, Bouwjaar})
            KopieerTekst(d, b, veld, 10);
        KopieerBedrag(d, b, Catalogusprijs);
    }
}

// Replaces the open list with every row of last year, empty ones included, and ends with one new
// row, so three old rows give four.
void KopieerSchepen(TModelC& open, const TModelC& vorig)
{
    open.Clear();
    for (int i = 0; i < vorig.Count(); ++i) {
        const TModCData& b = vorig.GetRegel(i);
        TModCData& r = open.NieuweRegel();
        r.NaamSchip = b.NaamSchip;
        r.Tonnage = b.Tonnage;
        r.PercDeelname = b.PercDeelname;
        r.Periode = Cap(b.Periode, 9);
        r.Tarief = b.Tarief;
    }
    open.NieuweRegel();
}

// What remained of each loss last year becomes the loss to start from this year. Rows with nothing
// remaining are skipped without using up a target row, so the carried rows stand together at the
// top.
void KopieerVerliezen(TAangifteData& open, const TAangifteData& vorig, long double factor)
{
    TCFMoederList& lijst = *open.Lijsten.CFMoederList;
    lijst.Clear();
    lijst.VulAan();
    int volgende = 0;
    // The next row of the list; a year beyond the ten rows gets a row of its own rather than being lost.
    const auto volgendeRegel = [&]() -> TCFMoederRec& {
        if (volgende >= lijst.Count()) lijst.NieuweRegel();
        return lijst.GetRegel(volgende++);
    };
    const TCFMoederList& oud = *vorig.Lijsten.CFMoederList;
    for (int i = 0; i < oud.Count(); ++i) {
        const TCFMoederRec& b = oud.GetRegel(i);
        if (!(b.Resteert > 0)) continue;
        TCFMoederRec& r = volgendeRegel();
        r.MaakLeeg();
        r.Boekjaarbegin = Cap(b.Boekjaarbegin, 8);
        r.boekjaareind = Cap(b.boekjaareind, 8);
        r.VerliesDochter = Omreken(b.Resteert, factor);
    }
    // Last year's own loss comes after the older ones, as long as fewer than ten rows are filled.
    // Its dates are read from `vorig`, because `CarryOver` may already have moved the book year in
    // `open` one year on.
    if (vorig.VpArray[241] > 0 && volgende < 10) {
        TCFMoederRec& r = volgendeRegel();
        r.MaakLeeg();
        r.Boekjaarbegin = Cap(vorig.Strings[7], 8);
        r.boekjaareind = Cap(vorig.Strings[8], 8);
        r.VerliesDochter = Omreken(vorig.VpArray[241], factor);
    }
}

// A template because the two source lists have different row types. Rows are appended and `doel`
// is not cleared; `nummer` is passed by reference so that the numbering runs on from one call to
// the next.
template <typename Lijst>
void KopieerInvesteringen(TIVJList& doel, const Lijst& bron, std::uint16_t& nummer, long double factor)
{
    for (int i = 0; i < bron.Count(); ++i) {
        const auto& b = bron.GetRegel(i);
        if (!(b.VolgAftrek > 0)) continue;
        TIVJRec& r = doel.NieuweRegel();
        r.Nummer = ++nummer;
        r.Omschr = b.Omschr;
        r.DatumInvest = b.DatumInvest;
        r.Antillen = b.Antillen;
        r.TotAftrek = Omreken(b.TotAftrek, factor);
        r.VolgAftrek = Omreken(b.VolgAftrek, factor);
        // Last year's deduction joins the earlier ones. The sum is rounded once: 1 + 1 with factor
        // 2 gives 1, where rounding each part first would give 2.
        r.VoorAftrek = Omreken(b.VoorAftrek + b.DitTotaalAftrek, factor);
    }
}

void KopieerAandeelhouders(TAandeelList& open, const TAandeelList& vorig)
{
    open.Clear();
    for (int i = 0; i < vorig.Count(); ++i) {
        const TAandeelData& b = vorig.GetRegel(i);
        // The three kinds of holding together decide whether the shareholder stays, and their sum
        // becomes the value at the start of the new year: 100 + 50 + 0 gives 150.
        const long double bezit = b.NominaleWaarde + b.Pref + b.Prior;
        if (b.IsLeeg() || !(bezit > 0)) continue;
        TAandeelData& r = open.NieuweRegel();
        // The fields of the year itself are reset after the copy; the other way round, `Kopieer`
        // could put last year's values back.
        r.Kopieer(b);
        r.NomW_bj = bezit;
        r.BetaaldeRente = 0;
        r.OntvangenRente = 0;
        r.xVergoed = 0;
        r.xInformeel = 0;
        r.xDatum.clear();
    }
}

// `vorig` is not const because `IsOverTeNemen` may clear this year's acquisition in the source
// row. It therefore has to run before `Kopieer`, so that the copy starts from the cleared row.
void KopieerDeelnemingen(TDeelneming& open, TDeelneming& vorig)
{
    open.Clear();
    for (int i = 0; i < vorig.Count(); ++i) {
        TDeelnemingData& b = vorig.GetRegel(i);
        if (b.IsLeeg() || !b.IsOverTeNemen()) continue;
        TDeelnemingData& r = open.NieuweRegel();
        r.Kopieer(b);
        // Results, claims, debts and interest start at zero again. `Voordelen` needs no reset
        // here, since `Bereken` sets it from `VoordelenOnbelast`.
        r.xVoordelenBelast = 0;
        r.VoordelenOnbelast = 0;
        r.Vordering = 0;
        r.Schuld = 0;
        r.RenteVorderingOntvangen = 0;
        r.RenteSchuldBetaald = 0;
    }
}

} // namespace

// Returns normally only for a file of last year that this program can read. The newer-version test
// comes first, so a file from a later program asks for an update instead of reporting a wrong
// year. The year is the version without its last three digits: 2018003 / 1000 gives 2018.
void ControleerVorigJaarVersie(std::int32_t bestandsVersie, std::int32_t programmaVersie)
{
    if (bestandsVersie > programmaVersie) throw EVorigJaarVersie("Er is een update nodig om de gegevens te lezen");
    if (bestandsVersie < 1) throw EVorigJaarVersie("Bestand formaat is niet bekend");
    if (bestandsVersie / 1000 != kVorigJaar) {
        throw EVorigJaarVersie("Fout. Data is van het jaar " + std::to_string(bestandsVersie / 1000) + " en niet van " +
                         std::to_string(kVorigJaar));
    }
}

long double Omreken(long double bedrag, long double factor)
{
    if (factor == 0) return bedrag;
    return std::round(bedrag / factor);  // halves away from zero
}

// Only the year changes, except that 29 February falls back a day when the next year has none:
// "29022020" becomes "28022021". Text that is not a date of eight digits is returned without a
// change of year.
std::string DatumJaarVerder(const std::string& invoer)
{
    const std::string datum = MetEeuw(invoer);
    if (datum.size() != 8 || !AlleenCijfers(datum)) return datum;
    const int jaar = std::stoi(datum.substr(4, 4)) + 1;
    std::string dag = datum.substr(0, 2);
    if (dag == "29" && datum.substr(2, 2) == "02" && !IsSchrikkeljaar(jaar)) dag = "28";
    return dag + datum.substr(2, 2) + VierCijfers(jaar);
}

// Counting in day numbers carries over the end of a month or year: "31122018" gives "01012019".
// Text that cannot be read as a date gives an empty result, which `CarryOver` takes as a sign to
// leave the first day alone.
std::string DagNaDatum(const std::string& invoer)
{
    const std::string datum = MetEeuw(invoer);
    if (datum.size() != 8 || !AlleenCijfers(datum)) return {};
    const std::int32_t dag = DatumTekstNaarDagnummer(datum);
    if (dag == 0) return {};
    return DagnummerNaarDatumTekst(dag + 1);
}

// `open` should be freshly initialised: investment rows are added to whatever `IVJList` already
// holds. `vorig` can change too, through the participations.
bool CarryOver(TAangifteData& open, TAangifteData& vorig, bool langBoekjaar, long double factor)
{
    TAangifteLijsten& l = open.Lijsten;
    TAangifteLijsten& v = vorig.Lijsten;
    auto& V = open.VpArray;
    auto& B = open.BiljetArray;
    auto& JN = open.JaNee;

    // 1, 2. Texts, and the book year one year on.
    for (int i = 1; i <= 60; ++i) open.Strings[i] = Cap(vorig.Strings[i], kTekstCapaciteit);
    // After a long book year flag both dates stay as just copied. Otherwise the new year starts
    // the day after the old one ended: a last day of "31122018" gives "01012019" to "31122019".
    if (!langBoekjaar) {
        const std::string& laatsteDag = vorig.Strings[8];
        if (!laatsteDag.empty()) {
            const std::string eersteDag = DagNaDatum(laatsteDag);
            if (!eersteDag.empty()) open.Strings[7] = eersteDag;
            open.Strings[8] = Cap(DatumJaarVerder(laatsteDag), kTekstCapaciteit);
        } else {
            open.Strings[8].clear();
        }
    }

    // 3, 4. Ships and the company's own losses.
    KopieerSchepen(*l.ModelC, *v.ModelC);
    KopieerVerliezen(open, vorig, factor);

    // 5 to 8. Enterprises' texts and amounts, last year's corrections and taxable amount, kept answers.
    for (int i = 63; i <= 71; ++i) open.ExtraTeksten[i] = Cap(vorig.ExtraTeksten[i], kTekstCapaciteit);
    for (int i = 230; i <= 238; ++i) V[i] = Omreken(vorig.VpArray[i], factor);
    V[329] = Omreken(vorig.VpArray[308], factor);
    // A negative taxable amount is carried as zero.
    V[184] = std::max(Omreken(vorig.BiljetArray[65], factor), 0.0L);
    JN[180] = vorig.JaNee[180];
    B[29] = vorig.BiljetArray[29];
    B[152] = vorig.BiljetArray[152];
    B[160] = vorig.BiljetArray[160];
    V[43] = vorig.VpArray[43];
    JN[149] = vorig.JaNee[149];
    JN[150] = vorig.JaNee[150];
    // Only a negative amount is carried, with its sign turned: -500 gives 500 at factor 1, and
    // +500 gives 0. For any other answer both targets stay untouched.
    if (vorig.JaNee[143] == "j") {
        B[228] = Omreken(std::max(0.0L, -vorig.BiljetArray[224]), factor);
        JN[143] = "v";
    }

    // 9, 10. Records.
    KopieerRecords(open, vorig);

    // 11. Investments with deductions still to come, numbered anew.
    std::uint16_t nummer = 0;
    // The shared counter makes the numbers unique across both sources: if two rows come from
    // `InvList`, the first from `IVJList` gets number 3.
    KopieerInvesteringen(*l.IVJList, *v.InvList, nummer, factor);
    KopieerInvesteringen(*l.IVJList, *v.IVJList, nummer, factor);

    // 12, 13. Shareholders, foreign results (rows only), participations; the innovation box starts empty.
    KopieerAandeelhouders(*l.AandeelList, *v.AandeelList);
    l.ObjVrij->Clear();
    for (int i = 0; i < v.ObjVrij->Count(); ++i) {
        if (!v.ObjVrij->GetRegel(i).IsLeeg()) l.ObjVrij->NieuweRegel();
    }
    KopieerDeelnemingen(*l.Deelneming, *v.Deelneming);
    l.Innovatiebox->Clear();

    // 14. The conversion itself.
    V[358] = 1;
    // Stored as passed, so a 0 here records that `Omreken` left the amounts unconverted.
    V[357] = factor;

    // 15. The foreign lists take over what their own rules carry.
    for (int i = 0; i < v.BuitOvergang->Count(); ++i) l.BuitOvergang->NeemOver(v.BuitOvergang->GetRegel(i));
    for (int i = 0; i < v.BuitLaag->Count(); ++i) l.BuitLaag->NeemOver(v.BuitLaag->GetRegel(i));
    for (int i = 0; i < v.BuitenBelast->BuitExInnov.Count(); ++i)
        l.BuitenBelast->BuitExInnov.NeemOver(v.BuitenBelast->BuitExInnov.GetRegel(i));
    for (int i = 0; i < v.BuitenBelast->BuitInnov.Count(); ++i)
        l.BuitenBelast->BuitInnov.NeemOver(v.BuitenBelast->BuitInnov.GetRegel(i));

    // 16, 17. Parked interest, fiscal unity.
    V[318] = vorig.VpArray[318] + vorig.VpArray[316] - vorig.VpArray[319];
    JN[87] = vorig.JaNee[87];

    // 18.
    if (AangifteAangemaakt() && &Aangifte() == &open) HerberekenGeforceerd();
    return true;
}

void InitVorigJaar(TAangifteData& set)
{
    // Last year's set starts with every text empty, the book year too: it holds only what was read.
    InitAangifte(set);
    // Must follow `InitAangifte`, so that no book year set there survives.
    set.Strings[7].clear();
    set.Strings[8].clear();
}

// The set is initialised before the stream can see it. The stream is optional and not owned, and
// must outlive this object because the destructor still uses it.
TXQConv::TXQConv(TXQ_IOStream* stroom) : vorigJaar_(std::make_unique<TAangifteData>()), stroom_(stroom)
{
    InitVorigJaar();
    if (stroom_) stroom_->VorigJaarSet = vorigJaar_.get();
}

TXQConv::~TXQConv()
{
    // Withdraws the pointer only if it is still this object's own, so a set registered later by
    // another converter stays in place.
    if (stroom_ && stroom_->VorigJaarSet == vorigJaar_.get()) stroom_->VorigJaarSet = nullptr;
}

void TXQConv::InitVorigJaar()
{
    // The qualification is needed because the member function hides the free function of the same
    // name.
    halvorin::InitVorigJaar(*vorigJaar_);
}

void TXQConv::KopieerWinstPakketten(const TLWinstPackage& pakket, TAangifteWaarden& doel)
{
    for (int i = 0; i < pakket.Count(); ++i) {
        const TLRowData* rij = pakket.GetRowData(i);
        if (!rij) continue;
        const std::string nummer = TrimSpaties(rij->VarIdx);
        // Limiting the text to three digits keeps `std::stoi` from overflowing; the range test
        // after it protects the arrays. " 42 " fills entry 42, while "1234", "0" and "501" are
        // skipped. When two rows carry the same number, the last one wins.
        if (!AlleenCijfers(nummer) || nummer.size() > 3) continue;
        const int n = std::stoi(nummer);
        if (n < 1 || n > 500) continue;
        // The row's stored fiscal values, whatever the display mode (commercial or fiscal) of the screen.
        doel.VpArray[n] = rij->Value0;
        doel.VpVjArray[n] = rij->Value1;
    }
}

// Works on the program's current return. The arrays are filled with the present values first
// because all 500 entries are written back afterwards; position 0 here is entry 1 there.
void TXQConv::KopieerWinstPakketten(THlvWinstData& winst)
{
    // Each master row's stored values by its number; entries without a row keep their value.
    TAangifteWaarden& doel = Aangifte();
    std::array<long double, 500> waarde{};
    std::array<long double, 500> vorigJaar{};
    for (std::size_t i = 0; i < waarde.size(); ++i) {
        waarde[i] = doel.VpArray[static_cast<int>(i) + 1];
        vorigJaar[i] = doel.VpVjArray[static_cast<int>(i) + 1];
    }
    KopieerWinstRijen(winst, waarde, vorigJaar);
    for (std::size_t i = 0; i < waarde.size(); ++i) {
        doel.VpArray[static_cast<int>(i) + 1] = waarde[i];
        doel.VpVjArray[static_cast<int>(i) + 1] = vorigJaar[i];
    }
}

void TXQConv::InitConvInfo(TConvInfo& info)
{
    // Whatever the list held, it ends with exactly one default record.
    info.assign(1, TConvRec{});
}

} // namespace halvorin
