#include "printouts/fixtures.h"
#include "forms/form_control_utilities.h"
#include "forms/grid_cells.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/return_form_english.h"
#include "printouts/ui/print_dialog.h"

#include "foundation/layered_settings.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_text_document.h"
#include "profit/winst_data.h"
#include "reports/report_services.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/rtf_editing_tools.h"
#include "reports/ui/rtf_editor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace halvorin {
namespace {

namespace fs = std::filesystem;
using testing::TAfdrukFixture;

void Schermafdruk(QWidget& w, const char* naam)
{
    w.grab().save(QCoreApplication::applicationDirPath() + "/" + naam);
}

// The dialog's services for a test: a texts and letters folder and a recorded opener.
class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog binds its signatory grids as every form does: the program starts the forms unit first.
        StartFormsEenheid();
        bewaard_ = AfdrukOnderdelen();
        // Every part with a printout: the return form stands in for those not yet there.
        for (int nr = 0; nr < kAantalOnderdelen; ++nr)
            RegistreerAfdrukRapport(nr, [](std::vector<std::string>* l, bool toFile, const TOnderdeelOpdracht&) {
                return std::make_unique<TkxEngAang>(l, toFile);
            });
        teksten_ = tmp_.path().toStdString() + "/Teksten";
        brieven_ = tmp_.path().toStdString() + "/Brieven";
        fs::create_directories(teksten_);
        fs::create_directories(brieven_);
        auto& d = AfdrukDialoogDiensten();
        d.TekstenMap = [this] { return teksten_; };
        d.BrievenMap = [this] { return brieven_; };
        d.OpenMap = [this](const std::string& map) { geopend_.push_back(map); return true; };
        d.ControleNiveau = [this] { return niveau_; };
        d.GegevensGewijzigd = nullptr;
    }
    void TearDown() override
    {
        AfdrukOnderdelen() = bewaard_;
        AfdrukDialoogDiensten() = {};
    }
    std::vector<TAfdrukOnderdeel> bewaard_;
    QTemporaryDir tmp_;
    std::string teksten_, brieven_;
    std::vector<std::string> geopend_;
    int niveau_ = 0;
};

TEST_F(PrintDialog, BoxesMarkersOptionsAndSettings)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::ofstream(brieven_ + "/xqBrief2.rtf") << "{\\rtf1 }";
    f.Instellingen().WriteString(f.Instellingen().pc_Sectie, "drukken", "NY");
    niveau_ = 3;
    TkxDruk d;
    d.show();
    EXPECT_TRUE(d.Vakje(0)->isChecked());
    EXPECT_FALSE(d.Vakje(1)->isChecked());
    // Letters by the template files, the fiscal-unity part only for a fiscal unity.
    EXPECT_FALSE(d.Vakje(17)->isEnabled());
    EXPECT_TRUE(d.Vakje(18)->isEnabled());
    EXPECT_FALSE(d.Vakje(23)->isEnabled());
    EXPECT_FALSE(d.Vakje(32)->isEnabled());
    EXPECT_TRUE(d.btBrieven->isEnabled());
    EXPECT_TRUE(d.lbWaarschuwing->isVisible());
    EXPECT_EQ(d.lbWaarschuwing->toolTip(), QStringLiteral("Winstaangifte is niet mogelijk"));
    // A click on the warning opens the warnings list.
    int lijst = 0;
    AfdrukDialoogDiensten().Waarschuwingen = [&lijst] { ++lijst; };
    QTest::mouseClick(d.lbWaarschuwing, Qt::LeftButton);
    EXPECT_EQ(lijst, 1);
    const std::set<int> gevuld = GevuldeOnderdelen();
    for (int nr : {4, 12, 13, 14, 24, 25, 26, 31, 32, 33, 34, 35})
        EXPECT_EQ(d.Gevuld(nr)->isVisible(), gevuld.count(nr) > 0) << nr;

    d.CheckAll(true);
    EXPECT_TRUE(d.Vakje(11)->isChecked());
    EXPECT_FALSE(d.Vakje(23)->isChecked());
    EXPECT_FALSE(d.Vakje(17)->isChecked());
    EXPECT_FALSE(d.cbEngels->isChecked());
    EXPECT_FALSE(d.cbExtern->isChecked());

    d.cbEngels->setChecked(true);
    EXPECT_FALSE(d.Vakje(11)->isChecked());
    EXPECT_FALSE(d.Vakje(11)->isEnabled());
    EXPECT_FALSE(d.Vakje(30)->isEnabled());
    d.cbExtern->setChecked(true);
    EXPECT_FALSE(d.btPrinter->isEnabled());
    EXPECT_FALSE(d.btPdf->isEnabled());
    Schermafdruk(d, "afdrukken_dialoog.png");
    d.cbExtern->setChecked(false);
    d.hide();
    const std::string& sectie = f.Instellingen().pc_Sectie;
    EXPECT_EQ(f.Instellingen().ReadString(sectie, "Engels uitvoer", ""), "Y");
    const TDrukKeuze k = LeesDrukken(f.Instellingen().ReadString(sectie, "drukken", ""));
    EXPECT_TRUE(k.Aangevinkt.count(0) && k.Aangevinkt.count(18) && !k.Aangevinkt.count(11));

    TAfdrukFixture fe("fiscale-eenheid");
    TkxDruk d2;
    d2.show();
    EXPECT_TRUE(d2.Vakje(23)->isEnabled());
    EXPECT_FALSE(d2.lbWaarschuwing->toolTip().isEmpty());
}

