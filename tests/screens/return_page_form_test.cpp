// The return's page-form base on a small main window: pages without a return, the help keyword, the marks of
// the explanation buttons, the step between list rows, the filled marks of the table of contents and the
// note hint and currency place of the return's main window.

#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "foundation/ui/window_messages.h"
#include "returnmodel/return_data.h"
#include "screens/page_codes.h"
#include "screens/ui/own_text_links.h"
#include "screens/ui/return_page_form.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace halvorin::test {
namespace {

// Holds both directions of the services: tests set open and notitie to steer what the page form is
// told, and read panelen and valutaPagina to see what the form did. It must outlive the main
// window, because the form calls it through a plain pointer.
class RecordingDiensten : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return open; }
    bool NotitieMarkeringZichtbaar() override { return notitie; }
    // Keeps just the last text per panel number, so a test sees the current state and not how
    // often the panel was written.
    void ZetInfoPaneel(int paneel, const std::string& tekst) override { panelen[paneel] = tekst; }
    void PlaatsValuta(QWidget* pagina) override { valutaPagina = pagina; }

    bool open = true;
    bool notitie = false;
    std::map<int, std::string> panelen;
    QWidget* valutaPagina = nullptr;
};

// Each page gives the base class a different case: page 0 has three explanation buttons, page 1 a
// list box with three rows, and page 2 neither a list nor a help topic. The overrides choose by
// PaginaNr, so they depend on the order in which the constructor adds the pages.
class TestAangifteForm : public TXqSubForm {
public:
    explicit TestAangifteForm(QWidget* ouder) : TXqSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 600, 380);
        TPage* p0 = nb->VoegPaginaToe("Gegevens");
        TPage* p1 = nb->VoegPaginaToe("Bestuurders");
        nb->VoegPaginaToe("Zonder_hulp");
        for (int i = 0; i < 3; ++i) {
            labels[i] = new QLabel(QStringLiteral("Toelichting %1").arg(i), p0);
            labels[i]->setGeometry(10, 10 + 30 * i, 200, 24);
            knoppen[i] = new THlvSpecBitBtn(p0);
            knoppen[i]->setGeometry(220, 10 + 30 * i, 110, 25);
        }
        lijst = new QListWidget(p1);
        lijst->setGeometry(10, 10, 300, 200);
        lijst->addItems({QStringLiteral("Jansen"), QStringLiteral("De Vries"), QStringLiteral("Bakker")});
    }
    // Links the buttons only while page 0 is current. Button i gets amount index bedragIndex[i]
    // and text number 10 + i, so knoppen[2] belongs to amount 2 and text 12; the expected numbers
    // in the tests below follow from this.
    void InitVarList() override
    {
        TXqSubForm::InitVarList();
        if (PaginaNr == 0)
            for (int i = 0; i < 3; ++i)
                RegistreerSpecKnop(knoppen[i], labels[i], bedragIndex[i], 10 + i);
    }
    std::string KiesHelpContext() override { return PaginaNr == 0 ? "Vaste_gegevens#Algemeen" : PaginaNr == 1 ? "Bestuurders" : ""; }
    QListWidget* KlaarLijst() override { return PaginaNr == 1 ? lijst : nullptr; }
    void OpenRijDialoog(int rij) override
    {
        geopend.push_back(rij);
        // Changes the list while its row is being opened, which makes the form open the row again.
        // The flag is cleared first, so the second opening adds no row and the repetition ends.
        if (bouwOm) {
            bouwOm = false;
            lijst->addItem(QStringLiteral("Nieuw"));
        }
    }
    // Marks only the entries whose index is in gevuld; the others must keep the level they had.
    void BuildArray() override
    {
        for (int i = 0; i < Toc().Count(); ++i)
            if (gevuld.count(i))
                MarkeerIngevuld(i);
    }
    // Makes one record per page with the record index equal to the page number. Page 0 gets level
    // 2 and pages 1 and 2 level 3, so page 0 is the parent that Esc returns to.
    void BouwTocRecs() override
    {
        Toc().Clear();
        for (int i = 0; i < 3; ++i) {
            TTocRec rec;
            rec.Naam = PaginaNamen()[static_cast<std::size_t>(i)];
            rec.Niveau = i == 0 ? 2 : 3;
            rec.Pagina = i;
            Toc().VoegToe(rec);
        }
    }

    QLabel* labels[3]{};
    THlvSpecBitBtn* knoppen[3]{};
    // Index 0 stands for a button without an amount, so knoppen[0] never asks to be filled.
    int bedragIndex[3]{0, 1, 2};
    QListWidget* lijst = nullptr;
    std::vector<int> geopend;
    bool bouwOm = false;
    std::set<int> gevuld;
};

