// The objection and appeal rules: stage statuses and assessment statuses by table, the dates and carries of the
// stage set, and the one-transaction save, on both engines.

#include "objection_fixture.h"

#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/open_transactions.h"
#include "workflow/objection_rules.h"

namespace halvorin::testing {
namespace {

// Checks the objection and appeal logic at two levels. The first two tests build single stages in
// memory and hold the status functions against tables. The others store a return with its
// assessments, load a stage set, edit its Bewerkt records, and then look at the recalculated
// fields or call Opslaan and read the tables back. KopieerStadia takes the present edits as the
// baseline for IsGewijzigd and Opslaan, so the point where a test calls it decides what counts as
// a change. Today is passed in as kVandaag, which keeps the expected dates independent of the day
// the tests run.
const std::string kVandaag = "01052022";

// The defaults describe a stage with nothing filed or decided; a result of -1 means none was
// chosen. The two deadlines belong together: 26-04-2022 is 42 days after an assessment of
// 15-03-2022, and 07-06-2022 is 42 days after that deadline. Dagtekening stays empty, so a test
// that depends on it must set it itself.
THlvBezwaarRec Stadium(std::int32_t code, const char* letter, const char* uitspraak = "", int resultaat = -1,
                       const char* ingediend = "", const char* proForma = "", const char* indienenVoor = "26042022",
                       const char* uitspraakVoor = "07062022")
{
    THlvBezwaarRec r;
    r.BezwBerpCode = code;
    r.BezwaarStatus = letter;
    r.DatumUitspraak = uitspraak;
    r.ResultaatCode = resultaat;
    r.DatumIngediend = ingediend;
    r.DatumProForma = proForma;
    r.IndienenVoor = indienenVoor;
    r.UitspraakVoor = uitspraakVoor;
    return r;
}

// Shows which fact wins when a stage holds several: a decision goes before a filing date, and a
// filing date before a pro forma date. With letter j the status date is the date of the winning
// fact, or today if there is none.
TEST(BezwaarRegels, EveryStateOfEveryStageGivesItsStatusAndDates)
{
    // One row serves four stages: codes is indexed by stage, while the status date and planning
    // date must be the same for all of them. An unfiled stage plans 10 days before its deadline
    // (26-04 becomes 16-04), a filed one on the expected decision date itself.
    struct Geval {
        const char* letter;
        const char* uitspraak;
        int resultaat;
        const char* ingediend;
        const char* proForma;
        std::array<std::int32_t, 4> codes;
        const char* statusDatum;
        const char* planning;
    };
    // DagenTermijn 10; decision 10-05-2022, filed 01-04-2022, pro forma 20-03-2022, deadline 26-04-2022.
    const Geval gevallen[] = {
        {"j", "10052022", 1, "01042022", "", {9210, 9540, 9640, 9740}, "10052022", ""},
        {"j", "10052022", 2, "01042022", "", {9220, 9550, 9650, 9750}, "10052022", ""},
        {"j", "10052022", 3, "01042022", "", {9230, 9560, 9660, 9730}, "10052022", ""},
        {"j", "10052022", 4, "", "", {9200, 9570, 9630, 9730}, "10052022", ""},
        {"j", "10052022", 0, "01042022", "", {9200, 9530, 9630, 9730}, "10052022", "01062022"},
        {"j", "10052022", -1, "", "", {9200, 9530, 9630, 9730}, "10052022", "01062022"},
        {"j", "", -1, "01042022", "20032022", {9100, 9520, 9620, 9720}, "01042022", "07062022"},
        {"j", "", -1, "", "20032022", {9050, 9510, 9610, 9710}, "20032022", "16042022"},
        {"j", "", -1, "", "", {9000, 9500, 9600, 9700}, "01052022", "16042022"},
        {"i", "10052022", 1, "01042022", "", {9290, 9590, 9690, 9790}, "01052022", ""},
        {"o", "", -1, "", "", {9230, 999, 999, 999}, "01052022", "16042022"},
        {"n", "10052022", 1, "01042022", "", {999, 999, 999, 999}, "", ""},
        {"", "", -1, "", "", {999, 999, 999, 999}, "", ""},
    };
    // The 13 rows run against four stages each, so the trace has to name both the row and the
    // stage for a failure to be found.
    for (const Geval& g : gevallen) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(g.letter) + " " + g.uitspraak + " " + std::to_string(g.resultaat) + " stage " +
                         std::to_string(StadiumCode(i)));
            const TStadiumStatus s =
                BepaalStadiumStatus(Stadium(StadiumCode(i), g.letter, g.uitspraak, g.resultaat, g.ingediend,
                                            g.proForma),
                                    kVandaag, 10);
            // Code 999 means the stage has no status, and its dates are then not compared. The
            // empty dates in rows that give 999 are therefore placeholders, not expectations.
            EXPECT_EQ(s.Code, g.codes[i]);
            if (s.Code != 999) {
                EXPECT_EQ(s.StatusDatum, g.statusDatum);
                EXPECT_EQ(s.PlanningsDatum, g.planning);
            }
        }
    }
    // A deadline that was never set gives no planning date instead of a broken one.
    EXPECT_EQ(BepaalStadiumStatus(Stadium(60, "j", "", -1, "", "", ""), kVandaag, 10).PlanningsDatum, "");
}

