// The trend window's archive: recording, "Save Trend", "Clear Diagram" and the archive information.

#include "devicewindows/TGenTrendWindow.h"

#include "platform/AtomicFile.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TArchiveListSettingsForm.h"
#include "devicewindows/TArchiveSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TSavingProgressForm.h"
#include "devicewindows/rules/TrendWindowRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "platform/Clock.h"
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

// How often "Save Trend" moves its bar and lets the events run, in ms of the program's clock.
constexpr int64_t SaveProgressStepMs = 100;

// The translation context is named by hand because a free function has no tr() of the window; it
// keeps the text among the window's own translations.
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
    // Qt has already checked the clicked action when this runs, so it is unchecked again while the
    // settings dialog asks for a file. A cancelled dialog leaves the path empty and nothing
    // starts.
    if (FRecorder.FilePath().isEmpty()) {
        FStartAction->setChecked(false);
        ExecArchiveSettings();
    }
    // RecordingStep(true) only opens the archive; its result becomes the recording state, so any
    // failure leaves recording off.
    if (!FRecorder.FilePath().isEmpty() && !FRecorder.IsBusy())
        FRecorder.SetRecording(RecordingStep(true));
    // Sets both check marks from the recorder, which undoes the check mark the click made when the
    // start failed.
    RefreshArchiveControls();
    if (FRecorder.IsRecording())
        AskToStartPolling();
}

void TGenTrendWindow::Stop()
{
    // While "Save Trend" writes, the recording state stays as it is; the refresh below then puts
    // the check marks back.
    if (FRecorder.IsRecording() && !FRecorder.IsSaving())
        FRecorder.SetRecording(false);
    RefreshArchiveControls();
}

