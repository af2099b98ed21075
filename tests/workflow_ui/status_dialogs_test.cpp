// "Status wijzigen", "Acties en benodigdheden" and "Aangifte markeren als verzonden" on both engines, run
// modally offscreen; the main form's lock operations go to the recording stand-in.

#include "dialog_runner.h"
#include "forms/grid_typing.h"
#include "workflow/status_services_fixture.h"

#include "forms/column_grid.h"
#include "forms/combo_box.h"
#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/text_input_guard.h"
#include "forms/radio_group.h"
#include "foundation/date_routines.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/eka_print_dialog.h"
#include "workflow/ui/mark_sent_dialog.h"
#include "workflow/ui/new_status_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvorin::testing {
namespace {

// Runs the status, action and mark-as-sent dialogs against a test database, with clicks and
// keystrokes issued from steps inside RunModaal. A test first builds the client, return and tasks
// it needs, then lets the dialog act, and checks the caller's record, the stored rows, the
// messages recorded by scherm_ and the calls noted in hoofd. The base fixture is set up first and
// torn down last, around the clock and Gewijzigd. The clock stands at 15 March 2022, so dates the
// dialogs fill in themselves are predictable.
class StatusDialogen : public WerkstroomStatusTest {
protected:
    void SetUp() override
    {
        WerkstroomStatusTest::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        ZetHoofdFormKlok([] { return CodeerDatum(2022, 3, 15); });
        Gewijzigd = false;
    }
    void TearDown() override
    {
        // The clock setting outlives a single test; nullptr drops the function set in SetUp, or
        // the later one a test put in its place.
        ZetHoofdFormKlok(nullptr);
        Gewijzigd = false;
        WerkstroomStatusTest::TearDown();
    }
    static void Typ(TKolomGrid* grid, const QString& tekst) { TypInCel(grid, 0, 0, tekst); }
    static std::vector<std::string> Items(QComboBox* combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(VanQString(combo->itemText(i)));
        return items;
    }
};
HALVORIN_BEIDE_ENGINES(StatusDialogen);

TEST_P(StatusDialogen, CompletingVerzendenWithAcceptedAfterAWarningDate)
{
    KantoorDatabase();
    hoofd.gebruiker = Gebruiker("Jan Jansen");
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Aangifte(klant, 2021, 4, 40, 0, 600);
    // An empty sent date and medium "p" are the starting point, so the "15032022" and "e" checked
    // at the end must come from this dialog.
    Jaar(klant, "", "p");

    TfrmNieuweStatus d;
    TNieuweStatusParameter p{a, true};
    const int resultaat = RunModaal(d, &p, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Status wijzigen"));
            EXPECT_EQ(d.rgNieuweStatus->Items(),
                      (std::vector<std::string>{"Verzonden naar Belastingdienst", "Geaccepteerd",
                                                "Papieren biljet verzonden naar Belastingdienst",
                                                "Aangifte niet versturen", "Klant stuurt de aangifte zelf in",
                                                "Wacht op voorlopige aanslag", "Wacht op definitieve aanslag",
                                                "Aangifte afgehandeld"}));
            EXPECT_EQ(d.LMedewerker->Caption(), "Jan Jansen");
            // The integer division rounds down before the doubling: a font height of 16 gives (16
            // + 5) / 2 = 10, and eight items make 8 * 2 * 10 + 31 = 191. Simplifying it to 8 * (16
            // + 5) + 31 would give 199 and fail for such a font.
            const int eenheid = (QFontMetrics(d.font()).height() + 5) / 2;
            EXPECT_EQ(d.rgNieuweStatus->height(), 8 * 2 * eenheid + 31) << "the height follows the item count";
            EXPECT_FALSE(d.bbZetStatus->isEnabled());
            EXPECT_FALSE(d.LNieuweStatus->isVisible());
            EXPECT_FALSE(d.cbxAlleenLezen->isVisible());
            EXPECT_FALSE(d.LDatNok->isVisible());
            d.rgNieuweStatus->Knop(1)->click();
        },
        [&] {
            EXPECT_EQ(d.LNieuweStatus->Caption(), "Geaccepteerd");
            EXPECT_EQ(d.LVolgendeTaak->Caption(), "Voorlopige aanslag");
            EXPECT_TRUE(d.cbxAlleenLezen->isVisible());
            EXPECT_TRUE(d.bbZetStatus->isEnabled());
            Typ(d.clDatum, QStringLiteral("21022022"));  // 22 days back
        },
        [&] {
            EXPECT_TRUE(d.LDatNok->isVisible()) << "a warning only";
            EXPECT_TRUE(Schermafdruk(d, "status_wijzigen.png"));
            // The tick adds the lock line to the question and leads to the "Vergrendel" call
            // checked below. The answer has to be set before the click, because the question is
            // asked while the click is handled.
            d.cbxAlleenLezen->setChecked(true);
            scherm_->ZetAntwoord(mrYes);
            d.bbZetStatus->click();
        },
    });
    EXPECT_EQ(resultaat, mrOk);
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "De nieuwe status van de aangifte wordt: \r\n--- Geaccepteerd ---\r\n"
              "\r\nDeze status wordt normaliter automatisch gezet.\r\nDe aangifte wordt vergrendeld"
              "\r\nWeet u zeker dat u deze status wilt zetten?");
    EXPECT_EQ(LaatsteStatus(a), 6200);
    // Two dates part ways here: the status gets the typed 21 February, while the sent date in the
    // year record gets the clock's 15 March.
    EXPECT_EQ(LaatsteStatusDatum(a), "21022022");
    EXPECT_EQ(LeesJaar(klant).AangifteVerzonden, "15032022");
    EXPECT_EQ(LeesJaar(klant).AangifteMedium, "e");
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"Vergrendel"});
}

