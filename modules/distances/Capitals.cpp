/*
 * Keeps a fixed table of capitals with their map positions and hands out one shared, read-only
 * list of them.
 */
#include "Capitals.h"

namespace distances {

const std::vector<Capital>& Capitals()
{
    // Built on the first call; later calls return the same vector. Positions give longitude before
    // latitude, in the order Point declares them: { -47.93, -15.78 } is 47.93 west, 15.78 south.
    // The \xED byte is an accented i in the Windows Latin code page. A hex escape takes in all hex
    // digits that follow it, so a name with a letter from a to f right behind one needs its
    // literal split.
    static const std::vector<Capital> kCapitals = {
        { "Abuja, Nigeria", { 7.49, 9.06 } },
        { "Ankara, Turkey", { 32.85, 39.93 } },
        { "Bangkok, Thailand", { 100.50, 13.76 } },
        { "Beijing, China", { 116.40, 39.91 } },
        { "Berlin, Germany", { 13.40, 52.52 } },
        { "Bras\xEDlia, Brazil", { -47.93, -15.78 } },
        { "Buenos Aires, Argentina", { -58.38, -34.60 } },
        { "Cairo, Egypt", { 31.25, 30.06 } },
        { "Canberra, Australia", { 149.13, -35.28 } },
        { "Dakar, Senegal", { -17.45, 14.69 } },
        { "Jakarta, Indonesia", { 106.85, -6.21 } },
        { "Lima, Peru", { -77.03, -12.05 } },
        { "Lisbon, Portugal", { -9.14, 38.72 } },
        { "London, United Kingdom", { -0.13, 51.51 } },
        { "Madrid, Spain", { -3.70, 40.42 } },
        { "Mexico City, Mexico", { -99.13, 19.43 } },
        { "Moscow, Russia", { 37.62, 55.76 } },
        { "Nairobi, Kenya", { 36.82, -1.29 } },
        { "New Delhi, India", { 77.21, 28.61 } },
        { "Ottawa, Canada", { -75.70, 45.42 } },
        { "Paris, France", { 2.35, 48.85 } },
        { "Pretoria, South Africa", { 28.19, -25.75 } },
        { "Reykjav\xEDk, Iceland", { -21.94, 64.15 } },
        { "Riyadh, Saudi Arabia", { 46.72, 24.69 } },
        { "Rome, Italy", { 12.48, 41.89 } },
        { "Tehran, Iran", { 51.39, 35.69 } },
        { "Tokyo, Japan", { 139.69, 35.69 } },
        { "Washington, United States", { -77.04, 38.91 } },
        { "Wellington, New Zealand", { 174.78, -41.29 } },
    };
    return kCapitals;
}

} // namespace distances
