// The fixed-data page form on a small main window: the overview without and with a return, its keys, the
// company page (book year, fiscal number, tax office and its old notation), the functional currency, the
// C-biljet pages and the director dialog, the life of the return's data through the document stream, and a
// screenshot of every page and of the director dialog.

#include "forms/background_panel.h"
#include "forms/column_grid.h"
#include "forms/combo_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "screens/fixed_data_services.h"
#include "screens/fixed_data_tables.h"
#include "screens/print_part_hook.h"
#include "screens/ui/fixed_data_director_dialog.h"
#include "screens/ui/fixed_data_form.h"
#include "screen_test_support.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

class Open : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return open; }
    // Tests run with an open return unless they clear this flag, which has to happen before the
    // page is started.
    bool open = true;
};

// Records what the form asks of the main form; reading and writing go through a real return document.
class VgDiensten : public TVasteGegevensDiensten {
public:
    // Reads back what the last Bewaar left in blob, with the same stream arguments, so a test must
    // save before it reads. The result of the stream is passed on to the form.
    bool HaalIn() override
    {
        ++haalIn;
        TXQ_IOStream stroom("V22", "A", {}, {});
        return stroom.ReadStream(blob);
    }
    void Bewaar() override
    {
        ++bewaar;
        // Emptied first, so that a shorter return cannot leave the tail of an earlier one behind
        // it.
        blob.Clear();
        TXQ_IOStream stroom("V22", "A", {}, {});
        // A fatal assertion is possible here because the method returns void; it ends only this
        // method, and the test continues with a recorded failure.
        ASSERT_TRUE(stroom.SaveToStream(blob));
    }
    bool LaadKlantGegevens() override
    {
        ++laadKlant;
        return true;
    }
    bool WijzigingNAW() override
    {
        ++naw;
        // Stands for the user's change of the company data: the form must pick up office 12 from
        // the return afterwards.
        Aangifte().Strings[29] = "12";
        return true;
    }
    bool GaNaarPagina(const std::string& caption) override
    {
        paginas.push_back(caption);
        return true;
    }
    void GaNaarCode(int code) override { codes.push_back(code); }
    // The action is kept as an int, so the recorded list compares directly with a list of enum
    // values.
    void OverzichtActie(TOverzichtActie actie) override { acties.push_back(actie); }
    void VulCaption() override { ++caption; }

    TMemoryStream blob;
    // Call counters, one for each request whose arguments need no recording; tests use them to see
    // that the form asked, and how often.
    int haalIn = 0, bewaar = 0, laadKlant = 0, naw = 0, caption = 0;
    std::vector<std::string> paginas;
    std::vector<int> codes;
    std::vector<int> acties;
};

class FixedDataForm : public ::testing::Test {
protected:
    // The change flag is global and is cleared for each test. Both services are registered before
    // the form is made, so the form can call them from its constructor onwards.
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        Gewijzigd = false;
        ZetAangifteHoofdDiensten(&open);
        ZetVasteGegevensDiensten(&vg);
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->resize(1000, 720);
        form = hoofd->MaakSubForm("Vaste_gegevens", [](QWidget* o) { return new TsubFrmVastgeg(o); });
        form->setGeometry(0, 0, 1000, 700);
        ToonActief(hoofd.get());
    }
    // The window goes first, while the services are still registered, in case closing it calls
    // them. The pointers are then cleared, because both objects are members of the fixture and end
    // with it. After the reset, form no longer points to a live object.
    void TearDown() override
    {
        hoofd.reset();
        ZetVasteGegevensDiensten(nullptr);
        ZetAangifteHoofdDiensten(nullptr);
    }
    // Checks the page number as well as the result of the activation, so a test does not go on
    // unnoticed with another page. A failure ends only this helper.
    void Start(int pagina)
    {
        ASSERT_TRUE(hoofd->ActiveerSubForm(0, pagina));
        Verwerk();
        ASSERT_EQ(form->PaginaNr, pagina);
    }
    void Ververs()
    {
        // Makes the page take over values that a test wrote directly into the return, and work out
        // its derived texts again.
        form->HerInit(false);
        Verwerk();
    }
    // Types over a cell's text and leaves the cell, as the user does.
    void Typ(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
    {
        // Leaving the control that has the focus may run an update that ends with its own focus step.
        grid->setFocus();
        Verwerk();
        grid->setFocus();
        // The cell has to be entered before the editor is fetched. Column comes before row here
        // and in GetCells.
        grid->StuurNaarCel(kolom, rij);
        Verwerk();
        QLineEdit* editor = grid->Editor();
        ASSERT_NE(editor, nullptr);
        // Selecting everything makes the first key replace the old text instead of adding to it;
        // the Tab afterwards leaves the cell and so hands over the value.
        editor->selectAll();
        QTest::keyClicks(editor, tekst);
        QTest::keyClick(editor, Qt::Key_Tab);
        Verwerk();
    }
    // Chooses an item of a combo box as the user does.
    void Kies(THlvComboBox* combo, int index)
    {
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        Verwerk();
    }
    // Trims the padding, so tests can compare the bare text of a cell.
    std::string Cel(TKolomGrid* grid, int kolom = 0, int rij = 0) { return TrimSpaties(grid->GetCells(kolom, rij)); }

    ScopedRecordingInteraction meldingen;
    Open open;
    VgDiensten vg;
    std::unique_ptr<TestHoofdForm> hoofd;
    TsubFrmVastgeg* form = nullptr;
};

