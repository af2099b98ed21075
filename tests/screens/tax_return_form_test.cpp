// "Aangifte" on a return with a taxable amount of 500,000: binding and recalculation, the C-biljet rules, the
// link labels, the reserve buttons, the line on last year's balance and the currency presentation.

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "profit/profit_packages.h"
#include "profit/profit_rows.h"

#include <QPushButton>
#include <QTest>

namespace halvorin::test {
namespace {

// Drives the return form through its fixture and compares what the controls show with the data
// behind them. A test writes answers and amounts straight into the arrays of the return, or types
// them into a grid, and then calls NaarAangifte for the page it needs. Captions, visibility and
// the enabled state are read only after that call, so the data has to be in place first. Clicks on
// link labels and reserve buttons are checked through the lists sprongen and jaarstukPaden, in
// which the requested destinations arrive.
class TaxReturnForm : public ReturnScreens {};

// Follows one amount from keyboard to tax: a gift of 4,000 brings the taxable amount from 500,000
// to 496,000, and the tax from 100,500 to 99,500, a drop of a quarter of the gift.
TEST_F(TaxReturnForm, AGiftOnPage7LowersTheTaxableAmountAndTheTax)
{
    TAangifteData& a = Aangifte();
    ASSERT_TRUE(NaarAangifte(8));
    EXPECT_EQ(a.BiljetArray[64], 500000);
    EXPECT_EQ(a.BiljetArray[45], 100500);
    EXPECT_EQ(CalcTekst(&a.BiljetArray[45]), "100.500");

    ASSERT_TRUE(NaarAangifte(7));
    // ControlVan looks the control up by the address of the cell it is bound to. The cast gives
    // null when that control is not a grid, hence the assertion before its first use.
    auto* giften = dynamic_cast<TKolomGrid*>(ControlVan(&a.BiljetArray[183]));
    ASSERT_NE(giften, nullptr);
    EXPECT_EQ(aangifte->FindLabel("Overige giften ", 7)->y(), giften->y() + 3);
    giften->setFocus();
    giften->StuurNaarCel(0, 0);
    Verwerk();
    ASSERT_NE(giften->Editor(), nullptr);
    // Selecting the old text first makes the typed digits replace it; otherwise they would be
    // inserted into what the cell already shows.
    giften->Editor()->selectAll();
    QTest::keyClicks(giften->Editor(), QStringLiteral("4000"));
    // Tab leaves the cell and so ends the entry; the array is read only after the events that
    // follow have been processed.
    QTest::keyClick(giften->Editor(), Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(a.BiljetArray[183], 4000);
    EXPECT_TRUE(Gewijzigd);

    ASSERT_TRUE(NaarAangifte(0));
    EXPECT_EQ(CalcTekst(&a.BiljetArray[64]), "496.000");
    EXPECT_EQ(CalcTekst(&a.BiljetArray[45]), "99.500");

    // A screenshot of every page of the filled return.
    a.BiljetArray[2] = 1500;
    a.BiljetArray[107] = 2500;
    a.ExtraTeksten[81] = "Voorlopige aanslag 2021";
    a.BiljetArray[240] = 80000;
    for (int pagina = 0; pagina < TsubFrmAangifte::kPaginas; ++pagina) {
        ASSERT_TRUE(NaarAangifte(pagina)) << pagina;
        Bewaar(aangifte->Nb->Pagina(pagina), "aangifte_" + std::to_string(pagina) + ".png");
    }
}

// The first answer decides whether the cells show, the second whether the profit grid on page 1
// still takes input. With j and n it is visible and enabled, with j and j visible but disabled.
TEST_F(TaxReturnForm, CBiljetCellsFollowTheChoiceWhateverTheirValues)
{
    TAangifteData& a = Aangifte();
    // The amounts are nonzero from the start, so a hidden or disabled cell cannot be explained by
    // an empty value.
    a.BiljetArray[275] = 12345;
    a.BiljetArray[259] = 500;
    a.BiljetArray[274] = 700;
    struct Geval {
        const char* keuze;
        const char* meesturen;
        bool zichtbaar;
        bool invoer;
    };
    for (const Geval& g : {Geval{"n", "n", false, false}, Geval{"j", "n", true, true}, Geval{"j", "j", true, false}}) {
        SCOPED_TRACE(std::string(g.keuze) + g.meesturen);
        a.JaNee[149] = g.keuze;
        a.JaNee[150] = g.meesturen;
        ASSERT_TRUE(NaarAangifte(1));
        // isVisibleTo asks whether the control would show if the form did, so the result does not
        // depend on the form itself being on screen.
        EXPECT_EQ(aangifte->kgCbiljetWinst->isVisibleTo(aangifte), g.zichtbaar);
        EXPECT_EQ(aangifte->lbCbiljetWinst->isVisibleTo(aangifte), g.zichtbaar);
        EXPECT_EQ(aangifte->kgCbiljetWinst->isEnabled(), g.invoer);
        ASSERT_TRUE(NaarAangifte(7));
        EXPECT_EQ(aangifte->clCbiljetOnd->isVisibleTo(aangifte), g.zichtbaar);
        // This label and its cell on page 7 are tested on being enabled, not on visibility, and
        // they follow the first answer alone: the second answer changes nothing here.
        EXPECT_EQ(aangifte->lbCbiljetAB->isEnabled(), g.zichtbaar);
        EXPECT_EQ(aangifte->clCbiljetAB->isEnabled(), g.zichtbaar);
    }
    EXPECT_EQ(a.BiljetArray[275], 12345);   // a disabled cell keeps its value
}

TEST_F(TaxReturnForm, LinkLabelsGoToTheirEntriesAndPlainLabelsDoNothing)
{
    ASSERT_TRUE(NaarAangifte(0));
    const std::vector<std::pair<std::string, std::string>> gevallen{
        {"Belastbaar bedrag", "14 Belastbaar bedrag"},
        {"Saldo fiscale winst", "1 Fiscale winst"},
        {"Verliezen (e.d.)", "13 Aftrekbare giften"},
        {"Belastingbedrag", "17 Voorheffingen"},
    };
    for (const auto& [label, doel] : gevallen) {
        TNewLabel* l = aangifte->FindLabel(label, 0);
        ASSERT_NE(l, nullptr) << label;
        // Emptied before each click, so that the comparison proves exactly one jump per label.
        sprongen.clear();
        l->Click();
        EXPECT_EQ(sprongen, std::vector<std::string>{doel}) << label;
    }
    ASSERT_TRUE(NaarAangifte(5));
    TNewLabel* transport = aangifte->FindLabel("Transport", 5);
    ASSERT_NE(transport, nullptr);
    // Even with a Tag set, this label must not jump: a number in that property does not by itself
    // make a label a link.
    transport->setProperty("Tag", 7);
    sprongen.clear();
    transport->Click();
    EXPECT_TRUE(sprongen.empty());
}

TEST_F(TaxReturnForm, ReserveButtonsOpenTheAnnualAccountsOnTheirRow)
{
    TLWinstPackage* pakket = winst.GivePackage(-1);
    ASSERT_NE(pakket, nullptr);
    // The reserve rows are found by their numbers (their import codes are "xxx" in the chart).
    TLRowData* rij = pakket->AddRow();
    rij->VarIdx = "90";
    rij->Code = "xxx";
    rij->Omschrijving = "8g. Opwaarderingsreserve";
    TLRowData* herinvestering = pakket->AddRow();
    herinvestering->VarIdx = "96";
    herinvestering->Code = "xxx";
    herinvestering->Omschrijving = "8k. Herinvesteringsreserve";
    herinvestering->RekeningType = TRekeningType::rtReserves;
    TWinstItem* item = herinvestering->AddItem();
    item->Toevoeg = 1200;
    item->Onttrek = 300;
    ASSERT_TRUE(NaarAangifte(3));
    // Row 96 fills index 4, so the index of a label is not simply the row number minus 90.
    EXPECT_EQ(TrimSpaties(aangifte->lbToevoeging[4]->Caption()), "1.200");   // e. Herinvesteringsreserve
    EXPECT_EQ(TrimSpaties(aangifte->lbOnttrekking[4]->Caption()), "300");
    // A row without movements, and a row the statement does not have, show 0 as the read-only columns do.
    EXPECT_EQ(TrimSpaties(aangifte->lbToevoeging[0]->Caption()), "0");
    EXPECT_EQ(TrimSpaties(aangifte->lbOnttrekking[1]->Caption()), "0");
    aangifte->ReserveKnoppen[0]->click();
    aangifte->ReserveKnoppen[1]->click();   // no profit row 91
    aangifte->ReserveKnoppen[4]->click();
    // Three clicks leave two paths, because the button without a row adds none. Each path is the
    // section heading, a backslash and the description of the row. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(jaarstukPaden, (std::vector<std::string>{"8. Fiscaal ondernemingsvermogen\\8g. Opwaarderingsreserve",
                                                       "8. Fiscaal ondernemingsvermogen\\8k. Herinvesteringsreserve"}));
}

