// The screens at the largest character size and in each colour scheme, on a 1600 x 1000 screen: marks that grow
// with the characters, nothing cut off or overlapping, texts that read.

#include "large_screen_start.h"

#include "common/pixel_contrast.h"

#include "database/assessments.h"
#include "forms/column_grid.h"
#include "forms/dialog_forms.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/date_routines.h"
#include "foundation/ui/qt_user_interaction.h"
#include "printouts/ui/layout_settings_dialog.h"
#include "printouts/ui/print_dialog.h"
#include "shell/ui/main_form.h"
#include "workflow/ui/assessment_printout_form.h"
#include "workflow/ui/assessment_view_dialog.h"
#include "workflow/ui/tax_interest_dialog.h"
#include "shell/ui/preferences_dialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-schermen");

// The program on a 1024 x 768 screen.
class SchermenKlein : public TProgrammaStart<> {
protected:
    SchermenKlein() : TProgrammaStart({.actief = true, .opslaggebieden = true})
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    }
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size() != QSize(1024, 768))
            GTEST_SKIP() << "runs on its 1024 x 768 screen";
        TProgrammaStart::SetUp();
        QDir().mkpath(kFotoMap);
    }
};

class SchermenGroot : public TGrootSchermStart {
protected:
    SchermenGroot() : TGrootSchermStart(kFotoMap) {}
    static void Foto(QWidget* w, const QString& naam) { FotoIn(kFotoMap, w, naam); }
    // A widget's picture four times as large, to look at its pixels.
    static void Vergroot(QWidget* w, const QString& naam)
    {
        const QImage beeld = w->grab().toImage();
        EXPECT_TRUE(beeld.scaled(beeld.size() * 4).save(kFotoMap + "/" + naam));
    }
};

// The marks of a check box and a radio button at a character size: their square or circle is as high as the
// caption's capital letters and more (the platform's 13 pixels stayed at 13 beside 13-point captions).
void MarkGroeitMee(QAbstractButton* knop)
{
    SCOPED_TRACE(knop->text().toStdString());
    QStyleOptionButton optie;
    optie.initFrom(knop);
    const bool vink = qobject_cast<QCheckBox*>(knop) != nullptr;
    const QRect mark =
        knop->style()->subElementRect(vink ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &optie, knop);
    const int hoofdletter = knop->fontMetrics().capHeight();
    EXPECT_GE(mark.height(), hoofdletter * 3 / 2) << "mark " << mark.height() << ", capitals " << hoofdletter;
    EXPECT_GE(knop->height(), mark.height());
}

// Voorkeuren at the largest size, in Wit and in Zwart: the check boxes' squares and the radio buttons' circles grow
// with their captions, and the spin box of the hints shows its arrows (in Zwart they were drawn light on the
// platform's light button face) inside its own height.
TEST_F(SchermenGroot, TheMarksGrowWithTheCharacterSizeAndTheSpinBoxShowsItsArrows)
{
    Start();
    for (const int kleur : {0, 3}) {
        SCOPED_TRACE(kleur);
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([kleur](TfrmInstellingen& d) {
                                              Klik(d.Kleur()->button(kleur));
                                              d.TrackBarSize()->setFocus();
                                              QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                              Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                          })}));
        QApplication::processEvents();
        ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([kleur](TfrmInstellingen& d) {
                                              QApplication::processEvents();
                                              Foto(&d, QStringLiteral("voorkeuren_%1.png").arg(kleur));
                                              ASSERT_EQ(d.TrackBarSize()->value(), 13);
                                              int marks = 0;
                                              for (QAbstractButton* knop : d.findChildren<QAbstractButton*>())
                                                  if (knop->isVisible() && (qobject_cast<QCheckBox*>(knop)
                                                                            || qobject_cast<QRadioButton*>(knop))) {
                                                      MarkGroeitMee(knop);
                                                      ++marks;
                                                  }
                                              EXPECT_GE(marks, 10);
                                              auto* spin = d.findChild<QSpinBox*>();
                                              ASSERT_NE(spin, nullptr);
                                              Vergroot(spin, QStringLiteral("spin_%1.png").arg(kleur));
                                              EXPECT_EQ(spin->height(), spin->sizeHint().height());
                                              QStyleOptionSpinBox optie;
                                              optie.initFrom(spin);
                                              optie.subControls = QStyle::SC_All;
                                              optie.buttonSymbols = spin->buttonSymbols();
                                              optie.frame = spin->hasFrame();
                                              const QImage beeld = spin->grab().toImage();
                                              for (const auto knop : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                                                  const QRect pijl = spin->style()->subControlRect(
                                                      QStyle::CC_SpinBox, &optie, knop, spin);
                                                  EXPECT_TRUE(spin->rect().contains(pijl));
                                                  EXPECT_GE(TekstContrast(beeld, pijl.adjusted(1, 1, -1, -1)), 3.0)
                                                      << (knop == QStyle::SC_SpinBoxUp ? "up" : "down");
                                              }
                                              Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                          })}));
    }
}

