// Actions after which the same return stays open, on the embedded database and on the office server, in the
// program as its entry routine installs it: each asks to save the changed return and keeps its lock all the while.
// Another program that opens the return during the action and after it gets the question of a held return, and the
// holder's next save is stored.

#include "office_group_server.h"
#include "program_start.h"

#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "database/documents.h"
#include "database/text_scrambler.h"
#include "admin/ui/new_return_wizard.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "online/ui/migration_manager_dialog.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {
namespace {

// Answers the messages by their text as the newcomer of the other tests does, and runs the test's act while a
// message whose text holds `bij` is up.
class TGebruikerTijdensMelding final : public TDoorgeefInteractie {
public:
    TGebruikerTijdensMelding() : vorige_(InstallUserInteraction(this)) {}
    ~TGebruikerTijdensMelding() override { InstallUserInteraction(vorige_); }

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        meldingen.push_back(melding);
        TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
        if (!bij.empty() && melding.find(bij) != std::string::npos && tijdens)
            std::exchange(tijdens, nullptr)();
        for (const auto& [deel, antwoord] : regels)
            if (melding.find(deel) != std::string::npos)
                return antwoord;
        return mrOk;
    }

    std::vector<std::pair<std::string, int>> regels;
    std::vector<std::string> meldingen;
    std::string bij;
    std::function<void()> tijdens;

private:
    UserInteraction* vorige_;
};

// The act on the migration manager once it has looked at its account and shows its buttons: `tijdens`, then a
// click on "Sluiten".
TDaad SluitManager(std::function<void()> tijdens)
{
    return {[] {
                auto* d = Venster<TdlgMigratie>();
                return d && d->bbSluiten->isVisible();
            },
            [tijdens] {
                tijdens();
                Klik(Venster<TdlgMigratie>()->bbSluiten);
            }};
}

constexpr const char* kVasthouden = "0 Wat wilt u doen / Dit bestand wordt momenteel bewerkt door ";

class OpenBlijvendeAangifte : public TProgrammaMetCollega<TProgrammaStart<TGebruikerTijdensMelding>> {
protected:
    // A colleague opens the return in his program, and answers "Bestand niet openen" to the question of a held
    // return; what his program answers.
    std::string CollegaOpent(int id)
    {
        return Collega().Vraag("open " + std::to_string(id) + " " + collegaID_ + " 0 0");
    }

    // Whether this program holds the return's lock: the row names its user and its session holds the mark (on the
    // server the advisory lock).
    bool HoudtVast(int id)
    {
        std::int64_t houder = 0;
        return HoudtDocumentLock(id, hoofd_->GebruikerID(), houder);
    }
};

