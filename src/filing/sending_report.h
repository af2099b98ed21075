#pragma once

// The sending report that goes with every sending: an opening part with the report's title in the page
// header, optionally a cover letter from one of three letter templates, and the printouts of the return and
// of the parts that the user marked. The marks live in the program's section of the local settings.
//
// The printouts themselves belong to the printouts library: each part of the report is an entry of a fixed
// table (in the order the report prints them) whose condition and printout that library installs. A part
// without an installed printout is left out.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TIniFile;
class THlvWinstData;

// The marked parts, in the order in which the report prints them. vdWinstAnsl and vdWinst share the mark
// "Jaarstuk(ken) uitgebr.".
enum TVerslagDeel : int {
    vdAangifte, vdOpgaaf, vdFiscVermogen, vdBijlage, vdInvestering, vdDesinvest, vdDeelnemingen,
    vdAandeelhouders, vdEldersBelast, vdFiscaleEenheid, vdModelB, vdModelC, vdInnovatiebox, vdWillAfsch,
    vdBoetes, vdNietAfKosten, vdDivTax, vdGenRab, vdWinstAnsl, vdWinst, vdAantal
};

// One check box of the preferences form and the setting that keeps it.
struct TVerslagMarkering {
    const char* Naam;       // the check box
    const char* Groep;      // its group box
    const char* Caption;
    const char* Sleutel;    // key in the program's section
    bool Standaard;
};

// The Boolean marks in the order of the form: Brieven, the four of "Aangiftebiljet  ", the two of
// "Jaarstukken", the fourteen of "Specificaties".
enum TVerslagMark : int {
    vmBrieven, vmAangifte, vmOpgaaf, vmFiscVermogen, vmBijlage, vmJaarstuk, vmDochters, vmInvestering,
    vmDesinvest, vmDeelnemingen, vmAandeelHouders, vmEldersBelast, vmFiscaleEenheid, vmModelB, vmModelC,
    vmInnovatiebox, vmWillAfsch, vmDivTax, vmBoetes, vmNietAfKosten, vmGenRab, vmAantal
};
const std::array<TVerslagMarkering, vmAantal>& VerslagMarkeringen();

struct TVerslagVoorkeur {
    std::array<bool, vmAantal> Mark{};
    int BriefIdx = 1; // 1, 2 or 3

    TVerslagVoorkeur();
    // Reads the marks; a BrievenIdx other than 2 or 3 selects letter 1.
    void Laad(TIniFile& ini, const std::string& sectie);
    void Bewaar(TIniFile& ini, const std::string& sectie) const;
    bool operator[](TVerslagMark m) const { return Mark[static_cast<std::size_t>(m)]; }
};

// The three letter templates of the letters folder.
std::string BriefBestand(const std::string& dirBrieven, int idx);

// The four lines that start a new page with a fresh RTF header after the letter.
const std::array<const char*, 4>& BriefHerstartRegels();

// One part of the report: its condition and its printout (appending RTF lines in the report's language).
// An entry without a printout is left out; without a condition it always holds.
struct TVerslagAfdruk {
    std::function<bool()> Voorwaarde;
    std::function<void(std::vector<std::string>& lijst, bool engels)> Druk;
};
std::array<TVerslagAfdruk, vdAantal>& VerslagAfdrukken();
// Installs the printouts of the parts that the printouts library has, and the report as the print dialog's
// part 36.
void InstalleerVerslagAfdrukken();
// Prints a letter template (an existing, readable file) into the list; installed by the printouts library.
std::function<void(const std::string& bestand, std::vector<std::string>& lijst, bool engels)>& BriefAfdruk();

// What composing the report needs of the open return.
struct TVerslagOmgeving {
    TIniFile* Instellingen = nullptr;  // local settings; none keeps the defaults
    std::string Sectie;                // the program's section
    std::string DirBrieven;            // letters folder, with or without a trailing separator
    THlvWinstData* WinstData = nullptr;
    bool Art181 = false;               // the art. 18,1 mark of the profit data: no daughters
    std::string FiNummer;
    std::string Bedrijfsnaam;
    bool Pdf = false;                  // the sending report's format is PDF
    std::string* Formaat = nullptr;    // the main form's format ("p" or "r"), bound by the send settings
    // With output: hands the finished document to the report output with the output kind and the title.
    std::function<void(const std::vector<std::string>& lijst, int soort, const std::string& titel)> Uitvoer;
};

// The environment of the open return; installed by the screens at start-up. Without one: no return, the
// report engine's settings object.
std::function<TVerslagOmgeving()>& VerslagOmgevingBron();
TVerslagOmgeving HuidigeVerslagOmgeving();

// The document title of the PDF: "Verzendverslag", " van " + company name and " (" + fiscal number + ")"
// each when not empty.
std::string VerslagPdfTitel(const std::string& bedrijfsnaam, const std::string& fiNummer);

// Appends the report's RTF lines to the list. Always true; printouts' exceptions pass on after the active
// package is restored.
bool MaakVerslag(const TVerslagOmgeving& omgeving, std::vector<std::string>& lijst, bool uitvoer, bool engels,
                 int uitvoerSoort = 0);

} // namespace halvorin
