// The trend window's archive: recording, "Save Trend", "Clear Diagram" and the archive information.

#include "devicewindows/TGenTrendWindow.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TArchiveListSettingsForm.h"
#include "devicewindows/TArchiveSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TSavingProgressForm.h"
#include "devicewindows/TrendWindowRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

QString TrendArchiveWriteErrorText()
{
    return QCoreApplication::translate("TGenTrendWindow",
        "Error while saving the data! Make sure the drive is not write-protected and the available free disk space!\r\n"
        "The archiving process was stopped!");
}

QString TrendArchiveLowSpaceText()
{
    return QCoreApplication::translate(
        "TGenTrendWindow", "The available free disk space is running out, please free up some space on the disk!");
}

} // namespace

// ---- Actions ----

void TGenTrendWindow::Start()
{
    if (FAktFilePath.isEmpty()) {
        FStartAction->setChecked(false);
        ExecArchiveSettings();
    }
    if (!FAktFilePath.isEmpty() && !FRecordingOn && !FActualTrendSavingProgress)
        FRecordingOn = RecordingStep(true);
    RefreshArchiveControls();
    if (FRecordingOn)
        AskToStartPolling();
}

void TGenTrendWindow::Stop()
{
    if (FRecordingOn && !FActualTrendSavingProgress)
        FRecordingOn = false;
    RefreshArchiveControls();
}

