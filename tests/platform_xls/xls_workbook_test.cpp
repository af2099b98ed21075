// The workbook stand-in: what our writer makes reads back cell for cell, a workbook made by another
// spreadsheet program reads (with the records other programs write), and files that are no workbook or are
// damaged give a reason and no sheets.

#include "foundation/text_encoding.h"
#include "platform/xls/xls_workbook.h"
#include "platform_xls/biff_records.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <malloc.h>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The heap that the program holds, and its largest since MeetPiekVanaf: every allocation of the test program
// passes the replaced operator new below, so that a test weighs what the reader builds, whatever the
// allocator keeps mapped of what earlier tests freed.
namespace {
std::atomic<long long> gInGebruikHeap{0};
std::atomic<long long> gPiekHeap{0};
} // namespace

void* operator new(std::size_t grootte)
{
    void* p = std::malloc(grootte == 0 ? 1 : grootte);
    if (p == nullptr)
        throw std::bad_alloc();
    const long long nu = gInGebruikHeap += static_cast<long long>(malloc_usable_size(p));
    long long piek = gPiekHeap.load();
    while (nu > piek && !gPiekHeap.compare_exchange_weak(piek, nu)) {
    }
    return p;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    gInGebruikHeap -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace halvorin::xls {
namespace {

// Starts a new measure of the largest heap: returns the heap held now.
long long MeetPiekVanaf()
{
    gPiekHeap = gInGebruikHeap.load();
    return gPiekHeap.load();
}

using namespace biff;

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
    // billion strings, flipped bytes that cut the first record short, a sector chain loops.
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
             // The length of the first record flipped.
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

TEST(XlsWorkbook, FileThatMadeTheOldReaderReadPastItsBufferIsRefusedAsDamaged)
{
    // A workbook of another program with a few bytes changed by the fuzzer: its second sheet entry claims a
    // sheet of an unknown kind with a one-character name. The library that read workbooks before read 64 KB
    // past a heap buffer on it.
    TXlsWerkmap werkmap;
    werkmap.Bladen.push_back({"oud", {}});
    std::string fout;
    const std::string bestand = TEST_DATA_DIR "/leest-voorbij-buffer.xls";
    EXPECT_FALSE(LeesWerkmap(bestand, werkmap, fout));
    EXPECT_TRUE(werkmap.Bladen.empty());
    EXPECT_EQ(fout, "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): het bestand is "
                    "beschadigd.");
}

std::string Utf16(const std::u16string& tekst)
{
    std::string uit;
    for (char16_t c : tekst)
        uit += W(c);
    return uit;
}

void SchrijfStroom(const std::string& bestand, const std::string& stroom)
{
    std::string bytes, fout;
    ASSERT_TRUE(Samengesteld(stroom, bytes, fout)) << fout;
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;
}

// A label of another program with letters Windows-1252 lacks, an emoji and Hebrew: the letters keep their plain
// form, the rest becomes "?", and the cell says that its text was not kept whole.
TEST(XlsWorkbook, ALabelOutsideTheCodePageKeepsWhatCanBeKeptAndSaysSo)
{
    const auto cel = [](unsigned kolom) { return W(0) + W(kolom) + W(0); };
    const std::string blad =
        Record(0x0200, D(0) + D(1) + W(0) + W(2) + W(0)) +
        Record(0x0204, cel(0) + W(11) + '\x01' + Utf16(u"\u0141\u00F3d\u017A \u20AC \U0001F600 \u05D0")) +
        Record(0x0204, cel(1) + W(5) + '\x01' + Utf16(u"Caf\u00E9\u20AC"));
    QTemporaryDir map;
    const std::string bestand = map.filePath("lodz.xls").toStdString();
    SchrijfStroom(bestand, EenBladVeleVerwijzingen(1, blad));
    TXlsWerkmap werkmap;
    std::string fout;
    ASSERT_TRUE(LeesWerkmap(bestand, werkmap, fout)) << fout;
    ASSERT_EQ(werkmap.Bladen.size(), 1u);
    EXPECT_EQ("L\xF3" "dz \x80 ? ?", Cel(werkmap.Bladen[0], 0, 0).tekst);
    EXPECT_TRUE(Cel(werkmap.Bladen[0], 0, 0).vervangen);
    EXPECT_EQ("Caf\xE9\x80", Cel(werkmap.Bladen[0], 0, 1).tekst);
    EXPECT_FALSE(Cel(werkmap.Bladen[0], 0, 1).vervangen);
}

// Sheet names of another program, held in the file as UTF-16: a name with characters Windows-1252 lacks keeps
// what can be kept and says that it was not kept whole; a character that became "?" does not make the file
// damaged, while a "?" the file itself holds in a name does.
TEST(XlsWorkbook, ASheetNameOutsideTheCodePageKeepsWhatCanBeKeptAndSaysSo)
{
    struct Geval {
        std::u16string inBestand;
        bool leesbaar;
        std::string naam;
        bool vervangen;
    };
    const Geval gevallen[] = {
        {u"Blad \u0141\u00F3d\u017A", true, "Blad L\xF3" "dz", true},
        {u"Blad \U0001F600 \u05D0", true, "Blad ? ?", true},
        {u"Caf\u00E9 \u20AC", true, "Caf\xE9 \x80", false},
        {u"Blad?", false, "", false},
        {std::u16string(16, u'\u05D0'), true, std::string(16, '?'), true},
        {std::u16string(32, u'a'), false, "", false},
    };
    QTemporaryDir map;
    const std::string bestand = map.filePath("bladnaam.xls").toStdString();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.inBestand.size() << " units, " << g.naam);
        const auto bof = [](unsigned soort) { return Record(0x0809, W(0x0600) + W(soort) + std::string(12, '\0')); };
        const auto verwijzing = [&g](std::uint32_t begin) {
            return Record(0x0085, D(begin) + '\0' + '\0' + static_cast<char>(g.inBestand.size()) + '\x01' +
                                      Utf16(g.inBestand));
        };
        const std::size_t begin = bof(0x0005).size() + verwijzing(0).size() + Record(0x000A, "").size();
        SchrijfStroom(bestand, bof(0x0005) + verwijzing(static_cast<std::uint32_t>(begin)) + Record(0x000A, "") +
                                   bof(0x0010) + Maat(1, 1) + Record(0x0203, W(0) + W(0) + W(0) + Dbl(7)) +
                                   Record(0x000A, ""));
        TXlsWerkmap werkmap;
        std::string fout;
        ASSERT_EQ(g.leesbaar, LeesWerkmap(bestand, werkmap, fout)) << fout;
        if (!g.leesbaar) {
            EXPECT_NE(fout.find("ongeldige naam"), std::string::npos) << fout;
            continue;
        }
        ASSERT_EQ(werkmap.Bladen.size(), 1u);
        EXPECT_EQ(g.naam, werkmap.Bladen[0].Naam);
        EXPECT_EQ(g.vervangen, werkmap.Bladen[0].NaamVervangen);
        EXPECT_EQ(7, Cel(werkmap.Bladen[0], 0, 0).getal);
    }
}

TEST(XlsWorkbook, RecordsOfOtherSpreadsheetProgramsRead)
{
    // Globals: the 1904 date system, a number format of our own (164, a date), cell formats 0 (general),
    // 1 (built-in 14, a date), 2 (164), 3 (built-in 22, date and time), 4 (built-in 21, a time), 5 (built-in
    // 4, an amount); a chart sheet that is passed over; shared strings whose second text runs on into a
    // CONTINUE record and switches there from one-byte to two-byte characters, with formatting runs after it.
    const std::string bof = Record(0x0809, W(0x0600) + W(0x0005) + std::string(12, '\0'));
    std::string globals = bof + Record(0x0022, W(1));
    globals += Record(0x041E, W(164) + W(10) + '\0' + "dd/mm/yyyy");
    for (unsigned formaat : {0u, 14u, 164u, 22u, 21u, 4u})
        globals += Record(0x00E0, W(0) + W(formaat) + std::string(16, '\0'));
    const std::string tabel = D(2) + D(2) + W(4) + '\0' + "code" + W(5) + '\x08' + W(1) + "Caf";
    globals += Record(0x00FC, tabel) + Record(0x003C, '\x01' + Utf16(u"\u00E9\u20AC") + D(0));
    auto bladVerwijzing = [](std::uint32_t begin) {
        return Record(0x0085, D(begin) + '\0' + '\0' + '\x06' + '\0' + "Balans");
    };
    const std::string grafiek =
        Record(0x0085, D(0) + '\0' + '\x02' + '\x07' + '\0' + "Grafiek") + Record(0x000A, "");
    const auto begin = static_cast<std::uint32_t>(globals.size() + bladVerwijzing(0).size() + grafiek.size());
    globals += bladVerwijzing(begin) + grafiek;

    std::string blad = Record(0x0809, W(0x0600) + W(0x0010) + std::string(12, '\0'));
    blad += Record(0x0200, D(0) + D(4) + W(0) + W(8) + W(0));
    auto cel = [](unsigned rij, unsigned kolom, unsigned xf) { return W(rij) + W(kolom) + W(xf); };
    blad += Record(0x00FD, cel(0, 0, 0) + D(0));
    blad += Record(0x00FD, cel(0, 1, 0) + D(1));
    blad += Record(0x027E, cel(1, 0, 0) + D((12345u << 2) | 0x02));                // integer
    blad += Record(0x027E, cel(1, 1, 5) + D((12345u << 2) | 0x03));                // integer / 100
    const std::uint32_t minDrie = (static_cast<std::uint32_t>(-3) << 2) | 0x02;
    blad += Record(0x00BD, W(1) + W(2) + W(0) + D((7u << 2) | 0x02) + W(0) + D(minDrie) + W(3));   // 7 and -3
    blad += Record(0x0203, cel(2, 0, 1) + Dbl(43830));                             // 1904 system: 2024-01-01
    blad += Record(0x0203, cel(2, 1, 2) + Dbl(0));                                 // 1904-01-01
    blad += Record(0x0203, cel(2, 2, 3) + Dbl(43830.5));                           // noon
    blad += Record(0x0203, cel(2, 3, 4) + Dbl(0.75));                              // 18:00
    blad += Record(0x0203, cel(2, 4, 0) + Dbl(1.5));
    blad += Record(0x0006, cel(3, 0, 0) + Dbl(42) + W(0) + D(0) + W(0));           // formula with a number
    blad += Record(0x0006, cel(3, 1, 0) + '\0' + std::string(5, '\0') + W(0xFFFF) + W(0) + D(0) + W(0));
    blad += Record(0x0207, W(3) + '\0' + "som");                                  // its text
    auto uitkomst = [](char soort, char waarde) {
        return std::string{soort, '\0', waarde} + std::string(3, '\0') + W(0xFFFF) + W(0) + D(0) + W(0);
    };
    blad += Record(0x0006, cel(3, 2, 0) + uitkomst('\x01', '\x01'));                // true
    blad += Record(0x0006, cel(3, 3, 0) + uitkomst('\x02', '\x07'));                // #DIV/0!
    blad += Record(0x0205, cel(3, 4, 0) + '\0' + '\0');                            // false
    blad += Record(0x0205, cel(3, 5, 0) + '\x2A' + '\x01');                        // #N/A
    blad += Record(0x0204, cel(3, 6, 0) + W(2) + '\x01' + Utf16(u"\u0152\u3042"));  // two-byte label
    blad += Record(0x000A, "");
    // An embedded chart's records inside the sheet are not cells of it.
    blad.insert(blad.size() - 4, Record(0x0809, W(0x0600) + W(0x0020) + std::string(12, '\0')) +
                                     Record(0x0203, cel(0, 7, 0) + Dbl(99)) + Record(0x000A, ""));

    std::string bytes, fout;
    ASSERT_TRUE(Samengesteld(globals + blad, bytes, fout)) << fout;
    QTemporaryDir map;
    const std::string bestand = map.filePath("ander.xls").toStdString();
    std::ofstream(bestand, std::ios::binary) << bytes;
    TXlsWerkmap werkmap;
    ASSERT_TRUE(LeesWerkmap(bestand, werkmap, fout)) << fout;
    ASSERT_EQ(werkmap.Bladen.size(), 1u);
    const TXlsBlad& b = werkmap.Bladen[0];
    EXPECT_EQ(b.Naam, "Balans");
    EXPECT_EQ(b.Rijen.size(), 4u);
    struct Verwacht {
        std::size_t rij, kolom;
        TXlsCel cel;
    };
    const Verwacht verwacht[] = {
        {0, 0, TXlsCel::Tekst("code")},
        {0, 1, TXlsCel::Tekst("Caf\xE9\x80")},
        {0, 7, {}},
        {1, 0, TXlsCel::Getal(12345)},
        {1, 1, TXlsCel::Getal(123.45)},
        {1, 2, TXlsCel::Getal(7)},
        {1, 3, TXlsCel::Getal(-3)},
        {2, 0, TXlsCel::Tekst("2024-01-01")},
        {2, 1, TXlsCel::Tekst("1904-01-01")},
        {2, 2, TXlsCel::Tekst("2024-01-01 12:00:00")},
        {2, 3, TXlsCel::Tekst("18:00:00")},
        {2, 4, TXlsCel::Getal(1.5)},
        {3, 0, TXlsCel::Getal(42)},
        {3, 1, TXlsCel::Tekst("som")},
        {3, 2, TXlsCel::Getal(1)},
        {3, 3, {}},
        {3, 4, TXlsCel::Getal(0)},
        {3, 5, {}},
        {3, 6, TXlsCel::Tekst("\x8C?", true)},
    };
    for (const Verwacht& v : verwacht) {
        SCOPED_TRACE(testing::Message() << "rij " << v.rij << " kolom " << v.kolom);
        const TXlsCel& gelezen = Cel(b, v.rij, v.kolom);
        EXPECT_EQ(gelezen.soort, v.cel.soort);
        EXPECT_EQ(gelezen.getal, v.cel.getal);
        EXPECT_EQ(gelezen.tekst, v.cel.tekst);
        EXPECT_EQ(gelezen.vervangen, v.cel.vervangen);
    }

    // The same workbook damaged in ways a reader must not trust: each is refused with a reason.
    struct Schade {
        const char* naam;
        std::string stroom;
        const char* reden;
    };
    auto vervang = [&](const std::string& oud, const std::string& nieuw) {
        std::string s = globals + blad;
        const std::size_t p = s.find(oud);
        EXPECT_NE(p, std::string::npos) << oud.size();
        return s.replace(p, oud.size(), nieuw);
    };
    const Schade schades[] = {
        {"tekst buiten de tabel",
         vervang(Record(0x00FD, cel(0, 1, 0) + D(1)), Record(0x00FD, cel(0, 1, 0) + D(2))), "beschadigd"},
        {"cel buiten het bereik",
         vervang(Record(0x0203, cel(2, 4, 0) + Dbl(1.5)), Record(0x0203, cel(4, 4, 0) + Dbl(1.5))), "beschadigd"},
        {"tekst van de tabel afgebroken", vervang(Record(0x003C, '\x01' + Utf16(u"\u00E9\u20AC") + D(0)),
                                                 Record(0x003C, '\x01' + Utf16(u"\u00E9"))),
         "beschadigd"},
        {"blad zonder begin", vervang(bladVerwijzing(begin), bladVerwijzing(begin + 4)), "beschadigd"},
        {"verboden teken in de bladnaam", vervang("Balans", "Bal:ns"), "ongeldige naam"},
        {"wachtwoord", vervang(Record(0x0022, W(1)), Record(0x002F, std::string(6, '\0'))), "wachtwoord"},
    };
    for (const Schade& schade : schades) {
        SCOPED_TRACE(schade.naam);
        ASSERT_TRUE(Samengesteld(schade.stroom, bytes, fout)) << fout;
        std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;
        TXlsWerkmap gelezen;
        fout.clear();
        EXPECT_FALSE(LeesWerkmap(bestand, gelezen, fout));
        EXPECT_TRUE(gelezen.Bladen.empty());
        EXPECT_NE(fout.find(schade.reden), std::string::npos) << fout;
    }
}

TEST(XlsWorkbook, NumberFormatsAreFoundByTheirNumberAmongThousands)
{
    // 5,000 number formats of the workbook's own (164 .. 5163, amounts) before the ones the cells use; a
    // format of its own for a built-in number (14) counts instead of the built-in one, of two formats of one
    // number the first counts, the highest number (65535) is a format like any other, and a cell format may
    // come before the number format it names. The cells hold noon of 31 December 2019.
    const auto formaat = [](unsigned nummer, const std::string& code) {
        return Record(0x041E, W(nummer) + W(static_cast<unsigned>(code.size())) + '\0' + code);
    };
    std::string globals = OngebruikteFormaten(5000) + formaat(14, "0.00") + formaat(200, "yyyy-mm-dd") +
                          formaat(0xFFFF, "hh:mm");
    const unsigned opmaken[] = {0, 14, 200, 0xFFFF, 22, 6000, 7000};
    for (unsigned nummer : opmaken)
        globals += CelOpmaken(1, nummer);
    globals += formaat(7000, "d-mmm-yy");
    std::string blad = Maat(1, 8);
    for (unsigned x = 0; x < 8; ++x)
        blad += Record(0x0203, W(0) + W(x) + W(x < 7 ? x : 99) + Dbl(43830.5));
    QTemporaryDir map;
    const std::string bestand = map.filePath("formaten.xls").toStdString();
    SchrijfStroom(bestand, EenBladVeleVerwijzingen(1, blad, true, globals));
    TXlsWerkmap werkmap;
    std::string fout;
    ASSERT_TRUE(LeesWerkmap(bestand, werkmap, fout)) << fout;
    const TXlsCel getal = TXlsCel::Getal(43830.5);
    const TXlsCel verwacht[] = {
        getal,                                     // general
        getal,                                     // 14, an amount of the workbook's own
        getal,                                     // 200: the first format of that number, an amount
        TXlsCel::Tekst("12:00:00"),                // 65535
        TXlsCel::Tekst("2019-12-31 12:00:00"),     // built-in 22
        getal,                                     // 6000: no such format
        TXlsCel::Tekst("2019-12-31"),              // 7000, made after the cell format
        getal,                                     // cell format 99: no such cell format
    };
    for (unsigned x = 0; x < 8; ++x) {
        SCOPED_TRACE(testing::Message() << "kolom " << x);
        const TXlsCel& cel = Cel(werkmap.Bladen.at(0), 0, x);
        EXPECT_EQ(cel.soort, verwacht[x].soort);
        EXPECT_EQ(cel.getal, verwacht[x].getal);
        EXPECT_EQ(cel.tekst, verwacht[x].tekst);
    }
}

std::string Beschadigd(const std::string& bestand)
{
    return "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): het bestand is " +
           "beschadigd.";
}

TEST(XlsWorkbook, ManySheetEntriesAtOneSheetAreRefusedAsDamaged)
{
    // The reader read the sheet again for every entry: the file of 260 entries grew to 3 GB, one with more
    // entries and a larger used range ran out of memory, and one of many entries at a sheet of many empty
    // records kept the program busy for minutes. An empty record here is four zero bytes.
    const std::string legeRecords(4 * 200000, '\0');
    QTemporaryDir map;
    struct Geval {
        const char* naam;
        std::string bestand;
    };
    std::vector<Geval> gevallen = {
        {"260 verwijzingen naar 1000 rijen", TEST_DATA_DIR "/xls-many-sheet-entries-one-sheet.xls"},
        {"3000 verwijzingen naar 1000 rijen van 256 kolommen", map.filePath("opgevuld.xls").toStdString()},
        {"2000 verwijzingen naar 200000 lege records", map.filePath("leeg.xls").toStdString()},
    };
    SchrijfStroom(gevallen[1].bestand,
                  EenBladVeleVerwijzingen(3000, Maat(1000, 256) + GetallenInKolom255(1000)));
    SchrijfStroom(gevallen[2].bestand, EenBladVeleVerwijzingen(2000, Maat(1, 1) + legeRecords));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TXlsWerkmap werkmap;
        werkmap.Bladen.push_back({"oud", {}});
        std::string fout;
        EXPECT_FALSE(LeesWerkmap(g.bestand, werkmap, fout));
        EXPECT_TRUE(werkmap.Bladen.empty());
        EXPECT_EQ(fout, Beschadigd(g.bestand));
    }
    // One entry at the same sheets reads.
    for (const std::string& stroom : {EenBladVeleVerwijzingen(1, Maat(1000, 256) + GetallenInKolom255(1000)),
                                      EenBladVeleVerwijzingen(1, Maat(1, 1) + legeRecords)}) {
        const std::string bestand = map.filePath("een.xls").toStdString();
        SchrijfStroom(bestand, stroom);
        TXlsWerkmap werkmap;
        std::string fout;
        ASSERT_TRUE(LeesWerkmap(bestand, werkmap, fout)) << fout;
        ASSERT_EQ(werkmap.Bladen.size(), 1u);
        EXPECT_EQ(werkmap.Bladen[0].Naam, "b0");
    }
}

