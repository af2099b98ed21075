/*
 * Drives the return document container through small subclasses of TXQ_IOBase and TXQ_IOStream and
 * checks bytes, values and refusals. A subclass can override PrepareHeader for the head and
 * ReadWriteBody for the body; the same body code runs in both directions, so the order of its
 * calls is the file layout. A document is itself a memory stream: Vul puts bytes in it before
 * ReadDocument, and Memory() shows what WriteDocument left there. Refusals come as a false result
 * or as an exception, depending on the cause. The round trip of a whole return also uses the
 * shared data behind Aangifte(), which is reset between reads.
 */
#include "returnmodel/return_document.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/return_data.h"

#include "foundation/text_encoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace halvorin::documenttest {

// A file that cannot be opened gives an empty vector and no error, so a test that depends on the
// file being there has to check for that itself.
std::vector<std::uint8_t> LeesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    // The braces still select the iterator-range constructor, because a stream iterator does not
    // convert to std::uint8_t. Streambuf iterators skip no white space, which formatted reading
    // would.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TEST_DATA_DIR is a string macro that has to be defined at compile time; a wrong folder shows up
// as an empty vector and so as a failed comparison or read.
std::vector<std::uint8_t> Fixture(const char* naam)
{
    return LeesBestand(std::string(TEST_DATA_DIR) + "/" + naam);
}

// Replaces the content. Clear matters when one document is filled twice, because a refused read
// may have left bytes of the first attempt. Callers read straight afterwards, with no step in
// between to set a position.
void Vul(TMemoryStream& stream, const std::vector<std::uint8_t>& bytes)
{
    stream.Clear();
    stream.Write(bytes.data(), bytes.size());
}

// A document with a fixed header and a body of one integer and a marker (or no body at all).
class TProefDocument : public TXQ_IOBase {
public:
    // The version is set here because it is written right after the signature and so is part of
    // the expected bytes. metLichaam matters only to this class's own ReadWriteBody; a subclass
    // that overrides the body ignores it.
    explicit TProefDocument(bool metLichaam = true) : TXQ_IOBase("V22", "A", {}, {}), metLichaam_(metLichaam)
    {
        SetProgramVersion(2022001);
    }

    std::int32_t Getal = 4711;
    bool LichaamFaalt = false;
    bool MarkerGelezen = false;

protected:
    // The values are constants, even the identity in S5 and the time in E1, so two writes give
    // identical bytes. The tests rely on that when they compare with a stored fixture or use the
    // length of one head as an offset into another document.
    void PrepareHeader() override
    {
        TDocumentHeader& h = Header();
        h.S1 = "123456782";
        h.S2 = "Jansen B.V.";
        h.S3 = "T1/42";
        h.S5 = "EG0123456789ABCDEF0123456789ABCDEF";
        h.S6 = "2022.0.1";
        h.S7 = "DB1";
        h.I1 = 7;
        h.E1 = 44561.5L;
        h.E8 = 1234;
        h.E9 = 3600000;
        h.T1 = "2022.0.1";
        h.T2 = 1234;
        h.T3 = 5678;
    }
    // One routine for both directions: RWInteger either writes Getal or overwrites it. The result
    // decides whether the whole document counts as read or written, so a wrong marker or
    // LichaamFaalt makes ReadDocument or WriteDocument return false. LichaamFaalt stops before the
    // first body value.
    bool ReadWriteBody() override
    {
        if (!metLichaam_) return true;
        if (LichaamFaalt) return false;
        RWInteger(Getal);
        MarkerGelezen = RWMarker();
        return MarkerGelezen;
    }

private:
    bool metLichaam_;
};

// Compares the whole document first and then the opening twelve bytes by hand, so a fixture with a
// wrong opening would not go unnoticed. They are tag 6, length 5 and the signature, then tag 4 and
// a four-byte little-endian integer: 71 DA 1E 00 is 0x1EDA71, or 2022001.
TEST(ReturnDocument, HeaderIsWrittenByteForByte)
{
    TProefDocument document(false);
    ASSERT_TRUE(document.WriteDocument());
    EXPECT_EQ(document.Memory(), Fixture("header_2022001.bin"));
    const std::vector<std::uint8_t> begin = {0x06, 0x05, 'V', 'a', 'Z', 'a', 'd', 0x04, 0x71, 0xDA, 0x1E, 0x00};
    EXPECT_TRUE(std::equal(begin.begin(), begin.end(), document.Memory().begin()));
}

