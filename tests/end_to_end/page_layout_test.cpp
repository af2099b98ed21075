// The pages of a return as the user sees them, in the program as its entry routine installs it (in-process,
// offscreen, a fresh home): a page that is wider or taller than the room the window gives it scrolls, so that
// nothing is cut off or lies under the page's buttons; every row of every page that names an amount shows
// its amount.

#include "program_start.h"

#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_scroller.h"
#include "forms/toc_records.h"
#include "foundation/str_types.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/ui/main_form.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class Paginas : public TProgrammaStart<> {
protected:
    // The user has the main window's keyboard; he does not look for the filing module's storage area.
    Paginas() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    }
    void SetUp() override
    {
        TProgrammaStart::SetUp();
        QDir().mkpath(QStringLiteral("/tmp/shots-pages"));
    }

    static void Foto(QWidget* w, const QString& naam)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/shots-pages/") + naam));
    }
};

// The rectangle of a control in the coordinates of the page form's view.
QRect InZicht(const TPaginaSchuif& schuif, const QWidget* control)
{
    return QRect(control->mapTo(schuif.Zicht(), QPoint(0, 0)), control->size());
}

// Clicks the arrow of the scroll bar that moves towards the control until the control is in view (as a user
// does); true when it is.
bool ScrollNaar(const TPaginaSchuif& schuif, const QWidget* control)
{
    for (int klik = 0; klik < 80; ++klik) {
        const QRect plek = InZicht(schuif, control);
        const QRect zicht = schuif.Zicht()->rect();
        if (zicht.contains(plek))
            return true;
        QScrollBar* balk = nullptr;
        bool vooruit = true;
        if (plek.right() > zicht.right() || plek.left() < zicht.left()) {
            balk = schuif.Horizontaal();
            vooruit = plek.right() > zicht.right();
        } else {
            balk = schuif.Verticaal();
            vooruit = plek.bottom() > zicht.bottom();
        }
        if (!balk->isVisible())
            return false;
        const bool liggend = balk->orientation() == Qt::Horizontal;
        const int lengte = liggend ? balk->width() : balk->height();
        const int dwars = (liggend ? balk->height() : balk->width()) / 2;
        const int langs = vooruit ? lengte - 4 : 4;
        QTest::mouseClick(balk, Qt::LeftButton, {}, liggend ? QPoint(langs, dwars) : QPoint(dwars, langs));
        QApplication::processEvents();
    }
    return schuif.Zicht()->rect().contains(InZicht(schuif, control));
}

// The visible controls of a page that claim room (the page's buttons and signs at its edge do not).
std::vector<QWidget*> PaginaControls(QWidget* pagina)
{
    std::vector<QWidget*> controls;
    for (QObject* kind : pagina->children())
        if (auto* w = qobject_cast<QWidget*>(kind);
            w && w->isVisible() && !w->property(kVolgtPagina).toBool() && w->width() > 0 && w->height() > 0)
            controls.push_back(w);
    return controls;
}

// Where a control shows something: a label its text (a label may be wider than its text), any other control
// all of it.
QRect Beslag(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label || !label->pixmap().isNull())
        return control->geometry();
    const QSize tekst = label->sizeHint().boundedTo(control->size());
    const Qt::Alignment uitlijning = label->alignment();
    const int x = uitlijning & Qt::AlignRight    ? control->geometry().right() + 1 - tekst.width()
                  : uitlijning & Qt::AlignHCenter ? control->x() + (control->width() - tekst.width()) / 2
                                                  : control->x();
    return QRect(QPoint(x, control->y()), QSize(tekst.width(), control->height()));
}

// The page's note and warning buttons and the currency sign stand clear of every control of the page.
void IconenVrij(TXqHoofdForm& hoofd, QWidget* pagina, const char* naam)
{
    for (const char* icoon : {"sbNotitie", "sbWarningLocaal", "imValuta", "lbValuta"}) {
        auto* w = hoofd.findChild<QWidget*>(QString::fromLatin1(icoon));
        if (!w || w->parentWidget() != pagina || (w->isHidden() && w->objectName().startsWith(QLatin1String("lb"))))
            continue;
        for (QWidget* control : PaginaControls(pagina))
            EXPECT_FALSE(w->geometry().intersects(Beslag(control)))
                << naam << ": " << icoon << " over a " << control->metaObject()->className() << " at "
                << control->x() << "," << control->y();
    }
}

