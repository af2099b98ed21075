#pragma once

// Windows ini files: sections in square brackets, lines "key=value", section and key names compared
// without regard to case, texts in Windows-1252 bytes. IniTekst is the text of one file held in memory;
// TIniFile works on a file on disk the way the Windows profile-string operations do: every read reads the
// file as it is now, every write is on disk when the call returns.
//
// Reading follows the profile-string rules: names and values are trimmed of blanks, a value enclosed in a
// matching pair of double or single quotes loses them, a value read is at most 2047 characters, the first
// of two equal sections or keys counts, lines without "=" and lines starting with ";" are not keys. A
// missing or unreadable file reads as empty. Writing keeps every other line as it was (comments too) and
// writes the whole file through a temporary file in the same folder and a rename; lines end in CR LF.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// A failed write to an ini file: "Unable to write to " + the file name.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest value a read gives; longer values are cut.
inline constexpr std::size_t kMaxIniWaardeLengte = 2047;

class IniTekst {
public:
    IniTekst() = default;
    // Takes any bytes; nothing in them can make this fail.
    explicit IniTekst(std::string_view inhoud);

    // The file's text again, every line ended by CR LF.
    std::string Tekst() const;

    // The value of the key (trimmed, quotes removed, cut to kMaxIniWaardeLengte), or none when absent.
    std::optional<std::string> Waarde(std::string_view sectie, std::string_view sleutel) const;
    // Key names of the section in file order, the first spelling of equal names.
    std::vector<std::string> Sleutels(std::string_view sectie) const;
    // Section names in file order, the first spelling of equal names.
    std::vector<std::string> Secties() const;
    bool HeeftSectie(std::string_view sectie) const;

    // Replaces the value of an existing key (the key's spelling stays), else adds the key at the end of the
    // section, else adds the section at the end of the text.
    void Zet(std::string_view sectie, std::string_view sleutel, std::string_view waarde);
    // Adds an empty section at the end of the text unless it is there.
    void MaakSectie(std::string_view sectie);
    // Removes the key; false when it was not there.
    bool WisSleutel(std::string_view sectie, std::string_view sleutel);
    // Removes the section with all its lines; false when it was not there.
    bool WisSectie(std::string_view sectie);

    bool Leeg() const { return regels_.empty(); }

private:
    struct Regel {
        std::string tekst;     // the line as in the file, without its line end
        std::string sectie;    // for a section head: the name; else empty
        std::string sleutel;   // for a key line: the trimmed name; else empty
        bool isKop = false;
        bool isSleutel = false;
    };
    static Regel Ontleed(std::string tekst);
    // Index of the section head, or npos.
    std::size_t ZoekKop(std::string_view sectie) const;
    // Index of the key line within the section that starts after head index kop, or npos.
    std::size_t ZoekSleutel(std::size_t kop, std::string_view sleutel) const;
    // One past the last line of the section whose head is at kop.
    std::size_t EindeSectie(std::size_t kop) const;

    std::vector<Regel> regels_;
};

// True when the texts are equal without regard to case (ASCII letters and the Windows-1252 accented
// letters).
bool GelijkZonderHoofdletters(std::string_view a, std::string_view b);

// An ini file on disk. A file name without a folder names a file in the Windows folder, as the profile
// operations do.
class TIniFile {
public:
    explicit TIniFile(const std::string& bestandsNaam);
    virtual ~TIniFile() = default;
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& def);
    // Raises EIniFileException when the file cannot be written (missing folder, read-only file ...).
    virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    // The key names of the section; replaces the list's contents.
    virtual void ReadSection(const std::string& section, std::vector<std::string>& strings);
    // The section names; replaces the list's contents.
    virtual void ReadSections(std::vector<std::string>& strings);
    // "key=value" for every key of ReadSection, the value through ReadString.
    virtual void ReadSectionValues(const std::string& section, std::vector<std::string>& strings);
    // Raises EIniFileException when the file cannot be written.
    virtual void EraseSection(const std::string& section);
    // A key that cannot be deleted stays; no error is raised, as with the profile operations.
    virtual void DeleteKey(const std::string& section, const std::string& ident);
    // Every write is on disk already; nothing to do.
    virtual void UpdateFile() {}

    bool SectionExists(const std::string& section);
    bool ValueExists(const std::string& section, const std::string& ident);

    // The typed reads and writes go through ReadString and WriteString.
    // Integers: decimal with an optional sign, or hexadecimal after "0x" or "$"; anything else (also a
    // number outside 32 bits) gives the default.
    int ReadInteger(const std::string& section, const std::string& ident, int def);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    // A boolean is the integer 0 or not 0; written as "1" or "0".
    bool ReadBool(const std::string& section, const std::string& ident, bool def);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    // Floats in the Dutch form: decimal comma, no thousands separator, 15 significant digits, an exponent
    // as "E-5"; a text that is no such number gives the default.
    double ReadFloat(const std::string& section, const std::string& ident, double def);
    void WriteFloat(const std::string& section, const std::string& ident, double value);
    // Date values (days since 30-12-1899, the fraction the time) in the Dutch short forms: "d-m-yyyy",
    // "h:nn:ss", and both separated by a blank (the time left out at midnight). A date of day and month
    // alone is in the current year; a two-digit year lies within 50 years of now. A text that is no such
    // date or time gives the default.
    double ReadDate(const std::string& section, const std::string& ident, double def);
    void WriteDate(const std::string& section, const std::string& ident, double value);
    double ReadTime(const std::string& section, const std::string& ident, double def);
    void WriteTime(const std::string& section, const std::string& ident, double value);
    double ReadDateTime(const std::string& section, const std::string& ident, double def);
    void WriteDateTime(const std::string& section, const std::string& ident, double value);
    // Bytes as pairs of hexadecimal digits; a text that is not such a string reads as no bytes.
    std::string ReadBinaryStream(const std::string& section, const std::string& ident);
    void WriteBinaryStream(const std::string& section, const std::string& ident, std::string_view bytes);

protected:
    // The file as it is now; a missing or unreadable file is empty.
    IniTekst LeesBestand() const;
    // Writes the whole text; raises EIniFileException on failure.
    void SchrijfBestand(const IniTekst& tekst) const;

private:
    std::string fileName_;
};

// The date, time and date-time texts of WriteDate, WriteTime and WriteDateTime, and their reverse (false
// when the text is no such date or time).
std::string IniDatumTekst(double waarde);
std::string IniTijdTekst(double waarde);
std::string IniDatumTijdTekst(double waarde);
bool IniTekstNaarDatum(std::string_view tekst, double& waarde);
bool IniTekstNaarTijd(std::string_view tekst, double& waarde);
bool IniTekstNaarDatumTijd(std::string_view tekst, double& waarde);

// The float text of WriteFloat, and its reverse (false when the text is no number in that form).
std::string IniFloatTekst(double waarde);
bool IniTekstNaarFloat(std::string_view tekst, double& waarde);

} // namespace halvorin
