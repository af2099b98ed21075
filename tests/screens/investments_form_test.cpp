// "Investeringen": the numbered list lines and the rows they open, the hints of the investment dialog (minimum,
// book year, the 2002 dates, the notification number, the disinvestment year), stepping through the lines, the
// deduction of a typed investment on the page and in the tax computation, Ctrl+S from the dialog, and
// screenshots of the four pages and the three dialog pages.

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "returnmodel/investment_deductions.h"
#include "returnmodel/investment_lists.h"
#include "screen_test_support.h"
#include "screens/investment_texts.h"
#include "screens/ui/investment_dialog.h"
#include "screens/ui/investments_form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace halvorin::test {
namespace {

// Fields not passed here keep the record's defaults, so a case that needs a category, a
// notification number or a date of first use sets it on the returned copy.
TInvRec Rij(const std::string& omschr, long double bedrag = 0, const std::string& datum = {})
{
    TInvRec r;
    r.Omschr = omschr;
    r.InvestBedrag = bedrag;
    r.DatumInvest = datum;
    return r;
}

TEST(InvestmentLines, FilledRowsAreNumberedAndTheLastLineOpensTheFirstEmptyRow)
{
    const TInvRec a = Rij("Machine", 5000), b = Rij("Auto"), c = Rij("", 700), leeg;
    // The third row has an amount but no description and still gets a line, with nothing after its
    // number. Teksten and Rijen run parallel: the entry at one index is the text of a line and the
    // row that line opens.
    TInvesteringsRegels regels = InvesteringsRegels({&a, &b, &c, &leeg});
    EXPECT_EQ(regels.Teksten, (std::vector<std::string>{"  1. Machine", "  2. Auto", "  3. ", "  4. "}));
    EXPECT_EQ(regels.Rijen, (std::vector<int>{0, 1, 2, 3}));

    // A row with only a date is not listed and takes no number; the new line does not open it.
    const TInvRec datum = Rij("", 0, "01032021");
    regels = InvesteringsRegels({&a, &datum, &b, &leeg});
    EXPECT_EQ(regels.Teksten, (std::vector<std::string>{"  1. Machine", "  2. Auto", "  3. "}));
    // Line numbers and row indexes part here: the line numbered 2 opens row 2, because row 1 holds
    // the skipped date. Code that starts from a selected line has to go through Rijen and not use
    // the line index as a row.
    EXPECT_EQ(regels.Rijen, (std::vector<int>{0, 2, 3}));

    // Without an empty row the new line stands for a row still to be appended.
    regels = InvesteringsRegels({&a});
    // Index 1 is one past the only row, so whoever opens this line must be ready for a row that
    // does not exist yet.
    EXPECT_EQ(regels.Rijen, (std::vector<int>{0, 1}));
    EXPECT_EQ(InvesteringsRegelTekst(10, "X"), " 10. X");
    EXPECT_EQ(InvesteringsRegelTekst(100, "X"), "100. X");
}

class InvestmentHints : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The book year the hints compare with, start and end written as ddmmyyyy. The date cases
        // below depend on it being 2021.
        a.Strings[7] = "01012021";
        a.Strings[8] = "31122021";
    }
    TAangifteWaarden a;
};

TEST_F(InvestmentHints, MinimumFollowsTheEnergyCategoryAndTheFunctionalCurrency)
{
    // The minimum itself is enough: 449 gives the hint and 450 does not. An amount of zero counts
    // as not filled in and stays without a hint.
    const struct {
        long double bedrag;
        const char* categorie;
        bool functioneel;
        const char* minimum;
    } gevallen[] = {
        {300, "", false, "Onder 450 geen aftrek"},
        {449, "1", false, "Onder 450 geen aftrek"},
        {450, "", false, ""},
        {0, "", false, ""},
        {1000, "4", false, "Onder 2500 geen aftrek"},   // the energy category "4" takes the energy minimum
        {2500, "4", false, ""},
        {800, "", true, "Onder 900 geen aftrek"},       // 1 euro = 2 units of the functional currency
        {1000, "", true, ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(static_cast<double>(g.bedrag)) + " " + g.categorie);
        // Both fields are written in every round because the return is shared by all cases;
        // otherwise a rate would carry over into the next one. With a rate of 0.5 the ordinary
        // minimum becomes 450 / 0.5 = 900 units, so 800 is too low and 1000 is enough.
        a.JaNee[70] = g.functioneel ? "j" : "";
        a.BiljetArray[151] = g.functioneel ? 0.5L : 0;
        TInvRec r = Rij("Machine", g.bedrag);
        r.Milieucategorie = g.categorie;
        EXPECT_EQ(InvesteringHints(r, a).Minimum, g.minimum);
    }
}

