#pragma once

// What the RTF report writer needs from parts of the program that it cannot see, each as one slot that the
// providing part installs at start-up (tests install their own):
//   - the settings object of the house main window (its layered local settings, whose pc_Sectie names the
//     program's own section), where the layout of the printouts is kept; none while there is no house
//     main window;
//   - printing a saved RTF file on the program's printer, which the RTF renderer provides;
//   - the PDF writer (PDF jobs on the program's printer, RTF lines to PDF), which the report engine's
//     screen layer provides.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvIniFile;
class TMemoryStream;

// The main window's settings object, or nullptr when there is no house main window.
using RapportInstellingenBron = std::function<THlvIniFile*()>;
// Installs the source (an empty one: no main window); returns the previous one.
RapportInstellingenBron ZetRapportInstellingenBron(RapportInstellingenBron bron);
THlvIniFile* RapportInstellingen();

// Prints the RTF file (a system text path) on the program's printer; true when printed.
using RtfAfdrukker = std::function<bool(const std::string& bestand)>;
// Installs the printer (an empty one: none); returns the previous one.
RtfAfdrukker ZetRtfAfdrukker(RtfAfdrukker afdrukker);
// The installed printer prints the file; false when none is installed or printing failed.
bool DrukRtfBestand(const std::string& bestand);

// The PDF writer as core code sees it. A job: StartPdfPrinter, print one document on the program's printer,
// FinishPdfPrinter. Errors are reported to the user by the writer itself; the results say whether it
// worked.
class PdfSchrijver {
public:
    virtual ~PdfSchrijver() = default;
    virtual bool StartPdfPrinter(const std::string& pad, const std::string& onderwerp) = 0;
    virtual bool FinishPdfPrinter() = 0;
    // Ends a job that the user stopped: nothing is written, and a stop asked for is no error to report.
    virtual void AfbrekenPdfPrinter() { FinishPdfPrinter(); }
    // RTF lines to a PDF in the stream (at position 0); layout 0 as written, 1 fixed pitch, 2 the same
    // in landscape.
    virtual bool Rtf2Pdf(const std::vector<std::string>* regels, TMemoryStream* stream, int layout,
                         const std::string& onderwerp) = 0;
    virtual bool PdfPrinterAanwezig() = 0;
    virtual std::string PdfPrinterNaam() = 0;
};

// Makes a PDF writer for one caller; none installed gives nullptr.
using PdfSchrijverMaker = std::function<std::unique_ptr<PdfSchrijver>()>;
// Installs the maker (an empty one: none); returns the previous one.
PdfSchrijverMaker ZetPdfSchrijverMaker(PdfSchrijverMaker maker);
std::unique_ptr<PdfSchrijver> MaakPdfSchrijver();

} // namespace halvorin
