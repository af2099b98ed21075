#pragma once

// BIFF records written by hand, for the tests and the benchmark of the .xls reader: records that our writer
// does not make, and the shapes of workbook that hostile files take.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace halvorin::xls::biff {

inline std::string Record(std::uint16_t soort, const std::string& data)
{
    std::string r;
    for (unsigned w : {unsigned{soort}, static_cast<unsigned>(data.size())}) {
        r.push_back(static_cast<char>(w & 0xFF));
        r.push_back(static_cast<char>(w >> 8));
    }
    return r + data;
}

inline std::string W(unsigned w)
{
    return {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
}

inline std::string D(std::uint32_t d)
{
    return W(d & 0xFFFF) + W(d >> 16);
}

inline std::string Dbl(double waarde)
{
    std::uint64_t bits;
    std::memcpy(&bits, &waarde, sizeof bits);
    return D(static_cast<std::uint32_t>(bits)) + D(static_cast<std::uint32_t>(bits >> 32));
}

// A workbook stream of one sheet, whose records between its BOF and EOF are given, named by `verwijzingen`
// sheet entries that all point at it; in BIFF8, or in BIFF5 (one-byte names, shorter BOF records). The
// globals may hold records of their own before the entries. The entries are named "b0", "b1" ..., or all
// by the one name given.
inline std::string EenBladVeleVerwijzingen(int verwijzingen, const std::string& bladRecords, bool biff8 = true,
                                           const std::string& globalsRecords = {},
                                           const std::string& naam = {})
{
    auto naamVan = [&naam](int i) { return naam.empty() ? "b" + std::to_string(i) : naam; };
    auto bof = [biff8](unsigned soort) {
        return Record(0x0809, W(biff8 ? 0x0600 : 0x0500) + W(soort) + std::string(biff8 ? 12 : 4, '\0'));
    };
    auto verwijzing = [biff8](std::uint32_t begin, const std::string& naam) {
        return Record(0x0085, D(begin) + '\0' + '\0' + static_cast<char>(naam.size()) +
                                  (biff8 ? std::string(1, '\0') : std::string()) + naam);
    };
    std::size_t grootte = bof(0x0005).size() + globalsRecords.size() + Record(0x000A, "").size();
    for (int i = 0; i < verwijzingen; ++i)
        grootte += verwijzing(0, naamVan(i)).size();
    std::string stroom = bof(0x0005) + globalsRecords;
    for (int i = 0; i < verwijzingen; ++i)
        stroom += verwijzing(static_cast<std::uint32_t>(grootte), naamVan(i));
    stroom += Record(0x000A, "");
    return stroom + bof(0x0010) + bladRecords + Record(0x000A, "");
}

// The BIFF8 used range of rows 0 .. rijen - 1 and columns 0 .. kolommen - 1.
inline std::string Maat(std::uint32_t rijen, unsigned kolommen)
{
    return Record(0x0200, D(0) + D(rijen) + W(0) + W(kolommen) + W(0));
}

// A number in the last of the 256 columns of each of the rows: every row widened to 256 cells.
inline std::string GetallenInKolom255(unsigned rijen)
{
    std::string records;
    for (unsigned r = 0; r < rijen; ++r)
        records += Record(0x0203, W(r) + W(255) + W(0) + Dbl(r));
    return records;
}

// A BIFF8 workbook stream of `diepte` empty sheets, each inside the one before it, with a sheet entry for
// each: the reading of every sheet passes the records of all the sheets inside it.
inline std::string GenesteBladen(unsigned diepte)
{
    auto bof = [](unsigned soort) { return Record(0x0809, W(0x0600) + W(soort) + std::string(12, '\0')); };
    auto verwijzing = [](std::uint32_t begin) {
        return Record(0x0085, D(begin) + '\0' + '\0' + '\x01' + '\0' + "n");
    };
    const std::size_t globals = bof(0x0005).size() + diepte * verwijzing(0).size() + Record(0x000A, "").size();
    std::string stroom = bof(0x0005);
    for (unsigned i = 0; i < diepte; ++i)
        stroom += verwijzing(static_cast<std::uint32_t>(globals + i * bof(0x0010).size()));
    stroom += Record(0x000A, "");
    for (unsigned i = 0; i < diepte; ++i)
        stroom += bof(0x0010);
    for (unsigned i = 0; i < diepte; ++i)
        stroom += Record(0x000A, "");
    return stroom;
}

// A BIFF8 shared string table of `aantal` texts (one-byte characters), text i given by tekst(i), each whole
// inside its record: the SST record and as many CONTINUE records after it as the texts need.
template <typename TTekst>
std::string TekstTabel(std::size_t aantal, TTekst tekst)
{
    std::string records, data = D(static_cast<std::uint32_t>(aantal)) + D(static_cast<std::uint32_t>(aantal));
    std::uint16_t soort = 0x00FC;
    for (std::size_t i = 0; i < aantal; ++i) {
        const std::string t = tekst(i);
        const std::string item = W(static_cast<unsigned>(t.size())) + '\0' + t;
        if (data.size() + item.size() > 8224) {
            records += Record(soort, data);
            soort = 0x003C;
            data.clear();
        }
        data += item;
    }
    return records + Record(soort, data);
}

// The same table of `aantal` empty texts (three zero bytes each), made at once.
inline std::string LegeTekstTabel(std::size_t aantal)
{
    constexpr std::size_t perRecord = 8224 / 3;
    std::string records;
    records.reserve(3 * aantal + 4 * (aantal / perRecord + 2) + 8);
    const std::size_t eerste = std::min<std::size_t>(aantal, (8224 - 8) / 3);
    records += Record(0x00FC, D(static_cast<std::uint32_t>(aantal)) + D(static_cast<std::uint32_t>(aantal)) +
                                  std::string(3 * eerste, '\0'));
    for (std::size_t gedaan = eerste; gedaan < aantal; gedaan += perRecord)
        records += Record(0x003C, std::string(3 * std::min(perRecord, aantal - gedaan), '\0'));
    return records;
}

// `aantal` number formats of the workbook's own (numbers 164 and up, an amount) that no cell uses, as a
// workbook collects them when its sheets are copied from other workbooks over the years.
inline std::string OngebruikteFormaten(std::size_t aantal)
{
    std::string records;
    records.reserve(13 * aantal);
    for (std::size_t i = 0; i < aantal; ++i)
        records += Record(0x041E, W(static_cast<unsigned>(164 + i)) + W(4) + '\0' + "0.00");
    return records;
}

// `aantal` cell formats, each of the number format given.
inline std::string CelOpmaken(std::size_t aantal, unsigned formaat)
{
    const std::string opmaak = Record(0x00E0, W(0) + W(formaat) + std::string(16, '\0'));
    std::string records;
    records.reserve(opmaak.size() * aantal);
    for (std::size_t i = 0; i < aantal; ++i)
        records += opmaak;
    return records;
}

// Rows 0 .. rijen - 1 of whole numbers in columns 0 .. kolommen - 1 (at most 1,365), one MULRK record a row,
// every cell of the cell format given: six bytes of the stream a cell.
inline std::string RkRijen(unsigned rijen, unsigned kolommen, unsigned celOpmaak)
{
    std::string records;
    records.reserve(rijen * (10 + 6 * kolommen));
    for (unsigned r = 0; r < rijen; ++r) {
        std::string data = W(r) + W(0);
        for (unsigned k = 0; k < kolommen; ++k)
            data += W(celOpmaak) + D(((r * kolommen + k) << 2) | 0x02);
        records += Record(0x00BD, data + W(kolommen - 1));
    }
    return records;
}

// A BIFF8 shared string table of one text behind `leeg` empty CONTINUE records: the table's counts in the
// SST record, the text in the CONTINUE record after the empty ones.
inline std::string TekstAchterLegeVervolgen(std::size_t leeg, const std::string& tekst)
{
    std::string records = Record(0x00FC, D(1) + D(1));
    records.reserve(records.size() + 4 * leeg + 7 + tekst.size());
    for (std::size_t i = 0; i < leeg; ++i)
        records += Record(0x003C, "");
    return records + Record(0x003C, W(static_cast<unsigned>(tekst.size())) + '\0' + tekst);
}

// A compound document of 4096-byte sectors holding the stream as its "Workbook": a stream of any size up
// to the reader's cap, where the writer's document of 512-byte sectors holds about 7 MB.
inline std::string GrootSamengesteld(const std::string& stroom)
{
    constexpr std::size_t sector = 4096, perSector = sector / 4;
    const std::size_t stroomSectoren = (stroom.size() + sector - 1) / sector;
    // The allocation table's own sectors, then one directory sector, then the stream.
    std::size_t tabelSectoren = 1;
    while (tabelSectoren * perSector < tabelSectoren + 1 + stroomSectoren)
        ++tabelSectoren;
    std::vector<std::uint32_t> tabel(tabelSectoren * perSector, 0xFFFFFFFF);
    for (std::size_t s = 0; s < tabelSectoren; ++s)
        tabel[s] = 0xFFFFFFFD;
    tabel[tabelSectoren] = 0xFFFFFFFE;
    const std::size_t eerste = tabelSectoren + 1;
    for (std::size_t s = 0; s < stroomSectoren; ++s)
        tabel[eerste + s] = s + 1 < stroomSectoren ? static_cast<std::uint32_t>(eerste + s + 1) : 0xFFFFFFFE;
    // Version 4 (4096-byte sectors): no directory sector count, the table's sectors, the directory after
    // them, no small-stream table, no further table sectors.
    const auto tabelAantal = static_cast<std::uint32_t>(tabelSectoren);
    std::string kop = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0') + W(0x3E) +
                      W(4) + W(0xFFFE) + W(12) + W(6) + std::string(6, '\0') + D(0) + D(tabelAantal) +
                      D(tabelAantal) + D(0) + D(4096) + D(0xFFFFFFFE) + D(0) + D(0xFFFFFFFE) + D(0);
    for (std::size_t i = 0; i < 109; ++i)
        kop += D(i < tabelSectoren ? static_cast<std::uint32_t>(i) : 0xFFFFFFFF);
    kop.resize(sector, '\0');
    std::string tabelBytes;
    for (std::uint32_t t : tabel)
        tabelBytes += D(t);
    // A directory entry: the name in UTF-16 with its length in bytes (ending zero included), the kind (5 the
    // root, 2 a stream), no siblings or child but the root's one child, the first sector and the size.
    auto item = [](const std::string& naam, char soort, std::uint32_t kind, std::uint32_t begin,
                   std::uint32_t grootte) {
        std::string e;
        for (char c : naam)
            e += W(static_cast<unsigned char>(c));
        e.resize(64, '\0');
        e += W(static_cast<unsigned>(2 * (naam.size() + 1)));
        e += soort;
        e += '\x01';
        e += D(0xFFFFFFFF) + D(0xFFFFFFFF) + D(kind);
        e.resize(0x74, '\0');
        return e + D(begin) + D(grootte) + D(0);
    };
    std::string map = item("Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                      item("Workbook", 2, 0xFFFFFFFF, static_cast<std::uint32_t>(eerste),
                           static_cast<std::uint32_t>(stroom.size()));
    map.resize(sector, '\0');
    std::string inhoud = stroom;
    inhoud.resize(stroomSectoren * sector, '\0');
    return kop + tabelBytes + map + inhoud;
}

} // namespace halvorin::xls::biff
