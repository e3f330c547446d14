#pragma once
// A store with a K700 threshold curve descriptor whose threshold map is rebuilt by the K700 map builder,
// as the device object does, over an LF map of 100 samples 0.1 m apart. Counts the recalculations.

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapItems.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdMapItems.h"
#include "platform/OwnedObject.h"
#include "support/K700ThresholdPoints.h"

class K700ThresholdStore {
public:
    static constexpr double Step = K700ThresholdPoints::Step;

    K700ThresholdStore()
    {
        Store.SetThresholdCurveDescriptorSettings(Descriptor.get());
        K700ThresholdPoints::FillEchoMap(*Store.GetLFEchoMap());
        Store.GetThresholdMap()->SetShowInhibitItems(false);
        Set().SetValid(true);
        Set().GetMainThresholdSettings()->SetValid(true);
        Set().GetMaskThresholdSettings()->SetValid(true);
        K700ThresholdPoints::FillSet(Set());
        Store.OnStartReCalcThreholdMaps = [this](TObject*) { Rebuild(); };
    }

    TTHSettingsType& Set() { return *Descriptor->GetUserSettingsSet(); }
    TThresholdSettingsItem& Main(int i) { return K700ThresholdPoints::MainItem(Set(), i); }
    TThresholdSettingsItem& Mask(int i) { return K700ThresholdPoints::MaskItem(Set(), i); }
    TThresholdMapItems& Map() { return *Store.GetThresholdMap(); }

    void SetMain(int i, double aDistance, uint16_t aAD) { K700ThresholdPoints::SetMain(Set(), i, aDistance, aAD); }
    void SetMask(int i, double aDistance, double aWidth, uint16_t aAD)
    {
        K700ThresholdPoints::SetMask(Set(), i, aDistance, aWidth, aAD);
    }

    // What the device object does on a recalculation request.
    void Rebuild()
    {
        ++Recalculations;
        int32_t maxAD = -1;
        TK700ThresholdMapInput input;
        input.EchoMap = Store.GetLFEchoMap();
        input.UserSet = &Set();
        input.ThresholdMap = Store.GetThresholdMap();
        input.MaxPossibleADValue = &maxAD;
        K700ThresholdPoints::SetGeometry(input);
        BuildK700ThresholdMapItems(input);
    }

    // The index of the map item of a group and type, -1 when there is none.
    int IndexOf(int32_t aGroup, int32_t aType)
    {
        const TThresholdMapItem* item = Map().GetItemByGroupIDAndTypeID(aGroup, aType);
        return item ? item->GetIndex() : -1;
    }

    TOwnedObject<TThresholdCurveDescriptorSettings> Descriptor { MakeOwnedObject<TThresholdCurveDescriptorSettings>(
        nullptr) };
    TEchoInfoStorageHolder Store { nullptr };
    int Recalculations = 0;
};
