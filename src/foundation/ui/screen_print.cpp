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

namespace {

const char* const kGeenPrinter = "Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw.";

} // namespace

bool AfdrukScherm(QWidget* form)
{
    QPrinter printer(QPrinter::HighResolution);
    return AfdrukScherm(form, printer);
}

bool AfdrukScherm(QWidget* form, QPrinter& printer)
{
    if (!form)
        return false;
    // A machine without a printer gives a printer object with no name that prints nowhere: the user hears so
    // instead of a question about a nameless printer. A file printer is named by its file.
    const bool naarBestand = printer.outputFormat() == QPrinter::PdfFormat;
    const QString naam = naarBestand ? printer.outputFileName() : printer.printerName();
    if (naam.isEmpty()) {
        MessageDialog(kGeenPrinter, mtInformation, mbOKAlleen, 0);
        return false;
    }
    // The screen image in 256 colours, as the printout has always been.
    const QImage beeld = form->grab().toImage().convertToFormat(QImage::Format_Indexed8);
    const std::string printerNaam = Utf8ToCp1252(naam.toStdString());
    if (MessageDialog("Afdruk scherm naar " + printerNaam + "?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;
    QPainter painter;
    if (beeld.isNull() || !painter.begin(&printer)) {
        MessageDialog("Printer kan niet worden geopend: " + printerNaam, mtError, mbOKAlleen, 0);
        return false;
    }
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
