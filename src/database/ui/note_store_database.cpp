/*
 * Connects the framework's note store interface to the database layer's free functions. Apart from
 * finding a note, which runs its own query here, the methods pass their arguments on and keep no
 * state, so one shared object serves the whole program.
 */
#include "database/ui/note_store_database.h"

#include "database/addresses_notes.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"

namespace halvorin {

bool TDatabaseNotitieOpslag::ZoekNotitie(std::int32_t aangifteId, std::int32_t kenmerk, const std::string& pagina,
                                         const std::string& subForm, THlvNotitieRec& rec)
{
    THlvAdoQuery q(4);
    // When no note is found, rec is left untouched.
    if (!SelectNotitie(q, aangifteId, subForm, pagina, kenmerk))
        return false;
    LeesNotitie(q, rec);
    return true;
}

void TDatabaseNotitieOpslag::BergNotitie(const THlvNotitieRec& rec)
{
    // The caller's record is const; the store function gets a copy to work on.
    THlvNotitieRec kopie = rec;
    // The qualifier is needed: without it the name finds this method itself, which would call
    // itself without end.
    halvorin::BergNotitie(kopie);
}

int TDatabaseNotitieOpslag::MaxTekstLengte()
{
    return halvorin::MaxTekstLengte();
}

std::vector<THlvNotitieRec> TDatabaseNotitieOpslag::NotitiesVanAangifte(std::int32_t aangifteId,
                                                                        const std::string& subForm)
{
    return halvorin::NotitiesVanAangifte(aangifteId, subForm);
}

bool TDatabaseNotitieOpslag::BestaatDocument(std::int64_t id, bool ookVerwijderd)
{
    return halvorin::BestaatDocument(id, ookVerwijderd);
}

std::int32_t TDatabaseNotitieOpslag::ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel)
{
    return halvorin::ZoekKlantIDOpFiNummer(nummer, belastingMiddel, false);
}

std::int32_t TDatabaseNotitieOpslag::ZoekDocumentOpKenmerk(std::int32_t klantID, const std::string& soortDocument,
                                                          const std::string& kenmerk)
{
    return ZoekDocumentIDBijKlantOpKenmerk(klantID, soortDocument, kenmerk);
}

void InstalleerDatabaseNotities()
{
    // Lives until the program ends, so the installed pointer does not dangle after this call.
    static TDatabaseNotitieOpslag opslag;
    InstalleerNotitieOpslag(&opslag);
}

} // namespace halvorin
