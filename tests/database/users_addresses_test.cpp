// Users, function codes, program settings, tax offices, addresses and notes, on both engines.

#include "database/office_database_fixture.h"

#include "database/addresses_notes.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/users.h"
#include "foundation/house_lists.h"
#include "foundation/memory_stream.h"
#include "foundation/tax_offices.h"

#include <functional>

namespace halvorin::testing {
namespace {

// Each test calls KantoorDatabase() first and then works along one path: it puts rows in through
// Sql() or a Berg function, reads them back through the matching Get, Select or Lees function, and
// compares the result with a row count or a column value. The IDs 1 and 2 written out in the tests
// rest on the numbering of a database without earlier users, clients or returns, so the order of
// the inserts matters. Tables of cases hold an input beside its expected result, and the refusal
// tables hold the exact exception text. Text with bytes above 0x7F is used on purpose, to show
// that it survives storage and lookup.
class Gebruikers : public KantoorDatabaseTest {};

// The stored name and the shown name follow different rules. A name that is empty or equal to the
// login name is replaced on saving by one built from the parts, "P." and "Jansen" giving "P.
// Jansen". A name of its own, "Piet Jansen", is stored as typed, yet the parts still decide what
// is shown. With neither name nor parts, the stored name stays empty and the login name is shown.
TEST_P(Gebruikers, DisplayNamesAndStoredNames)
{
    KantoorDatabase();
    struct Geval {
        const char* naam;
        const char* achternaam;
        const char* opgeslagen;
        const char* weergave;
    } gevallen[] = {
        {"", "Jansen", "P. Jansen", "P. Jansen"},
        {"pjansen", "Jansen", "P. Jansen", "P. Jansen"},
        {"Piet Jansen", "Jansen", "Piet Jansen", "P. Jansen"},
        {"", "", "", "pjansen"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        THlvGebruikerRec rec;
        rec.Gebruikersnaam = "pjansen";
        rec.Naam = g.naam;
        // The prefix goes in only beside a surname, so that the last case has no name parts at all
        // and reaches the fallback to the login name.
        rec.GebrVoorvoegsels = *g.achternaam ? "P." : "";
        rec.GebrAchternaam = g.achternaam;
        BergGebruiker(rec);
        std::string opgeslagen;
        ASSERT_TRUE(GetTekstVeldBijID("HlvGebruikers", "Naam", rec.ID, opgeslagen));
        EXPECT_EQ(g.opgeslagen, opgeslagen);
        EXPECT_EQ(g.weergave, GetGebruikerNaam(rec.ID));
    }
    EXPECT_EQ("", GetGebruikerNaam(999));
}

TEST_P(Gebruikers, ReadingFillsNameAndPartsAndANullFlagIsActive)
{
    KantoorDatabase();
    // This user must be inserted first, because the reads below expect ID 1 here and ID 2 for
    // anna. The row has only the full name, so the surname "Vries" and the infix "de" must come
    // from splitting "K. de Vries".
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag, FunctieCode) VALUES ('kees', 'K. de Vries', NULL, 500)");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('anna', 0)");
    THlvGebruikerRec rec;
    ASSERT_TRUE(GetGebruiker(1, rec));
    EXPECT_FALSE(rec.Verwijderd);
    EXPECT_EQ("Vries", rec.GebrAchternaam);
    EXPECT_EQ("de", rec.GebrTussenvoegsels);
    EXPECT_EQ("Fiscalist", rec.FunctieOmschrijving);
    // Saving the record just read turns the NULL flag into an explicit 1, so the user stays
    // active.
    BergGebruiker(rec);
    EXPECT_EQ(1, Aantal("HlvGebruikers", "ID = 1 AND Flag = 1"));
    ASSERT_TRUE(GetGebruiker(2, rec));
    EXPECT_TRUE(rec.Verwijderd);
    // No name was inserted for anna, so reading falls back to her login name.
    EXPECT_EQ("anna", rec.Naam);
    EXPECT_TRUE(IsActieveGebruiker(1));
    EXPECT_FALSE(IsActieveGebruiker(2));
    EXPECT_EQ(2, GetGebruikerIDOpNaam("anna"));
    EXPECT_EQ(0, GetGebruikerIDOpNaam("")) << "an empty name finds nobody";
    // The quotes are part of the name being looked up, so no user matches and the result is 0.
    EXPECT_EQ(0, GetGebruikerIDOpNaam("x' OR '1'='1"));
    ZetBijwerkenNodig(2, true);
    ASSERT_TRUE(GetGebruiker(2, rec));
    EXPECT_TRUE(rec.BijwerkenNodig);
}

TEST_P(Gebruikers, FunctionCodesAndProgramSettings)
{
    KantoorDatabase();
    TIDstringlist lijst;
    VulFunctieCodeLijst(lijst);
    ASSERT_GE(lijst.Count(), 2);
    EXPECT_EQ("(geen functie)", lijst.Strings(0));
    EXPECT_EQ(0, lijst.GetID(0));
    EXPECT_EQ("", GetCodeOmschrijving(12345, "HlvFunctieCode"));

    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('kees')");
    TMemoryStream stream;
    // Each row breaks one precondition and keeps the other two valid, so the message shows which
    // check refused it. The count after the loop proves that no refused save left a row behind.
    struct Fout {
        std::int32_t gebruiker;
        const char* programma;
        TMemoryStream* stream;
        const char* tekst;
    } fouten[] = {{0, "P", &stream, "BergProgrammaGebruiker: gebruikerId = 0"},
                  {1, "", &stream, "BergProgrammaGebruiker: Programma niet opgegeven"},
                  {1, "P", nullptr, "BergProgrammaGebruiker: TheStream = NIL"}};
    for (const Fout& f : fouten) {
        THlvProgrammaGebruikerRec rec;
        rec.GebruikerID = f.gebruiker;
        rec.Programma = f.programma;
        try {
            BergProgrammaGebruiker(rec, f.stream);
            ADD_FAILURE() << f.tekst;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(f.tekst, e.what());
        }
    }
    EXPECT_EQ(0, Aantal("HlvProgrammaGebruikers"));

    const std::string instellingen = "[Algemeen]\r\nNaam=Ren\xE9 M\xFCller\r\n";
    // Two saves for the same user and program must leave one row, holding the content of the
    // second. The accented letters are single bytes, so the comparison further down also shows
    // that the stream comes back byte for byte.
    for (const std::string& tekst : {std::string("oud"), instellingen}) {
        // Both rounds share this stream, so it is emptied before the new content is written.
        stream.Clear();
        stream.Write(tekst.data(), tekst.size());
        THlvProgrammaGebruikerRec rec;
        rec.GebruikerID = 1;
        rec.Programma = "Halvorin";
        rec.OpslagTabel = "HlvB_er_zokop";
        BergProgrammaGebruiker(rec, &stream);
    }
    EXPECT_EQ(1, Aantal("HlvProgrammaGebruikers"));
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectProgrammaGebruiker(q, 1, "Halvorin"));
    THlvProgrammaGebruikerRec rec;
    TMemoryStream terug;
    LeesProgrammaGebruiker(q, rec, &terug);
    EXPECT_EQ(instellingen, std::string(terug.Memory().begin(), terug.Memory().end()));
    EXPECT_EQ("HlvB_er_zokop", rec.OpslagTabel);
}

