/*
 * Shows how the commercial profit reserves lead to the fiscal ones, as a modal dialog with values
 * for the end and the begin of the book year. One table, kRegels, drives both the building of the
 * labels and their binding, and object names made from its Naam field tie the two together.
 * ToonWinstReserves recalculates, copies the reserve block and the heading into a TInhoud and
 * passes that on; Initialiseer copies it into the dialog, and InitVarList binds each label to a
 * field of that copy.
 */
#include "screens/ui/profit_reserve_dialog.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/variable_binding.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "screens/annual_accounts_overview.h"
#include "screens/ui/return_screen_parts.h"

#include <QFrame>

namespace halvorin {

namespace {

// One line: its label, the names and fields of its two values (the begin value absent for the correction),
// the inner or outer pair of columns, bold values and a line under them.
struct TReserveRegel {
    const char* Label;
    // Must be unique in the table, because the labels are found again by name. The line "Totaal
    // fiscale reserves" occurs twice and therefore uses clOthFisc and clOthFisc2.
    const char* Naam;
    // Pointers to members, so the table names a field without needing a block; InitVarList applies
    // them to the dialog's own copy. A null Begin means that the line has no second value.
    long double TWinstReserveBlok::*Einde;
    long double TWinstReserveBlok::*Begin;
    bool Binnen;
    bool Vet;
    bool Streep;
};

using R = TWinstReserveBlok;
// The order here is the order on the screen, from top to bottom. A new line needs only an entry:
// the constructor, the binding and the height of the window follow.
const TReserveRegel kRegels[] = {
    {"Totaal commerciele winstreserves (incl. alle reserves)", "clWinstIncRes", &R::SomComm, &R::SomCommVJ, false,
     false, false},
    {"Af:     Herwaarderingsreserve", "clHerComm", &R::CommHerwRes, &R::CommHerwResVJ, false, false, false},
    {"Af:     Wettelijke en statutaire reserves", "clWetComm", &R::CommWettRes, &R::CommWettResVJ, false, false,
     true},
    {"Winstreserves (commercieel) ", "clWinstComm", &R::CommWinstRes, &R::CommWinstResVJ, false, true, false},
    {"Totaal fiscale reserves", "clOthFisc", &R::SomFiscReserves, &R::SomFiscReservesVJ, true, false, false},
    {"Overige fiscale op- en afwaard. (Activa)", "clActMuta", &R::SomMutActiva, &R::SomMutActivaVJ, true, false,
     false},
    {"Overige fiscale op- en afwaard. (Passiva)", "clPasMuta", &R::SomMutPassiva, &R::SomMutPassivaVJ, true, false,
     false},
    {"Correctie op Vpb over dit jaar", "clCorrWinst", &R::VerrekenBedrag, nullptr, true, false, true},
    {"Fiscale op- en afwaarderingen winstreserves", "clWinstMuta", &R::MutWinstRes, &R::MutWinstResVJ, false, true,
     true},
    {"Winstreserves (fiscaal)", "clWinstFisc", &R::FiscWinstRes, &R::FiscWinstResVJ, false, true, false},
    {"Gestort en opgevraagd kapitaal", "clKapFisc", &R::FiscKapitaal, &R::FiscKapitaalVJ, false, false, false},
    {"Informeel kapitaal", "clInfFisc", &R::FiscInfKapitaal, &R::FiscInfKapitaalVJ, false, false, false},
    {"Agio", "clAgiFisc", &R::FiscAgio, &R::FiscAgioVJ, false, false, false},
    {"Totaal fiscale reserves", "clOthFisc2", &R::SomFiscReserves, &R::SomFiscReservesVJ, false, false, true},
    {"Fiscaal ondernemingsvermogen voor kapitaalsvergelijking", "clOndFisc", &R::FiscVermogen, &R::FiscVermogenVJ,
     false, false, false},
};

// Each pair has columns of kBreedte with 10 between them: the inner values start at 330 and 440,
// the outer ones at 560 and 670. The inner pair ends at 540, so 20 pixels remain before the outer
// one.
constexpr int kLabelX = 12, kBinnenX = 330, kBuitenX = 560, kBreedte = 100, kRij = 22, kBoven = 70;

} // namespace

TWinstResDlg::TWinstResDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("WinstResDlg"));
    setWindowTitle(QStringLiteral("Winstreserves berekend"));
    lbNaam = new TNewLabel("", this);
    lbNaam->SetLabelOpmaak(loGroteKop);
    lbNaam->move(kLabelX, 10);
    // Column heads: end and begin of the book year, for the inner and the outer pair.
    for (int x : {kBinnenX, kBuitenX}) {
        auto* einde = new TNewLabel("Einde boekjaar", this);
        einde->SetLabelOpmaak(loKolomKop);
        einde->move(x + 4, kBoven - 22);
        auto* begin = new TNewLabel("Begin boekjaar", this);
        begin->SetLabelOpmaak(loKolomKop);
        // Both heads stand 4 pixels inside their column: the second column starts at x + 110,
        // hence kBreedte + 14.
        begin->move(x + kBreedte + 14, kBoven - 22);
    }
    int y = kBoven;
    for (const TReserveRegel& regel : kRegels) {
        auto* label = new TNewLabel(regel.Label, this);
        label->move(kLabelX, y + 2);
        // Compared as std::string because two const char pointers would compare addresses. The
        // text must equal the table entry to the letter, including the space at its end, or the
        // note disappears.
        if (std::string(regel.Label) == "Winstreserves (commercieel) ") {
            auto* noot = new TNewLabel("ingevuld ", this);
            noot->SetLabelOpmaak(loKlein);
            noot->move(kLabelX + 190, y + 3);
        }
        const int x = regel.Binnen ? kBinnenX : kBuitenX;
        for (int kolom = 0; kolom < 2; ++kolom) {
            if (kolom == 1 && !regel.Begin)
                continue;
            auto* waarde = new TCalcLabel(this);
            waarde->SetHetType(valExt);
            // For example clWinstComm_DJ for the end of the year and clWinstComm_VJ for the begin.
            // InitVarList builds the same names, so the suffixes must change in both places.
            waarde->setObjectName(QString::fromLatin1(regel.Naam) + (kolom == 0 ? "_DJ" : "_VJ"));
            waarde->setGeometry(x + kolom * (kBreedte + 10), y, kBreedte, 20);
            if (regel.Vet) {
                QFont f = waarde->font();
                f.setBold(true);
                waarde->SetFont(f);
            }
            if (regel.Streep) {
                auto* streep = new QFrame(this);
                streep->setFrameShape(QFrame::HLine);
                // The line fills the 2 pixels between a value of 20 high and the next row at 22,
                // so it touches neither.
                streep->setGeometry(x + kolom * (kBreedte + 10), y + 20, kBreedte, 2);
            }
        }
        y += kRij;
    }
    auto* sluiten = new THlvBitBtn(this);
    sluiten->setText(QStringLiteral("&Sluiten"));
    sluiten->setGeometry(kBuitenX + 2 * kBreedte - 80, y + 14, 90, 28);
    connect(sluiten, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    auto* help = new THlvBitBtn(this);
    help->setText(QStringLiteral("Help"));
    help->setGeometry(kBuitenX + 2 * kBreedte - 180, y + 14, 90, 28);
    connect(help, &QPushButton::clicked, this, [this] { ToonHelp(); });
    // After the loop y lies below the last row, so the height grows with the table: 15 rows give y
    // = 70 + 15 * 22 = 400 and a height of 456.
    resize(kBuitenX + 2 * kBreedte + 24, y + 56);
}

