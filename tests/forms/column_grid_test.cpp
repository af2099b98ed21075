// The column grid on a bound form, driven by typing: cells reach their variables through the update cycle,
// refused cells give one warning and keep the cursor, the one-day period question, the overflow of a
// calculation, values from the program, the read-only lock and the calculator's result.

#include "common/pixel_contrast.h"
#include "forms/basis_form.h"
#include "forms/calculator.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/variable_binding.h"
#include "foundation/run_time_errors.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "test_form.h"

#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// The columns in the order of GridForm's `kolommen` table, which the constructor indexes with
// these values; a column added here needs its row at the same place there. kAantalKol has to stay
// last, because it is the count that sizes the grid and that the item number check multiplies by.
enum Kol { kNaam, kDatum, kPeriode, kJaar, kAantal, kBedrag, kTotaal, kAantalKol };

// The variables behind the first data row. The form binds them by address, so this object has to
// outlive the form. The tests count on the starting values: 1250.5 and 3 give the first total of
// 1.253,50.
struct Staat {
    std::string naam = "Jansen";
    std::string datum;
    std::string periode = "0101-3112";
    std::int32_t jaar = 2021;
    std::int32_t aantal = 3;
    long double bedrag = 1250.5L;
    // A result, not an input: CalcPagina writes it from bedrag and aantal, so a value put here
    // lasts until the next cycle.
    long double totaal = 0;
};

class GridForm : public THlvBasisForm {
public:
    // Builds the grid and its columns; the link with the variables is made separately, in
    // InitVarList.
    explicit GridForm(Staat& s) : staat(s)
    {
        setWindowTitle(QStringLiteral("Kolomgrid"));
        auto* laag = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->Model().ZetAfmetingen(kAantalKol, 4, kAantalKol, 4);
        // Row 0 carries the headings, so data row 0 is grid row 1. GetCells and CellRect count
        // from the heading row, StuurNaarCel and ZetWaarde from the first data row.
        grid->Model().ZetFixedRows(1);
        const struct {
            TvalType soort;
            const char* kop;
            int breedte;
        } kolommen[] = {{valTekst, "Naam", 12},   {valDatum, "Datum", 0},  {valPeriode, "Periode", 0},
                        {valJaarInt, "Jaar", 0},  {valInt, "Aantal", 9},   {valExt, "Bedrag", 11},
                        {valExt, "Totaal", 11}};
        for (int k = 0; k < kAantalKol; ++k) {
            TColObject& kol = grid->Kolom(k);
            kol.SetValidatie(kolommen[k].soort);
            // A width of 0 in the table means that no limit is set here and the column keeps the
            // one it has after SetValidatie.
            if (kolommen[k].breedte > 0)
                kol.SetMaxKars(static_cast<std::int16_t>(kolommen[k].breedte));
            kol.KopRegel = kolommen[k].kop;
        }
        grid->Kolom(kBedrag).SetDecs(2);
        // The currency text belongs to the display and not to the edit form: the same amount reads
        // "EUR", a gap and "1.250,50" when shown, and "1250,50" when the cursor is on it.
        grid->Kolom(kBedrag).SetValutaDisp(vdSpeciaal);
        grid->Kolom(kBedrag).SetValutaStr("EUR");
        grid->Kolom(kTotaal).SetDecs(2);
        // The total is calculated, so the user may not type in it; a click on it is refused with a
        // beep.
        grid->Kolom(kTotaal).SetReadonly(true);
        grid->NaLaden();
        laag->addWidget(grid);
        laag->addStretch();
        resize(grid->width() + 24, 160);
    }
    // Links data row 0 of each column to its variable. The call has to match the type of the
    // member: the plain one for a string, Integer for std::int32_t, Extended for long double. The
    // other data rows stay unbound, which leaves row 2 free for the test that writes values from
    // the program.
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        KoppelKolomGrid(kNaam, 0, grid, &staat.naam);
        KoppelKolomGrid(kDatum, 0, grid, &staat.datum);
        KoppelKolomGrid(kPeriode, 0, grid, &staat.periode);
        KoppelKolomGridInteger(kJaar, 0, grid, &staat.jaar);
        KoppelKolomGridInteger(kAantal, 0, grid, &staat.aantal);
        KoppelKolomGridExtended(kBedrag, 0, grid, &staat.bedrag);
        KoppelKolomGridExtended(kTotaal, 0, grid, &staat.totaal);
    }
    // Counts the cycle before it runs the hook, so a cycle that fails is counted as well. A hook
    // that throws leaves the total at its previous value.
    void CalcPagina() override
    {
        ++cycli;
        if (fout)
            fout();
        staat.totaal = staat.bedrag + staat.aantal;
    }

    Staat& staat;
    TKolomGrid* grid = nullptr;
    int cycli = 0;
    // Empty unless a test sets it; it lets a test throw from the middle of the calculation.
    std::function<void()> fout;
};

