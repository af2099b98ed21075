// While work runs on the screen (a progress on a dialog's own bar, a waiting note) every kind of the user's input
// into the program's other windows is refused, not only clicks and keys: an input method's text, a drop, the
// release of a mouse button or of the space bar pressed on a button before the work began. A release whose press
// was refused does nothing once the work is over, and a key that was held down on a page through the work does
// not leave the page ignoring the next key.

#include "forms/wait_note.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace halvorin::testing {
namespace {

// The user's hand while the work runs: a timer of its own object, which no work holds back.
class Hand final : public QObject {
public:
    explicit Hand(std::function<void()> daad) : daad_(std::move(daad)) { startTimer(0); }

protected:
    void timerEvent(QTimerEvent* gebeurtenis) override
    {
        killTimer(gebeurtenis->timerId());
        if (auto daad = std::move(daad_))
            daad();
    }

private:
    std::function<void()> daad_;
};

// A control that acts on a release alone, as some of the program's labels and dialogs do (a click on a picture,
// F7 let go).
class OpLoslaten final : public QLabel {
public:
    int keren = 0;

    OpLoslaten() : QLabel(QStringLiteral("Omschrijvingen (F7)")) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void mouseReleaseEvent(QMouseEvent* /*e*/) override { ++keren; }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F7 && !e->isAutoRepeat())
            ++keren;
    }
};

// The program's main window as far as the input goes: a field, a button, a control that acts on a release.
struct Hoofdvenster {
    QWidget venster;
    QLineEdit* veld = new QLineEdit(&venster);
    QPushButton* knop = new QPushButton(QStringLiteral("Klanten..."), &venster);
    OpLoslaten* label = new OpLoslaten;
    int geklikt = 0;

    Hoofdvenster()
    {
        auto* kolom = new QVBoxLayout(&venster);
        kolom->addWidget(veld);
        kolom->addWidget(knop);
        kolom->addWidget(label);
        QObject::connect(knop, &QPushButton::clicked, [this] { ++geklikt; });
        venster.resize(300, 150);
        venster.show();
    }
};

void TypMetInvoermethode(QLineEdit* veld, const QString& tekst)
{
    // As the input method hands its committed text to the focused widget.
    QInputMethodEvent invoer;
    invoer.setCommitString(tekst);
    QCoreApplication::sendEvent(veld, &invoer);
}

// Hands an event over as the window system does (QCoreApplication::sendEvent would mark it as the program's own).
void AlsVanHetVenstersysteem(QWidget* ontvanger, QEvent* gebeurtenis)
{
    QSpontaneKeyEvent::setSpontaneous(gebeurtenis);
    QCoreApplication::instance()->notify(ontvanger, gebeurtenis);
}

void LaatVallen(QLineEdit* veld, const QString& tekst)
{
    QMimeData data;
    data.setText(tekst);
    const QPointF punt = veld->rect().center();
    QDragEnterEvent binnen(punt.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    AlsVanHetVenstersysteem(veld, &binnen);
    QDropEvent val(punt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    AlsVanHetVenstersysteem(veld, &val);
}

enum class Weg { EigenBalk, VoorDeNotitie, MetDeNotitie };

// Runs work on the given road and, while it runs, the hand's deed once.
void TijdensWerk(Weg weg, const std::function<void()>& daad)
{
    bool gedaan = false;
    if (weg == Weg::EigenBalk) {
        QDialog dialoog;
        auto* balk = new QProgressBar(&dialoog);
        auto* stop = new QPushButton(QStringLiteral("Stop"), &dialoog);
        stop->move(0, 30);
        dialoog.show();
        KoppelVoortgangBalk(balk, nullptr, stop);
        InitVoortgang("Inlezen werkbladen...", 100, true);
        Hand hand([&] {
            daad();
            gedaan = true;
        });
        for (int i = 0; i < 100000 && !gedaan; ++i)
            ZetVoortgang(0);
        EindeVoortgang();
        OntkoppelVoortgangBalk();
    } else {
        const QString naam = QStringLiteral("DatabaseWachtNotitie");
        Hand hand([&] {
            daad();
            gedaan = true;
        });
        WachtMetNotitie({naam, QStringLiteral("Database"), QStringLiteral("Wachten..."),
                         weg == Weg::VoorDeNotitie ? 600000 : 0},
                        [&] { return gedaan && (weg == Weg::VoorDeNotitie || GetoondeWachtNotitie(naam)); },
                        [] {});
    }
    ASSERT_TRUE(gedaan);
}

class InvoerTijdensWerk : public ::testing::TestWithParam<Weg> {
protected:
    void SetUp() override { vorige_ = InstallUserInteraction(&scherm_); }
    void TearDown() override
    {
        OntkoppelVoortgangBalk();
        InstallUserInteraction(vorige_);
    }

private:
    QtUserInteraction scherm_;
    UserInteraction* vorige_ = nullptr;
};

TEST_P(InvoerTijdensWerk, AnInputMethodsTextAndADropReachNoOtherWindowButDoOnceTheWorkIsOver)
{
    Hoofdvenster hoofd;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd.venster));
    TijdensWerk(GetParam(), [&] {
        TypMetInvoermethode(hoofd.veld, QStringLiteral("IME"));
        LaatVallen(hoofd.veld, QStringLiteral("sleep"));
    });
    EXPECT_EQ(QString(), hoofd.veld->text());
    QCoreApplication::processEvents();
    EXPECT_EQ(QString(), hoofd.veld->text()) << "refused, not held for later";
    TypMetInvoermethode(hoofd.veld, QString::fromUtf8("\xc3\xa9"));
    LaatVallen(hoofd.veld, QStringLiteral("sleep"));
    EXPECT_EQ(QString::fromUtf8("\xc3\xa9sleep"), hoofd.veld->text());
}

