#pragma once

// The return checker: one long series of plausibility checks over the open return, each finding one warning
// with a Dutch text, a severity and the page where the user can mend it. The warnings are lines of a string
// list whose object is the warning code (severity x 10000 + page code), sorted with the most serious first.
// The full mode is the gate of the send-file flow: a return with an error cannot be sent.
//
// The checks are tables of rules, one group per table, run by the same machinery; later groups (the detail
// lists, the statement, the annual accounts) add their tables with `RegistreerControleGroep`.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TLRowData;
class TStringList;
class TWarningList;

// Severities the checker uses (image indexes of the warnings image list).
inline constexpr int kErnstInfo = 2;
inline constexpr int kErnstOngebruikelijk = 7;
inline constexpr int kErnstWaarschuwing = 8;
inline constexpr int kErnstFout = 9;
// Page code of the office data; codes below 1000 point to no page.
inline constexpr int kPaginaKantoor = 20001;

// The warning code stored as a line's object, and back.
std::int32_t WaarschuwingsCode(const TStringList& lijst, int index);
void VoegWaarschuwingToe(TStringList& lijst, const std::string& tekst, std::int32_t code);

// The workflow state of the open return, as the workflow status object gives it.
struct TWorkflowStand {
    int StatusCode = 0;
    int TaakCode = 0;
    std::string TaakNaam;
    std::int64_t ToegewezenAan = 0;   // user id; 0 for nobody
    std::string ToegewezenNaam;
    std::string PlanDatum;            // "ddmmyyyy"; empty for none
    bool ControleInWorkflow = false;  // task row 2
    bool AccorderingInWorkflow = false;  // task row 3
};

// What the checker reads of the program around the return: the office, the filing module, the report format,
// the open client and return, the user, today and the notes. The main form installs the real one; until then
// every answer is empty (no office, module not started, no client open).
class TControleOmgeving {
public:
    virtual ~TControleOmgeving() = default;
    virtual std::string KantoorNaam() const { return {}; }
    virtual std::string KantoorBecon() const { return {}; }
    virtual std::string AdviseurHuisnummer() const { return {}; }
    virtual bool ZendmoduleGestart() const { return false; }
    virtual std::string ZendmoduleVersie() const { return {}; }
    virtual bool VerzendverslagIsPdf() const { return true; }
    virtual bool KlantOpen() const { return false; }
    // The id of the return's status record, made when it is missing; 0 when there is none.
    virtual std::int64_t AangifteStatusID() { return 0; }
    // The workflow state of a status record; false when it cannot be read.
    virtual bool LeesWorkflow(std::int64_t /*aangifteID*/, TWorkflowStand& /*stand*/) { return false; }
    virtual std::int64_t GebruikerID() const { return 0; }
    virtual std::string GebruikerNaam() const { return {}; }
    // Today as "ddmmyyyy".
    virtual std::string Vandaag() const;
    virtual const TWarningList* Notities() const { return nullptr; }
    // The page code of a table-of-contents entry: the sub-form's position x 1000 + the page index.
    virtual int PaginaCodeVanToc(int /*tocIndex*/) const { return 0; }
};

TControleOmgeving& ControleOmgeving();
// Installs the surroundings (the caller keeps them alive); nullptr puts the empty one back.
void ZetControleOmgeving(TControleOmgeving* omgeving);
// Whether surroundings other than the empty ones are installed.
bool ControleOmgevingGeinstalleerd();

class TWaarschuwing;

// One run of the checks: the list being filled, the mode and the counters.
class TControleRun {
public:
    TControleRun(TWaarschuwing& checker, TStringList& lijst, bool volledig);

    void AddError(int ernst, int pagina, const std::string& tekst);
    // Appends the navigation hint to the last warning in a fiscal unity.
    void VoegNavigatieToe(const std::string& naam);

