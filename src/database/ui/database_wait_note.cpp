#include "database/ui/database_wait_note.h"

#include "forms/wait_note.h"
#include "platform/ado/ado_connection.h"

namespace halvorin {

namespace {

void WachtOpServer(const std::function<bool()>& klaar, const std::function<void()>& annuleer)
{
    // The connection has waited its first second already: the note shows at once.
    WachtMetNotitie({QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"),
                     QStringLiteral("Wachten op antwoord van de databaseserver..."), 0},
                    klaar, annuleer);
}

} // namespace

void InstalleerDatabaseWachtNotitie()
{
    ado::InstalleerDatabaseWachter(&WachtOpServer);
}

QWidget* DatabaseWachtNotitie()
{
    return GetoondeWachtNotitie(QStringLiteral("DatabaseWachtNotitie"));
}

} // namespace halvorin