TEST_F(TaxReturnForm, TheLineUnderQuestionOneFollowsTheSendingOfLastYearsBalance)
{
    for (const auto& [antwoord, tekst] :
         std::vector<std::pair<std::string, std::string>>{{"j", "Balansgegevens fiscaal vorig jaar worden OOK verzonden."},
                                                          {"n", "Balansgegevens fiscaal vorig jaar niet in verzending."}}) {
        Aangifte().JaNee[142] = antwoord;
        ASSERT_TRUE(NaarAangifte(1));
        EXPECT_EQ(aangifte->lbVorigJaar->Caption(), tekst);
    }
}

// The currency code selects the wording and the factor refines it: factor 1 gives "in USD", factor
// 100 gives "per 100 JPY". An empty code stands for the euro.
TEST_F(TaxReturnForm, CurrencyPresentation)
{
    struct Geval {
        const char* code;
        long double factor;
        long double koers;
        std::string label;
        std::string hint;
    };
    const Geval gevallen[] = {
        {"", 0, 0, "Belastbaar bedrag", "In deze aangifte wordt de EURO als valuta gebruikt"},
        {"USD", 1, 0.85L, "Belastbaar bedrag (in USD)", "In deze aangifte wordt de USD als valuta gebruikt."},
        {"JPY", 100, 0.0077L, "Belastbaar bedrag (per 100 JPY)",
         "In deze aangifte wordt de JPY als valuta gebruikt.\nU vult de aangifte in per 100 JPY"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.code);
        TAangifteData& a = Aangifte();
        a.Strings[16] = g.code;
        a.BiljetArray[160] = g.factor;
        a.BiljetArray[152] = g.koers;
        ASSERT_TRUE(NaarAangifte(0));
        const bool euro = std::string(g.code).empty();
        // The test never sets this answer itself; it has to follow from the currency code.
        EXPECT_EQ(a.JaNee[70], euro ? "" : "j");
        EXPECT_EQ(aangifte->lbBelastbaar0->Caption(), g.label);
        EXPECT_EQ(aangifte->lbBelastbaar7->Caption(), g.label);
        EXPECT_EQ(aangifte->lbBelastbaar8->Caption(), g.label);
        EXPECT_EQ(aangifte->imEuro->isVisibleTo(aangifte), euro);
        EXPECT_EQ(aangifte->lbValuta->isVisibleTo(aangifte), !euro);
        QString hint = aangifte->imEuro->toolTip();
        // Carriage returns are dropped so that the expected text can use a bare newline.
        hint.replace(QStringLiteral("\r"), QString());
        EXPECT_EQ(VanQString(hint), g.hint);
        EXPECT_EQ(VanQString(aangifte->imEuro2->toolTip()),
                  euro ? "In deze aangifte wordt de EURO als valuta gebruikt"
                       : "LET OP: Hier wordt de EURO als valuta gebruikt!");
    }
    // The return still holds the last case of the loop, so the yen must come last in the table.
    EXPECT_EQ(aangifte->lbValuta->Caption(), "100 JPY");
    Bewaar(aangifte->Nb->Pagina(0), "aangifte_valuta.png");
}

