#pragma once

// The stored RTF document of a test EKA (in the module's current storage table), as its DocumentID value:
// NULL for an empty text.

#include "database/documents.h"
#include "foundation/memory_stream.h"
#include "platform/ado/ado_value.h"

#include <string>

namespace halvorin::testing {

inline ado::Value EkaDocument(const std::string& rtf)
{
    if (rtf.empty())
        return ado::Value();
    HlvDocumentenRec doc;
    doc.Bestandsnaam = "eka.rtf";
    doc.SoortDocument = "RTF";
    TMemoryStream s;
    s.Write(rtf.data(), rtf.size());
    BergDocument(doc, "", &s);
    return ado::Value(static_cast<std::int64_t>(doc.ID));
}

} // namespace halvorin::testing
