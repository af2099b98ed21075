// Keys where the user looks, in the real program (in-process, offscreen, installed as the entry routine installs
// it), with real mouse and key events at the widgets: in a field a click puts the caret where it was clicked and
// End and Home move it, so that typing inserts there and never replaces the field; every key is bound once in each
// window, so that Ctrl+V pastes into a grid of the return (a text of several lines down its column) and into a
// one-line field (the first line); a paste into a grid names what its cells did not take.

#include "page_lines.h"
#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "forms/column_grid.h"
#include "forms/grid_copy_dialog.h"
#include "forms/undo_list.h"
#include "forms/house_buttons.h"
#include "forms/inplace_edit.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "profit/profit_rows.h"
#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_overview_dialog.h"
#include "screens/ui/fixed_data_form.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {
namespace {

class ToetsenEnPlakken : public TProgrammaStart<> {
protected:
    ToetsenEnPlakken() : TProgrammaStart<>(TStartWijze{true, false}) {}

    // The program with a new return of "Som B.V." on the page "12. Opbrengsten", its main window active.
    void NaarOpbrengsten()
    {
        TXqHoofdForm& hoofd = Start();
        NieuweAangifte(QStringLiteral("Som B.V."), QStringLiteral("812345678"), QStringLiteral("Som 2021"));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(hoofd.GaNaarPagina("12. Opbrengsten"));
        QApplication::processEvents();
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    }
};

// The text of a grid's cell as it shows.
std::string Cel(TKolomGrid* grid, int kolom, int rij)
{
    return Trim(grid->GetCells(kolom, grid->Model().GridRij(rij)));
}

// The warnings Qt writes while a test runs: an ambiguous shortcut is one.
class TQtWaarschuwingen {
public:
    TQtWaarschuwingen() { vorige_ = qInstallMessageHandler(&TQtWaarschuwingen::Bewaar); }
    ~TQtWaarschuwingen() { qInstallMessageHandler(vorige_); }
    static std::vector<std::string>& Lijst()
    {
        static std::vector<std::string> lijst;
        return lijst;
    }

private:
    static void Bewaar(QtMsgType, const QMessageLogContext&, const QString& tekst)
    {
        Lijst().push_back(tekst.toStdString());
    }
    QtMessageHandler vorige_ = nullptr;
};

// Every key that is bound more than once where the focus can be in the window: the window's own shortcuts (for
// the whole window or the application, on one of its widgets) together with those of the focused widget and its
// parents, for every shown widget that can take the focus. Only enabled actions count, as for the keyboard.
std::vector<std::string> DubbeleToetsen(QWidget* venster)
{
    std::vector<std::string> dubbel;
    std::map<QKeySequence, std::vector<QString>> vensterToetsen;
    const auto naam = [](const QAction* actie) {
        return actie->objectName().isEmpty() ? actie->text() : actie->objectName();
    };
    for (QAction* actie : venster->findChildren<QAction*>()) {
        const Qt::ShortcutContext context = actie->shortcutContext();
        if (!actie->isEnabled() || (context != Qt::WindowShortcut && context != Qt::ApplicationShortcut))
            continue;
        bool inVenster = false;
        for (QObject* gebruiker : actie->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(gebruiker); w && w->window() == venster)
                inVenster = true;
        if (inVenster)
            for (const QKeySequence& toets : actie->shortcuts())
                vensterToetsen[toets].push_back(naam(actie));
    }
    QList<QWidget*> widgets = venster->findChildren<QWidget*>();
    widgets.prepend(venster);
    for (QWidget* w : widgets) {
        if ((w->focusPolicy() == Qt::NoFocus || !w->isVisible()) && w != venster)
            continue;
        std::map<QKeySequence, std::vector<QString>> toetsen = vensterToetsen;
        for (QWidget* ouder = w; ouder; ouder = ouder->isWindow() ? nullptr : ouder->parentWidget())
            for (QAction* actie : ouder->actions()) {
                const Qt::ShortcutContext context = actie->shortcutContext();
                const bool telt = context == Qt::WidgetWithChildrenShortcut
                                  || (context == Qt::WidgetShortcut && ouder == w);
                if (actie->isEnabled() && telt)
                    for (const QKeySequence& toets : actie->shortcuts())
                        toetsen[toets].push_back(naam(actie));
            }
        for (const auto& [toets, acties] : toetsen)
            if (acties.size() > 1)
                dubbel.push_back(w->metaObject()->className() + std::string(" ") + w->objectName().toStdString()
                                 + ": " + toets.toString().toStdString() + " "
                                 + QStringList(acties.begin(), acties.end()).join(QLatin1Char(',')).toStdString());
    }
    std::sort(dubbel.begin(), dubbel.end());
    dubbel.erase(std::unique(dubbel.begin(), dubbel.end()), dubbel.end());
    return dubbel;
}

// Bedrijfsgegevens, on the name and on the client number: a click at a character puts the caret there, after a
// click End and Home move it; what is typed then goes in at the caret and the rest of the field stays.
TEST_F(ToetsenEnPlakken, EndHomeAndAClickPutTheCaretAndTypingInserts)
{
    Start();
    struct Geval {
        const char* naam;
        TKolomGrid* TdlgNAWBedrijven::*grid;
        Qt::Key toets;     // Qt::Key_unknown: only the click, at the middle of the value
        const char* getypt;
    };
    const std::vector<Geval> gevallen = {
        {"name, click", &TdlgNAWBedrijven::kgbedrijfsnaam, Qt::Key_unknown, "Q"},
        {"name, End", &TdlgNAWBedrijven::kgbedrijfsnaam, Qt::Key_End, " X"},
        {"name, Home", &TdlgNAWBedrijven::kgbedrijfsnaam, Qt::Key_Home, "De "},
        {"client number, click", &TdlgNAWBedrijven::kgKlantnummer, Qt::Key_unknown, "5"},
        {"client number, End", &TdlgNAWBedrijven::kgKlantnummer, Qt::Key_End, "7"},
        {"client number, Home", &TdlgNAWBedrijven::kgKlantnummer, Qt::Key_Home, "K"},
    };
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([&gevallen](TdlgNAWBedrijven& d) {
        TypInCel(d.kgKlantnummer, 0, 0, QStringLiteral("1001"));
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(g.naam);
            TKolomGrid* veld = d.*g.grid;
            // Another field first, so that the click enters this one as the user comes to it.
            KlikCel(veld == d.kgKlantnummer ? d.kgbedrijfsnaam : d.kgKlantnummer, 0, 0);
            const QString voor = NaarQString(veld->GetCells(0, veld->Model().GridRij(0))).trimmed();
            int kars = static_cast<int>(voor.size()) / 2;
            if (g.toets == Qt::Key_unknown)
                KlikInEditor(veld, kars);
            else
                KlikCel(veld, 0, 0);
            QLineEdit* editor = veld->Editor();
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor, QApplication::focusWidget());
            if (g.toets != Qt::Key_unknown) {
                DrukToets(g.toets);
                kars = g.toets == Qt::Key_End ? static_cast<int>(editor->text().size()) : 0;
            }
            EXPECT_FALSE(editor->hasSelectedText());
            EXPECT_EQ(kars, editor->cursorPosition());
            TypToetsen(QString::fromLatin1(g.getypt));
            QString verwacht = voor;
            verwacht.insert(kars, QString::fromLatin1(g.getypt));
            EXPECT_EQ(verwacht.toStdString(), editor->text().toStdString());
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(verwacht.toStdString(), Cel(veld, 0, 0));
        }
        Schermafdruk(&d, "end_home_click_insert.png");
    }));
    NieuweAangifte(QStringLiteral("Alfa Holding B.V."), QStringLiteral("812345678"), QStringLiteral("Alfa 2021"),
                   std::move(daden));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = 'De Alfa HolQding B.V. X'"));
}

