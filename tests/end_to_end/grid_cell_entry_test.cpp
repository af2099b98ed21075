// Typing amounts into a row page of the annual accounts in the real program (in-process, offscreen, installed as
// the entry routine installs it), with real mouse and key events: what a cell shows is what the next key does
// (with the preference "Selecteer inhoud veld bij binnenkomst" a cell entered fresh shows its value selected and
// the first key replaces it; without it the caret stands at the end and the first key adds; where the caret is
// drawn, typing inserts there), and an amount the program refuses keeps the keys in its cell, its text ready to be
// typed over.

#include "program_start.h"

#include "forms/column_grid.h"
#include "forms/grid_copy_dialog.h"
#include "forms/house_labels.h"
#include "forms/inplace_edit.h"
#include "forms/page_header.h"
#include "forms/text_input_guard.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "profit/profit_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/preferences_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace halvorin::testing {
namespace {

class CelInvoer : public TProgrammaStart<> {
protected:
    CelInvoer() : TProgrammaStart<>(TStartWijze{true, false}) {}

    // A new return on the page of bank balances (7a1), its item grid with the focus.
    void NaarBanktegoeden()
    {
        Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return;
        NaarItemGrid(*hoofd_, 34, grid_);
        ASSERT_NE(grid_, nullptr);
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd_->HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        rij_ = form->Detail->Rij();
        ASSERT_NE(rij_, nullptr);
    }
    // Voorkeuren: "Selecteer inhoud veld bij binnenkomst" clicked on or off, then OK.
    void SelecteerBijBinnenkomst(bool aan)
    {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([aan](TfrmInstellingen& d) {
                             if (d.Overstrike()->isChecked() != aan)
                                 Klik(d.Overstrike());
                             for (QPushButton* k : d.findChildren<QPushButton*>())
                                 if (k->text() == QStringLiteral("OK")) {
                                     Klik(k);
                                     return;
                                 }
                         })}));
        QApplication::processEvents();
    }
    // A new return on the page of bank balances with "Selecteer inhoud veld bij binnenkomst" on, and the account
    // "Rekening-courant" typed in the first row with the amount given.
    void BankrekeningMetSelecteren(const QString& bedrag)
    {
        NaarBanktegoeden();
        if (HasFatalFailure())
            return;
        SelecteerBijBinnenkomst(true);
        if (HasFatalFailure())
            return;
        TypInCel(grid_, 0, 0, QStringLiteral("Rekening-courant"));
        TypInCel(grid_, 1, 0, bedrag);
    }
    // "Selecteer inhoud veld bij binnenkomst" as the office sets it for every workstation: Overstrikemode=1 in the
    // [Voorkeuren] of the office's settings file, which the program reads when it starts. The program is started
    // once to make that file, then again with it, and a new return made.
    void StartMetSelecterenVanKantoor()
    {
        Start();
        ASSERT_NE(hoofd_->NetwerkIni(), nullptr);
        TIniFile(hoofd_->NetwerkIni()->FileName()).WriteString("Voorkeuren", "Overstrikemode", "1");
        SluitHoofd();
        Start(false);
        ASSERT_TRUE(hoofd_->Voorkeuren.Overstrikemode);
        NieuweAangifte();
    }
    // A click on a tab of the page header, as the user gives it.
    void KlikTab(const char* tab)
    {
        THlvHeader* kop = nullptr;
        for (QWidget* w : hoofd_->findChildren<QWidget*>())
            if (!kop)
                kop = dynamic_cast<THlvHeader*>(w);
        ASSERT_NE(kop, nullptr);
        kop->Layout();
        for (const auto& box : kop->TabBoxen())
            if (box->Caption == tab) {
                QTest::mouseClick(kop, Qt::LeftButton, {},
                                  QPoint(box->X + box->Breedte / 2, box->Y + box->Hoogte / 2));
                QApplication::processEvents();
                return;
            }
        FAIL() << "no tab " << tab;
    }
    // The program started with a new return, on "Bedrijfsgegevens" as the user reaches it; `v` gets that page.
    void NieuweAangifteOpBedrijfsgegevens(TsubFrmVastgeg*& v)
    {
        Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return;
        v = NaarBedrijfsgegevens();
        ASSERT_NE(v, nullptr);
    }
    // "Bedrijfsgegevens" as the user reaches it: the tab "Vaste gegevens", then the overview's link.
    TsubFrmVastgeg* NaarBedrijfsgegevens()
    {
        KlikTab("Vaste gegevens");
        auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd_->HuidigeSubForm());
        EXPECT_NE(vast, nullptr);
        if (!vast)
            return nullptr;
        for (THlvCustomLabel* link : vast->Links)
            if (link->Hyperlink() == "Bedrijfsgegevens" && link->isVisible()) {
                QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, link->height() / 2));
                QApplication::processEvents();
                EXPECT_EQ(vast->PaginaNr, 1);
                return vast;
            }
        ADD_FAILURE() << "no link to Bedrijfsgegevens on the overview";
        return nullptr;
    }
    std::string Cel(int kolom, int rij) const { return Trim(grid_->GetCells(kolom, grid_->Model().GridRij(rij))); }
    THlvInplaceEdit* Editor() const { return dynamic_cast<THlvInplaceEdit*>(QApplication::focusWidget()); }
    // This year's commercial amount of the first item.
    long double Bedrag() const { return rij_->Count() > 0 ? rij_->GetItem(0)->Commerc : 0; }

    TKolomGrid* grid_ = nullptr;
    const TLRowData* rij_ = nullptr;
};