// Gives a test a fresh form on fresh variables, with the message boxes and the beeps recorded. The
// binding list, HerberekenAan, TabRichting and the beep hook are shared by the whole program, so
// SetUp puts them in a known state before the form is made.
class KolomGridScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        HerberekenAan = true;
        TabRichting = 0;
        // The hook is static and captures this fixture, so TearDown has to replace it before the
        // fixture is gone.
        TKolomGrid::Piep = [this] { ++piepen; };
        form = std::make_unique<GridForm>(staat);
        ToonActief(form.get());
        grid = form->grid;
        grid->setFocus();
        Verwerk();
    }
    void TearDown() override
    {
        // The form goes first, while the variables it is bound to and the counter behind the beep
        // hook still exist.
        form.reset();
        TKolomGrid::Piep = [] {};
    }
    // Puts the cursor on a data cell and types the text over the cell's edit text.
    void Typ(int kolom, const QString& tekst)
    {
        grid->StuurNaarCel(kolom, 0);
        Verwerk();
        QLineEdit* editor = grid->Editor();
        // A failed ASSERT in a helper ends the helper and not the test that called it, so the
        // later checks of that test still run and can fail too.
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces it: "7" typed over "3" gives 7 and
        // not 37.
        editor->selectAll();
        QTest::keyClicks(editor, tekst);
    }
    // `rij` is a data row, so one is added to step over the headings. Trimming takes off the outer
    // padding and leaves the gap between "EUR" and the figure.
    std::string Cel(int kolom, int rij = 0) { return TrimSpaties(grid->GetCells(kolom, rij + 1)); }
    int HuidigeKolom() { return grid->Model().Col(); }

    // Takes the message boxes in place of the user: it keeps their text and kind, and answers a
    // question with what ZetAntwoord was given.
    ScopedRecordingInteraction meldingen;
    Staat staat;
    std::unique_ptr<GridForm> form;
    TKolomGrid* grid = nullptr;
    int piepen = 0;
};

