// The return document's life as the main form runs it: a new return (the wizard in database mode, the
// new-file dialog in file mode), choosing and opening a return, reading it from the document stream and
// writing it back, storing it with its client link, closing and resetting, the client's data in the return,
// the company dialog, the document properties and the message information of a sending.

#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"

#include "database/data_module.h"
#include "database/client_saving.h"
#include "database/clients.h"
#include "database/connection_messages.h"
#include "database/documents.h"
#include "database/last_error.h"
#include "database/new_client_outcome.h"
#include "database/return_info.h"
#include "platform/ado/ado_connection.h"
#include "shell/document_access.h"
#include "shell/writing_actions.h"
#include "forms/page_forms.h"
#include "forms/run_mark.h"
#include "forms/wait_cursor.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "profit/profit_rows.h"
#include "returnmodel/main_window_sections.h"
#include "returnmodel/list_stream.h"
#include "returnmodel/recalculation_driver.h"
#include "forms/after_save.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/return_dialog_entries.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

// The return the user chose while the open one stayed open (TXqHoofdForm::axOpenenExecute), for the open that
// follows to read instead of asking again; 0 when none.
int& VoorafGekozen()
{
    static int id = 0;
    return id;
}

// The window's VraagOpslaanEnHoudVast, and whether it stored changes (rather than the user declining to save
// them): a return that stays open after all gets back the changes he declined.
bool VraagOpslaanMetUitkomst(THlvHoofdForm& hoofd, bool& opgeslagen)
{
    opgeslagen = false;
    auto& naOpslaan = NaOpslaanMetWijzigingen();
    struct Terug {
        std::function<void()>& slot;
        std::function<void()> vorige;
        ~Terug() { slot = vorige; }
    } terug{naOpslaan, naOpslaan};
    naOpslaan = [&opgeslagen, vorige = terug.vorige] {
        opgeslagen = true;
        if (vorige)
            vorige();
    };
    return hoofd.VraagOpslaanEnHoudVast();
}

// The return that is open while another is chosen or made: it stays open, with its lock, until the other takes
// its place (TXqHoofdForm::axOpenenExecute, NieuweAangifte).
struct TVorigeAangifte {
    explicit TVorigeAangifte(TXqHoofdForm& hoofd)
        : open(hoofd.DocumentOpen()), id(open && hoofd.DocumentInDatabase ? hoofd.DocumentID() : 0),
          bestand(open && !hoofd.DocumentInDatabase ? ::halvorin::HuidigBestand : std::string()), gewijzigd(Gewijzigd)
    {
    }
    // Its changes offered for saving first; false when the user cancels.
    bool VraagOpslaan(TXqHoofdForm& hoofd) { return !open || VraagOpslaanMetUitkomst(hoofd, opgeslagen); }
    // Nothing took its place: changes the user chose not to save as he left it stay, still unsaved, and are asked
    // about again when he leaves it.
    void HoudWijzigingen() const
    {
        if (open && gewijzigd && !opgeslagen)
            Gewijzigd = true;
    }

    const bool open;
    const int id;              // a stored return
    const std::string bestand; // a return opened from a file
    const bool gewijzigd;      // it had changes
    bool opgeslagen = false;   // the user saved them when asked
};

// What the database's last COMMIT came to.
ado::Connection::CommitOutcome LaatsteCommitUitkomst()
{
    THlvDataModule* module = GetHlvDataModule();
    const ado::Connection* c = module ? module->Verbinding() : nullptr;
    return c ? c->LastCommitOutcome() : ado::Connection::CommitOutcome::Answered;
}

