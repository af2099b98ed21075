/*
 * Shows the active profit package as plain text in a read-only memo and prints that text by way of
 * a private file; a small progress window stands apart from it. Init has to come first, because
 * the change handlers and Opbouwen return until it has set geinitialiseerd_. After that a changed
 * choice runs through its handler to Opbouwen, which rebuilds the whole text, and printing takes
 * its lines back out of the memo. While bezig_ is set the handlers do nothing, so the code can
 * change the choices itself without building the text again.
 */
#include "profit/ui/winst_report.h"

#include "forms/main_window_services.h"
#include "foundation/private_folder.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace halvorin {

// Empty until something is assigned; sbPrinterClick then uses PrintStrings.
std::function<bool(const std::vector<std::string>&)> TKolWinstRep::Printer;

namespace {

// The combo is a child of the group box, so hiding its parentWidget() hides the title as well,
// which Init relies on. A box 280 wide gets a combo of 264.
QComboBox* Keuze(QWidget* ouder, const char* titel, const QRect& plek, const QStringList& items)
{
    auto* groep = new QGroupBox(QString::fromLatin1(titel), ouder);
    groep->setGeometry(plek);
    auto* combo = new QComboBox(groep);
    combo->addItems(items);
    combo->setGeometry(8, 20, plek.width() - 16, 24);
    return combo;
}

} // namespace

TKolWinstRep::TKolWinstRep(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Winstaangiftespecificatie"));
    resize(860, 560);
    cbActivePack = Keuze(this, "Selecteer rubrieken:", QRect(10, 6, 280, 54), {});
    // The order of the entries matters: Opbouwen casts the index straight to TRapportSelectie.
    cbRubriek = Keuze(this, "Toon", QRect(300, 6, 260, 54),
                      {QStringLiteral("alles "), QStringLiteral("ingevuld specificatie"),
                       QStringLiteral("alleen totalen"), QStringLiteral("regels met fiscaal +/-"),
                       QStringLiteral("alleen wijzigingen fiscaal +/-"),
                       QStringLiteral("ongekopeld (Test versie)")});
    // The test selection of the design is not offered.
    cbRubriek->removeItem(5);
    cbModel = Keuze(this, "Model", QRect(570, 6, 280, 54),
                    {QStringLiteral("Mutaties"), QStringLiteral("Comm - Mutatie - Fiscaal")});
    eMemo1 = new QPlainTextEdit(this);
    eMemo1->setReadOnly(true);
    eMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont vast = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    vast.setFamily(QStringLiteral("Courier New"));
    vast.setStyleHint(QFont::Monospace);
    vast.setPointSize(9);
    eMemo1->setFont(vast);
    eMemo1->setGeometry(10, 68, 840, 440);
    SpeedButton1 = new QPushButton(QStringLiteral("Afdrukken"), this);
    bClose = new QPushButton(QStringLiteral("Sluiten"), this);
    HlvBitBtn1 = new QPushButton(QStringLiteral("Help"), this);
    // The buttons start at 560, 658 and 756; the last ends at 846, inside the width of 860.
    int x = 560;
    for (QPushButton* knop : {SpeedButton1, HlvBitBtn1, bClose}) {
        knop->setGeometry(x, 518, 90, 28);
        x += 98;
    }
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { VangUitzondering([this] { sbPrinterClick(); }); });
    connect(bClose, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(HlvBitBtn1, &QPushButton::clicked, this, [this] { ToonHelp(); });
    // The choices are connected after they are filled, because adding the first entry to an empty
    // combo already moves its index from -1 to 0.
    connect(cbActivePack, &QComboBox::currentIndexChanged, this,
            [this] { VangUitzondering([this] { cbActivePackChange(); }); });
    connect(cbRubriek, &QComboBox::currentIndexChanged, this,
            [this] { VangUitzondering([this] { cbRubriekClick(); }); });
    connect(cbModel, &QComboBox::currentIndexChanged, this, [this] { VangUitzondering([this] { Opbouwen(); }); });
}

