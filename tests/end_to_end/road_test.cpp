// The whole road of a return as a newcomer walks it, in the real program (in-process, offscreen, a fresh
// home): first start on the embedded database, a storage area of the filing module set from its menu, a
// client and a return through the new-return wizard and the company dialog, values on the pages, the warnings,
// and "Verzenden > Verzendbestand maken" up to the placed sending; then the filing module's answer read back at
// the next start.

#include "office_group_server.h"
#include "pdf_printing.h"
#include "program_start.h"

#include "common/loop_wait.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/db_grid.h"
#include "admin/ui/database_info_form.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/quick_search_dialog.h"
#include "database/documents.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "admin/ui/release_dialog.h"
#include "admin/ui/user_dialogs.h"
#include "common/office_settings_file.h"
#include "common/pg_test_database.h"
#include "common/temporary_home.h"
#include "common/test_environment.h"
#include "database/schema_upgrade.h"
#include "foundation/ini_file.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "filing/filing_store_links.h"
#include "filing/send_flow.h"
#include "filing/status_record.h"
#include "filing/storage_areas.h"
#include "filing/vpb_instance.h"
#include "platform/ado/ado_connection.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/about_form.h"
#include "filing/sendings_database.h"
#include "filing/ui/combo_choice_dialog.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/storage_areas_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "reports/ui/xml_viewer.h"
#include "screens/annual_accounts_rows.h"
#include "admin/ui/sub_numbers_dialog.h"
#include "forms/house_check_box.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/tax_return_form.h"
#include "screens/ui/annual_accounts_form.h"
#include "forms/check_list.h"
#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/house_buttons.h"
#include "forms/small_dialogs.h"
#include "reports/report_services.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/settings_folders.h"
#include "foundation/service_slots.h"
#include "printouts/print_parts.h"
#include "printouts/ui/layout_settings_dialog.h"
#include "printouts/ui/print_dialog.h"
#include "returnmodel/value_names.h"
#include "foundation/text_encoding.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "shell/ui/main_form.h"
#include "shell/ui/page_tree.h"
#include "workflow/planning_settings.h"
#include "workflow/ui/status_page_form.h"
#include "forms/house_labels.h"
#include "foundation/str_types.h"
#include "filing/vpb_declarant.h"
#include "filing/return_checker.h"
#include "filing/filing_module_frame.h"
#include "filing/xbrl_duplicate_tuples.h"
#include "database/offices.h"
#include "forms/main_window_links.h"
#include "foundation/ui/window_messages.h"
#include "online/ui/migration_manager_dialog.h"
#include "printouts/ui/print_dialog.h"
#include "reports/ui/print_settings_dialog.h"
#include "returnmodel/recalculation_driver.h"
#include "shell/recalculation_messages.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"
#include "workflow/status_services.h"
#include "workflow/ui/status_page_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QSplitter>
#include <QDialogButtonBox>
#include <QStackedWidget>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <set>
#include <type_traits>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>

#include <pugixml.hpp>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// The items typed on the profit rows' pages. The balance sheet closes at both ends, and its equity grows by the
// year's profit.
constexpr TPost kPosten[] = {
    {121, "Verkoop brood", "80000"},
    {139, "Lonen bakkers", "30000"},
    {36, "Aandelenkapitaal", "18000", "18000"},
    {39, "Winst boekjaar", "50000"},
    {34, "Rabobank", "68000", "18000"},
};

// "Doorgaan" in the pre-send dialog; when it cannot be clicked the warnings say why.
void Doorgaan(TBapiMagDlg& d)
{
    if (!d.bbKeepSending->isVisible() || !d.bbKeepSending->isEnabled()) {
        std::vector<std::string> regels;
        d.HlvCheckList1->GetItemLines(regels);
        ADD_FAILURE() << "Doorgaan cannot be clicked: " << ::testing::PrintToString(regels);
        Klik(d.bClose);
        return;
    }
    Klik(d.bbKeepSending);
}

