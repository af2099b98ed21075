/*
 * Drives the layout settings dialog and checks it through the stored strings, a report's fields
 * and the dialog's own labels. Opening and hiding it must first leave the settings alone; a second
 * dialog then goes through style defaults, font choice, shading and the amounts boxes. These steps
 * share that one dialog, so later expectations build on the fonts and ticks left by earlier ones.
 */
#include "printouts/fixtures.h"
#include "printouts/ui/layout_settings_dialog.h"

#include "foundation/layered_settings.h"
#include "printouts/printout_base.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;

// A missing key reads as "?", so comparing two snapshots also notices a key that appears or
// disappears.
std::vector<std::string> Instellingen(THlvIniFile& ini)
{
    std::vector<std::string> waarden;
    for (const char* key : {"Style1", "Style2", "Style3", "Currency", "ArrowType", "KantoorAdres"})
        waarden.push_back(ini.ReadString(ini.pc_Sectie, key, "?"));
    return waarden;
}

TEST(LayoutSettings, UnchangedDefaultsFontLimitAndPreview)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvIniFile& ini = f.Instellingen();
    ini.WriteString(ini.pc_Sectie, "Style2", "4;255        ;12;bI ;0          ;Courier New");
    ini.WriteString(ini.pc_Sectie, "ArrowType", "1");
    // Must come before the snapshot: it turns the blank third flag of "bI " into "bIu", which
    // could otherwise pass for a change made by the dialog.
    TkxRtfReport(nullptr, false);  // a report completes the layout settings
    const std::vector<std::string> voor = Instellingen(ini);
    ASSERT_EQ(voor[1], "4;255        ;12;bIu;0          ;Courier New");
    {
        TOpmaakDlg d;
        d.show();
        EXPECT_EQ(d.Paginas->currentIndex(), 0);
        d.hide();
    }
    EXPECT_EQ(Instellingen(ini), voor);

    TOpmaakDlg d;
    d.show();
    d.Stijlen[1].Standaard->click();  // written at once, before the dialog closes
    // Built while the dialog is still open, so it can only see the defaults if the click itself
    // stored them.
    TkxRtfReport gelezen(nullptr, false);
    EXPECT_EQ(gelezen.Style2.Font.Name, "Arial");
    EXPECT_EQ(gelezen.Style2.Font.Size, 9);
    EXPECT_TRUE(gelezen.Style2.Font.Bold);
    EXPECT_EQ(gelezen.Style2.Font.Color, clWhite);
    EXPECT_EQ(gelezen.Style2.Background, 0x808080);
    EXPECT_EQ(gelezen.Style2.Shading, 2);
    EXPECT_EQ(d.Stijlen[1].Raster->checkedId(), 2);

    // The amounts' font offers at most 9 points; the headings' any size.
    int max = -1;
    // Replaces the font window and answers 14 whatever the limit, so the cut to 9 for the amounts
    // is the dialog's own work. A limit of 0 means none: the headings keep 14.
    d.KiesLettertype = [&](TFontInfo& font, int maxGrootte) {
        max = maxGrootte;
        font.Size = 14;
        return true;
    };
    d.Stijlen[2].LettertypeKnop->click();
    EXPECT_EQ(max, 9);
    EXPECT_EQ(d.Stijlen[2].FontGrootte, 9);
    d.Stijlen[0].LettertypeKnop->click();
    EXPECT_EQ(max, 0);
    EXPECT_EQ(d.Stijlen[0].FontGrootte, 14);

    // Shading: "Donker" turns a black font white, "Geen" a white one black; only "Anders -->" has the colour.
    d.Stijlen[0].Raster->button(3)->click();
    EXPECT_EQ(d.Stijlen[0].FontKleur, clWhite);
    EXPECT_EQ(d.Stijlen[0].Achtergrond, 0x010101);
    EXPECT_FALSE(d.Stijlen[0].KleurKnop->isEnabled());
    d.Stijlen[0].Raster->button(0)->click();
    EXPECT_EQ(d.Stijlen[0].FontKleur, clBlack);
    d.Stijlen[0].Raster->button(4)->click();
    EXPECT_TRUE(d.Stijlen[0].KleurKnop->isEnabled());
    QCoreApplication::processEvents();
    d.grab().save(QCoreApplication::applicationDirPath() + "/afdrukinstellingen_kopteksten.png");

    d.Paginas->setCurrentIndex(1);
    // The spaces count in the comparison. Without the euro box both symbols are blank even with
    // cbOfficieel ticked; with it, cbOfficieel chooses between the euro sign and "E". A ticked
    // cbOnderdrukNul blanks the zero, a ticked cbProcent shows the percent sign.
    const struct {
        bool euro, officieel, nul, procent;
        const char16_t *symbool, *functioneel, *nulTekst, *procentTekst;
    } gevallen[] = {
        {false, true, true, true, u"      ", u"      ", u"     ", u"  %"},
        {true, true, false, false, u" \u20AC  ", u"     ", u"  0", u"     "},
        {true, false, true, true, u" E  ", u"     ", u"     ", u"  %"},
    };
    for (const auto& g : gevallen) {
        d.cbEuroteken->setChecked(g.euro);
        d.cbOfficieel->setChecked(g.officieel);
        d.cbOnderdrukNul->setChecked(g.nul);
        d.cbProcent->setChecked(g.procent);
        EXPECT_EQ(d.lbEuroSymbool->text(), QString::fromUtf16(g.symbool));
        EXPECT_EQ(d.lbFunctioneelSymbool->text(), QString::fromUtf16(g.functioneel));
        EXPECT_EQ(d.lbNul->text(), QString::fromUtf16(g.nulTekst));
        EXPECT_EQ(d.lbProcent->text(), QString::fromUtf16(g.procentTekst));
    }
    EXPECT_EQ(d.lbEuro->font(), d.Stijlen[2].Voorbeeld->font());
    // The last case left only the euro box different from the defaults, so that is the one box
    // this click has to change.
    d.btStandaardBedragen->click();
    EXPECT_FALSE(d.cbEuroteken->isChecked());
    EXPECT_TRUE(d.cbProcent->isChecked());
    EXPECT_FALSE(d.cbOfficieel->isChecked());
    EXPECT_TRUE(d.cbOnderdrukNul->isChecked());
    d.grab().save(QCoreApplication::applicationDirPath() + "/afdrukinstellingen_bedragen.png");
    d.hide();
    EXPECT_EQ(ini.ReadString(ini.pc_Sectie, "Currency", ""), "NNYY");
}

} // namespace
} // namespace halvorin
