/*
 * Builds three dialogs in code and moves values between their controls and data of the caller. The
 * search dialog copies its controls into the record on an accepted OK, whereas the settings dialog
 * writes at each toggle and relies on its done() override to roll back. The confirmation dialog
 * has no record: the caller fills its public labels and memo and reads the folder from Map(). The
 * first two keep a reference to the record they are given, so that record must outlive the dialog.
 */
#include "admin/ui/file_management_dialogs.h"

#include "forms/basis_form.h"
#include "forms/character_set_field.h"
#include "forms/date_field.h"
#include "forms/folder_chooser.h"
#include "forms/meaning_colours.h"
#include "forms/wait_cursor.h"
#include "foundation/date_routines.h"
#include "foundation/system_information.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// A date cell with a four-digit year, shown as "dd-mm-jjjj" and typed as a grid's date cell; empty when nothing
// is typed.
QLineEdit* DatumCel(QWidget* ouder, const char* naam)
{
    auto* cel = new QLineEdit(ouder);
    cel->setObjectName(naam);
    MaakDatumVeld(cel, '-');
    // The sample text has one digit more than "dd-mm-jjjj" (11 characters against 10), which with
    // the 12 extra pixels leaves room for the frame and the cursor.
    cel->setFixedWidth(cel->fontMetrics().horizontalAdvance("00-00-00000") + 12);
    return cel;
}

std::string DatumUitCel(const QLineEdit* cel)
{
    return DatumVeldWaarde(cel);
}

// Cuts the record's date after the second and fourth digit: "31122023" becomes "31-12-2023". A
// text of another length gives an empty cell, so an unset date shows as blank.
QString DatumNaarCel(const std::string& ddmmyyyy)
{
    return ddmmyyyy.size() == 8 ? NaarQString(ddmmyyyy.substr(0, 2) + "-" + ddmmyyyy.substr(2, 2) + "-" +
                                              ddmmyyyy.substr(4))
                                : QString();
}

// Looks for the word anywhere in the table text, case-sensitively, so a longer description that
// contains one of them counts as well.
bool IsVerouderdMedium(const std::string& tekst)
{
    for (const char* woord : {"BAPI", "DigiD", "Q-biljet"})
        if (tekst.find(woord) != std::string::npos)
            return true;
    return false;
}

} // namespace

// ---- Zoeken van aangiften.

TdlgSelectAangifte::TdlgSelectAangifte(TZoekvoorwaarden& zoek, QWidget* eigenaar) : QDialog(eigenaar), zoek_(zoek)
{
    setObjectName("dlgSelectAangifte");
    setWindowTitle("Zoeken van aangiften");
    kgBedrijfsnaam = new QLineEdit(this);
    kgBedrijfsnaam->setMaxLength(255);
    kgKlantnummer = new QLineEdit(this);
    kgKlantnummer->setMaxLength(10);
    kgFiNummer = new QLineEdit(this);
    kgFiNummer->setMaxLength(9);
    BeperkTotTekens(kgFiNummer, kCijferTekens);
    kgBestandsnaam = new QLineEdit(this);
    kgBestandsnaam->setMaxLength(50);
    kgVan = DatumCel(this, "kgVan");
    kgTot = DatumCel(this, "kgTot");
    cbStatus = new QComboBox(this);
    cbMedium = new QComboBox(this);
    cbMedium->setMinimumWidth(260);

    auto* criteria = new QGroupBox("Zoekvoorwaarden", this);
    auto* rooster = new QGridLayout(criteria);
    int rij = 0;
    // Adds one row and moves on, since rij is captured by reference. The cell spans columns 1 to 4
    // because the date row below puts four widgets there; that row raises rij itself, at its last
    // cell.
    const auto regel = [&](const char* label, QWidget* cel) {
        rooster->addWidget(new QLabel(label, criteria), rij, 0);
        rooster->addWidget(cel, rij++, 1, 1, 4);
    };
    regel("Bedrijfsnaam ", kgBedrijfsnaam);
    regel("Klantnummer", kgKlantnummer);
    regel("Fiscaalnummer ", kgFiNummer);
    regel("Bestandsnaam", kgBestandsnaam);
    rooster->addWidget(new QLabel("Gewijzigd", criteria), rij, 0);
    rooster->addWidget(new QLabel("tussen", criteria), rij, 1);
    rooster->addWidget(kgVan, rij, 2);
    rooster->addWidget(new QLabel("en", criteria), rij, 3);
    rooster->addWidget(kgTot, rij++, 4);
    regel("Aangiftestatus ", cbStatus);
    regel("Aangiftemedium", cbMedium);
    rooster->setColumnStretch(4, 1);

    auto* interpretatie = new QGroupBox("Interpretatie zoekvoorwaarden", this);
    rbAnd = new QRadioButton("Aan ALLE zoekvoorwaarden voldoen (AND)", interpretatie);
    rbOr = new QRadioButton("Aan \xC3\x89\xC3\x89N der zoekvoorwaarden voldoen (OR)", interpretatie);
    auto* radio = new QVBoxLayout(interpretatie);
    radio->addWidget(rbAnd);
    radio->addWidget(rbOr);

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Annuleer", this);
    bbWissen = new QPushButton("wissen", this);
    // Without this a focused button would take over as the default one, and Enter on it would
    // cancel or wipe instead of pressing OK.
    for (QPushButton* k : {bbCancel, bbWissen})
        k->setAutoDefault(false);
    connect(bbOk, &QPushButton::clicked, this, &TdlgSelectAangifte::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bbWissen, &QPushButton::clicked, this, &TdlgSelectAangifte::bbWissenClick);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbWissen);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);

    auto* laag = new QVBoxLayout(this);
    laag->addWidget(criteria);
    laag->addWidget(interpretatie);
    laag->addLayout(knoppen);
    Initialiseer();
}

