// The company data of a return as database records (fill, compare, write back), finding a client's return,
// the put-back rules of a taken-out file, and undoing a fiscal unity.

#include "workflow/workflow_fixture.h"

#include "database/addresses_notes.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/database_info.h"
#include "database/documents.h"
#include "database/queries.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document.h"
#include "returnmodel/value_names.h"
#include "shell/fiscal_unity_undo.h"
#include "shell/naw_record.h"
#include "shell/take_out.h"

namespace halvorin::testing {
namespace {

// Builds the baseline record with a visiting address only; the postal address and the remaining
// fields keep their defaults. Several tests spell out these values, such as the full comparison
// text and the inspection code 5 read back from the database, so a change here has to be repeated
// there.
TXQ_NAW Naw(const std::string& naam)
{
    TXQ_NAW n;
    n.Bedrijf.Bedrijfsnaam = naam;
    n.Bedrijf.FiNummer = "001234567";
    n.Bedrijf.Telefoon = "010-1234567";
    n.BezoekAdres.StraatPostbus = "Dorpsstraat";
    n.BezoekAdres.Huisnr = "12";
    n.BezoekAdres.Postcode = "1234 AB";
    n.BezoekAdres.Plaats = "Utrecht";
    n.Klant.Inspectiecode = 5;
    n.Klant.TeamDossierNr = "T-1";
    return n;
}

// Each case copies the baseline, changes one field through its function pointer and compares the
// two records. The lambdas capture nothing, which is what lets them convert to a plain function
// pointer.
TEST(NawRecord, RecordsCompareAsAUserReadsThemAndBothTextsAreAlwaysMade)
{
    struct Geval {
        const char* wat;
        void (*wijzig)(TXQ_NAW&);
        bool gelijk;
    };
    // The first two cases must still count as equal: "van dijk bv" differs from "Van Dijk B.V."
    // only in capitals and dots, and the byte DA is a capital U with an acute accent in the
    // Western single-byte code pages. The escape ends at the "t", which is no hex digit.
    const Geval gevallen[] = {
        {"case, accents and punctuation", [](TXQ_NAW& n) { n.Bedrijf.Bedrijfsnaam = "van dijk bv"; }, true},
        {"accented place", [](TXQ_NAW& n) { n.BezoekAdres.Plaats = "\xDAtrecht"; }, true},
        {"another name", [](TXQ_NAW& n) { n.Bedrijf.Bedrijfsnaam = "Van Dijk Holding B.V."; }, false},
        {"another house number", [](TXQ_NAW& n) { n.BezoekAdres.Huisnr = "13"; }, false},
        {"another client text", [](TXQ_NAW& n) { n.Klant.TeamDossierNr = "T-2"; }, false},
        {"another client number", [](TXQ_NAW& n) { n.Klant.Inspectiecode = 6; }, false},
        {"postal address does not count", [](TXQ_NAW& n) { n.PostAdres.StraatPostbus = "Postbus 1"; }, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const TXQ_NAW database = Naw("Van Dijk B.V.");
        TXQ_NAW aangifte = database;
        g.wijzig(aangifte);
        std::string tDatabase, tAangifte;
        EXPECT_EQ(VergelijkNAW(database, aangifte, tDatabase, tAangifte), g.gelijk);
        // The text is expected in the equal cases too, so it may not depend on the outcome. It
        // keeps the original capitals and dots, writes its separators even when the fields between
        // them are empty, and breaks lines with \n\r in that order.
        EXPECT_EQ(tDatabase, "Van Dijk B.V.(001234567)\n\r010-1234567; ; \n\rDorpsstraat 12 \n\r1234 AB Utrecht ");
        EXPECT_EQ(tAangifte, NAWTekst(aangifte));
    }
}

TEST(NawRecord, TheReturnsPostalLineIsSplitAndTakesTheVisitingPostcodeAndPlace)
{
    MaakAangifte();
    TAangifteData& a = Aangifte();
    a.Strings[1] = "Aap B.V.";
    a.Strings[4] = "001234567";
    a.Strings[20] = "1234 AB";
    a.Strings[3] = "Utrecht";
    a.Strings[21] = "Dorpsstraat";
    a.Strings[22] = "12";
    a.Strings[29] = "17";
    a.Strings[40] = "T-9";
    TXQ_NAW naw;
    // Set to true beforehand, so the check after the call proves that filling from a return resets
    // the flag instead of leaving it alone.
    naw.Gevuld = true;
    VulNAWUitAangifte(a, naw);
    EXPECT_FALSE(naw.Gevuld);
    EXPECT_EQ(naw.Bedrijf.Bedrijfsnaam, "Aap B.V.");
    EXPECT_EQ(naw.BezoekAdres.StraatPostbus, "Dorpsstraat");
    EXPECT_EQ(naw.Klant.Inspectiecode, 17);
    EXPECT_EQ(naw.Klant.TeamDossierNr, "T-9");
    // Strings[31], the postal line, has not been given a value yet, so the record must report no
    // postal address and leave its street empty.
    EXPECT_EQ(naw.Bedrijf.PostAdresAanwezig, 0);
    EXPECT_EQ(naw.PostAdres.StraatPostbus, "");

    // The outer blanks are dropped and the line falls apart into street "Kerkweg", number "7" and
    // addition "b". Postcode and place come from Strings[20] and Strings[3], the same elements the
    // visiting address uses.
    a.Strings[31] = "  Kerkweg 7 b ";
    // The same record is filled a second time, so values left over from the first call must be
    // overwritten.
    VulNAWUitAangifte(a, naw);
    EXPECT_EQ(naw.Bedrijf.PostAdresAanwezig, 1);
    EXPECT_EQ(naw.PostAdres.StraatPostbus, "Kerkweg");
    EXPECT_EQ(naw.PostAdres.Huisnr, "7");
    EXPECT_EQ(naw.PostAdres.Huisnr2, "b");
    EXPECT_EQ(naw.PostAdres.Postcode, "1234 AB");
    EXPECT_EQ(naw.PostAdres.Plaats, "Utrecht");
    VrijAangifte();
}

TEST(NawRecord, TheFilesCompanyNameIsTheHeadersWholeNameOnlyWhereTheElementIsItsCutBeginning)
{
    MaakAangifte();
    const std::string heel = "Kranenburg Van Der Steen Internationale Holding BV";
    // The whole name is 50 characters long. It must stay longer than kTekstCapaciteit, otherwise
    // the cut and the whole name are identical and the first case proves nothing.
    const std::string afgekapt = heel.substr(0, kTekstCapaciteit);
    struct Geval {
        const char* wat;
        std::string element;
        std::uint8_t kop;
        std::string s2;
        std::string naam;
    };
    // Being a prefix is not enough: "Aap B.V." begins "Aap B.V. en Zonen" but was not cut off, so
    // it stays as it is. The empty element, a prefix of any name, stays empty for the same reason.
    const Geval gevallen[] = {
        {"cut element, header whole", afgekapt, 1, heel, heel},
        {"file without a header", afgekapt, 0, "", afgekapt},
        {"header names another company", afgekapt, 1, "Ander Bedrijf Met Een Heel Lange Naam Holding BV", afgekapt},
        {"header holds the same cut name", afgekapt, 1, afgekapt, afgekapt},
        {"short element, longer header", "Aap B.V.", 1, "Aap B.V. en Zonen", "Aap B.V."},
        {"empty element", "", 1, heel, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        Aangifte().Strings[1] = g.element;
        TDocumentHeader kop;
        kop.HeaderAanwezig = g.kop;
        kop.S2 = g.s2;
        EXPECT_EQ(BedrijfsnaamUitBestand(Aangifte(), kop), g.naam);
    }
    VrijAangifte();
}

TEST(FiscaleEenheidOngedaan, OnlyTheParentStaysAndTheUnitysAnswersListsAndTextRowsAreCleared)
{
    THlvWinstData winst;
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    winst.AddSlave();
    // These two checks pin the starting state; without them the zero slave count after the undo
    // could be true from the outset.
    ASSERT_TRUE(winst.IsFiscaleEenheid());
    ASSERT_GE(winst.SlaveCount(), 2);
    MaakAangifte();
    TAangifteData& a = Aangifte();
    // Only two of the four answers are set to "j", yet all four must read "n" afterwards.
    a.JaNee[WaardePlek("jn_fiscale_eenheid").Index] = "j";
    a.JaNee[WaardePlek("jn_Art15vpb_2").Index] = "j";
    a.Lijsten.CarryBackList->GetRegel(0).NaamDochter = "Dochter BV";
    // The list's own row is filled separately from the numbered rows and is checked separately
    // after the undo, next to IsLeeg.
    a.Lijsten.CarryBackList->EigenRegel.NaamDochter = "Moeder BV";
    a.Lijsten.CFDochterList->GetRegel(0).NaamDochter = "Dochter BV";
    // Memos 26 and 33 lie just outside the cleared range and 27 and 32 are its ends, so a bound
    // that is off by one shows up on either page.
    for (int pagina = 0; pagina < 2; ++pagina) {
        a.Memo(pagina, 26, 1) = "blijft";
        a.Memo(pagina, 27, 1) = "weg";
        a.Memo(pagina, 32, 20) = "weg";
        a.Memo(pagina, 33, 1) = "blijft";
    }
    // Runs after the memo rows are written, so the undo starts from counts that match the text;
    // afterwards the count of memo 32 must be 0.
    TelMemoRegels(a);

    MaakFiscaleEenheidOngedaan(winst, a);

    EXPECT_FALSE(winst.IsFiscaleEenheid());
    EXPECT_EQ(winst.SlaveCount(), 0);
    for (const char* naam : {"jn_fiscale_eenheid", "jn_Art15vpb_1", "jn_Art15vpb_2", "jn_Art15vpb_3"})
        EXPECT_EQ(a.JaNee[WaardePlek(naam).Index], "n") << naam;
    EXPECT_TRUE(a.Lijsten.CarryBackList->IsLeeg());
    EXPECT_EQ(a.Lijsten.CarryBackList->EigenRegel.NaamDochter, "");
    EXPECT_TRUE(a.Lijsten.CFDochterList->IsLeeg());
    for (int pagina = 0; pagina < 2; ++pagina) {
        EXPECT_EQ(a.Memo(pagina, 26, 1), "blijft");
        EXPECT_EQ(a.Memo(pagina, 27, 1), "");
        EXPECT_EQ(a.Memo(pagina, 32, 20), "");
        EXPECT_EQ(a.MemoRegelAantal(pagina, 32), 0);
        EXPECT_EQ(a.Memo(pagina, 33, 1), "blijft");
    }
    VrijAangifte();
}

class NawDatabaseTest : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ik_ = Gebruiker("ik");
        ander_ = Gebruiker("ander");
        Module().HuidigeGebruiker.ID = ik_;
    }
    // A company client with a fiscal number and a visiting address.
    std::int32_t Bedrijf(const std::string& naam, const std::string& fiNummer)
    {
        // The UPDATE adds no row, so it relies on Klant having made the company row. BergAdres has
        // to come first because its ID goes into that UPDATE.
        const std::int32_t klant = Klant(naam);
        HlvAdressenRec adres;
        adres.StraatPostbus = "Oudeweg";
        adres.Huisnr = "1";
        BergAdres(adres);
        Sql("UPDATE HlvBedrijven SET FiNummer = ?, BezoekAdresID = ? WHERE KlantID = ?", {fiNummer, adres.ID, klant});
        return klant;
    }
    std::int32_t Document(std::int32_t klant, const std::string& soort = "Kelvra2022")
    {
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument, Blobtabel) VALUES (1, 'a.v22a', ?, "
            "'Standaardopslagtabel')",
            {soort});
        // The ID must be read before the next INSERT, which uses it to link the document to the
        // client.
        const std::int32_t id = LaatsteID("HlvDocumenten");
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, id});
        return id;
    }
    // Puts the administrator answer straight into the data module's cache under the current user's
    // name, so a test can switch the right on or off without setting up rights in the database.
    void Beheerder(bool ja)
    {
        THlvDataModule& m = Module();
        m.BeheerderCacheNaam = m.HuidigeGebruiker.Gebruikersnaam;
        m.BeheerderCacheAntwoord = ja;
        m.BeheerderCacheGevuld = true;
    }
    std::int32_t ik_ = 0;
    std::int32_t ander_ = 0;
};
// Instantiates the suite, so each TEST_P below runs once per engine.
HALVORIN_BEIDE_ENGINES(NawDatabaseTest);

