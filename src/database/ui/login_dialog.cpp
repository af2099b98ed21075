/*
 * Asks for a user name and password in a modal dialog and hands them to the database layer. Each
 * change of either field re-evaluates the OK button, and OK checks both fields once more before it
 * accepts. The login screen object builds a new dialog for each request and copies the fields out
 * only after acceptance.
 */
#include "database/ui/login_dialog.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace halvorin {

TfrmdbLogin::TfrmdbLogin(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmdbLogin"));
    setWindowTitle(QStringLiteral("Login voor database"));
    // This replaces the whole set of window flags, so the title bar has only what is listed here:
    // a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* lblGebruikersnaam = new QLabel(QStringLiteral("Gebruikersnaam"), this);
    auto* lblWachtwoord = new QLabel(QStringLiteral("Wachtwoord"), this);
    edGebruikersnaam = new QLineEdit(this);
    edGebruikersnaam->setObjectName(QStringLiteral("edGebruikersnaam"));
    edWachtWoord = new QLineEdit(this);
    edWachtWoord->setObjectName(QStringLiteral("edWachtWoord"));
    edWachtWoord->setEchoMode(QLineEdit::Password);
    // One "*" for each character typed.
    edWachtWoord->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblGebruikersnaam->setBuddy(edGebruikersnaam);
    lblWachtwoord->setBuddy(edWachtWoord);
    cbxOnthoud = new QCheckBox(QStringLiteral("Onthoud gebruikersnaam en wachtwoord"), this);
    cbxOnthoud->setObjectName(QStringLiteral("cbxOnthoud"));

    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    // Enter in a field presses this button, but only while it is enabled.
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* velden = new QGridLayout;
    velden->addWidget(lblGebruikersnaam, 0, 0);
    velden->addWidget(edGebruikersnaam, 0, 1);
    velden->addWidget(lblWachtwoord, 1, 0);
    velden->addWidget(edWachtWoord, 1, 1);
    velden->addWidget(cbxOnthoud, 2, 1);
    velden->setColumnMinimumWidth(1, 200);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(velden);
    geheel->addSpacing(6);
    geheel->addLayout(knoppen);
    // The dialog keeps to the layout's size hint, so it also shrinks when the check box is hidden.
    geheel->setSizeConstraint(QLayout::SetFixedSize);

    connect(bbOk, &QPushButton::clicked, this, &TfrmdbLogin::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edGebruikersnaam, &QLineEdit::textChanged, this, &TfrmdbLogin::WerkOkBij);
    connect(edWachtWoord, &QLineEdit::textChanged, this, &TfrmdbLogin::WerkOkBij);
    // No textChanged has come yet, so the first state is set by hand: both fields are empty and OK
    // starts disabled.
    WerkOkBij();
    edGebruikersnaam->setFocus();
}

void TfrmdbLogin::bbOkClick()
{
    // Tested here too because this public method can be called without the button. Text is not
    // trimmed, so a single space counts as filled.
    if (!edGebruikersnaam->text().isEmpty() && !edWachtWoord->text().isEmpty())
        accept();
}

void TfrmdbLogin::WerkOkBij()
{
    bbOk->setEnabled(!edGebruikersnaam->text().isEmpty() && !edWachtWoord->text().isEmpty());
}

bool TSchermLogin::Toon(const std::string& kop, std::string& gebruiker, std::string& wachtwoord)
{
    TfrmdbLogin scherm(QApplication::activeWindow());
    // Hidden because Toon has no parameter that could carry its state to the caller.
    scherm.cbxOnthoud->hide();
    scherm.setWindowTitle(NaarQString(kop));
    // Cancelling or closing leaves the caller's gebruiker and wachtwoord as they were.
    if (scherm.exec() != QDialog::Accepted)
        return false;
    gebruiker = VanQString(scherm.edGebruikersnaam->text());
    wachtwoord = VanQString(scherm.edWachtWoord->text());
    return true;
}

void InstalleerSchermLogin()
{
    // Static, so the registered pointer stays valid after this function returns.
    static TSchermLogin scherm;
    InstalleerLoginScherm(&scherm);
}

} // namespace halvorin
