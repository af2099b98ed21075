// The main window's settings: reading and writing through the central file (whose values come first) and the
// local settings, the central file for other windows, the personal preferences and the window's size, the
// help folder, the printer and print settings, and the data folders.

#include "forms/folder_chooser.h"
#include "forms/form_scaling.h"
#include "forms/form_control_utilities.h"
#include "forms/house_fonts.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "forms/page_scroller.h"
#include "forms/report_engine.h"
#include "forms/window_positions.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/file_chooser.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_placement.h"
#include "foundation/user_interaction.h"
#include "foundation/value_kinds.h"
#include "platform/folders/special_folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QToolTip>

#include <algorithm>
#include <filesystem>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";

// The hints of the program. A widget's hint shows the hint pause after the mouse entered it, in every window;
// the main window shows none while its "Hints" preference is off (the hints of its own cells and items too).
class THintVolger final : public QObject {
public:
    THintVolger()
    {
        klok_.setSingleShot(true);
        QObject::connect(&klok_, &QTimer::timeout, this, [this] { Toon(); });
        qApp->installEventFilter(this);
    }
    QPointer<QWidget> Venster;
    bool VensterHints = true;
    int Pauze = 100;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type soort = event->type();
        if (!object->isWidgetType() || (soort != QEvent::ToolTip && soort != QEvent::Enter &&
                                        soort != QEvent::Leave && soort != QEvent::MouseButtonPress))
            return false;
        auto* widget = static_cast<QWidget*>(object);
        const bool uit = !VensterHints && Venster && widget->window() == Venster;
        switch (soort) {
        case QEvent::ToolTip:
            return uit;
        case QEvent::Enter:
            if (!uit && MetHint(widget)) {
                onder_ = widget;
                klok_.start(std::max(0, Pauze));
            }
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            if (widget == onder_) {
                klok_.stop();
                onder_ = nullptr;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The widget whose hint holds under the mouse: the widget itself or the nearest parent in its window.
    static QWidget* MetHint(QWidget* widget)
    {
        for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (!w->toolTip().isEmpty())
                return w;
        return nullptr;
    }
    void Toon()
    {
        QWidget* onder = onder_;
        if (!onder || !onder->isVisible() || !onder->underMouse())
            return;
        if (QWidget* bron = MetHint(onder))
            QToolTip::showText(QCursor::pos(), bron->toolTip(), onder);
    }

    QTimer klok_;
    QPointer<QWidget> onder_;
};

THintVolger& HintVolger()
{
    static auto* volger = new THintVolger;
    return *volger;
}
const std::string kEuro = "\x80";

QSize Scherm()
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    return scherm ? scherm->geometry().size() : QSize(1024, 768);
}

int PPI()
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    return scherm ? static_cast<int>(scherm->logicalDotsPerInch()) : 96;
}

THlvHoofdForm* HoofdVenster()
{
    return HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
}

} // namespace

// ---- Settings through the main window.

void THlvHoofdForm::OpenNetwerkIni(const std::string& bestand)
{
    netwerkIniSchrijfbaar_ = false;
    netwerkIni_.reset();
    try {
        std::error_code ec;
        if (bestand.empty() || !std::filesystem::is_regular_file(TekstNaarPad(bestand), ec))
            return;
        SetHalvorinNetwerkIniNaam(bestand);
        netwerkIniSchrijfbaar_ = CanWriteToIniFile(bestand);
        netwerkIni_ = std::make_unique<TIniFile>(bestand);
    } catch (const std::exception& e) {
        netwerkIni_.reset();
        netwerkIniSchrijfbaar_ = false;
        ErrorMessage(std::string("Fout bij cre\xEBren HalvorinNetwerk.ini:\r\n") + e.what(), mtWarning, mbOKAlleen, 0,
                     false);
    }
}

