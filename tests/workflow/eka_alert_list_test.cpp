// The alert list's query on both engines, its row colours and calculated texts, the settings dialog's
// decisions and the saving of its settings, and the status letters of the comparison window.

#include "workflow_fixture.h"

#include "database/client_lists.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "platform/ado/ado_connection.h"
#include "workflow/eka_alert.h"
#include "workflow/eka_alert_list.h"

#include <QTemporaryDir>

#include <map>
#include <set>
#include <sys/stat.h>

namespace halvorin::testing {
namespace {

// Checks the alert list and its settings against a fixed today, so that ages in days come out the
// same whenever the tests run. The database tests insert alerts dated back from that day, build
// the list's SQL from a choice record, run it and compare the IDs and names that come back. The
// other tests need no database: they call the functions for colours, sort fields, status codes and
// dialog state directly, and save settings to ini files in a temporary folder. Within a test the
// choice or source record is reused, so each step builds on the values set before it.
const double kVandaag = CodeerDatum(2022, 6, 1);

class EkaAlertLijstTest : public WerkstroomTest {
protected:
    // The defaults give a row the list accepts, so a test names only what should keep a row out.
    // The age is subtracted from the fixed day: dagenOud 10 gives 22 May 2022. The returned ID
    // identifies the row in the expected sets.
    std::int32_t Eka(std::int32_t klant, int status, int dagenOud, int soort = 4, int flag = 1,
                     const std::string& becon = "123456")
    {
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Aanslagsoort, BelastingSoort, BelastingCode, Belastingjaar, "
            "Dagtekening, Gelezen, Status, Flag, BECONnr) VALUES (?, '123456789V1601', 'VRL', ?, 'VI', 2021, ?, 0, ?, "
            "?, ?)",
            {klant, soort, ado::Value::DatumTijd(kVandaag - dagenOud), status, flag, becon});
        return LaatsteID("HlvEKA");
    }
    // A null infix leaves the column out of the insert, so that it is stored as NULL; an empty
    // string would be a different case. The client row comes first because its ID links the
    // person's row to it.
    std::int32_t Persoon(const std::string& achternaam, const char* voorvoegsels)
    {
        Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'p')");
        const std::int32_t id = LaatsteID("HlvKlanten");
        if (voorvoegsels)
            Sql("INSERT INTO HlvPersonen (KlantID, Achternaam, Voorvoegsels) VALUES (?, ?, ?)",
                {id, achternaam, std::string(voorvoegsels)});
        else
            Sql("INSERT INTO HlvPersonen (KlantID, Achternaam) VALUES (?, ?)", {id, achternaam});
        return id;
    }
    // The IDs and names the list shows.
    std::map<std::int32_t, std::string> Lijst(const TEkaAlertLijstKeuze& keuze)
    {
        std::vector<ado::Value> parameters;
        // This call fills the parameters as well as returning the text, so it has to run before
        // the query. The ordering is appended behind it, which requires that the text does not end
        // in an ORDER BY of its own.
        const std::string sql = EkaAlertLijstSql(keuze, parameters);
        const ado::QueryResult r = Module().Verbinding()->Query(sql + " ORDER BY HlvEKA.ID", parameters);
        std::map<std::int32_t, std::string> uit;
        // The columns are found by name, so the select list may change its order without breaking
        // the tests.
        const int id = r.ColumnIndex("ID"), naam = r.ColumnIndex("Naam");
        for (const auto& rij : r.rows)
            uit[static_cast<std::int32_t>(rij[static_cast<std::size_t>(id)].AsInteger())] =
                rij[static_cast<std::size_t>(naam)].AsText();
        return uit;
    }
    static std::set<std::int32_t> IDs(const std::map<std::int32_t, std::string>& lijst)
    {
        std::set<std::int32_t> ids;
        for (const auto& [id, naam] : lijst)
            ids.insert(id);
        return ids;
    }
};
HALVORIN_BEIDE_ENGINES(EkaAlertLijstTest);