TEST(XlsWorkbook, WhatTheSheetsMakeAndWalkIsChargedToOneBudgetForTheWholeFile)
{
    // Claims that the first pass does not weigh: a BIFF5 used range of eight bytes whose rows a cell in the
    // last column widens; a long shared text that many cells copy; sheets whose entries point into one
    // another, so that the reading of each passes the records of all the sheets inside it. The budget is the
    // memory of a quarter million cells and of half a cell for every byte of records: the smaller ones read.
    auto kort = [](unsigned rijen) {
        return EenBladVeleVerwijzingen(1, Record(0x0200, W(0) + W(rijen) + W(0) + W(256)) +
                                              GetallenInKolom255(rijen), false);
    };
    auto lang = [](unsigned cellen) {
        // One shared text of 8,000 characters, in the first column of every row.
        const std::string tabel = Record(0x00FC, D(cellen) + D(1) + W(8000) + '\0' + std::string(8000, 'x'));
        std::string blad = Maat(cellen, 1);
        for (unsigned r = 0; r < cellen; ++r)
            blad += Record(0x00FD, W(r) + W(0) + W(0) + D(0));
        return EenBladVeleVerwijzingen(1, blad, true, tabel);
    };
    const std::string teVeel = "de bladen geven meer cellen op dan de import kan lezen";
    struct Geval {
        const char* naam;
        std::string stroom;
        std::string reden;   // empty: the file reads
    };
    const Geval gevallen[] = {
        {"2000 rijen verbreed tot 256 cellen", kort(2000), teVeel},
        {"1000 rijen verbreed tot 256 cellen", kort(1000), ""},
        {"lange gedeelde tekst in 2000 cellen", lang(2000), teVeel},
        {"lange gedeelde tekst in 200 cellen", lang(200), ""},
        {"3000 bladen in elkaar", GenesteBladen(3000), "het bestand is beschadigd"},
        {"1 blad", GenesteBladen(1), ""},
    };
    QTemporaryDir map;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string bestand = map.filePath("budget.xls").toStdString();
        SchrijfStroom(bestand, g.stroom);
        TXlsWerkmap werkmap;
        std::string fout;
        EXPECT_EQ(LeesWerkmap(bestand, werkmap, fout), g.reden.empty()) << fout;
        EXPECT_EQ(werkmap.Bladen.empty(), !g.reden.empty());
        if (!g.reden.empty()) {
            EXPECT_EQ(fout,
                      "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): " + g.reden + ".");
        }
    }
}