TEST_F(PrintDialog, ThroughTheEditorAndDirectlyToThePrinter)
{
    TAfdrukFixture f("voorbeeld-bv");
    TkxDruk d;
    d.show();
    d.CheckAll(false);
    d.Vakje(0)->setChecked(true);
    TRTFEdit& ed = d.Editor();
    ed.ToonModaal = [](QDialog& venster) {
        venster.show();
        return 0;
    };
    ASSERT_TRUE(d.PrintChecked(true));
    ASSERT_EQ(ed.Documents().size(), 1u);
    EXPECT_EQ(ed.Documents()[0]->Name, "Aangifte");
    EXPECT_EQ(ed.Tabs()->tabText(0), QStringLiteral("Aangifte"));
    EXPECT_TRUE(ed.isVisible());
    ed.hide();

    // Directly: every document is printed on the program's printer (a PDF file here).
    std::vector<std::string> titels;
    const auto drukker = ed.Drukker;
    ed.Drukker = [&](const rtf::RtfDocument&, const std::vector<int>&, const std::string& titel) {
        titels.push_back(titel);
        return true;
    };
    d.Vakje(1)->setChecked(true);
    ASSERT_TRUE(d.PrintChecked(false));
    QTRY_VERIFY_WITH_TIMEOUT(!ed.IsPrinting(), 10000);
    EXPECT_EQ(titels, (std::vector<std::string>{"Aangifte", "Opgaaf"}));
    ed.Drukker = drukker;
}

std::string PdfInfo(const std::string& bestand)
{
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(bestand)});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

// The program's PDF writer, with an act of the user at the first file written: the act is posted, so it comes in
// at the event loop's next turn, between that document and the next, as a click of the user does.
class TPdfMetAct final : public PdfSchrijver {
public:
    std::function<void()> NaEersteBestand;
    bool StartPdfPrinter(const std::string& pad, const std::string& onderwerp) override
    {
        return HlvPdfWriter().StartPdfPrinter(pad, onderwerp);
    }
    bool FinishPdfPrinter() override
    {
        const bool klaar = HlvPdfWriter().FinishPdfPrinter();
        if (NaEersteBestand)
            QMetaObject::invokeMethod(qApp, std::exchange(NaEersteBestand, nullptr), Qt::QueuedConnection);
        return klaar;
    }
    bool Rtf2Pdf(const std::vector<std::string>* regels, TMemoryStream* stream, int layout,
                 const std::string& onderwerp) override
    {
        return HlvPdfWriter().Rtf2Pdf(regels, stream, layout, onderwerp);
    }
    bool PdfPrinterAanwezig() override { return HlvPdfWriter().PdfPrinterAanwezig(); }
    std::string PdfPrinterNaam() override { return HlvPdfWriter().PdfPrinterNaam(); }
};

