#pragma once

// The program started in-process as its entry routine starts it, on a fresh home, for the tests that walk it
// as a user: the clicks and keys those tests give, and a fixture that starts and closes the main window.

#include "road_player.h"

#include "admin/ui/new_return_wizard.h"
#include "common/temporary_home.h"
#include "database/data_module.h"
#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/settings_folders.h"
#include "program/ui/program_install.h"
#include "shell/ui/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <filesystem>

namespace halvorin::testing {

// A click on a button as a user gives it: the focus, the mouse, and the events the click causes.
inline void Klik(QAbstractButton* knop)
{
    ASSERT_NE(knop, nullptr);
    knop->setFocus();
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
}

// One item typed on a row's page of the annual accounts: its description and its commercial amounts of this year
// and last year.
struct TPost {
    int Rij;
    const char* Omschrijving;
    const char* Bedrag;
    const char* VorigJaar = nullptr;
};

// An act on the name page of the new-return wizard, once the wizard has moved on to it.
inline TDaad OpNaamPagina(std::function<void(TdlgNieuwDb&)> doe)
{
    return {[]() -> bool {
                auto* w = Venster<TdlgNieuwDb>();
                return w && w->PageControl->currentWidget() == w->tshNaamAangifte;
            },
            [doe] { doe(*Venster<TdlgNieuwDb>()); }};
}

// A test of the whole program: a fresh home with its own runtime folder, the user who answers the messages
// (T), and the main window once it is started.
template <class T = TGebruiker>
class TProgrammaTest : public ::testing::Test {
protected:
    // The fresh home, with the help folder the program looks for, and no folders remembered from a test before.
    void NieuwThuis()
    {
        ASSERT_TRUE(runtime_.isValid());
        home_.Set("XDG_RUNTIME_DIR", runtime_.path().toStdString());
        std::filesystem::create_directories(home_.Program() / "Kelvra2022.chm");
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
    }
    void SluitHoofd()
    {
        if (hoofd_) {
            Gewijzigd = false;
            hoofd_->close();
            hoofd_.reset();
        }
    }

    // Makes the main window as the entry routine does, with the acts on the windows that come up meanwhile;
    // returns how many of them ran.
    std::size_t MaakHoofd(std::vector<TDaad> daden)
    {
        auto gedaan = std::make_shared<std::size_t>(0);
        auto afgelopen = std::make_shared<bool>(false);
        if (!daden.empty())
            Speel(std::move(daden), gedaan, afgelopen);
        hoofd_ = MaakHoofdForm<TXqHoofdForm>();
        *afgelopen = true;
        return *gedaan;
    }
    // Shows the main window once it is made, linked to the program's services; `actief` waits until it has
    // the keyboard.
    TXqHoofdForm& ToonHoofd(bool actief)
    {
        EXPECT_FALSE(hoofd_->ApplicatieBeeindigd()) << ::testing::PrintToString(gebruiker_.meldingen);
        KoppelHoofdForm(*hoofd_);
        hoofd_->show();
        if (actief) {
            hoofd_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        }
        QApplication::processEvents();
        return *hoofd_;
    }

    QAction* Actie(const char* naam)
    {
        QAction* a = hoofd_->findChild<QAction*>(QString::fromLatin1(naam));
        EXPECT_NE(nullptr, a) << naam;
        return a;
    }
    // Runs a menu action with the acts on the windows it opens; true when every act ran.
    bool Voer(const char* actie, std::vector<TDaad> daden)
    {
        const std::size_t aantal = daden.size();
        auto gedaan = std::make_shared<std::size_t>(0);
        auto afgelopen = std::make_shared<bool>(false);
        Speel(std::move(daden), gedaan, afgelopen);
        QAction* a = Actie(actie);
        EXPECT_TRUE(a && a->isEnabled()) << actie;
        if (a)
            a->trigger();
        *afgelopen = true;
        QApplication::processEvents();
        return *gedaan == aantal;
    }
    // The first column of the first row a query gives on the open database, -1 when there is none.
    std::int64_t Int(const std::string& sql)
    {
        const auto r = hoofd_->GetDataModule().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsInteger();
    }

    TemporaryHome home_;
    QTemporaryDir runtime_;
    T gebruiker_;
    std::unique_ptr<TXqHoofdForm> hoofd_;
};

} // namespace halvorin::testing
