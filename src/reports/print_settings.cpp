/*
 * Keeps the one record of print settings in memory, loads and saves it under named keys, and turns
 * it into the fields the line engine works with. A key table drives both directions: LeesSleutels
 * fills the record through a lookup function, and TeSchrijven lists what must be stored, so the
 * ini file and the user settings store share the same keys. WinPrinterLees and WinPrinterSchrijf
 * choose between those two places. WinPrinterCalc copies the record into RegelEngine(), so a
 * changed setting reaches the engine only when it runs again.
 */
#include "reports/print_settings.h"

#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/report_services.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin {

namespace {

const std::string kSectie = "Printer";

// One row per stored setting. Exactly one of getal and tekst is set: the reader and the writer
// test tekst and otherwise use getal without a check.
struct Sleutel {
    const char* naam;
    // Otherwise an index into InGebruik.
    int groep; // -1: always written
    int TPrinterInstellingen::*getal;
    std::string TPrinterInstellingen::*tekst;
    std::size_t lengte; // texts: at most this many characters
};

using P = TPrinterInstellingen;
// In the order in which they are written.
const Sleutel kSleutels[] = {
    {"Wysiwyg", -1, &P::Wysiwyg, nullptr, 0},
    {"HetFont", igFont, nullptr, &P::HetFont, 40},
    {"LinkerM", igLinkerM, &P::LinkerM, nullptr, 0},
    {"BovenM", igBovenM, &P::BovenM, nullptr, 0},
    {"OnderM", igOnderM, &P::OnderM, nullptr, 0},
    {"ValSymAfdruk", igValuta, &P::ValSymAfdruk, nullptr, 0},
    {"EuroSymbool", igValuta, nullptr, &P::EuroSymbool, 1},
    {"GuldenSymbool", igValuta, nullptr, &P::GuldenSymbool, 1},
    {"NulAfdruk", igNulAfdruk, &P::NulAfdruk, nullptr, 0},
    {"KantNaamErboven", igKantNaam, &P::KantNaamErboven, nullptr, 0},
    {"Nihilprint", igNihil, &P::Nihilprint, nullptr, 0},
    {"LijnSoort", igLijnSoort, &P::LijnSoort, nullptr, 0},
    {"LijnOnderGetal", igLijnOnderGetal, &P::LijnOnderGetal, nullptr, 0},
    {"RKopIB", igKoppen, nullptr, &P::RKopIB, 40},
    {"RKopVB", igKoppen, nullptr, &P::RKopVB, 40},
    {"defRKopIB", igKoppen, nullptr, &P::defRKopIB, 40},
    {"RasterZ", igRaster, &P::RasterZ, nullptr, 0},
    {"StandaardGr", igStandaardGr, &P::StandaardGr, nullptr, 0},
    {"Kop1Gr", igKop1, &P::Kop1Gr, nullptr, 0},
    {"Kop1Vet", igKop1, &P::Kop1Vet, nullptr, 0},
    {"Kop1Cursief", igKop1, &P::Kop1Cursief, nullptr, 0},
    {"Kop1Onderstreept", igKop1, &P::Kop1Onderstreept, nullptr, 0},
    {"Kop2Gr", igKop2, &P::Kop2Gr, nullptr, 0},
    {"Kop2Vet", igKop2, &P::Kop2Vet, nullptr, 0},
    {"Kop2Cursief", igKop2, &P::Kop2Cursief, nullptr, 0},
    {"Kop2Onderstreept", igKop2, &P::Kop2Onderstreept, nullptr, 0},
    {"SubKopGr", igSubKop, &P::SubKopGr, nullptr, 0},
    {"SubKopVet", igSubKop, &P::SubKopVet, nullptr, 0},
    {"SubKopCursief", igSubKop, &P::SubKopCursief, nullptr, 0},
    {"SubKopOnderstreept", igSubKop, &P::SubKopOnderstreept, nullptr, 0},
    {"SubKopRechts", igSubKop, &P::SubKopRechts, nullptr, 0},
    {"SubKopKapitaal", igSubKop, &P::SubKopKapitaal, nullptr, 0},
    {"PaginaKopGr", igPaginaKop, &P::PaginaKopGr, nullptr, 0},
    {"PaginaKopVet", igPaginaKop, &P::PaginaKopVet, nullptr, 0},
    {"PaginaKopCursief", igPaginaKop, &P::PaginaKopCursief, nullptr, 0},
    {"PaginaKopOnderstreept", igPaginaKop, &P::PaginaKopOnderstreept, nullptr, 0},
};

// A plain pointer that is never deleted here, so the installer keeps ownership. While it is null,
// settings go to and come from the file.
GebruikersInstellingen*& Gebruikers() {
    static GebruikersInstellingen* g = nullptr;
    return g;
}
std::string& Opslag() {
    static std::string map;
    return map;
}
std::function<void(const std::string&)>& OpstartLog() {
    static std::function<void(const std::string&)> log;
    return log;
}
// Used only when default headings are built; a new text leaves the headings already in the record
// as they are until the next reset to defaults.
std::string& Belastingjaar() {
    static std::string jaar = "2021";
    return jaar;
}
// Empty means the ini has not been asked yet, which differs from a remembered false.
std::optional<bool>& InDatabase() {
    static std::optional<bool> waarde;
    return waarde;
}

// Reads every key through `lees` (none: the default); defRKopIB first, as the default of RKopIB.
void LeesSleutels(const std::function<std::optional<std::string>(const std::string&)>& lees) {
    auto& r = PrinterInstellingen();
    bool inGebruik[kAantalGroepen];
    std::copy(std::begin(r.InGebruik), std::end(r.InGebruik), std::begin(inGebruik));
    StandaardPrinterInstellingen();
    std::copy(std::begin(inGebruik), std::end(inGebruik), std::begin(r.InGebruik));
    // Done ahead of the loop because RKopIB stands before defRKopIB in the table. With only
    // defRKopIB stored, both headings get that text; a stored RKopIB then replaces its own in the
    // loop.
    if (auto w = lees("defRKopIB")) r.defRKopIB = w->substr(0, 40);
    r.RKopIB = r.defRKopIB;
    for (const Sleutel& s : kSleutels) {
        const auto waarde = lees(s.naam);
        if (!waarde) continue;
        if (s.tekst != nullptr) {
            // An empty stored value is accepted for the 40-character texts, but a one-character
            // symbol keeps its default, so "EuroSymbool=" does not erase the symbol.
            if (!waarde->empty() || s.lengte > 1) r.*s.tekst = waarde->substr(0, s.lengte);
        } else {
            try {
                std::size_t eind = 0;
                const int getal = std::stoi(*waarde, &eind);
                // The whole value must be a number: for "12pt" stoi stops at position 2 of 4, so
                // the default stays. Empty or too large values throw and end the same way.
                if (eind == waarde->size()) r.*s.getal = getal;
            } catch (const std::exception&) {
                // An unreadable key keeps its default.
            }
        }
    }
}

// Leaves out the keys of groups that are switched off in InGebruik. Texts go out as they are in
// the record; the length limit is applied only on reading.
std::vector<std::pair<std::string, std::string>> TeSchrijven() {
    const auto& r = PrinterInstellingen();
    std::vector<std::pair<std::string, std::string>> waarden;
    for (const Sleutel& s : kSleutels) {
        if (s.groep >= 0 && !r.InGebruik[s.groep]) continue;
        waarden.emplace_back(s.naam, s.tekst ? r.*s.tekst : std::to_string(r.*s.getal));
    }
    return waarden;
}

// The choice for the database counts only while a store is installed; otherwise reading and
// writing both fall back to the file.
bool DatabaseGekozen() { return InstellingenInDatabase() && Gebruikers() != nullptr; }

// An empty name stands for the standard file in the storage folder.
std::filesystem::path PrinterPad(const std::string& bestand) {
    return std::filesystem::path(Cp1252ToUtf8(bestand.empty() ? Opslag() + "/" + kPrinterBestand : bestand));
}

} // namespace