class ReturnPageForm : public ::testing::Test {
protected:
    // The return and the services are in place before the main window builds the form, since the
    // form asks for both once it is shown. The starter returns true without opening a dialog, so a
    // request is only recorded and the test does not wait for a user.
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        ZetAangifteHoofdDiensten(&diensten);
        ZetEigenTekstStarter([this](const TEigenTekstVerzoek& v) {
            verzoeken.push_back(v);
            return true;
        });
        hoofd = std::make_unique<TestHoofdForm>();
        form = hoofd->MaakSubForm("Vaste_gegevens", [](QWidget* o) { return new TestAangifteForm(o); });
        ToonActief(hoofd.get());
    }
    // The window goes first, while the services and the return still exist for anything the form
    // does on closing. The starter captures this fixture and has to be removed before the fixture
    // is gone.
    void TearDown() override
    {
        hoofd.reset();
        ZetEigenTekstStarter(nullptr);
        ZetAangifteHoofdDiensten(nullptr);
        VrijAangifte();
    }

    RecordingDiensten diensten;
    std::vector<TEigenTekstVerzoek> verzoeken;
    std::unique_ptr<TestHoofdForm> hoofd;
    // Borrowed from hoofd; it may not be used after hoofd is reset.
    TestAangifteForm* form = nullptr;
};

TEST_F(ReturnPageForm, WithoutAReturnNoPageIsValidEscDoesNothingAndAStartRaises)
{
    diensten.open = false;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(form->PaginaGeldig(i)) << i;
    EXPECT_FALSE(hoofd->ActiveerSubForm(0, 0));
    try {
        form->StartSubForm(3);
        // FAIL leaves the test at once, so a missing exception cannot slip through to the checks
        // below.
        FAIL() << "no page error";
    } catch (const EOngeldigePagina& e) {
        EXPECT_STREQ(e.what(), "Kon SubForm niet starten.. geen geldige pagina (PagNr = 3) gevonden");
    }
    diensten.open = true;
    EXPECT_TRUE(form->PaginaGeldig(2));
    // The pages are 0 to 2, so 3 stays invalid even with a return open.
    EXPECT_FALSE(form->PaginaGeldig(3));

    // Esc goes back in the table of contents only while a return is open.
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 2));
    Verwerk();
    hoofd->VolgToc();
    diensten.open = false;
    form->EscapeToets();
    EXPECT_EQ(form->PaginaNr, 2);
    diensten.open = true;
    form->EscapeToets();
    // From page 2 the step ends at page 0 and not at page 1, because pages 1 and 2 share level 3
    // and page 0 is the first one above them.
    EXPECT_EQ(form->PaginaNr, 0);
}

TEST_F(ReturnPageForm, HelpKeywordIsThePagesTopicOrContents)
{
    // Page 2 gives an empty keyword, for which the form must fall back to "Contents".
    const std::vector<std::pair<int, std::string>> gevallen{
        {0, "Vaste_gegevens#Algemeen"}, {1, "Bestuurders"}, {2, "Contents"}};
    for (const auto& [pagina, trefwoord] : gevallen) {
        ASSERT_TRUE(hoofd->ActiveerSubForm(0, pagina));
        Verwerk();
        EXPECT_EQ(form->HelpTrefwoord(), trefwoord) << pagina;
        // The shared help string has to follow the page as well, not just the method's own result.
        EXPECT_EQ(HelpContextString, trefwoord);
    }
}

