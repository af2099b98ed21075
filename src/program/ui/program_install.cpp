#include "program/ui/program_install.h"

#include "admin/company_handover.h"
#include "admin/ui/company_dialog.h"
#include "admin/ui/country_chooser_dialog.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "admin/ui/damaged_returns_form.h"
#include "admin/ui/database_info_form.h"
#include "admin/ui/document_properties_dialog.h"
#include "admin/ui/file_management_dialog.h"
#include "admin/ui/main_form_conversion.h"
#include "admin/ui/db_list_search_dialog.h"
#include "admin/ui/new_return_file_dialog.h"
#include "admin/ui/new_return_wizard.h"
#include "admin/ui/release_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/return_choice_entries.h"
#include "admin/ui/return_file_conversion_dialog.h"
#include "admin/ui/user_dialogs.h"
#include "database/ui/database_wait_note.h"
#include "database/addresses_notes.h"
#include "database/client_saving.h"
#include "database/return_info_repairs.h"
#include "database/schema_upgrade.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/offices.h"
#include "database/ui/file_chooser.h"
#include "database/ui/login_dialog.h"
#include "database/ui/note_store_database.h"
#include "filing/filing_module_frame.h"
#include "filing/shell_checker.h"
#include "filing/xbrl_duplicate_tuples.h"
#include "filing/status_processing.h"
#include "filing/ui/send_flow_dialog.h"
#include "filing/ui/sending_install.h"
#include "filing/ui/storage_areas_dialog.h"
#include "forms/dialog_theme.h"
#include "forms/scheme_style.h"
#include "forms/calculator.h"
#include "forms/basis_form.h"
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_data.h"
#include "returnmodel/recalculation_driver.h"
#include "foundation/error_routine.h"
#include "foundation/screen_routines.h"
#include "foundation/processes.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/text_input_guard.h"
#include "foundation/layered_settings.h"
#include "foundation/open_transactions.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "online/ui/almanac_dialog.h"
#include "online/ui/corvane_installation.h"
#include "online/ui/migration_install.h"
#include "online/ui/rss_dialog.h"
#include "printouts/printout_services.h"
#include "printouts/ui/layout_settings_dialog.h"
#include "reports/report_services.h"
#include "printouts/ui/print_dialog.h"
#include "printouts/ui/print_dialog.h"
#include "profit/ui/profit_screens.h"
#include "reports/ui/document_viewer.h"
#include "platform/rtf/ui/program_printer.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/letter_models.h"
#include "reports/ui/print_settings_dialog.h"
#include "reports/ui/word_processor.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"
#include "screens/ui/annual_accounts_import_dialog.h"
#include "screens/ui/annual_accounts_overview_dialog.h"
#include "screens/ui/fiscal_unity_form.h"
#include "screens/ui/fixed_data_form.h"
#include "screens/ui/investment_dialog.h"
#include "screens/ui/investments_form.h"
#include "screens/ui/other_specs_form.h"
#include "screens/ui/participations_form.h"
#include "screens/ui/reconciliations_dialog.h"
#include "screens/ui/return_screen_parts.h"
#include "screens/ui/statement_form.h"
#include "screens/ui/tax_return_form.h"
#include "shell/ui/about_form.h"
#include "shell/return_lifecycle.h"
#include "shell/return_record.h"
#include "shell/ui/database_main_window.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_pages.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"
#include "shell/ui/return_conversion_entries.h"
#include "shell/ui/return_dialog_entries.h"
#include "shell/ui/small_tools.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/main_form_actions.h"
#include "workflow/ui/interest_editor.h"
#include "workflow/ui/levy_interest_dialog.h"
#include "workflow/ui/planning_settings_dialog.h"
#include "workflow/ui/eka_viewer.h"
#include "program/ui/online_links.h"
#include "program/ui/workflow_links.h"
#include "program/ui/status_page_links.h"
#include "program/ui/checker_links.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace halvorin {

