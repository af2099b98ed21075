// "Document eigenschappen" driven offscreen on an office database (SQLite file and PostgreSQL server).

#include "admin/ui/damaged_returns_form.h"
#include "admin/ui/document_properties_dialog.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "foundation/memory_stream.h"
#include "foundation/ini_file.h"
#include "new_return_rows.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace halvorin::testing {
namespace {

// Puts three companies with one return each in the office database and drives the dialogs on them.
// Document 11 is the one edited, 12 holds the name that a rename may clash with, and 13 is stored
// as deleted. The tests act on the dialog's own widgets, then compare its labels, the messages
// from Meldingen() and the row read back through GetDocument. A change to these rows therefore
// touches the expectations of several tests.
class EigenschappenSchermTest : public NieuweAangifteDatabaseTest {
protected:
    void SetUp() override
    {
        NieuweAangifteDatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ado::Connection& c = *Module().Verbinding();
        for (int k = 1; k <= 3; ++k)
            Bedrijf(c, k, "Bedrijf " + std::to_string(k), "11111111" + std::to_string(k));
        AangifteRij(c, 11, 1, 1, "abc.v22a");
        AangifteRij(c, 12, 2, 1, "bezet.v22a");
        AangifteRij(c, 13, 3, 0, "weg.v22a");
        // The server keeps contents per document group in a table named "HlvB_" plus the group.
        // With this value the dialog has groep_ to show as the current storage table.
        if (OpPostgres())
            Sql("UPDATE HlvDocumenten SET Blobtabel = ? WHERE ID IN (11, 12, 13)", {"HlvB_" + groep_});
        // The dates are day numbers with the time as a fraction: 44622 is 2 March 2022 and .625 of
        // a day is 15:00, which the dialog must show as "02-03-2022 15:00".
        Sql("UPDATE HlvDocumenten SET Omschrijving = 'Oud', DatumInvoer = ?, DatumMutatie = ? WHERE ID = 11",
            {ado::Value::DatumTijd(44622.625), ado::Value::DatumTijd(44623.5)});
    }
};

TEST_P(EigenschappenSchermTest, TheNameIsCheckedAndStoredWithItsDescription)
{
    TdlgDocumentEigenschappen d;
    d.Initialiseer(11);
    d.show();
    // The field shows the name without its extension. Storing puts it back, so "nieuw" ends up as
    // "nieuw.v22a" further on.
    EXPECT_EQ("abc", d.kgNaamDoc->text().toStdString());
    EXPECT_EQ("Oud", d.kgOmsch->text().toStdString());
    EXPECT_EQ("02-03-2022 15:00", d.LDataangemaakt->text().toStdString());
    EXPECT_EQ("", d.LFlag->text().toStdString());
    EXPECT_EQ(OpPostgres(), d.cbxOpslagtabel->isVisible());
    if (OpPostgres()) {
        EXPECT_EQ(groep_, d.cbxOpslagtabel->currentText().toStdString());
    }
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QCoreApplication::applicationDirPath() + "/document_eigenschappen.png"));

    d.kgNaamDoc->selectAll();
    // Real key events are needed here: QLineEdit applies a validator to typed input but not to
    // setText. What remains is "bezet", the name of document 12, so the clash label must appear
    // while typing.
    QTest::keyClicks(d.kgNaamDoc, "be/zet");
    EXPECT_EQ("bezet", d.kgNaamDoc->text().toStdString());   // "/" cannot be typed
    EXPECT_EQ("Bestaat al", d.L2keer->text().toStdString());
    d.bbOk->click();
    // The comparison is with the whole list, so it also proves that this click raised one message
    // and no other.
    EXPECT_EQ(std::vector<std::string>{"De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam."},
              Meldingen());
    d.kgNaamDoc->selectAll();
    QTest::keyClick(d.kgNaamDoc, Qt::Key_Backspace);
    EXPECT_EQ(" << invullen", d.L2keer->text().toStdString());
    d.bbOk->click();
    EXPECT_EQ(std::vector<std::string>{"U moet een bestandsnaam opgeven"}, Meldingen());

    // The Backspace above left the field empty, so these keys form the whole name. The refused
    // clicks on OK must have left the dialog usable for this third attempt.
    QTest::keyClicks(d.kgNaamDoc, "nieuw");
    d.kgOmsch->setText("Nieuwe omschrijving");
    d.bbOk->click();
    EXPECT_EQ(1, d.result());
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(11, rec, false));
    EXPECT_EQ("nieuw.v22a", rec.Bestandsnaam);
    EXPECT_EQ("Nieuwe omschrijving", rec.Omschrijving);
}

