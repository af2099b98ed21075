/*
 * Sends pages to a printer or to a PDF file. A job runs from BeginDoc, which creates printer_ and
 * painter_, through drawing and NewPage to EndDoc or Abort, which destroy them; Printing tells
 * whether one is active. Between StartPdfTaak and StopPdfTaak the same calls write to a PDF file,
 * and pdfBegonnen_ and pdfGelukt_ keep the result for StopPdfTaak. DrukRtfBestandAf joins these
 * steps: it reads an RTF file, lays it out and prints the pages.
 */
#include "platform/rtf/ui/program_printer.h"

#include "foundation/freed_memory.h"
#include "foundation/text_encoding.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <fstream>
#include <sstream>

namespace halvorin {

namespace {

QString NaarQt(const std::string& tekst) { return QString::fromStdString(Cp1252ToUtf8(tekst)); }
std::string VanQt(const QString& tekst) { return Utf8ToCp1252(tekst.toStdString()); }

const char* const kGeenPrinter = "Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw.";

} // namespace

TPrinter::TPrinter() = default;
TPrinter::~TPrinter()
{
    if (Printing()) Abort();
}

std::vector<std::string> TPrinter::Printers() const
{
    std::vector<std::string> namen;
    for (const QString& naam : QPrinterInfo::availablePrinterNames()) namen.push_back(VanQt(naam));
    return namen;
}

// Looked up anew on each call, so a chosen printer that has gone gives way to the system's
// default, and without a default to the first one. An empty result means there is no printer.
std::string TPrinter::PrinterNaam() const
{
    if (InPdfTaak()) return pdfNaam_;
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    if (!gekozen_.empty() && namen.contains(NaarQt(gekozen_))) return gekozen_;
    const QString standaard = QPrinterInfo::defaultPrinterName();
    if (!standaard.isEmpty()) return VanQt(standaard);
    return namen.isEmpty() ? std::string() : VanQt(namen.first());
}

bool TPrinter::KiesPrinter(const std::string& naam)
{
    // The name of the PDF output is accepted without touching gekozen_, so the earlier choice of
    // printer still holds after the task.
    if (InPdfTaak() && naam == pdfNaam_) return true;
    if (!QPrinterInfo::availablePrinterNames().contains(NaarQt(naam))) return false;
    gekozen_ = naam;
    return true;
}

bool TPrinter::BeginDoc(std::string& fout, const rtf::RtfPaginaOpmaak* papier)
{
    if (Printing()) {
        fout = "De printer is al bezig met een afdruk.";
        return false;
    }
    if (InPdfTaak()) {
        HoudVrijGeheugenBij();
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(pdfBestand_));
        pdfBegonnen_ = true;
        pdfGelukt_ = false;
    } else {
        const std::string naam = PrinterNaam();
        if (naam.empty()) {
            fout = kGeenPrinter;
            return false;
        }
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(NaarQt(naam)), QPrinter::HighResolution);
        printer_->setCopyCount(kopieen_);
    }
    // These settings come before painter_->begin, which starts the job. Full page puts the origin
    // at the edge of the paper instead of the printable area.
    printer_->setFullPage(true);
    printer_->setDocName(NaarQt(titel_));
    printer_->setCreator(QStringLiteral("Halvorin"));
    if (papier != nullptr) {
        rtf::ZetPaginaFormaat(*printer_, *papier);
    } else {
        // A PDF has no paper of its own: the printouts' A4, not the locale's default.
        if (InPdfTaak()) printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(orientatie_);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        fout = "De afdruk kan niet worden gestart op printer " + PrinterNaam() + ".";
        return false;
    }
    return true;
}

bool TPrinter::NewPage() { return Printing() && printer_->newPage(); }

bool TPrinter::EndDoc()
{
    if (!Printing()) return false;
    // The painter must end before its printer is destroyed. pdfGelukt_ keeps the outcome, because
    // StopPdfTaak asks for it after both are gone.
    const bool goed = painter_->end();
    painter_.reset();
    printer_.reset();
    if (InPdfTaak()) pdfGelukt_ = goed;
    return goed;
}

// Does nothing without a job. Clearing pdfGelukt_ makes StopPdfTaak report failure for a PDF that
// was broken off.
void TPrinter::Abort()
{
    if (!Printing()) return;
    if (!InPdfTaak()) printer_->abort();
    painter_->end();
    painter_.reset();
    printer_.reset();
    pdfGelukt_ = false;
}

