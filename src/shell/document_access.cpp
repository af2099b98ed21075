#include "shell/document_access.h"

#include "database/after_transaction.h"
#include "database/connection_messages.h"
#include "database/connection_watch.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_write_guard.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/transactions.h"
#include "database/unknown_saves.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/service_slots.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace halvorin {

HLV_INGANG(std::function<TInOpslagTransactie(std::int64_t)>, BijOpslaanInDatabase);

namespace {

// Whether the error raised is the refusal of a database that accepts no changes.
bool IsAlleenLezen(const std::exception_ptr& fout)
{
    try {
        std::rethrow_exception(fout);
    } catch (const std::exception& e) {
        return IsAlleenLezenFout(e);
    } catch (...) {
        return false;
    }
}

const std::string kCrLf = "\r\n";
constexpr const char* kOnleesbareAangifte =
    "De opgeslagen aangifte is beschadigd en kan niet worden gelezen.\r\n"
    "Verwijder of vervang deze aangifte via Bestandsbeheer (F2), of zet een reservekopie van de database "
    "terug.";

// The path without a trailing "." + extension (compared without case).
std::string ZonderExtensie(const std::string& pad, const std::string& extensie)
{
    const std::string staart = "." + extensie;
    if (pad.size() >= staart.size()) {
        bool gelijk = true;
        for (std::size_t i = 0; i < staart.size(); ++i)
            gelijk = gelijk && KleineLetter(static_cast<unsigned char>(pad[pad.size() - staart.size() + i])) ==
                                   KleineLetter(static_cast<unsigned char>(staart[i]));
        if (gelijk)
            return pad.substr(0, pad.size() - staart.size());
    }
    return pad;
}

// Makes the lock file only when it does not exist yet; its one line is the return's path without extension.
void MaakLockBestand(const std::string& lockPad, const std::string& inhoud)
{
    const std::filesystem::path pad = TekstNaarPad(lockPad);
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error(std::strerror(errno));
    const std::string regel = inhoud + kCrLf;
    const bool goed = ::write(fd, regel.data(), regel.size()) == static_cast<ssize_t>(regel.size());
    ::close(fd);
    if (!goed)
        throw std::runtime_error("Lockbestand niet geschreven");
}

// Where the lock of the user himself is held.
constexpr const char* kEigenSessie = "in een ander programma of een eerdere sessie";

// Who holds a document's lock, for the messages: the login of a session of another client of the database
// that holds the document's mark, else the user the lock names; the user `eigen` himself (his row, or another
// row of his login) is his own earlier session (a program of his that still runs, or one that closed while its
// save was still under way).
std::string HouderNaam(int id, std::int64_t houder, std::int64_t eigen)
{
    const std::string login = VreemdeMerkHouder(id);
    if (!login.empty())
        return "de databaselogin \"" + login + "\"";
    if (ZelfdeLogin(houder, eigen))
        return std::string("uzelf,") + kCrLf + kEigenSessie;
    return houder != 0 ? GetGebruikerNaam(houder) : "een ander programma";
}

bool IsEigenHouder(const std::string& naam)
{
    return naam.rfind("uzelf,", 0) == 0;
}

} // namespace

std::string LockBestandsnaam(const std::string& pad, const std::string& extensie)
{
    return ZonderExtensie(pad, extensie) + "." + extensie + "$";
}

std::string GetDocumentBestandsnaam(const std::string& pad, const std::string& extensie)
{
    std::string naam = StripPath(ZonderExtensie(pad, extensie)) + "." + extensie;
    for (char& c : naam)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return Trim(naam);
}

std::string DocumentWeergaveNaam(const std::string& bestandsnaam, const std::string& omschrijving,
                                 const std::string& extensie)
{
    const std::string naam = ZonderExtensie(bestandsnaam, extensie);
    const std::string getypt = Trim(omschrijving);
    return !getypt.empty() && GelijkZonderHoofdletters(getypt, naam) ? getypt : naam;
}

std::string ToegestaneBestandsnaam(const std::string& naam)
{
    static const std::string kTekens = " @!#$%&'()+,-;=[]^_{}~`";
    std::string uit;
    for (char c : naam) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            kTekens.find(c) != std::string::npos)
            uit += c;
    }
    return uit;
}

void TDocumentToegang::ZetOpenModus(int modus)
{
    OpenModus = modus;
    venster_.ZetOpenModus(modus);
}

int TDocumentToegang::KiesBijLock(const std::string& vraag)
{
    std::string gekozen;
    return MaakKeuze(vraag + kCrLf + "of is (door een storing) niet op de juiste manier afgesloten.", "Wat wilt u doen",
                     {"Bestand niet openen", "Bestand als Alleen-lezen openen", "Bestand vrijgeven en openen"}, true,
                     0, gekozen);
}

