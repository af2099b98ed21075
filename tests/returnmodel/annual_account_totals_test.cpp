/*
 * Runs the calculation steps for the annual account on one shared return and compares the
 * positions they fill with totals worked out by hand. The usual path is to fill positions by
 * number, call a step and read back the same return. Steps that need rows from a detail list get
 * them through the table of LijstRekenstappen(), where a test puts its own function. That table
 * lives outside the return, so the fixture has to put it back as well as free the return. Several
 * tests run a step twice, and the second run then starts from what the first one left.
 */
#include "returnmodel/annual_account_totals.h"

#include "foundation/extended_bytes.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/statement_indicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// Gives each test a new return and undoes changes to the table of list steps.
class AnnualAccounts : public ::testing::Test {
protected:
    void SetUp() override { MaakAangifte(); }
    // Some replaced entries capture locals of the test body by reference. Those locals are gone
    // when the body returns, so a later test that called such an entry would use dead memory.
    void TearDown() override
    {
        LijstRekenstappen() = programmaStappen;  // the program's own entries, for the tests that follow
        VrijAangifte();
    }
    // The initializer copies the table while the fixture object is built, before SetUp and the
    // test body, so it holds the entries as they were before any replacement.
    const TLijstRekenstappen programmaStappen = LijstRekenstappen();
};

// The amounts differ so that a position left out or added twice changes a total. Assets are 15 +
// 101 + 7 + 3 + 4 = 130. Equity is 50 + 20 + 2 = 72, and with debts of 58 the other side is also
// 130. The 1000 in position 94 would spoil this if it were counted.
TEST_F(AnnualAccounts, BalanceAndResultTotalsOfBothYears)
{
    TAangifteData& a = Aangifte();
    auto& V = a.VpArray;
    V[1] = 10, V[440] = 5;           // intangible
    V[8] = 100, V[446] = 1;          // tangible
    V[33] = 7, V[34] = 3, V[35] = 4; // securities and cash
    V[36] = 50, V[90] = 20, V[99] = 2, V[94] = 1000;  // equity with reserves; 94 is no reserve
    V[60] = 58;                      // debts
    // The previous year has its own arrays. Its equity is 8 + 2 = 10, independent of the current
    // year's 72.
    a.VpVjArray[36] = 8, a.VpVjArray[96] = 2;
    V[102] = 11, V[307] = 4;
    TotaliseerBalans(a);
    auto& G = a.GwwArray;
    EXPECT_EQ(G[3], 15);
    EXPECT_EQ(G[4], 101);
    EXPECT_EQ(G[14], 130);
    EXPECT_EQ(G[10], 72);
    EXPECT_EQ(G[15], 130);
    EXPECT_EQ(G[27], 0);
    EXPECT_EQ(a.GwwVjArray[10], 10);
    EXPECT_EQ(V[114], 15);

    // Costs come to 100 + (200 - 50) + (30 + 5 + 1) + 40 = 326. The financial result is 9 - 4 = 5,
    // so the result is 1010 - 326 + 5 = 689.
    V[121] = 1000, V[437] = 10, V[137] = 100, V[139] = 200, V[143] = 50, V[144] = 30, V[454] = 5, V[430] = 1;
    V[152] = 40, V[166] = 9, V[174] = 4;
    a.VpVjArray[121] = 77;
    TotaliseerResultaat(a);
    EXPECT_EQ(G[18], 1010);
    EXPECT_EQ(G[20], 150);
    EXPECT_EQ(G[21], 36);
    EXPECT_EQ(G[25], 100 + 150 + 36 + 40);
    EXPECT_EQ(G[23], 5);
    EXPECT_EQ(G[24], 1010 - 326 + 5);
    EXPECT_EQ(a.GwwVjArray[24], 77);
}

TEST_F(AnnualAccounts, NonDeductibleAmounts)
{
    TAangifteData& a = Aangifte();
    auto& V = a.VpArray;
    // A fixed total of 1000 replaces the dividend tax list, so the step can be checked without
    // filling that list.
    LijstRekenstappen().DivTaxTotaalUitgedeeld = [](TAangifteData&) { return 1000.0L; };
    V[281] = 500, V[282] = 100, V[285] = 7, V[307] = 30, V[308] = 20, V[304] = 1, V[305] = 2, V[311] = 3;
    BerekenNietAftrekbareBedragen(a);
    // Position 283 is 500 - 100 = 400 and position 300 is 30 + 20 = 50. That 50 goes into position
    // 306 as 1 + 2 + 50 = 53, so the grand total adds 53 and not 50 again.
    EXPECT_EQ(V[280], 1000);
    EXPECT_EQ(V[283], 400);
    EXPECT_EQ(V[300], 50);
    EXPECT_EQ(V[306], 53);
    EXPECT_EQ(a.GwwArray[39], 1000 + 400 + 7 + 3 + 53);
}

