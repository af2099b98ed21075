// Filling the workflow status object and storing its tasks, on both engines.

#include "workflow_fixture.h"

#include "database/client_year_record.h"
#include "database/vat_year.h"
#include "workflow/status_object.h"

namespace halvorin::testing {
namespace {

// Runs TStatusObject against a database: each test stores returns, tasks and settings, lets
// VulstatusObject load a return, and compares the object with the rows. Filling also writes: it
// adds task rows, copies last year's planning, and brings roles and dates in line, so settings and
// rows must be in place before the call. The object addresses tasks by index and the rows by code:
// indexes 0 to 5 are codes 200 to 700. Setters change only the object until BergTaken stores the
// tasks and the current task code together.
class StatusObjectTest : public WerkstroomTest {};
HALVORIN_BEIDE_ENGINES(StatusObjectTest);

TEST_P(StatusObjectTest, FillRaisesTheCurrentTaskAndRefusesAMissingReturn)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021);
    TStatusObject s;
    EXPECT_TRUE(s.Sorteer);
    EXPECT_FALSE(s.Bijwerken);
    s.VulstatusObject(a, 0);
    EXPECT_TRUE(s.Gevuld);
    EXPECT_EQ(s.GetHuidigeTaakCode(), 200);
    // Read from the row, so the current task was stored by the fill and is not just held in the
    // object.
    EXPECT_EQ(HuidigeTaak(a), 200);
    EXPECT_EQ(s.GetHuidigeTaakIndex(), 0);
    EXPECT_TRUE(s.JaarrecordGeladen()) << "the client's year record is made when missing";
    EXPECT_EQ(s.GetTaakOmschrijving(0), "Voorbereiden");
    EXPECT_EQ(s.GetTaakOmschrijving(8), "Gereed");
    // Task 999 is inserted in the workflow when missing; tasks 0, 1 and 4 are always in it.
    EXPECT_EQ(TaakVeld(a, 999, "InWorkFlow"), 1);
    for (int code : {200, 300, 600})
        EXPECT_EQ(TaakVeld(a, code, "InWorkFlow"), 1) << code;
    EXPECT_EQ(TaakVeld(a, 400, "InWorkFlow"), -1) << "no row for a task outside the workflow";
    // Valid task indexes run from 0 to 8; the first one past the end throws.
    EXPECT_THROW(s.GetInWorkFlow(9), std::out_of_range);

    // A plain try block is used because the message, with the requested ID in it, is checked too.
    try {
        s.VulstatusObject(a + 1000, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "VulstatusObject: AangifteInfoRec met ID=" + std::to_string(a + 1000) + " niet gevonden");
    }
    // The object was filled before, so a failed fill must withdraw that state; otherwise the
    // earlier return could pass for the requested one.
    EXPECT_FALSE(s.Gevuld);
}

TEST_P(StatusObjectTest, NewTasksAreCopiedFromLastYear)
{
    KantoorDatabase();
    const std::int32_t andere = Gebruiker("an");
    const std::int32_t zeven = Gebruiker("zeven");
    const std::int32_t klant = Klant("Noot BV");
    const std::int32_t vorig = Aangifte(klant, 2020);
    // The copy takes over user and workload and moves the planning date one year on: 15052021
    // becomes 15052022.
    Taak(vorig, 300, true, zeven, "15052021", 90);
    Taak(vorig, 700, true, zeven, "01092021");
    const std::int32_t a = Aangifte(klant, 2021);
    Taak(a, 200, true, andere);

    TStatusObject s;
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetToegewezenAan(1), zeven);
    EXPECT_EQ(s.GetPlanningsDatum(1), "15052022");
    EXPECT_EQ(s.GetWerklast(1), 90);
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), zeven);
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 90);
    EXPECT_EQ(s.GetToegewezenAan(5), 0) << "only tasks 0 to 4 are copied";
    EXPECT_EQ(TaakVeld(a, 800, "InWorkFlow"), -1);
    EXPECT_EQ(s.GetToegewezenAan(0), andere) << "a stored row stays";

    // Bijwerken brings stored rows up to date as well.
    Taak(vorig, 200, true, zeven);
    // Last year now has a user for task 200 as well, yet without Bijwerken the stored row of this
    // year wins.
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetToegewezenAan(0), andere);
    s.Bijwerken = true;
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetToegewezenAan(0), zeven);
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID"), zeven);
}

