/*
 * Builds and shows the hint that tells which values a parameter item allows. Free functions turn
 * the item's limits into text and place a rectangle under the owner control; the base window
 * measures, paints and shows whatever text FHint holds. The derived window is linked to one item
 * and renews its text when that item changes. The order is text first, then rectangle, then
 * Activate, because the size is measured from the current text.
 */
#include "controls/TMyParamItemHintWindow.h"

#include "controls/ParamBindingRules.h"

#include "foundation/TCustomUnitCodeTableComp.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItem.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/THARTValueConverter.h"
#include "params/TIntegerParamItem.h"
#include "params/TNumTypeMaxMinLimitItem.h"
#include "params/TStringParamEqualLimitItem.h"
#include "params/TStringParamItem.h"
#include "params/TStringParamMaxMinLimitItem.h"
#include "platform/SysUtils.h"
#include "platform/TDateTime.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {
// Border and margin around the hint text.
constexpr int hintWindowPadding = 3;

// The platform's date-time range: 1 January 100 up to the end of 31 December 9999.
bool hintWindowIsValidDateTime(double Value)
{
    // The upper bound is exclusive so that the whole last day passes: 2958465.99 is accepted,
    // 2958466 is not.
    return Value >= -657434.0 && Value < 2958466.0;
}

// Formatting choices shared by the limits of one item while a hint is built. Item is borrowed, not
// owned.
struct THintLimitText {
    const TBaseParamItem* Item;
    bool ShowUnit;
    bool InItemUnit;
    bool DateTime;

    QString Bound(double Value, uint8_t UnitCode) const
    {
        // A number outside the date range falls back to plain number text with its unit.
        if (DateTime && hintWindowIsValidDateTime(Value))
            return DateTimeToStr(Value);
        return FormatLimitValue(Item, Value, UnitCode, ShowUnit, InItemUnit);
    }

    // Equality, a range, or "greater than" / "less than".
    QString Numeric(const TNumTypeMaxMinLimitItem* Limit) const
    {
        const double min = Limit->GetMinValueInFloat();
        const double max = Limit->GetMaxValueInFloat();
        // In equality mode the maximum holds the value to match; the minimum is not looked at.
        if (Limit->GetEqModeOn())
            return Bound(max, Limit->GetMaxValueUnitCode());
        if (Limit->GetMinValueCheckOn() && Limit->GetMaxValueCheckOn()) {
            // Both ends must be valid dates, otherwise both are printed as numbers, so a range
            // never mixes the two forms.
            if (DateTime && hintWindowIsValidDateTime(min) && hintWindowIsValidDateTime(max))
                return DateTimeToStr(min) + QStringLiteral("..") + DateTimeToStr(max);
            return FormatLimitValue(Item, min, Limit->GetMinValueUnitCode(), ShowUnit, InItemUnit)
                + QStringLiteral("..")
                + FormatLimitValue(Item, max, Limit->GetMaxValueUnitCode(), ShowUnit, InItemUnit);
        }
        // At most one bound is on from here; with neither on the text stays empty.
        QString text;
        if (Limit->GetMinValueCheckOn())
            text += QStringLiteral("greater than ") + Bound(min, Limit->GetMinValueUnitCode());
        if (Limit->GetMaxValueCheckOn())
            text += QStringLiteral("less than ") + Bound(max, Limit->GetMaxValueUnitCode());
        return text;
    }

    QString Describe(const TBaseMaxMinEqLimitItem* Limit) const
    {
        // The item's kind decides which limit classes count. For a text item, an equality limit
        // with its mode off goes on to the range test, and a limit of no fitting class gives an
        // empty text.
        if (dynamic_cast<const TStringParamItem*>(Item)) {
            if (auto* equal = dynamic_cast<const TStringParamEqualLimitItem*>(Limit); equal && Limit->GetEqModeOn())
                return equal->GetEqualValue();
            if (auto* range = dynamic_cast<const TStringParamMaxMinLimitItem*>(Limit))
                return QString(range->GetMinValue()) + QStringLiteral("..") + QString(range->GetMaxValue());
            return {};
        }
        if (auto* numeric = dynamic_cast<const TNumTypeMaxMinLimitItem*>(Limit))
            return Numeric(numeric);
        return {};
    }
};
} // namespace

