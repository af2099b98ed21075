// Roles, document groups and rights: the unsecured database (every right) on both engines, and the secured
// server with its owner and logins in different groups.

#include "database/office_database_fixture.h"

#include "database/database_rights.h"
#include "database/database_settings.h"
#include "database/document_files.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace halvorin::testing {
namespace {

class DocumentgroepTest : public DocumentgroepenTest {
protected:
    // A login needs both parts: the server role to connect with, and the row in HlvGebruikers from
    // which GebruikerID() gets its ID. PostgreSQL roles belong to the whole server, not to one
    // database, so tests running side by side need names that do not collide.
    std::string MaakLogin(const std::string& basis, const std::vector<std::string>& rollen)
    {
        const std::string login = Uniek(basis);
        MaakServerLogin(login, rollen);
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES (?)", {login});
        return login;
    }

    // The at() calls throw when the login has no row, so a missing user stops the test instead of
    // giving a random ID.
    std::int64_t GebruikerID(const std::string& login)
    {
        return Module().Verbinding()->Query("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = ?", {login})
            .rows.at(0).at(0).AsInteger();
    }

    // This makes a row that names a storage table but has no contents, enough for the checks on
    // rights and filters. The table need not exist, which one test below uses.
    std::int64_t MaakDocument(const std::string& blobtabel)
    {
        Sql("INSERT INTO HlvDocumenten (Flag, Blobtabel) VALUES (1, ?)", {blobtabel});
        return Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvDocumenten", {}).rows[0][0].AsInteger();
    }
};

TEST_P(DocumentgroepTest, UnsecuredDatabaseGrantsEveryRightWithoutGroups)
{
    THlvDataModule& m = KantoorDatabase();
    // Velden() gives 4 for PostgreSQL; with 1 here the same server database is treated as
    // unsecured. SQLite keeps the 2 that Velden() gives.
    m.ConStrInfo().dbAuthentication = OpPostgres() ? 1 : 2;
    m.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
    EXPECT_EQ("Standaardopslagtabel", GetHuidigeOpslagtabel(m));
    EXPECT_EQ("Standaardopslagtabel", GetAlgemeneOpslagtabel(m));
    EXPECT_TRUE(IsZokOp(m) && IsQobOp(m) && IsLijstOp(m) && IsNAWOp(m));
    // The table, the user, the document and the IDs named here are not made by this test; the
    // right is granted all the same.
    EXPECT_TRUE(RechtOpOpslagtabel(m, "HlvB_welke", "iemand"));
    EXPECT_TRUE(RechtOpDocument(m, 12345, 999));
    // The old contents show that the filter is really emptied, not just left alone. The list below
    // starts filled for the same reason.
    std::string filter = "oud";
    OpslagtabelFilter(m, filter);
    EXPECT_EQ("", filter);
    std::vector<std::string> lijst{"oud"};
    EXPECT_FALSE(GetUserAccounts(m, "Algemeen", lijst, false, true));
    EXPECT_TRUE(lijst.empty());
    // Choosing another table has no effect without document groups: the standard table stays the
    // current one.
    SetHuidigeOpslagtabel(m, "HlvB_welke");
    EXPECT_EQ("Standaardopslagtabel", GetHuidigeOpslagtabel(m));
    BepaalAutoFilter(m);
    EXPECT_FALSE(GebruikPersoonlijkeKlantenlijst(m) || IsLijstOperator(m) || IsNAWOperator(m));
    EXPECT_TRUE(GrantDeleteOnKoppeltabellen(m));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

// A storage table name from a row reaches SQL only when it names an existing storage table, quoted.
TEST_P(DocumentgroepTest, StorageTableNameForSqlOnlyForExistingStorageTables)
{
    // The name is passed with spaces around it and in lower case, so the lookup has to trim it and
    // ignore case. What comes back is the spelling of the catalogue in double quotes, as a quoted
    // name must match exactly.
    THlvDataModule& m = KantoorDatabase();
    // As the catalogue spells it: the server folds unquoted names to lower case.
    EXPECT_EQ(OpPostgres() ? "\"standaardopslagtabel\"" : "\"Standaardopslagtabel\"",
              OpslagtabelVoorSql(m, " standaardopslagtabel "));
    if (OpPostgres()) {
        EXPECT_EQ("\"hlvb_er_zokop\"", OpslagtabelVoorSql(m, "HlvB_er_zokop"));
    }
    // There are two kinds of refusal. A name without the HlvB_ prefix, or with nothing after it,
    // is invalid at once, even when such a table exists, like HlvKlanten. A name that has the
    // prefix and more is looked up and reported as not found; the one with a quote and a DROP in
    // it takes that path too.
    const struct {
        const char* naam;
        const char* fout;
    } gevallen[] = {
        {"HlvKlanten", "Ongeldige opslagtabel: HlvKlanten"},
        {"HlvB_", "Ongeldige opslagtabel: HlvB_"},
        {"", "Ongeldige opslagtabel: "},
        {"HlvB_x\"; DROP TABLE HlvKlanten; --", "Tabel HlvB_x\"; DROP TABLE HlvKlanten; -- niet gevonden in de database"},
        {"HlvB_bestaatniet", "Tabel HlvB_bestaatniet niet gevonden in de database"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        try {
            OpslagtabelVoorSql(m, geval.naam);
            // This is reached only when no exception came. It records the failure and lets the
            // loop go on with the next name.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(geval.fout, std::string(e.what()));
        }
    }
    // The DROP inside the refused name was not executed.
    EXPECT_TRUE(m.Verbinding()->FindTable("HlvKlanten").size() > 0);
}

// Secured databases exist only on the server.
class ServerDocumentgroepTest : public DocumentgroepTest {};

TEST_P(ServerDocumentgroepTest, ServerVersionAndRoleColumn)
{
    THlvDataModule& m = KantoorDatabase();
    EXPECT_EQ(15, m.SQLversie);
    EXPECT_EQ("RoleName", RolKolom);
    // With the field overwritten, GetSQLversie() can give 15 only by finding it out again.
    m.SQLversie = -1;
    EXPECT_EQ(15, GetSQLversie(m));
}

TEST_P(ServerDocumentgroepTest, WithoutGroupsNoDocumentGroupIsFound)
{
    THlvDataModule& m = KantoorDatabase();
    std::vector<std::string> lijst;
    // The last argument leaves er_zokop out of the list. Without groups the function returns false
    // and puts the explanation in LaatsteFout; rfind with position 0 below tests that the text
    // starts with the given words. GetDocumentgroepen() throws in the same situation.
    EXPECT_FALSE(GetUserAccounts(m, m.HuidigeGebruiker.Gebruikersnaam, lijst, false, true));
    // What the administrator does here: the group statements of the README, no program that is not ours.
    EXPECT_EQ(0u, m.LaatsteFout.rfind("Geen opslagtabellen gevonden in beveiligde database.\r\n", 0)) << m.LaatsteFout;
    EXPECT_NE(std::string::npos, m.LaatsteFout.find("Document groups on the office server")) << m.LaatsteFout;
    EXPECT_EQ(std::string::npos, m.LaatsteFout.find("QobWin")) << m.LaatsteFout;
    EXPECT_THROW(GetDocumentgroepen(m), std::runtime_error);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // er_zokop's own table counts when it is not left out.
    EXPECT_TRUE(GetUserAccounts(m, m.HuidigeGebruiker.Gebruikersnaam, lijst, false, false));
    EXPECT_EQ(std::vector<std::string>{"er_zokop"}, lijst);
}

TEST_P(ServerDocumentgroepTest, RolesGroupsAndFiltersPerLogin)
{
    THlvDataModule& beheerder = KantoorDatabase();
    const std::string a = MaakGroep("ga"), b = MaakGroep("gb"), c = MaakGroep("gc");
    const std::string een = MaakLogin("een", {"er_zokop", a});
    const std::string drie = MaakLogin("drie", {"er_lijstop", a, b, c});
    const std::string geen = MaakLogin("geen", {});
    // Together with the next two lines this makes four documents, one in each group and one in
    // er_zokop. The filter of a login with one group must find 1 of them, and that of a login with
    // three groups 3.
    const std::int64_t docA = MaakDocument("HlvB_" + a), docB = MaakDocument("HlvB_" + b);
    MaakDocument("HlvB_" + c);
    MaakDocument("HlvB_er_zokop");

    // The owner administers the database: every group for himself, another login's groups for that login.
    std::vector<std::string> lijst;
    ASSERT_TRUE(GetUserAccounts(beheerder, beheerder.HuidigeGebruiker.Gebruikersnaam, lijst, false, true));
    EXPECT_EQ((std::vector<std::string>{a, b, c}), lijst);
    // The spaces around the name are trimmed before the lookup.
    ASSERT_TRUE(GetUserAccounts(beheerder, " " + een + " ", lijst, false, true));
    EXPECT_EQ(std::vector<std::string>{a}, lijst);
    EXPECT_FALSE(GetUserAccounts(beheerder, geen, lijst, false, true));
    // A find result of 0 means that the message begins with this text. It names the user and
    // further on gives the GRANT statement that would help.
    EXPECT_EQ(0u, beheerder.LaatsteFout.find("Geen documentgroep voor gebruiker " + geen + " gevonden\r\n")) << beheerder.LaatsteFout;
    EXPECT_NE(std::string::npos, beheerder.LaatsteFout.find("GRANT <documentgroep> TO " + geen + ";"));
    // A name of spaces alone is refused with its own message, not reported as a user without
    // groups.
    EXPECT_FALSE(GetUserAccounts(beheerder, "  ", lijst, false, true));
    EXPECT_EQ("GetUserAccounts: Username is leeg", beheerder.LaatsteFout);
    EXPECT_TRUE(IsZokOp(beheerder) && IsNAWOp(beheerder));
    // The administrator's own right comes first, whoever the user is.
    EXPECT_TRUE(RechtOpDocument(beheerder, GebruikerID(een), docB));
    EXPECT_TRUE(GrantDeleteOnKoppeltabellen(beheerder));
    // The IDs are read here, while the owner is still logged in; the blocks below go on under
    // other logins.
    const std::int64_t idEen = GebruikerID(een), idDrie = GebruikerID(drie);

    {
        SCOPED_TRACE("one group");
        THlvDataModule& m = AlsLogin(een);
        EXPECT_TRUE(IsZokOp(m));
        EXPECT_FALSE(IsLijstOp(m) || IsQobOp(m) || IsNAWOp(m));
        EXPECT_EQ(std::vector<std::string>{a}, GetDocumentgroepen(m));
        std::string filter;
        OpslagtabelFilter(m, filter);
        // One group gives one condition in parentheses. Several are joined with OR inside an extra
        // pair, so the filter stays one unit when it is combined with other conditions. The names
        // must come in the order a, b, c for the text to match.
        EXPECT_EQ("(HlvDocumenten.Blobtabel = 'HlvB_" + a + "')", filter);
        EXPECT_EQ(1, Aantal("HlvDocumenten", filter));
        EXPECT_TRUE(RechtOpDocument(m, idEen, docA));
        EXPECT_FALSE(RechtOpDocument(m, idEen, docB));
        EXPECT_TRUE(RechtOpOpslagtabel(m, "er_zokop", ""));
        // The leading space and the lower case prefix are accepted, and the current table is then
        // given in the usual spelling.
        SetHuidigeOpslagtabel(m, " hlvb_" + a);
        EXPECT_EQ("HlvB_" + a, GetHuidigeOpslagtabel(m));
        try {
            SetHuidigeOpslagtabel(m, "HlvB_" + b);
            ADD_FAILURE() << "foreign group accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("Geen rechten op documentgroep " + b, std::string(e.what()));
        }
        // The refused choice left the earlier one in place.
        EXPECT_EQ("HlvB_" + a, GetHuidigeOpslagtabel(m));
        // Another user's groups are read for that user.
        EXPECT_TRUE(RechtOpOpslagtabel(m, c, drie));
        EXPECT_FALSE(RechtOpOpslagtabel(m, c, een));
        EXPECT_TRUE(scherm_->Meldingen().empty());

        // The server itself refuses another group's table.
        Sql("INSERT INTO HlvB_" + a + " (Blob, DocumentID) VALUES (?, ?)", {ado::Value::Blob("inhoud"), docA});
        EXPECT_EQ(1, Aantal("HlvB_" + a));
        // This count goes straight to the server, past the module's own checks on rights, and
        // fails there because the login is no member of group b.
        EXPECT_THROW(Aantal("HlvB_" + b), ado::AdoError);
    }
    {
        SCOPED_TRACE("three groups");
        THlvDataModule& m = AlsLogin(drie);
        EXPECT_TRUE(IsLijstOp(m));
        EXPECT_FALSE(IsZokOp(m));
        std::string filter;
        OpslagtabelFilter(m, filter);
        EXPECT_EQ("((HlvDocumenten.Blobtabel = 'HlvB_" + a + "') OR (HlvDocumenten.Blobtabel = 'HlvB_" + b +
                      "') OR (HlvDocumenten.Blobtabel = 'HlvB_" + c + "'))",
                  filter);
        EXPECT_EQ(3, Aantal("HlvDocumenten", filter));
        EXPECT_TRUE(RechtOpDocument(m, idDrie, docB));
        // A document in er_zokop exists, but this login does not have that role, so it falls
        // outside the filter and the right is refused.
        EXPECT_FALSE(RechtOpOpslagtabel(m, "er_zokop", ""));
    }
}

TEST_P(ServerDocumentgroepTest, RightOnDocumentRefusedWhenTheTestCannotBeMade)
{
    KantoorDatabase();
    const std::string a = MaakGroep("ga");
    const std::string een = MaakLogin("een", {a});
    const std::int64_t id = GebruikerID(een);
    // A document whose storage table is gone.
    const std::int64_t weg = MaakDocument("HlvB_weg");
    THlvDataModule& m = AlsLogin(een);
    // These are three refusals with different causes: an unknown document, an unknown user and a
    // missing storage table. The first two are shown as errors with the cause in parentheses at
    // the end; the third gives no message, which is why two are expected below.
    EXPECT_FALSE(RechtOpDocument(m, id, 987654));
    EXPECT_FALSE(RechtOpDocument(m, 987654, weg));
    EXPECT_FALSE(RechtOpDocument(m, id, weg));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_THAT(meldingen[0].tekst,
                ::testing::StartsWith("Het nagaan van uw recht op het document is niet gelukt.\r\n"));
    EXPECT_THAT(meldingen[0].tekst, ::testing::EndsWith("\r\n\r\n(Document met ID = 987654 niet gevonden)"));
    EXPECT_THAT(meldingen[1].tekst, ::testing::EndsWith("\r\n\r\n(Gebruiker met ID = 987654 niet gevonden)"));
    EXPECT_EQ(mtError, meldingen[0].dialoogSoort);
}

TEST_P(ServerDocumentgroepTest, AutoFilterFlags)
{
    THlvDataModule& beheerder = KantoorDatabase();
    const std::string a = MaakGroep("ga");
    const std::string gewoon = MaakLogin("gewoon", {a});
    const std::string lijst = MaakLogin("lijst", {a, "er_lijstop"});
    const std::string naw = MaakLogin("naw", {a, "er_nawop"});

    // Without HlvAutoFilter: the password auto-filter, for anyone but an administrator.
    BepaalAutoFilter(beheerder);
    EXPECT_FALSE(beheerder.AutoFilterDatabase || GebruikPersoonlijkeKlantenlijst(beheerder));
    // The owner stores the password in the database, where the logins that follow find it. For the
    // owner himself the filter stays off even now.
    IniWriteString(beheerder, "Algemeen", "WantAutoFilterPassWord", "geheim");
    BepaalAutoFilter(beheerder);
    EXPECT_FALSE(beheerder.AutoFilterWachtwoord || GebruikPersoonlijkeKlantenlijst(beheerder));
    {
        THlvDataModule& m = AlsLogin(gewoon);
        BepaalAutoFilter(m);
        EXPECT_TRUE(m.AutoFilterWachtwoord && m.AutoFilterWachtwoordGezet);
        EXPECT_TRUE(GebruikPersoonlijkeKlantenlijst(m));
        EXPECT_FALSE(IsLijstOperator(m) || IsNAWOperator(m));
    }

    // With HlvAutoFilter: the roles decide.
    Direct()->Execute("CREATE TABLE HlvAutoFilter (ID INTEGER)", {});
    // HlvAutoFilter has just been made without rows: that it exists is enough to switch from the
    // password to the roles, although the password is still stored. With er_lijstop the login
    // loses the personal list; with er_nawop it keeps it, like a login without either role.
    const struct {
        std::string login;
        bool lijstOperator, nawOperator, persoonlijk;
    } gevallen[] = {
        {gewoon, false, false, true},
        {lijst, true, false, false},
        {naw, false, true, true},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.login);
        THlvDataModule& m = AlsLogin(geval.login);
        BepaalAutoFilter(m);
        EXPECT_TRUE(m.AutoFilterDatabase);
        EXPECT_FALSE(m.AutoFilterWachtwoord);
        EXPECT_EQ(geval.lijstOperator, IsLijstOperator(m));
        EXPECT_EQ(geval.nawOperator, IsNAWOperator(m));
        EXPECT_EQ(geval.persoonlijk, m.PersoonlijkeLijst);
    }
}

// The file choice of the document store, answering with one file.
class TVasteKiezer : public TBestandKiezer {
public:
    explicit TVasteKiezer(std::string bestand) : bestand_(std::move(bestand)) {}
    // The arguments are ignored and true is returned, so a cancelled store in the test below comes
    // from the choice of group, not from here.
    bool Kies(const std::string&, const std::string&, const std::string&, const std::string&,
              std::string& gekozen) override
    {
        gekozen = bestand_;
        return true;
    }

private:
    std::string bestand_;
};

// Documents of two groups: a member of one opens only the documents of his own group (the server refuses the
// other group's table as well); a member of both chooses the group a stored file goes into.
TEST_P(ServerDocumentgroepTest, DocumentsOfTwoGroupsPerLogin)
{
    KantoorDatabase();
    const std::string a = MaakGroep("ga"), b = MaakGroep("gb");
    const std::string een = MaakLogin("een", {a});
    const std::string beide = MaakLogin("beide", {a, b});
    // The contents are the file name itself, so a later comparison shows which document was read.
    // BergDocument() fills in rec.ID, which the lambda returns.
    auto berg = [](const std::string& groep, const std::string& naam) {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = "ASCII-tekst";
        rec.Blobtabel = "HlvB_" + groep;
        TMemoryStream s;
        s.Write(naam.data(), naam.size());
        BergDocument(rec, "", &s);
        return rec.ID;
    };
    const std::int32_t docA = berg(a, "van-a.txt"), docB = berg(b, "van-b.txt");

    {
        THlvDataModule& m = AlsLogin(een);
        // The right on a document is tested by user ID, so the current user must carry the ID of
        // his row in HlvGebruikers.
        m.HuidigeGebruiker.ID = static_cast<std::int32_t>(GebruikerID(een));
        HlvDocumentenRec rec;
        TMemoryStream s;
        std::string melding;
        // A refusal returns false, names the user and the group in melding and leaves the stream
        // empty, so the same stream can take the next document.
        EXPECT_FALSE(OpenDocumentInStream(docB, s, false, melding, false, rec));
        EXPECT_EQ(een + " heeft geen rechten op de documentgroep " + b, melding);
        EXPECT_EQ(0u, s.Size());
        ASSERT_TRUE(OpenDocumentInStream(docA, s, false, melding, true, rec)) << melding;
        EXPECT_EQ("van-a.txt", std::string(s.Memory().begin(), s.Memory().end()));
    }

    // Put in group b while his program runs: the next list shows b's documents, and he opens them.
    {
        THlvDataModule& m = AlsLogin(een);
        m.HuidigeGebruiker.ID = static_cast<std::int32_t>(GebruikerID(een));
        EXPECT_FALSE(RechtOpDocument(m, m.HuidigeGebruiker.ID, docB));
        // beheer_ is connected to another database of the server. That works because membership of
        // a role holds for the whole server.
        beheer_->Execute("GRANT " + b + " TO " + een, {});
        std::string filter;
        // The filter is asked for before the right is tested again, here and after the REVOKE: the
        // change is expected from the next list on, and no result is fixed for a test made before
        // that list.
        OpslagtabelFilter(m, filter);
        EXPECT_NE(std::string::npos, filter.find("HlvB_" + b)) << filter;
        EXPECT_TRUE(RechtOpDocument(m, m.HuidigeGebruiker.ID, docB));
        HlvDocumentenRec rec;
        TMemoryStream s;
        std::string melding;
        ASSERT_TRUE(OpenDocumentInStream(docB, s, false, melding, false, rec)) << melding;
        EXPECT_EQ("van-b.txt", std::string(s.Memory().begin(), s.Memory().end()));
        // And taken out again: the next list no longer shows them, and they are refused.
        beheer_->Execute("REVOKE " + b + " FROM " + een, {});
        OpslagtabelFilter(m, filter);
        EXPECT_EQ(std::string::npos, filter.find("HlvB_" + b)) << filter;
        EXPECT_FALSE(RechtOpDocument(m, m.HuidigeGebruiker.ID, docB));
        // The messages of this part are cleared, so that the recorded choices below are those of
        // storing the file.
        scherm_->Wis();
    }

    QTemporaryDir map;
    const std::string bestand = map.filePath("keuze.txt").toStdString();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is stored.
    std::ofstream(bestand) << "in groep b";
    TVasteKiezer kiezer(bestand);
    TBestandKiezer* vorige = InstalleerBestandKiezer(&kiezer);
    THlvDataModule& m = AlsLogin(beide);
    m.HuidigeGebruiker.ID = static_cast<std::int32_t>(GebruikerID(beide));
    const std::vector<std::string> groepen = GetDocumentgroepen(m);
    // The place of b is looked up, as the order of the groups is not taken for granted. The answer
    // is an index from 0: when b is second in the list, 1 is given.
    const auto plaats = std::find(groepen.begin(), groepen.end(), b);
    ASSERT_NE(groepen.end(), plaats);
    ASSERT_EQ(2u, groepen.size());
    // Cancelling the choice stores nothing; then group b is chosen.
    scherm_->ZetKeuze(-1);
    scherm_->ZetKeuze(static_cast<int>(plaats - groepen.begin()));
    std::int32_t id = 0;
    EXPECT_FALSE(StoreDocumentInDatabase(id, {}, 0));
    ASSERT_TRUE(StoreDocumentInDatabase(id, {}, 0));
    InstalleerBestandKiezer(vorige);
    std::vector<VastgelegdeInteractie> keuzes;
    for (const auto& v : scherm_->Vastgelegd())
        if (v.soort == VastgelegdeInteractie::Soort::Keuze)
            keuzes.push_back(v);
    // The cancelled choice is recorded as well, hence two.
    ASSERT_EQ(2u, keuzes.size());
    EXPECT_EQ("Kies documentgroep", keuzes[0].tekst);
    // The question is the first line and the groups follow, so answer 0 belongs to the second line
    // shown.
    std::vector<std::string> getoond{"In welke documentgroep wilt u het document zetten?"};
    getoond.insert(getoond.end(), groepen.begin(), groepen.end());
    EXPECT_EQ(getoond, keuzes[0].regels);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(id, rec, false));
    // The table name may come back in the lower case of the server's catalogue, so case is
    // ignored.
    EXPECT_TRUE(GelijkZonderHoofdletters("HlvB_" + b, rec.Blobtabel)) << rec.Blobtabel;
    EXPECT_EQ(1, Direct()->Query("SELECT COUNT(*) FROM HlvB_" + b + " WHERE ID = ?", {rec.BlobID}).rows[0][0].AsInteger());
    // These are the documents of a and b and the one just stored; the cancelled attempt left no
    // row behind.
    EXPECT_EQ(3, Aantal("HlvDocumenten"));
}

HALVORIN_BEIDE_ENGINES(DocumentgroepTest);
// The tests of DocumentgroepTest are not repeated for this derived class: GoogleTest registers a
// TEST_P under the suite it names. Here only PostgreSQL is given, so these tests need no check on
// the engine.
INSTANTIATE_TEST_SUITE_P(Server, ServerDocumentgroepTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