// The same stage gives two statuses: one for the assessment objected to and one for the assessment
// that carries the decision. Results 1 and 2 differ only in the first (20 against 25), while 3 and
// 4 give the same pair, 17 and 0.
TEST(BezwaarRegels, TheStagesGiveTheirAssessmentsTheirStatus)
{
    struct Geval {
        const char* letter;
        const char* dagtekening;
        const char* uitspraak;
        int resultaat;
        const char* ingediend;
        const char* proForma;
        std::int32_t aanslag;
        std::int32_t uitspraakStatus;
    };
    // The last row shows that the assessment date is a precondition: with letter j and a filing
    // date but no Dagtekening the outcome is 0, where the same stage with a date gives 10.
    const Geval gevallen[] = {
        {"n", "15032022", "", -1, "", "", 20, 0},
        {"i", "15032022", "10052022", 2, "", "", 20, 1},
        {"o", "15032022", "10052022", 1, "", "", 0, 0},
        {"j", "15032022", "10052022", -1, "", "", 15, 1},
        {"j", "15032022", "10052022", 0, "", "", 15, 1},
        {"j", "15032022", "10052022", 1, "", "", 20, 20},
        {"j", "15032022", "10052022", 2, "", "", 25, 20},
        {"j", "15032022", "10052022", 3, "", "", 17, 0},
        {"j", "15032022", "10052022", 4, "", "", 17, 0},
        {"j", "15032022", "", -1, "01042022", "", 10, 0},
        {"j", "15032022", "", -1, "", "20032022", 9, 0},
        {"j", "15032022", "", -1, "", "", 7, 0},
        {"", "15032022", "", -1, "", "", 1, 0},
        {"j", "", "", -1, "01042022", "", 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.letter) + " " + g.dagtekening + " " + g.uitspraak + " " +
                     std::to_string(g.resultaat));
        // All rows use stage 60, so the table does not show whether the other stages map the same
        // way.
        THlvBezwaarRec r = Stadium(60, g.letter, g.uitspraak, g.resultaat, g.ingediend, g.proForma);
        r.Dagtekening = g.dagtekening;
        EXPECT_EQ(AanslagStatusVanStadium(r), g.aanslag);
        EXPECT_EQ(UitspraakStatusVanStadium(r), g.uitspraakStatus);
    }
}

class BezwaarTest : public BezwaarFixture<WerkstroomTest> {
protected:
    // Inserts the row directly, with the assessment number that Aanslag uses by default. The link
    // itself exists only when the returned ID is passed to Aanslag as its eka argument.
    std::int32_t Eka(int status)
    {
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Aanslagsoort, BelastingSoort, Belastingjaar, Periode, "
            "Status, Flag) VALUES (?, '123456789V1601', 'DEF', 200, 2021, 40, ?, 1)",
            {klant, status});
        return LaatsteID("HlvEKA");
    }
    // Reads the stored value, so a check sees what reached the database and not what an object in
    // memory holds.
    std::int64_t WijktAf(std::int32_t id)
    {
        return Waarde("SELECT WijktAf FROM HlvAanslagen WHERE ID = " + std::to_string(id));
    }
    // The stage set as the dialog has it once loaded.
    TBezwaarStadia Geladen()
    {
        TBezwaarStadia s;
        EXPECT_TRUE(GetAangifteInfo(aangifte, s.AangifteInfoRec));
        s.LeesStadia(aangifte);
        s.KopieerStadia();
        s.Klaar = true;
        return s;
    }
};
// Each TEST_P below runs once per engine, which is why tests that need a trigger branch on
// OpPostgres.
HALVORIN_BEIDE_ENGINES(BezwaarTest);