// Fills one director record at its byte offsets. Year of build and model are always filled, so
// with a catalogue price only an empty make can cause the third message. The price is copied as
// bytes because the record is a plain byte array.
void ZetBestuurder(TBestuurderRecord& r, const char* achternaam, const char* land, const char* postcode,
                   const char* huisnummer, const char* adres, const char* gebdat, long double catalogus = 0,
                   const char* merk = "")
{
    namespace b = bestuurder;
    ZetRecordTekst(r, b::AchterNaam, 40, achternaam);
    ZetRecordTekst(r, b::woonland, 10, land);
    ZetRecordTekst(r, b::postcode, 40, postcode);
    ZetRecordTekst(r, b::huisnummer, 10, huisnummer);
    ZetRecordTekst(r, b::Adres, 40, adres);
    ZetRecordTekst(r, b::gebdat, 10, gebdat);
    ZetRecordTekst(r, b::Bouwjaar, 10, "2020");
    ZetRecordTekst(r, b::MerkAuto, 40, merk);
    ZetRecordTekst(r, b::ModelAuto, 40, "M");
    const TExtendedBytes bytes = ExtendedNaarBytes(catalogus);
    std::memcpy(r.data() + b::Catalogusprijs, bytes.data(), bytes.size());
}

TEST_F(AnnualAccounts, DirectorChecksAndTheirCounts)
{
    struct Case {
        const char* naam;
        const char* land;
        const char* postcode;
        const char* huisnummer;
        const char* adres;
        const char* gebdat;
        long double catalogus;
        const char* merk;
        const char* melding1;
        const char* melding2;
        const char* melding3;
        bool geldig;
    };
    // The first message names one problem at a time: the second row lacks street, postcode and
    // house number but reports only the street. A postcode is checked for NLD, while the BEL rows
    // pass without one. The last row has no name and gets neither a message nor the valid mark.
    const Case cases[] = {
        {"Jansen", "nl", "1234ab", "12a", "Kade", "01011970", 0, "", "", "", "", true},
        {"Jansen", "NLD", "", "", "", "01011970", 0, "", "Straat?", "", "", false},
        {"Jansen", "NLD", "12345", "1", "Kade", "01011970", 0, "", "Postcode?", "", "", false},
        {"Jansen", "DEU", "", "", "Strasse", "01011970", 0, "", "Huisnummer?", "", "", false},
        {"Jansen", "XX", "", "1", "Strasse", "01011970", 0, "", "Landcode?", "", "", false},
        {"Jansen", "BEL", "", "1", "Rue", "", 0, "", "", "Vul geboortedatum of BSN in", "", false},
        {"Jansen", "BEL", "", "1", "Rue", "01011970", 40000, "", "", "", "Vul Bouwjaar, merk en model in", false},
        {"Jansen", "BEL", "", "1", "Rue", "01011970", 40000, "Merk", "", "", "", true},
        {"", "", "", "", "", "", 0, "", "", "", "", false},
    };
    TAangifteData& a = Aangifte();
    a.JaNee[149] = "j";
    int nummer = 0;
    for (const Case& c : cases) {
        // The counter goes up before use because the records are filled from index 1. The checking
        // loop below must number in the same way to meet the same cases.
        ++nummer;
        ZetBestuurder(a.Bestuurders[nummer], c.naam, c.land, c.postcode, c.huisnummer, c.adres, c.gebdat,
                      c.catalogus, c.merk);
    }
    BerekenCBiljet(a);
    nummer = 0;
    for (const Case& c : cases) {
        ++nummer;
        SCOPED_TRACE(nummer);
        const auto& r = a.Bestuurders[nummer];
        EXPECT_EQ(LeesRecordTekst(r, bestuurder::Melding1, 40), c.melding1);
        EXPECT_EQ(LeesRecordTekst(r, bestuurder::Melding2, 40), c.melding2);
        EXPECT_EQ(LeesRecordTekst(r, bestuurder::Melding3, 40), c.melding3);
        EXPECT_EQ(r[bestuurder::Geldig], c.geldig ? 1 : 0);
    }
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[1], bestuurder::woonland, 10), "NLD");
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[1], bestuurder::postcode, 40), "1234AB");
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[1], bestuurder::huisnummer, 10), "12");
    // Eight of the nine rows have a name. Two of them are valid, the first and the eighth, which
    // leaves six with a message.
    EXPECT_EQ(a.BiljetArray[261], 8);
    EXPECT_EQ(a.BiljetArray[262], 2);
    EXPECT_EQ(a.BiljetArray[263], 6);

    // Without the foreign taxpayer's return nothing is checked or counted.
    a.JaNee[149] = "n";
    BerekenCBiljet(a);
    EXPECT_EQ(a.BiljetArray[261], 0);
    EXPECT_EQ(a.BiljetArray[263], 0);
}

