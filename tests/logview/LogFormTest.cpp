// The log window on the offscreen platform: real widgets found by object name.

#include "logview/TLogForm.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using LC = TLogClassType;

// Saved files are compared byte for byte with this line followed by the rows, so tabs and CRLF
// endings are part of the contract. The first column is "System Time" here but "Systime" in the
// list's header, and the two texts are checked separately.
const QByteArray Header = "System Time\tClass\tMessage\r\n";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker instead of an empty array, so a failed
    // comparison tells a file that was never written from one that was written empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The clock and the dialogs reach the form through global setters, not through its constructor, so
// both are installed before a test body builds its form. Forms are locals of the test body and are
// gone before TearDown takes the pointers out, which in turn happens before the members they point
// to are destroyed.
class LogFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // paths in a directory that was not created.
        ASSERT_TRUE(dir.isValid());
        SetClock(&clock);
        SetUserDialogs(&dialogs);
    }
    void TearDown() override
    {
        SetUserDialogs(nullptr);
        SetClock(nullptr);
    }

    template <class T> T* Find(TLogForm& form, const char* name)
    {
        T* child = form.findChild<T*>(QLatin1String(name));
        // EXPECT is used because ASSERT needs a function returning void. A wrong name or type is
        // reported with the name, but the null pointer still goes back to the caller, and most
        // callers use it directly. Renaming a widget or action in the form therefore means
        // changing the string here too.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QAction* Action(TLogForm& form, const char* name) { return Find<QAction>(form, name); }
    QTreeView* MainList(TLogForm& form) { return Find<QTreeView>(form, "LogListView"); }
    QTreeView* ErrorList(TLogForm& form) { return Find<QTreeView>(form, "ErrorListView"); }
    QString Cell(QTreeView* view, int row, int column) { return view->model()->index(row, column).data().toString(); }
    QString Path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // The whole part is the day and the fraction the time: 10 * 3600 + 20 * 60 + 30 = 37230
    // seconds of the day, shown as 10:20:30. No test moves the clock on, so that time stands in
    // every expected row.
    TManualClock clock { 45000.0 + (10 * 3600 + 20 * 60 + 30) / SecsPerDay };
    // Answers replies to questions and FileAnswers to file choices, each taken in order. Shown
    // collects the message texts but not the file choices, which is why a test can expect it empty
    // after a file was picked.
    TScriptedDialogs dialogs;
};

TEST_F(LogFormTest, CaptionCarriesTheNodeNumber)
{
    // The second argument is the node number: -1 gives the bare caption, 3 is padded to [03], and
    // 123 shows that two digits are a minimum width and not a limit.
    TLogForm system(nullptr, -1, false);
    TLogForm node(nullptr, 3, false);
    TLogForm big(nullptr, 123, false);
    EXPECT_EQ(system.windowTitle(), "Log Window");
    EXPECT_EQ(node.windowTitle(), "Log Window - Node [03]");
    EXPECT_EQ(big.windowTitle(), "Log Window - Node [123]");
    EXPECT_EQ(node.GetMYFormID(), 3);
    // The added title takes the place of the node suffix; it is not put after " - Node [03]".
    node.SetAddFormTitle(" - other");
    EXPECT_EQ(node.windowTitle(), "Log Window - other");
}

TEST_F(LogFormTest, HiddenWindowAddsNothing)
{
    // The last constructor argument decides whether the window starts visible. Tests that log
    // straight away pass true, since a hidden window takes no rows.
    TLogForm form(nullptr, 1, false);
    EXPECT_FALSE(form.isVisible());
    form.Add_Log("ERR", "lost");
    EXPECT_EQ(MainList(form)->model()->rowCount(), 0);

    form.show();
    form.Add_Log("SYS", "kept");
    form.hide();
    form.Add_Log("SYS", "lost again");
    // One row, not two or three: what was logged while hidden is dropped for good and does not
    // turn up at the next show().
    EXPECT_EQ(MainList(form)->model()->rowCount(), 1);
    EXPECT_EQ(Cell(MainList(form), 0, 2), "kept");
}

