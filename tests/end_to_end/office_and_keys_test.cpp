// A new office's first week in the real program (in-process, offscreen, a fresh home, installed as the entry
// routine installs it): the office's own data entered where the program's texts point to, the search keys that
// keep what the user types, the quick search for a return, and the page the user works on kept by printing and
// making a send file.

#include "program_start.h"

#include "admin/ui/db_list.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "foundation/user_interaction.h"
#include "printouts/ui/print_dialog.h"
#include "forms/house_labels.h"
#include "screens/annual_accounts_pages.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_layout.h"
#include "shell/ui/page_tree.h"
#include "workflow/ui/status_page_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/search_dialog.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>

namespace halvorin::testing {
namespace {

class KantoorEnToetsen : public TProgrammaStart<> {
protected:
    KantoorEnToetsen() : TProgrammaStart({.actief = true}) {}

    // A key pressed in the main window as the user does, with the acts on the windows it opens; true when
    // every act ran.
    bool Toets(Qt::Key toets, Qt::KeyboardModifiers shift, std::vector<TDaad> daden)
    {
        hoofd_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        return SpeelTijdens(std::move(daden), [&] { DrukToets(toets, shift); });
    }
};

// Waits in an act until its window has the keyboard and has taken its first focus, as the user waits before
// typing. A window that comes up as another closes is made active, as the window manager does.
void WachtTotActief(QWidget& venster)
{
    if (!venster.isActiveWindow())
        venster.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&venster));
    QApplication::processEvents();
    QApplication::processEvents();
}

// The plain "Zoeken" dialog of a list, which has no class of its own: up and on top of the list.
TDaad BijLijstZoeken(std::function<void(QDialog&)> doe)
{
    const auto venster = [] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return w && w->isVisible() && w->windowTitle() == QStringLiteral("Zoeken") &&
                       !dynamic_cast<TdbBeheerDlg*>(w)
                   ? w
                   : nullptr;
    };
    return {[venster] { return venster() != nullptr; }, [venster, doe] { doe(*venster()); }};
}

// The first start's question about the central settings file, the read-only office view and the maintenance
// all lead to what this program offers; the office's name typed there is the office's from then on.
TEST_F(KantoorEnToetsen, TheOfficesOwnDataAreEnteredWhereTheTextsPointTo)
{
    Start();
    ASSERT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("Kies vervolgens in dit programma in het menu Instellingen \r\n"
                                  "voor \"Instellingenbestanden\". "));
    for (const std::string& melding : gebruiker_.meldingen)
        EXPECT_EQ(melding.find("QOB"), std::string::npos) << melding;
    EXPECT_TRUE(Actie("axInstellingenbestanden")->isEnabled());

    QString noot;
    bool nootZichtbaar = false;
    bool startQob = true;
    ASSERT_TRUE(Voer("axKantoorgegevens", {Bij<TdlgShowKantoor>([&](TdlgShowKantoor& d) {
        noot = d.LNoot->text();
        nootZichtbaar = d.LNoot->isVisible();
        startQob = d.LStartQob->isVisible();
        Schermafdruk(&d, "office_view_points_to_maintenance.png");
        Klik(d.bbSluiten);
    })}));
    EXPECT_TRUE(nootZichtbaar);
    EXPECT_EQ(noot, QStringLiteral("Kantoorgegevens wijzigen en nieuwe kantoren invoeren doet u in het menu "
                                   "Instellingen met \"Kantoren beheren...\" en de knop \"Wijzig gegevens\"."));
    EXPECT_FALSE(startQob) << "the administrator is not sent elsewhere";
    // The item the note names is in the menu for the user who set up the database.
    QAction* beheren = Actie("axKantorenBeheren");
    ASSERT_NE(beheren, nullptr);
    EXPECT_TRUE(beheren->isVisible());
    EXPECT_EQ(beheren->text(), QStringLiteral("Kantoren beheren..."));

    ASSERT_TRUE(Voer("axKantorenBeheren",
                     {Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbWijzig); }),
                      Bij<TdlgKantoorDB>([](TdlgKantoorDB& d) {
                          QTest::mouseClick(d.kgKantoorNaam, Qt::LeftButton);
                          QTest::keyClick(d.kgKantoorNaam, Qt::Key_A, Qt::ControlModifier);
                          QTest::keyClicks(d.kgKantoorNaam, QStringLiteral("Adviesbureau De Toren"));
                          Klik(d.bbOk);
                      }),
                      // Back in the maintenance once it shows the office again after the editor closed.
                      TDaad{[] {
                                auto* d = Venster<TdlgWijzigKantoor>();
                                return d && d->Weergave->Waarde("Naam") == "Adviesbureau De Toren";
                            },
                            [] { Klik(Venster<TdlgWijzigKantoor>()->bbSluiten); }}}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    std::string getoond;
    ASSERT_TRUE(Voer("axKantoorgegevens", {Bij<TdlgShowKantoor>([&getoond](TdlgShowKantoor& d) {
        getoond = d.Waarde("Naam");
        Klik(d.bbSluiten);
    })}));
    EXPECT_EQ(getoond, "Adviesbureau De Toren");
}

