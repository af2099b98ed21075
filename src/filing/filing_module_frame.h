#pragma once

// What the main frame asks of the filing module, in one narrow place: read the storage areas, start the
// module at start-up and stop it at the end, show its window, its version and edition for the frame's
// warnings, and the storage-areas dialog of "Instellingen > Opslaggebieden Zendmodule...". The filing code
// fills it at start-up (InstalleerZendmodule in filing/ui/storage_areas_dialog.h, which the program calls
// once); until then every entry is empty and the frame skips the module.

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

struct TZendmoduleKoppeling {
    // Reads every storage area; false with the reason when something is missing. When no area is set
    // anywhere (a first start), the in-process module's default area is made first.
    std::function<bool(std::string& reden)> HaalOpslaggebieden;
    // Whether the module is the in-process one in its own default area.
    std::function<bool()> Ingebouwd;
    // The setting StartZVM as the last read found it.
    std::function<bool()> StartZvm;
    // Starts the module for the main window; false after a reported failure.
    std::function<bool(std::uintptr_t venster)> Start;
    std::function<void()> Stop;
    std::function<void()> Toon;
    // Whether the module was started and runs.
    std::function<bool()> Actief;
    // The version as a number (12.7.3 as 12.73) and as text, and whether it is older than a given version
    // (compared part by part, so 12.10 is newer than 12.7).
    std::function<long double()> Versie;
    std::function<std::string()> VersieTekst;
    std::function<bool(const std::string& grens)> VersieOuderDan;
    // The edition: "db" or "Solo".
    std::function<std::string()> Modus;
    // The storage-areas dialog, modal; opstarten goes in as the module's start choice and comes back as
    // the user left it. True after OK.
    std::function<bool(bool& opstarten)> OpslaggebiedenDialoog;
    // The frame's "Start Zendmodule": the module's window when it runs, else the list of sendings that the
    // user's display mode selects (filled by InstalleerVerzendingen).
    std::function<void()> StartZvmVenster;

    // The status update of the sendings after the module has started (filled by InstalleerStatusVerwerking).
    std::function<void()> BijwerkenStatussen;
};

TZendmoduleKoppeling& Zendmodule();

// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TZendmoduleKoppeling& k, F&& f)
{
    f("HaalOpslaggebieden", k.HaalOpslaggebieden);
    f("Ingebouwd", k.Ingebouwd);
    f("StartZvm", k.StartZvm);
    f("Start", k.Start);
    f("Stop", k.Stop);
    f("Toon", k.Toon);
    f("Actief", k.Actief);
    f("Versie", k.Versie);
    f("VersieTekst", k.VersieTekst);
    f("VersieOuderDan", k.VersieOuderDan);
    f("Modus", k.Modus);
    f("OpslaggebiedenDialoog", k.OpslaggebiedenDialoog);
    f("StartZvmVenster", k.StartZvmVenster);
    f("BijwerkenStatussen", k.BijwerkenStatussen);
}


// Fills every entry but the dialog from the bridge and the storage areas (the screen layer's installer
// calls it and adds the dialog).
void InstalleerZendmoduleKern();

} // namespace halvorin
