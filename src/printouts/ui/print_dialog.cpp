/*
 * Shows the printable parts as checkboxes and sends the ticked ones to the printer, the editor
 * window or a folder of PDF files. Checkboxes and markers are kept in maps by part number, the
 * index into AfdrukOnderdelen(). PrintChecked gathers the ticks for run_, which does its work
 * through Omgeving on an editor window shared by the whole program. In a PDF run that editor calls
 * back for each document: MakePdfFileName before it, FinishPdf after it and EndPdfRun when
 * printing is done. showEvent prepares choices and availability, and hideEvent stores the choices.
 */
#include "printouts/ui/print_dialog.h"
#include "foundation/service_slots.h"
#include "printouts/ui/layout_settings_dialog.h"

#include "forms/character_set_field.h"
#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/meaning_colours.h"
#include "forms/variable_binding.h"
#include "foundation/layered_settings.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_placement.h"
#include "foundation/user_interaction.h"
#include "printouts/printout_services.h"
#include "profit/winst_data.h"
#include "reports/report_services.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/rtf_editor.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"
#include "screens/print_part_hook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace halvorin {

// The calls out of this dialog to the rest of the program. A slot can be empty, so it is tested
// before each call; a folder slot goes through Map instead.
HLV_INGANG(TAfdrukDialoogDiensten, AfdrukDialoogDiensten);

namespace {

// An empty slot gives an empty string, which the callers treat as having no folder; calling it
// directly would throw.
std::string Map(const std::function<std::string()>& bron) { return bron ? bron() : std::string(); }

// A caption with "&&" for one "&", as Qt shows it.
QString Kop(const std::string& tekst) { return NaarQString(tekst); }

// The warning label and the PDF progress labels: a click opens the main window's warnings list.
class TWaarschuwingLabel final : public QLabel {
public:
    explicit TWaarschuwingLabel(const QString& tekst, QWidget* ouder) : QLabel(tekst, ouder)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Counts as a click only when the left button is released inside the label, so dragging off it
    // first cancels.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
            AfdrukDialoogDiensten().Waarschuwingen)
            AfdrukDialoogDiensten().Waarschuwingen();
    }
};

} // namespace

// The run's surroundings on the dialog's editor window and the user's messages.
class TkxDruk::Omgeving final : public TAfdrukOmgeving {
public:
    explicit Omgeving(TkxDruk& d) : d_(d) {}
    void LaadKlantGegevens() override
    {
        if (AfdrukDialoogDiensten().LaadKlantGegevens)
            AfdrukDialoogDiensten().LaadKlantGegevens();
    }
    // Returns pointers into the editor's own record, so what the run writes is in the editor at
    // once, without copying. They are of use only as long as the editor keeps that record.
    TAfdrukDocument AddDocument() override
    {
        TRtfFileInfo& info = d_.Editor().AddDocument();
        return {&info.Lines, &info.Prefix, &info.Name, &info.HeaderOnFirst};
    }
    void ClearDocuments() override { d_.Editor().ClearDocuments(); }
    int LoadDocuments() override
    {
        // Counted before loading: the editor opens an empty window with one blank document. The PDF batch prints
        // each document from its text; the editor loads them when it is shown.
        const int aantal = static_cast<int>(d_.Editor().Documents().size());
        if (aantal > 0 && !d_.Editor().PdfRoute)
            d_.Editor().LoadDocuments();
        return aantal;
    }
    void ShowDocuments() override { d_.Editor().ShowDocuments(); }
    void PrintAll() override { d_.Editor().PrintAll(); }
    void ZetStartMap(const std::string& map) override { d_.Editor().StartFolder = map; }
    // Yes gives 1 and No gives 0; any other answer, such as Cancel, gives -1.
    int VraagJaNeeAnnuleer(const std::string& tekst) override
    {
        const int a = MessageDialog(tekst, mtConfirmation, mbJaNeeAnnuleren, 0);
        return a == mrYes ? 1 : a == mrNo ? 0 : -1;
    }
    void Melding(const std::string& tekst) override { MessageDialog(tekst, mtInformation, mbOKAlleen, 0); }
    std::string TekstenMap() override { return Map(AfdrukDialoogDiensten().TekstenMap); }

private:
    TkxDruk& d_;
};

