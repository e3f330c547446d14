/*
 * Holds back Qt's messages while the application object is being made and turns a fatal one into a
 * readable end of the process. A Qt message handler is a plain function, so the guard and
 * GuardHandler share their state through the global GuardState, which exists only between the
 * guard's constructor and destructor; guards must therefore not be nested. Ordinary messages
 * collect in Held and are either printed through NoDisplayMessage before the exit or replayed by
 * the destructor.
 */
#include "app/DisplayStartGuard.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

struct TGuardState {
    QtMessageHandler Previous = nullptr;
    QString ProgramName;
    // What Qt said while the application object was being made, with its context.
    struct THeld {
        QtMsgType Type;
        QByteArray Category;
        QString Text;
    };
    QList<THeld> Held;
};

TGuardState* GuardState = nullptr;

QString VariableText(const char* Name)
{
    // An empty variable is reported like a missing one.
    const QString value = qEnvironmentVariable(Name);
    return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1String(Name))
                           : QStringLiteral("%1=%2").arg(QLatin1String(Name), value);
}

void GuardHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type != QtFatalMsg) {
        // The category is copied because the context's pointer need not outlive this call.
        GuardState->Held.append({ Type, QByteArray(Context.category ? Context.category : ""), Text });
        return;
    }
    QStringList details;
    for (const TGuardState::THeld& held : std::as_const(GuardState->Held))
        details << held.Text;
    // Qt's last words: the first line, without its advice to reinstall, which does not help here.
    QString last = Text.section(QLatin1Char('\n'), 0, 0);
    if (const qsizetype advice = last.indexOf(QLatin1String(" Reinstalling")); advice >= 0)
        last.truncate(advice);
    details << last;
    std::fputs(NoDisplayMessage(GuardState->ProgramName, details).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt would abort() when this handler returns; the process ends here instead, at a point where no
    // destructor should run.
    std::_Exit(1);
}

} // namespace

QString NoDisplayMessage(const QString& ProgramName, const QStringList& Details)
{
    // All three values go in with one arg call, so a percent sign inside a value is not taken for
    // a placeholder.
    QString text = QStringLiteral("%1: no display could be opened (%2, %3).\n"
                                  "It is a graphical program: start it in a desktop session, over ssh with X "
                                  "forwarding (ssh -X), or on a virtual display (xvfb-run %1).\n")
                       .arg(ProgramName, VariableText("DISPLAY"), VariableText("WAYLAND_DISPLAY"));
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        text += QStringLiteral("The platform was chosen by %1.\n").arg(VariableText("QT_QPA_PLATFORM"));
    if (!Details.isEmpty())
        text += QStringLiteral("Qt said:\n  ") + Details.join(QStringLiteral("\n  ")) + QLatin1Char('\n');
    return text;
}

TDisplayStartGuard::TDisplayStartGuard(const QString& ProgramName)
{
    // The state must exist before the handler is installed, since the very next message would use
    // it.
    GuardState = new TGuardState;
    GuardState->ProgramName = ProgramName;
    GuardState->Previous = qInstallMessageHandler(GuardHandler);
}

TDisplayStartGuard::~TDisplayStartGuard()
{
    // The old handler goes back first, so the replay below cannot land in GuardHandler, which
    // would use freed state.
    qInstallMessageHandler(GuardState->Previous);
    const QList<TGuardState::THeld> held = std::move(GuardState->Held);
    const QtMessageHandler previous = GuardState->Previous;
    delete GuardState;
    GuardState = nullptr;
    for (const auto& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        if (previous)
            previous(message.Type, context, message.Text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.Text));
    }
}
