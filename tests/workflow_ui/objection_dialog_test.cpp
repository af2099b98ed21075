// "Bezwaar en beroep" run modally offscreen on both engines: opening on an assessment or a return, the links,
// the enabling groups, the documents of a stage and the save on close.

#include "dialog_runner.h"
#include "forms/grid_typing.h"
#include "workflow/objection_fixture.h"
#include "workflow/status_services_fixture.h"

#include "database/assessments.h"
#include "forms/modal_helpers.h"
#include "database/document_files.h"
#include "database/document_links.h"
#include "database/ui/file_chooser.h"
#include "database/documents.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/radio_group.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/memory_stream.h"
#include "foundation/processes.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/assessment_chooser.h"
#include "workflow/ui/objection_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace halvorin::testing {
namespace {

// Drives the objection and appeal dialog step by step while it runs modally, then checks what
// reached the database. A test stores assessments and stages, names a return or an assessment in a
// TBezwaarBlok, and gives RunModaal a list of steps that work the pages and the windows opened
// from them. The fixture holds what the steps lean on: a fixed clock, a desktop starter that
// records instead of starting a program, and an employee chooser that answers by itself. Page and
// stage share an index: 0 is code 60, 1 is code 70.
class BezwaarDialoog : public BezwaarFixture<WerkstroomStatusTest> {
protected:
    void SetUp() override
    {
        // The base goes up first here and comes down last in TearDown, so the hooks set below live
        // wholly inside its lifetime.
        BezwaarFixture::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        // With the clock fixed at 1 May 2022, whatever the dialog takes from today's date is the
        // same on each run. That day lies after the filing deadline of 26 April used throughout
        // these tests.
        ZetHoofdFormKlok([] { return CodeerDatum(2022, 5, 1); });
        Gewijzigd = false;
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().toStdString().c_str(), 1);
        // Instead of starting a program, the starter appends its arguments to geopend_ and reports
        // success. That gives a test the path of the copy written for a shown document, which it
        // can then change on disk as a user would.
        vorigeStarter_ = ZetDesktopStarter([this](const std::string&, const std::vector<std::string>& a) {
            geopend_.insert(geopend_.end(), a.begin(), a.end());
            return true;
        });
        // Answers the employee choice without a window: the id becomes collega and true means that
        // a choice was made. A click on sbMedewrk therefore needs no step for a nested dialog.
        KiesMedewerkerIngang() = [this](QWidget*, std::int32_t& id) {
            id = collega;
            return true;
        };
    }
    void TearDown() override
    {
        // This hook and the starter capture the fixture, so both are taken away before the fixture
        // is destroyed; a later call would otherwise reach a dead object.
        KiesMedewerkerIngang() = nullptr;
        ZetDesktopStarter(vorigeStarter_);
        ZetHoofdFormKlok(nullptr);
        Gewijzigd = false;
        BezwaarFixture::TearDown();
    }

    // Hides the base's function of the same name, calls it, and adds the storage table and the
    // signed-in user. Tests call it first, before they store assessments or open the dialog.
    void Kantoor(std::int32_t taak)
    {
        BezwaarFixture::Kantoor(taak).HuidigeOpslagtabel = "Standaardopslagtabel";
        hoofd.gebruiker = ik;
    }
    // Writes a stage straight to the database, so a test can open the dialog on a dispute that is
    // already under way. The defaults describe an early one: decision 0 means none is linked, and
    // an empty date means not yet filed or not yet decided. The fixed dates fit together: 15 March
    // plus 42 days is 26 April, and another 42 days is 7 June.
    void Stadium(std::int32_t code, const char* letter, std::int32_t aanslag, std::int32_t uitspraak = 0,
                 const char* ingediend = "", const char* datumUitspraak = "")
    {
        THlvBezwaarRec r;
        r.AangifteID = aangifte;
        r.BezwBerpCode = code;
        r.BezwaarStatus = letter;
        r.AanslagID = aanslag;
        r.AanslagUitsprID = uitspraak;
        r.Dagtekening = "15032022";
        r.IndienenVoor = "26042022";
        r.DatumIngediend = ingediend;
        r.UitspraakVoor = "07062022";
        r.DatumUitspraak = datumUitspraak;
        r.GebruikerID = ik;
        BergBezwaar(r);
    }
    // Stores a text as a document and returns its id, which is filled into rec by the storing.
    // Flag starts at 1 here; moving the document to the trash turns it into 0, which a test below
    // reads back.
    std::int32_t Document(const std::string& naam, const std::string& inhoud)
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = "ASCII-tekst";
        rec.Flag = 1;
        TMemoryStream s;
        s.Write(inhoud.data(), inhoud.size());
        BergDocument(rec, "", &s);
        return rec.ID;
    }
    // Reads the stored bytes back through the program's own open routine. If that fails, its
    // message is added to the test failure and whatever the stream holds is returned, so the
    // comparison in the caller still runs.
    std::string DocumentInhoud(std::int32_t id)
    {
        TMemoryStream s;
        std::string melding;
        HlvDocumentenRec rec;
        EXPECT_TRUE(OpenDocumentInStream(id, s, true, melding, false, rec)) << melding;
        return std::string(s.Memory().begin(), s.Memory().end());
    }
    static std::string Tekst(QWidget* w) { return VanQString(w->toolTip()); }

    QTemporaryDir runtime_;
    DesktopStarter vorigeStarter_;
    std::vector<std::string> geopend_;
};
HALVORIN_BEIDE_ENGINES(BezwaarDialoog);

