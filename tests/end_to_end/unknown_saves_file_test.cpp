// The file in which the program leaves the saves whose outcome was not known when it closed, as a user may find it
// changed by hand, by another program or by a broken disk: the next start and close on an office server read
// nothing outside the saves' marks and delete nothing, end no session, tell at most one message, and leave only
// what is still to be told in the file.

#include "office_group_server.h"
#include "program_start.h"

#include "database/unknown_saves.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "platform/ado/ado_connection.h"

#include <QElapsedTimer>
#include <QLockFile>

#include <libpq-fe.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace halvorin::testing {
namespace {

class OnbekendeOpslagenBestand : public TProgrammaOpKantoor<> {
protected:
    void TearDown() override
    {
        TProgrammaStart<>::TearDown();
        levend_.reset();
        RuimKantoorOp();
    }

    std::int64_t Aantal(const std::string& sql) { return db_->Query(sql, {}).rows.at(0).at(0).AsInteger(); }
    // Whether the server still runs the session of that process and start, idle inside its transaction.
    bool LeeftInTransactie(std::int64_t proces, const std::string& start)
    {
        return Aantal("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'idle in transaction' AND pid = " +
                      std::to_string(proces) + " AND extract(epoch FROM backend_start)::text = '" + start + "'") == 1;
    }
    static std::string Lees(const std::string& pad)
    {
        std::ifstream in(TekstNaarPad(pad), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    struct Sluit {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, Sluit> levend_;
};

// A table of lines: the faults of the lines an earlier version read (another table and column named in the
// line; a live session of the same login, idle in its transaction), a line in the program's own form that
// names another table, or a live session with a secret not its own, or a colleague's mark (any login reads
// them), a malformed line, binary bytes, a name of ten megabytes, a hundred thousand lines, and a line of another
// database that waits for that database. The lines of the earlier version, and the colleague's mark, are told as
// saves whose outcome cannot be found out; nothing of them is looked up or deleted.
TEST_F(OnbekendeOpslagenBestand, ALineNeitherShapesAStatementNorEndsASessionAndTheStartTellsOnce)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    ASSERT_FALSE(HasFatalFailure());
    db_->Execute("UPDATE HlvBedrijven SET Telefoon = '0201234567'", {});
    const std::string bedrijven = "SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '0201234567'";
    ASSERT_EQ(1, Aantal(bedrijven));
    SluitHoofd();

    // Another program of the same login, idle inside its transaction (on a connection of the client library's
    // own: one of this process's connections with an open transaction would hold the program's messages).
    const std::string poort = pg_.port;
    const char* sleutels[] = {"host", "port", "dbname", "user", "password", "application_name", nullptr};
    const char* waarden[] = {pg_.host.c_str(), poort.c_str(),          database_.c_str(), pg_.user.c_str(),
                             pg_.password.c_str(), "Halvorin-ander", nullptr};
    levend_.reset(PQconnectdbParams(sleutels, waarden, 0));
    ASSERT_EQ(CONNECTION_OK, PQstatus(levend_.get())) << PQerrorMessage(levend_.get());
    const auto vraag = [&](const char* sql) {
        PGresult* r = PQexec(levend_.get(), sql);
        const std::string waarde = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return waarde;
    };
    vraag("BEGIN");
    EXPECT_EQ("1", vraag("SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '0201234567'"));
    const std::int64_t proces = std::stoll(vraag("SELECT pg_backend_pid()"));
    const std::string start =
        vraag("SELECT extract(epoch FROM backend_start)::text FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    const std::string naam = vraag("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    ASSERT_TRUE(LeeftInTransactie(proces, start));

    const std::string database = pg_.host + ":" + pg_.port + "/" + database_;
    const std::string pid = std::to_string(proces);
    const std::string geheim = "0123456789abcdef0123456789abcdef";
    const std::string merk = "fedcba9876543210fedcba9876543210";
    auto regel = [&](const std::string& db, const std::string& aangifte, const std::string& commit) {
        return db + '\x1F' + aangifte + '\x1F' + commit + "\n";
    };
    const std::string andereDatabase =
        regel("127.0.0.1:1/elders", "Elders 2021",
              "commit2\topslagmerkrij\t12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t");
    std::string inhoud = andereDatabase;
    // As the earlier version read them: another table and column with a value as the mark, and a live session.
    inhoud += regel(database, "Telefoon 2021", pid + "\t" + start + "\tHlvBedrijven\t\tTelefoon\t0\t1\t0201234567\t");
    inhoud += regel(database, "Sessie 2021", pid + "\t" + start + "\tHlvOpslagMerken\t\tMerk\t0\t1\t" + merk + "\t");
    // In the program's own form: a place it never writes to; the live session with another secret, or with
    // the name the server shows for it in place of the secret.
    inhoud += regel(database, "Bedrijven 2021",
                    "commit2\tHlvBedrijven\t" + pid + "\t" + start + "\t" + geheim + "\t0\t0201234567\t");
    inhoud += regel(database, "Levend 2021",
                    "commit2\topslagmerkrij\t" + pid + "\t" + start + "\t" + geheim + "\t0\t" + merk + "\t");
    inhoud += regel(database, "Levend 2022",
                    "commit2\topslagmerkrij\t" + pid + "\t" + start + "\t" + geheim + "\t0\t" + geheim + "\t");
    inhoud += regel(database, "Naam 2021",
                    "commit2\topslagmerkrij\t" + pid + "\t" + start + "\t" + naam + "\t0\t" + merk + "\t");
    // A colleague's mark, as his session wrote its row.
    const std::string collegaMerk = "00112233445566778899aabbccddeeff";
    db_->Execute("INSERT INTO HlvOpslagMerkRijen (Merk, DocumentID) VALUES (?, 0)", {ado::Value(collegaMerk)});
    const std::string collega = "SELECT COUNT(*) FROM HlvOpslagMerkRijen WHERE Merk = '" + collegaMerk + "'";
    inhoud += regel(database, "Collega 2021",
                    "commit2\topslagmerkrij\t" + pid + "\t" + start + "\t" + geheim + "\t0\t" + collegaMerk + "\t");
    inhoud += regel(database, "Rommel 2021", "kapot");
    inhoud += std::string("\x00\x01\xFF\xFE binair\x1F\x1F\x07", 16) + "\n";
    inhoud += regel(database, std::string(10 * 1024 * 1024, 'N'),
                    "commit2\topslagmerkrij\t12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t");
    for (int i = 0; i < 100000; ++i)
        inhoud += regel(database, "Veel " + std::to_string(i),
                        "commit2\topslagmerkrij\t" + pid + "\t" + start + "\t" + geheim + "\t0\t" + merk + "\t");
    const std::string bestand = halvorin::OnbekendeOpslagenBestand();
    {
        std::ofstream uit(TekstNaarPad(bestand), std::ios::binary);
        uit << inhoud;
    }

    gebruiker_.meldingen.clear();
    QElapsedTimer klok;
    klok.start();
    Start(false);
    const qint64 ms = klok.elapsed();
    std::vector<std::string> gezegd;
    for (const std::string& m : gebruiker_.meldingen)
        if (m.find("gaf de databaseserver geen antwoord, en") != std::string::npos)
            gezegd.push_back(m);
    std::fprintf(stderr, "[ cijfer   ] a start over a file of %zu bytes: %lld ms, %zu messages of it\n",
                 inhoud.size(), static_cast<long long>(ms), gezegd.size());
    // Once, for the two lines in the program's own form that name a place of its own: the session they name is
    // not the one of their secret, and their marks are nowhere, so those saves were not stored. The lines of the
    // earlier version and the colleague's mark in the same message, as not knowable. Nothing of the other lines is
    // told.
    ASSERT_EQ(1u, gezegd.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    for (const char* niet : {"Levend 2021", "Levend 2022"})
        EXPECT_NE(std::string::npos,
                  gezegd[0].find("\r\n" + std::string(niet) + ": Nagegaan is dat de aangifte toen niet is opgeslagen"))
            << gezegd[0];
    for (const char* onbekend : {"Telefoon 2021", "Sessie 2021", "Collega 2021"})
        EXPECT_NE(std::string::npos,
                  gezegd[0].find("\r\n" + std::string(onbekend) +
                                 ": Of de aangifte toen is opgeslagen, kan het programma niet nagaan"))
            << gezegd[0];
    for (const std::string& m : gezegd) {
        EXPECT_EQ(std::string::npos, m.find("wel is opgeslagen")) << m;
        for (const char* stil : {"Bedrijven 2021", "Rommel 2021", "NNNN", "Elders"})
            EXPECT_EQ(std::string::npos, m.find(stil)) << m;
        EXPECT_LT(m.size(), 2000u);
    }
    EXPECT_TRUE(LeeftInTransactie(proces, start));
    EXPECT_EQ(1, Aantal(bedrijven));
    // What was told or dropped is gone from the file; the other database's line waits for that database.
    EXPECT_EQ(andereDatabase, Lees(bestand));
    // The dropped lines are in the log, not on the screen.
    const std::string log = Lees(GetLogBestandsNaam());
    EXPECT_NE(std::string::npos, log.find("OnbekendeOpslagen.txt: regel")) << log.substr(0, 2000);

    // The close deletes nothing outside the saves' marks, not the colleague's mark, and ends nothing.
    SluitHoofd();
    EXPECT_EQ(1, Aantal(collega));
    EXPECT_EQ(1, Aantal(bedrijven));
    EXPECT_TRUE(LeeftInTransactie(proces, start));
    EXPECT_EQ("1", vraag("SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '0201234567'"));
    EXPECT_EQ(CONNECTION_OK, PQstatus(levend_.get()));
    vraag("ROLLBACK");
    EXPECT_EQ(andereDatabase, Lees(bestand));
}

// Two programs of one user: while one holds the file (it reads, looks up and rewrites it), the other's start
// leaves it as it is and tells nothing of it; its next start tells the line once, and the file is empty then. A
// line of the earlier version is told without a look, as a save whose outcome cannot be found out.
TEST_F(OnbekendeOpslagenBestand, AStartWhileAnotherProgramHoldsTheFileLeavesItsLinesForTheNextStart)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SluitHoofd();
    const std::string database = pg_.host + ":" + pg_.port + "/" + database_;
    const std::string inhoud = database + '\x1F' + "Vorige versie 2021" + '\x1F' +
                               "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\tfedcba9876543210fedcba9876543210\t\n";
    const std::string bestand = halvorin::OnbekendeOpslagenBestand();
    {
        std::ofstream uit(TekstNaarPad(bestand), std::ios::binary);
        uit << inhoud;
    }
    const auto gezegd = [&] {
        std::size_t n = 0;
        for (const std::string& m : gebruiker_.meldingen)
            n += m.find("Vorige versie 2021") != std::string::npos;
        return n;
    };
    {
        QLockFile ander(QString::fromStdString(TekstNaarPad(bestand + ".lock").string()));
        ASSERT_TRUE(ander.tryLock(0));
        gebruiker_.meldingen.clear();
        Start(false);
        EXPECT_EQ(0u, gezegd()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(inhoud, Lees(bestand));
        SluitHoofd();
        EXPECT_EQ(inhoud, Lees(bestand));
    }
    gebruiker_.meldingen.clear();
    Start(false);
    ASSERT_EQ(1u, gezegd()) << ::testing::PrintToString(gebruiker_.meldingen);
    for (const std::string& m : gebruiker_.meldingen) {
        if (m.find("Vorige versie 2021") != std::string::npos) {
            EXPECT_NE(std::string::npos, m.find("kan het programma niet nagaan")) << m;
        }
    }
    SluitHoofd();
    EXPECT_FALSE(std::filesystem::exists(TekstNaarPad(bestand)));
}

} // namespace
} // namespace halvorin::testing
