// Page layout and painting of RTF documents: positions, page breaks, headers, colours and strikes, and the
// PDF that the same layout gives.

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

namespace halvorin::rtf {
namespace {

namespace fs = std::filesystem;

RtfDocument LeesDocument(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(LeesRtf(s.str(), doc, fout)) << fout;
    return doc;
}

RtfDocument Sampler() { return LeesDocument(fs::path(SOURCE_ROOT) / "tests/reports/data/golden/sampler-gewoon-nl.rtf"); }
RtfDocument DriePaginas() { return LeesDocument(fs::path(SOURCE_ROOT) / "tests/platform_rtf/data/drie-paginas.rtf"); }

RtfDocument UitRtf(const std::string& rtf)
{
    RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(LeesRtf(rtf, doc, fout)) << fout;
    return doc;
}

const RtfTekstPlek* Zoek(const std::vector<RtfTekstPlek>& plekken, const QString& tekst)
{
    for (const RtfTekstPlek& p : plekken)
        if (p.tekst.contains(tekst)) return &p;
    return nullptr;
}

QString Uitvoer(const QString& programma, const QStringList& argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The build folder of this test, where PDFs and images are kept for looking at.
QString InBouwMap(const QString& naam) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + naam; }

TEST(RtfLayout, ARightAlignedAmountEndsAtItsStop)
{
    RtfPaginaOpmaak opmaak(DriePaginas());
    const auto plekken = opmaak.TekstPlekken(0);
    // "Kosten\tab \tab -234.567" with stops L0, R4000, R6000: the amount ends at 6000 twips from the left
    // margin of 1152 twips; in the line above " \x80 " ends at the stop of 4000.
    const RtfTekstPlek* bedrag = Zoek(plekken, QStringLiteral("-234.567"));
    ASSERT_NE(bedrag, nullptr);
    EXPECT_NEAR(bedrag->rechts, (1152 + 6000) / 20.0, 0.1);
    const RtfTekstPlek* euro = Zoek(plekken, QString::fromUtf8(" \xE2\x82\xAC "));
    ASSERT_NE(euro, nullptr);
    EXPECT_NEAR(euro->rechts, (1152 + 4000) / 20.0, 0.1);
    EXPECT_EQ(opmaak.PaginaFormaat().id(), QPageSize::A4);
    EXPECT_FALSE(opmaak.Liggend());
}

// The decompressed page contents of a PDF, in order: the streams that place things with a matrix (glyph
// positions to well below a hundredth of a point).
std::vector<QByteArray> PaginaInhoud(const QByteArray& pdf)
{
    std::vector<QByteArray> inhoud;
    for (qsizetype i = pdf.indexOf("stream\n"); i >= 0; i = pdf.indexOf("stream\n", i + 1)) {
        if (i >= 3 && pdf.mid(i - 3, 3) == "end") continue;
        const qsizetype begin = i + 7;
        qsizetype einde = pdf.indexOf("endstream", begin);
        if (einde < 0) break;
        i = einde;
        while (einde > begin && (pdf[einde - 1] == '\n' || pdf[einde - 1] == '\r')) --einde;
        // Only compressed streams (the page contents are): a zlib header.
        if (einde - begin < 2 || static_cast<unsigned char>(pdf[begin]) != 0x78) continue;
        // qUncompress wants the expected size up front; it grows its buffer when that is short.
        const QByteArray tekst = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(begin, einde - begin));
        if (tekst.contains(" cm\n")) inhoud.push_back(tekst);
    }
    return inhoud;
}

// Simple lines are placed by the layout itself; every page must come out as Qt's line layout draws it, the
// same PDF page contents to the last digit: right stops that a section overruns, stops listed out of order, text past the last stop,
// leading and trailing tabs, backgrounds, kerning pairs and ligature candidates, other fonts, and the lines the
// own road must leave to Qt (wrapping, mixed formats, other characters, centre and decimal stops, indents).
TEST(RtfLayout, SimpleLinesLandWhereQtsLineLayoutPutsThem)
{
    const std::string kop = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}"
                            "{\\f3 Wingdings;}{\\f4 Verdana;}}{\\colortbl;\\red0\\green0\\blue0;\\red200\\green220\\blue255;"
                            "\\red200\\green0\\blue0;}\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"
                            "{\\header\\pard\\tqr\\tx9000 Kop\\tab Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}";
    std::string lang;
    for (int i = 0; i < 60; ++i) lang += "woord" + std::to_string(i) + " ";
    struct Geval {
        const char* naam;
        std::string rtf;
        bool eigenWeg; // at least one paragraph takes the own road
    };
    const std::vector<Geval> gevallen = {
        {"rechtse stops", "\\pard\\tx0\\tqr\\tx3000\\tqr\\tx5000\\tqr\\tx7000\\f0\\fs16\\cf3\\cb2 Omschrijving\\tab \\'80 \\tab "
                          "1.000\\tab -12.345\\par Een omschrijving die veel langer is dan de kolom\\tab 1\\tab 2\\par"
                          "\\tab\\tab\\tab 7\\par kort\\tab een lange sectie die over de rechtse stop heen loopt\\par a\\tab b\\tab c\\tab d\\tab e\\tab f\\tab g\\par achteraan\\tab\\par\\tab\\tab\\par\\par",
         true},
        {"stops door elkaar", "\\pard\\tqr\\tx6000\\tx1000\\tqr\\tx3000\\tx4500\\f1\\fs22 x\\tab yy\\tab zzz\\tab w\\tab v\\par", true},
        {"standaardstops", "\\pard\\f2\\fs20\\tab kolom\\tab een\\tab twee\\tab drie\\tab vier\\tab vijf\\tab zes\\par", true},
        {"kerning en ligaturen", "\\pard\\f0\\fs24 AVATAR To We Yo fi fl ffi ffl \\'e9\\'e8 \\'c4\\'d6 caf\\'e9 1/2 \\'bd\\par"
                                 "\\pard\\f1\\fs24 AVATAR To We Yo fi fl ffi ffl\\par\\pard\\f4\\fs24 Verdana fi fl AV\\par",
         true},
        {"afbreken", "\\pard\\f0\\fs20 " + lang + "\\par\\pard\\tqr\\tx9500\\f0\\fs20 " + lang.substr(0, 300) + "\\tab 1\\par", false},
        {"gemengd", "\\pard\\tqr\\tx6000\\f0\\fs18 Gewoon {\\b vet} en {\\i cursief}\\tab 12\\par"
                    "\\pard {\\ul onderstreept}\\tab 3\\par\\pard {\\strike door}{\\striked1 dubbel}\\par"
                    "\\pard\\f0 \\u305? \\u937? \\u8211? nbsp\\~hier\\par", false},
        {"andere stops", "\\pard\\tqc\\tx3000\\tqdec\\tx6000\\f0\\fs18 a\\tab midden\\tab 12,50\\par"
                         "\\pard\\li720\\tqr\\tx6000 ingesprongen\\tab 5\\par\\pard\\fi360 eerste regel\\tab 6\\par"
                         "\\pard\\ri6000\\tqr\\tx7000 smal\\tab 7\\par\\pard\\qr rechts\\par\\pard\\qc midden\\par", false},
        {"andere font dan de alineamarkering", "\\pard\\tqr\\tx5000\\f0\\fs40 {\\fs16 klein\\tab 1}\\par"
                                               "\\pard\\f0\\fs12 {\\f1\\fs30\\b groot\\tab 2}\\par\\pard\\fs40 {\\fs16 regel}\\par", true},
        {"symbolen", "\\pard\\f3\\fs24 \\'fd\\'a8\\'fe\\par\\pard\\f0\\fs18 regel {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par", true},
    };
    // Lays the document out both ways and answers how many paragraphs took the own road.
    auto vergelijk = [](const RtfDocument& doc) {
        const int voor = EenvoudigGezetteAlineas();
        const RtfPaginaOpmaak eigen(doc);
        const int gezet = EenvoudigGezetteAlineas() - voor;
        ZetEenvoudigeRegelsZelf(false);
        const RtfPaginaOpmaak qt(doc);
        ZetEenvoudigeRegelsZelf(true);
        EXPECT_EQ(eigen.AantalPaginas(), qt.AantalPaginas());
        QByteArray pdf[2];
        for (int i = 0; i < 2; ++i) {
            QBuffer buffer(&pdf[i]);
            buffer.open(QIODevice::WriteOnly);
            std::string fout;
            EXPECT_TRUE(SchrijfPdf(i == 0 ? eigen : qt, buffer, "Vergelijking", fout)) << fout;
        }
        const std::vector<QByteArray> a = PaginaInhoud(pdf[0]), b = PaginaInhoud(pdf[1]);
        EXPECT_EQ(static_cast<int>(a.size()), eigen.AantalPaginas());
        for (std::size_t p = 0; p < a.size() && p < b.size(); ++p) {
            EXPECT_EQ(a[p], b[p]) << "pagina " << p + 1;
            // The screen and printer draw through the same lines.
            EXPECT_TRUE(PaginaAfbeelding(eigen, static_cast<int>(p), 150) == PaginaAfbeelding(qt, static_cast<int>(p), 150));
        }
        return std::pair(gezet, eigen.AantalPaginas());
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto [gezet, paginas] = vergelijk(UitRtf(kop + g.rtf + "}"));
        // The header ("Kop", tab, page number) takes the own road on every page and once to be measured.
        EXPECT_EQ(gezet - (paginas + 1) > 0, g.eigenWeg) << gezet;
    }
    // The report writer's sampler and a three-page document with colours, strikes and a header.
    EXPECT_GT(vergelijk(Sampler()).first, 0);
    EXPECT_GT(vergelijk(DriePaginas()).first, 0);
}