TEST_P(BezwaarDialoog, ANewAssessmentIsLinkedInMemoryAndAStageWithNeeEnablesOnlyItsRadio)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5, "123456789V1601");
    TdlgInBezwaar d;
    // Only the assessment is given. The dialog has to find the return that belongs to it and
    // writes both ids back into the block, which is checked after closing.
    TBezwaarBlok blok{0, a};
    const int resultaat = RunModaal(d, &blok, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Bezwaar en beroep"));
            EXPECT_EQ(d.LAangifte->Caption(), "VpB 2021");
            EXPECT_EQ(d.LClient->Caption(), "Bakkerij De Gouden Korst BV");
            EXPECT_EQ(d.PageControl->currentIndex(), 0);
            const TStadiumPagina& p = d.Paginas[0];
            EXPECT_EQ(p.LAanslagNr->Caption(), AanslagnummerOpmaak("123456789V1601"));
            // The deadline follows from the date of the assessment: 15 March 2022 plus 42 days is
            // 26 April 2022.
            EXPECT_EQ(d.Stadia.Bewerkt[0].IndienenVoor, "26042022");
            EXPECT_TRUE(p.ErgGaanIn->isEnabled());
            EXPECT_TRUE(p.kgDeadline->isEnabled()) << "no choice yet";
            EXPECT_EQ(p.btnVoegToe[0]->Caption(), "Voeg toe");
            EXPECT_FALSE(p.btnToon[0]->isVisible());
            // Button 0 of the radio group is Nee and gives status "n"; button 1 is Ja and gives
            // "j". The result is checked in the next step, once the click has been handled.
            p.ErgGaanIn->Knop(0)->click();
        },
        [&] {
            const TStadiumPagina& p = d.Paginas[0];
            EXPECT_EQ(d.Stadia.Bewerkt[0].BezwaarStatus, "n");
            EXPECT_TRUE(p.LGaanIn->isEnabled());
            EXPECT_TRUE(p.ErgGaanIn->isEnabled());
            // With Nee there is nothing to file or decide, so everything that belongs to a running
            // objection is closed. The radio group itself stays open, because the user must be
            // able to change the answer.
            for (QWidget* w : std::initializer_list<QWidget*>{p.LDeadline, p.kgDeadline, p.sbMedewrk, p.kgIn,
                                                              p.kgUitsprVoor, p.gbUitspraak, p.erxUitspraak})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(Schermafdruk(d, "bezwaar_nee.png"));
            // Back to no choice: closing stores nothing but the assessment status may be aligned.
            d.Stadia.Bewerkt[0].BezwaarStatus.clear();
            d.bbOK->click();
        },
    });
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.AangifteID, aangifte);
    EXPECT_EQ(blok.AanslagID, a);
    // Neither a stage row nor a status line may remain: with the answer emptied again, there was
    // nothing to keep.
    EXPECT_EQ(Aantal("HlvBezwaar"), 0);
    EXPECT_EQ(AantalRegels(aangifte), 0);
}

