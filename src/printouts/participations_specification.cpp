/*
 * Prints one set of pages per participation: the general data with seven yes/no questions,
 * followed by a specification block for each question answered with yes. Execute walks either the
 * whole list of the return or the rebuilt filing list, and both ways end in PrintParticipation.
 * The block methods report whether they printed anything, and PrintParticipation adds this up as a
 * weight that decides on the page breaks. The small row methods write one label with one value and
 * depend on the tab section that the calling block has opened.
 */
#include "printouts/participations_specification.h"

#include "foundation/str_types.h"
#include "printouts/party_address.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

namespace halvorin {

namespace {

// The template of the specification blocks after the general data.
const char* const kBlok = "L2 L68 R82";

} // namespace

TPrtDeelnemingen::TPrtDeelnemingen(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Geen);
}

bool TPrtDeelnemingen::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    // The maximum of 99 is only text in the title; nothing here counts or cuts off the
    // participations.
    const std::string nl = CollectiveList ? " (verzameld max. 99)" : "";
    const std::string en = CollectiveList ? " (combined max. 99)" : "";
    TitleBlock(Translate("Specificatie deelnemingen\n" + nl, "Specification participations\n" + en));
    WriteEmptyLine();
    if (CollectiveList)
        PrintCollected();
    else
        PrintAll();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TPrtDeelnemingen::PrintAll()
{
    const TDeelneming* lijst = Aangifte().Lijsten.Deelneming.get();
    if (!lijst || lijst->IsLeeg())
        return;
    // Empty rows between filled ones are passed over, so they cost no page.
    for (int i = 0; i < lijst->Count(); ++i)
        if (!lijst->GetRegel(i).IsLeeg())
            PrintParticipation(lijst->GetRegel(i));
}

void TPrtDeelnemingen::PrintCollected()
{
    // The pointer is not const as it is in PrintAll, because the rebuild below changes the list of
    // the return itself. Printing in this mode therefore also renews Verzendlijst.
    TDeelneming* lijst = Aangifte().Lijsten.Deelneming.get();
    if (!lijst || lijst->IsLeeg())
        return;
    // The same list that is filed: rebuilt here, so the printout never shows an outdated one.
    lijst->BouwVerzendlijst();
    // An entry refers to its row by pointer. One without a row is skipped before the pointer is
    // used, and an empty row is not printed.
    for (const TDeelnemingVermelding& v : lijst->Verzendlijst)
        if (v.Regel && !v.Regel->IsLeeg())
            PrintParticipation(*v.Regel);
}

void TPrtDeelnemingen::PrintParticipation(const TDeelnemingData& d)
{
    // The weight is a rough measure of how much of the page is used, in units of one small block.
    // The general data count for four.
    int gewicht = 0;
    if (PrintGeneralData(d))
        gewicht += 4;
    // A braced list is evaluated from left to right, so the blocks print in this order. Each of
    // the four is called whatever the others return, and adds 1 if it printed.
    for (bool geprint : {PrintJoinLeave(d), PrintAcquisition(d), PrintDisposal(d), PrintLiquidation(d)})
        gewicht += geprint ? 1 : 0;
    // Only the general data with all four blocks passes the limit: 4 + 4 = 8 starts a new page and
    // a new count. With three blocks the weight is 4 + 3 = 7 and the next block follows on the
    // same page.
    if (gewicht > 7) {
        PageBreak();
        gewicht = 0;
    }
    // The weight is not compared with 7 again after this point, so for the last three blocks it
    // only matters that it rises above 0.
    if (PrintValuation13a(d))
        gewicht += 1;
    if (PrintPortfolio(d))
        gewicht += 2;
    if (PrintDeemedDividend(d))
        gewicht += 2;
    // The next participation starts on a new page. If the break above was taken and none of the
    // last three blocks printed, the weight is still 0; a second break would then leave an empty
    // page and is skipped.
    if (gewicht > 0)
        PageBreak();
}

// ---- Rows ----------------------------------------------------------------------------------------------

void TPrtDeelnemingen::TekstRij(const char* dutch, const char* english, const std::string& tekst)
{
    // The row methods share this shape: one tab to the label at the first stop and one to the
    // value at the second. The open template must therefore begin with those two stops, as in "L2
    // L68 R82".
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + TextCell(tekst, false));
}

void TPrtDeelnemingen::BedragRij(const char* dutch, const char* english, long double bedrag)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + AmountField(bedrag));
}

void TPrtDeelnemingen::ProcentRij(const char* dutch, const char* english, long double procent)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + PercentField(2, procent));
}