    THlvWinstData& Winst() const;
    TStringList& Lijst() const { return lijst_; }
    bool Volledig() const { return volledig_; }
    int Fouten() const { return fouten_; }
    int Waarschuwingen() const { return waarschuwingen_; }
    int Info() const { return info_; }
    // The profit package active when the run began (-1 the main package).
    int StartPakket() const { return startPakket_; }
    // Row `nummer` of package `pakket` (-1 the main package), nullptr when it has none. The checks read
    // thousands of rows of a large fiscal unity: the rows' positions are indexed by number once per run.
    const TLRowData* Rij(int pakket, int nummer) const;

private:
    TWaarschuwing& checker_;
    TStringList& lijst_;
    bool volledig_;
    int info_ = 0;
    int waarschuwingen_ = 0;
    int fouten_ = 0;
    int startPakket_ = -1;
    mutable std::vector<int> posities_;  // by row number: the position in the main package, -1 for none
};

// A group of checks, run in registration order; `Stap` says where in the run: the page checks come first,
// the reserve and subsidiary checks after the duplicate rows.
enum class TControleStap : std::uint8_t { Paginas, NaDubbeleRegels };
using TControleGroep = std::function<void(TControleRun&)>;
void RegistreerControleGroep(TControleStap stap, TControleGroep groep);

// The duplicate-row checks of the detail lists (list mode, or full mode after an error): each adds its
// severity-9 warning itself. Installed by the checks of the detail lists.
void RegistreerDubbeleRegelControle(TControleGroep controle);

// Full mode without an error runs the duplicate-tuple check of the XBRL instance instead, through the entry
// of xbrl_duplicate_tuples.h.

class TWaarschuwing {
public:
    explicit TWaarschuwing(THlvWinstData& winst) : winst_(winst) {}

    // Runs every check, appends the warnings to lijst, sorts it and answers 0, 2 or 3. The profit package
    // active before the run is active again afterwards, also when a check raises.
    std::uint8_t BepaalWinstaangiftemag(bool volledig, TStringList& lijst, bool metStatus);
    // Appends the notes of the open return, unsorted, and answers 3, 2 or 0 by their severities.
    std::uint8_t VoegNotitiesToe(TStringList& lijst);

    THlvWinstData& Winst() const { return winst_; }

private:
    THlvWinstData& winst_;
};

void SorteerWaarschuwingen(TStringList& lijst);

// Registers the checks of the company data, office, filing module, functional currency, C form and fiscal
// unity; the checker does so before its first run.
void RegistreerBedrijfsControles();

// Registers the checks of the detail lists (with their duplicate-row checks), of the statement, the tax
// computation and the losses, and of the annual accounts; the checker does so before its first run, after
// the company checks.
void RegistreerLijstControles();
void RegistreerAangifteControles();
void RegistreerJaarstukControles();

// The workflow warnings of the open return (the checker runs them with metStatus).
void ShowStatusWarning(TControleRun& run);

// Local routines of the checks.
namespace controle {
bool AlleenCijfers(const std::string& tekst);
bool IsJaVraag(int index);
// The amount rounded to an integer with thousands separators (width 18), trimmed.
std::string BedragTekst(long double bedrag);
bool JaMetBedrag(const std::string& antwoord, long double bedrag);
std::string FEVoorvoegsel(const THlvWinstData& winst, int pakket);
bool ControleerNaamPlaatsLand(TControleRun& run, int pagina, const std::string& naam, const std::string& plaats,
                              const std::string& land, const std::string& voorvoegsel);
bool HeeftBeleggingsReserve(const THlvWinstData& winst);
std::string MeldingsLetter(const std::string& categorie);
// The package label: company name + " (" + fiscal number + ")".
std::string PakketLabel(const THlvWinstData& winst, int pakket);

// The families of amount checks over the profit data.
void WinstDataNietNegatief(TControleRun& run, bool commercieelOokFE, int rij, int pagina);
void SaldoDataNietNegatief(TControleRun& run, bool commercieelOokFE, int saldo, int pagina, const std::string& naam);
void ReserveNietNegatief(TControleRun& run, int rij, int pagina);
void BiljetNietNegatief(TControleRun& run, int index, int pagina, const std::string& naam);
void AlleenAgrariers(TControleRun& run, int pagina, const std::vector<int>& rijen);
void LandbouwControle(TControleRun& run, int pagina);
void KostenRestwaardeControle(TControleRun& run, int pakket, int rij, int pagina, bool metRestwaarde);
} // namespace controle

} // namespace halvorin
