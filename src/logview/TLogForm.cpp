/*
 * Puts a log model on screen and turns the user's menu commands into calls on it. A line passed to
 * Add_Log goes to FModel, whose row lists signal the change to two list adapters; the main list's
 * signals then scroll the view and refresh the actions. Showing and hiding the window switch the
 * model's visible state, so the window events decide when the model counts as shown. Saving and
 * appending ask for a file through UserDialogs and leave the file work to the model. The
 * constructor's order matters: controls, then menus, then the texts and states that use both.
 */
#include "logview/TLogForm.h"
#include "ui_TLogForm.h"

#include "logview/TLogListModel.h"
#include "platform/ScreenPlacement.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

namespace {

// Tab positions in the page control; they have to match the order of the pages in the form, since
// tabs are shown, hidden and titled by these numbers.
constexpr int PageCommunication = 0;
constexpr int PageError = 1;
constexpr int PageDebug = 2;

// Replaces the extension of the file name (the part after its last dot) by Ext, or appends Ext.
QString ChangeFileExt(const QString& FileName, const QString& Ext)
{
    // The last slash is compared so that a dot in a folder name is not taken for an extension:
    // "/a.b/log" has its slash at 4 and its dot at 2, so ".txt" is appended, while "/a/log.old"
    // becomes "/a/log.txt". With neither character both are -1 and Ext is appended.
    const int slash = static_cast<int>(FileName.lastIndexOf(QLatin1Char('/')));
    const int dot = static_cast<int>(FileName.lastIndexOf(QLatin1Char('.')));
    return (dot > slash ? FileName.left(dot) : FileName) + Ext;
}

// The action gets no text here: RetranslateUi sets it, so that a language change can set it again.
// The parent owns the action.
QAction* NewAction(QWidget* parent, const char* name)
{
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TLogForm::TLogForm(QWidget* AOwner, int ID, bool StartIsVisible)
    : QWidget(AOwner, Qt::Window)
    , FLogFormID(ID)
{
    setObjectName(QStringLiteral("LogForm"));
    CreateControls();
    CreateMenus();
    // Node 5 gives " - Node [05]" (at least two digits); the program-wide log, ID -1, has no
    // suffix.
    SetAddFormTitle(ID == -1 ? QString() : tr(" - Node [%1]").arg(QString::asprintf("%.2d", ID)));
    HideErrorView();
    RetranslateUi();
    UpdateActions();
    // Shown last, because show() leads to showEvent, which already works on the finished window
    // and switches the model to visible.
    if (StartIsVisible)
        show();
}

// The model closes the append file when it goes.
TLogForm::~TLogForm() = default;

void TLogForm::CreateControls()
{
    // Only the pointers are copied out of this local object; the widgets belong to the form and
    // outlive it.
    Ui::TLogForm ui;
    ui.setupUi(this);
    FPageControl = ui.PageControl;
    FCommunicationLogPage = ui.CommunicationLogPage;
    FErrorLogPage = ui.ErrorLogPage;
    FDebugPage = ui.DebugPage;
    FLogListView = ui.LogListView;
    FErrorListView = ui.ErrorListView;
    FPageControl->setTabVisible(PageDebug, false);
    // The lists show the system's fixed-pitch font, whatever it is on this desktop.
    for (QTreeView* view : { FLogListView, FErrorListView })
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // The adapter is a child of the form while FModel is a member, so on destruction FModel goes
    // first and the adapters and views are deleted after it.
    FLogListModel = new TLogListModel(FModel.RowsObject(), this);
    FLogListModel->setObjectName(QStringLiteral("LogListModel"));
    FLogListView->setModel(FLogListModel);
    FLogListView->header()->resizeSection(0, 90);
    FLogListView->header()->resizeSection(1, 70);
    // Lets eventFilter see the mouse enter and leave the main list; the error list is not watched.
    FLogListView->installEventFilter(this);

    FErrorListModel = new TLogListModel(FModel.ErrorRowsObject(), this);
    FErrorListModel->setObjectName(QStringLiteral("ErrorListModel"));
    FErrorListView->setModel(FErrorListModel);
    FErrorListView->header()->resizeSection(0, 70);
    FErrorListView->header()->resizeSection(1, 100);

    // Connected after the adapter, so the view already holds the new row when it scrolls to it.
    connect(FModel.RowsObject(), &TLogRowList::RowAppended, this, [this] {
        ScrollToEnd();
        UpdateActions();
    });
    // Also connected after the adapter, which therefore ends its reset before the actions are
    // brought up to date.
    connect(FModel.RowsObject(), &TLogRowList::Cleared, this, [this] { UpdateActions(); });
}

// Needs the list views from CreateControls, as their context menu requests are connected here.
void TLogForm::CreateMenus()
{
    FClearAction = NewAction(this, "ClearAction");
    FCopyAction = NewAction(this, "CopyAction");
    FSelectAllAction = NewAction(this, "SelectAllAction");
    FSaveToFileAction = NewAction(this, "SaveToFileAction");
    FAutoAppendAction = NewAction(this, "AutoAppendAction");
    FAutoAppendAction->setCheckable(true);
    FClearErrorLogAction = NewAction(this, "ClearErrorLogAction");

    FLogPopupMenu = new QMenu(this);
    FLogPopupMenu->setObjectName(QStringLiteral("LogPopupMenu"));
    FLogPopupMenu->addActions({ FClearAction, FCopyAction, FSelectAllAction });
    FLogPopupMenu->addSeparator();
    FLogPopupMenu->addActions({ FSaveToFileAction, FAutoAppendAction });
    FErrorLogPopupMenu = new QMenu(this);
    FErrorLogPopupMenu->setObjectName(QStringLiteral("ErrorLogPopupMenu"));
    FErrorLogPopupMenu->addAction(FClearErrorLogAction);

    connect(FClearAction, &QAction::triggered, this, [this] { Clear_Log(); });
    connect(FCopyAction, &QAction::triggered, this, [this] { CopyClick(); });
    connect(FSelectAllAction, &QAction::triggered, this, [this] { SelectAllClick(); });
    connect(FSaveToFileAction, &QAction::triggered, this, [this] { SaveToFileClick(); });
    connect(FAutoAppendAction, &QAction::triggered, this, [this] { AutoAppendClick(); });
    connect(FClearErrorLogAction, &QAction::triggered, this, [this] { ClearErrorLogClick(); });
    // A scroll area reports the menu position in viewport coordinates, so the viewport does the
    // mapping; the view itself would be off by the header's height.
    connect(FLogListView, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { FLogPopupMenu->popup(FLogListView->viewport()->mapToGlobal(at)); });
    connect(FErrorListView, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { FErrorLogPopupMenu->popup(FErrorListView->viewport()->mapToGlobal(at)); });
}

// Runs once from the constructor and again on each language change, so every text set in code
// belongs here. It uses the pages, both adapters and the actions, which must exist by then.
void TLogForm::RetranslateUi()
{
    setWindowTitle(tr("Log Window") + FCaption);
    FPageControl->setTabText(PageCommunication, tr("Communication Log."));
    FPageControl->setTabText(PageError, tr("Error Log."));
    FPageControl->setTabText(PageDebug, tr("Debug"));
    FLogListModel->SetHeaders({ tr("Systime"), tr("Class"), tr("Message") });
    FErrorListModel->SetHeaders({ tr("Systime"), tr("Source"), tr("Message") });
    FClearAction->setText(tr("Clear"));
    FCopyAction->setText(tr("Copy"));
    FSelectAllAction->setText(tr("Select &All"));
    FSaveToFileAction->setText(tr("Save to file..."));
    FAutoAppendAction->setText(tr("Auto append to file"));
    FClearErrorLogAction->setText(tr("Clear"));
}

void TLogForm::SetAddFormTitle(const QString& Value)
{
    FCaption = Value;
    setWindowTitle(tr("Log Window") + FCaption);
}

void TLogForm::Add_Log(const QString& class_str, const QString& log_str, TLogClassType LogClass_Type)
{
    FModel.Add_Log(class_str, log_str, LogClass_Type);
}

void TLogForm::Add_Log(
    TDateTime Log_time, const QString& class_str, const QString& log_str, TLogClassType LogClass_Type)
{
    FModel.Add_Log(Log_time, class_str, log_str, LogClass_Type);
}

void TLogForm::Clear_Log()
{
    FModel.Clear_Log();
}

void TLogForm::ShowErrorView()
{
    FPageControl->setTabVisible(PageError, true);
    FPageControl->setTabEnabled(PageError, true);
    FPageControl->tabBar()->show();
    FErrorLogVisible = true;
    // Each showing starts with an empty error list; HideErrorView leaves the rows in place.
    FModel.ClearErrorLog();
}

void TLogForm::HideErrorView()
{
    FPageControl->setTabVisible(PageError, false);
    FPageControl->setTabEnabled(PageError, false);
    FPageControl->tabBar()->hide();
    // With the tab bar hidden the user could not leave another page, so the main list is made
    // current.
    FPageControl->setCurrentIndex(PageCommunication);
    FErrorLogVisible = false;
}

// Brings the actions in line with the model. It runs after a row is added, after a clear and after
// the append command; setChecked does not emit triggered, so setting the check mark here cannot
// start or stop appending.
void TLogForm::UpdateActions()
{
    const bool hasRows = !FModel.Rows().IsEmpty();
    FCopyAction->setEnabled(hasRows);
    FSelectAllAction->setEnabled(hasRows);
    FSaveToFileAction->setEnabled(hasRows);
    FAutoAppendAction->setChecked(FModel.GetAutoAppendToFileModeOn());
}

void TLogForm::ScrollToEnd()
{
    if (!FDisabledScrollToEnd)
        FLogListView->scrollToBottom();
}

void TLogForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FModel.SetVisible(true);
    // The window is centred once, over its parent's top-level window; later showings keep the
    // place the user gave it. A docked form or one without a parent is left alone, and FPlaced
    // stays false, so it can still be placed at a later showing.
    if (!FPlaced && isWindow() && parentWidget()) {
        FPlaced = true;
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        // Inside the screen, as every window the program places (the log keeps its size: it scrolls).
        if (const QScreen* shown = screen())
            frame = FitFrameInArea(frame, shown->availableGeometry(), frame.size());
        // move() takes the corner of the frame, title bar included, which is why the whole
        // calculation uses the frame geometry.
        move(frame.topLeft());
    }
}

void TLogForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window still counts as shown: only a real hide stops the log.
    if (!event->spontaneous())
        FModel.SetVisible(false);
}

