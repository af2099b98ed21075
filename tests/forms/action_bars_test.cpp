// The colour map, the action panel and the gradient tool bar under the offscreen platform.

#include "forms/action_bars.h"
#include "forms/colour_schemes.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "test_form.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

TEST(ColorMap, PaletteBySchemeLetter)
{
    const QPalette p = QApplication::palette();
    THlvColorMap map;
    EXPECT_EQ(map.Kleurschema(), "W");
    struct Rol {
        const char* naam;
        QColor THlvColorMap::*veld;
        QColor zwart;
        QColor huis;
    };
    const QColor schaduw = p.color(QPalette::Shadow);
    const QColor knop = p.color(QPalette::Button);
    const Rol rollen[] = {
        {"Color", &THlvColorMap::Color, Qt::black, knop},
        {"MenuColor", &THlvColorMap::MenuColor, Qt::black, p.color(QPalette::Base)},
        {"FontColor", &THlvColorMap::FontColor, Qt::white, p.color(QPalette::Text)},
        {"BtnSelectedColor", &THlvColorMap::BtnSelectedColor, schaduw, knop},
        {"DisabledFontShadow", &THlvColorMap::DisabledFontShadow, Qt::black, p.color(QPalette::Light)},
        {"DisabledColor", &THlvColorMap::DisabledColor, schaduw, QColor(128, 128, 128)},
        {"FrameTopLeftOuter", &THlvColorMap::FrameTopLeftOuter, schaduw, QColor(138, 134, 122)},
        {"FrameBottomRightInner", &THlvColorMap::FrameBottomRightInner, Qt::black, Qt::white},
        {"HotFontColor", &THlvColorMap::HotFontColor, Qt::white, QColor()},
        {"SelectedColor", &THlvColorMap::SelectedColor, schaduw, QColor(198, 211, 239)},
        {"SelectedFontColor", &THlvColorMap::SelectedFontColor, Qt::black, Qt::black},
        {"ShadowColor", &THlvColorMap::ShadowColor, Qt::black, schaduw},
    };
    for (const char* letter : {"W", "R", "G", "x"}) {
        map.SetKleurschema("Z");
        map.SetKleurschema(letter);
        for (const Rol& rol : rollen) {
            SCOPED_TRACE(std::string(letter) + " " + rol.naam);
            EXPECT_EQ(map.*rol.veld, rol.huis);
        }
        EXPECT_EQ(map.BtnFrameColor, QColor(49, 105, 198));
        EXPECT_FALSE(map.HotColor.isValid());
        EXPECT_GT(map.HighlightColor.lightness(), knop.lightness());
    }
    map.SetKleurschema("Z");
    for (const Rol& rol : rollen) {
        SCOPED_TRACE(std::string("Z ") + rol.naam);
        EXPECT_EQ(map.*rol.veld, rol.zwart);
    }
    EXPECT_EQ(map.BtnFrameColor, p.color(QPalette::Dark));
}

// "Nevel" ran its tool bar from light grey to a grey as dark as the disabled text: a disabled "Verder" was
// nearly invisible there. In every scheme a disabled item now stands out at least 3 to 1 on the whole run of
// the bar and on the menus.
TEST(ColorMap, ADisabledItemStaysVisibleInEveryScheme)
{
    const TSchemaKleuren vorige = HuidigeSchemaKleuren();
    for (const char letter : {'W', 'N', 'G', 'Z', 'S'}) {
        SCOPED_TRACE(std::string(1, letter));
        TSchemaKleuren kleuren = vorige;
        ASSERT_TRUE(SchemaKleuren(letter, true, 0, kleuren));
        ZetSchemaKleuren(kleuren);
        THlvColorMap map;
        map.SetKleurschema(std::string(1, letter));
        for (const QColor& achter : {NaarQColor(KleurTabHoog), NaarQColor(KleurTabLaag), map.Color, map.MenuColor}) {
            EXPECT_GE(KleurContrast(map.DisabledFontColor, achter), 3.0)
                << map.DisabledFontColor.name().toStdString() << " on " << achter.name().toStdString();
        }
    }
    ZetSchemaKleuren(vorige);
}

// "Zwart" drew the lines between a menu's groups in black on its black menus. In every scheme a menu with the
// bar's style shows its separator at least 3 to 1 against the menu's colour (a line is no text: 3 to 1 for a
// non-text element).
TEST(ColorMap, AMenusSeparatorStandsOutInEveryScheme)
{
    const TSchemaKleuren vorige = HuidigeSchemaKleuren();
    for (const char letter : {'W', 'N', 'G', 'Z', 'S'}) {
        SCOPED_TRACE(std::string(1, letter));
        TSchemaKleuren kleuren = vorige;
        ASSERT_TRUE(SchemaKleuren(letter, true, 0, kleuren));
        ZetSchemaKleuren(kleuren);
        THlvColorMap map;
        map.SetKleurschema(std::string(1, letter));
        QMenu menu;
        menu.addAction(QStringLiteral("&Opslaan"));
        QAction* scheiding = menu.addSeparator();
        menu.addAction(QStringLiteral("&Afsluiten"));
        menu.setStyleSheet(map.MenuStijl());
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        const QImage beeld = menu.grab().toImage();
        // The most apart of the separator's pixels from the menu's colour: the line itself.
        const QRect plek = menu.actionGeometry(scheiding);
        ASSERT_FALSE(plek.isEmpty());
        double beste = 1.0;
        QColor lijn;
        for (int y = plek.top(); y <= plek.bottom(); ++y) {
            const QColor kleur(beeld.pixel(plek.center().x(), y));
            if (KleurContrast(kleur, map.MenuColor) > beste) {
                beste = KleurContrast(kleur, map.MenuColor);
                lijn = kleur;
            }
        }
        EXPECT_EQ(QColor(beeld.pixel(plek.center().x(), plek.top() - 2)), map.MenuColor);
        EXPECT_GE(beste, 3.0) << lijn.name().toStdString() << " on " << map.MenuColor.name().toStdString();
    }
    ZetSchemaKleuren(vorige);
}

