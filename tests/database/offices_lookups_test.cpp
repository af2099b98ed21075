// Offices, the current office, BECON numbers and the client, office and document lookups, on both engines.

#include "database/office_database_fixture.h"

#include "database/addresses_notes.h"
#include "database/clients.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/users.h"
#include "foundation/house_lists.h"
#include "foundation/open_transactions.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"

#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace halvorin::testing {
namespace {

// Tests storing, choosing and removing offices, and the lookups that find offices, clients,
// returns and documents, with rows put into a real database. The tests that need the database call
// KantoorDatabase() before their first statement, then insert rows through the storing functions
// or plain SQL and compare what the lookups return. Fixed IDs such as 1, 2 and 3 rely on a new
// database that numbers rows in order of insertion. Failures that a lookup doesn't throw turn up
// as messages in scherm_, which the tests read afterwards. The two plain TESTs near the end use no
// database.
class Kantoren : public KantoorDatabaseTest {
protected:
    // The address is the same for every office and has a house number with an addition, which the
    // address line test needs. The number is stored unchecked: "12345" is accepted here although
    // CheckBECONnr refuses it.
    std::int32_t MaakKantoor(const std::string& becon, const std::string& naam, std::int32_t zvm = 0)
    {
        HlvKantorenRec k;
        k.BECONnr = becon;
        k.Kantoornaam = naam;
        k.ZvmID = zvm;
        k.BezoekAdres.StraatPostbus = "Kerkstraat";
        k.BezoekAdres.Huisnr = "12";
        k.BezoekAdres.Huisnr2 = "a";
        // Storing a new office writes its ID into k, so the ID can be read only after this call.
        BergKantoor(k);
        return k.ID;
    }
    // Plain SQL gives no ID back, so the highest ID is read straight after the insert. That holds
    // as long as IDs rise and nothing else inserts in between.
    std::int32_t MaakZvm()
    {
        Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('o', 'd', 'c', 1, 1)");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvZVM", {}).rows[0][0].AsInteger());
    }
};

TEST_P(Kantoren, CheckBECONnr)
{
    // The six-digit cases fit a sum with weights 6, 5, 4, 3 and 2 whose remainder after division
    // by 11 is the last digit. For 123456 that is 6+10+12+12+10 = 50, remainder 6, so 123457
    // fails. For 012345 the sum is 30, remainder 8, which isn't 5.
    struct Geval {
        const char* tekst;
        bool geldig;
    } gevallen[] = {{"123456", true},  {"100006", true},  {"123457", false}, {"012345", false},
                    {"12345", false},  {"1234 5", false}, {"", false},       {"1234567", false}};
    for (const Geval& g : gevallen)
        EXPECT_EQ(g.geldig, CheckBECONnr(g.tekst)) << g.tekst;
    // By the same sum 10002 gives 6+4 = 10, which no single digit can equal, so all ten endings
    // must be refused.
    for (int d = 0; d <= 9; ++d)
        EXPECT_FALSE(CheckBECONnr("10002" + std::to_string(d))) << d;

    std::string eerste, tweede;
    // The second number has the same digits as the first and leaves the second result empty.
    KiesBECONnummers("123456", "123-456", eerste, tweede);
    EXPECT_EQ("123456", eerste);
    EXPECT_EQ("", tweede);
    // An invalid first number doesn't leave a gap: the valid second one moves up. The same strings
    // are used again, so this also shows that old results are overwritten.
    KiesBECONnummers("123457", "100006", eerste, tweede);
    EXPECT_EQ("100006", eerste);
    EXPECT_EQ("", tweede);
    KiesBECONnummers("123456", "100006", eerste, tweede);
    EXPECT_EQ("100006", tweede);
}