TEST(XlsWorkbook, TheBudgetGrowsWithTheRecordsNotWithPaddingAndCountsTheSharedStrings)
{
    // 2,000 rows widened to 256 cells make 25 MB of cells out of 36 KB of records; zero bytes after the
    // workbook stream, or after its last record, made the old budget large enough for them. A BIFF5 used
    // range of eight bytes is not weighed by the first pass: its cells are refused while they are read.
    // Millions of empty shared strings cost 32 bytes each for three bytes of the stream.
    constexpr std::size_t kOpvulling = 4u * 1024 * 1024;
    auto opgevuldBestand = [](const std::string& stroom) {
        std::string bytes, fout;
        EXPECT_TRUE(Samengesteld(stroom, bytes, fout)) << fout;
        bytes.resize(kOpvulling, '\0');
        return bytes;
    };
    auto opgevuldeStroom = [](std::string stroom) {
        stroom.resize(kOpvulling, '\0');
        return GrootSamengesteld(stroom);
    };
    auto breed = [](unsigned rijen) {
        return EenBladVeleVerwijzingen(1, Maat(rijen, 256) + GetallenInKolom255(rijen));
    };
    const std::string kort = EenBladVeleVerwijzingen(
        1, Record(0x0200, W(0) + W(2000) + W(0) + W(256)) + GetallenInKolom255(2000), false);
    auto legeTeksten = [](std::size_t aantal) {
        return GrootSamengesteld(EenBladVeleVerwijzingen(
            1, Maat(1, 1) + Record(0x00FD, W(0) + W(0) + W(0) + D(0)), true, LegeTekstTabel(aantal)));
    };
    const std::string teVeel = "de bladen geven meer cellen op dan de import kan lezen";
    struct Geval {
        const char* naam;
        std::string bytes;
        std::string reden;   // empty: the file reads
    };
    const Geval gevallen[] = {
        {"2000 verbrede rijen, bestand opgevuld", opgevuldBestand(breed(2000)), teVeel},
        {"2000 verbrede rijen, stroom opgevuld", opgevuldeStroom(breed(2000)), teVeel},
        {"2000 verbrede rijen in BIFF5, stroom opgevuld", opgevuldeStroom(kort), teVeel},
        {"1000 verbrede rijen, stroom opgevuld", opgevuldeStroom(breed(1000)), ""},
        {"6 miljoen lege gedeelde teksten", legeTeksten(6000000), teVeel},
        {"300.000 lege gedeelde teksten", legeTeksten(300000), ""},
    };
    QTemporaryDir map;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string bestand = map.filePath("opgevuld.xls").toStdString();
        std::ofstream(bestand, std::ios::binary | std::ios::trunc) << g.bytes;
        TXlsWerkmap werkmap;
        std::string fout;
        EXPECT_EQ(LeesWerkmap(bestand, werkmap, fout), g.reden.empty()) << fout;
        EXPECT_EQ(werkmap.Bladen.empty(), !g.reden.empty());
        if (!g.reden.empty())
            EXPECT_EQ(fout, "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): " + g.reden + ".");
        else
            EXPECT_EQ(werkmap.Bladen.at(0).Naam, "b0");
    }
}

