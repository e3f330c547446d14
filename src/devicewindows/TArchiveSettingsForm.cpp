/*
 * Edits the settings of a trend archive: the file mode, the CSV path and formats, the header
 * options, and a grid showing the field mapping. FillFromSettings copies the settings into the
 * controls and ApplyToSettings copies them back on OK, after all formats passed the check; the
 * file mode is written as soon as a row is selected. The mapping methods work directly on the
 * mapping in FSettings, and its link redraws the grid. FChecking keeps the focus changes of an
 * error message from starting another check.
 */
#include "devicewindows/TArchiveSettingsForm.h"
#include "ui_TArchiveSettingsForm.h"

#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Pages of the settings stack: the empty page for no mode, the CSV page.
constexpr int ArchiveSettingsEmptyPage = 0;
constexpr int ArchiveSettingsCsvPage = 1;

} // namespace

TArchiveSettingsForm::TArchiveSettingsForm(TArchiveSettings& Settings, QWidget* Parent)
    : QDialog(Parent)
    , FSettings(Settings)
{
    setObjectName(QStringLiteral("ArchiveSettingsForm"));
    setWindowTitle(tr("Archive settings..."));
    // The order matters: the link functions use the grid built here and must be set before the
    // link is registered. Selecting row 0 comes after the connections, so SelectSaveMode runs for
    // it and sets both page and mode.
    BuildLayout();
    FLink.FOnAddItem = [this](TObject*, TMappingDataFieldsItem*) { RefreshGrid(); };
    FLink.FOnChangedItem = [this](TObject*, TMappingDataFieldsItem*) { RefreshGrid(); };
    FLink.FOnDelItem = [this](TObject*, int, const QString&) { RefreshGrid(); };
    FSettings.DataFieldsMap.RegisterLink(&FLink);
    FSaveModeList->setCurrentRow(0);
    FillFromSettings();
    RefreshGrid();
}

TArchiveSettingsForm::~TArchiveSettingsForm()
{
    // The mapping belongs to Settings, held by reference, so Settings must outlive the form and
    // must not keep a link into it.
    FSettings.DataFieldsMap.UnRegisterLink(&FLink);
}

