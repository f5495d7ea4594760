// SPDX-License-Identifier: MIT
#include "cli_process.h"

#include <QProcess>

#include <gtest/gtest.h>

CliResult RunCli(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(LUMORRA_CLI_PATH), arguments);
    CliResult result;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "lumorra-cli did not start";
        return result;
    }
    process.write(input);
    process.closeWriteChannel();
    // No time limit of our own: the test runner's timeout catches a hang.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "lumorra-cli did not exit normally";
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

std::ostream& operator<<(std::ostream& os, const QByteArray& bytes) {
    return os << '"' << bytes.toStdString() << '"';
}