// Holds the values that the row pointers of a shareholder list refer to. The percentage starts at
// -1, so one that was never calculated can't pass for a result.
struct Aandeelhouder {
    bool ingevuld = true;
    long double nom = 0, pref = 0, prior = 0, totaal = 0, perc = -1, betaald = 0, ontvangen = 0, nomBj = 0,
                schuld = 0, vordering = 0, dividend = 0;
};

TEST_F(AnnualAccounts, ShareholderTotalsAndPercentages)
{
    std::vector<Aandeelhouder> rijen(3);
    rijen[0].nom = 100, rijen[0].pref = 20, rijen[0].prior = 30, rijen[0].betaald = 5;
    rijen[1].nom = 450;
    rijen[2].ingevuld = false;
    rijen[2].schuld = 9;
    // The rows handed out are pointers into rijen, so the steps write their results straight into
    // it. The vector must not grow or shrink while they are in use.
    LijstRekenstappen().AandeelRijen = [&](TAangifteData&) {
        std::vector<TAandeelRij> v;
        for (Aandeelhouder& r : rijen) {
            v.push_back({r.ingevuld, &r.nom, &r.pref, &r.prior, &r.totaal, &r.perc, &r.betaald, &r.ontvangen,
                         &r.nomBj, &r.schuld, &r.vordering, &r.dividend});
        }
        return v;
    };
    TAangifteData& a = Aangifte();
    // The percentages are taken from this capital: 150 / 600 gives 25 and 450 / 600 gives 75.
    a.VpArray[36] = 600;
    BerekenAandeelhouders(a);
    BerekenAandeelPercentages(a);
    EXPECT_EQ(rijen[0].totaal, 150);
    EXPECT_EQ(rijen[0].perc, 25);
    EXPECT_EQ(rijen[1].perc, 75);
    EXPECT_EQ(a.VpArray[390], 2);
    EXPECT_EQ(a.VpArray[394], 600);
    EXPECT_EQ(a.VpArray[395], 5);
    // The third row doesn't count as a shareholder in position 390, yet its debt of 9 is still
    // part of this total.
    EXPECT_EQ(a.VpArray[388], 9);
    EXPECT_EQ(a.JaNee[92], "j");

    // Without capital there is nothing to divide by, and the 25 from the earlier run must become
    // 0.
    a.VpArray[36] = 0;
    BerekenAandeelPercentages(a);
    EXPECT_EQ(rijen[0].perc, 0);
}

