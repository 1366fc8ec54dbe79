/*
 * Builds repeatable test pictures and the numbers a decode is judged by. MakePicture gives the
 * same pixels for the same arguments, so fixed quality floors stay meaningful. A test encodes and
 * decodes such a picture, then hands the result to Psnr with a reference: the source pixels, or
 * what AreaResample makes of them for another output size. Pixels are three bytes, red first, in
 * top-down rows without padding.
 */
#pragma once

// Small synthetic pictures with what photographs have (smooth shading, texture, hard edges
// and a little noise), and the measures the codec tests compare with.

#include "fif/CFifEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fiftest {

inline fif::FifPicture MakePicture(int w, int h, bool grey = false)
{
    fif::FifPicture p;
    p.width = w;
    p.height = h;
    p.grey = grey;
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 19 of the generator's state give 0 to 15, so the noise is centred on
            // zero, from -7.5 to 7.5.
            const double noise = ((seed >> 16) & 15) - 7.5;
            // The shade climbs from 60 at the left to 180 at the right; max keeps a one-column
            // picture from dividing by zero.
            const double shade = 60.0 + 120.0 * x / std::max(1, w - 1);
            const double texture = 25.0 * std::sin(x * 0.35) * std::cos(y * 0.21);
            const bool inside
                = (x - w / 3) * (x - w / 3) + (y - h / 2) * (y - h / 2) < (w * h) / 16;
            const double edge = inside ? 70.0 : 0.0;
            uint8_t* px = &p.rgb[(static_cast<size_t>(y) * w + x) * 3];
            const double base = shade + texture + edge + noise;
            px[0] = static_cast<uint8_t>(std::clamp(base + (inside ? 40 : 0), 0.0, 255.0));
            px[1] = static_cast<uint8_t>(std::clamp(grey ? base : base * 0.8 + 20, 0.0, 255.0));
            px[2] = static_cast<uint8_t>(std::clamp(grey ? base : 255 - base * 0.7, 0.0, 255.0));
            if (grey)
                px[0] = px[2] = px[1];
        }
    return p;
}

inline double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double se = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        se += d * d;
    }
    // Equal pictures have no error to divide by, so 99 stands for a perfect match. For scale, a
    // difference of 1 in every sample gives about 48.1.
    if (se == 0)
        return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 / (se / static_cast<double>(a.size())));
}

// The picture reduced (or enlarged) by averaging the source pixels each output pixel covers,
// the reference a decode at another size is held against.
inline std::vector<uint8_t> AreaResample(const fif::FifPicture& p, int w, int h)
{
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At least one source pixel is taken even when enlarging: from 320 to 640 columns,
            // output column 1 has x0 = 0 and x1 = max(1, 1), so it repeats source column 0.
            const int x0 = x * p.width / w, x1 = std::max(x0 + 1, (x + 1) * p.width / w);
            const int y0 = y * p.height / h, y1 = std::max(y0 + 1, (y + 1) * p.height / h);
            for (int k = 0; k < 3; ++k) {
                double sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += p.rgb[(static_cast<size_t>(sy) * p.width + sx) * 3 + k];
                out[(static_cast<size_t>(y) * w + x) * 3 + k]
                    = static_cast<uint8_t>(std::lround(sum / ((x1 - x0) * (y1 - y0))));
            }
        }
    return out;
}

} // namespace fiftest