TEST(ReturnDocument, HeaderReadsBackAndTheBufferEmpties)
{
    TProefDocument document(false);
    Vul(document, Fixture("header_2022001.bin"));
    ASSERT_TRUE(document.ReadDocument());
    const TDocumentHeader& h = document.Header();
    EXPECT_EQ(document.FileVersion(), 2022001);
    EXPECT_EQ(h.HeaderAanwezig, 1);
    EXPECT_EQ(h.S2, "Jansen B.V.");
    EXPECT_EQ(h.S7, "DB1");
    EXPECT_EQ(h.I1, 7);
    EXPECT_EQ(h.E1, 44561.5L);
    EXPECT_EQ(h.E9, 3600000);
    EXPECT_EQ(h.T1, "2022.0.1");
    EXPECT_EQ(h.T3, 5678);
    // A read that succeeds leaves the buffer empty, so no old bytes remain that a later store
    // could pick up.
    EXPECT_EQ(document.Size(), 0);
}

// The layout depends on the version in the bytes. 2003001 has no head, so HeaderAanwezig becomes 0
// and the body follows the version at once; 2004000 has a head that stops before T1, T2 and T3.
// Values from before must not survive either case, which is why T1 and T2 get a recognisable value
// before the read.
TEST(ReturnDocument, OldVersionsReadWithoutHeaderOrWithoutItsLastThreeValues)
{
    TProefDocument zonder;
    zonder.Header().T1 = "blijft niet";
    Vul(zonder, Fixture("noheader_2003001.bin"));
    ASSERT_TRUE(zonder.ReadDocument());
    EXPECT_EQ(zonder.Header().HeaderAanwezig, 0);
    EXPECT_EQ(zonder.Header().T1, "");
    EXPECT_EQ(zonder.Getal, 4711);
    EXPECT_TRUE(zonder.MarkerGelezen);

    TProefDocument zonderT;
    // Zero differs from the 4711 in the fixture, so the check at the end proves that the body was
    // read from the right offset after the shorter head.
    zonderT.Getal = 0;
    zonderT.Header().T2 = 99;
    Vul(zonderT, Fixture("header_without_t_2004000.bin"));
    ASSERT_TRUE(zonderT.ReadDocument());
    EXPECT_EQ(zonderT.Header().HeaderAanwezig, 1);
    EXPECT_EQ(zonderT.Header().S1, "123456782");
    EXPECT_EQ(zonderT.Header().E8, 1234);
    EXPECT_EQ(zonderT.Header().T1, "");
    EXPECT_EQ(zonderT.Header().T2, 0);
    EXPECT_EQ(zonderT.Header().T3, 0);
    EXPECT_EQ(zonderT.Getal, 4711);
}

// Two refusals with different forms. The right signature with version 2005007 (0x1E980F) raises
// EHlvFouten with a message for the user, while the signature VaZax gives false, although the
// version behind it is the normal 2022001.
TEST(ReturnDocument, UnreadableVersionAndForeignSignature)
{
    TProefDocument document;
    Vul(document, {0x06, 0x05, 'V', 'a', 'Z', 'a', 'd', 0x04, 0x0F, 0x98, 0x1E, 0x00});  // 2005007
    try {
        document.ReadDocument();
        FAIL();
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.");
    }
    Vul(document, {0x06, 0x05, 'V', 'a', 'Z', 'a', 'x', 0x04, 0x71, 0xDA, 0x1E, 0x00});
    EXPECT_FALSE(document.ReadDocument());
}

// Cuts a complete document at every length from 0 to one byte short of the end, so the cut falls
// inside tags, lengths, values and the final marker in turn. Either refusal will do, false or
// EReadError; another exception type would leave the loop and fail the test.
TEST(ReturnDocument, EveryTruncationIsRefusedWithoutReadingPastTheEnd)
{
    TProefDocument bron;
    ASSERT_TRUE(bron.WriteDocument());
    const std::vector<std::uint8_t> heel = bron.Memory();
    for (std::size_t lengte = 0; lengte < heel.size(); ++lengte) {
        SCOPED_TRACE(lengte);
        TProefDocument document;
        Vul(document, std::vector<std::uint8_t>(heel.begin(), heel.begin() + static_cast<long>(lengte)));
        bool gelezen = true;
        try {
            gelezen = document.ReadDocument();
        } catch (const EReadError&) {
            gelezen = false;
        }
        EXPECT_FALSE(gelezen);
    }
}

