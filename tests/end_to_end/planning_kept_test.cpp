// The planning of a return in the real program (in-process, offscreen, installed as the entry routine installs
// it), on the embedded database and on an office's PostgreSQL server: what the user types on "Planning aangifte"
// (a task's date, hours and minutes of workload) is stored when he leaves the field, the page or the return, and
// shows again on "Status aangifte" and after the return is opened anew; of a return opened read-only nothing is.

#include "office_group_server.h"
#include "program_start.h"

#include "common/forwarding_interaction.h"
#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "admin/ui/db_list.h"
#include "database/current_module.h"
#include "database/data_module.h"
#include "forms/house_labels.h"
#include "foundation/error_routine.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "foundation/str_types.h"
#include "workflow/status_object.h"
#include "workflow/status_page.h"
#include "workflow/status_services.h"
#include "workflow/ui/interest_controls.h"
#include "workflow/ui/status_page_form.h"
#include "workflow/ui/task_assignment_dialog.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {
namespace {

// One task's row typed and the road by which the user leaves it.
struct TPlanningGeval {
    const char* weg;
    int taak;              // 0 Voorbereiden .. 4 Verzenden
    const char* datum;     // "ddmmyyyy"
    const char* uren;
    const char* minuten;
};

// The roads: another page, "Status aangifte", Ctrl+S with the minutes still in their cell, closing the return.
constexpr TPlanningGeval kGevallen[] = {
    {"andere pagina", 0, "01032022", "1", "15"},
    {"Status aangifte", 1, "15032022", "12", "0"},
    {"Ctrl+S", 2, "01042022", "0", "45"},
    {"aangifte sluiten", 4, "01052022", "2", "30"},
};

template <class Basis>
class PlanningTest : public Basis {
protected:
    TsubFrmStatus* NaarPlanning()
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        EXPECT_TRUE(hoofd.GaNaarPagina("Planning aangifte"));
        QApplication::processEvents();
        hoofd.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        return dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    }

    // The stored task rows of the open return, as the status object reads them.
    TStatusObject Opgeslagen(std::int32_t aangifte)
    {
        TStatusObject s;
        s.VulstatusObject(aangifte, 0);
        return s;
    }

