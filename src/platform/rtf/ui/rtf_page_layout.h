#pragma once

// Page layout of an RTF document model. The document is laid out once, in points with unhinted design
// metrics of the fonts (at 72 dots per inch), and painted scaled to the device, so that the screen preview,
// the printer and a PDF break lines and pages alike. Nothing here needs the GUI thread: a document can be
// laid out and painted on a QImage or a PDF from a worker thread.
//
// Fonts: Arial, Times New Roman and Courier New are drawn with the metric-compatible Liberation Sans,
// Serif and Mono; a family that is not installed falls back to DejaVu; the symbol fonts draw the Unicode
// characters that the reader mapped their bytes to from DejaVu Sans.
//
// Pages: the paper of the document (within a few twips of A4 it is A4), its margins, page breaks, chains of
// keep-with-next paragraphs kept on one page (a chain longer than a page is broken where it must), the
// header in the top margin on every page (not on the first with a title page) with its page number.

#include "platform/rtf/rtf_document.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace halvorin::rtf {

// A piece of text on a page, with its place in points from the page's top left corner; for tests and for
// finding text on a page.
struct RtfTekstPlek {
    QString tekst;
    double links = 0;
    double rechts = 0;
    double boven = 0;
    double onder = 0;
    bool inKop = false;
    int alinea = -1; // index in the body (or in the header when inKop)
};

// The installed family that draws a font of a document or report (the font map above).
QString FontFamilie(const std::string& naam);

// Simple lines (one format, left and right tab stops, plain Latin text, no wrapping) are placed by the layout
// itself rather than by Qt's line layout, on the same positions. For tests that compare both roads: switch the
// own road off or on, and count the paragraphs it laid out since the program started.
void ZetEenvoudigeRegelsZelf(bool aan);
int EenvoudigGezetteAlineas();

class RtfPaginaOpmaak {
public:
    explicit RtfPaginaOpmaak(const RtfDocument& document);
    ~RtfPaginaOpmaak();
    RtfPaginaOpmaak(const RtfPaginaOpmaak&) = delete;
    RtfPaginaOpmaak& operator=(const RtfPaginaOpmaak&) = delete;

    int AantalPaginas() const;
    // The paper in points; A4 (portrait or landscape) when the document is within a few twips of it.
    QSizeF PaginaGrootte() const;
    QPageSize PaginaFormaat() const;
    bool Liggend() const;

    // The page (0-based) on which the body paragraph starts; -1 for an index out of range.
    int PaginaVanAlinea(int alinea) const;
    std::vector<RtfTekstPlek> TekstPlekken(int pagina) const;

    // Paints the page (0-based) with the painter in points from the page's top left corner: the caller
    // scales the painter to its device.
    void TekenPagina(QPainter& painter, int pagina) const;

    struct Gegevens; // the laid-out pages, kept out of this header

private:
    std::unique_ptr<Gegevens> d_;
};

} // namespace halvorin::rtf
