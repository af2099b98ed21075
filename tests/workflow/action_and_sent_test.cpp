// An action of a return's workflow ("Acties en benodigdheden") and marking a return as sent, on both engines.

#include "status_services_fixture.h"

#include "workflow/action_request.h"
#include "workflow/sent_marking.h"

namespace halvorin::testing {
namespace {

// Days are written as ddmmyyyy. A fixed today of 15 March 2022 keeps proposed dates and the "after
// today" cases independent of the clock.
const std::string kVandaag = "15032022";

class OpvragenTest : public WerkstroomStatusTest {};
HALVORIN_BEIDE_ENGINES(OpvragenTest);

// Initialiseer starts at the action's own TaakCode and looks through the higher task codes. It
// looks for the date and the responsible separately, so the two may come from different tasks.
TEST_P(OpvragenTest, ANewActionTakesItsDueDateAndResponsibleFromTheFirstTaskUpwardThatHasThem)
{
    KantoorDatabase();
    const std::int32_t ik = Gebruiker("ik");
    const std::int32_t vijf = Gebruiker("vijf");
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021, 4, 40, 0, 400);
    Taak(a, 300, true, ik, "01042022");  // below the action's task: not used
    Taak(a, 400, true);
    Taak(a, 500, true);
    Taak(a, 600, true, vijf, "01062022");

    THlvOpvraagRec rec;
    rec.AangifteID = a;
    rec.TaakCode = 400;
    rec.Samenvatting = "Machtiging opvragen";
    TOpvragen o;
    o.Initialiseer(rec, kVandaag, ik);
    // Tasks 400 and 500 hold neither value, so both come from 600. Task 300 would have given
    // 01042022 and the other user.
    EXPECT_EQ(rec.DatumDeadline, "01062022");
    EXPECT_EQ(rec.GebruikerID, vijf);
    EXPECT_EQ(o.Kop(), "Machtiging opvragen");
    // The summary moves to the heading: Kop returns it and the record's own field is emptied.
    EXPECT_EQ(rec.Samenvatting, "");
    // A new action is taken to start today.
    EXPECT_EQ(rec.GegKlantGevr, kVandaag);

    // Accordering klant has a date of its own: that one is taken, the responsible still comes from Verzenden.
    Taak(a, 500, true, 0, "15052022");
    THlvOpvraagRec tweede;
    tweede.AangifteID = a;
    tweede.TaakCode = 400;
    o.Initialiseer(tweede, kVandaag, ik);
    EXPECT_EQ(tweede.DatumDeadline, "15052022");
    EXPECT_EQ(tweede.GebruikerID, vijf);

