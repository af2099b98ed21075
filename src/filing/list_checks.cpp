// The checks of the detail lists: ships, investments and their totals, disinvestments, shareholders,
// participations, the rows that will not be sent, foreign income, the interest limitation, the innovation box
// and holding activities, and the duplicate rows of every list.

#include "filing/check_tables.h"

#include "filing/vpb_declarant.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/profit_packages.h"
#include "profit/willek_list.h"
#include "profit/winst_data.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"

#include <array>
#include <cctype>

namespace halvorin {

using controle::IsJa;
using controle::Leeg;

namespace controle {

// Looks at the first character and ignores case, so "j", "J" and "Ja" all count as yes and an
// empty answer counts as no. The cast is needed because std::tolower is undefined for negative
// char values.
bool IsJa(const std::string& antwoord) { return !antwoord.empty() && std::tolower(static_cast<unsigned char>(antwoord[0])) == 'j'; }

// Text of nothing but blanks counts as not filled in, which a plain empty() would miss.
bool Leeg(const std::string& tekst) { return Trim(tekst).empty(); }

} // namespace controle

namespace {

std::string Nr(int n) { return std::to_string(n); }

// A row of a list with its number in messages (from 1, in list order).
template <typename Rij>
struct TRij {
    // A reference, not a copy: the list must stay unchanged while the row is being checked. The
    // loops here build a TRij per row and drop it within the same pass.
    const Rij& R;
    int N;
};

// ---- Ships ----------------------------------------------------------------------------------------------

using TSchip = TRij<TModCData>;

// Each entry gives the severity, the page, the condition under which a row is reported, and the
// message. The conditions do not depend on one another, so a row with nothing but a ship's name
// meets the last three.
const TToetsRegel<TSchip> kSchepen[] = {
    {9, 9011, [](const TSchip& s) { return s.R.NaamSchip.empty(); },
     [](const TSchip& s) { return "Zeescheepvaart: Naamscheep is niet ingevuld van schip nummer " + Nr(s.N); }},
    {9, 9011, [](const TSchip& s) { return s.R.Periode.empty(); },
     [](const TSchip& s) { return "Zeescheepvaart: Periode is niet ingevuld van schip nummer " + Nr(s.N); }},
    {9, 9011, [](const TSchip& s) { return s.R.PercDeelname == 0; },
     [](const TSchip& s) { return "Zeescheepvaart: Percent deelname is niet ingevuld van schip nummer " + Nr(s.N); }},
    {9, 9011, [](const TSchip& s) { return s.R.Tonnage == 0; },
     [](const TSchip& s) { return "Zeescheepvaart: Tonnage is niet ingevuld van schip nummer " + Nr(s.N); }},
};

// Checks the ship rows one by one against the table, then the screen as a whole.
void Schepen(TControleRun& run)
{
    const TModelC& lijst = *Aangifte().Lijsten.ModelC;
    for (int i = 0; i < lijst.Count(); ++i) {
        // Blank rows are skipped but keep their place in the numbering. With rows 1 and 3 filled
        // and row 2 blank, the messages speak of ship 1 and ship 3, which matches the position in
        // the list.
        if (!lijst.GetRegel(i).IsLeeg())
            PasToe(run, kSchepen, TSchip{lijst.GetRegel(i), i + 1});
    }
    // Stands outside the loop, so this check also runs when the list has no ships at all.
    if (!controle::JaMetBedrag(JaNeeByName("jn_spModelC"), AmountByName("INgSpecModelC")))
        run.AddError(kErnstFout, 9011, "Scherm opsomming specificaties onjuist (zeescheepvaartaftrek)");
}

// ---- Investments and disinvestments ---------------------------------------------------------------------

const TToetsRegel<TInvRec> kInvesteringen[] = {
    {9, 7001, [](const TInvRec& r) { return r.DatumInvest.size() == 7; },
     [](const TInvRec& r) { return "Fout datum formaat [" + r.DatumInvest + "] bij Datum investeren " + r.Omschr; }},
    {9, 7001, [](const TInvRec& r) { return !r.Milieucategorie.empty() && Leeg(r.MiaMeldingsNummer); },
     [](const TInvRec& r) {
         return "Energie/milieu-investeringsaftrek meldingsnummer is nog niet ingevuld bij investering " + r.Omschr;
     }},
    // The investment step marks a reporting number that is not its letter followed by nine digits.
    {9, 7001, [](const TInvRec& r) { return !r.Milieucategorie.empty() && !Leeg(r.MiaMeldingsNummer) && r.Werkbedrag1 != 0; },
     [](const TInvRec& r) {
         // Werkbedrag1 serves here as the mark for a malformed number. The condition also asks for
         // a number that is not blank, so a row meets either this rule or the one above it about a
         // missing number, not both. The message quotes the letter that belongs to the row's
         // category.
         return "Foutief meldingsnummer energie/milieu-investeringsaftrek [" + r.MiaMeldingsNummer + "] bij investering " +
                r.Omschr + "\r\n (vul in " + controle::MeldingsLetter(r.Milieucategorie) + " met 9 cijfers)";
     }},
};

// A disinvestment's year of investment is a whole number from 2016 to 2021.
bool GeldigInvesteringsjaar(const std::string& tekst)
{
    // Surrounding blanks are ignored, so " 2019 " is judged as "2019".
    const std::string jaar = Trim(tekst);
    // This test must come before std::stoi, which throws on text that does not start with a number
    // and on values too large for an int. After it there are exactly four characters to convert.
    if (jaar.size() != 4 || !controle::AlleenCijfers(jaar))
        return false;
    const int j = std::stoi(jaar);
    // Both ends are included: 2016 and 2021 pass, 2015 and 2022 do not.
    return j >= 2016 && j <= 2021;
}

// Works in four steps: the separate investment rows, the number of energy and environment rows,
// the incomplete rows behind the totals, and the year of each disinvestment. The second step
// relies on B[198], so the investment step must have filled it before this check runs.
void Investeringen(TControleRun& run)
{
    const TAangifteLijsten& l = Aangifte().Lijsten;
    for (int i = 0; i < l.InvList->Count(); ++i) {
        const TInvRec& r = l.InvList->GetRegel(i);
        // A description or an amount is enough to have the row checked. The rules get the bare row
        // without a number, because their messages identify an investment by its description.
        if (!r.Omschr.empty() || r.InvestBedrag != 0)
            PasToe(run, kInvesteringen, r);
    }
    // The investment step counts the energy and environment rows in B[198].
    const long double milieuRegels = Aangifte().BiljetArray[198];
    // Exactly 99 rows is still allowed; 100 is the first count that is reported.
    if (milieuRegels > 99)
        run.AddError(kErnstFout, 7001,
                     "Aantal regels milieu/energie-investeringen : " + FloatToStrKomma(milieuRegels, 4, 0) +
                         " (maximaal = 99, voeg regels samen)");

    // The four deduction amounts are added up before the test, so it is their sum that has to be
    // positive, not each one separately.
    const long double aftrek = AmountByName("b_KSTaftrekNed") + AmountByName("b_KSTaftrekAnt") +
                               AmountByName("b_investVorigjr") + AmountByName("b_desinv");
    const long double totalen = AmountByName("vp_InvTotaalNedKST") + AmountByName("vp_invTotaalAntKST") +
                                AmountByName("vp_inv_totAfVorjDj") + AmountByName("vp_des_DesAF");
    // The sum of the totals only has to differ from zero, so a negative sum passes as well. With
    // no deduction, or with totals that add up to zero, the messages about incomplete rows are
    // left out.
    if (aftrek > 0 && totalen != 0) {
        // When the adviser has chosen not to take over the totals, one notice says so and the
        // incomplete rows are not counted, since the totals they would have added to are not used.
        if (IsJaByName("jn_Testbelast")) {
            run.AddError(kErnstInfo, 2,
                         "Investeringen: gekozen voor het niet overnemen van de totaalbedragen uit de specificatie "
                         "investeringsaftrek (anders dan milieu/energie) ");
        } else {
            // Disinvestments and earlier years are counted separately and reported with different
            // severities, so both messages can appear.
            if (const int n = l.DesList->AantalOngeldig(); n > 0)
                run.AddError(kErnstInfo, 7002, "Desinvesteringen: " + Nr(n) + " regel(s) niet compleet ingevuld/tellen niet mee");
            if (const int n = l.IVJList->AantalOngeldig(); n > 0)
                run.AddError(kErnstWaarschuwing, 7003,
                             "Investeringen voorgaande jaren: " + Nr(n) + " regel(s) niet compleet ingevuld/tellen niet mee");
        }
    }

    // Runs whatever the outcome of the totals test above, so a wrong year is reported even when no
    // deduction is claimed.
    for (int i = 0; i < l.DesList->Count(); ++i) {
        const TDesRec& r = l.DesList->GetRegel(i);
        // The filled-in test comes first, so that a row without a description and without an
        // amount is not blamed for its missing year.
        if ((!r.Omschr.empty() || r.InvestBedrag != 0) && !GeldigInvesteringsjaar(r.DatumInvest))
            run.AddError(kErnstFout, 7002, "Onjuist jaar van investeren (" + r.DatumInvest + ") bij desinvesteringsbijtelling");
    }
}

// ---- Shareholders ---------------------------------------------------------------------------------------

using TAandeelhouder = TRij<TAandeelData>;

// The house number as a number: 100000 or more for a longer run of digits; 0 when it is not a number.
long long HuisnummerWaarde(const std::string& tekst)
{
    const std::string t = Trim(tekst);
    // Blank text and text such as "12a" both give 0. A caller that needs to tell them apart has to
    // look at the text itself.
    if (t.empty() || !controle::AlleenCijfers(t))
        return 0;
    // Nine digits fit in a long long, while a very long run of digits would make std::stoll throw.
    // Ten digits or more therefore give a fixed 1000000000, which is enough because the caller
    // only compares the result with 100000.
    return t.size() > 9 ? 1000000000LL : std::stoll(t);
}

// The code is taken by value, so the country code stored in the row cannot be altered by the
// check. Both rules that call this pass false for leegToegestaan.
bool GeldigLand(std::string land, bool leegToegestaan) { return IsGeldigeLandCode(land, true, leegToegestaan, true); }

std::string NaamAdres(const TAandeelData& r) { return r.Naam + "   adres:" + r.AdresRegel(); }
std::string NaamAdresPlaats(const TAandeelData& r) { return NaamAdres(r) + ",   woonplaats: " + r.Woonplaats; }

// One missing field out of the three is enough. The test is a plain empty(), so a field holding
// blanks counts as filled.
bool MoederOnvolledig(const TPersoonGegevens& p) { return p.Naam.empty() || p.Adres.empty() || p.Plaats.empty(); }
bool GeenPersoon(const TPersoonGegevens& a, const TPersoonGegevens& b, const TPersoonGegevens& c)
{
    // All three persons must be empty. One filled person makes this false, and then PersoonStaten
    // looks at their states instead.
    return a.IsLeeg() && b.IsLeeg() && c.IsLeeg();
}

// Used only for rows that pass IsIngevuld, in the first loop of Aandeelhouders. These rules can
// therefore ask for an address or a number without reporting untouched rows.
const TToetsRegel<TAandeelhouder> kAandeelhoudersGevuld[] = {
    {9, 9000, [](const TAandeelhouder& a) { return a.R.OntvangenRente < 0; },
     [](const TAandeelhouder& a) { return "Door aandeelhouders ontvangen rente mag niet negatief zijn: " + controle::BedragTekst(a.R.OntvangenRente); }},
    {9, 9000, [](const TAandeelhouder& a) { return a.R.BetaaldeRente < 0; },
     [](const TAandeelhouder& a) { return "Door aandeelhouders betaalde rente mag niet negatief zijn: " + controle::BedragTekst(a.R.BetaaldeRente); }},
    {8, 9000,
     [](const TAandeelhouder& a) {
         // An address is asked for only when the fiscal number is blank. House number 99999 passes
         // and 100000 is reported. "12a" has the value 0 and so passes this comparison; the digits
         // rule in the next table reports it.
         return Leeg(a.R.FiscNumAandeelhouder) &&
                (Leeg(a.R.StraatNaam) || Leeg(a.R.HuisNum) || HuisnummerWaarde(a.R.HuisNum) >= 100000);
     },
     [](const TAandeelhouder& a) { return "Adres aandeelhouder nummer " + Nr(a.N) + " onvolledig/foutief. Naam: " + NaamAdres(a.R); }},
    {9, 9000,
     [](const TAandeelhouder& a) {
         // Starts from a number that SoFiNummerOk rejects but RSINOk accepts. The next rule takes
         // the numbers that both reject, so a wrong number gets one of the two messages, never
         // both.
         return !Leeg(a.R.FiscNumAandeelhouder) && !SoFiNummerOk(a.R.FiscNumAandeelhouder) && RSINOk(a.R.FiscNumAandeelhouder);
     },
     [](const TAandeelhouder& a) {
         return "BSN aandeelhouder nummer " + Nr(a.N) + ". BSN: " + a.R.FiscNumAandeelhouder + " is niet van een persoon (Zoved)";
     }},
    {9, 9000,
     [](const TAandeelhouder& a) {
         return !Leeg(a.R.FiscNumAandeelhouder) && !SoFiNummerOk(a.R.FiscNumAandeelhouder) && !RSINOk(a.R.FiscNumAandeelhouder);
     },
     [](const TAandeelhouder& a) { return "Ongeldig BSN aandeelhouder nummer " + Nr(a.N) + ". BSN: " + a.R.FiscNumAandeelhouder; }},
};

bool Informeel(const TAandeelhouder& a) { return IsJa(a.R.IsInformeel); }
bool InformeelZonderBsn(const TAandeelhouder& a) { return Informeel(a) && a.R.FiscNumAandeelhouder.empty(); }

// Used for every row of the list, including rows that are not filled in, so each condition has to
// hold back on an untouched row by itself. The percentage rule does this with IsGeldig, and the
// informal capital rules do it by asking for a yes answer first.
const TToetsRegel<TAandeelhouder> kAandeelhoudersAlle[] = {
    {9, 9000, [](const TAandeelhouder& a) { return a.R.IsGeldig() && (a.R.Perc > 100 || a.R.Perc < 0); },
     [](const TAandeelhouder& a) {
         // 0 and 100 are both accepted; 100.01 and -1 are reported. The paid-up capital is shown
         // next to the percentage to help the adviser trace the cause.
         return "Aandeel percentage onjuist " + Nr(a.N) + " Naam: " + NaamAdresPlaats(a.R) + " percentage:" +
                FloatToStrKomma(a.R.Perc, 6, 2) + " en gestort kapitaal is " + controle::BedragTekst(AmountByName("_OVM_gestortKap"));
     }},
    {9, 9000, [](const TAandeelhouder& a) { return Trim(a.R.StraatNaam).size() > 24; },
     [](const TAandeelhouder& a) { return "Straatnaam aandeelhouder is langer dan 24 letters. Naam: " + NaamAdresPlaats(a.R); }},
    {9, 9000, [](const TAandeelhouder& a) { return Trim(a.R.ToevNum).size() > 4; },
     [](const TAandeelhouder& a) {
         return "Huisnummer toevoeging aandeelhouder is langer dan 4 letters. Naam: " + a.R.Naam + " woonplaats: " +
                a.R.Woonplaats + " Huisnummer toevoeging:" + a.R.ToevNum;
     }},
    {9, 9000, [](const TAandeelhouder& a) { return !controle::AlleenCijfers(a.R.HuisNum); },
     [](const TAandeelhouder& a) {
         return "Huisnummer mag alleen met een getal ingevuld worden: [" + a.R.HuisNum + "] van " + NaamAdresPlaats(a.R);
     }},
    {9, 9000,
     [](const TAandeelhouder& a) {
         // The specification is complete with an amount other than 0 and text in at least one of
         // the three reason fields. Joining the fields tests them together: an amount of 5000 with
         // three empty reasons is reported, and so is a reason with amount 0.
         return Informeel(a) && !(a.R.OmVangInformeelKapitaal != 0 &&
                                  !(a.R.RedenInformeelKapitaal1 + a.R.RedenInformeelKapitaal2 + a.R.RedenInformeelKapitaal3).empty());
     },
     [](const TAandeelhouder& a) {
         return "Specificatie aandeelhouders " + a.R.Naam +
                ". Vul de specificatie correct in bij Informeel kapitaal: Bedrag, uw mening, volgnummer: " + Nr(a.N);
     }},
    {9, 9000, [](const TAandeelhouder& a) { return InformeelZonderBsn(a) && MoederOnvolledig(a.R.MoederMij); },
     [](const TAandeelhouder& a) {
         // The parent company's name may be the very field that is missing, so the sequence number
         // is what still identifies the row.
         return "Specificatie aandeelhouders " + a.R.MoederMij.Naam +
                ". Vul de specificatie correct in bij Informeel kapitaal: Gegevens uiteindelijke moedermaatschappij, volgnummer: " +
                Nr(a.N);
     }},
    {9, 9000, [](const TAandeelhouder& a) { return InformeelZonderBsn(a) && !GeldigLand(a.R.MoederMij.Land, false); },
     [](const TAandeelhouder& a) {
         return "Specificatie aandeelhouders " + a.R.MoederMij.Naam +
                ". Vul de specificatie correct in bij Informeel kapitaal: Landcode uiteindelijke moedermij, volgnummer: " + Nr(a.N);
     }},
    {9, 9000,
     [](const TAandeelhouder& a) {
         // Asks for persons only when the answer is exactly "n"; an unanswered question does not
         // trigger this rule. Persons that are filled in are judged by PersoonStaten, so a row is
         // told either that persons are missing or that their details are wrong.
         return Informeel(a) && a.R.HeeftVoordeelvanAandeelhouder == "n" && GeenPersoon(a.R.Persoon1, a.R.Persoon2, a.R.Persoon3);
     },
     [](const TAandeelhouder& a) {
         return "Specificatie aandeelhouders " + a.R.Naam +
                ". Vul in bij specificatie Informeel kapitaal: Gegevens van tenminste 1 rechtspersoon die bevoordeling heeft "
                "gedaan, volgnummer: " +
                Nr(a.N);
     }},
};

// The persons of a hidden distribution or informal capital by their state: a wrong country code (state 3) or
// an incomplete address (state 2).
template <typename Tekst>
void PersoonStaten(TControleRun& run, int pagina, const std::array<const TPersoonGegevens*, 3>& personen, Tekst tekst)
{
    // Counts from 1 because the number appears in the message as the person's number; the array
    // index is one lower.
    for (int k = 1; k <= 3; ++k) {
        const int status = personen[static_cast<std::size_t>(k - 1)]->Status;
        // A person has a single status, so at most one message follows for each. Other status
        // values pass silently, which includes a person left empty as long as its status is
        // neither of these two.
        if (status == kStatusLandOngeldig)
            run.AddError(kErnstFout, pagina, tekst(true, k));
        else if (status == kStatusAdresOnvolledig)
            run.AddError(kErnstFout, pagina, tekst(false, k));
    }
}

// Goes through the list twice. The first pass covers only filled rows and checks identity and
// address; the second covers all rows and checks lengths, percentage and informal capital.
// Messages from the first pass are therefore added before those from the second.
void Aandeelhouders(TControleRun& run)
{
    const TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    int gevuld = 0;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TAandeelData& r = lijst.GetRegel(i);
        if (!r.IsIngevuld())
            continue;
        ++gevuld;
        // The number is the position in the list, not the value of gevuld. With rows 1 and 3
        // filled, the messages name 1 and 3 while gevuld ends at 2.
        const TAandeelhouder a{r, i + 1};
        PasToe(run, kAandeelhoudersGevuld, a);
        // Name, town and country are needed only to identify a shareholder who has no fiscal
        // number.
        if (Leeg(r.FiscNumAandeelhouder))
            controle::ControleerNaamPlaatsLand(run, 9000, r.Naam, r.Woonplaats, r.Landcode, "aandeelhouder nummer " + Nr(a.N));
    }
    for (int i = 0; i < lijst.Count(); ++i) {
        const TAandeelData& r = lijst.GetRegel(i);
        const TAandeelhouder a{r, i + 1};
        PasToe(run, kAandeelhoudersAlle, a);
        // The exact opposite of the "no person" condition in kAandeelhoudersAlle: the same
        // answers, but with at least one person filled in.
        if (Informeel(a) && r.HeeftVoordeelvanAandeelhouder == "n" && !GeenPersoon(r.Persoon1, r.Persoon2, r.Persoon3))
            PersoonStaten(run, 9000, {&r.Persoon1, &r.Persoon2, &r.Persoon3}, [&](bool land, int k) {
                // The lambda refers to r and a of this pass of the loop. That holds because
                // PersoonStaten calls it before returning and does not keep it.
                return "Specificatie aandeelhouder " + r.Naam + ". In specificatie informele kapitaalstorting: " +
                       (land ? "foute landcode" : "incomplete adresgegevens") + " bij rechtspersoon " + Nr(k) +
                       ", volgnummer:" + Nr(a.N);
            });
    }
    // Compares the filled rows and not the length of the list, so empty rows do not use up the
    // maximum. 99 passes and 100 is reported.
    if (gevuld > 99)
        run.AddError(kErnstFout, 9000, "Er worden maximaal 99 aandeelhouders verzonden. Aantal aandeelhouders = " + Nr(gevuld));
}

// ---- Participations -------------------------------------------------------------------------------------

using TDeelnemingRij = TRij<TDeelnemingData>;

std::string Deelneming(const TDeelnemingRij& d) { return "Specificatie deelnemingen " + d.R.Naam; }
// Starts with the bracket that closes the value quoted just before it. A message ending in "[" +
// Finum + Volgnummer(d) reads "[123]. Volgnummer:2" for number 123 in the second row, so use this
// only after an opening bracket.
std::string Volgnummer(const TDeelnemingRij& d) { return "]. Volgnummer:" + Nr(d.N); }
bool Verkapt(const TDeelnemingRij& d) { return IsJa(d.R.IsVerkapt_dividend); }

// Used only for rows that pass IsGeldig. The conditions are tested independently, so one
// participation can get several messages.
const TToetsRegel<TDeelnemingRij> kDeelnemingen[] = {
    {9, 8000,
     [](const TDeelnemingRij& d) {
         // Both numbers go through FiscaalNummerNegenCijfers, so they are compared in the same
         // form. The number must pass RSINOk first; one that fails belongs to the next rule, which
         // keeps the two messages apart.
         return !Leeg(d.R.Finum) && RSINOk(d.R.Finum) &&
                FiscaalNummerNegenCijfers(d.R.Finum) == FiscaalNummerNegenCijfers(Aangifte().Strings[4]);
     },
     [](const TDeelnemingRij& d) { return Deelneming(d) + " heeft zelfde fiscaal nummer als onderneming [" + d.R.Finum + Volgnummer(d); }},
    {9, 8000, [](const TDeelnemingRij& d) { return !Leeg(d.R.Finum) && !RSINOk(d.R.Finum); },
     [](const TDeelnemingRij& d) { return Deelneming(d) + " bevat onjuist fiscaal nummer [" + d.R.Finum + Volgnummer(d); }},
    {9, 8000, [](const TDeelnemingRij& d) { return Leeg(d.R.Finum) && Leeg(d.R.Adres); },
     [](const TDeelnemingRij& d) { return "adres deelneming nummer " + Nr(d.N) + " onvolledig/foutief. Naam: " + d.R.Naam; }},
    // The participation exemption asks a holding of at least 5 %; the calculation takes the row as entered, so the
    // adviser is told and decides.
    {kErnstWaarschuwing, 8000, [](const TDeelnemingRij& d) { return d.R.Aandeel < 5; },
     [](const TDeelnemingRij& d) {
         // A holding of exactly 5 is not reported, while 4.99 is.
         return Deelneming(d) + ". Aandelenbezit " + FloatToStrFixedSep(d.R.Aandeel, 2, ',')
                + " % is minder dan 5 %: de deelnemingsvrijstelling vraagt een belang van ten minste 5 %, volgnummer:"
                + Nr(d.N);
     }},
    {9, 8000, [](const TDeelnemingRij& d) { return IsJa(d.R.IsGevoegd) && d.R.DatumVoeging.empty() && d.R.DatumOntvoeging.empty(); },
     [](const TDeelnemingRij& d) { return Deelneming(d) + " vul datum voeging/ontvoeging in [" + d.R.Finum + Volgnummer(d); }},
    {9, 8000, [](const TDeelnemingRij& d) { return IsJa(d.R.IsLiquideerd) && d.R.Liq_Datum.empty(); },
     [](const TDeelnemingRij& d) { return Deelneming(d) + " vul datum liquidatie in [" + d.R.Finum + Volgnummer(d); }},
    {9, 8000, [](const TDeelnemingRij& d) { return d.R.Vordering < 0; },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) + ". Bedrag vordering op deelneming mag niet negatief zijn: [" + controle::BedragTekst(d.R.Vordering) + Volgnummer(d);
     }},
    {9, 8000, [](const TDeelnemingRij& d) { return d.R.Schuld < 0; },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) + ". Bedrag Schuld op deelneming mag niet negatief zijn: [" + controle::BedragTekst(d.R.Schuld) + Volgnummer(d);
     }},
    {9, 8000, [](const TDeelnemingRij& d) { return d.R.RenteVorderingOntvangen < 0; },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) + ". Bedrag ontvangen rente op deelneming mag niet negatief zijn: [" +
                controle::BedragTekst(d.R.RenteVorderingOntvangen) + Volgnummer(d);
     }},
    {9, 8000,
     [](const TDeelnemingRij& d) {
         // The same test as for informal capital: both an amount other than 0 and text in at least
         // one reason field are needed.
         return Verkapt(d) && !(d.R.OmVangVerkapt != 0 &&
                                !(d.R.RedenVerkapteUitkering1 + d.R.RedenVerkapteUitkering2 + d.R.RedenVerkapteUitkering3).empty());
     },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) + ". Vul de specificatie correct in bij Verkapte dividenden: Bedrag, uw mening, volgnummer:" + Nr(d.N);
     }},
    {9, 8000, [](const TDeelnemingRij& d) { return Verkapt(d) && MoederOnvolledig(d.R.MoederMij); },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) +
                ". Vul de specificatie correct in bij Verkapte dividenden: Gegevens uiteindelijke moedermaatschappij, volgnummer:" + Nr(d.N);
     }},
    {9, 8000, [](const TDeelnemingRij& d) { return Verkapt(d) && !GeldigLand(d.R.MoederMij.Land, false); },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) + ". Vul de specificatie correct in bij Verkapte dividenden: Landcode uiteindelijke moedermij, volgnummer" +
                Nr(d.N);
     }},
    {9, 8000,
     [](const TDeelnemingRij& d) {
         // Reports only when all three persons are empty. Once one is filled in, the loop in
         // Deelnemingen checks their states instead.
         return Verkapt(d) && d.R.HeeftVoordeelLatenOntgaan == "n" && GeenPersoon(d.R.Persoon1, d.R.Persoon2, d.R.Persoon3);
     },
     [](const TDeelnemingRij& d) {
         return Deelneming(d) +
                ". Vul in bij specificatie verkapte dividenden: Gegevens van tenminste 1 rechtspersoon die voordeel heeft laten "
                "ontgaan, volgnummer:" +
                Nr(d.N);
     }},
};

