/*
 * Shows one EKA at a time from its stored RTF and lets the user page, print, save as PDF and
 * compare. ToonEkaUitLijst fills the shared navigation list from a grid and runs one viewer
 * modally, again and again while the objection dialog names a next assessment. Inside the viewer,
 * ToonEka sets the ID and LaadEka fetches the record, keeps the raw RTF and fills the text view.
 * Before another EKA replaces the current one, BewaarEkaStatus must write back the comparison
 * window's choices, because it works on the current EkaID. InstalleerEkaSchermen connects all this
 * to the status page at start-up.
 */
#include "workflow/ui/eka_viewer.h"
#include "foundation/later_calls.h"
#include "foundation/service_slots.h"

#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/assessment_comparison_window.h"
#include "workflow/ui/eka_alert_dialogs.h"
#include "workflow/ui/objection_dialog.h"
#include "workflow/ui/status_page_form.h"

#include "admin/ui/db_list.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/window_positions.h"
#include "foundation/error_routine.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "forms/wait_cursor.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_value.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_text_document.h"
#include "reports/ui/document_viewer.h"
#include "reports/ui/line_devices.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_codes.h"
#include "workflow/eka_alert_list.h"
#include "workflow/eka_orders.h"
#include "workflow/planning_settings.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace halvorin {

namespace {

constexpr const char* kProgrammaSectie = "Kelvra2022";

// The QPointer turns null by itself when the viewer is destroyed, so Open() does not return a
// dangling pointer.
QPointer<TdlgShowEKA>& OpenViewer()
{
    static QPointer<TdlgShowEKA> viewer;
    return viewer;
}

std::string Kleine(std::string tekst)
{
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which accented letters can be.
    for (char& c : tekst)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Trim(tekst);
}

// The viewer prints and saves on A4: a document that names no paper size gets A4 (the reader's default is
// the letter size).
std::string OpA4(std::string rtf)
{
    // Text that does not start with an RTF header is returned untouched, since there is no valid
    // place to insert a paper size.
    if (rtf.find("\\paperw") != std::string::npos || rtf.compare(0, 5, "{\\rtf") != 0)
        return rtf;
    // Skips the five characters of the header and the version digits behind it, so the size lands
    // after the complete control word: "{\rtf1\ansi" becomes
    // "{\rtf1\paperw11906\paperh16838\ansi". The sizes are in twips, 1440 to the inch.
    std::size_t na = 5;
    while (na < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[na])))
        ++na;
    rtf.insert(na, "\\paperw11906\\paperh16838");
    return rtf;
}

// The IDs of the list's rows, first to last, without the zeros.
void VulNavigatieLijst(THlvDbLijst& lijst)
{
    TIDstringlist& nav = EkaNavigatieLijst();
    nav.Clear();
    for (int rij = 0; rij < lijst.RijAantal(); ++rij)
        if (const ado::Value* v = lijst.Veld(rij, lijst.VeldID); v && !v->IsNull() && v->AsInteger() != 0)
            nav.AddID(v->AsText(), static_cast<std::int32_t>(v->AsInteger()));
}

} // namespace

TIniFile* EkaGebruikersInstellingen()
{
    TInstellingenBestanden* b = InstellingenBestanden();
    return b ? b->LokaleIni() : nullptr;
}

HLV_INGANG(TEkaVergelijkingMaker, EkaVergelijkingMaker);

HLV_INGANG(TOpenBezwaarEnBeroep, OpenBezwaarEnBeroepSlot);

TIDstringlist& EkaNavigatieLijst()
{
    static TIDstringlist lijst;
    return lijst;
}

QPointer<THlvDbLijst>& HuidigeEkaLijst()
{
    // A QPointer, because the grid belongs to another window and may be destroyed first. Users
    // must test it for null, as GaNaarEka does.
    static QPointer<THlvDbLijst> lijst;
    return lijst;
}