TEST_P(Gebruikers, TaxOfficesFillTwiceAndList)
{
    KantoorDatabase();
    VulInspecties();
    // The second fill must not add the offices again; the count below would show duplicates.
    VulInspecties();
    EXPECT_EQ(AantalInspecties, Aantal("HlvInspecties"));
    TInspectieRec eerste;
    GetInspectie(Inspecties()[0].BeCode, eerste);
    EXPECT_EQ(Inspecties()[0].Plaats, eerste.Plaats);
    EXPECT_EQ("", eerste.Middelen) << "the services text lives only in the built-in table";
    TStringList lijst;
    const auto& tweede = Inspecties()[1];
    // The last argument puts the "(geen)" entry in front, hence one entry more than there are
    // offices. The result is the position of the office whose code was passed, and an unknown code
    // gives 0, as the later call shows.
    const std::int32_t index = VulInspectieLijst(lijst, tweede.BeCode, "", true);
    EXPECT_EQ(AantalInspecties + 1, lijst.Count());
    EXPECT_EQ("    (geen)", lijst.Strings(0));
    EXPECT_EQ(InspectieWeergave(tweede), lijst.Strings(index));
    EXPECT_EQ(0, VulInspectieLijst(lijst, 99999, "", false));
    TInspectieRec leeg;
    // The field is filled beforehand to prove that an unknown code clears the record instead of
    // leaving old values in it.
    leeg.Plaats = "x";
    GetInspectie(99999, leeg);
    EXPECT_EQ("", leeg.Plaats);
}

