// "Heffings-/Invorderingsrente" run modally offscreen: the grids bound to the table, the recomputation and
// the file after each edit, and the printout into the editor window.

#include "dialog_runner.h"
#include "forms/grid_typing.h"
#include "workflow/recording_editor.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/grid_copy_dialog.h"
#include "forms/house_labels.h"
#include "foundation/screen_routines.h"
#include "workflow/levy_interest.h"
#include "workflow/ui/levy_interest_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "foundation/str_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace halvorin::testing {
namespace {

std::string Trim(std::string s)
{
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// One repeat of a held Esc as the window system sends it: a release and a press of the same moment, which Qt marks
// as a repeat, or not (it looks for the press while it handles the release, and may not see it yet).
void HerhaalEscape(QWidget* ontvanger, bool gemarkeerd, ulong tijd)
{
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), gemarkeerd);
    los.setTimestamp(tijd);
    QSpontaneKeyEvent::setSpontaneous(&los);
    qApp->notify(ontvanger, &los);
    if (qt_sendShortcutOverrideEvent(ontvanger, tijd, Qt::Key_Escape, Qt::NoModifier, QString(), gemarkeerd))
        return;
    QKeyEvent druk(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), gemarkeerd);
    druk.setTimestamp(tijd);
    QSpontaneKeyEvent::setSpontaneous(&druk);
    qApp->notify(ontvanger, &druk);
}

class HeffingsrenteDialoog : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        vorigeMap_ = ZetTekstenMapBron([this] { return map_.path().toStdString() + "/"; });
        vorigeEditor_ = ZetRenteEditorMaker([this] {
            auto e = std::make_unique<OpnameEditor>();
            editor_ = e.get();
            return e;
        });
        Gewijzigd = false;
    }
    void TearDown() override
    {
        ZetTekstenMapBron(vorigeMap_);
        ZetRenteEditorMaker(vorigeEditor_);
        Gewijzigd = false;
    }
    std::filesystem::path Bestand() { return std::filesystem::path(map_.path().toStdString()) / "Hefr2022"; }
    static void Typ(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
    {
        TypInCel(grid, kolom, rij, tekst);
    }
    static std::string Cel(TKolomGrid* grid, int kolom, int rij, bool kop = false)
    {
        return Trim(grid->GetCells(kolom, rij + (kop ? 1 : 0)));
    }

    QTemporaryDir map_;
    TTekstenMapBron vorigeMap_;
    TRenteEditorMaker vorigeEditor_;
    OpnameEditor* editor_ = nullptr;
    ScopedRecordingInteraction meldingen_;
};