bool OpenEKA(std::int32_t id)
{
    // Without a data module, or with an unsecured database, the answer is yes without looking up
    // the EKA at all.
    THlvDataModule* m = GetHlvDataModule();
    if (!m || !IsBeveiligdeDatabase(*m))
        return true;
    THlvAdoQuery q(" SELECT ID, DocumentID\r\n FROM HlvEKA\r\n WHERE (ID = ?)", 4, {id});
    // A missing EKA row and a row without a document both give 0 and so the same warning.
    const std::int64_t document = q.Eof() || q.FieldByName("DocumentID").IsNull() ? 0 : q.AsInteger("DocumentID");
    if (document == 0) {
        MessageDialog("OpenEKA: Geen bijbehorende EKA/SBA gevonden", mtWarning, mbOKAlleen, 0);
        return false;
    }
    if (RechtOpDocument(*m, m->HuidigeGebruiker.ID, document))
        return true;
    MessageDialog("Uw inlog (" + m->HuidigeGebruiker.Gebruikersnaam + ")" + "\n\r" +
                      "heeft geen recht op de documentgroep voor EKA's/SBA's",
                  mtWarning, mbOKAlleen, 0);
    return false;
}

void SelecteerEkaInLijst(std::int32_t id, THlvDbLijst& lijst)
{
    // The position is saved before the query runs again, and the row number is read only
    // afterwards, because a number from before the query need not fit the new result. When there
    // is no current row, nothing is selected.
    lijst.GaNaarID(id);
    lijst.BewaarPositie();
    lijst.UitvoerenQuery();
    LaatSchermBij();
    const int rij = lijst.HuidigeRij();
    lijst.clearSelection();
    if (rij >= 0)
        lijst.selectRow(rij);
}

void ToonEkaUitLijst(THlvDbLijst& lijst, QWidget* eigenaar, std::int32_t id)
{
    // An exception from the list, the database or the viewer ends the loop and is shown as a
    // message, so it does not reach the caller.
    try {
        if (lijst.RijAantal() == 0)
            return;
        if (id != 0) {
            SelecteerEkaInLijst(id, lijst);
        } else {
            // Saved here, or in SelecteerEkaInLijst on the other path, so that HerstelPositie
            // below has a position to go back to after the rows have been walked.
            lijst.BewaarPositie();
            const int rij = lijst.HuidigeRij();
            lijst.clearSelection();
            if (rij >= 0)
                lijst.selectRow(rij);
            id = lijst.GetHuidigID();
        }
        if (!OpenEKA(id))
            return;
        lijst.setUpdatesEnabled(false);
        // Filled after a possible new run of the query, so that paging follows the rows now in the
        // grid.
        VulNavigatieLijst(lijst);
        lijst.setUpdatesEnabled(true);
        lijst.HerstelPositie();

        // One viewer serves all rounds of the loop; the unique_ptr destroys it on an exception as
        // well.
        std::unique_ptr<TdlgShowEKA> viewer(new TdlgShowEKA(eigenaar));
        viewer->VoltooiAanmaken();
        while (id != 0) {
            viewer->ToonEka(id);
            viewer->MarkeerGestart(nullptr, nullptr, true);
            const int resultaat = viewer->ShowModal();
            // The user may have paged, so the viewer's own ID counts from here on, not the one the
            // round started with.
            id = viewer->EkaID;
            SelecteerEkaInLijst(id, lijst);
            THlvAanslagRec aanslag;
            // Only mrNaarBezwaar on an EKA that has an assessment continues. Other results leave
            // the grid on the EKA viewed last.
            if (resultaat != mrNaarBezwaar || !GetAanslagBijEka(id, aanslag))
                break;
            const std::int32_t volgende =
                OpenBezwaarEnBeroepSlot() ? OpenBezwaarEnBeroepSlot()(eigenaar, aanslag.ID) : 0;
            // The query runs again after the objection dialog, so the grid shows what may have
            // changed there.
            SelecteerEkaInLijst(id, lijst);
            // The dialog answers with an assessment ID, which is translated to its EKA ID for the
            // next round. A 0 from either step ends the loop.
            id = volgende != 0 ? GetEkaIDVanAanslag(volgende) : 0;
            if (id != 0)
                SelecteerEkaInLijst(id, lijst);
        }
    } catch (const std::exception& e) {
        MessageDialog(e.what(), mtError, mbOKAlleen, 0);
    }
}

