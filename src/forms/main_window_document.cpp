// The main window's open document: a return file (file mode) or a document of the office database
// (database mode, whose reading, storing and locks the database main form provides through the virtual
// operations). Opening, saving and saving under a new name, the question to save, read-only and lock states,
// the caption, the recent list, the reset when a document closes, and the automatic saving with the work
// time.
//
// What must hold: a failed open leaves no half-open document (the state is reset); a failed or cancelled
// "save as" leaves the old name, folder, id, lock and read-only state, and the changed flag as it was; no
// path leaves the auto-save timer off that was on.

#include "forms/after_save.h"
#include "forms/document_dialog.h"
#include "forms/form_control_utilities.h"
#include "forms/note_store.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "forms/run_mark.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/float_routines.h"
#include "foundation/layered_settings.h"
#include "foundation/open_transactions.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/service_slots.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";
constexpr int kHelpOpslaan = 205;
// Milliseconds in a day (24 * 60 * 60 * 1000). Date-time values count in days, so 0.5 day times
// this gives 43200000 ms.
constexpr double kMsPerDag = 86400000.0;

// Pauses the auto-save timer for the scope and puts its state back, also when an exception passes.
class TimerPauze {
public:
    // The running state is noted before the stop. Pauses may nest: OpslaanAls pauses the timer and
    // calls Schrijfgegevens, whose own pause finds it off and leaves it off, so the outer one
    // restarts it. A null timer is accepted and ignored.
    explicit TimerPauze(QTimer* timer) : timer_(timer), aan_(timer && timer->isActive())
    {
        if (timer_)
            timer_->stop();
    }
    ~TimerPauze()
    {
        // start() begins a full interval again; the part that had passed before the pause does not
        // count.
        if (timer_ && aan_)
            timer_->start();
    }
    TimerPauze(const TimerPauze&) = delete;
    TimerPauze& operator=(const TimerPauze&) = delete;

private:
    // Not owned: the timer must outlive the scope.
    QTimer* timer_;
    bool aan_;
};

// The current page form's update at the end of the scope, also when an exception passes.
class NaarStatus {
public:
    explicit NaarStatus(THlvHoofdForm& hoofd) : hoofd_(hoofd) {}
    ~NaarStatus()
    {
        // An exception that left a destructor would end the program, so a failing update is caught
        // and handed to NaarStatusMislukt.
        try {
            // Looked up at the end and not in the constructor, because the guarded work may have
            // changed the current page.
            if (THlvSubForm* sub = hoofd_.HuidigeSubForm())
                sub->UpdateNaarStatus();
        } catch (const std::exception& e) {
            hoofd_.NaarStatusMislukt(e);
        }
    }
    NaarStatus(const NaarStatus&) = delete;
    NaarStatus& operator=(const NaarStatus&) = delete;

private:
    THlvHoofdForm& hoofd_;
};

// Sets a flag for the scope.
class VlagAan {
public:
    // The destructor puts the flag to false whatever it was before, so two of these scopes on the
    // same flag must not be nested.
    explicit VlagAan(bool& vlag) : vlag_(vlag) { vlag_ = true; }
    ~VlagAan() { vlag_ = false; }
    VlagAan(const VlagAan&) = delete;
    VlagAan& operator=(const VlagAan&) = delete;

private:
    bool& vlag_;
};

bool EindigtOpZonderHoofdletters(const std::string& tekst, const std::string& einde)
{
    // The length test comes first: with a text shorter than the ending, the subtraction would wrap
    // around to a huge position.
    return tekst.size() >= einde.size() &&
           GelijkZonderHoofdletters(std::string_view(tekst).substr(tekst.size() - einde.size()), einde);
}

// The text after the last occurrence of the switch, or npos.
std::size_t NaSchakelaar(const std::string& tekst, const char* schakelaar)
{
    // The last occurrence counts, because a folder name can hold the same letters: in "x/data/d12"
    // the search finds position 6, not 1, and the result is 8, where "12" starts.
    const auto p = tekst.rfind(schakelaar);
    // 2 is the length of the switch, so this works for switches of two characters.
    return p == std::string::npos ? p : p + 2;
}

// The entry's document id ("/d" and digits), 0 when none.
long long RecentID(const std::string& item)
{
    const auto begin = NaSchakelaar(item, "/d");
    if (begin == std::string::npos)
        return 0;
    // Takes the digits directly after the switch: "map/jan/d12" gives 12. An entry that merely
    // contains "/d" inside a path has no digits there.
    std::size_t eind = begin;
    while (eind < item.size() && std::isdigit(static_cast<unsigned char>(item[eind])))
        ++eind;
    // Digits that do not convert, such as a number too long for 64 bits, count as no id, so a
    // damaged entry cannot stop the handling of the list.
    try {
        return GeheelGetal64(item.substr(begin, eind - begin));
    } catch (const std::exception&) {
        return 0;
    }
}