bool TDocumentToegang::BestandsToegang(const std::string& pad)
{
    if ((venster_.AlleenLezen() || venster_.Batch()) && !venster_.Ontgrendelen())
        return true;
    const std::string zonder = ZonderExtensie(pad, venster_.Extensie());
    if (StripPath(zonder).empty())
        return false;
    const std::string lock = LockBestandsnaam(pad, venster_.Extensie());
    if (lock.size() >= 261) {
        MessageDialog("De bestandsnaam inclusief het pad is langer dan toegestaan:" + kCrLf + lock + kCrLf +
                          "Verplaats de bestanden naar een opslaggebied met een korter pad",
                      mtWarning, mbOKAlleen, 0);
        return false;
    }
    try {
        MaakLockBestand(lock, zonder);
        return true;
    } catch (const std::exception& e) {
        std::error_code fout;
        if (std::filesystem::exists(TekstNaarPad(lock), fout)) {
            switch (KiesBijLock("Dit bestand wordt momenteel bewerkt door een andere gebruiker")) {
            case 1:
                ZetOpenModus(2);
                venster_.ZetAlleenLezen(true);
                return true;
            case 2:
                return true;
            default:
                return false;
            }
        }
        return ErrorMessage("THlvDbHoofdForm.BestandsToegang(" + pad + ")" + kCrLf +
                                "Fout bij het maken van het Lockbestand:" + kCrLf + e.what(),
                            mtError, Knop(mbCancel) | Knop(mbIgnore), 0, false) == mrIgnore;
    }
}

bool TDocumentToegang::BestandsToegangDocument(int id)
{
    if (!venster_.DatabaseModus())
        return false;
    if ((venster_.AlleenLezen() || venster_.Batch()) && !venster_.Ontgrendelen())
        return true;
    zonderLock_ = 0;
    try {
        std::int64_t houder = 0;
        // The return this session already holds (read again by an action after which it stays open) is its own:
        // no question of who holds it, and nobody could take it in between.
        if (HoudtDocumentLock(id, venster_.GebruikerID(), houder) ||
            LockDocument(id, venster_.GebruikerID(), houder)) {
            OnthoudGebruik(id);
            return true;
        }
        switch (KiesBijLock("Dit bestand wordt momenteel bewerkt door " +
                                HouderNaam(id, houder, venster_.GebruikerID()))) {
        case 1:
            ZetOpenModus(2);
            venster_.ZetAlleenLezen(true);
            return true;
        case 2:
            // The holder's program still runs (a lock left behind was taken over above without asking):
            // freeing it means that he can no longer save his work. Ask first, with who and since when.
            // From then on only this session saves, also when the other is a program of the same login.
            if (MessageDialog(VrijgevenVraag(id, houder), mtConfirmation, mbJaNee, 0) != mrYes)
                return false;
            if (!NeemDocumentLockOver(id, venster_.GebruikerID(), houder)) {
                const std::string naam = HouderNaam(id, houder, venster_.GebruikerID());
                MessageDialog("De aangifte is niet vrijgegeven: " +
                                  (IsEigenHouder(naam) ? std::string("uw andere programma") : naam) +
                                  " houdt haar nog vast." + kCrLf + "Probeer het later opnieuw.",
                              mtWarning, mbOKAlleen, 0);
                return false;
            }
            OnthoudGebruik(id);
            return true;
        default:
            return false;
        }
    } catch (const TAangifteVerwijderd& e) {
        // Deleted by a colleague since the list was read: nothing opens, and the user is told by whom.
        MessageDialog(std::string(e.what()) + kCrLf + "De aangifte wordt niet geopend.", mtWarning, mbOKAlleen, 0);
        return false;
    } catch (const std::exception& e) {
        // A server set to accept no changes refuses the lock, as it refuses every write: the return opens all
        // the same, without a lock, and its save is refused with the server's reason. Nothing of it is written,
        // not even the record of this use.
        if (ServerCodeVan(e) == kServerAlleenLezen) {
            LogSql("THlvDbHoofdForm.BestandsToegang(" + std::to_string(id) + "): zonder lock geopend: " + e.what());
            HlvDocumentenRec rec;
            geladenMutatie_ = GetDocument(id, rec, true) ? rec.DatumMutatie : 0;
            venster_.ZetDocumentID(id);
            zonderLock_ = id;
            return true;
        }
        MeldDatabaseFout("THlvDbHoofdForm.BestandsToegang(" + std::to_string(id) + ")",
                         "Het openen van de aangifte", e.what());
        return false;
    }
}

std::string TDocumentToegang::VrijgevenVraag(int id, std::int64_t houder)
{
    const std::string naam = HouderNaam(id, houder, venster_.GebruikerID());
    // Since when: the time the lock was taken, which the database's clock gave in UTC, shown in local time as
    // every time the user sees. Without it (a login that may not add the column, a lock of a program that does
    // not write it) the holder's last use of the return stands in.
    double wanneer = 0;
    if (const double sindsUtc = DocumentLockSinds(id, houder); sindsUtc != 0) {
        wanneer = UtcNaarLokaal(sindsUtc);
    } else {
        THlvAdoQuery q(2);
        if (SelectDocumentGebruiker(q, id, houder))
            wanneer = GetDatumTijd(q, "DatumMutatie");
    }
    std::string sinds;
    if (wanneer != 0)
        sinds = " sinds " + DatumTijdOpmaak("dd-mm-yyyy hh:nn", wanneer);
    if (IsEigenHouder(naam))
        return std::string("U heeft deze aangifte open ") + kEigenSessie + sinds + "." + kCrLf +
               "Als u haar vrijgeeft, kan dat programma wat nog niet is opgeslagen niet meer opslaan." + kCrLf +
               "Wilt u de aangifte toch vrijgeven en openen?";
    return naam + " heeft deze aangifte open" + sinds + "." + kCrLf + "Als u haar vrijgeeft, kan " + naam +
           " wat nog niet is opgeslagen niet meer opslaan." + kCrLf + "Wilt u de aangifte toch vrijgeven en openen?";
}