    void Doorloop(const QString& naam, const std::function<void()>& openen)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        const std::int32_t aangifte = static_cast<std::int32_t>(
            this->Int("SELECT MAX(ID) FROM HlvAangifte"));
        ASSERT_GT(aangifte, 0);
        for (const TPlanningGeval& g : kGevallen) {
            SCOPED_TRACE(g.weg);
            TsubFrmStatus* status = NaarPlanning();
            ASSERT_NE(status, nullptr);
            const auto k = static_cast<std::size_t>(g.taak);
            // A task the office leaves to the return (Controleren) is taken into the workflow first.
            if (status->PlanRij[k] && status->PlanRij[k]->isVisible() && !status->PlanInWorkFlow[k].second->isChecked())
                Klik(status->PlanInWorkFlow[k].second);
            ASSERT_TRUE(status->PlanDatum[k]->isEnabled()) << "task " << g.taak << " is in the workflow";
            TypInCel(status->PlanDatum[k], 0, 0, QString::fromLatin1(g.datum));
            TypInCel(status->PlanUren[k], 0, 0, QString::fromLatin1(g.uren));
            const std::string weg = g.weg;
            if (weg == "Ctrl+S") {
                // The minutes are typed and the window's key takes them from their cell.
                KlikCel(status->PlanMinuten[k], 0, 0);
                SelecteerWaardeNaKlik();
                TypToetsen(QString::fromLatin1(g.minuten));
                DrukToets(Qt::Key_S, Qt::ControlModifier);
            } else {
                TypInCel(status->PlanMinuten[k], 0, 0, QString::fromLatin1(g.minuten));
            }
            if (weg == "andere pagina") {
                ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
            } else if (weg == "Status aangifte") {
                ASSERT_TRUE(hoofd.GaNaarPagina("Status aangifte"));
                QApplication::processEvents();
                auto* pagina = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
                ASSERT_NE(pagina, nullptr);
                EXPECT_EQ(TrimSpaties(pagina->LHuidigeTaak->Caption()), "Invoeren");
                EXPECT_EQ(TrimSpaties(pagina->LPlanningsDatum->Caption()), "15-03-2022");
                Schermafdruk(&hoofd, "planning_status_aangifte.png");
            } else if (weg == "aangifte sluiten") {
                // The question whether to save the changed return is answered with Yes.
                this->gebruiker_.regels.push_back({"Wilt u het bestand opslaan?", mrYes});
                ASSERT_TRUE(this->Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(this->gebruiker_.meldingen);
                ASSERT_FALSE(hoofd.DocumentOpen()) << ::testing::PrintToString(this->gebruiker_.meldingen);
            }
            QApplication::processEvents();
            const TStatusObject s = Opgeslagen(aangifte);
            EXPECT_EQ(s.GetPlanningsDatum(g.taak), g.datum);
            EXPECT_EQ(s.GetWerklast(g.taak), std::stoi(g.uren) * 60 + std::stoi(g.minuten));
        }
        // Opened anew: the page shows every row as typed.
        openen();
        TsubFrmStatus* status = NaarPlanning();
        ASSERT_NE(status, nullptr);
        for (const TPlanningGeval& g : kGevallen) {
            SCOPED_TRACE(g.weg);
            const auto k = static_cast<std::size_t>(g.taak);
            const std::string d = g.datum;
            EXPECT_EQ(TrimSpaties(status->PlanDatum[k]->GetCells(0, 0)),
                      d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4));
            EXPECT_EQ(TrimSpaties(status->PlanUren[k]->GetCells(0, 0)), g.uren);
            EXPECT_EQ(TrimSpaties(status->PlanMinuten[k]->GetCells(0, 0)), g.minuten);
        }
        Schermafdruk(&hoofd, ("planning_" + naam + ".png").toLatin1().constData());
        EXPECT_EQ(TrimSpaties(status->LPlanmaand->Caption()).empty(), false);
    }
};

class PlanningBewaard : public PlanningTest<TProgrammaStart<>> {};

TEST_F(PlanningBewaard, WhatIsTypedIsStoredByEveryRoadAndShownAgain)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Doorloop(QStringLiteral("sqlite"), [this] { Openen(QStringLiteral("Anker 2021")); });
}

class PlanningBewaardKantoor : public PlanningTest<TProgrammaOpKantoor<>> {};

TEST_F(PlanningBewaardKantoor, WhatIsTypedIsStoredByEveryRoadAndShownAgain)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    if (HasFatalFailure())
        return;
    Doorloop(QStringLiteral("postgresql"), [this] { Openen(QStringLiteral("Anker 2021")); });
}

// A colleague plans the same return in his own program on the embedded database (a data module and connection
// of his own) after the user's page read the planning; then the user changes Voorbereiden and leaves it by each
// road the program has. His change is stored and the colleague's Invoeren stays; the page shows the colleague's
// change once it reads again. Closing with "Nee": the control is left before the question, as on every road,
// and what was left is stored then; the answer itself stores nothing more.
class PlanningVanCollega : public TProgrammaStart<> {
protected:
    void TearDown() override
    {
        collega_.reset();
        TProgrammaStart<>::TearDown();
    }

    void CollegaPlantInvoeren(std::int32_t aangifte, int uren)
    {
        THlvDataModule* eigen = GetHlvDataModule();
        if (!collega_) {
            FoutmeldingenTabel* tabel = InstalleerFoutmeldingenTabel(nullptr);
            InstalleerFoutmeldingenTabel(tabel);
            collega_ = std::make_unique<THlvDataModule>();
            InstalleerFoutmeldingenTabel(tabel);
            collega_->ConStrInfo() = eigen->ConStrInfo();
            collega_->Verbind("", "");
            collega_->HuidigeGebruiker = eigen->HuidigeGebruiker;
        }
        // The colleague's program: a data module of its own, and none of this program's open return.
        MaakModuleHuidig(collega_.get());
        TWerkstroomHoofdForm* hoofd = InstalleerWerkstroomHoofdForm(nullptr);
        TStatusObject s;
        TPlanningKopie k;
        s.VulstatusObject(aangifte, 0);
        VulPlanning(k, s);
        k.Regels[1].Uren = uren;
        k.Regels[1].Minuten = 0;
        BewaarPlanning(k, s, "HlvUitSchatVelden");
        InstalleerWerkstroomHoofdForm(hoofd);
        MaakModuleHuidig(eigen);
    }