std::string THlvHoofdForm::LeesString(const std::string& sectie, const std::string& sleutel,
                                      const std::string& standaard)
{
    if (netwerkIni_) {
        const std::string waarde = netwerkIni_->ReadString(sectie, sleutel, "");
        if (!waarde.empty())
            return waarde;
    }
    return Inibestand().ReadString(sectie, sleutel, standaard);
}

void THlvHoofdForm::SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde)
{
    if (netwerkIni_) {
        if (netwerkIniSchrijfbaar_)
            netwerkIni_->WriteString(sectie, sleutel, waarde);
        else if (netwerkIni_->ValueExists(sectie, sleutel))
            return;  // the office's value stays in force
    }
    Inibestand().WriteString(sectie, sleutel, waarde);
}

void THlvHoofdForm::VerwijderSleutel(const std::string& sectie, const std::string& sleutel)
{
    if (netwerkIni_) {
        if (netwerkIniSchrijfbaar_)
            netwerkIni_->DeleteKey(sectie, sleutel);
        else if (netwerkIni_->ValueExists(sectie, sleutel))
            return;
    }
    Inibestand().DeleteKey(sectie, sleutel);
}

int THlvHoofdForm::LeesInteger(const std::string& sectie, const std::string& sleutel, int standaard)
{
    std::int32_t waarde = 0;
    return StrToIntCheck(LeesString(sectie, sleutel, std::to_string(standaard)), waarde) ? waarde : standaard;
}

bool THlvHoofdForm::LeesBool(const std::string& sectie, const std::string& sleutel, bool standaard)
{
    return LeesInteger(sectie, sleutel, standaard ? 1 : 0) == 1;
}

void THlvHoofdForm::SchrijfInteger(const std::string& sectie, const std::string& sleutel, int waarde)
{
    SchrijfString(sectie, sleutel, std::to_string(waarde));
}

void THlvHoofdForm::SchrijfBool(const std::string& sectie, const std::string& sleutel, bool waarde)
{
    SchrijfString(sectie, sleutel, waarde ? "1" : "0");
}

std::string THlvHoofdForm::LeesMap(const std::string& sectie, const std::string& sleutel,
                                   const std::string& standaard)
{
    std::string map;
    if (netwerkIni_)
        map = GeldigeMapMetSlash(netwerkIni_->ReadString(sectie, sleutel, ""));
    if (map.empty())
        map = Inibestand().ReadDirectory(sectie, sleutel);
    return map.empty() ? standaard : map;
}

void THlvHoofdForm::SchrijfMap(const std::string& sectie, const std::string& sleutel, const std::string& map)
{
    SchrijfString(sectie, sleutel, OmzettenNaarUNCPad(map));
}

// ---- The central file for other windows.

void ControleerHalvorinNetWerkINI(const std::string& bestand, bool& bestaat, bool& schrijfbaar)
{
    bestaat = false;
    schrijfbaar = false;
    try {
        if (THlvHoofdForm* hoofd = HoofdVenster(); hoofd && hoofd->NetwerkIni() &&
                                                   IsZelfdeBestandsnaam(hoofd->NetwerkIni()->FileName(), bestand)) {
            bestaat = true;
            schrijfbaar = hoofd->NetwerkIniSchrijfbaar();
            return;
        }
        std::error_code ec;
        if (std::filesystem::is_regular_file(TekstNaarPad(bestand), ec)) {
            bestaat = true;
            schrijfbaar = CanWriteToIniFile(bestand);
        }
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ControleerHalvorinNetWerkINI:\r\n") + e.what());
    }
}

std::shared_ptr<TIniFile> HaalNetwerkIni()
{
    THlvHoofdForm* hoofd = HoofdVenster();
    if (!hoofd || !hoofd->NetwerkIni())
        return std::make_shared<TIniFile>(GetHalvorinNetwerkIniNaam());
    if (!IsZelfdeBestandsnaam(hoofd->NetwerkIni()->FileName(), GetHalvorinNetwerkIniNaam()))
        hoofd->OpenNetwerkIni(GetHalvorinNetwerkIniNaam());
    if (!hoofd->NetwerkIni())
        return std::make_shared<TIniFile>(GetHalvorinNetwerkIniNaam());
    return std::shared_ptr<TIniFile>(hoofd->NetwerkIni(), [](TIniFile*) {});
}

