// What a changed status of other kinds of sendings does to the client-year, office-year, EKA and
// authorisation records, on both engines.

#include "status_processing_fixture.h"

#include "database/assessments.h"
#include "database/offices.h"
#include "filing/status_effects.h"
#include "filing/status_processing.h"
#include "returnmodel/code_tables.h"

namespace halvorin::testing {
namespace {

// Adds an office maker and an authorisation reader to the shared fixture. The TEST_P cases on it
// run once for each engine named by the instantiation at the end.
class StatusEffecten : public StatusVerwerkingTest {
protected:
    // Removes the administrator question before the base class cleans up, so that an answer
    // installed by one test cannot decide the outcome of the next.
    void TearDown() override
    {
        InstalleerSbaBeheerderVraag(nullptr);
        StatusVerwerkingTest::TearDown();
    }
    // Stores an office and returns its ID, which is read from the record only after BergKantoor
    // has handled it. `adviseur` may be empty for an office without a consultant's number.
    std::int32_t Kantoor(const std::string& becon, const std::string& adviseur)
    {
        HlvKantorenRec k;
        k.BECONnr = becon;
        k.BSNofFiConsulent = adviseur;
        k.Kantoornaam = "Kantoor " + becon;
        BergKantoor(k);
        return k.ID;
    }
    // Reads the stored authorisation of 2021 for tax kind 4 and sub-number 0, the key that the
    // tests open it with. If there is none, the test is marked as failed but goes on with an empty
    // record, so later mismatches may follow from this one.
    THlvSBAstatusRec Sba(std::int32_t klant)
    {
        THlvSBAstatusRec rec;
        EXPECT_TRUE(GetSBAstatus(klant, 2021, 4, 0, rec));
        return rec;
    }
};

// A sending of 2021 is recorded in the client's 2020 row, and only if its date is later than the
// one stored there. Both years exist for each client, so a write to the wrong year would be seen.
TEST_P(StatusEffecten, AcceptedProvisionalRequestWritesTheYearBeforeOnlyWhenNewer)
{
    // `opgeslagen` is the date already in the row, with 0 for none, and `slot` tells whether the
    // row is locked. `geschreven` and `bijwerken` are the expected results: whether the row takes
    // the sending, and whether the sending stays marked for another try.
    struct Geval {
        const char* naam;
        double opgeslagen;
        bool slot;
        bool geschreven;
        bool bijwerken;
    };
    const double verzonden = Dag(2022, 3, 1);
    // The sending is dated 1 March 2022. A stored date of 1 February gives way and 1 April stays;
    // the same day stays too, since an equal date is not newer.
    const Geval gevallen[] = {
        {"empty", 0, false, true, false},
        {"earlier", Dag(2022, 2, 1), false, true, false},
        {"later", Dag(2022, 4, 1), false, false, false},
        {"same day", verzonden, false, false, false},
        {"locked", 0, true, false, true},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string fi = "20000000" + std::to_string(++n);
        const std::int32_t klant = Bedrijf(fi);
        KlantJaar(klant, 2020);
        KlantJaar(klant, 2021);
        // The update names no year and so puts the date in both rows of the client; the checks on
        // the date read 2020 only.
        if (g.opgeslagen != 0)
            Sql("UPDATE HlvUitSchatVelden SET VaVtVerzondenOpVol = ? WHERE KlantID = ?",
                {ado::Value::DatumTijd(g.opgeslagen), ado::Value(klant)});
        // The lock carries the ID of the current user, so even his own lock has to hold back the
        // write.
        if (g.slot)
            Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ? WHERE KlantID = ?",
                {ado::Value(Module().HuidigeGebruiker.ID), ado::Value(klant)});
        TVerzendInfo v = Verzending("VA-" + std::to_string(n), 201, 170, klant, fi);
        v.DatumVerzonden = verzonden;
        UpdateVerzendStatus(v);
        // An older or equal date is settled for good, but a locked row has to be tried again
        // later. Only the locked case may therefore leave this flag set.
        EXPECT_EQ(g.bijwerken, v.BijwerkenNodig);
        const std::vector<ado::Value> p = {ado::Value(klant)};
        EXPECT_EQ(g.geschreven ? v.BerichtGUID : std::string(),
                  Tekst("SELECT VaVtMsgIdVol FROM HlvUitSchatVelden WHERE Jaar = 2020 AND KlantID = ?", p));
        EXPECT_EQ(g.geschreven ? 1 : 0,
                  Int("SELECT VaVtStatusVol FROM HlvUitSchatVelden WHERE Jaar = 2020 AND KlantID = ?", p));
        // Where nothing is written, the date from before must still be there: 1 April in the
        // "later" case, 0 in the locked one.
        EXPECT_DOUBLE_EQ(
            g.geschreven ? verzonden : g.opgeslagen,
            Datum("SELECT VaVtVerzondenOpVol FROM HlvUitSchatVelden WHERE Jaar = 2020 AND KlantID = ?", p));
        EXPECT_EQ("",
                  Tekst("SELECT VaVtMsgIdVol FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = ?", p));
    }
    // A locked row is a reason to wait, not an error, so the error list stays empty for it as
    // well.
    EXPECT_TRUE(StatusFoutLijst().empty());
}

// Each row stores an authorisation and a sending with the same GUID, runs the status update over
// the stored sendings and reads both records back. An accepted reply moves the state by the
// action: 1 gives 95, 2 gives 130 and 3 gives 120.
TEST_P(StatusEffecten, SbaRepliesSetTheAuthorisationState)
{
    // Next inquiry dates count from this day, not from the sending date of 10 March: the requested
    // case expects 15 March plus 20 days, which is 4 April.
    const double vandaag = Dag(2022, 3, 15);
    const std::int32_t mms210 = SbaBerichtCode("MMS210");
    // The fields up to `toestand` are what the case starts with; those from `muMaStatus` on are
    // expected afterwards, the last two in the sending and the others in the authorisation.
    struct Geval {
        const char* naam;
        int status, foutCode, actie, toestand;
        int muMaStatus, nieuweToestand;
        const char* foutmelding;
        double opvragen;
        int verzendStatus;
        const char* toelichting;
    };
    const char* t = "Antwoord van de dienst";
    // A refusal that says the wanted state exists already counts as success: MMS210, AMS210 and
    // MMS220 turn the sending from 180 into 170. An active authorisation (120) is not set back to
    // 95 by AMS210. MMS240, AMS220 and BLS260 clear the state to 0, while MMS230 and an unlisted
    // code such as 7 leave it as it was.
    const Geval gevallen[] = {
        {"delivered", 160, 0, 1, 0, 40, 0, t, 0, 160, t},
        {"requested", 170, 0, 1, 0, 50, 95, "Machtiging aangevraagd", vandaag + 20, 170, t},
        {"cancelled", 170, 0, 2, 0, 50, 130, "Machtiging afbesteld", vandaag, 170, t},
        {"activated", 170, 0, 3, 0, 50, 120, "Machtiging geactiveerd", vandaag, 170, t},
        {"MMS210", 180, mms210, 1, 0, 50, 95, "Machtiging is (al) aangevraagd", vandaag, 170,
         "Machtiging is (al) aangevraagd"},
        {"AMS210 when active", 180, SbaBerichtCode("AMS210"), 1, 120, 50, 120,
         "Machtiging is (al) aangevraagd", vandaag, 170, "Machtiging is (al) aangevraagd"},
        {"MMS220", 180, SbaBerichtCode("MMS220"), 2, 0, 50, 130, "Machtiging is (al) afbesteld", vandaag, 170,
         "Machtiging is (al) afbesteld"},
        {"MMS240", 190, SbaBerichtCode("MMS240"), 1, 95, 60, 0, t, 0, 190, t},
        {"AMS220", 180, SbaBerichtCode("AMS220"), 1, 95, 60, 0, t, 0, 180, t},
        {"MMS230", 200, SbaBerichtCode("MMS230"), 1, 95, 70, 95,
         "Machtiging is aangevraagd door een andere intermediair", vandaag, 200, t},
        {"BLS260", 180, SbaBerichtCode("BLS260"), 1, 95, 80, 0, t, 0, 180, t},
        {"other code, not active", 180, 7, 1, 95, 90, 95, t, 0, 180, t},
        {"other code, active", 180, 7, 1, 120, 90, 120, t, vandaag, 180, t},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string fi = "30000000" + std::to_string(++n);
        const std::int32_t klant = Bedrijf(fi);
        const std::string guid = "SBA-" + std::to_string(n);
        THlvSBAstatusRec rec;
        // The record is opened first and given its action, state and GUID before it is stored. The
        // GUID has to equal that of the sending, since a reply to another message leaves the
        // record alone, as the last part of this test shows.
        OpenSBAstatus(klant, 2021, 4, rec, 0);
        rec.MuMaActie = g.actie;
        rec.MachtigingsToestand = g.toestand;
        rec.BerichtGUID = guid;
        bergSBAstatus(rec);
        TVerzendInfo v = Verzending(guid, 43, g.status, klant, fi);
        v.FoutCode = g.foutCode;
        v.Toelichting = t;
        v.DatumVerzonden = Dag(2022, 3, 10);
        BergVerzendInfo(v);
        // Exactly one sending is handled per round, so those of earlier rounds, which are still
        // stored, must not be taken up again.
        EXPECT_EQ(1, UpdateVerzendStatussen(0));
        const THlvSBAstatusRec na = Sba(klant);
        EXPECT_EQ(g.muMaStatus, na.MuMaStatus);
        EXPECT_EQ(g.nieuweToestand, na.MachtigingsToestand);
        EXPECT_EQ(g.foutmelding, na.Foutmelding);
        EXPECT_DOUBLE_EQ(g.opvragen, na.MachtigingOpvragenOp);
        // Status 160 reports delivery only, so the action stays open until the answer comes; the
        // other statuses in the table close it with 0.
        EXPECT_EQ(g.status == 160 ? g.actie : 0, na.MuMaActie);
        EXPECT_EQ("SBA_VpB_2021", na.SBA_dienst);
        const TVerzendInfo opgeslagen = Opnieuw(guid);
        EXPECT_EQ(g.verzendStatus, opgeslagen.VerzendStatus);
        EXPECT_EQ(g.toelichting, opgeslagen.Toelichting);
        // The error code is kept as long as the sending keeps its status. When a refusal has been
        // turned into 170, the code goes to 0 with it.
        EXPECT_EQ(g.verzendStatus == g.status ? g.foutCode : 0, opgeslagen.FoutCode);
    }
    // A record that waits for another message, or whose action is "other", is left alone.
    for (const auto& [actie, guid] :
         {std::pair{4, std::string("SBA-x")}, std::pair{1, std::string("ANDER")}}) {
        const std::string fi = "30000000" + std::to_string(++n);
        const std::int32_t klant = Bedrijf(fi);
        THlvSBAstatusRec rec;
        OpenSBAstatus(klant, 2021, 4, rec, 0);
        rec.MuMaActie = actie;
        rec.BerichtGUID = guid;
        // The value 10 is none of the statuses that the replies above lead to, so any change to
        // the record shows.
        rec.MuMaStatus = 10;
        bergSBAstatus(rec);
        TVerzendInfo v = Verzending("SBA-x", 43, 170, klant, fi);
        UpdateVerzendStatus(v);
        EXPECT_EQ(10, Sba(klant).MuMaStatus);
        // Both rounds use the GUID SBA-x, so the first one's sending is removed before the second.
        Sql("DELETE FROM HlvVerzendInfo WHERE BerichtGUID = 'SBA-x'");
    }
    EXPECT_TRUE(StatusFoutLijst().empty());
}

// Two clients share one tax number, for which a single authorisation record may exist. The test
// opens it for the second client, first without and then with an administrator's consent.
TEST_P(StatusEffecten, AnotherClientsAuthorisationIsReplacedOnlyByAnAdministrator)
{
    const std::int32_t eerste = Bedrijf("123456789", "Eerste");
    THlvSBAstatusRec rec;
    OpenSBAstatus(eerste, 2021, 4, rec, 0);
    EXPECT_EQ("123456789", rec.BelastingNummer);
    const std::int32_t tweede = Bedrijf("123456789", "Tweede");

    // When consent is refused, the call does not fail: it hands back the record of the first
    // client. A caller has to look at KlantID to know whose record it holds.
    InstalleerSbaBeheerderVraag([] { return false; });
    THlvSBAstatusRec geladen;
    OpenSBAstatus(tweede, 2021, 4, geladen, 0);
    EXPECT_EQ(eerste, geladen.KlantID);
    EXPECT_EQ(1, Aantal("HlvSBAstatus"));

    // With consent the record passes to the second client. The count remains 1, so the old record
    // is replaced and not kept beside the new one.
    InstalleerSbaBeheerderVraag([] { return true; });
    THlvSBAstatusRec vervangen;
    OpenSBAstatus(tweede, 2021, 4, vervangen, 0);
    EXPECT_EQ(tweede, vervangen.KlantID);
    EXPECT_EQ(1, Aantal("HlvSBAstatus"));
    EXPECT_EQ(tweede, Int("SELECT KlantID FROM HlvSBAstatus"));

    struct Geval {
        std::int32_t klant;
        int jaar, middel, sub;
        const char* fout;
    };
    // One wrong argument per row, with the exact message expected for it. Tax kind 3 is refused
    // with the text about the sub-number, just like sub-number 1 for kind 4.
    for (const Geval& g : {Geval{0, 2021, 4, 0, "OpenSBAstatus: KlantID = 0"},
                           Geval{eerste, 2010, 4, 0, "OpenSBAstatus: Jaar < 2011"},
                           Geval{eerste, 2021, 3, 0, "OpenSBAstatus: Foutief subnummer"},
                           Geval{eerste, 2021, 4, 1, "OpenSBAstatus: Foutief subnummer"}}) {
        SCOPED_TRACE(g.fout);
        THlvSBAstatusRec r;
        try {
            OpenSBAstatus(g.klant, g.jaar, g.middel, r, g.sub);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(g.fout, e.what());
        }
    }
}

// Plain TEST, since these conversions are checked without the database fixture and need not run
// once per engine.
TEST(SbaCodes, ServicesReplyCodesAndTaxNumbers)
{
    struct Dienst {
        int jaar, middel;
        const char* dienst;
    };
    // The year is normally part of the service name. Kind 13 is the exception: 2021 gives the bare
    // name, whereas 2020 gets its year as a suffix.
    for (const Dienst& d :
         {Dienst{2021, 4, "SBA_VpB_2021"}, Dienst{2021, 13, "Beconuitstel"},
          Dienst{2020, 13, "Beconuitstel_2020"}, Dienst{2021, 6, "SBA_IH_2021"},
          Dienst{2021, 5, "SBA_OB_2021"}, Dienst{2021, 7, "SBA_TSG_2021"}, Dienst{2021, 8, "VIA_2021"}}) {
        SCOPED_TRACE(d.dienst);
        EXPECT_EQ(d.dienst, GetSBAdienst(d.jaar, d.middel));
    }
    try {
        GetSBAdienst(2021, 2);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ("GetSBAdienst: Belastingmiddel " + BelastingMiddelNaam(2) + " niet ondersteund", e.what());
    }
    struct Code {
        const char* tekst;
        std::int32_t waarde;
    };
    // The letters choose a base and the digits are added to it: MMS210 gives 130000 + 210 =
    // 130210. Case does not matter and the dash in AMS-220 is skipped. Unknown letters add
    // nothing, so XYZ12 is just 12.
    for (const Code& c : {Code{"MMS210", 130210}, Code{"mms210", 130210}, Code{"BLS260", 120260},
                          Code{"VALBLD1", 500001}, Code{"XYZ12", 12}, Code{"AMS-220", 140220}, Code{"", 0}}) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.waarde, SbaBerichtCode(c.tekst));
    }
    // Tax numbers are brought to nine digits: eight digits get a zero in front, and the suffix B01
    // is dropped.
    EXPECT_EQ("012345678", SbaBelastingNummer("12345678"));
    EXPECT_EQ("123456789", SbaBelastingNummer("123456789B01"));
}

