#include "admin/ui/quick_search_dialog.h"

#include "admin/return_choice.h"
#include "admin/ui/db_list.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "admin/ui/context_help.h"
#include "foundation/ini_file.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

constexpr const char* kSectie = "OpenDirect";
constexpr const char* kSleutel = "Zoekvoorwaarde";
constexpr int kHelpContext = 3011;

// Whether the user has the administration program's role (always so in an unsecured database).
bool MagAlleBestanden()
{
    THlvDataModule* module = GetHlvDataModule();
    return !module || IsQobOp(*module);
}

} // namespace

TdlgSnelZoeken::TdlgSnelZoeken(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgSnelZoeken");
    setWindowTitle("Snel zoeken");

    LabeledEdit1Label = new QLabel("Bedrijfsnaam", this);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName("LabeledEdit1");
    LabeledEdit1->setMinimumWidth(300);
    LabeledEdit1Label->setBuddy(LabeledEdit1);

    rgZoekVoorwaarde = new QGroupBox("Selecteer op", this);
    rgKnoppen = new QButtonGroup(this);
    auto* raster = new QGridLayout(rgZoekVoorwaarde);
    for (int i = 0; i < 4; ++i) {
        auto* knop = new QRadioButton(rgZoekVoorwaarde);
        rgKnoppen->addButton(knop, i);
        raster->addWidget(knop, i % 2, i / 2);
    }
    connect(rgKnoppen, &QButtonGroup::idClicked, this, &TdlgSnelZoeken::VeldGekozen);

    lbestandslijst = new QLabel("(F12 = alle bestanden)", this);

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Annuleren", this);
    bbBestandsbeheer = new QPushButton("Bestandsbeheer...", this);
    bbBestandsbeheer->setToolTip("Open document via bestandsbeheer");
    bbHelp = new QPushButton("Help", this);
    connect(bbOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbBestandsbeheer, &QPushButton::clicked, this, [this] { done(4); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { VraagHelpContext(this, kHelpContext); });

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbBestandsbeheer);
    knoppen->addStretch();
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(LabeledEdit1Label);
    laag->addWidget(LabeledEdit1);
    laag->addWidget(rgZoekVoorwaarde);
    laag->addWidget(lbestandslijst);
    laag->addLayout(knoppen);
    setFixedSize(sizeHint());
}

std::string TdlgSnelZoeken::GetZoekWaarde() const
{
    return VanQString(LabeledEdit1->text());
}

void TdlgSnelZoeken::SetZoekWaarde(const std::string& waarde)
{
    LabeledEdit1->setText(NaarQString(waarde));
}

std::string TdlgSnelZoeken::GetZoekVeld() const
{
    return VanQString(LabeledEdit1Label->text());
}

void TdlgSnelZoeken::SetZoekVeld(const std::string& veld)
{
    LabeledEdit1Label->setText(NaarQString(veld));
}

int TdlgSnelZoeken::GekozenItem() const
{
    return rgKnoppen->checkedId();
}

void TdlgSnelZoeken::showEvent(QShowEvent* gebeurtenis)
{
    laden_ = true;
    for (int i = 0; i < 4; ++i)
        rgKnoppen->button(i)->setText(kZoekVelden[i]);
    std::string veld = "Bedrijfsnaam";
    if (TIniFile* ini = LijstGebruikersIni())
        veld = ini->ReadString(kSectie, kSleutel, veld);
    SetZoekVeld(veld);
    // A stored text that is none of the items leaves every item unchecked.
    rgKnoppen->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        rgKnoppen->button(i)->setChecked(veld == kZoekVelden[i]);
    rgKnoppen->setExclusive(true);
    lbestandslijst->setVisible(MagAlleBestanden());
    laden_ = false;
    QDialog::showEvent(gebeurtenis);
}

void TdlgSnelZoeken::VeldGekozen(int item)
{
    if (laden_ || item < 0 || item > 3)
        return;
    SetZoekVeld(kZoekVelden[item]);
    if (TIniFile* ini = LijstGebruikersIni())
        ini->WriteString(kSectie, kSleutel, GetZoekVeld());
}

void TdlgSnelZoeken::keyPressEvent(QKeyEvent* toets)
{
    switch (toets->key()) {
    case Qt::Key_F2: done(4); return;
    case Qt::Key_F12:
        if (MagAlleBestanden())
            done(5);
        return;
    case Qt::Key_Escape: done(2); return;
    default: QDialog::keyPressEvent(toets);
    }
}

void TdlgSnelZoeken::done(int resultaat)
{
    // A fiscal number is checked whatever closes the dialog, Cancel included.
    if (GetZoekVeld() == "Finummer") {
        const std::string cijfers = SnelZoekFiNummer(GetZoekWaarde());
        SetZoekWaarde(cijfers);
        if (!SnelZoekFiNummerOk(cijfers)) {
            MessageDialog(SnelZoekFiNummerMelding(cijfers), mtWarning, mbOKAlleen, 0);
            return;
        }
    }
    QDialog::done(resultaat);
}

} // namespace halvorin
