/*
 * Shows caption-value lines in their display form, both in an item view and in a combo box's own
 * field. The delegate converts the text as each style option is built, the paint routine as it
 * draws; the stored item texts stay unchanged.
 */
#include "controls/TCaptionValueItemDelegate.h"

#include "controls/CaptionValueLines.h"

#include <QStylePainter>

TCaptionValueItemDelegate::TCaptionValueItemDelegate(
    QObject* Parent, std::function<bool()> CaptionMode, std::function<QChar()> Separator)
    : QStyledItemDelegate(Parent)
    , FCaptionMode(std::move(CaptionMode))
    , FSeparator(std::move(Separator))
{
}

void TCaptionValueItemDelegate::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    // Mode and separator are asked for on each call, so a change shows at the next paint. Both
    // functions must be set, as calling an empty std::function throws.
    if (FCaptionMode())
        Option->text = CaptionValueLineShown(Option->text, FSeparator());
}

void PaintCaptionValueCombo(
    QComboBox* Combo, bool CaptionMode, QChar Separator, const QString* Placeholder, QColor PlaceholderColor)
{
    QStylePainter painter(Combo);
    QStyleOptionComboBox option;
    option.initFrom(Combo);
    option.editable = Combo->isEditable();
    option.frame = Combo->hasFrame();
    option.currentText = Combo->currentText();
    option.currentIcon = Combo->itemIcon(Combo->currentIndex());
    option.iconSize = Combo->iconSize();
    option.subControls = QStyle::SC_All;
    // A placeholder takes precedence over the current item. Both colour roles are set because
    // styles differ in which one draws the label; only the option's palette copy changes.
    if (Placeholder) {
        option.currentText = *Placeholder;
        option.palette.setColor(QPalette::ButtonText, PlaceholderColor);
        option.palette.setColor(QPalette::Text, PlaceholderColor);
    } else if (CaptionMode && Combo->currentIndex() >= 0)
        option.currentText = CaptionValueLineShown(Combo->itemText(Combo->currentIndex()), Separator);
    // The frame and arrow are drawn first, so that the label lies on top.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
