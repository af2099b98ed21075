/*
 * Asks the user for the web account and for the place an export goes to, in two modal dialogs that
 * their callers fill and read through setters and getters. In both, Toon runs the dialog and OK
 * ends in an overridden accept, which keeps the dialog open while a check fails: the login form
 * tests its own three fields, the settings form calls the check given to Toon. In the settings
 * form one text field holds either the server address or the export folder, and the export check
 * box decides which of the two it is.
 */
#include "online/ui/corvane_dialogs.h"

#include "forms/combo_box.h"
#include "forms/meaning_colours.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {

// The masked password shows bullets.
const QString kMaskerStijl = QStringLiteral("QLineEdit { lineedit-password-character: 8226; }");

// Sets the label either way, so a field that has been filled in since the last check loses its
// red.
void Kleur(QLabel* label, bool rood)
{
    ZetTekstBetekenis(label, rood ? TTekstBetekenis::Waarschuwing : TTekstBetekenis::Gewoon);
}

// The width at which the window manager shows the title whole: the title in a bold face (as title bars
// commonly draw it) and room for the window's icon and its buttons.
int TitelBreedte(const QWidget& venster)
{
    QFont vet = venster.font();
    vet.setBold(true);
    // The room grows with the font: a title 400 pixels wide in a face 16 pixels high gives 400 +
    // 16 * 8 = 528.
    return QFontMetrics(vet).horizontalAdvance(venster.windowTitle()) + QFontMetrics(vet).height() * 8;
}

} // namespace

// ---- Login form.

