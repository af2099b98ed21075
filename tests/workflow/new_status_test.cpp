// Setting a workflow status by hand: the offered statuses, the status groups and media, the questions, and
// the setting itself on both engines.

#include "status_services_fixture.h"

#include "foundation/date_routines.h"
#include "returnmodel/code_tables.h"
#include "workflow/new_status.h"

#include <map>
#include <utility>

namespace halvorin::testing {
namespace {

// Checks the tables and rules behind setting a workflow status by hand, then sets statuses through
// TNieuweStatus on a database. A test makes a return at some task, calls Initialiseer to fill the
// offered codes, picks one by its position, queues the answers to the expected questions and calls
// ZetStatus. The outcome is read from the status lines, the year row, the messages on the screen
// and the actions that hoofd records. StatusRij looks a code up in the description table and
// throws for an unknown one, so a gap there fails the test.
const TStatusCodeOmsRec& StatusRij(std::int32_t code)
{
    for (const TStatusCodeOmsRec& r : StatusCodeTabel())
        if (r.Code == code)
            return r;
    throw std::out_of_range(std::to_string(code));
}

TEST(AangebodenStatussen, EveryTaskOffersItsCodesWithTheirDescriptionsAndNextTasks)
{
    struct Rij {
        int taak;
        std::vector<std::int32_t> afronden;
        std::vector<std::int32_t> afbreken;
    };
    // The lists are compared in order as well as in content, because the dialog's choice is a
    // position in them. The task is a row number from 0 to 8 and not a task code: a return at task
    // 400 gets the lists of row 2, and one at task 999 those of row 8.
    const Rij tabel[] = {
        {0, {3000}, {3900, 9998}},
        {1, {3300}, {3000, 2900, 9998}},
        {2, {4100}, {4000, 4200, 3900, 9998}},
        {3, {5000, 5100, 5200}, {5300, 3900, 9998}},
        {4, {6150, 6200, 6400, 6500, 6600, 7000, 8000, 9999}, {6350, 3900, 9998}},
        {5, {7000, 7100, 7200, 7300, 7400, 8000, 9999}, {3900}},
        {6, {8000, 8100, 8200, 8300, 8400, 9999}, {3900, 7000}},
        {7, {9000, 9050, 9100, 9200, 9210, 9220, 9230, 9500, 9510, 9520, 9530, 9540, 9550, 9560, 9570, 9999},
         {3900, 8000}},
        {8, {7000, 8000}, {6350, 3900, 2900}},
    };
    for (const Rij& r : tabel) {
        SCOPED_TRACE(r.taak);
        EXPECT_EQ(AangebodenStatussen(r.taak, true), r.afronden);
        EXPECT_EQ(AangebodenStatussen(r.taak, false), r.afbreken);
    }
    // Task numbers just outside 0 to 8 give an empty list and no error.
    EXPECT_TRUE(AangebodenStatussen(9, true).empty());
    EXPECT_TRUE(AangebodenStatussen(-1, false).empty());

    // Every offered code with the description and next task the dialog shows.
    const std::map<std::int32_t, std::pair<const char*, std::int32_t>> codes = {
        {2900, {"Aangifte opnieuw aanmaken/converteren", 200}}, {3000, {"Bezig met invoeren aangifte", 300}},
        {3300, {"Aangifte invoeren afgerond", 400}}, {3900, {"Terug naar taak Invoeren", 300}},
        {4000, {"Bezig met controleren aangifte", 400}}, {4100, {"Aangifte gecontroleerd, OK", 500}},
        {4200, {"Aangifte gecontroleerd, niet OK", 300}}, {5000, {"Verzendbestanden aangemaakt", 500}},
        {5100, {"Wacht op akkoord klant", 500}}, {5200, {"Klant akkoord", 600}},
        {5300, {"Klant niet akkoord", 300}}, {6150, {"Verzonden naar Belastingdienst", 700}},
        {6200, {"Geaccepteerd", 700}}, {6350, {"Verzenden mislukt", 600}},
        {6400, {"Papieren biljet verzonden naar Belastingdienst", 700}}, {6500, {"Aangifte niet versturen", 999}},
        {6600, {"Klant stuurt de aangifte zelf in", 700}}, {7000, {"Wacht op voorlopige aanslag", 700}},
        {7100, {"Voorlopige aanslag ontvangen", 700}}, {7200, {"Voorlopige aanslag conform verwachting", 800}},
        {7300, {"Voorlopige aanslag wijkt af, geen aktie", 800}},
        {7400, {"Voorlopige aanslag wijkt af, in bezwaar", 900}}, {8000, {"Wacht op definitieve aanslag", 800}},
        {8100, {"Definitieve aanslag ontvangen", 800}}, {8200, {"Definitieve aanslag conform verwachting", 999}},
        {8300, {"Definitieve aanslag wijkt af, geen aktie", 999}},
        {8400, {"Definitieve aanslag wijkt af, in bezwaar", 900}}, {9000, {"Bezwaarschrift opstellen", 900}},
        {9050, {"Pro forma in bezwaar gegaan", 900}}, {9100, {"Bezwaarschrift ingediend", 900}},
        {9200, {"Uitspraak op bezwaar ontvangen", 900}}, {9210, {"Bezwaar toegewezen", 999}},
        {9220, {"Bezwaar niet toegewezen, geen verdere aktie", 999}},
        {9230, {"Bezwaar niet toegewezen, in beroep", 900}}, {9500, {"Beroep voorbereiden", 900}},
        {9510, {"Pro forma in beroep gegaan", 900}}, {9520, {"Beroepschrift ingediend", 900}},
        {9530, {"Uitspraak beroep ontvangen", 900}}, {9540, {"Beroep toegewezen", 999}},
        {9550, {"Beroep niet toegewezen, geen verdere aktie", 999}},
        {9560, {"Beroep niet toegewezen, in hoger beroep gaan", 900}},
        {9570, {"Beroep niet toegewezen, in sprongcassatie gaan", 900}},
        {9998, {"Aangifte wordt niet verder behandeld", 999}}, {9999, {"Aangifte afgehandeld", 999}},
    };
    // A code offered under several tasks, such as 3900, is simply checked again each time.
    for (int taak = 0; taak < 9; ++taak)
        for (bool afronden : {true, false})
            for (std::int32_t code : AangebodenStatussen(taak, afronden)) {
                SCOPED_TRACE(code);
                // Stops the test with the code in the trace before codes.at would throw on a
                // missing key.
                ASSERT_EQ(codes.count(code), 1u);
                EXPECT_EQ(StatusRij(code).Oms, codes.at(code).first);
                EXPECT_EQ(StatusRij(code).TaakCode, codes.at(code).second);
            }
}

// These functions take plain values, so the rules are checked here without a database or a screen.
TEST(StatusGroepen, MediaGroupsAndTheDateMargin)
{
    struct Medium {
        std::int32_t code;
        const char* huidig;
        const char* wordt;
    };
    // Status 6200 keeps medium n but turns p or an empty medium into e. Status 6150 keeps d, e, n,
    // v and w and turns p or an empty medium into i. In the rows for 6400, 6500 and 6600 the
    // existing e is replaced by p, g and z.
    const Medium media[] = {
        {6200, "n", "n"}, {6200, "p", "e"}, {6200, "", "e"},  {6150, "d", "d"}, {6150, "e", "e"},
        {6150, "n", "n"}, {6150, "v", "v"}, {6150, "w", "w"}, {6150, "p", "i"}, {6150, "", "i"},
        {6400, "e", "p"}, {6500, "e", "g"}, {6600, "e", "z"},
    };
    for (const Medium& m : media)
        EXPECT_EQ(MediumNaStatus(m.code, m.huidig), m.wordt) << m.code << " " << m.huidig;

    // These four send the return back to an earlier step, so a locked return has to be opened
    // again for them.
    for (std::int32_t code : {2900, 3900, 4200, 5300})
        EXPECT_TRUE(IsOntgrendelStatus(code)) << code;
    EXPECT_FALSE(IsOntgrendelStatus(4100));
    for (std::int32_t code : {3300, 4100, 5000, 5100, 5200, 6100, 6150, 6200, 6400, 6500, 6600, 9998, 9999})
        EXPECT_TRUE(BiedtVergrendelen(code)) << code;
    // 3900 unlocks, so it must not offer locking at the same time.
    EXPECT_FALSE(BiedtVergrendelen(3900));
    for (std::int32_t code : {6150, 6200, 6400, 6500, 6600})
        EXPECT_TRUE(ZetDatumVerzonden(code)) << code;
    // 6350 records a failed sending, so it does not count as a date sent.
    EXPECT_FALSE(ZetDatumVerzonden(6350));

    // 21 days back and 3 ahead are fine; 22 back and 4 ahead get "??".
    const std::string vandaag = "15032022";
    EXPECT_FALSE(DatumBuitenMarge(vandaag, vandaag));
    EXPECT_FALSE(DatumBuitenMarge(DatumMinDagen(21, vandaag), vandaag));
    EXPECT_TRUE(DatumBuitenMarge(DatumMinDagen(22, vandaag), vandaag));
    EXPECT_FALSE(DatumBuitenMarge(DatumPlusDagen(3, vandaag), vandaag));
    EXPECT_TRUE(DatumBuitenMarge(DatumPlusDagen(4, vandaag), vandaag));
}

// An empty text means that the status is set without asking. The first flag adds the unlock line
// for 4200 but does nothing for 4100, and the second adds the lock line for 9998. Status 4000 is
// asked about even with both flags off, because it is normally set automatically.
TEST(StatusGroepen, TheQuestionBeforeAStatus)
{
    EXPECT_EQ(BevestigingsVraag(4100, "Aangifte gecontroleerd, OK", true, false), "") << "without a question";
    EXPECT_EQ(BevestigingsVraag(4200, "Aangifte gecontroleerd, niet OK", true, false),
              "De nieuwe status van de aangifte wordt: \r\n--- Aangifte gecontroleerd, niet OK ---\r\n"
              "\r\nDe aangifte wordt ontgrendeld\r\nWeet u zeker dat u deze status wilt zetten?");
    EXPECT_EQ(BevestigingsVraag(4000, "Bezig met controleren aangifte", false, false),
              "De nieuwe status van de aangifte wordt: \r\n--- Bezig met controleren aangifte ---\r\n"
              "\r\nDeze status wordt normaliter automatisch gezet.\r\nWeet u zeker dat u deze status wilt zetten?");
    EXPECT_EQ(BevestigingsVraag(9998, "Aangifte wordt niet verder behandeld", false, true),
              "De nieuwe status van de aangifte wordt: \r\n--- Aangifte wordt niet verder behandeld ---\r\n"
              "\r\nDe aangifte wordt vergrendeld\r\nWeet u zeker dat u deze status wilt zetten?");
    // A code that is no status raises an error and does not yield an empty text, which would read
    // as no question needed.
    EXPECT_THROW(BevestigingsVraag(999, "", false, false), std::runtime_error);
}

// Adds to the status fixture what the dialog tests share: a return with its own client and year
// row, and a way to pick a status by code.
class NieuweStatusTest : public WerkstroomStatusTest {
protected:
    // A return of a new client at the task, with its year row.
    std::int32_t AangifteBij(std::int32_t taak, const std::string& verzonden = {}, const std::string& medium = {})
    {
        // Each call makes a new client and overwrites klant, so LeesJaar(klant) reads the year row
        // of the return made last. A test with two returns has to read the first one's year row
        // before it makes the second.
        klant = Klant("Klant " + std::to_string(taak));
        const std::int32_t a = Aangifte(klant, 2021, 4, 40, 0, taak);
        Jaar(klant, verzonden, medium);
        return a;
    }
    // The dialog stores a position, so the code is looked up in the offered list. If it is not
    // offered, Gekozen keeps its old value and the assertion reports it. That assertion leaves
    // only this helper, and the calling test runs on.
    void Kies(TNieuweStatus& s, std::int32_t code)
    {
        for (std::size_t i = 0; i < s.Codes().size(); ++i)
            if (s.Codes()[i] == code)
                s.Gekozen = static_cast<int>(i);
        ASSERT_EQ(s.GekozenCode(), code);
    }

