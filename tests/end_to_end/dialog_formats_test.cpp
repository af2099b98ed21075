// Dates in the lists of the status page of the real program (in-process, offscreen, a fresh home, installed as the
// entry routine installs it): every date column shows "dd-mm-yyyy", with the time as "hh:nn" where the column
// holds a moment of the day. The dates of the client dialogs show as "dd/mm/yyyy", in the company dialog and in
// "Persoonlijke gegevens" alike.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "database/return_info.h"
#include "forms/house_labels.h"
#include "foundation/date_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "platform/ado/ado_value.h"
#include "workflow/ui/levy_interest_dialog.h"
#include "workflow/ui/status_page_form.h"
#include "workflow/ui/tax_interest_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace halvorin::testing {
namespace {

class Weergave : public TProgrammaStart<> {
protected:
    // The text drawn in the first row of a list under the column with that title.
    static std::string Cel(THlvDbLijst* lijst, const std::string& titel)
    {
        for (int k = 0; k < lijst->KolomAantal(); ++k)
            if (lijst->KolomTitel(k) == titel)
                return lijst->CelTekst(0, k);
        ADD_FAILURE() << "no column " << titel;
        return {};
    }
};

// An amount typed into a dialog's field that a menu item opens: once the user has left the field, it shows the
// amount as every amount shows, not the figure as typed; no grid's editor covers another cell.
struct TBedragGeval {
    const char* actie;
    const char* getoond;
    TDaad daad;
};
template <class D>
TBedragGeval BedragGeval(const char* actie, TKolomGrid* D::*veld, const char* getypt, const char* getoond,
                         const char* schermafdruk, std::string& gezien)
{
    return {actie, getoond, Bij<D>([veld, getypt, schermafdruk, &gezien](D& d) {
                TKolomGrid* grid = d.*veld;
                TypInCel(grid, 0, 0, QString::fromLatin1(getypt));
                QLineEdit* editor = grid->Editor();
                gezien = editor && editor->isVisible() ? editor->text().toStdString() : "<no editor>";
                EXPECT_FALSE(grid->hasFocus() || (editor && editor->hasFocus())) << "Tab left the field";
                // Every grid's editor lies over the grid's current cell, not over another cell.
                for (TKolomGrid* g : d.template findChildren<TKolomGrid*>()) {
                    const QLineEdit* e = g->Editor();
                    if (e && e->isVisible()) {
                        EXPECT_EQ(e->pos(), g->CellRect(g->Model().Current().X, g->Model().Current().Y).topLeft())
                            << g->objectName().toStdString();
                    }
                }
                Schermafdruk(&d, schermafdruk);
                d.close();
            })};
}

TEST_F(Weergave, AnAmountLeftInAnInterestCalculatorShowsWithThousandsSeparators)
{
    Start();
    std::string gezien;
    TBedragGeval gevallen[] = {
        BedragGeval("kqBelastingRente", &TdlgBelastingRente::kgBelastingBedrag, "80000", "80.000",
                    "formats_tax_interest.png", gezien),
        BedragGeval("kqHeffingsrente", &THeffDlg::kgAanslag, "1234567", "1.234.567,00", "formats_levy_interest.png",
                    gezien),
        BedragGeval("kqHeffingsrente", &THeffDlg::kgAanslag, "-2500,5", "-2.500,50", "formats_levy_negative.png",
                    gezien),
    };
    for (TBedragGeval& g : gevallen) {
        gezien.clear();
        EXPECT_TRUE(Voer(g.actie, {std::move(g.daad)})) << g.actie << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(g.getoond, gezien) << g.actie;
    }
}

// The status page's lists of actions, status history and documents, with dates of one digit in day and month and
// moments of the day.
TEST_F(Weergave, TheStatusPageListsShowDatesAsDdMmYyyy)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const auto aangifte = static_cast<std::int32_t>(Int("SELECT ID FROM HlvAangifte"));
    THlvOpvraagRec actie;
    actie.AangifteID = aangifte;
    actie.OpvraagStatus = 20;
    actie.OpvragenBij = "Klant";
    actie.OpvraagOmschr = "Jaarrekening opvragen";
    actie.GegKlantGevr = "31012022";
    actie.DatumDeadline = "05032022";
    actie.TaakCode = static_cast<std::int32_t>(Int("SELECT HuidigeTaakCode FROM HlvAangifte"));
    BergOpvraag(actie);
    const double eindJanuari = CodeerDatum(2022, 1, 31);
    Sql("UPDATE HlvStatusRegel SET Datum = ?, DatumInvoer = ?",
        {ado::Value::DatumTijd(eindJanuari), ado::Value::DatumTijd(eindJanuari + CodeerTijd(14, 5, 9, 0))});
    Sql("UPDATE HlvTaken SET PlanningsDatum = ?", {ado::Value::DatumTijd(CodeerDatum(2022, 2, 1))});
    Sql("UPDATE HlvDocumenten SET DatumMutatie = ?", {ado::Value::DatumTijd(eindJanuari + CodeerTijd(9, 7, 0, 0))});

