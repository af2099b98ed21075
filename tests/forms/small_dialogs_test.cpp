// The choice dialog, the don't-show-again message, the debug window and the window positions.

#include "common/temporary_home.h"
#include "forms/small_dialogs.h"
#include "forms/window_positions.h"
#include "foundation/house_lists.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// The pieces between the \r characters are "  eerste ", "", "\ttweede\x01", "   " and "derde". The
// empty and the blank piece drop out, and trimming also takes the tab and the control character,
// so index 1 counts within the three that remain and gives "tweede".
TEST(Keuze, TextChoicesSplitTrimmedWithoutEmptyLines)
{
    ScopedRecordingInteraction opname;
    opname->ZetKeuze(1);
    std::string gekozen;
    EXPECT_EQ(1, MaakKeuzeUitTekst(std::nullopt, "Soort", "  eerste \r\r\ttweede\x01\r   \rderde", false, gekozen));
    EXPECT_EQ("tweede", gekozen);
    ASSERT_EQ(1u, opname->Vastgelegd().size());
    EXPECT_EQ((std::vector<std::string>{"eerste", "tweede", "derde"}), opname->Vastgelegd()[0].regels);
    EXPECT_EQ(-1, opname->Vastgelegd()[0].getal);

    TIDstringlist ids;
    ids.AddID("Jansen", 11);
    ids.AddID("Pietersen", 12);
    opname->ZetKeuze(1);
    // The result is the position in the list, 1 for Pietersen, and not the ID 12 it was added
    // with.
    EXPECT_EQ(1, MaakKeuzeIds(std::string("Kies de klant"), "Klant", ids, true, 0));
    // A question that is passed comes first in the recorded lines; the earlier call passed nullopt
    // and recorded the choices alone.
    EXPECT_EQ((std::vector<std::string>{"Kies de klant", "Jansen", "Pietersen"}), opname->Vastgelegd()[1].regels);
}

// Without an item chosen beforehand, OK waits for a click (with one, it may be confirmed at once).
TEST(Keuze, DialogTakesTheMainWindowsFontAndOkWaitsForAClick)
{
    QtUserInteraction scherm;
    // The previous interaction is kept because scherm is a local: it must be put back before this
    // test ends, or the installed pointer would outlive its object. The same holds for
    // ApplicatieHoofdForm, which points to hoofd.
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QWidget hoofd;
    QFont font = hoofd.font();
    font.setPointSize(12);
    hoofd.setFont(font);
    ApplicatieHoofdForm = &hoofd;

    bool okEerstUit = false;
    bool okNaKlik = false;
    bool annulerenZichtbaar = false;
    int punten = 0;
    // Set up before MaakKeuze, since that call does not return until the dialog closes. The lambda
    // inspects and closes the dialog from within, and leaves its findings in locals that are
    // checked afterwards.
    BijModaalVenster([&](QWidget* venster) {
        punten = venster->font().pointSize();
        auto* ok = venster->findChild<QPushButton*>(QStringLiteral("bbOk"));
        okEerstUit = !ok->isEnabled();
        annulerenZichtbaar = venster->findChild<QPushButton*>(QStringLiteral("bbAnnuleren"))->isVisible();
        auto knoppen = venster->findChildren<QRadioButton*>();
        ASSERT_EQ(3, knoppen.size());
        EXPECT_EQ(QStringLiteral("(niet gekozen)"), knoppen[2]->text());
        auto* groep = venster->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
        auto* label = venster->findChild<QLabel*>(QStringLiteral("HlvEtiket1"));
        EXPECT_GE(groep->y(), label->y() + label->height());
        // The question is trimmed per line as well: the double \r becomes one line break and the
        // space before "De" is gone.
        EXPECT_EQ(QStringLiteral("Welke aangifte wilt u openen?\nDe oude aangifte blijft bewaard."), label->text());
        // The radio button must be clicked before OK, because click() on a disabled button does
        // nothing and the dialog would stay open.
        knoppen[2]->click();
        okNaKlik = ok->isEnabled();
        EXPECT_TRUE(BewaarBeeld(venster, QStringLiteral("keuze.png")));
        ok->click();
    });
    // Starts with a text that is no choice, so that the empty result shows it was really written.
    // The button reads "(niet gekozen)", but the caller gets the empty choice itself.
    std::string gekozen = "nog niets";
    const int index = MaakKeuze(std::string("  Welke aangifte wilt u openen?\r\r De oude aangifte blijft bewaard."),
                                "Aangifte", {"Aangifte 2021", "Aangifte 2021 (herzien)", ""}, false, -1, gekozen);
    ApplicatieHoofdForm = nullptr;
    InstallUserInteraction(vorige);
    EXPECT_EQ(2, index);
    EXPECT_EQ("", gekozen);
    EXPECT_EQ(12, punten);
    EXPECT_TRUE(okEerstUit);
    EXPECT_TRUE(okNaKlik);
    EXPECT_TRUE(annulerenZichtbaar);
}

