// SPDX-License-Identifier: MIT
#include "cli_process.h"

#include <QProcess>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

CliResult RunCli(const QStringList& arguments, const QByteArray& input) {
    return RunProgram(QStringLiteral(LUMORRA_CLI_PATH), arguments, input);
}

// On a failure the caller still gets a result, with exitCode left at -1 and both outputs empty,
// because ADD_FAILURE records the error without stopping the test.
CliResult RunProgram(const QString& program, const QStringList& arguments,
                     const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    CliResult result;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " did not start";
        return result;
    }
    process.write(input);
    // The tool sees the end of its input only once this channel closes; without it, a tool that
    // reads to the end would wait forever.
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

ClosedPipeResult RunCliIntoClosedPipe(const QByteArray& input, bool ignoreSigpipe) {
    ClosedPipeResult result;
    int output[2];
    int error[2];
    int in[2];
    if (pipe(output) != 0 || pipe(error) != 0 || pipe(in) != 0) {
        ADD_FAILURE() << "no pipes";
        return result;
    }
    // Closed before the fork so that the child inherits no reading end either; with one left open,
    // its writes would succeed into the pipe's buffer.
    close(output[0]); // nobody will read the output
    const pid_t child = fork();
    if (child == 0) {
        // Set explicitly both ways, since an ignored signal stays ignored across execl and the
        // test runner's own setting would otherwise leak in.
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        dup2(in[0], 0);
        dup2(output[1], 1);
        dup2(error[1], 2);
        // The copies on 0, 1 and 2 remain. Keeping in[1] would make the child a writer of its own
        // input, which would then never end.
        for (const int fd : {in[0], in[1], output[1], error[0], error[1]})
            close(fd);
        execl(LUMORRA_CLI_PATH, LUMORRA_CLI_PATH, static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // While the parent holds error[1], the read loop below can't reach end of file.
    for (const int fd : {in[0], output[1], error[1]})
        close(fd);
    // The input fits in the pipe's buffer, and the tool reads it all first.
    const auto written = write(in[1], input.constData(), static_cast<std::size_t>(input.size()));
    close(in[1]);
    if (written != input.size())
        ADD_FAILURE() << "input not written";
    char buffer[4096];
    // Drained before waitpid, so a child with much to say can't block on a full pipe while the
    // parent waits for it.
    for (ssize_t n; (n = read(error[0], buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, n);
    close(error[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The two outcomes exclude each other: a signalled child leaves exitCode at -1, and a normal
    // exit leaves signal at 0.
    result.signalled = WIFSIGNALED(status);
    result.signal = result.signalled ? WTERMSIG(status) : 0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void ExpectUsageError(const QStringList& arguments, const QByteArray& fragment) {
    const CliResult result = RunCli(arguments, "abc");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith("lumorra-cli: ")) << result.err;
    EXPECT_TRUE(result.err.contains(fragment)) << result.err;
}
