#pragma once

#include <QByteArray>
#include <QString>

// Two connected pseudo-terminal ends. The program opens SlavePath() as a serial port; the test reads and
// writes the master side directly, playing the device on the far end of the line.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOpen() const { return FMaster >= 0; }
    QString SlavePath() const { return FSlavePath; }
    int MasterFd() const { return FMaster; }

    // Writes bytes as the far end.
    bool Write(const QByteArray& Bytes);
    // Reads what has arrived from the program within ms (returns early once nothing more comes).
    QByteArray Read(int ms = 100);
    // Reads until at least Count bytes arrived or ms passed, serving the event loop meanwhile.
    QByteArray ReadAtLeast(int Count, int ms = 2000);

private:
    int FMaster = -1;
    int FSlave = -1;
    QString FSlavePath;
};
