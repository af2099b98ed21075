// Client-document links, document use, sub-documents, conversions, flags, the searches, storing a file as a
// document and opening a document into a stream, on both engines.

#include "database/office_database_fixture.h"

#include "database/data_module.h"
#include "database/database_info.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/queries.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "foundation/open_transactions.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <fstream>

namespace halvorin::testing {
namespace {

// Exercises the document routines through the database and checks both what they return and what
// they leave in the tables. Database() has to run first in a test, because it fills the client IDs
// that Links() compares with and sets the current user on whom check-out and locking depend.
// Berg() then stores a document from memory, the routine under test changes its links, flag or
// use, and Links(), Kolom() and Aantal() read the result back with plain SQL. Messages to the user
// are read from scherm_.
class DocumentKoppelingen : public KantoorDatabaseTest {
protected:
    // The IDs are read back by user name and client number instead of being assumed, as the
    // database hands them out. Anna becomes the current user; kees_ is the second user for the
    // cases where somebody else holds a document.
    THlvDataModule& Database()
    {
        THlvDataModule& m = KantoorDatabase();
        m.HuidigeOpslagtabel = "Standaardopslagtabel";
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('anna', 'Anna de Wit', 1)");
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('kees', 'Kees Bos', 1)");
        anna_ = Id("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = 'anna'");
        kees_ = Id("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = 'kees'");
        m.HuidigeGebruiker.ID = anna_;
        for (const char* nummer : {"A", "B", "C"})
            Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES (?, 1)", {std::string(nummer)});
        a_ = Id("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'A'");
        b_ = Id("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'B'");
        c_ = Id("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'C'");
        return m;
    }
    // Reads the first row without checking that there is one, so the query must find something.
    std::int32_t Id(const std::string& sql)
    {
        return static_cast<std::int32_t>(Module().Verbinding()->Query(sql, {}).rows[0][0].AsInteger());
    }
    // A null comes back as the text NULL, which keeps it apart from an empty string in a
    // comparison.
    std::string Kolom(const std::string& sql)
    {
        ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
    // BergDocument fills in the record, so callers can use its ID and BlobID afterwards.
    HlvDocumentenRec Berg(const std::string& naam, const std::string& inhoud, const std::string& soort = "ASCII-tekst")
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        BergDocument(rec, "", &s);
        return rec;
    }
    // Writes each link as client:Kenmerk:Flag followed by a space, in order of KlantID, so two
    // links read as "A:0:1 B:1:1 ". Flag is printed and not filtered on, so a link with Flag 0
    // still shows. A client other than a_ or b_ is printed as C.
    std::string Links(std::int32_t doc)
    {
        std::string t;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Kenmerk, Flag FROM HlvKlantenDocumenten WHERE DocumentID = " +
                                             std::to_string(doc) + " ORDER BY KlantID",
                                         {})
                                 .rows)
            t += (r[0].AsInteger() == a_ ? "A" : r[0].AsInteger() == b_ ? "B" : "C") + std::string(":") +
                 (r[1].IsNull() ? "NULL" : r[1].AsText()) + ":" + r[2].AsText() + " ";
        return t;
    }
    std::int32_t anna_ = 0, kees_ = 0, a_ = 0, b_ = 0, c_ = 0;
};

TEST_P(DocumentKoppelingen, ClientLinks)
{
    Database();
    const std::int32_t doc = Berg("a.txt", "a").ID;
    CreateKlantenDocumentenRec(a_, doc, "");
    EXPECT_EQ("A:NULL:1 ", Links(doc));
    // With the link switched off, creating it again must revive the same row: one entry with Flag
    // 1 and the new Kenmerk 7 is expected, not a second row beside it.
    Sql("UPDATE HlvKlantenDocumenten SET Flag = 0");
    CreateKlantenDocumentenRec(a_, doc, "7");
    EXPECT_EQ("A:7:1 ", Links(doc));
    THlvAdoQuery q(2);
    EXPECT_TRUE(SelectKlantDocument(q, a_, doc, false));

    CreateKlantenDocumentenRec(b_, doc, "1");
    // B's link must be gone from the table and not merely flagged, since Links() would still print
    // it with Flag 0. A's own link stays and its Kenmerk goes from 7 to 2.
    UniekeKlantBijDocument(a_, doc, "2");
    EXPECT_EQ("A:2:1 ", Links(doc));
    CreateKlantenDocumentenRec(b_, doc, "1");
    // Here the remaining client had no link yet, so it is created while those of A and B
    // disappear. The empty Kenmerk is stored as null.
    UniekeKlantBijDocument(c_, doc, "");
    EXPECT_EQ("C:NULL:1 ", Links(doc));
    // FAIL() is only reached when no exception comes; the text is compared in full.
    try {
        UniekeKlantBijDocument(c_, 0, "");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ("UniekeKlantBijDocument: DocID = 0", e.what());
    }
    EXPECT_THROW(CreateKlantenDocumentenRec(0, doc, ""), std::runtime_error);
}