// The run works on *omgeving_, so omgeving_ has to be made first. Omgeving itself only keeps the
// reference to this dialog, which is still under construction at that moment. Without a pdf
// argument the program's own HlvPdfWriter() is used.
TkxDruk::TkxDruk(QWidget* eigenaar, PdfSchrijver* pdf)
    : THlvDlgForm(eigenaar), omgeving_(std::make_unique<Omgeving>(*this)),
      run_(std::make_unique<TAfdrukRun>(*omgeving_)), pdf_(pdf ? pdf : &HlvPdfWriter())
{
    setWindowTitle(QStringLiteral("Markeer af te drukken onderdelen"));
    Bouw();
    // Started by CloseQuery once the user has cancelled a PDF run. It looks every 300 ms whether
    // the editor has stopped printing and then closes the dialog.
    tmPdf = new QTimer(this);
    tmPdf->setInterval(300);
    connect(tmPdf, &QTimer::timeout, this, [this] {
        if (editor_ && editor_->IsPrinting())
            return;
        // Stopped before close(), because CloseQuery refuses as long as this timer is active.
        tmPdf->stop();
        close();
    });
}

TkxDruk::~TkxDruk()
{
    // The editor window stays (it may show the documents); it no longer calls this dialog.
    if (editor_) {
        editor_->OnBeforePrint = nullptr;
        editor_->OnAfterPrint = nullptr;
        editor_->OnPrintDone = nullptr;
        // The next dialog gets the same editor; a route left on would make its LoadDocuments skip
        // the loading.
        editor_->PdfRoute = false;
    }
}

