// Choosing a return on an office database (SQLite file and PostgreSQL server): which returns the list holds,
// the soft delete, the sort keys, the printout lines, the quick search's fiscal-number rule and the company
// chooser's bound filters.

#include "admin/database_conversion.h"
#include "admin/return_choice.h"
#include "return_rows.h"
#include "database/document_links.h"
#include "database/office_database_fixture.h"
#include "reports/line_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace halvorin::testing {
namespace {

// Each test fills clients and documents through these short helpers and reads them back through
// the real list query, once per engine.
class AangifteKeuzeTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the statements below would run with no database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        // User 7 is the lock holder and, in the personal list test, the current user; a document's
        // lock refers to this ID.
        Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees')");
    }

    void Klant(int id, const std::string& naam, const std::string& fiNummer, int flag = 1)
    {
        AangifteKlant(*Module().Verbinding(), id, naam, fiNummer, flag);
    }
    // The defaults describe a plain return that the list shows: period 40, a live client link, no
    // lock and this year's document type. A test names only what differs.
    void Document(int id, int klant, int flag, int periode = 40, int linkFlag = 1, int lock = 0,
                  const std::string& soort = kSoortDocumentAangifte)
    {
        AangifteDocument(*Module().Verbinding(), id, klant, flag, periode, linkFlag, lock, soort);
    }
    // Sorted by number, because the list itself comes in file name order and most tests only care
    // which returns are in it.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const TConvDBInfo& r : LeesAangiften(Module()))
            ids.push_back(r.DocumentID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_P(AangifteKeuzeTest, ListHoldsLiveAndConvertedReturnsOfLiveLinks)
{
    Klant(1, "Alfa BV", "111111110");
    Klant(2, "Beta BV", "123456782");
    Document(10, 1, 1);
    // Flag 2 must be listed like flag 1. This row also differs in period and lock holder, so the
    // loop below can tell whether each field comes from its own row.
    Document(11, 1, 2, 41, 1, 7);
    Document(12, 1, 0);
    Document(13, 1, 3);
    Document(14, 2, 1, 40, 0);                      // client link deleted
    Document(15, 2, 1, 40, 1, 0, "Kelvra2021");     // last year's type
    EXPECT_EQ((std::vector<int>{10, 11}), Ids());
    for (const TConvDBInfo& r : LeesAangiften(Module())) {
        EXPECT_EQ("Alfa BV", r.Bedrijfsnaam);
        // The user's name is found through the lock; a return with lock 0 must still appear, with
        // an empty name.
        EXPECT_EQ(r.DocumentID == 11 ? "kees" : "", r.Gebruikersnaam);
        EXPECT_EQ(r.DocumentID == 11 ? 41 : 40, r.Periode);
        EXPECT_EQ(1, r.KlantID);
    }

    // The soft delete: document and every link to Flag 0, blob row and return row stay.
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (2, 10, 1)");
    // Document 10 has just been linked to a second client, so the count of live links below fails
    // if the delete reaches only the first link.
    ASSERT_TRUE(ZetDocumentFlag(10, 0));
    EXPECT_EQ((std::vector<int>{11}), Ids());
    EXPECT_EQ(0, Aantal("HlvKlantenDocumenten", "DocumentID = 10 AND Flag <> 0"));
    EXPECT_EQ(1, Aantal("HlvAangifte", "DocumentID = 10"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 10 AND Flag = 0"));
}

// The rows come in the order of the file name, each with the fields of its record as the full read of the
// query gives them: long and accented names, a lock holder between rows without one, a missing change date.
TEST_P(AangifteKeuzeTest, RowsFollowTheFileNameWithEveryFieldOfTheirRecord)
{
    // Client 2 has bytes above 0x7F in its name and client 3 has an empty fiscal number, so
    // neither may be changed or lost on the way from the database to the record.
    Klant(1, "Alfa Beheer en Exploitatie Maatschappij B.V.", "111111110");
    Klant(2, "B\xE9ta \x80 Caf\xE9", "123456782");
    Klant(3, "Co", "");
    Document(30, 1, 1);
    Document(31, 2, 2, 41, 1, 7);
    Document(32, 3, 1);
    Document(33, 1, 1, 41);
    Document(34, 2, 1, 40, 1, 7);
    // The first letters run against the document numbers: a-31, b-33, c-34, d-30, e-32. A list
    // ordered by ID or by insertion would therefore fail.
    for (const auto& [id, naam] : {std::pair{30, "d-30.v22a"}, {31, "a-31.v22a"}, {32, "e-32.v22a"},
                                   {33, "b-33.v22a"}, {34, "c-34.v22a"}})
        Sql("UPDATE HlvDocumenten SET Bestandsnaam = ? WHERE ID = ?", {naam, id});
    Sql("UPDATE HlvDocumenten SET DatumMutatie = NULL WHERE ID = 32");

    const std::vector<TConvDBInfo> rijen = LeesAangiften(Module());
    std::vector<int> ids;
    for (const TConvDBInfo& r : rijen)
        ids.push_back(r.DocumentID);
    EXPECT_EQ((std::vector<int>{31, 33, 34, 30, 32}), ids);

    // The same query, read in full by column name, serves as the reference. Rows are compared by
    // position, which works because the file names differ and so fix one order.
    const ado::QueryResult heel = Module().Verbinding()->Query(BouwAangifteSelectie(Module()), {});
    // A fatal check, since the loop below indexes the reference rows by the positions of the list.
    ASSERT_EQ(heel.rows.size(), rijen.size());
    const auto veld = [&](std::size_t rij, const char* naam) { return heel.rows[rij][heel.ColumnIndex(naam)]; };
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        SCOPED_TRACE(rijen[i].DocumentID);
        const TConvDBInfo& r = rijen[i];
        EXPECT_FALSE(r.Gekozen);
        EXPECT_EQ(veld(i, "ID").AsInteger(), r.DocumentID);
        EXPECT_EQ(veld(i, "KlantID").AsInteger(), r.KlantID);
        EXPECT_EQ(veld(i, "Klantnummer").AsText(), r.Klantnummer);
        EXPECT_EQ(veld(i, "Bestandsnaam").AsText(), r.Bestandsnaam);
        EXPECT_EQ(veld(i, "Bedrijfsnaam").AsText(), r.Bedrijfsnaam);
        EXPECT_EQ(veld(i, "FiNummer").AsText(), r.FiNummer);
        EXPECT_EQ(veld(i, "Blobtabel").AsText(), r.Blobtabel);
        EXPECT_EQ(veld(i, "BlobID").AsInteger(), r.BlobID);
        // A missing change date is read as 0, not as an error or as the date of the row before it.
        EXPECT_EQ(veld(i, "DatumMutatie").IsNull() ? 0 : veld(i, "DatumMutatie").AsDateTime(), r.DatumMutatie);
        EXPECT_EQ(veld(i, "Gebruikersnaam").AsText(), r.Gebruikersnaam);
        EXPECT_EQ(veld(i, "Periode").AsInteger(), r.Periode);
    }
    // Row 0 is document 31, of client 2 and locked by user 7. Row 1, document 33, has no lock, so
    // a name left over from the row before would show here.
    EXPECT_EQ("B\xE9ta \x80 Caf\xE9", rijen[0].Bedrijfsnaam);
    EXPECT_EQ("kees", rijen[0].Gebruikersnaam);
    EXPECT_EQ("", rijen[1].Gebruikersnaam);
    EXPECT_EQ(41, rijen[1].Periode);
    EXPECT_EQ(0, rijen[4].DatumMutatie);
    // Row 3 is document 30, whose expected date is 44500 plus 30 hours, or 44501.25; the tolerance
    // allows for rounding in the stored value.
    EXPECT_NEAR(44500.0 + 30 / 24.0, rijen[3].DatumMutatie, 1e-6);
}

TEST_P(AangifteKeuzeTest, PersonalClientListLimitsTheReturns)
{
    Klant(1, "Alfa BV", "111111110");
    Klant(2, "Beta BV", "123456782");
    Document(10, 1, 1);
    Document(20, 2, 1);
    // Both clients get a live link row for user 7, so the letter decides: "j" brings client 2 in
    // and "n" keeps client 1 out. Looking only for a row with Flag 1 would show both.
    Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (2, 7, 'j', 1)");
    Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (1, 7, 'n', 1)");
    // The limit needs both settings: the switch for the personal list and the user whose links are
    // read.
    Module().HuidigeGebruiker.ID = 7;
    Module().PersoonlijkeLijst = true;
    EXPECT_EQ((std::vector<int>{20}), Ids());
}

TEST_P(AangifteKeuzeTest, CompanyChooserFiltersAreBoundAndMatchAsTheyShould)
{
    Klant(1, "Abc Holding", "111111110");
    Klant(2, "Bakkerij Zabc", "123456782");
    Klant(3, "Cafe 100% BV", "812345670");
    Klant(4, "Abc Verwijderd", "999999990", 0);
    Klant(5, "Xa_b", "100000009");
    // The builder fills p with the values for the placeholders in its SQL, so text and values must
    // go to Query together. Columns are read by position: 2 is the name, 3 the client, 7 the town
    // and 8 the address.
    auto namen = [&](TKiesBedrijfRec rec, const std::string& sort = "Bedrijfsnaam DESC") {
        std::vector<ado::Value> p;
        const std::string sql = BouwBedrijfSelectie(Module(), rec, sort, p);
        std::vector<std::string> uit;
        for (const auto& rij : Module().Verbinding()->Query(sql, p).rows)
            uit.push_back(rij[2].AsText());
        return uit;
    };
    // An empty filter gives all clients but the deleted one, number 4, which also stays out of the
    // results for "a" and "abc".
    EXPECT_EQ((std::vector<std::string>{"Xa_b", "Cafe 100% BV", "Bakkerij Zabc", "Abc Holding"}), namen({}));
    EXPECT_EQ((std::vector<std::string>{"Abc Holding"}), namen({"", "a", "", 0}));  // start, any case
    // A single letter matched only the start of the name; three letters match anywhere, so
    // "Bakkerij Zabc" comes in as well.
    EXPECT_EQ((std::vector<std::string>{"Bakkerij Zabc", "Abc Holding"}), namen({"", "abc", "", 0}));
    // The accented letter is folded to its plain form before comparing. The literal is split
    // because "b" and "c" would otherwise be read as more hex digits.
    EXPECT_EQ((std::vector<std::string>{"Bakkerij Zabc", "Abc Holding"}), namen({"", "\xE2" "bc", "", 0}));
    EXPECT_EQ((std::vector<std::string>{"Cafe 100% BV"}), namen({"", "0% ", "", 0}));
    // As a bound value the quote is just a character to look for and nothing matches; pasted into
    // the SQL, the OR would have let rows through.
    EXPECT_EQ((std::vector<std::string>{}), namen({"", "a_b' OR 1=1 --", "", 0}));
    EXPECT_EQ((std::vector<std::string>{"Xa_b"}), namen({"", "a_b", "", 0}));
    // The space is dropped and "2345" may stand anywhere in the number: it is found in 812345670
    // and in 123456782.
    EXPECT_EQ((std::vector<std::string>{"Cafe 100% BV", "Bakkerij Zabc"}), namen({"", "", "234 5", 0}));
    EXPECT_EQ((std::vector<std::string>{"Abc Holding"}), namen({"K1", "", "", 0}));
    EXPECT_EQ((std::vector<std::string>{"Abc Holding", "Bakkerij Zabc", "Cafe 100% BV", "Xa_b"}),
              namen({}, "Bedrijfsnaam ASC"));

    // The shown address: street and number followed by a space when filled, then the addition.
    Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Huisnr2, Plaats) VALUES (1, 'Kade', '', 'a', 'Goes')");
    // The house number is empty but the addition is not, so "Kade a" shows that an empty part
    // brings no second space.
    Sql("UPDATE HlvBedrijven SET BezoekAdresID = 1 WHERE KlantID = 1");
    std::vector<ado::Value> p;
    const auto rijen = Module().Verbinding()->Query(BouwBedrijfSelectie(Module(), {"K1", "", "", 0}, "FiNummer ASC", p), p).rows;
    ASSERT_EQ(1u, rijen.size());
    EXPECT_EQ("Kade a", rijen[0][8].AsText());
    EXPECT_EQ("Goes", rijen[0][7].AsText());
}

TEST_P(AangifteKeuzeTest, CompanyChooserSortsEachColumnWithoutRegardToCaseOrAccents)
{
    // A name with an accent sorts beside its plain letter (in its search form), not after "z".
    const struct {
        // The values mix capitals, small letters and accents, so that sorting by bytes would give
        // a different order: the names would then run Alfa, Gamma, beta, \xC9mile, or 2, 3, 1, 4.
        int id;
        const char *naam, *fiNummer, *klantnummer, *straat, *plaats;
    } klanten[] = {{1, "beta", "333333330", "k2", "markt", "amsterdam"},
                   {2, "Alfa", "222222220", "K3", "Kade", "Goes"},
                   {3, "Gamma", "111111110", "K1", "Plein", "Zwolle"},
                   {4, "\xC9mile", "444444440", "K4", "\xC9tang", "\xC9" "de"}};
    for (const auto& k : klanten) {
        Klant(k.id, k.naam, k.fiNummer);
        Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Plaats) VALUES (" + std::to_string(k.id) + ", '" + k.straat +
            "', '" + k.plaats + "')");
        Sql("UPDATE HlvBedrijven SET BezoekAdresID = " + std::to_string(k.id) + " WHERE KlantID = " +
            std::to_string(k.id));
        // The helper's own customer numbers are replaced, so that "k2" has to sort between "K1"
        // and "K3".
        Sql("UPDATE HlvKlanten SET Klantnummer = '" + std::string(k.klantnummer) + "' WHERE ID = " +
            std::to_string(k.id));
    }
    // Worked out for the names: alfa, beta, emile, gamma give 2, 1, 4, 3, and descending is the
    // exact reverse. For the streets, etang comes before kade, so client 4 leads.
    const struct {
        const char* sortering;
        std::vector<std::int32_t> klanten;
    } gevallen[] = {{"Bedrijfsnaam ASC", {2, 1, 4, 3}}, {"Bedrijfsnaam DESC", {3, 4, 1, 2}},
                    {"FiNummer ASC", {3, 2, 1, 4}},      {"Klantnummer ASC", {3, 1, 2, 4}},
                    {"StraatPostbus ASC", {4, 2, 1, 3}}, {"Plaats DESC", {3, 2, 4, 1}}};
    for (const auto& geval : gevallen) {
        std::vector<ado::Value> p;
        std::vector<std::int32_t> ids;
        for (const auto& rij : Module().Verbinding()->Query(BouwBedrijfSelectie(Module(), {}, geval.sortering, p), p).rows)
            ids.push_back(static_cast<std::int32_t>(rij[3].AsInteger()));
        EXPECT_EQ(geval.klanten, ids) << geval.sortering;
    }
}