// What the user is told of a new return whose first save failed: the reason as it was, but for a COMMIT that got
// no answer, where the reason's "still on the screen" no longer holds once the form is empty.
std::string NieuweAangifteNietOpgeslagen(const std::string& reden)
{
    const auto uitkomst = LaatsteCommitUitkomst();
    if (uitkomst == ado::Connection::CommitOutcome::NotStored)
        return std::string("De databaseserver gaf geen antwoord op het opslaan van de nieuwe aangifte. Na het "
                           "herstellen van de verbinding is nagegaan dat de aangifte niet is opgeslagen.") +
               kCrLf + "Maak de aangifte opnieuw met Bestand > Nieuw.";
    if (uitkomst == ado::Connection::CommitOutcome::Unknown)
        return std::string("De databaseserver gaf geen antwoord op het opslaan van de nieuwe aangifte. Of de aangifte "
                           "is opgeslagen, is nog niet bekend: de server maakte het opslaan nog niet af.") +
               kCrLf + "Kijk straks met Bestand > Openen of de aangifte er staat; staat zij er niet, maak haar dan "
                       "opnieuw met Bestand > Nieuw.";
    if (uitkomst == ado::Connection::CommitOutcome::NotKnowable)
        return std::string("De databaseserver gaf geen antwoord op het opslaan van de nieuwe aangifte. Of de "
                           "aangifte "
                           "is opgeslagen, kan het programma niet nagaan.") +
               kCrLf +
               "Kijk met Bestand > Openen of de aangifte er staat; staat zij er niet, maak haar dan opnieuw "
               "met Bestand > Nieuw.";
    return reden;
}

// Row 97 of every package is never stored.
void LeegRij97(THlvWinstData& winst)
{
    for (int i = -1; i < winst.SlaveCount(); ++i)
        if (TLRowData* rij = winst.GiveRowData(i, 97))
            rij->ClearItems();
}

} // namespace

// ---- New.

void TXqHoofdForm::axNieuwExecute()
{
    // A changed return is offered for saving first; a refusal keeps it open and changed. In the database edition
    // the wizard runs while the open return stays open (see NieuweAangifte).
    std::int32_t klant = 0;
    if (DatabaseMode()) {
        NieuweAangifte({}, klant, 40);
        return;
    }
    if (!SluitAangifte())
        return;
    StandaardPagina();
    ResetAlles();
    NieuweAangifte({}, klant, 40);
}

bool TXqHoofdForm::NieuweAangifte(const std::string& naam, std::int32_t& klantID, std::int32_t periode)
{
    if (DatabaseMode()) {
        // The open return stays open, with its lock, until the new one takes its place: a wizard that is
        // cancelled, or cannot run (the server out of reach), leaves it as it was; a new return that cannot be
        // stored gives the place back to it, taken again as any open takes it.
        TVorigeAangifte vorige(*this);
        if (!vorige.VraagOpslaan(*this))
            return false;
        TNieuwDbParameters parameters;
        parameters.Naam = ::halvorin::ZonderExtensie(StripPath(naam));
        parameters.KlantID = klantID;
        parameters.Periode = periode;
        const TNieuweAangifteWizard& wizard = NieuweAangifteWizard();
        // While the wizard is open the run mark says that a new return is being made, so that a start after
        // the program ended meanwhile says so beside the return that was open.
        const auto maken = [&] {
            ZetLoopMerkNieuweAangifte(true);
            struct Klaar {
                ~Klaar() { ZetLoopMerkNieuweAangifte(false); }
            } klaar;
            return wizard(this, parameters);
        };
        if (!wizard || maken() != 1) {
            vorige.HoudWijzigingen();
            return false;
        }
        if (!SluitAangifte())
            return false;
        StandaardPagina();
        if (!_NewDocumentDB(parameters.Naam, parameters.KlantID, kStatusNieuw, parameters.Periode,
                            parameters.NieuweKlantID)) {
            NeemVorigeTerug(vorige.id, vorige.bestand);
            return false;
        }
        klantID = parameters.KlantID;
    } else {
        if (!SluitAangifte())
            return false;
        std::error_code ec;
        std::string map = DirDitJaar;
        if (map.empty() || !std::filesystem::is_directory(TekstNaarPad(map), ec))
            map = VanQString(QDir::toNativeSeparators(QDir::homePath())) + "/";
        std::string nieuwNaam = naam;
        const TNieuwBestandDialoog& dialoog = NieuwBestandDialoog();
        if (!dialoog || !dialoog(this, map, nieuwNaam) || !SluitAangifte())
            return false;
        if (!map.empty() && map.back() != '/' && map.back() != '\\')
            map += "/";
        if (map != DirDitJaar)
            DirDitJaar = map;
        THlvDlgForm* actief = ActieveDialoog();
        ZetActieveDialoog(nullptr);
        NieuwDocument();
        ZetActieveDialoog(actief);
        ::halvorin::HuidigBestand = map + ::halvorin::ZonderExtensie(nieuwNaam);
        WijzigBestandsMenu();
    }
    ZetActies();
    Herbereken();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    return true;
}

