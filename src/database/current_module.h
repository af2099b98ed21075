#pragma once

// Which data module the database layer works through. A program has one, made current when it is created; a
// test that plays two programs on one database (two users, each with a connection of his own) makes each of
// its modules current in turn.

namespace halvorin {

class THlvDataModule;

// Makes the module the current one (nullptr: none); returns the one that was current.
THlvDataModule* MaakModuleHuidig(THlvDataModule* module);

} // namespace halvorin
