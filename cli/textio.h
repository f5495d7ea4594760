// SPDX-License-Identifier: MIT
// Text in and out of the tool: UTF-8 bytes on the outside, the engine's
// UTF-16 on the inside, files and descriptors through POSIX calls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// Offset of the first byte that does not belong to valid UTF-8, or -1.
std::ptrdiff_t firstBadByte(std::string_view bytes);

// FILE, or standard input for an empty path, open for reading. Throws an
// input Failure when it cannot be opened or read.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int descriptor() const { return fd_; }
    // The text as messages name it.
    const std::string& name() const { return name_; }
    // Reads up to size bytes; 0 at the end.
    std::size_t read(char* buffer, std::size_t size);
    // Throws an input Failure that names the file and the error.
    [[noreturn]] void fail(int error) const;

private:
    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
};

// The bytes of the file, or of standard input for an empty path. Throws an
// input Failure when it cannot be read.
std::string readBytes(const std::string& path);

// The text of the file, or of standard input for an empty path, as the
// engine takes it. Throws an input Failure when it cannot be read or is not
// valid UTF-8.
std::u16string readText(const std::string& path);

// Writes all bytes to standard output; throws a Failure that says why not.
void writeStandardOutput(std::string_view bytes);

// The error's text, as the C library words it.
std::string systemError(int error);

// The Failure for text that is not valid UTF-8.
[[noreturn]] void failInvalidUtf8(const std::string& name, std::size_t offset);

} // namespace cli
