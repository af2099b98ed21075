// The colour schemes as tables, and the theme applier on real controls under the offscreen platform: fonts
// and colours of each kind of control, and a screenshot of a page with every kind under each scheme.

#include "forms/action_bars.h"
#include "forms/background_panel.h"
#include "forms/check_list.h"
#include "forms/house_images.h"
#include "forms/lines_arrows.h"
#include "forms/picture_buttons.h"
#include "forms/tab_set.h"
#include "forms/colour_schemes.h"
#include "forms/column_grid.h"
#include "forms/combo_box.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/page_header.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "forms/theme_applier.h"
#include "foundation/house_base.h"
#include "foundation/ui/qt_user_interaction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Shorthand that keeps the long colour tables below readable.
constexpr TColor K(int r, int g, int b) { return RGBKleur(r, g, b); }

// Turns a colour into text such as "(255, 99, 71)", so that a failed comparison shows the three
// channels instead of one packed number.
std::string Rgb(TColor c)
{
    int r = 0, g = 0, b = 0;
    KleurNaarRGB(c, r, g, b);
    return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

// Walks through the fields by pointer to member, so one loop compares them all and names the one
// that differs. A colour added to TSchemaKleuren must be added here too, or a difference in it
// goes unnoticed.
void VergelijkKleuren(const TSchemaKleuren& a, const TSchemaKleuren& b)
{
    const struct {
        const char* naam;
        TColor TSchemaKleuren::*veld;
    } velden[] = {{"Signaal", &TSchemaKleuren::Signaal},         {"MouseOver", &TSchemaKleuren::MouseOver},
                  {"Kop", &TSchemaKleuren::Kop},                 {"Link", &TSchemaKleuren::Link},
                  {"Tekst", &TSchemaKleuren::Tekst},             {"GrijsTekst", &TSchemaKleuren::GrijsTekst},
                  {"Achtergrond", &TSchemaKleuren::Achtergrond}, {"Invoer", &TSchemaKleuren::Invoer},
                  {"Rand", &TSchemaKleuren::Rand},               {"AlleenLezen", &TSchemaKleuren::AlleenLezen},
                  {"Vast", &TSchemaKleuren::Vast},               {"TabHoog", &TSchemaKleuren::TabHoog},
                  {"TabLaag", &TSchemaKleuren::TabLaag},         {"Selectie", &TSchemaKleuren::Selectie},
                  {"SelectieTekst", &TSchemaKleuren::SelectieTekst}};
    // EXPECT lets the loop go on after a mismatch, so one run lists every wrong colour of a
    // scheme.
    for (const auto& v : velden)
        EXPECT_EQ(Rgb(a.*v.veld), Rgb(b.*v.veld)) << v.naam;
}

// The scheme's colours in the order of the table: background, entry, read-only, fixed, border, tab high,
// tab low, text, grey text, heading, link, signal, mouse-over, selection, selection text.
TSchemaKleuren Tabel(std::initializer_list<TColor> k)
{
    // The list must hold fifteen colours: positions 0 to 14 are read without looking at its size.
    // The order is that of the table and not of the fields in the struct, so swapping two
    // arguments swaps two colours without a compile error.
    const TColor* c = k.begin();
    TSchemaKleuren s;
    s.Achtergrond = c[0];
    s.Invoer = c[1];
    s.AlleenLezen = c[2];
    s.Vast = c[3];
    s.Rand = c[4];
    s.TabHoog = c[5];
    s.TabLaag = c[6];
    s.Tekst = c[7];
    s.GrijsTekst = c[8];
    s.Kop = c[9];
    s.Link = c[10];
    s.Signaal = c[11];
    s.MouseOver = c[12];
    s.Selectie = c[13];
    s.SelectieTekst = c[14];
    return s;
}

TEST(KleurSchemas, EachLetterGivesItsTable)
{
    // The expected tables for a screen with more than 256 colours. Most greys differ by small
    // steps, so a wrong entry would hardly be noticed on screen.
    const struct {
        char letter;
        TSchemaKleuren verwacht;
    } gevallen[] = {
        {'W', Tabel({K(255, 255, 255), K(255, 255, 255), K(246, 246, 246), K(224, 224, 224), K(192, 192, 192),
                     K(246, 246, 246), K(176, 176, 176), K(51, 51, 51), K(160, 160, 164), K(25, 25, 112),
                     K(16, 71, 196), K(255, 99, 71), K(0, 0, 255), K(176, 176, 176), K(0, 0, 0)})},
        {'N', Tabel({K(246, 246, 246), K(255, 255, 255), K(224, 224, 224), K(208, 208, 208), K(160, 160, 164),
                     K(224, 224, 224), K(160, 160, 160), K(0, 0, 0), K(128, 128, 128), K(0, 0, 101),
                     K(0, 0, 205), K(220, 20, 60), K(0, 0, 255), K(198, 211, 239), K(0, 0, 0)})},
        {'G', Tabel({K(176, 176, 176), K(255, 255, 255), K(192, 192, 192), K(208, 208, 208), K(112, 128, 144),
                     K(255, 255, 255), K(224, 224, 224), K(0, 0, 0), K(128, 128, 128), K(0, 0, 80),
                     K(0, 0, 128), K(128, 0, 0), K(0, 0, 255), K(198, 211, 239), K(0, 0, 0)})},
        {'Z', Tabel({K(80, 80, 80), K(0, 0, 0), K(128, 128, 128), K(51, 51, 51), K(192, 192, 192),
                     K(64, 64, 64), K(0, 0, 0), K(246, 246, 246), K(160, 160, 160), K(255, 153, 0),
                     K(255, 255, 0), K(0, 255, 0), K(0, 255, 0), K(0, 0, 128), K(255, 255, 255)})},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(1, g.letter));
        TSchemaKleuren s;
        // Stops at the first letter that is not recognised, since comparing colours that were
        // never filled in would only add noise.
        ASSERT_TRUE(SchemaKleuren(g.letter, true, 0, s));
        VergelijkKleuren(s, g.verwacht);
    }
}

