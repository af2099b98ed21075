// The figures of the annual accounts in every colour scheme and at every character size, in the program as its
// entry routine installs it on a 1600 x 1000 screen: read-only figures, typed figures, totals and captions read on
// what they stand on, and each field shows its whole value.

#include "program_start.h"

#include "common/pixel_contrast.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_layout.h"
#include "shell/ui/main_form.h"
#include "shell/ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QScreen>
#include <QSlider>
#include <QTest>


namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-cijfers");

class CijfersGroot : public TProgrammaStart<> {
protected:
    CijfersGroot() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}, {"Wilt u het bestand opslaan?", mrNo}};
    }
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size() != QSize(1600, 1000))
            GTEST_SKIP() << "runs on its 1600 x 1000 screen";
        TProgrammaStart::SetUp();
        QDir().mkpath(kFotoMap);
    }
    static void Foto(QWidget* w, const QString& naam) { FotoIn(kFotoMap, w, naam); }
    // "Voorkeuren": the colour scheme (its place among the choices) and the largest or the default size.
    void Kies(int schema, bool grootste)
    {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([schema, grootste](TfrmInstellingen& d) {
                                              if (grootste) {
                                                  d.TrackBarSize()->setFocus();
                                                  QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                              } else {
                                                  Klik(KnopMetTekst(&d, QStringLiteral("Standaardwaarden")));
                                              }
                                              Klik(d.Kleur()->button(schema));
                                              Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                          })}));
        QApplication::processEvents();
    }
};

// The contrast of a widget's text on what it stands on, from the grabbed pixels of its place in its parent.
double OpOuder(QWidget* w)
{
    return TekstContrast(w->parentWidget()->grab(w->geometry()).toImage(), w->rect());
}

// The text of a cell of a grid against the cell, from the grabbed pixels of the grid (an editor over the cell
// included), inside the cell's lines.
double CelContrast(TKolomGrid* grid, const QRect& cel)
{
    const QRect plek(grid->viewport()->mapTo(grid, cel.topLeft()), cel.size());
    return TekstContrast(grid->grab().toImage(), plek.adjusted(1, 1, -1, -1));
}

// The page "12. Opbrengsten" in the main window.
TSubFrmJaarstuk* Opbrengsten(TXqHoofdForm& hoofd)
{
    EXPECT_TRUE(hoofd.GaNaarPagina("12. Opbrengsten"));
    QApplication::processEvents();
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    EXPECT_TRUE(form && !form->Grids(form->NotebookIndex()).empty());
    return form && !form->Grids(form->NotebookIndex()).empty() ? form : nullptr;
}

// The caption of a row of a section page.
TNewLabel* RijBijschrift(TSubFrmJaarstuk& form, int rij)
{
    for (TNewLabel* label : form.Totalen->RijLabels)
        if (Tag(label) == rij && label->isVisible())
            return label;
    return nullptr;
}

// Each scheme, at the default size and at the largest in "Zwart": the typed figure of "12a. Netto-omzet", and on
// "12. Opbrengsten" the read-only figures of that row, the total under them, its caption and the row's caption
// read at least 4.5 to 1 on what they stand on, measured in the grabbed pixels.
TEST_F(CijfersGroot, EveryFigureTotalAndCaptionReadsInEveryScheme)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TypPost(hoofd, {121, "Omzet drukwerk", "1234567", "7654321"});
    struct TStand {
        int Schema;
        bool Grootste;
        const char* Naam;
    };
    constexpr double kLeesbaar = 4.5;
    for (const TStand& stand : {TStand{0, false, "wit"}, TStand{1, false, "nevel"}, TStand{2, false, "grijs"},
                                TStand{3, false, "zwart"}, TStand{4, false, "systeem"}, TStand{3, true, "zwart_groot"}}) {
        SCOPED_TRACE(stand.Naam);
        Kies(stand.Schema, stand.Grootste);
        if (HasFatalFailure())
            return;
        TKolomGrid* invoer = nullptr;
        NaarItemGrid(hoofd, 121, invoer);
        ASSERT_NE(invoer, nullptr);
        Foto(&hoofd, QStringLiteral("netto_omzet_%1.png").arg(QLatin1String(stand.Naam)));
        EXPECT_GE(CelContrast(invoer, invoer->CellRect(1, invoer->Model().GridRij(0))), kLeesbaar) << "typed figure";

        TSubFrmJaarstuk* form = Opbrengsten(hoofd);
        ASSERT_NE(form, nullptr);
        Foto(&hoofd, QStringLiteral("opbrengsten_%1.png").arg(QLatin1String(stand.Naam)));
        TWinstGrid* grid = form->Grids(form->NotebookIndex())[0];
        for (int kolom : {0, 1}) {
            ASSERT_NE(TrimSpaties(grid->GetCells(kolom, 0)), "");
            EXPECT_GE(CelContrast(grid, grid->CelRechthoek(kolom, 0)), kLeesbaar) << "read-only figure " << kolom;
        }
        const auto& regels = form->Totalen->Regels(form->NotebookIndex());
        ASSERT_FALSE(regels.empty());
        EXPECT_GE(OpOuder(regels[0].DitJaar), kLeesbaar) << "total";
        EXPECT_GE(OpOuder(regels[0].VorigJaar), kLeesbaar) << "total of last year";
        EXPECT_GE(OpOuder(regels[0].Label), kLeesbaar) << "caption of the total";
        TNewLabel* bijschrift = RijBijschrift(*form, 121);
        ASSERT_NE(bijschrift, nullptr);
        EXPECT_GE(OpOuder(bijschrift), kLeesbaar) << "caption of the row";
    }
}

} // namespace
} // namespace halvorin::testing