// Builds the widgets and fills vakjes_ and gevuld_. Other methods use vakjes_[11], [17] to [20],
// [23] and so on without a test, and a number absent from the map would give a null pointer there,
// so a part taken out of the groups below has to go from those methods too.
void TkxDruk::Bouw()
{
    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    // The options and the signatory's fields in a column that scrolls where the screen is too narrow for the
    // whole dialog, so that the parts' captions beside it keep their room.
    auto* optiesVlak = new QWidget;
    auto* opties = new QVBoxLayout(optiesVlak);
    opties->setContentsMargins(0, 0, 0, 0);
    auto* optiesRol = new QScrollArea(this);
    optiesRol->setFrameShape(QFrame::NoFrame);
    optiesRol->setWidgetResizable(true);
    boven->addWidget(optiesRol);
    cbEngels = new QCheckBox(QStringLiteral("Uitvoer in het Engels"), this);
    cbExtern = new QCheckBox(QStringLiteral("Via externe editor"), this);
    for (QCheckBox* cb : {cbEngels, cbExtern}) {
        ZetTekstBetekenis(cb, TTekstBetekenis::Accent);
        opties->addWidget(cb);
        // PasOptiesToe uses buttons and checkboxes that are made further down, so neither box may
        // be ticked before Bouw has finished.
        connect(cb, &QCheckBox::toggled, this, [this] { PasOptiesToe(); });
    }
    lbWaarschuwing = new TWaarschuwingLabel(QStringLiteral("    Waarschuwing    "), this);
    // White on red through the label's own palette (not a style sheet, which keeps the label at the
    // application's default font): its text takes the dialog's font and character size as every other text.
    // The red is the warning red that white reads on, in every scheme.
    QPalette rood = lbWaarschuwing->palette();
    for (const QPalette::ColorGroup groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        rood.setColor(groep, QPalette::WindowText, Qt::white);
        rood.setColor(groep, QPalette::Window, BetekenisKleur(TTekstBetekenis::Waarschuwing, Qt::white));
    }
    lbWaarschuwing->setPalette(rood);
    lbWaarschuwing->setAutoFillBackground(true);
    lbWaarschuwing->setVisible(false);
    opties->addWidget(lbWaarschuwing);
    lbPdf1 = new TWaarschuwingLabel(QString(), this);
    lbPdf2 = new TWaarschuwingLabel(QString(), this);
    lbPdf1->setVisible(false);
    lbPdf2->setVisible(false);
    opties->addWidget(lbPdf1);
    opties->addWidget(lbPdf2);
    auto* ond = new QGroupBox(QStringLiteral("Ondertekenaar "), this);
    auto* ondLaag = new QGridLayout(ond);
    // Three columns under one caption; InitVarList binds them in this order to the signatory's
    // initials, infix and surname.
    kgNaam_ond = MaakKolomGrid(ond, "kgNaam_ond", {{valTekst, "Voorl-xx-Naam", 0, false, 8}, {valTekst, "", 0, false, 8},
                                                  {valTekst, "", 0, false, 30}},
                               1, 1, true);
    kgFunctie_ond = MaakKolomGrid(ond, "kgFunctie_ond", {{valTekst, "Functie", 0, false, 30}}, 1, 1, true);
    kgTelefoon_ond = MaakKolomGrid(ond, "kgTelefoon_ond", {{valTekst, "Telefoon", 0, false, 16}}, 1, 1, true);
    TelefoonKolom(kgTelefoon_ond->Kolom(0));
    ondLaag->addWidget(kgNaam_ond, 0, 0);
    ondLaag->addWidget(kgFunctie_ond, 1, 0);
    ondLaag->addWidget(kgTelefoon_ond, 2, 0);
    opties->addWidget(ond);
    opties->addStretch();
    optiesRol->setWidget(optiesVlak);

    // Makes one group with a row per part number, in the order given. With markers, each row also
    // gets a hidden dot in column 1, which showEvent makes visible for the parts that are filled.
    auto groep = [&](const char* titel, std::initializer_list<int> delen, bool markers) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), this);
        auto* rooster = new QGridLayout(g);
        rooster->setVerticalSpacing(2);
        int rij = 0;
        for (int nr : delen) {
            auto* cb = new QCheckBox(Kop(AfdrukOnderdelen()[nr].Vinkje), g);
            // A part without a Maker has nothing to produce it, so its box stays disabled. Later
            // code that enables a box tests the Maker again for the same reason.
            cb->setEnabled(static_cast<bool>(AfdrukOnderdelen()[nr].Maker));
            vakjes_[nr] = cb;
            rooster->addWidget(cb, rij, 0);
            if (markers) {
                auto* m = new QLabel(QStringLiteral("\u25CF"), g);
                m->setToolTip(QStringLiteral("Gevuld"));
                ZetTekstBetekenis(m, TTekstBetekenis::Goed);
                m->setVisible(false);
                gevuld_[nr] = m;
                rooster->addWidget(m, rij, 1);
            }
            // This part has a button for its preferences. It uses column 1, which is free because
            // its group has no markers.
            if (nr == 36) {
                auto* b = new QPushButton(QStringLiteral("..."), g);
                b->setFixedWidth(28);
                connect(b, &QPushButton::clicked, this, [] {
                    if (AfdrukDialoogDiensten().VerzendverslagVoorkeur)
                        AfdrukDialoogDiensten().VerzendverslagVoorkeur();
                });
                rooster->addWidget(b, rij, 1);
            }
            ++rij;
        }
        return g;
    };
    auto* aangifte = groep("Aangiftebiljet  ", {0, 1, 2, 4, 5, 7}, true);
    auto* specificaties = groep("Specificaties ", {24, 23, 12, 13, 14, 21, 22, 15, 26, 31, 32, 25, 33, 34, 35}, true);
    auto* overig = groep("Overig (niet verzonden)", {8, 9, 11, 30, 36, 3, 27, 6}, false);
    auto* brieven = groep("Brieven ", {17, 18, 19, 20}, false);
    btBrieven = new QPushButton(QStringLiteral("..."), brieven);
    btBrieven->setFixedWidth(28);
    // Row 3 is that of the fourth letter, part 20, whose file this button chooses; the row must
    // follow if the list above changes.
    static_cast<QGridLayout*>(brieven->layout())->addWidget(btBrieven, 3, 1);
    connect(btBrieven, &QPushButton::clicked, this, &TkxDruk::btBrievenClick);
    // The default file chooser, which can be replaced. An empty result means that the user
    // cancelled.
    KiesBrief = [this](const std::string& map, const std::string& voorstel) {
        QFileDialog dlg(this, QStringLiteral("Brieven"), NaarQString(map),
                        QStringLiteral("Alle brieven (*.rtf *.txt)"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!voorstel.empty())
            dlg.selectFile(NaarQString(voorstel));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::string();
        return VanQString(dlg.selectedFiles().first());
    };
    // The labels remain as hidden children of their group; once out of the map, showEvent no
    // longer finds them to show.
    for (int nr : {0, 1, 2, 5, 7})  // only the attachment has a marker in the return group
        gevuld_.erase(nr);

    auto* links = new QVBoxLayout;
    links->addWidget(aangifte);
    links->addWidget(overig);
    links->addWidget(brieven);
    boven->addLayout(links);
    boven->addWidget(specificaties, 0, Qt::AlignTop);

    auto* knoppen = new QGridLayout;
    hoofd->addLayout(knoppen);
    auto knop = [&](const char* tekst, int rij, int kolom) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        knoppen->addWidget(b, rij, kolom);
        return b;
    };
    btVerwijderen = knop("vinkjes &verwijderen    ", 0, 0);
    btAlles = knop("a&lles selecteren", 1, 0);
    btPrinter = knop("direct naar &printer     ", 0, 1);
    btEditor = knop("print (via de &editor)", 1, 1);
    btPdf = knop("print naar pdf &bestand    ", 2, 1);
    btAfdrukinstellingen = knop("&afdrukinstellingen", 0, 2);
    btPrinterInstellingen = knop("printer &instellingen    ", 1, 2);
    btHelp = knop("&help", 2, 0);
    btSluiten = knop("&Sluiten", 2, 2);

    connect(btVerwijderen, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btAlles, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btPrinter, &QPushButton::clicked, this, [this] { PrintChecked(false); });
    connect(btEditor, &QPushButton::clicked, this, [this] { PrintChecked(true); });
    connect(btPdf, &QPushButton::clicked, this, [this] { PdfKnop(); });
    connect(btSluiten, &QPushButton::clicked, this, [this] { close(); });
    // Takes a pointer to the slot and not its contents, so the service is looked up at the click
    // and may be installed after the dialog was built.
    auto dienst = [this](QPushButton* b, std::function<void()> TAfdrukDialoogDiensten::*veld) {
        connect(b, &QPushButton::clicked, this, [veld] {
            if (AfdrukDialoogDiensten().*veld)
                (AfdrukDialoogDiensten().*veld)();
        });
    };
    // The layout dialog opens over this dialog and closing it closes only itself: opened through the main window
    // it would be a step of the main window's dialog chain, whose end closes the print dialog with it.
    connect(btAfdrukinstellingen, &QPushButton::clicked, this, [this] {
        TOpmaakDlg* opmaak = nullptr;
        DoeModaleDialoog(opmaak, nullptr);
    });
    dienst(btPrinterInstellingen, &TAfdrukDialoogDiensten::PrinterInstellingen);
    dienst(btHelp, &TAfdrukDialoogDiensten::Help);
}

