#include "formats/ansi.h"

#include "color/oklab.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace lumorra {
namespace {

constexpr char16_t kEscape = 0x1B;

// The parameters of an SGR sequence, each with the sub-parameters that
// colons join to it; an empty one is 0. Kept from one sequence to the next,
// so that a text of a million sequences reads them without allocating.
class SgrParameters {
public:
    void Read(std::u16string_view text) {
        values_.assign(1, 0);
        starts_.assign(1, 0);
        for (const char16_t unit : text) {
            if (unit == u';') {
                starts_.push_back(values_.size());
                values_.push_back(0);
            } else if (unit == u':') {
                values_.push_back(0);
            } else if (unit >= u'0' && unit <= u'9') {
                values_.back() = std::min(values_.back() * 10 + (unit - u'0'), 1000U);
            }
        }
    }
    std::size_t size() const { return starts_.size(); }
    // Parameter k: its value, then its sub-parameters.
    std::span<const unsigned> operator[](std::size_t k) const {
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : values_.size();
        return std::span<const unsigned>(values_).subspan(starts_[k], end - starts_[k]);
    }

private:
    std::vector<unsigned> values_;
    std::vector<std::size_t> starts_;
};

std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue) {
    return std::min(red, 255U) << 16 | std::min(green, 255U) << 8 | std::min(blue, 255U);
}

} // namespace

std::uint32_t XtermColor(unsigned index) {
    static constexpr std::uint32_t kSixteen[] = {
        0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
        0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 16)
        return kSixteen[index];
    if (index < 232) {
        const unsigned cube = index - 16;
        const auto level = [](unsigned i) { return static_cast<unsigned>(kXtermCubeLevels[i]); };
        return Rgb(level(cube / 36), level(cube / 6 % 6), level(cube % 6));
    }
    const unsigned grey = 8 + 10 * (index - 232);
    return Rgb(grey, grey, grey);
}

std::uint32_t PaletteKey(std::uint32_t rgb, Palette palette) {
    // The palette in OKLab, worked out once.
    static const std::array<Coords, 256> kLab = [] {
        std::array<Coords, 256> lab;
        for (unsigned i = 0; i < lab.size(); ++i)
            lab[i] = OklabFromRgb(XtermColor(i));
        return lab;
    }();
    const std::size_t count = palette == Palette::k256 ? 256 : palette == Palette::k16 ? 16 : 8;
    const auto best = static_cast<std::uint32_t>(NearestInOklab(rgb, std::span(kLab).first(count)));
    return kPaletteKey | best | (palette == Palette::k256 ? kPalette256 : 0);
}

namespace {

// The colour that 38 (or 48) and its arguments give, if any; moves k past
// the arguments, which are parameters of their own in the older form
// (38;2;R;G;B) and sub-parameters in the standard one (38:2:Pi:R:G:B, the
// colour space Pi ignored, or 38:5:N).
std::optional<std::uint32_t> ExtendedColor(const SgrParameters& parameters, std::size_t& k) {
    // No colour takes more than five arguments: 2, the colour space, R, G, B.
    std::array<unsigned, 5> arguments{};
    std::size_t count = 0;
    const std::span<const unsigned> joined = parameters[k].subspan(1);
    if (joined.empty()) {
        const std::size_t kind = k + 1 < parameters.size() ? parameters[k + 1][0] : 0;
        const std::size_t taken = kind == 2 ? 4 : kind == 5 ? 2 : 1;
        for (std::size_t i = 1; i <= taken && k + i < parameters.size(); ++i)
            arguments[count++] = parameters[k + i][0];
        k += taken;
    } else if (joined.size() <= arguments.size()) {
        for (const unsigned value : joined)
            arguments[count++] = value;
        if (arguments[0] == 2 && count == 5) {
            // With the colour space: drop it.
            arguments = {2, arguments[2], arguments[3], arguments[4]};
            count = 4;
        }
    }
    if (count == 4 && arguments[0] == 2)
        return Rgb(arguments[1], arguments[2], arguments[3]);
    if (count == 2 && arguments[0] == 5 && arguments[1] < 256)
        return XtermColor(arguments[1]);
    return std::nullopt;
}

// Sets the colour and styles that SGR parameters give; says whether they
// set a colour.
bool ApplySgr(const SgrParameters& parameters, std::uint32_t& rgb, Styles& styles,
              std::uint32_t defaultRgb) {
    bool set = false;
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        const unsigned n = parameters[k][0];
        if (n == 0 || n == 39) {
            rgb = defaultRgb;
            if (n == 0)
                styles = {};
        } else if (n == 1 || n == 22) {
            styles.bold = n == 1;
        } else if (n == 3 || n == 23) {
            styles.italic = n == 3;
        } else if (n == 4 || n == 24) {
            styles.underline = n == 4;
        } else if (n == 9 || n == 29) {
            styles.strikethrough = n == 9;
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            rgb = XtermColor(n >= 90 ? n - 90 + 8 : n - 30);
            set = true;
        } else if (n == 38 || n == 48) {
            const auto color = ExtendedColor(parameters, k);
            if (n == 38 && color) {
                rgb = *color;
                set = true;
            }
        }
    }
    return set;
}

} // namespace

std::vector<PreviewRun> ReadAnsi(std::u16string_view text, std::uint32_t defaultRgb,
                                 std::size_t* colorTags) {
    std::vector<PreviewRun> runs;
    SgrParameters sgrParameters;
    std::uint32_t rgb = defaultRgb;
    Styles styles;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != kEscape) {
            ++i;
            continue;
        }
        AppendRun(runs, text.substr(start, i - start), rgb, styles);
        std::size_t next = i + 1;
        if (next < text.size() && text[next] == u'[') {
            // A control sequence: parameters and intermediates, then a final
            // byte from '@' to '~'.
            std::size_t end = next + 1;
            while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x3F)
                ++end;
            if (end < text.size() && text[end] >= 0x40 && text[end] <= 0x7E) {
                // Only parameters make SGR: "CSI > 4 ; 1 m" sets keyboard
                // options, and intermediates make other functions.
                const std::u16string_view parameters = text.substr(next + 1, end - next - 1);
                const bool sgr =
                    text[end] == u'm' &&
                    std::all_of(parameters.begin(), parameters.end(), [](char16_t unit) {
                        return (unit >= u'0' && unit <= u'9') || unit == u';' || unit == u':';
                    });
                if (sgr) {
                    sgrParameters.Read(parameters);
                    if (ApplySgr(sgrParameters, rgb, styles, defaultRgb) && colorTags != nullptr)
                        ++*colorTags;
                }
                next = end + 1;
            } else {
                next = end;
            }
        } else if (next < text.size() && text[next] == u']') {
            // An operating system command runs to BEL or ESC backslash.
            while (next < text.size() && text[next] != 0x07 && text[next] != kEscape)
                ++next;
            next += next < text.size() && text[next] == 0x07 ? 1 : 0;
            if (next + 1 < text.size() && text[next] == kEscape && text[next + 1] == u'\\')
                next += 2;
        } else if (next < text.size()) {
            ++next;
        }
        i = start = std::max(next, i + 1);
    }
    AppendRun(runs, text.substr(start), rgb, styles);
    return runs;
}

} // namespace lumorra
