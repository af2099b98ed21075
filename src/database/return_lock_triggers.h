#pragma once

// The office server's own refusal of a write of a return that another login's program holds: a trigger on
// HlvDocumenten and on the return's rows (HlvAangifte, HlvTaken, HlvStatusRegel, HlvOpvraag) lets a session
// change a row only while the return's lock is free, or held by a session of its own login (the session that
// holds the return's highest session mark, see documents.h), so that a login in psql or another tool cannot
// rename, delete or change a return a colleague has open either. Taking, freeing, marking and taking out the
// lock (its columns alone) stays open to every login, as the program's own "Bestand vrijgeven en openen" and
// Vrijgeven aangiften need. The client's own rows that several returns share (its links to users, its VAT year
// row) may be changed while a session of this login holds one of those returns, or while no other login's
// session holds any; a user's own link to a client stays his. Nothing on a database file: there the database
// routines refuse the same (return_write_guard.h).

namespace halvorin {

class THlvDataModule;

// Made at the connect of an administrator of the database when missing, for new and existing databases alike;
// a failure (a function of the name that another login made, a colleague's lock on a table) is logged, and a
// later connect tries again.
void MaakAangifteSlotBewaking(THlvDataModule& m);

} // namespace halvorin