void TdlgSelectAangifte::Initialiseer()
{
    kgBedrijfsnaam->setText(NaarQString(zoek_.Bedrijfsnaam));
    kgKlantnummer->setText(NaarQString(zoek_.Klantnummer));
    kgFiNummer->setText(NaarQString(zoek_.FiNummer));
    kgBestandsnaam->setText(NaarQString(zoek_.Bestandsnaam));
    kgVan->setText(DatumNaarCel(zoek_.GewijzigdVan));
    kgTot->setText(DatumNaarCel(zoek_.GewijzigdTot));
    // The status list has no entries in this program: the status never becomes a criterion.
    cbStatus->clear();
    cbMedium->clear();
    mediumLetters_.clear();
    // The blank first entry stands for "no medium asked". mediumLetters_ gets an empty string at
    // the same place, and the two lists must keep growing together: bbOkClick uses the index of
    // one in the other.
    cbMedium->addItem(QString());
    mediumLetters_.emplace_back();
    int gekozen = 0;
    for (const TVerzendMediumRec& m : VerzendMediumTabel()) {
        // A letter in the record that belongs to a skipped medium finds no match below, so the
        // blank entry is selected and the next OK stores an empty medium.
        if (m.Letter == '\0' || m.Tekst.empty() || IsVerouderdMedium(m.Tekst))
            continue;
        cbMedium->addItem(NaarQString(m.Tekst));
        mediumLetters_.emplace_back(1, m.Letter);
        // The entry just added is the last one. For the second medium kept, the list counts 3 with
        // the blank entry, so gekozen becomes 2, the same place as its letter.
        if (zoek_.AangifteMedium == mediumLetters_.back())
            gekozen = cbMedium->count() - 1;
    }
    cbMedium->setCurrentIndex(gekozen);
    (zoek_.Combinatie == 1 ? rbOr : rbAnd)->setChecked(true);
}

void TdlgSelectAangifte::bbWissenClick()
{
    // Resets the caller's record itself and then fills the controls from it, so an emptied dialog
    // is shown by the same path as a freshly opened one.
    zoek_ = TZoekvoorwaarden();
    Initialiseer();
    cbStatus->setCurrentIndex(cbStatus->count() > 0 ? 0 : -1);
    cbMedium->setCurrentIndex(0);
}

