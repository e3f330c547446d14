// The transfer-state panel in a window's status bar: a transaction's states repaint the panel and never lay
// the window out (a laid-out status bar repaints whole, a tab widget around it all its page).

#include "devicewindows/TransferStatePanel.h"
#include "controls/TPanelLabel.h"
#include "platform/Clock.h"

#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Counts the layout requests that reach the widgets it watches.
class LayoutRequestCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::LayoutRequest)
            ++Count;
        return false;
    }
};

} // namespace

TEST(TransferStatePanelTest, StatesRepaintThePanelWithoutLayingTheWindowOut)
{
    TManualClock manual;
    SetClock(&manual);
    QTabWidget tabs;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    auto* bar = new QStatusBar;
    layout->addWidget(bar);
    auto* panel = new TPanelLabel;
    bar->addWidget(panel);
    tabs.addTab(page, QStringLiteral("Node"));
    const QColor face = bar->palette().color(QPalette::Window);
    PaintTransferStatePanel(panel, ComStateText(TComState::cst_IDLE), TComState::cst_IDLE, face);
    tabs.show();
    // The first layout of the shown window.
    WaitUntil([] { return false; }, 50);

    // A label's new text reaches its status bar, and from there the page, as layout requests.
    LayoutRequestCounter counter;
    bar->installEventFilter(&counter);
    page->installEventFilter(&counter);
    for (TComState state : { TComState::cst_TX, TComState::cst_WAIT, TComState::cst_RX, TComState::cst_READY,
             TComState::cst_FAILED, TComState::cst_IDLE, TComState::cst_TX }) {
        manual.AdvanceMs(100);
        PaintTransferStatePanel(panel, ComStateText(state), state, face);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(panel->PanelText(), ComStateText(TComState::cst_TX));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(counter.Count, 0);
    SetClock(nullptr);
}
