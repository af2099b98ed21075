/*
 * Holds the layout of the balance sheet and profit-and-loss totals as one constant table and feeds
 * it, entry by entry, to the profit component. SaldoStructuur owns the table and
 * HlvWinstData1CalcTotaals walks it from front to back. The order of the entries is part of the
 * data, because a total built from other totals relies on those having been defined earlier in the
 * same walk. Nothing is added up here; the signs and the source of the parts only describe the
 * sum.
 */
#include "shell/totals_structure.h"

#include "profit/winst_data.h"

namespace halvorin {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid and callers may keep pointers to its captions.
const std::vector<TSaldoDefinitie>& SaldoStructuur()
{
    // Do not sort this by key: 1065 uses 1066, and 1066 uses 1069, so both would come before a
    // total they need. The same number means different things under FromRow and FromTotal, so a
    // changed source needs other parts too. With 1041 = 500, 1069 = 420 and 1048 = -30, total 1070
    // is 500 - 420 = 80 and 1066 is 80 - 30 = 50; with 1049 = 10 and 1052 = 5, 1065 becomes 65. In
    // the captions \xEB is one byte, and a hex escape swallows every hex digit after it: it works
    // here because an "l" follows, but before a letter a to f the literal must be split.
    static const std::vector<TSaldoDefinitie> structuur = {
        {1001, FromRow, {1, 2, 3, 4, 5, 440, 6}, "Immateri\xEBle vaste activa", "Intangible fixed assets"},
        {2011, FromRow, {1, 2, 3, 5, 440, 6}, "Overige immateri\xEBle vaste activa", "Other intangible fixed assets"},
        {2012, FromRow, {442, 444, 445, 446, 8}, "Gebouwen en terreinen", "Building inc. land"},
        {2013, FromRow, {444}, "Bedrijfsgebouwen in eigen gebruik (overgangsregeling)", "Buildings for own use"},
        {2014, FromRow, {10, 11, 12, 420, 421, 422, 13}, "Overige materi\xEBle vaste activa", "Other tangible assets"},
        {1002, FromRow, {442, 444, 445, 446, 8, 9, 10, 11, 12, 420, 421, 422, 13}, "Materi\xEBle vaste activa",
         "Tangible fixed assets"},
        {1003, FromRow, {14, 15, 16, 18, 19, 20}, "Financi\xEBle vaste activa", "Financial fixed assets"},
        {2015, FromRow, {14, 15}, "Deelnemingen", "Participations"},
        {2016, FromRow, {19, 20}, "Overige financi\xEBle vaste activa", "Other financial fixed assets"},
        {1061, FromTotal, {1001, 1002, 1003}, "Totaal vaste activa", "Total fixed assets"},
        {1004, FromRow, {22, 21, 23, 24, 423, 424, 425, 426, 427}, "Voorraden", "Stocks"},
        {2017, FromRow, {21, 23, 24, 423, 424, 425, 426, 427}, "Voorraden", "Stocks"},
        {1005, FromRow, {25, 26, 27, 28, 30, 31, 32}, "Vorderingen", "Receivables"},
        {2019, FromRow, {30, 31, 32}, "Overige vorderingen", "Other receivables"},
        {1006, FromRow, {33}, "Effecten", "Securities"},
        {1007, FromRow, {34, 35}, "Liquide middelen", "Liquidities"},
        {1062, FromTotal, {1004, 1005, 1006, 1007}, "Totaal vlottende activa", "Total liquid assets"},
        {1063, FromTotal, {1001, 1002, 1003, 1004, 1005, 1006, 1007}, "Totaal activa", "Total assets"},
        {1021, FromRow, {36, 37, 38, 116, 117, 39, 90, 91, 92, 93, 96, 97, 98, 99}, "Fiscaal ondernemingsvermogen",
         "Fiscal equity"},
        {2026, FromRow, {90, 91, 92, 98, 99}, "Overige fiscale reserves", "Other fiscal reserves"},
        {1022, FromRow, {41, 42, 43, 44, 40, 45, 46}, "Voorzieningen", "Provisions"},
        {2018, FromRow, {42, 43, 44}, "Voorzieningen voor lijfrente en pensioen",
         "Provisions for pensions and annuities"},
        {2027, FromRow, {45, 46}, "Overige voorzieningen", "Other provisions"},
        {1023, FromRow, {49, 50, 51, 62, 63, 64}, "Langlopende schulden", "Long term debts"},
        {1024, FromRow, {52, 59, 57, 58, 53, 55, 48, 56, 60, 61}, "Kortlopende schulden", "Short term debts"},
        {2020, FromRow, {57, 58}, "Loonheffingen", "Wage taxes"},
        {2021, FromRow, {48, 56, 60, 61}, "Overige kortlopende schulden", "Other current liabilities"},
        {1064, FromTotal, {1021, 1022, 1023, 1024}, "Totaal passiva", "Total equity/liability"},
        {1041, FromRow, {121, 122, 123, 435, 436, 437, 136}, "Opbrengsten", "Operating income"},
        {2028, FromRow, {435, 436, 437, 136}, "Overige opbrengsten", "Other operating income"},
        {1042, FromRow, {137, 138}, "Kosten van grond- en hulpstoffen, inkoopprijs van de verkopen",
         "Expenses of raw and accessory materials, aquisition cost of sales"},
        {1043, FromRow, {139, 140, 141, 142, -143}, "Personeelskosten", "Staff expenses"},
        {1044, FromRow, {144, 145, 451, 453, 454, 146, 147, 148, 149, 430, 150}, "Afschrijvingen", "Depreciation"},
        {2022, FromRow, {451, 453, 454, 146}, "Afschrijvingen op bedrijfsgebouwen en terreinen",
         "Depreciation of building and land"},
        {2029, FromRow, {453}, "Afschrijving op bedrijfsgebouwen die in eigen gebruik zijn (overgang)",
         "Depreciation on buildings in own use"},
        {2023, FromRow, {148, 149, 430, 150}, "Afschrijvingen op andere materi\xEBle vast activa",
         "Depreciation of other tangible fixed assets"},
        {1045, FromRow, {-133, 160}, "Overige waardeveranderingen (im)materi\xEBle vaste activa",
         "Other changes in value of (in)tangible assets"},
        {1046, FromRow, {-134, 161}, "Bijzondere waardevermindering van vlottende activa",
         "Extraordinary decrease in value of current assets"},
        {1047, FromRow, {152, 153, 154, 155, 165}, "Overige bedrijfskosten", "Other operating expenses"},
        {1048, FromRow, {124, 126, 128, 127, 131, 120, 132, -159, 135, -162, -156, -157, -158},
         "Financi\xEBle baten en lasten", "Financial income and expenses"},
        {2024, FromRow, {132, -159}, "Waardeverandering van vorderingen", "Change in value of claims"},
        {2025, FromRow, {135, -162}, "Waardeverandering van effecten", "Change in value of securities"},
        {1050, FromRow, {166, 167, 168}, "Buitengewone baten", "Extraordinary results"},
        {1051, FromRow, {171, 173, 172, 174}, "Buitengewone lasten", "Extraordinary expenses"},
        {1052, FromTotal, {1050, -1051}, "Totaal buitengewone resultaten", "Total extraordinary results"},
        {1068, FromTotal, {1042, 1043, 1044, 1047}, "Totaal lasten", "Total expenses"},
        {1067, FromRow, {139, 140, 141, 142}, "Subtotaal Personeelskosten", "Sub-total staff expenses"},
        {1069, FromTotal, {1042, 1043, 1044, 1047, 1045, 1046}, "Bedrijf lasten", "Operating expenses"},
        {1049, FromRow, {129, 130, -163, -164}, "Resultaat uit deelnemingen", "Result from participations"},
        {1070, FromTotal, {1041, -1069}, "Transport", "Transport"},
        {1066, FromTotal, {1041, -1069, 1048}, "Resultaat uit gewone bedrijfsuitoefening", "Operating result"},
        {1065, FromTotal, {1066, 1049, 1052}, "Saldo winst- en verliesrekening", "Net profit"},
    };
    // Several entries overlap on purpose of the sums: 2017 is 1004 without row 22, and 1063 lists
    // the seven groups of 1061 and 1062 again instead of adding those two. A new group of assets
    // must therefore go into 1063 as well as into its own subtotal, or the totals no longer agree.
    return structuur;
}

void HlvWinstData1CalcTotaals(THlvWinstData& winst)
{
    // The arguments do not follow the field order of TSaldoDefinitie: the caption goes before the
    // parts and the source after them.
    for (const TSaldoDefinitie& d : SaldoStructuur())
        winst.AddSaldo(d.Sleutel, d.Omschrijving, d.Delen, d.Bron, d.EngelseOmschrijving);
}

} // namespace halvorin
