// SPDX-License-Identifier: MIT
#include "streaming.h"

#include "failure.h"
#include "fit.h"
#include "formats/stream.h"
#include "options.h"
#include "text/utf.h"
#include "textio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

class FileSource : public TextSource {
public:
    explicit FileSource(const std::string& path) : file_(path) {
        const int fd = file_.descriptor();
        // A file that gives no size (as those in /proc) makes its text as it
        // is read and could give another the second time.
        struct stat status {};
        regular_ = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
        // Standard input may be a file that someone has read part of
        // already; the text starts where it stands.
        start_ = regular_ ? lseek(fd, 0, SEEK_CUR) : -1;
        regular_ = start_ >= 0;
    }

    std::size_t read(char* buffer, std::size_t size) override {
        if (!firstPassDone_) {
            const std::size_t got = file_.read(buffer, size);
            if (!regular_)
                keep(buffer, got);
            length_ += got;
            return got;
        }
        if (!regular_) {
            const std::size_t block = offset_ / kBlockBytes;
            if (block >= kept_.size())
                return 0;
            const std::size_t at = offset_ % kBlockBytes;
            const std::size_t got = std::min(size, kept_[block].size() - at);
            std::memcpy(buffer, kept_[block].data() + at, got);
            offset_ += got;
            return got;
        }
        // Only as far as the text that was checked.
        const std::size_t wanted = std::min(size, length_ - offset_);
        if (wanted == 0)
            return 0;
        ssize_t got;
        do {
            got = pread(file_.descriptor(), buffer, wanted, start_ + static_cast<off_t>(offset_));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            file_.fail(errno);
        if (got == 0)
            failInput("cannot read " + name() + ": it got shorter while it was read");
        offset_ += static_cast<std::size_t>(got);
        return static_cast<std::size_t>(got);
    }

    void rewind() override {
        firstPassDone_ = true;
        offset_ = 0;
    }

    std::string name() const override { return file_.name(); }

private:
    // Kept input goes into blocks of one size, so it is never copied to
    // grow and costs hardly more than its own length.
    static constexpr std::size_t kBlockBytes = 1 << 20;

    void keep(const char* bytes, std::size_t size) {
        while (size > 0) {
            if (kept_.empty() || kept_.back().size() == kBlockBytes) {
                kept_.emplace_back();
                kept_.back().reserve(kBlockBytes);
            }
            const std::size_t room = std::min(size, kBlockBytes - kept_.back().size());
            kept_.back().append(bytes, room);
            bytes += room;
            size -= room;
        }
    }

    InputFile file_;
    bool regular_ = false;
    off_t start_ = -1;
    bool firstPassDone_ = false;
    std::size_t length_ = 0;
    std::size_t offset_ = 0;
    std::vector<std::string> kept_;
};

// The first pass: checks that the text is UTF-8 and counts its characters.
std::size_t checkAndCount(TextSource& source, bool graphemes, std::size_t chunkBytes) {
    lumorra::CharacterCounter counter(graphemes);
    std::string buffer(chunkBytes, '\0');
    std::string pending;
    std::size_t checked = 0;
    const auto check = [&](std::string_view bytes) {
        if (const std::ptrdiff_t bad = firstBadByte(bytes); bad >= 0)
            failInvalidUtf8(source.name(), checked + static_cast<std::size_t>(bad));
        counter.Add(bytes);
        checked += bytes.size();
    };
    for (;;) {
        const std::size_t got = source.read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        std::string_view bytes(buffer.data(), got);
        if (!pending.empty()) {
            pending.append(bytes);
            bytes = pending;
        }
        const std::size_t whole = lumorra::WholeCodePointsEnd(bytes);
        check(bytes.substr(0, whole));
        std::string rest(bytes.substr(whole));
        pending.swap(rest);
    }
    // A sequence cut short at the very end.
    if (!pending.empty())
        check(pending);
    return counter.Finish();
}

std::size_t codePointsIn(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// The modes that lay the text out on lines need all of it at once (the
// longest line, the number of lines) before the first colour, and frames
// fade the same text again and again.
Generated generateWhole(const Settings& settings, TextSource& source, lumorra::RandomSource& random,
                        const std::function<void(std::string_view)>& write, Generated result,
                        std::size_t chunkBytes) {
    std::string bytes;
    for (;;) {
        const std::size_t size = bytes.size();
        bytes.resize(size + chunkBytes);
        const std::size_t got = source.read(bytes.data() + size, chunkBytes);
        bytes.resize(size + got);
        if (got == 0)
            break;
    }
    const auto handOn = [&](std::string_view out) {
        if (settings.stats)
            result.charactersOut += codePointsIn(out);
        if (!out.empty())
            write(out);
    };
    const std::u16string text = lumorra::ToUtf16(bytes);
    Generated made;
    if (settings.maxLength) {
        // Nothing goes out before the output is known to fit.
        lumorra::FadeOutput output;
        lumorra::Generate(text, settings.fade, random, output);
        const lumorra::FitResult fit =
            lumorra::FitOutput(text, settings.fade, output, *settings.maxLength);
        const std::string said = lumorra::DescribeFit(fit, *settings.maxLength);
        if (!fit.fits)
            throw Failure{kNothingFits, said};
        handOn(lumorra::ToUtf8(fit.markup));
        made = result;
        made.tags = fit.tags;
        made.fitted = said;
        made.declined = settings.fade.method == lumorra::Method::kMiddleFade && !text.empty() &&
                        output.colors.codes.empty();
    } else if (!settings.fade.animation.Moving()) {
        made = fadeFrames(settings, text, random, handOn, result);
    } else {
        if (settings.framesAsYaml)
            handOn(yamlAnimationHead(settings.interval));
        // Each frame ends in its separator, as find's -print0 and grep's -z
        // end theirs.
        const char end = settings.nulAfterFrames ? '\0' : '\n';
        made = fadeFrames(
            settings, text, random,
            [&](std::string_view frame) {
                if (settings.framesAsYaml) {
                    handOn(yamlFrame(frame));
                } else {
                    handOn(frame);
                    handOn(std::string_view(&end, 1));
                }
            },
            result);
    }
    made.charactersOut = result.charactersOut;
    return made;
}

// A double-quoted YAML scalar: the escapes YAML 1.1 and 1.2 share for the
// quote, the backslash and what may not stand printed (C0 and C1 controls,
// DEL, the line and paragraph separators, the byte order mark). Written
// here rather than with a YAML library, which the tool would load for one
// kind of scalar; the frame check reads the result with PyYAML.
std::string yamlQuoted(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto escapeUnit = [&](unsigned unit) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[unit >> shift & 0xF];
        };
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            escapeUnit(static_cast<unsigned char>(utf8[++i]));
        } else if (byte == 0xE2 && utf8.substr(i + 1, 1) == "\x80" && i + 2 < utf8.size() &&
                   (utf8[i + 2] == '\xA8' || utf8[i + 2] == '\xA9')) {
            escapeUnit(0x2000 | (static_cast<unsigned char>(utf8[i + 2]) & 0x3F));
            i += 2;
        } else if (utf8.substr(i, 3) == "\xEF\xBB\xBF") {
            escapeUnit(0xFEFF);
            i += 2;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + '"';
}

} // namespace