TWinstResDlg::~TWinstResDlg() = default;

void TWinstResDlg::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    // The parameter is untyped, so a caller must pass a TInhoud. It is copied, and the dialog does
    // not depend on the caller's object afterwards; with null, inhoud_ stays as it was.
    if (parameter)
        inhoud_ = *static_cast<const TInhoud*>(parameter);
    lbNaam->SetCaption(inhoud_.Kop);
}

// Gives nullptr for an unknown name, which InitVarList skips without a message.
TCalcLabel* TWinstResDlg::Waarde(const std::string& naam) const
{
    return findChild<TCalcLabel*>(QString::fromStdString(naam));
}

void TWinstResDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    for (const TReserveRegel& regel : kRegels) {
        // The label is bound to an address inside inhoud_, a member that lives as long as the
        // dialog. Assigning new contents to inhoud_ leaves that address valid.
        if (TCalcLabel* l = Waarde(std::string(regel.Naam) + "_DJ"))
            KoppelCalcLabelExtended(l, &(inhoud_.Reserve.*regel.Einde));
        if (TCalcLabel* l = regel.Begin ? Waarde(std::string(regel.Naam) + "_VJ") : nullptr)
            KoppelCalcLabelExtended(l, &(inhoud_.Reserve.*regel.Begin));
    }
}

void TWinstResDlg::CalcPagina() { Herbereken(); }

void TWinstResDlg::SetHelpContext() { HelpContextString = "Winstreserves_en_belasting"; }

void ToonWinstReserves()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    if (!winst || !HoofdForm)
        return;
    // Must come before the copy below, which would otherwise hold the figures from before the
    // latest input.
    Herbereken();
    TWinstResDlg::TInhoud inhoud;
    inhoud.Reserve = winst->GetActivePackage()->Reserve;
    inhoud.Kop = WinstReserveKop(*winst);
    HoofdForm->ModaleDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TWinstResDlg(eigenaar); }, &inhoud);
}

} // namespace halvorin
