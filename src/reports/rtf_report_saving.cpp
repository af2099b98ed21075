// Finishing a report: saving the document as a read-only RTF file in the program's private folder and
// opening it on the desktop or printing it.

#include "reports/custom_rtf_report.h"

#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/private_folder.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/report_services.h"
#include "reports/rtf_text.h"

namespace halvorin {

namespace {

constexpr const char* kRapportMap = "Kelvra2022";

bool EindigtOpRtf(const std::string& naam)
{
    return naam.size() >= 4 && LoCaseStr(naam.substr(naam.size() - 4)) == ".rtf";
}

} // namespace

bool TCustomRtfReport::Execute(bool open, const std::string& name)
{
    std::string naam = Trim(name);
    if (LoCaseStr(naam).find(".rtf") == std::string::npos)
        naam += ".rtf";
    return ToFile ? SaveAndOpen(open, naam) : true;
}

bool TCustomRtfReport::SaveAndOpen(bool open, const std::string& name)
{
    if (!Document)
        return false;
    // The name is a document name, never a path: only a real ".rtf" extension goes, and what is left
    // becomes one file name in the private folder ("a.b.rtf" stays "a.b.rtf", "../x" stays inside).
    const std::string zonderExtensie = EindigtOpRtf(name) ? name.substr(0, name.size() - 4) : name;
    const auto basis = VeiligeBestandsnaam(zonderExtensie);
    if (!basis) {
        FoutMelding("Fout in SaveAndOpen: \"" + name + "\" is geen geldige bestandsnaam");
        return false;
    }
    std::string fout;
    const std::string map = PriveSubmap(kRapportMap, fout);
    if (map.empty()) {
        FoutMelding("Fout in SaveAndOpen: " + fout);
        return false;
    }
    const std::string bestand = map + *basis + ".rtf";

    // Other word processors show background colours only as highlights.
    std::string inhoud;
    for (std::string& regel : *Document) {
        regel = CbNaarHighlight(regel);
        inhoud += regel;
        inhoud += "\r\n";
    }
    // An earlier printout of the same name was left read-only: that mark is taken off first, so that the
    // save may replace it. Written beside the old file and renamed over it: a failure leaves the old file
    // as it was.
    if (BestandIsAlleenLezen(bestand))
        VerwijderBestandsKenmerken(bestand, {faReadOnly});
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), inhoud)) {
        MessageDialog("Kan bestand : " + bestand +
                          " niet aanmaken\romdat het nog in gebruik is door een editor.\r"
                          "Ga naar de editor en sluit dit bestand.",
                      mtInformation, mbOKAlleen, 0);
        return false;
    }
    PlaatsBestandsKenmerken(bestand, {faReadOnly});

    if (open) {
        const int code = OpenMetShell(bestand);
        std::string reden;
        if (code != 0 && !ShellFoutTekst(code == 2 || code == 5 ? code : 31, reden))
            FoutMelding("Fout in SaveAndOpen: " + bestand + ": " + reden);
    } else if (!DrukRtfBestand(bestand)) {
        FoutMelding("Fout in SaveAndOpen: " + bestand + " is niet afgedrukt");
    }
    return true;
}

} // namespace halvorin
