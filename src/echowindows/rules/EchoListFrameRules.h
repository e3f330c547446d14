#pragma once
// The echo list frame's decisions without any widget: the mode its Get button sends, when saving is
// possible, and the ".dat" save and load with their result codes (questions go through UserDialogs).

#include <QString>

#include <cstdint>

class TEchoInfoStorageHolder;

namespace EchoGetMode {
constexpr int Stop = 0;
constexpr int ListAndMapsOnce = 1;
constexpr int ListAndMapsRepeated = 2;
constexpr int ListOnlyOnce = 101;
constexpr int ListOnlyRepeated = 102;
} // namespace EchoGetMode

// The mode a press of Get sends: with Auto Refresh the button holds down (repeat) or is released (stop).
int EchoListGetMode(bool AutoRefreshChecked, bool GetButtonDown, bool OnlyEchoList);

// What the chart window's Refresh asks of the host: one read of the echo list and maps (the list alone
// with "Only Echo list"), whatever the Auto Refresh box says. While the repetition runs it asks nothing
// and Refusal says why: the repeated reads refresh the chart already.
struct TEchoDiagramRefresh {
    int Mode = EchoGetMode::Stop;
    QString Refusal;
    bool Reads() const { return Refusal.isEmpty(); }
};
TEchoDiagramRefresh EchoDiagramRefreshOf(bool Repeating, bool OnlyEchoList);
// "Auto Refresh is on: the diagram is refreshed at every repeated read."
QString EchoAutoRefreshRefreshesText();

// Whether the store has anything to save: an echo or at least one echo-map sample.
bool EchoListSaveIsPossible(const TEchoInfoStorageHolder* Holder);

// A chosen name with its extension replaced by ".dat" (added when it has none).
QString EchoRecordingFileName(const QString& Chosen);

namespace EchoFileResult {
constexpr int32_t Done = 1;
constexpr int32_t Failed = 0;
constexpr int32_t NoFileChosen = -1;
// Save: the extended data must be read again. Load: the file's checksum is wrong.
constexpr int32_t Refused = -2;
// Save: an existing file was not overwritten. Load: nothing was loaded.
constexpr int32_t NotDone = -3;
constexpr int32_t NoHolder = -1003;
} // namespace EchoFileResult

// The filter of the frame's open and save dialogs.
QString EchoRecordingFilter();

// Saves the store as an echo recording. FullDiagnostic is the "Save full diagnostic" check mark; an empty
// FileName asks for one in the save dialog. Without messages no box is shown and an existing file is
// never overwritten.
int32_t SaveEchoRecording(
    TEchoInfoStorageHolder* Holder, bool FullDiagnostic, const QString& FileName, bool ShowMessages);

// The error box of a load that read nothing names its own reason: the checksum, the store's reason (a
// missing, unreadable or too large file, no echo recording) or, without one, the plain failure.
QString EchoRecordingLoadErrorText(const TEchoInfoStorageHolder& Holder);

// Loads an echo recording's values into the store, checking its checksum; an empty FileName asks for one
// in the open dialog.
int32_t LoadEchoRecording(TEchoInfoStorageHolder* Holder, const QString& FileName, bool ShowMessages);