    std::int32_t klant = 0;
    // Passed to Initialiseer as today, so the outcomes do not depend on the clock.
    const std::string vandaag = "15032022";
};
HALVORIN_BEIDE_ENGINES(NieuweStatusTest);

// Covers the plain path: one offered status, no question, and a line with the date, user and
// remark from the dialog.
TEST_P(NieuweStatusTest, CompletingControlerenSetsOkWithoutAQuestion)
{
    KantoorDatabase();
    hoofd.gebruiker = Gebruiker("jan");
    const std::int32_t a = AangifteBij(400);
    Taak(a, 400, true);
    Taak(a, 500, true);
    TNieuweStatus s;
    s.Initialiseer(a, true, vandaag);
    EXPECT_EQ(s.Codes(), std::vector<std::int32_t>{4100});
    EXPECT_EQ(s.Teksten(), std::vector<std::string>{"Aangifte gecontroleerd, OK"});
    EXPECT_EQ(s.Datum, vandaag);
    EXPECT_EQ(s.GebruikerID, hoofd.gebruiker);

    // Initialiseer selects nothing, not even when a single status is offered, so ZetStatus refuses
    // until a choice is made.
    EXPECT_FALSE(s.ZetStatus());
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "U heeft geen status geselecteerd");
    EXPECT_EQ(AantalRegels(a), 0);
    scherm_->Wis();

