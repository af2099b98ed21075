/*
 * Checks how a fiscal unity adds up its members' figures and how its member packages are added,
 * moved, matched and cleared. The tests build a small data set in memory, change a flag or field
 * and read rows back through the getters. A master row adds its own items to the matching rows of
 * the members. Member 0 is the parent, created by switching the unity on; subsidiaries follow from
 * 1, and index -1 means the master. The consolidation view outlasts a single read, so tests that
 * switch it off switch it on again before they end.
 */
#include "profit_fixture.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

// A fiscal unity of the parent and two subsidiaries, each with figures in a balance row and an income row.
struct UnityFixture : ProfitFixture {
    // Switching the unity on already creates the parent as member 0, so two calls of AddSlave give
    // three members. AddSlave also leaves the new member active, which is why the master is
    // activated again before the rows are filled.
    UnityFixture()
    {
        data->SetFiscaleEenheid(true);
        data->AddSlave();
        data->AddSlave();
        data->ActivateMaster();
        for (int member = 0; member < 3; ++member) {
            // For member 1 the base is 200: row 1 gets 200 with adjustment 1 this year and 100
            // with adjustment 2 last year, so 201 and 102, while row 200 gets 2000 and 1000
            // without adjustments. The amounts differ per member so that a wrong total shows which
            // member was missed or counted twice.
            const long double base = 100.0L * (member + 1);
            AddItem(Row("1", member), base, 1, base / 2, 2);
            AddItem(Row("200", member), base * 10, 0, base * 5);
        }
        // This item sits on the master itself, so a consolidated total that lacks 7 this year or 3
        // last year has lost the master's own part.
        AddItem(Row("1"), 7, 0, 3);
    }
};

TEST(FiscalUnity, ConsolidatedRowAddsTheMembersThatCount)
{
    // With every member counted, row 1 gives 7 + 101 + 201 + 301 = 610 and 3 + 52 + 102 + 152 =
    // 309. A third member that left loses its 301 this year, so 309 remains; one that joined loses
    // its 152 last year, so 157 remains; the combined flag does both. Income row 200 stays at 1000
    // + 2000 + 3000 in each case, because the flags affect only the balance row here.
    const struct {
        const char* flag;
        long double fiscaal1, fiscaalVJ1, fiscaal200, fiscaalVJ200;
    } cases[] = {
        // Own item 7/3 plus the members' 101/52, 201/102, 301/152.
        {"", 610, 309, 6000, 3000},
        {"WasOntvoegd", 309, 309, 6000, 3000},
        {"WasGevoegd", 610, 157, 6000, 3000},
        {"WasVoegOntvoeg", 309, 157, 6000, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // A new fixture for each case keeps the flag of one case from reaching the next.
        UnityFixture f;
        TLWinstSlave& third = *f.data->GetSlave(2);
        if (std::string(c.flag) == "WasOntvoegd") third.WasOntvoegd = "j";
        if (std::string(c.flag) == "WasGevoegd") third.WasGevoegd = "j";
        if (std::string(c.flag) == "WasVoegOntvoeg") third.WasVoegOntvoeg = "j";
        EXPECT_EQ(f.Row("1").GetFiscaal(), c.fiscaal1);
        EXPECT_EQ(f.Row("1").GetFiscaalVJ(), c.fiscaalVJ1);
        EXPECT_EQ(f.Row("200").GetFiscaal(), c.fiscaal200);
        EXPECT_EQ(f.Row("200").GetFiscaalVJ(), c.fiscaalVJ200);
        // Summing the members must leave InConsolidatie as it was, or later reads of member rows
        // would give the view from inside the consolidation.
        EXPECT_FALSE(InConsolidatie);
    }
}

TEST(FiscalUnity, ExcludedMemberItemStaysOutOfTheConsolidation)
{
    UnityFixture f;
    // The member's own total becomes 201 + 1000 = 1201, while the total without excluded items
    // stays 201. The master must use the second, so its row remains 610.
    AddItem(f.Row("1", 1), 1000).Exclude = "j";
    EXPECT_EQ(f.Row("1", 1).GetFiscaal(), 1201);
    EXPECT_EQ(f.Row("1", 1).GetFiscaalExcl(), 201);
    EXPECT_EQ(f.Row("1").GetFiscaal(), 610);
    // The view from inside the consolidation survives reading a consolidated row.
    f.data->SetConsolidatieWeergave(false);
    EXPECT_EQ(f.Row("1", 1).GetFiscaal(), 201);
    EXPECT_EQ(f.Row("1").GetFiscaal(), 610);
    // The same member row is read before and after the consolidated one. A consolidated read that
    // reset the view instead of restoring it would make this second read 1201.
    EXPECT_EQ(f.Row("1", 1).GetFiscaal(), 201);
    f.data->SetConsolidatieWeergave(true);
    EXPECT_FALSE(InConsolidatie);
}

TEST(FiscalUnity, ManualUnityIgnoresTheMembers)
{
    // In a manual unity the master row holds only what was entered on it, 7 and 3. The member list
    // still has an entry for each of the three members, but with zero amounts, so callers can rely
    // on its length.
    UnityFixture f;
    f.data->ManualFiscaleEenheid = "j";
    EXPECT_TRUE(f.data->IsManualFiscaleEenheid());
    EXPECT_EQ(f.Row("1").GetFiscaal(), 7);
    EXPECT_EQ(f.Row("1").GetCommVJ(), 3);
    std::vector<TSimpleData> list;
    f.data->GetMemberList("1", list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].Commerc, 0);
    EXPECT_EQ(list[1].Fiscaal, 0);
    // The setting must be exactly the letter: with a space in front it does not count as manual.
    f.data->ManualFiscaleEenheid = " j";
    EXPECT_FALSE(f.data->IsManualFiscaleEenheid());
}

