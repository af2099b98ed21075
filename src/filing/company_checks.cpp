// The checks of the fixed company data, the office, the filing module, the functional currency, the C form
// and the fiscal unity, and the workflow warnings. Each group is a table of rules: condition, severity, page
// code and message.

#include "filing/return_checker.h"

#include "database/offices.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/workflow_row_fields.h"
#include "filing/vpb_declarant.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"
#include "foundation/float_routines.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/version_texts.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"
#include "returnmodel/book_year.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_records.h"

#include <cctype>
#include <stdexcept>

namespace halvorin {

namespace {

using controle::AlleenCijfers;

// The name-and-address texts of the company.
const std::string& Bedrijfsnaam() { return Aangifte().Strings[1]; }
// These accessors return references into the string table of the open return, so the checks read
// its current text and copy nothing. The indices are fixed positions in that table; a wrong index
// would silently check another field.
const std::string& Finummer() { return Aangifte().Strings[4]; }
const std::string& Plaats() { return Aangifte().Strings[3]; }
const std::string& Postcode() { return Aangifte().Strings[20]; }
const std::string& StraatPostbus() { return Aangifte().Strings[21]; }
const std::string& Huisnummer() { return Aangifte().Strings[22]; }
const std::string& HuisnrToevoeging() { return Aangifte().Strings[23]; }
const std::string& Land() { return Aangifte().Strings[28]; }

// Text made up of blanks alone counts as not filled in, which a plain empty() would miss.
bool Leeg(const std::string& t) { return Trim(t).empty(); }
// Only the exact text "j" counts as yes here: "J", "ja" and an unanswered question all give false.
// IsJa below is more lenient, so swapping the two changes which rules fire.
bool IsJ(const char* naam) { return JaNeeByName(naam) == "j"; }
// Yes as the fiscal-unity answers take it: first character "j" in either case.
bool IsJa(const char* naam)
{
    const std::string& a = JaNeeByName(naam);
    // The empty test must come first because a[0] is read after it. The cast is needed because
    // std::tolower is undefined for negative char values.
    return !a.empty() && std::tolower(static_cast<unsigned char>(a[0])) == 'j';
}

// Wrapped as std::string(1, ...) where it follows a string literal, since literal + char would be
// pointer arithmetic instead of joining text.
const char kAanhalingsteken = '"';

// Text for the messages only. Zendmodule compares against its own literal "12.3", so a new minimum
// has to be changed in both places.
std::string MinimaleZendmoduleVersie() { return VersieNaarTekst(12.3); }

// Apart from the else branches, the rules are independent: one run can add several messages, and
// none of them stops the later ones. Missing address parts are merely informative, while a missing
// name or a wrong fiscal number is an error.
void BedrijfEnKantoor(TControleRun& run)
{
    const TControleOmgeving& o = ControleOmgeving();
    if (!o.VerzendverslagIsPdf())
        run.AddError(kErnstInfo, 2001, "Verzendverslag is gemaakt in RTF formaat.");
    if (Leeg(Bedrijfsnaam()))
        run.AddError(kErnstFout, 2001, "Naam onderneming is niet ingevuld");
    if (Leeg(StraatPostbus()))
        run.AddError(kErnstInfo, 2001, "Adres is niet ingevuld (adresgegevens worden niet verzonden)");
    // The Becon number is judged only when an office name is filled in. A blank number gives a
    // warning; a number that is present but fails CheckBECONnr gives an error, so at most one of
    // the two appears.
    if (!Leeg(o.KantoorNaam())) {
        if (Leeg(o.KantoorBecon()))
            run.AddError(kErnstWaarschuwing, kPaginaKantoor, "Beconnummer is niet ingevuld");
        else if (!CheckBECONnr(o.KantoorBecon()))
            run.AddError(kErnstFout, kPaginaKantoor, "Beconnummer is niet correct");
    }
    // A name of exactly 70 passes; at 71 the warning quotes the first 70 as the text that will be
    // sent.
    if (Bedrijfsnaam().size() > 70)
        run.AddError(kErnstWaarschuwing, 2001,
                     "Naam onderneming is langer dan 70 tekens. Bij verzending ingekort tot: " +
                         std::string(1, kAanhalingsteken) + Bedrijfsnaam().substr(0, 70) + kAanhalingsteken);
    // Filled by ControleerAdres, whose text becomes the message when the address is rejected.
    std::string adres;
    if (!ControleerAdres(StraatPostbus(), Huisnummer(), HuisnrToevoeging(), Postcode(), Plaats(), Land(), adres))
        run.AddError(kErnstInfo, 2001, adres);
    // An empty country is accepted. The text is not trimmed first, so a single blank has length 1
    // and is reported, as "NL" is with length 2.
    if (!Land().empty() && Land().size() != 3)
        run.AddError(kErnstInfo, 2001,
                     "Land is niet met drie tekens ingevuld. " + std::string(1, kAanhalingsteken) + Land() + kAanhalingsteken);
    if (Leeg(Plaats()))
        run.AddError(kErnstInfo, 2001, "Plaats bedrijf is niet ingevuld (wordt niet verzonden)");
    if (!RSINOk(Finummer()))
        run.AddError(kErnstFout, 2001, "Fiscaal nummer niet correct: [" + Finummer() + "]");
    if (!AlleenCijfers(Huisnummer()))
        run.AddError(kErnstFout, 2001, "Huisnummer onderneming mag alleen met een getal ingevuld worden [" + Huisnummer() + "]");
    if (!AlleenCijfers(o.AdviseurHuisnummer()))
        run.AddError(kErnstFout, 2000,
                     "Huisnummer consulent mag alleen met een getal ingevuld worden [" + o.AdviseurHuisnummer() + "]");
    // The answer holds a result code here, not yes or no. Any value other than "a", "b" or "c",
    // including an empty one, adds nothing.
    const std::string& boekjaar = JaNeeByName("Indicator_boekjaar");
    if (boekjaar == "a")
        run.AddError(kErnstFout, 2001, "Fout boekjaar");
    else if (boekjaar == "b")
        run.AddError(kErnstFout, 2001, "Fout boekjaar (begint niet in 2021)");
    else if (boekjaar == "c")
        run.AddError(kErnstFout, 2001, "Fout boekjaar (te lang)");
}

void Zendmodule(TControleRun& run)
{
    const TControleOmgeving& o = ControleOmgeving();
    // When the module has not been started there is no version comparison, just the advice to use
    // it. A version equal to the minimum passes, because only a negative comparison result is an
    // error.
    if (!o.ZendmoduleGestart())
        run.AddError(kErnstInfo, 2000,
                     "Verstuur aangemaakte verzendbestanden met Zendmodule (versie " + MinimaleZendmoduleVersie() +
                         " of hoger) naar de Belastingdienst");
    // Compared part by part as numbers, so 12.10 is newer than 12.3.
    else if (VergelijkVersies(o.ZendmoduleVersie(), "12.3") < 0)
        run.AddError(kErnstFout, 2000, "Kelvra2022 vereist minimaal versie " + MinimaleZendmoduleVersie() + " van Zendmodule");
}

void FunctioneleValuta(TControleRun& run)
{
    // Keep this first: it works on the same return from which the answers, rate and currency text
    // are read below.
    BepaalOmrekenfactor(Aangifte());
    const bool functioneel = IsJ("jn_functioneel");
    if (IsJ("Jn_FV_Onwaarschijnlijk")) {
        const std::string koers = FloatToStrKomma(AmountByName("b_koersfunctioneelinput"), 12, 8);
        const std::string valuta = Aangifte().Strings[StringIndex("_omschrFunctioneel")];
        // The sentence has no closing punctuation because each branch below finishes it: a
        // question mark when the functional currency is in use, otherwise also the notice that it
        // is not being used.
        const std::string vraag = "Functionele valuta: Is gemiddelde koers boekjaar (EUR " + koers + " = " + valuta + " 1,00) juist ingevuld";
        if (!functioneel)
            run.AddError(kErnstWaarschuwing, 2002, vraag + " ??\r\nEr wordt nu NIET met functionele valuta gerekend !");
        else
            run.AddError(kErnstWaarschuwing, 2002, vraag + "?");
    }
    // Trimmed before measuring, so " USD " passes as three characters. "US" is reported, but only
    // when the functional currency is chosen; an empty code adds nothing here.
    const std::string code(Trim(Aangifte().Strings[StringIndex("_omschrFunctioneel")]));
    if (functioneel && !code.empty() && code.size() != 3)
        run.AddError(kErnstFout, 2002, "Valutacode moet 3 letters zijn. [" + code + "]");
}

// The whole group depends on the C form being chosen with exactly "j"; without it none of these
// rules is evaluated.
void CBiljet(TControleRun& run)
{
    if (!IsJ("jn_cbiljetkeus"))
        return;
    // Tests for any difference, negative ones included, whereas the amount rules after it react
    // only to values above zero.
    if (AmountByName("b_CBiljetWinstVerschil") != 0)
        run.AddError(kErnstFout, 6011, "C-biljet: De belastbare winst moet ook via aparte specificatie (sluitend) worden vermeld");
    if (AmountByName("b_VerrekeningBuitenlandsewinst") > 0)
        run.AddError(kErnstFout, 9005, "C-biljet: Geen verrekening van buitenlandse ondernemerswinsten mogelijk");
    // The total is a stored field, so it has to be recalculated before it is read; otherwise the
    // rule could judge an outdated amount.
    Aangifte().Lijsten.ObjVrij->BerekenTotaal();
    if (Aangifte().Lijsten.ObjVrij->TotaalVrijstelling > 0)
        run.AddError(kErnstFout, 9009, "C-biljet: Geen objectvrijstelling mogelijk");
    if (AmountByName("BuitenLandseWinstPLUS") > 0)
        run.AddError(kErnstFout, 9002, "C-biljet: Geen overgangsregeling vrijstelling buitenlandse winst mogelijk");
    if (AmountByName("b_afgiftNIEUW") > 0)
        run.AddError(kErnstFout, 6007, "C-biljet: Geen giftenaftrek mogelijk");
    if (AmountByName("b_CbiljetAantalBestuurders") == 0)
        run.AddError(kErnstWaarschuwing, 2005, "C-biljet: Geen bestuurders ingevuld");
    // A count kept as an amount; it is formatted without decimals for the message.
    const long double fout = AmountByName("b_cbiljetAantalbestuurdersFout");
    if (fout > 0)
        run.AddError(kErnstFout, 2005, "C-biljet: " + FloatToStrKomma(fout, 4, 0) + " bestuurder(s) niet juist ingevuld");
    // The records are numbered from 1 up to and including kAantalOndRecords, and the same number
    // appears in the message.
    for (int i = 1; i <= kAantalOndRecords; ++i) {
        const TOndRecord& r = Aangifte().OndRecords[i];
        // A record without a name is taken as unused and skipped, so only a named enterprise
        // lacking activities is reported.
        if (!LeesRecordTekst(r, ondrecord::NaamOnd, 70).empty() && LeesRecordTekst(r, ondrecord::ActiviteitenOND, 70).empty())
            run.AddError(kErnstWaarschuwing, 2003,
                         "C-biljet: Geen feitelijke activiteiten ingevuld bij Nederlandse onderneming nr " + std::to_string(i));
    }
    // Only an explicit "n" triggers this; an unanswered question does not.
    if (JaNeeByName("jn_CBiljetMeesturenJaarstuk") == "n" && run.Winst().IsFiscaleEenheid())
        run.AddError(kErnstWaarschuwing, 2001,
                     "C-biljet en Fiscale Eenheid, dan verzending jaarstukken verplicht als er een Nederlandse dochter is");
}

// Compares the fiscal-unity answers with the parent and subsidiary data actually present, in both
// directions. The member checks need a fiscal unity in that data, but the rules on the answers run
// regardless.
void FiscaleEenheid(TControleRun& run)
{
    const THlvWinstData& winst = run.Winst();
    const bool fe = winst.IsFiscaleEenheid();
    if (fe) {
        // EenLidFE is part of the loop condition, so when it is set no member is checked at all.
        for (int p = 0; p < winst.SlaveCount() && !winst.EenLidFE; ++p) {
            const TLWinstSlave& lid = *winst.GetSlave(p);
            if (!RSINOk(lid.FiscNum))
                run.AddError(kErnstFout, 3000,
                             "Fiscale eenheid: Moeder/dochter fiscaal nummer niet correct: [" +
                                 (Leeg(lid.Bedrijfsnaam) ? std::string("???") : std::string(Trim(lid.Bedrijfsnaam))) + "]");
            if (Leeg(lid.Bedrijfsnaam))
                run.AddError(kErnstFout, 3000, "Fiscale eenheid: Moeder/dochter bedrijfsnaam niet ingevuld");
        }
        // A unity with a single member is an error unless EenLidFE is set; in that case the rule
        // below gives a warning instead, so the two never appear together.
        if (winst.SlaveCount() == 1 && !winst.EenLidFE)
            run.AddError(kErnstFout, 3003,
                         "Fiscale eenheid zonder dochtermaatschappij. Is art. 18,1 besluit fiscale eenheid van toepassing?");
        if (winst.EenLidFE)
            run.AddError(kErnstWaarschuwing, 3003,
                         "Fiscale eenheid in de zin van art. 18,1 besluit fiscale eenheid is van toepassing");
    }
    // An unanswered question also counts as "not yes" below. With members present, the user
    // therefore gets both this error and the one about not having chosen a fiscal unity.
    if (Leeg(JaNeeByName("jn_Art15vpb_Base")))
        run.AddError(kErnstFout, 3000,
                     "De vraag \"Doet u aangifte voor een fiscale eenheid in de zin van artikel 15 Vpb?\" s.v.p. beantwoorden");
    const bool art15 = IsJa("jn_Art15vpb_Base");
    if (art15 && !fe)
        run.AddError(kErnstFout, 3000, "Fiscale eenheid aangifte gekozen, maar geen moeder/dochterbestanden aangemaakt");
    if (!art15 && fe)
        run.AddError(kErnstFout, 3000, "Moeder/dochterbestanden aangemaakt, maar niet gekozen voor fiscale eenheid");
    // This and the next two rules have the same form: the question is answered yes, yet no
    // subsidiary has the matching choice. They do not look at fe, so they also apply when there is
    // no fiscal unity in the data.
    if (IsJa("jn_Art15vpb_1") && winst.CountGevoegd() == 0)
        run.AddError(kErnstFout, 3001,
                     "Bij Fiscale Eenheid is de vraag over voeging met ja beantwoord maar er is (nog) GEEN dochter waarbij "
                     "GEVOEGD is gekozen (op eerste scherm jaarstuk dochter)");
    if (IsJa("jn_Art15vpb_2") && winst.CountOntvoegd() == 0)
        run.AddError(kErnstFout, 3001,
                     "Bij Fiscale Eenheid is de vraag over ontvoeging met ja beantwoord maar er is (nog)GEEN dochter waarbij "
                     "ONTVOEGD is gekozen (op eerste scherm jaarstuk dochter)");
    if (IsJa("jn_Art15vpb_3") && winst.CountOntbonden() == 0)
        run.AddError(kErnstFout, 3001,
                     "Bij Fiscale Eenheid is de vraag over ontbinding met ja beantwoord maar er is (nog) GEEN dochter waarbij "
                     "ONTBONDEN is gekozen (op eerste scherm jaarstuk dochter)");
    std::string dubbel;
    // The test on fe comes first, so the search runs only for a fiscal unity; it puts the number
    // it found in dubbel for the message.
    if (fe && winst.FindDuplicateFiscNrs(dubbel))
        run.AddError(kErnstFout, 3000,
                     "Fiscaalnummer [" + dubbel + "] is niet uniek. Heeft een dochtermij. hetzelfde fiscaalnummer als de moedermij?");
}

// The rows of HlvOpvraag still to be received for the return: the distinct names in row order and the lowest
// task code.
struct TOpgevraagd {
    std::string namen;
    // Tells "no rows" apart from a lowest task code that happens to be 0; laagsteTaak has meaning
    // only when this is true.
    bool gevonden = false;
    int laagsteTaak = 0;
};

TOpgevraagd OpgevraagdeGegevens(std::int64_t aangifteID)
{
    TOpgevraagd uit;
    THlvAdoQuery q(4);
    // Sorting by ID fixes the order in which the names appear in the message.
    q.OpenSQL(" SELECT OpvragenBij,TaakCode\r\n FROM HlvOpvraag" +
              SqlWhere(SqlAnd({werkstroomvelden::GelijkAan("AangifteID", aangifteID), "OpvraagStatus IN (20,30)"})) + "\r\n ORDER BY ID");
    std::vector<std::string> namen;
    for (; !q.Eof(); q.Next()) {
        const std::string naam = q.AsString("OpvragenBij");
        const int taak = q.AsInteger("TaakCode");
        // The first row always sets the value, because the initial 0 would otherwise stay below
        // every positive code. Rows with tasks 400 and 300 give 300.
        if (!uit.gevonden || taak < uit.laagsteTaak)
            uit.laagsteTaak = taak;
        uit.gevonden = true;
        // A linear search in a vector keeps the row order, which a set would lose. Names count as
        // equal only when they match exactly.
        if (std::find(namen.begin(), namen.end(), naam) == namen.end())
            namen.push_back(naam);
    }
    // Rows for "A", "B" and again "A" end up as "A, B".
    for (const std::string& n : namen)
        uit.namen += (uit.namen.empty() ? "" : ", ") + n;
    return uit;
}

std::string DatumTekst(const std::string& d) { return DatumTekstMetTeken(d, '-'); }

// Adds the messages about the state of the return in the workflow. Exceptions are not handled
// here; ShowStatusWarning catches them.
void Workflow(TControleRun& run)
{
    TControleOmgeving& o = ControleOmgeving();
    if (!o.KlantOpen())
        return;
    const std::int64_t id = o.AangifteStatusID();
    TWorkflowStand s;
    // LeesWorkflow fills s and is not called for id 0. Without a workflow state the group ends
    // silently, adding no message.
    if (id == 0 || !o.LeesWorkflow(id, s))
        return;
    const int taak = s.TaakCode;
    // A full run gives exactly one message about the state, and the status codes outrank the task:
    // an aborted return with task 999 is reported as aborted, not as completed.
    if (run.Volledig()) {
        if (s.StatusCode == 9998)
            run.AddError(kErnstWaarschuwing, 1000, "De behandeling van deze aangifte is afgebroken");
        else if (s.StatusCode == 6300)
            run.AddError(kErnstWaarschuwing, 1000, "Verzendbestand geweigerd door de Belastingdienst");
        else if (s.StatusCode == 6350)
            run.AddError(kErnstWaarschuwing, 1000, "Elektronische verzending is mislukt");
        else if (taak == 999)
            run.AddError(kErnstInfo, 1000, "Aangifte is voltooid");
        else
            run.AddError(kErnstInfo, 1000, "Huidige taak is " + s.TaakNaam);
    } else {
        // Outside a full run these tests are separate, so messages add up. Task 300 with both
        // control and approval in the workflow gives three warnings; task 400 with approval gives
        // two.
        if (taak == 200)
            run.AddError(kErnstFout, 1000,
                         s.StatusCode == 2900 ? "Aangifte moet opnieuw worden aangemaakt of geconverteerd"
                                              : "Huidige taak is Voorbereiden. Controleer of u de juiste aangifte heeft geopend");
        if (taak == 300)
            run.AddError(kErnstWaarschuwing, 1000, "Het invoeren is nog niet afgerond");
        if (taak == 300 && s.ControleInWorkflow)
            run.AddError(kErnstWaarschuwing, 1000, "De aangifte is niet gecontroleerd");
        if ((taak == 300 || taak == 400) && s.AccorderingInWorkflow)
            run.AddError(kErnstWaarschuwing, 1000, "Accordering klant is niet uitgevoerd");
        if (taak == 400)
            run.AddError(kErnstWaarschuwing, 1000, "Het controleren is nog niet afgerond");
        if (taak == 500)
            run.AddError(kErnstWaarschuwing, 1000, "Accordering klant is nog niet afgerond");
        if (taak == 999)
            run.AddError(kErnstWaarschuwing, 1000,
                         s.StatusCode == 9998 ? "De behandeling van deze aangifte is afgebroken"
                                              : "De behandeling van deze aangifte is voltooid");
    }
    // An assignment of 0 means nobody, and a task assigned to the current user needs no message.
    if (s.ToegewezenAan != 0 && s.ToegewezenAan != o.GebruikerID())
        run.AddError(kErnstOngebruikelijk, 1001,
                     "Taak " + s.TaakNaam + " is toegewezen aan " + s.ToegewezenNaam + ", huidige gebruiker is " +
                         o.GebruikerNaam());
    // Compared as day numbers, since comparing the date texts would not follow calendar order. A
    // date before today gives a warning; today itself is still only information.
    if (!s.PlanDatum.empty())
        run.AddError(DatumTekstNaarDagnummer(s.PlanDatum) < DatumTekstNaarDagnummer(o.Vandaag()) ? kErnstWaarschuwing : kErnstInfo, 1001,
                     "Taak " + s.TaakNaam + " af te ronden voor " + DatumTekst(s.PlanDatum));
    const TOpgevraagd opgevraagd = OpgevraagdeGegevens(id);
    if (opgevraagd.gevonden) {
        // The task against which outstanding requests are measured: the current one, or the fixed
        // code 600 in a full run.
        const int referentie = run.Volledig() ? 600 : taak;
        // Requests belonging to the reference task or an earlier one weigh heavier. At task 300, a
        // lowest code of 300 gives kErnstOngebruikelijk and 400 gives kErnstInfo.
        int ernst = opgevraagd.laagsteTaak <= referentie ? kErnstOngebruikelijk : kErnstInfo;
        // A full run replaces that heavier severity by a warning: a lowest code of 500 gives a
        // warning, 700 stays information.
        if (run.Volledig() && ernst == kErnstOngebruikelijk)
            ernst = kErnstWaarschuwing;
        run.AddError(ernst, 1000, "Opgevraagde gegevens te ontvangen van " + opgevraagd.namen);
    }
}

} // namespace

// Runs the workflow checks on their own, as they are not among the registered groups. A failure
// such as a database error goes to DebugMelding and does not reach the caller; messages added
// before it stay in the run.
void ShowStatusWarning(TControleRun& run)
{
    try {
        Workflow(run);
    } catch (const std::exception& e) {
        DebugMelding("Fout in ShowStatusWarning: \r\n" + std::string(e.what()));
    }
}

// Links the groups to the Paginas step of the checker. They are local to this source, so a new
// group here takes effect only once it is registered in this function.
void RegistreerBedrijfsControles()
{
    RegistreerControleGroep(TControleStap::Paginas, BedrijfEnKantoor);
    RegistreerControleGroep(TControleStap::Paginas, Zendmodule);
    RegistreerControleGroep(TControleStap::Paginas, FunctioneleValuta);
    RegistreerControleGroep(TControleStap::Paginas, CBiljet);
    RegistreerControleGroep(TControleStap::Paginas, FiscaleEenheid);
}

} // namespace halvorin
