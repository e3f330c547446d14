/*
 * Checks what the extended controls add to the platform's widgets: mouse events, hint colours,
 * visibility, clipboard commands, the error beep and caption measuring. Each test builds its own
 * controls and mostly calls them or sends them events directly, without showing a window. Handlers
 * write into local logs or counters, which are then compared with the expected order or number.
 * The clipboard and the beep hook are shared by the whole program, so those two tests touch state
 * outside their controls.
 */
#include "ControlsTestSupport.h"

#include "controls/TMyCustomCheckBoxEx.h"
#include "controls/TMyCustomLabelEx.h"
#include "controls/TMyCustomMaskEditEx.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A box that records the order of the platform's own enter and leave handling against the events.
class TRecordingBox : public TMyBaseCheckBox {
public:
    using TMyBaseCheckBox::TMyBaseCheckBox;
    // Must be set before the first enter or leave event, since both handlers use it unchecked.
    QStringList* Log = nullptr;

protected:
    void enterEvent(QEnterEvent* Event) override
    {
        // Logged before the base class is called, so the entry marks the moment the platform's
        // handling begins.
        Log->append(QStringLiteral("platform enter"));
        TMyBaseCheckBox::enterEvent(Event);
    }
    void leaveEvent(QEvent* Event) override
    {
        Log->append(QStringLiteral("platform leave"));
        TMyBaseCheckBox::leaveEvent(Event);
    }
};
} // namespace

TEST(ControlExTest, MouseEnterFiresBeforeAndLeaveAfterThePlatformWithTheFlagAlreadySet)
{
    QStringList log;
    TRecordingBox box;
    box.Log = &log;
    box.SetOnMouseEnter([&](TObject*) { log << QStringLiteral("OnMouseEnter over=%1").arg(box.GetMouseOver()); });
    box.SetOnMouseLeave([&](TObject*) { log << QStringLiteral("OnMouseLeave over=%1").arg(box.GetMouseOver()); });
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&box, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    // The flag prints as 1 or 0. It is already 1 before the platform handles the enter, and
    // already 0 when the leave event fires last.
    EXPECT_EQ(log, QStringList({ "OnMouseEnter over=1", "platform enter", "platform leave", "OnMouseLeave over=0" }));
}

TEST(ControlExTest, HintColourComesFromOwnValueParentOrApplication)
{
    TMyBaseLabel parent;
    parent.SetHintColor(0x0000FF); // red in the stored form 0x00BBGGRR
    auto* child = new TMyBaseLabel(&parent);
    // A colour no other source here yields, so an untouched value can be recognised. It is put
    // back before every call because HintShow overwrites it.
    const QColor platform(1, 2, 3);

    THintInfo info;
    info.HintColor = platform;
    child->HintShow(info);
    EXPECT_EQ(info.HintColor, QColor(255, 0, 0)) << "the default asks the parent";

    // The high byte is blue in this form, so 0xFF0000 becomes (0, 0, 255).
    child->SetHintColor(0xFF0000);
    info.HintColor = platform;
    child->HintShow(info);
    EXPECT_EQ(info.HintColor, QColor(0, 0, 255)) << "an own colour wins";

    // With clNone the parent's red is passed over too; the colour comes from the tool tip entry of
    // the palette.
    child->SetHintColor(clNone);
    info.HintColor = platform;
    child->HintShow(info);
    EXPECT_EQ(info.HintColor, child->palette().color(QPalette::ToolTipBase)) << "none takes the application's";

    TMyBaseLabel orphan;
    info.HintColor = platform;
    orphan.HintShow(info);
    EXPECT_EQ(info.HintColor, platform) << "without a parent the platform's colour stays";
}

TEST(ControlExTest, VisibleFollowsTheOwnFlagAndReportsItsChanges)
{
    QWidget parent; // never shown: the child is not on screen, yet visible by its own flag
    auto* label = new TMyBaseLabel(&parent);
    int changes = 0;
    label->SetOnVisibleChanged([&](TObject*) { ++changes; });
    label->SetVisible(false);
    EXPECT_FALSE(label->GetVisible());
    label->SetVisible(true);
    EXPECT_TRUE(label->GetVisible());
    // Qt's isVisible also needs a shown parent, so it stays false while the control's own flag is
    // true.
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(changes, 2);
    int enabled = 0;
    label->SetOnEnabledChanged([&](TObject*) { ++enabled; });
    // Qt's own setter is used here, and the change is still reported.
    label->setEnabled(false);
    EXPECT_EQ(enabled, 1);
}

TEST(ControlExTest, ClipboardCommandsOutsideTheSetAreRefusedFromKeysAndRequests)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    TMyCustomMaskEditEx edit;
    edit.setText(QStringLiteral("abc"));
    edit.SetClipboardCommands({ TMyClipboardCommand::mccCopy, TMyClipboardCommand::mccCut });
    // The answer 1 means refused and 0 means carried out.
    EXPECT_EQ(edit.PerformClipboardCommand(TMyClipboardCommand::mccPaste), 1);
    // The same command by its key must be refused as well, not only when it is requested by a
    // call.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));

    edit.SetClipboardCommands({ TMyClipboardCommand::mccPaste });
    EXPECT_EQ(edit.PerformClipboardCommand(TMyClipboardCommand::mccPaste), 0);
    // setText leaves the cursor at the end, so the paste is appended.
    EXPECT_EQ(edit.text(), QStringLiteral("abcpasted"));
    // Gives the cut something to remove; without a selection the text would stay the same anyway.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abcpasted")) << "cut is not in the set";
}

TEST(ControlExTest, ErrorBeepSoundsOnlyWithBeepOnError)
{
    // Takes over the program's beep hook and puts the former one back when the test ends.
    TBeepCounter beeps;
    TMyCustomMaskEditEx edit;
    // Beeping is on by default, so this call is the one counted and the second stays silent.
    edit.ErrorBeep();
    edit.SetBeepOnError(false);
    edit.ErrorBeep();
    EXPECT_EQ(beeps.Count, 1);
}

TEST(ControlExTest, ClippedAndMultiLineCaptions)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString caption = QStringLiteral("Measured level");
    const int width = metrics.horizontalAdvance(caption);
    const QSize oneLine(width, metrics.height());
    EXPECT_FALSE(LabelTextClipped(caption, metrics, oneLine, false)) << "exactly as wide fits without wrap";
    EXPECT_TRUE(LabelTextClipped(caption, metrics, oneLine, true)) << "wrapped short of the dots it needs a line more";
    // One pixel less than the text needs already counts as clipped.
    EXPECT_TRUE(LabelTextClipped(caption, metrics, QSize(width - 1, metrics.height()), false));

    TMyBaseLabel label;
    label.setText(QStringLiteral("a very long caption without any line break at all"));
    EXPECT_FALSE(label.IsTextMultiLine());
    // A carriage return with a line feed makes a caption multi-line; a line feed alone, as below,
    // does not.
    label.setText(QStringLiteral("first\r\nsecond"));
    EXPECT_TRUE(label.IsTextMultiLine());
    label.setText(QStringLiteral("only\nnewline"));
    EXPECT_FALSE(label.IsTextMultiLine());
}
