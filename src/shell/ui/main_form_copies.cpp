// The main form's operations that turn the open return into another form: the copy for a long book year,
// the conversion of a Solo return file into a database return (with the comparison and write-back of the
// company's name and address), the export to a Solo file, and the annual accounts to and from Excel.

#include "shell/ui/main_form.h"

#include "admin/company_handover.h"
#include "admin/return_file_conversion.h"
#include "database/clients.h"
#include "database/document_links.h"
#include "forms/document_dialog.h"
#include "forms/page_forms.h"
#include "foundation/error_routine.h"
#include "foundation/export_places.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"
#include "shell/document_access.h"
#include "shell/writing_actions.h"
#include "shell/naw_record.h"
#include "shell/ui/return_conversion_entries.h"
#include "workflow/status_object.h"

#include <filesystem>

namespace halvorin {

namespace {

// The proposed document name of a chosen file: its name, without an extension of two characters (that of
// the files of older editions); a longer extension stays.
std::string VoorgesteldeNaam(const std::string& bestand)
{
    std::string naam = StripPath(bestand);
    const std::size_t punt = naam.rfind('.');
    if (punt != std::string::npos && naam.size() - punt - 1 == 2)
        naam.resize(punt);
    return naam;
}

// The workbook, its dialog and the transfer object of one run; none without an installed entry.
std::unique_ptr<TExcelJaarstukken> MaakExcelJaarstukken(QWidget* eigenaar, THlvWinstData& winst)
{
    const TExcelJaarstukkenMaker& maak = ExcelJaarstukkenIngang();
    return maak ? maak(eigenaar, winst) : nullptr;
}

} // namespace

// ---- Long book year.

void TXqHoofdForm::kqLangeboekjaarExecute()
{
    if (!ControleerAangifteOpen() || !Opslaan())
        return;
    const std::string oud = ::halvorin::HuidigBestand;
    ::halvorin::HuidigBestand = oud + " (kopie)";
    bool opgeslagen = false;
    try {
        opgeslagen = OpslaanAls();
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
    }
    if (!opgeslagen) {
        ::halvorin::HuidigBestand = oud;
        VulCaption();
        return;
    }
    winstData_->MoveAllVJToCurrent();
    HerberekenGeforceerd();
    Gewijzigd = true;
    Opslaan();
    StandaardPagina();
}

// ---- Solo conversion.

bool TXqHoofdForm::ConverteerSoloBestand()
{
    // The file record is cleared at the end whatever happens; a conversion that did not finish leaves no
    // return open.
    bool voltooid = false;
    struct Einde {
        TXqHoofdForm& h;
        const bool& voltooid;
        ~Einde()
        {
            WisConversieNAW();
            if (!voltooid) {
                Gewijzigd = false;
                h.SluitAangifte();
            }
        }
    } einde{*this, voltooid};

    if (!SluitAangifte())
        return false;
    StandaardPagina();
    const std::string extensie = GetExtensie();
    TDocumentDialoog d;
    d.Filter = "Kelvra2022 Solo (*." + extensie + ")|*." + extensie;
    d.Extensie = extensie;
    d.BeginMap = Inibestand().ReadDirectory(Inibestand().pc_Sectie + "Solo", "Dir_DitJaar");
    std::string bestand;
    const TAangifteBestandKiezer& kiezer = AangifteBestandKiezer();
    if (!kiezer || !kiezer(d, bestand, this))
        return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(TekstNaarPad(bestand), ec)) {
        MessageDialog("Kan " + bestand + " niet vinden.", mtError, mbOKAlleen, 0);
        return false;
    }
    const std::string naam = VoorgesteldeNaam(bestand);
    // A file that cannot be read is refused with the reason the reader gives.
    const auto weiger = [&] {
        NietConverteren(bestand, LeesFoutReden(*stroom_));
        return false;
    };
    if (!LeesAangifteBestand(bestand))
        return weiger();
    TXQ_NAW& naw = ConversieNAW();
    VulNAWUitAangifte(Aangifte(), naw, &stroom_->Header());
    naw.Gevuld = true;
    const std::string fiNummer = AangifteFiNummer();

    const std::int32_t documentID = ZoekAangifteVanKlant(fiNummer, 40);
    TXQ_NAW database;
    if (documentID != 0) {
        Gewijzigd = false;
        ResetAlles();
        if (!LeesGegevens(documentID))
            return false;
        VulNAWUitAangifte(Aangifte(), database);
        Gewijzigd = false;
        SluitAangifte();
    }
    std::int32_t klant = ZoekActiefBedrijfOpFiNummer(fiNummer);

