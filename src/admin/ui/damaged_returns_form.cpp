/*
 * Lets the user tick damaged returns and has the ticked ones deleted. ToonBeschadigd makes the
 * form, Vul fetches the documents into documenten_ and makes one row for each, and the form is
 * shown only when there are rows. A row carries its index in documenten_, which bbOKClick uses to
 * get from a tick back to the document. Search and deletion both work on the data module from
 * GetHlvDataModule, which must exist before Vul is called.
 */
#include "admin/ui/damaged_returns_form.h"

#include "database/data_module.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Used twice: as the first line of the explanation and as the message when OK is pressed with
// nothing ticked.
constexpr const char* kZetVinkjes = "Zet (een) vinkje(s) om te verwijderen aangiften te selecteren.";

} // namespace

TFrmA2Client::TFrmA2Client(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("FrmA2Client");
    setWindowTitle("Verwijderen geselecteerde beschadigde aangifte");
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHeaderLabels({"Geselecteerd", "Bestandsnaam"});
    ListView1->setColumnWidth(0, 100);
    sbSelectAll = new QPushButton("Alles selecteren", this);
    sbSelectAll->setObjectName("sbSelectAll");
    SpeedButton1 = new QPushButton("Copy lijst", this);
    SpeedButton1->setObjectName("SpeedButton1");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Annuleeren", this);
    Button2->setObjectName("Button2");
    // Button1 keeps the auto-default that a dialog gives its push buttons, so Enter presses OK.
    for (QPushButton* k : {sbSelectAll, SpeedButton1, Button2})
        k->setAutoDefault(false);
    connect(sbSelectAll, &QPushButton::clicked, this, &TFrmA2Client::sbSelectAllClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmA2Client::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TFrmA2Client::bbOKClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* omschrijving = new QGroupBox("Omschrijving", this);
    auto* memo = new QPlainTextEdit(omschrijving);
    memo->setReadOnly(true);
    memo->setPlainText(QString(kZetVinkjes) +
                       "\n\nIn sommige versies van Kelvra2006 (versie 2.1, 3.0 en 3.01) kunnen \n"
                       "aangiften bij het nieuw aanmaken beschadigd zijn. \n"
                       "Deze aangiften zijn leeg, maar zij verhinderen het opnieuw aanmaken van \n"
                       "een ONbeschadigde aangifte omdat zij niet in Bestandsbeheer te zien zijn.\n\n"
                       "Beschadigde aangiften kunnen hier verwijderd worden.\n"
                       "Dit is nodig om daarna een nieuwe ONbeschadigede aangiffte te kunnen \naanmakenmaken.");
    auto* memoLaag = new QVBoxLayout(omschrijving);
    memoLaag->addWidget(memo);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(sbSelectAll);
    knoppen->addWidget(SpeedButton1);
    knoppen->addStretch();
    knoppen->addWidget(Button1);
    knoppen->addWidget(Button2);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(ListView1, 1);
    laag->addWidget(omschrijving);
    laag->addLayout(knoppen);
    resize(560, 460);
}

bool TFrmA2Client::Vul(const std::string& soort)
{
    // The rows and documenten_ are replaced together, because the indexes stored in the rows are
    // valid only for this search result.
    ListView1->clear();
    documenten_ = ZoekBeschadigdeAangiften(*GetHlvDataModule(), soort);
    if (documenten_.empty()) {
        MessageDialog("Geen beschadigde aangifte gevonden.", mtInformation, mbOKAlleen, 0);
        return false;
    }
    for (std::size_t i = 0; i < documenten_.size(); ++i) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The box is drawn only once a check state is set; the flag above merely lets the user
        // change it.
        item->setCheckState(0, Qt::Unchecked);
        item->setText(1, NaarQString(documenten_[i].Bestandsnaam));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    return true;
}

void TFrmA2Client::sbSelectAllClick()
{
    // alles_ remembers the last click, not the state of the boxes: the first click ticks all rows,
    // the next unticks all, whatever the user ticked by hand in between.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(0, alles_ ? Qt::Unchecked : Qt::Checked);
    alles_ = !alles_;
}

void TFrmA2Client::SpeedButton1Click()
{
    QString tekst;
    // Takes every row, ticked or not, one file name a line, with a line end after the last one
    // too.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        tekst += ListView1->topLevelItem(i)->text(1) + "\n";
    QGuiApplication::clipboard()->setText(tekst);
}

void TFrmA2Client::bbOKClick()
{
    int gedaan = 0;
    bool fout = false;
    // Stops at the first failure. With three ticks of which the second fails, gedaan is 1, the
    // third is not tried and the form still closes; if the first fails, gedaan is 0 and the form
    // stays open without a message from here.
    for (int i = 0; i < ListView1->topLevelItemCount() && !fout; ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        const TBeschadigdDocument& document = documenten_[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())];
        if (VerwijderBeschadigdeAangifte(*GetHlvDataModule(), document))
            ++gedaan;
        else
            fout = true;   // reported; the documents done so far stay done
    }
    if (gedaan > 0)
        accept();
    else if (!fout)
        MessageDialog(kZetVinkjes, mtInformation, mbOKAlleen, 0);
}

void ToonBeschadigd(QWidget* eigenaar, const std::string& soort)
{
    TFrmA2Client form(eigenaar);
    // Vul has already told the user when there is nothing to show, so false needs no handling
    // here.
    if (form.Vul(soort))
        form.exec();
}

} // namespace halvorin
