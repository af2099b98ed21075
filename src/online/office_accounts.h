#pragma once

// The offices and their web accounts as the web-service client reads them from the office database (table
// HlvKantoren). Until the office administration provides the current user's office, a slot gives it.

#include "online/corvane_services.h"

#include <functional>

namespace halvorin {

class TDatabaseKantoren final : public TCorvaneKantoren {
public:
    std::vector<TKantoorRegel> Kantoren() override;
    std::string CorvaneTenant(std::int64_t kantoorID) override;
    void ZetCorvaneTenant(std::int64_t kantoorID, const std::string& tenant) override;
    std::string Omschrijving(std::int64_t kantoorID) override;
    std::int64_t HuidigKantoorID() override { return HuidigKantoor ? HuidigKantoor() : 0; }
    // The data module's administrator test (an unsecured database file: everyone).
    bool IsDbBeheerder() override;

    std::function<std::int64_t()> HuidigKantoor;
};

} // namespace halvorin