// Sub-numbers 5 to 8 share the four columns of 1 to 4 but can have other letters: at status 160,
// sub-number 1 gives a and 5 gives s in the same column.
TEST(Toeslagen, LetterBySubNumberAndStatus)
{
    struct Geval {
        int sub, status;
        const char* kolom;
        bool zet;
        const char* letter;
    };
    // An empty letter has two meanings, told apart by `zet`: statuses 180, 190 and 220 clear the
    // column, while 150 leaves it untouched. Sub-number 0 has no column, although a letter is
    // still returned for it, so the column has to be looked at separately.
    const Geval gevallen[] = {
        {1, 160, "ZorgToeslagSitu", true, "a"},
        {5, 160, "ZorgToeslagSitu", true, "s"},
        {2, 170, "HuurToeslagSitu", true, "l"},
        {6, 170, "HuurToeslagSitu", true, "n"},
        {3, 180, "KindOpvangSitu", true, ""},
        {7, 190, "KindOpvangSitu", true, ""},
        {4, 220, "KindBudgetSitu", true, ""},
        {8, 150, "KindBudgetSitu", false, ""},
        {0, 170, "", true, "l"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.sub) + "/" + std::to_string(g.status));
        EXPECT_EQ(g.kolom, ToeslagKolom(g.sub));
        std::string letter;
        EXPECT_EQ(g.zet, ToeslagLetter(g.sub, g.status, letter));
        EXPECT_EQ(g.letter, letter);
    }
}

