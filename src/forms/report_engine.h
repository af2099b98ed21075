#pragma once

// What the framework, the profit statement and the main window ask of the report engine: reading the
// print settings, the print-settings dialog, the PDF writer's installation, and the line report (a report
// written line by line in fixed-pitch columns). The report engine installs its own TRapportMotor at
// start-up; until then a plain one serves: it remembers the settings file it is given, has no settings
// dialog, counts the PDF writer as installed (Qt writes PDF itself) and prints the lines of a line report
// through PrintStrings.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

// Width of an amount field of the line report.
constexpr int kBedragKolomBreedte = 11;

class TRapportMotor {
public:
    virtual ~TRapportMotor() = default;

    // Reads the print settings from the settings file in the folder (name: the application + ".prs").
    virtual void WinPrinterLees(const std::string& map, const std::string& naam);
    const std::string& InstellingenMap() const { return map_; }
    const std::string& InstellingenNaam() const { return naam_; }

    // The print-settings dialog "Afdrukinstellingen", run modally; false when there is none.
    virtual bool Afdrukinstellingen() { return false; }

    // The PDF writer: whether it is installed, the path of its installer, and running that installer
    // (false on failure).
    virtual bool PdfPrinterGeinstalleerd() { return true; }
    virtual std::string PdfInstallatiePad() { return {}; }
    virtual bool InstalleerPdfPrinter() { return true; }

    // The line report: open the output, add lines to the buffer, put the buffer on the page(s), finish.
    virtual void OpenOutput();
    virtual void SchrijfRegel(const std::string& tekst);
    virtual void LeegRegelBuffer();
    virtual void SluitOutput();

    // Amount fields are blank for 0 while set.
    bool NulOnderdrukking = false;

    // How the plain line report prints its lines at SluitOutput; PrintStrings on the default printer unless
    // set (tests print to a PDF file).
    std::function<bool(const std::vector<std::string>&)> Afdrukken;

protected:
    std::vector<std::string> buffer_;
    std::vector<std::string> paginas_;

private:
    std::string map_;
    std::string naam_;
};

// The installed report engine; never null (the plain one when nothing else is installed).
TRapportMotor& RapportMotor();
// Installs a report engine (the caller keeps it alive while installed); nullptr puts the plain one back.
// Returns the one installed before.
TRapportMotor* InstalleerRapportMotor(TRapportMotor* motor);

// The line report's field builders and writers through the installed engine. They stand in their own
// namespace because the line engine of the report subsystem has free functions of the same names.
namespace rapport {

// Text runs in a field of the width: left-aligned (filled out with spaces, cut to the width) and
// right-aligned (spaces before; a longer text is cut from the left).
std::string LinksUitlijnen(const std::string& tekst, int breedte);
std::string RechtsUitlijnen(const std::string& tekst, int breedte);
// The whole amount right-aligned in the amount-column width with "." as thousands separator; blank for 0
// while the engine suppresses zeros.
std::string BedragVeld(std::int64_t bedrag);

// Line-report lines through the installed engine.
void OpenOutput();
void SchrijfRegel(const std::string& tekst);
// The label left-aligned in labelBreedte - 1 characters, then the four amount fields, one space apart.
void SchrijfTekstVierBedragen(const std::string& label, int labelBreedte, const std::array<std::int64_t, 4>& bedragen);
// At each of the four 1-based character positions (0 = none) a summation rule of the amount-column width:
// "+" followed by dashes.
void SchrijfSommatieStreep(const std::array<int, 4>& posities);
// The label left-aligned in the label width, then one amount field.
void SchrijfTekstBedrag(const std::string& label, int labelBreedte, std::int64_t bedrag);
void LeegRegelBuffer();
void SluitOutput();

} // namespace rapport

} // namespace halvorin
