// The office server as its staff meet it, in the program as its entry routine installs it: a database set to
// accept no changes, the office's planning settings that only the manager may change, the release of a return
// that a colleague holds, and a save that waits while a colleague's own session holds the returns' table.

#include "office_group_server.h"
#include "program_start.h"

#include "admin/document_repairs.h"
#include "admin/ui/db_grid.h"
#include "admin/ui/file_management_dialog.h"
#include "admin/ui/file_management_dialogs.h"
#include "admin/ui/release_dialog.h"
#include "common/loop_wait.h"
#include "database/connection_messages.h"
#include "database/ui/database_wait_note.h"
#include "database/users.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "foundation/ini_file.h"
#include "shell/ui/preference_choices.h"
#include "shell/ui/preferences_dialog.h"
#include "workflow/ui/planning_settings_dialog.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class KantoorMedewerker : public TProgrammaOpKantoor<> {
protected:
    KantoorMedewerker() : TProgrammaOpKantoor({.actief = true}) {}

    void TearDown() override
    {
        TProgrammaStart<>::TearDown();
        if (beheer_) {
            beheer_->Execute("ALTER DATABASE " + database_ + " RESET default_transaction_read_only", {});
            RuimKantoorOp();
            for (const std::string& login : {medewerker_, collega_})
                if (!login.empty())
                    beheer_->Execute("DROP ROLE IF EXISTS " + login, {});
        }
    }

    // A staff member's login (no manager of the database) in the office's document group; the login screen
    // answers with it from now on.
    void MeldAanAlsMedewerker()
    {
        medewerker_ = "mw_" + database_.substr(database_.size() - 8);
        beheer_->Execute("CREATE ROLE " + medewerker_ + " LOGIN PASSWORD 'wachtwoord-mw'", {});
        db_->Execute("GRANT er_user TO " + medewerker_, {});
        db_->Execute("GRANT " + groep_ + " TO " + medewerker_, {});
        login_.gebruiker = medewerker_;
        login_.wachtwoord = "wachtwoord-mw";
    }

    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }
    // The main window's title says that the open return is read-only.
    bool TitelAlleenLezen() const { return hoofd_->windowTitle().endsWith(QStringLiteral(" (alleen-lezen)")); }

    std::string medewerker_;
    std::string collega_; // a second staff member's login, where a test makes one
};

