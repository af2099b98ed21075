// The fiscal balance sheet and profit computation, extended and short: goldens of the fixtures, their PDF
// pages, and the cases that the goldens do not show on their own.

#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/statement.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

// Runs one report class in its extended or short form and tests the lines it leaves in the buffer.
// Whole documents are compared with goldens; layout over pages is tested on PDFs that are made by
// golden name, so those checks say something about the current printout only together with the
// golden comparison. The remaining cases change the fixture's data, print, and look for labels or
// complete lines. As the report is not handed the fixture, a TAfdrukFixture must exist before it
// runs, and changed rows need recalculated totals first.
std::vector<std::string> Jaarstuk(bool uitgebreid, bool engels)
{
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    r.SetEnglish(engels);
    r.Uitgebreid = uitgebreid;
    EXPECT_TRUE(r.Execute(false, uitgebreid ? "Jaarstuk uitgebreid" : "Vermogensopstelling"));
    return regels;
}

// Shared by the extended, short and page tests. A new entry therefore needs a golden for both
// forms, and its PDF must meet the page checks as well.
const struct {
    const char* fixture;
    bool engels;
} kGoldens[] = {{"voorbeeld-bv", false}, {"voorbeeld-bv", true}, {"fiscale-eenheid", false}};

TEST(BalanceSheet, ExtendedGoldensOfTheFixtures)
{
    for (const auto& g : kGoldens) {
        // Names the fixture and language in a failure message, as the loop runs the same checks
        // for each entry.
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Jaarstuk(true, g.engels);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" /
                                                         testing::GoldenNaam("jaarstuk-uitgebreid", g.fixture, g.engels)));
    }
}

TEST(BalanceSheet, ShortGoldensOfTheFixtures)
{
    for (const auto& g : kGoldens) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Jaarstuk(false, g.engels);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" /
                                                         testing::GoldenNaam("vermogensopstelling", g.fixture, g.engels)));
        const std::string naam = testing::GoldenNaam("vermogensopstelling", g.fixture, g.engels);
        const fs::path pdf = testing::SchrijfGoldenPdf(naam);
        // "Transport" at the foot of the first profit page and at the head of the second, the same amount.
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        // Without a match the captured text is empty and converts to 0, so a failed pdfinfo call
        // shows up as too few pages in the next check.
        const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        EXPECT_GE(paginas, 4);
        QStringList transport;
        for (int p = 1; p <= paginas; ++p) {
            const QString tekst = testing::PdfPaginaTekst(pdf, p);
            // Skips the first word after "Transport" and captures the second, so a page counts
            // only if the label is followed by two separate words.
            const QRegularExpressionMatch m = QRegularExpression("Transport\\s+\\S+\\s+(\\S+)").match(tekst);
            if (m.hasMatch())
                transport << QString::number(p) + ":" + m.captured(1);
        }
        // Each entry has the form page:amount, for example "3:1.500" and "4:1.500". Exactly two
        // are needed before the entries are indexed; the part after the colon must then be equal,
        // and the page numbers must differ by one.
        ASSERT_EQ(transport.size(), 2) << transport.join(" ").toStdString();
        EXPECT_EQ(transport[0].section(':', 1), transport[1].section(':', 1));
        EXPECT_EQ(transport[0].section(':', 0, 0).toInt() + 1, transport[1].section(':', 0, 0).toInt());
    }
}

