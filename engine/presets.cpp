// SPDX-License-Identifier: MIT
#include "presets.h"

#include <algorithm>
#include <array>

namespace lumorra {
namespace {

// Flags in their stripes' order, top to bottom.
constexpr std::uint32_t kRainbow[] = {0xFF0000, 0xFF7F00, 0xFFFF00, 0x00FF00,
                                      0x0000FF, 0x4B0082, 0x9400D3};
constexpr std::uint32_t kPride[] = {0xE40303, 0xFF8C00, 0xFFED00, 0x008026, 0x24408E, 0x732982};
// The mirrored repeats are stops of their own; dropping duplicates would leave three colours and a
// one-way fade.
constexpr std::uint32_t kTrans[] = {0x5BCEFA, 0xF5A9B8, 0xFFFFFF, 0xF5A9B8, 0x5BCEFA};
constexpr std::uint32_t kBi[] = {0xD60270, 0x9B4F96, 0x0038A8};
constexpr std::uint32_t kPan[] = {0xFF218C, 0xFFD800, 0x21B1FF};
constexpr std::uint32_t kLesbian[] = {0xD52D00, 0xFF9A56, 0xFFFFFF, 0xD362A4, 0xA30262};
constexpr std::uint32_t kNonbinary[] = {0xFCF434, 0xFFFFFF, 0x9C59D1, 0x2C2C2C};
constexpr std::uint32_t kSunset[] = {0xFFD319, 0xFF901F, 0xFF2975, 0x8C1EFF};
constexpr std::uint32_t kOcean[] = {0x48CAE4, 0x0096C7, 0x0077B6, 0x023E8A};
constexpr std::uint32_t kFire[] = {0xFFE808, 0xFF9A00, 0xFF4800, 0xC00000};

// Each entry's span points into the arrays above, which must therefore keep static storage. The
// array's size follows from the entries, and their order is the one callers see. Names must stay
// unique, since a lookup stops at the first match.
constexpr std::array kPresets = {
    Preset{"rainbow", "Rainbow", kRainbow},
    Preset{"pride", "Pride flag", kPride},
    Preset{"trans", "Transgender flag", kTrans},
    Preset{"bi", "Bisexual flag", kBi},
    Preset{"pan", "Pansexual flag", kPan},
    Preset{"lesbian", "Lesbian flag", kLesbian},
    Preset{"nonbinary", "Non-binary flag", kNonbinary},
    Preset{"sunset", "Sunset", kSunset},
    Preset{"ocean", "Ocean", kOcean},
    Preset{"fire", "Fire", kFire},
};

} // namespace

std::span<const Preset> Presets() {
    return kPresets;
}

// A linear search that compares case, so "pride" is found and "Pride" is not. The result points
// into the static table: callers never free it.
const Preset* PresetByName(std::string_view name) {
    const auto found = std::find_if(kPresets.begin(), kPresets.end(),
                                    [&](const Preset& preset) { return preset.name == name; });
    // The end iterator must not be dereferenced, so a miss is sorted out first.
    return found == kPresets.end() ? nullptr : &*found;
}

std::vector<ColorStop> PresetStops(const Preset& preset) {
    std::vector<ColorStop> stops;
    // No stop gets a position, only its colour in table order: "bi" yields three stops, 0xD60270
    // first and 0x0038A8 last.
    for (const std::uint32_t rgb : preset.colors)
        stops.push_back({Color::FromRgb(rgb), std::nullopt});
    return stops;
}

} // namespace lumorra
