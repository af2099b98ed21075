/*
 * Binds the filing module's entry table, creates a module instance and makes both available to the
 * main frame. Start reads the storage areas, looks for the program file, copies the entries and
 * creates the instance; Show and ZetVerwerkProc work on that instance until Stop clears it.
 * InstalleerZendmoduleKern fills the frame's table with lambdas that go to the one shared bridge.
 * Version and edition come from an ini file and need no started module.
 */
#include "filing/filing_module_bridge.h"
#include "foundation/service_slots.h"

#include "database/field_operations.h"
#include "filing/filing_module_frame.h"
#include "filing/sendings_database.h"
#include "filing/filing_store_links.h"
#include "filing/storage_areas.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/version_texts.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace halvorin {

namespace {

HLV_INGANG(TZvmBinder, ZvmBinder);

const zvm::ZvmExports* Bind()
{
    // An installed binder has the last word: its nullptr is passed on and does not fall back to
    // the standard table.
    return ZvmBinder() ? ZvmBinder()() : &zvm::StandaardZvmExports();
}

bool BestandBestaat(const std::string& naam)
{
    // With the error code, a path that cannot be examined counts as missing instead of raising.
    std::error_code ec;
    return !naam.empty() && std::filesystem::is_regular_file(TekstNaarPad(naam), ec);
}

} // namespace

// The caller can put the returned binder back later; installing an empty one brings back the
// standard table.
TZvmBinder InstalleerZvmBinder(TZvmBinder binder)
{
    TZvmBinder vorige = std::move(ZvmBinder());
    ZvmBinder() = std::move(binder);
    return vorige;
}

TZvmFormDLL::TZvmFormDLL() = default;

TZvmFormDLL::~TZvmFormDLL()
{
    Stop();
}

bool TZvmFormDLL::Start(std::uintptr_t venster)
{
    try {
        std::string reden;
        if (!HaalZVMdirsUitINI(reden))
            throw std::runtime_error("Fout bij ophalen opslaggebieden ZVM:\r\n" + reden);
        gebonden_ = false;
        instantie_ = 0;
        entries_ = {};
        const std::string programma = GetBapiDirProg() + ZvmProgrammaNaam();
        // The built-in module may run without a program file on disk.
        if (!BestandBestaat(programma) && !IsIngebouwdeZendmodule(GetBapiDirProg()))
            throw std::runtime_error("Kan programma-bestand niet vinden:\r\n" + programma);
        // The module may take a moment to show itself: let the screen catch up first.
        Wacht(0, true);
        const zvm::ZvmExports* gevonden = Bind();
        if (!gevonden)
            throw std::runtime_error("Fout 0 bij laden DLL");
        entries_ = *gevonden;
        gebonden_ = true;
        // These three entries are required, and the first one missing is named in the message.
        // CloseZVM and SetVerwerkProcZVM may be absent; they are tested where they are called.
        for (const auto& [entry, naam] : {std::pair<bool, const char*>{entries_.CreateZVM != nullptr, "CreateZVM"},
                                          {entries_.ShowZVM != nullptr, "ShowZVM"},
                                          {entries_.UpdateZVM != nullptr, "UpdateZVM"}}) {
            if (!entry)
                throw std::runtime_error(std::string("Kan procedure ") + naam + " niet vinden in DLL:\n\r" + programma);
        }
        instantie_ = entries_.CreateZVM(venster, GetBapiDir());
        if (instantie_ == 0)
            throw std::runtime_error("Fout bij creeren communicatiemodule");
        ZetVerwerkProc(verwerkProc_);
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij opstarten communicatie module.\n\r" + std::string(e.what()), mtError, mbOKAlleen, 0,
                     false);
        return false;
    }
}

void TZvmFormDLL::Stop()
{
    // Closing comes first because it needs the instance number. Once the entries are cleared, a
    // second Stop finds no CloseZVM and does nothing more, which lets the destructor call it at
    // any time.
    if (entries_.CloseZVM)
        entries_.CloseZVM(instantie_);
    gebonden_ = false;
    instantie_ = 0;
    entries_ = {};
}

