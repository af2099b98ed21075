// The sub-number companies: texts, loading, adding with its checks, storing (address, recycle bin, VAT-year
// row) and using the main company's address, on both engines; and the pre-send checks and the order of
// sending a company with its sub-numbers through a recording web service.

#include "database/office_database_fixture.h"

#include "admin/company_handover.h"
#include "admin/company_record.h"
#include "admin/company_sync.h"
#include "admin/sub_companies.h"
#include "database/client_saving.h"
#include "database/users.h"
#include "database/vat_year.h"

#include <stdexcept>

namespace halvorin::testing {
namespace {

// Icp shares the letter B with VAT, so the tax number alone does not tell those two apart; the tab
// text does. The nine digits are split four, two, three, and the sub-number is padded to two
// digits.
TEST(SubnummerTeksten, TaxNumberAndTabTexts)
{
    EXPECT_EQ("1234 56 789 B 02", SubBelastingnummer("123456789", kMiddelOmzetbelasting, 2));
    EXPECT_EQ("1234 56 789 L 11", SubBelastingnummer("123456789", kMiddelLoonheffing, 11));
    EXPECT_EQ("1234 56 789 B 03", SubBelastingnummer("123456789", kMiddelIcp, 3));
    // Taxes 7 and 0 have no abbreviation: the prefix is then empty but the space before the number
    // stays, so {7, 2} gives " 02".
    const struct {
        std::int32_t middel, sub;
        const char* tab;
    } gevallen[] = {{2, 2, "LH 02"}, {3, 2, "Btw 02"}, {5, 12, "Icp 12"}, {7, 2, " 02"}, {0, 1, " 01"}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.tab);
        EXPECT_EQ(geval.tab, SubnummerTabTekst(geval.middel, geval.sub));
    }
    // A fresh record fails both checks. The faults are joined by a line break with none at the
    // end, and an empty text means the record may be stored.
    HlvSubBedrijvenRec rec;
    EXPECT_EQ("Subnummer niet of niet correct ingevuld\r\nBelastingmiddel niet aangegeven", FoutenNieuwSubBedrijf(rec));
    rec.SubNummer = 2;
    rec.BelastingMiddel = 3;
    EXPECT_EQ("", FoutenNieuwSubBedrijf(rec));
}

TEST(LandCodes, NamesBecomeCodesAndUnknownCodesFail)
{
    // `daarna` is what Land holds after the check, since LandcodeGeldig rewrites the field it is
    // given, also when it returns false. An unknown three-letter code stays readable ("XYZ"), an
    // unknown name is emptied ("Atlantis"), and a blank country is valid and becomes "".
    const struct {
        const char* land;
        bool geldig;
        const char* daarna;
    } gevallen[] = {{"Duitsland", true, "DEU"}, {" duitsland ", true, "DEU"}, {"XYZ", false, "XYZ"},
                    {"", true, ""},           {"  ", true, ""},             {"nld", true, "NLD"},
                    {"bel", true, "BEL"},     {"Atlantis", false, ""}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.land);
        HlvAdressenRec a;
        a.Land = geval.land;
        EXPECT_EQ(geval.geldig, LandcodeGeldig(a));
        EXPECT_EQ(geval.daarna, a.Land);
    }
}

class SubBedrijven : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        // This handover state lives outside the dialog's data and would otherwise carry a
        // sub-number from one test into the next.
        SubnummerDoorgifte() = {};
    }

    // A company with VAT and a visiting address; the dialog's data for it.
    TSubBedrijvenGegevens Bedrijf()
    {
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        b.Bedrijfsnaam = "Hoofd BV";
        b.Telefoon = "010-1234567";
        b.FiNummer = "123456789";
        b.BetaaltBTW = 1;
        bezoek.StraatPostbus = "Dorpsstraat";
        bezoek.Plaats = "Echt";
        SaveBedrijf(k, b, bezoek, post);
        // The records are copied only after SaveBedrijf, which fills in their keys: the tests rely
        // on g.Bedrijf.KlantID and g.Bedrijf.BezoekAdresID.
        TSubBedrijvenGegevens g;
        g.Bedrijf = b;
        g.Klant = k;
        return g;
    }

    // Goes through the steps of the dialog: start a record, fill it in, check for a duplicate,
    // store it, and add it to the list. A duplicate ends this helper before anything is stored,
    // but the calling test goes on, because ASSERT only returns from the function it stands in.
    void VoegToe(TSubBedrijvenGegevens& g, std::int32_t sub, std::int32_t middel)
    {
        BeginNieuwSubBedrijf(g);
        g.Huidig.SubNummer = sub;
        g.Huidig.BelastingMiddel = middel;
        ASSERT_EQ("", BestaatAlFout(g));
        BewaarSubBedrijf(g);
        g.Lijst.push_back(g.Huidig);
    }
};

