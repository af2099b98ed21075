// The column grid's commands on a bound page, driven with real keys and the clipboard: the shared undo list,
// the block paste, the menu's commands and its opening rules, and the multi-cell dialog.

#include "forms/column_grid_rules.h"
#include "forms/column_popup.h"
#include "forms/date_picker.h"
#include "forms/grid_copy_dialog.h"
#include "forms/text_input_guard.h"
#include "forms/undo_list.h"
#include "foundation/date_routines.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "grid_page.h"
#include "modal_helpers.h"
#include "test_form.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

TEST(UndoList, KeepsTheLastTwentyAndTheBindingListsResetEmptiesIt)
{
    TUndoList lijst;
    for (int i = 1; i <= 21; ++i)
        lijst.Push({nullptr, 0, i, std::to_string(i)});
    EXPECT_EQ(lijst.Count(), 20);
    TUndoInfo info;
    ASSERT_TRUE(lijst.Peek(info));
    EXPECT_EQ(info.Tekst, "21");
    std::vector<std::string> teksten;
    while (lijst.Pop(info))
        teksten.push_back(info.Tekst);
    ASSERT_EQ(teksten.size(), 20u);
    EXPECT_EQ(teksten.back(), "2") << "the first entry was pushed out";
    EXPECT_FALSE(lijst.Peek(info));

    TVarList binding;
    binding.UndoList().Push({nullptr, 0, 0, "x"});
    binding.Reset();
    EXPECT_EQ(binding.UndoList().Count(), 0);
}

// A grid that counts its calls for a row after the last and may add one.
class RegelGrid : public TKolomGrid {
public:
    using TKolomGrid::TKolomGrid;
    void RegelTekort() override
    {
        ++tekort;
        if (voegToe)
            Model().ZetRijCount(Model().RijCount() + 1);
    }
    int tekort = 0;
    bool voegToe = false;
};

class GridCommandos : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        HerberekenAan = true;
        TabRichting = 0;
        TKolomGrid::Piep = [this] { ++piepen; };
        pagina = std::make_unique<GridPagina>(staat);
        ToonActief(pagina.get());
        grid = pagina->grid;
        grid->setFocus();
        Verwerk();
        GedeeldeUndoList().Leegmaken();
    }
    void TearDown() override
    {
        pagina.reset();
        TKolomGrid::Piep = [] {};
        GedeeldeUndoList().Leegmaken();
    }
    void NaarCel(int kolom, int rij)
    {
        // After a modal window the page is the active window again, as it is on a desktop.
        if (!pagina->isActiveWindow())
            ToonActief(pagina.get());
        grid->StuurNaarCel(kolom, rij);
        Verwerk();
    }
    QLineEdit* Editor() { return grid->Editor(); }
    void Typ(int kolom, int rij, const QString& tekst)
    {
        NaarCel(kolom, rij);
        Editor()->selectAll();
        QTest::keyClicks(Editor(), tekst);
    }
    void Toets(int toets, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        QTest::keyClick(Editor(), static_cast<Qt::Key>(toets), shift);
        Verwerk();
    }
    std::string Cel(int kolom, int rij) { return Trim(grid->GetCells(kolom, rij + 1)); }
    TGridCoord DataCel() { return grid->Model().HuidigeDataCel(); }

    ScopedRecordingInteraction meldingen;
    GridStaat staat;
    std::unique_ptr<GridPagina> pagina;
    TKolomGrid* grid = nullptr;
    int piepen = 0;
};

