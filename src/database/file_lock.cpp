#include "database/file_lock.h"

#include <QString>

namespace halvorin {

namespace {

// A lock file older than this is left over and taken over.
constexpr int kVerouderdMs = 3000;
// How long a start or close waits for the lock: no more than a moment, so no note is due.
constexpr int kWachtMs = 1000;

} // namespace

TBestandsSlot::TBestandsSlot(const std::filesystem::path& bestand)
    : slot_(QString::fromStdString(bestand.string() + ".lock"))
{
    std::error_code fout;
    std::filesystem::create_directories(bestand.parent_path(), fout);
    slot_.setStaleLockTime(kVerouderdMs);
    genomen_ = slot_.tryLock(kWachtMs);
}

std::string TBestandsSlot::Reden() const
{
    switch (slot_.error()) {
    case QLockFile::LockFailedError:
        return "een ander programma houdt het slot van het bestand vast";
    case QLockFile::PermissionError:
        return "het slot van het bestand kan niet worden gemaakt (geen rechten in de map)";
    default:
        return "het slot van het bestand kan niet worden gemaakt";
    }
}

} // namespace halvorin