// A control's text for a message: a label's or a button's.
std::string Tekst(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().toStdString();
    if (auto* knop = qobject_cast<QAbstractButton*>(w))
        return knop->text().toStdString();
    return {};
}

// The visible controls of a dialog that no two of them overlap: its own children, by their places in it.
void NietsOverlapt(QWidget& dialoog)
{
    std::vector<QWidget*> zichtbaar;
    for (QObject* kind : dialoog.children())
        // A grid's frame stands around its grid.
        if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow() && w->isVisible() && !w->size().isEmpty()
                                                     && !dynamic_cast<TGridBorder*>(w))
            zichtbaar.push_back(w);
    ASSERT_GT(zichtbaar.size(), 5u);
    // Every radio button and check box holds its mark and whole caption.
    for (QAbstractButton* knop : dialoog.findChildren<QAbstractButton*>())
        if (knop->isVisible() && (qobject_cast<QRadioButton*>(knop) || qobject_cast<QCheckBox*>(knop))) {
            QStyleOptionButton optie;
            optie.initFrom(knop);
            const bool vink = qobject_cast<QCheckBox*>(knop) != nullptr;
            const QRect tekst = knop->style()->subElementRect(
                vink ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &optie, knop);
            EXPECT_GE(knop->width() - tekst.left(), knop->fontMetrics().horizontalAdvance(knop->text()))
                << knop->text().toStdString();
        }
    for (std::size_t i = 0; i < zichtbaar.size(); ++i) {
        // A control shows whole: the dialog does not cut it off.
        EXPECT_TRUE(dialoog.rect().contains(zichtbaar[i]->geometry())) << zichtbaar[i]->objectName().toStdString();
        for (std::size_t j = i + 1; j < zichtbaar.size(); ++j)
            EXPECT_FALSE(zichtbaar[i]->geometry().intersects(zichtbaar[j]->geometry()))
                << zichtbaar[i]->objectName().toStdString() << " \"" << Tekst(zichtbaar[i]) << "\" overlaps "
                << zichtbaar[j]->objectName().toStdString() << " \"" << Tekst(zichtbaar[j]) << "\"";
    }
}

// The visible controls of a window that the user sees cut off: each one that stands partly past the window's
// edges, and each one that a push button covers (only its edge shows past the button row). What lies in a
// scrolled area (a list, the main window's page, which scrolls where it does not fit) is left out: its content may
// be larger than the area shows.
std::vector<std::string> Afgesneden(QWidget& venster)
{
    std::vector<std::string> uit;
    std::vector<std::pair<QWidget*, QRect>> zichtbaar;
    for (QWidget* w : venster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&venster) || w->size().isEmpty())
            continue;
        bool gescrold = false;
        for (QWidget* p = w; p && p != &venster; p = p->parentWidget())
            if (p->isWindow()
                || (p != w && (qobject_cast<QAbstractScrollArea*>(p) || p->objectName() == QLatin1String("PaginaZicht"))))
                gescrold = true;
        if (gescrold)
            continue;
        const QRect plek(w->mapTo(&venster, QPoint(0, 0)), w->size());
        const std::string naam = std::string(w->metaObject()->className()) + "/" + w->objectName().toStdString();
        if (!venster.rect().contains(plek))
            uit.push_back(naam + " past the edge");
        zichtbaar.emplace_back(w, plek);
    }
    for (const auto& [knop, knopPlek] : zichtbaar) {
        if (!qobject_cast<QPushButton*>(knop))
            continue;
        for (const auto& [w, plek] : zichtbaar)
            if (w != knop && !w->isAncestorOf(knop) && !knop->isAncestorOf(w) && plek.intersects(knopPlek))
                uit.push_back(std::string(w->metaObject()->className()) + "/" + w->objectName().toStdString()
                              + " under the button \"" + qobject_cast<QPushButton*>(knop)->text().toStdString() + "\"");
    }
    return uit;
}