long AdresruimteBytes()
{
    std::ifstream statm("/proc/self/statm");
    long paginas = 0;
    statm >> paginas;
    return paginas * sysconf(_SC_PAGESIZE);
}

// Reads the file with 16 MB of address space to spare and ends the process: 0 when it was refused as damaged.
[[noreturn]] void LeesMetWeinigRuimte(const std::string& bestand)
{
    const auto grens = static_cast<rlim_t>(AdresruimteBytes() + 16L * 1024 * 1024);
    const rlimit beperkt{grens, grens};
    setrlimit(RLIMIT_AS, &beperkt);
    TXlsWerkmap werkmap;
    std::string fout;
    const bool gelezen = LeesWerkmap(bestand, werkmap, fout);
    std::_Exit(!gelezen && werkmap.Bladen.empty() && fout == Beschadigd(bestand) ? 0 : 1);
}

TEST(XlsWorkbook, MemoryThatRunsOutRefusesTheFileAsDamaged)
{
    // A sheet of 2,000 rows widened to 256 cells (about 25 MB of cells) in a file padded with empty records,
    // so that its budget allows them. It reads; read with 16 MB of address space to spare, the memory runs
    // out inside the reader, and that must not end the program.
    QTemporaryDir map;
    const std::string bestand = map.filePath("groot.xls").toStdString();
    SchrijfStroom(bestand, EenBladVeleVerwijzingen(1, Maat(2000, 256) + GetallenInKolom255(2000) +
                                                          std::string(4 * 150000, '\0')));
    {
        TXlsWerkmap werkmap;
        std::string fout;
        ASSERT_TRUE(LeesWerkmap(bestand, werkmap, fout)) << fout;
        EXPECT_EQ(Cel(werkmap.Bladen.at(0), 1999, 255).getal, 1999);
    }
    // In a process of its own: a child forked from this one would find the memory that earlier tests freed
    // still mapped, and read the file in it.
    const std::string stijl = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LeesMetWeinigRuimte(bestand), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, stijl);
}