TEST_F(KolomGridScherm, TheCycleShowsTheVariablesAndAnEditedCellReachesItsVariable)
{
    EXPECT_EQ(Cel(kNaam), "Jansen");
    EXPECT_EQ(Cel(kBedrag), "EUR          1.250,50");
    EXPECT_EQ(Cel(kTotaal), "1.253,50");
    EXPECT_EQ(grid->GetCells(kJaar, 0), "Jaar");

    Typ(kAantal, QStringLiteral("7"));
    // Read after the typing, so that the difference below counts just the cycle caused by leaving
    // the cell.
    const int cycli = form->cycli;
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(staat.aantal, 7);
    EXPECT_EQ(form->cycli, cycli + 1);
    // 1250.5 + 7 = 1257.5: the total is calculated from the new count and shown within the same
    // cycle.
    EXPECT_EQ(Cel(kTotaal), "1.257,50");
    EXPECT_EQ(HuidigeKolom(), kBedrag);
    EXPECT_EQ(grid->GetCells(kBedrag, 1), "1250,50") << "the target cell shows its edit form";

    // Left unchanged: no request.
    QTest::keyClick(grid->Editor(), Qt::Key_Tab, Qt::ShiftModifier);
    Verwerk();
    EXPECT_EQ(form->cycli, cycli + 1);
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

TEST_F(KolomGridScherm, ARefusedCellGivesOneWarningAndKeepsTheCursor)
{
    Typ(kDatum, QStringLiteral("1a"));   // the key filter beeps at the a
    EXPECT_EQ(piepen, 1);
    // The refused letter is dropped and the digit before it stays.
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("1"));
    Typ(kDatum, QString());
    Typ(kJaar, QStringLiteral("1889"));
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    Verwerk();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090");
    EXPECT_EQ(meldingen->Meldingen()[0].dialoogSoort, mtWarning);
    EXPECT_EQ(HuidigeKolom(), kJaar);
    // A refused text does not reach the variable, which keeps its last accepted value.
    EXPECT_EQ(staat.jaar, 2021);

    // Further keys on the unchanged text keep the cursor without a new box; a leave that is no key (an action
    // that confirms the cell) warns again, and so does another wrong text.
    for (const Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
        QTest::keyClick(grid->Editor(), Qt::Key_Tab, shift);
        Verwerk();
    }
    EXPECT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(HuidigeKolom(), kJaar);
    // BevestigCel answers 0 for an accepted cell and otherwise the number of the refusal.
    EXPECT_NE(grid->BevestigCel(), 0);
    EXPECT_EQ(meldingen->Meldingen().size(), 2u);
    Typ(kJaar, QStringLiteral("1888"));
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(meldingen->Meldingen().size(), 3u);
    EXPECT_EQ(HuidigeKolom(), kJaar);
    EXPECT_EQ(staat.jaar, 2021);

    // "99" passes the range check as 1999.
    meldingen->Wis();
    Typ(kJaar, QStringLiteral("99"));
    EXPECT_EQ(grid->BevestigCel(), 0);
    // The two typed digits arrive in the variable as a full year.
    EXPECT_EQ(staat.jaar, 1999);
    EXPECT_TRUE(meldingen->Meldingen().empty());

    // The extra validation refuses an accepted text.
    grid->OnExitField = [](TKolomGrid&, const std::string& tekst, bool& mag) { mag = tekst != "Piet"; };
    Typ(kNaam, QStringLiteral("Piet"));
    EXPECT_EQ(grid->BevestigCel(), 10);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    // This is entry 10 of OngeldigeInvoerMeldingen with a line break added, and 10 is also the
    // code that BevestigCel gave.
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Voldoet niet aan extra validatie\r\n");
    EXPECT_EQ(staat.naam, "Jansen");
}

TEST_F(KolomGridScherm, AOneDayPeriodIsQuestioned)
{
    const std::string vraag = "U heeft een periode van maar 1 dag ingevuld. Is dat uw bedoeling?\r\n\r\n"
                              "Het hele jaar vult u in als 01/01-31/12 (Ctrl+J)";
    // Answering No counts as a refusal: the cell gives code 3, as for a period that does not
    // exist, and the variable keeps the old period.
    meldingen->ZetAntwoord(mrNo);
    Typ(kPeriode, QStringLiteral("0101-0101"));
    EXPECT_EQ(grid->BevestigCel(), 3);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, vraag);
    EXPECT_EQ(staat.periode, "0101-3112");

    meldingen->Wis();
    meldingen->ZetAntwoord(mrYes);
    // The text still stands in the editor from the first attempt, so confirming it again puts the
    // same question, now answered with Yes.
    EXPECT_EQ(grid->BevestigCel(), 0);
    EXPECT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(staat.periode, "0101-0101");

    meldingen->Wis();
    // One day in March passes without a question, unlike 1 January to 1 January.
    Typ(kPeriode, QStringLiteral("01/03-01/03"));
    EXPECT_EQ(grid->BevestigCel(), 0);
    // With recalculation switched off, the period that was questioned above passes silently. The
    // switch is global, so it goes back on directly afterwards.
    HerberekenAan = false;
    Typ(kPeriode, QStringLiteral("0101-0101"));
    EXPECT_EQ(grid->BevestigCel(), 0);
    HerberekenAan = true;
    EXPECT_TRUE(meldingen->Meldingen().empty());

    // Ctrl+J writes the whole year.
    Typ(kPeriode, QString());
    // Character 10 is what Ctrl+J produces. KeyPress takes it by reference and sets it to 0 to say
    // that the key has been used up.
    char j = 10;
    grid->KeyPress(j);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("01/01-31/12"));
}