// The modal window that a menu entry brought up, once it is shown (a house dialog after its first update):
// its picture is kept, what it cuts off is checked, and it is closed as Escape would.
TDaad BijElkVenster(const QString& foto)
{
    return {[] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || !w->isVisible())
                    return false;
                if (auto* huis = dynamic_cast<THlvDlgForm*>(w); huis && huis->UpdateStatus == 7) {
                    if (!huis->isActiveWindow())
                        huis->activateWindow();
                    return false;
                }
                return true;
            },
            [foto] {
                QWidget* w = QApplication::activeModalWidget();
                QApplication::processEvents();
                FotoIn(kFotoMap, w, foto);
                EXPECT_EQ(std::vector<std::string>{}, Afgesneden(*w)) << w->metaObject()->className();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else if (auto* huis = dynamic_cast<THlvDlgForm*>(w))
                    huis->ZetModalResult(mrCancel);
                else
                    w->close();
            }};
}

using TVoer = std::function<bool(const char*, std::vector<TDaad>)>;

// Voorkeuren: the colour scheme (-1: the one set), and the largest character size.
void KiesGrootsteIn(const TVoer& voer, int kleur = -1)
{
    ASSERT_TRUE(voer("axVoorkeuren", {Bij<TfrmInstellingen>([kleur](TfrmInstellingen& d) {
                         if (kleur >= 0)
                             Klik(d.Kleur()->button(kleur));
                         d.TrackBarSize()->setFocus();
                         QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                         Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                     })}));
    QApplication::processEvents();
}

// The dialogs of the menus, each opened from its entry as the user does: none cuts off a control at its edges or
// hides one under its buttons (a dialog of a fixed size kept its drawn size while its controls grew with the
// characters), and neither does the main window.
void GeenVensterSnijdt(const TVoer& voer, QWidget& hoofd, const QString& foto)
{
    for (const char* actie : {"axVoorkeuren", "axGebruiker", "axOpenen", "axAfdrukinstellingen", "axSpaarCalculator",
                              "kqBelastingRente"}) {
        SCOPED_TRACE(actie);
        EXPECT_TRUE(voer(actie, {BijElkVenster(QStringLiteral("%1_%2.png").arg(foto, QLatin1String(actie)))}));
    }
    FotoIn(kFotoMap, &hoofd, foto + QStringLiteral("_hoofdvenster.png"));
    EXPECT_EQ(std::vector<std::string>{}, Afgesneden(hoofd));
}

// Extra > Belastingrente filled in until its result shows: the periods, the conclusion and the stored file's
// name below the fields, and nothing overlaps ("Dagtekening aanslag" stood over the fifth kind of assessment).
void VulBelastingrente(TdlgBelastingRente& d, const QString& foto)
{
    d.ErgBelastingsoort->Knop(1)->click();
    d.ERgTypeAanslag->Knop(1)->click();
    d.ErgGebrokenBoekjaar->Knop(1)->click();
    TypInCel(d.kgBeljaar, 0, 0, QStringLiteral("2021"));
    TypInCel(d.kgDagTekening, 0, 0, QStringLiteral("01102022"));
    TypInCel(d.kgBelastingBedrag, 0, 0, QStringLiteral("100000"));
    TypInCel(d.kgDatumIndiening, 0, 0, QStringLiteral("01042022"));
    d.rgAanslagConform->Knop(0)->click();
    QApplication::processEvents();
    FotoIn(kFotoMap, &d, foto);
    EXPECT_TRUE(d.pnlPerioden->isVisible());
    EXPECT_FALSE(d.NLconclusiestring->text().isEmpty());
    NietsOverlapt(d);
    d.close();
}