// A switched-off text in each scheme: apart from the text (Zwart's grey came out as light as its text), and at
// least 4.5 to 1 on pages, entry fields, read-only panels and fixed cells (Grijs's came out 3.2 to 1 on its page).
// Zwart's mid-grey read-only panel allows no grey that does both; there the text itself reads 3.6 to 1.
TEST(KleurSchemas, ADisabledTextLooksSwitchedOffAndReadsWell)
{
    // UitgeschakeldeTekstKleur takes no arguments and follows the scheme in use, so each scheme
    // has to be installed before asking. The scheme is global, which is why the old one is kept
    // and put back at the end.
    const TSchemaKleuren vorige = HuidigeSchemaKleuren();
    for (const char letter : {'W', 'N', 'G', 'Z'}) {
        SCOPED_TRACE(std::string(1, letter));
        TSchemaKleuren s = vorige;
        ASSERT_TRUE(SchemaKleuren(letter, true, 0, s));
        ZetSchemaKleuren(s);
        const QColor uit = UitgeschakeldeTekstKleur();
        // The lower bound of 1.5 to 1 keeps a switched-off text distinguishable from an ordinary
        // one; the loop below sets the bounds for reading it on each background.
        EXPECT_GE(KleurContrast(uit, NaarQColor(s.Tekst)), 1.5) << uit.name().toStdString();
        const struct {
            const char* naam;
            TColor kleur;
            // The minimum is stored per background because one combination, Zwart's read-only
            // panel, has to settle for 2.4 while all others require 4.5.
            double minimaal;
        } achtergronden[] = {{"Achtergrond", s.Achtergrond, 4.5},
                             {"Invoer", s.Invoer, 4.5},
                             {"AlleenLezen", s.AlleenLezen, letter == 'Z' ? 2.4 : 4.5},
                             {"Vast", s.Vast, 4.5}};
        for (const auto& a : achtergronden)
            EXPECT_GE(KleurContrast(uit, NaarQColor(a.kleur)), a.minimaal) << a.naam << " " << uit.name().toStdString();
    }
    ZetSchemaKleuren(vorige);
}

TEST(KleurSchemas, WithAtMost256ColoursMistLooksLikeWhiteAndTheOthersHaveTheirOwnTable)
{
    // Passing false selects the tables for screens with at most 256 colours. Here the two light
    // schemes must come out the same in every field.
    TSchemaKleuren wit, nevel, grijs, zwart;
    ASSERT_TRUE(SchemaKleuren('W', false, 0, wit));
    ASSERT_TRUE(SchemaKleuren('N', false, 0, nevel));
    VergelijkKleuren(nevel, wit);
    // Shows that White itself also has a separate table here: its read-only colour is 192 grey
    // instead of 246, and its selection is cyan instead of grey.
    EXPECT_EQ(Rgb(wit.AlleenLezen), Rgb(K(192, 192, 192)));
    EXPECT_EQ(Rgb(wit.Selectie), Rgb(K(0, 255, 255)));
    ASSERT_TRUE(SchemaKleuren('G', false, 0, grijs));
    // Grijs gets a lighter page here, 192 instead of 176, while its high tab colour stays white.
    EXPECT_EQ(Rgb(grijs.Achtergrond), Rgb(K(192, 192, 192)));
    EXPECT_EQ(Rgb(grijs.TabHoog), Rgb(K(255, 255, 255)));
    ASSERT_TRUE(SchemaKleuren('Z', false, 0, zwart));
    // Zwart goes to pure white text instead of 246 grey, and its orange headings become light
    // grey.
    EXPECT_EQ(Rgb(zwart.Tekst), Rgb(K(255, 255, 255)));
    EXPECT_EQ(Rgb(zwart.Kop), Rgb(K(192, 192, 192)));
}

TEST(KleurSchemas, AnUnknownLetterChangesNothing)
{
    // Fifteen different values, one per field, so that a single overwritten field makes the final
    // comparison fail.
    TSchemaKleuren s = Tabel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const TSchemaKleuren voor = s;
    // The return value is how a caller learns that the letter is unknown; the colours it passed in
    // are still usable.
    EXPECT_FALSE(SchemaKleuren('Q', true, 0, s));
    EXPECT_FALSE(SchemaKleuren(' ', true, 0, s));
    EXPECT_TRUE(s == voor);
}

