#pragma once
// PBKDF2 with HMAC-SHA256 (RFC 8018), on Qt Core's HMAC: the unlock digests need nothing else from a
// network library, and the program starts without loading one.

#include <QByteArray>

// The first KeyBytes bytes derived from Password and Salt in Iterations rounds; empty when Iterations or
// KeyBytes is below 1.
QByteArray Pbkdf2HmacSha256(const QByteArray& Password, const QByteArray& Salt, int Iterations, int KeyBytes);
