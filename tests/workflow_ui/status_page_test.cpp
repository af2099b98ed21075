// The status page form of a return, on both engines, offscreen in a small main window: its seven pages, the
// task buttons, the history, the EKA list, the documents, the return data, the assistants and the planning.

#include "workflow/status_page.h"
#include "workflow/status_services_fixture.h"
#include "workflow/two_programs.h"

#include "admin/ui/db_list.h"
#include "database/client_lists.h"
#include "database/document_files.h"
#include "database/document_links.h"
#include "database/lookups.h"
#include "foundation/memory_stream.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/grid_typing.h"
#include "forms/house_labels.h"
#include "forms/modal_helpers.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"
#include "screens/ui/return_page_form.h"
#include "workflow/ui/status_page_form.h"
#include "workflow/ui/status_page_parts.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace halvorin::testing {
namespace {

using halvorin::test::BewaarBeeld;
using halvorin::test::BijModaalVenster;
using halvorin::test::TestHoofdForm;
using halvorin::test::ToonActief;
using halvorin::test::Verwerk;

class OpenAangifte final : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return true; }
};

// The main window as the status page sees it; records what the page asks of it.
class OpnameStatusHoofd final : public TStatusPaginaHoofd {
public:
    std::int32_t AangifteID() override { return aangifte; }
    std::int32_t KlantID() override { return klant; }
    std::int64_t DocumentID() override { return document; }
    std::string KantoorNaam() override { return "Kantoor Centrum"; }
    std::string BeconNummer() override { return "123456"; }
    void DocumentEigenschappen() override { acties.push_back("DocumentEigenschappen"); }
    std::string JaarTabelNaam() override { return "HlvUitSchatVelden"; }
    void ZetMetAkkoord(const std::string& w) override { acties.push_back("MetAkkoord " + w); }
    void ZetGegevensGewijzigd() override { acties.push_back("Gewijzigd"); }
    std::string LeesInstelling(const std::string& sectie, const std::string& sleutel) override
    {
        const auto i = instellingen.find(sectie + "/" + sleutel);
        return i == instellingen.end() ? std::string() : i->second;
    }
    bool LeesAlleenHuidig() override { return false; }
    void SchrijfAlleenHuidig(bool) override {}
    bool ZokWinAanwezig() override { return true; }
    void VerwerkStatusbestanden() override {}
    void WerkVerzendStatusBij() override { acties.push_back("WerkVerzendStatusBij"); }

    std::int32_t aangifte = 0;
    std::int32_t klant = 0;
    std::int64_t document = 0;
    std::map<std::string, std::string> instellingen;
    std::vector<std::string> acties;
};

class StatusPagina : public MetCollega<WerkstroomStatusTest> {
protected:
    void SetUp() override
    {
        MetCollega<WerkstroomStatusTest>::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        ZetAangifteHoofdDiensten(&open_);
        vorige_ = InstalleerStatusPaginaHoofd(&stub);
        StatusPaginaKoppelingen() = {};
    }
    void TearDown() override
    {
        venster.reset();
        StatusPaginaKoppelingen() = {};
        InstalleerStatusPaginaHoofd(vorige_);
        ZetAangifteHoofdDiensten(nullptr);
        VrijAangifte();
        if (!groep_.empty()) {
            MaakModuleHuidig(module_.get());
            collega_.reset();
            VerwijderRol(groep_);
        }
        MetCollega<WerkstroomStatusTest>::TearDown();
    }

    // A client with a return at the task, open in the main window.
    std::int32_t OpenAangifteBij(int taak, const std::string& naam = "Bakkerij De Korst BV")
    {
        stub.klant = Klant(naam);
        stub.aangifte = Aangifte(stub.klant, 2021, 4, 40, 0, taak);
        hoofd.aangifte = stub.aangifte;
        return stub.aangifte;
    }
    void Maak()
    {
        venster = std::make_unique<TestHoofdForm>();
        venster->resize(900, 640);
        form = venster->MaakSubForm("Algemeen", [](QWidget* o) { return new TsubFrmStatus(o); });
        ToonActief(venster.get());
    }
    bool Naar(int pagina)
    {
        const bool gelukt = venster->ActiveerSubForm(0, pagina);
        if (!gelukt)
            ADD_FAILURE() << form->AantalPaginas() << " " << form->PaginaGeldig(pagina) << " " << form->GeldigePagina(pagina)
                          << ::testing::PrintToString(Meldingen());
        form->setGeometry(0, 0, 900, 640);
        Verwerk();
        return gelukt;
    }
    void Klik(QAbstractButton* knop)
    {
        QTest::mouseClick(knop, Qt::LeftButton);
        Verwerk();
    }
    std::string Tekst(TNewLabel* l) { return TrimSpaties(l->Caption()); }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        return uit;
    }
    void Bewaar(const char* naam) { EXPECT_TRUE(BewaarBeeld(venster.get(), QString::fromLatin1(naam))); }
    void Actie(int status, int taak, const std::string& wie, const std::string& wat)
    {
        Sql("INSERT INTO HlvOpvraag (AangifteID, OpvraagStatus, OpvragenBij, OpvraagOmschr, TaakCode, DatumMutatie) "
            "VALUES (?, ?, ?, ?, ?, CURRENT_TIMESTAMP)",
            {stub.aangifte, status, wie, wat, taak});
    }

    // On the server the database is secured: the login stores into its one document group, made here.
    void EigenDocumentgroep()
    {
        if (!OpPostgres())
            return;
        groep_ = "dg_" + std::to_string(::getpid());
        beheer_->Execute("CREATE ROLE " + groep_ + " NOLOGIN", {});
        Sql("CREATE TABLE HlvB_" + groep_ + " (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Blob BYTEA,"
            " DocumentID INTEGER, KlantID INTEGER, Jaar INTEGER)");
        beheer_->Execute("GRANT " + groep_ + " TO " + pg_.user, {});
    }

    // The colleague, in his own program, reads the planning of the return, gives a task the hours and stores
    // it, as his planning page does.
    void CollegaPlantUren(std::int32_t aangifte, int taak, int uren)
    {
        AlsCollega([&] {
            TStatusObject s;
            TPlanningKopie k;
            s.VulstatusObject(aangifte, 0);
            VulPlanning(k, s);
            k.Regels[static_cast<std::size_t>(taak)].Uren = uren;
            k.Regels[static_cast<std::size_t>(taak)].Minuten = 0;
            BewaarPlanning(k, s, "HlvUitSchatVelden");
        });
    }

    OpnameStatusHoofd stub;
    std::unique_ptr<TestHoofdForm> venster; // the main window; `hoofd` is the status dialogs' main form
    TsubFrmStatus* form = nullptr;
    std::string groep_; // a document group made by the test (PostgreSQL)

