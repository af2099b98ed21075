#pragma once

// Back-up and compaction of the SQLite database file before a schema upgrade. The server needs neither here
// (its back-ups are made outside the program): every routine answers true there at once.
//
// The back-up is a copy of the database file together with its write-ahead log, made while a connection of its
// own holds the write lock (a copy of the file alone would miss what the log still holds), into a temporary
// file beside the target; the copy takes its log in, is checked, flushed to disk and renamed to
// "B" + the moment's number + the database file's extension. Compaction is VACUUM on a connection of its own
// while the module's connection is closed; VACUUM replaces the file's content in one transaction, so the
// database file is never deleted or moved.

#include <string>

namespace halvorin {

class THlvDataModule;

// "B" + the date-time value (days since 30-12-1899) times 1,000,000, rounded to the nearest integer, + the
// extension of the database file (with its dot; nothing when it has none).
std::string BackUpBestandsNaam(const std::string& databaseBestand, double moment);

// Writes the back-up, in the folder of the setting "SQLBackUp" (section "Algemeen") or, when that is empty or
// cannot be made, beside the database file. A failure is shown; false.
bool MaakBackUp(THlvDataModule& module);
bool MaakBackUp(THlvDataModule& module, double moment);

// Compacts the database file; the module's connection must be closed. Raises on failure.
void Comprimeer(THlvDataModule& module, const std::string& bestand);

// Back-up, then compaction, with the module's connection closed in between and always opened again.
bool CompacteerDatabase(THlvDataModule& module, bool toonMelding);

// Compaction before an upgrade; after a failure the user chooses: Ignore goes on (true), OK stops (false).
bool CompacteerVoorUpdate(THlvDataModule& module);

} // namespace halvorin
