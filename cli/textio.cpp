// SPDX-License-Identifier: MIT
#include "textio.h"

#include "failure.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Keeps a leading byte order mark as a character: the text is taken as it
// stands. Stateless, so a sequence cut short at the end counts as an error.
QStringDecoder utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                    QStringDecoder::Flag::Stateless);
}

qsizetype utf8Length(char32_t codePoint) {
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

QByteArray readAll(const QString& path) {
    QFile file;
    const bool opened = path.isEmpty() ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    const QString name = path.isEmpty() ? QStringLiteral("standard input") : path;
    if (!opened)
        failInput(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failInput(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    return bytes;
}

} // namespace

qsizetype firstBadByte(QByteArrayView bytes) {
    QStringDecoder decoder = utf8Decoder();
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return -1;
    // Everything before the first replacement that the input did not spell
    // out itself decoded cleanly, so its UTF-8 length is the offset.
    static constexpr char kSpelledReplacement[] = "\xEF\xBF\xBD";
    qsizetype offset = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (codePoint == kReplacement && !bytes.sliced(offset).startsWith(kSpelledReplacement))
            return offset;
        offset += utf8Length(codePoint);
    }
    return offset; // a sequence cut short at the end
}

QString readText(const QString& path) {
    const QByteArray bytes = readAll(path);
    QStringDecoder decoder = utf8Decoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        failInput(QStringLiteral("%1 is not valid UTF-8: bad byte at offset %2")
                      .arg(path.isEmpty() ? QStringLiteral("standard input") : path)
                      .arg(firstBadByte(bytes)));
    return text;
}

std::u16string_view engineText(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QByteArray toUtf8(std::u16string_view text) {
    QStringEncoder encoder(QStringEncoder::Utf8);
    return encoder.encode(QStringView(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<QString> writeOutput(const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::size_t codePoints(const QByteArray& utf8) {
    // Every byte but a continuation byte starts a code point.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

} // namespace cli