// Every window the user works in binds each key once where the focus can be: the main window with a return open,
// on the annual accounts' grid, and the company dialog. Ctrl+V then pastes in the main window's grid (line by
// line down the column) and in the dialog's one-line field (the first line of a text of several lines), and Qt
// reports no ambiguous key.
TEST_F(ToetsenEnPlakken, EveryKeyIsBoundOnceInEachWindowAndCtrlVPastes)
{
    TQtWaarschuwingen waarschuwingen;
    TQtWaarschuwingen::Lijst().clear();
    TXqHoofdForm& hoofd = Start();
    EXPECT_EQ(std::vector<std::string>{}, DubbeleToetsen(&hoofd));
    std::vector<TDaad> daden;
    std::vector<std::string> inDialoog;
    daden.push_back(Bij<TdlgNAWBedrijven>([&inDialoog](TdlgNAWBedrijven& d) {
        inDialoog = DubbeleToetsen(&d);
        KlikCel(d.kgbedrijfsnaam, 0, 0);
        QApplication::clipboard()->setText(QStringLiteral("Alfa Holding B.V.\nTweede regel\n"));
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        DrukToets(Qt::Key_Tab);
        // A field of one line keeps both lines, a space apart.
        EXPECT_EQ("Alfa Holding B.V. Tweede regel", Cel(d.kgbedrijfsnaam, 0, 0));
    }));
    NieuweAangifte(QString(), QStringLiteral("812345678"), QStringLiteral("Alfa 2021"), std::move(daden));
    EXPECT_EQ(std::vector<std::string>{}, inDialoog);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = 'Alfa Holding B.V. Tweede regel'"));

    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 34, grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(std::vector<std::string>{}, DubbeleToetsen(&hoofd));
    // Three lines (LF and CR LF) fill the cell and the two below it: the row page adds a line for each, as
    // typing on its last line does, and keeps one empty line below them.
    KlikCel(grid, 0, 0);
    QApplication::clipboard()->setText(QStringLiteral("Eerste post\nTweede post\r\nDerde post"));
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    const auto omschrijvingen = [grid] {
        return std::vector<std::string>{Cel(grid, 0, 0), Cel(grid, 0, 1), Cel(grid, 0, 2), Cel(grid, 0, 3)};
    };
    const std::vector<std::string> drieRegels{"Eerste post", "Tweede post", "Derde post", ""};
    EXPECT_EQ(drieRegels, omschrijvingen());
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(4, form->Detail->Items().Count());
    EXPECT_EQ("Tweede post", form->Detail->Items().GetItem(1)->Omsch);
    EXPECT_EQ(4, grid->Model().RowCount() - grid->Model().FixedRows());
    Schermafdruk(&hoofd, "ctrl_v_three_lines.png");
    // The paste is on the undo list, also where it added lines: "Ongedaan maken" is offered, and Ctrl+Z takes
    // the three lines back at once; pasted again they are there once more.
    EXPECT_TRUE(hoofd.KanOngedaanMaken()) << "the main window's Ongedaan maken follows this";
    DrukToets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), omschrijvingen());
    for (int i = 0; i < form->Detail->Items().Count(); ++i)
        EXPECT_EQ("", form->Detail->Items().GetItem(i)->Omsch) << i;
    KlikCel(grid, 0, 0);
    QApplication::clipboard()->setText(QStringLiteral("Eerste post\nTweede post\r\nDerde post"));
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(drieRegels, omschrijvingen());

    // Amounts down the commercial column, the clipboard ending in a line end: the row's total follows; one undo
    // takes the three back.
    const TLRowData* rij = form->Detail->Rij();
    ASSERT_NE(rij, nullptr);
    KlikCel(grid, 1, 0);
    QApplication::clipboard()->setText(QStringLiteral("100\r\n200\n300\n"));
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("100", Cel(grid, 1, 0));
    EXPECT_EQ("200", Cel(grid, 1, 1));
    EXPECT_EQ("300", Cel(grid, 1, 2));
    EXPECT_EQ(4, form->Detail->Items().Count());
    EXPECT_EQ("600", Cel(form->Detail->kgSingleTotal, 1, 0));
    ASSERT_GE(rij->Count(), 3);
    EXPECT_EQ(300, rij->GetItem(2)->Commerc) << "the row itself holds the pasted items";
    DrukToets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(0, rij->GetItem(0)->Commerc);
    EXPECT_EQ(0, rij->GetItem(2)->Commerc);
    EXPECT_EQ("0", Cel(form->Detail->kgSingleTotal, 1, 0));
    EXPECT_EQ(drieRegels, omschrijvingen());

    // Pasted again, the total reaches the annual accounts' overview.
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("300", Cel(grid, 1, 2));

    // "Wissen" in "Bewerken meerdere cellen" (the grid's menu) empties the amounts. When its dialog has gone the
    // keyboard is back in the grid it came from, without a click there: Ctrl+Z, and "Ongedaan maken" in the menu,
    // bring the amounts back.
    const int eerste = grid->Model().GridRij(0);
    const std::pair<const char*, std::function<void()>> terugwegen[] = {
        {"Ctrl+Z", [] { DrukToets(Qt::Key_Z, Qt::ControlModifier); }},
        {"Bewerken > Ongedaan maken", [this] { EXPECT_TRUE(Voer("axOngedaanMaken", {})); }},
    };
    for (const auto& [weg, maakOngedaan] : terugwegen) {
        SCOPED_TRACE(weg);
        KlikCel(grid, 1, 0);
        ASSERT_TRUE(SpeelTijdens({Bij<TGridCopyDlg>([eerste](TGridCopyDlg& d) {
                                     d.Grid1()->clearSelection();
                                     d.Grid1()->setRangeSelected(QTableWidgetSelectionRange(eerste, 1, eerste + 2, 1),
                                                                 true);
                                     Klik(d.findChild<QPushButton*>(QStringLiteral("btnWissen")));
                                 })},
                                 [grid] {
                                     // The grid's menu item, as a right click offers it.
                                     ASSERT_NE(grid->PopupMenu, nullptr);
                                     for (QAction* actie : grid->PopupMenu->actions())
                                         if (actie->text().startsWith(QStringLiteral("Kopieer/wis")))
                                             actie->trigger();
                                 }));
        // The window system gives the main window the keyboard back when the dialog has gone.
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        QApplication::processEvents();
        EXPECT_EQ(0, rij->GetItem(0)->Commerc);
        EXPECT_EQ(0, rij->GetItem(2)->Commerc);
        EXPECT_EQ("0", Cel(form->Detail->kgSingleTotal, 1, 0));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(grid->isAncestorOf(focus)) << focus->metaObject()->className();
        EXPECT_TRUE(Actie("axOngedaanMaken")->isEnabled());
        maakOngedaan();
        EXPECT_EQ("100", Cel(grid, 1, 0));
        EXPECT_EQ("300", Cel(grid, 1, 2));
        EXPECT_EQ(300, rij->GetItem(2)->Commerc);
        EXPECT_EQ("600", Cel(form->Detail->kgSingleTotal, 1, 0));
    }

    std::string totaalActiva;
    EXPECT_TRUE(ToetsInHoofd(Qt::Key_F7, Qt::AltModifier, {Bij<TBalansDlg>([&](TBalansDlg& d) {
                                 totaalActiva = Trim(d.kgTotAct->GetCells(0, 0));
                                 Klik(d.ebSluiten);
                             })}));
    EXPECT_EQ("600", totaalActiva);

    for (const std::string& w : TQtWaarschuwingen::Lijst())
        EXPECT_EQ(std::string::npos, w.find("Ambiguous")) << w;
}