bool TXqHoofdForm::_NewDocumentDB(const std::string& naam, std::int32_t klantID, std::int32_t statusCode,
                                  std::int32_t periode, std::int32_t nieuweKlantID)
{
    TNieuwDocumentStappen stappen;
    stappen.Reset = [this] {
        Gewijzigd = false;
        ResetAlles();
    };
    stappen.ZetBestandsnaam = [](const std::string& n) { ::halvorin::HuidigBestand = n; };
    stappen.ZetKlant = [this](std::int32_t k) { aangifteRecord_.KlantID = k; };
    stappen.ZetPeriode = [this](std::int32_t p) {
        AangiftePeriode = p;
        DocumentInDatabase = true;
    };
    stappen.SlaOp = [this] {
        Schrijfgegevens();
        return static_cast<std::int32_t>(DocumentID());
    };
    stappen.LaadKlantGegevens = [this] { return LaadKlantGegevens(); };
    stappen.ZetStroomKop = [this](std::int32_t id) {
        TDocumentHeader& kop = stroom_->Header();
        kop.T3 = id;
        kop.S6 = ProgrammaVersie();
        kop.T2 = aangifteRecord_.KlantID;
        stroom_->AangiftePeriode = AangiftePeriode;
    };
    stappen.Willekeurig = [] { return static_cast<int>(QRandomGenerator::global()->bounded(10000)); };
    // The wizard's own client as it hands it to the first save: should that save fail, the client goes again
    // only while nobody changed it since.
    std::string nieuweKlant;
    if (nieuweKlantID != 0 && nieuweKlantID == klantID) {
        try {
            nieuweKlant = NieuweKlantStand(nieuweKlantID);
        } catch (const std::exception& e) {
            ::halvorin::LogSql(std::string("NieuweKlantStand: ") + e.what());
        }
    }
    try {
        NieuwDocumentDB(stappen, aangifteRecord_, naam, klantID, statusCode, periode);
    } catch (const std::exception& e) {
        // Everything stored for the new return was rolled back, or its COMMIT got no answer: the form must not
        // point at it. A COMMIT without an answer is told as it stands, with what to do: there is nothing on
        // the screen to save again.
        // What became of the COMMIT is read before anything else runs on the connection (the client's take-back
        // below is a transaction of its own).
        // A database that takes no changes is told in its own words, as before the wizard; the engine's text goes
        // to the log.
        const bool alleenLezen = IsAlleenLezenFout(e);
        const std::string reden = alleenLezen ? std::string() : NieuweAangifteNietOpgeslagen(e.what());
        const bool kanGelandZijn = LaatsteCommitUitkomst() == ado::Connection::CommitOutcome::NotKnowable;
        if (alleenLezen)
            FoutMelding("Fout in _NewDocumentDB:\r\n" + std::string(e.what()), true);
        // Its lock's marks go with it, so that nothing keeps a lock alive for a return that is not open: one whose
        // COMMIT lands later is this user's own to open again.
        if (DocumentID() != 0) {
            try {
                GeefDocumentMerkVrij(DocumentID());
            } catch (const std::exception&) {
            }
        }
        Gewijzigd = false;
        ResetAlles();
        // A COMMIT whose outcome can never be found out may have landed: the client made for the return
        // stays.
        const std::string klant = kanGelandZijn ? std::string()
                                                : NieuweKlantNaMisluktEersteOpslag(klantID, nieuweKlantID, nieuweKlant);
        ErrorMessage((alleenLezen ? DatabaseFoutTekst("Het maken van een nieuwe aangifte", e.what(), ServerCodeVan(e))
                                  : std::string("Fout bij opslag nieuw bestand:") + kCrLf + reden) +
                         (klant.empty() ? std::string() : kCrLf + klant),
                     mtError, mbOKAlleen, 0, false);
        return false;
    }
    aangifteRecord_.MarkeerStatusBezig();
    return true;
}