TEST(KleurSchemas, ReadOnlyTakesItsHueFromTheLockState)
{
    // One base colour per lock state for each kind of screen. On a true-colour screen the other
    // shades are derived from it by shifting all channels equally: for (192, 192, 220) the
    // read-only colour is 20 higher, (212, 212, 240), and the border 20 lower, (172, 172, 200).
    const struct {
        int status;
        TColor basis;
        TColor basis256;
    } gevallen[] = {{0, K(192, 220, 192), K(255, 8, 255)},
                    {1, K(192, 192, 220), K(255, 255, 8)},
                    {2, K(220, 192, 192), K(8, 255, 255)}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.status);
        TSchemaKleuren s;
        ASSERT_TRUE(SchemaKleuren('R', true, g.status, s));
        EXPECT_EQ(Rgb(s.Achtergrond), Rgb(VerschuifKleur(g.basis, 40)));
        EXPECT_EQ(Rgb(s.AlleenLezen), Rgb(VerschuifKleur(g.basis, 20)));
        // The fixed cells take the base colour itself, so they lie between the lighter read-only
        // colour and the darker border.
        EXPECT_EQ(Rgb(s.Vast), Rgb(g.basis));
        EXPECT_EQ(Rgb(s.Rand), Rgb(VerschuifKleur(g.basis, -20)));
        EXPECT_EQ(Rgb(s.MouseOver), Rgb(K(255, 0, 0)));
        EXPECT_EQ(Rgb(s.Selectie), Rgb(K(255, 255, 255)));
        TSchemaKleuren s256;
        ASSERT_TRUE(SchemaKleuren('R', false, g.status, s256));
        // With few colours the page takes its base unshifted, and the read-only colour is the same
        // teal for every lock state.
        EXPECT_EQ(Rgb(s256.Achtergrond), Rgb(g.basis256));
        EXPECT_EQ(Rgb(s256.AlleenLezen), Rgb(K(0, 128, 128)));
    }
    // (192, 220, 192) + 40 is clamped at 255 in green.
    TSchemaKleuren s;
    SchemaKleuren('R', true, 0, s);
    // Written out in full, because the loop above uses VerschuifKleur for its expectations and
    // would not notice a mistake in that function.
    EXPECT_EQ(Rgb(s.Achtergrond), "(232, 255, 232)");

    // Another lock state: an error on a true-colour screen, the background unchanged on the other.
    TSchemaKleuren fout = Tabel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // The colours are filled in beforehand so that the check after the exception can tell whether
    // the background was touched before the error was raised.
    try {
        SchemaKleuren('R', true, 3, fout);
        // Reached only when no exception came; FAIL leaves the test at once.
        FAIL() << "no error";
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "Kanniet!");
    }
    EXPECT_EQ(fout.Achtergrond, 1u);
    // The same unknown state on a screen with few colours is accepted: the call succeeds and the
    // background keeps the value it came in with.
    ASSERT_TRUE(SchemaKleuren('R', false, 3, fout));
    EXPECT_EQ(fout.Achtergrond, 1u);
}

TEST(KleurSchemas, SystemSchemeFollowsThePalette)
{
    // The palette belongs to the whole application, so the old one is kept and restored when the
    // test is done.
    const QPalette vorig = QApplication::palette();
    QPalette p = vorig;
    // Every role gets a colour of its own, so a scheme colour taken from the wrong role shows up
    // as a wrong number.
    p.setColor(QPalette::Text, QColor(10, 20, 30));
    p.setColor(QPalette::Base, QColor(250, 240, 230));
    p.setColor(QPalette::Button, QColor(200, 201, 202));
    p.setColor(QPalette::Highlight, QColor(5, 6, 7));
    p.setColor(QPalette::HighlightedText, QColor(240, 241, 242));
    p.setColor(QPalette::Link, QColor(1, 2, 250));
    QApplication::setPalette(p);
    // From here on system colours are looked up in the palette just set, so this must come before
    // the scheme is asked for and compared.
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);

    TSchemaKleuren s;
    ASSERT_TRUE(SchemaKleuren('S', true, 0, s));
    EXPECT_EQ(Rgb(s.Tekst), Rgb(K(10, 20, 30)));
    // Headings have no separate colour in this scheme and share the text colour; page and entry
    // fields likewise share the palette's base.
    EXPECT_EQ(Rgb(s.Kop), Rgb(K(10, 20, 30)));
    EXPECT_EQ(Rgb(s.Achtergrond), Rgb(K(250, 240, 230)));
    EXPECT_EQ(Rgb(s.Invoer), Rgb(K(250, 240, 230)));
    EXPECT_EQ(Rgb(s.AlleenLezen), Rgb(K(200, 201, 202)));
    EXPECT_EQ(Rgb(s.Selectie), Rgb(K(5, 6, 7)));
    EXPECT_EQ(Rgb(s.SelectieTekst), Rgb(K(240, 241, 242)));
    // The mouse-over colour comes from the palette's link colour, whereas the signal colour below
    // is a fixed red whatever the palette says.
    EXPECT_EQ(Rgb(s.MouseOver), Rgb(K(1, 2, 250)));
    EXPECT_EQ(Rgb(s.Signaal), Rgb(K(255, 0, 0)));
    // With 256 colours or fewer the mouse-over colour is fixed blue and the tabs take the button face.
    ASSERT_TRUE(SchemaKleuren('S', false, 0, s));
    EXPECT_EQ(Rgb(s.MouseOver), Rgb(K(0, 0, 255)));
    EXPECT_EQ(Rgb(s.TabHoog), Rgb(K(200, 201, 202)));
    EXPECT_EQ(Rgb(s.Rand), Rgb(K(10, 20, 30)));

    // Both globals go back: the palette as it was, and no resolver for system colours, so later
    // tests do not depend on this one.
    QApplication::setPalette(vorig);
    ZetSysteemKleurOplosser({});
}

TEST(KleurSchemas, DatabaseGridEvenRowsAreAShadeOfTheEntryColour)
{
    // A dark entry colour is raised by 20 for even rows and by 33 for the sorted column; a light
    // one is lowered by 10 and 20. The border lies between 128, which becomes 148, and 129, which
    // becomes 119. The last row also shows that channels already at 0 stay there when the colour
    // is darkened.
    const struct {
        TColor invoer;
        TColor even;
        TColor gesorteerd;
    } gevallen[] = {{K(0, 0, 0), K(20, 20, 20), K(33, 33, 33)},              // "Z": lighter
                    {K(255, 255, 255), K(245, 245, 245), K(235, 235, 235)},  // "W": darker
                    {K(128, 128, 128), K(148, 148, 148), K(161, 161, 161)},  // 128 still counts as dark
                    {K(129, 0, 0), K(119, 0, 0), K(109, 0, 0)}};
    for (const auto& g : gevallen) {
        EXPECT_EQ(Rgb(DbGridEvenRijKleur(g.invoer)), Rgb(g.even));
        EXPECT_EQ(Rgb(DbGridSorteerKolomKleur(g.invoer)), Rgb(g.gesorteerd));
    }
}

