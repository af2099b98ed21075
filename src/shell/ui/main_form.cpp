#include "shell/ui/main_form.h"
#include "foundation/service_slots.h"

#include "admin/return_file_conversion.h"

#include "database/data_module.h"
#include "database/offices.h"
#include "forms/dialog_forms.h"
#include "forms/page_header.h"
#include "forms/page_forms.h"
#include "forms/scheme_colours.h"
#include "forms/variable_binding.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/window_messages.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/string_list.h"
#include "foundation/ui/deferred_work.h"
#include "profit/winst_data.h"
#include "reports/default_letter_models.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "screens/fixed_data_services.h"
#include "screens/fixed_data_tables.h"
#include "screens/ui/own_text_dialog.h"
#include "screens/ui/return_page_form.h"
#include "shell/document_access.h"
#include "shell/recalculation_messages.h"
#include "shell/return_checker_slot.h"
#include "shell/totals_structure.h"
#include "shell/ui/main_form_pages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <iterator>

namespace halvorin {

namespace {

constexpr const char* kToepassing = "Kelvra2022";
constexpr const char* kZusterEditie = "Kelvrac2022";
constexpr const char* kLangeNaam = "Corvane Devaruv ADU Vevizuduv 2022 Database";

// How often the form looks for a recalculation that the throttle held back (ms).
constexpr int kUitgesteldInterval = 100;

bool MapBestaat(const std::string& map)
{
    std::error_code ec;
    return std::filesystem::is_directory(TekstNaarPad(map), ec);
}

} // namespace

std::string ZusterEditie;
std::string UitstelMap;

// What the return's page forms ask of the main form.
class TXqPaginaDiensten final : public TAangifteHoofdDiensten {
public:
    explicit TXqPaginaDiensten(TXqHoofdForm& hoofd) : hoofd_(hoofd) {}
    bool AangifteOpen() override { return hoofd_.DocumentOpen(); }
    void PlaatsValuta(QWidget* pagina) override { hoofd_.PlaatsValuta(pagina); }

private:
    TXqHoofdForm& hoofd_;
};

// What the fixed-data page form asks of the main form: reading and writing the return, the client data, the
// navigation, the caption and the currency label.
class TXqVasteGegevensDiensten final : public TVasteGegevensDiensten {
public:
    explicit TXqVasteGegevensDiensten(TXqHoofdForm& hoofd) : hoofd_(hoofd) {}
    bool HaalIn() override { return hoofd_.HaalIn(); }
    void Bewaar() override { hoofd_.Bewaar(); }
    bool LaadKlantGegevens() override { return hoofd_.LaadKlantGegevens(); }
    bool WijzigingNAW() override { return hoofd_.WijzigingNAW(); }
    bool GaNaarPagina(const std::string& caption) override { return hoofd_.GaNaarPagina(caption); }
    void GaNaarCode(int code) override { hoofd_.GaNaarCode(code); }
    void VulCaption() override { hoofd_.VulCaption(); }
    void VernieuwValuta() override { hoofd_.ToonValuta(); }
    // The overview's four links run the main window's actions of the same names, as its menu does.
    void OverzichtActie(TOverzichtActie actie) override
    {
        static constexpr const char* kActies[] = {"kqAansluitingen", "axWaarschuwingen",
                                                  "kqWinstaangiftespecificatie", "kqOverzichtJaarstuk"};
        if (actie < 0 || actie >= static_cast<int>(std::size(kActies)))
            return;
        if (QAction* a = hoofd_.findChild<QAction*>(QLatin1String(kActies[actie])))
            a->trigger();
    }

private:
    TXqHoofdForm& hoofd_;
};

HLV_INGANG(THoofdFramePlaatser, HoofdFramePlaatser);

HLV_INGANG(TBewaardDialoogMaker, BladwijzerDialoogMaker);

HLV_INGANG(TBewaardDialoogMaker, AansluitingenDialoogMaker);

HLV_INGANG(TTrefwoordIndexBouwer, TrefwoordIndexBouwer);

HLV_INGANG(TSpookDocumentDialoog, SpookDocumentDialoog);

TXqHoofdForm::TXqHoofdForm(QWidget* ouder) : THlvDbHoofdForm(ouder)
{
    FormCreate();
}

TXqHoofdForm::~TXqHoofdForm()
{
    // A field that still has the focus is left now, while the whole window exists: what was typed in it is
    // handled as on any other leave, and the focus change that the widget's own destructor would cause later
    // finds no field of this window to leave.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    FormDestroy();
}

void TXqHoofdForm::FormCreate()
{
    ZwevendForm = nullptr;
    VolgApplicatieDeactivering();

    // The profit component with the structure of its reserve and agriculture calculations and its totals.
    winstData_ = std::make_unique<THlvWinstData>();
    winstData_->OnCalcTotaals = [this] { HlvWinstData1CalcTotaals(*winstData_); };
    ZetWinstStructuur(*winstData_);

    InvesteringsDialoogGetoond = false;
    InitFiscDat();
    AangiftePeriode = 40;
    // This form is the calculation's main window.
    HoofdvensterHandle() = [this](int bericht) {
        if (bericht == ::halvorin::WMCALCCOMPONENT)
            this->WMCALCCOMPONENT();
        else if (bericht == ::halvorin::WMCalcBelastingData)
            this->WMCalcBelastingData();
    };

    // What the frame shows of the actions.
    FrameInstellingen.ActiesZichtbaar = {
        {"kqLangeboekjaar", false},      {"axGebruiker", true},        {"kqExportToSolo", true},
        {"kqCorvaneSyncAangifte", true}, {"axMigratieManager", true}, {"kqOpslaggebiedkantoorgegevens", false},
        {"axEmailAlertService", false},
    };
    FrameInstellingen.InfoTekst = [this] { return InfoTekst(); };
    FrameInstellingen.LokaleWaarschuwingen = [this] { WarningLocaalExecute(); };
    FrameInstellingen.UpdateModule = 1;
    FrameInstellingen.AlmanakHint = "Onderwerpen in Corvane VPB Almanak";
    if (const THoofdFramePlaatser& plaats = HoofdFramePlaatser())
        plaats(*this);

    // The program sets no application display name: on X11 Qt appends it to the title of every window, and the
    // windows keep the captions they have of their own.

    pmvMgr_ = std::make_unique<TPmvMgr>();
    DirTeksten.clear();
    DirUitstel.clear();

    stroom_ = std::make_unique<TXQ_IOStream>(
        "V22", "A", [this](TLijstLezer& lezer) { return LeesWinstSectie(lezer); },
        [this](TLijstSchrijver& schrijver) { return SchrijfWinstSectie(schrijver); });
    stroom_->Header().S6 = ProgrammaVersie();

    WinstExportExtensie = "V22W";
    WinstExportFilter = "Winstaangifte export bestand (V22W)|*.V22W";

    // The return record reads the open return through the form.
    aangifteRecord_.Gewijzigd = [] { return Gewijzigd; };
    aangifteRecord_.Bestandsnaam = [] { return std::string(StripPath(::halvorin::HuidigBestand)); };
    aangifteRecord_.Bedrijfsnaam = [] { return AangifteAangemaakt() ? Aangifte().Strings[1] : std::string(); };
    aangifteRecord_.BatchConversie = [this] { return Batchverwerking && IsConversie(); };

    waarschuwingen_ = std::make_unique<TStringList>();
    winstData_->Loaded();
    if (const TControleurMaker& maak = AangifteControleurMaker())
        controleur_ = maak(*winstData_);

    // A recalculation that the throttle held back runs as soon as its interval has passed, so the totals
    // never stay behind the last change.
    auto* uitgesteld = new QTimer(this);
    uitgesteld->setObjectName(QStringLiteral("HerberekenTimer"));
    uitgesteld->setInterval(kUitgesteldInterval);
    connect(uitgesteld, &QTimer::timeout, this, [this] { UitgesteldeHerberekening(); });
    uitgesteld->start();
}

void TXqHoofdForm::UitgesteldeHerberekening()
{
    if (!HerberekeningWacht() || !AangifteAangemaakt() || !DocumentOpen())
        return;
    if (!HerberekenUitgesteld() || !HuidigeVarList)
        return;
    // The new values to the page, except into the control the user is typing in.
    const QWidget* focus = QApplication::focusWidget();
    BezigNaarScherm = true;
    for (int i = 1; i < HuidigeVarList->Gebruikt(); ++i) {
        const TTransClass& binding = *HuidigeVarList->GetTrans(i);
        const QWidget* control = binding.Control.data();
        if (control && focus && (control == focus || control->isAncestorOf(focus)))
            continue;
        VarNaarScherm(binding);
    }
    BezigNaarScherm = false;
}

void TXqHoofdForm::ForceerWachtendeHerberekening()
{
    if (HerberekeningWacht() && AangifteAangemaakt())
        HerberekenGeforceerd();
}

void TXqHoofdForm::FormDestroy()
{
    controleur_.reset();
    waarschuwingen_.reset();
    HoofdvensterHandle() = nullptr;
    if (AangifteHoofdDiensten() == paginaDiensten_.get())
        ZetAangifteHoofdDiensten(nullptr);
    if (vasteGegevensDiensten_ && &VasteGegevensDiensten() == vasteGegevensDiensten_.get())
        ZetVasteGegevensDiensten(nullptr);
}

std::string TXqHoofdForm::InfoTekst()
{
    if (!DocumentOpen() || !AangifteAangemaakt())
        return {};
    return "Cli\xEBnt: " + Aangifte().Strings[1];
}

void TXqHoofdForm::InitIniConst()
{
    Toepassing = kToepassing;
    ZusterEditie = kZusterEditie;
    THlvDbHoofdForm::InitIniConst();
    THalvorinINI& ini = Inibestand();
    ini.pc_Sectie = kToepassing;
    ini.pc_Omschrijving = "Aangiften Kelvra2022";
    ini.pc_Extensie = "V22A";
    ini.pc_Naam = kLangeNaam;
    ini.pc_VorigeSectie = "Kelvra2021";
}

void TXqHoofdForm::VerwerkIniBestand()
{
    THlvDbHoofdForm::VerwerkIniBestand();
    if (ApplicatieBeeindigd())
        return;
    THalvorinINI& ini = Inibestand();
    const std::string sectie = ini.pc_Sectie;
    const std::string data = MetBackslashes(HaalDataMap());

    DirTeksten = ini.ReadString(sectie, "Dir_Teksten", data + "teksten");
    DirKantoor = ini.ReadString(sectie, "Dir_Kantoor", data + "Kantoor");
    DirBrieven = ini.ReadString(sectie, "Dir_Brieven", data + "Brieven");
    VerzendverslagFormaat = ini.ReadString(sectie, "VerzendverslagFormaat", "p");

    // A missing folder is made with its parents and its key written; one that cannot be made keeps its key.
    for (const auto& [sleutel, map] : {std::pair<const char*, std::string*>{"Dir_Teksten", &DirTeksten},
                                       {"Dir_Kantoor", &DirKantoor},
                                       {"Dir_Brieven", &DirBrieven}}) {
        if (MapBestaat(*map) || !EnsureDirZonderMelding(*map))
            continue;
        // A new letters folder gets the program's letter models, so that the letters print from the start.
        if (map == &DirBrieven)
            InstalleerStandaardBriefModellen(*map);
        try {
            ini.WriteString(sectie, sleutel, *map);
        } catch (const std::exception&) {
        }
    }
    HuidigKantoor.KantoorMap = DirKantoor;

    DirUitstel = ini.ReadString(pmvMgr_->Sectie, pmvMgr_->MapSleutel, DirKantoor);
    UitstelMap = DirUitstel.substr(0, 255);

    kleurenBeperkt_ = SchermBitsPerPixel() <= 8;
    FormActivate();
}

void TXqHoofdForm::PasVoorkeurenToe(const TVoorkeuren& voorkeuren)
{
    // A screen of at most 256 colours cannot show the colour schemes "C" and "N": they start as "G".
    if (kleurenBeperkt_ && !voorkeuren.Kleur.empty() && (voorkeuren.Kleur[0] == 'C' || voorkeuren.Kleur[0] == 'N')) {
        TVoorkeuren beperkt = voorkeuren;
        beperkt.Kleur = "G";
        THlvDbHoofdForm::PasVoorkeurenToe(beperkt);
        return;
    }
    THlvDbHoofdForm::PasVoorkeurenToe(voorkeuren);
    // The currency sign follows the new scheme and size.
    if (ImValuta())
        ToonValuta();
}

void TXqHoofdForm::FormActivate()
{
    if (SchermPixelsPerInch() > 96 && font().pointSize() > 9) {
        QFont f = font();
        f.setPointSize(9);
        setFont(f);
    }
    KantoorVanGebruiker = HuidigKantoor.ID;
    KantoorVanAangifte = 0;
}

void TXqHoofdForm::RegistreerSubForms()
{
    for (int slot = 1; slot <= kAantalPaginaForms; ++slot) {
        TSubFormMaker maak = PaginaFormMaker(slot);
        RegistreerSubForm(PaginaFormNaam(slot), maak ? maak : TSubFormMaker(MaakLegePaginaForm));
    }
    THlvDbHoofdForm::RegistreerSubForms();
}

void TXqHoofdForm::BouwHlv()
{
    AlmanakPagina = 0;
    HandboekPagina = 0;
    AlmanakVerwijzing.clear();
    paginaDiensten_ = std::make_unique<TXqPaginaDiensten>(*this);
    ZetAangifteHoofdDiensten(paginaDiensten_.get());
    vasteGegevensDiensten_ = std::make_unique<TXqVasteGegevensDiensten>(*this);
    ZetVasteGegevensDiensten(vasteGegevensDiensten_.get());
    THlvDbHoofdForm::BouwHlv();
    if (ApplicatieBeeindigd())
        return;

    FrameInstellingen.HeaderKleurHoog = 16607388;
    FrameInstellingen.HeaderKleurLaag = 9896011;
    if (auto* kop = dynamic_cast<THlvHeader*>(Header())) {
        kop->SetColorHigh(NaarQColor(static_cast<TColor>(FrameInstellingen.HeaderKleurHoog)));
        kop->SetColorLow(NaarQColor(static_cast<TColor>(FrameInstellingen.HeaderKleurLaag)));
    }

    // The dialogs kept for the form's lifetime.
    bijlageSpDlg_ = new TBijlageSpDlg(this);
    bijlageSpDlg_->hide();
    InstalleerEigenTekstDialoog([this] { return bijlageSpDlg_; },
                                [this](TBijlageSpDlg* dialoog) {
                                    THlvDlgForm* d = dialoog;
                                    return StartDialoog(d, [](QWidget*) -> THlvDlgForm* { return nullptr; }, false);
                                });
    if (const TBewaardDialoogMaker& maak = BladwijzerDialoogMaker())
        bookmarkDlg_ = maak(this);
    if (const TBewaardDialoogMaker& maak = AansluitingenDialoogMaker())
        aansluitDlg_ = maak(this);

    if (const TTrefwoordIndexBouwer& bouw = TrefwoordIndexBouwer())
        bouw(*this);
}

void TXqHoofdForm::StartEersteSubForm()
{
    if (ZoekSubForm("Vaste_gegevens"))
        ActiveerSubForm("Vaste_gegevens", {}, -1);
    else
        THlvDbHoofdForm::StartEersteSubForm();
}

void TXqHoofdForm::showEvent(QShowEvent* gebeurtenis)
{
    THlvDbHoofdForm::showEvent(gebeurtenis);
    if (!getoond_) {
        getoond_ = true;
        FormShow();
    }
}

void TXqHoofdForm::FormShow()
{
    ZetWinstRijSleutels(*winstData_);
    if (SchermBitsPerPixel() <= 8) {
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }
    THlvDataModule& module = GetDataModule();
    if (module.IsVerbonden())
        stroom_->DbGUID = module.DatabaseInfo.DbGUID;
    FrameInstellingen.UpdateProduct = kToepassing;
    FrameInstellingen.UpdateVersie = HeeftInibestand() ? Inibestand().pc_Versienummer : std::string();
    FrameInstellingen.UpdateNaam = HeeftInibestand() ? Inibestand().pc_Naam : std::string();
    VulCaption();
}

bool TXqHoofdForm::CloseQuery()
{
    if (HeeftInibestand()) {
        try {
            THalvorinINI& ini = Inibestand();
            ini.WriteString(ini.pc_Sectie, "VerzendverslagFormaat", VerzendverslagFormaat);
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout in FormCloseQuery: ") + e.what());
        }
    }
    return THlvDbHoofdForm::CloseQuery();
}

void TXqHoofdForm::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDbHoofdForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted() && !gesloten_) {
        gesloten_ = true;
        FormClose();
    }
}

