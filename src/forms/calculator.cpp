/*
 * Shows a calculator dialog whose arithmetic runs entirely in kern_. Buttons and typed keys are
 * reduced to one character and meet in Stuur, which feeds the kernel, redraws through WerkBij and
 * closes the dialog when the kernel reports an end; the four memory buttons call the kernel
 * directly through Geheugen. An accepted result goes into the global RekenResultaat, and the
 * target widget is told by a posted message to collect it. InstalleerRekenmachine has to run
 * first, since ToonRekenmachine does nothing without a maker.
 */
#include "forms/calculator.h"

#include "forms/basis_form.h"
#include "forms/form_messages.h"
#include "foundation/ini_file.h"
#include "foundation/settings_folders.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvorin {

// Holds the text of the last accepted calculation. It lives outside the dialog because the message
// to the target carries no value and is handled after Stuur has posted it.
std::string RekenResultaat;

namespace {

const char* const kSectie = "RekenMachine";
const char* const kSleutel = "Wetenschappelijk";

// The buttons in their place: caption, character sent, hint, row, column.
struct TKnopPlaats {
    // Serves as the object name too, so changing a caption changes what Knop finds; the
    // constructor also picks out the memory buttons by it.
    const char* tekst;
    // The kernel's code for the button, which may differ from the caption: "x" sends '*', "CE"
    // sends 'D' and "+/-" sends 'M'. It is 0 for the memory buttons, which send no character.
    char teken;
    const char* hint;
    int rij, kolom;
};
const TKnopPlaats kKnoppen[] = {
    {"MC", 0, "Geheugen leegmaken (zie Help-F1)", 0, 0},
    {"MR", 0, "Plaats geheugen in het uitkomstvenster (zie Help-F1)", 0, 1},
    {"MS", 0, "Bewaar de uitkomst in het geheugen (zie Help-F1)", 0, 2},
    {"M+", 0, "Tel de uitkomst op bij het getal in het geheugen (zie Help-F1)", 0, 3},
    {"C", 'C', "Wist berekening (C)", 1, 0},
    {"CE", 'D', "Wist laatste getal (Del)", 1, 1},
    {"BS", '\b', "Wist laatste cijfer (BkSp)", 1, 2},
    {"%", '%', "", 1, 3},
    {"7", '7', "", 2, 0}, {"8", '8', "", 2, 1}, {"9", '9', "", 2, 2}, {"/", '/', "", 2, 3},
    {"4", '4', "", 3, 0}, {"5", '5', "", 3, 1}, {"6", '6', "", 3, 2}, {"x", '*', "", 3, 3},
    {"1", '1', "", 4, 0}, {"2", '2', "", 4, 1}, {"3", '3', "", 4, 2}, {"-", '-', "", 4, 3},
    {"0", '0', "", 5, 0}, {"+/-", 'M', "Maakt getal negatief of positief (M)", 5, 1}, {",", ',', "", 5, 2},
    {"+", '+', "", 5, 3},
};

} // namespace

