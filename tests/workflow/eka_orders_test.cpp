// The orders over selected EKAs and the workflow update they carry, on both engines.

#include "workflow_fixture.h"
#include "eka_document.h"

#include "database/documents.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "foundation/open_transactions.h"
#include "workflow/eka_orders.h"

namespace halvorin::testing {
namespace {

// Runs the orders a user gives over a selection of EKAs (marking read, changing status, deleting,
// printing) and the text cutting and status code choice beneath them. The first test needs no
// database; the TEST_P tests insert an EKA, link it to a return through an assessment where the
// workflow matters, call the code and read the tables back. An order takes its rows from a list
// object that records requeries and the hiding of controls. The screen object scherm_ supplies
// answers to questions and keeps the messages shown, so answers must be set before the order that
// asks for them.
TEST(EkaOpdrachten, TheExplanationIsCutAtItsFirstMarkerLine)
{
    struct Geval {
        const char* rtf;
        const char* blijft;
    };
    // In the first case the text from the line "Toelichting" on goes and one closing brace comes
    // back for the open rtf group. The third opens two groups, so it gets two braces; counting the
    // escaped one would give three. In the fourth the word merely starts a longer line, which is
    // no marker, so the text stays whole.
    const Geval gevallen[] = {
        {"{\\rtf1\r\nAanslag\\par\r\nToelichting\\par\r\nregel\\par\r\n}", "{\\rtf1\r\nAanslag\\par\r\n}"},
        {"{\\rtf1\nBedrag\\par\nUiterste betaling\\par\n1-1-2022\\par\n}", "{\\rtf1\nBedrag\\par\n}"},
        // The groups left open by the cut are closed (an unbalanced rest could not be printed or converted);
        // escaped braces do not count.
        {"{\\rtf1{\\b \\{x\\par\nToelichting\\par\n}}", "{\\rtf1{\\b \\{x\\par\n}}"},
        {"{\\rtf1\nToelichting zonder einde\nBedrag\\par\n}", "{\\rtf1\nToelichting zonder einde\nBedrag\\par\n}"},
        {"", ""},
    };
    for (const Geval& g : gevallen) {
        std::string rtf = g.rtf;
        VerwijderToelichting(rtf);
        EXPECT_EQ(rtf, g.blijft) << g.rtf;
        // The stream overload must give the same result as the string overload, also for the empty
        // text, where nothing is written to the stream.
        TMemoryStream stream;
        stream.Write(g.rtf, std::string(g.rtf).size());
        VerwijderToelichting(stream);
        EXPECT_EQ(std::string(stream.Memory().begin(), stream.Memory().end()), g.blijft);
    }

    struct Code {
        std::int32_t status;
        const char* soort;
        std::int32_t taak;
        std::int32_t wordt;
    };
    // Kinds match in either case ("ova", "asl"), and the task matters as much as the status: UOB
    // with status 1 gives 9200 in task 900 but 999 in task 700. As a result, 999 is what a
    // combination without a code yields, such as the unknown kind XYZ. As an input status, 999 is
    // handled like 20 for an AVA.
    const Code codes[] = {
        {1, "VRL", 700, 7100}, {5, "ova", 300, 7100}, {6, "VTG", 700, 7600}, {20, "EVA", 700, 7200},
        {999, "AVA", 200, 7200}, {3, "VRL", 800, 999}, {3, "DEF", 800, 8100}, {6, "asl", 800, 8600},
        {20, "AMB", 100, 8200}, {20, "DEF", 900, 999}, {1, "UOB", 900, 9200}, {5, "uob", 800, 9200},
        {1, "UOB", 700, 999}, {20, "UOB", 900, 999}, {7, "VRL", 700, 999}, {1, "XYZ", 700, 999},
    };
    for (const Code& c : codes)
        EXPECT_EQ(StatusCodeBijEka(c.status, c.soort, c.taak), c.wordt) << c.status << " " << c.soort << " " << c.taak;
}

// The list an order runs over: the selection, and what the order did to the list.
class OpnameLijst final : public TEkaLijst {
public:
    std::vector<std::int32_t> GeselecteerdeIDs() override { return selectie; }
    std::string Naam(std::int32_t id) override { return "Klant " + std::to_string(id); }
    void UitvoerenQuery() override { ++queries; }
    // Keeps the sequence and not just the last value, so a test can tell that the controls were
    // hidden first and shown again afterwards.
    void ToonControls(bool zichtbaar) override { controls.push_back(zichtbaar); }