TEST(FiscalUnity, OwnValuesFlagShowsAMembersValuesOfAManualUnity)
{
    UnityFixture f;
    f.data->ManualFiscaleEenheid = "j";
    // With the view from inside the consolidation, a member row of a manual unity reads as zero.
    // EigenWaarden on that one row overrides this and brings back 200 + 1 = 201, and clearing it
    // restores the zero, so the flag changes what is read and not the stored items.
    f.data->SetConsolidatieWeergave(false);
    TLRowData& member = f.Row("1", 1);
    const long double eigen = 201;  // the member's item 200 with adjustment 1
    EXPECT_EQ(member.GetFiscaal(), 0);
    member.EigenWaarden = true;
    EXPECT_EQ(member.GetFiscaal(), eigen);
    member.EigenWaarden = false;
    EXPECT_EQ(member.GetFiscaal(), 0);
    f.data->SetConsolidatieWeergave(true);
}

TEST(FiscalUnity, ManualSettingNeedsAFiscalUnity)
{
    // This fixture has no unity switched on, so the manual mark alone must have no effect.
    ProfitFixture f;
    f.data->ManualFiscaleEenheid = "j";
    EXPECT_FALSE(f.data->IsManualFiscaleEenheid());
}

TEST(FiscalUnity, MemberRowsAreMatchedByKeyWhenTheOrderDiffers)
{
    UnityFixture f;
    // A member whose rows ended up in another order must not lend one account's figures to another.
    f.data->GetSlave(1)->ExchangeRows(0, 1);
    EXPECT_EQ(f.Row("1").GetFiscaal(), 610);
}

