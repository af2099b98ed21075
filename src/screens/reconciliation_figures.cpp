/*
 * Copies four totals and their previous-year values out of the master package while that is
 * temporarily active, then subtracts them from each other and from the external figures once the
 * earlier package is back.
 */
#include "screens/reconciliation_figures.h"

#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// Makes the remembered package active again when it goes out of scope.
class TPakketHersteller {
public:
    explicit TPakketHersteller(THlvWinstData& winst) : winst_(winst), index_(winst.ActiveSlaveIndex()) {}
    ~TPakketHersteller() { winst_.ActivateSlave(index_); }
    TPakketHersteller(const TPakketHersteller&) = delete;
    TPakketHersteller& operator=(const TPakketHersteller&) = delete;

private:
    THlvWinstData& winst_;
    int index_;
};

} // namespace

void BerekenCommercieleCijfers(THlvWinstData& winst, const TAangifteWaarden& a, TCommercieleCijfers& c)
{
    c = TCommercieleCijfers();
    {
        // Made before the switch, so that it remembers the caller's package; its destructor runs
        // at the closing brace or on an exception.
        TPakketHersteller herstel(winst);
        winst.ActivateMaster();
        winst.CalcActivePackSaldos();
        // A total that is not found leaves its two figures at the zero set above.
        const auto lees = [&winst](int sleutel, long double& dit, long double& vorig) {
            if (const TSaldoData* s = winst.GetSaldo(sleutel)) {
                dit = s->Commerc;
                vorig = s->CommVJ;
            }
        };
        lees(1063, c.ActivaEind, c.ActivaBegin);
        lees(1064, c.PassivaEind, c.PassivaBegin);
        lees(1021, c.VermogenDJ, c.VermogenVJ);
        lees(1065, c.ResultaatDJ, c.ResultaatVJ);
    }
    c.VerschilEind = c.ActivaEind - c.PassivaEind;
    c.VerschilBegin = c.ActivaBegin - c.PassivaBegin;
    c.VerschilVermogenDJ = a.VpArray[405] - c.VermogenDJ;
    c.VerschilVermogenVJ = a.VpArray[408] - c.VermogenVJ;
    // External profit 100 plus tax 25 against a computed 120 gives 5.
    c.VerschilResultaatDJ = a.VpArray[406] + a.VpArray[407] - c.ResultaatDJ;
    c.VerschilResultaatVJ = a.VpArray[409] + a.VpArray[410] - c.ResultaatVJ;
}

} // namespace halvorin