TEST_F(ReturnPageForm, SpecButtonMarksFollowAmountAndTexts)
{
    // 0.005 is not zero but too small to count as an amount: button 1 must be filled while
    // HeeftBedrag stays false. The 12 for button 2 sets both.
    Aangifte().BiljetArray[1] = 0.005L;
    Aangifte().BiljetArray[2] = 12;
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 0));
    Verwerk();
    auto* geen = form->knoppen[0];
    auto* klein = form->knoppen[1];
    auto* groot = form->knoppen[2];
    EXPECT_FALSE(geen->MustFill());                         // amount index 0: never red
    EXPECT_TRUE(klein->MustFill());
    EXPECT_FALSE(klein->HeeftBedrag());                     // a black "!"
    EXPECT_TRUE(groot->MustFill());
    EXPECT_TRUE(groot->HeeftBedrag());
    EXPECT_FALSE(groot->NLIngevuld());                      // red "!" and "NL"
    EXPECT_FALSE(groot->ENIngevuld());
    EXPECT_EQ(form->SpecKnoppen().size(), 3u);

    // Twenty blank lines do not fill a text; one written line does, English separately.
    for (int regel = 1; regel <= 20; ++regel)
        Aangifte().Memo(0, 12, regel) = "   ";
    EXPECT_FALSE(TekstGevuld(Aangifte(), 0, 12));
    form->UpdateTekst();
    EXPECT_FALSE(groot->NLIngevuld());
    Aangifte().Memo(0, 12, 7) = "Toelichting op de post";
    form->UpdateTekst();
    EXPECT_TRUE(groot->NLIngevuld());
    EXPECT_FALSE(groot->ENIngevuld());
    Aangifte().Memo(1, 12, 1) = "Explanation";
    form->UpdateTekst();
    EXPECT_TRUE(groot->ENIngevuld());

    // Registering again on the next full init keeps one entry per button and the first link.
    BtLinkMgr().Register(groot, form->labels[0], -1, 99);
    hoofd->UpdateVerzoek();
    form->HerInit(false);
    Verwerk();
    EXPECT_EQ(form->SpecKnoppen().size(), 3u);
    // Both start at values that the right answer cannot have, so the checks show that Find filled
    // them.
    QWidget* label = nullptr;
    int rij = -1;
    ASSERT_TRUE(BtLinkMgr().Find(groot, label, rij));
    EXPECT_EQ(rij, 12);
    EXPECT_EQ(label, form->labels[2]);

    const QImage beeld = form->grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("paginaform.png"))));
}

TEST_F(ReturnPageForm, SpecButtonClickAsksForTheOwnTextAndStepsBetweenTexts)
{
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 0));
    Verwerk();
    form->knoppen[1]->click();
    ASSERT_EQ(verzoeken.size(), 1u);
    // Button 1 was registered with 10 + 1, and the heading is the caption of its label.
    EXPECT_EQ(verzoeken[0].TekstNummer, 11);
    EXPECT_EQ(verzoeken[0].Kop, std::vector<std::string>{"Toelichting 1"});
    EXPECT_EQ(verzoeken[0].MaxRegels, 20);
    EXPECT_TRUE(verzoeken[0].PaginaModus);

    // PgDn and PgUp of the own-text dialog arrive as step messages with the button that opened it.
    const auto stap = [this](int knop, int richting) {
        // The second value is the direction, 1 for next and 2 for previous, and the button's
        // address travels in the last one. sendEvent handles the message before it returns, so a
        // message on the stack is enough and the request is there at once.
        TVensterBericht bericht(WM_KLAAR, richting, reinterpret_cast<qintptr>(form->knoppen[knop]));
        QCoreApplication::sendEvent(form, &bericht);
    };
    stap(1, 1);
    stap(2, 1);   // beyond the last text: the first
    stap(0, 2);   // before the first: the last
    // One click and three steps make four requests: text 11, then 12 from button 1, 10 from button
    // 2 and 12 from button 0.
    ASSERT_EQ(verzoeken.size(), 4u);
    EXPECT_EQ(verzoeken[1].TekstNummer, 12);
    EXPECT_EQ(verzoeken[2].TekstNummer, 10);
    EXPECT_EQ(verzoeken[3].TekstNummer, 12);
}