// ---- The viewer ----

TdlgShowEKA::TdlgShowEKA(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgShowEKA"));
    setWindowTitle(QStringLiteral("Aanslaggegevens"));
    resize(760, 720);
    auto* hoofd = new QVBoxLayout(this);
    auto* paneel = new QHBoxLayout;
    const auto knop = [&](const char* naam, const char* tekst, const char* hint) {
        THlvBitBtn* b = VoegKnopToe(this, paneel, naam, tekst);
        if (hint)
            b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    sbPrior = knop("sbPrior", "<", "Vorige aanslag");
    sbNext = knop("sbNext", ">", "Volgende aanslag");
    sbAanslag = knop("sbAanslag", "Aanslag", "Aanslag vergelijken");
    sbXbrl = knop("sbXbrl", "xbrl", "Xbrl bestand tonen");
    sbRedo = knop("sbRedo", "", "Aanslagtekst opnieuw samenstellen uit het Xbrl bestand");
    sbRedo->setVisible(false);
    paneel->addStretch(1);
    cbGeenToelichting = new THlvCheckBox(QStringLiteral("Toelichting niet afdrukken"), this);
    cbGeenToelichting->setObjectName(QStringLiteral("cbGeenToelichting"));
    paneel->addWidget(cbGeenToelichting);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    paneel->addWidget(ProgressBar1);
    btnPdf = knop("btnPdf", "&Pdf-bestand", nullptr);
    bbAfdrukken = knop("bbAfdrukken", "Afdrukken", nullptr);
    bbPrinterSetUP = knop("bbPrinterSetUP", "Printer", nullptr);
    bbHelp = knop("bbHelp", "&Help", nullptr);
    bbterug = knop("bbterug", "Sluiten", nullptr);
    hoofd->addLayout(paneel);

    Tekst = new QTextEdit(this);
    Tekst->setObjectName(QStringLiteral("HlvPanel1"));
    Tekst->setReadOnly(true);
    // Makes Qt send customContextMenuRequested instead of opening the text view's own menu, so
    // CopyPast takes its place.
    Tekst->setContextMenuPolicy(Qt::CustomContextMenu);
    hoofd->addWidget(Tekst, 1);
    CopyPast = new QMenu(this);
    QAction* mSelectAll = CopyPast->addAction(QStringLiteral("Alles selecteren "));
    QAction* kopieer = CopyPast->addAction(QStringLiteral("Kopi\u00EBren"));
    QAction* plak = CopyPast->addAction(QStringLiteral("Plakken"));
    connect(mSelectAll, &QAction::triggered, Tekst, &QTextEdit::selectAll);
    connect(kopieer, &QAction::triggered, Tekst, &QTextEdit::copy);
    connect(plak, &QAction::triggered, Tekst, &QTextEdit::paste);
    connect(Tekst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { CopyPast->popup(Tekst->mapToGlobal(p)); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    // The bar only signals activity and measures nothing. It counts 0 to 100 and then starts again
    // at 0, which takes 101 ticks of 200 ms, about 20 seconds a cycle.
    connect(Timer1, &QTimer::timeout, this, [this] {
        VoortgangTeller = VoortgangTeller >= 100 ? 0 : VoortgangTeller + 1;
        ProgressBar1->setValue(VoortgangTeller);
    });

    // Paging can throw from database work, and Qt does not support exceptions leaving a slot,
    // hence the wrapper.
    connect(sbNext, &QPushButton::clicked, this, [this] { VangUitzondering([this] { GaNaarEka(true); }); });
    connect(sbPrior, &QPushButton::clicked, this, [this] { VangUitzondering([this] { GaNaarEka(false); }); });
    connect(sbAanslag, &QPushButton::clicked, this, [this] {
        if (Vergelijking) {
            Vergelijking->ToonEKA(Eka);
            Vergelijking->Venster()->show();
            Vergelijking->Venster()->update();
        }
    });
    connect(sbXbrl, &QPushButton::clicked, this, [this] { VangUitzondering([this] { ToonXbrl(); }); });
    connect(bbterug, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "SchermEKA";
        ToonHelp();
    });
    connect(bbPrinterSetUP, &QPushButton::clicked, this, [] {
        if (auto* hoofdForm = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr)
            hoofdForm->PrinterInstellen();
    });
    // A click changes only the field; closeEvent writes it to the settings. The print question, by
    // contrast, stores its tick box under the same key at once.
    connect(cbGeenToelichting, &QCheckBox::clicked, this,
            [this](bool aan) { ToelichtingNietPrinten = aan ? "j" : "n"; });
    connect(bbAfdrukken, &QPushButton::clicked, this, [this] { VangUitzondering([this] { Afdrukken(); }); });
    connect(btnPdf, &QPushButton::clicked, this, [this] { VangUitzondering([this] { PdfOpslaan(); }); });

    // The default chooser. On cancel it returns false and leaves the proposed name unchanged.
    KiesPdfBestand = [this](std::string& bestand) {
        const QString keuze = QFileDialog::getSaveFileName(this, QString(), NaarQString(bestand),
                                                           QStringLiteral("Pdf-bestand (*.pdf)"));
        if (keuze.isEmpty())
            return false;
        bestand = VanQString(keuze);
        return true;
    };

    // Registered before the comparison window is made, so Open() already finds this viewer while
    // the maker runs. A viewer created later takes over the registration.
    OpenViewer() = this;
    if (EkaVergelijkingMaker()) {
        Vergelijking = EkaVergelijkingMaker()(this);
        // Marks the comparison as made here, which is what allows the destructor to delete its
        // window.
        EigenVergelijking = Vergelijking != nullptr;
    }
}

TdlgShowEKA::~TdlgShowEKA()
{
    // Deleted explicitly while the viewer's members still exist. Left to Qt's parent-child
    // clean-up, it would go only in the base class destructor, after those members.
    if (EigenVergelijking && Vergelijking)
        delete Vergelijking->Venster();
    Vergelijking = nullptr;
    // Clears the registration only if it is still this viewer's, so destroying an older viewer
    // does not unregister a newer one.
    if (OpenViewer() == this)
        OpenViewer() = nullptr;
}

TdlgShowEKA* TdlgShowEKA::Open()
{
    return OpenViewer().data();
}

void TdlgShowEKA::ToonEka(std::int32_t id)
{
    // An EKA that is already loaded is not read again and not passed to the comparison again.
    // After a failed load Geladen is false, so the same ID is tried once more.
    if (id == EkaID && Geladen)
        return;
    EkaID = id;
    if (LaadEka() && Vergelijking)
        Vergelijking->ToonEKA(Eka);
}

bool TdlgShowEKA::LaadEka()
{
    // Cleared first and set only once the text view is filled, so every failure leaves it false.
    // Printing, saving and the status update all test it.
    Geladen = false;
    try {
        TMemoryStream stream;
        Eka = THlvEKARec{};
        if (!GetEKA(EkaID, Eka, &stream)) {
            FoutMelding("EkaRecord nr. " + std::to_string(EkaID) + "  niet gevonden");
            return false;
        }
        const auto& bytes = stream.Memory();
        // The bytes are copied because the stream goes out of scope, while printing and the PDF
        // need the original RTF later, not the view's content.
        Rtf.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        rtf::RtfDocument document;
        std::string fout;
        // A parse error is thrown into the handler below, so it gives the same message as a
        // database error, and the view keeps its previous text.
        if (!rtf::LeesRtf(Rtf, document, fout))
            throw std::runtime_error(fout);
        rtf::VulTekstDocument(document, *Tekst->document());
        Geladen = true;
        setWindowTitle(NaarQString(Eka.Trefnaam + " - " + AanslagCodeOmschrijving(Eka.Aanslagsoort) + " " +
                                   Kleine(BelastingCodeNaam(Eka.BelastingCode)) + " " +
                                   std::to_string(Eka.Belastingjaar)));
        sbAanslag->setVisible(Eka.BelastingSoort != 8);
        cbGeenToelichting->setVisible(!Eka.IsSBA);
        sbXbrl->setVisible(Eka.OntvangstInfoID != 0);
        sbRedo->setVisible(false);
    } catch (const std::exception& e) {
        Geladen = false;
        MessageDialog(std::string("Deze aanslag kan niet worden geopend: \n\r") + e.what(), mtWarning, mbOKAlleen, 0);
    }
    return Geladen;
}

void TdlgShowEKA::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    if (TIniFile* ini = EkaGebruikersInstellingen()) {
        ToelichtingNietPrinten = ini->ReadString(kProgrammaSectie, "ToelichtingNietPrinten", "n");
        LeesVensterPositie(*this, *ini, objectName().toStdString());
    }
    // setChecked does not emit clicked, so the handler that changes ToelichtingNietPrinten does
    // not run here.
    cbGeenToelichting->setChecked(ToelichtingNietPrinten == "j");
    ZetVoortgang(false);
    // Remembered so that closeEvent can put it back: whatever happens to Gewijzigd while the
    // viewer is on screen does not outlast the viewing.
    bewaardGewijzigd_ = Gewijzigd;
    getoond_ = true;
    TIDstringlist& nav = EkaNavigatieLijst();
    // Runs backwards because a deletion shifts the later entries down, and a forward loop would
    // skip the one after it.
    for (int i = nav.Count() - 1; i >= 0; --i)
        if (nav.GetID(i) == 0)
            nav.Delete(i);
    // With a single entry both directions would lead back to the same EKA, so the paging buttons
    // disappear.
    sbNext->setVisible(nav.Count() > 1);
    sbPrior->setVisible(nav.Count() > 1);
    if (!Geladen) {
        // Nothing was loaded, so the viewer closes with mrCancel. The result is set through Straks
        // and not directly, because the show event is still being handled.
        Straks(this, [this] { ZetModalResult(mrCancel); });
        return;
    }
    if (Vergelijking && EkaID != 0) {
        Vergelijking->ToonEKA(Eka);
        if (Vergelijking->MoetZichtbaarZijn(EkaID)) {
            Vergelijking->Venster()->show();
            Vergelijking->Venster()->update();
        }
    }
}

void TdlgShowEKA::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
    // The base class may refuse the close, and then nothing may be saved yet. getoond_ makes the
    // rest run once per showing, even if a second close event follows.
    if (!gebeurtenis->isAccepted() || !getoond_)
        return;
    getoond_ = false;
    if (Vergelijking)
        Vergelijking->Venster()->hide();
    if (TIniFile* ini = EkaGebruikersInstellingen()) {
        // A failure to write the settings is caught here so that the EKA's status below is still
        // saved.
        try {
            ini->WriteString(kProgrammaSectie, "ToelichtingNietPrinten", ToelichtingNietPrinten);
            SchrijfVensterPositie(*this, *ini, objectName().toStdString());
        } catch (const std::exception& e) {
            FoutMelding(e.what());
        }
    }
    Gewijzigd = bewaardGewijzigd_;
    BewaarEkaStatus();
}

