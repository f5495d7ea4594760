// SPDX-License-Identifier: MIT
#include "color/oklab.h"

#include <cmath>

namespace lumorra {

// The matrices are OKLab's published ones for linear sRGB.
Coords OklabFromLinear(const Coords& c) {
    const double l = std::cbrt(0.4122214708 * c.x + 0.5363325363 * c.y + 0.0514459929 * c.z);
    const double m = std::cbrt(0.2119034982 * c.x + 0.6806995451 * c.y + 0.1073969566 * c.z);
    const double s = std::cbrt(0.0883024619 * c.x + 0.2817188376 * c.y + 0.6299787005 * c.z);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Coords LinearFromOklab(const Coords& lab) {
    const double l = lab.x + 0.3963377774 * lab.y + 0.2158037573 * lab.z;
    const double m = lab.x - 0.1055613458 * lab.y - 0.0638541728 * lab.z;
    const double s = lab.x - 0.0894841775 * lab.y - 1.2914855480 * lab.z;
    const double l3 = l * l * l;
    const double m3 = m * m * m;
    const double s3 = s * s * s;
    return {4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3,
            -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3,
            -0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3};
}

double DeltaEOk(const Coords& first, const Coords& second) {
    const double dl = first.x - second.x;
    const double da = first.y - second.y;
    const double db = first.z - second.z;
    return std::sqrt(dl * dl + da * da + db * db);
}

Coords OklabFromRgb(std::uint32_t rgb) {
    return OklabFromLinear(LinearFromSrgb(SrgbFromRgb(rgb)));
}

std::size_t NearestInOklab(std::uint32_t rgb, std::span<const Coords> palette) {
    const Coords want = OklabFromRgb(rgb);
    std::size_t best = 0;
    double bestDistance = DeltaEOk(want, palette[0]);
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const double distance = DeltaEOk(want, palette[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace lumorra
