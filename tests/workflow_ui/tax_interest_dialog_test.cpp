// "Belastingrente berekening" and its "Afdrukvoorbeeld", run modally offscreen on the line renderer's screen
// output.

#include "dialog_runner.h"

#include "common/widget_typing.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/screen_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/ui/screen_routines_ui.h"
#include "reports/line_report.h"
#include "platform/rtf/ui/program_printer.h"
#include "reports/report_services.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/line_devices.h"
#include "workflow/tax_interest.h"
#include "workflow/ui/tax_interest_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <fstream>

namespace halvorin::testing {
namespace {

// Whether the print preview is the active modal window and shows; `voorbeeld` gets that window (or null).
bool VoorbeeldZichtbaar(TfrmBelRenteSchermAf*& voorbeeld)
{
    voorbeeld = qobject_cast<TfrmBelRenteSchermAf*>(QApplication::activeModalWidget());
    return voorbeeld != nullptr && voorbeeld->isVisible();
}

class BelastingrenteDialoog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", map_.path().toUtf8());
        VergeetCSIDL();
        StartFormsEenheid();
        HerstelVarList();
        InstalleerLijnApparaten();
        ApparaatMaten().Zoom = 100;
        Belastingrente() = TBelastingrente{};
        // The case of the last run: a VPB provisional assessment after the return, conform.
        TBelastingrenteGegevens g;
        g.Belastingsoort = "v";
        g.TypeAanslag = "2";
        g.AanslagConform = "j";
        g.GebrokenBoekjaar = "n";
        g.Belastingjaar = 2021;
        g.DatumIndiening = "01042022";
        g.DagtekeningAanslag = "01102022";
        g.AanslagBedrag = 100000;
        std::filesystem::create_directories(Map());
        std::ofstream(Map() / "BelastingRente2022", std::ios::binary) << BelastingrenteInhoud(g);
    }
    std::filesystem::path Map() { return std::filesystem::path(map_.path().toStdString()) / "Halvorin" / "Instellingen"; }
    static void Typ(TKolomGrid* grid, const QString& tekst) { ::halvorin::testing::Typ(grid, 0, 0, tekst); }

    QTemporaryDir map_;
    ScopedRecordingInteraction meldingen_;
};

TEST_F(BelastingrenteDialoog, ShowsTheLastCaseRecomputesOnEditAndStoresItOnClose)
{
    TdlgBelastingRente d;
    RunModaal(d, nullptr, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Belastingrente berekening"));
            EXPECT_EQ(d.ErgBelastingsoort->ItemIndex(), 1);
            EXPECT_EQ(d.ERgTypeAanslag->ItemIndex(), 1);
            EXPECT_TRUE(d.lblHefOpslagDirectory->text().endsWith(QStringLiteral("BelastingRente2022")));
            EXPECT_TRUE(d.lblHefOpslagDirectory->text().startsWith(QStringLiteral("Opgeslagen in bestand: ")));
            EXPECT_EQ(d.clBrVanDatum->text(), QStringLiteral("01/07/2022"));
            EXPECT_EQ(d.clBrTotDatum->text(), QStringLiteral("12/08/2022"));
            EXPECT_EQ(d.NlDatumIndieningString->text(), QStringLiteral("Datum indiening aangifte"));
            EXPECT_TRUE(d.ErgGebrokenBoekjaar->isVisible());
            EXPECT_FALSE(d.KgEindDatum->isVisible()) << "no broken year";
            EXPECT_TRUE(d.rgAanslagConform->isVisible());
            EXPECT_EQ(Belastingrente().RenteStatus, 1);
            std::fprintf(stderr, "PROBE cel=[%s] editor=%d focus=%d\n", d.kgBelastingBedrag->GetCells(0, 0).c_str(),
                         d.kgBelastingBedrag->Editor() && d.kgBelastingBedrag->Editor()->isVisible(),
                         d.kgBelastingBedrag->hasFocus());
            Schermafdruk(d, "belastingrente_dialoog.png");
        },
        [&] {
            // Kind 5: neither the date of the request nor the conform question.
            d.ERgTypeAanslag->Knop(4)->click();
            QApplication::processEvents();
        },
        {[&] {
             EXPECT_EQ(Belastingrente().Gegevens.TypeAanslag, "5");
             EXPECT_FALSE(d.kgDatumIndiening->isVisible());
             EXPECT_FALSE(d.NlDatumIndieningString->isVisible());
             EXPECT_FALSE(d.rgAanslagConform->isVisible());
             EXPECT_FALSE(d.NlAanslagConformaangifte->isVisible());
             // A broken year shows its end date; the amount typed reaches the record.
             d.ErgGebrokenBoekjaar->Knop(0)->click();
             QApplication::processEvents();
             EXPECT_TRUE(d.KgEindDatum->isVisible());
             Typ(d.kgBelastingBedrag, QStringLiteral("36000"));
             EXPECT_EQ(Belastingrente().Gegevens.AanslagBedrag, 36000);
             Schermafdruk(d, "belastingrente_navordering.png");
         },
         false, [&] { return d.ERgTypeAanslag->ItemIndex() == 4; }},
        [&] { d.bbSluiten->click(); },
    });
    TBelastingrenteGegevens terug;
    std::ifstream in(Map() / "BelastingRente2022", std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(inhoud.size(), kBelastingrenteGrootte);
    ASSERT_TRUE(LeesBelastingrenteInhoud(inhoud, terug));
    EXPECT_EQ(terug.TypeAanslag, "5");
    EXPECT_EQ(terug.GebrokenBoekjaar, "j");
    EXPECT_EQ(terug.AanslagBedrag, 36000);
}

