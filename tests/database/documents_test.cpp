// Blob rows, document rows, the document kind chosen by the store, document types and the document locks, on
// both engines.

#include "database/office_database_fixture.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "database/queries.h"
#include "foundation/memory_stream.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include <fstream>

namespace halvorin::testing {
namespace {

// Stores documents in an office database, reads them back and compares the result both with the
// returned records and with the raw rows. Each test first calls KantoorDatabase, which sets the
// storage table that the store falls back on when a record names none. From there BergDocument
// writes a blob row and a document row that point at each other, and GetDocument followed by
// LaadBlob takes the way back. The tests share state through the module (storage table, conversion
// mode, last error text), and the lock test adds a second connection to play another running
// program.
TMemoryStream StreamVan(const std::string& bytes)
{
    TMemoryStream s;
    s.Write(bytes.data(), bytes.size());
    s.SetPosition(0);
    return s;
}

// Takes the whole buffer whatever the stream's position, so a stream that was just written or read
// needs no rewinding before a comparison.
std::string Inhoud(const TMemoryStream& s)
{
    return std::string(s.Memory().begin(), s.Memory().end());
}

class DocumentOpslag : public KantoorDatabaseTest {
protected:
    // The office database with the general storage table as the current one (as a login sets it).
    THlvDataModule& KantoorDatabase()
    {
        // The method hides the base method of the same name; without the qualification it would
        // call itself without end.
        THlvDataModule& m = KantoorDatabaseTest::KantoorDatabase();
        m.HuidigeOpslagtabel = "Standaardopslagtabel";
        return m;
    }
    // Stores content from memory and returns the record as the store completed it, with its ID,
    // BlobID and possibly a shortened name. An empty soort leaves the choice of the kind to the
    // store. The file name argument stays empty because BergDocument refuses a file and a stream
    // together.
    HlvDocumentenRec Berg(const std::string& naam, const std::string& inhoud, const std::string& soort = "")
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        TMemoryStream s = StreamVan(inhoud);
        BergDocument(rec, "", &s);
        return rec;
    }
    // Reads the first column of the first row past the document functions, so that a check does
    // not lean on the code under test. The query must yield a row, since rows[0] is taken
    // unchecked. A database NULL comes back as the word NULL, which keeps it apart from an empty
    // text.
    std::string Kolom(const std::string& sql)
    {
        ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
};

TEST_P(DocumentOpslag, KindChosenFromContentThenExtension)
{
    KantoorDatabase();
    // The length is given because the literal holds zero bytes: without it the string would end
    // after five bytes, at the first zero, instead of having all eight.
    std::string zip("PK\x03\x04\x14\x00\x06\x00", 8);
    zip += "[Content_Types].xml";
    zip += std::string("\x00\x01\xfe\x7f", 4);
    const std::string binair("\x89PNG\r\n\x1a\n\x00\x01\x02\x03\xff\xfe", 14);
    // The same zip content gives three different kinds, so there the extension decides, and
    // dia.PPTX shows that its case does not matter. The same binary content is an Excel document
    // as .xls but falls back to BLOB as .png.
    struct Geval {
        std::string naam, inhoud, soort;
    } gevallen[] = {
        {"aangifte.pdf", "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n%%EOF\n", "PDF_tekst"},
        {"brief.txt", "Beste klant,\r\nHierbij de aangifte.\r\n", "ASCII-tekst"},
        {"brief.docx", zip, "Word-document"},
        {"cijfers.xlsx", zip, "Excel-document"},
        {"dia.PPTX", zip, "PowerPoint-document"},
        {"oud.xls", binair, "Excel-document"},
        {"logo.png", binair, "BLOB"},
    };
    for (const Geval& g : gevallen) {
        HlvDocumentenRec rec = Berg(g.naam, g.inhoud);
        HlvDocumentenRec gelezen;
        ASSERT_TRUE(GetDocument(rec.ID, gelezen, false)) << g.naam;
        EXPECT_EQ(g.soort, gelezen.SoortDocument) << g.naam;
        EXPECT_EQ(1, gelezen.Flag);
        EXPECT_EQ("Standaardopslagtabel", gelezen.Blobtabel);
        TMemoryStream terug;
        ASSERT_TRUE(LaadBlob(gelezen.Blobtabel, gelezen.BlobID, terug)) << g.naam;
        EXPECT_EQ(g.inhoud, Inhoud(terug)) << g.naam;
        // The link runs both ways: the document row holds the BlobID, and the blob row must hold
        // the ID of its document.
        EXPECT_EQ(std::to_string(rec.ID),
                  Kolom("SELECT DocumentID FROM Standaardopslagtabel WHERE ID = " + std::to_string(rec.BlobID)));
    }
    EXPECT_EQ(1, Aantal("HlvSoortDocumenten", "Code = 'BLOB'"));
    // The fallback kind has its own extension, bin, and does not take over the png of the file
    // stored under it.
    EXPECT_EQ("bin", Kolom("SELECT Extentie FROM HlvSoortDocumenten WHERE Code = 'BLOB'"));

    // The name is 56 + 4 = 60 characters and is cut to 50 by shortening the part before the
    // extension: 46 + 4. The caller's record gets the shortened name too, so it agrees with the
    // row.
    HlvDocumentenRec lang = Berg(std::string(56, 'n') + ".pdf", "%PDF-1.4\n%%EOF\n");
    EXPECT_EQ(std::string(46, 'n') + ".pdf", lang.Bestandsnaam);
    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(lang.ID, gelezen, false));
    EXPECT_EQ(lang.Bestandsnaam, gelezen.Bestandsnaam);
}

TEST_P(DocumentOpslag, StoreErrorsFlagsAndEmptyContent)
{
    THlvDataModule& m = KantoorDatabase();
    HlvDocumentenRec rec;
    rec.Bestandsnaam = "x.txt";
    TMemoryStream s = StreamVan("tekst");
    QTemporaryDir map;
    const std::string bestand = map.filePath("x.txt").toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(bestand) << "tekst";
    try {
        BergDocument(rec, bestand, &s);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ("_BergDocument: Bestandsnaam en Stream beide gedefinieerd", e.what());
    }
    EXPECT_EQ(0, Aantal("HlvDocumenten"));
    EXPECT_EQ(0, Aantal("Standaardopslagtabel"));

    // From a file: the name without folder becomes the document's name.
    HlvDocumentenRec uitBestand;
    BergDocument(uitBestand, bestand, nullptr);
    EXPECT_EQ("x.txt", uitBestand.Bestandsnaam);
    EXPECT_EQ("ASCII-tekst", uitBestand.SoortDocument);

    // The mode belongs to the module and works on each later store, so it is switched off again at
    // once. A document gets flag 2 under it, against 1 for a normal store.
    m.ConversieModus = true;
    EXPECT_EQ(2, Berg("c.txt", "conversie").Flag);
    m.ConversieModus = false;
    // The kind deleted gives flag 0: the row stays, but BestaatDocument finds it only when its
    // second argument is true.
    HlvDocumentenRec weg = Berg("d.txt", "weg", "deleted");
    EXPECT_EQ("0", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(weg.ID)));
    EXPECT_FALSE(BestaatDocument(weg.ID, false));
    EXPECT_TRUE(BestaatDocument(weg.ID, true));

