// The declarant's facts from the message type to the taxable amount and the tuple writers: the sequence
// table against the element table, answer-driven inclusion, the participation send list, the address and
// numbering rules, the remark texts and the skip rules of the list tuples.

#include "filing/vpb_declarant.h"
#include "profit/landbouw.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_records.h"
#include "returnmodel/shareholders.h"
#include "returnmodel/value_names.h"
#include "vpb_complete_return.h"
#include "vpb_instance_fixture.h"
#include "xbrl_test_parties.h"

#include <cmath>
#include <functional>

namespace halvorin {
namespace {

using testing::Fact;

void Ja(const char* name, const char* value) { Aangifte().JaNee[JaNeeIndex(name)] = value; }

void Bedrag(const char* name, long double value) { testing::ZetBedrag(name, value); }

std::vector<std::string> Values(const std::vector<Fact>& facts)
{
    std::vector<std::string> v;
    for (const Fact& f : facts) v.push_back(f.Value);
    return v;
}

using Declarant = testing::VpbInstanceTest;

TEST(DeclarantSequence, EveryRowNamesAnElementOfItsKindAndAKnownSource)
{
    testing::NieuweAangifte();
    std::vector<TDeclFeit> rows(DeclarantSequenceFirstHalf().begin(), DeclarantSequenceFirstHalf().end());
    rows.insert(rows.end(), DeclarantSequenceSecondHalf().begin(), DeclarantSequenceSecondHalf().end());
    int sectie = 0;
    for (const TDeclFeit& row : rows) {
        EXPECT_GE(row.Sectie, sectie) << row.Element;  // in section order, so the frame can split at 24
        sectie = row.Sectie;
        SCOPED_TRACE(row.Element);
        const int index = VpbElementIndex(row.Element, 0);
        ASSERT_NE(index, 0);
        const TXbrlRecord& rec = VpbElementRows()[index - 1];
        ASSERT_EQ(rec.Index, index);
        switch (row.Soort) {
        case TFeitSoort::Y: EXPECT_EQ(rec.DataKind, dkBoolean); break;
        case TFeitSoort::T: EXPECT_EQ(rec.DataKind, dkText); break;
        case TFeitSoort::DT: EXPECT_EQ(rec.DataKind, dkDate); break;
        case TFeitSoort::A:
        case TFeitSoort::A1: EXPECT_TRUE(rec.DataKind == dkMonetary || rec.DataKind == dkInteger); break;
        case TFeitSoort::D1:
        case TFeitSoort::D2:
        case TFeitSoort::D2z: EXPECT_EQ(rec.DataKind, dkDecimal); break;
        case TFeitSoort::Tuple: EXPECT_EQ(rec.DataKind, dkTuple); EXPECT_TRUE(row.Tuple); break;
        }
        if (row.Soort == TFeitSoort::A1) {
            EXPECT_EQ(rec.Instant, 1);
        }
        // Every named source and condition resolves in the return.
        if (row.Bron && row.Soort == TFeitSoort::Y) {
            EXPECT_NO_THROW(JaNeeIndex(row.Bron));
        } else if (row.Bron && row.Memo) {
            EXPECT_NO_THROW(MemoIndex(row.Bron));
        } else if (row.Bron && row.Soort == TFeitSoort::T) {
            EXPECT_NO_THROW(StringIndex(row.Bron));
        } else if (row.Bron) {
            EXPECT_NO_THROW(AmountByName(row.Bron));
        }
        if (row.Voorwaarde.Sleutel) {
            EXPECT_NO_THROW(DeclConditie(row.Voorwaarde));
        }
        EXPECT_TRUE(row.Bron || row.WinstRij || row.Bedrag || row.Tekst || row.Tuple);
    }
}

TEST_F(Declarant, MessageTypeIs83OnlyForExactlyJ)
{
    for (auto [answer, type] : {std::pair{"j", "83"}, {"n", "81"}, {"", "81"}, {"J", "81"}}) {
        SCOPED_TRACE(answer);
        Make(0);
        Ja("jn_cbiljetkeus", answer);
        Build();
        EXPECT_EQ(Values(Facts("bd-i:TaxReturnMessageType")), std::vector<std::string>{type});
    }
}

TEST_F(Declarant, CompensatingLevyFactsFollowTheAnswer)
{
    struct Case { const char* heffing; std::vector<std::string> kennis, schuld; };
    for (const Case& c : {Case{"n", {"true"}, {"false"}}, Case{"j", {"true"}, {"true"}}, Case{"", {"false"}, {}}}) {
        SCOPED_TRACE(c.heffing);
        Make(0);
        Ja("jn_Tegenbewijs", "j");
        Ja("jn_Artikel10bijverbondenLichaam", "j");
        Ja("jn_CompenserendeHeffing", c.heffing);
        Build();
        EXPECT_EQ(Values(Facts("bd-i:DebtsAffiliatedEntitiesOutsideTaxEntity")), std::vector<std::string>{"true"});
        EXPECT_EQ(Values(Facts("bd-i:KnowledgeCompensatingLevyInterestReceiver")), c.kennis);
        EXPECT_EQ(Values(Facts("bd-i:CompensatingLevyInterestDebtReceiver")), c.schuld);
    }
    Make(0);
    Ja("jn_Tegenbewijs", "n");
    Ja("jn_Artikel10bijverbondenLichaam", "j");
    Build();
    EXPECT_TRUE(Facts("bd-i:DebtsAffiliatedEntitiesOutsideTaxEntity").empty());
    EXPECT_TRUE(Facts("bd-i:KnowledgeCompensatingLevyInterestReceiver").empty());
}

TEST_F(Declarant, InsurersAndInvestmentInstitutions)
{
    Make(0);
    Ja("jn_verzek", "j");
    Build();
    const std::vector<Fact> reserve = Facts("bd-i:InsuranceCalamityReserve");
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0].Value, "0");
    // The instant at the end of this year, not the start.
    EXPECT_EQ(reserve[0].Context, "DeclDJI");
    // An empty answer writes the decree fact as false and none of the reserves.
    EXPECT_EQ(Values(Facts("bd-i:InvestmentInstitutionsDecreeApplicationExists")), std::vector<std::string>{"false"});
    for (const char* name : {"bd-i:InvestmentFundRoundOffReserveFiscal", "bd-i:InvestmentFundRoundOffReserveAddition",
                             "bd-i:InvestmentFundRoundOffReserveWithdrawal", "bd-i:InvestmentFundReInvestmentReserveFiscal",
                             "bd-i:InvestmentFundReInvestmentReserveAddition",
                             "bd-i:InvestmentFundReInvestmentReserveWithdrawal"})
        EXPECT_TRUE(Facts(name).empty()) << name;

