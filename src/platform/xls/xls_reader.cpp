#include "platform/xls/xls_workbook.h"

#include "foundation/kept_characters.h"
#include "foundation/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace halvorin::xls {

namespace {

// ---- The first pass: the compound document is read strictly, the workbook stream taken out of it, and its
// BIFF records checked for what they claim (whole records, texts inside their record, the sheets' used
// ranges and the shared string count within what a file of this size can hold), before anything is
// allocated for the cells.

constexpr std::uint32_t kEindeKeten = 0xFFFFFFFE;
// The reason for a file that is no workbook at all: the reader then says only that it cannot read it.
constexpr const char* kGeenWerkmap = "het bestand is geen werkmap van Excel 97-2003";
// The reason for a file the reader cannot read, whatever stopped it (a record that does not hold what it
// claims, sheets that overlap, memory that ran out).
constexpr const char* kBeschadigd = "het bestand is beschadigd";
// The reason for a workbook whose sheets claim or make more than the budget below allows.
constexpr const char* kTeVeelCellen = "de bladen geven meer cellen op dan de import kan lezen";
constexpr std::size_t kMaxRecord = 8224;
// The memory that the reader may build for one file, in bytes: the list of the stream's records, the shared
// strings, the sheets with their rows, cells and texts. A fixed room far above any real annual-accounts
// workbook (a quarter million empty cells), half a cell more for each byte of records that the workbook
// stream holds (a cell takes a few bytes of the stream at least; zero bytes after the last record, in the
// stream or in the file, are padding and give nothing), and never more than the cap, so that with the
// stream beside it any read stays within a few hundred MB.
constexpr std::uint64_t kVastGeheugen = (std::uint64_t{1} << 18) * sizeof(TXlsCel);
constexpr std::uint64_t kGeheugenPerByte = sizeof(TXlsCel) / 2;
constexpr std::uint64_t kMaxGeheugen = std::uint64_t{160} << 20;
// The largest workbook file read (a real annual-accounts workbook is well under a megabyte).
constexpr std::uintmax_t kMaxWerkmapBestand = 32u * 1024 * 1024;

std::uint32_t Lees32(const std::string& s, std::size_t plek)
{
    std::uint32_t d = 0;
    for (int i = 3; i >= 0; --i)
        d = (d << 8) | static_cast<unsigned char>(s[plek + static_cast<std::size_t>(i)]);
    return d;
}

std::uint16_t Lees16(const std::string& s, std::size_t plek)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[plek]) |
                                      (static_cast<unsigned char>(s[plek + 1]) << 8));
}

class TCompoundLezer {
public:
    explicit TCompoundLezer(const std::string& bytes) : bytes_(bytes) {}

