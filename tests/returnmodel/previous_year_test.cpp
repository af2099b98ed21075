// Carrying last year's return over into a new return.

#include "foundation/house_base.h"
#include "profit/profit_packages.h"
#include "profit/profit_fixture.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvorin {
namespace {

TEST(PreviousYear, OnlyADocumentOfLastYearIsAccepted)
{
    struct Geval {
        std::int32_t versie;
        const char* melding;  // empty: accepted
    } gevallen[] = {
        {2021001, ""},
        {2021005, ""},
        {2022001, "Fout. Data is van het jaar 2022 en niet van 2021"},
        {2020003, "Fout. Data is van het jaar 2020 en niet van 2021"},
        {2023001, "Er is een update nodig om de gegevens te lezen"},
        {0, "Bestand formaat is niet bekend"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        try {
            ControleerVorigJaarVersie(g.versie, 2022001);
            EXPECT_STREQ(g.melding, "");
        } catch (const EHlvFouten& e) {
            EXPECT_STREQ(e.what(), g.melding);
        }
    }
}

TEST(PreviousYear, ConversionFactorRoundsHalfAwayFromZero)
{
    struct Geval {
        long double bedrag, factor, uitkomst;
    } gevallen[] = {
        {5, 0, 5}, {1234.56L, 0, 1234.56L}, {5, 2, 3}, {-5, 2, -3}, {4, 2, 2}, {100, 0.85L, 118}, {-0.4L, 1, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<double>(g.bedrag));
        EXPECT_EQ(Omreken(g.bedrag, g.factor), g.uitkomst);
    }
}

TEST(PreviousYear, BookYearDatesMoveOnByAYear)
{
    struct Geval {
        const char* laatsteDag;
        const char* jaarVerder;
        const char* dagNa;
    } gevallen[] = {
        {"31122021", "31122022", "01012022"},
        {"311299", "31122000", "01012000"},  // two-digit years from 20 are 19yy
        {"311215", "31122016", "01012016"},  // and below 20 are 20yy
        {"30062021", "30062022", "01072021"},
        {"29022020", "28022021", "01032020"},  // no 29 February in the next year
        {"29022023", "29022024", ""},          // not a date: the day after is unknown
        {"", "", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.laatsteDag);
        EXPECT_EQ(DatumJaarVerder(g.laatsteDag), g.jaarVerder);
        EXPECT_EQ(DagNaDatum(g.laatsteDag), g.dagNa);
    }
}

class CarryOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        open = std::make_unique<TAangifteData>();
        InitAangifte(*open);
    }

    TAangifteData& Vorig() { return conv.VorigJaar(); }

    TXQConv conv;
    std::unique_ptr<TAangifteData> open;
};

TEST_F(CarryOverTest, BookYearTextsAndValues)
{
    TAangifteData& v = Vorig();
    v.Strings[1] = "Halvorin Holding B.V.";
    v.Strings[7] = "01012021";
    v.Strings[8] = "31122021";
    v.ExtraTeksten[63] = "Onderneming";
    v.ExtraTeksten[72] = "niet mee";
    v.VpArray[230] = 1001;
    v.VpArray[308] = -5;
    v.BiljetArray[65] = -7;
    v.BiljetArray[152] = 1.25L;
    v.JaNee[87] = "j";
    v.JaNee[143] = "j";
    v.BiljetArray[224] = -2001;
    v.VpArray[318] = 100, v.VpArray[316] = 50, v.VpArray[319] = 30;

    ASSERT_TRUE(CarryOver(*open, v, false, 2));
    EXPECT_EQ(open->Strings[1], "Halvorin Holding B.V.");
    EXPECT_EQ(open->Strings[7], "01012022");
    EXPECT_EQ(open->Strings[8], "31122022");
    EXPECT_EQ(open->ExtraTeksten[63], "Onderneming");
    EXPECT_EQ(open->ExtraTeksten[72], "");
    EXPECT_EQ(open->VpArray[230], 501);  // 500.5 away from zero
    EXPECT_EQ(open->VpArray[329], -3);
    EXPECT_EQ(open->VpArray[184], 0);     // last year's taxable amount is held at 0
    EXPECT_EQ(open->BiljetArray[152], 1.25L);  // copied as it is
    EXPECT_EQ(open->BiljetArray[228], 1001);
    EXPECT_EQ(open->JaNee[143], "v");
    EXPECT_EQ(open->JaNee[87], "j");
    EXPECT_EQ(open->VpArray[318], 120);
    EXPECT_EQ(open->VpArray[358], 1);
    EXPECT_EQ(open->VpArray[357], 2);

    auto lang = std::make_unique<TAangifteData>();
    InitAangifte(*lang);
    CarryOver(*lang, v, true, 0);
    EXPECT_EQ(lang->Strings[7], "01012021");  // a long book year keeps the dates as copied
    EXPECT_EQ(lang->Strings[8], "31122021");
}

