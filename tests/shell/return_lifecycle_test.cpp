// The database side of a return's life, on both engines: a new return document, its client link and year
// record, the quick search, and the client's data in the return.

#include "workflow/workflow_fixture.h"

#include "answering_interaction.h"

#include "database/client_year_record.h"
#include "database/documents.h"
#include "database/offices.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "shell/return_lifecycle.h"
#include "shell/return_record.h"

#include <regex>

namespace halvorin::testing {
namespace {

class LevensloopTest : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        Module().HuidigeGebruiker.ID = Gebruiker("ik");
        klant_ = Klant("Aap BV");
        record_.Bedrijfsnaam = [] { return std::string("Aap BV"); };
        record_.Bestandsnaam = [this] { return naam_; };
        stappen_.Reset = [this] { naam_.clear(); };
        stappen_.ZetBestandsnaam = [this](const std::string& n) { naam_ = n; };
        stappen_.ZetKlant = [this](std::int32_t k) { klantGezet_ = k; };
        stappen_.ZetPeriode = [this](std::int32_t p) { periode_ = p; };
        // The framework's save: the document row through the document store, then the client link.
        stappen_.SlaOp = [this] {
            documentID_ = BewaarAangifteInDatabase(false, documentID_, [this] { return BergDocumentRij(); },
                                                   klantGezet_, periode_);
            return documentID_;
        };
        stappen_.LaadKlantGegevens = [this] {
            documentBestondBijKlantGegevens_ = BestaatDocument(documentID_, false);
            return true;
        };
        stappen_.Willekeurig = [] { return 4321; };
    }

    std::int32_t BergDocumentRij()
    {
        HlvDocumentenRec rec;
        if (documentID_ != 0)
            GetDocument(documentID_, rec, true);
        rec.Flag = 1;
        rec.Bestandsnaam = naam_ + ".v22a";
        rec.SoortDocument = kAangifteSoortDocument;
        if (rec.Blobtabel.empty())
            rec.Blobtabel = "Standaardopslagtabel";
        TMemoryStream inhoud;
        const std::string bytes = "aangifte";
        inhoud.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        inhoud.SetPosition(0);
        BergDocument(rec, "", &inhoud);
        return rec.ID;
    }

    // A stored return document of the client with the name.
    std::int32_t Document(const std::string& bestandsnaam, std::int32_t klant, int flag = 1)
    {
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (?, ?, 'Kelvra2022')",
            {flag, bestandsnaam});
        const std::int32_t id = LaatsteID("HlvDocumenten");
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, id});
        return id;
    }

    TAangifteRecord record_;
    TNieuwDocumentStappen stappen_;
    std::int32_t klant_ = 0;
    std::int32_t klantGezet_ = 0;
    std::int32_t periode_ = 0;
    std::int32_t documentID_ = 0;
    std::string naam_;
    bool documentBestondBijKlantGegevens_ = false;
};
HALVORIN_BEIDE_ENGINES(LevensloopTest);

TEST_P(LevensloopTest, ANamelessNewReturnIsStoredBeforeItsClientDataAreLoaded)
{
    const std::int32_t id = NieuwDocumentDB(stappen_, record_, "  ", klant_, kStatusNieuw, 40);
    EXPECT_EQ(naam_, "B14321");
    EXPECT_TRUE(std::regex_match(NieuweAangifteNaam("", 9999), std::regex("B1[0-9]{4}")));
    EXPECT_EQ(NieuweAangifteNaam(" Mijn aangifte ", 5), "Mijn aangifte");
    ASSERT_NE(id, 0);
    EXPECT_TRUE(documentBestondBijKlantGegevens_);
    EXPECT_EQ(Aantal("HlvKlantenDocumenten", "DocumentID = " + std::to_string(id) + " AND KlantID = " +
                                                 std::to_string(klant_) + " AND COALESCE(Kenmerk, '') = ''"),
              1);
    EXPECT_TRUE(BestaatUitSchatVelden(klant_, 2021, kUitSchatVelden));
    EXPECT_FALSE(BestaatUitSchatVelden(klant_, 2021, kUitExtraJaar));
    const std::int32_t aangifte = ZoekAangifteID(klant_, 4, 40, 0, 2021);
    ASSERT_NE(aangifte, 0);
    EXPECT_EQ(Waarde("SELECT DocumentID FROM HlvAangifte WHERE ID = " + std::to_string(aangifte)), id);
    EXPECT_EQ(Aantal("HlvStatusRegel", "AangifteID = " + std::to_string(aangifte) + " AND StatusCode = 1000"), 1);
}