std::string ProgrammaVersie()
{
    if (THlvHoofdForm* hoofd = HoofdVenster(); hoofd && hoofd->HeeftInibestand())
        return hoofd->Inibestand().pc_Versienummer;
    return GetBestandsVersie();
}

// ---- Personal preferences and window size.

void THlvHoofdForm::HaalPersoonlijkeInstellingen()
{
    LogOpstartStap("THlvHoofdForm.HaalPersoonlijkeInstellingen");
    Voorkeuren.EenvoudigValutaSymbool = false;
    ValutaTeken = kEuro;
    const QSize scherm = Scherm();
    TVoorkeuren v = StandaardVoorkeuren(scherm.width(), scherm.height(), PPI());
    if (TIniFile* gebruiker = GebruikersIni()) {
        LeesVoorkeuren(*gebruiker, Inibestand().pc_Sectie, v);
        boomBreedteGebruiker_ = std::max(gebruiker->ReadInteger(Inibestand().pc_Sectie, "BoomBreedte", 0), 0);
    }
    // The office's values replace the user's, key by key.
    if (netwerkIni_)
        LeesVoorkeuren(*netwerkIni_, "Voorkeuren", v);
    PasVoorkeurenAanScherm(v, scherm.width(), scherm.height(), PPI());
    PasVoorkeurenToe(v);
}

void THlvHoofdForm::PasVoorkeurenToe(const TVoorkeuren& v)
{
    const TVoorkeuren vorige = Voorkeuren;
    Voorkeuren = v;
    // A read-only document keeps its scheme "R"; the letter is remembered as the user's.
    const char letter = v.Kleur.empty() ? 'W' : v.Kleur.front();
    if (alleenLezen_) {
        gebruikersSchema_ = letter;
        ZetSchema('R');
    } else {
        ZetSchema(letter);
    }
    AutoOpslaanAan = v.AutomatischeOpslag;
    THintVolger& hints = HintVolger();
    hints.Venster = this;
    hints.VensterHints = v.Hints;
    if (v.Hints)
        hints.Pauze = v.Hintpauze;
    if (v.EenvoudigValutaSymbool != vorige.EenvoudigValutaSymbool) {
        ValutaTeken = v.EenvoudigValutaSymbool ? std::string(" ") : kEuro;
        UpdateSubForm(true);
    }
    if (v.Overstrikemode != vorige.Overstrikemode)
        for (THlvSubForm* form : subForms_)
            ZetOverwriteMode(form, v.Overstrikemode);
    RSSModus = v.RSSModus;
    DisplayPathMode = v.DisplayPathMode == 0 ? 1 : v.DisplayPathMode == 1 ? 2 : 0;
    // The PDF writer is Qt's own: nothing is installed, MetPDF stays a plain preference.
    PasGrootteToe(v);
}

void THlvHoofdForm::SchrijfVoorkeuren(TIniFile& ini, const std::string& sectie, const TVoorkeuren& voorkeuren)
{
    ::halvorin::SchrijfVoorkeuren(ini, sectie, voorkeuren);
}

void THlvHoofdForm::BewaarVoorkeuren(const TVoorkeuren& voorkeuren)
{
    PasVoorkeurenToe(voorkeuren);
    // The window's place and size as they were applied (a window grows to hold its pages at a larger size).
    TVoorkeuren bewaard = voorkeuren;
    bewaard.PosX = Voorkeuren.PosX;
    bewaard.PosY = Voorkeuren.PosY;
    bewaard.Breedte = Voorkeuren.Breedte;
    bewaard.Hoogte = Voorkeuren.Hoogte;
    if (TIniFile* gebruiker = GebruikersIni()) {
        try {
            SchrijfVoorkeuren(*gebruiker, Inibestand().pc_Sectie, bewaard);
        } catch (const std::exception& e) {
            ErrorMessage(std::string("BewaarVoorkeuren: ") + e.what(), mtError, mbOKAlleen, 0, false);
        }
    }
}

