// Sections 2 and 3 of the statement: the fiscal-unity questions 2a to 2l and the loss carry-back with, for a
// fiscal unity, how the carried-back and the carried-forward losses are made up per member company.

#include "printouts/statement.h"

#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// The answers of 2h to 2l do not follow their codes: 2h reads 111, 2i 108, 2j 109, 2k 112 and 2l 110.
// clang-format off
const std::vector<TVraagRij>& EenheidVragenNl()
{
    // Built once, on the first call, and handed out by reference afterwards. Position matters
    // here: SchrijfFiscaleEenheid cuts the table into blocks by row number, so an added or removed
    // question also changes kBlokEinden. The keys cannot be derived from the codes either: 2e has
    // a key without a number, 2f uses number 6 and 2l number 10.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::EenheidVraag, "2a", "jn_Art15vpb_1", {"Is er in dit boekjaar een dochtermaatschappij gevoegd", "die al bestond voor het moment van voeging?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2b", "jn_Art15vpb_2", {"Is in dit boekjaar een dochtermaatschappij ontvoegd?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2c", "jn_Art15vpb_3", {"Is in dit boekjaar een gevoegde dochtermaatschappij - al dan", "niet door faillissement - ontbonden en vereffend?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2d", "jn_Art15vpb_4", {"Verzoekt u verliezen uit de fiscale eenheid die aan de dochter-", "maatschappij zijn toe te rekenen, na ontvoeging te mogen", "meegeven aan die dochtermaatschappij, in de zin van artikel", "15af, 3 Vpb?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2e", "Jn_Art15ahb", {"Verzoekt u voort te wentelen rente uit de fiscale eenheid", "die aan de dochtermaatschappij is toe te rekenen na", "ontvoeging aan die dochtermaatschappij mee te geven,", "in de zin van artikel 15ahb Vpb?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2f", "jn_Art15vpb_6", {"Verzoekt u de fiscale eenheid in stand te mogen laten", "in de zin van artikel 17 Besluit fiscale eenheid voor een", "in dit boekjaar juridisch gesplitste dochtermaatschappij?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2g", "jn_Art15vpb_7", {"Verzoekt u verliezen uit de fiscale eenheid die aan een juridisch", "gesplitste dochtermaatschappij zijn toe te rekenen, na ontvoeging", "te mogen meegeven aan de dochtermaatschappij die als", "verkrijgende rechtspersoon bij deze splitsing was betrokken, in ", "de zin van artikel 17, 4 Besluit fiscale eenheid 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2h", "JN_VoortwentelenSaldiArt17_4Besluit", {"Verzoekt u voorgewentelde saldi aan renten van de fiscale eenheid", "die aan de juridisch gesplitste dochtermaatschappij zijn toe te rekenen,", "na ontvoeging mee te geven aan de dochtermaatschappij die als", "verkrijgende rechtspersoon bij deze splitsing was betrokken, in ", "de zin van artikel 17, 4 Besluit fiscale eenheid 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2i", "jn_Art15vpb_8", {"Verzoekt u de fiscale eenheid in stand te mogen laten ", "in de zin van artikel 18, 1 Besluit fiscale eenheid voor een", "in dit boekjaar juridisch gefuseerde dochtermaatschappij?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2j", "jn_Art15vpb_9", {"Verzoekt u verliezen uit de fiscale eenheid die aan een juridisch", "gefuseerde dochtermaatschappij zijn toe te rekenen, na", "ontvoeging te mogen meegeven aan de dochtermaatschappij", "die als verkrijgende rechtspersoon bij deze fusie was betrokken,", "in de zin van artikel 18, 4 Besluit fiscale eenheid 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2k", "Jn_VoortSaldiFusie", {"Verzoekt u voorgewentelde saldi aan renten van de fiscale eenheid", "die aan een juridisch gefuseerde dochtermaatschappij zijn toe te rekenen,", "na ontvoeging mee te geven aan de dochtermaatschappij die als", "verkrijgende rechtspersoon bij deze fusie was betrokken, in ", "de zin van artikel 18, 4 Besluit fiscale eenheid 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2l", "jn_Art15vpb_10", {"Verzoekt u uitdelingstekorten van de fiscale eenheid die aan de", "dochtermaatschappij zijn toe te rekenen, na ontvoeging aan die", "dochtermaatschappij te mogen meegeven, in de zin van artikel", "26, 2 Besluit fiscale eenheid 2003?"}, nullptr},
    };
    return rijen;
}