TEST(ReturnDocument, ComposedValuesOnReading)
{
    // A j/n value stored as "ja" keeps "j"; a text is cut to 255 and then to its capacity; a boolean is tag 8
    // or 9, and any other value where a boolean stands is the reader's error (not one byte of false, which
    // would put the rest of the document out of step).
    TMemoryStream bron;
    // Built with the plain writer, because the typed operations would not produce this input:
    // RWJaNee writes "ja" as one character. Version 2003001 has no head, so the body starts
    // directly after it.
    THlvWriter schrijver(bron);
    schrijver.WriteString("VaZad");
    schrijver.WriteInteger(2003001);
    schrijver.WriteString("ja");
    schrijver.WriteString(std::string(300, 'x'));
    schrijver.WriteString("~");
    bron.Write("\x08\x09", 2);

    class TLezer : public TProefDocument {
    public:
        std::string JaNee, Tekst;
        // Both flags start at 7, which neither boolean tag gives, so 0 and 1 afterwards prove that
        // each was assigned.
        std::uint8_t Vlag1 = 7, Vlag2 = 7;
        bool Marker = false;

    protected:
        bool ReadWriteBody() override
        {
            RWJaNee(JaNee, "naam");
            RWString(Tekst, 40);
            Marker = RWMarker();
            RWBoolean(Vlag1);
            RWBoolean(Vlag2);
            return true;
        }
    } lezerDocument;
    std::vector<std::uint8_t> bytes = bron.Memory();
    Vul(lezerDocument, bytes);
    ASSERT_TRUE(lezerDocument.ReadDocument());
    EXPECT_EQ(lezerDocument.JaNee, "j");
    EXPECT_EQ(lezerDocument.Tekst, std::string(40, 'x'));
    EXPECT_TRUE(lezerDocument.Marker);
    EXPECT_EQ(lezerDocument.Vlag1, 0);
    EXPECT_EQ(lezerDocument.Vlag2, 1);

    bytes[bytes.size() - 2] = 0x04;  // an integer 9 where the first boolean stands
    Vul(lezerDocument, bytes);
    try {
        lezerDocument.ReadDocument();
        ADD_FAILURE() << "no error";
    } catch (const EReadError& fout) {
        EXPECT_STREQ(fout.what(), "Invalid property value");
    }
}

// A block goes out as its bare bytes, without tag or length, so reader and writer must agree on
// the length. The twelve bytes at the end are therefore 9 of the block and 3 of the marker: tag 6,
// length 1 and 7E, which is '~'.
TEST(ReturnDocument, BlocksAndMarkers)
{
    class TBlok : public TProefDocument {
    public:
        std::array<std::uint8_t, 9> Blok{1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::size_t Lengte = 9;

    protected:
        bool ReadWriteBody() override
        {
            RWBlock(Blok.data(), Lengte);
            return RWMarker();
        }
    };
    TBlok schrijver;
    ASSERT_TRUE(schrijver.WriteDocument());
    const std::vector<std::uint8_t> staart(schrijver.Memory().end() - 12, schrijver.Memory().end());
    EXPECT_EQ(staart, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0x06, 0x01, 0x7E}));

    TBlok lezer;
    lezer.Blok.fill(0);
    Vul(lezer, schrijver.Memory());
    ASSERT_TRUE(lezer.ReadDocument());
    EXPECT_EQ(lezer.Blok[8], 9);

    // Nine bytes are accepted, but eight raise an error. The buffer is empty afterwards, although
    // the head comes before the body, so no half document can be stored.
    TBlok kort;
    kort.Lengte = 8;
    try {
        kort.WriteDocument();
        FAIL();
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "Verkeerde Blob pointer");
    }
    EXPECT_EQ(kort.Size(), 0);

    // Only the marker's character changes, so the values before it still decode. RWMarker returns
    // false, the body passes that on and ReadDocument gives false without an exception.
    std::vector<std::uint8_t> andereMarker = schrijver.Memory();
    andereMarker.back() = '#';
    TBlok fout;
    Vul(fout, andereMarker);
    EXPECT_FALSE(fout.ReadDocument());
}