    std::vector<std::int32_t> selectie;
    int queries = 0;
    std::vector<bool> controls;
};

class EkaOpdrachtTest : public WerkstroomTest {
protected:
    // Inserts with plain SQL, so a test can start from a chosen status and read mark without going
    // through the code it checks. Rows made with the same arguments differ in their ID alone.
    std::int32_t Eka(std::int32_t klant, int status = 1, bool gelezen = false, const std::string& soort = "VRL",
                     std::int32_t middel = 4, std::int32_t periode = 99)
    {
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Aanslagsoort, BelastingSoort, Belastingjaar, Periode, "
            "Dagtekening, Gelezen, Status, Flag) VALUES (?, '123456789V1601', ?, ?, 2021, ?, ?, ?, ?, 1)",
            {klant, soort, middel, periode, ado::Value::DatumTijd(CodeerDatum(2022, 3, 1)), gelezen ? 1 : 0,
             status});
        // Must directly follow the insert, because it asks for the last ID given out in this
        // table.
        return LaatsteID("HlvEKA");
    }
    // The assessment of the EKA, linked to the return.
    std::int32_t Aanslag(std::int32_t klant, std::int32_t eka, std::int32_t aangifte, const std::string& soort,
                         std::int32_t belastingSoort = 210)
    {
        THlvAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = belastingSoort;
        a.AanslagCode = soort;
        a.Datum = CodeerDatum(2022, 3, 1);
        // These two links form the path from EKA to return: a status change on the EKA finds the
        // workflow it has to move through this assessment.
        a.EkaID = eka;
        a.AangifteID = aangifte;
        a.Toelichting = "per EKA";
        // Starts at 1 so that a later 20 shows the EKA's status was carried over, and a remaining
        // 1 shows it was not.
        a.WijktAf = 1;
        a.Flag = 1;
        BergAanslag(a);
        return a.ID;
    }
    // The field name is pasted into the SQL text, so it has to be a column of HlvEKA that Waarde
    // can return as a number.
    std::int64_t EkaVeld(std::int32_t id, const std::string& veld)
    {
        return Waarde("SELECT " + veld + " FROM HlvEKA WHERE ID = " + std::to_string(id));
    }
};
HALVORIN_BEIDE_ENGINES(EkaOpdrachtTest);

TEST_P(EkaOpdrachtTest, OneRowRunsAtOnceSeveralAskAndAFailingOneAsksOkOrAbort)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    const std::int32_t a = Eka(klant);
    const std::int32_t b = Eka(klant);
    OpnameLijst lijst;
    lijst.selectie = {a, b};

    // This answer serves one question. The same call below, with no new answer set, goes through.
    scherm_->ZetAntwoord(mrNo);
    EXPECT_FALSE(MarkeerGeselecteerdeEkas(lijst, true));
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Wilt u van deze 2 kopieen van aanslagen markeren als gelezen?");
    EXPECT_EQ(EkaVeld(a, "Gelezen"), 0);
    // A refused order must leave the list alone too: no requery, and no entry in controls, which
    // is why the check after the second call finds a single hide and show.
    EXPECT_EQ(lijst.queries, 0);
    EXPECT_TRUE(MarkeerGeselecteerdeEkas(lijst, true));
    EXPECT_EQ(EkaVeld(a, "Gelezen"), 1);
    EXPECT_EQ(EkaVeld(b, "Gelezen"), 1);
    EXPECT_EQ(lijst.queries, 1);
    EXPECT_EQ(lijst.controls, (std::vector<bool>{false, true}));

