#pragma once
// The checkable parameter list of the maker's programming window: one row per parameter of the older model
// visible at the user level, grouped by class, with "Get", "Send", "Load default" and the parameter files.
// The frame never talks to the device: it marks the chosen items and raises events the window turns into
// batches. Double click or Enter edits a parameter through the value editor.
//
// The list and the buttons are the form TParameters_Frame.ui; the list's columns and rows are made in code.

#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDeviceIdentData;
class TParameterHolder;
class TParameterHolderEventLinks;
class TParameterItem;
class TParameterListActions;
class TParameterSaveAndLoader;
struct THART_VtlGenericParamItem;

// (Sender, parameter number, new value).
using TParameterChangeEvent = std::function<void(TObject* Sender, int pszam, float pvalue)>;
using TDefaultStart_Event = std::function<void(TObject* Sender, bool& SetDefaultValue)>;

class TParameters_Frame : public QWidget, public TComponent {
    Q_OBJECT
public:
    // Hidden columns of a row.
    enum TParamColumn { ColCaption, ColValue, ColUnit, ColStatus, ColReadOnly, ColChanged, ColKey };

    explicit TParameters_Frame(QWidget* Parent = nullptr);
    ~TParameters_Frame() override;

    TParameterHolder* GetParameterHolder() const { return FParameterHolder; }
    void SetParameterHolder(TParameterHolder* Value);
    TDeviceIdentData* GetDeviceInfo() const { return FDeviceInfo; }
    void SetDeviceInfo(TDeviceIdentData* Value);
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value);
    bool GetGroupOnParameters() const { return FGroupOn; }
    void SetGroupOnParameters(bool Value);
    bool GetDefaultGombUseable() const { return FDefaultGombUseable; }
    void SetDefaultGombUseable(bool Value);

    TParameterItem* GetParameterItemATPIndexNum(int Number) const;
    int GetParamCheckedNum() const;
    // The row of parameter Number (null when it is not listed).
    QTreeWidgetItem* RowOf(int Number) const;
    void RebuildList();
    // "Get": marks the items of the ticked rows for the read and raises OnParametersGetButton; no row
    // changes until the host starts the read (ClearMarkedStatuses).
    void ParametersGetButtonClick();
    // The items marked for a read the host starts lose their status, in the item and its row.
    void ClearMarkedStatuses();
    void ParametersSendButtonClick();
    // Edits the selected row's parameter (the double click's work).
    void EditSelectedParameter();
    // A parameter the device sent: value (outside the list's limits too: the device holds it), status, unit
    // text and code and attribute go into the item with that number, and its row is rewritten.
    void UpdateParameterItem(int Number, const THART_VtlGenericParamItem& Param);
    // The item's status text becomes Text (its row shows it).
    void UpdateParameterItemATError(int Number, const QString& Text);
    // Ticks the row of parameter Number for the next Get or Send (a value still to be sent), or, with
    // Ticked false, unticks it; the item is not touched.
    void TickParameterRow(int Number, bool Ticked = true);
    // Rewrites every listed row from its item: value, unit, checked state; the status cells are cleared.
    void RefreshAllParameterItemFromParametersHolder();
    // Rebuilds the list keeping check and status states (after the used parameters changed).
    void UpdateAllParameterItemFromParametersHolderAtUsedState() { RebuildList(); }
    // "Set to default value" and "Set to last value" on the selected row's parameter; OnParametersChange
    // fires for it, whether the value it is set to waits to be sent or is the device's again.
    void ResetSelectedParameter(bool ToDefault);
    // The pop-up menu with the selection and edit commands.
    TParameterListActions* Actions() const { return FActions; }
    // "Save": the file name, then the checked rows saved.
    void SaveParameters();
    // The save dialog until a file is accepted (its extension after the filter); empty when cancelled.
    QString ShowSaveDialogAndGetSaveFileName();
    // Saves the items marked for download into FileName and reports the result, with Notes (what the save
    // wrote that the device does not hold, DeviceSaveUnsentText, and what it left out, DeviceSaveLeftOutText)
    // below it; the number saved (0 when nothing was marked).
    int SaveParamToFileExecute(const QString& FileName, const QString& Notes = {});
    // "Load": a file chosen, loaded into the holder and reported; OnParametersChange fires for each value it
    // applied. Whether anything was applied.
    bool LoadParamFromFileExecute();

    QTreeWidget* List() const { return ParametersListView; }

    // A value the user typed, set or a load applied: it may wait to be sent, or be the device's again.
    TParameterChangeEvent OnParametersChange;
    TNotifyEvent OnParametersGetButton;
    TNotifyEvent OnParametersSendButton;
    TDefaultStart_Event OnParametersDefaultButton;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillList(bool KeepItemStates);
    void WriteRow(QTreeWidgetItem* Row, const TParameterItem& Item);
    void UpdateCheckedButtons();
    void RowCheckChanged(QTreeWidgetItem* Row);
    void UpdatePopupActions();
    // Tells how a load went: Loaded parameters applied, the load code, the refusals of those not applied.
    void ReportLoad(int32_t Loaded, int32_t Error, const QStringList& Refused);
    // OnParametersChange for every item the last load applied.
    void ReportLoadedChanges();

    QTreeWidget* ParametersListView = nullptr;
    TParameterListActions* FActions = nullptr;
    QPushButton* GetGomb = nullptr;
    QPushButton* SendGomb = nullptr;
    QPushButton* DefaultGomb = nullptr;
    QPushButton* LoadGomb = nullptr;
    QPushButton* SaveGomb = nullptr;
    TParameterHolder* FParameterHolder = nullptr;
    std::unique_ptr<TParameterHolderEventLinks> FHolderLink;
    TDeviceIdentData* FDeviceInfo = nullptr;
    TParameterSaveAndLoader* FSaveAndLoader;
    uint8_t FUserSecurityLevel = 17;
    bool FGroupOn = true;
    bool FDefaultGombUseable = true;
    bool FUpdating = false;
};
