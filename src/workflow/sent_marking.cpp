/*
 * Marks a client's 2021 return as sent, or clears its date sent when the date is left empty. The
 * year row is read first and a date proposed; on confirmation the year row and, if the medium has
 * one, a new status line are stored in one transaction. The main form supplies the period, the
 * computed assessment and the user, and the code falls back on defaults when there is no such
 * form.
 */
#include "workflow/sent_marking.h"

#include "database/code_table_fills.h"
#include "database/data_module.h"
#include "database/return_info.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"
#include "workflow/status_services.h"

#include <stdexcept>

namespace halvorin {

namespace {

constexpr std::int32_t kJaar = 2021;

// The main form's user goes first, then the data module's when the form is absent or gives 0; 0
// remains when neither knows one.
std::int32_t HuidigeGebruiker(TWerkstroomHoofdForm* hoofd)
{
    std::int32_t id = hoofd ? hoofd->GebruikerID() : 0;
    if (id == 0 && GetHlvDataModule())
        id = static_cast<std::int32_t>(GetHlvDataModule()->HuidigeGebruiker.ID);
    return id;
}

} // namespace

std::int32_t StatusBijMedium(const std::string& medium, bool metDatum)
{
    if (!metDatum)
        return 3900;
    if (medium == "e" || medium == "n")
        return 6200;
    if (medium == "i" || medium == "w")
        return 6150;
    if (medium == "p" || medium == "q")
        return 6400;
    if (medium == "z")
        return 6600;
    return 0;
}

std::string AfmeldenMelding(const std::string& datum, bool alleenLezen, const std::string& statusOmschrijving)
{
    std::string melding;
    if (!datum.empty()) {
        melding = "Datum afmelden uitstel wordt " + DatumTekstMetTeken(datum, '-') + "\n\r" +
                  "Berekende aanslagen worden opgenomen in de database";
    } else {
        melding = "Datum afmelden uitstel wordt leeggemaakt";
        // The same condition decides in Bewaar whether the return is really unlocked, so the two
        // must change together.
        if (alleenLezen)
            melding += std::string("\n\r") + "De aangifte wordt ontgrendeld";
    }
    if (!statusOmschrijving.empty())
        melding += "\n\r" + std::string("Status aangifte wordt ") + statusOmschrijving;
    return melding;
}

void TAfmeldenUitstel::Initialiseer(std::int32_t klantID, const std::string& vandaag)
{
    KlantID = klantID;
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    const std::int32_t periode = hoofd ? hoofd->AangiftePeriode() : 40;
    // The long book year keeps its own year table.
    const std::string tabel = periode == 41 ? "HlvUitExtraJaar" : "HlvUitSchatVelden";
    // Emptied first, so that nothing of a client shown earlier stays behind when the read finds no
    // row.
    jaar_ = UitschatveldenRec{};
    gelezen_ = GetUitSchatVeldenUitTabel(klantID, kJaar, jaar_, tabel);
    // Can only follow the read, because AlVerzonden looks at both gelezen_ and jaar_.
    Datum = AlVerzonden() ? jaar_.AangifteVerzonden : vandaag;
    Medium = gelezen_ ? jaar_.AangifteMedium : std::string();
}

bool TAfmeldenUitstel::Bewaar()
{
    if (Medium.empty() || Medium == "g") {
        MessageDialog("Aangiftemedium niet ingevuld of \"Niet insturen\".", mtWarning, mbOKAlleen, 0);
        return false;
    }
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    if (hoofd && hoofd->WeigerSchrijven("Het uitstel wordt niet afgemeld."))
        return false;
    const bool alleenLezen = hoofd && hoofd->BekendeSchrijfStand() != TSchrijfStand::Houdt;
    try {
        const std::int32_t status = StatusBijMedium(Medium, !Datum.empty());
        const std::string melding =
            AfmeldenMelding(Datum, alleenLezen, status != 0 ? GetStatusOmschrijving(status) : std::string());
        if (MessageDialog(melding, mtInformation, Knop(mbOK) | Knop(mbAbort), 0) != mrOk)
            return false;
        Schrijf(status, hoofd ? hoofd->AangiftePeriode() : 40);
    } catch (const std::exception& e) {
        MessageDialog(std::string("Afmelden uitstel mislukt:\r\n") + e.what(), mtError, mbOKAlleen, 0);
        return false;
    }
    // The form learns of the new date only after the commit; each failure above has already
    // returned false.
    if (hoofd) {
        if (Datum.empty() && alleenLezen)
            hoofd->Ontgrendel();
        hoofd->ZetDatumVerzonden(Datum);
    }
    return true;
}

void TAfmeldenUitstel::Schrijf(std::int32_t status, std::int32_t periode)
{
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    // Computed before the transaction begins, so a failure here leaves none open.
    const TBerekendeAanslag aanslag = hoofd ? hoofd->BerekendeAanslag(Datum) : TBerekendeAanslag{};
    const std::int64_t bedrag = hoofd ? hoofd->BerekendBedrag() : 0;
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    m->BeginTransaction();
    try {
        RoepZetAangifteVerzonden(KlantID, kJaar, periode == 41, bedrag, aanslag, Medium, Datum);
        // For a medium without a status of its own the year row is still written, but no status
        // line is added.
        if (status != 0)
            AddStatusregel(GetAangifteID(KlantID, kJaar, periode, 4, 0), status, Datum, HuidigeGebruiker(hoofd),
                           "");
    } catch (...) {
        m->RollbackTransaction();
        // Bewaar catches this and shows the reason to the user.
        throw;
    }
    m->EndTransaction();
}

} // namespace halvorin
