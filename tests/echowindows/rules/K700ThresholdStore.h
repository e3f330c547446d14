#pragma once
// A store with a K700 threshold curve descriptor whose threshold map is rebuilt by the K700 map builder,
// as the device object does, over an LF map of 100 samples 0.1 m apart. Counts the recalculations.

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapItems.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdMapItems.h"
#include "models/k700/K700ThresholdMapBuilder.h"
#include "platform/OwnedObject.h"

#include <cmath>

class K700ThresholdStore {
public:
    static constexpr double Step = 0.1;

    K700ThresholdStore()
    {
        Store.SetThresholdCurveDescriptorSettings(Descriptor.get());
        TEchoMapItems& lf = *Store.GetLFEchoMap();
        lf.SetDistAndAmplUnit("m", 45, "dB", 244);
        for (int i = 0; i < 100; ++i)
            lf.AddNewItem(uint16_t(300), i * Step, 0.0);
        Store.GetThresholdMap()->SetShowInhibitItems(false);
        Set().SetValid(true);
        Set().GetMainThresholdSettings()->SetValid(true);
        Set().GetMaskThresholdSettings()->SetValid(true);
        SetMain(0, 1.0, 800);
        SetMain(1, 5.0, 400);
        SetMain(2, 8.0, 200);
        for (int i = 0; i < 4; ++i) {
            Mask(i).SetEnabled(false);
            Mask(i).SetValueOkValid(false);
        }
        Store.OnStartReCalcThreholdMaps = [this](TObject*) { Rebuild(); };
    }

    TTHSettingsType& Set() { return *Descriptor->GetUserSettingsSet(); }
    TThresholdSettingsItem& Main(int i)
    {
        return *Set().GetMainThresholdSettings()->GetThresholdSettingsItems()->GetItem(i);
    }
    TThresholdSettingsItem& Mask(int i)
    {
        return *Set().GetMaskThresholdSettings()->GetThresholdSettingsItems()->GetItem(i);
    }
    TThresholdMapItems& Map() { return *Store.GetThresholdMap(); }

    void SetMain(int i, double aDistance, uint16_t aAD)
    {
        TThresholdSettingsItem& item = Main(i);
        item.SetDistValue(aDistance);
        item.SetDistValueUnitCode(45);
        item.SetADCValue(aAD);
        item.SetDistCoarse(static_cast<uint16_t>(std::lround(aDistance / Step)));
        item.SetEnabled(true);
        item.SetValueOkValid(true);
        item.SetModified(false);
    }
    void SetMask(int i, double aDistance, double aWidth, uint16_t aAD)
    {
        TThresholdSettingsItem& item = Mask(i);
        item.SetDistValue(aDistance);
        item.SetDistValueUnitCode(45);
        item.SetDistWidthValue(aWidth);
        item.SetADCValue(aAD);
        item.SetDistCoarse(static_cast<uint16_t>(std::lround(aDistance / Step)));
        item.SetWidthCoarse(static_cast<uint16_t>(std::lround(aWidth / Step)));
        item.SetEnabled(true);
        item.SetValueOkValid(true);
        item.SetModified(false);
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
        input.SampleDistance = [](int32_t i) { return i * Step; };
        input.DistanceToSampleIndex = [](double d, uint8_t) { return static_cast<int32_t>(std::lround(d / Step)); };
        input.WidthToSampleCount = [](double w, uint8_t) { return static_cast<int32_t>(std::trunc(w / Step + 1e-9)); };
        input.SampleCountToWidth = [](int32_t n, uint8_t) { return n * Step; };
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