TEST(BalanceSheet, ExtendedFormPrintsEachSectionOnItsOwnPage)
{
    for (const auto& g : kGoldens) {
        const std::string naam = testing::GoldenNaam("jaarstuk-uitgebreid", g.fixture, g.engels);
        SCOPED_TRACE(naam);
        const fs::path pdf = testing::SchrijfGoldenPdf(naam);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        // Five sections, each from a new page; a long one may run onto a further page.
        EXPECT_GE(paginas, 5) << info.toStdString();
        // One title per section in document order, Dutch first and English second. The loop below
        // depends on this order.
        const char* const koppen[][2] = {
            {"Immateri\u00eble vaste activa", "Intangible fixed assets"},
            {"Voorraden", "Stocks"},
            {"Fiscale vermogensopstelling: passiva", "Fiscal balance sheet: equity/liabilities"},
            {"Opbrengsten", "Operating income"},
            {"Overige bedrijfskosten", "Other operating expenses"},
        };
        std::vector<QString> teksten;
        for (int p = 1; p <= paginas; ++p)
            teksten.push_back(testing::PdfPaginaTekst(pdf, p));
        // Page indexes start at 0, so -1 lets the first section start on the first page.
        int vorige = -1;
        for (const auto& kop : koppen) {
            const QString tekst = QString::fromUtf8(kop[g.engels ? 1 : 0]);
            // Takes the first page that contains the title; a later repetition of the same words
            // has no influence.
            const auto pagina = std::find_if(teksten.begin(), teksten.end(), [&](const QString& t) { return t.contains(tekst); });
            // Must stop here when the title is missing, since the page number is calculated from
            // this iterator.
            ASSERT_NE(pagina, teksten.end()) << kop[0];
            const int nummer = static_cast<int>(pagina - teksten.begin());
            // Strictly greater, so two sections that start on the same page fail.
            EXPECT_GT(nummer, vorige) << kop[0];
            vorige = nummer;
        }
        // The last section has to start on the last page: with five pages its index is 4, and 4 +
        // 1 = 5. Earlier sections may run on, but this one may not.
        EXPECT_EQ(vorige + 1, paginas);
    }
}

// The lines that start with one of the labels, in document order, each cut to its label.
std::vector<std::string> Labels(const std::vector<std::string>& regels, const std::vector<std::string>& labels)
{
    // Hits are collected line by line, so the result follows the document and not the order of the
    // labels passed in. A label that starts several lines is added once for each, which lets
    // callers use the size as a count.
    std::vector<std::string> gevonden;
    for (const std::string& r : regels) {
        for (const std::string& l : labels) {
            // The match has to begin at position 0 and includes the tab after the label. Without
            // that tab "Productierechten" would also match the line "Productierechten (voor
            // agrari\xEBrs)".
            if (r.rfind(l + "\\tab", 0) == 0)
                gevonden.push_back(l);
        }
    }
    return gevonden;
}

// Looks within one line at a time, so a text that runs over two lines is not found.
bool Bevat(const std::vector<std::string>& regels, const std::string& tekst)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

TEST(BalanceSheetCases, AgriculturalRowsOnlyForAnAgriculturalEnterpriseWithItsKind)
{
    // The rows appear only with the answer "j" and a kind that is filled in; either one missing
    // hides them all.
    const struct {
        const char* agr;
        const char* aard;
        bool agrarisch;
    } gevallen[] = {{"j", "Akkerbouw", true}, {"j", "", false}, {"n", "Akkerbouw", false}, {"", "", false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.agr) + "/" + g.aard);
        TAfdrukFixture f("voorbeeld-bv");
        f.Winst().GetLandbouw().jnAGR = g.agr;
        f.Winst().GetLandbouw().ArdOnder1 = g.aard;
        for (const bool engels : {false, true}) {
            const std::vector<std::string> regels = Jaarstuk(true, engels);
            // Row 440, rows 420-427 (their own labels after the numbering; the English ones have none and
            // print whole), and the profit rows 430 and 435-437.
            const std::vector<std::string> labels =
                engels ? std::vector<std::string>{"Production rights (agriculture)", "Animals (agriculture)",
                                                  "Plants, crops and trees", "Other agricultural stocks", "Nature",
                                                  "Production rights"}
                       : std::vector<std::string>{"Productierechten (voor agrari\xEBrs)", "Dieren (voor agrari\xEBrs)",
                                                  "Plant- en pootgoed en boomopstand", "Overige voorraad landbouw",
                                                  "Subsidie natuurbeheer", "Productierechten"};
            // Expects six hits or none. A label printed twice would raise the count and fail too.
            EXPECT_EQ(Labels(regels, labels).size(), g.agrarisch ? labels.size() : 0u) << engels;
            // No row code of these groups may be left in front of a label, whether the enterprise
            // is agricultural or not.
            EXPECT_FALSE(Bevat(regels, "2c4. ") || Bevat(regels, "4b8. "));
        }
    }
}

