/*
 * Plays the closing and modal runs of the device windows: the methods write their journal line,
 * update the state flags and fire the events the device object listens to. A window that frees
 * itself does so after its last event, since no member may be touched after the delete.
 */
#include "FakeDeviceWindows.h"

#include <QPointer>

TModalResult FakeProgWindow::ShowDeviceProgWindow(uint8_t DevIndex)
{
    Note(QStringLiteral("Run %1").arg(DevIndex));
    // The device may be freed during the run, and the window with it.
    QPointer<QObject> self(this);
    Modal = true;
    Showing = true;
    CallEvent(OnProgWindowShow, this);
    if (Run)
        Run(*this);
    // If Run freed the window, self is null: the method leaves with mrCancel, touches no member
    // and fires no closing event.
    if (!self)
        return TModalResult::mrCancel;
    Modal = false;
    Showing = false;
    CallEvent(OnProgWindowClose, this);
    CallEvent(OnProgWindowClosed, this);
    return Result;
}

TModalResult FakeCalWindow::ShowDeviceCalWindow(uint8_t DevIndex)
{
    Note(QStringLiteral("Run %1").arg(DevIndex));
    QPointer<QObject> self(this);
    Modal = true;
    Showing = true;
    CallEvent(OnCalWindowShow, this);
    if (Run)
        Run(*this);
    if (!self)
        return TModalResult::mrCancel;
    Modal = false;
    Showing = false;
    CallEvent(OnCalWindowClosed, this);
    return Result;
}

void FakeTrendWindow::Close()
{
    // Closing by the user: the window's close setting decides.
    Note(QStringLiteral("Close"));
    CallEvent(OnTrendWinClose, this);
    // The setting is read after OnTrendWinClose, so a handler can still change it; any value but
    // twcs_WinCloseHide leaves Showing as it is.
    if (Settings == TTrendWinCloseSettings::twcs_WinCloseHide) {
        Showing = false;
        CallEvent(OnTrendWinCloseHide, this);
    }
}

bool FakeTrendWindow::CloseANDFree()
{
    Note(QStringLiteral("CloseANDFree"));
    if (Refuse)
        return false;
    // The destructor fires OnTrendWinClosed first, then the base class journals "Freed".
    delete this;
    return true;
}

void FakeTrendWindow::FreeAndNotQuestion()
{
    Note(QStringLiteral("FreeAndNotQuestion"));
    delete this;
}

void FakeStatusWindow::Close()
{
    Showing = false;
    Note(QStringLiteral("Close"));
    CallEvent(OnCloseing, this);
    if (FreesOnClose)
        delete this;
}

void FakeMarkersWindow::Close()
{
    Showing = false;
    Note(QStringLiteral("Close"));
    CallEvent(OnWinClosed, this);
    delete this;
}

void FakeEchoMapWindow::Close()
{
    Showing = false;
    Note(QStringLiteral("Close"));
    CallEvent(OnWinClosedEvent, this);
}

void FakeFactoryCalWindow::Close()
{
    Showing = false;
    Note(QStringLiteral("Close"));
    CallEvent(OnWinClosedEvent, this);
}

TModalResult FakeFactoryCalWindow::ShowModal()
{
    Note(QStringLiteral("ShowModal"));
    Modal = true;
    Showing = true;
    CallEvent(OnWinShowEvent, this);
    Modal = false;
    Showing = false;
    CallEvent(OnWinClosedEvent, this);
    // A handler of OnWinShowEvent can set Result through SetModalResult; if it stays mrNone, the
    // run counts as mrOk.
    return Result == TModalResult::mrNone ? TModalResult::mrOk : Result;
}
