#pragma once
// The list of markers a markers window charts: per marker its band (axis), its line (series) and the
// byte and bit of the sample record that hold it.

#include "devicewindows/ChartColors.h"
#include "platform/TComponent.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TAxisSettings {
    QString Name;
    QString Caption;
    TColor Color = 0;
    int AxisID = 0;
};

struct TSeriesSettings {
    QString Name;
    QString Title;
    TColor Color = clRed;
    int Width = 1;
    int SeriesID = 0;
};

class TSeriesAndAxisSettingsItem {
public:
    // Names "Axis_<index>" and "Series_<index>".
    explicit TSeriesAndAxisSettingsItem(int Index);

    const TAxisSettings& GetAxisSettings() const { return FAxisSettings; }
    void SetAxisSettings(const TAxisSettings& Value) { FAxisSettings = Value; }
    const TSeriesSettings& GetSeriesSettings() const { return FSeriesSettings; }
    void SetSeriesSettings(const TSeriesSettings& Value) { FSeriesSettings = Value; }
    uint8_t GetByteID() const { return FByteID; }
    void SetByteID(uint8_t Value) { FByteID = Value; }
    uint8_t GetBitID() const { return FBitID; }
    // A bit number above 7 is ignored and the old one kept.
    void SetBitID(uint8_t Value);
    void Assign(const TSeriesAndAxisSettingsItem& Source);
    // "SeriesAndAxisSettingsItem_%0.2d".
    static QString DisplayName(int Index);

private:
    TAxisSettings FAxisSettings;
    TSeriesSettings FSeriesSettings;
    uint8_t FByteID = 0;
    uint8_t FBitID = 0;
};

class TSeriesAndAxisSettingsItems {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TSeriesAndAxisSettingsItem* Add();
    // Adds at the end, then moves the new item to Index.
    TSeriesAndAxisSettingsItem* Insert(int Index);
    bool Delete(int Index);
    TSeriesAndAxisSettingsItem* GetItem(int Index) const;
    void SetItem(int Index, const TSeriesAndAxisSettingsItem& Value);
    void Clear() { FItems.clear(); }
    void Assign(const TSeriesAndAxisSettingsItems& Source);

private:
    std::vector<std::unique_ptr<TSeriesAndAxisSettingsItem>> FItems;
};

class TSeriesAndAxisSettingsHolder : public TComponent {
public:
    explicit TSeriesAndAxisSettingsHolder(TComponent* AOwner = nullptr);

    TSeriesAndAxisSettingsItems& GetSeriesAndAxisSettings() { return FItems; }
    const TSeriesAndAxisSettingsItems& GetSeriesAndAxisSettings() const { return FItems; }
    void SetSeriesAndAxisSettings(const TSeriesAndAxisSettingsItems& Value) { FItems.Assign(Value); }
    void Assign(TPersistent* Source) override;

private:
    TSeriesAndAxisSettingsItems FItems;
};
