#pragma once

// Adding a subject to a finished PDF. The PDF writer of the toolkit sets a title but no subject, so the
// subject is appended as a small incremental update: a new document information object (the old entries
// and the subject), a cross-reference section for it and a trailer that points back to the previous one.
// The bytes written before stay as they are.

#include <string>

namespace halvorin::rtf {

// onderwerp is a system text (Windows-1252). False, with a reason, for bytes that are no complete PDF with
// a classic cross-reference table.
bool VoegPdfOnderwerpToe(std::string& pdf, const std::string& onderwerp, std::string& fout);

} // namespace halvorin::rtf