    Make(0);
    Ja("jn_beleg", "j");
    Build();
    // The eight reserve facts, written even at 0: two instants for each reserve, two movements each.
    EXPECT_EQ(Facts("bd-i:InvestmentFundRoundOffReserveFiscal").size(), 2u);
    EXPECT_EQ(Facts("bd-i:InvestmentFundReInvestmentReserveFiscal").size(), 2u);
    EXPECT_EQ(Values(Facts("bd-i:InvestmentFundRoundOffReserveWithdrawal")), std::vector<std::string>{"0"});
}

TEST_F(Declarant, HoldingTableOnlyWithTheAnswerJ)
{
    const char* balance[] = {"bd-i:BalanceProfitModelB", "bd-i:BalanceProfitOnFinancingActivitiesComparisonMethod",
                             "bd-i:BalanceProfitOnHoldingActivitiesComparisonMethod",
                             "bd-i:BalanceProfitOnLicencingActivitiesComparisonMethod",
                             "bd-i:BalanceProfitOnOtherActivitiesComparisonMethod"};
    Make(0);
    Ja("jn_Houdster", "n");
    Aangifte().Lijsten.ModelB->GetRegel(0).Houdster = 500;
    Aangifte().Lijsten.ModelB->WerkzaamhedenBinnenConcern = "j";
    Build();
    EXPECT_EQ(Values(Facts("bd-i:HoldingOrFinancialOrLicenceActivitiesExists")), std::vector<std::string>{"false"});
    EXPECT_TRUE(Facts("bd-i:HoldingActivitiesRevenues").empty());
    EXPECT_TRUE(Facts("bd-i:CommercialActivitiesGroupRelatedActivities").empty());
    for (const char* name : balance) EXPECT_TRUE(Facts(name).empty()) << name;

    Make(0);
    Ja("jn_Houdster", "j");
    TModelB& b = *Aangifte().Lijsten.ModelB;
    b.GetRegel(0).Houdster = 500;
    b.GetRegel(1).Licentie = 70;
    b.WerkzaamhedenBinnenConcern = "j";
    b.BeroepOpVerdrag = "n";
    b.VereistenAanwezigheid = "j";
    Build();
    EXPECT_EQ(Values(Facts("bd-i:HoldingActivitiesRevenues")), std::vector<std::string>{"500"});
    EXPECT_EQ(Values(Facts("bd-i:LicencingActivitiesCosts")), std::vector<std::string>{"70"});
    EXPECT_TRUE(Facts("bd-i:FinancingActivitiesCosts").empty());
    for (const char* name : balance) EXPECT_EQ(Values(Facts(name)), std::vector<std::string>{"0"}) << name;
    EXPECT_EQ(Values(Facts("bd-i:CommercialActivitiesInterestOrRoyaltyGuidelineAppeal")), std::vector<std::string>{"false"});
    // Asked only after the treaty question was answered "j".
    EXPECT_TRUE(Facts("bd-i:CommercialActivitiesRequirementsPresenceNetherlands").empty());
}

TEST_F(Declarant, MinimumCapitalBlockNeedsInterestAndTheBankAnswer)
{
    struct Case { long double rente; const char* bank; const char* cbiljet; bool block; const char* ratio; };
    for (const Case& c : {Case{0, "j", "", false, nullptr}, Case{1000, "n", "", false, nullptr},
                          Case{1000, "j", "", true, "bd-i:RatioLeverageOrCapitalBusiness"},
                          Case{1000, "j", "j", true, "bd-i:RatioEqual"}}) {
        SCOPED_TRACE(c.rente);
        Make(0);
        Bedrag("vp_mkr_RenteGeldleningen", c.rente);
        Bedrag("vp_mkr_LeverageRation", 3.25L);
        Ja("jn_bentubank", c.bank);
        Ja("jn_cbiljetkeus", c.cbiljet);
        Build();
        EXPECT_EQ(Facts("bd-i:InterestMinimumCapitalRegimeBankOrInsurer").size(), c.block ? 1u : 0u);
        EXPECT_EQ(Facts("bd-i:InterestOnMoneyLoans").size(), c.block ? 1u : 0u);
        EXPECT_EQ(Facts("bd-i:RatioLeverageOrCapitalBusiness").size(),
                  c.ratio && std::string(c.ratio) == "bd-i:RatioLeverageOrCapitalBusiness" ? 1u : 0u);
        // RatioEqual is always written once in the profit qualification, and again in the block for a C return.
        EXPECT_EQ(Facts("bd-i:RatioEqual").size(), c.ratio && std::string(c.ratio) == "bd-i:RatioEqual" ? 2u : 1u);
    }
}

TEST_F(Declarant, ObjectExemptionInterestCarriesTheInterestInTheExemption)
{
    Make(0);
    Bedrag("Vp_Rab_RenteInObjectVrijstelling", 123);
    Bedrag("vp_Rab_GeactiveerdeRenteInitieel", 456);
    Build();
    EXPECT_EQ(Values(Facts("bd-i:ObjectExemptionInterest")), std::vector<std::string>{"123"});
    EXPECT_EQ(Values(Facts("bd-i:InterestOnMoneyLoansProductionCostsActivated")), std::vector<std::string>{"456"});
}