// With "Selecteer inhoud veld bij binnenkomst" on, a click on an amount that is not the current cell enters it
// fresh: its whole text is drawn selected, and "7" replaces it. A click on that fresh cell and End put the caret at the end of the figure, unselected, in the same
// cell: "5" goes in after the 7, never into last year's column. A click in the figure's middle puts the caret
// there, unselected, and a digit goes in there.
TEST_F(CelInvoer, WhatTheCellShowsIsWhatTheNextKeyDoes)
{
    BankrekeningMetSelecteren(QStringLiteral("1000000"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ("1.000.000", Cel(1, 0)) << ::testing::PrintToString(gebruiker_.meldingen);

    KlikCel(grid_, 1, 0);
    THlvInplaceEdit* editor = Editor();
    ASSERT_NE(editor, nullptr) << ActiefVenster();
    EXPECT_TRUE(editor->Vers());
    EXPECT_EQ(editor->text(), QStringLiteral("1000000"));
    EXPECT_EQ(editor->selectedText(), editor->text()) << "a fresh cell shows its value selected";
    Schermafdruk(hoofd_.get(), "fresh_cell_selected.png");
    TypToetsen(QStringLiteral("7"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("7", Cel(1, 0));
    EXPECT_EQ(7, Bedrag());

    const std::string vorigJaar = Cel(3, 0);
    KlikCel(grid_, 1, 0);
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("7"));
    DrukToets(Qt::Key_End);
    ASSERT_EQ(editor, Editor()) << "End stays in the cell";
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(1, editor->cursorPosition());
    TypToetsen(QStringLiteral("5"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("75", Cel(1, 0));
    EXPECT_EQ(vorigJaar, Cel(3, 0)) << "last year's column keeps what it had";
    EXPECT_EQ(75, Bedrag());

    // Back to the amount, the figure shown as it is edited; a click between its two digits.
    KlikCel(grid_, 1, 0);
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    KlikInEditor(grid_, 1);
    EXPECT_FALSE(editor->hasSelectedText()) << "where the caret is drawn, nothing is selected";
    EXPECT_EQ(1, editor->cursorPosition());
    TypToetsen(QStringLiteral("0"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("705", Cel(1, 0));
    EXPECT_EQ(705, Bedrag());
}

// Without "Selecteer inhoud veld bij binnenkomst" (the default), a cell entered by a click or by Tab shows its
// value with the caret at the end and nothing selected, and what is typed is added to it; turned on in Voorkeuren,
// the same entries show the value selected and the first key replaces it.
TEST_F(CelInvoer, TheSelectOnEntryPreferenceDecidesWhatTheFirstKeyDoes)
{
    NaarBanktegoeden();
    if (HasFatalFailure())
        return;
    TypInCel(grid_, 0, 0, QStringLiteral("Rekening-courant"));
    TypInCel(grid_, 1, 0, QStringLiteral("100"));
    ASSERT_EQ("100", Cel(1, 0)) << ::testing::PrintToString(gebruiker_.meldingen);
    const struct {
        bool aan;
        const char* naKlik;
        const char* naTab;
    } gevallen[] = {{false, "1.007", "10.075"}, {true, "7", "5"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.aan ? "on" : "off");
        SelecteerBijBinnenkomst(g.aan);
        if (HasFatalFailure())
            return;
        // A click on the amount from the description.
        KlikCel(grid_, 0, 0);
        KlikCel(grid_, 1, 0);
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << ActiefVenster();
        EXPECT_EQ(g.aan, editor->hasSelectedText());
        if (!g.aan) {
            EXPECT_EQ(editor->text().size(), editor->cursorPosition()) << "the caret at the end";
        }
        Schermafdruk(hoofd_.get(), g.aan ? "cell_entry_selected.png" : "cell_entry_caret_at_end.png");
        TypToetsen(QStringLiteral("7"));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(g.naKlik, Cel(1, 0));
        // Tab from the description into the amount.
        KlikCel(grid_, 0, 0);
        DrukToets(Qt::Key_Tab);
        editor = Editor();
        ASSERT_NE(editor, nullptr) << ActiefVenster();
        int kolom = -1, rij = -1;
        grid_->HuidigeCel(kolom, rij);
        ASSERT_EQ(1, kolom);
        EXPECT_EQ(g.aan, editor->hasSelectedText());
        TypToetsen(QStringLiteral("5"));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(g.naTab, Cel(1, 0));
        // Back to 100 for the next case.
        TypInCel(grid_, 1, 0, QStringLiteral("100"));
    }
}

// The window system gives the activation back to the main window, as it does when a message box over it closes:
// for a moment no window of the program is active.
void ActiveringTerug(QWidget& hoofd)
{
    QWidget doos;
    doos.setWindowTitle(QStringLiteral("Waarschuwing"));
    doos.show();
    doos.activateWindow();
    (void)QTest::qWaitForWindowActive(&doos);
    doos.close();
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    QApplication::processEvents();
}

// An amount too large for the return, typed after the user came from the page tree and clicked the cell, and left
// with Tab or Enter: one message, the amount is not stored; when the main window is active again, the keys are in
// the cell, its refused text drawn selected for correction (with "Selecteer inhoud veld bij binnenkomst" on), and
// what the user types at once replaces it; Enter then takes the new amount.
TEST_F(CelInvoer, ARefusedAmountKeepsTheKeysInItsCellReadyForANewOne)
{
    BankrekeningMetSelecteren(QStringLiteral("5000"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(5000, Bedrag()) << Cel(1, 0) << ::testing::PrintToString(gebruiker_.meldingen);
    auto* boom = hoofd_->findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    const struct {
        const char* naam;
        Qt::Key verlaat;
    } gevallen[] = {{"Tab", Qt::Key_Tab}, {"Enter", Qt::Key_Return}};
    long double verwacht = 5000;
    int nieuw = 12345;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::size_t meldingen = gebruiker_.meldingen.size();
        // The user was in the page tree; a click in the amount enters it.
        QTreeWidgetItem* pagina = boom->cxTreeList1->currentItem();
        ASSERT_NE(pagina, nullptr);
        QTest::mouseClick(boom->cxTreeList1->viewport(), Qt::LeftButton, {},
                          boom->cxTreeList1->visualItemRect(pagina).center());
        ASSERT_TRUE(boom->cxTreeList1->hasFocus());
        KlikCel(grid_, 1, 0);
        ASSERT_NE(Editor(), nullptr) << "the click puts the keys in the cell, not on " << ActiefVenster();
        TypToetsen(QStringLiteral("99999999999999"));
        const QString geweigerd = Editor()->text();
        // The key goes down in the cell; its release goes to the warning that its press opened.
        QTest::keyPress(QApplication::focusWidget(), g.verlaat);
        QApplication::processEvents();
        ASSERT_EQ(meldingen + 1, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(verwacht, Bedrag()) << "the refused amount is not stored: " << gebruiker_.meldingen.back();
        ActiveringTerug(*hoofd_);
        if (HasFatalFailure())
            return;
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "the keys stay in the cell; they are on " << ActiefVenster();
        EXPECT_EQ(editor->Grid(), grid_);
        int kolom = -1, rij = -1;
        grid_->HuidigeCel(kolom, rij);
        EXPECT_EQ(1, kolom);
        EXPECT_EQ(0, rij);
        EXPECT_EQ(editor->text(), geweigerd) << "the refused text stays for correction";
        EXPECT_EQ(editor->selectedText(), editor->text());
        Schermafdruk(hoofd_.get(), "refused_amount_selected.png");
        TypToetsen(QStringLiteral("-") + QString::number(nieuw));
        EXPECT_EQ(editor->text(), QStringLiteral("-") + QString::number(nieuw));
        DrukToets(Qt::Key_Return);
        EXPECT_EQ(-nieuw, Bedrag()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(meldingen + 1, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        verwacht = -nieuw;
        ++nieuw;
    }
}

// The cell a test enters, and the cell before it in the tab order, on the page where they stand.
struct TCelPlek {
    TKolomGrid* grid = nullptr;
    int kolom = 0;
    TKolomGrid* voorGrid = nullptr;
    int voorKolom = 0;
};

// With "Selecteer inhoud veld bij binnenkomst" set by the office, a click into a cell and Tab into it give the same
// state, in every kind of cell on a page: the value drawn selected, and the first key replaces it. The program is
// started with the office's file and a new return made through the wizard; the click is the first on its page,
// which the user reached as he does (the tab "Vaste gegevens" and the overview's link, or the page tree), and Tab
// comes from the cell before it. A date clicked this way kept the caret where it landed and refused every digit.
TEST_F(CelInvoer, AClickIntoACellTakesTheTypedValueAsTabDoes)
{
    StartMetSelecterenVanKantoor();
    if (HasFatalFailure())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    const struct {
        const char* soort;
        std::function<TCelPlek()> naar;
        const char* perKlik;
        const char* naKlik;
        const char* perTab;
        const char* naTab;
    } gevallen[] = {
        {"date",
         [&] {
             TsubFrmVastgeg* v = NaarBedrijfsgegevens();
             return v ? TCelPlek{v->kgBegin, 0, v->kgRekening, 0} : TCelPlek{};
         },
         "01072021", "01/07/2021", "01012021", "01/01/2021"},
        {"text",
         [&] {
             // The value typed, the page left and reached again: the click is the first on it.
             TsubFrmVastgeg* v = NaarBedrijfsgegevens();
             if (!v)
                 return TCelPlek{};
             TypInCel(v->kgActiviteiten, 0, 0, QStringLiteral("Uitgeverij"));
             v = NaarBedrijfsgegevens();
             return v ? TCelPlek{v->kgActiviteiten, 0, v->kgContact, 0} : TCelPlek{};
         },
         "Drukwerk", "Drukwerk", "Handel", "Handel"},
        {"amount",
         [&] {
             TKolomGrid* grid = nullptr;
             NaarItemGrid(hoofd, 34, grid);
             if (!grid)
                 return TCelPlek{};
             TypInCel(grid, 0, 0, QStringLiteral("Rekening-courant"));
             TypInCel(grid, 1, 0, QStringLiteral("100"));
             KlikTab("Vaste gegevens");
             NaarItemGrid(hoofd, 34, grid);
             return TCelPlek{grid, 1, grid, 0};
         },
         "7", "7", "5", "5"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.soort);
        const TCelPlek plek = g.naar();
        if (HasFatalFailure())
            return;
        ASSERT_NE(plek.grid, nullptr);
        const auto cel = [&plek] {
            return Trim(plek.grid->GetCells(plek.kolom, plek.grid->Model().GridRij(0)));
        };
        const struct {
            const char* weg;
            std::function<void()> binnen;
            const char* getypt;
            const char* verwacht;
        } wegen[] = {
            {"click", [&] { KlikCel(plek.grid, plek.kolom, 0); }, g.perKlik, g.naKlik},
            {"Tab",
             [&] {
                 KlikCel(plek.voorGrid, plek.voorKolom, 0);
                 DrukToets(Qt::Key_Tab);
             },
             g.perTab, g.naTab},
        };
        for (const auto& w : wegen) {
            SCOPED_TRACE(w.weg);
            w.binnen();
            if (HasFatalFailure())
                return;
            THlvInplaceEdit* editor = Editor();
            ASSERT_NE(editor, nullptr) << ActiefVenster();
            ASSERT_EQ(editor->Grid(), plek.grid);
            EXPECT_TRUE(editor->Vers());
            EXPECT_FALSE(editor->text().isEmpty());
            EXPECT_EQ(editor->selectedText().toStdString(), editor->text().toStdString())
                << "the value is drawn as the first key acts on it";
            Schermafdruk(hoofd_.get(), (std::string("entered_by_") + w.weg + "_" + g.soort + ".png").c_str());
            const std::string voor = cel();
            TypToetsen(QString::fromLatin1(w.getypt));
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(w.verwacht, cel())
                << "before: " << voor << " " << ::testing::PrintToString(gebruiker_.meldingen);
        }
    }
}

// The first click into a cell after the preference was switched in Voorkeuren follows the switch, in a date cell
// and a text cell of "Bedrijfsgegevens": each cell visited before the switch (its value typed), then the switch,
// then the click. On, the value shows selected and what is typed replaces it; off, the caret stands where the user
// clicked and what is typed goes in there (in a date over the digits from the caret on).
TEST_F(CelInvoer, TheFirstClickAfterASwitchInVoorkeurenFollowsIt)
{
    TsubFrmVastgeg* v = nullptr;
    NieuweAangifteOpBedrijfsgegevens(v);
    if (HasFatalFailure())
        return;
    const struct {
        bool aan;
        TKolomGrid* grid;
        const char* begin;
        int klikOp;   // where the click puts the caret; -1: the middle of the cell
        const char* getypt;
        const char* verwacht;
    } gevallen[] = {
        {true, v->kgBegin, "01012021", -1, "01072021", "01/07/2021"},
        {false, v->kgBegin, "01012021", 0, "15032021", "15/03/2021"},
        {true, v->kgActiviteiten, "Handel", -1, "X", "X"},
        {false, v->kgActiviteiten, "Handel", 6, "X", "HandelX"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.aan ? "on " : "off ") + g.begin);
        TypInCel(g.grid, 0, 0, QString::fromLatin1(g.begin));
        SelecteerBijBinnenkomst(g.aan);
        if (HasFatalFailure())
            return;
        if (g.klikOp < 0)
            KlikCel(g.grid, 0, 0);
        else
            KlikInEditor(g.grid, g.klikOp);
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << ActiefVenster();
        ASSERT_EQ(editor->Grid(), g.grid);
        EXPECT_EQ(g.aan, editor->Vers());
        EXPECT_EQ(g.aan, !editor->text().isEmpty() && editor->selectedText() == editor->text());
        if (!g.aan) {
            EXPECT_EQ(g.klikOp, editor->cursorPosition());
        }
        TypToetsen(QString::fromLatin1(g.getypt));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(g.verwacht, Trim(g.grid->GetCells(0, g.grid->Model().GridRij(0))))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
}

// Without "Selecteer inhoud veld bij binnenkomst" (the default) a click into "Aanvang boekjaar" puts the caret
// where the user clicked, and a digit typed there lands: it types over the digit at the caret, past the slashes, as
// a date field with its slashes in place does. A key that cannot land (a digit after the last one of a whole date,
// a letter) beeps, leaves the date as it was, and the note at the field says why.
TEST_F(CelInvoer, ADigitTypedIntoADateLandsWhereverTheCaretStands)
{
    TsubFrmVastgeg* v = nullptr;
    NieuweAangifteOpBedrijfsgegevens(v);
    if (HasFatalFailure())
        return;
    TKolomGrid* datum = v->kgBegin;
    const struct {
        int kars;
        const char* getypt;
        const char* verwacht;
        const char* notitie;   // the note that says why a key did not land; empty when every key landed
    } gevallen[] = {
        {0, "01072021", "01/07/2021", ""},
        {3, "07", "01/07/2021", ""},
        {2, "07", "01/07/2021", ""},      // the slash at the caret is passed
        {5, "2022", "01/01/2022", ""},   // the caret before the second slash
        {8, "30", "01/01/2030", ""},
        {10, "1", "01/01/2021", "Dit veld bevat ten hoogste 10 tekens."},
        {3, "a", "01/01/2021", "Het teken \"a\" (U+0061) is in dit veld niet toegestaan."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.kars) + " " + g.getypt);
        TypInCel(datum, 0, 0, QStringLiteral("01012021"));
        ASSERT_EQ("01/01/2021", Trim(datum->GetCells(0, datum->Model().GridRij(0))));
        KlikCel(v->kgRekening, 0, 0);
        const QString voor = LaatsteOnbewaarbaarNotitie();
        KlikInEditor(datum, g.kars);
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << ActiefVenster();
        ASSERT_EQ(editor->Grid(), datum);
        ASSERT_EQ(g.kars, editor->cursorPosition());
        TypToetsen(QString::fromLatin1(g.getypt));
        EXPECT_EQ(std::string(g.notitie).empty() ? voor.toStdString() : std::string(g.notitie),
                  LaatsteOnbewaarbaarNotitie().toStdString());
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(g.verwacht, Trim(datum->GetCells(0, datum->Model().GridRij(0))))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
}

// Bedrijfsgegevens: a paste into "Aanvang boekjaar" (a date) takes one date, the first piece of a block, and names
// the rest; a piece that is no date leaves the date as it was and is named. "Activiteiten onderneming" (a text)
// takes every piece, a space apart. What the field shows is what is stored.
TEST_F(CelInvoer, APasteIntoADateTakesOneDateAndATextTakesEveryPiece)
{
    TsubFrmVastgeg* v = nullptr;
    NieuweAangifteOpBedrijfsgegevens(v);
    if (HasFatalFailure())
        return;
    const std::string eenWaarde = "Dit veld neemt \xC3\xA9\xC3\xA9n waarde: ";
    const struct {
        const char* naam;
        TKolomGrid* grid;
        QString klembord;
        std::string getoond;   // as Windows-1252, as the cell holds it
        std::string notitie;   // as UTF-8; empty: no note
    } gevallen[] = {
        {"date, two cells", v->kgBegin, QStringLiteral("31-03-2021\t01-04-2021\n"), "31/03/2021",
         eenWaarde + "\"01-04-2021\" is niet overgenomen."},
        {"date, two lines", v->kgBegin, QStringLiteral("31-03-2021\r\n01-04-2021"), "31/03/2021",
         eenWaarde + "\"01-04-2021\" is niet overgenomen."},
        {"date with dots and a line end", v->kgBegin, QStringLiteral("01.04.2021\r\n"), "01/04/2021", ""},
        {"date, an amount", v->kgBegin, QStringLiteral("1.000,50"), "01/01/2021",
         "\"1.000,50\" is geen datum en is niet overgenomen."},
        {"date, euro sign", v->kgBegin, QStringLiteral("\u20AC 1.234"), "01/01/2021",
         "\"\xE2\x82\xAC 1.234\" is geen datum en is niet overgenomen."},
        {"date, a word", v->kgBegin, QStringLiteral("app"), "01/01/2021",
         "\"app\" is geen datum en is niet overgenomen."},
        {"text, two cells", v->kgActiviteiten, QStringLiteral("1.000\t2.000\n"), "1.000 2.000", ""},
        {"text, two lines", v->kgActiviteiten, QStringLiteral("Handel\r\nDiensten\r\n"), "Handel Diensten", ""},
        {"text, euro sign", v->kgActiviteiten, QStringLiteral("\u20AC 1.234"), "\x80 1.234", ""},
        {"text, minus between digits", v->kgActiviteiten, QStringLiteral("12-3"), "12-3", ""},
    };
    const std::vector<std::string> meldingenVoor = gebruiker_.meldingen;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TypInCel(g.grid, 0, 0, QString::fromLatin1(g.grid == v->kgBegin ? "01012021" : "Handel"));
        KlikCel(g.grid, 0, 0);
        SelecteerWaardeNaKlik();
        NoemNotitie(nullptr, QString());
        QApplication::clipboard()->setText(g.klembord);
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g.notitie, LaatsteOnbewaarbaarNotitie().toStdString());
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(g.getoond, Trim(g.grid->GetCells(0, g.grid->Model().GridRij(0))))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
    Schermafdruk(hoofd_.get(), "paste_date_and_text.png");
    // No piece gave a warning: what was not taken is in the notes.
    EXPECT_EQ(meldingenVoor, gebruiker_.meldingen);
}

// With "Selecteer inhoud veld bij binnenkomst" on, "Bewerken meerdere cellen" opened from an amount and closed:
// a click back into that amount enters it as any click into a cell does, its value selected, so that the figure
// typed replaces it (it was appended: "999999600000").
TEST_F(CelInvoer, AClickBackAfterTheMultiCellWindowSelectsTheValue)
{
    BankrekeningMetSelecteren(QStringLiteral("600000"));
    if (HasFatalFailure())
        return;
    for (const char* sluit : {"Annuleren", "Kopi\xC3\xABren"}) {
        SCOPED_TRACE(sluit);
        KlikCel(grid_, 1, 0);
        ASSERT_TRUE(SpeelTijdens({Bij<TGridCopyDlg>([sluit](TGridCopyDlg& d) {
                                     Klik(KnopMetTekst(&d, QString::fromUtf8(sluit)));
                                 })},
                                 [this] {
                                     ASSERT_NE(grid_->PopupMenu, nullptr);
                                     for (QAction* actie : grid_->PopupMenu->actions())
                                         if (actie->text().startsWith(QStringLiteral("Kopieer/wis")))
                                             actie->trigger();
                                 }))
            << ::testing::PrintToString(gebruiker_.meldingen);
        hoofd_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        QApplication::processEvents();
        KlikCel(grid_, 1, 0);
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << ActiefVenster();
        EXPECT_EQ(editor->text(), editor->selectedText());
        TypToetsen(QStringLiteral("999999"));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ("999.999", Cel(1, 0)) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(999999, Bedrag());
        TypInCel(grid_, 1, 0, QStringLiteral("600000"));
    }
}

} // namespace
} // namespace halvorin::testing
