/*
 * Runs a device's status window, with collapsible sections above a bottom row. The first show, or
 * a press on the refresh button, passes the node and device ids to OnRefreshEvent.
 * AfterConstruction switches refreshing on, so it and the assignment of the handler need to come
 * before Show. Closing goes in steps: closeEvent posts ClosedMessage, event answers it with
 * OnCloseing and then deleteLater, and the destructor raises OnClosed.
 */
#include "devicewindows/TGenDeviceStatusANDErrorForm.h"
#include "ui_TGenDeviceStatusANDErrorForm.h"

#include "devicewindows/TRollOutGroup.h"
#include "devicewindows/TScreenFitScrollArea.h"
#include "hart/THARTDeviceObject.h"
#include "platform/SysUtils.h"
#include "platform/WindowMessage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window's title bar, the bottom row and the margins around the scrolling roll-outs.
constexpr int StatusFormScreenReserve = 96;
} // namespace

// AOwner does not become the Qt parent, so Qt does not delete the window along with it.
TGenDeviceStatusANDErrorForm::TGenDeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : QDialog(nullptr)
    , FOwner(AOwner)
    , FMyDeviceID(aDeviceID)
    , FMyNodeID(aNodeID)
{
    setObjectName(QStringLiteral("TGenDeviceStatusANDErrorForm"));
    Ui::TGenDeviceStatusANDErrorForm ui;
    ui.setupUi(this);
    // The roll-outs scroll once all of them open are taller than the screen; till then the window takes
    // their whole height.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("BodyWidget"));
    FBody = new QVBoxLayout(body);
    FBody->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new TScreenFitScrollArea(body, StatusFormScreenReserve, this);
    scroll->setObjectName(QStringLiteral("BodyScrollArea"));
    ui.MainLayout->insertWidget(0, scroll, 1);
    CollapseAllCheckBox = ui.CollapseAllCheckBox;
    RefreshGomb = ui.RefreshGomb;

    connect(CollapseAllCheckBox, &QCheckBox::clicked, this, [this](bool Checked) {
        if (!FEventDisabled)
            SetAllCollapsed(Checked);
    });
    connect(RefreshGomb, &QPushButton::clicked, this, [this] { RefreshRequest(); });
}

TGenDeviceStatusANDErrorForm::~TGenDeviceStatusANDErrorForm()
{
    // Derived parts are gone by now, so a handler can use the pointer to recognise the window but
    // not to reach a derived class.
    CallEvent(OnClosed, static_cast<TObject*>(this));
}

void TGenDeviceStatusANDErrorForm::AfterConstruction()
{
    FFirstStartFrissit = false;
    FEventDisabled = false;
    SetRefreshEnabled(true);
    SetCaptionFromOwner();
    InitBitColors();
}

void TGenDeviceStatusANDErrorForm::SetCaptionFromOwner()
{
    QString caption = tr("Device Status...");
    const auto* device = dynamic_cast<THARTDeviceObject*>(FOwner);
    const THART_Generic* engine = device ? device->DeviceHARTEngine() : nullptr;
    if (engine) {
        const TDeviceIdentData* id = engine->DeviceIdentData();
        // Node 5, factory 18, type 3 and device 4660 give " ( Node [05] - [12.03.001234] )", the
        // last three in hexadecimal.
        caption += Format(QStringLiteral(" ( Node [%0.2d] - [%0.2x.%0.2x.%0.6x] )"),
            { FMyNodeID, id->GetFactoryID(), id->GetTypeID(), id->GetDevID() });
    } else if (FMyNodeID != -1 && FMyDeviceID != -1) {
        // Without an engine the constructor's ids serve, unless one of them is -1: node 5 and
        // device 7 give " ( Node [05] [7] )".
        caption += Format(QStringLiteral(" ( Node [%0.2d] [%d] )"), { FMyNodeID, FMyDeviceID });
    }
    setWindowTitle(caption);
}

void TGenDeviceStatusANDErrorForm::Show()
{
    show();
    raise();
}

