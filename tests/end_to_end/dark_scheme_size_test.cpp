// The black colour scheme at the largest character size, in the program as its entry routine installs it on a
// 1600 x 1000 screen: every window the user meets takes the scheme and the size, its texts read on their
// backgrounds, and the main window shows every column and button of its pages without scrolling.

#include "large_screen_start.h"

#include "admin/ui/office_dialogs.h"
#include "admin/ui/return_list_dialog.h"
#include "common/pixel_contrast.h"
#include "forms/calculator.h"
#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "forms/page_scroller.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"
#include "foundation/ui/qt_user_interaction.h"
#include "printouts/ui/print_dialog.h"
#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/tax_return_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/preferences_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <QHeaderView>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-zwart");

class ZwartGroot : public TGrootSchermStart {
protected:
    ZwartGroot() : TGrootSchermStart(kFotoMap) {}
    static void Foto(QWidget* w, const QString& naam) { FotoIn(kFotoMap, w, naam); }
    static QPushButton* Knop(QWidget* dialoog, const QString& tekst) { return KnopMetTekst(dialoog, tekst); }
    // "Voorkeuren": Zwart and the largest character size, confirmed with OK.
    void ZwartOpGrootste()
    {
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([](TfrmInstellingen& d) {
                                              Klik(d.Kleur()->button(3));
                                              d.TrackBarSize()->setFocus();
                                              QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                              Foto(&d, QStringLiteral("voorkeuren.png"));
                                              Klik(Knop(&d, QStringLiteral("OK")));
                                          })}));
        QApplication::processEvents();
    }
};

// What a radio button shows of its state: the middle of a chosen button's circle against the middle of one that is
// not chosen, from the grabbed pixels.
double KeuzeContrast(QRadioButton* gekozen, QRadioButton* andere)
{
    const auto midden = [](QRadioButton* knop) {
        QStyleOptionButton optie;
        optie.initFrom(knop);
        const QRect r = knop->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &optie, knop);
        return QColor(knop->grab().toImage().pixel(r.center() + QPoint(1, 1)));
    };
    return KleurContrast(midden(gekozen), midden(andere));
}

// The radio buttons of a group, the chosen one first.
std::pair<QRadioButton*, QRadioButton*> GekozenEnAndere(QWidget* groep)
{
    QRadioButton* gekozen = nullptr;
    QRadioButton* andere = nullptr;
    for (QRadioButton* knop : groep->findChildren<QRadioButton*>())
        (knop->isChecked() ? gekozen : andere) = knop;
    return {gekozen, andere};
}

// The caption of a check box against what it stands on, from the grabbed pixels of its place in its parent.
double VinkTekstContrast(QCheckBox* vink)
{
    QStyleOptionButton optie;
    optie.initFrom(vink);
    const QRect tekst = vink->style()->subElementRect(QStyle::SE_CheckBoxContents, &optie, vink);
    return TekstContrast(vink->parentWidget()->grab(vink->geometry()).toImage(), tekst);
}

// How the edge of a check box's square stands out from what it stands on: the highest contrast of a pixel of the
// square's outer two rings against the pixel beside the square, from the grabbed pixels of its place in its
// parent.
double VinkRandContrast(QCheckBox* vink)
{
    QStyleOptionButton optie;
    optie.initFrom(vink);
    const QRect r = vink->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &optie, vink);
    const QImage beeld = vink->parentWidget()->grab(vink->geometry()).toImage();
    const QColor achter(beeld.pixel(r.right() + 2, r.center().y()));
    double hoogste = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (x - r.left() < 2 || r.right() - x < 2 || y - r.top() < 2 || r.bottom() - y < 2)
                hoogste = std::max(hoogste, KleurContrast(QColor(beeld.pixel(x, y)), achter));
    return hoogste;
}

// A label's text against what it stands on, from the grabbed pixels of its place in its parent.
double LabelContrast(QLabel* label)
{
    return TekstContrast(label->parentWidget()->grab(label->geometry()).toImage(), label->rect());
}

// The text of a switched-off radio button against what it stands on, from the grabbed pixels.
double UitgeschakeldContrast(QRadioButton* knop)
{
    QStyleOptionButton optie;
    optie.initFrom(knop);
    const QRect tekst = knop->style()->subElementRect(QStyle::SE_RadioButtonContents, &optie, knop);
    return TekstContrast(knop->grab().toImage(), tekst);
}

