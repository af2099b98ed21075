// The workbook stand-in: what our writer makes reads back through libfreexl cell for cell, a workbook made by
// another spreadsheet program reads, and files that are no workbook give a reason and no sheets.

#include "foundation/text_encoding.h"
#include "platform/xls/xls_workbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace halvorin::xls {
namespace {

std::string Lees(const std::string& naam)
{
    std::ifstream in(naam, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectGelijk(const TXlsWerkmap& a, const TXlsWerkmap& b)
{
    ASSERT_EQ(a.Bladen.size(), b.Bladen.size());
    for (std::size_t i = 0; i < a.Bladen.size(); ++i) {
        SCOPED_TRACE(a.Bladen[i].Naam);
        EXPECT_EQ(a.Bladen[i].Naam, b.Bladen[i].Naam);
        ASSERT_EQ(a.Bladen[i].Rijen.size(), b.Bladen[i].Rijen.size());
        for (std::size_t r = 0; r < a.Bladen[i].Rijen.size(); ++r)
            for (std::size_t k = 0; k < std::max(a.Bladen[i].Rijen[r].size(), b.Bladen[i].Rijen[r].size()); ++k) {
                const TXlsCel& x = Cel(a.Bladen[i], r, k);
                const TXlsCel& y = Cel(b.Bladen[i], r, k);
                SCOPED_TRACE(testing::Message() << "rij " << r << " kolom " << k);
                EXPECT_EQ(x.soort, y.soort);
                EXPECT_EQ(x.getal, y.getal);
                EXPECT_EQ(x.tekst, y.tekst);
            }
    }
}

TEST(XlsWorkbook, WrittenWorkbookReadsBackCellForCell)
{
    QTemporaryDir map;
    TXlsWerkmap werkmap;
    TXlsBlad eerste{"f123456789Moeder B.V", {}};
    eerste.Rijen.push_back({TXlsCel::Tekst("label"), TXlsCel::Tekst("code"), TXlsCel::Tekst("comm_dj")});
    eerste.Rijen.push_back({TXlsCel::Tekst("3a. Oprichtingskosten"), TXlsCel::Tekst("3a"),
                            TXlsCel::Getal(3000000000.0)});
    // An empty cell between two filled ones, a negative 13-digit amount, accented and euro texts.
    eerste.Rijen.push_back({TXlsCel::Tekst("Caf\xE9 \x80 \xEB"), {}, TXlsCel::Getal(-9999999999999.0)});
    werkmap.Bladen.push_back(eerste);
    werkmap.Bladen.push_back({"leeg", {}});
    // A big shared string table: more than one record of texts, and many repeats.
    TXlsBlad groot{"j000000000geenNaam", {}};
    for (int i = 0; i < 3000; ++i)
        groot.Rijen.push_back({TXlsCel::Tekst("regel " + std::to_string(i) + std::string(40, 'x')),
                               TXlsCel::Tekst("herhaald"), TXlsCel::Getal(i)});
    werkmap.Bladen.push_back(groot);

    const std::string bestand = map.filePath("uit.xls").toStdString();
    std::string fout;
    ASSERT_TRUE(SchrijfWerkmap(bestand, werkmap, fout)) << fout;
    TXlsWerkmap terug;
    ASSERT_TRUE(LeesWerkmap(bestand, terug, fout)) << fout;
    ExpectGelijk(werkmap, terug);
}

TEST(XlsWorkbook, EmptyTextIsWrittenAsAnEmptyCell)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("leeg.xls").toStdString();
    std::string fout;
    ASSERT_TRUE(SchrijfWerkmap(bestand, {{{"a", {{TXlsCel::Tekst(""), TXlsCel::Tekst("x")}}}}}, fout)) << fout;
    TXlsWerkmap terug;
    ASSERT_TRUE(LeesWerkmap(bestand, terug, fout)) << fout;
    EXPECT_TRUE(Cel(terug.Bladen.at(0), 0, 0).IsLeeg());
    EXPECT_EQ(Cel(terug.Bladen.at(0), 0, 1).tekst, "x");
}

TEST(XlsWorkbook, WorkbookOfAnotherProgramReads)
{
    // Made with the spreadsheet converter of Debian's gnumeric package, see data/README.
    TXlsWerkmap werkmap;
    std::string fout;
    ASSERT_TRUE(LeesWerkmap(TEST_DATA_DIR "/twee_bladen.xls", werkmap, fout)) << fout;
    ASSERT_EQ(werkmap.Bladen.size(), 2u);
    EXPECT_EQ(werkmap.Bladen[0].Naam, "Blad1.csv");
    EXPECT_EQ(Cel(werkmap.Bladen[0], 0, 1).tekst, "code");
    EXPECT_EQ(Cel(werkmap.Bladen[0], 1, 1).tekst, "3a");
    EXPECT_EQ(Cel(werkmap.Bladen[0], 1, 3).getal, 1000);
    EXPECT_EQ(Cel(werkmap.Bladen[0], 2, 2).tekst, "Caf\xE9");
    EXPECT_EQ(werkmap.Bladen[1].Naam, "Blad2.csv");
}

TEST(XlsWorkbook, WhatIsNoWorkbookGivesAReason)
{
    QTemporaryDir map;
    const std::string tekst = map.filePath("tekst.xls").toStdString();
    std::ofstream(tekst) << "WA2021;;;\r\n";
    const std::string leeg = map.filePath("leeg.xls").toStdString();
    std::ofstream{leeg};
    // A real workbook cut off halfway.
    TXlsWerkmap werkmap;
    werkmap.Bladen.push_back({"a", {{TXlsCel::Tekst("code")}}});
    std::string bytes, fout;
    ASSERT_TRUE(MaakWerkmap(werkmap, bytes, fout));
    const std::string half = map.filePath("half.xls").toStdString();
    std::ofstream(half, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string kwijt = map.filePath("kwijt.xls").toStdString();

    for (const std::string& bestand : {tekst, leeg, half, kwijt}) {
        SCOPED_TRACE(bestand);
        TXlsWerkmap gelezen;
        gelezen.Bladen.push_back({"oud", {}});
        fout.clear();
        EXPECT_FALSE(LeesWerkmap(bestand, gelezen, fout));
        EXPECT_TRUE(gelezen.Bladen.empty());
        EXPECT_NE(fout.find(bestand), std::string::npos) << fout;
    }
}

TEST(XlsWorkbook, SheetsThatBreakTheFormatAreRefusedAndTheOldFileStays)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("oud.xls").toStdString();
    std::ofstream(bestand) << "oud";
    struct Geval {
        const char* waarom;
        TXlsWerkmap werkmap;
    };
    std::vector<Geval> gevallen;
    gevallen.push_back({"lege naam", {{{"", {}}}}});
    gevallen.push_back({"te lange naam", {{{std::string(32, 'a'), {}}}}});
    gevallen.push_back({"verboden teken", {{{"a[b]", {}}}}});
    gevallen.push_back({"dubbele naam", {{{"Blad", {}}, {"BLAD", {}}}}});
    TXlsBlad lang{"lang", {}};
    lang.Rijen.resize(kMaxRijen + 1);
    gevallen.push_back({"te veel regels", {{lang}}});
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.waarom);
        std::string fout;
        EXPECT_FALSE(SchrijfWerkmap(bestand, g.werkmap, fout));
        EXPECT_FALSE(fout.empty());
        EXPECT_EQ(Lees(bestand), "oud");
    }
    // A folder that cannot be written: the reason names the file.
    const std::string nergens = map.filePath("geen-map/x.xls").toStdString();
    std::string fout;
    EXPECT_FALSE(SchrijfWerkmap(nergens, {{{"a", {}}}}, fout));
    EXPECT_NE(fout.find(nergens), std::string::npos);
}

