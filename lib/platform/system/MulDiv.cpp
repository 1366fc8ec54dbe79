/*
 * Scales through a 64-bit product, so the multiplication cannot overflow; a zero denominator or a
 * quotient outside int gives -1.
 */
#include "platform/Win32Types.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t half = (denominator < 0 ? -static_cast<int64_t>(denominator) : denominator) / 2;
    bool negative = (product < 0) != (denominator < 0);
    // Rounds halves away from zero: 5 * 1 / 2 is (5 + 1) / 2 = 3, and -5 gives -3.
    int64_t magnitude = (product < 0 ? -product : product) + half;
    int64_t q = magnitude / (denominator < 0 ? -static_cast<int64_t>(denominator) : denominator);
    q = negative ? -q : q;
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return static_cast<int>(q);
}
