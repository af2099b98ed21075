// Which viewer a stored document gets, the files written for the desktop's viewers, the EDIFACT viewer's
// search, and the XML tree of the XML and XBRL viewer.

#include "reports/document_viewing.h"
#include "reports/xml_tree.h"

#include "common/temporary_home.h"
#include "foundation/document_kinds.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Runs each row of the table through KiesDocumentWeergave, which takes the kind number and the
// stored name and gives back two things: the viewer, and the extension for a file that goes to the
// desktop. The extension is empty for every viewer but Extern.
TEST(DocumentWeergave, KindAndNameChooseTheViewer)
{
    using W = TDocumentWeergave;
    struct Geval {
        int soort;
        const char* naam;
        W weergave;
        const char* extensie;
    };
    // For dtPDF, dtHTML, dtOLE and dtZip the extension follows from the kind: a dtPDF named
    // "aangifte" has none of its own and still gets ".pdf". For dtBinair it is taken from the name
    // with its case kept, so "foto.JPG" gives ".JPG". In "map.pdf/x" the dot stands before the
    // slash, so "x" has no extension and the text viewer is chosen. The bare kind 42 gets the text
    // viewer although its name ends in ".pdf".
    const Geval gevallen[] = {
        {dtOnbepaald, "leeg", W::Leeg, ""},
        {dtXML, "bericht", W::Xml, ""},
        {dtXBRL, "aangifte", W::Xbrl, ""},
        {dtEDIFACT, "bericht", W::Edifact, ""},
        {dtXBAPI, "x", W::Tekst, ""},
        {dtTekst, "notitie.txt", W::Tekst, ""},
        {dtRTF, "brief", W::Rtf, ""},
        {dtPDF, "aangifte", W::Extern, ".pdf"},
        {dtHTML, "pagina", W::Extern, ".htm"},
        {dtOLE, "brief", W::Extern, ".doc"},
        {dtZip, "brief", W::Extern, ".docx"},
        // Of other kinds only listed document types reach the desktop: never a script or a launcher.
        {dtBinair, "foto.JPG", W::Extern, ".JPG"},
        {dtBinair, "lijst.xlsx", W::Extern, ".xlsx"},
        {dtBinair, "zonder", W::Tekst, ""},
        {dtBinair, "start.sh", W::Tekst, ""},
        {dtBinair, "x.desktop", W::Tekst, ""},
        {dtBinair, "setup.exe", W::Tekst, ""},
        {dtBinair, "map.pdf/x", W::Tekst, ""},
        {42, "x.pdf", W::Tekst, ""},
    };
    for (const Geval& g : gevallen) {
        // A failure then names its row; "brief" stands in three rows, so there the compared values
        // have to tell them apart.
        SCOPED_TRACE(g.naam);
        const TDocumentKeuze keuze = KiesDocumentWeergave(g.soort, g.naam);
        EXPECT_EQ(keuze.Weergave, g.weergave);
        EXPECT_EQ(keuze.Extensie, g.extensie);
    }
}

