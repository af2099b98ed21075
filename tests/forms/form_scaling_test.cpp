// A dialog at another character size: it grows with its controls, so that none stands past its edges, also when
// it was drawn at a fixed size or with limits of its own; and it never grows past its screen's room.

#include "forms/form_scaling.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace halvorin::test {
namespace {

// How a dialog was drawn at 9 points: its own size and limits, and a control at a fixed place that reaches its
// bottom right corner.
struct TOntwerp {
    const char* naam;
    QSize maat;
    bool vast;          // setFixedSize
    QSize minimum;      // setMinimumSize when not fixed (0 x 0: none)
};

void PrintTo(const TOntwerp& o, std::ostream* uit)
{
    *uit << o.naam;
}

class DialoogSchaal : public ::testing::TestWithParam<TOntwerp> {};

TEST_P(DialoogSchaal, TheDialogGrowsWithItsControlsAndCutsNoneOff)
{
    const TOntwerp& o = GetParam();
    const QSize ruimte = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const int grootte : {10, 11, 12, 13}) {
        SCOPED_TRACE(grootte);
        auto dialoog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        if (o.vast) {
            dialoog->setFixedSize(o.maat);
        } else {
            dialoog->setMinimumSize(o.minimum);
            dialoog->resize(o.maat);
        }
        auto* hoek = new QLabel(QStringLiteral("Eindkapitaal"), dialoog.get());
        hoek->setGeometry(o.maat.width() - 120, o.maat.height() - 21, 120, 21);

        SchaalDialoog(dialoog.get(), grootte);

        // It grows by the user's size, or by the largest size below it at which it still fits its screen.
        int m = grootte;
        while (m > 9 && (o.maat.width() * m > ruimte.width() * 9 || o.maat.height() * m > ruimte.height() * 9))
            --m;
        EXPECT_NEAR(dialoog->width(), o.maat.width() * m / 9.0, 1.0);
        EXPECT_NEAR(dialoog->height(), o.maat.height() * m / 9.0, 1.0);
        EXPECT_LE(dialoog->width(), ruimte.width());
        EXPECT_LE(dialoog->height(), ruimte.height());
        // The control at the corner grew as much and stands whole inside the dialog.
        EXPECT_TRUE(dialoog->rect().contains(hoek->geometry()))
            << hoek->geometry().right() << "," << hoek->geometry().bottom() << " in " << dialoog->width() << "x"
            << dialoog->height();
        EXPECT_EQ(hoek->geometry().bottom(), dialoog->height() - 1);
        if (o.vast) {
            EXPECT_EQ(dialoog->minimumSize(), dialoog->maximumSize());
        }
    }
}

// A dialog scaled again, at another size chosen since it was made (kept from an earlier use), stands as a
// dialog made at that size: its size and limits, its controls' places and sizes, its font and the font of a
// control with a font of its own. Also back to 9 points and below.
TEST(DialoogSchaalOpnieuw, ADialogScaledAgainStandsAsOneMadeAtTheNewSize)
{
    const auto maak = [] {
        auto dialoog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        dialoog->setFixedSize(470, 250);
        auto* kop = new QLabel(QStringLiteral("Eindkapitaal"), dialoog.get());
        QFont vet = kop->font();
        vet.setBold(true);
        kop->setFont(vet);
        kop->setGeometry(350, 229, 120, 21);
        return dialoog;
    };
    const auto beeld = [](QWidget& d) {
        const auto* kop = d.findChild<QLabel*>();
        return std::make_tuple(d.size(), d.minimumSize(), d.maximumSize(), kop->geometry(), d.font().pointSizeF(),
                               kop->font().pointSizeF(), kop->font().bold());
    };
    auto bewaard = maak();
    SchaalDialoog(bewaard.get(), 9);
    for (const int grootte : {13, 11, 9, 8, 12}) {
        SCOPED_TRACE(grootte);
        EXPECT_TRUE(VolgGrootte(bewaard.get(), grootte));
        EXPECT_FALSE(VolgGrootte(bewaard.get(), grootte));
        auto nieuw = maak();
        SchaalDialoog(nieuw.get(), grootte);
        EXPECT_EQ(beeld(*bewaard), beeld(*nieuw));
    }
    // A dialog never scaled (not one of the program's) is left alone.
    auto vreemd = maak();
    EXPECT_FALSE(VolgGrootte(vreemd.get(), 13));
    EXPECT_EQ(vreemd->size(), QSize(470, 250));
}

// A dialog grows only as far as it fits its screen with its frame (title bar and borders): the frame of the main
// window stands in for its own until the window manager framed it. A dialog that would fit only without its frame
// stays one size smaller, so that fitting it onto the screen cuts no strip off its bottom edge.
TEST(DialoogSchaalRand, TheDialogFitsItsScreenWithItsFrame)
{
    QWidget hoofd;
    hoofd.resize(400, 300);
    hoofd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd));
    const QPointer<QWidget> vorige = ApplicatieHoofdForm;
    ApplicatieHoofdForm = &hoofd;
    const int randHoogte = hoofd.frameGeometry().height() - hoofd.geometry().height();
    ASSERT_GT(randHoogte, 0) << "the screen frames its windows";
    const QSize ruimte = hoofd.screen()->availableGeometry().size();
    // At 12 points exactly as high as the screen without its frame.
    const int hoogte = ruimte.height() * 9 / 12;
    auto dialoog = std::make_unique<QWidget>(&hoofd, Qt::Dialog);
    dialoog->setFixedSize(300, hoogte);
    auto* hoek = new QLabel(QStringLiteral("OK"), dialoog.get());
    hoek->setGeometry(240, hoogte - 21, 60, 21);
    SchaalDialoog(dialoog.get(), 13);
    ApplicatieHoofdForm = vorige;
    EXPECT_LE(dialoog->height() + randHoogte, ruimte.height());
    EXPECT_NEAR(dialoog->height(), hoogte * 11 / 9.0, 1.0);
    EXPECT_TRUE(dialoog->rect().contains(hoek->geometry()));
}

// The screen of the tests is 800 x 600.
INSTANTIATE_TEST_SUITE_P(
    Ontwerpen, DialoogSchaal,
    ::testing::Values(TOntwerp{"vast", {470, 250}, true, {}},             // the savings calculator
                      TOntwerp{"onderrand", {611, 312}, false, {}},        // rounds up at 13 points
                      TOntwerp{"minimum", {400, 300}, false, {400, 300}},  // a least size of its own
                      TOntwerp{"te_groot", {560, 420}, true, {}}),         // grows only as far as it fits
    [](const auto& info) { return std::string(info.param.naam); });

} // namespace
} // namespace halvorin::test