int Fake(const QStringList& argumenten)
{
    QProcess p;
    p.start(QString::fromUtf8(FAKE_FILING_MODULE), argumenten);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

class Weg : public TProgrammaStart<> {
protected:
    Weg() : TProgrammaStart({.opslaggebieden = true}) {}
    void SetUp() override
    {
        TProgrammaStart::SetUp();
        if (HasFatalFailure())
            return;
        // With ROAD_DEBUG set, the modal window that is up is named every two seconds.
        if (qEnvironmentVariableIsSet("ROAD_DEBUG")) {
            auto* wacht = new QTimer(&waker_);
            QObject::connect(wacht, &QTimer::timeout, [] {
                static QWidget* vorige = nullptr;
                QWidget* w = QApplication::activeModalWidget();
                if (w != vorige && w)
                    std::fprintf(stderr, "modaal: %s '%s'\n", w->metaObject()->className(),
                                 w->windowTitle().toUtf8().constData());
                vorige = w;
            });
            wacht->start(50);
        }
    }
    // The program as its entry routine starts it.
    TXqHoofdForm& Start(bool eersteKeer = false)
    {
        std::vector<TDaad> daden;
        if (eersteKeer)
            // A new user confirms his own data at the first start.
            daden.push_back(Bij<TdlgGebruikerGegevens>([](TdlgGebruikerGegevens& d) {
                Schermafdruk(&d, "road_user.png");
                Klik(d.bbOk);
            }));
        const std::size_t gedaan = MaakHoofd(std::move(daden));
        EXPECT_TRUE(!eersteKeer || gedaan == 1) << "no user data at the first start";
        return ToonHoofd(false);
    }
    std::string Tekst(const std::string& sql)
    {
        const auto r = hoofd_->GetDataModule().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? "<null>" : r.rows[0][0].AsText();
    }
    static std::string Alles(const fs::path& pad)
    {
        std::ifstream in(pad, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // "Instellingen > Opslaggebieden Zendmodule...": the program folder and data area of the file edition, and
    // the start of the module.
    void BestandsOpslaggebied()
    {
        OpslaggebiedKiezer().VraagDir = [this](const std::string& kop, const std::string&, const std::string&,
                                               std::string& gekozen) {
            gekozen = (kop.find("programmabestanden") != std::string::npos ? Zvm() / "DLL" : Zvm()).string();
            return true;
        };
        ASSERT_TRUE(Voer("axOpslagZVM", {Bij<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden& d) {
            Klik(d.sbProgs);
            Klik(d.sbZVM);
            if (!d.cbxOpstarten->isChecked())
                Klik(d.cbxOpstarten);
            Schermafdruk(&d, "road_storage_areas.png");
            Klik(d.bbOk);
        })}));
        EXPECT_TRUE(gebruiker_.Gemeld("Zendmodule is geactiveerd")) << ::testing::PrintToString(gebruiker_.meldingen);
    }

    // "Bestand > Nieuw" with a new company typed into the company dialog, the pages of the annual accounts, the
    // warnings (F7) and "Verzenden > Verzendbestand maken" up to "Doorgaan".
    void NieuweAangifteEnVerzenden(TXqHoofdForm& hoofd, const std::string& groep = {})
    {
        NieuweAangifte(hoofd, groep);
        if (HasFatalFailure())
            return;
        Verzenden();
    }

    // "Bestand > Nieuw" and the pages of the annual accounts.
    void NieuweAangifte(TXqHoofdForm& hoofd, const std::string& groep = {})
    {
        TProgrammaStart::NieuweAangifte(
            QStringLiteral("Bakkerij De Rijzende Zon B.V."), QStringLiteral("812345678"),
            QStringLiteral("Bakkerij 2021"),
            {Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) { Schermafdruk(&d, "road_company.png"); })}, groep);
        if (HasFatalFailure())
            return;
        Schermafdruk(&hoofd, "road_main_window.png");

        // The annual accounts: the balance sheet and the profit and loss account, each figure typed as an item
        // on its row's page.
        for (const char* pagina : {"Balans", "Winst- en verliesrekening"}) {
            ASSERT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
            QApplication::processEvents();
        }
        for (const TPost& post : kPosten) {
            TypPost(hoofd, post);
            if (HasFatalFailure())
                return;
            if (post.Rij == 121)
                Schermafdruk(&hoofd, "road_row_page.png");
        }
        ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
        QApplication::processEvents();
        Schermafdruk(&hoofd, "road_balance_sheet.png");
        ASSERT_TRUE(hoofd.GaNaarPagina("Winst- en verliesrekening"));
        QApplication::processEvents();
        Schermafdruk(&hoofd, "road_profit_and_loss.png");
    }

    // F7: the lines of the warnings list.
    std::vector<std::string> Waarschuwingen()
    {
        std::vector<std::string> regels;
        EXPECT_TRUE(Voer("axWaarschuwingen", {Bij<TBapiMagDlg>([&regels](TBapiMagDlg& d) {
            d.HlvCheckList1->GetItemLines(regels);
            Klik(d.bClose);
        })}));
        return regels;
    }
    static bool Bevat(const std::vector<std::string>& regels, const std::string& tekst)
    {
        return std::any_of(regels.begin(), regels.end(),
                           [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
    }

    // F7 and "Verzenden > Verzendbestand maken" up to "Doorgaan".
    void Verzenden()
    {
        // F7: the warnings of the return.
        EXPECT_TRUE(Voer("axWaarschuwingen", {Bij<TBapiMagDlg>([](TBapiMagDlg& d) {
            Schermafdruk(&d, "road_warnings.png");
            Klik(d.bClose);
        })}));

        // "Verzenden > Verzendbestand maken": the send settings, the warnings with the XBRL content, "Doorgaan".
        gebruiker_.meldingen.clear();
        ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
            Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) {
                // The signatory of the return.
                TypInCel(d.kgNaam_ond, 0, 0, QStringLiteral("P."));
                TypInCel(d.kgNaam_ond, 2, 0, QStringLiteral("Jansen"));
                TypInCel(d.kgFunctie_ond, 0, 0, QStringLiteral("Directeur"));
                TypInCel(d.kgTelp, 0, 0, QStringLiteral("0381234567"));
                Schermafdruk(&d, "road_send_settings.png");
                Klik(d.bbDoorgaan);
            }),
            Bij<TBapiMagDlg>([](TBapiMagDlg& d) {
                Schermafdruk(&d, "road_pre_send.png");
                EXPECT_TRUE(d.sbXMLViewer->isEnabled());
                EXPECT_TRUE(d.bbKeepSending->isVisible());
                Klik(d.sbXMLViewer);
            }),
            Bij<TXMLViewer>([](TXMLViewer& v) {
                Schermafdruk(&v, "road_xbrl_content.png");
                v.reject();
            }),
            Bij<TBapiMagDlg>([](TBapiMagDlg& d) {
                EXPECT_TRUE(d.bbKeepSending->isEnabled());
                Klik(d.bbKeepSending);
            }),
        })) << ::testing::PrintToString(gebruiker_.meldingen);
    }

    fs::path Zvm() const { return home_.Root() / "zendmodule"; }

    QObject waker_;
};

