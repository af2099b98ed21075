// The general page of the annual accounts and the change pages of a subsidiary: the company data per
// package, the file and print buttons, the change boxes and the questions that open further ones.

#include "../forms/modal_helpers.h"
#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "return_screens_fixture.h"
#include "screen_test_support.h"
#include "screens/print_part_hook.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_general_pages.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTemporaryDir>

#include <fstream>

namespace halvorin::test {
namespace {

class AnnualAccountsGeneral : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        form = dynamic_cast<TSubFrmJaarstuk*>(
            hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); }));
        ASSERT_NE(form, nullptr);
        alg = form->Algemeen;
        Aangifte().Strings[1] = "Holding B.V.";
        Aangifte().Strings[4] = "800000006";
        winst.SetFiscaleEenheid(true);
        winst.AddSlave();
        winst.GetSlave(0)->FiscNum = "800000006";
        winst.GetSlave(1)->Bedrijfsnaam = "Dochter B.V.";
        winst.GetSlave(1)->FiscNum = "123";
        winst.ActivateMaster();
        ZetDrukOnderdeel([this](int deel, bool, bool) { delen.push_back(deel); });
    }
    void TearDown() override
    {
        ZetDrukOnderdeel(nullptr);
        ZetPakketBestandVraag(nullptr);
        ReturnScreens::TearDown();
    }
    bool NaarJaarstuk(int pagina) { return Naar(2, pagina); }
    // Shows the package at the chooser position (0 the fiscal unity, 1 the parent, 2 the subsidiary).
    void Kies(int positie, int pagina = 0)
    {
        ASSERT_TRUE(NaarJaarstuk(pagina));
        form->KiesJaarstuk(positie);
        Verwerk();
    }

    // The whole page as the main window shows it (the test window is smaller).
    void Beeld(const char* naam)
    {
        form->resize(780, 560);
        Verwerk();
        Schermafdruk(form, naam);
    }

    TSubFrmJaarstuk* form = nullptr;
    TJaarstukAlgemeen* alg = nullptr;
    std::vector<int> delen;
};

TEST_F(AnnualAccountsGeneral, CompanyDataAndFileButtonsFollowThePackageShown)
{
    Kies(0);
    ASSERT_EQ(form->PakketIndex(), -1);
    for (QPushButton* knop : {alg->sbExportLocaal, alg->sbImportLocaal, alg->slImportTotaal})
        EXPECT_FALSE(knop->isEnabled());
    EXPECT_EQ(alg->kgCompanyName->GetCells(0, 0), "Holding B.V.");
    EXPECT_TRUE(alg->kgCompanyName->Kolom(0).Readonly());
    EXPECT_TRUE(alg->lbFiscNumJump->isVisible());
    EXPECT_FALSE(alg->Wijzigingen[0]->isVisible());
    EXPECT_EQ(alg->lbAlleenFiscaalSturen->Caption(), "Alleen fiscale totaalbedragen worden verzonden");

    Kies(1);
    ASSERT_EQ(form->PakketIndex(), 0);
    for (QPushButton* knop : {alg->sbExportLocaal, alg->sbImportLocaal, alg->slImportTotaal})
        EXPECT_TRUE(knop->isEnabled());
    EXPECT_TRUE(alg->kgVgFiscNr->Kolom(0).Readonly());
    EXPECT_FALSE(alg->kgCompanyName->Kolom(0).Readonly());
    EXPECT_FALSE(alg->lFiscaalAttentie->isVisible());

    Kies(2);
    ASSERT_EQ(form->PakketIndex(), 1);
    EXPECT_FALSE(alg->kgVgFiscNr->Kolom(0).Readonly());
    EXPECT_EQ(alg->kgVgFiscNr->GetCells(0, 0), "123");
    EXPECT_TRUE(alg->lFiscaalAttentie->isVisible());
    EXPECT_TRUE(alg->lbFiscNumNormaal->isVisible());
    EXPECT_TRUE(alg->Wijzigingen[3]->isVisible());
    EXPECT_TRUE(alg->lbVoegHint->isVisible());
    EXPECT_FALSE(alg->sbVoegingPrint->isEnabled());
    Beeld("jaarstuk_algemeen.png");
}

// The user works in the parent's company name (still empty), then picks the subsidiary in the package chooser
// and goes on with Tab: the name field now stands for the subsidiary, and neither the move nor a key the user
// presses afterwards writes the parent's empty name into the subsidiary's.
TEST_F(AnnualAccountsGeneral, ChoosingAnotherPackageNeverWritesOneCompanysNameIntoAnother)
{
    Kies(1);
    ASSERT_EQ(form->PakketIndex(), 0);
    ASSERT_EQ(alg->kgCompanyName->GetCells(0, 0), "");
    halvorin::testing::KlikCel(alg->kgCompanyName, 0, 0);
    ASSERT_EQ(QApplication::focusWidget(), alg->kgCompanyName->Editor());

    // The chooser: its button, then the subsidiary in its list.
    QTest::mouseClick(form->sbDrop, Qt::LeftButton);
    Verwerk();
    ASSERT_TRUE(form->lbDrop->isVisible());
    QTest::mouseClick(form->lbDrop->viewport(), Qt::LeftButton, {},
                      form->lbDrop->visualItemRect(form->lbDrop->item(2)).center());
    ASSERT_EQ(form->PakketIndex(), 1);
    // Tab at once, before the page's update has run.
    for (int i = 0; i < 2; ++i) {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Tab);
    }
    Verwerk();
    EXPECT_EQ(winst.GetSlave(1)->Bedrijfsnaam, "Dochter B.V.");
    EXPECT_EQ(winst.GetSlave(0)->Bedrijfsnaam, "");
    EXPECT_EQ(TrimSpaties(VanQString(form->pnDrop->text())), "D: Dochter B.V. [123]");
}