TEST_P(EkaAlertLijstTest, TheBoxesWidenTheListButNeverToPrefilledDataOrDeletedRows)
{
    KantoorDatabase();
    const std::int32_t gebruiker = Gebruiker("jan");
    const std::int32_t eigen = Klant("Bakkerij De Korst BV");
    const std::int32_t persoon = Persoon("Vries", "de");
    const std::int32_t zonder = Persoon("Jansen", nullptr); // no infix: the name must not go empty
    const std::int32_t vreemd = Klant("Ander Kantoor BV");
    for (const std::int32_t k : {eigen, persoon, zonder})
        KoppelKlantenGebruikers(k, gebruiker, 'j');

    const std::int32_t nieuw = Eka(eigen, 1, 10);
    const std::int32_t oud = Eka(eigen, 1, 50);
    std::set<std::int32_t> beoordeeld;
    // These statuses are hidden from the plain list even though the rows are only 5 days old. They
    // come back once the archive is included.
    for (const int status : {6, 10, 17, 20, 25, 999})
        beoordeeld.insert(Eka(eigen, status, 5));
    Eka(eigen, 1, 5, 8);    // pre-filled return data
    Eka(eigen, 1, 5, 4, 0); // deleted
    const std::int32_t vanPersoon = Eka(persoon, 3, 1);
    const std::int32_t vanZonder = Eka(zonder, 3, 1);
    const std::int32_t ander = Eka(vreemd, 1, 1, 4, 1, "999999");

    TEkaAlertLijstKeuze keuze;
    keuze.GebruikerID = gebruiker;
    // The fraction of a date value is the time of day, here 16:48. The list gets a moment rather
    // than a bare date, as it would from a clock.
    keuze.Vandaag = kVandaag + 0.7;
    const auto gewoon = Lijst(keuze);
    // Left out are the row of 50 days, the reviewed statuses, the pre-filled and deleted rows and
    // the client that is not on jan's list.
    EXPECT_EQ(IDs(gewoon), (std::set<std::int32_t>{nieuw, vanPersoon, vanZonder}));
    EXPECT_EQ(gewoon.at(nieuw), "Bakkerij De Korst BV");
    EXPECT_EQ(gewoon.at(vanPersoon), "Vries, de ");
    // The name is built as surname, comma, blank, infix, blank, so an empty infix leaves two
    // blanks. A NULL in an SQL concatenation can make the whole result NULL, which would lose the
    // surname too.
    EXPECT_EQ(gewoon.at(vanZonder), "Jansen,  ");

    keuze.InclusiefArchief = keuze.Verlopen = true;
    std::set<std::int32_t> alles{nieuw, oud, vanPersoon, vanZonder};
    alles.insert(beoordeeld.begin(), beoordeeld.end());
    // Both boxes are on, yet the pre-filled and the deleted row stay out: no choice in this test
    // brings them back.
    EXPECT_EQ(IDs(Lijst(keuze)), alles);

    // All clients, and those of the office's BECON number.
    keuze.WelkeEKAs = 2;
    alles.insert(ander);
    EXPECT_EQ(IDs(Lijst(keuze)), alles);
    keuze.WelkeEKAs = 1;
    keuze.KantoorBECONnr = "999999";
    // Only the row of the other client carries this number. The personal list plays no part here,
    // since none of jan's own clients show up.
    EXPECT_EQ(IDs(Lijst(keuze)), std::set<std::int32_t>{ander});
    // A user held to his personal list never sees more.
    keuze.AlleenPersoonlijkeKlanten = true;
    // The office number still matches this row, but its client is not linked to the user. The
    // restriction has to win over the wider choice.
    EXPECT_EQ(IDs(Lijst(keuze)).count(ander), 0u);
}