TEST_F(FixedDataForm, OverviewStartsWithoutAReturnWithLinksDisabledAndMarksEmpty)
{
    open.open = false;
    // Gives the return some content; without it the empty marks below would say nothing about the
    // closed return.
    Aangifte().GwwArray[81] = 1;
    EXPECT_TRUE(form->PaginaGeldig(0));
    EXPECT_FALSE(form->PaginaGeldig(1));
    Start(0);
    // The links must match the table in number, since tests and services address them by position.
    ASSERT_EQ(form->Links.size(), OverzichtLinks().size());
    for (THlvCustomLabel* link : form->Links)
        EXPECT_FALSE(link->isEnabled()) << link->Caption();
    for (THlvGevuld* merk : form->Merken)
        EXPECT_FALSE(merk->Gevuld());
    form->Links[0]->Click();
    // Key A leads to code 1 when a return is open; here neither the click nor the key may reach
    // the service.
    QTest::keyClick(form->Links[0], Qt::Key_A);
    EXPECT_TRUE(vg.paginas.empty());
    EXPECT_TRUE(vg.codes.empty());
    EXPECT_EQ(form->lblTitel->Caption(), "Aangifte vennootschapsbelasting 2021");
}

TEST_F(FixedDataForm, OverviewMarksFollowTheReturnAndKeysAndLinksNavigate)
{
    // The rules of the marks, on the return's values as they stand.
    TAangifteData& a = Aangifte();
    a.GwwArray[81] = 1;
    a.GwwArray[84] = 1;
    a.GwwArray[85] = 2;      // only exactly 1 counts
    a.GwwArray[97] = -3;     // any amount
    // These two equal amounts leave the tax mark empty. When element 57 drops to 0 further down,
    // 100 against 0 fills it.
    a.BiljetArray[74] = 100;
    a.BiljetArray[57] = 100;
    a.VpArray[207] = 10;
    // The capital J counts as yes, and "n" later empties the mark for the interest deduction.
    a.JaNee[29] = "J";
    a.Lijsten.AandeelList->NieuweRegel();   // an empty row: still empty
    auto m = OverzichtMerken(a, false);
    EXPECT_TRUE(m[omBedrijfsgegevens]);
    EXPECT_FALSE(m[omBalansDj]);
    EXPECT_TRUE(m[omBalansVj]);
    EXPECT_FALSE(m[omWinstDj]);
    EXPECT_TRUE(m[omEldersBelast]);
    EXPECT_FALSE(m[omBelasting]);
    EXPECT_TRUE(m[omRenteaftrek]);
    EXPECT_FALSE(m[omAandeelhouders]);
    EXPECT_FALSE(m[omFiscaleEenheid]);
    // The unity mark depends on the second argument: the same return gives false with false and
    // true with true.
    EXPECT_TRUE(OverzichtMerken(a, true)[omFiscaleEenheid]);
    a.BiljetArray[57] = 0;
    a.JaNee[29] = "n";
    // The marks are returned as a separate result, so they have to be asked for again after a
    // change.
    m = OverzichtMerken(a, false);
    EXPECT_TRUE(m[omBelasting]);
    EXPECT_FALSE(m[omRenteaftrek]);

    // The page shows them (the recalculation of the page start may change the values: compare with the rules
    // on the values it left), and follows a change at its next update.
    Start(0);
    m = OverzichtMerken(a, false);
    for (int i = 0; i < omAantalMerken; ++i)
        EXPECT_EQ(form->Merken[static_cast<std::size_t>(i)]->Gevuld(), m[static_cast<std::size_t>(i)]) << i;
    // Element 83 at exactly 1 fills the mark for this year's balance sheet. Of the two differences
    // only the one that is not zero, 5 in element 99, shows its label.
    a.GwwArray[83] = 1;
    a.GwwArray[99] = 5;
    a.GwwArray[100] = 0;
    form->UpdateTekst();
    EXPECT_TRUE(form->Merken[omBalansDj]->Gevuld());
    EXPECT_TRUE(form->lblVerschilAo->isVisible());
    EXPECT_FALSE(form->lblVerschilAs->isVisible());

    // Every key of the page, in either case, reaches its navigation code; other keys do nothing.
    const std::vector<std::pair<char, int>> toetsen{{'A', 1}, {'b', 2},  {'C', 3},  {'d', 4},  {'E', 5},
                                                    {'f', 6}, {'I', 9},  {'j', 10}, {'1', 12}, {'2', 13},
                                                    {'3', 14}, {'4', 15}, {'p', 18}, {'9', 19}, {'x', 0}};
    // Code 0 in the table is the test's own sign for a key that must do nothing. The list is
    // cleared for every key, so each must produce exactly one code.
    for (const auto& [toets, code] : toetsen) {
        vg.codes.clear();
        // All keys go to the first link, which shows that a key works for the whole page and not
        // just for the link it belongs to.
        QTest::keyClicks(form->Links[0], QString(QLatin1Char(toets)));
        if (code == 0)
            EXPECT_TRUE(vg.codes.empty()) << toets;
        else
            EXPECT_EQ(vg.codes, std::vector<int>{code}) << toets;
    }
    // A click on a link asks for a page by caption, whereas a key passes a number. The accented
    // letters in the caption are single bytes, as in the program's other strings.
    form->Links[2]->Click();
    form->Links[11]->Click();
    EXPECT_EQ(vg.paginas, (std::vector<std::string>{"Balans", "15 Belastingbedrag v\xF3\xF3r aftrek"}));
    form->Acties[oaWaarschuwingen]->Click();
    EXPECT_EQ(vg.acties, std::vector<int>{oaWaarschuwingen});
    Schermafdruk(form, "vastegegevens_0_overzicht.png");
}

