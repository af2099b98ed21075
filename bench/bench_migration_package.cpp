// links: online database platform_ado foundation
// The migration package of 10 returns (upload form: returns zip, client data zip, version file, everything
// AES-256 encrypted) on each engine. The return exports stand in for the main window's XML mirror: 400 KB of
// element text each, varied so that it does not compress to nothing. Prints the median time of a whole package.
// Target: under 3 s on SQLite.
// PostgreSQL runs when the test server's environment (scripts/pg-test-server) is set.

#include "sqlite_office_bench.h"
#include "database/client_saving.h"
#include "database/queries.h"
#include "database/schema_upgrade.h"
#include "database/text_scrambler.h"
#include "database/transactions.h"
#include "foundation/user_interaction.h"
#include "online/migration_package.h"

#include <QTemporaryDir>

#include <fstream>
#include <random>

using namespace halvorin;

namespace {

constexpr int kAangiften = 10;

std::string Spiegel(int document)
{
    std::mt19937 toeval(static_cast<unsigned>(document));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Aangifte>\r\n";
    while (xml.size() < 400 * 1024)
        xml += "<Veld nr=\"" + std::to_string(toeval() % 90000) + "\">" + std::to_string(toeval()) + "</Veld>\r\n";
    return xml + "</Aangifte>\r\n";
}

std::string Vul()
{
    std::string ids;
    THlvTransactie transactie;
    for (int i = 1; i <= kAangiften; ++i) {
        HlvKlantenRec k;
        k.Flag = 1;
        k.TypeKlant = "v";
        k.Klantnummer = "K" + std::to_string(i);
        HlvBedrijvenRec b;
        b.Bedrijfsnaam = "Bedrijf " + std::to_string(i);
        b.BetaaltVPB = 1;
        HlvAdressenRec a, post;
        a.Plaats = "Echt";
        SaveBedrijf(k, b, a, post);
        const int doc = 1000 + i;
        ExecSqlParams("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam) VALUES (?, 1, 'Kelvra2022', 'd')",
                      {doc});
        ExecSqlParams("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {k.ID, doc});
        ids += std::to_string(doc) + "\r\n";
    }
    return ids;
}

} // namespace

int main()
{
    QTemporaryDir map;
    bench::PriveMappen(map);
    ScopedRecordingInteraction scherm;
    std::vector<std::string> spiegels;
    for (int i = 1; i <= kAangiften; ++i)
        spiegels.push_back(Spiegel(i));
    bench::OpBeideEngines([&](THlvDataModule& m, const char* engine) {
        m.HuidigeGebruiker.Gebruikersnaam = std::string(engine) == "SQLite" ? "Algemeen" : bench::ServerBeheerder().user;
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("%-12s schema failed\n", engine);
            return;
        }
        const std::string ids = Vul();
        TMigratieOmgeving omgeving;
        omgeving.Programma = "Kelvra 2022";
        omgeving.Versie = "1.0";
        omgeving.ZipWachtwoordInstelling = [] { return VersleutelTekst("bench-wachtwoord-voor-migratie"); };
        omgeving.MaakSaasXML = [&](const std::string& docID, const std::string& doel, std::string&,
                                   const std::string& naam) {
            std::ofstream(doel + naam + ".SaaS.xml", std::ios::binary) << spiegels[std::stoi(docID) - 1001];
            return true;
        };
        const std::string pakket = map.filePath("pakket.smf").toStdString();
        std::vector<double> tijden;
        for (int run = 0; run < 5; ++run) {
            std::atomic<std::uint16_t> voortgang{0};
            std::atomic<bool> annuleren{false};
            std::string fout;
            const auto start = std::chrono::steady_clock::now();
            if (!MaakMigratieBestand(omgeving, pakket, ids, fout, voortgang, annuleren)) {
                std::printf("%-12s package failed: %s\n", engine, fout.c_str());
                return;
            }
            tijden.push_back(bench::Ms(start));
        }
        std::printf("%-12s MaakMigratieBestand %d returns: %.0f ms (median of 5)\n", engine, kAangiften,
                    bench::Mediaan(tijden));
    });
    return 0;
}