TEST_P(SubBedrijven, AddingStoringRemovingAndReviving)
{
    KantoorDatabase();
    TSubBedrijvenGegevens g = Bedrijf();
    LaadSubBedrijven(g);
    EXPECT_TRUE(g.Lijst.empty());
    // A new record starts as a VAT sub-company with the main company's name, phone number and
    // client ID.
    BeginNieuwSubBedrijf(g);
    EXPECT_EQ(kMiddelOmzetbelasting, g.Huidig.BelastingMiddel);
    EXPECT_EQ("Hoofd BV", g.Huidig.Bedrijfsnaam);
    EXPECT_EQ("010-1234567", g.Huidig.Telefoon);
    EXPECT_EQ(g.Bedrijf.KlantID, g.Huidig.KlantID);

    VoegToe(g, 2, kMiddelOmzetbelasting);
    // The number just added can be read from the shared handover without passing g.
    EXPECT_EQ(2, SubnummerDoorgifte().Huidig);
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "SubNummer = 2 AND BelastingMiddel = 3 AND Flag = 1"));
    EXPECT_TRUE(BestaatBtwJaar(g.Bedrijf.KlantID, 2022, 2));
    EXPECT_EQ(0, Aantal("HlvSubBedrijven", "AdresID IS NOT NULL")) << "an empty address is not stored";

    // The key is the sub-number together with the tax: 2 for VAT clashes with the row stored
    // above, while 2 for payroll tax is free. Neither attempt is stored; the next
    // BeginNieuwSubBedrijf starts over.
    BeginNieuwSubBedrijf(g);
    g.Huidig.SubNummer = 2;
    EXPECT_EQ("Een bedrijf met belastingnummer 1234 56 789 B 02 is al aanwezig.\r\nWijzig het subnummer en/of het "
              "belastingmiddel, of kies annuleren. ",
              BestaatAlFout(g));
    g.Huidig.BelastingMiddel = kMiddelLoonheffing;
    EXPECT_EQ("", BestaatAlFout(g));
    BeginNieuwSubBedrijf(g);
    g.Huidig.SubNummer = 3;
    // One filled address field is enough to get an address row, whose ID then ends up in
    // Huidig.AdresID.
    g.Adres.Plaats = "Goes";
    BewaarSubBedrijf(g);
    EXPECT_NE(0, g.Huidig.AdresID);

    // Number 3 was stored without VoegToe, so the list is read again from the database; it comes
    // back in the order 2, 3.
    LaadSubBedrijven(g);
    ASSERT_EQ(2u, g.Lijst.size());
    EXPECT_EQ(2, g.Lijst[0].SubNummer);
    EXPECT_EQ(3, g.Lijst[1].SubNummer);
    LeesSubBedrijfVanLijst(g, 1);
    EXPECT_EQ("Goes", g.Adres.Plaats);

    // The second argument is a position in the list, not a sub-number. Removing takes the entry
    // from the list but keeps the row with Flag 0, which loading then skips.
    VerwijderSubBedrijf(g, 0);
    ASSERT_EQ(1u, g.Lijst.size());
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "SubNummer = 2 AND Flag = 0"));
    LaadSubBedrijven(g);
    EXPECT_EQ(1u, g.Lijst.size());
    // Adding the same number and tax again sets the old row back to Flag 1 instead of inserting
    // one, so the table still holds two rows, for 2 and 3.
    VoegToe(g, 2, kMiddelOmzetbelasting);
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "SubNummer = 2 AND Flag = 1"));
    EXPECT_EQ(2, Aantal("HlvSubBedrijven")) << "the row came back from the recycle bin";

    // The row goes behind the list's back: entry 0 is still number 3, as 2 was appended after it.
    // Reading an entry goes to the database again, so the stale entry raises an error instead of
    // showing old data.
    Sql("UPDATE HlvSubBedrijven SET Flag = 0 WHERE SubNummer = 3");
    try {
        LeesSubBedrijfVanLijst(g, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ("Subbedrijf met KlantID=" + std::to_string(g.Bedrijf.KlantID) +
                      ", Subnummer=3, Belastingmiddel=3 niet gevonden",
                  std::string(e.what()));
    }
}