    // Nobody assigned anywhere: the current user.
    const std::int32_t b = Aangifte(Klant("Noot BV"), 2021);
    THlvOpvraagRec derde;
    derde.AangifteID = b;
    derde.TaakCode = 200;
    o.Initialiseer(derde, kVandaag, ik);
    EXPECT_EQ(derde.GebruikerID, ik);
    // The date has no fallback such as the current user is for the responsible; it stays empty.
    EXPECT_EQ(derde.DatumDeadline, "");
}

// Ok derives the status from which dates are filled, not from whether they are plausible. The
// warnings are separate questions to the object and do not hold Ok back.
TEST_P(OpvragenTest, StatusByTheDatesTheWarningsAndTheTrash)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021);
    THlvOpvraagRec rec;
    rec.Nieuw = false;
    rec.AangifteID = a;
    rec.OpvraagStatus = kOpvraagOpen;
    TOpvragen o;
    // The object goes on working on this same record: the loop changes its dates afterwards and
    // both the checks and Ok see them. The record must therefore outlive the object's use of it.
    o.Initialiseer(rec, kVandaag, 0);

    struct Geval {
        const char* start;
        const char* voltooid;
        std::int32_t status;
        bool startNok;
        bool voltooidNok;
    };
    // Columns: start, completed, expected status, warning on start, warning on completed. A start
    // of 16032022 is one day past today and warns, yet the status still becomes started; 31022022
    // does the same as an impossible date.
    const Geval gevallen[] = {
        {"", "", kOpvraagOpen, false, false},
        {"01032022", "", kOpvraagGestart, false, false},
        {"01032022", "02032022", kOpvraagVoltooid, false, false},
        {"10032022", "01032022", kOpvraagVoltooid, false, true},  // completed before started: accepted
        {"16032022", "", kOpvraagGestart, true, false},           // after today
        {"01032022", "16032022", kOpvraagVoltooid, false, true},
        {"31022022", "", kOpvraagGestart, true, false},           // no date
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.start) + " " + g.voltooid);
        rec.GegKlantGevr = g.start;
        rec.GegKlantOntv = g.voltooid;
        EXPECT_EQ(o.StartDatumNok(), g.startNok);
        EXPECT_EQ(o.VoltooidDatumNok(), g.voltooidNok);
        // Outside the trash exactly one of these two is shown, decided by whether the completion
        // date is empty. In the trash, further down, both are hidden.
        EXPECT_EQ(o.VulInGetoond(), std::string(g.voltooid).empty());
        EXPECT_EQ(o.IngevuldGetoond(), !std::string(g.voltooid).empty());
        // The argument is the task the action is filed under; Ok writes it to the record together
        // with the status.
        o.Ok(400);
        EXPECT_EQ(rec.OpvraagStatus, g.status);
        EXPECT_EQ(rec.TaakCode, 400);
    }

    // Into the trash: asked first; No keeps everything.
    rec.OpvraagOmschr = "  Jaarstukken  ";
    o.Ok(300);
    EXPECT_EQ(rec.OpvraagOmschr, "Jaarstukken");
    // The prepared answer serves one question. The second call to Verwijderen sets none and goes
    // through, so the test screen agrees by default.
    scherm_->ZetAntwoord(mrNo);
    EXPECT_EQ(o.Verwijderen(600), TVerwijderUitkomst::Gebleven);
    EXPECT_EQ(rec.TaakCode, 300);
    EXPECT_EQ(o.Verwijderen(600), TVerwijderUitkomst::NaarPrullenbak);
    EXPECT_EQ(rec.OpvraagStatus, kOpvraagPrullenbak);
    // The task passed along is taken over only when the move is confirmed: after No it was still
    // 300, now it is 600.
    EXPECT_EQ(rec.TaakCode, 600);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Weet u zeker dat u deze gegevens naar de prullenbak wilt verplaatsen?");
    EXPECT_TRUE(o.InPrullenbak());
    EXPECT_FALSE(o.VulInGetoond());
    EXPECT_FALSE(o.IngevuldGetoond());

    // OK on a trashed record with a start date puts it back as started.
    rec.GegKlantGevr = "01032022";
    rec.GegKlantOntv = "";
    o.Ok(600);
    EXPECT_EQ(rec.OpvraagStatus, kOpvraagGestart);
}

// Verwijderen is the same call that moves an action to the trash; the record's status decides
// which of the two happens. A second row shows that the delete is limited to one ID.
TEST_P(OpvragenTest, DeletingFromTheTrashRemovesTheRowForGoodAfterItsQuestion)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021);
    THlvOpvraagRec rec;
    rec.AangifteID = a;
    rec.TaakCode = 300;
    rec.OpvraagStatus = kOpvraagPrullenbak;
    rec.OpvraagOmschr = "Weg";
    BergOpvraag(rec);
    // The copy carries the ID and state of the row just stored. Without resetting both it would
    // stand for that same row, and the count of 2 below would not hold.
    THlvOpvraagRec blijft = rec;
    blijft.Nieuw = true;
    blijft.ID = 0;
    BergOpvraag(blijft);
    ASSERT_NE(rec.ID, 0);
    ASSERT_EQ(Aantal("HlvOpvraag"), 2);

    rec.Nieuw = false;
    TOpvragen o;
    o.Initialiseer(rec, kVandaag, 0);
    scherm_->ZetAntwoord(mrNo);
    EXPECT_EQ(o.Verwijderen(300), TVerwijderUitkomst::Gebleven);
    EXPECT_EQ(Aantal("HlvOpvraag"), 2);
    EXPECT_EQ(o.Verwijderen(300), TVerwijderUitkomst::Definitief);
    // Index 1, because the question answered with No is kept as message 0.
    EXPECT_EQ(scherm_->Meldingen()[1].tekst, "Weet u zeker dat u deze gegevens definitief wilt verwijderen?");
    EXPECT_EQ(Aantal("HlvOpvraag"), 1);
    THlvOpvraagRec gelezen;
    EXPECT_FALSE(GetOpvraag(rec.ID, gelezen));
    EXPECT_TRUE(GetOpvraag(blijft.ID, gelezen));
}

