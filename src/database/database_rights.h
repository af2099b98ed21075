#pragma once

// Whether the office database is secured, and the administrator test that the schema routines need; the
// naming of storage tables (a document group's table is "HlvB_" + the group; an unsecured database keeps every
// document in "Standaardopslagtabel").
//
// A secured database is one reached with login kind 3 or 4: only a PostgreSQL server. An SQLite file is never
// secured, so every right holds there.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

// Bits of the rights mask of HasDBRight: bit i stands for the role of row i.
enum TDbRecht : std::uint16_t {
    drSysAdmin = 1u << 0,
    drSecurityAdmin = 1u << 1,
    drServerAdmin = 1u << 2,
    drSetupAdmin = 1u << 3,
    drProcessAdmin = 1u << 4,
    drDiskAdmin = 1u << 5,
    drDbCreator = 1u << 6,
    drBulkAdmin = 1u << 7,
    drDbOwner = 1u << 8,
};

bool IsBeveiligdeDatabase(const THlvDataModule& module);

// True when the user holds one of the roles of the mask; always true when unsecured, false for an empty user.
// On the server: sysadmin is a superuser, securityadmin a role that may create roles, dbcreator one that may
// create databases, db_owner the owner of the database or a member of the owner's role; the other server
// roles have no counterpart and never match. A failing lookup is shown and counts as no right.
bool HasDBRight(THlvDataModule& module, std::uint16_t masker, const std::string& gebruiker);

// HasDBRight(sysadmin or db_owner) for the login name of the current user, computed once per login name.
bool IsDbBeheerder(THlvDataModule& module);

const char* const kStandaardOpslagtabel = "Standaardopslagtabel";

// At least five characters of which the first five are "HlvB_" (compared without regard to case).
bool IsOpslagtabelNaam(const std::string& tekst);
// The trimmed text without its "HlvB_" prefix.
std::string DocumentgroepVanOpslagtabel(const std::string& tekst);
// "Standaardopslagtabel" for that name in any case, a prefixed name as it is, else "HlvB_" + the group.
std::string OpslagtabelVanDocumentgroep(const std::string& tekst);

// A new GUID in its braced text form of 38 characters with upper-case hex digits, as the database's rows
// hold them. Raises "strGUID aanmaken mislukt" when none can be made.
std::string NieuweStrGUID();

} // namespace halvorin
