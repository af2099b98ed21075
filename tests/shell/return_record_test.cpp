// The return record of the open return and its workflow status, on both engines.

#include "workflow/workflow_fixture.h"

#include "answering_interaction.h"

#include "database/client_year_record.h"
#include "database/clients.h"
#include "database/documents.h"
#include "shell/return_record.h"
#include "workflow/status_object.h"

namespace halvorin::testing {
namespace {

// The callbacks given to record_ read the fixture's fields when they are called, so a test changes
// gewijzigd_, batch_ or naam_ and the record sees the new value at its next call.
class AangifteRecordTest : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so without this
        // check the lines below would go on without the database they need.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ik_ = Gebruiker("ik");
        Module().HuidigeGebruiker.ID = ik_;
        klant_ = Klant("Aap BV");
        // The client starts as 'b' so that tests can tell the change to 'v' on creating a return
        // from a creation that was undone.
        Sql("UPDATE HlvKlanten SET TypeKlant = 'b' WHERE ID = ?", {klant_});
        record_.KlantID = klant_;
        record_.Periode = 40;
        record_.Gewijzigd = [this] { return gewijzigd_; };
        record_.Bestandsnaam = [this] { return naam_; };
        record_.Bedrijfsnaam = [] { return std::string("Aap BV"); };
        record_.BatchConversie = [this] { return batch_; };
        // The database's lookup of the return's live document.
        ZoekAangifteDocumentSlot() = [](std::int32_t klant, std::int32_t jaar, std::int32_t periode, std::int32_t middel,
                                        std::int32_t sub, std::int32_t& id, std::string& naam) {
            THlvAangifteInfoRec rec;
            HlvDocumentenRec doc;
            // The lookup goes from the return's key to its row and from there to the linked
            // document. A document whose Flag is not 1 counts as none, and on false id and naam
            // keep what the caller put in them.
            if (!GetAangifteInfoBijSleutel(klant, jaar, periode, middel, sub, rec) ||
                !GetDocument(rec.DocumentID, doc, true) || doc.Flag != 1)
                return false;
            id = doc.ID;
            naam = doc.Bestandsnaam;
            return true;
        };
    }
    void TearDown() override
    {
        // Both slots are reached without the fixture and outlive it. Left filled, the throwing
        // function of one test would break each later test that creates a return.
        ZoekAangifteDocumentSlot() = nullptr;
        VulWerkstroomSlot() = nullptr;
        WerkstroomTest::TearDown();
    }

    std::int32_t Document(const std::string& naam)
    {
        // Flag 1 makes the document live; with another value the lookup in SetUp would pass it
        // over.
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, ?, 'Kelvra2022')", {naam});
        return LaatsteID("HlvDocumenten");
    }
    std::int64_t Regels(std::int32_t aangifte, int status)
    {
        return Aantal("HlvStatusRegel", "AangifteID = " + std::to_string(aangifte) +
                                            " AND StatusCode = " + std::to_string(status));
    }

    TAangifteRecord record_;
    std::int32_t ik_ = 0;
    std::int32_t klant_ = 0;
    bool gewijzigd_ = false;
    bool batch_ = false;
    std::string naam_;
};
HALVORIN_BEIDE_ENGINES(AangifteRecordTest);

TEST_P(AangifteRecordTest, CreateStoresTheRecordWithItsTaskRowsAndYearRecord)
{
    // The document and period are set before the first AangifteRec call, because that call creates
    // the row from them. Period 41 differs from the fixture's 40, so the check below shows that
    // the changed value was stored.
    record_.DocumentID = Document("Aap BV.V22A");
    record_.Periode = 41;
    const THlvAangifteInfoRec* rec = record_.AangifteRec();
    ASSERT_NE(rec, nullptr);
    THlvAangifteInfoRec opgeslagen;
    ASSERT_TRUE(GetAangifteInfo(rec->ID, opgeslagen));
    EXPECT_EQ(opgeslagen.KlantID, klant_);
    EXPECT_EQ(opgeslagen.BelastingMiddel, 4);
    EXPECT_EQ(opgeslagen.Periode, 41);
    EXPECT_EQ(opgeslagen.Jaar, 2021);
    EXPECT_EQ(opgeslagen.SubNummer, 0);
    EXPECT_EQ(opgeslagen.HuidigeTaakCode, 200);
    EXPECT_EQ(opgeslagen.DocumentID, record_.DocumentID);
    EXPECT_EQ(TaakVeld(rec->ID, 999, "InWorkFlow"), 1) << "the workflow's task rows";
    EXPECT_TRUE(BestaatUitSchatVelden(klant_, 2021, kUitExtraJaar));
    EXPECT_EQ(GetTypeKlant(klant_), "v");

    // The record is cached, and found again rather than made twice.
    EXPECT_EQ(record_.AangifteRec(), rec);
    // Once the cache is dropped, rec is not used again: the next call has to read the stored row,
    // so the comparison is by ID and no longer by pointer.
    record_.VergeetAangifteRec();
    EXPECT_EQ(record_.AangifteRec()->ID, opgeslagen.ID);
    EXPECT_EQ(Aantal("HlvAangifte"), 1);
}

