// The road through the main window's screens of a return: the pages of a new return, the window without a return,
// the status page, the main window's own paths, the warnings, a held-back recalculation and the messages the
// window answers.

#include "road.h"

namespace halvorin::testing {
namespace {

// The screens of a new return as the user sees them, each written as a picture beside the test program.
TEST_F(Weg, TheScreensOfANewReturn)
{
    TXqHoofdForm& hoofd = Start(true);
    hoofd.resize(1440, 900);
    QApplication::processEvents();
    Schermafdruk(&hoofd, "screen_empty_main_window.png");
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;

    // The page tree is as wide as its captions need, at most three tenths of the window; changing tab keeps
    // it, a larger window gives the pages the room; a width the user drags the splitter to stays.
    QWidget* boom = hoofd.BoomPaneel();
    ASSERT_NE(nullptr, boom);
    const int breedte = boom->width();
    EXPECT_GT(breedte, 200);
    EXPECT_LE(breedte, 1440 * 3 / 10);
    for (const char* pagina : {"Balans", "2.4 Algemene gegevens", "Bedrijfsgegevens"}) {
        ASSERT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
        QApplication::processEvents();
        EXPECT_EQ(breedte, boom->width()) << pagina;
    }
    const int pagina = hoofd.PaginaPaneel()->width();
    hoofd.resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_LE(boom->width(), 1600 * 3 / 10);
    EXPECT_GE(hoofd.PaginaPaneel()->width(), pagina + 160 - (boom->width() - breedte));
    auto* splitter = qobject_cast<QSplitter*>(boom->parentWidget());
    ASSERT_NE(nullptr, splitter);
    QWidget* greep = splitter->handle(1);
    const QPoint midden = greep->rect().center();
    QTest::mousePress(greep, Qt::LeftButton, {}, midden);
    QTest::mouseMove(greep, midden + QPoint(-60, 0));
    QTest::mouseRelease(greep, Qt::LeftButton, {}, midden + QPoint(-60, 0));
    QApplication::processEvents();
    const int eigen = boom->width();
    EXPECT_LT(eigen, breedte);
    hoofd.resize(1440, 900);
    QApplication::processEvents();
    EXPECT_EQ(eigen, boom->width());
    // The overview of the balance sheet has its column headings.
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    std::vector<std::string> koppen;
    for (auto* kop : hoofd.HuidigeSubForm()->findChildren<TNewLabel*>(QStringLiteral("lbOverzichtKop")))
        if (kop->isVisible())
            koppen.push_back(kop->Caption());
    EXPECT_EQ((std::vector<std::string>{"Dit jaar", "Vorig jaar"}), koppen);
    int n = 0;
    for (const char* pagina : {"2.4 Algemene gegevens", "7 Wijzigingen in toelaatbare reserves", "Balans",
                               "Aandeelhouders", "Deelnemingen", "Investeringsaftrek", "Bedrijfsgegevens"}) {
        EXPECT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
        QApplication::processEvents();
        Schermafdruk(&hoofd, ("screen_page_" + std::to_string(n++) + ".png").c_str());
    }
    EXPECT_TRUE(Voer("axInfo", {Bij<TfrmAbout>([](TfrmAbout& d) {
        Schermafdruk(&d, "screen_info.png");
        d.close();
    })}));
    EXPECT_TRUE(Voer("axDatabaseInfo", {Bij<TfrmDatabaseInfo>([](TfrmDatabaseInfo& d) {
        Schermafdruk(&d, "screen_database_info.png");
        d.reject();
    })}));
}

// Without an open return, at the first start and after "Sluiten aangifte", the window shows no page of a
// return: the overview of "Vaste gegevens" is the start page, and the page tree offers none of the return's
// pages; a return opened brings them back.
TEST_F(Weg, WithoutAnOpenReturnTheWindowShowsNoPageOfAReturn)
{
    TXqHoofdForm& hoofd = Start(true);
    auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
    ASSERT_NE(nullptr, boom);
    // The captions of the tree, each indented by its depth.
    const auto boomTeksten = [boom] {
        std::vector<std::string> teksten;
        std::function<void(QTreeWidgetItem*, const std::string&)> loop = [&](QTreeWidgetItem* k,
                                                                             const std::string& inspringing) {
            teksten.push_back(inspringing + k->text(TfrmHlvTreeView::kolCaption).toStdString());
            for (int i = 0; i < k->childCount(); ++i)
                loop(k->child(i), inspringing + "  ");
        };
        for (int i = 0; i < boom->cxTreeList1->topLevelItemCount(); ++i)
            loop(boom->cxTreeList1->topLevelItem(i), "");
        return teksten;
    };
    const auto opOverzicht = [&hoofd] {
        THlvSubForm* sub = hoofd.HuidigeSubForm();
        return sub && sub->objectName() == QStringLiteral("Vaste_gegevens") && sub->PaginaNr == 0;
    };
    Schermafdruk(&hoofd, "no_return_first_start.png");
    EXPECT_TRUE(opOverzicht());
    EXPECT_EQ(std::vector<std::string>{"Vaste gegevens"}, boomTeksten());

    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
    QApplication::processEvents();
    EXPECT_EQ((std::vector<std::string>{"Vaste gegevens", "  Bedrijfsgegevens", "  Functionele valuta",
                                        "  Ondernemingen C-biljet", "  Aanmerkelijk belang C-biljet",
                                        "  Bestuurders C-biljet"}),
              boomTeksten());
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    ASSERT_TRUE(Voer("axOpslaan", {}));
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd.DocumentOpen());
    Schermafdruk(&hoofd, "no_return_after_close.png");
    EXPECT_TRUE(opOverzicht());
    EXPECT_EQ(std::vector<std::string>{"Vaste gegevens"}, boomTeksten());
    // No tab leads to a page of the closed return.
    for (const char* tab : {"Jaarstukken", "Opgaaf", "Aangifte", "Algemeen"}) {
        EXPECT_FALSE(hoofd.GaNaarSubForm(tab)) << tab;
        EXPECT_TRUE(opOverzicht()) << tab;
    }
}

// The status page of a new return in the real program, reached through its table-of-contents captions.
TEST_F(Weg, TheStatusPageOfANewReturnIsReachedThroughTheTableOfContents)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Status aangifte"));
    QApplication::processEvents();
    auto* status = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(TsubFrmStatus::pgStatus, status->PaginaNr);
    EXPECT_EQ("Invoeren", TrimSpaties(status->LHuidigeTaak->Caption()));
    EXPECT_TRUE(status->bbVolgendeTaak->isVisible());
    // The page form left behind is hidden, not laid over the status page.
    for (THlvSubForm* form : hoofd.findChildren<THlvSubForm*>())
        EXPECT_EQ(form == status, form->isVisible()) << form->objectName().toStdString();
    Schermafdruk(&hoofd, "road_status_page.png");
    ASSERT_TRUE(hoofd.GaNaarPagina("Planning aangifte"));
    QApplication::processEvents();
    EXPECT_EQ(TsubFrmStatus::pgPlanning, status->PaginaNr);
    EXPECT_TRUE(status->Planning().Geladen);
}

