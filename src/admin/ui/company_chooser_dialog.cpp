/*
 * Shows companies in a list and writes the chosen one into a record owned by the caller.
 * Initialiseer has to come first: it keeps the pointer to that record, which serves as filter and
 * as result. Each run of the query asks the OnSetSQLStr callback for its text, built from the
 * record and sortering_, so a new sort order means changing sortering_ and calling BouwQuery. The
 * dialog also follows the height of the mouse pointer, to tell a double click on the titles from
 * one on a row.
 */
#include "admin/ui/company_chooser_dialog.h"

#include "admin/ui/db_list.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "admin/ui/context_help.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace halvorin {

namespace {

constexpr int kHelpContext = 3003;

// The company list: a title click sorts by the dialog's own rule instead of the list's stored sort.
class TKiesBedrijfLijst : public THlvDbLijst {
public:
    using THlvDbLijst::THlvDbLijst;
    std::function<void(int)> Sorteer;

protected:
    // The base method is not called, so the list's own sorting stays out of it; without a handler
    // a title click does nothing.
    void TitleClick(int kolom) override
    {
        if (Sorteer)
            Sorteer(kolom);
    }
};

} // namespace

TdlgKiesBedrijfs::TdlgKiesBedrijfs(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgKiesBedrijfs");
    setWindowTitle("Kies onderneming");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(760, 420);

    auto* lijst = new TKiesBedrijfLijst(this);
    lijst->Sorteer = [this](int kolom) { TitelKlik(kolom); };
    DBgridKlanten = lijst;
    DBgridKlanten->setObjectName("DBgridKlanten");
    // The list's name in the export question and on the worksheet.
    DBgridKlanten->Caption = "Kies onderneming";
    DBgridKlanten->VeldID = "KlantID";
    DBgridKlanten->VeldTypeKlant = "TypeKlant";
    DBgridKlanten->VeldSofiNum = "FiNumStr";
    // Letters typed in the list search the company names.
    DBgridKlanten->VeldKlantNaam = "Bedrijfsnaam";
    DBgridKlanten->ZokKleuren = true;
    DBgridKlanten->VasteSortering = true;
    DBgridKlanten->GeenQueryBijStart = true;
    DBgridKlanten->DefinieerKolommen({{"FiNumStr", 140, TUitlijning::Links, "Fiscaal nummer", true},
                                      {"KlantNummer", 140, TUitlijning::Links, "Klant nummer", true},
                                      {"Bedrijfsnaam", 140, TUitlijning::Links, "Bedrijfsnaam", true},
                                      {"Adres", 140, TUitlijning::Links, "Adres", true},
                                      {"Plaats", 140, TUitlijning::Links, "Plaats", true}});
    // Runs at each query and reads rec_ and sortering_ as they are then. Without a data module or
    // a record the SQL text is left as the list passed it.
    DBgridKlanten->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        if (THlvDataModule* module = GetHlvDataModule(); module && rec_)
            sql = BouwBedrijfSelectie(*module, *rec_, sortering_, parameters);
    };
    DBgridKlanten->OnDblClick = [this] { DubbelKlik(); };
    // Mouse events go to the viewports rather than to the list itself, so the rows and the titles
    // each need the filter.
    DBgridKlanten->viewport()->installEventFilter(this);
    DBgridKlanten->horizontalHeader()->viewport()->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusTekst = new QLabel(StatusBar);
    StatusBar->addWidget(StatusTekst, 1);

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbOk->setToolTip("Kies de geselecteerde persoon");
    bbCancel = new QPushButton("Annuleren", this);
    bbCancel->setToolTip("Terug zonder wijzigingen");
    bbHelp = new QPushButton("Help", this);
    bbHelp->setToolTip("Hulp bij dit scherm");
    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesBedrijfs::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [this] { VraagHelpContext(this, kHelpContext); });

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->addWidget(DBgridKlanten, 1);
    knoppen->setContentsMargins(6, 4, 6, 4);
    laag->addLayout(knoppen);
    laag->addWidget(StatusBar);
}

