#pragma once
// The HZ800's step before settings go to a device of newer firmware, one for every window that sends them
// (the programming window's Send, the parameter-set editor's download of a settings file): the output range
// check of the 4 mA and 20 mA assignments against the sensor's range, its message shown, and, when it
// passes, the move of the assignments into P02 and P03 in millibar, which is what the device takes
// (HZ800UploadChecks).

#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TParameterItems;

struct THZ800AssignmentsStep {
    // False: nothing may be sent; the message said why, or a parameter the step needs is missing (logged).
    bool Passed = false;
    // {assignment, the millibar parameter marked to be sent for it}.
    std::vector<std::pair<int, int>> Moved;
};

// Low4mA and High20mA: the assignments the user sends, in the unit of P10Value. LogWarning takes the line of
// a parameter the step needs and Items lacks.
THZ800AssignmentsStep HZ800PrepareAssignmentsForDevice(TParameterItems& Items, double Low4mA, double High20mA,
    int P10Value, const std::function<void(const QString&)>& LogWarning);

// A settings download's range check, before the download question: on the pair the device will hold once
// the rows Sent of Items went (HZ800CheckDownloadRange), its message shown. False: nothing may be sent.
bool HZ800CheckAssignmentsForDownload(
    const TParameterItems& Items, const QList<int>& Sent, const std::function<void(const QString&)>& LogWarning);
// The settings download's move after the question (HZ800MoveDownloadToMillibar), a value it needs and lacks
// logged.
THZ800AssignmentsStep HZ800PrepareDownloadForDevice(
    TParameterItems& Items, const QList<int>& Sent, const std::function<void(const QString&)>& LogWarning);
