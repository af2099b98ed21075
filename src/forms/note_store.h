#pragma once

// What the framework asks of the office database for page notes: finding and reading the note of a page,
// storing it, and the longest text a text column holds. The database layer installs its own at start-up
// (and tests install theirs); until then the plain one finds no note, stores nothing and answers 255.

#include <cstdint>
#include <string>

namespace halvorin {

// One row of the note table: keyed by return document, page form, page name and page number.
struct THlvNotitieRec {
    bool Nieuw = true;
    std::int32_t AangifteID = 0;
    std::string SubForm;
    std::string Pagina;
    std::int32_t Kenmerk = 0;
    std::string Titel;
    std::string DatumDeadline; // "ddmmyyyy", empty for none
    std::string Tekst;
    std::int32_t Severity = 0;
    double DatumMutatie = 0;
    double DatumInvoer = 0;
};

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
};

// The installed note store; never null.
TNotitieOpslag& NotitieOpslag();
// Installs a store (the caller keeps it alive while installed); nullptr puts the plain one back. Returns the
// one installed before.
TNotitieOpslag* InstalleerNotitieOpslag(TNotitieOpslag* opslag);

} // namespace halvorin
