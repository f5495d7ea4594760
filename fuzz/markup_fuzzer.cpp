// SPDX-License-Identifier: MIT
// Fuzz target for the markup reader. Arbitrary bytes become a markup text
// (lone surrogates and NULs included, or built from pieces of tags so that
// the parser goes deep), markup made by the fade engine, or a legacy colour
// value; what comes back is checked against what must hold whatever the page,
// and the process aborts when it does not.
//
// Input layout: byte 0 picks the mode (low two bits), the rest is its input.
//   0  wide text: pairs of bytes as little-endian units
//   1  pieced text: a byte below 0x80 is that unit, 0x80..0x8F a surrogate or
//      an awkward character, any higher byte one of the tag pieces below
//   2  generated: byte 1 method (low two bits) and text coding (bit 2),
//      bytes 2..7 start and end colour, then the text, narrow (one byte per
//      unit, 0xF0..0xF7 standing for surrogates) or wide
//   3  a legacy colour value, as UTF-8 bytes (not necessarily valid)
#include "check.h"
#include "fade.h"
#include "preview.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using lumorra::PreviewRun;

constexpr std::uint32_t kMaxRgb = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// The engine is never given more than this many units.
constexpr std::size_t kMaxTextUnits = 32767;

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A valid surrogate pair is one character; anything else is one unit.
std::size_t Width(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && IsHigh(text[i]) && IsLow(text[i + 1]) ? 2 : 1;
}

constexpr std::array<char16_t, 8> kSurrogates = {0xD83D, 0xD800, 0xDBFF, 0xD834,
                                                 0xDE00, 0xDC00, 0xDFFF, 0xDD1E};

// Characters that parsers and terminals treat specially.
constexpr std::array<char16_t, 8> kAwkward = {0x00A0, 0xFFFD, 0x2028, 0xFEFF,
                                              0x0085, 0x009B, 0x001B, 0x000C};

// Pieces of markup, one mutation away from each other, that reach the tree
// builder's odder corners: tables, foreign content, raw text, comments.
// make-markup-seeds.py reads this list: one piece a line.
constexpr auto kPieces = std::to_array<std::u16string_view>({
    u"<font color=",
    u"</font>",
    u"<FONT COLOR=#",
    u"</FONT>",
    u"<font color=\"",
    u"<font color='",
    u"<font>",
    u"&amp;",
    u"&lt;",
    u"&gt;",
    u"&nbsp;",
    u"&nbsp",
    u"&#",
    u"&#x",
    u"&#0;",
    u"&#x1b;",
    u"&#xD800;",
    u"&#x110000;",
    u"<br>",
    u"</br>",
    u"<br/>",
    u"<pre>",
    u"</pre>",
    u"<listing>",
    u"<xmp>",
    u"</xmp>",
    u"<plaintext>",
    u"<table>",
    u"</table>",
    u"<tr>",
    u"<td>",
    u"<th>",
    u"</td>",
    u"<caption>",
    u"<tbody>",
    u"<colgroup>",
    u"<!--",
    u"-->",
    u"--!>",
    u"<!-->",
    u"<!DOCTYPE html>",
    u"<?x>",
    u"<![CDATA[",
    u"]]>",
    u"<p>",
    u"</p>",
    u"<div>",
    u"</div>",
    u"<span>",
    u"<b>",
    u"</b>",
    u"<i>",
    u"<a href=x>",
    u"</a>",
    u"<nobr>",
    u"<li>",
    u"<ul>",
    u"<dl><dt>",
    u"<h1>",
    u"<hr>",
    u"<button>",
    u"<mark>",
    u"<body text=",
    u"<body>",
    u"</body>",
    u"<html>",
    u"</html>",
    u"<head>",
    u"<frameset>",
    u"<title>",
    u"</title>",
    u"<script>",
    u"</script>",
    u"<style>",
    u"</style>",
    u"<textarea>",
    u"<noscript>",
    u"<iframe>",
    u"<template>",
    u"</template>",
    u"<select>",
    u"<option>",
    u"<span hidden>",
    u"<ruby><rp>",
    u"<object>",
    u"<form>",
    u"<svg>",
    u"</svg>",
    u"<math>",
    u"<mi>",
    u"<foreignObject>",
    u"<desc>",
    u"<svg><title>",
    u"<image>",
    u"<font color=red>",
    u"<font color=#ff0000>",
    u"<font color=transparent>",
    u"<font color=\"\">",
    u"<font color=\U0001F600>",
    u" color=",
    u"red",
    u"#",
    u"=",
    u">",
    u"/>",
    u"\"",
    u"'",
    u"\r\n",
    u"\r",
    u"\t",
    u"  ",
    u"\u00A0",
});
static_assert(kPieces.size() <= 0x70, "piece bytes run from 0x90 to 0xFF");