TEST(RtfLayout, AKeepWithNextHeadingMovesToTheNextPageWithItsRows)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margt1000\\margb1000\\f0\\fs20 ";
    for (int i = 0; i < 200; ++i) rtf += "Regel " + std::to_string(i) + "\\par ";
    rtf += "{\\pard\\keepn\\b Kop\\par}{\\pard\\keepn Rij 1\\par Rij 2\\par}{\\pard Rij 3\\par}}";
    RtfDocument doc = UitRtf(rtf);
    RtfPaginaOpmaak opmaak(doc);
    const int kop = static_cast<int>(doc.tekst.size()) - 4;
    // Without the chain the heading would fit on the page where the last plain line is.
    int laatsteRegelPagina = opmaak.PaginaVanAlinea(kop - 1);
    // Find a filler count where the heading alone would still fit: walk down until the heading moves.
    ASSERT_GE(opmaak.AantalPaginas(), 2);
    EXPECT_EQ(opmaak.PaginaVanAlinea(kop), opmaak.PaginaVanAlinea(kop + 3));
    EXPECT_EQ(opmaak.PaginaVanAlinea(kop), opmaak.PaginaVanAlinea(kop + 1));
    (void)laatsteRegelPagina;

    // Place the chain so that it starts near the bottom: fill until only two lines are left on page 1.
    int regelsPerPagina = 0;
    while (opmaak.PaginaVanAlinea(regelsPerPagina) == 0) ++regelsPerPagina;
    std::string kort = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margt1000\\margb1000\\f0\\fs20 ";
    for (int i = 0; i < regelsPerPagina - 2; ++i) kort += "Regel\\par ";
    kort += "{\\pard\\keepn\\b Kop\\par}{\\pard\\keepn Rij 1\\par Rij 2\\par}{\\pard Rij 3\\par}}";
    RtfDocument doc2 = UitRtf(kort);
    RtfPaginaOpmaak opmaak2(doc2);
    const int kop2 = regelsPerPagina - 2;
    EXPECT_EQ(opmaak2.PaginaVanAlinea(kop2 - 1), 0);
    EXPECT_EQ(opmaak2.PaginaVanAlinea(kop2), 1) << "the heading moves with its rows";
    EXPECT_EQ(opmaak2.PaginaVanAlinea(kop2 + 3), 1);

    // A chain longer than a page is broken where it must.
    std::string lang = "{\\rtf1\\ansi\\f0\\fs20 {\\pard\\keepn ";
    for (int i = 0; i < regelsPerPagina * 2; ++i) lang += "Rij\\par ";
    lang += "}Einde\\par}";
    RtfPaginaOpmaak opmaak3(UitRtf(lang));
    EXPECT_EQ(opmaak3.PaginaVanAlinea(0), 0);
    EXPECT_GE(opmaak3.AantalPaginas(), 2);
}

