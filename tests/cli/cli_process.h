// SPDX-License-Identifier: MIT
// Runs the built lumorra-cli and collects what it printed.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <ostream>

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool with the arguments, feeding input on standard input.
CliResult RunCli(const QStringList& arguments, const QByteArray& input = {});

// Printable bytes for failure messages.
std::ostream& operator<<(std::ostream& os, const QByteArray& bytes);
