// The page tree of a return made with Ctrl+N through the wizard, in the real program (in-process, offscreen, a
// fresh home, installed as the entry routine installs it): from the first moment it holds the pages that the
// tree of the same return holds once it is opened again, and a click on a page's line shows that page.

#include "program_start.h"

#include "screens/fixed_data_tables.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/page_tree.h"

#include <QTreeWidget>

#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class NieuweAangifteBoom : public TProgrammaStart<> {
protected:
    NieuweAangifteBoom() : TProgrammaStart({.actief = true}) {}

    TfrmHlvTreeView* Boom() { return hoofd_->findChild<TfrmHlvTreeView*>(); }

    // Every line of the tree, depth first, as two blanks per level and its caption.
    std::vector<std::string> Lijnen()
    {
        std::vector<std::string> uit;
        QTreeWidget* lijst = Boom()->cxTreeList1;
        std::vector<std::pair<QTreeWidgetItem*, int>> open;
        for (int i = lijst->topLevelItemCount() - 1; i >= 0; --i)
            open.emplace_back(lijst->topLevelItem(i), 0);
        while (!open.empty()) {
            const auto [knoop, diepte] = open.back();
            open.pop_back();
            uit.push_back(std::string(2 * static_cast<std::size_t>(diepte), ' ') +
                          knoop->text(TfrmHlvTreeView::kolCaption).toStdString());
            for (int i = knoop->childCount() - 1; i >= 0; --i)
                open.emplace_back(knoop->child(i), diepte + 1);
        }
        return uit;
    }

    QTreeWidgetItem* Lijn(const QString& caption)
    {
        const auto gevonden = Boom()->cxTreeList1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive,
                                                              TfrmHlvTreeView::kolCaption);
        return gevonden.isEmpty() ? nullptr : gevonden.front();
    }
};

TEST_F(NieuweAangifteBoom, ANewReturnsTreeHoldsThePagesOfTheReturnOpenedAgainFromTheFirstMoment)
{
    Start();
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_N, Qt::ControlModifier,
                             NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                                                 QStringLiteral("Anker 2021"))))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    QApplication::processEvents();
    ASSERT_NE(Boom(), nullptr);
    QTreeWidget* lijst = Boom()->cxTreeList1;
    const std::vector<std::string> nieuw = Lijnen();
    ASSERT_GT(nieuw.size(), 1u) << ::testing::PrintToString(nieuw);
    EXPECT_TRUE(lijst->rootIsDecorated()) << "the top line has an expander";

    // The company's page, with the start of the book year on it, is a click away.
    QTreeWidgetItem* bedrijf = Lijn(QStringLiteral("Bedrijfsgegevens"));
    ASSERT_NE(bedrijf, nullptr) << ::testing::PrintToString(nieuw);
    // The user opens its parent line with the expander (the same as Right on it), then clicks the page's line.
    for (QTreeWidgetItem* ouder = bedrijf->parent(); ouder; ouder = ouder->parent())
        ouder->setExpanded(true);
    lijst->scrollToItem(bedrijf);
    QApplication::processEvents();
    hoofd_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(bedrijf).center());
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd_->HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    EXPECT_EQ(pgVasteGegevens, vast->PaginaNr) << hoofd_->HuidigePaginaNaam();
    EXPECT_TRUE(vast->kgBegin->isVisible()) << "\"Aanvang boekjaar\" is on the page";
    FotoIn(QCoreApplication::applicationDirPath(), hoofd_.get(), QStringLiteral("new_return_tree.png"));

    // The same return closed and opened again: the same lines on the same start page.
    Gewijzigd = false;
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd_->DocumentOpen());
    EXPECT_EQ(nullptr, Lijn(QStringLiteral("Bedrijfsgegevens"))) << "without a return the page is not offered";
    Openen(QStringLiteral("Anker 2021"));
    QApplication::processEvents();
    EXPECT_EQ(nieuw, Lijnen());
}

} // namespace
} // namespace halvorin::testing