    bool Lees(std::string& stroom)
    {
        static const unsigned char handtekening[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (bytes_.size() < 512 || bytes_.compare(0, 8, reinterpret_cast<const char*>(handtekening), 8) != 0)
            return false;
        samengesteld_ = true;
        const std::uint16_t schuif = Lees16(bytes_, 0x1E);
        if ((schuif != 9 && schuif != 12) || Lees16(bytes_, 0x20) != 6 || Lees16(bytes_, 0x1C) != 0xFFFE)
            return false;
        sector_ = std::size_t{1} << schuif;
        if (bytes_.size() < sector_)
            return false;
        sectoren_ = (bytes_.size() - sector_) / sector_;   // whole sectors after the header
        if (!LeesTabel())
            return false;
        std::string map;
        if (!Keten(Lees32(bytes_, 0x30), map) || map.empty())
            return false;
        const std::uint32_t klein = Lees32(bytes_, 0x38);
        std::size_t item = std::string::npos;
        for (std::size_t e = 0; e + 128 <= map.size(); e += 128) {
            if (map[e + 0x42] != 2)
                continue;
            const std::string naam = Naam(map, e);
            if (naam == "workbook" || (naam == "book" && item == std::string::npos)) {
                item = e;
                if (naam == "workbook")
                    break;
            }
        }
        if (item == std::string::npos || map[0x42] != 5)
            return false;
        const std::uint32_t grootte = Lees32(map, item + 0x78);
        const std::uint32_t begin = Lees32(map, item + 0x74);
        if (grootte < klein) {
            std::string kleinGebied, kleinTabel;
            if (!Keten(Lees32(map, 0x74), kleinGebied) || !Keten(Lees32(bytes_, 0x3C), kleinTabel))
                return false;
            if (!KleineKeten(begin, kleinGebied, kleinTabel, stroom))
                return false;
        } else {
            // The stream's room at once: grown sector by sector it would take up to twice its size.
            stroom.reserve(std::min<std::size_t>(grootte + sector_, bytes_.size()));
            if (!Keten(begin, stroom))
                return false;
        }
        if (stroom.size() < grootte)
            return false;
        stroom.resize(grootte);
        return true;
    }

private:
    std::string Naam(const std::string& map, std::size_t e) const
    {
        const std::uint16_t lengte = Lees16(map, e + 0x40);
        std::string naam;
        for (std::size_t i = 0; i + 2 < lengte && i < 64; i += 2) {
            const std::uint16_t c = Lees16(map, e + i);
            naam.push_back(c < 128 ? static_cast<char>(std::tolower(c)) : '?');
        }
        return naam;
    }

    std::size_t Plek(std::uint32_t sector) const { return (static_cast<std::size_t>(sector) + 1) * sector_; }

    bool LeesTabel()
    {
        std::vector<std::uint32_t> tabelSectoren;
        for (std::size_t i = 0; i < 109; ++i) {
            const std::uint32_t s = Lees32(bytes_, 0x4C + 4 * i);
            if (s == 0xFFFFFFFF || s == kEindeKeten)
                continue;
            tabelSectoren.push_back(s);
        }
        std::uint32_t dubbel = Lees32(bytes_, 0x44);
        std::size_t stappen = 0;
        const std::size_t perSector = sector_ / 4;
        while (dubbel != kEindeKeten && dubbel != 0xFFFFFFFF) {
            if (dubbel >= sectoren_ || ++stappen > sectoren_)
                return false;
            for (std::size_t i = 0; i + 1 < perSector; ++i) {
                const std::uint32_t s = Lees32(bytes_, Plek(dubbel) + 4 * i);
                if (s != 0xFFFFFFFF && s != kEindeKeten)
                    tabelSectoren.push_back(s);
            }
            dubbel = Lees32(bytes_, Plek(dubbel) + 4 * (perSector - 1));
        }
        if (tabelSectoren.empty() || tabelSectoren.size() > sectoren_)
            return false;
        tabel_.reserve(tabelSectoren.size() * perSector);
        for (std::uint32_t s : tabelSectoren) {
            if (s >= sectoren_)
                return false;
            for (std::size_t i = 0; i < perSector; ++i)
                tabel_.push_back(Lees32(bytes_, Plek(s) + 4 * i));
        }
        return true;
    }

    // The sectors of a chain, in order; false on a sector outside the file or a chain that loops.
    bool Keten(std::uint32_t sector, std::string& uit) const
    {
        uit.clear();
        std::size_t stappen = 0;
        while (sector != kEindeKeten) {
            if (sector >= sectoren_ || sector >= tabel_.size() || ++stappen > sectoren_)
                return false;
            uit.append(bytes_, Plek(sector), sector_);
            sector = tabel_[sector];
        }
        return true;
    }

    static bool KleineKeten(std::uint32_t sector, const std::string& gebied, const std::string& tabel,
                            std::string& uit)
    {
        uit.clear();
        const std::size_t aantal = std::min(gebied.size() / 64, tabel.size() / 4);
        std::size_t stappen = 0;
        while (sector != kEindeKeten) {
            if (sector >= aantal || ++stappen > aantal)
                return false;
            uit.append(gebied, static_cast<std::size_t>(sector) * 64, 64);
            sector = Lees32(tabel, 4 * static_cast<std::size_t>(sector));
        }
        return true;
    }

public:
    // Whether the bytes start as a compound document (a failure after that is a damaged one).
    bool Samengesteld() const { return samengesteld_; }

private:
    const std::string& bytes_;
    bool samengesteld_ = false;
    std::size_t sector_ = 512;
    std::size_t sectoren_ = 0;
    std::vector<std::uint32_t> tabel_;
};

// Whether a text inside a record fits the record: its count at plek (8 or 16 bits), in BIFF8 followed by
// an option byte (two-byte characters, a run count, an extension size) before the characters. The reader
// copies as many characters as the count says.
bool TekstPast(const std::string& stroom, std::size_t data, std::size_t lengte, std::size_t plek, bool breed,
               bool biff8)
{
    const std::size_t kop = plek + (breed ? 2 : 1);
    if (kop > lengte)
        return false;
    const std::size_t tekens = breed ? Lees16(stroom, data + plek) : static_cast<unsigned char>(stroom[data + plek]);
    if (!biff8)
        return kop + tekens <= lengte;
    if (kop + 1 > lengte)
        return false;
    const auto opties = static_cast<unsigned char>(stroom[data + kop]);
    const std::size_t extra = ((opties & 0x08) ? 2 : 0) + ((opties & 0x04) ? 4 : 0);
    return kop + 1 + extra + tekens * ((opties & 0x01) ? 2 : 1) <= lengte;
}

// The budget for a stream whose records end at inhoud.
std::uint64_t GeheugenBudget(std::size_t inhoud)
{
    return std::min(kMaxGeheugen, kVastGeheugen + kGeheugenPerByte * inhoud);
}

// Where the records of the stream end: after the last record that is not four zero bytes, and before a
// record that would run past the stream's end. What follows is padding.
std::size_t EindeInhoud(const std::string& stroom)
{
    std::size_t eind = 0;
    for (std::size_t plek = 0; plek + 4 <= stroom.size();) {
        const std::size_t lengte = Lees16(stroom, plek + 2);
        if (plek + 4 + lengte > stroom.size())
            break;
        if (lengte != 0 || Lees16(stroom, plek) != 0)
            eind = plek + 4 + lengte;
        plek += 4 + lengte;
    }
    return eind;
}

// Walks the BIFF records of the stream and checks what they claim.
bool ControleerRecords(const std::string& stroom, std::string& reden)
{
    const std::string beschadigd = kBeschadigd;
    if (stroom.size() < 8 || Lees16(stroom, 0) != 0x0809) {
        reden = kGeenWerkmap;
        return false;
    }
    const std::uint16_t versie = Lees16(stroom, 4);
    if (versie != 0x0600 && versie != 0x0500) {
        reden = kGeenWerkmap;
        return false;
    }
    // The cells that the sheets' used ranges claim, each at the memory of an empty cell.
    std::uint64_t cellen = 0;
    const std::uint64_t maxCellen = GeheugenBudget(EindeInhoud(stroom)) / sizeof(TXlsCel);
    std::size_t plek = 0;
    while (plek + 4 <= stroom.size()) {
        const std::uint16_t soort = Lees16(stroom, plek);
        const std::size_t lengte = Lees16(stroom, plek + 2);
        if (lengte > kMaxRecord || plek + 4 + lengte > stroom.size()) {
            // Padding of zero bytes after the last record is allowed; anything else is a cut-off record.
            if (stroom.find_first_not_of('\0', plek) == std::string::npos)
                break;
            reden = beschadigd;
            return false;
        }
        const std::size_t data = plek + 4;
        const bool biff8 = versie == 0x0600;
        // The texts of the records that the reader takes: number formats, sheet names, cells with a text,
        // formula results and fonts.
        bool tekstGoed = true;
        switch (soort) {
        case 0x041E: tekstGoed = TekstPast(stroom, data, lengte, 2, biff8, biff8); break;
        case 0x0085: tekstGoed = TekstPast(stroom, data, lengte, 6, false, biff8); break;
        case 0x0204: tekstGoed = TekstPast(stroom, data, lengte, 6, true, biff8); break;
        case 0x0207: tekstGoed = TekstPast(stroom, data, lengte, 0, true, biff8); break;
        case 0x0031: tekstGoed = TekstPast(stroom, data, lengte, 14, false, biff8); break;
        default: break;
        }
        if (!tekstGoed) {
            reden = beschadigd;
            return false;
        }
        if (soort == 0x0200) {
            // The used range: BIFF8 keeps 32-bit rows, BIFF5 16-bit; take the larger reading, plus one for a
            // reader that counts the last row and column as inclusive.
            std::uint64_t rijen = 0, kolommen = 0;
            if (lengte >= 10) {
                rijen = std::max<std::uint64_t>(rijen, Lees16(stroom, data + 2));
                kolommen = std::max<std::uint64_t>(kolommen, Lees16(stroom, data + 6));
            }
            if (lengte >= 12) {
                rijen = std::max<std::uint64_t>(rijen, Lees32(stroom, data + 4));
                kolommen = std::max<std::uint64_t>(kolommen, Lees16(stroom, data + 10));
            }
            if (rijen > kMaxRijen || kolommen > kMaxKolommen) {
                reden = beschadigd;
                return false;
            }
            cellen += (rijen + 1) * (kolommen + 1);
            if (cellen > maxCellen) {
                reden = kTeVeelCellen;
                return false;
            }
        } else if (soort == 0x00FC && lengte >= 8) {
            // The shared strings: each takes three bytes of the stream at least.
            const std::uint64_t aantal = std::max(Lees32(stroom, data), Lees32(stroom, data + 4));
            if (aantal > stroom.size() / 3) {
                reden = beschadigd;
                return false;
            }
        }
        plek = data + lengte;
    }
    return true;
}

} // namespace