// A null component ends the set-up early, and Opbouwen then builds nothing. The text itself is not
// built here but when the dialog is shown.
void TKolWinstRep::Init(THlvWinstData* component)
{
    component_ = component;
    if (!component_) return;
    component_->CalcActivePackSaldos();
    // Clearing and filling change the current index; on a second Init, cbActivePackChange would
    // otherwise switch the active package halfway through.
    bezig_ = true;
    cbActivePack->clear();
    // Without slaves there is nothing to choose. The disabled combo is also the sign by which
    // Opbouwen leaves out the heading lines.
    if (component_->SlaveCount() == 0) {
        cbActivePack->addItem(QString());
        cbActivePack->setEnabled(false);
        cbActivePack->parentWidget()->hide();
    } else {
        cbActivePack->addItem(QStringLiteral("Fiscale eenheid"));
        // Slave i lands on entry i + 1, after the entry for the whole; cbActivePackChange takes
        // that 1 off again. Only the first slave gets "M:".
        for (int i = 0; i < component_->SlaveCount(); ++i) {
            std::string naam = Trim(component_->GetSlave(i)->Bedrijfsnaam);
            if (naam.empty()) naam = "<leeg>";
            cbActivePack->addItem(NaarQString((i == 0 ? "M:" : "D:") + naam));
        }
        cbActivePack->setEnabled(true);
        cbActivePack->parentWidget()->show();
    }
    cbActivePack->setCurrentIndex(0);
    bezig_ = false;
    geinitialiseerd_ = true;
}

void TKolWinstRep::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the user's choices and text then stay as they are.
    if (e->spontaneous()) return;
    // Both choices go back to their defaults under bezig_, so that the text is built once, below,
    // and not for each change.
    bezig_ = true;
    cbRubriek->setCurrentIndex(0);
    cbModel->setCurrentIndex(1);
    bezig_ = false;
    VangUitzondering([this] { Opbouwen(); });
}

void TKolWinstRep::cbActivePackChange()
{
    if (!geinitialiseerd_ || bezig_ || !component_) return;
    const int keuze = cbActivePack->currentIndex();
    // Index -1 (nothing selected) counts as the whole as well. Entry 2 activates slave 1.
    if (keuze <= 0)
        component_->ActivateMaster();
    else
        component_->ActivateSlave(keuze - 1);
    // The totals go with the active package, so they are recalculated after the switch and before
    // Opbouwen reads them.
    component_->CalcActivePackSaldos();
    Opbouwen();
}

void TKolWinstRep::cbRubriekClick()
{
    if (!geinitialiseerd_ || bezig_) return;
    // Choosing only the changes also puts the layout on "Mutaties". bezig_ holds back the signal
    // of cbModel, so the single build is the one at the end. The user can still pick the other
    // layout afterwards.
    if (cbRubriek->currentIndex() == static_cast<int>(TRapportSelectie::AlleenWijzigingen)) {
        bezig_ = true;
        cbModel->setCurrentIndex(0);
        bezig_ = false;
    }
    Opbouwen();
}

void TKolWinstRep::Opbouwen()
{
    if (!geinitialiseerd_ || bezig_ || !component_) return;
    eMemo1->clear();
    const TLWinstPackage& getoond = *component_->GetActivePackage();
    std::vector<std::string> regels;
    if (cbActivePack->isEnabled()) regels = WinstRapportKop(*component_, getoond);
    // Without a selection the index is -1, which is raised to 0, the first selection.
    const auto selectie = static_cast<TRapportSelectie>(std::max(0, cbRubriek->currentIndex()));
    const auto model = cbModel->currentIndex() == 0 ? TRapportModel::Mutaties : TRapportModel::CommMutatieFiscaal;
    const std::vector<std::string> romp =
        BouwWinstRapport(getoond, component_->GetSaldoList(), selectie, model);
    regels.insert(regels.end(), romp.begin(), romp.end());
    QString tekst;
    // The last line gets a line end too, so the memo text closes with an empty piece that Regels
    // takes off.
    for (const std::string& regel : regels) {
        tekst += NaarQString(regel);
        tekst += QLatin1Char('\n');
    }
    eMemo1->setPlainText(tekst);
}

