// The writing actions of the status page against the open return's write state, in the real program (in-process,
// offscreen, installed as the entry routine installs it) on the embedded database and on an office's PostgreSQL
// server. The colleague's program is the lock probe, in a process of its own. For each state the return is opened
// through the program's own roads: held by this program, opened read-only while the colleague holds it, held and
// then taken over by the colleague (displaced), and opened read-only while the colleague held it and freed since.
// Each action is clicked as the user does: where this program holds the return it is on; elsewhere it is off, or
// its click is refused with the reason (naming the colleague where he has the return), no window opens and
// nothing of the return's workflow, planning, users or documents changes in the database.

#include "choosing_user.h"
#include "office_group_server.h"
#include "program_start.h"

#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "forms/grid_typing.h"
#include "forms/column_grid.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "workflow/ui/status_page_form.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

enum class TStand { Houder, AlleenLezen, Verdrongen, Vrij };

const char* Naam(TStand s)
{
    switch (s) {
    case TStand::Houder:
        return "holder";
    case TStand::AlleenLezen:
        return "read-only";
    case TStand::Verdrongen:
        return "displaced";
    case TStand::Vrij:
        return "free";
    }
    return "?";
}

// A writing action of the page: the page it is on, the control the user clicks, the handler behind it (run as a
// key or a menu left over from before would run it; none for a field) and what is not done. `houder`: the control
// is on where this program holds the return (a role's tasks only once the role has someone).
struct TActie {
    const char* naam;
    const char* pagina;
    std::function<QWidget*(TsubFrmStatus&)> control;
    std::function<void(TsubFrmStatus&)> doe;
    const char* gevolg;
    bool houder = true;
};

template <class Basis>
class SchrijfStandTest : public Basis {
protected:
    void TearDown() override
    {
        collega_.reset();
        Basis::TearDown();
    }

    std::string Tekst(const std::string& sql)
    {
        const auto r = this->hoofd_->GetDataModule().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string("-") : r.rows[0][0].AsText();
    }