namespace {

// The page forms of the return under their tabs, and what they ask of the main form.
void InstalleerPaginaForms()
{
    ZetPaginaFormMaker(2, MaakVasteGegevensForm);
    ZetPaginaFormMaker(3, MaakFiscaleEenheidForm);
    ZetPaginaFormMaker(4, MaakJaarstukForm);
    ZetPaginaFormMaker(5, MaakOpgaafForm);
    ZetPaginaFormMaker(6, MaakAangifteForm);
    ZetPaginaFormMaker(7, MaakInvesteringenForm);
    ZetPaginaFormMaker(8, MaakDeelnemingenForm);
    ZetPaginaFormMaker(9, MaakAndereSpecificatiesForm);
    AansluitingenDialoogMaker() = MaakAansluitDlg;
    // The investment dialog tells the main form while it is shown, with the step a save runs first.
    ZetInvesteringsDialoogMelder([](bool getoond, std::function<void()> vastleggen) {
        if (auto* hoofd = HoofdForm ? dynamic_cast<TXqHoofdForm*>(HoofdForm->Venster()) : nullptr) {
            hoofd->InvesteringsDialoogGetoond = getoond;
            hoofd->InvesteringsDialoogVastleggen = std::move(vastleggen);
        }
    });
    ZetWinstDataBron([]() -> THlvWinstData* {
        auto* hoofd = HoofdForm ? dynamic_cast<TXqHoofdForm*>(HoofdForm->Venster()) : nullptr;
        return hoofd ? &hoofd->HlvWinstData1() : nullptr;
    });
}

// The new return: the wizard (database) and "Maken nieuwe aangifte" (file edition); the wizard reaches the
// company dialog through the shell's entry for it.
void InstalleerNieuweAangifte()
{
    NieuweAangifteWizard() = ToonWizardMetParameters<TNieuwDbParameters>;
    NieuwBestandDialoog() = ToonNieuwBestandDialoog;
    VorigJaarBestandDialoog() = ToonConvertDlg;  // "Converteren" choice 105, over the main form's conversion side
    InstalleerConversieVorigJaar();              // "Maak een keuze" and choice 115 "Conversie uit vorig jaar"
    DocumentEigenschappenDialoog() = ToonDocumentEigenschappen;   // "Document eigenschappen"
    SpookDocumentDialoog() = ToonBeschadigd;                      // "Verwijderen beschadigde aangifte"
    VrijgevenAangiftenDialoog() = ToonVrijgevenAangiften;         // "Vrijgeven aangiften"
    // "Bedrijfsgegevens" of the administration for the client data of the main form and the wizard.
    BedrijfsgegevensDialoog() = [](QWidget* e, std::int32_t& klant, std::int32_t, std::int32_t periode) {
        TNAWBedrijfParameter parameter;
        parameter.KlantID = klant;
        parameter.Periode = periode;
        const int antwoord = ToonBedrijfsgegevens(e, parameter);
        if (antwoord == mrOk)
            klant = parameter.KlantID;
        return antwoord;
    };
    WizardBedrijfsDialoog() = [](QWidget* e, std::int32_t& klant, std::int32_t document, std::int32_t periode) {
        const TBedrijfsgegevensDialoog& dialoog = BedrijfsgegevensDialoog();
        return dialoog ? dialoog(e, klant, document, periode) : 2;
    };
    // The wizard's chosen company: its company and address records go into the records that the company
    // dialog starts from while a conversion's company data are filled.
    WizardLaadBedrijf() = [](std::int32_t klantID) {
        VangUitzondering([klantID] {
            HlvKlantenRec klant;
            TXQ_NAW& naw = ConversieNAW();
            OpenBedrijf(klantID, klant, naw.Bedrijf, naw.BezoekAdres, naw.PostAdres);
        });
    };
    // The two-documents guard looks for the live document of the return's record in the office database.
    ZoekAangifteDocumentSlot() = [](std::int32_t klant, std::int32_t jaar, std::int32_t periode, std::int32_t middel,
                                    std::int32_t sub, std::int32_t& id, std::string& naam) {
        return ZoekAangifteDocument(klant, jaar, static_cast<std::uint8_t>(periode), static_cast<std::uint8_t>(middel),
                                    sub, id, naam);
    };
    // Opening a return makes the client's office the current office, with the return's responsible user and
    // the logged-in user.
    KantoorGegevensLader() = [](std::int32_t kantoorID, std::int32_t verantwoordelijke, std::int32_t gebruiker) {
        return LaadKantoorEnGebruikers(kantoorID, verantwoordelijke, gebruiker);
    };
}

// The contact person of "Bedrijfsgegevens": "Nieuw contactpersoon" picks a person client in "Kies persoon"
// (with an empty filter), " Wijzig gegevens" edits the chosen one in "Persoonlijke gegevens".
void InstalleerContactPersoon()
{
    BedrijfPersoonKoppelingen().KiesPersoon = [](QWidget* e, std::int32_t& klantID) {
        TKiesPersoonRec keuze;
        if (!KiesPersoon(e, keuze) || keuze.KlantID == 0)
            return false;
        klantID = keuze.KlantID;
        return true;
    };
    BedrijfPersoonKoppelingen().WijzigPersoon = [](QWidget* e, std::int32_t klantID) {
        TNAWgegevensRec persoon;
        persoon.KlantID = klantID;
        persoon.TypeKlant = "p";
        ToonPersoonGegevens(e, persoon);
    };
}

} // namespace

