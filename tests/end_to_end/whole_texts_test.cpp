// What the company page and the print dialog show, in the program as its entry routine installs it: each caption
// and value whole at the normal and the largest character size, the print dialog's warning bar with its word in
// the dialog's characters, and the company page up to date at once after "Bedrijfsgegevens" changed the name.

#include "pdf_printing.h"
#include "program_start.h"

#include "common/pixel_contrast.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/text_encoding.h"
#include "foundation/str_types.h"
#include "forms/text_input_guard.h"
#include "foundation/ui/screen_routines_ui.h"
#include "printouts/ui/print_dialog.h"
#include "screens/ui/list_row_dialog.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-heel");

// A company name as long as the company data hold it (50 characters).
const QString kLangeNaam = QStringLiteral("Drukkerij en Uitgeverij Het Anker Zwolle-Noord B.V");

// The program on a fresh home with a new return for a company of a long name.
class HeleTeksten : public TProgrammaStart<> {
protected:
    HeleTeksten() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}, {"Wilt u het bestand opslaan?", mrNo}};
    }
    void SetUp() override
    {
        TProgrammaStart::SetUp();
        QDir().mkpath(kFotoMap);
    }
    static void Foto(QWidget* w, const QString& naam) { FotoIn(kFotoMap, w, naam); }
    static QPushButton* Knop(QWidget* dialoog, const QString& tekst) { return KnopMetTekst(dialoog, tekst); }
    // "Voorkeuren": the largest character size or the default one, and a colour scheme ("Wit" first, "Zwart"
    // fourth).
    void Grootte(bool grootste, int kleur = 0)
    {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([grootste, kleur](TfrmInstellingen& d) {
                                              if (grootste) {
                                                  d.TrackBarSize()->setFocus();
                                                  QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                              } else {
                                                  Klik(Knop(&d, QStringLiteral("Standaardwaarden")));
                                              }
                                              Klik(d.Kleur()->button(kleur));
                                              Klik(Knop(&d, QStringLiteral("OK")));
                                          })}));
        QApplication::processEvents();
    }
    TsubFrmVastgeg* Bedrijfspagina(TXqHoofdForm& hoofd)
    {
        EXPECT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
        QApplication::processEvents();
        return dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    }
};

// On the larger screen the largest character size is offered too.
class HeleTekstenGroot : public HeleTeksten {
protected:
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size() != QSize(1600, 1000))
            GTEST_SKIP() << "runs on its 1600 x 1000 screen";
        HeleTeksten::SetUp();
    }
};

// The text of the one cell of a grid of one row.
std::string Cel(TKolomGrid* grid) { return TrimSpaties(grid->GetCells(0, grid->Model().GridRij(0))); }

// The texts of a page that do not show whole: a caption narrower than its text, a text cell of one row
// narrower than the text it holds, an entry cell's editor that does not cover its cell; one line each.
std::vector<std::string> NietHeel(QWidget* pagina)
{
    std::vector<std::string> uit;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = dynamic_cast<THlvCustomLabel*>(w)) {
            const QString tekst = NaarQString(TrimSpaties(label->Caption()));
            const int nodig = QFontMetrics(label->font()).horizontalAdvance(tekst);
            if (!tekst.isEmpty() && label->width() < nodig)
                uit.push_back("label: " + tekst.toStdString() + " (" + std::to_string(label->width()) + " < " +
                              std::to_string(nodig) + ")");
        } else if (auto* grid = dynamic_cast<TKolomGrid*>(w); grid && grid->RijCount() == 1) {
            // A shown editor stands over its whole cell.
            if (QLineEdit* editor = grid->Editor(); editor && editor->isVisible()) {
                const TGridCoord cel = grid->Model().Current();
                const QRect plek = grid->CellRect(cel.X, cel.Y);
                if (editor->geometry() != plek)
                    uit.push_back(grid->objectName().toStdString() + " editor: " + editor->text().toStdString() +
                                  " (" + std::to_string(editor->width()) + " wide over a cell of " +
                                  std::to_string(plek.width()) + ")");
            }
            const QFontMetrics maat(grid->font());
            for (int k = 0; k < grid->KolomCount(); ++k) {
                const QString tekst = NaarQString(TrimSpaties(grid->GetCells(k, grid->Model().GridRij(0))));
                const QRect cel = grid->CellRect(k, grid->Model().GridRij(0));
                const int nodig = maat.horizontalAdvance(tekst) + 2;
                if (!tekst.isEmpty() && cel.width() < nodig)
                    uit.push_back(grid->objectName().toStdString() + "[" + std::to_string(k) + "]: " +
                                  tekst.toStdString() + " (" + std::to_string(cel.width()) + " < " +
                                  std::to_string(nodig) + ")");
            }
        }
    }
    return uit;
}

