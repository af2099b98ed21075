/*
 * Shows and edits the print settings and ties the dialog to the main window. The widgets work
 * straight on the global record from PrinterInstellingen(): Bouw registers closures and widgets in
 * toon_, groepen_ and voorbeelden_, and Vernieuw walks these lists to bring the dialog in line
 * with the record. The flag init_ keeps that refresh from being taken for user input. Start reads
 * the settings at the first show, and Sluiten writes them when the dialog closes. The install
 * functions at the end fill the PrintDiensten slots, through which the dialog reaches the main
 * window.
 */
#include "reports/ui/print_settings_dialog.h"
#include "foundation/later_calls.h"
#include "foundation/service_slots.h"

#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/line_report_engine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <filesystem>

namespace halvorin {

namespace {

// The dialog's help context.
constexpr int kHelpContext = 2013;

// The error_code overload makes an unreachable path count as "no folder" instead of throwing. The
// empty name is turned away first.
bool IsMap(const std::string& map) {
    std::error_code ec;
    return !map.empty() && std::filesystem::is_directory(std::filesystem::path(Cp1252ToUtf8(map)), ec);
}

// Tells whether a settings file already stands in the folder; a path that cannot be examined
// counts as having none.
bool HeeftPrinterBestand(const std::string& map) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(Cp1252ToUtf8(map)) / kPrinterBestand, ec);
}

} // namespace

HLV_INGANG(PrintInstellingenDiensten, PrintDiensten);

// Only builds the widgets. They get their values in Start, which waits for the first show.
TfrmPrIns::TfrmPrIns(QWidget* eigenaar) : THlvDlgForm(eigenaar) {
    setWindowTitle(QStringLiteral("Afdrukinstellingen"));
    Bouw();
}

