// The XML/XBRL viewer, the EDIFACT viewer and showing a stored document by its kind, offscreen; stored
// documents on both engines.

#include "reports/ui/document_viewer.h"
#include "reports/ui/edi_viewer.h"
#include "reports/ui/xml_viewer.h"

#include "common/temporary_home.h"
#include "database/documents.h"
#include "database/office_database_fixture.h"
#include "foundation/memory_stream.h"
#include "foundation/processes.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Drives the document viewers with real widgets while the outside world is replaced by recorders.
// The fixture swaps in its own desktop starter and dialog shower, so ShowDocument runs its full
// choice of viewer and the test reads afterwards what was started or shown. Messages and result
// windows land in the recording interaction, which has to be cleared between steps that count
// them. The stored-document suite sends the same XBRL text through the database first and opens it
// again by its ID. Row numbers and saved bytes expected in the tests follow from this text, so a
// change here shifts them.
const std::vector<std::string> kInstance = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:bd-i=\"x\" xmlns:link=\"l\">",
    "  <link:schemaRef href=\"x.xsd\"/>",
    "  <xbrli:context id=\"Msg\">",
    "    <xbrli:entity><xbrli:identifier scheme=\"s\">123456782</xbrli:identifier></xbrli:entity>",
    "    <xbrli:period><xbrli:startDate>2021-01-01</xbrli:startDate><xbrli:endDate>2021-12-31</xbrli:endDate>"
    "</xbrli:period>",
    "  </xbrli:context>",
    "  <xbrli:unit id=\"EUR\"><xbrli:measure>iso4217:EUR</xbrli:measure></xbrli:unit>",
    "  <bd-i:AssessmentParticipationExemptionApplied contextRef=\"Msg\">true</bd-i:AssessmentParticipationExemptionApplied>",
    "  <bd-i:IncomeTaxReturnSignatureInitials contextRef=\"Msg\">A.B.</bd-i:IncomeTaxReturnSignatureInitials>",
    "</xbrli:xbrl>",
};

// The message of three segments with control-character separators, as the tax authority's messages are.
const std::string kEdi = "UNB\x1D" "UNOA\x1F" "2\x1D" "ZENDER\x1C" "UNH\x1D" "1\x1D" "IB\x1C" "UNT\x1D" "2\x1D" "1\x1C";

