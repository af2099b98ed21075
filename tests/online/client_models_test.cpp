// The client models (person and company) read from an office database on both engines, compared with
// hand-checked golden texts, and their value rules.

#include "client_fixture.h"
#include "database/client_year_record.h"
#include "database/clients.h"
#include "database/office_database_fixture.h"
#include "online/client_models.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// The two spaces after the element name belong to the expected text; the comparison is exact, so
// white space counts.
const std::string kKop = "<PersoonModel  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

class ModelTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        // The base SetUp can skip or fail without stopping this one, so the office database is
        // opened only after this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
    }
    std::string PersoonXml(std::int32_t id)
    {
        // A new model for each call, so nothing of an earlier client can show up in the text.
        TNawPersoon model;
        model.Load(id);
        std::string xml;
        model.GetXml(xml);
        return xml;
    }
};

TEST_P(ModelTest, PersonModelMatchesTheGoldenTextWithTheLatestRemark)
{
    PersoonGegevens p;
    const std::int32_t id = p.Bewaar();
    // The latest year has no remark, so the model is expected to go back to the text of 2021 and
    // not to give an empty element. The ampersand in it tests the escaping.
    for (const auto& [jaar, opmerking] : {std::pair{2020, "oud"}, {2021, "nieuw & beter"}, {2022, ""}}) {
        UitschatveldenRec r;
        r.KlantID = id;
        r.Jaar = jaar;
        r.OpmerkingUS = opmerking;
        BergUitSchatVelden(r);
    }
    // The stored forms differ from these texts: the GUID loses its braces, the date 01021970 (day
    // first) becomes 1970-02-01, "M " becomes "Man" and "Nederland" becomes "NLD". Note that the
    // birth date group has the same name as the element inside it, and that the group's tags and
    // the Id have no line end after them.
    const std::string verwacht =
        kKop +
        "<Id>11111111-2222-3333-4444-555555555555</Id>"
        "<Achternaam>Jansen</Achternaam>\r\n"
        "<Bsn>123456782</Bsn>\r\n"
        "<EmailAdres>jan@voorbeeld.nl</EmailAdres>\r\n"
        "<Geboortedatum>"
        "<Geboortedatum>1970-02-01</Geboortedatum>\r\n"
        "<GeboortedatumOnbekend>false</GeboortedatumOnbekend>\r\n"
        "</Geboortedatum>"
        "<Geslacht>Man</Geslacht>\r\n"
        "<KlantSinds>2020-01-01</KlantSinds>\r\n"
        "<Klantnummer>K001</Klantnummer>\r\n"
        "<Tussenvoegsels>de</Tussenvoegsels>\r\n"
        "<VolmachtOntvangen>true</VolmachtOntvangen>\r\n"
        "<Voorletters>J.</Voorletters>\r\n"
        "<Voornaam>Jan</Voornaam>\r\n"
        "<Opmerkingen>nieuw &amp; beter</Opmerkingen>\r\n"
        "<Huisnummer>1</Huisnummer>\r\n"
        "<HuisnummerToevoeging>a</HuisnummerToevoeging>\r\n"
        "<Plaats>Echt</Plaats>\r\n"
        "<Postcode>1234 AB</Postcode>\r\n"
        "<Straatnaam>Dorpsstraat</Straatnaam>\r\n"
        "<LandCode>NLD</LandCode>\r\n"
        "<BelastingdienstkantoorCode>0</BelastingdienstkantoorCode>\r\n"
        "</PersoonModel>";
    EXPECT_EQ(verwacht, PersoonXml(id));
}