// ---- Opening.

// The open return stays open, with its lock, until another takes its place. A changed one is offered for saving
// first; then the other is chosen while it stays open, and only a chosen return closes it (which releases its
// lock). A cancelled choice ("Annuleren" of the search, the list's "Sluiten"), or one the database cannot make
// (the server out of reach), leaves it as it was, changes not saved included; a chosen return that cannot be
// read gives the place back to it, taken again as any open takes it.
// A return of the database that a colleague deleted after the list was read does not open (the open says so):
// the previous return is taken back, and the list is read again and offered again, as "Kies aangifte" does.
void TXqHoofdForm::axOpenenExecute()
{
    const std::string vorig = ::halvorin::HuidigBestand;
    TVorigeAangifte vorige(*this);
    if (!vorige.VraagOpslaan(*this))
        return;
    const auto open = [&]() {
        if (!SluitAangifte()) {
            VoorafGekozen() = 0;
            return false;
        }
        const bool geopend = OpenenDialoog();
        VoorafGekozen() = 0;
        if (geopend) {
            if (::halvorin::HuidigBestand != vorig)
                StandaardPagina();
            return true;
        }
        NeemVorigeTerug(vorige.id, vorige.bestand);
        return false;
    };
    if (!DatabaseMode()) {
        open();
        return;
    }
    bool lijst = false;
    KiesEnOpenAangifte(
        [&]() -> std::int32_t {
            // After a refused open the whole list, read anew.
            const bool beheer = std::exchange(bestandsbeheer_, bestandsbeheer_ || lijst);
            const int id = KiesDocument();
            bestandsbeheer_ = beheer;
            lijst = true;
            if (id == 0)
                vorige.HoudWijzigingen();
            return id;
        },
        [&](std::int32_t id) {
            VoorafGekozen() = id;
            return open();
        });
}

void TXqHoofdForm::axBestandsbeheerExecute()
{
    bestandsbeheer_ = true;
    struct Einde {
        bool& beheer;
        ~Einde() { beheer = false; }
    } einde{bestandsbeheer_};
    axOpenenExecute();
}

bool TXqHoofdForm::OpenenDialoog()
{
    StandaardPagina();
    const bool geopend = THlvDbHoofdForm::OpenenDialoog();
    ZetActies();
    VernieuwSubForms();
    StandaardPagina();
    if (geopend && AangifteStatus == kStatusGeopend) {
        aangifteRecord_.DocumentID = DocumentID();
        aangifteRecord_.Periode = AangiftePeriode;
        aangifteRecord_.ZetStatus(kStatusInBehandeling);
        AangifteStatus = kStatusInBehandeling;
    }
    aangifteRecord_.MarkeerStatusBezig();
    return geopend;
}

bool TXqHoofdForm::OpenBestand(const std::string& bestand)
{
    StandaardPagina();
    const bool geopend = THlvDbHoofdForm::OpenBestand(bestand);
    ZetActies();
    VernieuwSubForms();
    StandaardPagina();
    aangifteRecord_.MarkeerStatusBezig();
    return geopend;
}

bool TXqHoofdForm::OpenDocument(int id)
{
    StandaardPagina();
    const bool geopend = THlvDbHoofdForm::OpenDocument(id);
    ZetActies();
    VernieuwSubForms();
    aangifteRecord_.MarkeerStatusBezig();
    return geopend;
}

