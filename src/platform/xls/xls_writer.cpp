/*
 * Turns a workbook in memory into the bytes of an .xls file and puts them on disk. The work goes
 * in two passes: each sheet is checked and built as its own run of records, which fills a shared
 * string table on the way, and then the globals are written with that finished table, followed by
 * the sheets. The offset of a sheet is known only when it is appended, so it is patched into its
 * entry in the globals afterwards. The finished stream is wrapped in a compound document, and the
 * file is written only after that has succeeded.
 */
#include "platform/xls/xls_workbook.h"

#include "foundation/atomic_file_write.h"
#include "foundation/text_encoding.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace halvorin::xls {

namespace {

// BIFF8 record numbers.
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031,
                        kXf = 0x00E0, kStyle = 0x0293, kBoundsheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                        kExtsst = 0x00FF, kDimensions = 0x0200, kWindow2 = 0x023E, kNumber = 0x0203,
                        kLabelSst = 0x00FD;
// Limit on the data of one record, without its 4-byte header; the string table goes on in a
// CONTINUE record rather than pass it.
constexpr std::size_t kMaxRecordData = 8224;
// Formats are numbered by the order in which MaakWerkmap writes them: the style formats take 0 to
// 14, so the cell format after them is 15. Adding or removing a style format there means changing
// this number too.
constexpr std::uint16_t kCelXf = 15;   // the first cell format after the 15 style formats
// At two bytes a character plus 3 bytes in front, the longest text takes 8003 bytes, which fits in
// a record of 8224 even after the two counts (8 bytes) that open the table.
constexpr std::size_t kMaxTekst = 4000;   // so that one string always fits one record

// Appends low byte first, whatever the byte order of the machine: 0x0809 becomes 09 08.
void Woord(std::string& uit, std::uint16_t w)
{
    uit.push_back(static_cast<char>(w & 0xFF));
    uit.push_back(static_cast<char>(w >> 8));
}

void DubbelWoord(std::string& uit, std::uint32_t d)
{
    Woord(uit, static_cast<std::uint16_t>(d & 0xFFFF));
    Woord(uit, static_cast<std::uint16_t>(d >> 16));
}

// Appends one record: number, data length, data. The length field has 16 bits and is not checked
// here, so the caller keeps the data small enough.
void Record(std::string& stroom, std::uint16_t soort, const std::string& data)
{
    Woord(stroom, soort);
    Woord(stroom, static_cast<std::uint16_t>(data.size()));
    stroom += data;
}

// The characters of a Windows-1252 text as UTF-16LE; every code point of the code page is in the BMP.
std::string Utf16(const std::string& tekst)
{
    // One byte of text gives exactly one 16-bit unit, so the callers can write tekst.size() as the
    // character count. The euro sign, byte 0x80, is U+20AC and becomes AC 20.
    std::string uit;
    uit.reserve(tekst.size() * 2);
    for (unsigned char c : tekst)
        Woord(uit, static_cast<std::uint16_t>(Cp1252ToCodePoint(c)));
    return uit;
}

std::string Bof(std::uint16_t soort)
{
    std::string d;
    Woord(d, 0x0600);     // BIFF8
    Woord(d, soort);      // 0x0005 workbook globals, 0x0010 worksheet
    Woord(d, 0x0DBB);     // build
    Woord(d, 0x07CC);     // year
    DubbelWoord(d, 0);    // file history
    DubbelWoord(d, 6);    // lowest version that reads it: BIFF8
    return d;
}

std::string Lettertype()
{
    std::string d;
    Woord(d, 200);        // 10 points in twips
    Woord(d, 0);          // no attributes
    Woord(d, 0x7FFF);     // automatic colour
    Woord(d, 400);        // normal weight
    Woord(d, 0);          // no super- or subscript
    d.push_back(0);       // no underline
    d.push_back(0);       // family
    d.push_back(0);       // character set
    d.push_back(0);
    // The length must match the name appended below; a different font name needs a different
    // number here.
    d.push_back(5);       // "Arial", 8-bit characters
    d.push_back(0);
    d += "Arial";
    return d;
}

// With stijl the upper twelve bits of the third word are all set, which marks the absence of a
// parent; the cell format has zeros there and so hangs under style format 0.
std::string Opmaak(bool stijl)
{
    std::string d;
    Woord(d, 0);                          // font 0
    Woord(d, 0);                          // format "General"
    Woord(d, stijl ? 0xFFF5 : 0x0001);    // locked; a style format has no parent
    d.push_back(0x20);                    // aligned at the bottom
    d.push_back(0);                       // no rotation
    d.push_back(0);                       // no indent
    d.push_back(stijl ? static_cast<char>(0xF4) : 0);
    DubbelWoord(d, 0);                    // no borders
    DubbelWoord(d, 0);
    Woord(d, 0x20C0);                     // automatic pattern colours
    return d;
}

// The shared string table: each distinct text once, in order of first use.
struct TTekstTabel {
    // Points at the keys of index, so that each text is stored once. A std::map never moves its
    // nodes, so the pointers survive later insertions; a copy of the table would still point into
    // the original.
    std::vector<const std::string*> teksten;
    std::map<std::string, std::uint32_t> index;
    // Counts the uses, repeats included: for "a", "b", "a" it is 3, while teksten holds 2.
    std::uint32_t gebruik = 0;