TEST(EkaAlertLijst, RowColoursFollowTheAgeAndTheStatus)
{
    struct Geval {
        int dagenOud;
        int status;
        TEkaRijKleur kleur;
    } const gevallen[] = {
        {43, 1, TEkaRijKleur::Grijs},        {42, 20, TEkaRijKleur::Normaal},
        {33, 1, TEkaRijKleur::Waarschuwing}, {33, 9, TEkaRijKleur::Waarschuwing},
        {33, 10, TEkaRijKleur::Normaal},     {32, 5, TEkaRijKleur::Normaal},
        {0, 7, TEkaRijKleur::Normaal},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.dagenOud) + " " + std::to_string(g.status));
        // With a term of 10 days the warning starts at age 33: 42 - 33 leaves 9 days, while 42 -
        // 32 leaves exactly 10 and stays normal. At 43 the row turns grey. Status 9 still warns
        // and status 10 no longer does.
        EXPECT_EQ(EkaAlertRijKleur(kVandaag - g.dagenOud, g.status, kVandaag, 10), g.kleur);
    }
    EXPECT_EQ(EkaUitersteBetaaldatumTekst("31-07-2022\x01\x7F\r\n"), "31-07-2022");
    // A shown column need not be the field to sort on: the status picture sorts by Status, and the
    // second argument decides whether Naam becomes Bedrijfsnaam.
    EXPECT_EQ(EkaAlertSorteerVeld("StatusPic", false), "Status");
    EXPECT_EQ(EkaAlertSorteerVeld("Naam", true), "Bedrijfsnaam");
    EXPECT_EQ(EkaAlertSorteerVeld("Naam", false), "Naam");
}

TEST(EkaAlertLijst, StatusLettersGiveTheirCodesAndAnUnknownLetterZero)
{
    // The capital K shows that an upper-case letter is accepted too. An empty text gives 0, just
    // like an unknown letter.
    const std::pair<const char*, int> gevallen[] = {{"n", 1}, {"K", 3}, {"w", 5}, {"o", 6},  {"a", 20},
                                                   {"g", 999}, {"i", 10}, {"z", 0}, {"", 0}};
    for (const auto& [letter, code] : gevallen)
        EXPECT_EQ(GekozenStatus(letter), code) << letter;
}

TEST(EkaAlertInstellingenStand, OnlyAnAdministratorWithAWritableCentralFileSetsItForEveryone)
{
    TEkaAlertInstellingenBron bron;
    bron.NetwerkIniOpen = true;
    bron.NetwerkHeeftSectie = true;
    bron.KantoorBECONnr = "123456";
    bron.WelkeEKAs = 2;

    auto s = BepaalEkaAlertInstellingenStand(bron);
    EXPECT_TRUE(s.GlobaalZichtbaar);
    EXPECT_TRUE(s.GlobaalAangevinkt);
    EXPECT_FALSE(s.GlobaalIngeschakeld);
    EXPECT_FALSE(s.OkIngeschakeld);
    EXPECT_FALSE(s.AlertsIngeschakeld);
    EXPECT_EQ(s.Melding, "U heeft geen rechten om deze instellingen te wijzigen");
    ASSERT_EQ(s.Keuzes.size(), 2u); // "Alle SBA's" is gone for a non-administrator
    EXPECT_EQ(s.Keuzes[1], "Beconnummer van het kantoor van de gebruiker");
    // Choice 2 was stored, but only entries 0 and 1 are left. The selection falls back to the
    // first entry and not to the nearest one.
    EXPECT_EQ(s.GekozenKeuze, 0);

    bron.DbBeheerder = bron.NetwerkSchrijfbaar = true;
    s = BepaalEkaAlertInstellingenStand(bron);
    EXPECT_TRUE(s.GlobaalIngeschakeld);
    EXPECT_TRUE(s.OkIngeschakeld);
    EXPECT_EQ(s.Keuzes.size(), 3u);
    EXPECT_EQ(s.GekozenKeuze, 2);
    EXPECT_EQ(s.Melding, "");

    bron.NetwerkIniOpen = false;
    bron.KantoorBECONnr.clear();
    s = BepaalEkaAlertInstellingenStand(bron);
    EXPECT_FALSE(s.GlobaalZichtbaar);
    EXPECT_EQ(s.Keuzes[1], "Beconnummer ");
    // A missing office number only produces a message. OK stays enabled, so the other settings can
    // still be saved.
    EXPECT_EQ(s.Melding, "Voor het huidige kantoor is geen BECON-nummer opgegeven");
    EXPECT_TRUE(s.OkIngeschakeld);

    bron.HeeftEkaRechten = false;
    bron.KantoorRegel = "123456  Kantoor Oost";
    bron.AlleenPersoonlijkeKlanten = true;
    s = BepaalEkaAlertInstellingenStand(bron);
    // The office number is still empty at this point, so the message about rights takes precedence
    // over the one about the missing number. It also disables OK, even for an administrator.
    EXPECT_EQ(s.Melding, "Geen rechten op SBA's van kantoor 123456  Kantoor Oost");
    EXPECT_FALSE(s.OkIngeschakeld);
    EXPECT_FALSE(s.KeuzeIngeschakeld);
    EXPECT_FALSE(s.KlantenIngeschakeld);
    EXPECT_FALSE(s.KlantenZichtbaar);
}