TEST_F(CarryOverTest, OwnLossesFillTheListAndLastYearsOwnLossFollows)
{
    TAangifteData& v = Vorig();
    v.Strings[7] = "01012021";
    v.Strings[8] = "31122021";
    v.VpArray[241] = 9000;
    TCFMoederList& oud = *v.Lijsten.CFMoederList;
    oud.GetRegel(0).Resteert = 0;  // nothing left: not carried
    for (int i = 1; i <= 3; ++i) {
        TCFMoederRec& r = oud.GetRegel(i);
        r.Boekjaarbegin = "0101201" + std::to_string(i + 5);
        r.boekjaareind = "3112201" + std::to_string(i + 5);
        r.VerliesDochter = 99999;
        r.Verrekening = 5;
        r.Resteert = 1000 * i + 1;
    }
    CarryOver(*open, v, false, 2);
    const TCFMoederList& lijst = *open->Lijsten.CFMoederList;
    ASSERT_EQ(lijst.Count(), 10);
    EXPECT_EQ(lijst.GetRegel(0).Boekjaarbegin, "01012016");
    EXPECT_EQ(lijst.GetRegel(0).VerliesDochter, 501);  // 1001 / 2, away from zero
    EXPECT_EQ(lijst.GetRegel(0).Verrekening, 0);
    EXPECT_EQ(lijst.GetRegel(2).VerliesDochter, 1501);
    EXPECT_EQ(lijst.GetRegel(3).Boekjaarbegin, "01012021");
    EXPECT_EQ(lijst.GetRegel(3).boekjaareind, "31122021");
    EXPECT_EQ(lijst.GetRegel(3).VerliesDochter, 4500);
    EXPECT_TRUE(lijst.GetRegel(4).IsLeeg());

    // Ten years with losses left: all ten rows are used and last year's own loss is not added.
    for (int i = 0; i < 10; ++i) oud.GetRegel(i).Resteert = 10 + i;
    auto vol = std::make_unique<TAangifteData>();
    InitAangifte(*vol);
    CarryOver(*vol, v, false, 0);
    ASSERT_EQ(vol->Lijsten.CFMoederList->Count(), 10);
    EXPECT_EQ(vol->Lijsten.CFMoederList->GetRegel(9).VerliesDochter, 19);
}