HALVORIN_BEIDE_ENGINES(AangifteKeuzeTest);

// A fixture of its own, because logins with group roles exist on the PostgreSQL server and not in
// an SQLite file.
class ServerAangifteKeuzeTest : public DocumentgroepenTest {};

TEST_P(ServerAangifteKeuzeTest, ALoginSeesOnlyTheReturnsOfItsOwnGroups)
{
    KantoorDatabase();
    const std::string a = MaakGroep("ka"), b = MaakGroep("kb");
    ado::Connection& c = *Module().Verbinding();
    AangifteKlant(c, 1, "Aap B.V.", "111111110");
    AangifteKlant(c, 2, "Noot B.V.", "123456782");
    AangifteDocument(c, 11, 1, 1);
    AangifteDocument(c, 12, 2, 1);
    AangifteDocument(c, 13, 2, 2);
    // The blob table ties a document to a group. Client 2 has a document in each group, so the
    // limit must work per document and not per client.
    Sql("UPDATE HlvDocumenten SET Blobtabel = ? WHERE ID IN (11, 13)", {"HlvB_" + a});
    Sql("UPDATE HlvDocumenten SET Blobtabel = ? WHERE ID = 12", {"HlvB_" + b});
    struct Geval {
        std::string login;
        std::vector<int> ids;
    };
    std::vector<Geval> gevallen;
    // Only the first entry spells out the tuple type, which the others take over. The login
    // without a group expects an empty list, not an error.
    for (const auto& [basis, rollen, ids] :
         {std::tuple<std::string, std::vector<std::string>, std::vector<int>>{"kgeen", {}, {}},
          {"kina", {a}, {11, 13}},
          {"kinb", {b}, {12}},
          {"kbeide", {a, b}, {11, 12, 13}}}) {
        // Logins belong to the whole PostgreSQL server, not to one database, so a fixed name could
        // clash with one that already exists there.
        const std::string login = Uniek(basis);
        MaakServerLogin(login, rollen);
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES (?)", {login});
        gevallen.push_back({login, ids});
    }
    // A second loop, so all logins and their user rows exist before the first switch to another
    // login.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.login);
        THlvDataModule& m = AlsLogin(g.login);
        std::vector<int> ids;
        for (const TConvDBInfo& r : LeesAangiften(m))
            ids.push_back(r.DocumentID);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(g.ids, ids);
    }
}