private:
    OpenAangifte open_;
    TStatusPaginaHoofd* vorige_ = nullptr;
};
HALVORIN_BEIDE_ENGINES(StatusPagina);

TEST_P(StatusPagina, TocHasTheHeadingAndSevenPagesWithSearchWords)
{
    KantoorDatabase();
    OpenAangifteBij(300);
    Maak();
    ASSERT_EQ(venster->TocAantal(), 8);
    EXPECT_EQ(venster->GetTocRec(0)->Naam, "Algemeen");
    EXPECT_EQ(venster->GetTocRec(0)->Pagina, -1);
    EXPECT_EQ(venster->GetTocRec(6)->Naam, "Ontvangen SBA's");
    EXPECT_EQ(venster->GetTocRec(6)->Sleutel, "SBA~EKA~VIA~Aanslagen~Ontvangen");
    EXPECT_EQ(venster->GetTocRec(7)->Pagina, 6);
}

TEST_P(StatusPagina, TaskLinesButtonsAndBlockingActions)
{
    KantoorDatabase();
    const std::int32_t piet = Gebruiker("Piet Pieters");
    const std::int32_t a = OpenAangifteBij(300);
    Taak(a, 400, true, piet, "15032022");
    AddStatusregel(a, 3300, "01032022", piet, "Alles ingevoerd");
    AddStatusregel(a, 4000, "02032022", piet, "");
    Actie(20, 300, "Klant", "Jaarrekening ontbreekt");
    Actie(20, 600, "Fiscalist", "Volmacht");
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(Tekst(form->LHuidigeTaak), "Controleren");
    EXPECT_EQ(Tekst(form->LPlanningsDatum), "15-03-2022");
    EXPECT_EQ(Tekst(form->LToegewezenAan), "Piet Pieters");
    EXPECT_EQ(Tekst(form->TaakLabels[0][0]), "Controleren");
    EXPECT_EQ(Tekst(form->TaakLabels[0][2]), "");
    EXPECT_EQ(Tekst(form->TaakLabels[1][0]), "Invoeren");
    EXPECT_EQ(Tekst(form->TaakLabels[1][2]), "01-03-2022");
    EXPECT_EQ(form->TaakLabels[1][1]->toolTip().toStdString(), "Alles ingevoerd");
    EXPECT_EQ(Tekst(form->TaakLabels[2][0]), "");
    EXPECT_TRUE(form->bbVolgendeTaak->isVisible());
    EXPECT_TRUE(form->bbVoorgaandeTaak->isVisible());
    EXPECT_FALSE(form->bbBezwaar->isVisible());
    EXPECT_FALSE(form->bbAanslagen->isVisible());
    EXPECT_FALSE(form->eeInfoStatusOPnieuw->isVisible());
    EXPECT_TRUE(form->dblOpvragen->isVisible());
    EXPECT_EQ(form->dblOpvragen->RijAantal(), 2);
    Bewaar("status_page_status.png");
    // Every caption of the lists shows in full, also with the sort arrow on its column.
    for (THlvDbLijst* lijst : {form->dblOpvragen, form->dblOpvraagHistory, form->dblStatusHistory,
                               form->dbGridAanslagen, form->dblDocumenten}) {
        const std::string sortering = lijst->SorteerKolom();
        const int richting = lijst->SorteerRichting();
        for (int k = 0; k < lijst->KolomAantal(); ++k)
            if (lijst->KolomBreedte(k) > 0) {
                lijst->ZetSortering(lijst->Kolommen()[static_cast<std::size_t>(k)].VeldNaam, 0);
                for (const std::string& regel : lijst->TitelRegels(k))
                    EXPECT_EQ(regel.find("..."), std::string::npos) << regel;
            }
        lijst->ZetSortering(sortering, richting);
    }

    // The open action of Invoeren blocks completing; the one of Verzenden does not.
    scherm_->Wis();
    Klik(form->bbVolgendeTaak);
    ASSERT_FALSE(scherm_->Vastgelegd().empty());
    const auto& laatste = scherm_->Vastgelegd().back();
    EXPECT_EQ(laatste.soort, VastgelegdeInteractie::Soort::Resultaten);
    EXPECT_EQ(laatste.tekst, "Uit te voeren acties, te ontvangen gegevens");
    ASSERT_GE(laatste.regels.size(), 3u);
    EXPECT_EQ(laatste.regels[0], "De taak kan niet worden afgerond: eerst moeten deze acties worden uitgevoerd of "
                                 "deze gegevens worden ontvangen.");
    EXPECT_EQ(laatste.regels[1], "");
    // The window the user sees says it too.
    {
        QtUserInteraction echt;
        UserInteraction* vorige = InstallUserInteraction(&echt);
        std::string venster;
        BijModaalVenster([&](QWidget* w) {
            if (auto* memo = w->findChild<QPlainTextEdit*>())
                venster = memo->toPlainText().toStdString();
            EXPECT_TRUE(BewaarBeeld(w, QStringLiteral("status_page_open_actions.png")));
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        Klik(form->bbVolgendeTaak);
        InstallUserInteraction(vorige);
        EXPECT_EQ(venster.rfind("De taak kan niet worden afgerond", 0), 0u) << venster;
    }
    Sql("UPDATE HlvOpvraag SET OpvraagStatus = 40 WHERE TaakCode = 300");
    std::string geopend;
    BijModaalVenster([&](QWidget* w) {
        geopend = w->metaObject()->className();
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    Klik(form->bbVolgendeTaak);
    EXPECT_EQ(geopend, "halvorin::TfrmNieuweStatus");
}

TEST_P(StatusPagina, OnlyFinishedAndReconvertStates)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(999);
    const std::int32_t regel = AddStatusregel(a, 8200, "01092022", 0, "");
    Sql("UPDATE HlvStatusRegel SET TaakCode = 999 WHERE ID = ?", {regel});
    Sql("UPDATE HlvTaken SET StatusID = NULL WHERE AangifteID = ?", {a});
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(Tekst(form->LHuidigeTaak), "Gereed");
    EXPECT_EQ(Tekst(form->TaakLabels[0][0]), "");
    EXPECT_FALSE(form->LToegewezenAan->isVisible());
    EXPECT_FALSE(form->LPlanningsDatum->isVisible());
    EXPECT_TRUE(form->bbAanslagen->isVisible());
    EXPECT_FALSE(form->bbVolgendeTaak->isVisible());

    // Status 2900 at Voorbereiden: the note and "Taak afbreken...".
    const std::int32_t b = OpenAangifteBij(200, "Opnieuw BV");
    AddStatusregel(b, 2900, "01032022", 0, "");
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(Tekst(form->LHuidigeTaak), "Voorbereiden");
    EXPECT_TRUE(form->eeInfoStatusOPnieuw->isVisible());
    EXPECT_TRUE(form->bbVoorgaandeTaak->isVisible());
}

TEST_P(StatusPagina, AssessmentButtonWalksViewerAndObjection)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(700);
    AddStatusregel(a, 7100, "01062022", 0, "");
    Sql("INSERT INTO HlvAanslagen (AangifteID, AanslagCode, Datum, Flag) VALUES (?, 'VA', ?, 1)",
        {a, ado::Value::DatumTijd(44700.0)});
    const std::int32_t aanslag = LaatsteID("HlvAanslagen");
    std::vector<std::string> gezien;
    StatusPaginaKoppelingen().ToonAanslagVerg = [&](QWidget*, std::int32_t id) {
        gezien.push_back("verg " + std::to_string(id));
        return gezien.size() == 1 ? mrNaarBezwaar : mrCancel;
    };
    StatusPaginaKoppelingen().OpenBezwaarEnBeroep = [&](QWidget*, std::int32_t ret, std::int32_t id) {
        gezien.push_back("bezwaar " + std::to_string(ret) + " " + std::to_string(id));
        return id;
    };
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    ASSERT_TRUE(form->bbAanslagen->isVisible());
    Klik(form->bbAanslagen);
    const std::string s = std::to_string(aanslag);
    EXPECT_EQ(gezien, (std::vector<std::string>{"verg " + s, "bezwaar " + std::to_string(a) + " " + s, "verg " + s}));
}

TEST_P(StatusPagina, HistoryHidesTrashAndShowsTheDetailWindow)
{
    KantoorDatabase();
    const std::int32_t jan = Gebruiker("Jan Jansen");
    const std::int32_t a = OpenAangifteBij(300);
    const std::int32_t weg = AddStatusregel(a, 3000, "01032022", jan, "weggegooid");
    AddStatusregel(a, 3300, "02032022", jan, "Klaar met invoeren");
    Sql("UPDATE HlvStatusRegel SET Flag = 0 WHERE ID = ?", {weg});
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgHistorie));
    EXPECT_EQ(form->dblStatusHistory->RijAantal(), 1);
    form->cbxPrullenBakHistory->setChecked(true);
    Verwerk();
    EXPECT_EQ(form->dblStatusHistory->RijAantal(), 2);
    form->cbxPrullenBakHistory->setChecked(false);
    Verwerk();
    Bewaar("status_page_history.png");

    form->dblStatusHistory->ZetHuidigeRij(0);
    std::vector<std::string> waarden;
    BijModaalVenster([&](QWidget* w) {
        auto* d = qobject_cast<TdlgStatusView*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(BewaarBeeld(d, "status_page_status_view.png"));
        for (TNewLabel* l : d->Waarden)
            waarden.push_back(TrimSpaties(l->Caption()));
        d->accept();
    });
    form->StatusHistorieDblClick();
    ASSERT_EQ(waarden.size(), 7u);
    EXPECT_EQ(waarden[0], "02-03-2022");
    EXPECT_EQ(waarden[1], "Aangifte invoeren afgerond");
    EXPECT_EQ(waarden[2], "Invoeren");
    EXPECT_EQ(waarden[3], "Jan Jansen");
}