// Year and month of a date-time value, as one number.
int MaandVan(double datum)
{
    int jaar = 0, maand = 0, dag = 0;
    DecodeerDatum(datum, jaar, maand, dag);
    // Consecutive months differ by one, also across a year: December 2023 gives 2023 * 12 + 12 =
    // 24288 and January 2024 gives 24289. The same month in another year gives another number.
    return jaar * 12 + maand;
}

} // namespace

// ---- Names.

bool THlvHoofdForm::HaalDocID(const std::string& tekst, int& id)
{
    // Zeroed first, so that a text without a usable switch leaves 0. Callers must go by the return
    // value, though: for a well-formed number whose document does not exist, id keeps that number
    // while the result is false.
    id = 0;
    try {
        // "/d" goes before "/f": a text with a "/d" in it is judged on that alone, and the second
        // form is not tried when the first one fails.
        if (const auto d = NaSchakelaar(tekst, "/d"); d != std::string::npos) {
            std::size_t eind = d;
            // The minus sign is taken along, so that "/d-5" is read as -5 and then refused by the
            // range test.
            while (eind < tekst.size() && (std::isdigit(static_cast<unsigned char>(tekst[eind])) || tekst[eind] == '-'))
                ++eind;
            const std::string cijfers = tekst.substr(d, eind - d);
            // A number outside the range of document ids names no document: its low 32 bits could name
            // another one.
            long long getal = 0;
            try {
                getal = GeheelGetal64(cijfers);
            } catch (const std::exception&) {
                return false;
            }
            if (getal < 1 || getal > INT_MAX)
                return false;
            id = static_cast<int>(getal);
            return NotitieOpslag().BestaatDocument(id, false);
        }
        if (const auto f = NaSchakelaar(tekst, "/f"); f != std::string::npos) {
            // At most nine digits form the number and what follows is the reference:
            // "/f123456789A1" splits into "123456789" and "A1". A tenth digit already belongs to
            // the reference.
            std::size_t eind = f;
            while (eind < tekst.size() && eind - f < 9 && std::isdigit(static_cast<unsigned char>(tekst[eind])))
                ++eind;
            const std::string nummer = tekst.substr(f, eind - f);
            const std::string kenmerk = tekst.substr(eind);
            TNotitieOpslag& db = NotitieOpslag();
            const std::int32_t klant = db.ZoekKlantIDOpFiNummer(nummer, 4);
            // Without a client there is nothing to search in; id is still 0 then and the result is
            // false.
            if (klant != 0)
                id = db.ZoekDocumentOpKenmerk(klant, Toepassing, kenmerk);
            return id != 0;
        }
        return false;
    } catch (const std::exception& e) {
        // The exception may have come after id was filled in, for instance from the existence
        // check.
        id = 0;
        MessageDialog(std::string("Fout in HaalDocID:\r\n") + e.what(), mtError, mbOKAlleen, 0);
        return false;
    }
}

bool THlvHoofdForm::ControleerBestandsnaam(const std::string& naam)
{
    // Expects the name without its extension, as ZonderExtensie leaves it; the dot of the
    // extension itself would be refused here.
    if (naam.empty()) {
        MessageDialog("U heeft geen bestandsnaam opgegeven", mtWarning, mbOKAlleen, 0);
        return false;
    }
    // Only a dot in the last part of the name counts: "map.x/naam" is a valid name.
    const auto laatste = naam.find_last_of(".:/");
    if (laatste != std::string::npos && naam[laatste] == '.') {
        MessageDialog("U kunt geen punten in de bestandsnaam gebruiken", mtWarning, mbOKAlleen, 0);
        return false;
    }
    return true;
}

std::string THlvHoofdForm::ZonderExtensie(const std::string& naam)
{
    if (IsConversie())
        return ::halvorin::ZonderExtensie(naam);
    // Only the return's own extension is cut off, whatever its case. With extension "abc",
    // "map/jan.ABC" becomes "map/jan", but "map/jan.txt" stays whole, and OpslaanAls then has it
    // refused for its dot.
    const std::string extensie = "." + GetExtensie();
    // Without a known extension the text is just ".", and a name ending in a dot would lose it;
    // the size test prevents that.
    if (extensie.size() > 1 && EindigtOpZonderHoofdletters(naam, extensie))
        return naam.substr(0, naam.size() - extensie.size());
    return naam;
}

// ---- Opening.

bool THlvHoofdForm::Leesgegevens(const std::string& bestandsnaam)
{
    // A copy first: the name may be the open document's own, which the reset clears.
    const std::string naam = ZonderExtensie(bestandsnaam);
    const std::string bestand = naam + "." + GetExtensie();
    TimerPauze pauze(autoOpslagTimer_);
    LogOpstartStap("THlvHoofdForm.Leesgegevens");
    // The previous document is dropped before the new one is checked, so the question to save must
    // already have been put; this method does not ask.
    ResetAlles();
    // The file is checked before it is claimed, so a missing file leaves no claim behind.
    if (!ControleerBestand(bestand) || !BestandsToegang(naam))
        return false;
    try {
        // Name, folder, mode and id are set before the pages read, because OpenAllesEnRekenDoor
        // ends by recording the open document from these values.
        DirDitJaar = StripFileName(naam);
        ::halvorin::HuidigBestand = naam;
        DocumentInDatabase = false;
        ZetDocumentID(0);
        OpenAllesEnRekenDoor();
        return true;
    } catch (const std::exception& e) {
        // Released before the reset, which clears the name that is needed here.
        BestandVrijgeven(::halvorin::HuidigBestand);
        ErrorMessage("Fout bij openen van " + bestand + "\n\r" + e.what() + "\n\r" + "Let op: Gegevens kunnen onjuist zijn.",
                     mtError, mbOKAlleen, kHelpOpslaan, GeenMeldingen);
        ResetAlles();
        VulCaption();
        // In a silent batch the caller has to learn of the error, so the exception goes on after
        // the state has been cleaned up.
        if (StilleBatch)
            throw;
        return false;
    }
}