// The administrator sets the database to accept no changes (the README's statement), and the programs start
// again: a return opens as before, and its save is refused with the server's reason, the work staying on screen.
// Closing it says nothing. Once the database takes changes again the return opens and saves with its lock.
TEST_F(KantoorMedewerker, AReturnOpensOnADatabaseSetReadOnlyAndItsSaveIsRefusedWithTheServersReason)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    const int id = hoofd_->DocumentID();
    ASSERT_NE(0, id);
    SluitHoofd();
    const auto inhoud = [&] {
        return db_->Query("SELECT md5(Blob) FROM " + tabel_ + " WHERE DocumentID = ?", {ado::Value(id)})
            .rows.at(0).at(0).AsText();
    };
    const std::string voor = inhoud();

    beheer_->Execute("ALTER DATABASE " + database_ + " SET default_transaction_read_only = on", {});
    gebruiker_.meldingen.clear();
    Start(false);
    Openen(QStringLiteral("Anker 2021"));
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_FALSE(hoofd_->AlleenLezen());
    // The window says at once that nothing of the return can be stored now.
    EXPECT_TRUE(TitelAlleenLezen()) << hoofd_->windowTitle().toStdString();
    WijzigEnSlaOp("2000");
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("De database neemt op dit moment geen wijzigingen aan "
                                                              "(de server staat op alleen lezen)"))
        << Meldingen();
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_EQ(voor, inhoud());
    gebruiker_.meldingen.clear();
    SluitHoofd();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();

    beheer_->Execute("ALTER DATABASE " + database_ + " RESET default_transaction_read_only", {});
    Start(false);
    Openen(QStringLiteral("Anker 2021"));
    EXPECT_FALSE(TitelAlleenLezen()) << hoofd_->windowTitle().toStdString();
    EXPECT_EQ(hoofd_->GetDataModule().HuidigeGebruiker.ID,
              Int("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
    WijzigEnSlaOp("3000");
    EXPECT_FALSE(Gewijzigd) << Meldingen();
    EXPECT_NE(voor, inhoud());
}

// Ctrl+N on a database set to accept no changes: said once before the wizard, with the server's reason in Dutch
// (the wizard does not come, so the acts that would walk it to a new client do not run); nothing is added. Once
// the database takes changes again, the running program makes the new return.
TEST_F(KantoorMedewerker, CtrlNOnADatabaseSetReadOnlySaysSoBeforeTheWizard)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    if (HasFatalFailure())
        return;
    SluitHoofd();

    beheer_->Execute("ALTER DATABASE " + database_ + " SET default_transaction_read_only = on", {});
    gebruiker_.meldingen.clear();
    Start(false);
    const std::int64_t klanten = Int("SELECT COUNT(*) FROM HlvKlanten");
    const std::int64_t documenten = Int("SELECT COUNT(*) FROM HlvDocumenten");
    gebruiker_.meldingen.clear();
    EXPECT_FALSE(ToetsInHoofd(Qt::Key_N, Qt::ControlModifier,
                              NieuweAangifteDaden(QStringLiteral("Bakkerij De Korenschoof B.V."),
                                                  QStringLiteral("823456791"), QStringLiteral("Korenschoof 2021"), {},
                                                  groep_)))
        << "the wizard came";
    EXPECT_FALSE(hoofd_->DocumentOpen());
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_EQ(std::string("Het maken van een nieuwe aangifte is niet gelukt.\r\n") + kGeenWijzigingen,
              gebruiker_.meldingen[0]);
    EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("read-only transaction")) << Meldingen();
    EXPECT_EQ(klanten, Int("SELECT COUNT(*) FROM HlvKlanten"));
    EXPECT_EQ(documenten, Int("SELECT COUNT(*) FROM HlvDocumenten"));

    beheer_->Execute("ALTER DATABASE " + database_ + " RESET default_transaction_read_only", {});
    gebruiker_.meldingen.clear();
    NieuweAangifte(QStringLiteral("Bakkerij De Korenschoof B.V."), QStringLiteral("823456791"),
                   QStringLiteral("Korenschoof 2021"), {}, groep_);
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_EQ(klanten + 1, Int("SELECT COUNT(*) FROM HlvKlanten"));
}

// The database is set to take changes again while the return is still open after a refused save: the next Ctrl+S
// stores it, without the read-only box, with the return's lock taken then, and closing frees that lock.
TEST_F(KantoorMedewerker, TheNextSaveStoresTheReturnOnceTheDatabaseTakesChangesAgain)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    const int id = hoofd_->DocumentID();
    ASSERT_NE(0, id);
    SluitHoofd();
    const auto inhoud = [&] {
        return db_->Query("SELECT md5(Blob) FROM " + tabel_ + " WHERE DocumentID = ?", {ado::Value(id)})
            .rows.at(0).at(0).AsText();
    };
    const std::string voor = inhoud();
    const std::string lock = "SELECT COALESCE(LockGebruikerID, 0) FROM HlvDocumenten WHERE ID = " + std::to_string(id);

    beheer_->Execute("ALTER DATABASE " + database_ + " SET default_transaction_read_only = on", {});
    gebruiker_.meldingen.clear();
    Start(false);
    Openen(QStringLiteral("Anker 2021"));
    WijzigEnSlaOp("2000");
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("geen wijzigingen aan")) << Meldingen();
    EXPECT_TRUE(Gewijzigd);

    // Still read-only: the next save is refused again, with the same box.
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("2500");
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("geen wijzigingen aan")) << Meldingen();
    EXPECT_EQ(voor, inhoud());

    EXPECT_TRUE(TitelAlleenLezen()) << hoofd_->windowTitle().toStdString();

    beheer_->Execute("ALTER DATABASE " + database_ + " RESET default_transaction_read_only", {});
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("3000");
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_FALSE(Gewijzigd) << Meldingen();
    // Stored with its lock: the return may be changed and stored again, and the window no longer says otherwise.
    EXPECT_FALSE(TitelAlleenLezen()) << hoofd_->windowTitle().toStdString();
    EXPECT_NE(voor, inhoud());
    EXPECT_EQ(hoofd_->GetDataModule().HuidigeGebruiker.ID, Int(lock));
    SluitHoofd();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_EQ(0, db_->Query(lock, {}).rows.at(0).at(0).AsInteger());
}