    std::unique_ptr<THlvDataModule> collega_;
};

TEST_F(PlanningVanCollega, EveryRoadStoresTheUsersChangeAndKeepsTheColleagues)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TXqHoofdForm& hoofd = *hoofd_;
    const auto aangifte = static_cast<std::int32_t>(Int("SELECT MAX(ID) FROM HlvAangifte"));
    ASSERT_GT(aangifte, 0);
    const struct {
        const char* weg;
        int uren;    // Voorbereiden, typed by the user
        int collega; // Invoeren, stored by the colleague
    } wegen[] = {
        {"elders geklikt", 1, 5}, {"andere pagina", 2, 6},     {"Ctrl+S", 3, 7},
        {"sluiten, Ja", 4, 8},    {"sluiten, Nee", 5, 9},
    };
    const auto naarPlanning = [&] {
        EXPECT_TRUE(hoofd.GaNaarPagina("Planning aangifte"));
        QApplication::processEvents();
        hoofd.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        return dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.weg);
        const std::string weg = w.weg;
        TsubFrmStatus* status = naarPlanning();
        ASSERT_NE(status, nullptr);
        gebruiker_.meldingen.clear();
        // The colleague stores while the user types: his value is still in its cell.
        KlikCel(status->PlanUren[0], 0, 0);
        SelecteerWaardeNaKlik();
        TypToetsen(QString::number(w.uren));
        CollegaPlantInvoeren(aangifte, w.collega);
        if (weg == "elders geklikt") {
            KlikCel(status->PlanDatum[0], 0, 0);
            // The page read the planning again: the colleague's Invoeren shows.
            EXPECT_EQ(status->Planning().Regels[1].Uren, w.collega);
        } else if (weg == "andere pagina") {
            ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
        } else if (weg == "Ctrl+S") {
            DrukToets(Qt::Key_S, Qt::ControlModifier);
        } else {
            gebruiker_.regels = {{"Wilt u het bestand opslaan?", weg == "sluiten, Ja" ? mrYes : mrNo}};
            ASSERT_TRUE(Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(gebruiker_.meldingen);
            ASSERT_FALSE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
            gebruiker_.regels.clear();
        }
        QApplication::processEvents();
        EXPECT_EQ(Int("SELECT Werklast FROM HlvTaken WHERE TaakCode = 200 AND AangifteID = " +
                      std::to_string(aangifte)),
                  w.uren * 60);
        EXPECT_EQ(Int("SELECT Werklast FROM HlvTaken WHERE TaakCode = 300 AND AangifteID = " +
                      std::to_string(aangifte)),
                  w.collega * 60);
        EXPECT_FALSE(gebruiker_.Gemeld("zijn niet opgeslagen")) << ::testing::PrintToString(gebruiker_.meldingen);
        if (!hoofd.DocumentOpen())
            Openen(QStringLiteral("Anker 2021"));
    }
    // Both changed Invoeren: the colleague first. The user's value is not stored, and he is told so, after the
    // transaction ended.
    TsubFrmStatus* status = naarPlanning();
    ASSERT_NE(status, nullptr);
    gebruiker_.meldingen.clear();
    gebruiker_.transactiesBijMelding.clear();
    KlikCel(status->PlanUren[1], 0, 0);
    SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("4"));
    CollegaPlantInvoeren(aangifte, 10);
    DrukToets(Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Int("SELECT Werklast FROM HlvTaken WHERE TaakCode = 300 AND AangifteID = " + std::to_string(aangifte)),
              600);
    ASSERT_TRUE(gebruiker_.Gemeld("Invoeren, werklast (uren:min)\r\n    opgeslagen: 10:00\r\n    uw invoer: 4:00"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    for (int open : gebruiker_.transactiesBijMelding)
        EXPECT_EQ(open, 0);
    EXPECT_EQ(status->Planning().Regels[1].Uren, 10);
}

// The user who opens a return that a colleague's program holds answers the question of a held return with
// "Bestand als Alleen-lezen openen"; every other message as TGebruiker answers it.
class TLezendeGebruiker final : public TGebruiker {
public:
    int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                  const std::vector<std::string>& keuzes, bool verplicht, int standaard, std::string& gekozen) override
    {
        if (kop == "Wat wilt u doen" && keuzes.size() > 1 && keuzes[1] == "Bestand als Alleen-lezen openen") {
            ++alleenLezenGekozen;
            gekozen = keuzes[1];
            return 1;
        }
        return TGebruiker::MaakKeuze(melding, kop, keuzes, verplicht, standaard, gekozen);
    }

    int alleenLezenGekozen = 0;
};

