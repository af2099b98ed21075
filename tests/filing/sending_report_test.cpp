#include "filing/sending_report.h"

#include "common/temporary_home.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "printouts/print_parts.h"
#include "reports/custom_rtf_report.h"
#include "returnmodel/return_data.h"
#include "foundation/user_interaction.h"
#include "vpb_test_profit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace halvorin {
namespace {

class SendingReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorige_ = InstallUserInteraction(&ui_);
        ini_ = std::make_unique<TIniFile>((map_ / "lokaal.ini").string());
        for (auto& a : VerslagAfdrukken())
            a = {};
        BriefAfdruk() = nullptr;
        omgeving_.Instellingen = ini_.get();
        omgeving_.Sectie = "VpbWin2022";
        omgeving_.DirBrieven = map_.string();
        omgeving_.FiNummer = "123456789";
        MaakAangifte();
        Aangifte().Strings[4] = "123456789";
    }
    void TearDown() override
    {
        for (auto& a : VerslagAfdrukken())
            a = {};
        BriefAfdruk() = nullptr;
        VrijAangifte();
        InstallUserInteraction(vorige_);
    }
    // Every part prints one line with its number; the conditions answer from `voorwaarden`.
    void RegistreerAlleDelen()
    {
        for (int i = 0; i < vdAantal; ++i)
            VerslagAfdrukken()[static_cast<std::size_t>(i)] = {
                [this, i] { return voorwaarden_[static_cast<std::size_t>(i)]; },
                [i](std::vector<std::string>& l, bool) { l.push_back("DEEL " + std::to_string(i)); }};
    }
    static std::vector<int> Delen(const std::vector<std::string>& lijst)
    {
        std::vector<int> delen;
        for (const auto& r : lijst)
            if (r.rfind("DEEL ", 0) == 0)
                delen.push_back(std::stoi(r.substr(5)));
        return delen;
    }
    void ZetMarks(std::initializer_list<std::pair<TVerslagMark, bool>> marks)
    {
        for (auto [m, aan] : marks)
            ini_->WriteBool(omgeving_.Sectie, VerslagMarkeringen()[static_cast<std::size_t>(m)].Sleutel, aan);
    }

    testing::TemporaryHome home_;
    std::filesystem::path map_ = home_.Root();
    RecordingUserInteraction ui_;
    UserInteraction* vorige_ = nullptr;
    std::unique_ptr<TIniFile> ini_;
    TVerslagOmgeving omgeving_;
    std::array<bool, vdAantal> voorwaarden_ = [] {
        std::array<bool, vdAantal> a{};
        a.fill(true);
        return a;
    }();
};

TEST_F(SendingReportTest, MarksDefaultAndRoundTripThroughSettings)
{
    TVerslagVoorkeur v;
    EXPECT_TRUE(v[vmBrieven] && v[vmAangifte] && v[vmOpgaaf] && v[vmFiscVermogen] && v[vmBijlage] && v[vmJaarstuk]);
    EXPECT_FALSE(v[vmDochters] || v[vmInvestering] || v[vmGenRab]);
    EXPECT_EQ(v.BriefIdx, 1);

    for (int idx : {2, 3, 7}) {
        ini_->WriteInteger("S", "BrievenIdx", idx);
        TVerslagVoorkeur gelezen;
        gelezen.Laad(*ini_, "S");
        EXPECT_EQ(gelezen.BriefIdx, idx == 7 ? 1 : idx);
    }
    v.Mark[vmDochters] = true;
    v.Mark[vmAangifte] = false;
    v.BriefIdx = 3;
    v.Bewaar(*ini_, "S");
    EXPECT_EQ(ini_->ReadString("S", "Verslag Dochters", ""), "1");
    EXPECT_EQ(ini_->ReadString("S", "BrievenIdx", ""), "3");
    TVerslagVoorkeur terug;
    terug.Laad(*ini_, "S");
    EXPECT_EQ(terug.Mark, v.Mark);
    EXPECT_EQ(terug.BriefIdx, 3);
}

