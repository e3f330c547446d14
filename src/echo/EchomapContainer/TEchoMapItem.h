#pragma once
// One echo point of the generic engine's echo map (TEchoMapHolder): a number, a distance and an amplitude
// with their unit texts and HART unit codes, the list position of the selected peak, a status text, a
// value-valid flag, a selection mark and the time of the last change.
//
// A point belongs to at most one holder, which makes, owns and frees it (Add, Insert, DelItem and the like,
// with their add, insert and delete notifications; a deleted point reports its former position). Every change
// runs the point's change step: the holder takes the point's time stamp, a selection change goes to the
// holder's links, the holder reports the point changed, then the point's own OnDataChanged. Inside the
// point's update bracket changes are only marked, and the outermost EndUpdate reports one change (kind 0).
//
// While unit texts follow unit codes, the texts are the older HART unit-code list's texts of the codes and
// cannot be written directly.

#include "echo/EchomapContainerTypes.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <QString>

class TEchoMapHolder;

namespace EchomapContainer {

class TEchoMapItem : public TPersistent {
public:
    // The amplitude unit a new point starts with: the code whose text is "dB".
    static constexpr uint8_t DefaultAmplUnitCode = 244;

    // A point of no holder; the holder makes its own points.
    TEchoMapItem() = default;
    TEchoMapItem(const TEchoMapItem&) = delete;
    TEchoMapItem& operator=(const TEchoMapItem&) = delete;

    // Onto another point: number, values, unit texts and codes, peak, status, valid and selected flags and
    // the time stamp, then one change (kind 0) of Dest. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;
    TPersistent* GetOwner() const override;
    // "<holder name path>[position]", or the class name without a holder.
    QString GetNamePath() const override;

    TEchoMapHolder* GetEchoMapHolder() const { return FEchoMapHolder; }
    // Position in the holder, -1 without one; writing moves the point (clamped to the list) and reports
    // kind 0 when the position differs.
    int GetIndex() const;
    void SetIndex(int Value);

    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);
    int32_t GetIndexSPeak() const { return FIndexSPeak; }
    void SetIndexSPeak(int32_t Value);
    float GetDistValue() const { return FDistValue; }
    // A changed value (NaN counts as changed) also marks the point valid.
    void SetDistValue(float Value);
    const QString& GetDistUnitStr() const { return FDistUnitStr; }
    // Ignored while unit texts follow codes.
    void SetDistUnitStr(const QString& Value);
    uint8_t GetDistUnitCode() const { return FDistUnitCode; }
    void SetDistUnitCode(uint8_t Value);
    float GetAmplValue() const { return FAmplValue; }
    void SetAmplValue(float Value);
    const QString& GetAmplUnitStr() const { return FAmplUnitStr; }
    void SetAmplUnitStr(const QString& Value);
    uint8_t GetAmplUnitCode() const { return FAmplUnitCode; }
    void SetAmplUnitCode(uint8_t Value);
    // Text and code in one bracket: one change of the unit's kind at its end.
    void SetDistUnit(const QString& DistUnitStr, uint8_t DistUnitCode);
    void SetAmplUnit(const QString& AmplUnitStr, uint8_t AmplUnitCode);
    const QString& GetStatus() const { return FStatus; }
    void SetStatus(const QString& Value);
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool Value);
    bool GetValueValidOk() const { return FValidValue; }
    void SetValueValidOk(bool Value);
    TDateTime GetLastChangedTime() const { return FLastChangedTimeStamp; }

    // IndexSPeak is set and names this point's own position.
    bool IsSelectedPeak() const;
    // True marks this point's position as the peak, false clears it; nothing when already so.
    void SetSelectedPeak(bool aPeakSelected);

    bool GetAutoUnitByUnitCodeOn() const { return FAutoUnitByUnitCodeOn; }
    // Switching on first sets each unit text whose code is not 0 from the code, then stores the switch.
    void SetAutoUnitByUnitCodeOn(bool Value);

    // Distance 0 with no unit, amplitude 0 in "dB" (244), no peak, no status, not selected, not valid;
    // reports kind 0.
    void ResetValues();

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }
    TEchoMapDataChangedEvent GetOnDataChanged() const { return FOnChanged; }
    void SetOnDataChanged(TEchoMapDataChangedEvent Value) { FOnChanged = std::move(Value); }

private:
    friend class ::TEchoMapHolder;
    void Changed(TEchoMapItemChange Kind);

    TEchoMapHolder* FEchoMapHolder = nullptr;
    TUpdateCount FUpdate;
    TEchoMapDataChangedEvent FOnChanged;
    int32_t FNoIndex = -1;
    float FDistValue = 0;
    QString FDistUnitStr;
    uint8_t FDistUnitCode = 0;
    float FAmplValue = 0;
    QString FAmplUnitStr = QStringLiteral("dB");
    uint8_t FAmplUnitCode = DefaultAmplUnitCode;
    int32_t FIndexSPeak = -1;
    QString FStatus;
    bool FValidValue = false;
    bool FSelected = false;
    TDateTime FLastChangedTimeStamp = 0;
    bool FAutoUnitByUnitCodeOn = false;
};

} // namespace EchomapContainer
