#include "foundation/login_scrambler.h"

#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace halvorin {

const std::string VerhaspelAlfabet = "uWnwRE-szN5i2mQKPHSjyre06a3doxLt_fXghAVTblM7q1vOGJBI8U9kZC4DYFpc";
const std::string OntwarMislukt = "\x01";

namespace {

constexpr std::size_t MinimaleSleutelLengte = 16;

const std::string Sectie = "Algemeen";

TTekstVersleuteling& Versleuteling()
{
    static TTekstVersleuteling versleuteling;
    return versleuteling;
}

// A uniformly drawn number from 0 to below bound, from the system's cryptographic source.
int Willekeurig(int bound)
{
    return static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(bound)));
}

bool SleutelGeldig(const std::string& key)
{
    if (key.size() < MinimaleSleutelLengte)
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (VerhaspelAlfabet.find(key[i]) == std::string::npos)
            return false;
        if (key.find(key[i], i + 1) != std::string::npos)
            return false;
    }
    return true;
}

// The last character moves to the front.
void DraaiRechts(std::string& k)
{
    std::rotate(k.rbegin(), k.rbegin() + 1, k.rend());
}

// Makes the local settings file readable and writable by its owner alone, creating it (and its folder)
// when missing, so that the secrets written next never lie in a file that others can read. False when that
// fails, also when the path is a symbolic link: the save would replace the link by a file with the mode of
// the link's target, so nothing secret is written there.
bool MaakPriveBestand(const std::string& bestandsNaam)
{
    const std::filesystem::path pad = TekstNaarPad(bestandsNaam);
    std::error_code ec;
    if (pad.has_parent_path())
        std::filesystem::create_directories(pad.parent_path(), ec);
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool prive = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       (st.st_mode & 0077) == 0;
    ::close(fd);
    return prive;
}

} // namespace

void ZetTekstVersleuteling(TTekstVersleuteling versleuteling)
{
    Versleuteling() = std::move(versleuteling);
}

std::string KiesWillekeurig(std::string source, int n)
{
    std::string result;
    for (int i = 0; i < n && !source.empty(); ++i) {
        const auto pos = static_cast<std::size_t>(Willekeurig(static_cast<int>(source.size())));
        result += source[pos];
        source.erase(pos, 1);
    }
    return result;
}

std::string MaakSleutel(int n)
{
    return KiesWillekeurig(VerhaspelAlfabet, n);
}

std::string Verhaspel(const std::string& plain, const std::string& key)
{
    if (!SleutelGeldig(key))
        return {};
    std::string k = key;
    std::string core;
    core.reserve(plain.size() * 2);
    for (const char c : plain) {
        const auto v = static_cast<unsigned char>(c);
        core += k[v % 16];
        DraaiRechts(k);
        core += k[v / 16];
        DraaiRechts(k);
    }
    std::string filler;
    for (const char c : VerhaspelAlfabet) {
        if (key.find(c) == std::string::npos)
            filler += c;
    }
    std::string result = KiesWillekeurig(filler, 1 + Willekeurig(5));
    for (const char c : core) {
        result += c;
        result += KiesWillekeurig(filler, Willekeurig(5));
    }
    return result;
}

std::string Ontwar(const std::string& scrambled, const std::string& key)
{
    if (!SleutelGeldig(key))
        return OntwarMislukt;
    std::string pairs;
    for (const char c : scrambled) {
        if (key.find(c) != std::string::npos)
            pairs += c;
    }
    if (pairs.size() % 2 != 0)
        return OntwarMislukt;
    std::string k = key;
    std::string plain;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::size_t lo = k.find(pairs[i]);
        DraaiRechts(k);
        const std::size_t hi = k.find(pairs[i + 1]);
        DraaiRechts(k);
        // Only the first 16 places of the key carry a half byte; anything else is not a scrambled text.
        if (lo >= 16 || hi >= 16)
            return OntwarMislukt;
        plain += static_cast<char>(lo + 16 * hi);
    }
    return plain;
}

void SchrijfVersleuteldeInlog(const std::string& dataSleutel, const std::string& sleutelSleutel,
                              const std::string& gebruiker, const std::string& wachtwoord, bool bewaren)
{
    const std::string bestandsNaam = GetLokaleIniNaam();
    TIniFile ini(bestandsNaam);
    if (!bewaren) {
        ini.DeleteKey(Sectie, dataSleutel);
        ini.DeleteKey(Sectie, sleutelSleutel);
        return;
    }
    if (!Versleuteling().VersleutelTekst)
        return;
    const std::string plain =
        GetWindowsGebruiker() + "\n" + gebruiker + "\n" + wachtwoord + "\n" + VandaagTekst();
    const std::string key = MaakSleutel(32);
    const std::string data = Verhaspel(plain, key);
    const std::string keyTekst = MaakSleutel(1) + Versleuteling().VersleutelTekst(key) + MaakSleutel(1);
    if (!MaakPriveBestand(bestandsNaam))
        return;
    ini.WriteString(Sectie, dataSleutel, data);
    ini.WriteString(Sectie, sleutelSleutel, keyTekst);
}

bool LeesVersleuteldeInlog(const std::string& dataSleutel, const std::string& sleutelSleutel, bool negeerDatum,
                           std::string& gebruiker, std::string& wachtwoord)
{
    gebruiker.clear();
    wachtwoord.clear();
    TIniFile ini(GetLokaleIniNaam());
    const std::string data = ini.ReadString(Sectie, dataSleutel, "");
    const std::string keyTekst = ini.ReadString(Sectie, sleutelSleutel, "");
    if (data.empty() || keyTekst.empty() || !Versleuteling().OntsleutelTekst)
        return false;
    // The key text is wrapped in one random character at each end.
    const std::string key = keyTekst.size() < 2
                                ? std::string()
                                : Versleuteling().OntsleutelTekst(keyTekst.substr(1, keyTekst.size() - 2));
    const std::string plain = Ontwar(data, key);
    if (plain == OntwarMislukt)
        return false;
    const std::string eigenaar = ExtractWordNr(1, plain, "\n");
    const std::string datum = ExtractWordNr(4, plain, "\n");
    // The login is handed out only to the user who stored it, and only on that day unless told otherwise.
    if (!GelijkZonderHoofdletters(eigenaar, GetWindowsGebruiker()))
        return false;
    if (!negeerDatum && !GelijkZonderHoofdletters(datum, VandaagTekst()))
        return false;
    gebruiker = ExtractWordNr(2, plain, "\n");
    wachtwoord = ExtractWordNr(3, plain, "\n");
    return true;
}

} // namespace halvorin
