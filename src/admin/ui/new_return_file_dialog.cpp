/*
 * Asks for the name and the folder of a new return file. Typed text is filtered at each change,
 * while the check against the folder and the open file waits for OK and sits in the done()
 * override. map_ holds the converted path that is checked and handed back; the label shows a
 * display form of it. ToonNieuwBestandDialoog() must set HuidigBestand, the folder and the name
 * before exec(), and copies the answers out after OK alone.
 */
#include "admin/ui/new_return_file_dialog.h"

#include "admin/new_return_file.h"
#include "forms/basis_form.h"
#include "forms/folder_chooser.h"
#include "forms/main_window.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace halvorin {

std::function<void()> TNieuweDlg::Piep = [] { QApplication::beep(); };
std::function<bool(const std::string&, std::string&)> TNieuweDlg::VraagMap =
    [](const std::string& kop, std::string& map) { return VraagDir(kop, map, ""); };

TNieuweDlg::TNieuweDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("NieuweDlg");
    setWindowTitle("Maken nieuwe aangifte");
    resize(460, 190);

    auto* naamKop = new QLabel("Aangifte naam :", this);
    eNaamAangifte = new QLineEdit(this);
    eNaamAangifte->setObjectName("eNaamAangifte");
    naamKop->setBuddy(eNaamAangifte);
    auto* locatie = new QGroupBox("Locatie :", this);
    lLocatie = new QLabel(locatie);
    lLocatie->setObjectName("lLocatie");
    lLocatie->setFrameShape(QFrame::Panel);
    lLocatie->setFrameShadow(QFrame::Sunken);
    lLocatie->setMinimumHeight(22);
    EditLocatie1 = new QPushButton("...", locatie);
    EditLocatie1->setObjectName("EditLocatie1");
    EditLocatie1->setFixedWidth(32);
    auto* locatieLayout = new QHBoxLayout(locatie);
    locatieLayout->addWidget(lLocatie, 1);
    locatieLayout->addWidget(EditLocatie1);

    HlvBitBtn1 = new QPushButton("OK", this);
    HlvBitBtn1->setObjectName("HlvBitBtn1");
    HlvBitBtn1->setDefault(true);
    HlvBitBtn2 = new QPushButton("Annuleren", this);
    HlvBitBtn2->setObjectName("HlvBitBtn2");
    HlvBitBtn2->setAutoDefault(false);
    EditLocatie1->setAutoDefault(false);
    // accept() ends in the done() override below, so Enter and a click on OK pass the same check.
    connect(HlvBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(HlvBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditLocatie1, &QPushButton::clicked, this, &TNieuweDlg::EditLocatie1Click);
    // textChanged also fires when the program sets the text, so a proposed name goes through the
    // filter too.
    connect(eNaamAangifte, &QLineEdit::textChanged, this, &TNieuweDlg::eNaamAangifteChange);

    auto* naamRij = new QHBoxLayout;
    naamRij->addWidget(naamKop);
    naamRij->addWidget(eNaamAangifte, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(HlvBitBtn1);
    knoppen->addWidget(HlvBitBtn2);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(naamRij);
    hoofd->addWidget(locatie);
    hoofd->addStretch();
    hoofd->addLayout(knoppen);
}

void TNieuweDlg::ZetMap(const std::string& map)
{
    map_ = OmzettenNaarUNCPad(map);
    lLocatie->setText(NaarQString(DisplayPath(map)));
}

void TNieuweDlg::EditLocatie1Click()
{
    // The chooser works on a copy: when it is cancelled, map_ and the label stay as they were.
    std::string map = map_;
    if (VraagMap && VraagMap("Opslaggebied nieuwe aangifte", map))
        ZetMap(map);
}

void TNieuweDlg::eNaamAangifteChange()
{
    std::string naam = VanQString(eNaamAangifte->text());
    int caret = eNaamAangifte->cursorPosition();
    // The filter shortens naam and moves caret in place, and answers how many characters it took
    // out; three removed characters give three beeps.
    const int weg = FilterNieuwBestandNaam(naam, caret);
    // Leaving here matters: setText() would drop the undo history and the selection at each normal
    // keystroke.
    if (weg == 0)
        return;
    for (int i = 0; i < weg; ++i)
        if (Piep)
            Piep();
    // Without the blocker setText() would emit textChanged and enter this method again. The cursor
    // is set afterwards, because setText() moves it to the end.
    const QSignalBlocker blokkeer(eNaamAangifte);
    eNaamAangifte->setText(NaarQString(naam));
    eNaamAangifte->setCursorPosition(caret);
}

void TNieuweDlg::done(int resultaat)
{
    // Cancelling goes straight to the base class. After OK, a return before QDialog::done() is
    // what keeps the dialog open.
    if (resultaat == QDialog::Accepted) {
        std::string naam = VanQString(eNaamAangifte->text());
        std::string volledig;
        const TNieuwBestandCheck uitkomst = ControleerNieuwBestand(map_, naam, HuidigBestand, volledig);
        // The check gets naam to adapt, and the field takes over the result:
        // ToonNieuwBestandDialoog() reads the name from this field later.
        eNaamAangifte->setText(NaarQString(naam));
        switch (uitkomst) {
        case TNieuwBestandCheck::LegeNaam:
        case TNieuwBestandCheck::InGebruik:
            MessageDialog(NieuwBestandMelding(uitkomst, volledig), mtInformation, mbOKAlleen, 0);
            return;
        case TNieuwBestandCheck::Bestaat:
            // Any answer but OK goes back to the dialog, so another name or folder can be given.
            // The dialog itself writes no file.
            if (MessageDialog(NieuwBestandMelding(uitkomst, volledig), mtConfirmation, mbOKAnnuleren, 0) != mrOk)
                return;
            break;
        case TNieuwBestandCheck::Goed:
            break;
        }
    }
    QDialog::done(resultaat);
}

void TNieuweDlg::keyReleaseEvent(QKeyEvent* toets)
{
    if (toets->key() == Qt::Key_F1) {
        THelpAanvraag aanvraag;
        aanvraag.tekst = "Bestand_maken";
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
        return;
    }
    QDialog::keyReleaseEvent(toets);
}

bool ToonNieuwBestandDialoog(QWidget* eigenaar, std::string& map, std::string& naam)
{
    TNieuweDlg dialoog(eigenaar);
    dialoog.HuidigBestand = ::halvorin::HuidigBestand;
    std::error_code ec;
    std::string start = map;
    // With the error code, is_directory() answers false instead of throwing when the folder cannot
    // be reached, and the home folder is taken.
    if (start.empty() || !std::filesystem::is_directory(TekstNaarPad(start), ec))
        start = PadNaarTekst(std::filesystem::path(QDir::homePath().toStdString()));
    dialoog.ZetMap(start);
    dialoog.eNaamAangifte->setText(NaarQString(Trim(naam)));
    if (dialoog.exec() != QDialog::Accepted)
        return false;
    // exec() has hidden the dialog but the object still lives, so its field can be read. After a
    // cancel this point is not reached and both arguments keep their values.
    naam = VanQString(dialoog.eNaamAangifte->text());
    map = dialoog.Map();
    return true;
}

} // namespace halvorin
