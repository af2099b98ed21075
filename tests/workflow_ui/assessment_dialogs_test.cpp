// The assessment screens run modally offscreen on both engines: the chooser, the view dialog with its frame,
// the new-assessment dialog and the printout's preview.

#include "dialog_runner.h"
#include "workflow/assessment_fixture.h"
#include "common/widget_typing.h"

#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/main_window.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "forms/house_labels.h"
#include "database/return_info.h"
#include "workflow/ui/assessment_chooser.h"
#include "workflow/ui/assessment_frame.h"
#include "workflow/ui/assessment_view_dialog.h"
#include "workflow/ui/new_assessment_dialog.h"
#include "workflow/ui/assessment_printout_form.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/print_settings_dialog.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include "forms/combo_box.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "returnmodel/code_tables.h"
#include "database/objection_stages.h"
#include "forms/column_grid.h"
#include "forms/radio_group.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Runs the assessment dialogs modally, with test steps acting as the user, and compares the
// screen, the dialog's result and the stored rows. RunModaal gets the dialog, a pointer to its
// parameter (an id, a record or a block that the dialog may fill in) and the steps, of which the
// last must close the dialog. The fixtures for viewing, creating and printing build on this one
// and share its fixed clock of 15 March 2022 and the global flag Gewijzigd. Messages go to
// scherm_, which records them and gives the answer set beforehand. One test needs no database and
// checks labels and kinds from a table.
class AanslagSchermen : public AanslagTest {
protected:
    void SetUp() override
    {
        AanslagTest::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        ZetHoofdFormKlok([] { return CodeerDatum(2022, 3, 15); });
        // Starts as false, so that a later check for true proves that the typing in the dialog set
        // it.
        Gewijzigd = false;
    }
    // The clock and the flag are global, so they are reset here for the tests that follow.
    void TearDown() override
    {
        ZetHoofdFormKlok(nullptr);
        Gewijzigd = false;
        AanslagTest::TearDown();
    }
    static std::string Tekst(const QTreeWidgetItem* item, int kolom) { return VanQString(item->text(kolom)); }
    // Types into cell 0,0, the cell these one-value fields use. The call is written with its full
    // namespace because this member hides the free function of the same name.
    static void Typ(TKolomGrid* grid, const QString& tekst) { ::halvorin::testing::Typ(grid, 0, 0, tekst); }
};
HALVORIN_BEIDE_ENGINES(AanslagSchermen);

// Six assessments are made and three must be listed: the return's own one and two without a
// return, in the order 1 April, 1 March, 1 February. Left out are the one of the other return, the
// computed one and the one of 2020.
TEST_P(AanslagSchermen, TheChooserListsTheReturnsAndTheUnlinkedAssessmentsNewestFirstWithoutComputedOnes)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40);
    const std::int32_t ander = Aangifte(klant, 2021, 4, 99);
    TBedragen b;
    b.Belasting = 1234.5L;
    const std::int32_t los = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), b);
    const std::int32_t eigen = Aanslag(klant, 200, "VRL", CodeerDatum(2022, 4, 1), {}, 2021, aangifte);
    Aanslag(klant, 210, "VRL", CodeerDatum(2022, 5, 1), {}, 2021, ander);
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 6, 1));
    const std::int32_t verwijderd = Aanslag(klant, 200, "NAV", CodeerDatum(2022, 2, 1));
    // Flag 0 does not take an assessment out of the chooser: this one is still expected, last
    // because its date is the oldest.
    Sql("UPDATE HlvAanslagen SET Flag = 0 WHERE ID = ?", {verwijderd});
    Aanslag(klant, 200, "DEF", CodeerDatum(2021, 3, 1), {}, 2020);

    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    TKiesAanslagParameter blok;
    blok.Aangifte = info;
    TdlgKiesAanslag dialoog;
    const int resultaat = RunModaal(dialoog, &blok,
                                    {[&] {
                                         EXPECT_EQ(dialoog.IDs(), (std::vector<std::int32_t>{eigen, los, verwijderd}));
                                         EXPECT_EQ(dialoog.LNaam->Caption(), "Aap BV - VpB 2021");
                                         const QTreeWidgetItem* tweede = dialoog.ListView1->topLevelItem(1);
                                         EXPECT_EQ(Tekst(tweede, 0), "1234.56.789.V.16.0.1");   // as every screen shows it
                                         EXPECT_EQ(Tekst(tweede, 1), "01-03-2022");
                                         EXPECT_EQ(Tekst(tweede, 3), "VpB");
                                         // 1234.5 is shown with a point for the thousands and a
                                         // comma for the decimals, without a zero added at the
                                         // end.
                                         EXPECT_EQ(Tekst(tweede, 4), "1.234,5");
                                         // Every number, date, kind and tax shows whole in its column (the
                                         // style keeps a margin on each side of an item's text).
                                         const QFontMetrics maat(dialoog.ListView1->font());
                                         // Columns 0 to 3 are measured; the amount in column 4 is
                                         // not part of this check. The 6 pixels are the room for
                                         // the margins.
                                         for (int rij = 0; rij < dialoog.ListView1->topLevelItemCount(); ++rij)
                                             for (int kolom = 0; kolom < 4; ++kolom) {
                                                 const QString tekst =
                                                     dialoog.ListView1->topLevelItem(rij)->text(kolom);
                                                 EXPECT_GE(dialoog.ListView1->columnWidth(kolom),
                                                           maat.horizontalAdvance(tekst) + 6)
                                                     << tekst.toStdString();
                                             }
                                         Schermafdruk(dialoog, "kies_aanslag.png");
                                         // Row 1 is the assessment without a return, so its id
                                         // must come back in the parameter block.
                                         dialoog.ListView1->setCurrentItem(dialoog.ListView1->topLevelItem(1));
                                         dialoog.bbOK->click();
                                     }});
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.GekozenAanslagID, los);
}

