#include "admin/ui/document_properties_dialog.h"

#include "admin/document_properties.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/return_write_guard.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "forms/basis_form.h"
#include "forms/meaning_colours.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace halvorin {

TdlgDocumentEigenschappen::TdlgDocumentEigenschappen(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgDocumentEigenschappen");
    setWindowTitle("Document eigenschappen");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    kgNaamDoc = new QLineEdit(this);
    kgNaamDoc->setObjectName("kgNaamDoc");
    kgNaamDoc->setMaxLength(255);
    kgOmsch = new QLineEdit(this);
    kgOmsch->setObjectName("kgOmsch");
    kgOmsch->setMaxLength(50);
    LOpslagtabel = new QLabel("Documentgroep", this);
    cbxOpslagtabel = new QComboBox(this);
    cbxOpslagtabel->setObjectName("cbxOpslagtabel");
    LDataangemaakt = new QLabel(this);
    LDataangemaakt->setObjectName("LDataangemaakt");
    LDatGewijzigd = new QLabel(this);
    LDatGewijzigd->setObjectName("LDatGewijzigd");
    L2keer = new QLabel(this);
    L2keer->setObjectName("L2keer");
    LFlag = new QLabel(this);
    LFlag->setObjectName("LFlag");
    // Bold through a font that sets only the weight: the size still follows the dialog's.
    QFont vet;
    vet.setBold(true);
    for (QLabel* l : {L2keer, LFlag}) {
        ZetTekstBetekenis(l, TTekstBetekenis::Waarschuwing);
        l->setFont(vet);
    }
    emGebruikers = new QPlainTextEdit(this);
    emGebruikers->setObjectName("emGebruikers");
    emGebruikers->setReadOnly(true);
    emGebruikers->setFont(QFont("Courier New", 9));
    emGebruikers->setLineWrapMode(QPlainTextEdit::NoWrap);
    emGebruikers->setMinimumWidth(560);
    bbOk = new QPushButton("OK", this);
    bbOk->setObjectName("bbOk");
    bbOk->setToolTip("Sla de wijzigingen op en sluit het scherm");
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Annuleren", this);
    bbCancel->setObjectName("bbCancel");
    bbCancel->setToolTip("Sluit het scherm zonder de wijzigingen op te slaan");
    connect(bbOk, &QPushButton::clicked, this, &TdlgDocumentEigenschappen::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Only the allowed characters can be typed into the name.
    connect(kgNaamDoc, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        const QString schoon = NaarQString(AlleenDocumentNaamTekens(VanQString(tekst)));
        if (schoon != tekst) {
            const int plek = kgNaamDoc->cursorPosition() - static_cast<int>(tekst.size() - schoon.size());
            kgNaamDoc->setText(schoon);
            kgNaamDoc->setCursorPosition(std::max(0, plek));
        }
        UpdateTekst();
    });

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel("Naam document", this), 0, 0);
    raster->addWidget(kgNaamDoc, 0, 1);
    raster->addWidget(L2keer, 0, 2);
    raster->addWidget(new QLabel("Omschrijving", this), 1, 0);
    raster->addWidget(kgOmsch, 1, 1);
    raster->addWidget(LOpslagtabel, 2, 0);
    raster->addWidget(cbxOpslagtabel, 2, 1);
    raster->addWidget(new QLabel("Datum aangemaakt", this), 3, 0);
    raster->addWidget(LDataangemaakt, 3, 1);
    raster->addWidget(new QLabel("Datum gewijzigd", this), 4, 0);
    raster->addWidget(LDatGewijzigd, 4, 1);
    raster->addWidget(LFlag, 5, 0, 1, 3);
    raster->setColumnStretch(1, 1);
    auto* koppen = new QHBoxLayout;
    auto* kop = new QLabel(NaarQString(PadRightSpaces("Gebruiker", 30) + PadRightSpaces("Eerste gebruik", 15) +
                                       "Laatste gebruik"),
                           this);
    kop->setFont(emGebruikers->font());
    koppen->addWidget(kop);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(raster);
    laag->addLayout(koppen);
    laag->addWidget(emGebruikers, 1);
    laag->addLayout(knoppen);
}