TEST_F(Weg, FileEditionFromFirstStartToThePlacedSending)
{
    // The filing module is installed beside the program: its storage area of the file edition.
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));

    // First start: the embedded database is proposed and taken; the storage area is not known yet.
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen."));
    ASSERT_TRUE(fs::exists(GetGebruikersMap() + "Data/Halvorin.db"));

    BestandsOpslaggebied();

    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // The typed figures reach the calculation: the section totals, the profit and the return's profit balance.
    const TSaldoData* omzet = hoofd.HlvWinstData1().GiveSaldo(-1, 1041);
    ASSERT_NE(omzet, nullptr);
    EXPECT_EQ(80000, omzet->Fiscaal);
    EXPECT_EQ(50000, hoofd.HlvWinstData1().GiveSaldo(-1, 1065)->Fiscaal);
    EXPECT_EQ(68000, hoofd.HlvWinstData1().GiveSaldo(-1, 1063)->Fiscaal);
    EXPECT_EQ(50000, ::halvorin::Aangifte().GwwArray[24]);
    // And the checks: a bank balance typed too low leaves the balance open, the right one closes it.
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans"));
    TypPost(hoofd, {34, "Rabobank", "50000", "18000"});
    EXPECT_TRUE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans activa (50.000) en passiva (68.000)"));
    TypPost(hoofd, {34, "Rabobank", "68000", "18000"});
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans"));
    Verzenden();
    if (HasFatalFailure())
        return;

    // The newcomer's letters folder holds the program's letter models: the report takes the letter without a
    // word.
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);

    // The send file: well-formed, and the instance the XBRL builder makes of the same return.
    const std::string id = "812345678V-21-01";
    const fs::path verzendbestand = Zvm() / "Verzenden/EDIfact" / (id + ".xbrl");
    ASSERT_TRUE(fs::exists(verzendbestand));
    const std::string inhoud = Alles(verzendbestand);
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(inhoud.c_str())) << inhoud.substr(0, 200);
    EXPECT_STREQ("xbrli:xbrl", xml.document_element().name());
    EXPECT_NE(std::string::npos, inhoud.find(">Jansen<")) << "the signatory typed in the send settings";
    // The program's version as the window title shows it, also in the log's heads.
    const std::string versie = hoofd.Inibestand().pc_Versienummer;
    ASSERT_FALSE(versie.empty());
    EXPECT_TRUE(hoofd.windowTitle().contains(QString::fromStdString(versie))) << hoofd.windowTitle().toStdString();
    EXPECT_EQ(versie, xml.document_element().child("bd-i:SoftwarePackageVersion").text().get());
    EXPECT_TRUE(MaakLogKop().ends_with(" " + versie)) << MaakLogKop();
    // The figures typed on the pages of the annual accounts.
    for (const auto& [element, waarde] : {std::pair{"bd-i:TurnoverNetFiscal", "80000"},
                                          std::pair{"bd-i:WagesSalariesFiscal", "30000"},
                                          std::pair{"bd-i:PaidCalledUpCapitalFiscal", "18000"},
                                          std::pair{"bd-i:LiquidAssetsTotalFiscal", "68000"}}) {
        const pugi::xml_node feit = xml.document_element().child(element);
        EXPECT_STREQ(waarde, feit.text().get()) << element;
    }
    {
        TXbrl_Vpb vpb(hoofd.HlvWinstData1());
        std::vector<TXbrlMessage> meldingen;
        ASSERT_TRUE(vpb.Build(XbrlBerichtInfo(hoofd.BerichtInfo(verzendbestand.string(), 1)), &meldingen));
        EXPECT_EQ(vpb.InstanceText + "\r\n", inhoud);
    }
    // The sending report and the waiting record.
    bool verslag = false;
    for (const auto& e : fs::directory_iterator(Zvm() / "Verzendverslagen"))
        verslag = verslag || (e.path().stem() == id && fs::file_size(e.path()) > 0);
    EXPECT_TRUE(verslag);
    const std::string waiting = Alles(Zvm() / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data()));
    EXPECT_EQ(id, rec.BerichtID);
    EXPECT_EQ("812345678", rec.FiNummer);
    EXPECT_EQ("Bakkerij De Rijzende Zon B.V.", rec.Naam);
    EXPECT_EQ(1, rec.Runnummer);
    EXPECT_EQ(206, rec.ProgramID);
    EXPECT_EQ(2021, rec.Jaar);
    EXPECT_EQ(40, rec.Periode);
    EXPECT_EQ("d", rec.VerzendMedium);

    // In the office database: the computed assessment, the client's year, the workflow and the run number.
    const std::int32_t klant = hoofd.KlantID();
    ASSERT_NE(0, klant);
    const std::string k = std::to_string(klant);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvAanslagen WHERE KlantID = " + k +
                     " AND AanslagCode = 'CALC' AND BelastingSoort = 200"));
    EXPECT_EQ("d", Tekst("SELECT AangifteMedium FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = " + k));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteVerzonden IS NULL AND KlantID = " + k));
    const std::int32_t aangifte = GetAangifteID(klant, 2021, 40, 4, 0);
    // One 6000 line from the placing of the sending record, one from the flow's own workflow step.
    EXPECT_EQ(2, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 6000 AND AangifteID = " +
                     std::to_string(aangifte)));
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());

    // The filing module sends it: the record moves to the processing list as accepted.
    ASSERT_EQ(0, Fake({"verplaats", QString::fromStdString((Zvm() / "Status/Waiting.bpi").string()),
                       QString::fromStdString(HuidigeOpslaggebieden().ProcessingLijstNaam()),
                       QString::fromStdString(id), "index", "8"}));

    // The office's filing module keeps its instance in the database (the sendings of the office belong to it).
    ASSERT_EQ(0, Fake({"zvm-instantie", QString::fromStdString("sqlite:" + GetGebruikersMap() + "Data/Halvorin.db"),
                       QString::fromStdString(Zvm().string()), "Standaardopslagtabel"}));

    // The next start reads it back: a sending row, the return's status 6200 and the client's sent dates.
    Gewijzigd = false;
    hoofd_->close();
    hoofd_.reset();
    gebruiker_.meldingen.clear();
    Start();
    EXPECT_EQ(170, Int("SELECT VerzendStatus FROM HlvVerzendInfo WHERE BerichtGUID = '" + id + "'"))
        << ::testing::PrintToString(gebruiker_.meldingen) << ::testing::PrintToString(gebruiker_.resultaten);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 6200 AND AangifteID = " +
                     std::to_string(aangifte)));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteVerzonden IS NOT NULL AND KlantID = " +
                     k));
}

