// The preferences in the program as its entry routine installs it: a change of character size or colour scheme
// lays every page out again as it was laid out when first shown, and going back to the default gives the same
// layout as before.

#include "program_start.h"

#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "forms/column_grid.h"
#include "forms/hlv_grid.h"
#include "forms/house_labels.h"
#include "forms/page_forms.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/reconciliations_dialog.h"
#include "shell/ui/preferences_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class Voorkeuren : public TProgrammaStart<> {
protected:
    Voorkeuren() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    }
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size().width() < 1235 || scherm->size().height() < 949)
            GTEST_SKIP() << "needs a screen of at least 1235 x 949";
        TProgrammaStart::SetUp();
        QDir().mkpath(QStringLiteral("/tmp/shots-voorkeuren"));
    }
    static void Foto(QWidget* w, const QString& naam) { FotoIn(QStringLiteral("/tmp/shots-voorkeuren"), w, naam); }

    static QPushButton* Knop(QWidget* dialoog, const QString& tekst) { return KnopMetTekst(dialoog, tekst); }

    // Voorkeuren, then the acts on the dialog, then OK.
    void Voorkeur(std::function<void(TfrmInstellingen&)> doe)
    {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([doe](TfrmInstellingen& d) {
                                              doe(d);
                                              Klik(Knop(&d, QStringLiteral("OK")));
                                          })}));
        QApplication::processEvents();
    }
};

// Where every visible control of a page form stands, by its path of classes and names.
using TIndeling = std::map<std::string, std::string>;

TIndeling Indeling(QWidget* form)
{
    TIndeling indeling;
    std::map<std::string, int> tel;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form))
            continue;
        std::string sleutel;
        for (QWidget* p = w; p && p != form; p = p->parentWidget())
            sleutel = std::string(p->metaObject()->className()) + ":" + p->objectName().toStdString() + "/" + sleutel;
        sleutel += "#" + std::to_string(tel[sleutel]++);
        const QRect r = w->geometry();
        indeling[sleutel] = std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                            "x" + std::to_string(r.height());
    }
    return indeling;
}

// The controls that stand elsewhere or are gone or new, one line each.
std::vector<std::string> Verschil(const TIndeling& voor, const TIndeling& na)
{
    std::vector<std::string> anders;
    for (const auto& [sleutel, plek] : voor) {
        const auto it = na.find(sleutel);
        if (it == na.end())
            anders.push_back("gone " + sleutel);
        else if (it->second != plek)
            anders.push_back(sleutel + " " + plek + " -> " + it->second);
    }
    for (const auto& [sleutel, plek] : na)
        if (!voor.count(sleutel))
            anders.push_back("new " + sleutel + " " + plek);
    return anders;
}

TNewLabel* LabelMet(QWidget* pagina, const std::string& tekst, int nummer = 0)
{
    for (auto* l : pagina->findChildren<TNewLabel*>())
        if (l->isVisible() && TrimSpaties(l->Caption()) == tekst && nummer-- == 0)
            return l;
    return nullptr;
}

// The row page of the annual accounts at a character size: the captions over last year's columns stand over
// those columns, "Saldo" on the line of its amounts, and the item grid keeps the room of its twelve lines
// above the totals.
void ControleerSpecificatie(TSubFrmJaarstuk& form, int grootte)
{
    SCOPED_TRACE(grootte);
    TJaarstukDetail& detail = *form.Detail;
    TKolomGrid* grid = detail.ItemGrid[0];
    QWidget* pagina = grid->parentWidget();
    for (int i = 0; i < 2; ++i) {
        TNewLabel* kop = LabelMet(pagina, "vorig jaar", i);
        ASSERT_NE(kop, nullptr);
        EXPECT_EQ(kop->x(), grid->x() + grid->CellRect(3 + i, 0).left() + 4);
    }
    TNewLabel* saldo = LabelMet(pagina, "Saldo");
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(saldo->y(), detail.lbDetailTotal1->y());
    EXPECT_GE(detail.kgSingleTotal->y(), grid->y() + 13 * grid->Model().DefaultRowHeight());
    EXPECT_EQ(detail.lbDetailTotal1->y(), detail.kgSingleTotal->y() + detail.kgSingleTotal->height() + 6);
}

