/*
 * Turns printer output and RTF text into PDF. A job runs from StartPdfPrinter to BeeindigPdf: the
 * start points the program's printer at a temporary file beside the target and remembers the
 * printer's name, orientation and copies; the end stops the job, adds the subject, renames the
 * file over the target and puts the printer settings back. Gestart marks the span in between, so
 * one object carries one job at a time. Rtf2Pdf stands apart: it lays the document out itself,
 * writes to a memory buffer and uses none of the job's fields.
 */
#include "reports/ui/hlv_pdf_writer.h"

#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "platform/rtf/pdf_information.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

// Layouts 1 and 2 of Rtf2Pdf: all text Courier New 9 points, left margin 600 twips; 2 in landscape with
// 1200 twips.
void VasteBreedte(rtf::RtfDocument& doc, bool liggend)
{
    // The highest number in use is tracked so that an added Courier New gets one no other font
    // has: after fonts 0, 1 and 4 it becomes 5, and with an empty font table hoogste stays -1 and
    // it becomes 0.
    int nummer = -1, hoogste = -1;
    for (const rtf::RtfLettertype& f : doc.lettertypen) {
        hoogste = std::max(hoogste, f.nummer);
        if (f.naam == "Courier New") nummer = f.nummer;
    }
    if (nummer < 0) {
        nummer = hoogste + 1;
        doc.lettertypen.push_back({nummer, "Courier New", 0});
    }
    // The size counts half points, so 18 is the 9 points; the other character formatting stays as
    // read.
    auto zet = [&](rtf::RtfTekenOpmaak& o) {
        o.lettertype = nummer;
        o.halvePunten = 18;
    };
    for (auto* alineas : {&doc.kop, &doc.tekst})
        for (rtf::RtfAlinea& a : *alineas) {
            // A paragraph without runs has no other character formatting, so its end is set as
            // well as its runs.
            zet(a.eindeOpmaak);
            for (rtf::RtfStuk& s : a.stukken) zet(s.opmaak);
        }
    rtf::RtfPagina& p = doc.pagina;
    // Swapped only when the page is upright: 11906 by 16838 twips becomes 16838 by 11906, and a
    // page already wider than high is left alone.
    if (liggend && p.breedte < p.hoogte) std::swap(p.breedte, p.hoogte);
    p.margeLinks = liggend ? 1200 : 600;
}