// The four slots that the list above leaves empty for the main window's own path: that path is what the user
// reaches. "Subnummers" in the company dialog opens the sub-numbers dialog; a reserve's button on the return form
// jumps to the reserve's row in the annual accounts; a contents link on a page goes to its page; the quick search
// keeps the field it searches in, also in the next session.
TEST_F(Weg, TheMainWindowsOwnPathsOpenTheSubNumbersJumpAndKeepTheListsSettings)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    bool subnummers = false;
    TProgrammaStart::NieuweAangifte(QStringLiteral("Bakkerij De Rijzende Zon B.V."), QStringLiteral("812345678"),
                                    QStringLiteral("Bakkerij 2021"),
                                    {Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
                                         // A company that pays VAT has sub-numbers.
                                         d.cbxBelSoortBTW->setFocus();
                                         QTest::keyClick(d.cbxBelSoortBTW, Qt::Key_Space);
                                         ASSERT_TRUE(d.bbNieuwSub->isEnabled());
                                         Klik(d.bbNieuwSub);
                                     }),
                                     Bij<TdlgNAWsubnummers>([&subnummers](TdlgNAWsubnummers& d) {
                                         subnummers = true;
                                         Klik(d.bbClose);
                                     })});
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(subnummers);

    // The return form's button of "e. Herinvesteringsreserve".
    ASSERT_TRUE(hoofd.GaNaarPagina("7 Wijzigingen in toelaatbare reserves"));
    QApplication::processEvents();
    auto* aangifte = dynamic_cast<TsubFrmAangifte*>(hoofd.HuidigeSubForm());
    ASSERT_NE(nullptr, aangifte);
    ASSERT_TRUE(aangifte->ReserveKnoppen[4]->isVisible());
    Klik(aangifte->ReserveKnoppen[4]);
    EXPECT_NE(hoofd.GetTocPad().find("8. Fiscaal ondernemingsvermogen"), std::string::npos) << hoofd.GetTocPad();
    EXPECT_NE(nullptr, dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm()));

    // A contents link on the page that leads to the pages where the foreign profits are listed.
    ASSERT_TRUE(hoofd.GaNaarPagina("Voorkoming dubbele belasting"));
    QApplication::processEvents();
    TNewLabel* link = nullptr;
    for (TNewLabel* l : hoofd.HuidigeSubForm()->findChildren<TNewLabel*>())
        if (!link && l->isVisible() && !l->Hyperlink().empty() && l->OnHyperlinkClick)
            link = l;
    ASSERT_NE(nullptr, link);
    const std::string doel = link->Hyperlink();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, link->height() / 2));
    QApplication::processEvents();
    EXPECT_NE(hoofd.GetTocPad().find(doel), std::string::npos) << doel << " / " << hoofd.GetTocPad();

    // The quick search's field, chosen once, is there again after the program was started anew.
    Gewijzigd = false;
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    const auto kies = [](const char* veld, bool klik) {
        return Bij<TdlgSnelZoeken>([veld, klik](TdlgSnelZoeken& z) {
            for (QAbstractButton* knop : z.rgKnoppen->buttons())
                if (knop->text() == QString::fromLatin1(veld)) {
                    if (klik)
                        Klik(knop);
                    else
                        EXPECT_TRUE(knop->isChecked()) << veld;
                }
            Klik(z.bbCancel);
        });
    };
    ASSERT_TRUE(Voer("axOpenen", {kies("Klantnummer", true)}));
    SluitHoofd();
    Start(false);
    ASSERT_TRUE(Voer("axOpenen", {kies("Klantnummer", false)}));
}