// An amount the cell refuses, still in its editor, shows in "Bewerken meerdere cellen" as the user typed it: the
// cell's number format had no room for its digits and grouped only part of them ("999999.999.999").
TEST_F(ToetsenEnPlakken, TheMultiCellWindowShowsARefusedAmountAsTyped)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    KlikCel(grid, 1, 0);
    TypToetsen(QStringLiteral("999999999999"));
    DrukToets(Qt::Key_Tab);
    ASSERT_NE(grid->Editor(), nullptr);
    const QString getypt = grid->Editor()->text();
    ASSERT_TRUE(grid->Editor()->isVisible()) << "the cell took " << getypt.toStdString();
    const int eerste = grid->Model().GridRij(0);
    QString getoond;
    ASSERT_TRUE(SpeelTijdens({Bij<TGridCopyDlg>([&](TGridCopyDlg& d) {
                                 if (QTableWidgetItem* item = d.Grid1()->item(eerste, 1))
                                     getoond = item->text();
                                 QTest::keyClick(d.Grid1(), Qt::Key_Escape);
                             })},
                             [grid] {
                                 ASSERT_NE(grid->PopupMenu, nullptr);
                                 for (QAction* actie : grid->PopupMenu->actions())
                                     if (actie->text().startsWith(QStringLiteral("Kopieer/wis")))
                                         actie->trigger();
                             }))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(getypt.trimmed().toStdString(), getoond.toStdString());
    EXPECT_FALSE(getoond.contains(QLatin1Char('.'))) << getoond.toStdString();
    // The user takes the typing back before the program ends.
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    QApplication::processEvents();
    DrukToets(Qt::Key_Escape);
    QApplication::processEvents();
}

