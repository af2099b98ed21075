#pragma once

// Document kinds: what a stored document is, judged from its first bytes, so that it gets a viewer and,
// when saved, the right extension.

#include "foundation/folder_flush.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class TStream;

// The document kind codes of GetDocType.
enum TDocType : int {
    dtOnbepaald = 0,   // the test failed
    dtXML = 1,
    dtXBRL = 2,
    dtEDIFACT = 3,
    dtXBAPI = 4,       // filing-module message
    dtTekst = 5,
    dtRTF = 6,
    dtPDF = 7,
    dtHTML = 8,
    dtOLE = 9,         // OLE compound file (word-processor document)
    dtZip = 10,        // zip package (word-processor document)
    dtBinair = 11,     // other binary data
};

// The kind of a document given as its bytes.
int GetDocType(std::string_view contents);

// The kind of the document in a stream: read from its start as text lines, rejoined with CR LF line ends.
// The stream's position is left at its end.
int GetStreamDocType(TStream& stream);

// The extension (with its dot) of a kind; empty for 0, 11 and unknown codes.
std::string GetDocTypeExtensie(int docType);

// Writes the whole stream to the folder + name, the name getting the extension of the document's kind when
// its own extension differs from it. The folder is made when missing; an existing file of that name is
// replaced only once the new one is complete. False for a missing or empty stream and on failure, which is
// reported through the error routine. With mfDoorAanroeper the caller flushes the folder afterwards
// (folder_flush.h).
bool SaveDocumentnaarBestand(TStream* stream, const std::string& map, const std::string& naam,
                             TMapFlush mapFlush = mfDirect, TBestandsRechten rechten = brEigen);

// Saves the lines, each ended by CR LF, as a document.
bool SaveStringsAlsDocument(const std::vector<std::string>& regels, const std::string& map,
                            const std::string& naam, TMapFlush mapFlush = mfDirect,
                            TBestandsRechten rechten = brEigen);

} // namespace halvorin