// Cancelling the new assessment still ends the chooser with mrOk. A caller therefore has to look
// at GekozenAanslagID, where 0 means that nothing was chosen.
TEST_P(AanslagSchermen, NewAssessmentCancelledClosesTheChooserWithOkAndNothingChosen)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 99);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    TKiesAanslagParameter blok;
    blok.Aangifte = info;
    // Set to 77 beforehand, so that the 0 expected at the end can only come from the chooser.
    blok.GekozenAanslagID = 77;
    TdlgKiesAanslag dialoog;
    std::vector<THlvAanslagRec> gevraagd;
    // Takes the place of the new-assessment dialog: it keeps the record the chooser prepared and
    // answers as if the user cancelled.
    dialoog.NieuweAanslag = [&](THlvAanslagRec& rec) {
        gevraagd.push_back(rec);
        return static_cast<int>(mrCancel);
    };
    const int resultaat = RunModaal(dialoog, &blok, {[&] {
                                        EXPECT_EQ(dialoog.LNaam->Caption(), "Aap BV - Va VpB 2021");
                                        dialoog.bbNieuw->click();
                                    }});
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.GekozenAanslagID, 0);
    ASSERT_EQ(gevraagd.size(), 1u);
    // Period 99 makes the prepared kind 210, where period 40 would give 200. The return and its
    // client are filled in as well.
    EXPECT_EQ(gevraagd[0].BelastingSoort, 210);
    EXPECT_EQ(gevraagd[0].AangifteID, aangifte);
    EXPECT_EQ(gevraagd[0].KlantID, klant);
}

TEST(AanslagKeuze, TheReturnsLabelAndTheNewAssessmentsKind)
{
    struct Geval {
        std::int32_t middel, periode;
        const char* label;
        std::int32_t soort;
    };
    // Period 99 puts "Va" before the label and changes the kind, for example from 200 to 210.
    // Period 41 changes only the label and keeps kind 200. Tax 2 has a label but falls back to
    // kind 99, and tax 9 has no name either, so its label starts with a space and the year.
    const Geval gevallen[] = {
        {1, 40, "IB 2021", 110},          {1, 99, "Va IB 2021", 125}, {4, 40, "VpB 2021", 200},
        {4, 99, "Va VpB 2021", 210},      {4, 41, "VpB langboekjaaar 2021", 200},
        {6, 99, "Va ZvW 2021", 190},      {6, 40, "ZvW 2021", 180},   {3, 40, "BTW ", 300},
        {5, 40, "ICP ", 310},             {2, 40, "LB ", 99},         {9, 40, " 2021", 99},
    };
    for (const Geval& g : gevallen) {
        THlvAangifteInfoRec a;
        a.ID = 5;
        a.KlantID = 3;
        a.Jaar = 2021;
        a.BelastingMiddel = g.middel;
        a.Periode = g.periode;
        const std::string label = AangifteKeuzeLabel(a);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. The table holds only the beginning of each label.
        EXPECT_EQ(label.rfind(g.label, 0), 0u) << label;
        EXPECT_EQ(NieuweAanslagVoorAangifte(a).BelastingSoort, g.soort) << g.middel << "/" << g.periode;
    }
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

class AanslagTonen : public AanslagSchermen {
protected:
    // Reads the stored value, also while the dialog is still open, so that a step can tell what is
    // saved from what is only on the screen. A null or an absent row gives -1.
    std::int64_t Veld(std::int32_t id, const std::string& veld)
    {
        return Waarde("SELECT " + veld + " FROM HlvAanslagen WHERE ID = " + std::to_string(id));
    }
};
HALVORIN_BEIDE_ENGINES(AanslagTonen);

TEST_P(AanslagTonen, AComputedVpBAssessmentShowsOnlyTheComputedSide)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const TBedragen b = VpBVoorbeeld();
    const std::int32_t calc = Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), b);
    TdlgShowAanslag dialoog;
    std::vector<THlvAanslagRec> gedrukt;
    // Catches the record that would go to the printer, so the button can be tested without opening
    // the preview.
    dialoog.DrukAanslag = [&](const THlvAanslagRec& a) { gedrukt.push_back(a); };
    std::int32_t id = calc;
    const int resultaat = RunModaal(dialoog, &id, {[&] {
                                        dialoog.bbAfdrukken->click();
                                        EXPECT_EQ(VanQString(dialoog.windowTitle()), "Berekende aanslag VpB 2021");
                                        EXPECT_TRUE(dialoog.FrameAanslagen11->AlleenBerekend());
                                        EXPECT_FALSE(dialoog.gbStatusEKA->isVisible());
                                        EXPECT_FALSE(dialoog.FrameAanslagen11->pRolLuik->isVisible());
                                        // The example has 10.000 tax and 2.000 paid, which leaves
                                        // 8.000 on the computed side.
                                        EXPECT_EQ(dialoog.FrameAanslagen11->Gegevens().Berekend.TeBetalen, 8000);
                                        Schermafdruk(dialoog, "aanslag_berekend_vpb.png");
                                        // Escape must close the dialog with mrOk, just as the OK
                                        // button does.
                                        QTest::keyClick(dialoog.bbOk, Qt::Key_Escape);
                                    }});
    EXPECT_EQ(resultaat, mrOk);
    ASSERT_EQ(gedrukt.size(), 1u);
    EXPECT_EQ(gedrukt[0].ID, calc) << "the computed record is printed";
}