TEST_F(Declarant, AnOddAnswerEndsTheFillAndTheBuildFails)
{
    Make(0);
    Ja("jn_stelsel", "x");
    TXbrl_Vpb vpb(*winst);
    TXbrlBerichtInfo info;
    info.Finummer = "001234567";
    std::vector<TXbrlMessage> list;
    EXPECT_FALSE(vpb.Build(info, &list));
    bool named = false;
    for (const TXbrlMessage& m : list) named = named || m.Text.find("[x]") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(Declarant, CapitalComparisonIsLeftOutForACReturnWithoutAnnualAccounts)
{
    for (auto [cbiljet, jaarstuk, written] : {std::tuple{"j", "n", false}, {"j", "j", true}, {"", "n", true}}) {
        Make(0);
        Ja("jn_cbiljetkeus", cbiljet);
        Ja("jn_CBiljetMeesturenJaarstuk", jaarstuk);
        Build();
        EXPECT_EQ(Facts("bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod").size(), written ? 1u : 0u);
    }
}

TEST_F(Declarant, LossesOfThisYear)
{
    Make(0);
    Bedrag("_VL_Dj1VerliesDitjaar", 0.4L);  // rounds to 0
    Bedrag("_verrekendVorigjaar", 300);
    Build();
    EXPECT_TRUE(Facts("bd-i:SetoffLossThisTaxYear").empty());
    EXPECT_EQ(Values(Facts("bd-i:TaxableProfit")), std::vector<std::string>{"0"});

    Make(0);
    Bedrag("_VL_Dj1VerliesDitjaar", 1000);
    Bedrag("_verrekendVorigjaar", 300);
    Aangifte().VpArray[241] = 700;
    Build();
    EXPECT_EQ(Values(Facts("bd-i:SetoffLossThisTaxYear")), std::vector<std::string>{"300"});
    EXPECT_EQ(Values(Facts("bd-i:RemainderLossThisTaxYear")), std::vector<std::string>{"700"});
    // Not a fiscal unity: no carry-back tuples.
    EXPECT_TRUE(Facts("bd-t:BackwardLossesToBeSettledTaxEntitySpecification").empty());
}

TEST_F(Declarant, ControlledCompanyAmountsAreWrittenAsZeroOnlyBesideACreditedTax)
{
    for (long double credited : {0.0L, 100.0L}) {
        Make(0);
        Bedrag("B_TeVerrrekenenControlledEuro23e2ab", credited);
        Build();
        const std::size_t n = credited != 0 ? 1u : 0u;
        EXPECT_EQ(Facts("bd-i:TaxBenefitsControlledCompaniesCalculatedSettled").size(), n);
        EXPECT_EQ(Facts("bd-i:TaxBenefitsControlledCompaniesToTransfer").size(), n);
        EXPECT_EQ(Facts("bd-i:TaxBenefitsControlledCompaniesSettled").size(), n);
        EXPECT_TRUE(Facts("bd-t:BenefitsControlledCompaniesSpecification").empty());
    }
}

TEST_F(Declarant, TrustCapitalRowsOnlyWhenSpecifiedAndActivitiesOnlyForABusiness)
{
    for (long double specificatie : {0.0L, 1.0L}) {
        Make(0);
        Bedrag("IncSpecAPV", specificatie);
        TApv& apv = *Aangifte().Lijsten.Apv;
        apv.Clear();
        for (const char* onderneming : {"j", "n"}) {
            TApvData& r = apv.NieuweRegel();
            r.NaamApv = std::string("Stichting ") + onderneming;
            r.Landcode = "NLD";
            r.IsOnderneming = onderneming;
            r.activiteitenond = "Beleggen";
            r.MoestWinstbelastingBetalen = "n";
        }
        Build();
        EXPECT_EQ(Facts("bd-i:TrustCapitalName").size(), specificatie == 1 ? 2u : 0u);
        EXPECT_EQ(Facts("bd-i:TrustCapitalBusinessActivitiesDescription").size(), specificatie == 1 ? 1u : 0u);
        EXPECT_EQ(Facts("bd-i:TrustCapitalSubjectToTaxation").size(), specificatie == 1 ? 1u : 0u);
    }
}

TEST_F(Declarant, FiscalUnityLossTuples)
{
    Make(0);
    Ja("Jn_FiscaleEenheid", "j");
    Bedrag("_verrekendVorigjaar", 300);
    Aangifte().VpArray[191] = 50;
    TCarryBackList& terug = *Aangifte().Lijsten.CarryBackList;
    terug.EigenRegel.FinrDochter = "001000007";
    terug.EigenRegel.VerliesDochter = 200;
    TCarryBackRec& dochter = terug.NieuweRegel();
    dochter.FinrDochter = "999";
    dochter.FoutFinummer = 1;
    dochter.VerliesDochter = 100;
    terug.NieuweRegel().FinrDochter = "800000006";  // no loss: skipped
    TCFDochterRec& cf = Aangifte().Lijsten.CFDochterList->NieuweRegel();
    cf.FinrDochter = "800000006";
    cf.Verrekening = 50;
    cf.Boekjaarbegin = "01012019";
    cf.boekjaareind = "31122019";
    Build();
    EXPECT_EQ(Values(Facts("bd-i:BackwardLossesToBeSettledTaxEntityLossToBeSettledPreviousFinancialYear")),
              (std::vector<std::string>{"200", "100"}));
    // The row whose number failed its check sends none.
    EXPECT_EQ(Values(Facts("bd-i:BackwardLossesToBeSettledTaxEntityCompanyIdentificationNumber")),
              std::vector<std::string>{"001000007"});
    EXPECT_EQ(Values(Facts("bd-i:LossesToBeSettledTaxEntityThisFinancialYearCompany")), std::vector<std::string>{"50"});
    EXPECT_EQ(Values(Facts("bd-i:LossesToBeSettledTaxEntityThisFinancialYearStart")),
              std::vector<std::string>{"2019-01-01"});
    // The identifier is sent without a value: noted as empty, not written.
    EXPECT_TRUE(Facts("bd-i:LossesToBeSetteldTaxEntityThisFinancialSubsidiaryIdentifier").empty());
}

// ---------------------------------------------------------------------------------------------------------
// Participations.

TDeelnemingData& Deelneming(const std::string& naam, long double nominal)
{
    TDeelnemingData& r = Aangifte().Lijsten.Deelneming->NieuweRegel();
    r.Lijst = Aangifte().Lijsten.Deelneming.get();
    r.Naam = naam;
    r.Land = "DEU";
    r.Plaats = "Berlin";
    r.Adres = "Hauptstrasse";
    r.Huisnummer = "12";
    r.Nominal = nominal;
    return r;
}

TEST_F(Declarant, OneHundredTwentyParticipationsSend98AndACollectiveRow)
{
    Make(0);
    for (int i = 1; i <= 120; ++i) Deelneming("Deelneming " + std::to_string(i), i * 100);
    Build();
    const std::vector<Fact> names = Facts("bd-i:ParticipatingInterestName");
    ASSERT_EQ(names.size(), 99u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const Fact& f) { return f.Value == "Verzamelrecord"; }), 1);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const Fact& f) { return f.Value == "Deelneming 22"; }), 0);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const Fact& f) { return f.Value == "Deelneming 23"; }), 1);
    EXPECT_EQ(Values(Facts("bd-i:ParticipatingInterestCountExceedsNinetynineExplanation")),
              std::vector<std::string>{"Ontbrekende deelnemingen: 22"});

    Make(0);
    for (int i = 1; i <= 98; ++i) Deelneming("Deelneming " + std::to_string(i), i);
    Build();
    EXPECT_EQ(Facts("bd-i:ParticipatingInterestName").size(), 98u);
    EXPECT_TRUE(Facts("bd-i:ParticipatingInterestCountExceedsNinetynineExplanation").empty());
}