TEST_P(StatusPagina, EkaListFiltersYearsAndShowsUnreadBold)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(700, "Zeeman BV");
    (void)a;
    for (int jaar : {2019, 2021})
        Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort, Belastingjaar, Aanslagnummer, Aanslagsoort, BelastingCode, "
            "Gelezen, Status, Flag) VALUES (?, 4, ?, '123456789V16', 'V', 'VPB', ?, 1, 1)",
            {stub.klant, jaar, false});
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgEKAs));
    EXPECT_EQ(form->dbGridAanslagen->RijAantal(), 1);
    form->cbxAlleenDitJaar->setChecked(false);
    Verwerk();
    EXPECT_EQ(form->dbGridAanslagen->RijAantal(), 2);
    Bewaar("status_page_ekas.png");

    // "Markeren als gelezen" on the selection; after the refresh the row is no longer unread.
    form->dbGridAanslagen->ZetHuidigeRij(0);
    QMenu* status = nullptr;
    for (QAction* actie : form->PopupMenuAanslagen->actions())
        if (actie->menu())
            status = actie->menu();
    ASSERT_NE(status, nullptr);
    scherm_->ZetAntwoord(mrYes);
    for (QAction* actie : status->actions())
        if (actie->text() == QStringLiteral("Markeren als gelezen"))
            actie->trigger();
    Verwerk();
    EXPECT_EQ(Aantal("HlvEKA", "Gelezen = 1"), 1);
}

