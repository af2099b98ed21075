// The framework's note store on the office database, on both engines: what the page-note dialog finds and
// stores goes through the installed store into HlvNotitie.

#include "database/office_database_fixture.h"

#include "database/document_links.h"
#include "database/documents.h"
#include "database/ui/note_store_database.h"
#include "foundation/memory_stream.h"

namespace halvorin::testing {
namespace {

class DatabaseNotities : public KantoorDatabaseTest {
protected:
    DatabaseNotities() { InstalleerDatabaseNotities(); }
    ~DatabaseNotities() override { InstalleerNotitieOpslag(nullptr); }

    std::int32_t MaakAangifte()
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        // Task 100 and period 40 come with the filled code tables.
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, HuidigeStatusID, HuidigeTaakCode)"
            " VALUES (1, 2021, 40, 4, 0, 100)");
        return 1;
    }
};

TEST_P(DatabaseNotities, TheInstalledStoreFindsStoresAndUpdatesThePageNote)
{
    KantoorDatabase();
    const std::int32_t aangifte = MaakAangifte();
    TNotitieOpslag& opslag = NotitieOpslag();
    EXPECT_EQ(OpPostgres() ? 4000 : 255, opslag.MaxTekstLengte());

    THlvNotitieRec rec;
    EXPECT_FALSE(opslag.ZoekNotitie(aangifte, 2, "Activa", "Balans", rec));
    EXPECT_FALSE(opslag.ZoekNotitie(0, 2, "Activa", "Balans", rec));

    rec.AangifteID = aangifte;
    rec.SubForm = "Balans";
    rec.Pagina = "Activa";
    rec.Kenmerk = 2;
    rec.Titel = "Balans activa";
    rec.DatumDeadline = "31122021";
    rec.Tekst = "Nakijken: \xE9\xE9n post";
    rec.Severity = 3;
    opslag.BergNotitie(rec);

    THlvNotitieRec terug;
    ASSERT_TRUE(opslag.ZoekNotitie(aangifte, 2, "Activa", "Balans", terug));
    EXPECT_FALSE(terug.Nieuw);
    EXPECT_EQ(rec.Titel, terug.Titel);
    EXPECT_EQ(rec.Tekst, terug.Tekst);
    EXPECT_EQ("31122021", terug.DatumDeadline);
    EXPECT_EQ(3, terug.Severity);
    EXPECT_GT(terug.DatumInvoer, 0);
    // Another page number of the same page is another note.
    EXPECT_FALSE(opslag.ZoekNotitie(aangifte, 1, "Activa", "Balans", rec));

    // Storing the found note again updates its row; a text longer than the limit is kept whole.
    terug.Tekst = std::string(600, 'x');
    opslag.BergNotitie(terug);
    EXPECT_EQ(1, Aantal("HlvNotitie"));
    THlvNotitieRec lang;
    ASSERT_TRUE(opslag.ZoekNotitie(aangifte, 2, "Activa", "Balans", lang));
    EXPECT_EQ(terug.Tekst, lang.Tekst);

    // The data module's refusals reach the dialog as exceptions.
    THlvNotitieRec zonderPagina = rec;
    zonderPagina.Pagina.clear();
    EXPECT_THROW(opslag.BergNotitie(zonderPagina), std::runtime_error);
}

TEST_P(DatabaseNotities, TheMainWindowsDocumentLookups)
{
    // One company with two return documents: one without a reference and one with reference "0".
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeOpslagtabel = "Standaardopslagtabel";
    Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('A', 1)");
    const std::int64_t klant =
        m.Verbinding()->Query("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'A'", {}).rows[0][0].AsInteger();
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer) VALUES (?, '123456789')", {ado::Value(klant)});
    const auto berg = [](const std::string& naam) {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = "Kelvra2022";
        TMemoryStream s;
        s.Write("VaZad", 5);
        BergDocument(rec, "", &s);
        return rec.ID;
    };
    const std::int32_t zonder = berg("klant.V22A");
    const std::int32_t metNul = berg("klant0.V22A");
    CreateKlantenDocumentenRec(klant, zonder, "");
    CreateKlantenDocumentenRec(klant, metNul, "0");

    TNotitieOpslag& db = NotitieOpslag();
    EXPECT_TRUE(db.BestaatDocument(zonder, false));
    EXPECT_FALSE(db.BestaatDocument(metNul + 100, true));
    EXPECT_EQ(klant, db.ZoekKlantIDOpFiNummer("123456789", 4));
    EXPECT_EQ(0, db.ZoekKlantIDOpFiNummer("' OR 1=1 --", 4));
    const auto id = static_cast<std::int32_t>(klant);
    EXPECT_EQ(zonder, db.ZoekDocumentOpKenmerk(id, "Kelvra2022", ""));
    EXPECT_EQ(metNul, db.ZoekDocumentOpKenmerk(id, "Kelvra2022", "0"));
    EXPECT_EQ(0, db.ZoekDocumentOpKenmerk(id, "Kelvra2022", "' OR ''='"));
    EXPECT_EQ(0, db.ZoekDocumentOpKenmerk(id, "Andere2022", ""));

    // A deleted document (flag 0) no longer exists unless deleted rows count.
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = ?", {ado::Value(static_cast<std::int64_t>(zonder))});
    EXPECT_FALSE(db.BestaatDocument(zonder, false));
    EXPECT_TRUE(db.BestaatDocument(zonder, true));
}

HALVORIN_BEIDE_ENGINES(DatabaseNotities);

} // namespace
} // namespace halvorin::testing
