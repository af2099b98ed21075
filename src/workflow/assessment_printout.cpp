/*
 * Prints a client's assessments as fixed-width lines through the shared line report engine.
 * Initialiseer comes first: it stores the record and looks up the name and number for the page
 * head. DrukAanslagOverzicht then chooses the layout and the selection and calls DrukAanslagen for
 * computed and received rows, which has DrukAanslagRegels write two lines for each. IBOpmaak
 * selects a layout of 166 or 119 columns, and column headings and rows must keep to the same
 * widths.
 */
#include "workflow/assessment_printout.h"

#include "database/clients.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "returnmodel/code_tables.h"
#include "workflow/tax_interest_report.h"
#include "database/key_condition.h"

#include <stdexcept>

namespace halvorin {

namespace {

// Counts assessments, not text lines; the computed and received ones count together.
constexpr int kRegelsPerPagina = 15;

std::string Bedrag(std::int64_t bedrag, int breedte)
{
    // BedragVeld takes its width from the engine and not from an argument, so the setting is
    // changed for this one field and then put back for the other users of the engine.
    auto& e = RegelEngine();
    const int vorig = e.BedragKolommen;
    e.BedragKolommen = breedte;
    std::string veld = BedragVeld(bedrag);
    e.BedragKolommen = vorig;
    return veld;
}

std::string Vet(const std::string& tekst)
{
    // The control codes go around text that is already padded, so they do not count in the column
    // widths.
    return std::string(1, regelcode::VetAan) + tekst + regelcode::VetUit;
}

} // namespace

bool IsLegeAanslag(const THlvAanslagRec& a)
{
    // Only amounts are looked at: a row with just a number, date or note counts as empty, and
    // DrukAanslagen leaves it out.
    return a.BelastbaarBedrag == 0 && a.Belastbaar2 == 0 && a.Belastbaar3 == 0 && a.Belasting == 0 &&
           a.Belasting2 == 0 && a.Belasting3 == 0 && a.HeffingsKortingen == 0 && a.HeffingsRente == 0 &&
           a.Boetes == 0 && a.Betaald == 0;
}

void TAanslagAfdruk::Initialiseer(const THlvAanslagRec& aanslag)
{
    AfdrukAanslag = aanslag;
    THlvAdoQuery q(4);
    // The ID is tried as a person first and then as a company. The outcome also decides the layout
    // when the assessment has kind 99. An ID that is neither raises an error before anything is
    // printed.
    if (SelectPersoon(q, aanslag.KlantID)) {
        IsBedrijf = false;
        // The name as typed: each part of an accent pair through its twin.
        KlantNaam = VoegNaamSamen(GetTekstVeldMetAccenten(q, "Voorvoegsels"),
                                  GetTekstVeldMetAccenten(q, "Tussenvoegsels"), GetTekstVeldMetAccenten(q, "Achternaam"));
        KlantFiNummer = GetTekst255(q, "SoFiNummer");
    } else if (SelectBedrijf(q, aanslag.KlantID)) {
        IsBedrijf = true;
        KlantNaam = GetTekstVeldMetAccenten(q, "Bedrijfsnaam");
        KlantFiNummer = GetTekst255(q, "FiNummer");
    } else {
        throw std::runtime_error("Klant met ID=" + std::to_string(aanslag.KlantID) + " niet gevonden");
    }
}

void TAanslagAfdruk::KolomKoppen()
{
    if (IBOpmaak) {
        // The 52 blanks cover the description, year and label of a row (36 + 4 + 12). Four columns
        // of 11 and five of 14 follow, which makes 166. The second line skips the three boxes as
        // well, hence 85.
        SchrijfRegel(Vet(std::string(52, ' ') + RechtsUitlijnen("Box 1", 11) + RechtsUitlijnen("Box 2", 11) +
                         RechtsUitlijnen("Box 3", 11) + RechtsUitlijnen("Tot.bedrag", 11) +
                         RechtsUitlijnen("Heff.kort.", 14) + RechtsUitlijnen("Betaald", 14) +
                         RechtsUitlijnen("Heff.rente", 14) + RechtsUitlijnen("Overig", 14) +
                         RechtsUitlijnen("Te betalen", 14)));
        SchrijfRegel(Vet(std::string(85, ' ') + RechtsUitlijnen("(a)", 11) + RechtsUitlijnen("(b)", 14) +
                         RechtsUitlijnen("(c)", 14) + RechtsUitlijnen("(d)", 14) + RechtsUitlijnen("(e)", 14) +
                         RechtsUitlijnen("a-b-c+d+e", 14)));
    } else {
        // The amount column ends at 33 + 30 = 63, the same place as in a row, where 52 columns of
        // text are followed by a field of 11. Four columns of 14 bring the total to 119.
        SchrijfRegel(Vet(std::string(33, ' ') + RechtsUitlijnen("Bedrag", 30) + RechtsUitlijnen("Betaald", 14) +
                         RechtsUitlijnen("Heff.rente", 14) + RechtsUitlijnen("Overig", 14) +
                         RechtsUitlijnen("Te betalen", 14)));
        SchrijfRegel(Vet(std::string(33, ' ') + RechtsUitlijnen("(a)", 30) + RechtsUitlijnen("(b)", 14) +
                         RechtsUitlijnen("(c)", 14) + RechtsUitlijnen("(d)", 14) +
                         RechtsUitlijnen("a-b+c+d", 14)));
    }
}

void TAanslagAfdruk::DrukAanslagOverzicht()
{
    // The engine is shared with other printing, so the three settings changed below are remembered
    // first.
    auto& e = RegelEngine();
    const bool valuta = e.ValutaAfdrukken, nul = e.NulOnderdrukken;
    const int kolommen = e.PaginaKolommen;
    e.ValutaAfdrukken = false;
    e.NulOnderdrukken = true;
    try {
        const THlvAanslagRec& r = AfdrukAanslag;
        const std::string a = SqlAnd({SqlEqInt("KlantID", r.KlantID), SqlEqInt("Flag", 1)});
        const std::string b = SqlEqInt("Jaar", r.Jaar);
        const std::string d = SqlEqStr("AanslagCode", "CALC", true);
        std::string c;
        switch (r.BelastingSoort) {
        case 110: case 125: case 140: case 150: case 170: case 180: case 190: {
            std::vector<std::string> soorten;
            // These seven kinds are printed as one overview, whichever of them the given
            // assessment has.
            for (int s : {110, 125, 140, 150, 180, 190, 170})
                soorten.push_back(SqlEqInt("BelastingSoort", s));
            c = "(" + SqlOr(soorten) + ")";
            IBOpmaak = true;
            break;
        }
        // Without a known kind there is no condition on it, and the layout follows the client:
        // wide for a person, narrow for a company.
        case 99:
            IBOpmaak = !IsBedrijf;
            break;
        default:
            c = SqlEqInt("BelastingSoort", r.BelastingSoort);
            IBOpmaak = false;
            break;
        }
        Breedte = IBOpmaak ? 166 : 119;
        e.PaginaKolommen = Breedte;

        // The page head, repeated on every page.
        InitKopRegels();
        const std::string afkorting = AangifteSoortAfkorting(r.BelastingSoort);
        SchrijfKopRegel(CentreerTekst("Aanslagen " + afkorting + (r.Jaar != 0 ? " " + std::to_string(r.Jaar) : "")));
        SchrijfKopRegel("");
        SchrijfKopRegel(KlantNaam);
        const std::string datum = "Datum: " + DatumVoluit(VandaagTekst());
        // The client number is padded to the width that the date text leaves over, so the date
        // ends at the right margin.
        SchrijfKopRegel(LinksUitlijnen(KlantFiNummer, Breedte - static_cast<int>(datum.size())) + datum);
        SchrijfKopRegel(PaginaLijn());

        int teller = 0;
        KolomKoppen();
        const bool calc = GelijkZonderHoofdletters(r.AanslagCode, "CALC");
        // A stored received assessment is printed below the computed ones of the same client, year
        // and kinds. A stored computed one is printed alone. Without an ID both groups are printed
        // in full. The selection by ID carries no condition on Flag, unlike the other one.
        if (r.ID != 0 && !calc) {
            DrukAanslagen(true, SqlAnd({a, b, c, d}), teller);
            DrukAanslagen(false, SqlSleutel("ID", r.ID), teller);
        } else if (r.ID != 0) {
            DrukAanslagen(true, SqlSleutel("ID", r.ID), teller);
        } else {
            DrukAanslagen(true, SqlAnd({a, b, c, d}), teller);
            DrukAanslagen(false, SqlAnd({a, b, c, " not (" + d + ")"}), teller);
        }
    } catch (const std::exception& fout) {
        MessageDialog(std::string("Fout tijden afdrukken aanslagen:\r\n") + fout.what(), mtWarning, mbOKAlleen, 0);
    }
    // Also reached after an error, because the catch reports it without throwing again; that is
    // how the engine gets its settings back in both cases.
    LeegRegelBuffer();
    e.ValutaAfdrukken = valuta;
    e.NulOnderdrukken = nul;
    e.PaginaKolommen = kolommen;
}

void TAanslagAfdruk::DrukAanslagen(bool berekend, const std::string& voorwaarde, int& teller)
{
    THlvAdoQuery q(" SELECT *\r\n FROM HlvAanslagen" + SqlWhere(voorwaarde) +
                       "\r\n ORDER BY BelastingSoort, Jaar DESC, Datum DESC",
                   4);
    // The rows are collected before printing because the heading depends on their number:
    // "Aanslag" for one, "Aanslagen" for more. Empty rows are dropped first and do not count.
    std::vector<THlvAanslagRec> rijen;
    for (; !q.Eof(); q.Next()) {
        THlvAanslagRec rec;
        LeesAanslag(q, rec);
        if (!IsLegeAanslag(rec))
            rijen.push_back(rec);
    }
    q.Close();
    bool kopNodig = true;
    for (const THlvAanslagRec& rec : rijen) {
        if (kopNodig) {
            SchrijfTussenruimte();
            SchrijfTussenruimte();
            SchrijfRegel(Vet(berekend ? "Berekend" : rijen.size() == 1 ? "Aanslag" : "Aanslagen"));
            SchrijfTussenruimte();
            kopNodig = false;
        }
        DrukAanslagRegels(rec, berekend);
        // The counter runs on across both calls. With 10 computed and 8 received assessments the
        // page ends after the fifth received one, and the sixth starts under a repeated group
        // heading.
        if (++teller % kRegelsPerPagina == 0) {
            PaginaEinde();
            KolomKoppen();
            kopNodig = true;
        }
    }
}

// The record is taken by value because fields are blanked for printing; the caller's copy keeps
// its amounts.
void TAanslagAfdruk::DrukAanslagRegels(THlvAanslagRec a, bool berekend)
{
    // Judged by the row's own kind and not by IBOpmaak, since the wide layout also holds kinds
    // without boxes, such as 180.
    const bool ib = a.BelastingSoort == 110 || a.BelastingSoort == 125;
    if (!ib) {
        a.Belastbaar2 = a.Belasting2 = a.Belastbaar3 = a.Belasting3 = a.HeffingsKortingen = 0;
    }
    std::int64_t totaal = 0;
    if (IBOpmaak) {
        // Has to be added up before the amount of box 1 is blanked below, or other kinds would
        // lose their total. The cast makes the sum run in 64 bits.
        totaal = static_cast<std::int64_t>(a.BelastbaarBedrag) + a.Belastbaar2 + a.Belastbaar3;
        // Other kinds show their taxable amount under "Tot.bedrag" only.
        if (!ib)
            a.BelastbaarBedrag = 0;
    }
    const std::int64_t sub = static_cast<std::int64_t>(a.Belasting) + a.Belasting2 + a.Belasting3;
    // Follows the formula in the column heading. Tax 5000, credits 2000, paid 1000, interest 100
    // and other charges 50 leave 2150 to pay. For kinds without boxes the credits were set to 0
    // above, which gives the shorter formula of the narrow layout.
    const std::int64_t teBetalen = sub + a.HeffingsRente + a.Boetes - a.HeffingsKortingen - a.Betaald;

    const std::string afkorting = AangifteSoortAfkorting(a.BelastingSoort);
    std::string omschrijving = berekend ? "Berekende" : TrimSpaties(AanslagCodeOmschrijving(a.AanslagCode));
    omschrijving = omschrijving.empty() ? afkorting : omschrijving + " " + afkorting;
    // Cut to the column width, so a long description cannot push the year and the amounts out of
    // line.
    omschrijving = omschrijving.substr(0, 36);

    std::string regel1 = LinksUitlijnen(omschrijving, 36) + RechtsUitlijnen(std::to_string(a.Jaar), 4) +
                         RechtsUitlijnen("Bedrag", 12);
    if (IBOpmaak)
        regel1 += Bedrag(a.BelastbaarBedrag, 11) + Bedrag(a.Belastbaar2, 11) + Bedrag(a.Belastbaar3, 11) +
                  Bedrag(totaal, 11);
    else
        regel1 += Bedrag(a.BelastbaarBedrag, 11);
    SchrijfRegel(regel1);

    const std::string datum = DatumMetStreepjes(DatumNaarTekst(a.Datum));
    // The text part is again 52 wide (30 + 10 + 12), which puts each tax amount right under its
    // taxable amount from the first line.
    std::string regel2 = LinksUitlijnen(AanslagnummerOpmaak(a.Aanslagnummer), 30) + RechtsUitlijnen(datum, 10) +
                         RechtsUitlijnen("Belasting", 12);
    if (IBOpmaak)
        regel2 += Bedrag(a.Belasting, 11) + Bedrag(a.Belasting2, 11) + Bedrag(a.Belasting3, 11) + Bedrag(sub, 11) +
                  Bedrag(a.HeffingsKortingen, 14) + Bedrag(a.Betaald, 14) + Bedrag(a.HeffingsRente, 14) +
                  Bedrag(a.Boetes, 14) + Bedrag(teBetalen, 14);
    else
        regel2 += Bedrag(a.Belasting, 11) + Bedrag(a.Betaald, 14) + Bedrag(a.HeffingsRente, 14) +
                  Bedrag(a.Boetes, 14) + Bedrag(teBetalen, 14);
    SchrijfRegel(regel2);
    SchrijfTussenruimte();
    LeegRegelBuffer();
}

} // namespace halvorin