// Null for a number without a checkbox. It searches with find, since operator[] would add an empty
// entry for an unknown number.
QCheckBox* TkxDruk::Vakje(int onderdeel) const
{
    const auto it = vakjes_.find(onderdeel);
    return it == vakjes_.end() ? nullptr : it->second;
}

// Null for a part without a marker, for example 0, whose marker Bouw takes out, or 17, whose group
// has none.
QLabel* TkxDruk::Gevuld(int onderdeel) const
{
    const auto it = gevuld_.find(onderdeel);
    return it == gevuld_.end() ? nullptr : it->second;
}

TRTFEdit& TkxDruk::Editor()
{
    MakeEditorWindow();
    return *editor_;
}

// Connects this dialog to the shared editor window, once per dialog. The callbacks are
// overwritten, so the editor reports to the dialog that connected last.
void TkxDruk::MakeEditorWindow()
{
    if (editor_)
        return;
    // One editor window for the program, made at the first print and kept until the end.
    static TRTFEdit* gedeeld = nullptr;
    if (!gedeeld) {
        gedeeld = new TRTFEdit();
        // The editor has no parent to delete it, and a widget must be gone before the application
        // object is, so it is deleted as the program quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete gedeeld;
            gedeeld = nullptr;
        });
    }
    editor_ = gedeeld;
    editor_->OnBeforePrint = [this](const std::string& naam, bool& afdrukken) { MakePdfFileName(naam, afdrukken); };
    editor_->OnAfterPrint = [this] { FinishPdf(); };
    editor_->OnPrintDone = [this] { EndPdfRun(); };
    // Clears a hold that an earlier, cancelled run may have left on the shared window.
    editor_->SetPrintHold(false);
}

