#include "forms/page_print.h"
#include "foundation/service_slots.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

HLV_INGANG(TPaginaPrinterMaker, PrinterMaker);

} // namespace

double SchaalFactor(int paginaBreedte, int paginaHoogte, int beeldBreedte, int beeldHoogte, int percentage)
{
    if (beeldBreedte <= 0 || beeldHoogte <= 0 || percentage <= 0)
        return 0;
    const double breedte = 0.8 * paginaBreedte / beeldBreedte;
    const double hoogte = 0.8 * paginaHoogte / beeldHoogte;
    return std::min(breedte, hoogte) * std::sqrt(percentage / 100.0);
}

void DrukBitmapAf(QPainter& canvas, const QPrinter& printer, const QImage& beeld, int x, int y, double factor)
{
    if (!canvas.isActive() || beeld.isNull() || !(factor > 0))
        throw std::runtime_error("Fout bij Afdrukken");
    const int breedte = static_cast<int>(std::lround(beeld.width() * factor));
    const int hoogte = static_cast<int>(std::lround(beeld.height() * factor));
    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    if (x == -1)
        x = (pagina.width() - breedte) / 2;
    if (y == -1)
        y = (pagina.height() - hoogte) / 2;
    canvas.drawImage(QRect(x, y, breedte, hoogte), beeld);
}

void DrukFormAf(QWidget* form, QPrinter& printer)
{
    const QImage beeld = form ? form->grab().toImage() : QImage();
    if (beeld.isNull())
        throw std::runtime_error("Fout bij Afdrukken");
    QPainter canvas;
    if (!canvas.begin(&printer))
        throw std::runtime_error("Fout bij Afdrukken");
    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    DrukBitmapAf(canvas, printer, beeld, 0, 0,
                 SchaalFactor(pagina.width(), pagina.height(), beeld.width(), beeld.height(), 100));
    canvas.end();
}

void ZetPaginaPrinterMaker(TPaginaPrinterMaker maker)
{
    PrinterMaker() = std::move(maker);
}

std::unique_ptr<QPrinter> MaakPaginaPrinter()
{
    if (PrinterMaker())
        return PrinterMaker()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace halvorin