TEST_P(StatusDialogen, ANewActionAtControlerenAndCancellingAChangedOne)
{
    KantoorDatabase();
    const std::int32_t ik = Gebruiker("Ik Zelf");
    const std::int32_t vijf = Gebruiker("Vera Verzender");
    hoofd.gebruiker = ik;
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021, 4, 40, 0, 400);
    Taak(a, 400, true);
    Taak(a, 500, true);
    // Only the 600 task has a user and a deadline. The dialog for task 400 still shows both, and
    // hands back this user rather than the logged-in one.
    Taak(a, 600, true, vijf, "01062022");

    THlvOpvraagRec rec;
    rec.AangifteID = a;
    rec.TaakCode = 400;
    rec.Samenvatting = "Machtiging opvragen";
    TdlgOpvragen d;
    int resultaat = RunModaal(d, &rec, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Machtiging opvragen"));
            EXPECT_EQ(Items(d.cmbTaak), (std::vector<std::string>{"", "Voorbereiden", "Invoeren", "Controleren",
                                                                    "Accordering klant", "Verzenden",
                                                                    "Voorlopige aanslag", "Definitieve aanslag"}));
            EXPECT_EQ(VanQString(d.cmbTaak->currentText()), "Controleren");
            EXPECT_EQ(Trim(d.kgDeadline->GetCells(0, 0)), "01/06/2022");
            EXPECT_EQ(d.LGebruiker->Caption(), "Vera Verzender");
            EXPECT_TRUE(d.btnMedewerker->isVisible());
            EXPECT_FALSE(d.bbVerwijderen->isVisible());
            EXPECT_FALSE(d.pOnder->isVisible()) << "a new action shows no completion part";
            QTest::keyClicks(d.mOmschrijvingGegevens, QStringLiteral("Volmacht klant"));
            d.cmbOpvragenBij->setCurrentIndex(0);
            EXPECT_TRUE(Schermafdruk(d, "acties_en_benodigdheden.png"));
            d.bbOk->click();
        },
    });
    EXPECT_EQ(resultaat, mrOk);
    // The dialog fills the caller's record through the pointer given to RunModaal. No start date
    // was typed, so GegKlantGevr gets the clock's 15 March, and with it comes status 30.
    EXPECT_EQ(rec.OpvraagStatus, 30) << "a start date (today)";
    EXPECT_EQ(rec.GegKlantGevr, "15032022");
    EXPECT_EQ(rec.OpvraagOmschr, "Volmacht klant");
    EXPECT_EQ(rec.OpvragenBij, "Klant");
    EXPECT_EQ(rec.TaakCode, 400);
    EXPECT_EQ(rec.GebruikerID, vijf);
    BergOpvraag(rec);

    // An existing one: a change, then Annuleren asks; No keeps the dialog, Yes closes it unstored.
    rec.Nieuw = false;
    Gewijzigd = true;  // the open return's own flag, kept over the dialog
    TdlgOpvragen e;
    resultaat = RunModaal(e, &rec, {
        [&] {
            EXPECT_TRUE(e.bbVerwijderen->isVisible());
            EXPECT_TRUE(e.pOnder->isVisible());
            EXPECT_TRUE(e.eeVulIn->isVisible());
            EXPECT_FALSE(e.Lprullenbak->isVisible());
            // Entering a received date completes the action: the next step finds eeIngevuld in
            // place of eeVulIn, and btnGereed gone.
            Typ(e.kgOntvangen, QStringLiteral("10032022"));
        },
        [&] {
            EXPECT_TRUE(e.eeIngevuld->isVisible());
            EXPECT_FALSE(e.eeVulIn->isVisible());
            EXPECT_FALSE(e.btnGereed->isVisible());
            EXPECT_TRUE(Schermafdruk(e, "acties_en_benodigdheden_voltooid.png"));
            scherm_->ZetAntwoord(mrNo);
            e.bbAnnuleren->click();
        },
        [&] {
            EXPECT_TRUE(e.isVisible());
            scherm_->ZetAntwoord(mrYes);
            e.bbAnnuleren->click();
        },
    });
    EXPECT_EQ(resultaat, mrCancel);
    const auto vragen = scherm_->Meldingen();
    ASSERT_EQ(vragen.size(), 2u);
    EXPECT_EQ(vragen[0].tekst, "Scherm sluiten zonder de gewijzigde gegevens op te slaan?");
    EXPECT_TRUE(Gewijzigd) << "the saved flag comes back";
}

