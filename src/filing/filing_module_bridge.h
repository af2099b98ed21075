#pragma once

// TZvmFormDLL, the bridge to the filing module's library: creates the module for the program's main
// window, shows its window on request and closes it again, and reads the module's version and edition from
// ZVM.INI. The library is our own stand-in (platform/zvm), linked into the program: its entry points are
// bound from a table instead of being loaded from a folder, so no code is ever loaded from a path in the
// settings and the process's current folder stays as it is. Before binding, the module's program file
// (ZvmProgrammaNaam in the program-files area) must be there, as it must be for the module itself.
//
// States: not bound (everything empty), bound with an instance after a good Start, and partly bound after a
// Start that failed once the entries were bound. Stop returns every state to not bound. GUI thread only.

#include "platform/zvm/zvm_module.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace halvorin {

class TZvmFormDLL {
public:
    TZvmFormDLL();
    ~TZvmFormDLL();
    TZvmFormDLL(const TZvmFormDLL&) = delete;
    TZvmFormDLL& operator=(const TZvmFormDLL&) = delete;

    // Reads the storage areas, binds the module's entries and creates the module for the window. A failure
    // is logged and shown as "Fout bij opstarten communicatie module.\n\r" + the reason; then false.
    bool Start(std::uintptr_t venster);
    // Closes the module and lets go of its entries; harmless at any time.
    void Stop();
    // Closes the data module's open queries and shows the module's window.
    void Show();
    // The module version as a number (12.7.3 gives 12.73) for display and for the central file; 0 while
    // ZVM.INI is missing. Read once, with the edition.
    long double GetVersie();
    // The version text as read (normalised, "12.7.3"), for comparing part by part; empty while unread.
    const std::string& VersieTekst() const { return versieTekst_; }
    // The edition text of ZVM.INI ("db", "Solo"; "*" when absent); reads ZVM.INI on first use.
    std::string GetZvmMode();
    void ZetVerwerkProc(const zvm::TVerwerkProc& proc);

    bool Gebonden() const { return gebonden_; }
    std::int32_t Instantie() const { return instantie_; }
    const zvm::ZvmExports& Entries() const { return entries_; }

private:
    bool gebonden_ = false;
    std::int32_t instantie_ = 0;
    zvm::ZvmExports entries_;
    zvm::TVerwerkProc verwerkProc_;
    std::string zvmMode_;
    long double versie_ = 0;
    std::string versieTekst_;
};

// Where the bridge binds its entries; by default the stand-in's table. A binder that finds no module
// answers nullptr. Tests install modules that lack entries. Returns the one before.
using TZvmBinder = std::function<const zvm::ZvmExports*()>;
TZvmBinder InstalleerZvmBinder(TZvmBinder binder);

// The program's one bridge, made on first use and kept for the run.
TZvmFormDLL& ZvmFormDLL();

// Whether the version text is older than the given one, compared part by part as numbers (12.10 is newer
// than 12.7).
bool ZvmVersieOuderDan(const std::string& versie, const std::string& grens);

} // namespace halvorin