// Builds the widgets through four local helpers, each tying a widget to a field of the settings by
// a pointer to member. A new setting therefore needs one helper call here and no change in
// Vernieuw.
void TfrmPrIns::Bouw() {
    auto& r = PrinterInstellingen();
    auto* hoofd = new QVBoxLayout(this);
    auto* kolommen = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    hoofd->addLayout(kolommen);

    auto vinkje = [&](QWidget* ouder, QLayout* laag, const QString& tekst, int TPrinterInstellingen::*veld) {
        auto* cb = new QCheckBox(tekst, ouder);
        laag->addWidget(cb);
        toon_.push_back([cb, veld] { cb->setChecked(PrinterInstellingen().*veld != 0); });
        // toggled also fires when the program calls setChecked, so without the init_ test the
        // refresh would write back and call Vernieuw again from within itself.
        connect(cb, &QCheckBox::toggled, this, [this, veld](bool aan) {
            if (init_) return;
            PrinterInstellingen().*veld = aan ? 1 : 0;
            Vernieuw();
        });
        return cb;
    };
    // A number field with its label; with a group the label is shown and hidden with its field.
    auto getal = [&](QWidget* ouder, QGridLayout* laag, int rij, const QString& tekst,
                     int TPrinterInstellingen::*veld, int max, int groep = -1) {
        auto* label = new QLabel(tekst, ouder);
        laag->addWidget(label, rij, 0);
        // Group -1 means that the field has no visibility of its own, as with the font sizes,
        // which are hidden together with their box.
        if (groep >= 0)
            groepen_.emplace_back(groep, label);
        auto* sb = new QSpinBox(ouder);
        if (groep >= 0)
            groepen_.emplace_back(groep, sb);
        // The spin box cuts what it shows to this range. A stored 90 in a field with maximum 72
        // shows as 72, while the record keeps 90 until the user changes the field, because init_
        // blocks the write during a refresh.
        sb->setRange(0, max);
        laag->addWidget(sb, rij, 1);
        toon_.push_back([sb, veld] { sb->setValue(PrinterInstellingen().*veld); });
        connect(sb, &QSpinBox::valueChanged, this, [this, veld](int w) {
            if (init_) return;
            PrinterInstellingen().*veld = w;
            Vernieuw();
        });
        return sb;
    };
    // A row of radio buttons for one int field. The optional naKeuze runs after the choice is
    // stored and before the refresh, so it can ask a follow-up question.
    auto keuze = [&](QLayout* laag, const QString& titel, const QStringList& items, int TPrinterInstellingen::*veld,
                     int groep, std::function<void(int)> naKeuze = {}) {
        auto* box = new QGroupBox(titel, this);
        auto* rij = new QHBoxLayout(box);
        auto* knoppen = new QButtonGroup(box);
        for (int i = 0; i < items.size(); ++i) {
            auto* rb = new QRadioButton(items[i], box);
            // The button's id is its place in the list and also the stored value: with "Geen",
            // "Dun", "Vet" a stored 2 means "Vet". Reordering the texts would change the meaning
            // of settings already saved.
            knoppen->addButton(rb, i);
            rij->addWidget(rb);
        }
        laag->addWidget(box);
        groepen_.emplace_back(groep, box);
        toon_.push_back([knoppen, veld] {
            // A stored value without a button gives null here, and the buttons then stay as they
            // were.
            if (auto* b = knoppen->button(PrinterInstellingen().*veld)) b->setChecked(true);
        });
        connect(knoppen, &QButtonGroup::idClicked, this, [this, veld, naKeuze](int id) {
            if (init_) return;
            PrinterInstellingen().*veld = id;
            if (naKeuze) naKeuze(id);
            Vernieuw();
        });
        return knoppen;
    };
    // One font box: size, style boxes and a live sample. A null style pointer leaves out that
    // checkbox and keeps the style off in the sample; the standard text passes null for all three.
    // Mind the order of the pointers, bold before italic, while the checkboxes are placed italic
    // first.
    auto fontGroep = [&](QLayout* laag, const QString& titel, int groep, int TPrinterInstellingen::*grootte,
                         int TPrinterInstellingen::*vet, int TPrinterInstellingen::*cursief,
                         int TPrinterInstellingen::*onder, bool subKop) {
        auto* box = new QGroupBox(titel, this);
        auto* raster = new QGridLayout(box);
        getal(box, raster, 0, QStringLiteral("Grootte"), grootte, 72);
        auto* stijlen = new QHBoxLayout;
        if (cursief) vinkje(box, stijlen, QStringLiteral("Cursief"), cursief);
        if (vet) vinkje(box, stijlen, QStringLiteral("Vet"), vet);
        if (onder) vinkje(box, stijlen, QStringLiteral("Onderstreept"), onder);
        raster->addLayout(stijlen, 1, 0, 1, 3);
        if (subKop) {
            auto* extra = new QHBoxLayout;
            vinkje(box, extra, QStringLiteral("Kapitaal"), &TPrinterInstellingen::SubKopKapitaal);
            vinkje(box, extra, QStringLiteral("Rechts plaatsen"), &TPrinterInstellingen::SubKopRechts);
            raster->addLayout(extra, 2, 0, 1, 3);
        }
        auto* voorbeeld = new QLabel(QStringLiteral("\"voorbeeld\""), box);
        voorbeeld->setMinimumWidth(110);
        raster->addWidget(voorbeeld, 0, 2);
        // The sample's closure is kept apart from toon_ because it needs its own label. It
        // captures the field pointers and reads the record afresh on each refresh, so it follows
        // the current settings.
        voorbeelden_.push_back({voorbeeld, [grootte, vet, cursief, onder, subKop](QLabel* l) {
                                    const auto& p = PrinterInstellingen();
                                    QFont f(l->font());
                                    // The size field allows 0, but Qt wants a point size above
                                    // zero, so the sample is drawn with at least 1.
                                    f.setPointSize(std::max(1, p.*grootte));
                                    f.setBold(vet ? p.*vet != 0 : false);
                                    f.setItalic(cursief ? p.*cursief != 0 : false);
                                    f.setUnderline(onder ? p.*onder != 0 : false);
                                    l->setFont(f);
                                    l->setText(subKop && p.SubKopKapitaal ? QStringLiteral("\"VOORBEELD\"")
                                                                           : QStringLiteral("\"voorbeeld\""));
                                }});
        laag->addWidget(box);
        groepen_.emplace_back(groep, box);
    };

    // Left: storage, paper, font, margins, currency, switches, rules.
    opslag = new QGroupBox(this);
    auto* opslagLaag = new QVBoxLayout(opslag);
    cbOpslaanInDb = new QCheckBox(QStringLiteral("Afdrukinstellingen in de database opslaan"), opslag);
    opslagLaag->addWidget(cbOpslaanInDb);
    opslagLabel = new QLabel(opslag);
    opslagLabel->setWordWrap(true);
    opslagLaag->addWidget(opslagLabel);
    bbWijzigAanmaakdir = new QPushButton(QStringLiteral("&Opslaggebied wijzigen..."), opslag);
    opslagLaag->addWidget(bbWijzigAanmaakdir);
    links->addWidget(opslag);
    // Start also sets this checkbox. Without the init_ test, merely opening the dialog could write
    // the settings and switch their storage.
    connect(cbOpslaanInDb, &QCheckBox::toggled, this, [this](bool aan) {
        if (!init_) OpslaanInDbGeklikt(aan);
    });
    connect(bbWijzigAanmaakdir, &QPushButton::clicked, this, [this] { OpslaggebiedWijzigen(); });

    cbWysiwyg = vinkje(this, links, QStringLiteral("De papierafmetingen van de printer gebruiken"),
                       &TPrinterInstellingen::Wysiwyg);
    auto* fontRij = new QHBoxLayout;
    auto* fontLabel = new QLabel(QStringLiteral("Lettertype"), this);
    fontRij->addWidget(fontLabel);
    cmBxLettertype = new QComboBox(this);
    fontRij->addWidget(cmBxLettertype, 1);
    links->addLayout(fontRij);
    // Label and list share a group, so that they appear and disappear together.
    groepen_.emplace_back(igFont, fontLabel);
    groepen_.emplace_back(igFont, cmBxLettertype);
    // In a list that cannot be edited, setCurrentText selects a matching entry and does nothing
    // when there is none. The font name must therefore be among the items by the time this runs.
    toon_.push_back([this] { cmBxLettertype->setCurrentText(NaarQString(PrinterInstellingen().HetFont)); });
    connect(cmBxLettertype, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (init_) return;
        // The stored font name is cut to 40 characters after conversion from Qt's string.
        PrinterInstellingen().HetFont = VanQString(t).substr(0, 40);
        Vernieuw();
    });

    auto* marges = new QWidget(this);
    auto* margeLaag = new QGridLayout(marges);
    margeLaag->setContentsMargins(0, 0, 0, 0);
    getal(marges, margeLaag, 0, QStringLiteral("Linkermarge"), &TPrinterInstellingen::LinkerM, 15, igLinkerM);
    getal(marges, margeLaag, 1, QStringLiteral("Bovenmarge"), &TPrinterInstellingen::BovenM, 20, igBovenM);
    getal(marges, margeLaag, 2, QStringLiteral("Ondermarge"), &TPrinterInstellingen::OnderM, 20, igOnderM);
    links->addWidget(marges);

    ergValuta = keuze(links, QStringLiteral("Valutateken"), {"Niet", "Letter", "Symbool"},
                      &TPrinterInstellingen::ValSymAfdruk, igValuta, [this](int id) { ValutaGekozen(id); });
    // The checkbox helper takes no group, so a checkbox that can be hidden is added to groepen_
    // here. The paper size checkbox above is not added and stays visible.
    groepen_.emplace_back(igNulAfdruk, vinkje(this, links, QStringLiteral("Druk nul af"), &TPrinterInstellingen::NulAfdruk));
    groepen_.emplace_back(igKantNaam, vinkje(this, links, QStringLiteral("Kantoornaam boven rapport"),
                                             &TPrinterInstellingen::KantNaamErboven));
    groepen_.emplace_back(igNihil, vinkje(this, links, QStringLiteral("Tekst \"NIHIL\" afdrukken"),
                                          &TPrinterInstellingen::Nihilprint));
    keuze(links, QStringLiteral("Lijnen"), {"Geen", "Dun", "Vet"}, &TPrinterInstellingen::LijnSoort, igLijnSoort);
    keuze(links, QStringLiteral("Lijnen onder totalen"), {"Geen", "Dun", "Vet"}, &TPrinterInstellingen::LijnOnderGetal,
          igLijnOnderGetal);
    links->addStretch(1);

    // Right: headings, shading, the five fonts.
    auto* koppen = new QGroupBox(QStringLiteral("Kopje boven rapport en Jaarrekening"), this);
    auto* koppenLaag = new QVBoxLayout(koppen);
    // The two heading lines are plain text fields and are handled by one loop over their member
    // pointers.
    for (std::string TPrinterInstellingen::*veld : {&TPrinterInstellingen::RKopIB, &TPrinterInstellingen::RKopVB}) {
        auto* regel = new QLineEdit(koppen);
        regel->setMaxLength(40);
        koppenLaag->addWidget(regel);
        toon_.push_back([regel, veld] { regel->setText(NaarQString(PrinterInstellingen().*veld)); });
        // textEdited fires for typing and not for setText, so no init_ test is needed. There is no
        // Vernieuw here either: it would call setText on the line being typed in and send the
        // cursor to its end.
        connect(regel, &QLineEdit::textEdited, this, [veld](const QString& t) { PrinterInstellingen().*veld = VanQString(t); });
    }
    rechts->addWidget(koppen);
    groepen_.emplace_back(igKoppen, koppen);
    keuze(rechts, QStringLiteral("Raster op aangiftebiljet"), {"Geen", "Licht", "Normaal", "Donker"},
          &TPrinterInstellingen::RasterZ, igRaster);
    using P = TPrinterInstellingen;
    fontGroep(rechts, QStringLiteral("Standaardtekst"), igStandaardGr, &P::StandaardGr, nullptr, nullptr, nullptr, false);
    fontGroep(rechts, QStringLiteral("Kopjes boven vragen bijlage / rapport"), igKop1, &P::Kop1Gr, &P::Kop1Vet,
              &P::Kop1Cursief, &P::Kop1Onderstreept, false);
    fontGroep(rechts, QStringLiteral("Kopjes boven vragen aangiftebiljet"), igKop2, &P::Kop2Gr, &P::Kop2Vet,
              &P::Kop2Cursief, &P::Kop2Onderstreept, false);
    fontGroep(rechts, QStringLiteral("Kop hoofdonderdelen bijlage / rapport"), igSubKop, &P::SubKopGr, &P::SubKopVet,
              &P::SubKopCursief, &P::SubKopOnderstreept, true);
    fontGroep(rechts, QStringLiteral("Paginahoofd"), igPaginaKop, &P::PaginaKopGr, &P::PaginaKopVet,
              &P::PaginaKopCursief, &P::PaginaKopOnderstreept, false);
    rechts->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    auto* bbOpen = new QPushButton(QStringLiteral("Ophalen uit ander bestand"), this);
    bbOpen->setToolTip(QStringLiteral("Afdrukinstellingen in bestand openen"));
    knoppen->addWidget(bbOpen);
    knoppen->addStretch(1);
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    auto* bbClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(bbHelp);
    knoppen->addWidget(bbClose);
    hoofd->addLayout(knoppen);
    connect(bbOpen, &QPushButton::clicked, this, [this] { OphalenUitAnderBestand(); });
    connect(bbClose, &QPushButton::clicked, this, [this] { close(); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Context;
        aanvraag.context = kHelpContext;
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });
    (void)r;
}

