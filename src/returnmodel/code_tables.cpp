/*
 * Keeps the fixed code lists for returns, periods, tasks, statuses, assessments and sending, with
 * the lookups that turn a code into a text, a letter or another code. Each list is built at its
 * first use and handed out as a shared constant reference. Some lists are searched by code, others
 * are read by position, so the order of their rows is part of their meaning. Unknown codes usually
 * end in a neutral value, while the two conversions from a list position to a code throw. The
 * remaining functions derive book years, planning months and assessment numbers from dates and
 * years.
 */
#include "returnmodel/code_tables.h"

#include "foundation/date_routines.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace halvorin {

namespace {

// The campaign year: the year after the tax year.
constexpr std::int32_t kCampagneJaar = BelastingJaar + 1;

// Ignores case for ASCII letters only, and the lengths must be equal, so a code never matches on
// its first part alone.
bool GelijkZonderCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto klein = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return klein(x) == klein(y);
           });
}

// A whole number of digits only; raises with the platform's conversion message otherwise.
std::int32_t GeheelGetal(const std::string& tekst)
{
    // At most nine digits are accepted, so the value always fits in 32 bits and `std::stoi` cannot
    // overflow. Signs, blanks and an empty text are refused.
    if (tekst.empty() || tekst.size() > 9 || !std::all_of(tekst.begin(), tekst.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        throw std::runtime_error("'" + tekst + "' is not a valid integer value");
    }
    return std::stoi(tekst);
}

// What a return type code leads to. `BelastingMiddel` is a row position in `BelastingMiddelTabel`:
// type 200 has 4, the "VpB" row.
struct TAangifteSoortAfleiding {
    std::int32_t Code;
    std::int32_t BelastingMiddel;
    const char* Afkorting;
    char Letter;
};

// Holds the same type codes as `AangifteSoortTabel`, so a new type needs a row in both.
const std::vector<TAangifteSoortAfleiding>& AangifteSoortAfleidingen()
{
    static const std::vector<TAangifteSoortAfleiding> tabel = {
        {110, 1, "IB", 'H'},      {125, 1, "VA IB", 'H'}, {150, 6, "Zfw", 'S'},   {180, 6, "Zvw", 'W'},
        {190, 6, "VA Zvw", 'W'},  {140, 6, "Waz", 'W'},   {170, 1, "CA", 'P'},    {200, 4, "VpB", 'V'},
        {210, 4, "VA VpB", 'V'},  {400, 2, "LB", 'A'},    {300, 3, "OB", 'F'},    {155, 8, "VIA", 'G'},
        {160, 7, "Sbt", 'T'},     {310, 5, "ICP", 'I'},
    };
    return tabel;
}

// Returns a pointer into the static table, which stays valid, or null for an unknown type. Its
// three callers each put their own default in place of null.
const TAangifteSoortAfleiding* ZoekAangifteSoort(std::int32_t soort)
{
    for (const auto& r : AangifteSoortAfleidingen()) {
        if (r.Code == soort) return &r;
    }
    return nullptr;
}

} // namespace

// The position of a row is its code, from 1 for "IB" to 13 for "Uitst". Inserting or moving a row
// would change the meaning of stored codes and of `TAangifteSoortAfleiding`; a row added at the
// end also needs a higher limit in `BelastingMiddelNaam`.
const std::vector<TBelastingMiddelRec>& BelastingMiddelTabel()
{
    static const std::vector<TBelastingMiddelRec> tabel = {
        {"", ""},
        {"IB", "Inkomstenbelasting"},
        {"LB", "Loonbelasting"},
        {"OB", "Omzetbelasting"},
        {"VpB", "Vennootschapbelasting"},
        {"ICP", "Intracommunautaire prestaties"},
        {"Zvw", "Zorgverzekering"},
        {"Toesl", "Toeslagen"},
        {"VIA", "Vooringevulde aangifte"},
        {"SUP", "OB Suppletie"},
        {"Schenk", "Schenkbelasting"},
        {"Erf", "Erfbelasting"},
        {"DivB", "Dividendbelasting"},
        {"Uitst", "Uitstelregeling"},
    };
    return tabel;
}