TEST_P(LevensloopTest, TheExtraReturnOfALongBookYearIsMarkedAndUsesTheExtraYearTable)
{
    const std::int32_t id = NieuwDocumentDB(stappen_, record_, "lang", klant_, kStatusNieuw, 41);
    EXPECT_EQ(Aantal("HlvKlantenDocumenten", "DocumentID = " + std::to_string(id) + " AND Kenmerk = 'X'"), 1);
    EXPECT_TRUE(BestaatUitSchatVelden(klant_, 2021, kUitExtraJaar));
    EXPECT_EQ(JaarTabelNaam(41), "HlvUitExtraJaar");
    EXPECT_EQ(JaarTabelNaam(40), "HlvUitSchatVelden");

    // A save moves the document to this one client and keeps the mark.
    const std::int32_t ander = Klant("Noot BV");
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {ander, id});
    BewaarAangifteInDatabase(false, id, [id] { return id; }, klant_, 41);
    EXPECT_EQ(Aantal("HlvKlantenDocumenten", "DocumentID = " + std::to_string(id)), 1);
    // A read-only return with a stored document is not stored again.
    bool opgeslagen = false;
    EXPECT_EQ(BewaarAangifteInDatabase(true, id, [&] { opgeslagen = true; return 0; }, klant_, 41), id);
    EXPECT_FALSE(opgeslagen);
}

TEST_P(LevensloopTest, AFailureWhileCreatingLeavesNoDocumentBehind)
{
    stappen_.LaadKlantGegevens = []() -> bool { throw std::runtime_error("kapot"); };
    EXPECT_THROW(NieuwDocumentDB(stappen_, record_, "half", klant_, kStatusNieuw, 40), std::runtime_error);
    EXPECT_EQ(Aantal("HlvDocumenten"), 0);
    EXPECT_EQ(Aantal("HlvKlantenDocumenten"), 0);
    EXPECT_EQ(Aantal("HlvAangifte"), 0);
    EXPECT_FALSE(BestaatUitSchatVelden(klant_, 2021, kUitSchatVelden));

    try {
        NieuwDocumentDB(stappen_, record_, "x", 0, kStatusNieuw, 40);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "_NewDocumentDB: CurrentKlantID is nul gebleven");
    }
    stappen_.SlaOp = [] { return 0; };
    try {
        NieuwDocumentDB(stappen_, record_, "x", klant_, kStatusNieuw, 40);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "_NewDocumentDB: DocumentID is nul gebleven");
    }
}

TEST_P(LevensloopTest, TheTwoDocumentsQuestionIsAskedBeforeAnythingIsStored)
{
    const std::int32_t ander = Document("oud.v22a", klant_);
    Sql("UPDATE HlvAangifte SET DocumentID = ? WHERE ID = ?", {ander, Aangifte(klant_, 2021)});
    ZoekAangifteDocumentSlot() = [ander](std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t& id, std::string& naam) {
        id = ander;
        naam = "oud.v22a";
        return true;
    };
    {
        Antwoorder nee(mrNo);  // keep the other document
        EXPECT_THROW(NieuwDocumentDB(stappen_, record_, "nieuw", klant_, kStatusNieuw, 40), std::runtime_error);
        ASSERT_EQ(nee.inTransactie.size(), 1u);
        EXPECT_FALSE(nee.inTransactie[0]);
    }
    ZoekAangifteDocumentSlot() = nullptr;
    EXPECT_EQ(Aantal("HlvDocumenten"), 1) << "only the other document";
}

TEST_P(LevensloopTest, QuickSearchFindsTheFileNameExactlyFirstThenByTheLikeRule)
{
    const std::int32_t abc = Document("abc.V22A", klant_);
    const std::int32_t xabc = Document("xabcx.v22a", klant_);
    Document("weg.v22a", klant_, 0);
    EXPECT_EQ(SnelZoekAangiften(Module(), "Bestandsnaam", "abc", "V22A"), std::vector<std::int32_t>{abc});
    EXPECT_EQ(SnelZoekPas(Module(), "Bestandsnaam", "abc", "V22A", true).size(), 2u) << "contains, from 3 characters";
    EXPECT_EQ(SnelZoekAangiften(Module(), "Bestandsnaam", "xab", "V22A"), std::vector<std::int32_t>{xabc});
    EXPECT_EQ(SnelZoekAangiften(Module(), "Bestandsnaam", "ab", "V22A"), std::vector<std::int32_t>{abc})
        << "begins with, under 3 characters";
    EXPECT_TRUE(SnelZoekAangiften(Module(), "Bestandsnaam", "weg", "V22A").empty())
        << "a deleted document";
    EXPECT_EQ(SnelZoekAangiften(Module(), "Bedrijfsnaam", "Aap BV", "V22A").size(), 2u);
    EXPECT_THROW(SnelZoekAangiften(Module(), "Plaats", "x", "V22A"), std::runtime_error);
}