// The applier's tests start from the white scheme.
class Toepasser : public ::testing::Test {
protected:
    // Copies the current scheme before filling in White and installs the result, because the
    // controls read their colours from the global scheme. The page is the parent of the controls
    // made in the tests.
    void SetUp() override
    {
        TSchemaKleuren s = HuidigeSchemaKleuren();
        SchemaKleuren('W', true, 0, s);
        ZetSchemaKleuren(s);
        pagina = std::make_unique<QWidget>();
        pagina->resize(640, 420);
    }
    // Deletes the page with its controls first and then resets the globals. The font sizes must be
    // reset as well: a test may have installed a pointer to an object that lived only in its own
    // body.
    void TearDown() override
    {
        pagina.reset();
        ZetBeginKleuren();
        ZetFontMaten(nullptr);
    }
    // Installs another scheme halfway through a test. The controls do not change by this alone;
    // they follow at the next ZetKleurEnFont. An unknown letter leaves the scheme as it was.
    void Zet(char letter)
    {
        TSchemaKleuren s = HuidigeSchemaKleuren();
        SchemaKleuren(letter, true, 0, s);
        ZetSchemaKleuren(s);
    }
    // This overload for Qt colours hides the function of the same name outside the class, which is
    // why the tests below write halvorin::test::Rgb for a TColor.
    static std::string Rgb(const QColor& c) { return halvorin::test::Rgb(VanQColor(c)); }
    std::unique_ptr<QWidget> pagina;
};

TEST_F(Toepasser, ButtonsTakeTheFaceAndTheirOwnSizeRule)
{
    // Three starting points for the size rule at 9 points: bold at 9 goes to 8, an ordinary 8
    // stays 8, and 12 comes down to 9.
    auto* vet = new QPushButton(QStringLiteral("Vet"), pagina.get());
    QFont f = vet->font();
    f.setPointSize(9);
    f.setBold(true);
    vet->setFont(f);
    auto* klein = new QPushButton(QStringLiteral("Klein"), pagina.get());
    f.setBold(false);
    f.setPointSize(8);
    klein->setFont(f);
    auto* groot = new QPushButton(QStringLiteral("Groot"), pagina.get());
    f.setPointSize(12);
    groot->setFont(f);

    ZetKleurEnFont(pagina.get(), 9, "Times New Roman");
    EXPECT_EQ(vet->font().pointSize(), 8);
    // Only the face and size are replaced; a caption that was bold has to remain bold.
    EXPECT_TRUE(vet->font().bold());
    EXPECT_EQ(klein->font().pointSize(), 8);
    EXPECT_EQ(groot->font().pointSize(), 9);
    EXPECT_EQ(FontNaam(klein->font()), "Times New Roman");
}

// Above 9 points the buttons' captions grow with the characters from the size the rule gives at 9 points, and
// take that size back at 9 points, after any number of scheme switches at the larger size.
TEST_F(Toepasser, ButtonsGrowAboveNinePointsAndTakeTheirSizeBack)
{
    // A button's starting size and weight, with the sizes expected when the theme is at 13 and at
    // 9 points.
    struct TKnop {
        int Grootte;
        bool Vet;
        int Bij13;
        int Bij9;
    };
    // At 13 points each button is 4 larger than at 9, the same step as the theme: 9 becomes 13 and
    // 8 becomes 12. A button that began at 12 is first brought to 9, so it reaches 13 and not 16.
    const TKnop gevallen[] = {{9, false, 13, 9}, {8, false, 12, 8}, {12, false, 13, 9}, {9, true, 12, 8}};
    std::vector<QPushButton*> knoppen;
    for (const TKnop& geval : gevallen) {
        auto* knop = new QPushButton(QStringLiteral("Knop"), pagina.get());
        QFont f = knop->font();
        f.setPointSize(geval.Grootte);
        f.setBold(geval.Vet);
        knop->setFont(f);
        knoppen.push_back(knop);
    }
    // Applying 13 twice catches growth that piles up: counting from the already enlarged font
    // would turn 13 into 17. The final 9 shows that the way back does not depend on what was
    // applied before.
    for (const int grootte : {13, 13, 9}) {
        TThema thema;
        thema.Grootte = grootte;
        thema.S = grootte;
        thema.FontNaam = "Arial";
        ZetKleurEnFont(pagina.get(), thema);
        for (std::size_t i = 0; i < knoppen.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(grootte));
            // Compared after every pass, so an error that a later pass would hide is still seen.
            EXPECT_EQ(knoppen[i]->font().pointSize(), grootte == 13 ? gevallen[i].Bij13 : gevallen[i].Bij9);
            EXPECT_EQ(knoppen[i]->font().bold(), gevallen[i].Vet);
        }
    }
}

