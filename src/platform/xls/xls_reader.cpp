#include "platform/xls/xls_workbook.h"

#include "foundation/text_encoding.h"

#include <freexl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace halvorin::xls {

namespace {

// Closes the handle on every road out; freexl wants a close even after a failed open.
struct TFreexl {
    const void* handle = nullptr;
    ~TFreexl()
    {
        if (handle)
            freexl_close(handle);
    }
};

TXlsCel LeesCel(const FreeXL_CellValue& waarde)
{
    switch (waarde.type) {
    case FREEXL_CELL_INT:
        return TXlsCel::Getal(waarde.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return TXlsCel::Getal(waarde.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return TXlsCel::Tekst(waarde.value.text_value ? Utf8ToCp1252(waarde.value.text_value) : std::string());
    default:
        return {};
    }
}


// ---- The checks before libfreexl: libfreexl trusts the sizes a file claims (it allocates the cells of every
// sheet's used range, its shared strings and the whole small-block stream when it opens the file), so the
// file is read here first, strictly, and libfreexl only ever sees a clean compound document of our own
// around the workbook stream that passed.

constexpr std::uint32_t kEindeKeten = 0xFFFFFFFE;
// The reason for a file that is no workbook at all: the reader then says only that it cannot read it.
constexpr const char* kGeenWerkmap = "het bestand is geen werkmap van Excel 97-2003";
constexpr std::size_t kMaxRecord = 8224;
// The cells that the sheets together may claim: a fixed room far above any real annual-accounts workbook,
// and more for a larger file (a cell takes a few bytes of the file at least).
constexpr std::uint64_t kVasteCellen = 1u << 18;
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
        } else if (!Keten(begin, stroom)) {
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
// an option byte (two-byte characters, a run count, an extension size) before the characters. libfreexl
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

// Walks the BIFF records of the stream and checks what they claim.
bool ControleerRecords(const std::string& stroom, std::size_t bestandsGrootte, std::string& reden)
{
    const std::string beschadigd = "het bestand is beschadigd";
    if (stroom.size() < 8 || Lees16(stroom, 0) != 0x0809) {
        reden = kGeenWerkmap;
        return false;
    }
    const std::uint16_t versie = Lees16(stroom, 4);
    if (versie != 0x0600 && versie != 0x0500) {
        reden = kGeenWerkmap;
        return false;
    }
    std::uint64_t cellen = 0;
    const std::uint64_t maxCellen = kVasteCellen + bestandsGrootte / 2;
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
        // The texts of the records that libfreexl reads: number formats, sheet names, cells with a text,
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
                reden = "de bladen geven meer cellen op dan de import kan lezen";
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
    TCompoundLezer lezer(bestand);
    if (!lezer.Lees(stroom)) {
        stroom.clear();
        reden = lezer.Samengesteld() ? "het bestand is beschadigd" : kGeenWerkmap;
        return false;
    }
    if (!ControleerRecords(stroom, bestand.size(), reden)) {
        stroom.clear();
        return false;
    }
    return true;
}

namespace {

// A private temporary file that is removed when it goes out of scope.
struct TTijdelijkBestand {
    std::string pad;
    ~TTijdelijkBestand()
    {
        if (!pad.empty())
            ::unlink(pad.c_str());
    }
};

bool SchrijfTijdelijk(const std::string& bytes, TTijdelijkBestand& bestand)
{
    std::error_code ec;
    std::string sjabloon = (std::filesystem::temp_directory_path(ec) / "halvorin-xls-XXXXXX").string();
    if (ec)
        return false;
    const int fd = ::mkstemp(sjabloon.data());
    if (fd < 0)
        return false;
    bestand.pad = sjabloon;
    std::size_t geschreven = 0;
    while (geschreven < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschreven, bytes.size() - geschreven);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        geschreven += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

} // namespace

const TXlsCel& Cel(const TXlsBlad& blad, std::size_t rij, std::size_t kolom)
{
    static const TXlsCel leeg;
    if (rij >= blad.Rijen.size() || kolom >= blad.Rijen[rij].size())
        return leeg;
    return blad.Rijen[rij][kolom];
}

bool LeesWerkmap(const std::string& bestand, TXlsWerkmap& werkmap, std::string& fout)
{
    werkmap.Bladen.clear();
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
    if (!LeesWerkmapStroom(bytes, stroom, reden)) {
        fout = reden == kGeenWerkmap ? onleesbaar
                                     : "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls): " +
                                           reden + ".";
        return false;
    }
    bytes.clear();
    std::string schoon;
    if (!Samengesteld(std::move(stroom), schoon, reden)) {
        fout = "Bestand " + bestand + " is te groot om als werkmap te lezen.";
        return false;
    }
    TTijdelijkBestand tijdelijk;
    if (!SchrijfTijdelijk(schoon, tijdelijk)) {
        fout = "Kan bestand " + bestand + " niet lezen: er kan geen tijdelijk bestand worden geschreven.";
        return false;
    }
    TFreexl xl;
    if (freexl_open(tijdelijk.pad.c_str(), &xl.handle) != FREEXL_OK) {
        fout = onleesbaar;
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        fout = "Bestand " + bestand + " is met een wachtwoord beveiligd.";
        return false;
    }
    unsigned int aantal = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &aantal) != FREEXL_OK) {
        fout = onleesbaar;
        return false;
    }
    if (aantal == 0) {
        // A workbook always holds a sheet; none is what a damaged file reads as.
        fout = "Bestand " + bestand + " is beschadigd: er staat geen blad in de werkmap.";
        return false;
    }
    TXlsWerkmap gelezen;
    for (unsigned int b = 0; b < aantal && b < 65536u; ++b) {
        const auto index = static_cast<unsigned short>(b);
        const char* naam = nullptr;
        unsigned int rijen = 0;
        unsigned short kolommen = 0;
        if (freexl_get_worksheet_name(xl.handle, index, &naam) != FREEXL_OK ||
            freexl_select_active_worksheet(xl.handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xl.handle, &rijen, &kolommen) != FREEXL_OK) {
            fout = onleesbaar;
            return false;
        }
        TXlsBlad blad;
        blad.Naam = naam ? Utf8ToCp1252(naam) : std::string();
        blad.Rijen.resize(rijen);
        for (unsigned int r = 0; r < rijen; ++r) {
            // A row keeps its cells up to the last one that holds something, so that a sheet whose used
            // range claims many empty columns costs no memory for them.
            auto& rij = blad.Rijen[r];
            for (unsigned short k = 0; k < kolommen; ++k) {
                FreeXL_CellValue waarde{};
                if (freexl_get_cell_value(xl.handle, r, k, &waarde) != FREEXL_OK) {
                    fout = onleesbaar;
                    return false;
                }
                TXlsCel cel = LeesCel(waarde);
                if (cel.IsLeeg())
                    continue;
                rij.resize(k);
                rij.push_back(std::move(cel));
            }
        }
        gelezen.Bladen.push_back(std::move(blad));
    }
    werkmap = std::move(gelezen);
    return true;
}

} // namespace halvorin::xls