// Ctrl+O's search folds the name and the typed text alike: "\xE7a va" and "ca va" find the same return, whether
// the plain column holds the name folded (as the store writes it) or with its accents; so does the file name.
TEST_P(LevensloopTest, QuickSearchFoldsTheColumnAndTheTypedTextAlike)
{
    const std::int32_t cava = Klant("Ca Va Facades B.V.");
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam_A = ? WHERE KlantID = ?", {"\xC7" "a Va Fa\xE7" "ades B.V.", cava});
    const std::int32_t cavaDoc = Document("\xC7" "a va 2021.v22a", cava);
    const std::int32_t olm = Klant("\xD6lm\xFChle GmbH");
    const std::int32_t olmDoc = Document("Olmuhle 2021.v22a", olm);
    const struct {
        const char* veld;
        const char* tekst;
        std::int32_t verwacht;
    } gevallen[] = {
        {"Bedrijfsnaam", "\xE7" "a va", cavaDoc}, {"Bedrijfsnaam", "ca va", cavaDoc},
        {"Bedrijfsnaam", "CA VA FA\xC7", cavaDoc}, {"Bedrijfsnaam", "\xF6lm", olmDoc},
        {"Bedrijfsnaam", "olm", olmDoc},           {"Bestandsnaam", "\xE7" "a va", cavaDoc},
        {"Bestandsnaam", "ca va", cavaDoc},        {"Bestandsnaam", "\xF6lm\xFChle 2021", olmDoc},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.veld) + " " + g.tekst);
        EXPECT_EQ(SnelZoekAangiften(Module(), g.veld, g.tekst, "V22A"), std::vector<std::int32_t>{g.verwacht});
    }
}

TEST_P(LevensloopTest, HostileSearchTextsAreFoundOnlyAsThemselves)
{
    struct Geval {
        const char* tekst;
        const char* naam;
        const char* lokaas;
    };
    const Geval gevallen[] = {
        {"%", "%100", "x100"}, {"_", "_ab", "aab"}, {"'", "'neil", "oneil"},
        {";", ";xy", "xy"},    {"\\", "\\bs", "bs"}, {"a%c", "xa%cx", "xabcx"},
    };
    for (const Geval& g : gevallen) {
        const std::int32_t klant = Klant(g.naam);
        const std::int32_t raak = Document(std::string(g.naam) + ".v22a", klant);
        Document(std::string(g.lokaas) + ".v22a", Klant(g.lokaas));
        EXPECT_EQ(SnelZoekAangiften(Module(), "Bestandsnaam", g.tekst, "V22A"), std::vector<std::int32_t>{raak})
            << g.tekst;
        EXPECT_EQ(SnelZoekAangiften(Module(), "Bedrijfsnaam", g.tekst, "V22A"), std::vector<std::int32_t>{raak})
            << g.tekst;
    }
    EXPECT_EQ(Aantal("HlvKlanten"), 13) << "no statement was changed by a text";
}

TEST_P(LevensloopTest, TheClientOfADocumentIsTheFirstLiveOne)
{
    const std::int32_t weg = Klant("Weg BV");
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = ?", {weg});
    const std::int32_t doc = Document("a.v22a", weg);
    EXPECT_EQ(KlantVanDocument(doc), weg) << "none live: the last that exists";
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant_, doc});
    EXPECT_EQ(KlantVanDocument(doc), klant_);
    Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, 'b.v22a', 'Kelvra2022')");
    EXPECT_EQ(KlantVanDocument(LaatsteID("HlvDocumenten")), 0) << "no client";
    EXPECT_EQ(KlantVanDocument(0), 0);
}