// Counts the valid rows in a separate first loop, so the message about the maximum is added before
// those about individual participations. Rows that fail IsGeldig are skipped in both loops.
void Deelnemingen(TControleRun& run)
{
    const TDeelneming& lijst = *Aangifte().Lijsten.Deelneming;
    int tellend = 0;
    for (int i = 0; i < lijst.Count(); ++i)
        tellend += lijst.GetRegel(i).IsGeldig() ? 1 : 0;
    // 99 valid rows give no message and 100 do.
    if (tellend > 99)
        run.AddError(kErnstInfo, 8000,
                     "Er worden maximaal 98 + verzamelrecord deelnemingen verzonden. Aantal deelnemingen = " + Nr(tellend));
    for (int i = 0; i < lijst.Count(); ++i) {
        const TDeelnemingData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        const TDeelnemingRij d{r, i + 1};
        PasToe(run, kDeelnemingen, d);
        // As with shareholders, name, town and country matter only when there is no fiscal number
        // to identify the participation.
        if (Leeg(r.Finum))
            controle::ControleerNaamPlaatsLand(run, 8000, r.Naam, r.Plaats, r.Land, "Specificatie deelnemingen");
        if (Verkapt(d) && r.HeeftVoordeelLatenOntgaan == "n" && !GeenPersoon(r.Persoon1, r.Persoon2, r.Persoon3))
            PersoonStaten(run, 8000, {&r.Persoon1, &r.Persoon2, &r.Persoon3}, [&](bool land, int k) {
                return Deelneming(d) + ". In specificatie verkapte dividenden: " +
                       (land ? "foute landcode" : "incomplete adresgegevens") + " bij rechtspersoon " + Nr(k) +
                       ", volgnummer:" + Nr(d.N);
            });
    }
}