TEST_F(BelastingrenteDialoog, PreviewPagesZoomsAndFitsTheWorkArea)
{
    TdlgBelastingRente d;
    TfrmBelRenteSchermAf* voorbeeld = nullptr;
    const auto vind = [&] { return VoorbeeldZichtbaar(voorbeeld); };
    RunModaal(d, nullptr, {
        {[&] { d.btnAfdrukVrbld->click(); }, true},
        {[&] {
             EXPECT_EQ(voorbeeld->windowTitle(), QStringLiteral("Afdrukvoorbeeld"));
             EXPECT_EQ(RegelEngine().AantalPaginas, 1);
             EXPECT_EQ(voorbeeld->LHuidigNum->text(), QStringLiteral("1"));
             EXPECT_EQ(voorbeeld->LLaatsteNum->text(), QStringLiteral("1"));
             EXPECT_FALSE(voorbeeld->spbVorige->isEnabled());
             EXPECT_FALSE(voorbeeld->spbVolgende->isEnabled());
             QTest::keyClick(voorbeeld, Qt::Key_PageDown);
             EXPECT_EQ(RegelEngine().SchermPagina, 1);
             // The page is higher than the offscreen screen: the window takes the work area's height, with scroll
             // bars, and no more than its width.
             const QRect werk = voorbeeld->screen()->availableGeometry();
             EXPECT_EQ(voorbeeld->frameGeometry().height(), werk.height());
             EXPECT_LE(voorbeeld->frameGeometry().width(), werk.width());
             EXPECT_TRUE(voorbeeld->Scroller()->verticalScrollBar()->isVisible());
             EXPECT_GT(voorbeeld->pBackGround->height(), werk.height());
             // Something was drawn on the page.
             const QImage beeld = voorbeeld->pImage->pixmap().toImage();
             ASSERT_FALSE(beeld.isNull());
             int donker = 0;
             for (int y = 0; y < beeld.height() / 3; y += 2)
                 for (int x = 0; x < beeld.width(); x += 2)
                     donker += qGray(beeld.pixel(x, y)) < 128;
             EXPECT_GT(donker, 100);
             Schermafdruk(*voorbeeld, "belastingrente_voorbeeld.png");

             voorbeeld->spbVergroten->click();
             EXPECT_EQ(ApparaatMaten().Zoom, 111);
             voorbeeld->spbVergroten->click();
             EXPECT_EQ(ApparaatMaten().Zoom, 123);
             QTest::keyClick(voorbeeld, Qt::Key_Space);
             EXPECT_EQ(ApparaatMaten().Zoom, 100);
             QTest::keyClick(voorbeeld, Qt::Key_Minus);
             EXPECT_EQ(ApparaatMaten().Zoom, 90);
             voorbeeld->spbSchaal100->click();
             EXPECT_EQ(ApparaatMaten().Zoom, 100);
             voorbeeld->ButPrnAnnuleer->click();
         },
         false, vind},
        {[&] { d.bbSluiten->click(); }, false, [&] { return QApplication::activeModalWidget() == &d; }},
    });
}

