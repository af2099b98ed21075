// A workstation whose central settings file was prepared by the office with its preferences only (no database
// named in it), in the program as its entry routine installs it: the first start makes the embedded database as
// a first start does, the office's preferences stay in the file and are the program's, and the next start asks
// nothing. So also when the user may not write that file: the database is then named in his own settings.

#include "program_start.h"

#include "common/unwritable_path.h"
#include "forms/house_buttons.h"
#include "forms/radio_group.h"
#include "foundation/ini_file.h"
#include "workflow/ui/planning_settings_dialog.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

std::string Inhoud(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class VoorbereidBestand : public TProgrammaStart<>, public ::testing::WithParamInterface<bool> {
protected:
    std::string Centraal() const { return GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini"; }
    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }

    // The office's file: its planning and send settings, no database.
    void SchrijfVoorkeuren()
    {
        fs::create_directories(fs::path(Centraal()).parent_path());
        TIniFile c(Centraal());
        const std::vector<std::pair<const char*, const char*>> toewijzing = {
            {"AssAccVoorbereiden", "1"}, {"AssAccInvoeren", "2"}, {"AssAccControleren", "3"},
            {"AssAccAkkoordKlant", "0"}, {"AssAccVerzenden", "3"}};
        for (const auto& [sleutel, waarde] : toewijzing)
            c.WriteString("StatusAangifte", sleutel, waarde);
        c.WriteString("VerzendInstellingen", "Controleren", "a");
        c.WriteString("VerzendInstellingen", "WachtOpAkkoord", "n");
    }

    // The choices "Instellingen planning" shows.
    std::vector<int> Planning()
    {
        std::vector<int> gekozen;
        EXPECT_TRUE(Voer("axInstellingenPlanning", {Bij<TdlgInstellingenPlanning>([&](TdlgInstellingenPlanning& d) {
            std::vector<THlvRadioGroup*> groepen(d.ergAssAcc.begin(), d.ergAssAcc.end());
            groepen.push_back(d.ergControleren);
            groepen.push_back(d.ergAkkoordKlant);
            for (THlvRadioGroup* groep : groepen)
                gekozen.push_back(groep->ItemIndex());
            Klik(d.bbAnnuleren);
        })})) << Meldingen();
        return gekozen;
    }

    // No message of the start sends the user elsewhere or says that no database was found.
    void GeenVerwijzing()
    {
        for (const std::string& melding : gebruiker_.meldingen) {
            EXPECT_EQ(std::string::npos, melding.find("QOB")) << melding;
            EXPECT_EQ(std::string::npos, melding.find("verbinding")) << melding;
            EXPECT_EQ(std::string::npos, melding.find("onjuist")) << melding;
        }
    }
};

// The parameter: whether the user may write the office's file.
TEST_P(VoorbereidBestand, ACentralFileOfPreferencesAloneStartsAsAFirstStartAndKeepsThem)
{
    const bool schrijfbaar = GetParam();
    const std::vector<int> planning = {1, 2, 3, 0, 3, 1, 2};
    SchrijfVoorkeuren();
    const std::string voor = Inhoud(Centraal());
    std::optional<TOnbeschrijfbaar> alleenLezen;
    if (!schrijfbaar) {
        alleenLezen.emplace(Centraal());
        ASSERT_TRUE(alleenLezen->Gelukt());
    }
    Start();
    ASSERT_FALSE(hoofd_->ApplicatieBeeindigd()) << Meldingen();
    GeenVerwijzing();
    EXPECT_TRUE(fs::exists(GetGebruikersMap() + "Data/Halvorin.db"));
    EXPECT_EQ(planning, Planning());
    TIniFile c(Centraal());
    for (const char* sleutel : {"AssAccVoorbereiden", "AssAccInvoeren", "AssAccVerzenden"})
        EXPECT_FALSE(c.ReadString("StatusAangifte", sleutel, "").empty()) << sleutel;
    if (schrijfbaar)
        EXPECT_EQ("JET", c.ReadString("Algemeen", "ProviderType", ""));
    else
        EXPECT_EQ(voor, Inhoud(Centraal()));
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    SluitHoofd();

    // The next start asks nothing and works on the same database and preferences.
    gebruiker_.meldingen.clear();
    Start(false);
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_EQ(planning, Planning());
    Openen(QStringLiteral("Anker 2021"));
}

INSTANTIATE_TEST_SUITE_P(Schrijfbaar, VoorbereidBestand, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Writable") : std::string("ReadOnly");
                         });

} // namespace
} // namespace halvorin::testing
