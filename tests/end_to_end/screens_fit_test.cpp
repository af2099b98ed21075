// The screens at the largest character size and in each colour scheme, on a 1600 x 1000 screen: marks that grow
// with the characters, nothing cut off or overlapping, texts that read.

#include "large_screen_start.h"

#include "common/pixel_contrast.h"

#include "shell/ui/main_form.h"
#include "shell/ui/preferences_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>

namespace halvorin::testing {
namespace {

const QString kFotoMap = QStringLiteral("/tmp/shots-schermen");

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

} // namespace
} // namespace halvorin::testing