// The record is made on the first call, with the year text as it is at that moment.
TPrinterInstellingen& PrinterInstellingen() {
    static TPrinterInstellingen record = [] {
        TPrinterInstellingen r;
        r.defRKopIB = r.RKopIB = "Toelichting inkomen " + Belastingjaar();
        return r;
    }();
    return record;
}

GebruikersInstellingen* ZetGebruikersInstellingen(GebruikersInstellingen* instellingen) {
    return std::exchange(Gebruikers(), instellingen);
}
GebruikersInstellingen* HuidigeGebruikersInstellingen() { return Gebruikers(); }
void ZetOpslagPrinter(const std::string& map) { Opslag() = map; }
const std::string& OpslagPrinter() { return Opslag(); }
void ZetOpstartLog(std::function<void(const std::string&)> log) { OpstartLog() = std::move(log); }
void ZetBelastingjaarTekst(const std::string& tekst) { Belastingjaar() = tekst; }

// The ini is consulted once and the answer remembered. Without an ini the answer is false, and
// that too stays until it is forgotten or set.
bool InstellingenInDatabase() {
    if (!InDatabase()) {
        THlvIniFile* ini = RapportInstellingen();
        InDatabase() = ini != nullptr && ini->ReadBool(ini->pc_Sectie, "AfdrukInstellingenInDataBase", false);
    }
    return *InDatabase();
}

