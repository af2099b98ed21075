// Styles, currency symbols and the layout settings in the main window's settings file.

#include "test_report.h"

#include "foundation/layered_settings.h"
#include "reports/report_services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace halvorin::testing {
namespace {

// A settings file in a temporary folder, installed as the main window's settings object.
class InstellingenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_ = std::make_unique<THlvIniFile>(map_.filePath("HalvorinLokaal.ini").toStdString());
        ini_->pc_Sectie = "Kelvra2022";
        vorige_ = ZetRapportInstellingenBron([this] { return ini_.get(); });
    }
    void TearDown() override { ZetRapportInstellingenBron(vorige_); }

    std::string Bestand() const
    {
        std::ifstream in(ini_->FileName(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    QTemporaryDir map_;
    std::unique_ptr<THlvIniFile> ini_;
    RapportInstellingenBron vorige_;
};

TEST_F(InstellingenTest, FreshFileGetsDefaultsWrittenBackThenReadsTrue)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.UseSettings = true;
    r.Style1 = TDocumentStyle(6);   // as constructed: Arial 8
    EXPECT_FALSE(r.ReadSetting());
    EXPECT_EQ(10, r.Style1.Font.Size);
    EXPECT_TRUE(r.Style1.Font.Bold);
    EXPECT_EQ(0x808080, r.Style2.Background);
    EXPECT_EQ(clWhite, r.Style2.Font.Color);
    EXPECT_EQ(1, r.Style3.Shading);
    EXPECT_TRUE(r.Currency.ShowSymbol && r.Currency.SymbolAsCharacter && r.ZeroAsBlank && r.ShowPercentSign);
    EXPECT_EQ(2, r.ArrowType);
    EXPECT_EQ(0, r.KantoorAdres);
    EXPECT_EQ("[Kelvra2022]\r\n"
              "Style1=3;16777215   ;10;Biu;0          ;Arial\r\n"
              "Style2=2;8421504    ;9 ;Biu;16777215   ;Arial\r\n"
              "Style3=1;14474460   ;8 ;biu;0          ;Arial\r\n"
              "Currency=YYYY\r\n"
              "ArrowType=2\r\n"
              "KantoorAdres=0\r\n",
              Bestand());

    TTestRapport tweede(&regels);
    tweede.UseSettings = true;
    EXPECT_TRUE(tweede.ReadSetting());
    EXPECT_EQ(9, tweede.Style2.Font.Size);
}

TEST_F(InstellingenTest, StoredLayoutIsReadBack)
{
    ini_->WriteString("Kelvra2022", "Style1", "4;255        ;12;BIU;65280      ;Times New Roman");
    ini_->WriteString("Kelvra2022", "Style2", "2;8421504    ;9 ;Biu;16777215   ;Arial");
    ini_->WriteString("Kelvra2022", "Style3", "1;x          ;1x;bIu;-2147483633;Courier New ");
    ini_->WriteString("Kelvra2022", "Currency", "NNNY");
    ini_->WriteInteger("Kelvra2022", "ArrowType", 0);
    ini_->WriteInteger("Kelvra2022", "KantoorAdres", 1);
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.UseSettings = true;
    ASSERT_TRUE(r.ReadSetting());
    EXPECT_EQ(4, r.Style1.Shading);
    EXPECT_EQ(255, r.Style1.Background);
    EXPECT_EQ(12, r.Style1.Font.Size);
    EXPECT_TRUE(r.Style1.Font.Bold && r.Style1.Font.Italic && r.Style1.Font.Underline);
    EXPECT_EQ(0x00FF00, r.Style1.Font.Color);
    EXPECT_EQ("Times New Roman", r.Style1.Font.Name);
    EXPECT_EQ(clWhite, r.Style3.Background);   // not a number: the default
    EXPECT_EQ(8, r.Style3.Font.Size);           // a letter in the size columns gives 8
    EXPECT_TRUE(r.Style3.Font.Italic);
    EXPECT_FALSE(r.Style3.Font.Bold);
    EXPECT_EQ(static_cast<TColor>(0x8000000F), r.Style3.Font.Color);
    EXPECT_EQ("Courier New", r.Style3.Font.Name);
    EXPECT_FALSE(r.Currency.ShowSymbol);
    EXPECT_FALSE(r.Currency.SymbolAsCharacter);
    EXPECT_FALSE(r.ZeroAsBlank);
    EXPECT_TRUE(r.ShowPercentSign);
    EXPECT_EQ(0, r.ArrowType);
    EXPECT_EQ(1, r.KantoorAdres);
}

TEST_F(InstellingenTest, CurrencyOfTheWrongLengthReadsAsAllYes)
{
    for (const char* stijl : {"Style1", "Style2", "Style3"})
        ini_->WriteString("Kelvra2022", stijl, "2;8421504    ;9 ;Biu;16777215   ;Arial");
    ini_->WriteString("Kelvra2022", "Currency", "NN");
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.UseSettings = true;
    r.ZeroAsBlank = false;
    r.Currency.ShowSymbol = false;
    EXPECT_TRUE(r.ReadSetting());
    EXPECT_TRUE(r.Currency.ShowSymbol && r.Currency.SymbolAsCharacter && r.ZeroAsBlank && r.ShowPercentSign);
}

TEST_F(InstellingenTest, NothingIsReadOrWrittenWithoutMainWindowOrWithoutUseSettings)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    EXPECT_FALSE(r.ReadSetting());   // UseSettings is off
    EXPECT_FALSE(r.WriteSetting());
    r.UseSettings = true;
    ZetRapportInstellingenBron({});
    r.ArrowType = 1;
    EXPECT_FALSE(r.ReadSetting());
    EXPECT_FALSE(r.WriteSetting());
    EXPECT_EQ(1, r.ArrowType);
    EXPECT_FALSE(std::filesystem::exists(ini_->FileName()));
}

