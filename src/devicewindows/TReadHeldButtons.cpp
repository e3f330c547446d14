#include "devicewindows/TReadHeldButtons.h"

#include "devicewindows/RunWithFlag.h"

#include <QAbstractButton>
#include <QEvent>

void TReadHeldButtons::Hold(const std::vector<QAbstractButton*>& Buttons, const QString& Reason)
{
    for (QAbstractButton* button : Buttons) {
        if (!button)
            continue;
        // A button off for a reason of its own keeps its tips; should the window's rules turn it on meanwhile,
        // that waits for the release as well.
        if (!button->isEnabled()) {
            FHeld.push_back({ button, button->toolTip(), button->statusTip(), false });
            button->installEventFilter(this);
            continue;
        }
        FHeld.push_back({ button, button->toolTip(), button->statusTip(), true });
        RunWithFlag(FApplying, [&] { button->setEnabled(false); });
        button->setToolTip(Reason);
        button->setStatusTip(Reason);
        button->installEventFilter(this);
    }
}

void TReadHeldButtons::Release()
{
    std::vector<THeld> held;
    held.swap(FHeld);
    for (const THeld& item : held) {
        if (!item.Button)
            continue;
        item.Button->removeEventFilter(this);
        item.Button->setToolTip(item.ToolTip);
        item.Button->setStatusTip(item.StatusTip);
        item.Button->setEnabled(item.Enabled);
    }
}

bool TReadHeldButtons::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::EnabledChange || FApplying)
        return false;
    for (THeld& item : FHeld) {
        if (item.Button != Watched)
            continue;
        // The window's own rules changed the button during the hold: the change waits for the release.
        item.Enabled = item.Button->isEnabled();
        if (item.Enabled)
            RunWithFlag(FApplying, [&] { item.Button->setEnabled(false); });
        break;
    }
    return false;
}
