// The status processing of sendings on both engines: status records converted, the processing list of the
// fake filing module worked off, workflow lines, tasks, client-year and VAT-year records updated, locked rows
// retried, and the update for one fiscal number in both editions.

#include "status_processing_fixture.h"

#include "database/sending_status_update.h"
#include "database/vat_year.h"
#include "filing/status_list.h"
#include "filing/status_processing.h"
#include "filing/status_record.h"

#include <memory>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Adds record and list-file helpers to the shared fixture. Tests written with TEST_P run once per
// engine, through the instantiation at the end of the file, so SQL and expectations here must hold
// on both.
class StatusVerwerking : public StatusVerwerkingTest {
protected:
    // Builds a record that converts without errors, so a test only sets the fields it is about.
    // The fiscal number matches the client most tests create, and StatusIndex 1 converts to
    // sending status 100.
    static TStatusRec Rec(const std::string& id, int programma = 206, int jaar = 2021)
    {
        TStatusRec rec;
        rec.BerichtID = id;
        rec.FiNummer = "123456789";
        rec.ProgramID = programma;
        rec.Jaar = jaar;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        rec.Runnummer = 1;
        rec.StatusIndex = 1;
        // Day, month, year without separators, and hours with minutes: together 10 March 2022,
        // 11:30, the moment the conversion test expects back.
        rec.StatusDatum = "10032022";
        rec.StatusTijd = "1130";
        return rec;
    }
    // Appends the records to a list under its lock, as the module does.
    static void ZetInLijst(const std::string& lijstNaam, const std::vector<TStatusRec>& recs)
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(lijstNaam);
        // A failing ASSERT only returns from this helper; the calling test runs on with a list
        // that was not filled.
        ASSERT_TRUE(lijst.ReadLijst(1, true));
        for (const TStatusRec& rec : recs)
            lijst.VoegToe(rec);
        lijst.SchrijfLijst();
    }
    // Gives the message IDs in list order. A list that cannot be read also gives an empty result,
    // so a test that must tell a removed list from an empty one checks the file itself.
    static std::vector<std::string> IDsIn(const std::string& lijstNaam)
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(lijstNaam);
        std::vector<std::string> ids;
        if (lijst.ReadLijst(2, true))
            for (int i = 0; i < lijst.Count(); ++i)
                ids.push_back(lijst.GetRec(i).BerichtID);
        return ids;
    }
};