// A row page holds 99 lines: a paste of 100 fills them all and drops the last line, without a warning.
TEST_F(ToetsenEnPlakken, APasteOfMoreLinesThanARowPageHoldsFillsItsLastLine)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    QStringList regels;
    for (int i = 1; i <= 100; ++i)
        regels << QStringLiteral("Post %1").arg(i);
    KlikCel(grid, 0, 0);
    QApplication::clipboard()->setText(regels.join(QLatin1Char('\n')));
    const std::vector<std::string> voor = gebruiker_.meldingen;
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(99, form->Detail->Items().Count());
    EXPECT_EQ(99, grid->Model().RowCount() - grid->Model().FixedRows());
    EXPECT_EQ("Post 1", Cel(grid, 0, 0));
    EXPECT_EQ("Post 99", Cel(grid, 0, 98));
    EXPECT_EQ("Post 99", form->Detail->Items().GetItem(98)->Omsch);
    EXPECT_EQ(voor, gebruiker_.meldingen);
}

// Ctrl+V into a grid of the return leaves out what its cells cannot take and pastes the rest, and one note names
// all that was left out: a character the return cannot hold, and a sign the text column does not take, over
// several cells as in one. The amount column takes the number out of a text without a word.
TEST_F(ToetsenEnPlakken, APasteIntoAGridNamesEveryCharacterItLeftOut)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    const QString lach = QString::fromUcs4(U"\U0001F600");
    const std::string lachUtf8 = lach.toStdString();
    struct Geval {
        const char* wijze;
        int kolom, rij;
        QString klembord;
        std::vector<std::string> cellen;   // what the cells show after: columns 0 and 1 of row rij, then rij + 1
        std::string notitie;               // as UTF-8; empty: the note stays the one before
    };
    const Geval gevallen[] = {
        {"two lines of two cells", 0, 0,
         QStringLiteral("Ren\u00E9e ") + lach + QStringLiteral(" M\u00FCller \u00A7\t100\nTweede \u00A4 post\t200"),
         {"Renee  Muller", "100", "Tweede  post", "200"},
         "Het teken \"" + lachUtf8 + "\" (U+1F600) kan niet worden opgeslagen en is niet overgenomen. De tekens "
         "\"\u00A7\" (U+00A7), \"\u00A4\" (U+00A4) zijn in dit veld niet toegestaan en zijn niet overgenomen."},
        {"one cell", 0, 2, QStringLiteral("Derde \u00A7 post"), {"Derde  post", "0"},
         "Het teken \"\u00A7\" (U+00A7) is in dit veld niet toegestaan en is niet overgenomen."},
        {"an amount", 1, 2, QStringLiteral("\u20AC 300"), {"Derde  post", "300"}, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wijze);
        const std::string voor = LaatsteOnbewaarbaarNotitie().toStdString();
        KlikCel(grid, g.kolom, g.rij);
        QApplication::clipboard()->setText(g.klembord);
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        std::vector<std::string> cellen;
        for (std::size_t i = 0; i < g.cellen.size(); ++i)
            cellen.push_back(Cel(grid, static_cast<int>(i % 2), g.rij + static_cast<int>(i / 2)));
        EXPECT_EQ(g.cellen, cellen);
        EXPECT_EQ(g.notitie.empty() ? voor : g.notitie, LaatsteOnbewaarbaarNotitie().toStdString());
    }
}