// At 1600 x 1000 the largest character size, then "Standaardwaarden", each confirmed with OK: the window takes
// at least the size the preferences ask for that character size (size x 95 by size x 73), more where its pages
// need it within the screen, and back on the default the size it had before; every page is laid out
// again as when it was first shown; back on the default the pages stand exactly as before. A colour scheme
// chosen and left again changes no page's layout either.
TEST_F(Voorkeuren, AFontOrSchemeChangeLaysThePagesOutAgainAndTheDefaultAsBefore)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    hoofd.setGeometry(0, 0, 1600, 1000);
    TypPost(hoofd, {36, "Aandelenkapitaal", "18000", "18000"});
    TKolomGrid* grid = nullptr;
    // The pages as first shown: a row page with an item, the balance sheet and a page of questions.
    const std::vector<std::string> paginas = {"Balans", "2.4 Algemene gegevens", "8a. Gestort en opgevraagd kapitaal"};
    const auto indelingen = [&] {
        std::map<std::string, TIndeling> alle;
        for (const std::string& p : paginas) {
            EXPECT_TRUE(hoofd.GaNaarPagina(p)) << p;
            QApplication::processEvents();
            alle[p] = Indeling(hoofd.HuidigeSubForm());
        }
        return alle;
    };
    const auto voor = indelingen();
    NaarItemGrid(hoofd, 36, grid);
    ControleerSpecificatie(*dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm()), 9);
    Foto(&hoofd, QStringLiteral("specificatie_9.png"));

    Voorkeur([](TfrmInstellingen& d) {
        d.TrackBarSize()->setFocus();
        QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
    });
    EXPECT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    EXPECT_GE(hoofd.width(), 13 * 95);
    EXPECT_GE(hoofd.height(), 13 * 73);
    EXPECT_TRUE(hoofd.screen()->availableGeometry().contains(hoofd.frameGeometry()));
    NaarItemGrid(hoofd, 36, grid);
    ControleerSpecificatie(*dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm()), 13);
    Foto(&hoofd, QStringLiteral("specificatie_13.png"));

    Voorkeur([](TfrmInstellingen& d) { Klik(Knop(&d, QStringLiteral("Standaardwaarden"))); });
    EXPECT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
    // The size from before, as far as the screen holds it with the window's frame.
    const QSize rand = hoofd.frameGeometry().size() - hoofd.size();
    EXPECT_EQ(hoofd.size(), QSize(1600, 1000).boundedTo(hoofd.screen()->availableGeometry().size() - rand));
    hoofd.setGeometry(0, 0, 1600, 1000);
    QApplication::processEvents();
    NaarItemGrid(hoofd, 36, grid);
    ControleerSpecificatie(*dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm()), 9);
    Foto(&hoofd, QStringLiteral("specificatie_9_terug.png"));
    for (const auto& [pagina, indeling] : indelingen())
        EXPECT_EQ(Verschil(voor.at(pagina), indeling), std::vector<std::string>()) << pagina;

    // "Nevel", then back to "Wit".
    for (int kleur : {1, 0}) {
        Voorkeur([kleur](TfrmInstellingen& d) { Klik(d.Kleur()->button(kleur)); });
        EXPECT_EQ(hoofd.KleurSchema(), kleur == 1 ? 'N' : 'W');
        for (const auto& [pagina, indeling] : indelingen())
            EXPECT_EQ(Verschil(voor.at(pagina), indeling), std::vector<std::string>()) << pagina << " " << kleur;
    }
}

// What of a page form is cut off: a grid row lower than its characters, a text lower than its font's line.
std::vector<std::string> Geknipt(QWidget* form)
{
    std::vector<std::string> geknipt;
    const auto naam = [](const QWidget* w) {
        return std::string(w->metaObject()->className()) + ":" + w->objectName().toStdString();
    };
    for (QAbstractScrollArea* vlak : form->findChildren<QAbstractScrollArea*>()) {
        auto* grid = dynamic_cast<THlvCustomGrid*>(vlak);
        if (!grid || !grid->isVisibleTo(form))
            continue;
        const THlvGridModel& model = grid->Model();
        for (int r = 0; r < model.RowCount(); ++r) {
            const int nodig = QFontMetrics(r < model.FixedRows() ? grid->FixedFont() : grid->font()).height();
            if (model.RowHeight(r) < nodig)
                geknipt.push_back(naam(grid) + " row " + std::to_string(r) + " " + std::to_string(model.RowHeight(r)) +
                                  " < " + std::to_string(nodig));
        }
    }
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form))
            continue;
        QString tekst;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            tekst = label->text();
        else if (auto* knop = qobject_cast<QAbstractButton*>(w))
            tekst = knop->text();
        if (tekst.trimmed().isEmpty())
            continue;
        const int nodig = QFontMetrics(w->font()).height();
        if (w->height() < nodig)
            geknipt.push_back(naam(w) + " '" + tekst.toStdString() + "' " + std::to_string(w->height()) + " < " +
                              std::to_string(nodig));
    }
    return geknipt;
}