std::string Lezen(const std::string& bestand)
{
    TXlsWerkmap werkmap;
    std::string fout;
    if (!LeesWerkmap(bestand, werkmap, fout))
        return fout;
    return Cel(werkmap.Bladen.at(0), 0, 0).tekst;
}

TEST(XlsWorkbook, ContinueRecordsAreReadWhereTheyStandWithoutACopyOfTheChain)
{
    // A shared string behind empty CONTINUE records, and one whose parts have empty ones between them (its
    // next part starts with the option byte that switches to two-byte characters). The reader copied the
    // list of the parts of a record: one string behind 7.9 million empty records took 267 MB.
    const std::string cel = Maat(1, 1) + Record(0x00FD, W(0) + W(0) + W(0) + D(0));
    const std::string leeg = Record(0x003C, "");
    auto tabel = [&](const std::string& records) {
        return EenBladVeleVerwijzingen(1, cel, true, Record(0x00FC, D(1) + D(1)) + records);
    };
    const std::string gedeeld = W(6) + '\0' + "abc";
    struct Geval {
        const char* naam;
        std::string stroom;
        std::string verwacht;   // the text of the cell, or the reason of the refusal
    };
    QTemporaryDir map;
    const std::string bestand = map.filePath("vervolg.xls").toStdString();
    const Geval gevallen[] = {
        {"achter lege vervolgen", tabel(leeg + leeg + leeg + Record(0x003C, W(5) + '\0' + "omsch")), "omsch"},
        {"lege vervolgen tussen de delen",
         tabel(leeg + Record(0x003C, gedeeld) + leeg + leeg + Record(0x003C, '\x01' + Utf16(u"d\u00E9f"))),
         "abcd\xE9" "f"},
        {"keten houdt op voor de tekst", tabel(leeg + Record(0x003C, gedeeld) + leeg), Beschadigd(bestand)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        SchrijfStroom(bestand, g.stroom);
        EXPECT_EQ(Lezen(bestand), g.verwacht);
    }
    // Two million empty records (8 MB): the reader holds at most the file's bytes and the stream, then the
    // stream and the list of records (16 MB); a copy of the chain took 37 MB more.
    const std::string groot = map.filePath("groot.xls").toStdString();
    std::ofstream(groot, std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(EenBladVeleVerwijzingen(1, cel, true, TekstAchterLegeVervolgen(2000000, "omsch")));
    const long long voor = MeetPiekVanaf();
    EXPECT_EQ(Lezen(groot), "omsch");
    EXPECT_LT(gPiekHeap.load() - voor, 40LL << 20);
}

} // namespace
} // namespace halvorin::xls
