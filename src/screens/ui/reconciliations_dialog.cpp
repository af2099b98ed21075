#include "screens/ui/reconciliations_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/tab_set.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/participations.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/statement_indicators.h"
#include "screens/print_part_hook.h"

#include <QKeyEvent>
#include <QPushButton>

namespace halvorin {

namespace {

constexpr int kTabs = 3;
constexpr std::array<int, 4> kKolomX{170, 300, 430, 560};
constexpr int kLinkX = 685;

TBedragRef GJ(int index)
{
    return [index] { return &Aangifte().GwwVjArray[index]; };
}
TBedragRef VJ(int index)
{
    return [index] { return &Aangifte().VpVjArray[index]; };
}
// A total of the participation list.
TBedragRef Deel(long double TDeelneming::*totaal)
{
    return [totaal] { return &(Aangifte().Lijsten.Deelneming.get()->*totaal); };
}

} // namespace

TAansluitDlg::TAansluitDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("AansluitDlg"));
    setWindowTitle(QStringLiteral("Aansluitingen"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The tab set stands on the bottom edge of its own strip, right above the notebook; all three tabs can be
    // chosen, and a tab picked with the mouse shows its page.
    auto* tabStrook = new QWidget(this);
    tabStrook->setGeometry(4, 4, 600, 28);
    Tabs = new TNbTabset(tabStrook);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->resize(600, 28);
    const std::vector<std::string> tabs{"Vergelijkingen", "Vorderingen en schulden", "Commercieel"};
    Tabs->SetTabActive(tabs);
    Tabs->SetTabs(tabs);
    Tabs->setFocusPolicy(Qt::NoFocus);
    Nb = new THlvNb(this);
    Nb->setGeometry(0, 32, 780, 400);
    for (const char* pagina : {"Vergelijkingen", "Deelnemingen/Investeringen", "Commercieel"})
        Nb->VoegPaginaToe(pagina);
    Tabs->OnChange = [this](int tab, bool& toestaan) {
        if (toestaan)
            Nb->setCurrentIndex(tab);
    };
    BouwVergelijkingen();
    BouwVorderingen();
    BouwCommercieel();

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    print->setGeometry(525, 440, 75, 25);
    help->setGeometry(610, 440, 75, 25);
    sluiten->setGeometry(695, 440, 75, 25);
    for (QPushButton* knop : {print, help, sluiten})
        knop->setFocusPolicy(Qt::NoFocus);
    connect(print, &QPushButton::clicked, this, [] { DrukOnderdeel(8, true, true); });
    connect(help, &QPushButton::clicked, this, [this] { ToonHelp(); });
    connect(sluiten, &QPushButton::clicked, this, [this] { close(); });
    setFixedSize(780, 474);
}

TAansluitDlg::~TAansluitDlg() = default;

TNewLabel* TAansluitDlg::MaakLink(TPaginaOpbouw& o, const std::string& tekst, const std::string& doel, int x, int y)
{
    TNewLabel* label = o.Link(tekst, doel, x, y);
    label->OnHyperlinkClick = [this](const std::string& naar) {
        close();
        GaNaarTocTekst(naar);
    };
    links_.emplace_back(Nb->indexOf(o.Pagina()), label);
    return label;
}

TNewLabel* TAansluitDlg::Link(const std::string& tekst, int tab, int nummer) const
{
    for (const auto& [t, label] : links_)
        if (t == tab && label->Caption() == tekst && nummer-- == 0)
            return label;
    return nullptr;
}

void TAansluitDlg::BouwVergelijkingen()
{
    TPaginaOpbouw o(Nb->Pagina(0), koppelingen_);
    const auto koppen = [&o](std::vector<const char*> teksten) {
        const int y = o.Y;
        o.Y += o.RijHoogte - 2;
        for (std::size_t k = 0; k < teksten.size(); ++k) {
            auto* kop = new TNewLabel(teksten[k], o.Pagina());
            kop->move(kKolomX[k] + 110 - kop->width(), y + 3);
        }
    };
    // A row of calculated values in the columns from the first; nullptr refs leave a column free.
    const auto rij = [&o](const char* label, std::vector<TBedragRef> refs) {
        auto* l = new TNewLabel(label, o.Pagina());
        l->move(o.LabelX, o.Y + 3);
        for (std::size_t k = 0; k < refs.size(); ++k)
            if (refs[k])
                o.CalcOp(refs[k], kKolomX[k], o.Y);
        o.Y += o.RijHoogte;
    };
    koppen({"Activa", "Passiva", "Verschil"});
    const int balansY = o.Y;
    rij("Fiscale balans einde jaar", {G(14), G(15), G(27)});
    rij("Fiscale balans begin jaar", {GJ(14), GJ(15), GJ(27)});
    MaakLink(o, "Balans", "8. Fiscaal ondernemingsvermogen", kLinkX, balansY);
    o.Y += 6;
    koppen({"Jaarstuk", "Aangifte", "Verschil"});
    const int winstY = o.Y;
    rij("Saldo fiscale winst", {G(24), B(8), G(29)});
    MaakLink(o, "W&V", "Winst- en verliesrekening", kLinkX, winstY);
    MaakLink(o, "Aang", "1 Fiscale winst", kLinkX + 40, winstY);
    const int belastingY = o.Y;
    rij("Belasting", {V(300), B(153), G(71)});
    MaakLink(o, "Opg", "13 Vennootschapsbelasting en buitenlandse belasting", kLinkX, belastingY);
    MaakLink(o, "Aang", "15 Belastingbedrag v\xF3\xF3r aftrek", kLinkX + 40, belastingY);
    o.Y += 6;
    koppen({"Jaarstuk", "Specificatie", "Verschil"});
    const int kapitaalY = o.Y;
    rij("Aandelenkapitaal", {V(36), V(394), G(75)});
    rij("Vorig jaar", {VJ(36), V(400), G(70)});
    MaakLink(o, "Spec", "Aandeelhouders", kLinkX, kapitaalY);
    o.Y += 6;
    koppen({"Jaarstuk", "Correctie", "Spec.Deelnemingen", "Verschil"});
    const int deelY = o.Y;
    rij("Balanswaardering", {V(359), nullptr, Deel(&TDeelneming::Balans), G(77)});
    o.CelOp(G(107), valExt, 11, kKolomX[1], deelY);
    const int voordeelY = o.Y;
    rij("Voordelen", {V(176), nullptr, G(101), G(78)});
    o.CelOp(G(108), valExt, 11, kKolomX[1], voordeelY);
    MaakLink(o, "FinVA", "3. Financi\xEBle vaste activa", kLinkX, deelY);
    TNewLabel* spec = MaakLink(o, "Spec", "Spec. deelnemingen", kLinkX + 45, deelY);
    spec->setToolTip(QStringLiteral("Deelnemingen"));
    MaakLink(o, "W&V FinBL", "20. Resultaat uit deelnemingen", kLinkX, voordeelY);
}

void TAansluitDlg::BouwVorderingen()
{
    TPaginaOpbouw o(Nb->Pagina(1), koppelingen_);
    QWidget* blad = o.Pagina();
    const std::array<const char*, 5> koppen{"Jaarstuk", "Aandeelh.", "Deelneming", "Correctie", "Verschil"};
    constexpr std::array<int, 5> x{130, 250, 370, 490, 610};
    for (std::size_t k = 0; k < koppen.size(); ++k) {
        auto* kop = new TNewLabel(koppen[k], blad);
        QFont f = kop->font();
        f.setBold(true);
        kop->SetFont(f);
        kop->move(x[k] + 110 - kop->width(), o.Y + 3);
    }
    o.Y += o.RijHoogte;
    // Per row: the annual accounts, the shareholders, the participations, the correction (typed) and the
    // difference.
    const std::array<const char*, 4> rijen{"Vordering", "Ontvangen rente", "Schulden", "Betaalde rente"};
    const std::array<std::array<TBedragRef, 5>, 4> refs{{
        {G(104), V(388), Deel(&TDeelneming::Vordering), G(109), G(113)},
        {G(106), V(395), Deel(&TDeelneming::NominOntvangenRente), G(112), G(116)},
        {G(103), V(389), Deel(&TDeelneming::Schuld), G(110), G(114)},
        {G(105), V(396), Deel(&TDeelneming::OpgeofBetaaldeRente), G(111), G(115)},
    }};
    for (std::size_t r = 0; r < rijen.size(); ++r) {
        auto* label = new TNewLabel(rijen[r], blad);
        label->move(o.LabelX, o.Y + 3);
        for (std::size_t k = 0; k < 5; ++k) {
            if (k == 3)
                o.CelOp(refs[r][k], valExt, 11, x[k], o.Y);
            else
                o.CalcOp(refs[r][k], x[k], o.Y);
        }
        o.Y += o.RijHoogte + 2;
    }
    const int linkY = o.Y + 4;
    MaakLink(o, "Fva", "3. Financi\xEBle vaste activa", 130, linkY);
    MaakLink(o, "Vrd", "5. Vorderingen", 170, linkY);
    MaakLink(o, "Spec", "Aandeelhouders", 250, linkY);
    MaakLink(o, "Krt", "11. Kortlopende schulden", 370, linkY);
    MaakLink(o, "Lng", "10. Langlopende schulden", 410, linkY);
    o.Y = linkY + o.RijHoogte;
    MaakLink(o, "Ontvangen rente", "20. Resultaat uit deelnemingen", 130, o.Y);
    MaakLink(o, "Betaalde rente", "20. Resultaat uit deelnemingen", 260, o.Y);
    o.Y += o.RijHoogte + 10;
    o.Tekst("We vergelijken met de jaarstukcijfers uit der rubrieken voor Participanten en Deelnemingen.  ");
    o.Tekst("De rubrieken voor groepsmaatschappijen blijven hier dus buiten de vergelijking. ");
}

void TAansluitDlg::BouwCommercieel()
{
    TPaginaOpbouw o(Nb->Pagina(2), koppelingen_);
    QWidget* blad = o.Pagina();
    TCommercieleCijfers* c = &commercieel_;
    const auto kop = [&](int k, const char* boven, const char* onder, int y) {
        auto* l = new TNewLabel(boven, blad);
        const int rechts = kKolomX[static_cast<std::size_t>(k)] + 110;
        l->move(rechts - l->width(), y + 3);
        if (onder) {
            auto* l2 = new TNewLabel(onder, blad);
            l2->move(rechts - l2->width(), y + 17);
        }
    };
    const auto eigen = [](long double* waarde) -> TBedragRef { return [waarde] { return waarde; }; };
    const auto label = [&](const char* tekst) {
        auto* l = new TNewLabel(tekst, blad);
        l->move(o.LabelX + 12, o.Y + 3);
    };

    o.Tekst("Commercieel balans", true);
    kop(0, "Activa", nullptr, o.Y - o.RijHoogte);
    kop(1, "Passiva", nullptr, o.Y - o.RijHoogte);
    kop(2, "Verschil", nullptr, o.Y - o.RijHoogte);
    label("Einde jaar");
    o.CalcOp(eigen(&c->ActivaEind), kKolomX[0], o.Y);
    o.CalcOp(eigen(&c->PassivaEind), kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->VerschilEind), kKolomX[2], o.Y);
    o.Y += o.RijHoogte;
    label("Begin jaar");
    o.CalcOp(eigen(&c->ActivaBegin), kKolomX[0], o.Y);
    o.CalcOp(eigen(&c->PassivaBegin), kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->VerschilBegin), kKolomX[2], o.Y);
    o.Y += o.RijHoogte + 10;

    const int vermogenY = o.Y;
    o.Tekst("Commercieel ondernemingsvermogen", true);
    kop(0, "Externe balans", nullptr, vermogenY + o.RijHoogte);
    kop(1, "Berekend", "vermogen", vermogenY + o.RijHoogte);
    kop(2, "Verschil", nullptr, vermogenY + o.RijHoogte);
    MaakLink(o, "Balans", "8. Fiscaal ondernemingsvermogen", kLinkX, vermogenY);
    o.Y += 34;
    label("Dit jaar");
    o.CelOp(V(405), valExt, 11, kKolomX[0], o.Y);
    o.CalcOp(eigen(&c->VermogenDJ), kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->VerschilVermogenDJ), kKolomX[2], o.Y);
    o.Y += o.RijHoogte;
    label("Vorig jaar");
    o.CelOp(V(408), valExt, 11, kKolomX[0], o.Y);
    o.CalcOp(eigen(&c->VermogenVJ), kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->VerschilVermogenVJ), kKolomX[2], o.Y);
    o.Y += o.RijHoogte + 10;

    const int resultaatY = o.Y;
    o.Tekst("Commercieel resultaat", true);
    kop(0, "Externe W&V", nullptr, resultaatY + o.RijHoogte);
    kop(1, "Externe VPB", nullptr, resultaatY + o.RijHoogte);
    kop(2, "Berekend", "resultaat", resultaatY + o.RijHoogte);
    kop(3, "Verschil", nullptr, resultaatY + o.RijHoogte);
    MaakLink(o, "W&V", "Winst- en verliesrekening", kLinkX, resultaatY);
    o.Y += 34;
    label("Dit jaar");
    o.CelOp(V(406), valExt, 11, kKolomX[0], o.Y);
    o.CelOp(V(407), valExt, 11, kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->ResultaatDJ), kKolomX[2], o.Y);
    o.CalcOp(eigen(&c->VerschilResultaatDJ), kKolomX[3], o.Y);
    o.Y += o.RijHoogte;
    label("Vorig jaar");
    o.CelOp(V(409), valExt, 11, kKolomX[0], o.Y);
    o.CelOp(V(410), valExt, 11, kKolomX[1], o.Y);
    o.CalcOp(eigen(&c->ResultaatVJ), kKolomX[2], o.Y);
    o.CalcOp(eigen(&c->VerschilResultaatVJ), kKolomX[3], o.Y);
}

void TAansluitDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!AangifteAangemaakt())
        return;
    for (const auto& koppel : koppelingen_)
        koppel();
}

void TAansluitDlg::BerekenCommercieel()
{
    if (THlvWinstData* winst = WinstDataVanHoofdForm())
        BerekenCommercieleCijfers(*winst, Aangifte(), commercieel_);
}

void TAansluitDlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    BerekenOpgaaf(Aangifte());
    BerekenCommercieel();
}

void TAansluitDlg::CalcForm()
{
    THlvDlgForm::CalcForm();
    if (!AangifteAangemaakt())
        return;
    Herbereken();
    BerekenOpgaaf(Aangifte());
    BerekenCommercieel();
}

void TAansluitDlg::SetHelpContext() { HelpContextString = "Speciale_functies"; }
void TAansluitDlg::SetAlmanakContext() { AlmanakContextString = "Aansluitingen"; }

int TAansluitDlg::Tab() const { return Tabs->TabIndex(); }

void TAansluitDlg::ZetTab(int tab)
{
    Tabs->SetTabIndex(tab);
    Nb->setCurrentIndex(Tabs->TabIndex());
}

void TAansluitDlg::VorigeTab() { ZetTab((Tab() + kTabs - 1) % kTabs); }
void TAansluitDlg::VolgendeTab() { ZetTab((Tab() + 1) % kTabs); }

bool TAansluitDlg::ToetsVooraf(QKeyEvent* toets)
{
    if (toets->type() == QEvent::KeyPress && toets->modifiers() == Qt::NoModifier) {
        if (toets->key() == Qt::Key_PageUp) {
            VorigeTab();
            return true;
        }
        if (toets->key() == Qt::Key_PageDown) {
            VolgendeTab();
            return true;
        }
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

THlvDlgForm* MaakAansluitDlg(QWidget* eigenaar) { return new TAansluitDlg(eigenaar); }

} // namespace halvorin
