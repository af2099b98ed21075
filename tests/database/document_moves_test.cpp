// Moving documents, with the sendings that refer to them, between the storage tables of two document groups on
// the PostgreSQL server; on an SQLite file there are no groups and a move is refused.

#include "database/office_database_fixture.h"

#include "database/document_moves.h"
#include "database/documents.h"
#include "database/sending_info.h"
#include "database/users.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// Moves documents from one group's storage table to another's and checks the document rows, the
// sending that refers to the same blobs and the contents in both tables. Document() and Blob()
// store contents in a chosen table, Verzending() ties blob IDs together in one sending, and Lees()
// and Inhoud() read the state back after VerplaatsDocument. A move gives a blob a new ID in the
// other table, so IDs are read again after each successful move. On SQLite the first test checks
// the refusal and the second is skipped.
class DocumentVerplaatsTest : public DocumentgroepenTest {
protected:
    // No row and a null both give 0, so a 0 does not tell which of the two it was.
    std::int64_t Getal(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }
    std::string Tekst(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? "NULL" : r.rows[0][0].AsText();
    }
    // The table is set on the record before storing and decides where the blob goes. The name is
    // derived from the type, for example PDF_tekst.bestand.
    HlvDocumentenRec Document(const std::string& tabel, const std::string& soort, const std::string& inhoud)
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = soort + ".bestand";
        rec.SoortDocument = soort;
        rec.Blobtabel = tabel;
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        BergDocument(rec, "", &s);
        return rec;
    }
    // Stores contents without a document row, as for a received message that only a sending refers
    // to.
    std::int32_t Blob(const std::string& tabel, const std::string& inhoud)
    {
        std::int32_t id = 0;
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        BergNieuweBlob(tabel, id, 2021, 0, 0, s);
        return id;
    }
    // A blob that cannot be loaded gives the same empty string as an empty one, so the tests
    // compare with contents that are not empty.
    std::string Inhoud(const std::string& tabel, std::int32_t blob)
    {
        TMemoryStream s;
        if (!LaadBlobVeilig(tabel, blob, s))
            return "";
        return std::string(s.Memory().begin(), s.Memory().end());
    }
    // A failed read is recorded as a test failure, but the test goes on with the record as it is.
    HlvDocumentenRec Lees(std::int32_t id)
    {
        HlvDocumentenRec rec;
        EXPECT_TRUE(GetDocument(id, rec, true));
        return rec;
    }
    THlvVerzendInfoRec Verzending(const std::string& tabel, std::int32_t verslag, std::int32_t document,
                                  std::int32_t mhi, const std::string& guid)
    {
        // The sending needs a HlvZVM row to refer to. It is added only while the table is empty,
        // so a second sending in the same test shares it.
        if (Getal("SELECT COUNT(*) FROM HlvZVM") == 0)
            Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('/o', 'd', 'c',"
                " 1, 1)");
        THlvVerzendInfoRec rec;
        rec.BerichtGUID = guid;
        rec.ZvmID = static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvZVM"));
        rec.FiNummer = "123456782";
        rec.Jaar = 2021;
        rec.BelastingMiddel = 4;
        rec.Blobtabel = tabel;
        rec.VerzendVerslagID = verslag;
        rec.VerzendDocumentID = document;
        rec.MHIberichtID = mhi;
        rec.Flag = 1;
        BergVerzendInfo(rec);
        return rec;
    }
};

