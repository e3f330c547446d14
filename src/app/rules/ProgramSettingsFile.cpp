/*
 * Moves main-window settings, default network settings and panel layouts between an ini file and
 * plain records. The readers take a path or an already open ini object, and the path versions
 * return early when the path is empty or no file is there. The writers change only the in-memory
 * ini object; WriteMainSettings calls them in turn and then saves with a single UpdateFile. Reader
 * and writer of a section are tied only by equal key strings, so a key renamed on one side must be
 * renamed on the other.
 */
#include "app/rules/ProgramSettingsFile.h"

#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "platform/LogSink.h"
#include "platform/TIniFile.h"

#include <QFileInfo>

namespace {

const QString progSetMainForm = QStringLiteral("MainForm");
const QString progSetNodeLogForms = QStringLiteral("NodeLogForms");

// A key of "DefaultNetworkSettings" with its default and the range the add-network dialog offers.
struct TProgSetRangedKey {
    const char* Key;
    int32_t Default;
    int32_t Min;
    int32_t Max;
};

constexpr TProgSetRangedKey progSetCycleTime { "CycleTime", 800, 0, 5000 };
// The key says time-out, but the value goes to the holder's gap time. A stored 250 lies below 300
// and gives 800.
constexpr TProgSetRangedKey progSetGapTime { "TimeOutTime", 800, 300, 2000 };
constexpr TProgSetRangedKey progSetStartAddress { "SearchStartAddress", 0, 0, 63 };
// An upper limit of 63 also keeps the later cast to uint8_t lossless. Unchecked, 319 would be cut
// to 63; here it is refused and becomes 15.
constexpr TProgSetRangedKey progSetEndAddress { "SearchEndAddress", 15, 0, 63 };
constexpr TProgSetRangedKey progSetRetryCount { "MaxRetryCount", 1, 0, 5 };

// Reads one integer and accepts it only inside Min..Max, both ends included. A missing key yields
// Key.Default, which lies within its own range, so it passes without a log line. Log may be null;
// the default is then used silently. The file is not corrected here.
int32_t progSetReadRanged(
    const TCustomIniFile& Ini, const QString& Section, const TProgSetRangedKey& Key, ILogSink* Log)
{
    const QString name = QString::fromLatin1(Key.Key);
    const int32_t value = Ini.ReadInteger(Section, name, Key.Default);
    if (value >= Key.Min && value <= Key.Max)
        return value;
    // A value the dialog could never have stored (an edited file): the transport and the detection would
    // take it as it stands, or cut it to a byte, so the default stays.
    if (Log)
        Log->Add_Log(QStringLiteral("WARNING"),
            QStringLiteral("Settings file: [%1] %2=%3 is outside %4..%5, the default %6 is used.")
                .arg(Section, name)
                .arg(value)
                .arg(Key.Min)
                .arg(Key.Max)
                .arg(Key.Default));
    return Key.Default;
}

// Builds the layout section's name for one port: "COM3" gives "NodeLogForms.COM3".
// ReadNodeLogDockSection and WriteNodeLogDockSections both use it, which keeps their names equal.
QString progSetNodeLogSection(const QString& PortName)
{
    return progSetNodeLogForms + QLatin1Char('.') + PortName;
}

} // namespace

void TOneDockedSettingsPersistent::SetBoundsFromForm(const std::optional<QRect>& FormBounds)
{
    if (!FormBounds)
        return;
    // Only these four fields change; the original size, the floating position and the dock state
    // stay as the caller set them.
    FTop = FormBounds->top();
    FLeft = FormBounds->left();
    FWidth = FormBounds->width();
    FHeight = FormBounds->height();
}

