// The keyboard road through the real program (in-process, offscreen, installed as the entry routine installs it),
// with real key events only where the user works with keys: the page tree has its key, the search list takes Enter
// on what it shows marked, and "Bedrijfsgegevens" is walked with Tab and Shift+Tab in reading order with the focus
// always on a visible control, Enter there pressing OK. Wherever the keys are, the user sees it: the grid's cell
// after Tab from the page tree, every control of the print dialog.

#include "page_lines.h"
#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "common/loop_wait.h"
#include "common/pixel_contrast.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "forms/radio_group.h"
#include "forms/column_grid.h"
#include "forms/inplace_edit.h"
#include "foundation/str_types.h"
#include "printouts/ui/print_dialog.h"
#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/search_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class ToetsenbordWeg : public TProgrammaStart<> {
protected:
    ToetsenbordWeg() : TProgrammaStart<>(TStartWijze{true, false}) {}
};

// The control the user works in: a grid's cell editor stands for its grid.
QWidget* Focus()
{
    return ControlVanFocus(QApplication::focusWidget());
}

std::string Naam(QWidget* w)
{
    return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : std::string("none");
}

// After a key the program finishes what the key started (it hands the focus on through posted steps) before the
// user presses the next one.
void LaatAfwerken()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

// The item grid of the annual accounts' page on show, null on another page.
TKolomGrid* ItemGridVanPagina(TXqHoofdForm& hoofd)
{
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    if (!form || !form->DetailPagina())
        return nullptr;
    return form->Detail->ItemGrid[static_cast<std::size_t>(form->Detail->Soort())];
}

// From a page's cell, Alt+Enter puts the focus in the page tree on the line of the page on show; Down and Enter
// there go to the next page, whose first field then has the focus: what the user types goes into it.
TEST_F(ToetsenbordWeg, AltEnterReachesThePageTreeAndEnterThereOpensAPage)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    // A click on an amount of the empty grid: the focus stays in the grid the user clicked in.
    KlikCel(grid, 1, 0);
    LaatAfwerken();
    ASSERT_EQ(Focus(), grid) << Naam(Focus());
    auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    const std::string voor = hoofd.HuidigePaginaNaam();
    DrukToets(Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), boom->cxTreeList1) << Naam(QApplication::focusWidget());
    EXPECT_TRUE(boom->cxTreeList1->isVisible());
    QTreeWidgetItem* lijn = boom->cxTreeList1->currentItem();
    ASSERT_NE(lijn, nullptr) << "the focus is on the current page's line";
    EXPECT_TRUE(lijn->isSelected()) << "the current page's line shows marked";
    EXPECT_EQ(voor, lijn->text(TfrmHlvTreeView::kolCaption).toStdString());
    DrukToets(Qt::Key_Down);
    LaatAfwerken();
    DrukToets(Qt::Key_Return);
    LaatAfwerken();
    EXPECT_NE(hoofd.HuidigePaginaNaam(), voor);
    TKolomGrid* volgende = ItemGridVanPagina(hoofd);
    ASSERT_NE(volgende, nullptr) << hoofd.HuidigePaginaNaam();
    ASSERT_EQ(Focus(), volgende) << Naam(QApplication::focusWidget());
    TypToetsen(QStringLiteral("Kas"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("Kas", Trim(volgende->GetCells(0, volgende->Model().GridRij(0))));
}

// Arrow-down in the page tree, from "Gegevens jaarstuk" down past the pages this return does not open (a joined
// subsidiary's pages without a fiscal unity): no message box comes up, the focus stays in the tree, and the next
// page that opens is shown.
TEST_F(ToetsenbordWeg, ArrowDownInThePageTreePassesPagesTheReturnDoesNotOpen)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
    LaatAfwerken();
    auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    QTreeWidget* lijst = boom->cxTreeList1;
    const auto gesloten = [boom](QTreeWidgetItem* k) {
        return k && boom->StatusVanKnoop(k, TfrmHlvTreeView::kolStatus1) == 10;
    };
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    boom->GeefFocus();
    LaatAfwerken();
    gebruiker_.meldingen.clear();
    int gepasseerd = 0;
    std::vector<std::string> focusWeg;
    for (int i = 0; i < 80; ++i) {
        DrukToets(Qt::Key_Down);
        LaatAfwerken();
        if (QApplication::focusWidget() != lijst)
            focusWeg.push_back(Naam(QApplication::focusWidget()));
        QTreeWidgetItem* huidig = lijst->currentItem();
        if (gesloten(huidig))
            ++gepasseerd;
        else if (gepasseerd > 0)
            break;
    }
    ASSERT_GT(gepasseerd, 0) << "the walk met no closed page";
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(focusWeg.empty()) << ::testing::PrintToString(focusWeg);
    QTreeWidgetItem* voorbij = lijst->currentItem();
    ASSERT_NE(voorbij, nullptr);
    EXPECT_EQ(voorbij->text(TfrmHlvTreeView::kolCaption).trimmed().toStdString(), Trim(hoofd.HuidigePaginaNaam()));
}

