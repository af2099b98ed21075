// File management over the database: the list's statement with settings and searches on both engines, the
// search description, the kept sort clause and the batch run's result lines.

#include "admin/document_repairs.h"
#include "admin/file_management.h"
#include "admin/person_choice.h"
#include "admin/return_choice.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "foundation/ini_file.h"
#include "return_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace halvorin::testing {
namespace {

class BestandsbeheerTest : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ado::Connection& c = *Module().Verbinding();
        BestandsbeheerKantoor(c);
        // 2 March 2022 at 15:00 and 3 March 2022 at 00:00.
        c.Execute("UPDATE HlvDocumenten SET DatumMutatie = ? WHERE ID = 13", {ado::Value::DatumTijd(44622 + 0.625)});
        c.Execute("UPDATE HlvDocumenten SET DatumMutatie = ? WHERE ID = 14", {ado::Value::DatumTijd(44623)});
    }
    std::vector<std::int64_t> Lijst(const TBBInstellingen& inst, const TZoekvoorwaarden* zoek,
                                    std::string* omschrijving = nullptr)
    {
        std::vector<ado::Value> parameters;
        std::string tekst;
        const std::string sql = BestandsbeheerSelectie(Module(), SoortDocumentConditie("Kelvra2022"), inst, zoek, 7,
                                                       "Bestandsnaam ASC", parameters, tekst);
        if (omschrijving)
            *omschrijving = tekst;
        std::vector<std::int64_t> ids;
        for (const auto& r : Module().Verbinding()->Query(sql, parameters).rows)
            ids.push_back(r[9].AsInteger());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_P(BestandsbeheerTest, SettingsLimitTheListAndClientsWithoutAYearRowAreNeverListed)
{
    TBBInstellingen inst;
    EXPECT_EQ((std::vector<std::int64_t>{11, 12, 13, 14}), Lijst(inst, nullptr));
    inst.GeenConv = 1;
    EXPECT_EQ((std::vector<std::int64_t>{11, 13, 14}), Lijst(inst, nullptr));
    inst.GeenConv = 0;
    inst.AssOfAcc = 1;
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees')");
    Sql("UPDATE HlvUitSchatVelden SET AssistentID = 7 WHERE KlantID = 1");
    Sql("UPDATE HlvUitSchatVelden SET AccordantID = 7 WHERE KlantID = 3");
    EXPECT_EQ((std::vector<std::int64_t>{11, 13}), Lijst(inst, nullptr));
}

TEST_P(BestandsbeheerTest, SearchesBindTheirValuesAndJoinByAndOrOr)
{
    TBBInstellingen inst;
    TZoekvoorwaarden zoek;
    zoek.Bestandsnaam = "doc11.v22a";
    zoek.Klantnummer = "K3";
    zoek.Combinatie = 1;
    std::string tekst;
    EXPECT_EQ((std::vector<std::int64_t>{11, 13}), Lijst(inst, &zoek, &tekst));
    EXPECT_EQ("bestandsnaam=doc11.v22a OF klantnummer=K3", tekst);
    zoek.Combinatie = 0;
    EXPECT_EQ((std::vector<std::int64_t>{}), Lijst(inst, &zoek, &tekst));
    EXPECT_EQ("bestandsnaam=doc11.v22a EN klantnummer=K3", tekst);

    // A converted return is never listed during a search; quotes in a value are only a value.
    TZoekvoorwaarden conv;
    conv.Bedrijfsnaam = "Noot";
    EXPECT_EQ((std::vector<std::int64_t>{}), Lijst(inst, &conv));
    conv.Bedrijfsnaam = "x' OR '1'='1";
    EXPECT_EQ((std::vector<std::int64_t>{}), Lijst(inst, &conv));

    TZoekvoorwaarden medium;
    medium.AangifteMedium = "w";
    EXPECT_EQ((std::vector<std::int64_t>{14}), Lijst(inst, &medium, &tekst));
    EXPECT_EQ("aangiftemedium=Elektronisch (Webservice)", tekst);
}

// Every search folds both sides as a name's plain column folds them: the typed text and the column alike, the
// accents on either side ("\xE7a va" and "ca va", "M\xFCller" and "Muller", "\xD6lm\xFChle" with "o" and
// "\xF6"), in the file-name and company-name search of the file management, the company chooser and the person
// chooser. The plain column is as the store writes it (folded) or, written by a program that ignores its twin,
// with accents.
TEST_P(BestandsbeheerTest, EverySearchFoldsTheColumnAndTheTypedTextAlike)
{
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = 'Ca Va Facades B.V.', Bedrijfsnaam_A = ? WHERE KlantID = 1",
        {"\xC7" "a Va Fa\xE7" "ades B.V."});
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = ? WHERE KlantID = 3", {"\xD6lm\xFChle GmbH"});
    Sql("UPDATE HlvDocumenten SET Bestandsnaam = ? WHERE ID = 11", {"\xC7" "a va 2021.v22a"});
    Sql("UPDATE HlvDocumenten SET Bestandsnaam = 'Olmuhle 2021.v22a' WHERE ID = 13");
    Sql("INSERT INTO HlvPersonen (KlantID, Achternaam, Achternaam_A) VALUES (2, 'Muller', ?), (4, ?, '')",
        {"M\xFCller", "B\xE4" "cker"});
    Sql("UPDATE HlvKlanten SET TypeKlant = 'p' WHERE ID IN (2, 4)");

    enum Weg { BestandBestandsnaam, BestandBedrijfsnaam, KiesOnderneming, KiesPersoon };
    const auto vind = [&](Weg weg, const std::string& tekst) {
        std::vector<std::int64_t> ids;
        std::vector<ado::Value> p;
        if (weg == BestandBestandsnaam || weg == BestandBedrijfsnaam) {
            TZoekvoorwaarden zoek;
            (weg == BestandBestandsnaam ? zoek.Bestandsnaam : zoek.Bedrijfsnaam) = tekst;
            return Lijst(TBBInstellingen{}, &zoek);
        }
        const std::string sql = weg == KiesOnderneming ? BouwBedrijfSelectie(Module(), {"", tekst, "", 0}, "Bedrijfsnaam ASC", p)
                                                       : BouwPersoonSelectie(Module(), {"", tekst, "", 0, "j"}, p);
        for (const auto& rij : Module().Verbinding()->Query(sql, p).rows)
            ids.push_back(rij[weg == KiesOnderneming ? 3 : 0].AsInteger());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const struct {
        Weg weg;
        const char* tekst;
        std::vector<std::int64_t> verwacht;
    } gevallen[] = {
        {BestandBestandsnaam, "\xE7" "a va", {11}},
        {BestandBestandsnaam, "CA VA", {11}},
        {BestandBestandsnaam, "\xF6lm\xFChle", {13}},
        {BestandBestandsnaam, "olmuhle", {13}},
        {BestandBedrijfsnaam, "\xE7" "a va", {11}},
        {BestandBedrijfsnaam, "ca va fa\xC7", {11}},
        {BestandBedrijfsnaam, "\xF6lm", {13}},
        {BestandBedrijfsnaam, "o", {13}},                // one letter: the start of the name
        {KiesOnderneming, "\xE7" "a va", {1}},
        {KiesOnderneming, "ca va", {1}},
        {KiesOnderneming, "o", {3}},
        {KiesOnderneming, "\xF6", {3}},
        {KiesPersoon, "M\xFCller", {2}},
        {KiesPersoon, "muller", {2}},
        {KiesPersoon, "backer", {4}},
        {KiesPersoon, "B\xC4" "CK", {4}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.weg) + " " + g.tekst);
        EXPECT_EQ(g.verwacht, vind(g.weg, g.tekst));
    }
}

