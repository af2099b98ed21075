// The figures of the annual accounts in every colour scheme and at every character size, in the program as its
// entry routine installs it on a 1600 x 1000 screen: read-only figures, typed figures, totals and captions read on
// what they stand on, and each field shows its whole value.

#include "large_screen_start.h"

#include "common/pixel_contrast.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/annual_accounts_layout.h"
#include "shell/ui/main_form.h"
#include "shell/ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-cijfers");

class CijfersGroot : public TGrootSchermStart {
protected:
    CijfersGroot() : TGrootSchermStart(kFotoMap) {}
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

// How far a text of a font runs past a width (0 when it fits).
int Te(const QFont& font, const QString& tekst, int breedte)
{
    return std::max(0, QFontMetrics(font).horizontalAdvance(tekst) - breedte);
}

// The width of a grid's cell that the grid shows: the part of the cell inside the grid's viewport.
int ZichtbaarInGrid(TKolomGrid* grid, const QRect& cel)
{
    return cel.intersected(grid->viewport()->rect()).width();
}

// The room an editor gives its text: its contents without its frame and the platform's margin of 2 at each side.
int EditorRuimte(QLineEdit* editor)
{
    QStyleOptionFrame optie;
    optie.initFrom(editor);
    optie.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &optie, editor) : 0;
    return editor->style()->subElementRect(QStyle::SE_LineEditContents, &optie, editor).width() - 4;
}

// At the default and the largest character size: the nine digits of the fiscal number on "Gegevens jaarstuk"
// show whole in their cell, and the page's buttons and check boxes hold their captions; the
// widest amount the amount cell of "12a. Netto-omzet" takes shows whole, there and as the read-only figure and
// the total of "12. Opbrengsten", and the totals stand under their columns.
TEST_F(CijfersGroot, EachFieldShowsItsWholeValueAndTheTotalsStandUnderTheirColumnsAtEachSize)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    // Twelve nines: the cell keeps as many as it takes.
    TypPost(hoofd, {121, "Omzet drukwerk", "-999999999999", "-999999999999"});
    for (const bool grootste : {false, true}) {
        SCOPED_TRACE(grootste ? "largest" : "default");
        if (grootste) {
            Kies(0, true);
            ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
        }
        const QString naam = grootste ? QStringLiteral("13") : QStringLiteral("9");

        // "Gegevens jaarstuk".
        ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
        QApplication::processEvents();
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        TKolomGrid* fiscaal = form->Algemeen->kgVgFiscNr;
        ASSERT_TRUE(fiscaal->isVisible());
        const int rij = fiscaal->Model().GridRij(0);
        const QString nummer = NaarQString(TrimSpaties(fiscaal->GetCells(0, rij)));
        ASSERT_EQ(nummer, QStringLiteral("812345678"));
        EXPECT_EQ(Te(fiscaal->font(), nummer, ZichtbaarInGrid(fiscaal, fiscaal->CellRect(0, rij)) - 4), 0)
            << "fiscal number cell";
        Foto(&hoofd, QStringLiteral("gegevens_jaarstuk_%1.png").arg(naam));
        QWidget* pagina = fiscaal->parentWidget();
        for (QPushButton* knop : pagina->findChildren<QPushButton*>()) {
            if (!knop->isVisible())
                continue;
            SCOPED_TRACE(knop->text().toStdString());
            EXPECT_EQ(knop->font().pointSize(), hoofd.FontGrootte());
            EXPECT_EQ(Te(knop->font(), knop->text(), knop->width() - 8), 0);
            EXPECT_GE(knop->height(), QFontMetrics(knop->font()).height() + 4);
        }
        for (QCheckBox* vink : pagina->findChildren<QCheckBox*>()) {
            if (!vink->isVisible())
                continue;
            SCOPED_TRACE(vink->text().toStdString());
            QStyleOptionButton optie;
            optie.initFrom(vink);
            const QRect tekst = vink->style()->subElementRect(QStyle::SE_CheckBoxContents, &optie, vink);
            EXPECT_EQ(Te(vink->font(), vink->text(), tekst.width()), 0);
            EXPECT_GE(vink->height(), QFontMetrics(vink->font()).height());
        }
        // The fiscal number is the company's, shown here and changed on "Bedrijfsgegevens": a cell without editor.
        if (QLineEdit* editor = fiscaal->Editor(); editor && editor->isVisible()) {
            EXPECT_EQ(Te(editor->font(), editor->text(), EditorRuimte(editor)), 0) << "fiscal number editor";
        }

        // The amount typed on "12a. Netto-omzet", in its cell and in its editor.
        TKolomGrid* invoer = nullptr;
        NaarItemGrid(hoofd, 121, invoer);
        ASSERT_NE(invoer, nullptr);
        const int invoerRij = invoer->Model().GridRij(0);
        const QString bedrag = NaarQString(TrimSpaties(invoer->GetCells(1, invoerRij)));
        ASSERT_FALSE(bedrag.isEmpty());
        std::printf("widest amount: %s\n", bedrag.toUtf8().constData());
        EXPECT_EQ(Te(invoer->font(), bedrag, ZichtbaarInGrid(invoer, invoer->CellRect(1, invoerRij)) - 4), 0)
            << "amount cell";
        KlikCel(invoer, 1, invoerRij);
        QLineEdit* bedragEditor = invoer->Editor();
        ASSERT_TRUE(bedragEditor && bedragEditor->isVisible());
        EXPECT_EQ(Te(bedragEditor->font(), bedragEditor->text(), EditorRuimte(bedragEditor)), 0) << "amount editor";
        QTest::keyClick(bedragEditor, Qt::Key_Escape);

        // "12. Opbrengsten": the read-only figures and the totals.
        TSubFrmJaarstuk* opbrengsten = Opbrengsten(hoofd);
        ASSERT_NE(opbrengsten, nullptr);
        Foto(&hoofd, QStringLiteral("opbrengsten_%1.png").arg(naam));
        TWinstGrid* grid = opbrengsten->Grids(opbrengsten->NotebookIndex())[0];
        const auto& regels = opbrengsten->Totalen->Regels(opbrengsten->NotebookIndex());
        ASSERT_FALSE(regels.empty());
        for (int kolom : {0, 1}) {
            SCOPED_TRACE(kolom);
            const QString figuur = NaarQString(TrimSpaties(grid->TekenTekstRef(kolom, 0)));
            ASSERT_FALSE(figuur.isEmpty());
            EXPECT_EQ(Te(grid->font(), figuur, ZichtbaarInGrid(grid, grid->CelRechthoek(kolom, 0)) - 4), 0)
                << "read-only figure";
            const QRect cel = grid->CelRechthoek(kolom, 0).translated(grid->pos());
            TCalcLabel* totaal = kolom == 0 ? regels[0].DitJaar : regels[0].VorigJaar;
            ASSERT_TRUE(totaal->isVisible());
            EXPECT_GE(totaal->x(), cel.left()) << "total's left edge";
            EXPECT_LE(totaal->geometry().right(), cel.right()) << "total's right edge";
            EXPECT_GE(totaal->geometry().right(), cel.right() - 4) << "total's right edge";
            EXPECT_EQ(Te(totaal->font(), NaarQString(TrimSpaties(totaal->Caption())), totaal->width() - 2), 0)
                << "total";
        }
    }
}

} // namespace
} // namespace halvorin::testing