// Points XDG_RUNTIME_DIR at a folder inside a temporary home, so the view files of these tests
// never land in the runtime folder of whoever runs them.
class ViewBestanden : public ::testing::Test {
protected:
    ViewBestanden()
    {
        fs::create_directories(thuis_.Root() / "run", ec_);
        // The XDG base directory specification asks for a runtime folder that only its owner can
        // enter. The mode is set outright because create_directories leaves it to the umask.
        fs::permissions(thuis_.Root() / "run", fs::perms::owner_all, ec_);
        // Has to be read before setenv below, and is copied because setenv may invalidate the
        // pointer from getenv. An empty optional means the variable was unset, which differs from
        // set to an empty text.
        vorige_ = getenv("XDG_RUNTIME_DIR") ? std::optional<std::string>(getenv("XDG_RUNTIME_DIR")) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", (thuis_.Root() / "run").c_str(), 1);
    }
    ~ViewBestanden() override
    {
        // Comes before the variable is put back, so a lookup of the runtime folder still ends in
        // the temporary home. That home still exists here: members are destroyed after this body.
        RuimViewMappenOp();
        if (vorige_)
            setenv("XDG_RUNTIME_DIR", vorige_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Binary, so the bytes are compared as they were written. A file that can't be opened gives an
    // empty text.
    static std::string Lees(const std::string& pad)
    {
        std::ifstream in(pad, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TemporaryHome thuis_;
    // Passing an error code keeps the filesystem calls in the constructor from throwing.
    std::error_code ec_;
    std::optional<std::string> vorige_;
};

TEST_F(ViewBestanden, NamedByOneComponentInThePrivateFolderReplacedAndRemovedAtTheEnd)
{
    std::string fout;
    const std::string pdf = SchrijfViewBestand(".pdf", "aangifte", "%PDF-1", fout);
    // An empty path is the sign of failure, with the reason in fout. The steps below all build on
    // this path, hence the ASSERT.
    ASSERT_FALSE(pdf.empty()) << fout;
    EXPECT_EQ(pdf, (thuis_.Root() / "run" / "halvorin" / ".pdfView" / "aangifte.pdf").string());
    EXPECT_EQ(Lees(pdf), "%PDF-1");

    // A second showing replaces the file, and a file left with execute rights gets none.
    fs::permissions(pdf, fs::perms::owner_exec, fs::perm_options::add);
    // The extension may come without its dot, and a name that already ends in it, in whatever
    // case, doesn't get it twice: "aangifte.PDF" stays as it is. The expected path is the first
    // one with its last four characters, ".pdf", exchanged for ".PDF".
    EXPECT_EQ(SchrijfViewBestand("pdf", "aangifte.PDF", "%PDF-2", fout), pdf.substr(0, pdf.size() - 4) + ".PDF");
    EXPECT_EQ(SchrijfViewBestand("pdf", "aangifte", "%PDF-3", fout), pdf);
    EXPECT_EQ(Lees(pdf), "%PDF-3");
    struct stat st {};
    ASSERT_EQ(stat(pdf.c_str(), &st), 0);
    // 0111 covers the execute bits of owner, group and others together.
    EXPECT_EQ(st.st_mode & 0111, 0u);

    // A stored name with folders or strange characters stays inside the view folder.
    const std::string vreemd = SchrijfViewBestand(".htm", "../../etc/x:y", "<html>", fout);
    EXPECT_EQ(fs::path(vreemd).parent_path().filename(), ".htmView");
    // Only the last component, "x:y", is used, and its colon becomes an underscore.
    EXPECT_EQ(fs::path(vreemd).filename(), "x_y.htm");
    // ".." leaves nothing usable as a name, so "document" takes its place. Two levels up from the
    // PDF is the shared "halvorin" folder, in which each extension has a view folder of its own.
    EXPECT_EQ(SchrijfViewBestand(".doc", "..", "x", fout), fs::path(pdf).parent_path().parent_path().string() +
                                                                 "/.docView/document.doc");

    // Removes the view folders with their contents but leaves their parent, which the saved
    // reports use as well.
    RuimViewMappenOp();
    EXPECT_FALSE(fs::exists(fs::path(pdf).parent_path()));
    EXPECT_FALSE(fs::exists(fs::path(vreemd).parent_path()));
    EXPECT_TRUE(fs::exists(thuis_.Root() / "run" / "halvorin"));
}

// Positions count from 0 over all lines as if joined into one text, with two characters for every
// line end. Each line here has a six-character prefix, which is searched too.
TEST(EdiZoeken, FindsCaseInsensitiveFromThePositionOverTheLines)
{
    const std::vector<std::string> regels = {"   1  UNB|UNOA", "   2  UNH|1|IB", "   3  FTX|unh"};
    // Start values that no hit here can give, so a search that fails to set them is noticed.
    std::size_t start = 99;
    std::size_t lengte = 99;
    // The lines counted with CR LF: line 2 starts at 16, line 3 at 32.
    ASSERT_TRUE(ZoekInRegels(regels, 0, "unh", start, lengte));
    EXPECT_EQ(start, 22u);
    EXPECT_EQ(lengte, 3u);
    // From the end of that hit the next one is the second occurrence.
    ASSERT_TRUE(ZoekInRegels(regels, start + lengte, "UNH", start, lengte));
    EXPECT_EQ(start, 32u + 10u);
    // Past the last occurrence: no hit, the selection stays.
    EXPECT_FALSE(ZoekInRegels(regels, start + lengte, "unh", start, lengte));
    EXPECT_EQ(start, 42u);
    // A position on a line end goes on at the next line; an empty text finds nothing.
    ASSERT_TRUE(ZoekInRegels(regels, 15, "   2", start, lengte));
    EXPECT_EQ(start, 16u);
    EXPECT_FALSE(ZoekInRegels(regels, 0, "", start, lengte));
    EXPECT_FALSE(ZoekInRegels({}, 0, "x", start, lengte));
}

// ---- The XML tree.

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
    "  <bd-i:Goodwill contextRef=\"Msg\" unitRef=\"EUR\">1000</bd-i:Goodwill>",
    "  <bd-i:Naam contextRef=\"Msg\">A &amp; B \xC3\xA9\xC3\xA7</bd-i:Naam>",
    "  <bd-i:Leeg contextRef=\"Msg\" soort=\"x\"/>",
    "</xbrli:xbrl>",
};

// An empty result means there is no label, and the row then shows the element name, as "bd-i:Naam"
// does.
std::string Label(std::string_view naam)
{
    return naam == "bd-i:Goodwill" ? "Goodwill fiscaal" : "";
}

// The row numbers used in the tests below are indexes into this list of twelve. link:schemaRef
// gets no row, so the context is row 1 and Goodwill row 9.
TEST(XmlBoom, XbrlRowsShowLabelsContextsAndUnits)
{
    TXmlBoom boom;
    std::string fout;
    ASSERT_TRUE(boom.Lees(kInstance, true, Label, fout)) << fout;
    std::vector<std::vector<std::string>> rijen;
    // Each row is flattened to its level and four columns (name, value, context, unit), so a
    // mismatch prints the two tables in full.
    for (const TXmlRij& r : boom.Rijen())
        rijen.push_back({std::to_string(r.Niveau), r.Kolom[0], r.Kolom[1], r.Kolom[2], r.Kolom[3]});
    // The root and its direct children both have level 1, so the root is a row beside them and not
    // their parent. The ids of a context and a unit go into the name column; a fact's contextRef
    // and unitRef fill the last two.
    const std::vector<std::vector<std::string>> verwacht = {
        {"1", "XBRL instance", "", "", ""},
        {"1", "definitie van context id \"Msg\"", "", "", ""},
        {"2", "entiteit", "", "", ""},
        {"3", "fiscaalnummer", "123456782", "", ""},
        {"2", "periode", "", "", ""},
        {"3", "begindatum", "2021-01-01", "", ""},
        {"3", "einddatum", "2021-12-31", "", ""},
        {"1", "definitie van unit EUR", "", "", ""},
        {"2", "maatstaf", "iso4217:EUR", "", ""},
        {"1", "Goodwill fiscaal", "1000", "Msg", "EUR"},
        // Not in the tables: the element's name; the value decoded from UTF-8 whole.
        {"1", "bd-i:Naam", "A & B \xE9\xE7", "Msg", ""},
        // Attributes but no text: an empty value.
        {"1", "bd-i:Leeg", "", "Msg", ""},
    };
    EXPECT_EQ(rijen, verwacht);
    // The path joins the shown names from level 1 down to the row. The root is not in it, since
    // the context is itself at level 1.
    EXPECT_EQ(boom.NodePath(5), "/definitie van context id \"Msg\"/periode/begindatum");
    // The rows of level 1, in document order.
    EXPECT_EQ(boom.TopRijen(), (std::vector<int>{0, 1, 7, 9, 10, 11}));

    // Plain XML keeps element names and leaves context and unit empty.
    ASSERT_TRUE(boom.Lees(kInstance, false, Label, fout));
    // Reading again replaces the rows of the earlier call.
    EXPECT_EQ(boom.Rijen()[1].Kolom[0], "xbrli:context");
    // The label function is passed here too, but plain XML doesn't use it: with XBRL this row
    // reads "Goodwill fiscaal".
    EXPECT_EQ(boom.Rijen()[9].Kolom[0], "bd-i:Goodwill");
    EXPECT_EQ(boom.Rijen()[9].Kolom[2], "");
}

TEST(XmlBoom, InvalidTextsAndDocumentTypesAreRefused)
{
    TXmlBoom boom;
    std::string fout;
    EXPECT_FALSE(boom.Lees({"<a><b></a>"}, false, {}, fout));
    // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
    // the wording of the reason open.
    EXPECT_EQ(fout.rfind("XML data is niet geldig.\n\rReden: ", 0), 0u) << fout;
    // A document type could name outside files or expand entities: refused before any is read.
    EXPECT_FALSE(boom.Lees({"<?xml version=\"1.0\"?>", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>",
                            "<a><b>&x;</b></a>"},
                           false, {}, fout));
    EXPECT_EQ(fout, "XML data is niet geldig.\n\rReden: een documenttypedefinitie (DOCTYPE) is niet toegestaan");
    // A refused text leaves no rows, not even for the part before the error.
    EXPECT_EQ(boom.AantalRijen(), 0);
}

TEST(XmlBoom, SearchRunsInDocumentOrderWithoutWrap)
{
    TXmlBoom boom;
    std::string fout;
    ASSERT_TRUE(boom.Lees(kInstance, true, Label, fout));
    // Backward from the first row finds nothing.
    EXPECT_EQ(boom.SearchNode(0, "datum", false, false, false), -1);
    // The flags after the text are match case, whole words and forward. The search begins at the
    // row next to the given one, so from row 0 the first hit is "begindatum" in row 5, and from
    // row 5 it is row 6.
    EXPECT_EQ(boom.SearchNode(0, "DATUM", false, false, true), 5);
    EXPECT_EQ(boom.SearchNode(5, "datum", false, false, true), 6);
    EXPECT_EQ(boom.SearchNode(6, "datum", false, false, true), -1);
    EXPECT_EQ(boom.SearchNode(6, "datum", false, false, false), 5);
    EXPECT_EQ(boom.SearchNode(0, "DATUM", true, false, true), -1);
    // Whole words: the entry is "name ~ value".
    EXPECT_EQ(boom.SearchNode(-1, "fiscaal", false, true, true), 9);
    EXPECT_EQ(boom.SearchNode(-1, "fisc", false, true, true), -1);
    // Blanks around the search text don't count.
    EXPECT_EQ(boom.SearchNode(-1, "  1000 ", false, true, true), 9);
    EXPECT_EQ(boom.SearchNode(-1, "", false, false, true), -1);
}

TEST(XmlBoom, HistoryDropsLaterEntriesWhenTheUserSelectsAfterGoingBack)
{
    TXmlBoom boom;
    std::string fout;
    ASSERT_TRUE(boom.Lees(kInstance, true, Label, fout));
    // Each selection is added at the end: the history becomes 0, 1, 2, 3 with the position on the
    // last entry.
    for (const int rij : {0, 1, 2, 3})
        boom.Geselecteerd(rij);
    EXPECT_TRUE(boom.KanTerug());
    EXPECT_FALSE(boom.KanVolgende());
    boom.Navigating = true;
    // A step moves only the position and returns the row found there. The entries after it stay,
    // which is why going forward is possible below.
    EXPECT_EQ(boom.Stap(-1), 2);
    EXPECT_EQ(boom.Stap(-1), 1);
    boom.Navigating = false;
    EXPECT_TRUE(boom.KanVolgende());
    // Row 1's child 2 was selected before it: previous child goes back to it.
    EXPECT_FALSE(boom.KanVorigKind(1));
    boom.Geselecteerd(9);
    // The position was 1, on row 1. The new selection drops the entries after it, rows 2 and 3,
    // and adds row 9, which then is the last entry at position 2.
    EXPECT_EQ(boom.History, (std::vector<int>{0, 1, 9}));
    EXPECT_FALSE(boom.KanVolgende());
    EXPECT_EQ(boom.HistoryPos, 2);
    // Back from the first entry shows nothing.
    boom.Navigating = true;
    EXPECT_EQ(boom.Stap(-1), 1);
    EXPECT_EQ(boom.Stap(-1), 0);
    // Position -1 lies before the first entry and has no row, so the step returns -1 as well.
    EXPECT_EQ(boom.Stap(-1), -1);
    EXPECT_EQ(boom.HistoryPos, -1);
}

TEST(XmlBoom, PreviousChildIsTheEntryBeforeWhenItIsAChild)
{
    TXmlBoom boom;
    std::string fout;
    ASSERT_TRUE(boom.Lees(kInstance, true, Label, fout));
    boom.Geselecteerd(2);  // entiteit, a child of the context row
    boom.Geselecteerd(1);
    // The history is 2, 1 with the position on row 1. The entry before it, row 2, lies directly
    // under row 1.
    EXPECT_TRUE(boom.KanVorigKind(1));
    // Row 2 is no child of row 0, because the context row between them has the same level as row
    // 0.
    EXPECT_FALSE(boom.KanVorigKind(0));
}

TEST(XmlBoom, CopiedValueOfASubtreeIsWellFormedXmlWithTheElementNames)
{
    TXmlBoom boom;
    std::string fout;
    ASSERT_TRUE(boom.Lees(kInstance, true, Label, fout));
    // A row without children gives its bare value, with no markup and nothing escaped.
    EXPECT_EQ(boom.KopieWaarde(3), "123456782");
    EXPECT_EQ(boom.KopieWaarde(10), "A & B \xE9\xE7");
    // The XML is built from the element names, though the tree shows labels such as "entiteit".
    // Attributes, here id and scheme, are left out, and each level is indented by two spaces.
    EXPECT_EQ(boom.SubtreeAsXml(1),
              (std::vector<std::string>{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<xbrli:context>",
                                        "  <xbrli:entity>", "    <xbrli:identifier>123456782</xbrli:identifier>",
                                        "  </xbrli:entity>", "  <xbrli:period>",
                                        "    <xbrli:startDate>2021-01-01</xbrli:startDate>",
                                        "    <xbrli:endDate>2021-12-31</xbrli:endDate>", "  </xbrli:period>",
                                        "</xbrli:context>"}));
    // Index 0 is the XML declaration, so index 1 is the element itself. The value is escaped
    // again: "&" in the tree becomes "&amp;".
    EXPECT_EQ(boom.SubtreeAsXml(10)[1], "<bd-i:Naam>A &amp; B \xE9\xE7</bd-i:Naam>");
    // For a row with children the copied value is the subtree's XML, its lines joined by CR LF
    // with none after the last.
    EXPECT_EQ(boom.KopieWaarde(7), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<xbrli:unit>\r\n"
                                   "  <xbrli:measure>iso4217:EUR</xbrli:measure>\r\n</xbrli:unit>");
}

} // namespace
} // namespace halvorin::testing