    // New content of an existing document replaces its blob; empty content stores NULL, and reading it
    // names the bare group.
    HlvDocumentenRec doc = Berg("e.txt", "eerste");
    const std::int32_t blob = doc.BlobID;
    TMemoryStream leeg;
    BergDocument(doc, "", &leeg);
    EXPECT_EQ(blob, doc.BlobID);
    EXPECT_EQ("NULL", Kolom("SELECT Blob FROM Standaardopslagtabel WHERE ID = " + std::to_string(blob)));
    // The target starts with old text so that size 0 afterwards proves that a failed load empties
    // it, rather than leaving content that could pass for the blob's.
    TMemoryStream terug = StreamVan("oud");
    EXPECT_FALSE(LaadBlob("Standaardopslagtabel", blob, terug));
    EXPECT_EQ(0, terug.Size());
    EXPECT_EQ("Blob (Standaardopslagtabel,ID=" + std::to_string(blob) + ") bevat geen gegevens", m.LaatsteFout);
    EXPECT_FALSE(LaadBlobVeilig("Standaardopslagtabel", 99999, terug));
    EXPECT_EQ("Blob met ID=99999 niet gevonden in tabel Standaardopslagtabel", m.LaatsteFout);

    // Content for a document whose blob row has gone gets a new row.
    Sql("DELETE FROM Standaardopslagtabel WHERE ID = " + std::to_string(blob));
    TMemoryStream nieuw = StreamVan("tweede");
    BergDocument(doc, "", &nieuw);
    // The deleted row was the last one added, so this also relies on the engine not handing out
    // its ID again.
    EXPECT_NE(blob, doc.BlobID);
    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(doc.ID, gelezen, false));
    EXPECT_EQ(doc.BlobID, gelezen.BlobID);
    ASSERT_TRUE(LaadBlob(gelezen.Blobtabel, gelezen.BlobID, terug));
    EXPECT_EQ("tweede", Inhoud(terug));
}

