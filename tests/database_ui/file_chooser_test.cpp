// The file dialog of the document store, driven for real under the offscreen platform.

#include "database/ui/file_chooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {
namespace {

TEST(BestandKiezer, FilterInTheDialogsForm)
{
    EXPECT_EQ(QStringLiteral("Tekst (*.pdf *.txt);;Excel (*.xls)"), DialoogFilter("Tekst|*.pdf;*.txt|Excel|*.xls"));
}

TEST(BestandKiezer, ChoosesThePreselectedFile)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath(QStringLiteral("notitie.txt")).toStdString();
    std::ofstream(bestand) << "x";
    QString titel;
    QTimer::singleShot(300, [&] {
        auto* dialoog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialoog);
        titel = dialoog->windowTitle();
        dialoog->grab().toImage().save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kies_bestand.png")));
        static_cast<QDialog*>(dialoog)->accept();
    });
    TBestandKiezerScherm kiezer;
    std::string gekozen;
    ASSERT_TRUE(kiezer.Kies("Kies bestand", kDocumentFilter, map.path().toStdString() + "/", bestand, gekozen));
    EXPECT_EQ(bestand, gekozen);
    EXPECT_EQ(QStringLiteral("Kies bestand"), titel);

    QTimer::singleShot(300, [] {
        if (auto* dialoog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            static_cast<QDialog*>(dialoog)->reject();
    });
    EXPECT_FALSE(kiezer.Kies("Kies bestand", kDocumentFilter, "", "", gekozen));
}

} // namespace
} // namespace halvorin::testing