TEST_P(Kantoren, OfficeListsAddressLinesAndTheDefaultOffice)
{
    KantoorDatabase();
    const std::int32_t noord = MaakKantoor("12345", "Noord");
    const std::int32_t zuid = MaakKantoor("234567", "Zuid");
    TIDstringlist lijst;
    GetKantoren(lijst, true, "");
    // Two offices and an empty entry at the front, which has no office behind it. AantalKantoren
    // below gives 2 because it doesn't count that entry.
    ASSERT_EQ(3, lijst.Count());
    EXPECT_EQ("", lijst.Strings(0));
    // A number of five digits gets a space in front, so that the names line up behind six
    // positions.
    EXPECT_EQ(" 12345  Noord", lijst.Strings(lijst.IndexOfID(noord)));
    EXPECT_EQ("234567  Zuid", lijst.Strings(lijst.IndexOfID(zuid)));
    LaadKantorenLijst(true);
    EXPECT_EQ(2, AantalKantoren());
    EXPECT_EQ("234567  Zuid", GetKantoorOmschrijving(zuid));
    EXPECT_EQ("234567", GetBECONnrVanKantoor(zuid));
    EXPECT_EQ("Zuid", GetKantoorNaamVanID(zuid));
    EXPECT_EQ(zuid, GetStandaardKantoorID()) << "highest BECON number in text order";

    // Loading puts the office in HuidigKantoor, and the address line is built from there. That is
    // why clearing a field of HuidigKantoor changes the line without storing anything.
    ASSERT_TRUE(LaadKantoor(noord));
    EXPECT_EQ("Kerkstraat 12 a", KantoorAdresRegel());
    HuidigKantoor.BezoekAdres.Huisnr2.clear();
    // An empty addition takes its separating space with it, so the line doesn't end in a blank.
    EXPECT_EQ("Kerkstraat 12", KantoorAdresRegel());
    EXPECT_FALSE(LaadKantoor(999));
}

TEST_P(Kantoren, DefaultOfficeIsMadeOnce)
{
    KantoorDatabase();
    // There are no offices yet, so asking for the default one inserts an office with a placeholder
    // name. The second call must find that row and not add another.
    const std::int32_t id = GetStandaardKantoorID();
    EXPECT_NE(0, id);
    EXPECT_EQ(id, GetStandaardKantoorID());
    EXPECT_EQ(1, Aantal("HlvKantoren", "Kantoornaam = 'Uw (standaard) kantoornaam'"));
    EXPECT_EQ(1, Aantal("HlvKantoren"));
}

TEST_P(Kantoren, RemovalIsAllOrNothing)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t a = MaakKantoor("123456", "A");
    try {
        // With one office left there is nothing to move its clients and users to, so the removal
        // throws before the office is gone.
        VerwijderKantoor(a, 0);
        ADD_FAILURE() << "last office removed";
    } catch (const std::runtime_error& e) {
        // The text is compared byte for byte in a single-byte code page, where \xE9 is the
        // accented e. Saving the literal as UTF-8 characters would make the comparison fail.
        EXPECT_STREQ("Er dient minimaal \xE9\xE9n kantoor aanwezig te blijven", e.what());
    }
    const std::int32_t b = MaakKantoor("100006", "B");
    // A user and a client both refer to office A, so the removal has two kinds of rows to move,
    // and the counts below can show a half-done move.
    THlvGebruikerRec g;
    g.Gebruikersnaam = "piet";
    g.KantoorID = a;
    BergGebruiker(g);
    m.HuidigeGebruiker.ID = g.ID;
    Sql("INSERT INTO HlvKlanten (Flag, KantoorID) VALUES (1, ?)", {a});

    // The replacing office does not exist: the clients' key refuses the move, and nothing is removed.
    EXPECT_THROW(VerwijderKantoor(a, 999), std::exception);
    EXPECT_EQ(2, Aantal("HlvKantoren"));
    EXPECT_EQ(1, Aantal("HlvKlanten", "KantoorID = " + std::to_string(a)));
    // Shown once the removal's transaction has ended and the action speaks again.
    EXPECT_TRUE(scherm_->Meldingen().empty());
    VoerUitNaTransacties();
    EXPECT_FALSE(scherm_->Meldingen().empty()) << "the failing statement is shown";
    EXPECT_FALSE(m.InTransactie());

    // The same call with an existing replacement succeeds, which shows that the failed attempt
    // left nothing behind that blocks a new one.
    VerwijderKantoor(a, b);
    EXPECT_EQ(1, Aantal("HlvKantoren"));
    EXPECT_EQ(1, Aantal("HlvKlanten", "KantoorID = " + std::to_string(b)));
    EXPECT_EQ(1, Aantal("HlvGebruikers", "KantoorID = " + std::to_string(b)));
}