TEST_P(StatusObjectTest, CheckingNeverSkipsTask400)
{
    KantoorDatabase();
    // Each of these settings decides on one task: "n" takes it out of the workflow whatever its
    // row says, "a" puts it in even without a row, and "v" follows the row.
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "Controleren", "n");
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "WachtOpAkkoord", "a");
    const std::int32_t a = Aangifte(Klant("Mies BV"), 2021);
    Taak(a, 400, true);
    // Status 3300 (input finished) leads to task 400.
    const std::int32_t regel = AddStatusregel(a, 3300, "01032022", 0, "invoer klaar");
    TStatusObject s;
    s.VulstatusObject(a, 0);
    EXPECT_FALSE(s.GetInWorkFlow(2));
    EXPECT_EQ(TaakVeld(a, 400, "InWorkFlow"), 0);
    EXPECT_TRUE(s.GetInWorkFlow(3));
    ASSERT_TRUE(s.HuidigeStatusregelGeladen());
    EXPECT_EQ(s.HuidigeStatusregel().ID, regel);
    EXPECT_TRUE(s.IsHuidigeStatusTaak(1));
    // Status 3300 would lead to 400; that task is out, so the search goes on to 500. This call
    // only works out the code, and BergTaken below stores it.
    EXPECT_EQ(s.BepaalHuidigeTaakCode(), 500);
    s.BergTaken();
    EXPECT_EQ(HuidigeTaak(a), 500);
    EXPECT_EQ(s.GetHuidigeTaakCode(), 500);

    // Approval out of the workflow as well: the next task in it is 600.
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "WachtOpAkkoord", "n");
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.BepaalHuidigeTaakCode(), 600);
    // "v" keeps the row's own flag.
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "Controleren", "v");
    // The flag has to be set again, because the first fill stored 0 in this row and "v" would
    // otherwise keep the task out.
    Taak(a, 400, true);
    s.VulstatusObject(a, 0);
    EXPECT_TRUE(s.GetInWorkFlow(2));
    EXPECT_EQ(s.BepaalHuidigeTaakCode(), 400);
}

TEST_P(StatusObjectTest, SendingDateOfAVatReturnIsTheEndOfMarch)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Wim BV");
    const std::int32_t assistent = Gebruiker("assistent");
    // Last year's VAT-year record hands its roles on to the new one.
    THlvBtwJaarRec vorig;
    // Client and subnumber must match those of the new return, with the year one lower, for the
    // roles to be handed on.
    vorig.KlantID = klant;
    vorig.Jaar = 2020;
    vorig.SubNummer = 1;
    vorig.AssistentID = assistent;
    BergBtwJaar(vorig);
    const std::int32_t a = Aangifte(klant, 2021, 3, 40, 1);
    TStatusObject s;
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetPlanningsDatum(4), "31032022");
    ASSERT_TRUE(s.BtwJaarGeladen());
    EXPECT_EQ(s.BtwJaar().AssistentID, assistent);
    // A separate read shows that the new VAT-year record is in the database and not only in the
    // object.
    THlvBtwJaarRec nu;
    ASSERT_TRUE(GetBtwJaar(klant, 2021, 1, nu));
    EXPECT_EQ(nu.AssistentID, assistent);
    // A VAT return works with the VAT-year record, so the client's year record is not loaded.
    EXPECT_FALSE(s.JaarrecordGeladen());
}

TEST_P(StatusObjectTest, DeferralCapsTheSendingDateAndThePlanningMonthFollows)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Zus BV");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, kUitSchatVelden));
    UitschatveldenRec jr;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jr));
    jr.TerugkopUit = "20042022"; // the answer to the deferral request came
    jr.UitstelTot = "01052022";
    jr.UitstelStatus = 2;
    BergUitSchatVelden(jr);
    const std::int32_t a = GetAangifteID(klant, 2021, 40, 4, 0);
    ASSERT_NE(a, 0) << "the year record brings the return row";
    Taak(a, 600, true, 0, "15052022");

    TStatusObject s;
    s.VulstatusObject(a, 0);
    // The cap is the day before the deferral ends: until 1 May gives 30 April, which replaces 15
    // May. That is a Saturday, so the date is not moved to a working day here.
    EXPECT_EQ(s.GetPlanningsDatum(4), "30042022");
    EXPECT_EQ(TaakVeld(a, 600, "PlanningsDatum") != -1, true);
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jr));
    // The planning month is taken from the capped date, so 30 April gives 4, in the stored record
    // as well as in the object.
    EXPECT_EQ(jr.PlanMaand, 4);
    EXPECT_EQ(s.Jaarrecord().PlanMaand, 4);

    // Status 1 is no answered deferral: the date stays.
    jr.UitstelStatus = 1;
    // Earlier than the stored 30 April, so this date would pull the planning forward if status 1
    // counted as a granted deferral.
    jr.UitstelTot = "01042022";
    BergUitSchatVelden(jr);
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetPlanningsDatum(4), "30042022");

    // Without a sending date the planning month gives it: May 2022 ends on a Tuesday.
    Sql("UPDATE HlvTaken SET PlanningsDatum = NULL WHERE AangifteID = ? AND TaakCode = 600", {a});
    // Set directly in the table, since the earlier fill left 4 there. The deferral status is still
    // 1, so no cap interferes with the month-end date.
    Sql("UPDATE HlvUitSchatVelden SET PlanMaand = 5 WHERE KlantID = ?", {klant});
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetPlanningsDatum(4), "31052022");
    TStatusObject opnieuw;
    opnieuw.VulstatusObject(a, 0);
    EXPECT_EQ(opnieuw.GetPlanningsDatum(4), "31052022") << "stored";
}