// ---- Rows that will not be sent -------------------------------------------------------------------------

struct TNietVerstuurd {
    int Ernst;
    // Built from a page number or from a screen title, as the table uses both; PaginaCode() gives
    // the code when the message is added.
    TControlePagina Pagina;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must get
    // what they need from the run or from the current return.
    int (*Aantal)(const TControleRun&);
    // The count is placed between Voor and Na, so Voor ends with a space and Na begins with one.
    const char* Voor;
    const char* Na;
};

const TAangifteLijsten& Lijsten() { return Aangifte().Lijsten; }

// Reports numbers of rows, not the rows themselves. The shareholder list has two entries, one for
// invalid rows and one for shareholders without shares, each with its own severity. A new list
// needs only a new entry here, because the loop below handles all entries alike.
const TNietVerstuurd kNietVerstuurd[] = {
    {8, "Spec. herinvesteringsreserve",
     [](const TControleRun& run) {
         const TLWinstPackage* pakket = run.Winst().GivePackage(run.StartPakket());
         // Without a start package there is nothing to count, and 0 makes the loop below stay
         // silent.
         return pakket ? pakket->HerInvList.AantalOnvolledig() : 0;
     },
     "Specificatie herinvesteringen: ", " regel(s) worden niet verstuurd"},
    {8, 9013, [](const TControleRun&) { return Lijsten().WillekList->AantalOnvolledig(); },
     "Specificatie willekeurig afschrijvingen: ", " regel(s) worden niet verstuurd"},
    {8, 9014, [](const TControleRun&) { return static_cast<int>(Lijsten().BoeteLijst->AantalOngeldig()); },
     "Specificatie Van aftrek uitgesloten boetes: ", " regel(s) worden niet verstuurd"},
    {8, 9015, [](const TControleRun&) { return static_cast<int>(Lijsten().NietAfLijst->AantalOngeldig()); },
     "Specificatie Overige kosten die niet of gedeeltelijk aftrekbaar zijn: ", " regel(s) worden niet verstuurd"},
    {8, 8000, [](const TControleRun&) { return static_cast<int>(Lijsten().Deelneming->AantalOngeldig()); },
     "Deelnemingen: ", " regel(s) worden niet verstuurd (bijv. incompleet)"},
    {8, 9000, [](const TControleRun&) { return static_cast<int>(Lijsten().AandeelList->AantalOngeldig()); },
     "Aandeelhouders: ", " regel(s) is/zijn niet verstuurd (bijv. incompleet)"},
    {2, 9000, [](const TControleRun&) { return static_cast<int>(Lijsten().AandeelList->AantalZonderAandelen()); },
     "Aandeelhouders: Er zijn ", " aandeelhouder(s) met aandeel van 0 bij einde boekjaar"},
    {8, 9002, [](const TControleRun&) { return static_cast<int>(Lijsten().BuitOvergang->AantalOngeldig()); },
     "Overgangsregeling vrijstelling wegens buitenlandse winst: ", " regel(s) is/zijn niet verstuurd"},
    {8, 9003, [](const TControleRun&) { return static_cast<int>(Lijsten().BuitenBelast->BuitExInnov.AantalOngeldig()); },
     "Verrekening bronbelasting exclusief royalty's in innovatiebox: ", " regel(s) is/zijn niet verstuurd"},
    {8, 9004, [](const TControleRun&) { return static_cast<int>(Lijsten().BuitenBelast->BuitInnov.AantalOngeldig()); },
     "Verrekening bronbelasting royalty's in innovatiebox: ", " regel(s) is/zijn niet verstuurd"},
    {8, 9005, [](const TControleRun&) { return static_cast<int>(Lijsten().BuitLaag->AantalOngeldig()); },
     "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming: ", " regel(s) is/zijn niet verstuurd"},
    {8, 9008, [](const TControleRun&) { return static_cast<int>(Lijsten().BuitControlled->AantalOngeldig()); },
     "Voordelen uit hoofde van gecontroleerde lichamen: ", " regel(s) is/zijn niet verstuurd"},
    {8, 9009, [](const TControleRun&) { return static_cast<int>(Lijsten().ObjVrij->AantalOngeldig()); },
     "Objectvrijstelling voor buitenlandse ondernemingswinsten: ", " regel(s) is/zijn niet verstuurd"},
};