TEST(DocumentStyle, SettingTextRoundTripsAndEmptyTextGivesArialTen)
{
    TDocumentStyle stijl(7);
    stijl.Shading = 2;
    stijl.Background = 0x808080;
    stijl.Font = {"Arial", 9, true, false, false, clWhite};
    const std::string tekst = stijl.GetSettingText();
    EXPECT_EQ("2;8421504    ;9 ;Biu;16777215   ;Arial", tekst);
    TDocumentStyle terug(7);
    EXPECT_TRUE(terug.SetSettingText(tekst));
    EXPECT_EQ(tekst, terug.GetSettingText());

    terug.Font.Color = 0x123456;
    terug.Shading = 3;
    EXPECT_FALSE(terug.SetSettingText("   "));
    EXPECT_EQ("3;16777215   ;10;biu;1193046    ;Arial", terug.GetSettingText());
}

TEST(DocumentStyle, NumberOrDefault)
{
    EXPECT_EQ(-3, TDocumentStyle::NumberOrDefault("  -3 ", 0));
    EXPECT_EQ(7, TDocumentStyle::NumberOrDefault("", 7));
    EXPECT_EQ(7, TDocumentStyle::NumberOrDefault("1a", 7));
    EXPECT_EQ(7, TDocumentStyle::NumberOrDefault("1-2", 7));   // digits and minus, but no number
    EXPECT_EQ(7, TDocumentStyle::NumberOrDefault("99999999999", 7));
}

TEST(CurrencyInfo, SymbolStringByKindAndForm)
{
    struct Geval {
        int soort;
        bool teken;
        std::string verwacht;
    };
    const Geval gevallen[] = {
        {1, true, " \x83"}, {1, false, " f"}, {2, true, " \x80 "}, {2, false, " E"},
        {3, true, "  "},    {3, false, "  "}, {0, true, ""},        {0, false, ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.soort);
        TCurrencyInfo valuta;
        valuta.FirstKind = 3 - g.soort;   // the other kind must not count
        valuta.SecondKind = g.soort;
        valuta.SymbolAsCharacter = g.teken;
        EXPECT_EQ(g.verwacht, valuta.GetSymbolString(true));
    }
    TCurrencyInfo valuta;
    valuta.SetSymbols(false, false);
    EXPECT_EQ(1, valuta.FirstKind);
    EXPECT_EQ(1, valuta.SecondKind);
    valuta.SetSymbols(true, true);
    EXPECT_EQ(2, valuta.FirstKind);
    EXPECT_EQ(3, valuta.SecondKind);
    EXPECT_EQ(" \x80 ", valuta.GetSymbolString(false));
}

} // namespace
} // namespace halvorin::testing
