#pragma once

// The framework's page notes on the office database: finds, reads and stores a page's note through the data
// module's note operations, and answers the longest text the engine's text columns hold (255 on SQLite,
// 4000 on the server). The entry routine installs it at start-up with InstalleerDatabaseNotities.

#include "forms/note_store.h"

namespace halvorin {

class TDatabaseNotitieOpslag : public TNotitieOpslag {
public:
    bool ZoekNotitie(std::int32_t aangifteId, std::int32_t kenmerk, const std::string& pagina,
                     const std::string& subForm, THlvNotitieRec& rec) override;
    void BergNotitie(const THlvNotitieRec& rec) override;
    int MaxTekstLengte() override;
};

// Makes the database's note store the framework's (one for the whole program).
void InstalleerDatabaseNotities();

} // namespace halvorin
