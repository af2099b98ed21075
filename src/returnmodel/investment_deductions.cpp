/*
 * Computes the investment deductions of this year, the remainders of earlier years and the
 * addition for disinvestments. BerekenInvesteringen is the entry point: it removes empty rows,
 * runs the three computations and copies the main totals to VpArray. Amounts stay in the return's
 * currency and are converted to whole euros only to test thresholds and find percentages.
 * InvestTotal keeps row 1 and row 2 apart by the Antillen answer and adds them in row 3. The
 * percentages depend on these totals, which is why BerekenInvesteringsaftrek goes through its list
 * twice.
 */
#include "returnmodel/investment_deductions.h"

#include "foundation/date_routines.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/participations.h"
#include "returnmodel/shareholders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvorin {

namespace {

// The day number of a date text; the marker for a missing date.
std::int32_t DagnummerOfMarker(const std::string& datum)
{
    return datum.empty() ? kGeenInvestDatum : DatumTekstNaarDagnummer(datum);
}

// The whole number at the start of a text (a disinvestment keeps only the year of investment there); 0 when
// the text does not start with a digit or the number does not fit.
std::int32_t GetalAanBegin(const std::string& tekst)
{
    std::int64_t getal = 0;
    for (char c : tekst) {
        if (c < '0' || c > '9') break;
        getal = getal * 10 + (c - '0');
        // Tested after every digit, so the 64-bit value stays far below its own limit however long
        // the text is.
        if (getal > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return static_cast<std::int32_t>(getal);
}

long double EuroGeheel(const TAangifteWaarden& a, long double bedrag)
{
    return std::trunc(OmrekenenNaarEuro(a, bedrag));
}

int Rij(const TInvBaseRec& r)
{
    // The result is the row index into InvestTotal, where index 3 is kept for the sum of both.
    return r.Antillen == "j" ? 2 : 1;
}

// The fields that the investment step computes; everything the user enters stays.
void WisBerekend(TInvBaseRec& r)
{
    // Rows under the investment threshold are skipped in both passes, so without this reset they
    // would keep the deductions of an earlier run.
    for (long double* b :
         {&r.PercentInvestAftrek, &r.PercentMilieuAftrek, &r.EigenMiEAinvestering, &r.InvestAftrek,
          &r.DitInvestAftrek, &r.EnergieAftrek, &r.MilieuAftrek, &r.Werkbedrag1, &r.DitMilieuAftrek, &r.TotAftrek,
          &r.DitEnergieAftrek, &r.DitTotaalAftrek, &r.VolgAftrek, &r.NormaalInvestering, &r.EnergyInvestering,
          &r.MilieuInvestering, &r.MiaEaInvesteringGemaximeerd, &r.EigenInvestbedrag, &r.GebruikInvestbedrag,
          &r.Werkbedrag2, &r.AandeelOnderneming, &r.PercEnergieAftrek}) {
        *b = 0;
    }
    r.JuldatInvest = 0;
    r.JuldatIngebruik = 0;
}

// The part of this year of a deduction on an investment not yet in use: the paid share, at most the whole.
long double DeelDitJaar(long double aftrek, long double betaald, long double totaal)
{
    // The payment is spread over the deductions by their share in the total and rounded to the
    // nearest whole. A deduction of 300 out of 1000 with 500 paid gives 150; with 5000 paid it
    // would be 1500 and is held at 300. The total must not be 0, which the caller tests.
    return std::min(aftrek, std::trunc(betaald * aftrek / totaal + 0.5L));
}

} // namespace

long double OndernemingsPercentage(const TAangifteWaarden& a, int k)
{
    return (k >= 1 && k <= 9) ? OndernemingsAandeel(a, k) : 0;
}

long double EigenInvesteringsbedrag(const TAangifteWaarden& a, int k, long double bedrag)
{
    if (k < 1 || k > 9) return 0;
    // The share counts for at most 100 %, and adding 0.9 before the cut lifts a fraction of 0.1 or
    // more: 1001 at 50 % is 500.5, which becomes 501.
    return std::trunc(bedrag * std::min(OndernemingsAandeel(a, k), 100.0L) / 100 + 0.9L);
}

bool IsMiaCategorie(std::string_view categorie)
{
    return categorie == "1" || categorie == "2" || categorie == "3";
}

void BerekenInvesteringenVJ(TAangifteData& a)
{
    auto& V = a.VpArray;
    V[338] = V[339] = V[335] = V[336] = V[332] = 0;
    long double betaald = 0;
    TIVJList& lijst = *a.Lijsten.IVJList;
    for (int i = 0; i < lijst.Count(); ++i) {
        TIVJRec& r = lijst.GetRegel(i);
        r.AandeelOnderneming = 0;
        // What earlier years have not yet deducted: 900 in total with 300 already taken leaves
        // 600. Once the asset is in use, all 600 falls in this year. Before that, a payment of 250
        // allows 250 now and passes 350 on.
        const long double rest = std::max(r.TotAftrek - r.VoorAftrek, 0.0L);
        if (!r.DatumIngebruik.empty()) {
            r.VolgAftrek = 0;
            r.DitTotaalAftrek = rest;
        } else {
            r.DitTotaalAftrek = std::min(rest, r.Betaald);
            r.VolgAftrek = std::max(r.TotAftrek - r.VoorAftrek - r.DitTotaalAftrek, 0.0L);
            // Payments count only for assets not yet in use, so V[334] leaves the others out.
            betaald += r.Betaald;
        }
        V[332] += rest;
        r.JuldatInvest = DagnummerOfMarker(r.DatumInvest);
        V[335] += r.DitTotaalAftrek;
        r.AandeelOnderneming = OndernemingsPercentage(a, r.WelkBedrijf);
        if (r.Antillen != "j") {
            V[338] += r.DitTotaalAftrek;
        } else {
            V[339] += r.DitTotaalAftrek;
        }
        V[336] += r.VolgAftrek;
    }
    V[334] = betaald;
}

void BerekenInvesteringsaftrek(TAangifteData& a)
{
    auto& IT = a.InvestTotal;
    auto& V = a.VpArray;
    auto& B = a.BiljetArray;
    for (auto& rij : IT) rij.Vul(0);
    V[340] = 0;
    B[198] = 0;
    TInvList& lijst = *a.Lijsten.InvList;

    for (int i = 0; i < lijst.Count(); ++i) {
        TInvRec& r = lijst.GetRegel(i);
        // The first pass prepares each row and builds the totals per region. No deduction can be
        // computed here, since later rows still change the totals that set the percentages.
        WisBerekend(r);
        r.JuldatInvest = DagnummerOfMarker(r.DatumInvest);
        r.JuldatIngebruik = DatumTekstNaarDagnummer(r.DatumIngebruik);
        // A maximum of 0 means that no maximum applies, so the full investment is used.
        r.MiaEaInvesteringGemaximeerd = r.MiaEaMaximaleInvestering > 0
                                            ? std::min(r.MiaEaMaximaleInvestering, r.InvestBedrag)
                                            : r.InvestBedrag;
        r.EigenInvestbedrag = EigenInvesteringsbedrag(a, r.WelkBedrijf, r.InvestBedrag);
        r.EigenMiEAinvestering = EigenInvesteringsbedrag(a, r.WelkBedrijf, r.MiaEaInvesteringGemaximeerd);
        r.AandeelOnderneming = OndernemingsPercentage(a, r.WelkBedrijf);
        // Changes the entered number itself to upper case, before the two checks on it further
        // down.
        for (char& c : r.MiaMeldingsNummer) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        const int rij = Rij(r);
        const long double euro = EuroGeheel(a, r.InvestBedrag);
        if (!BovenInvesteringsdrempel(0, euro, false)) continue;
        if (r.InvAftrekkeus == "j") {
            // The totals take the full investment, not the own share; the share only enters when
            // the deduction of a row is computed.
            IT[rij][4] += r.InvestBedrag;
            r.NormaalInvestering = r.InvestBedrag;
        }
        if (BovenInvesteringsdrempel(1, euro, false)) {
            if (r.Milieucategorie == "4") {
                IT[rij][9] += r.InvestBedrag;
                r.EnergyInvestering = r.InvestBedrag;
                // Werkbedrag1 serves as an error mark here: 1 for category 4 and 2 for categories
                // 1 to 3. A row has one category, so the marks cannot overwrite each other.
                if (MeldingsnummerOngeldig(r.MiaMeldingsNummer, 'E')) r.Werkbedrag1 = 1;
                B[198] += 1;
            }
            if (IsMiaCategorie(r.Milieucategorie)) {
                IT[rij][13] += r.InvestBedrag;
                r.MilieuInvestering = r.InvestBedrag;
                if (MeldingsnummerOngeldig(r.MiaMeldingsNummer, 'M')) r.Werkbedrag1 = 2;
                B[198] += 1;
            }
        }
        IT[rij][21] += r.InvestBedrag;
    }

    // One row with a description or an amount, in this year's list or that of earlier years, is
    // enough to set JN[90] to "j". The investment threshold plays no part in this.
    bool bijlage = false;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TInvRec& r = lijst.GetRegel(i);
        bijlage = bijlage || !r.Omschr.empty() || r.InvestBedrag != 0;
    }
    const TIVJList& vorigeJaren = *a.Lijsten.IVJList;
    for (int i = 0; i < vorigeJaren.Count(); ++i) {
        const TIVJRec& r = vorigeJaren.GetRegel(i);
        bijlage = bijlage || !r.Omschr.empty() || r.InvestBedrag != 0;
    }
    a.JaNee[90] = bijlage ? "j" : "n";

    // Three places, so that the region number 1 or 2 can be the index directly; index 0 is not
    // used.
    bool miaToegestaan[3] = {false, false, false};
    for (int rij = 1; rij <= 2; ++rij) {
        // Must come after the first pass, when the totals per region are complete, and before the
        // second, which reads these percentages.
        const long double kia = EuroGeheel(a, IT[rij][4]);
        IT[rij][1] = KiaPercentage2021(kia);
        IT[rij][3] = IT[rij][1];
        IT[rij][2] = EiaPercentage(EuroGeheel(a, IT[rij][9]));
        IT[rij][25] = KiaPercentage2020(kia) / 10;
        miaToegestaan[rij] = kMiaDrempel < EuroGeheel(a, IT[rij][13]);
    }

    const long double kiaMaximum = OmrekenenNaarValuta(a, kKiaMaximum);
    for (int i = 0; i < lijst.Count(); ++i) {
        TInvRec& r = lijst.GetRegel(i);
        const bool inGebruik = !r.DatumIngebruik.empty();
        // Without an enterprise number the whole investment counts; with one, only the own share
        // that the first pass worked out.
        if (r.WelkBedrijf < 1) {
            r.GebruikInvestbedrag = r.InvestBedrag;
            r.Werkbedrag2 = r.MiaEaInvesteringGemaximeerd;
        } else {
            r.GebruikInvestbedrag = r.EigenInvestbedrag;
            r.Werkbedrag2 = r.EigenMiEAinvestering;
        }
        const long double euro = EuroGeheel(a, r.InvestBedrag);
        if (!BovenInvesteringsdrempel(0, euro, false)) continue;
        const int rij = Rij(r);
        if (!inGebruik) IT[rij][27] += r.Betaald;
        if (r.InvAftrekkeus == "j") {
            r.PercentInvestAftrek = IT[rij][3];
            // Rounds up to the next whole amount for fractions from 0.01: 10 % of 3005 is 300.5,
            // and 301.49 is cut to 301.
            r.InvestAftrek = std::trunc(r.PercentInvestAftrek * r.GebruikInvestbedrag / 100 + 0.99L);
        }
        if (BovenInvesteringsdrempel(1, euro, false)) {
            if (r.Milieucategorie == "4") {
                r.PercEnergieAftrek = IT[rij][2];
                r.EnergieAftrek = std::trunc(r.PercEnergieAftrek * r.Werkbedrag2 / 100 + 0.99L);
            }
            if (IsMiaCategorie(r.Milieucategorie) && miaToegestaan[rij]) {
                r.PercentMilieuAftrek = MiaPercentage(r.Milieucategorie, EuroGeheel(a, IT[rij][13]));
                r.MilieuAftrek = std::trunc(r.Werkbedrag2 * r.PercentMilieuAftrek / 100 + 0.99L);
            }
        }
        r.TotAftrek = r.InvestAftrek + r.EnergieAftrek + r.MilieuAftrek;
        // Before use, the payments limit what this year may take. The test on TotAftrek also keeps
        // a zero total away from the division in DeelDitJaar; such a row goes to the other branch,
        // where the parts are copied as they are.
        if (!inGebruik && r.TotAftrek > 0) {
            r.DitInvestAftrek = DeelDitJaar(r.InvestAftrek, r.Betaald, r.TotAftrek);
            r.DitEnergieAftrek = DeelDitJaar(r.EnergieAftrek, r.Betaald, r.TotAftrek);
            r.DitMilieuAftrek = DeelDitJaar(r.MilieuAftrek, r.Betaald, r.TotAftrek);
        } else {
            r.DitInvestAftrek = r.InvestAftrek;
            r.DitEnergieAftrek = r.EnergieAftrek;
            r.DitMilieuAftrek = r.MilieuAftrek;
        }
        r.DitTotaalAftrek = r.DitInvestAftrek + r.DitEnergieAftrek + r.DitMilieuAftrek;
        r.VolgAftrek = std::max(r.TotAftrek - r.DitTotaalAftrek, 0.0L);
        V[340] += r.VolgAftrek;

        // The maximum holds for the running sum of a region, not per row: under a maximum of 1000,
        // rows of 700 and 500 give 1000. The rows themselves keep 700 and 500.
        IT[rij][6] = std::min(IT[rij][6] + r.InvestAftrek, kiaMaximum);
        IT[rij][10] += r.EnergieAftrek;
        IT[rij][14] += r.MilieuAftrek;
        IT[rij][7] = std::min(IT[rij][7] + r.DitInvestAftrek, kiaMaximum);
        IT[rij][11] += r.DitEnergieAftrek;
        IT[rij][15] += r.DitMilieuAftrek;
        IT[rij][28] += r.GebruikInvestbedrag;
    }

    for (int rij = 1; rij <= 2; ++rij) {
        auto& t = IT[rij];
        // The part for later years is the difference of the totals, so for the first deduction it
        // follows from the two capped sums.
        t[8] = t[6] - t[7];
        t[12] = t[10] - t[11];
        t[16] = t[14] - t[15];
        t[22] = t[6] + t[10] + t[14];
        t[23] = t[7] + t[11] + t[15];
        t[24] = t[8] + t[12] + t[16];
    }
    // The percentages in columns 1 to 3 and 25 cannot be added, so they stay 0 in row 3.
    for (int k = 4; k <= 24; ++k) IT[3][k] = IT[1][k] + IT[2][k];
    for (int k : {27, 28}) IT[3][k] = IT[1][k] + IT[2][k];
}

void BerekenDesinvesteringsbijtelling(TAangifteData& a)
{
    auto& V = a.VpArray;
    V[333] = 0;
    V[320] = 0;
    TDesList& lijst = *a.Lijsten.DesList;
    long double opbrengst = 0;
    for (int i = 0; i < lijst.Count(); ++i) {
        TDesRec& r = lijst.GetRegel(i);
        r.DitTotaalAftrek = 0;
        const std::int32_t jaar = GetalAanBegin(r.DatumInvest);
        // Holds a year here, not a day number as in the other two lists.
        r.JuldatInvest = jaar == 0 ? kGeenInvestDatum : jaar;
        opbrengst += r.VoorAftrek;
    }
    V[333] = opbrengst;
    // At or below the threshold there is no addition unless JN[82] is "j". V[320] and the row
    // results were set to 0 beforehand, so leaving here keeps no old amounts, while V[333] still
    // reports the total.
    if (EuroGeheel(a, opbrengst) <= kDesinvesteringsdrempel && a.JaNee[82] != "j") return;

    long double totaal = 0;
    for (int i = 0; i < lijst.Count(); ++i) {
        TDesRec& r = lijst.GetRegel(i);
        r.PercEnergieAftrek = 0;
        r.Betaald = 0;
        r.VolgAftrek = 0;
        r.InvAftrekkeus.clear();
        // Works on the lower of VoorAftrek and the original investment. With 800, 1000 and 28 %
        // the outcome is 224, and an InvestAftrek of 200 then limits the addition to 200. The 0.01
        // keeps a product just under a whole amount from losing a unit.
        const long double bijtelling = std::trunc(std::min(r.VoorAftrek, r.InvestBedrag) * r.TotPerc / 100 + 0.01L);
        r.DitTotaalAftrek = std::min(bijtelling, r.InvestAftrek);
        totaal += r.DitTotaalAftrek;
    }
    V[320] = totaal;
}

void BerekenInvesteringen(TAangifteData& a)
{
    TAangifteLijsten& l = a.Lijsten;
    // Runs before the computations, so that they and the totals see only rows that remain.
    l.InvList->VerwijderLegeRegels();
    l.DesList->VerwijderLegeRegels();
    l.IVJList->VerwijderLegeRegels();
    l.AandeelList->VerwijderLegeRegels();
    BerekenInvesteringenVJ(a);
    BerekenInvesteringsaftrek(a);
    BerekenDesinvesteringsbijtelling(a);
    auto& IT = a.InvestTotal;
    // Copied last, when the capped totals are final: column 7 for each region apart, columns 11
    // and 15 of both regions together.
    a.VpArray[322] = IT[1][7];
    a.VpArray[323] = IT[2][7];
    a.VpArray[324] = IT[1][11] + IT[1][15] + IT[2][11] + IT[2][15];
}

// Installs the steps only when a caller passes in the table, so this must happen before a
// recalculation relies on them.
void KoppelInvesteringsStappen(TLijstRekenstappen& stappen)
{
    stappen.BerekenInvesteringen = [](TAangifteData& a) { BerekenInvesteringen(a); };
    stappen.ControleerInvesteringen = ControleerInvesteringen;
}

} // namespace halvorin
