// The checks of the statement, the tax computation and the loss set-off: answers and amounts that do not go
// together, amounts that must not be negative, explanations longer than can be sent, and the figures that the
// loss set-off leaves behind.

#include "filing/check_tables.h"

#include "filing/vpb_declarant.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

#include <array>

namespace halvorin {

namespace {

// Context without data for the rules of kVerliezen, which read the return itself; PasToe still
// hands its third argument to conditions and texts.
struct TGeen {};

// J and Ja go through different lookups by name, so one must not replace the other in a rule
// without comparing GelijkJByName and IsJaByName first.
bool J(const char* naam) { return GelijkJByName(naam); }
bool Ja(const char* naam) { return IsJaByName(naam); }
// True only for an empty answer, so an explicit no passes. The rules that ask the user to fill in
// a question need this, because a false J does not tell a no from a question left open.
bool Onbeantwoord(const char* naam) { return JaNeeByName(naam).empty(); }
long double A(const char* naam) { return AmountByName(naam); }

// A condition is true when there is something to report, and the text is a function so that it can
// contain figures read at that moment. The first two rows have opposite conditions, so exactly one
// of them holds for each return; keep them opposite when changing either.
const TToetsRegel<TControleRun> kAangifte[] = {
    {2, 6001, [](const TControleRun&) { return !J("jn_VorigJaarsturen"); },
     [](const TControleRun&) -> std::string {
         return "Balansgegevens vorig jaar worden niet verzonden (bij beginvermogen geen wijzigingen t.o.v. aangifte vorig jaar "
                "aangegeven ).";
     }},
    {2, 6001, [](const TControleRun&) { return J("jn_VorigJaarsturen"); },
     [](const TControleRun&) -> std::string {
         return "Balansgegevens vorig jaar worden ook verzonden (wijzigingen aangegeven bij beginvermogen t.o.v. aangifte vorig jaar).";
     }},
    {8, 5008, [](const TControleRun&) { return A("b_afgiftNIEUW") > 0 && A("_30") == 0; },
     [](const TControleRun&) -> std::string {
         // Only an _30 of exactly zero is reported here: gifts of 500 with _30 at 0 give the
         // message, with _30 at -10 they do not, and the later rule on a negative _30 applies
         // instead.
         return "Bij giftenaftrek moet ook Opgaaf 5 Niet-aftrekbare bedragen: Andere openlijke of vermomde uitdeling van de winst "
                "zijn ingevuld";
     }},
    {8, 6002, [](const TControleRun&) { return A("vp_scheepvrtBT") != 0 && A("b_ScheepvrtJaarstuk") == 0; },
     [](const TControleRun&) -> std::string { return "Zeescheepvaartwinst volgens jaarstuk is niet benoemd in aangifte."; }},
    {8, 5007, [](const TControleRun&) { return Aangifte().Lijsten.DivTaxList->AantalOngeldig() > 0; },
     [](const TControleRun&) {
         return "Aan dividendbelasting onderworpen winstuitdelingen: " + std::to_string(Aangifte().Lijsten.DivTaxList->AantalOngeldig()) +
                " regel(s) is/zijn niet verstuurd";
     }},
    {9, 6001, [](const TControleRun&) { return A("VerschilSFW") != 0; },
     [](const TControleRun&) { return "Verschil in saldo fiscale winst kap.verg./VW=" + controle::BedragTekst(A("VerschilSFW")); }},
    {9, 5001, [](const TControleRun& run) { return !Ja("jn_beleg") && controle::HeeftBeleggingsReserve(run.Winst()); },
     [](const TControleRun&) -> std::string {
         return "Reserve beleginginstellingen is ingevuld maar toepassing beleggingsinstellingen is niet met ja beantwoord";
     }},
    {9, 5008, [](const TControleRun&) { return A("_AftrekCoop") > A("_NietAfCoop"); },
     [](const TControleRun&) -> std::string {
         // The four comparisons of a deduction with its amount are strict: 100 against 100 passes,
         // 101 against 100 is reported.
         return "Bedrag aftrek winstuitdeling cooperaties mag niet groter zijn dan winstuitdeling cooperatie";
     }},
    {9, 5009, [](const TControleRun&) { return A("_AfBelCom") > A("_BelCom"); },
     [](const TControleRun&) -> std::string {
         return "Bedrag aftrek beloning commissaris mag niet groter zijn dan beloning commissaris";
     }},
    {9, 5009, [](const TControleRun&) { return A("_AfTantiem") > A("_Tantiem"); },
     [](const TControleRun&) -> std::string {
         return "Bedrag aftrek tantiemes bestuurder mag niet groter zijn dan tantiemes bestuurder";
     }},
    {9, 5009, [](const TControleRun&) { return A("_AfVerKap") > A("_VerKap"); },
     [](const TControleRun&) -> std::string {
         return "Bedrag aftrek vergoedingen voor kapitaalverstrekking mag niet groter zijn dan vergoedingen voor kapitaalverstrekking";
     }},
    {8, 6007, [](const TControleRun&) { return A("b_inputHoudster") > A("b_teverHoudster"); },
     [](const TControleRun&) -> std::string { return "Ingevulde houdsterverliezen hoger dan totaal te verrekenen verliezen"; }},
    {2, 5003, [](const TControleRun&) { return J("jn_wijzverdeel") && A("aantalAandeel") == 0; },
     [](const TControleRun&) -> std::string {
         return "Verdeling aandelenkapitaal gewijzigd = JA (algemene gegevens 1m), geen Spec. Aandeelhouders ingevuld";
     }},
    {9, 5010, [](const TControleRun& run) { return !run.Winst().IsFiscaleEenheid() && A("_AandeelKost") != 0; },
     [](const TControleRun&) -> std::string { return "Kosten aankoop resterende aandelen is alleen voor fiscale eenheid"; }},
    {9, 6009, [](const TControleRun&) { return Ja("jn_beleg") && A("b_Dividendbel") != 0; },
     [](const TControleRun&) -> std::string {
         return "Als voorheffing dividend belasting is ingevuld, mag toepassing besluit belegginginstellingen NIET ingevuld worden";
     }},
    {9, 5008, [](const TControleRun&) { return A("_30") < 0; },
     [](const TControleRun&) -> std::string { return "Andere winstuitdelingen mag niet negatief zijn"; }},
    {9, 5010, [](const TControleRun&) { return A("_34") < 0; },
     [](const TControleRun&) -> std::string {
         return "Uitkeringen ingevolge statutair, reglementair of dergelijk voorschrift, voor zover niet behorend tot de "
                "bedrijfskosten mag niet negatief zijn";
     }},
    {8, 5004, [](const TControleRun&) { return Onbeantwoord("jn_Houdsterwinst"); },
     [](const TControleRun&) -> std::string {
         return "De vraag of er sprake is van een houdstermaatschappij (art 20.4 Vpb per 2018) is nog niet beantwoord. Er wordt "
                "NEE verzonden.";
     }},
    {9, 5003, [](const TControleRun&) { return J("jn_Tegenbewijs") && Onbeantwoord("jn_Artikel10bijverbondenLichaam"); },
     [](const TControleRun&) -> std::string { return "Vul de vraag over 10a-schulden en verbonden lichamen in."; }},
    {9, 5003,
     [](const TControleRun&) {
         // The questions form a chain: the third is asked for only when the first two are yes.
         // While the second is empty, the row above reports that one, so the user is led through
         // them one at a time.
         return J("jn_Tegenbewijs") && J("jn_Artikel10bijverbondenLichaam") && Onbeantwoord("jn_CompenserendeHeffing");
     },
     [](const TControleRun&) -> std::string { return "Vul de vraag over 10a-schulden en compenserende heffing in."; }},
};

// Tax-computation amounts that must not be negative.
struct TNietNegatief {
    const char* Bedrag;
    int Pagina;
    // Opening words of the message, which continues with "mag niet negatief zijn" and the amount,
    // so it has to read as the subject of that sentence.
    const char* Naam;
};

const TNietNegatief kNietNegatief[] = {
    {"b_totNAKL", 6002, "Totaal niet of gedeeltelijk aftrekbare kosten en lasten"},
    {"b_terugKap", 6001, "Terugbetaling van kapitaal in de loop van 2021"},
    {"b_StortKap", 6001, "Stortingen van kapitaal in de loop van 2021"},
    {"b_Fictieve", 6002, "Fictieve personeelskosten fondsverwervende instellingen"},
    {"b_Deelnem4", 6005, "Totaal liquidatieverlies"},
    {"b_Deelnem5", 6005, "Totaal niet vrijgesteld voordeel aandelenfusie, splitsing of fusie"},
    {"b_Deelnem8", 6005, "Toevoeging in de zin van artikel 13aa, 6 Vpb"},
    {"b_kwijtScheld", 6001, "Kwijtscheldingswinst"},
    {"b_winstfusie", 6001, "Fusie/afsplitsingswinst"},
};

// Groups of explanations with the most lines that can be sent: the count is the lines of every explanation
// plus one for each explanation that has lines.
struct TToelichtingGroep {
    std::vector<const char*> Namen;
    bool AlleenFiscaleEenheid;
    int Pagina;
    // Tail of the message, starting with the bracket that Aangifteregels opens before the count:
    // 120 lines in the first group end as "(van 120) bij Algemeen ".
    const char* Bij;
};

// Art15vpb_9 stands in the second and the third group, so for a fiscal unity its lines weigh on
// both limits; a change to it can set off two warnings.
const TToelichtingGroep kToelichtingen[] = {
    {{"Beleg", "Verzekering", "Stelsel", "Pensioen", "Vordering", "Vervreemding", "WijzVerdeel", "Earn_outRegeling",
      "Tegenbewijs", "Houdsterwinst", "Vergoeding"},
     false, 5003, ") bij Algemeen "},
    {{"Art15vpb_4", "Art15vpb_6", "Art15vpb_7", "Art15vpb_8", "Art15vpb_9", "Art15vpb_10"}, true, 3001, ") bij Fiscale Eenheid"},
    {{"Fiscalewinst", "NietAftrekbaar", "DeelNem1", "RenteVerhaal", "Art15vpb_9", "BerekeningBElastingBedrag"}, false, 6000,
     ") bij Aangifte"},
};

// Explanations of 10, 0 and 5 lines count as 11 + 0 + 6 = 17. The extra line is added per
// explanation, so splitting one text over two raises the total.
int ToelichtingRegels(const TToelichtingGroep& groep)
{
    int aantal = 0;
    for (const char* naam : groep.Namen) {
        const int regels = Aangifte().MemoRegelAantal(0, MemoIndex(naam));
        if (regels > 0)
            aantal += regels + 1;
    }
    return aantal;
}

// The figures of the loss set-off and the carry-back (VpArray): this year's loss, the carry-back to joined
// subsidiaries and its rows with a missing or wrong fiscal number, the subsidiaries' pre-joining losses set off,
// their rows with a wrong fiscal number, a missing and an illogical book year, the fiscal unity's own rows with
// a missing and an illogical book year, and the loss of this year that remains.
namespace verlies {
// Positions in VpArray, not amounts. The rules only read them, so the loss set-off must have been
// computed before the checks run, and a position that moves there has to move here too.
constexpr int DitJaar = 181, CarryBackDochters = 185, CarryBackFoutFinummer = 194, Voorvoeging = 186,
              VoorvoegingFoutFinummer = 193, DochtersGeenBoekjaar = 197, EigenGeenBoekjaar = 198,
              DochtersOnlogisch = 195, EigenOnlogisch = 196, Restant = 241;
} // namespace verlies

long double V(int index) { return Aangifte().VpArray[index]; }
// Asks the answer in the return, because the loss rules get no run as context; kAangifte and the
// explanations ask the profit component through IsFiscaleEenheid instead.
bool FiscaleEenheid() { return J("Jn_FiscaleEenheid"); }
// (P): a fiscal unity with pre-joining losses set off.
bool MetVoorvoeging() { return FiscaleEenheid() && V(verlies::Voorvoeging) > 0; }
// What can be set off this year: the profit before the set-off of losses (B[55]), less what a ruling keeps out.
long double Verrekenbaar() { return Aangifte().BiljetArray[55] - A("b_rulingWinst"); }

// Verrekenbaar limits the pre-joining losses: with a profit of 1000 and a ruling profit of 200 it
// gives 800, so 800 set off passes and 900 is reported. The rules that start with MetVoorvoeging
// stay silent without a fiscal unity or with nothing set off.
const TToetsRegel<TGeen> kVerliezen[] = {
    {8, 5005,
     [](const TGeen&) {
         // The test above zero is needed beside the comparison: with no carry-back and a loss
         // figure of -100, 0 > -100 would hold and give a message for nothing. A carry-back of 500
         // against a loss of 300 is reported, 300 against 300 is not.
         return FiscaleEenheid() && V(verlies::CarryBackDochters) > 0 && V(verlies::CarryBackDochters) > V(verlies::DitJaar);
     },
     [](const TGeen&) -> std::string { return "Meer Carry back ingevuld bij gevoegde dochters dan verlies dit jaar"; }},
    {9, 5005, [](const TGeen&) { return FiscaleEenheid() && V(verlies::CarryBackDochters) > 0 && V(verlies::CarryBackFoutFinummer) > 0; },
     [](const TGeen&) -> std::string { return "Geen of foute finummers ingevuld bij carry back dochters"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::Voorvoeging) > Verrekenbaar(); },
     [](const TGeen&) -> std::string { return "Meer te verrekenen voorvoegingsverlies ingevuld dan verrekenbaar dit jaar"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::VoorvoegingFoutFinummer) > 0; },
     [](const TGeen&) -> std::string { return "Geen of foute finummer(s) ingevuld bij carry back forward voorvoegingsverliezen"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::DochtersGeenBoekjaar) > 0; },
     [](const TGeen&) -> std::string { return "Boekjaar niet ingevuld bij dochters voorvoegingsverliezen"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::EigenGeenBoekjaar) > 0; },
     [](const TGeen&) -> std::string { return "Boekjaar niet ingevuld bij Fiscale eenheid verliesverrekening"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::DochtersOnlogisch) > 0; },
     [](const TGeen&) -> std::string { return "Boekjaar niet logisch bij dochters voorvoegingsverliezen"; }},
    {9, 5006, [](const TGeen&) { return MetVoorvoeging() && V(verlies::EigenOnlogisch) > 0; },
     [](const TGeen&) -> std::string { return "Boekjaar niet logisch bij Fiscale eenheid verliesverrekening"; }},
    {9, 5005,
     [](const TGeen&) { return A("_verrekendVorigjaar") > 0 && J("jn_Belangenwijziging") && A("b_BelWinstvoorwijziging") > 0; },
     [](const TGeen&) -> std::string {
         // This row and the next divide the cases by jn_Belangenwijziging: with yes the profit
         // before the change counts, otherwise the whole taxable profit. At most one of them can
         // report.
         return "Verrekening verlies dit belastingjaar: indien belastbare winst voor splitsing groter dan nul is of niet is "
                "ingevuld dan mag verrekening verlies niet ingevuld zijn.";
     }},
    {9, 5005, [](const TGeen&) { return A("_verrekendVorigjaar") > 0 && !J("jn_Belangenwijziging") && A("b_belwinst") > 0; },
     [](const TGeen&) -> std::string {
         return "Verrekening verlies dit belastingjaar: indien belastbare winst groter dan nul is of niet is ingevuld dan mag "
                "verrekening verlies niet ingevuld zijn.";
     }},
    {9, 5005, [](const TGeen&) { return V(verlies::Restant) < 0; },
     [](const TGeen&) -> std::string { return "Restant verlies dit belastingjaar mag niet negatief zijn."; }},
};