// A body of one value, written by one typed operation: the bytes after the header are that value's encoding.
class TEenWaarde : public TProefDocument {
public:
    // The using declarations below make the operations public here, so that a lambda outside the
    // class can call them on the document it is given. The false passed to the base has no effect
    // on this body, because ReadWriteBody is overridden.
    explicit TEenWaarde(std::function<void(TEenWaarde&)> lichaam) : TProefDocument(false), lichaam_(lichaam) {}
    using TXQ_IOBase::RWBoolean;
    using TXQ_IOBase::RWCount;
    using TXQ_IOBase::RWExtended;
    using TXQ_IOBase::RWInteger;
    using TXQ_IOBase::RWJaNee;
    using TXQ_IOBase::RWString;

protected:
    bool ReadWriteBody() override
    {
        lichaam_(*this);
        return true;
    }

private:
    std::function<void(TEenWaarde&)> lichaam_;
};

// The expected bytes fix the encoding. Integers take the smallest of three little-endian forms:
// 127 fits one byte behind tag 2, 128 needs two behind tag 3 and -32769 four behind tag 4. An
// ASCII text of 255 bytes has a one-byte length, one of 256 a four-byte length. A byte above 127
// turns the text into UTF-8 behind tag 14 hex: E9 becomes C3 A9, length 2. The capacity does not
// cut on writing, as the 256 bytes passed with 255 show.
TEST(ReturnDocument, EachTypedOperationWritesItsValueByteForByte)
{
    // A document with only the head gives the offset at which the body begins. This holds because
    // both classes use the same PrepareHeader and version.
    TProefDocument kop(false);
    ASSERT_TRUE(kop.WriteDocument());
    const std::size_t kopLengte = kop.Memory().size();
    std::vector<std::uint8_t> tekst255 = {0x06, 0xFF}, tekst256 = {0x0C, 0x00, 0x01, 0x00, 0x00};
    tekst255.insert(tekst255.end(), 255, 'a');
    tekst256.insert(tekst256.end(), 256, 'a');

    // The last case, -1.5, is the ten-byte extended format behind tag 5: the highest mantissa byte
    // C0 is binary 1.1, or 1.5, and BFFF is the sign bit with exponent 3FFF, a factor of one.
    struct Geval {
        const char* omschrijving;
        std::function<void(TEenWaarde&)> schrijf;
        std::vector<std::uint8_t> bytes;
    } gevallen[] = {
        {"127", [](TEenWaarde& d) { std::int32_t v = 127; d.RWInteger(v); }, {0x02, 0x7F}},
        {"128", [](TEenWaarde& d) { std::int32_t v = 128; d.RWInteger(v); }, {0x03, 0x80, 0x00}},
        {"-32769", [](TEenWaarde& d) { std::int32_t v = -32769; d.RWInteger(v); },
         {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
        {"count 500", [](TEenWaarde& d) { std::int32_t v = 500; d.RWCount(v); }, {0x03, 0xF4, 0x01}},
        {"255 ASCII bytes", [](TEenWaarde& d) { std::string t(255, 'a'); d.RWString(t, 255); }, tekst255},
        {"256 ASCII bytes", [](TEenWaarde& d) { std::string t(256, 'a'); d.RWString(t, 255); }, tekst256},
        {"e acute", [](TEenWaarde& d) { std::string t = "\xE9"; d.RWString(t, 40); },
         {0x14, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9}},
        {"j/n value of two characters", [](TEenWaarde& d) { std::string t = "ja"; d.RWJaNee(t, "n"); },
         {0x06, 0x01, 'j'}},
        {"empty j/n value", [](TEenWaarde& d) { std::string t; d.RWJaNee(t, "n"); }, {0x06, 0x00}},
        {"true", [](TEenWaarde& d) { std::uint8_t v = 1; d.RWBoolean(v); }, {0x09}},
        {"false", [](TEenWaarde& d) { std::uint8_t v = 0; d.RWBoolean(v); }, {0x08}},
        {"-1.5", [](TEenWaarde& d) { long double v = -1.5L; d.RWExtended(v, "x"); },
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xBF}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TEenWaarde document(g.schrijf);
        ASSERT_TRUE(document.WriteDocument());
        const std::vector<std::uint8_t> staart(document.Memory().begin() + static_cast<long>(kopLengte),
                                               document.Memory().end());
        EXPECT_EQ(staart, g.bytes);
    }
}

TEST(ReturnDocument, ReadersAcceptTheTagsOfEarlierEditions)
{
    // Texts also as UTF-16 (tag 18); amounts also as double (21), 64-bit integer (19) and integer tags.
    std::string tekst;
    // The number of elements decides how many amounts the body reads, so it has to match the four
    // encodings in lichaam; one more would ask for bytes that are not there.
    std::vector<long double> bedragen(4);
    TEenWaarde lezer([&](TEenWaarde& d) {
        d.RWString(tekst, 40);
        for (auto& b : bedragen) d.RWExtended(b, "x");
    });
    // Signature and version 2003001 (0x1E9039), the layout without a head, so lichaam can be put
    // right behind it.
    std::vector<std::uint8_t> bytes = {0x06, 0x05, 'V', 'a', 'Z', 'a', 'd', 0x04, 0x39, 0x90, 0x1E, 0x00};
    const std::vector<std::uint8_t> lichaam = {
        0x12, 0x02, 0x00, 0x00, 0x00, 0xE9, 0x00, 0xAC, 0x20,        // "e acute, euro" in UTF-16
        0x15, 0, 0, 0, 0, 0, 0, 0x04, 0x40,                          // 2.5 as double
        0x13, 0x00, 0xE4, 0x0B, 0x54, 0x02, 0x00, 0x00, 0x00,        // 10000000000 as int64
        0x03, 0x18, 0xFC,                                            // -1000 as int16
        0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F,                 // 1 as extended
    };
    bytes.insert(bytes.end(), lichaam.begin(), lichaam.end());
    Vul(lezer, bytes);
    ASSERT_TRUE(lezer.ReadDocument());
    // The UTF-16 units come back as single bytes of the program's own text encoding: 00E9 as E9
    // and 20AC as 80. The length field, 2, counts units and not bytes.
    EXPECT_EQ(tekst, "\xE9\x80");
    EXPECT_EQ(bedragen, (std::vector<long double>{2.5L, 10000000000.0L, -1000, 1}));
}

// A number outside 0 to 99 reads as 0 and not as the nearest limit: 100 gives 0, and so does -1.
// One document is reused, so the 100 after the 99 also shows that a refused number does not leave
// the old one standing.
TEST(ReturnDocument, SendingSequenceNumberStaysWithinItsRange)
{
    TProefDocument document;
    struct Geval {
        std::int32_t gezet, gelezen;
    } gevallen[] = {{0, 0}, {99, 99}, {100, 0}, {-1, 0}, {42, 42}};
    for (const Geval& g : gevallen) {
        document.SetVerzendVolgnummer(g.gezet);
        EXPECT_EQ(document.VerzendVolgnummer(), g.gelezen) << g.gezet;
    }
    // Puts a bad number into the head directly, past the setter; the getter has to check the range
    // as well.
    document.Header().I1 = -5;
    EXPECT_EQ(document.VerzendVolgnummer(), 0);
}

// With the XML flag set, the buffer gets the same head as an ordinary document, while body values
// go to WriterCallBack. Twelve operations yield four calls. A plain RWString with text arrives
// without a name, but an empty text, an empty name given to RWNamedString or RWExtended, and
// counts, integers, booleans, blocks and markers send nothing. The answer j arrives as true.
TEST(ReturnDocument, XmlWriteKeepsHeadInTheBufferAndSendsOnlyNamedBodyValues)
{
    class TXml : public TProefDocument {
    public:
        std::vector<std::string> Ontvangen;
        int Wissen = 0;

    protected:
        bool ReadWriteBody() override
        {
            std::int32_t aantal = 3;
            std::string tekst = "vrij", leeg, antwoord = "j";
            long double bedrag = 2, naamloos = 5;
            std::uint8_t vlag = 1;
            std::array<std::uint8_t, 9> blok{};
            RWCount(aantal);
            RWString(tekst, 40);
            RWString(leeg, 40);
            RWNamedString(tekst, 40, "Naam");
            RWNamedString(tekst, 40, "");
            RWJaNee(antwoord, "jn_Houdster");
            RWExtended(bedrag, "Bedrag");
            RWExtended(naamloos, "");
            RWBoolean(vlag);
            RWInteger(aantal);
            RWBlock(blok.data(), blok.size());
            return RWMarker();
        }
        void WriterCallBack(const std::string& w, const std::string& n, TXmlWriteMode s) override
        {
            // Flattens each call to mode:name=value, so the final comparison covers order, mode
            // and missing names in one go.
            Ontvangen.push_back(std::to_string(static_cast<int>(s)) + ":" + n + "=" + w);
        }
        void WisXmlBoom() override { ++Wissen; }
    };
    TXml document;
    TProefDocument alleenKop(false);
    ASSERT_TRUE(alleenKop.WriteDocument());

    document.SetXmlFlag(true);
    ASSERT_TRUE(document.WriteDocument());
    // The flag is cleared by the write itself, so the caller has to set it again for each XML
    // write.
    EXPECT_FALSE(document.XmlFlag());
    EXPECT_EQ(document.Wissen, 1);
    EXPECT_EQ(document.Memory(), alleenKop.Memory());
    const std::vector<std::string> verwacht = {"5:=vrij", "5:Naam=vrij", "5:jn_Houdster=true", "5:Bedrag=2"};
    EXPECT_EQ(document.Ontvangen, verwacht);
}

TEST(ReturnDocument, DocumentIdentityAndMarkerFile)
{
    const std::string guid = TXQ_IOBase::NewDocumentGuid();
    EXPECT_TRUE(std::regex_match(guid, std::regex("EG[0-9A-F]{32}"))) << guid;
    EXPECT_NE(guid, TXQ_IOBase::NewDocumentGuid());

    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    // The name is in the program's one-byte text encoding, where E9 is e acute; TekstNaarPad turns
    // it into a file system path when the marker file is opened.
    const std::string naam = PadNaarTekst(map.path().toStdString()) + "/Klant \xE9\xE9n";
    TProefDocument document;
    document.Header().S2 = "oud";
    EXPECT_FALSE(document.NewDocument(""));
    // A new document drops the old head values, gets a new identity in S5 and leaves a marker file
    // at the name plus .V22A$ whose content is the name itself, in the same one-byte encoding.
    ASSERT_TRUE(document.NewDocument(naam));
    EXPECT_EQ(document.Header().S2, "");
    EXPECT_TRUE(std::regex_match(document.Header().S5, std::regex("EG[0-9A-F]{32}")));
    const auto merk = LeesBestand(TekstNaarPad(naam + ".V22A$").string());
    EXPECT_EQ(std::string(merk.begin(), merk.end()), naam);
}

// Gives each test its own temporary folder, removed together with the fixture. naam_ has no
// extension, because WriteToFile adds .V22A itself; Pad() is the complete path for direct access
// to the file.
class ReturnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map_.isValid());
        naam_ = PadNaarTekst(map_.path().toStdString()) + "/aangifte";
    }
    std::string Pad() const { return TekstNaarPad(naam_ + ".V22A").string(); }

    QTemporaryDir map_;
    std::string naam_;
};