TEST_F(LogFormTest, ClosingHidesTellsTheOwnerAndStopsTheLog)
{
    TLogForm form(nullptr, -1, true);
    TObject* sender = nullptr;
    form.OnLogFormClose = [&](TObject* s) { sender = s; };
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The upcast makes both sides TObject pointers, so the addresses compared are those of the
    // same base part of the form.
    EXPECT_EQ(sender, static_cast<TObject*>(&form));
    form.Add_Log("SYS", "after close");
    // The count is taken from the log model and not from the view, to show that the row was never
    // stored, rather than merely not displayed.
    EXPECT_EQ(form.Model().Rows().Count(), 0);
}

TEST_F(LogFormTest, MainListShowsTimeClassAndTextAndKeepsTheType)
{
    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "Port opened");
    form.Add_Log("ferr", "bad frame");
    QTreeView* list = MainList(form);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(Cell(list, 0, 0), "10:20:30");
    EXPECT_EQ(Cell(list, 0, 1), "SYS");
    EXPECT_EQ(Cell(list, 0, 2), "Port opened");
    // The word was given in lower case, yet the row resolves to the FERR type, so the lookup
    // ignores case. The resolved type travels with the row as an int under UserRole.
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::UserRole).toInt(), static_cast<int>(LC::LogClass_FERR));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Systime");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Class");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Message");
    EXPECT_EQ(ErrorList(form)->model()->headerData(1, Qt::Horizontal).toString(), "Source");
}

TEST_F(LogFormTest, RowsAreColouredByType)
{
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    struct Case {
        const char* Word;
        LC Type;
        QColor Background;
        QColor Text;
    };
    // With AutoByClassName the type comes from the word; an explicit type wins over it. The last
    // case shows this: "SYS" alone is plain, but with LogClass_Warning it gets the yellow
    // background of "WARNING".
    const Case cases[] = {
        { "SYS", LC::LogClass_AutoByClassName, window, Qt::black },
        { "x", LC::LogClass_None, window, Qt::black },
        { "STX", LC::LogClass_AutoByClassName, window, QColor(0, 0, 255) },
        { "FERR", LC::LogClass_AutoByClassName, QColor(255, 0, 0), Qt::black },
        { "ERR", LC::LogClass_AutoByClassName, QColor(255, 0, 0), Qt::black },
        { "ACK", LC::LogClass_AutoByClassName, window, QColor(0, 128, 0) },
        { "RETRY", LC::LogClass_AutoByClassName, buttonFace, QColor(0, 0, 255) },
        { "FAILURE", LC::LogClass_AutoByClassName, buttonFace, QColor(128, 0, 0) },
        { "WARNING", LC::LogClass_AutoByClassName, QColor(255, 255, 0), Qt::black },
        { "SYS", LC::LogClass_Warning, QColor(255, 255, 0), Qt::black },
    };
    TLogForm form(nullptr, -1, true);
    for (const Case& c : cases)
        form.Add_Log(c.Word, "text", c.Type);
    QAbstractItemModel* model = MainList(form)->model();
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        // Each column is checked because the colour belongs to the whole row, not just to the
        // class cell.
        for (int column = 0; column < 3; ++column) {
            const QModelIndex index = model->index(row, column);
            EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), cases[row].Background) << row;
            EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), cases[row].Text) << row;
        }
    }
}

