#include "ParamsCommands.h"
#include "ProbeSupport.h"

#include "params/HARTUnitCodeTable.h"
#include "params/TCRC_Generator.h"
#include "params/THARTValueConverter.h"

#include <cstdio>
#include <iterator>

namespace {

using C = THARTValueUnitClassType;

const char* const UnitClassNames[] = {
    "NOT_DEFINED",
    "Temperature",
    "Pressure",
    "VolumetricFlow",
    "Velocity",
    "Volume",
    "Length",
    "Time",
    "Mass",
    "MassFlow",
    "MassPerVolume",
    "Viscosity",
    "ElectronicPotencial",
    "ElectronicCurrent",
    "Resistance",
    "Energy",
    "Power",
    "RadialVelocity",
    "Miscellaneous",
    "ManufacturerSpecific",
    "NotUsed",
    "None",
    "Unknow",
    "Special",
};
static_assert(std::size(UnitClassNames) == static_cast<size_t>(C::hvucType_Special) + 1);

// The plain words of a command line that takes no options: one for each of Names (as the usage names them);
// empty with Error set otherwise.
QStringList Operands(const QStringList& Args, const QStringList& Names, QString& Error)
{
    TProbeArgs args;
    Error = SplitProbeArgs(Args.mid(1), {}, {}, args);
    if (Error.isEmpty())
        Error = ProbeCheckWords(Args.first(), args.Words, Names);
    return Error.isEmpty() ? args.Words : QStringList();
}

// crc32 FILE: the file's CRC-32 as eight upper-case hexadecimal digits.
int Crc32(const QStringList& Args)
{
    QString error;
    const QStringList operands = Operands(Args, { QStringLiteral("FILE") }, error);
    if (!error.isEmpty())
        return ProbeFail(error);
    // The generator answers 0 for a file it cannot read; say why instead of printing a checksum.
    if (const QString unreadable = ProbeUnreadableFile(operands.first()); !unreadable.isEmpty())
        return ProbeFail(unreadable);
    TCRC_Generator crc(nullptr);
    std::printf("%s\n", qPrintable(crc.GetFileCRC32InHex(operands.first(), QString())));
    return 0;
}

// units: one line per built-in unit code: code, class, text (tab-separated).
int Units()
{
    for (const THARTUnitCodeTableOneItemType& item : HARTUnitCodeTableItems())
        std::printf("%u\t%s\t%s\n", unsigned(item.UnitCode), UnitClassNames[static_cast<int>(item.UnitClassType)],
            item.UnitStr);
    return 0;
}

// A HART unit code is one byte in every frame that carries one.
bool ParseCode(const QString& Text, uint16_t& Code)
{
    bool ok = false;
    const uint Value = Text.toUInt(&ok, 10);
    if (!ok || Value > 0xFF)
        return false;
    Code = static_cast<uint16_t>(Value);
    return true;
}

// convert VALUE FROM_CODE TO_CODE: the value in the other unit, or exit code 1 when there is no rule.
int Convert(const QStringList& Args)
{
    QString error;
    const QStringList operands
        = Operands(Args, { QStringLiteral("VALUE"), QStringLiteral("FROM_CODE"), QStringLiteral("TO_CODE") }, error);
    if (!error.isEmpty())
        return ProbeFail(error);
    bool ok = false;
    const double value = operands[0].toDouble(&ok);
    if (!ok)
        return ProbeFail(ProbeBadWord(QStringLiteral("VALUE"), QStringLiteral("a number"), operands[0]));
    uint16_t codes[2] = {};
    for (int i : { 1, 2 })
        if (!ParseCode(operands[i], codes[i - 1]))
            return ProbeFail(ProbeBadWord(i == 1 ? QStringLiteral("FROM_CODE") : QStringLiteral("TO_CODE"),
                QStringLiteral("a unit code from 0 to 255"), operands[i]));
    THARTValueConverter converter(nullptr);
    double converted = value;
    if (!converter.ConvertValueByUnitCode(value, codes[0], codes[1], converted))
        return ProbeFail(QStringLiteral("no conversion from unit %1 to unit %2").arg(codes[0]).arg(codes[1]), 1);
    std::printf("%s\n", qPrintable(QString::number(converted, 'g', 15)));
    return 0;
}

} // namespace

int RunParamsCommand(const QStringList& Args)
{
    const QString command = Args.value(0);
    if (command == QLatin1String("crc32"))
        return Crc32(Args);
    if (command == QLatin1String("units")) {
        QString error;
        Operands(Args, {}, error);
        return error.isEmpty() ? Units() : ProbeFail(error);
    }
    if (command == QLatin1String("convert"))
        return Convert(Args);
    return -1;
}

const char* const ParamsCommandsUsage = "  crc32 FILE       CRC-32 of a file (8 hexadecimal digits)\n"
                                        "  units            HART unit codes: code, class, text\n"
                                        "  convert VALUE FROM_CODE TO_CODE  convert a value between HART unit codes\n";
