// links: platform_xls foundation
// Writes the large seeds of fuzz_xls_workbook into the folder given: workbooks whose shape a mutation of a
// small file does not reach in a run (mutations add a few bytes at a time), made afresh at every run by our
// own writer so that no large file is kept in the repository. Many sheets and a large shared string table
// as the writer makes them; in the writer's compound document, records it does not make: one shared string
// behind a long chain of empty CONTINUE records, a text cut into one-character CONTINUE parts of changing
// width, and many number and cell formats beside many number cells.
//     seeds_xls_workbook FOLDER

#include "../tests/platform_xls/biff_records.h"
#include "platform/xls/xls_workbook.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace halvorin::xls;
using namespace halvorin::xls::biff;

namespace {

bool Bewaar(const std::string& map, const char* naam, const std::string& bytes)
{
    std::ofstream uit(map + "/" + naam, std::ios::binary | std::ios::trunc);
    uit << bytes;
    if (!uit.flush()) {
        std::fprintf(stderr, "%s/%s: cannot write\n", map.c_str(), naam);
        return false;
    }
    return true;
}

bool BewaarStroom(const std::string& map, const char* naam, const std::string& stroom)
{
    std::string bytes, fout;
    if (!Samengesteld(stroom, bytes, fout)) {
        std::fprintf(stderr, "%s: %s\n", naam, fout.c_str());
        return false;
    }
    return Bewaar(map, naam, bytes);
}

bool BewaarWerkmap(const std::string& map, const char* naam, const TXlsWerkmap& werkmap)
{
    std::string bytes, fout;
    if (!MaakWerkmap(werkmap, bytes, fout)) {
        std::fprintf(stderr, "%s: %s\n", naam, fout.c_str());
        return false;
    }
    return Bewaar(map, naam, bytes);
}

// 3,000 sheets of a heading and one line each (about 400 KB).
TXlsWerkmap VeleBladen()
{
    TXlsWerkmap werkmap;
    for (int b = 0; b < 3000; ++b)
        werkmap.Bladen.push_back({"j" + std::to_string(100000000 + b) + "Dochter",
                                  {{TXlsCel::Tekst("code"), TXlsCel::Tekst("comm_dj")},
                                   {TXlsCel::Tekst(std::to_string(b)), TXlsCel::Getal(b * 100.0)}}});
    return werkmap;
}

// One sheet of 10,000 lines of two texts each, all different: 20,000 shared strings over some hundred
// CONTINUE records (about 1 MB).
TXlsWerkmap GroteTekstTabel()
{
    TXlsBlad blad{"m123456789Moeder", {}};
    blad.Rijen.push_back({TXlsCel::Tekst("code"), TXlsCel::Tekst("omsch"), TXlsCel::Tekst("comm_dj")});
    for (int r = 0; r < 10000; ++r)
        blad.Rijen.push_back({TXlsCel::Tekst("c" + std::to_string(r)),
                              TXlsCel::Tekst("omschrijving van regel " + std::to_string(r)),
                              TXlsCel::Getal(r)});
    return {{blad}};
}

// A cell of the first shared string.
std::string TekstCel()
{
    return Maat(1, 1) + Record(0x00FD, W(0) + W(0) + W(0) + D(0));
}

// A shared string of 20,000 characters, the first in the SST record and every next one in a CONTINUE record
// of its own that starts with its option byte: one-byte and two-byte characters in turn.
std::string TekstInVervolgen()
{
    constexpr unsigned kTekens = 20000;
    std::string records = Record(0x00FC, D(1) + D(1) + W(kTekens) + '\0' + "a");
    for (unsigned i = 1; i < kTekens; ++i) {
        const char teken = static_cast<char>('a' + i % 26);
        records += Record(0x003C, i % 2 ? std::string{'\x01', teken, '\0'} : std::string{'\0', teken});
    }
    return records;
}

// Number formats of the workbook's own: many that no cell uses, and dates and times that cells do use.
std::string Formaten()
{
    std::string records = OngebruikteFormaten(20000);
    unsigned nummer = 30000;
    for (const char* code : {"dd/mm/yyyy", "hh:mm:ss", "[h]:mm", "d-mmm-yy hh:mm", "mmm", "\"d\"0.00"})
        records += Record(0x041E, W(nummer++) + W(static_cast<unsigned>(std::strlen(code))) + '\0' + code);
    return records;
}

// 200,000 number cells (dates from 2009 on) over 800 rows, the rows in turn of cell formats 0 (general),
// 1 (built-in date 14) and 2 .. 7 (the formats above).
std::string VeleGetallen()
{
    std::string records = Maat(800, 250);
    for (unsigned r = 0; r < 800; ++r) {
        std::string data = W(r) + W(0);
        for (unsigned k = 0; k < 250; ++k)
            data += W(r % 8) + D(((40000 + r) << 2) | 0x02);
        records += Record(0x00BD, data + W(249));
    }
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeds_xls_workbook FOLDER\n");
        return 2;
    }
    const std::string map = argv[1];
    const std::string opmaken = CelOpmaken(1, 0) + CelOpmaken(1, 14) + [] {
        std::string r;
        for (unsigned nummer = 30000; nummer < 30006; ++nummer)
            r += CelOpmaken(1, nummer);
        return r;
    }();
    const bool goed =
        BewaarWerkmap(map, "vele-bladen.xls", VeleBladen()) &&
        BewaarWerkmap(map, "grote-tekstentabel.xls", GroteTekstTabel()) &&
        BewaarStroom(map, "lange-vervolgketen.xls",
                     EenBladVeleVerwijzingen(1, TekstCel(), true, TekstAchterLegeVervolgen(200000, "omsch"))) &&
        BewaarStroom(map, "tekst-in-vervolgen.xls", EenBladVeleVerwijzingen(1, TekstCel(), true, TekstInVervolgen())) &&
        BewaarStroom(map, "vele-formaten.xls",
                     EenBladVeleVerwijzingen(1, VeleGetallen(), true, Formaten() + opmaken)) &&
        BewaarStroom(map, "vele-opmaken.xls",
                     EenBladVeleVerwijzingen(1, Maat(200, 250) + RkRijen(200, 250, 59999), true,
                                             CelOpmaken(60000, 22)));
    return goed ? 0 : 1;
}
