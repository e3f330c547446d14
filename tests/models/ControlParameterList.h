#pragma once
// The parameter each page control stands for, read from ControlParameters.txt (kept apart from the windows'
// binding tables): frame class and control name to parameter and digit. A digit written as a letter names a
// slot of the K700 window's segmented parameters (A to D), kept as the negative slot number.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

using TControlKey = std::pair<std::string, std::string>;

inline std::map<TControlKey, std::pair<int, int>> ControlParameters()
{
    std::map<TControlKey, std::pair<int, int>> out;
    QFile file(QStringLiteral(LEVRA_CONTROL_PARAMETERS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 4)
            continue;
        const QChar slot = f[3].front();
        const int digit
            = slot >= QLatin1Char('A') && slot <= QLatin1Char('D') ? -(slot.unicode() - 'A' + 1) : f[3].toInt();
        out[{ f[0].toStdString(), f[1].toStdString() }] = { f[2].toInt(), digit };
    }
    return out;
}

// The frame's own class, not a base that declares the Qt object.
inline std::string ClassOf(const QWidget& Frame)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(Frame).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(Frame).name();
}