void NietVerstuurd(TControleRun& run)
{
    for (const TNietVerstuurd& n : kNietVerstuurd) {
        // Nothing is reported for a count of 0. For 3 participations the text becomes
        // "Deelnemingen: 3 regel(s) worden niet verstuurd (bijv. incompleet)".
        if (const int aantal = n.Aantal(run); aantal > 0)
            run.AddError(n.Ernst, n.Pagina.PaginaCode(), n.Voor + Nr(aantal) + n.Na);
    }
}

// ---- Foreign income, interest limitation, innovation box and holding activities --------------------------

bool J(const char* naam) { return GelijkJByName(naam); }
long double A(const char* naam) { return AmountByName(naam); }

// Whether an explanation of the return has a line that is not blank (Dutch text).
bool HeeftToelichting(const char* naam)
{
    // The name is looked up once, before the loop, and the row found is used for each line.
    const int rij = MemoIndex(naam);
    // Memo lines count from 1 up to and including kMemoRegels. The search stops at the first line
    // with text, so false means that all of them are blank.
    for (int regel = 1; regel <= kMemoRegels; ++regel) {
        if (!Leeg(Aangifte().Memo(0, rij, regel)))
            return true;
    }
    return false;
}

// True when the flat-rate scheme is chosen in the input but the answer used for sending does not
// confirm it. The two rules that use this explain why the scheme was not applied: operating
// losses, or no positive income.
bool InnovatieForfait() { return J("jn_InnovatieBox") && J("Jn_InnovatieBoxforfaitInput") && !J("Jn_InnovatieBoxforfaitVerzend"); }
// All three model B answers must match exactly in lower case, so one unanswered question makes
// this false. The two rules that use it split on jn_benodigdeDocumentenModelB: when this is true,
// either the request to send documents or the notice that they were sent applies.
bool Houdsteractiviteiten()
{
    const TModelB& b = *Aangifte().Lijsten.ModelB;
    return J("jn_Houdster") && b.WerkzaamhedenBinnenConcern == "j" && b.BeroepOpVerdrag == "j" && b.VereistenAanwezigheid == "n";
}
// The balance is in the third row, index 2. With fewer than three rows the result is 0, which
// avoids reading past the end of the list.
long double ModelBSaldo() { return Aangifte().Lijsten.ModelB->Count() >= 3 ? Aangifte().Lijsten.ModelB->GetRegel(2).Totaal : 0; }

