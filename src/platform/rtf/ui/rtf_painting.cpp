/*
 * Turns laid-out pages into output on a paged device or an image. Page choices come in as 1-based
 * numbers and leave as 0-based indices, which TekenPaginas paints in the order given. The layout
 * draws in points, so both routes scale their painter by dpi / 72 before calling TekenPagina. A
 * paged device needs a fixed order, which SchrijfPdf follows: set the paper, begin the painter,
 * paint, end the painter.
 */
#include "platform/rtf/ui/rtf_painting.h"

#include "foundation/freed_memory.h"
#include "foundation/text_encoding.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace halvorin::rtf {

std::vector<int> PaginaBereik(int van, int tot, int aantal)
{
    std::vector<int> paginas;
    // With 3 pages, 0..9 gives indices 0, 1, 2; a van beyond tot gives an empty list.
    for (int p = std::max(van, 1); p <= std::min(tot, aantal); ++p) paginas.push_back(p - 1);
    return paginas;
}

bool LeesPaginaLijst(const std::string& tekst, int aantal, std::vector<int>& paginas)
{
    paginas.clear();
    std::size_t i = 0;
    auto spaties = [&] {
        while (i < tekst.size() && tekst[i] == ' ') ++i;
    };
    // Reads one number with the spaces around it. It stops after six digits, so n cannot overflow;
    // a seventh digit then fails the separator test below. Zero is refused because pages count
    // from 1.
    auto getal = [&](int& n) {
        spaties();
        const std::size_t begin = i;
        n = 0;
        while (i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && i - begin < 6) n = n * 10 + (tekst[i++] - '0');
        spaties();
        return i > begin && n > 0;
    };
    bool iets = false;
    while (i < tekst.size()) {
        int van = 0, tot = 0;
        if (!getal(van)) return false;
        tot = van;
        if (i < tekst.size() && tekst[i] == '-') {
            ++i;
            if (!getal(tot) || tot < van) return false;
        }
        // With 4 pages, "1,3-5,8" gives 0, 2, 3. A number past the end adds nothing but still
        // counts as valid input, so the result can be true with an empty list.
        for (int p = van; p <= std::min(tot, aantal); ++p) paginas.push_back(p - 1);
        iets = true;
        if (i < tekst.size()) {
            if (tekst[i] != ',' && tekst[i] != ';') return false;
            ++i;
        }
    }
    return iets;
}

void ZetPaginaFormaat(QPagedPaintDevice& apparaat, const RtfPaginaOpmaak& opmaak)
{
    apparaat.setPageLayout(QPageLayout(opmaak.PaginaFormaat(),
                                       opmaak.Liggend() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

bool TekenPaginas(const RtfPaginaOpmaak& opmaak, QPagedPaintDevice& apparaat, QPainter& painter,
                  const std::vector<int>& paginas)
{
    // The painter's origin is the paintable area's corner; place the paper's corner there.
    const QRectF papier = apparaat.pageLayout().fullRectPoints();
    const QRectF vlak = apparaat.pageLayout().paintRectPoints();
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0 && !apparaat.newPage()) return false;
        painter.save();
        painter.scale(apparaat.logicalDpiX() / 72.0, apparaat.logicalDpiY() / 72.0);
        // This shift comes after the scaling, so it is in points like the rectangles it is taken
        // from.
        painter.translate(papier.topLeft() - vlak.topLeft());
        opmaak.TekenPagina(painter, paginas[i]);
        painter.restore();
    }
    return true;
}

QImage PaginaAfbeelding(const RtfPaginaOpmaak& opmaak, int pagina, double dpi)
{
    const QSizeF grootte = opmaak.PaginaGrootte() * (dpi / 72.0);
    QImage beeld(grootte.toSize(), QImage::Format_RGB32);
    // An inch is 0.0254 metre: 96 dpi gives 3779.5 dots per metre, stored as 3780.
    beeld.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    beeld.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    beeld.fill(Qt::white);
    QPainter painter(&beeld);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(dpi / 72.0, dpi / 72.0);
    opmaak.TekenPagina(painter, pagina);
    return beeld;
}

bool SchrijfPdf(const RtfPaginaOpmaak& opmaak, QIODevice& uitvoer, const std::string& titel, std::string& fout)
{
    HoudVrijGeheugenBij();
    QPdfWriter pdf(&uitvoer);
    pdf.setResolution(1200);
    pdf.setCreator(QStringLiteral("Halvorin"));
    pdf.setTitle(QString::fromStdString(Cp1252ToUtf8(titel)));
    ZetPaginaFormaat(pdf, opmaak);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        fout = "Het PDF-bestand kan niet worden geschreven.";
        return false;
    }
    std::vector<int> alle = PaginaBereik(1, opmaak.AantalPaginas(), opmaak.AantalPaginas());
    const bool goed = TekenPaginas(opmaak, pdf, painter, alle);
    // end() stands first in the test so that it also runs when a page was refused.
    if (!painter.end() || !goed) {
        fout = "Het PDF-bestand kan niet worden geschreven.";
        return false;
    }
    return true;
}

} // namespace halvorin::rtf
