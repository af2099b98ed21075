// The reference-work links: link files in every value form, files that cannot be read, the inventory beside
// the program and in the registered folders, the PDF editions, and the selection list of a page.

#include "online/almanac.h"
#include "platform/registry/registry.h"
#include "../common/temporary_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Writes the typed values of a link file.
struct QrkSchrijver {
    // The bytes written so far. The methods append to it and return the writer, so a whole file
    // can be written as one chain in file order.
    std::string b;
    QrkSchrijver& Tag(int t) { b += static_cast<char>(t); return *this; }
    // Appends the lowest n bytes of w, low byte first: Klein(300, 2) gives 2C 01. Higher bytes are
    // dropped without a warning.
    QrkSchrijver& Klein(std::uint64_t w, int n)
    {
        for (int i = 0; i < n; ++i) b += static_cast<char>((w >> (8 * i)) & 0xFF);
        return *this;
    }
    // The length is a single byte, so this form fits texts of at most 255 bytes; a longer one
    // would get a length that doesn't match its bytes.
    QrkSchrijver& T6(const std::string& s) { Tag(6).Klein(s.size(), 1); b += s; return *this; }
    QrkSchrijver& T12(const std::string& s) { Tag(12).Klein(s.size(), 4); b += s; return *this; }
    QrkSchrijver& T18(const std::u16string& s)
    {
        // The length counts 16-bit units, not bytes: u"fe" is written as length 2 followed by four
        // bytes.
        Tag(18).Klein(s.size(), 4);
        for (char16_t c : s) Klein(c, 2);
        return *this;
    }
    // Here the length counts UTF-8 bytes, so "Almanak caf\xC3\xA9" has length 13 for 12
    // characters.
    QrkSchrijver& T20(const std::string& utf8) { Tag(20).Klein(utf8.size(), 4); b += utf8; return *this; }
    // The cast keeps the two's complement pattern in the width that is written: -7 becomes F9
    // here, and -300 becomes D4 FE in I3. The reader has to extend the sign again.
    QrkSchrijver& I2(int v) { return Tag(2).Klein(static_cast<std::uint8_t>(v), 1); }
    QrkSchrijver& I3(int v) { return Tag(3).Klein(static_cast<std::uint16_t>(v), 2); }
    QrkSchrijver& I4(int v) { return Tag(4).Klein(static_cast<std::uint32_t>(v), 4); }
    // The value is the tag itself, 9 for true and 8 for false; no data bytes follow.
    QrkSchrijver& B(bool v) { return Tag(v ? 9 : 8); }
    QrkSchrijver& D17(double dag)
    {
        // Copies the bit pattern of the double. A cast to an integer would convert the value and
        // lose the floating-point form.
        std::uint64_t w;
        std::memcpy(&w, &dag, 8);
        return Tag(17).Klein(w, 8);
    }
    QrkSchrijver& D19(std::int64_t dag) { return Tag(19).Klein(static_cast<std::uint64_t>(dag), 8); }
};

struct Onderwerp {
    std::string titel, subtitel;
    std::vector<std::string> trefwoorden;
};

// A link file with the usual value forms: plain texts, a colour and the programs that link into it.
std::string LinkBestand(const std::string& code, const std::string& naam, const std::vector<std::string>& programmas,
                        const std::vector<Onderwerp>& onderwerpen, const std::string& uitgave = "2021")
{
    QrkSchrijver w;
    // The reader takes the fields by position, so this order is the file layout. Tests that cut or
    // patch the bytes count on the magic and the edition coming first, followed by the date.
    w.T6("QRK2").T6(uitgave).D17(44561.0).T6(code).T6(naam).T6("Omschrijving").T6("doel/");
    w.T6("").T6("").T6("").I4(0x00E0F0F0).I2(0).I2(0).I2(static_cast<int>(programmas.size()));
    for (const std::string& p : programmas) w.T6(p);
    // The topic count takes two bytes, while the program count above and the keyword count below
    // take one.
    w.I3(static_cast<int>(onderwerpen.size()));
    for (const Onderwerp& o : onderwerpen) {
        // The target is made from the title, so topic "T" gets "d-T"; the web address test expects
        // that text.
        w.B(false).T6(o.titel).T6(o.subtitel).T6("d-" + o.titel).T6("zoek").T6("cid");
        w.I2(static_cast<int>(o.trefwoorden.size()));
        for (const std::string& t : o.trefwoorden) w.T6(t);
    }
    return w.b;
}

