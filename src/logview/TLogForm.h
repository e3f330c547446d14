#pragma once
// The log window: one for the whole program (ID -1) and one per network (ID = node number). It shows the
// log model's main list and error list, keeps lines only while it is shown, and offers copying, saving
// and appending the log to a text file. Every other layer writes to it through ILogSink. The pages are a
// form; the models behind the lists and the pop-up menus are made in code.

#include "foundation/TLogModel.h"
#include "platform/Events.h"
#include "platform/LogSink.h"
#include "platform/TObject.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QMenu;
class QTabWidget;
class QTreeView;
class TLogListModel;

class TLogForm : public QWidget, public TObject, public ILogSink {
    Q_OBJECT

public:
    // Shown at once when StartIsVisible is set. AOwner becomes the parent window; the form stays a window
    // of its own until the application docks it.
    TLogForm(QWidget* AOwner, int ID, bool StartIsVisible);
    ~TLogForm() override;

    TLogModel& Model() { return FModel; }
    const TLogModel& Model() const { return FModel; }

    void Add_Log(const QString& class_str, const QString& log_str,
        TLogClassType LogClass_Type = TLogClassType::LogClass_AutoByClassName) override;
    void Add_Log(TDateTime Log_time, const QString& class_str, const QString& log_str,
        TLogClassType LogClass_Type = TLogClassType::LogClass_AutoByClassName);
    bool IsLogShown() const override { return FModel.IsLogShown(); }
    void Clear_Log();
    bool SaveComLogToFile(const QString& aFileName) const { return FModel.SaveComLogToFile(aFileName); }

    static QString Dump_Log(const QByteArray& Buffer, int Count = -1) { return TLogModel::Dump_Log(Buffer, Count); }
    static QString TXDumpLog(const QByteArray& Buffer, int Count = -1) { return TLogModel::TXDumpLog(Buffer, Count); }
    static QString RXDumpLog(const QByteArray& Buffer, int Count = -1) { return TLogModel::RXDumpLog(Buffer, Count); }

    bool GetLogIsFull() const { return FModel.GetLogIsFull(); }
    int GetMYFormID() const { return FLogFormID; }
    const QString& GetAddFormTitle() const { return FCaption; }
    // Stores the suffix shown after "Log Window" in the caption.
    void SetAddFormTitle(const QString& Value);
    bool GetErrorLogVisible() const { return FErrorLogVisible; }
    bool GetDisabledScrollToEnd() const { return FDisabledScrollToEnd; }

    // Shows the error page and the page tabs, and empties the error list.
    void ShowErrorView();
    // Hides the error page and the page tabs and returns to the main list.
    void HideErrorView();

    // Called with the window as sender after the window was closed (closing only hides it).
    TNotifyEvent OnLogFormClose;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void RetranslateUi();
    void UpdateActions();
    void ScrollToEnd();

    void CopyClick();
    void SelectAllClick();
    void SaveToFileClick();
    void AutoAppendClick();
    void ClearErrorLogClick();
    // Asks for the append file (preset with InitialName) and whether an existing one is replaced; sets
    // OverWrite accordingly. Empty when the user cancels.
    std::optional<QString> ChooseAppendFile(const QString& InitialName, bool& OverWrite);
    void StartAutoAppend();

    TLogModel FModel;
    QTabWidget* FPageControl = nullptr;
    QWidget* FCommunicationLogPage = nullptr;
    QWidget* FErrorLogPage = nullptr;
    QWidget* FDebugPage = nullptr;
    QTreeView* FLogListView = nullptr;
    QTreeView* FErrorListView = nullptr;
    TLogListModel* FLogListModel = nullptr;
    TLogListModel* FErrorListModel = nullptr;
    QMenu* FLogPopupMenu = nullptr;
    QMenu* FErrorLogPopupMenu = nullptr;
    QAction* FClearAction = nullptr;
    QAction* FCopyAction = nullptr;
    QAction* FSelectAllAction = nullptr;
    QAction* FSaveToFileAction = nullptr;
    QAction* FAutoAppendAction = nullptr;
    QAction* FClearErrorLogAction = nullptr;

    int FLogFormID = -1;
    QString FCaption;
    bool FErrorLogVisible = false;
    bool FDisabledScrollToEnd = false;
    bool FPlaced = false;
};