// A text of `lengte` letters from `eerste` on, that differs from the texts of other seeds at every place.
QString LangeTekst(char eerste, int lengte = 300)
{
    const char a = eerste >= 'a' ? 'a' : 'A';
    QString tekst;
    for (int i = 0; i < lengte; ++i)
        tekst += QLatin1Char(static_cast<char>(a + (eerste - a + i) % 26));
    return tekst;
}

// The digits that stand for the letters of LangeTekst in a field that takes a number (a telephone number).
QString LangeCijfers(char eerste, int lengte = 300)
{
    const char a = eerste >= 'a' ? 'a' : 'A';
    QString tekst;
    for (int i = 0; i < lengte; ++i)
        tekst += QLatin1Char(static_cast<char>('0' + (eerste - a + i) % 10));
    return tekst;
}

// A text that arrives at once in the focused widget, as an input method (or a fast typing tool under X) delivers
// it: the widget's own length limit is all that holds it.
// Counts the beeps of the cells and pages while it lives, and gives the beep back after.
struct TPiepTeller {
    int piepen = 0;
    std::function<void()> vorige = TKolomGrid::Piep;
    TPiepTeller() { TKolomGrid::Piep = [this] { ++piepen; }; }
    ~TPiepTeller() { TKolomGrid::Piep = vorige; }
    TPiepTeller(const TPiepTeller&) = delete;
    TPiepTeller& operator=(const TPiepTeller&) = delete;
};

void TekstInEenKeer(const QString& tekst, QWidget* focus = QApplication::focusWidget())
{
    ASSERT_NE(focus, nullptr);
    QInputMethodEvent invoer;
    invoer.setCommitString(tekst);
    QApplication::sendEvent(focus, &invoer);
    QApplication::processEvents();
}

// The grid's own paste command, as its context menu gives it.
void PlakMetMenu(TKolomGrid* grid)
{
    ASSERT_NE(grid->PopupMenu, nullptr);
    QAction* plak = nullptr;
    for (QAction* actie : grid->PopupMenu->actions())
        if (actie->text().startsWith(QStringLiteral("&Plak")))
            plak = actie;
    ASSERT_NE(plak, nullptr);
    plak->trigger();
    QApplication::processEvents();
}