// The case typed as a user types it: Vpb, final assessment dated 01-03-2025 of 77,000, return filed 30-05-2022,
// not conform. The screen shows the interest of each rate period as the printout does, and the 102 days after
// the rate table's last date in a row of their own with the reason: never only a smaller figure.
TEST_F(BelastingrenteDialoog, TheDaysAfterTheRateTableAreShownWithTheRateOfEachPeriod)
{
    TdlgBelastingRente d;
    const auto rijen = [&] {
        std::vector<std::string> uit;
        for (const auto& regel : d.PeriodeRegels) {
            if (!regel[0]->isVisible())
                continue;
            std::string tekst;
            for (QLabel* l : regel)
                tekst += (tekst.empty() ? "" : " ") + l->text().toStdString();
            uit.push_back(tekst);
        }
        return uit;
    };
    RunModaal(d, nullptr, {
        [&] {
            QTest::mouseClick(d.ErgBelastingsoort->Knop(1), Qt::LeftButton);
            QTest::mouseClick(d.ERgTypeAanslag->Knop(2), Qt::LeftButton);
            Typ(d.kgDagTekening, QStringLiteral("01032025"));
            Typ(d.kgBelastingBedrag, QStringLiteral("77000"));
            Typ(d.kgDatumIndiening, QStringLiteral("30052022"));
            QTest::mouseClick(d.rgAanslagConform->Knop(1), Qt::LeftButton);
            QApplication::processEvents();
        },
        [&] {
            EXPECT_EQ(d.clBrVanDatum->text(), QStringLiteral("01/07/2022"));
            EXPECT_EQ(d.clBrTotDatum->text(), QStringLiteral("12/04/2025"));
            EXPECT_EQ(Belastingrente().RenteAfgerond, 15400);
            EXPECT_TRUE(d.pnlPerioden->isVisible());
            EXPECT_EQ(rijen(), (std::vector<std::string>{"Van Tot en met Dagen Perc. Rente",
                                                         "01/07/2022 31/12/2024 900 8,00% 15400,00",
                                                         "01/01/2025 12/04/2025 102 onbekend niet berekend"}));
            EXPECT_TRUE(d.LNietBerekend->isVisible());
            EXPECT_EQ(d.LNietBerekend->text().toStdString(),
                      "Over 102 dagen, van 01-01-2025 t/m 12-04-2025, is geen belastingrente berekend: na 31-12-2024 "
                      "is geen rentepercentage bekend.");
            Schermafdruk(d, "belastingrente_na_tabel.png");
            // Tax year 2020 with the assessment dated inside the table: two rate periods, every day counted, no
            // note.
            Typ(d.kgBeljaar, QStringLiteral("2020"));
            Typ(d.kgDagTekening, QStringLiteral("01032022"));
            QApplication::processEvents();
        },
        [&] {
            EXPECT_EQ(Belastingrente().Periode.TotDatum, "12042022");
            EXPECT_FALSE(d.LNietBerekend->isVisible());
            const std::vector<std::string> r = rijen();
            ASSERT_EQ(r.size(), 3u) << ::testing::PrintToString(r);
            EXPECT_EQ(r[1].rfind("01/07/2021 31/12/2021 ", 0), 0u) << r[1];
            EXPECT_NE(r[1].find(" 4,00% "), std::string::npos) << r[1];
            EXPECT_EQ(r[2].rfind("01/01/2022 12/04/2022 ", 0), 0u) << r[2];
            EXPECT_NE(r[2].find(" 8,00% "), std::string::npos) << r[2];
            d.bbSluiten->click();
        },
    });
}