TEST_F(LogFormTest, ErrorRowIsPaintedRed)
{
    TLogForm form(nullptr, -1, true);
    form.resize(600, 300);
    form.Add_Log("ERR", "x");
    form.Add_Log("SYS", "x");
    QTreeView* list = MainList(form);
    // Item positions exist only after the view has laid itself out, which needs the event loop.
    // Waiting for the second row covers the first as well.
    ASSERT_TRUE(WaitUntil([&] { return list->visualRect(list->model()->index(1, 2)).isValid(); }));
    // The viewport is grabbed, not the whole view, because visualRect gives viewport coordinates;
    // with the header included, the points below would land too high.
    const QImage image = list->viewport()->grab().toImage();
    const QRect errorCell = list->visualRect(list->model()->index(0, 2));
    const QRect plainCell = list->visualRect(list->model()->index(1, 2));
    // The sampled point lies near the right edge, clear of the short text at the left. For a cell
    // 440 wide starting at x = 160, the centre 379 plus 220 is 599, its last pixel, and 4 back
    // gives 595.
    const QPoint inset(-4, 0);
    EXPECT_EQ(QColor(image.pixel(errorCell.center() + QPoint(errorCell.width() / 2, 0) + inset)), QColor(255, 0, 0));
    EXPECT_NE(QColor(image.pixel(plainCell.center() + QPoint(plainCell.width() / 2, 0) + inset)), QColor(255, 0, 0));
}

TEST_F(LogFormTest, ErrorPageIsHiddenUntilShownAndTakesErrorRows)
{
    TLogForm form(nullptr, -1, true);
    auto* pages = Find<QTabWidget>(form, "PageControl");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->tabBar()->isVisible());
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_EQ(pages->tabText(0), "Communication Log.");
    EXPECT_EQ(pages->tabText(1), "Error Log.");
    EXPECT_EQ(pages->tabText(2), "Debug");

    form.Add_Log("ERR", "before the page was shown");
    form.ShowErrorView();
    EXPECT_TRUE(form.GetErrorLogVisible());
    EXPECT_TRUE(pages->tabBar()->isVisible());
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_TRUE(pages->isTabEnabled(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    // The error row logged before ShowErrorView is not carried over; the page collects only from
    // the moment it is shown.
    EXPECT_EQ(ErrorList(form)->model()->rowCount(), 0);

    form.Add_Log("WARNING", "low signal");
    form.Add_Log("SYS", "not an error");
    form.Add_Log("FERR", "parity");
    QTreeView* errors = ErrorList(form);
    ASSERT_EQ(errors->model()->rowCount(), 2);
    EXPECT_EQ(Cell(errors, 0, 0), "10:20:30");
    EXPECT_EQ(Cell(errors, 0, 1), "WARNING");
    EXPECT_EQ(Cell(errors, 0, 2), "low signal");
    EXPECT_EQ(Cell(errors, 1, 1), "FERR");

    Action(form, "ClearErrorLogAction")->trigger();
    EXPECT_EQ(errors->model()->rowCount(), 0);
    // Clearing the error page leaves the main list alone: one row from before the page was shown
    // plus the three after it.
    EXPECT_EQ(MainList(form)->model()->rowCount(), 4);

    // The error page is made current first, so that hiding it also has to bring the user back to
    // page 0.
    pages->setCurrentIndex(1);
    form.HideErrorView();
    EXPECT_FALSE(form.GetErrorLogVisible());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->tabBar()->isVisible());
    EXPECT_FALSE(pages->isTabVisible(1));
}

TEST_F(LogFormTest, ListsUseFixedPitchFontColumnWidthsAndSelectionModes)
{
    TLogForm form(nullptr, -1, true);
    QTreeView* list = MainList(form);
    QTreeView* errors = ErrorList(form);
    // The lists ask for the system's fixed font, and what the user sees is set in one width: every glyph as
    // wide as any other. (QFontInfo::fixedPitch reports some monospaced fonts as proportional, Noto Sans Mono
    // among them, so the test measures instead.)
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QTreeView* view : { list, errors }) {
        EXPECT_EQ(view->font(), fixed);
        const QFontMetrics metrics(view->font());
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii1111....")),
            metrics.horizontalAdvance(QStringLiteral("WWWWMMMM____")));
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(errors->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->header()->sectionSize(0), 90);
    EXPECT_EQ(list->header()->sectionSize(1), 70);
    EXPECT_EQ(errors->header()->sectionSize(0), 70);
    EXPECT_EQ(errors->header()->sectionSize(1), 100);

    for (int width : { 700, 500 }) {
        form.resize(width, 200);
        // The message column takes what the fixed ones leave, 160 being 90 + 70. Going from 700 to
        // 500 makes sure it also shrinks. The wait is needed because the layout follows the resize
        // through the event loop.
        ASSERT_TRUE(WaitUntil([&] { return list->header()->sectionSize(2) == list->viewport()->width() - 160; }))
            << width;
    }
}