void Aangifteregels(TControleRun& run)
{
    // The run goes in twice: to receive the messages and as the context the conditions of
    // kAangifte take.
    PasToe(run, kAangifte, run);
    for (const TNietNegatief& n : kNietNegatief) {
        // A value kept in BiljetArray goes by its index to the shared check; the others are tested
        // here by name. Zero passes in this test, -25 is reported with the amount in the text.
        const TWaardePlek plek = WaardePlek(n.Bedrag);
        if (plek.Array == TWaardeArray::BiljetArray)
            controle::BiljetNietNegatief(run, plek.Index, n.Pagina, n.Naam);
        else if (const long double bedrag = A(n.Bedrag); bedrag < 0)
            run.AddError(kErnstFout, n.Pagina, std::string(n.Naam) + " mag niet negatief zijn (" + controle::BedragTekst(bedrag) + ").");
    }
    for (const TToelichtingGroep& g : kToelichtingen) {
        if (g.AlleenFiscaleEenheid && !run.Winst().IsFiscaleEenheid())
            continue;
        // The limit applies to the count with the extra lines: one explanation of 98 lines counts
        // as 99 and passes, one of 99 lines counts as 100 and gives the warning.
        if (const int aantal = ToelichtingRegels(g); aantal > 99)
            run.AddError(kErnstWaarschuwing, g.Pagina,
                         "Er worden niet meer dan 99 regels toelichting verzonden (van " + std::to_string(aantal) + g.Bij);
    }
    PasToe(run, kVerliezen, TGeen{});
}

} // namespace

// The rules take part only after this call, which ties them to the step Paginas; Aangifteregels
// itself cannot be reached from outside.
void RegistreerAangifteControles() { RegistreerControleGroep(TControleStap::Paginas, Aangifteregels); }

} // namespace halvorin
