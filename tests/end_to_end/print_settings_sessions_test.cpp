// The print settings over two sessions of the real program (in-process, offscreen, a fresh home, installed as the
// entry routine installs it): what the user ticked in the print dialog, the choice to keep the print settings in
// the database, and the printouts' layout that the first printout writes back, all still there after the program
// was closed and started again on the same home.

#include "pdf_printing.h"

#include "common/file_dialog_typing.h"
#include "admin/ui/db_list_print.h"
#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "foundation/ini_file.h"
#include "foundation/text_encoding.h"
#include "printouts/print_parts.h"
#include "printouts/ui/print_dialog.h"
#include "reports/print_settings.h"
#include "reports/ui/rtf_editor.h"
#include "reports/ui/print_settings_dialog.h"
#include "shell/ui/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QFileDialog>
#include <QTest>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

std::string Inhoud(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QPushButton* Knop(QWidget& w, const QString& tekst)
{
    for (QPushButton* k : w.findChildren<QPushButton*>())
        if (k->text() == tekst)
            return k;
    ADD_FAILURE() << "no button " << tekst.toStdString();
    return nullptr;
}

// Page n of a PDF rendered at 60 dpi as a PNG beside the test program (to be looked at).
QImage PdfPagina(const fs::path& pdf, int n, const char* naam)
{
    const QString pad = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                          QString::number(n), QStringLiteral("-singlefile"),
                                          QString::fromStdString(pdf.string()), pad});
    EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << pdf;
    return QImage(pad + QStringLiteral(".png"));
}

// How many pixels of the picture have exactly this colour.
int Pixels(const QImage& beeld, QRgb kleur)
{
    int aantal = 0;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            aantal += (beeld.pixel(x, y) & 0xFFFFFFu) == (kleur & 0xFFFFFFu);
    return aantal;
}

class AfdrukSessies : public TProgrammaStart<> {
protected:
    // "Bestand > Nieuw" for an existing company, Ctrl+P in the list of "Kies onderneming", "Afdrukinstellingen..."
    // of the list's print dialog: the print settings dialog, with the act `doe` there before it is closed; then
    // every window is left with its cancel button.
    void PrintInstellingen(std::function<void(TfrmPrIns&)> doe)
    {
        ASSERT_TRUE(Voer("axNieuw",
                         {Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                              Klik(w.rbBestaand);
                              Klik(w.bbVolgende);
                          }),
                          Bij<TdlgKiesBedrijfs>([](TdlgKiesBedrijfs& d) {
                              QWidget* lijst = d.DBgridKlanten;
                              lijst->setFocus();
                              QTest::keyClick(lijst, Qt::Key_P, Qt::ControlModifier);
                          }),
                          Bij<TfrmHlvDBlijstAfdrukken>(
                              [](TfrmHlvDBlijstAfdrukken& d) { Klik(Knop(d, QStringLiteral("Afdrukinstellingen..."))); }),
                          Bij<TfrmPrIns>([doe](TfrmPrIns& d) {
                              doe(d);
                              Klik(Knop(d, QStringLiteral("&Sluiten")));
                          }),
                          Bij<TfrmHlvDBlijstAfdrukken>(
                              [](TfrmHlvDBlijstAfdrukken& d) { Klik(Knop(d, QStringLiteral("Annuleren"))); }),
                          Bij<TdlgKiesBedrijfs>([](TdlgKiesBedrijfs& d) { Klik(d.bbCancel); }),
                          Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) { Klik(w.bbCancel); })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
};

