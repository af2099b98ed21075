#include "foundation/ui/plain_printing.h"

#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace halvorin {

namespace {

void MeldPrintFout(const std::string& reden)
{
    MessageDialog("StrTypes.PrintStrings()\r\n" + reden, mtError, mbOKAlleen, 0);
}

} // namespace

bool PrintStrings(const std::vector<std::string>& regels, QPrinter& printer, int puntGrootte)
{
    QPainter canvas;
    if (!canvas.begin(&printer)) {
        MeldPrintFout("Printer kan niet worden geopend: " + VanQString(printer.printerName()));
        return false;
    }
    QFont font(QStringLiteral("Courier New"), puntGrootte);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    canvas.setFont(font);

    const QFontMetrics maat(font, &printer);
    const int regelHoogte = maat.lineSpacing();
    const int paginaHoogte = canvas.viewport().height();
    int y = maat.ascent();
    bool gelukt = true;
    for (const std::string& regel : regels) {
        const bool paginaEinde = regel.find("~~~") != std::string::npos;
        if (paginaEinde || y + maat.descent() > paginaHoogte) {
            if (!printer.newPage()) {
                gelukt = false;
                break;
            }
            y = maat.ascent();
            if (paginaEinde) {
                // The page break is a form feed followed by a line end: the new page starts one line down.
                y += regelHoogte;
                continue;
            }
        }
        canvas.drawText(0, y, NaarQString(regel));
        y += regelHoogte;
    }
    // The device is closed also after a failure.
    canvas.end();
    if (!gelukt) {
        MeldPrintFout("Nieuwe pagina kan niet worden begonnen");
        return false;
    }
    return true;
}

bool PrintStrings(const std::vector<std::string>& regels)
{
    QPrinter printer;
    return PrintStrings(regels, printer);
}

} // namespace halvorin