// With a date the medium decides the status; without one these media all give 3900. A 0 means that
// no status is recorded, as the test with medium "a" further down shows. The notice then leaves
// out its status line.
TEST(AfmeldenUitstel, StatusByMediumAndTheNotice)
{
    struct Geval {
        const char* medium;
        std::int32_t metDatum;
    };
    for (const Geval g : {Geval{"e", 6200}, Geval{"n", 6200}, Geval{"i", 6150}, Geval{"w", 6150},
                          Geval{"p", 6400}, Geval{"q", 6400}, Geval{"z", 6600}, Geval{"a", 0}, Geval{"d", 0},
                          Geval{"v", 0}}) {
        EXPECT_EQ(StatusBijMedium(g.medium, true), g.metDatum) << g.medium;
        EXPECT_EQ(StatusBijMedium(g.medium, false), 3900) << g.medium;
    }
    // The notice separates its lines with \n\r, while the failure text further down uses \r\n.
    // Both are compared literally, so the order of the characters matters.
    EXPECT_EQ(AfmeldenMelding("10032022", true, "Papieren biljet verzonden naar Belastingdienst"),
              "Datum afmelden uitstel wordt 10-03-2022\n\rBerekende aanslagen worden opgenomen in de database"
              "\n\rStatus aangifte wordt Papieren biljet verzonden naar Belastingdienst");
    EXPECT_EQ(AfmeldenMelding("10032022", false, ""),
              "Datum afmelden uitstel wordt 10-03-2022\n\rBerekende aanslagen worden opgenomen in de database");
    // Without a date the line on computed assessments makes way for the one on unlocking.
    EXPECT_EQ(AfmeldenMelding("", true, "Terug naar taak Invoeren"),
              "Datum afmelden uitstel wordt leeggemaakt\n\rDe aangifte wordt ontgrendeld"
              "\n\rStatus aangifte wordt Terug naar taak Invoeren");
}

class AfmeldenUitstelTest : public WerkstroomStatusTest {
protected:
    std::int32_t klant = 0;
    std::int32_t aangifte = 0;
    // Sets up a client, its 2021 return and the year row holding sent date and medium. Period 41
    // keeps that row in a table of its own, so a test using it must also set hoofd.periode to 41.
    void Aangever(const std::string& verzonden, const std::string& medium, std::int32_t periode = 40)
    {
        klant = Klant("Klant");
        aangifte = Aangifte(klant, 2021, 4, periode, 0, 600);
        Jaar(klant, verzonden, medium, periode == 41 ? "HlvUitExtraJaar" : "HlvUitSchatVelden");
    }
};
HALVORIN_BEIDE_ENGINES(AfmeldenUitstelTest);

