#include "foundation/error_routine.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextLayout>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace halvorin;

namespace {

QStringList KnopTeksten(const QMessageBox& venster)
{
    QStringList teksten;
    for (QAbstractButton* b : venster.buttons())
        teksten << b->text();
    teksten.sort();
    return teksten;
}

// Runs `doe` on the modal window as soon as it is shown.
void BijModaalVenster(std::function<void(QWidget*)> doe)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, doe] {
        if (QWidget* venster = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            doe(venster);
        }
    });
    timer->start();
}

// A key pressed and released on the widget, as the window system delivers it.
void Toets(QWidget* w, Qt::Key toets, Qt::KeyboardModifiers mods, const QString& tekst = {})
{
    QKeyEvent in(QEvent::KeyPress, toets, mods, tekst);
    QApplication::sendEvent(w, &in);
    QKeyEvent uit(QEvent::KeyRelease, toets, mods, tekst);
    QApplication::sendEvent(w, &uit);
}

// A mouse event of the left button on the widget.
void Muis(QWidget* w, QEvent::Type soort, QPoint plek, Qt::MouseButton knop, Qt::MouseButtons knoppen)
{
    QMouseEvent e(soort, QPointF(plek), w->mapToGlobal(QPointF(plek)), knop, knoppen, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The widest line of the text laid out as a word-wrapping label lays it out at this width: wider than the width
// when a stretch of the text has no place to break.
int BreedsteOmbrokenRegel(QString tekst, const QFont& font, int breedte)
{
    QTextLayout opmaak(tekst.replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    QTextOption optie;
    optie.setWrapMode(QTextOption::WordWrap);
    opmaak.setTextOption(optie);
    opmaak.beginLayout();
    qreal breedste = 0;
    for (QTextLine regel = opmaak.createLine(); regel.isValid(); regel = opmaak.createLine()) {
        regel.setLineWidth(breedte);
        breedste = std::max(breedste, regel.naturalTextWidth());
    }
    opmaak.endLayout();
    return static_cast<int>(std::ceil(breedste));
}

const char* const kLangePadMap = "/home/medewerker.belastingadvies/werkmappen/kantoor-zuidoost/vennootschapsbelasting/"
                                 "gedeelde-bestanden/halvorin-gegevens/.local/share/Halvorin";

} // namespace

TEST(MessageDialogScreen, CaptionTextAndButtonsOfTheSet)
{
    struct Case { TMsgDlgType soort; TMsgDlgButtons knoppen; QString kop; QStringList knopTeksten; };
    const Case cases[] = {
        {mtError, 4, "Fout", {"OK"}},
        {mtConfirmation, 3, "Bevestigen", {"&Ja", "&Nee"}},
        {mtWarning, 68, "Waarschuwing", {"&Negeren", "OK"}},
        {mtInformation, mbJaNeeAnnuleren, "Informatie", {"&Ja", "&Nee", "Annuleren"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kop.toStdString());
        auto venster = MaakBerichtVenster("Materi\xEBle vaste activa\r\ntweede regel", c.soort, c.knoppen);
        EXPECT_EQ(c.kop, venster->windowTitle());
        EXPECT_EQ(QString::fromUtf8("Materi\xC3\xABle vaste activa\ntweede regel"), venster->text());
        QStringList verwacht = c.knopTeksten;
        verwacht.sort();
        EXPECT_EQ(verwacht, KnopTeksten(*venster));
    }
}

// Every way the system's texts break a line gives one break: carriage return plus line feed, the reverse (as
// in the fiscal unity's questions), and a lone carriage return or line feed; two breaks give an empty line.
TEST(MessageDialogScreen, EveryKindOfLineBreakBreaksTheLineOnce)
{
    const struct {
        const char* tekst;
        const char* scherm;
    } gevallen[] = {
        {"een\r\ntwee", "een\ntwee"},
        {"een\n\rtwee", "een\ntwee"},
        {"een\rtwee\ndrie", "een\ntwee\ndrie"},
        {"een\n\r\n\rtwee\n\rDoorgaan?", "een\n\ntwee\nDoorgaan?"},
        {"een\r\n\r\ntwee", "een\n\ntwee"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        auto venster = MaakBerichtVenster(g.tekst, mtConfirmation, mbOKAnnuleren);
        EXPECT_EQ(QString::fromLatin1(g.scherm), venster->text());
    }
}

TEST(MessageDialogScreen, ShownModallyAndAnswersTheButtonPressed)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QString gezien;
    BijModaalVenster([&gezien](QWidget* w) {
        auto* venster = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, venster);
        gezien = venster->windowTitle() + "|" + venster->text();
        for (QAbstractButton* b : venster->buttons())
            if (b->text() == "&Nee")
                b->click();
    });
    const int antwoord = MessageDialog("Wilt u doorgaan?", mtConfirmation, mbJaNee, 0);
    InstallUserInteraction(vorige);
    EXPECT_EQ(mrNo, antwoord);
    EXPECT_EQ("Bevestigen|Wilt u doorgaan?", gezien);
}

TEST(MessageDialogScreen, ErrorRoutineShowsTheErrorBoxWithOk)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QString gezien;
    BijModaalVenster([&gezien](QWidget* w) {
        auto* venster = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, venster);
        gezien = venster->windowTitle() + "|" + KnopTeksten(*venster).join(",");
        venster->buttons().first()->click();
    });
    // The log goes to a folder of this test; it does not exist, so the failure box with OK is shown.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const int antwoord = FoutMelding("Kon het bestand niet lezen");
    qunsetenv("XDG_DATA_HOME");
    InstallUserInteraction(vorige);
    EXPECT_EQ(mrOk, antwoord);
    EXPECT_EQ("Fout|OK", gezien);
}