TEST(FiscalUnity, MemberListShowsStatusAndZerosForLeftMembers)
{
    UnityFixture f;
    f.data->GetSlave(1)->Bedrijfsnaam = "Dochter A";
    f.data->GetSlave(1)->WasOntvoegd = "j";
    f.data->GetSlave(2)->Bedrijfsnaam = "Dochter B";
    f.data->GetSlave(2)->WasGevoegd = "j";
    std::vector<TSimpleData> balance;
    f.data->GetMemberList("1", balance);
    ASSERT_EQ(balance.size(), 3u);
    // The status is put in front of the name. A member that left shows 0 this year and keeps its
    // 100 of last year; one that joined shows its 300 and has 0 last year. The amounts are the
    // commercial ones, so the adjustments 1 and 2 are not in them.
    EXPECT_EQ(balance[1].Omsch, "(ontv.) Dochter A");
    EXPECT_EQ(balance[1].Commerc, 0);
    EXPECT_EQ(balance[1].Comm_VJ, 100);
    EXPECT_EQ(balance[2].Omsch, "(gev.) Dochter B");
    EXPECT_EQ(balance[2].Commerc, 300);
    EXPECT_EQ(balance[2].Comm_VJ, 0);
    std::vector<TSimpleData> income;
    f.data->GetMemberList("200", income);
    // The same member that left still shows its full 2000 on the income row, in line with the
    // consolidated total for such rows.
    EXPECT_EQ(income[1].Commerc, 2000);
    EXPECT_FALSE(InConsolidatie);
}

TEST(FiscalUnity, SwitchingOnCreatesTheParentWithTheMastersLabels)
{
    ProfitFixture f;
    // The master has an item before the switch, to show that the parent takes over the row
    // structure but not the items: its row 1 exists and is empty.
    AddItem(f.Row("1"), 10);
    f.data->GetBTWSpec().OBBoekjaarMinus1 = 5;
    f.data->Master().Tekst1 = "tekst";
    f.data->Master().ToepArt15ai = "j";
    f.data->Master().VermBestOntv = 12;
    f.data->SetFiscaleEenheid(true);
    ASSERT_EQ(f.data->SlaveCount(), 1);
    TLWinstSlave& parent = *f.data->GetSlave(0);
    EXPECT_EQ(parent.Count(), f.data->Master().Count());
    EXPECT_EQ(parent.GetRowDataByID("1")->Count(), 0);
    // Each parent row should refer to the master row with the same key; this pointer leads into
    // the live master, so it depends on that row staying in place.
    EXPECT_EQ(parent.GetRowDataByID("1")->MasterRow, &f.Row("1"));
    EXPECT_EQ(parent.GetRowDataByID("39")->RekeningType, TRekeningType::rtWinstRes);
    EXPECT_EQ(parent.BtwSpec.OBBoekjaarMinus1, 5);
    EXPECT_EQ(parent.Tekst1, "tekst");
    EXPECT_EQ(parent.ToepArt15ai, "j");
    EXPECT_EQ(parent.VermBestOntv, 12);
    // Switching the unity on makes these columns read-only and switching it off releases them.
    // Switching off also sets the manual mark back to a single space, so an earlier manual choice
    // does not return with the next unity.
    EXPECT_TRUE(f.activa.readOnly[0]);
    EXPECT_TRUE(f.kosten.readOnly[1]);
    f.data->SetFiscaleEenheid(false);
    EXPECT_FALSE(f.activa.readOnly[0]);
    EXPECT_FALSE(f.kosten.readOnly[1]);
    EXPECT_EQ(f.data->ManualFiscaleEenheid, " ");
}

TEST(FiscalUnity, AddedMemberStartsEmptyAndActive)
{
    UnityFixture f;
    const int index = f.data->AddSlave();
    // The parent and two subsidiaries take 0 to 2, so the next member gets 3 and becomes the
    // active package at once. Its rows are there but empty, and it has as many totals as the
    // master.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(f.data->ActivePackageIndex(), 3);
    EXPECT_EQ(f.data->GetActivePackage()->GetRowDataByID("1")->Count(), 0);
    EXPECT_EQ(f.data->GetActivePackage()->Totals.size(), f.data->Master().Totals.size());
}