TEST(BalanceSheetCases, OrderOfProvisionsAndShortTermDebts)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::vector<std::string> regels = Jaarstuk(true, false);
    // Oudedagsverplichting is passed first but expected fifth, between the VUT and environmental
    // provisions, so the result can only come from the order of the printed lines.
    EXPECT_EQ(Labels(regels, {"Oudedagsverplichting", "Garantievoorziening", "Lijfrentevoorziening",
                              "Pensioen- en stamrechtvoorziening", "VUT-voorziening", "Milieuvoorziening",
                              "Overige voorzieningen"}),
              (std::vector<std::string>{"Garantievoorziening", "Lijfrentevoorziening", "Pensioen- en stamrechtvoorziening",
                                        "VUT-voorziening", "Oudedagsverplichting", "Milieuvoorziening",
                                        "Overige voorzieningen"}));
    const std::vector<std::string> kort = {"Schulden aan leveranciers en handelskredieten", "Omzetbelasting",
                                           "Loonbelasting en premies volksverzekeringen",
                                           "Premies werknemersverzekeringen",
                                           "Kortlopende schulden aan groepsmaatschappijen",
                                           "Kortlopende schulden aan participanten en deelnemingen",
                                           "Onderhandse leningen", "Vennootschapsbelasting", "Overlopende passiva",
                                           "Overige kortlopende schulden"};
    // The labels are sorted before the search, so that the expected order cannot simply be the
    // order in which they were passed.
    std::vector<std::string> gesorteerd = kort;
    std::sort(gesorteerd.begin(), gesorteerd.end());
    EXPECT_EQ(Labels(regels, gesorteerd), kort);
}

TEST(BalanceSheetCases, MinusMarksInDutchLabelsOnly)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::vector<std::string> nl = Jaarstuk(true, false);
    const std::vector<std::string> en = Jaarstuk(true, true);
    // The mark is part of the label here, and the tab must follow it directly. The last entry has
    // the shorter mark "(-/)" and is matched in exactly that form.
    for (const char* label : {"Waarderingsvermindering van vorderingen (-/-)", "Waarderingsvermindering van effecten (-/-)",
                              "Kosten van schulden aan groepsmaatschappijen (-/-)",
                              "Kosten van schulden aan participanten en deelnemingen (-/-)",
                              "Kosten van schulden, andere rentelasten e.d. (-/-)",
                              "Negatieve resultaten uit deelnemingen binnenland (-/-)",
                              "Negatieve resultaten uit deelnemingen buitenland (-/-)",
                              "Afboeking herinvesteringsreserve op gekochte activa (-/-)",
                              "Uitkeringen aan algemeen nut beogende instellingen (-/-)",
                              "Overige buitengewone lasten (-/-)", "Boekverlies op activa (-/)"})
        EXPECT_EQ(Labels(nl, {label}).size(), 1u) << label;
    // In English only the totals of the value changes carry the mark.
    long metStreep = 0;
    // The shortened pattern "(-/" catches both spellings of the mark. It adds at most 1 per line,
    // so the sum is a number of lines.
    for (const std::string& r : en)
        metStreep += r.find("(-/") != std::string::npos;
    EXPECT_EQ(metStreep, 2);
}

TEST(BalanceSheetCases, StaffSubtotalIsTheStoredValue)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    // The report is created here and not through the helper, because its tab strings and
    // AmountField are needed to build the expected line.
    TkxPrtOpgJaarstuk r(&regels, false);
    r.Uitgebreid = true;
    ASSERT_TRUE(r.Execute(false, "Jaarstuk uitgebreid"));
    // Rows 139-142 add up to 240.000; the return stores 250.000.
    EXPECT_TRUE(Bevat(regels, "Subtotaal" + r.Tab2 + r.AmountField(250000) + r.Tab1 + r.AmountField(231000) + "\\par"));
}

