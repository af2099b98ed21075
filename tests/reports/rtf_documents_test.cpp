// The program's list of RTF documents: background colours stored as highlights and read back, the save
// modes with their question and their private folder, the in-use case, cleaning up, reading failures and
// opening every saved file in the desktop's program.

#include "common/temporary_home.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/rtf_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class RtfDocumenten : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        fs::create_directory(home_.Root() / "run");
        fs::permissions(home_.Root() / "run", fs::perms::owner_all);
        home_.Set("XDG_RUNTIME_DIR", home_.Root() / "run");
        vorigeStarter_ = ZetDesktopStarter([this](const std::string& programma, const std::vector<std::string>& args) {
            gestart_.push_back({programma, args});
            return true;
        });
    }
    void TearDown() override
    {
        ZetDesktopStarter(vorigeStarter_);
        lijst_.WisDocumenten();
    }

    fs::path Map() const { return home_.Root() / "run" / "halvorin" / "Kelvra2022"; }
    std::string Pad(const std::string& naam) const { return (home_.Root() / naam).string(); }

    static std::string Lees(const fs::path& pad)
    {
        std::ifstream in(pad, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TRTFDocInfo& Document(const std::string& bestand)
    {
        TRTFDocInfo& d = *lijst_.NieuwDocument("Brief");
        d.Bestand = Pad(bestand);
        d.Regels = {"{\\rtf1", "{\\cb3 geel} \\cbpat2 \\\\cb3 tekst\\par", "}"};
        return d;
    }

    TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    DesktopStarter vorigeStarter_;
    std::vector<std::pair<std::string, std::vector<std::string>>> gestart_;
    TWinRtf lijst_;
};

TEST_F(RtfDocumenten, BackgroundColoursAreSavedAsHighlightsAndReadBack)
{
    TRTFDocInfo& d = Document("brief.rtf");
    ASSERT_TRUE(lijst_.BewaarDocument(1, d));
    EXPECT_EQ(d.Bestand, Pad("brief.RTF"));
    EXPECT_FALSE(d.Gewijzigd);
    // Only whole control words change: \cbpat and an escaped backslash before "cb3" stay.
    EXPECT_EQ(Lees(Pad("brief.RTF")), "{\\rtf1\r\n{\\highlight3 geel} \\cbpat2 \\\\cb3 tekst\\par\r\n}\r\n");
    EXPECT_EQ(d.Regels[1], "{\\cb3 geel} \\cbpat2 \\\\cb3 tekst\\par");
    TRTFDocInfo& terug = *lijst_.NieuwDocument("Terug");
    ASSERT_TRUE(terug.LaadBestand(Pad("brief.RTF")));
    EXPECT_EQ(terug.Regels, d.Regels);
    EXPECT_FALSE(terug.Gewijzigd);
}

TEST_F(RtfDocumenten, ModeZeroAsksBeforeReplacingAndNoWritesNothing)
{
    std::ofstream(Pad("brief.RTF")) << "oud";
    TRTFDocInfo& d = Document("brief.rtf");
    meldingen_->ZetAntwoord(mrNo);
    EXPECT_FALSE(lijst_.BewaarDocument(0, d));
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst, "Editorbestand " + Pad("brief.RTF") + " bestaat al. \r\nOverschrijven?");
    EXPECT_EQ(meldingen_->Meldingen()[0].dialoogSoort, mtWarning);
    EXPECT_EQ(Lees(Pad("brief.RTF")), "oud");
    EXPECT_TRUE(d.Gewijzigd);
    meldingen_->ZetAntwoord(mrYes);
    EXPECT_TRUE(lijst_.BewaarDocument(0, d));
    EXPECT_NE(Lees(Pad("brief.RTF")), "oud");
    // Mode 3 saves like mode 1, without a question.
    meldingen_->Wis();
    EXPECT_TRUE(lijst_.BewaarDocument(3, d));
    EXPECT_TRUE(meldingen_->Meldingen().empty());
}

TEST_F(RtfDocumenten, ModeTwoWritesReadOnlyIntoThePrivateFolder)
{
    TRTFDocInfo& d = Document("sub/brief.rtf");
    ASSERT_TRUE(lijst_.BewaarDocument(2, d));
    EXPECT_EQ(d.Bestand, (Map() / "brief.RTF").string());
    EXPECT_EQ(fs::status(Map() / "brief.RTF").permissions() & fs::perms::owner_write, fs::perms::none);
    // A second save replaces the read-only file of the first.
    d.Regels[1] = "nieuw\\par";
    ASSERT_TRUE(lijst_.BewaarDocument(2, d));
    EXPECT_NE(Lees(Map() / "brief.RTF").find("nieuw"), std::string::npos);
}

TEST_F(RtfDocumenten, ModeTwoInUseGivesTheMessageAndKeepsThePath)
{
    TRTFDocInfo& eerst = Document("x.rtf");
    ASSERT_TRUE(lijst_.BewaarDocument(2, eerst));
    // What stands in the way now cannot be replaced by a file.
    fs::create_directories(Map() / "bezet.RTF" / "inhoud");
    TRTFDocInfo& d = Document("bezet.rtf");
    meldingen_->Wis();
    EXPECT_FALSE(lijst_.BewaarDocument(2, d));
    EXPECT_EQ(d.Bestand, Pad("bezet.rtf"));
    EXPECT_TRUE(d.Gewijzigd);
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst,
              "Kan bestand " + (Map() / "bezet.RTF").string() +
                  " niet aanmaken\romdat dit bestand in gebruik is door een teksverwerker\r"
                  "Activeer deze tekstverwerker en sluit het bestand.");
}

TEST_F(RtfDocumenten, CleaningUpAndReadingFailures)
{
    lijst_.NieuwDocument("");
    EXPECT_FALSE(lijst_.OpruimenDocumenten());
    EXPECT_EQ(lijst_.Aantal(), 0);
    lijst_.NieuwDocument("");
    lijst_.NieuwDocument("Naam");
    lijst_.NieuwDocument("")->Regels = {"{\\rtf1 }"};
    EXPECT_TRUE(lijst_.OpruimenDocumenten());
    EXPECT_EQ(lijst_.Aantal(), 2);

    TRTFDocInfo& d = *lijst_.Document(0);
    d.Gewijzigd = false;
    EXPECT_FALSE(d.LaadBestand(Pad("bestaat-niet.rtf")));
    EXPECT_TRUE(d.Bestand.empty());
    EXPECT_TRUE(d.Gewijzigd);
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst, "Bestand \"" + Pad("bestaat-niet.rtf") + "\" niet gevonden of niet in orde");
    EXPECT_EQ(meldingen_->Meldingen()[0].dialoogSoort, mtError);
}

TEST_F(RtfDocumenten, OpenDocumentsHandsEachSavedFileToTheOpener)
{
    Document("een.rtf");
    Document("twee \"met\" aanhalingstekens; rm.rtf");
    ASSERT_TRUE(lijst_.OpenDocumenten(1));
    ASSERT_EQ(gestart_.size(), 2u);
    EXPECT_EQ(gestart_[0].second, std::vector<std::string>{Pad("een.RTF")});
    EXPECT_EQ(gestart_[1].second, std::vector<std::string>{Pad("twee \"met\" aanhalingstekens; rm.RTF")});
}

} // namespace
} // namespace halvorin::testing