// Zwart and the largest size chosen in "Voorkeuren": the chosen scheme's radio button shows its choice, the main
// window's menu, menus, page tree and page tabs take the size, the list of "Kies aangifte" (F2) takes the scheme
// and the size, the euro sign of the overview reads, and "Bedrijfsgegevens" shows its grids and "Wijzigen"
// without scrolling, its chosen answer shows its choice and its switched-off answers read. The texts in a colour
// of their own (the print dialog's navy options and its red warning bar, the office's red note on a wrong BECON
// number) read on what they stand on and take the dialog's size.
TEST_F(ZwartGroot, EveryWindowTakesTheBlackSchemeAndTheLargestSizeAndReads)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ZwartOpGrootste();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(hoofd.KleurSchema(), 'Z');
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    constexpr double kLeesbaar = 4.5;
    constexpr double kKeuze = 3.0;

    // The main window's own parts.
    QMenuBar* menubalk = hoofd.findChild<QMenuBar*>();
    ASSERT_NE(menubalk, nullptr);
    EXPECT_EQ(menubalk->font().pointSize(), 13);
    for (QAction* actie : menubalk->actions()) {
        if (actie->menu()) {
            EXPECT_EQ(actie->menu()->font().pointSize(), 13) << actie->text().toStdString();
        }
    }
    auto* boom = hoofd.findChild<QTreeWidget*>(QStringLiteral("cxTreeList1"));
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->font().pointSize(), 13);
    THlvHeader* kop = nullptr;
    for (QWidget* w : hoofd.findChildren<QWidget*>())
        if (!kop)
            kop = dynamic_cast<THlvHeader*>(w);
    ASSERT_NE(kop, nullptr);
    EXPECT_EQ(kop->FontGrootte(), 13);

    // The overview: its euro sign reads on the page.
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    Foto(&hoofd, QStringLiteral("vaste_gegevens.png"));
    QLabel* euro = hoofd.ImValuta();
    ASSERT_NE(euro, nullptr);
    ASSERT_TRUE(euro->isVisible());
    EXPECT_GE(TekstContrast(euro->parentWidget()->grab(euro->geometry()).toImage(), euro->rect()), kLeesbaar);

    // "Bedrijfsgegevens": every control of the page is in view, the chosen answers show their choice, and a
    // switched-off answer reads.
    ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
    QApplication::processEvents();
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    ASSERT_NE(pagina, nullptr);
    auto* wijzigen = pagina->findChild<QPushButton*>(QStringLiteral("btnWijzigen"));
    ASSERT_NE(wijzigen, nullptr);
    ASSERT_TRUE(wijzigen->isVisible());
    EXPECT_EQ(wijzigen->visibleRegion().boundingRect(), wijzigen->rect());
    for (TKolomGrid* grid : pagina->findChildren<TKolomGrid*>()) {
        if (!grid->isVisible())
            continue;
        const QRect laatste = grid->CellRect(grid->KolomCount() - 1, 0);
        EXPECT_TRUE(grid->viewport()->visibleRegion().boundingRect().contains(laatste))
            << grid->objectName().toStdString();
    }
    // An answer chosen with a click, as the user does.
    auto* buitenlands = pagina->findChild<THlvRadioGroup*>(QStringLiteral("rgCBiljet"));
    ASSERT_NE(buitenlands, nullptr);
    QRadioButton* nee = buitenlands->findChildren<QRadioButton*>().value(0);
    ASSERT_NE(nee, nullptr);
    QTest::mouseClick(nee, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(nee->isChecked());
    Foto(&hoofd, QStringLiteral("bedrijfsgegevens.png"));
    for (THlvRadioGroup* groep : pagina->findChildren<THlvRadioGroup*>()) {
        if (!groep->isVisible())
            continue;
        const auto [gekozen, andere] = GekozenEnAndere(groep);
        if (gekozen && andere && gekozen->isEnabled()) {
            EXPECT_GE(KeuzeContrast(gekozen, andere), kKeuze) << groep->objectName().toStdString();
        }
        for (QRadioButton* knop : groep->findChildren<QRadioButton*>()) {
            if (!knop->isEnabled()) {
                EXPECT_GE(UitgeschakeldContrast(knop), kLeesbaar) << groep->objectName().toStdString();
            }
        }
    }

    // The print dialog of the new return, whose checks warn.
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&](TkxDruk& d) {
                         QApplication::processEvents();
                         Foto(&d, QStringLiteral("afdrukken.png"));
                         for (QCheckBox* optie : {d.cbEngels, d.cbExtern}) {
                             SCOPED_TRACE(optie->text().toStdString());
                             EXPECT_EQ(optie->font().pointSize(), d.font().pointSize());
                             EXPECT_GE(VinkTekstContrast(optie), kLeesbaar);
                         }
                         // Every check box's square stands out from the dialog, ticked or not.
                         int vinken = 0;
                         for (QCheckBox* optie : d.findChildren<QCheckBox*>()) {
                             if (!optie->isVisible())
                                 continue;
                             SCOPED_TRACE(optie->text().toStdString());
                             ++vinken;
                             const double rand = VinkRandContrast(optie);
                             std::printf("check box edge %s (%s): %.2f\n", optie->text().toUtf8().constData(),
                                         optie->isChecked() ? "ticked" : "not ticked", rand);
                             EXPECT_GE(rand, kKeuze);
                         }
                         EXPECT_GT(vinken, 0);
                         QLabel* balk = d.lbWaarschuwing;
                         ASSERT_TRUE(balk->isVisible());
                         EXPECT_EQ(balk->font().pointSize(), d.font().pointSize());
                         EXPECT_GE(TekstContrast(balk->grab().toImage(), balk->rect()), kLeesbaar);
                         Klik(d.btSluiten);
                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // "Kantoren beheren" > "Wijzig gegevens": a BECON number that fails its check, typed and left with Tab.
    ASSERT_TRUE(Voer("axKantorenBeheren",
                     {Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbWijzig); }),
                      Bij<TdlgKantoorDB>([&](TdlgKantoorDB& d) {
                          QTest::mouseClick(d.kgBeconNr, Qt::LeftButton);
                          d.kgBeconNr->selectAll();
                          QTest::keyClicks(d.kgBeconNr, QStringLiteral("12345"));
                          QTest::keyClick(d.kgBeconNr, Qt::Key_Tab);
                          QApplication::processEvents();
                          Foto(&d, QStringLiteral("kantoor.png"));
                          ASSERT_TRUE(d.LBeconNtOk->isVisible());
                          EXPECT_EQ(d.LBeconNtOk->font().pointSize(), d.font().pointSize());
                          EXPECT_GE(LabelContrast(d.LBeconNtOk), kLeesbaar);
                          Klik(d.bbAnnuleren);
                      }),
                      Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbSluiten); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // F2: the list of returns (the answer clicked above is not kept).
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_F2, Qt::NoModifier, {Bij<TdbBeheerDlg>([&](TdbBeheerDlg& d) {
                                 QTRY_VERIFY(d.ListView1->topLevelItemCount() > 0);
                                 Foto(&d, QStringLiteral("kies_aangifte.png"));
                                 EXPECT_EQ(d.ListView1->font().pointSize(), 13);
                                 EXPECT_EQ(d.ListView1->palette().color(QPalette::Base), NaarQColor(KleurInvoer));
                                 QTreeWidgetItem* rij = d.ListView1->topLevelItem(0);
                                 const QRect plek = d.ListView1->visualItemRect(rij);
                                 EXPECT_GE(TekstContrast(d.ListView1->viewport()->grab().toImage(), plek), kLeesbaar);
                                 Klik(d.ebClose);
                             })})) << ::testing::PrintToString(gebruiker_.meldingen);

    // "Voorkeuren" again: the chosen scheme shows its choice.
    ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([&](TfrmInstellingen& d) {
                                          Foto(&d, QStringLiteral("voorkeuren_zwart.png"));
                                          auto* zwart = qobject_cast<QRadioButton*>(d.Kleur()->button(3));
                                          auto* wit = qobject_cast<QRadioButton*>(d.Kleur()->button(0));
                                          ASSERT_TRUE(zwart && wit && zwart->isChecked());
                                          EXPECT_GE(KeuzeContrast(zwart, wit), kKeuze);
                                          Klik(Knop(&d, QStringLiteral("OK")));
                                      })}));
}