namespace ProgramSettingsFile {

bool ReadOnlyBeStartOnce(const QString& Path)
{
    TMemIniFile ini(Path);
    return ini.ReadBool(progSetMainForm, QStringLiteral("Only_be_start_once"), true);
}

// The result tells only that the file exists: a missing "DefaultNetworkSettings" section still
// gives true, because the inner reader's result is dropped. Defaults may be null when only the
// switches are wanted.
bool ReadMainSettings(
    const QString& Path, TMainFormSwitches& Switches, TNodeNetworkSettingsHolder* Defaults, ILogSink* Log)
{
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return false;
    TMemIniFile ini(Path);
    Switches.MainLogVisible
        = ini.ReadBool(progSetMainForm, QStringLiteral("Main_Log_Visible"), Switches.MainLogVisible);
    Switches.NodeLogVisible = ini.ReadBool(progSetMainForm, QStringLiteral("Node_Log_Visible"), false);
    // Index 3 is the bottom dock site in the numbering of FDockedStateIndex.
    Switches.NodeLogDefaultDocked
        = ini.ReadInteger(progSetMainForm, QStringLiteral("Node_Log_Default_Docked_State_Index"), 3);
    // WriteMainSettings deletes this key when there was no project panel, so a missing key means
    // "not known" and the caller's value must survive.
    if (ini.ValueExists(progSetMainForm, QStringLiteral("Project_Form_Visible")))
        Switches.ProjectFormVisible = ini.ReadBool(progSetMainForm, QStringLiteral("Project_Form_Visible"), true);
    if (Defaults)
        ReadDefaultNetworkSettings(ini, QStringLiteral("DefaultNetworkSettings"), *Defaults, Log);
    return true;
}

// Fills the holder through its setters, so the port also reaches the sub-holder of the selected
// communication mode. Settings without a key here, such as that mode, are not set. The section
// test comes before BeginUpdate, so the early return leaves no bracket open.
bool ReadDefaultNetworkSettings(
    const TCustomIniFile& Ini, const QString& Section, TNodeNetworkSettingsHolder& Holder, ILogSink* Log)
{
    if (!Ini.SectionExists(Section))
        return false;
    Holder.BeginUpdate();
    Holder.SetSelectedComPort(Ini.ReadString(Section, QStringLiteral("COM_port"), QString()));
    Holder.SetCycleTime(progSetReadRanged(Ini, Section, progSetCycleTime, Log));
    Holder.SetGapTime(progSetReadRanged(Ini, Section, progSetGapTime, Log));
    // A missing switch reads as false, while the holder's Init turns special detection and
    // first-only detection on. An incomplete section therefore does not give the same state as
    // Init.
    Holder.SetSpecialDetectOn(Ini.ReadBool(Section, QStringLiteral("SpecialDetectMode"), false));
    // The casts to uint8_t lose nothing, because progSetReadRanged returns at most 63 for the
    // addresses and 5 for the retries.
    Holder.SetSDStartAddress(static_cast<uint8_t>(progSetReadRanged(Ini, Section, progSetStartAddress, Log)));
    Holder.SetSDEndAddress(static_cast<uint8_t>(progSetReadRanged(Ini, Section, progSetEndAddress, Log)));
    Holder.SetMaxRetryCount(static_cast<uint8_t>(progSetReadRanged(Ini, Section, progSetRetryCount, Log)));
    Holder.SetOnlyFirstDetect(Ini.ReadBool(Section, QStringLiteral("OnlyFirstDetectOn"), false));
    Holder.SetFullAddressRangeOn(Ini.ReadBool(Section, QStringLiteral("ScanFullAddressRangeOn"), false));
    Holder.EndUpdate();
    return true;
}

// Stores the holder's values as they are, without a range check; the check happens on reading.
void WriteDefaultNetworkSettings(TCustomIniFile& Ini, const QString& Section, TNodeNetworkSettingsHolder& Holder)
{
    Ini.WriteString(Section, QStringLiteral("COM_port"), Holder.GetSelectedComPort());
    Ini.WriteInteger(Section, QStringLiteral("CycleTime"), Holder.GetCycleTime());
    Ini.WriteInteger(Section, QStringLiteral("TimeOutTime"), Holder.GetGapTime());
    Ini.WriteBool(Section, QStringLiteral("SpecialDetectMode"), Holder.GetSpecialDetectOn());
    Ini.WriteInteger(Section, QStringLiteral("SearchStartAddress"), Holder.GetSDStartAddress());
    Ini.WriteInteger(Section, QStringLiteral("SearchEndAddress"), Holder.GetSDEndAddress());
    Ini.WriteInteger(Section, QStringLiteral("MaxRetryCount"), Holder.GetMaxRetryCount());
    Ini.WriteBool(Section, QStringLiteral("OnlyFirstDetectOn"), Holder.GetOnlyFirstDetect());
    Ini.WriteBool(Section, QStringLiteral("ScanFullAddressRangeOn"), Holder.GetFullAddressRangeOn());
    // Cleared although the values may so far be only in the ini object's memory. A caller that
    // saves later has to set the flag again if saving fails, as WriteMainSettings does.
    Holder.SetChangedSettings(false);
}

// Overlays the section on Record: for position, size and visibility a missing key keeps the value
// Record already had, so the caller's defaults matter. The dock state and auto-hide do not keep
// theirs; without a key they become -1 and false.
bool ReadDockSection(const TCustomIniFile& Ini, const QString& Section, TOneDockedSettingsPersistent& Record)
{
    if (!Ini.SectionExists(Section))
        return false;
    auto has = [&](const char* key) { return Ini.ValueExists(Section, QString::fromLatin1(key)); };
    auto integer
        = [&](const char* key, int32_t def) { return Ini.ReadInteger(Section, QString::fromLatin1(key), def); };
    Record.FDockedStateIndex = has("Docked_State_Index") ? integer("Docked_State_Index", 1) : -1;
    Record.FAutoHide = has("Auto_Hide") && Ini.ReadBool(Section, QStringLiteral("Auto_Hide"), false);
    // An auto-hidden panel counts as visible unless the file says otherwise. This must come before
    // "Visible" is read, since FVisible is the default there: Auto_Hide=1 without "Visible" gives
    // true, with Visible=0 it gives false.
    if (Record.FAutoHide)
        Record.FVisible = true;
    Record.FTop = integer("Top", Record.FTop);
    Record.FLeft = integer("Left", Record.FLeft);
    // Every state but 0, -1 included, takes the size from "Width" and "Height".
    if (Record.FDockedStateIndex != 0) {
        Record.FWidth = integer("Width", Record.FWidth);
        Record.FHeight = integer("Height", Record.FHeight);
    } else {
        // A floating panel takes its size from the "Original_" keys instead.
        Record.FWidth = integer("Original_Width", Record.FWidth);
        Record.FHeight = integer("Original_Height", Record.FHeight);
        // Top and left were read just above and serve as defaults: with Top=40 and no "Float_Top"
        // the floating position is 40 too.
        Record.FFloatTop = integer("Float_Top", Record.FTop);
        Record.FFloatLeft = integer("Float_Left", Record.FLeft);
    }
    Record.FVisible = Ini.ReadBool(Section, QStringLiteral("Visible"), Record.FVisible);
    return true;
}

// False stands for an empty path, a missing file or a missing section alike; Record is unchanged
// in all three cases.
bool ReadDockSectionFromFile(const QString& Path, const QString& Section, TOneDockedSettingsPersistent& Record)
{
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return false;
    TMemIniFile ini(Path);
    return ReadDockSection(ini, Section, Record);
}

bool ReadNodeLogDockSection(const QString& Path, TOneDockedSettingsPersistent& Record, const QString& PortName)
{
    if (Path.isEmpty() || PortName.isEmpty() || !QFileInfo::exists(Path))
        return false;
    TMemIniFile ini(Path);
    // The key in "NodeLogForms" decides, not the layout section. WriteNodeLogDockSections erases
    // only the list of ports, so the layout section of a port no longer listed can still be in the
    // file and must not be used.
    if (!ini.ReadBool(progSetNodeLogForms, PortName, false))
        return false;
    return ReadDockSection(ini, progSetNodeLogSection(PortName), Record);
}

void WriteDockSection(TCustomIniFile& Ini, const QString& Section, const TOneDockedSettingsPersistent& Record)
{
    Ini.WriteInteger(Section, QStringLiteral("Docked_State_Index"), Record.FDockedStateIndex);
    Ini.WriteBool(Section, QStringLiteral("Auto_Hide"), Record.FAutoHide);
    Ini.WriteInteger(Section, QStringLiteral("Top"), Record.FTop);
    Ini.WriteInteger(Section, QStringLiteral("Left"), Record.FLeft);
    Ini.WriteInteger(Section, QStringLiteral("Width"), Record.FWidth);
    Ini.WriteInteger(Section, QStringLiteral("Height"), Record.FHeight);
    Ini.WriteInteger(Section, QStringLiteral("Original_Width"), Record.FOriginalWidth);
    Ini.WriteInteger(Section, QStringLiteral("Original_Height"), Record.FOriginalHeight);
    if (Record.FDockedStateIndex == 0) {
        Ini.WriteInteger(Section, QStringLiteral("Float_Top"), Record.FFloatTop);
        Ini.WriteInteger(Section, QStringLiteral("Float_Left"), Record.FFloatLeft);
    } else {
        // A docked panel has no floating position to keep, so the keys from an earlier floating
        // state are removed.
        Ini.DeleteKey(Section, QStringLiteral("Float_Top"));
        Ini.DeleteKey(Section, QStringLiteral("Float_Left"));
    }
    Ini.WriteBool(Section, QStringLiteral("Visible"), Record.FVisible);
}

// If two entries name the same port, the later one overwrites the earlier one's layout, as both go
// to the same section.
void WriteNodeLogDockSections(TCustomIniFile& Ini, const QList<TNodeLogDockEntry>& Entries)
{
    Ini.EraseSection(progSetNodeLogForms);
    for (const TNodeLogDockEntry& entry : Entries) {
        // An empty port would give a key without a name, and ReadNodeLogDockSection refuses an
        // empty port anyway.
        if (entry.PortName.isEmpty())
            continue;
        Ini.WriteBool(progSetNodeLogForms, entry.PortName, true);
        WriteDockSection(Ini, progSetNodeLogSection(entry.PortName), entry.Dock);
    }
}

// Loads the file first and changes single keys in memory, which is what preserves the other
// sections. Parts flagged as absent in Data are treated differently: without a placement the old
// placement keys stay, without a project panel only its visibility key goes.
void WriteMainSettings(const QString& Path, const TMainSettingsToWrite& Data)
{
    TMemIniFile ini(Path);
    if (Data.HasPlacement) {
        const QRect& r = Data.Placement.Normal;
        ini.WriteInteger(progSetMainForm, QStringLiteral("Left"), r.left());
        ini.WriteInteger(progSetMainForm, QStringLiteral("Top"), r.top());
        ini.WriteInteger(progSetMainForm, QStringLiteral("Width"), r.width());
        ini.WriteInteger(progSetMainForm, QStringLiteral("Height"), r.height());
        ini.WriteBool(progSetMainForm, QStringLiteral("Maximized"), Data.Placement.Maximized);
    }
    ini.WriteString(progSetMainForm, QStringLiteral("Program_Version"), Data.ProgramVersion);
    ini.WriteBool(progSetMainForm, QStringLiteral("Node_Log_Visible"), Data.Switches.NodeLogVisible);
    ini.WriteInteger(
        progSetMainForm, QStringLiteral("Node_Log_Default_Docked_State_Index"), Data.Switches.NodeLogDefaultDocked);
    if (Data.HasProjectPanel) {
        ini.WriteBool(progSetMainForm, QStringLiteral("Project_Form_Visible"), Data.ProjectPanel.FVisible);
        WriteDockSection(ini, QStringLiteral("ProjectForm"), Data.ProjectPanel);
    } else {
        ini.DeleteKey(progSetMainForm, QStringLiteral("Project_Form_Visible"));
    }
    WriteNodeLogDockSections(ini, Data.NodeLogPanels);
    // Remembered in a local because WriteDefaultNetworkSettings clears the flag that is asked
    // here, and the catch block still needs the answer. Unchanged defaults are not written, and
    // the pointer may be null.
    const bool writeDefaults = Data.DefaultNetworkSettings && Data.DefaultNetworkSettings->GetChangedSettings();
    if (writeDefaults)
        WriteDefaultNetworkSettings(ini, QStringLiteral("DefaultNetworkSettings"), *Data.DefaultNetworkSettings);
    try {
        ini.UpdateFile();
    } catch (...) {
        // Not written: the defaults still have to go to the file next time.
        if (writeDefaults)
            Data.DefaultNetworkSettings->SetChangedSettings(true);
        // Passed on unchanged so that the caller learns the settings were not saved.
        throw;
    }
}

bool ReadMainWindowPlacement(const QString& Path, TMainWindowPlacement& Placement)
{
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return false;
    TMemIniFile ini(Path);
    // "Width" serves as the mark that a placement was ever stored; WriteMainSettings writes it
    // together with the other placement keys.
    if (!ini.ValueExists(progSetMainForm, QStringLiteral("Width")))
        return false;
    Placement.Normal = QRect(ini.ReadInteger(progSetMainForm, QStringLiteral("Left"), 0),
        ini.ReadInteger(progSetMainForm, QStringLiteral("Top"), 0),
        ini.ReadInteger(progSetMainForm, QStringLiteral("Width"), 0),
        ini.ReadInteger(progSetMainForm, QStringLiteral("Height"), 0));
    Placement.Maximized = ini.ReadBool(progSetMainForm, QStringLiteral("Maximized"), false);
    // Placement is already overwritten here, even when the result is false: a stored width of 0
    // gives false with Normal holding that empty rectangle. Use Placement only after true.
    return Placement.Normal.width() > 0 && Placement.Normal.height() > 0;
}

} // namespace ProgramSettingsFile