TEST_P(NawDatabaseTest, TheRecordIsWrittenIntoTheClientsRecordsAndAnUnknownClientChangesNothing)
{
    const std::int32_t klant = Bedrijf("Oud BV", "001234567");
    TXQ_NAW naw = Naw("Nieuw B.V.");
    naw.BezoekAdres.Land = "NL";
    // Client 0 and an ID that does not exist must both return false; the same record is then
    // accepted for the real client.
    EXPECT_FALSE(SchrijfNAWNaarDatabase(naw, 0));
    EXPECT_FALSE(SchrijfNAWNaarDatabase(naw, klant + 100));
    ASSERT_TRUE(SchrijfNAWNaarDatabase(naw, klant));

    HlvKlantenRec k;
    ASSERT_TRUE(GetKlant(klant, k));
    EXPECT_EQ(k.Inspectiecode, 5);
    EXPECT_EQ(k.TeamDossierNr, "T-1");
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectBedrijf(q, klant));
    HlvBedrijvenRec b;
    LeesBedrijf(q, b);
    EXPECT_EQ(b.Bedrijfsnaam, "Nieuw B.V.");
    EXPECT_EQ(b.Telefoon, "010-1234567");
    HlvAdressenRec adres;
    // The address is followed through the company row. The client started out at "Oudeweg", so
    // finding "Dorpsstraat" proves the write reached the address this row points to.
    ASSERT_TRUE(GetAdres(b.BezoekAdresID, adres));
    EXPECT_EQ(adres.StraatPostbus, "Dorpsstraat");
    EXPECT_EQ(adres.Plaats, "Utrecht");
    EXPECT_EQ(adres.Land, "NL");
    // No postal address: none is made.
    EXPECT_EQ(b.PostAdresID, 0);
}

