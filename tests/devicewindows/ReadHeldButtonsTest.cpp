// The buttons a background read holds: greyed for the read, each saying why, and given back their own
// state at its end.

#include "devicewindows/TReadHeldButtons.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whatever its container and the window do while a read holds it, a held button cannot be clicked; at the
// release it gets back its own flag (one the window turned on meanwhile counts as on), so a button that was
// off only because its container was off (a panel the service level unlocks) is usable as soon as the
// container is, and one that was off by itself stays off.
TEST(ReadHeldButtonsTest, AHeldButtonGetsBackItsOwnStateWhateverItsContainer)
{
    const struct {
        const char* Name;
        bool OwnOn; // the button's own flag at the hold
        bool ContainerOn; // its container at the hold
        bool WindowTurnsOn; // the window's rules turn the button on during the hold
        bool ContainerTurnedOn; // the container is turned on during the hold
    } cases[] = {
        { "on", true, true, false, false },
        { "on in a container that is off", true, false, false, false },
        { "on in a container turned on during the hold", true, false, false, true },
        { "off by itself", false, true, false, false },
        { "off by itself in a container that is off", false, false, false, true },
        { "off, turned on by the window", false, true, true, false },
        { "off in a container that is off, turned on by the window", false, false, true, false },
        { "off in a container that is off, turned on by the window and then the container", false, false, true, true },
    };
    const QString reason = QStringLiteral("Auto Refresh is reading from the device.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        auto* container = new QWidget(&window);
        auto* button = new QPushButton(QStringLiteral("Send selected Reset command"), container);
        button->setToolTip(QStringLiteral("Resets the device"));
        button->setEnabled(c.OwnOn);
        container->setEnabled(c.ContainerOn);
        TReadHeldButtons held;
        held.Hold({ button }, reason);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(),
            c.OwnOn ? reason : QStringLiteral("Resets the device")); // an own reason to be off is kept
        if (c.WindowTurnsOn)
            button->setEnabled(true);
        if (c.ContainerTurnedOn)
            container->setEnabled(true);
        EXPECT_FALSE(button->isEnabled()) << "clickable during the hold";

        held.Release();
        EXPECT_EQ(button->toolTip(), QStringLiteral("Resets the device"));
        container->setEnabled(true);
        EXPECT_EQ(button->isEnabled(), c.OwnOn || c.WindowTurnsOn);
        // Its container off again greys it only for as long as the container is off.
        container->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        container->setEnabled(true);
        EXPECT_EQ(button->isEnabled(), c.OwnOn || c.WindowTurnsOn);
    }
}

} // namespace
