// A small return typed as an adviser types it, in the program as its entry routine installs it (in-process,
// offscreen, a fresh home): a new client and return through the wizard, the balance sheet and the profit and
// loss account typed into the grids of the annual accounts with mouse clicks and keys while the page tree has
// had the focus, and the taxable amount and the tax read from the overview of "Aangifte".

#include "program_start.h"

#include "common/loop_wait.h"

#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/annual_accounts_overview_dialog.h"
#include "screens/ui/return_screen_parts.h"
#include "screens/ui/fiscal_unity_form.h"
#include "screens/ui/fiscal_unity_member_dialog.h"
#include "screens/ui/statement_form.h"
#include "screens/ui/tax_return_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/preferences_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <QScrollBar>

#include <cstdlib>
#include <map>
#include <span>

namespace halvorin::testing {
namespace {

// The items typed on the rows' pages. The balance sheet closes at both ends, its equity grows by the year's
// profit of 400,000.
constexpr TPost kKleineAangifte[] = {
    {121, "Omzet", "1000000"},
    {139, "Lonen", "600000"},
    {36, "Aandelenkapitaal", "18000", "18000"},
    {39, "Winst boekjaar", "400000"},
    {34, "Bank", "418000", "18000"},
};

class GetypteAangifte : public TProgrammaStart<> {
protected:
    // The user has the main window's keyboard; he does not look for the filing module's storage area.
    GetypteAangifte() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    }

    // The program started, a new return, and on its page a fiscal unity of the return's company with two
    // subsidiaries; false when that failed.
    bool FiscaleEenheidGemaakt()
    {
        Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return false;
        MaakFiscaleEenheid(*hoofd_);
        return !HasFatalFailure();
    }