TEST_F(LogFormTest, TimeColumnIsCentred)
{
    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "x");
    QAbstractItemModel* model = MainList(form)->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(model->index(0, 2).data(Qt::TextAlignmentRole).isValid());
}

TEST_F(LogFormTest, MenuEntriesNeedRows)
{
    TLogForm form(nullptr, -1, true);
    auto* menu = Find<QMenu>(form, "LogPopupMenu");
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    EXPECT_EQ(texts, QStringList({ "Clear", "Copy", "Select &All", "-", "Save to file...", "Auto append to file" }));
    EXPECT_EQ(Find<QMenu>(form, "ErrorLogPopupMenu")->actions().value(0)->text(), "Clear");

    const char* needRows[] = { "CopyAction", "SelectAllAction", "SaveToFileAction" };
    for (const char* name : needRows)
        EXPECT_FALSE(Action(form, name)->isEnabled()) << name;
    EXPECT_TRUE(Action(form, "ClearAction")->isEnabled());
    EXPECT_TRUE(Action(form, "AutoAppendAction")->isEnabled());
    form.Add_Log("SYS", "x");
    for (const char* name : needRows)
        EXPECT_TRUE(Action(form, name)->isEnabled()) << name;
    Action(form, "ClearAction")->trigger();
    EXPECT_EQ(form.Model().Rows().Count(), 0);
    for (const char* name : needRows)
        EXPECT_FALSE(Action(form, name)->isEnabled()) << name;
}

TEST_F(LogFormTest, CopyPutsSelectedRowsInOrderOnTheClipboard)
{
    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "zero");
    form.Add_Log("ERR", "one");
    form.Add_Log("ACK", "two");
    QTreeView* list = MainList(form);
    QItemSelectionModel* selection = list->selectionModel();
    // Row 2 is selected before row 0, yet the clipboard has them in list order, so the copy must
    // sort the selection and not follow the clicks.
    selection->select(list->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(list->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Action(form, "CopyAction")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "10:20:30\tSYS\tzero\r\n10:20:30\tACK\ttwo\r\n");

    Action(form, "SelectAllAction")->trigger();
    Action(form, "CopyAction")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "10:20:30\tSYS\tzero\r\n10:20:30\tERR\tone\r\n10:20:30\tACK\ttwo\r\n");
}

TEST_F(LogFormTest, MouseOverTheListStopsScrollingToTheEnd)
{
    TLogForm form(nullptr, -1, true);
    form.resize(400, 140);
    QTreeView* list = MainList(form);
    QScrollBar* bar = list->verticalScrollBar();
    for (int i = 0; i < 50; ++i)
        form.Add_Log("SYS", QString::number(i));
    ASSERT_TRUE(WaitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(list, &enter);
    EXPECT_TRUE(form.GetDisabledScrollToEnd());
    const int resting = bar->value();
    for (int i = 0; i < 20; ++i)
        form.Add_Log("SYS", "more");
    // The condition is never true, so this just runs the event loop for the given time, giving a
    // delayed scroll the chance to happen before the position is checked.
    WaitUntil([] { return false; }, 50);
    EXPECT_EQ(bar->value(), resting);
    // Without this, an unchanged position could simply mean that the new rows had not yet extended
    // the scroll range.
    EXPECT_LT(bar->value(), bar->maximum());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list, &leave);
    EXPECT_FALSE(form.GetDisabledScrollToEnd());
    form.Add_Log("SYS", "last");
    EXPECT_TRUE(WaitUntil([&] { return bar->value() == bar->maximum(); }));
}

