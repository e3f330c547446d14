#pragma once
// File forms and error codes shared by the settings-file components (parameter sets, level-to-volume tables,
// echo maps).

#include "platform/AtomicFile.h"
#include <cstdint>

// Fajl: file (here and in the file kinds below).
// Which form SaveToFile writes and LoadFromFile expects. A SysDef file is the format's own kind: XML with
// the device data in its header, under the format's default extension; an XML file is the same XML without
// the device data.
enum class TDefaultSaveFajlTypes : uint8_t {
    dsft_AutoByExt,
    dsft_SysDefFile,
    dsft_XMLFile,
    dsft_CSVFile,
    dsft_TEXTFile
};
enum class TDefaultLoadFajlTypes : uint8_t {
    dlft_AutoByExt,
    dlft_SysDefFile,
    dlft_XMLFile,
    dlft_CSVFile,
    dlft_TEXTFile
};
enum class TSavedFajlTypes : uint8_t { sft_NotDefined, sft_SysDefFile, sft_XMLFile, sft_CSVFile, sft_TEXTFile };
enum class TLoadedFajlTypes : uint8_t { lft_Unknown, lft_SysDefFile, lft_XMLFile, lft_CSVFile, lft_TEXTFile };

// Error codes of the settings-file components; LastErrorCodeATSave / LastErrorCodeATLoad hold the last one.
// The windows turn them into messages.
// The largest settings file a load reads: the one cap of every file reader.
constexpr int64_t MaxSettingsFileSize = MaxReadFileSize;

namespace SettingsFileError {
constexpr int32_t None = 0;
// Load: the file does not exist, or a CSV or text file has no lines. Save: the file could not be written.
constexpr int32_t FileMissing = -1;
// Load: the content could not be read (XML parse failure, read failure).
constexpr int32_t Unreadable = -2;
// Load: the first line of a CSV or text file is not the expected header.
constexpr int32_t BadFirstLine = -3;
// Load: item count checks (CheckLoadedItemCounts).
constexpr int32_t NoItemsButRecordCount = -4;
constexpr int32_t NoItems = -5;
constexpr int32_t MoreItemsThanRecordCount = -6;
constexpr int32_t ItemCountMismatch = -7;
// Load: an item's value is unreadable, not finite or beyond what its type holds; nothing was loaded and
// LastLoadErrorText names the item and the value.
constexpr int32_t BadItemValue = -8;
constexpr int32_t NoItemAdded = -9;
constexpr int32_t DataElementMissing = -12;
constexpr int32_t RootElementMissing = -13;
constexpr int32_t NoItemsNoRecordCount = -14;
// Load: the header is missing or not acceptable.
constexpr int32_t BadHeader = -200;
// Load: the file kind could not be recognised.
constexpr int32_t UnknownFileKind = -201;
// Save and load: empty file name.
constexpr int32_t EmptyFileName = -202;
// Load: the file is far larger than any settings file (more than MaxSettingsFileSize bytes) and was not
// read.
constexpr int32_t FileTooLarge = FileTooLargeErrorCode;
// Save: no source object assigned.
constexpr int32_t NoSource = -500;
// Save: the source holds no items.
constexpr int32_t SourceEmpty = -502;
// Save: no item qualifies for saving.
constexpr int32_t NothingToSave = -503;
// Save: fewer / more items written than counted.
constexpr int32_t FewerItemsWritten = -504;
constexpr int32_t MoreItemsWritten = -505;
// Save: the file exists and overwriting is not allowed.
constexpr int32_t FileExists = -506;
// Save: the decimal and list separators of the file's local settings are the same character, so its
// numbers and columns could not be told apart.
constexpr int32_t SeparatorsEqual = -507;
// Save: a value the chosen form cannot hold so that it reads back as it was (a line break in a line form);
// nothing was written and LastSaveErrorText names the item.
constexpr int32_t ValueNotWritable = -508;
// Load: the CRC of the items differs from the header's CRC_Checksum.
constexpr int32_t CRCMismatch = -1000;
// Load: the device identity does not match and loading was not continued.
constexpr int32_t DeviceMismatch = -2000;
// Load: the parameter apply check failed; stored without an event.
constexpr int32_t ApplyCheckFailed = -3000;
} // namespace SettingsFileError
