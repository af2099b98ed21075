/*
 * Shows a modal overview with commercial and fiscal figures for this year and last year: balance
 * sheet lines, profit lines, their totals and the balance difference. The constructor builds the
 * grids and links from three line tables, and InitVarList ties the grid cells to the totals that
 * GetSaldo returns. Choosing a package in the combo box or with F6 goes through KiesPakket, which
 * activates it and recalculates before the dialog is initialised again. A clicked line or a typed
 * letter ends in Spring, which notes the target page and closes the dialog. The outcome reaches
 * the caller through the struct handed to Initialiseer, filled in by the destructor.
 */
#include "screens/ui/annual_accounts_overview_dialog.h"

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "screens/annual_accounts_overview.h"
#include "screens/print_part_hook.h"
#include "screens/ui/return_screen_parts.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>

namespace halvorin {

namespace {

// The order of the lines in a table is also the row order of its grid, and BindGrid derives the
// total's key from the row. A line moved, added or removed here needs the same change in the keys
// and counts in InitVarList. The texts are Latin-1: an escape such as \xEB ends at the l after it
// because that is no hex digit; a following digit or a to f would be read as part of it.
struct TRegel {
    const char* Letter;
    const char* Tekst;
    int Nummer;   // the line's section number; 0: a total without a link
};

// The lines of the grids in order, by grid.
const std::vector<TRegel> kActiva = {
    {"a.", "Immateri\xEBle vaste activa", 1}, {"b.", "Materi\xEBle vaste activa", 2},
    {"c.", "Financi\xEBle vaste activa", 3},  {"d.", "Voorraden", 4},
    {"e.", "Vorderingen en overlopende activa", 5}, {"f.", "Effecten", 6},
    {"g.", "Liquide middelen", 7}};
const std::vector<TRegel> kPassiva = {{"h.", "Ondernemingsvermogen", 8}, {"i.", "Voorzieningen", 9},
                                      {"j.", "Langlopende schulden", 10}, {"k.", "Kortlopende schulden", 11}};
const std::vector<TRegel> kWinst = {
    {"l.", "Opbrengsten", 41}, {"m.", "Kosten van grond-/hulpstoffen", 42}, {"n.", "Personeelskosten", 43},
    {"o.", "Afschrijvingen", 44}, {"p.", "Overige waardeveranderingen activa", 45},
    {"q.", "Bijz. waardevermindering activa", 46}, {"r.", "Overige bedrijfskosten", 47},
    {"s.", "Financi\xEBle baten en lasten", 48}, {"t.", "Resultaat uit deelnemingen", 49},
    {"u.", "Buitengewone baten", 50}, {"v.", "Buitengewone lasten", 51}};

constexpr int kLinks = 12, kGridX = 300, kRij = 18;

TKolomGrid* MaakGrid(QWidget* ouder, const char* naam, int rijen)
{
    std::vector<TKolomOpzet> kolommen(4, TKolomOpzet{valExt, "", 0, true, 12});
    TKolomGrid* grid = MaakKolomGrid(ouder, naam, kolommen, rijen, rijen, false);
    return grid;
}

} // namespace

TBalansDlg::TBalansDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("BalansDlg"));
    setWindowTitle(QStringLiteral("Overzicht"));
    cbActivePack = new QComboBox(this);
    cbActivePack->setToolTip(QStringLiteral("F6 en Alt+F6"));
    cbActivePack->setGeometry(kLinks, 10, 280, 24);

    // Running top of the next element. Both lambdas below capture it by reference, so the order of
    // their calls is the order on the screen.
    int y = 44;
    // Headings over the columns: aligned with the right edge of their column, or centred over a year.
    auto kop = [&](const char* tekst, int x, int breedte, TAlignment uitlijning) {
        auto* l = new TNewLabel(tekst, this);
        l->SetLabelOpmaak(loKolomKop);
        l->SetAutoSize(false);
        l->SetAlignment(uitlijning);
        l->setGeometry(x, y, breedte, 16);
    };
    // A throwaway grid, built only to read the column width, which the headings need before the
    // real grids exist.
    TKolomGrid* maat = MaakGrid(this, "maat", 1);
    const int kolom = maat->Model().ColWidth(0);
    delete maat;
    kop("Dit jaar", kGridX, 2 * kolom, taCenter);
    kop("Vorig jaar", kGridX + 2 * kolom, 2 * kolom, taCenter);
    y += 16;
    for (int k = 0; k < 4; ++k)
        kop(k % 2 == 0 ? "Comm." : "Fiscaal", kGridX + k * kolom, kolom - 6, taRightJustify);
    y += 20;

    // Places one grid with its captions at y and moves y below it. An empty table gives a single
    // row for a total, whose bold caption comes from totaal; with lines, each row gets its letter
    // and a link.
    auto blok = [&](const char* naam, const std::vector<TRegel>& regels, const char* totaal) {
        const int aantal = regels.empty() ? 1 : static_cast<int>(regels.size());
        TKolomGrid* grid = MaakGrid(this, naam, aantal);
        grid->move(kGridX, y);
        const int rij = grid->Model().RowHeight(0) + 1;
        for (std::size_t i = 0; i < regels.size(); ++i) {
            const int ry = y + static_cast<int>(i) * rij + 2;
            (new TNewLabel(regels[i].Letter, this))->move(kLinks, ry);
            auto* link = new TNewLabel(regels[i].Tekst, this);
            link->SetLabelOpmaak(loHtml);
            link->setCursor(Qt::PointingHandCursor);
            link->move(kLinks + 22, ry);
            link->setProperty("nummer", regels[i].Nummer);
            // Copied so that the click handler holds the number itself and no reference to the
            // table, which for a total is a temporary.
            const int nummer = regels[i].Nummer;
            link->OnClick = [this, nummer] { Spring(nummer); };
            Links.push_back(link);
        }
        if (totaal) {
            auto* t = new TNewLabel(totaal, this);
            QFont f = t->font();
            f.setBold(true);
            t->SetFont(f);
            t->move(kLinks + 22, y + 2);
        }
        y += grid->height() + 6;
        return grid;
    };
    // kgPassiva carries lines a. to g. and kgActiva lines h. to k.; InitVarList binds them by the
    // same pairing.
    kgPassiva = blok("kgPassiva", kActiva, nullptr);
    kgTotAct = blok("kgTotAct", {}, "Totaal activa");
    kgActiva = blok("kgActiva", kPassiva, nullptr);
    kgTotPas = blok("kgTotPas", {}, "Totaal passiva");
    kgVerschil = blok("kgVerschil", {}, "Verschil activa-passiva");
    y += 8;
    kgWinst = blok("kgWinst", kWinst, nullptr);
    kgTotWinst = blok("kgTotWinst", {}, "Saldo winstberekening");

    // The 16 is the right margin: with columns of 100 the width is 716, and the close button runs
    // from 610 to 700, where the grids' columns end.
    const int breedte = kGridX + 4 * kolom + 16;
    ebPrinter = new THlvBitBtn(this);
    ebPrinter->setText(QStringLiteral("Jaarstukken printen     "));
    ebPrinter->setToolTip(QStringLiteral("Afdrukken"));
    ebPrinter->setGeometry(kLinks, y + 8, 190, 28);
    connect(ebPrinter, &QPushButton::clicked, this, [] { DrukOnderdeel(29, true, true); });
    ebSluiten = new THlvBitBtn(this);
    ebSluiten->setText(QStringLiteral("Sluiten"));
    ebSluiten->setGeometry(breedte - 106, y + 8, 90, 28);
    connect(ebSluiten, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    resize(breedte, y + 48);

    kqVolgJaarstuk = new QAction(QStringLiteral("Volgende FE jaarstuk"), this);
    kqVolgJaarstuk->setShortcut(QKeySequence(Qt::Key_F6));
    kqVorgJaarstuk = new QAction(this);
    kqVorgJaarstuk->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F6));
    for (QAction* a : {kqVolgJaarstuk, kqVorgJaarstuk}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(kqVolgJaarstuk, &QAction::triggered, this, [this] { VolgendPakket(true); });
    connect(kqVorgJaarstuk, &QAction::triggered, this, [this] { VolgendPakket(false); });

    // The chooser: without members one empty item, hidden.
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const std::vector<std::string> keuzes = winst ? OverzichtKeuzes(*winst) : std::vector<std::string>{""};
    for (const std::string& k : keuzes)
        cbActivePack->addItem(NaarQString(k));
    const bool eenheid = keuzes.size() > 1;
    cbActivePack->setEnabled(eenheid);
    cbActivePack->setVisible(eenheid);
    cbActivePack->setCurrentIndex(0);
    // The signal activated comes from the user's choice and not from setCurrentIndex, so code that
    // moves the chooser calls KiesPakket itself.
    connect(cbActivePack, &QComboBox::activated, this, [this](int positie) { KiesPakket(positie); });
    Herbereken();

    // The letters work wherever the focus is in the dialog.
    installEventFilter(this);
    // Must follow the creation of the controls: a child added later would not get the filter.
    for (QWidget* kind : findChildren<QWidget*>())
        kind->installEventFilter(this);
}