    s.Gekozen = 0;
    EXPECT_EQ(s.NieuweStatusTekst(), "Aangifte gecontroleerd, OK");
    EXPECT_EQ(s.VolgendeTaakTekst(), "Accordering klant");
    EXPECT_TRUE(s.VergrendelenGetoond());
    s.Vergrendelen = true;
    // Differs from today on purpose, to show that the status line takes the date of the dialog.
    s.Datum = "14032022";
    // The spaces around the remark are trimmed before it is stored, as the check on
    // regel.Opmerking below shows.
    s.Opmerking = "  gecontroleerd  ";
    EXPECT_TRUE(s.ZetStatus());
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(LaatsteStatus(a), 4100);
    EXPECT_EQ(LaatsteStatusDatum(a), "14032022");
    // The return moves on to task 500, the next task listed for status 4100.
    EXPECT_EQ(HuidigeTaak(a), 500);
    EXPECT_EQ(Waarde("SELECT GebruikerID FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(a)),
              hoofd.gebruiker);
    THlvStatusRegelRec regel;
    ASSERT_TRUE(GetStatusregel(GetLaatsteStatusregelID(a), regel));
    EXPECT_EQ(regel.Opmerking, "gecontroleerd");
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Vergrendel"});
    EXPECT_TRUE(aanroepen.empty()) << "4100 leaves the year row alone";
}

// A return this program may not write (opened read-only while a colleague has it, or taken over by him) gets
// no status from it: nothing is asked or written, and the return is neither saved, locked nor unlocked.
TEST_P(NieuweStatusTest, NoStatusIsSetOnAReturnThisProgramMayNotWrite)
{
    KantoorDatabase();
    const std::int32_t a = AangifteBij(400);
    Taak(a, 400, true);
    // Ties the return to the one the main window has open, so that its write state applies to it.
    hoofd.aangifte = a;
    // Opened read-only, taken out by another user, held when opened and taken over since.
    for (const auto& [stand, verdrongen] : {std::pair{TSchrijfStand::AlleenLezen, false},
                                            std::pair{TSchrijfStand::Uitgenomen, false},
                                            std::pair{TSchrijfStand::Houdt, true}}) {
        SCOPED_TRACE(static_cast<int>(stand));
        hoofd.stand = stand;
        hoofd.verdrongen = verdrongen;
        // Cleared for each write state, so that the two refusals counted below belong to this
        // state alone.
        hoofd.acties.clear();
        // Completing and breaking off are refused alike.
        for (const bool afronden : {true, false}) {
            SCOPED_TRACE(afronden);
            TNieuweStatus s;
            s.Initialiseer(a, afronden, vandaag);
            s.Gekozen = 0;
            // Asks for locking as well, to show that a refused status does not lock the return
            // after all.
            s.Vergrendelen = true;
            EXPECT_FALSE(s.ZetStatus());
        }
        EXPECT_TRUE(scherm_->Meldingen().empty());
        EXPECT_EQ(AantalRegels(a), 0);
        EXPECT_EQ(HuidigeTaak(a), 400);
        // One refusal for each of the two attempts, and no lock, unlock or save among the actions.
        EXPECT_EQ(hoofd.acties, std::vector<std::string>(2, "Geweigerd: De status wordt niet gewijzigd."));
    }
}

// Status 4200 is asked about first, and the unlock belongs to the same confirmed step: after No
// the return stays locked and has no new status line.
TEST_P(NieuweStatusTest, BreakingOffWithNotOkAsksAndUnlocksTheLockedReturn)
{
    KantoorDatabase();
    const std::int32_t a = AangifteBij(400);
    hoofd.aangifte = a;
    hoofd.stand = TSchrijfStand::Vergrendeld;
    TNieuweStatus s;
    s.Initialiseer(a, false, vandaag);
    EXPECT_EQ(s.Codes(), (std::vector<std::int32_t>{4000, 4200, 3900, 9998}));
    Kies(s, 4200);
    EXPECT_FALSE(s.VergrendelenGetoond());

    // The answer is queued before the call, because ZetStatus asks its question while it runs.
    scherm_->ZetAntwoord(mrNo);
    EXPECT_FALSE(s.ZetStatus());
    EXPECT_EQ(AantalRegels(a), 0);
    EXPECT_TRUE(hoofd.acties.empty());

    scherm_->ZetAntwoord(mrYes);
    EXPECT_TRUE(s.ZetStatus());
    const auto vragen = scherm_->Meldingen();
    // The messages were not wiped in between, so the first is the question answered with No and
    // the second the one answered with Yes.
    ASSERT_EQ(vragen.size(), 2u);
    EXPECT_EQ(vragen[1].tekst,
              "De nieuwe status van de aangifte wordt: \r\n--- Aangifte gecontroleerd, niet OK ---\r\n"
              "\r\nDe aangifte wordt ontgrendeld\r\nWeet u zeker dat u deze status wilt zetten?");
    EXPECT_EQ(vragen[1].dialoogSoort, mtWarning);
    EXPECT_EQ(vragen[1].knoppen, mbJaNee);
    EXPECT_EQ(LaatsteStatus(a), 4200);
    // Status 4200 sends the return back to task 300, while 4100 from the same task moves it to
    // 500.
    EXPECT_EQ(HuidigeTaak(a), 300);
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Ontgrendel"});

    // Taken out by another user: its workflow is not written here, and it is never unlocked here.
    hoofd.acties.clear();
    const std::int32_t b = AangifteBij(400);
    hoofd.aangifte = b;
    hoofd.stand = TSchrijfStand::Uitgenomen;
    // The same dialog object is used again, so Initialiseer has to replace the return and the
    // list, and the code is picked anew.
    s.Initialiseer(b, false, vandaag);
    Kies(s, 4200);
    EXPECT_FALSE(s.ZetStatus());
    EXPECT_EQ(AantalRegels(b), 0);
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Geweigerd: De status wordt niet gewijzigd."});
}

// Two dates are kept apart here: the year row records today as the date sent, while the status
// line records the date chosen in the dialog.
TEST_P(NieuweStatusTest, StatusesThatSetTheDateSentUseTodayAndTheirMedium)
{
    KantoorDatabase();
    struct Geval {
        std::int32_t code;
        const char* medium;
        const char* wordt;
    };
    for (const Geval& g : {Geval{6200, "n", "n"}, Geval{6200, "p", "e"}, Geval{6150, "p", "i"},
                           Geval{6400, "e", "p"}, Geval{6500, "e", "g"}, Geval{6600, "e", "z"}}) {
        SCOPED_TRACE(g.code);
        // Each case gets a new return and client, so a date or medium written by an earlier case
        // cannot make a later one pass.
        const std::int32_t a = AangifteBij(600, "", g.medium);
        TNieuweStatus s;
        s.Initialiseer(a, true, vandaag);
        Kies(s, g.code);
        // Five days before today, so a mix-up of the two dates would show in the checks below.
        s.Datum = "10032022";
        scherm_->ZetAntwoord(mrYes);  // 6200 asks (normally automatic); the others do not
        EXPECT_TRUE(s.ZetStatus());
        const UitschatveldenRec jaar = LeesJaar(klant);
        EXPECT_EQ(jaar.AangifteVerzonden, vandaag) << "the year row gets today";
        EXPECT_EQ(jaar.AangifteMedium, g.wordt);
        EXPECT_EQ(LaatsteStatusDatum(a), "10032022") << "the status line the dialog's date";
        EXPECT_EQ(LaatsteStatus(a), g.code);
    }
    const auto vragen = scherm_->Meldingen();
    // The messages add up over the whole loop. The two cases with 6200 account for both, and the
    // other four set their status without a question.
    ASSERT_EQ(vragen.size(), 2u) << "only the two 6200 settings ask";
    EXPECT_NE(vragen[0].tekst.find("\r\nDeze status wordt normaliter automatisch gezet."), std::string::npos);
}

// Clearing the date sent is a separate choice: No keeps 01-03-2022 and Yes empties it, but status
// 3900 is set in both rounds.
TEST_P(NieuweStatusTest, BackToInvoerenAsksToClearTheDateSentAndSetsTheStatusEitherWay)
{
    KantoorDatabase();
    for (int antwoord : {mrNo, mrYes}) {
        SCOPED_TRACE(antwoord);
        // Starts the count of messages again for each round, so that vragen[1] is the question
        // about the date.
        scherm_->Wis();
        const std::int32_t a = AangifteBij(700, "01032022", "d");
        TNieuweStatus s;
        s.Initialiseer(a, false, vandaag);
        Kies(s, 3900);
        // Answers are used up in the order they are queued: this one confirms the status, the next
        // one is for the question about the date.
        scherm_->ZetAntwoord(mrYes);
        scherm_->ZetAntwoord(antwoord);
        EXPECT_TRUE(s.ZetStatus());
        const auto vragen = scherm_->Meldingen();
        ASSERT_EQ(vragen.size(), 2u);
        EXPECT_EQ(vragen[1].tekst, "Wilt u de datum aangifte verzonden leegmaken?");
        EXPECT_EQ(vragen[1].dialoogSoort, mtConfirmation);
        EXPECT_EQ(LaatsteStatus(a), 3900);
        EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, antwoord == mrYes ? "" : "01032022");
        // The medium stays as it was, even when the date is cleared.
        EXPECT_EQ(LeesJaar(klant).AangifteMedium, "d");
    }
    // Without a date sent there is nothing to ask.
    scherm_->Wis();
    const std::int32_t b = AangifteBij(700);
    TNieuweStatus s;
    s.Initialiseer(b, false, vandaag);
    Kies(s, 3900);
    scherm_->ZetAntwoord(mrYes);
    EXPECT_TRUE(s.ZetStatus());
    // Just the question about the status itself, as the year row has no date to clear.
    EXPECT_EQ(scherm_->Meldingen().size(), 1u);
}

// Status 2900 asks twice, first for the status and then with a notice that can still be cancelled.
// Unlike with 3900, cancelling the second one stops the whole change.
TEST_P(NieuweStatusTest, RecreatingClearsTheDateAfterItsNoticeAndSavesTheReturn)
{
    KantoorDatabase();
    const std::int32_t a = AangifteBij(999, "01032022", "q");
    TNieuweStatus s;
    s.Initialiseer(a, false, vandaag);
    // The list for breaking off at task 999, the last row of the table above.
    EXPECT_EQ(s.Codes(), (std::vector<std::int32_t>{6350, 3900, 2900}));
    Kies(s, 2900);

    // Yes to the status, then Cancel to the notice.
    scherm_->ZetAntwoord(mrYes);
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(s.ZetStatus()) << "cancelling the notice changes nothing";
    EXPECT_EQ(scherm_->Meldingen()[1].tekst, kMeldingOpnieuwAanmaken);
    EXPECT_EQ(scherm_->Meldingen()[1].knoppen, mbOKAnnuleren);
    // No status line and an unchanged date show that nothing was written before the notice was
    // answered.
    EXPECT_EQ(AantalRegels(a), 0);
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "01032022");
    EXPECT_TRUE(hoofd.acties.empty());