// "Verzendinstellingen" is left with the keys: Alt+D presses "Doorgaan..", and so does Enter on a control that
// leaves Enter alone (a choice of the radio groups); Enter in the signer's cell being edited stays in the grid.
// Each road comes to the pre-send dialog, which is closed.
TEST_F(ToetsenbordWeg, DoorgaanInTheSendSettingsIsPressedWithTheKeys)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    struct Weg {
        const char* naam;
        std::function<void(TkxDlgBapiTeken&)> toetsen;
    };
    const auto actief = [](TkxDlgBapiTeken& d) {
        if (!d.isActiveWindow()) {
            d.activateWindow();
            (void)QTest::qWaitForWindowActive(&d, 2000);
        }
    };
    bool inGrid = false;
    const std::vector<Weg> wegen = {
        {"Alt+D in a cell",
         [&](TkxDlgBapiTeken& d) {
             KlikCel(d.kgNaam_ond, 2, 0);
             TypToetsen(QStringLiteral("Jansen"));
             DrukToets(Qt::Key_Return);
             LaatAfwerken();
             inGrid = QApplication::activeModalWidget() == &d
                      && dynamic_cast<THlvInplaceEdit*>(QApplication::focusWidget()) != nullptr;
             DrukToets(Qt::Key_D, Qt::AltModifier);
         }},
        {"Enter on a radio button",
         [&](TkxDlgBapiTeken& d) {
             const QList<QRadioButton*> knoppen = d.rgVergrendel->findChildren<QRadioButton*>();
             ASSERT_FALSE(knoppen.isEmpty());
             knoppen.front()->setFocus(Qt::TabFocusReason);
             LaatAfwerken();
             DrukToets(Qt::Key_Return);
         }},
    };
    for (const Weg& weg : wegen) {
        SCOPED_TRACE(weg.naam);
        bool verder = false;
        EXPECT_TRUE(Voer("kqVerzendBestandNormaal", {Bij<TkxDlgBapiTeken>([&](TkxDlgBapiTeken& d) {
                                                         actief(d);
                                                         weg.toetsen(d);
                                                     }),
                                                     Bij<TBapiMagDlg>([&](TBapiMagDlg& d) {
                                                         verder = true;
                                                         Klik(d.bClose);
                                                     })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_TRUE(verder) << "Doorgaan.. was pressed";
    }
    EXPECT_TRUE(inGrid) << "Enter in a cell being edited stays in the signer's grids";
}

// F3, a word typed, Tab into the results: the first result shows marked and Enter takes it.
TEST_F(ToetsenbordWeg, TabIntoTheSearchResultsAndEnterTakesTheMarkedOne)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const std::string voor = hoofd.HuidigePaginaNaam();
    QString gekozen;
    bool gemarkeerd = false;
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_F3, Qt::NoModifier, {Bij<TdlgZoeken>([&](TdlgZoeken& d) {
                                 if (!d.isActiveWindow()) {
                                     d.activateWindow();
                                     EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                                 }
                                 TypToetsen(QStringLiteral("verliesverrekening"));
                                 QTRY_VERIFY(d.HlvListBox1->count() > 0);
                                 DrukToets(Qt::Key_Tab);
                                 ASSERT_TRUE(d.HlvListBox1->hasFocus()) << Naam(QApplication::focusWidget());
                                 QListWidgetItem* huidig = d.HlvListBox1->currentItem();
                                 gemarkeerd = huidig && huidig->isSelected();
                                 gekozen = huidig ? huidig->text() : QString();
                                 DrukToets(Qt::Key_Return);
                             })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gemarkeerd);
    EXPECT_FALSE(gekozen.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closed the dialog";
    EXPECT_NE(hoofd.HuidigePaginaNaam(), voor);
}

// The name a control is known by in a walk: its object name, else its caption (a radio button of a group).
std::string ControlNaam(QWidget* w)
{
    if (!w)
        return "none";
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    auto* knop = qobject_cast<QAbstractButton*>(w);
    return knop ? knop->text().toStdString() : Naam(w);
}

// The focus is where the user sees it and can work: on a shown, enabled entry control or button of some size, not
// on a bare container (a group, a panel) or on a grid that shows no cell editor.
bool FocusZichtbaar(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
        return false;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)
           || qobject_cast<QAbstractItemView*>(w);
}

// "Bedrijfsgegevens" of a company whose fiscal number is fixed, walked with Tab from the client number round to it
// again: every control is reached in reading order (the left column, the visiting address, the choice of a postal
// address, the buttons), the office chooser right after the client number, and the focus is always on a control
// that shows it; Shift+Tab walks the same controls back. Tab to the office chooser and Enter press OK, which
// stores what was typed.
TEST_F(ToetsenbordWeg, TheCompanyDialogIsWalkedInReadingOrderAndEnterPressesOk)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    // Names only: the dialog and its controls are gone once OK has closed it.
    std::vector<std::string> vooruit, achteruit, achteruitTab, onzichtbaar;
    std::string vanWijzigTerug, naTab;
    bool gesloten = false;
    const bool gespeeld = SpeelTijdens(
        {Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
            TypInCel(d.kgKlantnummer, 0, 0, QStringLiteral("K77"));
            KlikCel(d.kgKlantnummer, 0, 0);
            LaatAfwerken();
            const auto loop = [&](Qt::Key toets, Qt::KeyboardModifiers shift, std::vector<std::string>& weg) {
                for (int i = 0; i < 80; ++i) {
                    QWidget* echt = QApplication::focusWidget();
                    QWidget* w = ControlVanFocus(echt);
                    if (i > 0 && w == d.kgKlantnummer)
                        break;
                    // A grid of several cells keeps the focus for a few keys: it counts once.
                    if (weg.empty() || weg.back() != ControlNaam(w))
                        weg.push_back(ControlNaam(w));
                    if (!FocusZichtbaar(echt))
                        onzichtbaar.push_back((shift ? "Shift+Tab: " : "Tab: ") + Naam(echt));
                    DrukToets(toets, shift);
                    LaatAfwerken();
                }
            };
            loop(Qt::Key_Tab, Qt::NoModifier, vooruit);
            // Shift+Tab as the window system gives it (Backtab with Shift held), and as Tab with Shift.
            loop(Qt::Key_Backtab, Qt::ShiftModifier, achteruit);
            loop(Qt::Key_Tab, Qt::ShiftModifier, achteruitTab);
            // Tab on to the button beside the fixed fiscal number, and Shift+Tab at once back past that number.
            for (int i = 0; i < 20 && Focus() != d.ebWijzigSofi; ++i) {
                DrukToets(Qt::Key_Tab);
                LaatAfwerken();
            }
            DrukToets(Qt::Key_Backtab, Qt::ShiftModifier);
            LaatAfwerken();
            vanWijzigTerug = ControlNaam(Focus());
            KlikCel(d.kgKlantnummer, 0, 0);
            LaatAfwerken();
            DrukToets(Qt::Key_Tab);
            LaatAfwerken();
            naTab = ControlNaam(Focus());
            DrukToets(Qt::Key_Return);
            LaatAfwerken();
            gesloten = QApplication::activeModalWidget() != &d;
        })},
        [&] { Klik(vast->btnWijzigen); });
    ASSERT_TRUE(gespeeld) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(onzichtbaar.empty()) << ::testing::PrintToString(onzichtbaar);
    // The fiscal number cannot be changed here: Tab passes it by, to the button that unlocks it.
    const std::vector<std::string> leesvolgorde = {
        "kgKlantnummer", "cmbKantoren", "kgKlantSinds", "kgVolmacht", "kgKlanttot", "kgbedrijfsnaam",
        "cbxBelSoortVpB", "cbxBelSoortBTW", "cbxBelSoortLB", "ebWijzigSofi", "kgKvKnr", "kgTel1", "kgEmail",
        "kgTeamDossier", "cmbEenheid", "btnLijstInspecties", "cbxSortNum", "kgAdres", "kgPCWoonpl", "kgLand",
        "kgLandLocBezoek", "Nee", "btnLaatContactZien", "bbSyncCorvane", "bbOk", "bbCancel", "bbHelp"};
    EXPECT_EQ(leesvolgorde, vooruit);
    // Shift+Tab reaches the same controls in the opposite order.
    ASSERT_FALSE(achteruit.empty());
    std::vector<std::string> terug(achteruit.begin() + 1, achteruit.end());
    std::reverse(terug.begin(), terug.end());
    EXPECT_EQ(std::vector<std::string>(leesvolgorde.begin() + 1, leesvolgorde.end()), terug);
    EXPECT_EQ(achteruit, achteruitTab);
    EXPECT_EQ("cbxBelSoortLB", vanWijzigTerug);
    EXPECT_EQ("cmbKantoren", naTab);
    EXPECT_TRUE(gesloten) << "Enter pressed OK";
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = 'K77'"));
}