void TXqHoofdForm::NeemVorigeTerug(int vorigID, const std::string& vorigBestand)
{
    if (DocumentOpen() || (vorigID == 0 && vorigBestand.empty()))
        return;
    const bool terug = vorigID != 0 ? LeesGegevens(vorigID) : Leesgegevens(vorigBestand);
    ZetActies();
    VernieuwSubForms();
    StandaardPagina();
    if (terug)
        aangifteRecord_.MarkeerStatusBezig();
}

void TXqHoofdForm::VernieuwSubForms()
{
    for (THlvSubForm* sub : SubForms())
        sub->UpdateNaarStatus();
}

int TXqHoofdForm::KiesDocument()
{
    if (const int gekozen = std::exchange(VoorafGekozen(), 0); gekozen != 0)
        return gekozen;
    const TDocumentKiezer& kiezer = DocumentKiezer();
    const auto kies = [&]() -> int { return kiezer ? kiezer(this) : 0; };
    try {
        if (bestandsbeheer_)
            return kies();
        const TSnelZoekDialoog& zoek = SnelZoekDialoog();
        if (!zoek)
            return kies();
        for (;;) {
            std::string waarde;
            std::string veld;
            const int antwoord = zoek(this, waarde, veld);
            // "Bestandsbeheer..." (Esc, F2) and F12 ("alle bestanden") show the whole list; so does OK on an
            // empty value, which searches for nothing in particular.
            if (antwoord == mrAbort || antwoord == mrRetry || antwoord == mrIgnore ||
                (antwoord == mrOk && Trim(waarde).empty()))
                return kies();
            if (antwoord != mrOk)
                return 0;
            const std::vector<std::int32_t> ids = SnelZoekAangiften(GetDataModule(), veld, waarde, GetExtensie());
            if (ids.size() == 1)
                return ids.front();
            if (ids.size() > 1) {
                MessageDialog(std::string("Meerdere aangiften gevonden die voldoen aan de voorwaarde:") + kCrLf + veld +
                                  " = " + waarde + ". A.u.b. van het lijst selecteren.",
                              mtInformation, mbOKAlleen, 0);
                return kies();
            }
            MessageDialog(std::string("Geen aangiften gevonden die voldoen aan de voorwaarde:") + kCrLf + veld + " = " +
                              waarde,
                          mtInformation, mbOKAlleen, 0);
        }
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij kiezen aangifte:") + kCrLf + e.what(), mtError, mbOKAlleen, 0, false);
        return 0;
    }
}

// ---- Reading and writing the return.

bool TXqHoofdForm::HaalIn()
{
    TWachtCursor wacht;
    std::string fout;
    bool gelezen = false;
    try {
        DocumentStream().SetPosition(0);
        gelezen = stroom_->ReadStream(DocumentStream());
    } catch (const std::exception& e) {
        fout = e.what();
    }
    // Why, in the reader's words for the user; an error that did not come from the reader keeps its own text.
    if (!gelezen && !stroom_->LeesReden().empty())
        fout = stroom_->LeesReden();
    if (!gelezen) {
        // A half-read return must never be saved over the stored one: the open stops and the document is
        // released untouched.
        const int id = DocumentID();
        const bool inDatabase = DocumentInDatabase;
        const std::string bestand = ::halvorin::HuidigBestand;
        Gewijzigd = false;
        ResetAlles();
        if (inDatabase && id != 0)
            BestandVrijgevenDocument(id);
        else if (!bestand.empty())
            BestandVrijgeven(bestand);
        // A stream error: the stored return itself is damaged (the database opener says so in its own words).
        throw EStreamError("De aangifte kon niet worden ingelezen en is niet geopend." +
                           (fout.empty() ? std::string() : kCrLf + fout));
    }
    AangiftePeriode = stroom_->AangiftePeriode;
    aangifteRecord_.VergeetAangifteRec();
    aangifteRecord_.KlantID = KlantVanDocument(DocumentID());
    aangifteRecord_.DocumentID = DocumentID();
    aangifteRecord_.Periode = AangiftePeriode;
    if (LaadKlantGegevens()) {
        Herbereken();
        if (const THlvAangifteInfoRec* rec = aangifteRecord_.AangifteRec())
            AangifteStatus = GetHuidigeStatusCode(rec->ID);
    }
    // A return that lives in a second document too: the user chooses which one the return record keeps. A
    // refusal raises, and the open stops with the document released.
    if (DocumentInDatabase && DocumentID() != 0)
        aangifteRecord_.ControleerDubbelDocument();
    // Lines of the own attachment that were too long for it are cut by the read: the user is told at once which
    // and what fell off, before a save makes the cut for good.
    if (const std::string afgekapt = stroom_->AfgekapteBijlageMelding(); !afgekapt.empty())
        MessageDialog(afgekapt, mtWarning, mbOKAlleen, 0);
    return true;
}

