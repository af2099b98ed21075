#include "foundation/ui/screen_print.h"

#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace halvorin {

bool AfdrukScherm(QWidget* form)
{
    QPrinter printer(QPrinter::HighResolution);
    return AfdrukScherm(form, printer);
}

bool AfdrukScherm(QWidget* form, QPrinter& printer)
{
    if (!form)
        return false;
    // The screen image in 256 colours, as the printout has always been.
    const QImage beeld = form->grab().toImage().convertToFormat(QImage::Format_Indexed8);
    const std::string printerNaam = Utf8ToCp1252(printer.printerName().toStdString());
    if (MessageDialog("Afdruk scherm naar " + printerNaam + "?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;
    QPainter painter;
    if (beeld.isNull() || !painter.begin(&printer))
        return false;
    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    int breedte = 0;
    int hoogte = 0;
    if (pagina.width() < pagina.height()) {
        breedte = pagina.width();
        hoogte = static_cast<int>(std::lround(static_cast<double>(beeld.height()) * breedte / beeld.width()));
    } else {
        hoogte = pagina.height();
        breedte = static_cast<int>(std::lround(static_cast<double>(beeld.width()) * hoogte / beeld.height()));
    }
    painter.drawImage(QRect(0, 0, breedte, hoogte), beeld);
    painter.end();
    return true;
}

} // namespace halvorin
