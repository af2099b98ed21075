#pragma once

// Access to a return: a return file is guarded by a lock file beside it ("<path without extension>.V22A$"),
// a database document by its lock column (LockGebruikerID). These operations claim and release both, check a
// document before it is opened (rights, taken out, locked), open it from the database into the document
// stream, store the stream back as the document, and answer the small document questions. The main window
// supplies its state through TDocumentVenster; the database main window forwards its overrides here.
//
// The lock file is made exclusively, so two programs opening one return file cannot both take it; an
// existing lock file (another user, or a crash) leads to the choice what to do.

#include "database/return_write_state.h"
#include "platform/ado/ado_connection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class TMemoryStream;
struct HlvDocumentenRec;

// What runs in the transaction of a save of a return into the database, once its content is stored, with the
// document's ID: what else must hold of the stored return is written with it (the state of its send file). It
// only compares and writes: it builds nothing, shows nothing, and a failure of its own does not undo the save.
using TInOpslagTransactie = std::function<void(std::int64_t documentID)>;
// Called before the transaction of each save of a return into the database, with the document's ID (0: a new
// document), filled by the send flow at start-up: it reads of the return on screen what the transaction will need
// (the fingerprint of the figures, which takes a build of the instance and switches the active package), so that
// the transaction, which holds the database's write lock, stays short; it returns what runs in the transaction.
std::function<TInOpslagTransactie(std::int64_t documentID)>& BijOpslaanInDatabase();

// What the operations read and set of the main window.
class TDocumentVenster {
public:
    virtual ~TDocumentVenster() = default;
    virtual bool AlleenLezen() = 0;
    virtual void ZetAlleenLezen(bool waarde) = 0;
    // Why the return opens read-only (OpenModus), told before the window is made read-only, so that what follows
    // the read-only state (the pages, the title, the planning) knows whether another user has the return.
    virtual void ZetOpenModus(int /*modus*/) {}
    virtual bool Batch() = 0;
    virtual bool Vergrendelen() = 0;   // a locking of the return is in progress
    virtual bool Ontgrendelen() = 0;   // an unlocking of the return is in progress
    virtual bool DatabaseModus() = 0;
    virtual std::int64_t GebruikerID() = 0;
    virtual std::string HuidigBestand() = 0;
    virtual void ZetHuidigBestand(const std::string& naam) = 0;
    virtual std::string Omschrijving() = 0;
    virtual void ZetOmschrijving(const std::string& tekst) = 0;
    virtual int DocumentID() = 0;
    virtual void ZetDocumentID(int id) = 0;
    virtual bool DatabaseDocument() = 0;
    virtual void ZetDatabaseDocument(bool waarde) = 0;
    virtual std::string Extensie() = 0;       // the document extension, "V22A"
    virtual std::string ProgrammaCode() = 0;  // the document kind, "Kelvra2022"
    virtual TMemoryStream& DocumentStream() = 0;
    // The framework's steps around an open.
    virtual void LogStap(const std::string& /*tekst*/) {}
    virtual void ResetAlles() = 0;
    virtual void OpenAllesEnRekenDoor() = 0;
    virtual void VulCaption() = 0;
    // More than five returns in one batch: a read error is passed on.
    virtual bool SerieModus() { return false; }
    // The framework's save routine (for taking the document out).
    virtual void Schrijfgegevens() = 0;
};

class TDocumentToegang {
public:
    explicit TDocumentToegang(TDocumentVenster& venster) : venster_(venster) {}

    // The state of the open return; asks the database whether this session still holds the lock. Verdrongen
    // is said to the user once (until this program holds the return again); `gemeld` tells whether this call
    // said it.
    TSchrijfStand SchrijfStand(bool* gemeld = nullptr);
    // The state as this program knows it without asking the database (what the open set): what switches the
    // window's writing actions on and off. A writing action asks SchrijfStand when it runs, since another
    // program may hold the return by then.
    TSchrijfStand BekendeSchrijfStand()
    {
        if (!venster_.AlleenLezen())
            return TSchrijfStand::Houdt;
        return OpenModus == 1 ? TSchrijfStand::Uitgenomen
               : OpenModus == 2 ? TSchrijfStand::AlleenLezen
                                : TSchrijfStand::Vergrendeld;
    }
    // Whether the return's content (inhoud) or its workflow records may be written now.
    bool MagSchrijven(bool inhoud, bool* gemeld = nullptr);
    // The same for an action of the user: true when refused, after saying why on one line followed by `gevolg`
    // (what is not done); a displacement that the question said just now is not said again.
    bool WeigerSchrijven(bool inhoud, const std::string& gevolg);

    // 0 normal, 1 opened read-only because someone else took the document out, 2 read-only by choice.
    int OpenModus = 0;
    // The document this session opened without its lock because the server accepted no changes (0: none): its
    // saves are refused until the server takes changes again and a save takes the lock.
    int ZonderLock() const { return zonderLock_; }
    bool AnderUitgenomen = false;

