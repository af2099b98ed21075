#include "database/ui/database_wait_note.h"

#include "database/data_module.h"
#include "forms/wait_note.h"
#include "foundation/text_encoding.h"
#include "platform/ado/ado_connection.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <string>

namespace halvorin {

namespace {

QString Tekst(const std::string& systeemTekst)
{
    return QString::fromStdString(Cp1252ToUtf8(systeemTekst));
}

// Who holds what the statement waits for, as the server named them: "databasegebruiker bakker (programma psql,
// sinds 10:31)"; empty when nobody is known.
QString Houders()
{
    QStringList namen;
    for (const ado::TSlotHouder& h : ado::HuidigeSlotHouders()) {
        QStringList over;
        if (!h.programma.empty())
            over << QStringLiteral("programma ") + Tekst(h.programma);
        if (h.sinds) {
            const QDateTime tijd = QDateTime::fromSecsSinceEpoch(*h.sinds).toLocalTime();
            const bool vandaag = tijd.date() == QDate::currentDate();
            over << QStringLiteral("sinds ") +
                        tijd.toString(vandaag ? QStringLiteral("HH:mm") : QStringLiteral("dd-MM-yyyy HH:mm"));
        }
        namen << Tekst(h.login) +
                     (over.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(over.join(QStringLiteral(", "))));
    }
    if (namen.isEmpty())
        return {};
    const QString laatste = namen.takeLast();
    if (namen.isEmpty())
        return QStringLiteral("In gebruik bij databasegebruiker %1.").arg(laatste);
    return QStringLiteral("In gebruik bij databasegebruikers %1 en %2.")
        .arg(namen.join(QStringLiteral(", ")), laatste);
}

// What the program waits for now.
QString WachtReden()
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

// What the note says the program waits for now, and who holds it where that is known.
QString WachtTekst()
{
    const QString wat = WachtReden();
    const QString wie = Houders();
    return wie.isEmpty() ? wat : wat + u'\n' + wie;
}

void WachtOpServer(const std::function<bool()>& klaar, const std::function<void()>& annuleer)
{
    // The connection has waited its first second already: the note shows at once.
    WachtMetNotitie(
        {QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"), WachtTekst(), 0, &WachtTekst}, klaar,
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