TEST_F(ReturnFile, AFailedWriteLeavesTheOldFileAndTheTargetStreamAlone)
{
    TProefDocument goed;
    ASSERT_TRUE(goed.WriteToFile(naam_));
    const auto oud = LeesBestand(Pad());
    ASSERT_FALSE(oud.empty());

    TProefDocument slecht;
    // Makes the body fail after the head, a moment at which writing straight to the target would
    // already have damaged the old file. The file has to keep its bytes, the blob below its four,
    // and LaatsteFout has to hold a reason.
    slecht.LichaamFaalt = true;
    EXPECT_FALSE(slecht.WriteToFile(naam_));
    EXPECT_FALSE(slecht.LaatsteFout().empty());
    EXPECT_EQ(LeesBestand(Pad()), oud);
    EXPECT_EQ(slecht.Size(), 0);  // nothing truncated left to store

    TMemoryStream blob;
    blob.Write("blob", 4);
    EXPECT_FALSE(slecht.SaveToStream(blob));
    EXPECT_EQ(blob.Size(), 4);

    EXPECT_FALSE(goed.WriteToFile(naam_ + "/niet/bestaand"));
    EXPECT_FALSE(goed.WriteToFile(""));
}

TEST_F(ReturnFile, AReadOnlyFileIsRefusedWithTheReason)
{
    TProefDocument document;
    ASSERT_TRUE(document.WriteToFile(naam_));
    const auto oud = LeesBestand(Pad());
    // Takes away the write permission of the existing file, so that the message must carry the
    // system's reason for the refusal.
    ASSERT_EQ(0, ::chmod(Pad().c_str(), 0444));

    document.Header().S2 = "gewijzigd";
    EXPECT_FALSE(document.WriteToFile(naam_));
    EXPECT_EQ("Het bestand " + naam_ + ".V22A kon niet worden geschreven: Permission denied", document.LaatsteFout());
    EXPECT_EQ(LeesBestand(Pad()), oud);

    // A folder that does not exist: the system's reason as well.
    EXPECT_FALSE(document.WriteToFile(naam_ + "/niet/bestaand"));
    EXPECT_EQ("Het bestand " + naam_ + "/niet/bestaand.V22A kon niet worden geschreven: No such file or directory",
              document.LaatsteFout());
}