// The record must stay alive as long as the dialog is used, because only its address is kept.
void TdlgKiesBedrijfs::Initialiseer(TKiesBedrijfRec* rec)
{
    rec_ = rec;
    // Set before the query below, which sorts by it; a reused dialog thus starts again with the
    // same order.
    sortering_ = "Bedrijfsnaam DESC";
    // The list is set up once, while the query runs at each call.
    if (!DBgridKlanten->Geinitialiseerd())
        DBgridKlanten->Initialiseer();
    BouwQuery();
}

void TdlgKiesBedrijfs::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    // With the focus on the list, typed letters search the names right away.
    DBgridKlanten->setFocus();
}

// Each run puts the selection back on the first row, also after a change of sort order.
void TdlgKiesBedrijfs::BouwQuery()
{
    DBgridKlanten->UitvoerenQuery();
    if (!rec_)
        return;
    DBgridKlanten->ZetHuidigeRij(0);
    DBgridKlanten->scrollToTop();
    // The first row's KlantID goes into the record before the user has chosen anything, so a
    // caller must go by the dialog's result and not by a filled KlantID. Without rows the old
    // value stays.
    if (const ado::Value* id = DBgridKlanten->Veld(0, "KlantID"))
        rec_->KlantID = static_cast<std::int32_t>(id->AsInteger());
    StatusTekst->setText(NaarQString(BedrijfFilterTekst(*rec_)));
}

void TdlgKiesBedrijfs::TitelKlik(int kolom)
{
    if (kolom < 0 || kolom >= DBgridKlanten->KolomAantal())
        return;
    // The next order depends on the current one as well as on the clicked field, so the old text
    // is passed along.
    sortering_ = VolgendeBedrijfSortering(sortering_, DBgridKlanten->Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam);
    BouwQuery();
}

void TdlgKiesBedrijfs::bbOkClick()
{
    const int rij = DBgridKlanten->HuidigeRij();
    const ado::Value* id = DBgridKlanten->Veld(rij, "KlantID");
    // Tested before anything is written: without a row the dialog stays open and the record is
    // unchanged.
    if (DBgridKlanten->GetQuery().GetRecordCount() <= 0 || !id) {
        MessageDialog("Geen onderneming geselecteerd!", mtWarning, mbOKAlleen, 0);
        return;
    }
    if (rec_) {
        rec_->KlantID = static_cast<std::int32_t>(id->AsInteger());
        // The number comes from the field FiNummer, not from the column FiNumStr that the list
        // shows. A field that is absent leaves the record's value as it was.
        if (const ado::Value* v = DBgridKlanten->Veld(rij, "FiNummer"))
            rec_->FiNummer = v->AsText();
        if (const ado::Value* v = DBgridKlanten->Veld(rij, "Bedrijfsnaam"))
            rec_->Bedrijfsnaam = v->AsText();
    }
    accept();
}

bool TdlgKiesBedrijfs::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const auto soort = gebeurtenis->type();
    // Only these event types may be cast to QMouseEvent below.
    if (soort == QEvent::MouseMove || soort == QEvent::MouseButtonPress || soort == QEvent::MouseButtonDblClick) {
        auto* widget = static_cast<QWidget*>(object);
        // Both viewports count from their own top, so the position is converted to the list's
        // coordinates. If the rows start at 24, a point 5 pixels into them becomes 29, while 5
        // pixels into titles that start at 0 stays 5.
        const QPoint p = widget->mapTo(DBgridKlanten, static_cast<QMouseEvent*>(gebeurtenis)->position().toPoint());
        laatsteMuisY_ = p.y();
    }
    // The event is only observed and goes on to its widget, so selecting and sorting keep working.
    return QDialog::eventFilter(object, gebeurtenis);
}

// Uses the last recorded height: 18 is still on the titles, 19 accepts. The height starts at -1,
// so nothing is accepted before a mouse event has been recorded.
void TdlgKiesBedrijfs::DubbelKlik()
{
    // A double click on the titles (or Enter while the pointer stands there) does not accept.
    if (laatsteMuisY_ > 18)
        bbOkClick();
}

} // namespace halvorin
