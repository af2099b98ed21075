/*
 * Prepares what the status processing works on and reads back what it did. Set-up replaces the
 * wait function, the source of the storage folders and the clock, and tear-down puts the earlier
 * ones back. The helpers insert rows, partly with plain SQL and partly through the program's own
 * save functions, and hand back the ID or record that links one row to the next. A test that needs
 * folders on disk calls Opslaggebied first, which has the fake module build them and then points
 * the user's settings at them.
 */
#pragma once

// An office database on both engines for the status processing: a user, a company client with its returns,
// client-year rows, sendings with BijwerkenNodig, and a fixed clock (15 March 2022, 10:00). The storage area
// and its lists are made and moved by the fake filing module.

#include "database/office_database_fixture.h"

#include "database/client_year_record.h"
#include "database/return_info.h"
#include "database/sending_info.h"
#include "database/sql_builder.h"
#include "filing/filing_store_links.h"
#include "filing/send_file_store.h"
#include "filing/sendings_database.h"
#include "filing/storage_areas.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>

namespace halvorin::testing {

class StatusVerwerkingTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        // A skip or a fatal failure in the base set-up ends only that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These settings and the error list live outside the fixture, so values left by an earlier
        // test in the same process are dropped first.
        VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        StatusFoutLijst().clear();
        // The replacement records the length and returns at once, so no test really waits. It
        // holds a pointer to this fixture and therefore has to be taken out again in TearDown.
        vorigeWacht_ = InstalleerWachtFunctie([this](int ms, bool) { wachten_.push_back(ms); });
        vorigeMappen_ = InstalleerOpslaggebieden(&ZvmOpslaggebieden());
        vorigeKlok_ = InstalleerVerzendKlok([] { return Nu_(); });
        KantoorDatabase();
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('kees', 1)");
        // Using the row count as the ID holds only while IDs start at 1 and have no gaps, with
        // this user as the last row.
        Module().HuidigeGebruiker.ID = Aantal("HlvGebruikers");
        // This row is the module that Verzending refers to with ZvmID 1, and its table name is the
        // one used there as Blobtabel.
        Sql("INSERT INTO HlvZVM (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
            "VALUES ('Zendmodule', 'zvm', 'Standaardopslagtabel', 'Standaardopslagtabel', 1, 1)");
    }
    void TearDown() override
    {
        InstalleerWachtFunctie(vorigeWacht_);
        InstalleerOpslaggebieden(vorigeMappen_);
        InstalleerVerzendKlok(vorigeKlok_);
        VergeetOpslaggebieden();
        StatusFoutLijst().clear();
        KantoorDatabaseTest::TearDown();
    }

    // Static, because the clock function installed in SetUp captures no object.
    static double Nu_() { return CodeerDatum(2022, 3, 15) + CodeerTijd(10, 0, 0, 0); }
    static double Dag(int j, int m, int d) { return CodeerDatum(j, m, d); }

    // Gives the ID of the row just inserted, provided that IDs rise and nothing else writes to the
    // table in between.
    std::int32_t Laatste(const std::string& tabel)
    {
        return static_cast<std::int32_t>(Int("SELECT MAX(ID) FROM " + tabel));
    }
    // A company client with the fiscal number.
    std::int32_t Bedrijf(const std::string& fiNummer, const std::string& naam = "Bakkerij")
    {
        // The client row comes first because the company row refers to its ID.
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        const std::int32_t klant = Laatste("HlvKlanten");
        Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam) VALUES (?, ?, ?)",
            {ado::Value(klant), ado::Value(fiNummer), ado::Value(naam)});
        return klant;
    }
    // The default year 2021, period 40 and tax kind 4 are the values Verzending fills in, so a
    // return and a sending for the same client belong together unless a test chooses otherwise.
    std::int32_t Aangifte(std::int32_t klant, int jaar = 2021, int periode = 40, int middel = 4, int sub = 0)
    {
        THlvAangifteInfoRec rec;
        rec.KlantID = klant;
        rec.Jaar = jaar;
        rec.Periode = periode;
        rec.BelastingMiddel = middel;
        rec.SubNummer = sub;
        rec.HuidigeTaakCode = 100;
        BergAangifteInfo(rec);
        return rec.ID;
    }
    void KlantJaar(std::int32_t klant, int jaar, const std::string& tabel = kUitSchatVelden)
    {
        UitschatveldenRec rec;
        rec.KlantID = klant;
        rec.Jaar = jaar;
        rec.Tabelnaam = tabel;
        BergUitSchatVelden(rec);
    }
    void EkaOntvanger(const std::string& belastingNummer)
    {
        // The counter gives each row its own order number within a test.
        Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag) VALUES (?, "
            "'123456', ?, " +
                SqlBoolean(true) + ", 1)",
            {ado::Value(++bestelnummer_), ado::Value(belastingNummer)});
    }
    // A stored sending that waits for processing.
    TVerzendInfo Verzending(const std::string& guid, int programma, int status, std::int32_t klant = 0,
                            const std::string& fiNummer = "123456789")
    {
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = guid;
        v.Runnummer = 1;
        v.VerzendStatus = status;
        v.ZvmID = 1;
        v.Blobtabel = "Standaardopslagtabel";
        v.FiNummer = fiNummer;
        v.KlantID = klant;
        v.BelastingMiddel = 4;
        v.Jaar = 2021;
        v.Periode = 40;
        v.WelkProgramma = programma;
        v.VerzendMedium = "d";
        v.Flag = 1;
        // This flag makes the sending wait for processing; without it the record would only be
        // stored.
        v.BijwerkenNodig = true;
        BergVerzendInfo(v);
        return v;
    }
    TVerzendInfo Opnieuw(const std::string& guid)
    {
        // Reads the sending from the database again, since the record returned by Verzending does
        // not follow later changes. A function that returns a value cannot use ASSERT, so when
        // nothing is found the test is marked as failed and goes on with an empty record.
        TVerzendInfo v;
        EXPECT_TRUE(GetVerzendInfoBijGUID(guid, v));
        return v;
    }

    std::int64_t Int(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        // No row and a NULL both give 0, as with MAX(ID) on an empty table, so a 0 does not prove
        // that a row exists. Tekst and Datum work the same way with an empty text and 0.
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }
    std::string Tekst(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsText();
    }
    double Datum(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsDateTime();
    }
    // The status lines of a return as "status date text".
    std::vector<std::string> Regels(std::int32_t aangifte)
    {
        // The lines come in order of ID. A remark is added after a space only when it has text, so
        // a line without one ends at the date.
        std::vector<std::string> regels;
        const auto r = Module().Verbinding()->Query(
            "SELECT StatusCode, Datum, Opmerking FROM HlvStatusRegel WHERE AangifteID = ? ORDER BY ID",
            {ado::Value(aangifte)});
        for (const auto& rij : r.rows)
            regels.push_back(std::to_string(rij[0].AsInteger()) + " " + DatumNaarTekst(rij[1].AsDateTime()) +
                             (rij[2].IsNull() || rij[2].AsText().empty() ? "" : " " + rij[2].AsText()));
        return regels;
    }
    // The planning date and assignee of a task, "" when there is no row.
    std::string Taak(std::int32_t aangifte, int taak)
    {
        // Only the planning date is returned, so a task without a date looks the same as a missing
        // task.
        THlvTaakRec t;
        return GetTaak(aangifte, taak, t) ? t.PlanningsDatum : std::string();
    }

    // ---- The fake filing module ----

    static int Fake(const QStringList& argumenten)
    {
        QProcess p;
        p.start(QString::fromUtf8(FAKE_FILING_MODULE), argumenten);
        // The module gets 60 seconds; a run that takes longer fails the test.
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    }
    std::filesystem::path Data() const { return std::filesystem::path(map_.path().toStdString()) / "zvm"; }
    // The storage area of the edition made by the fake module, chosen as this user's data area and read.
    void Opslaggebied(const std::string& modus)
    {
        ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Data().string()),
                           QString::fromStdString(modus), "12.7.3"}));
        // The folder of the settings file must exist before the file is written, and Bapi_DIR must
        // be in it before HaalZVMdirsUitINI reads the folders.
        std::filesystem::create_directories(std::filesystem::path(GetLokaleIniNaam()).parent_path());
        TIniFile(GetLokaleIniNaam()).WriteString("Bapi", "Bapi_DIR", Data().string());
        std::string reden;
        ASSERT_TRUE(HaalZVMdirsUitINI(reden)) << reden;
    }

    std::vector<int> wachten_;
    int bestelnummer_ = 0;

private:
    // The functions and folders that were in place before SetUp, kept so that TearDown can restore
    // them for the next test.
    WachtFunctie vorigeWacht_;
    const OpslaggebiedMappen* vorigeMappen_ = nullptr;
    TVerzendKlok vorigeKlok_;
};

} // namespace halvorin::testing