// The codes have gaps, so a row's position differs from its code and `PeriodeNaam` compares codes
// instead.
const std::vector<TCodeOmsRec>& PeriodeTabel()
{
    static const std::vector<TCodeOmsRec> tabel = [] {
        std::vector<TCodeOmsRec> t = {{0, ""}};
        // Codes 1 to 12 equal the month number, which is also the index in `MaandNamen`.
        for (int maand = 1; maand <= 12; ++maand) t.push_back({maand, MaandNamen[maand]});
        t.insert(t.end(), {
                              {13, "januari volgend jaar"},
                              {14, "februari volgend jaar"},
                              {19, "0e kwartaal vanaf november"},
                              {20, "0e kwartaal vanaf december"},
                              {21, "1e kwartaal"},
                              {22, "1e kwartaal vanaf februari"},
                              {23, "1e kwartaal vanaf maart"},
                              {24, "2e kwartaal"},
                              {25, "2e kwartaal vanaf mei"},
                              {26, "2e kwartaal vanaf juni"},
                              {27, "3e kwartaal"},
                              {28, "3e kwartaal vanaf augustus"},
                              {29, "3e kwartaal vanaf september"},
                              {30, "4e kwartaal"},
                              {31, "4e kwartaal vanaf november"},
                              {32, "4e kwartaal vanaf december"},
                              {40, "Geheel jaar"},
                              {41, "2e boekjaar"},
                              {51, "1e halfjaar"},
                              {52, "2e halfjaar"},
                              {71, "januari/februari"},
                              {72, "april/mei"},
                              {73, "juli/augustus"},
                              {74, "oktober/november"},
                          });
        // Gives codes 81 to 93 for the thirteen four-week periods: period 5 is code 85.
        for (int n = 1; n <= 13; ++n) t.push_back({80 + n, "4weken periode " + std::to_string(n)});
        t.insert(t.end(), {
                              {95, "correctie over jaar"},
                              {96, "jaarloonopgaaf"},
                              {97, "Eerstedagmelding"},
                              {98, "Conserverende aanslag"},
                              {99, "Voorlopige aangifte"},
                          });
        return t;
    }();
    return tabel;
}

// Row 0 is the empty task. `TTAken2TaakCode` and `TaakCode2TTaken` skip it by adding 1 to the
// index, so it must stay in front and the nine tasks must keep their order.
const std::vector<TCodeOmsRec>& TaakCodeTabel()
{
    static const std::vector<TCodeOmsRec> tabel = {
        {100, ""},
        {200, "Voorbereiden"},
        {300, "Invoeren"},
        {400, "Controleren"},
        {500, "Accordering klant"},
        {600, "Verzenden"},
        {700, "Voorlopige aanslag"},
        {800, "Definitieve aanslag"},
        {900, "Bezwaar en beroep"},
        {999, "Gereed"},
    };
    return tabel;
}

// Read by position in `TBezwaarBeroep2bbCode`, so the order of the rows is fixed.
const std::vector<TCodeOmsRec>& BezwaarBeroepTabel()
{
    static const std::vector<TCodeOmsRec> tabel = {
        {60, "In bezwaar"},
        {70, "In beroep"},
        {80, "In hoger beroep"},
        {90, "In cassatie"},
    };
    return tabel;
}