TEST_F(ReturnFile, AnOversizedFileIsRefusedBeforeItIsRead)
{
    TProefDocument document;
    ASSERT_TRUE(document.WriteToFile(naam_));
    // A valid document followed by zero bytes up to the size limit still reads; one byte more is refused.
    std::filesystem::resize_file(Pad(), static_cast<std::uintmax_t>(kMaxBestandsGrootte));
    TProefDocument opDeGrens;
    opDeGrens.LoadFile(Pad());
    EXPECT_TRUE(opDeGrens.ReadDocument());

    std::filesystem::resize_file(Pad(), static_cast<std::uintmax_t>(kMaxBestandsGrootte) + 1);
    TProefDocument teGroot;
    // A file over the limit leaves the document empty, so the read that follows fails with a
    // stream read error; the refusal does not come from LoadFile as an exception.
    teGroot.LoadFile(Pad());
    EXPECT_EQ(0, teGroot.Size());
    try {
        teGroot.ReadDocument();
        ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
        EXPECT_STREQ("Stream read error", e.what());
    }
}

// A body that streams the return's values with the typed operations, so that a whole return goes through
// the container: texts, j/n values, amounts, memo lines and the raw records.
class TWaardenDocument : public TXQ_IOStream {
public:
    TWaardenDocument() : TXQ_IOStream("V22", "A", {}, {}) {}

protected:
    // The order of the loops is the layout. They run over whole arrays and store no element
    // counts, so an empty element still takes its place, and a loop moved or added here changes
    // the format for reader and writer alike.
    bool ReadWriteBody() override
    {
        TAangifteData& a = Aangifte();
        // KlantID and Werktijd are not in the body. They travel in the head as E8 and E9 and can
        // be taken over here because the head has been read before the body starts.
        if (IsReading()) {
            a.KlantID = static_cast<std::int32_t>(Header().E8);
            a.Werktijd = static_cast<std::int32_t>(Header().E9);
        }
        for (auto& s : a.Strings) RWNamedString(s, kTekstCapaciteit, "s");
        for (auto& s : a.ExtraTeksten) RWString(s, kTekstCapaciteit);
        for (auto& j : a.JaNee) RWJaNee(j, "j");
        for (auto* reeks : {&a.VpArray, &a.VpVjArray}) {
            for (auto& v : *reeks) RWExtended(v, "v");
        }
        for (auto& v : a.GwwArray) RWExtended(v, "g");
        for (auto& v : a.GwwVjArray) RWExtended(v, "g");
        for (auto& v : a.BiljetArray) RWExtended(v, "b");
        for (auto& rij : a.InvestTotal) {
            for (auto& v : rij) RWExtended(v, "i");
        }
        // Pages count from 0, but rows and lines from 1.
        for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
            for (int rij = 1; rij <= kMemoRijen; ++rij) {
                for (int regel = 1; regel <= kMemoRegels; ++regel) RWString(a.Memo(pagina, rij, regel), 70);
            }
        }
        // Stops a read that has got out of step before it reaches the raw records, whose blocks
        // have no tag that could show it.
        if (!RWMarker()) return false;
        for (auto& s : a.EngelsTeksten1) RWString(s, kTekstCapaciteit);
        for (auto& s : a.EngelsTeksten2) RWString(s, kTekstCapaciteit);
        for (auto& s : a.VrijeBijlage) RWString(s, kMemoCapaciteit);
        for (auto& r : a.Bestuurders) RWBlock(r.data(), r.size());
        for (auto& r : a.ABRecords) RWBlock(r.data(), r.size());
        for (auto& r : a.OndRecords) RWBlock(r.data(), r.size());
        // Runs after the memo lines have been read, just as VulAangifte runs it after setting
        // them, so both sides of the later comparison have gone through it.
        if (IsReading()) TelMemoRegels(a);
        return RWMarker();
    }
};