// "Afdrukken" of the assessment window shows the assessment's printout in the screen preview.
TEST_P(AanslagTonen, AfdrukkenShowsTheAssessmentInThePreview)
{
    KantoorDatabase();
    // The line reports' devices, as the program installs them at its start.
    InstalleerLijnRapporten();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t calc = Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), VpBVoorbeeld());
    TdlgShowAanslag dialoog;
    std::int32_t id = calc;
    // Stays -1 when the preview step does not run, so the check on at least one page then fails
    // too.
    int paginas = -1;
    // Looks up the active modal window at each call, because the preview is created only by the
    // click on "Afdrukken".
    const auto voorbeeld = [] { return dynamic_cast<TfrmAanslagSchermAf*>(QApplication::activeModalWidget()); };
    RunModaal(dialoog, &id,
              {TStap([&] { QTest::mouseClick(dialoog.bbAfdrukken, Qt::LeftButton); }, true),
               TStap(
                   [&] {
                       TfrmAanslagSchermAf* v = voorbeeld();
                       ASSERT_NE(v, nullptr);
                       paginas = v->LaatstePagina;
                       Schermafdruk(*v, "aanslag_afdruk.png");
                       v->close();
                   },
                   false, [&] { return voorbeeld() != nullptr && voorbeeld()->isVisible(); }),
               TStap([&] { QTest::keyClick(dialoog.bbOk, Qt::Key_Escape); }, false,
                     [&] { return QApplication::activeModalWidget() == &dialoog; })});
    EXPECT_GE(paginas, 1);
    // A message that came up on the way makes the test fail with its text.
    for (const auto& m : scherm_->Meldingen())
        ADD_FAILURE() << m.tekst;
}

// A new assessment, as "Nieuwe aanslag > Verder" opens it with its amounts still 0: the amount typed is stored
// before "Afdrukken" prints, so that the printout, which reads the database, shows it.
TEST_P(AanslagTonen, AfdrukkenOfANewAssessmentPrintsTheAmountsTyped)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t nieuw = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), TBedragen{});
    TdlgShowAanslag dialoog;
    std::vector<std::int64_t> belastingBijAfdruk;
    // Reads the amount from the database at the moment of printing, so it shows whether the typed
    // value was stored before and not afterwards.
    dialoog.DrukAanslag = [&](const THlvAanslagRec& a) { belastingBijAfdruk.push_back(Veld(a.ID, "Belasting")); };
    std::int32_t id = nieuw;
    RunModaal(dialoog, &id, {[&] {
                  TFrameAanslagen1& f = *dialoog.FrameAanslagen11;
                  Typ(f.kgBelasting, QStringLiteral("1234"));
                  // A mouse click is sent here as a user would give it, with the typed field
                  // possibly still being edited; calling click() would only fire the button.
                  QTest::mouseClick(dialoog.bbAfdrukken, Qt::LeftButton);
                  QApplication::processEvents();
                  dialoog.bbOk->click();
              }});
    // One print with 1234 is expected: a 0 would mean that printing came before storing, and two
    // values that it printed twice.
    EXPECT_EQ((std::vector<std::int64_t>{1234}), belastingBijAfdruk);
}