    scherm_->Wis();
    lijst.selectie = {b};
    EXPECT_TRUE(MarkeerGeselecteerdeEkas(lijst, false));
    EXPECT_TRUE(scherm_->Meldingen().empty()) << "one row: no question";
    EXPECT_EQ(EkaVeld(b, "Gelezen"), 0);

    // Status 1 leaves the read mark; any other marks the EKA read.
    EXPECT_TRUE(WijzigStatusGeselecteerdeEkas(lijst, 5));
    EXPECT_EQ(EkaVeld(b, "Status"), 5);
    EXPECT_EQ(EkaVeld(b, "Gelezen"), 1);
    // Status 5 has just set the read mark, so it is cleared here; otherwise the next check could
    // not show that status 1 leaves the mark as it is.
    MarkeerEkaGelezen(b, 0);
    EXPECT_TRUE(WijzigStatusGeselecteerdeEkas(lijst, 1));
    EXPECT_EQ(EkaVeld(b, "Status"), 1);
    EXPECT_EQ(EkaVeld(b, "Gelezen"), 0);

    // Deleting: Flag 0; the deleted row then fails in the next order, and Abort stops it.
    EXPECT_TRUE(VerwijderGeselecteerdeEkas(lijst));
    // Deleting keeps the row and sets its Flag to 0, so its fields can still be read here.
    EXPECT_EQ(EkaVeld(b, "Flag"), 0);
    scherm_->Wis();
    // The deleted row comes first on purpose: its failure has to occur before a is reached, so
    // that an untouched a proves the stop.
    lijst.selectie = {b, a};
    lijst.controls.clear();
    // The query counter runs on through the whole test, so the last order is measured as a
    // difference.
    const int voor = lijst.queries;
    // Answers are used in the order they are set: Yes for the question about two rows, Abort for
    // the error message on the first row.
    scherm_->ZetAntwoord(mrYes);
    scherm_->ZetAntwoord(mrAbort);
    // The result stays true after an Abort: it tells that the order was begun, not that the rows
    // succeeded.
    EXPECT_TRUE(VerwijderGeselecteerdeEkas(lijst));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[0].tekst, "Weet u zeker dat u deze 2 kopieen van aanslagen verwijderen? ");
    EXPECT_EQ(meldingen[1].tekst,
              "Fout bij verwerken opdracht:\r\nKopieaanslag " + std::to_string(b) + " niet gevonden");
    EXPECT_EQ(meldingen[1].knoppen, Knop(mbOK) | Knop(mbAbort));
    EXPECT_EQ(EkaVeld(a, "Flag"), 1) << "Abort stopped the order";
    EXPECT_EQ(lijst.queries, voor + 1) << "the list is requeried all the same";
    EXPECT_EQ(lijst.controls, (std::vector<bool>{false, true}));
}

