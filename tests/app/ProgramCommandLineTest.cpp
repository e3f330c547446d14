// What the command line asks before any window exists: which arguments are options the program does not
// know (they end it with the usage line) and which it takes or leaves to be ignored.

#include "app/ProgramCommandLine.h"

#include <gtest/gtest.h>

TEST(ProgramCommandLineTest, AnUnknownOptionIsFoundAndEverythingElseIsLeft)
{
    const struct {
        QStringList Arguments;
        const char* Unknown;
    } cases[] = {
        { {}, "" },
        { { "LOG_FORM_ON", "DEVID=0" }, "" },
        { { "-h" }, "" },
        { { "--version" }, "" },
        { { "record.dat" }, "" },
        { { "-settings.par" }, "" }, // a file, whatever its name starts with
        { { "anything" }, "" }, // words the program ignores stay ignored
        { { "--bogus" }, "--bogus" },
        { { "LOG_FORM_ON", "-x", "--y" }, "-x" },
        { { "-" }, "-" },
        { { "--help=yes" }, "--help=yes" },
        // Qt's own options, with their values, are not the program's to refuse.
        { { "-platform", "offscreen", "-style=fusion", "--reverse", "-display", ":1", "record.dat" }, "" },
        { { "--platform", "xcb", "--bogus" }, "--bogus" },
        { { "-stylesheet", "-x", "-y" }, "-y" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramCommandLineUnknownOption(c.Arguments).toStdString(), c.Unknown)
            << c.Arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ProgramCommandLineUsageLine(QStringLiteral("levra")).toStdString(),
        "Usage: levra [LOG_FORM_ON] [DEVID=0] [FILE]");
}