// Prints one part directly, whatever is ticked; only the language choice is taken from the dialog.
void TkxDruk::DrukOnderdeel(int onderdeel, bool clear, bool open, bool toFile)
{
    run_->Engels = cbEngels->isChecked();
    MakeEditorWindow();
    run_->DrukOnderdeel(onderdeel, clear, open, toFile);
}

// Hands the present choices to the run and returns its result. The set is emptied first, since
// run_ lives as long as the dialog and would otherwise keep ticks from the previous print.
bool TkxDruk::PrintChecked(bool open)
{
    run_->Engels = cbEngels->isChecked();
    run_->ExterneEditor = cbExtern->isChecked();
    run_->Aangevinkt.clear();
    for (const auto& [nr, cb] : vakjes_)
        if (cb->isChecked() && cb->isEnabled())
            run_->Aangevinkt.insert(nr);
    // In a dialog that is not shown, every checkbox reports itself as not visible, so part 11 then
    // counts as visible.
    run_->Onderdeel11Zichtbaar = vakjes_[11]->isVisible() || !isVisible();
    MakeEditorWindow();
    if (cbExtern->focusPolicy() != Qt::NoFocus && cbExtern->isEnabled())
        cbExtern->setFocus();
    return run_->PrintChecked(open);
}

// Ticking passes over disabled parts, but clearing reaches them too, so no tick stays behind on a
// box the user cannot click.
void TkxDruk::CheckAll(bool waarde)
{
    for (const auto& [nr, cb] : vakjes_)
        if (cb->isEnabled() || !waarde)
            cb->setChecked(waarde);
}

// Sets the template paths of the three standard letters and allows only those whose file exists.
// For i = 1 that is part 18 with "/xqBrief2.rtf" behind the folder. A letter whose file is gone
// loses its tick; one that is found is enabled but not ticked.
void TkxDruk::CheckLetters()
{
    const std::string map = Map(AfdrukDialoogDiensten().BrievenMap);
    for (int i = 0; i < 3; ++i) {
        run_->Sjablonen[i] = map + "/xqBrief" + std::to_string(i + 1) + ".rtf";
        // The folder is tested first, because without one the path would start at the root of the
        // disk.
        const bool er = !map.empty() && std::filesystem::is_regular_file(TekstNaarPad(run_->Sjablonen[i]));
        QCheckBox* cb = vakjes_[17 + i];
        cb->setEnabled(er && AfdrukOnderdelen()[17 + i].Maker);
        if (!er)
            cb->setChecked(false);
    }
    const std::string teksten = Map(AfdrukDialoogDiensten().TekstenMap);
    btBrieven->setEnabled(!teksten.empty() && std::filesystem::is_directory(TekstNaarPad(teksten)));
}

// The caption of part 20 doubles as the place where the chosen file name is kept: it is the next
// suggestion here, and WriteSettings stores it. Only the name is kept, without its folder. A
// cancel changes nothing.
void TkxDruk::btBrievenClick()
{
    QCheckBox* eigen = vakjes_[20];
    const std::string gekozen =
        KiesBrief ? KiesBrief(Map(AfdrukDialoogDiensten().TekstenMap), VanQString(eigen->text())) : std::string();
    if (gekozen.empty())
        return;
    eigen->setText(QFileInfo(NaarQString(gekozen)).fileName());
    CheckLetters();
}

namespace {

const char* const kOndertekenaar[] = {"_Ond_Voorletter", "_Ond_Tussen", "_Ond_AchterNaam",
                                      "_Ond_Functie",    "_Ond_Telefoon", "_Ond_Datum"};

// Takes a copy of the signatory's fields to compare with later. Without a return the list is
// empty, which hideEvent reads as nothing to compare.
std::vector<std::string> Ondertekenaar()
{
    std::vector<std::string> waarden;
    if (!AangifteAangemaakt())
        return waarden;
    for (const char* naam : kOndertekenaar)
        waarden.push_back(Aangifte().Strings[WaardePlek(naam).Index]);
    return waarden;
}

} // namespace