void TXqHoofdForm::FormClose()
{
    for (THlvDlgForm** dialoog : {reinterpret_cast<THlvDlgForm**>(&bijlageSpDlg_), &bookmarkDlg_, &aansluitDlg_}) {
        delete *dialoog;
        *dialoog = nullptr;
    }
    InstalleerEigenTekstDialoog({}, {});
    pmvMgr_.reset();
    ResetAlles();
}

int TXqHoofdForm::AangifteID()
{
    aangifteRecord_.DocumentID = DocumentID();
    aangifteRecord_.Periode = AangiftePeriode;
    const THlvAangifteInfoRec* rec = aangifteRecord_.AangifteRec();
    return rec ? rec->ID : 0;
}

void TXqHoofdForm::Calchoofdform()
{
    if (AangifteAangemaakt())
        Herbereken();
}

void TXqHoofdForm::WMCALCCOMPONENT()
{
    aangifteRecord_.DocumentID = DocumentID();
    aangifteRecord_.Periode = AangiftePeriode;
    // The status follows the work only on a return this program may write: one open read-only is a colleague's.
    if (SchrijvenToegestaan(DocumentToegang().BekendeSchrijfStand(), false))
        aangifteRecord_.ControleerStatusBezig();
    if (AangifteAangemaakt())
        WMCalcComponent(*winstData_, Aangifte());
}

