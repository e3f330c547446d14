/*
 * Connects the identity controls to value getters and setters and turns edits into events for the
 * owner. No value is cached: getters read the controls, and value setters write to them inside
 * Silently. While such a write runs, FEventChangeDisabled is up and FireChange drops the signal
 * that the control emits; an edit by the user finds the flag down and reaches the owner's handler.
 * The refresh buttons bypass this flag and only pass the click on.
 */
#include "devicewindows/TDevIDAndInfo_Frame.h"
#include "ui_TDevIDAndInfo_Frame.h"

#include "devicewindows/rules/DateEditFormat.h"
#include "platform/FormatSettings.h"

#include "devicewindows/PackedASCIIEdit.h"

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/RunWithFlag.h"
#include "platform/Clock.h"
#include "platform/TDateTime.h"

#include <QDateTimeEdit>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

const QDateTime IdentityFramePickerMin(QDate(1900, 1, 1), QTime(0, 0));
const QDateTime IdentityFramePickerMax(QDate(2100, 1, 1), QTime(0, 0));
// Far beyond the picker's range on either side, still a whole number of days a conversion can hold.
constexpr double MaxPickerDays = 1e6;

} // namespace

TDevIDAndInfo_Frame::TDevIDAndInfo_Frame(QWidget* Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("TDevIDAndInfo_Frame"));
    // The Ui struct only carries pointers. The widgets are children of this frame, so the members
    // stay valid after the struct goes out of scope.
    Ui::TDevIDAndInfo_Frame ui;
    ui.setupUi(this);
    PollingAddress = ui.PollingAddress;
    TagEdit = ui.TagEdit;
    DesctriptorEdit = ui.DesctriptorEdit;
    DateTimePicker = ui.DateTimePicker;
    MessageEdit = ui.MessageEdit;
    DeviceLongTagGroupBox = ui.DeviceLongTagGroupBox;
    DeviceLongTagEdit = ui.DeviceLongTagEdit;
    ReadTagAndDescriptorGomb = ui.ReadTagAndDescriptorGomb;
    ReadMessageGomb = ui.ReadMessageGomb;
    ReadDevLongTagGomb = ui.ReadDevLongTagGomb;
    // HART sends these three as packed ASCII, a six-bit character set without lower-case letters.
    // The long tag is Latin-1 text and so stays out of the list.
    for (QLineEdit* packed : { TagEdit, DesctriptorEdit, MessageEdit })
        MakePackedASCIIEdit(packed);
    PollingAddress->SetMinValue(0);
    // 0 to 15 is the polling range up to HART 5; for later revisions, which reach 63, the owner
    // can raise the limit with SetDevMaxPossibleAddress.
    PollingAddress->SetMaxValue(15);
    DateTimePicker->setDateTimeRange(IdentityFramePickerMin, IdentityFramePickerMax);
    // Dates read as the device list writes them.
    DateTimePicker->setDisplayFormat(
        DateEditDisplayFormat(DefaultFormatSettings().ShortDateFormat, DefaultFormatSettings().DateSeparator));

    // A new number in the field, not every text: an emptied or unreadable address proposes none, nor does
    // leaving the field, which shows the address it held again.
    PollingAddress->SetOnChange([this](TObject*) { FireChange(OnDevAddressChanged, GetDevAddress()); });
    connect(TagEdit, &QLineEdit::textChanged, this, [this](const QString& Text) { FireChange(OnDevTagChanged, Text); });
    connect(DesctriptorEdit, &QLineEdit::textChanged, this,
        [this](const QString& Text) { FireChange(OnDevDestriptionChanged, Text); });
    connect(
        DateTimePicker, &QDateTimeEdit::dateTimeChanged, this, [this] { FireChange(OnDevDateChanged, GetDevDate()); });
    connect(MessageEdit, &QLineEdit::textChanged, this,
        [this](const QString& Text) { FireChange(OnDevMessageChanged, Text); });
    connect(DeviceLongTagEdit, &QLineEdit::textChanged, this,
        [this](const QString& Text) { FireChange(OnDevLongTagChanged, Text); });
    connect(ReadTagAndDescriptorGomb, &QPushButton::clicked, this,
        [this] { CallEvent(OnTagDestrDateRefreshButtonClick, this); });
    connect(ReadMessageGomb, &QPushButton::clicked, this, [this] { CallEvent(OnMessageRefreshButtonClick, this); });
    connect(ReadDevLongTagGomb, &QPushButton::clicked, this, [this] { CallEvent(OnLongTagRefreshButtonClick, this); });

    FEventChangeDisabled = false;
    Silently([&] { DateTimePicker->setDateTime(DateTimeToQt(Now())); });
}