TEST(NietMeerTonen, TickedBoxWritesOneUnderTheKeyAndUntickedWritesNothing)
{
    testing::TemporaryHome thuis;
    // Both turns share one home, so the unticked turn must come first: after the ticked one the
    // key would already hold 1 and "writes nothing" could not be seen.
    for (const bool aangevinkt : {false, true}) {
        SCOPED_TRACE(aangevinkt);
        TfrmNietMeerTonen venster;
        venster.Regels = {"De PDF-printer is niet geinstalleerd.", "U kunt de aangifte wel afdrukken op papier.",
                          "Neem contact op met uw systeembeheerder."};
        venster.Sectie = "Meldingen";
        venster.Sleutel = "PdfPrinter";
        int hoogteVerschil = 0;
        BijModaalVenster([&](QWidget* w) {
            // The cast relies on the modal window being the venster of this turn, which is the one
            // that exec() opens.
            auto* v = static_cast<TfrmNietMeerTonen*>(w);
            hoogteVerschil = v->height() - 90;
            EXPECT_EQ(QStringLiteral("Melding"), v->windowTitle());
            EXPECT_FALSE(v->btnAnnuleren->isVisible());
            EXPECT_GE(v->cbxMeldingWeergeven->y(), v->HlvEtiket1->y() + v->HlvEtiket1->height());
            v->cbxMeldingWeergeven->setChecked(aangevinkt);
            if (aangevinkt) {
                EXPECT_TRUE(BewaarBeeld(v, QStringLiteral("niet_meer_tonen.png")));
            }
            v->btnOK->click();
        });
        venster.exec();
        EXPECT_GT(hoogteVerschil, 0);
        // The default -1 tells a key that was not written apart from one that holds 0.
        EXPECT_EQ(aangevinkt ? 1 : -1, HaalLokaleIni()->ReadInteger("Meldingen", "PdfPrinter", -1));
    }
}

TEST(DebugVenster, CalledTwiceReusesOneEmptiedWindowSixtyHigh)
{
    QWidget form;
    form.show();
    ToonDebugVenster(&form);
    // A QPointer turns null when its window is destroyed, so the comparison after the second call
    // cannot match a new window that happens to get the old address.
    QPointer<TDebugDlg> eerste = DebugDlg;
    ASSERT_TRUE(eerste);
    EXPECT_EQ(QStringLiteral("Debug"), eerste->windowTitle());
    EXPECT_TRUE(eerste->Memo->isReadOnly());
    // Text and size are disturbed on purpose: without this the second call would have nothing to
    // empty and no height of 400 to bring back to 60.
    eerste->Memo->setPlainText(QStringLiteral("regel"));
    eerste->resize(300, 400);
    ToonDebugVenster(&form);
    EXPECT_EQ(eerste.data(), DebugDlg.data());
    EXPECT_TRUE(DebugDlg->Memo->toPlainText().isEmpty());
    EXPECT_EQ(60, DebugDlg->height());
    EXPECT_TRUE(DebugDlg->isVisible());
    EXPECT_EQ(QPoint(0, 0), DebugDlg->pos());
}

TEST(VensterPositie, WrittenAndReadBackKeptOnTheScreen)
{
    testing::TemporaryHome thuis;
    auto ini = HaalLokaleIni();
    QWidget venster;
    venster.setGeometry(50, 60, 300, 200);
    SchrijfVensterPositie(venster, *ini, "NotitieScherm");
    EXPECT_EQ("Normaal", ini->ReadString("NotitieScherm", "WindowsState", ""));
    // A widget that was given no geometry of its own, so the rectangle checked below can only come
    // from the settings.
    QWidget ander;
    LeesVensterPositie(ander, *ini, "NotitieScherm");
    EXPECT_EQ(QRect(50, 60, 300, 200), ander.geometry());

    // Too large and off the screen: held within it.
    const QSize scherm = QGuiApplication::primaryScreen()->geometry().size();
    // Each stored value breaks a different bound. The width is cut to the screen's width, x goes
    // from -40 to 0, and y becomes the screen height less the stored height of 200: on a screen
    // 600 high that is 400.
    ini->WriteInteger("NotitieScherm", "Breedte", 100000);
    ini->WriteInteger("NotitieScherm", "PosX", -40);
    ini->WriteInteger("NotitieScherm", "PosY", 100000);
    LeesVensterPositie(ander, *ini, "NotitieScherm");
    EXPECT_EQ(QRect(0, scherm.height() - 200, scherm.width(), 200), ander.geometry());
}

} // namespace
} // namespace halvorin::test
