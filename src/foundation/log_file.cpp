/*
 * Turns text into plain lines and appends them to a file through a buffered C stream, and reads
 * such a file back for display. The constructor opens the stream, Schrijf reopens it after a
 * Sluiten, and failures of opening, writing and closing meet in Schakeluit, whose flag makes later
 * opens and writes return at once. Display goes by file name, not through the stream, so buffered
 * text must be closed out first, as SluitEnToon does.
 */
#include "foundation/log_file.h"

#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

// Log files keep the system's line end, carriage return and line feed, like every text file it writes.
constexpr char kRegelEinde[] = "\r\n";

} // namespace

std::string LogRegels(const std::string& tekst)
{
    if (tekst.empty())
        return kRegelEinde;
    std::string uit;
    std::size_t begin = 0;
    // For example "a\tb\r\n\nc" becomes "ab\r\nc\r\n": the tab and the carriage return fall out,
    // and the empty middle line is left out.
    while (begin <= tekst.size()) {
        std::size_t eind = tekst.find('\n', begin);
        if (eind == std::string::npos)
            eind = tekst.size();
        std::string regel;
        for (std::size_t i = begin; i < eind; ++i) {
            const auto c = static_cast<unsigned char>(tekst[i]);
            if (c >= ' ' && c <= '~')
                regel += static_cast<char>(c);
        }
        regel = Trim(regel);
        if (!regel.empty()) {
            uit += regel;
            uit += kRegelEinde;
        }
        begin = eind + 1;
    }
    return uit;
}

TLogFile::TLogFile(const std::string& bestandsNaam, bool overschrijven, bool prive)
    : bestandsNaam_(bestandsNaam), prive_(prive)
{
    Open(overschrijven);
}

TLogFile::~TLogFile()
{
    if (bestand_)
        Sluiten();
}

void TLogFile::Open(bool overschrijven)
{
    if (uitgeschakeld_)
        return;
    const std::filesystem::path pad = TekstNaarPad(bestandsNaam_);
    std::error_code fout;
    const bool bestaat = std::filesystem::exists(pad, fout);
    const bool leeg = overschrijven || !bestaat;
    errno = 0;
    if (prive_) {
        // The mode given here counts only when the file is created; the fchmod below narrows a
        // file that already existed.
        const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (leeg ? O_TRUNC : O_APPEND),
                              S_IRUSR | S_IWUSR);
        if (fd >= 0 && (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !(bestand_ = ::fdopen(fd, leeg ? "wb" : "ab")))) {
            // close may change errno, so the code of the failed call is kept for Schakeluit below.
            // bestand_ is still null here, whichever of the two calls failed.
            const int code = errno;
            ::close(fd);
            errno = code;
        }
    } else {
        bestand_ = std::fopen(pad.c_str(), leeg ? "wb" : "ab");
    }
    if (!bestand_)
        Schakeluit(errno);
}

void TLogFile::Schakeluit(int foutNummer)
{
    uitgeschakeld_ = true;
    foutTekst_ = foutNummer != 0 ? std::strerror(foutNummer) : "I/O error";
    if (bestand_) {
        std::fclose(bestand_);
        bestand_ = nullptr;
    }
}

void TLogFile::Schrijf(const std::string& tekst)
{
    if (uitgeschakeld_)
        return;
    // After Sluiten the file is opened for appending, so earlier lines stay even when the object
    // began with overschrijven.
    if (!bestand_)
        Open(false);
    if (!bestand_)
        return;
    const std::string regels = LogRegels(tekst);
    errno = 0;
    // The stream buffers, so a full disk may show up only at the flush in Sluiten.
    if (std::fwrite(regels.data(), 1, regels.size(), bestand_) != regels.size())
        Schakeluit(errno);
}

void TLogFile::Sluiten()
{
    if (!bestand_)
        return;
    errno = 0;
    const bool geflusht = std::fflush(bestand_) == 0;
    // Kept before fclose can overwrite it, so that the first failure is the one reported.
    const int foutNummer = errno;
    const bool gesloten = std::fclose(bestand_) == 0;
    // Cleared before Schakeluit, which would otherwise close the same stream a second time.
    bestand_ = nullptr;
    if (!geflusht || !gesloten)
        Schakeluit(foutNummer != 0 ? foutNummer : errno);
}

void TLogFile::SluitEnToon()
{
    if (!uitgeschakeld_)
        Sluiten();
    ToonLogBestand(bestandsNaam_);
}

void ToonLogBestand(const std::string& bestandsNaam)
{
    const std::filesystem::path pad = TekstNaarPad(bestandsNaam);
    std::error_code fout;
    if (!std::filesystem::is_regular_file(pad, fout)) {
        MessageDialog("Logboekbestand (nog) niet aanwezig: \r\n" + bestandsNaam, mtInformation, mbOKAlleen, 0);
        return;
    }
    std::ifstream in(pad, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> regels;
    std::size_t begin = 0;
    // With < a final line feed adds no empty last line: "a\r\nb\r\n" gives two lines.
    while (begin < inhoud.size()) {
        std::size_t eind = inhoud.find('\n', begin);
        if (eind == std::string::npos)
            eind = inhoud.size();
        std::size_t regelEind = eind;
        if (regelEind > begin && inhoud[regelEind - 1] == '\r')
            --regelEind;
        regels.push_back(inhoud.substr(begin, regelEind - begin));
        begin = eind + 1;
    }
    ToonResultatenLijst(regels, bestandsNaam);
}

} // namespace halvorin