const QString kFotoMap = QDir::tempPath() + QStringLiteral("/shots-focus");

// What the user sees of a grid: its cells with the editor over the current one.
QImage GridBeeld(TKolomGrid* grid)
{
    QApplication::processEvents();
    return grid->viewport()->grab().toImage();
}

// The frame of the grid's current cell against the cell's own colour, on its picture `beeld`.
double HuidigeCelRand(TKolomGrid* grid, const QImage& beeld)
{
    return RandContrast(beeld, grid->CellRect(grid->Model().Col(), grid->Model().Row()));
}

// Tab from the page tree puts the keys in the page's grid: its current cell shows a frame that stands out at least
// 3 to 1 from the cell, in the standard colours and in Zwart; before the Tab the same cell shows none.
TEST_F(ToetsenbordWeg, TabFromThePageTreeShowsTheFocusedCell)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    QDir().mkpath(kFotoMap);
    for (const bool zwart : {false, true}) {
        SCOPED_TRACE(zwart ? "Zwart" : "standard colours");
        if (zwart) {
            ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([](TfrmInstellingen& d) {
                                                  Klik(d.Kleur()->button(3));
                                                  for (auto* k : d.findChildren<QPushButton*>())
                                                      if (k->text() == QStringLiteral("OK"))
                                                          Klik(k);
                                              })}));
            LaatAfwerken();
        }
        TKolomGrid* grid = nullptr;
        NaarItemGrid(hoofd, 34, grid);
        ASSERT_NE(grid, nullptr);
        auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
        ASSERT_NE(boom, nullptr);
        boom->GeefFocus();
        LaatAfwerken();
        ASSERT_EQ(QApplication::focusWidget(), boom->cxTreeList1) << Naam(QApplication::focusWidget());
        const QImage voor = GridBeeld(grid);
        DrukToets(Qt::Key_Tab);
        LaatAfwerken();
        ASSERT_EQ(Focus(), grid) << Naam(QApplication::focusWidget());
        const QImage na = GridBeeld(grid);
        const QString naam = zwart ? QStringLiteral("zwart") : QStringLiteral("standaard");
        na.save(kFotoMap + "/tab-uit-boom-" + naam + ".png");
        EXPECT_LT(HuidigeCelRand(grid, voor), 1.5) << "no frame while the tree has the keys";
        EXPECT_GE(HuidigeCelRand(grid, na), 3.0);
    }
}

