// The main form's operations on a return document as a whole: taking a database return out as a file and
// putting it back, releasing returns held by users, deleting the open return, the convert operation with its
// three kinds, the conversion of last year's database returns, and undoing a fiscal unity.

#include "shell/ui/main_form.h"

#include "admin/company_handover.h"
#include "admin/return_file_conversion.h"
#include "database/data_module.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_info.h"
#include "forms/document_dialog.h"
#include "forms/page_forms.h"
#include "foundation/error_routine.h"
#include "foundation/kept_characters.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"
#include "shell/document_access.h"
#include "shell/writing_actions.h"
#include "shell/fiscal_unity_undo.h"
#include "shell/naw_record.h"
#include "shell/return_lifecycle.h"
#include "shell/take_out.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/return_conversion_entries.h"

#include <filesystem>

namespace halvorin {

namespace {

// The flag that lets the open-return check pass while a return is closed for a take-out or a put-back: it is
// cleared however the step ends, so that a cancelled or failed step leaves no "open" return behind.
class ConversieVlag {
public:
    explicit ConversieVlag(bool& vlag) : vlag_(vlag) {}
    ~ConversieVlag() { vlag_ = false; }
    ConversieVlag(const ConversieVlag&) = delete;
    ConversieVlag& operator=(const ConversieVlag&) = delete;

private:
    bool& vlag_;
};

constexpr const char* kUitnameSleutel = "Dir_Checkout";

std::string MetSlash(std::string map)
{
    if (!map.empty() && map.back() != '/' && map.back() != '\\')
        map += '/';
    return map;
}

bool BestandBestaat(const std::string& pad)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(TekstNaarPad(pad), ec);
}

void VerwijderBestand(const std::string& pad)
{
    std::error_code ec;
    std::filesystem::remove(TekstNaarPad(pad), ec);
}

// The main form's side of the conversion dialogs.
class TXqConversieKant final : public TConversieHoofdForm {
public:
    explicit TXqConversieKant(TXqHoofdForm& hoofd) : h_(hoofd) {}

    TXQ_IOStream& AangifteStroom() override { return h_.AangifteStroom(); }
    THlvWinstData& WinstData() override { return h_.HlvWinstData1(); }
    THalvorinINI& LokaleInstellingen() override { return h_.Inibestand(); }
    std::string NieuweBestandenMap() override { return ::halvorin::DirDitJaar; }
    void ResetAlles() override { h_.ResetAlles(); }
    void ZetGewijzigd(bool gewijzigd) override { Gewijzigd = gewijzigd; }
    std::int32_t ZoekAangifteVanKlant(std::int32_t periode) override
    {
        return ::halvorin::ZoekAangifteVanKlant(AangifteFiNummer(), periode);
    }
    bool LeesBestaandeNAW(std::int32_t documentID) override
    {
        Gewijzigd = false;
        if (!h_.LeesGegevens(documentID))
            return false;
        VulNAWUitAangifte(Aangifte(), database_);
        Gewijzigd = false;
        h_.SluitAangifte();
        h_.DocumentInDatabase = true;
        return true;
    }
    void VulConversieNAW() override
    {
        VulNAWUitAangifte(Aangifte(), ConversieNAW(), &h_.AangifteStroom().VorigJaarHeader());
        ConversieNAW().Gevuld = true;
    }
    void WisConversieNAW() override { ::halvorin::WisConversieNAW(); }
    bool VergelijkNAW(std::string& databaseTekst, std::string& aangifteTekst) override
    {
        return ::halvorin::VergelijkNAW(database_, ConversieNAW(), databaseTekst, aangifteTekst);
    }
    void SchrijfNAWNaarDatabase(std::int32_t klantID) override
    {
        ::halvorin::SchrijfNAWNaarDatabase(ConversieNAW(), klantID);
    }
    void ZetActieveDialoogOpzij() override
    {
        opzij_ = h_.ActieveDialoog();
        h_.ZetActieveDialoog(nullptr);
    }
    void HerstelActieveDialoog() override { h_.ZetActieveDialoog(opzij_); }
    bool NieuweAangifte(const std::string& naam, std::int32_t& klantID, std::int32_t periode) override
    {
        return h_.NieuweAangifte(naam, klantID, periode);
    }
    std::int32_t HuidigDocumentID() override { return h_.DocumentID(); }
    bool LaadKlantGegevens() override { return h_.LaadKlantGegevens(); }
    void WerkStatusBij() override { h_.WerkStatusBij(); }
    void Herbereken() override { ::halvorin::Herbereken(); }
    void ZetDocumentGegevens(const std::string& naam, std::int32_t documentID, std::int32_t klantID) override
    {
        h_.ZetDocumentGegevens(naam, documentID, klantID);
    }

private:
    TXqHoofdForm& h_;
    TXQ_NAW database_;
    THlvDlgForm* opzij_ = nullptr;
};

} // namespace