TEST_F(Declarant, ParticipationSendsItsNumberOrItsAddress)
{
    Make(0);
    TDeelnemingData& metNummer = Deelneming("Met nummer", 3);
    metNummer.Finum = "100.000.7";
    metNummer.Land = "";
    metNummer.Plaats = "";
    TDeelnemingData& nl = Deelneming("Nederlands", 2);
    nl.Land = "NLD";
    nl.Plaats = "Utrecht";
    nl.Adres = "Oudegracht";
    nl.Huisnummer = "5";
    nl.HuisnummerToevoeging = "bis";
    nl.Postcode = "3511 ab";
    Deelneming("Buitenlands", 1);
    Build();
    EXPECT_EQ(Values(Facts("bd-i:ParticipatingInterestIdentificationNumber")), std::vector<std::string>{"001000007"});
    EXPECT_EQ(Facts("bd-i:ParticipatingInterestName").size(), 3u);
    EXPECT_EQ(Values(Facts("nl-cd:StreetNameNL")), std::vector<std::string>{"Oudegracht"});
    EXPECT_EQ(Values(Facts("nl-cd:PostalCodeNL")), std::vector<std::string>{"3511AB"});
    EXPECT_EQ(Values(Facts("nl-cd:HouseNumberAddition")), std::vector<std::string>{"bis"});
    EXPECT_EQ(Values(Facts("bd-i:StreetNameAbroad")), std::vector<std::string>{"Hauptstrasse"});
    EXPECT_EQ(Values(Facts("nl-cd:CountryCodeISO")), std::vector<std::string>{"DEU"});
    EXPECT_EQ(Facts("bd-t:AddressPresentation").size() + Facts("bd-t:AddressAbroadPresentation").size(), 2u);
}