void TDocumentToegang::OnthoudGebruik(int id)
{
    venster_.ZetDocumentID(id);
    HlvDocumentenRec rec;
    geladenMutatie_ = GetDocument(id, rec, true) ? rec.DatumMutatie : 0;
    // Who has the return open since when, for a colleague who asks to free it.
    RegistreerDocumentGebruik(id, venster_.GebruikerID());
}

void TDocumentToegang::BestandVrijgeven(const std::string& pad)
{
    if (pad.empty() || venster_.Batch() || venster_.AlleenLezen())
        return;
    const std::string lock = LockBestandsnaam(pad, venster_.Extensie());
    std::error_code fout;
    const std::filesystem::path p = TekstNaarPad(lock);
    if (!std::filesystem::exists(p, fout))
        return;
    if (!std::filesystem::remove(p, fout) && fout)
        FoutMelding("Fout in THlvDbHoofdForm.BestandVrijgeven(): " + kCrLf + fout.message() + kCrLf + lock + kCrLf +
                    "Bestand " + StripPath(pad) + " niet vrijgegeven");
}

void TDocumentToegang::BestandVrijgevenDocument(int id)
{
    if (!venster_.DatabaseModus() || id == 0 || venster_.Batch() || venster_.AlleenLezen())
        return;
    // Opened without a lock on a server that accepted no changes: there is nothing of this session to free.
    if (zonderLock_ == id) {
        zonderLock_ = 0;
        return;
    }
    try {
        HlvDocumentenRec rec;
        if (!GetDocument(id, rec, true))
            return;
        if ((venster_.Vergrendelen() || !rec.AlleenLezen) && rec.LockGebruikerID != 0) {
            std::int64_t houder = 0;
            if (rec.LockGebruikerID != venster_.GebruikerID())
                MessageDialog("Document " + venster_.HuidigBestand() + " is in gebruik genomen door " +
                                  GetGebruikerNaam(rec.LockGebruikerID),
                              mtWarning, mbOKAlleen, 0);
            // Only the session that holds its own lock clears it: one of the same user's that was freed under
            // it leaves the lock of the session that took it over. A lock of this user that no session holds
            // any more (this one's mark went with a connection made anew) goes too.
            else if (HoudtDocumentLock(id, venster_.GebruikerID(), houder) ||
                     !DocumentLockLeeft(id, venster_.GebruikerID()))
                UnLockDocument(id);
        }
        GeefDocumentMerkVrij(id);
    } catch (const std::exception& e) {
        // The return closes all the same, and its lock is never kept alive for it: where the server cannot be
        // reached the lock is given up at the reconnection, without a word now (the user lost nothing);
        // after another failure its marks go, so that the lock counts as left behind once it is no longer
        // seen, and the user is told.
        THlvDataModule* module = GetHlvDataModule();
        const ado::Connection* c = module ? module->Verbinding() : nullptr;
        if (c && !c->IsOpen()) {
            LogSql("THlvdBHoofdForm.BestandVrijgeven(" + std::to_string(id) + "): " + e.what());
            GeefDocumentLockVrijNaHerverbinden(id, venster_.GebruikerID());
            return;
        }
        try {
            GeefDocumentMerkVrij(id);
        } catch (const std::exception&) {
        }
        MeldDatabaseFout("THlvdBHoofdForm.BestandVrijgeven(" + std::to_string(id) + ")",
                         "Het vrijgeven van de aangifte", e.what());
    }
}

bool TDocumentToegang::BestandOk(int id)
{
    try {
        HlvDocumentenRec rec;
        if (!GetDocument(id, rec, true)) {
            MessageDialog("Document met ID = " + std::to_string(id) + " niet gevonden in database", mtError, mbOKAlleen,
                          0);
            return false;
        }
        THlvDataModule* module = GetHlvDataModule();
        if (module && !RechtOpDocument(*module, venster_.GebruikerID(), id)) {
            MessageDialog(rec.Bestandsnaam + kCrLf + "U bent niet gemachtigd om dit bestand te openen", mtWarning,
                          mbOKAlleen, 0);
            return false;
        }
        AnderUitgenomen = false;
        ZetOpenModus(0);
        if (!rec.AlleenLezen) {
            venster_.ZetAlleenLezen(false);
        } else if (venster_.Ontgrendelen()) {
            rec.AlleenLezen = false;
            BergDocumentInfo(rec);
        } else {
            AnderUitgenomen = rec.LockGebruikerID != 0;
            if (AnderUitgenomen)
                ZetOpenModus(1);
            venster_.ZetAlleenLezen(true);
            if (!venster_.Batch()) {
                if (AnderUitgenomen)
                    MessageDialog(rec.Bestandsnaam + kCrLf + "Deze aangifte is uitgenomen door " +
                                      GetGebruikerNaam(rec.LockGebruikerID) + kCrLf +
                                      "Veranderingen die u maakt kunnen niet worden opgeslagen. " + kCrLf +
                                      "Zet de aangifte terug om deze te kunnen bewerken. Als dit " + kCrLf +
                                      "niet mogelijk is, ga dan in menu Instellingen naar Vrijgeven ",
                                  mtWarning, mbOKAlleen, 0);
                else
                    MessageDialog(rec.Bestandsnaam + kCrLf +
                                      "Deze aangifte is vergrendeld. Veranderingen die u maakt kunnen " + kCrLf +
                                      "niet worden opgeslagen. Om de aangifte verder te bewerken, ga naar " + kCrLf +
                                      "tab Algemeen, pagina Gegevens aangifte om de aangifte ontgrendelen. ",
                                  mtWarning, mbOKAlleen, 0);
            }
        }
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("THlvdBHoofdForm.BestandOk(" + std::to_string(id) + ")",
                         "Het controleren van de aangifte", e.what());
        return false;
    }
}