TEST_P(SubBedrijven, TheMainCompanysAddressIsUsedAndNotWritten)
{
    KantoorDatabase();
    TSubBedrijvenGegevens g = Bedrijf();
    BeginNieuwSubBedrijf(g);
    g.Huidig.SubNummer = 4;
    ASSERT_TRUE(GebruikAdresHoofdbedrijf(g));
    EXPECT_TRUE(AdresVanHoofdbedrijf(g));
    EXPECT_EQ("Echt", g.Adres.Plaats);
    // While the address is shared, a changed field must not reach the main company's row: after
    // storing, the number of addresses is the same and "Echt" is still there.
    g.Adres.Plaats = "Elders";
    const auto adressen = Aantal("HlvAdressen");
    BewaarSubBedrijf(g);
    EXPECT_EQ(adressen, Aantal("HlvAdressen"));
    EXPECT_EQ(1, Aantal("HlvAdressen", "Plaats = 'Echt'"));
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "AdresID = " + std::to_string(g.Bedrijf.BezoekAdresID)));

    // Unsharing gives the sub-company an address row of its own.
    g.Adres = HlvAdressenRec{};
    // An AdresID of 0 is what ends the sharing; with the main company's ID still in place the new
    // address would not get a row.
    g.Huidig.AdresID = 0;
    g.Adres.Plaats = "Goes";
    EXPECT_FALSE(AdresVanHoofdbedrijf(g));
    BewaarSubBedrijf(g);
    EXPECT_EQ(adressen + 1, Aantal("HlvAdressen"));
}

HALVORIN_BEIDE_ENGINES(SubBedrijven);

// A web service that records what it was sent and fails where told.
class OpnameDienst : public TBedrijfSyncDienst {
public:
    // Holds only accepted posts; one that raises or is cancelled leaves no trace here.
    std::vector<std::string> verzonden;
    std::int64_t kantoor = -1;
    std::string faalBij;   // the model at which the post raises, as the web client does on a server error
    bool geannuleerd = false;

    void SelectOffice(std::int64_t id) override { kantoor = id; }
    // Returns a short key instead of XML, so that a test can compare the order of sending: client
    // 7 gives "7", its sub-number 2 gives "7/2".
    std::string OndernemingXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub) override
    {
        return std::to_string(klantID) + (sub ? "/" + std::to_string(sub->SubNummer) : "");
    }
    bool PostOnderneming(const std::string& xml) override
    {
        // Checked before the cancelling, so a test that wants a cancelled login must clear faalBij
        // first. An empty faalBij matches nothing, as each key starts with the client's number.
        if (xml == faalBij)
            throw std::runtime_error("500 Internal Server Error");
        if (geannuleerd)
            return false;
        verzonden.push_back(xml);
        return true;
    }
    bool LoginCancelled() const override { return geannuleerd; }
    std::string ErrorDetails() const override { return "\r\nfout"; }
};

class BedrijfSync : public SubBedrijven {
protected:
    void SetUp() override
    {
        SubBedrijven::SetUp();
        vorige_ = InstalleerBedrijfSyncDienst(&dienst_);
    }
    void TearDown() override
    {
        // Put back before dienst_ is destroyed with the fixture; the program would otherwise keep
        // a pointer to a service that is gone.
        InstalleerBedrijfSyncDienst(vorige_);
        SubBedrijven::TearDown();
    }

    // Stores a company with sub-numbers 1, 2 and 3 and loads it as the company dialog's data, with
    // piet as the current user. The messages are cleared at the end, so that a test counts only
    // those of the sending.
    TBedrijfGegevens MetSubnummers()
    {
        TSubBedrijvenGegevens s = Bedrijf();
        for (int sub : {1, 2, 3}) {
            BeginNieuwSubBedrijf(s);
            s.Huidig.SubNummer = sub;
            BewaarSubBedrijf(s);
        }
        THlvGebruikerRec gebruiker;
        gebruiker.Gebruikersnaam = "piet";
        BergGebruiker(gebruiker);
        Module().HuidigeGebruiker.ID = gebruiker.ID;
        TBedrijfGegevens g;
        TNAWBedrijfParameter p;
        p.KlantID = s.Bedrijf.KlantID;
        EXPECT_TRUE(LaadBedrijfGegevens(g, p));
        scherm_->Wis();
        return g;
    }

    OpnameDienst dienst_;
    TBedrijfSyncDienst* vorige_ = nullptr;
};

TEST_P(BedrijfSync, SubNumbersFromTwoOnGoFirstThenTheCompany)
{
    KantoorDatabase();
    TBedrijfGegevens g = MetSubnummers();
    const std::string id = std::to_string(g.Klant.ID);
    g.BezoekAdres.Land = "Duitsland";
    ASSERT_TRUE(SynchroniseerBedrijf(g));
    // Sub-number 1 is stored as well but gets no post of its own.
    EXPECT_EQ((std::vector<std::string>{id + "/2", id + "/3", id}), dienst_.verzonden);
    // The check before sending changes the caller's record: the country name has become its code.
    EXPECT_EQ("DEU", g.BezoekAdres.Land);
    EXPECT_EQ(g.Klant.KantoorID, dienst_.kantoor);
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // Without BTW only the company goes.
    dienst_.verzonden.clear();
    g.Bedrijf.BetaaltBTW = 0;
    ASSERT_TRUE(SynchroniseerBedrijf(g));
    EXPECT_EQ(std::vector<std::string>{id}, dienst_.verzonden);
}