// The print dialog opened with Ctrl+P, walked with Tab round all its controls: wherever the keys are, the user
// sees it. The focused cell of a signer's grid shows its frame at least 3 to 1 (also where the grid, not its
// editor, holds the focus, as it does when the dialog opens); any other control shows the style's focus mark, also
// the first one after a grid, which hands the focus on by Tab itself. (The style's mark on a push button stands
// out about 2.4 to 1 from the button; a control without any mark gives 1.)
TEST_F(ToetsenbordWeg, ThePrintDialogShowsWhereTheKeysAre)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    QDir().mkpath(kFotoMap);
    std::vector<std::string> onzichtbaar;
    int bekeken = 0;
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_P, Qt::ControlModifier, {Bij<TkxDruk>([&](TkxDruk& d) {
                                 if (!d.isActiveWindow()) {
                                     d.activateWindow();
                                     ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                                 }
                                 LaatAfwerken();
                                 d.grab().save(kFotoMap + "/afdrukken-geopend.png");
                                 QWidget* eerste = Focus();
                                 bool weg = false;
                                 for (int i = 0; i < 80; ++i) {
                                     QWidget* echt = QApplication::focusWidget();
                                     QWidget* w = ControlVanFocus(echt);
                                     if (!w)
                                         break;
                                     if (auto* grid = dynamic_cast<TKolomGrid*>(w)) {
                                         if (HuidigeCelRand(grid, GridBeeld(grid)) < 3.0)
                                             onzichtbaar.push_back(Naam(echt) + " in " + Naam(grid));
                                         DrukToets(Qt::Key_Tab);
                                         LaatAfwerken();
                                     } else {
                                         QApplication::processEvents();
                                         const QImage met = w->grab().toImage();
                                         DrukToets(Qt::Key_Tab);
                                         LaatAfwerken();
                                         if (MarkeringContrast(met, w->grab().toImage()) < 2.0)
                                             onzichtbaar.push_back(ControlNaam(w));
                                     }
                                     ++bekeken;
                                     // Round once: a grid keeps the keys for a few Tabs, one per cell.
                                     weg = weg || Focus() != eerste;
                                     if (weg && Focus() == eerste)
                                         break;
                                 }
                                 Klik(d.btSluiten);
                             })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_GT(bekeken, 10);
    EXPECT_TRUE(onzichtbaar.empty()) << ::testing::PrintToString(onzichtbaar);
}



