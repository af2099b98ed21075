// The database grid and its column dialog on a real widget under the offscreen platform: titles, keys,
// the colour scheme and "Kolominstellingen". The rows come from the list tests; here the grid has columns only.

#include "admin/ui/column_settings_dialog.h"
#include "admin/ui/db_grid.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace halvorin {
namespace {

std::vector<TGridKolom> ProefKolommen()
{
    return {{"Klantnummer", "Klant_nummer", 120},
            {"Bedrijfsnaam", "Bedrijfs_naam", 160},
            {"Plaats", "Plaats", 0},
            {"", "Leeg", 40}};
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(420, 200);
        grid.ZetKolomLijst(ProefKolommen());
        grid.BewaarBeginIndeling();
    }
    std::string Indeling() const
    {
        std::string n, b;
        grid.GetKolomIndeling(n, b);
        return n + "|" + b;
    }

    ScopedRecordingInteraction scherm;
    THlvDbGrid grid;
};

TEST_F(GridTest, TitleLinesFollowTheTitleFontSize)
{
    grid.TitleFont.setPointSize(16);
    EXPECT_EQ((std::vector<std::string>{"Klant", "nummer"}), grid.TitelRegels(0));
    grid.TitleFont.setPointSize(10);
    EXPECT_EQ((std::vector<std::string>{"Klant_nummer"}), grid.TitelRegels(0));
    EXPECT_EQ("Bedrijfs_naam", grid.TitelRegels(1).at(0));
    // Too narrow: at least the first character and "...".
    grid.ZetKolomBreedte(1, 12);
    EXPECT_EQ("B...", grid.TitelRegels(1).at(0));
    EXPECT_EQ("Klantnummer", grid.KolomOmschrijving(0));
    EXPECT_EQ("Leeg", grid.KolomTitel(3));
}

TEST_F(GridTest, CustomTitlesAreDrawnOnlyByTheOwner)
{
    grid.HeaderStyle = hsCustom;
    grid.show();
    const QImage leeg = grid.horizontalHeader()->grab().toImage();
    // Without a handler no caption is drawn: the title row is one colour.
    const QRgb eerste = leeg.pixel(2, 2);
    int anders = 0;
    for (int y = 0; y < leeg.height(); ++y)
        for (int x = 0; x < leeg.width(); ++x)
            anders += leeg.pixel(x, y) != eerste;
    EXPECT_EQ(0, anders);

    std::vector<std::pair<int, QRect>> getekend;
    grid.OnDrawHeader = [&](int kolom, QPainter&, const QRect& r) { getekend.push_back({kolom, r}); };
    grid.horizontalHeader()->grab();
    ASSERT_FALSE(getekend.empty());
    const QHeaderView* kop = grid.horizontalHeader();
    EXPECT_EQ(0, getekend.front().first);
    EXPECT_EQ(QRect(1, 1, kop->sectionSize(0) - 2, kop->height() - 2), getekend.front().second);
}

TEST_F(GridTest, SortTextComesFromTheOwnersMapping)
{
    grid.OnSetVeldNaam = [](THlvDbGrid*, std::string& naam) {
        if (naam == "Bedrijfsnaam")
            naam = "HlvBedrijven.Bedrijfsnaam, Plaats";
    };
    grid.ZetSortering("Bedrijfsnaam", 2);
    EXPECT_EQ(" ORDER BY HlvBedrijven.Bedrijfsnaam ASC, Plaats ASC", grid.OrderByTekst());
    grid.ZetSortering("Bedrijfsnaam", 0);
    EXPECT_EQ(" ORDER BY HlvBedrijven.Bedrijfsnaam DESC, Plaats DESC", grid.OrderByTekst());
    EXPECT_EQ(1, grid.SorteerRichting());
    EXPECT_EQ("Bedrijfsnaam", grid.SorteerKolom());
}

