#pragma once
// "Archive settings...": the save mode, the CSV file's path and formats, the header options and the
// mapping of archived fields of one trend window's TArchiveSettings. The edits are checked when they are
// left and again by OK, which copies them into the settings; Cancel leaves the settings as they were.
// The grid "Mapping of datafields" follows the field mapping through its link (row r is field r - 1).

#include "devicewindows/rules/TrendArchive.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class TArchiveSettingsForm : public QDialog {
    Q_OBJECT
public:
    // Settings must outlive the dialog.
    TArchiveSettingsForm(TArchiveSettings& Settings, QWidget* Parent = nullptr);
    ~TArchiveSettingsForm() override;

    TArchiveSettings& Settings() const { return FSettings; }

    // Mapping operations; a row number counts from 1 and names field row - 1.
    TMappingDataFieldsItem* AddNewMappingDataFieldItem(
        const QString& FieldName, const QString& FieldValue, bool Active, const QString& aSeriesName);
    bool UpdateMappingDataFieldItemMeasureUnitByFieldName(const QString& FieldName, const QString& NewMeasureUnit);
    bool DelMappingDataFieldItemByFieldName(const QString& FieldName);
    bool DelMappingDataFieldItemByIndex(int FieldIndex);
    bool UpdateMappingDataFieldItemByFieldName(
        const QString& FieldName, const QString& NewValue, bool Active, const QString& NewFieldName = {});
    bool UpdateMappingDataFieldItemByIndex(
        int FieldIndex, const QString& NewValue, bool Active, const QString& NewFieldName = {});

    // Fills the edits from the settings (done on every show).
    void FillFromSettings();
    // Checks the edits and copies them into the settings; false (and the first wrong edit focused, its
    // error shown) when one may not be taken.
    bool ApplyToSettings();

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildLayout();
    void SelectSaveMode(int Row);
    void Browse();
    void RefreshGrid();
    TArchiveFormatEdits Edits() const;
    QLineEdit* EditOf(TArchiveFormatField Field) const;
    bool CheckLeftEdit(QLineEdit* Edit);
    int RowOfFieldName(const QString& FieldName) const;
    bool UpdateItem(TMappingDataFieldsItem* Item, const QString& NewValue, bool Active, const QString& NewFieldName);

    TArchiveSettings& FSettings;
    TDataFieldItemLinks FLink;
    bool FChecking = false;
    QListWidget* FSaveModeList = nullptr;
    QStackedWidget* FPages = nullptr;
    QLineEdit* FFilePathEdit = nullptr;
    QLineEdit* FDateFormatEdit = nullptr;
    QLineEdit* FTimeFormatEdit = nullptr;
    QLineEdit* FDecimalSeparatorEdit = nullptr;
    QLineEdit* FListSeparatorEdit = nullptr;
    QCheckBox* FIncludeHeaderCheck = nullptr;
    QCheckBox* FAttachUnitCheck = nullptr;
    QTableWidget* FMappingGrid = nullptr;
    QPushButton* FOkButton = nullptr;
};
