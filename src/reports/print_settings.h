#pragma once

// The print settings of the line engine: one record (font, margins, five fonts, rules, shading, currency
// symbols, zero printing), stored in section "Printer" of printer.prs in the storage folder, or in the same
// section of the user's settings in the database when the user chose so. WinPrinterCalc applies the record
// to the line engine.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

// Setting groups: whether their keys are written and their controls shown.
enum TInstellingGroep {
    igFont, igLinkerM, igBovenM, igOnderM, igValuta, igNulAfdruk, igKantNaam, igNihil, igRaster, igLijnSoort,
    igLijnOnderGetal, igStandaardGr, igKoppen, igKop1, igKop2, igSubKop, igPaginaKop, kAantalGroepen
};

struct TPrinterInstellingen {
    std::string HetFont = "Arial", RKopIB, RKopVB, defRKopIB;
    int Wysiwyg = 1, Nihilprint = 1;
    std::string EuroSymbool = "\x80", GuldenSymbool = "\x83";
    int RasterZ = 2, LinkerM = 8, BovenM = 4, OnderM = 4;
    int StandaardGr = 10, Kop1Gr = 10, Kop2Gr = 10, SubKopGr = 12, PaginaKopGr = 10;
    int LijnSoort = 1, LijnOnderGetal = 1;
    int Kop1Vet = 1, Kop2Vet = 1, SubKopVet = 1, PaginaKopVet = 0;
    int Kop1Cursief = 0, Kop2Cursief = 0, SubKopCursief = 1, PaginaKopCursief = 1;
    int Kop1Onderstreept = 0, Kop2Onderstreept = 1, SubKopOnderstreept = 0, PaginaKopOnderstreept = 0;
    int SubKopRechts = 1, SubKopKapitaal = 0;
    int ValSymAfdruk = 2, NulAfdruk = 1, KantNaamErboven = 1;
    bool InGebruik[kAantalGroepen] = {true, true, true, true, true, true, true, true, true,
                                      true, true, true, true, true, true, true, true};
};

// The one record of the program.
TPrinterInstellingen& PrinterInstellingen();

// The user's settings in the database, as the print settings need them (the shell installs it).
class GebruikersInstellingen {
public:
    virtual ~GebruikersInstellingen() = default;
    virtual bool HeeftSectie(const std::string& sectie) = 0;
    virtual std::optional<std::string> Lees(const std::string& sectie, const std::string& sleutel) = 0;
    // Writes the keys of the section in this order; throws on failure.
    virtual void Schrijf(const std::string& sectie, const std::vector<std::pair<std::string, std::string>>& waarden) = 0;
};
// None installed: the main window is not the database kind.
GebruikersInstellingen* ZetGebruikersInstellingen(GebruikersInstellingen* instellingen);
GebruikersInstellingen* HuidigeGebruikersInstellingen();

// The storage folder of printer.prs (set by the main window) and the start-up log step.
void ZetOpslagPrinter(const std::string& map);
const std::string& OpslagPrinter();
inline const std::string kPrinterBestand = "printer.prs";
void ZetOpstartLog(std::function<void(const std::string&)> log);
// The tax year text in the default report heading.
void ZetBelastingjaarTekst(const std::string& tekst);

// The cached choice AfdrukInstellingenInDataBase; Vergeet makes the next call read it again.
bool InstellingenInDatabase();
void VergeetInstellingenInDatabase();
// Writes the choice to the program's section of the local settings.
void ZetInstellingenInDatabase(bool waarde);

void StandaardPrinterInstellingen();
// Reads printer.prs (or `bestand`); the defaults when it does not exist.
void LeesPrinterBestand(const std::string& bestand = {});
void SchrijfPrinterBestand();
void WinPrinterLees();
void WinPrinterSchrijf();
void WinPrinterCalc();

} // namespace halvorin