TEST_F(CarryOverTest, ShipsInvestmentsShareholdersAndParticipations)
{
    TAangifteData& v = Vorig();
    TModelC& schepen = *v.Lijsten.ModelC;
    schepen.Clear();
    TModCData& schip = schepen.NieuweRegel();
    schip.NaamSchip = "Zeemeeuw";
    schip.Tonnage = 12000;
    schip.Periode = "0101-3112";
    schip.Tarief = 4.54L;
    schip.AantalDagen = 365;
    schip.Winst = 5000;

    TInvRec& inv = v.Lijsten.InvList->NieuweRegel();
    inv.Omschr = "Machine";
    inv.DatumInvest = "01032021";
    inv.TotAftrek = 1001;
    inv.VolgAftrek = 500;
    inv.VoorAftrek = 100;
    inv.DitTotaalAftrek = 401;
    v.Lijsten.InvList->NieuweRegel().Omschr = "Geen vervolg";  // nothing to deduct later: not carried
    TIVJRec& ivj = v.Lijsten.IVJList->NieuweRegel();
    ivj.Nummer = 7;
    ivj.Omschr = "Bus";
    ivj.VolgAftrek = 20;

    TAandeelList& aandelen = *v.Lijsten.AandeelList;
    aandelen.Clear();
    TAandeelData& houder = aandelen.NieuweRegel();
    houder.Naam = "Jansen";
    houder.NominaleWaarde = 100;
    houder.Pref = 20;
    houder.BetaaldeRente = 33;
    houder.xDatum = "01012021";
    aandelen.NieuweRegel().Naam = "Zonder aandelen";

    TDeelnemingData& deelneming = v.Lijsten.Deelneming->NieuweRegel();
    deelneming.Naam = "Dochter B.V.";
    deelneming.Nominal = 1000;
    deelneming.Schuld = 50;
    TDeelnemingData& weg = v.Lijsten.Deelneming->NieuweRegel();
    weg.Naam = "Geliquideerd B.V.";
    weg.IsLiquideerd = "j";
    v.Lijsten.ObjVrij->Clear();
    v.Lijsten.ObjVrij->NieuweRegel().LandCode = "DEU";
    v.Lijsten.ObjVrij->NieuweRegel();
    open->Lijsten.Innovatiebox->NieuweRegel().Omsch = "weg";

    CarryOver(*open, v, false, 2);

    const TModelC& nieuweSchepen = *open->Lijsten.ModelC;
    ASSERT_EQ(nieuweSchepen.Count(), 2);
    EXPECT_EQ(nieuweSchepen.GetRegel(0).Tonnage, 12000);
    EXPECT_EQ(nieuweSchepen.GetRegel(0).Tarief, 4.54L);
    EXPECT_EQ(nieuweSchepen.GetRegel(0).AantalDagen, 0);
    EXPECT_EQ(nieuweSchepen.GetRegel(0).Winst, 0);
    EXPECT_TRUE(nieuweSchepen.GetRegel(1).IsLeeg());

    const TIVJList& vj = *open->Lijsten.IVJList;
    ASSERT_EQ(vj.Count(), 2);
    EXPECT_EQ(vj.GetRegel(0).Nummer, 1);
    EXPECT_EQ(vj.GetRegel(0).Omschr, "Machine");
    EXPECT_EQ(vj.GetRegel(0).TotAftrek, 501);
    EXPECT_EQ(vj.GetRegel(0).VolgAftrek, 250);
    EXPECT_EQ(vj.GetRegel(0).VoorAftrek, 251);  // (100 + 401) / 2
    EXPECT_EQ(vj.GetRegel(1).Nummer, 2);
    EXPECT_EQ(vj.GetRegel(1).Omschr, "Bus");

    const TAandeelList& nieuweAandelen = *open->Lijsten.AandeelList;
    ASSERT_EQ(nieuweAandelen.Count(), 1);
    EXPECT_EQ(nieuweAandelen.GetRegel(0).Naam, "Jansen");
    EXPECT_EQ(nieuweAandelen.GetRegel(0).NomW_bj, 120);
    EXPECT_EQ(nieuweAandelen.GetRegel(0).BetaaldeRente, 0);
    EXPECT_EQ(nieuweAandelen.GetRegel(0).xDatum, "");

    ASSERT_EQ(open->Lijsten.Deelneming->Count(), 1);
    EXPECT_EQ(open->Lijsten.Deelneming->GetRegel(0).Naam, "Dochter B.V.");
    EXPECT_EQ(open->Lijsten.Deelneming->GetRegel(0).Nominal, 1000);
    EXPECT_EQ(open->Lijsten.Deelneming->GetRegel(0).Schuld, 0);

    ASSERT_EQ(open->Lijsten.ObjVrij->Count(), 1);  // one empty row per filled row of last year
    EXPECT_TRUE(open->Lijsten.ObjVrij->GetRegel(0).IsLeeg());
    EXPECT_EQ(open->Lijsten.Innovatiebox->Count(), 0);
}