TEST_F(GridCommandos, TwentyUndosRestoreTheLastTwentyChangesAndMoveTheCursor)
{
    for (int i = 1; i <= 21; ++i) {
        Typ(kAantal, 0, QString::number(100 + i));
        Toets(Qt::Key_Tab);
    }
    EXPECT_EQ(staat.aantal[0], 121);
    EXPECT_EQ(GedeeldeUndoList().Count(), 20);
    ASSERT_EQ(DataCel().X, kBedrag);
    for (int i = 20; i >= 1; --i) {
        Toets(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(staat.aantal[0], 100 + i);
        EXPECT_EQ(DataCel().X, kAantal) << "undo moves the cursor to the entry's cell";
    }
    EXPECT_EQ(piepen, 0);
    EXPECT_TRUE(meldingen->Meldingen().empty());
    // The oldest change was pushed out: nothing left, a beep, and the editor undoes its own step.
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(piepen, 1);
    EXPECT_EQ(staat.aantal[0], 101);
}

TEST_F(GridCommandos, AnEmptyCellGivesNoEntryAndAHiddenGridsEntryIsNotUndone)
{
    Typ(kOpm, 0, QStringLiteral("nieuw"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(staat.opm[0], "nieuw");
    EXPECT_EQ(GedeeldeUndoList().Count(), 0);

    auto* ander = new TKolomGrid(pagina.get());
    ander->hide();
    GedeeldeUndoList().Push({ander, 0, 0, "x\r\n"});
    Typ(kNaam, 1, QStringLiteral("Smit"));
    EXPECT_EQ(GedeeldeUndoList().Count(), 2);
    GedeeldeUndoList().Pop(*std::make_unique<TUndoInfo>());   // the snapshot of "de Vries"; the hidden one is last
    EXPECT_FALSE(grid->MaakOngedaan());
    EXPECT_EQ(piepen, 1);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(piepen, 2);
    EXPECT_EQ(Editor()->text(), QStringLiteral("de Vries")) << "the editor undid its own typing";
}

TEST_F(GridCommandos, APasteIsCheckedCellByCellAndSendsOneUpdateRequest)
{
    NaarCel(kDatum, 1);
    const int cycli = pagina->cycli;
    // Row 1: a refused date (code 9) and a one-day period that asks nothing; row 2: a number longer than its
    // column, which the note names.
    NoemNotitie(nullptr, QString());
    QApplication::clipboard()->setText(QStringLiteral("31022021\t0101-0101\t7\n01012021\t\t99999999999\n"));
    Toets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pagina->cycli, cycli + 1);
    EXPECT_EQ(staat.datum[1], "") << "the refused date keeps its cell";
    EXPECT_EQ(staat.periode[1], "0101-0101");
    EXPECT_EQ(staat.aantal[1], 7);
    EXPECT_EQ(staat.datum[2], "01012021");
    EXPECT_EQ(staat.aantal[2], 3);
    std::string laatste;
    EXPECT_NE(ValideerCel("31022021", grid->Kolom(kDatum), laatste), 0);
    EXPECT_EQ(LaatsteOnbewaarbaarNotitie(),
              QStringLiteral("\"99999999999\" is te lang voor dit veld (ten hoogste 9 cijfers) en is niet overgenomen."));
    const auto lijst = meldingen->Meldingen();
    ASSERT_EQ(lijst.size(), 1u) << "one warning, no one-day question";
    EXPECT_EQ(lijst[0].tekst, laatste);
    EXPECT_EQ(lijst[0].dialoogSoort, mtWarning);
    EXPECT_EQ(DataCel().X, kDatum);
    EXPECT_EQ(DataCel().Y, 1);
    EXPECT_EQ(staat.totaal[1], 27.5L);

    // One undo puts the whole block back.
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(staat.periode[1], "");
    EXPECT_EQ(staat.aantal[1], 2);
    EXPECT_EQ(staat.datum[2], "01012020");
}

// Lines pasted into one column fill the current cell and those below it, each checked as typing is; the cursor
// stays on the first cell, and one undo puts the column back.
TEST_F(GridCommandos, AMultiLinePasteFillsTheCellsBelow)
{
    const GridStaat begin = staat;
    using Tekstkolom = std::array<std::string, kRijen> GridStaat::*;
    std::string fout;
    ASSERT_NE(ValideerCel("31022021", grid->Kolom(kDatum), fout), 0);
    const struct {
        const char* naam;
        int kolom;
        Tekstkolom waarden;
        int rij;
        QString plak;
        std::array<std::string, kRijen> verwacht;
        const char* waarschuwing;
    } gevallen[] = {
        {"LF", kNaam, &GridStaat::naam, 0, QStringLiteral("Aa\nBb\nCc"), {"Aa", "Bb", "Cc", "Visser"}, nullptr},
        {"CR LF, final line end", kNaam, &GridStaat::naam, 1, QStringLiteral("Aa\r\nBb\r\n"),
         {"Jansen", "Aa", "Bb", "Visser"}, nullptr},
        {"CR", kNaam, &GridStaat::naam, 0, QStringLiteral("Aa\rBb"), {"Aa", "Bb", "Bakker", "Visser"}, nullptr},
        {"a blank line", kNaam, &GridStaat::naam, 0, QStringLiteral("Aa\n\nCc"), {"Aa", "", "Cc", "Visser"}, nullptr},
        {"past the last row", kNaam, &GridStaat::naam, 2, QStringLiteral("Aa\nBb\nCc"),
         {"Jansen", "de Vries", "Aa", "Bb"}, nullptr},
        {"a refused date", kDatum, &GridStaat::datum, 1, QStringLiteral("01012021\n31022021\n02022021"),
         {"31052021", "01012021", "01012020", "02022021"}, fout.c_str()},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        staat = begin;
        AllesNaarScherm();
        NaarCel(geval.kolom, geval.rij);
        const auto voor = meldingen->Meldingen().size();
        QApplication::clipboard()->setText(geval.plak);
        Toets(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(staat.*geval.waarden, geval.verwacht);
        EXPECT_EQ(grid->Model().RowCount(), kRijen + 1) << "no row is added";
        const auto lijst = meldingen->Meldingen();
        ASSERT_EQ(lijst.size(), voor + (geval.waarschuwing ? 1 : 0));
        if (geval.waarschuwing) {
            EXPECT_EQ(lijst.back().tekst, geval.waarschuwing);
        }
        EXPECT_EQ(DataCel().X, geval.kolom);
        EXPECT_EQ(DataCel().Y, geval.rij);
        Toets(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(staat.*geval.waarden, begin.*geval.waarden) << "one undo puts the column back";
    }
    EXPECT_EQ(piepen, 0);

    // Over a value being typed: the first line replaces it, also once the cell is left.
    staat = begin;
    AllesNaarScherm();
    Typ(kNaam, 0, QStringLiteral("Getypt"));
    QApplication::clipboard()->setText(QStringLiteral("Aa\nBb"));
    Toets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("Aa"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(staat.naam[0], "Aa");
    EXPECT_EQ(staat.naam[1], "Bb");

    // Two columns whose second is read-only: its pieces are left alone and the page computes it as always.
    staat = begin;
    AllesNaarScherm();
    NaarCel(kBedrag, 0);
    QApplication::clipboard()->setText(QStringLiteral("5\t70\n6\t80\n"));
    Toets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(staat.bedrag[0], 5);
    EXPECT_EQ(staat.bedrag[1], 6);
    EXPECT_EQ(staat.totaal[0], 6);
    EXPECT_EQ(staat.totaal[1], 8);
    EXPECT_EQ(staat.bedrag[2], begin.bedrag[2]);
}

TEST_F(GridCommandos, APastedValueKeepsWhatItsColumnAccepts)
{
    const struct {
        int kolom;
        QString plak;
        std::string verwacht;
    } gevallen[] = {
        {kOpm, QStringLiteral("Caf\u00e9\u0001"), "Caf\xE9"},
        {kNaam, QStringLiteral("Caf\u00e9"), "Cafe"},
        {kAantal, QStringLiteral("1.234"), "1234"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.kolom);
        NaarCel(geval.kolom, 2);
        Editor()->selectAll();
        QApplication::clipboard()->setText(geval.plak);
        Toets(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(StripString(grid->GetCells(geval.kolom, 3), grid->Kolom(geval.kolom)), geval.verwacht);
    }
    EXPECT_EQ(staat.opm[2], "Caf\xE9");
    EXPECT_EQ(staat.naam[2], "Cafe");
    EXPECT_EQ(staat.aantal[2], 1234);
}

TEST(GridPlakken, TwoLinesAtTheLastRowCallRegelTekort)
{
    StartFormsEenheid();
    for (const bool voegToe : {false, true}) {
        SCOPED_TRACE(voegToe);
        QWidget ouder;
        auto* grid = new RegelGrid(&ouder);
        grid->Model().ZetAfmetingen(2, 2, 2, 2);
        grid->Kolom(0).SetValidatie(valInt);
        grid->Kolom(1).SetValidatie(valInt);
        grid->voegToe = voegToe;
        grid->NaLaden();
        ouder.show();
        grid->Model().FocusCell(0, 1, true);
        grid->PlakBlok("1\t2\r\n3\t4\r\n", true);
        EXPECT_EQ(grid->tekort, voegToe ? 1 : 2) << "once per piece that meets the missing row";
        EXPECT_EQ(Trim(grid->GetCells(0, 1)), "1");
        EXPECT_EQ(Trim(grid->GetCells(1, 1)), "2");
        EXPECT_EQ(grid->Model().RowCount(), voegToe ? 3 : 2);
        if (voegToe) {
            EXPECT_EQ(Trim(grid->GetCells(1, 2)), "4");
        }
    }
}

TEST_F(GridCommandos, CurrencyConversionsWorkPerKind)
{
    staat.bedrag[0] = 1000;
    staat.aantal[0] = 1000;
    AllesNaarScherm();
    NaarCel(kBedrag, 0);
    Toets(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("2203,71"));
    EXPECT_EQ(staat.bedrag[0], 2203.71L);
    Toets(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("1000,00"));
    Toets(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("2203,71")) << "Ctrl+G converts as Ctrl+F";
    NaarCel(kAantal, 0);
    Toets(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(staat.aantal[0], 2204);
}

TEST_F(GridCommandos, InsertingABlankRowPushesTheLastRowOutAndOneUndoRestoresAll)
{
    const GridStaat oud = staat;
    std::string gezien;
    grid->BijInvoegenRegel = [&gezien](TKolomGrid&, std::string& tekst) {
        gezien = tekst;
        tekst.insert(0, "Nieuw");
    };
    NaarCel(kAantal, 0);
    Toets(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(gezien.substr(0, 9), std::string(kAantalKol - 1, '\t') + "\r\n");
    EXPECT_EQ(staat.naam[0], "Nieuw");
    EXPECT_EQ(staat.aantal[0], 0);
    EXPECT_EQ(staat.bedrag[0], 0);
    for (int r = 1; r < kRijen; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(staat.naam[r], oud.naam[r - 1]);
        EXPECT_EQ(staat.datum[r], oud.datum[r - 1]);
        EXPECT_EQ(staat.periode[r], oud.periode[r - 1]);
        EXPECT_EQ(staat.aantal[r], oud.aantal[r - 1]);
        EXPECT_EQ(staat.bedrag[r], oud.bedrag[r - 1]);
    }
    EXPECT_EQ(DataCel().X, kAantal);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(staat.naam, oud.naam);
    EXPECT_EQ(staat.datum, oud.datum);
    EXPECT_EQ(staat.aantal, oud.aantal);
    EXPECT_EQ(staat.bedrag, oud.bedrag);
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

TEST_F(GridCommandos, ClearRowCopyDownAndToday)
{
    NaarCel(kAantal, 1);
    Toets(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(staat.naam[1], "");
    EXPECT_EQ(staat.aantal[1], 0);
    EXPECT_EQ(staat.bedrag[1], 0);
    EXPECT_EQ(staat.naam[0], "Jansen");
    EXPECT_EQ(DataCel().X, kAantal);

    NaarCel(kBedrag, 1);
    Editor()->setText(QStringLiteral("5,5"));
    grid->CmdDoorkopieren();
    EXPECT_EQ(staat.bedrag[1], 5.5L);
    EXPECT_EQ(staat.bedrag[2], 5.5L);
    EXPECT_EQ(staat.bedrag[3], 5.5L);
    EXPECT_EQ(staat.bedrag[0], 1000);

    const struct {
        int kolom;
        std::string verwacht;
    } vandaag[] = {{kDatum, VandaagTekst()}, {kNaam, Trim(DatumVoluit(VandaagTekst()).substr(0, 12))}, {kAantal, ""}};
    for (const auto& geval : vandaag) {
        NaarCel(geval.kolom, 3);
        Toets(Qt::Key_D, Qt::ControlModifier);
    }
    EXPECT_EQ(staat.datum[3], VandaagTekst());
    EXPECT_EQ(staat.naam[3], Trim(DatumVoluit(VandaagTekst()).substr(0, 12)));
    EXPECT_EQ(staat.aantal[3], 4) << "a number cell is left alone";
}

TEST_F(GridCommandos, TheCalendarWritesOnOkAndLeavesTheCellOnCancel)
{
    const auto kies = [](bool ok) {
        BijModaalVenster([ok](QWidget* venster) {
            auto* dialoog = dynamic_cast<TdlgKiesDatum*>(venster);
            ASSERT_NE(dialoog, nullptr);
            dialoog->ZetDatum(QDate(2021, 3, 5));
            ok ? dialoog->accept() : dialoog->reject();
        });
    };
    NaarCel(kDatum, 1);
    kies(true);
    Toets(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(staat.datum[1], "05032021");
    NaarCel(kOpm, 1);
    kies(true);
    Toets(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(staat.opm[1], DatumVoluit("05032021"));
    kies(false);
    NaarCel(kOpm, 1);
    Toets(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(staat.opm[1], DatumVoluit("05032021"));
}

TEST_F(GridCommandos, TheMenuShowsWhatFitsTheColumn)
{
    TKolomPopUp* menu = grid->KolomPopUp();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), TKolomPopUp::AantalItems);
    const auto zichtbaar = [&](int kolom) {
        grid->Model().FocusCell(kolom, 1, true);
        menu->BijOpenen();
        std::string uit;
        for (int i = 0; i < TKolomPopUp::AantalItems; ++i)
            uit += menu->Actie(i)->isVisible() ? '1' : '0';
        return uit;
    };
    // Order: undo copy paste cut - insert clear - euro guilder calc today country IBAN calendar - several down.
    const struct {
        int kolom;
        const char* verwacht;
    } tabel[] = {
        {kTotaal, "000000000000000000"}, {kAantal, "111111111110000111"}, {kNaam, "111111110011001111"},
        {kLand, "111111110011101111"},   {kDatum, "111111110011001111"},  {kPeriode, "111111110010000111"},
        {kBedrag, "111111111110000111"}, {kOpm, "111111110011001111"},
    };
    for (const auto& rij : tabel) {
        SCOPED_TRACE(rij.kolom);
        EXPECT_EQ(zichtbaar(rij.kolom), rij.verwacht);
    }
    EXPECT_FALSE(menu->Actie(TKolomPopUp::miOngedaan)->isEnabled());
    EXPECT_TRUE(menu->Actie(TKolomPopUp::miInvoegenRegel)->isEnabled());
    // The last row has no row below it to copy down to.
    grid->Model().FocusCell(kAantal, kRijen, true);
    menu->BijOpenen();
    EXPECT_FALSE(menu->Actie(TKolomPopUp::miDoorkopieren)->isVisible());

    NaarCel(kBedrag, 0);
    Editor()->selectAll();
    menu->popup(grid->mapToGlobal(grid->CellRect(kBedrag, 1).center()));
    Verwerk();
    EXPECT_TRUE(menu->Actie(TKolomPopUp::miKopieer)->isEnabled());
    EXPECT_TRUE(BewaarBeeld(menu, QStringLiteral("grid_menu.png")));
    menu->close();
}

TEST_F(GridCommandos, TheMultiCellDialogCopiesAndClearsBlocks)
{
    NaarCel(kNaam, 0);
    const auto selecteer = [](QWidget* venster) {
        auto* dialoog = dynamic_cast<TGridCopyDlg*>(venster);
        QTableWidget* tabel = dialoog->Grid1();
        tabel->clearSelection();
        tabel->setRangeSelected(QTableWidgetSelectionRange(1, kAantal, 2, kBedrag), true);
        return dialoog;
    };
    QRect over;
    BijModaalVenster([&](QWidget* venster) {
        TGridCopyDlg* dialoog = selecteer(venster);
        over = QRect(dialoog->Grid1()->mapToGlobal(QPoint(0, 0)), dialoog->Grid1()->size());
        EXPECT_EQ(dialoog->windowTitle(), QStringLiteral("Bewerken meerdere cellen"));
        EXPECT_TRUE(BewaarBeeld(dialoog, QStringLiteral("meerdere_cellen.png")));
        dialoog->findChild<QPushButton*>(QStringLiteral("btnKopieren"))->click();
    });
    Toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(over.topLeft(), grid->mapToGlobal(QPoint(0, 0))) << "the dialog lies over the grid";
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t1000,00\r\n2\t20,50\r\n"));
    EXPECT_EQ(staat.aantal[0], 1);

    const struct {
        const char* naam;
        std::function<void(TGridCopyDlg*)> doe;
    } wissers[] = {
        {"Wissen", [](TGridCopyDlg* d) { d->findChild<QPushButton*>(QStringLiteral("btnWissen"))->click(); }},
        {"Knippen", [](TGridCopyDlg* d) { d->findChild<QPushButton*>(QStringLiteral("btnKnippen"))->click(); }},
        {"Delete", [](TGridCopyDlg* d) { QTest::keyClick(d->Grid1(), Qt::Key_Delete); }},
        {"Ctrl+X", [](TGridCopyDlg* d) { QTest::keyClick(d->Grid1(), Qt::Key_X, Qt::ControlModifier); }},
    };
    for (const auto& wisser : wissers) {
        SCOPED_TRACE(wisser.naam);
        const GridStaat oud = staat;
        const int aantalOngedaan = GedeeldeUndoList().Count();
        BijModaalVenster([&](QWidget* venster) { wisser.doe(selecteer(venster)); });
        grid->CmdMeerdereCellen();
        Verwerk();
        EXPECT_EQ(staat.aantal[0], 0);
        EXPECT_EQ(staat.bedrag[1], 0);
        EXPECT_EQ(staat.naam[0], "Jansen");
        EXPECT_EQ(GedeeldeUndoList().Count(), aantalOngedaan + 1);
        Toets(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(staat.aantal, oud.aantal);
        EXPECT_EQ(staat.bedrag, oud.bedrag);
    }
}

TEST(GridMeerdereCellen, InAOneCellGridTheCommandSelectsTheEditorsText)
{
    StartFormsEenheid();
    QWidget ouder;
    auto* grid = new TKolomGrid(&ouder);
    grid->Model().ZetAfmetingen(1, 1, 1, 1);
    grid->Kolom(0).SetValidatie(valTekst);
    grid->NaLaden();
    ouder.show();
    grid->setFocus();
    Verwerk();
    ASSERT_NE(grid->Editor(), nullptr);
    grid->Editor()->setText(QStringLiteral("abc"));
    grid->Editor()->deselect();
    grid->CmdMeerdereCellen();
    EXPECT_EQ(grid->Editor()->selectedText(), QStringLiteral("abc"));
}

} // namespace
} // namespace halvorin::test