TEST_F(ReturnPageForm, KlaarWrapsAroundTheListAndReopensAfterARebuild)
{
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 1));
    Verwerk();
    // The rows are 0 to 2: -1 wraps to the last row, 3 to the first, and 1 is taken as it is.
    const std::vector<std::pair<int, int>> gevallen{{-1, 2}, {3, 0}, {1, 1}};
    for (const auto& [gevraagd, rij] : gevallen) {
        form->geopend.clear();
        TVensterBericht bericht(WM_KLAAR, gevraagd, 0);
        QCoreApplication::sendEvent(form, &bericht);
        ASSERT_EQ(form->geopend.size(), 1u) << gevraagd;
        EXPECT_EQ(form->geopend[0], rij);
        EXPECT_EQ(form->lijst->currentRow(), rij);
    }
    form->geopend.clear();
    form->bouwOm = true;
    TVensterBericht opnieuw(WM_KLAAR, 1, 0);
    QCoreApplication::sendEvent(form, &opnieuw);
    // The first opening grows the list from three to four rows, so row 1 is opened once more; the
    // second one changes nothing and no third follows.
    EXPECT_EQ(form->geopend, (std::vector<int>{1, 1}));

    // A page without a list box only reports to the programmer.
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 0));
    form->geopend.clear();
    TVensterBericht zonderLijst(WM_KLAAR, 0, 0);
    QCoreApplication::sendEvent(form, &zonderLijst);
    EXPECT_TRUE(form->geopend.empty());
}

TEST_F(ReturnPageForm, BuildArrayRaisesFilledPagesToFiveAndKeepsWarnings)
{
    const std::vector<std::pair<int, int>> gevallen{{0, 5}, {3, 5}, {8, 8}, {9, 9}};
    for (const auto& [voor, na] : gevallen) {
        // Both entries start at the same level but only entry 0 is marked as filled. Its level
        // rises to 5 from 0 or 3, while 8 and 9 are higher already and must not be lowered.
        form->Toc().GetTocRec(0)->Niveau0 = voor;
        form->Toc().GetTocRec(1)->Niveau0 = voor;
        form->gevuld = {0};
        form->BuildArray();
        EXPECT_EQ(form->Toc().GetTocRec(0)->Niveau0, na) << voor;
        EXPECT_EQ(form->Toc().GetTocRec(1)->Niveau0, voor);
    }
}

TEST_F(ReturnPageForm, NoteHintAndCurrencyFollowThePage)
{
    diensten.notitie = true;
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 1));
    Verwerk();
    EXPECT_EQ(diensten.panelen[2], "F8 - Notitie");
    EXPECT_EQ(diensten.valutaPagina, form->Notebook()->Pagina(1));
    diensten.notitie = false;
    ASSERT_TRUE(hoofd->ActiveerSubForm(0, 2));
    Verwerk();
    // The panel held the hint from the previous page, so an empty text here proves that it was
    // cleared and not merely never written.
    EXPECT_EQ(diensten.panelen[2], "");
    EXPECT_EQ(diensten.valutaPagina, form->Notebook()->Pagina(2));
}

TEST(PageCodes, CodesAndRegistrationOrder)
{
    // The code is the sub form number times 1000 plus the page, so 2 and 1 give 2001.
    EXPECT_EQ(PaginaCode(2, 1), 2001);
    EXPECT_EQ(PaginaCode(5, 6), 5006);
    // 32001 is 2001 with 30000 on top; the extra part must drop out, leaving sub form 2 and page
    // 1.
    EXPECT_EQ(SubFormVanCode(32001), 2);
    EXPECT_EQ(PaginaVanCode(32001), 1);
    // The sub form numbers count from 1 and the table from 0, hence the - 1.
    EXPECT_STREQ(kAangifteSubForms[kSubFormVasteGegevens - 1].Tab, "Vaste gegevens");
    EXPECT_STREQ(kAangifteSubForms[8].Tab, "Andere specificaties");
}

} // namespace
} // namespace halvorin::test