// Loads the settings and fills the font list. Returns false when the user cancels the replacement
// of a missing font; the caller then closes the dialog.
bool TfrmPrIns::Start() {
    // Set before anything can fail, so that a later show event does not start the dialog a second
    // time.
    gestart_ = true;
    init_ = true;
    VergeetInstellingenInDatabase();
    cbOpslaanInDb->setChecked(InstellingenInDatabase());
    // The choice for database storage is offered when the service says so, and also when no such
    // service is installed.
    cbOpslaanInDb->setVisible(!PrintDiensten().DatabaseHoofdForm || PrintDiensten().DatabaseHoofdForm());
    WinPrinterLees();
    auto lijst = PrinterLettertypen();
    // Refilling the list changes its current text, since the first item added becomes the selected
    // one. As init_ is still set, this does not overwrite the stored font.
    cmBxLettertype->clear();
    for (const auto& naam : lijst) cmBxLettertype->addItem(NaarQString(naam));
    std::string naam = PrinterInstellingen().HetFont;
    RegelEngine().Standaard.Naam = naam;
    // The check may replace the name, so it works on a copy. On Cancel the record keeps its old
    // font name; otherwise the new name is stored before Vernieuw selects it in the list.
    if (!KiesLettertype(lijst, naam)) return false;
    PrinterInstellingen().HetFont = naam;
    Vernieuw();
    return true;
}

