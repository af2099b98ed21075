// Field writers and readers, clients, persons, companies, sub-companies, the client lock and the saving of a
// whole person or company client, on both engines.

#include "database/office_database_fixture.h"

#include "database/client_saving.h"
#include "database/clients.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "foundation/house_lists.h"

namespace halvorin::testing {
namespace {

// These tests run the client functions against a real database and check the result both through
// the readers and with direct counts. The helpers go through the ordinary save functions, so the
// rows they make have passed the same rules as those of the program.
class Klanten : public KantoorDatabaseTest {
protected:
    // A live client with its person row; the client's ID.
    std::int32_t MaakPersoon(const std::string& sofi, const std::string& achternaam = "Jansen")
    {
        HlvKlantenRec k;
        HlvPersonenRec p;
        HlvAdressenRec a;
        // An empty number may be used for many persons, but a filled one is refused by SavePersoon
        // when it is already present.
        p.SoFiNummer = sofi;
        p.Achternaam = achternaam;
        SavePersoon(k, p, a);
        return k.ID;
    }
    // The surname matters as well as the login, since the lock message names the holder by
    // surname.
    std::int32_t MaakGebruiker(const std::string& login, const std::string& achternaam)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = login;
        g.GebrAchternaam = achternaam;
        BergGebruiker(g);
        return g.ID;
    }
};

TEST_P(Klanten, ZetIntVeldStoresZeroAsNullAndSetsTheFlagOnlyOnAChange)
{
    THlvDataModule& m = KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Inspectiecode, Flag) VALUES (5, 1)");
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // Row 1 starts at 5 and row 2 at NULL. Writing 0 to row 1 clears it and counts as a change;
    // writing 0 to row 2 leaves NULL and does not. Writing 5 over 5 is no change, 7 over NULL is
    // one.
    struct Geval {
        int id;
        std::int64_t waarde;
        bool gewijzigd;
        bool nullNa;
    } gevallen[] = {{1, 0, true, true}, {2, 0, false, true}, {1, 5, false, false}, {2, 7, true, false}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.id) + " <- " + std::to_string(g.waarde));
        // Puts both rows back to their starting values, because earlier cases have altered them.
        Sql("UPDATE HlvKlanten SET Inspectiecode = CASE ID WHEN 1 THEN 5 ELSE NULL END");
        THlvAdoQuery q(1);
        ASSERT_TRUE(SelectKlant(q, g.id));
        q.Edit();
        // Cleared just before the write, so that what is read afterwards can only come from this
        // one call.
        m.RecordGewijzigd = false;
        ZetIntVeld(q, "Inspectiecode", g.waarde);
        EXPECT_EQ(g.gewijzigd, m.RecordGewijzigd);
        q.Post();
        EXPECT_EQ(g.nullNa ? 1 : 0, Aantal("HlvKlanten", "ID = " + std::to_string(g.id) + " AND Inspectiecode IS NULL"));
    }
}

TEST_P(Klanten, DatesAreWrittenFromTextAndEmptyOrInvalidOnesStoreNull)
{
    KantoorDatabase();
    // The column starts filled (44000 days after 30-12-1899 is 18 June 2020), so an empty or
    // invalid text has to clear it and not merely leave it empty.
    Sql("INSERT INTO HlvKlanten (Flag, DatumKlantSinds) VALUES (1, ?)", {ado::Value::DatumTijd(44000)});
    struct Geval {
        const char* tekst;
        const char* gelezen;
    } gevallen[] = {{"31-12-2021", "31122021"}, {"31022021", ""}, {"", ""}, {"010121", "01012021"}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        THlvAdoQuery q(1);
        ASSERT_TRUE(SelectKlant(q, 1));
        q.Edit();
        ZetDatumVeld(q, "DatumKlantSinds", g.tekst);
        q.Post();
        THlvAdoQuery l(4);
        ASSERT_TRUE(SelectKlant(l, 1));
        EXPECT_EQ(g.gelezen, GetDatumVeld(l, "DatumKlantSinds"));
        // The first character of the expected text is zero when that text is empty, and only then
        // should the column be NULL.
        EXPECT_EQ(*g.gelezen ? 0 : 1, Aantal("HlvKlanten", "DatumKlantSinds IS NULL"));
    }
    Sql("UPDATE HlvKlanten SET DatumKlantSinds = ?", {ado::Value::DatumTijd(0)});
    THlvAdoQuery l(4);
    ASSERT_TRUE(SelectKlant(l, 1));
    EXPECT_EQ("", GetDatumVeld(l, "DatumKlantSinds")) << "30-12-1899 reads as no date";
}