// A colleague's running program holds the return (its connection has the lock and a session mark): OK stores
// neither name nor description, says who holds it and leaves the dialog open; once he closed it, OK stores.
TEST_P(EigenschappenSchermTest, ARenameOfAReturnAnotherRunningProgramHoldsIsRefusedNamingTheHolder)
{
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam, Naam) VALUES (7, 'kees', 'Kees Koster')");
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam, Naam) VALUES (8, 'piet', 'Piet Pieters')");
    Module().HuidigeGebruiker.ID = 8;
    // A second connection plays the colleague's program. It is held by a unique_ptr so that the
    // test can close it at a chosen moment and the session mark ends with it.
    std::unique_ptr<ado::Connection> ander = Module().OpenEigenVerbinding();
    // The lock column alone does not refuse a rename: the group-move test below sets it without a
    // session mark, and there the new name is still stored. The mark taken next makes the
    // difference.
    ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = 7 WHERE ID = 11", {});
    ASSERT_TRUE(ander->TakeSessionMark(11, 1));

    TdlgDocumentEigenschappen d;
    d.Initialiseer(11);
    d.show();
    d.kgNaamDoc->selectAll();
    QTest::keyClicks(d.kgNaamDoc, "hernoemd");
    d.kgOmsch->selectAll();
    QTest::keyClicks(d.kgOmsch, "Nieuw");
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    // The message gives the stored file name, not the typed one, and the holder's Naam, "Kees
    // Koster", instead of the user name "kees".
    EXPECT_EQ(std::vector<std::string>{"De aangifte abc.v22a is niet gewijzigd.\r\nKees Koster heeft de aangifte "
                                       "geopend en bewerkt haar nu.\r\nProbeer het opnieuw nadat Kees Koster de "
                                       "aangifte heeft gesloten."},
              Meldingen());
    EXPECT_TRUE(d.isVisible());
    HlvDocumentenRec rec;
    // The row is read again from the database, because the dialog still shows the typed texts and
    // would not reveal a half-stored change.
    ASSERT_TRUE(GetDocument(11, rec, true));
    EXPECT_EQ("abc.v22a", rec.Bestandsnaam);
    EXPECT_EQ("Oud", rec.Omschrijving);

    ander.reset();
    // Nothing is typed again: the open dialog must have kept both edits, so the same button now
    // stores them.
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(1, d.result());
    ASSERT_TRUE(GetDocument(11, rec, true));
    EXPECT_EQ("hernoemd.v22a", rec.Bestandsnaam);
    EXPECT_EQ("Nieuw", rec.Omschrijving);
}

TEST_P(EigenschappenSchermTest, ADeletedDocumentShowsItsFlagAndAMissingOneRaises)
{
    TdlgDocumentEigenschappen d;
    d.Initialiseer(13);
    EXPECT_EQ("Document is gemarkeerd als VERWIJDERD", d.LFlag->text().toStdString());
    TdlgDocumentEigenschappen weg;
    try {
        // Reaching the next statement means no exception came, which has to be reported by hand.
        // An exception of another type is not caught below and fails the test as well.
        weg.Initialiseer(99);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string("document met DocNr = 99 niet gevonden"), e.what());
    }
}

TEST_P(EigenschappenSchermTest, DamagedReturnsAreListedCopiedAndMarkedDeleted)
{
    TFrmA2Client leeg;
    EXPECT_FALSE(leeg.Vul("Kelvra2022"));
    EXPECT_EQ(std::vector<std::string>{"Geen beschadigde aangifte gevonden."}, Meldingen());
    // Without its client link and its HlvAangifte row, document 12 exists only as a document, and
    // that makes it a damaged return. Document 13, already marked deleted, must stay out of the
    // list, hence the count of one.
    Sql("DELETE FROM HlvKlantenDocumenten WHERE DocumentID = 12");
    Sql("DELETE FROM HlvAangifte WHERE DocumentID = 12");

    TFrmA2Client d;
    ASSERT_TRUE(d.Vul("Kelvra2022"));
    d.show();
    ASSERT_EQ(1, d.ListView1->topLevelItemCount());
    // Column 1 holds the file name; the tick box that selects a row for deletion sits in column 0.
    EXPECT_EQ("bezet.v22a", d.ListView1->topLevelItem(0)->text(1).toStdString());
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QCoreApplication::applicationDirPath() + "/beschadigde_aangiften.png"));
    d.SpeedButton1->click();
    EXPECT_EQ("bezet.v22a\n", QGuiApplication::clipboard()->text().toStdString());
    d.Button1->click();   // nothing ticked
    EXPECT_EQ(std::vector<std::string>{"Zet (een) vinkje(s) om te verwijderen aangiften te selecteren."}, Meldingen());
    d.sbSelectAll->click();
    EXPECT_EQ(Qt::Checked, d.ListView1->topLevelItem(0)->checkState(0));
    d.Button1->click();
    EXPECT_EQ(QDialog::Accepted, d.result());
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(12, rec, true));
    EXPECT_EQ(0, rec.Flag);   // the row stays, marked deleted
}