std::u16string WideText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size && text.size() < kMaxTextUnits; i += 2)
        text += static_cast<char16_t>(data[i] | (unsigned{data[i + 1]} << 8));
    return text;
}

std::u16string NarrowText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size && text.size() < kMaxTextUnits; ++i) {
        const std::uint8_t byte = data[i];
        text += byte >= 0xF0 && byte <= 0xF7 ? kSurrogates[byte - 0xF0] : char16_t{byte};
    }
    return text;
}

std::u16string PiecedText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte < 0x80)
            text += char16_t{byte};
        else if (byte < 0x88)
            text += kSurrogates[byte - 0x80];
        else if (byte < 0x90)
            text += kAwkward[byte - 0x88];
        else
            text += kPieces[(byte - 0x90u) % kPieces.size()];
    }
    return text;
}

// ---- what every reading must look like -------------------------------------

using Unit = std::pair<char16_t, std::uint32_t>;

std::vector<Unit> Units(const std::vector<PreviewRun>& runs) {
    std::vector<Unit> units;
    for (const PreviewRun& run : runs)
        for (const char16_t c : run.text)
            units.emplace_back(c, run.rgb);
    return units;
}

void CheckRuns(const std::vector<PreviewRun>& runs) {
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const std::u16string& text = runs[k].text;
        CHECK(!text.empty());
        CHECK(runs[k].rgb <= kMaxRgb);
        CHECK(k == 0 || runs[k].rgb != runs[k - 1].rgb || runs[k].styles != runs[k - 1].styles);
        // Page text is Unicode: every surrogate in a pair. A carriage return
        // never survives the parser's line-end rule.
        for (std::size_t i = 0; i < text.size(); i += Width(text, i)) {
            CHECK(Width(text, i) == 2 || (!IsHigh(text[i]) && !IsLow(text[i])));
            CHECK(text[i] != u'\r');
        }
    }
}

char32_t CodePoint(std::u16string_view text, std::size_t i) {
    if (Width(text, i) == 2)
        return 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    return text[i];
}

