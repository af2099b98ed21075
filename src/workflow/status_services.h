#pragma once

// What the status dialogs ask of the rest of the program: the main form with the open return (its lock, save
// and user) and the filing store's two writes of the date sent. The program installs both at start-up; tests
// install recording ones. A write that nobody installed raises, so a missing installation is never taken
// for a success.

#include "database/return_write_state.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// The computed assessment of the open return, as the send flow records it ("CALC", the currency choice, the
// taxable amount, the tax and the date).
struct TBerekendeAanslag {
    std::string Omschrijving;  // 22
    std::string Code = "CALC"; // 4
    std::string EuroKeus;      // 1
    long double PosTeBelasten = 0;
    long double Belasting = 0;
    std::string Datum; // "ddmmyyyy"
};

class TWerkstroomHoofdForm {
public:
    virtual ~TWerkstroomHoofdForm() = default;
    // The open return (0: none).
    virtual std::int32_t AangifteID() = 0;
    // The open return's write state as the open left it, without asking the database (Houdt, Vergrendeld,
    // AlleenLezen or Uitgenomen).
    virtual TSchrijfStand BekendeSchrijfStand() = 0;
    // The state now: asks the database whether this program still holds the return. A displacement is said to
    // the user once; `gemeld` tells whether this call said it.
    virtual TSchrijfStand SchrijfStand(bool* gemeld) = 0;
    // Whether this program may not write the open return's workflow now: true after telling the user why (naming
    // who has the return, or why the database cannot be asked), followed by `gevolg` (what is not done).
    virtual bool WeigerSchrijven(const std::string& gevolg) = 0;
    virtual void Vergrendel() = 0;
    virtual void Ontgrendel() = 0;
    // Saves the open return.
    virtual void Opslaan() = 0;
    // The "in progress" status is to be set at the return's next change.
    virtual void MarkeerStatusBezig() = 0;
    virtual std::int32_t GebruikerID() = 0;
    // 40 normal, 41 long book year.
    virtual std::int32_t AangiftePeriode() = 0;
    // The computed assessment dated `datum` and the computed amount rounded to whole units.
    virtual TBerekendeAanslag BerekendeAanslag(const std::string& datum) = 0;
    virtual std::int64_t BerekendBedrag() = 0;
    // The open return's date-sent value; the framework's data-changed flag is set with it.
    virtual void ZetDatumVerzonden(const std::string& datum) = 0;
};

// nullptr when no return program is running (the dialogs then act without a main form).
TWerkstroomHoofdForm* WerkstroomHoofdForm();
// Returns the one installed before.
TWerkstroomHoofdForm* InstalleerWerkstroomHoofdForm(TWerkstroomHoofdForm* hoofd);

// Whether the workflow of return `aangifteID` may be written: the one place where the status dialogs ask it, so
// that each writing action of theirs (a new status, the task assignment, the planning, the roles and the other
// co-workers, the actions and documents, the sent marking) is switched on and off and refused from the open
// return's write state alone. A return that is not the open one, or one without a running return program, is
// decided by the database routines that write it (they refuse a return another program holds).
//
// The state as the open left it: what switches the writing actions on and off where a screen is shown.
TSchrijfStand BekendeWerkstroomStand(std::int32_t aangifteID);
// The state now (asks the database for the open return); `gemeld` as TWerkstroomHoofdForm::SchrijfStand.
TSchrijfStand WerkstroomStand(std::int32_t aangifteID, bool* gemeld = nullptr);
// Whether the state now refuses the workflow: the writing actions are shown switched off, and what stores
// without a question of its own (the planning, the tasks of a role) writes nothing. Not while the database cannot
// be asked: what the user typed stays editable, and its store fails on the connection and keeps it.
bool WerkstroomAfgewezen(std::int32_t aangifteID);
// Whether a writing action on the workflow runs now: false after telling the user why, followed by `gevolg`.
// Also false while the database cannot be asked (said with its reason): nothing is written then.
bool WerkstroomSchrijfMag(std::int32_t aangifteID, const std::string& gevolg);

// The filing store's writes of the client's year row.
struct TVerzendDiensten {
    // Date sent ("ddmmyyyy", empty clears it) and medium letter of the client's year.
    std::function<void(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                       std::int32_t belastingMiddel, const std::string& medium)>
        ZetAangifteMediumDatum;
    // The same for the corporate-income-tax return, with the computed assessment recorded beside it.
    std::function<void(std::int32_t klantID, std::int32_t jaar, bool langBoekjaar, std::int64_t berekendBedrag,
                       const TBerekendeAanslag& aanslag, const std::string& medium, const std::string& datum)>
        ZetAangifteVerzonden;
};
TVerzendDiensten& VerzendDiensten();
// Every service by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TVerzendDiensten& d, F&& f)
{
    f("ZetAangifteMediumDatum", d.ZetAangifteMediumDatum);
    f("ZetAangifteVerzonden", d.ZetAangifteVerzonden);
}

// The two writes through the installed services; raise std::logic_error when a service is missing.
void RoepZetAangifteMediumDatum(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                                std::int32_t belastingMiddel, const std::string& medium);
void RoepZetAangifteVerzonden(std::int32_t klantID, std::int32_t jaar, bool langBoekjaar, std::int64_t berekendBedrag,
                              const TBerekendeAanslag& aanslag, const std::string& medium, const std::string& datum);

// The filing store's readings of assessment texts that the assessment links use.
struct TAanslagDiensten {
    // The sub-number in a tax number such as "123456789B01"; 0 when there is none.
    std::function<int(const std::string& belastingNummer)> HaalSubnummerUitFiscNr;
    // The period code of an assessment period text.
    std::function<int(const std::string& aanslagperiode)> PeriodeUitAanslagperiode;
};
TAanslagDiensten& AanslagDiensten();
template <class F>
void VoorElkeIngang(TAanslagDiensten& d, F&& f)
{
    f("HaalSubnummerUitFiscNr", d.HaalSubnummerUitFiscNr);
    f("PeriodeUitAanslagperiode", d.PeriodeUitAanslagperiode);
}
// Through the installed services; raise std::logic_error when a service is missing.
int RoepHaalSubnummerUitFiscNr(const std::string& belastingNummer);
int RoepPeriodeUitAanslagperiode(const std::string& aanslagperiode);

} // namespace halvorin