// Each action with a changed return: the save question answered Yes stores the change; a colleague's open while
// the action runs and after it gets the question of a held return; the holder's next Ctrl+S is stored.
TEST_P(OpenBlijvendeAangifte, AnActionAfterWhichTheReturnStaysOpenKeepsItsLock)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const int id = AankerMetCollega();
    if (HasFatalFailure() || id == 0)
        return;
    gebruiker_.regels = {{"U heeft gegevens gewijzigd", mrYes}};
    // The upload of the return to the web service in export mode, into a folder that is not there yet: the first
    // upload fails, and once the folder is made the next one succeeds and opens the migration manager.
    const std::filesystem::path exportMap = Thuis() / "corvane export";
    hoofd_->SchrijfString("CorvaneSync", "CorvaneUpload", "n");
    hoofd_->SchrijfString("CorvaneSync", "CorvaneURL", exportMap.string() + "/");
    hoofd_->SchrijfString("CorvaneSync", "ZipWachtwoord", VersleutelTekst("migratie-geheim"));

    std::string tijdensGezien;
    const auto kijkTijdens = [&] {
        tijdensGezien = CollegaOpent(id);
        EXPECT_TRUE(HoudtVast(id));
    };
    struct Geval {
        const char* naam;
        std::function<bool()> doe;  // true when every window it opens was answered
    };
    const std::vector<Geval> gevallen = {
        {"Jaarstukken importeren vanuit Excel, Annuleren",
         [&] {
             return Voer("kqExcelImport", {Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                             kijkTijdens();
                             Klik(d.bbCancel);
                         })});
         }},
        {"Migratie manager, Sluiten",
         [&] {
             return Voer("axMigratieManager", {SluitManager(kijkTijdens)});
         }},
        {"naar Corvane, the question answered No",
         [&] {
             gebruiker_.regels.push_back({"exportbestand maken?", mrNo});
             gebruiker_.bij = "exportbestand maken?";
             gebruiker_.tijdens = kijkTijdens;
             const bool gedaan = Voer("kqCorvaneSyncAangifte", {});
             gebruiker_.regels.pop_back();
             return gedaan;
         }},
        {"naar Corvane, the upload fails and the return is read again",
         [&] {
             gebruiker_.regels.push_back({"exportbestand maken?", mrYes});
             gebruiker_.bij = "Synchronisatie is niet gelukt";
             gebruiker_.tijdens = kijkTijdens;
             const bool gedaan = Voer("kqCorvaneSyncAangifte", {});
             gebruiker_.regels.pop_back();
             return gedaan;
         }},
        {"naar Corvane, uploaded, the migration manager closed",
         [&] {
             std::filesystem::create_directories(exportMap);
             gebruiker_.regels.push_back({"exportbestand maken?", mrYes});
             const bool gedaan = Voer("kqCorvaneSyncAangifte", {SluitManager(kijkTijdens)});
             gebruiker_.regels.pop_back();
             return gedaan;
         }},
    };
    int bedrag = 1000;
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // A change typed, not yet saved.
        TypPost(*hoofd_, {36, "Aandelenkapitaal", std::to_string(bedrag += 100).c_str(), "1"});
        ASSERT_TRUE(Gewijzigd);
        const std::string voor = OpgeslagenInhoud(id);
        gebruiker_.meldingen.clear();
        tijdensGezien.clear();

        EXPECT_TRUE(geval.doe()) << ::testing::PrintToString(gebruiker_.meldingen);
        gebruiker_.tijdens = nullptr;
        gebruiker_.bij.clear();
        // The save question came and its Yes stored the change.
        EXPECT_TRUE(std::any_of(gebruiker_.meldingen.begin(), gebruiker_.meldingen.end(), [](const std::string& m) {
            return m.find("U heeft gegevens gewijzigd") != std::string::npos;
        })) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_NE(voor, OpgeslagenInhoud(id));
        EXPECT_EQ(0u, tijdensGezien.find(kVasthouden)) << tijdensGezien;

        // After the action the return is open here, held.
        ASSERT_TRUE(hoofd_->DocumentOpen());
        EXPECT_EQ(id, hoofd_->DocumentID());
        EXPECT_TRUE(HoudtVast(id));
        const std::string na = CollegaOpent(id);
        EXPECT_EQ(0u, na.find(kVasthouden)) << na;
        EXPECT_EQ(hoofd_->GebruikerID(), LockHouder(id));

        // The holder's save is stored, without a word.
        const std::string opgeslagen = OpgeslagenInhoud(id);
        gebruiker_.meldingen.clear();
        WijzigEnSlaOp(std::to_string(bedrag += 100).c_str());
        EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_FALSE(Gewijzigd);
        EXPECT_NE(opgeslagen, OpgeslagenInhoud(id));
        EXPECT_TRUE(HoudtVast(id));
    }
}

