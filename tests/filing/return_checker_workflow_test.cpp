// The workflow warnings of the return checker on both engines: the full-mode and list-mode tables by task
// and status, the assignee and planning date, and the data still to be received from the client.

#include "filing/return_checker.h"

#include "database/office_database_fixture.h"
#include "database/return_info.h"
#include "foundation/string_list.h"
#include "returnmodel/return_data.h"
#include "vpb_test_profit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvorin::testing {
namespace {

class WorkflowOmgeving final : public TControleOmgeving {
public:
    TWorkflowStand stand;
    bool gooi = false;
    std::int64_t id = 0;
    bool KlantOpen() const override { return true; }
    std::int64_t AangifteStatusID() override { return id; }
    bool LeesWorkflow(std::int64_t gevraagd, TWorkflowStand& s) override
    {
        if (gooi)
            throw std::runtime_error("kapot");
        s = stand;
        return gevraagd == id;
    }
    std::int64_t GebruikerID() const override { return 3; }
    std::string GebruikerNaam() const override { return "Jan"; }
    std::string Vandaag() const override { return "15032022"; }
};

class CheckerWorkflow : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        KantoorDatabase();
        NieuweAangifte();
        winst = MaakVpbWinst(grid, 0, VpbRowNumbers());
        // The return's status record, of a client of its own.
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        THlvAangifteInfoRec rec;
        rec.KlantID = static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        rec.HuidigeTaakCode = 300;
        BergAangifteInfo(rec);
        omgeving.id = rec.ID;
        ZetControleOmgeving(&omgeving);
    }
    void TearDown() override
    {
        ZetControleOmgeving(nullptr);
        KantoorDatabaseTest::TearDown();
    }

    // The workflow warnings alone (the company checks of the empty return are left out).
    std::vector<std::pair<int, std::string>> Workflow(bool volledig)
    {
        TStringList lijst;
        TWaarschuwing checker(*winst);
        TControleRun run(checker, lijst, volledig);
        ShowStatusWarning(run);
        std::vector<std::pair<int, std::string>> uit;
        for (int i = 0; i < lijst.Count(); ++i)
            uit.emplace_back(WaarschuwingsCode(lijst, i), lijst.Strings(i));
        return uit;
    }

    void Opvraag(int status, const std::string& bij, int taak)
    {
        THlvOpvraagRec r;
        r.AangifteID = static_cast<std::int32_t>(omgeving.id);
        r.OpvraagStatus = status;
        r.OpvragenBij = bij;
        r.TaakCode = taak;
        BergOpvraag(r);
    }

    WorkflowOmgeving omgeving;
    VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;
};

using Verwacht = std::vector<std::pair<int, std::string>>;

TEST_P(CheckerWorkflow, TablesOfBothModes)
{
    struct Geval {
        int status, taak;
        bool controle, accordering;
        Verwacht volledig, lijst;
    } gevallen[] = {
        {9998, 999, false, false, {{81000, "De behandeling van deze aangifte is afgebroken"}},
         {{81000, "De behandeling van deze aangifte is afgebroken"}}},
        {6300, 400, false, false, {{81000, "Verzendbestand geweigerd door de Belastingdienst"}},
         {{81000, "Het controleren is nog niet afgerond"}}},
        {6350, 500, false, false, {{81000, "Elektronische verzending is mislukt"}},
         {{81000, "Accordering klant is nog niet afgerond"}}},
        {3000, 999, false, false, {{21000, "Aangifte is voltooid"}}, {{81000, "De behandeling van deze aangifte is voltooid"}}},
        {2900, 200, false, false, {{21000, "Huidige taak is Voorbereiden"}},
         {{91000, "Aangifte moet opnieuw worden aangemaakt of geconverteerd"}}},
        {2000, 200, false, false, {{21000, "Huidige taak is Voorbereiden"}},
         {{91000, "Huidige taak is Voorbereiden. Controleer of u de juiste aangifte heeft geopend"}}},
        {3000, 300, true, true, {{21000, "Huidige taak is Voorbereiden"}},
         {{81000, "Het invoeren is nog niet afgerond"}, {81000, "De aangifte is niet gecontroleerd"},
          {81000, "Accordering klant is niet uitgevoerd"}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.status) + "/" + std::to_string(g.taak));
        omgeving.stand = {};
        omgeving.stand.StatusCode = g.status;
        omgeving.stand.TaakCode = g.taak;
        omgeving.stand.TaakNaam = "Voorbereiden";
        omgeving.stand.ControleInWorkflow = g.controle;
        omgeving.stand.AccorderingInWorkflow = g.accordering;
        EXPECT_EQ(Workflow(true), g.volledig);
        EXPECT_EQ(Workflow(false), g.lijst);
    }
}

TEST_P(CheckerWorkflow, AssigneePlanningDateAndRequestedData)
{
    omgeving.stand.StatusCode = 3000;
    omgeving.stand.TaakCode = 400;
    omgeving.stand.TaakNaam = "Controleren";
    omgeving.stand.ToegewezenAan = 5;
    omgeving.stand.ToegewezenNaam = "Piet";
    omgeving.stand.PlanDatum = "15032022";
    EXPECT_EQ(Workflow(false), (Verwacht{{81000, "Het controleren is nog niet afgerond"},
                                         {71001, "Taak Controleren is toegewezen aan Piet, huidige gebruiker is Jan"},
                                         {21001, "Taak Controleren af te ronden voor 15-03-2022"}}));
    omgeving.stand.ToegewezenAan = 3;  // the user himself
    omgeving.stand.PlanDatum = "14032022";
    EXPECT_EQ(Workflow(false)[1], (std::pair<int, std::string>{81001, "Taak Controleren af te ronden voor 14-03-2022"}));

    // Data still to be received: statuses 20 and 30 only, distinct names in row order.
    omgeving.stand.PlanDatum.clear();
    Opvraag(20, "Klant", 500);
    Opvraag(30, "Accountant", 700);
    Opvraag(40, "Notaris", 100);
    Opvraag(20, "Klant", 600);
    auto laatste = [&](bool volledig) { return Workflow(volledig).back(); };
    // List mode, reference the current task 400: every row is later, so information.
    EXPECT_EQ(laatste(false), (std::pair<int, std::string>{21000, "Opgevraagde gegevens te ontvangen van Klant, Accountant"}));
    // Full mode, reference 600: a row at or before it makes it unusual, which full mode raises to a warning.
    EXPECT_EQ(laatste(true), (std::pair<int, std::string>{81000, "Opgevraagde gegevens te ontvangen van Klant, Accountant"}));
    omgeving.stand.TaakCode = 500;
    EXPECT_EQ(laatste(false), (std::pair<int, std::string>{71000, "Opgevraagde gegevens te ontvangen van Klant, Accountant"}));

    // An exception inside the workflow check goes to the silent hook; the run goes on.
    omgeving.gooi = true;
    EXPECT_EQ(Workflow(false), Verwacht{});
}

HALVORIN_BEIDE_ENGINES(CheckerWorkflow);

} // namespace
} // namespace halvorin::testing