TEST_F(InvestmentHints, DatesAgainstTheBookYearAnd2002)
{
    // The cases sit on the edges. The energy hint is off on 25 September 2002, on from 26
    // September and off again on 1 January 2003; the film hint is on for 14 July 2002 and off a
    // day later. An empty date and the impossible 31 February give no hint at all, not even that
    // of falling outside the book year.
    const struct {
        const char* datum;
        bool buiten, energie, film;
    } gevallen[] = {
        {"15062021", false, false, false}, {"01012021", false, false, false}, {"01012022", true, false, false},
        {"25092002", true, false, false},  {"26092002", true, true, false},   {"31122002", true, true, false},
        {"01012003", true, false, false},  {"14072002", true, false, true},   {"15072002", true, false, false},
        {"", false, false, false},         {"31022021", false, false, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.datum);
        TInvRec r = Rij("Machine", 1000, g.datum);
        // The same date goes into both fields, so one expected value serves for both book-year
        // hints.
        r.DatumIngebruik = g.datum;
        const TInvesteringHints h = InvesteringHints(r, a);
        EXPECT_EQ(h.InvestBuitenBoekjaar, g.buiten);
        EXPECT_EQ(h.IngebruikBuitenBoekjaar, g.buiten);
        EXPECT_EQ(h.GeenEnergieNa2002, g.energie);
        EXPECT_EQ(h.GeenFilmVoor2002, g.film);
    }
}

TEST_F(InvestmentHints, NotificationNumberThresholdAndPaidAmount)
{
    // Category "4" accepts a number starting with E and category "2" one starting with M; the
    // other letter is refused, as is a number one digit short. Only spaces count as not filled in,
    // and without a category no number is asked for.
    const struct {
        const char* categorie;
        const char* nummer;
        const char* melding;
    } gevallen[] = {
        {"", "", ""},
        {"4", "", kMeldingsnummerInvullen},
        {"4", "  ", kMeldingsnummerInvullen},
        {"4", "E123456789", ""},
        {"4", "M123456789", kFoutiefMeldingsnummer},
        {"2", "M123456789", ""},
        {"2", "M12345678", kFoutiefMeldingsnummer},
        {"3", "E123456789", kFoutiefMeldingsnummer},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.categorie) + "/" + g.nummer);
        TInvRec r = Rij("Zonnepanelen", 3000);
        r.Milieucategorie = g.categorie;
        r.MiaMeldingsNummer = g.nummer;
        EXPECT_EQ(InvesteringHints(r, a).Meldingsnummer, g.melding);
    }
    // An amount of 2000 is well above the ordinary minimum of 450, yet it is too low here once a
    // category is chosen, so this hint has a limit of its own.
    TInvRec r = Rij("Zonnepanelen", 2000);
    r.Milieucategorie = "1";
    EXPECT_TRUE(InvesteringHints(r, a).TeLaagVoorMiaEia);
    r.Milieucategorie = "";
    EXPECT_FALSE(InvesteringHints(r, a).TeLaagVoorMiaEia);
    r.Milieucategorie = "4";
    r.InvestBedrag = 2500;
    EXPECT_FALSE(InvesteringHints(r, a).TeLaagVoorMiaEia);
    // The paid amount is asked for while the date of first use is empty; a date within the book
    // year takes the hint away.
    EXPECT_TRUE(InvesteringHints(r, a).BetaaldNodig);
    r.DatumIngebruik = "01022021";
    EXPECT_FALSE(InvesteringHints(r, a).BetaaldNodig);
}

