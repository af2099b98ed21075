#include "admin/ui/db_list_print.h"

#include "admin/list_print.h"
#include "admin/ui/db_list.h"
#include "database/offices.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/report_engine.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "reports/ui/line_devices.h"
#include "platform/rtf/ui/program_printer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <numeric>

namespace halvorin {

namespace {

class EUserAbort : public std::runtime_error {
public:
    EUserAbort() : std::runtime_error("Afdrukken gestopt door gebruiker") {}
};

std::atomic<bool>& StopVerzoek()
{
    static std::atomic<bool> stop{false};
    return stop;
}

struct TAfdrukOpzet {
    std::vector<TPrintKolom> kolommen;
    std::vector<int> breedten;
};

std::string RegelTekst(THlvDbLijst& lijst, const TAfdrukOpzet& opzet, int kopjeOfRegel, int rij)
{
    std::string regel;
    bool iets = false;
    for (std::size_t k = 0; k < opzet.kolommen.size(); ++k) {
        const int breedte = opzet.breedten[k];
        if (breedte <= 0)
            continue;
        std::string tekst = kopjeOfRegel == kRij ? lijst.WeergaveTekst(rij, static_cast<int>(k))
                                                  : TitelDeel(opzet.kolommen[k].Titel, kopjeOfRegel);
        if (!tekst.empty())
            iets = true;
        const bool gevolgdDoorLinks =
            k + 1 < opzet.kolommen.size() && opzet.kolommen[k + 1].Uitlijning == TUitlijning::Links;
        regel += KolomTekst(tekst, breedte, opzet.kolommen[k].Uitlijning, gevolgdDoorLinks);
    }
    return iets ? regel : std::string();
}

void KolomKoppen(THlvDbLijst& lijst, const TAfdrukOpzet& opzet)
{
    for (const int kop : {kBovensteKop, kOndersteKop})
        if (const std::string regel = RegelTekst(lijst, opzet, kop, -1); !regel.empty())
            SchrijfRegel(regel);
    SchrijfTussenruimte();
}

// The characters of one printed line on the printer's page in its current orientation, in the small font of
// the list printouts, less the left margin.
int RegelLengte()
{
    MeetPrinter();
    const TApparaatMaten& maten = ApparaatMaten();
    return maten.Kolommaat > 0
               ? static_cast<int>(maten.PaginaBreedte / maten.Kolommaat) - PrinterInstellingen().LinkerM
               : 75;
}

} // namespace

void StopLijstAfdruk()
{
    StopVerzoek() = true;
}

bool DrukLijstAf(THlvDbLijst& lijst, bool alleenGemarkeerd, bool& liggend)
{
    bool heel = false;
    StopVerzoek() = false;
    auto& e = RegelEngine();
    const int vorigeKolommen = e.PaginaKolommen;
    const QPageLayout::Orientation vorigeOrientatie = Printer().Orientatie();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        WinPrinterLees();
        WinPrinterCalc();
        e.KleinFont = true;
        // The printed width of the columns from their width on screen.
        TAfdrukOpzet opzet;
        for (int k = 0; k < lijst.KolomAantal(); ++k) {
            const TGridKolom& kolom = lijst.Kolommen()[static_cast<std::size_t>(k)];
            // The client-type column is a picture: it has no text to print.
            const bool plaatje = kolom.VeldNaam == "TypeKlantKleur";
            opzet.kolommen.push_back({lijst.KolomTitel(k), plaatje ? 0 : lijst.KolomBreedte(k), kolom.Uitlijning});
        }
        const double pixelsPerKarakter = QFontMetrics(lijst.font()).horizontalAdvance(QLatin1Char('8'));
        opzet.breedten = BerekenKolomBreedten(opzet.kolommen, pixelsPerKarakter);
        const std::vector<int> rijen = alleenGemarkeerd ? lijst.GeselecteerdeRijen() : std::vector<int>{};
        const int rijAantal = alleenGemarkeerd ? static_cast<int>(rijen.size()) : lijst.RijAantal();
        const auto rijVan = [&](int i) { return alleenGemarkeerd ? rijen[static_cast<std::size_t>(i)] : i; };

        // The orientation is settled before the print job opens its page: the pages are counted in lines of
        // the page that is printed, so a landscape list is laid out on a landscape page.
        Printer().ZetOrientatie(QPageLayout::Portrait);
        const int staand = RegelLengte();
        liggend = std::accumulate(opzet.breedten.begin(), opzet.breedten.end(), 0) > staand;
        Printer().ZetOrientatie(liggend ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Free room on the line goes to the columns whose texts it cuts, so that names print whole where the
        // page has space for them.
        std::vector<int> nodig(opzet.breedten.size(), 0);
        for (std::size_t k = 0; k < opzet.breedten.size(); ++k) {
            if (opzet.breedten[k] <= 0 || opzet.kolommen[k].Uitlijning != TUitlijning::Links)
                continue;
            for (int i = 0; i < rijAantal; ++i)
                nodig[k] = std::max(nodig[k],
                                    static_cast<int>(lijst.WeergaveTekst(rijVan(i), static_cast<int>(k)).size()) + 1);
        }
        const int regelLengte = liggend ? RegelLengte() : staand;
        VersmalKolommen(opzet.breedten, regelLengte);
        VerbreedKolommen(opzet.breedten, nodig, regelLengte);
        const int totaal = std::accumulate(opzet.breedten.begin(), opzet.breedten.end(), 0);
        e.PaginaKolommen = totaal;
        InitKopRegels();
        for (const std::string& regel :
             LijstPaginaKop(lijst.Caption, totaal, e.KantoorNaamErboven == 'j', HuidigKantoor.Kantoornaam,
                            HuidigKantoor.BECONnr, DatumVoluit(VandaagTekst())))
            SchrijfKopRegel(regel);
        e.UitvoerBestand = lijst.Caption + ".pdf";

        PrintJobMethod([&] {
            // A page ends where the engine has no line left for the next row, and every page starts with the
            // column titles. Writing the buffer out after each row keeps the engine's count of the page exact.
            bool koppenGeschreven = false;
            const auto druk = [&](int rij) {
                if (!koppenGeschreven) {
                    KolomKoppen(lijst, opzet);
                    koppenGeschreven = true;
                } else {
                    LeegRegelBuffer();
                    if (!e.PaginaStartNodig && e.MaxRegels - e.PaginaPositie < 1) {
                        PaginaEinde();
                        KolomKoppen(lijst, opzet);
                    }
                }
                if (const std::string regel = RegelTekst(lijst, opzet, kRij, rij); !regel.empty())
                    SchrijfRegel(regel);
                LaatSchermBij();
                if (StopVerzoek())
                    throw EUserAbort();
            };
            if (!alleenGemarkeerd && !lijst.MultiSelect() && !lijst.ExtraPrintKop.empty()) {
                // The extra head serves one printout.
                for (const std::string& regel : lijst.ExtraPrintKop)
                    SchrijfRegel(regel);
                SchrijfLegeRegel();
                KolomKoppen(lijst, opzet);
                koppenGeschreven = true;
                lijst.ExtraPrintKop.clear();
            }
            for (int i = 0; i < rijAantal; ++i)
                druk(rijVan(i));
            LeegRegelBuffer();
            // A Stop that came while the last lines went out.
            if (StopVerzoek())
                throw EUserAbort();
        });
        heel = true;
    } catch (const EUserAbort& a) {
        MessageDialog(a.what(), mtInformation, mbOKAlleen, 0);
    } catch (const std::exception& fout) {
        FoutMelding(std::string("Fout bij afdrukken:\r\n") + fout.what());
    }
    e.PaginaKolommen = vorigeKolommen;
    Printer().ZetOrientatie(vorigeOrientatie);
    QApplication::restoreOverrideCursor();
    return heel;
}

TfrmDbLijstSchermAf::TfrmDbLijstSchermAf(THlvDbLijst& lijst, bool alleenGemarkeerd, QWidget* eigenaar)
    : TfrmSchermPrtStrList(eigenaar), lijst_(lijst), alleenGemarkeerd_(alleenGemarkeerd)
{
}

void TfrmDbLijstSchermAf::VulAfdruk()
{
    auto& e = RegelEngine();
    e.Verzamelen = e.NieuweVerzameling = true;
    e.OutputSoort = 0;
    bool liggend = false;
    // A printout that was stopped or failed is not shown in part.
    Gestopt = !DrukLijstAf(lijst_, alleenGemarkeerd_, liggend);
    Weergave = 2 | (liggend ? 8 : 0);
}

TfrmHlvDBlijstAfdrukken::TfrmHlvDBlijstAfdrukken(THlvDbLijst& lijst) : QDialog(&lijst), lijst_(lijst)
{
    setWindowTitle(QStringLiteral("Afdrukken lijst"));
    auto* groep = new QGroupBox(QStringLiteral("Wat wilt u afdrukken?"), this);
    auto* keuzes = new QVBoxLayout(groep);
    watAfdrukken_ = new QButtonGroup(this);
    auto* heel = new QRadioButton(QStringLiteral("Hele lijst"), groep);
    auto* gemarkeerd = new QRadioButton(QStringLiteral("Alleen geselecteerde regels"), groep);
    watAfdrukken_->addButton(heel, 0);
    watAfdrukken_->addButton(gemarkeerd, 1);
    keuzes->addWidget(heel);
    keuzes->addWidget(gemarkeerd);
    gemarkeerd->setEnabled(lijst.MultiSelect());
    (lijst.MultiSelect() && lijst.GeselecteerdeRijen().size() > 1 ? gemarkeerd : heel)->setChecked(true);

    afdrukken_ = new QPushButton(QStringLiteral("Verder..."), this);
    afdrukken_->setDefault(true);
    stoppen_ = new QPushButton(QStringLiteral("Stoppen"), this);
    stoppen_->hide();
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    printer_ = new QPushButton(QStringLiteral("Printer instellingen..."), this);
    auto* kolommen = new QPushButton(QStringLiteral("Kolommen kiezen..."), this);
    auto* opmaak = new QPushButton(QStringLiteral("Afdrukinstellingen..."), this);
    auto* rechts = new QVBoxLayout;
    for (QPushButton* knop : {afdrukken_, stoppen_, annuleren, printer_, kolommen, opmaak}) {
        if (knop != afdrukken_)
            knop->setAutoDefault(false);
        rechts->addWidget(knop);
    }
    rechts->addStretch(1);
    auto* lagen = new QHBoxLayout(this);
    lagen->addWidget(groep, 1);
    lagen->addLayout(rechts);

    ToonVoorbeeld = [](THlvDbLijst& lijst, bool alleenGemarkeerd) {
        ToonLijstVoorbeeld([&](QWidget* eigenaar) -> THlvDlgForm* {
            return new TfrmDbLijstSchermAf(lijst, alleenGemarkeerd, eigenaar);
        });
    };
    connect(afdrukken_, &QPushButton::clicked, this, [this] { Verder(); });
    connect(stoppen_, &QPushButton::clicked, this, [this] {
        StopLijstAfdruk();
        done(QDialog::Rejected + 3);  // Abort
    });
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(printer_, &QPushButton::clicked, this, [] {
        if (HoofdForm != nullptr)
            if (auto* hoofd = dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()))
                hoofd->PrinterInstellen();
    });
    connect(kolommen, &QPushButton::clicked, this, [this] { lijst_.KiesKolommen(); });
    connect(opmaak, &QPushButton::clicked, this, [] {
        // Of the print settings only the font, the left margin, the office name, the lines, the standard size
        // and the page head can be set here.
        TPrinterInstellingen& p = PrinterInstellingen();
        bool bewaard[kAantalGroepen];
        std::copy(std::begin(p.InGebruik), std::end(p.InGebruik), std::begin(bewaard));
        for (int g = 0; g < kAantalGroepen; ++g)
            p.InGebruik[g] = g == igFont || g == igLinkerM || g == igKantNaam || g == igLijnSoort ||
                             g == igStandaardGr || g == igPaginaKop;
        WinPrinterCalc();
        RapportMotor().Afdrukinstellingen();
        std::copy(std::begin(bewaard), std::end(bewaard), std::begin(p.InGebruik));
    });
}