TEST(ProgressScreen, MaximumClampedStepsAndNestedDisplayRestored)
{
    QtUserInteraction scherm;
    scherm.InitVoortgang("Buiten", 0, false);
    ASSERT_NE(nullptr, scherm.VoortgangBalk());
    EXPECT_EQ(1, scherm.VoortgangBalk()->maximum());
    scherm.InitVoortgang("Buiten", 100000, false);
    EXPECT_EQ(65534, scherm.VoortgangBalk()->maximum());

    scherm.InitVoortgang("Buiten", 10, true);
    scherm.ZetVoortgang(0);
    scherm.ZetVoortgang(0);
    EXPECT_EQ(2, scherm.VoortgangBalk()->value());

    scherm.InitVoortgang("Binnen", 5, false);
    scherm.ZetVoortgang(3);
    scherm.EindeVoortgang();
    EXPECT_EQ(nullptr, scherm.VoortgangVenster());

    scherm.ZetVoortgang(7);
    ASSERT_NE(nullptr, scherm.VoortgangBalk());
    EXPECT_EQ(10, scherm.VoortgangBalk()->maximum());
    EXPECT_EQ(2, scherm.VoortgangBalk()->value());
    EXPECT_EQ("Buiten", scherm.VoortgangVenster()->findChild<QLabel*>("LMelding")->text());
    EXPECT_FALSE(scherm.VoortgangVenster()->findChild<QPushButton*>("bbStop")->isHidden());
    scherm.EindeVoortgang();
}

TEST(ChoiceScreen, MandatoryChoiceAnswersTheFirstItemWhenClosed)
{
    QtUserInteraction scherm;
    BijModaalVenster([](QWidget* w) {
        EXPECT_EQ("Maak keuze", w->windowTitle());
        auto knoppen = w->findChildren<QRadioButton*>();
        ASSERT_EQ(2, knoppen.size());
        EXPECT_EQ("(niet gekozen)", knoppen[1]->text());
        EXPECT_FALSE(w->findChild<QPushButton*>("bbAnnuleren")->isVisibleTo(w));
        qobject_cast<QDialog*>(w)->reject();
    });
    std::string gekozen;
    EXPECT_EQ(0, scherm.MaakKeuze(std::string("Kies een soort"), "Soort", {"eerste", ""}, true, -1, gekozen));
    EXPECT_EQ("eerste", gekozen);
}