void TDocumentToegang::OpenDocumentUitDataBase(int id, std::string& bestandsnaam)
{
    HlvDocumentenRec rec;
    if (!GetDocument(id, rec, true))
        throw std::runtime_error("Document niet gevonden in database (Id = " + std::to_string(id) + ")");
    bestandsnaam = DocumentWeergaveNaam(rec.Bestandsnaam, rec.Omschrijving, venster_.Extensie());
    geladenMutatie_ = rec.DatumMutatie;
    venster_.ZetOmschrijving(rec.Omschrijving);
    TMemoryStream& stream = venster_.DocumentStream();
    if (!LaadBlob(rec.Blobtabel, rec.BlobID, stream))
        throw std::runtime_error("Document " + std::to_string(id) + " heeft geen inhoud");
    stream.SetPosition(0);
    venster_.ZetDocumentID(id);
}

int TDocumentToegang::BewaarDocument(int id)
{
    if (venster_.AlleenLezen()) {
        MessageDialog(venster_.HuidigBestand() + kCrLf + "Dit is een alleen-lezen bestand en kan niet worden opgeslagen",
                      mtWarning, mbOKAlleen, 0);
        return 0;
    }
    HlvDocumentenRec rec;
    rec.SoortDocument = venster_.ProgrammaCode();
    rec.ID = id;
    // A row that was deleted outside the program counts as missing: the return goes into a new document, once
    // the user agreed. Within a whole save the question waits until the save's transaction has ended.
    if (id != 0 && !BestaatDocument(id, false)) {
        if (naarNieuw_ != id) {
            if (bewaarDiepte_ > 0) {
                ontbrekend_ = id;
                return 0;
            }
            if (!NaarNieuwDocument(id))
                return 0;
        }
        rec.ID = 0;
    }
    rec.Bestandsnaam = GetDocumentBestandsnaam(venster_.HuidigBestand(), venster_.Extensie());
    // The form's description is that of the document it opened; a new document (a new return, another
    // client's, an extra one) has none of its own yet and is described by its name, now and at later saves,
    // never by the return opened before it.
    if (id == 0)
        venster_.ZetOmschrijving(std::string());
    rec.Omschrijving = venster_.Omschrijving().empty() ? venster_.HuidigBestand() : venster_.Omschrijving();
    if (venster_.Vergrendelen()) {
        rec.LockGebruikerID = 0;
        rec.AlleenLezen = true;
    } else {
        rec.LockGebruikerID = static_cast<std::int32_t>(venster_.GebruikerID());
        rec.AlleenLezen = false;
    }
    // The refusal is decided inside the transaction and shown after it ended: a message on screen while the
    // transaction is open would keep the lock row (the whole file on the embedded database) from every
    // colleague until the user answers.
    std::string weigering;
    const TInOpslagTransactie bijOpslaan = BijOpslaanInDatabase() ? BijOpslaanInDatabase()(rec.ID) : nullptr;
    if (!BewaarInTransactie(rec, bijOpslaan, weigering)) {
        // A caller may save inside a transaction of its own (the return with its client link): the message waits
        // until that has ended too.
        NaTransactie([weigering] { MessageDialog(weigering, mtWarning, mbOKAlleen, 0); });
        return 0;
    }
    venster_.ZetDatabaseDocument(true);
    return rec.ID;
}

