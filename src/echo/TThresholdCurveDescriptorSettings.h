#pragma once
// The published form of the threshold curve descriptor.

#include "echo/TBaseThresholdCurveDescriptorSettings.h"

class TThresholdCurveDescriptorSettings : public TBaseThresholdCurveDescriptorSettings {
public:
    using TBaseThresholdCurveDescriptorSettings::TBaseThresholdCurveDescriptorSettings;
};