// Characters that the parser reads as U+FFFD when they stand in the markup
// as they are, though a browser keeps them: controls other than white space
// (NUL aside, which is dropped) and noncharacters. A character reference
// gives them as they are.
bool IsReplacedWhenRaw(char32_t c) {
    return (c != 0 && c < 0x20 && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r') ||
           (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The units with every such character, and U+FFFD itself, as one U+FFFD: a
// reading that keeps them and one that replaces them compare equal.
std::vector<Unit> Canonical(const std::vector<Unit>& units) {
    std::u16string text;
    for (const Unit& unit : units)
        text += unit.first;
    std::vector<Unit> out;
    for (std::size_t i = 0; i < text.size(); i += Width(text, i)) {
        const char32_t c = CodePoint(text, i);
        if (c == 0xFFFD || IsReplacedWhenRaw(c)) {
            out.emplace_back(char16_t{0xFFFD}, units[i].second);
        } else {
            for (std::size_t k = 0; k < Width(text, i); ++k)
                out.push_back(units[i + k]);
        }
    }
    return out;
}

// The reading written back as one pre-formatted block, every run in a FONT
// of its own colour; a page that shows exactly the same.
std::u16string AsPreformatted(const std::vector<PreviewRun>& runs) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string markup = u"<pre>";
    for (const PreviewRun& run : runs) {
        markup += u"<font color=#";
        for (int shift = 20; shift >= 0; shift -= 4)
            markup += kHex[(run.rgb >> shift) & 0xF];
        markup += u'>';
        const std::u16string& text = run.text;
        for (std::size_t i = 0; i < text.size(); i += Width(text, i)) {
            const char32_t c = CodePoint(text, i);
            if (c == u'<') {
                markup += u"&lt;";
            } else if (c == u'&') {
                markup += u"&amp;";
            } else if (c == u'\n') {
                // A line feed right after <pre> would be dropped; a BR is not.
                markup += u"<br>";
            } else if (IsReplacedWhenRaw(c)) {
                markup += u"&#x";
                for (int shift = 20; shift >= 0; shift -= 4)
                    markup += kHex[(c >> shift) & 0xF];
                markup += u';';
            } else {
                markup += text.substr(i, Width(text, i));
            }
        }
        markup += u"</font>";
    }
    return markup + u"</pre>";
}

void CheckReadsBack(const std::vector<PreviewRun>& runs) {
    std::vector<Unit> expected = Units(runs);
    // A NUL is dropped by a second reading, so it cannot be written back.
    if (std::any_of(expected.begin(), expected.end(), [](const Unit& u) { return u.first == 0; }))
        return;
    // A line break at the very end opens no line: the first reading kept
    // only what stood before the last one.
    if (!expected.empty() && expected.back().first == u'\n')
        expected.pop_back();
    CHECK(Units(lumorra::ReadMarkup(AsPreformatted(runs))) == expected);
}

// The code points of UTF-8 known to be well formed.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            least = 0x10000;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > text.size())
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool IsShown(char32_t c) {
    return c >= 0x20 ? (c < 0x7F || c > 0x9F) : (c == u'\n' || c == u'\t');
}

// Each run comes out as its colour escape and then its text, with every
// control character that a terminal would obey left out; nothing but the
// colour escapes and the final reset carries an ESC.
void CheckAnsi(const std::vector<PreviewRun>& runs) {
    const std::string out = lumorra::RenderAnsi(runs);
    constexpr std::string_view kReset = "\x1b[0m\n";
    CHECK(out.size() >= kReset.size() && out.ends_with(kReset));
    std::string_view rest(out.data(), out.size() - kReset.size());
    lumorra::Styles shown;
    for (const PreviewRun& run : runs) {
        // A change of styles comes first, each style set on or off.
        if (run.styles != shown) {
            shown = run.styles;
            const std::string styles =
                std::string("\x1b[") + (shown.bold ? "1" : "22") + (shown.italic ? ";3" : ";23") +
                (shown.underline ? ";4" : ";24") + (shown.strikethrough ? ";9m" : ";29m");
            CHECK(rest.starts_with(styles));
            rest.remove_prefix(styles.size());
        }
        const std::string escape = "\x1b[38;2;" + std::to_string(run.rgb >> 16) + ';' +
                                   std::to_string(run.rgb >> 8 & 0xFF) + ';' +
                                   std::to_string(run.rgb & 0xFF) + 'm';
        CHECK(rest.starts_with(escape));
        rest.remove_prefix(escape.size());
        const std::size_t next = std::min(rest.find('\x1b'), rest.size());
        const std::string_view shown = rest.substr(0, next);
        rest.remove_prefix(next);

        // Well-formed UTF-8 with no control character, C1 ones included.
        CHECK(IsValidUtf8(shown));
        const std::u32string points = DecodeUtf8(shown);
        CHECK(std::all_of(points.begin(), points.end(), IsShown));

        // Nothing shown is lost: the text less its control characters, with
        // a lone surrogate as U+FFFD.
        std::u32string expected;
        for (std::size_t i = 0; i < run.text.size(); i += Width(run.text, i)) {
            const char16_t unit = run.text[i];
            char32_t c = unit;
            if (Width(run.text, i) == 2)
                c = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (run.text[i + 1] - 0xDC00);
            else if (IsHigh(unit) || IsLow(unit))
                c = 0xFFFD;
            if (IsShown(c))
                expected += c;
        }
        CHECK(points == expected);
    }
    CHECK(rest.empty());
}

// What a page shows for a text in which every character has a colour of its
// own and no character is markup: NULs dropped, lone surrogates as U+FFFD,
// each stretch of white space one space in the colour of its first
// character, none at either end. Nothing for a text with a form feed, which
// browsers do not agree on. Compare it in Canonical form.
std::optional<std::vector<Unit>> Collapsed(std::u16string_view text,
                                           const std::vector<std::uint32_t>& colors) {
    std::vector<Unit> units;
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); i += Width(text, i), ++k) {
        const char16_t c = text[i];
        const std::uint32_t rgb = colors[k];
        if (c == u'\f')
            return std::nullopt;
        if (c == 0)
            continue;
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            if (!units.empty() && units.back().first != u' ')
                units.emplace_back(u' ', rgb);
        } else if (Width(text, i) == 2) {
            units.emplace_back(c, rgb);
            units.emplace_back(text[i + 1], rgb);
        } else {
            units.emplace_back(IsHigh(c) || IsLow(c) ? char16_t{0xFFFD} : c, rgb);
        }
    }
    if (!units.empty() && units.back().first == u' ')
        units.pop_back();
    return units;
}