TRekenMachine::TRekenMachine(QWidget* eigenaar) : QDialog(eigenaar, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Calculator"));
    setObjectName(QStringLiteral("RekenMachine"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    kern_.Piep = [] { QApplication::beep(); };

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(8, 8, 8, 8);
    hoofd->setSpacing(6);
    auto* paneel = new QFrame(this);
    paneel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* paneelLayout = new QVBoxLayout(paneel);
    paneelLayout->setContentsMargins(4, 2, 4, 2);
    display_ = new QLabel(paneel);
    display_->setObjectName(QStringLiteral("NewLabelRekm"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont groot = display_->font();
    groot.setPointSize(groot.pointSize() + 4);
    groot.setBold(true);
    display_->setFont(groot);
    paneelLayout->addWidget(display_);
    hoofd->addWidget(paneel);

    auto* rooster = new QGridLayout;
    rooster->setSpacing(3);
    const auto maakKnop = [this](const QString& tekst, const QString& hint) {
        auto* knop = new QToolButton(this);
        knop->setText(tekst);
        knop->setObjectName(tekst);
        knop->setToolTip(hint);
        // Without focus on the buttons, typed keys keep arriving at the dialog's own
        // keyPressEvent, also after a mouse click.
        knop->setFocusPolicy(Qt::NoFocus);
        knop->setMinimumSize(40, 28);
        knop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return knop;
    };
    for (const TKnopPlaats& plaats : kKnoppen) {
        QToolButton* knop = maakKnop(QString::fromLatin1(plaats.tekst), QString::fromLatin1(plaats.hint));
        rooster->addWidget(knop, plaats.rij, plaats.kolom);
        const std::string tekst = plaats.tekst;
        if (tekst == "MC")
            connect(knop, &QToolButton::clicked, this, [this] { Geheugen(&TRekenKern::GeheugenWis); });
        else if (tekst == "MR") {
            // WerkBij uses this pointer unconditionally, so the table must keep an "MR" entry and
            // the first WerkBij must come after this loop.
            mr_ = knop;
            connect(knop, &QToolButton::clicked, this, [this] { Geheugen(&TRekenKern::GeheugenTerug); });
        } else if (tekst == "MS")
            connect(knop, &QToolButton::clicked, this, [this] { Geheugen(&TRekenKern::GeheugenBewaar); });
        else if (tekst == "M+")
            connect(knop, &QToolButton::clicked, this, [this] { Geheugen(&TRekenKern::GeheugenPlus); });
        else {
            const char teken = plaats.teken;
            connect(knop, &QToolButton::clicked, this, [this, teken] { Stuur(teken); });
            if (teken == '/' || teken == '*' || teken == '-' || teken == '+') {
                // Checkable so that the pending operation can be shown as pressed. A click toggles
                // the button by itself first; the WerkBij that follows sets it to what the kernel
                // says.
                knop->setCheckable(true);
                bewerkingKnoppen_[teken] = knop;
            }
        }
    }
    // The conversion buttons; their hints carry the rate.
    QToolButton* naarGulden = maakKnop(QStringLiteral("\u20AC \u2192 f"),
                                       QStringLiteral("Euro naar gulden (F)\nKoers = ") + NaarQString(KoersTekst()));
    // Replaces the name that maakKnop took from the caption, so Knop finds this button as
    // "ButEtoF" and not by its euro sign and arrow.
    naarGulden->setObjectName(QStringLiteral("ButEtoF"));
    connect(naarGulden, &QToolButton::clicked, this, [this] { Stuur('F'); });
    QToolButton* naarEuro = maakKnop(QStringLiteral("f \u2192 \u20AC"),
                                     QStringLiteral("Gulden naar euro (E)\nKoers = 1 / ") + NaarQString(KoersTekst()));
    naarEuro->setObjectName(QStringLiteral("ButFtoE"));
    connect(naarEuro, &QToolButton::clicked, this, [this] { Stuur('E'); });
    // The table fills rows 0 to 5 of four columns; the two conversion buttons share row 6, each
    // two columns wide.
    rooster->addWidget(naarGulden, 6, 0, 1, 2);
    rooster->addWidget(naarEuro, 6, 2, 1, 2);
    hoofd->addLayout(rooster);

    auto* onder = new QHBoxLayout;
    wetenschappelijk_ = new QCheckBox(QStringLiteral("Wetenschappelijk"), this);
    wetenschappelijk_->setToolTip(QStringLiteral("Toepassen simpele of wetenschappelijke rekenmethode (zie F1-Help)"));
    wetenschappelijk_->setFocusPolicy(Qt::NoFocus);
    onder->addWidget(wetenschappelijk_);
    onder->addStretch();
    plak_ = new QPushButton(QStringLiteral("Plak"), this);
    plak_->setObjectName(QStringLiteral("Plak"));
    plak_->setToolTip(QStringLiteral("Plakt getal in veld"));
    plak_->setEnabled(false);
    // Keeps QDialog from making this its default button, which Enter would then press.
    plak_->setAutoDefault(false);
    plak_->setFocusPolicy(Qt::NoFocus);
    connect(plak_, &QPushButton::clicked, this, [this] { Stuur('P'); });
    onder->addWidget(plak_);
    hoofd->addLayout(onder);

    bool scientific = false;
    try {
        // Only a stored 1 turns the scientific method on; any other number, or a settings file
        // that throws, gives the simple one.
        scientific = TIniFile(GetLokaleIniNaam()).ReadInteger(kSectie, kSleutel, 0) == 1;
    } catch (...) {
    }
    // Kernel and check box are both set before the toggled handler is connected, so restoring the
    // setting does not run that handler.
    kern_.ZetWetenschappelijk(scientific);
    wetenschappelijk_->setChecked(scientific);
    connect(wetenschappelijk_, &QCheckBox::toggled, this, [this](bool aan) {
        kern_.ZetWetenschappelijk(aan);
        WerkBij();
    });
    WerkBij();
}

TRekenMachine::~TRekenMachine()
{
    // An exception leaving a destructor would end the program, so both opening and writing the
    // file stay inside the try.
    try {
        TIniFile(GetLokaleIniNaam()).WriteInteger(kSectie, kSleutel, kern_.Wetenschappelijk() ? 1 : 0);
    } catch (...) {
        // A settings file that cannot be written keeps the old method; the calculator closes anyway.
    }
}

void TRekenMachine::ZetDoel(QWidget* doel)
{
    // Plak is enabled only while there is a target; a null target disables it again.
    doel_ = doel;
    plak_->setEnabled(doel != nullptr);
}

// Opens the calculator with a calculation already begun: the operation and its first value go
// straight to the kernel. With operation 0 the call changes nothing.
void TRekenMachine::StartMetWaarde(char bewerking, const std::string& tekst)
{
    if (bewerking == 0)
        return;
    kern_.StartMetWaarde(bewerking, tekst);
    // "Plak" first in the tab order: it is the button to reach after the calculation.
    setTabOrder(plak_, wetenschappelijk_);
    WerkBij();
}

QString TRekenMachine::DisplayTekst() const
{
    return display_->text();
}

// Searches by object name, for example "7", "MR" or "Plak", and returns null when no button has
// that name.
QAbstractButton* TRekenMachine::Knop(const QString& naam) const
{
    return findChild<QAbstractButton*>(naam);
}

// Takes the kernel's memory action as a member pointer, so one method serves all four buttons. It
// does not look at Resultaat, so a memory action never closes the dialog.
void TRekenMachine::Geheugen(void (TRekenKern::*actie)())
{
    (kern_.*actie)();
    WerkBij();
}

void TRekenMachine::Stuur(char teken)
{
    kern_.Toets(teken);
    WerkBij();
    if (kern_.Resultaat() == TRekenKern::Einde::Annuleren) {
        reject();
    } else if (kern_.Resultaat() == TRekenKern::Einde::Ok) {
        // Stored before the message is posted and the dialog closes, so the text is in place when
        // the target handles the message. It is stored even when there is no target.
        RekenResultaat = kern_.PlakTekst();
        // A result of "0" closes the dialog as accepted but sends nothing, so the target is not
        // notified.
        if (RekenResultaat != "0" && doel_)
            QCoreApplication::postEvent(doel_, new TVensterBericht(WM_REKENRESULTAAT, 0, 0));
        accept();
    }
}

void TRekenMachine::WerkBij()
{
    display_->setText(NaarQString(kern_.Display()));
    mr_->setEnabled(kern_.GeheugenBeschikbaar());
    // At most one button matches the pending operation; the others are released. setChecked does
    // not emit clicked, so this never leads back into Stuur.
    for (auto& [teken, knop] : bewerkingKnoppen_)
        knop->setChecked(kern_.IngedruktBewerking() == teken);
}

void TRekenMachine::keyPressEvent(QKeyEvent* e)
{
    char teken = 0;
    switch (e->key()) {
    case Qt::Key_Delete: teken = 'D'; break;
    case Qt::Key_Backspace: teken = '\b'; break;
    // Esc goes to the kernel as character 27 instead of to QDialog, which would reject at once;
    // the dialog closes only if the kernel then reports Annuleren.
    case Qt::Key_Escape: teken = 27; break;
    default: {
        const QString tekst = e->text();
        // Passes a single printable ASCII character, codes 32 to 126. Enter, whose text is a
        // control character, and F1, which has no text, leave teken at 0 and go to QDialog.
        if (tekst.size() == 1 && tekst.at(0).unicode() >= 32 && tekst.at(0).unicode() < 127)
            teken = static_cast<char>(tekst.at(0).unicode());
        break;
    }
    }
    if (teken == 0) {
        QDialog::keyPressEvent(e);
        return;
    }
    Stuur(teken);
    e->accept();
}

void InstalleerRekenmachine()
{
    // Each call builds a new calculator, so a calculation in progress does not carry over to the
    // next one; the choice of method does, through the settings file.
    ZetRekenmachineMaker([](QWidget* eigenaar, QWidget* doelGrid, int helpContext) -> std::unique_ptr<QDialog> {
        auto rekenmachine = std::make_unique<TRekenMachine>(eigenaar);
        rekenmachine->HelpContext = helpContext;
        if (doelGrid)
            rekenmachine->ZetDoel(doelGrid);
        return rekenmachine;
    });
}

} // namespace halvorin
