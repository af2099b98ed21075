// What the status page of a return decides without a screen: task lines, task buttons, open actions, the
// list queries, the planning copy and its warnings, and the change of an assistant in one transaction.

#include "workflow_fixture.h"

#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "workflow/status_object.h"
#include "workflow/status_page.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

TEST(StatusPageRules, ButtonsFollowTheTaskIndex)
{
    struct Geval {
        int taak;
        int status;
        TTaakKnoppen knoppen; // afronden, afbreken, bezwaar, aanslagen
    };
    // Index 0 appears twice because the status decides there: at 1000 only Afronden is offered, at
    // 2900 Afbreken joins it. From index 5 on Afronden is gone, and index 7 is the one row that
    // offers Bezwaar, in place of Aanslagen.
    const Geval gevallen[] = {
        {0, 1000, {true, false, false, false}}, {0, 2900, {true, true, false, false}},
        {1, 3000, {true, true, false, false}},  {4, 6000, {true, true, false, false}},
        {5, 7000, {false, true, false, true}},  {6, 8000, {false, true, false, true}},
        {7, 9000, {false, true, true, false}},  {8, 8200, {false, true, false, true}},
    };
    for (const Geval& g : gevallen) {
        // All rows share the four checks below, so the trace is what tells which task and status
        // failed.
        SCOPED_TRACE(::testing::Message() << "taak " << g.taak << " status " << g.status);
        const TTaakKnoppen k = BepaalTaakKnoppen(g.taak, g.status);
        EXPECT_EQ(k.Afronden, g.knoppen.Afronden);
        EXPECT_EQ(k.Afbreken, g.knoppen.Afbreken);
        EXPECT_EQ(k.Bezwaar, g.knoppen.Bezwaar);
        EXPECT_EQ(k.Aanslagen, g.knoppen.Aanslagen);
    }
}

TEST(StatusPageRules, WarningsLookBackAndAtToday)
{
    TPlanningKopie p;
    // Only rows with InWorkFlow set take part in the comparison, so every row is switched on
    // before single ones are switched off.
    for (auto& r : p.Regels)
        r.InWorkFlow = 1;
    // Planning dates are text as day, month, year without separators: 10 March here, 1 March on
    // the next line.
    p.Regels[1].PlanningsDatum = "10032022";
    p.Regels[2].PlanningsDatum = "01032022"; // Controleren before Invoeren
    // Task 2 is planned nine days before task 1, which earns it the mark. Today is passed as 1
    // January, before both dates, so lateness cannot be the cause.
    EXPECT_TRUE(TaakWaarschuwing(p, 2, 0, "01012022"));
    // The order check looks only at earlier tasks: task 1 stays unmarked although the later task 2
    // has the earlier date.
    EXPECT_FALSE(TaakWaarschuwing(p, 1, 0, "01012022"));
    // An earlier task outside the workflow does not count.
    p.Regels[1].InWorkFlow = 0;
    EXPECT_FALSE(TaakWaarschuwing(p, 2, 0, "01012022"));
    p.Regels[1].InWorkFlow = 1;
    // Dated yesterday: marked at or after the current task, not before it.
    p.Regels[1].PlanningsDatum.clear();
    p.Regels[3].PlanningsDatum = "14052022";
    // The third argument is the current task. Task 3 is late when the return stands at 3 or still
    // at 1; once it stands at 4, task 3 is behind it and a past date no longer matters.
    EXPECT_TRUE(TaakWaarschuwing(p, 3, 3, "15052022"));
    EXPECT_TRUE(TaakWaarschuwing(p, 3, 1, "15052022"));
    EXPECT_FALSE(TaakWaarschuwing(p, 3, 4, "15052022"));
    EXPECT_FALSE(TaakWaarschuwing(p, 3, 3, "14052022")) << "today itself is not late";
    p.Regels[3].PlanningsDatum.clear();
    EXPECT_FALSE(TaakWaarschuwing(p, 3, 0, "15052022")) << "no date, no mark";

    UitschatveldenRec jaar;
    p.UitstelTot = "01052022";
    // Row 4 holds the planned sending date, here one day after the postponement date of 1 May. A
    // year record with UitstelRegeling "n" switches the warning off, whatever the dates say.
    p.Regels[4].PlanningsDatum = "02052022";
    EXPECT_TRUE(VerzendingNaInleverdatum(p, jaar));
    jaar.UitstelRegeling = "n";
    EXPECT_FALSE(VerzendingNaInleverdatum(p, jaar));
}

