#pragma once
// The shared date dialog: a month calendar with week numbers set to today when shown; "Ok" takes the
// chosen date, "Cancel" and Escape close without one.

#include "platform/TDateTime.h"

#include <QDialog>

class QCalendarWidget;

class TDateSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TDateSettingsForm(QWidget* Parent = nullptr);

    // The date taken with "Ok" (today's date and time before any).
    TDateTime GetDate() const { return FDate; }
    QCalendarWidget* Calendar() const { return MonthCalendar; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QCalendarWidget* MonthCalendar;
    TDateTime FDate;
};