TEST_P(AanslagTonen, WithoutObjectionTheTermIs42DaysAndClosingUnchangedStoresNothing)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40, 0, 800);
    const TBedragen b = VpBVoorbeeld();
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), b);
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), b, 2021, aangifte);
    const std::int64_t regels = Aantal("HlvStatusRegel");
    TdlgShowAanslag dialoog;
    std::int32_t id = def;
    RunModaal(dialoog, &id, {[&] {
                  EXPECT_EQ(VanQString(dialoog.windowTitle()), "Aanslag VpB 2021");
                  // The term counts 42 days from the date of the assessment: 1 March plus 30 days
                  // is 31 March, and 12 more make 12 April.
                  EXPECT_EQ(dialoog.LIndienenVoor->Caption(), "12/04/2022");
                  EXPECT_EQ(dialoog.pcStatus->currentWidget(), dialoog.tsStatus);
                  EXPECT_EQ(dialoog.rgStatus->ItemIndex(), 0);
                  EXPECT_FALSE(dialoog.bbBezwaar->isEnabled());
                  // The received side gives 8.075 for the same amounts that give 8.000 on the
                  // computed side.
                  EXPECT_EQ(dialoog.FrameAanslagen11->Gegevens().Ontvangen.TeBetalen, 8075);
                  // The amounts of the fields the user is not in show as every amount shows.
                  TFrameAanslagen1& f = *dialoog.FrameAanslagen11;
                  for (const auto& [veld, getoond] : {std::pair{f.kgBedrag, "50.000"}, {f.kgBelasting, "10.000"},
                                                      {f.kgBetaald, "2.000"}}) {
                      const QLineEdit* editor = veld->Editor();
                      // A field being edited shows its text in an editor on top of the cell, so
                      // that text is read when the editor is visible and the trimmed cell text
                      // otherwise.
                      const std::string tekst = editor && editor->isVisible() ? VanQString(editor->text())
                                                                              : Trim(veld->GetCells(0, 0));
                      EXPECT_EQ(tekst, getoond) << veld->objectName().toStdString();
                  }
                  Schermafdruk(dialoog, "aanslag_vpb.png");
                  dialoog.bbOk->click();
              }});
    // Closing with OK and without a change must add no status line and leave WijktAf as it was.
    EXPECT_EQ(Aantal("HlvStatusRegel"), regels);
    EXPECT_EQ(Veld(def, "WijktAf"), 1);
}

TEST_P(AanslagTonen, AChangeIsStoredWithTheChosenStatusOnPageDownAndOnClosing)
{
    KantoorDatabase();
    const std::int32_t klant = Persoon("Jansen");
    TBedragen b;
    b.Belasting = 1000;
    b.Belasting2 = 200;
    b.HK = 50;
    b.Betaald = 100;
    b.Rente = 10;
    b.Overig = 5;
    Aanslag(klant, 110, "CALC", CodeerDatum(2022, 2, 1), b);
    const std::int32_t ib = Aanslag(klant, 110, "DEF", CodeerDatum(2022, 3, 1), b, 2021, 0, "111222333H16010");
    TdlgShowAanslag dialoog;
    std::int32_t id = ib;
    RunModaal(dialoog, &id, {[&] {
                  TFrameAanslagen1& f = *dialoog.FrameAanslagen11;
                  // The received side counts all amounts: 1000 + 200 - 50 - 100 + 10 + 5 = 1065.
                  // The computed side leaves out the interest and the other amount, which gives
                  // 1050.
                  EXPECT_EQ(f.Gegevens().Ontvangen.TeBetalen, 1065);
                  EXPECT_EQ(f.Gegevens().Berekend.TeBetalen, 1050);
                  EXPECT_TRUE(f.kgBedrag2->isVisible()) << "IB shows its three boxes";
                  Schermafdruk(dialoog, "aanslag_ib.png");
                  Typ(f.kgBetaald, QStringLiteral("300"));
                  EXPECT_TRUE(Gewijzigd);
                  // Position 2 in the group is stored as status 5; the position itself is not what
                  // the table holds.
                  dialoog.rgStatus->SetItemIndex(2);
                  // Page Down stores without closing the dialog and clears the flag, so the new
                  // values can be read from the table right here.
                  QTest::keyClick(dialoog.bbOk, Qt::Key_PageDown);
                  EXPECT_FALSE(Gewijzigd);
                  EXPECT_EQ(Veld(ib, "Betaald"), 300);
                  EXPECT_EQ(Veld(ib, "WijktAf"), 5);
                  // A second change after the first was stored, so that closing has something to
                  // store too. The button after it sets status 20, which replaces the 5 stored
                  // before.
                  Typ(f.kgBoetes, QStringLiteral("7"));
                  dialoog.sbAfgehandeld->click();
                  dialoog.bbOk->click();
              }});
    EXPECT_EQ(Veld(ib, "Boetes"), 7);
    EXPECT_EQ(Veld(ib, "WijktAf"), 20);
}

