/*
 * Leads the user over two pages, first the client and then the name, period and document group of
 * the return, and gathers the answers in a TNieuwDbRec. Initialiseer() must run before exec(): it
 * sets the record, reads the database and skips the first page when a client is already known.
 * Finding, making and loading a client go through replaceable entries, and the second page opens
 * from the first once rec_->KlantID is not 0. bbVoltooienClick() makes the final checks and is the
 * one place that accepts the dialog. The global Gewijzigd is saved at the start and put back in
 * done().
 */
#include "admin/ui/new_return_wizard.h"
#include "foundation/service_slots.h"

#include "admin/new_return_checks.h"
#include "admin/return_file_conversion.h"
#include "forms/basis_form.h"
#include "forms/run_mark.h"
#include "admin/ui/return_choice_entries.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/lookups.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

// Only the characters a return name may hold can be typed.
class TAangifteNaamValidator : public QValidator {
public:
    using QValidator::QValidator;
    // An Invalid answer makes the line edit refuse the whole change, so pasting a text with one
    // wrong character has no effect. An empty text is acceptable here.
    State validate(QString& invoer, int& /*positie*/) const override
    {
        // Each character as the code page holds it: one that it cannot hold is no name character.
        for (QChar c : invoer) {
            const std::string teken = VanQString(QString(c));
            // A character outside the code page can come back as '?', so a '?' counts only when
            // the user typed that character itself. The length test comes before teken[0] is read.
            if (teken.size() != 1 || (teken[0] == '?' && c != QLatin1Char('?')) || !IsAangifteNaamTeken(teken[0]))
                return Invalid;
        }
        return Acceptable;
    }
};

void Waarschuw(const std::string& tekst)
{
    MessageDialog(tekst, mtWarning, mbOKAlleen, 0);
}

} // namespace

// The methods that use these three entries test for an empty one first; the step then does
// nothing, and the client number stays as it was.
HLV_INGANG(TWizardBedrijfsDialoog, WizardBedrijfsDialoog);

HLV_INGANG(TWizardBedrijfKiezer, WizardBedrijfKiezer, ToonKiesOnderneming);

HLV_INGANG(TWizardLaadBedrijf, WizardLaadBedrijf);

