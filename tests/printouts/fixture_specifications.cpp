// The detail lists of the fixture "specificaties": what the specification printouts print, filled with the
// values the recalculation would have worked out, so that each printout's rows, limits and totals show.

#include "printouts/fixtures.h"

#include "foundation/extended_bytes.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/return_records.h"

#include <algorithm>

namespace halvorin::testing {

namespace {

// Appends rows until index exists and returns that row by reference, so rows can be filled by
// position. Rij(vorig, 2) on an empty list makes rows 0, 1 and 2; skipped rows keep their initial
// values and serve as gaps in the printouts. An existing row comes back without being cleared.
// index must not be negative: the loop would add nothing and GetRegel would get it unchanged.
template <class Lijst>
auto& Rij(Lijst& lijst, int index)
{
    while (lijst.Count() <= index)
        lijst.NieuweRegel();
    return lijst.GetRegel(index);
}

// Fills this year's investments, those of earlier years and the disposals, then the totals that go
// with them. No recalculation runs here, so whoever changes a row has to adapt its derived fields
// and the totals at the end by hand.
void Investeringen()
{
    TAangifteData& a = Aangifte();
    a.ExtraTeksten[63] = "Hoofdonderneming";
    TInvList& inv = *a.Lijsten.InvList;
    // 43 investments of the year: enough for the 43rd row to start a new page.
    for (int i = 0; i < 43; ++i) {
        TInvRec& r = Rij(inv, i);
        r.Nummer = static_cast<std::uint16_t>(i + 1);
        r.Omschr = "Bedrijfsmiddel " + std::to_string(i + 1);
        r.DatumInvest = "15032021";
        r.DatumIngebruik = "01042021";
        r.WelkBedrijf = 1;
        // Runs from 3000 for row 0 to 7200 for row 42. The deduction is 28 percent: 840 for row 0,
        // 868 for row 1. The cast through long long cuts off cents, but steps of 100 don't produce
        // any.
        r.InvestBedrag = 3000 + 100 * i;
        r.GebruikInvestbedrag = r.InvestBedrag;
        r.AandeelOnderneming = 100;
        r.PercentInvestAftrek = 28;
        r.InvestAftrek = static_cast<long double>(static_cast<long long>(r.InvestBedrag * 28 / 100));
        r.TotAftrek = r.InvestAftrek;
        r.DitTotaalAftrek = r.InvestAftrek;
    }
    // Energy above its capped base, with an escaped description.
    TInvRec& energie = inv.GetRegel(0);
    // Braces and the backslash are control characters in RTF, so this text comes out right only if
    // the printout escapes them.
    energie.Omschr = "Warmtepomp {A}\\B";
    energie.Milieucategorie = "4";
    energie.InvestBedrag = 150000;
    energie.GebruikInvestbedrag = 150000;
    // The 45.5 percent is taken of the capped 120000 and not of 150000: 54600. Of that, 30000
    // falls in this year and 24600 moves on. InvestAftrek keeps the 840 from the loop.
    energie.MiaEaInvesteringGemaximeerd = 120000;
    energie.PercEnergieAftrek = 45.5L;
    energie.EnergieAftrek = 54600;
    energie.TotAftrek = 54600;
    energie.DitTotaalAftrek = 30000;
    energie.VolgAftrek = 24600;
    energie.Antillen = "j";
    energie.MiaMeldingsNummer = "E-2021/0042";
    // An environment category 2 within its cap.
    TInvRec& milieu = inv.GetRegel(1);
    milieu.Milieucategorie = "2";
    milieu.MiaEaInvesteringGemaximeerd = 50000;
    // The cap of 50000 lies above the row's 3100, so the full amount counts: 36 percent of 3100 is
    // 1116.
    milieu.PercentMilieuAftrek = 36;
    milieu.MilieuAftrek = 1116;
    // A category that is neither energy nor environment.
    TInvRec& vijf = inv.GetRegel(2);
    vijf.Milieucategorie = "5";
    vijf.MiaEaInvesteringGemaximeerd = 10;
    // Not in use yet: paid in the year.
    TInvRec& nietInGebruik = inv.GetRegel(3);
    nietInGebruik.DatumIngebruik.clear();
    nietInGebruik.Betaald = 1250;
    // Below the threshold of the energy and environment allowance.
    TInvRec& klein = inv.GetRegel(4);
    klein.InvestBedrag = 2400;
    klein.GebruikInvestbedrag = 2400;

    TIVJList& vorig = *a.Lijsten.IVJList;
    TIVJRec& v1 = Rij(vorig, 0);
    v1.Omschr = "Vrachtwagen 2019";
    v1.WelkBedrijf = 1;
    v1.InvestBedrag = 80000;
    v1.AandeelOnderneming = 100;
    // 12000 in all less 8000 taken earlier leaves the 4000 of this year.
    v1.TotAftrek = 12000;
    v1.VoorAftrek = 8000;
    v1.DitTotaalAftrek = 4000;
    v1.DatumIngebruik = "01062020";
    // An empty row in between is skipped but keeps its position.
    Rij(vorig, 1);
    TIVJRec& v3 = Rij(vorig, 2);
    v3.Omschr = "Machine 2020";
    v3.TotAftrek = 5000;
    v3.VoorAftrek = 6000;  // more taken than the total: column 13 shows 0
    v3.VolgAftrek = 750;

    // 28 percent of 22000 is 6160 and of 4000 is 1120, together the 7280 of vp_des_DesAF below.
    // The amounts invested, 30000 and 4000, make the 34000 that VulSpecificaties sets.
    TDesList& des = *a.Lijsten.DesList;
    TDesRec& d1 = Rij(des, 0);
    d1.Nummer = 1;
    d1.Omschr = "Verkochte heftruck";
    d1.InvestBedrag = 30000;
    d1.DatumInvest = "2018";
    d1.Volgnummer = 7;
    d1.TotPerc = 28;
    d1.VoorAftrek = 22000;
    d1.DitTotaalAftrek = 6160;
    TDesRec& d2 = Rij(des, 1);
    d2.Nummer = 2;
    d2.Omschr = "Kopieermachine";
    d2.InvestBedrag = 4000;
    d2.DatumInvest = "2019";
    d2.Volgnummer = 3;
    d2.TotPerc = 28;
    d2.VoorAftrek = 1500;
    d2.DitTotaalAftrek = 1120;

    // The reference makes the assignments land in InvestTotal itself. 445300 is the sum of
    // InvestBedrag over both lists: 219300 from the loop, 147000 more for row 0, 1000 less for row
    // 4, and 80000 from the earlier year. 1250 is the Betaald of row 3, and 169200 - 144600 is the
    // 24600 that moves on.
    auto& totaal = a.InvestTotal[3];
    totaal[21] = 445300;
    totaal[22] = 169200;
    totaal[23] = 144600;
    totaal[27] = 1250;
    totaal[28] = 439500;
    ZetBedrag("vp_inv_totAfVorjDj", 4000);
    ZetBedrag("vp_StondUitOudJaar", 4000);
    ZetBedrag("vp_rekenbetaaldVJ", 500);
    ZetBedrag("vp_inv_afVorVolg", 750);
    ZetBedrag("vp_inv_VolgjaarGewoon", 24600);
    ZetBedrag("vp_des_DesAF", 7280);
    ZetTekst("Jn_InvestHir", "j");
    ZetTekst("JN_InvestGerecht", "j");
}

void HoudsterEnScheepvaart()
{
    TAangifteData& a = Aangifte();
    TModelB& b = *a.Lijsten.ModelB;
    TModelBData& opbrengst = b.GetRegel(0);
    opbrengst.Houdster = 120000;
    opbrengst.Licentie = 45000;
    opbrengst.Financiering = 80000;
    opbrengst.Overige = 5000;
    // Licences cost more than they bring in, 45000 - 50000 = -5000, so one column ends negative
    // while the other three stay positive.
    TModelBData& kosten = b.GetRegel(1);
    kosten.Houdster = 20000;
    kosten.Licentie = 50000;
    kosten.Financiering = 30000;
    kosten.Overige = 0;
    // Works out the totals from the rows, so it has to come after the eight amounts.
    b.BerekenTotalen();
    b.WerkzaamhedenBinnenConcern = "j";
    b.BeroepOpVerdrag = "j";
    b.VereistenAanwezigheid = "n";

    TModelC& c = *a.Lijsten.ModelC;
    TModCData& zeester = Rij(c, 0);
    zeester.NaamSchip = "Zeester {II} & Co";
    zeester.Tonnage = 4250;
    zeester.AantalDagen = 365;
    zeester.Tarief = 250;
    zeester.PercDeelname = 100;
    zeester.Periode = "0101-3112";
    zeester.Landcode = "NL";
    // 4250 × 250 × 365 / 10000 = 38781.25, kept without its cents. For Golfbreker 1200 × 125.5 ×
    // 184 / 10000 = 2771.04, of which 50 percent is 1385.52, kept as 1385. Together they make the
    // 40166 of vp_scheepvrtBT.
    zeester.Winst = 38781;
    // Only a country: nothing to print.
    Rij(c, 1).Landcode = "BE";
    // Only a period: printed with zeros.
    Rij(c, 2).Periode = "0107-3112";
    TModCData& golf = Rij(c, 3);
    golf.NaamSchip = "Golfbreker";
    golf.Tonnage = 1200;
    golf.AantalDagen = 184;
    golf.Tarief = 125.5L;
    golf.PercDeelname = 50;
    golf.Periode = "0107-3112";
    golf.Winst = 1385;
    ZetBedrag("vp_scheepvrtBT", 40166);
}

// Builds three participations with different answers to the yes/no questions and fills detail
// fields that go with a "j". The third sets some of the answers and leaves the rest as NieuweRegel
// made them, so unset answers are covered beside an explicit "n".
void Deelnemingen()
{
    TDeelneming& lijst = *Aangifte().Lijsten.Deelneming;
    // All seven answers "n": the general data only.
    TDeelnemingData& a = Rij(lijst, 0);
    a.Naam = "Werkmaatschappij {Noord} B.V.";
    a.Finum = "111111110";
    a.Adres = "Havenweg";
    a.Huisnummer = "12";
    a.HuisnummerToevoeging = "a";
    a.Postcode = "1621 AB";
    a.Plaats = "Hoorn";
    a.Land = "NLD";
    a.Aandeel = 100;
    a.Nominal = 18000;
    a.Opgeoffer = 250000;
    a.Waardering = 250000;
    a.Voordelen = 42000;
    a.Vordering = 15000;
    a.RenteVorderingOntvangen = 450;
    // Works through pointers to the seven strings; a new question has to be added here and in the
    // same list in DeelnemingenVariant.
    for (std::string* jn : {&a.IsGevoegd, &a.IsVerworven, &a.IsVervreemd, &a.IsLiquideerd, &a.IsToepasing13a,
                            &a.IsLaagbelaste, &a.IsVerkapt_dividend})
        *jn = "n";
    // Joined, acquired, disposed of and liquidated, with a deemed dividend passed up by others.
    TDeelnemingData& b = Rij(lijst, 1);
    b.Naam = "Oude Deelneming B.V.";
    b.Finum = "222222220";
    b.Plaats = "Utrecht";
    b.Land = "NLD";
    b.Aandeel = 60;
    b.Nominal = 36000;
    b.Opgeoffer = 400000;
    b.IsGevoegd = b.IsVerworven = b.IsVervreemd = b.IsLiquideerd = "j";
    b.IsToepasing13a = b.IsLaagbelaste = "n";
    b.DatumVoeging = "01022021";
    b.DatumOntvoeging = "30092021";
    b.Worv_PcAndeel = 20;
    b.Worv_Nominal = 12000;
    b.Worv_Opgeofferd = 90000;
    b.Worv_IsVanPersoon = "j";
    b.Worv_Kosten = 2500;
    b.Vremd_PcAndeel = 80;
    b.Vremd_Nominal = 48000;
    b.Vremd_Oprengst = 520000;
    b.Vremd_IsVanPersoon = "n";
    b.Vremd_Kosten = 4000;
    b.Liq_Datum = "15122021";
    b.Liq_Verlies = 12500;
    b.IsVerkapt_dividend = "j";
    b.OmVangVerkapt = 25000;
    b.HeeftVoordeelLatenOntgaan = "n";
    b.RedenVerkapteUitkering1 = "Huur onder de marktprijs <50%> & {korting}";
    b.RedenVerkapteUitkering2 = "Rente op lening niet zakelijk";
    b.EngRedenVerkapteUitkering1 = "Rent below market value";
    b.EngRedenVerkapteUitkering2 = "Interest not at arm's length";
    b.MoederMij.Naam = "Moeder Holding N.V.";
    b.MoederMij.Adres = "Beursplein";
    b.MoederMij.Huisnummer = "5";
    b.MoederMij.Postcode = "1012 JW";
    b.MoederMij.Plaats = "Amsterdam";
    b.MoederMij.Land = "NLD";
    b.Persoon1.Naam = "Zuster B.V.";
    b.Persoon1.Plaats = "Delft";
    b.Persoon1.Land = "NLD";
    // Persoon2 stays empty, so the printout meets a gap between the first and the third person.
    b.Persoon3.Naam = "Neef GmbH";
    // The escape is the single byte 0xF6, which is ö in Latin-1 and Windows-1252 and not valid
    // UTF-8 here. It ends at the l because that isn't a hex digit; a letter from a to f would be
    // read as part of it.
    b.Persoon3.Plaats = "K\xF6ln";
    b.Persoon3.Land = "DEU";
    // Joined without dates, and a non-qualifying portfolio participation in the EU.
    TDeelnemingData& c = Rij(lijst, 2);
    c.Naam = "Belegging Lux S.A.";
    c.Plaats = "Luxembourg";
    c.Land = "LUX";
    c.Aandeel = 30;
    c.Nominal = 5000;
    c.IsGevoegd = "j";
    c.IsLaagbelaste = "j";
    c.Laag_Brutering = 3000;
    c.Laag_Kosten = 150;
    c.Laag_IsEU = "j";
    c.Laag_IsBrutering = "j";
    c.Laag_winstbelasting = 600;
    c.Laag_IsAfwijk = "n";
}

// The loop gives ordinary values to fifteen of the sixteen rows; rows 0 to 4 are then partly
// overwritten, each for a case of its own. What an override doesn't name, such as most addresses,
// keeps the loop's value.
void Aandeelhouders()
{
    TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    for (int i = 0; i < 16; ++i) {
        TAandeelData& a = Rij(lijst, i);
        if (i == 5)
            continue;  // an empty row between: the numbering keeps its gap
        a.Naam = "Aandeelhouder " + std::to_string(i + 1);
        a.StraatNaam = "Dorpsstraat";
        a.HuisNum = std::to_string(i + 1);
        a.Postcode = "1621 AB";
        a.Woonplaats = "Hoorn";
        a.Landcode = "NLD";
        a.NomW_bj = 1000;
        a.NominaleWaarde = 1000 + 100 * i;
        a.Perc = 5;
        a.Dividendaandeelhouder = 500 + i;
        a.IsInformeel = "n";
    }
    // Names of 23 and 24 characters with a citizen service number.
    TAandeelData& kort = lijst.GetRegel(0);
    kort.Naam = "J.P. de Vries-Jansen 23";
    kort.FiscNumAandeelhouder = "111222333";
    kort.Perc = 100;
    kort.Schuld = 20000;
    kort.BetaaldeRente = 600;
    kort.Opmerking1 = "Rekening-courant {RC} & lening";
    kort.Remark1 = "Current account {RC} & loan";
    TAandeelData& lang = lijst.GetRegel(1);
    lang.Naam = "M.A. van den Berg-Smit 24";
    lang.FiscNumAandeelhouder = "111222333";
    lang.Perc = 99.5L;
    lang.Vordering = 12000;
    lang.OntvangenRente = 360;
    // Filled in but without any holding: not valid.
    TAandeelData& ongeldig = lijst.GetRegel(2);
    // Both nominal values go to zero, but Perc stays at the loop's 5 and the remarks and the "j"
    // are filled, so their appearance in print would show that the row was counted.
    ongeldig.NomW_bj = ongeldig.NominaleWaarde = 0;
    ongeldig.Opmerking1 = "Telt niet mee";
    ongeldig.Remark1 = "Does not count";
    ongeldig.IsInformeel = "j";
    // Informal capital with a fiscal number, benefit from the direct shareholder.
    TAandeelData& met = lijst.GetRegel(3);
    met.FiscNumAandeelhouder = "111222333";
    met.IsInformeel = "j";
    // With "j" the benefit came from the shareholder, so no other parties are filled in. The next
    // row says "n" and therefore names a parent and two persons.
    met.HeeftVoordeelvanAandeelhouder = "j";
    met.OmVangInformeelKapitaal = 40000;
    met.RedenInformeelKapitaal1 = "Rentevrije lening";
    met.RedenInformeelKapitaal2 = "Geen zekerheden";
    met.EngRedenInformeelKapitaal1 = "Interest-free loan";
    met.EngRedenInformeelKapitaal2 = "No securities";
    // Informal capital without a fiscal number, benefit from others.
    TAandeelData& zonder = lijst.GetRegel(4);
    zonder.Naam = "Foreign Parent Ltd.";
    zonder.Landcode = "GBR";
    zonder.IsInformeel = "j";
    zonder.HeeftVoordeelvanAandeelhouder = "n";
    zonder.OmVangInformeelKapitaal = 75000;
    zonder.RedenInformeelKapitaal1 = "Garantie zonder vergoeding";
    zonder.RedenInformeelKapitaal2 = "";
    zonder.RedenInformeelKapitaal3 = "Zie bijlage";
    zonder.EngRedenInformeelKapitaal1 = "Guarantee without fee";
    zonder.MoederMij.Naam = "Ultimate Holdings plc";
    zonder.MoederMij.Plaats = "London";
    zonder.MoederMij.Land = "GBR";
    zonder.Persoon1.Naam = "Sister Co Ltd.";
    zonder.Persoon1.Land = "GBR";
    zonder.Persoon2.Naam = "Cousin S.A.";
    zonder.Persoon2.Land = "BEL";
}

} // namespace

// Sets results directly instead of having them calculated: the loss list, the provisional
// assessments and the values of the comparisons. Figures that belong together therefore have to be
// kept in step by hand.
void VulVoorbeeldOverige()
{
    TAangifteData& a = Aangifte();
    // Own losses of earlier years: one open, one zero and one negative (neither of these two prints).
    TCFMoederList& moeder = *a.Lijsten.CFMoederList;
    const struct {
        const char* begin;
        const char* einde;
        long double verlies, verrekening, resteert;
    } jaren[] = {{"01012018", "31122018", 12000, 5000, 7000},
                 {"01012019", "31122019", 0, 0, 0},
                 {"01012020", "31122020", -300, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        TCFMoederRec& r = Rij(moeder, i);
        r.Boekjaarbegin = jaren[i].begin;
        r.boekjaareind = jaren[i].einde;
        r.VerliesDochter = jaren[i].verlies;
        r.Verrekening = jaren[i].verrekening;
        r.Resteert = jaren[i].resteert;
    }
    a.VpArray[192] = 12000;
    // Provisional assessments: two filled, and one of blanks with 0.4.
    a.ExtraTeksten[81] = "Voorlopige aanslag 2021 {1}";
    ZetBedrag("b_voorlopig1", 15000);
    // Blanks and 0.4 are neither empty nor zero, so a plain test for those would take this line
    // for a filled one. The total of 17500 counts just 15000 and 2500.
    a.ExtraTeksten[82] = "   ";
    ZetBedrag("b_voorlopig2", 0.4L);
    a.ExtraTeksten[84] = "Navordering 2020";
    ZetBedrag("b_voorlopig4", 2500);
    ZetBedrag("b_VoorlAanslag", 17500);
    // The comparisons' values.
    ZetBedrag("Totac", 250000);
    ZetBedrag("totPas", 249000);
    // This is 250000 - 249000, a balance that doesn't match. The values below do agree: 95250 and
    // 14288 each occur twice, and 300000 - 50000 gives the 250000 of VerschilDeelnBal.
    ZetBedrag("VerschilBalans", 1000);
    ZetBedrag("SaldoFWB", 95250);
    ZetBedrag("b_SaldoFW", 95250);
    ZetBedrag("_35a", 14288);
    ZetBedrag("b_BelastFunctioneel", 14288);
    ZetBedrag("DeelBinBuitRest", 300000);
    ZetBedrag("CorrectieBalans", -50000);
    ZetBedrag("VerschilDeelnBal", 250000);
    ZetBedrag("_OVM_gestortKap", 18000);
    ZetBedrag("AandeelTotW", 18000);
    ZetBedrag("aandeelNomw_bj", 18000);
    ZetBedrag("ExternBalans_DJ", 500000);
    ZetBedrag("ExternBalans_VJ", 450000);
    ZetBedrag("ExternWV_DJ", 80000);
    ZetBedrag("ExternVPB_DJ", 15000);
    ZetBedrag("ExternWV_VJ", 70000);
    ZetBedrag("ExternVPB_VJ", 12000);
}

void VulSchatting()
{
    TAangifteData& a = Aangifte();
    ZetTekst("_be_boekjaar", "01012021");
    ZetTekst("_ei_boekjaar", "31122021");
    ZetTekst("jn_ontvoeging", "n");
    ZetTekst("jn_functioneel_S", "j");
    ZetTekst("jn_functioneel_S_VJ", "n");
    ZetTekst("r_valutacode_s", "USD");
    // The figures hang together, so a change has to be carried through: 900000 - 600000 = 300000;
    // plus 8000 (5000 + 2000 + 1000) is 308000; less 188000 (180000 + 3000 + 4000 + 500 + 500) is
    // 120000; less 20000 of losses is 100000, which at 0.84512345 becomes 84512.
    const std::pair<const char*, long double> waarden[] = {
        {"S_belastbarewinst", 120000}, {"S_belastbarewinst_vj", 90000}, {"s_verliezen", 20000},
        {"s_belastbaarbedrag", 100000}, {"s_belastbaarbedrag_Vj", 90000}, {"s_factorFunctioneel", 1},
        {"s_koersFunctioneelInput", 0.84512345L}, {"s_BelastbareGrondslag", 84512}, {"s_aftrekElders", 1500},
        {"s_kansspel", 250}, {"s_omzet", 900000}, {"s_inkoopwaarde", 600000}, {"s_Bruto_winst", 300000},
        {"s_overig_result_pos", 5000}, {"s_afname_reserves", 2000}, {"s_Overig_Verschil", 1000},
        {"s_saldo_bij", 8000}, {"s_Resultaat", 308000}, {"s_Overige_lasten", 180000},
        {"s_overig_result_neg", 3000}, {"s_toename_reserves", 4000}, {"s_overig_Verschil_neg", 500},
        {"s_deelnemingsvrij", 500}, {"s_saldo_af", 188000}, {"s_Saldo_winst", 120000}};
    for (const auto& [key, waarde] : waarden)
        ZetBedrag(key, waarde);
    a.ExtraTeksten[57] = "Lower margins on <export> & {sales}";
    a.ExtraTeksten[58] = "One-off restructuring costs";
    a.ExtraTeksten[60] = "Expected recovery of the market";
}

void VulInnovatiebox()
{
    TAangifteData& a = Aangifte();
    ZetTekst("jn_InnovatieBox", "j");
    ZetTekst("jn_InnovatieboxVaststellingsovereenkomst", "j");
    ZetTekst("Jn_InnovatieBoxforfaitVerzend", "n");
    ZetTekst("Jn_InnovatieBoxSamenwerkingsverband", "n");
    ZetBedrag("b_InkomenVoorInnovatieForfait", 60000);
    ZetBedrag("B_InnovatieboxNietInAanmerking", 31500);
    ZetBedrag("B_InnovatieboxWeerInInAanmerking", 4000);
    a.BiljetArray[194] = 45000;
    a.BiljetArray[195] = 2000;
    TInnovatiebox& box = *a.Lijsten.Innovatiebox;
    // The rows below are appended and not reached by index as with Rij, so without Clear a second
    // call would add its rows to the old ones.
    box.Clear();
    TInnovData& r1 = box.NieuweRegel();
    r1.Omsch = "Octrooi <warmtewisselaar> & {regeling}";
    r1.OmschEN = "Patent heat exchanger";
    r1.EigenKostenActivumDitjaar = 25000;
    r1.KwalVoordeelTotaal = 40000;
    box.NieuweRegel();
    TInnovData& r3 = box.NieuweRegel();
    r3.Omsch = "Software S&O";
    r3.EigenKostenActivumDitjaar = 8000;
    r3.KwalVoordeelTotaal = 5000;
    box.SaldoDrempelVB = 12000;
    // The own costs of the two filled rows, 25000 + 8000. The benefits, 40000 + 5000, make the
    // 45000 of BiljetArray[194], and 12000 + 33000 - 1000 equals the 44000 below.
    box.TotVoortbr = 33000;
    box.ExplVerliezen = 1000;
    box.OvergDrempelVoegOntv = 0;
    box.SaldoDrempelVoorVerrekening = 44000;
    box.SaldoDrempelEB = 0;
    box.EerderGeclaimdVoordeel = 4000;
}

// Writes the amount into the byte record at offset, in the form that ExtendedNaarBytes gives.
// Nothing checks the range: offset plus the length of those bytes must stay within N, and a wrong
// offset overwrites neighbouring fields.
template <std::size_t N>
void ZetRecordBedrag(std::array<std::uint8_t, N>& record, std::size_t offset, long double waarde)
{
    const TExtendedBytes bytes = ExtendedNaarBytes(waarde);
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

void VulBuitenlander()
{
    TAangifteData& a = Aangifte();
    // 40000 + 5000 + 12000 + 38250 = 95250, the total in the last entry and the figure that
    // VulVoorbeeldOverige sets for SaldoFWB.
    const std::pair<const char*, long double> winst[] = {
        {"b_CBiljetWinstOnroer", 40000}, {"b_CbiljetWinstRechtenAandelen", 5000}, {"b_CBiljetWinstSchuldVordering", 0},
        {"b_CBiljetWinstWerkBestuurder", 12000}, {"b_CBiljetWinstWerkzaamNoordzee", 0}, {"b_CBiljetWinstOverig", 38250},
        {"b_CBiljetWinstTotaal", 95250}};
    for (const auto& [key, waarde] : winst)
        ZetBedrag(key, waarde);
    namespace o = ondrecord;
    const char* namen[] = {"Vestiging Rotterdam", "Filiaal {Zuid} & Co"};
    for (int i = 0; i < 2; ++i) {
        // Uses records 1 and 3 and leaves 2 alone, so the printout has to pass over a gap.
        TOndRecord& r = a.OndRecords[i == 0 ? 1 : 3];
        ZetRecordTekst(r, o::NaamOnd, 70, namen[i]);
        ZetRecordTekst(r, o::Adresond, 40, "Coolsingel");
        ZetRecordTekst(r, o::Huisnummerond, 10, std::to_string(40 + i));
        ZetRecordTekst(r, o::Toevoegingond, 10, i == 0 ? "a" : "");
        ZetRecordTekst(r, o::PostcodeOnd, 10, "3011 AD");
        ZetRecordTekst(r, o::PlaatsOnd, 40, "Rotterdam");
        ZetRecordTekst(r, o::ActiviteitenOND, 70, "Groothandel in machines");
    }
    namespace ab = abrecord;
    TABRecord& belang = a.ABRecords[1];
    ZetRecordTekst(belang, ab::NaamVennootschap, 70, "Dutch Holding B.V.");
    ZetRecordTekst(belang, ab::AdresAB, 40, "Stationsplein");
    ZetRecordTekst(belang, ab::HuisnummerAB, 10, "1");
    ZetRecordTekst(belang, ab::PostcodeAB, 10, "3511 ED");
    ZetRecordTekst(belang, ab::PlaatsAB, 40, "Utrecht");
    ZetRecordTekst(belang, ab::SoortAB, 70, "Aandelen");
    ZetRecordBedrag(belang, ab::NominaleWaardeAB, 25000);
    ZetRecordBedrag(belang, ab::AantalAB, 250);
    namespace b = bestuurder;
    // 1: full, with a car and a debt; 2: only a citizen service number (not printed); 3: only a catalogue
    // price, and a zero debt with interest 250.
    TBestuurderRecord& b1 = a.Bestuurders[1];
    ZetRecordTekst(b1, b::Voorletter, 10, "J.");
    ZetRecordTekst(b1, b::Tussenvoegsel, 10, "van");
    ZetRecordTekst(b1, b::AchterNaam, 40, "Dijk");
    ZetRecordTekst(b1, b::gebdat, 10, "12031965");
    ZetRecordTekst(b1, b::Sofi, 10, "111222333");
    ZetRecordTekst(b1, b::Adres, 40, "Main Street");
    ZetRecordTekst(b1, b::huisnummer, 10, "7");
    ZetRecordTekst(b1, b::postcode, 40, "SW1A 1AA");
    ZetRecordTekst(b1, b::woonplaats, 40, "London");
    ZetRecordTekst(b1, b::woonland, 10, "GBR");
    ZetRecordTekst(b1, b::MerkAuto, 40, "Volvo");
    ZetRecordTekst(b1, b::ModelAuto, 40, "XC60");
    ZetRecordTekst(b1, b::Bouwjaar, 10, "2020");
    ZetRecordTekst(b1, b::Datumuitbetaling, 10, "31032021");
    ZetRecordBedrag(b1, b::SalarisMetTantieme, 120000);
    ZetRecordBedrag(b1, b::UItbetaaldTantieme, 10000);
    ZetRecordBedrag(b1, b::VastgestelTantieme, 12000);
    ZetRecordBedrag(b1, b::Catalogusprijs, 55000);
    ZetRecordBedrag(b1, b::Onkostenvergoeding, 1800);
    ZetRecordBedrag(b1, b::SchuldBestuurder, 30000);
    ZetRecordBedrag(b1, b::RentepercentageSchuld, 2.5L);
    // 2.5 percent of 30000. In the third record the 250 stands beside a rate of 4 without a debt,
    // so it doesn't follow from the other fields.
    ZetRecordBedrag(b1, b::RenteSchuld, 750);
    ZetRecordTekst(a.Bestuurders[2], b::Sofi, 10, "123456782");
    TBestuurderRecord& b3 = a.Bestuurders[3];
    ZetRecordTekst(b3, b::Voorletter, 10, "A.");
    ZetRecordTekst(b3, b::AchterNaam, 40, "Smith");
    ZetRecordBedrag(b3, b::Catalogusprijs, 42000);
    ZetRecordBedrag(b3, b::RentepercentageSchuld, 4);
    ZetRecordBedrag(b3, b::RenteSchuld, 250);
}

void VulRenteaftrek()
{
    // One chain of figures: 5200000 + 20000 - 100000 = 5120000; less 900000 and 50000 gives
    // 4170000. Then 6000000 + 1500000 + 4170000 + 20000 = 11690000, of which 30 percent is
    // 3507000. That is more than the fixed 1000000, so it becomes the limit, and 4170000 - 3507000
    // = 663000 lies above it. In the last group 800000 - 663000 = 137000.
    const std::pair<const char*, long double> waarden[] = {
        {"Vp_Rab_somkostenschulden", 5200000}, {"vp_Rab_GeactiveerdeRenteCorrectie", 20000},
        {"Vp_Rab_Corrkostenschulden", 100000}, {"Vp_rab_saldoKosten", 5120000}, {"Vp_Rab_somopbrengsten", 900000},
        {"Vp_Rab_CorrOpbrengsten", 0}, {"Vp_rab_saldoOpbrengsten", 900000}, {"vp_Rab_GeactiveerdeRenteInitieel", 0},
        {"Vp_Rab_RenteAlsBedoeldIn10a", 50000}, {"Vp_Rab_vergoedingen10b", 0},
        {"Vp_Rab_RenteInNeutraliserendeHybride", 0}, {"Vp_Rab_RenteInObjectVrijstelling", 0},
        {"Vp_rab_SaldoRenten", 4170000}, {"Vp_rab_WinstUItgangspunt", 6000000}, {"Vp_Rab_somAfschrijvingen", 1500000},
        {"Vp_rab_Afwaardering", 0}, {"Vp_rab_GecorrigeerdeWinst", 11690000},
        {"Vp_rab_GecorrigeerdeWinstA30Procent", 3507000}, {"Vp_rab_WettelijkBedragFV", 1000000},
        {"vp_rab_HoogsteBEdrag", 3507000}, {"vp_rab_DeelNaVerzendOfStandaard", 663000}, {"vp_rab_gestaldeRente", 250000},
        {"vp_rab_verrekenbareGestaldeRente", 0}, {"vp_mkr_RenteGeldleningen", 4000000},
        {"vp_mkr_LeverageRation", 7.25L}, {"vp_mkr_RenteUitRation", 800000}, {"vp_mkr_NietAftrekbareRente", 137000}};
    for (const auto& [key, waarde] : waarden)
        ZetBedrag(key, waarde);
    ZetTekst("jn_Rab_belangenwijziging", "n");
    ZetTekst("jn_bentubank", "j");
}

// Clears each of the six lists before filling it, so a second call gives the same content. The
// totals are set beside the rows and not calculated from them, so the two have to be changed
// together.
void VulBuitenlandseResultaten()
{
    TAangifteData& a = Aangifte();
    const char* landen[] = {"DEU", "BEL", "FRA", "GBR", "USA"};
    TBuitOvergang& overgang = *a.Lijsten.BuitOvergang;
    overgang.Clear();
    // The countries repeat after five rows. Gestald runs from 1000 to 1040, together 41820, the
    // value of BuitenLandseWinstPLUS below.
    for (int i = 0; i < 41; ++i) {
        TBuitOvergangData& r = overgang.NieuweRegel();
        r.LandCode = landen[i % 5];
        r.Gestald = 1000 + i;
    }
    TBuitenBelast& bron = *a.Lijsten.BuitenBelast;
    bron.BuitExInnov.Clear();
    TBuitVerrekeningData& duits = bron.BuitExInnov.NieuweRegel();
    duits.LandCode = "DEU";
    duits.InkomenDividend = 20000;
    duits.BuitBelDividend = 3000;
    duits.PercDividend = 15;
    duits.VerrekenbaarBelOVerDividend = 3000;
    duits.InkomenInterest = 10000;
    duits.BuitBelInterest = 500;
    // At 0 percent none of the 500 withheld on interest can be credited: 3500 was withheld, 3000
    // counts. Profit is 30000 - 1000 = 29000, and 3000 plus the older 250 makes the 3250 of
    // TotaleBelast.
    duits.PercInterest = 0;
    duits.TotaleWinst = 30000;
    duits.BuitBelIngetikt = 3500;
    duits.BuitBelVerrekenbaar = 3000;
    duits.Kosten = 1000;
    duits.OudeBelast = 250;
    duits.SomWinstBuitDitJaar = 29000;
    duits.TotaleBelast = 3250;
    duits.Stalling2 = 400;
    duits.Belasting = 3000;
    TBuitVerrekeningData& belg = bron.BuitExInnov.NieuweRegel();
    belg.LandCode = "BEL";
    belg.InkomenDividend = 8000;
    belg.BuitBelDividend = 2400;
    belg.PercDividend = 15;
    // 2400 was withheld, but 15 percent of 8000 is 1200, so half of it can be credited.
    belg.VerrekenbaarBelOVerDividend = 1200;
    belg.GebruikLandenCheck = "n";
    belg.SomWinstBuitDitJaar = 8000;
    belg.TotaleBelast = 1200;
    belg.Belasting = 1200;
    bron.BuitExInnov.TotaalBelasting = 4200;
    bron.BuitExInnov.TotaalOudeBelast = 250;
    bron.BuitInnov.Clear();
    TBuitVerrekeningData& royalty = bron.BuitInnov.NieuweRegel();
    royalty.LandCode = "FRA";
    royalty.InkomenRoyalty = 12000;
    royalty.BuitBelRoyalty = 1200;
    royalty.PercRoyalty = 10;
    royalty.VerrekenbaarBelOVerRoyalty = 1200;
    royalty.SomWinstBuitDitJaar = 12000;
    royalty.TotaleBelast = 1200;
    royalty.Belasting = 1200;
    bron.BuitInnov.TotaalBelasting = 1200;
    // Normal income: 29000 + 8000 = 37000 and 3250 + 1200 = 4450, below the limit of 5550, so
    // nothing is lost. Royalties: 1200 against a limit of 900, so 300 is lost. Together 4450 + 900
    // = 5350 is credited and 300 + 100 = 400 isn't; 5250 is 5650 less the 400 of Stalling2. The
    // last entries run 6273 + 5350 = 11623, less 100 = 11523.
    const std::pair<const char*, long double> waarden[] = {
        {"IngSpecBuitBron", 1}, {"BuitenLandseWinstPLUS", 41820}, {"BuitBronbelastInkomenNormaals", 37000},
        {"BuitBronBElastNaLandencheckNormaalS", 4450}, {"BuitBronbelastMaximaalEvenredigheidNormaal", 5550},
        {"BuitBronbelastNaMaxEvenredigheidNormaal", 4450}, {"BuitBronbelastNietVerrekenbaarEvenredigheidnormaal", 0},
        {"BuitBronbelastInkomenROYALTIE", 12000}, {"BuitBronBElastNaLandencheckroyaltie", 1200},
        {"BuitBronbelastMaximaalEvenredigheidRoyaltie", 900}, {"BuitBronbelastNaMaxEvenredigheidRoyaltie", 900},
        {"BuitBronbelastNietVerrekenbaarEvenredigheidroyaltie", 300}, {"BuitBronbelastNaMaxEvenredigheidTotaal", 5350},
        {"BuitBronBElastNaLandencheckTotaal", 5650}, {"BuitBronbelastNietVerrekenbaarTotaal", 400},
        {"BuitBronbelastNietVerrekenbaarEvenredigheidTotaal", 300}, {"BuitBronbelastNietVerrekenbaarTekortTax", 100},
        {"BuitBronbelastInkomenTotaal", 49000}, {"BuitBronBElastNaLandencheckTotaalMinStalling", 5250},
        {"b_eldersEVFunctioneel", 6273}, {"b_EldersEvEnr", 6273}, {"b_EldersVerBron", 5350},
        {"b_TotEldersBruto", 11623}, {"b_TotEldersNietVerrekenbaarDoorTekortTax", 100}, {"b_ToTElders", 11523}};
    for (const auto& [key, waarde] : waarden)
        ZetBedrag(key, waarde);
    ZetTekst("jn_Art15_18Art36_38NietToep", "n");
    ZetTekst("jn_AfzienVerrGezMethode", "n");
    ZetTekst("jn_GobainBesluit", "n");
    ZetTekst("jn_VerrBelastingLaAgBelWinst", "j");

    TBuitLaag& laag = *a.Lijsten.BuitLaag;
    laag.Clear();
    // Profits from 500 to 539 add up to 20780, and forty times 10 is 400: the two totals set after
    // the loop.
    for (int i = 0; i < 40; ++i) {
        TBuitLaagData& r = laag.NieuweRegel();
        r.LandCode = landen[i % 5];
        r.WinstEuroOfFV = 500 + i;
        r.GehevenBelasting = 10;
    }
    laag.TotWinstEuroFuntValLaagBelWinst = 20780;
    laag.TotBuitenlLaagBelWinstBelasting = 400;

    TBuitControlled& gecontroleerd = *a.Lijsten.BuitControlled;
    gecontroleerd.Clear();
    TBuitControlledData& c1 = gecontroleerd.NieuweRegel();
    c1.NaamLichaam = "Island Finance {Ltd}";
    c1.LandCode = "BMU";
    c1.ControlledWinstInput = 90000;
    c1.NegControlledWinstInput = 10000;
    c1.NegControlledWinstCalc = 10000;
    c1.SaldoVoordelenControlled = 80000;
    c1.BuitBronControlledInput = 800;
    c1.BuitBronControlledGestaldInput = 200;
    c1.BuitBronControlledTeVerrekenen = 1000;
    c1.BuitBronControlledTeVerrekenen23e2ab = 1000;
    TBuitControlledData& c2 = gecontroleerd.NieuweRegel();
    c2.NaamLichaam = "Geen laagbelast land B.V.";
    c2.LandCode = "DEU";
    c2.ControlledWinstInput = 5000;
    // The totals repeat the first row, with 90000 - 10000 = 80000 and 800 + 200 = 1000. The 5000
    // of the second row, for DEU, isn't part of them.
    gecontroleerd.TotControlledWinstPosVoordeel = 90000;
    gecontroleerd.TOTSaldoVoordelenControlled = 80000;
    gecontroleerd.TOTBuitBronControlledInput = 800;
    gecontroleerd.TOTBuitBronControlledGestaldInput = 200;
    gecontroleerd.TOTBuitBronControlledTeVerrekenen = 1000;

    TObjVrij& object = *a.Lijsten.ObjVrij;
    object.Clear();
    for (int i = 0; i < 40; ++i) {
        TObjVrijData& r = object.NieuweRegel();
        r.LandCode = landen[i % 5];
        r.WinstValuta = 2000 + i;
        r.Vrijstelling = 2000 + i;
        r.CumulatiefWinst = 5000 + i;
    }
}

// Replaces the list by 120 rows with "n" for all seven answers, a long list of short entries. The
// amounts rise with the row, up to 120000 and 240000, so each row can be told apart in print.
void DeelnemingenVariant()
{
    TDeelneming& lijst = *Aangifte().Lijsten.Deelneming;
    lijst.Clear();
    for (int i = 0; i < 120; ++i) {
        TDeelnemingData& r = lijst.NieuweRegel();
        r.Naam = "Deelneming " + std::to_string(i + 1);
        r.Plaats = "Rotterdam";
        r.Land = "NLD";
        r.Nominal = 1000 * (i + 1);
        r.Opgeoffer = 2000 * (i + 1);
        for (std::string* jn : {&r.IsGevoegd, &r.IsVerworven, &r.IsVervreemd, &r.IsLiquideerd, &r.IsToepasing13a,
                                &r.IsLaagbelaste, &r.IsVerkapt_dividend})
            *jn = "n";
    }
}

// Entry point for four helpers that can't be called from outside this source. They clear nothing,
// so a list that already holds more rows than they set keeps the extra ones.
void VulSpecificaties()
{
    Investeringen();
    HoudsterEnScheepvaart();
    Deelnemingen();
    Aandeelhouders();
    // The totals of the recalculation that the print dialog's filled markers read.
    ZetBedrag("vp_des_TotDes", 34000);
    ZetBedrag("aandeelvorder", 20000);
    ZetBedrag("INgSpecModelC", 1);
}

// Starts at 1 to leave the parent alone. It sets amounts and answers but none of the four flags
// that VoegingVariant sets, so the caller still decides which blocks print.
void VoegingBedragen(THlvWinstData& d)
{
    for (int p = 1; p < d.SlaveCount(); ++p) {
        TLWinstSlave& l = *d.GetSlave(p);
        // The terms with p make the subsidiaries differ. For p = 1 a debt of 51000 faces a claim
        // of 42000, and a claim of 14500 faces a debt of 15000, so both pairs show a difference.
        l.WaardSchuldDo = 50000 + 1000 * p;
        l.WaardVordMa = 42000;
        l.WaardSchuldMa = 15000;
        l.WaardVordDo = 15000 - 500 * p;
        l.DeelnDo = 900000;
        l.WaardDeelnDo = 650000;
        l.FiscVermDo = 720000 + p;
        l.OntvDoMaOpgBedrag = 310000;
        l.WaardVordOntvDo = 12000;
        l.WaardSchuldOntvDo = 12500;
        l.WaardOndVordMa = 8000;
        l.WaardOndSchuldMa = 8000;
        l.HerinvResBalansOntvDoMa = "n";
        l.VervVoornOntvDoMa = "j";
        l.ToepArt15ai = "j";
        l.Art15aiBezitOvern = "j";
        l.VermBestOntv = 275000;
        l.WaardVermBestTegenb = 260000;
        l.BoekwaardeVermBestOntv = 180000;
        // 260000 - 180000; likewise the 45000 further on is 140000 - 95000.
        l.WinstFEOverdr = 80000;
        l.Art15aiNietBezitOvern = "j";
        l.VormHerinvRes = "j";
        l.AanwHerinvRes = "j";
        l.VervBedrijfsmidOntv = 140000;
        l.BoekwaardeVervBedrijfsmidOntv = 95000;
        l.WinstFEVrijvHerinvRes = 45000;
        l.WinstFEHerwVervBedrijfsmid = 30000;
        l.OnbSchuldVereffDoMa = 17500;
    }
}

void VoegingVariant(THlvWinstData& d)
{
    // The 12 includes the parent at 0, so there are eleven subsidiaries. Packages beyond that
    // aren't removed and would join the dissolved group below.
    while (d.SlaveCount() < 12)
        d.AddSlave();
    d.ActivateMaster();
    for (int p = 1; p < d.SlaveCount(); ++p) {
        TLWinstSlave& l = *d.GetSlave(p);
        // Resets all four flags first, so each subsidiary ends up with one of them whatever the
        // fixture had set; number 4 gets the combined flag and not two separate ones.
        l.WasGevoegd = l.WasOntvoegd = l.WasVoegOntvoeg = l.WasOntbonden = "n";
        l.Bedrijfsnaam = "Dochter " + std::to_string(p) + " B.V.";
        l.FiscNum = std::to_string(100000000 + 11111 * p);
        if (p <= 3) {
            l.WasGevoegd = "j";
            // Day, month and year without separators: p = 2 gives "02032021". One digit is enough
            // because p is at most 3 here.
            l.StartBoekjaarGeVoegdedochter = "0" + std::to_string(p) + "032021";
        } else if (p == 4) {
            l.WasVoegOntvoeg = "j";
            l.StartBoekjaarGeVoegdedochter = "01022021";
            l.EindeBoekjaarOntvoegdedochter = "30092021";
        } else {
            l.WasOntbonden = "j";
            // p = 5 gives "10112021" and p = 11 gives "16112021". From p = 15 on the date would
            // become nine characters long.
            l.DatumVereffOntbDoMa = "1" + std::to_string(p - 5) + "112021";
        }
    }
    VoegingBedragen(d);
}

} // namespace halvorin::testing
