/*
 * Works out what the FL900 windows show, without touching a widget: measurement texts, version
 * texts, binding tags and the entries of the choice boxes. Inputs come as arguments and results
 * are returned by value, so no call depends on an earlier one. FL900BindingTag and
 * FL900BindingOfTag undo each other for parameters 0 to 101 and digits 0 to 3, and must change
 * together. Entry order in the lists carries meaning and must be kept.
 */
#include "models/fl900/rules/FL900WindowRules.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "models/common/rules/ModelWindowRules.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

constexpr int FL900TagBase = 1000000;
constexpr int FL900TagParamStep = 10000;
constexpr int FL900HighestParam = 101;
// Has to match the context in the QT_TRANSLATE_NOOP marks of the lists below; otherwise their
// texts stay untranslated.
const char* const FL900RulesContext = "THARTVtlFL900PrgWForm";

// The rounded value as at least four digits ("%0.4d"); 0 for a value no integer holds.
QString FL900FourDigits(double Value)
{
    const double whole = std::isfinite(Value) ? std::round(Value) : 0.0;
    // Checked before the cast, since converting a double outside the int range is undefined. 12.6
    // gives "0013", while 3000000000 gives "0000".
    const bool fits = std::fabs(whole) <= static_cast<double>(std::numeric_limits<int>::max());
    return Format(QStringLiteral("%0.4d"), { fits ? static_cast<int>(whole) : 0 });
}

QStringList FL900Translated(std::initializer_list<const char*> Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate(FL900RulesContext, text);
    return out;
}

} // namespace

THARTVtlGenericMeasTexts FLxxxMeasTexts(
    const THART_VtlGenericMeasBlock& Block, const TFLxxxValues& Values, TDateTime Now)
{
    // Starts from the generic texts and then replaces the level fields, so fields not named below
    // keep their generic content.
    THARTVtlGenericMeasTexts texts = HARTVtlGenericMeasTexts(Block, Now);
    const float range = Values.SensorRange;
    const QString temperature = Values.TemperatureValid
        ? Format(QStringLiteral("%0.4f %s"), { Values.Temperature, Values.TemperatureUnit })
        : QCoreApplication::translate("FL900WindowRules", "Value not valid!");
    texts.Level = Format(QStringLiteral("%s; %f%%"), { temperature, range });
    // A range that is NaN or infinite puts the bar at 0 instead of reaching the position
    // calculation.
    texts.LevelBarPosition = std::isfinite(range) ? LevelBarPosition(range, -1000000, 1000000) : 0;
    texts.LevelBarText = Format(QStringLiteral("%0.2f%%"), { range });
    // Exactly 0 and 100 set neither mark, and neither does NaN, as its comparisons are false.
    texts.Over100On = range > 100.0f;
    texts.Less0On = range < 0.0f;
    texts.Totalisers.clear();
    return texts;
}

// Replaces one half of the version text and keeps the other, so P96 and P97 may arrive in either
// order. With "1:2.34 (5.6)" shown, P96 = 78 becomes "0078", its last two digits give "7.8", and
// the result is "1:2.34 (7.8)". P97 = 1234 gives "1:2.34" for the front part. Other parameters
// return the text unchanged.
QString FL900SoftwareVersionAfter(int Param, std::optional<double> Value, const QString& Current)
{
    if (Param != 96 && Param != 97)
        return Current;
    // The text holds the P97 part, then the P96 part in brackets; either may be missing.
    QString main = Current;
    QString part;
    // Brackets count only when the text ends with one. In "1:2.34 (5.6)" the opening bracket is at
    // 7 and the size is 12, so 12 - 7 - 2 = 3 characters are taken: "5.6".
    if (const qsizetype at = Current.lastIndexOf(QLatin1Char('(')); at >= 0 && Current.endsWith(QLatin1Char(')'))) {
        main = Current.left(at).trimmed();
        part = Current.mid(at + 1, Current.size() - at - 2);
    }
    // A value sent as no number is none: its part is empty.
    const bool given = Value && std::isfinite(*Value);
    const QString digits = given ? FL900FourDigits(*Value) : QString();
    if (Param == 96)
        part = given ? digits.mid(2, 1) + QLatin1Char('.') + digits.mid(3, 1) : QString();
    else
        main = given ? digits.mid(0, 1) + QLatin1Char(':') + digits.mid(1, 1) + QLatin1Char('.') + digits.mid(2, 2)
                     : QString();
    // Only the parts known are shown: no blank before a lone bracket, no empty brackets.
    const QString bracketed = part.isEmpty() ? QString() : QLatin1Char('(') + part + QLatin1Char(')');
    // With one half missing, the other stands alone without a blank; with both missing the result
    // is empty.
    if (main.isEmpty() || bracketed.isEmpty())
        return main + bracketed;
    return main + QLatin1Char(' ') + bracketed;
}

