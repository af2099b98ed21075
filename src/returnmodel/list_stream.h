#pragma once

// The writer and reader with which the return document and its detail lists are written and read.
// The reader of a return document knows the version of the document being read (`LeesVersie`), which
// list rows compare with the thresholds of values that later versions introduced, and the program's version.

#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"

#include <cstdint>

namespace halvorin {

using TLijstSchrijver = THlvWriter;

class TXqReader : public THlvReader {
public:
    TXqReader(TStream& stream, std::int32_t bufferGrootte) : THlvReader(stream, bufferGrootte), stream_(stream) {}

    // The version this program writes, beside the version of the document (`LeesVersie`).
    std::int32_t ProgrammaVersie = 0;

    // The bytes of the document that have not been read yet.
    std::int64_t Rest() const { return stream_.Rest(); }

private:
    TStream& stream_;
};

using TLijstLezer = TXqReader;

// A count: written as an integer that the XML mirror leaves out.
void SchrijfAantal(TLijstSchrijver& schrijver, std::int32_t aantal);
// Reads a count. Each counted element takes at least one byte, so a count above the bytes that remain cannot
// belong to a sound document: it is refused with the reader's error for reading past the end, before any
// element is made for it.
std::int32_t LeesAantal(TLijstLezer& lezer);

} // namespace halvorin