bool TPrinter::Printing() const { return painter_ != nullptr && painter_->isActive(); }
// The pointer is valid only until EndDoc or Abort, which destroy the painter; outside a job it is
// null.
QPainter* TPrinter::Canvas() { return Printing() ? painter_.get() : nullptr; }
QPagedPaintDevice* TPrinter::Apparaat() { return Printing() ? printer_.get() : nullptr; }

bool TPrinter::DrukDocument(const rtf::RtfPaginaOpmaak& opmaak, const std::vector<int>& paginas, std::string& fout)
{
    if (!BeginDoc(fout, &opmaak)) return false;
    if (!rtf::TekenPaginas(opmaak, *printer_, *painter_, paginas)) {
        Abort();
        fout = "Fout tijdens het afdrukken op printer " + PrinterNaam() + ".";
        return false;
    }
    if (!EndDoc()) {
        fout = "Fout tijdens het afdrukken op printer " + PrinterNaam() + ".";
        return false;
    }
    return true;
}

// Only notes the names. The output starts later, in BeginDoc or ZetPdfDocument.
void TPrinter::StartPdfTaak(const std::string& bestand, const std::string& uitvoerNaam)
{
    pdfBestand_ = bestand;
    pdfNaam_ = uitvoerNaam;
    pdfGelukt_ = false;
    pdfBegonnen_ = false;
}

bool TPrinter::StopPdfTaak()
{
    if (Printing()) Abort();
    // Read after the Abort above, which sets pdfGelukt_ to false for a job left open, and before
    // the flags are cleared. A task in which nothing was printed gives false.
    const bool gelukt = pdfBegonnen_ && pdfGelukt_;
    pdfBestand_.clear();
    pdfNaam_.clear();
    pdfBegonnen_ = false;
    pdfGelukt_ = false;
    return gelukt;
}

// Works in memory without touching the current job or the PDF task. ZetPdfDocument can write the
// resulting bytes to the file of a task.
bool TPrinter::MaakPdfDocument(const rtf::RtfPaginaOpmaak& opmaak, const std::string& titel, QByteArray& pdf,
                               std::string& fout)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    return rtf::SchrijfPdf(opmaak, buffer, titel, fout);
}

bool TPrinter::ZetPdfDocument(const QByteArray& pdf, std::string& fout)
{
    if (!InPdfTaak() || Printing()) {
        fout = InPdfTaak() ? "De printer is al bezig met een afdruk." : "Er is geen pdf bestand gestart.";
        return false;
    }
    pdfBegonnen_ = true;
    QFile bestand(QString::fromStdString(pdfBestand_));
    pdfGelukt_ = bestand.open(QIODevice::WriteOnly | QIODevice::Truncate) && bestand.write(pdf) == pdf.size();
    // write may only fill a buffer, so a full disk can show up as late as flush. Both must
    // succeed.
    pdfGelukt_ = bestand.flush() && pdfGelukt_;
    bestand.close();
    if (!pdfGelukt_)
        fout = "Fout tijdens het afdrukken op printer " + PrinterNaam() + ".";
    return pdfGelukt_;
}

TPrinter& Printer()
{
    static TPrinter printer;
    return printer;
}

bool DrukRtfBestandAf(const std::string& bestand, std::string& fout)
{
    // Binary mode keeps the bytes as they are, because \bin lengths and error positions depend on
    // it.
    std::ifstream in(TekstNaarPad(bestand), std::ios::binary);
    if (!in) {
        fout = "Het bestand " + bestand + " kan niet worden gelezen.";
        return false;
    }
    std::stringstream inhoud;
    inhoud << in.rdbuf();
    rtf::RtfDocument document;
    if (!rtf::LeesRtf(inhoud.str(), document, fout)) return false;
    if (Printer().PrinterNaam().empty()) {
        fout = kGeenPrinter;
        return false;
    }
    const rtf::RtfPaginaOpmaak opmaak(document);
    return Printer().DrukDocument(opmaak, rtf::PaginaBereik(1, opmaak.AantalPaginas(), opmaak.AantalPaginas()), fout);
}

} // namespace halvorin