void TGenTrendWindow::AskToStartPolling()
{
    auto* network = FEngine ? dynamic_cast<TBaseHARTNetwork*>(FEngine->Owner()) : nullptr;
    if (!network || network->GetSystemStatus() != TSystemStatus::sys_stat_IDLE)
        return;
    if (UserDialogs().MessageDlg(tr("The \"Polling\" mode is not active! Start now?\r\nIf you want to start later, "
                                    "just click on the \"No\" button!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        == TModalResult::mrYes)
        network->DevicesPollingOn_ATMeasWindowMode();
}

void TGenTrendWindow::SaveTrend()
{
    // Settings taken without a file are no save: the user hears so (a cancelled dialog needs no word).
    if (FAktFilePath.isEmpty() && ExecArchiveSettings() && FAktFilePath.isEmpty()) {
        UserDialogs().MessageDlg(
            tr("No archive file was chosen: the trend was not saved."), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (FAktFilePath.isEmpty() || FRecordingOn || FActualTrendSavingProgress || FStore.RowCount() == 0)
        return;
    FActualTrendSavingProgress = true;
    RefreshArchiveControls();
    int written = 0;
    QPointer<TGenTrendWindow> alive(this);
    const bool saved = WriteWholeTrend(written);
    if (!alive)
        return;
    FActualTrendSavingProgress = false;
    RefreshArchiveControls();
    RefreshArchiveInfo();
    if (saved && written > 0)
        UserDialogs().MessageDlg(tr("Trend saved successfully."), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
}

void TGenTrendWindow::ClearDiagram()
{
    if (FRecordingOn || FActualTrendSavingProgress)
        return;
    FMeasuredRecordNum = -1;
    FSavedRecordNum = -1;
    FLastSavedRecordINum = -1;
    FLastSavedTrendRecordINum = -1;
    if (FArchive.IsOpen())
        FArchive.SetRecordsStart(FArchive.Position());
    FStore.Clear();
    RefreshChartView();
    RefreshArchiveInfo();
    RefreshArchiveControls();
}

bool TGenTrendWindow::ExecArchiveSettings()
{
    if (FArchiveSettingsForm->exec() != QDialog::Accepted)
        return false;
    ArchiveSettingsAccepted();
    return true;
}

void TGenTrendWindow::ExecArchiveListSettings()
{
    FArchiveListSettings->exec();
}

void TGenTrendWindow::ArchiveSettingsAccepted()
{
    const QString path = FArchiveSettings.FilePath();
    FArchivePath->setText(path);
    if (!FAktFilePath.isEmpty() && path != FAktFilePath)
        CloseArchive();
    FAktFilePath = path;
    const QFileInfo info(path);
    FAktualFileSize = !path.isEmpty() && info.exists() ? info.size() : -1;
    BuildArchiveHeader();
    RefreshArchiveInfo();
    FChart->PlotWidget()->setFocus();
}

void TGenTrendWindow::CloseArchive()
{
    FArchive.Close();
    FSavedRecordNum = -1;
    FLastSavedRecordINum = -1;
    FLastSavedTrendRecordINum = -1;
    FRecordingOn = false;
    FActualTrendSavingProgress = false;
    RefreshArchiveInfo();
    RefreshArchiveControls();
}

// ---- Writing ----

QString TGenTrendWindow::BuildArchiveHeader()
{
    const QString pvMode = FShowPVModeEnabled ? AxisTitleModePart(FChart->Model().LeftAxis.Title) : QString();
    const QString header = BuildArchiveHeaderLine(FArchiveSettings, QStringLiteral("Series_PV"), pvMode);
    FAktHeaderLength = static_cast<int>(header.size());
    return header;
}

int TGenTrendWindow::OpenArchive()
{
    const QString header = BuildArchiveHeader();
    bool reset = false;
    const int code = FArchive.Open(FAktFilePath, FArchiveSettings.IncludeDateFieldHeader ? header : QString(),
        FArchiveSettings.IncludeDateFieldHeader, FArchiveSettings.CSV_FileSettings.GetListItemSeparator(), reset);
    if (code == 0 && reset) {
        FSavedRecordNum = -1;
        FLastSavedRecordINum = -1;
        FLastSavedTrendRecordINum = -1;
    }
    return code;
}

int TGenTrendWindow::WriteArchiveRecord(int SampleIndex)
{
    if (!FArchive.IsOpen())
        return -5;
    if (SampleIndex < 0 || SampleIndex >= FStore.RowCount())
        return -3;
    // Sample n by its index: two samples within one second are two records.
    std::vector<double> values;
    for (int i = 0; i < FArchiveSettings.DataFieldsMap.Count(); ++i)
        values.push_back(FStore.Value(SampleIndex, i));
    if (FArchive.WriteLine(BuildArchiveRecordLine(FArchiveSettings, FStore.Time(SampleIndex), values)) != 0)
        return -2;
    FSavedRecordNum = std::max(FSavedRecordNum, 0) + 1;
    FAktualFileSize = FArchive.Size();
    FLastSavedRecordINum = SampleIndex;
    return 0;
}

void TGenTrendWindow::StopRecordingWithError(const QString& Text)
{
    FRecordingOn = false;
    FArchive.Close();
    RefreshArchiveControls();
    ShowError(Text);
}

bool TGenTrendWindow::RecordingStep(bool Starting)
{
    if (FArchiveSettings.FileSaveMode != TArchiveSettingsSaveFileModes::sfMode_CSV)
        return false;
    if (Starting)
        RefreshSeriesUnits();
    BuildArchiveHeader();
    if (!TrendFreeSpaceIsEnough(FreeSpace(), FAktHeaderLength, EstimatedArchiveRecordSize(FArchiveSettings), 1)) {
        StopRecordingWithError(Starting
                ? tr("Error! There is not enough free disk space to save the record!\r\nStarting the recording mode is "
                     "not possible!")
                : tr("Error! There is not enough free disk space to continue the recording!\r\nThe archiving process "
                     "is stopped!\r\nPlease free up some space on the disk!"));
        return false;
    }
    const int code = OpenArchive();
    if (code != 0) {
        FRecordingOn = false;
        RefreshArchiveControls();
        ShowArchiveError(
            code, Starting ? tr("Starting the recording mode is not possible!") + QStringLiteral("\r\n") : QString());
        return false;
    }
    const int newest = FStore.RowCount() - 1;
    if (!Starting && newest >= 0 && newest > FLastSavedRecordINum) {
        if (WriteArchiveRecord(newest) != 0) {
            StopRecordingWithError(TrendArchiveWriteErrorText());
            return false;
        }
        FArchive.Flush();
    }
    RefreshArchiveInfo();
    return true;
}

bool TGenTrendWindow::WriteWholeTrend(int& Written)
{
    if (FArchiveSettings.FileSaveMode != TArchiveSettingsSaveFileModes::sfMode_CSV)
        return false;
    BuildArchiveHeader();
    const int64_t unsaved = FStore.RowCount() - 1 - FLastSavedTrendRecordINum;
    if (!TrendFreeSpaceIsEnough(FreeSpace(), FAktHeaderLength, EstimatedArchiveRecordSize(FArchiveSettings), unsaved)) {
        ShowError(tr("There is not enough free space on your hard drive to save the Trend!"));
        return false;
    }
    if (const int code = OpenArchive(); code != 0) {
        ShowArchiveError(code);
        return false;
    }
    if (FStore.RowCount() - 1 <= FLastSavedTrendRecordINum)
        return true;
    if (FLastSavedRecordINum > FLastSavedTrendRecordINum) {
        // Recording wrote part of this trend already: the whole trend is written again in its place.
        if (!FArchive.SeekRecordsStart()) {
            FArchive.Close();
            ShowError(tr("Positioning error in the file!\r\nThe archiving process was stopped!"));
            return false;
        }
        FSavedRecordNum = -1;
        FLastSavedTrendRecordINum = -1;
    }
    QPointer<TGenTrendWindow> alive(this);
    FSavingProgressForm = std::make_unique<TSavingProgressForm>(this);
    FSavingProgressForm->setWindowTitle(tr("Archiving progress..."));
    FSavingProgressForm->Show(FStore.RowCount() - 1, FLastSavedTrendRecordINum + 1);
    setEnabled(false);
    bool ok = true;
    for (int i = FLastSavedTrendRecordINum + 1; i < FStore.RowCount(); ++i) {
        if (WriteArchiveRecord(i) != 0) {
            ok = false;
            break;
        }
        FLastSavedTrendRecordINum = i;
        ++Written;
        FSavingProgressForm->UpdateForm(i, FStore.RowCount() - 1);
        ProcessMessages();
        // The device object may free the window while the events run.
        if (!alive)
            return false;
    }
    setEnabled(true);
    FSavingProgressForm.reset();
    if (!ok) {
        FArchive.Close();
        ShowError(TrendArchiveWriteErrorText());
        return false;
    }
    FArchive.Flush();
    return true;
}

// ---- Information and controls ----

int64_t TGenTrendWindow::FreeSpace() const
{
    const QString folder
        = FAktFilePath.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(FAktFilePath).absolutePath();
    return FreeSpaceProvider ? FreeSpaceProvider(folder) : -1;
}

void TGenTrendWindow::RefreshArchiveInfo()
{
    SetValueText(QStringLiteral("TrendSizeText"),
        FMeasuredRecordNum > 0 ? Format(QStringLiteral("%0.2d"), { FMeasuredRecordNum }) : QStringLiteral("-"));
    SetValueText(QStringLiteral("SavedRecordsText"),
        FSavedRecordNum > 0 ? Format(QStringLiteral("%0.2d"), { FSavedRecordNum }) : QStringLiteral("-"));
    const int64_t size = FArchive.IsOpen() ? FArchive.Size() : FAktualFileSize;
    SetValueText(QStringLiteral("FileSizeText"), size >= 0 ? ArchiveByteSizeText(size) : QStringLiteral("-"));
    RefreshFreeSpace();
}

void TGenTrendWindow::RefreshFreeSpace()
{
    auto* label = findChild<QLabel*>(QStringLiteral("DiskFreeText"));
    const int64_t free = FreeSpace();
    label->setText(free >= 0 ? ArchiveByteSizeText(free) : QStringLiteral("-"));
    if (free == FAktualFreeSpaceSize)
        return;
    FAktualFreeSpaceSize = free;
    if (!TrendFreeSpaceIsLow(free, FAktHeaderLength, EstimatedArchiveRecordSize(FArchiveSettings))) {
        label->setStyleSheet(QString());
        label->setToolTip(QString());
        return;
    }
    label->setStyleSheet(QStringLiteral("QLabel { background: yellow; }"));
    // The hint remembers the warning, so it is given once per shortage.
    if (label->toolTip() != TrendArchiveLowSpaceText()) {
        label->setToolTip(TrendArchiveLowSpaceText());
        UserDialogs().MessageDlg(TrendArchiveLowSpaceText(), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    }
}

void TGenTrendWindow::RefreshArchiveControls()
{
    const TTrendArchiveControls controls
        = TrendArchiveControls(FRecordingOn, FActualTrendSavingProgress, FMeasuredRecordNum > 0);
    FSaveTrendAction->setEnabled(controls.SaveTrendEnabled);
    for (QAction* action : { FSettingsAction, FArchiveListAction, FClearAction })
        action->setEnabled(controls.SettingsEnabled);
    FBrowseButton->setEnabled(controls.SettingsEnabled);
    FArchiveSettingsMenu->setEnabled(controls.SettingsEnabled);
    FArchiveCheckList->setEnabled(controls.SettingsEnabled);
    FStartAction->setEnabled(controls.RecordingEnabled);
    FStopAction->setEnabled(controls.RecordingEnabled);
    FRecordingMenu->setEnabled(controls.RecordingEnabled);
    FStartAction->setChecked(controls.StartChecked);
    FStopAction->setChecked(controls.StopChecked);
    FRecordingCaption->setStyleSheet(FRecordingOn ? QStringLiteral("QLabel { color: red; font-weight: bold; }")
                                                  : QStringLiteral("QLabel { color: gray; }"));
}

void TGenTrendWindow::ShowArchiveError(int Code, const QString& Prefix)
{
    if (Code != 0)
        ShowError(Prefix + GetArchiveErrorText(Code));
}

void TGenTrendWindow::ShowError(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}