    struct TGeval {
        const char* pagina;
        THlvDbLijst* TsubFrmStatus::*lijst;
        const char* kolom;
        const char* verwacht;
    };
    const TGeval gevallen[] = {
        {"Status aangifte", &TsubFrmStatus::dblOpvragen, "Begonnen op", "31-01-2022"},
        {"Status aangifte", &TsubFrmStatus::dblOpvragen, "Moet klaar op", "05-03-2022"},
        {"Statushistorie", &TsubFrmStatus::dblStatusHistory, "Status gezet op", "31-01-2022"},
        {"Statushistorie", &TsubFrmStatus::dblStatusHistory, "Af te ronden voor", "01-02-2022"},
        {"Statushistorie", &TsubFrmStatus::dblStatusHistory, "Tijdstip", "31-01-2022 14:05"},
        {"Statushistorie", &TsubFrmStatus::dblOpvraagHistory, "Begonnen op", "31-01-2022"},
        {"Documenten", &TsubFrmStatus::dblDocumenten, "Gewijzigd", "31-01-2022 09:07"},
    };
    for (const TGeval& g : gevallen) {
        ASSERT_TRUE(hoofd.GaNaarPagina(g.pagina)) << g.pagina;
        QApplication::processEvents();
        auto* status = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
        ASSERT_NE(nullptr, status);
        THlvDbLijst* lijst = status->*g.lijst;
        ASSERT_GT(lijst->RijAantal(), 0) << g.pagina << " / " << g.kolom;
        EXPECT_EQ(g.verwacht, Cel(lijst, g.kolom)) << g.pagina << " / " << g.kolom;
    }
    ASSERT_TRUE(hoofd.GaNaarPagina("Statushistorie"));
    Schermafdruk(&hoofd, "formats_status_history.png");
}

// The planning page's "Uiterste inleverdatum" and "Verzonden" stand beside the planning dates' cells, in their form.
TEST_F(Weergave, ThePlanningPageShowsItsDatesAsItsCellsDo)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Sql("UPDATE HlvUitSchatVelden SET UitstelRegeling = 'p', UitstelTot = ?, AangifteVerzonden = ?",
        {ado::Value::DatumTijd(CodeerDatum(2022, 9, 1)), ado::Value::DatumTijd(CodeerDatum(2022, 3, 15))});
    ASSERT_TRUE(hoofd.GaNaarPagina("Planning aangifte"));
    QApplication::processEvents();
    auto* status = dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    ASSERT_NE(nullptr, status);
    EXPECT_EQ("01/09/2022", status->clUitstelTot2->Caption());
    EXPECT_TRUE(status->clUitstelTot2->isVisible());
    EXPECT_EQ("15/03/2022", status->clVerzonden2->Caption());
    Schermafdruk(&hoofd, "formats_planning.png");
}

