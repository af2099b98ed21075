#include "foundation/document_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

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
        std::istringstream stream(contents);
        EXPECT_EQ(c.kind, GetStreamDocType(stream));
        EXPECT_TRUE(stream.eof() || stream.tellg() == static_cast<std::streamoff>(contents.size()));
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
