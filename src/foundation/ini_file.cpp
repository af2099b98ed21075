/*
 * Reads and edits ini texts line by line, and converts numbers, dates and times to and from their
 * ini form. IniTekst keeps every line as it was read and marks which are section heads or keys, so
 * an edit touches only the lines concerned and comments survive. TIniFile holds no content between
 * calls: a read parses the file again, and a change parses it, edits the lines and writes the
 * whole text back. The typed reads go through ReadString and a conversion that reports failure,
 * upon which they return the caller's default. Names of sections and keys are compared without
 * regard to case, and the first match counts.
 */
#include "foundation/ini_file.h"

#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"
#include "platform/folders/special_folders.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlanco(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text and is valid only as long as that text lives.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlanco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlanco(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool GelijkZonderHoofdletters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes of 128 and higher from becoming negative numbers where char is
        // signed.
        if (KleineLetter(static_cast<unsigned char>(a[i])) != KleineLetter(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// ---- IniTekst ----

IniTekst::Regel IniTekst::Ontleed(std::string tekst)
{
    // Classifies one line. A line starting with ';' or without '=' is neither head nor key and is
    // kept for its text only.
    Regel regel;
    const std::string_view kaal = Trim(tekst);
    if (!kaal.empty() && kaal.front() == '[') {
        const auto sluit = kaal.find(']');
        regel.isKop = true;
        // A head without ']' takes the rest of the line as its name; text after the ']' is not
        // part of the name. "[ Map ] x" gives "Map".
        regel.sectie = std::string(Trim(kaal.substr(1, sluit == npos ? npos : sluit - 1)));
    } else if (!kaal.empty() && kaal.front() != ';') {
        const auto is = kaal.find('=');
        if (is != npos) {
            regel.isSleutel = true;
            regel.sleutel = std::string(Trim(kaal.substr(0, is)));
        }
    }
    // Must come last: kaal is a view into tekst and would be left pointing at a moved-from string.
    regel.tekst = std::move(tekst);
    return regel;
}

IniTekst::IniTekst(std::string_view inhoud)
{
    std::size_t begin = 0;
    // Both LF and CR LF end a line. A last line without a line end is kept, while a line end at
    // the very end of the text adds no empty line after it.
    while (begin < inhoud.size()) {
        std::size_t einde = inhoud.find('\n', begin);
        const std::size_t volgende = einde == npos ? inhoud.size() : einde + 1;
        if (einde == npos)
            einde = inhoud.size();
        std::string_view regel = inhoud.substr(begin, einde - begin);
        if (!regel.empty() && regel.back() == '\r')
            regel.remove_suffix(1);
        regels_.push_back(Ontleed(std::string(regel)));
        begin = volgende;
    }
}

// Ends every line with CR LF, the last one included, so a text read with bare LF comes out with CR
// LF.
std::string IniTekst::Tekst() const
{
    std::string uit;
    for (const auto& regel : regels_) {
        uit += regel.tekst;
        uit += "\r\n";
    }
    return uit;
}

// Gives the first head with this name. A later section of the same name is not reached by the
// lookups and edits that start here.
std::size_t IniTekst::ZoekKop(std::string_view sectie) const
{
    const std::string_view naam = Trim(sectie);
    for (std::size_t i = 0; i < regels_.size(); ++i) {
        if (regels_[i].isKop && GelijkZonderHoofdletters(regels_[i].sectie, naam))
            return i;
    }
    return npos;
}

// The index just past the section: that of the next head, or the number of lines. Callers use kop
// + 1 up to this index as a half-open range.
std::size_t IniTekst::EindeSectie(std::size_t kop) const
{
    std::size_t i = kop + 1;
    while (i < regels_.size() && !regels_[i].isKop)
        ++i;
    return i;
}

// Expects a valid head index; npos would wrap around to 0 in the additions, so callers test
// ZoekKop's result first.
std::size_t IniTekst::ZoekSleutel(std::size_t kop, std::string_view sleutel) const
{
    const std::string_view naam = Trim(sleutel);
    const std::size_t einde = EindeSectie(kop);
    for (std::size_t i = kop + 1; i < einde; ++i) {
        if (regels_[i].isSleutel && GelijkZonderHoofdletters(regels_[i].sleutel, naam))
            return i;
    }
    return npos;
}

std::optional<std::string> IniTekst::Waarde(std::string_view sectie, std::string_view sleutel) const
{
    const std::size_t kop = ZoekKop(sectie);
    if (kop == npos)
        return std::nullopt;
    const std::size_t i = ZoekSleutel(kop, sleutel);
    if (i == npos)
        return std::nullopt;
    const std::string& tekst = regels_[i].tekst;
    // Cuts at the first '=', the same one at which Ontleed ended the key, so a value may itself
    // contain '=': "a=b=c" gives "b=c".
    std::string_view waarde = Trim(std::string_view(tekst).substr(tekst.find('=') + 1));
    // Removes one pair of equal quotes; blanks inside them stay. The length test prevents a single
    // quote character from counting as both the opening and the closing one.
    if (waarde.size() >= 2 && (waarde.front() == '"' || waarde.front() == '\'') && waarde.back() == waarde.front())
        waarde = waarde.substr(1, waarde.size() - 2);
    // The limit applies after the quotes are gone, so they do not count towards it.
    if (waarde.size() > kMaxIniWaardeLengte)
        waarde = waarde.substr(0, kMaxIniWaardeLengte);
    return std::string(waarde);
}

std::vector<std::string> IniTekst::Sleutels(std::string_view sectie) const
{
    std::vector<std::string> uit;
    const std::size_t kop = ZoekKop(sectie);
    if (kop == npos)
        return uit;
    const std::size_t einde = EindeSectie(kop);
    for (std::size_t i = kop + 1; i < einde; ++i) {
        // A line such as "=x" is marked as a key but has an empty name, and is not listed.
        if (!regels_[i].isSleutel || regels_[i].sleutel.empty())
            continue;
        // A repeated key is listed once, in its first spelling, which matches ZoekSleutel
        // returning the first line.
        bool bekend = false;
        for (const auto& s : uit)
            bekend = bekend || GelijkZonderHoofdletters(s, regels_[i].sleutel);
        if (!bekend)
            uit.push_back(regels_[i].sleutel);
    }
    return uit;
}

std::vector<std::string> IniTekst::Secties() const
{
    std::vector<std::string> uit;
    for (const auto& regel : regels_) {
        if (!regel.isKop)
            continue;
        bool bekend = false;
        for (const auto& s : uit)
            bekend = bekend || GelijkZonderHoofdletters(s, regel.sectie);
        if (!bekend)
            uit.push_back(regel.sectie);
    }
    return uit;
}

bool IniTekst::HeeftSectie(std::string_view sectie) const
{
    return ZoekKop(sectie) != npos;
}

namespace {

// A line break inside a name or value would end the line in the file and let the rest be read as a key
// or section of its own; it is written as a blank instead.
std::string ZonderRegeleinden(std::string_view tekst)
{
    std::string uit(tekst);
    for (char& c : uit) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return uit;
}

} // namespace

// Sets a value in one of three ways: a new section at the end of the text, a replaced line, or a
// new line at the end of an existing section.
void IniTekst::Zet(std::string_view sectieNaam, std::string_view sleutel, std::string_view waardeTekst)
{
    const std::string sectie = ZonderRegeleinden(sectieNaam);
    const std::string waarde = ZonderRegeleinden(waardeTekst);
    // Trim returns a view into a temporary here; copying it into a string within the same
    // statement keeps the name valid.
    const std::string naam(Trim(ZonderRegeleinden(sleutel)));
    const std::size_t kop = ZoekKop(sectie);
    if (kop == npos) {
        std::string kopTekst = "[";
        kopTekst.append(Trim(sectie));
        kopTekst.push_back(']');
        regels_.push_back(Ontleed(std::move(kopTekst)));
        regels_.push_back(Ontleed(naam + "=" + waarde));
        return;
    }
    const std::size_t i = ZoekSleutel(kop, naam);
    if (i != npos) {
        // Keeps the key's spelling from the file. Blanks around '=' and quotes around the old
        // value are not carried over.
        regels_[i] = Ontleed(regels_[i].sleutel + "=" + waarde);
        return;
    }
    // After the section's last line that is not blank, so that a blank line before the next section stays.
    std::size_t plek = EindeSectie(kop);
    // Stops at the line after the head, so in a section of only blank lines the new key comes
    // directly under the head.
    while (plek > kop + 1 && Trim(regels_[plek - 1].tekst).empty())
        --plek;
    regels_.insert(regels_.begin() + static_cast<std::ptrdiff_t>(plek), Ontleed(naam + "=" + waarde));
}

void IniTekst::MaakSectie(std::string_view sectieNaam)
{
    // An existing section is left alone; a second head of the same name would be out of reach of
    // ZoekKop.
    if (ZoekKop(sectieNaam) != npos)
        return;
    std::string kopTekst = "[";
    kopTekst.append(Trim(ZonderRegeleinden(sectieNaam)));
    kopTekst.push_back(']');
    regels_.push_back(Ontleed(std::move(kopTekst)));
}

// The result tells whether the text changed, so that the caller can leave the file unwritten when
// it did not.
bool IniTekst::WisSleutel(std::string_view sectie, std::string_view sleutel)
{
    const std::size_t kop = ZoekKop(sectie);
    if (kop == npos)
        return false;
    const std::size_t i = ZoekSleutel(kop, sleutel);
    if (i == npos)
        return false;
    regels_.erase(regels_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool IniTekst::WisSectie(std::string_view sectie)
{
    const std::size_t kop = ZoekKop(sectie);
    if (kop == npos)
        return false;
    const std::size_t einde = EindeSectie(kop);
    // Removes the head and everything up to the next head, including comments and blank lines in
    // between.
    regels_.erase(regels_.begin() + static_cast<std::ptrdiff_t>(kop),
                  regels_.begin() + static_cast<std::ptrdiff_t>(einde));
    return true;
}

// ---- numbers in ini texts ----

std::string IniFloatTekst(double waarde)
{
    if (std::isnan(waarde))
        return "NAN";
    if (std::isinf(waarde))
        return waarde > 0 ? "INF" : "-INF";
    char buffer[64];
    // Fifteen significant digits hide the binary rounding of a double: 0.1 stays "0.1" and 1234.5
    // becomes "1234,5". Very large or small values come out with an exponent, which is rewritten
    // below.
    std::snprintf(buffer, sizeof buffer, "%.15g", waarde);
    std::string tekst(buffer);
    std::string uit;
    const auto e = tekst.find('e');
    std::string mantisse = e == npos ? tekst : tekst.substr(0, e);
    for (char& c : mantisse) {
        if (c == '.')
            c = ',';
    }
    uit = mantisse;
    if (e != npos) {
        // "1e-05" becomes "1E-5", "1e+20" becomes "1E20".
        std::string exponent = tekst.substr(e + 1);
        std::string teken;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            if (exponent[0] == '-')
                teken = "-";
            exponent.erase(0, 1);
        }
        // Leaves at least one digit, so an exponent of zeros would still give "0".
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        uit += "E" + teken + exponent;
    }
    return uit;
}

// Rewrites the text to the form strtod reads and lets that convert it: "1,5E3" becomes "1.5E3" and
// gives 1500. A point in the input is refused, so "1.5" fails. On failure waarde is untouched.
bool IniTekstNaarFloat(std::string_view tekst, double& waarde)
{
    const std::string_view kaal = Trim(tekst);
    if (kaal.empty())
        return false;
    std::string c_vorm;
    bool cijfer = false;
    for (std::size_t i = 0; i < kaal.size(); ++i) {
        const char c = kaal[i];
        if (c >= '0' && c <= '9') {
            cijfer = true;
            c_vorm += c;
        } else if (c == ',') {
            c_vorm += '.';
        } else if (c == '+' || c == '-' || c == 'E' || c == 'e') {
            c_vorm += c;
        } else {
            return false;
        }
    }
    // Without any comma both searches give npos and are equal; they differ only when there are two
    // or more.
    if (!cijfer || c_vorm.find('.') != c_vorm.rfind('.'))
        return false;
    char* einde = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so an old value has to
    // be cleared first.
    errno = 0;
    const double v = std::strtod(c_vorm.c_str(), &einde);
    // All characters must have been used: in "1-2" strtod stops at the '-', and the text is
    // refused.
    if (einde != c_vorm.c_str() + c_vorm.size() || errno == ERANGE)
        return false;
    waarde = v;
    return true;
}

namespace {

// The whole text as a number of at most 4 digits; -1 otherwise.
int Cijfers(std::string_view tekst)
{
    // Four digits cannot overflow an int. Signs are refused as well, so a negative result can only
    // mean failure.
    if (tekst.empty() || tekst.size() > 4)
        return -1;
    int waarde = 0;
    for (const char c : tekst) {
        if (c < '0' || c > '9')
            return -1;
        waarde = waarde * 10 + (c - '0');
    }
    return waarde;
}

// Gives at least one part, also for an empty text, and keeps empty parts: "1--2" yields three. The
// parts are views into tekst.
std::vector<std::string_view> Delen(std::string_view tekst, char scheiding)
{
    std::vector<std::string_view> delen;
    std::size_t begin = 0;
    while (true) {
        const auto plek = tekst.find(scheiding, begin);
        delen.push_back(tekst.substr(begin, plek == npos ? npos : plek - begin));
        if (plek == npos)
            return delen;
        begin = plek + 1;
    }
}

} // namespace

std::string IniDatumTekst(double waarde)
{
    int jaar = 0, maand = 0, dag = 0;
    DecodeerDatum(waarde, jaar, maand, dag);
    // Day and month get no leading zero, so 5 March 2024 is written as 5-3-2024.
    return std::to_string(dag) + "-" + std::to_string(maand) + "-" + VierCijfers(jaar);
}

std::string IniTijdTekst(double waarde)
{
    int uur = 0, minuut = 0, seconde = 0, ms = 0;
    DecodeerTijd(waarde, uur, minuut, seconde, ms);
    return std::to_string(uur) + ":" + TweeCijfers(minuut) + ":" + TweeCijfers(seconde);
}

std::string IniDatumTijdTekst(double waarde)
{
    int uur = 0, minuut = 0, seconde = 0, ms = 0;
    DecodeerTijd(waarde, uur, minuut, seconde, ms);
    // A value whose time is exactly midnight is written as a date alone; IniTekstNaarDatumTijd
    // reads such a text back as a date.
    if (uur == 0 && minuut == 0 && seconde == 0 && ms == 0)
        return IniDatumTekst(waarde);
    return IniDatumTekst(waarde) + " " + IniTijdTekst(waarde);
}

// Reads day-month or day-month-year, with the current year filled in when it is absent. waarde
// changes only on success.
bool IniTekstNaarDatum(std::string_view tekst, double& waarde)
{
    const auto delen = Delen(Trim(tekst), '-');
    if (delen.size() != 2 && delen.size() != 3)
        return false;
    const int dag = Cijfers(delen[0]);
    const int maand = Cijfers(delen[1]);
    int jaar = 0;
    int nuJaar = 0, nuMaand = 0, nuDag = 0;
    DecodeerDatum(Nu(), nuJaar, nuMaand, nuDag);
    if (delen.size() == 2) {
        jaar = nuJaar;
    } else {
        jaar = Cijfers(delen[2]);
        if (jaar < 0)
            return false;
        // The length of the text decides, not the number, so "0024" remains the year 24. One or
        // two digits are placed in the current century and then shifted into the range from 49
        // years back to 50 years ahead: in 2024, "74" gives 2074 and "75" gives 1975.
        if (delen[2].size() <= 2) {
            jaar += nuJaar / 100 * 100;
            if (jaar > nuJaar + 50)
                jaar -= 100;
            else if (jaar <= nuJaar - 50)
                jaar += 100;
        }
    }
    if (dag < 0 || maand < 0)
        return false;
    // Cijfers has tested only the digits; a combination that CodeerDatum rejects with an exception
    // becomes a plain false.
    try {
        waarde = CodeerDatum(jaar, maand, dag);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IniTekstNaarTijd(std::string_view tekst, double& waarde)
{
    const auto delen = Delen(Trim(tekst), ':');
    if (delen.size() != 2 && delen.size() != 3)
        return false;
    const int uur = Cijfers(delen[0]);
    const int minuut = Cijfers(delen[1]);
    // Seconds may be absent, as in "8:30", but a trailing colon leaves an empty part, which
    // Cijfers refuses.
    const int seconde = delen.size() == 3 ? Cijfers(delen[2]) : 0;
    if (uur < 0 || minuut < 0 || seconde < 0)
        return false;
    try {
        waarde = CodeerTijd(uur, minuut, seconde, 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IniTekstNaarDatumTijd(std::string_view tekst, double& waarde)
{
    const std::string_view kaal = Trim(tekst);
    const auto spatie = kaal.find(' ');
    // Without a blank the text is one of the two: a colon makes it a time, otherwise it is read as
    // a date.
    if (spatie == npos) {
        if (kaal.find(':') != npos)
            return IniTekstNaarTijd(kaal, waarde);
        return IniTekstNaarDatum(kaal, waarde);
    }
    double datum = 0;
    double tijd = 0;
    // Both halves go to local variables first, so waarde is not half set when only the date is
    // valid.
    if (!IniTekstNaarDatum(kaal.substr(0, spatie), datum) || !IniTekstNaarTijd(kaal.substr(spatie + 1), tijd))
        return false;
    // For a negative day number the time counts away from zero: day -2 with 6:00, a quarter of a
    // day, gives -2.25.
    waarde = datum < 0 ? datum - tijd : datum + tijd;
    return true;
}

namespace {

// Accepts an optional sign and then decimal digits, or hexadecimal ones after "0x" or "$": "$1F"
// gives 31. Blanks are skipped only at the front; a trailing blank makes the text invalid.
bool TekstNaarInteger(std::string_view tekst, int& waarde)
{
    std::string_view s = tekst;
    while (!s.empty() && IsBlanco(s.front()))
        s.remove_prefix(1);
    bool negatief = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negatief = s.front() == '-';
        s.remove_prefix(1);
    }
    int grondtal = 10;
    // More than two characters are required, so a bare "0x" is not taken as a hexadecimal prefix.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        grondtal = 16;
        s.remove_prefix(2);
    } else if (!s.empty() && s.front() == '$') {
        grondtal = 16;
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long v = 0;
    for (const char c : s) {
        const int cijfer = HexCijfer(c);
        // The digit must fit the base: "1A" is refused as a decimal text but is 26 after "$".
        if (cijfer < 0 || cijfer >= grondtal)
            return false;
        v = v * grondtal + cijfer;
        // Tested after every digit, so v stays far below the limit of long long, however long the
        // text is.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (grondtal == 16) {
        // Hexadecimal texts are 32-bit patterns: FFFFFFFF is -1.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        if (negatief)
            v = -v;
    } else {
        if (negatief)
            v = -v;
        // Tested with the sign applied, because the range is not symmetrical: -2147483648 passes
        // and 2147483648 does not.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
    }
    waarde = static_cast<int>(v);
    return true;
}

} // namespace

// ---- TIniFile ----

TIniFile::TIniFile(const std::string& bestandsNaam)
{
    // A bare file name is placed in the folder given by WindowsFolder; a name containing '/' is
    // used as it stands, and an empty name stays empty.
    if (!bestandsNaam.empty() && bestandsNaam.find('/') == npos)
        fileName_ = PadNaarTekst(WindowsFolder() / TekstNaarPad(bestandsNaam));
    else
        fileName_ = bestandsNaam;
}

IniTekst TIniFile::LeesBestand() const
{
    // Binary mode leaves the line ends to IniTekst. A file that cannot be opened yields an empty
    // text, so reading a missing file gives the defaults.
    std::ifstream in(TekstNaarPad(fileName_), std::ios::binary);
    if (!in)
        return IniTekst();
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return IniTekst(inhoud);
}

void TIniFile::SchrijfBestand(const IniTekst& tekst) const
{
    const std::filesystem::path pad = TekstNaarPad(fileName_);
    // A read-only file is not written, also not by a user whom the system would let replace it.
    struct stat st {};
    // When stat fails, as for a file that does not exist yet, this test is passed over and the
    // write may create the file.
    if (::stat(pad.c_str(), &st) == 0 && ((st.st_mode & S_IWUSR) == 0 || ::access(pad.c_str(), W_OK) != 0))
        throw EIniFileException("Unable to write to " + fileName_);
    if (!SchrijfBestandAtomisch(pad, tekst.Tekst()))
        throw EIniFileException("Unable to write to " + fileName_);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def)
{
    const auto waarde = LeesBestand().Waarde(section, ident);
    // The default stands in only for a missing section or key; a key with an empty value returns
    // the empty text.
    return waarde ? *waarde : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    // Starts from the file as it is now rather than from an earlier reading, so lines added since
    // then are kept.
    IniTekst tekst = LeesBestand();
    tekst.Zet(section, ident, value);
    SchrijfBestand(tekst);
}

void TIniFile::ReadSection(const std::string& section, std::vector<std::string>& strings)
{
    strings = LeesBestand().Sleutels(section);
}

void TIniFile::ReadSections(std::vector<std::string>& strings)
{
    strings = LeesBestand().Secties();
}

void TIniFile::ReadSectionValues(const std::string& section, std::vector<std::string>& strings)
{
    std::vector<std::string> sleutels;
    ReadSection(section, sleutels);
    strings.clear();
    // The values come through ReadString, so they are trimmed and stripped of quotes, unlike the
    // raw lines. The file is read again for each key.
    for (const auto& sleutel : sleutels)
        strings.push_back(sleutel + "=" + ReadString(section, sleutel, ""));
}

void TIniFile::EraseSection(const std::string& section)
{
    IniTekst tekst = LeesBestand();
    // Writes only when a section was removed. Unlike DeleteKey, this lets a write error reach the
    // caller.
    if (tekst.WisSectie(section))
        SchrijfBestand(tekst);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    IniTekst tekst = LeesBestand();
    if (!tekst.WisSleutel(section, ident))
        return;
    // A file that cannot be written keeps the key, and the caller gets no error. Only
    // EIniFileException is held back.
    try {
        SchrijfBestand(tekst);
    } catch (const EIniFileException&) {
    }
}

bool TIniFile::SectionExists(const std::string& section)
{
    std::vector<std::string> sleutels;
    ReadSection(section, sleutels);
    // Needs at least one named key: a section with nothing but a head, comments or blank lines
    // counts as absent here, although IniTekst::HeeftSectie would find it.
    return !sleutels.empty();
}

// Looks at the names only, so a key with an empty value exists.
bool TIniFile::ValueExists(const std::string& section, const std::string& ident)
{
    std::vector<std::string> sleutels;
    ReadSection(section, sleutels);
    for (const auto& sleutel : sleutels) {
        if (GelijkZonderHoofdletters(sleutel, ident))
            return true;
    }
    return false;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def)
{
    int waarde = def;
    // A missing key is read as an empty text, which the conversion refuses, so it ends in the
    // default just as an invalid number does.
    return TekstNaarInteger(ReadString(section, ident, ""), waarde) ? waarde : def;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def)
{
    // Any number other than 0 is true. A word such as "true" is not a number and gives the
    // default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

double TIniFile::ReadFloat(const std::string& section, const std::string& ident, double def)
{
    double waarde = def;
    // The decimal sign is a comma; a value written with a point gives the default.
    return IniTekstNaarFloat(ReadString(section, ident, ""), waarde) ? waarde : def;
}

void TIniFile::WriteFloat(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, IniFloatTekst(value));
}

double TIniFile::ReadDate(const std::string& section, const std::string& ident, double def)
{
    double waarde = def;
    // A text without a year is accepted and takes the year of the moment of reading.
    return IniTekstNaarDatum(ReadString(section, ident, ""), waarde) ? waarde : def;
}

void TIniFile::WriteDate(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, IniDatumTekst(value));
}

double TIniFile::ReadTime(const std::string& section, const std::string& ident, double def)
{
    double waarde = def;
    return IniTekstNaarTijd(ReadString(section, ident, ""), waarde) ? waarde : def;
}

void TIniFile::WriteTime(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, IniTijdTekst(value));
}

double TIniFile::ReadDateTime(const std::string& section, const std::string& ident, double def)
{
    double waarde = def;
    // Accepts a date, a time or both, so values written by WriteDate and WriteTime can be read
    // here too.
    return IniTekstNaarDatumTijd(ReadString(section, ident, ""), waarde) ? waarde : def;
}

void TIniFile::WriteDateTime(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, IniDatumTijdTekst(value));
}

std::string TIniFile::ReadBinaryStream(const std::string& section, const std::string& ident)
{
    const std::string tekst = ReadString(section, ident, "");
    std::string bytes;
    // Takes two hexadecimal digits per byte, high half first. An odd last digit is ignored, and
    // the first invalid pair ends the reading with the bytes so far: "4A4Bx" gives the two bytes
    // 4A and 4B.
    for (std::size_t i = 0; i + 1 < tekst.size(); i += 2) {
        const int hoog = HexCijfer(tekst[i]);
        const int laag = HexCijfer(tekst[i + 1]);
        if (hoog < 0 || laag < 0)
            break;
        bytes += static_cast<char>(hoog * 16 + laag);
    }
    return bytes;
}

void TIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, std::string_view bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string tekst;
    for (const char b : bytes) {
        // Unsigned, so the shift yields 0 to 15 for bytes of 128 and higher as well; a negative
        // value would index outside kHex.
        const auto u = static_cast<unsigned char>(b);
        tekst += kHex[u >> 4];
        tekst += kHex[u & 15];
    }
    WriteString(section, ident, tekst);
}

} // namespace halvorin
