/*
 * Fills check lists with warnings, shows them in a dialog and turns a click on a line into a jump
 * to the page it is about. TBapiMagDlg::Execute keeps the caller's stream and XBRL lines as
 * pointers, shows itself modally and then reads the outcome from the members its handlers set, so
 * both must live until it returns. TdlgWaarschuwingen gets its list through Initialiseer,
 * navigates through callbacks and closes with a modal result. Showing, printing and navigation are
 * replaceable functions; the navigation ones get their defaults in Initialiseer, the others in the
 * constructors.
 */
#include "filing/ui/warnings_dialogs.h"

#include "filing/return_checker.h"
#include "filing/sending_report.h"
#include "filing/ui/dialog_buttons.h"
#include "forms/check_list.h"
#include "forms/house_images.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/memory_stream.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/warning_list.h"
#include "reports/report_services.h"
#include "reports/ui/xml_viewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace halvorin {

namespace {

void ZetBeelden(THlvCheckList* lijst)
{
    lijst->Images = &dmHlvImages()->imlWaarschuwingen;
    lijst->SetImageHints(WaarschuwingHints());
}

} // namespace

std::vector<std::string> WaarschuwingHints()
{
    // The empty first entry keeps each text at the index of its image: the hint for image 3 is at
    // hints[3], not hints[2].
    std::vector<std::string> hints{""};
    for (int i = 1; i <= 10; ++i)
        hints.push_back(THlvCheckList::StandaardHint(i));
    return hints;
}

// ---- TBapiMagDlg ---------------------------------------------------------------------------------------------

TBapiMagDlg::TBapiMagDlg(QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("BapiMagDlg"));
    setWindowTitle(QStringLiteral("Waarschuwing"));
    resize(640, 480);
    auto* hoofd = new QVBoxLayout(this);
    HlvCheckList1 = new THlvCheckList(this);
    HlvCheckList1->setObjectName(QStringLiteral("HlvCheckList1"));
    hoofd->addWidget(HlvCheckList1, 1);
    auto* paneel = new QHBoxLayout;
    sbXMLViewer = RijKnop(this, paneel, "sbXMLViewer", "Inhoud XML");
    paneel->addStretch(1);
    bbAfdruk = RijKnop(this, paneel, "bbAfdruk", "Afdru&kken");
    bbKeepSending = RijKnop(this, paneel, "bbKeepSending", "Doorgaan");
    bClose = RijKnop(this, paneel, "bClose", "&Annuleren");
    bbHelp = RijKnop(this, paneel, "bbHelp", "&Help");
    hoofd->addLayout(paneel);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    hoofd->addWidget(StatusBar1);

    connect(bbKeepSending, &QPushButton::clicked, this, [this] { bbKeepSendingClick(); });
    connect(bClose, &QPushButton::clicked, this, [this] { bClose1Click(); });
    connect(bbAfdruk, &QPushButton::clicked, this, [this] { bbAfdrukClick(); });
    connect(sbXMLViewer, &QPushButton::clicked, this, [this] { sbXMLViewerClick(); });
    HlvCheckList1->OnHyperLinkCall = [this](int waarde, const std::string&) { HyperLink(waarde); };

    ToonModaal = [](TBapiMagDlg& d) { return d.exec(); };
    Afdrukken = [](const std::vector<std::string>& regels) { return PrintStrings(regels); };
    ToonXml = [this](const std::vector<std::string>& regels, bool xbrl) {
        TXMLViewer viewer(this);
        THlvIniFile* ini = RapportInstellingen();
        viewer.SetKeepOpen(ini ? ini->ReadBool("XML viewer", "KeepOpen", true) : true);
        viewer.SetXbrlMode(xbrl);
        viewer.ShowXML(regels);
        if (ini)
            ini->WriteBool("XML viewer", "KeepOpen", viewer.GetKeepOpen());
    };
}

TBapiMagDlg::~TBapiMagDlg() = default;

