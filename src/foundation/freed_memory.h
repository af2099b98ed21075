#pragma once

namespace halvorin {

// Long query results are many small blocks of memory, and Qt's PDF engine takes two 10 MB buffers for every page
// it compresses; both are freed and asked for again at once. The allocator would hand the freed top of the heap
// back to the system, and the next query or page would fault every page of memory in again, which costs more
// than the work itself. From the first call on, freed memory up to 64 MB stays with the process, and blocks up to
// 32 MB come from the heap rather than from a mapping of their own.
void HoudVrijGeheugenBij();

} // namespace halvorin