int TDocumentToegang::BewaarMetUitkomst(const std::function<int()>& bewaar)
{
    const bool buitenste = bewaarDiepte_ == 0;
    if (buitenste)
        nieuwID_ = 0;
    ++bewaarDiepte_;
    struct Diepte {
        int& diepte;
        ~Diepte() { --diepte; }
    } diepte{bewaarDiepte_};
    auto uitkomst = [] {
        THlvDataModule* module = GetHlvDataModule();
        const ado::Connection* c = module ? module->Verbinding() : nullptr;
        return c ? c->LastCommitOutcome() : ado::Connection::CommitOutcome::Answered;
    };
    struct Vergeet {
        TDocumentToegang& t;
        bool buitenste;
        ~Vergeet()
        {
            if (buitenste)
                t.ontbrekend_ = t.naarNieuw_ = 0;
        }
    } vergeet{*this, buitenste};
    // The last save was refused because the database accepted no changes: where it takes them again by now,
    // this session is made to write again first, so that this save is not refused for the old state.
    if (buitenste && alleenLezenGeweigerd_) {
        try {
            if (THlvDataModule* module = GetHlvDataModule())
                module->SchrijfWeerAlsHetKan();
        } catch (const std::exception& e) {
            LogSql("THlvDbHoofdForm.BewaarDocument: " + std::string(e.what()));
        }
    }
    const ado::Connection::CommitOutcome vorige =
        buitenste ? VorigeOpslag() : ado::Connection::CommitOutcome::Answered;
    // Said once the transaction has ended, never while it is open.
    auto meldVorige = [&](bool nuOpgeslagen) {
        if (vorige != ado::Connection::CommitOutcome::NotStored &&
            vorige != ado::Connection::CommitOutcome::NotKnowable)
            return;
        const std::string wat = vorige == ado::Connection::CommitOutcome::NotStored
                                    ? "Nagegaan is dat de aangifte toen niet is opgeslagen in de database."
                                    : "Of de aangifte toen is opgeslagen, kan het programma niet nagaan.";
        NaTransactie([melding = venster_.HuidigBestand() + kCrLf +
                                "Bij het vorige opslaan gaf de databaseserver geen antwoord. " + wat +
                                (nuOpgeslagen ? " Nu is de aangifte wel opgeslagen." : "")] {
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
        });
    };
    int id = 0;
    for (;;) {
        try {
            id = bewaar();
        } catch (...) {
            if (IsAlleenLezen(std::current_exception()))
                alleenLezenGeweigerd_ = true;
            if (buitenste && uitkomst() == ado::Connection::CommitOutcome::Unknown) {
                // The next save of the return finds out first what became of this one.
                THlvDataModule* module = GetHlvDataModule();
                const ado::Connection* c = module ? module->Verbinding() : nullptr;
                onbekend_ = {c ? c->UnknownCommitTransaction() : 0, nieuwID_ != 0 ? nieuwID_ : venster_.DocumentID(),
                             nieuwID_ != 0};
                // Should the program end before the outcome is known, its next start finds it out.
                OnthoudOnbekendeOpslag(onbekend_.transactie, venster_.HuidigBestand());
                if (nieuwID_ != 0)
                    venster_.ZetDocumentID(nieuwID_);
            }
            meldVorige(false);
            throw;
        }
        // The stored row had gone: its transaction has ended with nothing stored, so the user is asked now, and
        // on Ok the save runs again, in a transaction of its own, into a new document.
        if (!buitenste || id != 0 || ontbrekend_ == 0)
            break;
        const int ontbrekend = ontbrekend_;
        ontbrekend_ = 0;
        if (!NaarNieuwDocument(ontbrekend)) {
            meldVorige(false);
            return 0;
        }
        naarNieuw_ = ontbrekend;
    }
    if (buitenste && id != 0)
        alleenLezenGeweigerd_ = false;
    meldVorige(id != 0);
    if (buitenste && id != 0 && uitkomst() == ado::Connection::CommitOutcome::StoredAfterLostAnswer)
        NaTransactie([melding = venster_.HuidigBestand() + kCrLf +
                                "De databaseserver gaf geen antwoord op het opslaan. Na het herstellen van de " +
                                "verbinding is nagegaan dat de aangifte wel is opgeslagen."] {
            MessageDialog(melding, mtInformation, mbOKAlleen, 0);
        });
    return id;
}

ado::Connection::CommitOutcome TDocumentToegang::VorigeOpslag()
{
    if (onbekend_.transactie == 0 || venster_.DocumentID() != onbekend_.document)
        return ado::Connection::CommitOutcome::Answered;
    THlvDataModule* module = GetHlvDataModule();
    ado::Connection* c = module ? module->Verbinding() : nullptr;
    const ado::Connection::CommitOutcome uitkomst =
        c ? c->CommitOutcomeOf(onbekend_.transactie, true) : ado::Connection::CommitOutcome::Unknown;
    // The save's message names the return ("Fout bij het opslaan van ..."): the reason does not name it again.
    if (uitkomst == ado::Connection::CommitOutcome::Unknown)
        throw std::runtime_error(std::string("Of de aangifte bij het vorige opslaan is opgeslagen, is nog niet ") +
                                 "bekend: de databaseserver maakt dat opslaan nog niet af. Er is nu niets " +
                                 "opgeslagen." + kCrLf + "Uw gegevens staan nog op het scherm. Sla straks opnieuw op.");
    const TOnbekendeOpslag vorige = onbekend_;
    onbekend_ = {};
    VergeetOnbekendeOpslag(vorige.transactie);
    if (uitkomst != ado::Connection::CommitOutcome::NotStored)
        return uitkomst == ado::Connection::CommitOutcome::NotKnowable
                   ? uitkomst
                   : ado::Connection::CommitOutcome::Answered;
    // The new document's row was never stored: this save makes it anew, without asking about a missing row.
    if (vorige.nieuw)
        naarNieuw_ = vorige.document;
    return uitkomst;
}