// Brings the whole dialog in line with the record. It recomputes first, then fills the widgets
// with init_ set, so that their change signals are ignored. Call it after any change to the
// settings made outside the widgets.
void TfrmPrIns::Vernieuw() {
    init_ = true;
    WinPrinterCalc();
    const auto& r = PrinterInstellingen();
    for (auto& toon : toon_) toon();
    // A group may hold several widgets, and its number indexes the InGebruik flags of the
    // settings.
    for (auto& [groep, widget] : groepen_) widget->setVisible(r.InGebruik[groep]);
    for (auto& v : voorbeelden_) v.zet(v.label);
    const bool inDb = cbOpslaanInDb->isChecked();
    if (inDb) {
        opslag->setTitle(QStringLiteral("Afdrukinstellingen"));
        opslagLabel->hide();
        bbWijzigAanmaakdir->hide();
    } else {
        opslag->setTitle(NaarQString("Bestand afdrukinstellingen (" + kPrinterBestand + ")"));
        opslagLabel->show();
        bbWijzigAanmaakdir->show();
        // An earlier refresh may have disabled the button, so it is enabled again before the cases
        // below are judged.
        bbWijzigAanmaakdir->setEnabled(true);
        QPalette kleuren = opslagLabel->palette();
        // A setting shared by all users goes before the folder: even with a valid folder the text
        // says so and the button is disabled.
        if (PrintDiensten().VoorAlleGebruikers && PrintDiensten().VoorAlleGebruikers()) {
            opslagLabel->setText(QStringLiteral("Instelling geldt voor alle gebruikers"));
            kleuren.setColor(QPalette::WindowText, Qt::darkRed);
            bbWijzigAanmaakdir->setEnabled(false);
        } else if (IsMap(OpslagPrinter())) {
            opslagLabel->setText(NaarQString(DisplayPath(OpslagPrinter())));
            kleuren.setColor(QPalette::WindowText, Qt::darkBlue);
        } else {
            opslagLabel->setText(QStringLiteral("Klik op Opslaggebied wijzigen om een opslaggebied te kiezen"));
            kleuren.setColor(QPalette::WindowText, Qt::darkRed);
        }
        opslagLabel->setPalette(kleuren);
    }
    init_ = false;
}