TEST_P(Kantoren, StoringAnOfficeLeavesAnotherUsersLock)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = 1;
    const std::int32_t id = MaakKantoor("123456", "A");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('ander')");
    // The lock carries the ID of the current user set above, so storing the office clears it. The
    // later lock with ID 2 belongs to someone else and must survive the same call.
    Sql("UPDATE HlvKantoren SET LockGebruikerID = 1");
    HlvKantorenRec k;
    ASSERT_TRUE(GetKantoor(id, k));
    k.Telefoon = "030";
    BergKantoor(k);
    EXPECT_EQ(0, Aantal("HlvKantoren", "LockGebruikerID IS NOT NULL")) << "own lock released";
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('nog een')");
    Sql("UPDATE HlvKantoren SET LockGebruikerID = 2");
    BergKantoor(k);
    EXPECT_EQ(1, Aantal("HlvKantoren", "LockGebruikerID = 2"));
    // The office has been stored three times by now, and there are still two address rows. New
    // address rows at each store would have made six.
    EXPECT_EQ(2, Aantal("HlvAdressen")) << "an existing office stores its addresses under their own IDs";
}

TEST_P(Kantoren, ZoekKantoorTakesTheHighestZvmWithAName)
{
    KantoorDatabase();
    // The initialisers run from left to right, so z2 is the higher ID. Both offices get the same
    // BECON number, which leaves the ZVM and the name to decide.
    const std::int32_t z1 = MaakZvm(), z2 = MaakZvm();
    const std::int32_t laag = MaakKantoor("123456", "Laag", z1);
    const std::int32_t hoog = MaakKantoor("123456", "H\xF3og", z2);
    std::string naam;
    // The name is input and output: empty means no preference, and the name of the office found is
    // written back.
    EXPECT_EQ(hoog, ZoekKantoorOpBECONnr("123456", naam));
    EXPECT_EQ("H\xF3og", naam);
    // A given name goes before the highest ZVM, and it matches although the capital and the
    // exclamation mark differ.
    naam = "laag!";
    EXPECT_EQ(laag, ZoekKantoorOpBECONnr("123456", naam));
    EXPECT_EQ("Laag", naam);
    naam = "x";
    // Without a number nothing is found, and the caller's name stays as it was.
    EXPECT_EQ(0, ZoekKantoorOpBECONnr("", naam));
    EXPECT_EQ("x", naam);
    // The first argument has to be the name of a field. An expression there must throw and not
    // become part of the condition.
    EXPECT_THROW(ZoekKantoor("BECONnr = BECONnr OR 1", "1", naam), std::exception);

    Sql("INSERT INTO HlvKlanten (Flag, KantoorID) VALUES (1, ?)", {hoog});
    std::string becon;
    std::int32_t zvm = 0;
    // Both values are reached through the client's office: client 1 belongs to the office with z2.
    // Client 0 doesn't exist and gives false.
    EXPECT_TRUE(GetBECONnrVanKlant(1, becon));
    EXPECT_EQ("123456", becon);
    EXPECT_TRUE(GetZvmIDVanKlant(1, zvm));
    EXPECT_EQ(z2, zvm);
    EXPECT_FALSE(GetBECONnrVanKlant(0, becon));
}

// Adds nothing to the fixture, but gives the lookups a suite name of their own to instantiate.
class Opzoeken : public KantoorDatabaseTest {};

