// links: reports_ui Qt6::Gui Qt6::Widgets
// The line engine: 20,000 report lines (about 330 pages) through PrintJob into a PDF file, against
// collecting the same lines as screen output; and drawing one collected page on the preview image at 100 %.
// Targets: the PDF under 1 s, a preview page under 20 ms.

#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/line_devices.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace halvorin {
namespace {

double Seconden(const std::chrono::steady_clock::time_point& begin) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Rapport() {
    InitKopRegels();
    SchrijfKopRegel("Benchmark lijnrapport" + std::string(40, ' ') + "Blz ###");
    SchrijfKopRegel(PaginaLijn());
    PrintJob([] {
        for (int i = 1; i <= 20000; ++i) {
            if (i % 25 == 1) SchrijfKopje("Blok " + std::to_string(i / 25 + 1));
            SchrijfTekstVierBedragen("Post " + std::to_string(i), 26, 1000LL * i, -7LL * i, 0, 123456789LL);
            if (i % 25 == 0) LeegRegelBuffer();
        }
        LeegRegelBuffer();
    });
}

void Begin(int soort) {
    auto& e = RegelEngine();
    e = TRegelEngine{};
    e.Wysiwyg = 0;
    e.BovenMarge = 2;
    e.OnderMarge = 0;
    e.OutputSoort = soort;
    e.Verzamelen = e.NieuweVerzameling = soort == 0;
}

} // namespace
} // namespace halvorin

int main(int argc, char** argv) {
    using namespace halvorin;
    QApplication app(argc, argv);
    ScopedRecordingInteraction meldingen;
    InstalleerRapportUitvoer();
    InstalleerLijnApparaten();
    QImage beeld;
    ZetSchermDoel(&beeld, [](int, int) {});
    QTemporaryDir map;
    double pdf = 1e9, scherm = 1e9, pagina = 1e9;
    int paginas = 0;
    for (int ronde = 0; ronde < 3; ++ronde) {
        Begin(5);
        RegelEngine().UitvoerBestand = map.filePath("bench-" + QString::number(ronde) + ".pdf").toStdString();
        auto t = std::chrono::steady_clock::now();
        Rapport();
        pdf = std::min(pdf, Seconden(t));
        paginas = RegelEngine().AantalPaginas;
        Begin(0);
        t = std::chrono::steady_clock::now();
        Rapport();
        scherm = std::min(scherm, Seconden(t));
        // One collected page drawn on the preview image, as the preview does.
        auto& e = RegelEngine();
        const int van = e.SchermPaginas[2].Props->EersteRegel, tot = e.SchermPaginas[3].Props->EersteRegel;
        t = std::chrono::steady_clock::now();
        e.SchermPagina = 2;
        if (OpenOutputApparaat()) {
            for (int i = van; i < tot; ++i) SchrijfOutputRegel(e.SchermRegels[static_cast<std::size_t>(i)]);
            SluitOutputApparaat();
        }
        pagina = std::min(pagina, Seconden(t));
    }
    std::printf("bench_line_reports: %d pages, PDF %.3f s (target < 1 s), collected screen output %.3f s "
                "(ratio %.1f), one preview page at 100 %% %.1f ms (target < 20 ms); %zu messages\n",
                paginas, pdf, scherm, pdf / std::max(scherm, 1e-9), pagina * 1000, meldingen->Meldingen().size());
    return 0;
}