TEST_P(EkaOpdrachtTest, StatusChangesMoveTheWorkflowOfTheLinkedReturn)
{
    KantoorDatabase();
    const std::int32_t jan = Gebruiker("jan");
    Module().HuidigeGebruiker.ID = jan;
    const std::int32_t klant = Klant("Aap BV");
    const std::int32_t va = Aangifte(klant, 2021, 4, 99, 0, 700);
    const std::int32_t eka = Eka(klant);
    const std::int32_t aanslag = Aanslag(klant, eka, va, "VRL");

    // Settled: 7200, and on a period-99 return 9999, dated the assessment's date.
    ZetEkaStatus(eka, 20);
    EXPECT_EQ(StatusCodes(va), (std::vector<std::int64_t>{7200, 9999}));
    THlvStatusRegelRec regel;
    ASSERT_TRUE(GetStatusregel(GetLaatsteStatusregelID(va), regel));
    EXPECT_EQ(regel.Datum, "01032022");
    EXPECT_EQ(EkaVeld(eka, "Status"), 20);
    // The assessment's WijktAf takes over the new EKA status, going from 1 to 20.
    EXPECT_EQ(Waarde("SELECT WijktAf FROM HlvAanslagen WHERE ID = " + std::to_string(aanslag)), 20);

    // Received: 7100 plans task 700 at the date + 42 - DagenTermijn (10).
    const std::int32_t klant2 = Klant("Noot BV");
    const std::int32_t r2 = Aangifte(klant2, 2021, 4, 99, 0, 700);
    // The task row has to exist beforehand, since the planned date is read back from it below.
    Taak(r2, 700, true);
    const std::int32_t eka2 = Eka(klant2, 1);
    Aanslag(klant2, eka2, r2, "VRL");
    ZetEkaStatus(eka2, 3);
    EXPECT_EQ(StatusCodes(r2), std::vector<std::int64_t>{7100});
    THlvTaakRec taak;
    ASSERT_TRUE(GetTaak(r2, 700, taak));
    // 42 - 10 = 32 days after 1 March 2022 makes 2 April 2022.
    EXPECT_EQ(taak.PlanningsDatum, DatumNaarTekst(CodeerDatum(2022, 3, 1) + 32));

    // A return in the objection task keeps the EKA's status.
    const std::int32_t klant3 = Klant("Mies BV");
    const std::int32_t r3 = Aangifte(klant3, 2021, 4, 40, 0, 900);
    const std::int32_t eka3 = Eka(klant3, 5, false, "DEF", 4, 40);
    Aanslag(klant3, eka3, r3, "DEF", 200);
    ZetEkaStatus(eka3, 3);
    EXPECT_EQ(EkaVeld(eka3, "Status"), 5);
    // The refusal covers the workflow as well: no status line may appear on the return.
    EXPECT_TRUE(StatusCodes(r3).empty());
    EXPECT_TRUE(EkaStatusBeheerdDoorBezwaar(7, 0)) << "objection statuses are never set from a list";
}

TEST_P(EkaOpdrachtTest, AFailingWorkflowStepLeavesEkaLinesAndAssessmentAsTheyWere)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    const std::int32_t va = Aangifte(klant, 2021, 4, 99, 0, 700);
    const std::int32_t eka = Eka(klant);
    const std::int32_t aanslag = Aanslag(klant, eka, va, "VRL");
    // The second status line (9999) fails after the first (7200) was written.
    if (GetParam() == TestEngine::Sqlite) {
        // RAISE(ABORT) undoes just the failing insert and leaves the transaction open, so the 7200
        // line disappears only if the code itself rolls back.
        Sql("CREATE TRIGGER weiger9999 BEFORE INSERT ON HlvStatusRegel WHEN NEW.StatusCode = 9999 "
            "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    } else {
        // PostgreSQL needs the trigger's function to exist first. RETURN NEW lets lines with
        // another code through, so 7200 is still written.
        Sql("CREATE FUNCTION weiger9999() RETURNS trigger AS $$ BEGIN IF NEW.StatusCode = 9999 THEN "
            "RAISE EXCEPTION 'schijf vol'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER weiger9999 BEFORE INSERT ON HlvStatusRegel FOR EACH ROW EXECUTE FUNCTION weiger9999()");
    }
    ZetEkaStatus(eka, 20);
    // Told once the step's transaction has ended and the action speaks again.
    VoerUitNaTransacties();
    ASSERT_FALSE(scherm_->Meldingen().empty());
    // rfind with position 0 tests the beginning of the text alone, because the rest comes from the
    // engine and differs. The double space is part of the expected message.
    EXPECT_EQ(scherm_->Meldingen().back().tekst.rfind("Fout in  BijwerkenEkaStatusInAangifte: ", 0), 0u)
        << scherm_->Meldingen().back().tekst;
    // Empty although 7200 had been inserted, so the lines, the EKA and the assessment are undone
    // together.
    EXPECT_TRUE(StatusCodes(va).empty());
    EXPECT_EQ(EkaVeld(eka, "Status"), 1);
    EXPECT_EQ(EkaVeld(eka, "Gelezen"), 0);
    EXPECT_EQ(Waarde("SELECT WijktAf FROM HlvAanslagen WHERE ID = " + std::to_string(aanslag)), 1);
    EXPECT_FALSE(Module().InTransactie());
}