// Binds the signatory's grids to the strings in the return itself, by address, so there is no
// separate step here that copies the input back.
void TkxDruk::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (AangifteAangemaakt()) {
        TAangifteData& a = Aangifte();
        const auto s = [&a](const char* naam) { return &a.Strings[WaardePlek(naam).Index]; };
        KoppelKolomGrid(0, 0, kgNaam_ond, s("_Ond_Voorletter"));
        KoppelKolomGrid(1, 0, kgNaam_ond, s("_Ond_Tussen"));
        KoppelKolomGrid(2, 0, kgNaam_ond, s("_Ond_AchterNaam"));
        KoppelKolomGrid(0, 0, kgFunctie_ond, s("_Ond_Functie"));
        KoppelKolomGrid(0, 0, kgTelefoon_ond, s("_Ond_Telefoon"));
    }
    // Taken before the user can type, so that hideEvent can tell whether the signatory was changed
    // in this dialog.
    ondertekenaar_ = Ondertekenaar();
    CheckLetters();
}

// Restores the choices of the last time; without a settings file the boxes stay as they are. Ticks
// are also set on parts that are not available now, so showEvent has to run its checks after this.
void TkxDruk::ReadSettings()
{
    THlvIniFile* ini = RapportInstellingen();
    if (!ini)
        return;
    const std::string& sectie = ini->pc_Sectie;
    cbEngels->setChecked(ini->ReadString(sectie, "Engels uitvoer", "N") == "Y");
    const TDrukKeuze keuze = LeesDrukken(ini->ReadString(sectie, "drukken", ""));
    cbExtern->setChecked(keuze.ExterneEditor);
    for (const auto& [nr, cb] : vakjes_)
        cb->setChecked(keuze.Aangevinkt.count(nr) > 0);
}

// Stores ticks whether or not the box is enabled, unlike PrintChecked.
void TkxDruk::WriteSettings()
{
    THlvIniFile* ini = RapportInstellingen();
    if (!ini)
        return;
    const std::string& sectie = ini->pc_Sectie;
    ini->WriteString(sectie, "Engels uitvoer", cbEngels->isChecked() ? "Y" : "N");
    TDrukKeuze keuze;
    keuze.ExterneEditor = cbExtern->isChecked();
    for (const auto& [nr, cb] : vakjes_)
        if (cb->isChecked())
            keuze.Aangevinkt.insert(nr);
    ini->WriteString(sectie, "drukken", SchrijfDrukken(keuze));
    // The caption is stored only when it differs from the standard one, thus after a letter was
    // chosen.
    if (QCheckBox* eigen = vakjes_[20]; eigen && eigen->text() != Kop(AfdrukOnderdelen()[20].Vinkje))
        ini->WriteString(sectie, "Andere brief", VanQString(eigen->text()));
}

// An external editor rules out direct printing and PDF, and English output rules out parts 11 and
// 30. Switching English off enables those two again, but their ticks do not come back.
void TkxDruk::PasOptiesToe()
{
    btPrinter->setEnabled(!cbExtern->isChecked());
    btPdf->setEnabled(!cbExtern->isChecked());
    for (int nr : {11, 30}) {
        QCheckBox* cb = vakjes_[nr];
        if (cbEngels->isChecked())
            cb->setChecked(false);
        cb->setEnabled(!cbEngels->isChecked() && AfdrukOnderdelen()[nr].Maker);
    }
}