// The company page of a company with a name as long as the company data hold it, at the default and at the
// largest character size: "Naam onderneming" and every other caption show whole, and so do the name and every
// other value in its cell (the dates in their editors too).
TEST_F(HeleTekstenGroot, TheCompanyPageShowsItsCaptionsAndTheWholeNameAtEachSize)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(kLangeNaam);
    if (HasFatalFailure())
        return;
    for (const bool grootste : {false, true}) {
        SCOPED_TRACE(grootste ? "largest" : "default");
        if (grootste) {
            Grootte(true);
            ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
        }
        TsubFrmVastgeg* pagina = Bedrijfspagina(hoofd);
        ASSERT_NE(pagina, nullptr);
        Foto(&hoofd, grootste ? QStringLiteral("bedrijf_13.png") : QStringLiteral("bedrijf_9.png"));
        EXPECT_EQ(Cel(pagina->kgNaam), kLangeNaam.toStdString());
        EXPECT_EQ(NietHeel(pagina->Notebook()->currentWidget()), std::vector<std::string>());
    }
}

// The print dialog of a return whose checks warn, at the default size in "Wit", at the largest in "Wit" and in
// "Zwart": the red warning bar shows its word whole, in the dialog's own characters, readable on its red.
TEST_F(HeleTekstenGroot, ThePrintDialogsWarningBarShowsItsWordAtEachSizeAndScheme)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    struct TStand {
        bool Grootste;
        int Kleur;
        const char* Foto;
    };
    for (const TStand& stand : {TStand{false, 0, "druk_9_wit.png"}, TStand{true, 0, "druk_13_wit.png"},
                                TStand{true, 3, "druk_13_zwart.png"}}) {
        SCOPED_TRACE(stand.Foto);
        Grootte(stand.Grootste, stand.Kleur);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&](TkxDruk& d) {
                             QApplication::processEvents();
                             Foto(&d, QString::fromLatin1(stand.Foto));
                             QLabel* balk = d.lbWaarschuwing;
                             ASSERT_TRUE(balk->isVisible());
                             EXPECT_EQ(balk->font().pointSize(), d.font().pointSize());
                             const QFontMetrics maat(balk->font());
                             EXPECT_GE(balk->width(), maat.horizontalAdvance(balk->text()));
                             EXPECT_GE(balk->height(), maat.height());
                             // White on red: the word is there in the pixels of the bar.
                             EXPECT_GE(TekstContrast(balk->grab().toImage(), balk->rect()), 4.5);
                             Klik(d.btSluiten);
                         })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
}

// "Bedrijfsgegevens" > "Wijzigen" on the company page: the name typed over with the keys and confirmed with Ok is
// what the page, its heading and the main window's heading show at once, without the return opened again.
TEST_F(HeleTeksten, TheCompanyPageShowsTheChangedNameAtOnce)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TsubFrmVastgeg* pagina = Bedrijfspagina(hoofd);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(Cel(pagina->kgNaam), "Drukkerij Het Anker B.V.");
    const QString nieuw = QStringLiteral("Drukkerij De Zwaluw B.V.");
    ASSERT_TRUE(SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                                 TypInCel(d.kgbedrijfsnaam, 0, 0, nieuw);
                                 Klik(d.bbOk);
                             })},
                             [&] { Klik(pagina->btnWijzigen); }))
        << ::testing::PrintToString(gebruiker_.meldingen);
    QApplication::processEvents();
    ASSERT_EQ(hoofd.HuidigeSubForm(), pagina);
    Foto(&hoofd, QStringLiteral("naam_gewijzigd.png"));
    EXPECT_EQ(Cel(pagina->kgNaam), nieuw.toStdString());
    EXPECT_EQ(TrimSpaties(pagina->lblNaam->Caption()), nieuw.toStdString());
    EXPECT_EQ(hoofd.HeaderCaption(), nieuw.toStdString());
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = '" + nieuw.toStdString() + "'"));
}

