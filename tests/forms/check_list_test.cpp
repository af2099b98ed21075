// The check list, the background panel and the fill indicator under the offscreen platform: every item
// present, hints, clicks, print lines, highlight colours, stacking, the indicator's pictures and screenshots.

#include "forms/background_panel.h"
#include "forms/basis_form.h"
#include "forms/check_list.h"
#include "forms/hlv_form.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// A form that records its help requests.
class HelpForm : public THlvBasisForm {
public:
    HelpForm() : THlvBasisForm(nullptr, true) { resize(420, 300); }
    // Replaces showing help with noting the requested topic, so a click on a help label can be
    // checked without opening anything.
    void ToonHelp() override { gevraagd.push_back(HelpContextString); }
    std::vector<std::string> gevraagd;
};

class CheckLijst : public ::testing::Test {
protected:
    // The list is a child of the form and is deleted with it, so the raw pointer must not be
    // deleted separately. The callback stores each call as a pair of value and link, in the order
    // of the clicks.
    void SetUp() override
    {
        form = std::make_unique<HelpForm>();
        lijst = new THlvCheckList(form.get());
        lijst->setGeometry(10, 10, 400, 280);
        lijst->Images = &dmHlvImages()->imlWaarschuwingen;
        lijst->OnHyperLinkCall = [this](int waarde, const std::string& link) {
            oproepen.emplace_back(waarde, link);
        };
    }
    // Clicks near the top left corner of the widget, a spot that falls inside even a small label.
    void Klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

    std::unique_ptr<HelpForm> form;
    THlvCheckList* lijst = nullptr;
    std::vector<std::pair<int, std::string>> oproepen;
};

TEST_F(CheckLijst, EveryItemIsTakenAndPrinted)
{
    // The images run from 1 to 10 and then repeat; item 999 gets 1 + 999 % 10 = 10, the image that
    // prints as "-".
    for (int i = 0; i < 1000; ++i)
        lijst->AddItem("Melding " + std::to_string(i), i, "", false, 1 + i % 10);
    EXPECT_EQ(lijst->Count(), 1000);
    // Filled beforehand to show that the lines are replaced and not appended to.
    std::vector<std::string> regels{"oud"};
    EXPECT_TRUE(lijst->GetItemLines(regels));
    // Each item gives two lines, its marked text and an empty one, so 1000 items make 2000 lines
    // and the last text sits at index 1998.
    ASSERT_EQ(regels.size(), 2000u);
    EXPECT_EQ(regels[1998], "- Melding 999");
    EXPECT_EQ(regels[1999], "");
    // The total height must exceed the spacing between the items alone, and the scrolled widget
    // must be exactly that high, or the last items could not be scrolled into view.
    EXPECT_GT(lijst->TotaleHoogte(), 1000 * lijst->VerticalSpacing);
    EXPECT_EQ(lijst->widget()->height(), lijst->TotaleHoogte());
}

TEST_F(CheckLijst, PrintMarksByImage)
{
    // The position in this array is the image number. Images without a mark of their own, such as
    // 0, 4 and 11, print two spaces so that the texts stay aligned.
    const char* verwacht[] = {"  nul", "  een", "i twee", "  drie", "  vier", "  vijf", "c zes", "? zeven",
                              "! acht", "X negen", "- tien", "  elf"};
    const char* woorden[] = {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen",
                             "tien", "elf"};
    for (int i = 0; i < 12; ++i)
        lijst->AddItem(woorden[i], -1, "", false, i);
    std::vector<std::string> regels;
    lijst->GetItemLines(regels);
    // Texts are at the even positions because each is followed by an empty line.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(regels[static_cast<std::size_t>(2 * i)], verwacht[i]);

    // An empty list still reports success and empties the vector it is given.
    THlvCheckList leeg;
    std::vector<std::string> geen{"x"};
    EXPECT_TRUE(leeg.GetItemLines(geen));
    EXPECT_TRUE(geen.empty());
}

TEST_F(CheckLijst, ImageHints)
{
    // Three hints cover images 0 to 2 only, so image 4 falls back on the built-in hint, while
    // image 11 has none and stays without one.
    lijst->SetImageHints({"", "", ""});
    const TCheckItem* vier = lijst->AddItem("Rubriek", -1, "", false, 4);
    const TCheckItem* elf = lijst->AddItem("Elf", -1, "", false, 11);
    EXPECT_EQ(vier->Beeld->toolTip(), QStringLiteral("Rubriek is niet ingevuld"));
    EXPECT_TRUE(elf->Beeld->toolTip().isEmpty());
    EXPECT_FALSE(vier->Beeld->pixmap().isNull());
    // Now index 4 exists in the list, and its own text takes the place of the built-in hint for an
    // item added afterwards.
    lijst->SetImageHints({"", "", "", "", "Eigen hint"});
    const TCheckItem* eigen = lijst->AddItem("Eigen", -1, "", false, 4);
    EXPECT_EQ(eigen->Beeld->toolTip(), QStringLiteral("Eigen hint"));
}

