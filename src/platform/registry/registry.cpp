/*
 * Keeps registry keys in an ini file that is read again for each lookup, and read, changed and
 * written back whole for each change. A TRegistry object holds only a position: the path of the
 * current key, whether a key is open and whether it may be written. Paths go through Resolve
 * first, and Onder then matches the outcome against section names. Values can be read or written
 * only after a key is opened; KeyExists, ReadSubKeys and DeleteKey also work without one.
 */
#include "platform/registry/registry.h"

#include "foundation/atomic_file_write.h"
#include "foundation/ini_file.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

IniTekst Lees(const std::string& bestand)
{
    std::ifstream in(TekstNaarPad(bestand), std::ios::binary);
    if (!in)
        return IniTekst();
    return IniTekst(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

bool Schrijf(const std::string& bestand, const IniTekst& tekst)
{
    std::error_code ec;
    const fs::path pad = TekstNaarPad(bestand);
    // The folder must exist before the file can be written. Passing ec keeps this call from
    // throwing; success is judged by the write alone.
    fs::create_directories(pad.parent_path(), ec);
    return SchrijfBestandAtomisch(pad, tekst.Tekst());
}

std::string ZonderRandSlashes(std::string pad)
{
    while (!pad.empty() && pad.front() == '\\')
        pad.erase(0, 1);
    while (!pad.empty() && pad.back() == '\\')
        pad.pop_back();
    return pad;
}

std::string WaardeNaam(const std::string& naam)
{
    // The default value has an empty name for callers but needs a real name on its line in the
    // file.
    return naam.empty() ? std::string("@") : naam;
}

// True when sectie lies below sleutel (or is it, with ookZelf).
bool Onder(const std::string& sectie, const std::string& sleutel, bool ookZelf)
{
    // The root has the empty path, so every named section lies below it.
    if (sleutel.empty())
        return ookZelf || !sectie.empty();
    if (GelijkZonderHoofdletters(sectie, sleutel))
        return ookZelf;
    // The backslash right after the prefix keeps siblings apart: for the key "A\B" the section
    // "A\B\C" has one at index 3 and matches, while "A\BC" does not. The size test comes first so
    // that the index exists.
    return sectie.size() > sleutel.size() && sectie[sleutel.size()] == '\\' &&
           GelijkZonderHoofdletters(sectie.substr(0, sleutel.size()), sleutel);
}

// The text as a decimal integer; def when it is none or does not fit.
int GeheelOfStandaard(const std::string& tekst, int def)
{
    try {
        std::size_t gelezen = 0;
        const long waarde = std::stol(tekst, &gelezen);
        // stol stops at the first character that is no digit: "12px" gives gelezen 2 against a
        // size of 4, so def is returned. The range test is needed where long is wider than int.
        if (gelezen != tekst.size() || waarde < INT32_MIN || waarde > INT32_MAX)
            return def;
        return static_cast<int>(waarde);
    } catch (...) {
        // stol throws on a text without a number. The empty text that ReadString returns for a
        // missing value ends here too, which is how such a value gets def.
        return def;
    }
}

// The names of the direct subkeys of sleutel among the sections, in their order, each once.
std::vector<std::string> SubsleutelNamen(const IniTekst& tekst, const std::string& sleutel)
{
    std::vector<std::string> namen;
    for (const auto& sectie : tekst.Secties()) {
        if (!Onder(sectie, sleutel, false))
            continue;
        const std::string rest = sleutel.empty() ? sectie : sectie.substr(sleutel.size() + 1);
        // Only the first part of the remaining path counts: below "A" the section "A\B\C" yields
        // "B", even when "A\B" has no section of its own. Without a further backslash, find
        // returns npos and substr takes the whole rest.
        const std::string naam = rest.substr(0, rest.find('\\'));
        bool bekend = false;
        // Several sections can share a subkey; the spelling met first is the one kept.
        for (const auto& n : namen)
            bekend = bekend || GelijkZonderHoofdletters(n, naam);
        if (!bekend && !naam.empty())
            namen.push_back(naam);
    }
    return namen;
}

} // namespace

std::string TRegistryValues::ReadString(const std::string& valueName) const
{
    for (const auto& [naam, waarde] : values) {
        if (GelijkZonderHoofdletters(naam, WaardeNaam(valueName)))
            return waarde;
    }
    return {};
}

int TRegistryValues::ReadInteger(const std::string& valueName, int def) const
{
    return GeheelOfStandaard(ReadString(valueName), def);
}

TRegistry::TRegistry(RegistryRoot root) : root_(root) {}

std::string TRegistry::FileName() const
{
    const fs::path map = root_ == RegistryRoot::CurrentUser ? SpecialFolder(CSIDL_APPDATA)
                                                            : SpecialFolder(CSIDL_COMMON_APPDATA);
    return PadNaarTekst(map / "Halvorin" / "registry.ini");
}

std::string TRegistry::Resolve(const std::string& key) const
{
    // A leading backslash means a path from the root, whatever key is open. Otherwise, with "A\B"
    // open, "C" becomes "A\B\C" and an empty key stands for "A\B" itself.
    if (!key.empty() && key.front() == '\\')
        return ZonderRandSlashes(key);
    const std::string relatief = ZonderRandSlashes(key);
    if (current_.empty() || !open_)
        return relatief;
    return relatief.empty() ? current_ : current_ + "\\" + relatief;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    const std::string pad = Resolve(key);
    // pad is already a full path. Without the added backslash KeyExists would resolve it again,
    // below the current key.
    if (!KeyExists("\\" + pad)) {
        // The root has no section name and so cannot be created; it opens only when the file has
        // at least one section.
        if (!canCreate || pad.empty())
            return false;
        IniTekst tekst = Lees(FileName());
        tekst.MaakSectie(pad);
        if (!Schrijf(FileName(), tekst))
            return false;
    }
    // Reached only on success, so a failed open leaves the earlier key open and unchanged.
    current_ = pad;
    open_ = true;
    writable_ = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    const std::string pad = Resolve(key);
    if (!KeyExists("\\" + pad))
        return false;
    current_ = pad;
    open_ = true;
    writable_ = false;
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
    open_ = false;
    writable_ = false;
}

bool TRegistry::KeyExists(const std::string& key) const
{
    const std::string pad = Resolve(key);
    for (const auto& sectie : Lees(FileName()).Secties()) {
        // A section below the key is enough: a parent exists without a section of its own.
        if (Onder(sectie, pad, true))
            return true;
    }
    return false;
}

std::vector<std::string> TRegistry::GetKeyNames() const
{
    if (!open_)
        return {};
    return SubsleutelNamen(Lees(FileName()), current_);
}

std::vector<TRegistryValues> TRegistry::ReadSubKeys(const std::string& key) const
{
    const std::string pad = Resolve(key);
    const IniTekst tekst = Lees(FileName());
    std::vector<TRegistryValues> sleutels;
    for (const std::string& naam : SubsleutelNamen(tekst, pad)) {
        TRegistryValues sub{naam, {}};
        // The section path is rebuilt from the full path, since naam is only its last part. At the
        // root there is no parent to put before it.
        const std::string sectie = pad.empty() ? naam : pad + "\\" + naam;
        for (const std::string& waardeNaam : tekst.Sleutels(sectie))
            sub.values.emplace_back(waardeNaam, tekst.Waarde(sectie, waardeNaam).value_or(std::string()));
        sleutels.push_back(std::move(sub));
    }
    return sleutels;
}

bool TRegistry::HasSubKeys() const
{
    return !GetKeyNames().empty();
}

std::vector<std::string> TRegistry::GetValueNames() const
{
    if (!open_)
        return {};
    std::vector<std::string> namen = Lees(FileName()).Sleutels(current_);
    for (auto& naam : namen) {
        // Turned back into the empty name that callers use; WaardeNaam maps it to "@" again when
        // the value is read.
        if (naam == "@")
            naam.clear();
    }
    return namen;
}

bool TRegistry::ValueExists(const std::string& name) const
{
    return open_ && Lees(FileName()).Waarde(current_, WaardeNaam(name)).has_value();
}

std::string TRegistry::ReadString(const std::string& name) const
{
    if (!open_)
        return {};
    return Lees(FileName()).Waarde(current_, WaardeNaam(name)).value_or(std::string());
}

int TRegistry::ReadInteger(const std::string& name, int def) const
{
    return GeheelOfStandaard(ReadString(name), def);
}

bool TRegistry::WriteString(const std::string& name, const std::string& value)
{
    // Values need a section to stand in, so the root takes none even when it is open for writing.
    if (!open_ || !writable_ || current_.empty())
        return false;
    IniTekst tekst = Lees(FileName());
    tekst.Zet(current_, WaardeNaam(name), value);
    return Schrijf(FileName(), tekst);
}

bool TRegistry::WriteInteger(const std::string& name, int value)
{
    return WriteString(name, std::to_string(value));
}

bool TRegistry::DeleteValue(const std::string& name)
{
    if (!open_ || !writable_)
        return false;
    IniTekst tekst = Lees(FileName());
    if (!tekst.WisSleutel(current_, WaardeNaam(name)))
        return false;
    return Schrijf(FileName(), tekst);
}

bool TRegistry::DeleteKey(const std::string& key)
{
    const std::string pad = Resolve(key);
    // An empty path would match every section below and wipe the whole file.
    if (pad.empty())
        return false;
    IniTekst tekst = Lees(FileName());
    bool gewist = false;
    for (const auto& sectie : tekst.Secties()) {
        // WisSectie stands before the "||" so that it still runs once gewist is true; the other
        // way round, only the first section would be deleted.
        if (Onder(sectie, pad, true))
            gewist = tekst.WisSectie(sectie) || gewist;
    }
    // The current key may have been the deleted one or a key below it; closing it keeps the object
    // from pointing at a key that is gone.
    if (gewist && open_ && Onder(current_, pad, true))
        CloseKey();
    return gewist && Schrijf(FileName(), tekst);
}

} // namespace halvorin