bool LeesWerkmapStroom(const std::string& bestand, std::string& stroom, std::string& reden)
{
    stroom.clear();
    try {
        TCompoundLezer lezer(bestand);
        if (!lezer.Lees(stroom)) {
            stroom.clear();
            reden = lezer.Samengesteld() ? kBeschadigd : kGeenWerkmap;
            return false;
        }
        if (!ControleerRecords(stroom, reden)) {
            stroom.clear();
            return false;
        }
        return true;
    } catch (...) {
        // Memory for the stream that ran out: the file cannot be read.
        stroom.clear();
        stroom.shrink_to_fit();
        reden = kBeschadigd;
        return false;
    }
}

const TXlsCel& Cel(const TXlsBlad& blad, std::size_t rij, std::size_t kolom)
{
    static const TXlsCel leeg;
    if (rij >= blad.Rijen.size() || kolom >= blad.Rijen[rij].size())
        return leeg;
    return blad.Rijen[rij][kolom];
}

const std::u32string* Bron(const TXlsBlad& blad, std::size_t rij, std::size_t kolom)
{
    const auto bron = blad.Bronnen.find({rij, kolom});
    return bron == blad.Bronnen.end() ? nullptr : &bron->second;
}

namespace {

// ---- The second pass: the BIFF records of the stream that passed, read into sheets. Every read is checked
// against the record it belongs to; a record that does not hold what it claims makes the file damaged.

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C, kFilepass = 0x002F,
                        kDatemode = 0x0022, kFormat = 0x041E, kXf = 0x00E0, kBoundsheet = 0x0085,
                        kSst = 0x00FC, kDimensions = 0x0200, kNumber = 0x0203, kRk = 0x027E, kMulrk = 0x00BD,
                        kLabelsst = 0x00FD, kLabel = 0x0204, kRstring = 0x00D6, kFormula = 0x0006,
                        kString = 0x0207, kBoolerr = 0x0205;

// Eight bytes a record: a stream of empty records has one for every four bytes of the file. Offsets fit in
// 32 bits, as the file the reader takes is at most kMaxWerkmapBestand.
struct TRecord {
    std::uint32_t begin = 0;   // offset of the record's header in the stream
    std::uint16_t soort = 0;
    std::uint16_t lengte = 0;

    std::size_t Data() const { return std::size_t{begin} + 4; }   // offset of its data
};

// Thrown inside the reader for a record that does not hold what it claims; LeesStroom turns it into the
// Dutch reason.
struct TBeschadigd {
    const char* reden;
};

[[noreturn]] void Beschadigd(const char* reden = kBeschadigd)
{
    throw TBeschadigd{reden};
}

// Reads a record and the CONTINUE records right after it as one run of bytes. Characters of a text that run
// on into a CONTINUE record start there with a new option byte that says whether they are one or two bytes.
class TRecordLezer {
public:
    // The parts are not copied: the reader walks them in the list of records, so that a chain of millions of
    // CONTINUE records costs no memory beside that list and each part is passed once.
    TRecordLezer(const std::string& stroom, const std::vector<TRecord>& records, std::size_t index)
        : stroom_(stroom), records_(records), deel_(index)
    {
    }

    unsigned char Byte()
    {
        NaarVolgendDeel();
        return static_cast<unsigned char>(stroom_[records_[deel_].Data() + plek_++]);
    }

    std::uint16_t Woord()
    {
        const unsigned lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }

    std::uint32_t DubbelWoord()
    {
        const std::uint32_t lo = Woord();
        return lo | (static_cast<std::uint32_t>(Woord()) << 16);
    }

    void Sla(std::uint64_t aantal)
    {
        while (aantal > 0) {
            NaarVolgendDeel();
            const std::size_t hier = std::min<std::uint64_t>(aantal, records_[deel_].lengte - plek_);
            plek_ += hier;
            aantal -= hier;
        }
    }