TEST_F(KolomGridScherm, AnOverflowOfTheCalculationIsReportedOnce)
{
    // The type of the exception decides what is shown: the text given here does not appear in the
    // box.
    form->fout = [] { throw RangeError("Range check error"); };
    Typ(kAantal, QStringLiteral("5"));
    // The same code as for a failed extra validation, here without an OnExitField handler.
    EXPECT_EQ(grid->BevestigCel(), 10);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Er is een rekenfout opgetreden doordat een eind- \n\r"
                                                "of tussenresultaat groter is dan toegestaan.\n\r"
                                                "Voer een kleiner getal in.");
    EXPECT_EQ(meldingen->Meldingen()[0].dialoogSoort, mtError);
    EXPECT_EQ(HuidigeKolom(), kAantal);

    // Any other failure shows the usual box, and the usual display is back afterwards.
    meldingen->Wis();
    form->fout = [] { throw std::runtime_error("Iets anders"); };
    Typ(kAantal, QStringLiteral("6"));
    // Unlike an overflow, another exception from the calculation does not refuse the cell.
    EXPECT_EQ(grid->BevestigCel(), 0);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Iets anders");
    meldingen->Wis();
    // Outside a confirmed cell a RangeError shows its own text again, which proves that the
    // replacement by the overflow message has ended.
    ToonUitzondering(RangeError("los"));
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "los");
}

TEST_F(KolomGridScherm, ValuesFromTheProgramAndItemNumbers)
{
    TTypeRec r;
    r.Soort = valExt;
    r.Bedrag = 12.5L;
    // The record carries its kind in Soort, and that kind has to fit the column; valExt goes with
    // the field Bedrag.
    grid->ZetWaarde(r, kBedrag, 2);
    // "12,50" is three characters shorter than "1.250,50" and gets three more spaces after "EUR",
    // so the amounts in the column line up at the right.
    EXPECT_EQ(Cel(kBedrag, 2), "EUR             12,50");
    TTypeRec terug;
    ASSERT_TRUE(grid->HaalWaarde(terug, kBedrag, 2));
    EXPECT_EQ(terug.Soort, valExt);
    EXPECT_EQ(terug.Bedrag, 12.5L);

    // In this overload the value comes last and its C++ type decides the kind, which is why the
    // literals are wrapped in std::int32_t and std::string.
    grid->ZetWaarde(kJaar, 2, std::int32_t{1999});
    ASSERT_TRUE(grid->HaalWaarde(terug, kJaar, 2));
    EXPECT_EQ(terug.Geheel, 1999);
    grid->ZetWaarde(kNaam, 2, std::string("de Vries"));
    ASSERT_TRUE(grid->HaalWaarde(terug, kNaam, 2));
    EXPECT_EQ(terug.Tekst, "de Vries");
    r.Soort = valPeriode;
    r.Tekst = "0103-3105";
    grid->ZetWaarde(r, kPeriode, 2);
    ASSERT_TRUE(grid->HaalWaarde(terug, kPeriode, 2));
    // A period travels as digits with one dash in both directions; the slashes belong to the
    // screen.
    EXPECT_EQ(terug.Tekst, "0103-3105");

    try {
        // A whole number does not fit an amount column. The text of the exception is checked as
        // well, hence the try block.
        grid->ZetWaarde(kBedrag, 2, std::int32_t{5});
        FAIL() << "a misfit must raise";
    } catch (const EGridFout& fout) {
        EXPECT_STREQ(fout.what(), "Type fout bij het brengen van waarden naar scherm.");
    }

    grid->ZetItemOffset(100);
    // Numbered across the rows: 100 + 3 * 7 + 2 = 123.
    EXPECT_EQ(grid->ItemNummer(2, 3), 100 + 3 * kAantalKol + 2);
    grid->NummerStyle = nsVert;
    // With nsVert the column drops out and the row alone counts: 100 + 3 = 103, in column 2 as in
    // column 5.
    EXPECT_EQ(grid->ItemNummer(2, 3), 103);
    EXPECT_EQ(grid->ItemNummer(5, 3), 103);
}