TEST_F(FixedDataForm, BookYearTextsFollowTheDates)
{
    struct Geval {
        const char* begin;
        const char* einde;
        const char* tekst;
        const char* maak;
    };
    // Dates are day, month, year without separators. Twelve months give no text, even across the
    // year end. From 01012021 an end on 30122022 is still long, but 31122022, a full 24 months, is
    // too long. A start outside 2021 is reported by itself and is the only case that offers
    // another year's program. An end before the start and an impossible date share the plain
    // error.
    const std::vector<Geval> gevallen{
        {"01072021", "30062022", "", ""},
        {"01012021", "30062021", "Kort boekjaar", ""},
        {"01012021", "31032022", "Lang boekjaar", ""},
        {"01012021", "30122022", "Lang boekjaar", ""},
        {"01012021", "31122022", "Fout boekjaar (te lang)", ""},
        {"01012021", "01012023", "Fout boekjaar (te lang)", ""},
        {"01012020", "31122020", "Fout boekjaar (begint niet in 2021)", "Maak aangifte in Kelvra 2021"},
        {"01012021", "31122020", "Fout boekjaar", ""},
        {"01012021", "32132021", "Fout boekjaar", ""},
    };
    Start(1);
    for (const Geval& g : gevallen) {
        Aangifte().Strings[7] = g.begin;
        Aangifte().Strings[8] = g.einde;
        Ververs();
        EXPECT_EQ(form->lblBoekjaar->Caption(), g.tekst) << g.begin << "-" << g.einde;
        // The label must be hidden again in the cases after the one that shows it, so its
        // visibility is checked for each case.
        EXPECT_EQ(form->lblMaakAangifte->isVisible(), *g.maak != 0) << g.begin;
        if (*g.maak) {
            EXPECT_EQ(form->lblMaakAangifte->Caption(), g.maak);
        }
    }
    // A date typed on the page reaches the return.
    Typ(form->kgEinde, 0, 0, QStringLiteral("30062021"));
    // The start is still 01012021 from the last case, so the typed end makes a book year of six
    // months.
    EXPECT_EQ(Aangifte().Strings[8], "30062021");
    EXPECT_EQ(form->lblBoekjaar->Caption(), "Kort boekjaar");
    EXPECT_TRUE(Gewijzigd);
}