// A button pressed (mouse or space bar) just before the work began is let go while it runs: no click, inside the
// work or after it, and the button does not stay down.
TEST_P(InvoerTijdensWerk, AButtonPressedBeforeTheWorkAndLetGoDuringItDoesNotClick)
{
    struct Geval {
        const char* naam;
        std::function<void(QPushButton*)> druk;
        std::function<void(QPushButton*)> laatLos;
    };
    const Geval gevallen[] = {
        {"the left mouse button", [](QPushButton* k) { QTest::mousePress(k, Qt::LeftButton); },
         [](QPushButton* k) { QTest::mouseRelease(k, Qt::LeftButton); }},
        {"the space bar", [](QPushButton* k) { QTest::keyPress(k, Qt::Key_Space); },
         [](QPushButton* k) { QTest::keyRelease(k, Qt::Key_Space); }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Hoofdvenster hoofd;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd.venster));
        geval.druk(hoofd.knop);
        ASSERT_TRUE(hoofd.knop->isDown());
        TijdensWerk(GetParam(), [&] { geval.laatLos(hoofd.knop); });
        EXPECT_EQ(0, hoofd.geklikt);
        QCoreApplication::processEvents();
        EXPECT_EQ(0, hoofd.geklikt);
        EXPECT_FALSE(hoofd.knop->isDown());
        // The next press and release click as usual.
        geval.druk(hoofd.knop);
        geval.laatLos(hoofd.knop);
        EXPECT_EQ(1, hoofd.geklikt);
    }
}

// A mouse button or key pressed while the work runs is refused, and so is its release once the work is over, on
// a control that acts on the release alone; the key's repeats after the work too. The next press and release act.
TEST_P(InvoerTijdensWerk, AReleaseAfterTheWorkWhosePressWasRefusedDoesNothing)
{
    Hoofdvenster hoofd;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd.venster));
    TijdensWerk(GetParam(), [&] {
        QTest::mousePress(hoofd.label, Qt::LeftButton);
        QTest::keyPress(hoofd.label, Qt::Key_F7);
        QTest::keyPress(hoofd.veld, Qt::Key_X);
    });
    QTest::mouseRelease(hoofd.label, Qt::LeftButton);
    QTest::keyRelease(hoofd.label, Qt::Key_F7);
    // X held on through the end of the work: its repeats type nothing.
    QKeyEvent herhaling(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    AlsVanHetVenstersysteem(hoofd.veld, &herhaling);
    QTest::keyRelease(hoofd.veld, Qt::Key_X);
    EXPECT_EQ(0, hoofd.label->keren);
    EXPECT_EQ(QString(), hoofd.veld->text());
    QTest::mouseClick(hoofd.label, Qt::LeftButton);
    QTest::keyClick(hoofd.label, Qt::Key_F7);
    QTest::keyClick(hoofd.veld, Qt::Key_X);
    EXPECT_EQ(2, hoofd.label->keren);
    EXPECT_EQ(QStringLiteral("x"), hoofd.veld->text());
}

// A filter of the whole application that looks at every key before the windows do, as the program's forms look at
// theirs (Esc closes a dialog, F5 opens the calculator); it counts the presses it sees.
class Toetsvoorvertoning final : public QObject {
public:
    int gezien = 0;

    Toetsvoorvertoning() { qApp->installEventFilter(this); }
    ~Toetsvoorvertoning() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* /*object*/, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::KeyPress)
            ++gezien;
        return false;
    }
};

