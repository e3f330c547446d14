#include "app/TNodeTabHost.h"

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

void TNodeTabHost::AddWindow(std::unique_ptr<QWidget> Window)
{
    // From here on a child of the host, which frees it (or hands it over in TakeWindow).
    QWidget* window = Window.release();
    window->setParent(FHiddenPages);
    window->hide();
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
    Window->setParent(FHiddenPages);
    Window->hide();
}

std::unique_ptr<QWidget> TNodeTabHost::TakeWindow(QWidget* Window)
{
    const int index = indexOf(Window);
    if (index >= 0)
        removeTab(index);
    // It stays a child until its new owner frees it, which takes it off the children list.
    return std::unique_ptr<QWidget>(Window);
}

void TNodeTabHost::SetNetworkCount(int Count)
{
    tabBar()->setVisible(Count >= 2);
}
