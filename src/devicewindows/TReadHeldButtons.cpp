#include "devicewindows/TReadHeldButtons.h"

#include "devicewindows/RunWithFlag.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

// The button's own enabled flag, whatever its containers are: a button off only because its page or group
// is off is on by itself, and is usable again as soon as they are.
bool OwnEnabled(const QAbstractButton* Button)
{
    return !Button->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

void TReadHeldButtons::Hold(const std::vector<QAbstractButton*>& Buttons, const QString& Reason)
{
    for (QAbstractButton* button : Buttons) {
        if (!button)
            continue;
        // A button off for a reason of its own keeps its tips and its flag; should the window's rules turn it
        // on meanwhile, that waits for the release as well.
        if (!OwnEnabled(button)) {
            FHeld.push_back({ button, button->toolTip(), button->statusTip(), false, false });
            button->installEventFilter(this);
            continue;
        }
        FHeld.push_back({ button, button->toolTip(), button->statusTip(), true, true });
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
        if (item.TipsGiven) {
            item.Button->setToolTip(item.ToolTip);
            item.Button->setStatusTip(item.StatusTip);
        }
        // Only a flag the hold turned off is turned on again; any other is the window's own.
        if (item.Greyed)
            item.Button->setEnabled(true);
    }
}

bool TReadHeldButtons::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::EnabledChange || FApplying)
        return false;
    for (THeld& item : FHeld) {
        if (item.Button != Watched)
            continue;
        // The window's own rules turned the button on during the hold: that waits for the release.
        if (OwnEnabled(item.Button)) {
            item.Greyed = true;
            RunWithFlag(FApplying, [&] { item.Button->setEnabled(false); });
        }
        break;
    }
    return false;
}