TEST_F(AnnualAccountsGeneral, ChangeBoxesPrintButtonsAndTheOneChoiceNote)
{
    Kies(2);
    alg->Wijzigingen[0]->click();
    Verwerk();
    EXPECT_EQ(winst.GetSlave(1)->WasGevoegd, "j");
    EXPECT_TRUE(alg->sbVoegingPrint->isEnabled());
    EXPECT_TRUE(form->PaginaGeldig(jaarstuk::VoegingDochter));
    form->CalcPagina();
    EXPECT_FALSE(alg->lbMaxEen->isVisible());
    alg->Wijzigingen[1]->click();
    Verwerk();
    form->CalcPagina();
    EXPECT_TRUE(alg->lbMaxEen->isVisible());
    EXPECT_FALSE(form->MagVerlaten());

    for (QPushButton* knop : {alg->ebPrinter, alg->sbInvoerPrt, alg->sbVoegingPrint})
        knop->click();
    EXPECT_EQ(delen, (std::vector<int>{5, 28, 23}));
}

TEST_F(AnnualAccountsGeneral, LeavePagesOpenTheirQuestionsStepByStep)
{
    TLWinstSlave& d = *winst.GetSlave(1);
    d.WasOntvoegd = "j";
    d.ToepArt15ai = "n";
    d.Art15aiNietBezitOvern = "j";
    d.VormHerinvRes = "j";
    d.AanwHerinvRes = "n";
    Kies(2);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::OntvoegingVervolg));
    for (const auto* groep : {&alg->CVraag, &alg->DVraag, &alg->EVraag, &alg->grOntvoeging2, &alg->grOntvoeging3})
        for (QWidget* w : *groep)
            EXPECT_FALSE(w->isVisible());

    d.ToepArt15ai = "j";
    form->UpdateTekst();
    EXPECT_TRUE(alg->rgAanwHerinvRes->isVisible());
    EXPECT_TRUE(alg->grOntvoeging3.front()->isVisible());
    EXPECT_FALSE(alg->grOntvoeging2.front()->isVisible());
    Beeld("jaarstuk_ontvoeging_2.png");

    ASSERT_TRUE(NaarJaarstuk(jaarstuk::OntvoegingDochter));
    EXPECT_TRUE(alg->rgArt15aiBezitOvern->isVisible());
    EXPECT_FALSE(alg->grOntvoeging1.front()->isVisible());
    Beeld("jaarstuk_ontvoeging_1.png");

    d.WasGevoegd = "j";
    d.WasOntbonden = "j";
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::VoegingDochter));
    Beeld("jaarstuk_voeging.png");
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Ontbinding));
    Beeld("jaarstuk_ontbinding.png");
}

// "Verhoudingen gevoegde dochter" chosen while the fiscal unity is shown opens with the figures of the member
// that joined. Without such a member it stays closed.
TEST_F(AnnualAccountsGeneral, AJoinedMembersPageOpensFromTheConsolidatedView)
{
    Kies(0);
    ASSERT_EQ(form->PakketIndex(), -1);
    EXPECT_FALSE(form->PaginaGeldig(jaarstuk::VoegingDochter));
    winst.GetSlave(1)->WasGevoegd = "j";
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::VoegingDochter));
    EXPECT_EQ(form->PaginaNr, jaarstuk::VoegingDochter);
    EXPECT_EQ(form->PakketIndex(), 1);
    EXPECT_EQ(winst.GetActivePackage(), winst.GetSlave(1));
    EXPECT_FALSE(form->PaginaGeldig(jaarstuk::Ontbinding));
    Beeld("jaarstuk_voeging_vanuit_fe.png");
}

TEST_F(AnnualAccountsGeneral, FileButtonsExportSayWhereAndReportAFileThatDoesNotRead)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("moeder.V22W").toStdString();
    ZetPakketBestandVraag([&](bool) { return bestand; });
    ScopedRecordingInteraction meldingen;
    Kies(1);
    QTest::mouseClick(alg->sbExportLocaal, Qt::LeftButton);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Het jaarstuk is opgeslagen in:\r\n" + bestand);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(bestand)));
    meldingen->Wis();

    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << "kapot";
    Gewijzigd = false;
    QTest::mouseClick(alg->sbImportLocaal, Qt::LeftButton);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst,
              "Het bestand " + bestand + " is geen jaarstuk in Kelvra-formaat en is niet ingelezen.");
    EXPECT_FALSE(Gewijzigd);
}

} // namespace
} // namespace halvorin::test
