#pragma once
// Sets an environment variable for a test and restores it when the test ends.

#include <QByteArray>
#include <QtGlobal>

class ScopedEnv {
public:
    ScopedEnv(const char* Name, const QByteArray& Value)
        : FName(Name)
        , FHad(qEnvironmentVariableIsSet(Name))
        , FOld(qgetenv(Name))
    {
        qputenv(Name, Value);
    }
    ~ScopedEnv()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};