TEST_P(Klanten, AccentPairReadsTheTwinOnlyWhileBothAgree)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvBedrijven (KlantID) VALUES (1)");
    THlvAdoQuery q(1);
    ASSERT_TRUE(SelectBedrijf(q, 1));
    q.Edit();
    // The writer trims the outer spaces and fills two columns: the named one without accents,
    // "Cafe Noord", and its twin with them.
    ZetTekstVeldMetAccenten(q, "Bedrijfsnaam", "  Caf\xE9 Noord ");
    q.Post();
    EXPECT_EQ(1, Aantal("HlvBedrijven", "Bedrijfsnaam = 'Cafe Noord'"));
    EXPECT_EQ("Caf\xE9 Noord", GetBedrijfsnaam(1)) << "twins agree";
    // Changes the plain column only. The twin still says "Caf\xE9 Noord", which no longer matches
    // "Bar Zuid" without its accents, so the reader must ignore it.
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = 'Bar Zuid'");
    EXPECT_EQ("Bar Zuid", GetBedrijfsnaam(1)) << "plain column edited apart wins";
}

TEST_P(Klanten, OneColumnLookupsCheckTheirNamesAgainstTheCatalogue)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag, Klantnummer) VALUES (1, 'K1')");
    std::string tekst;
    std::int32_t getal = -1;
    // No row with this ID gives false, whereas the unknown names further down raise an exception.
    EXPECT_FALSE(GetIntVeldBijID("HlvKlanten", "Flag", 0, getal));
    // Names are matched without regard to case.
    EXPECT_TRUE(GetIntVeldBijID("hlvklanten", "flag", 1, getal));
    EXPECT_EQ(1, getal);
    EXPECT_TRUE(GetTekstVeldBijID("HlvKlanten", "Klantnummer", 1, tekst));
    EXPECT_EQ("K1", tekst);
    EXPECT_FALSE(GetTekstVeldBijID("HlvKlanten", "Klantnummer", 2, tekst));
    // Table and column names become part of the statement and cannot be passed as parameters, so
    // one that is not in the catalogue must be refused before anything runs. Here the table is
    // wrong, in the next call the column.
    EXPECT_THROW(GetTekstVeldBijID("HlvKlanten; DROP TABLE HlvKlanten", "ID", 1, tekst), std::exception);
    EXPECT_THROW(GetTekstVeldBijID("HlvKlanten", "1 AS WAARDE, Klantnummer", 1, tekst), std::exception);
    EXPECT_EQ(1, Aantal("HlvKlanten"));
}

TEST_P(Klanten, AlterKolomKeepsTheValuesOrChangesNothing)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag, TeamDossierNr) VALUES (1, 'D-17')");
    Sql("INSERT INTO HlvKlanten (Flag, TeamDossierNr) VALUES (1, NULL)");
    // A filled value and a NULL both have to survive the change of type.
    ASSERT_TRUE(AlterKolom("HlvKlanten", "TeamDossierNr", SqlVarChar(120)));
    EXPECT_EQ(1, Aantal("HlvKlanten", "TeamDossierNr = 'D-17'"));
    EXPECT_EQ(1, Aantal("HlvKlanten", "TeamDossierNr IS NULL"));
    // An unknown column is reported as false, not raised.
    EXPECT_FALSE(AlterKolom("HlvKlanten", "GeenKolom", SqlVarChar(10)));
    if (OpPostgres()) {
        EXPECT_FALSE(AlterKolom("HlvKlanten", "TeamDossierNr", "INTEGER")) << "'D-17' is no number";
        // The failed conversion must leave the old column with its text in place.
        EXPECT_EQ(1, Aantal("HlvKlanten", "TeamDossierNr = 'D-17'"));
    }
}