TConversieHoofdForm& TXqHoofdForm::ConversieKant()
{
    if (!conversieKant_)
        conversieKant_ = std::make_unique<TXqConversieKant>(*this);
    return *conversieKant_;
}

// ---- Taking out.

bool TXqHoofdForm::Uitnemen()
{
    const int id = DocumentID();
    if (!DatabaseMode() || !DocumentInDatabase || id == 0)
        return false;
    HlvDocumentenRec document;
    if (!GetDocument(id, document, false))
        return false;
    const bool alUitgenomen = IsUitgenomen(document);
    // Taking out writes the return's row (its holder and read-only mark): only the program that holds the return
    // does it, and a refusal leaves the view open as it is. An extra copy of a return taken out writes only the
    // file.
    if (!alUitgenomen && DocumentToegang().WeigerSchrijven(false, "De aangifte wordt niet uitgenomen."))
        return false;
    if (alUitgenomen && MessageDialog("Bestand " + document.Bestandsnaam +
                                          " is al uitgenomen. Nog een extra kopie maken?",
                                      mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;

    std::string map = Inibestand().ReadDirectory(Inibestand().pc_Sectie, kUitnameSleutel);
    // Without a folder chosen before, the user's documents folder is proposed, not the process's working folder
    // (which may be the program's own).
    if (map.empty())
        map = GetMijnDocumentenMap();
    if (!KiesMap(map, kUitnameSleutel, "Opslaggebied uit te nemen aangifte") || map.empty())
        return false;
    // The stream writes the name without its extension, a point and this program's extension: that file
    // is the one that must not be overwritten unasked.
    const std::string stam = MetSlash(map) + ::halvorin::ZonderExtensie(document.Bestandsnaam);
    const std::string doel = stam + "." + GetExtensie();
    if (BestandBestaat(doel) &&
        MessageDialog("Bestand " + doel + " bestaat al. Overschrijven?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;

    TDocumentHeader& kop = stroom_->Header();
    kop.S6 = ProgrammaVersie();
    kop.T3 = id;
    stroom_->AangiftePeriode = AangiftePeriode;
    if (AangifteAangemaakt())
        Aangifte().KlantID = aangifteRecord_.KlantID;
    // The old file is replaced only by a complete new one (written beside it and renamed over it).
    if (!stroom_->WriteToFile(stam)) {
        ErrorMessage("Bestand " + doel + " is in gebruik." +
                         (stroom_->LaatsteFout().empty() ? std::string() : "\r\n" + stroom_->LaatsteFout()),
                     mtError, mbOKAlleen, 0, false);
        return false;
    }
    if (alUitgenomen) {
        MessageDialog("De extra kopie is opgeslaan als bestand " + doel, mtInformation, mbOKAlleen, 0);
        return true;
    }

    // From here on a failure removes the written file again: the database keeps the document as it was.
    bool uitgenomen = false;
    struct Opruimen {
        const std::string& pad;
        const bool& klaar;
        ~Opruimen()
        {
            if (!klaar)
                VerwijderBestand(pad);
        }
    } opruimen{doel, uitgenomen};
    const ConversieVlag vlag(ConversieSluit);
    if (!SluitVoorConversie())
        return false;
    try {
        CheckOutDocument(id, GebruikerID());
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        OpenDocument(id);
        return false;
    }
    uitgenomen = true;
    OpenDocument(id);
    MessageDialog("De aangifte is uitgenomen als bestand " + doel, mtInformation, mbOKAlleen, 0);
    return true;
}

// ---- Putting back.

// A refusal leaves why in the stream's LeesReden, for the caller's message.
bool TXqHoofdForm::LeesAangifteBestand(const std::string& bestand)
{
    Gewijzigd = false;
    ResetAlles();
    // A text of the file with characters the return cannot hold arrives in its plain form; the user is told
    // which texts.
    bool gelezen = false;
    std::string vervangen;
    {
        TVervangenTeksten teksten;
        try {
            gelezen = stroom_->ReadFile(bestand);
        } catch (const std::exception&) {
            return false;
        }
        vervangen = teksten.Melding(bestand);
    }
    if (gelezen && !vervangen.empty())
        MessageDialog(vervangen, mtInformation, mbOKAlleen, 0);
    if (const std::string afgekapt = stroom_->AfgekapteBijlageMelding(); gelezen && !afgekapt.empty())
        MessageDialog(afgekapt, mtWarning, mbOKAlleen, 0);
    return gelezen;
}

bool TXqHoofdForm::Terugplaatsen()
{
    if (!DatabaseMode())
        return false;
    const ConversieVlag vlag(ConversieSluit);
    if (!SluitVoorConversie())
        return false;
    const std::string extensie = GetExtensie();
    TDocumentDialoog d;
    d.Filter = "Kelvra2022 Solo (*." + extensie + ")|*." + extensie;
    d.Extensie = extensie;
    d.BeginMap = Inibestand().ReadDirectory(Inibestand().pc_Sectie, kUitnameSleutel);
    std::string bestand;
    const TAangifteBestandKiezer& kiezer = AangifteBestandKiezer();
    if (!kiezer || !kiezer(d, bestand, this))
        return false;
    if (!BestandBestaat(bestand)) {
        MessageDialog("Kan " + bestand + " niet vinden.", mtError, mbOKAlleen, 0);
        return false;
    }
    // A file that cannot be read is refused with the reason the reader gives.
    const auto weiger = [&](const std::string& reden = {}) {
        Gewijzigd = false;
        ResetAlles();
        MessageDialog("Kan bestand " + bestand + " niet terugplaatsen." + (reden.empty() ? "" : "\r\n" + reden),
                      mtError, mbOKAlleen, 0);
        return false;
    };
    if (!LeesAangifteBestand(bestand))
        return weiger(stroom_->LeesReden());
    const std::int32_t documentID = stroom_->Header().T3;
    const TTerugplaatsControle controle =
        ControleerTerugplaatsen(GetDataModule(), stroom_->Header().S7, documentID, Toepassing);
    switch (controle.Stand) {
    case TTerugplaatsStand::Geweigerd:
        return weiger();
    case TTerugplaatsStand::NietUitgenomen:
        if (MessageDialog("Aangifte " + StripPath(bestand) + " is niet uit genomen. Doorgaan?", mtWarning,
                          mbOKAnnuleren, 0) != mrOk) {
            ResetAlles();
            return false;
        }
        break;
    case TTerugplaatsStand::DoorAnder:
        if (MessageDialog("Aangifte " + StripPath(bestand) + " is uitgenomen door " + controle.Houder +
                              ". Toch terugplaatsen?",
                          mtWarning, mbOKAnnuleren, 0) != mrOk) {
            ResetAlles();
            return false;
        }
        break;
    case TTerugplaatsStand::DoorGebruiker:
        break;
    }

    // Only a take-out is cleared; a document that is not taken out keeps whatever lock it has, so the open
    // below refuses it when someone else is working in it.
    if (IsUitgenomen(controle.Document) && !CheckInDocument(documentID))
        return weiger();
    Gewijzigd = false;
    ResetAlles();
    if (!OpenDocument(documentID) || DocumentID() != documentID || AlleenLezen()) {
        // The document could not be opened for writing: its take-out is given back, so the file can be put
        // back later as it could before.
        if (IsUitgenomen(controle.Document)) {
            try {
                if (DocumentID() == documentID)
                    SluitAangifte();
                CheckOutDocument(documentID, controle.Document.LockGebruikerID);
            } catch (const std::exception& e) {
                ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
            }
        }
        return false;
    }
    TXQ_NAW database;
    VulNAWUitAangifte(Aangifte(), database);

    bool gelezen = false;
    try {
        gelezen = stroom_->ReadFile(bestand);
    } catch (const std::exception&) {
        // The stream keeps why (LeesReden); the reader's own error is no text for the user.
    }
    if (!gelezen) {
        // The document is open as stored; nothing of the file was kept.
        const std::string reden = stroom_->LeesReden();
        Gewijzigd = false;
        LeesGegevens(documentID);
        return weiger(reden);
    }
    AangiftePeriode = stroom_->AangiftePeriode;
    stroom_->Header().T3 = documentID;
    TXQ_NAW aangifte;
    VulNAWUitAangifte(Aangifte(), aangifte, &stroom_->Header());
    std::string tekstDatabase;
    std::string tekstAangifte;
    if (!VergelijkNAW(database, aangifte, tekstDatabase, tekstAangifte) &&
        MessageDialog("De NAW-gegevens in de database: \n\r" + tekstDatabase +
                          "\n\r\n\rwijken af van de NAW-gegevens in de aangifte: \n\r" + tekstAangifte +
                          "\n\r\n\rWil u de NAW-gegevens in de database overschrijven met de\n\r"
                          "NAW-gegevens uit de aangifte?",
                      mtConfirmation, mbJaNee, 0) == mrYes) {
        SchrijfNAWNaarDatabase(aangifte, aangifteRecord_.KlantID);
        LaadKlantGegevens();
    }
    Gewijzigd = true;
    Opslaan();
    ZetActies();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    return true;
}

// ---- Release and delete.

void TXqHoofdForm::kqdbVrijgevenAangiftenExecute()
{
    try {
        if (!::halvorin::HuidigBestand.empty() &&
            MessageDialog("De geopende aangifte " + ::halvorin::HuidigBestand + " wordt eerst gesloten. Doorgaan?",
                          mtConfirmation, mbOKAnnuleren, 0) != mrOk)
            return;
        if (!SluitAangifte())
            return;
        if (const TVrijgevenDialoog& dialoog = VrijgevenAangiftenDialoog())
            dialoog(this);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij Vrijgeven aangiften:") + "\r\n" + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
}

void TXqHoofdForm::kqAangifteverwijderenExecute()
{
    const int id = DocumentID();
    if (!DocumentInDatabase || id == 0)
        return;
    HlvDocumentenRec document;
    if (!GetDocument(id, document, false))
        return;
    // Only the program that holds the return deletes it (a locked one too).
    if (!SchrijfActieMag(DocumentToegang(), "kqAangifteverwijderen"))
        return;
    if (MessageDialog("Weet u zeker dat deze aangifte: " + document.Bestandsnaam + " wilt verwijderen?",
                      mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    if (!SluitAangifte())
        return;
    try {
        // A refusal or failure of the flag routine was told by it.
        ZetDocumentFlag(id, 0);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij verwijderen aangifte:") + "\r\n" + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
}

// ---- Conversions.

int TXqHoofdForm::Converteer()
{
    if (!SluitVoorConversie())
        return 0;
    const TConversieKeuzeDialoog& kies = ConversieKeuzeDialoog();
    const int keuze = kies ? kies(this) : 0;
    if (keuze == 105) {
        if (const TConversieDialoog& dialoog = VorigJaarBestandDialoog())
            dialoog(this, ConversieKant());
    } else if (keuze == 106) {
        ConverteerSoloBestand();
    } else if (keuze == 115) {
        if (const TConversieDialoog& dialoog = ConversieDbDialoog())
            dialoog(this, ConversieKant());
        Herbereken();
        const THlvAangifteInfoRec* rec = DocumentOpen() ? aangifteRecord_.AangifteRec() : nullptr;
        if (rec && GetHuidigeStatusCode(rec->ID) == kStatusGeopend) {
            aangifteRecord_.ZetStatus(kStatusInBehandeling);
            AangifteStatus = kStatusInBehandeling;
        }
        aangifteRecord_.MarkeerStatusBezig();
    }
    ConversieSluit = false;
    ZetActies();
    HerberekenGeforceerd();
    if (DocumentInDatabase && DocumentID() != 0 && DocumentOpen() && aangifteRecord_.AangifteRec())
        ActiveerSubForm("Algemeen", "", 0);
    else if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    return keuze;
}

void TXqHoofdForm::ConversieVorigJaarDb()
{
    if (!SluitVoorConversie())
        return;
    if (const TConversieDialoog& dialoog = ConversieDbDialoog())
        dialoog(this, ConversieKant());
    ConversieSluit = false;
    SluitAangifte();
    ZetActies();
}

// ---- Undoing a fiscal unity.

void TXqHoofdForm::kqOngedaanFEExecute()
{
    if (!DocumentOpen() || !AangifteAangemaakt())
        return;
    const std::string& jn = Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index];
    if (jn.empty() || (jn[0] != 'j' && jn[0] != 'J'))
        return;
    if (MessageDialog(kOngedaanFEVraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    MaakFiscaleEenheidOngedaan(*winstData_, Aangifte());
    Gewijzigd = true;
    StandaardPagina();
    const int id = DocumentID();
    if (!Opslaan())
        return;
    if (DocumentInDatabase && id != 0) {
        Gewijzigd = false;
        OpenDocument(id);
    }
    ZetActies();
}

} // namespace halvorin

namespace halvorin {

void BindAangifteDocumentActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame)
{
    TXqHoofdForm* h = &hoofd;
    const auto zet = [&frame](const char* naam, std::function<void()> doe) { frame.ZetHandler(naam, std::move(doe)); };
    zet("kqdbUitnemen", [h] { h->Uitnemen(); });
    zet("kqdbTerugplatsen", [h] { h->Terugplaatsen(); });
    zet("kqdbVrijgevenAangiften", [h] { h->kqdbVrijgevenAangiftenExecute(); });
    zet("kqAangifteverwijderen", [h] { h->kqAangifteverwijderenExecute(); });
    zet("kqOngedaanFE", [h] { h->kqOngedaanFEExecute(); });
    zet("kqRemoveFE", [h] { h->kqOngedaanFEExecute(); });
    zet("kqLangeboekjaar", [h] { h->kqLangeboekjaarExecute(); });
    zet("kqExportToSolo", [h] { h->kqExportToSoloExecute(); });
    zet("kqExcelImport", [h] { h->kqExcelImportExecute(); });
    zet("kqExportExcel", [h] { h->kqExportExcelExecute(); });
    h->ConversieVorigJaarActie = [h] { h->ConversieVorigJaarDb(); };
}

} // namespace halvorin
