#pragma once

// The program started in-process as its entry routine starts it, on a fresh home, for the tests that walk it
// as a user: the clicks and keys those tests give, a fixture that starts and closes the main window, and one that
// also installs the program and walks the steps most of those tests begin with (a new return, an item typed).

#include "road_player.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/new_return_wizard.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/user_dialogs.h"
#include "common/temporary_home.h"
#include "database/data_module.h"
#include "filing/storage_areas.h"
#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/service_slots.h"
#include "foundation/settings_folders.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_value.h"
#include "program/ui/program_install.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/ui/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace halvorin::testing {

// A click on a button as a user gives it: the focus, the mouse, and the events the click causes.
inline void Klik(QAbstractButton* knop)
{
    ASSERT_NE(knop, nullptr);
    knop->setFocus();
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
}

// The push button of a window that shows the caption `tekst`; nullptr when it has none.
inline QPushButton* KnopMetTekst(QWidget* venster, const QString& tekst)
{
    for (auto* knop : venster->findChildren<QPushButton*>())
        if (knop->text() == tekst)
            return knop;
    return nullptr;
}

// A picture of the widget as the user sees it, saved in the folder `map` as `naam`.
inline void FotoIn(const QString& map, QWidget* w, const QString& naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(map + "/" + naam));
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

// The name of the environment variable that hands a step run in a process of its own (TProgrammaTest::
// TweedeProces) the home of the program started before.
inline constexpr const char* kTweedeStartThuis = "HALVORIN_TWEEDE_START_THUIS";

// The home of the program that a test started before, when this process runs a step of that test in a process
// of its own (the program started again, as after a restart); empty otherwise.
inline std::filesystem::path TweedeStartThuis()
{
    return qEnvironmentVariable(kTweedeStartThuis).toStdString();
}