TEST_P(StatusPagina, DocumentsDeleteOpenAndStartTheirProgram)
{
    KantoorDatabase();
    OpenAangifteBij(300, "Documenten BV");
    const auto soort = [&](const std::string& code, const std::string& toepassing) {
        if (Aantal("HlvSoortDocumenten", "Code = '" + code + "'") == 0)
            Sql("INSERT INTO HlvSoortDocumenten (Code, Toepassing, Omschrijving) VALUES (?, ?, ?)",
                {code, toepassing, code});
        else
            Sql("UPDATE HlvSoortDocumenten SET Toepassing = ? WHERE Code = ?", {toepassing, code});
    };
    const auto document = [&](const std::string& naam, const std::string& code) {
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument, Blobtabel) VALUES (1, ?, ?, 'HlvBlobs')",
            {naam, code});
        const std::int32_t id = LaatsteID("HlvDocumenten");
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {stub.klant, id});
        return id;
    };
    soort("XBRL-bestand", "Verslag");
    soort("Kelvra2022", "Kelvra2022");
    soort("IB-JS", "IB-JS");
    const std::int32_t verslag = document("b_verslag.xbrl", "XBRL-bestand");
    const std::int32_t eigen = document("c_eigen.k22", "Kelvra2022");
    const std::int32_t ander = document("d_ander.k22", "Kelvra2022");
    document("a_verborgen.js", "IB-JS");
    Sql("UPDATE HlvDocumenten SET DatumMutatie = ? WHERE ID = ?", {ado::Value::DatumTijd(44561.99), verslag});
    stub.document = eigen;
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgDocumenten));
    ASSERT_EQ(form->dblDocumenten->RijAantal(), 3) << "the -JS document never shows";
    // The date and time of the change are shown in full.
    const int gewijzigd = form->dblDocumenten->KolomIndex("DatumMutatie");
    for (int rij = 0; rij < 3; ++rij) {
        const std::string tekst = form->dblDocumenten->CelTekst(rij, gewijzigd);
        EXPECT_GE(form->dblDocumenten->KolomBreedte(gewijzigd),
                  form->dblDocumenten->fontMetrics().horizontalAdvance(QString::fromStdString(tekst)) + 8)
            << tekst;
    }
    Bewaar("status_page_documents.png");

    const auto kies = [&](std::int32_t id) {
        form->dblDocumenten->GaNaarID(id);
        form->DocumentRijGewijzigd();
    };
    kies(eigen);
    EXPECT_FALSE(form->bbOpen->isVisible()) << "the open return's own document";
    EXPECT_FALSE(form->bbVerwijder->isVisible());
    scherm_->Wis();
    form->bbOpenClick();
    kies(ander);
    EXPECT_TRUE(form->bbOpen->isVisible());
    form->bbOpenClick();
    form->bbVerwijderClick();
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{
                               "Het document is al geopend.", "U kunt dit document openen via Bestand, bestandsbeheer.",
                               "Documenten van het type\r\nKelvra2022\r\nkunnen hier niet worden verwijderd."}));

    // A type whose settings section names a program: that program with the one argument.
    QTemporaryDir map;
    const std::string programma = map.path().toStdString() + "/kijker";
    {
        std::ofstream(programma) << "#!/bin/sh\necho \"$@\" > \"$0.args\"\n";
    }
    std::filesystem::permissions(programma, std::filesystem::perms::owner_all);
    stub.instellingen["Verslag/Programma_naam"] = programma;
    kies(verslag);
    scherm_->Wis();
    form->bbOpenClick();
    // The program runs on its own: its line is there once it ends with the line break.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::ifstream geschreven(programma + ".args");
            const std::string inhoud((std::istreambuf_iterator<char>(geschreven)), std::istreambuf_iterator<char>());
            return !inhoud.empty() && inhoud.back() == '\n';
        },
        30000));
    std::ifstream argumenten(programma + ".args");
    std::string regel;
    std::getline(argumenten, regel);
    EXPECT_EQ(regel, "/d" + std::to_string(verslag)) << ::testing::PrintToString(Meldingen());
    // A program that is not there says so.
    stub.instellingen["Verslag/Programma_naam"] = programma + "-weg";
    scherm_->Wis();
    form->bbOpenClick();
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Kan het programma niet uitvoeren", 0), 0u);

    // A send report may be deleted after Yes.
    kies(verslag);
    EXPECT_TRUE(form->bbVerwijder->isVisible());
    scherm_->ZetAntwoord(mrYes);
    form->bbVerwijderClick();
    EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(verslag)), 0);
    EXPECT_EQ(form->dblDocumenten->RijAantal(), 2);
}

// The file chooser of "Document toevoegen": always the one file.
class VasteKeuze final : public TBestandKiezer {
public:
    bool Kies(const std::string&, const std::string&, const std::string&, const std::string&,
              std::string& gekozen) override
    {
        gekozen = bestand;
        return true;
    }
    std::string bestand;
};

TEST_P(StatusPagina, AnAddedDocumentIsShownEditedAndPutBack)
{
    KantoorDatabase();
    OpenAangifteBij(300, "Terug BV");
    EigenDocumentgroep();
    QTemporaryDir map;
    VasteKeuze kiezer;
    kiezer.bestand = map.path().toStdString() + "/notitie.txt";
    std::ofstream(kiezer.bestand) << "eerste versie";
    TBestandKiezer* vorigeKiezer = InstalleerBestandKiezer(&kiezer);
    std::vector<std::string> geopend;
    const DesktopStarter vorigeStarter = ZetDesktopStarter([&](const std::string&, const std::vector<std::string>& a) {
        geopend.insert(geopend.end(), a.begin(), a.end());
        return true;
    });
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgDocumenten));
    Klik(form->bbImport);
    ASSERT_EQ(form->dblDocumenten->RijAantal(), 1) << ::testing::PrintToString(Meldingen());
    form->dblDocumenten->ZetHuidigeRij(0);
    form->DocumentRijGewijzigd();
    EXPECT_TRUE(form->bbVerwijder->isVisible());
    EXPECT_FALSE(form->bbUpdate->isVisible()) << "nothing shown yet";

    form->bbOpenClick();
    ASSERT_EQ(geopend.size(), 1u) << ::testing::PrintToString(Meldingen());
    EXPECT_TRUE(form->bbUpdate->isVisible());
    std::ofstream(geopend[0]) << "bewerkte versie";
    Klik(form->bbUpdate);
    const std::int32_t id = LaatsteID("HlvDocumenten");
    TMemoryStream inhoud;
    std::string melding;
    HlvDocumentenRec rec;
    ASSERT_TRUE(OpenDocumentInStream(id, inhoud, false, melding, false, rec)) << melding;
    EXPECT_EQ(std::string(inhoud.Memory().begin(), inhoud.Memory().end()), "bewerkte versie");
    EXPECT_EQ(form->dblDocumenten->RijAantal(), 1) << "put back into the same document";

    // A file whose content the program does not recognise is stored as such, and may be removed as every other.
    kiezer.bestand = map.path().toStdString() + "/onbekend.dat";
    std::ofstream(kiezer.bestand, std::ios::binary) << std::string("\x01\x02\xFE\xFF onbekende inhoud", 20);
    Klik(form->bbImport);
    const std::int32_t onbekend = LaatsteID("HlvDocumenten");
    ASSERT_NE(onbekend, id) << ::testing::PrintToString(Meldingen());
    ASSERT_EQ(form->dblDocumenten->RijAantal(), 2);
    form->dblDocumenten->GaNaarID(onbekend);
    form->DocumentRijGewijzigd();
    EXPECT_EQ(statuspagina::Veld(form->dblDocumenten, "SoortDocument"), "BLOB");
    EXPECT_TRUE(form->bbVerwijder->isVisible());
    scherm_->Wis();
    scherm_->ZetAntwoord(mrYes);
    Klik(form->bbVerwijder);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Weet u zeker dat u het document\r\nonbekend.dat\r\nwilt verwijderen?"});
    EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(onbekend)), 0);
    EXPECT_EQ(form->dblDocumenten->RijAantal(), 1);
    ZetDesktopStarter(vorigeStarter);
    InstalleerBestandKiezer(vorigeKiezer);
}

