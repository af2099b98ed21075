#include "database/ui/file_chooser.h"

#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace halvorin {

namespace {

QString Tekst(const std::string& s)
{
    return QString::fromStdString(TekstNaarPad(s).string());
}

} // namespace

QString DialoogFilter(const std::string& filter)
{
    const QStringList delen = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < delen.size(); i += 2) {
        // A description that already shows its pattern in brackets ("Kelvra2021 bestand (*.V21A)") keeps it once.
        const QString patroon =
            QStringLiteral("(") + QString(delen[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        const QString omschrijving = delen[i].trimmed();
        filters << (omschrijving.endsWith(patroon, Qt::CaseInsensitive) ? omschrijving
                                                                         : omschrijving + QLatin1Char(' ') + patroon);
    }
    return filters.join(QStringLiteral(";;"));
}

bool TBestandKiezerScherm::Kies(const std::string& titel, const std::string& filter, const std::string& startMap,
                                const std::string& voorkeur, std::string& gekozen)
{
    // Without a folder of its own the choice starts in the user's documents folder, never in the program's.
    const std::string map = startMap.empty() ? GetMijnDocumentenMap() : startMap;
    // Owned by the dialog that asks, so that closing the choice returns to that dialog and nothing else.
    QFileDialog dialoog(QApplication::activeModalWidget(), Tekst(titel), Tekst(map), DialoogFilter(filter));
    dialoog.setObjectName(QStringLiteral("KiesBestand"));
    MaakKiezerNederlands(dialoog);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!voorkeur.empty())
        dialoog.selectFile(Tekst(voorkeur));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return false;
    gekozen = PadNaarTekst(std::filesystem::path(dialoog.selectedFiles().first().toStdString()));
    return true;
}

void InstalleerBestandKiezerScherm()
{
    static TBestandKiezerScherm kiezer;
    InstalleerBestandKiezer(&kiezer);
}

} // namespace halvorin