void VergeetInstellingenInDatabase() { InDatabase().reset(); }

// Without an ini the choice lives in memory only and is lost when VergeetInstellingenInDatabase
// runs.
void ZetInstellingenInDatabase(bool waarde) {
    if (THlvIniFile* ini = RapportInstellingen()) {
        ini->WriteBool(ini->pc_Sectie, "AfdrukInstellingenInDataBase", waarde);
        ini->UpdateFile();
    }
    InDatabase() = waarde;
}

// Resets all values but keeps InGebruik, which is not among the stored keys and so could not be
// restored by the reading that follows a reset.
void StandaardPrinterInstellingen() {
    auto& r = PrinterInstellingen();
    TPrinterInstellingen standaard;
    std::copy(std::begin(r.InGebruik), std::end(r.InGebruik), std::begin(standaard.InGebruik));
    standaard.defRKopIB = standaard.RKopIB = "Toelichting inkomen " + Belastingjaar();
    r = standaard;
}

// A file that cannot be opened is no error: the record gets the defaults. Otherwise the record is
// reset first, so keys absent from the file do not keep earlier values.
void LeesPrinterBestand(const std::string& bestand) {
    std::ifstream in(PrinterPad(bestand), std::ios::binary);
    if (!in) {
        StandaardPrinterInstellingen();
        return;
    }
    std::stringstream inhoud;
    inhoud << in.rdbuf();
    const IniTekst ini(inhoud.str());
    LeesSleutels([&](const std::string& sleutel) { return ini.Waarde(kSectie, sleutel); });
}

// Reports failure by throwing; WinPrinterSchrijf turns that into a message.
void SchrijfPrinterBestand() {
    std::string fout;
    if (!EnsureDir(Opslag(), fout)) throw std::runtime_error(fout);
    const auto pad = PrinterPad({});
    std::string oud;
    {
        // The inner block closes the old file before it is replaced, since Windows can refuse to
        // rename over a file that is still open.
        std::ifstream in(pad, std::ios::binary);
        std::stringstream inhoud;
        if (in) inhoud << in.rdbuf();
        oud = inhoud.str();
    }
    // Starts from the existing text, so keys of switched-off groups keep their stored values.
    IniTekst ini(oud);
    for (const auto& [sleutel, waarde] : TeSchrijven()) ini.Zet(kSectie, sleutel, waarde);
    // Written beside the old file and renamed over it: also the shared file of all users is never half.
    if (!SchrijfBestandAtomisch(pad, ini.Tekst(), &fout)) throw std::runtime_error(fout);
}