TdlgNieuwDb::TdlgNieuwDb(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgNieuwDb");
    setWindowTitle("Wizard nieuwe aangifte");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    resize(520, 300);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName("PageControl");

    // Made without a parent: the stacked widget becomes the owner when the pages are added to it
    // further down.
    tshKiesBedrijfs = new QWidget;
    tshKiesBedrijfs->setObjectName("tshKiesBedrijfs");
    rgKiesBedrijfs = new QGroupBox("Onderneming kiezen", tshKiesBedrijfs);
    rgKiesBedrijfs->setObjectName("rgKiesBedrijfs");
    rbNieuw = new QRadioButton("Nieuwe onderneming wordt toegevoegd aan de database", rgKiesBedrijfs);
    rbNieuw->setObjectName("rbNieuw");
    rbBestaand = new QRadioButton("Een bestaande onderneming in de database", rgKiesBedrijfs);
    rbBestaand->setObjectName("rbBestaand");
    rgKnoppen = new QButtonGroup(this);
    rgKnoppen->addButton(rbNieuw, 0);
    rgKnoppen->addButton(rbBestaand, 1);
    rbNieuw->setChecked(true);
    auto* keuzeLayout = new QVBoxLayout(rgKiesBedrijfs);
    keuzeLayout->addWidget(rbNieuw);
    keuzeLayout->addWidget(rbBestaand);
    auto* pagina1 = new QVBoxLayout(tshKiesBedrijfs);
    pagina1->addWidget(rgKiesBedrijfs);
    pagina1->addStretch();

    tshNaamAangifte = new QWidget;
    tshNaamAangifte->setObjectName("tshNaamAangifte");
    auto* naamBedrijfKop = new QLabel("Naam onderneming", tshNaamAangifte);
    LNaamBedrijfs = new QLabel(tshNaamAangifte);
    LNaamBedrijfs->setObjectName("LNaamBedrijfs");
    auto* naamKop = new QLabel("Naam nieuwe aangifte", tshNaamAangifte);
    kgNaamAangifte = new QLineEdit(tshNaamAangifte);
    kgNaamAangifte->setObjectName("kgNaamAangifte");
    kgNaamAangifte->setMaxLength(255);
    kgNaamAangifte->setValidator(new TAangifteNaamValidator(kgNaamAangifte));
    naamKop->setBuddy(kgNaamAangifte);
    LOpslagtabel = new QLabel("Documentgroep", tshNaamAangifte);
    LOpslagtabel->setObjectName("LOpslagtabel");
    cbxOpslagtabel = new QComboBox(tshNaamAangifte);
    cbxOpslagtabel->setObjectName("cbxOpslagtabel");
    LOpslagtabel->setBuddy(cbxOpslagtabel);
    // Keeps groepindex_ equal to the selection, including the -1 that the box reports when it is
    // emptied.
    connect(cbxOpslagtabel, &QComboBox::currentIndexChanged, this, [this](int i) { groepindex_ = i; });
    cbxLangBoekjaar = new QCheckBox("Extra aangifte", tshNaamAangifte);
    cbxLangBoekjaar->setObjectName("cbxLangBoekjaar");
    LLangBoekjaarInfo = new QLabel(QString::fromUtf8("Alleen indien hierdoor twee aangiften in \xC3\xA9\xC3\xA9n jaar vallen "),
                                   tshNaamAangifte);
    LLangBoekjaarInfo->setObjectName("LLangBoekjaarInfo");
    auto* pagina2 = new QGridLayout(tshNaamAangifte);
    pagina2->addWidget(naamBedrijfKop, 0, 0);
    pagina2->addWidget(LNaamBedrijfs, 0, 1);
    pagina2->addWidget(naamKop, 1, 0);
    pagina2->addWidget(kgNaamAangifte, 1, 1);
    pagina2->addWidget(LOpslagtabel, 2, 0);
    pagina2->addWidget(cbxOpslagtabel, 2, 1);
    pagina2->addWidget(cbxLangBoekjaar, 3, 0);
    pagina2->addWidget(LLangBoekjaarInfo, 3, 1);
    pagina2->setColumnStretch(1, 1);
    pagina2->setRowStretch(4, 1);

    PageControl->addWidget(tshKiesBedrijfs);
    PageControl->addWidget(tshNaamAangifte);

    bbCancel = new QPushButton("Annuleren", this);
    bbCancel->setObjectName("bbCancel");
    bbHelp = new QPushButton("Help", this);
    bbHelp->setObjectName("bbHelp");
    bbVorige = new QPushButton("Vorige", this);
    bbVorige->setObjectName("bbVorige");
    bbVolgende = new QPushButton("Volgende", this);
    bbVolgende->setObjectName("bbVolgende");
    bbVoltooien = new QPushButton("Voltooien", this);
    bbVoltooien->setObjectName("bbVoltooien");
    // Enter must follow the default button, which UpdateTekst() moves between bbVolgende and
    // bbVoltooien as the page changes.
    for (QPushButton* knop : {bbCancel, bbHelp, bbVorige, bbVolgende, bbVoltooien})
        knop->setAutoDefault(false);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.tekst = "Nieuwe_aangifte__Database_";
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });
    connect(bbVorige, &QPushButton::clicked, this, &TdlgNieuwDb::bbVorigeClick);
    connect(bbVolgende, &QPushButton::clicked, this, &TdlgNieuwDb::bbVolgendeClick);
    connect(bbVoltooien, &QPushButton::clicked, this, &TdlgNieuwDb::bbVoltooienClick);
    // textEdited fires for typing but not for setText(), so filling the field does not write to
    // the record. The constructor does not set the record, hence the test on rec_.
    connect(kgNaamAangifte, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        if (rec_)
            rec_->Naam = VanQString(tekst);
    });

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    knoppen->addStretch();
    knoppen->addWidget(bbVorige);
    knoppen->addWidget(bbVolgende);
    knoppen->addWidget(bbVoltooien);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(PageControl, 1);
    hoofd->addLayout(knoppen);
    GaNaarPagina(tshKiesBedrijfs);
}

