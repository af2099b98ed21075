/*
 * Prints lines of text in a fixed-width font, from the top of the page down, and tells the user
 * when that fails. PrintStrings opens the printer, moves a baseline down line by line, and turns
 * the page when the next line does not fit or a line holds the page break mark. A failure to open
 * and a failure halfway get different texts, since only the second may leave paper or a partial
 * file behind.
 */
#include "foundation/ui/plain_printing.h"

#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace halvorin {

namespace {

const char* const kGeenPrinter = "Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw.";

// What the user reads when the printer (or the file printed to) did not open or stopped: what went wrong and
// what to do, in plain words.
std::string PrintFoutTekst(const QPrinter& printer, bool begonnen)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const std::string bestand = VanQString(printer.outputFileName());
        return begonnen ? "Het schrijven naar het bestand " + bestand + " is halverwege mislukt; de afdruk is niet "
                                                                        "volledig.\r\nControleer of de schijf vol is "
                                                                        "en probeer het opnieuw."
                        : "Het bestand " + bestand + " kan niet worden aangemaakt; er is niets afgedrukt.\r\n"
                                                     "Controleer of de map bestaat en of u daarin mag schrijven.";
    }
    const std::string naam = VanQString(printer.printerName());
    // Without a printer name there is nothing to refer to, so this text serves both moments of
    // failure.
    if (naam.empty())
        return kGeenPrinter;
    return begonnen ? "De printer " + naam + " hield op tijdens het afdrukken; de afdruk is niet volledig.\r\n"
                                             "Controleer de printer en probeer het opnieuw."
                    : "De printer " + naam + " kan niet worden geopend; er is niets afgedrukt.\r\n"
                                             "Controleer of de printer aan staat en bereikbaar is, en probeer het "
                                             "opnieuw.";
}

} // namespace

bool PrintStrings(const std::vector<std::string>& regels, QPrinter& printer, int puntGrootte)
{
    QPainter canvas;
    if (!canvas.begin(&printer)) {
        MessageDialog(PrintFoutTekst(printer, false), mtError, mbOKAlleen, 0);
        return false;
    }
    QFont font(QStringLiteral("Courier New"), puntGrootte);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    canvas.setFont(font);

    // Measured for the printer, not the screen, so that the heights are in the same units as the
    // page height.
    const QFontMetrics maat(font, &printer);
    const int regelHoogte = maat.lineSpacing();
    const int paginaHoogte = canvas.viewport().height();
    int y = maat.ascent();
    bool gelukt = true;
    for (const std::string& regel : regels) {
        const bool paginaEinde = regel.find("~~~") != std::string::npos;
        // y is the baseline, so the descent must still fit below it. With ascent 80, descent 20,
        // line spacing 100 and page height 1000, the tenth line at 980 just fits and the eleventh
        // goes to a new page. A line with "~~~" anywhere in it is itself not printed.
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
    // Reported only after the painter has ended, so the print job is not held open while the
    // message waits for the user.
    if (!gelukt) {
        MessageDialog(PrintFoutTekst(printer, true), mtError, mbOKAlleen, 0);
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