// "Gegevens jaarstuk" shows the whole name of a company whose name is as long as the company data hold it. On the
// innovation box's page a value beside the list's buttons stays clear of them, and its dialog holds its fields
// within its own edge.
TEST_F(HeleTeksten, TheAnnualAccountsPageShowsTheWholeNameAndTheInnovationBoxKeepsItsFieldsInView)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(kLangeNaam);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
    QApplication::processEvents();
    Foto(&hoofd, QStringLiteral("gegevens_jaarstuk.png"));
    EXPECT_EQ(NietHeel(hoofd.HuidigeSubForm()), std::vector<std::string>());

    ASSERT_TRUE(hoofd.GaNaarPagina("Spec. Innovatiebox"));
    QApplication::processEvents();
    Foto(&hoofd, QStringLiteral("innovatiebox.png"));
    QWidget* pagina = nullptr;
    for (QTreeWidget* lijst : hoofd.HuidigeSubForm()->findChildren<QTreeWidget*>())
        if (lijst->isVisible())
            pagina = lijst->parentWidget();
    ASSERT_NE(pagina, nullptr);
    QPushButton* toevoegen = nullptr;
    for (QPushButton* knop : pagina->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (knop->text() == QStringLiteral("Toevoegen"))
            toevoegen = knop;
        for (TCalcLabel* waarde : pagina->findChildren<TCalcLabel*>(Qt::FindDirectChildrenOnly)) {
            if (waarde->isVisible()) {
                EXPECT_FALSE(waarde->geometry().intersects(knop->geometry()))
                    << knop->text().toStdString() << " at " << waarde->x() << "," << waarde->y();
            }
        }
    }
    ASSERT_NE(toevoegen, nullptr);
    Klik(toevoegen);
    TSpOthersDlg* dialoog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialoog = [] {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (auto* d = dynamic_cast<TSpOthersDlg*>(w); d && d->isVisible())
                                         return d;
                                 return static_cast<TSpOthersDlg*>(nullptr);
                             }()) != nullptr,
                             10000);
    QApplication::processEvents();
    Foto(dialoog, QStringLiteral("innovatiebox_regel.png"));
    for (TKolomGrid* veld : dialoog->findChildren<TKolomGrid*>()) {
        if (veld->isVisible()) {
            EXPECT_LE(veld->mapTo(dialoog, QPoint(veld->width(), 0)).x(), dialoog->width())
                << veld->objectName().toStdString();
        }
    }
    dialoog->close();
    QApplication::processEvents();
}

// A company name typed past the fifty characters the company data hold: each key past them is refused with a
// beep and the field's note, as a character the field does not take; the fifty typed stay.
TEST_F(HeleTeksten, ANameTypedPastItsLengthIsRefusedAloud)
{
    Start();
    int piepen = 0;
    const std::function<void()> vorigePiep = TKolomGrid::Piep;
    TKolomGrid::Piep = [&piepen] { ++piepen; };
    const QString zestig = kLangeNaam + QStringLiteral(" Holding N");
    ASSERT_EQ(zestig.size(), 60);
    std::string getypt;
    QString notitie;
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"), QStringLiteral("Anker 2021"),
                   {Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                       KlikCel(d.kgbedrijfsnaam, 0, 0);
                       SelecteerWaardeNaKlik();
                       TypToetsen(zestig);
                       DrukToets(Qt::Key_Tab);
                       notitie = LaatsteOnbewaarbaarNotitie();
                       getypt = TrimSpaties(d.kgbedrijfsnaam->GetCells(0, d.kgbedrijfsnaam->Model().GridRij(0)));
                   })});
    TKolomGrid::Piep = vorigePiep;
    EXPECT_EQ(getypt, kLangeNaam.toStdString());
    EXPECT_EQ(piepen, 10);
    EXPECT_EQ(notitie.toStdString(), "Dit veld bevat ten hoogste 50 tekens.");
}

// A word of a page of a PDF and where it stands (points from the top left).
struct TWoord {
    QString Tekst;
    double X0, Y0, X1;
};

// The words of the first page of a PDF, as poppler's text tool places them.
std::vector<TWoord> WoordenVanEersteBlad(const std::string& pdf)
{
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), QString::fromStdString(pdf),
                                              QStringLiteral("-")});
    EXPECT_TRUE(tekst.waitForFinished(60000));
    const QString html = QString::fromUtf8(tekst.readAllStandardOutput());
    static const QRegularExpression woord(QStringLiteral(
        R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)x"));
    std::vector<TWoord> uit;
    for (auto m = woord.globalMatch(html); m.hasNext();) {
        const auto g = m.next();
        uit.push_back({g.captured(4), g.captured(1).toDouble(), g.captured(2).toDouble(), g.captured(3).toDouble()});
    }
    return uit;
}

