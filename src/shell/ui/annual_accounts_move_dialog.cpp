/*
 * Asks in which direction annual-account figures move between the year columns and whether the
 * source is emptied, then passes both choices to the profit component. The dialog holds no figures
 * itself, so Initialiseer must have delivered the component before OK can move anything. OK runs
 * OKBtnClick and then closes with mrOk; Cancel closes with mrCancel without a move.
 */
#include "shell/ui/annual_accounts_move_dialog.h"

#include "forms/radio_group.h"
#include "forms/wait_cursor.h"
#include "foundation/ui/deferred_work.h"
#include "profit/winst_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorin {

TDlgJaarstukVerplaats::TDlgJaarstukVerplaats(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("DlgJaarstukVerplaats"));
    setWindowTitle(QStringLiteral("Cijfer verplaatsing binnen een jaarstuk"));
    auto* hoofd = new QVBoxLayout(this);
    auto* groep = new QGroupBox(QStringLiteral("Selecteer de richting"), this);
    auto* groepLaag = new QVBoxLayout(groep);
    rgRichting = new THlvRadioGroup(groep);
    rgRichting->setObjectName(QStringLiteral("rgRichting"));
    rgRichting->SetOldHorzSizingMethod(false);
    rgRichting->SetArrangement(baVertical);
    // OKBtnClick tells the directions apart by index, so the order of these two items is fixed.
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    rgRichting->SetItems({"Verplaats cijfers begin jaar naar eind jaar (balans) en vorig jaar naar dit jaar (V&&W)",
                          "Verplaats cijfers eind jaar naar begin jaar (balans) en dit jaar naar vorig jaar (V&&W)"});
    rgRichting->ArrangeButtons(true);
    rgRichting->setMinimumSize(rgRichting->size());
    rgRichting->SetItemIndex(0);
    groepLaag->addWidget(rgRichting);
    hoofd->addWidget(groep);
    cbNullify = new QCheckBox(QStringLiteral("Verwijder de bron na verplaatsing"), this);
    cbNullify->setObjectName(QStringLiteral("cbNullify"));
    cbNullify->setChecked(true);
    hoofd->addWidget(cbNullify);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    const auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QLatin1String(naam));
        knoppen->addWidget(b);
        return b;
    };
    OKBtn = knop("OKBtn", "OK");
    HelpBtn = knop("HelpBtn", "&Help");
    CancelBtn = knop("CancelBtn", "Annuleren");
    hoofd->addLayout(knoppen);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        VangUitzondering([this] { OKBtnClick(); });
        ZetModalResult(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
}

TDlgJaarstukVerplaats::~TDlgJaarstukVerplaats() = default;

void TDlgJaarstukVerplaats::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    // The cast from void* checks nothing: the caller must pass a THlvWinstData pointer. With a
    // null pointer OKBtnClick moves nothing and returns false.
    winst_ = static_cast<THlvWinstData*>(parameter);
}

void TDlgJaarstukVerplaats::SetHelpContext()
{
    HelpContextString = "Jaarstuk_data_verplaatsing";
}

bool TDlgJaarstukVerplaats::OKBtnClick()
{
    TWachtCursor wacht;
    // Has to come before the move, which would otherwise work without the values still being
    // entered on the current page. The test is needed because calling an empty std::function
    // throws.
    if (ToonStandaardPagina)
        ToonStandaardPagina();
    LaatSchermBij();
    if (!winst_)
        return false;
    // The first item moves towards this year (end of year), the second towards last year (start of year).
    return winst_->MoveYearColumns(rgRichting->ItemIndex() != 1, cbNullify->isChecked());
}

} // namespace halvorin
