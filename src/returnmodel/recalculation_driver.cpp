#include "returnmodel/recalculation_driver.h"

#include "profit/profit_rows.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/statement_indicators.h"
#include "returnmodel/tax_computation.h"
#include "returnmodel/taxable_amount.h"

#include <chrono>
#include <optional>

namespace halvorin {

namespace {

struct TDriverToestand {
    THerberekenKlok klok;
    bool geforceerd = false;
    bool wacht = false;
    std::optional<std::int64_t> laatsteStart;  // empty: no run yet
};

TDriverToestand& Toestand()
{
    static TDriverToestand toestand;
    return toestand;
}

std::int64_t Nu()
{
    const TDriverToestand& t = Toestand();
    if (t.klok) return t.klok();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Bericht(int nummer)
{
    const THoofdvensterHandle& venster = HoofdvensterHandle();
    if (venster) venster(nummer);
}

} // namespace

void ZetHerberekenKlok(THerberekenKlok klok)
{
    Toestand().klok = std::move(klok);
}

void InitHerberekening()
{
    InitSchijfgrenzen();
    if (AangifteAangemaakt()) Aangifte().ConsolidatieMelding.clear();
    TDriverToestand& t = Toestand();
    t.geforceerd = false;
    t.wacht = false;
    t.laatsteStart.reset();
}

void Herbereken()
{
    TDriverToestand& t = Toestand();
    const std::int64_t nu = Nu();
    if (!AangifteAangemaakt()) {
        t.wacht = true;
        return;
    }
    if (!t.geforceerd && t.laatsteStart && nu - *t.laatsteStart < kHerberekenInterval) {
        t.wacht = true;
        return;
    }
    t.laatsteStart = nu;
    t.geforceerd = false;
    t.wacht = false;
    HerberekenStappen(Aangifte());
}

void HerberekenGeforceerd()
{
    Toestand().geforceerd = true;
    Herbereken();
}

bool HerberekeningWacht()
{
    return Toestand().wacht;
}

std::int64_t HerberekenWachttijd()
{
    const TDriverToestand& t = Toestand();
    if (!t.laatsteStart) return 0;
    const std::int64_t verstreken = Nu() - *t.laatsteStart;
    return verstreken >= kHerberekenInterval ? 0 : kHerberekenInterval - verstreken;
}

bool HerberekenUitgesteld()
{
    TDriverToestand& t = Toestand();
    if (!t.wacht || HerberekenWachttijd() > 0) return false;
    Herbereken();
    return !t.wacht;
}

void HerberekenStappen(TAangifteData& a)
{
    // One consolidation round for the whole recalculation: the profit rows' figures (of a fiscal unity: the
    // consolidation over all members) are computed once and read by both profit messages. The steps change
    // profit data only through the profit core, which marks each change.
    TConsolidatieRonde ronde;
    TLijstRekenstappen& lijsten = LijstRekenstappen();
    Bericht(kBerichtWinstNaarAangifte);
    ControleerBoekjaar(a);
    BepaalOmrekenfactor(a);
    ZetValutaTeksten(a);
    TotaliseerBalans(a);
    TotaliseerResultaat(a);
    IsGeldigeLandCode(a.Strings[28], true, true, true);  // upper-cases the stored code
    Bericht(kBerichtWinstRegelsNaarVelden);
    a.VpArray[114] = a.VpArray[102] + a.VpArray[307];
    a.GwwArray[27] = a.GwwArray[14] - a.GwwArray[15];
    a.GwwVjArray[27] = a.GwwVjArray[14] - a.GwwVjArray[15];
    BerekenNietAftrekbareBedragen(a);
    BerekenDeelnemingen(a);
    BerekenAbEvc(a);
    BerekenBelastbaarBedrag(a);
    BerekenBuitenlandseOvergang(a);
    VerdeelBuitenlandseWinst(a);
    BerekenBronbelastingTotalen(a);
    lijst::Stap(lijsten.BerekenInvesteringen, a);
    BerekenVerschuldigdeBelasting(a);
    BerekenAandeelhouders(a);
    BerekenAandeelPercentages(a);
    lijst::Stap(lijsten.ModelBBerekenTotalen, a);
    a.Lijsten.WillekList->CalcTotalen();
    lijst::Stap(lijsten.BoeteBerekenTotaal, a);
    lijst::Stap(lijsten.NietAfBerekenTotaal, a);
    lijst::Stap(lijsten.ControleerInvesteringen, a);
    BerekenTonnagewinst(a);
    ControleerApv(a);
    ZetSpecificatieVlaggen(a);
    BerekenOpgaaf(a);
    BerekenCBiljet(a);
    BepaalFunctioneleValuta(a);
}

} // namespace halvorin