TEST_F(GridTest, ATitleIsPressedWhileTheMouseIsDownOnIt)
{
    grid.HeaderStyle = hsFlat;
    grid.show();
    QHeaderView* kop = grid.horizontalHeader();
    int geklikt = -1;
    grid.OnTitleClick = [&](int kolom) { geklikt = kolom; };
    const QPoint punt(kop->sectionViewportPosition(1) + 10, kop->height() / 2);
    QTest::mousePress(kop->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_TRUE(grid.TitelIngedrukt(1));
    EXPECT_FALSE(grid.TitelIngedrukt(0));
    const QImage ingedrukt = kop->grab().toImage();
    QTest::mouseRelease(kop->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_FALSE(grid.TitelIngedrukt(1));
    EXPECT_EQ(1, geklikt);
    // The flat style draws the pressed title with a white inner frame.
    EXPECT_NE(ingedrukt, kop->grab().toImage());
}

TEST_F(GridTest, ATitleDraggedElsewhereMovesTheColumn)
{
    grid.show();
    grid.horizontalHeader()->moveSection(0, 2);
    QApplication::processEvents();
    EXPECT_EQ("Bedrijfsnaam;Plaats;Klantnummer;-;|160;0;120;40;", Indeling());
    // The view shows the grid's own order: no visual reordering is left behind.
    for (int i = 0; i < grid.KolomAantal(); ++i)
        EXPECT_EQ(i, grid.horizontalHeader()->visualIndex(i));
    EXPECT_EQ(120, grid.horizontalHeader()->sectionSize(2));
}

TEST(GridKleuren, SchemeShadesDependOnTheWindowColour)
{
    THlvDbGrid grid;
    ZetSchemaKleuren(grid, RGBKleur(40, 40, 40), clWhite, RGBKleur(60, 60, 60), clBlue, clWhite);
    EXPECT_EQ(RGBKleur(40, 40, 40), grid.OddRowColor);
    EXPECT_EQ(RGBKleur(60, 60, 60), grid.EvenRowColor);
    EXPECT_EQ(RGBKleur(73, 73, 73), grid.SortedColumnColor);
    EXPECT_EQ(clWhite, grid.TekstKleur);
    EXPECT_EQ(clWhite, grid.TitleFontColor);
    EXPECT_EQ(clBlue, grid.SelectedColor);
    ZetSchemaKleuren(grid, RGBKleur(240, 240, 240), clBlack, clSilver, clBlue, clWhite);
    EXPECT_EQ(RGBKleur(230, 230, 230), grid.EvenRowColor);
    EXPECT_EQ(RGBKleur(220, 220, 220), grid.SortedColumnColor);
    EXPECT_TRUE(ZetKleurEnFontDbGrid(&grid));
    QLabel label;
    EXPECT_FALSE(ZetKleurEnFontDbGrid(&label));
}

TEST_F(GridTest, CtrlKOpensTheColumnDialog)
{
    grid.show();
    grid.setFocus();
    QString titel;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    QTest::keyClick(&grid, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ("Kolominstellingen", titel.toStdString());
}

class KolomDialoogTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        grid.show();
        TfrmZetKolommen::Piep = [this] { ++piepen; };
        dialoog = std::make_unique<TfrmZetKolommen>(grid, &grid);
        dialoog->show();
        QApplication::processEvents();
    }
    void TearDown() override { TfrmZetKolommen::Piep = [] { QApplication::beep(); }; }

    // Types a width and leaves the edit for the list.
    void TypBreedte(const QString& tekst)
    {
        dialoog->Edit1->setFocus();
        dialoog->Edit1->selectAll();
        QTest::keyClick(dialoog->Edit1, Qt::Key_Backspace);
        QTest::keyClicks(dialoog->Edit1, tekst);
        dialoog->CheckListBox1->setFocus();
    }

    int piepen = 0;
    std::unique_ptr<TfrmZetKolommen> dialoog;
};

TEST_F(KolomDialoogTest, FillsFromTheGridAndRefusesLetters)
{
    QListWidget* lijst = dialoog->CheckListBox1;
    ASSERT_EQ(4, lijst->count());
    EXPECT_EQ("Klantnummer", lijst->item(0)->text().toStdString());
    EXPECT_EQ(Qt::Unchecked, lijst->item(2)->checkState());
    EXPECT_EQ("120", dialoog->Edit1->text().toStdString());
    EXPECT_TRUE(dialoog->bbStandaardwaarden->isVisible());

    dialoog->Edit1->setFocus();
    dialoog->Edit1->clear();
    QTest::keyClicks(dialoog->Edit1, "a9b");
    EXPECT_EQ(2, piepen);
    EXPECT_EQ("9", dialoog->Edit1->text().toStdString());

    // An unchecked column has no width to edit.
    lijst->setCurrentRow(2);
    EXPECT_FALSE(dialoog->Edit1->isEnabled());
    EXPECT_EQ("", dialoog->Edit1->text().toStdString());
    QApplication::processEvents();
    const QString pad = QCoreApplication::applicationDirPath() + "/kolominstellingen.png";
    ASSERT_TRUE(dialoog->grab().save(pad));
}

TEST_F(KolomDialoogTest, WidthsAreCheckedWhenTheEditIsLeft)
{
    TypBreedte("");
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Onjuiste waarde ingevuld", scherm->Meldingen()[0].tekst);
    EXPECT_EQ(120, grid.KolomBreedte(0));

    TypBreedte("5");
    ASSERT_EQ(2u, scherm->Meldingen().size());
    EXPECT_EQ("Een kolom moet minimaal 8 pixels breed zijn", scherm->Meldingen()[1].tekst);
    EXPECT_EQ(8, grid.KolomBreedte(0));
    EXPECT_EQ("8", dialoog->Edit1->text().toStdString());

    TypBreedte("125");
    EXPECT_EQ(2u, scherm->Meldingen().size());
    EXPECT_EQ(125, grid.KolomBreedte(0));
}

TEST_F(KolomDialoogTest, ChecksMovesAndStartValues)
{
    QListWidget* lijst = dialoog->CheckListBox1;
    lijst->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(grid.MinimaleKolomBreedte(2), grid.KolomBreedte(2));
    EXPECT_GT(grid.KolomBreedte(2), 8);
    lijst->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(0, grid.KolomBreedte(1));

    lijst->setCurrentRow(2);
    QTest::mouseClick(dialoog->sbUp, Qt::LeftButton);
    EXPECT_EQ("Klantnummer;Plaats;Bedrijfsnaam;-;", Indeling().substr(0, Indeling().find('|')));
    EXPECT_EQ(1, lijst->currentRow());
    EXPECT_EQ("Plaats", lijst->item(1)->text().toStdString());
    EXPECT_EQ(Qt::Unchecked, lijst->item(2)->checkState());
    QTest::mouseClick(dialoog->sbDown, Qt::LeftButton);
    QTest::mouseClick(dialoog->sbDown, Qt::LeftButton);
    EXPECT_EQ("Klantnummer;Bedrijfsnaam;-;Plaats;", Indeling().substr(0, Indeling().find('|')));

    // "Beginwaarden" asks first; No keeps the changes, Yes restores the start layout.
    scherm->ZetAntwoord(mrNo);
    QTest::mouseClick(dialoog->bbStandaardwaarden, Qt::LeftButton);
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Weet u zeker dat u uw wijzigingen in \r\nde kolomopmaak ongedaan wilt maken?  ",
              scherm->Meldingen()[0].tekst);
    EXPECT_NE("Klantnummer;Bedrijfsnaam;Plaats;-;|120;160;0;40;", Indeling());
    scherm->ZetAntwoord(mrYes);
    QTest::mouseClick(dialoog->bbStandaardwaarden, Qt::LeftButton);
    EXPECT_EQ("Klantnummer;Bedrijfsnaam;Plaats;-;|120;160;0;40;", Indeling());
    EXPECT_EQ(Qt::Checked, lijst->item(1)->checkState());
}

} // namespace
} // namespace halvorin