TEST_P(Klanten, GetKlantMakesTheGuidOnceAndRemovedClientsKeepNone)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    HlvKlantenRec a, b;
    ASSERT_TRUE(GetKlant(1, a));
    // The row was inserted without a GUID, so the first read makes one. The second read returns
    // the same value only if the first also stored it.
    ASSERT_TRUE(GetKlant(1, b));
    EXPECT_EQ(38u, a.KlantGUID.size());
    EXPECT_EQ(a.KlantGUID, b.KlantGUID);
    EXPECT_FALSE(GetKlant(0, a));

    HlvKlantenRec weg;
    // Type "*" makes the store write the client as removed, with Flag 0 and no GUID.
    weg.TypeKlant = "*";
    BergKlant(weg);
    // AND binds tighter than OR, so the ID is repeated in each half; both NULL and an empty text
    // count as having no GUID.
    EXPECT_EQ(1, Aantal("HlvKlanten", "ID = " + std::to_string(weg.ID) + " AND Flag = 0 AND KlantGUID IS NULL OR "
                                      "ID = " + std::to_string(weg.ID) + " AND KlantGUID = ''"));
    EXPECT_TRUE(weg.KlantGUID.empty());
    // The second argument decides whether removed clients count as existing.
    EXPECT_FALSE(BestaatKlant(weg.ID, false));
    EXPECT_TRUE(BestaatKlant(weg.ID, true));
    HlvKlantenRec b2;
    b2.TypeKlant = "b";
    BergKlant(b2);
    EXPECT_EQ(38u, b2.KlantGUID.size());
    EXPECT_EQ(1, b2.Flag);
    EXPECT_EQ("b", GetTypeKlant(b2.ID));
}

TEST_P(Klanten, BergPersoonStoresCitizenNumbersInNineDigits)
{
    KantoorDatabase();
    struct Geval {
        const char* invoer;
        const char* opgeslagen;
    } gevallen[] = {{"12345678", "012345678"}, {"1234.56.789", "123456789"}, {"12345678x", "12345678x"}, {"abc", ""}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.invoer);
        const std::int32_t id = MaakPersoon(g.invoer);
        HlvPersonenRec p;
        ASSERT_TRUE(GetPersoon(id, p));
        EXPECT_EQ(g.opgeslagen, p.SoFiNummer);
    }
}

TEST_P(Klanten, ActivePersonByNumberPrefersNoEndDateThenTheHighest)
{
    KantoorDatabase();
    // The statements below address clients 3 and 7 by ID, so the test stops here if the IDs do not
    // run from 1 to 7.
    for (int i = 1; i <= 7; ++i)
        ASSERT_EQ(i, MaakPersoon(""));
    // Set with SQL because SavePersoon refuses a number that another person already has.
    Sql("UPDATE HlvPersonen SET SoFiNummer = '111222333' WHERE KlantID IN (3, 7)");
    Sql("UPDATE HlvKlanten SET DatumKlantTot = ? WHERE ID = 3", {ado::Value::DatumTijd(44000)});
    EXPECT_EQ(7, ZoekActievePersoonOpSoFiNummer("111222333"));
    Sql("UPDATE HlvKlanten SET DatumKlantTot = ? WHERE ID = 7", {ado::Value::DatumTijd(44000)});
    EXPECT_EQ(7, ZoekActievePersoonOpSoFiNummer("111222333")) << "both ended: the highest";
    // A removed client is passed over completely, so client 3 is found although it has an end
    // date.
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = 7");
    EXPECT_EQ(3, ZoekActievePersoonOpSoFiNummer("111222333"));
    // Five persons still have an empty number, but an empty search must not find one of them.
    EXPECT_EQ(0, ZoekActievePersoonOpSoFiNummer(""));
    EXPECT_EQ(0, ZoekActievePersoonOpSoFiNummer("' OR 1=1 --"));
}