TEST_P(DocumentKoppelingen, StoringFilesForClientsWithNamesAndQuestions)
{
    THlvDataModule& m = Database();
    QTemporaryDir map;
    const std::string bestand = map.filePath("jaarstukken.txt").toStdString();
    std::ofstream(bestand) << "Jaarstukken 2021\r\n";

    HlvDocumentenRec rec;
    std::string datum;
    ASSERT_TRUE(BergBestandAlsDocument(bestand, rec, 8, datum, 0, {a_, b_}));
    EXPECT_EQ(8u, datum.size());
    EXPECT_EQ("jaarstukken.txt", rec.Bestandsnaam);
    // Kenmerk follows the client's place in the list passed in, counted from 0: a_ gets 0 and b_
    // gets 1.
    EXPECT_EQ("A:0:1 B:1:1 ", Links(rec.ID));
    // Storing the file also records the document once for the current user.
    EXPECT_EQ(1, Aantal("HlvDocumentenGebruikers", "GebruikerID = " + std::to_string(anna_)));
    // A path without a file is answered with false, not with an exception.
    EXPECT_FALSE(BergBestandAlsDocument(bestand + ".weg", rec, 8, datum, 0, {a_}));

    // The same name again for one of the clients: found live (the overwrite question); the unique name for No.
    HlvDocumentenRec zelfde;
    zelfde.Bestandsnaam = "jaarstukken.txt";
    EXPECT_TRUE(ZoekDocumentOpNaamBijKlanten(zelfde, {a_}, 0));
    EXPECT_EQ(rec.ID, zelfde.ID);
    // The plain name is taken, so numbering starts at #02; a name that is still free comes back
    // unchanged.
    EXPECT_EQ("jaarstukken#02.txt", UniekeDocumentNaam("jaarstukken.txt", "ASCII-tekst"));
    EXPECT_EQ("vrij.txt", UniekeDocumentNaam("vrij.txt", "ASCII-tekst"));
    // Takes the names #02 up to and including #100. The format pads to two digits but lets 100
    // have three, so the next free name is #101, past the two-digit range.
    for (int n = 2; n <= 100; ++n) {
        char naam[40];
        std::snprintf(naam, sizeof naam, "vol#%02d.txt", n);
        Berg(naam, "x");
    }
    // The plain name must be taken as well, otherwise UniekeDocumentNaam would return it as it is
    // and never reach the numbers.
    Berg("vol.txt", "x");
    EXPECT_EQ("vol#101.txt", UniekeDocumentNaam("vol.txt", "ASCII-tekst"));

    // Deleted: found again, but without the question (the answer is false and the record takes its ID).
    ASSERT_TRUE(ZetDocumentFlag(rec.ID, 0));
    // The document's flag is passed on to its links, which keep their rows and their Kenmerk.
    EXPECT_EQ("A:0:0 B:1:0 ", Links(rec.ID));
    HlvDocumentenRec opnieuw;
    opnieuw.Bestandsnaam = "jaarstukken.txt";
    EXPECT_FALSE(ZoekDocumentOpNaamBijKlanten(opnieuw, {a_}, 0));
    EXPECT_EQ(rec.ID, opnieuw.ID);
    // Storing with the ID that the search filled in reuses the deleted document: the ID stays the
    // same and its Flag returns to 1.
    ASSERT_TRUE(BergBestandAlsDocument(bestand, opnieuw, 8, datum, 0, {a_}));
    EXPECT_EQ(rec.ID, opnieuw.ID);
    EXPECT_EQ("1", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(rec.ID)));

    // A key of 0 is refused and changes nothing.
    m.UpdateLog.clear();
    EXPECT_FALSE(ZetFlagOpID("HlvDocumenten", 0, 0));
    EXPECT_FALSE(ZetDocumentFlag(0, 0));
    // The only document that had Flag 0 was revived above, so a count of 0 shows that neither
    // refused call touched a row.
    EXPECT_EQ(0, Aantal("HlvDocumenten", "Flag = 0"));
    // One message for each of the two refusals.
    EXPECT_EQ(2u, scherm_->Meldingen().size());
}