// The rows that come and go with the choices ("Gebroken boekjaar?" with "Vpb", "Tot (ddmmjj)" with a broken
// year, the date of filing and "Aanslag conform?" with the kind of assessment) keep their space: a click on a
// choice leaves every field where it was, so that the next click lands in the field the user aimed at.
TEST_F(BelastingrenteDialoog, AChoiceThatShowsOrHidesARowLeavesEveryFieldWhereItWas)
{
    TBelastingrenteGegevens g;
    g.Belastingsoort = "i";
    g.TypeAanslag = "5";
    g.GebrokenBoekjaar = "n";
    g.Belastingjaar = 2021;
    std::ofstream(Map() / "BelastingRente2022", std::ios::binary | std::ios::trunc) << BelastingrenteInhoud(g);
    TdlgBelastingRente d;
    const auto plaatsen = [&] {
        std::vector<QRect> uit;
        for (QWidget* w : std::initializer_list<QWidget*>{d.kgBeljaar, d.ErgGebrokenBoekjaar, d.KgEindDatum,
                                                         d.ERgTypeAanslag, d.kgDagTekening, d.kgBelastingBedrag,
                                                         d.kgDatumIndiening, d.rgAanslagConform, d.KgWettelijk})
            uit.emplace_back(w->mapTo(&d, QPoint(0, 0)), w->size());
        return uit;
    };
    std::vector<QRect> voor;
    QPoint bedrag;
    RunModaal(d, nullptr, {
        [&] {
            EXPECT_FALSE(d.ErgGebrokenBoekjaar->isVisible());
            EXPECT_FALSE(d.kgDatumIndiening->isVisible());
            voor = plaatsen();
            bedrag = d.kgBelastingBedrag->mapTo(&d, d.kgBelastingBedrag->rect().center());
            QTest::mouseClick(d.ErgBelastingsoort->Knop(1), Qt::LeftButton);
            QApplication::processEvents();
        },
        [&] {
            EXPECT_TRUE(d.ErgGebrokenBoekjaar->isVisible());
            EXPECT_EQ(plaatsen(), voor) << "after Vpb";
            // The next click, where the amount was, lands in the amount.
            QWidget* geraakt = d.childAt(bedrag);
            ASSERT_NE(geraakt, nullptr);
            EXPECT_TRUE(geraakt == d.kgBelastingBedrag || d.kgBelastingBedrag->isAncestorOf(geraakt))
                << geraakt->objectName().toStdString();
            QTest::mouseClick(d.ErgGebrokenBoekjaar->Knop(0), Qt::LeftButton);
            QApplication::processEvents();
        },
        [&] {
            EXPECT_TRUE(d.KgEindDatum->isVisible());
            EXPECT_EQ(plaatsen(), voor) << "after a broken year";
            QTest::mouseClick(d.ERgTypeAanslag->Knop(1), Qt::LeftButton);
            QApplication::processEvents();
        },
        [&] {
            EXPECT_TRUE(d.kgDatumIndiening->isVisible());
            EXPECT_TRUE(d.rgAanslagConform->isVisible());
            EXPECT_EQ(plaatsen(), voor) << "after kind 2";
            Schermafdruk(d, "belastingrente_vpb_gebroken.png");
            d.bbSluiten->click();
        },
    });
}

