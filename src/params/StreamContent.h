#pragma once
// Whole-content access to the streams the parameter holder saves to and loads from.

#include <QByteArray>
#include <QIODevice>

#include <optional>

// Replaces what aStream holds with aData (a buffer or file is emptied first, a closed stream opened);
// false when it cannot be written.
bool ReplaceStreamContent(QIODevice* aStream, const QByteArray& aData);
// The whole content of aStream from its start (a closed stream is opened for reading); nullopt when it
// cannot be read.
std::optional<QByteArray> ReadStreamContent(QIODevice* aStream);