TEST_P(EigenschappenSchermTest, OnTheServerAMoveTakesTheSubDocumentsAlongAndAnotherUsersLockStopsOnlyTheMove)
{
    if (!OpPostgres())
        GTEST_SKIP() << "document groups exist only on the server";
    const std::string oud = "HlvB_" + groep_;
    const std::string ander = MaakGroep("ander");
    // Stores a new document in the old group and returns its record. The ID used later for linking
    // and reading comes from BergDocument, which fills it in on rec.
    const auto document = [&](const std::string& naam, const std::string& soort, const std::string& inhoud) {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        rec.Blobtabel = oud;
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        BergDocument(rec, "", &s);
        return rec;
    };
    // Reads the row afresh and then loads the content from the table that row names now. A move
    // that changed only the row, or only the content, would fail here. EXPECT is used because
    // ASSERT cannot stand in a lambda that returns a value.
    const auto inhoud = [](const HlvDocumentenRec& rec) {
        HlvDocumentenRec nu;
        EXPECT_TRUE(GetDocument(rec.ID, nu, true));
        TMemoryStream s;
        EXPECT_TRUE(LaadBlobVeilig(nu.Blobtabel, nu.BlobID, s));
        return std::make_pair(nu, std::string(s.Memory().begin(), s.Memory().end()));
    };
    const HlvDocumentenRec hoofd = document("hoofd.v22a", "Kelvra2022", "aangifte");
    const HlvDocumentenRec verslag = document("verslag.pdf", "PDF_tekst", "%PDF verslag");
    KoppelSubDocument(hoofd.ID, verslag.ID);
    // Runs one whole dialog with a new group, name and description. The answer must be set before
    // the click, since the question comes up during it. The dialog has to close with 1 in each
    // case, also when the move is refused.
    const auto verplaats = [&](const HlvDocumentenRec& rec, const std::string& naam, int antwoord) {
        TdlgDocumentEigenschappen d;
        d.Initialiseer(rec.ID);
        d.cbxOpslagtabel->setCurrentText(QString::fromStdString(ander));
        d.kgNaamDoc->setText(QString::fromStdString(naam));
        d.kgOmsch->setText("Verplaatst");
        scherm_->ZetAntwoord(antwoord);
        d.bbOk->click();
        EXPECT_EQ(1, d.result());
    };

    // Yes: the document and its sub-document move with their contents; name and description are stored.
    verplaats(hoofd, "naar ander", mrYes);
    EXPECT_EQ((std::vector<std::string>{"Weet u zeker dat u het document naar een andere \r\ndocumentgroep wilt"
                                        " verplaatsen?"}),
              Meldingen());
    // The sub-document was never opened in the dialog, so its new group can only come from its
    // link to the main document.
    const auto [h, hInhoud] = inhoud(hoofd);
    const auto [v, vInhoud] = inhoud(verslag);
    EXPECT_TRUE(GelijkZonderHoofdletters("HlvB_" + ander, h.Blobtabel)) << h.Blobtabel;
    EXPECT_TRUE(GelijkZonderHoofdletters("HlvB_" + ander, v.Blobtabel)) << v.Blobtabel;
    EXPECT_EQ("aangifte", hInhoud);
    EXPECT_EQ("%PDF verslag", vInhoud);
    EXPECT_EQ("naar ander.v22a", h.Bestandsnaam);
    EXPECT_EQ("Verplaatst", h.Omschrijving);

    // Another user's lock stops the move with its holder named; the new name is still stored.
    const HlvDocumentenRec bezet = document("bezet.v22a", "Kelvra2022", "bezet");
    // This user has no Naam, and the message below then names him by his user name "kees".
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees')");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 7 WHERE ID = ?", {bezet.ID});
    Module().HuidigeGebruiker.ID = 8;
    verplaats(bezet, "hernoemd", mrYes);
    const auto meldingen = Meldingen();
    // Message 0 is the question whether to move and message 1 the refusal. The ASSERT guards the
    // index used next.
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_EQ("Fout bij verplaatsen naar andere documentgroep:\r\nHet document is in gebruik bij kees", meldingen[1]);
    const auto [b, bInhoud] = inhoud(bezet);
    EXPECT_TRUE(GelijkZonderHoofdletters(oud, b.Blobtabel)) << b.Blobtabel;
    EXPECT_EQ("bezet", bInhoud);
    EXPECT_EQ("hernoemd.v22a", b.Bestandsnaam);

    // No keeps the group and stores name and description.
    const HlvDocumentenRec blijft = document("blijft.v22a", "Kelvra2022", "blijft");
    verplaats(blijft, "blijft hier", mrNo);
    const auto [n, nInhoud] = inhoud(blijft);
    EXPECT_TRUE(GelijkZonderHoofdletters(oud, n.Blobtabel)) << n.Blobtabel;
    EXPECT_EQ("blijft hier.v22a", n.Bestandsnaam);
    EXPECT_EQ("Verplaatst", n.Omschrijving);
}

// The TEST_P cases above need this to get their engine parameter; it comes after the fixture it
// names.
HALVORIN_BEIDE_ENGINES(EigenschappenSchermTest);

} // namespace
} // namespace halvorin::testing
