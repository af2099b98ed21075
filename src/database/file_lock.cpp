#include "database/file_lock.h"

#include <QString>

namespace halvorin {

TBestandsSlot::TBestandsSlot(const std::filesystem::path& bestand, int verouderdMs, int wachtMs)
    : slot_(QString::fromStdString(bestand.string() + ".lock"))
{
    std::error_code fout;
    std::filesystem::create_directories(bestand.parent_path(), fout);
    slot_.setStaleLockTime(verouderdMs);
    genomen_ = slot_.tryLock(wachtMs);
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