    // A text of the given number of characters. In BIFF8 the characters are one byte (the low half of a
    // UTF-16 unit) or two (UTF-16) as the option byte says; in BIFF5 they are bytes of the code page, taken
    // as the Windows-1252 of the system. A character Windows-1252 cannot hold keeps its plain form (Cp1252Vorm),
    // else it becomes "?"; Vervangen() tells afterwards whether that happened in this text. With bron: the
    // characters as the file holds them (in BIFF5 the bytes), for a check that the replacement must not
    // change (a "?" the file did not hold).
    std::string Tekst(std::size_t tekens, bool biff8, unsigned char opties, std::u32string* bron = nullptr)
    {
        vervangen_ = false;
        std::string uit;
        uit.reserve(tekens);   // at most a character for each one the count gives
        if (!biff8) {
            for (std::size_t i = 0; i < tekens; ++i) {
                uit.push_back(static_cast<char>(Byte()));
                if (bron)
                    bron->push_back(static_cast<unsigned char>(uit.back()));
            }
            return uit;
        }
        bool breed = (opties & 0x01) != 0;
        char16_t hoog = 0;   // the first half of a surrogate pair
        const auto voeg = [&](char32_t cp) {
            if (bron)
                bron->push_back(cp);
            const char byte = Cp1252FromCodePoint(cp);
            if (byte != '?' || cp == U'?') {
                uit.push_back(byte);
                return;
            }
            vervangen_ = true;
            uit += Cp1252Vorm(cp);
        };
        for (std::size_t i = 0; i < tekens; ++i) {
            if (plek_ == records_[deel_].lengte && VolgtDeel()) {
                ++deel_;
                plek_ = 0;
                breed = (Byte() & 0x01) != 0;
            }
            const char16_t eenheid = breed ? static_cast<char16_t>(Woord()) : static_cast<char16_t>(Byte());
            if (hoog != 0 && eenheid >= 0xDC00 && eenheid <= 0xDFFF) {
                voeg(0x10000 + ((static_cast<char32_t>(hoog) - 0xD800) << 10) + (eenheid - 0xDC00));
                hoog = 0;
                continue;
            }
            if (hoog != 0)
                voeg(0xFFFD);   // half of a pair: no character
            hoog = 0;
            if (eenheid >= 0xD800 && eenheid <= 0xDBFF)
                hoog = eenheid;
            else if (eenheid >= 0xDC00 && eenheid <= 0xDFFF)
                voeg(0xFFFD);
            else
                voeg(eenheid);
        }
        if (hoog != 0)
            voeg(0xFFFD);
        return uit;
    }

    // Whether the last text read had a character that Windows-1252 could not hold as it was.
    bool Vervangen() const { return vervangen_; }

private:
    // Whether a CONTINUE record follows the part read now.
    bool VolgtDeel() const { return deel_ + 1 < records_.size() && records_[deel_ + 1].soort == kContinue; }

    void NaarVolgendDeel()
    {
        while (plek_ >= records_[deel_].lengte) {
            if (!VolgtDeel())
                Beschadigd();
            ++deel_;
            plek_ = 0;
        }
    }

    const std::string& stroom_;
    const std::vector<TRecord>& records_;
    std::size_t deel_;   // the index of the part read now in the list of records
    std::size_t plek_ = 0;
    bool vervangen_ = false;
};

// How a number cell is shown: a number format that shows a date or a time makes the cell the text of that
// date or time ("2021-12-31", "13:45:00", "2021-12-31 13:45:00"), as a spreadsheet program shows it.
enum class TDatumSoort : unsigned char { Geen, Datum, Tijd, DatumTijd };

TDatumSoort IngebouwdFormaat(std::uint16_t formaat)
{
    if ((formaat >= 14 && formaat <= 17) || (formaat >= 27 && formaat <= 36) ||
        (formaat >= 50 && formaat <= 58))
        return TDatumSoort::Datum;
    if ((formaat >= 18 && formaat <= 21) || (formaat >= 45 && formaat <= 47))
        return TDatumSoort::Tijd;
    if (formaat == 22)
        return TDatumSoort::DatumTijd;
    return TDatumSoort::Geen;
}

// The letters of a number format outside quoted texts, escaped characters and colour or locale brackets:
// d, y (and m beside them) make a date, h, s (and m beside them) a time.
TDatumSoort EigenFormaat(const std::string& code)
{
    bool datum = false, tijd = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            const std::size_t eind = code.find('"', i + 1);
            if (eind == std::string::npos)
                break;
            i = eind;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t eind = code.find(']', i + 1);
            if (eind == std::string::npos)
                break;
            // [h], [mm], [ss]: elapsed time; anything else in brackets is a colour, condition or locale.
            const std::string binnen = code.substr(i + 1, eind - i - 1);
            if (!binnen.empty() && binnen.find_first_not_of("hHmMsS") == std::string::npos)
                tijd = true;
            i = eind;
        } else if (c == 'd' || c == 'y') {
            datum = true;
        } else if (c == 'h' || c == 's') {
            tijd = true;
        }
    }
    if (datum && tijd)
        return TDatumSoort::DatumTijd;
    if (datum)
        return TDatumSoort::Datum;
    if (tijd)
        return TDatumSoort::Tijd;
    // Only m: a month ("mmm yyyy" has a y; "mmm" alone names a month).
    for (char c : code)
        if (c == 'm' || c == 'M')
            return TDatumSoort::Datum;
    return TDatumSoort::Geen;
}