// The gate decides before every filter of the application, also one made while work of an action before was still
// held (as a save before a dialog leaves it): a form made then, whose key preview is asked before the gate it
// came after, sees no key given during the work. Once the held work has gone on, the next key is seen.
TEST_P(InvoerTijdensWerk, AKeyPreviewMadeWhileWorkIsHeldSeesNoKeyGivenDuringTheWork)
{
    Hoofdvenster hoofd;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd.venster));
    QEventLoop lus;
    bool gedaan = false;
    {
        TWerkWachtOpActie actie;
        NaActie(&lus, [&] {
            gedaan = true;
            lus.quit();
        });
    }
    ASSERT_FALSE(gedaan);
    Toetsvoorvertoning voorvertoning;
    TijdensWerk(GetParam(), [&] { QTest::keyClick(hoofd.veld, Qt::Key_Escape); });
    EXPECT_EQ(0, voorvertoning.gezien);
    // The held work goes on once the program's loop waits for new events (the bound only ends a failing test).
    QTimer::singleShot(60000, &lus, &QEventLoop::quit);
    lus.exec();
    ASSERT_TRUE(gedaan);
    QTest::keyClick(hoofd.veld, Qt::Key_A);
    EXPECT_EQ(1, voorvertoning.gezien);
    EXPECT_EQ(QStringLiteral("a"), hoofd.veld->text());
}

// A key as the window system hands it over: with the scan code of the physical key, which stays the same when
// Shift changes the key's meaning between its press and its release.
void Toets(QWidget* ontvanger, QEvent::Type soort, int toets, quint32 scanCode, Qt::KeyboardModifiers shift,
           const QString& tekst = {}, bool herhaling = false)
{
    QKeyEvent gebeurtenis(soort, toets, shift, scanCode, scanCode, 0, tekst, herhaling);
    AlsVanHetVenstersysteem(ontvanger, &gebeurtenis);
}

void Typ(QWidget* veld, int toets, quint32 scanCode, const QString& tekst, Qt::KeyboardModifiers shift = {})
{
    Toets(veld, QEvent::KeyPress, toets, scanCode, shift, tekst);
    Toets(veld, QEvent::KeyRelease, toets, scanCode, shift, tekst);
}

constexpr quint32 kScanA = 38, kScanB = 56, kScanC = 54, kScan2 = 11, kScanShift = 50;

// A key pressed while the work runs is refused; its release may never come here (the user let go of it in
// another window), or come with another meaning (Shift let go first: "@" pressed, "2" let go). Either way the next
// press of that key after the work is the user's and is typed.
TEST_P(InvoerTijdensWerk, TheNextPressOfAKeyRefusedDuringTheWorkIsTypedWhateverBecameOfItsRelease)
{
    struct Geval {
        const char* naam;
        std::function<void(QLineEdit*)> tijdens;
        std::function<void(QLineEdit*)> erna;
        QString verwacht;
    };
    const Geval gevallen[] = {
        {"a key whose release went to another window",
         [](QLineEdit* v) { Toets(v, QEvent::KeyPress, Qt::Key_A, kScanA, {}, QStringLiteral("a")); },
         [](QLineEdit* v) {
             Typ(v, Qt::Key_A, kScanA, QStringLiteral("a"));
             Typ(v, Qt::Key_B, kScanB, QStringLiteral("b"));
             Typ(v, Qt::Key_C, kScanC, QStringLiteral("c"));
         },
         QStringLiteral("abc")},
        {"Shift+2 let go as 2 after Shift",
         [](QLineEdit* v) {
             Toets(v, QEvent::KeyPress, Qt::Key_Shift, kScanShift, Qt::ShiftModifier);
             Toets(v, QEvent::KeyPress, Qt::Key_At, kScan2, Qt::ShiftModifier, QStringLiteral("@"));
         },
         [](QLineEdit* v) {
             Toets(v, QEvent::KeyRelease, Qt::Key_Shift, kScanShift, {});
             Toets(v, QEvent::KeyRelease, Qt::Key_2, kScan2, {}, QStringLiteral("2"));
             Toets(v, QEvent::KeyPress, Qt::Key_Shift, kScanShift, Qt::ShiftModifier);
             Typ(v, Qt::Key_At, kScan2, QStringLiteral("@"), Qt::ShiftModifier);
             Toets(v, QEvent::KeyRelease, Qt::Key_Shift, kScanShift, {});
             Typ(v, Qt::Key_2, kScan2, QStringLiteral("2"));
         },
         QStringLiteral("@2")},
        {"a key held on through the end of the work, then pressed anew",
         [](QLineEdit* v) { Toets(v, QEvent::KeyPress, Qt::Key_A, kScanA, {}, QStringLiteral("a")); },
         [](QLineEdit* v) {
             // Its repeats while it is still held type nothing; its release neither; the next press does.
             Toets(v, QEvent::KeyPress, Qt::Key_A, kScanA, {}, QStringLiteral("a"), true);
             Toets(v, QEvent::KeyRelease, Qt::Key_A, kScanA, {}, QStringLiteral("a"));
             Typ(v, Qt::Key_A, kScanA, QStringLiteral("a"));
         },
         QStringLiteral("a")},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Hoofdvenster hoofd;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd.venster));
        TijdensWerk(GetParam(), [&] { geval.tijdens(hoofd.veld); });
        EXPECT_EQ(QString(), hoofd.veld->text());
        geval.erna(hoofd.veld);
        EXPECT_EQ(geval.verwacht, hoofd.veld->text());
    }
}