// A colleague's program (the lock probe, in a process of its own) holds the return; the user opens it read-only
// through the question of a held return, types on "Planning aangifte" and leaves it by each road the program has.
// The page says it is read-only and the stored task rows stay exactly as they were, also when closing is answered
// with "Ja" or "Nee". The roads of "Assistent en accordant" that store task rows (the tasks of a role through
// "Toewijzen taken", another first assistant through "wijzigen") are closed as well: their buttons are off, the
// page says why, and their handlers, run all the same, store nothing and say so.
template <class Basis>
class PlanningAlleenLezenTest : public PlanningTest<Basis> {
protected:
    void TearDown() override
    {
        collega_.reset();
        Basis::TearDown();
    }

    // The stored task rows of the return, one line each.
    std::string Taken(std::int32_t aangifte)
    {
        std::string t;
        for (const auto& rij : this->hoofd_->GetDataModule()
                                   .Verbinding()
                                   ->Query("SELECT TaakCode, Werklast, PlanningsDatum, ToegewezenAanID, InWorkFlow"
                                           " FROM HlvTaken WHERE AangifteID = ? ORDER BY TaakCode",
                                           {ado::Value(std::int64_t{aangifte})})
                                   .rows) {
            for (const auto& v : rij)
                t += (v.IsNull() ? std::string("-") : v.AsText()) + " ";
            t += "\n";
        }
        return t;
    }

