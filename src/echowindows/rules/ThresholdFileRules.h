#pragma once
// The K700 echo window's threshold settings files (".ths": only the user set of the store's threshold
// curve descriptor) and the question put before an unsound user set is sent to the device. Questions and
// file choices go through UserDialogs.

#include <QString>

#include <cstdint>

class TEchoInfoStorageHolder;

// The filter, titles and default extension of the threshold settings dialogs.
QString ThresholdSettingsFilter();
QString ThresholdSettingsLoadTitle();
QString ThresholdSettingsSaveTitle();
// A chosen name with its extension replaced by ".ths" (added when it has none), whatever filter was chosen.
QString ThresholdSettingsFileName(const QString& Chosen);

namespace ThresholdFileResult {
constexpr int32_t NoFileChosen = -1;
constexpr int32_t NoHolder = -1003;
} // namespace ThresholdFileResult

// Asks for a file and loads the descriptor's values from it (no checksum test); a result of 0 or less is
// reported with the file's name and, when the descriptor knows it, what in the file was refused. Answers
// the store's result, NoFileChosen or NoHolder.
int32_t LoadThresholdSettingsFile(TEchoInfoStorageHolder* Holder);

// Asks for a file name until one is chosen that is new or may be overwritten (Cancel on the overwrite
// question asks again) and saves the user set, encoded; a result of 0 or less is reported. Answers the
// store's result, NoFileChosen or NoHolder.
int32_t SaveThresholdSettingsFile(TEchoInfoStorageHolder* Holder);
// The same with the overwrite question the caller's window puts.
int32_t SaveThresholdSettingsFile(TEchoInfoStorageHolder* Holder, const QString& OverwriteQuestion);

// Whether "Apply Threshold settings" may go on. In a user set that is not valid as a whole the points
// read as not valid go back as the device sent them (an edited one stops the write), so the user is asked
// first, No being the default answer.
bool ConfirmApplyThresholdSettings(const TEchoInfoStorageHolder* Holder);