// The warnings (F7) of the program: the workflow state of the return, the marks the user put on a page, the
// office's BECON number and the filing module, which only when it was not started asks to send with it.
TEST_F(Weg, TheWarningsShowTheWorkflowTheNotesTheOfficeAndTheFilingModule)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // The filing module not started (an earlier test of this program run may have started it) and an office
    // without a name.
    if (Zendmodule().Actief && Zendmodule().Actief() && Zendmodule().Stop)
        Zendmodule().Stop();
    ASSERT_FALSE(Zendmodule().Actief && Zendmodule().Actief());
    const THuidigKantoor kantoor = HuidigKantoor;
    HuidigKantoor.Kantoornaam.clear();
    const char* kZendmoduleRegel = "Verstuur aangemaakte verzendbestanden met Zendmodule (versie 12.3 of hoger)";
    std::vector<std::string> regels = Waarschuwingen();
    EXPECT_TRUE(Bevat(regels, "Het invoeren is nog niet afgerond")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(Bevat(regels, kZendmoduleRegel)) << ::testing::PrintToString(regels);

    // The return back at "Voorbereiden", a mark on the balance sheet page, an office without a BECON number.
    const std::int32_t aangifte = hoofd.AangifteID();
    ASSERT_NE(0, aangifte);
    hoofd.GetDataModule().ExecSqlRows("UPDATE HlvAangifte SET HuidigeTaakCode = 200 WHERE ID = " +
                                      std::to_string(aangifte));
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    hoofd.ZetEigenMarkering(8, "Bankafschrift december nog opvragen");
    HuidigKantoor.Kantoornaam = "Administratiekantoor Zwolle";
    HuidigKantoor.BECONnr.clear();
    regels.clear();
    EXPECT_TRUE(Voer("axWaarschuwingen", {Bij<TBapiMagDlg>([&regels](TBapiMagDlg& d) {
        d.HlvCheckList1->GetItemLines(regels);
        Schermafdruk(&d, "road_workflow_warnings.png");
        Klik(d.bClose);
    })}));
    EXPECT_TRUE(Bevat(regels, "Huidige taak is Voorbereiden. Controleer of u de juiste aangifte heeft geopend"))
        << ::testing::PrintToString(regels);
    EXPECT_TRUE(Bevat(regels, "Bankafschrift december nog opvragen")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(Bevat(regels, "Beconnummer is niet ingevuld")) << ::testing::PrintToString(regels);
    // The print dialog's level: the workflow's warnings come after the checks' result and do not count; the
    // missing BECON number and the mark (warnings) make it 2.
    EXPECT_EQ(2, hoofd.ControleerAangifte());
    HuidigKantoor = kantoor;

    // Once the filing module runs (12.7.3), the line about sending with it is gone.
    BestandsOpslaggebied();
    ASSERT_TRUE(Zendmodule().Actief && Zendmodule().Actief());
    regels = Waarschuwingen();
    EXPECT_FALSE(Bevat(regels, kZendmoduleRegel)) << ::testing::PrintToString(regels);
    EXPECT_FALSE(Bevat(regels, "van Zendmodule")) << ::testing::PrintToString(regels);
}

// A change made within the throttle's interval after a run is calculated by the main form's timer, and a save
// calculates a pending change first.
TEST_F(Weg, AHeldBackRecalculationRunsFromTheTimerAndBeforeASave)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // Every run of the calculation sends message 2025 to the main form first.
    int runs = 0;
    const THoofdvensterHandle venster = HoofdvensterHandle();
    HoofdvensterHandle() = [&runs, venster](int bericht) {
        if (bericht == WMCALCCOMPONENT)
            ++runs;
        venster(bericht);
    };
    HerberekenGeforceerd();
    const int eerste = runs;
    EXPECT_LT(0, eerste);
    Herbereken();
    EXPECT_EQ(eerste, runs);
    EXPECT_TRUE(HerberekeningWacht());
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return runs > eerste; }, 3000)) << "the held-back run never came";

    HerberekenGeforceerd();
    const int voorOpslaan = runs;
    Herbereken();
    ASSERT_TRUE(HerberekeningWacht());
    Gewijzigd = true;
    hoofd.axOpslaanExecute();
    EXPECT_LT(voorOpslaan, runs);
    EXPECT_FALSE(HerberekeningWacht());
    HoofdvensterHandle() = venster;
}