// The text of a date serial: days since 30 December 1899 (or since 1 January 1904 in a workbook of that date
// system), the fraction the time of day. Outside the years 1900 to 9999 the cell stays a number.
bool DatumTekst(double serie, bool sinds1904, TDatumSoort soort, std::string& uit)
{
    if (soort == TDatumSoort::Geen || !(serie >= 0) || serie >= 2958466.0)
        return false;
    // Seconds of the whole serial, rounded half away from zero.
    auto seconden = static_cast<std::int64_t>(std::floor(serie * 86400.0 + 0.5));
    std::int64_t dagen = seconden / 86400;
    seconden %= 86400;
    // The spreadsheet's day 60 is 29 February 1900, a day that did not exist: days before it count from 31
    // December 1899.
    if (!sinds1904 && dagen < 61)
        dagen += 1;
    // Days since 1970-01-01, then the civil date (the proleptic Gregorian calendar).
    std::int64_t z = dagen + (sinds1904 ? -24107 : -25569) + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t dag = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t maand = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t jaar = yoe + era * 400 + (maand <= 2 ? 1 : 0);
    char tekst[40] = {};
    const int u = static_cast<int>(seconden / 3600), m = static_cast<int>(seconden / 60 % 60),
              s = static_cast<int>(seconden % 60);
    switch (soort) {
    case TDatumSoort::Datum:
        std::snprintf(tekst, sizeof tekst, "%04d-%02d-%02d", static_cast<int>(jaar), static_cast<int>(maand),
                      static_cast<int>(dag));
        break;
    case TDatumSoort::Tijd:
        std::snprintf(tekst, sizeof tekst, "%02d:%02d:%02d", u, m, s);
        break;
    case TDatumSoort::DatumTijd:
        std::snprintf(tekst, sizeof tekst, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(jaar),
                      static_cast<int>(maand), static_cast<int>(dag), u, m, s);
        break;
    case TDatumSoort::Geen:
        return false;
    }
    uit = tekst;
    return true;
}

double RkGetal(std::uint32_t rk)
{
    double waarde;
    if (rk & 0x02) {
        waarde = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&waarde, &bits, sizeof waarde);
    }
    return (rk & 0x01) ? waarde / 100 : waarde;
}

double Dubbel(const std::string& s, std::size_t plek)
{
    const std::uint64_t bits = Lees32(s, plek) | (static_cast<std::uint64_t>(Lees32(s, plek + 4)) << 32);
    double waarde;
    std::memcpy(&waarde, &bits, sizeof waarde);
    return waarde;
}

// What one file may make the reader build and walk, all sheets together. Memory: the list of records, the
// shared strings (each string and its characters), the number formats, the sheets, every row of a sheet's
// used range, every cell a row holds (a row widened by a cell in its last column holds all the cells before
// it) and the characters of each text, charged before they are made, against the file's memory budget.
// Records: every record a sheet's reading passes, against the records the stream holds. The sheets of a real
// workbook lie apart, so each record is passed once; sheet entries that point into one another would make
// the reader pass the same records again and again.
struct TLeesBudget {
    std::uint64_t geheugen = 0;
    std::size_t records = 0;
};

// The heap memory that a text holds beside its string: none for a short text kept inside the string, else
// its room with the ending zero and the allocator's own eight bytes, in the allocator's steps of 16.
std::uint64_t TekstGeheugen(const std::string& tekst)
{
    static const std::size_t binnen = std::string().capacity();
    if (tekst.capacity() <= binnen)
        return 0;
    return std::max<std::uint64_t>(32, (tekst.capacity() + 1 + 8 + 15) / 16 * 16);
}

// The same for the characters of a replaced text as the file holds them.
std::uint64_t BronGeheugen(const std::u32string& bron)
{
    return bron.empty() ? 0 : (bron.capacity() * sizeof(char32_t) + 4 + 8 + 15) / 16 * 16;
}

class TBiffLezer {
public:
    explicit TBiffLezer(const std::string& stroom) : stroom_(stroom)
    {
        if (stroom.size() > kMaxWerkmapBestand)
            Beschadigd();
        // The records up to the end of the content: the zero padding after it is not listed (the first pass
        // refused anything else there). Counted first, so that the list is made once at its size.
        const std::size_t inhoud = EindeInhoud(stroom);
        over_.geheugen = GeheugenBudget(inhoud);
        std::size_t aantal = 0;
        for (std::size_t plek = 0; plek < inhoud; plek += 4 + Lees16(stroom, plek + 2))
            ++aantal;
        RekenGeheugen(aantal * sizeof(TRecord));
        records_.reserve(aantal);
        for (std::size_t plek = 0; plek < inhoud;) {
            const std::uint16_t lengte = Lees16(stroom, plek + 2);
            records_.push_back({static_cast<std::uint32_t>(plek), Lees16(stroom, plek), lengte});
            plek += 4 + lengte;
        }
        over_.records = records_.size();
    }