Generated fadeFrames(const Settings& settings, std::u16string_view text,
                     lumorra::RandomSource& random,
                     const std::function<void(std::string_view)>& frame, Generated result) {
    lumorra::FadeSettings fade = settings.fade;
    const std::size_t frames = std::max<std::size_t>(fade.animation.frames, 1);
    lumorra::FadeOutput output;
    for (std::size_t k = 0; k < frames; ++k) {
        fade.animation.frame = k;
        lumorra::Generate(text, fade, random, output);
        frame(lumorra::ToUtf8(output.markup));
        result.tags += output.tags;
    }
    result.declined = settings.fade.method == lumorra::Method::kMiddleFade && !text.empty() &&
                      output.colors.codes.empty();
    return result;
}

std::string yamlAnimationHead(int interval) {
    return "fade:\n  change-interval: " + std::to_string(interval) + "\n  texts:\n";
}

std::string yamlFrame(std::string_view frame) {
    return "    - " + yamlQuoted(frame) + '\n';
}

std::unique_ptr<TextSource> openInput(const std::string& path) {
    return std::make_unique<FileSource>(path);
}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
    const std::size_t got = std::min(size, bytes_.size() - offset_);
    std::memcpy(buffer, bytes_.data() + offset_, got);
    offset_ += got;
    return got;
}

Generated generateInPieces(const Settings& settings, TextSource& source,
                           lumorra::RandomSource& random,
                           const std::function<void(std::string_view)>& write,
                           std::size_t chunkBytes) {
    Generated result;
    result.charactersIn = checkAndCount(source, settings.fade.graphemes, chunkBytes);
    source.rewind();
    // Kept text is found in the whole text, a match may span any pieces.
    if (settings.fade.lines.mode != lumorra::LineMode::kAlong || settings.fade.animation.Moving() ||
        !settings.fade.keep.empty() || settings.maxLength)
        return generateWhole(settings, source, random, write, result, chunkBytes);

    lumorra::FadeStream stream(settings.fade, result.charactersIn, random);
    std::string buffer(chunkBytes, '\0');
    const auto handOn = [&](std::string_view out) {
        if (settings.stats)
            result.charactersOut += codePointsIn(out);
        if (!out.empty())
            write(out);
    };
    for (;;) {
        const std::size_t got = source.read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        handOn(stream.Write(std::string_view(buffer.data(), got)));
    }
    handOn(stream.Finish());
    result.tags = stream.Tags();
    result.declined = settings.fade.method == lumorra::Method::kMiddleFade &&
                      result.charactersIn > 0 && stream.Bare();
    return result;
}

} // namespace cli
