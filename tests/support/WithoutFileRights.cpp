#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The rights to pass over the permission bits of files and folders: both are in the first word of a set.
constexpr uint32_t FileRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct TCapabilities {
    __user_cap_header_struct Header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct Data[_LINUX_CAPABILITY_U32S_3] {};
};

bool ReadCapabilities(TCapabilities& Caps)
{
    return ::syscall(SYS_capget, &Caps.Header, Caps.Data) == 0;
}

bool HoldsFileRights()
{
    TCapabilities caps;
    if (!ReadCapabilities(caps))
        return ::geteuid() == 0;
    return (caps.Data[0].effective & FileRights) != 0;
}

// Gives the rights up for this process (a child, which runs nothing after its work): taken from the
// permitted set too, so that nothing can take them back.
bool GiveUpFileRights()
{
    TCapabilities caps;
    if (!ReadCapabilities(caps))
        return false;
    caps.Data[0].effective &= ~FileRights;
    caps.Data[0].permitted &= ~FileRights;
    caps.Data[0].inheritable &= ~FileRights;
    return ::syscall(SYS_capset, &caps.Header, caps.Data) == 0 && !HoldsFileRights();
}

} // namespace

std::optional<QByteArray> WithoutFileRights(const std::function<QByteArray()>& Work)
{
    if (!HoldsFileRights())
        return Work();
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe to a child process";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!GiveUpFileRights())
            ::_exit(2);
        const QByteArray out = Work();
        const bool written = ::write(channel[1], out.constData(), size_t(out.size())) == out.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray out;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(channel[0]);
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process";
        return std::nullopt;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child process status " << status;
    return out;
}