// "Openen" (Ctrl+O) or "Nieuw" (Ctrl+N) given up before another return took the open one's place: the open return
// stays open and held, as it was; changes the user chose not to save as he left it stay on the screen, still
// unsaved, and are asked about again. A colleague's open meanwhile and after gets the question of a held return.
TEST_P(OpenBlijvendeAangifte, AnOpenOrNewGivenUpLeavesTheOpenReturnOpenAndHeld)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const int id = AankerMetCollega();
    if (HasFatalFailure() || id == 0)
        return;
    std::string tijdensGezien;
    const auto kijkTijdens = [&] {
        tijdensGezien = CollegaOpent(id);
        EXPECT_TRUE(HoudtVast(id));
    };
    struct Geval {
        const char* naam;
        const char* actie;
        int opslaan; // the answer to the save question of a changed return; 0: the return is not changed
        std::function<std::vector<TDaad>()> daden;
    };
    const auto zoekAnnuleren = [&] {
        return std::vector<TDaad>{Bij<TdlgSnelZoeken>([&](TdlgSnelZoeken& z) {
            kijkTijdens();
            Klik(z.bbCancel);
        })};
    };
    const std::vector<Geval> gevallen = {
        {"Openen, Annuleren", "axOpenen", 0, zoekAnnuleren},
        // Esc closes the dialog as Annuleren does: no list comes (a window that comes fails the road).
        {"Openen, Esc", "axOpenen", 0,
         [&] {
             return std::vector<TDaad>{Bij<TdlgSnelZoeken>([&](TdlgSnelZoeken& z) {
                 kijkTijdens();
                 QTest::keyClick(z.LabeledEdit1, Qt::Key_Escape);
             })};
         }},
        {"Openen, F2, the list's Sluiten", "axOpenen", 0,
         [&] {
             return std::vector<TDaad>{Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { QTest::keyClick(&z, Qt::Key_F2); }),
                                       Bij<TdbBeheerDlg>([&](TdbBeheerDlg& d) {
                                           kijkTijdens();
                                           Klik(d.ebClose);
                                       })};
         }},
        {"Openen of a changed return, Nee, Annuleren", "axOpenen", mrNo, zoekAnnuleren},
        {"Openen of a changed return, Ja, Annuleren", "axOpenen", mrYes, zoekAnnuleren},
        {"Nieuw, Annuleren", "axNieuw", 0,
         [&] {
             return std::vector<TDaad>{Bij<TdlgNieuwDb>([&](TdlgNieuwDb& w) {
                 kijkTijdens();
                 Klik(w.bbCancel);
             })};
         }},
    };
    int bedrag = 1000;
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        if (geval.opslaan != 0) {
            TypPost(*hoofd_, {36, "Aandelenkapitaal", std::to_string(bedrag += 100).c_str(), "1"});
            ASSERT_TRUE(Gewijzigd);
        }
        const std::string voor = OpgeslagenInhoud(id);
        gebruiker_.regels = {{"U heeft gegevens gewijzigd", geval.opslaan}};
        gebruiker_.meldingen.clear();
        tijdensGezien.clear();
        EXPECT_TRUE(Voer(geval.actie, geval.daden())) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(0u, tijdensGezien.find(kVasthouden)) << tijdensGezien;
        if (geval.opslaan == mrYes)
            EXPECT_NE(voor, OpgeslagenInhoud(id));
        else
            EXPECT_EQ(voor, OpgeslagenInhoud(id));
        EXPECT_EQ(geval.opslaan == mrNo, Gewijzigd);

        ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(id, hoofd_->DocumentID());
        EXPECT_TRUE(HoudtVast(id));
        const std::string na = CollegaOpent(id);
        EXPECT_EQ(0u, na.find(kVasthouden)) << na;
        EXPECT_EQ(hoofd_->GebruikerID(), LockHouder(id));

        // The return on the screen is the stored one, and its next save is stored.
        const std::string opgeslagen = OpgeslagenInhoud(id);
        gebruiker_.meldingen.clear();
        WijzigEnSlaOp(std::to_string(bedrag += 100).c_str());
        EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_NE(opgeslagen, OpgeslagenInhoud(id));
        EXPECT_TRUE(HoudtVast(id));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenBlijvendeAangifte, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "PostgreSQL" : "SQLite";
                         });

} // namespace
} // namespace halvorin::testing