bool TdlgShowEKA::ToetsVooraf(QKeyEvent* toets)
{
    // Only keys without modifiers are taken; Ctrl+PageDown, for instance, goes on to the base
    // class. Returning true marks the key as handled.
    if (toets->type() == QEvent::KeyPress && toets->modifiers() == Qt::NoModifier) {
        switch (toets->key()) {
        case Qt::Key_Escape:
            // Escape gives the same result as the close button, not mrCancel.
            ZetModalResult(mrOk);
            return true;
        case Qt::Key_PageUp:
            VangUitzondering([this] { GaNaarEka(false); });
            return true;
        case Qt::Key_PageDown:
            VangUitzondering([this] { GaNaarEka(true); });
            return true;
        case Qt::Key_F1:
            HelpContextString = "SchermEKA";
            ToonHelp();
            return true;
        default:
            break;
        }
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

void TdlgShowEKA::BewaarEkaStatus()
{
    // There is nothing to write without a loaded EKA, and the read mark and status come from the
    // comparison window alone.
    if (!Geladen || !Vergelijking)
        return;
    // The row is looked up first because it may have been deleted while the viewer was open.
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvEKA\r\n WHERE (ID = ?)", 4, {EkaID});
    if (q.Eof()) {
        FoutMelding("EKA record niet gevonden");
        return;
    }
    // Comes before the status is read, so that a pending change is stored first. The read mark
    // written next is the reverse of Ongelezen.
    Vergelijking->SlaOpBijSluiten();
    try {
        SchrijfEkaBeoordeling(EkaID, Eka.KlantID, !Vergelijking->Ongelezen(), Vergelijking->GekozenStatus());
    } catch (const std::exception& e) {
        // Reported but not passed on, so paging or closing continues when the row cannot be
        // updated.
        FoutMelding(std::string("Fout bij aanpassen EKA-record:\r\n") + e.what());
    }
}

void TdlgShowEKA::GaNaarEka(bool volgende)
{
    TIDstringlist& nav = EkaNavigatieLijst();
    if (nav.Count() == 0)
        return;
    // Has to come before the save: moving the focus makes the comparison window take over an edit
    // in progress, which would otherwise be missed.
    if (Vergelijking && Vergelijking->Venster()->isVisible())
        Vergelijking->FocusOpSluiten();
    // Must run while EkaID still names the EKA being left; ToonEka below replaces it.
    BewaarEkaStatus();
    int i = nav.IndexOfID(EkaID);
    // Wraps around at both ends. With three entries, next from index 2 gives 0 and previous from 0
    // gives 2. A negative index gives the first entry for next and the last for previous.
    if (volgende)
        i = i + 1 >= nav.Count() ? 0 : i + 1;
    else
        i = i <= 0 ? nav.Count() - 1 : i - 1;
    ToonEka(nav.GetID(i));
    if (THlvDbLijst* lijst = HuidigeEkaLijst()) {
        const std::string naam = lijst->GetQuery().Name;
        if (naam != "aqKlantAanslagen") {
            if (i < lijst->RijAantal())
                lijst->ZetHuidigeRij(i);
        } else if (const ado::Value* huidig = lijst->Veld(lijst->HuidigeRij(), "EkaID");
                   huidig && !huidig->IsNull() && huidig->AsInteger() != 0) {
            // In this grid the row is found by its EkaID and not by the navigation index. If the
            // current row has no EKA, or no row matches, the grid stays where it is.
            for (int rij = 0; rij < lijst->RijAantal(); ++rij)
                if (const ado::Value* v = lijst->Veld(rij, "EkaID"); v && !v->IsNull() && v->AsInteger() == EkaID) {
                    lijst->ZetHuidigeRij(rij);
                    break;
                }
        }
        lijst->clearSelection();
    }
    // The comparison window follows each step: it appears for an EKA it has something to show for
    // and hides for the others.
    if (Vergelijking) {
        if (Vergelijking->MoetZichtbaarZijn(EkaID)) {
            Vergelijking->Venster()->show();
            Vergelijking->Venster()->update();
        } else {
            Vergelijking->Venster()->hide();
        }
    }
}

void TdlgShowEKA::Afdrukken()
{
    if (!Geladen)
        return;
    // IsSBA is tested as well because the box is only hidden for an SBA and keeps its tick from
    // before. An SBA is therefore printed in full.
    if (!Eka.IsSBA && cbGeenToelichting->isChecked()) {
        VerwerkZonderToelichting(false, {});
        return;
    }
    if (!EkaRtfAfdrukken())
        throw std::runtime_error("Afdrukken is niet beschikbaar");
    // Prints the stored RTF with the paper size added, not the content of the text view.
    EkaRtfAfdrukken()(OpA4(Rtf), Eka.Aanslagnummer);
}

void TdlgShowEKA::VerwerkZonderToelichting(bool opslaan, const std::string& bestand)
{
    // Works on a copy, so Rtf keeps the explanation.
    std::string tekst = OpA4(Rtf);
    VerwijderToelichting(tekst);
    rtf::RtfDocument document;
    std::string fout;
    // The view temporarily shows the shortened document. If it cannot be parsed the view stays as
    // it was, and the text is still written or printed.
    if (rtf::LeesRtf(tekst, document, fout))
        rtf::VulTekstDocument(document, *Tekst->document());
    if (opslaan) {
        std::ofstream uit(std::filesystem::path(Cp1252ToUtf8(bestand)), std::ios::binary);
        uit.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
        if (!uit)
            throw std::runtime_error("Het bestand " + bestand + " kan niet worden geschreven");
    } else {
        if (!EkaRtfAfdrukken())
            throw std::runtime_error("Afdrukken is niet beschikbaar");
        EkaRtfAfdrukken()(tekst, Eka.Aanslagnummer);
    }
    LaatSchermBij();
    // Reads the EKA again to bring the full document back into the view, which also refreshes Eka
    // and Rtf.
    LaadEka();
}

void TdlgShowEKA::ZetVoortgang(bool aan)
{
    VoortgangTeller = 0;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(aan);
    // The PDF and print buttons are hidden while the bar is visible, so neither action can be
    // started again during a save.
    btnPdf->setVisible(!aan);
    bbAfdrukken->setVisible(!aan);
    if (aan)
        Timer1->start();
    else
        Timer1->stop();
}

void TdlgShowEKA::PdfOpslaan()
{
    if (!Geladen)
        return;
    std::string bestand = Eka.Trefnaam + "-" + Eka.Aanslagnummer;
    // The chooser replaces the proposed name with the chosen one. A cancel leaves before the wait
    // cursor and progress bar appear.
    if (!KiesPdfBestand || !KiesPdfBestand(bestand))
        return;
    TWachtCursor wacht;
    ZetVoortgang(true);
    // The destructor restores the buttons and stops the timer on every way out, including the
    // early return and the exceptions below.
    struct Uit {
        TdlgShowEKA* v;
        ~Uit() { v->ZetVoortgang(false); }
    } uit{this};
    const std::filesystem::path pad(Cp1252ToUtf8(bestand));
    // Drops the extension so that ".pdf" can be added exactly once: "map/aanslag.pdf" and
    // "map/aanslag" both end as "map/aanslag.pdf".
    const std::string basis = Utf8ToCp1252((pad.parent_path() / pad.stem()).string());
    // The intermediate RTF lives in a private temporary folder that goes with its contents, also when the
    // conversion fails.
    QTemporaryDir map;
    if (!map.isValid())
        throw std::runtime_error("Er kan geen tijdelijke map worden gemaakt");
    const std::string rtfBestand = Utf8ToCp1252((std::filesystem::path(map.path().toStdString()) / "eka.rtf").string());
    // Both branches leave an RTF file at the same temporary path, so the conversion below does not
    // depend on the choice.
    if (!Eka.IsSBA && cbGeenToelichting->isChecked()) {
        VerwerkZonderToelichting(true, rtfBestand);
    } else {
        const std::string a4 = OpA4(Rtf);
        std::ofstream schrijf(std::filesystem::path(Cp1252ToUtf8(rtfBestand)), std::ios::binary);
        schrijf.write(a4.data(), static_cast<std::streamsize>(a4.size()));
        if (!schrijf)
            throw std::runtime_error("Het bestand " + rtfBestand + " kan niet worden geschreven");
    }
    // Must finish before the function returns, because the temporary folder is removed then. On
    // failure the message about the saved file is skipped.
    if (!RtfToPdf(rtfBestand, basis + ".pdf"))
        return;
    MessageDialog("Opgeslagen in " + basis + ".pdf", mtInformation, mbOKAlleen, 0);
}

void TdlgShowEKA::ToonXbrl()
{
    THlvOntvangstInfoRec info;
    // An EKA without a received message, or one whose message record cannot be fetched, ends here
    // without notice.
    if (Eka.OntvangstInfoID == 0 || !GetOntvangstInfo(Eka.OntvangstInfoID, info, nullptr))
        return;
    ExportDocumentBlob(info.Blobtabel, info.OntvangenBestandID, "Bestand " + info.MailFile, info.MailFile);
}

void TdlgShowEKA::NaarBezwaar()
{
    // ToonEkaUitLijst recognises this result and opens the objection dialog once the viewer's
    // modal run has ended.
    ZetModalResult(mrNaarBezwaar);
}

void InstalleerEkaSchermen()
{
    InstalleerEkaAlertSchermen();
    // Has to happen before the first viewer is made, because the constructor asks for the
    // comparison maker only once.
    InstalleerAanslagVergelijking();
    OpenBezwaarEnBeroepSlot() = [](QWidget*, std::int32_t aanslagID) { return OpenBezwaarEnBeroep(aanslagID, 0); };
    // The status page opens the viewer on one EKA, over its EKA list, and the comparison window.
    TStatusPaginaKoppelingen& k = StatusPaginaKoppelingen();
    k.ToonEka = [](QWidget* eigenaar, std::int32_t ekaID) {
        // The right to the document is checked before the shared navigation list is touched, so a
        // refusal leaves that list intact.
        if (!OpenEKA(ekaID))
            return static_cast<int>(mrCancel);
        // Only this EKA can be paged to: the list of an earlier viewer is no list of this page.
        EkaNavigatieLijst().Clear();
        EkaNavigatieLijst().AddID(std::to_string(ekaID), ekaID);
        // Keeps GaNaarEka from moving the current row of a grid that has nothing to do with this
        // EKA.
        HuidigeEkaLijst() = nullptr;
        TdlgShowEKA viewer(eigenaar);
        viewer.VoltooiAanmaken();
        viewer.ToonEka(ekaID);
        viewer.MarkeerGestart(nullptr, nullptr, true);
        return viewer.ShowModal();
    };
    k.ToonEkaUitLijst = [](QWidget* eigenaar, std::int32_t ekaID) {
        // The grid is found by its object name below the owner, so renaming it would make this
        // call do nothing.
        auto* lijst = eigenaar ? eigenaar->findChild<THlvDbLijst*>(QStringLiteral("dbGridAanslagen")) : nullptr;
        if (!lijst)
            return;
        // Set before the viewer opens, so that paging can move the current row of this grid along.
        HuidigeEkaLijst() = lijst;
        ToonEkaUitLijst(*lijst, eigenaar, ekaID);
    };
    k.ToonAanslagVerg = [](QWidget* eigenaar, std::int32_t aanslagID) { return ToonAanslagVerg(aanslagID, eigenaar); };
}

} // namespace halvorin
