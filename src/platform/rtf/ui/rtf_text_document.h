#pragma once

// An RTF document of our reader as a Qt text document, for read-only rich text in a dialog: paragraphs
// with their alignment and indents, runs with their font, size, style and colours. Tabs become tab
// characters and the page number field is left out; the paper does not matter on a screen.

#include "platform/rtf/rtf_document.h"

class QTextDocument;

namespace halvorin::rtf {

void VulTekstDocument(const RtfDocument& document, QTextDocument& doel);

} // namespace halvorin::rtf