TEST_P(BezwaarDialoog, OpeningOnADisputedAssessmentShowsItsStageAndItsDecisionNumberLeadsToIt)
{
    Kantoor(900);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 10, "123456789V1601");
    const std::int32_t uob = Aanslag("UOB", CodeerDatum(2022, 6, 1), 17, "123456789V1602");
    const std::int32_t uitspraakBeroep = Aanslag("UOB", CodeerDatum(2022, 9, 1), 1, "123456789V1603");
    // The two stages form a chain: the decision that closes stage 60 is the assessment disputed in
    // stage 70. So uob occurs in both, once as decision and once as disputed assessment.
    Stadium(60, "j", a, uob, "01042022", "01062022");
    Stadium(70, "j", uob, uitspraakBeroep, "01072022", "01092022");
    TdlgInBezwaar d;
    // Opening on uob could lead to either stage. The page where it is disputed wins over the page
    // where it is the decision, hence index 1 below.
    TBezwaarBlok blok{0, uob};
    const int resultaat = RunModaal(d, &blok, {
        [&] {
            EXPECT_EQ(d.PageControl->currentIndex(), 1) << "beroep disputes the decision on objection";
            EXPECT_EQ(d.Paginas[1].LUitspraakNr->Caption(), AanslagnummerOpmaak("123456789V1603"));
            EXPECT_TRUE(d.Paginas[1].gbUitspraak->isEnabled());
            EXPECT_TRUE(d.Paginas[1].erxUitspraak->isEnabled());
            // A click on the number is itself a way out of the dialog: it closes with
            // mrNaarAanslag and leaves the clicked assessment in the block, so this run needs no
            // click on OK.
            QTest::mouseClick(d.Paginas[1].LUitspraakNr, Qt::LeftButton);
        },
    });
    EXPECT_EQ(resultaat, mrNaarAanslag);
    EXPECT_EQ(blok.AangifteID, aangifte);
    EXPECT_EQ(blok.AanslagID, uitspraakBeroep);
}

TEST_P(BezwaarDialoog, OpenBezwaarEnBeroepAnswersAnAssessmentOnlyAfterANumberWasClicked)
{
    Kantoor(900);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 10, "123456789V1601");
    const std::int32_t uob = Aanslag("UOB", CodeerDatum(2022, 6, 1), 15, "123456789V1602");
    Stadium(60, "j", a, uob, "01042022", "01062022");
    // The handler is registered before the call, because OpenBezwaarEnBeroep runs the dialog
    // modally and returns only after it has closed. Each of the two openings gets its own handler.
    test::BijModaalVenster([](QWidget* w) {
        auto* d = dynamic_cast<TdlgInBezwaar*>(w);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->Paginas[0].LUitspraakNr, Qt::LeftButton);
    });
    // The assessment comes first and the return second here, the reverse of the order in
    // TBezwaarBlok. The result is the clicked decision; after a plain OK, as in the second call,
    // it is 0 even though an assessment was passed in.
    EXPECT_EQ(OpenBezwaarEnBeroep(0, aangifte), uob);
    test::BijModaalVenster([](QWidget* w) {
        auto* d = dynamic_cast<TdlgInBezwaar*>(w);
        ASSERT_NE(d, nullptr);
        d->bbOK->click();
    });
    EXPECT_EQ(OpenBezwaarEnBeroep(a, 0), 0);
}

TEST_P(BezwaarDialoog, ADecisionOnObjectionLinksToAJaStageAndACalcAssessmentIsRefused)
{
    Kantoor(900);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 10, "123456789V1601");
    const std::int32_t uob = Aanslag("UOB", CodeerDatum(2022, 6, 1), 1, "123456789V1602");
    const std::int32_t calc = Aanslag("CALC", CodeerDatum(2022, 2, 1), 0, "");
    // The stored stage is answered with Ja and filed, but has no decision yet. That is the open
    // place into which the decision on objection is linked when the dialog opens on it.
    Stadium(60, "j", a, 0, "01042022");
    TdlgInBezwaar d;
    TBezwaarBlok blok{0, uob};
    RunModaal(d, &blok, {
        [&] {
            EXPECT_EQ(d.PageControl->currentIndex(), 0);
            // The link brings its date along: the decision of 1 June 2022 gives "01062022",
            // without anything being typed.
            EXPECT_EQ(d.Stadia.Bewerkt[0].AanslagUitsprID, uob);
            EXPECT_EQ(d.Stadia.Bewerkt[0].DatumUitspraak, "01062022");
            EXPECT_EQ(d.Paginas[0].LUitspraakNr->Caption(), AanslagnummerOpmaak("123456789V1602"));
            EXPECT_FALSE(d.Stadia.IsGewijzigd()) << "an automatic link counts as loaded";
            // An assessment with code CALC is refused with an exception rather than a message. The
            // failure line inside the try is reached only if the call returns normally, so silent
            // acceptance also fails the test.
            try {
                d.SetAanslagID(calc);
                ADD_FAILURE() << "no exception";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "KalkAanslag in Bezwaar en Beroep??");
            }
            d.bbOK->click();
        },
    });
    // The decision with its date only: the stage's status is unchanged, so no line, and no row either.
    EXPECT_EQ(AantalRegels(aangifte), 0);
    // The row is read again from the database: the link made at opening counted as loaded and not
    // as an edit, so OK left the stored decision at 0.
    THlvBezwaarRec r;
    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ(r.AanslagUitsprID, 0);
}

