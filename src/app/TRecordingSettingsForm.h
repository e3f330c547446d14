#pragma once
// The recording dialog of one device: where the record file goes, when recording starts and ends, the
// time slice between samples, comments and options, and whether the recording goes on in the background.
// It writes the record file's header, counts down to each sample on the program clock, has the derived
// dialog write each data block, keeps the end time and writes the file's checksum at the stop. The owner
// follows every step through the events.
//
// A base class: the data block, the options and the options index belong to a derived dialog. The header is
// built in memory and written to the file only once the owner has accepted the start, so a refused start
// leaves an existing file as it was.

#include "platform/Events.h"
#include "platform/TClockTimer.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"
#include "platform/TXmlNode.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TCRC_Generator;
class TDev_HartGeneric;
class TLedIndicator;
class TMyLocalSettingsInfo;
class TXmlDocument;
namespace Ui {
class TRecordingSettingsForm;
}

enum class TRecordModeType { rMode_Normal, rMode_SilentBackGround };
enum class TRecordProgressState {
    rsStop,
    rsWaitForStartTimeDate,
    rsWaitForFirstStartTrigger,
    rsWaitForTimerExpiredTimeSlice,
    rsStopWhenTimerExpired,
    rsSampledStart,
    rsSampledEnd
};

using TRecordingEnabledEvent
    = std::function<void(TObject* Sender, TRecordModeType RecordMode, int StartMode, bool& RecordingIsStarted)>;
using TRecordingDialogStartEvent = std::function<void(TObject* Sender, TRecordModeType RecordMode, bool& Succesfull)>;
using TRecordingSampleTimerEvent = std::function<void(TObject* Sender, uint32_t RemainingTimeToNextSample)>;
using TRecordingProgressStateEvent
    = std::function<void(TObject* Sender, TDateTime StartDateTime, TDateTime EndDateTime, TRecordProgressState State)>;

class TRecordingSettingsForm : public QDialog, public TObject {
    Q_OBJECT

public:
    static constexpr const char* RootName = "Levra_Record_Data_file";

    TRecordingSettingsForm(QWidget* AOwner, TDev_HartGeneric* aRecordingDevice);
    ~TRecordingSettingsForm() override;

    TRecordModeType GetRecordModeType() const { return FRecordModeType; }
    void SetRecordModeType(TRecordModeType Value);
    bool GetRecordingProgress() const { return FRecordingProgress; }
    TRecordProgressState GetRecordProgressState() const { return FRecordProgressState; }
    int GetStartMode() const { return FStartMode; }
    void SetStartMode(int Value);
    int GetEndMode() const { return FEndMode; }
    void SetEndMode(int Value);
    TDateTime GetStartTime() const { return FStartTime; }
    TDateTime GetEndTime() const { return FEndTime; }
    uint16_t GetTimeSlice() const;
    void SetTimeSlice(uint16_t Minutes);
    QString GetComments() const;
    void SetComments(const QString& Value);
    const QString& GetFilePath() const { return FFilePath; }
    // Taken only when it differs and no recording runs; an open record file is saved and closed.
    void SetFilePath(const QString& Value);
    bool GetFileOverwrite() const { return FFileOwerWrite; }
    int DeviceIndexID() const;
    uint32_t RemainingSeconds() const { return FRecordingSampleTimeTimerAktValue; }
    virtual int OptionsIndex() const = 0;

    // "Start Recording", "Stop Recording", "Browse...".
    void StartRecordingClick();
    void StopRecordingClick();
    void BrowseClick();
    // The owner's first start trigger.
    void ReallyStartRecording();
    // A stop from outside: no stop event.
    void ReallyStopRecording();

