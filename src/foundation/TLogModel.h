#pragma once
// The contents of a log window without the window: the main list of lines, the error list, the rule that
// lines are kept only while the window is shown, the row limit, the class words, the hex dumps and the
// log text files (saving and appending). The window (TLogForm) drives the Visible flag and shows the two
// row lists; every other layer writes through ILogSink.

#include "foundation/TLogRowList.h"
#include "platform/LogSink.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class TLogModel : public ILogSink {
public:
    // The main list drops its oldest row before a new one once it holds more than this many rows.
    static constexpr int MaxLogRows = 1000;
    // An existing log file is continued only when this header appears in its first HeaderSearchBytes.
    static constexpr int HeaderSearchBytes = 1024;
    static const char* const FileHeader;

    TLogModel();
    ~TLogModel() override;
    TLogModel(const TLogModel&) = delete;
    TLogModel& operator=(const TLogModel&) = delete;

    // Lines are kept (and appended to the file) only while the window is visible.
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool IsLogShown() const override { return FVisible; }

    // Adds a line stamped with the current time of the platform clock.
    void Add_Log(const QString& class_str, const QString& log_str,
        TLogClassType LogClass_Type = TLogClassType::LogClass_AutoByClassName) override;
    // Adds a line stamped with Log_time. Nothing happens while not visible. With LogClass_AutoByClassName
    // the class word decides the type (ClassTypeOfWord); any other type is kept as given.
    void Add_Log(TDateTime Log_time, const QString& class_str, const QString& log_str,
        TLogClassType LogClass_Type = TLogClassType::LogClass_AutoByClassName);

    // Empties both lists and clears LogIsFull.
    void Clear_Log();
    // Empties the error list only.
    void ClearErrorLog();

    // The main list has dropped a row since the last Clear_Log.
    bool GetLogIsFull() const { return FLogIsFull; }
    TLogClassTypeSets GetErrorInLogTypesList() const { return FErrorInLogTypesList; }

    const TLogRowList& Rows() const { return FRows; }
    const TLogRowList& ErrorRows() const { return FErrorRows; }
    // For views that connect to the lists' signals.
    TLogRowList* RowsObject() { return &FRows; }
    TLogRowList* ErrorRowsObject() { return &FErrorRows; }

    // Writes the header and every row of the main list to aFileName, replacing it as a whole (an old
    // file stays untouched when writing fails). False when the list is empty or writing fails.
    bool SaveComLogToFile(const QString& aFileName) const;

    // Rows of the main list as tab-separated lines, each ended by CR LF, in the order of Indexes;
    // indexes outside the list are skipped.
    QString RowsAsText(const QList<int>& Indexes) const;

    // Auto-append: each new line also goes to the append file while the mode is on.
    bool GetAutoAppendToFileModeOn() const { return FAutoAppendToFileModeOn; }
    const QString& GetAutoAppendToFileFileNameWithPath() const { return FAutoAppendToFileFileNameWithPath; }
    void SetAutoAppendToFileFileNameWithPath(const QString& Value) { FAutoAppendToFileFileNameWithPath = Value; }
    bool GetAutoAppendFileOverWriteOn() const { return FAutoAppendFileOverWriteOn; }
    void SetAutoAppendFileOverWriteOn(bool Value) { FAutoAppendFileOverWriteOn = Value; }
    bool IsAutoAppendFileOpen() const { return FAutoAppendFileStream != nullptr; }

    // Opens the append file named by AutoAppendToFileFileNameWithPath (see OpenAutoAppendFile) and turns
    // the mode on. On failure the mode stays off, the file name and the replace request are
    // forgotten and false is returned.
    bool StartAutoAppend();
    // Turns the mode off and closes the append file.
    void StopAutoAppend();
    // Opens the append file. A missing file, or one marked for replacing, is written anew with the header
    // and the rows now in the list; the replacement is done once, so reopening it later continues it. An
    // existing file is continued at its end only when its first HeaderSearchBytes hold the header;
    // otherwise it is refused and left unchanged. True when a file is open afterwards.
    bool OpenAutoAppendFile();
    void CloseAutoAppendFile();

    // Upper-cases Word and returns the type of the first class word that equals it, else LogClass_None.
    static TLogClassType ClassTypeOfWord(const QString& Word);
    // The time of day as "hh:nn:ss".
    static QString FormatLogTime(TDateTime Time);

    // Hex dumps: every byte as two upper-case digits followed by a blank. Count bytes of Buffer are
    // dumped; a negative Count means the whole buffer and a larger one is cut to the buffer's size.
    // Dump_Log encloses the last byte in "[" "]".
    static QString Dump_Log(const QByteArray& Buffer, int Count = -1);
    // "OutFrame: " and the bytes, the last (the checksum) enclosed in "[" "]".
    static QString TXDumpLog(const QByteArray& Buffer, int Count = -1);
    // "InputFrame: " and the bytes, with the byte count, the last data byte and the checksum of a HART
    // long frame marked as ">" "<", ">>" "<<" and "[" "]". Marks that would fall outside the received
    // bytes are left out.
    static QString RXDumpLog(const QByteArray& Buffer, int Count = -1);

private:
    void AppendLineToFile(const TLogRow& Row);
    bool CreateAppendFile();
    bool ContinueAppendFile();
    QByteArray FileText() const;

    TLogRowList FRows;
    TLogRowList FErrorRows;
    bool FVisible = false;
    bool FLogIsFull = false;
    TLogClassTypeSets FErrorInLogTypesList { TLogClassType::LogClass_FERR, TLogClassType::LogClass_ERR,
        TLogClassType::LogClass_Warning };
    std::unique_ptr<QFile> FAutoAppendFileStream;
    bool FAutoAppendToFileModeOn = false;
    QString FAutoAppendToFileFileNameWithPath;
    bool FAutoAppendFileOverWriteOn = false;
};
