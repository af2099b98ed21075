/*
 * Makes the user's private folder and its subfolders on request and turns arbitrary text into
 * usable file names. PriveSubmap checks the name with VeiligeBestandsnaam, then has PriveMap make
 * the parent, and both pass their own folder through MaakPriveMap. The folders are checked again
 * at each call, as nothing is remembered. A failure gives an empty result with the reason in fout,
 * which is left untouched on success.
 */
#include "foundation/private_folder.h"

#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

std::string Reden(int code)
{
    return Utf8ToCp1252(std::strerror(code));
}

// Makes the folder (mode 0700) or accepts an existing one that is a real folder of this user.
bool MaakPriveMap(const fs::path& map, std::string& fout)
{
    const std::string naam = PadNaarTekst(map);
    if (::mkdir(map.c_str(), 0700) != 0 && errno != EEXIST) {
        fout = "Kan map " + naam + " niet aanmaken: " + Reden(errno);
        return false;
    }
    struct stat st {};
    // lstat looks at the entry itself, so a link fails the folder test below. Type and owner must
    // be settled before the chmod, which would follow a link to its target.
    if (::lstat(map.c_str(), &st) != 0) {
        fout = "Kan map " + naam + " niet lezen: " + Reden(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        fout = "Map " + naam + " is geen gewone map";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        fout = "Map " + naam + " is niet van deze gebruiker";
        return false;
    }
    // Only the rights of others are taken away; the owner's own rights stay as the owner set them.
    if ((st.st_mode & 077) != 0 && ::chmod(map.c_str(), st.st_mode & 0700) != 0) {
        fout = "Kan map " + naam + " niet afschermen: " + Reden(errno);
        return false;
    }
    return true;
}

fs::path Basis()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return fs::path(runtime);
    return SpecialFolder(CSIDL_LOCAL_APPDATA) / "Halvorin";
}

} // namespace

std::string PriveMap(std::string& fout)
{
    const fs::path basis = Basis();
    // A relative base would put the folder under whatever working directory the program happens to
    // have.
    if (basis.empty() || !basis.is_absolute()) {
        fout = "Er is geen map voor tijdelijke bestanden van deze gebruiker";
        return {};
    }
    std::error_code ec;
    // mkdir in MaakPriveMap makes one level only, so the folders above must exist first; one that
    // is already there is no error.
    fs::create_directories(basis, ec);
    if (ec) {
        fout = "Kan map " + PadNaarTekst(basis) + " niet aanmaken: " + Utf8ToCp1252(ec.message());
        return {};
    }
    const fs::path map = basis / "halvorin";
    if (!MaakPriveMap(map, fout))
        return {};
    return PadNaarTekst(map) + "/";
}

std::string PriveSubmap(std::string_view submap, std::string& fout)
{
    const auto naam = VeiligeBestandsnaam(submap, 255);
    // A name that would need any change is refused, not adjusted: "a/b" would become "a_b", which
    // differs from what was asked.
    if (!naam || *naam != submap) {
        fout = "Ongeldige mapnaam \"" + std::string(submap) + "\"";
        return {};
    }
    const std::string map = PriveMap(fout);
    if (map.empty())
        return {};
    if (!MaakPriveMap(TekstNaarPad(map + *naam), fout))
        return {};
    return map + *naam + "/";
}

std::optional<std::string> VeiligeBestandsnaam(std::string_view naam, std::size_t maxLengte)
{
    std::string uit;
    uit.reserve(naam.size());
    for (const char c : naam) {
        const auto b = static_cast<unsigned char>(c);
        const bool verboden = b < 32 || b == 127 || std::strchr("/\\:*?\"<>|", c) != nullptr;
        uit += verboden ? '_' : c;
    }
    uit = TrimSpaties(uit);
    if (uit.size() > maxLengte) {
        uit.resize(maxLengte);
        // Runs only after a cut, so "Bedrijf B.V." keeps its last dot when it fits; cut to 10 it
        // becomes "Bedrijf B." and then "Bedrijf B".
        while (!uit.empty() && (uit.back() == ' ' || uit.back() == '.'))
            uit.pop_back();
    }
    // Tested last, because trimming and cutting can themselves leave nothing.
    if (uit.empty() || uit == "." || uit == "..")
        return std::nullopt;
    return uit;
}

} // namespace halvorin