TEST_F(InvestmentHints, DisinvestmentYearAndCoOperation)
{
    // In a disinvestment DatumInvest holds a year of four digits, not a full date, so "17" gives
    // the format hint and "2018" does not. Passing true as the second argument silences the
    // request for a sequence number even though none is filled in.
    TDesRec r;
    r.DatumInvest = "17";
    EXPECT_TRUE(DesinvesteringHints(r, false).JaarFormaat);
    EXPECT_TRUE(DesinvesteringHints(r, false).VolgnummerInvullen);
    EXPECT_FALSE(DesinvesteringHints(r, true).VolgnummerInvullen);
    r.DatumInvest = "2018";
    r.Volgnummer = 3;
    EXPECT_FALSE(DesinvesteringHints(r, false).JaarFormaat);
    EXPECT_FALSE(DesinvesteringHints(r, false).VolgnummerInvullen);

    a.ExtraTeksten[64] = "Bouwcombinatie";
    a.VpArray[231] = 12.5L;
    EXPECT_EQ(OndernemingsNaam(a, 2), "Bouwcombinatie");
    EXPECT_EQ(OndernemingsAandeelTekst(a, 2), "12,50%");
    // A share of -101 gives an empty text, not a negative percentage.
    a.VpArray[231] = -101;
    EXPECT_EQ(OndernemingsAandeelTekst(a, 2), "");
    EXPECT_EQ(OndernemingsNaam(a, 10), "");
}

class InvestmentsForm : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        TAangifteData& a = Aangifte();
        a.Strings[7] = "01012021";
        a.Strings[8] = "31122021";
        // The cast is unchecked, so the factory passed here must keep returning a TsubFrmInvest.
        invest = static_cast<TsubFrmInvest*>(
            hoofd->MaakSubForm("Investeringen", [](QWidget* o) { return MaakInvesteringenForm(o); }));
    }
    // The dialog and its reporter are reached through free functions and do not belong to the
    // fixture, so without this they would carry over into the next test. Deleting a null pointer
    // does nothing, which covers tests that never open the dialog.
    void TearDown() override
    {
        delete InvesteringsDialoog();
        ZetInvesteringsDialoogMelder(nullptr);
        Verwerk();
        ReturnScreens::TearDown();
    }
    bool NaarInvest(int pagina) { return Naar(2, pagina); }
    TInvList& Lijst() { return *Aangifte().Lijsten.InvList; }
    // Leaves one empty row after the filled ones, so VulLijst(3) makes four rows and VulLijst(0)
    // makes one. The last line of the list box needs that row to open.
    void VulLijst(int aantal)
    {
        Lijst().Clear();
        for (int i = 0; i < aantal; ++i) {
            TInvRec& r = Lijst().NieuweRegel();
            r.Omschr = "Bedrijfsmiddel " + std::to_string(i + 1);
            r.InvestBedrag = 1000.0L * (i + 1);
            r.DatumInvest = "01062021";
        }
        Lijst().NieuweRegel();
    }
    std::vector<std::string> Regels(int pagina) const
    {
        std::vector<std::string> regels;
        QListWidget* box = invest->LijstBox(pagina);
        for (int i = 0; i < box->count(); ++i)
            regels.push_back(VanQString(box->item(i)->text()));
        return regels;
    }
    void Open(int pagina, int regel)
    {
        // Bewerken is told only the page and takes the line from the list box, so the selection
        // has to come first. The argument regel is a line counted from zero.
        invest->LijstBox(pagina)->setCurrentRow(regel);
        invest->Bewerken(pagina);
        Verwerk();
    }
    TsubFrmInvest* invest = nullptr;
};

