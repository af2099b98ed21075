/*
 * Turns the amounts, lists and raw records of one return into totals and check results, and writes
 * them back into the same return object. Amounts sit in numbered array places, so a total is tied
 * to its sources by index alone. List rows come through the hooks of `LijstRekenstappen` and hold
 * pointers, so a loop over them writes through to the values behind them. Shareholder percentages
 * depend on capital V[36], which is why the balance step refreshes them too. The director check
 * can run alone or from `BerekenCBiljet`, which counts the bytes that the check has just set.
 */
#include "returnmodel/annual_account_totals.h"

#include "foundation/extended_bytes.h"
#include "foundation/names_addresses.h"
#include "returnmodel/book_year.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace halvorin {

namespace {

// Changes ASCII a to z only; accented letters keep their case.
std::string Hoofdletters(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string AlleenCijfers(const std::string& s)
{
    std::string uit;
    for (char c : s) {
        if (c >= '0' && c <= '9') uit += c;
    }
    return uit;
}

// The amount lies as raw bytes at an offset that need not be aligned, so it is copied out before
// conversion. The caller must keep the offset plus the size of `TExtendedBytes` within N.
template <std::size_t N>
long double RecordBedrag(const std::array<std::uint8_t, N>& record, std::size_t offset)
{
    TExtendedBytes bytes;
    std::memcpy(bytes.data(), record.data() + offset, bytes.size());
    return BytesNaarExtended(bytes);
}

template <std::size_t N>
void ZetRecordBedrag(std::array<std::uint8_t, N>& record, std::size_t offset, long double waarde)
{
    const TExtendedBytes bytes = ExtendedNaarBytes(waarde);
    std::memcpy(record.data() + offset, bytes.data(), bytes.size());
}

// One year's balance totals; `v` is that year's VpArray or VpVjArray, `g` the matching totals.
template <typename G>
void BalansTotalen(const EenBasisArray<long double, 500>& v, G& g)
{
    // Both ends count: som(1, 6) adds six items.
    auto som = [&](int van, int tot) {
        long double s = 0;
        for (int i = van; i <= tot; ++i) s += v[i];
        return s;
    };
    long double reserves = 0;
    for (int i : ReserveIndices()) reserves += v[i];
    // Places 7, 20, 32 and 47 are in none of the sums below.
    g[3] = som(1, 6) + v[440];
    g[4] = som(8, 13) + som(442, 446);
    g[5] = som(14, 19);
    g[6] = som(21, 24);
    g[7] = som(25, 31);
    g[8] = v[33];
    g[9] = som(34, 35);
    g[10] = som(36, 39) + reserves;
    g[11] = som(40, 46);
    g[12] = som(48, 60);
    // The group totals must be ready here. g[14] adds g[3] to g[9], g[15] adds g[10] to g[12], and
    // g[27] is the difference, 0 when both sides agree.
    g[14] = g[3] + g[4] + g[5] + g[6] + g[7] + g[8] + g[9];
    g[15] = g[10] + g[11] + g[12];
    g[27] = g[14] - g[15];
}

// Fills other places of the totals than `BalansTotalen` does, so neither overwrites the other.
template <typename G>
void ResultaatTotalen(const EenBasisArray<long double, 500>& v, G& g)
{
    auto som = [&](int van, int tot) {
        long double s = 0;
        for (int i = van; i <= tot; ++i) s += v[i];
        return s;
    };
    g[18] = som(121, 136) + som(435, 437);
    g[19] = som(137, 138);
    g[16] = som(139, 142);
    // Order matters from here on, since later lines read earlier totals. With g[18] = 1000, g[25]
    // = 700 and g[23] = -50, g[26] becomes 300 and g[24] becomes 250.
    g[20] = g[16] - v[143];
    g[21] = v[144] + som(451, 454) + som(146, 150) + v[430];
    g[22] = som(152, 165);
    g[17] = som(166, 168);
    g[28] = som(171, 174);
    g[23] = g[17] - g[28];
    g[25] = g[19] + g[20] + g[21] + g[22];
    g[26] = g[18] - g[25];
    g[24] = g[26] + g[23];
}

} // namespace

const std::vector<int>& ReserveIndices()
{
    static const std::vector<int> indices = {90, 91, 92, 93, 96, 97, 98, 99};
    return indices;
}

void TotaliseerBalans(TAangifteData& a)
{
    BalansTotalen(a.VpArray, a.GwwArray);
    BalansTotalen(a.VpVjArray, a.GwwVjArray);
    // Set for this year only; last year's array gets no such sum.
    a.VpArray[114] = a.VpArray[102] + a.VpArray[307];
    BerekenAandeelPercentages(a);
}

void TotaliseerResultaat(TAangifteWaarden& a)
{
    ResultaatTotalen(a.VpArray, a.GwwArray);
    ResultaatTotalen(a.VpVjArray, a.GwwVjArray);
}

void BerekenNietAftrekbareBedragen(TAangifteData& a)
{
    auto& V = a.VpArray;
    V[280] = lijst::Bedrag(LijstRekenstappen().DivTaxTotaalUitgedeeld, a);
    V[283] = V[281] - V[282];
    V[289] = V[287] - V[288];
    V[293] = V[291] - V[292];
    V[297] = V[295] - V[296];
    V[300] = V[307] + V[308];
    // V[300] must be set first. It reaches the grand total below only through V[306], as do V[304]
    // and V[305], so none of them is added there separately.
    V[306] = V[300] + V[304] + V[305];
    a.GwwArray[39] = V[280] + V[283] + V[285] + V[289] + V[293] + V[297] + V[299] + V[310] + V[311] + V[306];
}

void BerekenDeelnemingen(TAangifteData& a)
{
    // Cleared first, so that no amount of an earlier run stays in a place the list step leaves
    // alone.
    for (int i = 345; i <= 354; ++i) a.VpArray[i] = 0;
    lijst::Stap(LijstRekenstappen().DeelnemingBereken, a);
    a.JaNee[89] = a.Lijsten.Deelneming->IsLeeg() ? "n" : "j";
}

void BerekenAandeelhouders(TAangifteData& a)
{
    auto& V = a.VpArray;
    lijst::Stap(LijstRekenstappen().AandeelBereken, a);
    BerekenAandeelPercentages(a);
    // The loop below adds to these places, so without this reset each recalculation would count
    // the shareholders again.
    for (int i = 388; i <= 400; ++i) V[i] = 0;
    bool ingevuld = false;
    for (const TAandeelRij& r : lijst::Waarde(LijstRekenstappen().AandeelRijen, a)) {
        *r.TotaalBezit = *r.NominaleWaarde + *r.Pref + *r.Prior;
        // Only the count and the yes/no answer depend on this mark; the amounts are added for
        // unmarked rows as well.
        if (r.IsIngevuld) {
            V[390] += 1;
            ingevuld = true;
        }
        V[391] += *r.NominaleWaarde;
        V[392] += *r.Pref;
        V[393] += *r.Prior;
        V[395] += *r.BetaaldeRente;
        V[396] += *r.OntvangenRente;
        V[400] += *r.NomW_bj;
        V[388] += *r.Schuld;
        V[389] += *r.Vordering;
        V[397] += *r.Dividendaandeelhouder;
    }
    V[394] = V[391] + V[393] + V[392];
    a.JaNee[92] = ingevuld ? "j" : "n";
}

void BerekenAandeelPercentages(TAangifteData& a)
{
    const long double kapitaal = a.VpArray[36];
    for (const TAandeelRij& r : lijst::Waarde(LijstRekenstappen().AandeelRijen, a)) {
        long double perc = 0;
        // Rounds to two decimals: a holding of 12000 in a capital of 18000 gives 6666.67 + 0.5,
        // cut to 6667, so 66.67. Without a positive capital the share stays 0 and nothing is
        // divided.
        if (kapitaal > 0) perc = std::trunc(*r.TotaalBezit * 100 / kapitaal * 100 + 0.5L) / 100;
        *r.Perc = perc < 0 ? 0 : perc;
    }
}

void BerekenTonnagewinst(TAangifteData& a)
{
    auto& V = a.VpArray;
    a.GwwArray[131] = 0;
    V[314] = 0;
    TModelCWeergave modelC = lijst::Waarde(LijstRekenstappen().ModelC, a);
    // The answer and the totals of this view may be absent, so each pointer is tested before use.
    if (modelC.JaNee) modelC.JaNee->clear();
    for (long double* totaal : modelC.Totalen) {
        if (totaal) *totaal = 0;
    }
    for (const TSchipRij& r : modelC.Rijen) {
        if (*r.PercDeelname < 0.00001L) *r.PercDeelname = 0;
        // The ship page stores "j" (any case) for a ship that is new or was outside the EU for five years; that
        // ship takes the lower rate above 50,000 tons. Documents that hold "2" keep the lower rate as well.
        const bool laagTarief = *r.Indic == "2" || *r.Indic == "j" || *r.Indic == "J";
        const std::string indicator = laagTarief ? "x" : "";
        *r.Landcode = Hoofdletters(r.Landcode->substr(0, 3));
        long double dagbedrag = 0;
        std::int32_t dagen = 0;
        // The profit is multiplied by the share and cut to a whole amount: 1001 at 50% gives 500.
        // The added 0.0001 keeps a product stored just under a whole number from losing one.
        // Conversion to the return's currency follows, so V[314] adds converted amounts.
        const long double winst = TonnageWinst(indicator, *r.Tonnage, *r.Periode, dagbedrag, dagen);
        *r.Tarief = dagbedrag;
        *r.AantalDagen = dagen;
        *r.Winst = OmrekenenNaarValuta(a, std::trunc(winst * *r.PercDeelname / 100 + 0.0001L));
        V[314] += *r.Winst;
    }
    if (modelC.JaNee) *modelC.JaNee = a.JaNee[122];
    if (modelC.Totalen[0]) *modelC.Totalen[0] = V[314];
    if (V[314] != 0) a.GwwArray[131] = 1;
}

void ControleerApv(TAangifteData& a)
{
    auto& JN = a.JaNee;
    a.GwwArray[132] = 0;
    // These become "j" once a named row says so and otherwise stay empty, not "n".
    JN[113].clear();
    JN[114].clear();
    JN[115].clear();
    for (const TApvRij& r : lijst::Waarde(LijstRekenstappen().ApvRijen, a)) {
        *r.Fout = 0;
        r.Melding->clear();
        r.LandFout->clear();
        // Skipped only after clearing, so a row whose name was removed also loses its old
        // messages.
        if (r.NaamApv->empty()) continue;
        // A rejected country code gets its own mark and does not set `Fout`.
        if (!IsGeldigeLandCode(*r.Landcode, true, true, true)) *r.LandFout = "?";
        if (*r.IsVermogenIngebracht == "j") JN[113] = "j";
        if (*r.IsAandeelhouder == "j") JN[114] = "j";
        if (*r.HeeftTransacties == "j") JN[115] = "j";
        // A row shows one message, the first that applies in this order; the later tests are then
        // not reached.
        if (r.RechtsvormApv->empty()) {
            *r.Melding = "Vul rechtsvorm in";
        } else if (*r.IsVermogenIngebracht != "j" && *r.IsAandeelhouder != "j" && *r.HeeftTransacties != "j") {
            *r.Melding = "Antwoord ja op tenminste \xE9\xE9n van de drie vragen";
        } else if (*r.IsOnderneming == "j" && r.activiteitenond->empty()) {
            *r.Melding = "Vul activiteit in";
        }
        if (!r.Melding->empty()) *r.Fout = 1;
    }
    if (JN[113] == "j" || JN[114] == "j" || JN[115] == "j") a.GwwArray[132] = 1;
}

void ControleerOndEvc(TAangifteWaarden& a)
{
    a.OndHuidigeRij = std::clamp(a.OndHuidigeRij, 1, kAantalOndRecords);
    for (auto& record : a.OndRecords) {
        const std::string nummer = LeesRecordTekst(record, ondrecord::Huisnummerond, 10);
        // Written back into the record: "12-A" becomes "12". The 10 is the capacity of the field.
        ZetRecordTekst(record, ondrecord::Huisnummerond, 10, AlleenCijfers(nummer));
    }
}

void BerekenAbEvc(TAangifteWaarden& a)
{
    auto& B = a.BiljetArray;
    a.ABHuidigeRij = std::clamp(a.ABHuidigeRij, 1, kAantalABRecords);
    B[274] = 0;
    B[271] = 0;
    for (auto& record : a.ABRecords) {
        B[271] += RecordBedrag(record, abrecord::WinstAB);
        const long double aantal = RecordBedrag(record, abrecord::AantalAB);
        // A negative number is replaced by 0 in the record itself; the sum in B[271] does not use
        // it.
        if (aantal < 0) ZetRecordBedrag(record, abrecord::AantalAB, 0);
        const std::string nummer = LeesRecordTekst(record, abrecord::HuisnummerAB, 10);
        ZetRecordTekst(record, abrecord::HuisnummerAB, 10, AlleenCijfers(nummer));
    }
    B[273] = B[271];
    if (a.JaNee[149] == "j") B[274] = B[273];
}

// An empty result means the postcode was rejected. Blanks are removed only after the check, so
// `IsGeldigePostcode` sees the text as typed, in upper case.
std::string NormaliseerPostcode(const std::string& tekst)
{
    const std::string hoofd = Hoofdletters(tekst);
    if (!IsGeldigePostcode(hoofd)) return {};
    std::string uit;
    for (char c : hoofd) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) uit += c;
    }
    return uit;
}