TEST_P(BezwaarDialoog, JaWithoutFilingKeepsTheDecisionClosedAndClosingSavesTheStage)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5, "123456789V1601");
    const std::int32_t uob = Aanslag("UOB", CodeerDatum(2022, 6, 1), 1, "123456789V1602");
    TdlgInBezwaar d;
    TBezwaarBlok blok{0, a};
    RunModaal(d, &blok, {
        [&] { d.Paginas[0].ErgGaanIn->Knop(1)->click(); },
        [&] {
            const TStadiumPagina& p = d.Paginas[0];
            EXPECT_EQ(d.Stadia.Bewerkt[0].BezwaarStatus, "j");
            EXPECT_TRUE(p.kgIn->isEnabled());
            EXPECT_TRUE(p.btnVoegToe[0]->isEnabled());
            EXPECT_FALSE(p.gbUitspraak->isEnabled()) << "no filing date yet";
            EXPECT_EQ(p.LMedewrk->Caption(), "Jan Jansen") << "the default employee comes with Ja";
            // The employee chooser set in SetUp answers at once with collega. The next step sees
            // that name on the label, and the saved row must carry that id instead of the default
            // employee.
            p.sbMedewrk->click();
        },
        [&] {
            EXPECT_EQ(d.Paginas[0].LMedewrk->Caption(), "Piet Pieters");
            // Row 1 of this grid takes the filing date. Entering it sets the date by which a
            // decision is due and opens the decision group, which the next step relies on.
            TypInCel(d.Paginas[0].kgIn, 0, 1, QStringLiteral("01042022"));
        },
        {[&] {
            const TStadiumPagina& p = d.Paginas[0];
            // The term for the decision runs from the filing deadline and not from the day of
            // filing: 26 April plus 42 days is 7 June, whereas 1 April plus 42 days would be 13
            // May.
            EXPECT_EQ(d.Stadia.Bewerkt[0].UitspraakVoor, "07062022");
            EXPECT_TRUE(p.gbUitspraak->isEnabled());
            EXPECT_FALSE(p.erxUitspraak->isEnabled()) << "no decision date yet";
            // This click opens the assessment chooser, a second modal window inside the first, and
            // does not return until that one closes. The steps marked with true in these tests are
            // those that open such a window; the step after it works in the nested window.
            p.btnKiesUitspraak->click();
        }, true},
        {[&] {
             // The assessment chooser over the return's assessments: the decision is picked.
             auto* kiezer = dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget());
             ASSERT_NE(kiezer, nullptr);
             // The ids run parallel to the rows of the list, so the position of uob among the ids
             // is also the row to select.
             const auto& ids = kiezer->IDs();
             const auto it = std::find(ids.begin(), ids.end(), uob);
             ASSERT_NE(it, ids.end());
             kiezer->ListView1->setCurrentItem(kiezer->ListView1->topLevelItem(static_cast<int>(it - ids.begin())));
             kiezer->bbOK->click();
         },
         false, [] { return dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget()) != nullptr; }},
        {[&] {
             // The condition on this step asks for two things: the dialog is the active window
             // again, and the chosen decision has arrived in the stage. The chooser being gone
             // would not yet prove the second.
             const TStadiumPagina& p = d.Paginas[0];
             EXPECT_EQ(d.Stadia.Bewerkt[0].DatumUitspraak, "01062022");
             EXPECT_TRUE(p.erxUitspraak->isEnabled());
             EXPECT_TRUE(p.kgDatUitspraak->AlleenLezenSlot()) << "the date comes from the decision";
             // The index of the button is the stored result code: button 3 gives ResultaatCode 3,
             // both in memory and in the saved row.
             p.erxUitspraak->Knop(3)->click();
         },
         false, [&] { return QApplication::activeModalWidget() == &d && d.Stadia.Bewerkt[0].AanslagUitsprID != 0; }},
        [&] {
            EXPECT_EQ(d.Stadia.Bewerkt[0].ResultaatCode, 3);
            d.Paginas[0].mmNotitie->setPlainText(QStringLiteral("Bezwaar afgewezen"));
            EXPECT_TRUE(Schermafdruk(d, "bezwaar_alles.png"));
            // Moving to the next page is what carries the dispute on: the decision just linked in
            // stage 60 becomes the disputed assessment of stage 70, and the answer there becomes
            // Ja. Nothing is typed on that page, yet OK saves it as a row of its own.
            d.PageControl->setCurrentIndex(1);
        },
        [&] {
            EXPECT_EQ(d.Stadia.Bewerkt[1].BezwaarStatus, "j") << "carried into beroep";
            EXPECT_EQ(d.Paginas[1].LAanslagNr->Caption(), AanslagnummerOpmaak("123456789V1602"));
            EXPECT_TRUE(Schermafdruk(d, "bezwaar_beroep.png"));
            d.PageControl->setCurrentIndex(2);
        },
        [&] {
            EXPECT_TRUE(Schermafdruk(d, "bezwaar_hoger_beroep.png"));
            d.PageControl->setCurrentIndex(3);
        },
        [&] {
            EXPECT_TRUE(Schermafdruk(d, "bezwaar_cassatie.png"));
            d.bbOK->click();
        },
    });
    EXPECT_EQ(LaatsteStatus(aangifte), 9500);
    THlvBezwaarRec r;
    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ(r.GebruikerID, collega);
    EXPECT_EQ(r.Notitie, "Bezwaar afgewezen");
    EXPECT_EQ(r.ResultaatCode, 3);
    // The row of stage 70 exists purely through that carrying over, and it disputes the decision,
    // not the original assessment.
    ASSERT_TRUE(GetBezwaar(aangifte, 70, r));
    EXPECT_EQ(r.AanslagID, uob);
    // The filing date is kept in a second place as well, the client's year record, and saving the
    // stage has to update it too.
    EXPECT_EQ(LeesJaar(klant).BezwaarIn, "01042022");
    EXPECT_FALSE(Gewijzigd) << "the caller's modified flag comes back";
}

