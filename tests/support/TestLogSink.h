#pragma once

#include "platform/LogSink.h"

#include <QStringList>

// Keeps every line as "CLASS|text" so tests can compare what a layer logged.
class TestLogSink : public ILogSink {
public:
    void Add_Log(const QString& class_str, const QString& log_str, TLogClassType) override
    {
        Lines << class_str + QLatin1Char('|') + log_str;
    }
    bool Contains(const QString& line) const { return Lines.contains(line); }
    QStringList Lines;
};