TEST_P(ModelTest, PersonValueRules)
{
    struct Geval {
        const char* geslacht;
        const char* geboorte;
        const char* land;
        const char* geslachtElement;  // nullptr: no element
        const char* landElement;
    };
    // The sex is read without regard to trailing spaces or case, and an unknown letter gives no
    // element at all. The country may be a name or already a code; without a country the element
    // is absent too.
    const Geval gevallen[] = {
        {"M ", "", "", "<Geslacht>Man</Geslacht>", nullptr},
        {"v", "", "NLD", "<Geslacht>Vrouw</Geslacht>", "<LandCode>NLD</LandCode>"},
        {"x", "", "Belgie", nullptr, "<LandCode>BEL</LandCode>"},
        {"", "", "Duitsland", nullptr, "<LandCode>DEU</LandCode>"},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.geslacht);
        PersoonGegevens p;
        p.persoon.SoFiNummer.clear();
        p.persoon.Geslacht = g.geslacht;
        p.persoon.GeboorteDatum = g.geboorte;
        p.adres.Land = g.land;
        // The rows are stored in the same database, so each client gets its own number: K1, K2 and
        // so on.
        p.klant.Klantnummer = "K" + std::to_string(++n);
        const std::string xml = PersoonXml(p.Bewaar());
        // Compares presence in both directions: an element that should be absent fails the test
        // just as a missing one does.
        EXPECT_EQ(g.geslachtElement != nullptr, xml.find("<Geslacht>") != std::string::npos);
        if (g.geslachtElement) {
            EXPECT_NE(std::string::npos, xml.find(g.geslachtElement));
        }
        if (g.landElement)
            EXPECT_NE(std::string::npos, xml.find(g.landElement)) << xml;
        else
            EXPECT_EQ(std::string::npos, xml.find("<LandCode>"));
        // Without a birth date the group still holds the unknown flag.
        EXPECT_NE(std::string::npos,
                  xml.find("<Geboortedatum><GeboortedatumOnbekend>false</GeboortedatumOnbekend>\r\n</Geboortedatum>"));
    }
}

TEST_P(ModelTest, BirthDateOfSevenCharactersRaisesTheDateError)
{
    // The database keeps dates as dates, so a bad text only reaches the date rule itself.
    try {
        // The message quotes the text without its spaces, so trimming comes before the length
        // check: seven characters are left where ddmmyyyy needs eight.
        MakeXmlDate(" 0102197 ");
        // FAIL records the failure and returns; it doesn't normally throw, so the handler below
        // does not take it for the expected error.
        FAIL() << "geen fout";
    } catch (const std::exception& e) {
        EXPECT_EQ("MakeXmlDate: Fout HlvDatum format is niet ddmmyyyy maar 0102197", std::string(e.what()));
    }
    // A text of spaces alone counts as no date and gives an empty result, not the error.
    EXPECT_EQ("", MakeXmlDate("  "));
    TNawPersoon model;
    try {
        // Id 0 means no stored client and is refused with an exception. The two models spell the
        // name in their message differently, KlantID and KlantId, and the texts are compared
        // exactly.
        model.Load(0);
        FAIL() << "geen fout";
    } catch (const std::exception& e) {
        EXPECT_EQ("KlantID = 0", std::string(e.what()));
    }
    TNawOnderneming bedrijf;
    try {
        bedrijf.Load(0);
        FAIL() << "geen fout";
    } catch (const std::exception& e) {
        EXPECT_EQ("KlantId = 0", std::string(e.what()));
    }
}

TEST_P(ModelTest, DeletedClientGetsItsCheckDigitRecomputed)
{
    PersoonGegevens p;
    // The weighted sum of the first eight digits is 9+16+21+24+25+24+21+16 = 156, and 156 mod 11 =
    // 2, so the last digit has to be 2.
    p.persoon.SoFiNummer = "123456780";  // fails the eleven test; 123456782 passes
    const std::int32_t id = p.Bewaar();
    // The fixture stores a live client, so the flag is cleared in the table afterwards. The model
    // is loaded after that, because the check digit is recomputed for a deleted client.
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = ?", {id});
    const std::string xml = PersoonXml(id);
    EXPECT_NE(std::string::npos, xml.find("<Bsn>123456782</Bsn>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<VolmachtOntvangen>true</VolmachtOntvangen>"));
}

