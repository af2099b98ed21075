#pragma once

// TStatusObject: the workflow of one return in memory. The return-info row, the status line that made the
// current state, the nine task rows (task index 0 to 8, codes 200 ... 900 and 999) with the display data of
// each task's latest status line, the client's year record (or, for VAT returns, the VAT-year record) with
// the assistants, the reviewer and the planning month.
//
// Filling also brings the stored workflow up to date: missing task rows are copied from last year's return,
// the in-workflow flags and assignees follow the planning settings, the sending task's planning date follows
// the planning month or the period's deadline, and a current task code below 200 is raised to 200. Every write
// of a task row or of the year row's roles and planning month writes only the fields that changed, each against
// the value this object read, in one short transaction; a row that filling completes is inserted only while it
// is missing, so that two programs filling one return at once both succeed.

#include "database/client_year_record.h"
#include "database/return_info.h"
#include "database/vat_year.h"
#include "database/year_row_fields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace halvorin {

inline constexpr int kAantalTaken = 9;

// The latest status line of a task as the status page shows it.
struct TTaakWeergave {
    std::int32_t StatusCode = 999; // 999 when the task has no status line
    std::string StatusTekst;
    std::string Datum; // "dd-mm-yyyy"
    std::string Gebruiker;
    std::string Opmerking;
    // Sort keys of the display order: the day number of the status date, then the moment of entry; both
    // at their maximum without a status line.
    std::int32_t SorteerDag = std::numeric_limits<std::int32_t>::max();
    double SorteerInvoer = 2147483647.0;
};

// The planning fields of a task row that a user changes.
enum class TTaakVeld { InWorkFlow, ToegewezenAan, PlanningsDatum, Werklast };

// A change of this user that BergTaken did not store: a colleague stored another value in the field after this
// object read it. Eigen holds what this user entered, Opgeslagen the row as it is stored now.
struct TNietBewaardeWijziging {
    int Taak = 0;
    TTaakVeld Veld = TTaakVeld::Werklast;
    THlvTaakRec Eigen;
    THlvTaakRec Opgeslagen;
};

class TStatusObject {
public:
    TStatusObject();

    // Fills the object from the database and completes the stored workflow. Raises
    // "VulstatusObject: AangifteInfoRec met ID=<id> niet gevonden" when the return does not exist.
    void VulstatusObject(std::int32_t aangifteID, std::int32_t partner);
    // Stores what was changed in the object since it was filled, field by field, against the row as this
    // object read it: a field whose stored value a colleague changed meanwhile keeps his value (the object takes
    // it over, NietBewaard names it), the others get this object's value; a task without a row is inserted when
    // it is in the workflow. Then the return's current task code follows from what is stored. All in one
    // transaction, which decides and says nothing; a failure rolls all of it back (also in the object) and
    // passes on. Nothing is written when nothing was changed, nor on the open return while this program may not
    // write its workflow (WerkstroomStand: opened read-only, taken out, held by another program); while the
    // database cannot be asked the write goes to it and fails there, and the caller keeps what was typed. inTransactie,
    // when given, runs inside that same transaction after the tasks (the year row's fields that follow them are
    // written there); the transaction is then opened also when no task changed.
    void BergTaken(const std::function<void()>& inTransactie = {});
    // Whether BergTaken has anything of the tasks to write.
    bool HeeftWijzigingen() const;
    // The changes that the last BergTaken did not store.
    const std::vector<TNietBewaardeWijziging>& NietBewaard() const { return nietBewaard_; }
    // The fields of the year row written in that same transaction (the planning month, the medium) that were not
    // stored: a colleague stored another value first. Noted by the writer of those fields.
    const std::vector<TJaarVeld>& JaarNietBewaard() const { return jaarNietBewaard_; }
    void NoteerJaarNietBewaard(const std::vector<TJaarVeld>& velden);

    // Task index 0 to 8; another index raises std::out_of_range. The setters change the object only.
    bool GetInWorkFlow(int taak) const;
    void SetInWorkFlow(int taak, bool waarde);
    std::int32_t GetToegewezenAan(int taak) const;
    void SetToegewezenAan(int taak, std::int32_t gebruikerID);
    std::int32_t GetWerklast(int taak) const;
    void SetWerklast(int taak, std::int32_t minuten);
    std::string GetPlanningsDatum(int taak) const;
    void SetPlanningsDatum(int taak, const std::string& datum);
    std::string GetTaakOmschrijving(int taak) const;
    // The task index at display position i.
    int GetTaakVolgorde(int i) const;
    const THlvTaakRec& Taak(int taak) const;
    const TTaakWeergave& Weergave(int taak) const;

    std::int32_t GetAangifteID() const { return aangifte_.ID; }
    std::int32_t GetHuidigeTaakCode() const { return aangifte_.HuidigeTaakCode; }
    // 0 when the current code is no task code.
    int GetHuidigeTaakIndex() const;
    THlvTaakRec GetHuidigeTaak() const;
    bool IsHuidigeStatusTaak(int taak) const;

