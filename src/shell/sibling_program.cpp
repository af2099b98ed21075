/*
 * Replaces text for printouts, and resolves and starts a companion program.
 * ToegestaanZusterProgramma turns a configured name into the full path of the real file, or an
 * empty string as soon as one condition fails; ProgrammaStarter launches a path with its arguments
 * and does not repeat those conditions, so callers must resolve the name first.
 */
#include "shell/sibling_program.h"
#include "foundation/service_slots.h"

#include "foundation/text_encoding.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

std::string VervangTekst(const std::string& tekst, const std::string& oud, const std::string& nieuw)
{
    // An empty oud would match at van without moving it on, and the loop would not end.
    if (oud.empty())
        return tekst;
    std::string uit;
    std::size_t van = 0;
    for (std::size_t p = tekst.find(oud); p != std::string::npos; p = tekst.find(oud, van)) {
        uit.append(tekst, van, p - van);
        uit += nieuw;
        van = p + oud.size();
    }
    uit.append(tekst, van, std::string::npos);
    return uit;
}

std::string ToegestaanZusterProgramma(const std::string& programmaNaam, const std::string& installatieMap)
{
    namespace fs = std::filesystem;
    if (programmaNaam.empty() || installatieMap.empty())
        return {};
    std::error_code ec;
    const fs::path map = fs::weakly_canonical(TekstNaarPad(installatieMap), ec);
    if (ec || map.empty())
        return {};
    fs::path programma = TekstNaarPad(programmaNaam);
    // A relative name counts from the install folder, not from the working directory.
    if (programma.is_relative())
        programma = map / programma;
    // The real file, with every link and ".." resolved, must lie inside the install folder.
    const fs::path echt = fs::canonical(programma, ec);
    if (ec)
        return {};
    // Compares whole path components: /opt/abc does not match /opt/abcd/prog, as a plain text
    // prefix would.
    const auto [m, e] = std::mismatch(map.begin(), map.end(), echt.begin(), echt.end());
    if (m != map.end())
        return {};
    struct stat st {};
    if (::stat(echt.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    // The owner must be root or the user this process runs as.
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return {};
    if (::access(echt.c_str(), X_OK) != 0)
        return {};
    return PadNaarTekst(echt);
}

HLV_INGANG(TProgrammaStarter, ProgrammaStarter,
           [](const std::string& programma, const std::vector<std::string>& argumenten) {
               QStringList lijst;
               for (const std::string& a : argumenten)
                   lijst << QString::fromStdString(Cp1252ToUtf8(a));
               return QProcess::startDetached(QString::fromStdString(TekstNaarPad(programma).string()), lijst);
           });

} // namespace halvorin
