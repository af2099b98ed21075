// links: database platform_ado foundation
// Building an SQLite table again to add a foreign key (the rebuild that stands in for ALTER TABLE ADD
// CONSTRAINT), on HlvUitSchatVelden holding 50,000 rows, against a plain INSERT ... SELECT copy of the same
// rows into a new table of the same layout in the same run. Prints the medians and their ratio.

#include "database/data_module.h"
#include "database/schema_operations.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"
#include "database/table_definition.h"
#include "foundation/user_interaction.h"

#include "sqlite_office_bench.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

constexpr int kKlanten = 5000;
constexpr int kJaren = 10;

} // namespace

int main()
{
    QTemporaryDir map;
    ScopedRecordingInteraction scherm;
    const std::string bestand = map.filePath("kantoor.db").toStdString();
    THlvDataModule m;
    bench::MaakSqliteKantoor(m, bestand);
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        maker.maak(1);
    ado::Connection& v = *m.Verbinding();

    v.BeginTrans();
    for (int k = 1; k <= kKlanten; ++k)
        v.Execute("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES (?, 1)", {std::to_string(k)});
    for (int k = 1; k <= kKlanten; ++k)
        for (int j = 0; j < kJaren; ++j)
            v.Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, UitstelRegeling, PlanMaand, OpmerkingUS,"
                      " DatumInvoer, DatumMutatie) VALUES (?, ?, 'e', 5, 'Opmerking bij de klant', ?, ?)",
                      {k, 2012 + j, ado::Value::DatumTijd(44000.5), ado::Value::DatumTijd(44001.25)});
    v.CommitTrans();

    const std::vector<std::string> kolommen{"UitGevraagdDoor", "VaVerzondenDoor", "VaVtPartnerIDNu",
                                            "VaVtPartnerIDVol", "AangOfEcht"};
    std::vector<double> kopie, herbouw;
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        // The plain copy: a new table of the same layout filled with one INSERT ... SELECT, in one transaction
        // with foreign-key enforcement off, as the rebuild copies.
        const std::string naam = "HlvKopie" + std::to_string(i);
        auto start = std::chrono::steady_clock::now();
        v.Execute("PRAGMA foreign_keys = OFF", {});
        v.BeginTrans();
        v.Execute(" CREATE TABLE " + naam + " (" + [&] {
            std::string items;
            for (const std::string& item : DefinitieItems(UitSchatDefinitie(naam)))
                items += (items.empty() ? "" : ",") + item;
            return items;
        }() + ")", {});
        v.Execute("INSERT INTO " + naam + " SELECT * FROM HlvUitSchatVelden", {});
        v.CommitTrans();
        v.Execute("PRAGMA foreign_keys = ON", {});
        kopie.push_back(bench::Ms(start));
        v.Execute("DROP TABLE " + naam, {});

        start = std::chrono::steady_clock::now();
        if (!AddForeignKey("HlvUitSchatVelden", kolommen[i], "HlvGebruikers")) {
            std::printf("rebuild failed: %s\n", m.LaatsteFout.c_str());
            return 1;
        }
        herbouw.push_back(bench::Ms(start));
    }
    const auto rijen = v.Query("SELECT COUNT(*) FROM HlvUitSchatVelden", {}).rows[0][0].AsInteger();
    const double a = bench::Mediaan(herbouw), b = bench::Mediaan(kopie);
    std::printf("HlvUitSchatVelden, %lld rows: rebuild adding a foreign key %.1f ms, INSERT ... SELECT copy %.1f ms, "
                "ratio %.2f (target < 2), medians of %zu runs\n",
                static_cast<long long>(rijen), a, b, a / b, herbouw.size());
    return 0;
}
