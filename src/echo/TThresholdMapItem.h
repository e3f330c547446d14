#pragma once
// One point of the threshold curve as the echo window draws it: a distance and an amplitude with units (as
// an echo-map point), a visibility switch, a group and a type number chosen by the device-specific builder,
// the limits within which the chart editor may move the point, and a link to the threshold settings point
// it stands for.
//
// The link: the chart point follows its settings point through a link of its own. It takes over the
// settings point's Locked when that changes, and its own Locked is written through to the settings point.
// A settings point that is freed first simply unlinks itself. Linking copies the settings point's TSItemID
// and Locked without a change notification.

#include "echo/TEchoCurvePoint.h"
#include "echo/TThresholdSettingsItem.h"
#include "foundation/WeakRef.h"

#include <memory>

class TThresholdMapItem : public TEchoCurvePoint {
public:
    TThresholdMapItem();
    ~TThresholdMapItem() override;

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { Store(FVisible, Value); }
    int32_t GetGroupID() const { return FGroupID; }
    void SetGroupID(int32_t Value) { Store(FGroupID, Value); }
    int32_t GetTypeID() const { return FTypeID; }
    void SetTypeID(int32_t Value) { Store(FTypeID, Value); }

    // The linked settings point (null when none, or once it has been freed).
    TThresholdSettingsItem* GetThresholdSettingsItem() const { return FThresholdSettingsItem.Get(); }
    // Unlinks from the old settings point and links to Value (null only unlinks).
    void SetThresholdSettingsItem(TThresholdSettingsItem* Value);
    int32_t GetThreholdSettingsItemID() const { return FThreholdSettingsItemID; }
    void SetThreholdSettingsItemID(int32_t Value) { Store(FThreholdSettingsItemID, Value); }
    bool GetEditableThisPoint() const { return FEditableThisPoint; }
    void SetEditableThisPoint(bool Value) { Store(FEditableThisPoint, Value); }
    // Reads the linked settings point's Locked first, when there is one.
    bool GetLocked() const;
    // Stores a different value, writes it into the linked settings point and reports a change.
    void SetLocked(bool Value);

    double GetXAxisMovableMinValue() const { return FXAxisMovableMinValue; }
    void SetXAxisMovableMinValue(double Value) { StoreFloat(FXAxisMovableMinValue, Value); }
    double GetXAxisMovableMaxValue() const { return FXAxisMovableMaxValue; }
    void SetXAxisMovableMaxValue(double Value) { StoreFloat(FXAxisMovableMaxValue, Value); }
    bool GetXAxisCheckOn() const { return FXAxisCheckOn; }
    void SetXAxisCheckOn(bool Value) { Store(FXAxisCheckOn, Value); }
    double GetYAxisMovableMinValue() const { return FYAxisMovableMinValue; }
    void SetYAxisMovableMinValue(double Value) { StoreFloat(FYAxisMovableMinValue, Value); }
    double GetYAxisMovableMaxValue() const { return FYAxisMovableMaxValue; }
    void SetYAxisMovableMaxValue(double Value) { StoreFloat(FYAxisMovableMaxValue, Value); }
    bool GetYAxisCheckOn() const { return FYAxisCheckOn; }
    void SetYAxisCheckOn(bool Value) { Store(FYAxisCheckOn, Value); }

    // True while the axis check is off; otherwise whether Min <= value <= Max (a NaN passes).
    bool IsThisXValueInLimit(double aXValue) const;
    bool IsThisYValueInLimit(double aYValue) const;
    bool IsThisValuesInLimit(double aXValue, double aYValue) const;
    // False when the axis check is on and its two limits are equal; otherwise not locked (the point's own
    // flag as last stored).
    bool IsXAxisMovable() const;
    bool IsYAxisMovable() const;

    // Into another TThresholdMapItem: visibility, group, type, amplitude and distance with their units and
    // valid flag, the settings point's identifier, the link (the target links to the same settings point),
    // editability, the axis checks and limits and Locked as read; then ADValue, the value-ok flag and the
    // time stamps with one change of the target.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    // Unlinks before the point goes.
    void DoDestroy() override;

private:
    void StoreFloat(double& Field, double Value);
    void SettingsItemChanged();
    static bool InLimit(bool CheckOn, double Min, double Max, double Value);

    bool FVisible = true;
    int32_t FGroupID = -1;
    int32_t FTypeID = -1;
    TWeakRef<TThresholdSettingsItem> FThresholdSettingsItem;
    std::unique_ptr<TThresholdSettingsItemEventLink> FThresholdSettingsItemEventLink;
    int32_t FThreholdSettingsItemID = -1;
    bool FEditableThisPoint = false;
    double FXAxisMovableMinValue = -1.0;
    double FXAxisMovableMaxValue = -1.0;
    bool FXAxisCheckOn = false;
    double FYAxisMovableMinValue = -1.0;
    double FYAxisMovableMaxValue = -1.0;
    bool FYAxisCheckOn = false;
    // The reader keeps the settings point's flag here.
    mutable bool FLockedOn = false;
};