TEST_P(DocumentKoppelingen, SearchesSubDocumentsAndConversions)
{
    Database();
    const std::int32_t eerste = Berg("x.xml", "1", "XML-bestand").ID;
    const std::int32_t tweede = Berg("x.xml", "2", "XML-bestand").ID;
    // Gives the later stored copy an old mutation date, so that the two differ in more than their
    // ID. The search returns eerste but still counts both.
    Sql("UPDATE HlvDocumenten SET DatumMutatie = ? WHERE ID = " + std::to_string(tweede),
        {ado::Value::DatumTijd(CodeerDatum(2021, 1, 1))});
    // Each bit stands for a flag value that the search accepts; here only documents with Flag 1
    // take part.
    std::bitset<256> live;
    live.set(1);
    int aantal = 0;
    EXPECT_EQ(eerste, ZoekDocumentOpBestandsnaam("x.xml", "XML-bestand", live, aantal));
    EXPECT_EQ(2, aantal);
    EXPECT_EQ(0, ZoekDocumentIDOpBestandsnaam("x.xml", "BLOB", live));
    EXPECT_EQ("x.xml", GetDocumentBestandsnaam(eerste));

    CreateKlantenDocumentenRec(a_, eerste, "");
    CreateKlantenDocumentenRec(a_, tweede, "5");
    EXPECT_EQ(eerste, ZoekDocumentIDBijKlantOpKenmerk(a_, "XML-bestand", ""));
    // Both documents have the same client and type, so it is Kenmerk 5 that selects tweede.
    EXPECT_EQ(tweede, ZoekDocumentIDBijKlantOpKenmerk(a_, "XML-bestand", "5"));
    EXPECT_EQ(0, ZoekDocumentIDBijKlantOpKenmerk(b_, "XML-bestand", ""));

    const std::int32_t bijlage = Berg("b.pdf", "%PDF-1.4\n", "PDF_tekst").ID;
    KoppelSubDocument(eerste, tweede);
    KoppelSubDocument(eerste, bijlage);
    // Repeating a link is silent and adds nothing: the list below still has two entries. The
    // single message comes from the next call, which links a document to itself.
    KoppelSubDocument(eerste, bijlage);
    KoppelSubDocument(eerste, eerste);
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_THAT(scherm_->Meldingen()[0].tekst,
                ::testing::AllOf(::testing::StartsWith("Het koppelen van het document is niet "
                                                       "gelukt.\r\n"),
                                 ::testing::EndsWith("\r\n\r\n(HoofdDocument = SubDocument)")));
    THlvSubDocumentList lijst;
    // An empty type gives the sub-documents of both types. The second call reuses the same list
    // and ends with one entry, so the list is emptied before it is filled.
    ASSERT_TRUE(GetSubDocumenten(eerste, "", lijst));
    EXPECT_EQ(2u, lijst.size());
    ASSERT_TRUE(GetSubDocumenten(eerste, "PDF_tekst", lijst));
    ASSERT_EQ(1u, lijst.size());
    EXPECT_EQ("b.pdf", lijst[0].Bestandsnaam);
    HlvDocumentenRec sub;
    sub.Bestandsnaam = "b.pdf";
    // Without clients, the last argument limits the search to the sub-documents of that main
    // document. The attachment has no client link, so this is the way it is found.
    EXPECT_TRUE(ZoekDocumentOpNaamBijKlanten(sub, {}, eerste));
    EXPECT_EQ(bijlage, sub.ID);

    UpdateConversie(eerste, tweede);
    // A document keeps one conversion: the second call replaces tweede with bijlage in the same
    // row, hence the count of 1 below.
    UpdateConversie(eerste, bijlage);
    EXPECT_EQ(bijlage, GetConversieDocumentDJ(eerste));
    EXPECT_EQ(0, GetConversieDocumentDJ(tweede));
    EXPECT_EQ(1, Aantal("HlvConversie"));
}