void TdlgDocumentEigenschappen::Initialiseer(std::int32_t documentID)
{
    if (!GetDocument(documentID, rec_, true))
        throw std::runtime_error("document met DocNr = " + std::to_string(documentID) + " niet gevonden");
    THlvDataModule& module = *GetHlvDataModule();
    cbxOpslagtabel->clear();
    beveiligd_ = IsBeveiligdeDatabase(module);
    LOpslagtabel->setVisible(beveiligd_);
    cbxOpslagtabel->setVisible(beveiligd_);
    if (beveiligd_) {
        std::vector<std::string> groepen;
        if (!GetUserAccounts(module, module.HuidigeGebruiker.Gebruikersnaam, groepen, false, false))
            ErrorMessage("Fout bij halen opslagtabellen:\n\r" + module.LaatsteFout, mtError, mbOKAlleen, 0, false);
        for (const std::string& g : groepen)
            cbxOpslagtabel->addItem(NaarQString(g));
        cbxOpslagtabel->setCurrentIndex(cbxOpslagtabel->findText(NaarQString(DocumentgroepVanOpslagtabel(rec_.Blobtabel))));
    }
    LDataangemaakt->setText(NaarQString(EigenschapDatumTekst(rec_.DatumInvoer)));
    LDatGewijzigd->setText(NaarQString(EigenschapDatumTekst(rec_.DatumMutatie)));
    LFlag->setText(NaarQString(DocumentFlagTekst(rec_.Flag)));
    kgNaamDoc->setText(NaarQString(AlleenDocumentNaamTekens(ZonderExtensie(rec_.Bestandsnaam))));
    kgOmsch->setText(NaarQString(rec_.Omschrijving));
    L2keer->setText(NaarQString(BeginHint(rec_)));
    std::string regels;
    try {
        for (const std::string& r : DocumentGebruikersRegels(documentID))
            regels += r + "\n";
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij ophalen DocumentenGebruikers\r\n") + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
    emGebruikers->setPlainText(NaarQString(regels));
    emGebruikers->setVerticalScrollBarPolicy(emGebruikers->blockCount() > 6 ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
}

void TdlgDocumentEigenschappen::UpdateTekst()
{
    L2keer->setText(NaarQString(DubbelHint(VanQString(kgNaamDoc->text()), rec_, VanQString(L2keer->text()))));
}

void TdlgDocumentEigenschappen::bbOkClick()
{
    const std::string naam = VanQString(kgNaamDoc->text());
    if (const std::string melding = ControleerDocumentNaam(naam, rec_); !melding.empty()) {
        MessageDialog(melding, mtWarning, mbOKAlleen, 0);
        NaarGeweigerdVeld(kgNaamDoc);
        return;
    }
    if (beveiligd_ && cbxOpslagtabel->currentIndex() >= 0) {
        const std::string tabel = "HlvB_" + VanQString(cbxOpslagtabel->currentText());
        if (!GelijkZonderHoofdletters(Trim(tabel), Trim(rec_.Blobtabel)) &&
            MessageDialog("Weet u zeker dat u het document naar een andere \r\ndocumentgroep wilt verplaatsen?",
                          mtConfirmation, mbJaNee, 0) == mrYes) {
            try {
                VerplaatsNaarGroep(rec_, tabel);
                GetDocument(rec_.ID, rec_, true);
            } catch (const std::exception& e) {
                ErrorMessage(std::string("Fout bij verplaatsen naar andere documentgroep:\r\n") + e.what(), mtError,
                             mbOKAlleen, 0, false);
            }
        }
    }
    try {
        BewaarDocumentNaam(rec_, naam, VanQString(kgOmsch->text()));
    } catch (const TAangifteGeweigerd& e) {
        // Another program holds the return: nothing is stored, and the user is told who.
        GetDocument(rec_.ID, rec_, true);
        MessageDialog(e.what(), mtWarning, mbOKAlleen, 0);
        return;
    } catch (const std::exception& e) {
        // The database refused the name otherwise: said in its words; the dialog stays, with what the user typed.
        MessageDialog(e.what(), mtWarning, mbOKAlleen, 0);
        return;
    }
    done(1);
}

int ToonDocumentEigenschappen(QWidget* eigenaar, std::int32_t documentID)
{
    TdlgDocumentEigenschappen dialoog(eigenaar);
    dialoog.Initialiseer(documentID);
    return dialoog.exec();
}

} // namespace halvorin