// Two clients with two years each make four rows, of which one may change. The count over the
// whole table proves that the letter went nowhere else, and the query after it that it reached the
// right row.
TEST_P(StatusEffecten, AllowanceLetterReachesOnlyItsClientsYear)
{
    const std::int32_t klant = Bedrijf("123456789");
    const std::int32_t ander = Bedrijf("987654321");
    for (const std::int32_t k : {klant, ander})
        for (const int jaar : {2020, 2021})
            KlantJaar(k, jaar);
    TVerzendInfo v = Verzending("TS-1", 205, 160, klant);
    v.BelastingMiddel = 12;
    v.SubNummer = 5;
    UpdateVerzendStatus(v);
    EXPECT_FALSE(v.BijwerkenNodig);
    EXPECT_EQ(1, Aantal("HlvUitSchatVelden", "ZorgToeslagSitu = 's'"));
    EXPECT_EQ("s", Tekst("SELECT ZorgToeslagSitu FROM HlvUitSchatVelden WHERE KlantID = ? AND Jaar = 2021",
                         {ado::Value(klant)}));
    // LockGebruikerID is a real column of this table and is refused all the same: the setter
    // accepts only certain column names. The next line asks for year 0, for which the client has
    // no row.
    EXPECT_THROW(ZetUitschatVeld(klant, 2021, "LockGebruikerID", "1"), std::invalid_argument);
    EXPECT_THROW(ZetUitschatVeld(klant, 0, "ZorgToeslagSitu", "a"), std::runtime_error);
}