// The central settings file holds the office's planning; a staff member, who may not write it, sees every choice
// of it in "Instellingen planning", and cannot change them.
TEST_F(KantoorMedewerker, StaffSeeTheOfficesPlanningSettingsAndCannotChangeThem)
{
    {
        TIniFile centraal(GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini");
        const std::vector<std::pair<const char*, const char*>> toewijzing = {
            {"AssAccVoorbereiden", "1"}, {"AssAccInvoeren", "2"}, {"AssAccControleren", "3"},
            {"AssAccAkkoordKlant", "0"}, {"AssAccVerzenden", "3"}};
        for (const auto& [sleutel, waarde] : toewijzing)
            centraal.WriteString("StatusAangifte", sleutel, waarde);
        centraal.WriteString("VerzendInstellingen", "Controleren", "a");
        centraal.WriteString("VerzendInstellingen", "WachtOpAkkoord", "n");
    }
    MeldAanAlsMedewerker();
    Start();
    std::vector<int> gekozen;
    std::vector<bool> aangevinkt;
    bool wijzigbaar = true;
    bool geenRechten = false;
    bool getekend = false;
    ASSERT_TRUE(Voer("axInstellingenPlanning", {Bij<TdlgInstellingenPlanning>([&](TdlgInstellingenPlanning& d) {
        std::vector<THlvRadioGroup*> groepen(d.ergAssAcc.begin(), d.ergAssAcc.end());
        groepen.push_back(d.ergControleren);
        groepen.push_back(d.ergAkkoordKlant);
        for (THlvRadioGroup* groep : groepen) {
            gekozen.push_back(groep->ItemIndex());
            aangevinkt.push_back(groep->ItemIndex() >= 0 && groep->Knop(groep->ItemIndex())->isChecked());
            wijzigbaar = wijzigbaar && groep->isEnabled();
        }
        // The chosen button's mark is drawn otherwise than the others' (the choice shows on the disabled group).
        const auto merk = [](QWidget* knop) { return knop->grab().toImage().copy(0, 0, knop->height(), knop->height()); };
        THlvRadioGroup* eerste = d.ergAssAcc[0];
        getekend = merk(eerste->Knop(eerste->ItemIndex())) != merk(eerste->Knop(eerste->ItemIndex() == 0 ? 1 : 0));
        wijzigbaar = wijzigbaar && d.bbOk->isEnabled();
        geenRechten = d.LGeenRechten->isVisible();
        Schermafdruk(&d, "office_staff_planning_settings.png");
        Klik(d.bbAnnuleren);
    })})) << Meldingen();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 3, 1, 2}), gekozen);
    EXPECT_EQ(std::vector<bool>(7, true), aangevinkt);
    EXPECT_FALSE(wijzigbaar);
    EXPECT_TRUE(geenRechten);
    EXPECT_TRUE(getekend);
}

// The middle of a radio button's circle: as the screen shows it, or as the style draws the same button switched on.
QColor MiddenVanCirkel(QRadioButton* knop, bool alsAan)
{
    QStyleOptionButton optie;
    optie.initFrom(knop);
    const QRect cirkel = knop->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &optie, knop);
    const QPoint midden = cirkel.center() + QPoint(1, 1);
    if (!alsAan)
        return knop->grab().toImage().pixelColor(midden);
    optie.text = knop->text();
    optie.state |= QStyle::State_Enabled | (knop->isChecked() ? QStyle::State_On : QStyle::State_Off);
    optie.palette.setCurrentColorGroup(QPalette::Active);
    QImage beeld(knop->size(), QImage::Format_RGB32);
    beeld.fill(knop->palette().color(QPalette::Active, QPalette::Window));
    QPainter schilder(&beeld);
    knop->style()->drawControl(QStyle::CE_RadioButton, &optie, &schilder, knop);
    schilder.end();
    return beeld.pixelColor(midden);
}

