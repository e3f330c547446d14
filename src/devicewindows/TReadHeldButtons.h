#pragma once
// Buttons greyed while a background read runs, each saying why. A button that the window enables during
// the hold stays greyed and gets that state back at the release; the others get back the state and the
// tooltip they had. The state is the button's own enabled flag, not whether it can be clicked: a button off
// only because its container is off is held as one that is on, and is on again at the release, usable as
// soon as its container is.

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAbstractButton;

class TReadHeldButtons : public QObject {
public:
    // Greys every one of Buttons whose own flag is on and gives it Reason as its tooltip and status tip; one
    // of them the window enables meanwhile (also one that was off) stays grey until the release.
    void Hold(const std::vector<QAbstractButton*>& Buttons, const QString& Reason);
    // Gives every held button back its own state and tips.
    void Release();
    bool IsHolding() const { return !FHeld.empty(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct THeld {
        QPointer<QAbstractButton> Button;
        QString ToolTip;
        QString StatusTip;
        // The hold turned the button's own flag off (at the hold, or when the window turned it on meanwhile).
        bool Greyed = false;
        // It shows Reason instead of its own tips.
        bool TipsGiven = false;
    };
    std::vector<THeld> FHeld;
    bool FApplying = false;
};