TEST_F(Toepasser, TheColumnGridGetsTheFixedFontAndTheGridColours)
{
    // The settings' sizes: the fixed-pitch font of the grids is another size than the face's.
    struct Maten : TFontMaten {
        // Makes the grid font one point larger than the face, so that 10 in the checks can only
        // come from this rule and not from the 9 passed in.
        int CourierGrootte(int grootte) override { return grootte + 1; }
    } maten;
    // Only a pointer is handed over, so the object has to exist as long as the theme is being
    // applied; TearDown takes the pointer away again.
    ZetFontMaten(&maten);
    Zet('Z');
    auto* grid = new TKolomGrid(pagina.get());
    grid->Model().ZetAfmetingen(2, 3, 2, 3);
    grid->Model().ZetFixedRows(1);
    // Called once the model has its size and its fixed row, so that the grid is set up from the
    // finished model.
    grid->NaLaden();

    ZetKleurEnFont(pagina.get(), 9, "Arial");
    EXPECT_EQ(grid->font().pointSize(), 10);
    // Both the grid's own font and its fixed font take the adjusted size, 9 + 1 = 10, while the
    // font name remains the one passed in.
    EXPECT_EQ(grid->FixedFont().pointSize(), 10);
    EXPECT_EQ(FontNaam(grid->FixedFont()), "Arial");
    // Compared with the globals, which hold Zwart's colours since Zet. As the grid was made after
    // that switch, these checks cover the colours the applier gives it and not a change of scheme
    // on an existing grid.
    EXPECT_EQ(Rgb(grid->ReadOnlyColor()), halvorin::test::Rgb(KleurAlleenLezen));
    EXPECT_EQ(Rgb(grid->FixedColor()), halvorin::test::Rgb(KleurVast));
    EXPECT_EQ(Rgb(grid->Color()), halvorin::test::Rgb(KleurInvoer));
    EXPECT_EQ(Rgb(grid->BorderColor()), halvorin::test::Rgb(KleurRand));
    EXPECT_EQ(Rgb(grid->palette().color(QPalette::Text)), halvorin::test::Rgb(KleurTekst));
}

TEST_F(Toepasser, ControlsOnABackgroundPanelTakeThePanelColour)
{
    // Two equal groups, of which only the first is marked as standing on a panel. The mark alone
    // decides; no panel is needed on the page for this test.
    auto* op = new THlvRadioGroup(pagina.get());
    op->SetItems({"Ja", "Nee"});
    op->SetStaatOpHlvVlak(true);
    auto* naast = new THlvRadioGroup(pagina.get());
    naast->SetItems({"Ja", "Nee"});
    auto* vink = new THlvCheckBox(QStringLiteral("Vink"), pagina.get());
    vink->SetStaatOpHlvVlak(true);
    Zet('G');

    ZetKleurEnFont(pagina.get(), 9, "Arial");
    // (192, 192, 192) is the read-only colour of Grijs, the colour a panel has; the page itself
    // would be (176, 176, 176).
    EXPECT_EQ(Rgb(op->palette().color(QPalette::Window)), "(192, 192, 192)");
    // A palette colour shows only if the control fills its background, so a marked control must
    // fill it and an unmarked one must leave the page visible.
    EXPECT_TRUE(op->autoFillBackground());
    EXPECT_FALSE(naast->autoFillBackground());
    EXPECT_EQ(Rgb(op->BorderColor()), "(112, 128, 144)");
    // The check box is asked which palette role it uses for its background, so the test does not
    // depend on that choice.
    EXPECT_EQ(Rgb(vink->palette().color(vink->backgroundRole())), "(192, 192, 192)");
    EXPECT_TRUE(vink->autoFillBackground());
}