// The last value of a row is the task that follows from the status, as a code of `TaakCodeTabel`.
// It can point back: 4100 (checked, OK) leads to 500, but 4200 (not OK) returns to 300, entering.
// The empty first row must stay in front, since `StatusCodeIndex` returns its position for an
// unknown code.
const std::vector<TStatusCodeOmsRec>& StatusCodeTabel()
{
    static const std::vector<TStatusCodeOmsRec> tabel = {
        {999, "", 100},
        {1000, "Nieuw aangemaakt", 300},
        {2000, "Geconverteerd", 200},
        {2040, "Overgenomen uit aangifteprogramma van andere uitgever", 999},
        {2050, "Overgenomen uit Solo versie", 200},
        {2060, "Aangifte afgesplitst", 200},
        {2070, "Partner is verwijderd uit de aangifte", 300},
        {2080, "Aangiften aangever en partner samengevoegd", 300},
        {2090, "Aangever en partner zijn verwisseld", 300},
        {2100, "Geconverteerde aangifte in gebruik genomen", 300},
        {2900, "Aangifte opnieuw aanmaken/converteren", 200},
        {3000, "Bezig met invoeren aangifte", 300},
        {3300, "Aangifte invoeren afgerond", 400},
        {3900, "Terug naar taak Invoeren", 300},
        {4000, "Bezig met controleren aangifte", 400},
        {4100, "Aangifte gecontroleerd, OK", 500},
        {4200, "Aangifte gecontroleerd, niet OK", 300},
        {5000, "Verzendbestanden aangemaakt", 500},
        {5100, "Wacht op akkoord klant", 500},
        {5150, "Klant akkoord, wacht op akkoord partner", 500},
        {5200, "Klant akkoord", 600},
        {5300, "Klant niet akkoord", 300},
        {5400, "Fout bij akkoord klant", 500},
        {6000, "Gereed voor verzending naar Belastingdienst", 600},
        {6100, "Verzonden naar Belastingdienst, niet bevestigd", 600},
        {6150, "Verzonden naar Belastingdienst", 700},
        {6200, "Geaccepteerd", 700},
        {6300, "Geweigerd door Belastingdienst", 600},
        {6350, "Verzenden mislukt", 600},
        {6400, "Papieren biljet verzonden naar Belastingdienst", 700},
        {6500, "Aangifte niet versturen", 999},
        {6600, "Klant stuurt de aangifte zelf in", 700},
        {7000, "Wacht op voorlopige aanslag", 700},
        {7100, "Voorlopige aanslag ontvangen", 700},
        {7200, "Voorlopige aanslag conform verwachting", 800},
        {7300, "Voorlopige aanslag wijkt af, geen aktie", 800},
        {7400, "Voorlopige aanslag wijkt af, in bezwaar", 900},
        {7600, "Voorlopige aanslag wijkt af, opnieuw inzenden", 300},
        {8000, "Wacht op definitieve aanslag", 800},
        {8100, "Definitieve aanslag ontvangen", 800},
        {8200, "Definitieve aanslag conform verwachting", 999},
        {8300, "Definitieve aanslag wijkt af, geen aktie", 999},
        {8400, "Definitieve aanslag wijkt af, in bezwaar", 900},
        {8400, "Definitieve aanslag wijkt af, in bezwaar", 900},
        {8500, "Definitieve aanslag wijkt af, direct in beroep", 900},
        {8600, "Definitieve aanslag wijkt af, opnieuw inzenden", 300},
        {9000, "Bezwaarschrift opstellen", 900},
        {9050, "Pro forma in bezwaar gegaan", 900},
        {9100, "Bezwaarschrift ingediend", 900},
        {9200, "Uitspraak op bezwaar ontvangen", 900},
        {9210, "Bezwaar toegewezen", 999},
        {9220, "Bezwaar niet toegewezen, geen verdere aktie", 999},
        {9230, "Bezwaar niet toegewezen, in beroep", 900},
        {9290, "Bezwaar teruggetrokken", 800},
        {9500, "Beroep voorbereiden", 900},
        {9510, "Pro forma in beroep gegaan", 900},
        {9520, "Beroepschrift ingediend", 900},
        {9530, "Uitspraak beroep ontvangen", 900},
        {9540, "Beroep toegewezen", 999},
        {9550, "Beroep niet toegewezen, geen verdere aktie", 999},
        {9560, "Beroep niet toegewezen, in hoger beroep gaan", 900},
        {9570, "Beroep niet toegewezen, in sprongcassatie gaan", 900},
        {9590, "Beroep ingetrokken", 800},
        {9600, "Hoger beroep voorbereiden", 900},
        {9610, "Onvolledig hoger-beroepsschrift ingegediend", 900},
        {9620, "In hoger beroep gegegaan", 900},
        {9630, "Uitspraak hoger beroep ontvangen", 900},
        {9640, "Hoger beroep toegewezen", 900},
        {9650, "Hoger beroep niet toegewezen, geen verdere aktie", 999},
        {9660, "Hoger beroep niet toegewezen, in cassatie", 900},
        {9690, "Hoger beroep ingetrokken", 800},
        {9700, "In cassatie gaan voorbereiden", 900},
        {9710, "Pro-forma cassatieberoep ingediend", 900},
        {9720, "In cassatie gegaan", 900},
        {9730, "Uitspraak cassatie ontvangen", 900},
        {9740, "Cassatie toegewezen", 999},
        {9750, "Cassatie niet toegewezen", 999},
        {9790, "Cassatie ingetrokken", 800},
        {9990, "Aangifte hoeft niet te worden ingediend", 999},
        {9998, "Aangifte wordt niet verder behandeld", 999},
        {9999, "Aangifte afgehandeld", 999},
    };
    return tabel;
}