TfrmHlvDBlijstAfdrukken::~TfrmHlvDBlijstAfdrukken() = default;

bool TfrmHlvDBlijstAfdrukken::AlleenGemarkeerd() const
{
    return watAfdrukken_->checkedId() == 1;
}

void TfrmHlvDBlijstAfdrukken::Verder()
{
    afdrukken_->hide();
    stoppen_->show();
    printer_->setEnabled(false);
    for (QAbstractButton* knop : watAfdrukken_->buttons())
        knop->setEnabled(false);
    {
        const TStopVanWerk stop(stoppen_);
        ToonVoorbeeld(lijst_, AlleenGemarkeerd());
    }
    // Stopped: the dialog has ended as stopped, and stays so.
    if (result() != QDialog::Rejected + 3)
        accept();
}

void ToonLijstVoorbeeld(const std::function<THlvDlgForm*(QWidget* eigenaar)>& maak)
{
    if (HoofdForm != nullptr) {
        HoofdForm->ModaleDialoog(maak, nullptr);
    } else {
        // Without a main form: the preview as a window of its own, waited for.
        std::unique_ptr<THlvDlgForm> voorbeeld(maak(nullptr));
        voorbeeld->setAttribute(Qt::WA_DeleteOnClose, false);
        voorbeeld->ShowModal();
    }
    RegelEngine().Verzamelen = false;
}

void AfdrukDialoogLijst(THlvDbLijst& lijst)
{
    TfrmHlvDBlijstAfdrukken dialoog(lijst);
    dialoog.exec();
    RegelEngine().Verzamelen = false;
}

} // namespace halvorin