bool TDocumentToegang::NaarNieuwDocument(int id)
{
    return MessageDialog("Oorspronkelijk document met ID = " + std::to_string(id) + " niet gevonden." + kCrLf +
                             "Klik op Ok om in een nieuw document op te slaan.",
                         mtWarning, mbOKAnnuleren, 0) == mrOk;
}

bool TDocumentToegang::BewaarInTransactie(HlvDocumentenRec& rec, const TInOpslagTransactie& bijOpslaan,
                                          std::string& weigering)
{
    THlvTransactie transactie;
    // An existing return is written only by the session that holds its lock: another user who freed it and
    // opened it has the newer work.
    if (rec.ID != 0 && !MagOpslaan(rec.ID, weigering)) {
        // The refusal says who holds the return: a later write of its records does not say it again.
        verdrongenGemeld_ = true;
        return false;
    }
    TMemoryStream& stream = venster_.DocumentStream();
    stream.SetPosition(0);
    const bool nieuw = rec.ID == 0;
    BergDocument(rec, std::string(), &stream);
    if (nieuw)
        nieuwID_ = rec.ID;
    MarkeerOpslag(rec.ID);
    if (bijOpslaan)
        bijOpslaan(rec.ID);
    // The row's lock: none for a locked return, else this session's.
    std::int64_t houder = 0;
    if (venster_.Vergrendelen())
        UnLockDocument(rec.ID);
    else if (!HoudtDocumentLock(rec.ID, venster_.GebruikerID(), houder))
        LockDocument(rec.ID, venster_.GebruikerID(), houder);
    RegistreerDocumentGebruik(rec.ID, venster_.GebruikerID());
    HlvDocumentenRec opgeslagen;
    if (GetDocument(rec.ID, opgeslagen, true))
        geladenMutatie_ = opgeslagen.DatumMutatie;
    return true;
}

TSchrijfStand TDocumentToegang::SchrijfStand(bool* gemeld)
{
    if (gemeld)
        *gemeld = false;
    if (venster_.AlleenLezen())
        return BekendeSchrijfStand();
    const int id = venster_.DocumentID();
    if (!venster_.DatabaseModus() || !venster_.DatabaseDocument() || id == 0 || venster_.Batch())
        return TSchrijfStand::Houdt;
    std::string weigering;
    try {
        std::int64_t houder = 0;
        if (zonderLock_ != id && HoudtDocumentLock(id, venster_.GebruikerID(), houder)) {
            verdrongenGemeld_ = false;
            return TSchrijfStand::Houdt;
        }
        // Not held now: as a save does, the lock is taken again where nobody else has the return open and
        // nobody stored it since this program read it.
        bool mag = false;
        {
            THlvTransactie transactie;
            mag = MagOpslaan(id, weigering, false);
        }
        if (mag) {
            verdrongenGemeld_ = false;
            return TSchrijfStand::Houdt;
        }
    } catch (const std::exception& e) {
        // The database cannot be asked whether this program still holds the return: nothing is written until it
        // can, and a writing action says why (a return opened without lock stays read-only).
        LogSql("THlvDbHoofdForm.SchrijfStand(" + std::to_string(id) + "): " + e.what());
        onbereikbaar_ = e.what();
        return zonderLock_ == id ? TSchrijfStand::AlleenLezen : TSchrijfStand::Onbereikbaar;
    }
    if (zonderLock_ == id)
        return TSchrijfStand::AlleenLezen;
    if (!verdrongenGemeld_) {
        verdrongenGemeld_ = true;
        if (gemeld)
            *gemeld = true;
        NaTransactie([weigering] { MessageDialog(weigering, mtWarning, mbOKAlleen, 0); });
    }
    return TSchrijfStand::Verdrongen;
}

bool TDocumentToegang::MagSchrijven(bool inhoud, bool* gemeld)
{
    return SchrijvenToegestaan(SchrijfStand(gemeld), inhoud);
}

bool TDocumentToegang::WeigerSchrijven(bool inhoud, const std::string& gevolg)
{
    bool gemeld = false;
    const TSchrijfStand stand = SchrijfStand(&gemeld);
    if (SchrijvenToegestaan(stand, inhoud))
        return false;
    if (gemeld)
        return true;
    if (stand == TSchrijfStand::Onbereikbaar) {
        NaTransactie([melding = venster_.HuidigBestand() + kCrLf +
                                "De database kan nu niet worden bereikt: " + onbereikbaar_ + kCrLf + gevolg +
                                " Probeer het opnieuw zodra de verbinding met de database hersteld is."] {
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
        });
        return true;
    }
    const std::string waarom = WaaromNiet(stand);
    NaTransactie([melding = venster_.HuidigBestand() + kCrLf + waarom + " " + gevolg] {
        MessageDialog(melding, mtWarning, mbOKAlleen, 0);
    });
    return true;
}