void TZvmFormDLL::Show()
{
    CloseAllQuerys();
    if (entries_.ShowZVM)
        entries_.ShowZVM(instantie_);
}

long double TZvmFormDLL::GetVersie()
{
    // A version of 0 counts as not yet read, so the ini file is looked for again on each call
    // until it yields another value. Text, number and edition are filled together.
    if (std::fabs(static_cast<double>(versie_)) > 1e-8)
        return versie_;
    const std::string ini = ZvmIniNaam();
    if (BestandBestaat(ini)) {
        TIniFile bestand(ini);
        versieTekst_ = NormaliseerModuleVersie(bestand.ReadString("ZVM", "Versie", "0.0"));
        versie_ = TekstNaarVersie(versieTekst_);
        zvmMode_ = bestand.ReadString("ZVM", "ZvmMode", "*");
    }
    return versie_;
}

std::string TZvmFormDLL::GetZvmMode()
{
    // Empty means unread. The default "*" for an absent key is not empty, so it is kept as an
    // answer.
    if (zvmMode_.empty())
        GetVersie();
    return zvmMode_;
}

void TZvmFormDLL::ZetVerwerkProc(const zvm::TVerwerkProc& proc)
{
    if (entries_.SetVerwerkProcZVM)
        entries_.SetVerwerkProcZVM(instantie_, proc);
}

TZvmFormDLL& ZvmFormDLL()
{
    static TZvmFormDLL bridge;
    return bridge;
}

bool ZvmVersieOuderDan(const std::string& versie, const std::string& grens)
{
    return VergelijkVersies(versie, grens) < 0;
}

} // namespace halvorin

// ---- The main frame's entries.

namespace halvorin {

HLV_INGANG(TZendmoduleKoppeling, Zendmodule);

void InstalleerZendmoduleKern()
{
    TZendmoduleKoppeling& z = Zendmodule();
    z.HaalOpslaggebieden = [](std::string& reden) {
        if (HaalZVMdirsUitINI(reden))
            return true;
        // A user with no storage area set anywhere gets the in-process module's own area, beside the
        // embedded database, and reads again.
        std::string fout;
        // The default area is made only when StartZVM() is set, and then the areas are read once
        // more. If making it fails with a text, that text replaces the reason of the first read;
        // otherwise the first reason stands.
        if (StartZVM() && MaakStandaardOpslaggebied(fout))
            return HaalZVMdirsUitINI(reden);
        if (!fout.empty())
            reden = fout;
        return false;
    };
    z.Ingebouwd = [] { return IsIngebouwdeZendmodule(GetBapiDirProg()); };
    z.StartZvm = [] { return StartZVM(); };
    z.Start = [](std::uintptr_t venster) { return ZvmFormDLL().Start(venster); };
    z.Stop = [] { ZvmFormDLL().Stop(); };
    z.Toon = [] { ZvmFormDLL().Show(); };
    // Looks at the instance and not at the binding, so a Start that failed after binding does not
    // count as active.
    z.Actief = [] { return ZvmFormDLL().Instantie() != 0; };
    z.Versie = [] { return ZvmFormDLL().GetVersie(); };
    z.VersieTekst = [] {
        // VersieTekst only returns the stored text, so GetVersie has to run first to fill it.
        ZvmFormDLL().GetVersie();
        return ZvmFormDLL().VersieTekst();
    };
    z.VersieOuderDan = [](const std::string& grens) {
        ZvmFormDLL().GetVersie();
        return ZvmVersieOuderDan(ZvmFormDLL().VersieTekst(), grens);
    };
    z.Modus = [] { return ZvmFormDLL().GetZvmMode(); };
    // The storage areas become the ones the status lists and .sts files use.
    InstalleerOpslaggebieden(&ZvmOpslaggebieden());
    InstalleerVerzendingen();
}

} // namespace halvorin
