#pragma once
// The central area of the main window: the node windows as tabs. A node window that is hidden loses its
// tab and gets it back when shown again; the tab strip shows only while two or more networks exist.

#include <QTabWidget>

#include <memory>

class TNodeTabHost : public QTabWidget {
public:
    explicit TNodeTabHost(QWidget* Parent);

    // Takes Window as a page (not shown yet); the host owns it from now on.
    void AddWindow(std::unique_ptr<QWidget> Window);
    // Gives Window its tab back (at the end) and makes it current.
    void ShowWindow(QWidget* Window);
    // Takes Window's tab away; the window stays alive, hidden.
    void HideWindow(QWidget* Window);
    // Takes Window out of the host (its tab and its ownership) and hands it over, for a network that goes.
    std::unique_ptr<QWidget> TakeWindow(QWidget* Window);
    bool HasTab(QWidget* Window) const { return indexOf(Window) >= 0; }
    // The network count decides whether the strip shows.
    void SetNetworkCount(int Count);

private:
    QWidget* FHiddenPages = nullptr; // parent of pages without a tab
};