TEST_F(Declarant, ParticipationNumbersTheFinalParentAndThePersons)
{
    Make(0);
    for (int i = 0; i < 2; ++i) {
        TDeelnemingData& r = Deelneming("Deelneming " + std::to_string(i), 10 - i);
        r.IsVerkapt_dividend = "j";
        r.OmVangVerkapt = 0;
        r.HeeftVoordeelLatenOntgaan = "n";
        r.MoederMij.Naam = "Topholding";
        r.MoederMij.Adres = "Kade";
        r.MoederMij.Huisnummer = "1";
        r.MoederMij.Plaats = "Rotterdam";
        r.MoederMij.Postcode = "3011AA";
        r.Persoon1.Naam = "Jansen";
        r.Persoon1.Land = "BEL";
        r.Persoon1.Adres = "Rue";
        r.IsVerworven = "j";
        r.IsVervreemd = "j";
        r.Worv_bruto = 5000;
    }
    Build();
    EXPECT_EQ(Values(Facts("nl-cd:StreetNameNL")), (std::vector<std::string>{"Kade (0)", "Kade (1)"}));
    EXPECT_EQ(Values(Facts("bd-i:BenefitNotNoticedLegalPersonName")),
              (std::vector<std::string>{"Jansen (0)", "Jansen (1)"}));
    EXPECT_EQ(Values(Facts("bd-i:ParticipatingInterestObtainedGrossBenefits")), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(Values(Facts("bd-i:DividendHidden")), (std::vector<std::string>{"0", "0"}));
    // The persons' tuples stand beside the participations, not inside them.
    EXPECT_EQ(doc.select_nodes("/*/*[name()='bd-t:BenefitNotNoticedLegalPersonSpecification']").size(), 2u);
}

TEST_F(Declarant, RemarkTextTakesMarkedMemosEvenWhenBlank)
{
    Make(0);
    const int beleg = MemoIndex("Beleg");
    Aangifte().MemoRegelAantal(0, beleg) = 2;
    const int vordering = MemoIndex("Vordering");
    Aangifte().Memo(0, vordering, 1) = "  eerste ";
    Aangifte().Memo(0, vordering, 2) = " tweede";
    Aangifte().MemoRegelAantal(0, vordering) = 2;
    Aangifte().Memo(0, MemoIndex("Stelsel"), 1) = "niet gemarkeerd";
    EXPECT_EQ(GeneralRemarkText(), "Toepassing besluit beleggingsinstellingen: ; "
                                   "Schuldvordering vervreemd art. 13b, omzetten art. 13ba Vpb: eerstetweede; ");
    Aangifte().Memo(0, MemoIndex("Art15vpb_8"), 1) = "ja";
    Aangifte().MemoRegelAantal(0, MemoIndex("Art15vpb_8")) = 1;
    EXPECT_EQ(FiscalUnityRemarkText(), "FE in stand laten in zin van art 18 Besluit: ja; ");
    Build();
    EXPECT_EQ(Facts("bd-i:CorporationTaxGeneralDataDescription").size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------
// Tuple writers on their own: a declarant party whose fill is the writer under test.

class TupleParty : public TXBRL_VCust {
public:
    explicit TupleParty(std::function<bool(TXBRL_VCust&)> fill) : TXBRL_VCust('G'), fill_(std::move(fill))
    {
        TaxData().PartyName = "Decl";
    }
    bool Fill() override { return ActivatePackage(-1) && Push(0) && fill_(*this) && Pull(0); }

private:
    std::function<bool(TXBRL_VCust&)> fill_;
};

class TupleWriters : public testing::VpbInstanceTest {
protected:
    void SetUp() override { Make(0); }

    void BuildWith(const char* tuple, bool (*writer)(TXBRL_VCust&, int))
    {
        TXbrlBerichtInfo info;
        info.WinstData = winst.get();
        TVpbXBuilder builder(info);
        std::vector<std::string> lines;
        TXParams params = testing::VpbParams();
        builder.Start(lines, params);
        const int t = VpbElementByName(tuple);
        builder.AddHolder(std::make_unique<TupleParty>([&](TXBRL_VCust& p) { return writer(p, t); }), "", -1);
        ASSERT_TRUE(builder.FinishInstance());
        instance = JoinInstanceLines(lines);
        EXPECT_EQ(testing::CheckXbrlStructure(instance), std::vector<std::string>{});
        doc.load_string(instance.c_str());
    }
};

TEST_F(TupleWriters, NonDeductibleCostRowsWithoutValuesArePruned)
{
    TNietAfLijst& lijst = *Aangifte().Lijsten.NietAfLijst;
    lijst.Clear();
    lijst.NieuweRegel();
    TKostenSpec& r = lijst.NieuweRegel();
    r.Omsch = "Boetes";
    r.Waarde = 250;
    lijst.NieuweRegel();
    BuildWith("bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification", WriteNonDeductibleCostTuples);
    EXPECT_EQ(Facts("bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification").size(), 1u);
    EXPECT_EQ(Values(Facts("bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedAmount")), std::vector<std::string>{"250"});
}

TEST_F(TupleWriters, ReliefListsSendValidRowsAndTreatyPercentagesUnlessSwitchedOff)
{
    TBuitExInnov& lijst = Aangifte().Lijsten.BuitenBelast->BuitExInnov;
    lijst.Clear();
    auto regel = [&](const char* land, long double dividend, const char* check) {
        TBuitVerrekeningData& r = lijst.NieuweRegel();
        r.LandCode = land;
        r.InkomenDividend = dividend;
        r.Belasting = dividend / 10;
        r.PercDividend = 5;
        r.GebruikLandenCheck = check;
    };
    regel("DEU", 1000, "");
    regel("BEL", 2000, "n");
    regel("DEU", 0, "");    // no income or tax: skipped
    regel("XXX", 3000, ""); // unknown country: skipped
    lijst.Bereken();
    BuildWith("bd-t:DoubleTaxationAvoidanceSetoffMethodSpecification",
              [](TXBRL_VCust& p, int t) { return WriteDoubleTaxationReliefTuples(p, t, false); });
    EXPECT_EQ(Values(Facts("bd-i:DoubleTaxationAvoidanceSetoffMethodCountry")), (std::vector<std::string>{"DEU", "BEL"}));
    EXPECT_EQ(Values(Facts("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividendTaxConventionRatePercentage")),
              std::vector<std::string>{"005.00"});
}

TEST_F(TupleWriters, FunctionalCurrencyRateHasEightDecimalsAndTwoDigitsBeforeThePoint)
{
    struct Case { const char* answer; long double rate; std::vector<std::string> text; };
    for (const Case& c : {Case{"j", 1.2345L, {"01.23450000"}}, Case{"j", 12.5L, {"12.50000000"}},
                          Case{"j", std::nanl(""), {}}, Case{"n", 1.5L, {}}}) {
        Make(0);
        Ja("jn_functioneel", c.answer);
        Bedrag("b_koersfunctioneelinput", c.rate);
        Bedrag("b_PosTeBelasten_guldens", 1000);
        BuildWith("bd-t:FunctionalCurrencyOrderSpecification", WriteFunctionalCurrencyTuple);
        EXPECT_EQ(Values(Facts("bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage")), c.text);
        EXPECT_EQ(Facts("bd-i:TaxableAmountBaseForTaxCalculation").size(), std::string(c.answer) == "j" ? 1u : 0u);
    }
}

TEST_F(TupleWriters, ListTuplesSkipRowsByTheirRule)
{
    struct Case {
        const char* tuple;
        bool (*writer)(TXBRL_VCust&, int);
        std::function<void()> fill;
        const char* counted;
        std::size_t written;
    };
    const Case cases[] = {
        {"bd-t:ObjectExemptionForeignBusinessProfitsSpecification", WriteObjectExemptionTuples,
         [] {
             TObjVrij& l = *Aangifte().Lijsten.ObjVrij;
             l.Clear();
             l.NieuweRegel().LandCode = "DEU";
             l.GetRegel(0).WinstValuta = 10;
             l.NieuweRegel().LandCode = "";
         },
         "bd-i:CountryForeignCompany", 1},
        {"bd-t:TransitionalArrangementsExemptedDueToForeignProfitsSpecification", WriteTransitionalArrangementTuples,
         [] {
             TBuitOvergang& l = *Aangifte().Lijsten.BuitOvergang;
             l.Clear();
             l.NieuweRegel().LandCode = "FRA";
             l.GetRegel(0).Gestald = 40;
             l.NieuweRegel().Gestald = 50;
         },
         "bd-i:TransitionalArrangementsExemptedDueToForeignProfitsDeferredProfit", 1},
        {"bd-t:InterestToBeSettledPreviousYearsTaxEntitySpecification", WriteCarriedForwardInterestTuples,
         [] {
             TCarryForwardFeRabList& l = *Aangifte().Lijsten.CarryForwardFeRabList;
             l.Clear();
             l.NieuweRegel().VerrekeningRente = 80;
             l.GetRegel(0).FinrDochter = "123456782";
             l.NieuweRegel().FinrDochter = "987654321";
         },
         "bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYear", 1},
        {"bd-t:BusinessAssetsRandomDepreciationNetherlandsSpecification", WriteRandomDepreciationTuples,
         [this] {
             TWillekList& l = winst->GetWilAfsch();
             l.Clear();
             l.NieuweRij()->Afgeschreven = 100;  // no description: skipped
             TWillekAfsc* r = l.NieuweRij();
             r->Afgeschreven = 200;
             r->Omsch = "Machine";
         },
         "bd-i:BusinessAssetsRandomDepreciationNetherlandsAmount", 1},
        {"bd-t:BackwardLossesToBeSettledTaxEntitySpecification", WriteCarryBackTuples,
         [] {
             TCarryBackList& l = *Aangifte().Lijsten.CarryBackList;
             l.Clear();
             l.EigenRegel.VerliesDochter = 10;
             l.NieuweRegel().VerliesDochter = 0;
             l.NieuweRegel().VerliesDochter = 30;
         },
         "bd-i:BackwardLossesToBeSettledTaxEntityLossToBeSettledPreviousFinancialYear", 2},
        {"bd-t:DoubleTaxationAvoidanceForeignProfitSetoffMethodSpecification", WriteLowTaxedInvestmentTuples,
         [] {
             TBuitLaag& l = *Aangifte().Lijsten.BuitLaag;
             l.Clear();
             l.NieuweRegel().LandCode = "CYM";
             l.GetRegel(0).WinstEuroOfFV = 900;
             l.NieuweRegel().LandCode = "CYM";  // amounts summing to 0: skipped
             l.NieuweRegel().LandCode = "ZZZ";
             l.GetRegel(2).WinstEuroOfFV = 100;
         },
         "bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodLowTaxedInvestmentCompaniesEuroFunctionalCurrency", 1},
        {"bd-t:DoubleTaxationAvoidanceSettlementInnovationBoxSpecification",
         [](TXBRL_VCust& p, int t) { return WriteDoubleTaxationReliefTuples(p, t, true); },
         [] {
             TBuitInnov& l = Aangifte().Lijsten.BuitenBelast->BuitInnov;
             l.Clear();
             TBuitVerrekeningData& r = l.NieuweRegel();
             r.LandCode = "USA";
             r.InkomenRoyalty = 1000;
             r.PercRoyalty = 10;
             r.GebruikLandenCheck = "n";
             l.Bereken();
         },
         "bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxGrossRoyalties", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuple);
        Make(0);
        c.fill();
        BuildWith(c.tuple, c.writer);
        EXPECT_EQ(Facts(c.counted).size(), c.written);
    }
    // The last case, the innovation-box row, switched the treaty check off: no percentage.
    EXPECT_TRUE(Facts("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesRatePercentage").empty());
}

// ---------------------------------------------------------------------------------------------------------
// The second half of the sequence.

TEST_F(Declarant, InnovationBoxFactsOnlyWithTheAnswerAndTheThresholdBalanceOnlyWithoutABenefit)
{
    const char* const zes[] = {"bd-i:InnovationBoxUsed", "bd-i:InnovationBoxStatementAgreement",
                               "bd-i:InnovationBoxFlatRateArrangementExists", "bd-i:InnovationBoxBenefit",
                               "bd-i:InnovationBoxBalanceThresholdEndFinancialYear",
                               "bd-i:InnovationBoxBenefitsExceedingThreshold"};
    struct Case { const char* box; long double voordeel; std::vector<std::string> drempel, boven; };
    for (const Case& c : {Case{"n", 500, {}, {}}, Case{"j", 500, {}, {"0"}}, Case{"j", 0.4L, {"0"}, {"0"}}}) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(static_cast<double>(c.voordeel)));
        Make(0);
        Ja("jn_InnovatieBox", c.box);
        Bedrag("B_InnovatieboxSaldoNietInAanmerking", c.voordeel);
        Build();
        if (std::string(c.box) == "n") {
            for (const char* e : zes) EXPECT_TRUE(Facts(e).empty()) << e;
        }
        EXPECT_EQ(Values(Facts("bd-i:InnovationBoxBalanceThresholdEndFinancialYear")), c.drempel);
        EXPECT_EQ(Values(Facts("bd-i:InnovationBoxBenefitsExceedingThreshold")), c.boven);
    }
}

TEST_F(Declarant, FiscalUnityRequestsOnlyForAFiscalUnityAndNineAreFalseWhenEmpty)
{
    const char* const drie[] = {"bd-i:RequestTransferForwardShiftingInterestDisjoinedSubsidiary",
                                "bd-i:RequestTransferForwardInterestChangeSubsidiary",
                                "bd-i:RequestTransferForwardInterestDisappearingSubsidiaryAcquringParty"};
    Make(0);
    Build();
    EXPECT_EQ(Values(Facts("bd-i:TaxReturnConcernsTaxEntity")), std::vector<std::string>{"false"});
    EXPECT_TRUE(Facts("bd-i:JoiningExistingSubsidiariesExists").empty());
    EXPECT_TRUE(Facts("bd-i:RequestTransferDistributionLosses").empty());

    Make(3);
    Build();
    EXPECT_EQ(Values(Facts("bd-i:TaxReturnConcernsTaxEntity")), std::vector<std::string>{"true"});
    int onwaar = 0;
    for (const char* e : {"bd-i:JoiningExistingSubsidiariesExists", "bd-i:RemovalSubsidiariesExists",
                          "bd-i:SubsidiariesTerminationDissolutionSettlementSubsidiariesExists",
                          "bd-i:RequestTransferLossesDisjoinedSubsidiaryExists",
                          "bd-i:RequestNonDivisionUnitTaxPurposesUponLegalMerger",
                          "bd-i:RequestTransferLossesAcquiringLegalPerson",
                          "bd-i:RequestNonDivisionUnitTaxPurposesUponDisappearingSubsidiaryLegalMerger",
                          "bd-i:RequestTransferLossesDisappearingSubsidiaryAcquringParty",
                          "bd-i:RequestTransferDistributionLosses"})
        onwaar += Values(Facts(e)) == std::vector<std::string>{"false"};
    EXPECT_EQ(onwaar, 9);
    for (const char* e : drie) EXPECT_TRUE(Facts(e).empty()) << e;
    Ja("Jn_Art15ahb", "j");
    Build();
    EXPECT_EQ(Values(Facts(drie[0])), std::vector<std::string>{"true"});
}

TEST_F(Declarant, ChangeOfInterestsVSendsOnlyTheSettledLossOfLastYear)
{
    struct Case { const char* antwoord; size_t verlies, rest; };
    for (const Case& c : {Case{"v", 1, 0}, Case{"j", 1, 1}, Case{"n", 0, 0}}) {
        SCOPED_TRACE(c.antwoord);
        Make(0);
        Ja("jn_Belangenwijziging", c.antwoord);
        for (const char* b : {"b_InputatieVErliesVorigjaar", "b_belwinstNawijziging", "b_BelWinstvoorwijziging",
                              "b_EliminatieVerliesBoekjaar"})
            Bedrag(b, 100);
        Build();
        EXPECT_EQ(Facts("bd-i:SettlementLossPreviousFinancialYear").size(), c.verlies);
        EXPECT_EQ(Facts("bd-i:ProfitAfterMomentChangeInterests").size(), c.rest);
        EXPECT_EQ(Facts("bd-i:ProfitBeforeMomentChangeInterests").size(), c.rest);
        EXPECT_EQ(Facts("bd-i:EliminationLoss").size(), c.rest);
    }
}

TEST_F(Declarant, NonResidentReturnWithoutAnnualAccountsSendsItsOwnFactsInstead)
{
    for (auto [cbiljet, jaarstuk] : {std::pair{"j", "n"}, {"j", "j"}, {"n", "n"}}) {
        SCOPED_TRACE(std::string(cbiljet) + jaarstuk);
        Make(0);
        Ja("jn_cbiljetkeus", cbiljet);
        Ja("jn_CBiljetMeesturenJaarstuk", jaarstuk);
        Bedrag("_TotNietaf", 10);
        Bedrag("b_CBiljetWinstTotaal", 20);
        Ja("jn_GobainBesluit", "n");
        Build();
        const bool jaarstukken = !(std::string(cbiljet) == "j" && std::string(jaarstuk) == "n");
        EXPECT_EQ(Facts("bd-i:CorporationTaxNonDeductibleAmountsTotal").size(), jaarstukken ? 1u : 0u);
        EXPECT_EQ(Facts("bd-i:AssetsTotalAmountFiscal").empty(), !jaarstukken);
        const std::vector<std::string> c = std::string(cbiljet) == "j" ? std::vector<std::string>{"20"}
                                                                     : std::vector<std::string>{};
        EXPECT_EQ(Values(Facts("bd-i:TaxableProfitNetherlandsDrivenCompany")), c);
        EXPECT_EQ(Facts("bd-i:DoubleTaxationAvoidanceFixedEstablishment").size(), c.size());
    }
}

TEST_F(Declarant, AdviserAndSoftwareFacts)
{
    Make(0);
    info.SoftwarePackageVersion = "2022.1.3";
    info.KantoorBecon = "123457";  // fails the check
    info.Adviseur = {" A.B.C.D.E.F.G. ", "van der", "Jansen", "+31 (0)20-123 45 67 89", "100006"};
    Aangifte().Strings[StringIndex("_Ond_Voorletter")] = "P.";
    Aangifte().Strings[StringIndex("_Ond_AchterNaam")] = "Pieters";
    Aangifte().Strings[StringIndex("_Ond_Telefoon")] = "06-12345678";
    Build();
    EXPECT_EQ(Values(Facts("bd-i:SoftwarePackageName")), std::vector<std::string>{"Kelvra2022"});
    EXPECT_EQ(Values(Facts("bd-i:SoftwarePackageVersion")), std::vector<std::string>{"2022.1.3"});
    EXPECT_TRUE(Facts("bd-i:SoftwareSupplierCode").empty());
    EXPECT_EQ(Values(Facts("bd-i:TaxConsultantNumber")), std::vector<std::string>{"100006"});
    EXPECT_TRUE(Facts("bd-i:IntermediaryTaxConsultantNumber").empty());
    EXPECT_EQ(Values(Facts("bd-i:TaxConsultantInitials")), std::vector<std::string>{"A.B.C.D.E."});
    EXPECT_EQ(Values(Facts("bd-i:TaxConsultantPrefix")), std::vector<std::string>{"van der"});
    EXPECT_EQ(Values(Facts("bd-i:TaxConsultantTelephoneNumber")), std::vector<std::string>{"31020123456789"});
    EXPECT_EQ(Values(Facts("bd-i:IncomeTaxReturnSignatureSurname")), std::vector<std::string>{"Pieters"});
    EXPECT_EQ(Values(Facts("bd-i:IncomeTaxReturnSignatureTelephoneNumber")), std::vector<std::string>{"0612345678"});

    info.Adviseur.Voorletters = "";
    info.Adviseur.Telefoon = "";
    Aangifte().Strings[StringIndex("_Ond_AchterNaam")] = " ";
    Build();
    for (const char* e : {"bd-i:TaxConsultantInitials", "bd-i:TaxConsultantPrefix", "bd-i:TaxConsultantSurname",
                          "bd-i:TaxConsultantTelephoneNumber", "bd-i:IncomeTaxReturnSignatureInitials"})
        EXPECT_TRUE(Facts(e).empty()) << e;
    EXPECT_EQ(Values(Facts("bd-i:TaxConsultantNumber")), std::vector<std::string>{"100006"});
}

TEST(ShipTuple, ExploitationDaysAndRateText)
{
    for (auto [periode, dagen] : {std::pair{"0101-3112", 365}, {"0101/3112", 365}, {"0101x3112", 365},
                                  {"0104-3006", 91}, {"3112-0101", 0}, {"0101-311", 0}, {"01-01-2021", 0},
                                  {"3002-3112", 0}, {"", 0}})
        EXPECT_EQ(ExploitationDays(periode), dagen) << periode;
    EXPECT_EQ(ShipRateText(50), "0,50");
    EXPECT_EQ(ShipRateText(1234.5L), "12,35");
    EXPECT_EQ(ShipRateText(123456789), "123456");
}

TEST_F(TupleWriters, ShipWithOnlyANameIsWrittenAnEmptyOneIsNot)
{
    TModelC& l = *Aangifte().Lijsten.ModelC;
    l.Clear();
    l.NieuweRegel().NaamSchip = "Zeemeeuw";
    l.NieuweRegel().Landcode = "NLD";  // no name, tonnage or share
    TModCData& vol = l.NieuweRegel();
    vol.Tonnage = 1200;
    vol.Periode = "0101-3112";
    vol.PercDeelname = 50;
    BuildWith("bd-t:SeafaringProfitSpecification", WriteShipTuples);
    EXPECT_EQ(Values(Facts("bd-i:ShipName")), std::vector<std::string>{"Zeemeeuw"});
    EXPECT_EQ(Values(Facts("bd-i:NetTonnageShip")), std::vector<std::string>{"1200"});
    EXPECT_EQ(Values(Facts("bd-i:ShipExploitationDaysCount")), std::vector<std::string>{"365"});
    EXPECT_EQ(Values(Facts("bd-i:ShipParticipatingInterestPercentage")), std::vector<std::string>{"050.00"});
    EXPECT_EQ(Facts("bd-t:SeafaringProfitSpecification").size(), 2u);
}

TEST_F(TupleWriters, NonResidentTablesPruneTheUnusedRows)
{
    ZetRecordTekst(Aangifte().OndRecords[3], ondrecord::NaamOnd, 70, "Filiaal Rotterdam");
    ZetRecordTekst(Aangifte().OndRecords[3], ondrecord::Adresond, 40, "Coolsingel");
    ZetRecordTekst(Aangifte().OndRecords[3], ondrecord::Huisnummerond, 10, "40");
    ZetRecordTekst(Aangifte().OndRecords[3], ondrecord::PostcodeOnd, 10, "3011AD");
    ZetRecordTekst(Aangifte().OndRecords[3], ondrecord::PlaatsOnd, 40, "Rotterdam");
    BuildWith("bd-t:NetherlandsDrivenPartsOfCompaniesSpecification", WriteDutchBusinessPartTuples);
    EXPECT_EQ(Facts("bd-t:NetherlandsDrivenPartsOfCompaniesSpecification").size(), 1u);
    EXPECT_EQ(Values(Facts("bd-i:NetherlandsDrivenCompanyName")), std::vector<std::string>{"Filiaal Rotterdam"});
    EXPECT_EQ(Values(Facts("nl-cd:StreetNameNL")), std::vector<std::string>{"Coolsingel"});

    auto& b = Aangifte().Bestuurders[39];
    ZetRecordTekst(b, bestuurder::AchterNaam, 40, "Visser");
    ZetRecordTekst(b, bestuurder::woonland, 10, "BEL");
    ZetRecordTekst(b, bestuurder::woonplaats, 40, "Gent");
    ZetRecordTekst(b, bestuurder::MerkAuto, 40, "Volvo");
    BuildWith("bd-t:ExecutiveSpecification", WriteExecutiveTuples);
    EXPECT_EQ(Facts("bd-t:ExecutiveSpecification").size(), 1u);
    EXPECT_EQ(Values(Facts("bd-i:ExecutiveSurname")), std::vector<std::string>{"Visser"});
    EXPECT_EQ(Values(Facts("bd-i:ExecutiveCarMadeAvailable")), std::vector<std::string>{"true"});
    EXPECT_EQ(Values(Facts("bd-i:ExecutiveCarMadeAvailableCarBrand")), std::vector<std::string>{"Volvo"});
    EXPECT_TRUE(Facts("bd-i:ExecutiveDebtToTaxpayerIndication").empty());
    EXPECT_EQ(Values(Facts("bd-i:PlaceOfResidenceAbroad")), std::vector<std::string>{"Gent"});
}

TEST_F(Declarant, SubsidiaryJoinedAndLeftInTheYearIsInBothTuples)
{
    Make(4);
    for (int i = 1; i <= 3; ++i) winst->GetSlave(i)->Bedrijfsnaam = "Dochter " + std::to_string(i);
    winst->GetSlave(1)->WasVoegOntvoeg = "j";
    winst->GetSlave(2)->WasOntvoegd = "j";
    winst->GetSlave(2)->ToepArt15ai = "j";
    winst->GetSlave(3)->WasOntbonden = "j";
    winst->GetSlave(3)->OnbSchuldVereffDoMa = 0;
    Build();
    const auto joined = doc.select_nodes("//*[name()='bd-t:SubsidiariesJoiningTaxEntitySpecification']/*[name()='bd-i:SubsidiaryName']");
    const auto removed = doc.select_nodes("//*[name()='bd-t:SubsidiariesRemovalTaxEntitySpecification']/*[name()='bd-i:SubsidiaryName']");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(std::string(removed[0].node().text().get()), winst->GetSlave(1)->Bedrijfsnaam);
    EXPECT_EQ(std::string(removed[1].node().text().get()), winst->GetSlave(2)->Bedrijfsnaam);
    bool joinedFound = false;
    for (const auto& n : joined) joinedFound = joinedFound || n.node().text().get() == winst->GetSlave(1)->Bedrijfsnaam;
    EXPECT_TRUE(joinedFound);
    // Only the member with the article answered j gets the "false if empty" follow-up.
    EXPECT_EQ(Values(Facts("bd-i:CapitalComponentOwnedNewOwnerArticle15aiExists")), std::vector<std::string>{"false"});
    EXPECT_EQ(Values(Facts("bd-i:SettlementSubsidiaryUnpaidDebts")), std::vector<std::string>{"0"});
}

TEST_F(TupleWriters, SubsidiaryWriterRestoresTheHoldersPackageAlsoOnFailure)
{
    Make(3);
    winst->GetSlave(1)->WasGevoegd = "j";
    winst->GetSlave(1)->WasOntvoegd = "j";
    winst->GetSlave(1)->ToepArt15ai = "x";  // an answer the yes/no writer refuses
    TXbrlBerichtInfo info;
    info.WinstData = winst.get();
    TVpbXBuilder builder(info);
    std::vector<std::string> lines;
    TXParams params = testing::VpbParams();
    builder.Start(lines, params);
    bool master = false;
    builder.AddHolder(std::make_unique<TupleParty>([&](TXBRL_VCust& p) {
                          const bool ok = WriteSubsidiaryRemovalTuples(p, VpbElementByName("bd-t:SubsidiariesRemovalTaxEntitySpecification"));
                          master = !winst->IsSlaveActive();
                          return ok;
                      }),
                      "", -1);
    EXPECT_FALSE(builder.FinishInstance());
    EXPECT_TRUE(master);
}

TEST_F(Declarant, AgricultureTupleAndDeviationsOnlyForAnAgriculturalEnterprise)
{
    Make(0);
    Build();
    EXPECT_TRUE(Facts("bd-t:AgriculturalActivitiesSpecification").empty());
    EXPECT_TRUE(Facts("bd-i:AgriculturalActivitiesExist").empty());

    // An agricultural enterprise's chart has the agriculture rows.
    testing::NieuweAangifte();
    std::vector<int> rows = testing::VpbRowNumbers();
    for (int n = 420; n <= 440; ++n) rows.push_back(n);
    winst = testing::MaakVpbWinst(grid, 0, rows);
    TLandbouw& l = winst->GetLandbouw();
    l.jnAGR = "j";
    l.NaamOnderneming = "Hoeve De Linde";
    TOmschBedrag& afwijking = *l.ALTList.NieuweRij();
    afwijking.Omsch = "Melkquotum";
    afwijking.Bedrag = 1200;
    l.ALTList.NieuweRij();  // empty: skipped
    Build();
    EXPECT_EQ(Values(Facts("bd-i:AgriculturalActivitiesExist")), std::vector<std::string>{"true"});
    EXPECT_EQ(Values(Facts("bd-i:AgriculturalActivitiesBusinessName")), std::vector<std::string>{"Hoeve De Linde"});
    // The deviation answer follows the filled list; without land disposed of its follow-up questions stay out.
    EXPECT_EQ(Values(Facts("bd-i:NationalAgriculturalStandardsDeviationExists")), std::vector<std::string>{"true"});
    EXPECT_EQ(Values(Facts("bd-i:DisposalLandInConnectionWithAgriculturalActivitiesExists")),
              std::vector<std::string>{"false"});
    EXPECT_TRUE(Facts("bd-i:DisposalLandToFarmerExists").empty());
    EXPECT_TRUE(Facts("bd-t:LandDisposalSpecification").empty());
    EXPECT_EQ(Values(Facts("bd-i:NationalAgriculturalStandardsDeviationAmount")), std::vector<std::string>{"1200"});
}

TEST_F(TupleWriters, ShareholderBenefitingPersonsFollowOnlyWithInformalCapitalAndNoDirectBenefit)
{
    struct Case { const char* informeel; const char* voordeel; std::size_t personen; };
    for (const Case& c : {Case{"j", "n", 1}, Case{"j", "j", 0}, Case{"n", "n", 0}}) {
        SCOPED_TRACE(std::string(c.informeel) + c.voordeel);
        TAandeelList& l = *Aangifte().Lijsten.AandeelList;
        l.Clear();
        TAandeelData& r = l.NieuweRegel();
        r.Naam = "Holding Noord BV";
        r.StraatNaam = "Dorpsstraat";
        r.HuisNum = "1";
        r.Postcode = "1234AB";
        r.Woonplaats = "Assen";
        r.Landcode = "NLD";
        r.NominaleWaarde = 18000;
        r.IsInformeel = c.informeel;
        r.HeeftVoordeelvanAandeelhouder = c.voordeel;
        r.MoederMij.Naam = "Top BV";
        r.MoederMij.Adres = "Kade";
        r.MoederMij.Plaats = "Gent";
        r.MoederMij.Land = "BEL";
        r.Persoon1.Naam = "Zus BV";
        r.Persoon1.Adres = "Laan";
        r.Persoon1.Plaats = "Emmen";
        r.Persoon1.Land = "NLD";
        l.NieuweRegel();  // the free row
        BuildWith("bd-t:ShareholderSpecification", WriteShareholderTuples);
        EXPECT_EQ(Facts("bd-t:ShareholderSpecification").size(), 1u);
        EXPECT_EQ(Values(Facts("bd-i:ShareholderOrdinarySharesNominalValue")), std::vector<std::string>{"18000"});
        EXPECT_EQ(Facts("bd-i:ShareholderBenefitingLegalPersonsCompanyName").size(), c.personen);
        if (c.personen) {
            EXPECT_EQ(Values(Facts("bd-i:ShareholderBenefitingLegalPersonsCompanyName")),
                      std::vector<std::string>{"Zus BV (1)"});
        }
        EXPECT_EQ(Facts("bd-i:ShareholderInformalCapitalFinalParentCompanyName").size(),
                  std::string(c.informeel) == "j" ? 1u : 0u);
    }
}

} // namespace
} // namespace halvorin
