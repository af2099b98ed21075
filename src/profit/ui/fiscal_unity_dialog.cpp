/*
 * Builds a read-only grid of members with a totals grid under it and fills both from one row. The
 * row arrives through SetRow or the start parameter. InitVarList then asks it for its member list,
 * binds the grid cells straight to that list and sums the four amount columns into Totalen.
 * Because the cells point into leden_ and Totalen, both must keep their place for as long as the
 * bindings are in use. Plaats runs again after filling, since the number of rows decides the
 * height.
 */
#include "profit/ui/fiscal_unity_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"

#include <QLabel>

namespace halvorin {

namespace {

constexpr int kZichtbaar = 10;
constexpr int kLinks = 10;
constexpr int kGridTop = 44;

QLabel* Kop(QWidget* ouder, const QString& tekst, int x, int y, int breedte, Qt::Alignment uitlijning)
{
    auto* label = new QLabel(tekst, ouder);
    label->setAlignment(uitlijning | Qt::AlignTop);
    label->setGeometry(x, y, breedte, 32);
    return label;
}

} // namespace

TCommDlg::TCommDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Specificatie voor fiscale eenheid"));
    KG1 = new TKolomGrid(this);
    KG1->Model().ZetFixedRows(0);
    KG1->Model().ZetAfmetingen(5, 1, 5, 1);
    KG1->Kolom(0).SetValidatie(valTekst);
    KG1->Kolom(0).SetMaxKars(30);
    kgTotalen = new TKolomGrid(this);
    kgTotalen->Model().ZetFixedRows(0);
    kgTotalen->Model().ZetAfmetingen(4, 1, 4, 1);
    // Column 0 of KG1 holds the description, so amount column k belongs above column k - 1 of
    // kgTotalen, which has no description column.
    for (int k = 1; k < 5; ++k) {
        KG1->Kolom(k).SetValidatie(valExt);
        KG1->Kolom(k).SetMaxKars(12);
        kgTotalen->Kolom(k - 1).SetValidatie(valExt);
        kgTotalen->Kolom(k - 1).SetMaxKars(12);
    }
    for (int k = 0; k < 5; ++k) KG1->Kolom(k).SetReadonly(true);
    for (int k = 0; k < 4; ++k) kgTotalen->Kolom(k).SetReadonly(true);
    KG1->NaLaden();
    kgTotalen->NaLaden();
    KG1->move(kLinks, kGridTop);

    const int x0 = kLinks + KG1->Model().ColWidth(0);
    const int w = KG1->Model().ColWidth(1);
    Kop(this, QStringLiteral("Omschrijving"), kLinks + 4, 22, 200, Qt::AlignLeft);
    Kop(this, QStringLiteral("Commercieel"), x0, 22, w, Qt::AlignRight);
    Kop(this, QStringLiteral("Fiscaal +/–"), x0 + w, 22, w, Qt::AlignRight);
    Kop(this, QStringLiteral("Commercieel\nvorig jaar"), x0 + 2 * w, 6, w, Qt::AlignRight);
    Kop(this, QStringLiteral("Fiscaal +/–\nvorig jaar"), x0 + 3 * w, 6, w, Qt::AlignRight);
    totaal_ = Kop(this, QStringLiteral("Totaal"), kLinks + 4, 0, 200, Qt::AlignLeft);

    btnHelp = new THlvBitBtn(this);
    btnHelp->setText(QStringLiteral("Help"));
    OKButton = new THlvBitBtn(this);
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setToolTip(QStringLiteral("Esc"));
    connect(OKButton, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
    Plaats();
}

// Stacks the totals grid and the buttons under KG1 from its current height, so it must run after
// each change of the row count. The width is at least 420; at 420 the buttons start at 220 and
// 320.
void TCommDlg::Plaats()
{
    KG1->SetSizeGridGoed();
    const int x0 = kLinks + KG1->Model().ColWidth(0);
    const int y = KG1->y() + KG1->height() + 4;
    kgTotalen->move(x0, y);
    totaal_->move(kLinks + 4, y + 2);
    const int breedte = std::max(KG1->x() + KG1->width() + kLinks, 420);
    const int knopY = y + kgTotalen->height() + 14;
    OKButton->setGeometry(breedte - 200, knopY, 90, 28);
    btnHelp->setGeometry(breedte - 100, knopY, 90, 28);
    resize(breedte, knopY + 40);
}

void TCommDlg::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    // A row already given by SetRow takes precedence over the parameter. The cast expects exactly
    // a TLRowData pointer.
    if (parameter && !rij_) rij_ = static_cast<TLRowData*>(parameter);
}

void TCommDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    QPalette palet = palette();
    palet.setColor(QPalette::Window, QColor(255, 225, 225));
    setPalette(palet);
    setAutoFillBackground(true);
    repaint();
    // The totals are added up below, so a second run must start from zero.
    for (long double& totaal : Totalen) totaal = 0;
    leden_.clear();
    if (rij_) rij_->GetMemberList(leden_);
    // An empty list gets one blank line, so the grid keeps a row to bind. This has to happen
    // before the binding: growing the vector afterwards could move its elements and leave the
    // cells pointing at freed memory.
    if (leden_.empty()) leden_.emplace_back();
    const int aantal = static_cast<int>(leden_.size());
    KG1->Model().ZetRijen(aantal, std::min(aantal, kZichtbaar));
    for (int i = 0; i < aantal; ++i) {
        TSimpleData& lid = leden_[static_cast<std::size_t>(i)];
        KoppelKolomGrid(0, i, KG1, &lid.Omsch);
        long double* bedragen[4] = {&lid.Commerc, &lid.Mutatie, &lid.Comm_VJ, &lid.Muta_VJ};
        for (int k = 0; k < 4; ++k) {
            KoppelKolomGridExtended(k + 1, i, KG1, bedragen[k]);
            Totalen[k] += *bedragen[k];
        }
    }
    for (int k = 0; k < 4; ++k) KoppelKolomGridExtended(k, 0, kgTotalen, &Totalen[k]);
    Plaats();
}

} // namespace halvorin