void TLogForm::closeEvent(QCloseEvent* event)
{
    // Closing never destroys the log: the window hides and tells its owner.
    event->ignore();
    // hide() reaches hideEvent as a non-spontaneous event, so the model is already told it is
    // hidden when OnLogFormClose runs.
    hide();
    CallEvent(OnLogFormClose, static_cast<TObject*>(this));
}

void TLogForm::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

bool TLogForm::eventFilter(QObject* watched, QEvent* event)
{
    // While the mouse rests on the main list the user is reading it: new lines must not scroll it away.
    if (watched == FLogListView) {
        if (event->type() == QEvent::Enter)
            FDisabledScrollToEnd = true;
        else if (event->type() == QEvent::Leave)
            FDisabledScrollToEnd = false;
    }
    // The events are only observed and still reach the list. Leaving the list does not scroll by
    // itself; the next appended row does.
    return QWidget::eventFilter(watched, event);
}

// The selection model gives the rows in no promised order, so they are sorted to copy the lines as
// they stand in the list. With nothing selected the text is expected to be empty, and the
// clipboard then keeps its content.
void TLogForm::CopyClick()
{
    QList<int> rows;
    for (const QModelIndex& index : FLogListView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    const QString text = FModel.RowsAsText(rows);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TLogForm::SelectAllClick()
{
    FLogListView->selectAll();
}

void TLogForm::ClearErrorLogClick()
{
    FModel.ClearErrorLog();
    if (FErrorLogVisible) {
        FErrorListView->setEnabled(true);
        FErrorListView->setVisible(true);
    }
}

// Each pass of the loop is one attempt at a file name. Only the answer No to overwriting starts
// another pass; cancelling either dialog, a failed save and a successful one all end it.
void TLogForm::SaveToFileClick()
{
    if (FModel.Rows().IsEmpty())
        return;
    for (;;) {
        const std::optional<QString> chosen = UserDialogs().SaveFileName(QString(), tr("Text file|*.txt"), QString());
        if (!chosen)
            return;
        // The extension is replaced before the existence check, so the question concerns the file
        // really written: choosing "run.log" checks and writes "run.txt".
        const QString fileName = ChangeFileExt(*chosen, QStringLiteral(".txt"));
        if (QFileInfo::exists(fileName)) {
            const TModalResult answer = UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
            if (answer == TModalResult::mrNo)
                continue;
            if (answer != TModalResult::mrYes)
                return;
        }
        if (!FModel.SaveComLogToFile(fileName)) {
            // A failed save is said, never passed over in silence.
            UserDialogs().MessageDlg(
                tr("Error!\r\nCreate or open the specified file failed!"), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
            return;
        }
        // The saved file becomes the remembered append file, so the next start of appending offers
        // to continue it. While appending is on, the name in use is left untouched.
        if (!FModel.GetAutoAppendToFileModeOn())
            FModel.SetAutoAppendToFileFileNameWithPath(fileName);
        UserDialogs().ShowMessage(tr("Save successful."));
        return;
    }
}

// Unlike in SaveToFileClick, No is a valid choice here: it keeps the existing file and leaves
// OverWrite false, so new lines go after the old ones. Cancel gives no name, and the caller then
// changes no setting.
std::optional<QString> TLogForm::ChooseAppendFile(const QString& InitialName, bool& OverWrite)
{
    const std::optional<QString> chosen = UserDialogs().SaveFileName(QString(), tr("Text file|*.txt"), InitialName);
    if (!chosen)
        return std::nullopt;
    const QString fileName = ChangeFileExt(*chosen, QStringLiteral(".txt"));
    OverWrite = false;
    if (QFileInfo::exists(fileName)) {
        const TModalResult answer = UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
        if (answer != TModalResult::mrYes && answer != TModalResult::mrNo)
            return std::nullopt;
        OverWrite = answer == TModalResult::mrYes;
    }
    return fileName;
}

void TLogForm::AutoAppendClick()
{
    if (FModel.GetAutoAppendToFileModeOn())
        FModel.StopAutoAppend();
    else
        StartAutoAppend();
    // Qt has already flipped the check mark of the checkable action by the time it is triggered.
    // This sets it back to the model's real state when the user cancelled or the file could not be
    // opened.
    UpdateActions();
}

// Without a remembered file the user picks one and appending starts at once. With one, Yes
// continues it, No picks another, preset with the old name, and Cancel leaves appending off. A
// name once set stays remembered even if the start then fails, so the next attempt asks whether to
// continue it.
void TLogForm::StartAutoAppend()
{
    bool overWrite = false;
    // Noted before a name is set below; otherwise a file chosen just now would at once bring up
    // the question about the last used file.
    const bool remembered = !FModel.GetAutoAppendToFileFileNameWithPath().isEmpty();
    if (!remembered) {
        const std::optional<QString> fileName = ChooseAppendFile(QString(), overWrite);
        if (!fileName)
            return;
        FModel.SetAutoAppendToFileFileNameWithPath(*fileName);
        FModel.SetAutoAppendFileOverWriteOn(overWrite);
    }
    // An append file still open is closed before the name or the overwrite setting may change.
    FModel.CloseAutoAppendFile();
    if (remembered) {
        const TModalResult answer
            = UserDialogs().MessageDlg(tr("Continue saving the file was last used?\r\nLast used file is: %1")
                                           .arg(FModel.GetAutoAppendToFileFileNameWithPath()),
                TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
        if (answer == TModalResult::mrNo) {
            const std::optional<QString> fileName
                = ChooseAppendFile(FModel.GetAutoAppendToFileFileNameWithPath(), overWrite);
            if (!fileName)
                return;
            FModel.SetAutoAppendToFileFileNameWithPath(*fileName);
            FModel.SetAutoAppendFileOverWriteOn(overWrite);
        } else if (answer == TModalResult::mrYes) {
            // The user asked to continue the file: it is never replaced at this point.
            FModel.SetAutoAppendFileOverWriteOn(false);
        } else {
            return;
        }
    }
    if (!FModel.StartAutoAppend())
        UserDialogs().MessageDlg(
            tr("Error!\r\nCreate or open the specified file failed!"), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}