TEST_F(CarryOverTest, RecordsKeepTheirIdentityButNotThisYearsFigures)
{
    TAangifteData& v = Vorig();
    TBestuurderRecord& b = v.Bestuurders[3];
    ZetRecordTekst(b, bestuurder::AchterNaam, 40, "Jansen");
    ZetRecordTekst(b, bestuurder::Sofi, 10, "123456782");
    ZetRecordTekst(b, bestuurder::Datumuitbetaling, 10, "01012021");
    ZetRecordTekst(b, bestuurder::Melding1, 40, "Landcode?");
    b[bestuurder::SalarisMetTantieme] = 0x42;
    b[bestuurder::Catalogusprijs] = 0x17;
    TABRecord& ab = v.ABRecords[2];
    ZetRecordTekst(ab, abrecord::NaamVennootschap, 70, "Moeder B.V.");
    ZetRecordTekst(ab, abrecord::MeldingAB, 40, "fout");
    ab[abrecord::AantalAB] = 9;
    ab[abrecord::WinstAB] = 9;
    ZetRecordTekst(v.OndRecords[20], ondrecord::PlaatsOnd, 40, "Hoorn");

    CarryOver(*open, v, false, 0);
    const TBestuurderRecord& d = open->Bestuurders[3];
    EXPECT_EQ(LeesRecordTekst(d, bestuurder::AchterNaam, 40), "Jansen");
    EXPECT_EQ(LeesRecordTekst(d, bestuurder::Sofi, 10), "123456782");
    EXPECT_EQ(LeesRecordTekst(d, bestuurder::Datumuitbetaling, 10), "");
    EXPECT_EQ(LeesRecordTekst(d, bestuurder::Melding1, 40), "");
    EXPECT_EQ(d[bestuurder::SalarisMetTantieme], 0);
    EXPECT_EQ(d[bestuurder::Catalogusprijs], 0x17);
    EXPECT_EQ(d[bestuurder::Nummer], 3);  // the row number stays the open table's
    EXPECT_EQ(LeesRecordTekst(open->ABRecords[2], abrecord::NaamVennootschap, 70), "Moeder B.V.");
    EXPECT_EQ(LeesRecordTekst(open->ABRecords[2], abrecord::MeldingAB, 40), "");
    EXPECT_EQ(open->ABRecords[2][abrecord::AantalAB], 9);
    EXPECT_EQ(open->ABRecords[2][abrecord::WinstAB], 0);
    EXPECT_EQ(LeesRecordTekst(open->OndRecords[20], ondrecord::PlaatsOnd, 40), "Hoorn");
}