// A new user who presses Enter on every question: no help file, no filing module of his own. He is asked
// only for the central settings file and his own data, and the in-process filing module's storage area is
// made beside the embedded database, so that a return made through the wizard is placed as a send file
// there and listed by "Start Zendmodule" without any set-up.
TEST_F(Weg, AQuietFirstStartSendsThroughTheDefaultStorageArea)
{
    fs::remove_all(home_.Program() / "Kelvra2022.chm");
    // The splash is up while the program starts, as the entry routine has it: the new database's upgrade goes
    // on it step by step.
    std::unique_ptr<TfrmAbout> splash(MaakSplash());
    TXqHoofdForm& hoofd = Start(true);
    EXPECT_TRUE(splash->lbVoortgang->isVisible());
    EXPECT_EQ("Database bijwerken: stap 63 van 63", splash->lbVoortgang->text().toStdString());
    splash.reset();
    EXPECT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen."));
    const fs::path zvm = TekstNaarPad(StandaardOpslaggebied());
    EXPECT_EQ(fs::path(GetGebruikersMap()) / "Zendmodule/", zvm);
    for (const char* sub : {"", "Status", "Verzenden/EDIfact", "Verzendverslagen", "EKA"})
        EXPECT_TRUE(fs::is_directory(zvm / sub)) << sub;
    EXPECT_EQ(fs::perms::owner_all, fs::status(zvm).permissions() & fs::perms::all);
    EXPECT_TRUE(fs::exists(GetGebruikersMap() + "Data/Halvorin.db"));

    // Qt's own dialogs and buttons speak Dutch.
    {
        QDialogButtonBox knoppen(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        EXPECT_EQ("Annuleren", knoppen.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString());
        EXPECT_EQ("Openen", knoppen.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')).toStdString());
    }

    // F1 says that there is no help.
    gebruiker_.meldingen.clear();
    Actie("axHelp")->trigger();
    EXPECT_EQ(std::vector<std::string>{"Geen help beschikbaar"}, gebruiker_.meldingen);

    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    Verzenden();
    if (HasFatalFailure())
        return;
    const std::string id = "812345678V-21-01";
    EXPECT_TRUE(fs::exists(zvm / "Verzenden/EDIfact" / (id + ".xbrl"))) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string waiting = Alles(zvm / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    EXPECT_EQ(id, LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data())).BerichtID);

    // "Verzenden > Start Zendmodule": the sending among the returns ready to be sent.
    gebruiker_.resultaten.clear();
    Actie("axStartZVM")->trigger();
    QApplication::processEvents();
    bool getoond = false;
    for (const auto& [kop, regels] : gebruiker_.resultaten)
        if (kop == "Voor verzending gereedstaande aangiften")
            for (const std::string& r : regels)
                getoond = getoond || r.find("812345678") != std::string::npos;
    EXPECT_TRUE(getoond) << ::testing::PrintToString(gebruiker_.resultaten);

    // The next start asks nothing.
    Gewijzigd = false;
    hoofd_->close();
    hoofd_.reset();
    gebruiker_.meldingen.clear();
    Start();
    EXPECT_EQ(std::vector<std::string>{}, gebruiker_.meldingen);
}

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

// The flow's turns in the file edition: a cancel anywhere places nothing and keeps the run number, the office
// rule for the client's approval, a placing that fails, and a failure while the client's year is marked.
TEST_F(Weg, TheSendFlowPlacesNothingUntilDoorgaanAndReportsWhatFails)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    const fs::path verzenden = Zvm() / "Verzenden/EDIfact";
    const auto Bestanden = [&] {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(verzenden))
            ++n;
        return n;
    };
    const std::string k = std::to_string(hoofd.KlantID());

    // Cancel in the send settings, then in the pre-send dialog: nothing placed, no run number, no assessment;
    // the settings the user went on with are kept locally.
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbCancel); })}));
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bClose); }),
    }));
    EXPECT_EQ(0, Bestanden());
    EXPECT_EQ(0, hoofd.AangifteStroom().VerzendVolgnummer());
    EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvAanslagen"));
    THalvorinINI& ini = hoofd.Inibestand();
    EXPECT_EQ("n", ini.ReadString("Kelvra2022", "TaalVerslag", "?"));
    EXPECT_EQ("a", ini.ReadString("Kelvra2022", "HoeAkkoord", "?"));
    EXPECT_FALSE(ini.ReadBool("Kelvra2022", "MetAkkoord", true));
    EXPECT_FALSE(ini.ReadBool("Kelvra2022", "ViaWebservice", true));

    // The office always waits for the client's approval, here by e-mail: status 10, approval kind 120, 5000.
    SchrijfIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", "a");
    ::halvorin::Aangifte().JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")] = "n";
    ::halvorin::Aangifte().JaNee[JaNeeIndex("Antw_HoeAkkoordKlant")] = "e";
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    const std::string waiting = Alles(Zvm() / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data()));
    EXPECT_EQ(120, rec.KlantAkkoordVia);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());
    EXPECT_TRUE(ini.ReadBool("Kelvra2022", "MetAkkoord", false));
    const std::string aangifte = std::to_string(GetAangifteID(hoofd.KlantID(), 2021, 40, 4, 0));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 5000 AND AangifteID = " + aangifte));
    SchrijfIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", "v");

    // The send folder cannot take the file: the message, and the run number the return had.
    fs::rename(verzenden, Zvm() / "weg");
    std::ofstream(verzenden) << "geen map";
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    EXPECT_TRUE(gebruiker_.Gemeld("Kon verzendbestand 812345678V-21-02 niet opslaan in: "))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());
    fs::remove(verzenden);
    fs::rename(Zvm() / "weg", verzenden);

    // The assessments cannot be stored: the sending stays, the marking reports why.
    hoofd.GetDataModule().Verbinding()->Execute("DROP TABLE HlvAanslagen", {});
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    EXPECT_TRUE(gebruiker_.Gemeld("Fout bij aanmaken aanslagrecords:\r\n")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(fs::exists(verzenden / "812345678V-21-02.xbrl"));
    EXPECT_EQ(2, hoofd.AangifteStroom().VerzendVolgnummer());
}

// Answers the login dialog of a PostgreSQL office with the test server's account.
// The database edition of the filing module, on the embedded database and on a PostgreSQL office server.
class WegDb : public Weg, public ::testing::WithParamInterface<bool>, protected TKantoorMetGroep {
protected:
    // The filing module's database edition set up through "Opslaggebieden Zendmodule": its instance in the office
    // database for the storage area and document group, chosen in the dialog, started with the program.
    void ActiveerZendmodule(int& instantie)
    {
        const std::string blobtabel = GetParam() ? "HlvB_" + groep_ : "Standaardopslagtabel";
        QProcess p;
        p.start(QString::fromUtf8(FAKE_FILING_MODULE),
                {"zvm-instantie", FakeDb(), QString::fromStdString(Zvm().string()), QString::fromStdString(blobtabel)});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
        instantie = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
        ASSERT_NE(0, instantie);

        OpslaggebiedKiezer().VraagDir = [this](const std::string& kop, const std::string&, const std::string&,
                                               std::string& gekozen) {
            gekozen = (kop.find("programmabestanden") != std::string::npos ? Zvm() / "DLL" : Zvm()).string();
            return true;
        };
        ASSERT_TRUE(Voer("axOpslagZVM", {
            Bij<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden& d) {
                Klik(d.sbProgs);
                Klik(d.sbZVM);  // the instances of the database edition
            }),
            Bij<TdlgComboKeuze>([&instantie](TdlgComboKeuze& k) {
                k.ComboBox1->setCurrentIndex(k.IDlijst().IndexOfID(instantie));
                Klik(k.bbOk);
            }),
            Bij<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden& d) {
                if (!d.cbxOpstarten->isChecked())
                    Klik(d.cbxOpstarten);
                Klik(d.bbOk);
            }),
        })) << ::testing::PrintToString(gebruiker_.meldingen);
    }

    void SetUp() override
    {
        Weg::SetUp();
        if (!GetParam() || HasFatalFailure() || IsSkipped())
            return;
        // The office's server: the schema by the program's own connect, then one document group.
        MaakKantoor();
        db_.reset();
    }
    void TearDown() override
    {
        Weg::TearDown();
        RuimKantoorOp();
    }
    // The database as the fake filing module reaches it.
    QString FakeDb() const
    {
        if (!GetParam())
            return QString::fromStdString("sqlite:" + GetGebruikersMap() + "Data/Halvorin.db");
        qputenv("FAKE_ZVM_WACHTWOORD", QByteArray::fromStdString(pg_.password));
        return QString::fromStdString("pg:" + pg_.host + ":" + pg_.port + ":" + database_ + ":" + pg_.user);
    }

};