TEST(EkaAlertInstellingenBewaren, ForEveryoneAndBackForTheUserAlone)
{
    // Declared before the ini files, so it is destroyed after them and its folder exists as long
    // as they do.
    QTemporaryDir map;
    const std::string g = map.filePath("gebruiker.ini").toStdString(), n = map.filePath("netwerk.ini").toStdString();
    TIniFile gebruiker(g), netwerk(n);
    // Gives the user a section of his own, so that its removal by the first save can be seen.
    gebruiker.WriteString("EkaAlert", "DagenTermijn", "7");
    TEkaAlertWaarden w;
    w.NieuweEKAs = true;
    w.Dagen = "14";
    w.WelkeEKAs = 1;
    std::string fout;
    ASSERT_TRUE(BewaarEkaAlertInstellingen(w, true, &gebruiker, &netwerk, fout)) << fout;
    EXPECT_FALSE(gebruiker.SectionExists("EkaAlert"));
    EXPECT_EQ(netwerk.ReadInteger("EkaAlert", "DagenTermijn", 0), 14);
    EXPECT_EQ(netwerk.ReadInteger("EkaAlert", "WelkeEKAs", 0), 1);
    EXPECT_TRUE(netwerk.ReadBool("EkaAlert", "NieuweEKAs", false));

    // Unticking "for all users" removes the central section; an empty days field deletes the key.
    w.Dagen.clear();
    ASSERT_TRUE(BewaarEkaAlertInstellingen(w, false, &gebruiker, &netwerk, fout)) << fout;
    // The central section has to go completely: when the settings are read it wins as a whole, and
    // would keep hiding what the user saved for himself.
    EXPECT_FALSE(netwerk.SectionExists("EkaAlert"));
    EXPECT_TRUE(gebruiker.SectionExists("EkaAlert"));
    EXPECT_FALSE(gebruiker.ValueExists("EkaAlert", "DagenTermijn"));
    // The default of 10 comes back because the key is absent; a 7 or a 14 would be a leftover from
    // the earlier steps.
    EXPECT_EQ(gebruiker.ReadInteger("EkaAlert", "DagenTermijn", 10), 10);
}

TEST(EkaAlertInstellingenBewaren, AFailingCentralWriteIsReportedWithItsReason)
{
    QTemporaryDir map;
    // A folder where the central file should be: no write can replace it, whoever runs the test.
    const std::string bezet = map.filePath("netwerk.ini").toStdString();
    ASSERT_EQ(::mkdir(bezet.c_str(), 0700), 0);
    TIniFile gebruiker(map.filePath("gebruiker.ini").toStdString());
    // Creating the object on a folder is not where the failure shows. It has to come back from the
    // save, as false with a text in fout.
    TIniFile netwerk(bezet);
    std::string fout;
    EXPECT_FALSE(BewaarEkaAlertInstellingen(TEkaAlertWaarden{}, true, &gebruiker, &netwerk, fout));
    // Two files take part in the save, so the message has to say that the central one failed.
    EXPECT_NE(fout.find("het centrale instellingenbestand"), std::string::npos) << fout;
    EXPECT_GT(fout.size(), fout.find(":\r\n") + 3) << fout; // the reason follows
}

} // namespace
} // namespace halvorin::testing