namespace {

// A window's place and size inside the free area of the screen it stands on, its frame included: a size larger
// than the area is made smaller, and the window moves back inside it. Computed from the asked geometry, not
// from the window's present one, which a window system may report only later.
QRect BinnenScherm(const QWidget& venster, const QRect& gewenst)
{
    QScreen* scherm = SchermVanEigenaar(venster);
    if (!scherm)
        return gewenst;
    const QRect werk = scherm->availableGeometry();
    QMargins rand;
    if (const QWindow* w = venster.windowHandle())
        rand = w->frameMargins();
    const int breedte = std::max(1, std::min(gewenst.width(), werk.width() - rand.left() - rand.right()));
    const int hoogte = std::max(1, std::min(gewenst.height(), werk.height() - rand.top() - rand.bottom()));
    const int links = werk.left() + rand.left();
    const int boven = werk.top() + rand.top();
    const int x = std::max(links, std::min(gewenst.x(), werk.right() + 1 - rand.right() - breedte));
    const int y = std::max(boven, std::min(gewenst.y(), werk.bottom() + 1 - rand.bottom() - hoogte));
    return {x, y, breedte, hoogte};
}

} // namespace

void THlvHoofdForm::PasGrootteToe(const TVoorkeuren& v)
{
    if (paginaPaneel_)
        paginaPaneel_->setMinimumHeight(0);
    struct Minimum {
        THlvHoofdForm& h;
        // The window's height on its screen; 0 where the window is not shown (or maximised).
        int hoogte = 0;
        ~Minimum()
        {
            if (!h.paginaPaneel_)
                return;
            h.paginaPaneel_->setMinimumHeight(h.paginaMaat_.Hoogte);
            // On a screen too low for the page panel's height at this size, the panel takes what the screen
            // leaves beside the bars (its pages scroll), so that the window stays within the screen.
            if (hoogte > 0 && h.layout()) {
                h.layout()->activate();
                const int teveel = h.layout()->totalMinimumSize().height() - hoogte;
                if (teveel > 0) {
                    h.paginaPaneel_->setMinimumHeight(std::max(0, h.paginaMaat_.Hoogte - teveel));
                    h.layout()->activate();
                }
            }
        }
    } minimum{*this};
    // The controls grow or shrink from the current character size to the new one before the new fonts come.
    // Below the 9 points they were drawn for (a screen too small for 9) they keep their drawn size: smaller
    // characters are not smaller by the same ratio, and lists and rows shrunk with the ratio would cut them off.
    const int vorigeGrootte = fontGrootte_;
    fontGrootte_ = std::max(v.FormGrootte, 1);
    SchaalControls(this, std::max(fontGrootte_, 9), std::max(vorigeGrootte, 9));
    ZetFont(HuisFont(v.Font, fontGrootte_));
    paginaMaat_ = ::halvorin::PaginaPaneelMaat(v.FormGrootte, PPI());
    // The layouts take the page panel's freed minimum and the new fonts before the window gets its size: a
    // minimum still held from the larger size would keep the window taller than the size asks. A parent keeps
    // its children's minimum sizes cached until each child says they changed (the splitter between the tree
    // and the pages says nothing by itself), so every widget from the page panel up says so.
    for (QWidget* w = paginaPaneel_; w; w = w->parentWidget()) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (layout())
        layout()->activate();
    // Above 9 points the size the preferences give (size x 95 by size x 73) leaves the page forms, scaled from 9
    // points, too little room beside the tree: the window takes the room its largest page needs, as far as its
    // screen has it, so that every column and button of a page shows without scrolling.
    QSize maat(v.Breedte, v.Hoogte);
    if (fontGrootte_ > 9 && paginaPaneel_ && splitter_ && isVisible() && !isMaximized()) {
        int paginaHoogte = paginaMaat_.Hoogte;
        for (const THlvSubForm* sub : subForms_)
            paginaHoogte = std::max(paginaHoogte, MulDiv(sub->OntwerpMaat().height(), fontGrootte_, 9));
        const int schuif = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int boom = boomBreedteNodig_ > 0 ? boomBreedteNodig_ : 220;
        maat = maat.expandedTo({width() - splitter_->width() + boom + splitter_->handleWidth() +
                                    PaginaOntwerpBreedte() + schuif,
                                height() - paginaPaneel_->height() + paginaHoogte + schuif});
    }
    if (!isMaximized()) {
        // A window that takes another size (its characters grew) stays within its screen; one the user left
        // partly off the screen on purpose stays where it is at a change that keeps its size.
        const QRect plaats(QPoint(v.PosX, v.PosY), maat);
        if (isVisible() && plaats.size() != size()) {
            const QRect binnen = BinnenScherm(*this, plaats);
            minimum.hoogte = binnen.height();
            resize(binnen.size());
            // Placed by its frame's corner, as window systems place a window.
            const QMargins rand = windowHandle() ? windowHandle()->frameMargins() : QMargins();
            move(binnen.topLeft() - QPoint(rand.left(), rand.top()));
            // A window that grew for its pages keeps that place and size at the next start.
            if (maat != QSize(v.Breedte, v.Hoogte)) {
                Voorkeuren.PosX = binnen.x() - rand.left();
                Voorkeuren.PosY = binnen.y() - rand.top();
                Voorkeuren.Breedte = binnen.width();
                Voorkeuren.Hoogte = binnen.height();
            }
        } else {
            setGeometry(plaats);
        }
        PlaatsBoom();
        if (v.WindowsState == "Maximaal")
            setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        SchikSubForms();
    }
    // A page that scrolled sideways at the former size shows from its start at the new one.
    for (THlvSubForm* sub : subForms_) {
        if (TPaginaSchuif* schuif = sub->PaginaSchuif()) {
            schuif->PasAan();
            schuif->NaarBegin();
        }
    }
    fontGrootte_ = v.FormGrootte;
}