TEST_F(HeffingsrenteDialoog, ComputesAfterEachEditKeepsTheFileAndPrintsIntoTheEditor)
{
    THeffDlg d;
    RunModaal(d, nullptr, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Heffings-/Invorderingsrente"));
            // The head lines are centred by the grid's sizing: compare their words.
            EXPECT_EQ(Trim(d.HefGrid->GetCells(0, 0)), "RENTE");
            EXPECT_EQ(Trim(d.HefGrid->GetCells(2, 0)), "AANSLAG");
            EXPECT_EQ(Cel(d.HefGrid, 0, 50, true), "2,50%");
            EXPECT_EQ(Cel(d.HefGrid, 1, 50, true), "01/10/2009");
            EXPECT_EQ(Cel(d.kgPartVarGrid, 0, 0), "8,05%");
            EXPECT_TRUE(d.HefGrid->KolomAlleenLezen(2));
            EXPECT_FALSE(d.kgPartVarGrid->KolomAlleenLezen(2));
            EXPECT_TRUE(d.kgPartVarGrid->KolomAlleenLezen(0));
            Typ(d.kgAanslag, 0, 0, QStringLiteral("10000"));
            Typ(d.kgVanDat, 0, 0, QStringLiteral("01012010"));
            Typ(d.kgTotDat, 0, 0, QStringLiteral("31122010"));
            EXPECT_EQ(Heffingsrente().HefTotDatum, "31122010");
            EXPECT_EQ(Cel(d.kgTotaal, 0, 0), "250,69");
            EXPECT_EQ(Cel(d.HefGrid, 3, 50, true), "361");
            EXPECT_EQ(Cel(d.HefGrid, 4, 50, true), "250,69");
            EXPECT_EQ(std::filesystem::file_size(Bestand()), kHefr2022Grootte);

            // A spare period entered by the user takes part and is kept in the file.
            Typ(d.kgVarGrid, 0, 0, QStringLiteral("4"));
            EXPECT_EQ(Heffingsrente().Tabel[61].Rente, 4) << Cel(d.kgVarGrid, 0, 0);
            Typ(d.kgVarGrid, 1, 0, QStringLiteral("01092015"));
            Typ(d.kgVarGrid, 2, 0, QStringLiteral("31122015"));
            Typ(d.kgVanDat, 0, 0, QStringLiteral("01122015"));
            Typ(d.kgTotDat, 0, 0, QStringLiteral("31122015"));
            for (const auto& m : meldingen_->Meldingen())
                ADD_FAILURE() << m.tekst;
            EXPECT_EQ(Heffingsrente().Tabel[61].Aanvang, "01092015");
            EXPECT_EQ(Cel(d.kgVarGrid, 3, 0), "31");
            EXPECT_EQ(Cel(d.kgTotaal, 0, 0), "34,44");
            Schermafdruk(d, "heffingsrente_dialoog.png");

            d.sbEditor->click();
            ASSERT_NE(editor_, nullptr);
            EXPECT_EQ(editor_->titels, std::vector<std::string>{"Renteberekening"});
            EXPECT_EQ(editor_->getoond, 1);
            EXPECT_FALSE(editor_->document.empty());
            d.ZetModalResult(mrOk);
        },
    });
    EXPECT_FALSE(Gewijzigd) << "the calculator changes no return: the flag is back as it was";

    // At the next opening the user's period comes back from the file.
    BouwHeffingsrenteTabel();
    ASSERT_TRUE(LeesHeffingsrenteBestand(std::filesystem::path(map_.path().toStdString())));
    EXPECT_EQ(Heffingsrente().Tabel[61].Einde, "31122015");
    EXPECT_EQ(Heffingsrente().Tabel[61].Rente, 4);
}

// A range that runs past the last period with a rate is not silently 0,00: the dialog names the part without a
// rate and says that a period can be added; once the user adds one, the note goes and the interest comes.
TEST_F(HeffingsrenteDialoog, ARangePastTheLastPeriodNamesThePartWithoutARate)
{
    THeffDlg d;
    RunModaal(d, nullptr, {
        [&] {
            const struct {
                const char* van;
                const char* tot;
                const char* totaal;
                const char* zonderTarief;  // empty: the note is hidden
            } gevallen[] = {
                {"01012010", "31122010", "250,69", ""},
                {"01012021", "30062021", "0,00", "Voor 01/01/2021 t/m 30/06/2021"},
                {"01072015", "31122015", "136,40", "Voor 01/09/2015 t/m 31/12/2015"},
            };
            Typ(d.kgAanslag, 0, 0, QStringLiteral("10000"));
            for (const auto& g : gevallen) {
                Typ(d.kgVanDat, 0, 0, QString::fromLatin1(g.van));
                Typ(d.kgTotDat, 0, 0, QString::fromLatin1(g.tot));
                EXPECT_EQ(Cel(d.kgTotaal, 0, 0), g.totaal) << g.van;
                EXPECT_EQ(d.LGeenTarief->isVisible(), *g.zonderTarief != 0) << g.van;
                if (*g.zonderTarief) {
                    EXPECT_EQ(d.LGeenTarief->Caption(),
                              std::string(g.zonderTarief) +
                                  " is geen rentepercentage bekend; over die dagen wordt geen rente berekend. "
                                  "Voeg het percentage als periode toe in een lege regel onder de tabel.");
                }
            }
            Typ(d.kgVanDat, 0, 0, QStringLiteral("01012021"));
            Typ(d.kgTotDat, 0, 0, QStringLiteral("30062021"));
            Schermafdruk(d, "heffingsrente_zonder_tarief.png");

            // The user adds the period in the first spare row; a date typed there stays in its own cell.
            Typ(d.kgVarGrid, 0, 0, QStringLiteral("4"));
            TypInCel(d.kgVarGrid, 1, 0, QStringLiteral("01012021"));
            d.kgVarGrid->setFocus();
            d.kgVarGrid->StuurNaarCel(2, 0);
            QApplication::processEvents();
            QLineEdit* editor = d.kgVarGrid->Editor();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("31122021"));
            const QRect cel = d.kgVarGrid->CellRect(2, 0);
            const QRect renteCel = d.kgVarGrid->CellRect(0, 0);
            EXPECT_FALSE(editor->geometry().intersects(renteCel)) << "the editor covers the rate cell";
            EXPECT_TRUE(cel.contains(editor->geometry().center()));
            Schermafdruk(d, "heffingsrente_datum_typen.png");
            QTest::keyClick(editor, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(Cel(d.kgVarGrid, 0, 0), "4,00%");
            EXPECT_EQ(Cel(d.kgVarGrid, 1, 0), "01/01/2021");
            EXPECT_EQ(Cel(d.kgVarGrid, 2, 0), "31/12/2021");
            EXPECT_EQ(Cel(d.kgTotaal, 0, 0), "200,00");
            EXPECT_FALSE(d.LGeenTarief->isVisible());
            Schermafdruk(d, "heffingsrente_met_periode.png");
            d.ZetModalResult(mrOk);
        },
    });
}