TEST_P(WegDb, DatabaseEditionPlacesTheSendingUnderTheReturn)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "db", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_FALSE(hoofd.ApplicatieBeeindigd());
    int instantie = 0;
    ActiveerZendmodule(instantie);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gebruiker_.Gemeld("Zendmodule is geactiveerd")) << ::testing::PrintToString(gebruiker_.meldingen);

    NieuweAangifteEnVerzenden(hoofd, GetParam() ? groep_ : std::string());
    if (HasFatalFailure())
        return;

    // The sending row with its send file and report, both under the return's document.
    const std::string id = "812345678V-21-01";
    const std::string waar = " FROM HlvVerzendInfo WHERE BerichtGUID = '" + id + "'";
    EXPECT_EQ(100, Int("SELECT VerzendStatus" + waar)) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(instantie, Int("SELECT ZvmID" + waar));
    EXPECT_EQ(1, Int("SELECT Runnummer" + waar));
    const std::int64_t bestand = Int("SELECT VerzendDocumentID" + waar);
    const std::int64_t verslag = Int("SELECT VerzendVerslagID" + waar);
    EXPECT_GT(bestand, 0);
    EXPECT_GT(verslag, 0);
    const std::string document = std::to_string(hoofd.DocumentID());
    EXPECT_EQ(2, Int("SELECT COUNT(*) FROM HlvSubDocumenten WHERE HoofdDocumentID = " + document));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvDocumenten WHERE Bestandsnaam = '" + id + ".xbrl'"));
    int modus = 0;
    int zvm = 0;
    ASSERT_TRUE(GetZvmDisplayMode(modus, zvm));
    EXPECT_EQ(20, modus);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());

    // "Verzenden > Start Zendmodule": the sending among the returns ready to be sent.
    gebruiker_.resultaten.clear();
    hoofd.findChild<QAction*>(QStringLiteral("axStartZVM"))->trigger();
    QApplication::processEvents();
    bool getoond = false;
    for (const auto& [kop, regels] : gebruiker_.resultaten)
        if (kop == "Voor verzending gereedstaande aangiften")
            for (const std::string& r : regels)
                getoond = getoond || r.find("812345678 1") != std::string::npos;
    EXPECT_TRUE(getoond) << ::testing::PrintToString(gebruiker_.resultaten);

    // "Vrijgeven aangiften": the open return is closed first, then the release list shows the locked returns
    // (none once the return is closed), with the holder's login under a Dutch title.
    gebruiker_.regels.push_back({"wordt eerst gesloten. Doorgaan?", mrOk});
    int vergrendeld = -1;
    EXPECT_TRUE(Voer("kqdbVrijgevenAangiften", {Bij<TdlgBBvrijgeven>([&vergrendeld](TdlgBBvrijgeven& d) {
                         vergrendeld = d.RijAantal();
                         EXPECT_EQ("Gebruiker",
                                   d.DBgridKlanten->KolomTitel(d.DBgridKlanten->KolomIndex("Gebruikersnaam")));
                         Klik(d.bbTerug);
                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(0, vergrendeld);
    EXPECT_TRUE(gebruiker_.Gemeld("wordt eerst gesloten. Doorgaan?"));
}

// A user of one office opens a return of a client of another office in the same database: the return's office is
// the current office from the open on, so the warnings test that office's BECON number, the sending carries its
// BECON number and name, and the filing module's instance is recorded for that office.
TEST_P(WegDb, AReturnOfAnotherOfficesClientIsCheckedAndSentForThatOffice)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "db", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_FALSE(hoofd.ApplicatieBeeindigd());
    int instantie = 0;
    ActiveerZendmodule(instantie);
    if (HasFatalFailure())
        return;

    // The user's own office has no BECON number; the client belongs to a second office that has one.
    const std::int64_t eigen = HuidigKantoor.ID;
    ASSERT_NE(0, eigen);
    ASSERT_TRUE(HuidigKantoor.BECONnr.empty());
    NieuweAangifte(hoofd, GetParam() ? groep_ : std::string());
    if (HasFatalFailure())
        return;
    Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '731407')");
    const std::int64_t ander = Int("SELECT MAX(ID) FROM HlvKantoren");
    ASSERT_NE(eigen, ander);
    Sql("UPDATE HlvKlanten SET KantoorID = " + std::to_string(ander) + " WHERE ID = " + std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd.DocumentOpen());

    // "Bestand > Openen": the return found by its name.
    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) {
                                      for (QAbstractButton* knop : z.rgKnoppen->buttons())
                                          if (knop->text() == QStringLiteral("Bestandsnaam"))
                                              Klik(knop);
                                      QTest::mouseClick(z.LabeledEdit1, Qt::LeftButton);
                                      QTest::keyClick(z.LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
                                      QTest::keyClicks(z.LabeledEdit1, QStringLiteral("Bakkerij 2021"));
                                      Klik(z.bbOk);
                                  })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(ander, HuidigKantoor.ID);
    const TBerichtInfo info = hoofd.BerichtInfo("verzendbestand.xbrl", 1);
    EXPECT_EQ("Kantoor Deventer", info.Kantoornaam);
    EXPECT_EQ("731407", info.BECONnr);
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Beconnummer")) << "the checks tested the user's own office";
    EXPECT_EQ(-1, Int("SELECT ZvmID FROM HlvKantoren WHERE ID = " + std::to_string(ander)));

    Verzenden();
    if (HasFatalFailure())
        return;
    // The send file names the client's office's BECON number; the filing module's instance is that office's.
    const std::string waar = " FROM HlvVerzendInfo WHERE BerichtGUID = '812345678V-21-01'";
    const std::int64_t blob = Int("SELECT VerzendDocumentID" + waar);
    ASSERT_GT(blob, 0) << ::testing::PrintToString(gebruiker_.meldingen);
    TMemoryStream inhoud;
    ASSERT_TRUE(LaadBlob(Tekst("SELECT Blobtabel" + waar), blob, inhoud));
    const std::string xbrl(inhoud.Memory().begin(), inhoud.Memory().end());
    EXPECT_NE(xbrl.find(">731407<"), std::string::npos) << xbrl.substr(0, 3000);
    EXPECT_EQ(instantie, Int("SELECT ZvmID FROM HlvKantoren WHERE ID = " + std::to_string(ander)));
}

// A client without an office (0) is filed for the user's own office, never for the office of the return opened
// before it: the office data of the return, the BECON number in its send file.
TEST_F(Weg, AClientWithoutAnOfficeIsFiledForTheUsersOfficeNotForThePreviousReturns)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    if (HasFatalFailure())
        return;

    // Two offices: the user's own, and one in Deventer that the first client belongs to.
    const std::int64_t eigen = HuidigKantoor.ID;
    ASSERT_NE(0, eigen);
    Sql("UPDATE HlvKantoren SET Kantoornaam = 'Kantoor Zwolle', BECONnr = '612340' WHERE ID = " + std::to_string(eigen));
    Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '731407')");
    const std::int64_t deventer = Int("SELECT MAX(ID) FROM HlvKantoren");
    ASSERT_NE(eigen, deventer);
    TProgrammaStart::NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("850123458"),
                                    QStringLiteral("Anker 2021"));
    if (HasFatalFailure())
        return;
    Sql("UPDATE HlvKlanten SET KantoorID = " + std::to_string(deventer) + " WHERE ID = " +
        std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();

    // The second client's office is 0.
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    Sql("UPDATE HlvKlanten SET KantoorID = NULL WHERE ID = " + std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();

    // Opened after the Deventer client's return: the user's own office.
    Openen(QStringLiteral("Anker 2021"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(deventer, HuidigKantoor.ID);
    Openen(QStringLiteral("Bakkerij 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(eigen, HuidigKantoor.ID);
    const TBerichtInfo info = hoofd.BerichtInfo("verzendbestand.xbrl", 1);
    EXPECT_EQ("Kantoor Zwolle", info.Kantoornaam);
    EXPECT_EQ("612340", info.BECONnr);

    Verzenden();
    if (HasFatalFailure())
        return;
    const std::string inhoud = Alles(Zvm() / "Verzenden/EDIfact" / "812345678V-21-01.xbrl");
    EXPECT_NE(inhoud.find(">612340<"), std::string::npos) << inhoud.substr(0, 3000);
    EXPECT_EQ(inhoud.find("731407"), std::string::npos) << inhoud.substr(0, 3000);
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

// ---- The services that later parts fill at start-up, in the program as its entry routine installs it ----

// The slots that the program leaves empty, each for its reason.
const std::vector<std::string> kMagLeegZijn = {
    // The frame hides "Onderwerpen in help" at start-up: the program ships no help file.
    "HoofdFrameKoppelingen.HelpOnderwerpen", "HelpToner", "TekstverwerkerHelp",
    // Empty means the built-in behaviour; tests put a clock, a file answer or a recorder in.
    "BeheerderVraag", "DebugVolger", "HoofdVensterKlok", "HuidigeFontMaten", "ImportBestandVraag",
    "PakketBestandVraag", "PrinterMaker", "UitschatBlobOpslag", "UitzonderingWeergave",
    "VandaagBron", "VerzendKlok", "ViewerToner", "VulWerkstroomSlot", "WerkmapBestandVraag",
    "ZvmBinder", "TekstverwerkerToner",
    // Empty means the main window's own path, which is what the user reaches (the test below walks each): the
    // lists keep their settings in the user's settings, a contents link and an annual-accounts jump go through
    // the main window's contents tree, and "Subnummers" opens the sub-numbers dialog.
    "DbLijstIniBron", "JaarstukToner", "SubnummersStarter", "TocNavigatie",
};

// Every slot that the registry knows, after the program's own installation: none empty but those on the list,
// and every name on the list is a slot that is empty today.
TEST_F(Weg, EveryServiceSlotIsFilledByTheProgramsInstallation)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    std::vector<std::string> alle;
    std::vector<std::string> leeg;
    VoorElkeGemeldeIngang([&](const std::string& naam, bool gevuld) {
        alle.push_back(naam);
        if (!gevuld)
            leeg.push_back(naam);
    });
    // The registry knows the slots before anything touched them: the grouped ones and the single ones alike.
    for (const char* naam : {"HoofdFrameKoppelingen.Zoeken", "KantoorGegevensLader", "ZoekAangifteDocumentSlot",
                             "WizardLaadBedrijf", "InstellingenBron", "BedrijfSyncDienst",
                             "OpslaggebiedKiezer.ZoekOpslaggebied", "WaarschuwingenDialoog"})
        EXPECT_NE(std::find(alle.begin(), alle.end(), naam), alle.end()) << naam;
    EXPECT_TRUE(IngangGevuld(hoofd.GebruikerGegevensLezer));

    std::vector<std::string> onverwacht;
    for (const std::string& naam : leeg)
        if (std::find(kMagLeegZijn.begin(), kMagLeegZijn.end(), naam) == kMagLeegZijn.end())
            onverwacht.push_back(naam);
    EXPECT_EQ(std::vector<std::string>{}, onverwacht);
    // A listed slot whose code the program does not link is not part of the program; one that it links must
    // still be empty.
    for (const std::string& naam : kMagLeegZijn)
        if (std::find(alle.begin(), alle.end(), naam) != alle.end()) {
            EXPECT_NE(std::find(leeg.begin(), leeg.end(), naam), leeg.end()) << naam << " is filled";
        }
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

// What the installation gives a return beyond the slot check: the printouts read the main window's settings;
// loading the client's data makes the client's office current (another office than the user's here); the
// office-data warning of the warnings dialog opens the office data; Ctrl+Shift+F5 on a page shows the debug
// window.
TEST_F(Weg, TheInstalledServicesReachTheOfficeTheSettingsAndTheDebugWindow)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_TRUE(hoofd.HeeftInibestand());
    EXPECT_EQ(static_cast<THlvIniFile*>(&hoofd.Inibestand()), RapportInstellingen());
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    const THuidigKantoor eigen = HuidigKantoor;

    // The client moves to a second office: its data carry that office's BECON number and name.
    THlvDataModule& module = hoofd.GetDataModule();
    module.ExecSqlRows("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '654321')");
    module.ExecSqlRows("UPDATE HlvKlanten SET KantoorID = (SELECT MAX(ID) FROM HlvKantoren) WHERE ID = " +
                       std::to_string(hoofd.KlantID()));
    ASSERT_TRUE(hoofd.LaadKlantGegevens());
    EXPECT_EQ("654321", HuidigKantoor.BECONnr);
    EXPECT_EQ("Kantoor Deventer", HuidigKantoor.Kantoornaam);
    EXPECT_NE(eigen.ID, HuidigKantoor.ID);

    // Without a BECON number the office-data warning's link opens the office data.
    HuidigKantoor.BECONnr.clear();
    bool kantoorGetoond = false;
    EXPECT_TRUE(Voer("axWaarschuwingen",
                     {Bij<TBapiMagDlg>([](TBapiMagDlg& d) {
                          for (int i = 0; i < d.HlvCheckList1->Count(); ++i)
                              if (d.HlvCheckList1->Item(i).Tekst.find("Beconnummer") != std::string::npos) {
                                  d.HlvCheckList1->OnHyperLinkCall(d.HlvCheckList1->Item(i).Waarde, "");
                                  return;
                              }
                          ADD_FAILURE() << "no office-data warning";
                          Klik(d.bClose);
                      }),
                      Bij<TdlgShowKantoor>([&kantoorGetoond](TdlgShowKantoor& d) {
                          kantoorGetoond = true;
                          Klik(d.bbSluiten);
                      })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(kantoorGetoond);
    HuidigKantoor = eigen;

    // Ctrl+Shift+F5 on the page shows the debug window.
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    ASSERT_NE(nullptr, pagina);
    pagina->activateWindow();
    QTest::keyClick(pagina, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WachtAlsHetProgramma([] { return DebugDlg && DebugDlg->isVisible(); }, 5000));
    if (DebugDlg)
        DebugDlg->close();
}

// "Afdrukinstellingen..." of the main window and "&afdrukinstellingen" of the print dialog both open the layout
// dialog of the printouts.
TEST_F(Weg, BothPrintSettingsEntriesOpenTheLayoutDialog)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    int opmaak = 0;
    const auto sluit = [&opmaak](TOpmaakDlg& d) {
        ++opmaak;
        EXPECT_EQ(QStringLiteral("Afdrukinstellingen"), d.windowTitle());
        Klik(d.btSluiten);
    };
    EXPECT_TRUE(Voer("axAfdrukinstellingen", {Bij<TOpmaakDlg>(sluit)})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, opmaak);
    EXPECT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btAfdrukinstellingen); }),
                                     Bij<TOpmaakDlg>(sluit),
                                     Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btSluiten); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(2, opmaak);
    // Escape closes the layout dialog alone: the print dialog it came from stays open. The layout dialog stands
    // over the print dialog, not in the main window's chain of dialogs, whose end (seen under a window manager,
    // which activates the main window in between) closed the print dialog with it.
    bool drukNaEscape = false;
    EXPECT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btAfdrukinstellingen); }),
                                     Bij<TOpmaakDlg>([&opmaak](TOpmaakDlg& d) {
                                         ++opmaak;
                                         EXPECT_TRUE(dynamic_cast<TkxDruk*>(d.parentWidget()));
                                         QWidget* focus = QApplication::focusWidget();
                                         QTest::keyClick(focus && d.isAncestorOf(focus) ? focus : &d, Qt::Key_Escape);
                                     }),
                                     Bij<TkxDruk>([&drukNaEscape](TkxDruk& d) {
                                         drukNaEscape = d.isVisible();
                                         Klik(d.btSluiten);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(3, opmaak);
    EXPECT_TRUE(drukNaEscape);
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

// Two equal items of a provision only show in the send file: the full check before sending finds them there,
// and the pre-send dialog offers no "Doorgaan".
TEST_F(Weg, RowsThatWouldBeSentTwiceBlockTheSendFile)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // A provision of two equal items, and the bank balance that keeps the balance sheet closed.
    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 46, grid);
    ASSERT_NE(grid, nullptr);
    for (int regel : {0, 1}) {
        TypInCel(grid, 0, regel, QStringLiteral("Reorganisatie"));
        TypInCel(grid, 1, regel, QStringLiteral("250"));
    }
    TypPost(hoofd, {34, "Rabobank", "68500", "18000"});
    if (HasFatalFailure())
        return;

    const fs::path verzenden = Zvm() / "Verzenden/EDIfact";
    std::vector<std::string> regels;
    bool doorgaan = true;
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) {
            TypInCel(d.kgNaam_ond, 0, 0, QStringLiteral("P."));
            TypInCel(d.kgNaam_ond, 2, 0, QStringLiteral("Jansen"));
            TypInCel(d.kgFunctie_ond, 0, 0, QStringLiteral("Directeur"));
            Klik(d.bbDoorgaan);
        }),
        Bij<TBapiMagDlg>([&](TBapiMagDlg& d) {
            d.HlvCheckList1->GetItemLines(regels);
            doorgaan = d.bbKeepSending->isVisible() && d.bbKeepSending->isEnabled();
            Schermafdruk(&d, "road_duplicate_rows.png");
            Klik(d.bClose);
        }),
    })) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(Bevat(regels, "Meerdere regels met dezelfde inhoud (")) << ::testing::PrintToString(regels);
    EXPECT_FALSE(doorgaan);
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(verzenden, ec) || !fs::exists(verzenden));
    EXPECT_EQ(0, hoofd.AangifteStroom().VerzendVolgnummer());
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