// Switched-off radio buttons in every scheme, in the house radio group and as plain radio buttons, alone or in a group
// box: the inside of an unchosen one's circle is the scheme's fixed colour, not the entry colour of one that can be
// chosen, and every chosen mark, switched off or not, stands out 3 to 1 from it (a group whose characters switch off
// one item keeps its chosen item apart from that one). Zwart with at most 256 colours has a fixed colour as light as
// its mark: there the inside stays the entry colour.
TEST_F(Toepasser, SwitchedOffRadioButtonsLookSwitchedOffInEveryScheme)
{
    // The last field says which colour the inside of a switched-off, unchosen circle must have:
    // true for the fixed colour, false for the entry colour. Zwart is listed twice, once for each
    // kind of screen.
    const struct {
        char letter;
        bool meerDan256;
        bool vast;
    } gevallen[] = {{'W', true, true}, {'N', true, true}, {'G', true, true}, {'Z', true, true}, {'Z', false, false}};
    // The middle of a radio button's circle, as the screen shows it.
    const auto midden = [](QRadioButton* knop) {
        // Asks the style where it draws the circle, so the sample stays right if the indicator's
        // size or position changes.
        QStyleOptionButton optie;
        optie.initFrom(knop);
        const QRect cirkel = knop->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &optie, knop);
        // QRect::center rounds down: for a circle 16 pixels wide it gives pixel 7, while the
        // middle lies between 7 and 8. The extra pixel stays within the middle and so reads the
        // mark or the empty inside, not the ring.
        return knop->grab().toImage().pixelColor(cirkel.center() + QPoint(1, 1));
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(1, g.letter) + (g.meerDan256 ? "" : " 256"));
        TSchemaKleuren s = HuidigeSchemaKleuren();
        ASSERT_TRUE(SchemaKleuren(g.letter, g.meerDan256, 0, s));
        ZetSchemaKleuren(s);
        QWidget venster;
        venster.resize(400, 200);
        // The window is given the page colour itself, so that the saved picture shows the buttons
        // against the scheme's own background.
        QPalette achtergrond = venster.palette();
        achtergrond.setColor(QPalette::Window, NaarQColor(KleurAchtergrond));
        venster.setPalette(achtergrond);
        venster.setAutoFillBackground(true);
        // Builds a group with its first item chosen, which gives each group one chosen mark and
        // two empty circles to compare.
        const auto groep = [&](int y) {
            auto* r = new THlvRadioGroup(&venster);
            r->SetOldHorzSizingMethod(false);
            r->SetItems({"Ja", "Nee", "Onbekend"});
            r->ArrangeButtons(true);
            r->move(0, y);
            r->SetItemIndex(0);
            return r;
        };
        THlvRadioGroup* aan = groep(0);
        // Leaves Ja and Nee available and switches off Onbekend, the mixed case in which an
        // available and an unavailable circle stand side by side in one group.
        aan->SetEnabledChars("jn");
        THlvRadioGroup* uit = groep(40);
        // Here the whole group is switched off, including its chosen item.
        uit->setEnabled(false);
        auto* los = new QRadioButton(QStringLiteral("Los"), &venster);
        los->move(0, 80);
        los->setEnabled(false);
        // Plain radio buttons that are switched off only through their parent box; nothing is set
        // on the buttons themselves.
        auto* box = new QGroupBox(QStringLiteral("Keuze"), &venster);
        box->setGeometry(0, 110, 200, 80);
        auto* een = new QRadioButton(QStringLiteral("Een"), box);
        een->move(10, 25);
        een->setChecked(true);
        auto* twee = new QRadioButton(QStringLiteral("Twee"), box);
        twee->move(10, 50);
        box->setEnabled(false);
        // Applied after all buttons have their state, as the look of a switched-off button depends
        // on it.
        ZetKleurEnFont(&venster, 9, "Arial");
        venster.show();
        // Waits until the window is really on screen, so the pictures taken from the buttons show
        // their final look.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
        // Confirms that the letters given above did what the rest of the test assumes; without
        // this, a failure further on would point to the colours.
        ASSERT_FALSE(aan->Knop(2)->isEnabled());
        ASSERT_TRUE(aan->Knop(1)->isEnabled());

        // The colour expected inside every unchosen circle that is switched off, whichever of the
        // three ways switched it off.
        const QColor binnen = NaarQColor(g.vast ? KleurVast : KleurInvoer);
        for (QRadioButton* knop : std::initializer_list<QRadioButton*>{aan->Knop(2), uit->Knop(1), uit->Knop(2), los, twee})
            EXPECT_EQ(Rgb(binnen), Rgb(midden(knop))) << knop->text().toStdString();
        // The counterpart: a circle that can still be chosen keeps the entry colour, or the two
        // states would look alike.
        EXPECT_EQ(Rgb(NaarQColor(KleurInvoer)), Rgb(midden(aan->Knop(1)))) << "one that can be chosen";
        // Compares each chosen mark with each switched-off empty circle, nine pairs in all, also
        // across groups, since they can appear together on one page.
        for (QRadioButton* gekozen : std::initializer_list<QRadioButton*>{aan->Knop(0), uit->Knop(0), een}) {
            for (QRadioButton* ander : std::initializer_list<QRadioButton*>{aan->Knop(2), uit->Knop(1), twee}) {
                EXPECT_GE(KleurContrast(midden(gekozen), midden(ander)), 3.0)
                    << gekozen->text().toStdString() << " beside " << ander->text().toStdString();
            }
        }
        // Only the true-colour rows are saved. The file name holds just the letter, so the second
        // Zwart row would overwrite the picture of the first.
        if (g.meerDan256) {
            venster.grab().save(QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral("keuze_uitgeschakeld_%1.png").arg(QChar(g.letter))));
        }
    }
}

TEST_F(Toepasser, LabelsAreRestyledByTheirPresetUnlessTheyKeepTheirColours)
{
    // Both headings get the same preset and differ only in the permission to change colours, so
    // any difference afterwards comes from that setting.
    auto* kop = new TNewLabel("Kop", pagina.get());
    kop->SetLabelOpmaak(loGroteKop);
    auto* vast = new TNewLabel("Vast", pagina.get());
    vast->SetLabelOpmaak(loGroteKop);
    vast->SetCanChangeColors(false);
    // Read after the preset has been applied, so this is the White scheme's colour that has to
    // survive the switch to Zwart.
    const TColor vastKleur = vast->FontKleur();
    auto* tekst = new TNewLabel("Tekst", pagina.get());
    Zet('Z');

    ZetKleurEnFont(pagina.get(), 10, "Arial");
    // (255, 153, 0) is Zwart's heading colour and (246, 246, 246) its text colour: each label is
    // coloured by its preset, not by what it had before.
    EXPECT_EQ(halvorin::test::Rgb(kop->FontKleur()), "(255, 153, 0)");
    EXPECT_EQ(halvorin::test::Rgb(tekst->FontKleur()), "(246, 246, 246)");
    // The size passed to the applier becomes the base size of an ordinary label.
    EXPECT_EQ(tekst->BasisFontGrootte(), 10);
    EXPECT_EQ(vast->FontKleur(), vastKleur);
}