bool LeesBytes(const fs::path& pad, std::string& bytes)
{
    std::ifstream in(pad, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

bool SchrijfBytes(const fs::path& pad, const std::string& bytes)
{
    std::ofstream uit(pad, std::ios::binary | std::ios::trunc);
    uit.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is tested, because buffered bytes may be written out only here and a
    // full disk then shows up at the close.
    uit.close();
    return static_cast<bool>(uit);
}

} // namespace

THlvPdfWriter::~THlvPdfWriter()
{
    // A job still open at destruction is ended as finished, not as stopped, so its output can
    // still replace the target.
    if (Gestart) FinishPdfPrinter();
}

std::string THlvPdfWriter::PdfPrinterNaam() { return "Halvorin PDF"; }

bool THlvPdfWriter::InstalleerPdfPrinter(TPdfInstRespond* antwoord)
{
    if (antwoord != nullptr) antwoord->NietMeerTonen = false;
    return true;
}

bool THlvPdfWriter::StartPdfPrinter(const std::string& pad, const std::string& onderwerp)
{
    // The checks throw std::string, and the handler below reports it and answers false; exceptions
    // of another type go on to the caller.
    try {
        // The object has room for one job, so a running one is finished first; otherwise its file
        // name and the saved printer settings would be overwritten.
        if (Gestart) FinishPdfPrinter();
        const auto begin = pad.find_first_not_of(" \t\r\n");
        if (begin == std::string::npos) throw std::string("filenaam niet opgegeven");
        DoelBestand = OmzettenNaarUNCPad(pad);
        const fs::path doel = TekstNaarPad(DoelBestand);
        const std::string map = PadNaarTekst(doel.parent_path());
        std::string melding;
        if (!map.empty() && !OKdir(map, melding, false, true)) throw melding;
        // Read before StartPdfTaak points the printer at the PDF job; BeeindigPdf restores from
        // these fields.
        VorigePrinter = Printer().PrinterNaam();
        VorigeOrientatie = Printer().Orientatie();
        VorigeKopieen = Printer().Kopieen();
        // The job's file lies beside the target, so that the finished file can be renamed over it.
        const fs::path mapPad = doel.has_parent_path() ? doel.parent_path() : fs::path(".");
        QTemporaryFile tijdelijk(QString::fromStdString((mapPad / ".pdf-XXXXXX.tmp").string()));
        // The QTemporaryFile object goes out of scope here while the job still needs the file, so
        // it must not delete it; BeeindigPdf removes it by name.
        tijdelijk.setAutoRemove(false);
        if (!tijdelijk.open()) throw "kan geen tijdelijk bestand maken in " + map + ": " + Utf8ToCp1252(tijdelijk.errorString().toStdString());
        tijdelijk_ = tijdelijk.fileName().toStdString();
        tijdelijk.close();
        Printer().StartPdfTaak(tijdelijk_, PdfPrinterNaam());
        Printer().ZetOrientatie(VorigeOrientatie);
        onderwerp_ = onderwerp;
        // Set last, because FinishPdfPrinter and the destructor act only on a job that really
        // started.
        Gestart = true;
        return true;
    } catch (const std::string& reden) {
        FoutMelding("Fout bij THlvPdfWriter.StartPdfPrinter:\r\n" + reden);
        return false;
    }
}

bool THlvPdfWriter::FinishPdfPrinter() { return BeeindigPdf(false); }

void THlvPdfWriter::AfbrekenPdfPrinter() { BeeindigPdf(true); }

// A stopped job leaves the target as it was and its temporary file goes; only a failure the user did not ask
// for is reported (and logged).
bool THlvPdfWriter::BeeindigPdf(bool gestopt)
{
    if (!Gestart) return false;
    // Cleared at once, so that a second call, for instance from the destructor, returns without
    // touching the printer or the files.
    Gestart = false;
    std::string reden;
    // StopPdfTaak stands first in the && so that it also runs for a stopped job; with the operands
    // swapped the printer would stay in the job.
    bool gemaakt = Printer().StopPdfTaak() && !gestopt;
    std::error_code ec;
    const fs::path tijdelijk(tijdelijk_);
    if (gestopt) {
        // Only the job's file goes (below); the target stays as it was.
    } else if (!gemaakt) {
        reden = "de afdruk is niet voltooid";
    } else {
        std::string bytes;
        if (!LeesBytes(tijdelijk, bytes) || bytes.empty()) {
            gemaakt = false;
            // The subject is added in memory first, and the file is rewritten only when that
            // succeeded. Without a subject the printer's file is used as it is.
            reden = "het PDF-bestand is leeg";
        } else if (!onderwerp_.empty() &&
                   (!rtf::VoegPdfOnderwerpToe(bytes, onderwerp_, reden) || !SchrijfBytes(tijdelijk, bytes))) {
            gemaakt = false;
            if (reden.empty()) reden = "het onderwerp kan niet worden geschreven";
        } else {
            fs::rename(tijdelijk, TekstNaarPad(DoelBestand), ec);
            if (ec) {
                gemaakt = false;
                reden = Utf8ToCp1252(ec.message());
            }
        }
    }
    // After a successful rename nothing is left under this name, and remove then just returns
    // false.
    fs::remove(tijdelijk, ec);
    tijdelijk_.clear();
    if (!VorigePrinter.empty() && !Printer().KiesPrinter(VorigePrinter))
        FoutMelding("FinishPdfPrinter: Herstellen huidige printer niet gelukt: \r\n" + VorigePrinter, true);
    Printer().ZetOrientatie(VorigeOrientatie);
    Printer().ZetKopieen(VorigeKopieen);
    if (!gemaakt && !gestopt) FoutMelding("Bestand niet aangemaakt: \r\n" + DoelBestand + "\r\n" + reden);
    return gemaakt;
}

bool THlvPdfWriter::Rtf2Pdf(const std::vector<std::string>* regels, TMemoryStream* stream, int layout,
                            const std::string& onderwerp)
{
    try {
        if (stream == nullptr) throw std::string("Rtf2Pdf: not Assigned(PdfData)");
        if (regels == nullptr) throw std::string("Rtf2Pdf: not Assigned(RtfData)");
        // No lines is not treated as an error: the answer is false without a message, and the
        // stream stays unchanged.
        if (regels->empty()) return false;
        rtf::RtfDocument document;
        std::string fout;
        if (!rtf::LeesRtf(*regels, document, fout)) throw fout;
        if (layout == 1 || layout == 2) VasteBreedte(document, layout == 2);
        const rtf::RtfPaginaOpmaak opmaak(document);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!rtf::SchrijfPdf(opmaak, buffer, onderwerp, fout)) throw fout;
        std::string bytes = buffer.data().toStdString();
        if (!onderwerp.empty() && !rtf::VoegPdfOnderwerpToe(bytes, onderwerp, fout)) throw fout;
        // The stream is touched only when the whole PDF is ready, so a failure leaves its old
        // content. Position 0 lets the caller read from the first byte.
        stream->Clear();
        stream->Write(bytes.data(), bytes.size());
        stream->SetPosition(0);
        return true;
    } catch (const std::string& reden) {
        FoutMelding("Fout bij omzetten Rtf naar Pdf: \r\n" + reden);
        return false;
    }
}

THlvPdfWriter& HlvPdfWriter()
{
    static THlvPdfWriter writer;
    return writer;
}

void InstalleerRapportUitvoer()
{
    ZetRtfAfdrukker([](const std::string& bestand) {
        std::string fout;
        if (DrukRtfBestandAf(bestand, fout)) return true;
        FoutMelding(fout);
        return false;
    });
    // Each request gets a writer of its own, so its job state is separate from that of
    // HlvPdfWriter().
    ZetPdfSchrijverMaker([] { return std::make_unique<THlvPdfWriter>(); });
}

} // namespace halvorin