// Renders the first page of a PDF file as a PNG beside the test program (to be looked at).
void PdfPagina(const fs::path& pdf, const char* naam)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                          QString::fromStdString(pdf.string()),
                                          QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam))});
    EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << pdf;
}

// A newcomer prints every part of a filled return into PDF files through the print dialog: the cover letters
// come from the letter models that the first start put into the letters folder, and the run says where the
// files are.
TEST_F(Weg, EveryPartOfAFilledReturnPrintsIntoPdfFilesWithTheShippedLetters)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    for (const char* model : {"xqBrief1.rtf", "xqBrief2.rtf", "xqBrief3.rtf"})
        EXPECT_TRUE(fs::is_regular_file(TekstNaarPad(hoofd.DirBrieven) / model)) << model;
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    ::halvorin::Aangifte().Strings[WaardePlek("_Ond_Tussen").Index] = "van der";
    ::halvorin::Aangifte().Strings[WaardePlek("_Ond_AchterNaam").Index] = "Berg";

    const TGeenMapOpener geenOpener;

    std::vector<int> aangevinkt;
    gebruiker_.meldingen.clear();
    auto gestart = std::make_shared<bool>(false);
    // The print dialog's printer set-up is there after the program's installation.
    EXPECT_TRUE(AfdrukDialoogDiensten().PrinterInstellingen);
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&aangevinkt, gestart](TkxDruk& d) {
                                         Klik(d.btAlles);
                                         for (int nr = 0; nr < kAantalOnderdelen; ++nr)
                                             if (QCheckBox* cb = d.Vakje(nr); cb && cb->isChecked())
                                                 aangevinkt.push_back(nr);
                                         Schermafdruk(&d, "print_dialog.png");
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // Every ticked part, the three letters among them, is a PDF file in the client's folder.
    for (int nr : {0, 1, 17, 18, 19, 36})
        EXPECT_NE(std::find(aangevinkt.begin(), aangevinkt.end(), nr), aangevinkt.end()) << nr;
    const fs::path map = TekstNaarPad(hoofd.DirTeksten) / "Pdf bestanden" / "Bakkerij De Rijzende Zon B.V._812345678";
    ASSERT_TRUE(fs::is_directory(map)) << ::testing::PrintToString(gebruiker_.meldingen);
    std::set<std::string> bestanden;
    for (const auto& e : fs::directory_iterator(map)) {
        bestanden.insert(e.path().filename().string());
        EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
    }
    for (const char* bestand : {"Aangifte.pdf", "Opgaaf.pdf", "PrtBrief1.pdf", "PrtBrief2.pdf", "PrtBrief3.pdf",
                                "Verzendverslag.pdf"})
        EXPECT_EQ(bestanden.count(bestand), 1u) << bestand << " " << ::testing::PrintToString(bestanden);
    EXPECT_GE(bestanden.size(), aangevinkt.size() - 1) << ::testing::PrintToString(bestanden);
    EXPECT_TRUE(gebruiker_.Gemeld("De pdf bestanden staan in de map:\r\n" + Utf8ToCp1252(map.string())))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(gebruiker_.Gemeld("niet gevonden")) << ::testing::PrintToString(gebruiker_.meldingen);
    // The letter is filled from the return: the company and the signatory's name.
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QString::fromStdString((map / "PrtBrief1.pdf").string()), QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const QString brief = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(brief.contains(QStringLiteral("Bakkerij De Rijzende Zon B.V."))) << brief.toStdString();
    EXPECT_TRUE(brief.contains(QStringLiteral("Geachte heer, mevrouw Van der Berg,"))) << brief.toStdString();
    EXPECT_FALSE(brief.contains(QLatin1Char('#'))) << brief.toStdString();
    PdfPagina(map / "PrtBrief1.pdf", "print_letter1");
    PdfPagina(map / "PrtBrief3.pdf", "print_letter3");
    PdfPagina(map / "Aangifte.pdf", "print_return");

    // A model that is gone skips only its own letter, with a message; the rest still prints.
    fs::remove(TekstNaarPad(hoofd.DirBrieven) / "xqBrief2.rtf");
    gebruiker_.meldingen.clear();
    *gestart = false;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btAlles);
                                         EXPECT_FALSE(d.Vakje(18)->isEnabled());
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    const fs::path tweede = map.string() + "_01";
    ASSERT_TRUE(fs::is_directory(tweede));
    EXPECT_TRUE(fs::exists(tweede / "PrtBrief1.pdf"));
    EXPECT_FALSE(fs::exists(tweede / "PrtBrief2.pdf"));
    EXPECT_TRUE(fs::exists(tweede / "Aangifte.pdf"));
    EXPECT_TRUE(fs::exists(tweede / "Verzendverslag.pdf"));
}