// Follows one assessment through the date chain: dated 15-03-2022, deadline 26-04-2022, decision
// expected 07-06-2022. That last date counts from the deadline and not from the filing on 01-04,
// which would have given 13-05.
TEST_P(BezwaarTest, TheAssessmentDateGivesTheDeadlineAndFilingGivesTheExpectedDecision)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5);
    TBezwaarStadia s = Geladen();
    s.KiesAanslag(a, 0);
    EXPECT_EQ(s.Bewerkt[0].Dagtekening, "15032022");
    EXPECT_EQ(s.Bewerkt[0].IndienenVoor, "26042022");
    EXPECT_EQ(s.AanslagLabel[0], AanslagnummerOpmaak("123456789V1601"));

    s.Bewerkt[0].BezwaarStatus = "j";
    s.Bewerkt[0].DatumIngediend = "01042022";
    s.PasDatumsAan();
    EXPECT_EQ(s.Bewerkt[0].UitspraakVoor, "07062022");
    // The employee was left empty, so aligning the dates also fills in the default one. A caller
    // that compares stages before and after PasDatumsAan will see this as a difference.
    EXPECT_EQ(s.Bewerkt[0].GebruikerID, s.StandaardGebruiker);
    const TStadiumStatus st = BepaalStadiumStatus(s.Bewerkt[0], kVandaag, s.DagenTermijn);
    EXPECT_EQ(st.Code, 9100);
    EXPECT_EQ(st.PlanningsDatum, "07062022");

    // An assessment that cannot be read unlinks the stage.
    s.KiesAanslag(a + 100, 0);
    // Only one assessment exists here, so its ID plus 100 matches no row.
    EXPECT_EQ(s.Bewerkt[0].AanslagID, 0);
    EXPECT_EQ(s.AanslagLabel[0], "(geen aanslag gekozen)");
    // A later stage keeps a date it already has; the decision date follows the same rule.
    s.Bewerkt[1].Dagtekening = "01012022";
    s.KiesAanslag(a, 1);
    EXPECT_EQ(s.Bewerkt[1].Dagtekening, "01012022");
    s.KiesUitspraak(a, 0);
    EXPECT_EQ(s.Bewerkt[0].DatumUitspraak, "15032022");
    EXPECT_EQ(s.Bewerkt[0].AanslagUitsprID, a);
}

