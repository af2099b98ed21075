#pragma once

// Repairs and small lookups around the return-info rows (HlvAangifte): merging a duplicate row into the one
// that stays, merging the rows that collide once a missing sub-number becomes 0, finding the live return
// document of a client, and the database account set up for migrations.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

// Moves the duplicate's tasks and notes that the kept row lacks, its data requests and status lines to the kept
// row, deletes the duplicate (its objection stages go with it) and gives the kept row sub-number 0. Only two
// rows of the same client, year, period and tax kind (and sub-number, a missing one counting as 0) are merged,
// all in one transaction; a failure is reported and leaves both rows as they were. dubbelID 0 does nothing.
void RepareerDubbeleAangifteInfo(std::int32_t dubbelID, std::int32_t behoudenID);

// Merges every group of rows that would collide once their missing sub-number is 0, keeping the row with a
// document (else the lowest ID). True when no such collision is left; failures are reported.
bool OntDubbelAangifteInfo();

// The live return document of the return-info row with this key: its ID and file name. A return whose current
// status is 2900 has its document marked deleted and answers false.
bool ZoekAangifteDocument(std::int32_t klantID, std::int32_t jaar, std::uint8_t periode, std::uint8_t belastingMiddel,
                          std::int32_t subNummer, std::int32_t& documentID, std::string& bestandsnaam);

// The migration account of the central network settings, unscrambled; true when both parts are there. Without
// a network settings file false and both left alone. The account is never logged or shown.
bool GetMigratieLogin(THlvDataModule& module, std::string& user, std::string& password);
bool GetMigratieLogin(std::string& user, std::string& password);

} // namespace halvorin