TEST(RtfLayout, PageBreaksTitlePageAndHeaderWithPageNumbers)
{
    RtfPaginaOpmaak opmaak(DriePaginas());
    ASSERT_EQ(opmaak.AantalPaginas(), 3);
    auto kopTekst = [&](int pagina) {
        QString tekst;
        for (const RtfTekstPlek& p : opmaak.TekstPlekken(pagina))
            if (p.inKop) tekst += p.tekst;
        return tekst;
    };
    EXPECT_EQ(kopTekst(0), QString());
    EXPECT_EQ(kopTekst(1), QStringLiteral("Voorbeeld BVPagina 2"));
    EXPECT_EQ(kopTekst(2), QStringLiteral("Voorbeeld BVPagina 3"));
    ASSERT_NE(Zoek(opmaak.TekstPlekken(1), QStringLiteral("Pagina twee")), nullptr);
    // The header lies in the top margin: 720 twips from the top, the body from 1252.
    const RtfTekstPlek* kop = Zoek(opmaak.TekstPlekken(1), QStringLiteral("Voorbeeld"));
    ASSERT_NE(kop, nullptr);
    EXPECT_NEAR(kop->boven, 36.0, 0.01);
    EXPECT_NEAR(Zoek(opmaak.TekstPlekken(1), QStringLiteral("Pagina twee"))->boven, 1252 / 20.0, 0.01);
}