    // What the return's workflow, planning, client users and documents hold, one text.
    std::string Opgeslagen(std::int32_t aangifte, std::int32_t klant)
    {
        const std::string a = std::to_string(aangifte);
        const std::string k = std::to_string(klant);
        return Tekst("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + a) + " " +
               Tekst("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = " + a) + " " +
               Tekst("SELECT SUM(Werklast) FROM HlvTaken WHERE AangifteID = " + a) + " " +
               Tekst("SELECT COUNT(*) FROM HlvOpvraag WHERE AangifteID = " + a) + " " +
               Tekst("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE Relatie <> 'n' AND KlantID = " + k) + " " +
               Tekst("SELECT AssistentID FROM HlvUitSchatVelden WHERE KlantID = " + k) + " " +
               Tekst("SELECT COUNT(*) FROM HlvDocumenten WHERE Flag <> 0");
    }

    // Opens the return in the state; the colleague's program holds it where the state says so.
    void Zet(TStand stand, int id)
    {
        const std::string doc = std::to_string(id);
        if (stand != TStand::Houder && stand != TStand::Verdrongen) {
            ASSERT_EQ("1 0", collega_->Vraag("lock " + doc + " " + piet_));
        }
        this->Openen(QStringLiteral("Anker 2021"));
        ASSERT_EQ(stand != TStand::Houder && stand != TStand::Verdrongen, this->hoofd_->AlleenLezen());
        if (stand == TStand::Verdrongen) {
            ASSERT_EQ(0u, collega_->Vraag("over " + doc + " " + piet_).rfind("1 ", 0));
        }
        if (stand == TStand::Vrij) {
            ASSERT_EQ("ok", collega_->Vraag("los " + doc));
        }
    }
    void Sluit(int id)
    {
        this->gebruiker_.regels = {{"Wilt u het bestand opslaan?", mrNo}};
        ASSERT_TRUE(this->Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(this->gebruiker_.meldingen);
        ASSERT_FALSE(this->hoofd_->DocumentOpen());
        ASSERT_EQ("ok", collega_->Vraag("los " + std::to_string(id)));
    }

    void Doorloop(const QStringList& probe, const QString& wachtwoord)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        auto& gebruiker = this->gebruiker_;
        const int id = hoofd.DocumentID();
        ASSERT_NE(id, 0);
        const auto aangifte = static_cast<std::int32_t>(this->Int("SELECT MAX(ID) FROM HlvAangifte"));
        const auto klant = static_cast<std::int32_t>(hoofd.KlantID());
        ASSERT_GT(aangifte, 0);
        // A co-worker on the client, for "Verwijderen" under "Overige medewerkers" to have a row.
        const std::int32_t jan = BergProefGebruiker("jansen", "Jan Jansen");
        KoppelKlantenGebruikers(klant, jan, 'j', id);
        Sluit0();
        piet_ = std::to_string(BergProefGebruiker("pietersen", "Piet Pietersen"));
        collega_ = std::make_unique<Programma>(DOCUMENT_LOCK_PROBE, probe, wachtwoord);
        ASSERT_TRUE(collega_->Gestart());

        const TActie acties[] = {
            {"Taak afronden", "Status aangifte", [](TsubFrmStatus& p) { return p.bbVolgendeTaak; },
             [](TsubFrmStatus& p) { p.TaakKnopClick(p.bbVolgendeTaak); }, kRollenGeweigerd},
            {"Actie toevoegen", "Status aangifte", [](TsubFrmStatus& p) { return p.bbToevoegen; },
             [](TsubFrmStatus& p) { p.ActieToevoegenOfWijzigen(true, nullptr); }, kActiesGeweigerd},
            {"Assistent kiezen", "Assistent en accordant", [](TsubFrmStatus& p) { return p.btnKies[0]; },
             [](TsubFrmStatus& p) { p.WijzigMedewerker(1); }, kRollenGeweigerd},
            {"Taken toewijzen", "Assistent en accordant", [](TsubFrmStatus& p) { return p.btnTaken[0]; },
             [](TsubFrmStatus& p) { p.TakenClick(1); }, kRollenGeweigerd, false},
            {"Overige medewerker toevoegen", "Assistent en accordant",
             [](TsubFrmStatus& p) { return p.btnToevoegenA; }, [](TsubFrmStatus& p) { p.WijzigMedewerker(0); },
             kOverigeGeweigerd},
            {"Overige medewerker verwijderen", "Assistent en accordant",
             [](TsubFrmStatus& p) {
                 if (p.elbKlantenlijstA->count() > 0)
                     p.elbKlantenlijstA->setCurrentRow(0);
                 return p.btnVerwijderenA;
             },
             [](TsubFrmStatus& p) { p.VerwijderOverigeMedewerker(0); }, kOverigeGeweigerd},
            {"Wijze van verzenden", "Planning aangifte", [](TsubFrmStatus& p) { return p.bbHoeVerzendAang; },
             [](TsubFrmStatus& p) { p.WijzeVanVerzendenClick(); }, kPlanningGeweigerd},
            {"Planning werklast", "Planning aangifte", [](TsubFrmStatus& p) { return p.PlanUren[0]; }, nullptr,
             nullptr},
            {"Document toevoegen", "Documenten", [](TsubFrmStatus& p) { return p.bbImport; },
             [](TsubFrmStatus& p) { p.bbImportClick(false); }, kDocumentenGeweigerd},
        };
        for (const TStand stand : {TStand::Houder, TStand::AlleenLezen, TStand::Verdrongen, TStand::Vrij}) {
            SCOPED_TRACE(Naam(stand));
            for (const TActie& actie : acties) {
                SCOPED_TRACE(actie.naam);
                Zet(stand, id);
                if (this->HasFatalFailure())
                    return;
                const std::string voor = Opgeslagen(aangifte, klant);
                gebruiker.meldingen.clear();
                ASSERT_TRUE(hoofd.GaNaarPagina(actie.pagina));
                QApplication::processEvents();
                auto* pagina = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
                ASSERT_NE(pagina, nullptr);
                QWidget* control = actie.control(*pagina);
                ASSERT_TRUE(control->isVisible());
                auto* grid = dynamic_cast<TKolomGrid*>(control);
                if (stand == TStand::Houder) {
                    // Held: the action is on (not run: it would write, which the other tests of each action do).
                    EXPECT_EQ(actie.houder, control->isEnabled());
                    if (grid) {
                        EXPECT_FALSE(grid->AlleenLezenSlot());
                    }
                } else {
                    // A displaced program is told once, on the page's first look, who holds the return now.
                    if (stand == TStand::Verdrongen) {
                        EXPECT_TRUE(gebruiker.Gemeld("Piet Pietersen heeft de aangifte vrijgegeven en geopend"))
                            << ::testing::PrintToString(gebruiker.meldingen);
                    }
                    gebruiker.meldingen.clear();
                    std::vector<std::string> geopend;
                    QTimer wachter;
                    wachter.setInterval(10);
                    QObject::connect(&wachter, &QTimer::timeout, [&] {
                        QWidget* w = QApplication::activeModalWidget();
                        if (!w || !w->isVisible())
                            return;
                        geopend.push_back(w->metaObject()->className());
                        if (auto* d = qobject_cast<QDialog*>(w))
                            d->reject();
                    });
                    wachter.start();
                    if (grid) {
                        // The field only shows: what is typed changes nothing, and leaving it stores nothing.
                        EXPECT_TRUE(grid->AlleenLezenSlot());
                        KlikCel(grid, 0, 0);
                        TypToetsen(QStringLiteral("9"));
                        QTest::mouseClick(pagina->PlanMinuten[0], Qt::LeftButton);
                    } else {
                        // Off; the handler behind it, run all the same, is refused with the reason.
                        EXPECT_FALSE(control->isEnabled());
                        actie.doe(*pagina);
                        const std::string waarom = stand == TStand::Vrij
                                                       ? "Deze aangifte is alleen-lezen geopend."
                                                   : stand == TStand::AlleenLezen
                                                       ? "Deze aangifte is alleen-lezen geopend: Piet Pietersen heeft "
                                                         "haar open."
                                                       : "Piet Pietersen houdt deze aangifte nu vast.";
                        EXPECT_TRUE(gebruiker.Gemeld(waarom + " " + actie.gevolg))
                            << ::testing::PrintToString(gebruiker.meldingen);
                    }
                    wachter.stop();
                    EXPECT_EQ(geopend, std::vector<std::string>{}) << "a window opened";
                }
                EXPECT_EQ(voor, Opgeslagen(aangifte, klant));
                Sluit(id);
                if (this->HasFatalFailure())
                    return;
            }
        }
    }

    // The setting up before the colleague's program runs: the return closed.
    void Sluit0()
    {
        this->gebruiker_.regels = {{"Wilt u het bestand opslaan?", mrNo}};
        ASSERT_TRUE(this->Voer("kqSluitenAangifte", {}));
        ASSERT_FALSE(this->hoofd_->DocumentOpen());
    }

    std::unique_ptr<Programma> collega_;
    std::string piet_;
};

class SchrijvendeActies : public SchrijfStandTest<TProgrammaStart<TKiezendeGebruiker>> {};

TEST_F(SchrijvendeActies, EachWritingActionOfTheStatusPageFollowsTheWriteStateAndWritesNothingWhereRefused)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Doorloop(LockProbeArgumenten(hoofd_->GetDataModule().ConStrInfo()), QString());
}

class SchrijvendeActiesKantoor
    : public SchrijfStandTest<TProgrammaOpKantoor<TProgrammaStart<TKiezendeGebruiker>>> {};

TEST_F(SchrijvendeActiesKantoor, EachWritingActionOfTheStatusPageFollowsTheWriteStateAndWritesNothingWhereRefused)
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