TEST(StatusPageRules, WorkloadHoursAndMinutesRoundTrip)
{
    // Both start at -1 so that a conversion that leaves an output unwritten shows up.
    int uren = -1, minuten = -1;
    // 135 minutes is 2 * 60 + 15, and the way back has to give 135 again without loss.
    WerklastNaarUren(135, uren, minuten);
    EXPECT_EQ(uren, 2);
    EXPECT_EQ(minuten, 15);
    EXPECT_EQ(UrenNaarWerklast(uren, minuten), 135);
    WerklastNaarUren(0, uren, minuten);
    // One check for both outputs: with minutes between 0 and 59 the sum is 0 only when hours and
    // minutes are both 0.
    EXPECT_EQ(uren * 100 + minuten, 0);
    // The largest value tried: 999 * 60 + 59 = 59999.
    EXPECT_EQ(UrenNaarWerklast(999, 59), 59999);
}

TEST(StatusPageRules, SortColumnsAndDocumentRules)
{
    // A grid column name becomes a list for ORDER BY. Entry date and status code follow as
    // tie-breakers, so lines with the same user or date keep a fixed order. A name without a
    // mapping, such as Opmerking, comes back unchanged.
    EXPECT_EQ(StatusHistorieSorteerVeld("HistGebr1"),
              "HlvGebruikers1.Gebruikersnaam,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode");
    EXPECT_EQ(StatusHistorieSorteerVeld("Datum"), "HlvStatusRegel.Datum,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode");
    EXPECT_EQ(StatusHistorieSorteerVeld("Opmerking"), "Opmerking");
    EXPECT_EQ(EkaSorteerVeld("StatusPic"), "Status");
    EXPECT_EQ(DocumentSorteerVeld("Gewijzigd"), "DatumMutatie");
    EXPECT_TRUE(IsVerwijderbaarDocumentType("XBRL-bestand"));
    EXPECT_FALSE(IsVerwijderbaarDocumentType("Kelvra2022"));
    // Control characters around the stored date are dropped. For the kind "VIA" the result is
    // empty even though the date itself is well formed.
    EXPECT_EQ(EkaUitersteBetaaldatum("31-03-2022\x01\x7F", "IB"), "31-03-2022");
    EXPECT_EQ(EkaUitersteBetaaldatum("31-03-2022", "VIA"), "");

    // The type's application only names the settings section; the ID travels as one argument.
    std::string gelezenSectie;
    // The lookup function stands in for the settings: it records the section and key it is asked
    // for and returns a fixed program.
    const TDocumentOpener o = BepaalDocumentOpener(42, "Brief; rm -rf /", [&](const std::string& s, const std::string& k) {
        gelezenSectie = s + "/" + k;
        return std::string("/usr/bin/kijker");
    });
    // The double slash is the last character of the type followed by the separator that the lambda
    // adds.
    EXPECT_EQ(gelezenSectie, "Brief; rm -rf //Programma_naam");
    EXPECT_EQ(o.Programma, "/usr/bin/kijker");
    EXPECT_EQ(o.Argumenten, std::vector<std::string>{"/d42"});
    // Without a configured program the result has an empty Programma, which the caller must test
    // before starting anything.
    EXPECT_TRUE(BepaalDocumentOpener(42, "Brief", [](auto&, auto&) { return std::string(); }).Programma.empty());
}

class StatusPageTest : public WerkstroomTest {
protected:
    // Stores one action and returns its new ID. Mind the order: the task is the third parameter
    // but the last value bound, after the person asked and the description.
    std::int32_t Actie(std::int32_t aangifte, int status, int taak, const std::string& wie, const std::string& wat)
    {
        Sql("INSERT INTO HlvOpvraag (AangifteID, OpvraagStatus, OpvragenBij, OpvraagOmschr, TaakCode, DatumMutatie) "
            "VALUES (?, ?, ?, ?, ?, CURRENT_TIMESTAMP)",
            {aangifte, status, wie, wat, taak});
        return LaatsteID("HlvOpvraag");
    }
    // Counts by walking the result, so a complete list query can be tested as it stands, without
    // wrapping it in a COUNT.
    int Rijen(const std::string& sql)
    {
        int n = 0;
        for (THlvAdoQuery q(sql, 4); !q.Eof(); q.Next())
            ++n;
        return n;
    }
};
HALVORIN_BEIDE_ENGINES(StatusPageTest);