void THlvHoofdForm::OpenAllesEnRekenDoor()
{
    LogOpstartStap("THlvHoofdForm.OpenAllesEnRekenDoor");
    // The order matters: the pages load their data first, then the notes, then the main form is
    // calculated, and the current page follows on top of that result.
    for (THlvSubForm* sub : subForms_)
        sub->OpenGegevens();
    OpenNotities();
    VoorzieVanNotities({});
    Calchoofdform();
    if (huidigeSubForm_) {
        huidigeSubForm_->CalcForm();
        huidigeSubForm_->CalcPagina();
    }
    // Every road that reads a return (a menu, the list, a recent entry, a take-out, a return taken back) comes
    // here: the pages take what they show afresh from the return just read.
    NaOpenen();
    // Comes last, so that a return whose reading throws is not recorded as the open one.
    RegistreerHuidigBestand();
}

bool THlvHoofdForm::ControleerBestand(const std::string& bestand)
{
    try {
        std::error_code ec;
        // The error-code form makes a path that cannot be examined count as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(TekstNaarPad(bestand), ec)) {
            // Set before ZetAlleenLezen, which rebuilds the caption: status 0 makes it show
            // "(Vergrendeld)" for a read-only file.
            Vergrendelstatus = 0;
            if (!BestandIsAlleenLezen(bestand)) {
                ZetAlleenLezen(false);
            } else if (ontgrendelen_) {
                // Reached from Ontgrendel, which sets the flag: the attribute is taken off the
                // file and the user gets no warning. Ontgrendel itself settles the read-only state
                // afterwards.
                VerwijderBestandsKenmerken(bestand, {faReadOnly});
            } else {
                if (!GeenMeldingen && !Batchverwerking)
                    MessageDialog(bestand + kCrLf + "Dit is een alleen-lezen bestand." + kCrLf +
                                      "Veranderingen die u maakt kunnen niet worden opgeslagen. ",
                                  mtWarning, mbOKAlleen, 0);
                // A read-only file still opens; the result is true and the pages are merely closed
                // for changes.
                ZetAlleenLezen(true);
            }
            return true;
        }
        if (!GeenMeldingen)
            MessageDialog("Bestand " + bestand + " niet gevonden", mtError, mbOKAlleen, 0);
        return false;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij controle bestand:\r\n") + e.what(), mtError, mbOKAlleen, 0, GeenMeldingen);
        return false;
    }
}

bool THlvHoofdForm::OpenBestandOk(const std::string& bestand)
{
    // Checks and claims a document without reading it, for a document whose data is still in
    // memory. When that fails the data is dropped too, since it may no longer be held open without
    // its claim.
    if (ControleerBestand(bestand) && BestandsToegang(bestand))
        return true;
    ResetAlles();
    return false;
}

bool THlvHoofdForm::OpenDocumentOk(int id)
{
    if (BestandOk(id) && BestandsToegangDocument(id))
        return true;
    ResetAlles();
    return false;
}

void THlvHoofdForm::HeropenBestand(const std::string& bestand)
{
    if (bestand.empty())
        return;
    // The document's claim is given up first, because Leesgegevens claims the file anew. No
    // question to save is asked: unsaved changes are lost here.
    BestandVrijgeven(bestand);
    Leesgegevens(bestand);
}

bool THlvHoofdForm::OpenenDialoog()
{
    // Remembered so that a cancelled dialog can claim the same document again.
    const std::string vorigBestand = ::halvorin::HuidigBestand;
    const int vorigID = documentID_;
    const bool vorigInDatabase = DocumentInDatabase;
    if (!VraagOpslaan())
        return false;
    TimerPauze pauze(autoOpslagTimer_);
    NaarStatus naarStatus(*this);
    const std::string extensie = GetExtensie();
    TDocumentDialoog d;
    d.Filter = Inibestand().pc_Omschrijving + " (*." + extensie + ") |*." + extensie;
    d.Extensie = extensie;
    d.BeginMap = DirDitJaar;
    d.HelpContext = kHelpOpslaan;
    for (;;) {
        std::string gekozen;
        if (!KiesDocumentBestand(d, gekozen, this)) {
            // The previous document is claimed again: asking to save released its lock.
            if (!vorigInDatabase && !vorigBestand.empty())
                OpenBestandOk(vorigBestand + "." + extensie);
            else if (vorigInDatabase && vorigID != 0)
                OpenDocumentOk(vorigID);
            return false;
        }
        if (!GelijkZonderHoofdletters(FileExtNoDot(gekozen), extensie)) {
            MessageDialog("Bestandsnaam moet eindigen op '." + extensie + "'", mtWarning, mbOKAlleen, kHelpOpslaan);
            // The refused name is cleared, so the dialog opens again without it.
            d.Bestandsnaam.clear();
            continue;
        }
        const bool gelukt = Leesgegevens(gekozen);
        // The earlier document does not come back after a failed choice: its claim was given up
        // and Leesgegevens had already reset the state.
        if (!gelukt)
            ResetAlles();
        return gelukt;
    }
}