// How the edge of a radio button's circle stands out from the window it stands on: the highest contrast of a
// pixel of the circle's place against the window's colour.
double RingContrast(QRadioButton* knop)
{
    QStyleOptionButton optie;
    optie.initFrom(knop);
    const QRect r = knop->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &optie, knop);
    const QImage beeld = knop->grab().toImage();
    const QColor venster = knop->palette().color(QPalette::Window);
    double hoogste = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            hoogste = std::max(hoogste, KleurContrast(QColor(beeld.pixel(x, y)), venster));
    return hoogste;
}

// Zwart at the largest size, then back to the default size: the windows the first test leaves out. The euro sign
// of the return's overview and the "NL"/"EN" marks of a "Spec." box read; the preferences show their own
// size caption and buttons at the chosen size and the radio buttons' circles stand out from the window; the
// calculator, a message box and the print dialog's progress line take the scheme and the size; every column of
// the list of returns (F2) holds its heading and its values; back at the default size the page shows from its
// start, not scrolled sideways as it was at the larger size.
TEST_F(ZwartGroot, TheOtherWindowsSignsAndListsTakeTheBlackSchemeAndTheSizeAndTheDefaultSizeShowsThePageFromItsStart)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    constexpr double kLeesbaar = 4.5;
    constexpr double kRand = 3.0;
    ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([&](TfrmInstellingen& d) {
                                          Klik(d.Kleur()->button(3));
                                          d.TrackBarSize()->setFocus();
                                          QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                          // The dialog shows the chosen size once the slider rests.
                                          QTRY_COMPARE_WITH_TIMEOUT(d.TekengrootteLabel()->font().pointSize(), 13,
                                                                    10000);
                                          Foto(&d, QStringLiteral("voorkeuren_groot.png"));
                                          for (const char* tekst : {"OK", "Help", "Standaardwaarden"}) {
                                              EXPECT_EQ(Knop(&d, QString::fromLatin1(tekst))->font().pointSize(), 13)
                                                  << tekst;
                                          }
                                          auto* wit = qobject_cast<QRadioButton*>(d.Kleur()->button(0));
                                          ASSERT_NE(wit, nullptr);
                                          EXPECT_GE(RingContrast(wit), kRand);
                                          Klik(Knop(&d, QStringLiteral("OK")));
                                      })}));
    QApplication::processEvents();
    ASSERT_EQ(hoofd.KleurSchema(), 'Z');

    // The overview of the return: its euro sign.
    ASSERT_TRUE(hoofd.GaNaarPagina("Overzicht belastingberekening"));
    QApplication::processEvents();
    auto* aangifte = dynamic_cast<TsubFrmAangifte*>(hoofd.HuidigeSubForm());
    ASSERT_NE(aangifte, nullptr);
    QLabel* euro = aangifte->imEuro;
    ASSERT_TRUE(euro && euro->isVisible());
    Foto(&hoofd, QStringLiteral("overzicht_aangifte.png"));
    EXPECT_GE(TekstContrast(euro->parentWidget()->grab(euro->geometry()).toImage(), euro->rect()), kLeesbaar);

    // A page with a "Spec." box: "NL" and "EN".
    ASSERT_TRUE(hoofd.GaNaarPagina("1 Fiscale winst"));
    QApplication::processEvents();
    THlvSpecBitBtn* taalVak = nullptr;
    for (THlvSpecBitBtn* knop : hoofd.HuidigeSubForm()->findChildren<THlvSpecBitBtn*>())
        if (knop->isVisible())
            taalVak = knop;
    ASSERT_NE(taalVak, nullptr);
    const QImage vakBeeld = taalVak->grab().toImage();
    const QRect nl = taalVak->NLKader();
    EXPECT_GE(TekstContrast(vakBeeld, nl), kLeesbaar);
    EXPECT_GE(TekstContrast(vakBeeld, taalVak->ENKader()), kLeesbaar);

    // The print dialog's progress line.
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&](TkxDruk& d) {
                         d.lbPdf1->setText(QStringLiteral("Bezig met afdrukken pdf bestand"));
                         d.lbPdf1->show();
                         QApplication::processEvents();
                         EXPECT_GE(LabelContrast(d.lbPdf1), kLeesbaar);
                         EXPECT_EQ(d.lbPdf1->font().pointSize(), d.font().pointSize());
                         Klik(d.btSluiten);
                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // The calculator.
    ASSERT_TRUE(Voer("axRekenmachine", {Bij<TRekenMachine>([&](TRekenMachine& r) {
                         Foto(&r, QStringLiteral("rekenmachine.png"));
                         EXPECT_EQ(r.palette().color(QPalette::Window), NaarQColor(KleurAchtergrond));
                         EXPECT_EQ(r.font().pointSize(), 13);
                         auto* scherm = r.findChild<QLabel*>(QStringLiteral("NewLabelRekm"));
                         ASSERT_NE(scherm, nullptr);
                         EXPECT_GT(scherm->font().pointSize(), 13);
                         EXPECT_GE(LabelContrast(scherm), kLeesbaar);
                         r.reject();
                     })}));

    // A message box as the program makes it.
    {
        const std::unique_ptr<QMessageBox> bericht =
            MaakBerichtVenster("Het bestand kan niet worden geopend.", mtWarning, halvorin::Knop(mbOK));
        bericht->show();
        QApplication::processEvents();
        Foto(bericht.get(), QStringLiteral("bericht.png"));
        EXPECT_EQ(bericht->palette().color(QPalette::Window), NaarQColor(KleurAchtergrond));
        EXPECT_EQ(bericht->font().pointSize(), 13);
        auto* tekst = bericht->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(tekst, nullptr);
        EXPECT_GE(LabelContrast(tekst), kLeesbaar);
        bericht->close();
    }

    // F2: every column holds its heading and its values.
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_F2, Qt::NoModifier, {Bij<TdbBeheerDlg>([&](TdbBeheerDlg& d) {
                                 QTRY_VERIFY(d.ListView1->topLevelItemCount() > 0);
                                 Foto(&d, QStringLiteral("kies_aangifte_kolommen.png"));
                                 const QAbstractItemView* lijst = d.ListView1;
                                 QHeaderView* kop = d.ListView1->header();
                                 for (int k = 0; k < kop->count(); ++k) {
                                     SCOPED_TRACE(d.ListView1->headerItem()->text(k).toStdString());
                                     EXPECT_GE(kop->sectionSize(k), lijst->sizeHintForColumn(k));
                                     EXPECT_GE(kop->sectionSize(k), kop->sectionSizeHint(k));
                                 }
                                 Klik(d.ebClose);
                             })})) << ::testing::PrintToString(gebruiker_.meldingen);

    // Back to the default size (the window of 855 by 657 the preferences give): the page in view shows from its
    // start, not scrolled sideways.
    ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([](TfrmInstellingen& d) {
                                          Klik(KnopMetTekst(&d, QStringLiteral("Standaardwaarden")));
                                          Klik(d.Kleur()->button(3));
                                          Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                      })}));
    QApplication::processEvents();
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    Foto(&hoofd, QStringLiteral("terug_standaard.png"));
    TPaginaSchuif* schuif = hoofd.HuidigeSubForm()->PaginaSchuif();
    ASSERT_NE(schuif, nullptr);
    EXPECT_EQ(schuif->Horizontaal()->value(), 0) << hoofd.width() << " x " << hoofd.height();
    EXPECT_EQ(schuif->Inhoud()->x(), 0);
}