void TPrtDeelnemingen::AntwoordRij(const char* dutch, const char* english, const std::string& antwoord)
{
    // The stored answer is passed on as text. The questions in the general data first reduce it to
    // yes or not yes.
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + YesNoField(antwoord, false));
}

void TPrtDeelnemingen::DatumRij(const char* dutch, const char* english, const std::string& datum)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + TextField(datum));
}

void TPrtDeelnemingen::Vervolg(const char* dutch, const char* english)
{
    // A null English text means that the English label fits on one line; an English report then
    // skips this line, while a Dutch one prints its second half. The test also keeps a std::string
    // from being built on a null pointer.
    if (english || IsDutch())
        WriteLine(Tab1 + (IsDutch() ? std::string(dutch) : std::string(english)));
}

void TPrtDeelnemingen::BlokKop(const char* dutch, const char* english)
{
    // No tab in front, so the heading starts at the margin, left of the labels at L2.
    WriteLine(FormatText(Translate(dutch, english), "b"));
}

// ---- General data --------------------------------------------------------------------------------------

bool TPrtDeelnemingen::PrintGeneralData(const TDeelnemingData& d)
{
    // The general data use three tab sections in turn, because texts, amounts and tick boxes need
    // different stops. Each is closed before the next one opens.
    OpenTabSection(TabTemplate("L2 L52 R80 R101"));
    BlokKop("Algemene gegevens deelneming", "General information participation");
    WriteEmptyLine();
    auto tekst = [&](const char* nl, const char* en, const std::string& t) {
        TekstRij(nl, en, t);
        WriteSpacer();
    };
    tekst("Naam van de deelneming", "Name of the participation", d.Naam);
    tekst("Fiscaal nummer van de deelneming", "Tax registration number of the participation", d.Finum);
    // The parts are joined with fixed spaces, so an empty house number or addition leaves its
    // space in the text.
    tekst("Adres van de deelneming", "Addres of the participation",
          d.Adres + " " + d.Huisnummer + " " + d.HuisnummerToevoeging);
    tekst("Vestigingsplaats van de deelneming", "Place of residence of the participation", d.Postcode + " " + d.Plaats);
    tekst("Vestigingsland van de deelneming", "Country of residence of the participation", d.Land);
    CloseTabSection();

    // The label and value stops stay at L2 and L52, but the right stop moves from R80 to R66 for
    // the percentage and the amounts.
    OpenTabSection(TabTemplate("L2 L52 R66 R101"));
    ProcentRij("Percentage van de aandelen in de deelneming",
               "Percentage held of the nominal share capital of the participation", d.Aandeel);
    WriteSpacer();
    auto bedrag = [&](const char* nl, const char* en, long double b) {
        BedragRij(nl, en, b);
        WriteSpacer();
    };
    bedrag("Nominale waarde van de aandelen in de deelneming", "Nominal value of the shares in the participation",
           d.Nominal);
    bedrag("Opgeofferd bedrag voor de deelneming", "Cost price of the participation", d.Opgeoffer);
    bedrag("Fiscale balanswaardering van de deelneming", "Value in the tax balance sheet", d.Waardering);
    bedrag("Netto voordelen met of uit de deelneming", "Net benefits obtained from the participation", d.Voordelen);
    bedrag("Vordering op deelneming", "Receivable on the participation", d.Vordering);
    bedrag("In het boekjaar ontvangen rente van de deelneming",
           "Interest received from the participation in the book year", d.RenteVorderingOntvangen);
    bedrag("Schuld aan deelneming", "Debt to the participation", d.Schuld);
    bedrag("In het boekjaar betaalde rente aan deelneming", "Interest paid to the participation in the book year",
           d.RenteSchuldBetaald);
    WriteEmptyLine();
    CloseTabSection();

    OpenTabSection(TabTemplate("L2 L68 L71 L75 L78 L81"));
    auto vraag = [&](const std::string& antwoord, const char* nl1, const char* nl2, const char* en1, const char* en2) {
        // The answer is reduced to true or false here, so every answer that IsJa does not accept
        // prints alike. The boxes stand on the first line of the question.
        WriteLine(Tab1 + Translate(nl1, en1) + YesNoPair(IsJa(antwoord)));
        // The Dutch second line decides for both languages, so the two second lines must be given
        // together or both be null, as in the last question.
        if (nl2)
            WriteLine(Tab1 + Translate(nl2, en2));
        WriteSpacer();
    };
    // The seven answers asked here are the same fields that the seven block methods below test, so
    // the ticked boxes and the printed specifications agree.
    vraag(d.IsGevoegd, "Is de deelneming in het boekjaar gevoegd in en/of ontvoegd uit een",
          "fiscale eenheid met de belastingplichtige?", "Has the participation been included and/or excluded from a",
          "fiscal unity with the tax payer this book year?");
    vraag(d.IsVerworven, "Is de deelneming in het boekjaar verworven en/of is het belang in de",
          "deelneming in het boekjaar uitgebreid?", "Has the participation been acquired and/or the interest in the ",
          "participation been enlarged this book year?");
    vraag(d.IsVervreemd, "Is de deelneming in het boekjaar vervreemd en/of is het aandelenbezit",
          "in de deelneming in het boekjaar verkleind?", "Has the participation been disposed of and/or the interest in the ",
          "participation been reduced this book year?");
    vraag(d.IsLiquideerd, "Is de deelneming - al dan niet door faillissement - geliquideerd en is de",
          "vereffening in het boekjaar voltooid?",
          "Has the participation been liquidated - either by bancruptcy or not - and was the",
          "liquidation completed this book year?");
    vraag(d.IsToepasing13a, "Geldt voor de deelneming het waarderingsvoorschrift van art. 13a voor een als",
          "belegging gehouden belang dat in de loop van het boekjaar 25% of meer was?",
          "Does the valuation provision of article 13a apply for the participation held as ",
          "portfolio investment which presented an interest of at least 25% during the book year?");
    vraag(d.IsLaagbelaste, "Is de deelneming een als een belegging gehouden deelneming niet zijnde een",
          "kwalificerende beleggingsdeelneming?",
          "Is the participation held as a passive investment, not being a qualifying",
          "portfolio investment participation?");
    vraag(d.IsVerkapt_dividend, "Ontving u in dit boekjaar door of via deze deelneming een verkapt dividend?", nullptr,
          "Did you receive a deemed dividend from or through this participation?", nullptr);
    CloseTabSection();
    WriteEmptyLine();
    // The general data do not hang on an answer, so every participation starts with a weight of 4.
    return true;
}

