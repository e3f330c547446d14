// levra-probe params: a parameter table document ("Parameter_Settings_Data_Block") loaded into a holder,
// its items listed one a line.

#include "ParamsTableCommands.h"
#include "ProbeSupport.h"

#include "params/TParameterHolderV3.h"
#include "platform/NumberText.h"

#include <QTextStream>

#include <cstdio>
#include <utility>

// These lines describe the output columns, so they have to change together with TypeLetters,
// DigitText, FlagsText and the output in RunParams.
const char* const ParamsTableCommandsUsage
    = "  params FILE      load a parameter table document: header line, then one line per item:\n"
      "                   ID, number, digit (A-D, - for a whole parameter), type (F I B S), value, unit\n"
      "                   (code and text), flags (U used, E enabled, V valid, C changed, I insecure, R read\n"
      "                   access, W write access; - when not) and the security word, tab-separated\n";

namespace {

// Indexed by the numeric value of TParamValueType in RunParams, with no range check: a letter's
// place must equal its enumerator's value, and a new type needs a letter here.
const char TypeLetters[] = { 'F', 'I', 'B', 'S' };

// A segment other than A to D, a whole parameter included, comes out as "-", so the column is
// never empty.
QString DigitText(TParamSegmentedType aSegment)
{
    switch (aSegment) {
    case TParamSegmentedType::pst_SegmentedA:
        return QStringLiteral("A");
    case TParamSegmentedType::pst_SegmentedB:
        return QStringLiteral("B");
    case TParamSegmentedType::pst_SegmentedC:
        return QStringLiteral("C");
    case TParamSegmentedType::pst_SegmentedD:
        return QStringLiteral("D");
    default:
        return QStringLiteral("-");
    }
}

// The value in a form that does not depend on the item's display format: numbers in the general form.
QString ValueText(const TBaseParamItem* aItem)
{
    double value = 0;
    // A string, or an item that cannot give its value as a number, is printed with the item's own
    // text; the double is used only after a successful read.
    if (aItem->GetParameterType() == TParamValueType::pvt_String || !aItem->GetValueAsDouble(value))
        return aItem->GetValueInStr();
    return GeneralFloatText(value, u'.');
}

// Each flag keeps its place, so the text is always seven characters: an item that is used,
// enabled, valid and only readable gives "UEV--R-".
QString FlagsText(const TBaseParamItem* aItem)
{
    const std::pair<bool, char> flags[] = { { aItem->GetUsed(), 'U' }, { aItem->GetEnabled(), 'E' },
        { aItem->GetValueValid(), 'V' }, { aItem->GetValueChanged(), 'C' }, { aItem->GetValueInsecure(), 'I' },
        { aItem->IsReadAccess(), 'R' }, { aItem->IsWriteAccess(), 'W' } };
    QString text;
    for (const auto& [on, letter] : flags)
        text += QChar::fromLatin1(on ? letter : '-');
    return text;
}

int RunParams(const QStringList& Args)
{
    TProbeArgs args;
    QString error = SplitProbeArgs(Args.mid(1), {}, {}, args);
    if (error.isEmpty())
        error = ProbeCheckWords(Args.first(), args.Words, { QStringLiteral("FILE") });
    if (!error.isEmpty()) {
        // The error and the usage go to stderr, which leaves stdout to the table alone.
        std::fprintf(
            stderr, "levra-probe: %s\nlevra-probe: usage of params:\n%s", qPrintable(error), ParamsTableCommandsUsage);
        return 2;
    }
    const QString fileName = args.Words.first();
    // Checked before loading, so that an unreadable file is reported with its own reason and not
    // as an incomplete document.
    if (const QString unreadable = ProbeUnreadableFile(fileName); !unreadable.isEmpty())
        return ProbeFail(unreadable);
    TParameterHolderV3 holder(nullptr);
    const int loaded = holder.LoadFromFile(fileName);
    // Zero counts as a failure as well as the negative codes. Nothing has been written to stdout
    // at this point.
    if (loaded <= 0) {
        std::fprintf(stderr, "levra-probe: '%s' is not a complete parameter table document\n", qPrintable(fileName));
        return 1;
    }
    const TParameterItemsPHV3* items = holder.GetParameters();
    QTextStream out(stdout);
    out << "items: " << items->Count() << " parameters: " << items->GetParameterItemsCount()
        << " version: " << holder.GetLastLoadedPHModuleVersionStr() << '\n';
    for (int i = 0; i < items->Count(); ++i) {
        const TBaseParamItem* item = items->GetItem(i);
        // The code is always printed; the text follows after a space only when there is one, so
        // the number of tabs stays the same.
        QString unit = QString::number(item->GetValueUnitCode());
        if (!item->GetValueUnitForced().isEmpty())
            unit += u' ' + item->GetValueUnitForced();
        // Only the digits of the security word are put in upper case and padded to four, after the
        // fixed "0x": a level of 31 becomes "1F" and is printed as 0x001F.
        out << item->GetParameterID() << '\t' << item->GetParameterNumberID() << '\t'
            << DigitText(item->GetParameterSegmentedType()) << '\t'
            << QChar::fromLatin1(TypeLetters[static_cast<int>(item->GetParameterType())]) << '\t' << ValueText(item)
            << '\t' << unit << '\t' << FlagsText(item) << '\t'
            << QStringLiteral("0x%1").arg(QString::number(item->GetSecurityLevel(), 16).toUpper(), 4, QLatin1Char('0'))
            << '\n';
    }
    return 0;
}

} // namespace

int RunParamsTableCommand(const QStringList& Args)
{
    // value(0) yields an empty string for an empty list, so no separate check for missing
    // arguments is needed.
    if (Args.value(0) == QLatin1String("params"))
        return RunParams(Args);
    return -1;
}