bool TXqHoofdForm::Bewaar()
{
    // What is saved holds the last change's totals.
    ForceerWachtendeHerberekening();
    TDocumentHeader& kop = stroom_->Header();
    kop.S6 = ProgrammaVersie();
    stroom_->AangiftePeriode = AangiftePeriode;
    if (AangifteAangemaakt())
        Aangifte().KlantID = aangifteRecord_.KlantID;
    // The stored document stays as it was when the return cannot be written: the save stops here.
    TMemoryStream geschreven;
    if (!stroom_->SaveToStream(geschreven))
        throw std::runtime_error("De aangifte kon niet worden opgeslagen; het opgeslagen document is niet gewijzigd." +
                                 (stroom_->LaatsteFout().empty() ? std::string() : kCrLf + stroom_->LaatsteFout()));
    DocumentStream().LoadFromStream(geschreven);
    return true;
}

bool TXqHoofdForm::SchrijfWinstSectie(THlvWriter& schrijver)
{
    notitieSectie_ = NotitieControl ? NotitieRegels() : std::vector<std::string>{};
    LeegRij97(*winstData_);
    return MaakSectieSchrijver(*winstData_, notitieSectie_)(schrijver);
}

bool TXqHoofdForm::LeesWinstSectie(TXqReader& lezer)
{
    TAangifteWaarden leeg;
    TAangifteWaarden& aangifte = AangifteAangemaakt() ? static_cast<TAangifteWaarden&>(Aangifte()) : leeg;
    if (!MaakSectieLezer(*winstData_, notitieSectie_, aangifte)(lezer))
        return false;
    if (NotitieControl)
        LosseNotities = notitieSectie_;
    LeegRij97(*winstData_);
    return true;
}

int TXqHoofdForm::BewaarDocumentRij(int id)
{
    return THlvDbHoofdForm::BewaarDocument(id);
}

int TXqHoofdForm::BewaarDocument(int id)
{
    return DocumentToegang().BewaarMetUitkomst([this, id] {
        return BewaarAangifteInDatabase(AlleenLezen(), id, [this, id] { return BewaarDocumentRij(id); },
                                        aangifteRecord_.KlantID, AangiftePeriode);
    });
}

void TXqHoofdForm::axOpslaanExecute()
{
    if (InvesteringsDialoogGetoond) {
        // The investment dialog's cell being edited is taken over first, so Ctrl+S saves what is shown.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        if (InvesteringsDialoogVastleggen)
            InvesteringsDialoogVastleggen();
    }
    Opslaan();
    ZetActies();
}

// ---- Closing and resetting.

bool TXqHoofdForm::SluitAangifte()
{
    if (DocumentOpen()) {
        if (!VraagOpslaan())
            return false;
        StandaardPagina();
    }
    LaatAangifteLos();
    return true;
}

// The open return is let go (its lock given up, or to be given up once the server is back). The window shows
// that no return is open before anything asks the database, so that a server that cannot be reached never
// leaves the closed return's page, heading, client or warnings on screen over a window without a return.
void TXqHoofdForm::LaatAangifteLos()
{
    GeselecteerdJaarstuk = -1;
    KantoorVanAangifte = 0;
    ResetAlles();
    VulCaption();
    StandaardPagina();
    ZetActies();
    aangifteRecord_.WisStatusBezig();
    RecenteBestanden.insert(RecenteBestanden.begin(), std::string());
    WijzigBestandsMenu();
}

