#include "devicewindows/TPageFrameBase.h"

#include "controls/SmallControlRoutines.h"
#include "devicewindows/PageFrameTables.h"
#include "platform/Events.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <limits>

TPageFrameBase::TPageFrameBase(QWidget* Parent)
    : QWidget(Parent)
{
    InitPageFramePictures();
}

void TPageFrameBase::DoChange(int pszam, int digit_num, double pvalue)
{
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
    combo->setCurrentIndex(-1);
    return combo;
}

QDoubleSpinBox* TPageFrameBase::NewFloatEdit(const char* Name, int Decimals, QWidget* Parent)
{
    auto* edit = new QDoubleSpinBox(Parent);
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
    auto* edit = new QSpinBox(Parent);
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

void TPageFrameBase::ReportComboAsDigit(QComboBox* Combo, int P, int Digit)
{
    connect(Combo, &QComboBox::activated, this, [this, Combo, P, Digit] { DoChange(P, Digit, Combo->currentIndex()); });
}

void TPageFrameBase::ReportFloatEdit(QDoubleSpinBox* Edit, int P)
{
    connect(Edit, &QDoubleSpinBox::valueChanged, this, [this, P](double Value) { DoChange(P, 0, Value); });
}

void TPageFrameBase::ShowPicture(QLabel* Image, const QString& Name)
{
    if (!LoadImageFromResource(Image, Name))
        Image->clear();
}
