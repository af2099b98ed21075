// Access to a return: the lock file of a return file and the lock of a database document, the checks before
// opening, opening and saving in the database, on both engines.

#include "database/office_database_fixture.h"

#include "database/document_groups.h"
#include "database/documents.h"
#include "database/users.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "shell/document_access.h"

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// The main window as the operations see it.
class ProefVenster final : public TDocumentVenster {
public:
    bool AlleenLezen() override { return alleenLezen; }
    void ZetAlleenLezen(bool w) override { alleenLezen = w; }
    bool Batch() override { return batch; }
    bool Vergrendelen() override { return vergrendelen; }
    bool Ontgrendelen() override { return ontgrendelen; }
    bool DatabaseModus() override { return true; }
    std::int64_t GebruikerID() override { return gebruiker; }
    std::string HuidigBestand() override { return bestand; }
    void ZetHuidigBestand(const std::string& n) override { bestand = n; }
    std::string Omschrijving() override { return omschrijving; }
    void ZetOmschrijving(const std::string& t) override { omschrijving = t; }
    int DocumentID() override { return id; }
    void ZetDocumentID(int i) override { id = i; }
    bool DatabaseDocument() override { return inDatabase; }
    void ZetDatabaseDocument(bool w) override { inDatabase = w; }
    std::string Extensie() override { return "V22A"; }
    std::string ProgrammaCode() override { return "Kelvra2022"; }
    TMemoryStream& DocumentStream() override { return stream; }
    void ResetAlles() override
    {
        bestand.clear();
        id = 0;
        ++resets;
    }
    void OpenAllesEnRekenDoor() override
    {
        if (onleesbaar)
            throw EReadError("Invalid property value");
        if (kapot)
            throw std::runtime_error("Ongeldig aangiftebestand");
        ++geopend;
    }
    void VulCaption() override {}
    void Schrijfgegevens() override { geschreven.push_back(bestand); }

    bool alleenLezen = false, batch = false, vergrendelen = false, ontgrendelen = false, inDatabase = false;
    bool kapot = false, onleesbaar = false;
    std::int64_t gebruiker = 0;
    std::string bestand, omschrijving;
    int id = 0, resets = 0, geopend = 0;
    TMemoryStream stream;
    std::vector<std::string> geschreven;
};

class DocumentToegangTest : public KantoorDatabaseTest {
protected:
    void Begin()
    {
        KantoorDatabase();
        piet_ = Gebruiker("piet", "Piet Pieters");
        klaas_ = Gebruiker("klaas", "Klaas Klaassen");
        venster_.gebruiker = piet_;
        SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    }
    std::int32_t Gebruiker(const std::string& naam, const std::string& volledig)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = naam;
        g.Naam = volledig;
        BergGebruiker(g);
        return g.ID;
    }
    // A stored return as another program would leave it.
    int Document(const std::string& inhoud, bool alleenLezen = false, std::int32_t lock = 0)
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = "alpha bv 2021.v22a";
        rec.SoortDocument = "Kelvra2022";
        rec.AlleenLezen = alleenLezen;
        rec.Blobtabel = "Standaardopslagtabel";
        TMemoryStream s;
        s.Write(inhoud.data(), static_cast<std::int64_t>(inhoud.size()));
        BergDocument(rec, "", &s);
        if (lock != 0)
            Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(lock) + " WHERE ID = " +
                std::to_string(rec.ID));
        return rec.ID;
    }
    std::string Lock(int id)
    {
        ado::Value v = Module().Verbinding()->Query("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " +
                                                       std::to_string(id), {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Vastgelegd())
            uit.push_back(m.tekst);
        return uit;
    }

    ProefVenster venster_;
    TDocumentToegang toegang_{venster_};
    std::int32_t piet_ = 0, klaas_ = 0;
};

TEST_P(DocumentToegangTest, AFreeDocumentOpensAndItsLockGoesAtClose)
{
    Begin();
    const int id = Document("inhoud");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_EQ(1, venster_.geopend);
    EXPECT_EQ("alpha bv 2021", venster_.bestand);
    EXPECT_EQ(id, venster_.id);
    EXPECT_TRUE(venster_.inDatabase);
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    EXPECT_EQ(6, venster_.stream.Size());
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ("NULL", Lock(id));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
}

TEST_P(DocumentToegangTest, OwnLockAfterACrashNamesTheUserAndReleaseOpens)
{
    Begin();
    const int id = Document("inhoud", false, piet_);
    scherm_->ZetKeuze(2);
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, scherm_->Vastgelegd().size());
    const auto& keuze = scherm_->Vastgelegd()[0];
    EXPECT_EQ("Wat wilt u doen", keuze.tekst);
    EXPECT_EQ((std::vector<std::string>{"Dit bestand wordt momenteel bewerkt door Piet Pieters\r\n"
                                        "of is (door een storing) niet op de juiste manier afgesloten.",
                                        "Bestand niet openen", "Bestand als Alleen-lezen openen",
                                        "Bestand vrijgeven en openen"}),
              keuze.regels);
    EXPECT_TRUE(keuze.vlag);
    EXPECT_EQ(0, keuze.getal);
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    EXPECT_FALSE(venster_.alleenLezen);

    // Held by another user: not opening keeps his lock; read-only opens in mode 2.
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(klaas_) + " WHERE ID = " + std::to_string(id));
    scherm_->Wis();
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegangDocument(id));
    scherm_->ZetKeuze(1);
    EXPECT_TRUE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(2, toegang_.OpenModus);
    EXPECT_TRUE(venster_.alleenLezen);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
}

