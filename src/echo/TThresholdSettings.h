#pragma once
// A component that owns one list of threshold settings points (TThresholdSettingsItems) and brackets its
// change notification, with the range of AddOffsetValueToAllItemADAmpl and the list's XML form.
//
// Every change of the list marks the component changed and fires its OnChanged, unless a component bracket
// is open; then the outermost EndUpdate fires it once. The component bracket does not bracket the list: the
// list's own listeners still hear every change.
//
// XML form of a list, in the element the caller supplies (attributes in this order): "RecordNumber",
// "Valid", "MaxADAmplValue", "MinADAmplValue", and a child "ItemsData" with one "Item" element per point,
// each with the point's attributes and a "LimitSettings" child with its thirty-two limits. Integers are
// decimal, Booleans "true"/"false", decimal numbers in the general form with the caller's decimal separator
// (the echo documents use ".").

#include "echo/TThresholdSettingsItems.h"
#include "foundation/TMyBaseComponent.h"
#include "platform/TUpdateCount.h"
#include "platform/TXmlNode.h"

#include <QChar>

#include <memory>

class TThresholdSettings : public TMyComponent {
public:
    explicit TThresholdSettings(TComponent* AOwner);
    ~TThresholdSettings() override;

    // From another TThresholdSettings: Valid, a copy of the list and MaxADAmplValue (MinADAmplValue is not
    // copied). Other sources as the platform's assignment.
    void Assign(TPersistent* Source) override;

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }

    // Inside one component bracket, for every point in list order: ADCValue + aNewOffsetValue, held within
    // MinADAmplValue .. MaxADAmplValue, written through the point's range check (which may refuse it). True
    // when the list has at least one point.
    bool AddOffsetValueToAllItemADAmpl(int32_t aNewOffsetValue);

    // Writes aSaveItems (normally the own list) and the component's Valid, MaxADAmplValue and MinADAmplValue
    // into aXmlRootItem. True when every point was written; true as well when some but not all were, with
    // "RecordNumber" then telling how many; false for a null node or list, or when no point of a non-empty
    // list could be written.
    bool GetThresholdSettingsItemsValuesInXmlNode(
        TXmlNode aXmlRootItem, TThresholdSettingsItems* aSaveItems, QChar DecimalSeparator = u'.');
    // Reads aXmlRootItem into aLoadItems and the header values into the component. Without aCopyDataToDirect
    // the list is emptied and every point appended (within the list's adding lock and maximum); with it each
    // point is copied into the point with the same TSItemID (points without one are skipped). True when every
    // element was read and the number of points taken equals "RecordNumber"; AktLoadedItemCount then tells
    // how many were taken. A missing or malformed header, a missing "ItemsData", an element that is no point
    // or a count that does not match give false and change nothing: neither the list nor the component's
    // values, and AktLoadedItemCount is -1. A point attribute that is missing leaves that field at a new point's
    // value; one that does not convert gives -1 for "Tag", "TSItemID" and "ThGroupID" and off for "Enabled",
    // "ValueOkValid" and "Locked", and fails the read for every other attribute (a value out of its field's
    // range, such as "ADCValue" 70000, does not convert). The limits are read up to the first one that is
    // missing or does not convert. A point whose values lie outside its own limits, or that holds a number a
    // single cannot hold, fails the read as well. LastLoadErrorText tells which point and value failed.
    bool LoadThresholdSettingsItemsValuesFromXmlNode(TXmlNode aXmlRootItem, TThresholdSettingsItems* aLoadItems,
        bool aCopyDataToDirect, QChar DecimalSeparator = u'.');

    // The list's Enabled (false without a list).
    bool GetEnabled() const { return FThresholdSettingsItems && FThresholdSettingsItems->GetEnabled(); }
    void SetEnabled(bool Value);
    bool GetValid() const { return FValid; }
    void SetValid(bool Value) { FValid = Value; }
    TThresholdSettingsItems* GetThresholdSettingsItems() const { return FThresholdSettingsItems.get(); }
    // Copies Value into the owned list; nothing for the owned list itself.
    void SetThresholdSettingsItems(TThresholdSettingsItems* Value);
    int32_t GetMinADAmplValue() const { return FMinADAmplValue; }
    void SetMinADAmplValue(int32_t Value) { FMinADAmplValue = Value; }
    int32_t GetMaxADAmplValue() const { return FMaxADAmplValue; }
    void SetMaxADAmplValue(int32_t Value) { FMaxADAmplValue = Value; }
    // The number of points the last XML load took; -1 when it failed.
    int32_t GetAktLoadedItemCount() const { return FAktLoadedItemCount; }
    // Why the last XML load refused a point; empty when it did not (or failed for another reason).
    const QString& GetLastLoadErrorText() const { return FLastLoadErrorText; }

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

private:
    void ListChanged();

    std::unique_ptr<TThresholdSettingsItems> FThresholdSettingsItems;
    // The component hears its list through a link of its own, so the list's single-cast events stay free for
    // its other users.
    std::unique_ptr<TThresholdSettingsItemsEventLink> FListLink;
    bool FValid = false;
    TUpdateCount FUpdate;
    TNotifyEvent FOnChanged;
    int32_t FMinADAmplValue = 0;
    int32_t FMaxADAmplValue = 4096;
    int32_t FAktLoadedItemCount = 0;
    QString FLastLoadErrorText;
};
