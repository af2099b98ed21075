#include "filing/ui/send_flow_dialog.h"

#include "database/data_module.h"
#include "database/return_info.h"
#include "filing/assessment_marking.h"
#include "filing/filing_module_frame.h"
#include "filing/return_checker.h"
#include "filing/send_file_currency.h"
#include "filing/send_file_store.h"
#include "filing/send_flow.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "filing/vpb_declarant.h"
#include "filing/vpb_instance.h"
#include "filing/vpb_party.h"
#include "forms/after_save.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/page_forms.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/string_list.h"
#include "foundation/later_calls.h"
#include "foundation/layered_settings.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "shell/document_access.h"
#include "shell/writing_actions.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/return_dialog_entries.h"
#include "workflow/planning_settings.h"

#include <QAction>
#include <QApplication>

#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

constexpr std::int32_t kStatusWachtOpAkkoord = 5000;
constexpr std::int32_t kStatusVerzonden = 6000;

// The hourglass while the flow works; the normal cursor again whenever the flow leaves, also by an exception.
class TZandloper {
public:
    void Aan()
    {
        if (!aan_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        aan_ = true;
    }
    void Uit()
    {
        if (aan_)
            QApplication::restoreOverrideCursor();
        aan_ = false;
    }
    ~TZandloper() { Uit(); }

private:
    bool aan_ = false;
};

void Waarschuw(const std::string& melding)
{
    MessageDialog(melding, mtWarning, mbOKAlleen, 0);
}

bool ZonderControle(TXqHoofdForm& hoofd)
{
    const QAction* actie = hoofd.findChild<QAction*>(QStringLiteral("kqBapiWithoutCheck"));
    return actie && actie->isCheckable() && actie->isChecked();
}

std::vector<TBapiWaarschuwing> Waarschuwingen(const TStringList& lijst)
{
    std::vector<TBapiWaarschuwing> uit;
    for (int i = 0; i < lijst.Count(); ++i)
        uit.push_back({lijst.Strings(i), WaarschuwingsCode(lijst, i)});
    return uit;
}

TVerzendBron Bron(TXqHoofdForm& hoofd)
{
    TVerzendBron bron;
    bron.WinstData = &hoofd.HlvWinstData1();
    bron.Controleur = hoofd.Controleur();
    bron.ZonderControle = ZonderControle(hoofd);
    bron.BewaardRunnummer = hoofd.AangifteStroom().VerzendVolgnummer();
    bron.AangiftePeriode = hoofd.AangiftePeriode;
    bron.Bestandsnaam = StripPath(HuidigBestand);
    bron.LaadKlantGegevens = [&hoofd] { hoofd.LaadKlantGegevens(); };
    bron.Herbereken = [&hoofd] {
        hoofd.ForceerWachtendeHerberekening();
        hoofd.Calchoofdform();
        hoofd.HlvWinstData1().CalcActivePackSaldos();
    };
    bron.MarkeerGewijzigd = [] { Gewijzigd = true; };
    bron.BerichtInfo = [&hoofd](const std::string& pad, int n) { return hoofd.BerichtInfo(pad, n); };
    return bron;
}

// Step 13: the computed assessment, the sent marking, the workflow status and the lock. A failure here does
// not undo the sending; the user is told.
void LegVerzendingVast(TXqHoofdForm& hoofd, const TVerzendInfo& verzending)
{
    try {
        TCalcRecord calc;
        VulCalcRecord(VandaagTekst(), calc);
        const long double voorlopig = AmountByName("b_VoorlAanslag");
        ZetAangifteVerzonden(hoofd.KlantID(), kAangifteJaar, hoofd.AangiftePeriode == 41,
                             static_cast<std::int64_t>(std::llround(voorlopig)), calc, verzending.VerzendMedium, "");
        const std::int32_t aangifteID =
            hoofd.KlantID() == 0 ? 0
                                 : GetAangifteID(hoofd.KlantID(), kAangifteJaar, hoofd.AangiftePeriode,
                                                 kBelastingMiddelVpb, 0);
        if (aangifteID != 0)
            AddStatusregel(aangifteID, verzending.VerzendStatus == 10 ? kStatusWachtOpAkkoord : kStatusVerzonden,
                           "", 0, "");
        if (JaNeeByName("jn_Vergrendel") == "j")
            hoofd.Vergrendel();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij aanmaken aanslagrecords:") + "\r\n" + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
}

// The planning settings (the office's rule for the client's approval among them) live in the main window's
// settings files.
class THoofdvensterInstellingen final : public TInstellingenBestanden {
public:
    TIniFile* NetwerkIni() override
    {
        THlvHoofdForm* h = Hoofd();
        return h ? h->NetwerkIni() : nullptr;
    }
    TIniFile* LokaleIni() override
    {
        THlvHoofdForm* h = Hoofd();
        return h && h->HeeftInibestand() ? &h->Inibestand() : nullptr;
    }
    bool NetwerkIniSchrijfbaar() override
    {
        THlvHoofdForm* h = Hoofd();
        return h && h->NetwerkIniSchrijfbaar();
    }

private:
    static THlvHoofdForm* Hoofd() { return dynamic_cast<THlvHoofdForm*>(HoofdForm); }
};

// The open return as the state of its send file knows it: its database document, else its file.
TVerzendAangifte OpenAangifte(TXqHoofdForm& hoofd)
{
    if (hoofd.DocumentInDatabase)
        return {hoofd.DocumentID(), {}};
    return {0, ::halvorin::HuidigBestand};
}

// The fingerprint of the figures that a send file made of the return now would carry.
std::string AangifteVingerafdruk(TXqHoofdForm& hoofd)
{
    return ::halvorin::AangifteVingerafdruk(hoofd.BerichtInfo(std::string(), 0));
}

// Set by a save into the database whose figures made the return's current send file out of date; the user is
// told after the save.
bool& VerzendbestandVerouderdBijOpslaan()
{
    static bool verouderd = false;
    return verouderd;
}

} // namespace

void kqVerzendBestandNormaalExecute(TXqHoofdForm& hoofd)
{
    // 1-2. A subsidiary's annual accounts on screen: back to the default page first.
    if (hoofd.HlvWinstData1().ActivePackageIndex() > 0 && hoofd.HuidigeSubForm() &&
        hoofd.HuidigeSubForm()->TabNaam() == "Jaarstukken")
        hoofd.GaNaarPagina("");
    if (!hoofd.ControleerAangifteOpen())
        return;
    // The send file's state and the return are stored with it: only by the program that may write the return
    // (a return locked for sending may).
    if (!SchrijfActieMag(hoofd.DocumentToegang(), "kqVerzendBestandNormaal"))
        return;
    // The user is making a new send file: the earlier ones that this flow's saves make out of date go unmentioned.
    TVerzendbestandMaken maken;
    // 3. The store must be able to take a sending.
    std::string melding;
    if (!CheckZVM(melding)) {
        Waarschuw(melding);
        return;
    }
    // 4-5. The send settings.
    LeesPlanningInstellingen();
    THalvorinINI& ini = hoofd.Inibestand();
    PasVerzendInstellingenToe(PlanningInstellingen().WachtOpAkkoord, ini, ini.pc_Sectie);
    if (hoofd.ModaleDialoog([](QWidget* e) -> THlvDlgForm* { return new TkxDlgBapiTeken(e); }, nullptr) != mrOk)
        return;
    // 6. Keep them, save the return, the client-approval task.
    BewaarVerzendInstellingen(ini, ini.pc_Sectie);
    hoofd.axOpslaanExecute();
    hoofd.Aangifterecord().ZetAkkoordKlantTaak(JaNeeByName("jn_wachtOpAkkoordKlant") == "j");

    // 7-8. The sending, its instance and its warnings.
    TZandloper zandloper;
    zandloper.Aan();
    TStringList waarschuwingen;
    std::vector<std::string> xbrl;
    TMemoryStream verslag;
    auto dialoog = std::make_unique<TBapiMagDlg>(&hoofd);
    TVerzendInfo verzending = NieuweVerzendInfo();
    TVerzendBron bron = Bron(hoofd);
    std::string bestandsnaam;
    const std::uint8_t r = MaakXbrlVerzending(bron, verzending, melding, waarschuwingen, xbrl, bestandsnaam);

    // 9-10. The pre-send dialog; anything but "Doorgaan" stops before anything is placed.
    zandloper.Uit();
    int paginaCode = -1;
    const int resultaat = dialoog->Execute(true, &verslag, JaNeeByName("Antw_TAAL") == "e", paginaCode, true, r,
                                           Waarschuwingen(waarschuwingen), &xbrl);
    zandloper.Aan();
    hoofd.GaNaarWaarschuwing(paginaCode);
    if (resultaat != 0)
        return;

    // 11. Placing; a failure keeps the run number the return had.
    if (!PlaatsVerzendbestand(verzending, xbrl, &verslag, melding)) {
        zandloper.Uit();
        Waarschuw(melding);
        return;
    }
    // 12. The run number kept in the return (the stream keeps 0 outside 0..99), saved again.
    zandloper.Uit();
    hoofd.AangifteStroom().SetVerzendVolgnummer(verzending.Runnummer);
    if (!hoofd.AlleenLezen()) {
        Gewijzigd = true;
        hoofd.axOpslaanExecute();
    }
    // The send file holds the return's figures as they now stand; a later save of other figures makes it out of
    // date, whoever saves them.
    LegVerzendbestandVast(verzending.BerichtGUID, OpenAangifte(hoofd), AangifteVingerafdruk(hoofd));
    // 13-14.
    LegVerzendingVast(hoofd, verzending);
    if (Zendmodule().Actief && Zendmodule().Actief() && Zendmodule().Toon)
        Zendmodule().Toon();
    else if (Zendmodule().StartZvmVenster)
        Zendmodule().StartZvmVenster();
}

void InstalleerVerzendFlow()
{
    // A save into the database compares the figures in its own transaction, so that the state is stored with
    // the return it belongs to. The fingerprint of the figures is made before that transaction begins (its
    // build takes a while and switches the active package): the transaction only compares and writes. A return
    // without a send file on record (a new document has none) needs no fingerprint.
    BijOpslaanInDatabase() = [](std::int64_t documentID) -> TInOpslagTransactie {
        VerzendbestandVerouderdBijOpslaan() = false;
        auto* hoofd = dynamic_cast<TXqHoofdForm*>(HoofdForm);
        if (!hoofd || documentID == 0 || !HeeftVerzendbestand({documentID, {}}))
            return nullptr;
        return [vingerafdruk = AangifteVingerafdruk(*hoofd)](std::int64_t id) {
            VerzendbestandVerouderdBijOpslaan() =
                VergelijkMetVerzendbestand({id, {}}, [&vingerafdruk] { return vingerafdruk; });
        };
    };
    NaOpslaanMetWijzigingen() = [] {
        auto* hoofd = dynamic_cast<TXqHoofdForm*>(HoofdForm);
        const bool verouderd = std::exchange(VerzendbestandVerouderdBijOpslaan(), false);
        if (!hoofd || !hoofd->DocumentOpen())
            return;
        // A return kept in a file compares now; one in the database compared in its save.
        const bool gemeld =
            hoofd->DocumentInDatabase
                ? verouderd
                : VergelijkMetVerzendbestand(OpenAangifte(*hoofd), [hoofd] { return AangifteVingerafdruk(*hoofd); });
        if (!gemeld || VerzendbestandWordtGemaakt())
            return;
        const auto meld = [] { MessageDialog(VerzendbestandVerouderdMelding(), mtWarning, mbOKAlleen, 0); };
        // A save inside a database transaction (a return taken out of the database) tells the user once the
        // transaction has ended, in a later turn of the screen: no message while a transaction is open.
        if (const THlvDataModule* module = GetHlvDataModule(); module && module->InTransactie())
            Straks(nullptr, meld);
        else
            meld();
    };
    VerzendBestandIngang() = [](TXqHoofdForm& hoofd) { kqVerzendBestandNormaalExecute(hoofd); };
    static THoofdvensterInstellingen instellingen;
    InstalleerInstellingenBestanden(&instellingen);
    // The sending's documents are kept under the database document of the open return.
    OpenAangifteDocument() = []() -> std::int32_t {
        auto* hoofd = dynamic_cast<TXqHoofdForm*>(HoofdForm);
        return hoofd && hoofd->DocumentInDatabase ? hoofd->DocumentID() : 0;
    };
    // The warnings of the main form (F7) in the same dialog, listing only.
    WaarschuwingenDialoog() = [](QWidget* eigenaar, const TStringList& lijst, int niveau) {
        int pagina = -1000;
        ToonBapiMagDlg(eigenaar, true, nullptr, false, pagina, false, static_cast<std::uint8_t>(niveau),
                       Waarschuwingen(lijst), nullptr);
        return pagina < 0 ? -1 : pagina;
    };
}

} // namespace halvorin