const std::vector<TVraagRij>& EenheidVragenEn()
{
    // Must hold the same codes and keys in the same order as the Dutch table, because both are cut
    // at the same block ends. The lines are free to differ: 2b takes one line in Dutch and two in
    // English, 2d four in Dutch and three in English.
    static const std::vector<TVraagRij> rijen = {
        {TVraagSoort::EenheidVraag, "2a", "jn_Art15vpb_1", {"Has a company, existing prior to inclusion, been included in", "the fiscal unity this book year?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2b", "jn_Art15vpb_2", {"Has a company been excluded from the fiscal unity", "this book year?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2c", "jn_Art15vpb_3", {"Has a company, included in the fiscal unity, been dissolved", "and liquidated during this book year (whether or not by bankruptcy)?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2d", "jn_Art15vpb_4", {"Do you request to allocate fiscal unity losses attributable to a", "subsidiary to that subsidiary upon exclusion of that subsidiary", "from the fiscal unity as meant in article 15af,3 CITA?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2e", "Jn_Art15ahb", {"Do you request to allocate fiscal unity carry forward", "interest that is attributable to a subsidiary to that", "subsidiary upon exclusion of that subsidiary from the fiscal", "unity as meant in article 15ahb CITA?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2f", "jn_Art15vpb_6", {"Do you request to continue the fiscal unity with ", "respect to a subsidiary that is legally demerged in this book year,", "as meant in article 17 of the Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2g", "jn_Art15vpb_7", {"Do you request to allocate fiscal unity losses attributable to a", "legally demerged subsidiary to the subsidiary acting as the", "acquiring entity in the demerger, upon exclusion of the acquiring", "entity from the fiscal unity, as meant in article 17,4 of the", "Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2h", "JN_VoortwentelenSaldiArt17_4Besluit", {"Do you request to allocate fiscal unity carry forward interest", "that is attributable to a legally demerged subsidiary to the subsidiary", "acting as the acquiring entity in the demerger, upon exclusion of the", "acquiring entity from the fiscal unity, as meant in article 17,4 of", "the Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2i", "jn_Art15vpb_8", {"Do you request to continue the fiscal unity with respect", "to a subsidiary that is legally merged in this book year,", "as meant in article 18 of the Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2j", "jn_Art15vpb_9", {"Do you request to allocate fiscal unity losses attributable to a", "legally merged subsidiary acting as the acquiring entity in the", "merger, upon exclusion of the acquiring entity from the fiscal", "unity as meant in article 18,4 of the", "Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2k", "Jn_VoortSaldiFusie", {"Do you request to allocate fiscal unity carry forward interest that", "is attributable to a legally merged subsidiary to the subsidiary", "acting as the acquiring entity in the merger, upon exclusion of", "the acquiring entity from the fiscal unity, as meant in", "article 18,4 of the Fiscal Unity Decree 2003?"}, nullptr},
        {TVraagSoort::EenheidVraag, "2l", "jn_Art15vpb_10", {"Do you request to allocate distribution deficits of the fiscal unity", "that are attributable to a subsidiary to that subsidiary", "upon exclusion of that subsidiary from the fiscal unity", "as meant in article 26,2 of the Fiscal Unity Decree 2003?"}, nullptr},
    };
    return rijen;
}
// clang-format on

// The three blocks that are each kept on one page: 2a-2f, 2g-2i and 2j-2l.
constexpr std::size_t kBlokEinden[] = {6, 9, 12};

} // namespace

// Prints the heading and the main question in every case, and the questions 2a to 2l only for a
// return answered as a fiscal unity. SchrijfVerdereVragen calls it after 1x and before the
// carry-back.
void TkxPrtOpg::SchrijfFiscaleEenheid(bool engels)
{
    WriteEmptyLine();
    Heading(1, engels ? std::string(" 2 Fiscal unity") : " 2" + Tab1 + "Fiscale eenheid");
    // Passes false in both languages, unlike the question pages, which pass engels; the English
    // fiscal-unity questions therefore use the stop at 77 and not the one at 76.
    OpenTabSection(VraagStops(false));
    // Decides the box of the main question. Without WinstData the box is No, and the questions
    // below are left out as well.
    const bool eenheid = WinstData && WinstData->IsFiscaleEenheid();
    if (engels)
        SchrijfVraag("", eenheid, {"Are you filing this tax return for a fiscal unity as mentioned", "in article 15 CITA?"},
                     nullptr);
    else
        SchrijfVraag("", eenheid, {"Doet u aangifte voor een fiscale eenheid in de zin", "van artikel 15 Vpb?"}, nullptr);
    // The detailed questions depend on the answer from GetFiscaleEenheidJN, not on the flag used
    // for the box above. A change to what counts as a fiscal unity has to consider both calls, and
    // also the key that SchrijfCarryBack tests.
    if (WinstData && IsJa(WinstData->GetFiscaleEenheidJN())) {
        const std::vector<TVraagRij>& vragen = engels ? EenheidVragenEn() : EenheidVragenNl();
        // First row of the current block. The ends are exclusive: 0 to 6 gives rows 0 to 5, that
        // is 2a to 2f; then 6 to 9 gives 2g to 2i, and 9 to 12 gives 2j to 2l. The last end has to
        // equal the number of rows: a smaller one drops questions, a larger one runs past the end
        // of the vector.
        std::size_t begin = 0;
        for (const std::size_t einde : kBlokEinden) {
            // The keep-together pair encloses the tab section of the block, so the closing calls
            // come in the reverse order of the opening ones.
            BeginKeepTogether();
            OpenTabSection(VraagStops(false));
            // SchrijfVragen takes a vector, so the block is copied out of the static table, which
            // itself stays untouched. The casts are there because iterator offsets are signed and
            // the block ends are not.
            SchrijfVragen(std::vector<TVraagRij>(vragen.begin() + static_cast<std::ptrdiff_t>(begin),
                                                 vragen.begin() + static_cast<std::ptrdiff_t>(einde)));
            CloseTabSection();
            EndKeepTogether();
            // The next block starts where this one ended, so no question is skipped or printed
            // twice.
            begin = einde;
        }
    }
    // The two languages differ in order here: the English empty line comes after the section is
    // closed, the Dutch one still belongs to it.
    if (engels) {
        CloseTabSection();
        WriteEmptyLine();
    } else {
        WriteEmptyLine();
        CloseTabSection();
    }
}

// Prints 3a and 3b for every return. A fiscal unity can get two more tables, losses carried back
// and losses carried forward per company, each under its own condition, so one, both or neither
// may appear.
void TkxPrtOpg::SchrijfCarryBack(bool engels)
{
    const TAangifteData& a = Aangifte();
    // Used twice: for the three amount columns of 3a and 3b, which start at 50, 64 and 78, and for
    // the table of carried-back losses per company, where 50 holds the fiscal number and 64 the
    // amount.
    const std::string stops = TabTemplate("L4 L50 R63 L64 R77 L78 R91 L92");
    Heading(1, " 3" + Tab1 + (engels ? "Carry back" : "Verliesverrekening (carry back)"));
    OpenTabSection(stops);
    // The years are fixed text here and in the rows 3a and 3b, and do not come from the return;
    // they have to be changed together.
    WriteLine(Tab1 + FormatText(engels ? "Specify how the loss of 2021 can be compensated with the 2020 taxable amount"
                                       : "Geef hieronder aan hoe het verlies van 2021 verrekend kan worden met het "
                                         "belastbare bedrag van 2020",
                                "i"));
    WriteEmptyLine();
    if (engels) {
        WriteLine(FormatText(Tab3 + "Prior to", "s1"));
        // The column headings go to the stops where the columns end: three tabs reach 63, two more
        // 77 and another two 91.
        WriteLine(FormatText(Tab3 + "compensation" + Tab2 + "Compensation" + Tab2 + "Left", "s1"));
    } else {
        WriteLine(FormatText(Tab3 + "V\xF3\xF3r verrekening" + Tab2 + "Verrekening" + Tab2 + "Resteert", "s1"));
    }
    // Prints one row from three positions in VpArray, in the order of the headings: before
    // compensation, the compensation, and what is left.
    auto rij = [&](const std::string& code, const std::string& tekst, int i1, int i2, int i3) {
        WriteLine(code + Tab1 + tekst + Tab1 + AmountField(a.VpArray[i1]) + Tab1 + AmountField(a.VpArray[i2]) + Tab1 +
                  AmountField(a.VpArray[i3]) + Tab1);
        WriteSpacer();
    };
    rij("3a", std::string(engels ? "Loss of " : "Verlies van ") + "2021", 181, 214, 241);
    // The positions are not in ascending order: 203 holds the compensation and 201 what is left,
    // so sorting them would swap two columns.
    rij("3b", std::string(engels ? "Taxable amount " : "Belastbaar bedrag ") + "2020", 200, 203, 201);
    CloseTabSection();
    // Ends the section for a company on its own. The lists of the member companies are read below
    // this point only, so they are not touched for such a return.
    if (!AangifteJa("Jn_FiscaleEenheid"))
        return;

    // These headings are shared by both tables below.
    const std::string naam = engels ? "Name enterprise" : "Naam onderneming";
    const std::string rsin = engels ? "Tax.reg.nr." : "RSIN";
    const std::string verrekening = engels ? "Compensation" : "Verrekening";
    auto fiscaalNummer = [&](const std::string& nummer) { return TextCell(FiscaalNummerOpmaak(nummer), false); };
    // Position 214 is the compensation printed in 3a, so the table per company appears just when a
    // loss is in fact carried back.
    if (a.VpArray[214] > 0) {
        const TCarryBackList& lijst = *a.Lijsten.CarryBackList;
        // The name is free text and goes into an RTF document, where a backslash or a brace would
        // be read as markup; RtfEscape prevents that.
        auto regel = [&](const TCarryBackRec& r) {
            WriteLine(Tab1 + RtfEscape(r.NaamDochter) + Tab1 + fiscaalNummer(r.FinrDochter) + Tab1 +
                      AmountField(r.VerliesDochter));
        };
        WriteEmptyLine();
        Heading(1, " " + Tab1 +
                       (engels ? "Carry back of losses per entity of the fiscal unity "
                               : "Samenstelling achterwaartse verliesverrekening fiscale eenheid "));
        OpenTabSection(stops);
        WriteSpacer();
        WriteLine(FormatText(Tab1 + naam + Tab1 + rsin + Tab3 + verrekening, "s1"));
        // The list keeps its own row apart from the numbered rows, so the loop below does not
        // reach it. It is printed first, and the empty line behind it is left out together with
        // the row.
        if (lijst.EigenRegel.VerliesDochter > 0) {
            regel(lijst.EigenRegel);
            WriteEmptyLine();
        }
        for (int i = 0; i < lijst.Count(); ++i) {
            // Rows with a zero or negative loss are left out. If no row qualifies, the heading and
            // the column titles still stand.
            if (lijst.GetRegel(i).VerliesDochter > 0)
                regel(lijst.GetRegel(i));
        }
        CloseTabSection();
    }
    // Independent of the table above: a return without a carry-back can still have losses to carry
    // forward.
    if (a.VpArray[191] > 0) {
        // Takes separate values instead of a record, because the two lists below have different
        // record types: the first gives name and number through functions, the second through
        // fields.
        auto regel = [&](const std::string& bedrijf, const std::string& nummer, const std::string& begin,
                         const std::string& einde, long double bedrag) {
            WriteLine(Tab1 + RtfEscape(bedrijf) + Tab1 + fiscaalNummer(nummer) + Tab1 +
                      TextCell(DatumTekstMetTeken(begin, '-'), false) + Tab1 +
                      TextCell(DatumTekstMetTeken(einde, '-'), false) + Tab1 + AmountField(bedrag));
        };
        WriteEmptyLine();
        Heading(1, " " + Tab1 +
                       (engels ? "Carry forward of losses per entity of the fiscale unity"
                               : "Samenstelling te verrekenen verliezen fiscale eenheid"));
        // Needs two columns more than the carry-back table, for the start and end of the book
        // year. The name starts at 4, the number at 37, the dates at 50 and 64 and the amount at
        // 78.
        OpenTabSection(TabTemplate("L4 L37 R49 L50 R63 L64 R77 L78 R91 L92"));
        // One title covers both dates: two tabs bring it to 50, and five more pass 63, 64, 77 and
        // 78 so that the last title ends at 91.
        WriteLine(FormatText(Tab1 + naam + Tab1 + rsin + Tab2 + (engels ? "Book year " : "Boekjaar ") + Tab5 +
                                 verrekening,
                             "s1"));
        const TCFMoederList& moeder = *a.Lijsten.CFMoederList;
        // The rows of CFMoederList come before those of CFDochterList, under the same titles and
        // without a line between them. Both loops print just the rows with a positive amount.
        for (int i = 0; i < moeder.Count(); ++i) {
            const TCFMoederRec& r = moeder.GetRegel(i);
            if (r.Verrekening > 0)
                regel(r.GetBedrijfsnaam(), r.GetFinummer(), r.Boekjaarbegin, r.boekjaareind, r.Verrekening);
        }
        const TCFDochterList& dochters = *a.Lijsten.CFDochterList;
        for (int i = 0; i < dochters.Count(); ++i) {
            const TCFDochterRec& r = dochters.GetRegel(i);
            if (r.Verrekening > 0)
                regel(r.NaamDochter, r.FinrDochter, r.Boekjaarbegin, r.boekjaareind, r.Verrekening);
        }
        CloseTabSection();
    }
}

} // namespace halvorin