TEST_P(AanslagTonen, AnObjectionWithoutFilingDateOpensOnItsSummaryWithStatus7)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t gebruiker = Gebruiker("Piet Pieters");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40, 0, 900);
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), {}, 2021, aangifte);
    // An objection stage with a pro forma date and no filing date. That is enough for the dialog
    // to take status 7 and open on the summary page.
    THlvBezwaarRec stadium;
    stadium.AangifteID = aangifte;
    stadium.BezwBerpCode = 60;
    stadium.BezwaarStatus = "j";
    stadium.GebruikerID = gebruiker;
    // Dates are stored as day, month and year without separators; the label shows this one as
    // 05/04/2022.
    stadium.DatumProForma = "05042022";
    BergBezwaar(stadium);
    TdlgShowAanslag dialoog;
    std::int32_t id = def;
    RunModaal(dialoog, &id, {[&] {
                  // Status 7 is derived from the objection stage when the dialog opens. The
                  // assessment keeps its stored WijktAf of 1, as the last check shows, because
                  // looking at it is no change.
                  EXPECT_EQ(dialoog.Status(), 7);
                  EXPECT_EQ(dialoog.pcStatus->currentWidget(), dialoog.tsBezwaar);
                  EXPECT_EQ(dialoog.LInBezwaar->Caption(), "In bezwaar");
                  EXPECT_EQ(dialoog.LNaamGebr->Caption(), "Piet Pieters");
                  EXPECT_EQ(dialoog.LProFormaOp->Caption(), "05/04/2022");
                  // The term still runs from the date of the assessment, 1 March plus 42 days; the
                  // pro forma date does not move it.
                  EXPECT_EQ(dialoog.LIndienenVoor->Caption(), "12/04/2022");
                  EXPECT_EQ(dialoog.GekozenStatus(), 7);
                  Schermafdruk(dialoog, "aanslag_bezwaar.png");
                  dialoog.bbOk->click();
              }});
    EXPECT_EQ(Veld(def, "WijktAf"), 1) << "nothing changed, nothing stored";
}

TEST_P(AanslagTonen, TheFrameCoversAMissingComputedSideAndOffersTheDescriptions)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    // No computed assessment is made for this client, so the frame has nothing to show on that
    // side and must cover it.
    const std::int32_t vpb = Aanslag(klant, 200, "VRL", CodeerDatum(2022, 3, 1));
    const std::int32_t ob = Aanslag(klant, 300, "DEF", CodeerDatum(2022, 3, 1), {}, 2021, 0, "123456789B0207");
    TdlgShowAanslag dialoog;
    std::int32_t id = vpb;
    RunModaal(dialoog, &id, {[&] {
                  TFrameAanslagen1& f = *dialoog.FrameAanslagen11;
                  EXPECT_TRUE(f.pRolLuik->isVisible());
                  EXPECT_TRUE(f.eeNotFound->isVisible());
                  EXPECT_EQ(f.lblNotFound->Caption(), "Berekende VpB 2021 (aangifte)");
                  // The second box belongs to IB, where another test expects it to be visible; VpB
                  // does without it.
                  EXPECT_FALSE(f.kgBedrag2->isVisible());
                  f.kgIbEkaOms->setFocus();
                  // F9 in the description field opens the list of descriptions.
                  QTest::keyClick(f.kgIbEkaOms, Qt::Key_F9);
                  ASSERT_TRUE(f.OmschrijvingenOpen());
                  EXPECT_EQ(VanQString(f.lbxAanslagSoorten->item(0)->text()), "V.10.01 Voorlopige aanslag");
                  // The year of the assessment is filled into this text. The entry has spaces
                  // where others have a code, so the comparison includes them.
                  EXPECT_EQ(VanQString(f.lbxAanslagSoorten->item(14)->text()), "     Cassatie over 2021");
                  Schermafdruk(dialoog, "aanslag_omschrijvingen.png");
                  f.lbxAanslagSoorten->setCurrentRow(6);
                  // Return takes over the row, closes the list and sets the change flag; only
                  // closing the dialog stores the description.
                  QTest::keyClick(f.lbxAanslagSoorten, Qt::Key_Return);
                  EXPECT_FALSE(f.OmschrijvingenOpen());
                  EXPECT_EQ(f.AanslagRec().Omschrijving, "V.16.01 Definitieve aanslag");
                  EXPECT_TRUE(Gewijzigd);
                  dialoog.bbOk->click();
              }});
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(vpb, r));
    EXPECT_EQ(r.Omschrijving, "V.16.01 Definitieve aanslag");

    // A second dialog object is used for the turnover tax assessment, so nothing of the first one
    // can carry over. For this kind the computed side is covered without a note, and F9 opens no
    // list.
    TdlgShowAanslag tweede;
    id = ob;
    RunModaal(tweede, &id, {[&] {
                  TFrameAanslagen1& f = *tweede.FrameAanslagen11;
                  EXPECT_TRUE(f.pRolLuik->isVisible());
                  EXPECT_FALSE(f.eeNotFound->isVisible()) << "no note for OB";
                  EXPECT_EQ(f.lblOmsF9->Caption(), "Oms");
                  QTest::keyClick(f.kgIbEkaOms, Qt::Key_F9);
                  EXPECT_FALSE(f.OmschrijvingenOpen());
                  Schermafdruk(tweede, "aanslag_ob.png");
                  tweede.bbOk->click();
              }});
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// Adds helpers for picking from the combos of the new-assessment dialog.
class NieuweAanslagScherm : public AanslagSchermen {
protected:
    // Gives the combo the focus before changing it, as a user would, and then lets waiting events
    // run so that the dialog has reacted when the call returns.
    static void Kies(QComboBox* combo, int index)
    {
        combo->setFocus();
        combo->setCurrentIndex(index);
        QApplication::processEvents();
    }
    // Gives the position of a kind by its code in AanslagSoortKeuzes, which the tests use as the
    // row in the combo. An unknown code gives -1, and that would select nothing.
    static int SoortIndex(const char* code)
    {
        const auto& t = AanslagSoortKeuzes();
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].Code == code)
                return static_cast<int>(i);
        return -1;
    }
};
HALVORIN_BEIDE_ENGINES(NieuweAanslagScherm);