// A page wider or taller than the room the window gives it scrolls: at 1024 x 700 and at 800 x 600 the
// explanation box of "Opgaaf" 2.4 and the control line of the balance sheet are in view or brought into view
// with the scroll bars, the page's buttons stand clear of them, and the keyboard still works on the page: Tab
// moves through its controls and brings each one into view.
TEST_F(Paginas, APageThatDoesNotFitScrollsAndKeepsItsKeys)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    for (const QSize maat : {QSize(1024, 700), QSize(800, 600)}) {
        SCOPED_TRACE(maat.width());
        hoofd.resize(maat);
        QApplication::processEvents();
        // The tree made room for the pages, down to a fifth of the window.
        EXPECT_GE(hoofd.BoomPaneel()->width(), std::min(hoofd.width() / 5 - 2, 200));
        if (maat.width() == 1024) {
            EXPECT_GE(hoofd.PaginaPaneel()->width(), hoofd.PaginaOntwerpBreedte());
        }

        // "Opgaaf" 2.4: the explanation box of question v.
        ASSERT_TRUE(hoofd.GaNaarPagina("2.4 Algemene gegevens"));
        QApplication::processEvents();
        THlvSubForm* opgaaf = hoofd.HuidigeSubForm();
        TPaginaSchuif* schuif = opgaaf->PaginaSchuif();
        ASSERT_NE(schuif, nullptr);
        QWidget* pagina = opgaaf->Notebook()->currentWidget();
        THlvSpecBitBtn* specKnop = nullptr;
        for (auto* knop : pagina->findChildren<THlvSpecBitBtn*>())
            if (knop->isVisible())
                specKnop = knop;
        ASSERT_NE(specKnop, nullptr);
        if (maat.width() == 1024) {
            EXPECT_FALSE(schuif->Horizontaal()->isVisible()) << "the page fits beside the tree";
        }
        EXPECT_TRUE(ScrollNaar(*schuif, specKnop));
        IconenVrij(hoofd, pagina, "2.4");
        Foto(&hoofd, QStringLiteral("scroll_%1_opgaaf_2_4.png").arg(maat.width()));

        // The keyboard: a click on the question's answer, then Tab up to the explanation box, which comes into
        // view; the keys stay on the page.
        ASSERT_TRUE(hoofd.GaNaarPagina("2.3 Algemene gegevens"));
        ASSERT_TRUE(hoofd.GaNaarPagina("2.4 Algemene gegevens"));
        QApplication::processEvents();
        QRadioButton* ja = nullptr;
        for (auto* knop : pagina->findChildren<QRadioButton*>())
            if (knop->isVisible() && knop->text() == QStringLiteral("Ja") && std::abs(knop->mapTo(pagina, QPoint()).y() - specKnop->y()) < 20)
                ja = knop;
        ASSERT_NE(ja, nullptr);
        ASSERT_TRUE(schuif->Zicht()->rect().contains(InZicht(*schuif, ja)));
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        QTest::mouseClick(ja, Qt::LeftButton, {}, QPoint(6, ja->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(opgaaf->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
            << ja->isEnabled() << ja->focusPolicy();
        for (int tab = 0; tab < 6 && QApplication::focusWidget() != specKnop; ++tab) {
            DrukToets(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(opgaaf->isAncestorOf(focus)) << "Tab left the page";
            EXPECT_TRUE(schuif->Zicht()->rect().contains(InZicht(*schuif, focus)))
                << focus->metaObject()->className() << " is not in view";
        }
        EXPECT_EQ(QApplication::focusWidget(), specKnop);
        EXPECT_EQ(hoofd.HuidigePaginaNaam(), "_AlgGeg 4");

        // The balance sheet: its control line.
        ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
        QApplication::processEvents();
        auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(jaarstuk, nullptr);
        for (QWidget* regel : std::initializer_list<QWidget*>{jaarstuk->LAControl, jaarstuk->LAControlAP,
                                                             jaarstuk->clContrDj, jaarstuk->clContrVj}) {
            ASSERT_TRUE(regel->isVisible());
            EXPECT_TRUE(ScrollNaar(*jaarstuk->PaginaSchuif(), regel)) << regel->metaObject()->className();
        }
        IconenVrij(hoofd, jaarstuk->Nb->currentWidget(), "Balans");
        Foto(&hoofd, QStringLiteral("scroll_%1_balans.png").arg(maat.width()));

        // The mouse wheel scrolls the page back up: a turn that the page's controls leave reaches the page form
        // (a synthesized wheel event does not travel up by itself, so it goes to the form).
        QScrollBar* verticaal = jaarstuk->PaginaSchuif()->Verticaal();
        ASSERT_TRUE(verticaal->isVisible());
        const int onderaan = verticaal->value();
        ASSERT_GT(onderaan, 0);
        const QPoint punt(100, 100);
        QWheelEvent wiel(punt, jaarstuk->mapToGlobal(punt), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(jaarstuk, &wiel);
        EXPECT_LT(verticaal->value(), onderaan);
    }
}

// ---- the amount rows of every page ----

bool IsBedragSoort(TvalType soort)
{
    return soort == valExt || soort == valPosExt || soort == valInt64 || soort == valPosInt64;
}

// A value place of a page: an entry cell of one row, a calculated label, or a right-aligned label in which the
// page writes an amount. Its text, and whether it holds an amount (text cells may stay empty).
struct TWaardePlek {
    QWidget* Control;
    std::string Tekst;
    bool Bedrag;
};

std::optional<TWaardePlek> AlsWaardePlek(QWidget* w)
{
    if (auto* grid = dynamic_cast<TKolomGrid*>(w)) {
        if (grid->RijCount() != 1)
            return std::nullopt;
        TWaardePlek plek{w, {}, false};
        // A cell whose editor is open is an entry field: it holds what the user typed, empty until he does.
        const bool invoer = grid->Editor() && grid->Editor()->isVisible();
        for (int k = 0; k < grid->KolomCount(); ++k)
            if (IsBedragSoort(grid->HetType(k))) {
                plek.Bedrag = true;
                const std::string tekst = invoer && grid->Model().Col() == k
                                              ? std::string("(invoer)")
                                              : TrimSpaties(grid->GetCells(k, grid->Model().GridRij(0)));
                if (plek.Tekst.empty() || tekst.empty())
                    plek.Tekst = tekst;
            }
        return plek;
    }
    if (auto* calc = dynamic_cast<TCalcLabel*>(w))
        return TWaardePlek{w, TrimSpaties(calc->Caption()), IsBedragSoort(calc->HetType())};
    if (auto* label = dynamic_cast<THlvCustomLabel*>(w); label && label->Alignment() == taRightJustify)
        return TWaardePlek{w, TrimSpaties(label->Caption()), true};
    if (auto* label = qobject_cast<QLabel*>(w); label && !dynamic_cast<THlvCustomLabel*>(w)
                                                && (label->alignment() & Qt::AlignRight) && label->pixmap().isNull())
        return TWaardePlek{w, label->text().trimmed().toStdString(), true};
    return std::nullopt;
}

// The caption of a row: a left-aligned label with a text in the page's left part.
std::string RijCaption(QWidget* w)
{
    if (auto* label = dynamic_cast<THlvCustomLabel*>(w))
        return label->Alignment() == taLeftJustify ? TrimSpaties(label->Caption()) : std::string();
    return {};
}

// Every row of the page whose caption has value places on its line: each of them present and visible (in the
// page, of a size that shows a figure, not covered by another control), and showing its amount ("0" for none).
std::vector<std::string> RijenZonderBedrag(QWidget* pagina, const std::string& naam)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : pagina->findChildren<QWidget*>())
        if (w->isVisible() && !w->property(kVolgtPagina).toBool())
            controls.push_back(w);
    const auto plek = [pagina](const QWidget* w) { return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size()); };
    std::vector<std::string> fouten;
    for (QWidget* w : controls) {
        const std::string caption = RijCaption(w);
        const QRect rij = plek(w);
        if (caption.empty() || rij.x() > pagina->width() / 2)
            continue;
        for (QWidget* v : controls) {
            const auto waarde = AlsWaardePlek(v);
            const QRect r = plek(v);
            if (!waarde || v == w || r.left() < rij.right() - 2 || std::abs(r.center().y() - rij.center().y()) > 8)
                continue;
            std::string fout;
            if (!waarde->Bedrag)
                continue;
            if (r.width() < 30 || r.height() < 8)
                fout = "too small to show a figure";
            else if (!pagina->rect().contains(r))
                fout = "outside the page";
            else if (waarde->Bedrag && waarde->Tekst.empty())
                fout = "shows no amount";
            for (QWidget* ander : controls) {
                // A label's text over the value hides it.
                if (!fout.empty() || ander == v || !dynamic_cast<THlvCustomLabel*>(ander) || !ander->parentWidget())
                    continue;
                const QRect tekst = Beslag(ander).translated(ander->parentWidget()->mapTo(pagina, QPoint(0, 0)));
                const QRect getoond = Beslag(v).translated(v->parentWidget()->mapTo(pagina, QPoint(0, 0)));
                if (tekst.intersected(getoond).width() > 2 && tekst.intersected(getoond).height() > 2)
                    fout = "covered by '" + TrimSpaties(dynamic_cast<THlvCustomLabel*>(ander)->Caption()) + "'";
            }
            if (!fout.empty())
                fouten.push_back(naam + ": row '" + caption + "': the value at x=" + std::to_string(r.x()) + " " + fout);
        }
    }
    return fouten;
}

// The items typed on the rows' pages: a small return whose balance sheet and profit and loss account close.
constexpr TPost kFiguren[] = {
    {121, "Omzet", "250000"},
    {139, "Lonen", "150000"},
    {36, "Aandelenkapitaal", "18000", "18000"},
    {39, "Winst boekjaar", "100000"},
    {34, "Bank", "118000", "18000"},
};

// Every page of every page form of a return with figures: each row that names an amount shows it in its value
// place, which is there, visible and uncovered. The offenders are listed by page and row.
TEST_F(Paginas, EveryAmountRowOfEveryPageShowsItsAmount)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    hoofd.resize(1280, 800);
    for (const TPost& post : kFiguren) {
        TypPost(hoofd, post);
        if (HasFatalFailure())
            return;
    }

    std::vector<std::pair<std::string, std::string>> paginas;
    for (int i = 0; i < hoofd.TocAantal(); ++i)
        if (const TTocRec* rec = hoofd.GetTocRec(i); rec->Pagina >= 0 && rec->SubItem <= 0)
            paginas.emplace_back(rec->Pad, rec->Naam);
    std::vector<std::string> fouten;
    int bezocht = 0;
    for (const auto& [pad, naam] : paginas) {
        TTocRec* rec = nullptr;
        for (int i = 0; i < hoofd.TocAantal() && !rec; ++i)
            if (hoofd.GetTocRec(i)->Pad == pad)
                rec = hoofd.GetTocRec(i);
        if (!rec || !hoofd.GaNaarTocRec(rec))
            continue;
        QApplication::processEvents();
        ++bezocht;
        THlvSubForm* form = hoofd.HuidigeSubForm();
        QWidget* pagina = form->Notebook() && form->Notebook()->currentWidget() ? form->Notebook()->currentWidget() : form;
        const std::size_t voor = fouten.size();
        for (std::string& fout : RijenZonderBedrag(pagina, pad))
            fouten.push_back(std::move(fout));
        if (fouten.size() > voor)
            Foto(&hoofd, QStringLiteral("rows_offender_%1.png").arg(bezocht, 3, 10, QLatin1Char('0')));
        IconenVrij(hoofd, pagina, pad.c_str());
    }
    EXPECT_GT(bezocht, 200);
    EXPECT_TRUE(fouten.empty()) << fouten.size() << " rows:\n" << ::testing::PrintToString(fouten);
    for (const char* pagina : {"7 Wijzigingen in toelaatbare reserves", "2. Materi\xEBle vaste activa", "Statushistorie"}) {
        ASSERT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
        QApplication::processEvents();
        Foto(&hoofd, QStringLiteral("rows_") + QString::fromLatin1(pagina).left(12).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
    }
}

} // namespace
} // namespace halvorin::testing
