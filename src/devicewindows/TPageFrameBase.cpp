/*
 * Ties the controls of a parameter page to parameter numbers and digit codes through a table of
 * rows, in both directions. SetBindings copies the table and hooks the named controls' change
 * signals; a user's change then runs through ReportBound, which looks up the row, and DoChange,
 * which calls the owner's handler. Values come the other way through FillBound and
 * MarkBoundNotRead, which write with FEventChangeDisabled raised, so signals caused by the write
 * end in DoChange. Rows find their controls by object name, which is why the New... helpers set
 * one.
 */
#include "devicewindows/TPageFrameBase.h"

#include "controls/SmallControlRoutines.h"
#include "controls/TIntegerSpinBox.h"
#include "controls/TNumberSpinBox.h"
#include "devicewindows/NoValueControls.h"
#include "devicewindows/PageFrameTables.h"
#include "platform/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <limits>

TPageFrameBase::TPageFrameBase(QWidget* Parent)
    : QWidget(Parent)
{
    // Runs in the base constructor, so it is done before a derived frame's constructor can ask for
    // a picture.
    InitPageFramePictures();
}

void TPageFrameBase::DoChange(int pszam, int digit_num, double pvalue)
{
    // Silencing happens here and not by blocking the control's signals, so other listeners of the
    // control still hear a value written from code.
    if (FEventChangeDisabled || !OnChangeParamValue)
        return;
    OnChangeParamValue(this, pszam, digit_num, pvalue);
}

void TPageFrameBase::SetSilently(QComboBox* Combo, int Index)
{
    WithEventsOff([&] { Combo->setCurrentIndex(Index); });
}

void TPageFrameBase::SetSilently(QDoubleSpinBox* Edit, double Value)
{
    WithEventsOff([&] { Edit->setValue(Value); });
}

QComboBox* TPageFrameBase::NewCombo(const char* Name, const QStringList& Items, QWidget* Parent)
{
    auto* combo = new QComboBox(Parent);
    combo->setObjectName(QString::fromLatin1(Name));
    combo->addItems(Items);
    // Adding items to an empty combo box makes Qt select the first one; -1 takes that back, so no
    // choice shows before a value is filled in.
    combo->setCurrentIndex(-1);
    return combo;
}

QDoubleSpinBox* TPageFrameBase::NewFloatEdit(const char* Name, int Decimals, QWidget* Parent)
{
    auto* edit = new TNumberSpinBox(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->setDecimals(Decimals);
    UnboundFloatEdit(edit);
    edit->setMinimumWidth(90);
    return edit;
}

void TPageFrameBase::UnboundFloatEdit(QDoubleSpinBox* Edit)
{
    // The frames bound nothing: the parameters' own limits decide.
    Edit->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

QSpinBox* TPageFrameBase::NewIntEdit(const char* Name, int Min, int Max, QWidget* Parent)
{
    auto* edit = new TIntegerSpinBox(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->setRange(Min, Max);
    return edit;
}

QGroupBox* TPageFrameBase::NewGroup(const char* Name, const QString& Caption, QWidget* Parent)
{
    auto* group = new QGroupBox(Caption, Parent);
    group->setObjectName(QString::fromLatin1(Name));
    return group;
}

QLabel* TPageFrameBase::NewLabel(const char* Name, const QString& Text, QWidget* Parent)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

void TPageFrameBase::SetBindings(std::span<const TFrameBinding> Rows)
{
    // A new table replaces the old one whole, so a row removed by Unbind comes back if the new
    // table holds it.
    FBindings.assign(Rows.begin(), Rows.end());
    for (const TFrameBinding& row : FBindings) {
        QObject* control = findChild<QObject*>(QString::fromLatin1(row.ObjectName));
        Q_ASSERT_X(control, row.ObjectName, "a bound control the frame does not have");
        if (control && !FReporting.contains(control))
            ConnectReport(control);
    }
}

// Combo boxes and check boxes are hooked by signals Qt sends only for user actions. The edits'
// valueChanged also fires on setValue, so code that writes an edit must do it with events off or
// the write is reported as a user's change.
void TPageFrameBase::ConnectReport(QObject* Control)
{
    FReporting.insert(Control);
    if (auto* combo = qobject_cast<QComboBox*>(Control))
        connect(combo, &QComboBox::activated, this, [this, combo] { ReportBound(combo, combo->currentIndex()); });
    else if (auto* edit = qobject_cast<QDoubleSpinBox*>(Control))
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this, edit](double Value) { ReportBound(edit, Value); });
    else if (auto* spin = qobject_cast<QSpinBox*>(Control))
        connect(spin, &QSpinBox::valueChanged, this, [this, spin](int Value) { ReportBound(spin, Value); });
    else if (auto* box = qobject_cast<QCheckBox*>(Control))
        connect(box, &QCheckBox::clicked, this, [this, box](bool Checked) { ReportBound(box, Checked ? 1 : 0); });
}

bool TPageFrameBase::IsRowOf(const TFrameBinding& Row, const QObject* Control)
{
    return Control && Control->objectName() == QLatin1StringView(Row.ObjectName);
}

void TPageFrameBase::ReportBound(const QObject* Control, double Value)
{
    // A control that shows no value has none to report: what it holds behind is neither the device's value
    // nor one the user gave (a page reporting its fields again, as the relay values with a new relay function).
    if (ShowsNoValue(Control))
        return;
    if (const TFrameBinding* row = FindFrameBinding(FBindings, Control->objectName()))
        DoChange(row->P, row->Digit, Value);
}

void TPageFrameBase::Unbind(const QObject* Control)
{
    // The signal connection stays; with the row gone, ReportBound finds nothing to report.
    std::erase_if(FBindings, [Control](const TFrameBinding& Row) { return IsRowOf(Row, Control); });
}

void TPageFrameBase::FillBound(const TFrameBinding& Row, double Value)
{
    QObject* control = findChild<QObject*>(QString::fromLatin1(Row.ObjectName));
    // Fractions are cut for all but float edits: 2.9 selects combo index 2. A check box is ticked
    // only for 1, so 2 leaves it clear. A control that is not found fails every cast and nothing
    // is written.
    WithEventsOff([&] {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(static_cast<int>(Value));
        else if (auto* edit = qobject_cast<QDoubleSpinBox*>(control))
            edit->setValue(Value);
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(static_cast<int>(Value));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(static_cast<int>(Value) == 1);
    });
}

void TPageFrameBase::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    auto* control = findChild<QWidget*>(QString::fromLatin1(Row.ObjectName));
    if (!control)
        return;
    if (Reason.isEmpty()) {
        EndNoValue(control);
        return;
    }
    // FillBound is virtual, so a derived frame's own setter receives the -1 and can reset what
    // depends on the choice.
    if (FNoItemFilled.contains(control))
        FillBound(Row, -1);
    WithEventsOff([&] { ShowNoValue(control, Reason); });
}

void TPageFrameBase::ShowPicture(QLabel* Image, const QString& Name)
{
    if (!LoadImageFromResource(Image, Name))
        Image->clear();
}
