#pragma once
// The main window's part of the program's ini file: its switches in "MainForm", the default network
// settings in "DefaultNetworkSettings" and the layout of the docked panels ("MainLogForm", "ProjectForm",
// "NodeLogForms" and "NodeLogForms.<port>"). Headless: the dock placer turns panels into records and back.
// Other sections of the file are left as they are.

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class ILogSink;
class TCustomIniFile;
class TNodeNetworkSettingsHolder;

// A panel's layout as the file keeps it.
struct TOneDockedSettingsPersistent {
    // 0 floating, 1 left, 2 right, 3 bottom dock site, -1 docked somewhere else.
    int32_t FDockedStateIndex = -1;
    bool FAutoHide = false;
    bool FVisible = false;
    int32_t FTop = 0;
    int32_t FLeft = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    // Size of the panel before it was floated or docked (written as "Original_...").
    int32_t FOriginalWidth = 0;
    int32_t FOriginalHeight = 0;
    int32_t FFloatTop = 0;
    int32_t FFloatLeft = 0;

    // Copies the form's top, left, width and height; with no form (an empty optional) it does nothing.
    void SetBoundsFromForm(const std::optional<QRect>& FormBounds);
};

// The "MainForm" switches.
struct TMainFormSwitches {
    bool MainLogVisible = false;
    bool NodeLogVisible = false;
    int32_t NodeLogDefaultDocked = 3;
    bool ProjectFormVisible = true;
};

// A network log panel to be written at close: the port of its network and its layout.
struct TNodeLogDockEntry {
    QString PortName;
    TOneDockedSettingsPersistent Dock;
};

// Placement of the main window, kept as plain keys of "MainForm".
struct TMainWindowPlacement {
    QRect Normal;
    bool Maximized = false;
};

// Everything the main window writes at close.
struct TMainSettingsToWrite {
    bool HasPlacement = false;
    TMainWindowPlacement Placement;
    QString ProgramVersion; // four numbers, no "V"
    TMainFormSwitches Switches;
    bool HasProjectPanel = false;
    TOneDockedSettingsPersistent ProjectPanel;
    QList<TNodeLogDockEntry> NodeLogPanels;
    TNodeNetworkSettingsHolder* DefaultNetworkSettings = nullptr;
};

namespace ProgramSettingsFile {

// "Only_be_start_once" of "MainForm"; true when the file or the key is missing.
bool ReadOnlyBeStartOnce(const QString& Path);

// Reads "MainForm" into Switches (which keep their values for missing keys) and the default network
// settings; nothing when the file does not exist. Returns whether the file exists.
bool ReadMainSettings(
    const QString& Path, TMainFormSwitches& Switches, TNodeNetworkSettingsHolder* Defaults, ILogSink* Log);

// Reads the nine keys inside one update bracket of Holder; false (holder untouched) without the section.
// A value outside the range the add-network dialog offers keeps the key's default and is logged.
bool ReadDefaultNetworkSettings(
    const TCustomIniFile& Ini, const QString& Section, TNodeNetworkSettingsHolder& Holder, ILogSink* Log);
void WriteDefaultNetworkSettings(TCustomIniFile& Ini, const QString& Section, TNodeNetworkSettingsHolder& Holder);

// False when the section does not exist.
bool ReadDockSection(const TCustomIniFile& Ini, const QString& Section, TOneDockedSettingsPersistent& Record);
bool ReadDockSectionFromFile(const QString& Path, const QString& Section, TOneDockedSettingsPersistent& Record);
// True only when key PortName of "NodeLogForms" is true and "NodeLogForms.<PortName>" could be read.
bool ReadNodeLogDockSection(const QString& Path, TOneDockedSettingsPersistent& Record, const QString& PortName);
void WriteDockSection(TCustomIniFile& Ini, const QString& Section, const TOneDockedSettingsPersistent& Record);
// Erases "NodeLogForms" and writes one key and one layout section per entry.
void WriteNodeLogDockSections(TCustomIniFile& Ini, const QList<TNodeLogDockEntry>& Entries);

// Writes everything of Data into the file in one go; clears the defaults' ChangedSettings once written.
// Raises EIniFileException when the file cannot be written.
void WriteMainSettings(const QString& Path, const TMainSettingsToWrite& Data);

// False when the file holds no placement.
bool ReadMainWindowPlacement(const QString& Path, TMainWindowPlacement& Placement);

} // namespace ProgramSettingsFile