TEST_P(Opzoeken, FiscalNumbersOfLiveAndDeletedClients)
{
    KantoorDatabase();
    // The three clients get IDs 1 to 3 in this order, and Flag 0 makes the first a deleted one.
    // Clients 1 and 2 share a fiscal number, so the count shows whether deleted clients take part.
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (0)");
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam) VALUES (1, '800000011', 'Oud')");
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam) VALUES (2, '800000011', 'Nieuw')");
    Sql("INSERT INTO HlvPersonen (KlantID, SoFiNummer, Achternaam) VALUES (3, '012345678', 'Jansen')");
    std::string naam;
    int aantal = 0;
    // With true the deleted client is counted too, yet the live client 2 is the one returned. With
    // false the count drops to 1.
    EXPECT_EQ(2, ZoekBedrijfOpFiNummer("800000011", naam, true, aantal));
    EXPECT_EQ(2, aantal);
    EXPECT_EQ("Nieuw", naam);
    EXPECT_EQ(2, ZoekBedrijfOpFiNummer("800000011", naam, false, aantal));
    EXPECT_EQ(1, aantal);
    EXPECT_EQ(3, ZoekPersoonOpSoFiNummer("012345678", naam, false, aantal));
    EXPECT_EQ("Jansen", naam);

    // Client 3 is a person and a company: kind 2 reads the person's number, but looks at companies first.
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer) VALUES (3, '800000023')");
    EXPECT_EQ("012345678", ZoekFiNummer(3, 2));
    EXPECT_EQ("800000023", ZoekFiNummer(3, 4));
    bool isBedrijf = false;
    // Dots are left out before the search, so this is 800000011. The next search shows that eight
    // digits are filled up with a leading zero, to 012345678.
    EXPECT_EQ(2, ZoekKlantOpFiNummer("8000.00.011", 2, false, isBedrijf, naam));
    EXPECT_TRUE(isBedrijf);
    EXPECT_EQ(3, ZoekKlantOpFiNummer("12345678", 2, false, isBedrijf, naam));
    EXPECT_FALSE(isBedrijf);
    // Kind 4 doesn't look at persons. Client 3 is a company as well, but under 800000023, so
    // nothing matches.
    EXPECT_EQ(0, ZoekKlantOpFiNummer("12345678", 4, false, isBedrijf, naam));
    EXPECT_EQ("", ZoekFiNummer(99, 4));
    EXPECT_EQ("Het zoeken op fiscaal nummer is niet gelukt.\r\nProbeer het opnieuw. Komt deze melding terug, "
              "geef dan de "
              "regel hieronder door aan de beheerder.\r\n\r\n(Klant met KlantID = 99 niet gevonden)",
              scherm_->Meldingen().at(0).tekst);
    EXPECT_EQ("Nieuw", GetKlantNaam(2));
    EXPECT_EQ("Jansen", GetPersoonsNaam(3));
}

TEST_P(Opzoeken, ReturnsByTheirFiveKeys)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // Task 100 and period 40 come with the filled code tables.
    for (int sub : {1, 0})
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID,"
            " HuidigeTaakCode) VALUES (1, 2021, 40, 4, ?, 0, 100)",
            {sub});
    // Year 0, unlike sub-number 0, doesn't restrict the search: the rows are of 2021 and are still
    // found.
    EXPECT_EQ(2, ZoekAangifteID(1, 4, 40, 0, 0)) << "sub-number 0 is the value 0";
    EXPECT_EQ(1, ZoekAangifteID(1, 4, 40, 1, 2021));
    EXPECT_EQ(0, ZoekAangifteID(1, 4, 40, 2, 2021));
    EXPECT_EQ(0, ZoekAangifteID(0, 4, 40, 0, 2021));
    EXPECT_EQ(2, Aantal("HlvAangifte")) << "nothing repaired";
}

TEST_P(Opzoeken, CountsDocumentsAndNames)
{
    KantoorDatabase();
    // A failed count gives -1, so that it can't be taken for an empty table, which gives 0.
    EXPECT_EQ(-1, TelRecords("GeenTabel", ""));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(
        0u, scherm_->Meldingen()[0].tekst.find("Het tellen van de rijen in de database is niet gelukt.\r\n"));
    // Text that isn't a table name is refused as a whole. The count after it still works, so the
    // table is there.
    EXPECT_EQ(-1, TelRecords("HlvKlanten; DELETE FROM HlvKlanten", ""));
    EXPECT_EQ(0, TelRecords("HlvKlanten", ""));
    EXPECT_FALSE(DropTabel("GeenTabel"));

    Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument, AlleenLezen) VALUES (1, 'a.pdf', 'PDF', ?)",
        {ado::Value::Boolean(true)});
    HlvDocumentenRec d;
    ASSERT_TRUE(LeesDocumentInfo(1, d));
    EXPECT_EQ("a.pdf", d.Bestandsnaam);
    EXPECT_TRUE(d.AlleenLezen);
    EXPECT_FALSE(LeesDocumentInfo(2, d));
    std::vector<std::int32_t> klanten;
    EXPECT_FALSE(GetKlantenVanDocument(1, klanten, true));

    HlvPersonenRec p;
    p.Titel = " mr ";
    p.Voorvoegsels = "J.";
    p.Achternaam = "Jansen";
    EXPECT_EQ("mr J. Jansen", PersoonsNaam(p));
    // Text with content is trimmed and gets one space behind it, but blank text stays empty. Parts
    // joined this way don't leave double spaces where one is missing.
    EXPECT_EQ("", TrimMetSpatie("   "));
    EXPECT_EQ("a ", TrimMetSpatie(" a"));
}