bool THlvHoofdForm::OpenBestand(const std::string& bestand)
{
    NaarStatus naarStatus(*this);
    // Reading starts only when the question to save allowed it; a refusal leaves the open document
    // alone.
    return VraagOpslaan() && Leesgegevens(bestand);
}

bool THlvHoofdForm::OpenDocument(int id)
{
    NaarStatus naarStatus(*this);
    return VraagOpslaan() && LeesGegevens(id);
}

bool THlvHoofdForm::OpenRecent(int index)
{
    try {
        if (index < 0 || index >= static_cast<int>(RecenteBestanden.size()))
            return false;
        // A copy, not a reference: opening the document inserts and erases entries in this same
        // list.
        const std::string item = RecenteBestanden[static_cast<std::size_t>(index)];
        int id = 0;
        // An entry that does not lead to an existing stored document is tried as a file name.
        return HaalDocID(item, id) ? OpenDocument(id) : OpenBestand(item);
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

bool THlvHoofdForm::NieuwDocument()
{
    TimerPauze pauze(autoOpslagTimer_);
    if (!VraagOpslaan())
        return false;
    ResetAlles();
    if (huidigeSubForm_)
        huidigeSubForm_->UpdateNaarStatus();
    // With an empty name and id 0 this adds no entry to the list; it records that no document is
    // open.
    RegistreerHuidigBestand();
    return true;
}

void THlvHoofdForm::SluitDocument(int soort)
{
    NaarStatus naarStatus(*this);
    if (!VraagOpslaan())
        return;
    ResetAlles();
    Gewijzigd = false;
    NieuwDocumentSoort(soort);
}

// ---- Saving.

HLV_INGANG(std::function<void()>, NaOpslaanMetWijzigingen);

// Calculates, lets the pages store, and then either stores the database document or, when locking,
// makes the file read-only. That attribute comes last because the file must still be writable
// while the pages store. An exception leaves Gewijzigd as it was, and callers rely on that.
void THlvHoofdForm::Schrijfgegevens()
{
    // Noted now, because the flag is cleared before the after-save work looks at it.
    const bool metWijzigingen = Gewijzigd;
    TimerPauze pauze(autoOpslagTimer_);
    if (huidigeSubForm_) {
        huidigeSubForm_->CalcPagina();
        huidigeSubForm_->CalcForm();
    }
    Calchoofdform();
    BewaarNotities();
    // Pages that are read-only are skipped, so a partly locked return stores just its open pages.
    for (THlvSubForm* sub : subForms_)
        if (!sub->IsAlleenLezen())
            sub->BewaarGegevens();
    if (DocumentInDatabase) {
        const int vorigID = documentID_;
        const int id = BewaarDocument(documentID_);
        // Nothing stored (refused or cancelled, and said so): the return stays changed and keeps its document,
        // so that closing it still asks and the work can be kept.
        if (id == 0)
            return;
        ZetDocumentID(id);
        // A return stored for the first time (a new return, or one saved into a new document) is recorded as the
        // open one once it is stored: the transaction it was saved in has ended, and the return is still open.
        if (id != vorigID)
            NaTransacties([venster = QPointer<THlvHoofdForm>(this), id] {
                // This can run later than the save: the window may be gone by then, which empties
                // the QPointer, or another document may be open in it. In both cases nothing is
                // recorded.
                if (venster && venster->documentID_ == id && venster->DocumentInDatabase)
                    venster->LegOpenAangifteVast();
            });
    } else if (vergrendelen_)
        PlaatsBestandsKenmerken(::halvorin::HuidigBestand + "." + GetExtensie(), {faReadOnly});
    // Cleared after the storing and before the after-save work, which therefore finds the return
    // saved.
    Gewijzigd = false;
    if (metWijzigingen && NaOpslaanMetWijzigingen())
        VangUitzondering([] { NaOpslaanMetWijzigingen()(); });
}

bool THlvHoofdForm::VraagOpslaan()
{
    // A true result also gives up the claim on the document. The caller must then reset, open
    // something else, or claim the document again, as OpenenDialoog does on cancel.
    const bool mag = VraagOpslaanEnHoudVast();
    if (mag) {
        // Looks at the mode after the question, since a "save as" during it can turn a database
        // document into a file with another name.
        if (DocumentInDatabase) {
            if (documentID_ != 0)
                BestandVrijgevenDocument(documentID_);
        } else if (!::halvorin::HuidigBestand.empty()) {
            BestandVrijgeven(::halvorin::HuidigBestand);
        }
    }
    return mag;
}

bool THlvHoofdForm::VraagOpslaanEnHoudVast()
{
    // Both must be read-only: a read-only document whose current page is still open for changes
    // goes through the normal question.
    if (alleenLezen_ && huidigeSubForm_ && huidigeSubForm_->IsAlleenLezen())
        return true;
    // A batch is not asked anything and goes on; changes are not saved here.
    if (Batchverwerking)
        return true;
    // While a dialog is open the document cannot be closed beneath it; the beep tells the user why
    // nothing happens.
    if (ActieveDialoog()) {
        QApplication::beep();
        return false;
    }
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatControlOk())
        return false;
    // Booked before a possible save, so that the save works with the time up to now.
    BoekWerktijd();
    if (!Gewijzigd)
        return true;
    // Only a save that happened lets the caller go on: a cancelled "save as" keeps the document open
    // and changed.
    if (AutoOpslaanAan)
        return Opslaan() && !Gewijzigd;
    const std::string naam = HeeftInibestand() ? Inibestand().pc_Naam : std::string();
    switch (MessageDialog(naam + " : U heeft gegevens gewijzigd" + "\n\r" + "maar het bestand nog niet opgeslagen." +
                              "\n\r" + "Wilt u het bestand opslaan?",
                          mtConfirmation, mbJaNeeAnnuleren, kHelpOpslaan)) {
    // Opslaan also returns true when the database stored nothing without an exception, so the flag
    // decides whether the caller may go on.
    case mrYes:
        if (Opslaan())
            return !Gewijzigd;
        Gewijzigd = true;
        return false;
    case mrNo:
        // The changes are given up: with the flag cleared, a second call does not ask again.
        Gewijzigd = false;
        return true;
    default:
        return false;
    }
}

// True means that no exception came, not that something was stored: when BewaarDocument returns 0,
// Schrijfgegevens leaves quietly with Gewijzigd still set. Callers that must be sure test the flag
// as well.
bool THlvHoofdForm::Opslaan()
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatControlOk())
        return false;
    NaarStatus naarStatus(*this);
    // A return that has neither a file name nor a place in the database needs a name first.
    if (::halvorin::HuidigBestand.empty() && !DocumentInDatabase)
        return OpslaanAls();
    if (alleenLezen_ && (!huidigeSubForm_ || huidigeSubForm_->IsAlleenLezen())) {
        MessageDialog("Dit is een alleen-lezen bestand en kan niet worden opgeslagen", mtWarning, mbOKAlleen, 0);
        return false;
    }
    try {
        Schrijfgegevens();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij het opslaan van " + ::halvorin::HuidigBestand + "\n\r" + e.what(), mtError,
                     Knop(mbOK) | Knop(mbHelp), kHelpOpslaan, false);
        return false;
    }
}