// Places the hint directly below the owner, whose left edge is the right edge minus OwnerWidth.
// With the corner at (200, 50), width 100 and a 60 by 20 text at the origin, left alignment gives
// x 100 to 160, centring 120 to 180, and right alignment starts at the owner's right edge, 200 to
// 260. The top is 50 in each case.
QRect OwnerHintRect(TAlignment Align, QPoint OwnerBottomRight, int OwnerWidth, const QRect& TextRect)
{
    // TextRect's right and bottom are taken as the platform's (exclusive) text extent.
    const int textRight = TextRect.left() + TextRect.width();
    int left = 0;
    int right = 0;
    switch (Align) {
    case TAlignment::taLeftJustify:
        left = OwnerBottomRight.x() - OwnerWidth;
        right = left + textRight;
        break;
    case TAlignment::taRightJustify:
        left = OwnerBottomRight.x() + TextRect.left();
        right = OwnerBottomRight.x() + textRight;
        break;
    case TAlignment::taCenter: {
        // Signed: a hint wider than its owner is centred under it too, reaching out on both sides.
        const int d = (OwnerWidth - TextRect.width()) / 2;
        // A 140 wide text under a 100 wide owner ending at 200 gives d = -20, so it runs from 80
        // to 220, 20 beyond each side.
        left = OwnerBottomRight.x() - OwnerWidth + d;
        right = left + textRight;
        break;
    }
    }
    const int top = OwnerBottomRight.y() + TextRect.top();
    return QRect(left, top, right - left, TextRect.height());
}

QString FormatLimitValue(
    const TBaseParamItem* Item, double Value, uint8_t UnitCode, bool ShowUnit, bool UnitInParamItemUnit)
{
    QString text = FloatToStr(Value);
    // The unit needs an item with a code table and a visible unit; without them the bare number is
    // returned.
    if (!ShowUnit || !Item || !Item->GetUnitCodeTableComp() || !Item->GetValueUnitVisible())
        return text;
    uint16_t code = UnitCode;
    if (UnitInParamItemUnit && Item->GetValueConverterComp()) {
        double converted = 0;
        // Number and unit code are replaced together and only on success. A failed conversion
        // keeps the limit's own number and code, so the text never pairs a number with the wrong
        // unit.
        if (Item->GetValueConverterComp()->ConvertValueByUnitCode(
                Value, UnitCode, Item->GetValueUnitCode(), converted)) {
            text = FloatToStr(converted);
            code = Item->GetValueUnitCode();
        }
    }
    const QString unit = Item->GetUnitCodeTableComp()->GetUnitStrByUnitCode(code);
    return unit.isEmpty() ? text : text + u' ' + unit;
}

QString GetNotValidHintText(const TBaseParamItem* Item, bool ShowUnit, bool UnitInParamItemUnit)
{
    try {
        // An empty result means there is nothing to tell; an exception further down ends in the
        // same result.
        if (!Item || !Item->GetValueLimits())
            return {};
        const TBaseMaxMinEqLimitItems* limits = Item->GetValueLimits();
        QString text
            = QCoreApplication::translate("TMyParamItemHintWindow", "Value is Not Valid!\r\nThe possible values is:");
        QList<int> listed;
        const auto* dependence = Item->GetDependenceSettings()
            ? Item->GetDependenceSettings()->GetValueLimitsDependenceSettings()
            : nullptr;
        // With limit dependence on and a failed limit recorded, that limit alone is listed;
        // otherwise they are all candidates.
        if (dependence && dependence->IsOn() && limits->GetLastNotInLimitsSelectedLimitItem())
            listed << limits->GetLastNotInLimitsSelectedLimitItemIndex();
        else
            for (int i = 0; i < limits->Count(); ++i)
                listed << i;
        // Dates are used just for float items in date-time mode.
        const THintLimitText describe { Item, ShowUnit, UnitInParamItemUnit,
            dynamic_cast<const TFloatParamItem*>(Item) && Item->GetValueInDateTimeModeOn() };
        QString ranges;
        for (int index : listed) {
            const TBaseMaxMinEqLimitItem* limit = limits->GetItem(index);
            // Limits that are switched off do not restrict the value and are left out.
            if (!limit || !limit->GetLimitCheckOn())
                continue;
            if (!ranges.isEmpty())
                ranges += QStringLiteral(", ");
            ranges += describe.Describe(limit);
        }
        // Limits of 0 to 5 and above 10 give " [0..5, greater than 10]"; when nothing was
        // described, the heading stands without brackets.
        if (!ranges.isEmpty())
            text += QStringLiteral(" [") + ranges + u']';
        return text;
    } catch (...) {
        return {};
    }
}

QString NotAssignedHintLine()
{
    // Starts with a line break because it is appended to the limits text.
    return QCoreApplication::translate("TMyParamItemHintWindow", "\r\nNot assigned to parameter item!");
}