// Uses two assessments: the one objected to, and one of 01-06-2022 that carries the decision. When
// a stage is decided, its decision date and decision assessment become the Dagtekening and
// AanslagID of the next stage.
TEST_P(BezwaarTest, DecidedStagesCarryIntoTheNextAndSkippingMovesTheAssessment)
{
    Kantoor(900);
    const std::int32_t aanslag = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5);
    const std::int32_t uob = Aanslag("UOB", CodeerDatum(2022, 6, 1), 1, "123456789V1602");
    TBezwaarStadia s = Geladen();
    s.KiesAanslag(aanslag, 0);
    s.KiesUitspraak(uob, 0);
    s.Bewerkt[0].BezwaarStatus = "j";
    s.Bewerkt[0].ResultaatCode = 3;
    s.VolgendStadium(0);
    EXPECT_EQ(s.Bewerkt[1].Dagtekening, "01062022");
    EXPECT_EQ(s.Bewerkt[1].AanslagID, uob);
    EXPECT_EQ(s.Bewerkt[1].BezwaarStatus, "j");
    // The deadline follows from the carried date once the dates are aligned.
    EXPECT_EQ(s.Bewerkt[1].IndienenVoor, "");
    s.PasDatumsAan();
    // 01-06-2022 plus 42 days is 13-07-2022.
    EXPECT_EQ(s.Bewerkt[1].IndienenVoor, "13072022");

    // Leap-frog cassation from the beroep stage fills cassatie, not hoger beroep.
    s.Bewerkt[1].DatumUitspraak = "01092022";
    s.Bewerkt[1].AanslagUitsprID = uob;
    // The result picks the target stage: 3 on bezwaar went to index 1, while 4 on beroep passes
    // over index 2 and fills index 3.
    s.Bewerkt[1].ResultaatCode = 4;
    s.VolgendStadium(1);
    EXPECT_EQ(s.Bewerkt[2].BezwaarStatus, "");
    EXPECT_EQ(s.Bewerkt[3].BezwaarStatus, "j");
    EXPECT_EQ(s.Bewerkt[3].Dagtekening, "01092022");
    EXPECT_EQ(s.Bewerkt[3].AanslagID, uob);

    // Skipping the objection: the save moves the assessment to beroep and records 9230.
    TBezwaarStadia o = Geladen();
    // The first set was never saved, so this one starts from empty stages and the link has to be
    // chosen again.
    o.KiesAanslag(aanslag, 0);
    o.KopieerStadia();
    o.Bewerkt[0].BezwaarStatus = "o";
    o.Opslaan(kVandaag);
    EXPECT_EQ(o.Bewerkt[0].AanslagID, 0);
    EXPECT_EQ(o.Bewerkt[1].AanslagID, aanslag);
    EXPECT_EQ(o.AanslagLabel[0], "(geen aanslag gekozen)");
    // The beroep stage receives the assessment and its row is stored, but it adds no status line
    // of its own.
    EXPECT_EQ(StatusCodes(aangifte), std::vector<std::int64_t>{9230});
    THlvBezwaarRec beroep;
    ASSERT_TRUE(GetBezwaar(aangifte, 70, beroep));
    EXPECT_EQ(beroep.AanslagID, aanslag);
    EXPECT_EQ(beroep.Dagtekening, "15032022");
}

// A change within a group is refused: 3 to 1, 25 to 20 and 5 to 0 all return false and leave the
// row alone. Crossing a group, as in 3 to 7 or 5 to 10, is stored. A target of 999 and an unknown
// ID are refused too.
TEST_P(BezwaarTest, AnAssessmentStatusChangesOnlyAcrossGroupsAndItsEkaFollows)
{
    Kantoor(900);
    const double d = CodeerDatum(2022, 3, 15);
    const std::int32_t eka = Eka(5);
    const std::int32_t akkoord = Aanslag("DEF", d, 3);
    const std::int32_t klaar = Aanslag("DEF", d, 25);
    const std::int32_t metEka = Aanslag("DEF", d, 5, "123456789V1601", eka);
    EXPECT_FALSE(ZetAanslagStatus(akkoord, 1));
    EXPECT_FALSE(ZetAanslagStatus(klaar, 20));
    EXPECT_FALSE(ZetAanslagStatus(klaar, 999));
    EXPECT_FALSE(ZetAanslagStatus(metEka, 0));
    EXPECT_FALSE(ZetAanslagStatus(metEka + 100, 10));
    EXPECT_EQ(WijktAf(akkoord), 3);
    EXPECT_EQ(WijktAf(klaar), 25);
    EXPECT_TRUE(ZetAanslagStatus(akkoord, 7));
    EXPECT_TRUE(ZetAanslagStatus(metEka, 10));
    EXPECT_EQ(WijktAf(akkoord), 7);
    EXPECT_EQ(WijktAf(metEka), 10);
    // The EKA row started at 5 and was changed only through the assessment that points to it.
    EXPECT_EQ(Waarde("SELECT Status FROM HlvEKA WHERE ID = " + std::to_string(eka)), 10);
}