TEST_F(AnnualAccounts, TonnageProfitPerShip)
{
    // The odd starting values (5, "x", "nldx") show that the step overwrites totals, answer and
    // country code instead of adding to them or leaving them alone.
    long double perc = 100, tarief = 0, winst = 0, totaal1 = 5, totaal2 = 5;
    std::string indic = "2", land = "nldx", periode = "0101-3112", jn = "x";
    std::int32_t tonnage = 60000, dagen = 0;
    LijstRekenstappen().ModelC = [&](TAangifteData&) {
        TModelCWeergave w;
        w.Rijen.push_back({&perc, &indic, &land, &tonnage, &periode, &tarief, &dagen, &winst});
        w.JaNee = &jn;
        // The step gets only the first two total pointers here and must cope with null for the
        // other three.
        w.Totalen = {&totaal1, &totaal2, nullptr, nullptr, nullptr};
        return w;
    };
    TAangifteData& a = Aangifte();
    a.JaNee[122] = "j";
    BerekenTonnagewinst(a);
    // The profit is days times rate divided by 100 and cut to whole euros: 365 * 20022 / 100 =
    // 73080.3 becomes 73080.
    EXPECT_EQ(tarief, 20022);
    EXPECT_EQ(dagen, 365);
    EXPECT_EQ(winst, 73080);
    EXPECT_EQ(land, "NLD");
    EXPECT_EQ(a.VpArray[314], 73080);
    EXPECT_EQ(totaal1, 73080);
    EXPECT_EQ(totaal2, 0);
    EXPECT_EQ(jn, "j");
    EXPECT_EQ(a.GwwArray[131], 1);

    // Another indicator uses the 227 rate above 50,000 tons; half the share halves the profit.
    indic = "1";
    // The installed function still points at these locals, so changing them is enough for a second
    // run.
    perc = 50;
    BerekenTonnagewinst(a);
    EXPECT_EQ(tarief, 908 + 6129 + 6810 + 5675 + 2270);
    // With a rate of 21792 the full profit is 79540.8, cut to 79540, and half of that is 39770.
    // The small addition keeps a product just under a whole number from losing a euro.
    EXPECT_EQ(winst, std::trunc(std::trunc(365 * tarief / 100) * 0.5L + 0.0001L));
}

TEST_F(AnnualAccounts, SeparatedPrivateAssetMessages)
{
    // The 7 and the "oud" texts are leftovers that the check has to replace, also in a row it
    // doesn't judge.
    struct Rij {
        std::string naam, land, rechtsvorm, ingebracht, aandeelhouder, transacties, onderneming, activiteit;
        std::int32_t fout = 7;
        std::string melding = "oud", landFout = "oud";
    };
    // In order: no legal form, three questions all answered no, an enterprise without activity, a
    // complete row, and a row without a name.
    std::vector<Rij> rijen = {
        {"Stichting", "NLD", "", "j", "n", "n", "n", ""},
        {"Stichting", "xx", "stichting", "n", "n", "n", "n", ""},
        {"Stichting", "", "stichting", "n", "j", "n", "j", ""},
        {"Stichting", "deu", "stichting", "n", "n", "j", "j", "handel"},
        {"", "xx", "", "j", "j", "j", "", ""},
    };
    LijstRekenstappen().ApvRijen = [&](TAangifteData&) {
        std::vector<TApvRij> v;
        for (Rij& r : rijen) {
            v.push_back({&r.naam, &r.land, &r.rechtsvorm, &r.ingebracht, &r.aandeelhouder, &r.transacties,
                         &r.onderneming, &r.activiteit, &r.fout, &r.melding, &r.landFout});
        }
        return v;
    };
    TAangifteData& a = Aangifte();
    ControleerApv(a);
    EXPECT_EQ(rijen[0].melding, "Vul rechtsvorm in");
    // The message is in single-byte Latin-1, where E9 is an accented e. The escape stops before
    // the n because n is no hexadecimal digit.
    EXPECT_EQ(rijen[1].melding, "Antwoord ja op tenminste \xE9\xE9n van de drie vragen");
    EXPECT_EQ(rijen[1].fout, 1);
    EXPECT_EQ(rijen[1].landFout, "?");
    EXPECT_EQ(rijen[2].melding, "Vul activiteit in");
    EXPECT_EQ(rijen[3].melding, "");
    EXPECT_EQ(rijen[3].fout, 0);
    EXPECT_EQ(rijen[3].land, "DEU");
    // A row without a name is only cleared.
    EXPECT_EQ(rijen[4].melding, "");
    EXPECT_EQ(rijen[4].landFout, "");
    // Each of the three questions has a yes in at least one named row.
    EXPECT_EQ(a.JaNee[113], "j");
    EXPECT_EQ(a.JaNee[114], "j");
    EXPECT_EQ(a.JaNee[115], "j");
    EXPECT_EQ(a.GwwArray[132], 1);
}

