/*
 * Derives a key from a password and salt by chaining HMAC results block by block until enough
 * bytes are there.
 */
#include "devicewindows/rules/Pbkdf2HmacSha256.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

QByteArray Pbkdf2HmacSha256(const QByteArray& Password, const QByteArray& Salt, int Iterations, int KeyBytes)
{
    if (Iterations < 1 || KeyBytes < 1)
        return {};
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, Password);
    QByteArray key;
    key.reserve(KeyBytes);
    // Block i of the key: U1 = HMAC(salt || i as 32-bit big-endian), Uj = HMAC(Uj-1), the block their XOR.
    for (quint32 block = 1; key.size() < KeyBytes; ++block) {
        const quint32 index = qToBigEndian(block);
        // Clears the message but keeps the password as key, so one object serves all rounds.
        hmac.reset();
        hmac.addData(Salt);
        hmac.addData(reinterpret_cast<const char*>(&index), sizeof index);
        QByteArray u = hmac.result();
        QByteArray sum = u;
        // Starts at 1 because U1 is already the first iteration.
        for (int round = 1; round < Iterations; ++round) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype i = 0; i < sum.size(); ++i)
                sum[i] = static_cast<char>(sum[i] ^ u[i]);
        }
        key += sum;
    }
    // Blocks are 32 bytes: a 40-byte key takes two, and the last 24 bytes are dropped.
    key.truncate(KeyBytes);
    return key;
}