TEST_F(FixedDataForm, CompanyPageChecksTheFiscalNumberAndTheTaxOffice)
{
    TAangifteData& a = Aangifte();
    a.Strings[1] = "Bakkerij De Korenschoof B.V.";
    a.Strings[4] = "123456789";
    Start(1);
    // Opening the company page asks for the customer data once. The caption may be renewed more
    // often, hence the looser check below.
    EXPECT_EQ(vg.laadKlant, 1);
    EXPECT_GE(vg.caption, 1);
    EXPECT_TRUE(form->lblFiscFout->isVisible());
    EXPECT_EQ(form->lblFiscFout->Caption(), "<<< Fiscaal nummer niet correct");
    EXPECT_EQ(Cel(form->kgNaam), "Bakkerij De Korenschoof B.V.");
    // A name shows as typed, with its accents and the euro sign.
    for (const char* naam : {"M\xFCller Bouw B.V.", "\xC7" "a Va Fa\xE7" "ades \x80 B.V."}) {
        // The bytes are Windows-1252, where \x80 is the euro sign. The literals are split because
        // a hex escape takes in every hex digit after it: "\xC7a" would be read as one character.
        a.Strings[1] = naam;
        Ververs();
        EXPECT_EQ(Cel(form->kgNaam), naam);
    }
    // This number passes the eleven test: 72+8+7+6+5+4+3+2 is 107, less the last digit 8 gives 99,
    // or 9 times 11.
    a.Strings[4] = "811111118";
    Ververs();
    EXPECT_FALSE(form->lblFiscFout->isVisible());
    EXPECT_FALSE(form->rgMeesturen->isEnabled());
    // The same flag that makes the return a C-biljet in the later tests enables this choice.
    a.JaNee[149] = "j";
    Ververs();
    EXPECT_TRUE(form->rgMeesturen->isEnabled());

    // The old notation "12 Amsterdam" without a code selects office 12 and stores its code; reading the
    // return asks to check it until the new notation is accepted.
    a.Strings[29].clear();
    a.Strings[11] = "12 Amsterdam";
    // HaalGegevensIn reads from the stored document, so the old notation must be saved first or
    // the reading would replace it.
    form->BewaarGegevens();
    form->HaalGegevensIn();
    // Index 0 is the "(geen)" entry and -1 means that nothing was selected, so a real office
    // starts at 1.
    ASSERT_GE(form->KantoorIndex(), 1);
    EXPECT_EQ(form->Kantoren()[static_cast<std::size_t>(form->KantoorIndex())].Code, 12);
    EXPECT_EQ(a.Strings[29], "12");
    // The old text stays beside the new code. It is what keeps the request to check alive until
    // the user accepts.
    EXPECT_EQ(a.Strings[11], "12 Amsterdam");
    auto gezien = meldingen->Meldingen();
    ASSERT_EQ(gezien.size(), 1u);
    EXPECT_EQ(gezien[0].tekst, "Controleer de \"Eenheid Belastingdienst\" bij \"Vaste gegevens bedrijf\"");
    Ververs();
    EXPECT_TRUE(form->lblAkkoord->isVisible());
    EXPECT_EQ(form->cbKantoor->currentIndex(), form->KantoorIndex());
    Schermafdruk(form, "vastegegevens_1_bedrijf.png");
    // Cleared so that the check below proves that accepting, by itself, marks the return as
    // changed.
    Gewijzigd = false;
    form->lblAkkoord->Click();
    Verwerk();
    EXPECT_TRUE(a.Strings[11].empty());
    EXPECT_TRUE(Gewijzigd);
    EXPECT_FALSE(form->lblAkkoord->isVisible());
    // Saved and read again without the old text: the count stays at 1, so no second request
    // appeared.
    form->BewaarGegevens();
    form->HaalGegevensIn();
    EXPECT_EQ(meldingen->Meldingen().size(), 1u);

    // "Wijzigen" lets the main form change the company data and selects the office again.
    a.Strings[29] = "";
    // The code was emptied and the old text is already gone, so office 12 can only come from what
    // WijzigingNAW writes.
    form->btnWijzigen->click();
    Verwerk();
    EXPECT_EQ(vg.naw, 1);
    EXPECT_EQ(form->Kantoren()[static_cast<std::size_t>(form->KantoorIndex())].Code, 12);
}

TEST_F(FixedDataForm, TaxOfficeListStartsWithNoneAndIsSortedByPlaceAndCode)
{
    const std::vector<TKantoorItem> lijst = KantoorLijst();
    ASSERT_EQ(lijst.size(), 97u);
    EXPECT_EQ(lijst[0].Tekst, "      (geen) ");
    EXPECT_EQ(lijst[0].Code, 0);
    // Item 0 has no code in its text and is left out. The others hold the code in the first three
    // characters, a space, and the place in 20 characters from position 4.
    for (std::size_t i = 1; i < lijst.size(); ++i) {
        const std::string& t = lijst[i].Tekst;
        ASSERT_GE(t.size(), 24u) << t;
        EXPECT_EQ(std::stoi(t.substr(0, 3)), lijst[i].Code) << t;
        EXPECT_EQ(t[3], ' ');
        // The first office has no office before it to compare with. The comparison is strict, so
        // the same place with the same code twice would fail as well.
        if (i > 1) {
            const std::string vorige = lijst[i - 1].Tekst.substr(4, 20);
            const std::string deze = t.substr(4, 20);
            EXPECT_TRUE(vorige < deze || (vorige == deze && lijst[i - 1].Code < lijst[i].Code)) << t;
        }
    }
    // A code wins over the old notation, which is then cleared; text without digits selects nothing.
    TAangifteData& a = Aangifte();
    a.Strings[29] = "12";
    a.Strings[11] = "13 Elders";
    // The function returns an index in the given list but also changes the return: 12 in the code
    // beats 13 in the old text, which is emptied.
    EXPECT_EQ(lijst[static_cast<std::size_t>(KiesBelastingkantoor(a, lijst))].Code, 12);
    EXPECT_TRUE(a.Strings[11].empty());
    a.Strings[29].clear();
    a.Strings[11] = "Amsterdam";
    // The result -1 must be tested before it is used as an index; the code stays empty too.
    EXPECT_EQ(KiesBelastingkantoor(a, lijst), -1);
    EXPECT_TRUE(a.Strings[29].empty());
}