// Its order is not numerical, so a row has to be found by its code and not by position or a binary
// search.
const std::vector<TCodeOmsRec>& AangifteSoortTabel()
{
    static const std::vector<TCodeOmsRec> tabel = {
        {110, "Inkomstenbelasting"},
        {125, "VA/VT inkomstenbelasting"},
        {150, "Ziekenfondswet"},
        {180, "Zorgverzekeringswet"},
        {190, "VA zorgverzekeringswet"},
        {140, "Waz"},
        {170, "Conserverende aanslag"},
        {200, "Vennootschapbelasting"},
        {210, "VA vennootschapsbelasting"},
        {400, "Loonbelasting"},
        {300, "Omzetbelasting"},
        {155, "Vooraf Ingevulde Aangifte"},
        {160, "Service Bericht Toeslagen"},
        {310, "Intra Communautaire Prestaties"},
    };
    return tabel;
}

// The row with an empty code gives an empty description, so a missing code is not shown as unknown
// by `AanslagCodeOmschrijving`.
const std::vector<TAanslagSoortRec>& AanslagSoortTabel()
{
    static const std::vector<TAanslagSoortRec> tabel = {
        {"CALC", "berekende aanslag vlgs. Brix Business software"},
        {"VRL", "Voorlopige aanslag"},
        {"VTG", "Voorlopige teruggaaf"},
        {"DEF", "Definitieve aanslag"},
        {"NAV", "Navorderingsaanslag"},
        {"BSG", "Beschikking"},
        {"UOB", "Uitspraak op bezwaarschrift"},
        {"KVV", "Kennisgeving n.a.v. verzoek vermind. voorl. aanslag"},
        {"VAI", "Verhogingsaanslag (inkomstenbelasting)"},
        {"NAH", "Naheffingsaanslag"},
        {"KNG", "Kennisgeving"},
        {"ASL", "Aanslag"},
        {"AMB", "Ambtshalve aanslag"},
        {"AVA", "Ambtshalve voorlopige aanslag"},
        {"CA", "Conserverende aanslag"},
        {"===", "Onbekende aanslagsoort"},
        {"---", "(geen aanslagsoort aanwezig)"},
        {"VRM", "Vermindering"},
        {"", ""},
        {"VIA", "Vooraf Ingevulde Aangifte"},
        {"SBT", "Service bericht toeslagen"},
        {"SBU", "Service bericht uitstel"},
        {"EVA", "Eerste voorlopige aanslag"},
        {"OVA", "Automatische voorlopige aanslag"},
    };
    return tabel;
}