TEST_P(StatusVerwerking, StatusRecordsAreConvertedByTheirProgramCodeAndYear)
{
    Bedrijf("123456789");
    // The record's StatusDatum and StatusTijd as one date-time value; the date checks in the loop
    // compare with it.
    const double bevestigd = Dag(2022, 3, 10) + CodeerTijd(11, 30, 0, 0);
    struct Geval {
        const char* naam;
        std::function<void(TStatusRec&)> zet;
        int status;
        const char* medium;
        int jaar, periode, sub;
    };
    // Each case changes only what differs from Rec, followed by the expected status, medium, year,
    // period and sub-number. Period 40 stands for the whole year, which is why a record with
    // period 0 must also come out as 40.
    const Geval gevallen[] = {
        {"index 8 is accepted", [](TStatusRec& r) { r.StatusIndex = 8; }, 170, "d", 2021, 40, 0},
        {"a status of its own", [](TStatusRec& r) { r.VerzendStatus = 160; }, 160, "d", 2021, 40, 0},
        {"period 0 is the whole year", [](TStatusRec& r) { r.Periode = 0; }, 100, "d", 2021, 40, 0},
        {"VAT of 2013 goes digitally",
         [](TStatusRec& r) {
             r.ProgramID = 196;
             r.Jaar = 2013;
             r.BelastingMiddel = 3;
         },
         100, "d", 2013, 40, 0},
        {"payroll tax of 2013 electronically, sub-number from the tax number",
         [](TStatusRec& r) {
             r.ProgramID = 198;
             r.Jaar = 2013;
             r.BelastingMiddel = 2;
             // The sub-number is taken from the end of the tax number: L02 gives 2, while
             // SubNummer itself is left unset.
             r.BelastingNummer = "123456789L02";
         },
         100, "e", 2013, 40, 2},
        {"before 2012 electronically", [](TStatusRec& r) { r.Jaar = 2010; }, 100, "e", 2010, 40, 0},
        {"a PIN sending",
         [](TStatusRec& r) {
             r.GebruikPin = "j";
             r.PinCode = "98765";
         },
         100, "n", 2021, 40, 0},
        {"the record's medium wins",
         [](TStatusRec& r) {
             r.GebruikPin = "j";
             r.VerzendMedium = "p";
         },
         100, "p", 2021, 40, 0},
        {"an old code takes its program year",
         [](TStatusRec& r) {
             // For this code the year comes from the program and not from the record: Jaar stays
             // 2021 in the record, yet 2003 is expected. Index 7 gives status 160.
             r.ProgramID = 6;
             r.StatusIndex = 7;
         },
         160, "e", 2003, 40, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TStatusRec rec = Rec("123456789V-21-01");
        g.zet(rec);
        // A new sending for each case, so no value converted for an earlier case can make a later
        // one pass.
        TVerzendInfo v = NieuweVerzendInfo();
        ASSERT_TRUE(StatusRecToVerzendInfo(rec, v));
        EXPECT_EQ(g.status, v.VerzendStatus);
        EXPECT_EQ(g.medium, v.VerzendMedium);
        EXPECT_EQ(g.jaar, v.Jaar);
        EXPECT_EQ(g.periode, v.Periode);
        EXPECT_EQ(g.sub, v.SubNummer);
        // The client's name fills an empty name; the PIN code itself never reaches the sending.
        EXPECT_EQ("Bakkerij", v.Naam);
        EXPECT_EQ("", v.PinCode);
        EXPECT_EQ(rec.GebruikPin, rec.ProgramID == 6 ? std::string() : v.JNPinCode);
        // The GUID is normally the message ID; for the old code 6 it is the base name of the send
        // file.
        EXPECT_EQ(rec.ProgramID == 6 ? VerzendBestandsBasis(rec) : rec.BerichtID, v.BerichtGUID);
        EXPECT_DOUBLE_EQ(bevestigd, v.DatumGemaakt);
        // The status decides which dates are filled from the one moment in the record. 170 sets
        // both the confirmation and the sent date, 160 only the sent date, and 100 neither of
        // them.
        EXPECT_DOUBLE_EQ(g.status == 170 ? bevestigd : 0, v.DatumBevestigd);
        EXPECT_DOUBLE_EQ(g.status >= 150 ? bevestigd : 0, v.DatumVerzonden);
    }
    EXPECT_TRUE(scherm_->Meldingen().empty());

    TStatusRec fout = Rec("123456789V-21-02");
    // Index 0 with no status of its own leaves nothing to convert: the call returns false and
    // shows exactly one message, in which the missing status reads as (blanco).
    fout.StatusIndex = 0;
    TVerzendInfo v = NieuweVerzendInfo();
    EXPECT_FALSE(StatusRecToVerzendInfo(fout, v));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_NE(std::string::npos, scherm_->Meldingen()[0].tekst.find(
                                     "Fout in StatusRecToVerzendInfo:\r\nFoutieve verzendstatus: (blanco)"));
}

TEST_P(StatusVerwerking, ProcessingListIsWorkedOffAndRemovedWhenEmpty)
{
    Opslaggebied("db");
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t aangifte = Aangifte(klant);
    // 2021 is the only client year in the database, and it decides what happens to the records
    // below: C of 2022 is too new and must wait, D with code 6 falls in 2003 and is too old.
    KlantJaar(klant, 2021);
    const std::string waiting = HuidigeOpslaggebieden().WaitingLijstNaam();
    const std::string processing = HuidigeOpslaggebieden().ProcessingLijstNaam();

    // The module accepts A and moves it on; B, C and D it places in the processing list itself.
    ZetInLijst(waiting, {Rec("A-1")});
    // The fake module runs as a program of its own and moves A-1 to the other list with index 8,
    // which converts to 170.
    ASSERT_EQ(0, Fake({"verplaats", QString::fromStdString(waiting), QString::fromStdString(processing),
                       "A-1", "index", "8"}));
    TStatusRec b = Rec("B-1", 196);
    b.BelastingMiddel = 3;
    b.SubNummer = 1;
    b.StatusIndex = 6;
    TStatusRec c = Rec("C-1", 206, 2022);
    TStatusRec d = Rec("D-1", 6);
    ZetInLijst(processing, {b, c, d});

    EXPECT_TRUE(BijwerkenStatussen());
    // A and B are stored and D is dropped without being stored, so C alone remains, in the list
    // but not in the database.
    EXPECT_EQ(std::vector<std::string>{"C-1"}, IDsIn(processing));
    TVerzendInfo a = Opnieuw("A-1");
    EXPECT_EQ(170, a.VerzendStatus);
    EXPECT_EQ(klant, static_cast<std::int32_t>(Int("SELECT KlantID FROM HlvBedrijven")));
    EXPECT_EQ(150, Opnieuw("B-1").VerzendStatus);
    EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvVerzendInfo WHERE BerichtGUID IN ('C-1', 'D-1')"));
    // A sending new to the database finds its client by the fiscal number, so its return gets its line at once.
    const std::vector<std::string> regels = Regels(aangifte);
    ASSERT_FALSE(regels.empty());
    // A workflow line starts with its four-digit code, followed by the date; only the code matters
    // here.
    EXPECT_EQ("6200", regels.front().substr(0, 4));
    EXPECT_TRUE(StatusFoutLijst().empty());

    // The year record held by the list is left; once the list is empty it goes with its lock file.
    ASSERT_EQ(
        0, Fake({"verplaats", QString::fromStdString(processing), QString::fromStdString(waiting), "C-1"}));
    // False because no record was processed, though the call still removes the empty list.
    EXPECT_FALSE(VerwerkProcessingLijst());
    EXPECT_FALSE(fs::exists(processing));
    // The lock file has the name of the list with .inf in place of its extension, hence the cut at
    // the last point.
    EXPECT_FALSE(fs::exists(processing.substr(0, processing.rfind('.')) + ".inf"));
    // C-1 was moved back to the waiting list, so that file has to survive the clean-up of the
    // other one.
    EXPECT_TRUE(fs::exists(waiting));
}

TEST_P(StatusVerwerking, ListHeldByTheModuleIsLeftWithoutLongWaits)
{
    Opslaggebied("db");
    const std::string processing = HuidigeOpslaggebieden().ProcessingLijstNaam();
    ZetInLijst(processing, {Rec("A-1")});
    // The lock is held by another process, as it is when the module is busy with the list.
    auto houder = std::make_unique<QProcess>();
    houder->start(QString::fromUtf8(FAKE_FILING_MODULE),
                  {"houd-lock", QString::fromStdString(processing), "3000"});
    // The holder prints a line once it has the lock. Without waiting for it the update could run
    // first and find the list free.
    ASSERT_TRUE(houder->waitForReadyRead(10000));
    EXPECT_EQ(houder->readLine().trimmed(), "vast");
    // Drops waits asked during the preparation, so that only those of the update are compared.
    wachten_.clear();
    EXPECT_FALSE(BijwerkenStatussen());
    // Three waits of 500 ms, 1.5 seconds in all, after which the update gives up without a message
    // and leaves the list for a later run.
    EXPECT_EQ((std::vector<int>{500, 500, 500}), wachten_);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // The list can only be read back after the holder has ended and its lock is gone; before that
    // IDsIn could come back empty.
    ASSERT_TRUE(houder->waitForFinished(10000));
    EXPECT_EQ(std::vector<std::string>{"A-1"}, IDsIn(processing));
    EXPECT_EQ(0, Aantal("HlvVerzendInfo"));
}

TEST_P(StatusVerwerking, RecordsOfYearsOutsideTheDatabaseStay)
{
    const std::int32_t klant = Bedrijf("123456789");
    KlantJaar(klant, 2020);
    struct Geval {
        int jaar;
        bool verwerkt, verwijder;
    };
    // With 2020 as the only client year, 2021 is still processed, being the next year. 2022 is
    // further ahead and stays in the list, while 2019 lies before it and is removed unprocessed.
    for (const Geval g : {Geval{2022, false, false}, Geval{2019, false, true}, Geval{2021, true, true}}) {
        SCOPED_TRACE(g.jaar);
        // Starts at the opposite of the expected value, so the check fails if the call leaves the
        // variable untouched.
        bool verwijder = !g.verwijder;
        EXPECT_EQ(g.verwerkt, VerwerkStatusRec(Rec("J-" + std::to_string(g.jaar), 206, g.jaar), verwijder));
        EXPECT_EQ(g.verwijder, verwijder);
    }
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));
}