TEST_P(LevensloopTest, ClientDataGoIntoTheCompanyBlockAndTheYearRecordIsMadeSure)
{
    Sql("INSERT INTO HlvAdressen (StraatPostbus, Huisnr, Huisnr2, Postcode, Plaats, Land) "
        "VALUES ('Kerkstraat', '12', 'a', '1234 AB', 'Utrecht', 'NL')");
    const std::int32_t adres = LaatsteID("HlvAdressen");
    Sql("UPDATE HlvBedrijven SET FiNummer = '001234567', Telefoon = '030-1', Fax = '030-2', Email = 'a@b.nl', "
        "KvKNummer = '7654', BezoekAdresID = ? WHERE KlantID = ?",
        {adres, klant_});
    Sql("UPDATE HlvKlanten SET Klantnummer = 'K12', Inspectiecode = 77, TeamDossierNr = 'T9' WHERE ID = ?", {klant_});
    CreateUitschatveldenRec(klant_, 2021, kUitSchatVelden);
    Sql("UPDATE HlvUitSchatVelden SET InUitstelZichtbaar = '' WHERE KlantID = ?", {klant_});

    TAangifteWaarden a;
    a.Strings[11] = "oud";
    a.Strings[31] = "Postbus 1";
    TKlantGegevens uit;
    ASSERT_TRUE(LaadKlantGegevens(klant_, 40, a, uit));
    EXPECT_EQ(a.Strings[1], "Aap BV");
    EXPECT_EQ(a.Strings[4], "001234567");
    EXPECT_EQ(a.Strings[25], "030-1");
    EXPECT_EQ(a.Strings[26], "030-2");
    EXPECT_EQ(a.Strings[27], "a@b.nl");
    EXPECT_EQ(a.Strings[39], "7654");
    EXPECT_EQ(a.Strings[29], "77");
    EXPECT_EQ(a.Strings[30], "K12");
    EXPECT_EQ(a.Strings[40], "T9");
    EXPECT_EQ(a.Strings[21], "Kerkstraat");
    EXPECT_EQ(a.Strings[22], "12");
    EXPECT_EQ(a.Strings[23], "a");
    EXPECT_EQ(a.Strings[20], "1234 AB");
    EXPECT_EQ(a.Strings[3], "Utrecht");
    EXPECT_EQ(a.Strings[28], "NL");
    EXPECT_EQ(a.Strings[31], "") << "no postal address clears it";
    EXPECT_EQ(a.Strings[11], "");
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant_, 2021, jaar, kUitSchatVelden));
    EXPECT_EQ(jaar.InUitstelZichtbaar, "a");

    // Period 41 makes its own year record; a client without company record changes nothing.
    ASSERT_TRUE(LaadKlantGegevens(klant_, 41, a, uit));
    EXPECT_TRUE(BestaatUitSchatVelden(klant_, 2021, kUitExtraJaar));
    Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'v')");
    TAangifteWaarden b;
    b.Strings[1] = "blijft";
    EXPECT_FALSE(LaadKlantGegevens(LaatsteID("HlvKlanten"), 40, b, uit));
    EXPECT_EQ(b.Strings[1], "blijft");
}


// The client's office becomes the current office; a client without an office (0) gets the user's own office,
// never the office loaded before, and when the user has none the default office.
TEST_P(LevensloopTest, AClientWithoutAnOfficeGetsTheUsersOfficeNeverThePreviousOne)
{
    const auto kantoor = [this](const std::string& naam, const std::string& becon) {
        Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES (?, ?)", {naam, becon});
        return LaatsteID("HlvKantoren");
    };
    const std::int32_t zwolle = kantoor("Kantoor Zwolle", "912347");
    const std::int32_t deventer = kantoor("Kantoor Deventer", "731407");
    const std::int32_t ander = Klant("Noot BV");
    Sql("UPDATE HlvKlanten SET KantoorID = ? WHERE ID = ?", {deventer, klant_});
    const TKantoorGegevensLader vorige = KantoorGegevensLader();
    KantoorGegevensLader() = [](std::int32_t kantoorID, std::int32_t verantwoordelijke, std::int32_t gebruiker) {
        return LaadKantoorEnGebruikers(kantoorID, verantwoordelijke, gebruiker);
    };
    const struct {
        const char* wat;
        std::string kantoorVanKlant;  // SQL for the other client's office
        std::string kantoorVanGebruiker;
        std::int32_t verwacht;
    } gevallen[] = {
        {"no office", "NULL", std::to_string(zwolle), zwolle},
        {"no office, a user without an office", "NULL", "NULL", GetStandaardKantoorID()},
        {"its own office", std::to_string(deventer), std::to_string(zwolle), deventer},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        Sql("UPDATE HlvKlanten SET KantoorID = " + geval.kantoorVanKlant + " WHERE ID = " + std::to_string(ander));
        Sql("UPDATE HlvGebruikers SET KantoorID = " + geval.kantoorVanGebruiker + " WHERE ID = " +
            std::to_string(Module().HuidigeGebruiker.ID));
        TAangifteWaarden a;
        TKlantGegevens uit;
        ASSERT_TRUE(LaadKlantGegevens(klant_, 40, a, uit));
        ASSERT_EQ(deventer, HuidigKantoor.ID);
        ASSERT_TRUE(LaadKlantGegevens(ander, 40, a, uit));
        EXPECT_EQ(geval.verwacht, HuidigKantoor.ID);
        EXPECT_EQ(geval.verwacht, uit.KantoorID);
    }
    KantoorGegevensLader() = vorige;
    HuidigKantoor = THuidigKantoor{};
}

} // namespace
} // namespace halvorin::testing