void Schrijf(const fs::path& pad, const std::string& bytes)
{
    fs::create_directories(pad.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // return and a later change of its time stamp is not undone by a pending write.
    std::ofstream(pad, std::ios::binary) << bytes;
}

class Almanak : public ::testing::Test {
protected:
    // The program name "Kelvra2022" yields the program code "kelvra", which is why the link files
    // in these tests name "kelvra" when their topics should be listed.
    TAlmanakOmgeving Omgeving() { return {home.Program() / "Kelvra2022", {}}; }
    testing::TemporaryHome home;
};

TEST(AlmanakLezer, EveryValueFormReadsAsWritten)
{
    QrkSchrijver w;
    // Neighbouring texts use different forms on purpose: the tag in the file decides how a field
    // is read, not its place.
    w.T6("QRK2").T12("2021-3").D19(44561).T18(u"vpbal2021").T20("Almanak caf\xC3\xA9").T12("Over de VPB");
    w.T6("https://x/").T18(u"a").T20("b").T12("c").I4(-5).I3(-300).I2(-7).I2(2).T6("kelvra").T20("ander");
    // The topic count is written in four bytes here and in two by LinkBestand; the reader has to
    // accept both.
    w.I4(2);
    w.B(true).T6("Fiscale eenheid").T12("voeging").T18(u"fe").T20("zoek fe").T6("C1").I2(2).T6("FE").T6("");
    w.B(false).T6("Deelneming").T6("").T6("dn").T6("").T6("").I3(1).T6("dn");
    TQrkInfo info;
    std::string fout;
    ASSERT_TRUE(LeesQrk(w.b, info, fout)) << fout;
    EXPECT_EQ(info.Uitgave, "2021-3");
    EXPECT_EQ(info.Code, "vpbal2021");
    EXPECT_EQ(info.Naam, "Almanak caf\xE9");  // UTF-8 becomes the single-byte character set
    EXPECT_EQ(info.DoelPrefix, "https://x/");
    EXPECT_EQ(info.Kleur, -5);
    EXPECT_EQ(info.Programmas, (std::vector<std::string>{"kelvra", "ander"}));
    ASSERT_EQ(info.OnderwerpLijst.size(), 2u);
    const TQrkRecord& fe = *info.OnderwerpLijst[0];
    EXPECT_TRUE(fe.Vlag);
    // Topics are numbered from 0 in file order.
    EXPECT_EQ(fe.Nummer, 0);
    EXPECT_EQ(fe.Titel, "Fiscale eenheid");
    EXPECT_EQ(fe.Doel, "fe");
    EXPECT_EQ(fe.CompanionId, "C1");
    EXPECT_EQ(fe.Trefwoorden, (std::vector<std::string>{"FE", ""}));
    EXPECT_FALSE(info.OnderwerpLijst[1]->Vlag);
    EXPECT_EQ(info.OnderwerpLijst[1]->Nummer, 1);
    // A topic points back to the very record it was read into, so the address is compared and not
    // the contents.
    EXPECT_EQ(info.OnderwerpLijst[1]->Info, &info);

    // The date may also be one of the short integers.
    for (int tag : {2, 3, 4}) {
        std::string b = LinkBestand("x", "x", {}, {});
        // A short text takes a tag byte, a length byte and its characters. "QRK2" and "2021" take
        // 6 bytes each, so the date starts at offset 12.
        const std::size_t datum = 6 + 6;  // after the magic "QRK2" and the edition "2021"
        QrkSchrijver d;
        d.Tag(tag).Klein(1, tag == 2 ? 1 : tag == 3 ? 2 : 4);
        // The date written by LinkBestand takes 9 bytes, a tag and an 8-byte double. The
        // replacement takes 2, 3 or 5 bytes, so the read succeeds only if the reader moves on by
        // the width of the tag it found.
        b.replace(datum, 9, d.b);
        EXPECT_TRUE(LeesQrk(b, info, fout)) << tag << " " << fout;
    }
}

TEST(AlmanakLezer, DamagedFilesAreRefusedWithoutReadingPastTheirEnd)
{
    const std::string goed = LinkBestand("vpbal2021", "Almanak", {"kelvra"}, {{"Titel", "", {"kw"}}});
    TQrkInfo info;
    std::string fout;
    // Another magic: not a link file, no topics and no reason.
    EXPECT_FALSE(LeesQrk(QrkSchrijver().T6("QRK1").b + goed.substr(6), info, fout));
    // The empty reason separates a file of another kind from a damaged one. The inventory keeps
    // the first as a link without topics and reports the second as a read error.
    EXPECT_TRUE(fout.empty());
    EXPECT_TRUE(info.OnderwerpLijst.empty());
    // Cut short anywhere, or an unknown tag: refused with a reason.
    for (std::size_t n = 0; n < goed.size(); ++n) {
        // The loop runs from the empty file to one byte short of the whole. The last cuts fall
        // inside the topic, after many fields were read well, so the empty list also shows that no
        // half-read topic stays behind.
        EXPECT_FALSE(LeesQrk(goed.substr(0, n), info, fout)) << n;
        EXPECT_TRUE(info.OnderwerpLijst.empty());
    }
    std::string onbekend = goed;
    // Offset 6 is the first byte after the magic. QrkSchrijver has no form with tag 7.
    onbekend[6] = 7;  // the edition's tag
    EXPECT_FALSE(LeesQrk(onbekend, info, fout));
    EXPECT_FALSE(fout.empty());
    // A huge count or length does not allocate what the file cannot hold.
    QrkSchrijver groot;
    // The text claims 2147483647 bytes and none follow, so the length has to be checked against
    // what is left before it is used.
    groot.T6("QRK2").Tag(12).Klein(0x7FFFFFFF, 4);
    EXPECT_FALSE(LeesQrk(groot.b, info, fout));
}

TEST(AlmanakLezer, ProgramCodeIsTheNameBeforeItsDigitsInLowerCase)
{
    // The folder is dropped and the name is cut at its first digit.
    EXPECT_EQ(BepaalProgrammaCode("/opt/halvorin/Kelvra2022"), "kelvra");
    EXPECT_EQ(BepaalProgrammaCode("Kelvra2022.exe"), "kelvra");
    // The dot ends the name as well, even though the digit comes later; otherwise this would give
    // "prog.v".
    EXPECT_EQ(BepaalProgrammaCode("Prog.v2"), "prog");
    EXPECT_EQ(BepaalProgrammaCode("ZONDER"), "zonder");
}

TEST_F(Almanak, InventoryBesideTheProgramSkipsUnreadableFilesAndKeepsOtherMagic)
{
    EXPECT_EQ(THlvAlmanak(Omgeving()).AantalKoppelingen(), 0);

    Schrijf(home.Program() / "vpbal2021.qrk", LinkBestand("vpbal2021", "Almanak VPB", {"kelvra"}, {{"A", "", {"x"}}}));
    // The first 30 bytes hold the magic (6), edition (6), date (9) and code (7), then just the tag
    // and length of the name, whose text is missing. The capital extension shows that it is
    // matched without regard to case.
    Schrijf(home.Program() / "kapot.QRK", LinkBestand("kapot", "Kapot", {"kelvra"}, {{"A", "", {"x"}}}).substr(0, 30));
    Schrijf(home.Program() / "anders.qrk", QrkSchrijver().T6("XXXX").b);
    Schrijf(home.Program() / "notitie.txt", "geen koppeling");
    THlvAlmanak almanak(Omgeving());
    ASSERT_EQ(almanak.AantalKoppelingen(), 2);
    // The file of another kind supplied no code, so the code is its file name without extension.
    // It comes first because the links are expected in alphabetical order, not in the order of
    // writing.
    EXPECT_EQ(almanak.Koppeling(0).Code, "anders");
    EXPECT_TRUE(almanak.Koppeling(0).OnderwerpLijst.empty());
    EXPECT_EQ(almanak.Koppeling(1).Naam, "Almanak VPB");
    ASSERT_EQ(almanak.Leesfouten().size(), 1u);
    EXPECT_NE(almanak.Leesfouten()[0].find("kapot.QRK"), std::string::npos);
    EXPECT_EQ(almanak.ProgrammaCode(), "kelvra");
    EXPECT_EQ(almanak.ServerPath(), "Z:\\Almanak link server");
    almanak.SetXMLInhoudName("");
    EXPECT_EQ(almanak.XMLInhoudName(), "inhoud7.xml");
}

TEST_F(Almanak, NewerFileInTheRegisteredFolderReplacesTheOneBesideTheProgram)
{
    const fs::path naast = home.Program() / "vpbal2021.qrk";
    Schrijf(naast, LinkBestand("vpbal2021", "Oud", {"kelvra"}, {}));
    const fs::path map = home.Root() / "almanak";
    Schrijf(map / "vpbal2021.qrk", LinkBestand("vpbal2021", "Nieuw", {"kelvra"}, {}));
    // The library and the infobase are found by the link's own base name in the same folder; they
    // lead to BibliotheekAanwezig and Infobase below.
    Schrijf(map / "vpbal2021.dll", "");
    Schrijf(map / "vpbal2021.sdw", "");
    TRegistry reg;
    // The key's name ends in the link code, which ties the registered folder to one almanac.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Halvorin\\DpxPath\\NET_vpbal2021", true));
    ASSERT_TRUE(reg.WriteString("", map.string()));

    const auto oud = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Both files were written moments apart, so the age is set explicitly; their real time stamps
    // could be equal or too close to decide which is newer.
    fs::last_write_time(naast, oud);
    {
        THlvAlmanak almanak(Omgeving());
        ASSERT_EQ(almanak.AantalKoppelingen(), 1);
        EXPECT_EQ(almanak.Koppeling(0).Naam, "Nieuw");
        EXPECT_EQ(almanak.Koppeling(0).Bestand, (map / "vpbal2021.qrk").string());
        EXPECT_TRUE(almanak.Koppeling(0).BibliotheekAanwezig);
        // The infobase is there, but the viewer counts only when some almanac has a PDF edition.
        EXPECT_EQ(almanak.Koppeling(0).Infobase, (map / "vpbal2021.sdw").string());
        EXPECT_FALSE(almanak.Koppeling(0).ViewerAanwezig);
    }
    // An older file in the registered folder is not taken.
    fs::last_write_time(naast, fs::file_time_type::clock::now());
    fs::last_write_time(map / "vpbal2021.qrk", oud);
    // A new object reads the files again, now with the time stamps the other way round.
    EXPECT_EQ(THlvAlmanak(Omgeving()).Koppeling(0).Naam, "Oud");
}

TEST_F(Almanak, OnlyTheFirstAlmanacWithAPdfEditionIsMarked)
{
    for (const char* code : {"aaa2021", "bbb2021", "ccc2021"})
        Schrijf(home.Program() / (std::string(code) + ".qrk"), LinkBestand(code, code, {"kelvra"}, {}));
    // The data files of bbb and ccc exist, so ccc stays unmarked below just because bbb comes
    // before it. The sections of the settings file are named after the link codes.
    Schrijf(home.Root() / "b.pdfdata", "x");
    Schrijf(home.Root() / "c.pdfdata", "x");
    // The settings in the all-users folder; aaa names a file that does not exist.
    Schrijf(home.System() / "Halvorin" / "Halvorin.ini",
            "[aaa2021]\nDatabestand=" + (home.Root() / "weg.pdfdata").string() + "\n[bbb2021]\nDatabestand=" +
                (home.Root() / "b.pdfdata").string() + "\n[ccc2021]\nDatabestand=" +
                (home.Root() / "c.pdfdata").string() + "\n");
    THlvAlmanak almanak(Omgeving());
    ASSERT_EQ(almanak.AantalKoppelingen(), 3);
    EXPECT_FALSE(almanak.Koppeling(0).PdfAanwezig);
    EXPECT_TRUE(almanak.Koppeling(1).PdfAanwezig);
    EXPECT_FALSE(almanak.Koppeling(2).PdfAanwezig);
    EXPECT_TRUE(almanak.HeeftPdfAlmanak());
}

TEST_F(Almanak, SelectionListOfAPage)
{
    // A topic has one keyword for each program, in the order of the program list. "kelvra" is
    // second here, so the second keyword counts: "x" belongs to "ander", and "Zonder trefwoord"
    // has none for this program.
    Schrijf(home.Program() / "aaa2021.qrk",
            LinkBestand("aaa2021", "Almanak A", {"ander", "kelvra"},
                        {{"Fiscale eenheid voeging", "Sub", {"x", "FE"}},
                         {"Fiscale eenheid ontvoeging", "Sub", {"x", "fe "}},
                         {"Deelneming", "", {"x", "DN"}},
                         {"  ", "", {"x", "FE"}},
                         {"Zonder trefwoord", "", {"x", ""}}}));
    Schrijf(home.Program() / "bbb2021.qrk",
            LinkBestand("bbb2021", "Almanak B", {"kelvra"}, {{"Bedrijfsmiddelen", "Afschrijving", {"fe"}}}));
    Schrijf(home.Program() / "ccc2021.qrk",
            LinkBestand("ccc2021", "Almanak C", {"ander"}, {{"Niet voor ons", "", {"fe"}}}));
    THlvAlmanak almanak(Omgeving());
    TAlmanakLijst lijst;

    lijst.Vul(almanak, " FE", false);
    // The key and the keywords are compared without surrounding spaces and without regard to case:
    // " FE" finds "FE", "fe " and "fe". The topic with the blank title has a matching keyword but
    // is left out.
    EXPECT_EQ(lijst.Lijnen(), (std::vector<std::string>{"Bedrijfsmiddelen (Afschrijving)",
                                                        "Fiscale eenheid ontvoeging (Sub)",
                                                        "Fiscale eenheid voeging (Sub)"}));
    EXPECT_TRUE(lijst.MeerdereAlmanakken);
    // Lines are sorted by their text over the almanacs together, so a topic of the second link
    // file comes first.
    EXPECT_EQ(lijst.Regels[0].second->Almanak->Naam, "Almanak B");

    // "*" lists every topic with a keyword for this program, as "Alles tonen" does.
    lijst.Vul(almanak, "*", false);
    const auto alles = lijst.Lijnen();
    // The three topics of Almanak A with a title and a keyword for this program, plus the one of
    // Almanak B. Almanak C doesn't name the program.
    EXPECT_EQ(alles.size(), 4u);
    // With the last argument true the key no longer matters; "iets" is not a keyword of any topic.
    lijst.Vul(almanak, "iets", true);
    EXPECT_EQ(lijst.Lijnen(), alles);

    // Titles cut to 10 characters with the same subtitle give one line.
    almanak.MaxLength = 10;
    lijst.Vul(almanak, "fe", false);
    // Both "Fiscale eenheid" titles are cut to "Fiscale ee", so one is dropped and the earlier one
    // in the file stays. Lijnen still gives the full title; the shortened form is in Tekst.
    EXPECT_EQ(lijst.Lijnen(), (std::vector<std::string>{"Bedrijfsmiddelen (Afschrijving)", "Fiscale eenheid voeging (Sub)"}));
    EXPECT_EQ(lijst.Regels[1].second->Tekst, "Fiscale ee...");

    lijst.Vul(almanak, "", false);
    EXPECT_TRUE(lijst.Regels.empty());
}

TEST_F(Almanak, WebAddressOfATopic)
{
    Schrijf(home.Program() / "vpbal2021.qrk", LinkBestand("vpbal2021", "A", {"kelvra"}, {{"T", "", {"x"}}}));
    Schrijf(home.Program() / "kort.qrk", LinkBestand("kort", "B", {"kelvra"}, {{"T", "", {"x"}}}));
    THlvAlmanak almanak(Omgeving());
    ASSERT_EQ(almanak.AantalKoppelingen(), 2);
    const TQrkInfo& kort = almanak.Koppeling(0);
    const TQrkInfo& vpb = almanak.Koppeling(1);
    // The code "vpbal2021" is split into "vpbal/2021", followed by the file's prefix "doel/", the
    // topic's target "d-T" and the extension.
    EXPECT_EQ(almanak.WebAdres(vpb, *vpb.OnderwerpLijst[0], "https://almanak.example/content/almanakken/"),
              "https://almanak.example/content/almanakken/vpbal/2021/doel/d-T.aspx");
    // "kort" has no year in its code and is refused, although its edition is "2021" too; the year
    // is thus not taken from the edition.
    EXPECT_THROW(almanak.WebAdres(kort, *kort.OnderwerpLijst[0], "b/"), std::exception);
}

} // namespace
} // namespace halvorin