    // The row's page; the user has worked in the page tree (it has the focus he gave it with a click), then
    // clicks the cells of the item grid and types.
    void TypPost(TXqHoofdForm& hoofd, const TPost& post)
    {
        const TJaarstukRij* rij = ZoekJaarstukRij(post.Rij);
        ASSERT_NE(rij, nullptr);
        ASSERT_TRUE(hoofd.GaNaarPagina(rij->Omschrijving)) << rij->Omschrijving;
        QApplication::processEvents();
        // The user works in the main window: it has the keyboard.
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
        ASSERT_NE(boom, nullptr);
        QTreeWidget* t = boom->cxTreeList1;
        ASSERT_NE(t->currentItem(), nullptr);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->currentItem()).center());
        QApplication::processEvents();
        ASSERT_TRUE(t->hasFocus());
        const std::string pagina = hoofd.HuidigePaginaNaam();

        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->DetailPagina());
        TKolomGrid* grid = form->Detail->ItemGrid[static_cast<std::size_t>(form->Detail->Soort())];
        TypInCel(grid, 0, 0, QString::fromLatin1(post.Omschrijving));
        // The amount: a click on the cell, the figure, and a look at the editor before Tab.
        KlikCel(grid, 1, 0);
        TypToetsen(QString::fromLatin1(post.Bedrag));
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Editor()->text(), QString::fromLatin1(post.Bedrag));
        if (post.Rij == 121)
            Schermafdruk(&hoofd, "typed_return_editing.png");
        DrukToets(Qt::Key_Tab);
        if (post.VorigJaar)
            TypInCel(grid, 3, 0, QString::fromLatin1(post.VorigJaar));
        // The keys stayed on the page: the tree did not jump to another one.
        EXPECT_EQ(hoofd.HuidigePaginaNaam(), pagina);
    }

    // A fiscal unity made on its page: the box ticked, and the two subsidiaries added one by one through their
    // dialog. The parent keeps no name of its own, as the wizard leaves it.
    void MaakFiscaleEenheid(TXqHoofdForm& hoofd,
                            std::span<const std::pair<const char*, const char*>> dochters = kDochters)
    {
        Actie("kqFiscaleEenheid")->trigger();
        QApplication::processEvents();
        auto* fe = dynamic_cast<TsubFrmFiscEen*>(hoofd.HuidigeSubForm());
        ASSERT_NE(fe, nullptr);
        Klik(fe->cbIsFiscaleEenheid);
        for (const auto& [naam, nummer] : dochters) {
            auto gedaan = std::make_shared<std::size_t>(0);
            auto afgelopen = std::make_shared<bool>(false);
            Speel({Bij<TFE_NAWDlg>([naam = naam, nummer = nummer](TFE_NAWDlg& d) {
                      TypInCel(d.kgCompanyName, 0, 0, QString::fromLatin1(naam));
                      TypInCel(d.kgVgFiscNr, 0, 0, QString::fromLatin1(nummer));
                      Klik(d.ebClose);
                  })},
                  gedaan, afgelopen);
            Klik(fe->ebHoldingAdd);
            *afgelopen = true;
            ASSERT_EQ(*gedaan, 1u) << ::testing::PrintToString(gebruiker_.meldingen);
        }
        ASSERT_EQ(hoofd.HlvWinstData1().SlaveCount(), static_cast<int>(dochters.size()) + 1);
    }

    // The annual accounts, with F6 pressed until the given member is shown (0 the parent).
    TSubFrmJaarstuk* JaarstukVanLid(TXqHoofdForm& hoofd, int lid)
    {
        Actie("kqJaarstukken")->trigger();
        QApplication::processEvents();
        auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        EXPECT_NE(jaarstuk, nullptr);
        hoofd.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        for (int i = 0; jaarstuk && i < 8 && jaarstuk->PakketIndex() != lid; ++i)
            DrukF6();
        EXPECT_TRUE(jaarstuk && jaarstuk->PakketIndex() == lid);
        return jaarstuk;
    }
    static void DrukF6()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_F6);
        QApplication::processEvents();
    }

    static constexpr std::pair<const char*, const char*> kDochters[] = {{"Dochter Een B.V.", "800009903"},
                                                                      {"Dochter Twee B.V.", "800009915"}};

    // The program started with a new return, the two pages of the annual accounts visited, and the items
    // typed on their rows' pages.
    TXqHoofdForm& StartEnTyp(std::span<const TPost> posten)
    {
        TXqHoofdForm& hoofd = Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return hoofd;
        for (const char* pagina : {"Balans", "Winst- en verliesrekening"}) {
            EXPECT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
            QApplication::processEvents();
        }
        for (const TPost& post : posten) {
            TypPost(hoofd, post);
            if (HasFatalFailure())
                break;
        }
        return hoofd;
    }

    // The value shown beside a caption on a page (a calculated label on the caption's line).
    static std::string WaardeNaast(QWidget* pagina, const std::string& caption)
    {
        for (THlvCustomLabel* label : pagina->findChildren<THlvCustomLabel*>()) {
            if (TrimSpaties(label->Caption()) != caption || !label->isVisible())
                continue;
            const QPoint plek = label->mapTo(pagina, QPoint(0, 0));
            for (TCalcLabel* waarde : pagina->findChildren<TCalcLabel*>()) {
                const QPoint w = waarde->mapTo(pagina, QPoint(0, 0));
                if (waarde != label && waarde->isVisible() && w.x() > plek.x() && std::abs(w.y() - plek.y()) <= 6)
                    return TrimSpaties(waarde->Caption());
            }
        }
        return "<none>";
    }
};

TEST_F(GetypteAangifte, ASmallReturnTypedIntoTheGridsGivesItsTaxOnTheOverview)
{
    TXqHoofdForm& hoofd = StartEnTyp(kKleineAangifte);
    if (HasFailure())
        return;

    // Esc cancels a figure being typed and stays on the page.
    {
        ASSERT_TRUE(hoofd.GaNaarPagina(ZoekJaarstukRij(121)->Omschrijving));
        QApplication::processEvents();
        const std::string pagina = hoofd.HuidigePaginaNaam();
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        TKolomGrid* grid = form->Detail->ItemGrid[static_cast<std::size_t>(form->Detail->Soort())];
        KlikCel(grid, 1, 0);
        TypToetsen(QStringLiteral("99"));
        DrukToets(Qt::Key_Escape);
        EXPECT_EQ(hoofd.HuidigePaginaNaam(), pagina);
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Editor()->text(), QStringLiteral("1000000"));
        DrukToets(Qt::Key_Tab);
    }

    // The overview of "Aangifte": a profit of 400,000 is the taxable amount, its tax 75,500.
    ASSERT_TRUE(hoofd.GaNaarPagina("Overzicht belastingberekening"));
    QApplication::processEvents();
    auto* aangifte = dynamic_cast<TsubFrmAangifte*>(hoofd.HuidigeSubForm());
    ASSERT_NE(aangifte, nullptr);
    QWidget* overzicht = aangifte->Nb->Pagina(0);
    EXPECT_EQ(WaardeNaast(overzicht, "Saldo fiscale winst"), "400.000");
    EXPECT_EQ(WaardeNaast(overzicht, "Belastbaar bedrag"), "400.000");
    EXPECT_EQ(WaardeNaast(overzicht, "Belasting"), "75.500");
    Schermafdruk(&hoofd, "typed_return_overview.png");
}

