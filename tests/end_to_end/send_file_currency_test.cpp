// A send file and the return it was made of, in the real program (in-process, offscreen, a fresh home, installed
// as the entry routine installs it): once the return is saved with a changed figure, the send file holds the
// earlier figures. The user who saves is told so once, and "Start Zendmodule" lists the file as older than its
// return until a new send file is made; on the embedded database and on the office server, also when a colleague
// with settings of his own saved the figures, and not when only the planning changed.

#include "office_group_server.h"
#include "program_start.h"

#include "filing/send_file_currency.h"
#include "filing/sendings_database.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "workflow/ui/status_page_form.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace halvorin::testing {
namespace {

template <class Basis>
class VerzendbestandTest : public Basis {
protected:
    VerzendbestandTest() : Basis({.actief = true, .opslaggebieden = true}) {}

    // "Verzenden > Verzendbestand maken" the whole way, up to the send file in the storage area.
    void MaakVerzendbestand()
    {
        ASSERT_TRUE(this->Voer("kqVerzendBestandNormaal",
                         {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
                          Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bbKeepSending); })}))
            << ::testing::PrintToString(this->gebruiker_.meldingen);
    }
    // The rows of the list that "Start Zendmodule" shows, below its notes and column heads.
    std::vector<std::string> Wachtlijst()
    {
        this->gebruiker_.resultaten.clear();
        QAction* start = this->Actie("axStartZVM");
        if (!start)
            return {};
        start->trigger();
        QApplication::processEvents();
        EXPECT_EQ(this->gebruiker_.resultaten.size(), 1u) << ::testing::PrintToString(this->gebruiker_.meldingen);
        if (this->gebruiker_.resultaten.empty())
            return {};
        const std::vector<std::string>& regels = this->gebruiker_.resultaten[0].second;
        return regels.size() > 5 ? std::vector<std::string>(regels.begin() + 5, regels.end())
                                 : std::vector<std::string>{};
    }
    std::size_t KeerGemeld() const
    {
        return static_cast<std::size_t>(std::count(this->gebruiker_.meldingen.begin(),
                                                   this->gebruiker_.meldingen.end(), VerzendbestandVerouderdMelding()));
    }
    // The one row of the waiting list ends on `eind`.
    void LijstEindigtOp(const std::string& eind)
    {
        const std::vector<std::string> lijst = Wachtlijst();
        ASSERT_EQ(lijst.size(), 1u) << ::testing::PrintToString(lijst);
        EXPECT_TRUE(EindigtOp(lijst[0], eind)) << lijst[0];
    }
    // The program closed, and started again by the user with the settings folder `wie` on the same office data
    // (the central settings, the database, the storage area): another user, or the first one again.
    void StartAls(const char* wie)
    {
        this->SluitHoofd();
        this->home_.Set("XDG_CONFIG_HOME", this->Thuis() / wie);
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
        this->gebruiker_.meldingen.clear();
        this->Start();
    }
    // "Planning aangifte": the hours of a task typed, and Ctrl+S.
    void WijzigPlanningEnSlaOp(const char* uren)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        ASSERT_TRUE(hoofd.GaNaarPagina("Planning aangifte"));
        QApplication::processEvents();
        auto* status = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(status->PlanUren[1]->isEnabled());
        TypInCel(status->PlanUren[1], 0, 0, QString::fromLatin1(uren));
        DrukToets(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void NieuweAangifteInGroep()
    {
        if constexpr (std::is_base_of_v<TKantoorMetGroep, Basis>)
            this->NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                                 QStringLiteral("Anker 2021"), {}, this->groep_);
        else
            this->NieuweAangifte();
    }
    static bool EindigtOp(const std::string& regel, const std::string& eind)
    {
        return regel.size() >= eind.size() && regel.compare(regel.size() - eind.size(), eind.size(), eind) == 0;
    }
};

class Verzendbestand : public VerzendbestandTest<TProgrammaStart<>> {};

TEST_F(Verzendbestand, AChangeSavedAfterTheSendFileIsToldOnceAndListedUntilTheFileIsMadeAgain)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    MaakVerzendbestand();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(KeerGemeld(), 0u) << "the flow's own saves go into the send file";
    std::vector<std::string> lijst = Wachtlijst();
    ASSERT_EQ(lijst.size(), 1u) << ::testing::PrintToString(lijst);
    EXPECT_TRUE(EindigtOp(lijst[0], " Ok")) << lijst[0];

    // A figure changed and saved: told once, also after a second change.
    WijzigEnSlaOp("2000");
    EXPECT_EQ(KeerGemeld(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
    WijzigEnSlaOp("3000");
    EXPECT_EQ(KeerGemeld(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
    lijst = Wachtlijst();
    ASSERT_EQ(lijst.size(), 1u) << ::testing::PrintToString(lijst);
    EXPECT_TRUE(EindigtOp(lijst[0], kVerzendbestandVerouderd)) << lijst[0];

    // The figure put back (so that the checks let the file be made): the file carries the return's figures again,
    // and nobody is told anything; then made again: the new run takes the old one's place in the list, current.
    WijzigEnSlaOp("0");
    EXPECT_EQ(KeerGemeld(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
    gebruiker_.meldingen.clear();
    MaakVerzendbestand();
    EXPECT_EQ(KeerGemeld(), 0u) << ::testing::PrintToString(gebruiker_.meldingen);
    lijst = Wachtlijst();
    ASSERT_EQ(lijst.size(), 1u) << ::testing::PrintToString(lijst);
    EXPECT_TRUE(EindigtOp(lijst[0], " Ok")) << lijst[0];
    EXPECT_NE(lijst[0].find("812345678 2 "), std::string::npos) << "the new run: " << lijst[0];
}

// Two users, each with a settings folder of his own, on one office database: the first makes the send file, the
// second opens the return and saves a changed figure. The first user's list names the file as older than its return;
// a change of the planning alone changes nothing a send file carries.
template <class Basis>
class TweeGebruikers : public VerzendbestandTest<Basis> {
protected:
    void Doorloop()
    {
        this->StartAls("eerste");
        this->NieuweAangifteInGroep();
        if (this->HasFatalFailure())
            return;
        this->MaakVerzendbestand();
        if (this->HasFatalFailure())
            return;
        this->WijzigPlanningEnSlaOp("7");
        EXPECT_EQ(this->KeerGemeld(), 0u) << ::testing::PrintToString(this->gebruiker_.meldingen);
        this->LijstEindigtOp(" Ok");

        this->StartAls("tweede");
        this->Openen(QStringLiteral("Anker 2021"));
        if (this->HasFatalFailure())
            return;
        this->WijzigPlanningEnSlaOp("9");
        EXPECT_EQ(this->KeerGemeld(), 0u) << ::testing::PrintToString(this->gebruiker_.meldingen);
        this->WijzigEnSlaOp("2000");
        EXPECT_EQ(this->KeerGemeld(), 1u) << ::testing::PrintToString(this->gebruiker_.meldingen);

        this->StartAls("eerste");
        this->LijstEindigtOp(kVerzendbestandVerouderd);
    }
};

class TweeGebruikersEigen : public TweeGebruikers<TProgrammaStart<>> {};
class TweeGebruikersKantoor : public TweeGebruikers<TProgrammaOpKantoor<>> {};

TEST_F(TweeGebruikersEigen, AColleaguesSavedFiguresMakeTheSendFileOlderAndPlanningDoesNot) { Doorloop(); }
TEST_F(TweeGebruikersKantoor, AColleaguesSavedFiguresMakeTheSendFileOlderAndPlanningDoesNot) { Doorloop(); }

} // namespace
} // namespace halvorin::testing
