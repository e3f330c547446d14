#pragma once
// The HZ800's programming window: the model window with the application page that codes mode, system and
// unit in P10, the outputs page that converts its values on a unit change, the temperature page, and the
// layout that follows the firmware version (P97): the newer generation (from 2.0) shows the output page, the
// imperial units, damping, temperature compensation and density as its version offers them, and the two
// diagnostic panels of the Special page.
//
// Before an upload of newer firmware the output range is checked against the sensor range (P20 to P23) and
// the 4 mA and 20 mA assignments move, in millibar, into P02 and P03, which the device takes; a failed check
// sends nothing.
//
// Construction: NewObject<THARTVtlHZ800PrgWForm>(Engine, ParameterHolder); the edition form is
// THARTVtlHZ800PelkorPrgWForm.

#include "models/common/ModelEditions.h"
#include "models/common/TVtlModelPrgWForm.h"
#include "models/hz800/HZ800Identity.h"
#include "models/hz800/rules/HZ800FirmwareLayout.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TAdditionalTransStatusErrorEventLink;
class TApplication_Frame_HZ800;
class TOutputsFrame_HZ800;
class THART_VtlHZ800;
class THZ800AdditionalStatusPanel;
class THZ800DensityFrame;
class THZ800ErrorCountersPanel;
class THZ800TemperatureFrame;
namespace Ui {
class THZ800DiagnosticsArea;
} // namespace Ui

class THARTVtlHZ800PrgWForm : public TVtlModelPrgWForm {
    Q_OBJECT
public:
    THARTVtlHZ800PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);
    ~THARTVtlHZ800PrgWForm() override;

    bool GetNewFWModeOn() const { return FNewFWModeOn; }
    // Applies the layout of the firmware generation when On differs from the current one, or when no firmware
    // version was read before (Version, rounded to two decimals, picks the features); nothing otherwise.
    // Marking settings as changed is suspended meanwhile.
    void SetNewFWMode(bool On, double Version);
    // Whether the layout is that of a firmware version a read of this window gave; until then no unit lists
    // stand and no page is left out (HZ800FirmwareNotReadLayout).
    bool GetFirmwareRead() const { return FFirmwareRead; }

    TApplication_Frame_HZ800* ApplicationFrame() const { return FApplication; }
    TOutputsFrame_HZ800* OutputsFrame() const { return FOutputs; }
    THZ800AdditionalStatusPanel* AdditionalStatusPanel() const { return FAdditionalStatusPanel; }
    THZ800ErrorCountersPanel* ErrorCountersPanel() const { return FErrorCountersPanel; }

protected:
    void ModelExtras() override;
    void FrameFilled(IFilledFrame* Frame) override;
    bool PrepareUploadSettings() override;
    // Also P10 while the application page holds parts of it picked and the others still to pick.
    QStringList PartsGivenNotSent() const override;
    // The base's load; the set's assignments are then in the unit of its P10 (pages refilled so).
    void LoadSettingsFromFile() override;
    void DoDeviceChanged(TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState,
        TRetryErrorMode& RetryReSendMode) override;
    void UpdatePageFramesFromParameters() override;
    void UpdateParameterListFromParameters() override;
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;
    // An assignment (P00, P01) the reply replaces takes the unit the reply names: none when it names none. The
    // reply to the write of a millibar parameter sent for an assignment gives that assignment's row its status.
    void UpdateParameterItem(int Index) override;
    // An assignment sent as its millibar parameter goes back to unsent with it.
    void EditsNotKept(const QList<TParameterItem*>& Items) override;
    void TakeCancelAnsweredIntoRows() override;
    // A failed write of a millibar parameter is told as the failed write of the assignment sent as it.
    void DoOneDeviceCMDError(
        TObject* Sender, const QString& ErrorMsg, uint8_t Index, TRetryErrorMode& RetryReSendMode) override;

private:
    THART_VtlHZ800* HZ800Engine() const;
    void BuildOutputPVPage();
    void BuildSpecialPanels();
    void BindFrameEvents();
    // The upload checks of the newer firmware; false (nothing to send) when one fails.
    bool UploadChecksPass();
    void RefreshDensityField();
    void RefreshAdditionalStatus();
    void RefreshErrorCounters();
    void AdditionalStatusRefreshPressed();
    void ErrorCountersRefreshPressed();
    void DensityWritePressed();
    bool NetworkIsIdle() const;
    void ApplyLayout(const THZ800FirmwareLayout& Layout);
    // ApplyLayout without marking settings changed; the parameter list shows the rows the layout uses.
    void ApplyLayoutKeepingChanges(const THZ800FirmwareLayout& Layout);
    // The layout of the version P97 holds once a read of this window gave it.
    void FollowFirmwareRow();
    // The application page's unit lists are not known while P97 is not read: it says so.
    void ShowUnitListsNotRead();
    void SetParameterUsed(int Number, bool Used);
    // The assignments Numbers become unsent edits, marked for the next Send.
    void MarkAssignmentsForSending(const QList<int>& Numbers);
    void LogWarning(const QString& Text) const;

    TApplication_Frame_HZ800* FApplication = nullptr;
    TOutputsFrame_HZ800* FOutputs = nullptr;
    THZ800TemperatureFrame* FTemperature = nullptr;
    QWidget* FTemperatureProfilePage = nullptr;
    QScrollArea* FDiagnosticsScrollArea = nullptr;
    std::unique_ptr<Ui::THZ800DiagnosticsArea> FDiagnosticsUi;
    THZ800DensityFrame* FDensity = nullptr;
    QGroupBox* FDampingGroup = nullptr;
    THZ800AdditionalStatusPanel* FAdditionalStatusPanel = nullptr;
    THZ800ErrorCountersPanel* FErrorCountersPanel = nullptr;
    std::unique_ptr<TAdditionalTransStatusErrorEventLink> FAdditionalStatusLink;
    bool FNewFWModeOn = false;
    bool FFirmwareRead = false;
    // The assignments the last Send moved into their millibar parameters: {assignment, millibar parameter},
    // the millibar values held before the move and the assignments that were unsent edits then.
    std::vector<std::pair<int, int>> FMovedAssignments;
    std::map<int, float> FMillibarHeldBeforeMove;
    QList<int> FAssignmentsWaitingBeforeMove;
};

// The edition form: the same window under the edition's captions ("PWR").
class THARTVtlHZ800PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlHZ800PrgWForm, HZ800Identity> {
    Q_OBJECT
public:
    using TModelEditionPrgWForm::TModelEditionPrgWForm;
};