int THlvHoofdForm::BoomBreedte() const
{
    if (boomBreedteGebruiker_ > 0)
        return boomBreedteGebruiker_;
    const int ruimte = splitter_ && splitter_->isVisible() ? splitter_->width() : width();
    // The captions' width, but never more than three tenths of the window: the pages come first (a longer
    // caption shows in full as the item's hint).
    const int nodig = boomBreedteNodig_ > 0 ? boomBreedteNodig_ : 220;
    int boom = std::min(nodig, ruimte * 3 / 10);
    // Where that leaves the pages too little room, the tree gives way, down to a fifth of the window.
    const int naastPaginas = ruimte - (splitter_ ? splitter_->handleWidth() : 0) - PaginaOntwerpBreedte();
    if (boom > naastPaginas)
        boom = std::max(naastPaginas, std::min(boom, ruimte / 5));
    return std::max(boom, 0);
}

int THlvHoofdForm::PaginaOntwerpBreedte() const
{
    int breedte = paginaMaat_.Breedte;
    // The page forms were built for 9 points and have been scaled to a larger current size since.
    for (const THlvSubForm* sub : subForms_)
        breedte = std::max(breedte, MulDiv(sub->OntwerpMaat().width(), std::max(fontGrootte_, 9), 9));
    return breedte;
}

void THlvHoofdForm::ZetBoomBreedteNodig(int breedte)
{
    if (breedte == boomBreedteNodig_)
        return;
    boomBreedteNodig_ = breedte;
    PlaatsBoom();
}