// One save with two open stages has to fill a single task row and a single year row. The stage
// with the earliest planning date supplies the task's date and employee, while the last status
// line supplies the task's StatusID and the year row's status.
TEST_P(BezwaarTest, ANewObjectionAtTask800StartsWith8400AndFillsTaskAndYearRow)
{
    Kantoor(800);
    const std::int32_t aanslag = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5);
    TBezwaarStadia s = Geladen();
    s.KiesAanslag(aanslag, 0);
    s.KopieerStadia();
    s.Bewerkt[0].BezwaarStatus = "j";
    s.Bewerkt[0].DatumIngediend = "01042022";
    s.Bewerkt[0].GebruikerID = collega;
    s.Bewerkt[0].Notitie = std::string(300, 'x');
    // A second stage with an earlier planning date and its own employee.
    s.Bewerkt[1].BezwaarStatus = "j";
    // No deadline is set here, yet the planning date checked below depends on one: Opslaan aligns
    // the dates itself. 01-03-2022 plus 42 days gives 12-04-2022.
    s.Bewerkt[1].Dagtekening = "01032022";
    s.Bewerkt[1].GebruikerID = ik;
    s.Opslaan(kVandaag);

    EXPECT_EQ(StatusCodes(aangifte), (std::vector<std::int64_t>{8400, 9100, 9500}));
    THlvStatusRegelRec regel;
    // The last line belongs to beroep (9500), so the one before it is the bezwaar line.
    // Subtracting 1 relies on the lines of one save having consecutive IDs.
    ASSERT_TRUE(GetStatusregel(GetLaatsteStatusregelID(aangifte) - 1, regel));
    EXPECT_EQ(regel.Datum, "01042022");
    // The note of 300 characters is cut to 255 in the status line.
    EXPECT_EQ(regel.Opmerking, std::string(255, 'x'));
    THlvTaakRec taak;
    ASSERT_TRUE(GetTaak(aangifte, 900, taak));
    EXPECT_TRUE(taak.InWorkFlow);
    // Beroep: deadline 12-04-2022 minus 10 days, before the bezwaar planning of 07-06-2022.
    EXPECT_EQ(taak.PlanningsDatum, "02042022");
    EXPECT_EQ(taak.ToegewezenAanID, ik);
    EXPECT_EQ(taak.StatusID, GetLaatsteStatusregelID(aangifte));
    EXPECT_EQ(WijktAf(aanslag), 10);
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, jaar, kUitSchatVelden));
    EXPECT_EQ(jaar.BezwaarIn, "01042022");
    // Stays empty because the beroep stage is open but has no filing date.
    EXPECT_EQ(jaar.BeroepIn, "");
    EXPECT_EQ(jaar.BezwaarStatus, 9500);
    // Stages that were not touched get no row.
    EXPECT_EQ(Aantal("HlvBezwaar"), 2);
    EXPECT_FALSE(s.IsGewijzigd());
    EXPECT_EQ(Module().TransActionlevel, 0);
}

// The second save starts from the baseline left by the first, so only the note and the employee
// differ. A status line is written for a changed status code, not for every changed row.
TEST_P(BezwaarTest, At700TheFirstLineIs7400AndAnUnchangedStatusWritesOnlyTheRow)
{
    Kantoor(700);
    TBezwaarStadia s = Geladen();
    s.Bewerkt[0].BezwaarStatus = "j";
    s.Bewerkt[0].Dagtekening = "15032022";
    s.Opslaan(kVandaag);
    EXPECT_EQ(StatusCodes(aangifte), (std::vector<std::int64_t>{7400, 9000}));

    // Another note and employee leave the status at 9000: no line, but the row is stored.
    s.Bewerkt[0].Notitie = "gebeld";
    s.Bewerkt[0].GebruikerID = collega;
    s.Opslaan(kVandaag);
    EXPECT_EQ(StatusCodes(aangifte).size(), 2u);
    THlvBezwaarRec rij;
    ASSERT_TRUE(GetBezwaar(aangifte, 60, rij));
    EXPECT_EQ(rij.Notitie, "gebeld");
    EXPECT_EQ(rij.GebruikerID, collega);
}