INSTANTIATE_TEST_SUITE_P(Server, ServerAangifteKeuzeTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

TEST(AangifteKeuze, SortKeysTicksAndReversal)
{
    std::vector<TConvDBInfo> rijen(3);
    rijen[0].Bedrijfsnaam = "beta";
    rijen[1].Bedrijfsnaam = "Alfa";
    rijen[2].Bedrijfsnaam = "Gamma";
    rijen[2].Gekozen = true;
    rijen[0].Gekozen = true;
    // Column 0 puts the ticked rows beta and Gamma before Alfa, although Alfa comes first by name.
    // Descending is the exact reverse, so the ticked rows then come last.
    EXPECT_EQ((std::vector<int>{0, 2, 1}), SorteerConvDBInfo(rijen, 0, true));   // ticked first, by name
    EXPECT_EQ((std::vector<int>{1, 2, 0}), SorteerConvDBInfo(rijen, 0, false));
    EXPECT_EQ((std::vector<int>{1, 0, 2}), SorteerConvDBInfo(rijen, 4, true));   // case ignored
    rijen[0].DatumMutatie = 44000.5;
    rijen[1].DatumMutatie = 44000.25;
    // The key is text, so the date is written with a fixed number of decimals and no decimal sign:
    // 44000.5 becomes 44000 followed by 50000000000. Dates with five-digit day numbers then sort
    // as text in their true order.
    EXPECT_EQ("4400050000000000", ConvDBSorteerSleutel(rijen[0], 8));
    rijen[1].Periode = 41;
    // The comma operator sets the fiscal number before the key is made. Column 6 sorts by period,
    // then name, then fiscal number.
    EXPECT_EQ("41AlfaX", (rijen[1].FiNummer = "X", ConvDBSorteerSleutel(rijen[1], 6)));
}

// File names and company names sort in their search form, as the plain name column sorts: an accented first
// letter sorts with its plain letter, not after "z" by its byte.
TEST(AangifteKeuze, NamesSortFolded)
{
    std::vector<TConvDBInfo> rijen(4);
    // Folded, the names are eclair, olie, olmuhle and zeta; "olie" precedes "olmuhle" because "i"
    // comes before "m". That gives 3, 2, 0, 1 for both columns.
    const char* namen[] = {"\xD6lm\xFChle 2021", "zeta 2021", "Olie 2021", "\xE9" "clair 2021"};
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        rijen[i].Bestandsnaam = namen[i];
        rijen[i].Bedrijfsnaam = namen[i];
    }
    for (const int kolom : {3, 4}) {
        SCOPED_TRACE(kolom);
        EXPECT_EQ((std::vector<int>{3, 2, 0, 1}), SorteerConvDBInfo(rijen, kolom, true));
    }
}