TEST_F(FixedDataForm, FunctionalCurrencyFactorRateAndCode)
{
    TAangifteData& a = Aangifte();
    Start(2);
    ASSERT_EQ(form->cbValuta->count(), 32);
    EXPECT_FALSE(form->kgKoers->isVisible());

    // "Andere (specificeer)" with factor 5: the message, then factor 0.
    a.BiljetArray[160] = 5;
    // Index 31 is the last of the 32 entries. Choosing it checks the factor already present: 5 is
    // not allowed, so it is reported and set to 0.
    Kies(form->cbValuta, 31);
    auto gezien = meldingen->Meldingen();
    ASSERT_GE(gezien.size(), 1u);
    EXPECT_EQ(gezien[0].tekst, "Bij factor mogen alleen de waarden 0, 1, 10, 100, 1.000, 10.000 of 1.000.000 worden "
                               "ingevuld\r\nZie Help voor meer informatie.");
    EXPECT_EQ(a.BiljetArray[160], 0);
    EXPECT_EQ(a.ValutaIndex, 31);

    // Factor 100 and code abc.
    Typ(form->kgFactor, 0, 0, QStringLiteral("100"));
    Typ(form->kgCode, 0, 0, QStringLiteral("abc"));
    EXPECT_EQ(a.BiljetArray[160], 100);
    EXPECT_EQ(form->lblFactorTekst->Caption(), "= 1 abc");
    EXPECT_TRUE(form->lblFactorTekst->isVisible());
    // The typed factor also lands in the shared currency table, in the entry for the other
    // currency.
    EXPECT_EQ(ValutaTabel()[31].eenheid, 100);
    // No rate has been entered yet, so the page asks for one; the message disappears once the yen
    // rate is typed.
    EXPECT_TRUE(form->lblKoersMelding->isVisible());
    EXPECT_EQ(form->lblKoersMelding->Caption(), "<<< invullen");
    EXPECT_TRUE(form->lblHelpValuta1->isVisible());

    // Yen at 0,0075: the calculation rate 0,75 after the update cycle.
    Kies(form->cbValuta, 14);
    EXPECT_EQ(a.Strings[16], "JPY");
    // Choosing the yen brings its own factor of 100. The calculation rate is the typed rate times
    // that factor: 0.0075 x 100 = 0.75.
    EXPECT_EQ(a.BiljetArray[160], 100);
    Typ(form->kgKoers, 0, 0, QStringLiteral("0,0075"));
    EXPECT_NEAR(static_cast<double>(a.BiljetArray[151]), 0.75, 1e-12);
    EXPECT_EQ(a.JaNee[70], "j");
    EXPECT_EQ(TrimSpaties(VanQString(form->clRekenkoers->text())), "0,75000000");
    EXPECT_FALSE(form->lblKoersMelding->isVisible());
    Schermafdruk(form, "vastegegevens_2_valuta.png");

    // No currency: the rate is cleared and the fields hide.
    Kies(form->cbValuta, 0);
    // Element 152 holds the rate as typed and 151 the calculation rate; dropping the currency must
    // clear the typed one.
    EXPECT_EQ(a.BiljetArray[152], 0);
    EXPECT_FALSE(form->kgKoers->isVisible());
}