// ---- The specifications --------------------------------------------------------------------------------

bool TPrtDeelnemingen::PrintJoinLeave(const TDeelnemingData& d)
{
    // The seven blocks share this contract: without a yes nothing is written and the result is
    // false; with a yes the block opens and closes its own section and returns true.
    // PrintParticipation counts on it, so nothing may be written ahead of this test.
    if (!IsJa(d.IsGevoegd))
        return false;
    OpenTabSection(TabTemplate("L2 L33 R47 R94"));
    BlokKop("Specificatie voeging en ontvoeging", "Specification inclusion and exclusion");
    // Each date prints only when it is filled in. With neither of them the heading stands alone,
    // and the block still returns true and counts in the page weight.
    if (!d.DatumVoeging.empty()) {
        DatumRij("Datum voeging", "Date inclusion", d.DatumVoeging);
        WriteSpacer();
    }
    if (!d.DatumOntvoeging.empty()) {
        DatumRij("Datum ontvoeging", "Date exclusion", d.DatumOntvoeging);
        WriteSpacer();
    }
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintAcquisition(const TDeelnemingData& d)
{
    if (!IsJa(d.IsVerworven))
        return false;
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie verwerving en/of uitbreiding", "Specification acquisition and/or enlargement");
    ProcentRij("Percentage van het aandelenbezit in de deelneming dat in 2021 is verworven",
               "Percentage of the shares acquired by the acquisition or enlargement in 2021", d.Worv_PcAndeel);
    WriteSpacer();
    BedragRij("Nominale waarde van het aandelenbezit in de deelneming dat in 2021 is verworven",
              "Nominal value of the shares acquired in 2021", d.Worv_Nominal);
    WriteSpacer();
    BedragRij("Het voor de verwerving van de deelneming in 2021 opgeofferde bedrag", "Cost price in 2021",
              d.Worv_Opgeofferd);
    WriteSpacer();
    AntwoordRij("Is het belang in de deelneming in 2021 verworven van een met de belastingplichtige",
                "Have the shares been acquired from a related party in 2021?", d.Worv_IsVanPersoon);
    // The second half of the Dutch question. The answer already stands on the first line, and the
    // English question needs no second one.
    Vervolg("verbonden lichaam en/of van een met de belastingplichtige verbonden natuurlijk persoon?", nullptr);
    WriteSpacer();
    BedragRij("Bruto voordelen van de verworven of uitgebreide deelneming",
              "Gross benefits obtained from the participation", d.Worv_bruto);
    WriteSpacer();
    BedragRij("Kosten van verwerving of uitbreiding van de deelneming",
              "Expenses acquisition or enlargement interest in the participation", d.Worv_Kosten);
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintDisposal(const TDeelnemingData& d)
{
    // Built like the acquisition block and in the same order: percentage, nominal value, amount,
    // related party, gross benefits and costs, here taken from the Vremd_ fields.
    if (!IsJa(d.IsVervreemd))
        return false;
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie vervreemding en/of verkleining", "Specification disposal and/or reduction");
    ProcentRij("Percentage van het aandelenbezit in de deelneming dat in 2021 is vervreemd",
               "Percentage of the shares disposed of or reduced", d.Vremd_PcAndeel);
    WriteSpacer();
    BedragRij("Nominale waarde van het aandelenbezit in de deelneming dat in 2021 is vervreemd",
              "Nominal value of the shares disposed of", d.Vremd_Nominal);
    WriteSpacer();
    BedragRij("Opbrengst van het aandelenbezit in de deelneming dat in 2021 is vervreemd", "Proceeds of the disposal",
              d.Vremd_Oprengst);
    WriteSpacer();
    AntwoordRij("Is het belang in de deelneming in 2021 vervreemd aan een met de belastingplichtige verbonden",
                "Have the shares been disposed of to a related party?", d.Vremd_IsVanPersoon);
    Vervolg("lichaam en/of aan een met de belastingplichtige verbonden natuurlijk persoon?", nullptr);
    BedragRij("Bruto voordelen van de vervreemde of verkleinde deelneming",
              "Gross benefits obtained from the participation", d.Vremd_bruto);
    WriteSpacer();
    BedragRij("Kosten vervreemding of verkleining van belang in de deelneming",
              "Expenses disposal or reduction interest in the participation", d.Vremd_Kosten);
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintLiquidation(const TDeelnemingData& d)
{
    if (!IsJa(d.IsLiquideerd))
        return false;
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie liquidatie", "Specification liquidation");
    DatumRij("Datum waarop de vereffening van de deelneming is voltooid", "Date completion of liquidation", d.Liq_Datum);
    WriteSpacer();
    // The amount stands on the first line of a label that runs on in both languages, so the
    // continuation has to follow directly, without a spacer in between.
    BedragRij("Bedrag van het liquidatieverlies dat dit boekjaar tot het fiscale", "Liquidation loss that is considered",
              d.Liq_Verlies);
    Vervolg("belastbare resultaat wordt gerekend", "part of the taxable amount in this book year");
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintValuation13a(const TDeelnemingData& d)
{
    // This block and the two after it come behind the page decision in PrintParticipation, so they
    // open a new page when all four earlier blocks were printed.
    if (!IsJa(d.IsToepasing13a))
        return false;
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie toepassing van het waarderingsvoorschrift artikel 13a Vpb",
            "Specification application valuation rule article 13a CITA");
    BedragRij("Waarde in het economische verkeer van het belang in de deelneming van 25% of meer",
              "Fair market value of the interest in a participation of 25% or more", d.T13a_Waarde);
    WriteSpacer();
    AntwoordRij("Is het belang in de deelneming in het boekjaar gedaald van 25% of meer tot minder dan 25%?",
                "Is the percentage this year decreased from 25% or more to less than 25% this book year?",
                d.T13a_IsGedald);
    WriteSpacer();
    // Printed whatever the answer to the question above is; the amount does not depend on a
    // recorded decrease.
    BedragRij("Waarde in het economische verkeer van het belang van 25% of meer op het tijdstip van de",
              "Fair market value of 25% interest on date of the decrease", d.T13a_WaardeMutatie);
    Vervolg("mutatie die heeft geleid tot de daling van 25% of meer tot minder dan 25%", nullptr);
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintPortfolio(const TDeelnemingData& d)
{
    if (!IsJa(d.IsLaagbelaste))
        return false;
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie niet-kwalificerende beleggingsdeelneming",
            "Specification non-qualifying portfolio investment participation");
    BedragRij("Brutering van het voordeel", "Gross up benefits", d.Laag_Brutering);
    BedragRij("Bij winstbepaling in aanmerking genomen kosten", "Costs taken into account", d.Laag_Kosten);
    WriteSpacer();
    // The question takes three lines in both languages, with the answer on the first. Its answer
    // also decides whether the credit questions below appear.
    AntwoordRij("Is de beleggingsdeelneming gevestigd in een EU/EER-lidstaat en bestaat het",
                "Is the non-qualifying portfolio investment participation resident in an EU/EER state and", d.Laag_IsEU);
    Vervolg("voordeel uit de niet kwalificerende beleggingsdeelneming geheel of gedeeltelijk uit een",
            "do the benefits from the non-qualifying portfolio investment consist in whole or in part");
    Vervolg("winstuitkering volgens de voorwaarden van artikel 23c, 3 en 4 Vpb?",
            "of profit distributions as meant in article 23c, 3 and 4 CITA?");
    // The credit questions hang on a stored "j" for the EU/EER question; any other value, an empty
    // one included, ends the block here. With "j" here, "n" for the actual tax and "j" for the
    // different credit, both questions print but only the amount of the previous year follows.
    if (d.Laag_IsEU == "j") {
        WriteSpacer();
        AntwoordRij("Verzoekt u om verrekening van het werkelijke bedrag van de winstbelasting dat op",
                    "Do you request to gross up and use the real amount of tax relating to the", d.Laag_IsBrutering);
        Vervolg("de winstuitkering drukt?", "profit distribution?");
        if (d.Laag_IsBrutering == "j")
            BedragRij("Winstbelasting die op de winstuitkering drukt", "Profit tax levied on to the profit distribution",
                      d.Laag_winstbelasting);
        WriteSpacer();
        // This request is independent of the one before it, so either tax amount can be printed
        // without the other.
        AntwoordRij("Verzoekt u om een afwijkende verrekening in de zin van artikel 23c, 5 Vpb",
                    "Do you request to apply a different credit as meant in article 23c, 5 CITA", d.Laag_IsAfwijk);
        Vervolg("bij een al eerder belaste winstuitkering?", "for a profit distribution that has already been taxed?");
        if (d.Laag_IsAfwijk == "j")
            BedragRij("Winstbelasting die drukt op belast voordeel vorig jaar",
                      "Profit tax levied on to the profit distribution previous year", d.Laag_WinstbelastingVorigJaar);
    }
    WriteEmptyLine();
    CloseTabSection();
    return true;
}

bool TPrtDeelnemingen::PrintDeemedDividend(const TDeelnemingData& d)
{
    if (!IsJa(d.IsVerkapt_dividend))
        return false;
    // The block consists of two tab sections. Keeping together starts before the first and ends
    // after the second, so that the amounts, the reasons and the parties stay on one page.
    BeginKeepTogether();
    OpenTabSection(TabTemplate(kBlok));
    BlokKop("Specificatie verkapte dividenden", "Specification deemed dividends");
    BedragRij("Omvang van het verkapt dividend", "The amount of the deemed dividend", d.OmVangVerkapt);
    WriteSpacer();
    AntwoordRij("Is het uw directe deelneming die zich een voordeel heeft laten ontgaan?",
                "Is it your direct participation that has passed up a benefit?", d.HeeftVoordeelLatenOntgaan);
    WriteSpacer();
    CloseTabSection();

    // The reasons and the addresses need other stops than the amounts, so the first section is
    // closed and one with stops at 19 and 67 takes over.
    OpenTabSection(TabTemplate("L2 L19 R67"));
    WriteLine(Tab1 + Translate("Waarom bent u van mening dat sprake is van een verkapte dividenduitkering?",
                               "Why are you of the opinion that there is a deemed dividend?"));
    // The arrays hold pointers to the fields of `d`, so no text is copied. The Dutch and English
    // reasons are listed in the same order, and a position in one array must keep matching the
    // same position in the other.
    const std::string* redenen[] = {&d.RedenVerkapteUitkering1, &d.RedenVerkapteUitkering2, &d.RedenVerkapteUitkering3};
    const std::string* engels[] = {&d.EngRedenVerkapteUitkering1, &d.EngRedenVerkapteUitkering2,
                                   &d.EngRedenVerkapteUitkering3};
    SchrijfRedenen(*this, redenen, engels);
    WriteSpacer();
    WriteLine(Tab1 + Translate("Uw uiteindelijke moedermaatschappij", "The ultimate parent company"));
    PrintPartyAddress(d.MoederMij);
    // The parties print only for a stored "n". With a yes it was the direct participation itself
    // that passed up the benefit, and an empty answer prints no parties either.
    if (d.HeeftVoordeelLatenOntgaan == "n")
        SchrijfPartijen(*this,
                        Translate("De rechtspersoon/personen die zich het voordeel heeft/hebben laten ontgaan",
                                  "The entity/entities that has/have passed up a benefit"),
                        d.Persoon1, d.Persoon2, d.Persoon3);
    CloseTabSection();
    EndKeepTogether();
    return true;
}

void TPrtDeelnemingen::PrintPartyAddress(const TPersoonGegevens& p)
{
    // The report passes itself along, so the address is written into the tab section that is open
    // at the moment of the call.
    SchrijfPartijAdres(*this, p);
}

} // namespace halvorin