TEST_P(BezwaarTest, SavingWithoutChangeWritesNothingButAlignsTheAssessments)
{
    Kantoor(900);
    const std::int32_t aanslag = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5);
    // Stored without an employee or expected decision date, as a row that never went through
    // PasDatumsAan.
    THlvBezwaarRec r;
    r.AangifteID = aangifte;
    r.BezwBerpCode = 60;
    r.BezwaarStatus = "j";
    r.AanslagID = aanslag;
    r.Dagtekening = "15032022";
    r.DatumIngediend = "01042022";
    BergBezwaar(r);
    TBezwaarStadia s = Geladen();
    // PasDatumsAan fills the employee and the expected decision: those count as changes.
    s.PasDatumsAan();
    s.KopieerStadia();
    s.Opslaan(kVandaag);
    EXPECT_TRUE(StatusCodes(aangifte).empty());
    EXPECT_FALSE(BestaatTaak(aangifte, 900));
    // The assessment still goes from 5 to 10, because a filed stage gives status 10. Opslaan
    // therefore has work to do even when no stage has changed.
    EXPECT_EQ(WijktAf(aanslag), 10);
}

// The trigger refuses code 9600, the status of an unfiled third stage. The failure thus comes when
// the first two stages have already had their turn, and the checks below prove that their work is
// undone as well.
TEST_P(BezwaarTest, AFailureAtTheThirdStageLeavesEveryTableAsItWas)
{
    Kantoor(800);
    const std::int32_t aanslag = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5);
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN IF NEW.StatusCode = 9600 THEN RAISE EXCEPTION "
            "'geweigerd'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER weiger BEFORE INSERT ON HlvStatusRegel FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        Sql("CREATE TRIGGER weiger BEFORE INSERT ON HlvStatusRegel WHEN NEW.StatusCode = 9600 BEGIN SELECT "
            "RAISE(ABORT, 'geweigerd'); END");
    }
    TBezwaarStadia s = Geladen();
    s.KiesAanslag(aanslag, 0);
    for (int i = 0; i < 3; ++i) {
        s.Bewerkt[i].BezwaarStatus = "j";
        s.Bewerkt[i].Dagtekening = "15032022";
    }
    EXPECT_ANY_THROW(s.Opslaan(kVandaag));
    EXPECT_EQ(Module().TransActionlevel, 0);
    EXPECT_TRUE(StatusCodes(aangifte).empty());
    EXPECT_EQ(Aantal("HlvBezwaar"), 0);
    EXPECT_EQ(Aantal("HlvTaken", "TaakCode = 900"), 0);
    // The move to task 900 is part of the same transaction, so the return is still at 800.
    EXPECT_EQ(HuidigeTaak(aangifte), 800);
    EXPECT_EQ(WijktAf(aanslag), 5);
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, jaar, kUitSchatVelden));
    EXPECT_EQ(jaar.BezwaarStatus, 0);
    // The edits are still pending.
    EXPECT_TRUE(s.IsGewijzigd());
}

// The opposite of the failure above: the year row is secondary, and its error must not cost the
// user the stage. Kantoor has already inserted that row, so a trigger on UPDATE is enough to block
// it.
TEST_P(BezwaarTest, AFailingYearRowIsReportedAndTheSaveGoesOn)
{
    Kantoor(900);
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'jaar op slot'; END $$ "
            "LANGUAGE plpgsql");
        Sql("CREATE TRIGGER weiger BEFORE UPDATE ON HlvUitSchatVelden FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        Sql("CREATE TRIGGER weiger BEFORE UPDATE ON HlvUitSchatVelden BEGIN SELECT RAISE(ABORT, 'jaar op slot'); "
            "END");
    }
    TBezwaarStadia s = Geladen();
    s.Bewerkt[0].BezwaarStatus = "i";
    s.Opslaan(kVandaag);
    // Told once the save's transaction has ended and the action speaks again.
    VoerUitNaTransacties();
    // PostgreSQL refuses further statements in a transaction after an error until a rollback, at
    // least to a savepoint. Catching the exception alone would not let the stage and its status
    // line survive if the update shared their transaction.
    EXPECT_EQ(StatusCodes(aangifte), std::vector<std::int64_t>{9290});
    EXPECT_EQ(Aantal("HlvBezwaar"), 1);
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    // Tests only the start of the message, since the text after it comes from the engine and
    // differs between the two.
    EXPECT_EQ(scherm_->Meldingen()[0].tekst.rfind("Fout bij bijwerken uitschatvelden: ", 0), 0u);
}

} // namespace
} // namespace halvorin::testing