// Records the lines of a job as the engine sends them.
class RegelOpname : public RegelApparaat {
public:
    // With 1000 lines to a page, 51 items never fill one, so repeated headings in the tests below
    // come from the count of fifty and not from a full page.
    bool Open() override { RegelEngine().RegelsPerPagina = 1000; return true; }
    void Sluit() override {}
    // The marker goes in among the printed lines, so a test can count page changes in the same
    // list.
    void NieuwePagina() override { regels.push_back("<pagina>"); }
    void StuurRegel(const std::string& r) override { regels.push_back(r); }
    std::vector<std::string> regels;
};

TEST(AangifteKeuze, PrintoutPadsLinesAndRepeatsTheHeadingEveryFiftyItems)
{
    // The vector has its full size from the start, because items holds pointers into it that would
    // dangle if it grew.
    std::vector<TConvDBInfo> rijen(51);
    std::vector<const TConvDBInfo*> items;
    for (int i = 0; i < 51; ++i) {
        rijen[i].Klantnummer = "K" + std::to_string(i);
        rijen[i].FiNummer = "123456782";
        rijen[i].Bedrijfsnaam = "Bedrijf";
        rijen[i].DatumMutatie = 44197.5;
        items.push_back(&rijen[i]);
    }
    // Heading and line use the same widths, 12, 12 and 50 characters before the last column: "Naam
    // onderneming" has 16 and gets 34 spaces, "Bedrijf" has 7 and gets 43.
    EXPECT_EQ("Klantnummer _Finummer    _Naam onderneming" + std::string(34, ' ') + "_Gewijzigd      ",
              AangifteLijstKop());
    // Dates count days from 30-12-1899, so 44197 is 1 January 2021 and the half is noon.
    EXPECT_EQ("K0          _123456782   _Bedrijf" + std::string(43, ' ') + "_01-01-2021 12:00",
              AangifteLijstRegel(rijen[0]));
    RegelOpname opname;
    // The recorder is a local object, so the former device is put back right after the job and
    // before any check; otherwise a later print job would use a dead pointer.
    RegelApparaat* vorige = ZetRegelApparaat(&opname);
    PrintJobMethod([&] { DrukAangifteLijst(items); });
    ZetRegelApparaat(vorige);
    int koppen = 0, regels = 0;
    for (const std::string& r : opname.regels) {
        koppen += r.find("Naam onderneming") != std::string::npos;
        // The space after "Bedrijf" comes from the padding and keeps the count to item lines. With
        // 51 items the headings stand before items 1 and 51, hence two.
        regels += r.find("Bedrijf ") != std::string::npos;
    }
    EXPECT_EQ(2, koppen);
    EXPECT_EQ(51, regels);
}