    TsubFrmStatus* NaarMedewerkers()
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        EXPECT_TRUE(hoofd.GaNaarPagina("Assistent en accordant"));
        QApplication::processEvents();
        return dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    }

    // The first assistant of the return's client year as stored.
    std::int64_t Assistent(std::int32_t aangifte)
    {
        return this->Int("SELECT COALESCE(MAX(AssistentID), 0) FROM HlvUitSchatVelden WHERE KlantID ="
                         " (SELECT KlantID FROM HlvAangifte WHERE ID = " + std::to_string(aangifte) + ")");
    }

    // The user's acts in "Kies gebruiker": `wie` chosen, OK.
    static TDaad KiesGebruiker(std::int32_t wie)
    {
        return Bij<TdlgKiesGebruiker>([wie](TdlgKiesGebruiker& d) {
            d.DBGrid->GaNaarID(wie);
            Klik(d.bbOk);
        });
    }

    // The user's acts in "Toewijzen taken": every task that can be ticked and is not is ticked, OK.
    static TDaad TakenToewijzen()
    {
        return Bij<TdlgToewijzenTaken>([](TdlgToewijzenTaken& d) {
            for (THlvCheckBox* c : d.cbx)
                if (c->isEnabled() && !c->isChecked())
                    Klik(c);
            Klik(d.bbOk);
        });
    }

    // `probe`: the lock probe's arguments for the database the program uses.
    void Doorloop(const QStringList& probe, const QString& wachtwoord)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        auto& gebruiker = this->gebruiker_;
        const int id = hoofd.DocumentID();
        const auto aangifte = static_cast<std::int32_t>(this->Int("SELECT MAX(ID) FROM HlvAangifte"));
        ASSERT_GT(aangifte, 0);
        const std::int32_t anna = BergProefGebruiker("annaas", "Anna Assistent");
        const std::int32_t bert = BergProefGebruiker("bertas", "Bert Assistent");
        // Both work at the user's office, where "Kies gebruiker" lists them.
        this->Sql("UPDATE HlvGebruikers SET KantoorID = (SELECT KantoorID FROM HlvGebruikers WHERE ID = ?)"
                  " WHERE ID IN (?, ?)",
                  {ado::Value(std::int64_t{hoofd.GetDataModule().HuidigeGebruiker.ID}),
                   ado::Value(std::int64_t{anna}), ado::Value(std::int64_t{bert})});
        {
            // Planned while the return is the user's own, with Anna as its first assistant.
            TsubFrmStatus* status = this->NaarPlanning();
            ASSERT_NE(status, nullptr);
            TypInCel(status->PlanUren[0], 0, 0, QStringLiteral("1"));
            TypInCel(status->PlanUren[1], 0, 0, QStringLiteral("5"));
            DrukToets(Qt::Key_S, Qt::ControlModifier);
            status = NaarMedewerkers();
            ASSERT_NE(status, nullptr);
            ASSERT_TRUE(this->SpeelTijdens({KiesGebruiker(anna)}, [&] { Klik(status->btnKies[0]); }));
            ASSERT_EQ(anna, Assistent(aangifte));
            ASSERT_TRUE(status->btnTaken[0]->isEnabled());
        }
        gebruiker.regels = {{"Wilt u het bestand opslaan?", mrNo}};
        ASSERT_TRUE(this->Voer("kqSluitenAangifte", {}));
        ASSERT_FALSE(hoofd.DocumentOpen());
        const std::string opgeslagen = Taken(aangifte);
        ASSERT_NE(opgeslagen.find("200 60 "), std::string::npos) << opgeslagen;
        ASSERT_NE(opgeslagen.find("300 300 "), std::string::npos) << opgeslagen;

        const std::string collega = std::to_string(BergProefGebruiker("pietersen", "Piet Pietersen"));
        collega_ = std::make_unique<Programma>(DOCUMENT_LOCK_PROBE, probe, wachtwoord);
        ASSERT_TRUE(collega_->Gestart());
        ASSERT_EQ("1 0", collega_->Vraag("lock " + std::to_string(id) + " " + collega));

        for (const char* w : {"elders geklikt", "andere pagina", "Ctrl+S", "sluiten, Ja", "sluiten, Nee", "taken",
                              "assistent wijzigen"}) {
            SCOPED_TRACE(w);
            const std::string weg = w;
            gebruiker.alleenLezenGekozen = 0;
            this->Openen(QStringLiteral("Anker 2021"));
            ASSERT_EQ(1, gebruiker.alleenLezenGekozen);
            ASSERT_TRUE(hoofd.AlleenLezen());
            TsubFrmStatus* status = this->NaarPlanning();
            ASSERT_NE(status, nullptr);
            EXPECT_TRUE(status->LAlleenLezenPlanning->isVisible());
            Schermafdruk(&hoofd, "planning_alleen_lezen.png");
            // Hours of Voorbereiden and minutes of Invoeren typed, each left in its cell.
            KlikCel(status->PlanUren[0], 0, 0);
            SelecteerWaardeNaKlik();
            TypToetsen(QStringLiteral("3"));
            KlikCel(status->PlanMinuten[1], 0, 0);
            SelecteerWaardeNaKlik();
            TypToetsen(QStringLiteral("20"));
            gebruiker.meldingen.clear();
            if (weg == "elders geklikt") {
                KlikCel(status->PlanDatum[0], 0, 0);
            } else if (weg == "andere pagina") {
                ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
            } else if (weg == "Ctrl+S") {
                DrukToets(Qt::Key_S, Qt::ControlModifier);
            } else if (weg == "taken" || weg == "assistent wijzigen") {
                TsubFrmStatus* pagina = NaarMedewerkers();
                ASSERT_NE(pagina, nullptr);
                EXPECT_TRUE(pagina->LAlleenLezenMedewerkers->isVisible());
                Schermafdruk(&hoofd, "medewerkers_alleen_lezen.png");
                QPushButton* knop = weg == "taken" ? pagina->btnTaken[0] : pagina->btnKies[0];
                const TDaad daad = weg == "taken" ? TakenToewijzen() : KiesGebruiker(bert);
                EXPECT_FALSE(knop->isEnabled());
                EXPECT_FALSE(this->SpeelTijdens({daad}, [&] { Klik(knop); })) << "a window came";
                EXPECT_EQ(opgeslagen, Taken(aangifte));
                // The handler behind the button, run all the same, says why and opens nothing.
                EXPECT_FALSE(this->SpeelTijdens({daad}, [&] {
                    if (weg == "taken")
                        pagina->TakenClick(1);
                    else
                        pagina->WijzigMedewerker(1);
                })) << "a window came";
                EXPECT_TRUE(gebruiker.Gemeld("Deze aangifte is alleen-lezen geopend"))
                    << ::testing::PrintToString(gebruiker.meldingen);
                if (weg == "taken") {
                    // "Toewijzen taken" opened on the return all the same, as the page opens it: its tasks only
                    // show, and OK says why it stores nothing.
                    gebruiker.meldingen.clear();
                    TToewijzenTakenParameter p{anna, aangifte, 1, 0};
                    EXPECT_TRUE(this->SpeelTijdens({Bij<TdlgToewijzenTaken>([](TdlgToewijzenTaken& d) {
                                                       for (THlvCheckBox* c : d.cbx)
                                                           EXPECT_FALSE(c->isEnabled());
                                                       Klik(d.bbOk);
                                                   })},
                                                   [&] {
                                                       ToonWerkstroomDialoog(
                                                           [](QWidget* e) -> THlvDlgForm* {
                                                               return new TdlgToewijzenTaken(e);
                                                           },
                                                           &p);
                                                   }));
                    EXPECT_TRUE(gebruiker.Gemeld("Deze aangifte is alleen-lezen geopend"))
                        << ::testing::PrintToString(gebruiker.meldingen);
                }
                EXPECT_EQ(anna, Assistent(aangifte));
            } else {
                // The return counts as changed, so that closing asks whether to save it.
                Gewijzigd = true;
                gebruiker.regels = {{"Wilt u het bestand opslaan?", weg == "sluiten, Ja" ? mrYes : mrNo}};
                ASSERT_TRUE(this->Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(gebruiker.meldingen);
                EXPECT_TRUE(gebruiker.Gemeld("Wilt u het bestand opslaan?"))
                    << ::testing::PrintToString(gebruiker.meldingen);
                ASSERT_FALSE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker.meldingen);
            }
            QApplication::processEvents();
            EXPECT_EQ(opgeslagen, Taken(aangifte)) << ::testing::PrintToString(gebruiker.meldingen);
            if (hoofd.DocumentOpen()) {
                Gewijzigd = false;
                ASSERT_TRUE(this->Voer("kqSluitenAangifte", {}));
                EXPECT_EQ(opgeslagen, Taken(aangifte)) << "closed after the road";
            }
        }
    }

    std::unique_ptr<Programma> collega_;
};

class PlanningAlleenLezen : public PlanningAlleenLezenTest<TProgrammaStart<TLezendeGebruiker>> {};

TEST_F(PlanningAlleenLezen, NoRoadStoresThePlanningOfAReturnOpenedReadOnly)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Doorloop(LockProbeArgumenten(hoofd_->GetDataModule().ConStrInfo()), QString());
}

class PlanningAlleenLezenKantoor
    : public PlanningAlleenLezenTest<TProgrammaOpKantoor<TProgrammaStart<TLezendeGebruiker>>> {};

TEST_F(PlanningAlleenLezenKantoor, NoRoadStoresThePlanningOfAReturnOpenedReadOnly)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    if (HasFatalFailure())
        return;
    Doorloop(LockProbeArgumenten(hoofd_->GetDataModule().ConStrInfo(), pg_.user), QString::fromStdString(pg_.password));
}

} // namespace
} // namespace halvorin::testing