// The average rate keeps its eight decimals: typed and left with Tab, the figure is stored as typed and gives the
// calculation rate, and the page shows it again when it is built anew; past eight decimals the figure is rounded.
TEST_F(FixedDataForm, TheAverageRateKeepsItsEightDecimals)
{
    TAangifteData& a = Aangifte();
    Start(2);
    Kies(form->cbValuta, 4);
    ASSERT_EQ(a.Strings[16], "GBP");
    // With factor 1 the calculation rate equals the typed rate, so one expected figure serves both
    // elements in the loop.
    ASSERT_EQ(a.BiljetArray[160], 1);
    const struct {
        QString getypt;
        double opgeslagen;
        const char* getoond;
    } gevallen[] = {
        {QStringLiteral("1,23456"), 1.23456, "1,23456000"},
        {QStringLiteral("0,123456789"), 0.12345679, "0,12345679"},
        {QStringLiteral("0,9"), 0.9, "0,90000000"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString());
        Typ(form->kgKoers, 0, 0, g.getypt);
        // The tolerance is far below one unit in the eighth decimal, so a lost decimal fails while
        // binary rounding does not.
        EXPECT_NEAR(static_cast<double>(a.BiljetArray[152]), g.opgeslagen, 1e-12);
        EXPECT_NEAR(static_cast<double>(a.BiljetArray[151]), g.opgeslagen, 1e-12);
        EXPECT_EQ(a.JaNee[70], "j");
        EXPECT_EQ(Cel(form->kgKoers), g.getoond);
        // Builds the page again from the return, which shows that the figure comes from the stored
        // value and not from text left in the cell.
        Ververs();
        EXPECT_EQ(Cel(form->kgKoers), g.getoond);
        EXPECT_NEAR(static_cast<double>(a.BiljetArray[152]), g.opgeslagen, 1e-12);
    }
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

TEST_F(FixedDataForm, EnterprisesAndSubstantialInterestsStepWithinTwentyRecords)
{
    TAangifteData& a = Aangifte();
    // Bytes beyond a text's length are kept when the record is written back.
    a.OndRecords[1][ondrecord::NaamOnd + 60] = 0x5A;
    Start(3);
    EXPECT_EQ(form->lblNrOnd->Caption(), "1");
    EXPECT_FALSE(form->btnVorigeOnd->isEnabled());
    Typ(form->kgNaamOnd, 0, 0, QStringLiteral("Vestiging Rotterdam"));
    Typ(form->kgAdresOnd, 1, 0, QStringLiteral("12a-b"));
    // Records count from 1, so the first enterprise on the page is OndRecords[1].
    EXPECT_EQ(LeesRecordTekst(a.OndRecords[1], ondrecord::NaamOnd, 70), "Vestiging Rotterdam");
    // The house number keeps the leading digits only: "12a-b" becomes "12", in the record and on
    // the page.
    EXPECT_EQ(LeesRecordTekst(a.OndRecords[1], ondrecord::Huisnummerond, 10), "12");
    EXPECT_EQ(Cel(form->kgAdresOnd, 1), "12");
    // The name has 19 characters in a field of 70. Byte 60 lies in the field but after the text
    // and must survive the write.
    EXPECT_EQ(a.OndRecords[1][ondrecord::NaamOnd + 60], 0x5A);
    // Nineteen steps lead from record 1 to 20. The extra turns find the button disabled, which
    // shows that stepping stops there.
    for (int i = 0; i < 25; ++i)
        if (form->btnVolgendeOnd->isEnabled())
            form->btnVolgendeOnd->click();
    Verwerk();
    EXPECT_EQ(a.OndHuidigeRij, 20);
    EXPECT_EQ(form->lblNrOnd->Caption(), "20");
    EXPECT_FALSE(form->btnVolgendeOnd->isEnabled());
    EXPECT_EQ(Cel(form->kgNaamOnd), "");
    // A row number out of range, as a return might hold, is brought back to 20 when the page is
    // refreshed.
    a.OndHuidigeRij = 99;
    Ververs();
    EXPECT_EQ(a.OndHuidigeRij, 20);
    Schermafdruk(form, "vastegegevens_3_ondernemingen.png");

    // Substantial interests: the profits sum into 271 and 273, into 274 only for a C-biljet.
    Start(4);
    Typ(form->kgBedragenAB, 0, 2, QStringLiteral("1000"));
    form->btnVolgendAB->click();
    Verwerk();
    EXPECT_EQ(a.ABHuidigeRij, 2);
    // Typed in record 2, so the total must add up both records: 1000 + 250 = 1250.
    Typ(form->kgBedragenAB, 0, 2, QStringLiteral("250"));
    // A negative amount is not accepted in this row: the cell shows 0, and the profit total stays
    // the same.
    Typ(form->kgBedragenAB, 0, 1, QStringLiteral("-4"));
    EXPECT_EQ(a.BiljetArray[271], 1250);
    EXPECT_EQ(a.BiljetArray[273], 1250);
    EXPECT_EQ(a.BiljetArray[274], 0);
    EXPECT_EQ(Cel(form->kgBedragenAB, 0, 1), "0");
    a.JaNee[149] = "j";
    // Element 274 was 0 without the C-biljet flag; the refresh works the totals out again with the
    // flag set.
    Ververs();
    EXPECT_EQ(a.BiljetArray[274], 1250);
    Schermafdruk(form, "vastegegevens_4_aanmerkelijk_belang.png");
}

// Fills one director record, counted from 1. Initials, town and date of birth are fixed, so only
// the values given by the caller can cause a message. The lengths are the widths of the fields in
// the record.
void ZetBestuurder(TAangifteWaarden& a, int n, const std::string& naam, const std::string& land,
                   const std::string& straat, const std::string& nummer)
{
    auto& r = a.Bestuurders[n];
    ZetRecordTekst(r, bestuurder::AchterNaam, 40, naam);
    ZetRecordTekst(r, bestuurder::Voorletter, 10, "J.");
    ZetRecordTekst(r, bestuurder::woonland, 10, land);
    ZetRecordTekst(r, bestuurder::Adres, 40, straat);
    ZetRecordTekst(r, bestuurder::huisnummer, 10, nummer);
    ZetRecordTekst(r, bestuurder::woonplaats, 40, "Utrecht");
    ZetRecordTekst(r, bestuurder::gebdat, 10, "01011970");
}

TEST_F(FixedDataForm, DirectorListAndDialog)
{
    TAangifteData& a = Aangifte();
    a.JaNee[149] = "j";
    ZetBestuurder(a, 1, "Jansen", "NLD", "Dorpsstraat", "1");
    ZetBestuurder(a, 2, "Visser", "NLD", "Kade", "");
    ZetBestuurder(a, 3, "Smit", "NLD", "", "");
    Start(5);
    // Three directors give four lines: the list ends with an empty line for the next one.
    ASSERT_EQ(form->lbBestuurders->count(), 4);
    EXPECT_EQ(VanQString(form->lbBestuurders->item(0)->text()), "  1.   Jansen, J.  ");
    // The question mark stands for an incomplete record. The director without street and house
    // number gets the message about the street, so that one goes first.
    EXPECT_EQ(VanQString(form->lbBestuurders->item(1)->text()), "  2. ? Visser, J.  ");
    EXPECT_EQ(VanQString(form->lbBestuurders->item(3)->text()), "  4. ");
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[2], bestuurder::Melding1, 40), "Huisnummer?");
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[3], bestuurder::Melding1, 40), "Straat?");
    // Three directors in all, one without a message and two with one, which agrees with the values
    // 3, 1 and 2.
    EXPECT_EQ(a.BiljetArray[261], 3);
    EXPECT_EQ(a.BiljetArray[262], 1);
    EXPECT_EQ(a.BiljetArray[263], 2);
    Schermafdruk(form, "vastegegevens_5_bestuurders.png");

    // "Bewerken" without a selection opens the first director.
    form->btnBewerken->click();
    Verwerk();
    TSpb2Dlg* dlg = form->BestuurderDialoog();
    // The click has returned while the dialog is still open, so unlike a modal dialog it can be
    // worked from the test itself. The pointer is used from here on, hence the fatal check.
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Nummer(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Opgaaf van bestuurders"));

    // The second director: the house-number message; typing one clears it.
    dlg->Stap(1);
    Verwerk();
    EXPECT_EQ(dlg->Nummer(), 2);
    EXPECT_EQ(dlg->lblAdresMelding->Caption(), "Huisnummer?");
    // The offscreen platform does not activate a window that was hidden and shown again by itself.
    QApplication::setActiveWindow(dlg);
    Verwerk();
    // The fixture's helper works on the dialog's grids too. Column 1 of the address grid is the
    // house number, and the answer goes straight into record 2.
    Typ(dlg->kgAdres, 1, 0, QStringLiteral("7"));
    EXPECT_EQ(LeesRecordTekst(a.Bestuurders[2], bestuurder::huisnummer, 10), "7");
    EXPECT_EQ(dlg->lblAdresMelding->Caption(), "");
    Schermafdruk(dlg, "bestuurder.png");

    // From the empty line after the last director, forward wraps to director 1; back from 1 to the empty line.
    dlg->Stap(1);
    Verwerk();
    dlg->Stap(1);
    Verwerk();
    EXPECT_EQ(dlg->Nummer(), 4);
    dlg->Stap(1);
    Verwerk();
    EXPECT_EQ(dlg->Nummer(), 1);
    QTest::keyClick(dlg->kgNaam, Qt::Key_PageUp);
    Verwerk();
    EXPECT_EQ(dlg->Nummer(), 4);
}