class Adressen : public KantoorDatabaseTest {
protected:
    // Adds one client and one return for it. The returned 1 is fixed, not read back, so call this
    // before any other client or return is inserted.
    std::int32_t MaakAangifte()
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        // Task 100 and period 40 come with the filled code tables.
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, HuidigeStatusID, HuidigeTaakCode)"
            " VALUES (1, 2021, 40, 4, 0, 100)");
        return 1;
    }
};

// A box number moves to Huisnr2 only when the street starts with Postbus or Antwoordnummer in any
// case, the rest is one number, and Huisnr is empty. "Postbus 1234" becomes "Postbus ", with its
// trailing space, and "1234"; "Postbus 12 34" stays whole.
TEST_P(Adressen, PostBoxNumbersAndPostcodes)
{
    KantoorDatabase();
    struct Geval {
        const char* straat;
        const char* huisnr;
        const char* straatNa;
        const char* huisnr2Na;
    } gevallen[] = {
        {"Postbus 1234", "", "Postbus ", "1234"},
        {"Antwoordnummer 5678", "", "Antwoordnummer ", "5678"},
        {"POSTBUS 77", "", "POSTBUS ", "77"},
        {"Postbus 12 34", "", "Postbus 12 34", ""},
        {"Postbus 1234", "1", "Postbus 1234", ""},
        {"Dorpsstraat", "", "Dorpsstraat", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.straat);
        HlvAdressenRec a;
        a.StraatPostbus = g.straat;
        a.Huisnr = g.huisnr;
        a.Postcode = "1234ab";
        BergAdres(a);
        HlvAdressenRec b;
        ASSERT_TRUE(GetAdres(a.ID, b));
        EXPECT_EQ(g.straatNa, b.StraatPostbus);
        EXPECT_EQ(g.huisnr2Na, b.Huisnr2);
        EXPECT_EQ("1234 AB", b.Postcode);
        EXPECT_EQ("1234ab", a.Postcode) << "the record keeps its text";
    }
    HlvAdressenRec buiten;
    // A postcode not in the Dutch form gets no space inserted: it is put in capitals and loses its
    // hyphen.
    buiten.Postcode = "sw1a-2aa";
    BergAdres(buiten);
    HlvAdressenRec b;
    ASSERT_TRUE(GetAdres(buiten.ID, b));
    EXPECT_EQ("SW1A2AA", b.Postcode);
}

TEST_P(Adressen, SharedAddressCountsOnceForACompany)
{
    KantoorDatabase();
    HlvAdressenRec a;
    BergAdres(a);
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvPersonen (KlantID, AdresID) VALUES (1, ?)", {a.ID});
    // The company uses the address both for visits and for post, but counts as one reference; with
    // the person that makes 2, not 3.
    Sql("INSERT INTO HlvBedrijven (KlantID, BezoekAdresID, PostAdresID) VALUES (2, ?, ?)", {a.ID, a.ID});
    EXPECT_EQ(2, TelAdresVerwijzingen(a.ID));
    EXPECT_TRUE(BestaatAdres(a.ID));
    EXPECT_FALSE(BestaatAdres(0));
}