std::vector<PreviewRun> ReadAndCheck(std::u16string_view markup) {
    const std::vector<PreviewRun> runs = lumorra::ReadMarkup(markup);
    CheckRuns(runs);
    CheckReadsBack(runs);
    CheckAnsi(runs);
    return runs;
}

// What a page shows for a text after a PLAINTEXT start tag, where nothing is
// markup any more: every character as it is, line ends as one line feed, a
// NUL as U+FFFD, in black, less one line feed at the very end. Nothing for a
// text with a form feed. Compare it in Canonical form.
std::optional<std::vector<Unit>> AsPlainText(std::u16string_view text) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size(); i += Width(text, i)) {
        const char16_t c = text[i];
        if (c == u'\f')
            return std::nullopt;
        if (c == u'\r') {
            units.emplace_back(u'\n', kBlack);
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == 0 || (Width(text, i) == 1 && (IsHigh(c) || IsLow(c)))) {
            units.emplace_back(char16_t{0xFFFD}, kBlack);
        } else {
            for (std::size_t k = 0; k < Width(text, i); ++k)
                units.emplace_back(text[i + k], kBlack);
        }
    }
    if (!units.empty() && units.back().first == u'\n')
        units.pop_back();
    return units;
}

void CheckMarkup(std::u16string_view markup) {
    const std::vector<PreviewRun> runs = ReadAndCheck(markup);
    // Behind PLAINTEXT the same text is no markup at all, however deep.
    if (const auto expected = AsPlainText(markup))
        CHECK(Canonical(Units(ReadAndCheck(u"<plaintext>" + std::u16string(markup)))) ==
              Canonical(*expected));
    // Without '<' or '&' a text holds no markup at all: it is shown as it
    // is, collapsed, in black.
    if (markup.find_first_of(u"<&") == std::u16string_view::npos) {
        const std::vector<std::uint32_t> black(markup.size(), kBlack);
        if (const auto expected = Collapsed(markup, black))
            CHECK(Canonical(Units(runs)) == Canonical(*expected));
    }
    // The terminal gets nothing to obey from a raw text either.
    CheckAnsi({PreviewRun{std::u16string(markup), 0x123456}});
}

// ---- markup of the fade engine ---------------------------------------------

// The codes of markup that has one FONT tag per character of the text.
std::vector<std::u16string_view> Codes(std::u16string_view markup, std::u16string_view text) {
    constexpr std::u16string_view kOpen = u"<FONT COLOR=#";
    constexpr std::u16string_view kClose = u"</FONT>";
    std::vector<std::u16string_view> codes;
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); i += Width(text, i)) {
        CHECK(markup.substr(at, kOpen.size()) == kOpen);
        at += kOpen.size();
        const std::size_t close = markup.find(u'>', at);
        CHECK(close != std::u16string_view::npos);
        codes.push_back(markup.substr(at, close - at));
        at = close + 1 + Width(text, i);
        CHECK(markup.substr(at, kClose.size()) == kClose);
        at += kClose.size();
    }
    CHECK(at == markup.size());
    return codes;
}

void CheckGenerated(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    std::uint32_t colors[2] = {};
    for (std::size_t i = 1; i < 7 && i < size; ++i)
        colors[(i - 1) / 3] |= std::uint32_t{data[i]} << (8 * ((i - 1) % 3));
    const std::size_t skip = std::min<std::size_t>(size, 7);
    const std::u16string text = (choice & 4) != 0 ? NarrowText(data + skip, size - skip)
                                                  : WideText(data + skip, size - skip);
    if (text.empty())
        return;

    // Only methods that surely write a tag per character; the Middle Fade
    // does so at 50 % once there are two characters.
    std::u16string_view method = lumorra::kMethodNames[choice & 3];
    if (method == lumorra::kMiddleFade && lumorra::CharacterCount(text) < 2)
        method = lumorra::kOriginalFade;
    lumorra::RandomSource random;
    const std::u16string markup =
        lumorra::GenerateFade(text, static_cast<lumorra::ColorValue>(colors[0]),
                              static_cast<lumorra::ColorValue>(colors[1]), method, u"50", random);

    std::vector<std::uint32_t> rgbs;
    for (const std::u16string_view code : Codes(markup, text)) {
        // The '#' belongs to the value: "#EE1" is a three-digit code.
        std::string value = "#";
        for (const char16_t c : code)
            value += static_cast<char>(c);
        const auto rgb = lumorra::ParseLegacyColor(value);
        CHECK(rgb.has_value());
        rgbs.push_back(*rgb);
    }
    const std::vector<PreviewRun> runs = ReadAndCheck(markup);
    // Every character shows in its own tag's colour, however much of it
    // looks like markup: alone between two tags, nothing can be a tag.
    if (const auto expected = Collapsed(text, rgbs))
        CHECK(Canonical(Units(runs)) == Canonical(*expected));
}

