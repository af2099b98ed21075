// The supplementary specifications of the short balance sheet: the cases that the goldens do not show on
// their own, the own-values switch of the members' provision rows, and blocks that start a new page.

#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/statement.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/winst_data.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

std::vector<std::string> Vermogensopstelling(bool engels = false)
{
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, "Vermogensopstelling"));
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    return regels;
}

bool Bevat(const std::vector<std::string>& regels, const std::string& tekst)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

void Herbereken(THlvWinstData& w)
{
    w.CalcAllSaldos();
    w.UpdateRowCache();
}

// An agricultural enterprise with three parcels: one sold, one not to be sent, one without a sale price.
void Landbouw(THlvWinstData& w)
{
    TLandbouw& l = w.Master().Landbouw;
    l.jnAGR = "j";
    l.ArdOnder1 = "Akkerbouw";
    l.ArdTekst = "Akkerbouw & veeteelt";
    l.NaamOnderneming = "Maatschap De Hoeve";
    l.jnAVG = true;
    l.IsVervreemdAanBoer = "j";
    l.IsStallGesloop = "n";
    const struct {
        const char *perceel, *verzend;
        long double aankoop, verkoop, boekwaarde;
    } percelen[] = {{"Dronten A 1234", "j", 40000, 65000, 38000},
                    {"Dronten B 99", "n", 10000, 12000, 9000},
                    {"Lelystad C 7", "j", 50000, 0, 30000}};
    for (const auto& p : percelen) {
        TKadasRec& r = *l.AVGList.NieuweRij();
        r.Perceel = p.perceel;
        r.Sectie = "sectie";
        r.Maat = "2 ha";
        r.DatumKoop = "01062021";
        r.Verzend = p.verzend;
        r.xAankoopPrijs = p.aankoop;
        r.VervremPrijs = p.verkoop;
        r.BoekVremd = p.boekwaarde;
    }
    w.GiveRowData(-1, 440)->AddItem()->Commerc = 20000;
    w.GiveRowData(-1, 420)->AddItem()->Commerc = 35000;
    Herbereken(w);
}

TEST(SupplementarySpecifications, ParcelsNotToBeSentAndWithoutSalePrice)
{
    TAfdrukFixture f("voorbeeld-bv");
    Landbouw(f.Winst());
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    ASSERT_TRUE(r.Execute(false, "Vermogensopstelling"));
    EXPECT_TRUE(Bevat(regels, "Gegevens vervreemding grond"));
    EXPECT_TRUE(Bevat(regels, "Dronten A 1234"));
    EXPECT_FALSE(Bevat(regels, "Dronten B 99"));
    // Without a sale price: the purchase price, and a book value of zero.
    const auto lelystad = std::find_if(regels.begin(), regels.end(),
                                       [](const std::string& l) { return l.find("Lelystad C 7") != std::string::npos; });
    ASSERT_NE(lelystad, regels.end());
    EXPECT_EQ(*(lelystad + 4), r.Tab1 + "Verkoopprijs" + r.Tab2 + r.StyledAmount(50000) + "\\par");
    EXPECT_EQ(*(lelystad + 5), r.Tab1 + "Boekwaarde vervreemd perceel" + r.Tab2 + r.StyledAmount(0) + "\\par");
    EXPECT_TRUE(Bevat(regels, "Akkerbouw & veeteelt"));
    EXPECT_TRUE(testing::RtfLintSchoon(regels));

    // No parcel to list: the heading still prints.
    for (int i = 0; i < f.Winst().Master().Landbouw.AVGList.Count(); ++i)
        f.Winst().Master().Landbouw.AVGList.GetPerceel(i)->Verzend = "n";
    const std::vector<std::string> zonder = Vermogensopstelling();
    EXPECT_TRUE(Bevat(zonder, "Gegevens vervreemding grond"));
    EXPECT_FALSE(Bevat(zonder, "Dronten A 1234"));
}

TEST(SupplementarySpecifications, BlankReinvestmentRowsPrintNoSpecification)
{
    TAfdrukFixture f("voorbeeld-bv");
    EXPECT_TRUE(Bevat(Vermogensopstelling(), "Specificatie herinvesteringsreserve"));
    THerInvList& lijst = f.Winst().GetWHerInv();
    for (int i = 0; i < lijst.Count(); ++i) {
        THerInvAfsc& r = *lijst.GetAfsc(i);
        r.Omsch = r.EngOmsch = r.JaarVreemd = "";
        r.BoekWinst = r.BoekWaard = r.AfscPerc = 0;
    }
    EXPECT_FALSE(Bevat(Vermogensopstelling(), "Specificatie herinvesteringsreserve"));
}