void ControleerBestuurder(TAangifteWaarden& a, int nummer)
{
    if (nummer < 1 || nummer > kAantalBestuurders) return;
    namespace b = bestuurder;
    auto& record = a.Bestuurders[nummer];
    auto tekst = [&](std::size_t offset, std::size_t capaciteit) { return LeesRecordTekst(record, offset, capaciteit); };

    // A last name makes the record count as in use. Without one the checks are skipped, and the
    // writes at the end still clear old messages and the "valid" byte.
    const bool inGebruik = !tekst(b::AchterNaam, 40).empty();
    std::string melding1, melding2, melding3;
    std::string woonland = NormaliseerLandNLD(tekst(b::woonland, 10));
    if (woonland.size() > 10) woonland.resize(10);
    ZetRecordTekst(record, b::woonland, 10, woonland);
    bool geldig = false;
    if (inGebruik) {
        if (tekst(b::gebdat, 10).empty() && !SoFiNummerOk(tekst(b::Sofi, 10))) melding2 = "Vul geboortedatum of BSN in";
        // Later tests overwrite `melding1`, so the last failing one is shown: street wins over
        // house number, then postcode, then country code.
        if (!IsGeldigeLandCode(woonland, true, false, true)) melding1 = "Landcode?";
        if (woonland == "NLD") {
            // The field keeps its blanks; the normalised form serves only as a test. An empty
            // postcode gives no message.
            const std::string postcode = Hoofdletters(tekst(b::postcode, 40));
            ZetRecordTekst(record, b::postcode, 40, postcode);
            if (!postcode.empty() && NormaliseerPostcode(postcode).empty()) melding1 = "Postcode?";
            const std::string huisnummer = AlleenCijfers(tekst(b::huisnummer, 10));
            ZetRecordTekst(record, b::huisnummer, 10, huisnummer);
            if (huisnummer.empty()) melding1 = "Huisnummer?";
            if (tekst(b::Adres, 40).empty()) melding1 = "Straat?";
        } else if (!woonland.empty()) {
            if (tekst(b::huisnummer, 10).empty()) melding1 = "Huisnummer?";
            if (tekst(b::Adres, 40).empty()) melding1 = "Straat?";
        }
        if (RecordBedrag(record, b::Catalogusprijs) != 0 &&
            (tekst(b::Bouwjaar, 10).empty() || tekst(b::MerkAuto, 40).empty() || tekst(b::ModelAuto, 40).empty()))
            melding3 = "Vul Bouwjaar, merk en model in";
        geldig = melding1.empty() && melding2.empty() && melding3.empty();
    }
    ZetRecordTekst(record, b::Melding1, 40, melding1);
    ZetRecordTekst(record, b::Melding2, 40, melding2);
    ZetRecordTekst(record, b::Melding3, 40, melding3);
    record[b::InGebruik] = inGebruik ? 1 : 0;
    record[b::Geldig] = geldig ? 1 : 0;
}

void BerekenCBiljet(TAangifteWaarden& a)
{
    auto& B = a.BiljetArray;
    B[259] = B[253] + B[254] + B[255] + B[256] + B[257] + B[258];
    B[260] = 0;
    B[261] = 0;
    B[262] = 0;
    if (a.JaNee[149] == "j") {
        B[260] = B[259] - B[252];
        // Each record is checked before its two bytes are read, so the counts never rest on an
        // older check.
        for (int i = 1; i <= kAantalBestuurders; ++i) {
            ControleerBestuurder(a, i);
            if (a.Bestuurders[i][bestuurder::InGebruik]) B[261] += 1;
            if (a.Bestuurders[i][bestuurder::Geldig]) B[262] += 1;
        }
    }
    // The directors in use with something still missing. "Valid" is set only for a record in use,
    // so this cannot drop below 0.
    B[263] = B[261] - B[262];
}

} // namespace halvorin