TdlgNieuwDb::~TdlgNieuwDb() = default;

bool TdlgNieuwDb::Initialiseer(TNieuwDbRec* rec)
{
    // The wizard writes straight into this record while it runs, so it must stay alive until the
    // dialog closes. ToonWizardNieuweAangifte() passes a copy for that reason.
    rec_ = rec;
    cbxLangBoekjaar->setChecked(rec_->Periode == kPeriodeTweedeBoekjaar);
    rbNieuw->setText(ConversieNAWGevuld() ? "Nieuwe onderneming wordt toegevoegd aan de hand van te converteren aangifte"
                                          : "Nieuwe onderneming wordt toegevoegd aan de database");
    // Saved before LaadBedrijf() can run, so done() can restore the flag whatever the steps in
    // between do with it.
    vorigeWijzigingsvlag_ = Gewijzigd;
    kgNaamAangifte->setText(NaarQString(rec_->Naam));
    if (rec_->KlantID != 0) {
        setWindowTitle("Converteren ");
        rbBestaand->setChecked(true);
        LaadBedrijf(rec_->KlantID);
        // Set before the page change, since UpdateTekst() reads it there to hide bbVorige: with a
        // client given beforehand there is no first page to return to.
        zonderVorige_ = true;
        GaNaarPagina(tshNaamAangifte);
    } else {
        rbNieuw->setChecked(true);
        GaNaarPagina(tshKiesBedrijfs);
    }

    cbxOpslagtabel->clear();
    // Emptying a box that was already empty sends no signal, so the index is reset by hand.
    groepindex_ = -1;
    THlvDataModule* module = GetHlvDataModule();
    // Without a data module the wizard still starts, with the group row hidden and no group
    // checked at the end.
    beveiligd_ = false;
    if (module) {
        const TDocumentgroepKeuze keuze = LeesDocumentgroepKeuze(*module);
        beveiligd_ = keuze.Beveiligd;
        if (keuze.GeenVerbinding) {
            // Without the server no client can be chosen or made: said once, as every action in an outage.
            MeldDatabaseFout("LeesDocumentgroepKeuze", "Het maken van een nieuwe aangifte", keuze.ServerFout);
            // False tells ToonWizardNieuweAangifte() not to show the dialog at all.
            return false;
        }
        // A database that takes no changes (a file this account may not write, a server set to read-only)
        // refuses the client and the return at the end: said once, before any of it is asked for.
        if (const std::string melding = GeenWijzigingenMelding(*module, "Het maken van een nieuwe aangifte");
            !melding.empty()) {
            MessageDialog(melding, mtError, mbOKAlleen, 0);
            return false;
        }
        if (beveiligd_) {
            // A group error does not stop the wizard; the groups that were read, if there are any,
            // are still offered.
            if (!keuze.Fout.empty())
                MessageDialog(keuze.Fout, mtError, mbOKAlleen, 0);
            for (const std::string& groep : keuze.Groepen)
                cbxOpslagtabel->addItem(NaarQString(groep));
            // Set after the loop, because the first addItem() selects entry 0 and so changes
            // groepindex_ through the signal. An Index of -1 leaves nothing selected, and
            // finishing then asks for a group.
            groepindex_ = keuze.Index;
            cbxOpslagtabel->setCurrentIndex(groepindex_);
        }
    }
    LOpslagtabel->setVisible(beveiligd_);
    cbxOpslagtabel->setVisible(beveiligd_);
    return true;
}