// At 1600 x 1000 the largest character size scales every page as the window scales: nothing on a page is cut
// off, the grids' heading rows included, and the main window's bars grow with their characters. Back on the
// default every control of the window and its pages stands where it stood when first shown.
TEST_F(Voorkeuren, TheLargestSizeScalesThePagesWithoutCuttingAnythingOffAndTheDefaultGivesTheFirstGeometry)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    hoofd.setGeometry(0, 0, 1600, 1000);
    TypPost(hoofd, {36, "Aandelenkapitaal", "18000", "18000"});
    QDir().mkpath(QStringLiteral("/tmp/shots-voorkeuren"));
    const std::vector<std::pair<std::string, QString>> paginas = {
        {"Balans", "balans"},
        {"2.4 Algemene gegevens", "algemeen"},
        {"8a. Gestort en opgevraagd kapitaal", "specificatie"},
    };
    // Each page as it stands at a character size, photographed; and the window's own controls.
    const auto bekijk = [&](const QString& achtervoegsel) {
        std::map<std::string, TIndeling> alle;
        for (const auto& [pagina, foto] : paginas) {
            EXPECT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
            QApplication::processEvents();
            alle[pagina] = Indeling(hoofd.HuidigeSubForm());
            EXPECT_EQ(Geknipt(hoofd.HuidigeSubForm()), std::vector<std::string>()) << pagina << " " << achtervoegsel.toStdString();
            QApplication::processEvents();
            EXPECT_TRUE(hoofd.grab().save(QStringLiteral("/tmp/shots-voorkeuren/") + foto + achtervoegsel + QStringLiteral(".png")));
        }
        alle["venster"] = Indeling(&hoofd);
        return alle;
    };
    const auto voor = bekijk(QStringLiteral("_9"));
    const int balk = hoofd.findChild<QWidget*>(QStringLiteral("pBovenaan"))->height();

    Voorkeur([](TfrmInstellingen& d) {
        d.TrackBarSize()->setFocus();
        QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
    });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    bekijk(QStringLiteral("_13"));
    // The tree's captions take the size too: in a window as wide as the screen beside the pages at their width,
    // a caption too long for the tree is shortened and shows in full as its hint.
    hoofd.setGeometry(0, 0, 1600, 1000);
    QApplication::processEvents();
    EXPECT_TRUE(hoofd.grab().save(QStringLiteral("/tmp/shots-voorkeuren/breed_13.png")));
    auto* boom = hoofd.findChild<QTreeWidget*>(QStringLiteral("cxTreeList1"));
    ASSERT_NE(boom, nullptr);
    const QFontMetrics boomMaat(boom->font());
    EXPECT_EQ(boom->font().pointSize(), 13);
    std::vector<std::string> zonderHint;
    for (QTreeWidgetItemIterator it(boom); *it; ++it) {
        const QRect plek = boom->visualItemRect(*it);
        if (!plek.isEmpty() && plek.width() < boomMaat.horizontalAdvance((*it)->text(0)) + 4 &&
            (*it)->toolTip(0) != (*it)->text(0))
            zonderHint.push_back((*it)->text(0).toStdString());
    }
    EXPECT_EQ(zonderHint, std::vector<std::string>());
    EXPECT_EQ(hoofd.findChild<QWidget*>(QStringLiteral("pBovenaan"))->height(), MulDiv(balk, 13, 9));

    Voorkeur([](TfrmInstellingen& d) { Klik(Knop(&d, QStringLiteral("Standaardwaarden"))); });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
    hoofd.setGeometry(0, 0, 1600, 1000);
    QApplication::processEvents();
    const auto na = bekijk(QStringLiteral("_9_terug"));
    for (const auto& [deel, indeling] : na)
        EXPECT_EQ(Verschil(voor.at(deel), indeling), std::vector<std::string>()) << deel;
}

