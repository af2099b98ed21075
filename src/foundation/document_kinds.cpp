#include "foundation/document_kinds.h"

#include <cstdio>
#include <exception>

namespace halvorin {

namespace {

// Reports a failure through the error routine.
void MeldFout(const std::string& tekst)
{
    std::fputs((tekst + "\n").c_str(), stderr);
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text without leading and trailing bytes up to the space (control characters included).
std::string_view TrimControl(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

// The trimmed text starts with the prefix, letters compared without regard to case.
bool BegintMet(std::string_view prefix, std::string_view trimmed)
{
    if (trimmed.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiUpper(prefix[i]) != AsciiUpper(trimmed[i]))
            return false;
    }
    return true;
}

// An XML document whose root element's name begins with "xbrl" (xbrl, xbrli:xbrl) is an XBRL instance.
// Comments and document type declarations before the root ("<!") are skipped; the search starts behind
// the "<?xml" that the caller has already found.
int XmlOfXbrl(std::string_view text)
{
    std::size_t from = 5;
    while (from < text.size()) {
        const std::size_t lt = text.find('<', from);
        if (lt == std::string_view::npos || lt + 1 >= text.size())
            return dtXML;
        if (text[lt + 1] != '!')
            return text.substr(lt + 1, 4) == "xbrl" ? dtXBRL : dtXML;
        from = lt + 1;
    }
    return dtXML;
}

bool IsVerbodenTekstByte(unsigned char b)
{
    return (b >= 1 && b <= 8) || (b >= 14 && b <= 25) || (b >= 28 && b <= 31);
}

int BepaalDocType(std::string_view contents)
{
    const std::string_view trimmed = TrimControl(contents);
    if (BegintMet("<?xml", trimmed))
        return XmlOfXbrl(trimmed);
    if (BegintMet("{\\rtf", trimmed))
        return dtRTF;
    if (BegintMet("%PDF", trimmed))
        return dtPDF;
    if (BegintMet(std::string_view("UNB\x1D", 4), trimmed))
        return dtEDIFACT;
    if (contents.find("APPLICATION/X-BAPI;") != std::string_view::npos)
        return dtXBAPI;
    if (BegintMet("<!DOCTYPE HTML", trimmed) || BegintMet("<HTML>", trimmed))
        return dtHTML;
    if (BegintMet(std::string_view("PK\x03\x04\x14", 5), trimmed))
        return dtZip;
    if (BegintMet(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), trimmed))
        return dtOLE;
    for (const char c : contents) {
        if (IsVerbodenTekstByte(static_cast<unsigned char>(c)))
            return dtBinair;
    }
    return dtTekst;
}

} // namespace

int GetDocType(std::string_view contents)
{
    try {
        return BepaalDocType(contents);
    } catch (const std::exception& e) {
        MeldFout(std::string("GetDocType: ") + e.what());
        return dtOnbepaald;
    }
}

int GetStreamDocType(std::istream& stream)
{
    // The lines of the stream, each ended by CR LF; a line ends at CR, at LF or at CR LF.
    stream.clear();
    stream.seekg(0, std::ios::beg);
    std::string text;
    std::string line;
    bool inLine = false;
    char c = 0;
    while (stream.get(c)) {
        if (c == '\r' || c == '\n') {
            if (c == '\r' && stream.peek() == '\n')
                stream.get(c);
            text += line;
            text += "\r\n";
            line.clear();
            inLine = false;
        } else {
            line += c;
            inLine = true;
        }
    }
    if (inLine) {
        text += line;
        text += "\r\n";
    }
    stream.clear();
    stream.seekg(0, std::ios::end);
    return GetDocType(text);
}

std::string GetDocTypeExtensie(int docType)
{
    switch (docType) {
    case dtXML: return ".xml";
    case dtXBRL: return ".xbrl";
    case dtEDIFACT: return ".EDI";
    case dtXBAPI: return ".XBAPI";
    case dtTekst: return ".txt";
    case dtRTF: return ".rtf";
    case dtPDF: return ".pdf";
    case dtHTML: return ".htm";
    case dtOLE: return ".doc";
    case dtZip: return ".docx";
    default: return {};
    }
}

} // namespace halvorin