// First checks how an office is found by number, then how replies move its yearly counters, and
// last what happens when no office fits.
TEST_P(StatusEffecten, DeferralListsMoveTheOfficeYearOn)
{
    const std::int32_t kantoor = Kantoor("123456", "");
    const std::int32_t tweede = Kantoor("654321", "123456782");
    // Both offices start at run 3 for both lists, so the cases can tell a higher run from a lower
    // one and a write to the wrong office shows.
    for (const std::int32_t k : {kantoor, tweede})
        Sql("INSERT INTO HlvKantorenJaren (KantoorID, Jaar, Flag, UitstelXMLVolgNr, AanPostenXMLVolgNr) "
            "VALUES (?, 2021, 1, 3, 3)",
            {ado::Value(k)});
    struct Num {
        const char* tekst;
        std::int32_t kantoor;
    };
    // An office is found by its own number, also with a zero in front, or by that of its
    // consultant, as with 123456782 for the second office. A number with a letter inside finds
    // none.
    for (const Num& n : {Num{"123456", kantoor}, Num{"0123456", kantoor}, Num{"0012345", 0},
                         Num{"123456782", tweede}, Num{"12345a6", 0}, Num{"", 0}}) {
        SCOPED_TRACE(n.tekst);
        EXPECT_EQ(n.kantoor, KantoorBijNummer(n.tekst));
    }

    struct Geval {
        const char* fi;
        int run, status;
        const char* kolom;
        std::int64_t nummer;
        double datum;
    };
    const double verzonden = Dag(2022, 3, 1);
    // The rows work on the same record and depend on their order: run 5 raises the counter from 3,
    // run 4 is then too old, and run 6 raises it again but, being refused with 180, leaves the
    // date at 0. The ending Awp picks the other list, whose counter goes from 3 to 7.
    const Geval gevallen[] = {
        {"123456", 5, 170, "UitstelXML", 5, verzonden},
        {"123456", 4, 170, "UitstelXML", 5, verzonden}, // an older run changes nothing
        {"123456", 6, 180, "UitstelXML", 6, 0},
        {"123456Awp", 7, 170, "AanPostenXML", 7, verzonden},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.fi) + " " + std::to_string(g.run));
        TVerzendInfo v = Verzending("U-" + std::to_string(++n), 211, g.status, 0, g.fi);
        v.Runnummer = g.run;
        v.DatumVerzonden = verzonden;
        UpdateVerzendStatus(v);
        const std::vector<ado::Value> p = {ado::Value(kantoor)};
        const std::string k = g.kolom;
        EXPECT_EQ(g.nummer, Int("SELECT " + k + "VolgNr FROM HlvKantorenJaren WHERE KantoorID = ?", p));
        EXPECT_DOUBLE_EQ(g.datum,
                         Datum("SELECT " + k + "Datum FROM HlvKantorenJaren WHERE KantoorID = ?", p));
    }
    EXPECT_EQ(3,
              Int("SELECT UitstelXMLVolgNr FROM HlvKantorenJaren WHERE KantoorID = ?", {ado::Value(tweede)}));
    EXPECT_TRUE(StatusFoutLijst().empty());

    // A number of no office is refused: nothing changes and the sending is tried again.
    TVerzendInfo zonder = Verzending("U-0", 211, 170, 0, "999999");
    // The failure does not reach the caller as an exception. It is kept in the error list, with
    // the GUID of the sending in front, and the sending stays marked for another try.
    UpdateVerzendStatus(zonder);
    EXPECT_TRUE(zonder.BijwerkenNodig);
    EXPECT_EQ(
        std::vector<std::string>{
            "UpdateVerzendStatus (U-0): BijwerkenKantoorJaar: geen kantoor met nummer 999999"},
        StatusFoutLijst());
}

