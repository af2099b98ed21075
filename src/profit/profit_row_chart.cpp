// The row chart of the annual accounts. The tables are data only; nothing here computes a value.

#include "profit/profit_row_chart.h"

#include "profit/winst_data.h"

#include <iterator>

namespace halvorin {

// Row numbers are unique in this table and are the only key the lookup uses. Neither other column
// could serve as one: ordering 30401 stands at rows 144 and 133, and code xxx at row 37 as well as
// at the eight rows from 90 to 99. The entries follow the order in which the grids below list
// them, grid after grid. A bound larger than the list would leave entries with number 0 and null
// texts at the end. The label of row 446 is split after \xED because the hex escape would
// otherwise take in the letter e that follows.
const TWinstRijDefinitie kWinstRijen[140] = {
    {1, "3a", "10302", "1b1. Kosten van oprichting en van uitgifte van aandelen", "Cost of incorporation and issuance of shares"},
    {2, "3b", "10303", "1b2. Kosten van onderzoek en ontwikkeling", "Cost of research and development"},
    {3, "3c", "10304", "1b3. Concessies, vergunningen en intellectuele eigendom", "Concessions, licenses and intellectual property"},
    {4, "3d", "10301", "1a. Goodwill", "Goodwill"},
    {440, "3e1", "10306", "1b5. Productierechten (voor agrari\xEBrs)", "Production rights (agriculture)"},
    {6, "3f", "10307", "1b6. Overige immateri\xEBle vaste activa", "Other intangible fixed assets"},
    {5, "3e", "10305", "1b4. Vooruitbetaald op immateri\xEBle vaste activa", "Prepayment on intangible fixed assets"},
    {442, "4a2", "10401", "2a1. Willekeurig af te schrijven bedrijfsgebouwen volgens de milieulijst", "Buildings on the green asset list that can be depreciated at will"},
    {444, "4a4", "10402", "2a2. Bedrijfsgebouwen in eigen gebruik met afschrijving (overgangsregeling)", "Buildings in own use that are depreciated (trans.arrangement)"},
    {445, "4a5", "10403", "2a3. Bedrijfsgebouwen waarop wordt afgeschreven", "Buildings that are depreciated"},
    {446, "4a6", "10404", "2a4. Bedrijfsgebouwen waarop n\xED" "et wordt afgeschreven", "Buildings that are not depreciated"},
    {8, "4b", "10405", "2a5. Bedrijfsterreinen", "Land"},
    {9, "4c", "10406", "2b. Machines en installaties", "Machinery and equipment"},
    {10, "4d", "10407", "2c1. Inventaris", "Inventory"},
    {11, "4e", "10408", "2c2. Auto's en overige transportmiddelen", "Cars and other means of transport"},
    {12, "4f", "10409", "2c3. Vaste bedrijfsmiddelen in uitvoering en vooruitbetaald op materi\xEBle vaste activa", "Fixed assets in progress, prepaid on tangible fixed assets"},
    {420, "4f1", "10410", "2c4. Dieren (voor agrari\xEBrs)", "Animals (agriculture)"},
    {421, "4f2", "10411", "2c5. Plant- en pootgoed en boomopstand", "Plants, crops and trees"},
    {422, "4f3", "10412", "2c6. Overige activa landbouw", "Other agricultural assets"},
    {13, "4g", "10413", "2c7. Overige materi\xEBle vaste activa", "Other tangible fixed assets"},
    {14, "5a", "10501", "3a1. Deelnemingen binnenland", "Domestic participations"},
    {15, "5b", "10502", "3a2. Deelnemingen buitenland", "Foreign participations"},
    {16, "5d", "10503", "3b. Langlopende vorderingen op groepsmaatschappijen", "Long term group receivables"},
    {18, "5e", "10504", "3c. Langlopende vorderingen op participanten en deelnemingen", "Long term receivables on participants and participations"},
    {19, "5f", "10505", "3d1. Overige vorderingen", "Other receivables"},
    {20, "5g", "10506", "3d2. Overige financi\xEBle vaste activa", "Other financial fixed assets"},
    {22, "6b", "10601", "4a. Onderhanden werk", "Work in progress"},
    {21, "6a", "10602", "4b1. Grond- en hulpstoffen", "Raw and accessory materials"},
    {23, "6c", "10603", "4b2. Gereed product en handelsgoederen", "Finished goods and trade goods"},
    {24, "6d", "10604", "4b3. Vooruitbetaald op voorraden", "Prepaid on stock"},
    {423, "6d1", "10605", "4b4. Voorraad dieren", "Animal stocks"},
    {424, "6d2", "10606", "4b5. Bloembollenkraam", "Bulb stand"},
    {425, "6d3", "10607", "4b6. Champignons", "Mushrooms"},
    {426, "6d4", "10608", "4b7. Veldinventaris", "Field inventory"},
    {427, "6d5", "10609", "4b8. Overige voorraad landbouw", "Other agricultural stocks"},
    {25, "7a", "10701", "5a. Vordering omzetbelasting", "Value added tax receivables"},
    {26, "7b", "10702", "5b. Vorderingen op handelsdebiteuren", "Receivables trade creditors"},
    {27, "7c", "10703", "5c. Kortlopende vorderingen op groepsmaatschappijen", "Short term group receivables"},
    {28, "7d", "10704", "5d. Kortlopende vorderingen op participanten en deelnemingen", "Short term receivables on participants and participations"},
    {30, "7f", "10705", "5e1. Overlopende activa", "Transitory assets"},
    {31, "7g", "10706", "5e2. Vorderingen vennootschapsbelasting", "Corporate income tax receivables"},
    {32, "7h", "10707", "5e3. Overige vorderingen", "Other receivables"},
    {33, "8a", "10801", "6a. Effecten", "Securities"},
    {34, "9a", "10901", "7a1. Banktegoeden", "Bank balances"},
    {35, "9b", "10902", "7a2. Overige liquide middelen", "Other liquidities"},
    {39, "11f", "20106", "8f. Winstreserves", "Retained earnings"},
    {90, "xxx", "20107", "8g. Opwaarderingsreserve", "Revaluation reserve"},
    {91, "xxx", "20108", "8h. Herbeleggingsreserve beleggingsinstellingen", "Reinvestment reserve investment institution"},
    {92, "xxx", "20109", "8i. Afrondingsreserve beleggingsinstellingen", "Rounding reserve investment institution"},
    {93, "xxx", "20110", "8j. Kostenegalisatiereserve (art. 3.53, 1a IB 2001)", "Cost equalization reserve (art. 3.53, 1a PITA 2001)"},
    {96, "xxx", "20113", "8k. Herinvesteringsreserve  (art. 3.53, 1b IB 2001)", "Reinvestment reserve (art. 3.53, 1b PITA 2001)"},
    {97, "xxx", "20114", "8l. Belaste compartimenteringsreserve", "Taxable partitioning reserve"},
    {98, "xxx", "20115", "8m. Bestedingsreserve (art. 15ba Vpb)", "Spending reserve (art. 15ba CITA)"},
    {99, "xxx", "20116", "8n. Overige reserves", "Other reserves"},
    {36, "11a", "20101", "8a. Gestort en opgevraagd kapitaal", "Issued and paid-up share capital"},
    {116, "11d", "20104", "8d. Herwaarderingsreserve", "Revaluation reserve"},
    {117, "11e", "20105", "8e. Wettelijke en statutaire reserve", "Legal and statutory reserve"},
    {37, "xxx", "20102", "8b. Informeel kapitaal", "Informal capital"},
    {38, "11c", "20103", "8c. Agio", "Share premium"},
    {41, "12a", "20201", "9a. Garantievoorziening", "Guarantee provision"},
    {42, "12b", "20202", "9b1. Lijfrentevoorziening", "Life annuity provision"},
    {43, "12c", "20203", "9b2. Pensioen- en stamrechtvoorziening", "Pension provision etc."},
    {44, "12d", "20204", "9b3. VUT-voorziening", "Early retirement provision"},
    {40, "12x", "20205", "9c. Oudedagsverplichting", "Elderly provision"},
    {45, "12e", "20206", "9d1. Milieuvoorziening", "Environmental provision"},
    {46, "12f", "20207", "9d2. Overige voorzieningen", "Other provisions"},
    {49, "13b", "20301", "10a. Converteerbare leningen", "Convertible loans"},
    {50, "13c", "20302", "10b. Obligaties", "Bonds"},
    {51, "13d", "20303", "10c. Schulden aan kredietinstellingen", "Debts to credit institutions"},
    {62, "13p", "20304", "10d. Langlopende schulden aan groepsmaatschappijen", "Long term group debts"},
    {63, "13q", "20305", "10e. Langlopende schulden aan participanten en deelnemingen", "Long term debts to participants and participations"},
    {64, "13x", "20306", "10f. Overige langlopende schulden", "Other long term debts"},
    {52, "13e", "20401", "11a. Schulden aan leveranciers en handelskredieten", "Debts to suppliers and trade debts"},
    {59, "13l", "20402", "11b. Omzetbelasting", "Value added tax payables"},
    {57, "13j", "20403", "11c1. Loonbelasting en premies volksverzekeringen", "Wage tax and social security premiums"},
    {58, "13k", "20404", "11c2. Premies werknemersverzekeringen", "Premiums employee insurance"},
    {53, "13f", "20405", "11d. Kortlopende schulden aan groepsmaatschappijen", "Short term group debts"},
    {55, "13h", "20406", "11e. Kortlopende schulden aan participanten en deelnemingen", "Short term debts to participants and participations"},
    {48, "13a", "20407", "11f1. Onderhandse leningen", "Private loans"},
    {56, "13i", "20408", "11f2. Vennootschapsbelasting", "Corporate income tax payables"},
    {60, "13m", "20409", "11f3. Overlopende passiva", "Transitory liabilities"},
    {61, "13n", "20410", "11f4. Overige kortlopende schulden", "Other short term debts"},
    {121, "15a", "30101", "12a. Netto-omzet", "Net turnover"},
    {122, "15b", "30102", "12b. Wijziging in voorraden gereed product en onderhanden werk", "Changes in finished goods and work in progress"},
    {123, "15c", "30103", "12c. Geactiveerde productie voor het eigen bedrijf", "Own production capitalized"},
    {435, "15o1", "30104", "12d1. Subsidie natuurbeheer", "Grant for the agricultural conservation of nature"},
    {436, "15o2", "30105", "12d2. Werk voor derden", "Contracted work"},
    {437, "15o3", "30106", "12d3. Voergeld", "Feeding money"},
    {136, "15p", "30107", "12d4. Overige opbrengsten", "Other operating income"},
    {137, "16a", "30201", "13a. Kosten van grond- en hulpstoffen, inkoopprijs van de verkopen", "Expenses of raw and accesory materials, aquisition and cost of sales"},
    {138, "16b", "30202", "13b. Uitbesteed werk en andere externe kosten", "Contracted work and other external expenses"},
    {139, "17a", "30301", "14a. Lonen en salarissen", "Wages and salaries"},
    {140, "17b", "30302", "14b. Sociale lasten", "Social security premiums"},
    {141, "17c", "30303", "14c. Pensioenlasten", "Pension charges"},
    {142, "17d", "30304", "14d. Overige personeelskosten", "Other staff expenses"},
    {143, "17e", "30305", "14e. Af: ontvangen uitkeringen en subsidies", "Less: benefits and subsidies received"},
    {144, "18a", "30401", "15a. Goodwill, concessies, vergunningen en intellectuele eigendommen", "Goodwill, concessions, licences and intellectual property rights"},
    {145, "18x", "30402", "15b. Overige immateri\xEBle vaste activa", "Other intangible fixed assets"},
    {451, "18b2", "30403", "15c1. Willekeurige afschrijving op bedrijfsgebouwen volgens de milieu-lijst", "Depreciation of buildings on the green asset list"},
    {453, "18b4", "30404", "15c2. Afschrijving op bedrijfsgebouwen in eigen gebruik (overgangsregeling)", "Depreciation of buildings in own use (transitional arrangement)"},
    {454, "18b5", "30405", "15c3. Afschrijving op bedrijfsgebouwen", "Depreciation of buildings"},
    {146, "18c", "30406", "15c4. Bedrijfsterreinen", "Land"},
    {147, "18d", "30407", "15d. Machines en installaties", "Machinery and equipment"},
    {148, "18e", "30408", "15e1. Inventaris", "Inventory"},
    {149, "18f", "30409", "15e2. Auto's en overige transportmiddelen", "Cars and other means of transport"},
    {430, "18f1", "30410", "15e3. Afschrijving productierechten (voor agrari\xEBrs)", "Depreciation production rights (agriculture)"},
    {150, "18g", "30411", "15e4. Overige afschrijvingen", "Other depreciations"},
    {133, "15m", "30401", "16a1. Waarderingsvermeerdering van (im)materi\xEBle vaste activa", "Increase in value of (in)tangible fixed assets"},
    {160, "19i", "30402", "16a2. Waarderingsvermindering van (im)materi\xEBle vaste activa", "Decrease in value of (in)tangible fixed assets"},
    {134, "15n", "30411", "17a1. Bijzondere waarderingsvermeerdering van vlottende activa", "Extraordinary increases in value of current assets"},
    {161, "19j", "30412", "17a2. Bijzondere waarderingsvermindering van vlottende activa", "Extraordinary decrease in value of current assets"},
    {152, "19a", "30501", "18a. Autokosten en transportkosten", "Expenses on cars and transportation"},
    {153, "19b", "30502", "18b. Huisvestingskosten", "Accommodation expenses"},
    {154, "19c", "30503", "18c. Onderhoud overige materi\xEBle vaste activa", "Maintenance of other tangible fixed assets"},
    {155, "19d", "30504", "18d. Verkoopkosten", "Sales expensess"},
    {165, "19n", "30505", "18e. Andere kosten", "Other expenses"},
    {124, "15d", "30601", "19a. Opbrengsten van vorderingen op groepsmaatschappijen", "Income from group receivables"},
    {126, "15f", "30602", "19b. Opbrengsten van vorderingen op participanten en deelnemingen", "Income from receivables on participants and participations"},
    {128, "15h", "30603", "19c. Opbrengsten van overige vorderingen", "Income from other receivables"},
    {127, "15g", "30604", "19d. Opbrengsten van banktegoeden", "Income from bank balances"},
    {131, "15k", "30605", "19e. Ontvangen dividend (niet van deelnemingen)", "Dividend received (not from participations)"},
    {120, "15x", "30606", "19f. Kwijtscheldingswinst", "Income from waiver of debt"},
    {132, "15l", "30607", "19g1. Waarderingsvermeerdering van vorderingen", "Increase in value of receivables"},
    {159, "19h", "30608", "19g2. Waarderingsvermindering van vorderingen", "Decrease in value of receivables"},
    {135, "15o", "30609", "19h1. Waarderingsvermeerdering van effecten", "Increases in value of securities"},
    {162, "19k", "30610", "19h2. Waarderingsvermindering van effecten", "Decrease in value of securities"},
    {156, "19e", "30611", "19i. Kosten van schulden aan groepsmaatschappijen", "Expenses on group debts"},
    {157, "19f", "30612", "19j. Kosten van schulden aan participanten en deelnemingen", "Expenses of debts to participants and participations"},
    {158, "19g", "30613", "19k. Kosten van schulden, andere rentelasten en soortgelijke kosten", "Expenses of debts, other interest charges and similar expenses"},
    {129, "15i", "30681", "20a1. Positieve resultaten uit deelnemingen binnenland", "Positive result from domestic participations"},
    {130, "15j", "30682", "20a2. Positieve resultaten uit deelnemingen buitenland", "Positive result from foreign participations"},
    {163, "19l", "30683", "20b1. Negatieve resultaten uit deelnemingen binnenland", "Negative result from domestic participations"},
    {164, "19m", "30684", "20b2. Negatieve resultaten uit deelnemingen buitenland", "Negative result from foreign participations"},
    {167, "20a1", "30602", "21a. Voordelen genoten als gevolg van ontvoeging van een dochtermaatschappij", "Profit at exclusion of a subsidiary from or termination of the fiscal unity"},
    {168, "20a2", "30603", "21c. Overige buitengewone baten", "Other extraordinary results"},
    {171, "20b3", "30603", "21d. Afboeking herinvesteringsreserve op gekochte activa", "Amortization reinvestment reserve on assets purchased"},
    {174, "20b5", "30607", "21g. Overige buitengewone lasten", "Other extraordinary expenses"},
    {166, "15e", "30601", "21b. Boekwinst op activa", "Gain on assets"},
    {173, "20b4", "30605", "21f. Uitkeringen aan algemeen nut beogende instellingen", "Payments to non- profit organizations"},
    {172, "20b6", "30604", "21e. Boekverlies op activa", "Loss on assets"},
};

// Each of these arrays holds the row numbers of one grid in grid order, and the index of a number
// becomes the position under which its row is registered. Reordering an array therefore moves rows
// within the grid. A number must also stand in kWinstRijen to get a label, code and ordering. No
// number occurs twice across the 39 arrays, so a row belongs to one grid and takes its kind from
// there.
constexpr std::uint16_t kGridRijen0[] = {1};
constexpr std::uint16_t kGridRijen1[] = {2};
constexpr std::uint16_t kGridRijen2[] = {3};
constexpr std::uint16_t kGridRijen3[] = {4};
constexpr std::uint16_t kGridRijen4[] = {440};
constexpr std::uint16_t kGridRijen5[] = {6};
// Row 5 has label 1b4, yet its grid is registered after those of 1b5 and 1b6. The order of
// registration is thus not the order of the label codes, and code that needs the latter has to go
// by the ordering column.
constexpr std::uint16_t kGridRijen6[] = {5};
// The order follows the labels 2a1 to 2c7 and not the numbers: the four building rows 442 to 446
// take positions 0 to 3, and row 8 comes after them at position 4.
constexpr std::uint16_t kGridRijen7[] = {442, 444, 445, 446, 8, 9, 10, 11, 12, 420, 421, 422, 13};
constexpr std::uint16_t kGridRijen8[] = {14, 15, 16, 18, 19, 20};
// Row 22 comes before row 21 because its label is 4a and that of row 21 is 4b1, so sorting these
// numbers would change the positions in the grid.
constexpr std::uint16_t kGridRijen9[] = {22, 21, 23, 24, 423, 424, 425, 426, 427};
// A position cannot be worked out from the number: the chart has no row 29, so row 30 stands at
// position 4, right after row 28 at position 3.
constexpr std::uint16_t kGridRijen10[] = {25, 26, 27, 28, 30, 31, 32};
constexpr std::uint16_t kGridRijen11[] = {33};
constexpr std::uint16_t kGridRijen12[] = {34, 35};
// This row has a grid to itself because its kind, rtWinstRes, is given to no other row. For that
// kind the fiscal movement is read from the reserve figures of the package instead of being summed
// from the items.
constexpr std::uint16_t kGridRijen13[] = {39};
// These eight rows share the kind rtReserves. Their figures come from the opening balance,
// additions and withdrawals of the items, and the commercial getters give 0 for them.
constexpr std::uint16_t kGridRijen14[] = {90, 91, 92, 93, 96, 97, 98, 99};
constexpr std::uint16_t kGridRijen15[] = {36};
// Rows 116 and 117 are the two of kind rtResComm. Their fiscal getters give 0, so they carry
// commercial amounts and movements only.
constexpr std::uint16_t kGridRijen16[] = {116};
constexpr std::uint16_t kGridRijen17[] = {117};
// Row 37 stands apart from its neighbours 36 and 38 because the fiscal-only switch is held for a
// whole grid. Joining the three would make all of them fiscal-only, or none.
constexpr std::uint16_t kGridRijen18[] = {37};
constexpr std::uint16_t kGridRijen19[] = {38};
// Row 40 sits at position 4 between 44 and 45, where its label 9c falls between 9b3 and 9d1.
constexpr std::uint16_t kGridRijen20[] = {41, 42, 43, 44, 40, 45, 46};
constexpr std::uint16_t kGridRijen21[] = {49, 50, 51, 62, 63, 64};
constexpr std::uint16_t kGridRijen22[] = {52, 59, 57, 58, 53, 55, 48, 56, 60, 61};
// The agricultural rows 435 to 437 take positions 3 to 5, so that row 136, the remaining income
// with label 12d4, closes the grid at position 6.
constexpr std::uint16_t kGridRijen23[] = {121, 122, 123, 435, 436, 437, 136};
constexpr std::uint16_t kGridRijen24[] = {137, 138};
constexpr std::uint16_t kGridRijen25[] = {139, 140, 141, 142, 143};
// Depreciation rows follow the labels 15a to 15e4: the building rows 451, 453 and 454 come in at
// positions 2 to 4, and row 430 stands at position 9, just before the closing row 150.
constexpr std::uint16_t kGridRijen26[] = {144, 145, 451, 453, 454, 146, 147, 148, 149, 430, 150};
// An increase in value (133) and a decrease (160) stand together here, and both become rtKosten,
// the kind of the grid. Whoever totals these rows has to go by the row number to tell the two
// apart, since the kind does not do so. The next grid pairs 134 and 161 in the same way.
constexpr std::uint16_t kGridRijen27[] = {133, 160};
constexpr std::uint16_t kGridRijen28[] = {134, 161};
constexpr std::uint16_t kGridRijen29[] = {152, 153, 154, 155, 165};
// Thirteen financial rows share one grid and so one kind: the expense rows 156, 157 and 158 at
// positions 10 to 12 are registered as rtOpbrengsten, like the income rows before them. The kind
// decides that a row counts as profit and loss, not what its label says.
constexpr std::uint16_t kGridRijen30[] = {124, 126, 128, 127, 131, 120, 132, 159, 135, 162, 156, 157, 158};
// Positive results (129, 130) and negative ones (163, 164) are again of one kind, rtOpbrengsten.
constexpr std::uint16_t kGridRijen31[] = {129, 130, 163, 164};
// The last seven rows have an array each because income and expenses alternate and the kind is
// held per grid: 167 and 168 are income, 171 and 174 expenses, 166 income, 173 and 172 expenses.
// The fiscal-only switch differs between them too.
constexpr std::uint16_t kGridRijen32[] = {167};
constexpr std::uint16_t kGridRijen33[] = {168};
constexpr std::uint16_t kGridRijen34[] = {171};
constexpr std::uint16_t kGridRijen35[] = {174};
constexpr std::uint16_t kGridRijen36[] = {166};
constexpr std::uint16_t kGridRijen37[] = {173};
constexpr std::uint16_t kGridRijen38[] = {172};

// Ties every row list to its page, name and kind. The count comes from std::size on the same
// array, so it cannot drift from the list when rows are added. The fiscal-only switch is set for
// the grids of rows 37, 167, 171 and 173. The detail switch is off for the kinds rtWinstRes,
// rtReserves and rtResComm and on for the others. The entries live as long as the program, which
// the grid links depend on because they keep a reference to theirs.
const TWinstGridDefinitie kWinstGrids[39] = {
    {"_Activa 1", "wgA1Imm0", TRekeningType::rtActiva, kGridRijen0, std::size(kGridRijen0), false, true},
    {"_Activa 1", "wgA1Imm1", TRekeningType::rtActiva, kGridRijen1, std::size(kGridRijen1), false, true},
    {"_Activa 1", "wgA1Imm2", TRekeningType::rtActiva, kGridRijen2, std::size(kGridRijen2), false, true},
    {"_Activa 1", "wgA1Imm3", TRekeningType::rtActiva, kGridRijen3, std::size(kGridRijen3), false, true},
    {"_Activa 1", "wgA1Imm5", TRekeningType::rtActiva, kGridRijen4, std::size(kGridRijen4), false, true},
    {"_Activa 1", "wgA1Imm6", TRekeningType::rtActiva, kGridRijen5, std::size(kGridRijen5), false, true},
    {"_Activa 1", "wgA1Imm4", TRekeningType::rtActiva, kGridRijen6, std::size(kGridRijen6), false, true},
    {"_Activa 2", "wgA2Mat", TRekeningType::rtActiva, kGridRijen7, std::size(kGridRijen7), false, true},
    {"_Activa 3", "wgA3Fin1", TRekeningType::rtActiva, kGridRijen8, std::size(kGridRijen8), false, true},
    {"_Activa 4", "wgA3Voor1", TRekeningType::rtActiva, kGridRijen9, std::size(kGridRijen9), false, true},
    {"_Activa 5", "wgA4Vord", TRekeningType::rtActiva, kGridRijen10, std::size(kGridRijen10), false, true},
    {"_Activa 6", "wgA4Effe", TRekeningType::rtActiva, kGridRijen11, std::size(kGridRijen11), false, true},
    {"_Activa 7", "WinstGrid1", TRekeningType::rtActiva, kGridRijen12, std::size(kGridRijen12), false, true},
    {"_Passiva 1", "kgP1Winst4", TRekeningType::rtWinstRes, kGridRijen13, std::size(kGridRijen13), false, false},
    {"_Passiva 1", "kgP1Anders", TRekeningType::rtReserves, kGridRijen14, std::size(kGridRijen14), false, false},
    {"_Passiva 1", "wgP1Kap", TRekeningType::rtPassiva, kGridRijen15, std::size(kGridRijen15), false, true},
    {"_Passiva 1", "wgP2Comm1", TRekeningType::rtResComm, kGridRijen16, std::size(kGridRijen16), false, false},
    {"_Passiva 1", "wgP2Comm2", TRekeningType::rtResComm, kGridRijen17, std::size(kGridRijen17), false, false},
    {"_Passiva 1", "wgP1Inf", TRekeningType::rtPassiva, kGridRijen18, std::size(kGridRijen18), true, true},
    {"_Passiva 1", "wgP1Agi", TRekeningType::rtPassiva, kGridRijen19, std::size(kGridRijen19), false, true},
    {"_Passiva 2", "wgP2Verp", TRekeningType::rtPassiva, kGridRijen20, std::size(kGridRijen20), false, true},
    {"_Passiva 3", "wgP2Lang", TRekeningType::rtPassiva, kGridRijen21, std::size(kGridRijen21), false, true},
    {"_Passiva 4", "wgP2Kort", TRekeningType::rtPassiva, kGridRijen22, std::size(kGridRijen22), false, true},
    {"_Opbrengsten", "wgOpbrengsten1", TRekeningType::rtOpbrengsten, kGridRijen23, std::size(kGridRijen23), false, true},
    {"_WinstBerekening2", "wgW1Kost", TRekeningType::rtKosten, kGridRijen24, std::size(kGridRijen24), false, true},
    {"_WinstBerekening3", "wgW1Pers", TRekeningType::rtKosten, kGridRijen25, std::size(kGridRijen25), false, true},
    {"_WinstBerekening4", "wgW1Afs", TRekeningType::rtKosten, kGridRijen26, std::size(kGridRijen26), false, true},
    {"_WinstBerekening5", "wgW1WaardVA", TRekeningType::rtKosten, kGridRijen27, std::size(kGridRijen27), false, true},
    {"_WinstBerekening6", "WinstGrid4", TRekeningType::rtKosten, kGridRijen28, std::size(kGridRijen28), false, true},
    {"_WinstBerekening7", "wgW3Kost", TRekeningType::rtKosten, kGridRijen29, std::size(kGridRijen29), false, true},
    {"_WinstBerekening8", "WinstGrid2", TRekeningType::rtOpbrengsten, kGridRijen30, std::size(kGridRijen30), false, true},
    {"_Winstberekening9", "WinstGrid5", TRekeningType::rtOpbrengsten, kGridRijen31, std::size(kGridRijen31), false, true},
    {"_Winstberekening10", "wgW5ResBat21", TRekeningType::rtOpbrengsten, kGridRijen32, std::size(kGridRijen32), true, true},
    {"_Winstberekening10", "wgW5ResBat22", TRekeningType::rtOpbrengsten, kGridRijen33, std::size(kGridRijen33), false, true},
    {"_Winstberekening10", "wgW5ResLast01", TRekeningType::rtKosten, kGridRijen34, std::size(kGridRijen34), true, true},
    {"_Winstberekening10", "wgW5ResLast05", TRekeningType::rtKosten, kGridRijen35, std::size(kGridRijen35), false, true},
    {"_Winstberekening10", "WinstGrid3", TRekeningType::rtOpbrengsten, kGridRijen36, std::size(kGridRijen36), false, true},
    {"_Winstberekening10", "wgW5ResLast03", TRekeningType::rtKosten, kGridRijen37, std::size(kGridRijen37), true, true},
    {"_Winstberekening10", "WinstGrid6", TRekeningType::rtKosten, kGridRijen38, std::size(kGridRijen38), false, true},
};


// Walks the table from the start and returns the address of the entry itself, so the pointer stays
// valid for the whole run and must not be freed. Number 440 is found at the fifth entry, while 29
// runs through all 140 entries and gives nullptr.
const TWinstRijDefinitie* WinstRijDefinitie(int nummer)
{
    for (const TWinstRijDefinitie& rij : kWinstRijen) {
        // The first match decides. A number entered twice would hide the later entry without any
        // message.
        if (rij.Nummer == nummer)
            return &rij;
    }
    // Callers have to test for this result; both uses below put an empty text in its place.
    return nullptr;
}

// For row 4 this gives "1a. Goodwill~Goodwill". The texts go in as they stand in the table, in
// Windows-1252, and a label must not contain a "~" of its own or the two halves could no longer be
// told apart.
std::string WinstRijTekst(const TWinstRijDefinitie& rij)
{
    // The first operand has to be a std::string: adding the plain character pointers would not
    // compile.
    return std::string(rij.Omschrijving) + "~" + rij.EngOmschrijving;
}

// Copies the orderings and codes out of the chart once, in grid order, and keeps the definition by
// reference. The definition passed in must therefore outlive the grid, as the entries of
// kWinstGrids do; a temporary one would leave the reference dangling.
TSchemaGrid::TSchemaGrid(const TWinstGridDefinitie& definitie) : definitie_(definitie)
{
    // Index i means the same row in both lists and in the definition: for the grid with rows 34
    // and 35, index 1 gives ordering 10902 and code 9b.
    for (std::size_t i = 0; i < definitie.AantalRijen; ++i) {
        const TWinstRijDefinitie* rij = WinstRijDefinitie(definitie.Rijen[i]);
        // A number that the chart does not know still adds an empty text. Skipping it would shift
        // every later ordering and code to the wrong row.
        orderings_.push_back(rij ? rij->Ordening : "");
        codes_.push_back(rij ? rij->Code : "");
    }
}

// Builds a grid link for each definition and registers its rows one by one, in table order, so
// that the components receive rows in the same sequence on every run. The caller owns the returned
// links. Dropping the result straight away would destroy objects whose addresses were handed to
// the component.
std::vector<std::unique_ptr<TSchemaGrid>> RegistreerWinstSchema(THlvWinstData& data)
{
    // Registration changes which rows exist, so figures kept by earlier consolidation rounds are
    // dropped first: the call starts a new epoch, and no figure kept under the old one is used
    // again.
    WinstGewijzigd();
    std::vector<std::unique_ptr<TSchemaGrid>> grids;
    for (const TWinstGridDefinitie& definitie : kWinstGrids) {
        // Each link is a heap object of its own. The component gets its address in the inner loop,
        // and that address stays the same when the owning pointer moves into the vector and when
        // the vector grows.
        auto grid = std::make_unique<TSchemaGrid>(definitie);
        for (std::size_t i = 0; i < definitie.AantalRijen; ++i) {
            const TWinstRijDefinitie* rij = WinstRijDefinitie(definitie.Rijen[i]);
            // Starts as null for every row and is filled in by the registration. The kind is set
            // through it afterwards, so the registration must deliver a row.
            TLRowData* row = nullptr;
            // The position is the index in the grid, and the key is the row number in decimal
            // text: for the grid of rows 34 and 35 the second call passes position 1 and key "35".
            // An unknown number is registered with an empty label.
            data.RegisterRow(grid.get(), row, static_cast<int>(i), rij ? WinstRijTekst(*rij) : std::string(),
                             std::to_string(definitie.Rijen[i]));
            // The kind comes from the grid and not from the row's own entry, which has none. The
            // getters of the row choose their rules by it, so it has to be set before any figure
            // is read.
            row->RekeningType = definitie.Soort;
        }
        // After this move the local pointer is empty, which is why the link is handed over only
        // when all its rows are registered.
        grids.push_back(std::move(grid));
    }
    return grids;
}

} // namespace halvorin