TEST_P(StatusObjectTest, RolesFillFromAssigneesAndAssigneesFromRoles)
{
    KantoorDatabase();
    const std::int32_t een = Gebruiker("een"), twee = Gebruiker("twee"), drie = Gebruiker("drie"),
                       vier = Gebruiker("vier");
    const std::string lokaal = instellingen_->lokaalNaam;
    // Voorbereiden and Invoeren by the first assistant, Controleren and Verzenden by the reviewer,
    // approval by nobody.
    for (auto [sleutel, waarde] : {std::pair{"AssAccVoorbereiden", "1"}, std::pair{"AssAccInvoeren", "1"},
                                   std::pair{"AssAccControleren", "3"}, std::pair{"AssAccAkkoordKlant", "0"},
                                   std::pair{"AssAccVerzenden", "3"}})
        InstellingenInMap::Zet(lokaal, "StatusAangifte", sleutel, waarde);
    // Puts tasks 400 and 500 in the workflow, so that all five tasks with a role setting take
    // part.
    InstellingenInMap::Zet(lokaal, "VerzendInstellingen", "Controleren", "a");
    InstellingenInMap::Zet(lokaal, "VerzendInstellingen", "WachtOpAkkoord", "a");
    const std::int32_t klant = Klant("Roos BV");
    const std::int32_t a = Aangifte(klant, 2021);
    Taak(a, 200, true, 0);
    Taak(a, 300, true, een);
    Taak(a, 400, true, twee);
    Taak(a, 500, true, drie);
    Taak(a, 600, true, vier);

    TStatusObject s;
    s.VulstatusObject(a, 0);
    UitschatveldenRec jr;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jr));
    // Tasks 200 and 300 both have setting 1; 200 has no assignee, so the user of 300 becomes the
    // assistant.
    EXPECT_EQ(jr.AssistentID, een) << "the first task with setting 1 that has an assignee";
    // Tasks 400 and 600 both have setting 3; here the later one decides, so vier wins over twee.
    EXPECT_EQ(jr.AccordantID, vier) << "the last task with setting 3";
    EXPECT_EQ(jr.Assistent2ID, 0);
    // Then every task follows its role.
    EXPECT_EQ(s.GetToegewezenAan(0), een);
    // The role now works back on the tasks: twee, who had task 400, is replaced by vier.
    EXPECT_EQ(s.GetToegewezenAan(2), vier);
    EXPECT_EQ(s.GetToegewezenAan(3), 0) << "setting Niemand";
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID"), een);
    EXPECT_EQ(TaakVeld(a, 400, "ToegewezenAanID"), vier);
    // TaakVeld also gives -1 for an empty field: task 500 was given a row above, and its assignee
    // drie has been cleared.
    EXPECT_EQ(TaakVeld(a, 500, "ToegewezenAanID"), -1);

    // A task outside the workflow shows nobody and no planning, but its row keeps what it had.
    InstellingenInMap::Zet(lokaal, "VerzendInstellingen", "Controleren", "n");
    Sql("UPDATE HlvTaken SET Werklast = 30 WHERE AangifteID = ? AND TaakCode = 400", {a});
    s.VulstatusObject(a, 0);
    EXPECT_EQ(s.GetToegewezenAan(2), 0);
    EXPECT_EQ(s.GetWerklast(2), 0);
    // The zero shown by the object must not be written back, or the workload would be lost when
    // the task returns to the workflow.
    EXPECT_EQ(TaakVeld(a, 400, "Werklast"), 30);
}

