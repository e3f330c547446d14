#pragma once
// Where a file dialog starts: in the folder the user last chose a file in, else the user's home, never the
// program's working folder (which is where Qt resolves a bare or empty name).

#include <QString>

class TFileDialogFolder {
public:
    // Home is the fallback folder; tests give a temporary one.
    explicit TFileDialogFolder(const QString& Home);

    // The path to start a dialog at for the caller's InitialName: an absolute path stays as given; a bare or
    // relative name is placed in the last folder used (when it still exists), else in the home folder; an
    // empty name is that folder itself.
    QString StartPath(const QString& InitialName) const;

    // Remembers the folder of a file the user chose; empty names are ignored.
    void Chosen(const QString& FileName);

    QString LastFolder() const { return FLastFolder; }

private:
    QString FHome;
    QString FLastFolder;
};
