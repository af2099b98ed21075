// The error log in the office database: what a reported error records, the busy flag against a second row,
// and the export, on both engines.

#include "database/office_database_fixture.h"

#include "database/error_log.h"
#include "database/users.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"
#include "foundation/system_information.h"

#include <gmock/gmock.h>

#include <fstream>
#include <stdexcept>
#include <sstream>

namespace halvorin::testing {
namespace {

class FoutlogTest : public KantoorDatabaseTest {
protected:
    ado::QueryResult Rijen()
    {
        return Module().Verbinding()->Query(
            "SELECT Foutmelding, WelkProgramma, VersieNr, SubForm, ActiveDialog, DocumentID, Bestandsnaam,"
            " ComputerName, GebruikerID FROM HlvFoutMeldingen ORDER BY ID",
            {});
    }
    std::string Lees(const std::string& bestand)
    {
        std::ifstream in(bestand, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_P(FoutlogTest, AReportedErrorBecomesARowWithWhatTheProgramKnows)
{
    THlvDataModule& m = KantoorDatabase();
    ZetProgrammaVersieBron([] { return std::string("22.1.0"); });
    FoutMelding("'Eerste' fout met 'aanhalingstekens'", true);
    ZetProgrammaVersieBron(nullptr);
    auto r = Rijen();
    ASSERT_EQ(1u, r.rows.size());
    const auto& rij = r.rows[0];
    // The quotes at both ends stay: the text is bound, not pasted.
    EXPECT_EQ("'Eerste' fout met 'aanhalingstekens'", rij[0].AsText());
    EXPECT_EQ(GetProgrammaNaam().substr(0, 15), rij[1].AsText());
    EXPECT_EQ("22.1.0", rij[2].AsText());
    // Without a main window its four columns stay empty, and without a user the user column.
    for (int i : {3, 4, 5, 6, 8})
        EXPECT_TRUE(rij[i].IsNull()) << i;
    EXPECT_EQ(GetComputerNaam().substr(0, 15), rij[7].AsText());

    // With a main window, an open return and a user.
    TDataModuleOmgeving& o = m.Omgeving();
    o.HoofdvensterBestaat = [] { return true; };
    o.SubFormNaam = [] { return std::string("VasteGegevensFormMetEenHeelLangeNaam"); };
    o.ActieveDialoogNaam = [] { return std::string("DirecteurDialoog"); };
    o.OpenDocumentID = [] { return std::int64_t{42}; };
    o.OpenBestandsnaam = [] { return std::string("Bakkerij Jansen BV"); };
    m.HuidigeGebruiker.ID = 7;
    const std::string lang(300, 'x');
    FoutMelding(lang, true);
    r = Rijen();
    ASSERT_EQ(2u, r.rows.size());
    const auto& tweede = r.rows[1];
    EXPECT_EQ(OpPostgres() ? lang : lang.substr(0, 255), tweede[0].AsText());
    EXPECT_EQ("VasteGegevensFormMetEenHe", tweede[3].AsText());
    EXPECT_EQ("DirecteurDialoog", tweede[4].AsText());
    EXPECT_EQ(42, tweede[5].AsInteger());
    EXPECT_EQ("Bakkerij Jansen BV", tweede[6].AsText());
    EXPECT_EQ(7, tweede[8].AsInteger());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(FoutlogTest, AFailingInsertIsShownOnceAndWritesNoSecondRow)
{
    THlvDataModule& m = KantoorDatabase();
    if (OpPostgres())
        Sql("ALTER TABLE HlvFoutMeldingen ADD CONSTRAINT geen_rijen CHECK (ID < 0)");
    else
        Sql("CREATE TRIGGER geen_rijen BEFORE INSERT ON HlvFoutMeldingen BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    FoutMelding("Iets ging mis", true);
    EXPECT_EQ(0, Aantal("HlvFoutMeldingen"));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_FALSE(m.FoutmeldingBezig);

    // While a row is being written a further call answers false at once.
    m.FoutmeldingBezig = true;
    EXPECT_FALSE(InsertFoutmelding(m, "p", "1", "tekst", 44000));
    m.FoutmeldingBezig = false;
    EXPECT_EQ(1u, scherm_->Meldingen().size());
}

// Reported inside a transaction that is then rolled back: the row is written once the transaction has ended, so
// the rollback does not take it along, and the message is shown from there too, not inside.
TEST_P(FoutlogTest, AnErrorReportedInsideATransactionIsRecordedAfterItsEndAndOutlivesItsRollback)
{
    KantoorDatabase();
    scherm_->Wis();
    try {
        THlvTransactie transactie;
        FoutMelding("Binnen de transactie");
        EXPECT_EQ(0, Aantal("HlvFoutMeldingen"));
        throw std::runtime_error("terug");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(scherm_->Meldingen().empty());
    VoerUitNaTransacties();
    auto r = Rijen();
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_EQ("Binnen de transactie", r.rows[0][0].AsText());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Binnen de transactie", scherm_->Meldingen()[0].tekst);
}

// The program ends while an error waits for a transaction's end (the loop that would come back to it is gone):
// the module writes what waited once it has rolled the transaction back, before it lets go of its connection.
TEST_P(FoutlogTest, AnErrorWaitingForATransactionIsWrittenWhenTheModuleEndsFirst)
{
    KantoorDatabase().BeginTransaction();
    FoutMelding("Bij het afsluiten", true);
    EXPECT_TRUE(WachtOpTransacties());
    module_.reset();
    EXPECT_FALSE(WachtOpTransacties());
    auto r = Rijen();
    ASSERT_EQ(2u, r.rows.size());
    EXPECT_EQ("Bij het afsluiten", r.rows[0][0].AsText());
    EXPECT_EQ("Er zijn nog openstaande transacties: TransActionlevel = 1", r.rows[1][0].AsText());
}

TEST_P(FoutlogTest, ExportIsNewestFirstWithQuotedFields)
{
    THlvDataModule& m = KantoorDatabase();
    const std::string bestand = map_.filePath("fouten.csv").toStdString();
    ExporteerFoutmeldingen(bestand);
    EXPECT_EQ("", Lees(bestand));

    THlvGebruikerRec g;
    g.Gebruikersnaam = "jan";
    g.GebrAchternaam = "Jansen";
    BergGebruiker(g);
    m.HuidigeGebruiker.ID = g.ID;
    ASSERT_TRUE(InsertFoutmelding(m, "Halvorin", "22.1", "Oud", 44000.5));
    m.HuidigeGebruiker.ID = 0;
    ASSERT_TRUE(InsertFoutmelding(m, "Halvorin", "22.1", "Nieuw \"zo\"\r\nregel twee caf\xE9", 44001.25));
    ExporteerFoutmeldingen(bestand);
    const std::string tekst = Lees(bestand);
    const auto eerste = tekst.find("\r\n");
    ASSERT_NE(std::string::npos, eerste);
    const std::string regel1 = tekst.substr(0, eerste);
    const std::string regel2 = tekst.substr(eerste + 2, tekst.size() - eerste - 4);
    EXPECT_THAT(regel1, ::testing::MatchesRegex("\"[0-9]+\";\"19-06-2020 06:00:00\";\"Nieuw \"\"zo\"\"regel twee caf\";"
                                                "\"Halvorin\";\"22.1\";\"\";\"\";\"\";\"\";\"[^\"]*\";\"\""));
    EXPECT_THAT(regel2, ::testing::EndsWith(";\"Jansen\""));
    EXPECT_THAT(regel2, ::testing::HasSubstr(";\"18-06-2020 12:00:00\";\"Oud\";"));
    EXPECT_EQ("\r\n", tekst.substr(tekst.size() - 2));
}

TEST(CsvVeld, KeepsPrintableCharactersTrimsAndDoublesQuotes)
{
    EXPECT_EQ("\"\"", CsvVeld(""));
    EXPECT_EQ("\"ab c\"", CsvVeld("  a\r\n\tb c  "));
    EXPECT_EQ("\"Caf\"", CsvVeld("Caf\xE9"));
    EXPECT_EQ("\"zeg \"\"ja\"\"\"", CsvVeld("zeg \"ja\""));
    EXPECT_EQ("\"a;b~\"", CsvVeld("a;b~\x7F"));
}

HALVORIN_BEIDE_ENGINES(FoutlogTest);

} // namespace
} // namespace halvorin::testing