// The main form's two Excel actions run the annual-accounts workbook dialogs; those dialogs import (with their
// option) and export (asking about an empty workbook) in one go, so the main form's steps around them are
// answered here: the import's result is the dialog's, the export is written and never counts as empty twice.
class TExcelJaarstukkenDialogen final : public TExcelJaarstukken {
public:
    TExcelJaarstukkenDialogen(QWidget* eigenaar, THlvWinstData& winst) : eigenaar_(eigenaar), winst_(winst) {}
    void Voorbereiden() override {}
    int ToonImport(bool, int&) override { return ImporteerJaarstukkenUitExcel(winst_, eigenaar_) ? mrOk : mrCancel; }
    void Importeer(int) override {}
    bool Exporteer() override
    {
        ExporteerJaarstukkenNaarExcel(winst_, eigenaar_);
        return false;
    }
    void Bewaar() override {}

private:
    QWidget* eigenaar_;
    THlvWinstData& winst_;
};

namespace {

// The layout dialog of the printouts, through the main window's dialog starter.
void ToonAfdrukopmaak(THlvHoofdForm& hoofd)
{
    hoofd.ModaleDialoog([](QWidget* e) -> THlvDlgForm* { return new TOpmaakDlg(e); }, nullptr);
}

} // namespace

// What the print dialog asks of the main form: its client data, recalculation, checks, folders, warnings and
// the sending report's preferences.
void InstalleerAfdrukDialoogDiensten()
{
    auto& d = AfdrukDialoogDiensten();
    const auto hoofd = [] { return dynamic_cast<TXqHoofdForm*>(HoofdForm); };
    d.LaadKlantGegevens = [hoofd] {
        if (TXqHoofdForm* h = hoofd())
            h->LaadKlantGegevens();
    };
    d.Herbereken = [] {
        if (AangifteAangemaakt())
            HerberekenGeforceerd();
    };
    d.ControleNiveau = [hoofd] { return hoofd() ? static_cast<int>(hoofd()->ControleerAangifte()) : 0; };
    d.TekstenMap = [hoofd] { return hoofd() ? hoofd()->DirTeksten : std::string(); };
    d.BrievenMap = [hoofd] { return hoofd() ? hoofd()->DirBrieven : std::string(); };
    d.OpenMap = [](const std::string& map) { return OpenMetShell(map) == 0; };
    d.Waarschuwingen = [hoofd] {
        if (TXqHoofdForm* h = hoofd())
            h->WaarschuwingenExecute();
    };
    // The printer the printouts go to: the set-up dialog stands over the print dialog that asked for it (owned
    // by the main form, closing it would close the dialog chain); the choice is the program's printer, which
    // the editor window prints on, and the main form's, kept in the settings.
    d.PrinterInstellingen = [hoofd] {
        TXqHoofdForm* h = hoofd();
        QPrinter printer;
        if (h)
            printer.setPrinterName(NaarQString(h->GetPrinter()));
        QPrintDialog dlg(&printer, QApplication::activeModalWidget());
        if (dlg.exec() != QDialog::Accepted)
            return;
        const std::string naam = VanQString(printer.printerName());
        Printer().KiesPrinter(naam);
        if (h && h->HeeftInibestand()) {
            h->ZetPrinter(naam);
            VangUitzondering([&] { h->Inibestand().WriteString(h->Inibestand().pc_Sectie, "HuidigePrinter", naam); });
        }
    };
    d.Help = [] {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Onderwerp;
        aanvraag.tekst = "Afdrukken";
        VraagHelp(aanvraag);
    };
    d.VerzendverslagVoorkeur = [hoofd] {
        if (VerslagVoorkeurIngang())
            VerslagVoorkeurIngang()(hoofd());
    };
    d.GegevensGewijzigd = [] { Gewijzigd = true; };
}