// An unset handler is skipped, so an owner binds only the events it needs. The template's body can
// stand in this source file because it is private and its calls are here.
template <class Event, class... Args> void TDevIDAndInfo_Frame::FireChange(const Event& Handler, Args&&... Values)
{
    if (Handler && !FEventChangeDisabled)
        Handler(this, std::forward<Args>(Values)...);
}

uint8_t TDevIDAndInfo_Frame::GetDevAddress() const
{
    // The narrowing loses nothing: the minimum is 0 and the maximum is set from a uint8_t.
    return static_cast<uint8_t>(PollingAddress->GetValue());
}

void TDevIDAndInfo_Frame::SetDevAddress(uint8_t Value)
{
    Silently([&] { PollingAddress->SetValue(Value); });
}

uint8_t TDevIDAndInfo_Frame::GetDevMaxPossibleAddress() const
{
    return static_cast<uint8_t>(PollingAddress->GetMaxValue());
}

void TDevIDAndInfo_Frame::SetDevMaxPossibleAddress(uint8_t Value)
{
    // Should a new limit alter the number shown, that counts as a change from code and raises no
    // event.
    Silently([&] { PollingAddress->SetMaxValue(Value); });
}

QString TDevIDAndInfo_Frame::GetDevTag() const
{
    return TagEdit->text();
}

void TDevIDAndInfo_Frame::SetDevTag(const QString& Value)
{
    Silently([&] { TagEdit->setText(Value); });
}

QString TDevIDAndInfo_Frame::GetDevDesctription() const
{
    return DesctriptorEdit->text();
}

void TDevIDAndInfo_Frame::SetDevDesctription(const QString& Value)
{
    Silently([&] { DesctriptorEdit->setText(Value); });
}

QString TDevIDAndInfo_Frame::GetDevMessage() const
{
    return MessageEdit->text();
}

void TDevIDAndInfo_Frame::SetDevMessage(const QString& Value)
{
    Silently([&] { MessageEdit->setText(Value); });
}

QString TDevIDAndInfo_Frame::GetDevLongTag() const
{
    return DeviceLongTagEdit->text();
}

void TDevIDAndInfo_Frame::SetDevLongTag(const QString& Value)
{
    Silently([&] { DeviceLongTagEdit->setText(Value); });
}

TDateTime TDevIDAndInfo_Frame::GetDevDate() const
{
    return DateTimeFromQt(DateTimePicker->dateTime());
}

void TDevIDAndInfo_Frame::SetDevDate(TDateTime Value)
{
    // The device's wall time as it is, whatever this computer's time zone did since 1899 (a count of
    // milliseconds from then in local time moved dates by a day where the zone's offset changed). A date
    // outside the picker's range, or none, shows now.
    QDateTime value = std::isfinite(Value) && std::fabs(Value) < MaxPickerDays ? DateTimeToQt(Value) : QDateTime();
    // Catches what the day test lets through: 0 is 30 December 1899, below the minimum, and 200000
    // falls in 2447, above the maximum. NaN, infinity and huge values arrive as an invalid
    // QDateTime. Without this check the picker would clamp to its nearest limit and show a false
    // date.
    if (!value.isValid() || value < IdentityFramePickerMin || value > IdentityFramePickerMax)
        value = DateTimeToQt(Now());
    Silently([&] { DateTimePicker->setDateTime(value); });
}

bool TDevIDAndInfo_Frame::GetDevLongTagUseable() const
{
    // isHidden tells whether the group itself was hidden; isVisible would also be false while the
    // frame or its window is not yet shown.
    return !DeviceLongTagGroupBox->isHidden();
}

void TDevIDAndInfo_Frame::SetDevLongTagUseable(bool Value)
{
    // Hides or shows the group only; the text stays, and GetDevLongTag still returns it.
    DeviceLongTagGroupBox->setVisible(Value);
}
