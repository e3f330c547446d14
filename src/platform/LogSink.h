#pragma once
// Where lower layers write their log lines. The log window implements it; tests use a recording sink.

#include "platform/Events.h"

#include <QString>

// How a line is classed for colouring and for the error list.
enum class TLogClassType : uint8_t {
    LogClass_None,
    LogClass_AutoByClassName,
    LogClass_STX,
    LogClass_FERR,
    LogClass_ERR,
    LogClass_ACK,
    LogClass_Retry,
    LogClass_Failure,
    LogClass_Warning,
};
using TLogClassTypeSets = TSet<TLogClassType>;

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // Adds one line stamped with the current time. With LogClass_AutoByClassName the class word decides
    // the type.
    virtual void Add_Log(const QString& class_str, const QString& log_str,
        TLogClassType LogClass_Type = TLogClassType::LogClass_AutoByClassName)
        = 0;
    // Whether a line added now would be kept. Writers ask it before they build costly texts (hex dumps,
    // formatted answers), so that nothing is formatted for a log nobody shows.
    virtual bool IsLogShown() const { return true; }
};

// Each byte as two upper-case hexadecimal digits followed by a blank ("02 80 00 ").
QString HexDump(const QByteArray& Buffer);
QString HexDump(const uint8_t* Buffer, int Count);