TEST_F(KolomGridScherm, ReadOnlyLockAndColumns)
{
    // The read-only column refuses a click with a beep.
    const QRect totaal = grid->CellRect(kTotaal, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, totaal.center());
    EXPECT_EQ(piepen, 1);
    EXPECT_NE(HuidigeKolom(), kTotaal);

    grid->ZetAlleenLezen(true);
    EXPECT_TRUE(grid->AllesAlleenLezen());
    grid->ZetAlleenLezen(false);
    EXPECT_FALSE(grid->AllesAlleenLezen());
    // While the grid ignores the lock, locking it has no effect.
    grid->ZetNegeerAlleenLezen(true);
    grid->ZetAlleenLezen(true);
    EXPECT_FALSE(grid->AllesAlleenLezen());
    grid->ZetNegeerAlleenLezen(false);

    // Every column read-only: no editing.
    for (int k = 0; k < kAantalKol; ++k)
        grid->SetKolomReadonly(k, true);
    EXPECT_TRUE(grid->AllesAlleenLezen());
    // Without an editable column the grid has nothing to offer the keyboard, so it refuses the
    // focus.
    EXPECT_FALSE(grid->KanFocusKrijgen());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(kNaam, 1).center());
    EXPECT_EQ(piepen, 2);

    // The first editable column takes the cursor.
    grid->SetKolomReadonly(kJaar, false);
    // Set through the model, which can place the cursor on a read-only column where a click could
    // not.
    grid->Model().ZetCol(kTotaal);
    grid->NaarEersteBewerkbareKolom();
    EXPECT_EQ(HuidigeKolom(), kJaar);
}

TEST_F(KolomGridScherm, TheCalculatorsResultGoesIntoTheCell)
{
    grid->StuurNaarCel(kAantal, 0);
    Verwerk();
    // The result travels in this global text; the message itself carries only zeros.
    RekenResultaat = "1.234";
    TVensterBericht getal(WM_REKENRESULTAAT, 0, 0);
    // sendEvent returns after the event has been handled, so the variable can be checked at once.
    // The dot in "1.234" is read as grouping.
    QCoreApplication::sendEvent(grid, &getal);
    EXPECT_EQ(staat.aantal, 1234);

    grid->StuurNaarCel(kNaam, 0);
    Verwerk();
    RekenResultaat = "42";
    TVensterBericht bericht(WM_REKENRESULTAAT, 0, 0);
    QCoreApplication::sendEvent(grid, &bericht);
    // In a text column the result is put after the existing text, where in the number column above
    // it replaced the 3.
    EXPECT_EQ(staat.naam, "Jansen42");
}

// The cell that has the keys shows a frame standing out at least 3 to 1 from the cell: drawn by the editor that lies
// over it, and by the grid itself when the grid holds the focus with its editor hidden; a grid without the focus
// shows none.
TEST_F(KolomGridScherm, TheFocusedCellShowsItsFrame)
{
    // Handles pending events first, so that the picture shows the present state, and then measures
    // around the cell that has the cursor at that moment.
    const auto rand = [this] {
        Verwerk();
        return halvorin::testing::RandContrast(grid->viewport()->grab().toImage(),
                                               grid->CellRect(grid->Model().Col(), grid->Model().Row()));
    };
    ASSERT_NE(grid->Editor(), nullptr);
    grid->Editor()->setFocus();
    Verwerk();
    ASSERT_TRUE(grid->Editor()->hasFocus());
    EXPECT_GE(rand(), 3.0) << "the editor has the focus";
    grid->setFocus();
    Verwerk();
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_GE(rand(), 3.0) << "the grid holds the focus, its editor shown";
    grid->HideEditor();
    Verwerk();
    ASSERT_TRUE(grid->hasFocus());
    // Makes sure that the frame measured next is drawn by the grid and does not come from an
    // editor still lying over the cell.
    ASSERT_FALSE(grid->Editor()->isVisible());
    EXPECT_GE(rand(), 3.0) << "the grid holds the focus, its editor hidden";
    grid->clearFocus();
    EXPECT_LT(rand(), 1.5) << "the grid without the focus";
}

TEST_F(KolomGridScherm, Screenshot)
{
    grid->Kolom(kDatum);
    // Changed behind the form's back, so AllesNaarScherm is needed to bring it into the cell.
    staat.datum = "310521";
    AllesNaarScherm();
    Verwerk();
    const QImage beeld = form->grab().toImage();
    // The picture is written beside the test program for a person to look at; the test checks that
    // it could be saved, not what it shows.
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kolomgrid.png"))));
}

} // namespace
} // namespace halvorin::test