// Picks values that a careless encoding would lose: -0.1 has no exact binary form, "c" is an
// answer other than j or n, and E9 forces UTF-8. High indexes and a memo line of exactly 70
// characters show that the loops do not stop early and cut nothing that fits.
void VulAangifte(TAangifteData& a)
{
    a.Strings[1] = "Caf\xE9 De Hoek B.V.";
    a.Strings[4] = "123456782";
    a.ExtraTeksten[63] = "Onderneming";
    a.JaNee[2] = "j";
    a.JaNee[71] = "c";
    a.VpArray[1] = 1234.56L;
    a.VpVjArray[500] = -0.1L;
    a.BiljetArray[61] = 1e15L;
    a.InvestTotal[3][99] = 3;
    a.Memo(1, 200, 20) = std::string(70, 'm');
    a.EngelsTeksten2[100] = "English";
    ZetRecordTekst(a.Bestuurders[39], bestuurder::AchterNaam, 40, "de Vries");
    ZetRecordTekst(a.OndRecords[20], ondrecord::NaamOnd, 70, "Werkplaats");
    a.KlantID = 77;
    a.Werktijd = 123456;
    TelMemoRegels(a);
}

// The return is one shared object behind Aangifte() and not part of the documents. InitAangifte
// wipes it before each successful read, so equality afterwards has to come from the bytes; the
// ASSERT_FALSE proves the wipe once. Three routes must give the same values: LoadFile with
// ReadDocument, ReadStream on the blob, and ReadFile.
TEST_F(ReturnFile, ANewReturnRoundTripsThroughFileAndMemoryStream)
{
    MaakAangifte();
    VulAangifte(Aangifte());
    // A copy by value, because the object that Aangifte() refers to is reset below.
    const TAangifteWaarden opgeslagen = Aangifte();

    TWaardenDocument document;
    document.DbGUID = "{DB}";
    ASSERT_TRUE(document.WriteToFile(naam_));
    TMemoryStream blob;
    ASSERT_TRUE(document.SaveToStream(blob));
    EXPECT_EQ(document.Header().S1, "123456782");
    EXPECT_EQ(document.Header().S2, "Caf\xE9 De Hoek B.V.");
    EXPECT_EQ(document.Header().S7, "{DB}");
    // E1 is the moment of writing as a day number and differs per run, so only a lower bound can
    // be tested: 44000 is 18 June 2020.
    EXPECT_GT(document.Header().E1, 44000);

    InitAangifte();
    ASSERT_FALSE(static_cast<const TAangifteWaarden&>(Aangifte()) == opgeslagen);
    TWaardenDocument uitBestand;
    ASSERT_TRUE(uitBestand.LoadFile(Pad()));
    ASSERT_TRUE(uitBestand.ReadDocument());
    EXPECT_TRUE(static_cast<const TAangifteWaarden&>(Aangifte()) == opgeslagen);
    EXPECT_EQ(uitBestand.Header().S7, "{DB}");

    InitAangifte();
    TWaardenDocument uitBlob;
    ASSERT_TRUE(uitBlob.ReadStream(blob));
    EXPECT_TRUE(static_cast<const TAangifteWaarden&>(Aangifte()) == opgeslagen);

    InitAangifte();
    TWaardenDocument metReadFile;
    ASSERT_TRUE(metReadFile.ReadFile(Pad()));
    EXPECT_TRUE(static_cast<const TAangifteWaarden&>(Aangifte()) == opgeslagen);
    // ReadFile reports a missing file with false, while LoadFile below returns true for it and
    // ReadDocument throws.
    EXPECT_FALSE(metReadFile.ReadFile(Pad() + ".ontbreekt"));

    TWaardenDocument leeg;
    EXPECT_TRUE(leeg.LoadFile(Pad() + ".ontbreekt"));  // the read that follows decides
    EXPECT_THROW(leeg.ReadDocument(), EReadError);
    VrijAangifte();
}

} // namespace halvorin::documenttest
