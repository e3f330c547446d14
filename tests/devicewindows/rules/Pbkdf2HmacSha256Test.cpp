// PBKDF2-HMAC-SHA256 against published test vectors (RFC 7914, section 11, and the common SHA-256 set
// modelled on RFC 6070): several blocks, a key shorter than a block, a zero byte in password and salt.

#include "devicewindows/rules/Pbkdf2HmacSha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Pbkdf2HmacSha256Test, PublishedVectors)
{
    struct Case {
        QByteArray Password;
        QByteArray Salt;
        int Iterations;
        // Expected key in hex. Its length also sets how many bytes are asked for, so a row needs
        // no length of its own.
        const char* Key;
    };
    // SHA-256 yields 32 bytes a block: the first key (64 bytes) needs two whole blocks, the
    // 40-byte one a second block cut to 8 bytes, and the last only half of one. The row with zero
    // bytes gives its sizes explicitly, since a plain literal would end at the first zero.
    const Case cases[] = {
        { "passwd", "salt", 1,
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783" },
        { "password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af" },
        { "password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69" },
        { "password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43" },
        { "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
            "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9" },
        { QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "89b69d0516f829893c696226650a8687" },
    };
    for (const Case& c : cases) {
        const QByteArray expected = QByteArray::fromHex(c.Key);
        EXPECT_EQ(Pbkdf2HmacSha256(c.Password, c.Salt, c.Iterations, static_cast<int>(expected.size())).toHex(),
            expected.toHex())
            << c.Password.toStdString() << " " << c.Iterations;
    }
    // Zero iterations or a zero length gives an empty array, so a caller has to check for empty
    // before using the result as a key.
    EXPECT_TRUE(Pbkdf2HmacSha256("password", "salt", 0, 32).isEmpty());
    EXPECT_TRUE(Pbkdf2HmacSha256("password", "salt", 1, 0).isEmpty());
}

} // namespace