// Bewaar first shows its notice, then has the year row written through the service, adds the
// status line and finally tells the main screen. Abort at the notice must leave all of that
// undone.
TEST_P(AfmeldenUitstelTest, OverwritingTheIssuedFormWithADateGives6400AndTheComputedAssessment)
{
    KantoorDatabase();
    hoofd.gebruiker = Gebruiker("jan");
    Aangever("", "d");
    TAfmeldenUitstel u;
    u.Initialiseer(klant, kVandaag);
    EXPECT_FALSE(u.AlVerzonden());
    // Nothing was sent yet, so today is proposed as the date, while the medium comes from the year
    // row.
    EXPECT_EQ(u.Datum, kVandaag);
    EXPECT_EQ(u.Medium, "d");
    u.Medium = "q";
    u.Datum = "10032022";
    scherm_->ZetAntwoord(mrAbort);
    EXPECT_FALSE(u.Bewaar());
    EXPECT_TRUE(aanroepen.empty());
    EXPECT_EQ(AantalRegels(aangifte), 0);

    EXPECT_TRUE(u.Bewaar());
    const auto meldingen = scherm_->Meldingen();
    // The aborted attempt left its notice too, so the accepted one is message 1.
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[1].tekst,
              "Datum afmelden uitstel wordt 10-03-2022\n\rBerekende aanslagen worden opgenomen in de database"
              "\n\rStatus aangifte wordt Papieren biljet verzonden naar Belastingdienst");
    EXPECT_EQ(meldingen[1].dialoogSoort, mtInformation);
    EXPECT_EQ(meldingen[1].knoppen, Knop(mbOK) | Knop(mbAbort));
    ASSERT_EQ(aanroepen.size(), 1u);
    EXPECT_EQ(aanroepen[0].soort, "Verzonden");
    EXPECT_EQ(aanroepen[0].medium, "q");
    EXPECT_EQ(aanroepen[0].datum, "10032022");
    EXPECT_EQ(aanroepen[0].bedrag, 19235);
    EXPECT_FALSE(aanroepen[0].langBoekjaar);
    EXPECT_EQ(aanroepen[0].aanslag.Code, "CALC");
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "10032022");
    // Medium "q" with a date gives 6400. The status line is dated with the sent date of 10 March,
    // not with today, 15 March.
    EXPECT_EQ(LaatsteStatus(aangifte), 6400);
    EXPECT_EQ(LaatsteStatusDatum(aangifte), "10032022");
    EXPECT_EQ(Waarde("SELECT GebruikerID FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(aangifte)),
              hoofd.gebruiker);
    // The exact list also proves that the aborted attempt told the main screen nothing.
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"DatumVerzonden 10032022"});
}

TEST_P(AfmeldenUitstelTest, SentEarlierRecordsDateAndAssessmentWithoutAStatus)
{
    KantoorDatabase();
    Aangever("05032022", "a", 41);
    // Without this the year row would be sought for the ordinary period, while Aangever put it in
    // the table for the long book year.
    hoofd.periode = 41;
    TAfmeldenUitstel u;
    u.Initialiseer(klant, kVandaag);
    EXPECT_TRUE(u.AlVerzonden()) << "the long book year's own table";
    EXPECT_EQ(u.Datum, "05032022");
    EXPECT_TRUE(u.Bewaar());
    ASSERT_EQ(aanroepen.size(), 1u);
    EXPECT_TRUE(aanroepen[0].langBoekjaar);
    // Medium "a" with a date maps to status 0: the service is still called once, but no line is
    // added.
    EXPECT_EQ(AantalRegels(aangifte), 0);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "Datum afmelden uitstel wordt 05-03-2022\n\rBerekende aanslagen worden opgenomen in de database");
}

// On a return this program may not write nothing is recorded: not the date, not the status, and the return is
// not unlocked.
TEST_P(AfmeldenUitstelTest, NothingIsRecordedOnAReturnThisProgramMayNotWrite)
{
    KantoorDatabase();
    Aangever("05032022", "");
    // The refusal comes before the notice and before the service call, which is why both lists
    // stay empty below.
    hoofd.verdrongen = true;
    TAfmeldenUitstel u;
    u.Initialiseer(klant, kVandaag);
    u.Medium = "w";
    // An empty date would normally unlock the return, as the next test shows; the list of actions
    // below holds the refusal and no "Ontgrendel".
    u.Datum = "";
    EXPECT_FALSE(u.Bewaar());
    EXPECT_TRUE(aanroepen.empty());
    EXPECT_EQ(AantalRegels(aangifte), 0);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Geweigerd: Het uitstel wordt niet afgemeld."});
}