TEST(RtfLayout, BackgroundColourAndDoubleStrikeArePainted)
{
    RtfPaginaOpmaak opmaak(DriePaginas());
    const double dpi = 144;
    const QImage beeld = PaginaAfbeelding(opmaak, 1, dpi);
    beeld.save(InBouwMap(QStringLiteral("rtf-pagina-2.png")));
    const RtfTekstPlek* gekleurd = Zoek(opmaak.TekstPlekken(1), QStringLiteral("Gekleurde"));
    ASSERT_NE(gekleurd, nullptr);
    // Colour 5 of the table is (0,255,255): most pixels of the run that are not text carry it.
    const double f = dpi / 72.0;
    int cyaan = 0, totaal = 0;
    for (int x = static_cast<int>(gekleurd->links * f) + 1; x < static_cast<int>(gekleurd->rechts * f) - 1; ++x)
        for (int y = static_cast<int>(gekleurd->boven * f) + 1; y < static_cast<int>(gekleurd->onder * f) - 1; ++y) {
            ++totaal;
            if (beeld.pixelColor(x, y) == QColor(0, 255, 255)) ++cyaan;
        }
    ASSERT_GT(totaal, 0);
    EXPECT_GT(cyaan * 2, totaal);

    // Spaces with a double strike show two separate lines across the middle of the run.
    RtfPaginaOpmaak streep(UitRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 {\\striked1           }\\par}"));
    const QImage b2 = PaginaAfbeelding(streep, 0, dpi);
    const RtfTekstPlek* plek = streep.TekstPlekken(0).empty() ? nullptr : &streep.TekstPlekken(0)[0];
    ASSERT_NE(plek, nullptr);
    const int x = static_cast<int>((plek->links + plek->rechts) / 2 * f);
    int lijnen = 0;
    bool donker = false;
    for (int y = static_cast<int>(plek->boven * f); y < static_cast<int>(plek->onder * f); ++y) {
        const bool nu = qGray(b2.pixel(x, y)) < 128;
        if (nu && !donker) ++lijnen;
        donker = nu;
    }
    EXPECT_EQ(lijnen, 2);
}

TEST(RtfLayout, AWorkerThreadLaysOutAndPaintsTheSamePage)
{
    const RtfDocument doc = DriePaginas();
    const QImage hier = PaginaAfbeelding(RtfPaginaOpmaak(doc), 1, 72);
    QImage daar;
    int paginas = 0;
    std::thread werker([&] {
        RtfPaginaOpmaak opmaak(doc);
        paginas = opmaak.AantalPaginas();
        daar = PaginaAfbeelding(opmaak, 1, 72);
    });
    werker.join();
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(hier == daar);
}

struct PdfGeval {
    const char* naam;
    RtfDocument (*document)();
    int paginas;
};