    // False when the workbook is protected with a password.
    bool Lees(TXlsWerkmap& werkmap)
    {
        if (records_.empty() || records_[0].soort != kBof || records_[0].lengte < 4)
            Beschadigd();
        biff8_ = Lees16(stroom_, records_[0].Data()) == 0x0600;
        if (Lees16(stroom_, records_[0].Data() + 2) != 0x0005)
            Beschadigd();
        struct TBladVerwijzing {
            std::uint32_t begin;
            std::string naam;
            bool vervangen;   // a character of the name was replaced
            bool geldig;      // the name as the file holds it keeps the format's rules
        };
        std::vector<TBladVerwijzing> bladen;
        std::size_t i = 1;
        for (; i < records_.size() && records_[i].soort != kEof; ++i) {
            const TRecord& r = records_[i];
            switch (r.soort) {
            case kFilepass:
                return false;
            case kDatemode:
                sinds1904_ = r.lengte >= 2 && Lees16(stroom_, r.Data()) == 1;
                break;
            case kFormat: {
                TRecordLezer lezer(stroom_, records_, i);
                const std::uint16_t nummer = lezer.Woord();
                const std::size_t tekens = biff8_ ? lezer.Woord() : lezer.Byte();
                const unsigned char opties = biff8_ ? lezer.Byte() : 0;
                const TDatumSoort soort = EigenFormaat(lezer.Tekst(tekens, biff8_, opties));
                RekenGeheugen(2 * sizeof(formaten_[0]));   // a list that grows by doubling
                formaten_.push_back({nummer, soort});
                break;
            }
            case kXf:
                if (r.lengte < 4)
                    Beschadigd();
                RekenGeheugen(2 * sizeof(celFormaten_[0]));
                celFormaten_.push_back(Lees16(stroom_, r.Data() + 2));
                break;
            case kBoundsheet: {
                TRecordLezer lezer(stroom_, records_, i);
                const std::uint32_t begin = lezer.DubbelWoord();
                lezer.Byte();   // hidden or shown
                const unsigned char soort = lezer.Byte();
                const std::size_t tekens = lezer.Byte();
                const unsigned char opties = biff8_ ? lezer.Byte() : 0;
                // The name's rules hold for the characters the file gives (a character replaced by "?" does not
                // make it a name with a "?"); its length counts them as the file does.
                std::u32string bron;
                std::string naam = lezer.Tekst(tekens, biff8_, opties, &bron);
                const bool geldig = tekens >= 1 && tekens <= kMaxBladNaam &&
                                    bron.find_first_of(std::u32string_view(U"\0:\\/?*[]", 8)) == std::u32string::npos;
                // Only worksheets hold cells; a chart or macro sheet is passed over. Each sheet costs its
                // entry here (in a list that grows by doubling) and its sheet in the workbook.
                if (soort == 0x00) {
                    RekenGeheugen(2 * sizeof(TBladVerwijzing) + sizeof(TXlsBlad) + TekstGeheugen(naam));
                    bladen.push_back({begin, std::move(naam), lezer.Vervangen(), geldig});
                }
                else if (soort != 0x02 && soort != 0x01 && soort != 0x06)
                    Beschadigd();
                break;
            }
            case kSst:
                LeesTekstTabel(i);
                break;
            default:
                break;
            }
        }
        if (i == records_.size())
            Beschadigd();
        ZetCelSoorten();
        if (bladen.empty())
            Beschadigd("er staat geen blad in de werkmap");
        // Two sheet entries at one sheet: a workbook names each sheet once.
        std::vector<std::uint32_t> plekken;
        plekken.reserve(bladen.size());
        for (const auto& verwijzing : bladen)
            plekken.push_back(verwijzing.begin);
        std::sort(plekken.begin(), plekken.end());
        if (std::adjacent_find(plekken.begin(), plekken.end()) != plekken.end())
            Beschadigd();
        TXlsWerkmap gelezen;
        gelezen.Bladen.reserve(bladen.size());
        for (auto& verwijzing : bladen) {
            TXlsBlad blad;
            blad.Naam = std::move(verwijzing.naam);
            blad.NaamVervangen = verwijzing.vervangen;
            if (!verwijzing.geldig)
                Beschadigd("een blad heeft een ongeldige naam");
            LeesBlad(verwijzing.begin, blad);
            gelezen.Bladen.push_back(std::move(blad));
        }
        werkmap = std::move(gelezen);
        return true;
    }

private:
    // The shared strings: the count the record gives, each a text with its option byte and the lengths of
    // its formatting runs and extension, which follow the characters and are passed over.
    void LeesTekstTabel(std::size_t index)
    {
        TRecordLezer lezer(stroom_, records_, index);
        lezer.DubbelWoord();
        const std::uint32_t aantal = lezer.DubbelWoord();
        teksten_.clear();
        vervangenTeksten_.clear();
        const std::size_t ruimte = std::min<std::size_t>(aantal, stroom_.size() / 3);
        RekenGeheugen(ruimte * sizeof(std::string));
        teksten_.reserve(ruimte);
        for (std::uint32_t t = 0; t < aantal; ++t) {
            const std::size_t tekens = biff8_ ? lezer.Woord() : lezer.Byte();
            const unsigned char opties = lezer.Byte();
            const std::size_t opmaak = (opties & 0x08) ? lezer.Woord() : 0;
            const std::uint32_t uitbreiding = (opties & 0x04) ? lezer.DubbelWoord() : 0;
            if (teksten_.size() == teksten_.capacity())
                RekenGeheugen(teksten_.capacity() * sizeof(std::string));   // the list doubles
            std::u32string bron;
            teksten_.push_back(lezer.Tekst(tekens, true, opties, &bron));
            RekenGeheugen(TekstGeheugen(teksten_.back()));
            if (lezer.Vervangen()) {
                RekenGeheugen(4 * sizeof(std::size_t) + BronGeheugen(bron));   // a node of the map
                vervangenTeksten_.emplace(teksten_.size() - 1, std::move(bron));
            }
            lezer.Sla(4 * static_cast<std::uint64_t>(opmaak) + uitbreiding);
        }
    }

    // The date kind of every cell format, once the globals are read (a cell format may come before the
    // number format it names): the workbook's own number format of that number, the first one when there
    // are more, else the built-in one. A number cell then looks its kind up at once, however many formats
    // the workbook holds.
    void ZetCelSoorten()
    {
        std::vector<TDatumSoort> perNummer(std::size_t{1} << 16);
        RekenGeheugen(perNummer.size() * sizeof(TDatumSoort) + celFormaten_.size() * sizeof(TDatumSoort));
        for (std::size_t nummer = 0; nummer < perNummer.size(); ++nummer)
            perNummer[nummer] = IngebouwdFormaat(static_cast<std::uint16_t>(nummer));
        for (auto eigen = formaten_.rbegin(); eigen != formaten_.rend(); ++eigen)
            perNummer[eigen->first] = eigen->second;
        celSoorten_.reserve(celFormaten_.size());
        for (std::uint16_t nummer : celFormaten_)
            celSoorten_.push_back(perNummer[nummer]);
    }