TEST_P(BestandsbeheerTest, TheToDateOfTheChangeRangeIncludesThatWholeDay)
{
    TBBInstellingen inst;
    const struct {
        const char* van;
        const char* tot;
        std::vector<std::int64_t> ids;
        const char* tekst;
    } gevallen[] = {
        {"01032022", "02032022", {13}, "gewijzigd tussen 01-03-2022 en 02-03-2022"},
        {"03032022", "", {14}, "gewijzigd na 03-03-2022"},
        {"", "01032022", {11}, "gewijzigd voor 01-03-2022"},
        {"02032022", "03032022", {13, 14}, "gewijzigd tussen 02-03-2022 en 03-03-2022"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.van) + "-" + g.tot);
        TZoekvoorwaarden zoek;
        zoek.GewijzigdVan = g.van;
        zoek.GewijzigdTot = g.tot;
        std::string tekst;
        EXPECT_EQ(g.ids, Lijst(inst, &zoek, &tekst));
        EXPECT_EQ(g.tekst, tekst);
    }
}

TEST_P(BestandsbeheerTest, ReleasingFollowsWhoHoldsTheLock)
{
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees'), (8, 'anna')");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 7, AlleenLezen = " + SqlBoolean(true) + " WHERE ID IN (11, 13)");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = 14");
    // The list of the release dialog: only locked documents.
    std::vector<ado::Value> parameters;
    std::string tekst;
    TBBInstellingen inst;
    const std::string sql = BestandsbeheerSelectie(Module(), VrijgevenConditie("Kelvra2022"), inst, nullptr, 7,
                                                   "Bestandsnaam ASC", parameters, tekst);
    EXPECT_EQ(3u, Module().Verbinding()->Query(sql, parameters).rows.size());

    // The database's owner (an administrator on the server; anyone in an unsecured file) releases any lock.
    Module().HuidigeGebruiker.ID = 8;
    EXPECT_EQ("  doc11.v22a" + std::string(32, ' ') + "Vrijgegeven", VrijgevenDocument(Module(), 11, "doc11.v22a"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 11 AND LockGebruikerID IS NULL AND AlleenLezen = " + SqlBoolean(false)));
    if (!OpPostgres())
        return;
    // An ordinary user releases his own lock only; another's lock stays, and the error line says that his rights
    // are the reason, with the holder and who may release it.
    MaakServerLogin("bb_gewoon_" + std::to_string(getpid()), {"er_user"});
    THlvDataModule& gewoon = AlsLogin(rollen_.back());
    gewoon.HuidigeGebruiker.ID = 8;
    EXPECT_EQ("  doc14.v22a" + std::string(32, ' ') + "Vrijgegeven", VrijgevenDocument(gewoon, 14, "doc14.v22a"));
    try {
        VrijgevenDocument(gewoon, 13, "doc13.v22a");
        ADD_FAILURE() << "released another user's lock";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string("U mag deze aangifte niet vrijgeven: kees heeft haar in gebruik, en alleen de beheerder "
                              "van de database geeft aangiften van anderen vrij"),
                  e.what());
    }
    EXPECT_EQ(1, gewoon.Verbinding()->Query("SELECT COUNT(*) FROM HlvDocumenten WHERE ID = 13 AND LockGebruikerID = 7",
                                            {}).rows[0][0].AsInteger());
    // A lock under another row of his own login (two first starts of the login at the same moment each made one)
    // is his own: he releases it.
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (9, 'anna')");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 9 WHERE ID = 12");
    EXPECT_EQ("  doc12.v22a" + std::string(32, ' ') + "Vrijgegeven", VrijgevenDocument(gewoon, 12, "doc12.v22a"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 12 AND LockGebruikerID IS NULL"));
}

TEST_P(BestandsbeheerTest, DamagedReturnsAreLiveDocumentsWithoutAnyLinkRow)
{
    ado::Connection& c = *Module().Verbinding();
    AangifteDocument(c, 21, 1, 1);
    AangifteDocument(c, 22, 1, 1, 40, 0);   // its only link has Flag 0: not damaged
    Sql("DELETE FROM HlvKlantenDocumenten WHERE DocumentID = 21");
    Sql("DELETE FROM HlvAangifte WHERE DocumentID = 21");
    const auto gevonden = ZoekBeschadigdeAangiften(Module(), "Kelvra2022");
    ASSERT_EQ(1u, gevonden.size());
    EXPECT_EQ(21, gevonden[0].ID);
    EXPECT_EQ("doc21.v22a", gevonden[0].Bestandsnaam);
    EXPECT_TRUE(ZoekBeschadigdeAangiften(Module(), "x' OR '1'='1").empty());
    TBeschadigdDocument ander = gevonden[0];
    ander.Bestandsnaam = "anders.v22a";
    EXPECT_FALSE(VerwijderBeschadigdeAangifte(Module(), ander));
    EXPECT_EQ(1u, scherm_->Meldingen().size());
    ASSERT_TRUE(VerwijderBeschadigdeAangifte(Module(), gevonden[0]));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 21 AND Flag = 0"));
    EXPECT_TRUE(ZoekBeschadigdeAangiften(Module(), "Kelvra2022").empty());
}

HALVORIN_BEIDE_ENGINES(BestandsbeheerTest);

class ServerBeschadigdeAangiftenTest : public DocumentgroepenTest {};

// The list of damaged returns names only the returns of the login's own groups, as the return chooser does.
TEST_P(ServerBeschadigdeAangiftenTest, ALoginSeesOnlyTheDamagedReturnsOfItsOwnGroups)
{
    KantoorDatabase();
    const std::string a = MaakGroep("ba"), b = MaakGroep("bb");
    for (const auto& [id, groep] : {std::pair<int, std::string>{31, a}, {32, b}, {33, a}})
        Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam, Blobtabel) VALUES (?, 1, 'Kelvra2022', ?, ?)",
            {id, "doc" + std::to_string(id) + ".v22a", "HlvB_" + groep});
    struct Geval {
        std::string login;
        std::vector<std::int32_t> ids;
    };
    std::vector<Geval> gevallen;
    for (const auto& [basis, rollen, ids] :
         {std::tuple<std::string, std::vector<std::string>, std::vector<std::int32_t>>{"bgeen", {}, {}},
          {"bina", {a}, {31, 33}},
          {"binb", {b}, {32}}}) {
        const std::string login = Uniek(basis);
        MaakServerLogin(login, rollen);
        gevallen.push_back({login, ids});
    }
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.login);
        std::vector<std::int32_t> ids;
        for (const TBeschadigdDocument& d : ZoekBeschadigdeAangiften(AlsLogin(g.login), "Kelvra2022"))
            ids.push_back(d.ID);
        EXPECT_EQ(g.ids, ids);
    }
}