std::string TDocumentToegang::WaaromNiet(TSchrijfStand stand)
{
    if (stand == TSchrijfStand::Vergrendeld)
        return "Deze aangifte is vergrendeld.";
    // Who has the return, as the lock row names him; not known (no database return, the row not to be read):
    // the sentence without a name.
    std::string naam;
    std::int64_t houder = 0;
    const int id = venster_.DocumentID();
    if (venster_.DatabaseModus() && venster_.DatabaseDocument() && id != 0) {
        try {
            HlvDocumentenRec rec;
            if (GetDocument(id, rec, true) && rec.LockGebruikerID != 0) {
                houder = rec.LockGebruikerID;
                naam = stand == TSchrijfStand::Uitgenomen ? GetGebruikerNaam(houder)
                                                          : HouderNaam(id, houder, venster_.GebruikerID());
            }
        } catch (const std::exception& e) {
            LogSql("THlvDbHoofdForm.WeigerSchrijven(" + std::to_string(id) + "): " + e.what());
        }
    }
    const bool eigen = IsEigenHouder(naam);
    switch (stand) {
    case TSchrijfStand::Uitgenomen:
        return "Deze aangifte is uitgenomen door " + (naam.empty() ? std::string("een andere gebruiker") : naam) + ".";
    case TSchrijfStand::Verdrongen:
        if (eigen)
            return std::string("U houdt deze aangifte nu vast ") + kEigenSessie + ".";
        return (naam.empty() ? std::string("Een ander programma") : naam) + " houdt deze aangifte nu vast.";
    default:
        if (eigen)
            return std::string("Deze aangifte is alleen-lezen geopend: u heeft haar open ") + kEigenSessie + ".";
        return "Deze aangifte is alleen-lezen geopend" + (naam.empty() ? std::string(".") : ": " + naam + " heeft haar open.");
    }
}

bool TDocumentToegang::MagOpslaan(int id, std::string& weigering, bool opslaan)
{
    std::int64_t houder = 0;
    if (HoudtDocumentLock(id, venster_.GebruikerID(), houder))
        return true;
    HlvDocumentenRec rec;
    GetDocument(id, rec, true);
    // Free, or left by a program that no longer runs: this session may take the lock again, provided nobody
    // stored the return since this session read it.
    const bool vrij = houder == 0 || (!rec.AlleenLezen && !DocumentLockLeeft(id, houder));
    if (vrij && rec.DatumMutatie == geladenMutatie_ && LockDocument(id, venster_.GebruikerID(), houder)) {
        // Opened without a lock while the database accepted no changes: the lock taken now is freed at closing.
        if (zonderLock_ == id)
            zonderLock_ = 0;
        return true;
    }
    const std::string naam = venster_.HuidigBestand();
    // A save is refused; any other write of the return or its records is refused from now on.
    const std::string kop = opslaan ? "De aangifte " + naam + " is niet opgeslagen." + kCrLf
                                    : "Wat u in de aangifte " + naam + " wijzigt, wordt niet meer opgeslagen, "
                                      "ook de planning, de taken en de rollen niet." + kCrLf;
    const std::string bewaren =
        "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar een solo bestand\", of" + kCrLf;
    // Whether the lock went while this program's connection was gone (a server restart): then nobody freed it
    // under this session, and the message says what happened.
    const bool zonderVerbinding = LockVerlorenZonderVerbinding(id);
    const std::string vreemd = VreemdeMerkHouder(id);
    if (!vreemd.empty())
        weigering = kop +
                    "Een databasesessie van de login \"" + vreemd +
                    "\", buiten dit programma, houdt de aangifte vast." + kCrLf + bewaren +
                    "sla opnieuw op nadat de beheerder van de database die sessie heeft be\xEBindigd.";
    else if (houder != 0 && !ZelfdeLogin(houder, venster_.GebruikerID()) && zonderVerbinding)
        weigering = kop +
                    "De verbinding van dit programma met de databaseserver was verbroken (bijvoorbeeld doordat "
                    "de server opnieuw is gestart). In die tijd heeft " + GetGebruikerNaam(houder) +
                    " de aangifte geopend, en bewerkt haar nu." + kCrLf + bewaren + "sla opnieuw op nadat " +
                    GetGebruikerNaam(houder) + " de aangifte heeft gesloten.";
    else if (houder != 0 && !ZelfdeLogin(houder, venster_.GebruikerID()))
        weigering = kop + GetGebruikerNaam(houder) +
                    " heeft de aangifte vrijgegeven en geopend, en bewerkt haar nu." + kCrLf + bewaren +
                    "sla opnieuw op nadat " + GetGebruikerNaam(houder) + " de aangifte heeft gesloten.";
    else if (houder != 0)
        weigering = kop +
                    "U heeft de aangifte ook in een ander programmavenster of op een andere werkplek geopend,"
                    " en dat programma houdt haar vast." + kCrLf + bewaren +
                    "sla opnieuw op nadat u de aangifte daar heeft gesloten.";
    else
        weigering = kop +
                    (zonderVerbinding
                         ? "De verbinding van dit programma met de databaseserver was verbroken; in die tijd "
                           "heeft een andere gebruiker de aangifte geopend en opgeslagen."
                         : "Een andere gebruiker heeft de aangifte vrijgegeven en sindsdien opgeslagen.") +
                    kCrLf +
                    "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar een solo"
                    " bestand\" en open de aangifte opnieuw.";
    return false;
}

