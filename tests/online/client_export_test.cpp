// The client export on both engines: the file read back with pugixml, the records that are left out, the
// default book-year dates of an extension row and the totals of a fiscal card.

#include "admin/return_rows.h"
#include "client_fixture.h"
#include "database/assessments.h"
#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "foundation/user_interaction.h"
#include "online/client_export.h"

#include <QDir>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace halvorin::testing {
namespace {

class ExportTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        bestand_ = map_.filePath("klanten.xml").toStdString();
    }
    // Exports the ids and reads the file back; fails the test when the export or the parse fails.
    std::string Exporteer(const std::string& ids, pugi::xml_document& doc)
    {
        // EXPECT is used because the ASSERT macros return without a value and don't compile in a
        // function that returns a string. A failed export therefore still goes on to the read.
        EXPECT_TRUE(ExportKlantenXml(ids, bestand_, "1.0.2", "Kelvra 2022"));
        std::ifstream in(bestand_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        EXPECT_TRUE(doc.load_string(bytes.c_str())) << bytes;
        return bytes;
    }
    static int Aantal(const pugi::xml_node& n, const char* naam)
    {
        int i = 0;
        for (auto c : n.children(naam)) {
            (void)c;
            ++i;
        }
        return i;
    }

    QTemporaryDir map_;
    std::string bestand_;
};

TEST_P(ExportTest, EmptyIdListGivesOnlyTheHeading)
{
    pugi::xml_document doc;
    const std::string bytes = Exporteer("", doc);
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the declaration, including its CR LF.
    EXPECT_EQ(0u, bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0));
    std::vector<std::string> namen;
    for (auto c : doc.child("ZokWin").children())
        namen.push_back(c.name());
    // Without clients the list elements themselves are absent too, not just their records.
    EXPECT_EQ((std::vector<std::string>{"aanmaakdatum", "versienummer", "programma"}), namen);
    EXPECT_STREQ("Kelvra 2022", doc.child("ZokWin").child_value("programma"));
}

TEST_P(ExportTest, RecordsOfValidAndInvalidClientsWithExtensionsAndFiscalCards)
{
    PersoonGegevens goed;
    // One byte in the single-byte character set. The export has to give "Jonsson", and the last
    // check looks for this byte in the whole file.
    goed.persoon.Achternaam = "J\xF6nsson";  // accents are removed; the file stays UTF-8
    const std::int32_t persoon = goed.Bewaar();
    PersoonGegevens fout;
    // The fixture gives each person the same number and GUID, so a second person in one database
    // gets its own.
    fout.klant.Klantnummer = "K002";
    fout.klant.KlantGUID = "{FOUT}";
    fout.persoon.SoFiNummer = "123456780";
    const std::int32_t foutPersoon = fout.Bewaar();
    BedrijfGegevens btw;
    btw.bedrijf.BetaaltVPB = 0;
    btw.bedrijf.BetaaltBTW = 1;
    // Fails the eleven test: 9+8+7+6+5+4+3+2 - 1 = 43, which 11 does not divide. The person above
    // has a bad number as well, but is left out whole, while this VAT company keeps a record.
    btw.bedrijf.FiNummer = "111111111";
    btw.klant.TypeKlant = "b";
    const std::int32_t btwBedrijf = btw.Bewaar();
    BedrijfGegevens vpb;
    vpb.bedrijf.BetaaltBTW = 1;
    vpb.klant.Klantnummer = "B002";
    const std::int32_t vpbBedrijf = vpb.Bewaar();

    // Begin and end of the book year are not set here, so the export has to supply them from Jaar.
    UitschatveldenRec r;
    r.KlantID = vpbBedrijf;
    r.Jaar = 2021;
    r.BijzInciUitstel = "B";
    r.UitstelStatus = 3;
    r.Motivering = "drukte";
    BergUitSchatVelden(r);
    THlvAanslagRec a;
    a.KlantID = vpbBedrijf;
    a.Jaar = 2021;
    a.AanslagCode = "CALC";
    a.BelastingSoort = 200;
    a.BelastingExt = 1234.6L;
    a.Boetes = 10;
    BergAanslag(a);
    THlvAanslagRec ib = a;
    // The copy is taken after the first assessment was stored, so ID and Nieuw are reset to have
    // it saved as a second record instead of over the first.
    ib.ID = 0;
    ib.Nieuw = true;
    ib.BelastingSoort = 125;  // not selected by the export
    BergAanslag(ib);

    pugi::xml_document doc;
    // The persons are passed first, yet the companies come first in the file: the order of the ids
    // does not set the order of the records.
    const std::string ids = std::to_string(persoon) + "," + std::to_string(foutPersoon) + "," +
                            std::to_string(btwBedrijf) + "," + std::to_string(vpbBedrijf);
    const std::string bytes = Exporteer(ids, doc);
    const pugi::xml_node klanten = doc.child("ZokWin").child("KlantenIbVpblijst");
    // Companies first: the VAT company with the bad number keeps only its sub-number; the bad person is gone.
    ASSERT_EQ(3, Aantal(klanten, "Record"));
    auto record = klanten.child("Record");
    std::vector<std::string> namen;
    for (auto c : record.children())
        namen.push_back(c.name());
    EXPECT_EQ((std::vector<std::string>{"SubNummer"}), namen);
    EXPECT_STREQ("1", record.child_value("SubNummer"));
    record = record.next_sibling("Record");
    EXPECT_STREQ("v  VB", record.child_value("TypeKlant"));
    EXPECT_STREQ("123456782", record.child_value("Sofi_nummer"));
    // The fixture leaves the postal address of the company unfilled; the visiting address takes
    // its place.
    EXPECT_STREQ("Kade", record.child("Postadres").child_value("StraatPostbus"));
    EXPECT_STREQ("01-01-2019 00:00:00", record.child_value("DatumKlantSinds"));
    record = record.next_sibling("Record");
    EXPECT_STREQ("Jonsson", record.child_value("CorvaneAchternaam"));
    // Street, house number and addition are joined into one text for a person, and no separate
    // postal address follows.
    EXPECT_STREQ("Dorpsstraat 1a", record.child_value("Adres"));
    EXPECT_STREQ("01-02-1970 00:00:00", record.child_value("GeboorteDatum"));
    EXPECT_TRUE(record.child("Postadres").empty());

    const pugi::xml_node uitstel = doc.child("ZokWin").child("Uitstel").child("Record");
    EXPECT_STREQ("01-01-2021 00:00:00", uitstel.child_value("Begin_boekjaar"));
    EXPECT_STREQ("31-12-2021 00:00:00", uitstel.child_value("Einde_boekjaar"));
    // The one stored value "B" comes out as two elements, the code 5 here and the flag "j" below.
    EXPECT_STREQ("5", uitstel.child_value("BijzonderUitstel"));
    EXPECT_STREQ("j", uitstel.child_value("BijzInciUitstel"));
    EXPECT_STREQ("drukte", uitstel.child_value("Motivering"));
    EXPECT_STREQ("3", uitstel.child_value("UitstelStatus"));

    const pugi::xml_node kaarten = doc.child("ZokWin").child("FiscaleKaart");
    ASSERT_EQ(1, Aantal(kaarten, "Record"));
    // 1234.6 is rounded to 1235; with the fine of 10 the amount to pay is 1245.
    EXPECT_STREQ("1235", kaarten.child("Record").child_value("Totaal_Belasting"));
    EXPECT_STREQ("1245", kaarten.child("Record").child_value("TeBetalen"));
    EXPECT_STREQ("1245", kaarten.child("Record").child_value("TeBetalen"));
    EXPECT_EQ(std::string::npos, bytes.find('\xF6'));
}

