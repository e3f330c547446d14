#include "devicewindows/TVMTEditForm.h"

#include "controls/SmallControlRoutines.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* VMTEditFormValue(const char* Name, double Max, QWidget* Parent)
{
    auto* edit = new QDoubleSpinBox(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->setDecimals(3);
    edit->setRange(0, Max);
    edit->setMinimumWidth(120);
    return edit;
}

} // namespace

TVMTEditForm::TVMTEditForm(QWidget* Owner)
    : QDialog(Owner)
    , SourceGroupBox(new QGroupBox(tr("Source"), this))
    , OutputGroupBox(new QGroupBox(tr("Output"), this))
    , SourceValueEdit(VMTEditFormValue("SourceValueEdit", 200000, SourceGroupBox))
    , OutputValueEdit(VMTEditFormValue("OutputValueEdit", 1000000, OutputGroupBox))
    , SourceDimLabel(new QLabel(QStringLiteral("m"), SourceGroupBox))
    , OutputDimLabel(new QLabel(QStringLiteral("m"), OutputGroupBox))
    , ValuesPairNameLabel(new QLabel(QStringLiteral("No. 00"), this))
    , OkGomb(new QPushButton(tr("Ok"), this))
    , CancelGomb(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("TVMTEditForm"));
    setWindowTitle(tr("Edit VMT values pair"));
    SourceGroupBox->setObjectName(QStringLiteral("SourceGroupBox"));
    OutputGroupBox->setObjectName(QStringLiteral("OutputGroupBox"));
    SourceDimLabel->setObjectName(QStringLiteral("SourceDimLabel"));
    OutputDimLabel->setObjectName(QStringLiteral("OutputDimLabel"));
    ValuesPairNameLabel->setObjectName(QStringLiteral("ValuesPairNameLabel"));
    OkGomb->setObjectName(QStringLiteral("OkGomb"));
    CancelGomb->setObjectName(QStringLiteral("CancelGomb"));
    QFont bold = ValuesPairNameLabel->font();
    bold.setBold(true);
    ValuesPairNameLabel->setFont(bold);

    auto* source = new QHBoxLayout(SourceGroupBox);
    source->addWidget(SourceValueEdit, 1);
    source->addWidget(SourceDimLabel);
    auto* output = new QHBoxLayout(OutputGroupBox);
    output->addWidget(OutputValueEdit, 1);
    output->addWidget(OutputDimLabel);
    auto* pair = new QHBoxLayout;
    pair->addWidget(SourceGroupBox);
    pair->addWidget(OutputGroupBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkGomb);
    buttons->addWidget(CancelGomb);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValuesPairNameLabel);
    layout->addLayout(pair);
    layout->addLayout(buttons);

    // Enter moves from the source to the output and from there to "Ok"; only "Ok" accepts.
    OkGomb->setAutoDefault(false);
    CancelGomb->setAutoDefault(false);
    SourceValueEdit->installEventFilter(this);
    OutputValueEdit->installEventFilter(this);
    connect(OkGomb, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
}

bool TVMTEditForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (IsEnterKeyPress(Event)) {
        if (Watched == SourceValueEdit)
            OutputValueEdit->setFocus();
        else
            OkGomb->setFocus();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TVMTEditForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    SourceValueEdit->setFocus();
    SourceValueEdit->selectAll();
}

QString TVMTEditForm::GetSourceName() const
{
    return SourceGroupBox->title();
}
void TVMTEditForm::SetSourceName(const QString& Value)
{
    SourceGroupBox->setTitle(Value);
}
QString TVMTEditForm::GetOutputName() const
{
    return OutputGroupBox->title();
}
void TVMTEditForm::SetOutputName(const QString& Value)
{
    OutputGroupBox->setTitle(Value);
}
float TVMTEditForm::GetSourceValue() const
{
    return static_cast<float>(SourceValueEdit->value());
}
void TVMTEditForm::SetSourceValue(float Value)
{
    SourceValueEdit->setValue(Value);
}
float TVMTEditForm::GetOutputValue() const
{
    return static_cast<float>(OutputValueEdit->value());
}
void TVMTEditForm::SetOutputValue(float Value)
{
    OutputValueEdit->setValue(Value);
}
QString TVMTEditForm::GetSourceDim() const
{
    return SourceDimLabel->text();
}
void TVMTEditForm::SetSourceDim(const QString& Value)
{
    SourceDimLabel->setText(Value);
}
QString TVMTEditForm::GetOutputDim() const
{
    return OutputDimLabel->text();
}
void TVMTEditForm::SetOutputDim(const QString& Value)
{
    OutputDimLabel->setText(Value);
}
QString TVMTEditForm::GetValuesPairName() const
{
    return ValuesPairNameLabel->text();
}
void TVMTEditForm::SetValuesPairName(const QString& Value)
{
    ValuesPairNameLabel->setText(Value);
}
