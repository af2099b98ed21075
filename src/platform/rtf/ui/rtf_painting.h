#pragma once

// Painting a laid-out RTF document on a device: a PDF writer, a printer (both paged) or an image. One
// routine paints a range or list of pages; the device's pages take the document's paper.

#include "platform/rtf/ui/rtf_page_layout.h"

#include <QImage>

#include <string>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace halvorin::rtf {

// Pages van..tot (1-based, inclusive) of a document with aantal pages, as 0-based indices; cut to the
// document.
std::vector<int> PaginaBereik(int van, int tot, int aantal);
// A page list as a user types it ("1,3-5,8"), as 0-based indices in the order given; pages past the end
// are left out. False for a text that is no page list.
bool LeesPaginaLijst(const std::string& tekst, int aantal, std::vector<int>& paginas);

// Gives the device the document's paper, without margins: the painter's origin is the paper's corner.
// Call before the painter begins.
void ZetPaginaFormaat(QPagedPaintDevice& apparaat, const RtfPaginaOpmaak& opmaak);

// Paints the pages (0-based) with a painter that is active on the device, starting on the device's current
// page and starting a new page before every further one. False when the device refuses a new page.
bool TekenPaginas(const RtfPaginaOpmaak& opmaak, QPagedPaintDevice& apparaat, QPainter& painter,
                  const std::vector<int>& paginas);

// A page as an image at the resolution (dots per inch), white paper.
QImage PaginaAfbeelding(const RtfPaginaOpmaak& opmaak, int pagina, double dpi);

// The whole document as PDF on the device (a file or a buffer), with its title; fonts are embedded.
bool SchrijfPdf(const RtfPaginaOpmaak& opmaak, QIODevice& uitvoer, const std::string& titel, std::string& fout);

} // namespace halvorin::rtf