// A test of the whole program: a fresh home with its own runtime folder, the user who answers the messages
// (T), and the main window once it is started.
template <class T = TGebruiker>
class TProgrammaTest : public ::testing::Test {
protected:
    // The fresh home, with the help folder the program looks for, and no folders remembered from a test before.
    // A step run in a process of its own takes the home of the program started before instead (its runtime
    // folder stays its own).
    void NieuwThuis()
    {
        ASSERT_TRUE(runtime_.isValid());
        home_.Set("XDG_RUNTIME_DIR", runtime_.path().toStdString());
        if (const std::filesystem::path vorige = TweedeStartThuis(); !vorige.empty()) {
            home_.Set("HOME", vorige / "home");
            home_.Set("XDG_CONFIG_DIRS", vorige / "system");
            home_.Set("HALVORIN_WINDOWS_DIR", vorige / "windows");
            home_.Set("HALVORIN_PROGRAM_DIR", vorige / "program");
        }
        std::filesystem::create_directories(Thuis() / "program" / "Kelvra2022.chm");
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
    }
    // The folder of the home the program runs on.
    std::filesystem::path Thuis() const
    {
        const std::filesystem::path vorige = TweedeStartThuis();
        return vorige.empty() ? home_.Root() : vorige;
    }
    // Runs the test `test` of this test program in a process of its own on this home, as the program started
    // again after this one was closed: the database, the settings and the program folder are this test's. The
    // step passes when the test ran and passed; its output comes with a failure.
    void TweedeProces(const std::string& test)
    {
        QProcess p;
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QString::fromLatin1(kTweedeStartThuis), QString::fromStdString(home_.Root().string()));
        p.setProcessEnvironment(omgeving);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + test)});
        // The bound is the test's own time limit; the step normally takes seconds.
        const bool klaar = p.waitForFinished(280000);
        if (!klaar)
            p.kill();
        const std::string uitvoer = p.readAll().toStdString();
        EXPECT_TRUE(klaar && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) << uitvoer;
        EXPECT_NE(uitvoer.find("[  PASSED  ] 1 test"), std::string::npos) << uitvoer;
    }
    // The keys pressed in the main window as the user does, with the acts on the windows they open; true when
    // every act ran.
    bool ToetsInHoofd(Qt::Key toets, Qt::KeyboardModifiers shift, std::vector<TDaad> daden)
    {
        hoofd_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        return SpeelTijdens(std::move(daden), [&] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : hoofd_.get(), toets, shift);
        });
    }
    // Runs `doe` with the acts on the windows it opens; true when every act ran.
    bool SpeelTijdens(std::vector<TDaad> daden, const std::function<void()>& doe)
    {
        return halvorin::testing::SpeelTijdens(std::move(daden), doe);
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
        return SpeelTijdens(std::move(daden), [&] {
            QAction* a = Actie(actie);
            EXPECT_TRUE(a && a->isEnabled()) << actie;
            if (a)
                a->trigger();
        });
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

// How the tests of a fixture start the program.
struct TStartWijze {
    // The main window gets the keyboard when it shows.
    bool actief = false;
    // The storage areas of the filing module are forgotten before and after every test.
    bool opslaggebieden = false;
};

// The tests of one fixture on the program as its entry routine installs it: every test on a fresh home and on
// the program installed anew, whatever a test before changed in its services; after every test the services are
// put back as they were before it, and the settings the program keeps beside the home forgotten.
template <class T = TGebruiker>
class TProgrammaStart : public TProgrammaTest<T> {
protected:
    explicit TProgrammaStart(TStartWijze wijze = {}) : wijze_(wijze) {}

    void SetUp() override
    {
        diensten_ = BewaarIngangen();
        this->NieuwThuis();
        if (::testing::Test::HasFatalFailure())
            return;
        if (wijze_.opslaggebieden)
            VergeetOpslaggebieden();
        InstalleerHeleProgramma();
        // The test's user answers the messages in place of the screens the installation put in.
        InstallUserInteraction(&this->gebruiker_);
    }
    void TearDown() override
    {
        this->SluitHoofd();
        // As at the program's end: work held for a loop the test's waits never let block must not hold the next test.
        LaatVastgehoudenWerkVallen();
        if (wijze_.opslaggebieden)
            VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
        if (diensten_)
            diensten_();
    }

    // The program as its entry routine starts it; at the first start on the fresh home the new user confirms
    // his own data.
    TXqHoofdForm& Start(bool eersteKeer = true)
    {
        std::vector<TDaad> daden;
        if (eersteKeer)
            daden.push_back(Bij<TdlgGebruikerGegevens>([](TdlgGebruikerGegevens& d) { Klik(d.bbOk); }));
        this->MaakHoofd(std::move(daden));
        return this->ToonHoofd(wijze_.actief);
    }

    void Sql(const std::string& sql, const std::vector<ado::Value>& parameters = {})
    {
        this->hoofd_->GetDataModule().Verbinding()->Execute(sql, parameters);
    }

    // "Bestand > Openen": the return found by its name.
    void Openen(const QString& naam)
    {
        ASSERT_TRUE(this->Voer("axOpenen", {ZoekOpNaam(naam)}))
            << ::testing::PrintToString(this->gebruiker_.meldingen);
        ASSERT_TRUE(this->hoofd_->DocumentOpen()) << ::testing::PrintToString(this->gebruiker_.meldingen);
    }
    // The act on the search window of "Bestand > Openen": the return's name typed, OK.
    static TDaad ZoekOpNaam(const QString& naam)
    {
        return Bij<TdlgSnelZoeken>([naam](TdlgSnelZoeken& z) {
            for (QAbstractButton* knop : z.rgKnoppen->buttons())
                if (knop->text() == QStringLiteral("Bestandsnaam"))
                    Klik(knop);
            QTest::mouseClick(z.LabeledEdit1, Qt::LeftButton);
            QTest::keyClick(z.LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(z.LabeledEdit1, naam);
            Klik(z.bbOk);
        });
    }

    // "Bestand > Nieuw" in the document group `groep` (when given): a new company, its name, fiscal number and
    // address typed into the company dialog, the acts `bijBedrijf` there, OK; then the return's name typed over
    // the one the wizard proposes.
    void NieuweAangifte(const QString& bedrijf = QStringLiteral("Drukkerij Het Anker B.V."),
                        const QString& fiscaal = QStringLiteral("812345678"),
                        const QString& naam = QStringLiteral("Anker 2021"), std::vector<TDaad> bijBedrijf = {},
                        const std::string& groep = {})
    {
        ASSERT_TRUE(this->Voer("axNieuw", NieuweAangifteDaden(bedrijf, fiscaal, naam, std::move(bijBedrijf), groep)))
            << ::testing::PrintToString(this->gebruiker_.meldingen);
        ASSERT_TRUE(this->hoofd_->DocumentOpen()) << ::testing::PrintToString(this->gebruiker_.meldingen);
    }
    // The acts of NieuweAangifte on the windows "Bestand > Nieuw" opens.
    static std::vector<TDaad> NieuweAangifteDaden(const QString& bedrijf, const QString& fiscaal, const QString& naam,
                                                  std::vector<TDaad> bijBedrijf = {}, const std::string& groep = {})
    {
        std::vector<TDaad> daden;
        daden.push_back(Bij<TdlgNieuwDb>([groep](TdlgNieuwDb& w) {
            if (!groep.empty())
                w.cbxOpslagtabel->setCurrentIndex(w.cbxOpslagtabel->findText(QString::fromStdString(groep)));
            Klik(w.rbNieuw);
            Klik(w.bbVolgende);
        }));
        daden.push_back(Bij<TdlgNAWBedrijven>([bedrijf, fiscaal](TdlgNAWBedrijven& d) {
            TypInCel(d.kgbedrijfsnaam, 0, 0, bedrijf);
            TypInCel(d.kgFiscaalNr, 0, 0, fiscaal);
            TypInCel(d.kgAdres, 0, 0, QStringLiteral("Kerkstraat"));
            TypInCel(d.kgAdres, 1, 0, QStringLiteral("4"));
            TypInCel(d.kgPCWoonpl, 0, 0, QStringLiteral("8011 AA"));
            TypInCel(d.kgPCWoonpl, 1, 0, QStringLiteral("Zwolle"));
        }));
        for (TDaad& daad : bijBedrijf)
            daden.push_back(std::move(daad));
        daden.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) { Klik(d.bbOk); }));
        daden.push_back(OpNaamPagina([naam](TdlgNieuwDb& w) {
            QTest::mouseClick(w.kgNaamAangifte, Qt::LeftButton);
            QTest::keyClick(w.kgNaamAangifte, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.kgNaamAangifte, naam);
            Klik(w.bbVoltooien);
        }));
        return daden;
    }

    // The row's page of the annual accounts in the main window, which has the keyboard as the user works there;
    // `grid` its item grid, left as it was when the page is not there.
    static void NaarItemGrid(TXqHoofdForm& hoofd, int rijNummer, TKolomGrid*& grid)
    {
        const TJaarstukRij* rij = ZoekJaarstukRij(rijNummer);
        ASSERT_NE(rij, nullptr) << rijNummer;
        ASSERT_TRUE(hoofd.GaNaarPagina(rij->Omschrijving)) << rij->Omschrijving;
        QApplication::processEvents();
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->DetailPagina());
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        grid = form->Detail->ItemGrid[static_cast<std::size_t>(form->Detail->Soort())];
    }
    // A new return (NieuweAangifte as it stands) on the row's page of the annual accounts: its item grid; null
    // when either failed, the test's failure saying why.
    TKolomGrid* NieuweAangifteOpItemGrid(TXqHoofdForm& hoofd, int rijNummer)
    {
        NieuweAangifte();
        TKolomGrid* grid = nullptr;
        if (!::testing::Test::HasFatalFailure())
            NaarItemGrid(hoofd, rijNummer, grid);
        return grid;
    }
    // The row's page of the annual accounts, with the item typed into its grid: the description, this year's
    // amount and last year's.
    static void TypPost(TXqHoofdForm& hoofd, const TPost& post)
    {
        TKolomGrid* grid = nullptr;
        NaarItemGrid(hoofd, post.Rij, grid);
        if (!grid)
            return;
        TypInCel(grid, 0, 0, QString::fromLatin1(post.Omschrijving));
        TypInCel(grid, 1, 0, QString::fromLatin1(post.Bedrag));
        if (post.VorigJaar)
            TypInCel(grid, 3, 0, QString::fromLatin1(post.VorigJaar));
    }
    // The user types an amount on a page of the open return and presses Ctrl+S.
    void WijzigEnSlaOp(const char* bedrag)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        TypPost(hoofd, {36, "Aandelenkapitaal", bedrag, bedrag});
        hoofd.activateWindow();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &hoofd, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

private:
    TStartWijze wijze_;
    std::function<void()> diensten_;
};

} // namespace halvorin::testing
