#pragma once

// The output devices of the line engine: the screen preview's image, the program's printer and a PDF file
// through the PDF writer. They measure the page (the real printer, or fixed figures of 600 dpi and
// 4687 x 6831 pixels) and the standard font, so that pages count in lines and columns, and draw report lines
// with QPainter. InstalleerLijnApparaten installs them into the line engine at start-up.

#include "reports/line_report.h"

#include <functional>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace halvorin {

// Device metrics, in printer pixels unless stated.
struct TApparaatMaten {
    int PrinterResX = 600, PrinterResY = 600;
    int PrinterOffsetX = 100, PrinterOffsetY = 100;
    int PaginaBreedte = 4687, PaginaHoogte = 6831;
    double Kolommaat = 0;
    int Regelhoogte = 0, Interlinie = 0;
    // The same at screen resolution (scaled by the zoom where the preview draws).
    int SchermResX = 96, SchermResY = 96;
    int SchermBreedte = 0, SchermHoogte = 0, SchermOffsetX = 0, SchermOffsetY = 0;
    double SchermKolom = 0;
    int SchermRegelhoogte = 0, SchermInterlinie = 0;
    int PrinterRegelhoogte = 0, PrinterInterlinie = 0;
    double KolomPixels = 0;
    int PenBreedte = 1;
    int Zoom = 100;
    double Schaal = 100;
};
TApparaatMaten& ApparaatMaten();

// Where screen output is drawn: the preview's image, and the preview's handler for the size of the page
// (image width + 2 x left offset, height + 2 x top offset).
void ZetSchermDoel(QImage* beeld, std::function<void(int, int)> formaat);

void MeetPrinter();
void BerekenGlobalePrintervariabelen();
// The screen zoom: factor 0 back to 100 %, else the zoom times the factor cut to a whole percentage; when the
// drawn scale did not move (the screen font is held at its bounds) the factor is applied once more. The
// printer figures are recomputed for screen output.
void ZetSchermZoom(double factor);
void HerberekenMaten();
void KleinLettertype();
void NormaalLettertype();

// The printer's fonts: the font database's families and the names the font map draws.
std::vector<std::string> PrinterLettertypen();
// Checks the font name against the list and replaces a missing one (asking OK/Cancel); false on Cancel.
bool KiesLettertype(std::vector<std::string>& lijst, std::string& naam);
// Selects the chosen printer again after refreshing the list; warns (OK/Abort) when it is gone.
bool ResetPrinter();

// Draws one report line at the pen's y on the painter (in device metric pixels) and moves the pen down.
void DrukRegel(QPainter& p, const std::string& regel, int& y);

bool DrukRtfStream(const std::string& rtf, const std::string& titel);
bool KanPdfPrinten();
bool RtfToPdf(const std::string& rtfBestand, const std::string& pdfBestand);

void InstalleerLijnApparaten();

} // namespace halvorin