TEST_F(SendingReportTest, OpeningPartHasTitlePgAndHeaderWithTitle)
{
    ZetMarks({{vmBrieven, false}});
    std::vector<std::string> lijst;
    EXPECT_TRUE(MaakVerslag(omgeving_, lijst, false, false));
    ASSERT_FALSE(lijst.empty());
    EXPECT_EQ(lijst.front(), "{\\rtf1\\ansi\\deff0\\deftab720");
    const auto titlepg = std::find(lijst.begin(), lijst.end(), "\\titlepg");
    ASSERT_NE(titlepg, lijst.end());
    ASSERT_NE(titlepg + 1, lijst.end());
    EXPECT_EQ((titlepg + 1)->rfind("{\\header", 0), 0u);
    // The return's page header: its fiscal number and the title.
    std::string kop;
    for (auto r = titlepg + 1; r != lijst.end() && *r != "}"; ++r)
        kop += *r;
    EXPECT_NE(kop.find(FiscaalNummerOpmaak("123456789")), std::string::npos);
    EXPECT_NE(kop.find("Verzendverslag"), std::string::npos);
    EXPECT_EQ(lijst.back(), "}");

    std::vector<std::string> engels;
    std::string titel;
    omgeving_.Uitvoer = [&](const std::vector<std::string>&, int, const std::string& t) { titel = t; };
    MaakVerslag(omgeving_, engels, true, true, 2);
    EXPECT_EQ(titel, "Corporate income tax ");
}

TEST_F(SendingReportTest, PartsComeInOrderWhenMarkedAndTheirConditionHolds)
{
    RegistreerAlleDelen();
    ZetMarks({{vmBrieven, false}, {vmOpgaaf, false}, {vmInvestering, true}, {vmDesinvest, true},
              {vmBoetes, true}, {vmGenRab, true}, {vmDivTax, true}});
    voorwaarden_[vdDesinvest] = false;
    std::vector<std::string> lijst;
    MaakVerslag(omgeving_, lijst, false, false);
    // No profit data: not a fiscal unity, so no consolidation.
    EXPECT_EQ(Delen(lijst), (std::vector<int>{vdAangifte, vdFiscVermogen, vdBijlage, vdInvestering, vdBoetes,
                                              vdDivTax, vdGenRab, vdWinst}));

    // Everything under "Specificaties" and "Brieven" off (their defaults, with Brieven turned off).
    ini_ = std::make_unique<TIniFile>((map_ / "ander.ini").string());
    omgeving_.Instellingen = ini_.get();
    ZetMarks({{vmBrieven, false}});
    lijst.clear();
    MaakVerslag(omgeving_, lijst, false, false);
    EXPECT_EQ(Delen(lijst), (std::vector<int>{vdAangifte, vdOpgaaf, vdFiscVermogen, vdBijlage, vdWinst}));
    EXPECT_TRUE(ui_.Meldingen().empty());
}

TEST_F(SendingReportTest, LetterThenFourRestartLines)
{
    BriefAfdruk() = [](const std::string& bestand, std::vector<std::string>& l, bool) {
        l.push_back("BRIEF " + bestand.substr(bestand.size() - 12));
    };
    ini_->WriteInteger(omgeving_.Sectie, "BrievenIdx", 2);
    std::ofstream(map_ / "xqBrief2.rtf") << "{\\rtf1 brief}";
    std::vector<std::string> lijst;
    MaakVerslag(omgeving_, lijst, false, false);
    const auto brief = std::find(lijst.begin(), lijst.end(), "BRIEF xqBrief2.rtf");
    ASSERT_NE(brief, lijst.end());
    ASSERT_GE(lijst.end() - brief, 5);
    EXPECT_EQ(brief[1], "\\page");
    EXPECT_EQ(brief[2], "\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\ Wingdings;}{\\f2\\ MS LineDraw;}");
    EXPECT_EQ(brief[3], "{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f4\\fnil\\fcharset0 Courier New;}"
                        "{\\f6\\ Arial;}{\\f7\\ Arial;}{\\f8\\ Arial;}}");
    EXPECT_EQ(brief[4], "\\paperw11909\\paperh16834\\margl1152\\margr600\\margt1252\\margb806\\deflang1033"
                        "\\pard\\plain\\f0\\fs16");
    EXPECT_TRUE(ui_.Meldingen().empty());
}

TEST_F(SendingReportTest, MissingOrUnreadableLetterIsReportedAndTheReportGoesOn)
{
    RegistreerAlleDelen();
    std::vector<std::string> lijst;
    MaakVerslag(omgeving_, lijst, false, false);
    ASSERT_EQ(ui_.Meldingen().size(), 1u);
    EXPECT_EQ(ui_.Meldingen()[0].tekst, "Bestand niet gevonden:\r\n" + BriefBestand(map_.string(), 1));
    EXPECT_NE(std::find(lijst.begin(), lijst.end(), "\\page"), lijst.end());
    EXPECT_FALSE(Delen(lijst).empty());

    if (geteuid() != 0) {
        const auto pad = map_ / "xqBrief1.rtf";
        std::ofstream(pad) << "x";
        std::filesystem::permissions(pad, std::filesystem::perms::none);
        ui_.Wis();
        lijst.clear();
        MaakVerslag(omgeving_, lijst, false, false);
        ASSERT_EQ(ui_.Meldingen().size(), 1u);
        EXPECT_EQ(ui_.Meldingen()[0].tekst, "Kan bestand : " + pad.string() +
                                                 " niet openen\romdat het nog in gebruik is door een editor.\r"
                                                 "Ga naar de editor en sluit dit bestand.");
    }
}