bool TXqHoofdForm::SluitVoorConversie()
{
    if (!SluitAangifte())
        return false;
    ConversieSluit = true;
    StandaardPagina();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    return true;
}

void TXqHoofdForm::NaOpenen()
{
    THlvDbHoofdForm::NaOpenen();
    if (NaOpenenIngang())
        NaOpenenIngang()(*this);
}

void TXqHoofdForm::ResetAlles()
{
    AangiftePeriode = 40;
    AangifteStatus = 0;
    aangifteRecord_.VergeetAangifteRec();
    aangifteRecord_.KlantID = 0;
    aangifteRecord_.DocumentID = 0;
    ZetDocumentID(0);
    THlvDbHoofdForm::ResetAlles();
    if (winstData_) {
        winstData_->ClearData();
    }
    if (!AangifteAangemaakt())
        MaakAangifte();
    InitAangifte();
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
}

// ---- The client's data.

bool TXqHoofdForm::LaadKlantGegevens()
{
    if (!AangifteAangemaakt())
        MaakAangifte();
    TKlantGegevens uit;
    if (!::halvorin::LaadKlantGegevens(aangifteRecord_.KlantID, AangiftePeriode, Aangifte(), uit))
        return false;
    KantoorVanAangifte = uit.KantoorID;
    Herbereken();
    return true;
}

bool TXqHoofdForm::WijzigingNAW()
{
    try {
        const TBedrijfsgegevensDialoog& dialoog = BedrijfsgegevensDialoog();
        std::int32_t klant = aangifteRecord_.KlantID;
        if (!dialoog || dialoog(this, klant, DocumentID(), AangiftePeriode) != 1)
            return false;
        if (!BestaatKlant(klant, false))
            throw std::runtime_error("Kon klant met Id = " + std::to_string(klant) + " niet vinden in database");
        aangifteRecord_.KlantID = klant;
        LaadKlantGegevens();
        Schrijfgegevens();
        // The window's heading names the client as the dialog stored him.
        VulCaption();
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in WijzigingNAW:") + "\n\r" + e.what());
        return false;
    }
}

void TXqHoofdForm::kqDocumentEigenschapExecute()
{
    if (DocumentID() == 0 || (HuidigeSubForm() && !HuidigeSubForm()->VerlaatPagOk()))
        return;
    // The name, the description and the document group are the return's own: only the program that holds it
    // changes them.
    if (!SchrijfActieMag(DocumentToegang(), "kqDocumentEigenschap"))
        return;
    const TDocumentEigenschappenDialoog& dialoog = DocumentEigenschappenDialoog();
    if (dialoog && dialoog(this, DocumentID()) == 1) {
        HlvDocumentenRec rec;
        if (GetDocument(DocumentID(), rec, false)) {
            ::halvorin::HuidigBestand = DocumentWeergaveNaam(rec.Bestandsnaam, rec.Omschrijving, GetExtensie());
            // The next save stores the description as the dialog left it.
            DocumentOmschrijving = rec.Omschrijving;
            VulCaption();
        }
    }
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
}

bool TXqHoofdForm::ZetDocumentGegevens(const std::string& bestandsnaam, int documentID, std::int32_t klantID)
{
    Gewijzigd = true;
    ::halvorin::HuidigBestand = bestandsnaam;
    ZetDocumentID(documentID);
    aangifteRecord_.KlantID = klantID;
    Schrijfgegevens();
    return true;
}

TBerichtInfo TXqHoofdForm::BerichtInfo(const std::string& pad, int volgnummer)
{
    std::string naam;
    std::string telefoon;
    if (GebruikerGegevensLezer)
        GebruikerGegevensLezer(naam, telefoon);
    static const TAangifteWaarden leeg;
    return VulBerichtInfo(winstData_.get(), AangifteAangemaakt() ? Aangifte() : leeg, pad, volgnummer, naam,
                          telefoon);
}

} // namespace halvorin