// Row 0 doubles as the answer for an unknown code, so it must stay in front with its empty text
// and blank letter.
const std::vector<TEkaStatusRec>& EkaStatusTabel()
{
    static const std::vector<TEkaStatusRec> tabel = {
        {0, "", ' ', ""},
        {1, "Te beoordelen", 'n', "O"},
        {3, "Komt overeen", 'k', "="},
        {5, "Wijkt af", 'w', "?"},
        {6, "Aangifte corrigeren", 'o', "<-"},
        {7, "Bezwaar te maken", 'b', "!!"},
        {9, "Pro-forma bezwaar gemaakt", 'p', ">!"},
        {10, "In bezwaar gegaan", 'i', "->"},
        {15, "Uitspraak ontvangen", 'u', "U"},
        {17, "In (hoger) beroep", 'h', "H"},
        {20, "Afgehandeld", 'a', "ok"},
        {25, "Afgehandeld, geen resultaat ", 'x', "~"},
        {999, "In archief", 'g', "a"},
    };
    return tabel;
}

// Row 0 means that no medium was chosen. The other rows are found by letter or by position, so
// both must stay stable.
const std::vector<TVerzendMediumRec>& VerzendMediumTabel()
{
    static const std::vector<TVerzendMediumRec> tabel = {
        {'\0', ""},
        {'g', "Niet verzenden (Geen aangifte doen)"},
        {'a', "Niet verzenden (Eerder ingezonden)"},
        {'e', "Elektronisch (BAPI certificaten)"},
        {'n', "Elektronisch (BAPI pincode)"},
        {'d', "Elektronisch (DigiPoort)"},
        {'v', "Elektronisch (Brix Business verzendservice)"},
        {'i', "Elektronisch (DigiD)"},
        {'w', "Elektronisch (Webservice)"},
        {'p', "Papier (Q-biljet op Pdf)"},
        {'q', "Overschrijven op uitgereikte biljet"},
        {'z', "Niet verzenden (Klant stuurt in)"},
    };
    return tabel;
}

std::string BelastingMiddelNaam(std::int32_t code)
{
    // Position 0 is the empty row and is treated as unknown, just like a negative code or one
    // above 13.
    if (code < 1 || code > 13) return "onbekend belastingmiddel";
    return BelastingMiddelTabel()[static_cast<std::size_t>(code)].Omschrijving;
}

// Code 0 is in the table and gives an empty text; only a code without a row gives "onbekende
// periode".
std::string PeriodeNaam(std::int32_t code)
{
    for (const TCodeOmsRec& r : PeriodeTabel()) {
        if (r.Code == code) return r.Oms;
    }
    return "onbekende periode";
}

// Counts on past December: code 31, the quarter from November, ends in month 13, which is January
// of the next year, and code 32 in month 14. A quarter that starts a month later also ends a month
// later, so code 22, from February, gives 4. Codes without a case, such as the four-week periods
// 81 to 93, give 0.
std::int32_t LaatsteMaandVanPeriode(std::int32_t code)
{
    switch (code) {
    case 1: return 1;
    case 2: case 71: return 2;
    case 3: case 21: return 3;
    case 4: case 22: return 4;
    case 5: case 23: case 72: return 5;
    case 6: case 24: case 51: return 6;
    case 7: case 25: return 7;
    case 8: case 26: case 73: return 8;
    case 9: case 27: return 9;
    case 10: case 28: return 10;
    case 11: case 29: case 74: return 11;
    case 12: case 30: case 40: case 52: return 12;
    case 31: return 13;
    case 32: return 14;
    default: return 0;
    }
}

