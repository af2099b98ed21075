#include "foundation/document_kinds.h"

#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/shared_files.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <exception>

namespace halvorin {

namespace {

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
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
    const std::string_view trimmed = TrimView(contents);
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
        FoutMelding(std::string("GetDocType: ") + e.what());
        return dtOnbepaald;
    }
}

namespace {

// The whole stream from its start.
std::string LeesAlles(TStream& stream)
{
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    const std::size_t gelezen = bytes.empty() ? 0 : stream.Read(bytes.data(), bytes.size());
    bytes.resize(gelezen);
    return bytes;
}

} // namespace

int GetStreamDocType(TStream& stream)
{
    // The kind is that of the stream's lines each ended by CR LF; line ends never decide it (they are
    // text bytes, trimmed from the start, and in none of the signatures), so the bytes are taken as they are.
    const std::string bytes = LeesAlles(stream);
    stream.SetPosition(stream.Size());
    return GetDocType(bytes);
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

namespace {

// Saves the bytes as folder + name (+ the extension of their kind); the common part of the two saves below.
bool BewaarDocument(std::string_view bytes, const std::string& map, const std::string& naam, TMapFlush mapFlush,
                    TBestandsRechten rechten)
{
    std::string pad = OmzettenNaarUNCPad(map);
    if (pad.empty() || pad.back() != kPadScheiding)
        pad += kPadScheiding;
    pad += naam;
    const std::string extensie = GetDocTypeExtensie(GetDocType(bytes));
    const std::string eigen = FileExtNoDot(naam);
    if (!GelijkZonderHoofdletters(eigen.empty() ? std::string() : "." + eigen, extensie))
        pad += extensie;

    // In an existing folder the save's own temporary file tells whether the folder takes files, so no probe
    // file is written first. A missing folder, or a failed save, goes through the folder check: it makes the
    // folder, and its message says what is wrong with the folder.
    const std::filesystem::path doel = TekstNaarPad(pad);
    std::string fout;
    std::error_code ec;
    if (!map.empty() && std::filesystem::is_directory(TekstNaarPad(map), ec) &&
        SchrijfBestandAtomisch(doel, bytes, &fout, mapFlush, rechten))
        return true;
    fout.clear();
    // A folder of a shared folder is made for its group, as the files in it are.
    if (rechten == brVanMap && !map.empty())
        MaakGedeeldeMap(TekstNaarPad(map));
    if (EnsureDir(map, fout)) {
        if (SchrijfBestandAtomisch(doel, bytes, &fout, mapFlush, rechten))
            return true;
    }
    FoutMelding("Fout bij opslaan document:\r\n" + fout + "\r\n" + pad);
    return false;
}

bool NaamOpgegeven(const std::string& naam)
{
    if (!naam.empty())
        return true;
    FoutMelding("SaveDocumentnaarBestand: documentnaam niet opgegeven");
    return false;
}

} // namespace

bool SaveDocumentnaarBestand(TStream* stream, const std::string& map, const std::string& naam, TMapFlush mapFlush,
                             TBestandsRechten rechten)
{
    if (stream == nullptr || stream->Size() == 0)
        return false;
    if (!NaamOpgegeven(naam))
        return false;
    // A memory stream's bytes are used where they lie; another stream is read once, for kind and write.
    bool ok = false;
    if (const auto* geheugen = dynamic_cast<const TMemoryStream*>(stream)) {
        const std::vector<std::uint8_t>& data = geheugen->Memory();
        ok = BewaarDocument(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), map, naam,
                            mapFlush, rechten);
    } else {
        ok = BewaarDocument(LeesAlles(*stream), map, naam, mapFlush, rechten);
    }
    stream->SetPosition(stream->Size());
    return ok;
}

bool SaveStringsAlsDocument(const std::vector<std::string>& regels, const std::string& map,
                            const std::string& naam, TMapFlush mapFlush, TBestandsRechten rechten)
{
    // The lines are joined once, into a buffer of their exact size.
    std::size_t grootte = 0;
    for (const std::string& regel : regels)
        grootte += regel.size() + 2;
    if (grootte == 0)
        return false;
    if (!NaamOpgegeven(naam))
        return false;
    std::string bytes;
    bytes.reserve(grootte);
    for (const std::string& regel : regels) {
        bytes += regel;
        bytes += "\r\n";
    }
    return BewaarDocument(bytes, map, naam, mapFlush, rechten);
}

} // namespace halvorin
