/*
 * Turns a command's words into checked values and its failures into messages. SplitProbeArgs sorts
 * the words, ProbeCheckWords then counts the plain ones it collected, and ParseProbeNumber reads a
 * single value. The text helpers return their message instead of printing it, so a command hands
 * it to ProbeFail, which writes it to stderr and passes the exit code back.
 */
#include "ProbeSupport.h"

#include "params/SettingsFileErrorTexts.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QFile>

#include <cstdio>

int ProbeFail(const QString& Message, int ExitCode)
{
    std::fprintf(stderr, "levra-probe: %s\n", qPrintable(Message));
    return ExitCode;
}

std::optional<int> ParseProbeNumber(const QString& Text, int Min, int Max)
{
    bool ok = false;
    // A number too large for an int clears ok, so it is refused like any other text that is no
    // number. "010" gives 8 and "0x10" gives 16.
    const int value = Text.toInt(&ok, 0);
    if (!ok || value < Min || value > Max)
        return std::nullopt;
    return value;
}

QString SplitProbeArgs(
    const QStringList& Args, const QStringList& Flags, const QStringList& ValueOptions, TProbeArgs& Out)
{
    const auto isOption = [](const QString& Word) { return Word.startsWith(QLatin1String("--")); };
    for (int i = 0; i < Args.size(); ++i) {
        const QString& word = Args[i];
        if (!isOption(word)) {
            Out.Words << word;
        } else if (Flags.contains(word)) {
            Out.Options.append({ word, QString() });
        } else if (!ValueOptions.contains(word)) {
            return QStringLiteral("unknown option '%1'").arg(word);
        } else if (i + 1 >= Args.size() || isOption(Args[i + 1])) {
            // "--wait --gap 5" ends here for --wait. "-5" has a single dash and can therefore be a
            // value.
            return QStringLiteral("%1 needs a value").arg(word);
        } else {
            // The increment steps over the value, so the loop does not take it for a plain word;
            // word still refers to the option.
            Out.Options.append({ word, Args[++i] });
        }
    }
    return {};
}

QString ProbeCheckWords(const QString& Command, const QStringList& Words, const QStringList& Required, int Optional)
{
    if (Words.size() < Required.size())
        return QStringLiteral("%1 needs %2").arg(Command, Required.mid(Words.size()).join(u' '));
    if (Words.size() > Required.size() + Optional)
        return QStringLiteral("unexpected argument '%1'").arg(Words[Required.size() + Optional]);
    return {};
}

QString ProbeBadValue(const QString& Option, const QString& What, const QString& Value)
{
    // One arg call fills all three places, so a "%2" typed by the user stays as typed.
    return QStringLiteral("%1 takes %2, not '%3'").arg(Option, What, Value);
}

QString ProbeBadWord(const QString& Name, const QString& What, const QString& Word)
{
    return QStringLiteral("%1 must be %2, not '%3'").arg(Name, What, Word);
}

QString ProbeUnreadableFile(const QString& Path)
{
    QString fault = SettingsFileAccessFault(Path);
    // The file is opened only when the access check found no fault, and it closes again at the end
    // of the if.
    if (QFile file(Path); fault.isEmpty() && !file.open(QIODevice::ReadOnly))
        fault = SettingsFileReadFault(Path, file.errorString());
    return fault.isEmpty() ? QString() : QStringLiteral("cannot read '%1': %2").arg(Path, fault);
}

QString ProbeSerialPortPath(const QString& Port)
{
    const bool asGiven = Port.startsWith(QLatin1Char('/')) || Port.startsWith(QLatin1String("./"))
        || Port.startsWith(QLatin1String("../"));
    return asGiven ? Port : QStringLiteral("/dev/") + Port;
}

QString ProbeOpenFailure(const TComEngine& Engine, const QString& Port)
{
    // The gateway mode has a port object of its own, so the reason must be read from that one.
    const TCustomComPort* port = Engine.GetComPort();
    if (Engine.GetComMode() == TComMode::tComM_PolyNODEModBUSOverHART)
        port = Engine.GetComPortForMBusMode();
    // A serial port's name is a path the serial driver may have put under /dev: the reason is that path's.
    QString tried = Port;
    if (Engine.GetComMode() != TComMode::tComM_BluetoothBLE && ProbeSerialPortPath(Port) != Port)
        tried = QStringLiteral("%1 (opened as %2)").arg(Port, ProbeSerialPortPath(Port));
    const QString reason = port ? port->LastErrorText() : QString();
    return reason.isEmpty() ? QStringLiteral("cannot open %1").arg(tried)
                            : QStringLiteral("cannot open %1: %2").arg(tried, reason);
}
