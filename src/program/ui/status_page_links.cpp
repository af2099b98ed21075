/*
 * Registers the status page with its two callbacks, and puts an adapter between that page and the
 * main window. The page's calls go through the adapter to the window, the open return, the office
 * data, the local settings or the status processing. The adapter keeps no copies, so each call
 * reads the current state, and it falls back to plain defaults once the window is gone.
 */
#include "program/ui/status_page_links.h"

#include "admin/ui/user_dialogs.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "filing/status_processing.h"
#include "filing/vpb_declarant.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "returnmodel/return_data.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_pages.h"
#include "workflow/ui/objection_dialog.h"
#include "workflow/ui/status_page_form.h"

#include <QObject>
#include <QPointer>

namespace halvorin {

namespace {

constexpr const char* kProgrammaSectie = "Kelvra2022";

class THoofdFormStatusPagina final : public TStatusPaginaHoofd {
public:
    explicit THoofdFormStatusPagina(TXqHoofdForm& hoofd) : hoofd_(&hoofd) {}

    std::int32_t AangifteID() override { return hoofd_ ? hoofd_->AangifteID() : 0; }
    std::int32_t KlantID() override { return hoofd_ ? hoofd_->KlantID() : 0; }
    std::int64_t DocumentID() override { return hoofd_ ? hoofd_->DocumentID() : 0; }
    std::string KantoorNaam() override { return Kantoor().Kantoornaam; }
    std::string BeconNummer() override { return Kantoor().BECONnr; }
    void DocumentEigenschappen() override
    {
        if (hoofd_)
            hoofd_->kqDocumentEigenschapExecute();
    }
    // The qualifier is needed: without it the name would find this method itself, not the
    // namespace function.
    std::string JaarTabelNaam() override { return halvorin::JaarTabelNaam(hoofd_ ? hoofd_->AangiftePeriode : 40); }
    void ZetMetAkkoord(const std::string& waarde) override
    {
        // With no return created the value is dropped. The changed flag is set separately, by
        // ZetGegevensGewijzigd.
        if (AangifteAangemaakt())
            Aangifte().JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")] = waarde;
    }
    void ZetGegevensGewijzigd() override { Gewijzigd = true; }
    std::string LeesInstelling(const std::string& sectie, const std::string& sleutel) override
    {
        THalvorinINI* ini = hoofd_ ? hoofd_->LokaleIni() : nullptr;
        return ini ? ini->ReadString(sectie, sleutel, "") : std::string();
    }
    // Only exactly "1" counts as on; a missing key, a missing settings file or a text such as
    // "true" reads as off.
    bool LeesAlleenHuidig() override { return LeesInstelling(kProgrammaSectie, "AlleenHuidig") == "1"; }
    void SchrijfAlleenHuidig(bool waarde) override
    {
        if (THalvorinINI* ini = hoofd_ ? hoofd_->LokaleIni() : nullptr)
            ini->WriteString(kProgrammaSectie, "AlleenHuidig", waarde ? "1" : "0");
    }
    bool ZokWinAanwezig() override { return hoofd_ && hoofd_->ZokWinAanwezig(); }
    // The filing module's pending status lists are processed by the program's own status processing.
    void VerwerkStatusbestanden() override { VerwerkProcessingLijst(); }
    void WerkVerzendStatusBij() override
    {
        // An empty number ends it here, with no status update and no message.
        const std::string fiNummer = ZoekFiNummer(KlantID(), 4);
        if (!fiNummer.empty())
            BijwerkenStatussenFiNummer(fiNummer);
    }

private:
    // The office of the open return, else the user's office.
    HlvKantorenRec Kantoor()
    {
        HlvKantorenRec rec;
        // An office number of 0 skips the lookup, and a failed lookup falls through to the user's
        // office.
        if (hoofd_ && hoofd_->KantoorVanAangifte != 0 && GetKantoor(hoofd_->KantoorVanAangifte, rec))
            return rec;
        rec.Kantoornaam = HuidigKantoor.Kantoornaam;
        rec.BECONnr = HuidigKantoor.BECONnr;
        return rec;
    }

    // Becomes null by itself when the window is destroyed, which the null checks above rely on.
    QPointer<TXqHoofdForm> hoofd_;
};

} // namespace

void InstalleerStatusPagina()
{
    ZetPaginaFormMaker(1, MaakStatusForm);
    StatusPaginaKoppelingen().KiesGebruiker = KiesGebruiker;
    // The two ids change places here. Both are the same integer type, so the compiler would not
    // notice a mix-up.
    StatusPaginaKoppelingen().OpenBezwaarEnBeroep = [](QWidget*, std::int32_t aangifteID, std::int32_t aanslagID) {
        return OpenBezwaarEnBeroep(aanslagID, aangifteID);
    };
}

void KoppelStatusPaginaHoofdForm(TXqHoofdForm& hoofd)
{
    auto* pagina = new THoofdFormStatusPagina(hoofd);
    InstalleerStatusPaginaHoofd(pagina);
    QObject::connect(&hoofd, &QObject::destroyed, [pagina] {
        // Unregister before deleting, so that the page is not left with a dangling pointer; an
        // adapter installed since for another window stays in place.
        if (StatusPaginaHoofd() == pagina)
            InstalleerStatusPaginaHoofd(nullptr);
        delete pagina;
    });
}

} // namespace halvorin
