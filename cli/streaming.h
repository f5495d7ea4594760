// SPDX-License-Identifier: MIT
// The default mode in pieces: the text is read twice, once to check it
// (valid UTF-8, every read successful) and count its characters, then again
// to write its fade chunk by chunk into buffers that are reused, so the
// output never exists whole. Nothing goes out before the whole text has
// been checked, which bad input requires, and the fades that step along the
// text need its length before the first colour.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumorra {
class RandomSource;
}

namespace cli {

struct Settings;

// Where the text comes from, read from the start for each pass.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Reads up to size bytes; 0 at the end. Throws an input Failure when a
    // read fails.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // Back to the start of the text for the second pass.
    virtual void rewind() = 0;
    // The text as messages name it.
    virtual std::string name() const = 0;
};

// FILE, or standard input for an empty path. A regular file is read again
// for the second pass, so its size costs no memory; anything else (a pipe,
// a terminal, a device) cannot be read twice and is kept in memory as it
// arrives, as the UTF-8 it is. Throws an input Failure when it cannot be
// opened.
std::unique_ptr<TextSource> openInput(const std::string& path);

// Bytes already in memory.
class MemorySource : public TextSource {
public:
    explicit MemorySource(std::string bytes, std::string name = "standard input")
        : bytes_(std::move(bytes)), name_(std::move(name)) {}
    std::size_t read(char* buffer, std::size_t size) override;
    void rewind() override { offset_ = 0; }
    std::string name() const override { return name_; }

private:
    std::string bytes_;
    std::string name_;
    std::size_t offset_ = 0;
};

// Input bytes read at a time; the output of one piece is written before
// the next is read. Small, so that a piece's output (some 28 times its
// bytes as FONT tags) stays in the cache and the buffer's pages are touched
// once: with 32 KiB the tool took half as long again.
inline constexpr std::size_t kChunkBytes = 8 * 1024;

struct Generated {
    std::size_t charactersIn = 0;  // as the fade counts them
    std::size_t charactersOut = 0; // code points written; counted for --stats
    std::size_t tags = 0;
    bool declined = false; // a Middle Fade too long for the text
    std::string fitted;    // with --max-length: what it chose
};

// The fade of a whole text: each frame of its animation in turn, or the one
// still fade, handed to frame as UTF-8; charactersIn as given.
Generated fadeFrames(const Settings& settings, std::u16string_view text,
                     lumorra::RandomSource& random,
                     const std::function<void(std::string_view)>& frame, Generated result = {});

// Frames as the YAML animation list of tab-list and scoreboard plugins: the
// head, and each frame's line.
std::string yamlAnimationHead(int interval);
std::string yamlFrame(std::string_view frame);

// Checks the whole text, then hands the output to write in pieces. Throws
// an input Failure for bad input before the first piece.
Generated generateInPieces(const Settings& settings, TextSource& source,
                           lumorra::RandomSource& random,
                           const std::function<void(std::string_view)>& write,
                           std::size_t chunkBytes = kChunkBytes);

} // namespace cli