// OK is enabled as soon as an item is selected: a preselected one (the default, or the first of a mandatory
// choice) may be confirmed at once; without one, OK waits for a click on an item.
TEST(ChoiceScreen, APreselectedItemCanBeConfirmedWithOk)
{
    const struct {
        bool verplicht;
        int standaard;
        bool okAan;
        int antwoord;
    } gevallen[] = {
        {false, 0, true, 0},
        {false, 2, true, 2},
        {true, -1, true, 0},
        {false, -1, false, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(::testing::Message() << g.verplicht << " " << g.standaard);
        QtUserInteraction scherm;
        BijModaalVenster([g](QWidget* w) {
            auto* ok = w->findChild<QPushButton*>("bbOk");
            ASSERT_NE(nullptr, ok);
            EXPECT_EQ(g.okAan, ok->isEnabled());
            if (!g.okAan) {
                auto knoppen = w->findChildren<QRadioButton*>();
                ASSERT_EQ(3, knoppen.size());
                knoppen[1]->click();
                EXPECT_TRUE(ok->isEnabled());
            }
            ok->click();
        });
        std::string gekozen;
        EXPECT_EQ(g.antwoord, scherm.MaakKeuze(std::string("Dit bestand wordt momenteel bewerkt"), "Wat wilt u doen",
                                               {"Bestand niet openen", "Bestand als Alleen-lezen openen",
                                                "Bestand vrijgeven en openen"},
                                               g.verplicht, g.standaard, gekozen));
    }
}

// A message wraps inside its box, on the office screen (run on its own it gets one of 1280 pixels, wider than the
// box may be and narrower than the longest lines) as on the small one: the messages that were cut at the box's
// right edge (a long home folder, an owner's first login, save outcomes, rights, a read-only database, a login
// kind 3, a refused connection), a path with backslashes and a name without any place to break. The label
// stands inside the box, its text needs no more room than the label has, and no line runs past it.
TEST(MessageDialogOnAnOfficeScreen, EveryMessageWrapsInsideItsBox)
{
    const std::string map = kLangePadMap;
    const struct {
        const char* naam;
        std::string tekst;
    } gevallen[] = {
        {"first start with a long home folder",
         "Er is geen centraal instellingenbestand aangetroffen.\r\nHet gebruik van een centraal instellingenbestand "
         "voorkomt verbindingsproblemen. \r\nHet volgende centrale instellingenbestand wordt nu aangemaakt:\r\n\r\n" +
             map + "/Instellingen/HalvorinNetwerk.ini\r\n\r\nAls u een ander centraal instellingenbestand wil "
             "selecteren of \r\ndit wil aanmaken in een ander opslaggebied, klik dan op Annuleren."},
        {"owner's first login without a document group",
         "Geen opslagtabellen gevonden in beveiligde database.\r\n\r\nEr is nog geen documentgroep. De beheerder "
         "maakt er minstens \xE9\xE9n aan, verbonden met de database als haar eigenaar, met de opdrachten onder "
         "\"Document groups on the office server\" in de README van het programma, en meldt daarna opnieuw aan."},
        {"save refused for rights",
         "De aangifte Bakkerij de Gouden Krakeling B.V. 2021 is niet opgeslagen.\r\nU heeft geen rechten meer op "
         "de documentgroep er_groep_vennootschapsbelasting_zuidoost, waarin deze aangifte staat.\r\nUw wijzigingen "
         "staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar een solo bestand\", en vraag de "
         "beheerder u weer in de groep te zetten (GRANT er_groep_vennootschapsbelasting_zuidoost TO "
         "medewerker_zuidoost;) als u de aangifte in de database wilt opslaan."},
        {"login without the rights of er_user",
         "De login medewerker_zuidoost heeft geen toegang tot de tabellen van deze database: de login is geen lid "
         "van de rol er_user op de databaseserver.\r\n\r\nOplossing: de beheerder geeft de login toegang, "
         "verbonden met de database als haar eigenaar:\r\n\r\n  GRANT er_user TO medewerker_zuidoost;\r\n\r\n"},
        {"read-only database",
         "De aangifte Bakkerij de Gouden Krakeling B.V. 2021 is niet opgeslagen.\r\nDe database neemt op dit "
         "moment geen wijzigingen aan (de server staat op alleen lezen).\r\nUw wijzigingen staan nog op het "
         "scherm. Bewaar ze met Bestand > \"Exporteren naar een solo bestand\", en vraag de beheerder van de "
         "database de server weer wijzigingen te laten aannemen."},
        {"login kind 3",
         "De databaseserver kantoorserver.zuidoost.intern:5432 vraagt een wachtwoord, maar deze manier van "
         "aanmelden (als de gebruiker van het besturingssysteem, dbAuthentication=3) geeft er geen.\r\nDe "
         "beheerder geeft de database in pg_hba.conf een regel met de methode peer (op de server zelf, over de "
         "socketmap) of gss (vanaf een werkplek in het netwerk), boven de regel met het wachtwoord."},
        {"refused connection",
         "De databaseserver kantoorserver.zuidoost.intern:5432 is niet bereikbaar.\r\nControleer of de server "
         "draait en of deze werkplek het netwerk bereikt, en kies Opnieuw. Lukt dat niet, vraag dan de beheerder "
         "van de server om hulp.\r\n\r\n(connection to server at \"kantoorserver.zuidoost.intern\" (10.0.0.12), "
         "port 5432 failed: Connection refused)"},
        {"a path with backslashes",
         "Kan bestand : \\\\kantoorserver\\gedeeld\\vennootschapsbelasting\\aangiften_2021\\klanten_zuidoost\\"
         "Bakkerij_de_Gouden_Krakeling_BV\\Aangifte_2021_definitief.pdf niet aanmaken"},
        {"a name without a place to break",
         "Onbekende sleutel: " + std::string(160, 'X')},
    };
    const QScreen* scherm = QGuiApplication::primaryScreen();
    ASSERT_NE(nullptr, scherm);
    const QRect werk = scherm->availableGeometry();
    int geknipt = 0;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto venster = MaakBerichtVenster(g.tekst, mtError, mbOKAlleen);
        venster->show();
        QApplication::processEvents();
        auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(nullptr, label);
        const QFontMetrics maat(label->font());
        int langsteRegel = 0;
        for (const QString& regel : label->text().split(QLatin1Char('\n')))
            langsteRegel = std::max(langsteRegel, maat.horizontalAdvance(regel));
        EXPECT_LE(venster->frameGeometry().width(), werk.width());
        const int nodig = BreedsteOmbrokenRegel(label->text(), label->font(), label->width());
        const int hoogte = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        const bool past = label->geometry().right() < venster->width() && nodig <= label->width()
                          && hoogte <= label->height()
                          && (label->wordWrap() || label->sizeHint().width() <= label->width());
        EXPECT_TRUE(past) << "needs " << nodig << " x " << hoogte << ", has " << label->width() << " x "
                          << label->height() << " up to " << label->geometry().right() << " in a box of "
                          << venster->width();
        geknipt += past ? 0 : 1;
        // A line wider than the box can be is wrapped.
        if (langsteRegel > venster->width()) {
            EXPECT_TRUE(label->wordWrap());
        }
    }
    std::printf("messages cut: %d of %zu\n", geknipt, std::size(gevallen));
}