TEST_F(TaxReturnForm, TableOfContentsRecordsAndSubItems)
{
    const TTocList& toc = aangifte->Toc();
    ASSERT_EQ(toc.Count(), 21);
    EXPECT_EQ(toc.GetTocRec(15)->Naam, "14 Belastbaar bedrag");
    EXPECT_EQ(toc.GetTocRec(15)->Pagina, 7);
    EXPECT_EQ(toc.GetTocRec(15)->SubItem, 1);

    // The focus of sub-item 1 of page 7 lies in the gifts grid; from the question on the change of interests
    // on it is sub-item 1.
    ASSERT_TRUE(NaarAangifte(7));
    aangifte->TocSubItem = 1;
    aangifte->KiesTocFocus();
    // The two directions are not mirror images: choosing sub-item 1 puts the focus on this
    // control, yet focus on this same control is read back as sub-item 0.
    EXPECT_EQ(aangifte->FocusDoel(), ControlVan(&Aangifte().BiljetArray[182]));
    ControlVan(&Aangifte().BiljetArray[182])->setFocus();
    aangifte->BepaalTocItem();
    EXPECT_EQ(aangifte->TocSubItem, 0);
    ControlVan(&Aangifte().BiljetArray[223])->setFocus();
    aangifte->BepaalTocItem();
    EXPECT_EQ(aangifte->TocSubItem, 1);
}

} // namespace
} // namespace halvorin::test