TEST_F(CheckLijst, ClicksOnTextsAndHelp)
{
    // The form is shown and its events are handled so that the labels are laid out before the
    // mouse clicks reach them.
    form->show();
    QApplication::processEvents();
    // Three kinds of item: value -1 without a link, whose text does nothing when clicked; a link;
    // and a value of 12 without a link. Only the first has a help topic.
    const TCheckItem* gewoon = lijst->AddItem("Gewone melding", -1, "onderwerp#anker", false, 2);
    const TCheckItem* link = lijst->AddHyperlink("Naar de balans", "Balans", "", false, 8);
    const TCheckItem* waarde = lijst->AddItem("Fout in rubriek 12", 12, "", false, 9);
    QApplication::processEvents();

    Klik(gewoon->TekstLabel);
    EXPECT_TRUE(oproepen.empty());
    ASSERT_NE(gewoon->HelpLabel, nullptr);
    EXPECT_EQ(gewoon->HelpLabel->Caption(), "Meer info in de help ...");
    // The help label passes its topic to the form, where the overridden ToonHelp records it.
    Klik(gewoon->HelpLabel);
    EXPECT_EQ(form->gevraagd, std::vector<std::string>{"onderwerp#anker"});

    Klik(link->TekstLabel);
    Klik(waarde->TekstLabel);
    // A link reports -1 with its target and a value reports itself with an empty target; the
    // vector also fixes the order and shows that the earlier clicks added nothing.
    EXPECT_EQ(oproepen, (std::vector<std::pair<int, std::string>>{{-1, "Balans"}, {12, ""}}));
    // No help topic was given, so no help label is made; code using HelpLabel has to allow for
    // null.
    EXPECT_EQ(link->HelpLabel, nullptr);
}

TEST_F(CheckLijst, HighlightFollowsTheEntryColour)
{
    // The entry colour is a global that is read when an item is added. The first item is checked
    // only after the global has become white, so its dark blue shows that the choice was made at
    // that earlier moment.
    KleurInvoer = RGBKleur(0, 0, 0);
    const TCheckItem* donker = lijst->AddItem("Donker", -1, "", true, 0);
    KleurInvoer = RGBKleur(255, 255, 255);
    const TCheckItem* licht = lijst->AddItem("Licht", -1, "", true, 0);
    const TCheckItem* gewoon = lijst->AddItem("Gewoon", -1, "", false, 0);
    EXPECT_EQ(donker->TekstLabel->Kleur(), RGBKleur(0, 0, 139));
    // A highlighted label has to paint its own background, so it is opaque; an ordinary one lets
    // the list show through.
    EXPECT_FALSE(donker->TekstLabel->Transparent());
    EXPECT_EQ(licht->TekstLabel->Kleur(), RGBKleur(240, 240, 176));
    EXPECT_TRUE(gewoon->TekstLabel->Transparent());
}

TEST_F(CheckLijst, ANarrowerListWrapsAgain)
{
    const std::string lang = "Het resultaat voor belastingheffing wijkt af van het resultaat volgens de "
                             "jaarrekening; controleer de fiscale correcties op de pagina Fiscaal.";
    form->show();
    QApplication::processEvents();
    const TCheckItem* item = lijst->AddItem(lang, 1, "", false, 8);
    const int hoog = item->Paneel->height();
    // Halves the width, so the same text needs more lines and the item's panel must grow.
    lijst->resize(200, 280);
    EXPECT_GT(item->Paneel->height(), hoog);
    // The original text stays untouched; the line breaks go only into the label's caption, so each
    // new wrap can start from the full text.
    EXPECT_EQ(item->Tekst, lang);
    const std::string caption = item->TekstLabel->Caption();
    EXPECT_GT(std::count(caption.begin(), caption.end(), '\n'), 0);
}