void TdlgNieuwDb::GaNaarPagina(QWidget* pagina)
{
    // The page changes first: UpdateTekst() looks at the current page to decide which buttons
    // belong to it.
    PageControl->setCurrentWidget(pagina);
    UpdateTekst();
    if (pagina == tshNaamAangifte) {
        // The name comes up selected whole: what the user types replaces it and is never added to it.
        kgNaamAangifte->setFocus();
        kgNaamAangifte->selectAll();
    } else
        (rbNieuw->isChecked() ? rbNieuw : rbBestaand)->setFocus();
}

void TdlgNieuwDb::UpdateTekst()
{
    const bool eerste = PageControl->currentWidget() == tshKiesBedrijfs;
    bbVolgende->setVisible(eerste);
    bbVoltooien->setVisible(!eerste);
    // bbVolgende and bbVoltooien take turns, so one of them is visible and answers Enter; bbVorige
    // shows on the second page unless that page was the start.
    bbVorige->setVisible(!eerste && !zonderVorige_);
    bbVolgende->setDefault(eerste);
    bbVoltooien->setDefault(!eerste);
    if (!eerste && rec_)
        LNaamBedrijfs->setText(NaarQString(GetBedrijfsnaam(rec_->KlantID)));
}

void TdlgNieuwDb::LaadBedrijf(std::int32_t klantID)
{
    if (const TWizardLaadBedrijf& laad = WizardLaadBedrijf())
        laad(klantID);
}

void TdlgNieuwDb::KiesBedrijf()
{
    TKiesBedrijfRec keuze;
    // The chooser gets the present client to begin with. When it is cancelled the record is not
    // touched, so an earlier choice still stands.
    keuze.KlantID = rec_->KlantID;
    const TWizardBedrijfKiezer& kiezer = WizardBedrijfKiezer();
    if (kiezer && kiezer(this, keuze)) {
        LaadBedrijf(keuze.KlantID);
        rec_->KlantID = keuze.KlantID;
    }
}

void TdlgNieuwDb::NieuwBedrijf()
{
    // A copy that the client dialog fills; the record takes it over after result 1 alone, so
    // cancelling there changes nothing.
    std::int32_t klant = rec_->KlantID;
    if (klant != 0 &&
        MessageDialog("Wilt u de gegevens van " + GetBedrijfsnaam(klant) + " bewerken?" + kCrLf +
                          "(kies Nee voor het invoeren van een nieuwe klant)",
                      mtConfirmation, mbJaNee, 0) != mrYes)
        klant = 0;
    // Has to be settled before the dialog runs, because that overwrites klant. With client 12 in
    // the record and the answer Nee, klant goes in as 0; if it comes back as 57, both KlantID and
    // NieuweKlantID become 57. After Ja, NieuweKlantID is left alone.
    const bool nieuw = klant == 0;
    const TWizardBedrijfsDialoog& dialoog = WizardBedrijfsDialoog();
    if (dialoog && dialoog(this, klant, 0, rec_->Periode) == 1) {
        rec_->KlantID = klant;
        if (nieuw) {
            rec_->NieuweKlantID = klant;
            // Stored already, before the wizard is finished: a start after the program ended meanwhile names it.
            ZetLoopMerkNieuweKlant(GetBedrijfsnaam(klant));
        }
    }
}

void TdlgNieuwDb::bbVolgendeClick()
{
    // Page Down calls this method as well, on either page, so the page is tested here and not just
    // through the hidden button.
    if (!rec_ || PageControl->currentWidget() != tshKiesBedrijfs)
        return;
    if (rbBestaand->isChecked())
        KiesBedrijf();
    else
        NieuwBedrijf();
    // Looks at the record and not at the last answer: a client chosen earlier lets the user go on
    // even after cancelling the chooser.
    if (rec_->KlantID != 0)
        GaNaarPagina(tshNaamAangifte);
}

