#pragma once

// The program's printer: the one printer object that printouts, the editor and the line reports print on.
// It names the CUPS printers, keeps the selected one (the default printer when the selected one is gone),
// its orientation and copies and the job title, and runs a job: begin, new page, end or abort, with the
// painter of the job. During a PDF job of the PDF writer the printer is that job: the document goes into
// the PDF file the writer named.

#include "platform/rtf/ui/rtf_page_layout.h"

#include <QPageLayout>

#include <memory>
#include <string>
#include <vector>

class QByteArray;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace halvorin {

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The names of the installed printers (system texts).
    std::vector<std::string> Printers() const;
    // The selected printer: the one chosen, the default when it is gone, the PDF output during a PDF job;
    // empty without any printer.
    std::string PrinterNaam() const;
    // Selects the printer by name; false when there is none by that name.
    bool KiesPrinter(const std::string& naam);

    QPageLayout::Orientation Orientatie() const { return orientatie_; }
    void ZetOrientatie(QPageLayout::Orientation orientatie) { orientatie_ = orientatie; }
    int Kopieen() const { return kopieen_; }
    void ZetKopieen(int kopieen) { kopieen_ = kopieen < 1 ? 1 : kopieen; }
    std::string Titel() const { return titel_; }
    void ZetTitel(const std::string& titel) { titel_ = titel; }

    // Starts a job on the selected printer; false with a Dutch reason when there is no printer or it
    // cannot start. A document's paper can be given for the first page.
    bool BeginDoc(std::string& fout, const rtf::RtfPaginaOpmaak* papier = nullptr);
    bool NewPage();
    // Ends the job; false when the job failed.
    bool EndDoc();
    // Ends the job without finishing it: a PDF job leaves no file.
    void Abort();
    bool Printing() const;
    QPainter* Canvas();
    QPagedPaintDevice* Apparaat();

    // Prints the pages (0-based) of a laid-out document as one job.
    bool DrukDocument(const rtf::RtfPaginaOpmaak& opmaak, const std::vector<int>& paginas, std::string& fout);

    // The PDF writer's job: while it runs, jobs go into the file (a path in UTF-8 on disk) as PDF.
    void StartPdfTaak(const std::string& bestand, const std::string& uitvoerNaam);
    // Ends the PDF job; true when a job was begun and ended without failure or abort since it started.
    bool StopPdfTaak();
    // Makes a laid-out document into a PDF with the pages that a PDF job writes of it (the job's resolution,
    // paper and creator, the title as the job's title); needs no printer and runs on any thread.
    static bool MaakPdfDocument(const rtf::RtfPaginaOpmaak& opmaak, const std::string& titel, QByteArray& pdf,
                                std::string& fout);
    // Writes a document made by MaakPdfDocument as the PDF job's one job; false with a Dutch reason when no
    // PDF job runs or the file cannot be written.
    bool ZetPdfDocument(const QByteArray& pdf, std::string& fout);
    bool InPdfTaak() const { return !pdfBestand_.empty(); }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string gekozen_;
    QPageLayout::Orientation orientatie_ = QPageLayout::Portrait;
    int kopieen_ = 1;
    std::string titel_;
    std::string pdfBestand_, pdfNaam_;
    bool pdfGelukt_ = false;
    bool pdfBegonnen_ = false;
};

// The program's printer object (GUI thread).
TPrinter& Printer();

// Prints an RTF file (a system text path) on the program's printer: read, laid out, all pages. False with
// a Dutch reason when the file cannot be read, is no RTF, or there is no printer.
bool DrukRtfBestandAf(const std::string& bestand, std::string& fout);

} // namespace halvorin
