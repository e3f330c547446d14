#pragma once
// Counts the layout requests a widget receives: a status bar whose panel texts change many times a
// second must not be laid out again for each change.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

class TLayoutRequestCount : public QObject {
public:
    explicit TLayoutRequestCount(QWidget* Watched)
    {
        Settle();
        Watched->installEventFilter(this);
    }

    // Delivers the layout requests posted so far; returns how many reached the watched widget in all.
    int Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return FCount;
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::LayoutRequest)
            ++FCount;
        return false;
    }

private:
    int FCount = 0;
};
