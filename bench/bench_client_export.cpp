// links: online database platform_ado foundation
// The client export (ExportKlantenXml) over 2,000 clients (half persons, half companies), each with its 2021
// extension row and one calculated fiscal card, on each engine. Prints the median time of a whole export.
// Targets: under 1 s on SQLite and under 2 s on PostgreSQL.
// PostgreSQL runs when the test server's environment (scripts/pg-test-server) is set.

#include "sqlite_office_bench.h"
#include "database/assessments.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/schema_upgrade.h"
#include "database/transactions.h"
#include "foundation/user_interaction.h"
#include "online/client_export.h"

#include <QTemporaryDir>

using namespace halvorin;

namespace {

constexpr int kKlanten = 2000;

std::string Nummer(int i)
{
    // Nine digits passing the eleven test: eight digits and their check digit.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d", 10000000 + i * 7);
    std::string s = buf;
    for (int c = 0; c <= 9; ++c) {
        int som = 0;
        const std::string t = s + char('0' + c);
        for (int k = 0; k < 8; ++k)
            som += (t[k] - '0') * (9 - k);
        som -= t[8] - '0';
        if (som % 11 == 0)
            return t;
    }
    return {};
}

std::string Vul()
{
    std::string ids;
    THlvTransactie transactie;
    for (int i = 1; i <= kKlanten; ++i) {
        HlvKlantenRec k;
        k.Flag = 1;
        k.Klantnummer = "K" + std::to_string(i);
        k.DatumKlantSinds = "01012020";
        HlvAdressenRec a;
        a.StraatPostbus = "Dorpsstraat";
        a.Huisnr = std::to_string(i);
        a.Postcode = "1234 AB";
        a.Plaats = "Echt";
        if (i % 2) {
            k.TypeKlant = "p";
            HlvPersonenRec p;
            p.Achternaam = "Jansen" + std::to_string(i);
            p.SoFiNummer = Nummer(i);
            p.GeboorteDatum = "01021970";
            SavePersoon(k, p, a);
        } else {
            k.TypeKlant = "v";
            HlvBedrijvenRec b;
            b.Bedrijfsnaam = "Bedrijf " + std::to_string(i);
            b.FiNummer = Nummer(i);
            b.BetaaltVPB = 1;
            HlvAdressenRec post;
            SaveBedrijf(k, b, a, post);
        }
        UitschatveldenRec r;
        r.KlantID = k.ID;
        r.Jaar = 2021;
        r.UitstelStatus = 1;
        BergUitSchatVelden(r);
        THlvAanslagRec s;
        s.KlantID = k.ID;
        s.Jaar = 2021;
        s.AanslagCode = "CALC";
        s.BelastingSoort = i % 2 ? 110 : 200;
        s.BelastingExt = 1000 + i;
        BergAanslag(s);
        ids += (ids.empty() ? "" : ",") + std::to_string(k.ID);
    }
    return ids;
}

} // namespace

int main()
{
    QTemporaryDir map;
    bench::PriveMappen(map);
    ScopedRecordingInteraction scherm;
    bench::OpBeideEngines([&](THlvDataModule& m, const char* engine) {
        m.HuidigeGebruiker.Gebruikersnaam = std::string(engine) == "SQLite" ? "Algemeen" : bench::ServerBeheerder().user;
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("%-12s schema failed\n", engine);
            for (const auto& x : scherm->Meldingen())
                std::printf("  %s\n", x.tekst.c_str());
            return;
        }
        const std::string ids = Vul();
        const std::string bestand = map.filePath("klanten.xml").toStdString();
        std::vector<double> tijden;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            if (!ExportKlantenXml(ids, bestand, "1.0", "Kelvra 2022")) {
                std::printf("%-12s export failed\n", engine);
                return;
            }
            tijden.push_back(bench::Ms(start));
        }
        std::printf("%-12s ExportKlantenXml %d clients: %.0f ms (median of 5)\n", engine, kKlanten,
                    bench::Mediaan(tijden));
    });
    return 0;
}