// F3: what the user types at once lands in the search field; Down takes him to the results and Enter on one goes
// to its page.
TEST_F(KantoorEnToetsen, F3TakesTypingAtOnceAndEnterGoesToTheChosenPage)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const std::string voor = hoofd_->HuidigePaginaNaam();
    QString getypt;
    QString gekozen;
    ASSERT_TRUE(Toets(Qt::Key_F3, Qt::NoModifier, {Bij<TdlgZoeken>([&](TdlgZoeken& d) {
        WachtTotActief(d);
        TypToetsen(QStringLiteral("verliesverrekening"));
        getypt = d.SearchKey1->text();
        QTRY_VERIFY(d.HlvListBox1->count() > 0);
        Schermafdruk(&d, "search_typed_at_once.png");
        DrukToets(Qt::Key_Down);
        ASSERT_TRUE(d.HlvListBox1->hasFocus());
        gekozen = d.HlvListBox1->currentItem()->text();
        DrukToets(Qt::Key_Return);
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(getypt, QStringLiteral("verliesverrekening"));
    ASSERT_FALSE(gekozen.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closed the dialog";
    EXPECT_NE(hoofd_->HuidigePaginaNaam(), voor);
}

// "Openen aangifte": F12 ("alle bestanden") and OK on an empty value show the list of returns; in that list
// Ctrl+F takes the typed name at once, and Enter on the row found opens its return.
TEST_F(KantoorEnToetsen, TheQuickSearchListsTheReturnsAndTheListsSearchTakesTyping)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Gewijzigd = false;
    int rijen = 0;
    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& d) {
                                      WachtTotActief(d);
                                      DrukToets(Qt::Key_F12);
                                  }),
                                  Bij<TdbBeheerDlg>([&rijen](TdbBeheerDlg& d) {
                                      rijen = d.ListView1->topLevelItemCount();
                                      Klik(d.ebClose);
                                  })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(rijen, 1);
    // The list closed without a choice: the open return stays open.
    ASSERT_TRUE(hoofd_->DocumentOpen());

    QString getypt;
    QString gevonden;
    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& d) {
                                      WachtTotActief(d);
                                      d.LabeledEdit1->selectAll();
                                      DrukToets(Qt::Key_Delete);
                                      DrukToets(Qt::Key_Return);
                                  }),
                                  Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) {
                                      WachtTotActief(d);
                                      d.ListView1->setFocus();
                                      DrukToets(Qt::Key_F, Qt::ControlModifier);
                                  }),
                                  BijLijstZoeken([&getypt](QDialog& z) {
                                      WachtTotActief(z);
                                      TypToetsen(QStringLiteral("Drukkerij"));
                                      if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                                          getypt = edit->text();
                                      Schermafdruk(&z, "return_list_search_typed.png");
                                      DrukToets(Qt::Key_Return);
                                      // Esc closes the search; the list's act waits until it has.
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                                  }),
                                  Bij<TdbBeheerDlg>([&gevonden](TdbBeheerDlg& d) {
                                      WachtTotActief(d);
                                      QTRY_VERIFY(d.ListView1->currentItem() != nullptr);
                                      ASSERT_NE(d.ListView1->currentItem(), nullptr);
                                      gevonden = d.ListView1->currentItem()->text(4);
                                      d.ListView1->setFocus();
                                      DrukToets(Qt::Key_Return);
                                  })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(getypt, QStringLiteral("Drukkerij"));
    EXPECT_EQ(gevonden, QStringLiteral("Drukkerij Het Anker B.V."));
    EXPECT_TRUE(hoofd_->DocumentOpen());
}

