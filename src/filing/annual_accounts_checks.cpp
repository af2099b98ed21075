// The checks of the annual accounts, over the profit statement of the company or of every company of a
// fiscal unity: balance totals, joining, leaving and dissolved subsidiaries, rows and totals that must not be
// negative, reserve movements, rows only for farmers, cost, residual and floor values, and the other checks
// (informal capital, provision descriptions, VAT details, participations attachment, agriculture name,
// reinvestment reserve, insurers).

#include "filing/check_tables.h"

#include "filing/vpb_declarant.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/profit_packages.h"
#include "profit/profit_rows.h"
#include "profit/saldo_tree.h"
#include "profit/vat_debt.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <cmath>
#include <vector>

namespace halvorin {

namespace {

using controle::IsJa;

// Calls `doe` with each package index from `vanaf` up to the last subsidiary. Index -1 is the main
// package; 0 and up are the indexes GetSlave takes. With SlaveCount() 3, vanaf -1 gives -1, 0, 1,
// 2 and vanaf 1 gives 1, 2. Without subsidiaries vanaf -1 still gives one call, so a single
// company gets the same checks.
template <typename Doe>
void ElkPakket(const THlvWinstData& winst, int vanaf, Doe doe)
{
    for (int p = vanaf; p < winst.SlaveCount(); ++p)
        doe(p);
}

// Last year's figures are sent: the balance rules want exactly "j", the participations rule a yes.
int VorigJaarErnst() { return GelijkJByName("jn_VorigJaarsturen") ? kErnstFout : kErnstWaarschuwing; }
int VorigJaarJaErnst() { return IsJaByName("jn_VorigJaarsturen") ? kErnstFout : kErnstWaarschuwing; }

// The prefix of a package's balance and membership warnings: its fiscal-unity prefix and fiscal number.
std::string Voorvoegsel(const THlvWinstData& winst, int p)
{
    // The main package is no subsidiary and has no number under GetFiscNr, so its number comes
    // from the return itself.
    const std::string finummer = p < 0 ? Aangifte().Strings[4] : winst.GetFiscNr(p);
    return controle::FEVoorvoegsel(winst, p) + " (" + finummer + ") : ";
}

// ---- Balance totals -------------------------------------------------------------------------------------

struct TBalans {
    // The two sides are references into the profit data, so a TBalans must not outlive that data;
    // Balanstotalen builds one per package and uses it at once.
    std::string P;
    const TSaldoData& Activa;
    const TSaldoData& Passiva;
};

// Amounts of a saldo differ by more than rounding noise.
bool Verschil(long double a, long double b) { return std::fabs(a - b) >= 0.005L; }

// The second half of a sentence that the rule texts begin with "activa ": for 1000 and 900 it
// supplies both amounts, each in brackets, with "en passiva" between them.
std::string Bedragen(long double activa, long double passiva)
{
    return "(" + controle::BedragTekst(activa) + ") en passiva (" + controle::BedragTekst(passiva) + ")";
}

// Compares assets with liabilities four times: commercial and fiscal, each at the end and the
// beginning of the year. The begin-of-year rules carry an extra function that gives their severity
// at run time, because it depends on whether last year's figures are sent.
const TToetsRegel<TBalans> kBalans[] = {
    {9, "Balans", [](const TBalans& b) { return Verschil(b.Activa.Commerc, b.Passiva.Commerc); },
     [](const TBalans& b) {
         // The accented letters are single bytes written as hex escapes. Such an escape takes in
         // every hex digit that follows, so a letter a to f right after it would need a split
         // literal.
         return b.P + "Verschil in einde jaar commerci\xEBle balans activa " + Bedragen(b.Activa.Commerc, b.Passiva.Commerc);
     }},
    {9, "Balans", [](const TBalans& b) { return Verschil(b.Activa.CommVJ, b.Passiva.CommVJ); },
     [](const TBalans& b) {
         return b.P + "Verschil in begin jaar commerci\xEBle balans activa " + Bedragen(b.Activa.CommVJ, b.Passiva.CommVJ);
     },
     [](const TBalans&) { return VorigJaarErnst(); }},
    {9, "Balans", [](const TBalans& b) { return Verschil(b.Activa.Fiscaal, b.Passiva.Fiscaal); },
     [](const TBalans& b) {
         return b.P + "Verschil in einde jaar fiscale balans activa " + Bedragen(b.Activa.Fiscaal, b.Passiva.Fiscaal);
     }},
    {9, "Balans", [](const TBalans& b) { return Verschil(b.Activa.FiscaalVJ, b.Passiva.FiscaalVJ); },
     [](const TBalans& b) {
         return b.P + "Verschil in begin jaar fiscale balans activa " + Bedragen(b.Activa.FiscaalVJ, b.Passiva.FiscaalVJ);
     },
     [](const TBalans&) { return VorigJaarErnst(); }},
};

// Raises instead of returning null, so the rules can use the saldo without a test of their own.
// The reference points into the profit data.
const TSaldoData& Saldo(const THlvWinstData& winst, int p, int nummer)
{
    const TSaldoData* s = winst.GiveSaldo(p, nummer);
    if (!s)
        throw EHlvFouten("Balanstotalen: Kan index niet vinden:" + std::to_string(nummer));
    return *s;
}

void Balanstotalen(TControleRun& run)
{
    const THlvWinstData& winst = run.Winst();
    // Collected over all packages: one flag for the main package, one for the subsidiaries
    // together. If the main package differs and every subsidiary balances, the extra warning
    // follows; if a subsidiary differs too, its own message already points to the cause. A yes in
    // ManualFiscaleEenheid also suppresses it.
    bool fiscaalFE = false, fiscaalLid = false;
    ElkPakket(winst, -1, [&](int p) {
        // 1063 is the asset side and 1064 the liability side; swapping them would swap the amounts
        // in the messages, though not the outcome of the test.
        const TBalans b{Voorvoegsel(winst, p), Saldo(winst, p, 1063), Saldo(winst, p, 1064)};
        PasToe(run, kBalans, b);
        (p < 0 ? fiscaalFE : fiscaalLid) |= Verschil(b.Activa.Fiscaal, b.Passiva.Fiscaal);
    });
    // A difference of the consolidated fiscal balance that no member explains comes from unequal exclusions.
    if (GelijkJByName("Jn_FiscaleEenheid") && !IsJa(winst.ManualFiscaleEenheid) && fiscaalFE && !fiscaalLid)
        run.AddError(kErnstWaarschuwing, JaarstukPaginaCode("Balans"),
                     "Verschil fiscale balans in Fiscale Eenheid, wellicht t.g.v. onevenwichtige exclusies bij dochters/moeder. "
                     "Zie Help bij Jaarstukken/Balans");
}

// ---- Joining and leaving subsidiaries -------------------------------------------------------------------

struct TLid {
    // What the membership rules need of one subsidiary, with the book year of the fiscal unity to
    // hold its dates against. `Pakket` is a reference, so the object lives no longer than the rule
    // pass it is made for.
    std::string P;
    const TLWinstSlave& Pakket;
    std::string Begin, Einde;  // the fiscal unity's book year
};

// A subsidiary that joined and left in the same year counts for this test and the next, so it goes
// through both the joining and the leaving rules.
bool Gevoegd(const TLWinstSlave& s) { return IsJa(s.WasGevoegd) || IsJa(s.WasVoegOntvoeg); }
bool Ontvoegd(const TLWinstSlave& s) { return IsJa(s.WasOntvoegd) || IsJa(s.WasVoegOntvoeg); }
const std::string& Voeging(const TLid& l) { return l.Pakket.StartBoekjaarGeVoegdedochter; }
const std::string& Ontvoeging(const TLid& l) { return l.Pakket.EindeBoekjaarOntvoegdedochter; }
// An empty date is never earlier, so a missing date raises the request to fill it in and not also
// a message about its order.
bool Eerder(const std::string& a, const std::string& b) { return !a.empty() && !b.empty() && DatumTekstEerder(a, b); }
// Compares day numbers instead of the texts; two empty dates are not equal.
bool GelijkeDatum(const std::string& a, const std::string& b)
{
    return !a.empty() && !b.empty() && DatumTekstNaarDagnummer(a) == DatumTekstNaarDagnummer(b);
}

// Each rule tests its own condition and does not rely on the one before it. For a book year from 1
// January to 31 December, joining on 1 January meets the fourth rule, and an empty joining date
// meets the first.
const TToetsRegel<TLid> kLeden[] = {
    {9, "Verhoudingen gevoegde dochter", [](const TLid& l) { return Gevoegd(l.Pakket) && Voeging(l).empty(); },
     [](const TLid& l) { return l.P + "Vul de voegingsdatum in bij het jaarstuk"; }},
    {9, "Verhoudingen gevoegde dochter", [](const TLid& l) { return Gevoegd(l.Pakket) && Eerder(Voeging(l), l.Begin); },
     [](const TLid& l) { return l.P + "Voegingsdatum mag niet voor begin boekjaar FE vallen."; }},
    {9, "Verhoudingen gevoegde dochter", [](const TLid& l) { return Gevoegd(l.Pakket) && Eerder(l.Einde, Voeging(l)); },
     [](const TLid& l) { return l.P + "Voegingsdatum mag niet na einde boekjaar FE vallen."; }},
    {8, "Verhoudingen gevoegde dochter", [](const TLid& l) { return Gevoegd(l.Pakket) && GelijkeDatum(Voeging(l), l.Begin); },
     [](const TLid& l) { return l.P + "Voeging op eerste dag boekjaar FE (is nog steeds na aanvang boekaar FE)"; }},
    {9, "Verhoudingen ontvoegde dochter", [](const TLid& l) { return Ontvoegd(l.Pakket) && Ontvoeging(l).empty(); },
     [](const TLid& l) { return l.P + "Vul de ontvoegingsdatum in bij het jaarstuk"; }},
    {9, "Verhoudingen ontvoegde dochter", [](const TLid& l) { return Ontvoegd(l.Pakket) && Eerder(Ontvoeging(l), l.Begin); },
     [](const TLid& l) { return l.P + "Ontvoegingsdatum mag niet voor begin boekjaar FE vallen."; }},
    {9, "Verhoudingen ontvoegde dochter", [](const TLid& l) { return Ontvoegd(l.Pakket) && Eerder(l.Einde, Ontvoeging(l)); },
     [](const TLid& l) { return l.P + "Ontvoegingsdatum mag niet na einde boekjaar FE vallen."; }},
    {9, "Verhoudingen ontvoegde dochter",
     [](const TLid& l) {
         // Fires only when both ends are off. In a book year that equals the calendar year,
         // joining on 1 March and leaving on 30 September fires; joining on 1 January and leaving
         // on 30 September does not. An empty date equals nothing and so counts as off.
         return IsJa(l.Pakket.WasVoegOntvoeg) && !GelijkeDatum(Voeging(l), l.Begin) && !GelijkeDatum(Ontvoeging(l), l.Einde);
     },
     [](const TLid& l) {
         return l.P + "Bij voegen en ontvoegen in boekjaar dient \xE9\xE9n van beide balansdatums gelijk te zijn aan die van de "
                      "Fiscale eenheid (zie F1-help)";
     }},
};

// Starts at 1, so neither the main package nor subsidiary 0 is held against these rules;
// Afsluiting does start at 0. The book year is looked up once, as it is the same for all.
void Leden(TControleRun& run)
{
    const THlvWinstData& winst = run.Winst();
    const std::string begin = Aangifte().Strings[StringIndex("_be_boekjaar")];
    const std::string einde = Aangifte().Strings[StringIndex("_ei_boekjaar")];
    ElkPakket(winst, 1, [&](int p) { PasToe(run, kLeden, TLid{Voorvoegsel(winst, p), *winst.GetSlave(p), begin, einde}); });
}

// ---- Families over the rows and totals ------------------------------------------------------------------

struct TPaginaRijen {
    // The page name must be one JaarstukPaginaCode knows; the numbers are rows of the profit
    // statement shown on that page.
    const char* Pagina;
    std::vector<int> Rijen;
};

// Several of these rows return in the tables below: 440 is also a farmers' row and a cost row, and
// 423 to 427 are also farmers' rows. A change to a row's number has to be made in each table that
// holds it.
const TPaginaRijen kNietNegatieveRijen[] = {
    {"1. Immateri\xEBle vaste activa", {1, 2, 3, 4, 5, 440, 6}},
    {"2. Materi\xEBle vaste activa", {9}},
    {"3. Financi\xEBle vaste activa", {16, 18, 19, 20}},
    {"4. Voorraden", {21, 23, 24, 423, 424, 425, 426, 427}},
    {"5. Vorderingen", {26, 31, 27, 32, 30, 28}},
    {"6. Effecten", {33}},
    {"8. Fiscaal ondernemingsvermogen", {36, 38, 90, 91, 96, 92, 93, 98, 99}},
    {"9. Voorzieningen", {45, 46}},
    {"10. Langlopende schulden", {49, 50, 62, 63, 51, 64}},
    {"12. Opbrengsten", {121, 123, 136}},
    {"14. Personeelskosten", {143}},
    {"15. Afschrijvingen", {144, 451, 453, 454, 146, 147, 148, 149, 150}},
    {"19. Financi\xEBle baten en lasten", {124, 126, 128, 127, 131, 120}},
    {"21. Buitengewone resultaten", {167, 166, 168, 171, 172, 173, 174}},
};

struct TNietNegatiefSaldo {
    // A saldo number, not a row number: these totals go to SaldoDataNietNegatief, the rows above
    // to WinstDataNietNegatief.
    int Saldo;
    const char* Pagina;
    const char* Naam;
};

const TNietNegatiefSaldo kNietNegatieveSaldi[] = {
    {2027, "9. Voorzieningen", "Overige voorzieningen fiscaal"},
    {1023, "10. Langlopende schulden", "Totaal langlopende schulden"},
    {2019, "5. Vorderingen", "Totaal Overige vorderingen fiscaal: e1+e2+e3"},
    {2012, "2. Materi\xEBle vaste activa", "Som gebouwen en bedrijfsterreinen (a1-a5)"},
    {2014, "2. Materi\xEBle vaste activa", "Som overige materi\xEBle vaste activa (c1-c7)"},
};

// Apart from 97, these rows are also in the table of rows that must not be negative, so they pass
// two different checks.
const std::vector<int> kReserveRijen = {90, 93, 96, 97, 98, 99};
// A fixed code, where the other tables get theirs from the page name.
constexpr int kPaginaReserves = 6003;

// Passed to the check as one list per page, not row by row as in the other tables.
const TPaginaRijen kAlleenAgrariers[] = {
    {"1. Immateri\xEBle vaste activa", {440}},
    {"2. Materi\xEBle vaste activa", {420, 421, 422}},
    {"4. Voorraden", {423, 424, 425, 426, 427}},
    {"15. Afschrijvingen", {430}},
};

struct TKostenRijen {
    const char* Pagina;
    std::vector<int> Rijen;
    // Handed on unchanged to KostenRestwaardeControle; false only for the intangible assets.
    bool MetRestwaarde;
};

const TKostenRijen kKostenRestwaarde[] = {
    {"2. Materi\xEBle vaste activa", {442, 444, 445, 446, 8}, true},
    {"1. Immateri\xEBle vaste activa", {1, 2, 3, 4, 5, 6, 440}, false},
    {"2. Materi\xEBle vaste activa", {9, 10, 11, 12, 13, 420, 421, 422}, true},
};

// Runs the table-driven checks one table after another. The page code is looked up once per table
// entry and shared by its rows, so adding a row to a table is enough to have it checked.
void Families(TControleRun& run)
{
    for (const TPaginaRijen& p : kNietNegatieveRijen) {
        const int code = JaarstukPaginaCode(p.Pagina);
        for (int rij : p.Rijen)
            controle::WinstDataNietNegatief(run, false, rij, code);
    }
    for (const TNietNegatiefSaldo& s : kNietNegatieveSaldi)
        controle::SaldoDataNietNegatief(run, false, s.Saldo, JaarstukPaginaCode(s.Pagina), s.Naam);
    for (int rij : kReserveRijen)
        controle::ReserveNietNegatief(run, rij, kPaginaReserves);
    for (const TPaginaRijen& p : kAlleenAgrariers)
        controle::AlleenAgrariers(run, JaarstukPaginaCode(p.Pagina), p.Rijen);
    controle::LandbouwControle(run, JaarstukPaginaCode("Agrarische onderneming"));
    // The family itself only tests the consolidated or single company's package.
    static const std::vector<int> kostenCodes = [] {
        // Filled at the first call and kept for later ones. Code i belongs to entry i of
        // kKostenRestwaarde, so the order of that table must be followed here.
        std::vector<int> codes;
        for (const TKostenRijen& k : kKostenRestwaarde)
            codes.push_back(JaarstukPaginaCode(k.Pagina));
        return codes;
    }();
    ElkPakket(run.Winst(), -1, [&](int pakket) {
        // The entries hold 5, 7 and 8 rows, so each package takes 20 calls; with two subsidiaries
        // that makes 60.
        for (std::size_t i = 0; i < std::size(kKostenRestwaarde); ++i) {
            for (int rij : kKostenRestwaarde[i].Rijen)
                controle::KostenRestwaardeControle(run, pakket, rij, kostenCodes[i], kKostenRestwaarde[i].MetRestwaarde);
        }
    });
}

// ---- Other checks ---------------------------------------------------------------------------------------

const TLWinstPackage& Hoofdpakket(const TControleRun& run) { return *run.Winst().GivePackage(-1); }

// Rules that look at the run as a whole, so each is tested once and not per package. Those that
// need figures take them from the main package, except the first, which uses the start package of
// the run.
const TToetsRegel<TControleRun> kOverige[] = {
    {9, "8. Fiscaal ondernemingsvermogen",
     [](const TControleRun& run) {
         // A row that does not exist passes. Either commercial amount, end or beginning of the
         // year, is enough to fire.
         const TLRowData* r = run.Rij(run.StartPakket(), 37);
         return r && (r->GetCommerc() != 0 || r->GetCommVJ() != 0);
     },
     [](const TControleRun&) -> std::string {
         return "Informeel kapitaal specificaties onjuist. (Informeel kapitaal mag geen commerci\xEBle waarden hebben)";
     }},
    {8, "Spec. schuld omzetbelasting",
     [](const TControleRun& run) {
         // Asks for a look at the specification while there is a VAT amount but nothing is
         // assigned to earlier years. With a debt of 500, no claim and both earlier amounts 0, an
         // empty answer or "n" fires; any other answer keeps it quiet.
         const TBtwSchuldSpec& btw = Hoofdpakket(run).BtwSpec;
         const std::string& gezien = JaNeeByName("jn_SpecObGezien");
         return btw.Schuld + btw.Vordering > 0 && btw.OBBoekjaarMinus1 == 0 && btw.OBOudereBoekjaren == 0 &&
                (gezien.empty() || gezien == "n");
     },
     [](const TControleRun& run) {
         // The explicit std::string is needed because two plain literals cannot be joined with +.
         return std::string("Specificatie BTW nog niet gezien.") +
                (run.Winst().IsFiscaleEenheid() ? " Kies eerst Fiscale Eenheid voor het invullen van deze vraag." : "");
     }},
    {9, "3. Financi\xEBle vaste activa",
     [](const TControleRun& run) { return !IsJaByName("jn_BijlageDochters") && Saldo(run.Winst(), -1, 2015).Fiscaal != 0; },
     [](const TControleRun&) -> std::string {
         // The saldo is only looked up when the attachment is absent, so with an attachment a
         // missing saldo 2015 raises nothing here.
         return "Fiscale balans deelnemingen is ingevuld maar geen bijlage DEELNEMINGEN gevonden";
     }},
    {9, "3. Financi\xEBle vaste activa",
     [](const TControleRun& run) { return !IsJaByName("jn_BijlageDochters") && Saldo(run.Winst(), -1, 2015).FiscaalVJ != 0; },
     [](const TControleRun&) -> std::string {
         return "Fiscale balans deelnemingen begin jaar wordt verzonden maar geen bijlage DEELNEMINGEN gevonden";
     },
     [](const TControleRun&) { return VorigJaarJaErnst(); }},
    {9, "Agrarische onderneming",
     [](const TControleRun& run) {
         const TLandbouw& l = Hoofdpakket(run).Landbouw;
         return IsJa(l.jnAGR) && controle::Leeg(l.NaamOnderneming);
     },
     [](const TControleRun&) -> std::string { return "Naam agrarische onderneming is niet ingevuld"; }},
};

// Provisions whose filled items need a description.
struct TVoorziening {
    int Rij;
    // Starts with a colon because it is put directly behind the package prefix.
    const char* Tekst;
};

const TVoorziening kVoorzieningen[] = {
    {41, ": Omschrijving specificatie garantievoorziening is verplicht"},
    {46, ": Omschrijving specificatie overige voorzieningen is verplicht"},
    {45, ": Omschrijving specificatie milieu voorzieningen is verplicht"},
};

void Voorzieningen(TControleRun& run)
{
    const THlvWinstData& winst = run.Winst();
    const int code = JaarstukPaginaCode("9. Voorzieningen");
    ElkPakket(winst, -1, [&](int p) {
        for (const TVoorziening& v : kVoorzieningen) {
            // A missing row or a fiscal amount of 0 ends the check for this provision, so its
            // items are not looked at then.
            const TLRowData* r = run.Rij(p, v.Rij);
            if (!r || r->GetFiscaal() == 0)
                continue;
            for (int i = 0; i < r->Count(); ++i) {
                // Empty items need no description. With a described item, an empty one and two
                // undescribed ones, the message comes at the third and the fourth is not reached.
                const TWinstItem* item = r->GetItem(i);
                if (item->IsEmpty() || !controle::Leeg(item->Omsch))
                    continue;
                // One warning per row, however many items lack their description.
                const std::string voorvoegsel = controle::FEVoorvoegsel(winst, p);
                run.AddError(kErnstFout, code, voorvoegsel + v.Tekst);
                run.VoegNavigatieToe(voorvoegsel);
                // Leaves only the loop over the items; the next provision of the same package is
                // still checked.
                break;
            }
        }
    });
}

// The order is that of the checks in the run. An exception from Saldo in Balanstotalen leaves this
// function at once, so the parts after it are then skipped.
void Jaarstuk(TControleRun& run)
{
    Balanstotalen(run);
    Leden(run);
    Families(run);
    PasToe(run, kOverige, run);
    Voorzieningen(run);
}

// ---- At the end of the run, with the main package active ------------------------------------------------

const TToetsRegel<TControleRun> kReserves[] = {
    {9, "8. Fiscaal ondernemingsvermogen",
     [](const TControleRun& run) {
         // The total has to be recalculated before it is compared. The text function below reads
         // TotaalBoekWinst without recalculating and so depends on this test having run first.
         THerInvList& lijst = run.Winst().GivePackage(-1)->HerInvList;
         lijst.CalcTotalen();
         // A missing row counts as 0: with an empty list there is no difference, with a total of
         // 1000 the rule fires and shows 0 as the reserve.
         const TLRowData* r = run.Rij(-1, 96);
         return Verschil(r ? r->GetFiscaal() : 0, lijst.TotaalBoekWinst);
     },
     [](const TControleRun& run) {
         const TLRowData* r = run.Rij(-1, 96);
         return "Stand herinvesteringreserve [" + controle::BedragTekst(r ? r->GetFiscaal() : 0) +
                "] moet gelijk zijn aan totaal restant boekwinst specificatie herinvesteringen [" +
                controle::BedragTekst(run.Winst().GivePackage(-1)->HerInvList.TotaalBoekWinst) + "]";
     }},
    {8, "8. Fiscaal ondernemingsvermogen",
     [](const TControleRun& run) {
         // Row 93 may hold an amount for other companies; it is refused only when the insurer
         // question is answered yes.
         const TLRowData* r = run.Rij(-1, 93);
         return IsJaByName("jn_verzek") && r && r->GetFiscaal() != 0;
     },
     [](const TControleRun&) -> std::string {
         return "Een eventuele egalisatie-/calamiteitenreserve (i.v.m. besluit winstbepaling en reserves verzekeraars) vult u in "
                "bij Overige reserves, en niet bij Kostenegalisatiereserve";
     }},
};

// Compares the reserves of the main package first, then looks for missing details in every
// subsidiary, index 0 included.
void Afsluiting(TControleRun& run)
{
    PasToe(run, kReserves, run);
    const THlvWinstData& winst = run.Winst();
    ElkPakket(winst, 0, [&](int p) {
        // Ontvoegd also covers a subsidiary that joined and left within the year. The two tests
        // are independent, so one that left and was dissolved can get both messages.
        const TLWinstSlave& s = *winst.GetSlave(p);
        if (Ontvoegd(s) && s.OntvDoMaOpgBedrag == 0)
            run.AddError(kErnstFout, JaarstukPaginaCode("Verhoudingen ontvoegde dochter"),
                         "Opgeofferd bedrag voor ontvoegde dochtermaatschappij " + s.Bedrijfsnaam + " is niet ingevuld.");
        if (IsJa(s.WasOntbonden) && s.DatumVereffOntbDoMa.empty())
            run.AddError(kErnstFout, JaarstukPaginaCode("Ontbinding en vereffening"),
                         "Vereffeningsdatum van ontbonden dochtermaatschappij " + s.Bedrijfsnaam + " is niet ingevuld.");
    });
}

} // namespace

// The only way in to the checks above, which are local to this file: until this has been called a
// run does not include them. Afsluiting is registered for a separate step because its reserve
// rules need the main package active.
void RegistreerJaarstukControles()
{
    RegistreerControleGroep(TControleStap::Paginas, Jaarstuk);
    RegistreerControleGroep(TControleStap::NaDubbeleRegels, Afsluiting);
}

} // namespace halvorin