TEST_P(StatusVerwerking, AcceptedReturnGetsItsLineDatesAndAssessmentTasksOnce)
{
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t aangifte = Aangifte(klant);
    KlantJaar(klant, 2021);
    EkaOntvanger("123456789V");
    TVerzendInfo v = Verzending("123456789V-21-01", 206, 170, klant);
    // Sent and confirmed on different days, so the lines and tasks below show which of the two
    // dates each one takes.
    v.DatumVerzonden = Dag(2022, 3, 15) + CodeerTijd(9, 0, 0, 0);
    v.DatumBevestigd = Dag(2022, 3, 16);
    v.VerzendMedium = "d";
    BergVerzendInfo(v);

    EXPECT_EQ(1, UpdateVerzendStatussen(0));
    EXPECT_EQ((std::vector<std::string>{"6200 16032022", "7000 15032022"}), Regels(aangifte));
    // Sent in the first quarter of the year after the tax year, so task 700 is planned for 1 July.
    // Task 800 comes three years after the sent date: 15 March 2022 becomes 15 March 2025.
    EXPECT_EQ("01072022", Taak(aangifte, 700));
    EXPECT_EQ("15032025", Taak(aangifte, 800));
    EXPECT_FALSE(Opnieuw(v.BerichtGUID).BijwerkenNodig);
    EXPECT_DOUBLE_EQ(v.DatumVerzonden,
                     Datum("SELECT Aang1eXVerzon FROM HlvUitSchatVelden WHERE Jaar = 2021"));
    EXPECT_DOUBLE_EQ(v.DatumVerzonden,
                     Datum("SELECT AangifteVerzonden FROM HlvUitSchatVelden WHERE Jaar = 2021"));
    EXPECT_EQ("d", Tekst("SELECT AangifteMedium FROM HlvUitSchatVelden WHERE Jaar = 2021"));

    // The module marks it again: same status and date, so no second line.
    Sql("UPDATE HlvVerzendInfo SET BijwerkenNodig = " + SqlBoolean(true));
    // The sending is counted as updated again, although nothing is added to the workflow.
    EXPECT_EQ(1, UpdateVerzendStatussen(0));
    EXPECT_EQ(2u, Regels(aangifte).size());
    EXPECT_TRUE(StatusFoutLijst().empty());
}