TEST_F(AfdrukSessies, ThePrintDialogsChoicesAndTheLayoutLastBeyondTheSession)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const fs::path ini = TekstNaarPad(hoofd.Inibestand().FileName());
    const fs::path bijlage = TekstNaarPad(hoofd.DirTeksten) / "Eigen toelichting.rtf";
    std::ofstream(bijlage) << "{\\rtf1 toelichting}";
    const TGeenMapOpener geenOpener;

    // The first printout finds no layout and writes the defaults back.
    auto gestart = std::make_shared<bool>(false);
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btVerwijderen);
                                         Vink(d.Vakje(0));
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    // The return form shows the layout: the shaded amount cells on its first page, the grey section bars with
    // white text on its second.
    const fs::path pdf =
        TekstNaarPad(hoofd.DirTeksten) / "Pdf bestanden" / "Drukkerij Het Anker B.V._812345678" / "Aangifte.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_LT(500, Pixels(PdfPagina(pdf, 1, "print_return_page1"), qRgb(220, 220, 220)));
    EXPECT_LT(500, Pixels(PdfPagina(pdf, 2, "print_return_page2"), qRgb(128, 128, 128)));

    THlvIniFile& instellingen = hoofd.Inibestand();
    const std::string& sectie = instellingen.pc_Sectie;
    for (const char* sleutel : {"Style1", "Style2", "Style3"})
        EXPECT_FALSE(instellingen.ReadString(sectie, sleutel, "").empty()) << sleutel;
    EXPECT_EQ("YYYY", instellingen.ReadString(sectie, "Currency", ""));

    // The user's choices in the print dialog: two parts, English, another enclosure.
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) {
                                         Klik(d.btVerwijderen);
                                         for (QCheckBox* cb : {d.Vakje(1), d.Vakje(27), d.cbEngels})
                                             Vink(cb);
                                         Klik(d.btBrieven);
                                     }),
                                     Bij<QFileDialog>([](QFileDialog& f) {
                                         TypInBestandsDialoog(f, QStringLiteral("Eigen toelichting.rtf"));
                                     }),
                                     Bij<TkxDruk>([](TkxDruk& d) {
                                         EXPECT_EQ(QStringLiteral("Eigen toelichting.rtf"), d.Vakje(20)->text());
                                         Klik(d.btSluiten);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // The print settings go into the database.
    PrintInstellingen([](TfrmPrIns& d) {
        ASSERT_FALSE(d.cbOpslaanInDb->isChecked());
        Vink(d.cbOpslaanInDb);
    });
    SluitHoofd();
    if (HasFatalFailure())
        return;

    // What the closed program left in the user's settings file.
    const std::string tekst = Inhoud(ini);
    for (const char* regel : {"Engels uitvoer=Y", "drukken=NNYNNNNNNNNNNNNNNNNNNNNNNNNYNNNNNN", "Andere brief=Eigen toelichting.rtf", "Currency=YYYY", "Style1=",
                              "AfdrukInstellingenInDataBase=1"})
        EXPECT_NE(tekst.find(regel), std::string::npos) << regel << "\n" << tekst;

    // The second session on the same home, in a fresh process as far as the cached database choice goes.
    VergeetInstellingenInDatabase();
    Start(false);
    EXPECT_TRUE(InstellingenInDatabase());
    NieuweAangifte(QStringLiteral("Bakkerij Noord B.V."), QStringLiteral("850123458"), QStringLiteral("Noord 2021"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) {
                                         for (int nr = 0; nr < kAantalOnderdelen; ++nr)
                                             if (QCheckBox* cb = d.Vakje(nr)) {
                                                 EXPECT_EQ(nr == 1 || nr == 27, cb->isChecked()) << nr;
                                             }
                                         EXPECT_TRUE(d.cbEngels->isChecked());
                                         // The enclosure's name is stored, not read back.
                                         EXPECT_EQ(QStringLiteral("Eigen bijlage"), d.Vakje(20)->text());
                                         Klik(d.btSluiten);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    PrintInstellingen([](TfrmPrIns& d) { EXPECT_TRUE(d.cbOpslaanInDb->isChecked()); });
}

// "direct naar printer" with every part ticked on a machine without a printer: every part is built, the first
// print finds no printer and says so, once; the others are not tried one by one, each with the same box.
TEST_F(AfdrukSessies, DirectToPrinterWithoutAPrinterSaysSoOnce)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    gebruiker_.meldingen.clear();
    auto gestart = std::make_shared<bool>(false);
    std::size_t documenten = 0;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btAlles);
                                         Klik(d.btPrinter);
                                         *gestart = true;
                                     }),
                                     TDaad{[gestart] {
                                               auto* d = Venster<TkxDruk>();
                                               return *gestart && d && !d->Editor().IsPrinting();
                                           },
                                           [&documenten] {
                                               documenten = Venster<TkxDruk>()->Editor().Documents().size();
                                               Klik(Venster<TkxDruk>()->btSluiten);
                                           }}}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_LT(20u, documenten);
    EXPECT_EQ((std::vector<std::string>{
                  "Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw."}),
              gebruiker_.meldingen);
}

} // namespace
} // namespace halvorin::testing
