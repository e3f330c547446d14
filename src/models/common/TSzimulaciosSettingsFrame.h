#pragma once
// The simulation settings of a device: the mode (P84) and its cycle time (P85), lower and upper values (P86,
// P87) and, where the model has it, the overall time (P88). The mode items are caption-value lines
// ("Off=0"): the list shows the captions, the frame reads the values. The value edits are enabled exactly
// while a mode other than off is chosen. The frame reports only which value the user edited (its setters
// report nothing): the owning window reads the values when the user starts or stops the simulation, and
// offers the start only once each was read from the device or typed. A value the user typed stays as typed
// until the window sends it (TypedValuesSent), stops the simulation or the user lets it go for a read
// (AskBeforeDeviceRead): what the device reports meanwhile (a reply, a refresh of the parameter list, a
// change of user level) fills only the values the user left.

#include "devicewindows/rules/GenericPrgWindowRules.h"

#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class TSzimulaciosSettingsFrame;
}

class TSzimulaciosSettingsFrame : public QWidget {
    Q_OBJECT
public:
    // The values in the order the devices number their parameters (P84 onwards).
    enum TSimValue { SimModeValue, SimCycleTimeValue, SimLowerValue, SimUpperValue, SimOverAllTimeValue };

    explicit TSzimulaciosSettingsFrame(QWidget* Parent = nullptr);
    ~TSzimulaciosSettingsFrame() override;

    // The mode list ("Off=0", "Triangle wave=1", "Fix value (P86)=2" by default).
    void SetModeItems(const QStringList& Items);
    // A mode chosen whose value is neither -1 (nothing chosen) nor 0 (off).
    bool IsSimModeOn() const;
    // The chosen item's value; -1 when nothing is chosen.
    int GetSimMode() const;
    // Selects the item with that value (none when no item has it), then enables the value edits.
    void SetSimMode(int Value);
    int GetSimCycleTime() const;
    void SetSimCycleTime(int Value);
    // The cycle time the edit takes (the parameter's range; 0 to 999 until a window sets it).
    void SetSimCycleTimeRange(int Min, int Max);
    float GetSimLowerValue() const;
    void SetSimLowerValue(float Value);
    float GetSimUpperValue() const;
    void SetSimUpperValue(float Value);
    int GetSimOverAllTime() const;
    void SetSimOverAllTime(int Value);
    // The unit behind the lower and the upper value; reading gives the lower value's.
    QString GetSimParamsUnitsStr() const;
    void SetSimParamsUnitsStr(const QString& Value);
    bool GetOverAllTimeEditVisible() const;
    void SetOverAllTimeEditVisible(bool Value);
    // Value (a TSimValue) was just set from what the engine holds: it counts for the start exactly when
    // the device gave it.
    void SetValueFromDevice(int Value, bool FromDevice);
    // Value (a TSimValue) as the engine holds it (DeviceValue; FromDevice: the device gave it), unless the
    // user typed it and it has not been sent; the whole-number fields take it truncated.
    void ShowDeviceValue(int Value, double DeviceValue, bool FromDevice);
    // The user typed Value and the window has not sent it yet.
    bool IsTyped(int Value) const { return FTyped.contains(Value); }
    // The window sent the values as they stand: the device's reports fill every field again.
    void TypedValuesSent() { FTyped.clear(); }
    // Before the window reads the device's values: over values the user typed and has not sent it asks, as
    // the window's Refresh does, whether to discard them. Yes: the read fills every field; No: the typed
    // values stay.
    void AskBeforeDeviceRead();
    // The window stopped the simulation: the fields show what the device reports, the typed values go.
    void SimulationStopped() { FTyped.clear(); }
    // Every value the start sends was read from the device or typed by the user.
    bool ValuesKnown() const;
    // The window's button that starts the simulation with these values: enabled exactly while ValuesKnown.
    void SetStartButton(QPushButton* Button);

signals:
    // The user changed the value Value (a TSimValue); it now counts as known.
    void ValueEdited(int Value);

private:
    void UpdateEditsEnabled();
    void UpdateStartButton();
    // Runs Write as the window's own setting of a value: no ValueEdited.
    template <class F> void Setting(F Write);

    std::unique_ptr<Ui::TSzimulaciosSettingsFrame> ui;
    bool FSetting = false;
    // The values the start sends; the overall time counts only where the model has it.
    TWriteGroup FKnown { 5 };
    // The values typed and not sent yet.
    QSet<int> FTyped;
    QPointer<QPushButton> FStartButton;
};