TEST(FiscalUnity, DeletingTheLastMemberClearsTheMaster)
{
    ProfitFixture f;
    f.data->SetFiscaleEenheid(true);
    AddItem(f.Row("1"), 10);
    // Only the parent exists, so index 1 is refused and changes nothing. Deleting index 0 removes
    // the last member, which ends the unity and also removes the item of 10 on the master.
    EXPECT_FALSE(f.data->DeleteSlave(1));
    EXPECT_TRUE(f.data->DeleteSlave(0));
    EXPECT_FALSE(f.data->IsFiscaleEenheid());
    EXPECT_EQ(f.Row("1").Count(), 0);
}

TEST(FiscalUnity, MoveSlaveMovesSubsidiariesOnly)
{
    UnityFixture f;
    TLWinstSlave* first = f.data->GetSlave(1);
    // The index counts subsidiaries only, so 0 means member 1 and the parent cannot be moved. The
    // first subsidiary cannot go up, the last cannot go down and -1 is refused. The second
    // argument asks whether a move is possible without doing it; otherwise the last case would
    // already have swapped the two and the real move below would swap them back.
    const struct {
        bool up;
        int index;
        bool allowed;
    } cases[] = {{true, 0, false}, {false, 1, false}, {false, -1, false}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(f.data->MoveSlave(c.up, true, c.index), c.allowed);
    }
    EXPECT_TRUE(f.data->MoveSlave(false, false, 0));
    EXPECT_EQ(f.data->GetSlave(2), first);
    EXPECT_TRUE(f.data->MoveSlave(true, false, 1));
    EXPECT_EQ(f.data->GetSlave(1), first);
}

TEST(FiscalUnity, DuplicateFiscalNumbersIgnoreDots)
{
    UnityFixture f;
    f.data->GetSlave(1)->Bedrijfsnaam = "A";
    // Without its dots this equals the number of the other member, so the two are reported as
    // duplicates. The message shows both numbers as entered, with the later member first.
    f.data->GetSlave(1)->FiscNum = "1234.56.789";
    f.data->GetSlave(2)->Bedrijfsnaam = "B";
    f.data->GetSlave(2)->FiscNum = "123456789";
    std::string text;
    EXPECT_TRUE(f.data->FindDuplicateFiscNrs(text));
    EXPECT_EQ(text, "B[123456789] = A[1234.56.789]. ");
    // Spaces around the number sought are ignored, and the member found is the one whose number
    // was entered without dots.
    EXPECT_EQ(f.data->FindSlaveByFiscNr(" 123456789 "), f.data->GetSlave(2));
}

TEST(FiscalUnity, VoegStatusCounts)
{
    UnityFixture f;
    TLWinstSlave& member = *f.data->GetSlave(1);
    // Joined and left together count as more than one status. Both "n" and an empty text mean not
    // set, so either one clears a mark.
    member.WasGevoegd = "j";
    member.WasOntvoegd = "j";
    EXPECT_TRUE(member.HasMultipleVoegStatus());
    member.WasGevoegd = "n";
    member.WasOntvoegd = "";
    EXPECT_FALSE(member.HasMultipleVoegStatus());
    EXPECT_FALSE(f.data->HasVoegingen());
    // The combined flag stands for joining and leaving in the same year, so this one member is
    // counted once in each of the two counts.
    member.WasVoegOntvoeg = "j";
    EXPECT_EQ(f.data->CountGevoegd(), 1);
    EXPECT_EQ(f.data->CountOntvoegd(), 1);
    EXPECT_TRUE(f.data->HasVoegingen());
}

