/*
 * Fills the dialog from its designer form and keeps one result, FDate, which each showing resets
 * to the present moment and Ok overwrites with the calendar's selection before accepting.
 */
#include "devicewindows/TDateSettingsForm.h"
#include "ui_TDateSettingsForm.h"

#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QCalendarWidget>
#include <QPushButton>

TDateSettingsForm::TDateSettingsForm(QWidget* Parent)
    : QDialog(Parent)
    , FDate(Now())
{
    setObjectName(QStringLiteral("DateSettingsForm"));
    Ui::TDateSettingsForm ui;
    ui.setupUi(this);
    MonthCalendar = ui.MonthCalendar;
    QPushButton* ok = ui.OkGomb;
    QPushButton* cancel = ui.CancelGomb;
    connect(ok, &QPushButton::clicked, this, [this] {
        const QDate date = MonthCalendar->selectedDate();
        // Only year, month and day are taken over; FDate is set before accept(), so it is ready
        // when the dialog's result reaches the caller.
        FDate = EncodeDate(date.year(), date.month(), date.day());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDateSettingsForm::showEvent(QShowEvent* Event)
{
    FDate = Now();
    MonthCalendar->setSelectedDate(QDate::currentDate());
    QDialog::showEvent(Event);
}