TEST_F(SendingReportTest, DaughtersLoopPrintsEachPackageAndRestoresTheActiveOne)
{
    testing::VpbGrid grid;
    auto data = testing::MaakVpbWinst(grid, 3, {1, 2});
    data->ActivateSlave(1);
    omgeving_.WinstData = data.get();
    ZetMarks({{vmBrieven, false}, {vmDochters, true}});
    std::vector<int> pakketten;
    bool ansl = false;
    VerslagAfdrukken()[vdWinstAnsl].Druk = [&](std::vector<std::string>&, bool) { ansl = true; };
    VerslagAfdrukken()[vdWinst].Druk = [&](std::vector<std::string>&, bool) {
        pakketten.push_back(data->ActiveSlaveIndex());
    };
    std::vector<std::string> lijst;
    MaakVerslag(omgeving_, lijst, false, false);
    EXPECT_TRUE(ansl);
    EXPECT_EQ(pakketten, (std::vector<int>{-1, 0, 1, 2}));

    omgeving_.Art181 = true;
    pakketten.clear();
    MaakVerslag(omgeving_, lijst, false, false);
    EXPECT_EQ(pakketten, (std::vector<int>{-1}));
    omgeving_.Art181 = false;

    data->ActivateSlave(2);
    VerslagAfdrukken()[vdWinst].Druk = [&](std::vector<std::string>&, bool) {
        if (data->ActiveSlaveIndex() == 1)
            throw std::runtime_error("afdruk mislukt");
    };
    EXPECT_THROW(MaakVerslag(omgeving_, lijst, false, false), std::runtime_error);
    EXPECT_EQ(data->ActiveSlaveIndex(), -1); // the main package, made active at the start
}

// The installed printouts go into the report's one document, each without an envelope of its own; the print
// dialog's part 36 composes the same report.
TEST_F(SendingReportTest, InstalledPrintoutsJoinTheReportsOneDocument)
{
    InstalleerVerslagAfdrukken();
    ZetMarks({{vmBrieven, false}, {vmJaarstuk, false}});
    const auto tel = [](const std::vector<std::string>& lijst, const std::string& deel) {
        return std::count_if(lijst.begin(), lijst.end(),
                             [&](const std::string& r) { return r.find(deel) != std::string::npos; });
    };
    for (bool engels : {false, true}) {
        SCOPED_TRACE(engels);
        std::vector<std::string> lijst;
        ASSERT_TRUE(MaakVerslag(omgeving_, lijst, false, engels));
        EXPECT_EQ(tel(lijst, "\\rtf1"), 1);
        EXPECT_EQ(tel(lijst, "{\\header"), 1);
        EXPECT_GE(tel(lijst, engels ? "Tax return" : "Aangifte"), 1);
        EXPECT_GE(tel(lijst, "\\page"), 3);
        EXPECT_EQ(lijst.back(), "}");
    }

    // The chosen letter comes first, once, and the parts start on the page after it.
    std::ofstream(map_ / "xqBrief1.rtf") << "{\\rtf1\\ansi Geachte relatie,\\par}";
    ZetMarks({{vmBrieven, true}, {vmJaarstuk, false}});
    std::vector<std::string> metBrief;
    ASSERT_TRUE(MaakVerslag(omgeving_, metBrief, false, false));
    EXPECT_EQ(tel(metBrief, "Geachte relatie"), 1);
    const auto brief = std::find_if(metBrief.begin(), metBrief.end(),
                                    [](const std::string& r) { return r.find("Geachte relatie") != std::string::npos; });
    const auto herstart = std::find(brief, metBrief.end(), std::string(BriefHerstartRegels()[0]));
    ASSERT_NE(herstart, metBrief.end());
    EXPECT_EQ(std::count(brief, herstart, std::string("\\page")), 0);
    ZetMarks({{vmBrieven, false}});

    VerslagOmgevingBron() = [this] { return omgeving_; };
    const TAfdrukOnderdeel& deel = AfdrukOnderdelen()[36];
    ASSERT_TRUE(deel.Maker);
    std::vector<std::string> regels;
    auto rapport = deel.Maker(&regels, false, TOnderdeelOpdracht{36, 0, {}});
    EXPECT_FALSE(rapport->HeaderOnFirstPage());
    ASSERT_TRUE(rapport->Execute(false, "Verzendverslag"));
    EXPECT_EQ(tel(regels, "\\rtf1"), 1);
    EXPECT_GE(tel(regels, "Aangifte"), 1);
    VerslagOmgevingBron() = nullptr;
}

} // namespace
} // namespace halvorin