TEST_P(StatusPageTest, TaskLinesShowLatestFirstWithTheDateOfCompletedTasks)
{
    KantoorDatabase();
    const std::int32_t piet = Gebruiker("piet");
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021, 4, 40, 0, 300);
    Taak(a, 400, true);
    AddStatusregel(a, 3300, "01032022", piet, "klaar");
    AddStatusregel(a, 4000, "02032022", piet, "");
    TStatusObject s;
    s.VulstatusObject(a, 0);
    const auto regels = StatusTaakRegels(s);
    // The lines come back in reverse order of entry: 4000, added last, is regels[0]. The check is
    // fatal because the lines below index both elements.
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_EQ(regels[0].TaakTekst, "Controleren");
    EXPECT_TRUE(regels[0].HuidigeStatus);
    EXPECT_EQ(regels[0].Datum, "") << "4000 stays on Controleren: no completion date";
    EXPECT_EQ(regels[1].TaakTekst, "Invoeren");
    EXPECT_FALSE(regels[1].HuidigeStatus);
    EXPECT_EQ(regels[1].Datum, "01-03-2022");
    EXPECT_EQ(regels[1].Gebruiker, "piet");
    EXPECT_EQ(regels[1].Opmerking, "klaar");
}

TEST_P(StatusPageTest, OnlyAFinishedStatusLineShowsNoTaskLines)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Gereed BV"), 2021, 4, 40, 0, 999);
    const std::int32_t regel = AddStatusregel(a, 8200, "01092022", 0, "");
    // Rewrites the stored line by hand so that its task is 999, and the next statement clears the
    // status of the return's tasks. That leaves this one line as all there is to show.
    Sql("UPDATE HlvStatusRegel SET TaakCode = 999 WHERE ID = ?", {regel});
    Sql("UPDATE HlvTaken SET StatusID = NULL WHERE AangifteID = ?", {a});
    TStatusObject s;
    s.VulstatusObject(a, 0);
    EXPECT_TRUE(StatusTaakRegels(s).empty());
    // An empty list does not mean an unknown position: the status object still reports index 8,
    // and the buttons for 8 still follow from that.
    EXPECT_EQ(s.GetHuidigeTaakIndex(), 8);
    EXPECT_EQ(BepaalTaakKnoppen(8, 8200), (TTaakKnoppen{false, true, false, true}));
}

TEST_P(StatusPageTest, OpenActionsOfEarlierTasksBlockCompleting)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(Klant("Noot BV"), 2021);
    // The four actions differ in status and task, so each can drop out for its own reason: 20 and
    // 30 count as open, 40 and 10 do not.
    Actie(a, 20, 300, "Klant", "Jaarrekening opvragen");
    Actie(a, 30, 600, "Fiscalist", "Volmacht");
    Actie(a, 40, 200, "Klant", "Al gedaan");
    Actie(a, 10, 200, "Klant", "In de prullenbak");
    // At task 400 only the action of task 300 remains: the one of 600 belongs to a later task, and
    // both actions of 200 are not open.
    const auto regels = OpenActies(a, 400);
    ASSERT_EQ(regels.size(), 1u);
    // The spaces between person and description are part of the result, so the text is compared in
    // full.
    EXPECT_EQ(regels[0], "Klant             Jaarrekening opvragen");
    EXPECT_TRUE(OpenActies(a, 200).empty());
    // The given task counts too: 600 returns the actions of 300 and of 600 itself.
    EXPECT_EQ(OpenActies(a, 600).size(), 2u);

    // The two flags widen the list step by step: 2 open actions, 3 with the first flag, and all 4
    // with both.
    EXPECT_EQ(Rijen(OpvraagSql(a, false, false)), 2);
    EXPECT_EQ(Rijen(OpvraagSql(a, true, false)), 3);
    EXPECT_EQ(Rijen(OpvraagSql(a, true, true)), 4);
}

