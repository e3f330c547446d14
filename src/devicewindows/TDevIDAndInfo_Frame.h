#pragma once
// The identity frame: edits the HART identity settings every device has (polling address, tag,
// descriptor, date, message, long tag) and offers their "Refresh" buttons. The programming windows fill it
// after reads (setters from code fire nothing) and act on its change events (fired for the user's edits).

#include "devicewindows/RunWithFlag.h"
#include "platform/Events.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"

#include <QWidget>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TMySpinEdit;

using TDevAddressChangedEvent = std::function<void(TObject* Sender, uint8_t new_address)>;
using TDevStringChangedEvent = std::function<void(TObject* Sender, const QString& new_string_value)>;
using TDevDateChangedEvent = std::function<void(TObject* Sender, TDateTime new_Date)>;
using TButtonClickEvent = std::function<void(TObject* Sender)>;

class TDevIDAndInfo_Frame : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TDevIDAndInfo_Frame(QWidget* Parent = nullptr);

    uint8_t GetDevAddress() const;
    void SetDevAddress(uint8_t Value);
    uint8_t GetDevMaxPossibleAddress() const;
    void SetDevMaxPossibleAddress(uint8_t Value);
    QString GetDevTag() const;
    void SetDevTag(const QString& Value);
    QString GetDevDesctription() const;
    void SetDevDesctription(const QString& Value);
    QString GetDevMessage() const;
    void SetDevMessage(const QString& Value);
    QString GetDevLongTag() const;
    void SetDevLongTag(const QString& Value);
    TDateTime GetDevDate() const;
    // A date the picker cannot hold (before 1900, after 2100) shows the present date and time instead.
    void SetDevDate(TDateTime Value);
    bool GetDevLongTagUseable() const;
    void SetDevLongTagUseable(bool Value);

    TDevAddressChangedEvent OnDevAddressChanged;
    TDevStringChangedEvent OnDevTagChanged;
    TDevStringChangedEvent OnDevDestriptionChanged;
    TDevDateChangedEvent OnDevDateChanged;
    TDevStringChangedEvent OnDevMessageChanged;
    TDevStringChangedEvent OnDevLongTagChanged;
    TButtonClickEvent OnTagDestrDateRefreshButtonClick;
    TButtonClickEvent OnMessageRefreshButtonClick;
    TButtonClickEvent OnLongTagRefreshButtonClick;

private:
    // Writes into a control without firing its change event.
    template <class F> void Silently(F Write) { RunWithFlag(FEventChangeDisabled, Write); }
    template <class Event, class... Args> void FireChange(const Event& Handler, Args&&... Values);

    TMySpinEdit* PollingAddress;
    QLineEdit* TagEdit;
    QLineEdit* DesctriptorEdit;
    QDateTimeEdit* DateTimePicker;
    QLineEdit* MessageEdit;
    QGroupBox* DeviceLongTagGroupBox;
    QLineEdit* DeviceLongTagEdit;
    QPushButton* ReadTagAndDescriptorGomb;
    QPushButton* ReadMessageGomb;
    QPushButton* ReadDevLongTagGomb;
    bool FEventChangeDisabled = false;
};
