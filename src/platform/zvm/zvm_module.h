#pragma once

// Our stand-in for the filing module's library: the six operations that the program binds, over the
// storage-area folders. The filing module itself is a separate program; this library only plays the part
// of its library inside our process, no larger than the program needs:
//   CreateZVM          a live instance (non-zero) when the data storage area and its "Status" folder exist
//                      and a file can be written in "Status"; else 0
//   ShowZVM            shows the program's own list of sendings through the installed list function
//                      (nothing shows while none is installed)
//   CloseZVM           releases the instance
//   SetVerwerkProcZVM  keeps the processing procedure it is given, for the instance
//   UpdateZVM, HideZVM do nothing
// Nothing is loaded from a path and the process's current folder is never changed. GUI thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin::zvm {

// The processing procedure that the program may hand to the module; empty when none.
using TVerwerkProc = std::function<void()>;

// The module's entry points as the bridge binds them; an entry that a module lacks is empty.
struct ZvmExports {
    // The owner window and the data storage area (with a trailing "/"); the instance, 0 on failure.
    std::int32_t (*CreateZVM)(std::uintptr_t venster, const std::string& opslaggebied) = nullptr;
    void (*ShowZVM)(std::int32_t instantie) = nullptr;
    void (*UpdateZVM)(std::int32_t instantie) = nullptr;
    void (*CloseZVM)(std::int32_t instantie) = nullptr;
    void (*SetVerwerkProcZVM)(std::int32_t instantie, const TVerwerkProc& proc) = nullptr;
    void (*HideZVM)(std::int32_t instantie) = nullptr;
};

// The stand-in's entry points, all six present.
const ZvmExports& StandaardZvmExports();

std::int32_t CreateZVM(std::uintptr_t venster, const std::string& opslaggebied);
void ShowZVM(std::int32_t instantie);
void UpdateZVM(std::int32_t instantie);
void CloseZVM(std::int32_t instantie);
void SetVerwerkProcZVM(std::int32_t instantie, const TVerwerkProc& proc);
void HideZVM(std::int32_t instantie);

// The list of sendings that ShowZVM shows (the sendings code installs it). Returns the one before.
using TToonLijstFunctie = std::function<void()>;
TToonLijstFunctie InstalleerZvmLijst(TToonLijstFunctie functie);

// For tests and the bridge: whether the instance is live, its storage area, and whether a processing
// procedure was handed over for it.
bool ZvmInstantieLeeft(std::int32_t instantie);
std::string ZvmOpslaggebied(std::int32_t instantie);
bool ZvmHeeftVerwerkProc(std::int32_t instantie);
// The number of live instances.
int AantalZvmInstanties();

} // namespace halvorin::zvm