TEST(ConversieUitVorigJaar, PrintoutPadsItsFourColumnsAndRepeatsTheHeadingEveryFiftyItems)
{
    std::vector<TConvDBInfo> rijen(51);
    std::vector<const TConvDBInfo*> items;
    for (int i = 0; i < 51; ++i) {
        rijen[i].Klantnummer = "K" + std::to_string(i);
        rijen[i].FiNummer = "123456782";
        rijen[i].Bedrijfsnaam = "Bedrijf";
        rijen[i].Bestandsnaam = "abc.v21a";
        items.push_back(&rijen[i]);
    }
    // The widths differ from those of the return list: 15, 10, 50 and 15 characters, so the two
    // lists can't share their heading or line.
    EXPECT_EQ("Klantnummer    _Finummer  _Naam onderneming" + std::string(34, ' ') + "_Bestandsnaam   ",
              ConversieLijstKop());
    EXPECT_EQ("K0             _123456782 _Bedrijf" + std::string(43, ' ') + "_abc.v21a       ",
              ConversieLijstRegel(rijen[0]));
    RegelOpname opname;
    RegelApparaat* vorige = ZetRegelApparaat(&opname);
    PrintJobMethod([&] { DrukConversieLijst(items); });
    ZetRegelApparaat(vorige);
    int koppen = 0, regels = 0, paginas = 0;
    for (const std::string& r : opname.regels) {
        koppen += r.find("Naam onderneming") != std::string::npos;
        regels += r.find("abc.v21a") != std::string::npos;
        paginas += r == "<pagina>";
    }
    EXPECT_EQ(2, koppen);
    EXPECT_EQ(51, regels);
    // Two headings but only one page change, so the count of fifty starts one new page and not one
    // per heading.
    EXPECT_EQ(1, paginas);
}

