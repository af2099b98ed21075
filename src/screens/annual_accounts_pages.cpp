/*
 * Lays out the annual accounts as one flat table of pages, in which headings, sections and single
 * rows are numbered by their position. The other functions translate such a page number into a
 * notebook page, a help topic or an answer on whether the page applies or is filled. They compare
 * with fixed page constants, so the section lists, the order in which BouwPaginaTabel adds pages
 * and those constants have to change together. The chooser functions use a second numbering, in
 * which the fiscal unity is index -1 and member i is index i.
 */
#include "screens/annual_accounts_pages.h"

#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_rows.h"

#include <algorithm>

namespace halvorin {

namespace {

// A section's heading, its label and its row numbers. The order of Rijen is the order of the
// pages, so adding or removing a row shifts the number of every page after it.
struct TSectie {
    const char* Tekst;
    const char* Label;
    std::vector<int> Rijen;
};

const std::vector<TSectie>& BalansSecties()
{
    static const std::vector<TSectie> secties = {
        {"1. Immateri\xEBle vaste activa", "LBalImmat", {4, 1, 2, 3, 5, 440, 6}},
        {"2. Materi\xEBle vaste activa", "LBalMat", {442, 444, 445, 446, 8, 9, 10, 11, 12, 420, 421, 422, 13}},
        {"3. Financi\xEBle vaste activa", "LBalFinan", {14, 15, 16, 18, 19, 20}},
        {"4. Voorraden", "LBalVoorraad", {22, 21, 23, 24, 423, 424, 425, 426, 427}},
        {"5. Vorderingen", "LBalVordering", {25, 26, 27, 28, 30, 31, 32}},
        {"6. Effecten", "LBalEffect", {33}},
        {"7. Liquide middelen", "LBalLiquide", {34, 35}},
        {"8. Fiscaal ondernemingsvermogen", "LBalOnderneming",
         {36, 37, 38, 116, 117, 39, 90, 91, 92, 93, 96, 97, 98, 99}},
        {"9. Voorzieningen", "LBalVoorzien", {41, 42, 43, 44, 40, 45, 46}},
        {"10. Langlopende schulden", "LBalShucldLang", {49, 50, 51, 62, 63, 64}},
        {"11. Kortlopende schulden", "LBalShucldKort", {52, 59, 57, 58, 53, 55, 48, 56, 60, 61}},
    };
    return secties;
}

const std::vector<TSectie>& WinstSecties()
{
    static const std::vector<TSectie> secties = {
        {"12. Opbrengsten", "LW0Bedr", {121, 122, 123, 435, 436, 437, 136}},
        {"13. Kosten van grond- en hulpstoffen, e.d.", "LW0Kost", {137, 138}},
        {"14. Personeelskosten", "LW0Pers", {139, 140, 141, 142, 143}},
        {"15. Afschrijvingen", "LW0Afsc", {144, 145, 451, 453, 454, 146, 147, 148, 149, 430, 150}},
        {"16. Overige waardeveranderingen (im)materi\xEBle vaste activa", "LW0WaardeAct", {133, 160}},
        {"17. Bijzondere waardevermindering van vlottende activa", "LW0BizWaardeAct", {134, 161}},
        {"18. Overige bedrijfskosten", "LW0BKost", {152, 153, 154, 155, 165}},
        {"19. Financi\xEBle baten en lasten", "LW0OvgImmatVA",
         {124, 126, 128, 127, 131, 120, 132, 159, 135, 162, 156, 157, 158}},
        {"20. Resultaat uit deelnemingen", "LW0BResDeel", {129, 130, 163, 164}},
        {"21. Buitengewone resultaten", "LW0Buit", {167, 166, 168, 171, 172, 173, 174}},
    };
    return secties;
}

// Adds a heading and, one level deeper, a page for each row. Pagina is the table's size just
// before the page is added, so a page number is always also its index in the table; NotebookPagina
// relies on that. A given rijLabel replaces the description from the row table.
void VoegPaginaToe(std::vector<TJaarstukPagina>& tabel, const char* label, int niveau, const std::vector<int>& rijen,
                   const std::string& tekst, const std::function<std::string(int)>& rijLabel)
{
    TJaarstukPagina pagina;
    pagina.Tekst = tekst;
    pagina.Niveau = niveau;
    pagina.Pagina = static_cast<int>(tabel.size());
    pagina.Label = label ? label : "";
    tabel.push_back(pagina);
    for (int nr : rijen) {
        TJaarstukPagina rij;
        if (rijLabel) {
            rij.Tekst = rijLabel(nr);
        } else if (const TJaarstukRij* r = ZoekJaarstukRij(nr)) {
            rij.Tekst = r->Omschrijving;
        } else {
            // An unknown row is reported but still gets its page, with an empty text, so the
            // numbers of the pages after it do not shift.
            DebugMelding("TSubFrmJaarstuk.BouwPaginaTabel: rij " + std::to_string(nr) + " onbekend");
        }
        rij.Niveau = niveau + 1;
        rij.Pagina = static_cast<int>(tabel.size());
        rij.RijNr = nr;
        tabel.push_back(rij);
    }
}

} // namespace

const std::vector<int>& JaarstukSecties()
{
    using namespace jaarstuk;
    // Each constant must equal the index at which BouwPaginaTabel puts that section's heading. Six
    // general pages come first, so section 1 is at 6; its seven rows take 7 to 13, which puts
    // section 2 at 14.
    static const std::vector<int> secties = {Sectie1,  Sectie2,  Sectie3,  Sectie4,  Sectie5,  Sectie6,  Sectie7,
                                             Sectie8,  Sectie9,  Sectie10, Sectie11, Sectie12, Sectie13, Sectie14,
                                             Sectie15, Sectie16, Sectie17, Sectie18, Sectie19, Sectie20, Sectie21};
    return secties;
}

// Gives the section's number counted from 1, and 0 for a page that is no section heading. The rows
// below a heading give 0 too.
int SectieVanPagina(int pagina)
{
    const auto& secties = JaarstukSecties();
    for (std::size_t i = 0; i < secties.size(); ++i)
        if (secties[i] == pagina) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<TJaarstukPagina> BouwPaginaTabel(const std::function<std::string(int)>& rijLabel)
{
    std::vector<TJaarstukPagina> tabel;
    tabel.reserve(300);
    // These six take pages 0 to 5, the numbers that NotebookPagina shifts by 5. A page put in
    // between moves all later ones.
    for (const char* tekst : {"Gegevens jaarstuk", "Verhoudingen gevoegde dochter", "Verhoudingen ontvoegde dochter ",
                              "Verhoudingen ontvoegde dochter (evt.vervolg)", "Ontbinding en vereffening", "Balans"})
        VoegPaginaToe(tabel, nullptr, 2, {}, tekst, rijLabel);
    for (const TSectie& s : BalansSecties()) VoegPaginaToe(tabel, s.Label, 3, s.Rijen, s.Tekst, rijLabel);
    VoegPaginaToe(tabel, nullptr, 2, {}, "Winst- en verliesrekening", rijLabel);
    for (const TSectie& s : WinstSecties()) VoegPaginaToe(tabel, s.Label, 3, s.Rijen, s.Tekst, rijLabel);
    for (const char* tekst : {"Spec. herinvesteringsreserve", "Spec. schuld omzetbelasting", "Agrarische onderneming"})
        VoegPaginaToe(tabel, nullptr, 2, {}, tekst, rijLabel);
    for (const char* tekst :
         {"Verklaring agrarische onderneming", "Afwijking landbouwnormen toegepast", "Vervreemding van grond"})
        VoegPaginaToe(tabel, nullptr, 3, {}, tekst, rijLabel);
    // RijNr 0 marks a heading, so row pages are passed over here. The heading at page 6 gets 4006.
    for (TJaarstukPagina& p : tabel)
        if (p.RijNr == 0) p.Code2 = p.Pagina + 4000;
    return tabel;
}

// Maps a table page to its notebook page, or -1 when there is none. Pages 0 to 5 become 5 to 10,
// sections 1 to 11 become 11 to 21, the profit and loss heading becomes 22, sections 12 to 21
// become 23 to 32, and the six closing pages become 33 to 38.
int NotebookPagina(const std::vector<TJaarstukPagina>& tabel, int pagina, int detailSoort)
{
    using namespace jaarstuk;
    if (pagina < 0 || pagina >= static_cast<int>(tabel.size())) return -1;
    // Row pages share the five detail pages 0 to 4, and the caller chooses which. This test comes
    // first, so the steps below see headings only.
    if (tabel[static_cast<std::size_t>(pagina)].RijNr != 0)
        return detailSoort >= 0 && detailSoort <= 4 ? detailSoort : -1;
    if (pagina <= Balans) return pagina + 5;
    if (const int sectie = SectieVanPagina(pagina); sectie > 0) return sectie <= 11 ? 10 + sectie : 11 + sectie;
    if (pagina == WinstEnVerlies) return 22;
    if (pagina >= Herinvestering && pagina <= VervreemdingGrond) return pagina - Herinvestering + 33;
    return -1;
}

const char* NotebookPaginaNaam(int nb)
{
    // The order is the numbering that NotebookPagina returns: the five detail pages first, then
    // the headings in table order.
    static const char* namen[jaarstuk::AantalNotebookPaginas] = {
        "_Detail Single", "_Detail Consolidation", "_Detail Doughters", "_Reserve single en doughters",
        "_Resv Consolidation", "Algemeen", "Voeging", "Ontvoeging_1", "Ontvoeging_2", "Ontbinding", "Balans",
        "_Activa 1", "_Activa 2", "_Activa 3", "_Activa 4", "_Activa 5", "_Activa 6", "_Activa 7", "_Passiva 1",
        "_Passiva 2", "_Passiva 3", "_Passiva 4", "Winstberekening", "_Opbrengsten", "_WinstBerekening2",
        "_WinstBerekening3", "_WinstBerekening4", "_WinstBerekening5", "_WinstBerekening6", "_WinstBerekening7",
        "_WinstBerekening8", "_Winstberekening9", "_Winstberekening10", "Herinvest", "BTW1", "Agrarisch1",
        "Agrarisch2", "Agrarisch3", "Agrarisch4"};
    return nb >= 0 && nb < jaarstuk::AantalNotebookPaginas ? namen[nb] : "";
}

// The first match wins, so the single pages must stay above the ranges that contain them: Sectie8
// lies between Balans and Sectie10 and would otherwise get the general topic.
std::string JaarstukHelpTopic(int p)
{
    using namespace jaarstuk;
    if (p == Herinvestering) return "Herinvesteringsreserve";
    if (p == SchuldOmzetbelasting) return "Omzetbelasting";
    if (p >= 1 && p <= 4) return "Fiscale_eenheid";
    if (p == GegevensJaarstuk) return "Gegevens_jaarstuk";
    if (p == Sectie8) return "Winstreserves_en_belasting";
    if (p >= Balans && p <= Sectie10) return "Fiscale_vermogensopstelling";
    // 167 is the last row page of section 21: its heading is at 160 and its seven rows take 161 to
    // 167. A row added to or removed from any section moves this bound.
    if (p >= WinstEnVerlies && p <= 167) return "Fiscale_winstberekening";
    if (p >= Agrarisch && p <= VervreemdingGrond) return "Agrarische_onderneming";
    return "Fiscale_vermogensopstelling";
}

std::string JaarstukAlmanakTopic(int p)
{
    using namespace jaarstuk;
    // Entry 0 is a filler, so that the section number from SectieVanPagina, which starts at 1, can
    // be used as the index directly.
    static const char* secties[22] = {"",
                                      "Fiscale_vermogensopstelling 1", "Fiscale_vermogensopstelling 2",
                                      "Fiscale_vermogensopstelling 3", "Fiscale_vermogensopstelling 4",
                                      "Fiscale_vermogensopstelling 5", "Fiscale_vermogensopstelling 5",
                                      "Fiscale_vermogensopstelling 5", "Winstreserves_en_belasting",
                                      "Fiscale_vermogensopstelling 6", "Fiscale_vermogensopstelling 7",
                                      "Fiscale_vermogensopstelling 7", "Fiscale_winstberekening 2",
                                      "Fiscale_winstberekening 3", "Fiscale_winstberekening 4",
                                      "Fiscale_winstberekening 5", "Fiscale_winstberekening 5",
                                      "Fiscale_winstberekening 5", "Fiscale_winstberekening 6",
                                      "Fiscale_winstberekening 6", "Fiscale_winstberekening 6",
                                      "Fiscale_winstberekening 6"};
    if (const int s = SectieVanPagina(p); s > 0) return secties[s];
    if (p == WinstEnVerlies) return "Fiscale_winstberekening 1";
    if (p == Herinvestering) return "Specificatie_herinvesteringsreserve";
    if (p == SchuldOmzetbelasting) return "Schuld_omzetbelasting";
    if (p >= Agrarisch && p <= VervreemdingGrond) return "Agrarisch";
    return "";
}

std::vector<std::string> JaarstukKeuzes(const THlvWinstData& data)
{
    std::vector<std::string> keuzes;
    if (!data.IsFiscaleEenheid()) return keuzes;
    keuzes.emplace_back("Fiscale eenheid");
    for (int i = 0; i < data.SlaveCount(); ++i) {
        const TLWinstSlave& lid = *data.GetSlave(i);
        // A subsidiary with both a name and a number reads "D: Dochter BV [812345678]"; a blank
        // name or number is left out, and with both blank only the prefix remains.
        std::string tekst = i == 0 ? "M: " : "D: ";
        // The parent is the return's own company: without a name of its own it is listed by the return's.
        const std::string& naam =
            i == 0 && Trim(lid.Bedrijfsnaam).empty() ? data.Bedrijfsnaam : lid.Bedrijfsnaam;
        if (!Trim(naam).empty()) tekst += naam;
        if (!Trim(lid.FiscNum).empty()) tekst += " [" + lid.FiscNum + "]";
        keuzes.push_back(tekst);
    }
    return keuzes;
}

// Takes a member index and returns a chooser position, which is one higher because the unity comes
// first. The next position is therefore index + 2 and the previous one is index itself. With three
// items, index 1 forward gives 3 and wraps to 0; index -1 backward gives -1 and wraps to 2.
int VolgendeJaarstukPositie(int index, bool volgende, int aantalKeuzes)
{
    int positie = volgende ? index + 2 : index;
    if (positie < 0) positie = aantalKeuzes - 1;
    if (positie >= aantalKeuzes) positie = 0;
    return positie;
}

bool JaarstukPaginaGeldig(const THlvWinstData& data, int index, int pagina)
{
    using namespace jaarstuk;
    if (pagina < 0 || pagina >= AantalPaginas) return false;
    // Index 0, the parent, and -1, the unity, leave lid null, so the pages on joining, leaving and
    // dissolution below hold for subsidiaries only.
    const TLWinstSlave* lid = index >= 1 ? data.GetSlave(index) : nullptr;
    auto j = [](const std::string& vlag) { return vlag == "j"; };
    if (pagina == VoegingDochter) return lid && (j(lid->WasGevoegd) || j(lid->WasVoegOntvoeg));
    if (pagina == OntvoegingDochter || pagina == OntvoegingVervolg)
        return lid && (j(lid->WasOntvoegd) || j(lid->WasVoegOntvoeg));
    if (pagina == Ontbinding) return lid && j(lid->WasOntbonden);
    // These three pages need index -1 and a "j" in the agricultural answer of package -1. The
    // Agrarisch page above them is not tested, so it stays reachable to give that answer.
    if (pagina >= VerklaringAgrarisch && pagina <= VervreemdingGrond)
        return index < 0 && j(data.GivePackage(-1)->Landbouw.jnAGR);
    return true;
}

bool JaarstukPagina0Verlaten(const THlvWinstData& data)
{
    return !data.GetActivePackage()->HasMultipleVoegStatus();
}

// Lists the pages that have content: first the filled rows in the order of the package, not of the
// table, then the closing pages.
std::vector<int> JaarstukGevuldePaginas(const THlvWinstData& data, const std::vector<TJaarstukPagina>& tabel)
{
    using namespace jaarstuk;
    std::vector<int> gevuld;
    const TLWinstPackage& pakket = *data.GetActivePackage();
    for (int i = 0; i < pakket.Count(); ++i) {
        const TLRowData& rij = *pakket.GetRowData(i);
        const int nummer = rij.GetNr();
        // Headings have RijNr 0, so without the first test a row numbered 0 would match the first
        // heading.
        const auto pagina = std::find_if(tabel.begin(), tabel.end(),
                                         [&](const TJaarstukPagina& p) { return p.RijNr != 0 && p.RijNr == nummer; });
        // A row counts only if it has a page and also exists in package -1; otherwise it is
        // reported and left out, and the loop goes on.
        if (pagina == tabel.end() || data.GiveRowData(-1, nummer) == nullptr) {
            DebugMelding("Something wrong with \"TSubFrmJaarstuk.BuildArray\". VarIdx=" + rij.VarIdx + " " +
                         rij.Omschrijving);
            continue;
        }
        if (!rij.IsEmpty()) gevuld.push_back(pagina->Pagina);
    }
    TLWinstPackage& actief = *data.GetActivePackage();
    const TLandbouw& landbouw = actief.Landbouw;
    auto gezet = [](const std::string& antwoord) { return !Trim(antwoord).empty(); };
    // The order must follow the six closing pages from Herinvestering on, because entry i is added
    // below as page Herinvestering + i.
    const bool tekens[6] = {
        actief.HerInvList.HasFilledRows(),
        actief.BtwSpec.IsFilled(),
        landbouw.jnAGR == "j",
        gezet(landbouw.IsInBelgie) || gezet(landbouw.IsInDuitsland) || gezet(landbouw.IsInBelgieDuits)
            || gezet(landbouw.IsVervreemdAanBoer) || gezet(landbouw.IsStallGesloop) || gezet(landbouw.IsVervreemdAgr),
        landbouw.ALTList.Count() > 0,
        landbouw.AVGList.HasFilledRows(),
    };
    for (int i = 0; i < 6; ++i)
        if (tekens[i]) gevuld.push_back(Herinvestering + i);
    return gevuld;
}

// Returns assets less liabilities for both years: 500 against 450 gives 50, and 0 means balance.
// With berekenen the balances are recalculated first; without it the figures are those of the last
// calculation.
TControleRegel ControleActivaPassiva(THlvWinstData& data, bool berekenen)
{
    if (berekenen)
        data.CalcActivePackSaldos();
    TControleRegel regel;
    const TSaldoData* activa = data.GetSaldo(1063);
    const TSaldoData* passiva = data.GetSaldo(1064);
    // If either balance is missing the result keeps its initial values, so the caller cannot tell
    // that case from the returned line alone.
    if (activa && passiva) {
        regel.DitJaar = activa->Fiscaal - passiva->Fiscaal;
        regel.VorigJaar = activa->FiscaalVJ - passiva->FiscaalVJ;
    }
    return regel;
}

} // namespace halvorin