TEST_F(LogFormTest, FullLogDropsTheOldestRowFromTheView)
{
    TLogForm form(nullptr, -1, true);
    // Messages run from "0" to "1001". The log keeps 1001 rows, so the last one pushes out "0" and
    // the view then starts at "1".
    for (int i = 0; i < 1002; ++i)
        form.Add_Log("SYS", QString::number(i));
    QTreeView* list = MainList(form);
    EXPECT_EQ(list->model()->rowCount(), 1001);
    EXPECT_EQ(Cell(list, 0, 2), "1");
    EXPECT_EQ(Cell(list, 1000, 2), "1001");
    EXPECT_TRUE(form.GetLogIsFull());
}

TEST_F(LogFormTest, SaveToFileWritesTxtAndRemembersItForAppending)
{
    TLogForm form(nullptr, -1, true);
    // A row has to exist first: the save action is disabled on an empty log, and trigger() does
    // nothing on a disabled action.
    form.Add_Log("SYS", "saved");
    // The chosen extension is replaced, so session.log is written, and remembered, as session.txt.
    dialogs.FileAnswers = { Path("session.log") };
    Action(form, "SaveToFileAction")->trigger();
    EXPECT_EQ(ReadAll(Path("session.txt")), Header + "10:20:30\tSYS\tsaved\r\n");
    EXPECT_EQ(dialogs.Shown, QStringList({ "Save successful." }));
    EXPECT_EQ(form.Model().GetAutoAppendToFileFileNameWithPath(), Path("session.txt"));

    // Auto-append offers the saved file and continues it.
    dialogs.Shown.clear();
    dialogs.Answers = { TModalResult::mrYes };
    Action(form, "AutoAppendAction")->trigger();
    EXPECT_EQ(dialogs.Shown,
        QStringList({ "Continue saving the file was last used?\r\nLast used file is: " + Path("session.txt") }));
    EXPECT_TRUE(Action(form, "AutoAppendAction")->isChecked());
    form.Add_Log("ACK", "appended");
    // Continuing the file adds neither a second header nor a second copy of the row the save had
    // already written.
    EXPECT_EQ(ReadAll(Path("session.txt")), Header + "10:20:30\tSYS\tsaved\r\n10:20:30\tACK\tappended\r\n");
}

TEST_F(LogFormTest, SaveOverAnExistingFileAsksAndNoChoosesAgain)
{
    QFile existing(Path("old.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "line");
    // The existence check works on the completed name: "old" becomes old.txt, which is there, so
    // the question comes up. No leads to the second file answer, while Cancel, further down, ends
    // the save without a message.
    dialogs.FileAnswers = { Path("old"), Path("new") };
    dialogs.Answers = { TModalResult::mrNo };
    Action(form, "SaveToFileAction")->trigger();
    EXPECT_EQ(dialogs.Shown, QStringList({ "The file already exists!\r\nOverwrite?", "Save successful." }));
    EXPECT_EQ(ReadAll(Path("old.txt")), "keep me");
    EXPECT_EQ(ReadAll(Path("new.txt")), Header + "10:20:30\tSYS\tline\r\n");

    dialogs.Shown.clear();
    dialogs.FileAnswers = { Path("old.txt") };
    dialogs.Answers = { TModalResult::mrCancel };
    Action(form, "SaveToFileAction")->trigger();
    EXPECT_EQ(ReadAll(Path("old.txt")), "keep me");
    EXPECT_EQ(dialogs.Shown, QStringList({ "The file already exists!\r\nOverwrite?" }));
}

TEST_F(LogFormTest, FailedSaveIsReported)
{
    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "line");
    dialogs.FileAnswers = { Path("missing/folder/log.txt") };
    Action(form, "SaveToFileAction")->trigger();
    EXPECT_EQ(dialogs.Shown, QStringList({ "Error!\r\nCreate or open the specified file failed!" }));
    EXPECT_TRUE(form.Model().GetAutoAppendToFileFileNameWithPath().isEmpty());
}

TEST_F(LogFormTest, AutoAppendToANewFileAndOffAgain)
{
    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "earlier");
    QAction* autoAppend = Action(form, "AutoAppendAction");
    dialogs.FileAnswers = { Path("auto") };
    autoAppend->trigger();
    EXPECT_TRUE(autoAppend->isChecked());
    EXPECT_TRUE(dialogs.Shown.isEmpty());
    form.Add_Log("RETRY", "live");
    // Starting a new file first writes the rows already in the log, then each later row as it
    // arrives.
    EXPECT_EQ(ReadAll(Path("auto.txt")), Header + "10:20:30\tSYS\tearlier\r\n10:20:30\tRETRY\tlive\r\n");

    autoAppend->trigger();
    EXPECT_FALSE(autoAppend->isChecked());
    EXPECT_FALSE(form.Model().GetAutoAppendToFileModeOn());
    form.Add_Log("SYS", "not in the file");
    EXPECT_EQ(ReadAll(Path("auto.txt")), Header + "10:20:30\tSYS\tearlier\r\n10:20:30\tRETRY\tlive\r\n");
}