TEST(RtfPdf, PagesTextsAndFontsOfTheSamplerAndTheThreePageDocument)
{
    const PdfGeval gevallen[] = {{"sampler", &Sampler, 2}, {"drie-paginas", &DriePaginas, 3}};
    for (const PdfGeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        RtfPaginaOpmaak opmaak(g.document());
        ASSERT_EQ(opmaak.AantalPaginas(), g.paginas);
        const QString pad = InBouwMap(QString::fromLatin1(g.naam) + QStringLiteral(".pdf"));
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        std::string fout;
        ASSERT_TRUE(SchrijfPdf(opmaak, bestand, "Proef", fout)) << fout;
        bestand.close();

        const QString info = Uitvoer(QStringLiteral("pdfinfo"), {pad, QStringLiteral("-l"), QStringLiteral("99")});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(g.paginas)))) << info.toStdString();
        EXPECT_EQ(info.count(QStringLiteral("(A4)")), g.paginas) << info.toStdString(); // every page

        const QString fonts = Uitvoer(QStringLiteral("pdffonts"), {pad});
        const QStringList regels = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(regels.isEmpty());
        for (const QString& regel : regels) {
            const QStringList kolommen = regel.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(kolommen.size(), 5);
            EXPECT_EQ(kolommen[kolommen.size() - 5], QStringLiteral("yes")) << regel.toStdString();
        }
        Uitvoer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pad,
                                             InBouwMap(QString::fromLatin1(g.naam))});

        const QStringList paginas = Uitvoer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad,
                                                                          QStringLiteral("-")})
                                        .split(QLatin1Char('\f'));
        ASSERT_GE(paginas.size(), g.paginas);
        if (QString(g.naam) == QLatin1String("drie-paginas")) {
            EXPECT_TRUE(paginas[0].contains(QStringLiteral("Aangifte vennootschapsbelasting 2021")));
            EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("\xE2\x98\x92"))) << paginas[0].toStdString();
            EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("\xE2\x98\x90")));
            EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("Omzet                                 \xE2\x82\xAC"))
                        || paginas[0].contains(QString::fromUtf8("\xE2\x82\xAC")));
            EXPECT_FALSE(paginas[0].contains(QStringLiteral("Voorbeeld BV")));
            EXPECT_TRUE(paginas[1].contains(QRegularExpression(QStringLiteral("Voorbeeld BV\\s+Pagina 2"))))
                << paginas[1].toStdString();
            EXPECT_TRUE(paginas[2].contains(QRegularExpression(QStringLiteral("Voorbeeld BV\\s+Pagina 3"))));
            EXPECT_TRUE(paginas[2].contains(QStringLiteral("Pagina drie")));
        } else {
            EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("Caf\xC3\xA9 De Br\xC3\xBBg B.V.")));
            EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Materi.le vaste activa\\s+\\S+\\s+1\\.234\\.567"))))
                << paginas[0].toStdString();
            EXPECT_TRUE(paginas[1].contains(QStringLiteral("Kop")));
        }
    }
}

TEST(RtfPdf, APageRangeAndAPageListPrintToAPdfPrinter)
{
    std::string rtf = "{\\rtf1\\ansi\\paperw11909\\paperh16834 ";
    for (int i = 1; i <= 6; ++i) rtf += (i > 1 ? "\\page " : "") + std::string("Pagina ") + std::to_string(i) + "\\par ";
    rtf += "}";
    RtfPaginaOpmaak opmaak(UitRtf(rtf));
    ASSERT_EQ(opmaak.AantalPaginas(), 6);
    std::vector<int> lijst;
    ASSERT_TRUE(LeesPaginaLijst("1,3-5", opmaak.AantalPaginas(), lijst));
    EXPECT_EQ(lijst, (std::vector<int>{0, 2, 3, 4}));
    std::vector<int> fout;
    EXPECT_FALSE(LeesPaginaLijst("1,,x", 6, fout));
    EXPECT_FALSE(LeesPaginaLijst("5-3", 6, fout));
    const std::pair<const char*, std::vector<int>> gevallen[] = {{"bereik", PaginaBereik(2, 3, 6)}, {"lijst", lijst}};
    for (const auto& [naam, paginas] : gevallen) {
        SCOPED_TRACE(naam);
        const QString pad = InBouwMap(QStringLiteral("printer-%1.pdf").arg(QLatin1String(naam)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pad);
        printer.setFullPage(true);
        ZetPaginaFormaat(printer, opmaak);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        ASSERT_TRUE(TekenPaginas(opmaak, printer, painter, paginas));
        ASSERT_TRUE(painter.end());
        const QString info = Uitvoer(QStringLiteral("pdfinfo"), {pad});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paginas.size()))));
        const QStringList teksten = Uitvoer(QStringLiteral("pdftotext"), {pad, QStringLiteral("-")}).split(QLatin1Char('\f'));
        ASSERT_GE(teksten.size(), static_cast<int>(paginas.size()));
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_TRUE(teksten[static_cast<int>(i)].contains(QStringLiteral("Pagina %1").arg(paginas[i] + 1)));
    }
}

} // namespace
} // namespace halvorin::rtf