    // Returns the number by which a cell refers to the text. A repeated text gets the number of
    // its first use: "a", "b", "a" gives 0, 1, 0. Numbers given out never change, so sheets can
    // store them while the table still grows.
    std::uint32_t Voeg(const std::string& tekst)
    {
        ++gebruik;
        auto [plek, nieuw] = index.emplace(tekst, static_cast<std::uint32_t>(teksten.size()));
        if (nieuw)
            teksten.push_back(&plek->first);
        return plek->second;
    }
};

// Appends the SST record (with CONTINUE records where it grows past the record limit; a string is never
// split) and the EXTSST record that points at every eighth string. begin is the stream offset of the SST.
void SchrijfTekstTabel(std::string& stroom, const TTekstTabel& tabel)
{
    // stroom must be the whole workbook stream from its first byte, because the positions noted in
    // ext are counted from there.
    constexpr std::uint16_t kPerEmmer = 8;
    std::string ext;
    Woord(ext, kPerEmmer);

    std::string data;
    DubbelWoord(data, tabel.gebruik);
    DubbelWoord(data, static_cast<std::uint32_t>(tabel.teksten.size()));
    std::uint16_t soort = kSst;
    for (std::size_t i = 0; i < tabel.teksten.size(); ++i) {
        std::string s;
        const std::string& tekst = *tabel.teksten[i];
        Woord(s, static_cast<std::uint16_t>(tekst.size()));
        s.push_back(1);   // UTF-16
        s += Utf16(tekst);
        // Close the full record before the position of the string is noted below; otherwise ext
        // would point into the record that has just ended. The first string never gets here, so
        // the counts always share a record with it.
        if (data.size() + s.size() > kMaxRecordData) {
            Record(stroom, soort, data);
            soort = kContinue;
            data.clear();
        }
        if (i % kPerEmmer == 0) {
            // Two positions of the same string: from the start of the stream, and from the start
            // of the record that holds it. The 4 is the record header, not yet written. The first
            // string stands after the two counts, so its position in the record is 4 + 8 = 12.
            DubbelWoord(ext, static_cast<std::uint32_t>(stroom.size() + 4 + data.size()));
            Woord(ext, static_cast<std::uint16_t>(4 + data.size()));
            Woord(ext, 0);
        }
        data += s;
    }
    Record(stroom, soort, data);
    Record(stroom, kExtsst, ext);
}

bool IsVerbodenInNaam(unsigned char c)
{
    return c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']';
}

// Checks one sheet against the limits before any record is built. namen holds the lower-case names
// of the sheets before it and gains this one, so one list must serve the whole workbook.
bool ControleerBlad(const TXlsBlad& blad, std::vector<std::string>& namen, std::string& fout)
{
    if (blad.Naam.empty() || blad.Naam.size() > kMaxBladNaam) {
        fout = "Werkblad \"" + blad.Naam + "\": een naam van een werkblad heeft 1 tot 31 tekens.";
        return false;
    }
    for (unsigned char c : blad.Naam)
        if (IsVerbodenInNaam(c)) {
            fout = "Werkblad \"" + blad.Naam + "\": de naam bevat een teken dat niet is toegestaan.";
            return false;
        }
    // Compared in lower case, so "Balans" and "BALANS" count as the same name.
    const std::string klein = KleineLettersTekst(blad.Naam);
    for (const std::string& ander : namen)
        if (ander == klein) {
            fout = "Werkblad \"" + blad.Naam + "\" komt twee keer voor.";
            return false;
        }
    namen.push_back(klein);
    // Exactly 65536 rows pass: the last row number is then 65535, the highest that fits the 16
    // bits of a cell record.
    if (blad.Rijen.size() > kMaxRijen) {
        fout = "Werkblad \"" + blad.Naam + "\" heeft meer dan 65536 regels.";
        return false;
    }
    for (const auto& rij : blad.Rijen) {
        if (rij.size() > kMaxKolommen) {
            fout = "Werkblad \"" + blad.Naam + "\" heeft meer dan 256 kolommen.";
            return false;
        }
        for (const TXlsCel& cel : rij) {
            if (cel.soort == TXlsCel::Soort::Tekst && cel.tekst.size() > kMaxTekst) {
                fout = "Werkblad \"" + blad.Naam + "\" heeft een tekst van meer dan 4000 tekens.";
                return false;
            }
            // Infinity and NaN are refused, since a number cell has to hold an ordinary value.
            if (cel.soort == TXlsCel::Soort::Getal && !std::isfinite(cel.getal)) {
                fout = "Werkblad \"" + blad.Naam + "\" heeft een getal dat geen waarde heeft.";
                return false;
            }
        }
    }
    return true;
}

// Builds the records of one sheet, from BOF to EOF, and adds its texts to tabel. Nothing in it
// depends on its place in the stream, so it can be built before that place is known. The sheet
// must have passed ControleerBlad, as the casts below rely on its limits.
std::string Blad(const TXlsBlad& blad, bool eerste, TTekstTabel& tabel)
{
    std::string s;
    Record(s, kBof, Bof(0x0010));
    std::size_t kolommen = 0;
    for (const auto& rij : blad.Rijen)
        kolommen = std::max(kolommen, rij.size());
    std::string d;
    // The used range as first row, last row plus one, first column, last column plus one. A sheet
    // without rows gives four zeros.
    DubbelWoord(d, 0);
    DubbelWoord(d, static_cast<std::uint32_t>(blad.Rijen.size()));
    Woord(d, 0);
    Woord(d, static_cast<std::uint16_t>(kolommen));
    Woord(d, 0);
    Record(s, kDimensions, d);
    for (std::size_t r = 0; r < blad.Rijen.size(); ++r)
        for (std::size_t k = 0; k < blad.Rijen[r].size(); ++k) {
            // An empty text is written as an empty cell, as spreadsheet programs keep it.
            const TXlsCel& cel = blad.Rijen[r][k];
            if (cel.IsLeeg() || (cel.soort == TXlsCel::Soort::Tekst && cel.tekst.empty()))
                continue;
            std::string c;
            Woord(c, static_cast<std::uint16_t>(r));
            Woord(c, static_cast<std::uint16_t>(k));
            Woord(c, kCelXf);
            if (cel.soort == TXlsCel::Soort::Getal) {
                // The double goes out as its raw bits, low half first. 1.0 is 0x3FF0000000000000,
                // so the bytes are six zeros, F0, 3F.
                std::uint64_t bits = 0;
                std::memcpy(&bits, &cel.getal, sizeof bits);
                DubbelWoord(c, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
                DubbelWoord(c, static_cast<std::uint32_t>(bits >> 32));
                Record(s, kNumber, c);
            } else {
                DubbelWoord(c, tabel.Voeg(cel.tekst));
                Record(s, kLabelSst, c);
            }
        }
    // Only the first sheet gets the bits for selected, so the workbook opens with one sheet in
    // front instead of a group of selected sheets.
    d.clear();
    Woord(d, static_cast<std::uint16_t>(0x00B6 | (eerste ? 0x0600 : 0)));   // grid, headers, zeros; selected
    Woord(d, 0);
    Woord(d, 0);
    Woord(d, 0x40);
    Woord(d, 0);
    Woord(d, 0);
    Woord(d, 0);
    DubbelWoord(d, 0);
    Record(s, kWindow2, d);
    Record(s, kEof, {});
    return s;
}

// ---- The compound document around the stream: 512-byte sectors, the stream first, then one directory
// sector, then the allocation table. A stream under 4096 bytes would belong in the small-block area, so the
// workbook stream is padded to that size (readers stop at its end-of-file record).

constexpr std::uint32_t kSector = 512;
// Marks in the allocation table that stand where the number of a next sector would be: a free
// sector, the end of a chain, and a sector of the table itself.
constexpr std::uint32_t kVrij = 0xFFFFFFFF, kEindeKeten = 0xFFFFFFFE, kTabelSector = 0xFFFFFFFD;
constexpr std::uint32_t kGeenItem = 0xFFFFFFFF;

// Overwrites four bytes in place, low byte first; the string must already reach beyond plek + 3.
void Plaats32(std::string& s, std::size_t plek, std::uint32_t d)
{
    for (int i = 0; i < 4; ++i)
        s[plek + i] = static_cast<char>((d >> (8 * i)) & 0xFF);
}

void Plaats16(std::string& s, std::size_t plek, std::uint16_t w)
{
    s[plek] = static_cast<char>(w & 0xFF);
    s[plek + 1] = static_cast<char>(w >> 8);
}

// Builds one directory entry of 128 bytes, so four of them fill the directory sector exactly. With
// soort 0 the entry is unused and keeps an empty name. kind is the number of the entry below this
// one, begin the first sector of the data.
std::string MapItem(const std::string& naam, std::uint8_t soort, std::uint32_t kind, std::uint32_t begin,
                    std::uint32_t grootte)
{
    std::string e(128, '\0');
    if (soort != 0) {
        for (std::size_t i = 0; i < naam.size(); ++i)
            Plaats16(e, 2 * i, static_cast<std::uint16_t>(static_cast<unsigned char>(naam[i])));
        // The length is in bytes and counts the closing zero: "Workbook" gives 2 * (8 + 1) = 18.
        Plaats16(e, 0x40, static_cast<std::uint16_t>(2 * (naam.size() + 1)));
        e[0x42] = static_cast<char>(soort);
        e[0x43] = 1;   // black
    }
    Plaats32(e, 0x44, kGeenItem);
    Plaats32(e, 0x48, kGeenItem);
    Plaats32(e, 0x4C, kind);
    Plaats32(e, 0x74, begin);
    Plaats32(e, 0x78, grootte);
    return e;
}

} // namespace

bool Samengesteld(std::string stroom, std::string& bytes, std::string& fout)
{
    if (stroom.size() < 4096)
        stroom.resize(4096, '\0');
    // Rounds up to whole sectors: 5000 bytes become 5120, which is 10 sectors.
    stroom.resize((stroom.size() + kSector - 1) / kSector * kSector, '\0');
    const std::uint32_t stroomSectoren = static_cast<std::uint32_t>(stroom.size() / kSector);
    std::uint32_t tabelSectoren = 1;
    // The table must also describe the directory sector and its own sectors, so its size depends
    // on itself. One table sector has 128 entries: 126 stream sectors still fit (126 + 1 + 1 =
    // 128), 127 need a second one.
    while (tabelSectoren * (kSector / 4) < stroomSectoren + 1 + tabelSectoren)
        ++tabelSectoren;
    // The header has room for the numbers of 109 table sectors. That leaves 109 * 128 - 110 =
    // 13842 sectors for the stream, or 7087104 bytes.
    if (tabelSectoren > 109) {
        fout = "De werkmap wordt te groot.";
        return false;
    }
    // Sectors are numbered from 0 after the header, so the directory gets the number that follows
    // the last stream sector. With 10 stream sectors it is 10, and the table starts at 11.
    const std::uint32_t mapSector = stroomSectoren;

    std::string kop(kSector, '\0');
    const unsigned char handtekening[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(kop.data(), handtekening, 8);
    Plaats16(kop, 0x18, 0x003E);
    Plaats16(kop, 0x1A, 0x0003);
    Plaats16(kop, 0x1C, 0xFFFE);
    // Sizes as powers of two: 2^9 = 512 must agree with kSector, and the 6 below gives small
    // blocks of 64 bytes.
    Plaats16(kop, 0x1E, 9);
    Plaats16(kop, 0x20, 6);
    Plaats32(kop, 0x2C, tabelSectoren);
    Plaats32(kop, 0x30, mapSector);
    Plaats32(kop, 0x38, 4096);
    // There is no small-block table, and no further list of table sectors beyond the one in the
    // header; both chains end at once.
    Plaats32(kop, 0x3C, kEindeKeten);
    Plaats32(kop, 0x44, kEindeKeten);
    for (std::uint32_t i = 0; i < 109; ++i)
        Plaats32(kop, 0x4C + 4 * i, i < tabelSectoren ? mapSector + 1 + i : kVrij);

    std::string map;
    // The order fixes the entry numbers: the root is 0 and points at entry 1, the stream. Two
    // unused entries fill up the sector.
    map += MapItem("Root Entry", 5, 1, kEindeKeten, 0);
    map += MapItem("Workbook", 2, kGeenItem, 0, static_cast<std::uint32_t>(stroom.size()));
    map += MapItem({}, 0, kGeenItem, 0, 0);
    map += MapItem({}, 0, kGeenItem, 0, 0);

    std::string tabel(tabelSectoren * kSector, '\0');
    // Each entry names the next sector of its chain. With 10 stream sectors, 0 to 8 point one
    // further, 9 ends the stream, 10 ends the directory, 11 is marked as table, and 12 to 127 stay
    // free.
    for (std::uint32_t i = 0; i < tabelSectoren * (kSector / 4); ++i) {
        std::uint32_t waarde = kVrij;
        if (i < stroomSectoren)
            waarde = i + 1 == stroomSectoren ? kEindeKeten : i + 1;
        else if (i == mapSector)
            waarde = kEindeKeten;
        else if (i <= mapSector + tabelSectoren)
            waarde = kTabelSector;
        Plaats32(tabel, 4 * i, waarde);
    }
    bytes = kop + stroom + map + tabel;
    return true;
}

bool MaakWerkmap(const TXlsWerkmap& werkmap, std::string& bytes, std::string& fout)
{
    std::vector<std::string> namen;
    for (const TXlsBlad& blad : werkmap.Bladen)
        if (!ControleerBlad(blad, namen, fout))
            return false;

    // The sheets are built first although they come last in the stream: the string table stands
    // before them and is complete only when the last sheet has added its texts.
    TTekstTabel tabel;
    std::vector<std::string> bladen;
    for (std::size_t i = 0; i < werkmap.Bladen.size(); ++i)
        bladen.push_back(Blad(werkmap.Bladen[i], i == 0, tabel));

    std::string stroom;
    Record(stroom, kBof, Bof(0x0005));
    std::string d;
    Woord(d, 1200);   // UTF-16
    Record(stroom, kCodepage, d);
    d.clear();
    for (std::uint16_t w : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Woord(d, w);
    Record(stroom, kWindow1, d);
    for (int i = 0; i < 5; ++i)   // Excel skips font number 4; five keep the numbering whole
        Record(stroom, kFont, Lettertype());
    // Fifteen style formats and then the cell format, in this order, because kCelXf counts on it.
    for (int i = 0; i < 15; ++i)
        Record(stroom, kXf, Opmaak(true));
    Record(stroom, kXf, Opmaak(false));
    d.clear();
    Woord(d, 0x8000);
    d.push_back(0);                      // "Normal"
    d.push_back(static_cast<char>(0xFF));
    Record(stroom, kStyle, d);
    std::vector<std::size_t> posities;
    for (const TXlsBlad& blad : werkmap.Bladen) {
        // The place of the offset field: the record about to be written starts at stroom.size(),
        // and its data follows a header of 4 bytes.
        posities.push_back(stroom.size() + 4);
        d.assign(4, '\0');                       // the sheet's offset, filled in below
        Woord(d, 0);                             // visible worksheet
        d.push_back(static_cast<char>(blad.Naam.size()));
        d.push_back(1);
        d += Utf16(blad.Naam);
        Record(stroom, kBoundsheet, d);
    }
    SchrijfTekstTabel(stroom, tabel);
    Record(stroom, kEof, {});
    for (std::size_t i = 0; i < bladen.size(); ++i) {
        // The sheet starts at the present end of the stream, so its offset is taken before it is
        // appended. A stream too long for 32-bit offsets is refused by Samengesteld, so a cut-off
        // offset never reaches the caller.
        Plaats32(stroom, posities[i], static_cast<std::uint32_t>(stroom.size()));
        stroom += bladen[i];
    }
    return Samengesteld(std::move(stroom), bytes, fout);
}

bool SchrijfWerkmap(const std::string& bestand, const TXlsWerkmap& werkmap, std::string& fout)
{
    // The whole file is made in memory first, so a workbook that breaks a limit is refused before
    // the disk is touched.
    std::string bytes;
    if (!MaakWerkmap(werkmap, bytes, fout))
        return false;
    std::string reden;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), bytes, &reden)) {
        fout = "Kan bestand " + bestand + " niet schrijven: " + reden;
        return false;
    }
    return true;
}

} // namespace halvorin::xls