INSTANTIATE_TEST_SUITE_P(Server, ServerBeschadigdeAangiftenTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

TEST(Bestandsbeheer, TheStoredSortClauseIsUsedOnlyWhenItIsOneOfTheListsAndClicksTurnIt)
{
    const struct {
        const char* opgeslagen;
        const char* gebruikt;
    } gevallen[] = {
        {"Bedrijfsnaam ASC", "Bedrijfsnaam ASC"},
        {"HlvDocumenten.DatumMutatie DESC", "HlvDocumenten.DatumMutatie DESC"},
        {"Klantnummer", "Bedrijfsnaam ASC"},
        {"Bedrijfsnaam ASC; DROP TABLE HlvKlanten", "Bedrijfsnaam ASC"},
        {"Omschrijving ASC", "Bedrijfsnaam ASC"},
        {"", "Bedrijfsnaam ASC"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.gebruikt, GeldigeSorteerOp(g.opgeslagen)) << g.opgeslagen;
    EXPECT_EQ("Bedrijfsnaam DESC", VolgendeSorteerOp("Bedrijfsnaam ASC", "Bedrijfsnaam"));
    EXPECT_EQ("Bedrijfsnaam ASC", VolgendeSorteerOp("Bedrijfsnaam DESC", "Bedrijfsnaam"));
    EXPECT_EQ("FiNummer ASC", VolgendeSorteerOp("Bedrijfsnaam ASC", "FiNumStr"));
    EXPECT_EQ("HlvDocumenten.DatumMutatie ASC", VolgendeSorteerOp("Bedrijfsnaam ASC", "Gewijzigd"));

    QTemporaryDir map;
    TIniFile ini(map.filePath("gebruiker.ini").toStdString());
    ini.WriteString("Bestandsbeheer", "SorteerOp", "Bedrijfsnaam ASC; DELETE");
    ini.WriteInteger("Bestandsbeheer", "GeenConv", 1);
    TBBInstellingen inst;
    std::string sorteerOp;
    LeesBestandsbeheer(ini, inst, sorteerOp);
    EXPECT_EQ("Bedrijfsnaam ASC", sorteerOp);
    EXPECT_EQ(1, inst.GeenConv);
    inst.GeenConvZichtbaar = false;
    inst.GeenConv = 0;
    SchrijfBestandsbeheer(ini, inst, "Klantnummer DESC");
    EXPECT_EQ("Klantnummer DESC", ini.ReadString("Bestandsbeheer", "SorteerOp", ""));
    EXPECT_EQ(1, ini.ReadInteger("Bestandsbeheer", "GeenConv", 0));   // not shown, not written
}

TEST(Bestandsbeheer, ABatchRunGivesALinePerDocumentAnErrorLineAndStops)
{
    std::vector<TBBDocument> documenten;
    for (int i = 1; i <= 20; ++i)
        documenten.push_back({i, "doc" + std::to_string(i) + ".v22a"});
    std::vector<bool> vlaggen;
    int gedaan = 0;
    TBBStappen stappen;
    stappen.ZetBatch = [&](bool aan) { vlaggen.push_back(aan); };
    stappen.Voortgang = [&](int n) { gedaan = n; };
    stappen.Gestopt = [&] { return gedaan == 5; };
    stappen.Verwerk = [](const TBBDocument& d) -> std::string {
        if (d.ID == 3)
            throw std::runtime_error("Het document is in gebruik bij kees");
        return "  " + d.Bestandsnaam + "Vrijgegeven";
    };
    const std::vector<std::string> regels = VerwerkDocumenten(documenten, stappen);
    ASSERT_EQ(5u, regels.size());
    EXPECT_EQ("  doc1.v22aVrijgegeven", regels[0]);
    EXPECT_EQ("  doc3.v22a" + std::string(33, ' ') + " FOUT - Het document is in gebruik bij kees", regels[2]);
    EXPECT_EQ((std::vector<bool>{true, false}), vlaggen);

    // An error that escapes the run still clears the flags.
    vlaggen.clear();
    stappen.Gestopt = [] { return false; };
    stappen.Voortgang = [](int) { throw std::logic_error("voortgang"); };
    EXPECT_THROW(VerwerkDocumenten(documenten, stappen), std::logic_error);
    EXPECT_EQ((std::vector<bool>{true, false}), vlaggen);
}

} // namespace
} // namespace halvorin::testing
