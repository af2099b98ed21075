#include "foundation/processes.h"
#include "foundation/service_slots.h"

#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QRegularExpression>
#include <QUrl>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace halvorin {

namespace fs = std::filesystem;

namespace {

constexpr int kShellGelukt = 42;
constexpr int kShellNietGevonden = 2;
constexpr int kShellGeweigerd = 5;
constexpr int kShellGeenProgramma = 31;

// Extensions of programs, scripts, installers and launchers: such files are never handed to the opener,
// which might run them.
const char* const kStartbareExtensies[] = {
    "desktop", "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "lnk", "url", "vbs", "vbe", "js", "jse",
    "wsf", "wsh", "ps1", "hta", "cpl", "reg", "jar", "sh", "bash", "csh", "ksh", "zsh", "fish", "py", "pyw",
    "pl", "rb", "php", "run", "bin", "appimage", "deb", "rpm", "flatpak", "flatpakref", "snap", "so", "elf",
    "ko", "command", "action", "workflow", "app",
};

std::string CommandoTekst(const std::string& programma, const std::vector<std::string>& argumenten)
{
    std::string tekst = programma;
    for (const auto& argument : argumenten)
        tekst += " " + (argument.find(' ') != std::string::npos ? "\"" + argument + "\"" : argument);
    return tekst;
}

// Starts the program; its process id, or the system's error code (as a negative number).
int Start(const std::string& programma, const std::vector<std::string>& argumenten)
{
    std::vector<std::string> teksten;
    teksten.push_back(Cp1252ToUtf8(programma));
    for (const auto& argument : argumenten)
        teksten.push_back(Cp1252ToUtf8(argument));
    std::vector<char*> argv;
    for (auto& tekst : teksten)
        argv.push_back(tekst.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int fout = programma.empty() ? ENOENT : posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return fout == 0 ? static_cast<int>(pid) : -fout;
}

int WachtOp(int pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// A started program that nobody waits for is reaped in the background, so that it leaves no zombie.
void RuimOpNaAfloop(int pid)
{
    std::thread([pid] { WachtOp(pid); }).detach();
}

void Pauze()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

bool StandaardStarter(const std::string& programma, const std::vector<std::string>& argumenten)
{
    QStringList lijst;
    for (const auto& argument : argumenten)
        lijst << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(programma), lijst);
}

HLV_INGANG(DesktopStarter, HuidigeStarter, StandaardStarter);

bool BeginMet(const std::string& tekst, const std::string& begin)
{
    return tekst.size() >= begin.size() && GelijkZonderHoofdletters(tekst.substr(0, begin.size()), begin);
}

enum class Soort { Adres, Document, Ontbreekt, Geweigerd };

struct Doel {
    Soort soort = Soort::Geweigerd;
    std::string utf8;   // what the opener gets: the encoded address or the absolute path
};

// True when the file starts as a program does: an ELF binary or a script with its interpreter line. Such a
// file is a program whatever its name or permission says; a file that cannot be read counts as one too.
bool BegintAlsProgramma(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        return true;
    char begin[4] = {};
    in.read(begin, sizeof begin);
    const auto gelezen = in.gcount();
    if (in.bad())
        return true;
    if (gelezen >= 2 && begin[0] == '#' && begin[1] == '!')
        return true;
    return gelezen == 4 && begin[0] == '\x7F' && begin[1] == 'E' && begin[2] == 'L' && begin[3] == 'F';
}

// A mail address with only the fields a mail link needs (to, cc, subject, body): an address from a settings
// file or a news feed must not have the mail program add files ("attach" and its kin) or anything else.
// Mail programs differ in what separates the fields, so ";" counts as "&", and a value is cut where "+" is
// followed by a field name ("subject=x+attach=...").
void AlleenMailVelden(QUrl& url)
{
    if (!url.hasQuery())
        return;
    static const QRegularExpression scheiding(QStringLiteral("[&;]"));
    static const QRegularExpression plusVeld(QStringLiteral("\\+[A-Za-z0-9_-]+="));
    QStringList delen;
    for (QString deel : url.query(QUrl::FullyEncoded).split(scheiding, Qt::SkipEmptyParts)) {
        const QString sleutel =
            QUrl::fromPercentEncoding(deel.section(QLatin1Char('='), 0, 0).toUtf8()).trimmed().toLower();
        if (sleutel != QLatin1String("to") && sleutel != QLatin1String("cc") &&
            sleutel != QLatin1String("subject") && sleutel != QLatin1String("body"))
            continue;
        const QRegularExpressionMatch plus = plusVeld.match(deel);
        if (plus.hasMatch())
            deel.truncate(plus.capturedStart());
        delen << deel;
    }
    url.setQuery(delen.isEmpty() ? QString() : delen.join(QLatin1Char('&')), QUrl::StrictMode);
}

// The desktop's own launchers are recognised by their content too (within the first bytes, as the desktop's
// type detection does): such a file is never handed to the opener, whatever its name.
bool IsStarter(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        return true;
    std::string begin(512, '\0');
    in.read(begin.data(), static_cast<std::streamsize>(begin.size()));
    if (in.bad())
        return true;
    begin.resize(static_cast<std::size_t>(in.gcount()));
    for (const char* kop : {"[Desktop Entry]", "[Desktop Action", "[KDE Desktop Entry]"}) {
        const std::size_t plek = begin.find(kop);
        if (plek != std::string::npos && plek <= 256)
            return true;
    }
    return begin.rfind("# Config File", 0) == 0 || begin.rfind("# KDE Config File", 0) == 0;
}

Doel DocumentDoel(const fs::path& pad)
{
    std::error_code ec;
    const auto status = fs::status(pad, ec);
    if (!fs::exists(status))
        return {Soort::Ontbreekt, {}};
    const fs::path absoluut = fs::absolute(pad, ec);
    if (fs::is_directory(status))
        return {Soort::Document, absoluut.string()};
    if (!fs::is_regular_file(status) || (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                                                 fs::perms::others_exec)) != fs::perms::none)
        return {Soort::Geweigerd, {}};
    const std::string extensie = FileExtNoDot(PadNaarTekst(pad.filename()));
    for (const char* startbaar : kStartbareExtensies) {
        if (GelijkZonderHoofdletters(extensie, startbaar))
            return {Soort::Geweigerd, {}};
    }
    if (BegintAlsProgramma(pad) || IsStarter(pad))
        return {Soort::Geweigerd, {}};
    return {Soort::Document, absoluut.string()};
}

Doel BepaalDoel(const std::string& tekst)
{
    if (BeginMet(tekst, "http://") || BeginMet(tekst, "https://") || BeginMet(tekst, "mailto:") ||
        BeginMet(tekst, "www.")) {
        const std::string adres = BeginMet(tekst, "www.") ? "http://" + tekst : tekst;
        QUrl url(QString::fromStdString(Cp1252ToUtf8(adres)), QUrl::TolerantMode);
        const QString schema = url.scheme().toLower();
        if (!url.isValid() || (schema != "http" && schema != "https" && schema != "mailto"))
            return {Soort::Geweigerd, {}};
        if (schema != "mailto" && url.host().isEmpty())
            return {Soort::Geweigerd, {}};
        if (schema == "mailto")
            AlleenMailVelden(url);
        return {Soort::Adres, url.toEncoded().toStdString()};
    }
    if (BeginMet(tekst, "file:")) {
        const QUrl url(QString::fromStdString(Cp1252ToUtf8(tekst)));
        if (!url.isValid() || !url.isLocalFile())
            return {Soort::Geweigerd, {}};
        return DocumentDoel(fs::path(url.toLocalFile().toStdString()));
    }
    if (tekst.find("://") != std::string::npos)
        return {Soort::Geweigerd, {}};
    return DocumentDoel(TekstNaarPad(tekst));
}

// Opens or prints; the shell result code.
int OpenOfDruk(bool open, const std::string& bestand)
{
    const Doel doel = BepaalDoel(bestand);
    if (doel.soort == Soort::Ontbreekt)
        return kShellNietGevonden;
    if (doel.soort == Soort::Geweigerd || (!open && doel.soort != Soort::Document))
        return kShellGeweigerd;
    const bool gestart = open ? HuidigeStarter()("xdg-open", {doel.utf8}) : HuidigeStarter()("lp", {doel.utf8});
    return gestart ? kShellGelukt : kShellGeenProgramma;
}

} // namespace