TEST_F(SchermenGroot, TheTaxInterestResultShowsWithoutOverlap)
{
    Start();
    EXPECT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([](TdlgBelastingRente& d) {
                         VulBelastingrente(d, QStringLiteral("belastingrente_1600.png"));
                     })}));
    KiesGrootsteIn([this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([](TdlgBelastingRente& d) {
                         VulBelastingrente(d, QStringLiteral("belastingrente_1600_groot.png"));
                     })}));
}

TEST_F(SchermenGroot, NoWindowCutsOffAControlAtTheLargestSizeInAnyScheme)
{
    Start();
    const TVoer voer = [this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); };
    GeenVensterSnijdt(voer, *hoofd_, QStringLiteral("standaard"));
    for (const int kleur : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kleur);
        KiesGrootsteIn(voer, kleur);
        GeenVensterSnijdt(voer, *hoofd_, QStringLiteral("grootste_%1").arg(kleur));
    }
}

// The print settings' pages and tabs in every scheme: the captions of the choices on a page and of the tabs read
// (in Zwart the platform drew both on its light button colour, under the scheme's light texts).
TEST_F(SchermenGroot, TheTabsAndPagesOfThePrintSettingsReadInEveryScheme)
{
    Start();
    const TVoer voer = [this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); };
    for (const int kleur : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kleur);
        KiesGrootsteIn(voer, kleur);
        EXPECT_TRUE(voer("axAfdrukinstellingen", {Bij<TOpmaakDlg>([kleur](TOpmaakDlg& d) {
                             QApplication::processEvents();
                             FotoIn(kFotoMap, &d, QStringLiteral("afdrukinstellingen_%1.png").arg(kleur));
                             const QImage beeld = d.grab().toImage();
                             QTabBar* tabs = d.Paginas->tabBar();
                             for (int i = 0; i < tabs->count(); ++i) {
                                 const QRect tab(tabs->mapTo(&d, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
                                 EXPECT_GE(TekstContrast(beeld, tab.adjusted(4, 4, -4, -4)), 4.5)
                                     << tabs->tabText(i).toStdString();
                             }
                             int keuzes = 0;
                             for (QRadioButton* keuze : d.Paginas->currentWidget()->findChildren<QRadioButton*>()) {
                                 QStyleOptionButton optie;
                                 optie.initFrom(keuze);
                                 const QRect tekst =
                                     keuze->style()->subElementRect(QStyle::SE_RadioButtonContents, &optie, keuze);
                                 const QRect opDialoog(keuze->mapTo(&d, tekst.topLeft()), tekst.size());
                                 EXPECT_GE(TekstContrast(beeld, opDialoog), 4.5) << keuze->text().toStdString();
                                 ++keuzes;
                             }
                             EXPECT_GE(keuzes, 10);
                             Klik(KnopMetTekst(&d, QStringLiteral("&Sluiten")));
                         })}));
    }
}

// The print settings' examples at the largest size in every scheme: each label has room for its whole text, the
// amount's "f" included, whose crossbar was cut off at the label's left edge. No letter reaches the label's edges.
TEST_F(SchermenGroot, ThePrintSettingsExamplesShowTheirWholeText)
{
    Start();
    const TVoer voer = [this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); };
    for (const int kleur : {0, 3}) {
        SCOPED_TRACE(kleur);
        KiesGrootsteIn(voer, kleur);
        EXPECT_TRUE(voer("axAfdrukinstellingen", {Bij<TOpmaakDlg>([](TOpmaakDlg& d) {
                             QApplication::processEvents();
                             for (const auto& stijl : d.Stijlen) {
                                 QLabel* voorbeeld = stijl.Voorbeeld;
                                 SCOPED_TRACE(voorbeeld->text().toStdString());
                                 const QImage beeld = voorbeeld->grab().toImage();
                                 const QColor vlak = voorbeeld->palette().color(QPalette::Window);
                                 int inkt = 0;
                                 for (int y = 0; y < beeld.height(); ++y) {
                                     for (const int x : {0, 1, beeld.width() - 2, beeld.width() - 1})
                                         if (QColor(beeld.pixel(x, y)) != vlak)
                                             ++inkt;
                                 }
                                 EXPECT_EQ(inkt, 0) << voorbeeld->width() << "x" << voorbeeld->height();
                                 const QFontMetrics maat(voorbeeld->font());
                                 EXPECT_GE(voorbeeld->contentsRect().width(),
                                           maat.boundingRect(voorbeeld->text()).width());
                             }
                             Klik(KnopMetTekst(&d, QStringLiteral("&Sluiten")));
                         })}));
    }
}