TEST_P(DocumentToegangTest, ALockedDocumentOpensReadOnlyAndRefusesToSave)
{
    Begin();
    const int id = Document("inhoud", true, 0);
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_TRUE(venster_.alleenLezen);
    EXPECT_EQ(0, toegang_.OpenModus);
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("alpha bv 2021.v22a\r\nDeze aangifte is vergrendeld. Veranderingen die u maakt kunnen \r\n"
              "niet worden opgeslagen. Om de aangifte verder te bewerken, ga naar \r\n"
              "tab Algemeen, pagina Gegevens aangifte om de aangifte ontgrendelen. ",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));
    scherm_->Wis();
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("alpha bv 2021\r\nDit is een alleen-lezen bestand en kan niet worden opgeslagen", Meldingen()[0]);
}

TEST_P(DocumentToegangTest, AnotherUsersTakeOutOpensInModeOneAndKeepsItsLock)
{
    Begin();
    const int id = Document("inhoud", true, klaas_);
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_EQ(1, toegang_.OpenModus);
    EXPECT_TRUE(toegang_.AnderUitgenomen);
    EXPECT_TRUE(venster_.alleenLezen);
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ(0u, Meldingen()[0].find("alpha bv 2021.v22a\r\nDeze aangifte is uitgenomen door Klaas Klaassen\r\n"));
    venster_.alleenLezen = false;  // even when the window were writable, a take-out keeps its holder
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
}

TEST_P(DocumentToegangTest, BatchModeTakesNoLockAndShowsNothing)
{
    Begin();
    const int vrij = Document("a");
    const int vergrendeld = Document("b", true, 0);
    venster_.batch = true;
    EXPECT_TRUE(toegang_.LeesGegevens(vrij));
    EXPECT_EQ("NULL", Lock(vrij));
    EXPECT_TRUE(toegang_.LeesGegevens(vergrendeld));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
}

TEST_P(DocumentToegangTest, SavingADeletedRowOffersANewDocumentAndCancelStoresNothing)
{
    Begin();
    const int id = Document("oud");
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = " + std::to_string(id));
    venster_.bestand = "/data/Alpha BV 2021";
    venster_.stream.Write("nieuw", 5);
    const std::int64_t voor = Aantal("HlvDocumenten");
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    EXPECT_EQ(voor, Aantal("HlvDocumenten"));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Oorspronkelijk document met ID = " + std::to_string(id) +
                  " niet gevonden.\r\nKlik op Ok om in een nieuw document op te slaan.",
              Meldingen()[0]);

    scherm_->ZetAntwoord(mrOk);
    const int nieuw = toegang_.BewaarDocument(id);
    ASSERT_NE(0, nieuw);
    EXPECT_NE(id, nieuw);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(nieuw, rec, false));
    EXPECT_EQ("alpha bv 2021.v22a", rec.Bestandsnaam);
    EXPECT_EQ("/data/Alpha BV 2021", rec.Omschrijving);
    EXPECT_EQ(piet_, rec.LockGebruikerID);
    EXPECT_EQ(1, Aantal("HlvDocumentenGebruikers", "DocumentID = " + std::to_string(nieuw)));
    TMemoryStream terug;
    ASSERT_TRUE(LaadBlob(rec.Blobtabel, rec.BlobID, terug));
    EXPECT_EQ(5, terug.Size());
}

TEST_P(DocumentToegangTest, TwoConnectionsRaceAndExactlyOneWins)
{
    Begin();
    const int id = Document("inhoud");
    auto ander = Direct();
    const std::string neem = "UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(klaas_) + " WHERE ID = " +
                             std::to_string(id) + " AND LockGebruikerID IS NULL";
    EXPECT_TRUE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(0, ander->Execute(neem, {}));
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ(1, ander->Execute(neem, {}));
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
}

TEST_P(DocumentToegangTest, ADamagedReturnReportsAndReleasesTheLock)
{
    Begin();
    const int id = Document("rommel");
    venster_.kapot = true;
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Fout bij openen van alpha bv 2021 (" + std::to_string(id) + ")\n\rOngeldig aangiftebestand",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));

    // A stored stream that does not read says so in Dutch, with the roads forward.
    scherm_->Wis();
    venster_.kapot = false;
    venster_.onleesbaar = true;
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Fout bij openen van alpha bv 2021 (" + std::to_string(id) + ")\n\r"
              "De opgeslagen aangifte is beschadigd en kan niet worden gelezen.\r\n"
              "Verwijder of vervang deze aangifte via Bestandsbeheer (F2), of zet een reservekopie van de database "
              "terug.",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));
}

