#include "program/ui/workflow_links.h"

#include "filing/filing_handoff.h"
#include "filing/program_codes.h"
#include "foundation/screen_routines.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "workflow/status_services.h"
#include "workflow/ui/mark_sent_dialog.h"

#include <QObject>
#include <QPointer>

namespace halvorin {

// workflow_return_values.cpp
TBerekendeAanslag BerekendeAanslagVanAangifte(const std::string& datum);
std::int64_t BerekendBedragVanAangifte();

namespace {

// The open return of the main form, as the status dialogs use it.
class THoofdFormWerkstroom final : public TWerkstroomHoofdForm {
public:
    explicit THoofdFormWerkstroom(TXqHoofdForm& hoofd) : hoofd_(&hoofd) {}

    bool AlleenLezen() override { return hoofd_ && hoofd_->AlleenLezen(); }
    // The return is taken out (read-only for that reason) by someone else.
    bool UitgenomenDoorAnder() override { return hoofd_ && hoofd_->AlleenLezen() && hoofd_->Vergrendelstatus == 1; }
    void Vergrendel() override
    {
        if (hoofd_)
            hoofd_->Vergrendel();
    }
    void Ontgrendel() override
    {
        if (hoofd_)
            hoofd_->Ontgrendel();
    }
    void Opslaan() override
    {
        if (hoofd_)
            hoofd_->Opslaan();
    }
    void MarkeerStatusBezig() override
    {
        if (hoofd_)
            hoofd_->MarkeerStatusBezig();
    }
    std::int32_t GebruikerID() override { return hoofd_ ? hoofd_->GebruikerID() : 0; }
    std::int32_t AangiftePeriode() override { return hoofd_ ? hoofd_->AangiftePeriode : 40; }
    TBerekendeAanslag BerekendeAanslag(const std::string& datum) override
    {
        return BerekendeAanslagVanAangifte(datum);
    }
    std::int64_t BerekendBedrag() override { return BerekendBedragVanAangifte(); }
    // The return keeps no date-sent value of its own here: the year row holds it. The return counts as changed.
    void ZetDatumVerzonden(const std::string&) override { Gewijzigd = true; }

private:
    QPointer<TXqHoofdForm> hoofd_;
};

} // namespace

void InstalleerWerkstroomKoppelingen()
{
    VerzendDiensten().ZetAangifteMediumDatum = ZetAangifteMediumDatum;
    AanslagDiensten().HaalSubnummerUitFiscNr = HaalSubnummerUitFiscNr;
    AanslagDiensten().PeriodeUitAanslagperiode = PeriodeUitAanslagperiode;
    AfmeldenUitstelIngang() = ToonAfmeldenUitstel;
}

void KoppelWerkstroomHoofdForm(TXqHoofdForm& hoofd)
{
    auto* werkstroom = new THoofdFormWerkstroom(hoofd);
    InstalleerWerkstroomHoofdForm(werkstroom);
    QObject::connect(&hoofd, &QObject::destroyed, [werkstroom] {
        if (WerkstroomHoofdForm() == werkstroom)
            InstalleerWerkstroomHoofdForm(nullptr);
        delete werkstroom;
    });
}

} // namespace halvorin
