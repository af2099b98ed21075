/*
 * Builds the dialog in which the English versions of a few fixed-data texts are typed beside the
 * Dutch ones. The constructor only lays out the headings, labels and entry grids; InitVarList
 * later fills the labels from Strings and binds the cells to EngelsTeksten1. A Dutch text and its
 * English counterpart have the same index in those two lists. The labels are found by their
 * position in Nederlands, so the order of the regel calls and the numbers in InitVarList must stay
 * in step.
 */
#include "screens/ui/english_texts_dialog.h"

#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "screens/fixed_data_services.h"
#include "screens/ui/fixed_data_controls.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Hides the shared five-argument KoppelTekst from ordinary name lookup here; the call below still
// reaches it because TKolomGrid belongs to namespace halvorin.
void KoppelTekst(int kolom, TKolomGrid* grid, std::string* veld)
{
    KoppelTekst(kolom, 0, grid, veld, kTekstCapaciteit);
}

} // namespace

TEngTekstDlg::TEngTekstDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("EngTekstDlg"));
    setWindowTitle(QStringLiteral("Engelse teksten"));
    auto* buiten = new QVBoxLayout(this);
    Notebook = new THlvNb(this);
    buiten->addWidget(Notebook);
    QWidget* pagina = Notebook->VoegPaginaToe("Engelse teksten");
    auto* paginaLaag = new QVBoxLayout(pagina);
    auto* laag = new QGridLayout;
    laag->setHorizontalSpacing(12);
    paginaLaag->addLayout(laag);
    paginaLaag->addStretch(1);
    const auto kop = [this, laag, pagina](const char* tekst) {
        auto* label = new TNewLabel(tekst, pagina);
        label->SetLabelOpmaak(loSubKop);
        label->SetHyperlink("Vaste gegevens");
        label->OnHyperlinkClick = [](const std::string& doel) { VasteGegevensDiensten().GaNaarPagina(doel); };
        Koppen.push_back(label);
        // rowCount() is one past the last row, so this appends. Qt counts one row in a grid that
        // is still empty, so the first heading lands in row 1.
        laag->addWidget(label, laag->rowCount(), 0, 1, 2);
    };
    const auto regel = [this, laag, pagina](TKolomGrid* grid) {
        auto* nl = new TNewLabel("", pagina);
        nl->setMinimumWidth(260);
        Nederlands.push_back(nl);
        // Read once, before the label is added: the label makes the layout grow, and a second
        // rowCount() would put the grid one row lower.
        const int r = laag->rowCount();
        laag->addWidget(nl, r, 0);
        laag->addWidget(grid, r, 1, Qt::AlignLeft);
    };
    const auto veld = [pagina](const char* naam, std::vector<TKolomOpzet> kolommen) {
        return VeldGrid(pagina, naam, std::move(kolommen));
    };
    kop("Algemeen : Plaats bedrijf / belastingdienst / afwijkingen /activiteiten ");
    kgAdres = veld("kgAdres", {{valTekst, "", 0, false, 30}, {valTekst, "", 0, false, 4}, {valTekst, "", 0, false, 4}});
    regel(kgAdres);
    kgPlaats = veld("kgPlaats", {{valTekst, "", 0, false, 7}, {valTekst, "", 0, false, 30}});
    regel(kgPlaats);
    kgAfwijk1 = veld("kgAfwijk1", {{valTekst, "", 0, false, 40}});
    regel(kgAfwijk1);
    kgAfwijk2 = veld("kgAfwijk2", {{valTekst, "", 0, false, 40}});
    regel(kgAfwijk2);
    kop("Kopregel i.v.m. functionele valuta ");
    kgValuta = veld("kgValuta", {{valTekst, "", 0, false, 30}});
    regel(kgValuta);
}

TEngTekstDlg::~TEngTekstDlg() = default;

void TEngTekstDlg::SetHelpContext() { HelpContextString = "Engelse_tekst"; }

// Without a return the labels stay blank and the cells are not bound here.
void TEngTekstDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    const auto& S = a.Strings;
    auto& E = a.EngelsTeksten1;
    // The parts are joined with fixed spaces, so an empty part leaves its space: "A", "5" and ""
    // give "A 5 ".
    Nederlands[0]->SetCaption(S[21] + " " + S[22] + " " + S[23]);
    Nederlands[1]->SetCaption(S[20] + " " + S[3]);
    Nederlands[2]->SetCaption(S[9]);
    Nederlands[3]->SetCaption(S[10]);
    Nederlands[4]->SetCaption(S[16]);
    KoppelTekst(0, kgAdres, &E[21]);
    KoppelTekst(1, kgAdres, &E[22]);
    KoppelTekst(2, kgAdres, &E[23]);
    KoppelTekst(0, kgPlaats, &E[20]);
    KoppelTekst(1, kgPlaats, &E[3]);
    KoppelTekst(0, kgAfwijk1, &E[9]);
    KoppelTekst(0, kgAfwijk2, &E[10]);
    KoppelTekst(0, kgValuta, &E[16]);
}

// Goes back to the first page before the base handles the event, so that a dialog shown again does
// not open where it was left.
void TEngTekstDlg::showEvent(QShowEvent* gebeurtenis)
{
    Notebook->setCurrentIndex(0);
    THlvDlgForm::showEvent(gebeurtenis);
}

THlvDlgForm* MaakEngTekstDlg(QWidget* eigenaar) { return new TEngTekstDlg(eigenaar); }

} // namespace halvorin