// The window at a size of the user's, Voorkeuren with the size slider to its end and OK, then
// Voorkeuren with the slider back to the default and OK. Back at the default the window has the place and size
// it had before the largest size, its page shown whole beside the tree (no scroll bar sideways), twice over; a
// size the window never stood at before gives the size of a first start at that size.
TEST_F(Voorkeuren, BackAtTheDefaultSizeTheWindowHasItsPlaceAndSizeFromBeforeTheLargestSize)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    const QRect voor(40, 30, 1150, 860);
    hoofd.setGeometry(voor);
    QApplication::processEvents();
    const auto schuifNaarGrootte = [this](int grootte) {
        Voorkeur([grootte](TfrmInstellingen& d) {
            QSlider* schuif = d.TrackBarSize();
            schuif->setFocus();
            const Qt::Key toets = schuif->value() < grootte ? Qt::Key_Right : Qt::Key_Left;
            for (int stap = 0; stap < 20 && schuif->value() != grootte; ++stap)
                QTest::keyClick(schuif, toets);
        });
    };
    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        Voorkeur([](TfrmInstellingen& d) {
            d.TrackBarSize()->setFocus();
            QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
        });
        ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
        EXPECT_GE(hoofd.width(), 13 * 95);
        schuifNaarGrootte(9);
        ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
        QApplication::processEvents();
        EXPECT_EQ(hoofd.geometry(), voor);
        EXPECT_EQ((TVensterPlek{hoofd.Voorkeuren.PosX, hoofd.Voorkeuren.PosY, hoofd.Voorkeuren.Breedte,
                                hoofd.Voorkeuren.Hoogte}),
                  (TVensterPlek{voor.x(), voor.y(), voor.width(), voor.height()}));
        auto* sideways = hoofd.HuidigeSubForm()->findChild<QWidget*>(QStringLiteral("PaginaSchuifHorizontaal"));
        ASSERT_NE(sideways, nullptr);
        EXPECT_FALSE(sideways->isVisible());
        Foto(&hoofd, QStringLiteral("terug_op_9_%1.png").arg(keer));
    }
    // A size it never stood at: as a first start at that size gives it.
    schuifNaarGrootte(11);
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 11);
    EXPECT_GE(hoofd.width(), 11 * 95);
    EXPECT_GE(hoofd.height(), 11 * 73);
    EXPECT_NE(hoofd.size(), voor.size());
}

// A window that stood lower on the screen keeps its whole frame on the screen at the largest size: the pages
// give up height (they scroll) where the screen has none left, and the window moves back inside it.
TEST_F(Voorkeuren, TheLargestSizeKeepsTheMainWindowOnItsScreen)
{
    TXqHoofdForm& hoofd = Start();
    QApplication::processEvents();
    hoofd.move(46, 66);
    QApplication::processEvents();
    Voorkeur([](TfrmInstellingen& d) {
        d.TrackBarSize()->setFocus();
        QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
    });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    const QRect werk = hoofd.screen()->availableGeometry();
    const QRect venster = hoofd.frameGeometry();
    EXPECT_TRUE(werk.contains(venster)) << venster.x() << "," << venster.y() << " " << venster.width() << "x"
                                        << venster.height() << " on " << werk.width() << "x" << werk.height();
    EXPECT_GE(hoofd.width(), 13 * 95);
    Foto(&hoofd, QStringLiteral("op_scherm_13.png"));
}