// An empty subject, so that checks on the return as a whole can use the same rule table as checks
// on rows. Their conditions read the current return directly.
struct TGeen {};

// These rules are applied once per run and not per row. The flat-rate rule about a loss tests for
// "not above 0", so an income of exactly 0 is reported too.
const TToetsRegel<TGeen> kBuitenland[] = {
    {9, 9019, [](const TGeen&) { return J("jn_Rab_belangenwijziging") && A("vp_Rab_RuimteBijWisseling") > 0 && A("vp_rab_DeelVoorBelangenwijzigingVerzend") > 0; },
     [](const TGeen&) -> std::string { return "Samenloop niet-aftrekbare rente pre-belangenwisseling en ruimte voor stalling is niet mogelijk"; }},
    {9, 9019, [](const TGeen&) { return A("Vp_FouteFInummersRAB") > 0; },
     [](const TGeen&) -> std::string { return "Fout finummer bij splitsing gestalde generieke renteaftrekbeperking Fiscale Eenheid"; }},
    {9, 9019, [](const TGeen&) { return A("Vp_fouteDatumRAB") > 0; },
     [](const TGeen&) -> std::string { return "Foute boekjaardatum(s) bij splitsing gestalde generieke renteaftrekbeperking Fiscale Eenheid"; }},
    {9, 9019, [](const TGeen&) { return A("Vp_SOmResteertDochtersRAB") != 0; },
     [](const TGeen&) {
         // A remainder in either direction is reported: too little assigned to the companies as
         // well as too much.
         return "Verrekende gestalde generieke renteaftrekbeperking bij Fiscale Eenheid niet (compleet) aan dochters/moeder toegerekend " +
                FloatToStrKomma(A("Vp_SOmResteertDochtersRAB"), 12, 0);
     }},
    {8, 9006, [](const TGeen&) { return A("B_ipElders1Evenr") != 0 || A("B_ipElders2Bron") != 0; },
     [](const TGeen&) -> std::string { return "Overrule veld(en) gebruikt bij Elders belast"; }},
    {9, 9006, [](const TGeen&) { return J("jn_VerrBelastingLaAgBelWinst") && Aangifte().Lijsten.BuitLaag->TotBuitenlLaagBelWinstBelasting == 0; },
     [](const TGeen&) -> std::string {
         return "Gekozen voor verrekening van geheven belasting bij buitenlandse laagbelaste beleggingsondernemingen, maar geen "
                "daadwerkelijk geheven belasting ingevuld.";
     }},
    {8, 9006, [](const TGeen&) { return J("jn_VerrBelastingLaAgBelWinst") && A("b_verliesbruteringover") < 0; },
     [](const TGeen&) -> std::string {
         // Independent of the rule above, so a return that has a loss and also lacks the tax
         // actually levied gets both messages.
         return "Gekozen voor verrekening van geheven belasting bij buitenlandse laagbelaste beleggingsondernemingen, maar er is "
                "sprake van verlies.";
     }},
    {9, 9007,
     [](const TGeen&) {
         // Three things must hold together: the print choice is not "b", there is an amount under
         // the exemption method, and its explanation has no text. One line that is not blank is
         // enough to satisfy the rule.
         return JaNeeByName("PrintVerzendEldersBelast") != "b" && A("b_EldersEvEnr") != 0 && !HeeftToelichting("ToelEldersBelastVrijstMethode");
     },
     [](const TGeen&) -> std::string { return "Eigen toelichting (op berekening) vrijstellingsmethode invullen"; }},
    {9, 9007,
     [](const TGeen&) {
         // The counterpart for the credit method, with its own amount and its own explanation;
         // filling in one explanation does not satisfy the other rule.
         return JaNeeByName("PrintVerzendEldersBelast") != "b" && A("b_EldersVerBron") != 0 && !HeeftToelichting("ToelEldersBelastBronbel");
     },
     [](const TGeen&) -> std::string { return "Eigen toelichting (op berekening) verrekeningsmethode invullen"; }},
    {8, 9012, [](const TGeen&) { return InnovatieForfait() && Aangifte().Lijsten.Innovatiebox->ExplVerliezen > 0; },
     [](const TGeen&) -> std::string { return "Innovatiebox: Bij exploitatieverliezen geen toepassing forfait "; }},
    {8, 9012, [](const TGeen&) { return InnovatieForfait() && !(A("b_InkomenVoorInnovatieForfait") > 0); },
     [](const TGeen&) -> std::string { return "Innovatiebox: Bij verlies geen toepassing forfait "; }},
    {2, 9012,
     [](const TGeen&) {
         return J("jn_InnovatieBox") && !J("jn_InnovatieboxVaststellingsovereenkomst") && A("B_InnovatieboxNietInAanmerking") > 0;
     },
     [](const TGeen&) -> std::string { return "Voor toepassing van de innovatiebox is soms een (nieuwe) vaststellingsovereenkomst nodig "; }},
    {9, 9010, [](const TGeen&) { return Houdsteractiviteiten() && !J("jn_benodigdeDocumentenModelB"); },
     [](const TGeen&) -> std::string { return "Per post/mail verzenden van informatie nodig t.b.v. Houdsteractiviteiten, zie help bij Model B."; }},
    {2, 9010, [](const TGeen&) { return Houdsteractiviteiten() && J("jn_benodigdeDocumentenModelB"); },
     [](const TGeen&) -> std::string { return "Informatie benodigd bij Houdsteractiviteiten (model B) is per post of mail verzonden."; }},
    {9, 9010, [](const TGeen&) { return J("jn_Houdster") && ModelBSaldo() != A("b_SaldoFW"); },
     [](const TGeen&) {
         // Both amounts are shown because the rule asks for exact equality, and the adviser needs
         // to see which of the two is off.
         return "Verschil in Saldo fiscale winstberekening model B " + controle::BedragTekst(ModelBSaldo()) +
                " en Belastbare winst volgens Aangifte 1h " + controle::BedragTekst(A("b_SaldoFW"));
     }},
};