    int antwoord = mrNo;
    if (documentID != 0) {
        if (MessageDialog("Aangifte Kelvra2022 met fiscaalnummer " + fiNummer + " bestaat al.\nBestandsnaam is " +
                              GetDocumentBestandsnaam(documentID) + ". Overschrijf dit bestand?",
                          mtConfirmation, mbOKAnnuleren, 0) != mrOk)
            return false;
        std::string tekstDatabase;
        std::string tekstAangifte;
        if (!VergelijkNAW(database, naw, tekstDatabase, tekstAangifte))
            antwoord = MessageDialog("De NAW-gegevens in de database: \r" + tekstDatabase +
                                         "\r\rwijken af van de NAW-gegevens in de aangifte: \r" + tekstAangifte +
                                         "\r\rWil u de NAW-gegevens in de database overschrijven met de\r"
                                         "NAW-gegevens uit de aangifte?",
                                     mtConfirmation, mbJaNeeAnnuleren, 0);
    } else if (klant != 0) {
        antwoord = MessageDialog("Wilt u de NAW-gegevens in de database overschrijven met de\r"
                                 "NAW-gegevens uit de aangifte?",
                                 mtConfirmation, mbJaNeeAnnuleren, 0);
    }
    // Without a client in the database there is nothing to overwrite: the wizard makes the client from the
    // file's data.
    if (antwoord != mrYes && antwoord != mrNo)
        return false;
    if (antwoord == mrYes)
        SchrijfNAWNaarDatabase(naw, klant);

    if (documentID != 0) {
        Gewijzigd = false;
        if (!LeesGegevens(documentID))
            return false;
    } else if (!NieuweAangifte(naam, klant, 40)) {
        return false;
    }
    if (::halvorin::HuidigBestand.empty())
        ::halvorin::HuidigBestand = naam;

    // The Solo file is read over the database return, which keeps its own identity.
    const int id = DocumentID();
    const std::int32_t klantID = aangifteRecord_.KlantID;
    bool gelezen = false;
    try {
        gelezen = stroom_->ReadFile(bestand);
    } catch (const std::exception&) {
        // The stream keeps why (LeesReden); the reader's own error is no text for the user.
    }
    if (!gelezen)
        return weiger();
    stroom_->Header().T3 = id;
    AangiftePeriode = 40;
    aangifteRecord_.KlantID = klantID;
    LaadKlantGegevens();
    Herbereken();
    Gewijzigd = true;
    Schrijfgegevens();
    WerkStatusBij();
    VulCaption();
    ZetActies();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    Gewijzigd = false;
    voltooid = true;
    return true;
}

void TXqHoofdForm::WerkStatusBij()
{
    const std::int32_t aangifteID = AangifteID();
    if (aangifteID == 0)
        return;
    try {
        TStatusObject status;
        status.Bijwerken = true;
        status.VulstatusObject(aangifteID, 0);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in WerkStatusBij:") + "\r\n" + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

// ---- Exports.

void TXqHoofdForm::kqExportToSoloExecute()
{
    if (!ControleerAangifteOpen())
        return;
    const std::string extensie = GetExtensie();
    TDocumentDialoog d;
    d.Opslaan = true;
    d.Extensie = extensie;
    d.Filter = "Vpb programma bestand (*." + extensie + ")|*." + extensie;
    d.Bestandsnaam = StripPath(::halvorin::HuidigBestand) + "." + extensie;
    d.BeginMap = DirDitJaar;
    std::string bestand;
    const TAangifteBestandKiezer& kiezer = AangifteBestandKiezer();
    if (!kiezer || !kiezer(d, bestand, this))
        return;
    std::string stam = bestand;
    if (const std::string eind = "." + extensie; stam.size() >= eind.size() &&
                                                 GelijkZonderHoofdletters(stam.substr(stam.size() - eind.size()), eind))
        stam.resize(stam.size() - eind.size());
    bool geschreven = false;
    try {
        TDocumentHeader& kop = stroom_->Header();
        kop.S6 = ProgrammaVersie();
        stroom_->AangiftePeriode = AangiftePeriode;
        if (AangifteAangemaakt())
            Aangifte().KlantID = aangifteRecord_.KlantID;
        geschreven = stroom_->WriteToFile(stam);
    } catch (const std::exception&) {
        geschreven = false;
    }
    if (!geschreven)
        ErrorMessage("Fout bij exporteren naar " + bestand, mtError, mbOKAlleen, 0, false);
    else
        MeldOpgeslagen("De aangifte", stam + "." + extensie);
}

void TXqHoofdForm::kqExcelImportExecute()
{
    // The workbook is read into the open return, which stays open: it keeps its lock. Only into a return that
    // this program may store.
    if (!SchrijfActieMag(DocumentToegang(), "kqExcelImport") || !VraagOpslaanEnHoudVast())
        return;
    const std::unique_ptr<TExcelJaarstukken> excel = MaakExcelJaarstukken(this, *winstData_);
    if (!excel)
        return;
    StandaardPagina();
    const bool heeftCijfers = winstData_->Filled();
    excel->Voorbereiden();
    int optie = 1;
    if (excel->ToonImport(heeftCijfers, optie) != mrOk)
        return;
    excel->Importeer(optie);
    Herbereken();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    if (AangifteAangemaakt())
        Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index] = winstData_->IsFiscaleEenheid() ? "j" : "n";
    Gewijzigd = true;
}

void TXqHoofdForm::kqExportExcelExecute()
{
    const std::unique_ptr<TExcelJaarstukken> excel = MaakExcelJaarstukken(this, *winstData_);
    if (!excel)
        return;
    if (excel->Exporteer() &&
        MessageDialog("De jaarstuk(en) is leeg. Door gaan?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    excel->Bewaar();
}

} // namespace halvorin
