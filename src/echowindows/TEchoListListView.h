#pragma once
// The table list of an echo list: number, distance, its unit, amplitude, its unit and (optionally) the
// status of each echo the device found, with the device's selected peak in its own style (bold in the
// echo list frame). It binds to the echo list of an echo store and lets a host edit, add and insert
// echoes through its events.

#include "echowindows/TBaseStyleColorSettings.h"
#include "echowindows/TCustomBaseTableListView.h"
#include "echowindows/rules/TEchoListTableModel.h"

#include <functional>

class TEchoInfoStorageHolder;
class TEchoListItem;

// The selected peak's colours (clNone: unchanged) and text style.
class TEchoListTLVStyleSelectedPeakSettings : public TBaseStyleColorSettings {
public:
    using TBaseStyleColorSettings::TBaseStyleColorSettings;
};

// The host edits or fills Item and reports whether it did.
using TEchoListLVItemModifyEvent = std::function<void(TObject* Sender, TEchoListItem* Item, bool& ModifySuccess)>;

class TCustomEchoListListView : public TCustomBaseTableListView {
    Q_OBJECT
public:
    explicit TCustomEchoListListView(QWidget* Parent = nullptr);
    ~TCustomEchoListListView() override;

    TEchoInfoStorageHolder* GetEchoInfoStorageHolder() const;
    void SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value);
    TEchoListTableModel* EchoModel() const { return FEchoModel; }

    TEchoListTLVStyleSelectedPeakSettings* GetStyleSelectedPeak() const { return FSelectedPeakSettings.get(); }
    TEchoListTLVShowValueValidSettings* GetEchoValueValidSettings() const;
    void SetDecimalNum(uint8_t Value) override;
    uint8_t GetDecimalNumDistance() const { return FDistanceDecimalNum; }
    void SetDecimalNumDistance(uint8_t Value);
    uint8_t GetDecimalNumAmplitude() const { return FAmplitudeDecimalNum; }
    void SetDecimalNumAmplitude(uint8_t Value);
    bool GetDifferentFormatSettings() const { return FEchoModel->DifferentFormatSettings; }
    void SetDifferentFormatSettings(bool Value);
    // Whether a row is drawn in the selected peak's style.
    bool IsSelectedPeakRow(int Row) const;

    void CreateDefaultColumns() override;

    TEchoListLVItemModifyEvent OnUserEditItem;
    TEchoListLVItemModifyEvent OnUserAddItem;
    TEchoListLVItemModifyEvent OnUserInsertItem;

protected:
    void DoEditItem() override;
    void DoAddNewItem() override;
    void DoInsertNewItem() override;
    void DrawCellHook(
        QPainter* Painter, int Row, const QRect& BarRect, const QRect& CellRect, int Column) const override;
    void StyleColorSettingsChanged(TBaseStyleColorSettings* Settings, TBaseStyleChangedFlag Which) override;
    void StyleTextStyleChanged(TBaseStyleColorSettings* Settings) override;

private:
    void HolderRemoved();
    // A new echo with the list's units and the next row number.
    void PrepareNewItem(TEchoListItem& Item) const;

    TEchoListTableModel* FEchoModel;
    std::unique_ptr<TEchoListTLVStyleSelectedPeakSettings> FSelectedPeakSettings;
    std::unique_ptr<TComponentWatch<TEchoInfoStorageHolder>> FHolder;
    uint8_t FDistanceDecimalNum = 2;
    uint8_t FAmplitudeDecimalNum = 2;
};

// The echo list view the frames show: the base as it stands.
class TEchoListListView : public TCustomEchoListListView {
    Q_OBJECT
public:
    using TCustomEchoListListView::TCustomEchoListListView;
};
