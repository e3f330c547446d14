#pragma once
// A trace of the program's start-up, for finding where its time goes: with LEVRA_STARTUP_TRACE set in the
// environment every step writes one line to standard error,
//   levra start-up: 212.4 ms: splash shown
// the milliseconds counted from the start of the process (the kernel's start time, so the loading of the
// libraries counts too). Without the variable nothing is written and a step costs one test of a flag.

class QWidget;

namespace StartupTrace {

bool Enabled();
void Mark(const char* Step);
// Marks Step when Window is first painted (it is then on the screen), once.
void MarkFirstPaint(QWidget* Window, const char* Step);

} // namespace StartupTrace
