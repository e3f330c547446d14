#pragma once
// The editor of the level-to-volume table: the pairs as a list with a popup menu (edit, add, insert, clear,
// delete, renumber, select), the device actions as events the programming window handles (Get, Send,
// Delete all) and the table files (".lin", ".csv") through the table's save-and-loader. The frame never
// talks to the device itself. The table is not owned: a freed table is forgotten. The list is a form
// (TVMTList_Frame.ui); its rows and the menu, whose entries carry shortcuts, are made in code.

#include "devicewindows/rules/VMTTableCheck.h"
#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTreeWidget;
class TDeviceIdentData;
class TVMTHolder;
class TVMTHolderEventsLink;
class TVMTSaveAndLoader;

using TChangeVMT_Event = TNotifyEvent;
using TDownloadStart_Event = TNotifyEvent;
using TUploadStart_Event = TNotifyEvent;
using TDeleteAll_Event = std::function<void(TObject* Sender, bool& DelEnabled)>;

class TVMTList_Frame : public QWidget, public TComponent {
    Q_OBJECT
public:
    explicit TVMTList_Frame(QWidget* Parent = nullptr);
    ~TVMTList_Frame() override;

    TVMTHolder* GetVMT_Holders() const { return FVMTHolder; }
    void SetVMT_Holders(TVMTHolder* Value);
    TDeviceIdentData* GetVMT_DeviceInfo() const { return FDeviceInfo; }
    void SetVMT_DeviceInfo(TDeviceIdentData* Value);
    bool GetDelAllGombEnabled() const { return FDeleteGombEnabled; }
    void SetDelAllGombEnabled(bool Value);
    bool GetVMTEnabled() const { return FVMTEnabled; }
    void SetVMTEnabled(bool Value);
    bool LehetNullaKetOutElem = false;
    QString GetInputDim() const;
    QString GetOutputDim() const;

    void RefreshSendAndSaveButtons();
    virtual void UpdateSendAndSaveButtons(bool) { }
    virtual void UpdateDelAllButton(bool) { }
    virtual void UpdateAllButtons(bool) { }
    // The table check (see CheckVMTTable): true when the table may be sent.
    virtual bool CheckVMTTable(int& ErrorCode, int& ErrorHely);

    void GetVMTItemsFromDevice();
    void SendVMTItemsToDevice();
    void DeleteAllFromDevice();
    void LoadFromFile();
    void SaveToFile();
    // Selects and focuses list row n (1-based) when the frame shows.
    void SelectVMTItem(int n);

    // Editing operations of the menu (also reached by keys).
    void EditSelectedItem();
    void AddNewItem();
    void InsertNewItem();
    void ClearSelectedItems();
    void ClearAllItems();
    void DeleteSelectedItems();
    void DeleteEmptyItems();
    void Renumbering();
    // Enables the menu entries for the list's state (run each time the menu opens).
    void UpdatePopupMenu();

    QTreeWidget* List() const { return VMTListView; }
    QMenu* PopupMenu() const { return FPopup; }

    TChangeVMT_Event OnVMTItemChange;
    TDownloadStart_Event OnVMTGetButton;
    TUploadStart_Event OnVMTSendButton;
    TDeleteAll_Event OnVMTDelAllButton;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // True while the device and file actions are available (a table is bound).
    bool FButtonsEnabled = false;

private:
    void RebuildList();
    void WriteRow(int Index);
    void RefreshDelAllState();
    int FilledRowCount() const;
    QList<int> SelectedRows() const;
    // The shared pair dialog with a pair; true after "Ok".
    bool EditPair(float& Input, QString& InputDim, float& Output, QString& OutputDim, int Number);
    void ReportItemChange();
    QAction* AddMenuAction(
        const QString& Name, const QString& Caption, const QKeySequence& Shortcut, void (TVMTList_Frame::*Slot)());

    QTreeWidget* VMTListView;
    QMenu* FPopup;
    bool FDeleteGombEnabled = true;
    bool FVMTEnabled = true;
    TVMTHolder* FVMTHolder = nullptr;
    std::unique_ptr<TVMTHolderEventsLink> FLinkVMTHolder;
    TDeviceIdentData* FDeviceInfo = nullptr;
    TVMTSaveAndLoader* FSaveAndLoader;
};
