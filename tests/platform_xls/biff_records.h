#pragma once

// BIFF records written by hand, for the tests and the benchmark of the .xls reader: records that our writer
// does not make, and the shapes of workbook that hostile files take.

#include <cstdint>
#include <cstring>
#include <string>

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

} // namespace halvorin::xls::biff