void TkxDruk::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    // A restore by the window system must not read the settings again over the user's present
    // choices.
    if (e->spontaneous())
        return;
    // Comes before the questions below about which parts are filled, so that they are answered
    // from recalculated figures.
    if (AfdrukDialoogDiensten().Herbereken)
        AfdrukDialoogDiensten().Herbereken();
    ReadSettings();
    MakeEditorWindow();
    CheckLetters();
    const std::set<int> gevuld = GevuldeOnderdelen();
    for (const auto& [nr, m] : gevuld_)
        m->setVisible(gevuld.count(nr) > 0);
    // Makes a part available only under a condition and takes its tick away otherwise, which
    // undoes a tick that ReadSettings restored for a part not applicable to this return.
    auto alleenAls = [this](int nr, bool aan) {
        QCheckBox* cb = vakjes_[nr];
        cb->setEnabled(aan && AfdrukOnderdelen()[nr].Maker);
        if (!aan)
            cb->setChecked(false);
    };
    THlvWinstData* winst = AfdrukWinstData();
    alleenAls(23, winst && winst->IsFiscaleEenheid());
    alleenAls(32, WinstuitdelingGevuld());
    alleenAls(25, HeeftDeelnemingenVerzamelrecord());
    // Called explicitly because toggled does not fire when ReadSettings leaves the two options as
    // they were.
    PasOptiesToe();
    // Without the service the level is 0 and the warning stays hidden. From 1 up it shows, and
    // level 3 adds the tooltip.
    const int niveau = AfdrukDialoogDiensten().ControleNiveau ? AfdrukDialoogDiensten().ControleNiveau() : 0;
    lbWaarschuwing->setVisible(niveau > 0);
    lbWaarschuwing->setToolTip(niveau == 3 ? QStringLiteral("Winstaangifte is niet mogelijk") : QString());
    // Brings the layout up to date with the labels just shown or hidden, so that the size asked
    // for below counts them.
    layout()->activate();
    // As large as its content asks, as far as its screen has room: the options' column scrolls only where the
    // screen is too narrow for the whole dialog.
    resize(size().expandedTo(sizeHint()));
    PlaatsOpScherm(*this, false);
}

void TkxDruk::hideEvent(QHideEvent* e)
{
    // Stopped first, so that the timer cannot close a dialog that is already hidden.
    tmPdf->stop();
    EndPdfRun();
    WriteSettings();
    // A changed signatory makes the return count as changed.
    if (!ondertekenaar_.empty() && Ondertekenaar() != ondertekenaar_ && AfdrukDialoogDiensten().GegevensGewijzigd)
        AfdrukDialoogDiensten().GegevensGewijzigd();
    THlvDlgForm::hideEvent(e);
}

// The button's "tag" property holds the state: 1 during a run. Before the first run the property
// does not exist and reads as 0.
bool TkxDruk::PdfLoopt() const { return btPdf->property("tag").toInt() == 1; }

// The same button starts a run and, while one is going, asks to cancel it. Cancelling only puts
// the editor on hold here; the clearing up is left to EndPdfRun.
void TkxDruk::PdfKnop()
{
    if (PdfLoopt()) {
        if (MessageDialog("Print naar pdf bestand annuleren?", mtConfirmation, mbOKAnnuleren, 0) == mrOk)
            Editor().SetPrintHold(true);
        return;
    }
    if (!pdf_->PdfPrinterAanwezig())
        return;
    // Reset so that the count after PrintChecked belongs to this run alone.
    run_->PartCount = 0;
    TRTFEdit& ed = Editor();
    // Must be on before PrintChecked, because Omgeving::LoadDocuments looks at it. Every early way
    // out below has to switch it off again.
    ed.PdfRoute = true;
    std::string fout;
    PdfFolder = MaakPdfMap(Map(AfdrukDialoogDiensten().TekstenMap), AfdrukBedrijfsnaam(),
                           AfdrukFinummer(), fout);
    // An empty folder name means that the folder could not be made; fout then holds the message
    // for the user.
    if (PdfFolder.empty()) {
        MessageDialog(fout, mtError, mbOKAlleen, 0);
        ed.PdfRoute = false;
        return;
    }
    PdfStartFailed = false;
    ed.SetPrintHold(false);
    try {
        PrintChecked(false);
    } catch (...) {
        // Puts the button and the route back and removes the folder if it is still empty, before
        // the exception goes on to the caller.
        EndPdfRun();
        throw;
    }
    ZetTekstBetekenis(btPdf, TTekstBetekenis::Waarschuwing);
    btPdf->setText(QStringLiteral("annuleren"));
    btPdf->setProperty("tag", 1);
    // With no part counted there is nothing whose end the editor could report, so the run is
    // closed here; otherwise that is left to OnPrintDone.
    if (run_->PartCount == 0)
        EndPdfRun();
}