DesktopStarter ZetDesktopStarter(DesktopStarter starter)
{
    DesktopStarter vorige = HuidigeStarter();
    HuidigeStarter() = starter ? std::move(starter) : DesktopStarter(StandaardStarter);
    return vorige;
}

bool VoerUitEnWacht(const std::string& programma, const std::vector<std::string>& argumenten, int& exitCode)
{
    const int pid = Start(programma, argumenten);
    if (pid <= 0) {
        MessageDialog("Could not create process:\r\n" + CommandoTekst(programma, argumenten), mtError, mbOKAlleen, 0);
        Pauze();
        return false;
    }
    exitCode = WachtOp(pid);
    Pauze();
    return true;
}

bool VoerProgrammaUit(const std::string& programma, const std::vector<std::string>& argumenten, int& foutCode)
{
    const int pid = Start(programma, argumenten);
    if (pid <= 0) {
        foutCode = -pid;
        MessageDialog("Kan het programma niet uitvoeren\r\n" + CommandoTekst(programma, argumenten), mtError,
                      mbOKAlleen, 0);
        return false;
    }
    foutCode = 0;
    RuimOpNaAfloop(pid);
    return true;
}

bool StartProgramma(const std::string& programma, const std::vector<std::string>& argumenten,
                    TProcessInformation& info)
{
    const int pid = Start(programma, argumenten);
    if (pid <= 0)
        return false;
    info.dwProcessId = pid;
    RuimOpNaAfloop(pid);
    return true;
}

