#include "UnlockDigestCommands.h"
#include "ProbeSupport.h"

#include "devicewindows/rules/UserSecurityLevelUnlock.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <string>

const char* const UnlockDigestCommandsUsage
    = "  unlock-digest super|calibration|service [--iterations N]\n"
      "                   read the level's password from standard input (one line) and print the\n"
      "                   [UserSecurityLevelUnlock] lines of the settings file that unlock it (salted\n"
      "                   PBKDF2-SHA256 digests, 100000 iterations unless N, 1000 or more, is given);\n"
      "                   the password must end in 4 (super) or 5 (calibration, service) digits and\n"
      "                   have at most 32 characters, as the unlock dialog takes; exit 2 for a wrong\n"
      "                   level, a wrong argument or an unfit password\n";

// The usage text names the length.
static_assert(UserLevelPasswordMaxLength == 32);

namespace {

// Fewer iterations than this would make the digits of the number part quick to find again.
constexpr int UnlockDigestMinIterations = 1000;

struct TUnlockLevel {
    const char* Name;
    const char* KeyPrefix;
    int Digits;
};

const TUnlockLevel UnlockLevels[] = {
    { "super", "SuperUser", 4 },
    { "calibration", "CalUser", 5 },
    { "service", "ServiceUser", 5 },
};

// One line of standard input without its line end.
QString ReadPasswordLine()
{
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

int RunUnlockDigestCommand(const QStringList& Args)
{
    if (Args.isEmpty() || Args.first() != QLatin1String("unlock-digest"))
        return -1;
    // An option this command does not take may be the password typed in the wrong place: it is named as
    // unknown, never repeated.
    for (const QString& word : Args.mid(1))
        if (word.startsWith(QLatin1String("--")) && word != QLatin1String("--iterations"))
            return ProbeFail(QStringLiteral("unlock-digest takes no option but --iterations; an unknown option was "
                                            "given (not repeated: it may be a password)"));
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), {}, { QStringLiteral("--iterations") }, args);
        !error.isEmpty())
        return ProbeFail(error);
    if (args.Words.isEmpty())
        return ProbeFail(QStringLiteral("unlock-digest needs LEVEL (super, calibration or service)"));
    // A word after the level may be the password: it is not repeated on the screen.
    if (args.Words.size() > 1)
        return ProbeFail(
            QStringLiteral("unlock-digest takes the level only: the password is read from standard input"));
    const TUnlockLevel* level = nullptr;
    for (const TUnlockLevel& candidate : UnlockLevels)
        if (args.Words.first() == QLatin1String(candidate.Name))
            level = &candidate;
    // A word of this command line that is not what it takes may be the password typed in the wrong place:
    // the refusal says what was wrong with it, never the word.
    if (!level)
        return ProbeFail(QStringLiteral("LEVEL must be super, calibration or service; the word given is none of "
                                        "them (not repeated: it may be a password)"));
    int iterations = UserLevelDigestIterations;
    for (const auto& [option, value] : args.Options) {
        bool ok = false;
        iterations = value.toInt(&ok);
        // A whole number too large for an int is a number all the same, out of the range as any other.
        const bool number = ok || QRegularExpression(QStringLiteral("^[+-]?[0-9]+$")).match(value).hasMatch();
        if (!ok || iterations < UnlockDigestMinIterations || iterations > UserLevelDigestMaxIterations)
            return ProbeFail(QStringLiteral("%1 takes a number from %2 to %3; the value given is %4 (not repeated: it "
                                            "may be a password)")
                                 .arg(option)
                                 .arg(UnlockDigestMinIterations)
                                 .arg(UserLevelDigestMaxIterations)
                                 .arg(number ? QStringLiteral("out of that range") : QStringLiteral("no number")));
    }
    const QString password = ReadPasswordLine();
    // The dialog checks the number the password's last characters form as well.
    bool number = false;
    const int trailing = password.right(level->Digits).toInt(&number);
    if (password.size() < level->Digits || !number) {
        std::fprintf(stderr, "levra-probe: the password must end in %d digits\n", level->Digits);
        return 2;
    }
    // The dialog's field takes no more: a digest of a longer password would leave the level locked for good.
    if (password.size() > UserLevelPasswordMaxLength) {
        std::fprintf(stderr, "levra-probe: the password has %lld characters; the unlock dialog takes at most %d\n",
            static_cast<long long>(password.size()), UserLevelPasswordMaxLength);
        return 2;
    }
    std::printf("[UserSecurityLevelUnlock]\n%sText=%s\n%sNumber=%s\n", level->KeyPrefix,
        qPrintable(MakeUserLevelDigest(password, iterations)), level->KeyPrefix,
        qPrintable(MakeUserLevelDigest(QString::number(trailing), iterations)));
    return 0;
}
