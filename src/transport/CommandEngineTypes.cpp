/*
 * Gives the engines' result codes their log texts and names, and adapts a log sink to the engines'
 * log event. Both result enums are looked up the same way: the enum value indexes a constant table
 * whose entries pair a name with a text.
 */
#include "transport/CommandEngineTypes.h"

#include <array>

namespace {

struct TErrorText {
    const char* Name;
    const char* Text;
};

// Indexed by TCommandEngineCommError.
constexpr std::array<TErrorText, 6> CommErrorTexts = { {
    { "SCmErr_OK", "Ok - None" },
    { "SCmErr_WRONGCMD", "Wrong CMD" },
    { "SCmErr_UNKOWNCMD", "Unknown CMD" },
    { "SCmErr_FRAMEERROR", "Frame error" },
    { "SCmErr_SLAVEERROR", "Slave engine error" },
    { "SCmErr_TIMEOUT", "" },
} };

// Indexed by TCommandEngineFrameError.
constexpr std::array<TErrorText, 8> FrameErrorTexts = { {
    { "scfErr_None", "None" },
    { "scfErr_NoFrame", "No frame" },
    { "scfErr_CRC", "CRC Error" },
    { "scfErr_Length", "Length Error" },
    { "scfErr_InvalidFrame", "Invalid frame" },
    { "scfErr_UnknownFrameError", "Unknown Error" },
    { "scfErr_RequestFrame", "Request frame" },
    { "scfErr_ResponseFrame", "Response frame" },
} };

// N is deduced from the table, so the bound follows its size. A value outside the table, negative
// ones included since the cast makes them huge, gives null, which the callers turn into a null
// QString. The pointer goes into a constant table and stays valid.
template <size_t N, class Enum> const TErrorText* Lookup(const std::array<TErrorText, N>& Table, Enum Value)
{
    const auto index = static_cast<size_t>(Value);
    return index < N ? &Table[index] : nullptr;
}

} // namespace

QString CommandEngineCommErrorText(TCommandEngineCommError Error)
{
    const TErrorText* entry = Lookup(CommErrorTexts, Error);
    return entry ? QString::fromLatin1(entry->Text) : QString();
}

QString CommandEngineFrameErrorText(TCommandEngineFrameError Error)
{
    const TErrorText* entry = Lookup(FrameErrorTexts, Error);
    return entry ? QString::fromLatin1(entry->Text) : QString();
}

QString CommandEngineCommErrorName(TCommandEngineCommError Error)
{
    const TErrorText* entry = Lookup(CommErrorTexts, Error);
    return entry ? QString::fromLatin1(entry->Name) : QString();
}

QString CommandEngineFrameErrorName(TCommandEngineFrameError Error)
{
    const TErrorText* entry = Lookup(FrameErrorTexts, Error);
    return entry ? QString::fromLatin1(entry->Name) : QString();
}

TOnLogMsgEvent LogToSink(ILogSink& Sink)
{
    // The sink is captured by reference, so copies of the event all write to the same sink. The
    // sender is dropped, as Add_Log takes only the class word, text and class type.
    return [&Sink](TObject*, const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType) {
        Sink.Add_Log(LogClassName, LogMsg, LogClassType);
    };
}