TEST_F(InvestmentsForm, ThreeFilledRowsShowFourLinesAndTheFourthOpensTheEmptyRow)
{
    VulLijst(3);
    ASSERT_TRUE(NaarInvest(1));
    EXPECT_EQ(Regels(1), (std::vector<std::string>{"  1. Bedrijfsmiddel 1", "  2. Bedrijfsmiddel 2",
                                                    "  3. Bedrijfsmiddel 3", "  4. "}));
    Open(1, 3);
    TSp1Dlg* d = InvesteringsDialoog();
    ASSERT_NE(d, nullptr);
    // The dialog counts its lists from zero while the pages that open them start at 1, so page 1
    // gives list 0.
    EXPECT_EQ(d->Lijst(), 0);
    EXPECT_EQ(d->Rij(), 3);
    EXPECT_EQ(d->lbVolgnummer[0]->Caption(), "4");
    // Opening the empty row must not fill it in.
    EXPECT_TRUE(Lijst().GetRegel(3).IsLeeg());

    // PgDn from the empty last line wraps to line 1.
    d->Stap(1);
    Verwerk();
    // The dialog is asked for again after each step instead of relying on the earlier pointer.
    d = InvesteringsDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Regel(), 0);
    EXPECT_EQ(d->Rij(), 0);
    EXPECT_EQ(invest->LijstBox(1)->currentRow(), 0);
    d->Stap(-1);
    Verwerk();
    EXPECT_EQ(InvesteringsDialoog()->Regel(), 3);
}

TEST_F(InvestmentsForm, ATypedInvestmentGivesItsDeductionOnThePageAndInTheTaxComputation)
{
    Lijst().Clear();
    Lijst().NieuweRegel();
    ASSERT_TRUE(NaarInvest(1));
    bool getoond = false;
    std::function<void()> vastleggen;
    // The reporter stores what it is told in locals of this test: whether the dialog is shown, and
    // the function handed along with it.
    ZetInvesteringsDialoogMelder([&](bool g, std::function<void()> v) {
        getoond = g;
        vastleggen = std::move(v);
    });
    Open(1, 0);
    TSp1Dlg* d = InvesteringsDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(getoond);
    EXPECT_TRUE(static_cast<bool>(vastleggen));
    // These fields are written straight into the record behind the dialog, so AllesNaarScherm has
    // to bring them to the screen. The amount is left out because it must arrive through the
    // keyboard.
    TInvRec& r = Lijst().GetRegel(0);
    r.Omschr = "Heftruck";
    r.DatumInvest = "15062021";
    r.DatumIngebruik = "01072021";
    r.InvAftrekkeus = "j";
    AllesNaarScherm();

    // Type the amount and leave the dialog.
    d->kgInvestBedrag->setFocus();
    d->kgInvestBedrag->StuurNaarCel(0, 0);
    Verwerk();
    QLineEdit* editor = d->kgInvestBedrag->Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("10000"));
    // Sending the event directly stands in for the user switching to another window. It makes the
    // dialog take over the cell still being edited.
    QEvent weg(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(d, &weg);
    Verwerk();
    EXPECT_EQ(r.InvestBedrag, 10000);
    // The deduction is 28% of the amount: 10000 gives 2800, shown on the page as "2.800".
    EXPECT_EQ(Aangifte().InvestTotal[1][7], 2800);
    EXPECT_EQ(TrimSpaties(invest->clTotaleAftrek[0]->Caption()), "2.800");
    EXPECT_EQ(Regels(1).front(), "  1. Heftruck");

    d->hide();
    // No events are processed after hide, so the reporter has to be called during hide itself.
    EXPECT_FALSE(getoond);
    ASSERT_TRUE(NaarAangifte(2));
    EXPECT_EQ(CalcTekst(&Aangifte().BiljetArray[161]), "2.800");
    EXPECT_EQ(CalcTekst(&Aangifte().BiljetArray[167]), "2.800");
}

TEST_F(InvestmentsForm, CtrlSInTheDialogTakesOverTheCellAndSaves)
{
    VulLijst(1);
    ASSERT_TRUE(NaarInvest(1));
    Open(1, 0);
    TSp1Dlg* d = InvesteringsDialoog();
    ASSERT_NE(d, nullptr);
    d->kgInvestBedrag->setFocus();
    d->kgInvestBedrag->StuurNaarCel(0, 0);
    Verwerk();
    QLineEdit* editor = d->kgInvestBedrag->Editor();
    ASSERT_NE(editor, nullptr);
    // The row already holds 1000; selecting it makes the typed digits replace that amount instead
    // of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4321"));
    // Clears commands recorded earlier, so the comparison below proves that the shortcut gave
    // exactly one save. The key goes to the editor while the cell is still open, so the amount has
    // to be taken over as well.
    hoofd->opdrachten.clear();
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    Verwerk();
    EXPECT_EQ(Lijst().GetRegel(0).InvestBedrag, 4321);
    EXPECT_EQ(hoofd->opdrachten, (std::vector<std::string>{"Opslaan"}));
}

