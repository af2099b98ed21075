/*
 * Appends a new information object, a one-entry cross-reference section and a trailer to PDF bytes
 * held in memory. The last trailer supplies the object count, the root and the old information
 * entries. All checks come before the first change, so on failure pdf is untouched and fout holds
 * the reason.
 */
#include "platform/rtf/pdf_information.h"

#include "foundation/text_encoding.h"

#include <cstdio>
#include <regex>

namespace halvorin::rtf {

namespace {

// A PDF text string: UTF-16 (big-endian, with byte order mark) in hexadecimal form.
std::string PdfTekst(const std::string& cp1252)
{
    // Each Windows-1252 byte becomes four hexadecimal digits, so "A" gives <FEFF0041>. In this
    // form brackets and backslashes need no escaping.
    std::string uit = "<FEFF";
    char buf[8];
    for (unsigned char c : cp1252) {
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(Cp1252ToCodePoint(c)));
        uit += buf;
    }
    return uit + ">";
}

} // namespace

bool VoegPdfOnderwerpToe(std::string& pdf, const std::string& onderwerp, std::string& fout)
{
    fout = "Het PDF-bestand is onvolledig.";
    // The search runs from the end because the last trailer is the one in force in a file that was
    // updated before.
    const std::size_t startxref = pdf.rfind("startxref");
    const std::size_t trailer = pdf.rfind("trailer", startxref);
    if (startxref == std::string::npos || trailer == std::string::npos) return false;
    const std::string staart = pdf.substr(trailer, startxref - trailer);
    std::smatch m;
    long long vorige = 0;
    {
        // Skips the 9 characters of "startxref". The match points into na, so the number is
        // converted before the block ends.
        const std::string na = pdf.substr(startxref + 9, 32);
        static const std::regex kGetal(R"(^\s*(\d+))");
        if (!std::regex_search(na, m, kGetal)) return false;
        vorige = std::stoll(m[1]);
    }
    static const std::regex kSize(R"(/Size\s+(\d+))"), kRoot(R"(/Root\s+(\d+\s+\d+)\s+R)"),
        kInfo(R"(/Info\s+(\d+)\s+(\d+)\s+R)");
    if (!std::regex_search(staart, m, kSize)) return false;
    // /Size is one above the highest object number, hence the next free one: with /Size 12 the new
    // object is 12 and the new trailer says 13.
    const long long grootte = std::stoll(m[1]);
    if (!std::regex_search(staart, m, kRoot)) return false;
    const std::string root = m[1];
    // The entries of the old information object, without its brackets.
    std::string oud;
    if (std::regex_search(staart, m, kInfo)) {
        // The newline in front keeps a search for object 5 from stopping at "15 0 obj".
        const std::string kop = "\n" + std::string(m[1]) + " " + std::string(m[2]) + " obj";
        const std::size_t begin = pdf.find(kop);
        if (begin != std::string::npos) {
            const std::size_t open = pdf.find("<<", begin);
            const std::size_t sluit = pdf.find(">>\nendobj", open);
            if (open != std::string::npos && sluit != std::string::npos) oud = pdf.substr(open + 2, sluit - open - 2);
        }
    }
    if (pdf.empty() || pdf.back() != '\n') pdf += '\n';
    // Taken after the newline is added, since the cross-reference entry must hold the exact byte
    // offset at which the object starts.
    const std::size_t object = pdf.size();
    pdf += std::to_string(grootte) + " 0 obj\n<<" + oud + "/Subject " + PdfTekst(onderwerp) + "\n>>\nendobj\n";
    const std::size_t xref = pdf.size();
    char regel[32];
    // An entry must be exactly 20 bytes, line end included: offset 1234 gives "0000001234 00000 n"
    // and CR LF.
    std::snprintf(regel, sizeof regel, "%010llu 00000 n\r\n", static_cast<unsigned long long>(object));
    pdf += "xref\n" + std::to_string(grootte) + " 1\n" + regel;
    pdf += "trailer\n<<\n/Size " + std::to_string(grootte + 1) + "\n/Info " + std::to_string(grootte) +
           " 0 R\n/Root " + root + " R\n/Prev " + std::to_string(vorige) + "\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    fout.clear();
    return true;
}

} // namespace halvorin::rtf