// The message can be selected with the mouse and copied with Ctrl+C: the selection, or the whole message when
// nothing is selected; what is copied is the message as written, without the break points of the box.
TEST(MessageDialogOnAnOfficeScreen, TheMessageIsSelectableAndCtrlCCopiesIt)
{
    const std::string pad = std::string(kLangePadMap) + "/Instellingen/HalvorinNetwerk.ini";
    const std::string windowsPad = "\\\\kantoorserver\\gedeeld\\vennootschapsbelasting\\aangiften_2021\\klant.pdf";
    const std::string melding = "Het volgende centrale instellingenbestand wordt nu aangemaakt:\r\n\r\n" + pad +
                                "\r\n" + windowsPad + "\r\nDit is een lange Nederlandse zin die in het venster "
                                "over meer dan \xE9\xE9n regel doorloopt, want zo breed is het venster niet.";
    auto venster = MaakBerichtVenster(melding, mtInformation, mbOKAnnuleren);
    venster->show();
    venster->activateWindow();
    QApplication::processEvents();
    auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(QDir().mkpath(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(venster->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("message_wraps.png")));

    const QString geheel = QString::fromUtf8("Het volgende centrale instellingenbestand wordt nu aangemaakt:\n\n") +
                           QString::fromStdString(pad) + "\n" + QString::fromStdString(windowsPad) +
                           QString::fromUtf8("\nDit is een lange Nederlandse zin die in het venster over meer dan "
                                             "\xC3\xA9\xC3\xA9n regel doorloopt, want zo breed is het venster niet.");
    QApplication::clipboard()->clear();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : venster.get();
    Toets(focus, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(geheel.toStdString(), QApplication::clipboard()->text().toStdString());
    EXPECT_TRUE(venster->isVisible()) << "Ctrl+C leaves the box open";

    // A drag over the first line selects it; Ctrl+C in the label then copies just that.
    const QFontMetrics maat(label->font());
    const int y = maat.height() / 2 + 1;
    const QPoint van(1, y), tot(label->width() - 2, y);
    Muis(label, QEvent::MouseButtonPress, van, Qt::LeftButton, Qt::LeftButton);
    Muis(label, QEvent::MouseMove, tot, Qt::NoButton, Qt::LeftButton);
    Muis(label, QEvent::MouseButtonRelease, tot, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(label->hasSelectedText());
    Toets(QApplication::focusWidget() ? QApplication::focusWidget() : label, Qt::Key_C, Qt::ControlModifier,
          QStringLiteral("\x03"));
    EXPECT_EQ("Het volgende centrale instellingenbestand wordt nu aangemaakt:",
              QApplication::clipboard()->text().trimmed().toStdString());
}

namespace {

// A message whose long path and long name the box breaks with its break points, and the message as written.
struct TLangBericht {
    std::string melding = "Kan bestand " + std::string(kLangePadMap) + "/Instellingen/HalvorinNetwerk.ini niet "
                          "openen: Onbekende_sleutel_" + std::string(60, 'X') + ".";
    QString geschreven() const { return QString::fromStdString(melding); }
};

// The action of the label's context menu, shown at the label's middle as a right click shows it, by its caption.
QAction* MenuActie(QLabel* label, const QString& tekst)
{
    const QPoint midden(label->width() / 2, label->height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, midden, label->mapToGlobal(midden));
    QApplication::sendEvent(label, &e);
    QApplication::processEvents();
    for (QMenu* menu : label->findChildren<QMenu*>())
        if (menu->isVisible())
            for (QAction* actie : menu->actions())
                if (actie->text() == tekst)
                    return actie;
    return nullptr;
}

// Runs the action and closes its menu, as a click on it does.
void Kies(QAction* actie)
{
    ASSERT_NE(nullptr, actie);
    actie->trigger();
    if (auto* menu = qobject_cast<QMenu*>(actie->parent()))
        menu->close();
    QApplication::processEvents();
}

// The label's context menu copies the message as written, without the break points that wrap its long words in
// the box: the whole message, and a selection made with "Alles selecteren".
TEST(MessageDialogOnAnOfficeScreen, TheContextMenusCopyGivesTheMessageAsWritten)
{
    const TLangBericht bericht;
    auto venster = MaakBerichtVenster(bericht.melding, mtError, mbOKAlleen);
    venster->show();
    venster->activateWindow();
    QApplication::processEvents();
    auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(nullptr, label);
    ASSERT_NE(label->text(), bericht.geschreven()) << "the box wraps the long words with break points";
    const QString kopieren = QStringLiteral("Ko&pi\u00EBren");
    QApplication::clipboard()->clear();
    Kies(MenuActie(label, kopieren));
    EXPECT_EQ(bericht.geschreven().toStdString(), QApplication::clipboard()->text().toStdString());
    Kies(MenuActie(label, QStringLiteral("&Alles selecteren")));
    ASSERT_TRUE(label->hasSelectedText());
    QApplication::clipboard()->clear();
    Kies(MenuActie(label, kopieren));
    EXPECT_EQ(bericht.geschreven().toStdString(), QApplication::clipboard()->text().toStdString());
}

// A message of several lines copied after a selection of it (which the label gives with paragraph separators,
// U+2029) reaches the clipboard with line feeds between its lines, so that a paste into a mail keeps them: by
// Ctrl+C and by the context menu's "Kopieren", of the whole message and of a drag over its first two lines.
TEST(MessageDialogOnAnOfficeScreen, ACopiedSelectionSeparatesTheLinesWithLineFeeds)
{
    const std::string melding = "Het fiscaal nummer van de onderneming is niet juist.\r\n"
                                "Een fiscaal nummer bestaat uit negen cijfers.\r\n"
                                "Wilt u het nummer toch bewaren?";
    const std::string geheel = "Het fiscaal nummer van de onderneming is niet juist.\n"
                               "Een fiscaal nummer bestaat uit negen cijfers.\n"
                               "Wilt u het nummer toch bewaren?";
    auto venster = MaakBerichtVenster(melding, mtWarning, mbJaNee);
    venster->show();
    venster->activateWindow();
    QApplication::processEvents();
    auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(nullptr, label);
    const auto ctrlC = [label] {
        Toets(QApplication::focusWidget() ? QApplication::focusWidget() : label, Qt::Key_C, Qt::ControlModifier,
              QStringLiteral("\x03"));
    };
    const auto kopieerMenu = [label] { Kies(MenuActie(label, QStringLiteral("Ko&pi\u00EBren"))); };
    const auto allesGekozen = [label] {
        Kies(MenuActie(label, QStringLiteral("&Alles selecteren")));
        ASSERT_TRUE(label->hasSelectedText());
        ASSERT_TRUE(label->selectedText().contains(QChar(QChar::ParagraphSeparator)));
    };
    // From the first line's start to the second line's end.
    const auto tweeRegels = [label] {
        const QFontMetrics maat(label->font());
        const QPoint van(1, maat.height() / 2 + 1), tot(label->width() - 2, maat.lineSpacing() + maat.height() / 2);
        Muis(label, QEvent::MouseButtonPress, van, Qt::LeftButton, Qt::LeftButton);
        Muis(label, QEvent::MouseMove, tot, Qt::NoButton, Qt::LeftButton);
        Muis(label, QEvent::MouseButtonRelease, tot, Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(label->hasSelectedText());
    };
    const std::string tweeGeschreven = geheel.substr(0, geheel.rfind('\n'));
    const struct {
        const char* weg;
        std::function<void()> kies;
        std::function<void()> kopieer;
        std::string verwacht;
    } gevallen[] = {
        {"all, Ctrl+C", allesGekozen, ctrlC, geheel},
        {"all, Kopieren", allesGekozen, kopieerMenu, geheel},
        {"two lines, Ctrl+C", tweeRegels, ctrlC, tweeGeschreven},
        {"two lines, Kopieren", tweeRegels, kopieerMenu, tweeGeschreven},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.weg);
        geval.kies();
        QApplication::clipboard()->clear();
        geval.kopieer();
        const QString gekopieerd = QApplication::clipboard()->text();
        EXPECT_FALSE(gekopieerd.contains(QChar(QChar::ParagraphSeparator)));
        EXPECT_EQ(geval.verwacht, gekopieerd.trimmed().toStdString());
    }
}

// A selection with the mouse is the window system's selection, which a middle click pastes elsewhere: it holds
// the message as written. The offscreen platform has no such selection, so the test runs itself once more on a
// private X server of its own (Xvfb) and reads the selection there.
TEST(MessageDialogOnAnOfficeScreen, AMouseSelectionOfTheMessageGivesTheTextAsWritten)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QProcess server;
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        ASSERT_TRUE(server.waitForStarted(30000)) << "Xvfb (package xvfb) is needed";
        QByteArray nummer;
        while (!nummer.contains('\n') && server.waitForReadyRead(30000))
            nummer += server.readAllStandardOutput();
        ASSERT_TRUE(nummer.contains('\n')) << "Xvfb gave no display";
        QProcess kind;
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(nummer.trimmed()));
        omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        kind.setProcessEnvironment(omgeving);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=MessageDialogOnAnOfficeScreen.AMouseSelection*")});
        const bool klaar = kind.waitForFinished(120000);
        const QByteArray uitvoer = kind.readAll();
        server.terminate();
        server.waitForFinished(10000);
        ASSERT_TRUE(klaar) << uitvoer.toStdString();
        EXPECT_EQ(0, kind.exitCode()) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains("[  PASSED  ] 1 test")) << uitvoer.toStdString();
        return;
    }
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    const TLangBericht bericht;
    auto venster = MaakBerichtVenster(bericht.melding, mtError, mbOKAlleen);
    venster->show();
    venster->activateWindow();
    QApplication::processEvents();
    auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(nullptr, label);
    ASSERT_NE(label->text(), bericht.geschreven());
    // From before the first character to past the last one, over every line.
    const QPoint van(0, 1), tot(label->width() - 1, label->height() - 1);
    Muis(label, QEvent::MouseButtonPress, van, Qt::LeftButton, Qt::LeftButton);
    Muis(label, QEvent::MouseMove, tot, Qt::NoButton, Qt::LeftButton);
    Muis(label, QEvent::MouseButtonRelease, tot, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    ASSERT_TRUE(label->hasSelectedText());
    EXPECT_EQ(bericht.geschreven().toStdString(),
              QApplication::clipboard()->text(QClipboard::Selection).toStdString());
    // A press in the selection starts a new selection: the selected text is never dragged out with them.
    const QPoint midden(label->width() / 2, label->height() / 2);
    Muis(label, QEvent::MouseButtonPress, midden, Qt::LeftButton, Qt::LeftButton);
    Muis(label, QEvent::MouseButtonRelease, midden, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(label->hasSelectedText());
}

} // namespace