// The height and width of what is drawn inside a rectangle of an image: the rows and columns holding a pixel that
// counts as ink.
template <typename Inkt>
QSize InktMaat(const QImage& beeld, const QRect& vlak, Inkt inkt)
{
    int boven = -1, onder = -1, links = -1, rechts = -1;
    const QRect r = vlak.intersected(beeld.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (inkt(QColor(beeld.pixel(x, y)))) {
                boven = boven < 0 ? y : boven;
                onder = y;
                links = links < 0 ? x : std::min(links, x);
                rechts = std::max(rechts, x);
            }
    return boven < 0 ? QSize() : QSize(rechts - links + 1, onder - boven + 1);
}

// What a page's language box and its first profit line's "=" button show: the height of the box's letters
// "NL" and "EN", and the button's place and the size of its red sign.
struct TMarkeringMaten {
    QSize Nl, En;
    QRect Doos, NlKader, EnKader;
    int KnopBreedte = 0;
    QSize Knop;
    QRect KnopPlek, Regel, RegelTekst;
    QSize Teken;
};

TMarkeringMaten MeetMarkeringen(TXqHoofdForm& hoofd, const QString& fotoNaam)
{
    TMarkeringMaten m;
    EXPECT_TRUE(hoofd.GaNaarPagina("1 Fiscale winst"));
    QApplication::processEvents();
    THlvSpecBitBtn* taalVak = nullptr;
    for (THlvSpecBitBtn* knop : hoofd.HuidigeSubForm()->findChildren<THlvSpecBitBtn*>())
        if (knop->isVisible())
            taalVak = knop;
    EXPECT_NE(taalVak, nullptr);
    if (!taalVak)
        return m;
    FotoIn(kFotoMap, taalVak, QStringLiteral("taalvak_") + fotoNaam);
    const QImage vakBeeld = taalVak->grab().toImage();
    const QColor vlak = NaarQColor(KleurInvoer);
    const auto letter = [&](const QColor& c) { return KleurContrast(c, vlak) >= 1.5; };
    m.Nl = InktMaat(vakBeeld, taalVak->NLKader(), letter);
    m.En = InktMaat(vakBeeld, taalVak->ENKader(), letter);
    m.Doos = taalVak->VinkKader();
    m.NlKader = taalVak->NLKader();
    m.EnKader = taalVak->ENKader();
    m.KnopBreedte = taalVak->width();

    EXPECT_TRUE(hoofd.GaNaarPagina("12. Opbrengsten"));
    QApplication::processEvents();
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    EXPECT_NE(form, nullptr);
    if (!form || form->Grids(form->NotebookIndex()).empty())
        return m;
    TWinstGrid* regels = form->Grids(form->NotebookIndex())[0];
    TInplaceButton* knop = regels->GetButton(0);
    EXPECT_TRUE(knop && knop->isVisible());
    if (!knop)
        return m;
    FotoIn(kFotoMap, regels, QStringLiteral("regels_") + fotoNaam);
    m.Knop = knop->size();
    m.KnopPlek = knop->geometry();
    m.Regel = regels->CellRect(0, 0);
    m.RegelTekst = regels->CelRechthoek(0, 0);
    m.Teken = InktMaat(knop->grab().toImage(), knop->rect(),
                       [](const QColor& c) { return c.red() - c.green() > 100 && c.red() - c.blue() > 100; });
    return m;
}

// At the largest size the "NL"/"EN" marks of a language box and the red "=" buttons in front of the profit lines
// grow with the characters, from what they are at the default size: the letters and the sign by the ratio of the
// sizes, the button as high as its line leaves room for; the marks keep their order in the box and the button
// stays in front of its line's text.
TEST_F(ZwartGroot, TheLanguageMarksAndTheLineButtonsGrowWithTheCharacterSize)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 9);
    const TMarkeringMaten klein = MeetMarkeringen(hoofd, QStringLiteral("standaard.png"));
    if (HasFailure())
        return;
    // The default size keeps the look it had.
    EXPECT_EQ(klein.Knop, QSize(14, 14));
    EXPECT_EQ(klein.RegelTekst.left() - klein.Regel.left(), TWinstGrid::kCelKnopMaat);
    EXPECT_EQ(klein.NlKader.left(), klein.KnopBreedte - 44);
    EXPECT_EQ(klein.Doos, QRect(klein.KnopBreedte - 30, 4, 10, 10));

    ZwartOpGrootste();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(hoofd.Voorkeuren.FormGrootte, 13);
    const TMarkeringMaten groot = MeetMarkeringen(hoofd, QStringLiteral("groot.png"));
    if (HasFailure())
        return;
    const auto geschaald = [](int pixels) { return pixels * 13 / 9; };
    std::printf("NL %dx%d -> %dx%d, EN %d -> %d; button %d -> %d in a line of %d -> %d; sign %dx%d -> %dx%d\n",
                klein.Nl.width(), klein.Nl.height(), groot.Nl.width(), groot.Nl.height(), klein.En.height(),
                groot.En.height(), klein.Knop.height(), groot.Knop.height(), klein.Regel.height(),
                groot.Regel.height(), klein.Teken.width(), klein.Teken.height(), groot.Teken.width(),
                groot.Teken.height());
    EXPECT_GE(groot.Nl.height(), geschaald(klein.Nl.height()) - 1);
    EXPECT_GE(groot.Nl.width(), geschaald(klein.Nl.width()) - 1);
    EXPECT_GE(groot.En.height(), geschaald(klein.En.height()) - 1);
    // In the box: "NL", the square, "EN", none over another, all inside.
    EXPECT_LE(groot.NlKader.right(), groot.Doos.left());
    EXPECT_LE(groot.Doos.right(), groot.EnKader.left());
    EXPECT_LT(groot.EnKader.right(), groot.KnopBreedte);
    EXPECT_GE(groot.Doos.width(), geschaald(10));

    // The button: as high as its line leaves room for, in front of the line's text and inside the line.
    EXPECT_GE(groot.Knop.height(), std::min(geschaald(14), groot.Regel.height() - 4));
    EXPECT_GT(groot.Knop.height(), 14);
    EXPECT_EQ(groot.Knop.width(), groot.Knop.height());
    EXPECT_TRUE(groot.Regel.contains(groot.KnopPlek)) << groot.Regel.height();
    EXPECT_LE(groot.KnopPlek.right(), groot.RegelTekst.left());
    EXPECT_GE(groot.Teken.width(), geschaald(klein.Teken.width()) - 1);
}

} // namespace
} // namespace halvorin::testing