TEST_P(DocumentVerplaatsTest, ReportMovesWithItsSendingAndTheEdgeCases)
{
    KantoorDatabase();
    if (!OpPostgres()) {
        const HlvDocumentenRec doc = Document("Standaardopslagtabel", "ASCII-tekst", "inhoud");
        // The refusal must leave everything alone: the checks after it expect the old table name
        // and readable contents under the old blob ID.
        EXPECT_ANY_THROW(VerplaatsDocument(doc.ID, "HlvB_elders", false, 0));
        EXPECT_EQ("Standaardopslagtabel", Lees(doc.ID).Blobtabel);
        EXPECT_EQ("inhoud", Inhoud("Standaardopslagtabel", doc.BlobID));
        return;
    }
    const std::string a = "HlvB_" + MaakGroep("ga"), b = "HlvB_" + MaakGroep("gb");
    const HlvDocumentenRec verslag = Document(a, "PDF_tekst", "%PDF verslag");
    const HlvDocumentenRec xml = Document(a, "XML-bestand", "<aangifte/>");
    const std::int32_t mhiLeeg = Blob(a, "");
    const THlvVerzendInfoRec verzending = Verzending(a, verslag.BlobID, xml.BlobID, mhiLeeg, "{V1}");

    // Only the report is named, but the sending has a single Blobtabel for all its blob IDs. Its
    // XML file therefore has to move along, or that ID would point into the wrong table.
    ASSERT_TRUE(VerplaatsDocument(verslag.ID, b, false, 0));
    THlvVerzendInfoRec na;
    ASSERT_TRUE(GetVerzendInfo(verzending.ID, na));
    EXPECT_TRUE(GelijkZonderHoofdletters(b, na.Blobtabel));
    EXPECT_EQ("%PDF verslag", Inhoud(b, na.VerzendVerslagID));
    EXPECT_EQ("<aangifte/>", Inhoud(b, na.VerzendDocumentID));
    EXPECT_EQ(0, na.MHIberichtID) << "an empty received message ends at 0";
    // Both documents point at their new place; the old rows stay, emptied.
    EXPECT_TRUE(GelijkZonderHoofdletters(b, Lees(verslag.ID).Blobtabel));
    EXPECT_EQ(na.VerzendVerslagID, Lees(verslag.ID).BlobID);
    EXPECT_EQ(na.VerzendDocumentID, Lees(xml.ID).BlobID);
    EXPECT_EQ(1, Getal("SELECT COUNT(*) FROM " + a + " WHERE ID = ? AND Blob IS NULL AND DocumentID IS NULL",
                       {verslag.BlobID}));

    // Into the table it is in: nothing changes.
    const std::int32_t blob = Lees(verslag.ID).BlobID;
    ASSERT_TRUE(VerplaatsDocument(verslag.ID, b, false, 0));
    EXPECT_EQ(blob, Lees(verslag.ID).BlobID);

    // An empty blob stays where it is, without an error.
    const HlvDocumentenRec leeg = Document(a, "ASCII-tekst", "");
    ASSERT_TRUE(VerplaatsDocument(leeg.ID, b, false, 0));
    EXPECT_EQ(a, Lees(leeg.ID).Blobtabel);

    // Two documents sharing one blob are both pointed at the copy.
    const HlvDocumentenRec eerste = Document(a, "ASCII-tekst", "gedeeld");
    HlvDocumentenRec tweede = Document(a, "ASCII-tekst", "ander");
    // Points the second document at the first one's blob. Moving only eerste must then update
    // both, because the old row is emptied and tweede would be left without contents.
    Sql("UPDATE HlvDocumenten SET BlobID = ? WHERE ID = ?", {eerste.BlobID, tweede.ID});
    ASSERT_TRUE(VerplaatsDocument(eerste.ID, b, false, 0));
    EXPECT_EQ(Lees(eerste.ID).BlobID, Lees(tweede.ID).BlobID);
    EXPECT_TRUE(GelijkZonderHoofdletters(b, Lees(tweede.ID).Blobtabel));
    EXPECT_EQ("gedeeld", Inhoud(b, Lees(tweede.ID).BlobID));

    // Only a storage table is a place for a document.
    EXPECT_ANY_THROW(UpdBlobtblDocRec(b, Lees(eerste.ID).BlobID, 1, "HlvDocumenten"));
    // A blob ID of 0 is refused as well, even with a proper storage table.
    EXPECT_ANY_THROW(UpdBlobtblDocRec(b, 0, 1, a));
    // The refusals above arrive as exceptions; nothing is shown to the user.
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(DocumentVerplaatsTest, HeldByAnotherUserOrFailingHalfwayMovesNothing)
{
    KantoorDatabase();
    if (!OpPostgres())
        GTEST_SKIP() << "document groups live on the server";
    const std::string a = "HlvB_" + MaakGroep("ga"), b = "HlvB_" + MaakGroep("gb");
    THlvGebruikerRec anna, bert;
    anna.Gebruikersnaam = "anna";
    anna.GebrAchternaam = "Aalders";
    BergGebruiker(anna);
    bert.Gebruikersnaam = "bert";
    BergGebruiker(bert);
    const HlvDocumentenRec doc = Document(a, "ASCII-tekst", "inhoud");
    // Sets the holder directly in the table, so the test does not depend on the check-out routine.
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = ? WHERE ID = ?", {anna.ID, doc.ID});
    try {
        // The last argument is the user for whom the move is done. Bert is not the holder, and the
        // message names Anna by her surname, not by her user name.
        VerplaatsDocument(doc.ID, b, false, bert.ID);
        FAIL() << "moved";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Het document is in gebruik bij Aalders", e.what());
    }
    ASSERT_TRUE(VerplaatsDocument(doc.ID, b, false, anna.ID)) << "its own holder moves it";
    EXPECT_TRUE(GelijkZonderHoofdletters(b, Lees(doc.ID).Blobtabel));
    // A document that does not exist gives an exception, not false.
    EXPECT_ANY_THROW(VerplaatsDocument(999999, b, false, 0));

    // The received message of the sending names a blob row that is gone: the move stops after the report and
    // the file were copied, and everything is as it was.
    const HlvDocumentenRec xml = Document(a, "XML-bestand", "<aangifte/>");
    const HlvDocumentenRec verslag = Document(a, "PDF_tekst", "%PDF");
    const THlvVerzendInfoRec v = Verzending(a, verslag.BlobID, xml.BlobID, 987654, "{V2}");
    // Counted before the attempt, so that copies left behind in b or rows lost from a would show
    // up afterwards.
    const std::int64_t rijenA = Getal("SELECT COUNT(*) FROM " + a), rijenB = Getal("SELECT COUNT(*) FROM " + b);
    EXPECT_ANY_THROW(VerplaatsDocument(xml.ID, b, false, 0));
    // The failed move has closed its own transaction; a level left open would carry over into
    // later work.
    EXPECT_EQ(0, Module().TransActionlevel);
    THlvVerzendInfoRec na;
    ASSERT_TRUE(GetVerzendInfo(v.ID, na));
    EXPECT_EQ(a, na.Blobtabel);
    EXPECT_EQ(verslag.BlobID, na.VerzendVerslagID);
    EXPECT_EQ(a, Lees(xml.ID).Blobtabel);
    // Document and sending must still hold their old blob IDs, and those rows must still have
    // their contents, as a successful move would have emptied them.
    EXPECT_EQ(xml.BlobID, Lees(xml.ID).BlobID);
    EXPECT_EQ("<aangifte/>", Inhoud(a, xml.BlobID));
    EXPECT_EQ("%PDF", Inhoud(a, verslag.BlobID));
    EXPECT_EQ(rijenA, Getal("SELECT COUNT(*) FROM " + a));
    // An unchanged count in b means that the copies made before the failure were rolled back too.
    EXPECT_EQ(rijenB, Getal("SELECT COUNT(*) FROM " + b));
}

// Runs both tests for each engine, which is why they ask OpPostgres() before using groups.
HALVORIN_BEIDE_ENGINES(DocumentVerplaatsTest);

} // namespace
} // namespace halvorin::testing