TEST_P(StatusPageTest, HistoryHidesTrashedLinesAndNamesUsers)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('jan', NULL, 1)");
    const std::int32_t jan = LaatsteID("HlvGebruikers");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('kees', 'Kees de Vries', 1)");
    const std::int32_t kees = LaatsteID("HlvGebruikers");
    const std::int32_t a = Aangifte(Klant("Mies BV"), 2021, 4, 40, 0, 300);
    // The task is assigned to kees while jan enters the status lines, so the two user columns of
    // the history must show different people.
    Taak(a, 300, true, kees);
    const std::int32_t eerste = AddStatusregel(a, 3000, "01032022", jan, "");
    AddStatusregel(a, 3300, "02032022", jan, "");
    // Flag 0 marks the line as trashed. The row stays in the table, which is why the second count
    // still finds 2.
    Sql("UPDATE HlvStatusRegel SET Flag = 0 WHERE ID = ?", {eerste});
    EXPECT_EQ(Rijen(StatusHistorieSql(a, false)), 1);
    EXPECT_EQ(Rijen(StatusHistorieSql(a, true)), 2);
    // The sort list names HlvStatusRegel columns, so the history query must keep that table name;
    // running both together proves that they fit. Only the 3300 line is left, so the first row is
    // certain.
    THlvAdoQuery q(StatusHistorieSql(a, false) + SqlOrderBy(StatusHistorieSorteerVeld("Datum")), 4);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.AsString("HistGebr1"), "jan") << "an empty name falls back on the user name";
    EXPECT_EQ(q.AsString("HistGebr2"), "Kees de Vries");
    EXPECT_EQ(q.AsString("HistStatus"), "Aangifte invoeren afgerond");
    EXPECT_EQ(q.AsString("HistTaak"), "Invoeren");
}

TEST_P(StatusPageTest, EkaAndDocumentListsFilter)
{
    KantoorDatabase();
    const std::int32_t k = Klant("Wim BV");
    for (int jaar : {2019, 2021, 2022})
        Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort, Belastingjaar, Gelezen, Status, Flag) VALUES (?, 4, ?, ?, 1, 1)",
            {k, jaar, false});
    Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort, Belastingjaar, Gelezen, Status, Flag) VALUES (?, 1, 2021, ?, 1, 1)",
        {k, false});
    // Four rows are stored, three of one tax kind and one of another. Neither call returns them
    // all: 2 with the flag, 3 without.
    EXPECT_EQ(Rijen(EkaLijstSql(k, true)), 2);
    EXPECT_EQ(Rijen(EkaLijstSql(k, false)), 3);
    THlvAdoQuery q(EkaLijstSql(k, true), 4);
    EXPECT_EQ(q.AsString("Naam"), "Wim BV");

    for (const char* soort : {"XBRL-bestand", "Kelvra2022", "IB-JS", "IB-VJ", "DELETED", "XML-bestand", "EDI-bestand"}) {
        // The kind is added only when the table lacks it, so kinds already present are not entered
        // twice.
        if (Aantal("HlvSoortDocumenten", std::string("Code = '") + soort + "'") == 0)
            Sql("INSERT INTO HlvSoortDocumenten (Code, Toepassing, Omschrijving) VALUES (?, ?, ?)",
                {std::string(soort), std::string(soort), std::string(soort)});
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, ?, ?)",
            {std::string(soort) + ".x", std::string(soort)});
        // A document reaches the client's list through this link row. The ID is read directly
        // after the insert, before the next round adds another document.
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)",
            {k, LaatsteID("HlvDocumenten")});
    }
    // Takes one of the seven documents out by its flag; five others must drop out by their kind,
    // which leaves only the XBRL file.
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE Bestandsnaam = 'Kelvra2022.x'");
    THlvAdoQuery d(DocumentenSql(k, 0, "") + SqlOrderBy("Bestandsnaam"), 4);
    ASSERT_FALSE(d.Eof());
    EXPECT_EQ(d.AsString("SoortDocument"), "XBRL-bestand");
    d.Next();
    EXPECT_TRUE(d.Eof()) << "the deleted return, -JS, -VJ, DELETED, XML and EDI never show";
}

// A stored document of a kind that the kinds' table lacks is listed all the same, its code as its type.
TEST_P(StatusPageTest, ADocumentOfAKindWithoutItsRowIsListed)
{
    KantoorDatabase();
    const std::int32_t k = Klant("Soort BV");
    Sql("DELETE FROM HlvSoortDocumenten WHERE Code = 'Editorbestand'");
    Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, 'notitie.edt', 'Editorbestand')");
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {k, LaatsteID("HlvDocumenten")});
    // Sorting on the type as well makes sure that the order expression also copes with the missing
    // kind row.
    THlvAdoQuery d(DocumentenSql(k, 0, "") + SqlOrderBy(DocumentSorteerVeld("DocumentType")), 4);
    ASSERT_FALSE(d.Eof());
    EXPECT_EQ(d.AsString("Bestandsnaam"), "notitie.edt");
    EXPECT_EQ(d.AsString("DocumentType"), "Editorbestand");
    EXPECT_EQ(d.AsString("Toepassing"), "");
}