void TGenDeviceStatusANDErrorForm::SetRefreshEnabled(bool Value)
{
    if (Value == FRefreshEnabled)
        return;
    FRefreshEnabled = Value;
    RefreshEnabledChanged(Value);
}

void TGenDeviceStatusANDErrorForm::RefreshEnabledChanged(bool Value)
{
    RefreshGomb->setEnabled(Value);
}

void TGenDeviceStatusANDErrorForm::RefreshRequest()
{
    // Tested here as well as on the button, because showEvent calls this directly.
    if (OnRefreshEvent && FRefreshEnabled)
        OnRefreshEvent(this, FMyNodeID, FMyDeviceID);
}

TRollOutGroup* TGenDeviceStatusANDErrorForm::AddRollOut(const QString& Caption, QWidget* Content, bool Collapsed)
{
    auto* rollOut = new TRollOutGroup(Caption, this);
    // The roll-out's caption names its content for a screen reader.
    if (Content->accessibleName().isEmpty())
        Content->setAccessibleName(Caption);
    rollOut->SetContent(Content);
    // Set before connecting, so the starting state does not touch the collapse-all box.
    rollOut->SetCollapsed(Collapsed);
    FBody->addWidget(rollOut);
    FRollOuts.push_back(rollOut);
    connect(rollOut, &TRollOutGroup::CollapsedChanged, this,
        [this, rollOut](bool Value) { RollOutCollapsedChanged(rollOut, Value); });
    return rollOut;
}

// Keeps the collapse-all box in step: of three sections, closing the last open one ticks it, and
// opening one clears it.
void TGenDeviceStatusANDErrorForm::RollOutCollapsedChanged(TRollOutGroup*, bool Collapsed)
{
    FEventDisabled = true;
    if (Collapsed && IsAllCollapsed())
        CollapseAllCheckBox->setChecked(true);
    else if (!Collapsed && (IsAllExpanded() || !IsAllCollapsed()))
        CollapseAllCheckBox->setChecked(false);
    FEventDisabled = false;
}

void TGenDeviceStatusANDErrorForm::SetAllCollapsed(bool Value)
{
    for (TRollOutGroup* rollOut : FRollOuts)
        rollOut->SetCollapsed(Value);
}

bool TGenDeviceStatusANDErrorForm::IsAllCollapsed() const
{
    for (const TRollOutGroup* rollOut : FRollOuts)
        if (!rollOut->IsCollapsed())
            return false;
    // With no sections this is true, and so is IsAllExpanded.
    return true;
}

bool TGenDeviceStatusANDErrorForm::IsAllExpanded() const
{
    for (const TRollOutGroup* rollOut : FRollOuts)
        if (rollOut->IsCollapsed())
            return false;
    return true;
}

void TGenDeviceStatusANDErrorForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Show events also come when a hidden or minimised window returns; only the first asks for
    // data.
    if (FFirstStartFrissit)
        return;
    // Set before the request, so a handler that shows the window again starts no second one.
    FFirstStartFrissit = true;
    RefreshRequest();
}

void TGenDeviceStatusANDErrorForm::closeEvent(QCloseEvent* Event)
{
    // Not QDialog's handling, which turns a close into a reject (and reject closes here).
    QWidget::closeEvent(Event);
    // Posted, not called, so OnCloseing runs from the event loop after the close has finished.
    PostWindowMessage(this, ClosedMessage);
}

bool TGenDeviceStatusANDErrorForm::event(QEvent* Event)
{
    if (Event->type() != TWindowMessage::EventType())
        return QDialog::event(Event);
    if (static_cast<TWindowMessage*>(Event)->Msg == ClosedMessage) {
        // A handler can show the window again; the visibility test after it then keeps the window
        // alive.
        CallEvent(OnCloseing, static_cast<TObject*>(this));
        // The window frees itself once closed; OnClosed tells the device object as it goes.
        if (!isVisible())
            deleteLater();
    }
    // Window messages with another Msg end here too and do not reach QDialog.
    return true;
}
