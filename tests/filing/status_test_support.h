/*
 * Lets the status-list code run against real files while its links to the rest of the program are
 * replaced. The fixture makes the folder tree, installs its own storage areas, sendings link and
 * wait function as the current ones, and puts the earlier ones back when the test ends. The code
 * under test reaches them through those global hooks, and the test afterwards reads what they
 * recorded.
 */
#pragma once

// A storage area in a temporary folder for the status-list tests, with recording stand-ins for the wait
// function, the sendings link and the user dialogs.

#include "common/temporary_home.h"
#include "filing/filing_store_links.h"
#include "filing/status_record.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Binary, so line ends and single-byte characters come back unchanged. A missing file gives an
// empty string, just like an empty one.
inline std::string LeesAlles(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces existing content. The temporary stream is closed at the end of the statement, so the
// file is complete on return.
inline void SchrijfAlles(const std::filesystem::path& pad, const std::string& inhoud)
{
    std::filesystem::create_directories(pad.parent_path());
    std::ofstream(pad, std::ios::binary) << inhoud;
}

class RecordingKoppeling final : public VerzendingKoppeling {
public:
    void ZetWorkflowStatusStatusRec(const TStatusRec& rec, int status) override
    {
        gezet.emplace_back(rec.BerichtID, status);
    }
    // The approval answers of the sendings table.
    int WorkflowCodeBijKlantAkkoord(int antwoord) override
    {
        // An answer outside the table gives 0: 3 gives 5150, 1 gives 0.
        static const std::map<int, int> codes = {{2, 5100}, {3, 5150}, {4, 5200}, {5, 5300}, {6, 5400}};
        const auto it = codes.find(antwoord);
        return it == codes.end() ? 0 : it->second;
    }
    // True only for IDs the test has put in databaseIDs.
    bool IsVerzendingVanKantoor(const std::string& id) override { return databaseIDs.count(id) != 0; }

    std::vector<std::pair<std::string, int>> gezet;
    std::set<std::string> databaseIDs;
};

class StatusStoreTest : public ::testing::Test {
protected:
    StatusStoreTest()
        : data_(thuis_.Root() / "opslag"),
          mappen_(OpslaggebiedFolders{data_.string() + "/", "", "", ""})
    {
        for (const char* sub : {"Status", "Verzenden/EDIfact", "Verzendverslagen"})
            std::filesystem::create_directories(data_ / sub);
        // The program log lives in the settings folder.
        std::filesystem::create_directories(GetInstellingenMap());
        // Each call hands back what was installed before, kept for the destructor.
        vorigeMappen_ = InstalleerOpslaggebieden(&mappen_);
        vorigeKoppeling_ = InstalleerVerzendingKoppeling(&koppeling_);
        vorigeWacht_ = InstalleerWachtFunctie([this](int ms, bool verwerk) { wachten_.emplace_back(ms, verwerk); });
    }
    // Runs before the members are destroyed, so no hook is left pointing to mappen_, koppeling_ or
    // this fixture.
    ~StatusStoreTest() override
    {
        InstalleerOpslaggebieden(vorigeMappen_);
        InstalleerVerzendingKoppeling(vorigeKoppeling_);
        InstalleerWachtFunctie(vorigeWacht_);
    }

    std::string Waiting() const { return mappen_.WaitingLijstNaam(); }
    std::string VerzendDir() const { return mappen_.GetVerzendDir(); }
    std::string VerslagDir() const { return mappen_.GetVerzendverslagDir(); }

    // The waits asked, as (milliseconds, events processed).
    std::vector<std::pair<int, bool>> Wachten() const { return wachten_; }

    static TStatusRec Rec(const std::string& berichtID, int runnummer, int programID = 206,
                          const std::string& fiNummer = "123456789")
    {
        TStatusRec rec;
        // The é is the single byte E9, which is not valid UTF-8 here; handling the name as UTF-8
        // would damage it.
        rec.Naam = "Bakkerij Jans\xE9n B.V.";
        rec.FiNummer = fiNummer;
        rec.BerichtID = berichtID;
        rec.Runnummer = runnummer;
        rec.ProgramID = programID;
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        rec.StatusIndex = 1;
        return rec;
    }

    // The order of these members counts: data_ is built from thuis_ and mappen_ from data_.
    TemporaryHome thuis_;
    std::filesystem::path data_;
    VasteOpslaggebieden mappen_;
    RecordingKoppeling koppeling_;
    ScopedRecordingInteraction dialogen_;
    std::vector<std::pair<int, bool>> wachten_;

private:
    const OpslaggebiedMappen* vorigeMappen_ = nullptr;
    VerzendingKoppeling* vorigeKoppeling_ = nullptr;
    WachtFunctie vorigeWacht_;
};

} // namespace halvorin::testing