TEST_P(StatusDialogen, MarkingAsSentOnTheIssuedFormOfAnAlreadySentReturn)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Aangifte(klant, 2021, 4, 40, 0, 600);
    Jaar(klant, "01032022", "d");

    TdlgAfmeldenUitstel d;
    std::int32_t parameter = klant;
    const int resultaat = RunModaal(d, &parameter, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Aangifte markeren als verzonden"));
            EXPECT_TRUE(d.LAleerderVerzonden->isVisible());
            EXPECT_EQ(Trim(d.kgVerzonden->GetCells(0, 0)), "01/03/2022");
            const auto media = Items(d.cmbMedium);
            // Looks for fragments in each item instead of comparing the whole list, so other media
            // can be added without touching this test.
            for (const std::string& m : media)
                for (const char* weg : {"BAPI", "DigiD", "Q-biljet"})
                    EXPECT_EQ(m.find(weg), std::string::npos) << m;
            EXPECT_EQ(VanQString(d.cmbMedium->currentText()), "Elektronisch (DigiPoort)");
            const int q = d.cmbMedium->findText(QStringLiteral("Overschrijven op uitgereikte biljet"));
            // findText returns -1 when the text is absent. A failing ASSERT leaves only this
            // lambda, before setCurrentIndex(-1) would clear the choice; the test body itself goes
            // on.
            ASSERT_GE(q, 0);
            d.cmbMedium->setCurrentIndex(q);
            EXPECT_TRUE(Schermafdruk(d, "aangifte_markeren_als_verzonden.png"));
            d.bbOk->click();
        },
    });
    EXPECT_EQ(resultaat, mrOk);
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "Datum afmelden uitstel wordt 01-03-2022\n\rBerekende aanslagen worden opgenomen in de database"
              "\n\rStatus aangifte wordt Papieren biljet verzonden naar Belastingdienst");
    // Choosing the issued form turns medium "d" into "q" and leads to status 6400, while the date
    // stays the earlier 1 March instead of becoming the clock's today.
    EXPECT_EQ(LaatsteStatus(a), 6400);
    EXPECT_EQ(LeesJaar(klant).AangifteMedium, "q");
    EXPECT_EQ(hoofd.acties, std::vector<std::string>{"DatumVerzonden 01032022"});
}