    TDatumSoort DatumVan(std::uint16_t celFormaat) const
    {
        return celFormaat < celSoorten_.size() ? celSoorten_[celFormaat] : TDatumSoort::Geen;
    }

    void RekenGeheugen(std::uint64_t bytes)
    {
        if (bytes > over_.geheugen)
            Beschadigd(kTeVeelCellen);
        over_.geheugen -= bytes;
    }

    void RekenRecord()
    {
        if (over_.records == 0)
            Beschadigd();
        --over_.records;
    }

    TXlsCel Getal(double waarde, std::uint16_t celFormaat) const
    {
        std::string tekst;
        if (DatumTekst(waarde, sinds1904_, DatumVan(celFormaat), tekst))
            return TXlsCel::Tekst(std::move(tekst));
        return TXlsCel::Getal(waarde);
    }

    void LeesBlad(std::uint32_t begin, TXlsBlad& blad)
    {
        auto gevonden = std::lower_bound(records_.begin(), records_.end(), begin,
                                         [](const TRecord& r, std::uint32_t b) { return r.begin < b; });
        if (gevonden == records_.end() || gevonden->begin != begin || gevonden->soort != kBof ||
            gevonden->lengte < 4 || Lees16(stroom_, gevonden->Data() + 2) != 0x0010)
            Beschadigd();
        std::size_t rijen = 0, kolommen = 0;
        bool maat = false;
        // A formula whose result is a text: the STRING record that follows holds it.
        std::size_t tekstRij = 0, tekstKolom = 0;
        bool wachtOpTekst = false;
        auto zet = [&](std::size_t rij, std::size_t kolom, TXlsCel cel, const std::u32string* bron = nullptr) {
            if (!maat || rij >= rijen || kolom >= kolommen)
                Beschadigd();
            if (cel.IsLeeg())
                return;
            auto& cellen = blad.Rijen[rij];
            // A row grows by doubling, never past the used range; its new room is charged before it is
            // made, and so is the text.
            if (kolom >= cellen.capacity()) {
                const std::size_t ruimte = std::min(kolommen, std::max(kolom + 1, 2 * cellen.capacity()));
                RekenGeheugen((ruimte - cellen.capacity()) * sizeof(TXlsCel));
                cellen.reserve(ruimte);
            }
            RekenGeheugen(TekstGeheugen(cel.tekst));
            if (cel.vervangen && bron) {
                RekenGeheugen(BronGeheugen(*bron) + 64);   // and a node of the map
                blad.Bronnen[{rij, kolom}] = *bron;
            } else if (!blad.Bronnen.empty()) {
                blad.Bronnen.erase({rij, kolom});
            }
            if (cellen.size() <= kolom)
                cellen.resize(kolom + 1);
            cellen[kolom] = std::move(cel);
        };
        int diepte = 0;
        const auto eerste = static_cast<std::size_t>(gevonden - records_.begin());
        for (std::size_t i = eerste; i < records_.size(); ++i) {
            RekenRecord();
            const TRecord& r = records_[i];
            if (r.soort == kBof) {
                ++diepte;
                continue;
            }
            if (r.soort == kEof) {
                if (--diepte == 0)
                    return;
                continue;
            }
            if (diepte != 1)
                continue;   // an embedded chart
            const std::string& s = stroom_;
            const std::size_t d = r.Data();
            switch (r.soort) {
            case kDimensions: {
                if (maat)
                    break;
                if (r.lengte < (biff8_ ? 12u : 8u))
                    Beschadigd();
                rijen = biff8_ ? Lees32(s, d + 4) : Lees16(s, d + 2);
                kolommen = Lees16(s, d + (biff8_ ? 10 : 6));
                if (rijen > kMaxRijen || kolommen > kMaxKolommen)
                    Beschadigd(kTeVeelCellen);
                RekenGeheugen(rijen * sizeof(blad.Rijen[0]));
                blad.Rijen.resize(rijen);
                maat = true;
                break;
            }
            case kNumber:
                if (r.lengte < 14)
                    Beschadigd();
                zet(Lees16(s, d), Lees16(s, d + 2), Getal(Dubbel(s, d + 6), Lees16(s, d + 4)));
                break;
            case kRk:
                if (r.lengte < 10)
                    Beschadigd();
                zet(Lees16(s, d), Lees16(s, d + 2), Getal(RkGetal(Lees32(s, d + 6)), Lees16(s, d + 4)));
                break;
            case kMulrk: {
                if (r.lengte < 12 || (r.lengte - 6) % 6 != 0)
                    Beschadigd();
                const std::size_t aantal = (r.lengte - 6) / 6;
                const std::size_t eerste = Lees16(s, d + 2);
                if (Lees16(s, d + r.lengte - 2) + 1u != eerste + aantal)
                    Beschadigd();
                for (std::size_t n = 0; n < aantal; ++n)
                    zet(Lees16(s, d), eerste + n,
                        Getal(RkGetal(Lees32(s, d + 6 + 6 * n)), Lees16(s, d + 4 + 6 * n)));
                break;
            }
            case kLabelsst: {
                if (r.lengte < 10)
                    Beschadigd();
                const std::uint32_t nummer = Lees32(s, d + 6);
                if (nummer >= teksten_.size())
                    Beschadigd();
                const auto vervangen = vervangenTeksten_.find(nummer);
                if (vervangen == vervangenTeksten_.end())
                    zet(Lees16(s, d), Lees16(s, d + 2), TXlsCel::Tekst(teksten_[nummer]));
                else
                    zet(Lees16(s, d), Lees16(s, d + 2), TXlsCel::Tekst(teksten_[nummer], true), &vervangen->second);
                break;
            }
            case kLabel:
            case kRstring: {
                TRecordLezer lezer(s, records_, i);
                const std::size_t rij = lezer.Woord(), kolom = lezer.Woord();
                lezer.Woord();
                const std::size_t tekens = lezer.Woord();
                const unsigned char opties = biff8_ ? lezer.Byte() : 0;
                std::u32string bron;
                std::string tekst = lezer.Tekst(tekens, biff8_, opties, &bron);
                zet(rij, kolom, TXlsCel::Tekst(std::move(tekst), lezer.Vervangen()), &bron);
                break;
            }
            case kBoolerr:
                // A true or false is 1 or 0; an error value (#DIV/0! and the like) leaves the cell empty.
                if (r.lengte < 8)
                    Beschadigd();
                zet(Lees16(s, d), Lees16(s, d + 2),
                    s[d + 7] == 0 ? TXlsCel::Getal(static_cast<unsigned char>(s[d + 6])) : TXlsCel{});
                break;
            case kFormula: {
                // The result the file keeps: a number, or a marker (the last two bytes 0xFFFF) for a text,
                // true or false, an error or an empty text.
                if (r.lengte < 20)
                    Beschadigd();
                const std::size_t rij = Lees16(s, d), kolom = Lees16(s, d + 2);
                if (Lees16(s, d + 12) != 0xFFFF) {
                    zet(rij, kolom, Getal(Dubbel(s, d + 6), Lees16(s, d + 4)));
                    break;
                }
                const auto soort = static_cast<unsigned char>(s[d + 6]);
                const auto waar = static_cast<unsigned char>(s[d + 8]);
                zet(rij, kolom, soort == 1 ? TXlsCel::Getal(waar) : TXlsCel{});
                if (soort == 0) {
                    tekstRij = rij;
                    tekstKolom = kolom;
                    wachtOpTekst = true;
                }
                continue;
            }
            case kString: {
                if (!wachtOpTekst)
                    break;
                TRecordLezer lezer(s, records_, i);
                const std::size_t tekens = lezer.Woord();
                const unsigned char opties = biff8_ ? lezer.Byte() : 0;
                std::u32string bron;
                std::string tekst = lezer.Tekst(tekens, biff8_, opties, &bron);
                zet(tekstRij, tekstKolom, TXlsCel::Tekst(std::move(tekst), lezer.Vervangen()), &bron);
                break;
            }
            default:
                break;
            }
            // Between a formula and its text may stand only its shared-formula, array or table record.
            if (r.soort != kContinue && r.soort != 0x04BC && r.soort != 0x0221 && r.soort != 0x0236)
                wachtOpTekst = false;
        }
        Beschadigd();   // the sheet has no end
    }