// Jaarstukken > Winst- en verliesrekening > "12. Opbrengsten": a click on the Commercieel amount of 12a, "7",
// Tab, then a click on the "=" of 12d1. Its row page opens with the frame on the description cell, where the grid
// itself (not yet its cell editor) holds the keys. "Omzet" typed there, a key at a time with the program's pending
// work let through before the next, arrives whole: the grid hands the first character to its editor, and the
// page's key preview counts that hand-over as the same key, not as a second one pressed while the first is down.
TEST_F(ToetsenbordWeg, TheFirstKeyAfterARowPageOpensFromItsLineArrives)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("12. Opbrengsten"));
    LaatAfwerken();
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    TWinstGrid* regels = nullptr;
    ASSERT_NO_FATAL_FAILURE(EersteRegelsVanPagina(hoofd, regels));
    const int regel12d1 = RijVanRegel(*regels, "435");
    TInplaceButton* knop = regels->GetButton(regel12d1);
    ASSERT_NE(knop, nullptr) << "no line 12d1";
    KlikCel(regels, 0, 0);
    TypToetsen(QStringLiteral("7"));
    DrukToets(Qt::Key_Tab);
    LaatAfwerken();
    QTest::mouseClick(knop, Qt::LeftButton);
    LaatAfwerken();
    ASSERT_EQ("12d1. Subsidie natuurbeheer", hoofd.HuidigePaginaNaam());
    TKolomGrid* grid = ItemGridVanPagina(hoofd);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(Focus(), grid) << Naam(QApplication::focusWidget());
    int kolom = -1, rij = -1;
    grid->HuidigeCel(kolom, rij);
    EXPECT_EQ(0, kolom);
    Schermafdruk(&hoofd, "row_page_from_its_line.png");
    const QString woord = QStringLiteral("Omzet");
    for (int i = 0; i < woord.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), woord.at(i).toLatin1());
        const QString verwacht = woord.left(i + 1);
        ASSERT_TRUE(WachtAlsHetProgramma([grid, &verwacht] {
            return grid->Editor() && grid->Editor()->hasFocus() && grid->Editor()->text() == verwacht;
        })) << "after '" << woord.at(i).toLatin1() << "' the cell holds '"
            << (grid->Editor() ? grid->Editor()->text().toStdString() : std::string("<no editor>")) << "'";
    }
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("Omzet", Trim(grid->GetCells(0, grid->Model().GridRij(0))));
}

} // namespace
} // namespace halvorin::testing