TEST_F(CarryOverTest, ForeignListsTakeOverWhatIsParked)
{
    TAangifteData& v = Vorig();
    TBuitOvergangData& overgang = v.Lijsten.BuitOvergang->NieuweRegel();
    overgang.LandCode = "BEL";
    overgang.NStalling = 2500;
    v.Lijsten.BuitOvergang->NieuweRegel().LandCode = "DEU";  // nothing parked
    TBuitVerrekeningData& relief = v.Lijsten.BuitenBelast->BuitExInnov.NieuweRegel();
    relief.LandCode = "USA";
    relief.Stalling2 = 750;
    TBuitLaagData& laag = v.Lijsten.BuitLaag->NieuweRegel();
    laag.LandCode = "BEL";
    laag.Stalling = 10;

    CarryOver(*open, v, false, 0);
    ASSERT_EQ(open->Lijsten.BuitOvergang->Count(), 1);
    EXPECT_EQ(open->Lijsten.BuitOvergang->GetRegel(0).Gestald, 2500);
    ASSERT_EQ(open->Lijsten.BuitenBelast->BuitExInnov.Count(), 1);
    EXPECT_EQ(open->Lijsten.BuitenBelast->BuitExInnov.GetRegel(0).OudeBelast, 750);
    EXPECT_EQ(open->Lijsten.BuitenBelast->BuitInnov.Count(), 0);
    EXPECT_EQ(open->Lijsten.BuitLaag->Count(), 0);  // low-taxed entities are not carried
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

TEST(PreviousYear, ProfitPackageRowsOutsideTheItemsAreSkipped)
{
    TLWinstPackage pakket;
    for (const char* nummer : {" 241 ", "abc", "0", "501", "99999999999", ""}) pakket.AddRow()->VarIdx = nummer;
    auto doel = std::make_unique<TAangifteData>();
    InitAangifte(*doel);
    doel->VpArray[241] = 123;
    doel->VpVjArray[241] = 456;
    TXQConv::KopieerWinstPakketten(pakket, *doel);
    EXPECT_EQ(doel->VpArray[241], pakket.GetRowData(0)->GetWaarde());
    EXPECT_EQ(doel->VpVjArray[241], pakket.GetRowData(0)->GetWaardeVJ());
}

// Last year's profit rows reach the new return with their stored values, whatever display mode (commercial or
// fiscal) the screen was in when the conversion ran: an asset row whose fiscal value differs from its commercial
// one, and a reserve row.
TEST(PreviousYear, ProfitRowsGiveTheSameAmountsInCommercialAndFiscalDisplay)
{
    struct Uitkomst {
        long double bezit, bezitVJ, reserve, reserveVJ;
    };
    std::vector<Uitkomst> uitkomsten;
    for (const bool commercieel : {false, true}) {
        SCOPED_TRACE(commercieel ? "commercial display" : "fiscal display");
        testing_profit::ProfitFixture f;
        testing_profit::AddItem(f.Row("2"), 1000, 200, 800, 50);
        testing_profit::AddItem(f.Row("90"), 300, 40, 250, 0).StandB = 120;
        for (const char* rij : {"2", "90"})
            f.Row(rij).UpdateCache();
        f.data->CommercieelWeergave = commercieel;
        MaakAangifte();
        Aangifte().VpArray[7] = 77;  // no profit row 7: left as it is
        TXQConv::KopieerWinstPakketten(*f.data);
        EXPECT_EQ(Aangifte().VpArray[2], f.Row("2").Value0);
        EXPECT_EQ(Aangifte().VpVjArray[2], f.Row("2").Value1);
        EXPECT_EQ(Aangifte().VpArray[90], f.Row("90").Value0);
        EXPECT_EQ(Aangifte().VpVjArray[90], f.Row("90").Value1);
        EXPECT_EQ(Aangifte().VpArray[7], 77);
        uitkomsten.push_back({Aangifte().VpArray[2], Aangifte().VpVjArray[2], Aangifte().VpArray[90],
                              Aangifte().VpVjArray[90]});
        VrijAangifte();
    }
    ASSERT_EQ(uitkomsten.size(), 2u);
    EXPECT_EQ(uitkomsten[0].bezit, 1200);
    EXPECT_EQ(uitkomsten[0].bezitVJ, 850);
    EXPECT_EQ(uitkomsten[1].bezit, uitkomsten[0].bezit);
    EXPECT_EQ(uitkomsten[1].bezitVJ, uitkomsten[0].bezitVJ);
    EXPECT_EQ(uitkomsten[1].reserve, uitkomsten[0].reserve);
    EXPECT_EQ(uitkomsten[1].reserveVJ, uitkomsten[0].reserveVJ);
}

} // namespace
} // namespace halvorin