TEST(BalanceSheetCases, ShortFormNegatesExpensesAndCarriesTheAmountOver)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvWinstData& w = f.Winst();
    // Each row gets an amount that contains its own number, such as 14300 for row 143, so a value
    // printed on the wrong line is recognisable.
    for (const int rij : {143, 156, 157, 158, 171})
        w.GiveRowData(-1, rij)->AddItem()->Commerc = 100 * rij;
    // The new items count in the printout only after the totals and then the row cache have been
    // renewed.
    w.CalcAllSaldos();
    w.UpdateRowCache();
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    ASSERT_TRUE(r.Execute(false, "Vermogensopstelling"));
    // Rows 143 and 156 to 158 were entered as positive and must print negative; row 171 keeps its
    // sign at 17100. The labels are compared up to the first tab, so the trailing space in one of
    // them is significant.
    const struct {
        const char* label;
        long double bedrag;
    } gevallen[] = {
        {"Ontvangen loon subsidies", -14300},
        {"Kosten van schulden aan groepsmaatschappijen", -15600},
        {"Kosten van schulden aan participanten en deelnemingen ", -15700},
        {"Kosten van schulden, andere rentelasten e.d.", -15800},
        {"Afboeking herinvesteringsreserve op gekochte activa", 17100},
    };
    for (const auto& g : gevallen)
        EXPECT_TRUE(Bevat(regels, g.label + r.Tab1 + r.Tab2 + r.AmountField(g.bedrag) + "\\par")) << g.label;
    const TSaldoData& lasten = *w.GetSaldo(1051);
    // With a total of zero the sign check on the next line would prove nothing.
    EXPECT_NE(lasten.Fiscaal, 0);
    EXPECT_TRUE(Bevat(regels, "Totaal buitengewone lasten" + r.Tab5 + r.AmountField(-lasten.Fiscaal) + "\\par"));
    // Built as a complete line, because std::count compares whole elements. The amount is read
    // from total 1070 after the recalculation, and must appear twice: where it is carried over and
    // where it is taken up again.
    const std::string transport = "Transport" + r.Tab5 + r.AmountField(w.GetSaldo(1070)->Fiscaal) + "\\par";
    EXPECT_EQ(std::count(regels.begin(), regels.end(), transport), 2);
}

TEST(BalanceSheetCases, StartOfYearNoteFollowsTheAnswer)
{
    TAfdrukFixture f("voorbeeld-bv");
    // Only a lower-case "j" means that the column is sent. The capital "J" and an empty answer
    // count as no, just like "n".
    for (const char* antwoord : {"j", "n", "J", ""}) {
        SCOPED_TRACE(antwoord);
        testing::ZetTekst("jn_VorigJaarsturen", antwoord);
        const std::vector<std::string> regels = Jaarstuk(false, false);
        const bool verzonden = std::string(antwoord) == "j";
        EXPECT_EQ(Bevat(regels, "De kolom Boekwaarde begin boekjaar wordt ook verzonden"), verzonden);
        // Together with the check above this requires exactly one of the two notes for each
        // answer.
        EXPECT_EQ(Bevat(regels, "De kolom Boekwaarde begin boekjaar wordt niet verzonden"), !verzonden);
    }
}

TEST(BalanceSheetCases, AnAbsentRowOrTotalPrintsNothing)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    TkxPrtOpg r(&regels, false);
    // Numbers without a row or total must leave the buffer untouched: no label, no empty amount
    // and no blank line, for one, two and three columns alike.
    r.OneColumnRow(9999, "rij", false, false, "row");
    r.TwoColumnRow(9999, "totaal", true, false, "total");
    r.ThreeColumnRow(9998, "rij", false, false, "row");
    r.OneColumnTotal(9999, "totaal", true, "total");
    r.TwoColumnTotal(9999, "totaal", true, "total");
    EXPECT_TRUE(regels.empty());
    // Without profit data the row methods must return before they look anything up, even for a
    // number such as 36 that is not one of the absent ones above.
    r.WinstData = nullptr;
    r.TwoColumnRow(36, "kapitaal", false, false, "capital");
    EXPECT_TRUE(regels.empty());
}

} // namespace
} // namespace halvorin