TEST_P(DocumentOpslag, StorageTableFromARowIsChecked)
{
    KantoorDatabase();
    HlvDocumentenRec rec;
    // A table name cannot be bound as a parameter, so it has to be checked before it becomes part
    // of a statement. The refusal comes before the document row is written.
    rec.Blobtabel = "HlvDocumenten; DROP TABLE HlvKlanten";
    TMemoryStream s = StreamVan("x");
    EXPECT_THROW(BergDocument(rec, "", &s), std::exception);
    EXPECT_EQ(0, Aantal("HlvDocumenten"));
    // A table that is not for storage raises an exception, unlike a missing or empty blob, for
    // which the load answers false.
    EXPECT_THROW(LaadBlob("HlvKlanten", 1, s), std::exception);
}

TEST_P(DocumentOpslag, FailedStoreLeavesPreviousContentAndRow)
{
    KantoorDatabase();
    // 716800 bytes in a pattern that passes through all 256 byte values (7, 138, 13, ...), so zero
    // bytes and high bytes occur throughout and a text conversion or a cut on the way would show.
    std::string groot(700 * 1024, '\0');
    for (std::size_t i = 0; i < groot.size(); ++i)
        groot[i] = static_cast<char>((i * 131 + 7) % 256);
    HlvDocumentenRec doc = Berg("aangifte.bin", groot, "BLOB");
    TMemoryStream terug;
    ASSERT_TRUE(LaadBlob(doc.Blobtabel, doc.BlobID, terug));
    EXPECT_EQ(groot, Inhoud(terug));

    // The document row cannot be written (its name is too long for the server, or refused by a trigger on
    // the file): the blob written just before is undone with it.
    if (OpPostgres())
        Sql("ALTER TABLE HlvDocumenten ADD CONSTRAINT geen_x CHECK (Bestandsnaam <> 'fout')");
    else
        Sql("CREATE TRIGGER geen_x BEFORE UPDATE ON HlvDocumenten WHEN NEW.Bestandsnaam = 'fout' "
            "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    // The record already has an ID, so this store updates the row, which is what the trigger waits
    // for. The first store had to come before the rule was added only for its content to exist;
    // its name would have passed.
    doc.Bestandsnaam = "fout";
    TMemoryStream anders = StreamVan("anders");
    EXPECT_THROW(BergDocument(doc, "", &anders), std::exception);
    // The caller's record still carries the refused name after the exception, so the surviving
    // state is read into a fresh one.
    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(doc.ID, gelezen, false));
    EXPECT_EQ("aangifte.bin", gelezen.Bestandsnaam);
    ASSERT_TRUE(LaadBlob(gelezen.Blobtabel, gelezen.BlobID, terug));
    EXPECT_EQ(groot, Inhoud(terug));
}

