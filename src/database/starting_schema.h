#pragma once

// The starting schema of an empty office database: the tables that the sibling programs of the family own and
// this program reads and writes (clients, persons, companies, addresses, offices, users, tax offices,
// documents and their links, the per-client-year table, assessments, EKA and its status, the storage table
// and the version row of HlvDatabaseInfo), with their keys among themselves and their lookup indexes. On a
// PostgreSQL server also the program's roles when missing, the general storage table HlvB_er_zokop for the
// role er_zokop, and the grants to er_user.
//
// All of it is made in one transaction: the whole schema, or on a failure nothing, and the engine's message
// is raised (std::runtime_error). The keys from these tables to the program's own tables come with the
// upgrade steps.

#include <string>
#include <vector>

namespace halvorin {

// The roles the program knows on the server.
const std::vector<std::string>& ProgrammaRollen();

// Makes the role (a program constant) on the server unless it exists; a role that another connection made
// meanwhile counts as present. Raises the server's message otherwise.
void MaakRolAlsNodig(const std::string& rol);

// Makes the starting schema on the module's connection; the database must not have it yet.
void MaakStartSchema();

} // namespace halvorin