    const std::string& stroom_;
    std::vector<TRecord> records_;
    TLeesBudget over_;   // what is left of the file's budget
    bool biff8_ = true;
    bool sinds1904_ = false;
    std::vector<std::pair<std::uint16_t, TDatumSoort>> formaten_;
    std::vector<std::uint16_t> celFormaten_;   // the number format of each cell format
    std::vector<TDatumSoort> celSoorten_;       // the date kind of each cell format
    std::vector<std::string> teksten_;
    // The shared texts that lost a character, with the characters the file holds.
    std::map<std::size_t, std::u32string> vervangenTeksten_;
};

// Reads the stream's sheets into the workbook. False with the reason; a password gives kWachtwoord.
constexpr const char* kWachtwoord = "wachtwoord";

bool LeesStroom(const std::string& stroom, TXlsWerkmap& werkmap, std::string& reden)
{
    try {
        TBiffLezer lezer(stroom);
        if (!lezer.Lees(werkmap)) {
            reden = kWachtwoord;
            return false;
        }
        return true;
    } catch (const TBeschadigd& fout) {
        reden = fout.reden;
        return false;
    } catch (...) {
        // Memory or a length that ran out: whatever the reader built is gone with the unwinding.
        reden = kBeschadigd;
        return false;
    }
}

// The file read: its size checked, its stream taken out and read. False with the Dutch reason.
bool LeesBestand(const std::string& bestand, TXlsWerkmap& werkmap, std::string& fout)
{
    std::error_code ec;
    const std::filesystem::path pad = TekstNaarPad(bestand);
    if (!std::filesystem::is_regular_file(pad, ec)) {
        fout = "Kan bestand " + bestand + " niet vinden.";
        return false;
    }
    const std::string onleesbaar =
        "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls).";
    const auto grootte = std::filesystem::file_size(pad, ec);
    if (ec || grootte > kMaxWerkmapBestand) {
        fout = ec ? onleesbaar : "Bestand " + bestand + " is te groot om als werkmap te lezen.";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(grootte), '\0');
    {
        std::ifstream in(pad, std::ios::binary);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            fout = onleesbaar;
            return false;
        }
    }
    std::string stroom, reden;
    const bool uitgepakt = LeesWerkmapStroom(bytes, stroom, reden);
    // The file's bytes are done with once the stream is out of them: they are not kept beside what the
    // sheets make.
    std::string().swap(bytes);
    if (!uitgepakt || !LeesStroom(stroom, werkmap, reden)) {
        werkmap.Bladen.clear();
        if (reden == kWachtwoord)
            fout = "Bestand " + bestand + " is met een wachtwoord beveiligd.";
        else if (reden == "er staat geen blad in de werkmap")
            fout = "Bestand " + bestand + " is beschadigd: er staat geen blad in de werkmap.";
        else if (reden == kGeenWerkmap)
            fout = onleesbaar;
        else
            fout = "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): " + reden + ".";
        return false;
    }
    return true;
}

} // namespace

bool LeesWerkmap(const std::string& bestand, TXlsWerkmap& werkmap, std::string& fout)
{
    werkmap.Bladen.clear();
    try {
        return LeesBestand(bestand, werkmap, fout);
    } catch (...) {
        // The reader lets nothing out of its own; what may still fail here is memory for the file's bytes.
        werkmap.Bladen.clear();
        fout = "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): " + kBeschadigd + ".";
        return false;
    }
}

} // namespace halvorin::xls