    // The same dialog object can try again after a cancel, because the choice is still in place.
    scherm_->ZetAntwoord(mrYes);
    scherm_->ZetAntwoord(mrOk);
    EXPECT_TRUE(s.ZetStatus());
    EXPECT_EQ(LaatsteStatus(a), 2900);
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "");
    EXPECT_EQ(LeesJaar(klant).AangifteMedium, "q");
    // The order counts as well: the return is saved first and its status marked afterwards.
    EXPECT_EQ(hoofd.acties, (std::vector<std::string>{"Opslaan", "MarkeerStatusBezig"}));
}

// Writing the status line, the task and the year row succeeds or fails as a whole. The failure is
// shown with its reason, and ZetStatus returns false instead of passing the exception on.
TEST_P(NieuweStatusTest, AFailureShowsItsReasonAndChangesNothing)
{
    KantoorDatabase();
    const std::int32_t a = AangifteBij(600, "01032022", "d");
    hoofd.aangifte = a;
    hoofd.stand = TSchrijfStand::Vergrendeld;
    TNieuweStatus s;
    s.Initialiseer(a, false, vandaag);
    Kies(s, 6350);
    scherm_->ZetAntwoord(mrYes);
    // Makes the step fail after the writing, so the checks below prove that written data is taken
    // back and not merely that nothing was tried.
    faalNaSchrijven = true;
    EXPECT_FALSE(s.ZetStatus());
    const auto meldingen = scherm_->Meldingen();
    // The question about the status and then the error. For 6350 there is no separate question
    // about clearing the date.
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[1].tekst, "Fout bij zetten status:\r\nverbinding verbroken");
    EXPECT_EQ(meldingen[1].dialoogSoort, mtError);
    EXPECT_EQ(AantalRegels(a), 0);
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "01032022") << "the cleared date went back";
    EXPECT_EQ(HuidigeTaak(a), 600);
    EXPECT_TRUE(hoofd.acties.empty()) << "no unlock without a commit";

    faalNaSchrijven = false;
    // A second failure with another reason, to show that the text after the fixed first line comes
    // from the error itself.
    faalMet = "schijf vol";
    s.Initialiseer(a, true, vandaag);
    Kies(s, 6400);
    EXPECT_FALSE(s.ZetStatus());
    // Status 6400 asks nothing, so the newest message is the error and no answer had to be queued.
    EXPECT_EQ(scherm_->Meldingen().back().tekst, "Fout bij zetten status:\r\nschijf vol");
    EXPECT_EQ(AantalRegels(a), 0);
}

} // namespace
} // namespace halvorin::testing