// "Aangifte verzonden op" opens with today's date, the focus on its grid. By every road the user has, a date typed
// there replaces it or lands digit by digit at the caret, and OK stores what the field shows; a date after today
// or a year like 3005 gets the warning and is not stored; a letter is named where it was typed. Ctrl+A as the
// dialog opened selected the date but left the keys with the grid: the first digit then put the caret at the end
// of the whole date, and no digit landed.
TEST_P(StatusDialogen, TypingTheSentDateByEveryRoad)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    Aangifte(klant, 2021, 4, 40, 0, 600);
    // Replaces the clock from SetUp. Today is both the date the field opens with and the upper
    // bound in the warning, so this date, the text in buiten and the expected dates in the table
    // must change together.
    ZetHoofdFormKlok([] { return CodeerDatum(2026, 12, 17); });
    const std::string buiten = "De datum moet vallen binnen het bereik: \r\n01/01/1890 .. 17/12/2026";
    const auto ctrlA = [] { DrukToets(Qt::Key_A, Qt::ControlModifier); };
    // A row has either a stored date or a warning, not both. The checks after the dialog branch on
    // waarschuwing alone and then cut bewaard up as eight digits, so a new row without a warning
    // must name a full date.
    const struct {
        const char* naam;
        std::function<void(TdlgAfmeldenUitstel&)> toetsen;
        const char* getoond;   // what the field shows after the keys and Tab
        const char* bewaard;   // the date stored by OK; empty: OK refused, nothing stored
        std::string waarschuwing;
        const char* notitie;   // the note at the field; empty: none
    } gevallen[] = {
        {"Ctrl+A as the dialog opens", [&](auto&) { ctrlA(); TypToetsen(QStringLiteral("30052022")); },
         "30/05/2022", "30052022", "", ""},
        {"Tab in, Ctrl+A",
         [&](auto& d) {
             // The focus goes to the medium first, so that Tab enters the date grid from outside,
             // as it does for someone working by keyboard.
             d.cmbMedium->setFocus(Qt::OtherFocusReason);
             DrukToets(Qt::Key_Tab);
             ctrlA();
             TypToetsen(QStringLiteral("30052022"));
         },
         "30/05/2022", "30052022", "", ""},
        {"a click, Ctrl+A",
         [&](auto& d) {
             KlikCel(d.kgVerzonden, 0, 0);
             ctrlA();
             TypToetsen(QStringLiteral("30052022"));
         },
         "30/05/2022", "30052022", "", ""},
        {"Ctrl+A, a paste",
         [&](auto&) {
             ctrlA();
             QApplication::clipboard()->setText(QStringLiteral("30-05-2022"));
             DrukToets(Qt::Key_V, Qt::ControlModifier);
         },
         "30/05/2022", "30052022", "", ""},
        {"a click before the year, its digits",
         [&](auto& d) {
             // Counted from 0, position 6 in "17/12/2026" is the first digit of the year. The four
             // digits overwrite 2026 and leave day and month alone.
             KlikInEditor(d.kgVerzonden, 6);
             TypToetsen(QStringLiteral("2022"));
         },
         "17/12/2022", "17122022", "", ""},
        {"a click before the month, its digits",
         [&](auto& d) {
             // Position 3 is the first digit of the month, so 05 overwrites 12 and the year stays
             // as it was.
             KlikInEditor(d.kgVerzonden, 3);
             TypToetsen(QStringLiteral("05"));
         },
         "17/05/2026", "17052026", "", ""},
        {"a click in the middle, a day and a month as the year",
         [&](auto& d) {
             KlikCel(d.kgVerzonden, 0, 0);
             // The digits could be read as 30 May, but after this click they land on the year:
             // 17/12/2026 becomes 17/12/3005, which is past today and refused.
             TypToetsen(QStringLiteral("3005"));
         },
         "17/12/3005", "", buiten, ""},
        {"tomorrow", [&](auto&) { ctrlA(); TypToetsen(QStringLiteral("18122026")); }, "18122026", "", buiten, ""},
        {"a letter",
         [&](auto& d) {
             KlikInEditor(d.kgVerzonden, 3);
             // The letter does not enter the text: the field still holds today's date, OK stores
             // that, and the note is the only trace of the key.
             TypToetsen(QStringLiteral("a"));
         },
         "17/12/2026", "17122026", "", "Het teken \"a\" (U+0061) is in dit veld niet toegestaan."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Clears what the previous row left behind: the stored sent date, the recorded messages
        // and the last note. Without the first, a refused row would read the date stored by an
        // earlier row instead of an empty one.
        Jaar(klant, "", "d");
        scherm_->Wis();
        NoemNotitie(nullptr, QString());
        TdlgAfmeldenUitstel d;
        std::int32_t parameter = klant;
        std::string getoond;
        RunModaal(d, &parameter, {
            [&] {
                ASSERT_EQ(Trim(d.kgVerzonden->GetCells(0, 0)), "17/12/2026");
                g.toetsen(d);
                EXPECT_EQ(g.notitie, LaatsteOnbewaarbaarNotitie().toStdString());
                // Tab leaves the cell, so the entry is finished before it is read. The text is
                // copied before OK, which may close the dialog.
                DrukToets(Qt::Key_Tab);
                getoond = Trim(d.kgVerzonden->GetCells(0, 0));
                d.bbOk->click();
                // A refused date keeps the dialog open, the cursor in the date; a date it may hold lets the
                // dialog close without storing.
                if (d.ModalResult() == 0) {
                    // OK did not close the dialog. Today is the latest date the range allows, so
                    // typing it over the refused one lets Cancel through; Cancel stores nothing,
                    // and the sent date stays empty as the row expects.
                    TypInCel(d.kgVerzonden, 0, 0, QStringLiteral("17122026"));
                    d.bbCancel->click();
                }
            },
        });
        // The two refused rows read back differently: 17/12/3005 keeps the slashes already in the
        // field, while 18122026, typed after Ctrl+A, shows as bare digits.
        EXPECT_EQ(g.getoond, getoond);
        EXPECT_EQ(g.bewaard, LeesJaar(klant).AangifteVerzonden);
        const auto meldingen = scherm_->Meldingen();
        if (g.waarschuwing.empty()) {
            ASSERT_EQ(meldingen.size(), 1u);
            const std::string b = g.bewaard;
            // Rebuilds the date the way the message writes it: "30052022" is cut into "30", "05"
            // and "2022" and becomes 30-05-2022. Only this opening is compared, as the lines after
            // it concern assessments and status, not the typing.
            const std::string bevestiging =
                "Datum afmelden uitstel wordt " + b.substr(0, 2) + "-" + b.substr(2, 2) + "-" + b.substr(4);
            EXPECT_EQ(meldingen[0].tekst.substr(0, bevestiging.size()), bevestiging);
        } else {
            // The number of warnings is left open; what counts is that there is at least one and
            // that no other text appears, so a confirmation after a refused date fails the test.
            ASSERT_FALSE(meldingen.empty());
            EXPECT_EQ(meldingen[0].tekst, g.waarschuwing);
            for (const auto& m : meldingen)
                EXPECT_EQ(m.tekst, g.waarschuwing) << "nothing but the warning";
        }
    }
}