TEST(PlanningVoorlopigeAanslag, FirstQuarterGivesJulyOtherwiseThreeMonths)
{
    struct Geval {
        double basis, verwacht;
    };
    // The July rule holds only in the year after the tax year, here 2022. Otherwise three months
    // are added and the day is cut to the length of the month: 30 November gives 28 February 2023,
    // or 29 February in the leap year 2024. 1 April gives 1 July by plain addition.
    const Geval gevallen[] = {
        {CodeerDatum(2022, 3, 15), CodeerDatum(2022, 7, 1)},
        {CodeerDatum(2022, 1, 2), CodeerDatum(2022, 7, 1)},
        {CodeerDatum(2022, 4, 1), CodeerDatum(2022, 7, 1)},
        {CodeerDatum(2022, 5, 20), CodeerDatum(2022, 8, 20)},
        {CodeerDatum(2022, 11, 30), CodeerDatum(2023, 2, 28)},
        {CodeerDatum(2023, 11, 30), CodeerDatum(2024, 2, 29)},
        {CodeerDatum(2023, 2, 10), CodeerDatum(2023, 5, 10)}, // not the year after the tax year
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(DatumNaarTekst(g.basis));
        EXPECT_DOUBLE_EQ(g.verwacht, PlanningVoorlopigeAanslag(g.basis, 2021));
    }
}

TEST_P(StatusVerwerking, ApprovalStatusesWriteTheirLinesAndFollowUps)
{
    struct Geval {
        int status;
        const char* medium;
        std::vector<std::string> regels;
    };
    // Status 40 adds the line for sending after approval with medium d but not with p. Status 180
    // is dated 16 March, the confirmation date set below, while the other lines have 15 March.
    // Status 100 writes no line. The trailing space in the text of 3900 is part of the expected
    // text.
    const Geval gevallen[] = {
        {40, "d", {"5200 15032022", "6000 15032022 Gereed voor verzending na akkoord klant"}},
        {40, "p", {"5200 15032022"}},
        {50, "d", {"5300 15032022", "3900 15032022 Aangifte opnieuw invoeren na afkeuring "}},
        {20, "d", {"5100 15032022"}},
        {180, "d", {"6300 16032022"}},
        {100, "d", {}},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.status);
        // Every case gets its own client, 100000001 and up, so Regels returns only the lines of
        // that case. The number keeps nine digits for up to nine cases.
        const std::string fi = "10000000" + std::to_string(++n);
        const std::int32_t klant = Bedrijf(fi);
        const std::int32_t aangifte = Aangifte(klant);
        TVerzendInfo v = Verzending("G-" + std::to_string(n), 206, g.status, klant, fi);
        v.VerzendMedium = g.medium;
        v.DatumBevestigd = Dag(2022, 3, 16);
        UpdateVerzendStatus(v);
        EXPECT_EQ(g.regels, Regels(aangifte));
        if (g.status == 40) {
            // Approval by the client is also recorded in the sending, at the fixture's current
            // time.
            EXPECT_DOUBLE_EQ(Nu_(), Opnieuw(v.BerichtGUID).DatumAkkoord);
        }
    }
}