TEST_F(FixedDataForm, ThirtyNineDirectorsLeaveNoEmptyLine)
{
    // Fills every record there is. With all 39 in use there is no room for a next director, so the
    // empty last line must be missing.
    for (int n = 1; n <= kAantalBestuurders; ++n)
        ZetBestuurder(Aangifte(), n, "Naam" + std::to_string(n), "NLD", "Straat", "1");
    const std::vector<std::string> regels = BestuurderRegels(Aangifte());
    ASSERT_EQ(regels.size(), 39u);
    // The number is right-aligned in three columns: " 39. " is as wide as "  1. ", which keeps the
    // names in line.
    EXPECT_EQ(regels[38].substr(0, 5), " 39. ");
}

TEST_F(FixedDataForm, AStoredReturnReadsBackTheSameWithRecordsByteForByte)
{
    TAangifteData& a = Aangifte();
    a.Strings[1] = "Caf\xE9 Het Anker B.V.";
    a.Strings[7] = "01012021";
    a.Strings[8] = "31122021";
    a.Strings[16] = "USD";
    // A long double that has no exact binary value. The exact comparison at the end therefore
    // fails if the document stream narrows it on the way.
    a.BiljetArray[152] = 0.85L;
    ZetBestuurder(a, 5, "de Wit", "BEL", "Rue Haute", "3");
    // The name takes 6 of its 40 bytes, so byte 30 is no part of the text. The document must keep
    // it all the same, because records are stored as bytes.
    a.Bestuurders[5][bestuurder::AchterNaam + 30] = 0x77;    // beyond the name's length
    ZetRecordTekst(a.ABRecords[20], abrecord::NaamVennootschap, 70, "Deelneming 20 B.V.");
    a.ABRecords[20][abrecord::SoortAB + 65] = 0x11;
    Start(3);
    Typ(form->kgNaamOnd, 0, 0, QStringLiteral("Filiaal"));
    // The copy is taken after the page start and the typing, since both may change values; it
    // holds the plain values of the return without its lists.
    const TAangifteWaarden opgeslagen = a;
    form->BewaarGegevens();
    EXPECT_EQ(vg.bewaar, 1);
    form->ResetGegevens();
    // Proves that the reset really changed the data; otherwise the comparisons after reading would
    // pass even if nothing was read.
    EXPECT_FALSE(static_cast<const TAangifteWaarden&>(a) == opgeslagen);
    form->HaalGegevensIn();
    EXPECT_EQ(vg.haalIn, 1);
    EXPECT_EQ(a.Strings, opgeslagen.Strings);
    EXPECT_EQ(a.Bestuurders, opgeslagen.Bestuurders);
    EXPECT_EQ(a.ABRecords, opgeslagen.ABRecords);
    EXPECT_EQ(a.OndRecords, opgeslagen.OndRecords);
    EXPECT_EQ(a.BiljetArray[152], 0.85L);
}