// A fiscal unity made on its page as a user makes it (the parent without a name of its own), then the annual
// accounts of a subsidiary: F6 to it, a click on "Balans" in the page tree, "Terug" back to its data page. The
// framework puts the focus in the first field there, the company name, which the user never clicked: it shows
// the name, and Tab, Enter or a click elsewhere leave every member's name as it was.
TEST_F(GetypteAangifte, KeysOnASubsidiarysDataPageNeverEmptyItsName)
{
    if (!FiscaleEenheidGemaakt())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    THlvWinstData& winst = hoofd.HlvWinstData1();
    ASSERT_EQ(winst.SlaveCount(), 3);
    const auto namen = [&winst] {
        std::vector<std::string> n;
        for (int i = 0; i < winst.SlaveCount(); ++i)
            n.push_back(winst.GetSlave(i)->Bedrijfsnaam);
        return n;
    };
    const std::vector<std::string> voor = namen();
    EXPECT_EQ(voor[1], kDochters[0].first);
    EXPECT_EQ(voor[2], kDochters[1].first);

    // F6 to the parent, F6 to the first subsidiary.
    TSubFrmJaarstuk* jaarstuk = JaarstukVanLid(hoofd, 1);
    if (HasFailure())
        return;
    auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    QTreeWidget* t = boom->cxTreeList1;
    const QList<QTreeWidgetItem*> balans = t->findItems(QStringLiteral("Balans"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(balans.isEmpty());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(balans.front()).center());
    QApplication::processEvents();
    ASSERT_EQ(hoofd.HuidigePaginaNaam(), "Balans");
    QAction* terug = Actie("axTerug");
    QToolButton* knop = nullptr;
    for (QToolBar* balk : hoofd.findChildren<QToolBar*>())
        if (auto* k = dynamic_cast<QToolButton*>(balk->widgetForAction(terug)); k && k->isVisible())
            knop = k;
    ASSERT_NE(knop, nullptr);
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(hoofd.HuidigePaginaNaam(), "Gegevens jaarstuk");
    ASSERT_EQ(jaarstuk->PakketIndex(), 1);

    // Where the focus now is, the company name shows as it is.
    TKolomGrid* naam = jaarstuk->Algemeen->kgCompanyName;
    if (naam->Editor() && naam->Editor()->isVisible()) {
        EXPECT_EQ(naam->Editor()->text(), QString::fromLatin1(kDochters[0].first));
    }
    Schermafdruk(&hoofd, "subsidiary_data_page.png");
    for (Qt::Key toets : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab}) {
        DrukToets(toets);
        EXPECT_EQ(namen(), voor) << toets;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QApplication::processEvents();
    EXPECT_EQ(namen(), voor);
    // The chooser lists every member by name: the parent without a name of its own by the return's company.
    const auto keuzelijst = [&hoofd, &jaarstuk] {
        QStringList regels;
        QTest::mouseClick(jaarstuk->sbDrop, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < jaarstuk->lbDrop->count(); ++i)
            regels << jaarstuk->lbDrop->item(i)->text();
        Schermafdruk(&hoofd, "subsidiary_chooser.png");
        QTest::keyClick(jaarstuk->lbDrop, Qt::Key_Escape);
        QApplication::processEvents();
        return regels;
    };
    EXPECT_EQ(keuzelijst(), QStringList({"Fiscale eenheid", "M: Drukkerij Het Anker B.V. [812345678]",
                                         "D: Dochter Een B.V. [800009903]", "D: Dochter Twee B.V. [800009915]"}));

    // A name typed for the parent on the fiscal-unity page is the one listed.
    Actie("kqFiscaleEenheid")->trigger();
    QApplication::processEvents();
    auto* fe = dynamic_cast<TsubFrmFiscEen*>(hoofd.HuidigeSubForm());
    ASSERT_NE(fe, nullptr);
    TypInCel(fe->kgMoederNaam, 0, 0, QStringLiteral("Anker Holding B.V."));
    EXPECT_EQ(winst.GetSlave(0)->Bedrijfsnaam, "Anker Holding B.V.");
    Actie("kqJaarstukken")->trigger();
    QApplication::processEvents();
    jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(jaarstuk, nullptr);
    ASSERT_TRUE(jaarstuk->sbDrop->isVisible());
    EXPECT_EQ(keuzelijst().value(1), QStringLiteral("M: Anker Holding B.V. [812345678]"));
    EXPECT_EQ(namen()[1], kDochters[0].first);
}

// A figure being typed in a subsidiary's item, not yet confirmed, when the user presses F6 for the next member
// or Ctrl+S: it is kept in that subsidiary's item, and it goes to no other member.
TEST_F(GetypteAangifte, AFigureBeingTypedStaysWithItsMemberOnF6AndOnSaving)
{
    if (!FiscaleEenheidGemaakt())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    TSubFrmJaarstuk* jaarstuk = JaarstukVanLid(hoofd, 1);
    if (HasFailure())
        return;
    THlvWinstData& winst = hoofd.HlvWinstData1();
    const TJaarstukRij* bank = ZoekJaarstukRij(34);
    ASSERT_NE(bank, nullptr);
    const auto commercieel = [&winst](int lid) {
        long double som = 0;
        if (TLRowData* rij = winst.GiveRowData(lid, 34))
            for (int i = 0; i < rij->Count(); ++i)
                som += rij->GetItem(i)->Commerc;
        return som;
    };
    // The key that ends the typing, and the member shown after it.
    const std::pair<QKeySequence, int> kEinden[] = {{QKeySequence(Qt::Key_F6), 2},
                                                   {QKeySequence(Qt::CTRL | Qt::Key_S), 2}};
    long double verwacht[3] = {0, 0, 0};
    for (const auto& [toets, daarna] : kEinden) {
        ASSERT_TRUE(hoofd.GaNaarPagina(bank->Omschrijving));
        QApplication::processEvents();
        ASSERT_TRUE(jaarstuk->DetailPagina());
        const int lid = jaarstuk->PakketIndex();
        TKolomGrid* grid = jaarstuk->Detail->ItemGrid[static_cast<std::size_t>(jaarstuk->Detail->Soort())];
        // The first subsidiary gets a confirmed item before the one being typed.
        const int regel = lid == 1 ? 1 : 0;
        if (lid == 1) {
            TypInCel(grid, 0, 0, QStringLiteral("Kas"));
            TypInCel(grid, 1, 0, QStringLiteral("500"));
            verwacht[lid] += 500;
        }
        TypInCel(grid, 0, regel, QStringLiteral("Rekening-courant"));
        KlikCel(grid, 1, regel);
        const QString bedrag = lid == 1 ? QStringLiteral("12345") : QStringLiteral("777");
        TypToetsen(bedrag);
        ASSERT_EQ(grid->Editor()->text(), bedrag);
        QTest::keyClick(QApplication::focusWidget(), toets[0].key(), toets[0].keyboardModifiers());
        QApplication::processEvents();
        verwacht[lid] += bedrag.toInt();
        EXPECT_EQ(jaarstuk->PakketIndex(), daarna) << toets.toString().toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(commercieel(i), verwacht[i]) << toets.toString().toStdString() << " member " << i;
    }
    Schermafdruk(&hoofd, "subsidiary_figure_saved.png");

    // Back to the first subsidiary: its item shows, with its figure, however many lines the other one had.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_EQ(jaarstuk->PakketIndex(), 1);
    ASSERT_TRUE(jaarstuk->DetailPagina());
    TKolomGrid* grid = jaarstuk->Detail->ItemGrid[static_cast<std::size_t>(jaarstuk->Detail->Soort())];
    EXPECT_EQ(grid->Model().RowCount() - grid->Model().FixedRows(), winst.GiveRowData(1, 34)->Count());
    EXPECT_EQ(QString::fromStdString(grid->GetCells(1, grid->Model().GridRij(1))).trimmed().remove(QLatin1Char('.')),
              QStringLiteral("12345"));
    Schermafdruk(&hoofd, "subsidiary_figure_back.png");
}

// The overview of the annual accounts (Alt+F7 from the return's page) after figures were typed for the second
// subsidiary: "Fiscale eenheid" in the chooser shows the consolidation, not the member typed last; the next
// overview opens on the entry the user left the last one on, never on a member he did not choose.
TEST_F(GetypteAangifte, TheOverviewShowsThePackageItsChooserNames)
{
    if (!FiscaleEenheidGemaakt())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    const TJaarstukRij* bank = ZoekJaarstukRij(34);
    ASSERT_NE(bank, nullptr);
    TSubFrmJaarstuk* jaarstuk = JaarstukVanLid(hoofd, 1);
    for (const auto& [lid, bedrag] : {std::pair{1, "12345"}, std::pair{2, "777"}}) {
        ASSERT_NE(jaarstuk, nullptr);
        if (jaarstuk->PakketIndex() != lid)
            DrukF6();
        ASSERT_EQ(jaarstuk->PakketIndex(), lid);
        ASSERT_TRUE(hoofd.GaNaarPagina(bank->Omschrijving));
        QApplication::processEvents();
        ASSERT_TRUE(jaarstuk->DetailPagina());
        TKolomGrid* grid = jaarstuk->Detail->ItemGrid[static_cast<std::size_t>(jaarstuk->Detail->Soort())];
        TypInCel(grid, 0, 0, QStringLiteral("Bank"));
        TypInCel(grid, 1, 0, QString::fromLatin1(bedrag));
    }
    ASSERT_EQ(hoofd.HlvWinstData1().ActiveSlaveIndex(), 2);
    Actie("kqAangifte")->trigger();
    QApplication::processEvents();

    // What one overview shows: the chooser's text and the total assets this year, per entry the user steps to.
    struct Gezien {
        std::string keuze;
        std::string totaal;
        int pakket;
    };
    const auto kijk = [](TBalansDlg& d) {
        return Gezien{VanQString(d.cbActivePack->currentText()), Trim(d.kgTotAct->GetCells(0, 0)),
                      WinstDataVanHoofdForm()->ActiveSlaveIndex()};
    };
    // Alt+F7; in the overview the steps given (F6 forward, Alt+F6 back, through the dialog's actions of those
    // keys), each seen; then "Sluiten".
    const auto overzicht = [&](std::vector<bool> toetsen) {
        std::vector<Gezien> gezien;
        EXPECT_TRUE(ToetsInHoofd(Qt::Key_F7, Qt::AltModifier, {Bij<TBalansDlg>([&](TBalansDlg& d) {
                                     gezien.push_back(kijk(d));
                                     for (const bool volgende : toetsen) {
                                         (volgende ? d.kqVolgJaarstuk : d.kqVorgJaarstuk)->trigger();
                                         gezien.push_back(kijk(d));
                                     }
                                     Klik(d.ebSluiten);
                                 })}));
        return gezien;
    };
    const bool terug = false, verder = true;
    const std::vector<Gezien> eerste = overzicht({terug, verder, terug});
    ASSERT_EQ(eerste.size(), 4u);
    EXPECT_EQ(eerste[0].keuze, "Fiscale eenheid");
    EXPECT_EQ(eerste[0].pakket, -1);
    EXPECT_EQ(eerste[1].keuze, "D:Dochter Twee B.V.");
    EXPECT_EQ(eerste[1].pakket, 2);
    EXPECT_NE(eerste[1].totaal.find("777"), std::string::npos) << eerste[1].totaal;
    EXPECT_EQ(eerste[2].keuze, "Fiscale eenheid");
    EXPECT_EQ(eerste[0].totaal, eerste[2].totaal);
    EXPECT_NE(eerste[0].totaal, eerste[1].totaal);

    // Left on the second subsidiary: the next overview opens there; the one after that on the fiscal unity the
    // user stepped on to.
    const std::vector<Gezien> tweede = overzicht({verder});
    ASSERT_EQ(tweede.size(), 2u);
    EXPECT_EQ(tweede[0].keuze, "D:Dochter Twee B.V.");
    EXPECT_EQ(tweede[0].pakket, 2);
    EXPECT_EQ(tweede[0].totaal, eerste[1].totaal);
    EXPECT_EQ(tweede[1].keuze, "Fiscale eenheid");
    const std::vector<Gezien> derde = overzicht({});
    ASSERT_EQ(derde.size(), 1u);
    EXPECT_EQ(derde[0].keuze, "Fiscale eenheid");
    EXPECT_EQ(derde[0].pakket, -1);
    EXPECT_EQ(derde[0].totaal, eerste[0].totaal);
}

// A fiscal unity of the parent and five subsidiaries: the consolidated page lists every member's line, the
// sixth behind a scroll bar, and the last subsidiary's amount can be scrolled to and read.
TEST_F(GetypteAangifte, TheConsolidatedPageScrollsToEveryMembersLine)
{
    static constexpr std::pair<const char*, const char*> kVijf[] = {{"Dochter Een B.V.", "800010000"},
                                                                   {"Dochter Twee B.V.", "800010073"},
                                                                   {"Dochter Drie B.V.", "800010140"},
                                                                   {"Dochter Vier B.V.", "800010218"},
                                                                   {"Dochter Vijf B.V.", "800010280"}};
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    MaakFiscaleEenheid(*hoofd_, kVijf);
    if (HasFatalFailure())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    TSubFrmJaarstuk* jaarstuk = JaarstukVanLid(hoofd, 5);
    if (HasFailure())
        return;
    const TJaarstukRij* bank = ZoekJaarstukRij(34);
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(hoofd.GaNaarPagina(bank->Omschrijving));
    QApplication::processEvents();
    ASSERT_TRUE(jaarstuk->DetailPagina());
    TKolomGrid* grid = jaarstuk->Detail->ItemGrid[static_cast<std::size_t>(jaarstuk->Detail->Soort())];
    TypInCel(grid, 0, 0, QStringLiteral("Bank vijf"));
    TypInCel(grid, 1, 0, QStringLiteral("5555"));

    // F6 on to the consolidated view of the same row.
    for (int i = 0; i < 8 && jaarstuk->PakketIndex() >= 0; ++i)
        DrukF6();
    ASSERT_LT(jaarstuk->PakketIndex(), 0);
    ASSERT_TRUE(hoofd.GaNaarPagina(bank->Omschrijving));
    QApplication::processEvents();
    ASSERT_EQ(jaarstuk->Detail->Soort(), 1);
    TKolomGrid* leden = jaarstuk->Detail->kgOthers;
    ASSERT_TRUE(leden->isVisible());
    ASSERT_EQ(leden->Model().RowCount() - leden->Model().FixedRows(), 6);
    QScrollBar* balk = leden->verticalScrollBar();
    ASSERT_TRUE(balk->isVisible()) << "six members' lines in a list of five";
    EXPECT_GT(balk->maximum(), 0);
    // The list keeps its place above the totals, and its columns stay over theirs.
    TKolomGrid* totaal = jaarstuk->Detail->kgOthersTotal;
    EXPECT_LE(leden->geometry().bottom(), totaal->geometry().top());
    EXPECT_EQ(leden->CellRect(1, 0).left() + leden->x(), totaal->CellRect(1, 0).left() + totaal->x());
    Schermafdruk(&hoofd, "consolidated_members_scroll.png");

    // The user clicks the scroll bar's lower arrow: the last subsidiary's line shows with its amount.
    for (int i = 0; i < 3 && balk->value() < balk->maximum(); ++i) {
        QTest::mouseClick(balk, Qt::LeftButton, {}, QPoint(balk->width() / 2, balk->height() - 4));
        QApplication::processEvents();
    }
    EXPECT_EQ(balk->value(), balk->maximum());
    const int laatste = leden->Model().RowCount() - 1;
    EXPECT_TRUE(leden->CellRect(1, laatste).isValid() &&
                leden->viewport()->rect().contains(leden->CellRect(1, laatste)))
        << "the sixth line is in sight";
    EXPECT_NE(QString::fromStdString(leden->GetCells(0, laatste)).indexOf(QStringLiteral("Vijf")), -1)
        << leden->GetCells(0, laatste);
    EXPECT_EQ(QString::fromStdString(leden->GetCells(1, laatste)).trimmed().remove(QLatin1Char('.')),
              QStringLiteral("5555"));
    Schermafdruk(&hoofd, "consolidated_members_scrolled.png");
    Schermafdruk(leden, "consolidated_members_list.png");
}

// The preferences as the user sets them in "Voorkeuren": "Selecteer inhoud veld bij binnenkomst" shows a cell's
// whole figure selected when he clicks the cell (without it the caret stands at its end), and what he types
// replaces it. "Hints" off hides the main window's hints; on, a hint shows after the hint pause.
TEST_F(GetypteAangifte, ThePreferencesSelectACellsFigureOnEntryAndShowOrHideTheHints)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TypPost(hoofd, kKleineAangifte[0]);
    if (HasFatalFailure())
        return;
    const auto voorkeuren = [this](const std::function<void(TfrmInstellingen&)>& zet) {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([zet](TfrmInstellingen& d) {
                             zet(d);
                             for (QPushButton* knop : d.findChildren<QPushButton*>())
                                 if (knop->text() == QStringLiteral("OK")) {
                                     Klik(knop);
                                     return;
                                 }
                             ADD_FAILURE() << "no OK button";
                             d.reject();
                         })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    };
    // Clicks the amount cell of the item typed on the page; gives the text selected when its editor opened.
    const auto klikBedrag = [&hoofd](TKolomGrid*& grid, QString& geselecteerd) {
        NaarItemGrid(hoofd, kKleineAangifte[0].Rij, grid);
        ASSERT_NE(grid, nullptr);
        KlikCel(grid, 1, 0);
        ASSERT_NE(grid->Editor(), nullptr);
        ASSERT_TRUE(grid->Editor()->isVisible());
        geselecteerd = grid->Editor()->selectedText();
    };

    TKolomGrid* grid = nullptr;
    QString geselecteerd;
    klikBedrag(grid, geselecteerd);
    if (HasFatalFailure())
        return;
    // Without the preference a cell entered shows its figure with the caret at the end, nothing selected.
    EXPECT_EQ(QString(), geselecteerd);
    DrukToets(Qt::Key_Escape);

    voorkeuren([](TfrmInstellingen& d) {
        EXPECT_FALSE(d.Overstrike()->isChecked());
        Klik(d.Overstrike());
    });
    ASSERT_TRUE(hoofd.Voorkeuren.Overstrikemode);
    klikBedrag(grid, geselecteerd);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(QStringLiteral("1000000"), geselecteerd);
    TypToetsen(QStringLiteral("5"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(QStringLiteral("5"), QString::fromStdString(grid->GetCells(1, grid->Model().FixedRows())).trimmed());

    // A hint of the main window: a tool button's.
    QToolButton* knop = nullptr;
    for (QToolButton* b : hoofd.findChildren<QToolButton*>())
        if (b->isVisible() && !b->toolTip().isEmpty() && b->window() == &hoofd) {
            knop = b;
            break;
        }
    ASSERT_NE(knop, nullptr);
    QToolTip::hideText();
    QTest::mouseMove(knop, knop->rect().center());
    EXPECT_TRUE(WachtAlsHetProgramma([knop] { return QToolTip::isVisible() && QToolTip::text() == knop->toolTip(); }))
        << knop->toolTip().toStdString();
    QTest::mouseMove(&hoofd, QPoint(1, 1));

    voorkeuren([](TfrmInstellingen& d) {
        EXPECT_TRUE(d.Hints()->isChecked());
        Klik(d.Hints());
    });
    ASSERT_FALSE(hoofd.Voorkeuren.Hints);
    QToolTip::hideText();
    QHelpEvent vraag(QEvent::ToolTip, knop->rect().center(), knop->mapToGlobal(knop->rect().center()));
    QApplication::sendEvent(knop, &vraag);
    EXPECT_FALSE(QToolTip::isVisible());
}

// A client new to the program has no return of last year to carry over: the adviser types last year's taxable
// amount on the carry-back page, and this year's loss of 80,000 is set off against it up to that amount.
TEST_F(GetypteAangifte, ALossIsCarriedBackToLastYearsTaxableAmountTypedOnItsPage)
{
    static constexpr TPost kVerlies[] = {{121, "Omzet", "100000"},
                                         {139, "Lonen", "180000"},
                                         {36, "Aandelenkapitaal", "100000", "100000"},
                                         {39, "Winst boekjaar", "-80000"},
                                         {34, "Bank", "20000", "100000"}};
    TXqHoofdForm& hoofd = StartEnTyp(kVerlies);
    if (HasFailure())
        return;
    // The loss on the overview, then its page.
    ASSERT_TRUE(hoofd.GaNaarPagina("Overzicht belastingberekening"));
    QApplication::processEvents();
    auto* aangifte = dynamic_cast<TsubFrmAangifte*>(hoofd.HuidigeSubForm());
    ASSERT_NE(aangifte, nullptr);
    EXPECT_EQ(WaardeNaast(aangifte->Nb->Pagina(0), "Saldo fiscale winst"), "-80.000");
    ASSERT_TRUE(hoofd.GaNaarPagina("3.1 Verliesverrekening Carry back"));
    QApplication::processEvents();
    auto* opgaaf = dynamic_cast<TsubFrmOpgaaf*>(hoofd.HuidigeSubForm());
    ASSERT_NE(opgaaf, nullptr);
    QWidget* pagina = opgaaf->Nb->Pagina(5);
    // The cell on the line of "Belastbaar bedrag 2020", and the figures to its right on that line.
    const int regel = opgaaf->lbVorigJaar->mapTo(pagina, QPoint(0, 0)).y();
    TKolomGrid* cel = nullptr;
    for (TKolomGrid* grid : pagina->findChildren<TKolomGrid*>())
        if (grid->isVisible() && std::abs(grid->mapTo(pagina, QPoint(0, 0)).y() - regel) <= 6)
            cel = grid;
    ASSERT_NE(cel, nullptr);
    ASSERT_TRUE(cel->isEnabled());
    const auto opDeRegel = [pagina, regel, opgaaf] {
        std::map<int, std::string> waarden;
        for (TCalcLabel* w : pagina->findChildren<TCalcLabel*>()) {
            const QPoint plek = w->mapTo(pagina, QPoint(0, 0));
            if (static_cast<QWidget*>(w) != opgaaf->lbVorigJaar && w->isVisible() && std::abs(plek.y() - regel) <= 6)
                waarden[plek.x()] = TrimSpaties(w->Caption());
        }
        std::vector<std::string> rij;
        for (const auto& [x, tekst] : waarden)
            rij.push_back(tekst);
        return rij;
    };

    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    TypInCel(cel, 0, 0, QStringLiteral("50000"));
    ASSERT_TRUE(WachtAlsHetProgramma([] { return !HerberekeningWacht(); }));
    QApplication::processEvents();
    const TAangifteData& a = Aangifte();
    EXPECT_EQ(a.VpArray[181], 80000);
    EXPECT_EQ(a.VpArray[184], 50000);
    EXPECT_EQ(a.VpArray[214], 50000);
    EXPECT_EQ(a.VpArray[241], 30000);
    EXPECT_EQ(opDeRegel(), (std::vector<std::string>{"50.000", "0"}));
    Schermafdruk(&hoofd, "carry_back_typed.png");

    // A taxable amount above the loss takes the whole loss.
    TypInCel(cel, 0, 0, QStringLiteral("120000"));
    ASSERT_TRUE(WachtAlsHetProgramma([] { return !HerberekeningWacht(); }));
    QApplication::processEvents();
    EXPECT_EQ(a.VpArray[214], 80000);
    EXPECT_EQ(a.VpArray[241], 0);
    EXPECT_EQ(a.VpArray[244], 40000);
}

} // namespace
} // namespace halvorin::testing