// A staff member's "Instellingen planning", in the default scheme and in each scheme chosen in "Voorkeuren": every
// radio button is switched off and drawn so, with the palette's disabled colours and the inside of its circle apart
// from the inside that the same button shows switched on (they were drawn alike, as if they could be chosen), while
// the chosen answer of each group still stands out from the others.
TEST_F(KantoorMedewerker, StaffSeeThePlanningChoicesDrawnSwitchedOffInEveryScheme)
{
    MeldAanAlsMedewerker();
    Start();
    ASSERT_EQ(hoofd_->KleurSchema(), 'W');
    for (const char schema : {'W', 'N', 'G', 'Z'}) {
        SCOPED_TRACE(std::string(1, schema));
        if (schema != hoofd_->KleurSchema()) {
            ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([schema](TfrmInstellingen& d) {
                                 Klik(d.Kleur()->button(KleurItemVanLetter(schema)));
                                 Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                             })})) << Meldingen();
            ASSERT_EQ(hoofd_->KleurSchema(), schema);
        }
        int gemeten = 0;
        ASSERT_TRUE(Voer("axInstellingenPlanning", {Bij<TdlgInstellingenPlanning>([&](TdlgInstellingenPlanning& d) {
            QApplication::processEvents();
            std::vector<THlvRadioGroup*> groepen(d.ergAssAcc.begin(), d.ergAssAcc.end());
            groepen.push_back(d.ergControleren);
            groepen.push_back(d.ergAkkoordKlant);
            for (THlvRadioGroup* groep : groepen) {
                SCOPED_TRACE(groep->objectName().toStdString());
                ASSERT_GE(groep->ItemIndex(), 0);
                const QColor gekozen = MiddenVanCirkel(groep->Knop(groep->ItemIndex()), false);
                for (int i = 0; i < groep->AantalKnoppen(); ++i) {
                    TGroupButton* knop = groep->Knop(i);
                    QStyleOptionButton optie;
                    optie.initFrom(knop);
                    EXPECT_FALSE(knop->isEnabled());
                    EXPECT_FALSE(optie.state & QStyle::State_Enabled);
                    EXPECT_EQ(optie.palette.currentColorGroup(), QPalette::Disabled);
                    if (i == groep->ItemIndex())
                        continue;
                    const QColor uit = MiddenVanCirkel(knop, false);
                    const QColor aan = MiddenVanCirkel(knop, true);
                    EXPECT_GE(KleurContrast(uit, aan), 1.25) << uit.name().toStdString() << " switched off, "
                                                             << aan.name().toStdString() << " switched on";
                    EXPECT_GE(KleurContrast(gekozen, uit), 3.0) << gekozen.name().toStdString() << " chosen, "
                                                                << uit.name().toStdString() << " not";
                    ++gemeten;
                }
            }
            Schermafdruk(&d, ("office_staff_planning_settings_" + std::string(1, schema) + ".png").c_str());
            Klik(d.bbAnnuleren);
        })})) << Meldingen();
        EXPECT_EQ(gemeten, 5 * 4 + 2 * 2);
    }
}

