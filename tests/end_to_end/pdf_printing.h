#pragma once

// Printing to a folder of PDF files through the print dialog as a user does it: a box ticked by a click on its
// square, the run awaited before the dialog is closed, and the desktop's folder opener kept out of the way.

#include "program_start.h"

#include "printouts/ui/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace halvorin::testing {

// A box ticked as a user ticks it: a mouse click on its square. The dialogs' layouts stretch a box over the width
// of its column, and a click on the empty part right of a short text does not reach it (it goes to the window
// behind), so a click at the middle of the widget would miss boxes such as "Opgaaf".
inline void Vink(QCheckBox* cb)
{
    ASSERT_NE(cb, nullptr);
    QStyleOptionButton optie;
    optie.initFrom(cb);
    const QRect vakje = cb->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &optie, cb);
    QTest::mouseClick(cb, Qt::LeftButton, {}, vakje.center());
    QApplication::processEvents();
    EXPECT_TRUE(cb->isChecked()) << cb->text().toStdString();
}

// The act after "print naar pdf bestand" (which sets gestart): once the run has ended, the print dialog is
// closed.
inline TDaad PdfKlaar(std::shared_ptr<bool> gestart)
{
    return {[gestart] {
                auto* d = Venster<TkxDruk>();
                return *gestart && d && !d->PdfLoopt();
            },
            [] { Klik(Venster<TkxDruk>()->btSluiten); }};
}

// The desktop has no file manager here: while this lives the print dialog opens no folder after a run, and the
// run says where the files are.
class TGeenMapOpener {
public:
    TGeenMapOpener() : vorige_(AfdrukDialoogDiensten().OpenMap)
    {
        AfdrukDialoogDiensten().OpenMap = [](const std::string&) { return false; };
    }
    ~TGeenMapOpener() { AfdrukDialoogDiensten().OpenMap = vorige_; }
    TGeenMapOpener(const TGeenMapOpener&) = delete;
    TGeenMapOpener& operator=(const TGeenMapOpener&) = delete;

private:
    std::function<bool(const std::string&)> vorige_;
};

} // namespace halvorin::testing