// "Voeg toe" under pro forma opens the program's own file choice in the documents folder; Cancel there returns
// to the dialog with the chosen assessment and the answer still in it.
TEST_P(BezwaarDialoog, CancellingTheFileChoiceKeepsWhatWasEntered)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5, "123456789V1601");
    // Puts the program's real file choice in place, so that the click on "Voeg toe" opens a window
    // the test can cancel.
    InstalleerBestandKiezerScherm();
    const std::string documenten = GetMijnDocumentenMap();
    // The folder must exist before the dialog opens. Besides giving the file choice a place to
    // start, it keeps the comparison of paths meaningful, since canonicalPath returns an empty
    // string for a folder that does not exist.
    std::filesystem::create_directories(TekstNaarPad(documenten));
    // Gives null as long as another window is the active one, so the same function serves to wait
    // for the file dialog and to reach it.
    const auto kiezer = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    TdlgInBezwaar d;
    TBezwaarBlok blok{0, a};
    const int resultaat = RunModaal(d, &blok, {
        [&] { QTest::mouseClick(d.Paginas[0].ErgGaanIn->Knop(1), Qt::LeftButton); },
        {[&] {
             EXPECT_EQ(d.Stadia.Bewerkt[0].BezwaarStatus, "j");
             QTest::mouseClick(d.Paginas[0].btnVoegToe[0], Qt::LeftButton);
         },
         true},
        {[&] {
             QFileDialog* f = kiezer();
             // Canonical paths are compared, so a symbolic link or a different spelling of the
             // same folder does not count as a difference.
             EXPECT_EQ(QDir(f->directory()).canonicalPath(),
                       QDir(QString::fromStdString(TekstNaarPad(documenten).string())).canonicalPath());
             EXPECT_TRUE(Schermafdruk(*f, "bezwaar_kies_bestand.png"));
             auto* knoppen = f->findChild<QDialogButtonBox*>();
             ASSERT_NE(knoppen, nullptr);
             QTest::mouseClick(knoppen->button(QDialogButtonBox::Cancel), Qt::LeftButton);
         },
         false, [&] { return kiezer() != nullptr && kiezer()->isVisible(); }},
        {[&] {
             EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
             const TStadiumPagina& p = d.Paginas[0];
             EXPECT_EQ(d.Stadia.Bewerkt[0].BezwaarStatus, "j");
             EXPECT_EQ(d.Stadia.Bewerkt[0].AanslagID, a);
             EXPECT_TRUE(p.ErgGaanIn->Knop(1)->isChecked());
             EXPECT_EQ(p.btnVoegToe[0]->Caption(), "Voeg toe");
             EXPECT_TRUE(Schermafdruk(d, "bezwaar_na_annuleren.png"));
             // OK after the cancelled choice still saves the stage: the answer and the assessment
             // are kept, and the document link stays 0.
             QTest::mouseClick(d.bbOK, Qt::LeftButton);
         },
         false, [&] { return QApplication::activeModalWidget() == &d; }},
    });
    EXPECT_EQ(resultaat, mrOk);
    THlvBezwaarRec r;
    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ(r.BezwaarStatus, "j");
    EXPECT_EQ(r.AanslagID, a);
    EXPECT_EQ(r.ProFormaBezwaarID, 0);
}