// Every kind of document that "Document toevoegen" stores is listed with its type, opens and may be removed; a
// chosen file that has gone before it is stored is told, and nothing is stored. The kinds' table is as the
// program's connect leaves it.
TEST_P(StatusPagina, EveryKindOfAddedDocumentIsListedOpenedAndRemoved)
{
    KantoorDatabase();
    OpenAangifteBij(300, "Soorten BV");
    EigenDocumentgroep();
    const std::string zip("PK\x03\x04\x14\x00\x06\x00 inhoud van een pakket", 32);
    const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 samengesteld document", 30);
    struct Geval {
        const char* naam;
        std::string inhoud;
        const char* soort;
    };
    const Geval gevallen[] = {
        {"notitie.txt", "Afspraken met de klant", "ASCII-tekst"},
        {"brief.doc", ole, "Word-document"},
        {"brief.docx", zip, "Word-document"},
        {"cijfers.xlsx", zip, "Excel-document"},
        {"cijfers.xls", ole, "Excel-document"},
        {"dia.pptx", zip, "PowerPoint-document"},
        {"verslag.pdf", "%PDF-1.4\n%%EOF\n", "PDF_tekst"},
        {"opmaak.rtf", "{\\rtf1\\ansi tekst}", "RTF-tekst"},
        {"pagina.html", "<html><body>tekst</body></html>", "HTML-bestand"},
        {"aangifte.xbrl", "<?xml version=\"1.0\"?><xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\"/>",
         "XBRL-bestand"},
        // Content the program does not recognise opens as text in its own viewer, not in another program.
        {"onbekend.dat", std::string("\x01\x02\xFE\xFF onbekende inhoud", 20), "BLOB"},
    };
    QTemporaryDir map;
    VasteKeuze kiezer;
    TBestandKiezer* vorigeKiezer = InstalleerBestandKiezer(&kiezer);
    std::vector<std::string> geopend;
    const DesktopStarter vorigeStarter = ZetDesktopStarter([&](const std::string&, const std::vector<std::string>& a) {
        geopend.insert(geopend.end(), a.begin(), a.end());
        return true;
    });
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgDocumenten));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        kiezer.bestand = map.path().toStdString() + "/" + g.naam;
        std::ofstream(kiezer.bestand, std::ios::binary) << g.inhoud;
        scherm_->Wis();
        Klik(form->bbImport);
        const std::int32_t id = LaatsteID("HlvDocumenten");
        ASSERT_EQ(form->dblDocumenten->RijAantal(), 1) << ::testing::PrintToString(Meldingen());
        form->dblDocumenten->GaNaarID(id);
        form->DocumentRijGewijzigd();
        EXPECT_EQ(statuspagina::Veld(form->dblDocumenten, "SoortDocument"), g.soort);
        EXPECT_FALSE(statuspagina::Veld(form->dblDocumenten, "DocumentType").empty()) << "the kind has its row";
        // A kind the program names in Dutch shows whole in its column ("PowerPoint-presentatie" too).
        const int type = form->dblDocumenten->KolomIndex("DocumentType");
        const std::string soortTekst = form->dblDocumenten->CelTekst(0, type);
        const std::vector<std::string> namen = DocumentTypeNamen();
        if (std::find(namen.begin(), namen.end(), soortTekst) != namen.end()) {
            EXPECT_GE(form->dblDocumenten->KolomBreedte(type),
                      form->dblDocumenten->fontMetrics().horizontalAdvance(QString::fromStdString(soortTekst)) + 4)
                << soortTekst;
        }
        if (std::string(g.soort) == "PowerPoint-document")
            Bewaar("status_page_documents_powerpoint.png");
        EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());

        geopend.clear();
        Klik(form->bbOpen);
        EXPECT_EQ(geopend.size(), std::string(g.soort) == "BLOB" ? 0u : 1u) << ::testing::PrintToString(Meldingen());
        const std::string naam = g.naam;
        if (!geopend.empty() && (naam.ends_with(".xlsx") || naam.ends_with(".xls") || naam.ends_with(".pptx"))) {
            EXPECT_TRUE(geopend[0].ends_with(naam)) << geopend[0] << ": a workbook opens as a workbook";
        }
        EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());

        ASSERT_TRUE(form->bbVerwijder->isVisible());
        scherm_->Wis();
        scherm_->ZetAntwoord(mrYes);
        Klik(form->bbVerwijder);
        EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(id)), 0);
        EXPECT_EQ(form->dblDocumenten->RijAantal(), 0);
    }

    // Chosen, and gone before it is read: told, and nothing stored.
    const int voor = Waarde("SELECT COUNT(*) FROM HlvDocumenten");
    kiezer.bestand = map.path().toStdString() + "/verdwenen.txt";
    scherm_->Wis();
    Klik(form->bbImport);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{BestandNietOpgeslagenMelding(kiezer.bestand)});
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvDocumenten"), voor);
    EXPECT_EQ(form->dblDocumenten->RijAantal(), 0);
    ZetDesktopStarter(vorigeStarter);
    InstalleerBestandKiezer(vorigeKiezer);
}

