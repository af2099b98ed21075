/*
 * Lets the user pick a date in a modal month calendar, by mouse or keyboard, and converts between
 * that choice and the program's date text. KiesDatum turns the incoming text into a day number
 * counted from a fixed zero date, sets the calendar to it, runs the dialog and turns the chosen
 * day back into text. The calendar widget holds the chosen date, so keys, buttons and caller all
 * work on its selection. Key events are caught before the calendar sees them, which gives month
 * and day steps their own rules.
 */
#include "forms/date_picker.h"

#include "foundation/date_routines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Used both for the panel's fixed height and for the window size in showEvent, so the two stay in
// step.
constexpr int kPaneelHoogte = 37;
const QDate kNulDatum(1899, 12, 30);   // date value 0

} // namespace

TdlgKiesDatum::TdlgKiesDatum(QWidget* eigenaar)
    : QDialog(eigenaar, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Kies datum"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    kalender_ = new QCalendarWidget(this);
    kalender_->setObjectName(QStringLiteral("MonthCalendar1"));
    kalender_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalender_->setGridVisible(false);
    kalender_->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kalender_->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(kalender_);
    // The keys of the calendar reach the dialog first, also those typed in its day table.
    kalender_->installEventFilter(this);
    if (auto* tabel = kalender_->findChild<QAbstractItemView*>())
        tabel->installEventFilter(this);

    auto* paneel = new QWidget(this);
    paneel->setFixedHeight(kPaneelHoogte);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->setContentsMargins(6, 4, 6, 4);
    knoppen->addStretch();
    const auto maakKnop = [paneel, knoppen](const QString& tekst, const QString& naam) {
        auto* knop = new QToolButton(paneel);
        knop->setText(tekst);
        knop->setObjectName(naam);
        knop->setMinimumWidth(80);
        // Without focus on the buttons, a click leaves the keyboard with the calendar, whose keys
        // the event filter handles.
        knop->setFocusPolicy(Qt::NoFocus);
        knoppen->addWidget(knop);
        return knop;
    };
    connect(maakKnop(QStringLiteral("Ok"), QStringLiteral("sbOk")), &QToolButton::clicked, this, &QDialog::accept);
    connect(maakKnop(QStringLiteral("Annuleren"), QStringLiteral("sbCancel")), &QToolButton::clicked, this,
            &QDialog::reject);
    layout->addWidget(paneel);
}

QDate TdlgKiesDatum::Datum() const
{
    return kalender_->selectedDate();
}

void TdlgKiesDatum::ZetDatum(const QDate& datum)
{
    kalender_->setSelectedDate(datum);
}

QDate TdlgKiesDatum::MaandVerder(const QDate& datum)
{
    const int maand = datum.month();
    const int volgende = maand == 12 ? 1 : maand + 1;
    // Normally adds the length of the current month, which keeps the day: 15 January + 31 is 15
    // February. When the next month is too short, its own length is added: 31 January + 28 is 28
    // February.
    const int dagen = MaandDagen[volgende] < datum.day() ? MaandDagen[volgende] : MaandDagen[maand];
    return datum.addDays(dagen);
}

QDate TdlgKiesDatum::MaandTerug(const QDate& datum)
{
    const int maand = datum.month();
    const int vorige = maand == 1 ? 12 : maand - 1;
    // Going back the day's own number when the previous month is too short lands on that month's
    // last day: 31 May - 31 is 30 April. Otherwise 15 May - 30 is 15 April.
    const int dagen = MaandDagen[vorige] < datum.day() ? datum.day() : MaandDagen[vorige];
    return datum.addDays(-dagen);
}

bool TdlgKiesDatum::eventFilter(QObject* object, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(object, e);
    auto* toets = static_cast<QKeyEvent*>(e);
    const bool druk = e->type() == QEvent::KeyPress;
    // Press and release of a handled key are both swallowed, so the calendar's own key handling
    // never acts on it as well.
    switch (toets->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (druk)
            accept();
        return true;
    case Qt::Key_Escape:
        if (druk)
            reject();
        return true;
    case Qt::Key_PageDown:
        if (druk)
            ZetDatum(MaandVerder(Datum()));
        return true;
    case Qt::Key_PageUp:
        if (druk)
            ZetDatum(MaandTerug(Datum()));
        return true;
    // The arrows move the date when they are released.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!druk) {
            const int stap = toets->key() == Qt::Key_Left ? -1 : toets->key() == Qt::Key_Right ? 1
                             : toets->key() == Qt::Key_Up ? -7 : 7;
            ZetDatum(Datum().addDays(stap));
        }
        return true;
    default:
        return QDialog::eventFilter(object, e);
    }
}

void TdlgKiesDatum::showEvent(QShowEvent* e)
{
    // The window takes the application's font; the client area is the calendar and the button panel.
    setFont(QApplication::font());
    // Measured after the font is set, because the size hint depends on it.
    const QSize maat = kalender_->sizeHint();
    resize(maat.width(), maat.height() + kPaneelHoogte);
    QDialog::showEvent(e);
    kalender_->setFocus();
}

bool KiesDatum(std::string& datum, int capaciteit, QWidget* eigenaar)
{
    TdlgKiesDatum dialoog(eigenaar);
    QDate start = QDate::currentDate();
    try {
        const double waarde = TekstNaarDatumTijd(datum, "");
        // Value 0 counts as no date and leaves today selected. The cast drops any part of a day:
        // 45292.75 gives 1 January 2024.
        if (waarde != 0)
            start = kNulDatum.addDays(static_cast<qint64>(waarde));
    } catch (...) {
        // No date in the text: the calendar starts today.
    }
    dialoog.ZetDatum(start);
    if (dialoog.exec() != QDialog::Accepted)
        return false;
    const double gekozen = static_cast<double>(kNulDatum.daysTo(dialoog.Datum()));
    std::string tekst = DatumTijdOpmaak("ddmmyyyy", gekozen);
    // A negative capacity means no limit; zero gives an empty text.
    if (capaciteit >= 0 && static_cast<int>(tekst.size()) > capaciteit)
        tekst.resize(static_cast<std::size_t>(capaciteit));
    datum = tekst;
    return true;
}

} // namespace halvorin
