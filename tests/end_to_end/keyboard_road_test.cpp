// The keyboard road through the real program (in-process, offscreen, installed as the entry routine installs it),
// with real key events only where the user works with keys: the page tree has its key, the search list takes Enter
// on what it shows marked, and "Bedrijfsgegevens" is walked with Tab and Shift+Tab in reading order with the focus
// always on a visible control, Enter there pressing OK.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "forms/column_grid.h"
#include "forms/inplace_edit.h"
#include "foundation/str_types.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/search_dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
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
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 34, grid);
    ASSERT_NE(grid, nullptr);
    // A click on an amount of the empty grid: the focus stays in the grid the user clicked in.
    KlikCel(grid, 1, 0);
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
    DrukToets(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(hoofd.HuidigePaginaNaam(), voor);
    TKolomGrid* volgende = ItemGridVanPagina(hoofd);
    ASSERT_NE(volgende, nullptr) << hoofd.HuidigePaginaNaam();
    ASSERT_EQ(Focus(), volgende) << Naam(QApplication::focusWidget());
    TypToetsen(QStringLiteral("Kas"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("Kas", Trim(volgende->GetCells(0, volgende->Model().GridRij(0))));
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

// "Bedrijfsgegevens" walked with Tab from the client number round to it again: the office chooser follows the
// client number, as it stands below it, and every control reached is shown; Shift+Tab walks the same controls
// back. Enter on the office chooser presses OK, which stores what was typed.
TEST_F(ToetsenbordWeg, DISABLED_TheCompanyDialogIsWalkedInReadingOrderAndEnterPressesOk)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    std::vector<QWidget*> vooruit, achteruit;
    std::vector<std::string> onzichtbaar;
    bool gesloten = false;
    const bool gespeeld = SpeelTijdens(
        {Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
            TypInCel(d.kgKlantnummer, 0, 0, QStringLiteral("K77"));
            KlikCel(d.kgKlantnummer, 0, 0);
            const auto loop = [&](Qt::KeyboardModifiers shift, std::vector<QWidget*>& weg) {
                for (int i = 0; i < 80; ++i) {
                    QWidget* w = Focus();
                    if (i > 0 && w == d.kgKlantnummer)
                        break;
                    // A grid of several cells keeps the focus for a few keys: it counts once.
                    if (weg.empty() || weg.back() != w)
                        weg.push_back(w);
                    QWidget* echt = QApplication::focusWidget();
                    if (!w || !w->isVisible() || !echt || !echt->isVisible())
                        onzichtbaar.push_back(Naam(echt));
                    DrukToets(Qt::Key_Tab, shift);
                }
            };
            loop(Qt::NoModifier, vooruit);
            loop(Qt::ShiftModifier, achteruit);
            d.cmbKantoren->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            DrukToets(Qt::Key_Return);
            gesloten = !d.isVisible();
        })},
        [&] { Klik(vast->btnWijzigen); });
    ASSERT_TRUE(gespeeld) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(onzichtbaar.empty()) << ::testing::PrintToString(onzichtbaar);
    ASSERT_GE(vooruit.size(), 2u);
    EXPECT_EQ("cmbKantoren", vooruit[1]->objectName().toStdString()) << Naam(vooruit[1]);
    // Shift+Tab reaches the same controls in the opposite order.
    std::vector<QWidget*> terug(achteruit.begin() + 1, achteruit.end());
    std::reverse(terug.begin(), terug.end());
    EXPECT_EQ(std::vector<QWidget*>(vooruit.begin() + 1, vooruit.end()), terug);
    EXPECT_TRUE(gesloten) << "Enter pressed OK";
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = 'K77'"));
}

} // namespace
} // namespace halvorin::testing