// A return that the manager holds: a staff member who selects it in "Vrijgeven aangiften" is told that his rights
// do not let him free it (not that it is in use), and its lock stays.
TEST_F(KantoorMedewerker, FreeingAColleaguesReturnIsRefusedForTheStaffMembersRights)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    const int id = hoofd_->DocumentID();
    const std::int64_t beheerder = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    const std::string naam = GetGebruikerNaam(beheerder);
    SluitHoofd();
    // The manager's program holds it (as after a crash of his workstation, its lock is still his).
    db_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = ? WHERE ID = ?", {ado::Value(beheerder), ado::Value(id)});

    MeldAanAlsMedewerker();
    Start();
    gebruiker_.meldingen.clear();
    gebruiker_.resultaten.clear();
    ASSERT_TRUE(Voer("kqdbVrijgevenAangiften",
                     {Bij<TdlgBBvrijgeven>([](TdlgBBvrijgeven& d) {
                          ASSERT_EQ(1, d.RijAantal());
                          QWidget* vlak = d.DBgridKlanten->viewport();
                          const QRect rij = d.DBgridKlanten->visualRect(d.DBgridKlanten->model()->index(0, 1));
                          QTest::mouseClick(vlak, Qt::LeftButton, {}, rij.center());
                          Klik(d.bbOk);
                      }),
                      Bij<TfrmBevestigKeuze>([](TfrmBevestigKeuze& b) { Klik(b.bbJa); }),
                      Bij<TdlgBBvrijgeven>([](TdlgBBvrijgeven& d) { Klik(d.bbCancel); })}))
        << Meldingen();
    ASSERT_EQ(1u, gebruiker_.resultaten.size()) << Meldingen();
    const std::vector<std::string>& regels = gebruiker_.resultaten[0].second;
    ASSERT_EQ(1u, regels.size());
    EXPECT_NE(std::string::npos, regels[0].find("FOUT - " + GeenRechtOpVrijgeven(naam))) << regels[0];
    EXPECT_EQ(std::string::npos, regels[0].find("in gebruik bij")) << regels[0];
    EXPECT_EQ(beheerder, Int("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
}

// A colleague's login holds HlvDocumenten from a session of its own (LOCK TABLE in psql): a staff member's save
// waits behind the waiting note, which names that login and its program (not since when: the server does not show
// a staff login another login's times). Once the colleague lets go the save goes on and is stored; the next time
// "Annuleren" ends the wait, the work staying on screen, and the save after it is stored.
TEST_F(KantoorMedewerker, ASaveThatWaitsOnAColleaguesHoldOfTheTableNamesHimInTheWaitingNote)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    SluitHoofd();
    collega_ = "cl_" + database_.substr(database_.size() - 8);
    beheer_->Execute("CREATE ROLE " + collega_ + " LOGIN PASSWORD 'wachtwoord-cl'", {});
    db_->Execute("GRANT er_user TO " + collega_, {});
    ado::ConnectParams alsCollega = PgServerParameters(pg_, database_);
    alsCollega.user = collega_;
    alsCollega.password = "wachtwoord-cl";
    auto psql = ado::OpenConnection(alsCollega);
    psql->Execute("SET application_name = 'psql'", {});
    MeldAanAlsMedewerker();
    Start();
    Openen(QStringLiteral("Anker 2021"));

    const auto notitieTekst = [] {
        QWidget* notitie = DatabaseWachtNotitie();
        auto* label = notitie ? notitie->findChild<QLabel*>(QStringLiteral("LMelding")) : nullptr;
        return label ? label->text() : QString();
    };
    const auto notitieOpen = [] {
        QWidget* notitie = DatabaseWachtNotitie();
        auto* knop = notitie ? notitie->findChild<QPushButton*>(QStringLiteral("bbAnnuleren")) : nullptr;
        return notitie && notitie->isVisible() && knop && knop->isEnabled();
    };
    const QString verwacht = QStringLiteral("Wachten op antwoord van de databaseserver...\nIn gebruik bij "
                                            "databasegebruiker ") +
                             QString::fromStdString(collega_) + QStringLiteral(" (programma psql).");
    struct Ronde {
        const char* naam;
        bool annuleren;
        const char* bedrag;
    };
    for (const Ronde& ronde : {Ronde{"the colleague lets go", false, "3000"}, Ronde{"Annuleren", true, "4000"}}) {
        SCOPED_TRACE(ronde.naam);
        psql->BeginTrans();
        psql->Execute("LOCK TABLE HlvDocumenten", {});
        gebruiker_.meldingen.clear();
        QString gezien;
        EXPECT_TRUE(SpeelTijdens({TDaad{notitieOpen,
                                        [&] {
                                            QElapsedTimer klok;
                                            klok.start();
                                            EXPECT_TRUE(WachtAlsHetProgramma(
                                                [&] { return notitieTekst() == verwacht; }, 20000))
                                                << notitieTekst().toStdString();
                                            gezien = notitieTekst();
                                            std::fprintf(stderr, "[ cijfer   ] note to its holder named %lld ms\n",
                                                         static_cast<long long>(klok.elapsed()));
                                            Schermafdruk(DatabaseWachtNotitie(), "database_wait_note_holder.png");
                                            if (ronde.annuleren)
                                                QTest::mouseClick(DatabaseWachtNotitie()->findChild<QPushButton*>(
                                                                      QStringLiteral("bbAnnuleren")),
                                                                  Qt::LeftButton);
                                            else
                                                psql->CommitTrans();
                                        }}},
                                 [&] { WijzigEnSlaOp(ronde.bedrag); }));
        EXPECT_EQ(verwacht, gezien);
        if (ronde.annuleren) {
            psql->RollbackTrans();
            // The save's message comes once its action has ended.
            EXPECT_TRUE(WachtAlsHetProgramma([&] { return !gebruiker_.meldingen.empty(); }, 20000));
            ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
            EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("niet opgeslagen")) << Meldingen();
            EXPECT_TRUE(Gewijzigd);
            EXPECT_TRUE(hoofd_->DocumentOpen());
        } else {
            EXPECT_TRUE(gebruiker_.meldingen.empty()) << Meldingen();
            EXPECT_FALSE(Gewijzigd);
        }
    }
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("5000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << Meldingen();
    EXPECT_FALSE(Gewijzigd);
}

} // namespace
} // namespace halvorin::testing