TEST(ConversieUitVorigJaar, ConvertedRowsFollowThePeriodAndSortAfterTheOthers)
{
    std::vector<TConvDBInfo> rijen(3);
    rijen[0].Bedrijfsnaam = "Gamma";
    rijen[0].ConversieID = 12;   // converted for period 40 only
    rijen[1].Bedrijfsnaam = "alfa";
    rijen[2].Bedrijfsnaam = "Beta";
    // Converted for the other period only: in the sorts below, which pass false, this row counts
    // as a plain one, and with true it is converted.
    rijen[2].ConversieIDExtra = 13;
    rijen[2].Gekozen = true;
    // The last argument picks the period: false looks at ConversieID, true at ConversieIDExtra.
    // The same row is therefore converted in one view and not in the other.
    EXPECT_TRUE(IsGeconverteerd(rijen[0], false));
    EXPECT_FALSE(IsGeconverteerd(rijen[0], true));
    // An unticked converted row has the bare word as its key in column 0; a ticked one has its
    // name added, as for Beta below.
    EXPECT_EQ("Geconverteerd", ConversieSorteerSleutel(rijen[0], 0, false));
    EXPECT_EQ(" ", ConversieSorteerSleutel(rijen[0], 8, true));
    EXPECT_EQ("GeconverteerdBeta", ConversieSorteerSleutel(rijen[2], 0, true));
    // Plain rows before converted ones; a ticked row by its name among the plain ones.
    EXPECT_EQ((std::vector<int>{1, 2, 0}), SorteerConversieRijen(rijen, 0, true, false));
    // The exact reverse of the ascending order, so the converted row now comes first.
    EXPECT_EQ((std::vector<int>{0, 2, 1}), SorteerConversieRijen(rijen, 0, false, false));
    EXPECT_EQ((std::vector<int>{1, 2, 0}), SorteerConversieRijen(rijen, 4, true, false));   // case ignored
    // The number is padded to 12 characters on the left, so keys compare as text in the order of
    // their numbers, and the period follows the bar.
    EXPECT_EQ("          12|40", ConversieSleutel(12, 40));
    EXPECT_EQ("Kelvra2022 aangifte voor alfa is nog niet gemaakt.\n\r", ConversieInformatie(rijen[1], false));
}