void TdlgNieuwDb::bbVorigeClick()
{
    if (PageControl->currentWidget() != tshNaamAangifte || zonderVorige_)
        return;
    // Going back ticks the existing client, since the one in the record is in the database by now,
    // also when it was just made.
    rbBestaand->setChecked(true);
    GaNaarPagina(tshKiesBedrijfs);
}

void TdlgNieuwDb::bbVoltooienClick()
{
    if (!rec_ || PageControl->currentWidget() != tshNaamAangifte)
        return;
    // Read again from the field, so the record holds what is on the screen even if the program put
    // it there.
    rec_->Naam = VanQString(kgNaamAangifte->text());
    if (rec_->KlantID == 0) {
        Waarschuw("Geen bedrijf geselecteerd");
        GaNaarPagina(tshKiesBedrijfs);
        return;
    }
    // Stored before the next check, which asks whether this client already has a return for this
    // period.
    rec_->Periode = cbxLangBoekjaar->isChecked() ? kPeriodeTweedeBoekjaar : kPeriodeGeheelJaar;
    if (const std::string melding = BestaatAangifteMelding(rec_->KlantID, rec_->Periode); !melding.empty()) {
        Waarschuw(melding);
        return;
    }
    // ControleerAangifteNaam() sets fout to tell an error from a warning; either one stops the
    // finish. Going to the page again puts the cursor in the name with its text selected.
    bool fout = false;
    if (const std::string melding = ControleerAangifteNaam(rec_->Naam, fout); !melding.empty()) {
        MessageDialog(melding, fout ? mtError : mtWarning, mbOKAlleen, 0);
        GaNaarPagina(tshNaamAangifte);
        return;
    }
    if (beveiligd_) {
        // Without a readable group there is nothing to choose: the group error was shown when the wizard
        // started, so the wizard stays open without another message.
        if (cbxOpslagtabel->count() == 0)
            return;
        // Guards itemText() below, and catches the -1 of a box without a selection.
        if (groepindex_ < 0 || groepindex_ >= cbxOpslagtabel->count()) {
            Waarschuw("Kies een documentgroep.");
            NaarGeweigerdVeld(cbxOpslagtabel);
            return;
        }
        THlvDataModule* module = GetHlvDataModule();
        // The group is set as the last step, so a refusal by an earlier check leaves the current
        // group unchanged. An exception is shown and the wizard stays open for another choice.
        try {
            if (module)
                SetHuidigeOpslagtabel(*module, VanQString(cbxOpslagtabel->itemText(groepindex_)));
        } catch (const std::exception& e) {
            MessageDialog(e.what(), mtError, mbOKAlleen, 0);
            return;
        }
    }
    accept();
}

void TdlgNieuwDb::keyPressEvent(QKeyEvent* toets)
{
    // The key counts as handled even when the page does not allow the step, so it does not reach
    // the base class.
    if (toets->key() == Qt::Key_PageUp && toets->modifiers() == Qt::NoModifier) {
        bbVorigeClick();
        return;
    }
    if (toets->key() == Qt::Key_PageDown && toets->modifiers() == Qt::NoModifier) {
        bbVolgendeClick();
        return;
    }
    QDialog::keyPressEvent(toets);
}

void TdlgNieuwDb::done(int resultaat)
{
    // Accepting, cancelling and Escape all pass through done(), so the flag is put back however
    // the wizard ends.
    Gewijzigd = vorigeWijzigingsvlag_;
    QDialog::done(resultaat);
}

int ToonWizardNieuweAangifte(QWidget* eigenaar, TNieuwDbRec& rec)
{
    // The wizard edits a copy, which replaces the caller's record after a finish. When
    // Initialiseer() answers false, exec() is skipped and the caller sees an ordinary cancel.
    TNieuwDbRec kopie = rec;
    TdlgNieuwDb dialoog(eigenaar);
    if (!dialoog.Initialiseer(&kopie) || dialoog.exec() != QDialog::Accepted)
        return mrCancel;
    rec = kopie;
    return mrOk;
}

} // namespace halvorin
