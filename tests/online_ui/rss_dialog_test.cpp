// The news dialog, driven offscreen.

#include "common/temporary_home.h"
#include "forms/house_small_controls.h"
#include "forms/main_window_links.h"
#include "foundation/processes.h"
#include "foundation/user_interaction.h"
#include "online/ui/rss_dialog.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

TEST(RssDialoog, ListsShownItemsAndOpensOnlySecureLinks)
{
    std::vector<std::string> geopend;
    const DesktopStarter vorige = ZetDesktopStarter([&](const std::string&, const std::vector<std::string>& a) {
        geopend.insert(geopend.end(), a.begin(), a.end());
        return true;
    });
    const std::vector<TRSSData> berichten = {
        {"Zo 06 Nov 2022 08:49", "Nieuwe tarieven vennootschapsbelasting 2022 \x80 en \xE9\xE9n bijlage",
         "https://example.invalid/vpb", true},
        {"05 maa 2022", "Verborgen bericht", "https://example.invalid/x", false},
        {"05 maa 2022", "Update 22.3.1 voor kelvra 2022 met een lange titel die de kolom vult tot het einde",
         "file:///etc/passwd", true},
        {"", "Zonder datum", "javascript:alert(1)", true},
    };
    TRSSReaderDlg dlg;
    dlg.VulLijst(berichten);
    ASSERT_EQ(3, dlg.LV1->topLevelItemCount());
    EXPECT_EQ(QString::fromUtf8(" Nieuwe tarieven vennootschapsbelasting 2022 \u20AC en \u00E9\u00E9n bijlage"),
              dlg.LV1->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("Zo 06 Nov 2022 08:49"), dlg.LV1->topLevelItem(0)->text(1));
    EXPECT_FALSE(dlg.sbLeesVerder->isEnabled());

    dlg.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.LV1->currentItem() != nullptr; }, 30000));
    ASSERT_EQ(dlg.LV1->topLevelItem(0), dlg.LV1->currentItem());  // the first row once shown
    EXPECT_EQ(QStringLiteral("https://example.invalid/vpb"), dlg.StatusBar1->currentMessage());
    EXPECT_TRUE(dlg.sbLeesVerder->isEnabled());
    const QImage beeld = dlg.grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rss_nieuws.png"))));

    dlg.sbLeesVerder->click();
    ASSERT_EQ(1u, geopend.size());
    EXPECT_EQ("https://example.invalid/vpb", geopend[0]);

    for (int rij : {1, 2}) {  // file: and javascript: links are not opened
        dlg.LV1->setCurrentItem(dlg.LV1->topLevelItem(rij));
        QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.LV1, &enter);
    }
    EXPECT_EQ(1u, geopend.size());
    EXPECT_TRUE(dlg.sbLeesVerder->isEnabled());

    // The wheel moves the selection one item, and stops at the ends.
    auto wiel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(dlg.LV1->viewport(), &e);
        return dlg.LV1->indexOfTopLevelItem(dlg.LV1->currentItem());
    };
    dlg.LV1->setCurrentItem(dlg.LV1->topLevelItem(0));
    EXPECT_EQ(1, wiel(-120));
    EXPECT_EQ(2, wiel(-120));
    EXPECT_EQ(2, wiel(-120));
    EXPECT_EQ(1, wiel(120));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
    EXPECT_FALSE(dlg.isVisible());
    ZetDesktopStarter(vorige);

    // Nothing shown: no dialog.
    TRSSReaderDlg leeg;
    EXPECT_EQ(1, leeg.ToonBerichten({{"", "Verborgen", "https://example.invalid/", false}}));
    EXPECT_EQ(0, leeg.LV1->topLevelItemCount());
}

TEST(RssDialoog, InstalledReaderTakesTheAddressAtEachStart)
{
    TemporaryHome home;
    ScopedRecordingInteraction scherm;
    std::string adres = "https://nieuws.example.invalid/feed";
    InstalleerRSSLezer([&] { return adres; });
    std::atomic<bool> stop{false};
    auto lezer = HoofdVensterKoppelingen().MaakRSSReader(&stop, [](const std::string&, int) {});
    ASSERT_TRUE(lezer);
    TRSSVerzoek verzoek;
    verzoek.B = true;  // automatic: a missing download program is not reported
    lezer->Toon(verzoek);
    EXPECT_TRUE(scherm->Vastgelegd().empty());
    adres = "https://andere.example.invalid/rss";
    verzoek.B = false;
    lezer->Toon(verzoek);
    ASSERT_EQ(1u, scherm->Vastgelegd().size());
    EXPECT_EQ("QtuRssReader (" + (home.Program() / "QtuRssReader").string() +
                  ") niet gevonden \r\ntbv de RSS van https://andere.example.invalid/rss",
              scherm->Vastgelegd()[0].tekst);
    EXPECT_EQ("andere.example.invalid", lezer->FeedHost());
    EXPECT_EQ(adres, lezer->FeedAdres());
    EXPECT_FALSE(lezer->Bezig());
    EXPECT_TRUE(lezer->Items().empty());
    HoofdVensterKoppelingen().MaakRSSReader = nullptr;
    HoofdVensterKoppelingen().ToonRSSDialoog = nullptr;
}

} // namespace
} // namespace halvorin::testing