TEST_P(DocumentToegangTest, TakingOutWritesTheFileWithOnlyAllowedCharacters)
{
    Begin();
    const int id = Document("inhoud");
    venster_.id = id;
    venster_.inDatabase = true;
    venster_.bestand = "Alpha/B*V: 2021 (\xE9\xE9n) #1";
    toegang_.NeemUit("/uit");
    ASSERT_EQ(1u, venster_.geschreven.size());
    EXPECT_EQ("/uit/BV 2021 (n) #1", venster_.geschreven[0]);
    EXPECT_EQ("Alpha/B*V: 2021 (\xE9\xE9n) #1", venster_.bestand);
    EXPECT_TRUE(venster_.inDatabase);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(id, rec, false));
    EXPECT_TRUE(rec.AlleenLezen);
    EXPECT_EQ(piet_, rec.LockGebruikerID);
    EXPECT_TRUE(toegang_.DocumentBestaat(id));
    EXPECT_FALSE(toegang_.DocumentBestaat(0));
}

HALVORIN_BEIDE_ENGINES(DocumentToegangTest);

// ---- The lock file of a return file.

class LockBestandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(map_.isValid()); }
    std::string Map() const { return map_.path().toStdString() + "/"; }

    QTemporaryDir map_;
    ScopedRecordingInteraction scherm_;
    ProefVenster venster_;
    TDocumentToegang toegang_{venster_};
};

TEST_F(LockBestandTest, TheLockFileIsMadeOnceAndAnExistingOneAsks)
{
    const std::string pad = Map() + "Alpha BV 2021.V22A";
    EXPECT_EQ(Map() + "Alpha BV 2021.V22A$", LockBestandsnaam(pad, "V22A"));
    EXPECT_EQ("alpha bv 2021.v22a", GetDocumentBestandsnaam(pad, "V22A"));
    ASSERT_TRUE(toegang_.BestandsToegang(pad));
    std::ifstream in(Map() + "Alpha BV 2021.V22A$");
    std::string regel;
    std::getline(in, regel);
    EXPECT_EQ(Map() + "Alpha BV 2021\r", regel);

    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegang(pad));
    ASSERT_EQ(1u, scherm_->Vastgelegd().size());
    EXPECT_EQ("Wat wilt u doen", scherm_->Vastgelegd()[0].tekst);
    scherm_->ZetKeuze(2);
    EXPECT_TRUE(toegang_.BestandsToegang(pad));
    toegang_.BestandVrijgeven(pad);
    EXPECT_FALSE(fs::exists(Map() + "Alpha BV 2021.V22A$"));
    toegang_.BestandVrijgeven(pad);  // a missing lock file is no error
    EXPECT_EQ(2u, scherm_->Vastgelegd().size());
}

TEST_F(LockBestandTest, ALockFilePathOf261CharactersIsRefused)
{
    for (const auto& [deel, toegestaan] : {std::pair{255, false}, std::pair{254, true}}) {
        // The path without its extension has `deel` characters; the lock-file path adds 6.
        const std::string basis = Map();
        const std::string zonder = basis + std::string(static_cast<std::size_t>(deel) - basis.size(), 'a');
        scherm_->Wis();
        EXPECT_EQ(toegestaan, toegang_.BestandsToegang(zonder + ".V22A")) << deel;
        EXPECT_EQ(toegestaan ? 0u : 1u, scherm_->Vastgelegd().size()) << deel;
        if (!toegestaan)
            EXPECT_EQ(0u, scherm_->Vastgelegd()[0].tekst.find(
                              "De bestandsnaam inclusief het pad is langer dan toegestaan:\r\n"));
    }
}

TEST_F(LockBestandTest, TwoProcessesCannotBothTakeTheLock)
{
    const std::string pad = Map() + "Race.V22A";
    const std::string lock = Map() + "Race.V22A$";
    // Twenty processes open the same return file at the same moment; exactly one takes the lock, the others
    // find it taken and (answering "Bestand niet openen") do not open.
    std::vector<pid_t> kinderen;
    for (int i = 0; i < 20; ++i) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            RecordingUserInteraction antwoord;
            InstallUserInteraction(&antwoord);
            antwoord.ZetKeuze(0);
            ProefVenster venster;
            TDocumentToegang toegang(venster);
            ::_exit(toegang.BestandsToegang(pad) ? 0 : 1);
        }
        kinderen.push_back(kind);
    }
    int gelukt = 0;
    for (pid_t kind : kinderen) {
        int status = 0;
        ::waitpid(kind, &status, 0);
        gelukt += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
    }
    EXPECT_EQ(1, gelukt);
    // This program now finds the lock taken and asks.
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegang(pad));
    EXPECT_EQ(1u, scherm_->Vastgelegd().size());
}

} // namespace
} // namespace halvorin::testing