TEST_P(Adressen, NotesKeepTheirKeyCutAndTheirTextWhole)
{
    KantoorDatabase();
    const std::int32_t aangifte = MaakAangifte();
    THlvNotitieRec n;
    n.AangifteID = aangifte;
    n.SubForm = "Winst";
    // Sixty characters exceed the 50 kept for a page name. Saving also cuts the name in the
    // caller's record, and the lookup below finds the note with the full 60, so the search key is
    // cut the same way.
    n.Pagina = std::string(60, 'p');
    n.Kenmerk = 0;
    n.Tekst = std::string(300, 't') + "\xEB";
    // The date is read back as digits only: "31-12-2021" becomes "31122021".
    n.DatumDeadline = "31-12-2021";
    BergNotitie(n);
    EXPECT_EQ(std::string(50, 'p'), n.Pagina);
    EXPECT_EQ(1, Aantal("HlvNotitie", "Pagina = '" + std::string(50, 'p') + "'"));
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectNotitie(q, aangifte, "Winst", std::string(60, 'p'), 0));
    THlvNotitieRec terug;
    LeesNotitie(q, terug);
    EXPECT_EQ(n.Tekst, terug.Tekst);
    EXPECT_EQ("31122021", terug.DatumDeadline);

    // Saving an empty text stores NULL, not an empty string.
    n.Tekst.clear();
    BergNotitie(n);
    EXPECT_EQ(1, Aantal("HlvNotitie", "Tekst IS NULL"));

    for (const char* pagina : {"Pagina \xE9\xE9n", "Pagina twee"}) {
        THlvNotitieRec a;
        a.AangifteID = aangifte;
        a.SubForm = "Winst";
        a.Pagina = pagina;
        a.Titel = pagina;
        BergNotitie(a);
    }
    THlvNotitieRec gevonden;
    THlvAdoQuery e(4);
    ASSERT_TRUE(SelectNotitie(e, aangifte, "Winst", "Pagina \xE9\xE9n", 0));
    LeesNotitie(e, gevonden);
    EXPECT_EQ("Pagina \xE9\xE9n", gevonden.Titel);
    e.Next();
    EXPECT_TRUE(e.Eof()) << "an accented page name finds its own note only";
    // A page name must match in full: "Pagina" is only the start of "Pagina twee" and finds
    // nothing.
    EXPECT_FALSE(BestaatNotitie(aangifte, "Winst", "Pagina", 0));
    EXPECT_FALSE(BestaatNotitie(0, "Winst", "Pagina twee", 0));

    struct Fout {
        std::int32_t aangifte;
        const char* subForm;
        const char* pagina;
        const char* tekst;
    } fouten[] = {{0, "a", "b", "BergNotitie: aangifteID = 0"},
                  {aangifte, "", "b", "BergNotitie: naam Subform ontbreekt"},
                  {aangifte, "a", "", "BergNotitie: naam Pagina ontbreekt"}};
    for (const Fout& f : fouten) {
        THlvNotitieRec r;
        r.AangifteID = f.aangifte;
        r.SubForm = f.subForm;
        r.Pagina = f.pagina;
        try {
            BergNotitie(r);
            ADD_FAILURE() << f.tekst;
        } catch (const std::runtime_error& ex) {
            EXPECT_STREQ(f.tekst, ex.what());
        }
    }
}

TEST_P(Adressen, TheNotesOfAReturnComeWithATextOnlyPerPageFormOrAll)
{
    KantoorDatabase();
    const std::int32_t aangifte = MaakAangifte();
    // A second return for the same client, which gets ID 2. Its note uses the same form and page
    // as one of the first return, so a missing filter on the return would show up in the counts.
    Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, HuidigeStatusID, HuidigeTaakCode)"
        " VALUES (1, 2020, 40, 4, 0, 100)");
    const std::int32_t andere = 2;
    const auto berg = [](std::int32_t id, const char* subForm, const char* pagina, const char* tekst, int severity) {
        THlvNotitieRec n;
        n.AangifteID = id;
        n.SubForm = subForm;
        n.Pagina = pagina;
        n.Tekst = tekst;
        n.Severity = severity;
        BergNotitie(n);
    };
    berg(aangifte, "Winst", "Balans", "Nakijken", 7);
    berg(aangifte, "Winst", "Leeg", "", 0);
    berg(aangifte, "VasteGegevens", "Algemeen", "Adres?", 6);
    berg(andere, "Winst", "Balans", "Andere aangifte", 8);

    const auto winst = NotitiesVanAangifte(aangifte, "Winst");
    ASSERT_EQ(winst.size(), 1u) << "a note without text is not attached";
    EXPECT_EQ(winst[0].Pagina, "Balans");
    EXPECT_EQ(winst[0].Tekst, "Nakijken");
    EXPECT_EQ(winst[0].Severity, 7);
    // An empty form name selects the notes of all forms. VasteGegevens comes before Winst although
    // it was saved later, so the result does not follow the order of saving.
    const auto alle = NotitiesVanAangifte(aangifte, "");
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].SubForm, "VasteGegevens");
    EXPECT_EQ(alle[1].SubForm, "Winst");
    EXPECT_TRUE(NotitiesVanAangifte(0, "").empty());
    EXPECT_TRUE(NotitiesVanAangifte(aangifte, "Winst' OR '1'='1").empty()) << "the name is a value, never SQL";
}

} // namespace

// A TEST_P suite runs no cases until it is instantiated, so a new fixture in here needs a line of
// its own.
HALVORIN_BEIDE_ENGINES(Gebruikers);
HALVORIN_BEIDE_ENGINES(Adressen);

} // namespace halvorin::testing