TEST(SnelZoeken, FiscalNumberRuleAndFields)
{
    struct Geval { const char* in; const char* cijfers; bool ok; };
    // Dots and spaces go, and eight digits get a leading zero. A shorter number such as "12345"
    // passes as a partial search, and only nine digits are checked. The outcomes fit the Dutch
    // eleven test: 123456782 has a weighted sum of 156, which leaves 2 when divided by 11, its
    // last digit.
    for (const Geval& g : {Geval{"12345678", "012345678", false}, Geval{"1234.56.782", "123456782", true},
                           Geval{"1234 56 789", "123456789", false}, Geval{"12345", "12345", true},
                           Geval{"", "", true}, Geval{"11111112", "011111112", true}}) {
        EXPECT_EQ(g.cijfers, SnelZoekFiNummer(g.in)) << g.in;
        EXPECT_EQ(g.ok, SnelZoekFiNummerOk(SnelZoekFiNummer(g.in))) << g.in;
    }
    EXPECT_EQ("Het opgegeven Finummer (123456789)  is niet correct.", SnelZoekFiNummerMelding("123456789"));
    EXPECT_EQ("HlvKlanten.Klantnummer", SnelZoekKolom("Klantnummer"));
    EXPECT_THROW(
        {
            try {
                // "Plaats" is a column of the company chooser but not a field of the quick search,
                // so it must be refused instead of passed on.
                SnelZoekKolom("Plaats");
            } catch (const std::exception& e) {
                EXPECT_STREQ("Foutieve zoekvoorwaarde in dlgSnelzoeken", e.what());
                // The inner catch checks the text, and the bare throw passes on the same exception
                // with its own type, which EXPECT_THROW then checks.
                throw;
            }
        },
        std::runtime_error);
}

TEST(KiesOnderneming, SortToggleAndStatusText)
{
    // The same column turns the direction round, while another column starts ascending. "Adres"
    // and "FiNumStr" are shown columns that sort on StraatPostbus and FiNummer. An unknown name,
    // "Iets", keeps the current column and turns it round.
    EXPECT_EQ("Bedrijfsnaam ASC", VolgendeBedrijfSortering("Bedrijfsnaam DESC", "Bedrijfsnaam"));
    EXPECT_EQ("Bedrijfsnaam DESC", VolgendeBedrijfSortering("Bedrijfsnaam ASC", "Bedrijfsnaam"));
    EXPECT_EQ("StraatPostbus ASC", VolgendeBedrijfSortering("Bedrijfsnaam ASC", "Adres"));
    EXPECT_EQ("FiNummer ASC", VolgendeBedrijfSortering("Bedrijfsnaam ASC", "FiNumStr"));
    EXPECT_EQ("FiNummer DESC", VolgendeBedrijfSortering("FiNummer ASC", "Iets"));
    EXPECT_EQ("", BedrijfFilterTekst({}));
    // The fiscal number is shown as it is searched, without its space, and only filled filters are
    // named: an empty record gives no text at all.
    EXPECT_EQ("Geselecteerd op:  Bedrijfsnaam=abc  Finummer=12345  klantnummer=K1",
              BedrijfFilterTekst({"K1", "abc", "123 45", 0}));
}

} // namespace
} // namespace halvorin::testing
