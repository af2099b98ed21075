// links: filing database platform_ado foundation returnmodel
// The status update of the sendings after the filing module has run: UpdateVerzendStatussen over 1,000
// sendings with BijwerkenNodig of mixed program codes and statuses (accepted and refused returns, approvals,
// accepted VAT returns and provisional-assessment requests), each in its own transaction, in an office
// database of 1,000 company clients with their returns and client-year rows. On an SQLite file and, when its
// HALVORIN_TEST_PG* variables are set, on the PostgreSQL test server. The target is under 2 s on SQLite.

#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "filing/send_file_store.h"
#include "filing/sendings_database.h"
#include "filing/status_processing.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

using bench::Ms;

// Also the number of sendings and of rows per table: row i in each table below belongs to client
// i, and only HlvUitSchatVelden gets two rows per client.
constexpr int kKlanten = 1000;
constexpr int kPerStatement = 200;

// Builds the whole office in the database of `m` and then times a single call of
// UpdateVerzendStatussen on it. `engine` picks the user name and labels the output. When the
// schema cannot be made it reports that and returns without a measurement, so the run on another
// engine can still go on.
void Meet(THlvDataModule& m, const char* engine)
{
    // `engine` is a plain char pointer; without the std::string the comparison would be one of
    // addresses, not of text. The name is set before BijwerkenNaVerbinden runs.
    m.HuidigeGebruiker.Gebruikersnaam =
        std::string(engine) == "SQLite" ? "Algemeen" : bench::Omgeving("HALVORIN_TEST_PGUSER");
    if (!BijwerkenNaVerbinden(m)) {
        std::printf("%-10s schema could not be made\n", engine);
        return;
    }
    ado::Connection& v = *m.Verbinding();
    v.Execute("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('an', 'An de Vries', 1)", {});
    // The highest ID is that of the user just inserted, as long as IDs ascend and nothing else
    // writes to the table.
    m.HuidigeGebruiker.ID = v.Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger();
    v.Execute("INSERT INTO HlvZVM (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
              "VALUES ('Zendmodule', 'zvm', 'Standaardopslagtabel', 'Standaardopslagtabel', 1, 1)",
              {});
    const std::int64_t zvm = v.Query("SELECT MAX(ID) FROM HlvZVM", {}).rows[0][0].AsInteger();
    // Read before the clients are inserted. MAX over an empty table gives NULL, which COALESCE
    // turns into 0.
    const std::int64_t basis =
        v.Query("SELECT COALESCE(MAX(ID), 0) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    // Relies on the clients getting consecutive IDs in insertion order: with basis 0, i = 0 is
    // client 1 and i = 999 is client 1000.
    const auto klant = [basis](int i) { return basis + i + 1; };
    // Nine digits for each i used here, 100000000 to 100000999. The company and its sending both
    // take their number from this function, so they agree.
    const auto fi = [](int i) { return std::to_string(100000000 + i); };
    // One transaction holds the bulk rows. It must be committed before the measurement, because
    // the update commits each sending by itself.
    v.BeginTrans();
    bench::VoegRijenToe(v, "INSERT INTO HlvKlanten (Klantnummer, Flag, TypeKlant)", 3, kKlanten,
                        kPerStatement, [](int i, std::vector<ado::Value>& w) {
                            w.emplace_back(std::to_string(i + 1));
                            w.emplace_back(1);
                            w.emplace_back(std::string("b"));
                        });
    bench::VoegRijenToe(v, "INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam)", 3, kKlanten,
                        kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                            w.emplace_back(klant(i));
                            w.emplace_back(fi(i));
                            w.emplace_back("Bedrijf " + std::to_string(i));
                        });
    for (const int jaar : {2020, 2021})
        bench::VoegRijenToe(v,
                            "INSERT INTO HlvUitSchatVelden (KlantID, Jaar, Flag, DatumInvoer, DatumMutatie)",
                            5, kKlanten, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                                w.emplace_back(klant(i));
                                w.emplace_back(jaar);
                                w.emplace_back(1);
                                w.push_back(ado::Value::DatumTijd(44500.5));
                                w.push_back(ado::Value::DatumTijd(44500.5));
                            });
    // Year 2021, period 40, kind 4 and sub-number 0 are the values that four of the five kinds of
    // sending carry too; the VAT sendings differ in kind, period and sub-number.
    bench::VoegRijenToe(
        v,
        "INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID, "
        "HuidigeTaakCode)",
        7, kKlanten, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
            w.emplace_back(klant(i));
            w.emplace_back(2021);
            w.emplace_back(40);
            w.emplace_back(4);
            w.emplace_back(0);
            w.emplace_back(0);
            w.emplace_back(500);
        });
    // Sub-number 1 matches the VAT sendings. The last period stored here is 3, and those sendings
    // are for period 6, so they lie beyond it.
    bench::VoegRijenToe(
        v, "INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, LaatsteBTWperiode, DatumInvoer, DatumMutatie)",
        6, kKlanten, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
            w.emplace_back(klant(i));
            w.emplace_back(2021);
            w.emplace_back(1);
            w.emplace_back(3);
            w.push_back(ado::Value::DatumTijd(44500.5));
            w.push_back(ado::Value::DatumTijd(44500.5));
        });
    // Five kinds in turn: accepted return, refused return, client approval, accepted VAT return, accepted
    // provisional-assessment request.
    static const int kProgramma[] = {206, 206, 206, 196, 201};
    // Parallel to kProgramma and kMiddel: one index describes one kind, so a new kind needs an
    // entry in all three and a new divisor for `s` below.
    static const int kStatus[] = {170, 180, 40, 170, 170};
    static const int kMiddel[] = {4, 4, 4, 3, 4};
    bench::VoegRijenToe(
        v,
        "INSERT INTO HlvVerzendInfo (BerichtGUID, ZvmID, FiNummer, KlantID, Jaar, BelastingMiddel, Periode, "
        "SubNummer, Runnummer, VerzendMedium, Blobtabel, WelkProgramma, VerzendStatus, DatumVerzonden, "
        "DatumBevestigd, Gearchiveerd, Flag, BijwerkenNodig)",
        18, kKlanten, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
            // 1,000 sendings give 200 of each kind. For example i = 8 gives s = 3: program 196,
            // status 170, kind 3, period 6, sub-number 1. The values that follow must keep the
            // order of the 18 columns named above.
            const int s = i % 5;
            w.emplace_back("MSG-" + std::to_string(i));
            w.emplace_back(zvm);
            w.emplace_back(fi(i));
            w.emplace_back(klant(i));
            w.emplace_back(2021);
            w.emplace_back(kMiddel[s]);
            w.emplace_back(s == 3 ? 6 : 40);
            w.emplace_back(s == 3 ? 1 : 0);
            w.emplace_back(1);
            w.emplace_back(std::string("d"));
            w.emplace_back(std::string("Standaardopslagtabel"));
            w.emplace_back(kProgramma[s]);
            w.emplace_back(kStatus[s]);
            // Spread over 30 days, with the confirmation 0.6 day after the sending: i = 29 gives
            // 44659.4 and 44660.0.
            w.push_back(ado::Value::DatumTijd(44630.4 + i % 30));
            w.push_back(ado::Value::DatumTijd(44631.0 + i % 30));
            w.push_back(ado::Value(false));
            w.emplace_back(1);
            w.push_back(ado::Value(true));
        });
    v.CommitTrans();

    const auto start = std::chrono::steady_clock::now();
    // Counts the processor time of this process only: SQLite's work is in it, that of a PostgreSQL
    // server is not.
    const std::clock_t cpuStart = std::clock();
    const int gedaan = UpdateVerzendStatussen(0);
    const double ms = Ms(start);
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Queried after both clocks are read, so it costs the measurement nothing. The build above
    // inserts no status lines itself.
    const std::int64_t regels = v.Query("SELECT COUNT(*) FROM HlvStatusRegel", {}).rows[0][0].AsInteger();
    // Each sending commits on its own; on a busy disk the wall time is mostly the wait for those commits, so
    // the processor time of this program is printed beside it.
    std::printf("%-10s UpdateVerzendStatussen: %4d of %d sendings in %7.0f ms (processor %5.0f ms)   "
                "(%lld status lines, %zu errors)\n",
                engine, gedaan, kKlanten, ms, cpuMs, static_cast<long long>(regels),
                StatusFoutLijst().size());
    // At most three messages are shown; the line above gives the full count.
    for (std::size_t i = 0; i < StatusFoutLijst().size() && i < 3; ++i)
        std::printf("           %s\n", StatusFoutLijst()[i].c_str());
    // The list outlives this call, so it is emptied to let the next engine's count start from
    // zero.
    StatusFoutLijst().clear();
}

} // namespace

// Returns 0 even when a schema fails or sendings are skipped; the printed lines are the result.
int main()
{
    ScopedRecordingInteraction scherm;
    // A fixed day, 1 April 2022, keeps the outcome independent of the date on which the benchmark
    // runs.
    InstalleerVerzendKlok([] { return CodeerDatum(2022, 4, 1); });
    // Declared here so that the folder lasts through the runs on both engines; its destructor
    // removes it.
    QTemporaryDir map;
    bench::PriveMappen(map);
    bench::OpBeideEngines(Meet);
    return 0;
}