TEST_P(ModelTest, CompanyModelMatchesTheGoldenTextAndTakesASubCompany)
{
    BedrijfGegevens b;
    // The fixture already pays VpB, so both taxes appear in Werkzaamheden as "Vpb Btw".
    b.bedrijf.BetaaltBTW = 1;
    b.klant.VolMachtOntvangen.clear();
    const std::int32_t id = b.Bewaar();
    TNawOnderneming model;
    model.Load(id);
    std::string xml;
    model.GetXml(xml);
    const std::string kop = "<OndernemingModel  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                            " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
    // Without a postal address the postal elements repeat the visiting address.
    const std::string verwacht = kop +
                                 "<Id>AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE</Id>"
                                 "<NaamOnderneming>Holding BV</NaamOnderneming>\r\n"
                                 "<Fiscaalnummer>123456782</Fiscaalnummer>\r\n"
                                 "<Werkzaamheden>Vpb Btw</Werkzaamheden>\r\n"
                                 "<Volgnummer>1</Volgnummer>\r\n"
                                 "<KvKNummer>12345678</KvKNummer>\r\n"
                                 "<VolmachtOntvangen>false</VolmachtOntvangen>\r\n"
                                 "<KlantSinds>2019-01-01</KlantSinds>\r\n"
                                 "<Telefoonnummer>010-1234567</Telefoonnummer>\r\n"
                                 "<BezoekadresStraatnaam>Kade</BezoekadresStraatnaam>\r\n"
                                 "<BezoekadresHuisnummer>7</BezoekadresHuisnummer>\r\n"
                                 "<BezoekadresPostcode>3011 AA</BezoekadresPostcode>\r\n"
                                 "<BezoekadresPlaats>Rotterdam</BezoekadresPlaats>\r\n"
                                 "<BezoekadresLandCode>NLD</BezoekadresLandCode>\r\n"
                                 "<PostadresStraatnaam>Kade</PostadresStraatnaam>\r\n"
                                 "<PostadresHuisnummer>7</PostadresHuisnummer>\r\n"
                                 "<PostadresPostcode>3011 AA</PostadresPostcode>\r\n"
                                 "<PostadresPlaats>Rotterdam</PostadresPlaats>\r\n"
                                 "<PostadresLandCode>NLD</PostadresLandCode>\r\n"
                                 "<Klantnummer>B001</Klantnummer>\r\n"
                                 "<BelastingdienstkantoorCode>12</BelastingdienstkantoorCode>\r\n"
                                 "</OndernemingModel>";
    EXPECT_EQ(verwacht, xml);

    HlvAdressenRec subAdres;
    subAdres.StraatPostbus = "Haven";
    subAdres.Huisnr = "3";
    subAdres.Plaats = "Goes";
    // The address is stored first because the sub-company refers to it by ID, which is read from
    // the record a few lines below.
    BergAdres(subAdres);
    HlvSubBedrijvenRec sub;
    sub.SubNummer = 2;
    sub.SubKlantGUID = "{SUB-0002}";
    sub.Bedrijfsnaam = "Holding BV winkel";
    sub.AdresID = subAdres.ID;
    // The sub-company is laid over the loaded main company. Id, name, number and both addresses
    // are replaced, Werkzaamheden shrinks to "Btw", and a value the sub-company does not set, such
    // as the telephone number, stays that of the main company.
    model.FillFromSubBedrijf(sub);
    model.GetXml(xml);
    // The parts are searched one by one, so their order and the remaining elements are not tested
    // here.
    for (const char* deel : {"<Id>SUB-0002</Id>", "<NaamOnderneming>Holding BV winkel</NaamOnderneming>",
                             "<Werkzaamheden>Btw</Werkzaamheden>", "<Volgnummer>2</Volgnummer>",
                             "<Telefoonnummer>010-1234567</Telefoonnummer>",
                             "<BezoekadresStraatnaam>Haven</BezoekadresStraatnaam>",
                             "<PostadresPlaats>Goes</PostadresPlaats>"})
        EXPECT_NE(std::string::npos, xml.find(deel)) << deel;
    // Sub-number 1 changes nothing.
    TNawOnderneming hoofd;
    // Loaded anew, since the first model already carries the values of sub-number 2.
    hoofd.Load(id);
    // The record keeps its other GUID, name and address, so if sub-number 1 were applied as well,
    // the Id would become SUB-0002 and Werkzaamheden would lose "Vpb".
    sub.SubNummer = 1;
    hoofd.FillFromSubBedrijf(sub);
    EXPECT_EQ("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE", hoofd.Id);
    EXPECT_EQ("Vpb Btw", hoofd.Werkzaamheden);
}

HALVORIN_BEIDE_ENGINES(ModelTest);

} // namespace
} // namespace halvorin::testing
