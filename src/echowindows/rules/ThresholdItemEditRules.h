#pragma once
// The threshold point editors' rules without any widget: the values an editor shows for a point and
// writes back, which parameter edits may be used, and how the edited echo-information parameters (P04,
// P05, P34 and the interface offset P35 with its helper parameters 4000 and 4001) are applied.

#include <QString>

class TEchoMapInfoParamItem;
class TThresholdSettingsItem;

// Only a mask point (group 2) has a width.
bool ThresholdItemHasWidth(const TThresholdSettingsItem* Point);

// The fields of one point as the editors hold them. Writing truncates a fraction in a whole-number field.
struct TThresholdItemFields {
    bool Enabled = false;
    bool Locked = false;
    QString CaptionName;
    double DistCoarse = 0;
    double ADCValue = 0;
    double WidthCoarse = 0;
    double DistValue = 0;
    double AmplValue = 0;
    double DistWidthValue = 0;
};

TThresholdItemFields ReadThresholdItemFields(const TThresholdSettingsItem& Point);

// Writes the fields into the point inside one update bracket and marks it modified; the caption only with
// WithCaption. False (and nothing written) without a point.
bool WriteThresholdItemFields(TThresholdSettingsItem* Point, const TThresholdItemFields& Fields, bool WithCaption);

// The parameters the editor frame edits (each may be missing).
struct TThresholdEditParams {
    TEchoMapInfoParamItem* P04 = nullptr;
    TEchoMapInfoParamItem* P05 = nullptr;
    TEchoMapInfoParamItem* P34 = nullptr;
    TEchoMapInfoParamItem* P35 = nullptr;
    TEchoMapInfoParamItem* P4000 = nullptr;
    TEchoMapInfoParamItem* P4001 = nullptr;
};

struct TThresholdParamEditEnabling {
    bool Offset = false;
    bool P04 = false;
    bool P05 = false;
    bool Apply = false;
};

// With P34 missing or unused, P04 and P05 cannot be changed either.
TThresholdParamEditEnabling ThresholdParamEditEnabling(bool EditEnabled, const TThresholdEditParams& Params);

struct TThresholdParamEditValues {
    double Offset = 0;
    double P04 = 0;
    double P05 = 0;
    double InterfaceOffset = 0;
};

// Writes the edited values into the parameters in use and marks them for download (all of them with
// AllItem, else only those whose value changed); a parameter whose value changes drops the status a last
// write session gave it. P35 takes the interface offset divided by parameter 4001, rounded to the nearest
// whole number (ties to even); a 4001 of 0 leaves it unchanged. True when any parameter was applied.
bool ApplyThresholdParamEdits(
    const TThresholdEditParams& Params, const TThresholdParamEditValues& Values, bool AllItem);