// The dialog starts with kind 210 and must end with 200: the return was sent on 10 March and the
// date typed is 1 April, which is later.
TEST_P(NieuweAanslagScherm, APaperVpBAssessmentWithItsComposedNumber)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t def = Aangifte(klant, 2021, 4, 40);
    Verzonden(klant, "10032022");
    THlvAanslagRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.BelastingSoort = 210;
    TdlgNieuweAanslag dialoog;
    const int resultaat = RunModaal(dialoog, &rec,
                                    {[&] {
                                         EXPECT_EQ(dialoog.LnaamKlant->Caption(), "Aap BV");
                                         EXPECT_FALSE(dialoog.cmbPeriode->isVisible());
                                         Kies(dialoog.cmbSoortAanslag, SoortIndex("VRL"));
                                         Typ(dialoog.kgDatum, QStringLiteral("01042022"));
                                         // Only the last part of the number is typed. The dialog
                                         // supplies "123456789V1." in front of it, and the stored
                                         // number is the two joined together.
                                         Typ(dialoog.kgAanslagNrVolgNr, QStringLiteral("6.01"));
                                     },
                                     [&] {
                                         EXPECT_EQ(dialoog.clAanslagnummer->Caption(), "123456789V1.");
                                         EXPECT_EQ(dialoog.Gegevens().Rec.BelastingSoort, 200)
                                             << "dated after the sending: definitive kind";
                                         Schermafdruk(dialoog, "nieuwe_aanslag.png");
                                         dialoog.bbOk->click();
                                     }});
    EXPECT_EQ(resultaat, mrOk);
    // The dialog writes the id of the stored assessment back into the caller's record; it was 0
    // before.
    ASSERT_NE(rec.ID, 0);
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(rec.ID, r));
    EXPECT_EQ(r.Aanslagnummer, "123456789V1.6.01");
    EXPECT_EQ(r.BelastingSoort, 200);
    EXPECT_EQ(r.AanslagCode, "VRL");
    // The test left the return empty in the record, so this link was made by the dialog.
    EXPECT_EQ(r.AangifteID, def);
}

// The kind is picked as a user picks it: typed into the combo reached with Tab (typing drops the list down), or
// with the mouse in the list that the first click opens. The first pick holds and is stored.
TEST_P(NieuweAanslagScherm, TheFirstPickOfTheKindHolds)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    Aangifte(klant, 2021, 4, 40);
    Verzonden(klant, "10032022");
    const auto getypt = [](TdlgNieuweAanslag& d) {
        // From "Middel" (its list opened and closed again) the Tab key goes on to the kind.
        QTest::mouseClick(d.cmbMiddel, Qt::LeftButton);
        QApplication::processEvents();
        // While the list is open the keys have to go to its view, so Escape is sent there and not
        // to the combo.
        QTest::keyClick(d.cmbMiddel->view(), Qt::Key_Escape);
        QApplication::processEvents();
        QTest::keyClick(d.cmbMiddel, Qt::Key_Tab);
        QApplication::processEvents();
        // Without the focus on the kind the letters would land in another field, so the step ends
        // here and names the widget that has it.
        ASSERT_EQ(QApplication::focusWidget(), d.cmbSoortAanslag)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // These two letters are enough to reach "Definitieve aanslag".
        QTest::keyClicks(d.cmbSoortAanslag, QStringLiteral("De"));
        QApplication::processEvents();
        // Return confirms the choice in the open list. It is sent only when the list is visible,
        // so that it cannot reach the dialog itself.
        if (d.cmbSoortAanslag->view()->isVisible())
            QTest::keyClick(d.cmbSoortAanslag->view(), Qt::Key_Return);
    };
    const auto muis = [](TdlgNieuweAanslag& d) {
        QTest::mouseClick(d.cmbSoortAanslag, Qt::LeftButton);
        QApplication::processEvents();
        QAbstractItemView* lijst = d.cmbSoortAanslag->view();
        ASSERT_TRUE(lijst->isVisible());
        const QModelIndex item = lijst->model()->index(SoortIndex("DEF"), 0);
        // The row has to be scrolled into view first, because its rectangle is used below as the
        // place to click.
        lijst->scrollTo(item);
        // The open list takes no click that comes as fast as a double click after it opened; on a busy machine
        // its timer may still run after that time, and then the click does nothing and the user clicks again.
        for (int keer = 0; keer < 3 && lijst->isVisible(); ++keer) {
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            // The rectangle is in coordinates of the viewport, so the click must go to the
            // viewport and not to the view.
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualRect(item).center());
            QApplication::processEvents();
        }
    };
    const struct {
        const char* naam;
        std::function<void(TdlgNieuweAanslag&)> kies;
    } gevallen[] = {{"typed", getypt}, {"mouse", muis}};
    // Each way of picking gets a new record and a new dialog, so that it really tests a first
    // pick.
    for (const auto& g : gevallen) {
        THlvAanslagRec rec;
        rec.KlantID = klant;
        rec.Jaar = 2021;
        rec.BelastingSoort = 200;
        TdlgNieuweAanslag dialoog;
        scherm_->ZetAntwoord(mrOk);
        // The recorded messages pile up over both rounds, so the number is compared with the count
        // at the start of the round and not with 0.
        const std::size_t meldingen = scherm_->Meldingen().size();
        const int resultaat = RunModaal(dialoog, &rec,
                                        {[&] {
                                             dialoog.activateWindow();
                                             g.kies(dialoog);
                                             EXPECT_EQ(VanQString(dialoog.cmbSoortAanslag->currentText()),
                                                       "Definitieve aanslag") << g.naam;
                                             Typ(dialoog.kgDatum, QStringLiteral("01042022"));
                                         },
                                         [&] {
                                             // The kind is checked again in a second step, after
                                             // the date was typed, because the pick must also
                                             // survive that change.
                                             EXPECT_EQ(VanQString(dialoog.cmbSoortAanslag->currentText()),
                                                       "Definitieve aanslag") << g.naam;
                                             if (std::string(g.naam) == "typed")
                                                 Schermafdruk(dialoog, "nieuwe_aanslag_soort.png");
                                             QTest::mouseClick(dialoog.bbOk, Qt::LeftButton);
                                             // When OK is refused the dialog is still open. Cancel
                                             // then ends the run, and the check on mrOk reports
                                             // the failure where the test would otherwise hang.
                                             if (dialoog.isVisible())
                                                 dialoog.bbCancel->click();
                                         }});
        EXPECT_EQ(resultaat, mrOk) << g.naam;
        EXPECT_EQ(scherm_->Meldingen().size(), meldingen) << g.naam << ": no computed-assessment warning";
        THlvAanslagRec r;
        ASSERT_TRUE(GetAanslag(rec.ID, r)) << g.naam;
        EXPECT_EQ(r.AanslagCode, "DEF") << g.naam;
        EXPECT_EQ(DatumNaarTekst(r.Datum), "01042022") << g.naam;
    }
}

