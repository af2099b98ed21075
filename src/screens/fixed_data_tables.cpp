/*
 * Supplies the rules behind the fixed-data pages without needing a window: the functions take the
 * return's numbered arrays or the shared tables and answer lists, codes and texts. Two of them
 * also change the return. KiesBelastingkantoor settles the office code in the text slots and
 * answers an index into the list it is given, which must be the list on display.
 * BerekenValutaPagina brings the currency table and the return into line before the conversion
 * factor is determined.
 */
#include "screens/fixed_data_tables.h"

#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "foundation/tax_offices.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace halvorin {

const std::vector<TOverzichtLink>& OverzichtLinks()
{
    // Built once, on the first call, and shared by reference. The escape \xF3 is the single
    // Latin-1 byte of an accented o, so the encoding of the source cannot alter the caption; the r
    // that follows is no hex digit and ends the escape.
    static const std::vector<TOverzichtLink> links{
        {"Vaste gegevens ", "Bedrijfsgegevens", "Bedrijfsgegevens", omBedrijfsgegevens, -1},
        {"Fiscale eenheid ", "Overzicht fiscale eenheid", "Fiscale eenheid", omFiscaleEenheid, -1},
        {"Jaarstukken ", "Balans", "Balans", omBalansDj, omBalansVj},
        {"Jaarstukken ", "Winst- en verliesrekening", "Winst- en verliesrekening", omWinstDj, omWinstVj},
        {"Jaarstukken ", "Gegevens jaarstuk", "Gegevens jaarstuk", -1, -1},
        {"Jaarstukken ", "Specificaties bij jaarstukken", "Spec. herinvesteringsreserve", -1, -1},
        {"Opgaaf ", "Algemene gegevens", "1. Vragen over aangifte", -1, -1},
        {"Opgaaf ", "Verliesverrekening", "3.1 Verliesverrekening Carry back", omVerlies, -1},
        {"Opgaaf ", "Niet-aftrekbare bedragen", "4 Aan dividendbelasting onderworpen winstuitdelingen",
         omNietAftrekbaar, -1},
        {"Aangifte ", "Overzicht", "Overzicht belastingberekening", -1, -1},
        {"Aangifte ", "Berekening belastbaar bedrag", "1 Fiscale winst", omBelastbaar, -1},
        {"Aangifte ", "Berekening belasting", "15 Belastingbedrag v\xF3\xF3r aftrek", omBelasting, -1},
        {"Investeringen ", "Investeringsaftrek", "Investeringsaftrek", omInvestering, -1},
        {"Investeringen ", "Desinvesteringsbijtelling", "Desinvesteringsbijtelling", omDesinvestering, -1},
        {"Investeringen ", "Investeringen uit voorgaande jaren", "Investeringen uit voorgaande jaren", omInvVoorgaand,
         -1},
        {"Deelnemingen", "Deelnemingen", "Spec. deelnemingen", omDeelnemingen, -1},
        {"Andere specificaties ", "Aandeelhouders", "Aandeelhouders", omAandeelhouders, -1},
        {"Andere specificaties ", "Elders belast", "Voorkoming dubbele belasting", omEldersBelast, -1},
        {"Andere specificaties ", "Houdster, licentie e.d.", "Houdster-, licentie- en/of financieringsactiviteiten",
         omHoudster, -1},
        {"Andere specificaties ", "Winst uit zeescheepvaart", "Spec. winst uit zeescheepvaart", omZeescheepvaart, -1},
        {"Andere specificaties ", "Innovatiebox", "Spec. Innovatiebox", omInnovatiebox, -1},
        {"Andere specificaties ", "Willekeurige afschrijvingen", "Spec. willekeurige afschrijvingen", omWillekeurig,
         -1},
        {"Andere specificaties ", "Van aftrek uitgesloten boetes", "Spec. Van aftrek uitgesloten boetes", omBoetes,
         -1},
        {"Andere specificaties ", "Niet aftrekbare kosten",
         "Spec. Overige kosten die niet of gedeeltelijk aftrekbaar zijn", omNietAftrekbareKosten, -1},
        {"Andere specificaties ", "APV", "Spec. Afgezonderd particulier vermogen", omApv, -1},
        {"Andere specificaties ", "Generieke renteaftrekbeperking", "Generieke renteaftrekbeperking (1/4)",
         omRenteaftrek, -1},
    };
    return links;
}