std::vector<std::string> TKolWinstRep::Regels() const
{
    std::vector<std::string> regels;
    const QStringList lijnen = eMemo1->toPlainText().split(QLatin1Char('\n'));
    for (const QString& lijn : lijnen) regels.push_back(VanQString(lijn));
    // "a\nb\n" splits into "a", "b" and an empty string, which is dropped. Only one is removed, so
    // a blank last line of the report itself survives; an empty memo gives no lines.
    if (!regels.empty() && regels.back().empty()) regels.pop_back();
    return regels;
}

void TKolWinstRep::sbPrinterClick()
{
    // The text goes to the private folder (never the shared temporary folder) and is removed when printed.
    std::string fout;
    const std::string map = PriveMap(fout);
    if (map.empty()) {
        MessageDialog(fout, mtError, mbOKAlleen, 0);
        return;
    }
    // The file name is appended directly, so the folder has to end with its separator.
    const QString naam = QString::fromStdString(map + "print.txt");
    const std::vector<std::string> regels = Regels();
    {
        // QSaveFile writes to a temporary file and puts it in place of print.txt only at commit.
        // The inner block closes it before the file is read again below.
        QSaveFile bestand(naam);
        if (!bestand.open(QIODevice::WriteOnly)) {
            MessageDialog("Kan het bestand " + VanQString(naam) + " niet schrijven.", mtError, mbOKAlleen, 0);
            return;
        }
        for (const std::string& regel : regels) {
            bestand.write(regel.data(), static_cast<qint64>(regel.size()));
            bestand.write("\r\n", 2);
        }
        // An earlier failed write also makes commit fail, which is why the write calls are not
        // checked one by one.
        if (!bestand.commit()) {
            MessageDialog("Kan het bestand " + VanQString(naam) + " niet schrijven.", mtError, mbOKAlleen, 0);
            return;
        }
    }
    MessageDialog("Dit overzicht kunt u het beste printen\nmet het font \"Courier new\" grootte 8", mtInformation,
                  mbOKAlleen, 0);
    std::vector<std::string> gelezen;
    QFile bestand(naam);
    if (bestand.open(QIODevice::ReadOnly)) {
        // readLine keeps the line end, so the trailing CR and LF are cut off: "abc\r\n" becomes
        // "abc", and a blank line stays in the list as an empty string.
        while (!bestand.atEnd()) {
            QByteArray lijn = bestand.readLine();
            while (lijn.endsWith('\n') || lijn.endsWith('\r')) lijn.chop(1);
            gelezen.emplace_back(lijn.constData(), static_cast<std::size_t>(lijn.size()));
        }
        bestand.close();
    }
    // The printer receives the lines, not the file name, and its result is not used; the file is
    // removed whatever it returns.
    if (Printer)
        Printer(gelezen);
    else
        PrintStrings(gelezen);
    QFile::remove(naam);
}

void TKolWinstRep::SetHelpContext()
{
    // The base class goes first, so that the topic set here is the one that remains.
    THlvDlgForm::SetHelpContext();
    HelpContextString = "Winstaangifte";
}

// ---- progress ----

TWinstProgress::TWinstProgress(QWidget* eigenaar) : QWidget(eigenaar, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("In bewerking..."));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(ProgressBar1);
    resize(300, 60);
}

void TWinstProgress::SetVoortgang(int percentage)
{
    // With a maximum of 100, 0 gives 1 and 50 gives 51; 100 would give 101 and is held at 100 by
    // the next line.
    const int positie = static_cast<int>(std::lround(percentage * ProgressBar1->maximum() / 100.0)) + 1;
    ProgressBar1->setValue(std::min(positie, ProgressBar1->maximum()));
    // Paints at once, without waiting for the event loop, which may not run during long work.
    ProgressBar1->repaint();
}

} // namespace halvorin
