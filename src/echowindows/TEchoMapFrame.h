#pragma once
// The "Echo list" page of the echo-map models' programming windows: the list of the holder's echoes, Get
// with optional repetition (the host reads the device: mode 0 stop, 1 once, 2 repeat), saving to ".map" or
// ".csv" and the chart window. It never talks to a device and forgets a holder that is freed.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class TDeviceIdentData;
class TEchoMapHolder;
class TEchoMapWindowForm;
class TEchomapEventsLink;
class TEchomapSaveAndLoader;
class TObject;

// (Sender, mode index).
using TEchoMapGetButtonEvent = std::function<void(QObject* Sender, int ModeIndex)>;

class TEchoMapFrame : public QWidget {
    Q_OBJECT
public:
    explicit TEchoMapFrame(QWidget* Parent = nullptr);
    ~TEchoMapFrame() override;

    TEchoMapHolder* GetEchoMapHolder() const { return FEchoMapHolder; }
    void SetEchoMapHolder(TEchoMapHolder* Value);
    TDeviceIdentData* GetDeviceInfo() const { return FDeviceInfo; }
    void SetDeviceInfo(TDeviceIdentData* Value);
    bool GetShowNoiseSeriesInDiagram() const;
    void SetShowNoiseSeriesInDiagram(bool Value);
    int AutoRefreshEchoMapTimeValue() const { return FRefreshEchoMapTime; }
    int AutoRefreshModeIndex() const { return FAutoRefreshModeIndex; }
    // The host's repetition ended: Auto Refresh and the period are free again, Get is released.
    void StopLekeres();
    TEchoMapWindowForm* Diagram() const { return FEchoMapDiagram.get(); }
    QTreeWidget* ListView() const { return FList; }
    QAction* ActionByName(const QString& Name) const;
    // Save to file...: the name chosen, "x.map" or "x.csv" by the filter; 1 written, 0 cancelled, -1 the
    // writer failed (its message shown).
    int SaveToFile();

    TEchoMapGetButtonEvent OnGetButton;

private:
    class THolderWatcher;
    void BuildLayout();
    void RefillList();
    void WriteRow(int Row);
    void UpdateSaveEnabled();
    void Action_GetEchoMapExecute();
    void ReportMode(int Mode);

    TEchoMapHolder* FEchoMapHolder = nullptr;
    TDeviceIdentData* FDeviceInfo = nullptr;
    std::unique_ptr<TEchomapEventsLink> FLinkEchoMapHolder;
    std::unique_ptr<THolderWatcher> FWatcher;
    std::unique_ptr<TEchomapSaveAndLoader> FEchomapSaveAndLoader;
    std::unique_ptr<TEchoMapWindowForm> FEchoMapDiagram;
    QTreeWidget* FList = nullptr;
    QToolButton* FGetButton = nullptr;
    QCheckBox* FAutoRefresh = nullptr;
    QSpinBox* FPeriod = nullptr;
    QLabel* FSecLabel = nullptr;
    QAction* FGetAction = nullptr;
    QAction* FAutoRefreshAction = nullptr;
    QAction* FShowDiagramAction = nullptr;
    QAction* FSaveAction = nullptr;
    int FRefreshEchoMapTime = 10;
    int FAutoRefreshModeIndex = 0;
};