    TRecordingEnabledEvent OnStartRecordingIsEnabled;
    TRecordingDialogStartEvent OnStartRecording;
    TRecordingDialogStartEvent OnStartRecordingWaitWhileStartTimerElapsed;
    TRecordingDialogStartEvent OnStartTimerElapsed;
    TRecordingSampleTimerEvent OnSampleTimerProgress;
    TRecordingProgressStateEvent OnRecordingProgress;
    TNotifyEvent OnStopRecording;
    TNotifyEvent OnStartError;

protected:
    // Called at the end of the constructor.
    virtual void InitHook() { }
    // Adds one data block for the sample taken at Time to the record file's root.
    virtual void WriteDataBlock(TXmlNode Root, TDateTime Time) = 0;
    // Fills the header's "Options" element; false when there are none.
    virtual bool WriteOptions(TXmlNode Options) { return false; }
    QTreeWidget* OptionsList() const { return FOptionsList; }
    int FConfigurationBlocksNum = 0;
    int FDataBlocksNum = 0;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The static layout comes from TRecordingSettingsForm.ui; the code connects and fills it.
    void CreateControls();
    // One date row (year, month, day, hour, minute) with its calendar and current-time buttons.
    void ConnectDateFields(
        QSpinBox* (&Fields)[5], QList<QWidget*>& DateControls, QPushButton* Calendar, QPushButton* Clock);
    void RefreshCaption();
    void SetProgressState(TRecordProgressState State);
    void SetSettingsControlsEnabled(bool Enabled);
    void UpdateModeControls();
    // "Calendar": the date dialog's day into a group's date fields, the present time into its clock.
    void AskDate(QSpinBox* const (&Fields)[5]);
    bool ReadStartAndEnd(TDateTime& Start, TDateTime& End) const;
    bool OpenRecordFile();
    bool BuildHeader();
    bool SaveRecordFile();
    void UpdateEndTime(TDateTime Value);
    void WriteSample();
    void SampleTick();
    void StartTimeTick();
    void StopRecording(TRecordProgressState FinalState);
    void StartFailure();
    void EndRecordingControls();
    void CloseDocument();
    void ShowLeds(bool Visible);
    QString DateAtTime(TDateTime Value) const;
    TDateTime NowSeconds() const;

    TDev_HartGeneric* FRecordingDevice = nullptr;
    QString FFilePath;
    bool FFileOwerWrite = false;
    int FStartMode = 0;
    int FEndMode = 0;
    TDateTime FStartTime = 0;
    TDateTime FEndTime = 0;
    TRecordModeType FRecordModeType = TRecordModeType::rMode_Normal;
    bool FRecordingProgress = false;
    TRecordProgressState FRecordProgressState = TRecordProgressState::rsStop;
    bool FFirstStartTriggerOk = false;
    bool FNotWaitFirstSign = false;
    bool FRecordingStopOut = false;
    uint32_t FRecordingSampleTimeTimerAktValue = 0;
    bool FDeviceInfoShowCaptionOn = true;
    QString FBaseCaption;
    std::unique_ptr<TMyLocalSettingsInfo> FLocalSettings;
    std::unique_ptr<TCRC_Generator> FCRCGenerator;
    std::unique_ptr<TXmlDocument> FXmlFile;
    TClockTimer FSampleTimer;
    TClockTimer FStartTimer;

    std::unique_ptr<Ui::TRecordingSettingsForm> FUi;
    QLineEdit* FPathEdit = nullptr;
    QPushButton* FBrowseButton = nullptr;
    QRadioButton* FStartNow = nullptr;
    QRadioButton* FStartDate = nullptr;
    QRadioButton* FEndPeriod = nullptr;
    QRadioButton* FEndDate = nullptr;
    QSpinBox* FStartFields[5] = {}; // year, month, day, hour, minute
    QSpinBox* FEndFields[5] = {};
    QSpinBox* FPeriodHours = nullptr;
    QSpinBox* FPeriodMinutes = nullptr;
    QSpinBox* FTimeSlice = nullptr;
    QTreeWidget* FOptionsList = nullptr;
    QPlainTextEdit* FComments = nullptr;
    QPushButton* FStartButton = nullptr;
    QPushButton* FStopButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QPushButton* FHideButton = nullptr;
    QCheckBox* FBackground = nullptr;
    TLedIndicator* FRecordingLed = nullptr;
    TLedIndicator* FSampledLed = nullptr;
    QList<QWidget*> FStartDateControls;
    QList<QWidget*> FEndDateControls;
};