void InstalleerProgramma()
{
    HelpbestandNaam = "Kelvra2022.chm";
    // The program's version as the window title shows it: in the send file, the log heads, the error table and
    // the word processor's Info.
    ZetProgrammaVersieBron([] { return ProgrammaVersie(); });
    // The calculation's start: its tax brackets, no run yet and none pending.
    InitHerberekening();
    LaadQtVertalingen();
    // Every text input takes only what the system's texts can hold.
    InstalleerTekenWacht();
    // The database layer asks for a login and a document file through these screens.
    InstalleerSchermLogin();
    InstalleerBestandKiezerScherm();
    // The Help button of a message gives the help of its context, as F1 does.
    ZetMeldingHelp([](int context) {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Context;
        aanvraag.context = context;
        VraagHelp(aanvraag);
    });
    InstalleerDatabaseNotities();
    // A statement the server leaves unanswered shows a note that can give the wait up.
    InstalleerDatabaseWachtNotitie();
    // The upgrade of the office database, step by step on the splash while the program starts.
    UpgradeVoortgang() = ToonSplashVoortgang;
    InstalleerRapportUitvoer();
    InstalleerAfdrukken();
    InstalleerAfdrukDialoog();
    InstalleerBrievenEnLijsten();
    // The layout of the printouts, the print dialog's choices and the choice to keep the print settings in the
    // database live in the settings of the application's main window, from the moment it is made: its own
    // start-up already reads the print settings.
    ZetRapportInstellingenBron([]() -> THlvIniFile* {
        auto* hoofd = dynamic_cast<THlvHoofdForm*>(ApplicatieHoofdForm.data());
        return hoofd && hoofd->HeeftInibestand() ? &hoofd->Inibestand() : nullptr;
    });
    InstalleerLijnRapporten();
    InstalleerDocumentWeergave();
    InstalleerLijstZoeken();
    InitSchermKlasse();
    InstalleerRekenmachine();
    InstalleerLandKeuze();
    InstalleerContactPersoon();
    // The binding list of the pages: made before any page form binds its controls.
    StartFormsEenheid();
    InstalleerCorvaneSync();
    InstalleerMigratie();
    InstalleerZendmodule();
    KoppelZendmoduleAanFrame(Zendmodule());
    InstalleerStatusVerwerking();
    ZetFrameDialoog<TdlgInstellingenPlanning>(HoofdFrameKoppelingen().InstellingenPlanning);
    InstalleerHoofdFrame();
    InstalleerOnlineDiensten();
    InstalleerHulpmiddelen();
    InstalleerJaarstukImport();
    // The main form's actions that open a dialog of another library.
    AfdrukDialoogIngang() = [](TXqHoofdForm& hoofd) {
        hoofd.ModaleDialoog([](QWidget* e) -> THlvDlgForm* { return new TkxDruk(e); }, nullptr);
    };
    InstalleerAfdrukDialoogDiensten();
    ExcelJaarstukkenIngang() = [](QWidget* eigenaar, THlvWinstData& winst) -> std::unique_ptr<TExcelJaarstukken> {
        return std::make_unique<TExcelJaarstukkenDialogen>(eigenaar, winst);
    };
    HeffingsrenteIngang() = [](QWidget*) { OpenHeffingsrenteDialoog(); };
    BrievenIngang() = [](QWidget* e) {
        if (auto* h = dynamic_cast<TXqHoofdForm*>(e))
            h->ModaleDialoog([h](QWidget* o) { return MaakBriefDlg(o, [h] { return h->DirBrieven; }); }, nullptr);
    };
    InstalleerTekstverwerker();
    JaarstukOverzichtIngang() = [](QWidget*, TJaarstukOverzichtKeuze& keuze) {
        const TBalansOverzicht overzicht = ToonBalansOverzicht(keuze.Selectie);
        keuze.Selectie = overzicht.Positie;
        keuze.Tekst = overzicht.PaginaNaam;
        return overzicht.Gesprongen;
    };
    InstalleerRSSLezer();
    InstalleerAlmanak();
    InstalleerAangifteControleur();
    InstalleerControleOmgeving();
    // The full check before sending looks for rows that would appear twice in the send file.
    InstallDubbeleTuplesEntry();
    InstalleerVerzendDialogen();
    InstalleerVerzendFlow();
    // The return list and the quick search of the administration choose the return to open.
    DocumentKiezer() = ToonAangifteLijst;
    SnelZoekDialoog() = ToonSnelZoeken;
    InstalleerNieuweAangifte();
    InstalleerPaginaForms();
    HoofdFrameKoppelingen().DatabaseInfo = [](THlvHoofdForm& hoofd) {
        ToonDatabaseInfo(&hoofd, hoofd.HeeftInibestand() ? hoofd.Inibestand().GetNetwerkIniNaam() : "");
    };
    InstalleerWinstSchermen();
    InstalleerRenteEditor();
    // After opening a return the annual accounts start on the consolidated view again; the overview's jump
    // shows a package's page there.
    NaOpenenIngang() = [](TXqHoofdForm& hoofd) {
        if (auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.ZoekSubForm(PaginaFormNaam(4))))
            jaarstuk->NaOpenen();
    };
    JaarstukTonenIngang() = [](int jaarstuk, const std::string& tekst) {
        auto* hoofd = dynamic_cast<TXqHoofdForm*>(HoofdForm);
        if (auto* form = hoofd ? dynamic_cast<TSubFrmJaarstuk*>(hoofd->ZoekSubForm(PaginaFormNaam(4))) : nullptr)
            form->ToonJaarstuk(jaarstuk, tekst);
    };
    // "Kantoorgegevens...": the office of the open return, else the user's office, for the time the view runs.
    HoofdFrameKoppelingen().Kantoorgegevens = [](THlvHoofdForm& hoofd, const std::string& kop) {
        const std::int32_t vorige = HuidigKantoor.ID;
        HlvKlantenRec klant;
        if (auto* xq = dynamic_cast<TXqHoofdForm*>(&hoofd); xq && xq->KlantID() != 0 && GetKlant(xq->KlantID(), klant) &&
                                                               klant.KantoorID != 0)
            HuidigKantoor.ID = klant.KantoorID;
        ToonKantoorgegevens(&hoofd, kop);
        HuidigKantoor.ID = vorige;
    };
    HoofdFrameKoppelingen().KantorenBeheren = [](THlvHoofdForm& hoofd) { OnderhoudKantoren(&hoofd); };
    HoofdFrameKoppelingen().Afdrukopmaak = ToonAfdrukopmaak;
    HoofdFrameKoppelingen().Voorkeuren = [](THlvHoofdForm& hoofd) { ToonVoorkeuren(hoofd); };
    // The frame's warnings dialog over the main window's list of note warnings.
    HoofdFrameKoppelingen().Zendmodule.Waarschuwingen = [](QWidget* eigenaar) {
        auto* hoofd = dynamic_cast<THlvHoofdForm*>(eigenaar);
        if (!hoofd || !WaarschuwingenDialoogMaker())
            return;
        THlvDlgForm* dialoog = nullptr;
        hoofd->StartDialoogMetParameter(dialoog, WaarschuwingenDialoogMaker(), &hoofd->Waarschuwingen, true);
    };
    HoofdFrameKoppelingen().MagKantorenBeheren = [] {
        THlvDataModule* module = GetHlvDataModule();
        return module && IsDbBeheerder(*module);
    };
    // The logged-in user's own record ("Gegevens gebruiker"), also asked for at a new user's first start.
    GebruikerGegevensDialoog() = [](QWidget* eigenaar) {
        THlvDataModule* module = GetHlvDataModule();
        return module ? ToonGebruikerGegevens(eigenaar, static_cast<std::int32_t>(module->HuidigeGebruiker.ID)) : mrCancel;
    };
    InstalleerWerkstroomKoppelingen();
    InstalleerEkaSchermen();
    InstalleerStatusPagina();
}