// ---- legacy colour values --------------------------------------------------

bool IsAsciiSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint32_t HexValue(char32_t c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

char ChangeCase(char c, bool upper) {
    if (upper && c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// The HTML standard's steps for a legacy colour value, over code points,
// all but the colour names.
std::optional<std::uint32_t> LegacyColorWithoutNames(std::u32string input) {
    if (input.empty())
        return std::nullopt;
    while (!input.empty() && IsAsciiSpace(input.front()))
        input.erase(0, 1);
    while (!input.empty() && IsAsciiSpace(input.back()))
        input.pop_back();
    std::u32string lower = input;
    for (char32_t& c : lower)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    if (lower == U"transparent")
        return std::nullopt;
    if (input.size() == 4 && input[0] == '#' && IsHexDigit(input[1]) && IsHexDigit(input[2]) &&
        IsHexDigit(input[3]))
        return HexValue(input[1]) * 0x110000 + HexValue(input[2]) * 0x1100 +
               HexValue(input[3]) * 0x11;
    std::u32string bmp;
    for (const char32_t c : input)
        bmp += c > 0xFFFF ? U"00" : std::u32string(1, c);
    if (bmp.size() > 128)
        bmp.resize(128);
    if (!bmp.empty() && bmp[0] == '#')
        bmp.erase(0, 1);
    for (char32_t& c : bmp)
        if (!IsHexDigit(c))
            c = '0';
    while (bmp.empty() || bmp.size() % 3 != 0)
        bmp += '0';
    std::size_t length = bmp.size() / 3;
    std::array<std::u32string, 3> parts;
    for (std::size_t p = 0; p < 3; ++p)
        parts[p] = bmp.substr(p * length, length);
    if (length > 8) {
        for (auto& part : parts)
            part.erase(0, length - 8);
        length = 8;
    }
    while (length > 2 && parts[0][0] == '0' && parts[1][0] == '0' && parts[2][0] == '0') {
        for (auto& part : parts)
            part.erase(0, 1);
        --length;
    }
    std::uint32_t rgb = 0;
    for (const auto& part : parts) {
        // A component may be a single digit.
        std::uint32_t channel = 0;
        for (std::size_t k = 0; k < std::min<std::size_t>(length, 2); ++k)
            channel = channel * 16 + HexValue(part[k]);
        rgb = rgb << 8 | channel;
    }
    return rgb;
}

void CheckColor(std::string_view value) {
    const auto rgb = lumorra::ParseLegacyColor(value);
    CHECK(!rgb || *rgb <= kMaxRgb);

    // ASCII case never matters, in names, digits or junk alike.
    std::string upper(value);
    std::string lower(value);
    for (char& c : upper)
        c = ChangeCase(c, true);
    for (char& c : lower)
        c = ChangeCase(c, false);
    CHECK(lumorra::ParseLegacyColor(upper) == rgb);
    CHECK(lumorra::ParseLegacyColor(lower) == rgb);

    // Nor does white space around a value that is not empty.
    if (!value.empty()) {
        const std::string padded = " \t\n" + std::string(value) + "\f\r ";
        CHECK(lumorra::ParseLegacyColor(padded) == rgb);
    }

    // Where the value is well-formed UTF-8, the standard's steps give the
    // same colour, unless the value is a word that may be a colour name.
    if (IsValidUtf8(value)) {
        const std::u32string points = DecodeUtf8(value);
        const auto expected = LegacyColorWithoutNames(points);
        if (rgb != expected) {
            std::u32string word = points;
            while (!word.empty() && IsAsciiSpace(word.front()))
                word.erase(0, 1);
            while (!word.empty() && IsAsciiSpace(word.back()))
                word.pop_back();
            CHECK(rgb.has_value() && word.size() >= 3 && word.size() <= 20);
            CHECK(std::all_of(word.begin(), word.end(),
                              [](char32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    switch (data[0] & 3) {
    case 0:
        CheckMarkup(WideText(rest, restSize));
        break;
    case 1:
        CheckMarkup(PiecedText(rest, restSize));
        break;
    case 2:
        CheckGenerated(rest, restSize);
        break;
    default:
        CheckColor(std::string_view(reinterpret_cast<const char*>(rest), restSize));
        break;
    }
    return 0;
}