// The two orders have the same office and fiscal number and differ in order number and GUID. Only
// the GUID can tell which one the reply belongs to, so the first goes from 1 to 3 and the second
// stays at 1.
TEST_P(StatusEffecten, AssessmentCopyOrderIsMarkedProcessed)
{
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, FiNummer, ProcesStatus, BerichtGUID, Flag) "
        "VALUES (1, '123456', '123456789', 1, 'EKA-1', 1)");
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, FiNummer, ProcesStatus, BerichtGUID, Flag) "
        "VALUES (2, '123456', '123456789', 1, 'EKA-2', 1)");
    TVerzendInfo v = Verzending("EKA-1", 23, 170);
    UpdateVerzendStatus(v);
    EXPECT_FALSE(v.BijwerkenNodig);
    EXPECT_EQ(3, Int("SELECT ProcesStatus FROM HlvEkaStatus WHERE Bestelnummer = 1"));
    EXPECT_EQ(1, Int("SELECT ProcesStatus FROM HlvEkaStatus WHERE Bestelnummer = 2"));
    EXPECT_TRUE(StatusFoutLijst().empty());
}

// Without this instantiation the TEST_P cases above would not run on any engine.
HALVORIN_BEIDE_ENGINES(StatusEffecten);

} // namespace
} // namespace halvorin::testing
