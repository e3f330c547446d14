#pragma once
// The K700 threshold set the map builder's and the echo diagram's tests share: an LF echo map of 100
// samples 0.1 m apart, three main points (1 m/800, 5 m/400, 8 m/200) and four unused masks, with the
// sample geometry the builder needs.

#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "models/k700/engine/K700ThresholdMapBuilder.h"

#include <cmath>

namespace K700ThresholdPoints {

inline constexpr double Step = 0.1;

inline void FillEchoMap(TEchoMapItems& Map)
{
    Map.SetDistAndAmplUnit("m", 45, "dB", 244);
    for (int i = 0; i < 100; ++i)
        Map.AddNewItem(uint16_t(300), i * Step, 0.0);
}

inline TThresholdSettingsItem& MainItem(TTHSettingsType& Set, int i)
{
    return *Set.GetMainThresholdSettings()->GetThresholdSettingsItems()->GetItem(i);
}

inline TThresholdSettingsItem& MaskItem(TTHSettingsType& Set, int i)
{
    return *Set.GetMaskThresholdSettings()->GetThresholdSettingsItems()->GetItem(i);
}

// A point as the device gives it: valid, enabled, unedited, its coarse values on the sample grid.
inline void SetPoint(TThresholdSettingsItem& Item, double aDistance, uint16_t aAD)
{
    Item.SetDistValue(aDistance);
    Item.SetDistValueUnitCode(45);
    Item.SetADCValue(aAD);
    Item.SetDistCoarse(static_cast<uint16_t>(std::lround(aDistance / Step)));
    Item.SetEnabled(true);
    Item.SetValueOkValid(true);
    Item.SetModified(false);
}

inline void SetMain(TTHSettingsType& Set, int i, double aDistance, uint16_t aAD)
{
    SetPoint(MainItem(Set, i), aDistance, aAD);
}

inline void SetMask(TTHSettingsType& Set, int i, double aDistance, double aWidth, uint16_t aAD)
{
    TThresholdSettingsItem& item = MaskItem(Set, i);
    item.SetDistWidthValue(aWidth);
    item.SetWidthCoarse(static_cast<uint16_t>(std::lround(aWidth / Step)));
    SetPoint(item, aDistance, aAD);
}

// The three main points; the masks off and not valid, so the list's order keeps the used ones first.
inline void FillSet(TTHSettingsType& Set)
{
    SetMain(Set, 0, 1.0, 800);
    SetMain(Set, 1, 5.0, 400);
    SetMain(Set, 2, 8.0, 200);
    for (int i = 0; i < 4; ++i) {
        MaskItem(Set, i).SetEnabled(false);
        MaskItem(Set, i).SetValueOkValid(false);
    }
}

// The sample grid of FillEchoMap as the builder asks for it.
inline void SetGeometry(TK700ThresholdMapInput& Input)
{
    Input.SampleDistance = [](int32_t i) { return i * Step; };
    Input.DistanceToSampleIndex = [](double d, uint8_t) { return static_cast<int32_t>(std::lround(d / Step)); };
    Input.WidthToSampleCount = [](double w, uint8_t) { return static_cast<int32_t>(std::trunc(w / Step + 1e-9)); };
    Input.SampleCountToWidth = [](int32_t n, uint8_t) { return n * Step; };
}

} // namespace K700ThresholdPoints
