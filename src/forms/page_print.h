#pragma once

// Printing a form's image: the scale and the placement shared by the page print of the page forms and of
// the dialogs.

#include <functional>
#include <memory>

class QImage;
class QPainter;
class QPrinter;
class QWidget;

namespace halvorin {

// The factor by which an image is printed: the largest that keeps it within 80 % of the page in both
// directions, times the square root of the percentage over 100 (so the percentage scales the area).
double SchaalFactor(int paginaBreedte, int paginaHoogte, int beeldBreedte, int beeldHoogte, int percentage);

// Draws the image on the printer's page at (x, y), its width and height times the factor, each rounded; an x
// or y of -1 centres it in that direction. Throws "Fout bij Afdrukken" when it cannot be drawn.
void DrukBitmapAf(QPainter& canvas, const QPrinter& printer, const QImage& beeld, int x, int y, double factor);

// Prints the widget's image as one printer document at the top left of the page, percentage 100.
void DrukFormAf(QWidget* form, QPrinter& printer);

// The printer of the page prints; by default the system's default printer. Tests install a PDF printer.
using TPaginaPrinterMaker = std::function<std::unique_ptr<QPrinter>()>;
void ZetPaginaPrinterMaker(TPaginaPrinterMaker maker);
std::unique_ptr<QPrinter> MaakPaginaPrinter();

} // namespace halvorin
