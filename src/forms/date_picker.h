#pragma once

// The date picker "Kies datum": a month calendar with "Ok" and "Annuleren". The date travels as the
// program's "ddmmyyyy" text.

#include <QDate>
#include <QDialog>

#include <string>

class QCalendarWidget;

namespace halvorin {

class TdlgKiesDatum : public QDialog {
public:
    explicit TdlgKiesDatum(QWidget* eigenaar = nullptr);

    QCalendarWidget* MonthCalendar1() const { return kalender_; }
    QDate Datum() const;
    void ZetDatum(const QDate& datum);

    // A month forward (PgDn) or back (PgUp) from the date, by the days of the month table (February 28).
    static QDate MaandVerder(const QDate& datum);
    static QDate MaandTerug(const QDate& datum);

protected:
    bool eventFilter(QObject* object, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QCalendarWidget* kalender_ = nullptr;
};

// Lets the user choose a date. The calendar starts at the date of the text (6 or 8 digits; today when it
// is no date). On "Ok" the date is written as "ddmmyyyy" cut to the capacity and true is returned; on
// cancel the text is unchanged.
bool KiesDatum(std::string& datum, int capaciteit, QWidget* eigenaar = nullptr);

} // namespace halvorin