TEST_F(InvestmentsForm, DialogHintsAndScreenshots)
{
    VulLijst(2);
    TInvRec& r = Lijst().GetRegel(0);
    // One row chosen to raise several hints: 1 October 2002 lies outside book year 2021 and inside
    // the energy period, 300 is below the energy minimum of 2500, and category "4" has no
    // notification number.
    r.DatumInvest = "01102002";
    r.InvestBedrag = 300;
    r.Milieucategorie = "4";
    Aangifte().Lijsten.DesList->Clear();
    TDesRec& des = Aangifte().Lijsten.DesList->NieuweRegel();
    des.Omschr = "Oude machine";
    des.DatumInvest = "17";
    Aangifte().ExtraTeksten[63] = "Bouwcombinatie Noord";
    Aangifte().VpArray[230] = 25;
    for (int pagina = 0; pagina < TsubFrmInvest::kPaginas; ++pagina) {
        ASSERT_TRUE(NaarInvest(pagina));
        invest->resize(780, 560);
        Schermafdruk(invest, ("investeringen_" + std::to_string(pagina) + ".png").c_str());
    }
    ASSERT_TRUE(NaarInvest(1));
    Open(1, 0);
    TSp1Dlg* d = InvesteringsDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lbMinimum->Caption(), "Onder 2500 geen aftrek");
    EXPECT_TRUE(d->lbMinimum->isVisible());
    EXPECT_TRUE(d->lbGeenEnergie->isVisible());
    EXPECT_TRUE(d->lbInvestBuiten->isVisible());
    EXPECT_EQ(d->lbMelding->Caption(), kMeldingsnummerInvullen);
    Schermafdruk(d, "investeringen_dialoog_0.png");

    ASSERT_TRUE(NaarInvest(2));
    Open(2, 0);
    d = InvesteringsDialoog();
    EXPECT_EQ(d->Lijst(), 1);
    EXPECT_TRUE(d->lbJaarFormaat->isVisible());
    EXPECT_TRUE(d->lbVolgnummerInvullen->isVisible());
    Schermafdruk(d, "investeringen_dialoog_1.png");

    ASSERT_TRUE(NaarInvest(3));
    Open(3, 0);
    d = InvesteringsDialoog();
    EXPECT_EQ(d->Lijst(), 2);
    Schermafdruk(d, "investeringen_dialoog_2.png");
}

TEST_F(InvestmentsForm, FilledMarksAndTableOfContents)
{
    VulLijst(0);
    Aangifte().Lijsten.DesList->Clear();
    Aangifte().Lijsten.IVJList->Clear();
    invest->BouwTocRecs();
    invest->BuildArray();
    // An entry of the table of contents counts as filled from level 5 upwards.
    const auto gevuld = [this](int rec) { return invest->Toc().GetTocRec(rec)->Niveau0 >= 5; };
    EXPECT_EQ(invest->Toc().GetTocRec(1)->Naam, "Onderneming en bijzonderheden");
    EXPECT_EQ(invest->Toc().GetTocRec(4)->Naam, "Investeringen uit voorgaande jaren");
    EXPECT_FALSE(gevuld(1));
    // The investment list does hold a row here, but an empty one, and that does not mark its page
    // as filled.
    EXPECT_FALSE(gevuld(2));
    Aangifte().ExtraTeksten[70] = "Maatschap";
    VulLijst(1);
    // The marks are worked out again after the data changed. The text marks entry 1 and the
    // investment entry 2, while entry 3 stays unmarked because the disinvestments are still empty.
    invest->BuildArray();
    EXPECT_TRUE(gevuld(1));
    EXPECT_TRUE(gevuld(2));
    EXPECT_FALSE(gevuld(3));
}

} // namespace
} // namespace halvorin::test