// The date cells of "Acties en benodigdheden" take the same typing as the sent date: Ctrl+A and a date, Ctrl+A and
// a pasted date, digits typed over the year at the caret; OK stores what they show.
TEST_P(StatusDialogen, TypingTheDatesOfAnAction)
{
    KantoorDatabase();
    hoofd.gebruiker = Gebruiker("Ik Zelf");
    const std::int32_t a = Aangifte(Klant("Aap BV"), 2021, 4, 40, 0, 400);
    Taak(a, 400, true);
    Taak(a, 600, true, hoofd.gebruiker, "01062022");
    // Each row gives both dates, so typing in one cell is also shown to leave the other unchanged.
    const struct {
        const char* naam;
        std::function<void(TKolomGrid*)> toetsen;
        const char* opgevraagd;   // what "Opgevraagd op" (today, 15/03/2022, before) stores
        const char* deadline;     // what "Deadline" (01/06/2022 before) stores
        bool deadlineCel;         // the keys go to the deadline
    } gevallen[] = {
        {"Ctrl+A, a date in the date asked",
         [](TKolomGrid* g) {
             KlikCel(g, 0, 0);
             DrukToets(Qt::Key_A, Qt::ControlModifier);
             TypToetsen(QStringLiteral("10032022"));
         },
         "10032022", "01062022", false},
        {"Ctrl+A, a pasted deadline",
         [](TKolomGrid* g) {
             KlikCel(g, 0, 0);
             DrukToets(Qt::Key_A, Qt::ControlModifier);
             QApplication::clipboard()->setText(QStringLiteral("15-06-2022"));
             DrukToets(Qt::Key_V, Qt::ControlModifier);
         },
         "15032022", "15062022", true},
        {"the deadline's year typed at the caret",
         [](TKolomGrid* g) {
             // Position 6 in "01/06/2022" is the start of the year, so 2023 replaces it and the
             // deadline becomes 01062023.
             KlikInEditor(g, 6);
             TypToetsen(QStringLiteral("2023"));
         },
         "15032022", "01062023", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A fresh record for each row keeps dates from carrying over. The outcome is read from
        // this record after OK; the test does not store it in the database.
        THlvOpvraagRec rec;
        rec.AangifteID = a;
        rec.TaakCode = 400;
        rec.Samenvatting = "Machtiging opvragen";
        TdlgOpvragen d;
        RunModaal(d, &rec, {
            [&] {
                g.toetsen(g.deadlineCel ? d.kgDeadline : d.kgOpgevraagd);
                DrukToets(Qt::Key_Tab);
                d.bbOk->click();
            },
        });
        EXPECT_EQ(g.opgevraagd, rec.GegKlantGevr);
        EXPECT_EQ(g.deadline, rec.DatumDeadline);
    }
}

// Uses neither the fixture nor a database, so it calls StartFormsEenheid and HerstelVarList
// itself. The lines go in by pointer, and the choice is read from the dialog object after it has
// closed.
TEST(EkaAfdrukDialoog, ShowsTheEkasAndTheExplanationChoice)
{
    StartFormsEenheid();
    HerstelVarList();
    std::vector<std::string> regels = {"1234.56.789.V.16.01      Bakkerij De Gouden Korst BV",
                                       "9876.54.321.V.16.01      Aap BV"};
    TdlgVrgEKAAfdruk d;
    const int resultaat = RunModaal(d, &regels, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Afdrukken EKA's"));
            EXPECT_EQ(d.HlvMemo1->Tekst(), regels[0] + "\r\n" + regels[1]);
            EXPECT_FALSE(d.cbxGeenToelichtingJN->isChecked());
            // The box starts unchecked, so a single click ticks it, and ZonderToelichting() must
            // still report that after OK.
            d.cbxGeenToelichtingJN->click();
            EXPECT_TRUE(Schermafdruk(d, "afdrukken_ekas.png"));
            d.bbOk->click();
        },
    });
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_TRUE(d.ZonderToelichting());
}

} // namespace
} // namespace halvorin::testing
