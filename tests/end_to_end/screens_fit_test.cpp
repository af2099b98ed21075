// The screens at the largest character size and in each colour scheme, on a 1600 x 1000 screen: marks that grow
// with the characters, nothing cut off or overlapping, texts that read.

#include "large_screen_start.h"

#include "common/pixel_contrast.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "shell/ui/main_form.h"
#include "workflow/ui/tax_interest_dialog.h"
#include "shell/ui/preferences_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <string>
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
    ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([](TfrmInstellingen& d) {
                                          d.TrackBarSize()->setFocus();
                                          QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                          Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                      })}));
    QApplication::processEvents();
    EXPECT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([](TdlgBelastingRente& d) {
                         VulBelastingrente(d, QStringLiteral("belastingrente_1600_groot.png"));
                     })}));
}

TEST_F(SchermenKlein, TheTaxInterestResultShowsWithoutOverlap)
{
    Start();
    ASSERT_TRUE(Voer("axVoorkeuren", {Bij<TfrmInstellingen>([](TfrmInstellingen& d) {
                                          d.TrackBarSize()->setFocus();
                                          QTest::keyClick(d.TrackBarSize(), Qt::Key_End);
                                          Klik(KnopMetTekst(&d, QStringLiteral("OK")));
                                      })}));
    QApplication::processEvents();
    EXPECT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([](TdlgBelastingRente& d) {
                         VulBelastingrente(d, QStringLiteral("belastingrente_1024.png"));
                     })}));
}

} // namespace
} // namespace halvorin::testing
