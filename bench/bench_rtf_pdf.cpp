// links: reports platform_rtf_ui Qt6::Gui
// A 300-page document of the RTF report writer (tab sections of four amounts, headings, keep-together
// blocks, a header with the page number) read, laid out and drawn into one PDF, each phase timed; the whole
// against writing the same PDF bytes to a file. Target: under 0.5 s on one core.

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"
#include "reports/custom_rtf_report.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// Builds a large RTF report in memory and times its way to PDF. TBenchRapport fills a vector of
// RTF lines once, before any clock runs. Each of three rounds in main then parses those lines into
// a new document, lays that out into pages and draws the pages into a memory buffer, so every
// phase works on the previous one's result. The buffer's bytes are finally written to a temporary
// file as the yardstick.
class TBenchRapport final : public TCustomRtfReport {
public:
    explicit TBenchRapport(std::vector<std::string>* lines) : TCustomRtfReport(lines, false)
    {
        for (int mode = 0; mode < 3; ++mode) SetStyleDefault(mode);
        Currency.SetSymbols(true, false);
    }
    // Empty because Schrijf writes the header group itself.
    void PageHeader(const std::string&) override {}
    void TitleBlock(const std::string& title) override { Heading(0, title); }

    void Schrijf(int blokken)
    {
        WriteDocumentHeader();
        WriteLine("\\titlepg");
        // This group stays open across the tab section and is closed by the lone brace below; the
        // braces must balance or the body would end up inside the header.
        WriteLine("{\\header\\f0");
        OpenTabSection(HeadingTabs);
        // The field's instruction asks for the current page number; the 1 in fldrslt is only the
        // stored result.
        WriteLine("{\\fs16 Voorbeeld BV\\tab Pagina {\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024"
                  "\\cgrid0 1}}}}");
        CloseTabSection();
        WriteLine("}");
        TitleBlock("Aangifte vennootschapsbelasting 2021");
        // Column positions follow from the character offsets: L at 0 and R at 30, 50, 70 and 90,
        // one for the text cell and four for the amounts of each row.
        const std::string bedragen = "L" + std::string(29, ' ') + "R" + std::string(19, ' ') + "R" +
                                     std::string(19, ' ') + "R" + std::string(19, ' ') + "R";
        // Amounts vary with block and row: b = 0, r = 2 gives 1002, -24690, 999999 and 14.
        for (int b = 0; b < blokken; ++b) {
            BeginKeepTogether();
            Heading(1, "Onderdeel " + std::to_string(b + 1));
            OpenTabSection(bedragen);
            for (int r = 0; r < 10; ++r)
                WriteLine(TextCell("Omschrijving van regel " + std::to_string(r + 1), false) +
                          AmountField(1000.0L * (b + 1) + r) + AmountField(-12345.0L * r) + AmountField(999999.0L) +
                          AmountField(r * 7.0L));
            CloseTabSection();
            EndKeepTogether();
        }
        WriteDocumentEnd();
    }
};

double Seconden(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace
} // namespace halvorin

int main(int argc, char** argv)
{
    using namespace halvorin;
    // Must precede the QGuiApplication constructor, which picks the platform plugin; a value
    // already set wins, otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> regels;
    TBenchRapport rapport(&regels);
    rapport.Schrijf(1500);

    // The high start values make the first round always replace them. Each phase keeps its own
    // minimum, so the total may combine different rounds.
    double lezen = 1e9, opmaken = 1e9, tekenen = 1e9, schrijven = 1e9;
    int paginas = 0;
    QByteArray pdf;
    QTemporaryDir map;
    for (int ronde = 0; ronde < 3; ++ronde) {
        auto t = std::chrono::steady_clock::now();
        rtf::RtfDocument doc;
        std::string fout;
        if (!rtf::LeesRtf(regels, doc, fout)) {
            std::fprintf(stderr, "%s\n", fout.c_str());
            return 1;
        }
        lezen = std::min(lezen, Seconden(t));
        t = std::chrono::steady_clock::now();
        const rtf::RtfPaginaOpmaak opmaak(doc);
        opmaken = std::min(opmaken, Seconden(t));
        paginas = opmaak.AantalPaginas();
        t = std::chrono::steady_clock::now();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!rtf::SchrijfPdf(opmaak, buffer, "Aangifte", fout)) return 1;
        tekenen = std::min(tekenen, Seconden(t));
        // Taken after the draw time is recorded; it outlives the round's buffer, so the last
        // round's bytes remain for the size and the optional copy.
        pdf = buffer.data();
        t = std::chrono::steady_clock::now();
        QFile bestand(map.filePath(QStringLiteral("aangifte.pdf")));
        // A short write counts as failure. The flush hands Qt's buffered bytes to the system but
        // does not force them onto the disk.
        if (!bestand.open(QIODevice::WriteOnly) || bestand.write(pdf) != pdf.size() || !bestand.flush()) return 1;
        bestand.close();
        schrijven = std::min(schrijven, Seconden(t));
    }
    const double totaal = lezen + opmaken + tekenen;
    std::printf("document: %zu RTF lines, %d pages, PDF %lld bytes (best of 3)\n", regels.size(), paginas,
                static_cast<long long>(pdf.size()));
    std::printf("read    %8.3f s\nlayout  %8.3f s\ndraw    %8.3f s\ntotal   %8.3f s  (%.0f pages/s, target < 0.5 s)\n",
                lezen, opmaken, tekenen, totaal, paginas / totaal);
    std::printf("writing the PDF bytes to a file: %.4f s; total / file write = %.1f\n", schrijven,
                schrijven > 0 ? totaal / schrijven : 0.0);
    // With a path as argument the PDF is kept there, to compare the output of two builds.
    if (argc > 1) {
        QFile kopie(QString::fromLocal8Bit(argv[1]));
        if (!kopie.open(QIODevice::WriteOnly) || kopie.write(pdf) != pdf.size()) return 1;
    }
    return 0;
}