TEST_P(StatusVerwerking, SentDatesOfTheClientYearFollowTheirRules)
{
    const std::int32_t klant = Bedrijf("123456789");
    const double zonder = 0;
    struct Geval {
        const char* naam;
        int periode;
        double eerste, laatste;
        const char* medium;
        double verwachtEerste, verwachtLaatste;
        const char* verwachtMedium;
    };
    const double s = Dag(2022, 5, 1);
    const double vroeg = Dag(2022, 4, 1);
    const double laat = Dag(2022, 6, 1);
    // The first sent date only moves earlier and the last only later; the medium goes with the
    // last. Sent on 1 May, a row with 1 April and 1 June keeps everything, and a row with 1 June
    // and 1 April gets 1 May twice and medium d.
    const Geval gevallen[] = {
        {"empty", 40, zonder, zonder, "", s, s, "d"},
        {"first earlier, last later", 40, vroeg, laat, "D", vroeg, laat, "D"},
        {"first later, last earlier", 40, laat, vroeg, "e", s, s, "d"},
        {"long book year's extra return", 41, zonder, zonder, "", s, s, "d"},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Period 41, the extra return of a long book year, has its dates in a table of its own.
        const std::string tabel = g.periode == 41 ? kUitExtraJaar : kUitSchatVelden;
        // The queries below have no condition on client or year, so the table may hold just the
        // row of this case.
        Sql("DELETE FROM " + tabel);
        KlantJaar(klant, 2021, tabel);
        // Zero means no date here and has to be stored as null; written as a value it would be a
        // real, very early date.
        Sql("UPDATE " + tabel + " SET Aang1eXVerzon = ?, AangifteVerzonden = ?, AangifteMedium = ?",
            {g.eerste ? ado::Value::DatumTijd(g.eerste) : ado::Value::Null(),
             g.laatste ? ado::Value::DatumTijd(g.laatste) : ado::Value::Null(), ado::Value(g.medium)});
        TVerzendInfo v = Verzending("S-" + std::to_string(++n), 206, 170, klant);
        v.Periode = g.periode;
        v.DatumVerzonden = s;
        UpdateVerzendStatus(v);
        EXPECT_DOUBLE_EQ(g.verwachtEerste, Datum("SELECT Aang1eXVerzon FROM " + tabel));
        EXPECT_DOUBLE_EQ(g.verwachtLaatste, Datum("SELECT AangifteVerzonden FROM " + tabel));
        EXPECT_EQ(g.verwachtMedium, Tekst("SELECT AangifteMedium FROM " + tabel));
    }
    EXPECT_TRUE(StatusFoutLijst().empty());
}