// The private folder in a folder of the test's own, so parallel tests never share view files.
class Viewers : public ::testing::Test {
protected:
    // The runtime folder has to exist and XDG_RUNTIME_DIR has to point to it before a viewer runs,
    // because the tests look for view files under run/halvorin.
    Viewers()
    {
        fs::create_directories(thuis_.Root() / "run");
        // The XDG base directory specification wants the runtime folder accessible to its owner
        // alone.
        fs::permissions(thuis_.Root() / "run", fs::perms::owner_all);
        if (const char* v = getenv("XDG_RUNTIME_DIR"))
            vorige_ = v;
        setenv("XDG_RUNTIME_DIR", (thuis_.Root() / "run").c_str(), 1);
        // Records the program and its last argument, separated by a space, and reports success
        // without starting anything. The starter that was set before is kept for the destructor.
        vorigeStarter_ = ZetDesktopStarter([this](const std::string& programma, const std::vector<std::string>& a) {
            gestart_.push_back(programma + " " + (a.empty() ? "" : a.back()));
            return true;
        });
        // Receives the dialog in place of showing it. The contents are copied here, while the
        // dialog certainly exists; each XML or EDI viewer overwrites what the previous one of its
        // kind left.
        vorigeToner_ = ZetViewerToner([this](QDialog& d) {
            getoond_.push_back(d.windowTitle().toStdString());
            if (auto* xml = dynamic_cast<TXMLViewer*>(&d))
                rijen_ = xml->Boom().AantalRijen();
            if (auto* edi = dynamic_cast<TfrmShowEDI*>(&d))
                ediRegels_ = edi->GetoondeRegels();
        });
    }
    // The hooks hold lambdas that capture this fixture, so they must be gone before its members
    // are.
    ~Viewers() override
    {
        ZetViewerToner(vorigeToner_);
        ZetDesktopStarter(vorigeStarter_);
        // No earlier RTF hook is kept, so this one is emptied. A test may have set a lambda that
        // refers to its own local variables, which no longer exist by now.
        ZetRtfDocumentToner({});
        // An unset variable is not the same as an empty one, hence the two ways back.
        if (vorige_)
            setenv("XDG_RUNTIME_DIR", vorige_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    static TMemoryStream Stroom(const std::string& inhoud)
    {
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        // Back to the start, so that reading begins at the first byte and not behind what was just
        // written.
        s.SetPosition(0);
        return s;
    }
    // Puts CRLF behind each line, the last one included, which is the form in which the viewer is
    // expected to save.
    static std::string Samen(const std::vector<std::string>& regels)
    {
        std::string t;
        for (const auto& r : regels)
            t += r + "\r\n";
        return t;
    }
    static std::string Lees(const std::string& pad)
    {
        // Binary, so that CRLF reaches the comparison unchanged. A file that cannot be opened
        // gives an empty string.
        std::ifstream in(pad, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Bewaar(QWidget& w, const char* naam)
    {
        w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
    }

    // Declared first and so destroyed last: the temporary folder outlives the other members, and
    // it is ready when the constructor body asks for its root.
    TemporaryHome thuis_;
    ScopedRecordingInteraction scherm_;
    // Empty when XDG_RUNTIME_DIR was not set before the test.
    std::optional<std::string> vorige_;
    DesktopStarter vorigeStarter_;
    TViewerToner vorigeToner_;
    std::vector<std::string> gestart_;
    std::vector<std::string> getoond_;
    int rijen_ = 0;
    std::vector<std::string> ediRegels_;
};

TEST_F(Viewers, XmlViewerShowsTheTreeNavigatesAndCopies)
{
    TXMLViewer viewer;
    viewer.SetXbrlMode(true);
    viewer.SetSaveFileName("aangifte.xbrl");
    ASSERT_TRUE(viewer.LaadXML(kInstance));
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Inhoud XBRL instance"));
    // Shown: everything expanded, keep-open on, the first row selected.
    EXPECT_TRUE(viewer.GetKeepOpen());
    EXPECT_TRUE(viewer.ExpandedAll());
    EXPECT_EQ(viewer.FocusRij(), 0);
    // Rows count from 0 in document order, without the root element: schemaRef 0, context 1,
    // entity 2, identifier 3, period 4, startDate 5, endDate 6, unit 7, measure 8 and the two bd-i
    // elements 9 and 10. That makes 11 rows; the level counts from 1.
    EXPECT_EQ(viewer.StatusTekst(0), QStringLiteral("0/11 Niveau:1"));
    EXPECT_EQ(viewer.StatusTekst(1), QStringLiteral("/XBRL instance"));
    EXPECT_EQ(viewer.UitklapKnop()->toolTip(), QStringLiteral("Geheel inklappen"));
    EXPECT_EQ(viewer.Item(9)->text(0), QStringLiteral("bd-i:AssessmentParticipationExemptionApplied"));
    EXPECT_EQ(viewer.Item(9)->text(2), QStringLiteral("Msg"));
    Bewaar(viewer, "xml_viewer.png");

    // Search with F3 from the focused row, in document order.
    viewer.ZoekVeld()->setText(QStringLiteral("datum"));
    QTest::keyClick(viewer.Tree(), Qt::Key_F3);
    EXPECT_EQ(viewer.FocusRij(), 5);
    // Level 3, because startDate lies under period, which lies under context.
    EXPECT_EQ(viewer.StatusTekst(0), QStringLiteral("5/11 Niveau:3"));
    EXPECT_TRUE(viewer.MoederKnop()->isEnabled());
    // Alt+Up goes to the parent, from startDate on row 5 to period on row 4.
    QTest::keyClick(viewer.Tree(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(viewer.FocusRij(), 4);
    // Back and next move through the history; back to the child selected before.
    EXPECT_TRUE(viewer.KindKnop()->isEnabled());
    QTest::keyClick(viewer.Tree(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(viewer.FocusRij(), 5);
    // The last rows visited are 5, 4 and 5, so the step through the history lands on 4.
    QTest::keyClick(viewer.Tree(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(viewer.FocusRij(), 4);

    // Copying: the path of shown names, and a subtree as XML with the element names.
    viewer.LocateNode(1);
    viewer.KopieXPath();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("/definitie van context id \"Msg\""));
    viewer.KopieWaarde();
    // Only the opening is compared. It fixes the declaration, the CRLF line ends and the indent of
    // two spaces, and shows that the copied context element comes without its id attribute.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<xbrli:context>\r\n  <xbrli:entity>")));

    // Keep-open off: expanding another top row collapses its siblings.
    viewer.SetKeepOpen(false);
    EXPECT_FALSE(viewer.Item(7)->isExpanded());
    EXPECT_TRUE(viewer.Item(1)->isExpanded());
    // Expanding also moves the focus to the expanded row, as the last check of this step shows.
    viewer.Item(7)->setExpanded(true);
    EXPECT_FALSE(viewer.Item(1)->isExpanded());
    EXPECT_EQ(viewer.FocusRij(), 7);

    // Saving writes the text exactly as it was given.
    const std::string doel = (thuis_.Root() / "kopie.xbrl").string();
    std::string voorstel;
    // Takes the place of the file dialog: it receives the proposed name, fills in the chosen path
    // and returns true for a choice made.
    viewer.KiesOpslaanBestand = [&](const std::string& v, std::string& bestand) {
        voorstel = v;
        bestand = doel;
        return true;
    };
    ASSERT_TRUE(viewer.Opslaan());
    EXPECT_EQ(voorstel, "aangifte.xbrl");
    EXPECT_EQ(Lees(doel), Samen(kInstance));
}

// Escape closes the viewer wherever its focus is: in the search box, in the tree, on a button.
TEST_F(Viewers, XmlViewerClosesOnEscapeWhereverItsFocusIs)
{
    // Place 0 is the search box, 1 the tree and 2 the expand button. Each round needs a new
    // viewer, since Escape closes the one it has.
    for (int plek = 0; plek < 3; ++plek) {
        SCOPED_TRACE(plek);
        TXMLViewer viewer;
        ASSERT_TRUE(viewer.LaadXML(kInstance));
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        // Qt reports a focus widget only for the active window, so without this the focus check
        // below could fail.
        QApplication::setActiveWindow(&viewer);
        QWidget* focus = plek == 0 ? static_cast<QWidget*>(viewer.ZoekVeld())
                         : plek == 1 ? static_cast<QWidget*>(viewer.Tree())
                                     : static_cast<QWidget*>(viewer.UitklapKnop());
        // The tree gets its focus from a click on its first row. Item views take mouse events on
        // their viewport, and visualItemRect gives its rectangle in the same coordinates.
        if (plek == 1)
            QTest::mouseClick(viewer.Tree()->viewport(), Qt::LeftButton, {},
                              viewer.Tree()->visualItemRect(viewer.Item(0)).center());
        else
            focus->setFocus();
        QApplication::processEvents();
        // Stops here if the focus is elsewhere, because the Escape test would then prove nothing
        // about this place.
        ASSERT_EQ(QApplication::focusWidget(), focus);
        // With text typed in, Escape must still close the viewer and not merely clear the box.
        if (plek == 0)
            QTest::keyClicks(focus, QStringLiteral("datum"));
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(viewer.isVisible());
    }
}

TEST_F(Viewers, XmlViewerRefusesInvalidXmlWithTheReason)
{
    TXMLViewer viewer;
    EXPECT_FALSE(viewer.ShowXML({"<a>"}));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    // Compares the fixed part up to "Reden: " and leaves the wording of the reason open.
    EXPECT_NE(scherm_->Meldingen()[0].tekst.find("Fout in ShowXML:\r\nXML data is niet geldig.\n\rReden: "),
              std::string::npos);
}

TEST_F(Viewers, EdiViewerNumbersTheSegmentsSavesAndSearches)
{
    TfrmShowEDI viewer;
    // The empty line and the line of spaces around the message must not become segments.
    viewer.ShowLines({"", kEdi, "  "});
    EXPECT_TRUE(viewer.Loaded());
    EXPECT_TRUE(viewer.OpenKnop()->isHidden());
    // The number is right-aligned in four positions and followed by two spaces. Separator 1D is
    // shown as | and 1F as \, and 1C ends the segment, so UNB, UNOA, 2 and ZENDER become
    // "UNB|UNOA\2|ZENDER" on the first line.
    EXPECT_EQ(viewer.GetoondeRegels(),
              (std::vector<std::string>{"   1  UNB|UNOA\\2|ZENDER", "   2  UNH|1|IB", "   3  UNT|2|1"}));
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    Bewaar(viewer, "edi_viewer.png");
    // No temporary file is left behind in the private folder.
    for (const auto& e : fs::directory_iterator(thuis_.Root() / "run" / "halvorin"))
        ADD_FAILURE() << e.path();

    // Searching twice finds the second occurrence, case-insensitively; past the last one the selection stays.
    viewer.ZoekVeld()->setText(QStringLiteral("un"));
    ASSERT_TRUE(viewer.Zoek());
    EXPECT_EQ(viewer.Memo()->textCursor().selectedText(), QStringLiteral("UN"));
    EXPECT_EQ(viewer.Memo()->textCursor().blockNumber(), 0);
    // Four positions for the number and two spaces put UNB at 6; "UNB|" is four characters, so the
    // UN of UNOA starts at 10.
    EXPECT_EQ(viewer.Memo()->textCursor().selectionStart(), 6);
    ASSERT_TRUE(viewer.Zoek());
    EXPECT_EQ(viewer.Memo()->textCursor().blockNumber(), 0);
    EXPECT_EQ(viewer.Memo()->textCursor().selectionStart(), 10);
    ASSERT_TRUE(viewer.Zoek());
    EXPECT_EQ(viewer.Memo()->textCursor().blockNumber(), 1);
    ASSERT_TRUE(viewer.Zoek());
    EXPECT_EQ(viewer.Memo()->textCursor().blockNumber(), 2);
    const int einde = viewer.Memo()->textCursor().selectionEnd();
    // UNB, UNOA, UNH and UNT were the four hits. A fifth search returns false and does not wrap
    // round to the first.
    EXPECT_FALSE(viewer.Zoek());
    EXPECT_EQ(viewer.Memo()->textCursor().selectionEnd(), einde);

    // Saving writes the message as it was given, trimmed.
    const std::string doel = (thuis_.Root() / "bericht.edi").string();
    viewer.KiesOpslaanBestand = [&](const std::string&, std::string& bestand) {
        bestand = doel;
        return true;
    };
    ASSERT_TRUE(viewer.Opslaan());
    EXPECT_EQ(Lees(doel), kEdi + "\r\n");

    // Printing prints the shown lines.
    std::vector<std::string> gedrukt;
    // Takes the place of the printer and keeps the lines handed to it.
    viewer.Drukker = [&](const std::vector<std::string>& regels) {
        gedrukt = regels;
        return true;
    };
    ASSERT_TRUE(viewer.Afdrukken());
    EXPECT_EQ(gedrukt.size(), 3u);
}

TEST_F(Viewers, EdiViewerShowsTheReadersMessageForADamagedMessage)
{
    TfrmShowEDI viewer;
    // XYZ is no known tag, so reading fails at the first segment, and the viewer must stay empty
    // and not loaded.
    viewer.ShowLines({"XYZ\x1D" "A\x1C"});
    EXPECT_FALSE(viewer.Loaded());
    EXPECT_TRUE(viewer.GetoondeRegels().empty());
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Onbekende TAG: XYZ");
    EXPECT_EQ(scherm_->Meldingen()[0].dialoogSoort, mtError);
}

TEST_F(Viewers, EdiViewerRefusesAFileTooLargeToShow)
{
    // A sparse file of 17 MB: it takes no disk, and the viewer reads none of it.
    QTemporaryDir map;
    const std::string bestand = map.filePath("groot.edi").toStdString();
    // The file opens with a known tag, so the refusal can be put down to its size.
    std::ofstream(bestand) << "UNB\x1D" "A\x1C";
    // Growing the file this way fills it with zero bytes up to 17 * 1024 * 1024 = 17825792 bytes.
    std::filesystem::resize_file(bestand, 17u * 1024 * 1024);
    TfrmShowEDI viewer;
    viewer.KiesOpenBestand = [&](std::string& gekozen) {
        gekozen = bestand;
        return true;
    };
    EXPECT_FALSE(viewer.OpenBestand());
    EXPECT_TRUE(viewer.GetoondeRegels().empty());
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Bestand is te groot om te tonen: \n\r" + bestand);
}

TEST_F(Viewers, ShowDocumentChoosesTheViewerByTheContents)
{
    // Empty: only the message.
    TMemoryStream leeg;
    ShowDocument(leeg, "Aangifte 2021", "aangifte");
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Aangifte 2021\r\nHet document bevat geen gegevens.");
    EXPECT_TRUE(getoond_.empty());
    // Clears the message about the empty document, so that the last check can demand that the
    // other kinds raised none.
    scherm_->Wis();

    // XBRL and plain XML in the tree viewer.
    TMemoryStream xbrl = Stroom(Samen(kInstance));
    ShowDocument(xbrl, "Aangifte", "aangifte");
    TMemoryStream xml = Stroom("<?xml version=\"1.0\"?>\r\n<bericht><a>1</a></bericht>\r\n");
    ShowDocument(xml, "Bericht", "bericht");
    // The tree viewer keeps its own titles and does not take over the captions passed in, unlike
    // the EDIFACT viewer below.
    EXPECT_EQ(getoond_, (std::vector<std::string>{"Inhoud XBRL instance", "Inhoud XML"}));
    // From the plain XML, shown last: below its root there is just the one element a.
    EXPECT_EQ(rijen_, 1);

    // EDIFACT in its viewer under the document's caption.
    getoond_.clear();
    TMemoryStream edi = Stroom(kEdi);
    ShowDocument(edi, "Ontvangen bericht", "bericht");
    EXPECT_EQ(getoond_, std::vector<std::string>{"Ontvangen bericht"});
    EXPECT_EQ(ediRegels_.size(), 3u);

    // RTF in the word processor, read-only, with its name and file.
    std::vector<std::string> rtf;
    ZetRtfDocumentToner([&](const std::string& naam, const std::string& bestand, const std::vector<std::string>& r) {
        rtf = r;
        // Name and file go behind the document's lines, so one comparison covers the contents and
        // both arguments.
        rtf.push_back(naam + "|" + bestand);
    });
    TMemoryStream brief = Stroom("{\\rtf1 Brief}\r\n");
    ShowDocument(brief, "Brief", "brief.rtf");
    EXPECT_EQ(rtf, (std::vector<std::string>{"{\\rtf1 Brief}", "Brief|brief.rtf"}));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
}

TEST_F(Viewers, ShowDocumentHandsOnlyDocumentsToTheDesktop)
{
    // The given name has no extension; the .pdf in the expected path has to come from the
    // contents.
    TMemoryStream pdf = Stroom("%PDF-1.4\n%eind\n");
    ShowDocument(pdf, "Aangifte", "aangifte");
    const std::string bestand = (thuis_.Root() / "run" / "halvorin" / ".pdfView" / "aangifte.pdf").string();
    ASSERT_EQ(gestart_.size(), 1u);
    // The recorded entry is "program path". Cutting after the first space leaves the program open,
    // as it may differ between systems.
    EXPECT_EQ(gestart_[0].substr(gestart_[0].find(' ') + 1), bestand);
    EXPECT_EQ(Lees(bestand), "%PDF-1.4\n%eind\n");
    EXPECT_TRUE(scherm_->Vastgelegd().empty());

    // Plain text, and another kind without a listed extension, as text in the results window at once.
    TMemoryStream tekst = Stroom("regel 1\r\nregel 2\r\n");
    ShowDocument(tekst, "Notitie", "notitie.txt");
    // The length of 8 is given because the text holds zero bytes, at which a plain C string would
    // end. The literal is split after \x7F because E is a hexadecimal digit and would be read as
    // part of the escape.
    TMemoryStream script = Stroom(std::string("\x7F" "ELF\x01\x02\x00\x00", 8));
    ShowDocument(script, "Programma", "start.sh");
    // Still the one start of the PDF: neither the text nor the program file went to the desktop.
    EXPECT_EQ(gestart_.size(), 1u);
    ASSERT_EQ(scherm_->Vastgelegd().size(), 2u);
    EXPECT_EQ(scherm_->Vastgelegd()[0].soort, VastgelegdeInteractie::Soort::Resultaten);
    EXPECT_EQ(scherm_->Vastgelegd()[0].tekst, "Notitie");
    EXPECT_EQ(scherm_->Vastgelegd()[0].regels, (std::vector<std::string>{"regel 1", "regel 2"}));
    EXPECT_EQ(scherm_->Vastgelegd()[1].tekst, "Programma");

    // XML that the viewer refuses: its message, then the text.
    scherm_->Wis();
    // The element b is never closed, so the parser must reject this text although it opens like
    // XML.
    TMemoryStream fout = Stroom("<?xml version=\"1.0\"?><a><b></a>");
    ShowDocument(fout, "Kapot", "kapot");
    ASSERT_EQ(scherm_->Vastgelegd().size(), 2u);
    EXPECT_EQ(scherm_->Vastgelegd()[0].soort, VastgelegdeInteractie::Soort::Melding);
    EXPECT_EQ(scherm_->Vastgelegd()[1].soort, VastgelegdeInteractie::Soort::Resultaten);
}

// ---- Stored documents.

class OpgeslagenDocument : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first here and last in TearDown, so the viewer hook lives entirely
        // within the time the database is set up.
        KantoorDatabaseTest::SetUp();
        vorigeToner_ = ZetViewerToner([this](QDialog& d) { getoond_.push_back(d.windowTitle().toStdString()); });
    }
    void TearDown() override
    {
        ZetViewerToner(vorigeToner_);
        KantoorDatabaseTest::TearDown();
    }
    TViewerToner vorigeToner_;
    std::vector<std::string> getoond_;
};

TEST_P(OpgeslagenDocument, OpensByIdOrNamesTheMissingOne)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeOpslagtabel = "Standaardopslagtabel";
    HlvDocumentenRec rec;
    rec.Bestandsnaam = "aangifte.xbrl";
    rec.Omschrijving = "Aangifte VPB 2021";
    std::string inhoud;
    for (const auto& r : kInstance)
        inhoud += r + "\r\n";
    TMemoryStream s;
    s.Write(inhoud.data(), inhoud.size());
    s.SetPosition(0);
    BergDocument(rec, "", &s);
    // Storing fills in the record's ID; the lookups below build on it and on BlobID.
    ASSERT_NE(rec.ID, 0);

    OpenDocumentById(rec.ID);
    EXPECT_EQ(getoond_, std::vector<std::string>{"Inhoud XBRL instance"});
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // An ID well past the one just stored, so that no document is found.
    OpenDocumentById(rec.ID + 1000);
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_NE(scherm_->Meldingen()[0].tekst.find("Document met ID = " + std::to_string(rec.ID + 1000) +
                                                 "niet gevonden"),
              std::string::npos);

    scherm_->Wis();
    ExportDocumentBlob("Standaardopslagtabel", rec.BlobID + 1000, "x", "x");
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    // rfind with start position 0 tests whether the message begins with this text; the database's
    // own reason may follow it.
    EXPECT_EQ(scherm_->Meldingen()[0].tekst.rfind("Fout bij exporteren BLOB uit de database:\r\n", 0), 0u);
}

// A TEST_P body runs only when its suite is instantiated, so without this line the test above
// would not run.
HALVORIN_BEIDE_ENGINES(OpgeslagenDocument);

} // namespace
} // namespace halvorin::testing