bool THlvHoofdForm::OpslaanAls()
{
    if (databaseMode_ == 1)
        return false;
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return false;
    TimerPauze pauze(autoOpslagTimer_);
    NaarStatus naarStatus(*this);
    // The state to return to. The loop below overwrites these before it knows whether the save
    // succeeds, because Schrijfgegevens works on the current name, id and mode.
    const std::string oudBestand = ::halvorin::HuidigBestand;
    const std::string oudeMap = DirDitJaar;
    const int oudID = documentID_;
    const bool oudInDatabase = DocumentInDatabase;
    const bool oudAlleenLezen = alleenLezen_;
    // Puts back name, folder, id and mode, but not the read-only state; that changes inside the
    // try block, and its handler restores it.
    const auto zetTerug = [&] {
        ::halvorin::HuidigBestand = oudBestand;
        DirDitJaar = oudeMap;
        ZetDocumentID(oudID);
        DocumentInDatabase = oudInDatabase;
    };

    const std::string extensie = GetExtensie();
    TDocumentDialoog d;
    d.Opslaan = true;
    d.Filter = Inibestand().pc_Omschrijving + " (*." + extensie + ")|*." + extensie;
    d.Extensie = extensie;
    d.Bestandsnaam = (oudBestand.empty() ? std::string("Naamloos") : oudBestand) + "." + extensie;
    d.BeginMap = DirDitJaar;
    d.HelpContext = kHelpOpslaan;
    for (;;) {
        std::string gekozen;
        if (!KiesDocumentBestand(d, gekozen, this)) {
            // Cancelled: the document keeps its name and its changed flag, so nothing is lost unasked.
            zetTerug();
            return false;
        }
        // After a refused name or a failed save, the dialog comes back with this last choice
        // filled in.
        d.Bestandsnaam = gekozen;
        DirDitJaar = StripFileName(gekozen);
        ::halvorin::HuidigBestand = ZonderExtensie(gekozen);
        ZetDocumentID(0);
        DocumentInDatabase = false;
        // Kept apart because zetTerug overwrites the current name, while the error message and the
        // release still need the new one.
        const std::string nieuw = ::halvorin::HuidigBestand;
        // Saving under the same name, also in other case, neither claims the file again nor
        // releases it: "Map/Jan" and "map/jan" count as one.
        const bool andereNaam = !GelijkZonderHoofdletters(nieuw, oudBestand);
        // The name is judged before it is claimed, so a refused name leaves no claim.
        if (!ControleerBestandsnaam(nieuw) || (andereNaam && !BestandsToegang(nieuw))) {
            zetTerug();
            continue;
        }
        try {
            // Lifted before the save, as Schrijfgegevens skips read-only pages and the new file
            // would miss their data.
            if (alleenLezen_)
                ZetAlleenLezen(false);
            Schrijfgegevens();
            // The old document is released only after the new one has been written; until then a
            // failure can still fall back on it.
            if (oudID != 0)
                BestandVrijgevenDocument(oudID);
            else if (andereNaam && !oudBestand.empty())
                BestandVrijgeven(oudBestand);
            RegistreerHuidigBestand();
            VulCaption();
            return true;
        } catch (const std::exception& e) {
            ErrorMessage("Fout bij het opslaan van " + nieuw + "\n\r" + e.what(), mtError, mbOKAlleen, kHelpOpslaan,
                         false);
            // Gives up just the claim made in this round. Under the same name the claim belongs to
            // the document that stays open.
            if (andereNaam)
                BestandVrijgeven(nieuw);
            zetTerug();
            // Follows zetTerug, so that the caption is rebuilt with the old name. After this the
            // loop asks for a name again; success or cancelling ends it.
            ZetAlleenLezen(oudAlleenLezen);
        }
    }
}

