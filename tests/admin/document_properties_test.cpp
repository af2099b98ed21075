// Document properties on both engines: the name's characters, the hints and checks on a new name, the flag
// line, the user history and storing a new name.

#include "admin/document_properties.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/office_database_fixture.h"
#include "foundation/path_texts.h"
#include "return_rows.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

class EigenschappenTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ado::Connection& c = *Module().Verbinding();
        AangifteKlant(c, 1, "Aap B.V.", "111111110");
        AangifteDocument(c, 11, 1, 1);   // doc11.v22a
        AangifteDocument(c, 12, 1, 1);
        AangifteDocument(c, 13, 1, 2);   // converted, not yet in use
        AangifteDocument(c, 14, 1, 3);   // migrated
        AangifteDocument(c, 15, 1, 1);
        AangifteDocument(c, 16, 1, 0);   // deleted
        Sql("UPDATE HlvDocumenten SET Bestandsnaam = 'doc12.v22a' WHERE ID = 15");   // doubled name
    }
    HlvDocumentenRec Document(int id)
    {
        HlvDocumentenRec rec;
        EXPECT_TRUE(GetDocument(id, rec, true));
        return rec;
    }
};

TEST_P(EigenschappenTest, ANewNameIsHintedAndCheckedAgainstLiveAndMigratedDocuments)
{
    const HlvDocumentenRec rec = Document(11);
    EXPECT_EQ("doc11", AlleenDocumentNaamTekens(ZonderExtensie(rec.Bestandsnaam)));
    EXPECT_EQ("", BeginHint(rec));
    EXPECT_EQ("Komt 2x voor", BeginHint(Document(12)));
    const struct {
        const char* naam;
        const char* hint;
        const char* melding;
    } gevallen[] = {
        {"doc11", "vorige", ""},   // unchanged: the hint stays, no check
        {"doc14", "Bestaat al", "De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam."},
        {"doc12", "Komt 2x voor", "De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam."},
        {"doc13", "", ""},          // a converted document's name is free
        {"doc16", "", ""},          // so is a deleted one's
        {"nieuw", "", ""},
        {"", " << invullen", "U moet een bestandsnaam opgeven"},
        {"/:*?", "", "U moet een bestandsnaam opgeven"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(g.hint, DubbelHint(g.naam, rec, "vorige"));
        EXPECT_EQ(g.melding, ControleerDocumentNaam(g.naam, rec));
    }
    HlvDocumentenRec bewaard = rec;
    BewaarDocumentNaam(bewaard, " nieuw<naam> ", "Omschrijving");
    EXPECT_EQ("nieuwnaam.v22a", Document(11).Bestandsnaam);
    EXPECT_EQ("Omschrijving", Document(11).Omschrijving);
}

TEST_P(EigenschappenTest, TheUserHistoryListsNamesPaddedWithBothDates)
{
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees'), (8, 'anna')");
    BergDocumentGebruik(11, 7, 44621.5, 44622.75);
    BergDocumentGebruik(11, 8, 44600, 44630);
    const auto regels = DocumentGebruikersRegels(11);
    ASSERT_EQ(2u, regels.size());
    EXPECT_EQ(std::string("anna") + std::string(26, ' ') + "08-02-2022   10-03-2022", regels[0]);
    EXPECT_EQ(std::string("kees") + std::string(26, ' ') + "01-03-2022   02-03-2022", regels[1]);
}

HALVORIN_BEIDE_ENGINES(EigenschappenTest);

TEST(DocumentEigenschappen, FlagLineAndNameCharacters)
{
    EXPECT_EQ("Document is gemarkeerd als VERWIJDERD", DocumentFlagTekst(0));
    EXPECT_EQ("", DocumentFlagTekst(1));
    EXPECT_EQ("Geconverteerd, nog niet in gebruik genomen", DocumentFlagTekst(2));
    EXPECT_EQ("Gemigreerd naar on-line", DocumentFlagTekst(3));
    EXPECT_EQ("FLAG = 7", DocumentFlagTekst(7));
    EXPECT_EQ(" !#()+-09;=@[]{}~Az_", AlleenDocumentNaamTekens(" !\"#()*+-./09:;<=>?@[\\]{|}~Az_"));
    EXPECT_EQ("02-03-2022 15:00", EigenschapDatumTekst(44622.625));
    EXPECT_EQ("", EigenschapDatumTekst(0));
}

} // namespace
} // namespace halvorin::testing
