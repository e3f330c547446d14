#pragma once
// The "Echo Map" page of the echo-measuring devices' programming windows: the device's echo list, the
// Get button that asks the host for the echo list (and maps) once or repeatedly, the lazily created echo
// chart window, and the ".dat" save and load of the echo store. It never talks to a device: Get raises
// OnGetButton with a mode (1 list and maps once, 101 list only once, 2 and 102 the same repeated every
// AutoRefreshTimeValue seconds, 0 stop) and the host runs the read, calling StopLekeres when a repeated
// read ends on the device side. Everything shown lives in the echo store the host assigns.

#include "echowindows/EchoListMapSaveLoadIntf.h"
#include "platform/Events.h"
#include "platform/TObject.h"

#include <QFrame>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class TBaseListMapWForm;
class TBaseTableEventLinks;
class TDeviceIdentData;
class TEchoInfoStorageHolder;
class TEchoListListView;
class TTimeOutMsgForm;
template <class T> class TComponentWatch;

namespace Ui {
class TEchoListMapFrame;
}

using TLMPF_DownloadStartEvent = std::function<void(TObject* Sender, int aModeIndex)>;

// An object of the program besides a widget: it is the sender of its events.
class TEchoListMapFrame : public QFrame, public TObject, public IEchoListMapSaveLoadSettingsIntf {
    Q_OBJECT
public:
    explicit TEchoListMapFrame(QWidget* Parent = nullptr);
    ~TEchoListMapFrame() override;

    // The repetition period in whole seconds.
    int GetAutoRefreshTimeValue() const;
    int GetAutoRefreshModeIndex() const { return FAutoRefreshModeIndex; }
    TEchoInfoStorageHolder* GetEchoInfoStorageHolder() const;
    void SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value);
    // The device identity the host hands in; kept for the host, not used here.
    TDeviceIdentData* GetDeviceInfo() const { return FDeviceInfo; }
    void SetDeviceInfo(TDeviceIdentData* Value) { FDeviceInfo = Value; }
    bool GetShowNoiseSeriesOnInDiagram() const;
    void SetShowNoiseSeriesOnInDiagram(bool Value);
    bool GetEchoMapPossibleUseEnabled() const;
    void SetEchoMapPossibleUseEnabled(bool Value);
    bool GetRefreshEnabled() const;
    void SetRefreshEnabled(bool Value);
    TBaseListMapWForm* GetEchoListMapDiagramForm() const { return FEchoListMapDiagramForm; }
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value);

    TLMPF_DownloadStartEvent OnGetButton;

    bool IsEchoMapDiagramShowing() const;
    void ShowEchoMapDiagram();
    void CloseAndFreeEchoMapDiagram();
    // Ends the repeated fetching on the frame's side: Auto Refresh (still ticked) and the period unlocked,
    // Get released. Fires no event.
    void StopLekeres();
    // The repeated fetching runs (Get held down with Auto Refresh).
    bool IsRepeating() const;

    TEchoListListView* EchoListLV() const;
    QAction* FindAction(const QString& Name) const;

    int32_t SaveEchoDataToFile(const QString& FileName, bool ShowMessages) override;
    int32_t LoadEchoDataFromFile(const QString& FileName, bool ShowMessages) override;
    void SetSaveLoadEventIntf(IEchoListMapSaveLoadEventIntf* Value) override { FEventIntf = Value; }
    void SetSaveFullDiagnostic(bool Value) override;
    bool GetSaveFullDiagnostic() const override;
    void SetSaveEnabled(bool Value) override;
    void SetLoadEnabled(bool Value) override;
    bool GetSaveEnabled() const override;
    bool GetLoadEnabled() const override;
    bool GetSaveVisible() const override;
    bool GetLoadVisible() const override;

protected:
    // The chart window, owned by the frame, or none.
    virtual TBaseListMapWForm* CreateEchoListMapDiagramForm();
    virtual void UserSecurityLevelChanged(uint8_t Level) { Q_UNUSED(Level); }
    // After the repeated fetching started or ended.
    virtual void RepeatingChanged(bool On) { Q_UNUSED(On); }

private:
    void BuildActions();
    QAction* NewAction(const char* Name, const QString& Caption, const QString& Hint, bool Checkable);
    void BindCheckBox(QCheckBox* Box, QAction* Action);
    void Action_GetEchoFromDevExecute();
    void ReportGetMode(int Mode);
    // The chart window's Refresh: one read, or a message why none is asked for.
    void DiagramRefreshRequested();
    void Action_ShowDiagramExecute();
    void Action_AutoRefreshExecute();
    void Action_LoadOnlyEchoListExecute();
    void Action_SaveEchoDataWithExtendedDataExecute();
    void Action_EchoSaveToFileExecute();
    void Action_EchoLoadFromFileExecute();
    void ClearEchoListValues();
    void SetAutoRefreshLocked(bool Locked);
    void UpdateSaveState();
    void HolderRemoved();

    std::unique_ptr<Ui::TEchoListMapFrame> FUi;
    std::unique_ptr<TBaseTableEventLinks> FEchoListEventLink;
    std::unique_ptr<TComponentWatch<TEchoInfoStorageHolder>> FHolder;
    TBaseListMapWForm* FEchoListMapDiagramForm = nullptr;
    TDeviceIdentData* FDeviceInfo = nullptr;
    IEchoListMapSaveLoadEventIntf* FEventIntf = nullptr;
    int FAutoRefreshModeIndex = 0;
    bool FDiagramShowNoiseSeriesOnInDiagram = true;
    bool FDiagramRefreshEnabled = false;
    bool FCreatingDiagram = false;
    // A hidden action reads as disabled, so the two file states are kept here.
    bool FSaveEnabled = false;
    bool FLoadEnabled = true;
    uint8_t FUserSecurityLevel = 17;

    QAction* FActionGetEchoFromDev = nullptr;
    QAction* FActionShowDiagram = nullptr;
    QAction* FActionEchoSaveToFile = nullptr;
    QAction* FActionEchoLoadFromFile = nullptr;
    QAction* FActionAutoRefresh = nullptr;
    QAction* FActionLoadOnlyEchoList = nullptr;
    QAction* FActionSaveEchoDataWithExtendedData = nullptr;
};