bool TDocumentToegang::LeesGegevens(int id)
{
    // Unlocking reads the return again only once this program holds it: the question of a held return is the
    // open's own. Answered with "not open" or "read-only", or on a server that takes no changes, the window
    // stays as it was, read-only, and nothing of it is read again.
    if (venster_.Ontgrendelen() && venster_.DatabaseModus() && !OntgrendelToegang(id))
        return false;
    venster_.LogStap("THlvDbHoofdForm.LeesGegevens");
    venster_.ResetAlles();
    verdrongenGemeld_ = false;
    std::string bestandsnaam;
    try {
        bool gelezen = false;
        if (BestandOk(id) && BestandsToegangDocument(id)) {
            OpenDocumentUitDataBase(id, bestandsnaam);
            venster_.ZetHuidigBestand(bestandsnaam);
            venster_.ZetDatabaseDocument(true);
            venster_.ZetDocumentID(id);
            venster_.OpenAllesEnRekenDoor();
            gelezen = true;
        } else {
            // A return this session kept while it was read again, and that may no longer be opened (its row gone,
            // the right to it withdrawn): it is not open here any more, so its lock goes. What went wrong was
            // said already; a failure here is only logged.
            try {
                std::int64_t houder = 0;
                if (!venster_.AlleenLezen() && HoudtDocumentLock(id, venster_.GebruikerID(), houder))
                    UnLockDocument(id);
            } catch (const std::exception& e) {
                LogSql("THlvDbHoofdForm.LeesGegevens(" + std::to_string(id) + "): " + e.what());
            }
        }
        return gelezen;
    } catch (const std::exception& e) {
        // A stream that does not read is a damaged stored return: the reader's own text says nothing to the
        // user, so the message says what it means and what can be done.
        const bool onleesbaar = dynamic_cast<const EStreamError*>(&e) != nullptr;
        const std::string reden = onleesbaar ? kOnleesbareAangifte : e.what();
        if (THlvDataModule* module = GetHlvDataModule(); module && onleesbaar)
            module->OnleesbareDocumenten[id] = geladenMutatie_;
        const std::string melding =
            "Fout bij openen van " + bestandsnaam + " (" + std::to_string(id) + ")" + "\n\r" + reden;
        venster_.ResetAlles();
        // The lock taken for this open goes again; read-only opens took none.
        if (!venster_.AlleenLezen()) {
            try {
                HlvDocumentenRec rec;
                if (GetDocument(id, rec, true) && rec.LockGebruikerID == venster_.GebruikerID() && !rec.AlleenLezen)
                    UnLockDocument(id);
            } catch (const std::exception&) {
            }
        }
        venster_.VulCaption();
        if (venster_.SerieModus())
            throw std::runtime_error(melding);
        FoutMelding(melding);
        return false;
    }
}

bool TDocumentToegang::OntgrendelToegang(int id)
{
    if (!BestandsToegangDocument(id))
        return false;
    try {
        std::int64_t houder = 0;
        return zonderLock_ != id && HoudtDocumentLock(id, venster_.GebruikerID(), houder);
    } catch (const std::exception& e) {
        MeldDatabaseFout("THlvDbHoofdForm.Ontgrendel(" + std::to_string(id) + ")", "Het ontgrendelen van de aangifte",
                         e.what());
        return false;
    }
}

void TDocumentToegang::HeropenDocument(int id)
{
    HlvDocumentenRec rec;
    if (id == 0 || !GetDocument(id, rec, false))
        return;
    if (rec.LockGebruikerID != 0 && rec.LockGebruikerID == venster_.GebruikerID()) {
        // Only this session's own lock goes (or one that no session holds any more): one that another program of
        // the same login took over stays his.
        std::int64_t houder = 0;
        if (HoudtDocumentLock(id, venster_.GebruikerID(), houder) || !DocumentLockLeeft(id, venster_.GebruikerID()))
            UnLockDocument(id);
        else
            GeefDocumentMerkVrij(id);
    }
    // The return is opened again also when the lock the ended program left went meanwhile (given up once its
    // session was gone) or is another's: as every open does, a free return is taken, and of a held one the user
    // is asked.
    LeesGegevens(id);
}

bool TDocumentToegang::DocumentBestaat(int id)
{
    return id != 0 && BestaatDocument(id, false);
}

void TDocumentToegang::NeemUit(const std::string& map)
{
    const std::string oudBestand = venster_.HuidigBestand();
    THlvTransactie transactie;
    venster_.ZetDatabaseDocument(false);
    std::string doel = map;
    if (!doel.empty() && doel.back() != '/')
        doel += '/';
    venster_.ZetHuidigBestand(doel + ToegestaneBestandsnaam(StripPath(oudBestand)));
    struct Herstel {
        TDocumentVenster& v;
        std::string bestand;
        ~Herstel()
        {
            v.ZetDatabaseDocument(true);
            v.ZetHuidigBestand(bestand);
        }
    } herstel{venster_, oudBestand};
    CheckOutDocument(venster_.DocumentID(), venster_.GebruikerID());
    venster_.Schrijfgegevens();
}

} // namespace halvorin