TEST(SupplementarySpecifications, ProvisionRowsFortyFiveAndSixOnlyWithAProvisionsTotal)
{
    TAfdrukFixture f("voorbeeld-bv");
    // A provision item typed with RTF's special characters prints as typed.
    std::vector<std::string> regels = Vermogensopstelling();
    EXPECT_TRUE(Bevat(regels, "Garantie A\\{B\\}\\\\C\\tab"));
    EXPECT_TRUE(Bevat(regels, "{\\b Milieuvoorziening}"));
    // Rows 41 and 45 hold 7.000 and 12.000: row 42 brings the total of the provisions to zero.
    f.Winst().GiveRowData(-1, 42)->AddItem()->Commerc = -19000;
    Herbereken(f.Winst());
    ASSERT_EQ(f.Winst().GetSaldo(1022)->Fiscaal, 0);
    regels = Vermogensopstelling();
    EXPECT_TRUE(Bevat(regels, "{\\b Garantievoorziening}"));
    EXPECT_FALSE(Bevat(regels, "{\\b Milieuvoorziening}"));
}

TEST(SupplementarySpecifications, MembersThatLeftContributeNoProvisionItems)
{
    TAfdrukFixture f("fiscale-eenheid");
    const std::vector<std::string> regels = Vermogensopstelling();
    // Members 2 and 3 left during the year.
    for (const auto& [lid, verwacht] : {std::pair{0, true}, {1, true}, {2, false}, {3, false}, {4, true}})
        EXPECT_EQ(Bevat(regels, "Voorziening lid " + std::to_string(lid) + "\\tab"), verwacht) << lid;
    for (int i = 0; i < f.Winst().SlaveCount(); ++i)
        EXPECT_FALSE(f.Winst().GetSlave(i)->GetRowDataByNr(46)->EigenWaarden);
}

// Writing the items of a member's row fails.
class TFaaltBijLid : public TkxPrtOpgJaarstuk {
public:
    using TkxPrtOpgJaarstuk::TkxPrtOpgJaarstuk;
    int Gezien = 0;
    void ProvisionItems(const TLRowData& row) override
    {
        if (row.EigenWaarden) {
            ++Gezien;
            throw std::runtime_error("schrijven mislukt");
        }
        TkxPrtOpgJaarstuk::ProvisionItems(row);
    }
};

TEST(SupplementarySpecifications, OwnValuesSwitchIsUndoneWhenWritingFails)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    const long double voor = w.GetRowDataByNr(46)->GetFiscaal();
    std::vector<std::string> regels;
    TFaaltBijLid r(&regels, false);
    EXPECT_THROW(r.ProvisionsSpecification(), std::runtime_error);
    EXPECT_EQ(r.Gezien, 1);
    for (int i = 0; i < w.SlaveCount(); ++i)
        EXPECT_FALSE(w.GetSlave(i)->GetRowDataByNr(46)->EigenWaarden) << i;
    // The consolidated value is what it was.
    EXPECT_EQ(w.GetRowDataByNr(46)->GetFiscaal(), voor);
}

TEST(SupplementarySpecifications, ABlockThatDoesNotFitStartsANewPage)
{
    TAfdrukFixture f("voorbeeld-bv");
    Landbouw(f.Winst());
    for (const int vulling : {0, 250}) {
        SCOPED_TRACE(vulling);
        std::vector<std::string> regels;
        TkxPrtOpgJaarstuk r(&regels, false);
        r.PageFill = vulling;
        r.ProvisionsSpecification();
        ASSERT_FALSE(regels.empty());
        EXPECT_EQ(regels.front() == "\\page", vulling > 0);
    }
    // In the document the agricultural blocks do not fit behind the others and start on a new page.
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    ASSERT_TRUE(r.Execute(false, "Vermogensopstelling"));
    const auto titel = std::find_if(regels.begin(), regels.end(), [](const std::string& l) {
        return l.find("Agrarische onderneming\\tab") != std::string::npos;
    });
    ASSERT_NE(titel, regels.end());
    const auto blok = std::find_if(std::make_reverse_iterator(titel), regels.rend(), [](const std::string& l) {
        return l.rfind("{\\pard\\keepn\\tx0", 0) == 0 || l == "\\page";
    });
    ASSERT_NE(blok, regels.rend());
    ASSERT_EQ(*(blok + 1), "\\page");
    const fs::path pdf = testing::SchrijfRegelsPdf(testing::AlsBestand(regels), "vermogensopstelling-landbouw-nl");
    const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
    const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    // The agricultural enterprise stands at the head of the last page, below the page header.
    const QStringList laatste = testing::PdfPaginaTekst(pdf, paginas).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(laatste.size(), 3);
    EXPECT_TRUE(laatste[2].contains("Agrarische onderneming")) << testing::PdfPaginaTekst(pdf, paginas).toStdString();
    EXPECT_FALSE(testing::PdfPaginaTekst(pdf, paginas - 1).contains("Agrarische onderneming"));
}

} // namespace
} // namespace halvorin
