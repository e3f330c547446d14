#pragma once
// The modal editor of one threshold point: it shows the point's fields and writes them back only on "Ok".
// Escape or "Cancel" leave the point as it was. The list hosts create it, set the point, run it and, on
// OK, have the store recalculate its threshold maps.

#include <QDialog>

#include <memory>

class TThresholdSettingsItem;

namespace Ui {
class TThresholdSettingsItemEditForm;
}

class TThresholdSettingsItemEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TThresholdSettingsItemEditForm(QWidget* Parent = nullptr);
    ~TThresholdSettingsItemEditForm() override;

    TThresholdSettingsItem* GetThresholdSettingsItem() const { return FThresholdSettingsItem; }
    void SetThresholdSettingsItem(TThresholdSettingsItem* Value);
    bool GetEditAllFieldsEnabled() const { return FEditAllFieldsEnabled; }
    void SetEditAllFieldsEnabled(bool Value);

    void ApplyGombClick();
    void CancelGombClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void LoadItemFields();
    bool WriteItemFields();

    std::unique_ptr<Ui::TThresholdSettingsItemEditForm> FUi;
    TThresholdSettingsItem* FThresholdSettingsItem = nullptr;
    bool FEditAllFieldsEnabled = false;
};