TEST_P(ExportTest, DocumentsLeadToTheirClients)
{
    PersoonGegevens p;
    const std::int32_t id = p.Bewaar();
    AangifteDocument(*Module().Verbinding(), 77, id, 1);
    // An empty list and a document that doesn't exist both return false; document 77 was stored
    // for the client and leads to it.
    EXPECT_FALSE(MaakKlantenXML({}, bestand_, "1", "p"));
    EXPECT_FALSE(MaakKlantenXML({78}, bestand_, "1", "p"));
    EXPECT_TRUE(MaakKlantenXML({77}, bestand_, "1", "p"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(bestand_.c_str()));
    EXPECT_STREQ("Jansen", doc.child("ZokWin").child("KlantenIbVpblijst").child("Record").child_value("CorvaneAchternaam"));
}

HALVORIN_BEIDE_ENGINES(ExportTest);

// Works on a record in memory, so it runs once and without a database engine.
TEST(FiscaleKaart, TotalsOfKind125IncludeTheSecondAndThirdParts)
{
    THlvAanslagRec a;
    a.BelastingSoort = 125;
    a.Belasting2 = 100;
    a.BelastingExt = 50;
    a.Belasting3 = 0;
    a.Boetes = 10;
    a.HeffingsRente = 5;
    a.HeffingsKortingen = 20;
    a.Betaald = 30;
    TFiscaleKaartTotalen t = FiscaleKaartTotalen(a);
    // 100 + 50 + 0 = 150. To pay: 150 + 10 fine + 5 interest - 20 credits - 30 paid = 115.
    EXPECT_EQ(150.0L, t.TotaalBelasting);
    EXPECT_EQ(115.0L, t.TeBetalen);
    // For this kind just BelastingExt counts, and the credits of 20 are not taken off: 50 + 10 + 5
    // - 30 = 35.
    a.BelastingSoort = 200;
    t = FiscaleKaartTotalen(a);
    EXPECT_EQ(50.0L, t.TotaalBelasting);
    EXPECT_EQ(35.0L, t.TeBetalen);
}

} // namespace
} // namespace halvorin::testing
