#pragma once
// The central area of the main window: the node windows as tabs. A node window that is hidden loses its
// tab and gets it back when shown again; the tab strip shows only while two or more networks exist.

#include <QTabWidget>

class TNodeTabHost : public QTabWidget {
public:
    explicit TNodeTabHost(QWidget* Parent);

    // Takes Window as a page (not shown yet).
    void AddWindow(QWidget* Window);
    // Gives Window its tab back (at the end) and makes it current.
    void ShowWindow(QWidget* Window);
    // Takes Window's tab away; the window stays alive, hidden.
    void HideWindow(QWidget* Window);
    // Forgets Window (before it is freed).
    void RemoveWindow(QWidget* Window);
    bool HasTab(QWidget* Window) const { return indexOf(Window) >= 0; }
    // The network count decides whether the strip shows.
    void SetNetworkCount(int Count);

private:
    QWidget* FHiddenPages = nullptr; // parent of pages without a tab
};