// A stored objection of stage 60 against the assessment, with the document as its pro-forma objection.
THlvBezwaarRec BezwaarMetProForma(std::int32_t aangifte, std::int32_t aanslag, std::int32_t doc, std::int32_t gebruiker)
{
    THlvBezwaarRec r;
    r.AangifteID = aangifte;
    r.BezwBerpCode = 60;
    r.BezwaarStatus = "j";
    r.AanslagID = aanslag;
    r.Dagtekening = "15032022";
    // Only the pro-forma date is set and DatumIngediend stays empty: the objection has been
    // announced but not yet filed in full.
    r.DatumProForma = "20032022";
    r.ProFormaBezwaarID = doc;
    r.GebruikerID = gebruiker;
    BergBezwaar(r);
    return r;
}

TEST_P(BezwaarDialoog, AShownDocumentIsPutBackAndATrashedOneIsFlaggedDeleted)
{
    Kantoor(900);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 10, "123456789V1601");
    const std::int32_t doc = Document("proforma.txt", "eerste versie");
    THlvBezwaarRec r = BezwaarMetProForma(aangifte, a, doc, ik);
    TdlgInBezwaar d;
    // Opened on the return this time, without an assessment; the stored stage 60 has to turn up on
    // page 0 by itself.
    TBezwaarBlok blok{aangifte, 0};
    RunModaal(d, &blok, {
        [&] {
            const TStadiumPagina& p = d.Paginas[0];
            EXPECT_TRUE(p.btnToon[0]->isVisible());
            EXPECT_TRUE(p.btnVerwijder[0]->isVisible());
            EXPECT_FALSE(p.btnVoegToe[0]->isVisible()) << "not shown yet";
            EXPECT_EQ(Tekst(p.btnToon[0]), "In database opgeslagen document openen");
            // Showing the document writes a copy to disk and passes its path to the desktop
            // starter. Only after that does the hidden button return, now as "Zet terug", because
            // there is a copy that can be put back.
            p.btnToon[0]->click();
        },
        [&] {
            const TStadiumPagina& p = d.Paginas[0];
            ASSERT_EQ(geopend_.size(), 1u);
            EXPECT_TRUE(p.btnVoegToe[0]->isVisible());
            EXPECT_EQ(p.btnVoegToe[0]->Caption(), "Zet terug");
            EXPECT_EQ(Tekst(p.btnVoegToe[0]), "Document proforma.txt terugplaatsen in de database");
            // The temporary stream closes at the end of this statement, so the new text is on disk
            // before the click reads the file.
            std::ofstream(geopend_[0], std::ios::trunc) << "tweede versie";
            // Clearing the recorded messages first lets the next step expect exactly one, the
            // message of this click.
            scherm_->Wis();
            p.btnVoegToe[0]->click();
        },
        [&] {
            ASSERT_EQ(scherm_->Meldingen().size(), 1u);
            EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Document proforma.txt teruggeplaatst in database");
            scherm_->Wis();
            // The answer has to be ready before the click, because the question is asked and
            // answered while the click is being handled.
            scherm_->ZetAntwoord(mrYes);
            d.Paginas[0].btnVerwijder[0]->click();
        },
        [&] {
            ASSERT_EQ(scherm_->Meldingen().size(), 1u);
            EXPECT_EQ(scherm_->Meldingen()[0].tekst,
                      "Weet u zeker dat u het document proforma.txt in de prullenbak wilt plaatsten?");
            const TStadiumPagina& p = d.Paginas[0];
            EXPECT_FALSE(p.btnToon[0]->isVisible());
            EXPECT_EQ(p.btnVoegToe[0]->Caption(), "Voeg toe");
            d.bbOK->click();
        },
    });
    // Moving to the trash does not erase the document: its row and its latest content can still be
    // read, Flag goes to 0, and the stage lets go of the link.
    EXPECT_EQ(DocumentInhoud(doc), "tweede versie");
    EXPECT_EQ(Waarde("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(doc)), 0);
    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ(r.ProFormaBezwaarID, 0);
}


// A copy emptied on disk is no new version: "Zet terug" says the file is empty and the stored document keeps its
// content, as adding an empty file is refused.
TEST_P(BezwaarDialoog, AnEmptiedCopyIsNotPutBack)
{
    Kantoor(900);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 10, "123456789V1601");
    const std::int32_t doc = Document("proforma.txt", "eerste versie, 21 byte");
    THlvBezwaarRec r = BezwaarMetProForma(aangifte, a, doc, ik);
    TdlgInBezwaar d;
    TBezwaarBlok blok{aangifte, 0};
    RunModaal(d, &blok, {
        [&] { QTest::mouseClick(d.Paginas[0].btnToon[0], Qt::LeftButton); },
        [&] {
            const TStadiumPagina& p = d.Paginas[0];
            ASSERT_EQ(geopend_.size(), 1u);
            ASSERT_EQ(p.btnVoegToe[0]->Caption(), "Zet terug");
            // Opening with trunc cuts the copy to zero bytes; nothing is written after it.
            std::ofstream(geopend_[0], std::ios::trunc).flush();
            scherm_->Wis();
            QTest::mouseClick(p.btnVoegToe[0], Qt::LeftButton);
        },
        [&] {
            ASSERT_EQ(scherm_->Meldingen().size(), 1u);
            EXPECT_EQ(scherm_->Meldingen()[0].tekst, LeegBestandMelding(geopend_[0]));
            QTest::mouseClick(d.bbOK, Qt::LeftButton);
        },
    });
    EXPECT_EQ(DocumentInhoud(doc), "eerste versie, 21 byte");
    // The refusal also leaves the link alone: the stage still points to the same document after
    // OK.
    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ(r.ProFormaBezwaarID, doc);
}