TEST_F(SchermenKlein, NoWindowCutsOffAControlAtTheLargestSize)
{
    Start();
    const TVoer voer = [this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); };
    KiesGrootsteIn(voer, 0);
    GeenVensterSnijdt(voer, *hoofd_, QStringLiteral("klein_grootste"));
}

TEST_F(SchermenKlein, TheTaxInterestResultShowsWithoutOverlap)
{
    Start();
    KiesGrootsteIn([this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([](TdlgBelastingRente& d) {
                         VulBelastingrente(d, QStringLiteral("belastingrente_1024.png"));
                     })}));
}

// The title bar and borders a window manager draws around a window on a desktop; the offscreen screen draws a
// thin border only.
const QMargins kTitelbalkEnRanden(4, 32, 4, 4);

// A window on the 1024 x 768 screen: its frame lies within the screen's free area, its button that closes it shows
// whole inside it, and it cuts off none of its controls at its edges. Under a desktop's title bar and borders it
// fits as well: made as small as the placement makes a window that is too large for the area left beside that
// frame, it stays within its minimum size and still cuts off nothing.
void PastOpHetScherm(QWidget& venster, QAbstractButton* sluiten, const QString& foto)
{
    QApplication::processEvents();
    FotoIn(kFotoMap, &venster, foto);
    const QRect werk = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(werk.contains(venster.frameGeometry()))
        << venster.frameGeometry().x() << "," << venster.frameGeometry().y() << " "
        << venster.frameGeometry().width() << "x" << venster.frameGeometry().height() << ", at least " << venster.minimumWidth() << " wide";
    ASSERT_NE(sluiten, nullptr);
    const auto heelZichtbaar = [&](const char* waar) {
        SCOPED_TRACE(waar);
        EXPECT_EQ(std::vector<std::string>{}, Afgesneden(venster));
        EXPECT_TRUE(sluiten->isVisible());
        const QRect plek(sluiten->mapToGlobal(QPoint(0, 0)), sluiten->size());
        EXPECT_TRUE(werk.contains(plek)) << plek.x() << "," << plek.y();
        EXPECT_EQ(sluiten->visibleRegion().boundingRect(), sluiten->rect());
    };
    heelZichtbaar("as placed");

    const QSize ruimte = werk.size().shrunkBy(kTitelbalkEnRanden);
    const QSize was = venster.size();
    venster.resize(was.boundedTo(ruimte));
    QApplication::processEvents();
    FotoIn(kFotoMap, &venster, QString(foto).replace(QLatin1String(".png"), QLatin1String("_titelbalk.png")));
    EXPECT_LE(venster.width(), ruimte.width()) << "under a title bar, at least " << venster.minimumWidth() << " wide";
    EXPECT_LE(venster.height(), ruimte.height()) << "under a title bar, at least " << venster.minimumHeight() << " high";
    heelZichtbaar("under a title bar");
    venster.resize(was);
}

