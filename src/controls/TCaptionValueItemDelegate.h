#pragma once
// Drawing shared by the combo boxes whose items are caption-value lines: the open list and the closed box
// show the caption of a line (the whole line when it has none).

#include <QColor>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <functional>

// Item delegate of the open list; CaptionMode and Separator are asked at every draw.
class TCaptionValueItemDelegate : public QStyledItemDelegate {
public:
    TCaptionValueItemDelegate(QObject* Parent, std::function<bool()> CaptionMode, std::function<QChar()> Separator);

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;

private:
    std::function<bool()> FCaptionMode;
    std::function<QChar()> FSeparator;
};

// Paints the closed Combo showing the caption of the current line (in caption mode), or Placeholder in
// PlaceholderColor when Placeholder is not null.
void PaintCaptionValueCombo(QComboBox* Combo, bool CaptionMode, QChar Separator, const QString* Placeholder = nullptr,
    QColor PlaceholderColor = {});