void WinPrinterLees() {
    if (OpstartLog()) OpstartLog()("WinPrinterLees");
    try {
        // A user without a stored section gets the settings from the file.
        if (DatabaseGekozen() && Gebruikers()->HeeftSectie(kSectie))
            LeesSleutels([](const std::string& sleutel) { return Gebruikers()->Lees(kSectie, sleutel); });
        else
            LeesPrinterBestand();
    } catch (const std::exception& fout) {
        // The reset to defaults comes before the keys are read, so after a failure halfway the
        // record can hold a mix of stored values and defaults.
        MessageDialog(std::string("Fout bij inlezen afdrukinstellingen:\r\n") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

void WinPrinterSchrijf() {
    try {
        if (DatabaseGekozen())
            Gebruikers()->Schrijf(kSectie, TeSchrijven());
        else
            SchrijfPrinterBestand();
    } catch (const std::exception& fout) {
        FoutMelding(std::string("Fout bij opslag afdrukinstellingen:\r\n") + fout.what());
    }
}

void WinPrinterCalc() {
    try {
        auto& r = PrinterInstellingen();
        // An empty font name is taken as a sign that the settings have not been read yet.
        if (r.HetFont.empty()) WinPrinterLees();
        auto& e = RegelEngine();
        switch (r.ValSymAfdruk) {
        // Spaces rather than empty strings keep each symbol one character wide.
        case 0: e.ValutaAfdrukken = false; e.ValutaSymbolen.fill(" "); break;
        case 1: e.ValutaAfdrukken = true; e.ValutaSymbolen = {"E", "f", "$", "L", "Y", "o"}; break;
        default: e.ValutaAfdrukken = true; e.ValutaSymbolen = {"\x80", "\x83", "$", "\xA3", "\xA5", "\xA4"}; break;
        }
        // The clamp also guards the conversion to size_t, where a negative margin would become a
        // huge length. LinkerM 20 gives 15 spaces, -3 gives none.
        e.Marge = std::string(static_cast<std::size_t>(std::clamp(r.LinkerM, 0, 15)), ' ');
        // The page layout of the lists is made for these margins; BovenM and OnderM are stored only.
        e.BovenMarge = 2;
        e.OnderMarge = 0;
        e.Wysiwyg = r.Wysiwyg;
        e.NulOnderdrukken = r.NulAfdruk == 0;
        NulTekst() = r.Nihilprint ? "NIHIL" : "0";
        e.KantoorNaamErboven = r.KantNaamErboven ? 'j' : 'n';
        e.TotaalLijnTeken = '~';
        static const int kGrijs[] = {255, 240, 224, 192};
        // RasterZ 0 gives 255, which the engine takes as no shading; 3 and higher give 192, the
        // darkest grey.
        e.RasterGrijs = kGrijs[std::clamp(r.RasterZ, 0, 3)];
        e.LijnTeken = r.LijnSoort == 1 ? '-' : r.LijnSoort == 2 ? '=' : ' ';
        e.LijnOnderGetal = r.LijnOnderGetal;
        e.Standaard = {r.HetFont, r.StandaardGr, false, false, false};
        // The title has no settings of its own: it is bold and two sizes above the SubKop font, so
        // SubKopGr 12 gives 14.
        e.Titel = {r.HetFont, r.SubKopGr + 2, true, false, false};
        e.Kop1 = {r.HetFont, r.Kop1Gr, r.Kop1Vet != 0, r.Kop1Cursief != 0, r.Kop1Onderstreept != 0};
        e.Kop2 = {r.HetFont, r.Kop2Gr, r.Kop2Vet != 0, r.Kop2Cursief != 0, r.Kop2Onderstreept != 0};
        e.SubKop = {r.HetFont, r.SubKopGr, r.SubKopVet != 0, r.SubKopCursief != 0, r.SubKopOnderstreept != 0};
        e.PaginaKop = {r.HetFont, r.PaginaKopGr, r.PaginaKopVet != 0, r.PaginaKopCursief != 0,
                       r.PaginaKopOnderstreept != 0};
    } catch (const std::exception& fout) {
        // Fields assigned before the failure keep their new values; nothing is rolled back.
        MessageDialog(std::string("Fout in WinPrinterCalc\n\r") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

} // namespace halvorin