void Buitenland(TControleRun& run) { PasToe(run, kBuitenland, TGeen{}); }

// ---- Duplicate rows -------------------------------------------------------------------------------------

struct TDubbel {
    TControlePagina Pagina;
    const char* Tekst;
    // Returns true when the list has duplicates and writes their description into the string,
    // which is added after Tekst.
    bool (*Zoek)(const TControleRun&, std::string&);
};

const TLandbouw& Landbouw(const TControleRun& run) { return run.Winst().GivePackage(-1)->Landbouw; }

// The comparison itself is left to each list; this table only links the result to a page and a
// text. The two agricultural lists share the same text, so their page titles are what tells the
// messages apart.
const TDubbel kDubbeleRegels[] = {
    {9013, "Meerdere specificatie willekeurige afschrijvingen met hetzelfde inhoud: ",
     [](const TControleRun&, std::string& s) { return Lijsten().WillekList->ZoekDubbele(s); }},
    {9014, kDubbelBoetes, [](const TControleRun&, std::string& s) { return Lijsten().BoeteLijst->ZoekDubbel(s); }},
    {9015, kDubbelNietAf, [](const TControleRun&, std::string& s) { return Lijsten().NietAfLijst->ZoekDubbel(s); }},
    {9009, kDubbelObjVrij, [](const TControleRun&, std::string& s) { return Lijsten().ObjVrij->ZoekDubbel(s); }},
    {9002, kDubbelBuitOvergang, [](const TControleRun&, std::string& s) { return Lijsten().BuitOvergang->ZoekDubbel(s); }},
    {9003, kDubbelBuitExInnov, [](const TControleRun&, std::string& s) { return Lijsten().BuitenBelast->BuitExInnov.ZoekDubbel(s); }},
    {9004, kDubbelBuitInnov, [](const TControleRun&, std::string& s) { return Lijsten().BuitenBelast->BuitInnov.ZoekDubbel(s); }},
    {9012, kDubbelInnovatiebox, [](const TControleRun&, std::string& s) { return Lijsten().Innovatiebox->ZoekDubbel(s); }},
    {8000, "Meerdere specificatie deelnemingen met hetzelfde inhoud: ",
     [](const TControleRun&, std::string& s) { return Lijsten().Deelneming->ZoekDubbel(s); }},
    {7001, kDubbelInvesteringen, [](const TControleRun&, std::string& s) { return Lijsten().InvList->ZoekDubbel(s); }},
    {"Afwijking landbouwnormen toegepast", "Meerdere specificatie landbouw met hetzelfde inhoud: ",
     [](const TControleRun& run, std::string& s) { return Landbouw(run).ALTList.ZoekDubbele(s); }},
    {"Vervreemding van grond", "Meerdere specificatie landbouw met hetzelfde inhoud: ",
     [](const TControleRun& run, std::string& s) { return Landbouw(run).AVGList.ZoekDubbele(s); }},
    {5007, "Meerdere specificatie niet aftrekbare kosten met hetzelfde inhoud: ",
     [](const TControleRun&, std::string& s) { return Lijsten().DivTaxList->ZoekDubbel(s); }},
    {9011, kDubbelModelC, [](const TControleRun&, std::string& s) { return Lijsten().ModelC->ZoekDubbel(s); }},
    {5005, kDubbelCarryBack, [](const TControleRun&, std::string& s) { return Lijsten().CarryBackList->ZoekDubbel(s); }},
    {5006, kDubbelCFDochter, [](const TControleRun&, std::string& s) { return Lijsten().CFDochterList->ZoekDubbel(s); }},
    {5006, kDubbelCFMoeder, [](const TControleRun&, std::string& s) { return Lijsten().CFMoederList->ZoekDubbel(s); }},
};

void DubbeleRegels(TControleRun& run)
{
    for (const TDubbel& d : kDubbeleRegels) {
        // Created anew for each list, so a description left by one search cannot end up in the
        // message of the next.
        std::string beschrijving;
        // One message per list, however many duplicates the search describes.
        if (d.Zoek(run, beschrijving))
            run.AddError(kErnstFout, d.Pagina.PaginaCode(), d.Tekst + beschrijving);
    }
}

} // namespace

// The check functions are local to this file, so this registration is what makes them reachable
// from outside. A new group has to be added to the list here, or it will not run.
void RegistreerLijstControles()
{
    // The braces hold plain function pointers, and each is converted into a TControleGroep of its
    // own in the loop variable. Moving from it is therefore harmless to the list.
    for (TControleGroep groep : {Schepen, Investeringen, Aandeelhouders, Deelnemingen, NietVerstuurd, Buitenland})
        RegistreerControleGroep(TControleStap::Paginas, std::move(groep));
    // Registered through its own entry instead of with the page checks above, so the search for
    // duplicates is not part of the Paginas step.
    RegistreerDubbeleRegelControle(DubbeleRegels);
}

} // namespace halvorin