// The order matters: the current settings are written to the storage in use so far, then the
// storage is switched, and then the settings are read again. Switching first would send the edits
// to the new place.
void TfrmPrIns::OpslaanInDbGeklikt(bool aan) {
    WinPrinterSchrijf();
    ZetInstellingenInDatabase(aan);
    WinPrinterLees();
    Vernieuw();
}

// Asks whether the screens should follow the report's currency choice, and only when the two
// disagree. Going from "Letter" (1) to "Symbool" (2) while the screens already show a sign asks
// nothing; choosing "Niet" (0) then does. Answering no leaves the screens as they are, while the
// report's choice remains stored.
void TfrmPrIns::ValutaGekozen(int keuze) {
    auto& d = PrintDiensten();
    if (!d.ValutaOpScherm || !d.ZetValutaOpScherm) return;
    const bool opScherm = d.ValutaOpScherm();
    if (keuze == 0 && opScherm) {
        if (MessageDialog("Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?",
                          mtConfirmation, mbJaNee, 0) == mrYes)
            d.ZetValutaOpScherm(false);
    } else if (keuze != 0 && !opScherm) {
        if (MessageDialog("Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?",
                          mtConfirmation, mbJaNee, 0) == mrYes)
            d.ZetValutaOpScherm(true);
    }
}

