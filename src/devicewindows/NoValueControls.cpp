#include "devicewindows/NoValueControls.h"

#include "controls/TMyBaseControlForDTM.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The marks a control carries while it shows no value: the mark itself, the control's own hint (back when
// the mark goes) and whether the user's giving a value is watched (connected once).
constexpr const char* NoValueMark = "levraNoValue";
constexpr const char* OwnHint = "levraOwnHint";
constexpr const char* WatchedMark = "levraNoValueWatched";

bool Marked(const QObject* Control)
{
    return Control && Control->property(NoValueMark).toBool();
}

// The part of Control that holds the value: a composite row's value part, else the control itself.
QWidget* ValuePart(QWidget* Control)
{
    if (auto* composite = qobject_cast<TMyBaseControlForDTM*>(Control))
        return composite->GetValueObj();
    return Control;
}

bool ShowsNothing(const QObject* Part)
{
    if (auto* composite = qobject_cast<const TMyBaseControlForDTM*>(Part))
        return ShowsNothing(composite->GetValueObj());
    if (auto* combo = qobject_cast<const QComboBox*>(Part))
        return combo->currentIndex() < 0;
    if (auto* edit = qobject_cast<const QDoubleSpinBox*>(Part))
        return edit->cleanText().isEmpty();
    if (auto* spin = qobject_cast<const QSpinBox*>(Part))
        return spin->cleanText().isEmpty();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(Part))
        return spin->text().isEmpty();
    if (auto* line = qobject_cast<const QLineEdit*>(Part))
        return line->text().isEmpty();
    if (auto* box = qobject_cast<const QCheckBox*>(Part))
        return box->checkState() == Qt::PartiallyChecked;
    if (auto* label = qobject_cast<const QLabel*>(Part))
        return label->text().isEmpty() && label->pixmap().isNull();
    return false;
}

void Blank(QWidget* Part)
{
    if (auto* combo = qobject_cast<QComboBox*>(Part)) {
        combo->setCurrentIndex(-1);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Part)) {
        spin->clear();
    } else if (auto* line = qobject_cast<QLineEdit*>(Part)) {
        line->clear();
    } else if (auto* box = qobject_cast<QCheckBox*>(Part)) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else if (auto* label = qobject_cast<QLabel*>(Part)) {
        label->clear();
    }
}

// A typed spin value equal to the number behind the empty text changes no value, so the spin box says
// nothing of it: it is told through the spin box's change signal once the edit is confirmed.
template <class Spin> void WatchSameNumberTyped(Spin* Edit, QWidget* Control)
{
    QObject::connect(Edit, &Spin::editingFinished, Control, [Edit, Control] {
        if (!Marked(Control) || ShowsNothing(Edit))
            return;
        EndNoValue(Control);
        Q_EMIT Edit->valueChanged(Edit->value());
    });
}

// The user's giving Control a value ends its mark (after the page's own handling of it, which sees the
// value the control now shows).
void WatchGivenValue(QWidget* Control)
{
    if (Control->property(WatchedMark).toBool())
        return;
    Control->setProperty(WatchedMark, true);
    QWidget* part = ValuePart(Control);
    if (!part)
        return;
    const auto given = [Control] {
        if (Marked(Control) && !ShowsNothing(Control))
            EndNoValue(Control);
    };
    if (auto* combo = qobject_cast<QComboBox*>(part)) {
        QObject::connect(combo, &QComboBox::activated, Control, given);
    } else if (auto* edit = qobject_cast<QDoubleSpinBox*>(part)) {
        QObject::connect(edit, &QDoubleSpinBox::valueChanged, Control, given);
        WatchSameNumberTyped(edit, Control);
    } else if (auto* spin = qobject_cast<QSpinBox*>(part)) {
        QObject::connect(spin, &QSpinBox::valueChanged, Control, given);
        WatchSameNumberTyped(spin, Control);
    } else if (auto* line = qobject_cast<QLineEdit*>(part)) {
        QObject::connect(line, &QLineEdit::textEdited, Control, given);
    } else if (auto* box = qobject_cast<QCheckBox*>(part)) {
        QObject::connect(box, &QCheckBox::clicked, Control, given);
    }
}

} // namespace

void ShowNoValue(QWidget* Control, const QString& Reason)
{
    if (!Control)
        return;
    if (!Marked(Control))
        Control->setProperty(OwnHint, Control->toolTip());
    Control->setProperty(NoValueMark, true);
    Control->setToolTip(Reason);
    if (QWidget* part = ValuePart(Control))
        Blank(part);
    WatchGivenValue(Control);
}

void EndNoValue(QWidget* Control)
{
    if (!Marked(Control))
        return;
    Control->setProperty(NoValueMark, false);
    Control->setToolTip(Control->property(OwnHint).toString());
    Control->setProperty(OwnHint, QVariant());
    if (auto* box = qobject_cast<QCheckBox*>(ValuePart(Control)))
        box->setTristate(false);
}

bool ShowsNoValue(const QObject* Control)
{
    return Marked(Control) && ShowsNothing(Control);
}

void KeepNoValueShown(QAbstractSpinBox* Spin)
{
    if (Marked(Spin))
        Spin->clear();
}