// A spin box's or a scroll bar's arrow, held down (mouse or key) since before the work and let go while it runs:
// the control gets its release, so that it stops repeating its step and takes the next click as one step.
TEST_P(InvoerTijdensWerk, AnArrowHeldSinceBeforeTheWorkAndLetGoDuringItStopsRepeating)
{
    QWidget venster;
    auto* kolom = new QVBoxLayout(&venster);
    auto* getal = new QSpinBox(&venster);
    getal->setRange(0, 1000000);
    // A scroll bar that says which step it repeats while its arrow is held.
    struct Balk final : QScrollBar {
        using QScrollBar::QScrollBar;
        using QAbstractSlider::repeatAction;
    };
    auto* balk = new Balk(Qt::Horizontal, &venster);
    balk->setRange(0, 1000000);
    balk->setMinimumWidth(200);
    kolom->addWidget(getal);
    kolom->addWidget(balk);
    venster.resize(300, 100);
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));

    const auto pijlOmhoog = [getal] {
        QStyleOptionSpinBox optie;
        optie.initFrom(getal);
        optie.subControls = QStyle::SC_SpinBoxUp;
        optie.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return getal->style()->subControlRect(QStyle::CC_SpinBox, &optie, QStyle::SC_SpinBoxUp, getal).center();
    };
    const QPoint pijlRechts(balk->width() - 4, balk->height() / 2);
    struct Geval {
        const char* naam;
        std::function<void()> druk;
        std::function<void()> laatLos;
    };
    const Geval gevallen[] = {
        {"the mouse on the spin box's arrow", [&] { QTest::mousePress(getal, Qt::LeftButton, {}, pijlOmhoog()); },
         [&] { QTest::mouseRelease(getal, Qt::LeftButton, {}, pijlOmhoog()); }},
        {"the up key held on the spin box",
         [&] {
             getal->setFocus();
             QTest::keyPress(getal, Qt::Key_Up);
             QKeyEvent herhaling(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
             AlsVanHetVenstersysteem(getal, &herhaling);
         },
         [&] { QTest::keyRelease(getal, Qt::Key_Up); }},
        {"the mouse on the scroll bar's arrow", [&] { QTest::mousePress(balk, Qt::LeftButton, {}, pijlRechts); },
         [&] { QTest::mouseRelease(balk, Qt::LeftButton, {}, pijlRechts); }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        getal->setValue(0);
        balk->setValue(0);
        geval.druk();
        TijdensWerk(GetParam(), geval.laatLos);
        QCoreApplication::processEvents();
        EXPECT_EQ(QAbstractSlider::SliderNoAction, balk->repeatAction());
        // Nothing holds the arrow down: a click on it is one step.
        const int getalVoor = getal->value();
        QTest::mouseClick(getal, Qt::LeftButton, {}, pijlOmhoog());
        EXPECT_EQ(getalVoor + 1, getal->value());
        const int balkVoor = balk->value();
        QTest::mouseClick(balk, Qt::LeftButton, {}, pijlRechts);
        EXPECT_EQ(balkVoor + balk->singleStep(), balk->value());
        EXPECT_EQ(QAbstractSlider::SliderNoAction, balk->repeatAction());
    }
}

INSTANTIATE_TEST_SUITE_P(Wegen, InvoerTijdensWerk,
                         ::testing::Values(Weg::EigenBalk, Weg::VoorDeNotitie, Weg::MetDeNotitie),
                         [](const ::testing::TestParamInfo<Weg>& info) {
                             switch (info.param) {
                             case Weg::EigenBalk: return "ProgressOnADialogsOwnBar";
                             case Weg::VoorDeNotitie: return "WaitBeforeTheNoteShows";
                             case Weg::MetDeNotitie: return "WaitingNote";
                             }
                             return "";
                         });

} // namespace
} // namespace halvorin::testing