TEST_F(Toepasser, HeaderToolBarAndPlainControlsFollowTheScheme)
{
    auto* kop = new THlvHeader(pagina.get());
    auto* balk = new THlvActionToolBar(pagina.get());
    auto* combo = new THlvComboBox(pagina.get());
    auto* spin = new THlvSpinEdit(pagina.get());
    // The next controls lie deeper than the page: a button in a group box, a check box on a tab
    // page and a label inside a scroll area. They show that the applier goes down through each of
    // these containers.
    auto* groep = new QGroupBox(QStringLiteral("Groep"), pagina.get());
    auto* inGroep = new QPushButton(QStringLiteral("In groep"), groep);
    auto* tabs = new QTabWidget(pagina.get());
    auto* tabPagina = new QWidget;
    tabs->addTab(tabPagina, QStringLiteral("Een"));
    auto* opTab = new THlvCheckBox(QStringLiteral("Op tab"), tabPagina);
    auto* schuif = new QScrollArea(pagina.get());
    auto* inhoud = new QWidget;
    auto* geschoven = new TNewLabel("Geschoven", inhoud);
    schuif->setWidget(inhoud);
    Zet('Z');
    QFont f = inGroep->font();
    // Starts at 12 so that the 9 found later proves that the size rule for buttons also reaches
    // one inside a group box.
    f.setPointSize(12);
    inGroep->setFont(f);

    ZetKleurEnFont(pagina.get(), 9, "Arial");
    // The header's colours in Zwart: an ordinary tab takes the high tab colour, a disabled one the
    // low tab colour, and the selected tab the page colour (80, 80, 80), so that it seems to run
    // on into the page.
    EXPECT_EQ(Rgb(kop->ColorTab()), "(64, 64, 64)");
    EXPECT_EQ(Rgb(kop->ColorTabDisabled()), "(0, 0, 0)");
    EXPECT_EQ(Rgb(kop->ColorTabTekst()), "(246, 246, 246)");
    EXPECT_EQ(Rgb(kop->ColorTabSelected()), "(80, 80, 80)");
    EXPECT_EQ(Rgb(kop->ColorTabGrijsTekst()), "(160, 160, 160)");
    EXPECT_EQ(Rgb(kop->EdgeColor()), "(192, 192, 192)");
    // The tool bar runs from the high tab colour to the low one and so uses the same pair as the
    // header's tabs.
    EXPECT_TRUE(balk->Gradient());
    EXPECT_EQ(Rgb(balk->ColorHigh()), "(64, 64, 64)");
    EXPECT_EQ(Rgb(balk->ColorLow()), "(0, 0, 0)");
    // Fields for typing take the entry colour as background, which is black in Zwart, with the
    // light text colour on top.
    EXPECT_EQ(Rgb(combo->palette().color(QPalette::Base)), "(0, 0, 0)");
    EXPECT_EQ(Rgb(combo->palette().color(QPalette::Text)), "(246, 246, 246)");
    EXPECT_EQ(Rgb(spin->palette().color(QPalette::Base)), "(0, 0, 0)");
    EXPECT_EQ(Rgb(groep->palette().color(QPalette::WindowText)), "(246, 246, 246)");
    EXPECT_EQ(inGroep->font().pointSize(), 9);
    EXPECT_EQ(Rgb(opTab->palette().color(QPalette::WindowText)), "(246, 246, 246)");
    EXPECT_EQ(halvorin::test::Rgb(geschoven->FontKleur()), "(246, 246, 246)");
}

TEST_F(Toepasser, LinesArrowsAndTheCheckListTakeTheirRows)
{
    auto* lijn = new THlvLijn(pagina.get());
    auto* pijl = new THlvArrow(pagina.get());
    auto* eigen = new THlvCheckList(pagina.get());
    // This list no longer follows its parent and so gets the entry colour; the other list keeps
    // the default, and the applier must leave that choice as it is.
    eigen->ParentColor = false;
    // Added before the scheme changes, to show that items already in the list are recoloured too,
    // and not only those added later.
    eigen->AddHyperlink("Naar de balans", "Balans", "", false, 0);
    auto* ouderKleur = new THlvCheckList(pagina.get());
    Zet('Z');
    ZetKleurEnFont(pagina.get(), 9, "Arial");
    EXPECT_EQ(lijn->Color(), KleurTekst);
    EXPECT_EQ(pijl->LineColor(), KleurTekst);
    EXPECT_EQ(eigen->Color(), KleurInvoer);
    // The mouse-over colour is kept in two places, on the list and on the label of the existing
    // item, and both must follow the scheme.
    EXPECT_EQ(eigen->HighlightedFontColor, KleurMouseOver);
    EXPECT_EQ(eigen->Item(0).TekstLabel->MouseOverColor(), KleurMouseOver);
    EXPECT_TRUE(ouderKleur->ParentColor);
    EXPECT_EQ(Rgb(eigen->palette().color(QPalette::WindowText)), "(246, 246, 246)");
}