TEST_F(PrintDialog, PdfBatchFoldersFilesCancelAndClose)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::ZetTekst("Bedrijfsnaam", "Voorbeeld BV");
    testing::ZetTekst("Finummer", "123456789");
    ScopedRecordingInteraction ui;
    TPdfMetAct pdf;
    TkxDruk d(nullptr, &pdf);
    d.show();
    d.CheckAll(false);
    d.Vakje(0)->setChecked(true);
    d.Vakje(25)->setEnabled(true);
    d.Vakje(25)->setChecked(true);
    d.btPdf->click();
    EXPECT_EQ(d.btPdf->text(), QStringLiteral("annuleren"));
    QTRY_COMPARE_WITH_TIMEOUT(geopend_.size(), 1u, 20000);
    const std::string map = teksten_ + "/Pdf bestanden/Voorbeeld BV_123456789";
    EXPECT_EQ(geopend_[0], map);
    EXPECT_EQ(d.btPdf->text(), QStringLiteral("print naar pdf &bestand    "));
    ASSERT_TRUE(fs::exists(map + "/Aangifte.pdf"));
    EXPECT_NE(PdfInfo(map + "/Aangifte.pdf").find("Subject:         Aangifte van Voorbeeld BV (123456789)"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(map + "/Deelnemingen (Max. 99).pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 2);

    // Nothing ticked: the run ends at once; no empty folder stays behind and the user is told.
    d.CheckAll(false);
    d.btPdf->click();
    EXPECT_EQ(geopend_.size(), 1u);
    EXPECT_FALSE(fs::exists(map + "_01"));
    ASSERT_FALSE(ui->Meldingen().empty());
    EXPECT_EQ(ui->Meldingen().back().tekst, "Er is geen pdf bestand gemaakt.");

    // Between the first document and the next the window takes the user's clicks: one on the progress labels opens
    // the warnings list, and "annuleren", confirmed, stops the run there: no further document is printed.
    for (int nr : {0, 1, 4, 8, 9, 14})
        d.Vakje(nr)->setChecked(true);
    int lijst = 0;
    AfdrukDialoogDiensten().Waarschuwingen = [&lijst] { ++lijst; };
    bool tussenDocumenten = false;
    pdf.NaEersteBestand = [&] {
        tussenDocumenten = true;
        EXPECT_TRUE(d.lbPdf2->isVisible());
        QTest::mouseClick(d.lbPdf2, Qt::LeftButton);
        ui->ZetAntwoord(mrOk);
        QTest::mouseClick(d.btPdf, Qt::LeftButton);
    };
    d.btPdf->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d.PdfLoopt(), 20000);
    EXPECT_TRUE(tussenDocumenten);
    EXPECT_EQ(lijst, 1);
    EXPECT_EQ(ui->Meldingen().back().tekst, "Print naar pdf bestand annuleren?");
    EXPECT_TRUE(fs::exists(map + "_01/Aangifte.pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(map + "_01"), fs::directory_iterator()), 1);

    // Closing during a run asks the same and closes after the current document.
    d.btPdf->click();
    QTRY_VERIFY_WITH_TIMEOUT(d.Editor().IsPrinting(), 20000);
    ui->ZetAntwoord(mrOk);
    d.close();
    EXPECT_TRUE(d.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 20000);
    EXPECT_FALSE(d.PdfLoopt());
    // A folder that the closing left without any file is removed.
    const auto gesloten = fs::exists(map + "_02")
                              ? std::distance(fs::directory_iterator(map + "_02"), fs::directory_iterator())
                              : 0;
    EXPECT_LT(gesloten, 6);

    // No name and no number.
    testing::ZetTekst("Bedrijfsnaam", "");
    testing::ZetTekst("Finummer", "");
    d.show();
    d.CheckAll(false);
    d.Vakje(0)->setChecked(true);
    d.btPdf->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d.PdfLoopt(), 20000);
    const std::string leeg = teksten_ + "/Pdf bestanden/_/Aangifte.pdf";
    ASSERT_TRUE(fs::exists(leeg));
    EXPECT_NE(PdfInfo(leeg).find("Subject:         Aangifte\n"), std::string::npos);
}

// What pdfinfo says of a file but the moment it was written and its size in bytes: title, subject, creator, pages,
// paper.
std::string PdfKenmerken(const std::string& bestand)
{
    std::string kenmerken, regel;
    std::istringstream info(PdfInfo(bestand));
    while (std::getline(info, regel))
        if (regel.rfind("CreationDate:", 0) != 0 && regel.rfind("ModDate:", 0) != 0 && regel.rfind("File size:", 0) != 0)
            kenmerken += regel + "\n";
    return kenmerken;
}

// The pages of a PDF as pdftoppm draws them at 50 dots per inch.
std::vector<QImage> Paginas(const std::string& bestand, const fs::path& map)
{
    fs::create_directories(map);
    QProcess p;
    p.start("pdftoppm", {"-r", "50", "-png", QString::fromStdString(bestand), QString::fromStdString((map / "p").string())});
    p.waitForFinished(60000);
    std::vector<fs::path> namen;
    for (const auto& e : fs::directory_iterator(map))
        namen.push_back(e.path());
    std::sort(namen.begin(), namen.end());
    std::vector<QImage> paginas;
    for (const fs::path& naam : namen)
        paginas.emplace_back(QString::fromStdString(naam.string()));
    return paginas;
}

// The file of one document as the batch wrote it when it printed one document after another on this thread: the
// document read into its editor and back, printed in a PDF job on the program's printer.
void EenNaEenPdf(const TRtfFileInfo& document, const std::string& bestand, const std::string& onderwerp)
{
    rtf::RtfDocument model;
    std::string fout;
    if (!rtf::LeesRtf(document.Lines, model, fout))
        model = rtf::RtfDocument{};
    model.pagina.titelPagina = !document.HeaderOnFirst;
    QTextDocument tekst;
    rtf::VulTekstDocument(model, tekst);
    EXPECT_TRUE(HlvPdfWriter().StartPdfPrinter(bestand, onderwerp));
    EXPECT_TRUE(DrukRtfModel(rtf::LeesTekstDocument(tekst, model), {}, document.Name, fout)) << fout;
    EXPECT_TRUE(HlvPdfWriter().FinishPdfPrinter());
}

// Every part with its own printout, made on the worker threads at once: each file has the pages, title and subject
// that printing the parts one after another on the program's printer gives them, pixel for pixel, in a folder that
// holds nothing else.
TEST_F(PrintDialog, PdfBatchOnWorkerThreadsWritesThePagesOfPrintingOneByOne)
{
    TAfdrukFixture f("specificaties");
    testing::VulSpecificaties();
    testing::ZetTekst("Bedrijfsnaam", "Voorbeeld BV");
    testing::ZetTekst("Finummer", "123456789");
    InstalleerAangifteOnderdeel();
    InstalleerBrievenEnLijsten();
    ScopedRecordingInteraction ui;
    TkxDruk d;
    d.show();
    d.CheckAll(true);
    d.btPdf->click();
    QTRY_COMPARE_WITH_TIMEOUT(geopend_.size(), 1u, 60000);
    EXPECT_FALSE(d.PdfLoopt());
    const std::string map = teksten_ + "/Pdf bestanden/Voorbeeld BV_123456789";
    ASSERT_EQ(geopend_[0], map);
    const auto& documenten = d.Editor().Documents();
    ASSERT_GT(documenten.size(), 10u);
    const fs::path werk = tmp_.path().toStdString() + "/een na een";
    std::set<std::string> namen;
    std::size_t paginas = 0;
    for (std::size_t i = 0; i < documenten.size(); ++i) {
        const TRtfFileInfo& document = *documenten[i];
        SCOPED_TRACE(document.Name);
        const std::string basis = PdfBasisNaam(document.Name);
        namen.insert(TekstNaarPad(basis + ".pdf").string());
        const std::string gemaakt = TekstNaarPad(map + "/" + basis + ".pdf").string();
        const std::string verwacht = (werk / std::to_string(i)).string() + ".pdf";
        EenNaEenPdf(document, verwacht, PdfOnderwerp(basis, "Voorbeeld BV", "123456789"));
        EXPECT_EQ(PdfKenmerken(gemaakt), PdfKenmerken(verwacht));
        const std::vector<QImage> ons = Paginas(gemaakt, werk / (std::to_string(i) + "-gemaakt"));
        const std::vector<QImage> toen = Paginas(verwacht, werk / (std::to_string(i) + "-verwacht"));
        ASSERT_EQ(ons.size(), toen.size());
        ASSERT_FALSE(ons.empty());
        for (std::size_t p = 0; p < ons.size(); ++p)
            EXPECT_TRUE(ons[p] == toen[p]) << "page " << p + 1;
        paginas += ons.size();
    }
    EXPECT_GT(paginas, documenten.size());
    std::set<std::string> inMap;
    for (const auto& e : fs::directory_iterator(map))
        inMap.insert(e.path().filename().string());
    EXPECT_EQ(inMap, namen);
}

TEST_F(PrintDialog, SignatoryIsBoundAndAChangeMarksTheReturnChanged)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::ZetTekst("_Ond_AchterNaam", "Jansen");
    testing::ZetTekst("_Ond_Functie", "Directeur");
    int gewijzigd = 0;
    AfdrukDialoogDiensten().GegevensGewijzigd = [&] { ++gewijzigd; };
    {
        TkxDruk d;
        d.VolledigeInit();
        d.show();
        const auto cel = [&d](const char* grid, int kolom) {
            auto* bron = dynamic_cast<TGridCelBron*>(d.findChild<QWidget*>(QString::fromLatin1(grid)));
            return bron ? bron->GetCells(kolom, 1) : std::string("?");
        };
        EXPECT_EQ(cel("kgNaam_ond", 2), "Jansen");
        EXPECT_EQ(cel("kgFunctie_ond", 0), "Directeur");
        d.hide();
        EXPECT_EQ(gewijzigd, 0);
    }
    TkxDruk d;
    d.VolledigeInit();
    d.show();
    testing::ZetTekst("_Ond_Telefoon", "010-1234567");
    d.hide();
    EXPECT_EQ(gewijzigd, 1);

    // The letters "..." button names the own enclosure after the chosen file; the name is kept.
    std::string voorstel, map;
    d.KiesBrief = [&](const std::string& m, const std::string& v) {
        map = m;
        voorstel = v;
        return teksten_ + "/Mijn bijlage.rtf";
    };
    d.show();
    d.btBrieven->click();
    EXPECT_EQ(map, teksten_);
    EXPECT_EQ(voorstel, "Eigen bijlage");
    EXPECT_EQ(d.Vakje(20)->text(), QStringLiteral("Mijn bijlage.rtf"));
    d.hide();
    EXPECT_EQ(f.Instellingen().ReadString(f.Instellingen().pc_Sectie, "Andere brief", ""), "Mijn bijlage.rtf");
}

} // namespace
} // namespace halvorin