QString FL900HardwareVersionText(double Value)
{
    return FamilyVersionText(Value);
}

// Packs a binding into one integer: P12 digit 2 gives 1000000 + 12 * 10000 + 10 = 1120010. A digit
// outside 0 to 3 gets mask 0 and so reads back as digit 0. The parameter is not checked here;
// FL900BindingOfTag refuses those above 101.
int FL900BindingTag(TFL900Binding Binding)
{
    static const int DigitMasks[] = { 0, 1, 10, 100 };
    const int mask = Binding.Digit >= 0 && Binding.Digit <= 3 ? DigitMasks[Binding.Digit] : 0;
    return FL900TagBase + FL900TagParamStep * Binding.Param + mask;
}

std::optional<TFL900Binding> FL900BindingOfTag(int Tag)
{
    const int rest = Tag - FL900TagBase;
    // Without this test a tag of 990000 would divide to parameter -1 with mask 0 and pass as a
    // binding.
    if (rest < 0)
        return std::nullopt;
    const int param = rest / FL900TagParamStep;
    const int mask = rest % FL900TagParamStep;
    if (param > FL900HighestParam)
        return std::nullopt;
    // Masks other than the four that FL900BindingTag writes mean the number is no binding tag,
    // such as 1120011.
    switch (mask) {
    case 0:
        return TFL900Binding { param, 0 };
    case 1:
        return TFL900Binding { param, 1 };
    case 10:
        return TFL900Binding { param, 2 };
    case 100:
        return TFL900Binding { param, 3 };
    default:
        return std::nullopt;
    }
}

// The first list holds the systems, the next ones their units in the same order: metric at 1,
// imperial at 2.
std::vector<QStringList> FL900CalcSystemAndUnitLists()
{
    return {
        FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Metric (EU)"),
            QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Imperial (US)") }),
        { QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm") },
        { QStringLiteral("ft"), QStringLiteral("inch") },
    };
}

// After the four modes come four unit lists for metric and four for imperial, each in mode order.
// Imperial volume is thus at 1 + 4 + 2 = 7, with "ft3" and "gallon". Distance and level keep a
// one-entry list, since dropping it would shift the lists behind it.
std::vector<QStringList> FL900MeasureModeAndUnitLists()
{
    return {
        FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Distance"),
            QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Level"), QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Volume"),
            QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Mass") }),
        { FL900EmptyFixText },
        { FL900EmptyFixText },
        { QStringLiteral("m3"), QStringLiteral("litre") },
        { QStringLiteral("tons"), QStringLiteral("tons") },
        { FL900EmptyFixText },
        { FL900EmptyFixText },
        { QStringLiteral("ft3"), QStringLiteral("gallon") },
        { QStringLiteral("lb (pound)"), QStringLiteral("tons") },
    };
}

QStringList FL900OperatingModes()
{
    return FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Liquid level measurement") });
}

QStringList FL900TemperatureUnits()
{
    return FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Celsius"),
        QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Fahrenheit") });
}

QStringList FL900ErrorIndications()
{
    return FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Hold - last measured value"),
        QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "3.8mA"), QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "22mA") });
}

QStringList FL900GeneratorModes()
{
    return FL900Translated({ QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Automatic"),
        QT_TRANSLATE_NOOP("THARTVtlFL900PrgWForm", "Manual") });
}