// The largest size stays chosen over a restart: the program starts with its bars and pages scaled as they were
// when the size was chosen (the page tree's width aside, which follows the captions shown).
TEST_F(Voorkeuren, TheProgramStartsAtTheChosenSizeWithItsPagesScaledAsWhenItWasChosen)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Voorkeur([](TfrmInstellingen& d) {
        d.TrackBarSize()->setFocus();
        QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
    });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    const auto balken = [](QWidget& venster) {
        TIndeling indeling = Indeling(&venster);
        std::erase_if(indeling, [](const auto& plek) {
            const std::string& pad = plek.first;
            return pad.find("cxSplitter1") != std::string::npos ||
                   !(pad.starts_with("halvorin::THlvHoofdFrame:") || pad.starts_with("QWidget:ActionPanel/"));
        });
        return indeling;
    };
    const TIndeling venster = balken(hoofd);
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    // The page's view and its scroll bars take the room beside the tree.
    const auto pagina = [](QWidget* form) {
        TIndeling indeling = Indeling(form);
        std::erase_if(indeling, [](const auto& plek) {
            return plek.first.starts_with("QWidget:PaginaZicht/#") || plek.first.starts_with("QScrollBar:PaginaSchuif");
        });
        return indeling;
    };
    const TIndeling gekozen = pagina(hoofd.HuidigeSubForm());

    SluitHoofd();
    TXqHoofdForm& opnieuw = Start(false);
    EXPECT_EQ(opnieuw.Voorkeuren.FormGrootte, 13);
    EXPECT_EQ(Verschil(venster, balken(opnieuw)), std::vector<std::string>());
    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& d) {
                                      d.LabeledEdit1->setFocus();
                                      d.LabeledEdit1->selectAll();
                                      QTest::keyClick(d.LabeledEdit1, Qt::Key_Delete);
                                      QTest::keyClick(d.LabeledEdit1, Qt::Key_Return);
                                  }),
                                  Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) {
                                      QTRY_VERIFY(d.ListView1->topLevelItemCount() > 0);
                                      d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
                                      d.ListView1->setFocus();
                                      QTest::keyClick(d.ListView1, Qt::Key_Return);
                                  })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(opnieuw.GaNaarPagina("Balans"));
    QApplication::processEvents();
    EXPECT_FALSE(pagina(opnieuw.HuidigeSubForm()).empty());
    EXPECT_EQ(Verschil(gekozen, pagina(opnieuw.HuidigeSubForm())), std::vector<std::string>());
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// The point size of every visible control's font, by its path of classes and names.
TIndeling Fonts(QWidget* form)
{
    TIndeling fonts;
    std::map<std::string, int> tel;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form))
            continue;
        std::string sleutel;
        for (QWidget* p = w; p && p != form; p = p->parentWidget())
            sleutel = std::string(p->metaObject()->className()) + ":" + p->objectName().toStdString() + "/" + sleutel;
        sleutel += "#" + std::to_string(tel[sleutel]++);
        fonts[sleutel] = std::to_string(w->font().pointSizeF());
    }
    return fonts;
}

// "Aansluitingen" is made when the program starts and kept for its whole run. After the size changes in
// Voorkeuren (to the largest, then back to the default), F4 shows it with the fonts, controls and size of the
// dialog made at the new size, as after a new start.
TEST_F(Voorkeuren, ADialogMadeAtTheStartTakesTheSizeChosenSinceWhenItShows)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const auto aansluitingen = [&hoofd]() -> QWidget* {
        hoofd.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(&hoofd, Qt::Key_F4);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && dynamic_cast<TAansluitDlg*>(w))
                return w;
        return nullptr;
    };
    // A dialog made now, shown once as the kept one is.
    const auto nieuw = [&hoofd] {
        std::unique_ptr<THlvDlgForm> d(MaakAansluitDlg(&hoofd));
        d->VoltooiAanmaken();
        d->show();
        QApplication::processEvents();
        return d;
    };
    QWidget* bewaard = aansluitingen();
    ASSERT_NE(bewaard, nullptr);
    const QFont begin = bewaard->font();
    bewaard->close();

    Voorkeur([](TfrmInstellingen& d) {
        d.TrackBarSize()->setFocus();
        QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
    });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    ASSERT_EQ(aansluitingen(), bewaard);
    Foto(bewaard, QStringLiteral("aansluitingen_13.png"));
    EXPECT_NEAR(bewaard->font().pointSizeF(), begin.pointSizeF() * 13 / 9, 0.01);
    {
        const auto opNieuw = nieuw();
        EXPECT_EQ(bewaard->size(), opNieuw->size());
        EXPECT_EQ(Verschil(Indeling(opNieuw.get()), Indeling(bewaard)), std::vector<std::string>());
        EXPECT_EQ(Verschil(Fonts(opNieuw.get()), Fonts(bewaard)), std::vector<std::string>());
    }
    bewaard->close();

    Voorkeur([](TfrmInstellingen& d) { Klik(Knop(&d, QStringLiteral("Standaardwaarden"))); });
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
    ASSERT_EQ(aansluitingen(), bewaard);
    Foto(bewaard, QStringLiteral("aansluitingen_9.png"));
    EXPECT_EQ(bewaard->font().pointSizeF(), begin.pointSizeF());
    {
        const auto opNieuw = nieuw();
        EXPECT_EQ(bewaard->size(), opNieuw->size());
        EXPECT_EQ(Verschil(Indeling(opNieuw.get()), Indeling(bewaard)), std::vector<std::string>());
        EXPECT_EQ(Verschil(Fonts(opNieuw.get()), Fonts(bewaard)), std::vector<std::string>());
    }
    bewaard->close();
}

} // namespace
} // namespace halvorin::testing