// The list of kinds that the first click opens offers kinds only: no empty entry among them (the kinds after
// the table's empty entry are there), and nothing is chosen before the user picks.
TEST_P(NieuweAanslagScherm, TheKindListOffersNoEmptyEntry)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    Aangifte(klant, 2021, 4, 40);
    THlvAanslagRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.BelastingSoort = 200;
    TdlgNieuweAanslag dialoog;
    RunModaal(dialoog, &rec, {[&] {
                  // -1 stands for no kind chosen yet.
                  EXPECT_EQ(dialoog.Gegevens().SoortIndex, -1);
                  QTest::mouseClick(dialoog.cmbSoortAanslag, Qt::LeftButton);
                  QApplication::processEvents();
                  QAbstractItemView* lijst = dialoog.cmbSoortAanslag->view();
                  ASSERT_TRUE(lijst->isVisible());
                  std::vector<std::string> teksten;
                  for (int r = 0; r < lijst->model()->rowCount(); ++r)
                      teksten.push_back(VanQString(lijst->model()->index(r, 0).data().toString()));
                  // One entry fewer than the table: only the empty one is left out.
                  EXPECT_EQ(teksten.size(), AanslagSoortTabel().size() - 1);
                  for (const std::string& t : teksten)
                      EXPECT_FALSE(TrimSpaties(t).empty()) << ::testing::PrintToString(teksten);
                  for (const char* soort : {"Vermindering", "Vooraf Ingevulde Aangifte", "Automatische voorlopige aanslag"})
                      EXPECT_NE(std::find(teksten.begin(), teksten.end(), soort), teksten.end()) << soort;
                  Schermafdruk(dialoog, "nieuwe_aanslag_soorten.png");
                  // The open list is closed first, so that the click on Cancel reaches the dialog.
                  // The answer Yes is ready in case the dialog asks whether it may close.
                  QTest::keyClick(lijst, Qt::Key_Escape);
                  QApplication::processEvents();
                  scherm_->ZetAntwoord(mrYes);
                  dialoog.bbCancel->click();
              }});
    // The id is filled in when an assessment is stored, so 0 shows that cancelling stored nothing.
    EXPECT_EQ(rec.ID, 0);
}