TEST_P(AangifteRecordTest, AFailureWhileCreatingLeavesNoRows)
{
    // The replacement first fills the workflow and only then throws, so there is work to undo.
    // Throwing at once would not show that the task rows go too.
    VulWerkstroomSlot() = [](std::int32_t id) {
        TStatusObject status;
        status.VulstatusObject(id, 0);
        throw std::runtime_error("kapot");
    };
    EXPECT_THROW(record_.AangifteRec(), std::runtime_error);
    // The return, its tasks, the year record and the client's type must all be back as they were,
    // so a failed creation can simply be tried again.
    EXPECT_EQ(Aantal("HlvAangifte"), 0);
    EXPECT_EQ(Aantal("HlvTaken"), 0);
    EXPECT_FALSE(BestaatUitSchatVelden(klant_, 2021, kUitSchatVelden));
    EXPECT_EQ(GetTypeKlant(klant_), "b");
}

TEST_P(AangifteRecordTest, WithoutClientOrPeriodTheRecordIsRefused)
{
    record_.Periode = 0;
    try {
        record_.AangifteRec();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "AangiftePeriode = 0");
    }
    // Periode is still 0 here, yet the result is null and not the period's exception: a missing
    // client is noticed before a missing period.
    record_.KlantID = 0;
    EXPECT_EQ(record_.AangifteRec(), nullptr);
    try {
        // Called directly, the creation throws for the missing client where AangifteRec quietly
        // returns null.
        record_.CreateAangifteRec(40);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CreateAangifteRec: CurrentKlantID = 0");
    }
    EXPECT_EQ(Aantal("HlvAangifte"), 0);
}

TEST_P(AangifteRecordTest, TheFirstChangeAfterOpeningAddsInProgressOnce)
{
    const std::int32_t id = record_.AangifteRec()->ID;
    naam_ = "Aap BV";
    gewijzigd_ = true;
    record_.ControleerStatusBezig();
    EXPECT_EQ(Regels(id, 3000), 0) << "not marked";

    // Marking arms the check. The next check that finds a change adds the line and takes the mark
    // away, so a change or a mark alone adds nothing.
    record_.MarkeerStatusBezig();
    record_.ControleerStatusBezig();
    EXPECT_EQ(Regels(id, 3000), 1);
    EXPECT_FALSE(record_.StatusBezigGemarkeerd());
    EXPECT_EQ(record_.LaatsteStatus(), 3000);
    EXPECT_EQ(HuidigeTaak(id), 300);
    record_.ControleerStatusBezig();
    // Marked again with the change still standing, the check now gets as far as comparing the
    // current line, and that one is already a 3000 of this user.
    record_.MarkeerStatusBezig();
    record_.ControleerStatusBezig();
    EXPECT_EQ(Regels(id, 3000), 1) << "the current line is this user's 3000 already";

    // Another user's 3000 line: this user's first change adds a line of its own.
    AddStatusregel(id, 3000, "", Gebruiker("ander"), "");
    record_.MarkeerStatusBezig();
    record_.ControleerStatusBezig();
    // Three lines: this user's first, the other user's, and the new one, because the current line
    // was no longer this user's.
    EXPECT_EQ(Regels(id, 3000), 3);
}