int TBapiMagDlg::Execute(bool xbrl, TMemoryStream* verslag, bool engels, int& paginaCode, bool verzenden,
                         std::uint8_t niveau, const std::vector<TBapiWaarschuwing>& waarschuwingen,
                         const std::vector<std::string>* xbrlTekst)
{
    xbrl_ = xbrl;
    verslag_ = verslag;
    engels_ = engels;
    xbrlTekst_ = xbrlTekst;
    doorgaan_ = false;
    sbXMLViewer->setText(xbrl ? QStringLiteral("Inhoud XBRL") : QStringLiteral("Inhoud XML"));
    // Null and empty differ here: without a list of lines the button is hidden, with an empty list
    // it is visible but disabled.
    sbXMLViewer->setVisible(xbrlTekst != nullptr);
    sbXMLViewer->setEnabled(xbrlTekst != nullptr && !xbrlTekst->empty());
    ZetBeelden(HlvCheckList1);
    // One warning with a code from 90000 to 99999 raises the level to 3 whatever the caller
    // passed, and level 3 disables bbKeepSending below. This must run before the buttons are set.
    for (const TBapiWaarschuwing& w : waarschuwingen)
        if (w.Code / 10000 == 9)
            niveau = 3;
    resultaat_ = niveau;
    paginaCode_ = -1000;
    setWindowTitle(QStringLiteral("Waarschuwingen"));
    const bool doorgaanZichtbaar = verzenden && xbrlTekst != nullptr && !xbrlTekst->empty();
    bbKeepSending->setVisible(doorgaanZichtbaar);
    bbKeepSending->setEnabled(doorgaanZichtbaar && niveau != 3);
    // An item's value is the page code the main window jumps to: the code without its level. The office data
    // (20001, no page of the return) do not fit below a level's 10000: a warning about them carries
    // level x 10000 + 20001, and hands on 20001 with its own level as the image.
    for (const TBapiWaarschuwing& w : waarschuwingen) {
        // An ordinary code such as 30125 gives page 125 and image 3. The office code 30001 equals
        // 1 x 10000 + 20001 and so gives page 20001 and image 1; plain division would have made it
        // page 1 with image 3.
        const bool kantoor = w.Code >= kPaginaKantoor && w.Code % 10000 == kPaginaKantoor % 10000;
        const int pagina = kantoor ? kPaginaKantoor : w.Code % 10000;
        const int beeld = kantoor ? (w.Code - kPaginaKantoor) / 10000 : w.Code / 10000;
        HlvCheckList1->AddItem(w.Tekst, pagina, "", false, beeld);
    }
    bClose->setText(verzenden ? QStringLiteral("Annuleren") : QStringLiteral("Sluiten"));

    ToonModaal(*this);
    // Closing by Escape, by the window frame or by a clicked warning does not set doorgaan_, so
    // these ways out give 1 just as the cancel button does.
    if (!doorgaan_)
        resultaat_ = 1;
    paginaCode = paginaCode_;
    return resultaat_;
}

void TBapiMagDlg::bbKeepSendingClick()
{
    StatusBar1->showMessage(QStringLiteral("Even geduld a.u.b."));
    resultaat_ = 0;
    doorgaan_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    // Composing the report below keeps the event loop busy, so the message and the disabled
    // buttons must be painted now.
    repaint();
    // Restores the dialog and the cursor when the handler is left, also when composing the report
    // throws. It is destroyed after done(), so the buttons stay disabled until the dialog has been
    // closed.
    struct Herstel {
        TBapiMagDlg* d;
        ~Herstel()
        {
            d->setEnabled(true);
            QApplication::restoreOverrideCursor();
        }
    } herstel{this};
    MaakVerslagInStroom();
    done(QDialog::Accepted);
}