// Goes through one dialog in three stages: OK is refused without a sub-number, Cancel answered
// with No keeps the dialog open, and Cancel answered with Yes closes it with mrCancel.
TEST_P(NieuweAanslagScherm, TurnoverTaxAsksPeriodAndSubNumberAndCancelAsksBeforeDiscarding)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    THlvAanslagRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.BelastingSoort = 300;
    rec.AanslagCode = "DEF";
    TdlgNieuweAanslag dialoog;
    const int resultaat = RunModaal(dialoog, &rec,
                                    {[&] {
                                         EXPECT_TRUE(dialoog.cmbPeriode->isVisible());
                                         EXPECT_TRUE(dialoog.kgSubNummer->isVisible());
                                         Schermafdruk(dialoog, "nieuwe_aanslag_ob.png");
                                         // The refusal is a message that needs an answer, so mrOk
                                         // is set before the click.
                                         scherm_->ZetAntwoord(mrOk);
                                         dialoog.bbOk->click();
                                         ASSERT_EQ(scherm_->Meldingen().size(), 1u);
                                         EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Subnummer niet aangegeven");
                                         EXPECT_TRUE(dialoog.isVisible());
                                         // This makes a change, so that Cancel has something to
                                         // ask about.
                                         Typ(dialoog.kgSubNummer, QStringLiteral("2"));
                                         scherm_->ZetAntwoord(mrNo);
                                         dialoog.bbCancel->click();
                                         EXPECT_TRUE(dialoog.isVisible()) << "No: stays open";
                                         scherm_->ZetAntwoord(mrYes);
                                         dialoog.bbCancel->click();
                                     }});
    EXPECT_EQ(resultaat, mrCancel);
    EXPECT_EQ(scherm_->Meldingen().back().tekst,
              "Wilt u dit scherm sluiten zonder de gewijzigde gegevens op te slaan?");
    EXPECT_EQ(Aantal("HlvAanslagen"), 0);
    // The typing belongs to a record that was thrown away, so it must not leave the program marked
    // as changed.
    EXPECT_FALSE(Gewijzigd) << "the flag as it was before the dialog";
}

// The same outcome as with the replaced callback, but here NieuweAanslag is left alone and the
// chooser opens the real dialog.
TEST_P(NieuweAanslagScherm, TheChoosersNewAssessmentCancelledClosesItWithOkAndNothingChosen)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    TKiesAanslagParameter blok;
    blok.Aangifte = info;
    TdlgKiesAanslag kiezer;
    // Gives null as long as another window is the active modal one, so the second step can wait
    // until the new dialog is there.
    const auto nieuw = [] { return qobject_cast<TdlgNieuweAanslag*>(QApplication::activeModalWidget()); };
    const int resultaat = RunModaal(kiezer, &blok,
                                    {TStap([&] { kiezer.bbNieuw->click(); }, true),
                                     TStap([&] { nieuw()->bbCancel->click(); }, false,
                                           [&] { return nieuw() != nullptr && nieuw()->isVisible(); })});
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.GekozenAanslagID, 0);
    EXPECT_EQ(Aantal("HlvAanslagen"), 0);
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// The preview with its file question answered by the test, so that no file dialog opens. An empty
// name returns false, as when the user chooses no file.
class AanslagVoorbeeld : public TfrmAanslagSchermAf {
public:
    using TfrmAanslagSchermAf::TfrmAanslagSchermAf;
    bool KiesPdfBestand(std::string& bestand) override
    {
        bestand = pdf;
        return !pdf.empty();
    }
    std::string pdf;
};

class AanslagAfdrukScherm : public AanslagSchermen {
protected:
    // The line engine and the device measures are global objects, so they go back to their default
    // values before the report output and the devices are installed. A test then does not depend
    // on settings left by an earlier one.
    void SetUp() override
    {
        AanslagSchermen::SetUp();
        RegelEngine() = TRegelEngine{};
        ApparaatMaten() = TApparaatMaten{};
        InstalleerRapportUitvoer();
        InstalleerLijnApparaten();
    }
};
HALVORIN_BEIDE_ENGINES(AanslagAfdrukScherm);

TEST_P(AanslagAfdrukScherm, ThePreviewShowsTheReportAndSavesItAsPdf)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const TBedragen b = VpBVoorbeeld();
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), b);
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), b);
    THlvAanslagRec rec;
    ASSERT_TRUE(GetAanslag(def, rec));
    // The folder is removed when this object goes out of scope, so it has to stay until the PDF
    // has been read.
    QTemporaryDir map;
    AanslagVoorbeeld voorbeeld;
    voorbeeld.pdf = map.filePath(QStringLiteral("aanslagen.pdf")).toStdString();
    RunModaal(voorbeeld, &rec, {[&] {
                  EXPECT_EQ(voorbeeld.Afdruk().Breedte, 119);
                  // Two flags joined: 2 and 8 together give 10, and no other bit may be set.
                  EXPECT_EQ(voorbeeld.Weergave, 2 | 8);
                  Schermafdruk(voorbeeld, "aanslag_afdruk.png");
                  voorbeeld.btnPdf->click();
                  // Ends the modal run directly, after the PDF has been written.
                  voorbeeld.ZetModalResult(mrOk);
              }});
    QProcess p;
    // Needs the program pdftotext on the search path. The option keeps the layout of the page, and
    // the dash sends the text to standard output, where the test reads it.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(voorbeeld.pdf),
                                         QStringLiteral("-")});
    // Fails when the program cannot be started or is not finished within 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains(QStringLiteral("Aanslagen VpB 2021"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Definitieve aanslag VpB"))) << tekst.toStdString();
    // The amount to pay on the received side, 8.075 for this example, must be printed exactly
    // twice.
    EXPECT_EQ(tekst.count(QStringLiteral("8.075")), 2) << tekst.toStdString();
}

} // namespace
} // namespace halvorin::testing
