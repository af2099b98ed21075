#pragma once

// Roles, document groups and the rights on them.
//
// On the PostgreSQL server (a secured database, login kinds 3 and 4) the program's roles er_zokop, er_qobop,
// er_lijstop, er_nawop and er_user are server roles, and so is every document group: the group "x" is the
// role x and its storage table "HlvB_x", which is granted to that role only, so the server itself refuses a
// login outside the group. The membership lists come from pg_auth_members: a login's direct roles.
// An SQLite file is never secured: every document lives in "Standaardopslagtabel" and every right holds.
//
// The tests here serve the screens; the grants make the server hold to the same answers.

#include <exception>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// The name of the role column of the membership list: "GroupName", or "RoleName" from server version 10 on.
extern std::string RolKolom;

// The server's major version; 0 when it cannot be read; nothing happens on an SQLite file.
void SetSQLversie(THlvDataModule& module);
int GetSQLversie(THlvDataModule& module);
void ZetRolKolom(THlvDataModule& module);

// Whether the login is a member of the role; true when unsecured or for an administrator.
bool IsInRol(THlvDataModule& module, const std::string& rol);
bool IsZokOp(THlvDataModule& module);
bool IsQobOp(THlvDataModule& module);
bool IsLijstOp(THlvDataModule& module);
bool IsNAWOp(THlvDataModule& module);
// This program is neither the client-administration nor the database-administration program.
inline bool IsZokProgramma() { return false; }
inline bool IsBeheerProgramma() { return false; }

// The groups that have a storage table, sorted; without er_zokop when asked.
void GetOpslagtabellen(THlvDataModule& module, std::vector<std::string>& lijst, bool zonderZokOp);
// The document groups of the user (all groups for an administrator asking for himself). False with the
// reason in LaatsteFout when none are found, and always false when unsecured.
bool GetUserAccounts(THlvDataModule& module, const std::string& gebruiker, std::vector<std::string>& lijst,
                     bool zokProgramma, bool zonderZokOp);
// The current user's groups, read once per login; raises LaatsteFout when none are found.
const std::vector<std::string>& GetDocumentgroepen(THlvDataModule& module);

std::string GetHuidigeOpslagtabel(THlvDataModule& module);
// Makes the group current; raises "Geen rechten op documentgroep " + group when the user may not use it.
void SetHuidigeOpslagtabel(THlvDataModule& module, const std::string& tekst);
std::string GetAlgemeneOpslagtabel(THlvDataModule& module);

// Whether the user (the login when empty) may use the group. Raises when a needed table is missing.
bool RechtOpOpslagtabel(THlvDataModule& module, const std::string& tekst, const std::string& gebruiker);
// Whether the user may open the stored document. A test that cannot be made (a missing user or document, a
// failing lookup) is shown and refuses access.
bool RechtOpDocument(THlvDataModule& module, std::int64_t gebruikerID, std::int64_t documentID);
// The condition that limits HlvDocumenten to the login's groups; empty when unsecured. A login in no group
// gets a condition that holds for no row; an administrator of a database without groups gets none.
void OpslagtabelFilter(THlvDataModule& module, std::string& filter);

// A storage table named by a row or a caller, ready for SQL: "Standaardopslagtabel" or "HlvB_" + a group
// whose table exists, as the catalogue spells it, between double quotes. Anything else raises
// "Ongeldige opslagtabel: " + the name; a storage table that does not exist raises
// "Tabel " + name + " niet gevonden in de database".
std::string OpslagtabelVoorSql(THlvDataModule& module, const std::string& naam);

// The server refused the statement for a missing right on a table (a login taken out of a document group): known
// by the server's error code, whatever the language of its messages.
bool IsGeenRechtFout(const std::exception& fout);
// What a user is told whose save of the return `bestand` the server refused because the login has no right
// (any more) on its document group `groep`: his work stays on screen, how to keep it, and what the
// administrator does.
std::string GeenGroepsrechtBijOpslaan(const std::string& bestand, const std::string& groep, const std::string& login);

// The server refused a change for a missing right, or because the database accepts no changes (read-only).
bool IsOpslagGeweigerd(const std::exception& fout);
// What a user is told whose save of the return `bestand` (in the storage table `opslagtabel`) the server refused
// with `fout`: a database that accepts no changes; a missing right where the login is no longer a member of the
// return's group (the right itself is looked up: pg_has_role), GeenGroepsrechtBijOpslaan; another refusal (a
// trigger's, for one) in the server's own words. Nothing was stored either way.
std::string OpslagGeweigerdMelding(THlvDataModule& module, const std::exception& fout, const std::string& bestand,
                                   const std::string& opslagtabel);

// Grants on the link tables in a secured database; false when it stopped on an exception.
bool GrantDeleteOnKoppeltabellen(THlvDataModule& module);

// Sets the auto-filter flags, once after login.
void BepaalAutoFilter(THlvDataModule& module);
bool GebruikPersoonlijkeKlantenlijst(const THlvDataModule& module);
bool IsLijstOperator(const THlvDataModule& module);
bool IsNAWOperator(const THlvDataModule& module);

} // namespace halvorin