TEST_P(Opzoeken, GridColumnsChooseTheExportedFields)
{
    KantoorDatabase();
    THlvAdoQuery q(" SELECT ID, Klantnummer, TypeKlant, Flag\r\n FROM HlvKlanten", 4);
    // Five columns give four entries, one for each selected field, because the query has no field
    // Geen. An underscore in a title is dropped from the label: Klant_nummer becomes Klantnummer.
    KoppelVeldenAanKolommen(q, {{"Flag", "Actief", 40, true, "Flag"},
                                {"TypeKlant", "Soort", 20, true, "TypeKlantKleur"},
                                {"Geen", "Geen veld", 30, true, ""},
                                {"ID", "Klant_ID", 0, true, ""},
                                {"Klantnummer", "Klant_nummer", 50, true, ""}});
    ASSERT_EQ(4u, q.Weergave.size());
    // Compared in capitals, so the test doesn't depend on the case in which field names are kept.
    EXPECT_EQ("FLAG", UpCaseStr(q.Weergave[0].Veld));
    EXPECT_EQ("Actief", q.Weergave[0].Label);
    EXPECT_EQ("KLANTNUMMER", UpCaseStr(q.Weergave[2].Veld)) << "the column without a field still counts";
    EXPECT_EQ("Klantnummer", q.Weergave[2].Label);
    int zichtbaar = 0;
    for (const auto& v : q.Weergave)
        zichtbaar += v.Zichtbaar;
    EXPECT_EQ(2, zichtbaar);
}

TEST(Documenten, OpenDocumentBestandGivesTheKindsExtensionInItsOwnFolder)
{
    QTemporaryDir map;
    std::vector<std::string> geopend;
    // The starter is replaced by one that notes its arguments and opens nothing. It refers to the
    // local list geopend, so the previous starter has to be put back before this test ends.
    const DesktopStarter vorige = ZetDesktopStarter([&](const std::string&, const std::vector<std::string>& a) {
        geopend.insert(geopend.end(), a.begin(), a.end());
        return true;
    });
    const std::string brief = map.filePath("brief").toStdString();
    const std::string script = map.filePath("run.sh").toStdString();
    // Workbooks that were stored with the Word kind keep their own extension; a nameless one becomes .doc.
    const std::string werkmap = map.filePath("cijfers.xlsx").toStdString();
    const std::string woord = map.filePath("notulen").toStdString();
    for (const std::string& naam : {brief, script, werkmap, woord}) {
        std::FILE* f = std::fopen(naam.c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fclose(f);
    }
    EXPECT_TRUE(OpenDocumentBestand(brief, "PDF_tekst"));
    EXPECT_TRUE(std::filesystem::exists(brief + ".pdf"));
    EXPECT_FALSE(OpenDocumentBestand(script, "Anders")) << "the opener refuses scripts";
    EXPECT_TRUE(OpenDocumentBestand(werkmap, "Word-document"));
    EXPECT_TRUE(OpenDocumentBestand(woord, "Word-document"));
    ZetDesktopStarter(vorige);
    // The script is missing from the list, so it was refused before the starter was called.
    EXPECT_EQ((std::vector<std::string>{brief + ".pdf", werkmap, woord + ".doc"}), geopend);
}

// The result tells whether the text was already acceptable, and the text itself is changed in
// place. It is trimmed, cut at the first character outside ASCII and held to 50 characters:
// "Pagina \xE9\xE9n" becomes "Pagina", without the n.
TEST(Notities, BeperkTotAscii)
{
    struct Geval {
        std::string invoer;
        std::string na;
        bool gelijk;
    } gevallen[] = {{"Winst", "Winst", true},
                    {" Winst ", "Winst", false},
                    {"Pagina \xE9\xE9n", "Pagina", false},
                    {std::string(60, 'a'), std::string(50, 'a'), false}};
    // Taken by value because the call changes g.invoer, which the second check then reads.
    for (Geval g : gevallen) {
        EXPECT_EQ(g.gelijk, BeperkTotAscii(g.invoer)) << g.na;
        EXPECT_EQ(g.na, g.invoer);
    }
}

} // namespace

// GoogleTest runs a TEST_P suite only for the parameters it is instantiated with, so a new fixture
// needs a line here too.
HALVORIN_BEIDE_ENGINES(Kantoren);
HALVORIN_BEIDE_ENGINES(Opzoeken);

} // namespace halvorin::testing
