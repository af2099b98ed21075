#pragma once

// The framework's page notes and document lookups on the office database: finds, reads and stores a page's
// note through the data module's note operations, answers the longest text the engine's text columns hold
// (255 on SQLite, 4000 on the server), and looks up documents and clients for the main window (every text
// reaches SQL as a bound parameter). The entry routine installs it at start-up with InstalleerDatabaseNotities.

#include "forms/note_store.h"

namespace halvorin {

class TDatabaseNotitieOpslag : public TNotitieOpslag {
public:
    bool ZoekNotitie(std::int32_t aangifteId, std::int32_t kenmerk, const std::string& pagina,
                     const std::string& subForm, THlvNotitieRec& rec) override;
    void BergNotitie(const THlvNotitieRec& rec) override;
    int MaxTekstLengte() override;
    std::vector<THlvNotitieRec> NotitiesVanAangifte(std::int32_t aangifteId, const std::string& subForm) override;
    bool BestaatDocument(std::int64_t id, bool ookVerwijderd) override;
    std::int32_t ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel) override;
    std::int32_t ZoekDocumentOpKenmerk(std::int32_t klantID, const std::string& soortDocument,
                                       const std::string& kenmerk) override;
};

// Makes the database's note store the framework's (one for the whole program).
void InstalleerDatabaseNotities();

} // namespace halvorin
