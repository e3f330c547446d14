#pragma once
// What the main-window tests share: a port list over an empty device tree (no real ports, no kernel
// events), a main-window setup with its own settings file, and pictures of windows for a person to look at.

#include "app/Levra2MainForm.h"
#include "transport/DeviceChangeSource.h"
#include "transport/FTDI_ChipClass.h"
#include "transport/TCommunicationPortList.h"

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

class AppQuietDeviceSource : public IDeviceChangeSource {
public:
    void SetHandler(THandler Handler) override { FHandler = std::move(Handler); }

private:
    THandler FHandler;
};

inline TCommunicationPortList* AppTestPortList(const QString& Root)
{
    QDir(Root).mkpath(QStringLiteral("sys/class/tty"));
    QDir(Root).mkpath(QStringLiteral("dev"));
    const TPortEnumerator enumerator(Root + QStringLiteral("/sys"), Root + QStringLiteral("/dev"));
    return new TCommunicationPortList(nullptr, enumerator, std::make_unique<TFTDIChipClass>(nullptr),
        [] { return std::make_unique<AppQuietDeviceSource>(); });
}

inline TLevra2MainFormSetup AppTestSetup(const QTemporaryDir& Dir, int SplashMinTime = 0)
{
    TLevra2MainFormSetup setup;
    setup.SettingsPath = Dir.filePath(QStringLiteral("levra.ini"));
    const QString root = Dir.path();
    setup.MakePortList = [root] { return AppTestPortList(root); };
    setup.SplashMinScreenTime = SplashMinTime;
    return setup;
}

// Saves a picture of the window under /tmp/shots/app/<name>.png.
inline void AppSaveShot(QWidget& Window, const QString& Name)
{
    QDir().mkpath(QStringLiteral("/tmp/shots/app"));
    Window.grab().save(QStringLiteral("/tmp/shots/app/") + Name + QStringLiteral(".png"));
}