// The preview fits the screen it opens on with its frame: its bottom row ("Laatste pagina") on the screen. On a
// desktop the window manager frames a window only after it was shown, so that its frame is not known when the
// preview sizes itself to the page: the main window's frame counts for it until then.
TEST_F(BelastingrenteDialoog, ThePreviewFitsTheScreenWithItsFrame)
{
    QWidget hoofd;
    hoofd.resize(400, 300);
    hoofd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd));
    const QPointer<QWidget> vorige = ApplicatieHoofdForm;
    ApplicatieHoofdForm = &hoofd;
    const QMargins rand(hoofd.geometry().left() - hoofd.frameGeometry().left(),
                        hoofd.geometry().top() - hoofd.frameGeometry().top(),
                        hoofd.frameGeometry().right() - hoofd.geometry().right(),
                        hoofd.frameGeometry().bottom() - hoofd.geometry().bottom());
    ASSERT_FALSE(rand.isNull()) << "the screen frames its windows";
    const QRect werk = hoofd.screen()->availableGeometry();
    {
        // Not yet framed: a page higher than the screen.
        TfrmBelRenteSchermAf voorbeeld;
        voorbeeld.pBackGround->resize(700, werk.height() + 400);
        ASSERT_EQ(voorbeeld.frameGeometry(), voorbeeld.geometry());
        voorbeeld.PasAanPagina();
        EXPECT_LE(voorbeeld.geometry().height() + rand.top() + rand.bottom(), werk.height());
    }
    TdlgBelastingRente d;
    TfrmBelRenteSchermAf* voorbeeld = nullptr;
    const auto vind = [&] { return VoorbeeldZichtbaar(voorbeeld); };
    RunModaal(d, nullptr, {
        {[&] { QTest::mouseClick(d.btnAfdrukVrbld, Qt::LeftButton); }, true},
        {[&] {
             EXPECT_TRUE(werk.contains(voorbeeld->frameGeometry()))
                 << voorbeeld->frameGeometry().y() << "+" << voorbeeld->frameGeometry().height() << " on "
                 << werk.height();
             const QRect laatste(voorbeeld->LLaatsteNum->mapToGlobal(QPoint(0, 0)), voorbeeld->LLaatsteNum->size());
             EXPECT_TRUE(voorbeeld->LLaatsteNum->isVisible());
             EXPECT_TRUE(werk.contains(laatste)) << laatste.bottom() << " below " << werk.bottom();
             Schermafdruk(*voorbeeld, "belastingrente_voorbeeld_scherm.png");
             QTest::mouseClick(voorbeeld->ButPrnAnnuleer, Qt::LeftButton);
         },
         false, vind},
        {[&] { d.bbSluiten->click(); }, false, [&] { return QApplication::activeModalWidget() == &d; }},
    });
    ApplicatieHoofdForm = vorige;
}

// "Afdrukken" on a machine without a printer says so in Dutch with what to do, without the name of a routine; the
// preview offers the printout as a PDF file as the list previews do: named by the user, written whole.
class BelRenteVoorbeeldNaarPdf : public TfrmBelRenteSchermAf {
public:
    std::string gekozen;
    std::string voorgesteld;

protected:
    bool KiesPdfBestand(std::string& bestand) override
    {
        voorgesteld = bestand;
        bestand = gekozen;
        return true;
    }
};

TEST_F(BelastingrenteDialoog, WithoutAPrinterAfdrukkenSaysWhatToDoAndThePreviewSavesAPdf)
{
    ASSERT_TRUE(Printer().PrinterNaam().empty()) << "a machine without a printer";
    TdlgBelastingRente d;
    RunModaal(d, nullptr, {
        [&] {
            meldingen_->Wis();
            QTest::mouseClick(d.btnAfdrukken, Qt::LeftButton);
            QApplication::processEvents();
        },
        [&] { d.bbSluiten->click(); },
    });
    const auto meldingen = meldingen_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_EQ(meldingen[0].tekst, "Er is geen printer beschikbaar, dus er kan niet worden afgedrukt.\r\nInstalleer een "
                                  "printer en probeer het opnieuw, of bewaar de afdruk vanuit het afdrukvoorbeeld als "
                                  "Pdf-bestand.");
    EXPECT_EQ(meldingen[0].dialoogSoort, mtInformation);

    const PdfSchrijverMaker vorige = ZetPdfSchrijverMaker([] { return std::make_unique<THlvPdfWriter>(); });
    BelRenteVoorbeeldNaarPdf voorbeeld;
    voorbeeld.gekozen = (std::filesystem::path(map_.path().toStdString()) / "Belastingrente.pdf").string();
    voorbeeld.show();
    QApplication::processEvents();
    ASSERT_TRUE(voorbeeld.btnPdf->isVisible());
    meldingen_->Wis();
    QTest::mouseClick(voorbeeld.btnPdf, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(std::filesystem::path(voorbeeld.voorgesteld).filename().string(), "Belastingrente");
    EXPECT_TRUE(meldingen_->Meldingen().empty());
    std::ifstream pdf(voorbeeld.gekozen, std::ios::binary);
    std::string begin(5, '\0');
    pdf.read(begin.data(), 5);
    EXPECT_EQ(begin, "%PDF-");
    EXPECT_EQ(RegelEngine().OutputSoort, 0);
    ZetPdfSchrijverMaker(vorige);
}

} // namespace
} // namespace halvorin::testing
