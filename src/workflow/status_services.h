#pragma once

// What the status dialogs ask of the rest of the program: the main form with the open return (its lock, save
// and user) and the filing store's two writes of the date sent. The program installs both at start-up; tests
// install recording ones. A write that nobody installed raises, so a missing installation is never taken
// for a success.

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
    // The open return is read-only (locked, taken out or in use elsewhere).
    virtual bool AlleenLezen() = 0;
    // The open return is taken out by another user; it is then never unlocked here.
    virtual bool UitgenomenDoorAnder() = 0;
    // Whether this program may not write the open return's workflow (opened read-only, taken out, or held by
    // another program by now): true after telling the user why, followed by `gevolg` (what is not done).
    virtual bool WeigerSchrijven(const std::string& /*gevolg*/) { return false; }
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
