#include "program/ui/workflow_links.h"

#include "admin/ui/user_dialogs.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "filing/assessment_marking.h"
#include "filing/filing_handoff.h"
#include "filing/vpb_declarant.h"
#include "filing/program_codes.h"
#include "foundation/atomic_file_write.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "reports/report_services.h"
#include "shell/document_access.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_frame_links.h"
#include "foundation/date_routines.h"
#include "workflow/eka_alert.h"
#include "workflow/status_services.h"
#include "workflow/ui/mark_sent_dialog.h"
#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/eka_print_dialog.h"
#include "workflow/eka_orders.h"

#include <QObject>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <QPointer>

namespace halvorin {

namespace {

// The open return of the main form, as the status dialogs use it.
class THoofdFormWerkstroom final : public TWerkstroomHoofdForm {
public:
    explicit THoofdFormWerkstroom(TXqHoofdForm& hoofd) : hoofd_(&hoofd) {}

    std::int32_t AangifteID() override { return hoofd_ ? hoofd_->AangifteID() : 0; }
    // The main window's document access decides; without a window nothing is held.
    TSchrijfStand BekendeSchrijfStand() override
    {
        return hoofd_ ? hoofd_->DocumentToegang().BekendeSchrijfStand() : TSchrijfStand::AlleenLezen;
    }
    TSchrijfStand SchrijfStand(bool* gemeld) override
    {
        return hoofd_ ? hoofd_->DocumentToegang().SchrijfStand(gemeld) : TSchrijfStand::AlleenLezen;
    }
    bool WeigerSchrijven(const std::string& gevolg) override
    {
        return hoofd_ && hoofd_->DocumentToegang().WeigerSchrijven(false, gevolg);
    }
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
    // The same values the send flow records (the filing store's VulCalcRecord).
    TBerekendeAanslag BerekendeAanslag(const std::string& datum) override
    {
        TCalcRecord calc;
        VulCalcRecord(datum, calc);
        TBerekendeAanslag a;
        a.Omschrijving = calc.Omschrijving;
        a.Code = calc.AanslagCode;
        a.EuroKeus = calc.EuroKeus;
        a.PosTeBelasten = calc.BelastbaarBedrag;
        a.Belasting = calc.Belasting;
        a.Datum = calc.Datum;
        return a;
    }
    // Rounded as the send flow rounds it (half away from zero).
    std::int64_t BerekendBedrag() override { return static_cast<std::int64_t>(std::llround(AmountByName("b_VoorlAanslag"))); }
    // The return keeps no date-sent value of its own here: the year row holds it. The return counts as changed.
    void ZetDatumVerzonden(const std::string&) override { Gewijzigd = true; }

private:
    QPointer<TXqHoofdForm> hoofd_;
};

// The frame's view of the alert and its two speed buttons (GUI thread only).
TEkaAlertSpiegel& Spiegel()
{
    static TEkaAlertSpiegel spiegel;
    return spiegel;
}
QPointer<QWidget>& KnopNieuw()
{
    static QPointer<QWidget> knop;
    return knop;
}
QPointer<QWidget>& KnopTermijn()
{
    static QPointer<QWidget> knop;
    return knop;
}

// The frame asks at every tick whether the check runs: the mirror and the buttons are brought up to date then.
bool SynchroniseerAlert()
{
    TEkaAlertSpiegel& spiegel = Spiegel();
    spiegel.Synchroniseer(EkaAlert());
    if (KnopNieuw() && KnopTermijn()) {
        KnopNieuw()->setVisible(spiegel.ToonNieuw());
        KnopTermijn()->setVisible(spiegel.ToonTermijn());
    }
    return EkaAlert().Loopt();
}

void InstalleerEkaAlert()
{
    TFrameEkaAlert& a = HoofdFrameKoppelingen().Alert;
    a.Beschikbaar = GetEkaAlertRechten;
    a.StartEKAwarning = [] { StartEKAwarning(Nu()); };
    a.EKAwarningActief = SynchroniseerAlert;
    a.GetEKAwarningFout = [] { return NeemEKAwarningFout(EkaAlert()); };
    a.HaalInstellingen = HaalEkaAlertInstellingen;
    a.NieuweEKAs = GetNieuweEKAs;
    a.Termijnbewaking = GetTermijnbewaking;
    a.ShowEKAbijStart = GetShowEKAbijStart;
    a.WelkeEKAs = GetWelkeEKAs;
    a.NieuweKopieen = &Spiegel().NieuweKopieen;
    a.VerlopendeKopieen = &Spiegel().VerlopendeKopieen;
    a.EenmaligBijStart = &Spiegel().EenmaligBijStart;
    a.ZetKnoppen = [](QWidget* nieuw, QWidget* termijn) {
        KnopNieuw() = nieuw;
        KnopTermijn() = termijn;
    };
    // The user's personal client list at start-up: rebuilt when it is enforced or out of date; a user who
    // must keep to it and may not operate the lists does not reach the office data and print settings.
    a.PersoonlijkeLijstVerouderd = [] { return GetHlvDataModule() && !PersoonlijkeKlantenlijstActueel(); };
    a.PersoonlijkeLijstenVerplicht = [] {
        const THlvDataModule* module = GetHlvDataModule();
        return module && GebruikPersoonlijkeKlantenlijst(*module);
    };
    a.LijstBeheerder = [] {
        const THlvDataModule* module = GetHlvDataModule();
        return module && IsLijstOperator(*module);
    };
    a.MaakPersoonlijkeKlantenlijst = [] {
        if (const THlvDataModule* module = GetHlvDataModule())
            MaakPersoonlijkeKlantenlijst(static_cast<std::int32_t>(module->HuidigeGebruiker.ID));
    };
}

} // namespace

void InstalleerWerkstroomKoppelingen()
{
    InstalleerEkaAlert();
    VerzendDiensten().ZetAangifteMediumDatum = ZetAangifteMediumDatum;
    VerzendDiensten().ZetAangifteVerzonden = [](std::int32_t klant, std::int32_t jaar, bool lang, std::int64_t bedrag,
                                                const TBerekendeAanslag& a, const std::string& medium,
                                                const std::string& datum) {
        TCalcRecord calc;
        calc.Omschrijving = a.Omschrijving;
        calc.AanslagCode = a.Code;
        calc.EuroKeus = a.EuroKeus;
        calc.BelastbaarBedrag = a.PosTeBelasten;
        calc.Belasting = a.Belasting;
        calc.Datum = a.Datum;
        ZetAangifteVerzonden(klant, jaar, lang, bedrag, calc, medium, datum);
    };
    AanslagDiensten().HaalSubnummerUitFiscNr = HaalSubnummerUitFiscNr;
    AanslagDiensten().PeriodeUitAanslagperiode = PeriodeUitAanslagperiode;
    AfmeldenUitstelIngang() = ToonAfmeldenUitstel;
    EkaAfdrukVraag() = VraagEkaAfdruk;
    KiesMedewerkerIngang() = KiesGebruiker;
    // An assessment copy prints through the program's RTF printer from a private temporary file.
    EkaRtfAfdrukken() = [](const std::string& rtf, const std::string&) {
        QTemporaryDir map;
        if (!map.isValid())
            throw std::runtime_error("Afdrukken is mislukt: geen tijdelijke map");
        const std::filesystem::path bestand = std::filesystem::path(map.path().toStdString()) / "EKA.rtf";
        std::string fout;
        if (!SchrijfBestandAtomisch(bestand, rtf, &fout))
            throw std::runtime_error("Afdrukken is mislukt: " + fout);
        if (!DrukRtfBestand(PadNaarTekst(bestand)))
            throw std::runtime_error("Afdrukken is mislukt");
    };
}

void KoppelWerkstroomHoofdForm(TXqHoofdForm& hoofd)
{
    auto* werkstroom = new THoofdFormWerkstroom(hoofd);
    InstalleerWerkstroomHoofdForm(werkstroom);
    QPointer<TXqHoofdForm> venster = &hoofd;
    ZokWinAanwezigBron() = [venster] { return venster && venster->ZokWinAanwezig(); };
    QObject::connect(&hoofd, &QObject::destroyed, [werkstroom] {
        if (WerkstroomHoofdForm() == werkstroom)
            InstalleerWerkstroomHoofdForm(nullptr);
        delete werkstroom;
        ZokWinAanwezigBron() = nullptr;
        // A check still running is waited for (bounded) before the program goes on closing.
        StopEkaAlert();
    });
}

} // namespace halvorin
