// What the window of the program's end says while it waits for closing networks.

#include "app/rules/ClosingWaitText.h"

#include <gtest/gtest.h>

// Every network on a line of its own, and the time left in whole seconds, rounded up so that the text never
// says 0 s while the wait goes on, and never less than 0.
TEST(ClosingWaitText, NamesEachNetworkAndTheSecondsLeftRoundedUp)
{
    const QStringList networks
        = { ClosingNetworkName(0, QStringLiteral("/dev/ttyUSB0")), ClosingNetworkName(12, QStringLiteral("COM3")) };
    const QString text = ClosingWaitText(networks, 15000);
    EXPECT_TRUE(text.contains(QStringLiteral("\nNode [00] /dev/ttyUSB0\nNode [12] COM3\n"))) << text.toStdString();
    const std::pair<int64_t, const char*> cases[]
        = { { 15000, "in 15 s." }, { 14001, "in 15 s." }, { 1, "in 1 s." }, { 0, "in 0 s." }, { -300, "in 0 s." } };
    for (const auto& [ms, expected] : cases)
        EXPECT_TRUE(ClosingWaitText(networks, ms).endsWith(QLatin1String(expected))) << ms;
}