// A page with every kind of control built so far.
QWidget* ProefPagina()
{
    // The page has no parent, so the caller becomes its owner; everything added below is a child
    // and is deleted with it.
    auto* p = new QWidget;
    p->resize(660, 430);
    auto* kop = new THlvHeader(p);
    kop->setGeometry(0, 0, 660, 44);
    kop->SetTabs({"Algemeen", "Winst", "Fiscaal"});
    kop->SetActiveTab("Winst");
    kop->SetCaption("Winst en verlies");
    kop->SetKruimelpad("Aangifte\\Winst");
    auto* balk = new THlvActionToolBar(p);
    balk->setGeometry(0, 44, 660, 28);
    balk->addAction(QStringLiteral("Openen"));
    balk->addAction(QStringLiteral("Opslaan"));
    balk->addAction(QStringLiteral("Afdrukken"));
    // One label for each of several presets, so that heading, text, link, attention and
    // information colours can be judged side by side.
    const struct {
        const char* tekst;
        TLabelOpmaak opmaak;
        int x, y;
    } labels[] = {{"Grote kop", loGroteKop, 10, 80},      {"Gewone tekst", loNormaal, 10, 110},
                  {"Een verwijzing", loHtml, 10, 130},   {"Let op: attentie", loAttentie, 10, 150},
                  {"Ter informatie", loInfo, 10, 170},   {"Subkop", loSubKop, 200, 110}};
    for (const auto& l : labels) {
        auto* lab = new TNewLabel(l.tekst, p);
        lab->SetLabelOpmaak(l.opmaak);
        lab->move(l.x, l.y);
    }
    auto* calc = new TCalcLabel(p);
    calc->SetHetType(valExt);
    calc->SetDecimalen(2);
    calc->SetValutaDisp(vdNormaal);
    calc->move(200, 140);
    // The value carries its own kind, set here to the same valExt as the label that displays it.
    TTypeRec waarde;
    waarde.Soort = valExt;
    waarde.Bedrag = 12345.5L;
    calc->ZetWaarde(waarde);
    auto* grid = new TKolomGrid(p);
    grid->Model().ZetAfmetingen(3, 4, 3, 4);
    grid->Model().ZetFixedRows(1);
    grid->Kolom(0).KopRegel = "Omschrijving";
    grid->Kolom(1).KopRegel = "Bedrag";
    grid->Kolom(1).SetValidatie(valExt);
    grid->Kolom(2).KopRegel = "Vast";
    // A read-only column beside two ordinary ones, so the picture shows the read-only colour next
    // to the entry colour.
    grid->Kolom(2).SetReadonly(true);
    // Comes after the columns have been described and before the cells are filled.
    grid->NaLaden();
    grid->move(10, 200);
    grid->SetCells(0, 1, "Omzet");
    grid->SetCells(1, 1, "1.000");
    // Covers x from 395 to 604 and y from 76 to 135, so the radio group at (400, 80) and the check
    // box at (400, 110) fall within it. Both are marked as standing on a panel; move them along if
    // the panel moves.
    auto* vlak = new THlvVlak(p);
    vlak->setGeometry(395, 76, 210, 60);
    auto* lijn = new THlvLijn(p);
    lijn->setGeometry(120, 290, 90, 7);
    auto* pijl = new THlvArrow(p);
    pijl->SetArrowStyle(arRight);
    pijl->setGeometry(220, 282, 60, 8);
    auto* controle = new THlvCheckList(p);
    controle->setGeometry(10, 305, 370, 115);
    controle->Images = &dmHlvImages()->imlWaarschuwingen;
    controle->ParentColor = false;
    controle->AddItem("Het resultaat volgens de jaarrekening is niet ingevuld.", 1, "", false, 4);
    controle->AddHyperlink("Ga naar de pagina Balans.", "Balans", "balans", true, 8);
    auto* spec = new TSpecBtn(p);
    spec->setGeometry(500, 270, 100, 24);
    spec->SetCaption("Rond");
    spec->SetRoundNess(10);
    auto* gevuld = new THlvGevuld(p);
    gevuld->move(610, 274);
    auto* vlakGroep = new THlvRadioGroup(p);
    vlakGroep->SetItems({"Ja", "Nee"});
    vlakGroep->setGeometry(400, 80, 200, 24);
    vlakGroep->SetStaatOpHlvVlak(true);
    auto* vink = new THlvCheckBox(QStringLiteral("Op het vlak"), p);
    vink->setGeometry(400, 110, 200, 22);
    vink->SetStaatOpHlvVlak(true);
    auto* combo = new THlvComboBox(p);
    combo->addItems({QStringLiteral("Keuze een"), QStringLiteral("Keuze twee")});
    combo->setGeometry(400, 140, 160, 24);
    auto* spin = new THlvSpinEdit(p);
    spin->setGeometry(400, 170, 80, 24);
    auto* lijst = new THlvListBox(p);
    lijst->addItems({QStringLiteral("Regel een"), QStringLiteral("Regel twee")});
    lijst->setGeometry(400, 200, 160, 60);
    auto* knop = new QPushButton(QStringLiteral("Knop"), p);
    knop->setGeometry(400, 270, 90, 26);
    auto* tabs = new TNbTabset(p);
    tabs->setGeometry(400, 0, 250, 24);
    tabs->SetTabActive({"Een", "Twee"});
    tabs->SetTabs({"Een", "Twee", "Drie"});
    // Overrides only the position set above: the tab set ends up at the bottom of the page and
    // keeps the size it had.
    tabs->move(400, 400);
    auto* groep = new QGroupBox(QStringLiteral("Groep"), p);
    groep->setGeometry(400, 305, 200, 60);
    auto* radio = new QRadioButton(QStringLiteral("Gewone keuze"), groep);
    radio->move(10, 25);
    auto* uit = new QRadioButton(QStringLiteral("Uit"), groep);
    uit->move(120, 25);
    // One switched-off choice beside an available one, so each scheme's picture shows the
    // difference.
    uit->setEnabled(false);
    return p;
}

TEST_F(Toepasser, ScreenshotsOfEveryScheme)
{
    // Needed for 'S', whose colours are system colours that have to be looked up in the
    // application's palette.
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);
    for (char letter : {'W', 'N', 'G', 'Z', 'S', 'R'}) {
        // The scheme is switched before the page is built, because some controls, such as
        // highlighted items in the check list, pick their colours when they are made.
        Zet(letter);
        std::unique_ptr<QWidget> p(ProefPagina());
        // The background of the page is set here by the test; the applier is then run for the
        // controls on it.
        ZetPaletKleur(p.get(), QPalette::Window, KleurAchtergrond);
        p->setAutoFillBackground(true);
        ZetKleurEnFont(p.get(), 9, "Arial");
        p->show();
        QApplication::processEvents();
        // The pixel checked next, (650, 420), lies in the lower right corner of the 660 by 430
        // page, just beyond the tab set, which starts at 400 and is 250 wide. A control placed
        // there would make the check fail.
        const QImage beeld = p->grab().toImage();
        // The page's background is the scheme's.
        EXPECT_EQ(Rgb(beeld.pixelColor(650, 420)), halvorin::test::Rgb(KleurAchtergrond)) << letter;
        EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("schema_%1.png").arg(QChar(letter)))));
    }
    // Takes away only the resolver; the colours of the last scheme are reset by TearDown.
    ZetSysteemKleurOplosser({});
}

} // namespace
} // namespace halvorin::test