void InstalleerHeleProgramma()
{
    InstalleerSchermInteractie();
    InstalleerDialoogThema();
    InstalleerSchemaStijl();
    InstalleerProgramma();
}

void BeeindigHeleProgramma()
{
    // What tells (a message, an error row that waited for a transaction's end) is still said and written; the
    // work a waiting action held back is not run once the event loop has ended: the closing has asked and saved
    // what it must, and the windows that work was for are going. The log names what was dropped.
    VoerUitNaTransactiesEnMeld();
    LaatVastgehoudenWerkVallen();
}

void KoppelHoofdForm(TXqHoofdForm& hoofd)
{
    TXqHoofdForm* venster = &hoofd;
    ZetAangifteOpenSlot([venster](std::int32_t id) { return venster->OpenDocument(id); });
    // Deleting returns from the return list runs as a batch on the main form, as file management does.
    ZetAangifteBatchSlot([](bool aan) { BestandsbeheerBatchVlaggen()(aan); });
    ZetTekstenMapBron([venster] { return venster->DirTeksten; });
    ZetBriefKlantBron(
        [venster] { return TBriefKlant{venster->KlantID(), JaarTabelNaam(venster->AangiftePeriode)}; });
    ZetAfdrukNotities([venster](const TNotitieBezoeker& bezoeker) { venster->VoorElkeNotitie(bezoeker); });
    // The notes of a return in the office database for the return's XML mirror: the page as its number in
    // the page form (the database keeps the page's name).
    NotitieBron() = [venster](std::int32_t aangifteID) {
        std::vector<TNotitieRij> rijen;
        for (const THlvNotitieRec& n : NotitiesVanAangifte(aangifteID, "")) {
            TNotitieRij rij;
            rij.AangifteID = n.AangifteID;
            rij.SubForm = n.SubForm;
            if (THlvSubForm* form = venster->ZoekSubForm(n.SubForm)) {
                const auto& namen = form->PaginaNamen();
                const auto pagina = std::find(namen.begin(), namen.end(), n.Pagina);
                if (pagina != namen.end())
                    rij.Pagina = static_cast<std::int32_t>(pagina - namen.begin());
            }
            rij.Tekst = n.Tekst;
            rij.Severity = n.Severity;
            rij.DatumDeadline = n.DatumDeadline;
            rijen.push_back(std::move(rij));
        }
        return rijen;
    };
    // The user's name and telephone in the message information of a sending.
    hoofd.GebruikerGegevensLezer = [](std::string& naam, std::string& telefoon) {
        const THlvDataModule* module = GetHlvDataModule();
        TGebruikerGegevens gegevens;
        if (module && GetGebruikerGegevens(module->HuidigeGebruiker.ID, gegevens)) {
            naam = gegevens.Naam;
            telefoon = gegevens.TelefoonNr;
        }
    };
    KoppelWerkstroomHoofdForm(hoofd);
    KoppelStatusPaginaHoofdForm(hoofd);
}

} // namespace halvorin
