// SPDX-License-Identifier: MIT
#include "textio.h"

#include "failure.h"
#include "text/utf.h"

#include <unicode/utf8.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

// Returns where the offending sequence starts, not where decoding stopped: a lone E2 82 after one
// ASCII letter gives 1. Empty input gives -1.
std::ptrdiff_t firstBadByte(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::ptrdiff_t>(bytes.size());
    std::ptrdiff_t at = 0;
    while (at < length) {
        // Eight ASCII bytes at a time: most text is mostly ASCII.
        while (length - at >= 8) {
            std::uint64_t word;
            // Copied rather than cast, because the position may not be aligned for a 64-bit read.
            // The mask is the same in each byte, so byte order does not matter.
            std::memcpy(&word, data + at, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            at += 8;
        }
        if (at >= length)
            break;
        // U8_NEXT moves the position past what it decodes, so the start is kept for the result.
        const std::ptrdiff_t start = at;
        UChar32 c;
        U8_NEXT(data, at, length, c);
        if (c < 0)
            return start;
    }
    return -1;
}

InputFile::InputFile(const std::string& path)
    : name_(path.empty() ? std::string("standard input") : path) {
    if (path.empty()) {
        // Standard input is borrowed: owned_ stays false and the destructor leaves the descriptor
        // open.
        fd_ = STDIN_FILENO;
        return;
    }
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        fail(errno);
    owned_ = true;
    // A folder opens for reading, but it holds no text.
    struct stat status {};
    // Only a definite answer that this is a directory rejects it; when fstat itself fails, later
    // reads report their own errors.
    if (fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode))
        failInput("cannot read " + name_ + ": file to open is a directory");
}

InputFile::~InputFile() {
    if (owned_)
        ::close(fd_);
}

// May return fewer bytes than asked for before the end, as pipes do, so callers must loop until 0.
// A call interrupted by a signal is repeated.
std::size_t InputFile::read(char* buffer, std::size_t size) {
    ssize_t got;
    do {
        got = ::read(fd_, buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        fail(errno);
    return static_cast<std::size_t>(got);
}

void InputFile::fail(int error) const {
    failInput("cannot read " + name_ + ": " + systemError(error));
}

void failInvalidUtf8(const std::string& name, std::size_t offset) {
    failInput(name + " is not valid UTF-8: bad byte at offset " + std::to_string(offset));
}

namespace {

std::string readAll(InputFile& file) {
    std::string bytes;
    constexpr std::size_t kBlock = 64 * 1024;
    for (;;) {
        const std::size_t size = bytes.size();
        bytes.resize(size + kBlock);
        const std::size_t got = file.read(bytes.data() + size, kBlock);
        bytes.resize(size + got);
        if (got == 0)
            return bytes;
    }
}

} // namespace

std::string readBytes(const std::string& path) {
    InputFile file(path);
    return readAll(file);
}

std::u16string readText(const std::string& path) {
    InputFile file(path);
    const std::string bytes = readAll(file);
    if (const std::ptrdiff_t bad = firstBadByte(bytes); bad >= 0)
        failInvalidUtf8(file.name(), static_cast<std::size_t>(bad));
    // A leading byte order mark stays a character: the text is taken as
    // it stands.
    return lumorra::ToUtf16(bytes);
}

void writeStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw Failure{kUnreadableInput, "cannot write standard output: " + systemError(errno)};
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string systemError(int error) {
    // The system's messages (a missing file, a full disk) in the user's
    // language: the one thing the locale changes here, so it is read only
    // when one is needed, not by every run.
    static const bool localized = std::setlocale(LC_ALL, "") != nullptr;
    (void)localized;
    return std::strerror(error);
}

} // namespace cli