// The "Type" column names every stored document in Dutch by what it is, also one stored with a code that
// serves several kinds (a workbook stored as a Word document, a picture stored as a BLOB), and sorts on it.
TEST_P(StatusPageTest, DocumentTypeNamesWhatTheFileIs)
{
    KantoorDatabase();
    const std::int32_t k = Klant("Soort BV");
    // File name, stored code, expected type. The extension outweighs the code: cijfers.XLSX is
    // stored as a Word document yet shows as a workbook, and upper case makes no difference. A
    // BLOB whose extension says nothing, or that has none, is of unknown kind.
    const struct {
        const char* naam;
        const char* soort;
        const char* type;
    } gevallen[] = {
        {"brief.docx", "Word-document", "Word-document"},
        {"brief.doc", "Word-document", "Word-document"},
        {"cijfers.XLSX", "Word-document", "Excel-werkmap"},
        {"cijfers.xls", "Excel-document", "Excel-werkmap"},
        {"dia.pptx", "Word-document", "PowerPoint-presentatie"},
        {"dia.ppt", "PowerPoint-document", "PowerPoint-presentatie"},
        {"aangifte.pdf", "PDF_tekst", "PDF-document"},
        {"notitie.txt", "ASCII-tekst", "Tekstbestand"},
        {"opmaak.rtf", "RTF-tekst", "RTF-document"},
        {"pagina.html", "HTML-bestand", "Webpagina (HTML)"},
        {"logo.png", "BLOB", "Afbeelding"},
        {"scan.JPG", "BLOB", "Afbeelding"},
        {"data.bin", "BLOB", "Bestand van onbekende soort"},
        {"zonder-extensie", "BLOB", "Bestand van onbekende soort"},
    };
    for (const auto& g : gevallen) {
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, ?, ?)",
            {std::string(g.naam), std::string(g.soort)});
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)",
            {k, LaatsteID("HlvDocumenten")});
    }
    // The map finds a type by file name regardless of order; the vector keeps the order of the
    // rows for the sort check.
    std::map<std::string, std::string> types;
    std::vector<std::string> volgorde;
    for (THlvAdoQuery d(DocumentenSql(k, 0, "") + SqlOrderBy(DocumentSorteerVeld("DocumentType")), 4); !d.Eof();
         d.Next()) {
        types[d.AsString("Bestandsnaam")] = d.AsString("DocumentType");
        volgorde.push_back(d.AsString("DocumentType"));
    }
    // A document missing from the list yields an empty string from the map, so it fails here under
    // its own name.
    for (const auto& g : gevallen)
        EXPECT_EQ(types[g.naam], g.type) << g.naam;
    // Equal types may follow each other. The expected names sort the same by byte and by alphabet
    // (PDF before PowerPoint, Webpagina before Word), so the collation of the database does not
    // influence the outcome.
    EXPECT_TRUE(std::is_sorted(volgorde.begin(), volgorde.end())) << ::testing::PrintToString(volgorde);
}

TEST_P(StatusPageTest, PlanningCopyStoresWorkloadAndMedium)
{
    KantoorDatabase();
    const std::int32_t k = Klant("Plan BV");
    const std::int32_t a = Aangifte(k, 2021);
    TStatusObject s;
    s.VulstatusObject(a, 0);
    TPlanningKopie p;
    VulPlanning(p, s);
    EXPECT_TRUE(p.Geladen);
    EXPECT_EQ(p.Regels[1].ToegewezenTekst, "(niet toegewezen)");
    // Hours and minutes are edited apart but stored as one number of minutes: 2 * 60 + 5 = 125,
    // found below in task 300, which belongs to row 1.
    p.Regels[1].Uren = 2;
    p.Regels[1].Minuten = 5;
    p.Regels[1].PlanningsDatum = "01042022";
    p.Medium = "p";
    BewaarPlanning(p, s, "HlvUitSchatVelden");
    // Saving uses up the copy: it must be filled again with VulPlanning before another save has
    // effect.
    EXPECT_FALSE(p.Geladen);
    EXPECT_EQ(TaakVeld(a, 300, "Werklast"), 125);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteMedium = 'p' AND KlantID = " +
                     std::to_string(k)),
              1)
        << "a medium change alone reaches the year row";
    BewaarPlanning(p, s, "HlvUitSchatVelden"); // not loaded: nothing happens
}