// Bedrijfsgegevens: a company name of 300 characters, typed key by key, pasted with Ctrl+V, with the grid's paste
// command, or arriving at once, shows the 50 characters the field takes while the user is in it, and those are
// what is stored. The other text fields of the dialog take what each may hold in the same ways.
TEST_F(ToetsenEnPlakken, ATextFieldTakesWhatItMayHoldTypedOrPasted)
{
    Start();
    struct Veld {
        const char* naam;
        TKolomGrid* TdlgNAWBedrijven::*grid;
        int kolom, rij, lengte;
        bool nummer = false;  // a telephone or fax number: digits, no letters
        QString Tekst(char eerste, int aantal = 300) const
        {
            return nummer ? LangeCijfers(eerste, aantal) : LangeTekst(eerste, aantal);
        }
    };
    const std::vector<Veld> velden = {
        {"client number", &TdlgNAWBedrijven::kgKlantnummer, 0, 0, 20},
        {"telephone", &TdlgNAWBedrijven::kgTel1, 0, 0, 15, true},
        {"fax", &TdlgNAWBedrijven::kgTel1, 0, 1, 15, true},
        {"website", &TdlgNAWBedrijven::kgEmail, 0, 1, 35},
        {"team", &TdlgNAWBedrijven::kgTeamDossier, 0, 0, 12},
        {"street", &TdlgNAWBedrijven::kgAdres, 0, 0, 35},
        {"addition", &TdlgNAWBedrijven::kgAdres, 2, 0, 10},
        {"place", &TdlgNAWBedrijven::kgPCWoonpl, 1, 0, 29},
        {"country", &TdlgNAWBedrijven::kgLand, 0, 0, 3},
        {"location", &TdlgNAWBedrijven::kgLandLocBezoek, 0, 0, 50},
    };
    const auto editor = [](TKolomGrid* grid) {
        return grid->Editor() ? grid->Editor()->text().toStdString() : std::string("(no editor)");
    };
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
        TKolomGrid* naam = d.kgbedrijfsnaam;
        // Typed key by key: the keys past the fiftieth are refused.
        KlikCel(naam, 0, 0);
        TypToetsen(LangeTekst('a'));
        EXPECT_EQ(LangeTekst('a', 50).toStdString(), editor(naam));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(LangeTekst('a', 50).toStdString(), Cel(naam, 0, 0));
        // Ctrl+V in the emptied field, then the grid's paste command over the whole text selected again.
        KlikCel(naam, 0, 0);
        SelecteerWaardeNaKlik();
        DrukToets(Qt::Key_Delete);
        QApplication::clipboard()->setText(LangeTekst('A'));
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(LangeTekst('A', 50).toStdString(), editor(naam));
        DrukToets(Qt::Key_Home, Qt::ShiftModifier);
        QApplication::clipboard()->setText(LangeTekst('b'));
        PlakMetMenu(naam);
        EXPECT_EQ(LangeTekst('b', 50).toStdString(), editor(naam));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(LangeTekst('b', 50).toStdString(), Cel(naam, 0, 0));
        // At once into the field: the field shows what it takes.
        KlikCel(naam, 0, 0);
        SelecteerWaardeNaKlik();
        DrukToets(Qt::Key_Delete);
        TekstInEenKeer(LangeTekst('c'));
        EXPECT_EQ(LangeTekst('c', 50).toStdString(), editor(naam));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(LangeTekst('c', 50).toStdString(), Cel(naam, 0, 0));
        for (const Veld& v : velden) {
            SCOPED_TRACE(v.naam);
            TKolomGrid* grid = d.*v.grid;
            KlikCel(grid, v.kolom, v.rij);
            SelecteerWaardeNaKlik();
            DrukToets(Qt::Key_Delete);
            TekstInEenKeer(v.Tekst('d'));
            EXPECT_EQ(v.Tekst('d', v.lengte).toStdString(), editor(grid));
            DrukToets(Qt::Key_Tab);
            KlikCel(grid, v.kolom, v.rij);
            SelecteerWaardeNaKlik();
            DrukToets(Qt::Key_Delete);
            QApplication::clipboard()->setText(v.Tekst('e'));
            DrukToets(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(v.Tekst('e', v.lengte).toStdString(), editor(grid));
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(v.Tekst('e', v.lengte).toStdString(), Cel(grid, v.kolom, v.rij));
        }
        Schermafdruk(&d, "text_fields_at_their_length.png");
    }));
    NieuweAangifte(QString(), QStringLiteral("812345678"), QStringLiteral("Lang 2021"), std::move(daden));
    if (HasFatalFailure())
        return;
    const std::string e20 = LangeTekst('e', 20).toStdString();
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = '" + LangeTekst('c', 50).toStdString()
                     + "' AND Fax = '" + LangeCijfers('e', 15).toStdString() + "'"));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = '" + e20 + "'"));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvAdressen WHERE StraatPostbus = '" + LangeTekst('e', 35).toStdString()
                     + "' AND Plaats = '" + LangeTekst('e', 29).toStdString() + "'"));
}