void THlvHoofdForm::PlaatsBoom()
{
    if (!splitter_ || !boomPaneel_)
        return;
    const int ruimte = splitter_->isVisible() ? splitter_->width() : width();
    const int boom = BoomBreedte();
    splitter_->setSizes({boom, std::max(ruimte - boom - splitter_->handleWidth(), 1)});
}

void THlvHoofdForm::SchikSubForms()
{
    if (vernietigd_)
        return;
    for (THlvSubForm* sub : subForms_)
        PasSubFormAan(sub);
}

bool THlvHoofdForm::CanResize(int nieuweBreedte, int /*nieuweHoogte*/)
{
    if (PasVensterAanVlag || isMaximized() || !boomPaneel_)
        return true;
    return boomPaneel_->width() + (nieuweBreedte - width()) >= boomPaneel_->minimumWidth();
}

void THlvHoofdForm::PasVensterAan()
{
    if (!PasVensterAanVlag || !paginaPaneel_)
        return;
    resize(width() + paginaMaat_.Breedte - paginaPaneel_->width(), height());
}

// ---- Help.

void THlvHoofdForm::SetHelpBestand()
{
    try {
        if (IsMigrationSlave()) {
            HelpBestand.clear();
            return;
        }
        if (HelpbestandNaam.empty())
            HelpbestandNaam = Toepassing + ".chm";
        THalvorinINI& ini = Inibestand();
        std::string pad = PadNaarTekst(ProgramFile().parent_path() / TekstNaarPad(HelpbestandNaam));
        std::error_code ec;
        // The program ships no help: without one beside the program or set by the user, there is none, and
        // the start asks nothing about it (the help items say that no help is installed).
        if (!std::filesystem::exists(TekstNaarPad(pad), ec))
            pad = ini.ReadString(ini.pc_Sectie, "Helpbestand", "");
        std::string help = pad;
        if (pad.empty() || IsVasteSchijf(pad)) {
            helpOpNetwerk_ = false;
        } else {
            helpOpNetwerk_ = true;
            std::string doel = ini.ReadDirectory("Algemeen", "HelpDir");
            if (doel.empty())
                doel = StripFileName(ini.ReadString(ini.pc_Sectie, "Helpbestand", ""));
            if (doel.empty())
                doel = GetHelpMap();
            if (IsVasteSchijf(doel) || ini.ReadBool("Algemeen", "IgnoreNetwerkHelp", false)) {
                help = KopieerNaarHelpMap(pad, doel);
            } else {
                MessageDialog("Om de help te kunnen raadplegen moet het helpbestand (" + StripPath(pad) + ") " + kCrLf +
                                  "op een lokale schijf staan. Selecteer in het volgende scherm een lokaal " + kCrLf +
                                  "opslaggebied waarheen het helpbestand kan worden verplaatst. ",
                              mtInformation, mbOKAlleen, 0);
                std::string map;
                help = KiesHelpMap(map) ? KopieerNaarHelpMap(pad, map) : pad;
            }
        }
        HelpBestand = help;
    } catch (const std::exception& e) {
        MessageDialog(std::string("Fout in SetHelpBestand:\r\n") + e.what() + kCrLf + "Geen hulp beschikbaar.", mtError,
                      mbOKAlleen, 0);
        HelpBestand.clear();
    }
}

bool THlvHoofdForm::KiesHelpMap(std::string& map)
{
    THalvorinINI& ini = Inibestand();
    map = ini.ReadDirectory("Algemeen", "HelpDir");
    if (map.empty())
        map = GetHelpMap();
    for (;;) {
        if (!VraagDir("Lokaal opslaggebied helpbestand", map, GetHelpMap()))
            return false;
        ini.DeleteKey("Algemeen", "IgnoreNetwerkHelp");
        if (IsVasteSchijf(map))
            break;
        if (MessageDialog("Het gekozen opslaggebied bevindt zich niet op een lokale schijf. \r\n(" + map + ")" + kCrLf +
                              "De help kan dan alleen worden gebruikt in combinatie met een " + kCrLf +
                              "speciale systeeminstelling. Wil u dit opslaggebied gebruiken? ",
                          mtConfirmation, mbJaNee, 0) == mrYes) {
            ini.WriteBool("Algemeen", "IgnoreNetwerkHelp", true);
            break;
        }
    }
    if (IsZelfdeMap(map, GetHelpMap()))
        ini.DeleteKey("Algemeen", "HelpDir");
    else
        ini.WriteDirectory("Algemeen", "HelpDir", map);
    return true;
}

