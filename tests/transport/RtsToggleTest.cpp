// RTS around each frame on a device that has no modem lines: a pseudo-terminal refuses the RTS calls,
// is asked once when the toggle takes it over, and still gets every frame.

#include "support/PtyPair.h"
#include "transport/TRtsToggle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(TRtsToggleTest, APortThatRefusesRtsIsAskedOnceNotPerFrame)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    const int fd = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    const QByteArray frame = QByteArray::fromHex("ffffffff0280000082");

    TRtsToggle toggle;
    for (int attach = 0; attach < 2; ++attach) {
        toggle.Attach(fd);
        EXPECT_FALSE(toggle.KernelMode());
        EXPECT_TRUE(toggle.RtsRefused());
        for (int i = 0; i < 3; ++i) {
            toggle.BeforeWrite();
            ASSERT_EQ(::write(fd, frame.constData(), static_cast<size_t>(frame.size())), frame.size());
            toggle.AfterWrite();
        }
        EXPECT_EQ(toggle.RtsRequests(), 1) << "attach " << attach << ": asked when taken over, not per frame";
        EXPECT_EQ(pty.ReadAtLeast(3 * frame.size()), frame.repeated(3));
        // A new Attach (the port opened again) asks anew.
        toggle.Detach();
    }
    ::close(fd);
}