    bool BestandsToegang(const std::string& pad);
    bool BestandsToegangDocument(int id);
    void BestandVrijgeven(const std::string& pad);
    void BestandVrijgevenDocument(int id);
    bool BestandOk(int id);
    // Loads the document's content into the document stream; bestandsnaam gets its name without extension.
    void OpenDocumentUitDataBase(int id, std::string& bestandsnaam);
    // Stores the document stream as the document (0: a new one); the stored ID, or 0 when nothing was stored.
    int BewaarDocument(int id);
    // Runs a whole save: bewaar ends its outermost transaction and stores the document through BewaarDocument;
    // its result is the stored ID. A COMMIT whose answer never came is told as it turned out: stored after all
    // (said to the user), or not yet known, when a new document keeps the ID it was stored under and the next
    // save of the return first finds out what became of it (VorigeOpslagNietOpgeslagen) instead of storing it a
    // second time.
    int BewaarMetUitkomst(const std::function<int()>& bewaar);
    bool LeesGegevens(int id);
    void HeropenDocument(int id);
    bool DocumentBestaat(int id);
    // Takes the open document out of the database as a file in the folder.
    void NeemUit(const std::string& map);

private:
    // Sets OpenModus and tells the window.
    void ZetOpenModus(int modus);
    int KiesBijLock(const std::string& vraag);
    // Before a return opened read-only or locked is unlocked: takes its lock as an open does (a colleague's
    // running program holds it: the question of a held return); true only when this program holds it now.
    bool OntgrendelToegang(int id);
    // The question before freeing the lock of a running program: who holds it and since when.
    std::string VrijgevenVraag(int id, std::int64_t houder);
    // Remembers the change time of the row as this session opened it, and records the user's use.
    void OnthoudGebruik(int id);
    // Whether this session may store the existing document; else the refusal for the user, naming the holder,
    // in `weigering`. It shows nothing: it runs inside the save's transaction.
    bool MagOpslaan(int id, std::string& weigering, bool opslaan = true);
    // Why a write is refused in the state, on one line, naming who has the return where the lock row names him.
    std::string WaaromNiet(TSchrijfStand stand);
    // Asks whether the content of the document whose row has gone is stored in a new document.
    bool NaarNieuwDocument(int id);
    // Before a save of the return whose last save left its outcome unknown: finds out what became of that
    // one, waiting with the note while the server still runs its COMMIT, so that the return never goes into a
    // second row. Still unknown: throws, and nothing is stored. NotStored when it was found not stored (a new
    // document's row is then made anew without the question for a missing row), NotKnowable when that cannot
    // be found out (the save goes on, and the user is told); Answered otherwise.
    ado::Connection::CommitOutcome VorigeOpslag();
    // Stores the document in one transaction; false with the refusal when this session may not store it.
    bool BewaarInTransactie(HlvDocumentenRec& rec, const TInOpslagTransactie& bijOpslaan, std::string& weigering);

    TDocumentVenster& venster_;
    // The document this session opened without taking its lock (the server accepted no changes); 0: none.
    int zonderLock_ = 0;
    // Whether the user was told that another program holds the return now.
    bool verdrongenGemeld_ = false;
    // Why the database could not be asked at the last look (TSchrijfStand::Onbereikbaar).
    std::string onbereikbaar_;
    // Whether the last save was refused because the database accepted no changes: the next one looks again.
    bool alleenLezenGeweigerd_ = false;
    // The document's change time as this session last read or stored it.
    double geladenMutatie_ = 0;
    // The ID a new document got in the save that runs now; the depth of BewaarMetUitkomst.
    int nieuwID_ = 0;
    int bewaarDiepte_ = 0;
    // A save inside BewaarMetUitkomst that found its stored row gone asks nothing in its transaction: it names
    // the row in `ontbrekend_`, and the question comes once that transaction has ended; `naarNieuw_` is the row
    // whose content the user agreed to store in a new document.
    int ontbrekend_ = 0;
    int naarNieuw_ = 0;
    // The last save whose outcome was not known: the server's number of its transaction, the document it stored
    // and whether that was a new one.
    struct TOnbekendeOpslag {
        std::int64_t transactie = 0;
        int document = 0;
        bool nieuw = false;
    };
    TOnbekendeOpslag onbekend_;
};

// The lock file of a return path: the path without its document extension, a point, the extension and "$".
std::string LockBestandsnaam(const std::string& pad, const std::string& extensie);
// The file-name part of the path, a point and the extension, in lower case and trimmed.
std::string GetDocumentBestandsnaam(const std::string& pad, const std::string& extensie);
// The name a stored return is shown and kept by while it is open: the file name without the extension is kept in
// lower case, so the description (the name as the user typed it when the return was made) gives the letters'
// case where it names the same file; a description the user changed since leaves the file name as it is.
std::string DocumentWeergaveNaam(const std::string& bestandsnaam, const std::string& omschrijving,
                                 const std::string& extensie);
// The name with only the characters a taken-out file may have.
std::string ToegestaneBestandsnaam(const std::string& naam);

} // namespace halvorin
