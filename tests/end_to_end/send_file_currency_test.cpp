// A send file and the return it was made of, in the real program (in-process, offscreen, a fresh home, installed
// as the entry routine installs it): once the return is saved with a changed figure, the send file holds the
// earlier figures. The user is told so once, and "Start Zendmodule" lists the file as older than its return
// until a new send file is made.

#include "program_start.h"

#include "filing/send_file_currency.h"
#include "filing/sendings_database.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class Verzendbestand : public TProgrammaStart<> {
protected:
    Verzendbestand() : TProgrammaStart({.actief = true, .opslaggebieden = true}) {}

    // "Verzenden > Verzendbestand maken" the whole way, up to the send file in the storage area.
    void MaakVerzendbestand()
    {
        ASSERT_TRUE(Voer("kqVerzendBestandNormaal",
                         {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
                          Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bbKeepSending); })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
    // The rows of the list that "Start Zendmodule" shows, below its notes and column heads.
    std::vector<std::string> Wachtlijst()
    {
        gebruiker_.resultaten.clear();
        QAction* start = Actie("axStartZVM");
        if (!start)
            return {};
        start->trigger();
        QApplication::processEvents();
        EXPECT_EQ(gebruiker_.resultaten.size(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
        if (gebruiker_.resultaten.empty())
            return {};
        const std::vector<std::string>& regels = gebruiker_.resultaten[0].second;
        return regels.size() > 5 ? std::vector<std::string>(regels.begin() + 5, regels.end())
                                 : std::vector<std::string>{};
    }
    std::size_t KeerGemeld() const
    {
        return static_cast<std::size_t>(std::count(gebruiker_.meldingen.begin(), gebruiker_.meldingen.end(),
                                                   VerzendbestandVerouderdMelding()));
    }
    static bool EindigtOp(const std::string& regel, const std::string& eind)
    {
        return regel.size() >= eind.size() && regel.compare(regel.size() - eind.size(), eind.size(), eind) == 0;
    }
};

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

    // The figure put back (so that the checks let the file be made), still not told again; then made again: the
    // new run takes the old one's place in the list, current.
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

} // namespace
} // namespace halvorin::testing