TEST_P(AfmeldenUitstelTest, AnEmptyMediumWarnsAndAnEmptyDateGives3900AndUnlocks)
{
    KantoorDatabase();
    Aangever("05032022", "");
    // A locked return, unlike the refused one above, does not stop Bewaar: clearing the date is
    // what unlocks it.
    hoofd.stand = TSchrijfStand::Vergrendeld;
    TAfmeldenUitstel u;
    u.Initialiseer(klant, kVandaag);
    // Both media are turned down with a warning before the service is reached. The object stays
    // usable, and the same one succeeds once medium and date are set below.
    for (const char* medium : {"", "g"}) {
        u.Medium = medium;
        EXPECT_FALSE(u.Bewaar());
        EXPECT_EQ(scherm_->Meldingen().back().tekst, "Aangiftemedium niet ingevuld of \"Niet insturen\".");
        EXPECT_EQ(scherm_->Meldingen().back().dialoogSoort, mtWarning);
    }
    EXPECT_TRUE(aanroepen.empty());

    u.Medium = "w";
    u.Datum = "";
    EXPECT_TRUE(u.Bewaar());
    EXPECT_EQ(scherm_->Meldingen().back().tekst,
              "Datum afmelden uitstel wordt leeggemaakt\n\rDe aangifte wordt ontgrendeld"
              "\n\rStatus aangifte wordt Terug naar taak Invoeren");
    // With a date medium "w" would give 6150; the empty date makes it 3900.
    EXPECT_EQ(LaatsteStatus(aangifte), 3900);
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "");
    // Unlocking comes first, then the new date is passed on. The space at the end of the second
    // entry is followed by the empty date.
    EXPECT_EQ(hoofd.acties, (std::vector<std::string>{"Ontgrendel", "DatumVerzonden "}));
}

// Year row and status line share one transaction. The failure is provoked between the two writes,
// so that there is a first write to take back.
TEST_P(AfmeldenUitstelTest, AFailureRollsBackYearRowAndStatusLineTogether)
{
    KantoorDatabase();
    // A client without a return row: the status line cannot be written after the year row was.
    klant = Klant("Zonder aangifte");
    Jaar(klant, "", "d");
    Sql("DELETE FROM HlvAangifte WHERE KlantID = ?", {klant});
    TAfmeldenUitstel u;
    u.Initialiseer(klant, kVandaag);
    // Medium "z" with a date calls for status 6600, so a line is due. A medium that maps to 0
    // would never reach the failing step.
    u.Medium = "z";
    // Bewaar does not let the exception out: it returns false and shows the text as an error.
    EXPECT_FALSE(u.Bewaar());
    EXPECT_EQ(scherm_->Meldingen().back().tekst, "Afmelden uitstel mislukt:\r\nAddStatusregel: AangifteId is 0");
    EXPECT_EQ(scherm_->Meldingen().back().dialoogSoort, mtError);
    ASSERT_EQ(aanroepen.size(), 1u) << "the year row was written first";
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "") << "and went back";
    EXPECT_EQ(LeesJaar(klant).AangifteMedium, "d");
    EXPECT_EQ(Aantal("HlvStatusRegel"), 0);
    // The main screen hears of a date only after everything has been stored.
    EXPECT_TRUE(hoofd.acties.empty());

    // Without the filing store's service nothing is recorded either.
    Aangever("", "d");
    u.Initialiseer(klant, kVandaag);
    u.Medium = "z";
    // An unset service is reported by name through the same failure path, under the same heading
    // as a database error.
    VerzendDiensten().ZetAangifteVerzonden = nullptr;
    EXPECT_FALSE(u.Bewaar());
    EXPECT_EQ(scherm_->Meldingen().back().tekst,
              "Afmelden uitstel mislukt:\r\nZetAangifteVerzonden is niet beschikbaar");
    EXPECT_EQ(AantalRegels(aangifte), 0);
}

} // namespace
} // namespace halvorin::testing