// Ctrl+P and "Verzendbestand maken" leave the user on the page he works on.
TEST_F(KantoorEnToetsen, PrintingAndMakingASendFileKeepTheUsersPage)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const TJaarstukRij* omzet = ZoekJaarstukRij(121);
    ASSERT_NE(omzet, nullptr);
    ASSERT_TRUE(hoofd_->GaNaarPagina(omzet->Omschrijving));
    QApplication::processEvents();
    const std::string pagina = hoofd_->HuidigePaginaNaam();
    std::string achter;
    ASSERT_TRUE(Toets(Qt::Key_P, Qt::ControlModifier, {Bij<TkxDruk>([&](TkxDruk& d) {
        achter = hoofd_->HuidigePaginaNaam();
        Klik(d.btSluiten);
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(achter, pagina) << "behind the print dialog";
    EXPECT_EQ(hoofd_->HuidigePaginaNaam(), pagina);

    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {Bij<TkxDlgBapiTeken>([&](TkxDlgBapiTeken& d) {
                                                     achter = hoofd_->HuidigePaginaNaam();
                                                     Klik(d.bbDoorgaan);
                                                 }),
                                                 Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bClose); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(achter, pagina) << "behind the send settings";
    EXPECT_EQ(hoofd_->HuidigePaginaNaam(), pagina);
    // The whole way to a send file in the storage area.
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
                                                 Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bbKeepSending); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(hoofd_->HuidigePaginaNaam(), pagina) << ::testing::PrintToString(gebruiker_.meldingen);
}

// Every row caption of the annual accounts' section pages shows whole, also on the pages with extra columns.
TEST_F(KantoorEnToetsen, TheSectionPagesShowTheirRowCaptionsWhole)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Actie("kqJaarstukken")->trigger();
    QApplication::processEvents();
    auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd_->HuidigeSubForm());
    ASSERT_NE(jaarstuk, nullptr);
    const std::vector<int>& secties = JaarstukSecties();
    int bekeken = 0;
    for (std::size_t s = 0; s < secties.size(); ++s) {
        const std::string& pagina = jaarstuk->PaginaTabel()[static_cast<std::size_t>(secties[s])].Tekst;
        SCOPED_TRACE(pagina);
        ASSERT_TRUE(hoofd_->GaNaarPagina(pagina));
        QApplication::processEvents();
        for (TNewLabel* label : jaarstuk->Totalen->RijLabels) {
            if (!label->isVisible())
                continue;
            ++bekeken;
            const QFontMetrics maat(label->font());
            EXPECT_LE(maat.horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
        if (s == 1)
            Schermafdruk(hoofd_.get(), "section_page_captions_whole.png");
    }
    EXPECT_GT(bekeken, 100);
}

// "Ontvangen SBA's" in the page tree opens its page, which says why it lists nothing while the
// client-administration program is not there.
TEST_F(KantoorEnToetsen, TheReceivedAssessmentMessagesPageSaysWhyItIsEmpty)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Actie("kqAlgemeen")->trigger();
    QApplication::processEvents();
    auto* boom = hoofd_->findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    const QList<QTreeWidgetItem*> gevonden =
        boom->cxTreeList1->findItems(QStringLiteral("Ontvangen SBA's"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(gevonden.size(), 1);
    QTreeWidget* t = boom->cxTreeList1;
    t->scrollToItem(gevonden.front());
    hoofd_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(gevonden.front()).center());
    QApplication::processEvents();
    EXPECT_EQ(hoofd_->HuidigePaginaNaam(), "EKAs");
    auto* status = dynamic_cast<TsubFrmStatus*>(hoofd_->HuidigeSubForm());
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->LGeenKlantprogramma, nullptr);
    EXPECT_TRUE(status->LGeenKlantprogramma->isVisible());
    EXPECT_TRUE(status->LGeenKlantprogramma->text().contains(QStringLiteral("klantadministratieprogramma")));
    EXPECT_FALSE(status->dbGridAanslagen->isVisible());
    Schermafdruk(hoofd_.get(), "received_assessment_messages_page.png");
}

} // namespace
} // namespace halvorin::testing
