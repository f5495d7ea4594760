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

// Runs the tool on "abc" and checks that it refuses the arguments as a
// usage error: exit code 2, nothing written, and a message that names
// fragment.
void ExpectUsageError(const QStringList& arguments, const QByteArray& fragment);

// Runs any program the same way.
CliResult RunProgram(const QString& program, const QStringList& arguments,
                     const QByteArray& input = {});

struct ClosedPipeResult {
    bool signalled = false;
    int signal = 0;
    int exitCode = -1;
    QByteArray err;
};

// Runs the tool with no arguments, its standard output a pipe whose reading
// end is already closed; with ignoreSigpipe it starts with SIGPIPE ignored,
// as some shells and services start their children.
ClosedPipeResult RunCliIntoClosedPipe(const QByteArray& input, bool ignoreSigpipe);

// Printable bytes for failure messages.
std::ostream& operator<<(std::ostream& os, const QByteArray& bytes);