void TXqHoofdForm::WMCalcBelastingData()
{
    if (AangifteAangemaakt())
        WMCalcBelastingDataKopie(*winstData_, Aangifte());
}

void TXqHoofdForm::PostToonJaarstukOverzicht(int jaarstuk)
{
    QCoreApplication::postEvent(this, new TVensterBericht(::halvorin::WMToonJaarstukOverzicht, jaarstuk, 0));
}

bool TXqHoofdForm::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == VensterBerichtType(::halvorin::WMToonJaarstukOverzicht)) {
        // The annual account to show is the message's first parameter.
        if (const auto* bericht = dynamic_cast<const TVensterBericht*>(gebeurtenis))
            WMToonJaarstukOverzicht(static_cast<int>(bericht->WParam()));
        return true;
    }
    return THlvDbHoofdForm::event(gebeurtenis);
}

void TXqHoofdForm::WMToonJaarstukOverzicht(int jaarstuk)
{
    LaatSchermBij();
    if (HulpDialoog)
        HulpDialoog->close();
    LaatSchermBij();
    ZetActieveDialoog(nullptr);
    GeselecteerdJaarstuk = jaarstuk;
    if (JaarstukOverzichtActie)
        JaarstukOverzichtActie();
}

void TXqHoofdForm::kqSpookDocDeleteExecute()
{
    if (const TSpookDocumentDialoog& toon = SpookDocumentDialoog())
        toon(this, kToepassing);
}

int TXqHoofdForm::SchermBitsPerPixel() const
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    return scherm ? scherm->depth() : 32;
}

int TXqHoofdForm::SchermPixelsPerInch() const
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    return scherm ? static_cast<int>(scherm->logicalDotsPerInch()) : 96;
}

} // namespace halvorin

namespace halvorin {

void TXqHoofdForm::PlaatsValuta(QWidget* pagina)
{
    if (!imValuta_)
        MaakValuta();
    if (pagina && imValuta_->parentWidget() != pagina) {
        imValuta_->setParent(pagina);
        lbValuta_->setParent(pagina);
    }
    ToonValuta();
}

} // namespace halvorin