// Derives the next book year from the last day of the old one: 31-12-2021 gives 01-01-2022 to
// 31-12-2022, and 30-06-2021 gives 01-07-2021 to 30-06-2022. The two results are written only on
// success, so on false the caller's texts are unchanged.
bool ConverteerBoekjaar(const std::string& oudEinde, std::string& nieuwBegin, std::string& nieuwEinde)
{
    try {
        if (oudEinde.empty()) return false;
        const std::string grens = "3112" + std::to_string(kCampagneJaar);
        // An old book year that ends after the campaign year is refused.
        if (DatumTekstEerder(grens, oudEinde)) return false;
        const std::string begin = VolgendeDag(oudEinde);
        // Only a book year that starts on the first of a month is carried on. An empty `begin`
        // also stops here, because its first two characters are not "01".
        if (begin.substr(0, 2) != "01") return false;
        // One year later and then one day back gives the last day of a full year.
        const std::string einde = VorigeDag(DatumTekstJaarLater(begin, false));
        if (begin.empty() || einde.empty()) return false;
        nieuwBegin = begin.substr(0, 8);
        nieuwEinde = einde.substr(0, 8);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ConverteerBoekjaar: ") + e.what());
        return false;
    }
}

// Compares with exact case, unlike the two tests below. An unknown code stays visible in the
// answer: "XYZ" gives "Onbekend (XYZ)".
std::string AanslagCodeOmschrijving(const std::string& code)
{
    for (const TAanslagSoortRec& r : AanslagSoortTabel()) {
        if (r.Code == code) return r.Omschrijving;
    }
    return "Onbekend (" + code + ")";
}

// A code can be neither provisional nor final: "NAV" and "BSG", for example, fail both this test
// and `IsDefinitieveAanslag`.
bool IsVoorlopigeAanslag(std::string_view code)
{
    for (std::string_view c : {"VRL", "VTG", "EVA", "OVA", "AVA"}) {
        if (GelijkZonderCase(code, c)) return true;
    }
    return false;
}

bool IsDefinitieveAanslag(std::string_view code)
{
    for (std::string_view c : {"ASL", "DEF", "AMB"}) {
        if (GelijkZonderCase(code, c)) return true;
    }
    return false;
}

// Returns 0 for an unknown type, the position of the empty row in `BelastingMiddelTabel`.
std::int32_t AangifteSoortNaarBelastingMiddel(std::int32_t soort)
{
    const TAangifteSoortAfleiding* r = ZoekAangifteSoort(soort);
    return r ? r->BelastingMiddel : 0;
}

std::string AangifteSoortAfkorting(std::int32_t soort)
{
    const TAangifteSoortAfleiding* r = ZoekAangifteSoort(soort);
    return r ? r->Afkorting : "";
}

std::string AangifteSoortLetter(std::int32_t soort)
{
    const TAangifteSoortAfleiding* r = ZoekAangifteSoort(soort);
    // An unknown type gets "X", so the result is one character long in either case and can start
    // an assessment number.
    return std::string(1, r ? r->Letter : 'X');
}

