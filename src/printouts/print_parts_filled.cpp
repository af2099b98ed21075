/*
 * Works out which specifications hold data, from the open return's amounts, answers and detail
 * lists and from the installed profit component. GevuldeOnderdelen gathers the part numbers in a
 * set, and two of its conditions are exported as well so that they can be asked alone. A missing
 * list, component or value key counts as not filled.
 */
#include "printouts/print_parts.h"

#include "printouts/printout_base.h"
#include "profit/winst_data.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/holding_table.h"
#include "returnmodel/participations.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <stdexcept>

namespace halvorin {

namespace {

long double Bedrag(const char* key)
{
    // A key that names no amount makes AangifteBedrag throw; turning that into 0 leaves one part
    // unmarked instead of losing the whole set.
    try {
        return AangifteBedrag(key);
    } catch (const std::logic_error&) {
        return 0;
    }
}

bool Ja(const char* key)
{
    try {
        return AangifteJa(key);
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace

bool HeeftDeelnemingenVerzamelrecord()
{
    const TDeelneming* d = Aangifte().Lijsten.Deelneming.get();
    return d && d->HeeftVerzamelrecord();
}

bool WinstuitdelingGevuld()
{
    const TDivTaxList* l = Aangifte().Lijsten.DivTaxList.get();
    return l && l->AantalIngevuld() > 3;
}

std::set<int> GevuldeOnderdelen()
{
    const TAangifteData& a = Aangifte();
    const TAangifteLijsten& l = a.Lijsten;
    std::set<int> gevuld;
    auto zet = [&](int nr, bool aan) {
        if (aan)
            gevuld.insert(nr);
    };
    zet(12, a.InvestTotal[3][21] + Bedrag("vp_inv_totAfVorjDj") != 0);
    zet(13, Bedrag("vp_des_TotDes") != 0);
    zet(24, l.Deelneming && !l.Deelneming->IsLeeg());
    zet(25, HeeftDeelnemingenVerzamelrecord());
    zet(14, Bedrag("aandeelvorder") != 0);
    zet(15, Bedrag("INgSpec4") != 0);
    zet(4, Bedrag("INgBijlOpg") != 0);
    zet(21, l.ModelB && l.ModelB->IsVanToepassing(a.JaNee[15]));
    zet(22, Bedrag("INgSpecModelC") == 1);
    zet(31, l.WillekList && l.WillekList->HasFilledRows());
    THlvWinstData* winst = AfdrukWinstData();
    zet(23, winst && winst->HasVoegingen());
    zet(26, Ja("jn_InnovatieBox"));
    zet(32, WinstuitdelingGevuld());
    zet(33, l.BoeteLijst && l.BoeteLijst->HeeftIngevuldeRegel());
    zet(34, l.NietAfLijst && l.NietAfLijst->HeeftIngevuldeRegel());
    // The second amount must be positive, the first merely nonzero: with the first at 0, a second
    // of -5 leaves 35 unmarked, while 5 marks it if jn_bentubank is "j".
    zet(35, Bedrag("Vp_rab_SaldoRenten") != 0 || (Bedrag("vp_mkr_RenteGeldleningen") > 0 && Ja("jn_bentubank")));
    return gevuld;
}

} // namespace halvorin