TEST_F(Weg, ThePrinterSetUpLeavesThePrintDialogAsTheUserLeftIt)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    bool gekozen = false;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&gekozen](TkxDruk& d) {
                                         // The user ticks a part, then opens the printer set-up.
                                         auto vrij = [&d](int nr) {
                                             QCheckBox* cb = d.Vakje(nr);
                                             return cb && cb->isEnabled() && !cb->isChecked();
                                         };
                                         int nr = 0;
                                         while (nr < kAantalOnderdelen && !vrij(nr))
                                             ++nr;
                                         ASSERT_LT(nr, kAantalOnderdelen);
                                         Klik(d.Vakje(nr));
                                         ASSERT_TRUE(d.Vakje(nr)->isChecked());
                                         Klik(d.btPrinterInstellingen);
                                         EXPECT_TRUE(gekozen);
                                         // Back from the set-up: the print dialog is there as it was.
                                         EXPECT_TRUE(d.isVisible());
                                         EXPECT_TRUE(d.Vakje(nr)->isChecked());
                                         EXPECT_EQ(QApplication::activeModalWidget(), &d);
                                         if (d.isVisible())
                                             Klik(d.btSluiten);
                                     }),
                                     Bij<QDialog>([&gekozen](QDialog& p) {
                                         EXPECT_TRUE(p.inherits("QPrintDialog"));
                                         gekozen = true;
                                         QTest::keyClick(&p, Qt::Key_Escape);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
}

INSTANTIATE_TEST_SUITE_P(Engines, WegDb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "PostgreSQL" : "SQLite"; });

} // namespace
} // namespace halvorin::testing
