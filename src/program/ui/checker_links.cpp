/*
 * Gives the return checker its view of the running program. One environment object answers each
 * question at the moment it is asked, from the main window, the current office, the filing module,
 * the data module or a freshly loaded workflow status. It keeps no state of its own, so a change
 * of return, office or user shows in the next answer. When the main window or data module is
 * absent, the answers fall back to defaults.
 */
#include "program/ui/checker_links.h"

#include "database/data_module.h"
#include "database/offices.h"
#include "database/users.h"
#include "filing/filing_module_frame.h"
#include "filing/return_checker.h"
#include "forms/main_window_services.h"
#include "forms/toc_records.h"
#include "shell/ui/main_form.h"
#include "workflow/status_object.h"

namespace halvorin {

namespace {

// Null when there is no main form or its window is of another type; callers test for this before
// using it.
TXqHoofdForm* Hoofd()
{
    return HoofdForm ? dynamic_cast<TXqHoofdForm*>(HoofdForm->Venster()) : nullptr;
}

// Task rows of the check and of the client's approval in the workflow status object.
constexpr int kTaakControle = 2;
constexpr int kTaakAccordering = 3;

class TProgrammaOmgeving final : public TControleOmgeving {
public:
    std::string KantoorNaam() const override { return HuidigKantoor.Kantoornaam; }
    std::string KantoorBecon() const override { return HuidigKantoor.BECONnr; }
    std::string AdviseurHuisnummer() const override { return HuidigKantoor.BezoekAdres.Huisnr; }
    // The in-process filing module counts as started once the frame has activated it.
    bool ZendmoduleGestart() const override { return Zendmodule().Actief && Zendmodule().Actief(); }
    std::string ZendmoduleVersie() const override
    {
        return Zendmodule().VersieTekst ? Zendmodule().VersieTekst() : std::string();
    }
    bool VerzendverslagIsPdf() const override
    {
        const TXqHoofdForm* hoofd = Hoofd();
        // Without a main window the report counts as PDF.
        return !hoofd || hoofd->VerzendverslagIsPdf();
    }
    bool KlantOpen() const override
    {
        TXqHoofdForm* hoofd = Hoofd();
        // An open document alone is not enough: it must also be linked to a client, since client
        // number 0 means none.
        return hoofd && hoofd->DocumentOpen() && hoofd->KlantID() != 0;
    }
    std::int64_t AangifteStatusID() override
    {
        TXqHoofdForm* hoofd = Hoofd();
        return hoofd ? hoofd->AangifteID() : 0;
    }
    bool LeesWorkflow(std::int64_t aangifteID, TWorkflowStand& stand) override
    {
        TStatusObject status;
        status.VulstatusObject(static_cast<std::int32_t>(aangifteID), 0);
        // Without a loaded current status row the code is 0, and an unassigned task likewise gets
        // an empty name below without a user lookup.
        stand.StatusCode = status.HuidigeStatusregelGeladen() ? status.HuidigeStatusregel().StatusCode : 0;
        stand.TaakCode = status.GetHuidigeTaakCode();
        const THlvTaakRec taak = status.GetHuidigeTaak();
        stand.TaakNaam = taak.TaakOmschrijving;
        stand.ToegewezenAan = taak.ToegewezenAanID;
        stand.ToegewezenNaam = taak.ToegewezenAanID != 0 ? GetGebruikerNaam(taak.ToegewezenAanID) : std::string();
        stand.PlanDatum = taak.PlanningsDatum;
        stand.ControleInWorkflow = status.GetInWorkFlow(kTaakControle);
        stand.AccorderingInWorkflow = status.GetInWorkFlow(kTaakAccordering);
        return true;
    }
    std::int64_t GebruikerID() const override
    {
        const THlvDataModule* module = GetHlvDataModule();
        return module ? module->HuidigeGebruiker.ID : 0;
    }
    std::string GebruikerNaam() const override
    {
        const THlvDataModule* module = GetHlvDataModule();
        return module ? module->HuidigeGebruiker.Gebruikersnaam : std::string();
    }
    const TWarningList* Notities() const override
    {
        TXqHoofdForm* hoofd = Hoofd();
        // Points to the main window's own list, not a copy, so it follows later changes and must
        // not be kept longer than the window.
        return hoofd && hoofd->DocumentOpen() ? &hoofd->Waarschuwingen : nullptr;
    }
    int PaginaCodeVanToc(int tocIndex) const override
    {
        TXqHoofdForm* hoofd = Hoofd();
        const TTocRec* rec = hoofd ? hoofd->GetTocRec(tocIndex) : nullptr;
        if (!rec || rec->SubFormIndex < 0)
            return 0;
        // Combines form and page into one number: form index 2 with page 4 gives 3004, and a
        // negative page counts as 0, giving 3000. The added 1 keeps the first form's codes apart
        // from the 0 that means no page.
        return (rec->SubFormIndex + 1) * 1000 + (rec->Pagina < 0 ? 0 : rec->Pagina);
    }
};

} // namespace

void InstalleerControleOmgeving()
{
    // Static because the checker is handed only its address; it lives until the program ends, and
    // a repeated call passes the same object.
    static TProgrammaOmgeving omgeving;
    ZetControleOmgeving(&omgeving);
}

} // namespace halvorin