TEST_P(StatusPagina, ReturnDataLocksThroughTheMainWindow)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(400);
    AddStatusregel(a, 4000, "01032022", 0, "");
    Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument, Omschrijving, DatumInvoer, DatumMutatie) "
        "VALUES (1, 'Korst 2021.k22', 'Kelvra2022', 'Aangifte 2021', ?, ?)",
        {ado::Value::DatumTijd(44600.5), ado::Value::DatumTijd(44610.75)});
    stub.document = LaatsteID("HlvDocumenten");
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    ASSERT_TRUE(Naar(TsubFrmStatus::pgGegevensAangifte));
    EXPECT_EQ(Tekst(form->LAangiftenaam), "Korst 2021");
    EXPECT_EQ(Tekst(form->LDatumAanmaak), "08-02-2022 12:00");
    EXPECT_EQ(Tekst(form->LKantoorA), "Kantoor Centrum");
    EXPECT_TRUE(form->sbVergrendel->isVisible());
    EXPECT_FALSE(form->sbOntgrendel->isVisible());
    Bewaar("status_page_return_data.png");
    Klik(form->sbVergrendel);
    EXPECT_EQ(stub.acties, std::vector<std::string>{"Gewijzigd"});
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Vergrendel"});
    EXPECT_TRUE(form->sbOntgrendel->isVisible());
}

TEST_P(StatusPagina, AssistantChangeAndRights)
{
    KantoorDatabase();
    const std::int32_t oud = Gebruiker("Oude Assistent");
    const std::int32_t nieuw = Gebruiker("Nieuwe Assistent");
    const std::int32_t collega = Gebruiker("Collega");
    const std::int32_t a = OpenAangifteBij(300);
    PlanningInstellingen().AssAcc = {aaZelfToewijzen, aa1eAssistent, aaZelfToewijzen, aaZelfToewijzen, aaZelfToewijzen};
    BewaarPlanningInstellingen();
    Taak(a, 300, true, oud);
    ASSERT_TRUE(CreateUitschatveldenRec(stub.klant, 2021, "HlvUitSchatVelden"));
    Sql("UPDATE HlvUitSchatVelden SET AssistentID = ? WHERE KlantID = ?", {oud, stub.klant});
    KoppelKlantenGebruikers(stub.klant, oud, 'a');
    KoppelKlantenGebruikers(stub.klant, collega, 'j');
    StatusPaginaKoppelingen().KiesGebruiker = [&](QWidget*, std::int32_t& id) {
        id = nieuw;
        return true;
    };
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgAssistentAccordant));
    EXPECT_EQ(Tekst(form->RolLabels[0][0]), "Oude Assistent");
    ASSERT_EQ(form->elbKlantenlijstA->count(), 1);
    EXPECT_EQ(form->elbKlantenlijstA->item(0)->text().toStdString(), "Collega");
    Klik(form->btnKies[0]);
    EXPECT_EQ(Tekst(form->RolLabels[0][0]), "Nieuwe Assistent");
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), nieuw);
    EXPECT_FALSE(IsKlantVanGebruiker(stub.klant, oud));
    Bewaar("status_page_assistants.png");

    // A locked year row refuses.
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ? WHERE KlantID = ?", {collega, stub.klant});
    scherm_->Wis();
    form->ZetMedewerker(oud, 1);
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\nCollega"),
              std::string::npos);

    // Without the list-operator right in an auto-filter database nothing changes.
    Module().AutoFilterDatabase = true;
    Module().LijstOperator = false;
    scherm_->Wis();
    Klik(form->btnKies[0]);
    Module().AutoFilterDatabase = false;
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"U heeft LijstOp rechten nodig om assistent/accordant te "
                                                     "wijzigen.\r\nRaadpleeg evt. uw beheerder."}));
}

TEST_P(StatusPagina, PlanningWarningsAssignmentAndMedium)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    PlanningInstellingen().Controleren = 'n';
    PlanningInstellingen().AssAcc = {aaZelfToewijzen, aaZelfToewijzen, aaZelfToewijzen, aaZelfToewijzen,
                                     aaZelfToewijzen};
    BewaarPlanningInstellingen();
    const std::int32_t piet = Gebruiker("Piet");
    Taak(a, 200, true, 0, "01022022");
    Taak(a, 300, true, piet, "01032022", 90);
    Taak(a, 500, true, 0, "01012022");
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    EXPECT_EQ(Tekst(form->LDoeControleren), "Nooit");
    EXPECT_TRUE(form->LDoeControleren->isVisible());
    EXPECT_FALSE(form->PlanRij[2]->isVisible());
    EXPECT_FALSE(form->PlanTaak[5]->isVisible());
    EXPECT_EQ(form->Planning().Regels[1].Uren, 1);
    EXPECT_EQ(form->Planning().Regels[1].Minuten, 30);
    EXPECT_EQ(TrimSpaties(form->PlanToegewezen[1]->Caption()), "Piet");
    EXPECT_TRUE(form->LWarn[2]->isVisible()) << "Accordering klant planned before Invoeren";
    Bewaar("status_page_planning.png");

    // "(niet toewijzen)" removes the assignee; the page stores it when left.
    scherm_->ZetKeuze(0);
    form->ToewijzenClick(1);
    EXPECT_EQ(form->Planning().Regels[1].ToegewezenAan, 0);
    // A medium change alone reaches the year row.
    form->Planning().Medium = "p";
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID") <= 0, true);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteMedium = 'p' AND KlantID = " +
                     std::to_string(stub.klant)),
              1);
}

