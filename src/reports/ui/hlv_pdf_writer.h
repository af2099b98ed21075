#pragma once

// The PDF writer. A PDF job makes the program's printer write the next document into a PDF file: the job
// writes a temporary file in the target folder, and only a complete file replaces the target (an existing
// PDF stays as it was when the job fails). The subject goes into the file's document information. Rtf2Pdf
// turns RTF lines into a PDF in memory, through the program's own RTF reader and page layout.
//
// No printer driver is involved: the PDF output is always there and there is nothing to install.

#include "reports/report_services.h"

#include <QPageLayout>

#include <string>
#include <vector>

namespace halvorin {

class TMemoryStream;

// The answer to the installation offer (kept for callers; no offer is made).
struct TPdfInstRespond {
    bool NietMeerTonen = false;
};

class THlvPdfWriter final : public PdfSchrijver {
public:
    THlvPdfWriter() = default;
    ~THlvPdfWriter() override;
    THlvPdfWriter(const THlvPdfWriter&) = delete;
    THlvPdfWriter& operator=(const THlvPdfWriter&) = delete;

    bool StartPdfPrinter(const std::string& pad, const std::string& onderwerp = {}) override;
    bool FinishPdfPrinter() override;
    void AfbrekenPdfPrinter() override;
    bool Rtf2Pdf(const std::vector<std::string>* regels, TMemoryStream* stream, int layout,
                 const std::string& onderwerp) override;
    bool PdfPrinterAanwezig() override { return true; }
    std::string PdfPrinterNaam() override;
    std::string InstallatieBestand() const { return {}; }
    // Runs nothing and shows nothing: the PDF output needs no installation.
    bool InstalleerPdfPrinter(TPdfInstRespond* antwoord = nullptr);

    bool Gestart = false;
    std::string DoelBestand;
    std::string VorigePrinter;
    QPageLayout::Orientation VorigeOrientatie = QPageLayout::Portrait;
    int VorigeKopieen = 1;

private:
    bool BeeindigPdf(bool gestopt);

    std::string tijdelijk_; // the job's file in the target folder (UTF-8 path)
    std::string onderwerp_;
};

// The program's own PDF writer.
THlvPdfWriter& HlvPdfWriter();

// Installs at start-up what core code reaches through slots: printing an RTF file on the program's printer
// and the PDF writer.
void InstalleerRapportUitvoer();

} // namespace halvorin