TEST_P(StatusVerwerking, VatYearKeepsALaterPeriod)
{
    const std::int32_t klant = Bedrijf("123456789");
    THlvBtwJaarRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.SubNummer = 1;
    // The row already stands at period 6, the mark the two sendings below are measured against.
    rec.LaatsteBTWperiode = 6;
    rec.LaatsteBTWdatum = Dag(2021, 7, 20);
    BergBtwJaar(rec);
    struct Geval {
        int periode;
        int verwachtePeriode;
    };
    int n = 0;
    // Period 3 lies before 6, so the row keeps its period and its date, even though the sending
    // went out later, on 25 October. Period 9 replaces both. The order matters: after period 9 the
    // first case would no longer find 6.
    for (const Geval g : {Geval{3, 6}, Geval{9, 9}}) {
        SCOPED_TRACE(g.periode);
        TVerzendInfo v = Verzending("B-" + std::to_string(++n), 196, 170, klant);
        v.BelastingMiddel = 3;
        v.SubNummer = 1;
        v.Periode = g.periode;
        v.DatumVerzonden = Dag(2021, 10, 25);
        UpdateVerzendStatus(v);
        THlvBtwJaarRec na;
        ASSERT_TRUE(GetBtwJaar(klant, 2021, 1, na));
        EXPECT_EQ(g.verwachtePeriode, na.LaatsteBTWperiode);
        EXPECT_DOUBLE_EQ(g.periode == 9 ? v.DatumVerzonden : Dag(2021, 7, 20), na.LaatsteBTWdatum);
    }
    // A sending without its year is refused and tried again.
    TVerzendInfo zonderJaar = Verzending("B-0", 196, 170, klant);
    zonderJaar.BelastingMiddel = 3;
    zonderJaar.Jaar = 0;
    UpdateVerzendStatus(zonderJaar);
    // The flag stays set in the sending passed in, which is what makes a later run pick it up
    // again.
    EXPECT_TRUE(zonderJaar.BijwerkenNodig);
    EXPECT_EQ(std::vector<std::string>{"BijwerkenBTW (B-0):Jaar in verzendinfo (B-0) niet ingevuld."},
              StatusFoutLijst());
}

TEST_P(StatusVerwerking, LockedClientYearIsSkippedAndRetriedLater)
{
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t ander = Bedrijf("987654321");
    const std::int32_t aangifte = Aangifte(klant);
    KlantJaar(klant, 2021);
    KlantJaar(ander, 2021);
    // The lock refers to a user by ID, so a user has to exist before the rows can be marked.
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('piet', 1)");
    const std::int32_t piet = Laatste("HlvGebruikers");
    // No condition, so the rows of both clients are locked; only the one for client 123456789 has
    // a sending waiting.
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ?", {ado::Value(piet)});
    TVerzendInfo v = Verzending("L-1", 206, 170, klant);
    v.DatumVerzonden = Dag(2022, 3, 1);
    BergVerzendInfo(v);

    EXPECT_EQ(0, UpdateVerzendStatussen(0));
    EXPECT_TRUE(Opnieuw("L-1").BijwerkenNodig);
    // The lock holds back the whole sending: no workflow line is written ahead of the year record,
    // otherwise the retry would write it twice.
    EXPECT_TRUE(Regels(aangifte).empty());
    EXPECT_EQ(
        (std::vector<std::string>{"", "Niet alle verzendingen konden worden bijgewerkt, ",
                                  "omdat enkele databaserecords als in-gebruik zijn gemarkeerd. ",
                                  "Ga in het ZOK programma naar Instellingen, Toon geblokkeerde records ",
                                  "waar u deze records kunt zien en eventueel vrijgeven."}),
        StatusFoutLijst());

    // Emptied by hand, because the error list outlives a run and the last check must see only the
    // second one.
    StatusFoutLijst().clear();
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = NULL");
    EXPECT_EQ(1, UpdateVerzendStatussen(0));
    EXPECT_FALSE(Opnieuw("L-1").BijwerkenNodig);
    EXPECT_EQ(1u, Regels(aangifte).size());
    EXPECT_TRUE(StatusFoutLijst().empty());
}

TEST_P(StatusVerwerking, FailingSendingIsRolledBackAloneAndNamedOnce)
{
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t aangifte = Aangifte(klant);
    // A sending that can be completed, to show that the failure of the other does not undo its
    // work.
    TVerzendInfo goed = Verzending("OK-1", 206, 180, klant);
    goed.DatumBevestigd = Dag(2022, 3, 2);
    BergVerzendInfo(goed);
    // An allowance sending without a client would reach every client's row: it is refused.
    TVerzendInfo toeslag = Verzending("T-1", 205, 170, 0, "111111111");
    toeslag.SubNummer = 1;
    toeslag.BelastingMiddel = 12;
    BergVerzendInfo(toeslag);

    // Only the completed sending is counted.
    EXPECT_EQ(1, UpdateVerzendStatussen(0));
    EXPECT_EQ(std::vector<std::string>{"6300 02032022"}, Regels(aangifte));
    EXPECT_TRUE(Opnieuw("T-1").BijwerkenNodig);
    ASSERT_EQ(1u, StatusFoutLijst().size());
    EXPECT_EQ("UpdateVerzendStatus (T-1): ZetUitschatVeld: KlantID = 0", StatusFoutLijst()[0]);
    // Showing the list also empties it, so the same errors are not shown a second time.
    EXPECT_TRUE(ShowStatusErrorList());
    EXPECT_EQ("FOUTMELDINGEN", scherm_->Vastgelegd().back().tekst);
    EXPECT_TRUE(StatusFoutLijst().empty());
}

