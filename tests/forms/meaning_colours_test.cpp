// Texts whose colour means something: their colour reads on the background of every scheme, keeps its hue, and
// follows the widget through a theme pass after a scheme switch.

#include "forms/colour_schemes.h"
#include "forms/meaning_colours.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "forms/theme_applier.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// Each meaning with its hue and its own colour, as it shows on white.
const struct {
    TTekstBetekenis betekenis;
    int tint;
    QRgb opWit;
} kBetekenissen[] = {{TTekstBetekenis::Waarschuwing, 0, 0xC00000},
                     {TTekstBetekenis::Accent, 240, 0x000080},
                     {TTekstBetekenis::Goed, 120, 0x008000}};

// Sets a scheme's colours for one test and puts the previous ones back.
class TSchema {
public:
    explicit TSchema(char letter) : vorige_(HuidigeSchemaKleuren())
    {
        TSchemaKleuren s = vorige_;
        EXPECT_TRUE(SchemaKleuren(letter, true, 0, s));
        ZetSchemaKleuren(s);
    }
    ~TSchema() { ZetSchemaKleuren(vorige_); }
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

private:
    TSchemaKleuren vorige_;
};

// Every meaning on the background, entry, read-only and fixed colour of every scheme: it reads, it keeps its hue,
// and on white it is the meaning's own colour.
TEST(TekstBetekenis, ReadsOnEveryBackgroundOfEverySchemeInItsOwnHue)
{
    for (const char letter : {'W', 'N', 'G', 'Z'}) {
        TSchemaKleuren s;
        ASSERT_TRUE(SchemaKleuren(letter, true, 0, s));
        for (const TColor achter : {s.Achtergrond, s.Invoer, s.AlleenLezen, s.Vast}) {
            const QColor a = NaarQColor(achter);
            for (const auto& b : kBetekenissen) {
                SCOPED_TRACE(std::string(1, letter) + " " + a.name().toStdString() + " " + std::to_string(b.tint));
                const QColor k = BetekenisKleur(b.betekenis, a);
                EXPECT_GE(KleurContrast(k, a), 4.5) << k.name().toStdString();
                EXPECT_EQ(k.hsvHue(), b.tint) << k.name().toStdString();
            }
        }
    }
    for (const auto& b : kBetekenissen)
        EXPECT_EQ(BetekenisKleur(b.betekenis, Qt::white), QColor(b.opWit));
    // Pure red does not read on white; the warning red does, and white reads on it (the warning bar).
    EXPECT_LT(KleurContrast(Qt::red, Qt::white), 4.5);
    EXPECT_GE(KleurContrast(BetekenisKleur(TTekstBetekenis::Waarschuwing, Qt::white), Qt::white), 4.5);
}

// A check box, a label and a push button given a meaning in the white scheme, then themed again after a switch to
// black: each shows its meaning in a colour that reads on what it stands on, in both schemes; back to Gewoon the
// button shows its own caption colour again.
TEST(TekstBetekenis, FollowsTheWidgetThroughASchemeSwitch)
{
    QWidget venster;
    auto* vink = new QCheckBox(QStringLiteral("Uitvoer in het Engels"), &venster);
    auto* label = new QLabel(QStringLiteral("Onjuist beconnummer"), &venster);
    auto* knop = new QPushButton(QStringLiteral("annuleren"), &venster);
    const QColor knopEigen = knop->palette().color(QPalette::ButtonText);
    ZetTekstBetekenis(vink, TTekstBetekenis::Accent);
    ZetTekstBetekenis(label, TTekstBetekenis::Waarschuwing);
    ZetTekstBetekenis(knop, TTekstBetekenis::Waarschuwing);
    const auto thema = [&] {
        ZetPaletKleur(&venster, QPalette::Window, KleurAchtergrond);
        ZetKleurEnFont(&venster, 9, "Arial");
    };
    const auto leest = [&](const char* schema) {
        SCOPED_TRACE(schema);
        const QColor achter = NaarQColor(KleurAchtergrond);
        ASSERT_EQ(vink->palette().color(QPalette::Window), achter);
        const QColor vinkKleur = vink->palette().color(QPalette::WindowText);
        EXPECT_GE(KleurContrast(vinkKleur, achter), 4.5) << vinkKleur.name().toStdString();
        EXPECT_EQ(vinkKleur.hsvHue(), 240) << vinkKleur.name().toStdString();
        const QColor labelKleur = label->palette().color(QPalette::WindowText);
        EXPECT_GE(KleurContrast(labelKleur, achter), 4.5) << labelKleur.name().toStdString();
        EXPECT_EQ(labelKleur.hsvHue(), 0) << labelKleur.name().toStdString();
        const QColor knopKleur = knop->palette().color(QPalette::ButtonText);
        EXPECT_GE(KleurContrast(knopKleur, knop->palette().color(QPalette::Button)), 4.5);
        EXPECT_EQ(knopKleur.hsvHue(), 0) << knopKleur.name().toStdString();
    };
    {
        TSchema wit('W');
        thema();
        leest("Wit");
        EXPECT_EQ(vink->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xC0, 0x00, 0x00));
    }
    {
        TSchema zwart('Z');
        thema();
        leest("Zwart");
    }
    ZetTekstBetekenis(knop, TTekstBetekenis::Gewoon);
    EXPECT_EQ(knop->palette().color(QPalette::ButtonText), knopEigen);
}

} // namespace
} // namespace halvorin::test