    // Writes the code when it differs from the held one; the held code changes only when that succeeded.
    bool SetHuidigeTaakCode(std::int32_t code);
    // Writes the return's current task code; a failure is reported as "Fout in UpdateHuidigeTaakCode:" and
    // answers false.
    bool UpdateHuidigeTaakCode(std::int32_t code);
    // The task the current status line leads to, skipping tasks outside the workflow; 200 without one.
    std::int32_t BepaalHuidigeTaakCode() const;
    // Writes the planning month into the client's year record (tax kinds 1 and 4); a failed write is ignored.
    void BergPlanMaand(std::int32_t planMaand);
    // Keeps the object's copy of the year record in step after the status page wrote them.
    void ZetPlanMaandEnMedium(std::int32_t planMaand, const std::string& medium)
    {
        jaarrecord_.PlanMaand = planMaand;
        jaarrecord_.AangifteMedium = medium;
    }

    const THlvAangifteInfoRec& AangifteInfo() const { return aangifte_; }
    const THlvStatusRegelRec& HuidigeStatusregel() const { return statusregel_; }
    bool HuidigeStatusregelGeladen() const { return statusregelGeladen_; }
    const UitschatveldenRec& Jaarrecord() const { return jaarrecord_; }
    bool JaarrecordGeladen() const { return jaarrecordGeladen_; }
    const THlvBtwJaarRec& BtwJaar() const { return btwJaar_; }
    bool BtwJaarGeladen() const { return btwJaarGeladen_; }

    bool Sorteer = true;    // sort the display order when filling
    bool Bijwerken = false; // bring stored data up to date while filling
    std::int32_t Partner = 0;
    bool Gevuld = false;

private:
    void LeesJaarrecord();
    void LeesBtwJaar();
    void VulTaken();
    void NeemStatusregelOver(int taak, const THlvStatusRegelRec& regel);
    void TakenVanVorigJaar();
    void PlanVerzenden();
    void RollenUitToewijzingen();
    void ToewijzingenUitRollen();
    void SorteerVolgorde();
    // Stores what filling changed in task row i (the fields named, and the status line when statusID) in a short
    // transaction of its own, as SchrijfTaakVelden does.
    void BergTaakRij(int taak, const std::vector<TTaakVeld>& velden, bool statusID = false);
    // Writes the fields named of task i against the row as this object read it (opgeslagen_): a field whose
    // stored value is still the one read, or already this object's, gets this object's value; another keeps
    // the stored value, which the object takes over (named in nietBewaard when given). A missing row is
    // inserted (when invoegen) only while it is still missing; a row a colleague inserted first is compared as
    // any stored row. Holds the row for the caller's transaction. False when nothing was written (no row and
    // not invoegen).
    bool SchrijfTaakVelden(int taak, const std::vector<TTaakVeld>& velden, bool statusID, bool invoegen,
                           std::vector<TNietBewaardeWijziging>* nietBewaard);
    // Writes the changed fields of task i (see BergTaken); inside BergTaken's transaction.
    void BergGewijzigdeVelden(int taak);
    // Writes the current task code that follows from the stored status line and in-workflow flags.
    void BergHuidigeTaakCodeUitOpgeslagen();
    bool IsJaarAangifte() const;
    bool IsBtwAangifte() const;

    THlvAangifteInfoRec aangifte_;
    THlvStatusRegelRec statusregel_;
    bool statusregelGeladen_ = false;
    std::array<THlvTaakRec, kAantalTaken> taken_{};
    // The rows as the database holds them by what this object read and wrote (Nieuw: no row), and the rows as
    // the object showed them when it was filled or last stored (what a caller's changes are measured against).
    std::array<THlvTaakRec, kAantalTaken> opgeslagen_{};
    std::array<THlvTaakRec, kAantalTaken> basis_{};
    std::vector<TNietBewaardeWijziging> nietBewaard_;
    std::vector<TJaarVeld> jaarNietBewaard_;
    std::array<TTaakWeergave, kAantalTaken> weergave_{};
    std::array<int, kAantalTaken> volgorde_{};
    UitschatveldenRec jaarrecord_;
    bool jaarrecordGeladen_ = false;
    THlvBtwJaarRec btwJaar_;
    bool btwJaarGeladen_ = false;
    // The names of the users who set the status lines, looked up once per fill.
    std::map<std::int32_t, std::string> gebruikersnamen_;
};

// The date of a planning month: the last day of the month (February always the 28th), a Saturday or Sunday
// moved back to the Friday; months above 12 run into the next years. Empty for a month or year of 0 or less.
std::string PlanMaand2Datum(std::int32_t planMaand, std::int32_t jaar);

} // namespace halvorin