// The steps to the assessment chooser of "Kies uitspraak": the objection is chosen, dated and the chooser opened.
std::vector<TStap> NaarKiesUitspraak(TdlgInBezwaar& d)
{
    // The steps hold the dialog by reference, so it must outlive the run. The last step opens the
    // chooser, so the caller has to append the steps that work in it and close it, followed by one
    // that closes the dialog.
    return {
        [&d] { d.Paginas[0].ErgGaanIn->Knop(1)->click(); },
        [&d] { TypInCel(d.Paginas[0].kgIn, 0, 1, QStringLiteral("01042022")); },
        {[&d] { d.Paginas[0].btnKiesUitspraak->click(); }, true},
    };
}

// The assessment chooser reached from "Kies uitspraak": each assessment's tax shows with "." between the thousands
// and "," before the decimals, and its date as dd-mm-yyyy.
TEST_P(BezwaarDialoog, TheAssessmentChooserShowsAmountsWithThousandsSeparators)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5, "123456789V1601");
    struct TGeval {
        long double bedrag;
        const char* getoond;
    };
    // The cases cover both sides of the first separator (999 and 80.000), two separators in one
    // amount, a minus sign before a grouped number, zero, and decimals without padding: 12.5 shows
    // as 12,5 and not as 12,50.
    const TGeval gevallen[] = {{80000, "80.000"},  {1234567.5L, "1.234.567,5"}, {-2500, "-2.500"},
                               {999, "999"},       {12.5L, "12,5"},              {0, "0"},
                               {-1.5L, "-1,5"}};
    std::map<std::int32_t, std::string> verwacht;
    int dag = 1;
    for (const TGeval& g : gevallen) {
        THlvAanslagRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingSoort = 200;
        r.AanslagCode = "UOB";
        // dag is still the old value here and goes up on the next line, so number and date stay in
        // step: the first case gets V1711 on 1 June, the seventh V1717 on 7 June.
        r.Aanslagnummer = "123456789V17" + std::to_string(10 + dag);
        r.Datum = CodeerDatum(2022, 6, dag++);
        r.AangifteID = aangifte;
        r.BelastingExt = g.bedrag;
        r.Flag = 1;
        BergAanslag(r);
        // The id exists only after storing, so the expected text is entered under it here. The
        // chooser sorts the rows its own way, and the id is what ties a row to its case.
        verwacht[r.ID] = g.getoond;
    }
    TdlgInBezwaar d;
    TBezwaarBlok blok{0, a};
    std::vector<TStap> stappen = NaarKiesUitspraak(d);
    stappen.insert(stappen.end(), {
        {[&] {
             auto* kiezer = dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget());
             ASSERT_NE(kiezer, nullptr);
             const auto& ids = kiezer->IDs();
             QTreeWidget* lijst = kiezer->ListView1;
             ASSERT_EQ(lijst->headerItem()->text(4), QStringLiteral("Belasting"));
             for (std::size_t i = 0; i < ids.size(); ++i) {
                 const QTreeWidgetItem* item = lijst->topLevelItem(static_cast<int>(i));
                 // The chooser may also list assessments that are not among the cases, such as the
                 // original one; those have no expected text and are passed over.
                 if (const auto v = verwacht.find(ids[i]); v != verwacht.end()) {
                     EXPECT_EQ(item->text(4).toStdString(), v->second);
                 }
             }
             // Newest first: the last one stored is dated 7 June.
             EXPECT_EQ(lijst->topLevelItem(0)->text(1), QStringLiteral("07-06-2022"));
             EXPECT_TRUE(Schermafdruk(*kiezer, "kies_aanslag_bedragen.png"));
             // Closes the chooser without a choice. The last step then waits until the dialog is
             // active again before closing that too.
             kiezer->close();
         },
         false, [] { return dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget()) != nullptr; }},
        {[&] { d.close(); }, false, [&] { return QApplication::activeModalWidget() == &d; }},
    });
    RunModaal(d, &blok, std::move(stappen));
}

