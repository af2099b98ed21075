// links: printouts_ui printouts shell reports_ui platform_rtf_ui forms Qt6::Widgets
// Every part of the print dialog that has its printout, built for one example return (a company with
// items in every part of the profit chart, its lists filled, three letter models): phase 1 builds each part's
// RTF lines one after another (the printouts read the one open return); phase 2 reads, lays out and writes
// each document as PDF, on 1 and on 8 threads (each document on its own, as the PDF batch does). Target:
// the whole set well under 1 s on 8 cores.
// Phase 3 is the road the user waits on: the print dialog with every part ticked, from the click on
// "print naar pdf bestand" to the last PDF file written (the moment the dialog opens the folder), through the
// dialog's own run and the editor window's multi-document print (its PDFs made on the editor's worker threads),
// in the program's event loop. Target: under 0.3 s for the whole return on 8 cores.

#include "forms/form_control_utilities.h"
#include "foundation/freed_memory.h"
#include "foundation/layered_settings.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/ui/print_dialog.h"
#include "profit/profit_row_chart.h"
#include "profit/winst_data.h"
#include "reports/custom_rtf_report.h"
#include "reports/report_services.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/value_names.h"
#include "shell/recalculation_messages.h"
#include "shell/totals_structure.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace halvorin {
namespace {

double Seconden(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Tekst(const char* key, const std::string& waarde)
{
    const TWaardePlek p = WaardePlek(key);
    TAangifteData& a = Aangifte();
    (p.Array == TWaardeArray::JaNee ? a.JaNee[p.Index] : p.Array == TWaardeArray::Strings ? a.Strings[p.Index]
                                                                                            : a.ExtraTeksten[p.Index]) = waarde;
}

// The detail lists that the detail printouts print: 43 investments (two pages per table), 10
// participations, 16 shareholders, 41 transition rows and 40 object-exemption rows, five innovation-box assets.
void VulSpecificatieLijsten()
{
    TAangifteData& a = Aangifte();
    TAangifteLijsten& l = a.Lijsten;
    for (int i = 0; i < 43; ++i) {
        TInvRec& r = i < l.InvList->Count() ? l.InvList->GetRegel(i) : l.InvList->NieuweRegel();
        r.Nummer = static_cast<std::uint16_t>(i + 1);
        r.Omschr = "Bedrijfsmiddel " + std::to_string(i + 1);
        r.DatumInvest = "15032021";
        r.DatumIngebruik = "01042021";
        r.InvestBedrag = 3000 + 100 * i;
        r.GebruikInvestbedrag = r.InvestBedrag;
        r.AandeelOnderneming = 100;
    }
    a.InvestTotal[3][21] = 1;
    for (int i = 0; i < 10; ++i) {
        TDeelnemingData& d = i < l.Deelneming->Count() ? l.Deelneming->GetRegel(i) : l.Deelneming->NieuweRegel();
        d.Naam = "Deelneming " + std::to_string(i + 1);
        d.Plaats = "Utrecht";
        d.Land = "NLD";
        d.Nominal = 1000 * (i + 1);
        d.IsVerworven = d.IsVerkapt_dividend = "j";
    }
    for (int i = 0; i < 16; ++i) {
        TAandeelData& r = i < l.AandeelList->Count() ? l.AandeelList->GetRegel(i) : l.AandeelList->NieuweRegel();
        r.Naam = "Aandeelhouder " + std::to_string(i + 1);
        r.StraatNaam = "Dorpsstraat";
        r.Woonplaats = "Hoorn";
        r.Landcode = "NLD";
        r.NominaleWaarde = 1000;
    }
    for (int i = 0; i < 41; ++i) {
        TBuitOvergangData& r = l.BuitOvergang->NieuweRegel();
        r.LandCode = "DEU";
        r.Gestald = 1000 + i;
        TObjVrijData& o = l.ObjVrij->NieuweRegel();
        o.LandCode = "BEL";
        o.WinstValuta = 2000 + i;
    }
    Tekst("jn_InnovatieBox", "j");
    for (int i = 0; i < 5; ++i) {
        TInnovData& r = l.Innovatiebox->NieuweRegel();
        r.Omsch = "Octrooi " + std::to_string(i + 1);
        r.EigenKostenActivumDitjaar = 1000;
    }
}

// The example return: company data, answers, a few amounts, the lists and explanatory texts.
void VulAangifte()
{
    MaakAangifte();
    InitAangifte();
    Tekst("Bedrijfsnaam", "Voorbeeld B.V.");
    Tekst("_fiscnr", "123456782");
    Tekst("StraatPostbus", "Keizersgracht");
    Tekst("Huisnummer", "123");
    Tekst("Postcode", "1015 CJ");
    Tekst("Plaats", "Amsterdam");
    Tekst("BelastingdienstKantoorCode", "130");
    Tekst("_be_boekjaar", "01012021");
    Tekst("_ei_boekjaar", "31122021");
    Tekst("_Ond_Voorletter", "J.");
    Tekst("_Ond_AchterNaam", "Dijk");
    for (const char* key : {"jn_functioneel", "jn_cbiljetkeus", "jn_beleg", "jn_verzek"})
        Tekst(key, "n");
    Tekst("jn_Vergoeding", "j");
    TAangifteData& a = Aangifte();
    for (int rij : {25, 1, 2, 7, 135, 151})
        for (int cel = 1; cel <= 5; ++cel)
            a.Memo(0, rij, cel) = "Toelichting regel " + std::to_string(cel) + " bij rij " + std::to_string(rij);
    for (int i = 0; i < 20; ++i) {
        TKostenSpec& boete = a.Lijsten.BoeteLijst->NieuweRegel();
        boete.Omsch = "Boete " + std::to_string(i + 1);
        boete.Waarde = 100 + i;
        TKostenSpec& kosten = a.Lijsten.NietAfLijst->NieuweRegel();
        kosten.Omsch = "Kosten " + std::to_string(i + 1);
        kosten.Waarde = 250 + i;
    }
    a.Lijsten.BoeteLijst->BerekenTotaal();
    a.Lijsten.NietAfLijst->BerekenTotaal();
    for (int i = 1; i <= 40; ++i)
        a.VrijeBijlage[i] = "Eigen bijlage regel " + std::to_string(i) + "_#4";
    VulSpecificatieLijsten();
}

void VulWinst(THlvWinstData& w)
{
    const int rijen[] = {4, 445, 10, 15, 22, 25, 34, 36, 45, 49, 59, 121, 137, 139, 146, 152, 126, 129, 166};
    for (int i = 0; i < 5; ++i)
        for (int rij : rijen) {
            TWinstItem& item = *w.GiveRowData(-1, rij)->AddItem();
            item.Omsch = "Post " + std::to_string(rij) + "/" + std::to_string(i);
            item.Commerc = 1000.0L * (rij + i);
            item.Comm_VJ = 900.0L * (rij + i);
        }
}

double ProcessorSeconden()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Phase 3: the print dialog's PDF batch with every part ticked, timed from the button to the folder being
// opened (after the last file is written). Answers the wall and processor seconds and the files written.
struct TPdfRonde {
    double Wand = 0;
    double Processor = 0;
    int Bestanden = 0;
};

TPdfRonde PdfRonde()
{
    TPdfRonde ronde;
    QEventLoop lus;
    std::chrono::steady_clock::time_point klaar;
    std::string map;
    AfdrukDialoogDiensten().OpenMap = [&](const std::string& m) {
        klaar = std::chrono::steady_clock::now();
        map = m;
        lus.quit();
        return true;
    };
    TkxDruk d;
    d.show();
    QApplication::processEvents();
    d.CheckAll(true);
    for (int nr = 17; nr <= 19; ++nr)
        if (d.Vakje(nr) && d.Vakje(nr)->isEnabled())
            d.Vakje(nr)->setChecked(true);
    // No run ends without opening the folder (or saying nothing was made): a limit only against a fault.
    QTimer::singleShot(60000, &lus, &QEventLoop::quit);
    const double cpu = ProcessorSeconden();
    const auto t = std::chrono::steady_clock::now();
    d.btPdf->click();
    if (d.PdfLoopt())
        lus.exec();
    ronde.Wand = std::chrono::duration<double>(klaar - t).count();
    ronde.Processor = ProcessorSeconden() - cpu;
    if (!map.empty())
        ronde.Bestanden = static_cast<int>(QDir(QString::fromStdString(map)).entryList({"*.pdf"}, QDir::Files).size());
    d.hide();
    return ronde;
}

} // namespace
} // namespace halvorin