void TdlgSelectAangifte::bbOkClick()
{
    // Both dates are checked before the first field of zoek_ is written, so a refusal of the
    // second leaves the record whole. Returning without done() keeps the dialog open.
    for (QLineEdit* cel : {kgVan, kgTot}) {
        const std::string datum = DatumUitCel(cel);
        // An empty cell passes: that side of the period is then no limit to check. The length is
        // tested first, so IsGeldigeDatumTekst gets eight characters here.
        if (!datum.empty() && (datum.size() != 8 || !IsGeldigeDatumTekst(datum))) {
            MessageDialog("Ongeldige datum: " + VanQString(cel->text()), mtError, mbOKAlleen, 0);
            NaarGeweigerdVeld(cel);
            return;
        }
        // A date the cell cannot hold (a year outside 1890 .. 2090) is refused as a grid's date cell refuses it.
        std::string melding;
        if (ControleerDatumVeld(cel, melding) != 0) {
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
            NaarGeweigerdVeld(cel);
            return;
        }
    }
    zoek_.Bedrijfsnaam = VanQString(kgBedrijfsnaam->text());
    zoek_.Klantnummer = VanQString(kgKlantnummer->text());
    zoek_.FiNummer = VanQString(kgFiNummer->text());
    zoek_.Bestandsnaam = VanQString(kgBestandsnaam->text());
    zoek_.GewijzigdVan = DatumUitCel(kgVan);
    zoek_.GewijzigdTot = DatumUitCel(kgTot);
    const int medium = cbMedium->currentIndex();
    // Index 0 is the blank entry and -1 is Qt's "nothing selected"; both give an empty string,
    // which Initialiseer shows as the blank entry again.
    zoek_.AangifteMedium = medium > 0 && medium < static_cast<int>(mediumLetters_.size())
                               ? mediumLetters_[static_cast<std::size_t>(medium)]
                               : std::string();
    zoek_.Combinatie = rbOr->isChecked() ? 1 : 0;
    done(mrOk);
}

// ---- Instellingen bestandsbeheer.