void TGenTrendWindow::AskToStartPolling()
{
    // Without an engine, or with an owner that is no network, there is nothing to poll and no
    // question is asked. The same holds for a network in a state other than idle.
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
    if (FRecorder.FilePath().isEmpty() && ExecArchiveSettings() && FRecorder.FilePath().isEmpty()) {
        UserDialogs().MessageDlg(
            tr("No archive file was chosen: the trend was not saved."), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    // Also the way out after a cancelled dialog: the path is still empty then, and the method ends
    // without a message.
    if (FRecorder.FilePath().isEmpty() || FRecorder.IsBusy() || FStore.RowCount() == 0)
        return;
    // Set before the write because WriteWholeTrend lets events run: Stop and the controls must see
    // the save while it is going on.
    FRecorder.SetSaving(true);
    RefreshArchiveControls();
    int written = 0;
    // The window can be freed during the write. The pointer then reads null, and no member may be
    // touched any more, not even to reset the saving state.
    QPointer<TGenTrendWindow> alive(this);
    const bool saved = WriteWholeTrend(written);
    if (!alive)
        return;
    // Done after a failed write as well, or the controls would stay in their saving state.
    FRecorder.SetSaving(false);
    RefreshArchiveControls();
    RefreshArchiveInfo();
    // A save that found nothing new returns true with 0 records written and gives no message.
    if (saved && written > 0)
        UserDialogs().MessageDlg(tr("Trend saved successfully."), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
}

void TGenTrendWindow::ClearDiagram()
{
    // The recorder may refuse; the samples and the chart then stay untouched. It goes first
    // because it works on the same store that is emptied next.
    if (!FRecorder.Clear())
        return;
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
    // Accepting the dialog with the same path keeps the open archive, so a recording can go on in
    // it. Only a different path closes it, and that before the recorder gets the new one.
    if (!FRecorder.FilePath().isEmpty() && path != FRecorder.FilePath())
        CloseArchive();
    FRecorder.SetFilePath(path);
    BuildArchiveHeader();
    RefreshArchiveInfo();
    FChart->PlotWidget()->setFocus();
}

void TGenTrendWindow::CloseArchive()
{
    FRecorder.Close();
    RefreshArchiveInfo();
    RefreshArchiveControls();
}

// ---- Writing ----

QString TGenTrendWindow::BuildArchiveHeader()
{
    // The mode part of the left axis title goes into the header only while the PV mode is shown;
    // otherwise the recorder gets an empty text.
    return FRecorder.BuildHeader(FShowPVModeEnabled ? AxisTitleModePart(FChart->Model().LeftAxis.Title) : QString());
}

void TGenTrendWindow::StopRecordingWithError(const QString& Text)
{
    // The recorder is stopped and the controls refreshed before the message, so the window already
    // shows the stopped state while the user reads it.
    FRecorder.StopWithError();
    RefreshArchiveControls();
    ShowError(Text);
}

// One step of recording: with Starting it checks the space and opens the archive, without it it
// also writes the newest sample. False means that nothing was recorded; except for a save mode
// other than CSV, the user has been told why.
bool TGenTrendWindow::RecordingStep(bool Starting)
{
    if (FArchiveSettings.FileSaveMode != TArchiveSettingsSaveFileModes::sfMode_CSV)
        return false;
    if (Starting)
        RefreshSeriesUnits();
    const QString header = BuildArchiveHeader();
    // The header is built before this check, which counts the header's length and a single record.
    if (!TrendFreeSpaceIsEnough(FreeSpace(), FRecorder.HeaderLength(), EstimatedRecordSize(FArchiveSettings), 1)) {
        StopRecordingWithError(Starting
                ? tr("Error! There is not enough free disk space to save the record!\r\nStarting the recording mode is "
                     "not possible!")
                : tr("Error! There is not enough free disk space to continue the recording!\r\nThe archiving process "
                     "is stopped!\r\nPlease free up some space on the disk!"));
        return false;
    }
    // Code 0 means the archive is open; any other code is turned into its text by
    // ShowArchiveError.
    const int code = FRecorder.OpenArchive(header);
    if (code != 0) {
        FRecorder.SetRecording(false);
        RefreshArchiveControls();
        ShowArchiveError(
            code, Starting ? tr("Starting the recording mode is not possible!") + QStringLiteral("\r\n") : QString());
        return false;
    }
    // Starting skips the write through the short-circuit, so a sample taken before the start is
    // not recorded by this step.
    if (!Starting && FRecorder.WriteNewest() != TTrendRecordResult::Written) {
        StopRecordingWithError(TrendArchiveWriteErrorText());
        return false;
    }
    RefreshArchiveInfo();
    return true;
}

bool TGenTrendWindow::WriteWholeTrend(int& Written)
{
    if (FArchiveSettings.FileSaveMode != TArchiveSettingsSaveFileModes::sfMode_CSV)
        return false;
    const QString header = BuildArchiveHeader();
    // Unlike a recording step, the room must do for all unsaved records at once, so a save that
    // cannot fit is refused before the file is opened.
    if (!TrendFreeSpaceIsEnough(FreeSpace(), FRecorder.HeaderLength(), EstimatedRecordSize(FArchiveSettings),
            FRecorder.UnsavedTrendRecords())) {
        ShowError(tr("There is not enough free space on your hard drive to save the Trend!"));
        return false;
    }
    if (const int code = FRecorder.OpenArchive(header); code != 0) {
        ShowArchiveError(code);
        return false;
    }
    // Everything is in the archive already: a success with Written left at 0.
    if (FRecorder.UnsavedTrendRecords() <= 0)
        return true;
    if (FRecorder.NeedsWholeRewrite())
        return RewriteWholeTrend(Written);
    QPointer<TGenTrendWindow> alive(this);
    FSavingProgressForm = std::make_unique<TSavingProgressForm>(this);
    FSavingProgressForm->setWindowTitle(tr("Archiving progress..."));
    // The bar gets the last index and the first one to write: with 100 samples and records up to
    // 39 saved, these are 99 and 40.
    FSavingProgressForm->Show(FStore.RowCount() - 1, FRecorder.LastSavedTrendRecord() + 1);
    // The events run inside the loop below; a disabled window takes no clicks or keys that could
    // change the trend in the middle of the save.
    setEnabled(false);
    bool ok = true;
    int64_t shownAt = Clock().TickCountMs();
    // RowCount is read again on each turn, so a sample added while the events run is written too.
    for (int i = FRecorder.LastSavedTrendRecord() + 1; i < FStore.RowCount(); ++i) {
        if (FRecorder.WriteArchiveRecord(i) != TTrendRecordResult::Written) {
            ok = false;
            break;
        }
        FRecorder.TrendRecordSaved(i);
        ++Written;
        // The bar moves and the events run at most every SaveProgressStepMs and after the last record: a
        // turn of the event loop costs far more than a record.
        const int64_t now = Clock().TickCountMs();
        // With 1000 records of 1 ms each, the part below runs about ten times instead of 1000.
        if (now - shownAt < SaveProgressStepMs && i + 1 < FStore.RowCount())
            continue;
        shownAt = now;
        FSavingProgressForm->UpdateForm(i, FStore.RowCount() - 1);
        ProcessMessages();
        // The device object may free the window while the events run.
        if (!alive)
            return false;
    }
    // The window is usable again and the progress form gone before an error message can appear.
    setEnabled(true);
    FSavingProgressForm.reset();
    // A failed flush counts as a failed save, although each record was accepted. The file is
    // closed before the message.
    if (!ok || !FRecorder.Flush()) {
        FRecorder.CloseFile();
        ShowError(TrendArchiveWriteErrorText());
        return false;
    }
    return true;
}

// Recording wrote part of this trend already: the whole trend is written again in its place. The new file
// (what stood before this trend, then every record of it) is made beside the archive and replaces it at once,
// so that a crash or a kill during the save leaves the archive as it was, never cut short.
bool TGenTrendWindow::RewriteWholeTrend(int& Written)
{
    int openCode = 0;
    switch (FRecorder.RewriteWholeTrend(BuildArchiveHeader(), openCode)) {
    case TTrendRewriteResult::Rewritten:
        // The rewrite covers saved and unsaved samples alike, so the count is the whole trend, not
        // just the new part.
        Written = FStore.RowCount();
        return true;
    case TTrendRewriteResult::PositionError:
        ShowError(tr("Positioning error in the file!\r\nThe archiving process was stopped!"));
        return false;
    case TTrendRewriteResult::WriteFailed:
        ShowError(TrendArchiveWriteErrorText());
        return false;
    case TTrendRewriteResult::OpenFailed:
        ShowArchiveError(openCode);
        return false;
    }
    return false;
}

// ---- Information and controls ----

int64_t TGenTrendWindow::FreeSpace() const
{
    // Until a file is chosen, the disk of the program's own folder is measured.
    const QString folder = FRecorder.FilePath().isEmpty() ? QCoreApplication::applicationDirPath()
                                                          : QFileInfo(FRecorder.FilePath()).absolutePath();
    // -1 stands for unknown, and RefreshFreeSpace shows it as "-".
    return FreeSpaceProvider ? FreeSpaceProvider(folder) : -1;
}

void TGenTrendWindow::RefreshArchiveInfo()
{
    // Counts have at least two digits, so 7 reads "07", and zero reads "-". For the file size only
    // a negative value reads "-"; an empty file shows its size.
    SetValueText(QStringLiteral("TrendSizeText"),
        FRecorder.MeasuredRecordNum() > 0 ? Format(QStringLiteral("%0.2d"), { FRecorder.MeasuredRecordNum() })
                                          : QStringLiteral("-"));
    SetValueText(QStringLiteral("SavedRecordsText"),
        FRecorder.SavedRecordNum() > 0 ? Format(QStringLiteral("%0.2d"), { FRecorder.SavedRecordNum() })
                                       : QStringLiteral("-"));
    const int64_t size = FRecorder.FileSize();
    SetValueText(QStringLiteral("FileSizeText"), size >= 0 ? ArchiveByteSizeText(size) : QStringLiteral("-"));
    RefreshFreeSpace();
}

void TGenTrendWindow::RefreshFreeSpace()
{
    auto* label = findChild<QLabel*>(QStringLiteral("DiskFreeText"));
    const int64_t free = FreeSpace();
    label->setText(free >= 0 ? ArchiveByteSizeText(free) : QStringLiteral("-"));
    // The same value as last time needs no new judgement. The field starts at -1, so an unknown
    // free space ends here from the first call.
    if (free == FShownFreeSpace)
        return;
    FShownFreeSpace = free;
    if (!TrendFreeSpaceIsLow(free, FRecorder.HeaderLength(), EstimatedRecordSize(FArchiveSettings))) {
        label->setStyleSheet(QString());
        // Clearing the hint also arms the warning again for the next shortage.
        label->setToolTip(QString());
        return;
    }
    label->setStyleSheet(QStringLiteral("QLabel { background: yellow; }"));
    // The hint remembers the warning, so it is given once per shortage.
    if (label->toolTip() != TrendArchiveLowSpaceText()) {
        // Set before the message: a refresh that runs while the message is open finds the hint and
        // does not warn a second time.
        label->setToolTip(TrendArchiveLowSpaceText());
        UserDialogs().MessageDlg(TrendArchiveLowSpaceText(), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    }
}

void TGenTrendWindow::RefreshArchiveControls()
{
    // All enabled and checked states come from these three facts, so this must be called after
    // each change of the recording or saving state and when the trend gets its first sample or is
    // emptied.
    const TTrendArchiveControls controls
        = TrendArchiveControls(FRecorder.IsRecording(), FRecorder.IsSaving(), FRecorder.MeasuredRecordNum() > 0);
    FSaveTrendAction->setEnabled(controls.SaveTrendEnabled);
    for (QAction* action : { FSettingsAction, FArchiveListAction, FClearAction })
        action->setEnabled(controls.SettingsEnabled);
    FBrowseButton->setEnabled(controls.SettingsEnabled);
    FArchiveSettingsMenu->setEnabled(controls.SettingsEnabled);
    FArchiveCheckList->setEnabled(controls.SettingsEnabled);
    FStartAction->setEnabled(controls.RecordingEnabled);
    FStopAction->setEnabled(controls.RecordingEnabled);
    FRecordingMenu->setEnabled(controls.RecordingEnabled);
    // setChecked emits toggled but not triggered, and Start and Stop hang on triggered, so setting
    // the marks here does not start or stop anything.
    FStartAction->setChecked(controls.StartChecked);
    FStopAction->setChecked(controls.StopChecked);
    FRecordingCaption->setStyleSheet(FRecorder.IsRecording()
            ? QStringLiteral("QLabel { color: red; font-weight: bold; }")
            : QStringLiteral("QLabel { color: gray; }"));
}

void TGenTrendWindow::ShowArchiveError(int Code, const QString& Prefix)
{
    // Code 0 is no error and shows nothing, not even the prefix.
    if (Code != 0)
        ShowError(Prefix + GetArchiveErrorText(Code));
}

void TGenTrendWindow::ShowError(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}