TEST_P(AangifteRecordTest, AReturnInTwoDocumentsAsksBeforeRelinking)
{
    const std::int32_t ander = Document("Aap BV.V22A");
    record_.DocumentID = ander;
    const std::int32_t id = record_.AangifteRec()->ID;
    const std::int32_t open = Document("aap bv.v22a");
    // Only the record in memory points to the new document; the stored return still links to
    // ander. That difference is what the check below finds.
    record_.DocumentID = open;
    naam_ = "aap bv";

    // No: the other document stays the return's.
    scherm_->ZetAntwoord(mrNo);
    try {
        record_.ControleerDubbelDocument();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "De aangifte vennootschapsbelasting over 2021\r\nvan Aap BV\r\nis opgeslagen "
                                         "in een ander document: \r\nAap BV.V22A [Id=" + std::to_string(ander) + "]");
    }
    auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    // The two names differ only in case, so each gets its ID to tell them apart. The chosen
    // document is shown as naam_ with .V22A behind it, not as its stored name aap bv.v22a.
    EXPECT_EQ(meldingen[0].tekst, "Aap BV: \r\nDe aangifte vennootschapsbelasting over 2021 is \r\nook opgeslagen in "
                                  "een ander document: \r\nAap BV.V22A [Id=" + std::to_string(ander) +
                                      "]\r\n\r\nWilt u het gekozen document: \r\naap bv.V22A [Id=" +
                                      std::to_string(open) + "]\r\nvoor deze aangifte gaan gebruiken?");
    EXPECT_EQ(meldingen[0].dialoogSoort, mtWarning);
    THlvAangifteInfoRec rec;
    ASSERT_TRUE(GetAangifteInfo(id, rec));
    EXPECT_EQ(rec.DocumentID, ander);

    // A batch conversion stops without a question.
    batch_ = true;
    // Clearing the earlier question lets the empty list below prove that the batch asked nothing.
    scherm_->Wis();
    try {
        record_.ControleerDubbelDocument();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Batch convertie is gestopt. Document bestaat al: Aap BV.V22A [Id=" + std::to_string(ander) + "]");
    }
    EXPECT_TRUE(scherm_->Meldingen().empty());
    batch_ = false;

    // Yes and Yes: the open document becomes the return's and the other goes to the recycle bin.
    scherm_->ZetAntwoord(mrYes);
    // The answers are used in order: the first relinks the return, the second moves the other
    // document.
    scherm_->ZetAntwoord(mrYes);
    record_.ControleerDubbelDocument();
    meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[1].tekst, "Wilt u het andere document: \r\nAap BV.V22A [Id=" + std::to_string(ander) +
                                      "]\r\nnaar de prullenbak verplaatsen?");
    EXPECT_EQ(meldingen[1].dialoogSoort, mtConfirmation);
    ASSERT_TRUE(GetAangifteInfo(id, rec));
    EXPECT_EQ(rec.DocumentID, open);
    // Flag 0 is the recycle bin: the row stays, but the lookup no longer takes it for a live
    // document.
    EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(ander)), 0);
    EXPECT_FALSE(Module().InTransactie());
}

TEST_P(AangifteRecordTest, KeepingTheOtherDocumentOnlyRelinks)
{
    const std::int32_t ander = Document("Ouder.V22A");
    record_.DocumentID = ander;
    const std::int32_t id = record_.AangifteRec()->ID;
    record_.DocumentID = Document("Nieuw.V22A");
    naam_ = "Nieuw";
    scherm_->ZetAntwoord(mrYes);
    scherm_->ZetAntwoord(mrNo);
    record_.ControleerDubbelDocument();
    // The line break directly after the name is part of the search, so an ID behind the name would
    // make it fail.
    EXPECT_NE(scherm_->Meldingen().at(0).tekst.find("een ander document: \r\nOuder.V22A\r\n"), std::string::npos)
        << "different names get no suffix";
    THlvAangifteInfoRec rec;
    ASSERT_TRUE(GetAangifteInfo(id, rec));
    EXPECT_EQ(rec.DocumentID, record_.DocumentID);
    EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(ander)), 1);

    // Linked now: nothing is asked again.
    scherm_->Wis();
    record_.ControleerDubbelDocument();
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(AangifteRecordTest, NoQuestionIsAskedInsideATransaction)
{
    record_.DocumentID = Document("Ouder.V22A");
    record_.AangifteRec();
    record_.DocumentID = Document("Nieuw.V22A");
    naam_ = "Nieuw";
    std::vector<bool> inTransactie;
    {
        Antwoorder kijker(mrYes);
        record_.ControleerDubbelDocument();
        inTransactie = kijker.inTransactie;
    }
    // Two entries show that both questions were asked, each outside a transaction. A dialog left
    // open inside one would keep its locks on the database until somebody answered.
    EXPECT_EQ(inTransactie, (std::vector<bool>{false, false}));
}

TEST_P(AangifteRecordTest, TheClientApprovalTaskFollowsTheSettingPerReturnOnly)
{
    const std::int32_t id = record_.AangifteRec()->ID;
    const auto taak500 = [&] { return TaakVeld(id, 500, "InWorkFlow"); };
    const std::int64_t voor = taak500();
    // With these two settings neither true nor false may touch the task, so it keeps the value it
    // got when the return was created.
    for (const char* regel : {"a", "n"}) {
        InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "WachtOpAkkoord", regel);
        record_.ZetAkkoordKlantTaak(true);
        EXPECT_EQ(taak500(), voor) << regel;
        record_.ZetAkkoordKlantTaak(false);
        EXPECT_EQ(taak500(), voor) << regel;
    }
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "VerzendInstellingen", "WachtOpAkkoord", "v");
    // Without the row the next calls show the difference: false makes none, which TaakVeld reports
    // as -1, while true adds one with InWorkFlow 1. The last false then sets that row to 0 and
    // does not delete it.
    Sql("DELETE FROM HlvTaken WHERE TaakCode = 500");
    record_.ZetAkkoordKlantTaak(false);
    EXPECT_EQ(taak500(), -1) << "no row is made to leave the task out";
    record_.ZetAkkoordKlantTaak(true);
    EXPECT_EQ(taak500(), 1);
    record_.ZetAkkoordKlantTaak(false);
    EXPECT_EQ(taak500(), 0);
}

} // namespace
} // namespace halvorin::testing