bool ShellFoutTekst(int code, std::string& tekst)
{
    if (code > 32) {
        tekst.clear();
        return true;
    }
    switch (code) {
    case 0:
    case 8: tekst = "Te weinig geheugen of bronnen beschikbaar"; break;
    case 2: tekst = "Bestand niet gevonden"; break;
    case 3: tekst = "Opslaggebied niet gevonden"; break;
    case 5: tekst = "Toegang tot het bestand geweigerd"; break;
    case 11: tekst = "ongeldige EXE-file"; break;
    case 26: tekst = "Inbreuk op gedeelde bestanden of apparaten bij openen programma"; break;
    case 31: tekst = "Er is geen programmma verbonden met bestand"; break;
    default: tekst = "Fout bij opstarten programma"; break;
    }
    return false;
}

bool ControleerShellResultaat(int code)
{
    std::string tekst;
    if (ShellFoutTekst(code, tekst))
        return true;
    MessageDialog(tekst, mtError, mbOKAlleen, 0);
    return false;
}

bool ZoekProgramma(const std::string& bestand, std::string& programma)
{
    int code = kShellGelukt;
    const Doel doel = BepaalDoel(bestand);
    if (doel.soort == Soort::Ontbreekt)
        code = kShellNietGevonden;
    else if (doel.soort != Soort::Document)
        code = kShellGeweigerd;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (code == kShellGelukt && opener.isEmpty())
        code = kShellGeenProgramma;
    std::string tekst;
    if (!ShellFoutTekst(code, tekst)) {
        FoutMelding("Fout bij openen " + bestand + ":  \r\n" + tekst);
        return false;
    }
    programma = Utf8ToCp1252(opener.toStdString());
    return true;
}

bool OpenOfDrukBestand(bool open, const std::string& bestand)
{
    if (bestand.empty())
        return false;
    // The shell's text names no file; the box adds the one that would not open or print.
    std::string tekst;
    const int code = OpenOfDruk(open, bestand);
    if (ShellFoutTekst(code, tekst))
        return true;
    tekst += ":\r\n" + bestand;
    // What the user can do about it: the computer, not the program, decides which program opens or prints it.
    if (code == kShellGeenProgramma) {
        const std::string soort = FileExtNoDot(bestand);
        tekst += open ? "\r\n\r\nInstalleer een programma dat " +
                            (soort.empty() ? std::string("dit soort bestanden") : "bestanden van het soort ." + soort) +
                            " opent, of stel in uw bestandsbeheerder in met welk programma ze openen "
                            "(klik met de rechtermuisknop op zo'n bestand en kies Openen met). Probeer het "
                            "daarna opnieuw."
                      : "\r\n\r\nOp deze computer is geen afdrukprogramma gevonden. Open het bestand en druk het "
                        "af vanuit het programma waarmee het opent, of vraag de beheerder van uw computer om "
                        "afdrukken in te stellen.";
    }
    MessageDialog(tekst, mtError, mbOKAlleen, 0);
    return false;
}

int OpenMetShell(const std::string& bestand)
{
    switch (OpenOfDruk(true, bestand)) {
    case kShellGelukt: return 0;
    case kShellNietGevonden: return 2;
    case kShellGeweigerd: return 5;
    default: return 1155;
    }
}

bool OpenLink(const std::string& adres)
{
    if (adres.size() < 5)
        return false;
    return OpenOfDruk(true, adres) > 32;
}

} // namespace halvorin