// ---- State, caption and locks.

void THlvHoofdForm::ResetAlles()
{
    ::halvorin::HuidigBestand.clear();
    // Name and id are cleared before the caption is built, which then shows "(naamloos)".
    ZetDocumentID(0);
    Gewijzigd = false;
    VulCaption();
    VrijNotities();
    terugHistorie_.clear();
    vooruitHistorie_.clear();
    ZetAlleenLezen(false);
    for (THlvSubForm* sub : subForms_) {
        // Done for the pages separately, because ZetAlleenLezen returns at once when the window
        // was not read-only and would then not reach them.
        sub->WisAlleenLezenVlag();
        sub->InitGegevens();
    }
    // Work time starts afresh, so the next document is not charged with time from before it was
    // opened.
    werktijdBasis_ = HoofdFormNu();
    if (!Batchverwerking && HeeftInibestand()) {
        // Errors with the settings are logged and not passed on: the reset also runs while another
        // failure is being handled and has to reach its end.
        try {
            THalvorinINI& ini = Inibestand();
            ini.WriteString(ini.pc_Sectie, "Huidige_Bestand", "");
            ini.WriteInteger(ini.pc_Sectie, "Huidig_DocumentID", 0);
            ZetLoopMerkAangifte({});
        } catch (const std::exception& e) {
            FoutMelding(std::string("ResetAlles - Fout bij bijwerken inibestand\r\n") + e.what());
        }
    }
    WisWaarschuwingen();
    PaginaMarkeringen.VrijAlles();
}

void THlvHoofdForm::ZetAlleenLezen(bool waarde)
{
    // Without a change the pages, caption and listener are left alone. Code that changes
    // Vergrendelstatus alone must therefore call VulCaption itself.
    if (waarde == alleenLezen_)
        return;
    alleenLezen_ = waarde;
    for (THlvSubForm* sub : subForms_)
        sub->ZetAlleenLezen(waarde);
    VulCaption();
    if (OnAlleenLezen)
        OnAlleenLezen(waarde);
}

void THlvHoofdForm::VulCaption()
{
    LogOpstartStap("THlvHoofdForm.VulCaption");
    const std::string naam = HeeftInibestand() ? Inibestand().pc_Naam : std::string();
    const std::string versie = HeeftInibestand() ? Inibestand().pc_Versienummer : std::string();
    std::string kop = VervangJaarCodes(naam, this) + " " + versie + "  " +
                      (::halvorin::HuidigBestand.empty() ? std::string("(naamloos)") : ::halvorin::HuidigBestand);
    // The status counts only in the read-only state; a value other than 0, 1 or 2 adds nothing to
    // the caption.
    if (alleenLezen_) {
        switch (Vergrendelstatus) {
        case 0: kop += " (Vergrendeld)"; break;
        case 1: kop += " (Uitgenomen)"; break;
        case 2: kop += " (In gebruik)"; break;
        default: break;
        }
    }
    setWindowTitle(NaarQString(kop));
    // The page header shows its own name, not the window caption; a header of another type is
    // passed over.
    if (auto* header = dynamic_cast<THlvHeader*>(Header()))
        header->SetCaption(kopNaam_);
}

void THlvHoofdForm::ZetKopNaam(const std::string& naam)
{
    if (naam == kopNaam_)
        return;
    kopNaam_ = naam;
    VulCaption();
}