TEST(ColorMap, LighteningIsCountedOnTheScaleOf240)
{
    EXPECT_EQ(THlvColorMap::Oplichten(QColor(0, 0, 0), 120).lightness(), 128);
    EXPECT_EQ(THlvColorMap::Oplichten(QColor(250, 250, 250), 15), QColor(255, 255, 255));
}

// Counts the pixels of a colour in an image.
int Aantal(const QImage& beeld, QColor kleur)
{
    int n = 0;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            n += QColor(beeld.pixel(x, y)) == kleur ? 1 : 0;
    return n;
}

// An action panel with a menu bar and a gradient tool bar in the colours of a scheme letter.
std::unique_ptr<THlvActionPanel> MaakPaneel(const std::string& letter)
{
    auto paneel = std::make_unique<THlvActionPanel>();
    auto* menu = new QMenuBar(paneel.get());
    menu->addMenu(QStringLiteral("&Bestand"));
    menu->addMenu(QStringLiteral("Be&werken"));
    menu->addMenu(QStringLiteral("Bee&ld"));
    menu->addMenu(QStringLiteral("&Help"));
    auto* balk = new THlvActionToolBar(paneel.get());
    balk->addAction(QStringLiteral("Openen"));
    balk->addAction(QStringLiteral("Opslaan"));
    balk->addAction(QStringLiteral("Afdrukken"))->setEnabled(false);
    // The main window takes the gradient from the scheme; a dark scheme has a dark bar.
    balk->SetColorHigh(letter == "Z" ? QColor(90, 90, 90) : QColor(224, 224, 224));
    balk->SetColorLow(letter == "Z" ? QColor(0, 0, 0) : QColor(160, 160, 160));
    balk->SetGradient(true);
    paneel->Geladen();
    THlvColorMap map;
    map.SetKleurschema(letter);
    paneel->PasKleurMapToe(map);
    paneel->resize(420, THlvActionPanel::kHoogte);
    return paneel;
}

TEST(ActionPanel, FindsItsBarsAndPaintsTheMenusByScheme)
{
    auto zwart = MaakPaneel("Z");
    EXPECT_EQ(zwart->height(), 54);
    ASSERT_NE(zwart->ActionMainMenuBar(), nullptr);
    ASSERT_NE(zwart->ActionToolBar(), nullptr);
    EXPECT_NE(dynamic_cast<THlvActionToolBar*>(zwart->ActionToolBar()), nullptr);
    ToonActief(zwart.get());
    QImage menu = zwart->ActionMainMenuBar()->grab().toImage();
    const int n = menu.width() * menu.height();
    EXPECT_GT(Aantal(menu, Qt::black), n / 2);    // black menus
    EXPECT_GT(Aantal(menu, Qt::white), 20);       // with white text

    auto wit = MaakPaneel("W");
    ToonActief(wit.get());
    menu = wit->ActionMainMenuBar()->grab().toImage();
    EXPECT_GT(Aantal(menu, QApplication::palette().color(QPalette::Base)), n / 2);
    EXPECT_LT(Aantal(menu, Qt::white), n);        // the text is not white
}

TEST(ActionToolBar, OwnColourAndGradient)
{
    THlvActionToolBar balk;
    EXPECT_EQ(balk.Kleur(), QColor(160, 160, 160));   // silver and 128 mixed
    balk.SetColorHigh(Qt::white);
    balk.SetColorLow(Qt::black);
    EXPECT_EQ(balk.Kleur(), QColor(127, 127, 127));
    balk.resize(200, 40);
    QImage beeld = balk.grab().toImage();
    EXPECT_EQ(QColor(beeld.pixel(100, 20)), QColor(127, 127, 127));

    balk.SetGradient(true);
    beeld = balk.grab().toImage();
    // Row i of h = 40 has 255 - MulDiv(i, 255, 40): the first drawn row is nearly white, the last black.
    EXPECT_EQ(QColor(beeld.pixel(100, 1)), QColor(249, 249, 249));
    EXPECT_EQ(QColor(beeld.pixel(100, 20)), QColor(127, 127, 127));
    EXPECT_EQ(QColor(beeld.pixel(100, 39)), QColor(6, 6, 6));
    for (int y = 2; y < 40; ++y)
        EXPECT_LE(qGray(beeld.pixel(5, y)), qGray(beeld.pixel(5, y - 1))) << y;
}

TEST(ActionPanel, ScreenshotUnderWAndZ)
{
    auto wit = MaakPaneel("W");
    auto zwart = MaakPaneel("Z");
    ToonActief(wit.get());
    ToonActief(zwart.get());
    QImage beeld(420, 2 * THlvActionPanel::kHoogte + 6, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    QPainter schilder(&beeld);
    schilder.drawPixmap(0, 0, wit->grab());
    schilder.drawPixmap(0, THlvActionPanel::kHoogte + 6, zwart->grab());
    schilder.end();
    EXPECT_TRUE(
        beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("actiebalk.png"))));
}

} // namespace
} // namespace halvorin::test
