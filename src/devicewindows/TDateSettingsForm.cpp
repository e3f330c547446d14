#include "devicewindows/TDateSettingsForm.h"

#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDateSettingsForm::TDateSettingsForm(QWidget* Parent)
    : QDialog(Parent)
    , MonthCalendar(new QCalendarWidget(this))
    , FDate(Now())
{
    setObjectName(QStringLiteral("DateSettingsForm"));
    setWindowTitle(tr("Date"));
    MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
    MonthCalendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("OkGomb"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelGomb"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        const QDate date = MonthCalendar->selectedDate();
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