// Writes the sending report into the caller's stream, replacing what it held. Without a stream
// nothing is composed and going on just closes the dialog.
void TBapiMagDlg::MaakVerslagInStroom()
{
    if (!verslag_)
        return;
    const TVerslagOmgeving omgeving = HuidigeVerslagOmgeving();
    std::vector<std::string> lijst;
    MaakVerslag(omgeving, lijst, false, engels_);
    verslag_->Clear();
    std::unique_ptr<PdfSchrijver> pdf = MaakPdfSchrijver();
    // A PDF needs three things: a writer, its printer and the PDF format chosen in the settings.
    // If one is missing, the report falls back to its text lines, each ended by CR LF.
    if (pdf && pdf->PdfPrinterAanwezig() && omgeving.Pdf) {
        pdf->Rtf2Pdf(&lijst, verslag_, 0, VerslagPdfTitel(omgeving.Bedrijfsnaam, omgeving.FiNummer));
    } else {
        for (const std::string& regel : lijst) {
            verslag_->Write(regel.data(), regel.size());
            verslag_->Write("\r\n", 2);
        }
    }
    // Writing leaves the position at the end, where the next reader of the stream would find
    // nothing.
    verslag_->SetPosition(0);
}

void TBapiMagDlg::bClose1Click()
{
    resultaat_ = 1;
    reject();
}

void TBapiMagDlg::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        reject();
    QDialog::keyReleaseEvent(e);
}

void TBapiMagDlg::HyperLink(int waarde)
{
    paginaCode_ = waarde;
    reject();
}

void TBapiMagDlg::bbAfdrukClick()
{
    std::vector<std::string> regels;
    HlvCheckList1->GetItemLines(regels);
    if (!regels.empty() && Afdrukken)
        Afdrukken(regels);
}

void TBapiMagDlg::sbXMLViewerClick()
{
    if (xbrlTekst_ && ToonXml)
        ToonXml(*xbrlTekst_, xbrl_);
}

int ToonBapiMagDlg(QWidget* ouder, bool xbrl, TMemoryStream* verslag, bool engels, int& paginaCode, bool verzenden,
                   std::uint8_t niveau, const std::vector<TBapiWaarschuwing>& waarschuwingen,
                   const std::vector<std::string>* xbrlTekst)
{
    // Execute adds to the check list without emptying it, so each run gets a dialog of its own.
    TBapiMagDlg dlg(ouder);
    return dlg.Execute(xbrl, verslag, engels, paginaCode, verzenden, niveau, waarschuwingen, xbrlTekst);
}

// ---- TdlgWaarschuwingen --------------------------------------------------------------------------------------

