/*
 * Keeps each page parented either to the tab stack or to a hidden holder widget, so a page without
 * a tab still has an owner and its state survives until it is shown again.
 */
#include "app/NodeTabHost.h"

#include <QTabBar>

TNodeTabHost::TNodeTabHost(QWidget* Parent)
    : QTabWidget(Parent)
    , FHiddenPages(new QWidget(this))
{
    setObjectName(QStringLiteral("NodeTabHost"));
    setDocumentMode(true);
    FHiddenPages->hide();
    tabBar()->hide();
}

void TNodeTabHost::AddWindow(QWidget* Window)
{
    Window->setParent(FHiddenPages);
    Window->hide();
}

void TNodeTabHost::ShowWindow(QWidget* Window)
{
    if (!HasTab(Window))
        addTab(Window, Window->windowTitle());
    setCurrentWidget(Window);
    Window->show();
}

void TNodeTabHost::HideWindow(QWidget* Window)
{
    const int index = indexOf(Window);
    if (index >= 0)
        removeTab(index);
    // Qt's removeTab neither deletes the page nor changes its parent, so it is moved to the holder
    // here.
    Window->setParent(FHiddenPages);
    Window->hide();
}

void TNodeTabHost::RemoveWindow(QWidget* Window)
{
    const int index = indexOf(Window);
    if (index >= 0)
        removeTab(index);
}

void TNodeTabHost::SetNetworkCount(int Count)
{
    tabBar()->setVisible(Count >= 2);
}
