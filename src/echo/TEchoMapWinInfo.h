#pragma once
// The measuring window that a device reports for an echo-map curve: where it starts and how wide it is, in
// samples and as distances, and its height.
//
// Each setter stores a different value (a NaN always counts as different) and marks the info changed:
// outside an update bracket OnChanged fires at once; inside one, the outermost EndUpdate fires it once.

#include "platform/Events.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <cstdint>

class TEchoMapWinInfo : public TPersistent {
public:
    // AOwner (normally the curve) only gives the info its name path.
    explicit TEchoMapWinInfo(TPersistent* AOwner)
        : FOwner(AOwner)
    {
    }
    TEchoMapWinInfo(const TEchoMapWinInfo&) = delete;
    TEchoMapWinInfo& operator=(const TEchoMapWinInfo&) = delete;

    TPersistent* GetOwner() const override { return FOwner; }

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }

    // Into another TEchoMapWinInfo: the transfer mark, the valid flag, the two indices, the two distances
    // with their unit code and the height with its unit code; then one change of the target. Any other
    // target raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    bool GetValueOkValid() const { return FValueOkValid; }
    void SetValueOkValid(bool Value);
    bool GetUplDwlChecked() const { return FUplDwlChecked; }
    void SetUplDwlChecked(bool Value);
    int32_t GetStartPozIndex() const { return FStartPozIndex; }
    void SetStartPozIndex(int32_t Value);
    int32_t GetWidthItemCount() const { return FWidthItemCount; }
    void SetWidthItemCount(int32_t Value);
    double GetStartPozDist() const { return FStartPozDist; }
    void SetStartPozDist(double Value);
    double GetWidthInDist() const { return FWidthInDist; }
    void SetWidthInDist(double Value);
    uint8_t GetDistUnitCode() const { return FDistUnitCode; }
    void SetDistUnitCode(uint8_t Value);
    double GetHeight() const { return FHeight; }
    void SetHeight(double Value);
    uint8_t GetHeightUnitCode() const { return FHeightUnitCode; }
    void SetHeightUnitCode(uint8_t Value);

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

private:
    void MarkChanged();
    template <class T> void Store(T& Field, T Value);
    void StoreFloat(double& Field, double Value);

    TPersistent* FOwner;
    TUpdateCount FUpdate;
    bool FValueOkValid = false;
    bool FUplDwlChecked = true;
    TNotifyEvent FOnChanged;
    int32_t FStartPozIndex = -1;
    int32_t FWidthItemCount = -1;
    double FStartPozDist = 0;
    double FWidthInDist = 0;
    uint8_t FDistUnitCode = 0;
    double FHeight = 0;
    uint8_t FHeightUnitCode = 0;
};
