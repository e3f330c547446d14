#pragma once
// Why an engine's port did not open, for the message of a failed set-up: the driver's text (a lock held by
// another process, a missing device, refused permissions) and the lock files that name the device.

#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

inline std::string OpenFailure(const TComEngine& Engine)
{
    QString text = QStringLiteral("port %1: ").arg(Engine.GetPort());
    if (const TCustomComPort* port = Engine.GetComPort())
        text += port->LastErrorText();
    const QString name = QFileInfo(Engine.GetPort()).fileName();
    const QString device = QFileInfo(Engine.GetPort()).dir().dirName() + QLatin1Char('_') + name;
    for (const QString& folder : { QStringLiteral("/run/lock"), QStringLiteral("/var/lock"), QStringLiteral("/tmp") }) {
        QFile lock(QDir(folder).filePath(QStringLiteral("LCK..") + device));
        if (lock.open(QIODevice::ReadOnly))
            text += QStringLiteral("; %1 holds: %2")
                        .arg(lock.fileName(), QString::fromUtf8(lock.readAll()).simplified());
    }
    return text.toStdString();
}