// Returns false on cancel and leaves the name untouched.
bool TfrmPrIns::KiesBestand(std::string& bestand) {
    const QString naam = QFileDialog::getOpenFileName(this, QStringLiteral("Afdrukinstellingen"),
                                                      NaarQString(OpslagPrinter()), QStringLiteral("*.prs"));
    if (naam.isEmpty()) return false;
    bestand = VanQString(naam);
    return true;
}

// Takes over the settings from another file without moving the storage place. What was read is
// written to the dialog's own storage when it closes.
void TfrmPrIns::OphalenUitAnderBestand() {
    std::string bestand;
    if (!KiesBestand(bestand)) return;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(Cp1252ToUtf8(bestand)), ec)) return;
    LeesPrinterBestand(bestand);
    if (PrintDiensten().GegevensGewijzigd) PrintDiensten().GegevensGewijzigd();
    Vernieuw();
}

// Moves the file storage to another folder. It does nothing when the settings are kept in the
// database or no folder chooser is installed.
void TfrmPrIns::OpslaggebiedWijzigen() {
    if (cbOpslaanInDb->isChecked() || !PrintDiensten().KiesOpslaggebied) return;
    // Saves the edits in the old folder first, because opening a file in the new folder replaces
    // the current settings.
    WinPrinterSchrijf();
    const std::string oud = OpslagPrinter();
    std::string map = oud;
    if (!PrintDiensten().KiesOpslaggebied(map, "Afdrukinstellingen", "Opslaggebied afdrukinstellingen")) return;
    if (map != oud) {
        ZetOpslagPrinter(map);
        // Without a settings file in the new folder nothing is written yet; that happens on
        // closing, when Sluiten writes to the new storage place.
        if (HeeftPrinterBestand(map)) {
            std::string gekozen;
            const int keuze = MaakKeuze("In het gekozen opslaggebied is een bestand met printerinstellingen aanwezig",
                                        "Wat wilt u met dit bestand doen?",
                                        {"Openen en deze printerinstellingen gebruiken",
                                         "Overschrijven met de huidige instellingen"},
                                        false, 0, gekozen);
            // Any answer other than the two offered puts the old folder back, so that the existing
            // file is neither read nor overwritten.
            if (keuze == 0)
                LeesPrinterBestand();
            else if (keuze == 1)
                WinPrinterSchrijf();
            else
                ZetOpslagPrinter(oud);
        }
    }
    Vernieuw();
}

void TfrmPrIns::Sluiten() {
    WinPrinterSchrijf();
    VergeetInstellingenInDatabase();
}

// A window can receive more than one show event, so gestart_ limits the start to the first. When
// Start fails, the close is handed to Straks instead of being called inside the show event.
void TfrmPrIns::showEvent(QShowEvent* gebeurtenis) {
    THlvDlgForm::showEvent(gebeurtenis);
    if (!gestart_ && !Start())
        Straks(this, [this] { close(); });
}

