#pragma once
// The answer a question that names none of its own gets when no one is there to give it (the program ends
// on a termination signal): the one that starts nothing and holds nothing up. "No" declines what is asked
// (no download, no save) and lets the window close; without it "Cancel" or "Abort" stops the work in hand; a
// message with only "OK" is taken note of; a retry is never chosen while another answer exists, so nothing
// asks again. A question whose declining answer would let a device's work go on ("abort the running
// process?") names its own (IUserDialogs::MessageDlg with Unattended).

#include "platform/UserDialogs.h"

#include <QList>

TModalResult UnattendedAnswer(const QList<TMsgDlgBtn>& Buttons);