TEST_F(CheckLijst, Screenshot)
{
    lijst->AddItem("Het resultaat volgens de jaarrekening is niet ingevuld.", 1, "", false, 4);
    lijst->AddHyperlink("Ga naar de pagina Balans om de activa in te vullen.", "Balans", "balans#activa", false, 8);
    lijst->AddItem("De aangifte bevat een fout in rubriek 12: het bedrag mag niet negatief zijn, corrigeer het "
                   "bedrag voordat u verzendt.",
                   12, "", true, 9);
    lijst->AddItem("Ter informatie: de verliesverrekening is toegepast.", -1, "", false, 2);
    // The text carries its own line break, to show it in the picture beside texts that are wrapped
    // for lack of room.
    lijst->AddItem("Gegevens zijn geconverteerd.\n\rControleer ze op het scherm.", -1, "", false, 6);
    form->show();
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("checklist.png"))));
}

// ---- background panel and fill indicator ----

TEST(Vlak, StaysBehindItsSiblingsAndTakesTheReadOnlyColour)
{
    QWidget ouder;
    ouder.resize(200, 100);
    // The label is made first and would normally be first among the children. The panel has to
    // move itself to the front of that list, which in Qt means the bottom of the stack, or it
    // would cover the label.
    auto* label = new QLabel(QStringLiteral("Veld"), &ouder);
    auto* vlak = new THlvVlak(&ouder);
    EXPECT_EQ(ouder.children().first(), vlak);
    ouder.show();
    QApplication::processEvents();
    // raise() puts a widget at the end of the child list; by the time the geometry has been set,
    // the panel must be at the bottom again.
    vlak->raise();
    vlak->setGeometry(0, 0, 200, 100);
    EXPECT_EQ(ouder.children().first(), vlak);
    EXPECT_EQ(ouder.children().last(), label);

    KleurAlleenLezen = RGBKleur(10, 200, 30);
    ZetKleurEnFont(&ouder, 9, "Arial");
    EXPECT_EQ(vlak->Color(), RGBKleur(10, 200, 30));
    const QImage beeld = ouder.grab().toImage();
    // A point near the lower right corner, away from the label, so the pixel shows the panel
    // itself.
    EXPECT_EQ(beeld.pixelColor(190, 90), QColor(10, 200, 30));
    // With AutoColor off, a later pass of the theme leaves the panel alone: it keeps (10, 200, 30)
    // although the read-only colour has changed.
    vlak->AutoColor = false;
    KleurAlleenLezen = RGBKleur(1, 2, 3);
    ZetKleurEnFont(&ouder, 9, "Arial");
    EXPECT_EQ(vlak->Color(), RGBKleur(10, 200, 30));
}

TEST(Gevuld, StaysSixteenSquareAndShowsItsPicture)
{
    THlvGevuld gevuld;
    // The indicator refuses the requested 40 by 30 and stays at 16 by 16.
    gevuld.resize(40, 30);
    EXPECT_EQ(gevuld.size(), QSize(16, 16));
    gevuld.SetMode(gmBall);
    QImage beeld = gevuld.grab().toImage();
    // Samples close to the middle of the picture, where the ball is plainly red while not filled
    // and plainly green once filled. The limits are loose because the picture's shading is not a
    // single flat colour.
    const QColor midden = beeld.pixelColor(9, 10);
    EXPECT_GT(midden.red(), 150);
    EXPECT_LT(midden.green(), 60);
    gevuld.SetGevuld(true);
    beeld = gevuld.grab().toImage();
    EXPECT_GT(beeld.pixelColor(9, 10).green(), 120);
    EXPECT_LT(beeld.pixelColor(9, 10).red(), 60);

    // The question mark appears only when both arguments are false; either one being true is
    // enough to leave it out.
    EXPECT_EQ(GevuldMarkering(false, false), " ?");
    EXPECT_EQ(GevuldMarkering(true, false), "");
    EXPECT_EQ(GevuldMarkering(false, true), "");
    EXPECT_EQ(GevuldMarkering(true, true), "");
}

TEST(Gevuld, Screenshot)
{
    QWidget doek;
    doek.resize(120, 50);
    QPalette p = doek.palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    doek.setPalette(p);
    doek.setAutoFillBackground(true);
    int x = 8;
    // Draws each mode first empty and then filled. A step of 18 leaves 2 pixels between the
    // 16-pixel pictures of a pair, and the extra 4 sets the modes apart.
    for (TGevuldMode mode : {gmPaper, gmLED, gmBall}) {
        for (bool vol : {false, true}) {
            auto* g = new THlvGevuld(&doek);
            g->SetMode(mode);
            g->SetGevuld(vol);
            g->move(x, 17);
            x += 18;
        }
        x += 4;
    }
    doek.show();
    QApplication::processEvents();
    EXPECT_TRUE(doek.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gevuld.png"))));
}

} // namespace
} // namespace halvorin::test