TEST_F(FixedDataForm, TableOfContentsTopicsAndFilledMarks)
{
    ASSERT_EQ(form->Toc().Count(), 6);
    EXPECT_EQ(form->Toc().GetTocRec(0)->Naam, "Vaste gegevens");
    EXPECT_EQ(form->Toc().GetTocRec(0)->Niveau, 2);
    EXPECT_EQ(form->Toc().GetTocRec(5)->Naam, "Bestuurders C-biljet");
    EXPECT_EQ(form->Toc().GetTocRec(5)->Niveau, 3);
    const std::vector<std::pair<int, std::string>> hulp{{0, "Hoofdmenu"}, {1, "Vaste_gegevens"}, {3, "C_biljet"}};
    // The help topic depends on the page, so each page is started before it is asked for.
    for (const auto& [pagina, onderwerp] : hulp) {
        Start(pagina);
        EXPECT_EQ(form->HelpTrefwoord(), onderwerp);
    }
    // Page 3 is still open, whose own topic is "C_biljet"; the almanac context nevertheless stays
    // at "Vaste_gegevens".
    EXPECT_EQ(AlmanakContextString, "Vaste_gegevens");
    Aangifte().Strings[4] = "123456782";
    Aangifte().JaNee[70] = "J";
    // Entry 2 gets a value beforehand to show what BuildArray does with it: the 8 is still there
    // afterwards, while entry 1 gets 5 and entry 3 has 0.
    form->Toc().GetTocRec(2)->Niveau0 = 8;
    form->BuildArray();
    EXPECT_EQ(form->Toc().GetTocRec(1)->Niveau0, 5);
    EXPECT_EQ(form->Toc().GetTocRec(2)->Niveau0, 8);
    EXPECT_EQ(form->Toc().GetTocRec(3)->Niveau0, 0);
}

TEST(PrintPartHook, RecordsTheRequestedPartsAndAnswersFalseWithoutAHook)
{
    // Has to come before a hook is set, because the hook is global. The result tells whether there
    // is a hook, not whether printing succeeded: the hook itself returns nothing.
    EXPECT_FALSE(DrukOnderdeel(5, true, true));
    std::vector<std::tuple<int, bool, bool>> gevraagd;
    ZetDrukOnderdeel([&](int deel, bool wissen, bool tonen) { gevraagd.emplace_back(deel, wissen, tonen); });
    EXPECT_TRUE(DrukOnderdeel(23, true, false));
    EXPECT_TRUE(DrukOnderdeel(29, false, true));
    // The hook refers to the local list, so it must be removed before the test ends and the list
    // is gone.
    ZetDrukOnderdeel(nullptr);
    EXPECT_EQ(gevraagd, (std::vector<std::tuple<int, bool, bool>>{{23, true, false}, {29, false, true}}));
}

} // namespace
} // namespace halvorin::test