// The printed return of a company whose name is as long as the company data hold it: on its first page the name
// stays left of the identification box's middle rule, and that rule stands on the name's lines where it stands
// on the others (beside "Fiscaal nummer"), read from the words of the PDF.
TEST_F(HeleTeksten, ThePrintedReturnKeepsALongNameWithinItsField)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(kLangeNaam);
    if (HasFatalFailure())
        return;
    const TGeenMapOpener geenOpener;
    auto gestart = std::make_shared<bool>(false);
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btVerwijderen);
                                         Vink(d.Vakje(0));
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    const std::filesystem::path pdf = TekstNaarPad(hoofd.DirTeksten) / "Pdf bestanden" /
                                      TekstNaarPad(kLangeNaam.toStdString() + "_812345678") / "Aangifte.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf.string();
    QProcess beeld;
    beeld.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QString::fromStdString(pdf.string()),
                                             kFotoMap + QStringLiteral("/aangifte_blad1")});
    EXPECT_TRUE(beeld.waitForFinished(60000));
    const std::vector<TWoord> woorden = WoordenVanEersteBlad(pdf.string());
    // The rule right of a word on its line: the nearest bar to its right.
    const auto regelNa = [&](const TWoord& w) -> const TWoord* {
        const TWoord* balk = nullptr;
        for (const TWoord& b : woorden)
            if (b.Tekst == QStringLiteral("|") && std::abs(b.Y0 - w.Y0) < 3 && b.X0 > w.X1 && (!balk || b.X0 < balk->X0))
                balk = &b;
        return balk;
    };
    const TWoord* fiscaal = nullptr;
    for (const TWoord& w : woorden)
        if (!fiscaal && w.Tekst == QStringLiteral("Fiscaal"))
            fiscaal = &w;
    ASSERT_NE(fiscaal, nullptr);
    double midden = 0;
    for (const TWoord& b : woorden)
        if (b.Tekst == QStringLiteral("|") && std::abs(b.Y0 - fiscaal->Y0) < 3 && b.X1 < fiscaal->X0)
            midden = std::max(midden, b.X0);
    ASSERT_GT(midden, 0);
    for (const QString& deel : kLangeNaam.split(QLatin1Char(' '))) {
        SCOPED_TRACE(deel.toStdString());
        const auto w = std::find_if(woorden.begin(), woorden.end(), [&](const TWoord& x) { return x.Tekst == deel; });
        ASSERT_NE(w, woorden.end());
        EXPECT_LT(w->X1, midden);
        const TWoord* balk = regelNa(*w);
        ASSERT_NE(balk, nullptr);
        EXPECT_NEAR(balk->X0, midden, 1.0);
    }
}

// On a screen of 1024 by 768.
class KleinScherm : public HeleTeksten {
protected:
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size() != QSize(1024, 768))
            GTEST_SKIP() << "runs on its 1024 x 768 screen";
        HeleTeksten::SetUp();
    }
};

// "Bedrijfsgegevens" on a screen narrower than its fields: the dialog stays within the screen with its buttons
// (Help too) in view, and its fields scroll, so that the address fields are reached.
TEST_F(KleinScherm, TheCompanyDialogFitsTheScreenAndScrollsItsFields)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TsubFrmVastgeg* pagina = Bedrijfspagina(hoofd);
    ASSERT_NE(pagina, nullptr);
    const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                                 QApplication::processEvents();
                                 Foto(&d, QStringLiteral("bedrijfsgegevens_1024.png"));
                                 EXPECT_LE(d.width(), scherm.width());
                                 for (QWidget* knop : {static_cast<QWidget*>(d.bbOk), static_cast<QWidget*>(d.bbHelp)}) {
                                     const QRect plek(knop->mapToGlobal(QPoint(0, 0)), knop->size());
                                     EXPECT_TRUE(scherm.contains(plek)) << knop->objectName().toStdString();
                                     EXPECT_EQ(knop->visibleRegion().boundingRect(), knop->rect());
                                 }
                                 // The address fields come into view as the fields scroll.
                                 d.sbVelden->ensureWidgetVisible(d.kgAdres);
                                 QApplication::processEvents();
                                 const QRect adres(d.kgAdres->mapTo(&d, QPoint(0, 0)), d.kgAdres->size());
                                 EXPECT_TRUE(d.rect().contains(adres));
                                 Klik(d.bbCancel);
                             })},
                             [&] { Klik(pagina->btnWijzigen); }))
        << ::testing::PrintToString(gebruiker_.meldingen);
}

} // namespace
} // namespace halvorin::testing
