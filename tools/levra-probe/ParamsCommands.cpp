#include "ParamsCommands.h"

#include "params/HARTUnitCodeTable.h"
#include "params/TCRC_Generator.h"
#include "params/THARTValueConverter.h"

#include <QFileInfo>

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

int Fail(const QString& Message)
{
    std::fprintf(stderr, "levra-probe: %s\n", qPrintable(Message));
    return 1;
}

// crc32 FILE: the file's CRC-32 as eight upper-case hexadecimal digits.
int Crc32(const QStringList& Args)
{
    if (Args.size() != 2)
        return Fail(QStringLiteral("usage: crc32 FILE"));
    const QFileInfo info(Args.at(1));
    // The generator answers 0 for a file it cannot read; say so instead of printing a checksum.
    if (!info.isFile() || !info.isReadable())
        return Fail(QStringLiteral("cannot read '%1'").arg(Args.at(1)));
    TCRC_Generator crc(nullptr);
    std::printf("%s\n", qPrintable(crc.GetFileCRC32InHex(Args.at(1), QString())));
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

bool ParseCode(const QString& Text, uint16_t& Code)
{
    bool ok = false;
    const uint Value = Text.toUInt(&ok, 10);
    if (!ok || Value > 0xFFFF)
        return false;
    Code = static_cast<uint16_t>(Value);
    return true;
}

// convert VALUE FROM_CODE TO_CODE: the value in the other unit, or exit code 1 when there is no rule.
int Convert(const QStringList& Args)
{
    if (Args.size() != 4)
        return Fail(QStringLiteral("usage: convert VALUE FROM_CODE TO_CODE"));
    bool ok = false;
    const double value = Args.at(1).toDouble(&ok);
    uint16_t from = 0;
    uint16_t to = 0;
    if (!ok || !ParseCode(Args.at(2), from) || !ParseCode(Args.at(3), to))
        return Fail(QStringLiteral("usage: convert VALUE FROM_CODE TO_CODE (a number and two unit codes)"));
    THARTValueConverter converter(nullptr);
    double converted = value;
    if (!converter.ConvertValueByUnitCode(value, from, to, converted))
        return Fail(QStringLiteral("no conversion from unit %1 to unit %2").arg(from).arg(to));
    std::printf("%s\n", qPrintable(QString::number(converted, 'g', 15)));
    return 0;
}

} // namespace

int RunParamsCommand(const QStringList& Args)
{
    const QString command = Args.value(0);
    if (command == QLatin1String("crc32"))
        return Crc32(Args);
    if (command == QLatin1String("units"))
        return Args.size() == 1 ? Units() : Fail(QStringLiteral("usage: units"));
    if (command == QLatin1String("convert"))
        return Convert(Args);
    return -1;
}

const char* const ParamsCommandsUsage = "  crc32 FILE       CRC-32 of a file (8 hexadecimal digits)\n"
                                        "  units            HART unit codes: code, class, text\n"
                                        "  convert VALUE FROM_CODE TO_CODE  convert a value between HART unit codes\n";
