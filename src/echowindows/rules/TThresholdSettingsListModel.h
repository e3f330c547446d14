#pragma once
// Row texts, images and check marks of the threshold point list, read from the bound point list each
// time the list paints a row.

#include "echowindows/TShowValueValidSettings.h"
#include "echowindows/rules/TTaggedListModel.h"
#include "echowindows/rules/ThresholdSettingsListRules.h"

class TThresholdSettings;
class TThresholdSettingsItem;
class TThresholdSettingsItems;

// Image list positions of the point states.
struct TThresholdImageIndexes {
    int ItemValueChanged = 3;
    int ItemValueOkDownloaded = 0;
    int ItemValueOk = 1;
    int ItemValueWrong = 2;
};

class TThresholdSettingsListModel : public TTaggedListModel {
    Q_OBJECT
public:
    explicit TThresholdSettingsListModel(QObject* Parent = nullptr);

    // The holder and its point list, both not owned; the view clears them before they go.
    void SetHolder(TThresholdSettings* Holder);
    TThresholdSettings* Holder() const { return FHolder; }
    TThresholdSettingsItems* Points() const;
    TThresholdSettingsItem* PointAt(int Row) const;

    TShowColumnsSettings ShowColumnsSettings = { TShowColumnsSetting::SColSet_ADCValue,
        TShowColumnsSetting::SColSet_DistCoarseValue, TShowColumnsSetting::SColSet_WidthCoarseIfTypeIsMaskThItem };
    bool ShowNotValid = true;
    QString EnabledValueStr = QStringLiteral("true");
    QString DisabledValueStr = QStringLiteral("false");
    QString FormatSettings = QStringLiteral("%0.3f");
    TThresholdImageIndexes Images;
    // The list's not-valid settings (owned by the view; null: values are always shown).
    const TCustomShowValueValidSettings* NotValidSettings = nullptr;

    // "No.: 01 - Name" for the row's point; empty when the row shows nothing.
    QString RowCaption(int Row) const;

protected:
    QString CellText(int Row, int Tag) const override;
    int RowImageIndex(int Row) const override;
    std::optional<bool> RowChecked(int Row) const override;
    bool SetRowChecked(int Row, bool Value) override;

private:
    // The point of a row that shows texts: none without a list, beyond it, or while a holder that is not
    // valid is hidden.
    TThresholdSettingsItem* ShownPoint(int Row) const;
    QString Number(double Value) const;

    TThresholdSettings* FHolder = nullptr;
};
