#pragma once

// What the framework asks of the office database: for page notes, finding and reading the note of a page,
// storing it, and the longest text a text column holds; for the main window's documents, whether a document
// exists, a client by fiscal number and a client's document by its reference. The database layer installs
// its own at start-up (and tests install theirs); until then the plain one finds nothing, stores nothing
// and answers 255.

#include "foundation/note_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class TNotitieOpslag {
public:
    virtual ~TNotitieOpslag() = default;
    // The stored note of the page into rec (not new); false when there is none or the document id is 0.
    virtual bool ZoekNotitie(std::int32_t aangifteId, std::int32_t kenmerk, const std::string& pagina,
                             const std::string& subForm, THlvNotitieRec& rec)
    {
        (void)aangifteId, (void)kenmerk, (void)pagina, (void)subForm, (void)rec;
        return false;
    }
    // Inserts a new note, updates an existing one; database failures raise.
    virtual void BergNotitie(const THlvNotitieRec& rec) { (void)rec; }
    virtual int MaxTekstLengte() { return 255; }
    // The notes with a text of the return (of one page form, all when the name is empty).
    virtual std::vector<THlvNotitieRec> NotitiesVanAangifte(std::int32_t aangifteId, const std::string& subForm)
    {
        (void)aangifteId, (void)subForm;
        return {};
    }

    // The document row exists and, unless deleted rows count, is not deleted.
    virtual bool BestaatDocument(std::int64_t id, bool ookVerwijderd)
    {
        (void)id, (void)ookVerwijderd;
        return false;
    }
    // The client with this fiscal number for the tax kind (4: companies); 0 when none.
    virtual std::int32_t ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel)
    {
        (void)nummer, (void)belastingMiddel;
        return 0;
    }
    // The client's document of this kind with this reference (or with none when the text is empty) whose flag
    // is 1 or 3; 0 when none.
    virtual std::int32_t ZoekDocumentOpKenmerk(std::int32_t klantID, const std::string& soortDocument,
                                               const std::string& kenmerk)
    {
        (void)klantID, (void)soortDocument, (void)kenmerk;
        return 0;
    }
};

// The installed note store; never null.
TNotitieOpslag& NotitieOpslag();
// Installs a store (the caller keeps it alive while installed); nullptr puts the plain one back. Returns the
// one installed before.
TNotitieOpslag* InstalleerNotitieOpslag(TNotitieOpslag* opslag);

} // namespace halvorin
