/*
 * Works out the echo chart's access level, axis titles, shortcuts, ranges and key commands from
 * plain values. The functions keep no state, so a caller hands in the current range or caption and
 * applies the result. Key handling settles Alt and the vertical arrows here and passes the rest to
 * the mapping shared by the chart windows.
 */
#include "echowindows/rules/EchoChartRules.h"

#include "devicewindows/rules/ChartScrolling.h"

#include <cmath>
#include <optional>

TUserTypeAccessLevel EchoChartAccessLevel(uint8_t UserSecurityLevel)
{
    // The limits are inclusive and tested in rising order, so each test needs only its upper end:
    // 18 to 51 is the second band, 52 to 119 the third.
    if (UserSecurityLevel <= 17)
        return TUserTypeAccessLevel::uALev_NUser;
    if (UserSecurityLevel <= 51)
        return TUserTypeAccessLevel::uALev_SUser;
    if (UserSecurityLevel <= 119)
        return TUserTypeAccessLevel::uALev_CalUser;
    if (UserSecurityLevel <= 126)
        return TUserTypeAccessLevel::uALev_NUser;
    return TUserTypeAccessLevel::uALev_ServiceUser;
}

QString EchoChartAxisTitleWithUnit(const QString& Caption, const QString& Unit)
{
    if (Unit.isEmpty())
        return Caption;
    QString base = Caption;
    std::optional<QString> present;
    const qsizetype open = Caption.indexOf(QLatin1Char('['));
    if (open >= 0) {
        // Everything from the first bracket on is dropped, also text behind the closing one.
        base = Caption.left(open);
        // The new unit brings its own space, so "Amplitude " must lose the one left before the
        // bracket.
        if (base.endsWith(QLatin1Char(' ')))
            base.chop(1);
        const qsizetype close = Caption.indexOf(QLatin1Char(']'));
        // A closing bracket that is absent (-1) or stands before the opening one leaves no present
        // unit, and the title is rebuilt.
        if (close > open)
            present = Caption.mid(open + 1, close - open - 1);
    }
    if (present && *present == Unit)
        return Caption;
    return base + QStringLiteral(" [") + Unit + QLatin1Char(']');
}

QKeySequence EchoChartSeriesShortcut(int SeriesPosition)
{
    // Qt's digit and letter key codes are consecutive, so an offset finds the key: position 12
    // gives Key_A + 2, Shift+C.
    if (SeriesPosition >= 0 && SeriesPosition <= 9)
        return QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_0 + SeriesPosition));
    if (SeriesPosition >= 10 && SeriesPosition <= 35)
        return QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_A + SeriesPosition - 10));
    return {};
}

std::pair<double, double> EchoChartZoomStep(double Minimum, double Maximum, bool ZoomIn)
{
    // The step is taken from the current span, so zooming in and out again does not restore the
    // range: 0 to 100 becomes 5 to 95, then 0.5 to 99.5.
    const double step = (Maximum - Minimum) * 0.05;
    return ZoomIn ? std::pair(Minimum + step, Maximum - step) : std::pair(Minimum - step, Maximum + step);
}

bool EchoChartZoomOutAllowed(double BottomMinimum)
{
    // NaN fails every ordering comparison and needs its own test.
    return std::isnan(BottomMinimum) || BottomMinimum > 0;
}

std::pair<double, double> EchoChartVertRangeForScrollBar(int Position, double MinY, double Span)
{
    // Position is a percentage of the span: with MinY -20 and Span 80, position 50 shows 20 to
    // 100.
    const double minimum = MinY + Position * Span / 100;
    return { minimum, minimum + Span };
}

TEchoChartKey EchoChartKeyCommand(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers & Qt::AltModifier)
        return Key == Qt::Key_F4 ? TEchoChartKey::Close : TEchoChartKey::None;
    if (Key == Qt::Key_Up)
        return TEchoChartKey::ScrollUp;
    if (Key == Qt::Key_Down)
        return TEchoChartKey::ScrollDown;
    // The rest are the keys of every chart window.
    switch (ChartKeyCommand(Key, Modifiers)) {
    case TChartKeyCommand::ScrollLeft:
        return TEchoChartKey::ScrollLeft;
    case TChartKeyCommand::ScrollRight:
        return TEchoChartKey::ScrollRight;
    case TChartKeyCommand::ZoomIn:
        return TEchoChartKey::ZoomIn;
    case TChartKeyCommand::ZoomOut:
        return TEchoChartKey::ZoomOut;
    case TChartKeyCommand::None:
        break;
    }
    return TEchoChartKey::None;
}