TEST_P(Klanten, SavingAndOpeningPersonsAndCompanies)
{
    KantoorDatabase();
    const std::int32_t id = MaakPersoon("123456782", "M\xFCller");
    HlvKlantenRec k;
    HlvPersonenRec p;
    HlvAdressenRec a;
    p.SoFiNummer = "123456782";
    // Caught by hand so that the exact message can be compared, not just the type of the
    // exception.
    try {
        SavePersoon(k, p, a);
        ADD_FAILURE() << "no message";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("SavePersoon: Een persoon met sofinummer 123456782 is al aanwezig in de database.", e.what());
    }
    // The refused save must leave neither a second client nor a stray address.
    EXPECT_EQ(1, Aantal("HlvKlanten"));
    EXPECT_EQ(1, Aantal("HlvAdressen"));
    OpenPersoon(id, k, p, a);
    EXPECT_EQ("M\xFCller", p.Achternaam);
    EXPECT_EQ(p.AdresID, a.ID);

    HlvKlantenRec bk;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek, post;
    bk.TypeKlant = "b";
    b.Bedrijfsnaam = "Noord BV";
    b.Vennootschap = 1;
    b.BetaaltVPB = 2;  // only exactly 1 is yes
    // Only the town is filled in and PostAdresAanwezig is not set, so this address must not be
    // stored.
    post.Plaats = "Utrecht";
    SaveBedrijf(bk, b, bezoek, post);
    EXPECT_EQ(1, Aantal("HlvBedrijven", "PostAdresID IS NULL"));
    // The two rows are the person's address and the company's visiting address.
    EXPECT_EQ(2, Aantal("HlvAdressen")) << "no postal address stored";
    HlvBedrijvenRec gelezen;
    OpenBedrijf(bk.ID, bk, gelezen, bezoek, post);
    EXPECT_EQ(0, gelezen.PostAdresAanwezig);
    EXPECT_EQ(1, gelezen.Vennootschap);
    EXPECT_EQ(0, gelezen.BetaaltVPB);

    // Pairs a call that must fail with its exact message. The last two kinds differ: for 99 the
    // client itself is missing, while a company opened as a person, or the reverse, has a client
    // but no matching row.
    struct Fout {
        std::function<void()> doe;
        const char* tekst;
    } fouten[] = {
        {[&] { OpenPersoon(99, k, p, a); }, "OpenPersoon: Klant met ID=99 niet gevonden"},
        {[&] { OpenPersoon(bk.ID, k, p, a); }, "OpenPersoon: Persoon met ID=2 niet gevonden"},
        {[&] { OpenBedrijf(99, bk, b, bezoek, post); }, "OpenBedrijf: Klant met ID=99 niet gevonden"},
        {[&] { OpenBedrijf(id, bk, b, bezoek, post); }, "OpenBedrijf: Bedrijf met ID=1 niet gevonden"},
    };
    // The messages name the person as 1 and the company as 2, which also means the refused save
    // above may not have used up a client ID.
    for (const Fout& f : fouten) {
        try {
            f.doe();
            ADD_FAILURE() << f.tekst;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(f.tekst, e.what());
        }
    }
}