int main(int argc, char** argv)
{
    using namespace halvorin;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartFormsEenheid();
    QTemporaryDir map;
    THlvIniFile ini(map.filePath(QStringLiteral("HalvorinLokaal.ini")).toStdString());
    ini.pc_Sectie = "Kelvra2022";
    ZetRapportInstellingenBron([&ini] { return &ini; });
    ZetBriefVandaagBron([] { return std::string("15032022"); });
    VulAangifte();
    THlvWinstData winst;
    ZetWinstStructuur(winst);
    ZetWinstRijSleutels(winst);
    const auto grids = RegistreerWinstSchema(winst);
    winst.OnCalcTotaals = [&winst] { HlvWinstData1CalcTotaals(winst); };
    winst.Loaded();
    VulWinst(winst);
    winst.CalcAllSaldos();
    winst.UpdateRowCache();
    ZetAfdrukWinstData([&winst] { return &winst; });
    InstalleerAangifteOnderdeel();
    InstalleerBrievenEnLijsten();

    std::string sjablonen[3];
    for (int i = 0; i < 3; ++i) {
        sjablonen[i] = map.filePath(QStringLiteral("xqBrief%1.rtf").arg(i + 1)).toStdString();
        std::ofstream model(sjablonen[i], std::ios::binary);
        model << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\f0\\fs20 #1\\par #2\\par #3\\par\r\n";
        for (int r = 0; r < 40; ++r)
            model << "Regel " << r << " van de brief aan #1 over #ditjaar, te betalen #20.\\par\r\n";
        model << "}\r\n";
    }

    // Phase 1: every registered part, in the dialog's order.
    std::vector<std::vector<std::string>> documenten;
    std::vector<std::string> namen;
    double bouwen = 1e9;
    for (int ronde = 0; ronde < 3; ++ronde) {
        documenten.clear();
        namen.clear();
        const auto t = std::chrono::steady_clock::now();
        for (int nr : AfdrukVolgorde()) {
            const TAfdrukOnderdeel& deel = AfdrukOnderdelen()[nr];
            if (!deel.Maker)
                continue;
            TOnderdeelOpdracht opdracht{nr, deel.Modus, nr >= 17 && nr <= 19 ? sjablonen[nr - 17] : std::string()};
            std::vector<std::string> regels;
            auto rapport = deel.Maker(&regels, false, opdracht);
            if (!rapport || !rapport->Execute(false, deel.DocumentNaam))
                continue;
            documenten.push_back(std::move(regels));
            namen.push_back(deel.DocumentNaam);
        }
        bouwen = std::min(bouwen, Seconden(t));
    }

    // Phase 2: read, lay out and write each document as PDF, on n threads.
    HoudVrijGeheugenBij();
    std::vector<QByteArray> pdfs(documenten.size());
    const auto pdfFase = [&](int draden, double& lezen, double& opmaken, double& tekenen, int& paginas) {
        std::atomic<int> volgende{0};
        std::atomic<long long> lezenNs{0}, opmakenNs{0}, tekenenNs{0};
        std::atomic<int> totaal{0};
        const auto werk = [&] {
            for (int i = volgende++; i < static_cast<int>(documenten.size()); i = volgende++) {
                auto t = std::chrono::steady_clock::now();
                rtf::RtfDocument doc;
                std::string fout;
                if (!rtf::LeesRtf(documenten[static_cast<std::size_t>(i)], doc, fout))
                    continue;
                lezenNs += static_cast<long long>(Seconden(t) * 1e9);
                t = std::chrono::steady_clock::now();
                const rtf::RtfPaginaOpmaak opmaak(doc);
                opmakenNs += static_cast<long long>(Seconden(t) * 1e9);
                totaal += opmaak.AantalPaginas();
                t = std::chrono::steady_clock::now();
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                rtf::SchrijfPdf(opmaak, buffer, namen[static_cast<std::size_t>(i)], fout);
                pdfs[static_cast<std::size_t>(i)] = buffer.data();
                tekenenNs += static_cast<long long>(Seconden(t) * 1e9);
            }
        };
        const auto t = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int d = 0; d < draden; ++d)
            pool.emplace_back(werk);
        for (std::thread& d : pool)
            d.join();
        lezen = lezenNs / 1e9;
        opmaken = opmakenNs / 1e9;
        tekenen = tekenenNs / 1e9;
        paginas = totaal;
        return Seconden(t);
    };
    std::size_t regels = 0;
    for (const auto& d : documenten)
        regels += d.size();
    std::printf("parts built: %zu documents, %zu RTF lines; build (1 thread) %.3f s (best of 3)\n", documenten.size(),
                regels, bouwen);
    double heleSet8 = 0;
    for (int draden : {1, 8}) {
        double beste = 1e9, lezen = 0, opmaken = 0, tekenen = 0;
        int paginas = 0;
        for (int ronde = 0; ronde < 3; ++ronde) {
            double l = 0, o = 0, t = 0;
            const double wand = pdfFase(draden, l, o, t, paginas);
            if (wand < beste) {
                beste = wand;
                lezen = l;
                opmaken = o;
                tekenen = t;
            }
        }
        std::printf("%d thread(s): %d pages; read %.3f s, layout %.3f s, PDF %.3f s (summed over threads); "
                    "wall %.3f s; whole set %.3f s (target well under 1 s on 8 cores)\n",
                    draden, paginas, lezen, opmaken, tekenen, beste, bouwen + beste);
        heleSet8 = bouwen + beste;
    }
    // The same RTF and PDF bytes written to files, as the yardstick of the whole run.
    {
        QTemporaryDir map;
        std::size_t rtfBytes = 0, pdfBytes = 0;
        const auto t = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < documenten.size(); ++i) {
            std::ofstream rtfUit(map.filePath(QString("d%1.rtf").arg(i)).toStdString(), std::ios::binary);
            for (const std::string& regel : documenten[i]) {
                rtfUit << regel << "\r\n";
                rtfBytes += regel.size() + 2;
            }
            std::ofstream pdfUit(map.filePath(QString("d%1.pdf").arg(i)).toStdString(), std::ios::binary);
            pdfUit.write(pdfs[i].constData(), pdfs[i].size());
            pdfBytes += static_cast<std::size_t>(pdfs[i].size());
        }
        const double schrijven = Seconden(t);
        std::printf("bytes: RTF %zu, PDF %zu; writing them to files %.4f s; whole set on 8 threads / writing = %.0f\n",
                    rtfBytes, pdfBytes, schrijven, schrijven > 0 ? heleSet8 / schrijven : 0.0);
    }

    // Phase 3: the dialog's road, as the user waits for it.
    {
        QTemporaryDir teksten;
        AfdrukDialoogDiensten().TekstenMap = [&teksten] { return teksten.path().toStdString(); };
        AfdrukDialoogDiensten().BrievenMap = [&map] { return map.path().toStdString(); };
        TPdfRonde beste;
        beste.Wand = 1e9;
        for (int ronde = 0; ronde < 3; ++ronde) {
            const TPdfRonde r = PdfRonde();
            std::printf("print dialog, every part to PDF: %d files; button to last file %.3f s wall, %.3f s "
                        "processor\n", r.Bestanden, r.Wand, r.Processor);
            if (r.Wand < beste.Wand)
                beste = r;
        }
        std::printf("print dialog, every part to PDF: best of 3 %.3f s (target under 0.3 s)\n", beste.Wand);
        AfdrukDialoogDiensten() = {};
    }
    ZetAfdrukWinstData({});
    ZetRapportInstellingenBron({});
    VrijAangifte();
    return 0;
}
