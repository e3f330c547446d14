#pragma once
// What a user without the right to pass over file permissions meets. Root (and any process given the
// capability CAP_DAC_OVERRIDE or CAP_DAC_READ_SEARCH) reads and writes every file whatever its permission
// bits, so a test of a refused permission would pass or fail by who runs it.

#include <QByteArray>

#include <functional>
#include <optional>

// Runs Work without that right and returns what it returned. A process that has the right runs Work in a
// child process that gives it up for good and stays the same user otherwise: the files and folders a test
// made stay reachable as they are (inside a private temporary folder too) and are refused by their
// permission bits, as to any user. Any other process runs Work itself. nullopt when the right could not be
// given up: the refusal cannot be met here. Work's other effects stay in the child.
std::optional<QByteArray> WithoutFileRights(const std::function<QByteArray()>& Work);