// Unknown codes give 0, the empty row, so `EkaStatusTekst` and `EkaStatusLetter` can use the
// result as an index without a test.
std::int32_t EkaStatusIndex(std::int32_t code)
{
    const auto& tabel = EkaStatusTabel();
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        if (tabel[i].Code == code) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::string EkaStatusTekst(std::int32_t code)
{
    return EkaStatusTabel()[static_cast<std::size_t>(EkaStatusIndex(code))].Tekst;
}

char EkaStatusLetter(std::int32_t code)
{
    return EkaStatusTabel()[static_cast<std::size_t>(EkaStatusIndex(code))].Letter;
}

// Translates a status name into the numbers that `MigratieStatusTekst` can describe. An empty text
// returns false silently, an unknown name also reports an error; in both cases `status` keeps its
// old value.
bool MigratieStatusUitTekst(const std::string& tekst, std::int32_t& status)
{
    const std::string t = TrimSpaties(tekst);
    if (t.empty()) return false;
    struct Regel {
        const char* tekst;
        std::int32_t status;
    };
    // Several names share a number: every step on the way gives 50 and every failure 70. "Success"
    // still counts as busy; only "Finished" gives 60.
    static const Regel regels[] = {
        {"NotSet", 30},
        {"NotImported", 70},
        {"Fail", 70},
        {"CorrectnessError", 70},
        {"Stopped", 70},
        {"KickedOff", 50},
        {"ImportAangiften", 50},
        {"Success", 50},
        {"Decrypting", 50},
        {"Unzipping", 50},
        {"InitializingDbAangiftenContents", 50},
        {"InitializingDBSQLContents", 50},
        {"ImportSQLContents", 50},
        {"Finished", 60},
    };
    for (const Regel& r : regels) {
        if (GelijkZonderCase(t, r.tekst)) {
            status = r.status;
            return true;
        }
    }
    FoutMelding("Onbekende migratiestatus: " + tekst);
    return false;
}

std::string MigratieStatusTekst(std::int32_t status)
{
    switch (status) {
    case 0: return "";
    case 10: return "Gemigreerd via bulk-migratie";
    case 20: return "Exportbestand aangemaakt";
    case 30: return "Migratiebestand geupload, wacht op Corvane";
    case 40: return "Geen antwoord van Corvane";
    case 50: return "Corvane is bezig met migratie";
    case 60: return "Migratie succesvol";
    case 70: return "Fout bij migratie";
    // A number without a text of its own is shown as such, so it can still be recognised.
    default: return "Migratiestatus = " + std::to_string(status);
    }
}

// Numbers months from January of the campaign year, which is 1: "15032023" with campaign year 2022
// gives 3 + 12 = 15. The day is ignored. A date before the campaign year or with unreadable digits
// is reported and gives 0, the same as an empty date.
std::int32_t DatumToPlanMaand(const std::string& datum, std::int32_t campagneJaar)
{
    if (datum.empty()) return 0;
    try {
        // `substr` throws when it starts past the end of the text. The `min` prevents that, so a
        // text that is too short ends in the conversion message of `GeheelGetal`.
        const std::int32_t maand = GeheelGetal(datum.substr(std::min<std::size_t>(2, datum.size()), 2));
        const std::int32_t jaar = GeheelGetal(datum.substr(std::min<std::size_t>(4, datum.size()), 4));
        if (jaar < campagneJaar) {
            throw std::runtime_error("Plandatum ligt voor Campagne Jaar(" + std::to_string(campagneJaar) + ")");
        }
        return maand + 12 * (jaar - campagneJaar);
    } catch (const std::exception& e) {
        FoutMelding("DatumToPlanMaand (" + datum + "):" + "\r\n" + e.what());
        return 0;
    }
}

// The reverse of `DatumToPlanMaand`, but always counted from `kCampagneJaar`, so the number must
// have been made with that same year. 15 gives March of the year after it; numbers above 24 share
// one text.
std::string PlanMaandTekst(std::int32_t maand)
{
    if (maand <= 0) return "";
    if (maand <= 12) return MaandNamen[static_cast<std::size_t>(maand)] + " " + std::to_string(kCampagneJaar);
    if (maand <= 24) {
        return MaandNamen[static_cast<std::size_t>(maand - 12)] + " " + std::to_string(kCampagneJaar + 1);
    }
    return "Na " + std::to_string(kCampagneJaar + 1);
}

std::string VerzendMediumTekst(std::string_view letter)
{
    if (letter.empty()) return "";
    for (const TVerzendMediumRec& r : VerzendMediumTabel()) {
        // Only the first character counts, with exact case. The row without a letter is passed
        // over, so a zero character never matches it.
        if (r.Letter != '\0' && r.Letter == letter[0]) return r.Tekst;
    }
    return "";
}

std::string VerzendMediumLetter(std::int32_t index)
{
    const auto& tabel = VerzendMediumTabel();
    // Position 0, no medium chosen, gives an empty text, and so does a position outside the table.
    if (index < 1 || index >= static_cast<std::int32_t>(tabel.size())) return "";
    return std::string(1, tabel[static_cast<std::size_t>(index)].Letter);
}

// Replaces the contents of the list with the numbers to choose from. Each starts with the type
// letter, a point and the last digit of the year: type 200 for 2021 gives "V.1", so the first line
// reads "V.10.01 Voorlopige aanslag".
void VulAanslagnummers(std::int32_t soort, std::int32_t jaar, std::vector<std::string>& lijst)
{
    lijst.clear();
    const std::string jaarTekst = std::to_string(jaar);
    const std::string prefix = AangifteSoortLetter(soort) + "." + jaarTekst.back();
    static const char* const nieuw[] = {
        "0.01 Voorlopige aanslag",  "0.02 Voorlopige aanslag",  "0.03 Voorlopige aanslag",
        "0.04 Voorlopige aanslag",  "0.05 Voorlopige aanslag",  "0.06 Voorlopige aanslag",
        "6.01 Definitieve aanslag", "6.02 Definitieve aanslag", "6.03 Definitieve aanslag",
        "7 1e Navorderingsaanslag", "8 2e Navorderingsaanslag", "9 3e Navorderingsaanslag",
    };
    static const char* const oud[] = {
        "0 1e Voorlopige aanslag", "1 2e Voorlopige aanslag",   "2 3e Voorlopige aanslag",
        "3 4e Voorlopige aanslag", "4 5e Voorlopige aanslag",   "5 6e Voorlopige aanslag",
        "6 Definitieve aanslag",   "7 1e Navorderingsaanslag", "8 2e Navorderingsaanslag",
        "9 3e Navorderingsaanslag",
    };
    // Years after 2010 use the longer numbers. Type 110 for 2010 still gives "H.00 1e Voorlopige
    // aanslag".
    if (jaar > 2010) {
        for (const char* regel : nieuw) lijst.push_back(prefix + regel);
    } else {
        for (const char* regel : oud) lijst.push_back(prefix + regel);
    }
    // The last three lines carry no number, only the year.
    const std::string vier = jaarTekst.substr(0, 4);
    lijst.push_back("     Bezwaarschrift jr " + vier);
    lijst.push_back("     Beroepschrift jr " + vier);
    lijst.push_back("     Cassatie over " + vier);
}

// Returns 0 for an unknown code, which is also the position of the empty row 999, so the caller
// cannot tell the two apart.
std::int32_t StatusCodeIndex(std::int32_t code)
{
    const auto& tabel = StatusCodeTabel();
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        if (tabel[i].Code == code) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t StatusCodeVolgendeTaak(std::int32_t code)
{
    const auto& tabel = StatusCodeTabel();
    for (const TStatusCodeOmsRec& r : tabel) {
        if (r.Code == code) return r.TaakCode;
    }
    // The same task as in the empty first row, so an unknown status leads to the empty task.
    return 100;
}

// Index 0 is "Voorbereiden" (200) and index 8 is "Gereed" (999). Another index throws, because it
// would read the empty row or run past the table.
std::int32_t TTAken2TaakCode(std::int32_t index)
{
    if (index < 0 || index > 8) {
        throw std::out_of_range("tk=" + std::to_string(index) + " niet gevonden in TTAken2TaakCode");
    }
    return TaakCodeTabel()[static_cast<std::size_t>(index) + 1].Code;
}

bool TaakCode2TTaken(std::int32_t code, std::int32_t& index)
{
    for (std::int32_t i = 0; i <= 8; ++i) {
        if (TaakCodeTabel()[static_cast<std::size_t>(i) + 1].Code == code) {
            index = i;
            return true;
        }
    }
    // 0 is also the valid index of task 200, so the caller must look at the return value. The
    // empty task 100 ends here too, since the search starts at row 1.
    index = 0;
    return false;
}

// 0 to 3 give 60, 70, 80 and 90; another index throws before the table is read.
std::int32_t TBezwaarBeroep2bbCode(std::int32_t index)
{
    if (index < 0 || index > 3) {
        throw std::out_of_range("bbk=" + std::to_string(index) + " niet gevonden in TBezwaarBeroep2bbCode");
    }
    return BezwaarBeroepTabel()[static_cast<std::size_t>(index)].Code;
}

} // namespace halvorin