// Our writer puts the workbook stream right after the 512-byte header: calls the patch for every record of
// the given kind with the offset of its data in the file's bytes.
void PasRecordsAan(std::string& bytes, std::uint16_t soort, const std::function<void(std::size_t)>& patch)
{
    auto lees16 = [&](std::size_t p) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[p]) |
                                          (static_cast<unsigned char>(bytes[p + 1]) << 8));
    };
    for (std::size_t p = 512; p + 4 <= bytes.size();) {
        const std::uint16_t s = lees16(p), lengte = lees16(p + 2);
        if (s == 0 && lengte == 0)
            break;
        if (s == soort)
            patch(p + 4);
        p += 4 + lengte;
    }
}

void Zet32(std::string& bytes, std::size_t p, std::uint32_t d)
{
    for (int i = 0; i < 4; ++i)
        bytes[p + static_cast<std::size_t>(i)] = static_cast<char>((d >> (8 * i)) & 0xFF);
}

long PiekGeheugenKb()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}

TEST(XlsWorkbook, HostileClaimsAreRefusedBeforeTheyAreAllocated)
{
    // A small workbook of forty one-cell sheets, each file patched as a hostile one would be: the sheets'
    // used ranges claim whole sheets (about 10 GB for the old reader), the shared string count claims four
    // billion strings, flipped bytes that libfreexl reads as a workbook without sheets, a sector chain loops.
    TXlsWerkmap werkmap;
    for (int i = 0; i < 40; ++i)
        werkmap.Bladen.push_back({"b" + std::to_string(i), {{TXlsCel::Tekst("code"), TXlsCel::Getal(i)}}});
    std::string origineel, fout;
    ASSERT_TRUE(MaakWerkmap(werkmap, origineel, fout)) << fout;
    struct Geval {
        const char* naam;
        std::function<void(std::string&)> patch;
        const char* reden;
    };
    const Geval gevallen[] = {
        {"hele bladen", [](std::string& b) {
             PasRecordsAan(b, 0x0200, [&](std::size_t p) {
                 Zet32(b, p + 4, 65536);
                 b[p + 10] = 0;
                 b[p + 11] = 1;   // 256 columns
             });
         }, "meer cellen"},
        {"rijen buiten het blad", [](std::string& b) {
             PasRecordsAan(b, 0x0200, [&](std::size_t p) { Zet32(b, p + 4, 0x7FFFFFFF); });
         }, "beschadigd"},
        {"teksten", [](std::string& b) {
             PasRecordsAan(b, 0x00FC, [&](std::size_t p) { Zet32(b, p + 4, 0xFFFFFFFF); });
         }, "beschadigd"},
        {"omgedraaide bytes", [](std::string& b) {
             // The length of the first record flipped: libfreexl reads this as a workbook without sheets.
             b[512 + 2] = static_cast<char>(b[512 + 2] ^ 0xFF);
         }, "beschadigd"},
        {"lus in de keten", [](std::string& b) {
             // The allocation table follows the stream and its directory: the stream's first sector points
             // back at itself.
             const std::uint32_t tabel = static_cast<unsigned char>(b[0x4C]) |
                                         (static_cast<unsigned char>(b[0x4D]) << 8);
             Zet32(b, (tabel + 1) * 512, 0);
         }, "beschadigd"},
    };
    QTemporaryDir map;
    const long voor = PiekGeheugenKb();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string bytes = origineel;
        g.patch(bytes);
        ASSERT_NE(bytes, origineel);
        const std::string bestand = map.filePath("vijandig.xls").toStdString();
        std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;
        TXlsWerkmap gelezen;
        fout.clear();
        EXPECT_FALSE(LeesWerkmap(bestand, gelezen, fout));
        EXPECT_TRUE(gelezen.Bladen.empty());
        EXPECT_NE(fout.find(bestand), std::string::npos) << fout;
        EXPECT_NE(fout.find(g.reden), std::string::npos) << fout;
    }
    EXPECT_LT(PiekGeheugenKb() - voor, 100 * 1024);
    // The untouched workbook still reads, every sheet.
    const std::string bestand = map.filePath("goed.xls").toStdString();
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << origineel;
    TXlsWerkmap gelezen;
    ASSERT_TRUE(LeesWerkmap(bestand, gelezen, fout)) << fout;
    EXPECT_EQ(gelezen.Bladen.size(), 40u);
}

} // namespace
} // namespace halvorin::xls