// Ctrl+A in the spare rows opens "Bewerken meerdere cellen", and Escape there closes that dialog only: also when
// the user holds the key a little long, so that the window system repeats it to the interest dialog once the
// multi-cell dialog is gone.
TEST_F(HeffingsrenteDialoog, EscapeInTheMultiCellDialogClosesOnlyThatDialog)
{
    THeffDlg d;
    RunModaal(d, nullptr, {
        [&] {
            const struct {
                const char* naam;
                TKolomGrid* grid;
                int kolom;
                bool opent;
                int herhalingen;   // repeats of the held key after the multi-cell dialog closed
                bool gemarkeerd;   // by Qt as repeats
            } gevallen[] = {
                {"the spare rows", d.kgVarGrid, 0, true, 0, true},
                {"the spare rows, Escape held down", d.kgVarGrid, 0, true, 3, true},
                {"the spare rows, Escape held down, repeats Qt took for presses", d.kgVarGrid, 0, true, 3, false},
            };
            for (const auto& g : gevallen) {
                SCOPED_TRACE(g.naam);
                KlikCel(g.grid, g.kolom, 0);
                bool geopend = false;
                // Watches for the multi-cell dialog while Ctrl+A runs it, and presses Escape in it as the user would.
                QTimer wacht;
                wacht.setInterval(10);
                QObject::connect(&wacht, &QTimer::timeout, [&] {
                    auto* meer = dynamic_cast<TGridCopyDlg*>(QApplication::activeModalWidget());
                    if (!meer || !meer->isVisible())
                        return;
                    geopend = true;
                    wacht.stop();
                    if (g.herhalingen == 0)
                        QTest::keyClick(meer->Grid1(), Qt::Key_Escape);
                    else
                        QTest::keyPress(meer->Grid1(), Qt::Key_Escape);
                });
                wacht.start();
                g.grid->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                ASSERT_TRUE(g.grid->hasFocus() || g.grid->isAncestorOf(QApplication::focusWidget()));
                DrukToets(Qt::Key_A, Qt::ControlModifier);
                wacht.stop();
                // The key still held: the window system repeats it to the interest dialog, active again.
                if (g.herhalingen > 0) {
                    d.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                }
                for (int i = 0; i < g.herhalingen && QApplication::focusWidget(); ++i) {
                    HerhaalEscape(QApplication::focusWidget(), g.gemarkeerd, 1000 + 40 * static_cast<ulong>(i));
                    QApplication::processEvents();
                }
                if (g.herhalingen > 0 && QApplication::focusWidget())
                    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);   // let go
                QApplication::processEvents();
                EXPECT_EQ(geopend, g.opent);
                EXPECT_TRUE(d.isVisible()) << "the interest dialog closed";
                EXPECT_EQ(QApplication::activeModalWidget(), &d);
                if (!d.isVisible())
                    return;
            }
            d.ZetModalResult(mrOk);
        },
    });
}

} // namespace
} // namespace halvorin::testing
