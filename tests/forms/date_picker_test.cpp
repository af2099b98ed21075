// The date picker: its keys on the shown calendar, the month steps, and the date text written back.

#include "forms/date_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace halvorin::test {
namespace {

// Drives the date dialog with synthetic keys and clicks and reads the outcome back as a QDate or
// as text. Keys are sent to the item view found inside the calendar, not to the calendar widget
// itself. The modal test goes through KiesMet, which queues its action first because KiesDatum
// returns only when the dialog has been answered; the other tests build the dialog themselves.
QWidget* Toetsdoel(TdlgKiesDatum& d)
{
    return d.MonthCalendar1()->findChild<QAbstractItemView*>();
}

TEST(KiesDatumScherm, ToetsenVerplaatsenDeDatum)
{
    // A month step keeps the day where it can and otherwise takes the last day of the target
    // month: 31 January 2021 with PageDown becomes 28 February. Up and Down move seven days, so 31
    // March goes to 7 April.
    const struct {
        QDate start;
        Qt::Key toets;
        QDate verwacht;
    } gevallen[] = {
        {QDate(2021, 3, 15), Qt::Key_PageDown, QDate(2021, 4, 15)},
        {QDate(2021, 3, 15), Qt::Key_PageUp, QDate(2021, 2, 15)},
        {QDate(2021, 1, 31), Qt::Key_PageDown, QDate(2021, 2, 28)},
        {QDate(2021, 3, 31), Qt::Key_PageUp, QDate(2021, 2, 28)},
        {QDate(2021, 12, 15), Qt::Key_PageDown, QDate(2022, 1, 15)},
        {QDate(2021, 1, 15), Qt::Key_PageUp, QDate(2020, 12, 15)},
        {QDate(2021, 3, 15), Qt::Key_Left, QDate(2021, 3, 14)},
        {QDate(2021, 3, 15), Qt::Key_Right, QDate(2021, 3, 16)},
        {QDate(2021, 3, 15), Qt::Key_Up, QDate(2021, 3, 8)},
        {QDate(2021, 3, 31), Qt::Key_Down, QDate(2021, 4, 7)},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.start.toString(Qt::ISODate).toStdString() + " " + std::to_string(g.toets));
        TdlgKiesDatum d;
        d.ZetDatum(g.start);
        d.show();
        QTest::keyClick(Toetsdoel(d), g.toets);   // press and release: one step
        EXPECT_EQ(d.Datum(), g.verwacht);
        EXPECT_TRUE(d.isVisible());
    }
}

// Runs KiesDatum and acts on the dialog once it is shown.
bool KiesMet(std::string& datum, int capaciteit, const std::function<void(TdlgKiesDatum&)>& actie)
{
    // Fires from the event loop the modal dialog runs, so it has to be set before KiesDatum
    // blocks. Capturing by reference holds because this frame lives until that call returns.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        actie(*static_cast<TdlgKiesDatum*>(d));
    });
    return KiesDatum(datum, capaciteit);
}

TEST(KiesDatumScherm, OkSchrijftAchtCijfersEnAnnulerenNiets)
{
    std::string datum = "150321";
    QDate gezien;
    EXPECT_TRUE(KiesMet(datum, 8, [&](TdlgKiesDatum& d) {
        gezien = d.Datum();
        QTest::keyClick(Toetsdoel(d), Qt::Key_PageDown);
        QTest::keyClick(Toetsdoel(d), Qt::Key_Return);
    }));
    EXPECT_EQ(gezien, QDate(2021, 3, 15));
    EXPECT_EQ(datum, "15042021");

    // With room for six characters the result is the first six of the eight digits: 31012021
    // becomes 310120.
    datum = "31012021";
    EXPECT_TRUE(KiesMet(datum, 6, [](TdlgKiesDatum& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("sbOk")), Qt::LeftButton);
    }));
    EXPECT_EQ(datum, "310120");

    for (const char* knop : {"", "sbCancel"}) {
        SCOPED_TRACE(knop);
        datum = "150321";
        EXPECT_FALSE(KiesMet(datum, 8, [knop](TdlgKiesDatum& d) {
            // The shown month has moved by now, so an unchanged text proves that cancelling
            // discards it.
            QTest::keyClick(Toetsdoel(d), Qt::Key_PageDown);
            if (*knop)
                QTest::mouseClick(d.findChild<QWidget*>(QString::fromLatin1(knop)), Qt::LeftButton);
            else
                QTest::keyClick(Toetsdoel(d), Qt::Key_Escape);
        }));
        EXPECT_EQ(datum, "150321");
    }
}

TEST(KiesDatumScherm, Schermafdruk)
{
    TdlgKiesDatum d;
    d.ZetDatum(QDate(2021, 3, 15));
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.height(), d.MonthCalendar1()->height() + 37);
    const QImage beeld = d.grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kiesdatum.png"))));
}

} // namespace
} // namespace halvorin::test