namespace {

template <class L>
bool NietLeeg(const std::unique_ptr<L>& lijst)
{
    // A list that was never created counts as empty.
    return lijst && !lijst->IsLeeg();
}

bool IsJa(const std::string& jn) { return !jn.empty() && (jn[0] == 'j' || jn[0] == 'J'); }

} // namespace

std::array<bool, omAantalMerken> OverzichtMerken(const TAangifteData& a, bool fiscaleEenheid)
{
    const auto& G = a.GwwArray;
    const auto& L = a.Lijsten;
    // The braces start every mark at false, so a mark added to the enum stays unfilled until a
    // line below sets it.
    std::array<bool, omAantalMerken> m{};
    // Marks taken from GwwArray are only as current as the last filling of that array.
    m[omBedrijfsgegevens] = G[81] == 1;
    m[omFiscaleEenheid] = fiscaleEenheid;
    m[omBalansDj] = G[83] == 1;
    m[omBalansVj] = G[84] == 1;
    m[omWinstDj] = G[85] == 1;
    m[omWinstVj] = G[86] == 1;
    m[omVerlies] = G[87] == 1;
    m[omNietAftrekbaar] = G[89] == 1;
    m[omBelastbaar] = G[90] == 1;
    // Filled as soon as the two amounts differ; equal amounts, two zeros included, leave it
    // unfilled.
    m[omBelasting] = a.BiljetArray[74] != a.BiljetArray[57];
    m[omInvestering] = NietLeeg(L.InvList);
    m[omDesinvestering] = NietLeeg(L.DesList);
    m[omInvVoorgaand] = NietLeeg(L.IVJList);
    m[omDeelnemingen] = NietLeeg(L.Deelneming);
    m[omAandeelhouders] = NietLeeg(L.AandeelList);
    m[omEldersBelast] = G[97] != 0;
    m[omHoudster] = L.ModelB && L.ModelB->HeeftGegevens();
    m[omZeescheepvaart] = G[131] == 1;
    m[omInnovatiebox] = G[133] == 1;
    m[omWillekeurig] = L.WillekList && L.WillekList->HasFilledRows();
    m[omBoetes] = L.BoeteLijst && L.BoeteLijst->HeeftGegevens();
    m[omNietAftrekbareKosten] = L.NietAfLijst && L.NietAfLijst->TotaalWaarde != 0;
    m[omApv] = NietLeeg(L.Apv);
    // Amount 207 counts only together with a yes to question 29, while any nonzero amount 274 is
    // enough by itself.
    m[omRenteaftrek] = a.VpArray[274] != 0 || (a.VpArray[207] > 0 && IsJa(a.JaNee[29]));
    return m;
}

int OverzichtToetsCode(int toets)
{
    // Folds small letters to capitals, so 'p' gives 18 just as 'P' does; digits pass unchanged.
    if (toets >= 'a' && toets <= 'z')
        toets -= 'a' - 'A';
    // The codes do not follow from the key by a formula: no key gives 7, 8, 11, 16 or 17, and
    // letters such as G and H fall through to 0.
    switch (toets) {
    case 'A': return 1;
    case 'B': return 2;
    case 'C': return 3;
    case 'D': return 4;
    case 'E': return 5;
    case 'F': return 6;
    case 'I': return 9;
    case 'J': return 10;
    case '1': return 12;
    case '2': return 13;
    case '3': return 14;
    case '4': return 15;
    case 'P': return 18;
    case '9': return 19;
    default: return 0;
    }
}