TEST_P(Klanten, SubCompaniesDeletedStayRemovedAndListByNumber)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    HlvSubBedrijvenRec s;
    s.KlantID = 1;
    s.SubNummer = 3;
    s.BelastingMiddel = 4;
    s.Bedrijfsnaam = "Holding";
    s.Flag = 1;
    BergSubBedrijf(s);
    // The copy takes the next number and drops the GUID, so that it is stored as a sub-company of
    // its own.
    HlvSubBedrijvenRec weg = s;
    weg.SubNummer = 4;
    weg.SubKlantGUID.clear();
    weg.Bedrijfsnaam = "Deleted";
    weg.Flag = 0;
    BergSubBedrijf(weg);
    EXPECT_EQ(0, weg.Flag);
    // The third argument says whether removed rows count, as with BestaatKlant.
    EXPECT_FALSE(BestaatSubBedrijf(1, 4, false, 4));
    EXPECT_TRUE(BestaatSubBedrijf(1, 4, true, 4));
    TIDstringlist lijst;
    VulSubBedrijvenLijst(1, lijst, 0);
    ASSERT_EQ(1, lijst.Count());
    // A line is built from the number in two digits, the tax and the name; the list's ID is the
    // sub-number. The removed number 4 does not appear.
    EXPECT_EQ("03 VpB Holding", lijst.Strings(0));
    EXPECT_EQ(3, lijst.GetID(0));
    weg.Bedrijfsnaam = "Nieuw";
    // The flag is 0 in both stores, so it is the name that decides: "Deleted" stays removed,
    // another name is set live.
    weg.Flag = 0;
    BergSubBedrijf(weg);
    EXPECT_TRUE(BestaatSubBedrijf(1, 4, false, 4)) << "another name is live again";
}

TEST_P(Klanten, LockKlantAsksAndAStoreLeavesAnotherUsersLock)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t piet = MaakGebruiker("piet", "Jansen");
    const std::int32_t klaas = MaakGebruiker("klaas", "Vries");
    m.HuidigeGebruiker.ID = piet;
    const std::int32_t id = MaakPersoon("", "Bakker");
    // The lock of the other user is set over a second connection, outside the module under test.
    auto ander = Direct();
    ander->Execute("UPDATE HlvKlanten SET LockGebruikerID = ? WHERE ID = ?", {klaas, id});

    // The answer has to be ready beforehand, because LockKlant asks its question during the call.
    // Ignore lets the caller go on, OK makes the call return false.
    scherm_->ZetAntwoord(mrIgnore);
    EXPECT_TRUE(LockKlant(id));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("De gegevens van Bakker\r\nworden momenteel bewerkt door Vries", scherm_->Meldingen()[0].tekst);
    EXPECT_EQ(Knop(mbOK) | Knop(mbIgnore), scherm_->Meldingen()[0].knoppen);
    scherm_->ZetAntwoord(mrOk);
    EXPECT_FALSE(LockKlant(id));

    HlvKlantenRec k;
    ASSERT_TRUE(GetKlant(id, k));
    BergKlant(k);
    // The lock is still the other user's, so choosing Ignore did not take it over either.
    EXPECT_EQ(1, Aantal("HlvKlanten", "LockGebruikerID = " + std::to_string(klaas))) << "another user's lock stays";

    ander->Execute("UPDATE HlvKlanten SET LockGebruikerID = NULL", {});
    EXPECT_TRUE(LockKlant(id));
    // Once the lock is free, LockKlant writes the current user into it.
    EXPECT_EQ(1, Aantal("HlvKlanten", "LockGebruikerID = " + std::to_string(piet)));
    BergKlant(k);
    EXPECT_EQ(0, Aantal("HlvKlanten", "LockGebruikerID IS NOT NULL")) << "storing releases the own lock";
    m.HuidigeGebruiker.ID = 0;
    EXPECT_FALSE(LockKlant(id)) << "no current user: said, not raised";
    // Empties the earlier messages, so that the first one afterwards belongs to the missing
    // client.
    scherm_->Wis();
    EXPECT_FALSE(LockKlant(99));
    EXPECT_EQ("Klant met ID = 99 niet gevonden", scherm_->Meldingen().at(0).tekst);
}

} // namespace

// TEST_P cases run only once they are instantiated; this does it for both engines.
HALVORIN_BEIDE_ENGINES(Klanten);

} // namespace halvorin::testing