// A block of columns and lines pasted into a field of one line (Bedrijfsgegevens > Locatie, a grid of one cell;
// the company name): every tab and line break becomes a space, so nothing is lost without a word; what the
// field's fifty characters cut off is told with the field's note, and the cell keeps its fifty.
TEST_F(ToetsenEnPlakken, APasteOfColumnsAndLinesIntoAFieldOfOneLineKeepsTheRestASpaceApart)
{
    Start();
    struct Geval {
        const char* naam;
        QString klembord;
        std::string cel;
        std::string notitie;  // empty: no note
    };
    const QString lang = QStringLiteral("Industrieterrein De Hoge Dijk\tHal 4\r\nAchteringang bij de poort\r\n");
    const std::vector<Geval> gevallen = {
        {"tab and line", QStringLiteral("abc\tdef\nghi"), "abc def ghi", ""},
        {"CR LF, trailing line end", QStringLiteral("Hal 4\r\nPoort 2\r\n"), "Hal 4 Poort 2", ""},
        {"past fifty", lang, "Industrieterrein De Hoge Dijk Hal 4 Achteringang b",
         "Dit veld bevat ten hoogste 50 tekens."},
    };
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
        TKolomGrid* locatie = d.kgLandLocBezoek;
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(g.naam);
            KlikCel(locatie, 0, 0);
            SelecteerWaardeNaKlik();
            DrukToets(Qt::Key_Delete);
            const QString voor = LaatsteOnbewaarbaarNotitie();
            QApplication::clipboard()->setText(g.klembord);
            DrukToets(Qt::Key_V, Qt::ControlModifier);
            const QString na = LaatsteOnbewaarbaarNotitie();
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(g.cel, Cel(locatie, 0, 0));
            if (g.notitie.empty())
                EXPECT_EQ(voor, na);
            else
                EXPECT_EQ(g.notitie, na.toStdString());
        }
        KlikCel(locatie, 0, 0);
        SelecteerWaardeNaKlik();
        DrukToets(Qt::Key_Delete);
        QApplication::clipboard()->setText(QStringLiteral("abc\tdef\nghi"));
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        DrukToets(Qt::Key_Tab);
    }));
    NieuweAangifte(QStringLiteral("Plakkerij B.V."), QStringLiteral("812345678"), QStringLiteral("Plak 2021"),
                   std::move(daden));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvAdressen WHERE Locatie = 'abc def ghi'"));
}

// Bedrijfsgegevens: the Chamber of Commerce number takes digits only, as the fiscal number. Letters typed are
// refused, each with a beep, and leave the field empty; digits go in; a paste keeps its digits (up to the ten the
// field holds) and drops the rest. What is stored is the digits.
TEST_F(ToetsenEnPlakken, TheChamberOfCommerceNumberTakesDigitsOnly)
{
    Start();
    TPiepTeller piepTeller;
    const int& piepen = piepTeller.piepen;
    std::string getypt, cijfers, geplakt;
    int piepenBijLetters = 0;
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
        TKolomGrid* kvk = d.kgKvKnr;
        const auto editor = [kvk] { return kvk->Editor() ? kvk->Editor()->text().toStdString() : std::string(); };
        KlikCel(kvk, 0, 0);
        TypToetsen(QStringLiteral("ABCDEFGH"));
        getypt = editor();
        piepenBijLetters = piepen;
        TypToetsen(QStringLiteral("1234"));
        cijfers = editor();
        SelecteerWaardeNaKlik();
        DrukToets(Qt::Key_Delete);
        QApplication::clipboard()->setText(QStringLiteral("KvK 8765 4321"));
        DrukToets(Qt::Key_V, Qt::ControlModifier);
        geplakt = editor();
        DrukToets(Qt::Key_Tab);
    }));
    NieuweAangifte(QStringLiteral("KvK B.V."), QStringLiteral("812345678"), QStringLiteral("KvK 2021"),
                   std::move(daden));
    if (HasFatalFailure())
        return;
    EXPECT_EQ("", getypt);
    EXPECT_EQ(8, piepenBijLetters);
    EXPECT_EQ("1234", cijfers);
    EXPECT_EQ("87654321", geplakt) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE KvKNummer = '87654321'"));
}

// A page that takes no entry ("12. Opbrengsten", a summary of the rows of its lines) keeps the keys on its
// hidden button: a digit typed there goes nowhere and says so with a beep, as a cell that cannot be changed does.
TEST_F(ToetsenEnPlakken, ADigitOnAPageThatTakesNoneBeeps)
{
    NaarOpbrengsten();
    if (HasFatalFailure())
        return;
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ("Dummyknop", focus->objectName().toStdString());
    TPiepTeller piepTeller;
    const int& piepen = piepTeller.piepen;
    TypToetsen(QStringLiteral("7"));
    EXPECT_EQ(1, piepen);
    EXPECT_EQ(focus, QApplication::focusWidget());
}