TEST_P(DocumentKoppelingen, OpenDocumentInStreamMessages)
{
    THlvDataModule& m = Database();
    HlvDocumentenRec rec;
    TMemoryStream s;
    std::string melding;
    EXPECT_FALSE(OpenDocumentInStream(424242, s, false, melding, false, rec));
    EXPECT_EQ("Openen document: document niet gevonden (ID = 424242)", melding);

    HlvDocumentenRec doc = Berg("brief.txt", "inhoud");
    // The true before the record claims the document for the current user. That claim is what
    // makes the same call fail for kees_ below, while a call with false still opens it.
    ASSERT_TRUE(OpenDocumentInStream(doc.ID, s, false, melding, true, rec));
    EXPECT_EQ("inhoud", std::string(s.Memory().begin(), s.Memory().end()));
    m.HuidigeGebruiker.ID = kees_;
    EXPECT_FALSE(OpenDocumentInStream(doc.ID, s, false, melding, true, rec));
    EXPECT_EQ("Het document brief.txt is in gebruik bij Anna de Wit", melding);
    EXPECT_TRUE(OpenDocumentInStream(doc.ID, s, false, melding, false, rec));

    // Empties the blob but leaves its row, so the failure concerns missing contents and the
    // message can name the table and the blob ID.
    Sql("UPDATE Standaardopslagtabel SET Blob = NULL WHERE ID = " + std::to_string(doc.BlobID));
    EXPECT_FALSE(OpenDocumentInStream(doc.ID, s, false, melding, false, rec));
    EXPECT_EQ("Fout bij openen document brief.txt: \r\nBlob (Standaardopslagtabel,ID=" + std::to_string(doc.BlobID) +
                  ") bevat geen gegevens",
              melding);
}

TEST_P(DocumentKoppelingen, DocumentOfThisDatabaseOnlyWhenCheckedOutToTheUser)
{
    THlvDataModule& m = Database();
    // Must come before DbGUID is used, which is read into the module here.
    LeesDatabaseInfo(m);
    const std::string guid = m.DatabaseInfo.DbGUID;
    HlvDocumentenRec doc = Berg("123.V22A", "x", "VPB-aangifte");
    HlvDocumentenRec rec;
    // From here one condition varies at a time: not checked out, held by another user, held by the
    // current user, then a different GUID and a different type. Only the third is accepted.
    EXPECT_FALSE(IsDocumentVanDatabase(guid, doc.ID, "VPB-aangifte", rec));
    CheckOutDocument(doc.ID, kees_);
    EXPECT_FALSE(IsDocumentVanDatabase(guid, doc.ID, "VPB-aangifte", rec));
    CheckInDocument(doc.ID);
    CheckOutDocument(doc.ID, anna_);
    EXPECT_TRUE(IsDocumentVanDatabase(guid, doc.ID, "VPB-aangifte", rec));
    EXPECT_FALSE(IsDocumentVanDatabase(guid + "x", doc.ID, "VPB-aangifte", rec));
    EXPECT_FALSE(IsDocumentVanDatabase(guid, doc.ID, "XML-bestand", rec));
}

TEST_P(DocumentKoppelingen, DocumentFlagRolledBackWhenTheLinksCannotBeChanged)
{
    THlvDataModule& m = Database();
    HlvDocumentenRec doc = Berg("brief.txt", "inhoud");
    // The refusal set up below acts on an update of a link row, so without this link nothing would
    // fail.
    CreateKlantenDocumentenRec(a_, doc.ID, "");
    // SQLite cannot add a constraint to an existing table, so a trigger does the refusing there.
    // HlvDocumenten itself accepts 7, which makes the links the place where it fails.
    if (OpPostgres())
        Sql("ALTER TABLE HlvKlantenDocumenten ADD CONSTRAINT geen_7 CHECK (Flag <> 7)");
    else
        Sql("CREATE TRIGGER geen_7 BEFORE UPDATE ON HlvKlantenDocumenten WHEN NEW.Flag = 7 "
            "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    // Inside a caller's transaction: the failure rolls back, and the caller's level is left to the caller.
    m.BeginTransaction();
    EXPECT_FALSE(ZetDocumentFlag(doc.ID, 7));
    // Still 1: the failed call has not closed the level that the caller opened, so the caller must
    // end it itself.
    EXPECT_EQ(1, m.TransActionlevel);
    m.EndTransaction();
    EXPECT_EQ(0, m.TransActionlevel);
    EXPECT_EQ("1", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(doc.ID)));
    EXPECT_EQ("A:NULL:1 ", Links(doc.ID));
    // Told once the caller's transaction has ended and the action speaks again.
    VoerUitNaTransacties();
    EXPECT_FALSE(scherm_->Meldingen().empty()) << "the failure is shown";
    // Alone: the same.
    EXPECT_FALSE(ZetDocumentFlag(doc.ID, 7));
    EXPECT_EQ("1", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(doc.ID)));
    // Flag 2 passes the constraint, which shows that the rollbacks leave the module usable and
    // that document and links change together.
    EXPECT_TRUE(ZetDocumentFlag(doc.ID, 2));
    EXPECT_EQ("2", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(doc.ID)));
    EXPECT_EQ("A:NULL:2 ", Links(doc.ID));
}

// Supplies the engine parameter; a TEST_P without an instantiation does not run.
HALVORIN_BEIDE_ENGINES(DocumentKoppelingen);

} // namespace
} // namespace halvorin::testing