void TArchiveSettingsForm::BuildLayout()
{
    Ui::TArchiveSettingsForm ui;
    ui.setupUi(this);
    FSaveModeList = ui.SaveModeListBox;
    // Given the list as parent, the item is appended to it and owned by it. Its user data is the
    // tag by which SelectSaveMode finds the page.
    auto* csv = new QListWidgetItem(tr(".csv File"), FSaveModeList);
    csv->setData(Qt::UserRole, 0);
    FPages = ui.SettingsPages;
    FFilePathEdit = ui.FilePathEdit;
    FDateFormatEdit = ui.DateFormatEdit;
    FTimeFormatEdit = ui.TimeFormatEdit;
    FDecimalSeparatorEdit = ui.DecimalSeparatorEdit;
    FListSeparatorEdit = ui.ListSeparatorEdit;
    // The filter checks an edit when it is left and handles Enter. The path edit is not among
    // them, so leaving it starts no check.
    for (QLineEdit* edit : { FDateFormatEdit, FTimeFormatEdit, FDecimalSeparatorEdit, FListSeparatorEdit })
        edit->installEventFilter(this);
    FIncludeHeaderCheck = ui.IncludeHeaderCheckBox;
    FAttachUnitCheck = ui.AttachUnitCheckBox;
    FMappingGrid = ui.MappingGrid;
    FMappingGrid->setColumnCount(2);
    FMappingGrid->setHorizontalHeaderLabels({ tr("Field Name"), tr("Value") });
    FMappingGrid->horizontalHeader()->setStretchLastSection(true);
    FMappingGrid->verticalHeader()->hide();
    FOkButton = ui.OkButton;
    // Cancel takes no focus (the form says so), so pressing it never runs the check of the edit being left.
    QPushButton* cancel = ui.CancelButton;
    QPushButton* browse = ui.BrowseButton;

    connect(FSaveModeList, &QListWidget::currentRowChanged, this, [this](int Row) { SelectSaveMode(Row); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(FIncludeHeaderCheck, &QCheckBox::toggled, FAttachUnitCheck, &QWidget::setEnabled);
    // A refused check keeps the dialog open with the focus in the wrong edit.
    connect(FOkButton, &QPushButton::clicked, this, [this] {
        if (ApplyToSettings())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 460);
}

void TArchiveSettingsForm::SelectSaveMode(int Row)
{
    if (Row < 0) {
        FPages->setCurrentIndex(ArchiveSettingsEmptyPage);
        FSettings.FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_none_def;
        return;
    }
    const int tag = FSaveModeList->item(Row)->data(Qt::UserRole).toInt();
    FPages->setCurrentIndex(tag == 0 ? ArchiveSettingsCsvPage : ArchiveSettingsEmptyPage);
    // Row 0 becomes mode value 1, so the rows must stand in the order of the enum's values. This
    // writes to the settings at once, without waiting for OK.
    FSettings.FileSaveMode = static_cast<TArchiveSettingsSaveFileModes>(Row + 1);
}

void TArchiveSettingsForm::Browse()
{
    const std::optional<TSaveFileChoice> chosen = UserDialogs().SaveFileNameAndFilter(
        tr("Archive settings..."), tr("CSV file|*.csv|All files|*.*"), FFilePathEdit->text());
    if (!chosen || chosen->FileName.isEmpty())
        return;
    // With the CSV filter, trend.txt loses its last four characters and becomes trend.csv, and
    // a.b.txt becomes a.b.csv, since just the last suffix counts. Under the other filter trend.txt
    // stays, while a bare trend still becomes trend.csv. The result goes into the edit and reaches
    // the settings with OK.
    QString name = chosen->FileName;
    const QFileInfo info(name);
    // The CSV filter's extension replaces the name's; under "All files" the name stays, and only a name
    // without any extension gets the dialog's default one.
    if (!info.isDir() && (chosen->FilterIndex == 1 || info.suffix().isEmpty()))
        name = (info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1))
            + QStringLiteral(".csv");
    FFilePathEdit->setText(name);
}

void TArchiveSettingsForm::FillFromSettings()
{
    const TCSV_FileSettings& csv = FSettings.CSV_FileSettings;
    FFilePathEdit->setText(csv.FilePath);
    FDateFormatEdit->setText(csv.GetDateFormat());
    FTimeFormatEdit->setText(csv.GetTimeFormat());
    FDecimalSeparatorEdit->setText(csv.GetDecimalSeparator());
    FListSeparatorEdit->setText(csv.GetListItemSeparator());
    FIncludeHeaderCheck->setChecked(FSettings.IncludeDateFieldHeader);
    FAttachUnitCheck->setChecked(FSettings.AttachUnitOn);
    // Set directly because toggled is emitted only when the check state changes: a header box that
    // was already clear would leave the unit box enabled.
    FAttachUnitCheck->setEnabled(FSettings.IncludeDateFieldHeader);
}

TArchiveFormatEdits TArchiveSettingsForm::Edits() const
{
    return { FDateFormatEdit->text(), FTimeFormatEdit->text(), FDecimalSeparatorEdit->text(),
        FListSeparatorEdit->text() };
}

QLineEdit* TArchiveSettingsForm::EditOf(TArchiveFormatField Field) const
{
    switch (Field) {
    case TArchiveFormatField::DateFormat:
        return FDateFormatEdit;
    case TArchiveFormatField::TimeFormat:
        return FTimeFormatEdit;
    case TArchiveFormatField::DecimalSeparator:
        return FDecimalSeparatorEdit;
    case TArchiveFormatField::ListSeparator:
        return FListSeparatorEdit;
    }
    // Each field needs a case above, because ApplyToSettings uses the returned edit without
    // testing for null.
    return nullptr;
}

// Either everything is written or nothing: the formats are checked first, and the first wrong one
// ends the method with false before any setting is touched.
bool TArchiveSettingsForm::ApplyToSettings()
{
    const TArchiveFormatEdits edits = Edits();
    if (const auto wrong = FirstArchiveFormatError(edits)) {
        // The message and setFocus take the focus from an edit, which would run CheckLeftEdit
        // through the event filter and show a second message; the flag suppresses that.
        FChecking = true;
        UserDialogs().MessageDlg(ArchiveFormatErrorText(), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        EditOf(*wrong)->setFocus();
        FChecking = false;
        return false;
    }
    TCSV_FileSettings& csv = FSettings.CSV_FileSettings;
    csv.FilePath = FFilePathEdit->text();
    csv.SetDateFormat(edits.DateFormat);
    csv.SetTimeFormat(edits.TimeFormat);
    // One character is stored for each separator. front needs a text that is not empty, so the
    // check above must refuse an empty separator.
    csv.SetDecimalSeparator(edits.DecimalSeparator.front());
    csv.SetListItemSeparator(edits.ListSeparator.front());
    FSettings.IncludeDateFieldHeader = FIncludeHeaderCheck->isChecked();
    FSettings.AttachUnitOn = FAttachUnitCheck->isChecked();
    return true;
}

// The loop looks for the one field that Edit belongs to and asks about that field alone, so a
// wrong entry in another edit raises no message here. A wrong text brings the focus back to the
// edit.
bool TArchiveSettingsForm::CheckLeftEdit(QLineEdit* Edit)
{
    for (const TArchiveFormatField field : { TArchiveFormatField::DateFormat, TArchiveFormatField::TimeFormat,
             TArchiveFormatField::DecimalSeparator, TArchiveFormatField::ListSeparator }) {
        if (EditOf(field) != Edit || ArchiveFormatFieldIsOk(field, Edits()))
            continue;
        FChecking = true;
        UserDialogs().MessageDlg(ArchiveFormatErrorText(), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        Edit->setFocus();
        FChecking = false;
        return false;
    }
    return true;
}

void TArchiveSettingsForm::showEvent(QShowEvent* Event)
{
    // Refilled on showing, so a form opened again after Cancel starts from the stored settings and
    // not from the texts typed before.
    FillFromSettings();
    QDialog::showEvent(Event);
}

bool TArchiveSettingsForm::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* edit = qobject_cast<QLineEdit*>(Watched);
    // Hiding the form also takes the focus away, hence the test for visibility. The event is not
    // consumed here: the edit still gets its FocusOut.
    if (edit && Event->type() == QEvent::FocusOut && !FChecking && isVisible())
        CheckLeftEdit(edit);
    if (edit && Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Enter walks the format edits to OK instead of closing the dialog.
            QWidget* next = edit == FDateFormatEdit ? static_cast<QWidget*>(FTimeFormatEdit)
                : edit == FTimeFormatEdit           ? static_cast<QWidget*>(FDecimalSeparatorEdit)
                : edit == FDecimalSeparatorEdit     ? static_cast<QWidget*>(FListSeparatorEdit)
                                                    : static_cast<QWidget*>(FOkButton);
            // Moving the focus sends FocusOut to the edit being left, so Enter starts the same
            // check as Tab or a click. Returning true keeps the key from QDialog, which would
            // press the default button.
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ---- Mapping ----

void TArchiveSettingsForm::RefreshGrid()
{
    const TDataFieldsMapping& map = FSettings.DataFieldsMap;
    // The grid is rebuilt as a whole on each change. Lowering the row count removes surplus rows,
    // and setItem takes ownership of the new cell and deletes the one it replaces.
    FMappingGrid->setRowCount(map.Count());
    for (int i = 0; i < map.Count(); ++i) {
        const TMappingDataFieldsItem& item = *map.GetItem(i);
        FMappingGrid->setItem(i, 0, new QTableWidgetItem(item.GetFieldName()));
        FMappingGrid->setItem(i, 1, new QTableWidgetItem(item.GetFieldValue()));
    }
}

// The name is not compared with the existing fields. With two fields of one name, the methods that
// search by name reach the first of them.
TMappingDataFieldsItem* TArchiveSettingsForm::AddNewMappingDataFieldItem(
    const QString& FieldName, const QString& FieldValue, bool Active, const QString& aSeriesName)
{
    TMappingDataFieldsItem* item = FSettings.DataFieldsMap.AddItem();
    item->SetFieldName(FieldName);
    item->SetFieldValue(FieldValue);
    item->SetActive(Active);
    item->SetSeriesName(aSeriesName);
    return item;
}

// The result counts from 1, and -1 means not found: the first field gives 1, and callers subtract
// 1 to get back to the mapping's index. The comparison is exact, including case.
int TArchiveSettingsForm::RowOfFieldName(const QString& FieldName) const
{
    const TDataFieldsMapping& map = FSettings.DataFieldsMap;
    for (int i = 0; i < map.Count(); ++i)
        if (map.GetItem(i)->GetFieldName() == FieldName)
            return i + 1;
    return -1;
}

bool TArchiveSettingsForm::UpdateMappingDataFieldItemMeasureUnitByFieldName(
    const QString& FieldName, const QString& NewMeasureUnit)
{
    const int row = RowOfFieldName(FieldName);
    if (row < 0)
        return false;
    FSettings.DataFieldsMap.GetItem(row - 1)->SetMeasureUnit(NewMeasureUnit);
    return true;
}

bool TArchiveSettingsForm::DelMappingDataFieldItemByFieldName(const QString& FieldName)
{
    const int row = RowOfFieldName(FieldName);
    // For the third field the row is 3 and DelItem gets 2. When the name is unknown, the test
    // fails and DelItem is not called.
    return row > 0 && FSettings.DataFieldsMap.DelItem(row - 1);
}

bool TArchiveSettingsForm::DelMappingDataFieldItemByIndex(int FieldIndex)
{
    // FieldIndex counts from 1. Zero and negative numbers are refused here; the upper end is left
    // to DelItem.
    return FieldIndex >= 1 && FSettings.DataFieldsMap.DelItem(FieldIndex - 1);
}

// An empty NewValue or NewFieldName means leave it as it is, so neither can be cleared this way.
// Active has no such neutral value and is written on every call.
bool TArchiveSettingsForm::UpdateItem(
    TMappingDataFieldsItem* Item, const QString& NewValue, bool Active, const QString& NewFieldName)
{
    if (!Item)
        return false;
    if (!NewValue.isEmpty())
        Item->SetFieldValue(NewValue);
    if (!NewFieldName.isEmpty())
        Item->SetFieldName(NewFieldName);
    Item->SetActive(Active);
    return true;
}

bool TArchiveSettingsForm::UpdateMappingDataFieldItemByFieldName(
    const QString& FieldName, const QString& NewValue, bool Active, const QString& NewFieldName)
{
    // The search uses the name before the change; after a rename the next call has to use the new
    // one.
    const int row = RowOfFieldName(FieldName);
    return row > 0 && UpdateItem(FSettings.DataFieldsMap.GetItem(row - 1), NewValue, Active, NewFieldName);
}

bool TArchiveSettingsForm::UpdateMappingDataFieldItemByIndex(
    int FieldIndex, const QString& NewValue, bool Active, const QString& NewFieldName)
{
    // FieldIndex counts from 1, so 1 reaches item 0. Should GetItem give null, UpdateItem answers
    // false.
    return FieldIndex >= 1
        && UpdateItem(FSettings.DataFieldsMap.GetItem(FieldIndex - 1), NewValue, Active, NewFieldName);
}