// The windows that ran off a 1024 x 768 screen, each opened as the user opens it, at the character size the
// program starts with and at the largest one: the print settings, an assessment and its printout, the read-me and
// the print dialog of a return.
TEST_F(SchermenKlein, EveryWindowFitsTheScreenItOpensOn)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    THlvAanslagRec aanslag;
    aanslag.KlantID = static_cast<std::int32_t>(Int("SELECT KlantID FROM HlvAangifte"));
    aanslag.AangifteID = static_cast<std::int32_t>(Int("SELECT ID FROM HlvAangifte"));
    aanslag.Jaar = 2021;
    aanslag.BelastingSoort = 200;
    aanslag.AanslagCode = "DEF";
    aanslag.Datum = CodeerDatum(2022, 9, 15);
    aanslag.Aanslagnummer = "123456789V1601";
    aanslag.BelastbaarBedragExt = 400000;
    aanslag.BelastingExt = 80000;
    aanslag.Flag = 1;
    BergAanslag(aanslag);
    ASSERT_GT(aanslag.ID, 0);
    const auto aanslagScherm = [&](std::vector<TDaad> daden) {
        return SpeelTijdens(std::move(daden), [&] { ToonAanslagDialoog(aanslag.ID); });
    };

    struct TGeval {
        const char* naam;
        // Opens the window and checks it; its picture's name ends in the given text.
        std::function<bool(const QString&)> open;
    };
    const std::vector<TGeval> gevallen = {
        {"afdrukinstellingen",
         [&](const QString& bij) {
             return Voer("axAfdrukinstellingen", {Bij<TOpmaakDlg>([bij](TOpmaakDlg& d) {
                             PastOpHetScherm(d, KnopMetTekst(&d, QStringLiteral("&Sluiten")),
                                             QStringLiteral("past_afdrukinstellingen%1.png").arg(bij));
                             d.close();
                         })});
         }},
        {"aanslag",
         [&](const QString& bij) {
             return aanslagScherm({Bij<TdlgShowAanslag>([bij](TdlgShowAanslag& d) {
                 PastOpHetScherm(d, d.bbOk, QStringLiteral("past_aanslag%1.png").arg(bij));
                 d.close();
             })});
         }},
        {"aanslag afdrukken",
         [&](const QString& bij) {
             return aanslagScherm({Bij<TdlgShowAanslag>([](TdlgShowAanslag& d) { QTest::mouseClick(d.bbAfdrukken, Qt::LeftButton); }),
                                   Bij<TfrmAanslagSchermAf>([bij](TfrmAanslagSchermAf& v) {
                                       PastOpHetScherm(v, KnopMetTekst(&v, QStringLiteral("&Sluiten")),
                                                       QStringLiteral("past_aanslag_afdruk%1.png").arg(bij));
                                       v.close();
                                   }),
                                   Bij<TdlgShowAanslag>([](TdlgShowAanslag& d) { d.close(); })});
         }},
        {"leesmij",
         [&](const QString& bij) {
             std::ifstream in(LEESMIJ_BESTAND);
             std::vector<std::string> regels;
             for (std::string regel; std::getline(in, regel);)
                 regels.push_back(regel);
             EXPECT_GT(regels.size(), 10u);
             QtUserInteraction scherm;
             return SpeelTijdens({TDaad{[] {
                                            QWidget* w = QApplication::activeModalWidget();
                                            return w && w->isVisible()
                                                   && w->objectName() == QLatin1String("frmResults");
                                        },
                                        [bij] {
                                            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                                            PastOpHetScherm(*w, KnopMetTekst(w, QStringLiteral("Ok")),
                                                            QStringLiteral("past_leesmij%1.png").arg(bij));
                                            w->reject();
                                        }}},
                                 [&] { scherm.ToonResultaten(regels, "LeesMij.Txt", std::nullopt, std::nullopt); });
         }},
        {"markeer af te drukken onderdelen",
         [&](const QString& bij) {
             return Voer("axAfdrukken", {Bij<TkxDruk>([bij](TkxDruk& d) {
                             PastOpHetScherm(d, d.btSluiten, QStringLiteral("past_afdrukken%1.png").arg(bij));
                             d.close();
                         })});
         }},
    };
    // At the character size the program starts with, then at the largest one.
    for (const bool grootste : {false, true}) {
        if (grootste)
            KiesGrootsteIn([this](const char* actie, std::vector<TDaad> daden) { return Voer(actie, std::move(daden)); });
        for (const TGeval& geval : gevallen) {
            SCOPED_TRACE(std::string(geval.naam) + (grootste ? " (grootste)" : ""));
            EXPECT_TRUE(geval.open(grootste ? QStringLiteral("_grootste") : QString()))
                << ::testing::PrintToString(gebruiker_.meldingen);
        }
    }
}

} // namespace
} // namespace halvorin::testing
