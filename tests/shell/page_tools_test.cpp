// The logic behind the small tools of the main window: the keyword index and word search, the bookmark
// files and unique captions, the page tree's state icons, the text replacement and the sibling program's
// start rule.

#include "screens/annual_accounts_pages.h"
#include "shell/bookmark_files.h"
#include "shell/keyword_index.h"
#include "shell/page_tree_state.h"
#include "shell/sibling_program.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace halvorin {
namespace {

std::string Lees(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ---- Keyword index.

struct ProefToc {
    int SubFormIndex;
    int Pagina;
    std::string Sleutel;
};

TEST(Trefwoorden, TheFixedTableHoldsItsCodesInOrder)
{
    TkeywordList lijst;
    lijst.Vul();
    std::vector<int> codes;
    for (int i = 0; i < lijst.Count(); ++i)
        codes.push_back(lijst[i].Code);
    const std::vector<int> verwacht = {
        2000, 2001, 2002, 3000, 3001, 3002, 3003, 4000, 4001, 4002, 4003, 4005, 4006, 4014, 4028, 4035, 4045, 4053,
        4055, 4058, 4073, 4081, 4099, 4100, 4108, 4111, 4117, 4129, 4132, 4135, 4141, 4155, 4160, 4168, 4169, 4170,
        4171, 4172, 4173, 5000, 5001, 5002, 5003, 5004, 5005, 5007, 5008, 5009, 5010, 5011, 6000, 6001, 6002, 6003,
        6004, 6005, 6007, 6008, 6009, 7000, 7001, 7002, 7003, 8000, 9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007,
        9009, 9010, 9011, 9013, 9014, 9015};
    EXPECT_EQ(codes, verwacht);
    EXPECT_EQ(lijst.Zoek(4168)->Trefwoorden, "HIR");
    EXPECT_EQ(lijst.Zoek(4058)->SubForm(), 3);
    EXPECT_EQ(lijst.Zoek(4058)->Pagina(), 58);
    EXPECT_EQ(lijst.Zoek(4004), nullptr);

    // Every annual-accounts code names a named page of that form's page table.
    std::map<int, int> codeVanPagina;
    for (const TJaarstukPagina& p : BouwPaginaTabel())
        codeVanPagina[p.Pagina] = p.Code2;
    for (int code : codes)
        if (code / 1000 == 4) {
            SCOPED_TRACE(code);
            EXPECT_EQ(codeVanPagina[code % 1000], code);
        }
}

TEST(Trefwoorden, FillingTheTableOfContentsTwiceJoinsTheKeywords)
{
    ProefToc opgaaf{4, 5, ""};
    ProefToc winstreserve{3, 58, "eigen"};
    ProefToc zonder{1, 9, ""};
    std::vector<ProefToc*> toc = {&opgaaf, &winstreserve, &zonder};
    TkeywordList lijst;
    lijst.VulToc(toc);
    EXPECT_EQ(opgaaf.Sleutel, "verliesverrekening~carry back~carry forward~verliezen");
    EXPECT_EQ(winstreserve.Sleutel.rfind("eigen~Winstreserves~", 0), 0u);
    EXPECT_EQ(zonder.Sleutel, "");
    lijst.VulToc(toc);
    EXPECT_EQ(opgaaf.Sleutel, "verliesverrekening~carry back~carry forward~verliezen~"
                              "verliesverrekening~carry back~carry forward~verliezen");
}

TEST(Trefwoorden, WordsMatchCaptionTitleOrKeywordsInAnyOrderAndCase)
{
    EXPECT_TRUE(ZoekWoorden("   ").empty());
    EXPECT_EQ(ZoekWoorden("  VPB   Winst "), (std::vector<std::string>{"vpb", "winst"}));
    const auto woorden = ZoekWoorden("vpb winst");
    EXPECT_TRUE(PastBijZoekWoorden(woorden, "Winstreserves", "", "kapitaal~VPB"));
    EXPECT_TRUE(PastBijZoekWoorden(ZoekWoorden("winst vpb"), "", "Winst en VPB", ""));
    EXPECT_FALSE(PastBijZoekWoorden(woorden, "Winstreserves", "", "kapitaal"));
    EXPECT_TRUE(PastBijZoekWoorden(ZoekWoorden("\xC9\xC9N"), "\xE9\xE9n", "", ""));
}

// ---- Bookmarks.

TEST(Bladwijzers, UniqueCaptionsLookInsideExistingOnes)
{
    EXPECT_EQ(UniekeNaam("Nieuwe map", {"Root"}), "Nieuwe map");
    EXPECT_EQ(UniekeNaam("Nieuwe map", {"Root", "Nieuwe map"}), "Nieuwe map(1)");
    EXPECT_EQ(UniekeNaam("Winst", {"Winstreserve"}), "Winst(1)");
    EXPECT_EQ(UniekeNaam("winst", {"WINST", "Winst(1)"}), "winst(2)");
}

TEST(Bladwijzers, TheFilesAreWrittenWithTabsAndKindsAndReadBack)
{
    QTemporaryDir map;
    const std::vector<TBladwijzerRegel> regels = {
        {0, "Root", true, ""}, {1, "Map", true, ""}, {2, "Verlies", false, "Verliesverrekening"},
        {1, "Balans", false, "Balans"}};
    ASSERT_TRUE(SchrijfBladwijzers(map.path().toStdString(), regels));
    const std::filesystem::path p = map.path().toStdString();
    EXPECT_EQ(Lees(p / "bladwijzer1.dat"), "Root\r\n\tMap\r\n\t\tVerlies\r\n\tBalans\r\n");
    EXPECT_EQ(Lees(p / "bladwijzer2.dat"), "F\r\nF\r\nBVerliesverrekening\r\nBBalans\r\n");
    const auto terug = LeesBladwijzers(map.path().toStdString());
    ASSERT_TRUE(terug);
    ASSERT_EQ(terug->size(), 4u);
    EXPECT_EQ((*terug)[2].Niveau, 2);
    EXPECT_EQ((*terug)[2].Doel, "Verliesverrekening");
    EXPECT_TRUE((*terug)[1].Map);

    // Files that do not fit together are not read.
    const struct {
        const char* een;
        const char* twee;
    } slecht[] = {{"Root\r\n\t\tDiep\r\n", "F\r\nBx\r\n"}, {"Root\r\n\tA\r\n", "F\r\n"}, {"Root\r\n", "X\r\n"},
                  {"\tRoot\r\n", "F\r\n"}, {"Root\r\n", "BDoel\r\n"}};
    for (const auto& s : slecht) {
        SCOPED_TRACE(s.een);
        std::ofstream(p / "bladwijzer1.dat", std::ios::binary) << s.een;
        std::ofstream(p / "bladwijzer2.dat", std::ios::binary) << s.twee;
        EXPECT_FALSE(LeesBladwijzers(map.path().toStdString()));
    }
    std::filesystem::remove(p / "bladwijzer2.dat");
    EXPECT_FALSE(LeesBladwijzers(map.path().toStdString()));
}

// ---- Page tree states.

struct Knoop {
    int status;
    bool ingeklapt;
    std::vector<const Knoop*> kinderen;
};

int Status(const Knoop& k)
{
    return StatusVanKnoop(
        &k, [](const Knoop* n) { return n->status; }, [](const Knoop* n) { return n->kinderen; },
        [](const Knoop* n) { return n->ingeklapt; });
}

TEST(PaginaBoom, ACollapsedParentShowsItsHighestDescendantExceptTen)
{
    const Knoop zes{6, false, {}};
    const Knoop tien{10, false, {}};
    Knoop ouder{5, true, {&zes, &tien}};
    EXPECT_EQ(Status(ouder), 6);
    ouder.ingeklapt = false;
    EXPECT_EQ(Status(ouder), 5);
    const Knoop vier{4, false, {}};
    EXPECT_EQ(Status(vier), 0);
    // A grandchild below an open child counts too.
    const Knoop negen{9, false, {}};
    const Knoop kind{4, false, {&negen}};
    const Knoop grootouder{0, true, {&kind}};
    EXPECT_EQ(Status(grootouder), 9);
}

// ---- Text replacement.

TEST(VervangTekst, ReplacesLeftToRightWithoutRescanning)
{
    const struct {
        const char* tekst;
        const char* oud;
        const char* nieuw;
        const char* uit;
    } gevallen[] = {
        {"aaa", "a", "aa", "aaaaaa"},   {"abcabc", "bc", "x", "axax"}, {"###1", "###", "2021", "20211"},
        {"geen", "x", "y", "geen"},     {"aaaa", "aa", "a", "aa"},     {"tekst", "", "y", "tekst"},
        {"", "a", "b", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(VervangTekst(g.tekst, g.oud, g.nieuw), g.uit);
    }
}

// ---- The sibling program.

TEST(ZusterProgramma, OnlyAnExecutableInsideTheInstallFolderThatOthersCannotWrite)
{
    QTemporaryDir tmp;
    const std::filesystem::path basis = tmp.path().toStdString();
    const std::filesystem::path installatie = basis / "Halvorin";
    std::filesystem::create_directories(installatie / "Kelvrac2022");
    const auto maak = [](const std::filesystem::path& p, unsigned modus) {
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), modus);
    };
    maak(installatie / "Kelvrac2022" / "kelvrac", 0755);
    maak(installatie / "Kelvrac2022" / "schrijfbaar", 0777);
    maak(installatie / "Kelvrac2022" / "tekst", 0644);
    maak(basis / "buiten", 0755);
    std::filesystem::create_symlink(basis / "buiten", installatie / "link");

    const std::string map = installatie.string();
    EXPECT_EQ(ToegestaanZusterProgramma((installatie / "Kelvrac2022" / "kelvrac").string(), map),
              (installatie / "Kelvrac2022" / "kelvrac").string());
    EXPECT_EQ(ToegestaanZusterProgramma("Kelvrac2022/kelvrac", map), (installatie / "Kelvrac2022" / "kelvrac").string());
    for (const std::string& naam : {(basis / "buiten").string(), std::string("../buiten"), std::string("link"),
                                   std::string("Kelvrac2022/schrijfbaar"), std::string("Kelvrac2022/tekst"),
                                   std::string("Kelvrac2022"), std::string("ontbreekt"), std::string()}) {
        SCOPED_TRACE(naam);
        EXPECT_EQ(ToegestaanZusterProgramma(naam, map), "");
    }
}

} // namespace
} // namespace halvorin