// The chooser is still alive here, since Qt deletes the children after this body. The struct
// behind doel_ must outlive the dialog.
TBalansDlg::~TBalansDlg()
{
    // The caller opens the next overview on the package the user left this one on, jump or not.
    resultaat_.Positie = cbActivePack->currentIndex() - 1;
    if (doel_)
        *doel_ = resultaat_;
}

// The parameter is untyped, so it must point to a TBalansOverzicht; it brings the starting
// position in and takes the result out.
void TBalansDlg::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    if (parameter) {
        doel_ = static_cast<TBalansOverzicht*>(parameter);
        resultaat_.Positie = doel_->Positie;
    }
}

void TBalansDlg::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    // Only the first showing sets the package; a later one keeps what the user has chosen.
    if (getoond_)
        return;
    getoond_ = true;
    // The figures are those of the package the chooser names: "Fiscale eenheid" shows the consolidation even
    // when a member was active when the overview was opened.
    if (!cbActivePack->isVisibleTo(this))
        return;
    const int positie = resultaat_.Positie > 0 && resultaat_.Positie < cbActivePack->count() ? resultaat_.Positie : 0;
    cbActivePack->setCurrentIndex(positie);
    KiesPakket(positie);
}

// Row r shows the total with key eersteSleutel + r: row 8 of kgWinst is 1041 + 8 = 1049, line t. A
// total that is not found, or absent profit data, binds the row to the shared zeros.
void TBalansDlg::BindGrid(TKolomGrid* grid, int eersteSleutel, int aantal)
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    for (int r = 0; r < aantal; ++r) {
        TSaldoData* saldo = winst ? winst->GetSaldo(eersteSleutel + r) : nullptr;
        // The order must match the headings: commercial and fiscal for this year, then the same
        // pair for last year.
        long double* waarden[4] = {&nul_[0], &nul_[1], &nul_[2], &nul_[3]};
        if (saldo) {
            waarden[0] = &saldo->Commerc;
            waarden[1] = &saldo->Fiscaal;
            waarden[2] = &saldo->CommVJ;
            waarden[3] = &saldo->FiscaalVJ;
        }
        for (int k = 0; k < 4; ++k)
            KoppelKolomGridExtended(k, r, grid, waarden[k]);
    }
}

void TBalansDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    nul_.fill(0);
    BindGrid(kgPassiva, 1001, 7);
    BindGrid(kgTotAct, 1063, 1);
    BindGrid(kgActiva, 1021, 4);
    BindGrid(kgTotPas, 1064, 1);
    BindGrid(kgWinst, 1041, 11);
    BindGrid(kgTotWinst, 1065, 1);
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const TSaldoData* activa = winst ? winst->GetSaldo(1063) : nullptr;
    const TSaldoData* passiva = winst ? winst->GetSaldo(1064) : nullptr;
    auto waarde = [](const TSaldoData* s, int k) -> long double {
        if (!s)
            return 0;
        const long double w[4] = {s->Commerc, s->Fiscaal, s->CommVJ, s->FiscaalVJ};
        return w[k];
    };
    // These cells show computed values, not fields of a total: 1000 against 900 gives 100. They
    // are therefore worked out again on each run of InitVarList.
    for (int k = 0; k < 4; ++k) {
        verschil_[static_cast<std::size_t>(k)] = waarde(activa, k) - waarde(passiva, k);
        KoppelKolomGridExtended(k, 0, kgVerschil, &verschil_[static_cast<std::size_t>(k)]);
    }
    KoppelControl(ebSluiten);
}

// Position 0 is the master and position n is slave n - 1. The bindings and differences belong to
// the package active when they were made, hence the order: activate, recalculate, then HerInit.
void TBalansDlg::KiesPakket(int positie)
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    if (!winst)
        return;
    if (positie <= 0)
        winst->ActivateMaster();
    else
        winst->ActivateSlave(positie - 1);
    winst->CalcActivePackSaldos();
    HerInit(false);
}

void TBalansDlg::VolgendPakket(bool volgende)
{
    const int positie = VolgendeOverzichtKeuze(cbActivePack->currentIndex(), volgende, cbActivePack->count());
    // A negative answer means there is no item to move to.
    if (positie < 0)
        return;
    cbActivePack->setCurrentIndex(positie);
    if (cbActivePack->isVisibleTo(this))
        KiesPakket(positie);
}

// A number without a page leaves the dialog open. Otherwise Gesprongen tells the caller that this
// was a jump, as the close button also ends with mrOk.
void TBalansDlg::Spring(int nummer)
{
    resultaat_.PaginaNaam.clear();
    resultaat_.Positie = cbActivePack->currentIndex() - 1;
    const std::string pagina = OverzichtPaginaNaam(nummer);
    if (pagina.empty())
        return;
    resultaat_.PaginaNaam = pagina;
    resultaat_.Gesprongen = true;
    ZetModalResult(mrOk);
}

bool TBalansDlg::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::KeyRelease) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (!toets->isAutoRepeat() && toets->key() >= Qt::Key_A && toets->key() <= Qt::Key_Z) {
            Spring(OverzichtNummerVanLetter(static_cast<char>('A' + (toets->key() - Qt::Key_A))));
            // Consuming the release keeps it from travelling on to a parent, where the same filter
            // would handle the letter again.
            return true;
        }
    }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

// Without a main window no dialog opens and the position given comes back unchanged.
TBalansOverzicht ToonBalansOverzicht(int positie)
{
    TBalansOverzicht overzicht;
    overzicht.Positie = positie;
    if (HoofdForm)
        HoofdForm->ModaleDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TBalansDlg(eigenaar); },
                                 &overzicht);
    return overzicht;
}

} // namespace halvorin
