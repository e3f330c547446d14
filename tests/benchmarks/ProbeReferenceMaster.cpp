// bench_probe_reference: the floor for what polling costs a master's processor. A HART primary master in
// plain C calls (written in the C subset, no Qt, no threads): it identifies the device at polling address
// 0 with command 0 and then sends the given commands to it by its long address, cycle after cycle, with
// the waits the program makes: the reply is read as it arrives (poll, then read), and the next request
// waits the link grant after the reply.
//
// Run: bench_probe_reference PORT CYCLES COMMANDS GRANT_MS, COMMANDS as "1,2,3". Exits 0 when every
// request was answered.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

const int ReplyLimitMs = 2000;

// Preambles, delimiter, address, command, byte count, no data, checksum.
int EncodeRequest(unsigned char* Out, const unsigned char* Address, int AddressLength, int Command)
{
    int n = 0;
    for (int i = 0; i < 5; ++i)
        Out[n++] = 0xFF;
    const int start = n;
    Out[n++] = AddressLength == 5 ? 0x82 : 0x02;
    memcpy(Out + n, Address, static_cast<size_t>(AddressLength));
    n += AddressLength;
    Out[n++] = static_cast<unsigned char>(Command);
    Out[n++] = 0;
    unsigned char sum = 0;
    for (int i = start; i < n; ++i)
        sum ^= Out[i];
    Out[n++] = sum;
    return n;
}

// The reply's length once its header has arrived, else 0: preambles, delimiter, address, command, byte
// count, the data and the checksum.
int ReplyLength(const unsigned char* Reply, int Size)
{
    int d = 0;
    while (d < Size && Reply[d] == 0xFF)
        ++d;
    if (d >= Size)
        return 0;
    const int addressLength = (Reply[d] & 0x80) ? 5 : 1;
    const int countAt = d + 1 + addressLength + 1;
    if (countAt >= Size)
        return 0;
    return countAt + 1 + Reply[countAt] + 1;
}

// Writes the request and reads its whole reply into Reply; its length, or -1.
int Transact(int Fd, const unsigned char* Request, int RequestSize, unsigned char* Reply, int Capacity)
{
    if (write(Fd, Request, static_cast<size_t>(RequestSize)) != RequestSize)
        return -1;
    int size = 0;
    int length = 0;
    while (length == 0 || size < length) {
        struct pollfd readable = { Fd, POLLIN, 0 };
        if (poll(&readable, 1, ReplyLimitMs) <= 0)
            return -1;
        const ssize_t n = read(Fd, Reply + size, static_cast<size_t>(Capacity - size));
        if (n <= 0)
            return -1;
        size += static_cast<int>(n);
        length = ReplyLength(Reply, size);
        if (length > Capacity)
            return -1;
    }
    return size;
}

void SleepMs(int Ms)
{
    struct timespec pause = { Ms / 1000, (Ms % 1000) * 1000000L };
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) { }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        fputs("usage: bench_probe_reference PORT CYCLES COMMANDS GRANT_MS\n", stderr);
        return 2;
    }
    const int cycles = atoi(argv[2]);
    const int grantMs = atoi(argv[4]);
    int commands[16];
    int commandCount = 0;
    for (char* part = strtok(argv[3], ","); part && commandCount < 16; part = strtok(nullptr, ","))
        commands[commandCount++] = atoi(part);

    const int fd = open(argv[1], O_RDWR | O_NOCTTY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    struct termios raw;
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);

    unsigned char request[64];
    unsigned char reply[512];
    const unsigned char shortAddress = 0x80; // primary master, polling address 0
    const int size = Transact(fd, request, EncodeRequest(request, &shortAddress, 1, 0), reply, sizeof reply);
    // Command 0's data after the two status bytes: 254, the expanded device type (two bytes), ..., the
    // device ID in bytes 9 to 11. The byte count stands before the status bytes.
    int countAt = 0;
    while (countAt < size && reply[countAt] == 0xFF)
        ++countAt;
    countAt += (countAt < size && (reply[countAt] & 0x80)) ? 7 : 3;
    if (size <= 0 || countAt >= size || reply[countAt] < 14) {
        fputs("bench_probe_reference: no device at polling address 0\n", stderr);
        return 1;
    }
    const unsigned char* id = reply + countAt + 3;
    const unsigned char longAddress[5]
        = { static_cast<unsigned char>(0x80 | (id[1] & 0x3F)), id[2], id[9], id[10], id[11] };
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (int c = 0; c < commandCount; ++c) {
            SleepMs(grantMs);
            if (Transact(fd, request, EncodeRequest(request, longAddress, 5, commands[c]), reply, sizeof reply) <= 0) {
                fprintf(stderr, "bench_probe_reference: command %d not answered\n", commands[c]);
                return 1;
            }
        }
    }
    close(fd);
    return 0;
}
