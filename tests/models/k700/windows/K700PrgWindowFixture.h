#pragma once
// The K700 programming window opened modally on a simulated K700, with the page and button helpers its
// tests share.

#include "K700DeviceFixture.h"

#include "models/k700/windows/THARTVtlK700PrgWForm.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

class K700PrgWindowTest : public K700DeviceTest {
protected:
    // Runs the device's programming window modally: waits for its first download, runs Body on it, closes it.
    void RunProgWindow(TDev_HARTVtlK700& Device, const std::function<void(THARTVtlK700PrgWForm&)>& Body)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<THARTVtlK700PrgWForm*>(Device.GetDeviceProgWin());
            if (form && WaitIdle(60000)) {
                ClearSeen();
                Body(*form);
                ran = true;
            }
            Device.CloseDevProgWin();
        });
        Device.ShowDevProgWin();
        EXPECT_TRUE(ran);
    }
    // Brings the page to the front, as the page tree does.
    static void ShowPage(QWidget& Window, const char* Name)
    {
        QWidget* page = Window.findChild<QWidget*>(QLatin1String(Name));
        ASSERT_NE(page, nullptr) << Name;
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                tabs->setCurrentWidget(page);
                return;
            }
    }
    static void Press(QWidget& Window, const char* Name)
    {
        auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
        ASSERT_NE(button, nullptr) << Name;
        button->click();
    }
    // Index of the trail's entries in order; -1 when they do not appear in that order.
    static bool InOrder(const QStringList& Trail, const QStringList& Wanted)
    {
        qsizetype at = 0;
        for (const QString& w : Wanted) {
            at = Trail.indexOf(w, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }
};