// While a year conversion runs, a stored return gets flag 2; afterwards flag 1 again.
TEST_F(Weg, AReturnStoredDuringAConversionGetsFlagTwo)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    const std::string id = std::to_string(hoofd.DocumentID());
    for (const bool conversie : {true, false}) {
        hoofd.ZetConversie(conversie);
        EXPECT_EQ(conversie, hoofd.GetDataModule().ConversieModus);
        EXPECT_EQ(conversie, hoofd.IsConversie());
        Gewijzigd = true;
        hoofd.axOpslaanExecute();
        EXPECT_EQ(conversie ? 2 : 1, Int("SELECT Flag FROM HlvDocumenten WHERE ID = " + id));
    }
}

// Alt+F7 in a row's detail dialog posts message 5345 with the annual account to show as its first parameter.
TEST_F(Weg, MessageFiveThreeFourFiveOpensTheOverviewAtTheAnnualAccountItNames)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    int getoond = -1;
    const std::function<void()> actie = hoofd.JaarstukOverzichtActie;
    hoofd.JaarstukOverzichtActie = [&] { getoond = hoofd.GeselecteerdJaarstuk; };
    for (const int jaarstuk : {0, 2}) {
        QCoreApplication::postEvent(&hoofd, new TVensterBericht(WMToonJaarstukOverzicht, jaarstuk, 0));
        QApplication::processEvents();
        EXPECT_EQ(jaarstuk, getoond);
    }
    hoofd.JaarstukOverzichtActie = actie;
}

// The user's personal client list at start-up: where the lists are enforced it is rebuilt, and a user who may
// not operate the lists does not reach the office data and print settings.
TEST_F(Weg, AnEnforcedPersonalClientListIsBuiltAtStartUp)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    TFrameEkaAlert& a = HoofdFrameKoppelingen().Alert;
    ASSERT_TRUE(a.PersoonlijkeLijstenVerplicht && a.LijstBeheerder && a.PersoonlijkeLijstVerouderd &&
                a.MaakPersoonlijkeKlantenlijst);
    EXPECT_FALSE(a.PersoonlijkeLijstenVerplicht());
    THlvDataModule& module = hoofd.GetDataModule();
    module.PersoonlijkeLijst = true;
    module.LijstOperator = false;
    module.KlantenlijstGemaakt = false;
    EXPECT_TRUE(a.PersoonlijkeLijstenVerplicht());
    EXPECT_FALSE(a.LijstBeheerder());
    EXPECT_TRUE(a.PersoonlijkeLijstVerouderd());
    hoofd.HlvHoofdFrame1()->NaOpstarten();
    EXPECT_TRUE(module.KlantenlijstGemaakt);
    EXPECT_FALSE(a.PersoonlijkeLijstVerouderd());
    EXPECT_FALSE(Actie("axKantoorgegevens")->isEnabled());
    EXPECT_FALSE(Actie("axAfdrukinstellingen")->isEnabled());
    module.PersoonlijkeLijst = false;
}

// The message information of a sending names the user by his own record.
TEST_F(Weg, TheMessageInformationNamesTheUser)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    const std::string gebruiker = std::to_string(hoofd.GetDataModule().HuidigeGebruiker.ID);
    hoofd.GetDataModule().ExecSqlRows("UPDATE HlvGebruikers SET Naam = 'P. de Vries', TelefoonNr = '0381234567' "
                                      "WHERE ID = " + gebruiker);
    const TBerichtInfo info = hoofd.BerichtInfo("verzendbestand.xbrl", 1);
    EXPECT_EQ("P. de Vries", info.GebruikerNaam);
    EXPECT_EQ("0381234567", info.GebruikerTelefoon);
}

} // namespace
} // namespace halvorin::testing
