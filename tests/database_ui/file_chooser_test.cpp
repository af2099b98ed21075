// The file dialog of the document store, driven for real under the offscreen platform.

#include "database/ui/file_chooser.h"

#include "forms/modal_helpers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTreeView>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {
namespace {

// In the filter, descriptions and pattern lists take turns between the bars; in the dialog's form
// the patterns stand in brackets with spaces for semicolons, and ";;" parts the entries. So
// "Tekst|*.pdf;*.txt|Excel|*.xls" has four parts and gives two entries.
TEST(BestandKiezer, FilterInTheDialogsForm)
{
    const struct {
        const char* filter;
        QString dialoog;
    } gevallen[] = {
        {"Tekst|*.pdf;*.txt|Excel|*.xls", QStringLiteral("Tekst (*.pdf *.txt);;Excel (*.xls)")},
        // A description that already names its pattern shows it once.
        {"Kelvra2021 bestand (*.V21A)|*.V21A", QStringLiteral("Kelvra2021 bestand (*.V21A)")},
        {"Tekst (*.pdf *.txt)|*.pdf;*.txt|Excel|*.xls", QStringLiteral("Tekst (*.pdf *.txt);;Excel (*.xls)")},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.dialoog, DialoogFilter(g.filter)) << g.filter;
}

TEST(BestandKiezer, ChoosesThePreselectedFile)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath(QStringLiteral("notitie.txt")).toStdString();
    std::ofstream(bestand) << "x";
    // Kies returns only once its dialog is closed, so the step for that dialog is set up before
    // the call. The title is copied while the dialog is open and compared afterwards.
    QString titel;
    ::halvorin::test::BijModaalVenster([&](QWidget* venster) {
        auto* dialoog = qobject_cast<QFileDialog*>(venster);
        ASSERT_NE(nullptr, dialoog);
        titel = dialoog->windowTitle();
        dialoog->grab().toImage().save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kies_bestand.png")));
        // QFileDialog keeps accept() protected, while QDialog has it public. It is virtual, so the
        // call through the base class still runs the file dialog's own version.
        static_cast<QDialog*>(dialoog)->accept();
    });
    TBestandKiezerScherm kiezer;
    std::string gekozen;
    // The step accepts without picking a file, so getting bestand back shows that Kies had
    // selected it beforehand.
    ASSERT_TRUE(kiezer.Kies("Kies bestand", kDocumentFilter, map.path().toStdString() + "/", bestand, gekozen));
    EXPECT_EQ(bestand, gekozen);
    EXPECT_EQ(QStringLiteral("Kies bestand"), titel);

    ::halvorin::test::BijModaalVenster([](QWidget* venster) {
        if (auto* dialoog = qobject_cast<QFileDialog*>(venster))
            static_cast<QDialog*>(dialoog)->reject();
    });
    EXPECT_FALSE(kiezer.Kies("Kies bestand", kDocumentFilter, "", "", gekozen));
}

// The file list writes the date of a file as "dd-mm-yyyy hh:mm" also where the machine is set to English or to the
// C locale (where Qt would write "7 Jan 2022").
TEST(BestandKiezer, TheFileListShowsDatesTheDutchWay)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("aangifte.pdf"));
    std::ofstream(pad.toStdString()) << "x";
    {
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::ReadWrite));
        // setFileTime needs an open file. Day, month and hour are single digits, so that the
        // leading zeros of "07-01-2022 09:05" are tested too.
        ASSERT_TRUE(bestand.setFileTime(QDateTime(QDate(2022, 1, 7), QTime(9, 5)), QFileDevice::FileModificationTime));
    }
    QString datum;
    ::halvorin::test::BijModaalVenster([&](QWidget* venster) {
        auto* dialoog = qobject_cast<QFileDialog*>(venster);
        ASSERT_NE(nullptr, dialoog);
        auto* lijst = dialoog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(nullptr, lijst);
        dialoog->setViewMode(QFileDialog::Detail);
        // The file system model reads the folder, and then each file's details, in the background.
        const auto datumKolom = [&] { return lijst->model()->index(0, 3, lijst->rootIndex()).data().toString(); };
        // The row comes first, its date later: without a row the index is invalid and its text
        // empty. datumKolom asks for a new index at each try, and column 3 of the file system
        // model is the modification date. Each wait ends after 20 seconds at the latest.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lijst->model()->rowCount(lijst->rootIndex()) > 0; }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !datumKolom().isEmpty(); }, 20000));
        datum = datumKolom();
        dialoog->grab().toImage().save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kies_bestand_datum.png")));
        static_cast<QDialog*>(dialoog)->reject();
    });
    TBestandKiezerScherm kiezer;
    std::string gekozen;
    EXPECT_FALSE(kiezer.Kies("Kies bestand", kDocumentFilter, map.path().toStdString() + "/", "", gekozen));
    EXPECT_EQ(datum, QStringLiteral("07-01-2022 09:05"));
}

} // namespace
} // namespace halvorin::testing