// "12. Opbrengsten": the figure of a line with a button (12d1) is entered on the line's own page. A click on it and
// "1000000" typed, then Enter: each key beeps, the note at the field names the page where the figure is entered, and
// the figure stays as it was.
TEST_F(ToetsenEnPlakken, AKeyOnAFigureEnteredOnItsRowPageSaysWhere)
{
    NaarOpbrengsten();
    if (HasFatalFailure())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    TWinstGrid* regels = nullptr;
    ASSERT_NO_FATAL_FAILURE(EersteRegelsVanPagina(hoofd, regels));
    const int regel = RijVanRegel(*regels, "435");
    ASSERT_NE(regels->GetButton(regel), nullptr) << "no line 12d1";
    // The figures of the line in the columns the user cannot type in.
    std::vector<int> kolommen;
    for (int k = 0; k < 2; ++k) {
        KlikCel(regels, k, regel);
        if (!regels->Editor() || !regels->Editor()->isVisible())
            kolommen.push_back(k);
    }
    ASSERT_FALSE(kolommen.empty());
    for (const int k : kolommen) {
        SCOPED_TRACE(k);
        KlikCel(regels, k, regel);
        const std::string voor = Cel(regels, k, regel);
        TPiepTeller piepTeller;
        TypToetsen(QStringLiteral("1000000"));
        DrukToets(Qt::Key_Enter);
        EXPECT_EQ(7, piepTeller.piepen);
        EXPECT_EQ("Dit bedrag wordt ingevoerd op de pagina \"12d1. Subsidie natuurbeheer\"; de knop \"=\" of "
                  "Ctrl+Enter opent die.",
                  LaatsteOnbewaarbaarNotitie().toStdString());
        EXPECT_EQ(voor, Cel(regels, k, regel));
        EXPECT_EQ("12. Opbrengsten", hoofd.HuidigePaginaNaam());
    }
    Schermafdruk(&hoofd, "key_on_a_row_page_figure.png");
}

// A company name stored longer than the field takes (by an older version, or by another program on the same
// database) is shown whole in Bedrijfsgegevens, and clicking into the field and leaving it, then OK, keeps it
// whole; a key typed at its end is refused.
TEST_F(ToetsenEnPlakken, AStoredLongerNameIsShownWholeAndKept)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Kort B.V."), QStringLiteral("812345678"), QStringLiteral("Kort 2021"));
    if (HasFatalFailure())
        return;
    const std::string lang = LangeTekst('a', 80).toStdString();
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = '" + lang + "'");
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    std::string getoond, bewerkt;
    const bool gespeeld = SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                                           getoond = Cel(d.kgbedrijfsnaam, 0, 0);
                                           KlikCel(d.kgbedrijfsnaam, 0, 0);
                                           DrukToets(Qt::Key_End);
                                           TypToetsen(QStringLiteral("X"));
                                           bewerkt = d.kgbedrijfsnaam->Editor()->text().toStdString();
                                           DrukToets(Qt::Key_Tab);
                                           Klik(d.bbOk);
                                       })},
                                       [&] { Klik(vast->btnWijzigen); });
    ASSERT_TRUE(gespeeld) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(lang, getoond);
    EXPECT_EQ(lang, bewerkt);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = '" + lang + "'"));
}

// Gegevens gebruiker at the first start: a user name of 300 characters, typed or arriving at once, is held to
// the 50 characters of its field, and those are stored; a longer name stored by another program stays whole.
TEST_F(ToetsenEnPlakken, TheUserNameTakesWhatItsFieldHolds)
{
    std::string getypt, inEenKeer;
    const std::size_t gedaan = MaakHoofd({Bij<TdlgGebruikerGegevens>([&](TdlgGebruikerGegevens& d) {
        d.kgNaam->setFocus();
        QTest::keyClick(d.kgNaam, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.kgNaam, LangeTekst('a'));
        getypt = d.kgNaam->text().toStdString();
        QTest::keyClick(d.kgNaam, Qt::Key_A, Qt::ControlModifier);
        TekstInEenKeer(LangeTekst('b'), d.kgNaam);
        inEenKeer = d.kgNaam->text().toStdString();
        Klik(d.bbOk);
    })});
    EXPECT_EQ(1u, gedaan);
    ToonHoofd(true);
    EXPECT_EQ(LangeTekst('a', 50).toStdString(), getypt);
    EXPECT_EQ(LangeTekst('b', 50).toStdString(), inEenKeer);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvGebruikers WHERE Naam = '" + LangeTekst('b', 50).toStdString() + "'"));
    // A surname stored longer than its field takes (its column holds 80) is shown whole and kept at the close.
    const std::string lang = LangeTekst('c', 70).toStdString();
    Sql("UPDATE HlvGebruikers SET GebrAchternaam = '" + lang + "'");
    std::string getoond;
    EXPECT_TRUE(Voer("axGebruiker", {Bij<TdlgGebruikerGegevens>([&](TdlgGebruikerGegevens& d) {
                         getoond = d.kgGebrAchternaam->text().toStdString();
                         Klik(d.bbOk);
                     })}));
    EXPECT_EQ(lang, getoond);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvGebruikers WHERE GebrAchternaam = '" + lang + "'"));
}

} // namespace
} // namespace halvorin::testing