// What is typed on the planning page is stored: each task's date, hours and minutes, typed as a user types them
// (a click into the cell, the keys, Tab), one row after the other; the page left for another page. The rows of
// HlvTaken hold them, the status page shows the current task's date, and a page opened anew shows them again.
TEST_P(StatusPagina, WhatIsTypedOnThePlanningIsStoredAndShownAgain)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    PlanningInstellingen().Controleren = 'a';
    PlanningInstellingen().WachtOpAkkoord = 'a';
    BewaarPlanningInstellingen();
    for (std::int32_t code : {200, 300, 400, 500, 600})
        Taak(a, code, true);
    const struct {
        const char* datum;
        const char* uren;
        const char* minuten;
    } regels[kPlanningTaken] = {{"01032022", "1", "15"}, {"15032022", "12", "0"}, {"01042022", "0", "45"},
                                {"15042022", "3", "5"},  {"01052022", "2", "30"}};
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    for (int i = 0; i < kPlanningTaken; ++i) {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        TypInCel(form->PlanDatum[k], 0, 0, QString::fromLatin1(regels[i].datum));
        TypInCel(form->PlanUren[k], 0, 0, QString::fromLatin1(regels[i].uren));
        TypInCel(form->PlanMinuten[k], 0, 0, QString::fromLatin1(regels[i].minuten));
    }
    Bewaar("status_page_planning_typed.png");
    EXPECT_EQ(Tekst(form->LPlanmaand).empty(), false);
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    // The current task's date, as typed.
    const int huidig = form->Status().GetHuidigeTaakIndex();
    ASSERT_LT(huidig, kPlanningTaken);
    const std::string d = regels[huidig].datum;
    EXPECT_EQ(Tekst(form->LPlanningsDatum), d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4));

    TStatusObject opgeslagen;
    opgeslagen.VulstatusObject(a, 0);
    for (int i = 0; i < kPlanningTaken; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opgeslagen.GetPlanningsDatum(i), regels[i].datum);
        EXPECT_EQ(opgeslagen.GetWerklast(i), std::stoi(regels[i].uren) * 60 + std::stoi(regels[i].minuten));
    }

    venster.reset();
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    for (int i = 0; i < kPlanningTaken; ++i) {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        const std::string datum = regels[i].datum;
        EXPECT_EQ(TrimSpaties(form->PlanDatum[k]->GetCells(0, 0)),
                  datum.substr(0, 2) + "/" + datum.substr(2, 2) + "/" + datum.substr(4));
        EXPECT_EQ(TrimSpaties(form->PlanUren[k]->GetCells(0, 0)), regels[i].uren);
        EXPECT_EQ(TrimSpaties(form->PlanMinuten[k]->GetCells(0, 0)), regels[i].minuten);
    }
}

// A planning save that fails (a colleague holds the year row) keeps what the user planned: the next save, once
// the row is free, stores it; it is not dropped with the failed one.
TEST_P(StatusPagina, APlanningSaveThatFailedIsMadeAgainAtTheNextSave)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    const std::int32_t collega = Gebruiker("Collega");
    Taak(a, 500, true, 0, "01012022");
    ASSERT_TRUE(CreateUitschatveldenRec(stub.klant, 2021, "HlvUitSchatVelden"));
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    form->Planning().Medium = "p";
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ? WHERE KlantID = ?", {collega, stub.klant});
    scherm_->Wis();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    ASSERT_FALSE(Meldingen().empty());
    EXPECT_EQ(Meldingen().back().rfind("Planmaand en aangiftemedium konden niet bijgewerkt worden:", 0), 0u)
        << Meldingen().back();
    const std::string zonder = "SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteMedium = 'p' AND KlantID = " +
                               std::to_string(stub.klant);
    EXPECT_EQ(Waarde(zonder), 0);

    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = NULL WHERE KlantID = ?", {stub.klant});
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    EXPECT_EQ(form->Planning().Medium, "p");
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(Waarde(zonder), 1);
}

// Two users plan the open return. What the user changed is stored field by field against what his page read: a
// colleague's newer change of another field is kept and shows when the page reads the planning again, and a
// field both changed keeps the colleague's value, the user being told which of his changes was not stored, and
// the field showing the stored value. The roads: the page left, a field left with Tab, and the control left as
// the main window leaves it before it saves (Ctrl+S), before it asks whether to save (closing the return) and on
// a click elsewhere.
TEST_P(StatusPagina, APlanningSaveKeepsAColleaguesNewerChangeAndTellsWhatWasNotStored)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    Taak(a, 200, true, 0, "01022022", 60);
    Taak(a, 300, true, 0, "01032022", 120);
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    CollegaPlantUren(a, 1, 5);

    // The page left: the user's Voorbereiden is stored, the colleague's Invoeren stays, nothing is told.
    TypInCel(form->PlanUren[0], 0, 0, QStringLiteral("3"));
    scherm_->Wis();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 180);
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 300);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    EXPECT_EQ(TrimSpaties(form->PlanUren[1]->GetCells(0, 0)), "5") << "the colleague's change shows";

    // A field left with Tab: stored at once.
    scherm_->Wis();
    TypInCel(form->PlanUren[0], 0, 0, QStringLiteral("2"));
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 120);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});

    // The control left (typed, not yet left): both changed Invoeren, the colleague first.
    CollegaPlantUren(a, 1, 6);
    KlikCel(form->PlanUren[1], 0, 0);
    SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("4"));
    scherm_->Wis();
    ASSERT_TRUE(form->VerlaatControlOk());
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 360);
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 120);
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Deze wijzigingen van u zijn niet opgeslagen:\r\n\r\nInvoeren, werklast (uren:min)\r\n"
                                  "    opgeslagen: 6:00\r\n    uw invoer: 4:00\r\n"),
              std::string::npos)
        << Meldingen()[0];
    // The page holds and shows what is stored again, not the entry that was not stored.
    EXPECT_TRUE(form->Planning().Geladen);
    EXPECT_EQ(form->Planning().Regels[1].Uren, 6);
    EXPECT_EQ(form->Planning().Regels[0].Uren, 2);
    EXPECT_EQ(TrimSpaties(form->PlanUren[1]->GetCells(0, 0)), "6");
    EXPECT_EQ(TrimSpaties(form->PlanUren[0]->GetCells(0, 0)), "2");

    // Left again without a change: nothing is written, nothing told, the colleague's next change stays.
    CollegaPlantUren(a, 1, 7);
    scherm_->Wis();
    ASSERT_TRUE(form->VerlaatControlOk());
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 420);
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 120);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});
}

// Hours and minutes typed and left with Tab are stored at once, as a field left with the mouse is: Tab from the
// hours onto the minutes, and from the minutes of the last task onto the page's buttons. No click follows.
TEST_P(StatusPagina, APlanningFieldLeftWithTabIsStored)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    Taak(a, 200, true, 0, "01022022", 60);
    Taak(a, 600, true, 0, "01052022", 0);
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    KlikCel(form->PlanUren[4], 0, 0);
    SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("3"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(TaakVeld(a, 600, "Werklast"), 180);
    ASSERT_TRUE(form->PlanMinuten[4]->isAncestorOf(QApplication::focusWidget()) ||
                form->PlanMinuten[4] == QApplication::focusWidget())
        << QApplication::focusWidget()->metaObject()->className();
    SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("30"));
    DrukToets(Qt::Key_Tab);
    QWidget* daarna = QApplication::focusWidget();
    ASSERT_NE(daarna, nullptr);
    EXPECT_FALSE(form->PlanMinuten[4]->isAncestorOf(daarna)) << daarna->metaObject()->className();
    EXPECT_EQ(TaakVeld(a, 600, "Werklast"), 210);
    EXPECT_EQ(TrimSpaties(form->PlanUren[4]->GetCells(0, 0)), "3");
    EXPECT_EQ(TrimSpaties(form->PlanMinuten[4]->GetCells(0, 0)), "30");
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});
}

