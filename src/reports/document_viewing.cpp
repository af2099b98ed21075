/*
 * Chooses how a stored document is shown, writes the files meant for the desktop's viewers, and
 * searches text held as lines. KiesDocumentWeergave gives the way of showing and, for external
 * viewers, the extension that SchrijfViewBestand takes. That function notes each folder it uses in
 * a shared set guarded by a mutex, and RuimViewMappenOp empties the set at the end. SplitsRegels,
 * VoegRegelsSamen and ZoekInRegels work on lines, the last two with CR LF as the joint.
 */
#include "reports/document_viewing.h"

#include "foundation/atomic_file_write.h"
#include "foundation/document_kinds.h"
#include "foundation/path_texts.h"
#include "foundation/private_folder.h"
#include "foundation/text_encoding.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

namespace halvorin {

namespace {

// The view folders made in this run, removed at the end.
std::mutex& MappenSlot()
{
    static std::mutex slot;
    return slot;
}
std::set<std::string>& GemaakteMappen()
{
    static std::set<std::string> mappen;
    return mappen;
}

} // namespace

bool IsToegestaneDocumentExtensie(std::string_view extensie)
{
    static const std::set<std::string, std::less<>> toegestaan = {
        "pdf", "htm", "html", "doc", "docx", "odt", "rtf", "txt", "csv", "xls", "xlsx", "ods",
        "ppt", "pptx", "odp", "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff"};
    // The list holds extensions without a dot in lower case, so ".PDF" is first brought to "pdf".
    if (!extensie.empty() && extensie.front() == '.')
        extensie.remove_prefix(1);
    return toegestaan.contains(KleineLettersTekst(extensie));
}

TDocumentKeuze KiesDocumentWeergave(int docType, std::string_view bestandsnaam)
{
    switch (docType) {
    case dtOnbepaald: return {TDocumentWeergave::Leeg, {}};
    case dtXML: return {TDocumentWeergave::Xml, {}};
    case dtXBRL: return {TDocumentWeergave::Xbrl, {}};
    case dtEDIFACT: return {TDocumentWeergave::Edifact, {}};
    case dtRTF: return {TDocumentWeergave::Rtf, {}};
    case dtPDF:
    case dtHTML:
    case dtOLE:
    case dtZip: return {TDocumentWeergave::Extern, GetDocTypeExtensie(docType)};
    case dtBinair: {
        // Of any other kind only a document whose own name says it is one of the listed types.
        const std::string eigen = FileExtNoDot(StripPath(bestandsnaam));
        // A name without an extension, or with one not on the list, falls back to plain text.
        if (eigen.empty() || !IsToegestaneDocumentExtensie(eigen))
            return {TDocumentWeergave::Tekst, {}};
        return {TDocumentWeergave::Extern, "." + eigen};
    }
    default: return {TDocumentWeergave::Tekst, {}};
    }
}

std::string SchrijfViewBestand(std::string_view extensie, std::string_view bestandsnaam, std::string_view inhoud,
                               std::string& fout)
{
    // Both "pdf" and ".pdf" become ".pdf", so they lead to the same folder ".pdfView".
    const std::string ext = !extensie.empty() && extensie.front() == '.' ? std::string(extensie)
                                                                           : "." + std::string(extensie);
    const std::string map = PriveSubmap(ext + "View", fout);
    if (map.empty())
        return {};
    {
        // The folder is noted before the file is written, so the cleanup also covers a folder
        // whose write failed.
        std::lock_guard slot(MappenSlot());
        GemaakteMappen().insert(map);
    }
    const auto naam = VeiligeBestandsnaam(StripPath(bestandsnaam));
    const std::string bestand = map + MetExtensie(naam ? *naam : std::string("document"), ext);
    // A file left by an earlier showing goes first, so the new one gets fresh rights (never execute).
    std::error_code ec;
    std::filesystem::remove(TekstNaarPad(bestand), ec);
    std::string reden;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), inhoud, &reden)) {
        fout = "Kan " + bestand + " niet schrijven: " + reden;
        return {};
    }
    return bestand;
}

void RuimViewMappenOp()
{
    std::lock_guard slot(MappenSlot());
    for (const std::string& map : GemaakteMappen()) {
        // Each folder has its own error code: one that cannot be removed does not keep the others
        // from being tried.
        std::error_code ec;
        std::filesystem::remove_all(TekstNaarPad(map), ec);
    }
    GemaakteMappen().clear();
}

std::vector<std::string> SplitsRegels(std::string_view tekst)
{
    std::vector<std::string> regels;
    std::string regel;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c == '\r' || c == '\n') {
            regels.push_back(std::move(regel));
            regel.clear();
            // CR LF counts as one line end; without this skip each such pair would add an empty
            // line.
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else {
            regel += c;
        }
    }
    // A line end at the very end adds no empty line: "a" and CR LF gives one line, and joining it
    // again does not bring the CR LF back.
    if (!regel.empty())
        regels.push_back(std::move(regel));
    return regels;
}

std::string VoegRegelsSamen(const std::vector<std::string>& regels)
{
    std::string tekst;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (i > 0)
            tekst += "\r\n";
        tekst += regels[i];
    }
    return tekst;
}

bool ZoekInRegels(const std::vector<std::string>& regels, std::size_t positie, std::string_view tekst,
                  std::size_t& selectieStart, std::size_t& selectieLengte)
{
    const std::string gezocht = KleineLettersTekst(tekst);
    if (gezocht.empty())
        return false;
    // The line holding the position, and the offset in it.
    std::size_t i = 0;
    // With the lines "AB" and "CD", position 2 is on the CR LF and moves to the start of "CD";
    // position 4 is that start itself, as 2 + 2 is subtracted.
    std::size_t a = positie;
    while (i < regels.size() && a >= regels[i].size()) {
        if (a < regels[i].size() + 2) {
            // The position stands on the line's CR LF: the search goes on at the next line's start.
            a = 0;
            ++i;
            break;
        }
        a -= regels[i].size() + 2;
        ++i;
    }
    std::size_t voor = 0;  // characters of the joined text before line i
    for (std::size_t j = 0; j < i; ++j)
        voor += regels[j].size() + 2;
    for (; i < regels.size(); ++i) {
        const std::string regel = KleineLettersTekst(regels[i]);
        const std::size_t gevonden = regel.find(gezocht, a);
        if (gevonden != std::string::npos) {
            selectieStart = voor + gevonden;
            selectieLengte = tekst.size();
            return true;
        }
        voor += regels[i].size() + 2;
        // The offset applies to the first line searched only; later lines are searched from their
        // start.
        a = 0;
    }
    return false;
}

} // namespace halvorin