// Runs before each document and decides through afdrukken whether the editor prints it. The answer
// is no until the PDF printer has started, so a failed start skips the document.
void TkxDruk::MakePdfFileName(const std::string& naam, bool& afdrukken)
{
    afdrukken = false;
    if (!isVisible() || PdfFolder.empty())
        return;
    const std::string basis = PdfBasisNaam(naam);
    const std::string bestand = PdfFolder + "/" + basis + ".pdf";
    // Assumed to have failed until the start succeeds. Each document sets it anew, so EndPdfRun
    // sees the outcome of the last one.
    PdfStartFailed = true;
    if (pdf_->StartPdfPrinter(bestand, PdfOnderwerp(basis, AfdrukBedrijfsnaam(), AfdrukFinummer()))) {
        PdfStartFailed = false;
        afdrukken = true;
        lbPdf1->setText(QStringLiteral("Bezig met afdrukken pdf bestand"));
        lbPdf2->setText(NaarQString(naam));
        lbPdf1->setVisible(true);
        lbPdf2->setVisible(true);
    }
}

void TkxDruk::FinishPdf() { pdf_->FinishPdfPrinter(); }

// Restores the button, route and labels and then reports on the folder. It can be called without a
// run, as hideEvent does; an empty PdfFolder then ends it early, and clearing that name after a
// report prevents a second one.
void TkxDruk::EndPdfRun()
{
    ZetTekstBetekenis(btPdf, TTekstBetekenis::Gewoon);
    btPdf->setText(QStringLiteral("print naar pdf &bestand    "));
    btPdf->setProperty("tag", 0);
    if (editor_)
        editor_->PdfRoute = false;
    lbPdf1->setVisible(false);
    lbPdf2->setVisible(false);
    if (PdfFolder.empty() || !std::filesystem::is_directory(TekstNaarPad(PdfFolder)))
        return;
    // A run that wrote no file leaves no empty folder behind, and says so.
    std::error_code ec;
    // With an error code is_empty does not throw; a folder that could not be examined is not taken
    // for empty and is left alone.
    if (std::filesystem::is_empty(TekstNaarPad(PdfFolder), ec) && !ec) {
        std::filesystem::remove(TekstNaarPad(PdfFolder), ec);
        // Cleared before the message, which keeps handling events while it is open: another call
        // in that time finds no folder to report.
        PdfFolder.clear();
        MessageDialog("Er is geen pdf bestand gemaakt.", mtInformation, mbOKAlleen, 0);
        return;
    }
    if (!PdfStartFailed && isVisible()) {
        // The folder is shown; where no file manager can show it, the user is told where the files are.
        const std::string map = PdfFolder;
        PdfFolder.clear();
        if (!AfdrukDialoogDiensten().OpenMap || !AfdrukDialoogDiensten().OpenMap(map))
            MessageDialog("De pdf bestanden staan in de map:\r\n" + map, mtInformation, mbOKAlleen, 0);
    }
}

// During a PDF run the dialog does not close at once. If the user agrees to cancel, the timer
// starts and the editor is put on hold, and the answer is still no: the timer closes the dialog
// when printing has stopped. Further attempts in the meantime are refused without asking again.
bool TkxDruk::CloseQuery()
{
    if (editor_ && editor_->PdfRoute) {
        if (tmPdf->isActive())
            return false;
        if (editor_->IsPrinting()) {
            if (MessageDialog("Print naar pdf bestand annuleren?", mtConfirmation, mbOKAnnuleren, 0) == mrOk) {
                tmPdf->start();
                editor_->SetPrintHold(true);
            }
            return false;
        }
    }
    return THlvDlgForm::CloseQuery();
}

// Registers the printing of a single part for use outside this dialog. The dialog made for it is
// not shown and is gone after the call, while the shared editor window stays with its documents.
void InstalleerAfdrukDialoog()
{
    InstalleerAangifteOnderdeel();
    ZetDrukOnderdeel([](int onderdeel, bool eerstWissen, bool tonen) {
        TkxDruk dlg;
        // Without a show event nothing else here sets the paths of the letter templates, so this
        // comes before printing.
        dlg.CheckLetters();
        dlg.DrukOnderdeel(onderdeel, eerstWissen, tonen, false);
    });
}

} // namespace halvorin
