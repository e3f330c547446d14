#pragma once
// Runs an action once when a window is first painted: at the paint, or on the turn of the event loop after
// it, when the window is on the screen. Destroying the hook first cancels the action.

#include <QObject>

#include <cstdint>

#include <functional>

class QWidget;

class TFirstPaintHook : public QObject {
public:
    enum class TWhen : uint8_t { AtPaint, AfterPaint };
    // Parent: the hook's owner (none: the caller keeps it).
    TFirstPaintHook(QWidget* Window, TWhen When, std::function<void()> Action, QObject* Parent = nullptr);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Run();

    TWhen FWhen;
    std::function<void()> FAction;
};