TEST(FiscalUnity, PackageIndexesOutOfRange)
{
    UnityFixture f;
    // A negative index leads to the master, and -5 is accepted as well when activating. An index
    // past the last member gives a null pointer or false, so callers must check the result of
    // GivePackage.
    EXPECT_EQ(f.data->GivePackage(-1), &f.data->Master());
    EXPECT_EQ(f.data->GivePackage(3), nullptr);
    EXPECT_FALSE(f.data->ActivateSlave(3));
    EXPECT_TRUE(f.data->ActivateSlave(-5));
    EXPECT_EQ(f.data->GetNaam(-1), "Fiscale eenheid");
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

TEST(ProfitPackages, ClearKeepsFilledDepreciationRowsAndTheTransferAnswers)
{
    testing_profit::ProfitFixture f;
    f.data->SetFiscaleEenheid(true);
    TLWinstSlave& member = *f.data->GetSlave(0);
    testing_profit::AddItem(*member.GetRowDataByID("1"), 5);
    // One filled and one blank depreciation row: Clear must keep the first and leave a single
    // blank row after it, so the count is 2 and not 0.
    member.WillekList.NieuweRij()->Boekwaarde = 10;
    member.WillekList.NieuweRij();
    member.WasGevoegd = "j";
    member.WaardSchuldDo = 1;
    member.FiscVermDo = 2;
    member.OntvDoMaOpgBedrag = 3;
    member.ToepArt15ai = "j";
    member.Bedrijfsnaam = "Naam";
    // Clear resets items, name, status and most transfer amounts, but the article 15ai answer and
    // OntvDoMaOpgBedrag must survive it.
    member.Clear();
    EXPECT_EQ(member.GetRowDataByID("1")->Count(), 0);
    EXPECT_EQ(member.WillekList.Count(), 2); // the filled row and one blank row
    EXPECT_EQ(member.WasGevoegd, "");
    EXPECT_EQ(member.WaardSchuldDo, 0);
    EXPECT_EQ(member.FiscVermDo, 0);
    EXPECT_EQ(member.OntvDoMaOpgBedrag, 3);
    EXPECT_EQ(member.ToepArt15ai, "j");
    EXPECT_EQ(member.Bedrijfsnaam, "");
}

TEST(ProfitPackages, MembersThatDoNotMatchTheMasterFailTheConsolidation)
{
    testing_profit::ProfitFixture f;
    f.data->SetFiscaleEenheid(true);
    EXPECT_TRUE(f.data->MatchAll(true));
    // Removing one row from the parent breaks the match with the master. The consolidation must
    // then refuse to start until AddMissingSlaveRows has put the row back.
    f.data->GetSlave(0)->DeleteRow(0);
    EXPECT_FALSE(f.data->MatchAll(false));
    EXPECT_FALSE(f.data->InitConsolidation());
    EXPECT_TRUE(f.data->AddMissingSlaveRows());
}

TEST(ProfitPackages, DerivedTransferProfits)
{
    TLWinstSlave member;
    member.ToepArt15ai = "j";
    member.Art15aiBezitOvern = "j";
    member.WaardVermBestTegenb = 900;
    member.BoekwaardeVermBestOntv = 400;
    member.VormHerinvRes = "j";
    member.AanwHerinvRes = "j";
    member.VervBedrijfsmidOntv = 100;
    member.BoekwaardeVervBedrijfsmidOntv = 300;
    member.CalcSaldos();
    // The transfer profit is 900 - 400 = 500. For the reinvestment part, proceeds of 100 against a
    // book value of 300 would give -200, but the result is 0.
    EXPECT_EQ(member.WinstFEOverdr, 500);
    EXPECT_EQ(member.WinstFEVrijvHerinvRes, 0);
    member.VermBestOntv = 450;
    // The derived amounts are stored, so after an input changes they have to be worked out again;
    // the new 450 brings the profit to 50.
    member.RefreshDerived();
    EXPECT_EQ(member.WinstFEOverdr, 50);
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

// The totals and the value cache read a row's figures all at once; they must equal the getters to the last
// bit in every situation the getters tell apart.
TEST(FiscalUnity, FiguresTogetherEqualTheGetters)
{
    // The cases combine a status flag on the last member with a manual unity and the view from
    // inside the consolidation, since each of these makes the getters take a different route.
    const struct {
        const char* flag;
        bool manual;
        bool insideView;
    } cases[] = {{"", false, false},           {"WasOntvoegd", false, false}, {"WasGevoegd", false, true},
                 {"WasVoegOntvoeg", false, false}, {"", true, false},          {"WasOntvoegd", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.manual ? " manual" : "") + (c.insideView ? " inside" : ""));
        testing_profit::ProfitFixture f;
        THlvWinstData& d = *f.data;
        testing_profit::VulBredeEenheid(d, true);
        testing_profit::ZetVoegVlag(*d.GetSlave(2), c.flag);
        d.ManualFiscaleEenheid = c.manual ? "j" : " ";
        d.SetConsolidatieWeergave(!c.insideView);
        int metLeden = 0;
        // Index -1 covers the master and 0 to 2 the three members, so both consolidated and plain
        // rows are compared.
        for (int p = -1; p < 3; ++p) {
            const TLWinstPackage& package = *d.GivePackage(p);
            for (int r = 0; r < package.Count(); ++r) {
                const TLRowData& row = *package.GetRowData(r);
                SCOPED_TRACE(std::to_string(p) + " " + row.VarIdx);
                const TLRowData::TCijfers cijfers = row.GetCijfers();
                EXPECT_EQ(cijfers.Commerc, row.GetCommerc());
                EXPECT_EQ(cijfers.Mutatie, row.GetMutatie());
                EXPECT_EQ(cijfers.CommVJ, row.GetCommVJ());
                EXPECT_EQ(cijfers.MutaVJ, row.GetMutaVJ());
                EXPECT_EQ(cijfers.Fiscaal, row.GetFiscaal());
                EXPECT_EQ(cijfers.FiscaalVJ, row.GetFiscaalVJ());
                EXPECT_EQ(cijfers.Toevoeg, row.GetToevoeg());
                EXPECT_EQ(cijfers.Onttrek, row.GetOnttrek());
                // The consolidated row with its members' own figures gives the same, to the last bit.
                std::vector<TLRowData::TLidCijfers> leden;
                const TLRowData::TCijfers totaal = row.GetCijfersMetLeden(leden);
                // Exact comparison is intended: floating-point sums depend on the order of adding,
                // so a combined read that adds in another order than the getters could differ in
                // the last bit.
                const auto gelijk = [](const TLRowData::TCijfers& a, const TLRowData::TCijfers& b) {
                    return a.Commerc == b.Commerc && a.Mutatie == b.Mutatie && a.CommVJ == b.CommVJ &&
                           a.MutaVJ == b.MutaVJ && a.Fiscaal == b.Fiscaal && a.FiscaalVJ == b.FiscaalVJ &&
                           a.Toevoeg == b.Toevoeg && a.Onttrek == b.Onttrek;
                };
                EXPECT_TRUE(gelijk(totaal, cijfers));
                // Only consolidated rows that sum their members give them (not by hand, not the profit reserve).
                EXPECT_TRUE(leden.empty() || (p < 0 && !c.manual && leden.size() == 3u));
                metLeden += leden.empty() ? 0 : 1;
                for (std::size_t m = 0; m < leden.size(); ++m) {
                    SCOPED_TRACE("member " + std::to_string(m));
                    const TLRowData* eigen = d.GetSlave(static_cast<int>(m))->GetRowDataByID(row.VarIdx);
                    // The members come back in member order, and each entry must refer to the live
                    // row with the same key, not to a copy.
                    ASSERT_EQ(leden[m].Rij, eigen);
                    EXPECT_TRUE(gelijk(leden[m].Cijfers, eigen->GetCijfers()));
                }
            }
        }
        // Without this check the loop over the members could pass by never running; outside a
        // manual unity at least one row must have listed them.
        EXPECT_EQ(metLeden > 0, !c.manual);
        d.SetConsolidatieWeergave(true);
    }
}

} // namespace
} // namespace halvorin
