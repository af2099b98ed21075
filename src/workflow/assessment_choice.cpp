#include "workflow/assessment_choice.h"

#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "returnmodel/code_tables.h"
#include "workflow/tax_interest_report.h"

#include <algorithm>

namespace halvorin {

std::string AangifteKeuzeLabel(const THlvAangifteInfoRec& a)
{
    const bool voorlopig = a.Periode == 99;
    std::string label;
    switch (a.BelastingMiddel) {
    case 1: label = voorlopig ? "Va IB" : "IB"; break;
    case 2: label = "LB " + PeriodeNaam(a.Periode); break;
    case 3: label = "BTW " + PeriodeNaam(a.Periode); break;
    // The spelling "langboekjaaar" is the program's own.
    case 4: label = a.Periode == 41 ? "VpB langboekjaaar" : voorlopig ? "Va VpB" : "VpB"; break;
    case 5: label = "ICP " + PeriodeNaam(a.Periode); break;
    case 6: label = voorlopig ? "Va ZvW" : "ZvW"; break;
    default: break;
    }
    return label + " " + std::to_string(a.Jaar);
}

std::vector<TAanslagKeuzeRegel> AanslagenVoorAangifte(const THlvAangifteInfoRec& a)
{
    // Not linked to any return and of the return's client and year, or linked to this return; a condition
    // whose value is 0 drops out.
    const std::string los = SqlAnd({"(AangifteID IS NULL OR AangifteID = 0)", SqlEqInt("KlantID", a.KlantID),
                                    SqlEqInt("Jaar", a.Jaar)});
    const std::string conditie =
        SqlAnd({"(" + SqlOr({"(" + los + ")", SqlEqInt("AangifteID", a.ID)}) + ")",
                "(AanslagCode IS NULL OR " + SqlNeStr("AanslagCode", "CALC", true) + ")"});
    THlvAdoQuery q(" SELECT *\r\n FROM HlvAanslagen" + SqlWhere(conditie) + "\r\n ORDER BY Datum DESC", 4);
    std::vector<TAanslagKeuzeRegel> regels;
    for (; !q.Eof(); q.Next()) {
        THlvAanslagRec r;
        LeesAanslag(q, r);
        TAanslagKeuzeRegel k;
        k.ID = r.ID;
        k.Nummer = AanslagnummerOpmaak(r.Aanslagnummer);
        k.Datum = DatumMetStreepjes(DatumNaarTekst(r.Datum));
        k.Aanslag = AanslagCodeOmschrijving(r.AanslagCode);
        k.Soort = AangifteSoortAfkorting(r.BelastingSoort);
        // The money column when the row has one; reading falls back to the whole euros otherwise. Shown with
        // "." between the thousands and "," before the decimals, as every amount on screen.
        k.Belasting = FloatToStrPoint(r.BelastingExt);
        if (k.Belasting.size() > 3)
            k.Belasting = GroupThousands(k.Belasting);
        else
            std::replace(k.Belasting.begin(), k.Belasting.end(), '.', ',');
        regels.push_back(std::move(k));
    }
    return regels;
}

THlvAanslagRec NieuweAanslagVoorAangifte(const THlvAangifteInfoRec& a)
{
    THlvAanslagRec r;
    r.Nieuw = true;
    r.AangifteID = a.ID;
    r.KlantID = a.KlantID;
    r.Jaar = a.Jaar;
    const bool voorlopig = a.Periode == 99;
    switch (a.BelastingMiddel) {
    case 1: r.BelastingSoort = voorlopig ? 125 : 110; break;
    case 3: r.BelastingSoort = 300; break;
    case 4: r.BelastingSoort = voorlopig ? 210 : 200; break;
    case 5: r.BelastingSoort = 310; break;
    case 6: r.BelastingSoort = voorlopig ? 190 : 180; break;
    default: r.BelastingSoort = 99; break;
    }
    return r;
}

} // namespace halvorin
