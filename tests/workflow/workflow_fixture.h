#pragma once

// An office database on both engines with what the workflow tests need: users, company clients, returns
// with their task rows and status lines (codes and next tasks from the seeded status table), year records,
// and the central and local settings files in the test's temporary folder.

#include "database/office_database_fixture.h"

#include "database/return_info.h"
#include "foundation/ini_file.h"
#include "workflow/planning_settings.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {

// The central and local settings files; the central one may be missing or read-only.
class TestInstellingenBestanden final : public TInstellingenBestanden {
public:
    TIniFile* NetwerkIni() override { return netwerk.get(); }
    TIniFile* LokaleIni() override { return lokaal.get(); }
    bool NetwerkIniSchrijfbaar() override { return schrijfbaar; }

    std::unique_ptr<TIniFile> netwerk;
    std::unique_ptr<TIniFile> lokaal;
    bool schrijfbaar = true;
};

// Installs the two files of a folder for the lifetime of the object and resets the planning settings.
class InstellingenInMap {
public:
    explicit InstellingenInMap(const std::string& map, bool metNetwerk = true)
        : netwerkNaam(map + "/HalvorinNetwerk.ini"), lokaalNaam(map + "/HalvorinLokaal.ini")
    {
        std::ofstream(netwerkNaam, std::ios::app).flush();
        std::ofstream(lokaalNaam, std::ios::app).flush();
        if (metNetwerk)
            bestanden.netwerk = std::make_unique<TIniFile>(netwerkNaam);
        bestanden.lokaal = std::make_unique<TIniFile>(lokaalNaam);
        vorige_ = InstalleerInstellingenBestanden(&bestanden);
        PlanningInstellingen() = TPlanningInstellingen{};
    }
    ~InstellingenInMap()
    {
        InstalleerInstellingenBestanden(vorige_);
        PlanningInstellingen() = TPlanningInstellingen{};
    }
    InstellingenInMap(const InstellingenInMap&) = delete;
    InstellingenInMap& operator=(const InstellingenInMap&) = delete;

    // Writes a value straight into a file, as another workstation would.
    static void Zet(const std::string& bestand, const std::string& sectie, const std::string& sleutel,
                    const std::string& waarde)
    {
        TIniFile(bestand).WriteString(sectie, sleutel, waarde);
    }

    std::string netwerkNaam;
    std::string lokaalNaam;
    TestInstellingenBestanden bestanden;

private:
    TInstellingenBestanden* vorige_ = nullptr;
};

class WerkstroomTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        instellingen_ = std::make_unique<InstellingenInMap>(map_.path().toStdString());
    }
    void TearDown() override
    {
        instellingen_.reset();
        KantoorDatabaseTest::TearDown();
    }

    std::int64_t Waarde(const std::string& sql)
    {
        const auto r = Module().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsInteger();
    }
    std::int32_t LaatsteID(const std::string& tabel)
    {
        return static_cast<std::int32_t>(Waarde("SELECT MAX(ID) FROM " + tabel));
    }

    std::int32_t Gebruiker(const std::string& naam)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES (?, ?, 1)", {naam, naam});
        return LaatsteID("HlvGebruikers");
    }

    // A company client liable to VpB with its name.
    std::int32_t Klant(const std::string& naam)
    {
        Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'v')");
        const std::int32_t id = LaatsteID("HlvKlanten");
        Sql("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam) VALUES (?, ?)", {id, naam});
        return id;
    }

    std::int32_t Aangifte(std::int32_t klant, std::int32_t jaar, std::int32_t middel = 4,
                          std::int32_t periode = 40, std::int32_t sub = 0, std::int32_t taak = 100)
    {
        THlvAangifteInfoRec rec;
        rec.KlantID = klant;
        rec.Jaar = jaar;
        rec.Periode = periode;
        rec.BelastingMiddel = middel;
        rec.SubNummer = sub;
        rec.HuidigeTaakCode = taak;
        BergAangifteInfo(rec);
        return rec.ID;
    }

    void Taak(std::int32_t aangifte, std::int32_t code, bool in, std::int32_t wie = 0,
              const std::string& datum = {}, std::int32_t werklast = 0)
    {
        THlvTaakRec t;
        t.AangifteID = aangifte;
        t.TaakCode = code;
        t.InWorkFlow = in;
        t.ToegewezenAanID = wie;
        t.PlanningsDatum = datum;
        t.Werklast = werklast;
        BergTaak(t);
    }

    std::int64_t TaakVeld(std::int32_t aangifte, int code, const std::string& veld)
    {
        return Waarde("SELECT " + veld + " FROM HlvTaken WHERE AangifteID = " + std::to_string(aangifte) +
                      " AND TaakCode = " + std::to_string(code));
    }
    std::int64_t HuidigeTaak(std::int32_t aangifte)
    {
        return Waarde("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = " + std::to_string(aangifte));
    }
    // The status codes of the return's lines, oldest first.
    std::vector<std::int64_t> StatusCodes(std::int32_t aangifte)
    {
        std::vector<std::int64_t> codes;
        for (const auto& rij : Module()
                                   .Verbinding()
                                   ->Query("SELECT StatusCode FROM HlvStatusRegel WHERE AangifteID = ? ORDER BY ID",
                                           {aangifte})
                                   .rows)
            codes.push_back(rij[0].AsInteger());
        return codes;
    }

    std::unique_ptr<InstellingenInMap> instellingen_;
};

} // namespace halvorin::testing