bool THlvHoofdForm::Vergrendel()
{
    if (alleenLezen_)
        return false;
    // Tells Schrijfgegevens to make the file read-only once it has been written.
    VlagAan vlag(vergrendelen_);
    if (!Opslaan())
        return false;
    // The claim is released after the save, which still needed it; from here on the window only
    // looks at the document.
    if (DocumentInDatabase) {
        if (documentID_ != 0)
            BestandVrijgevenDocument(documentID_);
    } else if (!::halvorin::HuidigBestand.empty()) {
        BestandVrijgeven(::halvorin::HuidigBestand);
    }
    ZetAlleenLezen(true);
    return true;
}

bool THlvHoofdForm::Ontgrendel()
{
    if (Gewijzigd) {
        // The reading below replaces what the pages hold, so changes on the open pages are stored
        // first, without a question.
        BewaarNotities();
        for (THlvSubForm* sub : subForms_)
            if (!sub->IsAlleenLezen())
                sub->BewaarGegevens();
    }
    bool gelukt = false;
    {
        // The flag covers just the reading, where ControleerBestand uses it to take the read-only
        // attribute off the file.
        VlagAan vlag(ontgrendelen_);
        gelukt = DocumentInDatabase ? LeesGegevens(documentID_) : Leesgegevens(::halvorin::HuidigBestand);
    }
    // After a failed unlock the window stays closed for changes.
    ZetAlleenLezen(!gelukt);
    return gelukt;
}

bool THlvHoofdForm::MagWijzigen()
{
    // Goes by the current page and not by the window's state, since a page can be open for changes
    // on its own.
    return DocumentOpen() && !(huidigeSubForm_ && huidigeSubForm_->IsAlleenLezen());
}

bool THlvHoofdForm::DocumentOpen()
{
    // ResetAlles clears both the id and the name, so this is false after a reset in either mode.
    return DocumentInDatabase ? documentID_ != 0 : !::halvorin::HuidigBestand.empty();
}

// ---- The recent list.

void THlvHoofdForm::RegistreerHuidigBestand()
{
    if (StilleBatch)
        return;
    // Only documents with an id get an entry, such as "jan/d12"; for a plain file the list keeps
    // its order.
    if (documentID_ != 0) {
        const std::string item = StripPath(::halvorin::HuidigBestand) + "/d" + std::to_string(documentID_);
        // An empty first entry is a free place for the open document and is filled; otherwise the
        // new entry goes in front.
        if (RecenteBestanden.empty() || !RecenteBestanden.front().empty())
            RecenteBestanden.insert(RecenteBestanden.begin(), item);
        else
            RecenteBestanden.front() = item;
    }
    for (std::size_t i = 0; i < RecenteBestanden.size(); ++i) {
        const long long id = RecentID(RecenteBestanden[i]);
        if (id == 0)
            continue;
        // The first entry with an id wins, so the one just put in front stays: ids 7, 3, 7 become
        // 7, 3. Going backwards keeps the positions still to be visited valid after an erase.
        for (std::size_t j = RecenteBestanden.size() - 1; j > i; --j)
            if (RecentID(RecenteBestanden[j]) == id)
                RecenteBestanden.erase(RecenteBestanden.begin() + static_cast<std::ptrdiff_t>(j));
    }
    // The menu step removes entries of vanished documents, so it must come before the names are
    // written.
    WijzigBestandsMenu();
    SchrijfBestandsNamen();
    if (!HeeftInibestand())
        return;
    try {
        THalvorinINI& ini = Inibestand();
        if (!DirDitJaar.empty() && IsGeldigeMap(DirDitJaar, false))
            ini.WriteDirectory(ini.pc_Sectie, "Dir_DitJaar", DirDitJaar);
    } catch (const std::exception& e) {
        FoutMelding(std::string("RegistreerHuidigBestand: ") + e.what());
    }
    LegOpenAangifteVast();
    VulCaption();
}

void THlvHoofdForm::LegOpenAangifteVast()
{
    if (StilleBatch || !HeeftInibestand())
        return;
    try {
        THalvorinINI& ini = Inibestand();
        ini.WriteString(ini.pc_Sectie, "Huidige_Bestand", ::halvorin::HuidigBestand);
        ini.WriteInteger(ini.pc_Sectie, "Huidig_DocumentID", documentID_);
        ZetLoopMerkAangifte({documentID_, ::halvorin::HuidigBestand});
    } catch (const std::exception& e) {
        FoutMelding(std::string("RegistreerHuidigBestand: ") + e.what());
    }
}