// Saves before the base class handles the event. This also runs when the dialog closes because
// Start failed.
void TfrmPrIns::closeEvent(QCloseEvent* gebeurtenis) {
    Sluiten();
    THlvDlgForm::closeEvent(gebeurtenis);
}

// The dialog changes the global settings itself, so there is no result to hand back.
void ToonAfdrukinstellingen(QWidget* eigenaar) {
    TfrmPrIns dialoog(eigenaar);
    dialoog.ShowModal();
}

namespace {
// The program's main window, when one is running.
THlvHoofdForm* HoofdFormVenster()
{
    // Gives null both when there is no main form and when its window is of another type; callers
    // have to test for it.
    return HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
}
} // namespace

void InstalleerValutaOpScherm()
{
    auto& diensten = PrintDiensten();
    // The currency sign on screens and cover letters is the user's preference "amounts without the currency
    // sign" turned round; switching it stores the preference and refreshes the page.
    diensten.ValutaOpScherm = [] {
        THlvHoofdForm* hoofd = HoofdFormVenster();
        // Without a main window the sign counts as shown.
        return hoofd ? !hoofd->Voorkeuren.EenvoudigValutaSymbool : true;
    };
    diensten.ZetValutaOpScherm = [](bool aan) {
        THlvHoofdForm* hoofd = HoofdFormVenster();
        // The preference is the reverse of the argument: with aan true and the preference already
        // false, both sides are false and nothing is stored.
        if (!hoofd || hoofd->Voorkeuren.EenvoudigValutaSymbool == !aan)
            return;
        // The change is made in a copy, which is handed to BewaarVoorkeuren as a whole; the
        // window's own preferences are not altered here.
        TVoorkeuren voorkeuren = hoofd->Voorkeuren;
        voorkeuren.EenvoudigValutaSymbool = !aan;
        hoofd->BewaarVoorkeuren(voorkeuren);
    };
}

void InstalleerLijnRapporten() {
    InstalleerLijnApparaten();
    AfdrukinstellingenActie() = [](QWidget* eigenaar) { ToonAfdrukinstellingen(eigenaar); };
    // The framework's report engine and the main window's start-up reading go the same road.
    InstalleerLijnRapportMotor();
    // The engine is looked up when the call is made, not now, so the folder and name it holds at
    // that moment are the ones used.
    HoofdVensterKoppelingen().WinPrinterLees = [] {
        TRapportMotor& motor = RapportMotor();
        motor.WinPrinterLees(motor.InstellingenMap(), motor.InstellingenNaam());
    };
    // What the dialog asks of the main window and can have without the program's main form.
    auto& diensten = PrintDiensten();
    diensten.GegevensGewijzigd = [] { Gewijzigd = true; };
    InstalleerValutaOpScherm();
    // With no main window this returns false, which the dialog treats like a cancelled choice.
    diensten.KiesOpslaggebied = [](std::string& map, const std::string& sleutel, const std::string& kop) {
        THlvHoofdForm* hoofd = HoofdFormVenster();
        return hoofd && hoofd->KiesMap(map, sleutel, kop);
    };
    // The presence of the key in the network settings is enough; its value is not looked at.
    // Without a main window or network settings the answer is false.
    diensten.VoorAlleGebruikers = [] {
        THlvHoofdForm* hoofd = HoofdFormVenster();
        return hoofd && hoofd->NetwerkIni() &&
               hoofd->NetwerkIni()->ValueExists(hoofd->Inibestand().pc_Sectie, "Afdrukinstellingen");
    };
    // The database main window installs the user's settings as the print settings' store.
    diensten.DatabaseHoofdForm = [] { return HuidigeGebruikersInstellingen() != nullptr; };
    // The window is looked up at each step, and steps reported while there is none are dropped.
    ZetOpstartLog([](const std::string& stap) {
        if (THlvHoofdForm* hoofd = HoofdFormVenster())
            hoofd->LogOpstartStap(stap);
    });
}

} // namespace halvorin