TEST_P(StatusVerwerking, UpdateForOneFiscalNumberInBothEditions)
{
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t ander = Bedrijf("987654321");
    const std::int32_t aangifte = Aangifte(klant);
    const std::int32_t andereAangifte = Aangifte(ander);

    // Database edition: only this number's corporate income tax sendings of the tax year.
    Opslaggebied("db");
    TVerzendInfo v = Verzending("F-1", 206, 180, klant);
    v.DatumBevestigd = Dag(2022, 3, 2);
    // Not marked for updating, and yet its line is expected below: the update for one number does
    // not depend on the mark.
    v.BijwerkenNodig = false;
    BergVerzendInfo(v);
    TVerzendInfo w = Verzending("F-2", 206, 180, ander, "987654321");
    w.DatumBevestigd = Dag(2022, 3, 2);
    BergVerzendInfo(w);
    TVerzendInfo fout = Verzending("F-3", 206, 170, klant);
    fout.Runnummer = 2;
    fout.DatumVerzonden = Dag(2022, 3, 3);
    fout.BelastingMiddel = 4;
    BergVerzendInfo(fout);
    KlantJaar(klant, 2021);
    // Makes the update of the sent date fail for F-3. F-1 with status 180 still gets its line, so
    // the error stops only the sending it belongs to.
    Sql("ALTER TABLE HlvUitSchatVelden RENAME COLUMN Aang1eXVerzon TO Weg");
    // A leftover from an earlier run. The single line expected in the result shows that the update
    // starts with an empty list.
    StatusFoutLijst() = {"oude regel"};
    BijwerkenStatussenFiNummer("123456789");
    EXPECT_EQ(std::vector<std::string>{"6300 02032022"}, Regels(aangifte));
    EXPECT_TRUE(Regels(andereAangifte).empty());
    const auto resultaten = scherm_->Vastgelegd();
    ASSERT_FALSE(resultaten.empty());
    EXPECT_EQ("FOUTMELDINGEN", resultaten.back().tekst);
    ASSERT_EQ(1u, resultaten.back().regels.size());
    EXPECT_EQ(0u, resultaten.back().regels[0].find("BijwerkenDatumVerzonden (F-3):"));
    EXPECT_TRUE(StatusFoutLijst().empty());
    // Restored so that the table has its normal columns again for the file edition below.
    Sql("ALTER TABLE HlvUitSchatVelden RENAME COLUMN Weg TO Aang1eXVerzon");

    // File edition: the sent and accepted lists, only the number's first record that is processed.
    Opslaggebied("Solo");
    TStatusRec a = Rec("S-1");
    a.StatusIndex = 9;
    TStatusRec b = Rec("S-2");
    b.FiNummer = "987654321";
    b.StatusIndex = 9;
    // The other number's record comes first, so the right one must be found by fiscal number and
    // not by its place in the list.
    ZetInLijst(HuidigeOpslaggebieden().AcceptedLijstNaam(), {b, a});
    scherm_->Wis();
    // Through the entry the status page calls.
    InstalleerStatusVerwerking();
    // Installing fills a global function, which has to be present before it can be called.
    ASSERT_TRUE(VerzendStatussenBijwerkenVoorFiNummer());
    VerzendStatussenBijwerkenVoorFiNummer()("123456789");
    // The function is global and would otherwise stay installed for the tests that follow.
    VerzendStatussenBijwerkenVoorFiNummer() = nullptr;
    // Index 9 converts to status 180.
    EXPECT_EQ(180, Opnieuw("S-1").VerzendStatus);
    TVerzendInfo niet;
    EXPECT_FALSE(GetVerzendInfoBijGUID("S-2", niet));
    // Both records are still there: this update reads the accepted list without removing what it
    // has processed.
    EXPECT_EQ(2u, IDsIn(HuidigeOpslaggebieden().AcceptedLijstNaam()).size());
}

HALVORIN_BEIDE_ENGINES(StatusVerwerking);

} // namespace
} // namespace halvorin::testing