TEST_P(DocumentOpslag, LockStatesAndRace)
{
    KantoorDatabase();
    HlvDocumentenRec doc = Berg("a.txt", "a");
    const std::string id = std::to_string(doc.ID);
    // Starts at a value that is no user, so the 0 after a successful lock shows that the holder is
    // written then too.
    std::int64_t houder = -1;
    EXPECT_TRUE(LockDocument(doc.ID, 5, houder));
    EXPECT_EQ(0, houder);
    // A lock does not nest: the same user asking again is refused as well, and is named as the
    // holder.
    EXPECT_FALSE(LockDocument(doc.ID, 5, houder));
    EXPECT_EQ(5, houder);
    EXPECT_FALSE(LockDocument(doc.ID, 6, houder));
    EXPECT_EQ(5, houder);
    EXPECT_THROW(CheckOutDocument(doc.ID, 5), std::runtime_error);
    UnLockDocument(doc.ID);
    EXPECT_EQ("NULL", Kolom("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + id));

    CheckOutDocument(doc.ID, 5);
    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(doc.ID, gelezen, false));
    EXPECT_EQ(5, gelezen.LockGebruikerID);
    EXPECT_TRUE(gelezen.AlleenLezen);
    // Unlocking clears only the holder and leaves the document read-only; checking in clears both.
    // A read-only document without a holder can still be checked out, as the next call shows.
    UnLockDocument(doc.ID);
    ASSERT_TRUE(GetDocument(doc.ID, gelezen, false));
    EXPECT_EQ(0, gelezen.LockGebruikerID);
    EXPECT_TRUE(gelezen.AlleenLezen);
    CheckOutDocument(doc.ID, 5);
    EXPECT_TRUE(CheckInDocument(doc.ID));
    ASSERT_TRUE(GetDocument(doc.ID, gelezen, false));
    EXPECT_EQ(0, gelezen.LockGebruikerID);
    EXPECT_FALSE(gelezen.AlleenLezen);

    try {
        LockDocument(99999, 5, houder);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ("LockDocument: document met id=99999 niet gevonden", e.what());
    }
    EXPECT_THROW(LockDocument(0, 5, houder), std::runtime_error);
    // A row without a holder reads back as 0, so 0 cannot serve as a user.
    EXPECT_THROW(LockDocument(doc.ID, 0, houder), std::runtime_error);

    // A second connection takes the document in the moment between, as a running program does (with its
    // session mark): the module's lock loses to it and names it, rather than overwriting it.
    auto ander = Direct();
    // The condition on NULL makes the row count decide the race: 1 means the lock was free and is
    // now taken, 0 that someone else holds it.
    EXPECT_EQ(1, ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = " + id +
                                    " AND LockGebruikerID IS NULL", {}));
    ASSERT_TRUE(ander->TakeSessionMark(doc.ID, 8));
    EXPECT_FALSE(LockDocument(doc.ID, 5, houder));
    EXPECT_EQ(8, houder);
    EXPECT_TRUE(DocumentLockLeeft(doc.ID, 8));
    // The same row without a running holder is a lock left behind: it is taken over, also from a connection
    // that ended cleanly without clearing it; a take-out (read-only with a holder) never is.
    ander->ReleaseSessionMark(doc.ID, 8);
    // The row still names user 8 here; only the session mark is gone. The lock below succeeds
    // because both are needed for a living lock.
    EXPECT_FALSE(DocumentLockLeeft(doc.ID, 8));
    EXPECT_TRUE(LockDocument(doc.ID, 5, houder));
    UnLockDocument(doc.ID);
    CheckOutDocument(doc.ID, 8);
    EXPECT_FALSE(LockDocument(doc.ID, 5, houder));
    EXPECT_EQ(8, houder);
    EXPECT_TRUE(CheckInDocument(doc.ID));
    ASSERT_EQ(1, ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = " + id, {}));
    ASSERT_TRUE(ander->TakeSessionMark(doc.ID, 8));
    // Unlocking goes by document ID alone, so it clears the holder that the other connection set.
    // The emptied row is enough for a new lock, although that connection still has its mark for
    // user 8.
    UnLockDocument(doc.ID);
    EXPECT_TRUE(LockDocument(doc.ID, 5, houder));
    EXPECT_EQ(0, ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = " + id +
                                    " AND LockGebruikerID IS NULL", {}));
    EXPECT_EQ("5", Kolom("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + id));
}

TEST_P(DocumentOpslag, BlobRowsAndTypes)
{
    KantoorDatabase();
    TMemoryStream s = StreamVan("inhoud");
    std::int32_t blob = 0;
    BergNieuweBlob("Standaardopslagtabel", blob, 2021, 3, 4, s);
    std::int32_t jaar = 0, klant = 0, document = 0;
    TMemoryStream terug;
    EXPECT_TRUE(LaadBlobMetKenmerken("Standaardopslagtabel", blob, jaar, klant, document, terug));
    EXPECT_EQ(2021, jaar);
    EXPECT_EQ(3, klant);
    EXPECT_EQ(4, document);
    // With false only the content goes and the row stays, which is why the next erase, with true,
    // still finds something to remove and the one after it does not.
    EXPECT_TRUE(WisBlob("Standaardopslagtabel", blob, false));
    EXPECT_FALSE(LaadBlobMetKenmerken("Standaardopslagtabel", blob, jaar, klant, document, terug));
    EXPECT_EQ(0, jaar);
    EXPECT_TRUE(WisBlob("Standaardopslagtabel", blob, true));
    EXPECT_FALSE(WisBlob("Standaardopslagtabel", blob, true));
    // BergBlob only writes to an existing row and answers false without one; BergOfNieuweBlob adds
    // the row in that case.
    EXPECT_FALSE(BergBlob("Standaardopslagtabel", blob, s));
    BergOfNieuweBlob("Standaardopslagtabel", blob, s);
    EXPECT_EQ(1, Aantal("Standaardopslagtabel"));

    BergNieuweSoortDocument("CSV-bestand", "Halvorin", "CSV", "2021", "csv");
    // A new kind whose code exists already changes nothing, so the first application stays;
    // BergSoortDocument does overwrite it.
    BergNieuweSoortDocument("CSV-bestand", "Ander", "Anders", "2022", "cs2");
    EXPECT_EQ("Halvorin", Kolom("SELECT Toepassing FROM HlvSoortDocumenten WHERE Code = 'CSV-bestand'"));
    BergSoortDocument("CSV-bestand", "Ander", false, "Anders", "2022", "cs2");
    EXPECT_EQ("Ander", Kolom("SELECT Toepassing FROM HlvSoortDocumenten WHERE Code = 'CSV-bestand'"));
    EXPECT_THROW(BergSoortDocument("", "", false, "", "", ""), std::runtime_error);
}

TEST_P(DocumentOpslag, ReturnSavedIntoItsDocumentRowAndReadBack)
{
    KantoorDatabase();
    MaakAangifte();
    // The accented letter is the single byte E9, which is not valid UTF-8 on its own, so it
    // survives only if the content is treated as bytes all the way.
    Aangifte().Strings[1] = "Caf\xE9 De Hoek B.V.";
    Aangifte().Strings[4] = "123456782";
    Aangifte().VpArray[1] = 1234.56L;
    TXQ_IOStream document("V22", "A", {}, {});
    TMemoryStream blob;
    ASSERT_TRUE(document.SaveToStream(blob));
    HlvDocumentenRec rec;
    rec.Bestandsnaam = "123456782.V22A";
    rec.SoortDocument = "VPB-aangifte";
    BergDocument(rec, "", &blob);
    // Saved again into the same row, as the return window does on each save.
    Aangifte().VpArray[2] = 99;
    ASSERT_TRUE(document.SaveToStream(blob));
    // The first store put the ID and BlobID into rec, and reusing that record is what makes this
    // an update instead of a second document.
    BergDocument(rec, "", &blob);
    EXPECT_EQ(1, Aantal("HlvDocumenten"));
    EXPECT_EQ(1, Aantal("Standaardopslagtabel"));

    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(rec.ID, gelezen, false));
    TMemoryStream terug;
    ASSERT_TRUE(LaadBlob(gelezen.Blobtabel, gelezen.BlobID, terug));
    EXPECT_TRUE(terug.Memory() == blob.Memory());
    // Resets the return in memory, so that the values checked below can only come from the stream.
    InitAangifte();
    TXQ_IOStream open("V22", "A", {}, {});
    ASSERT_TRUE(open.ReadStream(terug));
    EXPECT_EQ("Caf\xE9 De Hoek B.V.", Aangifte().Strings[1]);
    EXPECT_EQ(99, Aangifte().VpArray[2]);
    VrijAangifte();
}

TEST_P(DocumentOpslag, OverwrittenInfoAndMigrationStatusUndone)
{
    KantoorDatabase();
    HlvDocumentenRec rec = Berg("oud.txt", "inhoud", "ASCII-tekst");
    rec.Bestandsnaam = "nieuw.xml";
    rec.Omschrijving = "Omschrijving";
    rec.AlleenLezen = true;
    rec.SoortDocument = "XML-bestand";
    // Differs from the stored row on purpose: the call must leave the link to the blob alone, or
    // the content could no longer be found.
    rec.BlobID = 0;
    BergOvrDocumentInfo(rec);
    HlvDocumentenRec gelezen;
    ASSERT_TRUE(GetDocument(rec.ID, gelezen, false));
    EXPECT_EQ("nieuw.xml", gelezen.Bestandsnaam);
    EXPECT_EQ("Omschrijving", gelezen.Omschrijving);
    EXPECT_TRUE(gelezen.AlleenLezen);
    EXPECT_EQ("XML-bestand", gelezen.SoortDocument);
    EXPECT_NE(0, gelezen.BlobID) << "only the four fields are written";
    HlvDocumentenRec weg;
    weg.ID = rec.ID + 100;
    EXPECT_THROW(BergOvrDocumentInfo(weg), std::runtime_error);

    // A migrated return: the document is live again and its migration row is gone; with neither, nothing.
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = " + std::to_string(rec.ID));
    Sql("INSERT INTO HlvMigratie (DatumGemaakt, MigratieStatus, AangifteDocID) VALUES (?, 1, ?)",
        {ado::Value::DatumTijd(44561.0), rec.ID});
    // The row inserted above is the only one in the table, so the highest ID is its ID.
    const std::int64_t migratie =
        Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvMigratie", {}).rows[0][0].AsInteger();
    EXPECT_FALSE(ZetMigratieStatusTerug(0, 0));
    EXPECT_EQ(1, Aantal("HlvMigratie"));
    EXPECT_TRUE(ZetMigratieStatusTerug(migratie, rec.ID));
    EXPECT_EQ(0, Aantal("HlvMigratie"));
    EXPECT_EQ("1", Kolom("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(rec.ID)));
}

// TEST_P only defines the tests; this line makes them run, once for each engine.
HALVORIN_BEIDE_ENGINES(DocumentOpslag);

} // namespace
} // namespace halvorin::testing