// "Persoonlijke gegevens" of the company's contact person, opened from the company dialog: its dates stand as the
// company dialog's do, "dd/mm/yyyy". In the field the user types as in a grid's date cell (a click shows the date as
// it stands, what he types stays as typed), and after Tab the field shows what he typed as a date, and OK stores it.
TEST_F(Weergave, ThePersonRecordShowsItsDatesAsTheCompanyDialogDoes)
{
    Start();
    Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Postcode, Plaats) VALUES (900, 'Dorpsstraat', '1',"
        " '1234 AB', 'Zwolle')");
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag, DatumKlantSinds) VALUES (900, 'P0900', 'p', 1, ?)",
        {ado::Value::DatumTijd(CodeerDatum(2020, 2, 1))});
    Sql("INSERT INTO HlvPersonen (KlantID, AdresID, Voorvoegsels, Achternaam, GeboorteDatum) VALUES (900, 900, 'P.',"
        " 'Jansen', ?)",
        {ado::Value::DatumTijd(CodeerDatum(1970, 6, 5))});
    std::string bedrijfSinds;
    std::map<std::string, std::string> persoon;
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"),
                   {
                       Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                           bedrijfSinds = d.kgKlantSinds->Weergave(d.kgKlantSinds->GetCells(0, 0), 0);
                           Klik(d.btnLaatContactZien);
                           Klik(d.sbNieuwContact);
                       }),
                       Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) { Klik(k.bbOk); }),
                       TDaad{[] {
                                 auto* d = Venster<TdlgNAWBedrijven>();
                                 return d && d->sbWijzigNAWcontact->isVisible();
                             },
                             [] { Klik(Venster<TdlgNAWBedrijven>()->sbWijzigNAWcontact); }},
                       Bij<TdlgNAWgegevens>([&](TdlgNAWgegevens& p) {
                           persoon["sinds"] = VanQString(p.kgKlantSinds->text());
                           persoon["geboren"] = VanQString(p.kgGebDatum->text());
                           persoon["overleden"] = VanQString(p.kgDatumOverlijden->text());
                           p.activateWindow();
                           EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                           QTest::mouseClick(p.kgGebDatum, Qt::LeftButton);
                           persoon["in het veld"] = VanQString(p.kgGebDatum->text());
                           p.kgGebDatum->selectAll();
                           QTest::keyClicks(p.kgGebDatum, QStringLiteral("07/08-1971"));
                           persoon["getypt"] = VanQString(p.kgGebDatum->text());
                           QTest::keyClick(p.kgGebDatum, Qt::Key_Tab);
                           persoon["na Tab"] = VanQString(p.kgGebDatum->text());
                           persoon["leeftijd"] = VanQString(p.nlLeeftijd->text());
                           Schermafdruk(&p, "formats_person_record.png");
                           Klik(p.bbOk);
                       }),
                   });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(DatumTekstMetTeken(VandaagTekst(), '/'), bedrijfSinds);
    const std::map<std::string, std::string> verwacht = {
        {"sinds", "01/02/2020"},   {"geboren", "05/06/1970"},  {"overleden", ""},
        {"in het veld", "05/06/1970"}, {"getypt", "07/08-1971"}, {"na Tab", "07/08/1971"},
        {"leeftijd", "Leeftijd op 01-01-2021 is 49 jaar"}};
    EXPECT_EQ(verwacht, persoon);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HlvPersonen WHERE KlantID = 900"), 1);
    const auto r = hoofd_->GetDataModule().Verbinding()->Query("SELECT GeboorteDatum FROM HlvPersonen WHERE KlantID = 900",
                                                                {});
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_EQ("07081971", DatumNaarTekst(r.rows[0][0].AsDateTime()));
}

} // namespace
} // namespace halvorin::testing