std::vector<TKantoorItem> KantoorLijst()
{
    // Sorting pointers leaves the office table in its own order.
    std::vector<const TInspectieRec*> kantoren;
    for (const TInspectieRec& k : Inspecties())
        kantoren.push_back(&k);
    // The code decides between offices in the same place, and the stable sort keeps rows that are
    // equal in both in table order.
    std::stable_sort(kantoren.begin(), kantoren.end(), [](const TInspectieRec* x, const TInspectieRec* y) {
        return x->Plaats != y->Plaats ? x->Plaats < y->Plaats : x->BeCode < y->BeCode;
    });
    std::vector<TKantoorItem> lijst{{"      (geen) ", 0}};
    for (const TInspectieRec* k : kantoren) {
        std::string plaats = k->Plaats;
        // Pads to 20 characters but does not cut, so a longer place name pushes the office kind to
        // the right. Code 12 with a short place gives " 12 ", the padded place and then the kind.
        if (plaats.size() < 20)
            plaats.append(20 - plaats.size(), ' ');
        char code[8];
        std::snprintf(code, sizeof code, "%3d", k->BeCode);
        lijst.push_back({std::string(code) + " " + plaats + k->SoortInsp, k->BeCode});
    }
    return lijst;
}

namespace {

// Answers the first item with the code. Code 0 finds the "(geen)" entry that KantoorLijst puts
// first.
int ItemVanCode(const std::vector<TKantoorItem>& lijst, long code)
{
    for (std::size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

// The number at the start of a text (after trimming); false when it has no leading digits or they do not
// form a number.
bool LeidendGetal(const std::string& tekst, long& getal)
{
    const std::string t = Trim(tekst);
    std::size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9')
        ++n;
    // Nine digits fit a 32-bit long (at most 999999999); a tenth could make stol throw.
    if (n == 0 || n > 9)
        return false;
    getal = std::stol(t.substr(0, n));
    return true;
}

} // namespace

int KiesBelastingkantoor(TAangifteWaarden& a, const std::vector<TKantoorItem>& lijst)
{
    long code = 0;
    // A filled S[29] wins outright: S[11] is cleared before the code is parsed, so it is gone even
    // when the answer is -1.
    if (!Trim(a.Strings[29]).empty()) {
        a.Strings[11].clear();
        if (!LeidendGetal(a.Strings[29], code))
            return -1;
        return ItemVanCode(lijst, code);
    }
    if (Trim(a.Strings[11]).empty() || !LeidendGetal(a.Strings[11], code))
        return -1;
    // Stored before the lookup, so S[29] is set even if the list lacks the code. An old text
    // starting with "012" is stored as "12", and the next call then takes the branch above and
    // clears S[11].
    a.Strings[29] = std::to_string(code);
    return ItemVanCode(lijst, code);
}

std::string MaakAangifteInTekst(const TAangifteWaarden& a)
{
    const std::string& begin = a.Strings[7];
    // The length test comes first because the year is cut from positions 4 to 7 of a ddmmyyyy
    // text; an impossible date ends here too.
    if (begin.size() != 8 || DatumTekstNaarDagnummer(begin) == 0)
        return {};
    // A book year starting on 01072020 gives 2020, so the hint names the program of 2021.
    const int jaar = std::stoi(begin.substr(4, 4));
    if (jaar == 2021)
        return {};
    return "Maak aangifte in Kelvra " + std::to_string(jaar + 1);
}

std::string BerekenValutaPagina(TAangifteWaarden& a)
{
    auto& B = a.BiljetArray;
    // A reference to the shared table, not a copy: what is written to entry 31 below remains after
    // this call.
    auto& tabel = ValutaTabel();
    std::string melding;
    // Keeps the index inside the table: -1 becomes 0 and a number too high becomes the last entry.
    const int index = std::clamp(a.ValutaIndex, 0, AantalValuta - 1);
    // Entry 31 is the currency the user describes, so factor and code go from the return to the
    // table. For the other entries the table is the source and overwrites both in the return.
    if (index == 31) {
        static const long double toegestaan[] = {0, 1, 10, 100, 1000, 10000, 1000000};
        // Exact comparison works since these whole numbers have no rounding in a long double. A
        // refused factor such as 50 becomes 0, which is itself allowed and gives no message the
        // next time.
        if (std::find(std::begin(toegestaan), std::end(toegestaan), B[160]) == std::end(toegestaan)) {
            melding = "Bij factor mogen alleen de waarden 0, 1, 10, 100, 1.000, 10.000 of 1.000.000 worden ingevuld"
                      "\r\nZie Help voor meer informatie.";
            B[160] = 0;
        }
        tabel[31].eenheid = static_cast<std::int32_t>(B[160]);
        tabel[31].code = a.Strings[16].substr(0, std::min<std::size_t>(3, a.Strings[16].size()));
    } else {
        B[160] = tabel[static_cast<std::size_t>(index)].eenheid;
        a.Strings[16] = tabel[static_cast<std::size_t>(index)].code;
        // The first currency takes no rate, so one left from an earlier choice is cleared;
        // ValutaKoersMelding is silent for this index as well.
        if (index == 0)
            B[152] = 0;
    }
    a.ValutaIndex = index;
    a.JaNee[70] = "n";
    // Comes last, so that it works on the settled index, factor and code.
    BepaalOmrekenfactor(a);
    return melding;
}

std::string ValutaFactorTekst(const TAangifteWaarden& a)
{
    return a.Strings[16].empty() ? std::string() : "= 1 " + a.Strings[16];
}

std::string ValutaKoersMelding(const TAangifteWaarden& a)
{
    const auto& B = a.BiljetArray;
    if (a.ValutaIndex <= 0)
        return {};
    if (B[152] == 0)
        return "<<< invullen";
    // An unusual rate is questioned only if B[151] is not the product of rate and factor: rate 250
    // with factor 100 passes when B[151] is 25000. Negative rates fall under the lower bound.
    if ((B[152] < 0.0001L || B[152] > 100) && B[151] != B[152] * B[160])
        return "Koers oke?";
    return {};
}

std::vector<std::string> ValutaNamen()
{
    // The names keep the table's order, so a position in the list matches ValutaIndex.
    std::vector<std::string> namen;
    for (const TValutaRec& v : ValutaTabel())
        namen.push_back(v.naam);
    return namen;
}

std::vector<std::string> BestuurderRegels(const TAangifteWaarden& a)
{
    namespace b = bestuurder;
    int laatste = 0;
    for (int n = 1; n <= kAantalBestuurders; ++n)
        if (!LeesRecordTekst(a.Bestuurders[n], b::AchterNaam, 40).empty())
            laatste = n;
    std::vector<std::string> regels;
    const auto nummer = [](int n) {
        char t[16];
        std::snprintf(t, sizeof t, "%3d. ", n);
        // Keeps the three number positions and adds the point again: 7 becomes "  7. ".
        return std::string(t).substr(0, 3) + ". ";
    };
    for (int n = 1; n <= laatste; ++n) {
        const auto& r = a.Bestuurders[n];
        const std::string naam = LeesRecordTekst(r, b::AchterNaam, 40);
        // The question mark is for a director with a surname whose Geldig byte is zero; a nameless
        // one gets blanks, which keeps the names aligned.
        std::string regel = nummer(n) + (naam.empty() || r[b::Geldig] ? "  " : "? ");
        regel += naam + ", " + LeesRecordTekst(r, b::Voorletter, 10) + "  " + LeesRecordTekst(r, b::Tussenvoegsel, 10);
        regels.push_back(regel);
    }
    if (laatste < kAantalBestuurders)
        regels.push_back(nummer(laatste + 1));
    return regels;
}

} // namespace halvorin
