/*
 * Keeps a process-wide table of live instances, keyed by a number from a rising counter, and
 * offers the operations on it as a table of function pointers. CreateZVM enters an instance after
 * testing its folders; the other calls look the number up and pass over one that is not live. The
 * list function is one for the process, not one per instance. No lock guards this state.
 */
#include "platform/zvm/zvm_module.h"
#include "foundation/service_slots.h"

#include "foundation/text_encoding.h"

#include <filesystem>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace halvorin::zvm {

namespace fs = std::filesystem;

namespace {

struct Instantie {
    std::string opslaggebied;
    TVerwerkProc proc;
};

// Kept until the process ends (never destroyed): the program's bridge may close its instance from its own
// destructor at exit, after other statics are gone.
std::map<std::int32_t, Instantie>& Instanties()
{
    static auto* instanties = new std::map<std::int32_t, Instantie>;
    return *instanties;
}

// Numbers are not reused after CloseZVM, so an old number cannot reach a later instance. The first
// is 1, which keeps 0 free for failure.
std::int32_t& LaatsteInstantie()
{
    static std::int32_t laatste = 0;
    return laatste;
}

HLV_INGANG(TToonLijstFunctie, ZvmLijstToner);

// Whether a file can be made and removed again in the folder.
bool KanSchrijvenIn(const fs::path& map)
{
    // A new file only: a link or a file planted at the name is removed, never written through.
    const fs::path proef = map / (".zvm_schrijftest_" + std::to_string(::getpid()));
    ::unlink(proef.c_str());
    const int fd = ::open(proef.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool geschreven = ::write(fd, "x", 1) == 1;
    ::close(fd);
    std::error_code ec;
    // A file that can be written but not removed also makes the folder fail.
    fs::remove(proef, ec);
    return geschreven && !ec;
}

} // namespace

const ZvmExports& StandaardZvmExports()
{
    // Filled by position: keep the order of the fields in ZvmExports, since several share a
    // signature and a swap would still compile.
    static const ZvmExports exports{&CreateZVM, &ShowZVM, &UpdateZVM, &CloseZVM, &SetVerwerkProcZVM, &HideZVM};
    return exports;
}

std::int32_t CreateZVM(std::uintptr_t, const std::string& opslaggebied)
{
    if (opslaggebied.empty() || opslaggebied.front() != '/')
        return 0;
    const fs::path data = TekstNaarPad(opslaggebied);
    std::error_code ec;
    if (!fs::is_directory(data, ec) || !fs::is_directory(data / "Status", ec) || !KanSchrijvenIn(data / "Status"))
        return 0;
    // Taken after the checks, so a failed call uses up no number.
    const std::int32_t instantie = ++LaatsteInstantie();
    Instanties()[instantie] = Instantie{opslaggebied, {}};
    return instantie;
}

void ShowZVM(std::int32_t instantie)
{
    if (Instanties().count(instantie) && ZvmLijstToner())
        ZvmLijstToner()();
}

void UpdateZVM(std::int32_t) {}

void CloseZVM(std::int32_t instantie)
{
    // An unknown or already closed number erases nothing.
    Instanties().erase(instantie);
}

void SetVerwerkProcZVM(std::int32_t instantie, const TVerwerkProc& proc)
{
    if (auto it = Instanties().find(instantie); it != Instanties().end())
        it->second.proc = proc;
}

void HideZVM(std::int32_t) {}

TToonLijstFunctie InstalleerZvmLijst(TToonLijstFunctie functie)
{
    // Moved out before the overwrite, so that the caller can put it back later.
    TToonLijstFunctie vorige = std::move(ZvmLijstToner());
    ZvmLijstToner() = std::move(functie);
    return vorige;
}

bool ZvmInstantieLeeft(std::int32_t instantie)
{
    return Instanties().count(instantie) != 0;
}

std::string ZvmOpslaggebied(std::int32_t instantie)
{
    const auto it = Instanties().find(instantie);
    // CreateZVM refuses an empty area, so an empty result means that the instance is not live.
    return it == Instanties().end() ? std::string() : it->second.opslaggebied;
}

bool ZvmHeeftVerwerkProc(std::int32_t instantie)
{
    const auto it = Instanties().find(instantie);
    return it != Instanties().end() && static_cast<bool>(it->second.proc);
}

int AantalZvmInstanties()
{
    return static_cast<int>(Instanties().size());
}

} // namespace halvorin::zvm