class ZetMedewerkerTest : public StatusPageTest {
protected:
    // Makes oud the first assistant in three places: the year row, the link between client and
    // user, and task 300. Each test calls this first, because the IDs are 0 until then.
    void Opzet()
    {
        KantoorDatabase();
        oud = Gebruiker("oud");
        nieuw = Gebruiker("nieuw");
        klant = Klant("Rol BV");
        a = Aangifte(klant, 2021);
        // Sets who gets each task. The second entry gives task 300 to the first assistant, while
        // the first leaves task 200 to be assigned by hand; the tests below rely on that
        // difference.
        PlanningInstellingen().AssAcc = {aaZelfToewijzen, aa1eAssistent, aa1eAssistent, aaAccordant, aaZelfToewijzen};
        BewaarPlanningInstellingen();
        status.VulstatusObject(a, 0);
        Sql("UPDATE HlvUitSchatVelden SET AssistentID = ? WHERE KlantID = ? AND Jaar = 2021", {oud, klant});
        KoppelKlantenGebruikers(klant, oud, 'a');
        Taak(a, 300, true, oud);
    }
    // Reads the table instead of the record in memory, so a change that was rolled back shows as
    // undone.
    std::int64_t Assistent()
    {
        return Waarde("SELECT AssistentID FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = " +
                      std::to_string(klant));
    }
    std::int32_t oud = 0, nieuw = 0, klant = 0, a = 0;
    TStatusObject status;
    TPlanningKopie planning;
    UitschatveldenRec kopie;
};
HALVORIN_BEIDE_ENGINES(ZetMedewerkerTest);

TEST_P(ZetMedewerkerTest, NewFirstAssistantTakesHisTasksAndTheOldOneIsUnlinked)
{
    Opzet();
    // The 1 selects the first assistant. One call has to update the year row, the caller's copy,
    // the assigned tasks and the client links together.
    ZetMedewerkerInJaar(status, planning, klant, nieuw, 1, "HlvUitSchatVelden", 2021, kopie);
    EXPECT_EQ(Assistent(), nieuw);
    EXPECT_EQ(kopie.AssistentID, nieuw);
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), nieuw);
    // Only requires that the task did not go to nieuw; whoever else holds it is left open.
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID") == nieuw, false) << "Voorbereiden is assigned by hand";
    EXPECT_FALSE(IsKlantVanGebruiker(klant, oud));
}

TEST_P(ZetMedewerkerTest, AFailureHalfwayChangesNothing)
{
    Opzet();
    // Both triggers refuse the delete of a client link, the step that unlinks oud. PostgreSQL
    // needs a separate function for this; SQLite can raise the error inside the trigger.
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'geweigerd'; END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER geen_delete BEFORE DELETE ON HlvKlantenGebruikers FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        Sql("CREATE TRIGGER geen_delete BEFORE DELETE ON HlvKlantenGebruikers BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    }
    // Any exception type will do, since the engines report the refusal in their own way. What
    // counts is that year row, task and link all still point to oud afterwards.
    EXPECT_ANY_THROW(ZetMedewerkerInJaar(status, planning, klant, nieuw, 1, "HlvUitSchatVelden", 2021, kopie));
    EXPECT_EQ(Assistent(), oud);
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), oud);
    EXPECT_TRUE(IsKlantVanGebruiker(klant, oud));
}

TEST_P(ZetMedewerkerTest, ALockedYearRowRefuses)
{
    Opzet();
    // Marks the year row as in use by nieuw, whose name must then appear in the message.
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ? WHERE KlantID = ?", {nieuw, klant});
    try {
        ZetMedewerkerInJaar(status, planning, klant, nieuw, 2, "HlvUitSchatVelden", 2021, kopie);
        // Reached only when the call returns normally; without this line a missing refusal would
        // go unnoticed here.
        ADD_FAILURE() << "no exception";
    } catch (const ERecordIsLocked& e) {
        EXPECT_EQ(std::string(e.what()), "Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\nnieuw");
    }
    EXPECT_EQ(Assistent(), oud);
}

} // namespace
} // namespace halvorin::testing
