#include "database/ui/database_wait_note.h"

#include "database/data_module.h"
#include "forms/wait_note.h"
#include "platform/ado/ado_connection.h"

namespace halvorin {

namespace {

// What the note says the program waits for now.
QString WachtTekst()
{
    // The embedded database waits only for another program's hold on its file: there is no server.
    THlvDataModule* module = GetHlvDataModule();
    const ado::Connection* verbinding = module ? module->Verbinding() : nullptr;
    if (verbinding && verbinding->engine() == ado::Engine::Sqlite)
        return QStringLiteral("Wachten tot een ander programma het databasebestand vrijgeeft...");
    switch (ado::HuidigeWachtSoort()) {
    case ado::TWachtSoort::Verbinding: return QStringLiteral("Wachten tot de databaseserver de verbinding aanneemt...");
    case ado::TWachtSoort::Opslaan: return QStringLiteral("Wachten tot de databaseserver het opslaan bevestigt...");
    case ado::TWachtSoort::UitkomstOpslaan:
        return QStringLiteral("Nagaan bij de databaseserver of het vorige opslaan is gelukt...");
    case ado::TWachtSoort::Antwoord: break;
    }
    return QStringLiteral("Wachten op antwoord van de databaseserver...");
}

void WachtOpServer(const std::function<bool()>& klaar, const std::function<void()>& annuleer)
{
    // The connection has waited its first second already: the note shows at once.
    WachtMetNotitie({QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"), WachtTekst(), 0}, klaar,
                    annuleer);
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