TCorvanePassDlgForm::TCorvanePassDlgForm(TCorvaneKantoren& kantoren, QWidget* eigenaar)
    : QDialog(eigenaar), kantoren_(kantoren)
{
    setObjectName(QStringLiteral("TCorvanePassDlgForm"));
    setWindowTitle(QStringLiteral("Vul uw gebruikersnaam en wachtwoord van Corvane in"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbNaam = new QLabel(QStringLiteral("Gebruikersnaam"), this);
    eGebruikersnaam = new QLineEdit(this);
    eGebruikersnaam->setObjectName(QStringLiteral("eGebruikersnaam"));
    lbWachtwoord = new QLabel(QStringLiteral("Wachtwoord"), this);
    eWachtwoord = new QLineEdit(this);
    eWachtwoord->setObjectName(QStringLiteral("eWachtwoord"));
    eWachtwoord->setEchoMode(QLineEdit::Password);
    eWachtwoord->setStyleSheet(kMaskerStijl);
    cbWachtwoordAantonen = new QCheckBox(QStringLiteral("Wachtwoord tonen"), this);
    cbxOnthoudUsernamePassword = new QCheckBox(QStringLiteral("Gebruikersnaam en wachtwoord onthouden"), this);
    LKantoor = new QLabel(QStringLiteral("Kantoor"), this);
    cmbKantoren = new THlvComboBox(this);
    cmbKantoren->setObjectName(QStringLiteral("cmbKantoren"));
    LStatusCode = new QLabel(this);
    LStatusCode->setObjectName(QStringLiteral("LStatusCode"));
    ZetTekstBetekenis(LStatusCode, TTekstBetekenis::Waarschuwing);
    LStatusCode->setWordWrap(true);
    // Takes no room until ZetStatus supplies a text.
    LStatusCode->setVisible(false);
    lbNaam->setBuddy(eGebruikersnaam);
    lbWachtwoord->setBuddy(eWachtwoord);
    LKantoor->setBuddy(cmbKantoren);

    auto* knoppen = new QDialogButtonBox(this);
    bbOK = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BitBtn2 = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    bbOK->setDefault(true);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* rooster = new QGridLayout;
    rooster->addWidget(lbNaam, 0, 0);
    rooster->addWidget(eGebruikersnaam, 0, 1);
    rooster->addWidget(lbWachtwoord, 1, 0);
    rooster->addWidget(eWachtwoord, 1, 1);
    rooster->addWidget(cbWachtwoordAantonen, 2, 1);
    rooster->addWidget(cbxOnthoudUsernamePassword, 3, 1);
    rooster->addWidget(LKantoor, 4, 0);
    rooster->addWidget(cmbKantoren, 4, 1);
    rooster->setColumnMinimumWidth(1, 300);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(rooster);
    hoofd->addWidget(LStatusCode);
    hoofd->addWidget(knoppen);

    // FormCreate: the office list without an empty first item.
    for (const auto& k : kantoren_.Kantoren())
        cmbKantoren->addItem(NaarQString(k.Tekst), QVariant::fromValue<qlonglong>(k.ID));
    // Adding the first item to an empty combo box makes it current; this undoes that, so that no
    // office counts as chosen until SetKantoorID or the user picks one.
    cmbKantoren->setCurrentIndex(-1);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // SetKantoorID does not overwrite the user name.
    connect(cmbKantoren, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbKantorenCloseUp(); });
    connect(cbWachtwoordAantonen, &QCheckBox::clicked, this, [this] { cbWachtwoordAantonenClick(); });
    eGebruikersnaam->installEventFilter(this);
    eWachtwoord->installEventFilter(this);
    setTabOrder(eGebruikersnaam, eWachtwoord);
    // Has to follow the layout and the title, since both widths are measured from them.
    setMinimumWidth(std::max(minimumSizeHint().width(), TitelBreedte(*this)));
}

void TCorvanePassDlgForm::showEvent(QShowEvent* e)
{
    LKantoor->setVisible(true);
    cmbKantoren->setVisible(true);
    // With one office or none there is nothing to choose.
    cmbKantoren->setEnabled(cmbKantoren->count() > 1);
    QDialog::showEvent(e);
}

// Leads the Enter key through the login fields. In a filled name field it moves on to the
// password, and returning true keeps the key from also pressing the default OK button. In an empty
// password field it clicks OK, after which FormCloseQuery refuses and marks the label. In the
// other cases the key goes on to the normal handling, where OK is the default button.
bool TCorvanePassDlgForm::eventFilter(QObject* object, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            const bool naamGevuld = !GetGebruikersnaam().empty();
            if (object == eGebruikersnaam && naamGevuld) {
                eWachtwoord->setFocus();
                return true;
            }
            if (object == eWachtwoord && naamGevuld && GetWachtwoord().empty()) {
                bbOK->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(object, e);
}

// Proposes the chosen office's tenant as the user name, replacing what was typed. Without a chosen
// office, or for an office with an empty tenant, the name stays.
void TCorvanePassDlgForm::cmbKantorenCloseUp()
{
    const std::int64_t id = GetKantoorID();
    if (id == 0)
        return;
    const std::string tenant = kantoren_.CorvaneTenant(id);
    if (!tenant.empty())
        SetGebruikersnaam(tenant);
}

void TCorvanePassDlgForm::cbWachtwoordAantonenClick()
{
    eWachtwoord->setEchoMode(cbWachtwoordAantonen->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

bool TCorvanePassDlgForm::FormCloseQuery()
{
    // The three tests are done in full before the result is formed, so one press of OK marks all
    // the empty fields at once.
    const bool naamLeeg = GetGebruikersnaam().empty();
    const bool wachtwoordLeeg = GetWachtwoord().empty();
    const bool kantoorLeeg = GetKantoorID() == 0;
    Kleur(lbNaam, naamLeeg);
    Kleur(lbWachtwoord, wachtwoordLeeg);
    Kleur(LKantoor, kantoorLeeg);
    return !naamLeeg && !wachtwoordLeeg && !kantoorLeeg;
}

// The button box is connected to QDialog::accept, which is virtual, so OK arrives here. When the
// check refuses, nothing is closed and the exec in Toon simply goes on.
void TCorvanePassDlgForm::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

void TCorvanePassDlgForm::ZetStatus(const std::string& status)
{
    LStatusCode->setText(NaarQString(status));
    LStatusCode->setVisible(!status.empty());
}

void TCorvanePassDlgForm::SetKantoorID(std::int64_t id)
{
    // Looks the office up by the ID stored with its item. With offices 7 and 9, ID 9 gives row 1
    // and the unknown ID 5 gives -1, nothing chosen; with office 7 alone, ID 5 gives row 0.
    const int index = cmbKantoren->findData(QVariant::fromValue<qlonglong>(id));
    // A single office is always the chosen one.
    cmbKantoren->setCurrentIndex(index >= 0 ? index : (cmbKantoren->count() == 1 ? 0 : -1));
}

// Returns 0 for no choice, which FormCloseQuery and cmbKantorenCloseUp both rely on; an office
// therefore cannot have 0 as its ID.
std::int64_t TCorvanePassDlgForm::GetKantoorID()
{
    const int index = cmbKantoren->currentIndex();
    return index < 0 ? 0 : cmbKantoren->itemData(index).toLongLong();
}

void TCorvanePassDlgForm::SetGebruikersnaam(const std::string& naam) { eGebruikersnaam->setText(NaarQString(Trim(naam))); }
std::string TCorvanePassDlgForm::GetGebruikersnaam() { return Trim(VanQString(eGebruikersnaam->text())); }
std::string TCorvanePassDlgForm::GetWachtwoord() { return Trim(VanQString(eWachtwoord->text())); }
void TCorvanePassDlgForm::ZetOnthouden(bool aan) { cbxOnthoudUsernamePassword->setChecked(aan); }
bool TCorvanePassDlgForm::Onthouden() { return cbxOnthoudUsernamePassword->isChecked(); }

bool TCorvanePassDlgForm::Toon()
{
    // A password from an earlier showing is not kept, whereas the name is; the focus goes to the
    // first of the two that still has to be typed.
    eWachtwoord->clear();
    if (GetGebruikersnaam().empty())
        eGebruikersnaam->setFocus();
    else
        eWachtwoord->setFocus();
    return exec() == QDialog::Accepted;
}

// ---- Settings form.

TDlgServerUrl::TDlgServerUrl(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("TDlgServerUrl"));
    setWindowTitle(QStringLiteral("Instellingen ten behoeve van migratie naar Corvane"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LURL = new QLabel(QStringLiteral("Server URL"), this);
    eURL = new QLineEdit(this);
    eURL->setObjectName(QStringLiteral("eURL"));
    eURL->setMinimumWidth(380);
    LURL->setBuddy(eURL);
    // Room for both captions, so that switching to export mode does not cut the label.
    LURL->setMinimumWidth(std::max(LURL->fontMetrics().horizontalAdvance(QStringLiteral("Opslaggebied")),
                                   LURL->fontMetrics().horizontalAdvance(QStringLiteral("Server URL"))) + 4);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("Default"));
    sbBladeren = new QToolButton(this);
    sbBladeren->setText(QStringLiteral("Bladeren"));
    sbBladeren->setVisible(false);
    cbxGebruikOpslaggebied = new QCheckBox(QStringLiteral("Exportbestand opslaan in plaats van uploaden"), this);

    auto* knoppen = new QDialogButtonBox(this);
    BitBtn1 = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BitBtn2 = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    BitBtn1->setDefault(true);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* regel = new QHBoxLayout;
    regel->addWidget(LURL);
    regel->addWidget(eURL, 1);
    regel->addWidget(SpeedButton1);
    regel->addWidget(sbBladeren);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(regel);
    hoofd->addWidget(cbxGebruikOpslaggebied);
    hoofd->addWidget(knoppen);

    connect(cbxGebruikOpslaggebied, &QCheckBox::clicked, this, [this] { cbxGebruikOpslaggebiedClick(); });
    connect(sbBladeren, &QToolButton::clicked, this, [this] { sbBladerenClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // Can be replaced by another chooser, which has to follow the same contract: on cancelling
    // return false and leave map alone, otherwise put the folder in map and return true.
    KiesMap = [this](std::string& map, const std::string& kop) {
        const QString gekozen = QFileDialog::getExistingDirectory(this, NaarQString(kop), NaarQString(map));
        if (gekozen.isEmpty())
            return false;
        map = VanQString(gekozen);
        return true;
    };
}

void TDlgServerUrl::cbxGebruikOpslaggebiedClick()
{
    if (cbxGebruikOpslaggebied->isChecked()) {
        sbBladeren->setVisible(true);
        LURL->setText(QStringLiteral("Opslaggebied"));
        // A folder here is an absolute path on a reachable file system.
        const std::string tekst = URL();
        if (tekst.empty() || tekst[0] != '/' || !StationBereikbaar(tekst))
            eURL->clear();
    } else {
        sbBladeren->setVisible(false);
        LURL->setText(QStringLiteral("Server URL"));
        if (LoCaseStr(URL()).rfind("http", 0) != 0)
            eURL->setText(NaarQString(defaultUrl_));
    }
}

void TDlgServerUrl::sbBladerenClick()
{
    // The chooser starts in the folder from the field when that is valid, otherwise without a
    // starting folder.
    std::string map = URL();
    if (!IsGeldigeMap(map, false))
        map.clear();
    if (KiesMap && KiesMap(map, "Opslaggebied .smf bestand"))
        eURL->setText(NaarQString(map));
}

void TDlgServerUrl::SpeedButton1Click()
{
    // Leaving export mode keeps an address that already starts with "http", so the default still
    // has to be set explicitly.
    ZetExport(false);
    eURL->setText(NaarQString(defaultUrl_));
}

// Does not test the text against the mode. ZetExport judges what the field holds at that moment,
// so a folder set before it may be cleared, while one set after it stays as given.
void TDlgServerUrl::ZetURL(const std::string& url) { eURL->setText(NaarQString(url)); }
std::string TDlgServerUrl::URL() { return VanQString(eURL->text()); }
bool TDlgServerUrl::Export() { return cbxGebruikOpslaggebied->isChecked(); }

void TDlgServerUrl::ZetExport(bool aan)
{
    // setChecked does not emit clicked, so the handler is called by hand to bring the caption, the
    // browse button and the text into line.
    cbxGebruikOpslaggebied->setChecked(aan);
    cbxGebruikOpslaggebiedClick();
}

void TDlgServerUrl::accept()
{
    if (!controleer_ || controleer_())
        QDialog::accept();
}

bool TDlgServerUrl::Toon(const std::function<bool()>& controleer)
{
    // The check is held only while the dialog runs, so nothing the caller's function refers to is
    // used after Toon returns. An empty function means OK is accepted without a check.
    controleer_ = controleer;
    const bool ok = exec() == QDialog::Accepted;
    controleer_ = nullptr;
    return ok;
}

} // namespace halvorin