TEST_F(LogFormTest, AutoAppendRefusesAForeignFileWithAnError)
{
    QFile foreign(Path("notes.txt"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("my notes\r\n");
    foreign.close();

    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "x");
    dialogs.FileAnswers = { Path("notes.txt") };
    dialogs.Answers = { TModalResult::mrNo }; // continue the file rather than replace it
    Action(form, "AutoAppendAction")->trigger();
    EXPECT_EQ(dialogs.Shown,
        QStringList(
            { "The file already exists!\r\nOverwrite?", "Error!\r\nCreate or open the specified file failed!" }));
    EXPECT_FALSE(Action(form, "AutoAppendAction")->isChecked());
    EXPECT_TRUE(form.Model().GetAutoAppendToFileFileNameWithPath().isEmpty());
    EXPECT_EQ(ReadAll(Path("notes.txt")), "my notes\r\n");
}

TEST_F(LogFormTest, AutoAppendReplacesAnExistingFileWhenAskedTo)
{
    QFile old(Path("old.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    TLogForm form(nullptr, -1, true);
    form.Add_Log("SYS", "x");
    dialogs.FileAnswers = { Path("old.txt") };
    dialogs.Answers = { TModalResult::mrYes };
    Action(form, "AutoAppendAction")->trigger();
    EXPECT_TRUE(Action(form, "AutoAppendAction")->isChecked());
    EXPECT_EQ(ReadAll(Path("old.txt")), Header + "10:20:30\tSYS\tx\r\n");

    // Off and on again, continuing the last file: what was logged stays.
    Action(form, "AutoAppendAction")->trigger();
    dialogs.Answers = { TModalResult::mrYes };
    Action(form, "AutoAppendAction")->trigger();
    form.Add_Log("SYS", "y");
    EXPECT_EQ(ReadAll(Path("old.txt")), Header + "10:20:30\tSYS\tx\r\n10:20:30\tSYS\ty\r\n");
}

TEST_F(LogFormTest, CancelledAppendDialogsLeaveTheModeOff)
{
    TLogForm form(nullptr, -1, true);
    QAction* autoAppend = Action(form, "AutoAppendAction");
    // Triggering a checkable action toggles it before its handler runs, so a cancelled dialog has
    // to set the check mark back.
    autoAppend->trigger(); // no file answer: the dialog is cancelled
    EXPECT_FALSE(autoAppend->isChecked());

    form.Model().SetAutoAppendToFileFileNameWithPath(Path("last.txt"));
    dialogs.Answers = { TModalResult::mrCancel };
    autoAppend->trigger();
    EXPECT_FALSE(autoAppend->isChecked());
    EXPECT_FALSE(QFile::exists(Path("last.txt")));

    // No: choose anew, preset with the old name.
    dialogs.Answers = { TModalResult::mrNo };
    dialogs.FileAnswers = { Path("other.dat") };
    autoAppend->trigger();
    EXPECT_TRUE(autoAppend->isChecked());
    // The log is empty here, so turning the mode on creates a file holding the header alone.
    EXPECT_EQ(ReadAll(Path("other.txt")), Header);
}

} // namespace