TEST_F(AnnualAccounts, StatementIndicators)
{
    TAangifteData& a = Aangifte();
    auto& G = a.GwwArray;
    a.Strings[1] = "BV";
    a.JaNee[105] = "n";
    G[40] = 100;  // foreign amounts
    G[132] = 1;
    a.Memo(0, 25, 3) = "toelichting";
    a.BiljetArray[61] = 10;
    a.BiljetArray[8] = 10;
    // The calls of this step form a sequence: it uses the G[97] of the previous run for G[93]
    // before it sets a new one. Changing their order changes the expected values.
    BerekenOpgaaf(a);
    EXPECT_EQ(G[81], 1);
    EXPECT_EQ(G[82], 1);
    EXPECT_EQ(G[90], 0);
    EXPECT_EQ(G[97], 1);
    EXPECT_EQ(G[93], 0);  // G[97] was still 0 before this run
    EXPECT_EQ(G[98], 2);  // a memo line and the separated private assets
    EXPECT_EQ(a.JaNee[88], "j");
    EXPECT_EQ(a.JaNee[26], "n");

    a.JaNee[149] = "j";
    a.JaNee[78] = "j";
    // The first run left 1 in G[97], so G[93] can now be set. The yes in JaNee[78] raises the new
    // count from 1 to 2.
    BerekenOpgaaf(a);
    EXPECT_EQ(G[93], 1);
    EXPECT_EQ(G[97], 2);
    EXPECT_EQ(G[94], 1);

    a.VpArray[390] = 1;
    a.VpArray[324] = 5;
    ZetSpecificatieVlaggen(a);
    EXPECT_EQ(a.JaNee[17], "j");
    EXPECT_EQ(a.JaNee[23], "j");
    EXPECT_EQ(a.JaNee[122], "");

    // Foreign amounts, an object exemption and controlled entities count 3; the C-return decision adds 1.
    a.Lijsten.ObjVrij->NieuweRegel().LandCode = "DEU";
    a.Lijsten.BuitControlled->NieuweRegel().NaamLichaam = "Holding Ltd";
    BerekenOpgaaf(a);
    EXPECT_EQ(G[97], 4);
    a.JaNee[78] = "n";
    BerekenOpgaaf(a);
    EXPECT_EQ(G[97], 3);
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

// Amounts sit in the record as a byte image, so they are converted and copied, not written through
// a pointer that might be misaligned.
void ZetBedrag(TABRecord& r, std::size_t offset, long double waarde)
{
    const TExtendedBytes bytes = ExtendedNaarBytes(waarde);
    std::memcpy(r.data() + offset, bytes.data(), bytes.size());
}

// The reverse of ZetBedrag, with the same conversion and length.
long double Bedrag(const TABRecord& r, std::size_t offset)
{
    TExtendedBytes bytes;
    std::memcpy(bytes.data(), r.data() + offset, bytes.size());
    return BytesNaarExtended(bytes);
}

TEST_F(AnnualAccounts, ShareholderCompanyAndEnterpriseRecords)
{
    TAangifteData& a = Aangifte();
    // Rows 1 and 20 are the ends of the range, so a loop that stops early or starts late misses
    // part of 1000 + 234.5 = 1234.5.
    ZetBedrag(a.ABRecords[1], abrecord::WinstAB, 1000);
    ZetBedrag(a.ABRecords[20], abrecord::WinstAB, 234.5L);
    ZetBedrag(a.ABRecords[2], abrecord::AantalAB, -3);
    ZetRecordTekst(a.ABRecords[2], abrecord::HuisnummerAB, 10, "12-b");
    ZetRecordTekst(a.OndRecords[5], ondrecord::Huisnummerond, 10, "7 hs");
    // Both current rows lie outside the range: 25 is brought back to 20 and 0 is raised to 1.
    a.ABHuidigeRij = 25;
    a.OndHuidigeRij = 0;
    BerekenAbEvc(a);
    ControleerOndEvc(a);
    EXPECT_EQ(a.BiljetArray[271], 1234.5L);
    EXPECT_EQ(a.BiljetArray[273], 1234.5L);
    EXPECT_EQ(a.BiljetArray[274], 0);  // only for the foreign taxpayer's return
    EXPECT_EQ(Bedrag(a.ABRecords[2], abrecord::AantalAB), 0);
    EXPECT_EQ(LeesRecordTekst(a.ABRecords[2], abrecord::HuisnummerAB, 10), "12");
    EXPECT_EQ(LeesRecordTekst(a.OndRecords[5], ondrecord::Huisnummerond, 10), "7");
    EXPECT_EQ(a.ABHuidigeRij, 20);
    EXPECT_EQ(a.OndHuidigeRij, 1);

    a.JaNee[149] = "j";
    BerekenAbEvc(a);
    EXPECT_EQ(a.BiljetArray[274], 1234.5L);
}

} // namespace
} // namespace halvorin