TMyHintWindow::TMyHintWindow(QWidget* Owner)
    : QLabel(Owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , FOwner(Owner)
{
    setObjectName(QStringLiteral("HintWindow"));
    setAutoFillBackground(true);
    // The hint must not take activation from the window in which the user is typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetHintColor(ColorToQColor(8454143));
    hide();
}

void TMyHintWindow::ApplySettingsFromHintSettings(const TBaseNotValidHintSettings* Settings)
{
    // Null settings keep the present colours, font, width and alignment.
    if (!Settings)
        return;
    SetHintColor(ColorToQColor(Settings->GetColor(), palette()));
    SetHintFont(Settings->GetFont());
    FMaxWidth = Settings->GetMaxWidth();
    FAlignToOwner = Settings->GetAlignTo();
    update();
}

void TMyHintWindow::SetHintColor(const QColor& Color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color);
    // The text is black whatever the background colour.
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void TMyHintWindow::SetHintFont(const QFont& Font)
{
    setFont(Font);
}

QRect TMyHintWindow::TextRect() const
{
    QString shown = FHint;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Wraps at FMaxWidth, at least 1 pixel; the height of 65536 is just ample room for the
    // measurement. A measured text of 100 by 30 gives a window of 108 by 36: 3 pixels of padding
    // on each side and 2 spare in width.
    const QRect text = fontMetrics().boundingRect(
        QRect(0, 0, std::max(FMaxWidth, 1), 1 << 16), Qt::TextWordWrap | Qt::AlignLeft, shown);
    // Two pixels spare: the measured extent is rounded down from fractional glyph advances.
    return QRect(0, 0, text.width() + 2 * hintWindowPadding + 2, text.height() + 2 * hintWindowPadding);
}

QRect TMyHintWindow::CalcOwnerHintRect()
{
    if (!FOwner)
        return {};
    QRect r = TextRect();
    // The hint is a top-level window, so the owner's corner is needed in screen coordinates.
    const QPoint p = FOwner->mapToGlobal(QPoint(FOwner->width(), FOwner->height()));
    // A custom rectangle, when CalcCustomHintRect supplies one, overrides the alignment to the
    // owner.
    if (CalcCustomHintRect(p, r))
        return r;
    return OwnerHintRect(FAlignToOwner, p, FOwner->width(), r);
}

// Drawn with the same wrapping as it was measured with, so the text fits the window it asked for.
void TMyHintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // The outline is drawn one pixel beyond the given width and height, hence the -1 to keep the
    // right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QString shown = FHint;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The same padding as in TextRect, which leaves the measured text size plus the 2 spare
    // pixels.
    painter.drawText(rect().adjusted(hintWindowPadding, hintWindowPadding, -hintWindowPadding, -hintWindowPadding),
        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
}

void TMyHintWindow::Activate(const QRect& Rect)
{
    QString shown = FHint;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    // Position and size are set before showing, so the window appears in its final place.
    setGeometry(Rect);
    show();
    raise();
}

void TMyHintWindow::ShowOwnerHint()
{
    FHint = GetOwnerHintText();
    // An empty text shows nothing, but does not hide a window that is already up.
    if (!FHint.isEmpty())
        Activate(CalcOwnerHintRect());
}

void TMyHintWindow::ShowHint(const QString& Msg, QPoint Pos)
{
    FHint = Msg;
    if (Msg.isEmpty())
        return;
    // Pos takes the part of the owner's bottom-right corner, and the window's current width that
    // of the owner's width.
    Activate(OwnerHintRect(FAlignToOwner, Pos, width(), TextRect()));
}

TMyParamItemHintWindow::TMyParamItemHintWindow(QWidget* Owner)
    : TMyHintWindow(Owner)
    , FParameterItemLink(std::make_unique<TParamItemEventLink>(nullptr))
{
    FParameterItemLink->SetOnChanged([this](TObject*) { ParameterItemChanged(); });
}

TMyParamItemHintWindow::~TMyParamItemHintWindow()
{
    // Lets go of the item while the link and the hint members still exist.
    SetParameterItem(nullptr);
}

void TMyParamItemHintWindow::SetParameterItem(TBaseParamItem* Value)
{
    // Setting the same item again neither relinks nor rebuilds the text.
    if (FParameterItem.Holds(Value))
        return;
    // Relinking comes first because the hint text is built from FParameterItem.
    RelinkParamItem(FParameterItem, *FParameterItemLink, Value);
    SetHint(GetParamHintText());
}

QString TMyParamItemHintWindow::GetNotValidHintText() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    return ::GetNotValidHintText(FParameterItem.Get(), FShowUnitStr, FShowUnitInParamItemUnit);
}

QString TMyParamItemHintWindow::GetParamHintText() const
{
    const TBaseParamItem* item = FParameterItem.Get();
    // A valid value needs no hint, so the text is empty.
    if (!item || item->GetValueValid())
        return {};
    return GetNotValidHintText();
}

void TMyParamItemHintWindow::ShowOwnerParamHint()
{
    SetHint(GetParamHintText());
    Activate(CalcOwnerHintRect());
}

void TMyParamItemHintWindow::ShowNotValidValueNotAssignedHint()
{
    // Uses the limits text without the validity test: the refused value was not assigned, so the
    // item may still hold a valid one and GetParamHintText would return nothing.
    SetHint(GetNotValidHintText() + NotAssignedHintLine());
    Activate(CalcOwnerHintRect());
}

void TMyParamItemHintWindow::ParameterItemChanged()
{
    SetHint(GetParamHintText());
    const TBaseParamItem* item = FParameterItem.Get();
    // A change can close the hint once the value is valid, but does not open it; with an invalid
    // value just the text is renewed.
    if (item && item->GetValueValid())
        hide();
}