TdlgWaarschuwingen::TdlgWaarschuwingen(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgWaarschuwingen"));
    setWindowTitle(QStringLiteral("Waarschuwingen"));
    setMinimumHeight(200);
    resize(560, 300);
    auto* hoofd = new QVBoxLayout(this);
    HlvCheckList1 = new THlvCheckList(this);
    HlvCheckList1->setObjectName(QStringLiteral("HlvCheckList1"));
    hoofd->addWidget(HlvCheckList1, 1);
    auto* paneel = new QHBoxLayout;
    sbPrint = RijKnop(this, paneel, "sbPrint", "Afdrukken");
    paneel->addStretch(1);
    bbOk = RijKnop(this, paneel, "bbOk", "Doorgaan");
    bbCancel = RijKnop(this, paneel, "bbCancel", "Annuleren");
    bbTerug = RijKnop(this, paneel, "bbTerug", "&Sluiten");
    bbHelp = RijKnop(this, paneel, "bbHelp", "&Help");
    hoofd->addLayout(paneel);

    connect(bbOk, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbTerug, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(sbPrint, &QPushButton::clicked, this, [this] { sbPrintClick(); });
    HlvCheckList1->OnHyperLinkCall = [this](int waarde, const std::string& link) { HyperLink(waarde, link); };
    Afdrukken = [](const std::vector<std::string>& regels) { return PrintStrings(regels); };
}

TdlgWaarschuwingen::~TdlgWaarschuwingen() = default;

void TdlgWaarschuwingen::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    lijst_ = static_cast<TWarningList*>(parameter);
    // Null when the owner is not the main window; the default callbacks then report page -1 and
    // navigate nowhere. Callbacks set before this call are kept.
    auto* hoofd = dynamic_cast<THlvHoofdForm*>(Ouder());
    if (!HuidigePaginaCode)
        HuidigePaginaCode = [hoofd] { return hoofd ? hoofd->TocIndex() : -1; };
    if (!GaNaarPagina)
        GaNaarPagina = [hoofd](int code) {
            if (hoofd)
                hoofd->GaNaarTocIndex(code);
        };
    if (!GaNaarTocNaam)
        GaNaarTocNaam = [hoofd](const std::string& naam) {
            if (hoofd)
                hoofd->GaNaarTocPad(naam);
        };
    ZetBeelden(HlvCheckList1);
    if (!lijst_)
        return;
    const int huidig = HuidigePaginaCode();
    // First pass: only the warnings of the current page. The second pass skips exactly these, so
    // each warning is listed once and keeps the list's order within its group. For warnings on
    // pages 5, 7, 5 with page 7 open, the order becomes 7, 5, 5.
    for (int i = 0; i < lijst_->Count(); ++i) {
        const TWarningListItem& w = lijst_->GetWaarschuwing(i);
        if (w.TocIndex == huidig)
            HlvCheckList1->VoegItemToe(w.Tekst, w.TocIndex, w.ExtraTekst, false, w.Niveau, w.LinkTekst);
    }
    for (int i = 0; i < lijst_->Count(); ++i) {
        const TWarningListItem& w = lijst_->GetWaarschuwing(i);
        if (w.TocIndex == huidig)
            continue;
        // A negative index gives no page to jump to, so the link text, which HyperLink passes on
        // as a name, must go along. Warnings of other pages are shown without their extra text.
        if (w.TocIndex < 0)
            HlvCheckList1->VoegItemToe(w.Tekst, w.TocIndex, w.ExtraTekst, false, w.Niveau, w.LinkTekst);
        else
            HlvCheckList1->AddItem(w.Tekst, w.TocIndex, "", false, w.Niveau);
    }
    // Mode 1 only shows the list and offers bbTerug. Any other mode asks for a choice, where the
    // list's MagDoorgaan decides whether bbOk can be pressed.
    const bool lijstModus = lijst_->Modus == 1;
    bbOk->setVisible(!lijstModus);
    bbCancel->setVisible(!lijstModus);
    bbTerug->setVisible(lijstModus);
    bbOk->setEnabled(lijst_->MagDoorgaan);
}

void TdlgWaarschuwingen::HyperLink(int waarde, const std::string& link)
{
    if (waarde < 0) {
        if (GaNaarTocNaam)
            GaNaarTocNaam(link);
    } else if (GaNaarPagina) {
        GaNaarPagina(waarde);
    }
    // A followed link closes with mrCancel, so the caller sees it as not going on.
    ZetModalResult(mrCancel);
}

void TdlgWaarschuwingen::sbPrintClick()
{
    std::vector<std::string> regels;
    HlvCheckList1->GetItemLines(regels);
    if (Afdrukken)
        Afdrukken(regels);
}

void TdlgWaarschuwingen::PasHoogteAan()
{
    // The resize() below can bring a resize event that calls this method again; the flag makes
    // that inner call return at once.
    if (aanpassen_)
        return;
    aanpassen_ = true;
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect werk = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
    // The height taken by everything around the list's lines. With a dialog of 300 and a viewport
    // of 230 this is 70, so lines of 400 high ask for a dialog of 470.
    const int rand = height() - HlvCheckList1->viewport()->height();
    const int nodig = std::clamp(HlvCheckList1->TotaleHoogte() + rand, minimumHeight(), werk.height());
    if (nodig != height())
        resize(width(), nodig);
    move(x(), werk.top() + (werk.height() - nodig) / 2);
    aanpassen_ = false;
}

void TdlgWaarschuwingen::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    PasHoogteAan();
}

void TdlgWaarschuwingen::resizeEvent(QResizeEvent* e)
{
    THlvDlgForm::resizeEvent(e);
    // Before the dialog is shown its layout has no final size to measure, so showEvent does the
    // first adjustment.
    if (isVisible())
        PasHoogteAan();
}

} // namespace halvorin