void THlvHoofdForm::WijzigBestandsMenu()
{
    // Entry 0 belongs to the open document and is never removed. A stored return's entry goes once it is known
    // to be gone; while the database cannot say (the server is down), the entries stay as they are.
    bool nagaanbaar = true;
    // Runs from the last entry down to 1: with three entries it visits 2 and 1, and with none or
    // one it does nothing.
    for (std::size_t i = RecenteBestanden.size(); i-- > 1;) {
        const std::string& item = RecenteBestanden[i];
        const long long id = RecentID(item);
        // An entry without a usable id goes even when the database is out of reach, since no
        // lookup is needed to judge it.
        bool weg = item.empty() || id < 1 || id > INT_MAX;
        if (!weg && nagaanbaar) {
            try {
                weg = !DocumentBestaat(static_cast<int>(id));
            } catch (const std::exception& e) {
                // After the first failed lookup no more are tried, so a server that is down does
                // not cost a wait per entry.
                nagaanbaar = false;
                FoutMelding(std::string("WijzigBestandsMenu: ") + e.what(), true);
            }
        }
        if (weg)
            RecenteBestanden.erase(RecenteBestanden.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (OnRecenteBestanden)
        OnRecenteBestanden(RecenteBestanden);
}

void THlvHoofdForm::HaalBestandsNamen()
{
    LogOpstartStap("THlvHoofdForm.HaalBestandsNamen");
    TIniFile* ini = HeeftInibestand() ? GebruikersIni() : nullptr;
    if (!ini)
        return;
    for (int n = 0; n <= 9; ++n) {
        const std::string item = ini->ReadString(Inibestand().pc_Sectie, "Bestandsnaam" + std::to_string(n), "");
        int id = 0;
        // Entries whose document cannot be found are left out. The rest are appended, so the list
        // should be empty when this is called.
        if (!item.empty() && HaalDocID(item, id))
            RecenteBestanden.push_back(item);
    }
}

void THlvHoofdForm::SchrijfBestandsNamen()
{
    TIniFile* ini = HeeftInibestand() ? GebruikersIni() : nullptr;
    if (!ini || Batchverwerking)
        return;
    try {
        // Ten keys are written each time: with three entries, keys 3 to 9 become empty, so that
        // older names do not return at the next start.
        for (std::size_t n = 0; n <= 9; ++n)
            ini->WriteString(Inibestand().pc_Sectie, "Bestandsnaam" + std::to_string(n),
                             n < RecenteBestanden.size() ? RecenteBestanden[n] : std::string());
    } catch (const std::exception& e) {
        FoutMelding(std::string("SchrijfBestandsNamen: ") + e.what());
    }
}

// ---- Automatic saving and work time.

void THlvHoofdForm::NaarStatusMislukt(const std::exception& fout)
{
    // Called from a destructor, so this must not throw; it logs the error and does no more.
    FoutMelding(std::string("UpdateNaarStatus: ") + fout.what());
}

bool THlvHoofdForm::AutomatischOpslaan()
{
    if (alleenLezen_ || StilleBatch || Batchverwerking || sluitend_)
        return false;
    TimerPauze pauze(autoOpslagTimer_);
    // Booked even when there turns out to be nothing to save.
    BoekWerktijd();
    // A return without a name is left alone: asking for one would put a dialog in front of a user
    // who did not ask to save.
    if (!Gewijzigd || !AutoOpslaanAan || ::halvorin::HuidigBestand.empty())
        return false;
    try {
        LaatSchermBij();
        Schrijfgegevens();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij het opslaan van " + ::halvorin::HuidigBestand + "\n" + "\r" + e.what(), mtError,
                     mbOKAlleen, kHelpOpslaan, false);
        return false;
    }
}

void THlvHoofdForm::BoekWerktijd()
{
    // Without a key press since the last booking nothing is booked and the base stays where it is,
    // so that stretch is counted at the next booking that does have one.
    if (!BestedeTijd || !toetsGedrukt_)
        return;
    const long long nu = std::llround(HoofdFormNu() * kMsPerDag);
    const int maand = MaandVan(HoofdFormNu());
    long long verstreken = 0;
    // Across a month the time counts 0, and so does a clock that was set back.
    if (maand == MaandVan(werktijdBasis_))
        verstreken = std::max(0LL, nu - std::llround(werktijdBasis_ * kMsPerDag));
    // The base moves on even when 0 was counted, so time across a month boundary is not counted
    // later either: from 31 January 23:50 to 1 February 00:10 adds nothing, and counting resumes
    // from 00:10.
    werktijdBasis_ = HoofdFormNu();
    // Added up in 64 bits and then capped at INT_MAX, about 24.8 days in milliseconds, so that the
    // total cannot overflow into a negative number.
    const long long totaal = static_cast<long long>(*BestedeTijd) + verstreken;
    *BestedeTijd = static_cast<int>(std::min<long long>(totaal, INT_MAX));
    toetsGedrukt_ = false;
}

// ---- Small getters.

std::string THlvHoofdForm::GetExtensie()
{
    // Without the dot; callers put it in front themselves. Empty when there is no settings file.
    return HeeftInibestand() ? Inibestand().pc_Extensie : std::string();
}

int THlvHoofdForm::AantalDocumenten()
{
    namespace fs = std::filesystem;
    const std::string extensie = GetExtensie();
    if (extensie.empty())
        return 0;
    std::error_code ec;
    int aantal = 0;
    // Looks at the folder itself, not at its subfolders. With the error-code forms a missing
    // folder gives 0, and an error on the way ends the count with what was found so far.
    for (fs::directory_iterator it(TekstNaarPad(DirDitJaar), ec), einde; !ec && it != einde; it.increment(ec))
        if (EindigtOpZonderHoofdletters(PadNaarTekst(it->path()), "." + extensie))
            ++aantal;
    return aantal;
}

} // namespace halvorin
