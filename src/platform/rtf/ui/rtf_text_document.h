#pragma once

// The bridge between our RTF document model and a Qt text document, for showing and editing rich text:
// paragraphs with their alignment, indents, tab stops, keep-with-next and page breaks; runs with their font,
// size, style and colours; tabs as tab characters and the page-number field as a marked character. What Qt
// cannot hold itself (the font and colour numbers of the tables, double strike, keep-with-next, the field)
// rides along as custom format properties, each used only while the Qt format still agrees with it, so a
// document shown and not edited reads back as the model it came from, and an edited one as what the user sees.

#include "platform/rtf/rtf_document.h"

#include <vector>

class QTextDocument;

namespace halvorin::rtf {

// Fills the text document with the paragraphs (the body, or the page header as a document of its own).
void VulTekstDocument(const RtfDocument& document, const std::vector<RtfAlinea>& alineas, QTextDocument& doel);
inline void VulTekstDocument(const RtfDocument& document, QTextDocument& doel)
{
    VulTekstDocument(document, document.tekst, doel);
}

// The model of an edited text document: page, tables and header of basis, the body read from bron (and the
// header from kop when given). Fonts and colours the user added are appended to the tables.
RtfDocument LeesTekstDocument(const QTextDocument& bron, const RtfDocument& basis, const QTextDocument* kop = nullptr);

} // namespace halvorin::rtf