TdlgInstellingenBB::TdlgInstellingenBB(TBBInstellingen& instellingen, QWidget* eigenaar)
    : QDialog(eigenaar), instellingen_(instellingen), kopie_(instellingen)
{
    // kopie_ was filled in the initialiser list, before a control could write to the record, so it
    // holds the values to go back to.
    setObjectName("dlgInstellingenBB");
    setWindowTitle("Instellingen bestandsbeheer");
    cbAssOfAcc = new QCheckBox("Alleen aangiften waarvoor u de assistent of accordant bent laten zien", this);
    cbGeenConv = new QCheckBox("Geen geconverteerde aangiften laten zien", this);
    cbPartners = new QCheckBox("Geen aangiften van partners laten zien", this);
    cbAssOfAcc->setChecked(instellingen_.AssOfAcc == 1);
    // This box is ticked for each value but 0, the other two for exactly 1: a stored 2 shows here
    // as ticked and there as not ticked.
    cbGeenConv->setChecked(instellingen_.GeenConv != 0);
    cbPartners->setChecked(instellingen_.Partners == 1);
    cbGeenConv->setVisible(instellingen_.GeenConvZichtbaar);
    cbPartners->setVisible(instellingen_.PartnersZichtbaar);
    // The boxes are connected after they got their first state, so opening the dialog writes
    // nothing. A stored value stays as it is until the user toggles its box.
    connect(cbAssOfAcc, &QCheckBox::toggled, this, [this](bool aan) { instellingen_.AssOfAcc = aan ? 1 : 0; });
    connect(cbGeenConv, &QCheckBox::toggled, this, [this](bool aan) { instellingen_.GeenConv = aan ? 1 : 0; });
    connect(cbPartners, &QCheckBox::toggled, this, [this](bool aan) { instellingen_.Partners = aan ? 1 : 0; });

    // The order of names is kept in the record but not offered in this program.
    auto* namen = new QGroupBox(this);
    rbVoorletters = new QRadioButton("Voorletters eerst (J. Jansen)", namen);
    rbAchternaam = new QRadioButton("Achternaam eerst (Jansen, J.)", namen);
    auto* namenLaag = new QVBoxLayout(namen);
    namenLaag->addWidget(rbVoorletters);
    namenLaag->addWidget(rbAchternaam);
    (instellingen_.WeergaveNamen == 1 ? rbAchternaam : rbVoorletters)->setChecked(true);
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // rbVoorletters unticks this one and writes 0.
    connect(rbAchternaam, &QRadioButton::toggled, this,
            [this](bool aan) { instellingen_.WeergaveNamen = aan ? 1 : 0; });
    namen->hide();

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Cancel", this);
    bbCancel->setAutoDefault(false);
    connect(bbOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(cbAssOfAcc);
    laag->addWidget(cbGeenConv);
    laag->addWidget(cbPartners);
    laag->addWidget(namen);
    laag->addStretch();
    laag->addLayout(knoppen);
}

void TdlgInstellingenBB::done(int resultaat)
{
    // Escape and closing the window arrive here too, through QDialog::reject(), with a result that
    // is not mrOk. The record is restored before the base class announces the end, so whoever
    // listens for that sees the old values.
    if (resultaat != mrOk)
        instellingen_ = kopie_;
    QDialog::done(resultaat);
}

// ---- Bevestiging.

TfrmBevestigKeuze::TfrmBevestigKeuze(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("frmBevestigKeuze");
    // With CustomizeWindowHint the title bar gets just what is named here, so it has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Lkop = new QLabel(this);
    LVraag = new QLabel(this);
    LVraag->setWordWrap(true);
    LDirectory = new QLabel(this);
    QFont attentie = LDirectory->font();
    attentie.setBold(true);
    LDirectory->setFont(attentie);
    ZetTekstBetekenis(LDirectory, TTekstBetekenis::Waarschuwing);
    // Neither ZetMap() nor MapVerplicht makes this label or bbKiesDirectory visible; a caller that
    // wants a folder shows them itself.
    LDirectory->hide();
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont vast("Courier New");
    vast.setStyleHint(QFont::Monospace);
    Memo->setFont(vast);
    // Lines do not wrap, so the width is made to fit 44 characters. It is measured after
    // setFont(), because the metrics follow the font then in force.
    Memo->setMinimumWidth(Memo->fontMetrics().horizontalAdvance(QString(44, 'x')) + 30);

    bbJa = new QPushButton("&Ja", this);
    bbJa->setDefault(true);
    bbNee = new QPushButton("&Nee", this);
    bbKiesDirectory = new QPushButton("Wijzig opslaggebied", this);
    bbKiesDirectory->hide();
    bbHelp = new QPushButton("&Help", this);
    bbHelp->hide();
    for (QPushButton* k : {bbNee, bbKiesDirectory, bbHelp})
        k->setAutoDefault(false);
    connect(bbJa, &QPushButton::clicked, this, &TfrmBevestigKeuze::bbJaClick);
    connect(bbNee, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(bbKiesDirectory, &QPushButton::clicked, this, &TfrmBevestigKeuze::bbKiesDirectoryClick);

    // VraagDir takes the starting folder and gives the answer in the same argument, so the start
    // is copied in first. gekozen can therefore be filled after a refusal as well; the result
    // tells whether it counts.
    KiesMap = [](const std::string& kop, const std::string& begin, std::string& gekozen) {
        gekozen = begin;
        return VraagDir(kop, gekozen, "");
    };

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbKiesDirectory);
    knoppen->addStretch();
    knoppen->addWidget(bbJa);
    knoppen->addWidget(bbNee);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(Lkop);
    laag->addWidget(Memo, 1);
    laag->addWidget(LDirectory);
    laag->addWidget(LVraag);
    laag->addLayout(knoppen);
    resize(440, 360);
}

void TfrmBevestigKeuze::ZetMap(const std::string& map)
{
    // An empty folder stays empty and skips the path conversion, because bbJaClick reads an empty
    // map_ as "none chosen".
    map_ = map.empty() ? std::string() : UNCPadZonderSlash(map);
    LDirectory->setText(NaarQString(DisplayPath(map_)));
}

void TfrmBevestigKeuze::bbKiesDirectoryClick()
{
    std::string gekozen;
    // Calling an empty std::function throws, hence the first test. When no folder is chosen, map_
    // keeps its earlier value.
    if (KiesMap && KiesMap("Opslaggebied uit te nemen aangiften", map_, gekozen))
        ZetMap(gekozen);
}

void TfrmBevestigKeuze::bbJaClick()
{
    // Without a usable folder the chooser opens once and the test is repeated: an existing folder
    // goes straight on to mrYes, otherwise the dialog stays open. The test for empty is needed
    // beside exists(), since a QDir with an empty path means the current directory, which would
    // pass. With MapVerplicht off the folder is not looked at.
    if (MapVerplicht && (map_.empty() || !QDir(NaarQString(map_)).exists())) {
        bbKiesDirectoryClick();
        if (map_.empty() || !QDir(NaarQString(map_)).exists())
            return;
    }
    done(mrYes);
}

void TfrmBevestigKeuze::keyPressEvent(QKeyEvent* toets)
{
    // HelpContext 0 means there is no help page; F1 then goes to the base class like other keys.
    if (toets->key() == Qt::Key_F1 && HelpContext != 0) {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Context;
        aanvraag.context = HelpContext;
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
        return;
    }
    QDialog::keyPressEvent(toets);
}

} // namespace halvorin