// An assessment number shows one way on every road: "Kies aanslag" lists it as the objection dialog labels it after
// the choice, in a column wide enough for it, whatever form it was stored in.
TEST_P(BezwaarDialoog, EveryRoadShowsAnAssessmentNumberTheSameWay)
{
    Kantoor(800);
    const std::int32_t a = Aanslag("DEF", CodeerDatum(2022, 3, 15), 5, "123456789V1601");
    // The same kind of number in several stored forms: without dots, with dots throughout, with a
    // single dot, and with tails of different lengths.
    const char* const nummers[] = {"812345678V16002", "8123.45.678.V.16.0.03", "812345678V1.6001",
                                   "123456789V01120001", "123456789W01123456"};
    std::map<std::int32_t, std::string> getoond;
    int dag = 1;
    for (const char* nummer : nummers) {
        THlvAanslagRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingSoort = 200;
        r.AanslagCode = "UOB";
        r.Aanslagnummer = nummer;
        r.Datum = CodeerDatum(2022, 6, dag++);
        r.AangifteID = aangifte;
        r.Flag = 1;
        BergAanslag(r);
        // The expected text comes from the same formatter that the dialog's labels are compared
        // with in the tests above, so list and label are held to one notation.
        getoond[r.ID] = AanslagnummerOpmaak(r.Aanslagnummer);
    }
    EXPECT_EQ(getoond.size(), 5u);
    // Lives outside the steps because one step fills it in the chooser and a later one compares it
    // with the label in the dialog.
    std::string gekozen;
    TdlgInBezwaar d;
    TBezwaarBlok blok{0, a};
    std::vector<TStap> stappen = NaarKiesUitspraak(d);
    stappen.insert(stappen.end(), {
        {[&] {
             auto* kiezer = dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget());
             ASSERT_NE(kiezer, nullptr);
             const auto& ids = kiezer->IDs();
             QTreeWidget* lijst = kiezer->ListView1;
             int gezien = 0;
             for (std::size_t i = 0; i < ids.size(); ++i) {
                 const QTreeWidgetItem* item = lijst->topLevelItem(static_cast<int>(i));
                 const auto v = getoond.find(ids[i]);
                 if (v == getoond.end())
                     continue;
                 ++gezien;
                 SCOPED_TRACE(v->second);
                 EXPECT_EQ(VanQString(item->text(0)), v->second);
                 // The column must be at least as wide as the text drawn in the list's own font,
                 // otherwise the number would be cut off on screen.
                 EXPECT_GE(lijst->columnWidth(0), lijst->fontMetrics().horizontalAdvance(item->text(0)));
             }
             // Without this count the loop would also pass if the chooser listed none of the five.
             EXPECT_EQ(gezien, 5);
             // The newest: "123456789W01123456".
             gekozen = VanQString(lijst->topLevelItem(0)->text(0));
             lijst->setCurrentItem(lijst->topLevelItem(0));
             QTest::mouseClick(kiezer->bbOK, Qt::LeftButton);
         },
         false, [] { return dynamic_cast<TdlgKiesAanslag*>(QApplication::activeModalWidget()) != nullptr; }},
        {[&] {
             EXPECT_EQ(gekozen, "1234.56.789.W.01.12.3456");
             EXPECT_EQ(d.Paginas[0].LUitspraakNr->Caption(), gekozen);
             d.close();
         },
         false, [&] { return QApplication::activeModalWidget() == &d; }},
    });
    RunModaal(d, &blok, std::move(stappen));
}

} // namespace
} // namespace halvorin::testing