// A return opened read-only (a colleague has it in use): its planning page says so, its fields only show, and no
// road stores anything of it, not even a copy changed behind the screen. The colleague's change shows.
TEST_P(StatusPagina, AReturnOpenedReadOnlyShowsItsPlanningAndStoresNothing)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    Taak(a, 200, true, 0, "01022022", 60);
    Taak(a, 300, true, 0, "01032022", 120);
    ASSERT_TRUE(CreateUitschatveldenRec(stub.klant, 2021, "HlvUitSchatVelden"));
    hoofd.stand = TSchrijfStand::AlleenLezen;
    Maak();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    EXPECT_TRUE(form->LAlleenLezenPlanning->isVisible());
    EXPECT_EQ(Tekst(form->LAlleenLezenPlanning),
              "Deze aangifte is alleen-lezen geopend: de planning kan hier niet worden gewijzigd.");
    EXPECT_FALSE(form->bbHoeVerzendAang->isEnabled());
    for (int i = 0; i < kPlanningTaken; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(form->PlanToewijzen[static_cast<std::size_t>(i)]->isEnabled());
    }
    EXPECT_FALSE(form->PlanRij[2]->isEnabled());
    Bewaar("status_page_planning_read_only.png");

    CollegaPlantUren(a, 1, 5);
    // Keys typed into a field change nothing.
    TypInCel(form->PlanUren[0], 0, 0, QStringLiteral("3"));
    EXPECT_EQ(form->Planning().Regels[0].Uren, 1);
    // The copy changed behind the screen, left by every road.
    const auto verander = [&] {
        form->Planning().Regels[0].Uren = 3;
        form->Planning().Regels[1].Uren = 0;
        form->Planning().Medium = "p";
    };
    verander();
    ASSERT_TRUE(form->VerlaatControlOk()); // Ctrl+S, closing (before its question) and a click elsewhere
    EXPECT_EQ(form->Planning().Regels[1].Uren, 5) << "the page shows the colleague's change";
    verander();
    ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus)); // the page left
    ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
    verander();
    form->Verlaatsubform(); // the form left
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 60);
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 300);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteMedium = 'p'"), 0);
    EXPECT_EQ(stub.acties, std::vector<std::string>{});
}


// Every write of the page asks whether this program may write the return: opened read-only while a colleague
// has it, or displaced after the page was shown (the colleague freed the return and opened it himself). The
// task buttons and "Toevoegen" are off on a return opened read-only; where they still show, a click is
// refused with its message; the planning typed after the displacement is not stored.
TEST_P(StatusPagina, NoWriteOfThePageGoesThroughOnAReturnThisProgramMayNotWrite)
{
    KantoorDatabase();
    const std::int32_t a = OpenAangifteBij(300);
    Taak(a, 200, true, 0, "01022022", 60);
    Taak(a, 300, true, 0, "01032022", 120);
    ASSERT_TRUE(CreateUitschatveldenRec(stub.klant, 2021, "HlvUitSchatVelden"));
    // Any window that opens is noted and closed, for as long as the test runs.
    std::vector<std::string> geopend;
    QTimer wachter;
    wachter.setInterval(10);
    QObject::connect(&wachter, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        geopend.push_back(w->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    wachter.start();
    struct Actie {
        QPushButton* TsubFrmStatus::*knop;
        const char* gevolg;
    };
    const Actie acties[] = {{&TsubFrmStatus::bbVolgendeTaak, kRollenGeweigerd},
                            {&TsubFrmStatus::bbVoorgaandeTaak, kRollenGeweigerd},
                            {&TsubFrmStatus::bbToevoegen, kActiesGeweigerd}};
    // Opened read-only, or held when the page was shown and displaced before the click.
    const auto zet = [&](bool alleenLezen, bool verdrongen) {
        hoofd.stand = alleenLezen ? TSchrijfStand::AlleenLezen : TSchrijfStand::Houdt;
        hoofd.verdrongen = verdrongen;
    };
    for (const bool alleenLezen : {true, false}) {
        SCOPED_TRACE(alleenLezen ? "opened read-only" : "displaced");
        for (const Actie& actie : acties) {
            zet(alleenLezen, false);
            Maak();
            ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
            QPushButton* knop = form->*actie.knop;
            SCOPED_TRACE(knop->objectName().toStdString());
            ASSERT_TRUE(knop->isVisible());
            EXPECT_EQ(!alleenLezen, knop->isEnabled());
            zet(alleenLezen, true);
            scherm_->Wis();
            hoofd.acties.clear();
            Klik(knop);
            EXPECT_EQ(Meldingen(), std::vector<std::string>{});
            // The refusal is the main form's, naming who has the return, followed by what is not done.
            EXPECT_EQ(hoofd.acties, alleenLezen ? std::vector<std::string>{}
                                                : std::vector<std::string>{std::string("Geweigerd: ") + actie.gevolg});
            venster.reset();
        }
        EXPECT_EQ(geopend, std::vector<std::string>{}) << "no task or action dialog opens";
        EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvOpvraag"), 0);

        // The planning: shown while the program still held the return, typed into after it lost it.
        zet(alleenLezen, false);
        Maak();
        ASSERT_TRUE(Naar(TsubFrmStatus::pgPlanning));
        zet(alleenLezen, true);
        TypInCel(form->PlanUren[0], 0, 0, QStringLiteral("7"));
        ASSERT_TRUE(form->VerlaatControlOk());
        ASSERT_TRUE(Naar(TsubFrmStatus::pgStatus));
        form->Verlaatsubform();
        EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 60);
        venster.reset();
    }
    EXPECT_EQ(stub.acties, std::vector<std::string>{});
}

} // namespace
} // namespace halvorin::testing
