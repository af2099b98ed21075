#include "foundation/document_kinds.h"

#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"

#include "temporary_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace halvorin;

namespace {

std::string ReadSample(const std::string& name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/documents/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DocumentKinds, SampleFilesAreRecognised)
{
    struct Case { const char* file; int kind; };
    const Case cases[] = {
        {"declaration_upper.xml", dtXML},   // leading spaces and an upper-case declaration
        {"instance.xbrl", dtXBRL},          // comment before the xbrli:xbrl root
        {"prefixed_root.xml", dtXML},       // ns:xbrl does not begin with "xbrl"
        {"letter.rtf", dtRTF},
        {"brief.pdf", dtPDF},
        {"message.edi", dtEDIFACT},
        {"package.docx", dtZip},
        {"compound.doc", dtOLE},
        {"notes.txt", dtTekst},             // tab, form feed and an accented letter are text
        {"bell.bin", dtBinair},             // byte 7 is not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string contents = ReadSample(c.file);
        EXPECT_EQ(c.kind, GetDocType(contents));
        TMemoryStream stream;
        stream.Write(contents.data(), contents.size());
        EXPECT_EQ(c.kind, GetStreamDocType(stream));
        EXPECT_EQ(stream.Size(), stream.Position());
    }
}

TEST(DocumentKinds, TestsInTheirOrder)
{
    struct Case { std::string text; int kind; };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE x><!-- a --><xbrl/>", dtXBRL},
        {"<?xml version=\"1.0\"?><", dtXML},                        // "<" as the last character
        {"<?xml version=\"1.0\"?>", dtXML},
        {"<?xml?><Xbrl/>", dtXML},                                  // the root name is case-sensitive
        {"{\\RTF1 x}", dtRTF},
        {"%pdf-1.7", dtPDF},
        {"UNB+UNOA:2", dtTekst},                                    // UNB needs the group separator
        {"MIME-Version: 1.0\r\nContent-Type: APPLICATION/X-BAPI; name=x", dtXBAPI},
        {"content-type: application/x-bapi; name=x", dtTekst},     // that test is case-sensitive
        {"\r\n<!doctype html><html></html>", dtHTML},
        {"<html><body/></html>", dtHTML},
        {"<HTML >", dtTekst},
        {std::string("PK\x03\x04\x0A\x00", 6), dtBinair},            // zip of another version
        {"", dtTekst},
        {std::string("a\x00" "b\x1A\x1B\x7F\xFF", 7), dtTekst},       // 0, 26, 27 and bytes above 127 are allowed
        {std::string("a\x1C", 2), dtBinair},                          // the byte scan sees the untrimmed text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.kind, GetDocType(c.text));
    }
}

TEST(DocumentKinds, StreamLinesAreRejoinedWithCrLf)
{
    // A lone CR or LF ends a line as CR LF does; a bell byte stays binary whatever the line ends.
    TMemoryStream stream;
    const std::string tekst = "{\\rtf1\rregel\nregel\r\n";
    stream.Write(tekst.data(), tekst.size());
    stream.SetPosition(3);
    EXPECT_EQ(dtRTF, GetStreamDocType(stream));
    EXPECT_EQ(stream.Size(), stream.Position());

    TMemoryStream leeg;
    EXPECT_EQ(dtTekst, GetStreamDocType(leeg));
}

TEST(DocumentKinds, SavingAddsTheExtensionOfTheKind)
{
    TemporaryHome home;
    const std::string map = home.Pad("nieuw/documenten");
    const std::string pdf = ReadSample("brief.pdf");

    struct Case { std::string sample, naam, bestand; };
    const Case cases[] = {
        {"brief.pdf", "brief", "brief.pdf"},
        {"brief.pdf", "brief.PDF", "brief.PDF"},
        {"brief.pdf", "brief.txt", "brief.txt.pdf"},
        {"bell.bin", "gegevens.dat", "gegevens.dat"},      // other binary data gets no extension
        {"instance.xbrl", "aangifte", "aangifte.xbrl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        const std::string inhoud = ReadSample(c.sample);
        TMemoryStream stream;
        stream.Write(inhoud.data(), inhoud.size());
        ASSERT_TRUE(SaveDocumentnaarBestand(&stream, map, c.naam));
        std::ifstream in(map + "/" + c.bestand, std::ios::binary);
        ASSERT_TRUE(in.good());
        EXPECT_EQ(inhoud, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    ScopedRecordingInteraction opname;
    TMemoryStream leeg;
    EXPECT_FALSE(SaveDocumentnaarBestand(nullptr, map, "x"));
    EXPECT_FALSE(SaveDocumentnaarBestand(&leeg, map, "x"));
    EXPECT_TRUE(opname->Meldingen().empty());

    TMemoryStream stream;
    stream.Write(pdf.data(), pdf.size());
    EXPECT_FALSE(SaveDocumentnaarBestand(&stream, map, ""));
    ASSERT_EQ(1u, opname->Meldingen().size());
    EXPECT_EQ("SaveDocumentnaarBestand: documentnaam niet opgegeven", opname->Meldingen()[0].tekst);

    // A folder that cannot be made: a file stands in its place.
    const std::string bezet = home.Pad("bezet");
    std::ofstream(bezet) << "x";
    EXPECT_FALSE(SaveDocumentnaarBestand(&stream, bezet, "brief"));
    ASSERT_EQ(2u, opname->Meldingen().size());
    EXPECT_EQ(0u, opname->Meldingen()[1].tekst.find("Fout bij opslaan document:\r\n"));
    EXPECT_NE(std::string::npos, opname->Meldingen()[1].tekst.find("\r\n" + bezet + "/brief.pdf"));

    EXPECT_TRUE(SaveStringsAlsDocument({"<?xml version=\"1.0\"?>", "<a/>"}, map, "regels"));
    std::ifstream in(map + "/regels.xml", std::ios::binary);
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n<a/>\r\n",
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
