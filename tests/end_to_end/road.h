#pragma once

// The fixture of the road tests: the real program (in-process, offscreen, a fresh home) on its first start, with
// the filing module's fake beside it, and the steps a newcomer takes on every road (a storage area, a client and a
// return, values on the pages, the send flow).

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
#include "reports/ui/print_settings_dialog.h"
#include "returnmodel/recalculation_driver.h"
#include "shell/recalculation_messages.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"
#include "workflow/status_services.h"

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

namespace fs = std::filesystem;

// The items typed on the profit rows' pages. The balance sheet closes at both ends, and its equity grows by the
// year's profit.
inline constexpr TPost kPosten[] = {
    {121, "Verkoop brood", "80000"},
    {139, "Lonen bakkers", "30000"},
    {36, "Aandelenkapitaal", "18000", "18000"},
    {39, "Winst boekjaar", "50000"},
    {34, "Rabobank", "68000", "18000"},
};

// "Doorgaan" in the pre-send dialog; when it cannot be clicked the warnings say why.
inline void Doorgaan(TBapiMagDlg& d)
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

inline int Fake(const QStringList& argumenten)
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

} // namespace halvorin::testing
