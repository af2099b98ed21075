#include "workflow/ui/assessment_chooser.h"

#include "database/lookups.h"
#include "forms/hlv_form.h"
#include "foundation/ui/screen_routines_ui.h"
#include "workflow/ui/assessment_view_dialog.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/new_assessment_dialog.h"
#include "workflow/ui/interest_controls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

TdlgKiesAanslag::TdlgKiesAanslag(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgKiesAanslag"));
    NieuweAanslag = [](THlvAanslagRec& rec) { return VoerNieuweAanslagIn(rec); };
    ToonAanslag = [](std::int32_t id) { return ToonAanslagDialoog(id); };
    setWindowTitle(QStringLiteral("Kies aanslag"));
    auto* hoofd = new QVBoxLayout(this);
    LNaam = Label(this, "LNaam");
    LNaam->SetLabelOpmaak(loSubKop);
    hoofd->addWidget(LNaam);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Aanslag"),
                                QStringLiteral("Soort"), QStringLiteral("Belasting")});
    const QFontMetrics maat(font());
    // The number as every screen shows it, at its longest grouping, and the cell's margins: never cut.
    const int breedtes[] = {maat.horizontalAdvance(QStringLiteral("8888.88.888.W.88.88.888888")) + 16,
                            maat.horizontalAdvance(QStringLiteral("00-00-00000")),
                            maat.horizontalAdvance(QStringLiteral("Navorderingsaanslag (correctie)")),
                            maat.horizontalAdvance(QStringLiteral("VA VpB00")), 0};
    for (int i = 0; i < 4; ++i)
        ListView1->setColumnWidth(i, breedtes[i]);
    ListView1->setMinimumSize(breedtes[0] + breedtes[1] + breedtes[2] + breedtes[3] +
                                  maat.horizontalAdvance(QStringLiteral("Belasting9999999,99")) + 30,
                              maat.height() * 14);
    hoofd->addWidget(ListView1, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbOK = VoegKnopToe(this, knoppen, "bbOK", "OK");
    bbAnnuleren = VoegKnopToe(this, knoppen, "bbAnnuleren", "Annuleren");
    bbNieuw = VoegKnopToe(this, knoppen, "bbNieuw", "Nieuwe aanslag");
    bbOK->setDefault(true);
    hoofd->addLayout(knoppen);

    connect(bbOK, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOKClick(); }); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbNieuw, &QPushButton::clicked, this, [this] {
        VangUitzondering([this] { bbNieuwClick(); });
        // The button closes the chooser with OK whatever happened in the dialogs it ran.
        ZetModalResult(mrOk);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { VangUitzondering([this] { bbOKClick(); }); });
}

void TdlgKiesAanslag::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    blok_ = parameter ? static_cast<TKiesAanslagParameter*>(parameter) : &eigen_;
    blok_->GekozenAanslagID = 0;
    const THlvAangifteInfoRec& a = blok_->Aangifte;
    LNaam->SetCaption(GetKlantNaam(a.KlantID) + " - " + AangifteKeuzeLabel(a));
    VulLijst();
}

void TdlgKiesAanslag::VulLijst()
{
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    ids_.clear();
    for (const TAanslagKeuzeRegel& r : AanslagenVoorAangifte(blok_ ? blok_->Aangifte : eigen_.Aangifte)) {
        auto* item = new QTreeWidgetItem(ListView1);
        const std::string kolommen[] = {r.Nummer, r.Datum, r.Aanslag, r.Soort, r.Belasting};
        for (int i = 0; i < 5; ++i)
            item->setText(i, NaarQString(kolommen[i]));
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        ids_.push_back(r.ID);
    }
    // Each number, date, kind and tax shows whole: a column grows to its longest text with the margins the style
    // keeps around an item's text.
    const QFontMetrics maat(ListView1->font());
    const int marge = 2 * (ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) + 1) + 1;
    for (int kolom = 0; kolom < 4; ++kolom) {
        int breedte = ListView1->columnWidth(kolom);
        for (int rij = 0; rij < ListView1->topLevelItemCount(); ++rij)
            breedte = std::max(breedte, maat.horizontalAdvance(ListView1->topLevelItem(rij)->text(kolom)) + marge);
        ListView1->setColumnWidth(kolom, breedte);
    }
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    ListView1->setUpdatesEnabled(true);
}

void TdlgKiesAanslag::bbOKClick()
{
    QTreeWidgetItem* item = ListView1->currentItem();
    const int rij = item ? ListView1->indexOfTopLevelItem(item) : -1;
    blok_->GekozenAanslagID = rij >= 0 && rij < static_cast<int>(ids_.size()) ? ids_[static_cast<std::size_t>(rij)] : 0;
    ZetModalResult(mrOk);
}

void TdlgKiesAanslag::bbNieuwClick()
{
    THlvAanslagRec rec = NieuweAanslagVoorAangifte(blok_->Aangifte);
    if (!NieuweAanslag || NieuweAanslag(rec) != mrOk)
        return;
    if (ToonAanslag && ToonAanslag(rec.ID) == mrOk)
        blok_->GekozenAanslagID = rec.ID;
}

int KiesAanslag(const THlvAangifteInfoRec& aangifte, std::int32_t& gekozenAanslagID)
{
    TKiesAanslagParameter blok;
    blok.Aangifte = aangifte;
    const int resultaat =
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgKiesAanslag(e); }, &blok);
    gekozenAanslagID = blok.GekozenAanslagID;
    return resultaat;
}

} // namespace halvorin
