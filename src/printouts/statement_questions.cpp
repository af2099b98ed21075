// The questions of the statement: 1a to 1t on the first page, 1u to 1x before the fiscal unity, in Dutch
// and in English. Each question prints its code, its first line and a pair of check boxes "Nee"/"Ja" with the
// box of the answer ticked; further lines stand under the first. Only an answer of exactly "j" is yes.

#include "printouts/statement.h"

#include "profit/winst_data.h"
#include "returnmodel/value_names.h"

namespace halvorin {

namespace {

// clang-format off
const std::vector<TVraagRij>& AlgemeneVragenNl()
{
    // The rows are printed in table order by SchrijfVragen, and the white space is part of the
    // table. A Spacer row has neither text nor key, a Groep row has a text but no key, and a Vraag
    // row needs both a key and at least one line. The last field is the note behind the boxes, or
    // nullptr for none. The table is built on the first call and then reused.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::Vraag, "1a", "jn_expliciete_uitspraak", {"Neemt u in deze aangifte een standpunt in waarover u", "een expliciete uitspraak van de Belastingdienst wilt?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Vraag, "1b", "jn_InnovatieBox", {"Maakt u gebruik van de innovatiebox?"}, "  specificeer "},
        {TVraagSoort::Vraag, "1c", "jn_Houdster", {"Hebt u in dit boekjaar internationale houdster-, licentie-,", "of financieringsactiviteiten verricht?"}, "  zie model B."},
        {TVraagSoort::Vraag, "1d", "jn_beleg", {"Komt u in dit boekjaar in aanmerking voor de toepassing van", "het Besluit beleggingsinstellingen?"}, nullptr},
        {TVraagSoort::Vraag, "1e", "jn_verzek", {"Komt u in dit boekjaar in aanmerking voor de toepassing van ", "het Besluit winstbepaling en reserves verzekeraars 2001?"}, nullptr},
        {TVraagSoort::Vraag, "1f", "jn_ActGewijz", {"Zijn de activiteiten van de onderneming in de loop van dit", "boekjaar gewijzigd?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Vraag, "1g", "jn_stelsel", {"Hebt u het waarderingsstelsel van activa en/of passiva", "in dit boekjaar gewijzigd?"}, nullptr},
        {TVraagSoort::Vraag, "1h", "jn_willafsch", {"Heeft er in dit boekjaar willekeurige afschrijving plaatsgevonden", "van bedrijfsmiddelen in Nederland?"}, "  specificeer "},
        {TVraagSoort::Vraag, "1i", "jn_pensioen", {"Is in dit boekjaar een pensioenregeling getroffen of is een ", "bestaande regeling gewijzigd?"}, nullptr},
        {TVraagSoort::Vraag, "1j", "jn_pensioenMinder", {"Zijn er in dit boekjaar pensioenaanspraken verminderd,", "afgekocht of omgezet?"}, nullptr},
        {TVraagSoort::Vraag, "1k", "jn_Vergoeding", {"Hebben buitenlandse gelieerde maatschappijen of personen", "in dit boekjaar vergoedingen van u ontvangen voor het gebruik", "van materi\xEBle en/of immateri\xEBle vaste activa?"}, "  specificeer "},
        {TVraagSoort::Vraag, "1l", "jn_RADV", {"Is de Regeling aanvullende documentatieverplichtingen ", "(DB/2015/462M) op u van toepassing en heeft u in uw lokaal ", "dossier melding gemaakt van betrokkenheid bij een bedrijfs-", "reorganisatie of overdrachten van immateri\xEBle activa waaronder", " begrepen goodwill?"}, nullptr},
        {TVraagSoort::Vraag, "1m", "jn_Transparant", {"Heeft u een belang in een fiscaal transparante maatschap,", "v.o.f., c.v. "}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Aandeelhouders"}, nullptr},
        {TVraagSoort::Vraag, "1n", "jn_wijzverdeel", {"Is de verdeling van het aandelenkapitaal over de middellijke", "of onmiddellijke aandeelhouders in dit boekjaar gewijzigd?"}, nullptr},
        {TVraagSoort::Vraag, "1o", "jn_Rab_belangenwijziging", {"Is in dit boekjaar het uiteindelijke belang in de vennootschap", "in belangrijke mate gewijzigd?"}, nullptr},
        {TVraagSoort::Vraag, "1p", "jn_BelangenwijzigingVerzend", {"Is in dit boekjaar, of was in het vorige boekjaar, de afzonderlijke", "berekening van de winst v\xF3\xF3r en na het moment van wijziging in het", "uiteindelijke belang in de vennootschap (art. 20a Vpb) van toepassing?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Deelnemingen"}, nullptr},
        {TVraagSoort::Vraag, "1q", "jn_vordering", {"Is in dit boekjaar een afgewaardeerde schuldvordering als ", "bedoeld in artikel 13b Vpb vervreemd of overgebracht en/of is ", "in dit boekjaar een afgewaardeerde schuldvordering als bedoeld ", "in artikel 13ba Vpb omgezet, van karakter gewijzigd waardoor ", "de corresponderende schuld feitelijk als eigen vermogen is gaan", "functioneren of prijsgegeven?"}, nullptr},
        {TVraagSoort::Vraag, "1r", "jn_vervreemding", {"Heeft in dit boekjaar een vervreemding plaatsgevonden van ", "aandelen waarop een fiscale claim rust als bedoeld in art. 13h,", "13i, 13j of 13k Vpb?"}, nullptr},
        {TVraagSoort::Vraag, "1s", "jn_AftrekValutaverlies", {"Is er in deze aangifte of in eerdere jaren een valutaverlies ", "op een deelneming waarop de deelnemingsvrijstelling van", "toepassing was, in aftrek gebracht?"}, nullptr},
        {TVraagSoort::Vraag, "1t", "jn_earn_outregeling", {"Is in dit boekjaar bij het verkrijgen of vervreemden van een", "deelneming sprake van een balansgarantie of earn-outregeling?"}, nullptr},
    };
    return rijen;
}

const std::vector<TVraagRij>& AlgemeneVragenEn()
{
    // Has the codes and keys of the Dutch table in the same order, but its own layout: here a
    // spacer follows 1b, where the Dutch table has none, and the Dutch spacer between 1f and 1g is
    // missing. A new question or a changed key therefore has to be entered in both tables, and the
    // spacing judged for each language separately.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::Vraag, "1a", "jn_expliciete_uitspraak", {"Have you taken a position in this tax return that requires", "an explicit statement of the tax authorities?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Vraag, "1b", "jn_InnovatieBox", {"Do you apply the innovation box?"}, "  to be specified "},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Vraag, "1c", "jn_Houdster", {"Has the company performed any international holding,", "financing or licensing activities?"}, "  see model B"},
        {TVraagSoort::Vraag, "1d", "jn_beleg", {"Does the Decree on investment institutions", "apply this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1e", "jn_verzek", {"Does the Decree of profit calculation and reserves for", "insurance companies 2001 apply this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1f", "jn_ActGewijz", {"Did the activities of the enterprise change during this", "book year?"}, nullptr},
        {TVraagSoort::Vraag, "1g", "jn_stelsel", {"Did the method of valuation of assets and/or liabilities", "change during this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1h", "jn_willafsch", {"Have any investments been depreciated randomly", "in the Netherlands during this book year?"}, "  to be specified"},
        {TVraagSoort::Vraag, "1i", "jn_pensioen", {"Was a pension arrangement established or was an existing", "arrangement changed in this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1j", "jn_pensioenMinder", {"Has a pension claim been reduced, redeemed or", "converted"}, nullptr},
        {TVraagSoort::Vraag, "1k", "jn_Vergoeding", {"Have payments been made in this book year to foreign affiliated  ", "entities or persons for the use of tangible fixed assets and/or ", "intangible fixed assets?"}, "  to be specified"},
        {TVraagSoort::Vraag, "1l", "jn_RADV", {"Does the Regulation supplementary documentation obligations", "(DB/2015/462M) apply to you and have you reported involvement", "in a business restructuring reorganization or the transfer of immaterial", "assets, including goodwill, in your local file?"}, nullptr},
        {TVraagSoort::Vraag, "1m", "jn_Transparant", {"Do you have an interest in a tax transparent partnership,", "('maatschap') v.o.f., c.v. or other entity?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Shareholders"}, nullptr},
        {TVraagSoort::Vraag, "1n", "jn_wijzverdeel", {"Did the division of share capital over the direct or", "indirect shareholders change in this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1o", "jn_Rab_belangenwijziging", {"Has in this book year the position in the company", "significantly changed?"}, nullptr},
        {TVraagSoort::Vraag, "1p", "jn_BelangenwijzigingVerzend", {"Has the profit calculation been split-up for the period ", "before and after the significant change of interest in", "the company (art 20a CITA) in this book year or in the", "previous book year?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Participations"}, nullptr},
        {TVraagSoort::Vraag, "1q", "jn_vordering", {"Was a depreciated receivable disposed of or transferred as ", "meant in article 13b CITA and/or fully or partly converted, ", "changed from character so it actually functions as equity", "or waived as meant in article 13ba CITA in this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1r", "jn_vervreemding", {"Did a disposal take place from shares as meant in ", "article 13h, 13i, 13j or 13k CITA in this book year?"}, nullptr},
        {TVraagSoort::Vraag, "1s", "jn_AftrekValutaverlies", {"Has a currency exchange loss on a participation, on which", "the participation exemption applied, been deducted in this ", "tax return or in previous years?"}, nullptr},
        {TVraagSoort::Vraag, "1t", "jn_earn_outregeling", {"Has a participation been acquired or disposed including a", "balance guarantee or earn-out arrangement?"}, nullptr},
    };
    return rijen;
}

const std::vector<TVraagRij>& VerdereVragenNl()
{
    // The three rows after 1u have no key, because their answers depend on each other;
    // SchrijfVragen works them out and may leave the rows out. Their code is a blank, so they read
    // as parts of 1u. The bank question also has a blank code, but it is an ordinary Vraag with a
    // key and is printed whatever 1u says. The Landbouw row has no key either, since its answer
    // comes from WinstData.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Aftrekbepalingen rente"}, nullptr},
        {TVraagSoort::Vraag, "1u", "jn_Tegenbewijs", {"Maakt u in dit boekjaar gebruik van de tegenbewijsregeling", "van artikel 10a Vpb?"}, nullptr},
        {TVraagSoort::Artikel10, " ", nullptr, {"Bent u artikel 10a-schulden aangegaan bij een verbonden", "lichaam dat geen deel uitmaakt van de fiscale eenheid ", "waarvan u deel uitmaakt?"}, nullptr},
        {TVraagSoort::HeffingBekend, " ", nullptr, {"Weet u of er bij de uiteindelijke ontvanger van de rente", "over deze schulden compenserende heffing heeft plaatsgevonden?"}, nullptr},
        {TVraagSoort::Heffing, " ", nullptr, {"Heeft er bij de uiteindelijke ontvanger van de rente over ", "deze schulden compenserende heffing plaatsgevonden?"}, nullptr},
        {TVraagSoort::Vraag, "  ", "jn_bentubank", {"Bent u een bank of verzekeraar en hebt u rente waarop de ", "minimumkapitaalregeling van toepassing is?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Verliezen"}, nullptr},
        {TVraagSoort::Vraag, "1v", "jn_Houdsterwinst", {"Is er sprake van een houdstermaatschappij zoals bedoeld in  ", "art 20, 4 en 6 Vpb, zoals dat artikel luidde op 31 december 2018?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"APV"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Vraag, "1w1", "jn_APVIngebracht", {"Heeft de vennootschap vermogen ingebracht in een afgezonderd ", "particulier vermogen (APV)?"}, nullptr},
        {TVraagSoort::Vraag, "1w2", "jn_APVAandeelhouder", {"Is een APV direct of indirect aandeelhouder van ", "de vennootschap?"}, nullptr},
        {TVraagSoort::Vraag, "1w3", "jn_APVTransacties", {"Vinden betalingen of transacties plaats tussen de ", "vennootschap en een APV, een vennootschap gelieerd aan ", "een APV of een natuurlijk persoon die gelieerd is aan een APV?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Agrarische onderneming"}, nullptr},
        {TVraagSoort::Landbouw, "1x", nullptr, {"Hebt u in dit boekjaar agrarische activiteiten verricht?"}, "  specificeer "},
    };
    return rijen;
}

const std::vector<TVraagRij>& VerdereVragenEn()
{
    // Follows the Dutch table in codes, keys and kinds of question. The layout differs in one
    // place: the Dutch heading APV is followed by a spacer, the English heading SPE is not. The
    // texts break at other points, so 1v takes three lines here and two in Dutch.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Interest deduction rules"}, nullptr},
        {TVraagSoort::Vraag, "1u", "jn_Tegenbewijs", {"Do you apply the counter-evidence facility of article 10a", "CITA in this book year?"}, nullptr},
        {TVraagSoort::Artikel10, " ", nullptr, {"Have you entered into article 10a-debts with a related entity that", "is not part of the fiscal unity that you are a part of?"}, nullptr},
        {TVraagSoort::HeffingBekend, " ", nullptr, {"Do you know whether the interest on these 10a-debt(s) has been", "reasonably taxed at the level of the ultimate beneficiary?"}, nullptr},
        {TVraagSoort::Heffing, " ", nullptr, {"Has the interest on these 10a-debt(s) been reasonably taxed", "at the level of the ultimate beneficiary?"}, nullptr},
        {TVraagSoort::Vraag, "  ", "jn_bentubank", {"Are you a bank or insurer and do you have interest on which the ", "minimal capital regime is applicable?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Losses"}, nullptr},
        {TVraagSoort::Vraag, "1v", "jn_Houdsterwinst", {"Do you qualify as a holding company within the meaning of", " article 20  paragraph 4 and 6 CITA, as the article read", "on 31 December 2018?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"SPE"}, nullptr},
        {TVraagSoort::Vraag, "1w1", "jn_APVIngebracht", {"Have any assets been separated in a separate private", "estate (SPE)?"}, nullptr},
        {TVraagSoort::Vraag, "1w2", "jn_APVAandeelhouder", {"Is a SPE direct or indirect shareholder of ", "the company?"}, nullptr},
        {TVraagSoort::Vraag, "1w3", "jn_APVTransacties", {"Did payments or transactions took place between the company and", "a SPE, a company affiliated to a SPE or a natural person who is", "affiliated to a SPE?"}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Spacer, "", nullptr, {}, nullptr},
        {TVraagSoort::Groep, "", nullptr, {"Agricultural enterprise"}, nullptr},
        {TVraagSoort::Landbouw, "1x", nullptr, {"Have you performed agricultural activities this book year?"}, "  to be specified"},
    };
    return rijen;
}
// clang-format on

} // namespace

// Gives the stops for the question sections. The two templates differ in the seventh stop alone,
// 76 or 77. SchrijfAlgemeneVragen and SchrijfVerdereVragen pass engels, so English gets 76 there,
// while SchrijfFiscaleEenheid passes false for both languages.
std::string TkxPrtOpg::VraagStops(bool r76)
{
    return TabTemplate(r76 ? "L4 L52 L55 L59 L62 L65 R76 L79 R90 L92" : "L4 L52 L55 L59 L62 L65 R77 L79 R90 L92");
}

// Prints one question with its boxes. SchrijfVragen comes here for every kind of question, and
// SchrijfFiscaleEenheid calls it directly for its main question. The answer is a plain yes or no,
// so a caller has to decide beforehand what an empty or unknown answer means. The vector must hold
// at least one line, since front() is taken without a check.
void TkxPrtOpg::SchrijfVraag(const std::string& code, bool antwoord, const std::vector<const char*>& regels,
                             const char* noot)
{
    // The boxes belong to the first line, also when the question runs over several lines. No tab
    // is added between the text and the pair, so a change of the stops in VraagStops has to be
    // checked against what YesNoPair writes.
    std::string eerste = code + Tab1 + regels.front() + YesNoPair(antwoord);
    // The note does not depend on the answer: "specificeer" is printed behind a No as well. The
    // comma is added here and the blanks come from the note itself, so the "  specificeer " of 1b
    // gives a comma, two blanks and the word.
    if (noot)
        eerste += "," + FormatText(noot, "i");
    WriteLine(eerste);
    // Starts at the second line; a question of one line, such as 1b, skips the loop. The tab puts
    // these lines at stop 4, under the text and not under the code.
    for (std::size_t i = 1; i < regels.size(); ++i)
        WriteLine(Tab1 + regels[i]);
}

// Turns the rows of a table into lines and finds the answer for each kind of question. It is
// called for the general questions, for the further questions and for each block of the fiscal
// unity. The answers on interest are fetched on every call, although just the tables of further
// questions have rows that use them.
void TkxPrtOpg::SchrijfVragen(const std::vector<TVraagRij>& rijen)
{
    // The sub-questions of 1u: the related-entity question only with the counter-evidence facility, the
    // compensating levy only for such debts; its second question only when the user knows the answer.
    const bool tegenbewijs = AangifteJa("jn_Tegenbewijs");
    // Requires the answer to 1u as well. An answer to the related-entity question that is still in
    // the return after 1u was changed to no is thus ignored, and the two questions on the levy
    // disappear with it.
    const bool artikel10 = tegenbewijs && AangifteJa("jn_Artikel10bijverbondenLichaam");
    // Kept as text and not read through AangifteJa, because three cases matter here: yes, no and
    // not known. AangifteJa would make the last two the same.
    const std::string& heffing = AangifteTekst("jn_CompenserendeHeffing");
    // Both "j" and "n" mean that the user knows the answer; anything else, also an empty text,
    // means not known. With "n" the first question on the levy is ticked Yes and the second No;
    // with "j" both are Yes; with an empty text the first is No and the second is not printed.
    const bool heffingBekend = heffing == "j" || heffing == "n";
    // The rows do not influence each other: the conditions were worked out above, so moving a row
    // changes its place and not its answer.
    for (const TVraagRij& rij : rijen) {
        // There is no default: a new kind of row needs a case of its own, otherwise its rows are
        // passed over without output.
        switch (rij.Soort) {
        case TVraagSoort::Spacer: WriteSpacer(); break;
        // Prints the first line of a group heading alone; further lines in such a row would not
        // appear.
        case TVraagSoort::Groep: WriteLine(FormatText(rij.Regels.front(), "b")); break;
        // Uses the key without a check, so a row of this kind may not have nullptr there. The
        // kinds without a key have cases of their own below.
        case TVraagSoort::Vraag: SchrijfVraag(rij.Code, AangifteJa(rij.Sleutel), rij.Regels, rij.Noot); break;
        case TVraagSoort::EenheidVraag:
            // The key is first turned into its place among the values, and the answer is then
            // fetched by that index. This is why the answers of 2h to 2l can lie in another order
            // than their codes: the table names the key and WaardePlek supplies the number.
            SchrijfVraag(rij.Code, FiscalUnityAnswer(WaardePlek(rij.Sleutel).Index), rij.Regels, rij.Noot);
            break;
        case TVraagSoort::Artikel10:
            // When the condition fails nothing is written at all, not even an empty line, so the
            // next question moves up. The same holds for the two cases below.
            if (tegenbewijs)
                SchrijfVraag(rij.Code, AangifteJa("jn_Artikel10bijverbondenLichaam"), rij.Regels, rij.Noot);
            break;
        case TVraagSoort::HeffingBekend:
            // This question is printed even when the answer is not known, because that is what it
            // reports: the box is then No.
            if (artikel10)
                SchrijfVraag(rij.Code, heffingBekend, rij.Regels, rij.Noot);
            break;
        case TVraagSoort::Heffing:
            // Needs both conditions. Without heffingBekend a missing answer would be printed as
            // No, which states that no levy took place while the user has not said so.
            if (artikel10 && heffingBekend)
                SchrijfVraag(rij.Code, heffing == "j", rij.Regels, rij.Noot);
            break;
        case TVraagSoort::Landbouw:
            // Without WinstData the answer is No, and HasLandbouw is not called.
            SchrijfVraag(rij.Code, WinstData && WinstData->HasLandbouw(), rij.Regels, rij.Noot);
            break;
        }
    }
}

// Prints the part with 1a to 1t: the title, the subheading and then one tab section for the whole
// table. The headings are written before the section is opened, so they do not use its stops.
void TkxPrtOpg::SchrijfAlgemeneVragen(bool engels)
{
    WriteEmptyLine();
    WriteSpacer();
    Heading(0, engels ? " General details and specifications" : "Algemene gegevens en specificaties");
    WriteSpacer();
    Heading(1, " " + Tab1 + (engels ? "Questions about the tax return" : "Vragen over de aangifte"));
    // The flag for the language also selects the stops here: English uses the stop at 76, Dutch
    // the one at 77.
    OpenTabSection(VraagStops(engels));
    // Both functions return a reference to a static table of the same type, so the choice makes no
    // copy.
    SchrijfVragen(engels ? AlgemeneVragenEn() : AlgemeneVragenNl());
    CloseTabSection();
}

// Prints 1u to 1x and then sections 2 and 3, so one call covers three parts of the statement and
// hands the same language to them. The order of the calls is the order on paper.
void TkxPrtOpg::SchrijfVerdereVragen(bool engels)
{
    OpenTabSection(VraagStops(engels));
    SchrijfVragen(engels ? VerdereVragenEn() : VerdereVragenNl());
    // Closed before section 2 starts, because SchrijfFiscaleEenheid writes its heading first and
    // then opens a section with its own stops.
    CloseTabSection();
    SchrijfFiscaleEenheid(engels);
    // Called for every return, not just for a fiscal unity: SchrijfCarryBack prints 3a and 3b
    // first and decides itself whether the tables per company follow.
    SchrijfCarryBack(engels);
}

} // namespace halvorin