// ---- Printers and print settings.

bool THlvHoofdForm::HuidigePrinter()
{
    try {
        return ZetPrinter(Inibestand().ReadString(Inibestand().pc_Sectie, "HuidigePrinter", ""));
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    }
}

bool THlvHoofdForm::ZetPrinter(const std::string& naam)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    printer_ = printers.contains(NaarQString(naam)) ? naam : std::string();
    return true;
}

std::string THlvHoofdForm::GetPrinter()
{
    return printer_.empty() ? VanQString(QPrinterInfo::defaultPrinterName()) : printer_;
}

void THlvHoofdForm::PrinterInstellen()
{
    QPrinter printer;
    if (!printer_.empty())
        printer.setPrinterName(NaarQString(printer_));
    QPrintDialog dialoog(&printer, this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    printer_ = VanQString(printer.printerName());
    SchrijfInstelling([&] { Inibestand().WriteString(Inibestand().pc_Sectie, "HuidigePrinter", printer_); });
}

void THlvHoofdForm::SetOpslagPrinter()
{
    LogOpstartStap("THlvHoofdForm.SetOpslagPrinter");
    std::string map = Inibestand().ReadString(Inibestand().pc_Sectie, "Afdrukinstellingen", "");
    if (!IsGeldigeMap(map, false))
        map = HaalDataMap() + "Afdrukinstellingen";
    RapportMotor().WinPrinterLees(map, Toepassing + ".prs");
}

void THlvHoofdForm::Afdrukinstellingen()
{
    const bool gewijzigd = Gewijzigd;
    SetOpslagPrinter();
    if (auto& k = HoofdVensterKoppelingen(); k.WinPrinterLees)
        k.WinPrinterLees();
    if (AfdrukinstellingenActie())
        AfdrukinstellingenActie()(this);
    Gewijzigd = gewijzigd;
}

// ---- Folders.

std::string THlvHoofdForm::HaalDataMap()
{
    if (!DataMap.empty())
        return MetBackslashes(DataMap);
    return MetBackslashes(GetMijnDocumentenMap()) + "Halvorin/" + EditieJaarTekst + "/";
}

std::string THlvHoofdForm::GetToepassingsMap()
{
    return MetBackslashes(HaalDataMap()) + Toepassing;
}

bool THlvHoofdForm::KiesMap(std::string& map, const std::string& sleutel, const std::string& kop)
{
    std::string gekozen = map;
    if (!VraagDir(kop, gekozen, ""))
        return false;
    SchrijfInstelling([&] { Inibestand().WriteDirectory(Inibestand().pc_Sectie, sleutel, gekozen); });
    map = MetBackslashes(gekozen);
    return true;
}

std::string THlvHoofdForm::ZokWinAanwezigJN()
{
    const std::string jaar = EditieJaarTekst.substr(0, 10);
    THalvorinINI& ini = Inibestand();
    return ini.SectionExists("ZokWin" + jaar + "Solo") || ini.SectionExists("ZokWin" + jaar) ? "j" : "n";
}

bool THlvHoofdForm::ZokWinAanwezig()
{
    if (zokWin_ == 0) {
        const std::string jn = ZokWinAanwezigJN();
        zokWin_ = jn.empty() ? 'n' : jn.front();
    }
    return zokWin_ == 'j';
}

} // namespace halvorin