TEST_P(NawDatabaseTest, TheClientsReturnIsFoundByFiscalNumberAndPeriod)
{
    const std::int32_t klant = Bedrijf("Aap BV", "001234567");
    EXPECT_EQ(ZoekAangifteVanKlant("001234567", 40), 0);
    const std::int32_t document = Document(klant);
    const std::int32_t aangifte = Aangifte(klant, 2021);
    // The search returns the document's ID and not the return's, so the return has to be linked to
    // its document first. The 2021 return is then found under period 40 and not under 41.
    Sql("UPDATE HlvAangifte SET DocumentID = ? WHERE ID = ?", {document, aangifte});
    EXPECT_EQ(ZoekAangifteVanKlant("001234567", 40), document);
    EXPECT_EQ(ZoekAangifteVanKlant("001234567", 41), 0);
    EXPECT_EQ(ZoekAangifteVanKlant("009999999", 40), 0);
}

TEST_P(NawDatabaseTest, AFileGoesBackOnlyIntoThisDatabasesDocumentTakenOutByTheUser)
{
    THlvDataModule& m = Module();
    LeesDatabaseInfo(m);
    const std::string guid = m.DatabaseInfo.DbGUID;
    // The identity has to be read and filled first, otherwise the comparisons below would say
    // nothing about a matching file.
    ASSERT_FALSE(guid.empty());
    const std::int32_t klant = Bedrijf("Aap BV", "001234567");
    const std::int32_t document = Document(klant);
    const std::int32_t ander = Document(klant, "Kelvra2021");
    // Fixes the expected kind at Kelvra2022, which is why the Kelvra2021 document is refused
    // although it belongs to the same client and database.
    const auto stand = [&](const std::string& g, std::int32_t id) {
        return ControleerTerugplaatsen(m, g, id, "Kelvra2022").Stand;
    };
    // Starts without administrator rights, because with them another user's take-out gives
    // DoorAnder instead of Geweigerd.
    Beheerder(false);

    // Not taken out: the user is asked.
    EXPECT_EQ(stand(guid, document), TTerugplaatsStand::NietUitgenomen);
    // Another database, a missing document, another kind: refused.
    EXPECT_EQ(stand("{00000000-0000-0000-0000-000000000000}", document), TTerugplaatsStand::Geweigerd);
    EXPECT_EQ(stand("", document), TTerugplaatsStand::Geweigerd);
    EXPECT_EQ(stand(guid, document + 1000), TTerugplaatsStand::Geweigerd);
    EXPECT_EQ(stand(guid, ander), TTerugplaatsStand::Geweigerd);

    CheckOutDocument(document, ik_);
    EXPECT_EQ(stand(guid, document), TTerugplaatsStand::DoorGebruiker);

    // Another user's take-out: refused, whatever the file's database identity says; a database
    // administrator may take it over after his confirmation.
    ASSERT_TRUE(CheckInDocument(document));
    CheckOutDocument(document, ander_);
    EXPECT_EQ(stand(guid, document), TTerugplaatsStand::Geweigerd);
    Beheerder(true);
    // Called directly because the helper above passes on only the state, while the holder's name
    // is needed here as well.
    const TTerugplaatsControle c = ControleerTerugplaatsen(m, guid, document, "Kelvra2022");
    EXPECT_EQ(c.Stand, TTerugplaatsStand::DoorAnder);
    EXPECT_EQ(c.Houder, "ander");
    // A deleted document still takes its file back.
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = ?", {document});
    // The other user's take-out and the administrator right still apply, so the answer must be the
    // same as before the flag was cleared.
    EXPECT_EQ(stand(guid, document), TTerugplaatsStand::DoorAnder);
}

} // namespace
} // namespace halvorin::testing
