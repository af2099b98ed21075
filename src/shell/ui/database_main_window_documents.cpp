// The database main window's access to the return: its state handed to the document operations.

#include "shell/document_access.h"
#include "shell/ui/database_main_window.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "forms/page_forms.h"
#include "foundation/user_interaction.h"

#include <exception>
#include <string>

namespace halvorin {

namespace {

// Links the database main window to the document operations. An adapter exposes the window's state
// and actions through the TDocumentVenster interface, and the THlvDbHoofdForm methods forward
// their work to one TDocumentToegang that is made on first use. Control therefore runs both ways:
// the form calls the access object, which can read and change the form through the adapter. The
// current file name is not kept in the form but in a namespace-wide variable that both sides
// write.
class TDbDocumentVenster final : public TDocumentVenster {
public:
    explicit TDbDocumentVenster(THlvDbHoofdForm& f) : f_(f) {}

    bool AlleenLezen() override { return f_.AlleenLezen(); }
    void ZetAlleenLezen(bool waarde) override { f_.ZetAlleenLezen(waarde); }
    // The status is stored in eight bits, so a mode has to lie within 0 to 255 to arrive
    // unchanged.
    void ZetOpenModus(int modus) override { f_.Vergrendelstatus = static_cast<std::uint8_t>(modus); }
    bool Batch() override { return f_.Batchverwerking; }
    bool Vergrendelen() override { return f_.Vergrendelen(); }
    bool Ontgrendelen() override { return f_.Ontgrendelen(); }
    bool DatabaseModus() override { return f_.DatabaseMode(); }
    std::int64_t GebruikerID() override { return f_.GebruikerID(); }
    // The full qualification is needed: inside this class the plain name finds this method, not
    // the namespace variable.
    std::string HuidigBestand() override { return ::halvorin::HuidigBestand; }
    void ZetHuidigBestand(const std::string& naam) override { ::halvorin::HuidigBestand = naam; }
    std::string Omschrijving() override { return f_.DocumentOmschrijving; }
    void ZetOmschrijving(const std::string& tekst) override { f_.DocumentOmschrijving = tekst; }
    int DocumentID() override { return f_.DocumentID(); }
    void ZetDocumentID(int id) override { f_.ZetDocumentID(id); }
    bool DatabaseDocument() override { return f_.DocumentInDatabase; }
    void ZetDatabaseDocument(bool waarde) override { f_.DocumentInDatabase = waarde; }
    std::string Extensie() override { return f_.GetExtensie(); }
    std::string ProgrammaCode() override { return f_.Toepassing; }
    TMemoryStream& DocumentStream() override { return f_.DocumentStream(); }
    void LogStap(const std::string& tekst) override { f_.LogOpstartStap(tekst); }
    void ResetAlles() override { f_.ResetAlles(); }
    void OpenAllesEnRekenDoor() override { f_.OpenAllesEnRekenDoor(); }
    void VulCaption() override { f_.VulCaption(); }
    void Schrijfgegevens() override { f_.Schrijfgegevens(); }

private:
    THlvDbHoofdForm& f_;
};

} // namespace

TDocumentToegang& THlvDbHoofdForm::DocumentToegang()
{
    // The adapter is made first because the access object is constructed on a reference to it.
    // Both stay in members of the form, so later calls reuse the same pair and whatever state it
    // holds.
    if (!documentToegang_) {
        documentVenster_ = std::make_unique<TDbDocumentVenster>(*this);
        documentToegang_ = std::make_unique<TDocumentToegang>(*documentVenster_);
    }
    return *documentToegang_;
}

bool THlvDbHoofdForm::GeopendZonderWijzigingen()
{
    // The test for 0 keeps "no document" from matching: with both IDs 0 the answer is false, with
    // both 12 it is true. Outside database mode the access object is not even created.
    return DatabaseMode() && DocumentID() != 0 && DocumentToegang().ZonderLock() == DocumentID();
}

bool THlvDbHoofdForm::BestandsToegang(const std::string& bestand)
{
    return DocumentToegang().BestandsToegang(bestand);
}

bool THlvDbHoofdForm::BestandsToegangDocument(int id)
{
    const bool toegang = DocumentToegang().BestandsToegangDocument(id);
    // Copied after a refusal as well as after a grant, so the form's lock status follows the mode
    // this attempt ended in.
    Vergrendelstatus = static_cast<std::uint8_t>(DocumentToegang().OpenModus);
    return toegang;
}

void THlvDbHoofdForm::BestandVrijgeven(const std::string& bestand)
{
    DocumentToegang().BestandVrijgeven(bestand);
}

void THlvDbHoofdForm::BestandVrijgevenDocument(int id)
{
    DocumentToegang().BestandVrijgevenDocument(id);
}

bool THlvDbHoofdForm::BestandOk(int id)
{
    const bool ok = DocumentToegang().BestandOk(id);
    Vergrendelstatus = static_cast<std::uint8_t>(DocumentToegang().OpenModus);
    return ok;
}

void THlvDbHoofdForm::OpenDocumentUitDataBase(int id, bool /*alleenLezen*/)
{
    // Starts empty, so a call that leaves it alone clears the current file name; an exception
    // leaves the old name standing.
    std::string bestandsnaam;
    DocumentToegang().OpenDocumentUitDataBase(id, bestandsnaam);
    ::halvorin::HuidigBestand = bestandsnaam;
}

int THlvDbHoofdForm::BewaarDocument(int id)
{
    try {
        return DocumentToegang().BewaarMetUitkomst([this, id] { return DocumentToegang().BewaarDocument(id); });
    } catch (const std::exception& e) {
        // The server refused the save (the login taken out of the return's group while working, a database
        // that accepts no changes, a rule of the server's own): said in words, with the way to keep the work;
        // nothing was stored, so the return stays changed.
        THlvDataModule* module = GetHlvDataModule();
        // The message below needs the data module, and only a refused store is explained here;
        // anything else goes on to the caller unchanged.
        if (!module || !IsOpslagGeweigerd(e))
            throw;
        LogSql("THlvDbHoofdForm.BewaarDocument(" + std::to_string(id) + "): " + e.what());
        HlvDocumentenRec rec;
        // A document with ID 0 has no row to look up, so the table now used for storage is named;
        // the same happens when the lookup fails.
        const std::string tabel =
            id != 0 && GetDocument(id, rec, true) ? rec.Blobtabel : GetHuidigeOpslagtabel(*module);
        MessageDialog(OpslagGeweigerdMelding(*module, e, ::halvorin::HuidigBestand, tabel), mtWarning, mbOKAlleen,
                      0);
        return 0;
    }
}

bool THlvDbHoofdForm::LeesGegevens(int id)
{
    return DocumentToegang().LeesGegevens(id);
}

void THlvDbHoofdForm::HeropenDocument(int id)
{
    DocumentToegang().HeropenDocument(id);
}

bool THlvDbHoofdForm::DocumentBestaat(int id)
{
    return DocumentToegang().DocumentBestaat(id);
}

bool THlvDbHoofdForm::OpenenDialoog()
{
    if (!DatabaseMode())
        return THlvHoofdForm::OpenenDialoog();
    // Remembered before the choice and the reading, since the way back below depends on what was
    // open at the start.
    const int vorigID = DocumentID();
    const std::string vorigBestand = ::halvorin::HuidigBestand;
    const bool vorigInDatabase = DocumentInDatabase;
    bool gelezen = false;
    // Only a return that may be left is replaced (leaving it releases its lock).
    if (VraagOpslaan()) {
        const int id = KiesDocument();
        if (id != 0)
            gelezen = LeesGegevens(id);
        // Reached when nothing was chosen or the reading failed. If document 12 was open, it is
        // read again by its ID; a return from a file is read again by its name. The result stays
        // false even when the earlier return is back.
        if (!gelezen) {
            if (vorigInDatabase && vorigID != 0)
                LeesGegevens(vorigID);
            else if (!vorigBestand.empty())
                Leesgegevens(vorigBestand);
            else
                ResetAlles();
        }
    }
    // Also runs when the user kept the open return, so the page is refreshed on each path through
    // database mode.
    if (THlvSubForm* sub = HuidigeSubForm())
        sub->UpdateNaarStatus();
    return gelezen;
}

void THlvDbHoofdForm::NeemDocumentUit(const std::string& map)
{
    DocumentToegang().NeemUit(map);
}

} // namespace halvorin
