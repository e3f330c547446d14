/*
 * Flattens a threshold set into a list of numbers and compares two such lists in single precision,
 * which tells whether two sets differ for the device. ThresholdSetContent reads the set without
 * changing it, and SameThresholdSetContent applies SameThresholdDeviceValue to each pair, so the
 * order of the values is part of the comparison.
 */
#include "echo/ThresholdSetContent.h"

#include "echo/TTHSettingsType.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"

#include <algorithm>
#include <cmath>

bool SameThresholdDeviceValue(double A, double B)
{
    const float a = static_cast<float>(A);
    const float b = static_cast<float>(B);
    return a == b || (std::isnan(a) && std::isnan(b));
}

QList<double> ThresholdSetContent(const TTHSettingsType& Set)
{
    QList<double> content { Set.GetEnabled() ? 1.0 : 0.0, Set.GetGainMultipliers1(), Set.GetGainMultipliers2(),
        Set.GetGainMultipliers3(), Set.GetGainMultipliers4(), double(Set.GetAut_width_rel()),
        double(Set.GetAut_height_rel()), Set.GetAut_width_abs(), double(Set.GetAut_height_abs()) };
    for (const TThresholdSettings* settings : { Set.GetMainThresholdSettings(), Set.GetMaskThresholdSettings() }) {
        const TThresholdSettingsItems& items = *settings->GetThresholdSettingsItems();
        // The count marks where each block starts: moving a point from one settings list to the
        // other leaves the total length equal but changes both counts.
        content << double(items.Count());
        for (int i = 0; i < items.Count(); ++i) {
            const TThresholdSettingsItem& item = *items.GetItem(i);
            content << double(item.GetTSItemID()) << double(item.GetADCValue()) << double(item.GetDevADCValue())
                    << item.GetDistValue() << item.GetDistWidthValue() << (item.GetEnabled() ? 1.0 : 0.0)
                    << (item.GetValueOkValid() ? 1.0 : 0.0);
        }
    }
    return content;
}

bool SameThresholdSetContent(const QList<double>& A, const QList<double>& B)
{
    // The sizes are compared first because std::equal reads as many values from B as A has.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), SameThresholdDeviceValue);
}