TEST_P(BedrijfSync, AServerErrorAtSubNumberTwoPostsNothingMore)
{
    KantoorDatabase();
    TBedrijfGegevens g = MetSubnummers();
    // Number 2 is the first to be posted, so an empty list shows that neither number 3 nor the
    // company followed. The exception does not reach the caller; it becomes a message and a false
    // result.
    dienst_.faalBij = std::to_string(g.Klant.ID) + "/2";
    EXPECT_FALSE(SynchroniseerBedrijf(g));
    EXPECT_TRUE(dienst_.verzonden.empty());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Fout in SynchronizeSubNummers: 500 Internal Server Error", scherm_->Meldingen()[0].tekst);

    scherm_->Wis();
    dienst_.faalBij.clear();
    dienst_.geannuleerd = true;
    EXPECT_FALSE(SynchroniseerBedrijf(g));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Synchronisatie geannuleerd", scherm_->Meldingen()[0].tekst);
}

TEST_P(BedrijfSync, UnsuitableDataIsListedAndNothingIsSent)
{
    KantoorDatabase();
    TBedrijfGegevens g = MetSubnummers();
    g.BezoekAdres.Land = "XYZ";
    // The message still names Atlantis although LandcodeGeldig empties such a name, so the text
    // has to be taken before that check.
    g.PostAdres.Land = "Atlantis";
    // Spaces alone count as not filled in.
    g.Bedrijf.FiNummer = "  ";
    EXPECT_FALSE(SynchroniseerBedrijf(g));
    EXPECT_TRUE(dienst_.verzonden.empty());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("De gegevens zijn (nog) niet geschikt voor synchronisatie naar Corvane:\n\r\n\r"
              "- Bezoekadres landcode XYZ is geen geldige landcode.\r\n"
              "- Postadres landcode Atlantis is geen geldige landcode.\r\n"
              "- Het Fi-nummer is niet ingevuld.\r\n",
              scherm_->Meldingen()[0].tekst);
}

// Storing first: a store that fails, of changed data or not, does not stop the sending; the company goes out
// as the database holds it. Only LB ticked is refused before anything else.
TEST_P(BedrijfSync, AFailedStoreDoesNotStopTheSending)
{
    KantoorDatabase();
    TBedrijfGegevens g = MetSubnummers();
    int opgeslagen = 0;
    const auto mislukt = [&opgeslagen] {
        ++opgeslagen;
        return false;
    };
    // The store is tried in both rounds, also when nothing was changed; only the question's text
    // differs. Each round sends three posts: sub-numbers 2 and 3, then the company.
    for (const bool gewijzigd : {true, false}) {
        SCOPED_TRACE(gewijzigd);
        scherm_->Wis();
        dienst_.verzonden.clear();
        EXPECT_TRUE(NAWNaarCorvane(g, gewijzigd, mislukt));
        EXPECT_EQ(3u, dienst_.verzonden.size());
        ASSERT_EQ(2u, scherm_->Meldingen().size());
        EXPECT_EQ(gewijzigd ? "NAW van deze klant opslaan in Corvane BTW (synchroniseren).\r\nZojuist gemaakte "
                              "wijzigingen worden\r\nook opgeslagen in de Hlve4Zok database."
                            : "NAW van deze klant opslaan in Corvane BTW (synchroniseren).",
                  scherm_->Meldingen()[0].tekst);
        EXPECT_EQ("Synchronistatie voltooid.", scherm_->Meldingen()[1].tekst);
    }
    EXPECT_EQ(2, opgeslagen);

    scherm_->Wis();
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(NAWNaarCorvane(g, false, [] { return true; }));
    // Still the three posts of the last round, as the list was not cleared: cancelling the
    // question sends nothing.
    EXPECT_EQ(3u, dienst_.verzonden.size());

    scherm_->Wis();
    g.Bedrijf.BetaaltBTW = 0;
    g.Bedrijf.BetaaltLB = 1;
    EXPECT_FALSE(NAWNaarCorvane(g, false, [] { return true; }));
    // The refusal is the only message, so the question was not asked.
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Belastingplichtig niet gekozen (vinkjes)", scherm_->Meldingen()[0].tekst);
    // The question names only VPB and BTW; LB is still ticked here and does not appear in it.
    g.Bedrijf.BetaaltVPB = 1;
    EXPECT_EQ("NAW van deze klant opslaan in Corvane VPB (synchroniseren).", SyncVraag(g.Bedrijf, false));
    g.Bedrijf.BetaaltBTW = 1;
    EXPECT_EQ("NAW van deze klant opslaan in Corvane VPB en BTW (synchroniseren).", SyncVraag(g.Bedrijf, false));
}

HALVORIN_BEIDE_ENGINES(BedrijfSync);

} // namespace
} // namespace halvorin::testing