TEST_P(StatusObjectTest, DisplayOrderByStatusDateThenEntryStable)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Teun BV"), 2021);
    Taak(a, 400, true);
    const std::int32_t xander = Gebruiker("Xander");
    const auto regel = [&](int taak, const char* datum, double invoer) {
        THlvStatusRegelRec r;
        r.AangifteID = a;
        r.Datum = datum;
        r.StatusCode = taak == 300 ? 3000 : taak == 400 ? 4000 : 2100;
        r.TaakCode = taak;
        r.GebruikerID = xander;
        BergStatusregel(r);
        // The entry moment is fixed by hand, so the order of lines with the same date does not
        // depend on when the test runs.
        Sql("UPDATE HlvStatusRegel SET DatumInvoer = ? WHERE ID = ?", {ado::Value::DatumTijd(invoer), r.ID});
        // Ties the status line to its task row, which is where the fill finds the date to sort by.
        TaakBijWerken(a, taak, r.ID);
        return r.ID;
    };
    // Tasks 400 and 300 share 2 March, so entry decides: .2 comes before .5. Task 200 was entered
    // first of all, but its date of 5 March puts it after both.
    regel(400, "02032022", 44600.5);
    regel(200, "05032022", 44600.1);
    regel(300, "02032022", 44600.2);
    TStatusObject s;
    s.VulstatusObject(a, 0);
    // Each place holds a task index: first 1 (task 300), then 2 (task 400), then 0 (task 200).
    // Tasks without a status line follow in their own order.
    const int verwacht[] = {1, 2, 0, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.GetTaakVolgorde(i), verwacht[i]) << i;
    EXPECT_EQ(s.Weergave(2).Datum, "02-03-2022");
    // Weergave takes the task index, not the place on the screen: index 2 is task 400, whereas the
    // third place holds task 200.
    EXPECT_EQ(s.Weergave(2).StatusCode, 4000);
    EXPECT_EQ(s.Weergave(2).Gebruiker, "Xander");
    EXPECT_EQ(s.Weergave(0).Gebruiker, "Xander");
    EXPECT_EQ(s.Weergave(5).StatusCode, 999);

    // The order is worked out during a fill, so the change shows only after filling again.
    s.Sorteer = false;
    s.VulstatusObject(a, 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.GetTaakVolgorde(i), i);
}

TEST_P(StatusObjectTest, BergTakenIsAllOrNothing)
{
    KantoorDatabase();
    const std::int32_t wie = Gebruiker("wie");
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "Controleren", "a");
    const std::int32_t a = Aangifte(Klant("Vuur BV"), 2021);
    AddStatusregel(a, 3300, "01032022", wie, "");
    TStatusObject s;
    s.VulstatusObject(a, 0);
    const std::int64_t huidig = HuidigeTaak(a);
    ASSERT_EQ(s.BepaalHuidigeTaakCode(), 400);
    // The stored code must differ from the one BergTaken would set, or the check after the failure
    // could not show that it was left alone.
    ASSERT_NE(huidig, 400);

    // The third task names a user that does not exist: the store fails there.
    s.SetToegewezenAan(0, wie);
    // The first two assignments are valid, so there is earlier work to undo when the third fails.
    s.SetToegewezenAan(1, wie);
    s.SetToegewezenAan(2, wie + 1000);
    EXPECT_ANY_THROW(s.BergTaken());
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID"), -1);
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), -1);
    EXPECT_EQ(HuidigeTaak(a), huidig);
    // The object keeps its old code too, so it does not run ahead of the database after a failed
    // store.
    EXPECT_EQ(s.GetHuidigeTaakCode(), huidig);
    // The failure must also end the transaction, so that the next store does not start inside the
    // old one.
    EXPECT_FALSE(GetHlvDataModule()->InTransactie());

    // The same object is corrected and stored again, which shows that a failure leaves it usable.
    s.SetToegewezenAan(2, wie);
    // Task 700 has no row yet; being in the workflow is enough for BergTaken to add one.
    s.SetInWorkFlow(5, true);
    s.BergTaken();
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID"), wie);
    EXPECT_EQ(TaakVeld(a, 400, "ToegewezenAanID"), wie);
    EXPECT_EQ(TaakVeld(a, 700, "InWorkFlow"), 1);
    EXPECT_EQ(TaakVeld(a, 800, "InWorkFlow"), -1) << "neither in the workflow nor stored";
    EXPECT_EQ(HuidigeTaak(a), 400);
}

TEST_P(StatusObjectTest, UpdateOfAMissingReturnIsReported)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Kees BV"), 2021);
    TStatusObject s;
    s.VulstatusObject(a, 0);
    // Task rows refer to the return through AangifteID, so they are removed before it. The object
    // was filled earlier and still holds the return.
    Sql("DELETE FROM HlvTaken WHERE AangifteID = ?", {a});
    Sql("DELETE FROM HlvAangifte WHERE ID = ?", {a});
    // The update finds no row and reports this by returning false with a message, not by throwing;
    // the object keeps 200 and does not take over 300.
    EXPECT_FALSE(s.SetHuidigeTaakCode(300));
    EXPECT_EQ(s.GetHuidigeTaakCode(), 200);
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    // Searching from position 0 and expecting 0 tests how the message starts; the text after the
    // line break is left open.
    EXPECT_EQ(meldingen[0].tekst.rfind("Fout in UpdateHuidigeTaakCode:\r\n", 0), 0u);
}

} // namespace
} // namespace halvorin::testing
