/*
 * Turns the two result enums of the sub-command protocol into display texts. Each enum has its own
 * constant table, and each text function searches its table by value, so the order of the rows
 * does not matter. The frame error text also takes the two CRC values, which it uses for a CRC
 * mismatch alone.
 */
#include "hart/SubCommandTypes.h"

#include "platform/SysUtils.h"

namespace {

struct TSubCommErrorName {
    TSubCommError Value;
    const char* Text;
};

constexpr TSubCommErrorName SubCommErrorNames[] = {
    { TSubCommError::SCmErr_OK, "Ok - None" },
    { TSubCommError::SCmErr_WRONGCMD, "Wrong CMD" },
    { TSubCommError::SCmErr_UNKOWNCMD, "Unknown CMD" },
    { TSubCommError::SCmErr_FRAMEERROR, "Frame error" },
    { TSubCommError::SCmErr_SLAVEERROR, "Slave engine error" },
};

struct TSubCommandFrameErrorName {
    TSubCommandFrameError Value;
    const char* Text;
};

constexpr TSubCommandFrameErrorName SubCommandFrameErrorNames[] = {
    { TSubCommandFrameError::scfErr_None, "None" },
    { TSubCommandFrameError::scfErr_NoFrame, "No frame" },
    { TSubCommandFrameError::scfErr_CRC, "CRC Error" },
    { TSubCommandFrameError::scfErr_Length, "Length Error" },
    { TSubCommandFrameError::scfErr_LengthTooShort,
        "Length Error too short (received byte lower than cmd header data length)" },
    { TSubCommandFrameError::scfErr_InvalidFrame, "Invalid frame" },
    { TSubCommandFrameError::scfErr_UnknownFrameError, "Unknown Error" },
};

} // namespace

QString SubCommErrorText(TSubCommError Value)
{
    for (const TSubCommErrorName& entry : SubCommErrorNames)
        if (entry.Value == Value)
            return QString::fromLatin1(entry.Text);
    // A value without a row gives an empty string, so a new enumerator needs a row in the table as
    // well.
    return {};
}

QString SubCommandFrameErrorText(TSubCommandFrameError Value, uint16_t CalculatedCRC, uint16_t ReceivedCRC)
{
    QString text;
    for (const TSubCommandFrameErrorName& entry : SubCommandFrameErrorNames)
        if (entry.Value == Value)
            text = QString::fromLatin1(entry.Text);
    // Appended after the lookup because the numbers differ with each reply. The precision of 4
    // pads a short CRC with zeros to four hex digits.
    if (Value == TSubCommandFrameError::scfErr_CRC)
        text += Format(QStringLiteral(" (Calculated: %0.4x; Received: %0.4x)"), { CalculatedCRC, ReceivedCRC });
    return text;
}