TEST_P(EkaOpdrachtTest, PrintingWithoutExplanationCutsTheDocumentButNeverAnSba)
{
    // The storage table must be set before the first EkaDocument call, which saves into the
    // current one.
    KantoorDatabase().HuidigeOpslagtabel = "Standaardopslagtabel";
    const std::int32_t klant = Klant("Aap BV");
    const std::string rtf = "{\\rtf1\r\nAanslag 2021\\par\r\nToelichting\\par\r\nuitleg\\par\r\n}";
    const auto metDocument = [&](bool sba) {
        const std::int32_t eka = Eka(klant);
        Sql("UPDATE HlvEKA SET DocumentID = ?, IsSBA = ? WHERE ID = ?", {EkaDocument(rtf), sba ? 1 : 0, eka});
        return eka;
    };
    const std::int32_t eka = metDocument(false);
    const std::int32_t sba = metDocument(true);
    std::vector<std::pair<std::string, std::string>> afgedrukt;
    // Both hooks are global and hold references to local variables of this test.
    EkaRtfAfdrukken() = [&](const std::string& tekst, const std::string& titel) { afgedrukt.emplace_back(tekst, titel); };
    std::vector<std::string> getoond;
    EkaAfdrukVraag() = [&](const std::vector<std::string>& regels, bool& zonder) {
        getoond = regels;
        // Answers the print question: print without the explanation, and returning true lets the
        // order go on.
        zonder = true;
        return true;
    };
    OpnameLijst lijst;
    lijst.selectie = {eka, sba};
    EXPECT_TRUE(DrukGeselecteerdeEkasAf(lijst));
    // The hooks are cleared before the first ASSERT, which may leave the test early and would
    // otherwise keep references to variables that are gone.
    EkaRtfAfdrukken() = nullptr;
    EkaAfdrukVraag() = nullptr;
    ASSERT_EQ(getoond.size(), 2u);
    EXPECT_EQ(getoond[0].substr(25), "Klant " + std::to_string(eka)) << "the number padded to 25";
    ASSERT_EQ(afgedrukt.size(), 2u);
    EXPECT_EQ(afgedrukt[0].first, "{\\rtf1\r\nAanslag 2021\\par\r\n}");
    EXPECT_EQ(afgedrukt[0].second, "123456789V1601");
    EXPECT_EQ(afgedrukt[1].first, rtf) << "an SBA prints whole";
    // Printing also sets the read mark, for the SBA as well as for the cut document.
    EXPECT_EQ(EkaVeld(eka, "Gelezen"), 1);
    EXPECT_EQ(EkaVeld(sba, "Gelezen"), 1);
}

TEST_P(EkaOpdrachtTest, AnAssessmentGetsItsReturnRowMadeWhenItHasNone)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    THlvAanslagRec a;
    a.KlantID = klant;
    a.Jaar = 2021;
    a.BelastingSoort = 210;
    a.AanslagCode = "VRL";
    a.Datum = CodeerDatum(2022, 3, 1);
    // The record has no AangifteID yet, so the call must make the return, fill the field in and
    // save the link in the assessment's row, which the last check reads.
    ASSERT_TRUE(ZorgVoorAangifteBijAanslag(a));
    ASSERT_NE(a.AangifteID, 0);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(a.AangifteID, info));
    // Nothing in the record names a period, tax or task: 99, 4 and 100 are derived for a VRL
    // assessment with BelastingSoort 210.
    EXPECT_EQ(info.Periode, 99);
    EXPECT_EQ(info.BelastingMiddel, 4);
    EXPECT_EQ(info.HuidigeTaakCode, 100);
    EXPECT_EQ(Waarde("SELECT AangifteID FROM HlvAanslagen WHERE ID = " + std::to_string(a.ID)), a.AangifteID);
}

} // namespace
} // namespace halvorin::testing
