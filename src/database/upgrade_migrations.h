#pragma once

// The routines with which the schema upgrade takes columns away together with what hangs on them, and the two
// larger migrations built on them: the task-and-status migration of step 23 and the uniqueness of the
// return-info rows of step 50. Each tests before it changes, so that running it again finishes the work.
//
// On the server a column default stands for a default constraint; on an SQLite file there are none, and a
// column is made NOT NULL by building its table again.

#include <string>

namespace halvorin {

class THlvDataModule;

// The document kind of the return documents of the office's older return program, which the old layout of
// the return-info table named by file.
inline constexpr const char* kSoortDocumentOudeAangifte = "ZokWin-aangifte";

// Drops the default of that one column (server only; nothing on a file).
void DropDefaultConstraints(const std::string& tabel, const std::string& kolom);
// Drops every unique constraint of the table (server; true at once on a file); false at the first that fails.
bool DropUniqueConstraints(const std::string& tabel);
// True when the column is not there; otherwise its default and foreign key go first, then the column.
bool DropColumnWithConstraints(const std::string& tabel, const std::string& kolom);

// Step 23, run in this order; each false stops the step.
bool UpdTblHlvStatusCode(THlvDataModule& module);
bool UpdTblHlvStatusRegel(THlvDataModule& module);
bool UpdTblHlvAangifte(THlvDataModule& module);
bool UpdTblHlvGebruikers(THlvDataModule& module);

// Step 50: HlvAangifte.SubNummer NOT NULL (NULL becoming 0), on the server with its unique key and indexes.
bool RepareerHlvAangifteUniqueContraint(THlvDataModule& module);

} // namespace halvorin
