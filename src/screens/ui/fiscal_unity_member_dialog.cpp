/*
 * Edits the name and fiscal number of one package of the profit component. Initialiseer takes the
 * package index, InitVarList finds that package and binds both cells straight to its fields, so
 * there is no copy to write back here. UpdateTekst and CalcPagina both end in the same check of
 * the fiscal number.
 */
#include "screens/ui/fiscal_unity_member_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "profit/winst_data.h"
#include "screens/fiscal_unity_members.h"
#include "screens/ui/fixed_data_controls.h"
#include "screens/ui/return_screen_parts.h"

namespace halvorin {

TFE_NAWDlg::TFE_NAWDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("FE_NAWDlg"));
    setWindowTitle(QStringLiteral("Gegevens"));
    lbSoort = new TNewLabel("", this);
    lbSoort->SetLabelOpmaak(loSubKop);
    lbSoort->move(16, 14);
    (new TNewLabel("Naam onderneming", this))->move(16, 53);
    kgCompanyName = VeldGrid(this, "kgCompanyName", {{valTekstMetAcc, "", 0, false, 50}});
    kgCompanyName->move(140, 50);
    (new TNewLabel("Fiscaal nummer", this))->move(16, 83);
    kgVgFiscNr = VeldGrid(this, "kgVgFiscNr", {{valTekst, "", 0, false, 9}});
    kgVgFiscNr->move(140, 80);
    lbFiscNrFout = new TNewLabel("<<< Fiscaal nummer niet correct", this);
    lbFiscNrFout->SetLabelOpmaak(loAttentie);
    lbFiscNrFout->move(kgVgFiscNr->x() + kgVgFiscNr->width() + 10, 83);
    lbFiscNrFout->hide();
    ebClose = new THlvBitBtn(this);
    ebClose->setText(QStringLiteral("Sluiten"));
    connect(ebClose, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    // The dialog ends 16 pixels right of the name cell but is at least 460 wide. The button starts
    // at breedte - 106, so its 90 pixels leave the same 16 free.
    const int breedte = std::max(kgCompanyName->x() + kgCompanyName->width() + 16, 460);
    ebClose->setGeometry(breedte - 106, 120, 90, 28);
    resize(breedte, 162);
}

TFE_NAWDlg::~TFE_NAWDlg() = default;

void TFE_NAWDlg::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    // A null parameter leaves index_ alone; at its initial -1 no package is looked up and nothing
    // is bound.
    if (parameter)
        index_ = *static_cast<const int*>(parameter);
}

void TFE_NAWDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    lbSoort->SetCaption(LidSoort(index_));
    THlvWinstData* winst = WinstDataVanHoofdForm();
    // The cast also gives null for a package that is not a TLWinstSlave, and the cells then stay
    // unbound.
    auto* lid = winst && index_ >= 0 ? dynamic_cast<TLWinstSlave*>(winst->GivePackage(index_)) : nullptr;
    if (!lid)
        return;
    KoppelTekst(0, 0, kgCompanyName, &lid->Bedrijfsnaam, 255);
    KoppelTekst(0, 0, kgVgFiscNr, &lid->FiscNum, 255);
    KoppelControl(ebClose);
}

void TFE_NAWDlg::ToonWaarschuwing()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    auto* lid = winst && index_ >= 0 ? dynamic_cast<TLWinstSlave*>(winst->GivePackage(index_)) : nullptr;
    lbFiscNrFout->setVisible(lid && FiscNrOnjuist(lid->FiscNum));
}

void TFE_NAWDlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    ToonWaarschuwing();
}

void TFE_NAWDlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    ToonWaarschuwing();
}

} // namespace halvorin
