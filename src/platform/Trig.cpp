#include "platform/Trig.h"

#include <cmath>

namespace Vostrel {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
// pi / 2 in three parts whose products with a quadrant count up to 2^20 are exact.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050650619224932e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// Taylor series on |r| <= pi / 4: the first left-out term is below 1e-17 of the result.
double SinPoly(double r) {
    const double r2 = r * r;
    double sum = r;
    double term = r;
    for (int n = 1; n <= 19; n += 2) {
        term = -term * r2 / static_cast<double>((n + 1) * (n + 2));
        sum += term;
    }
    return sum;
}

double CosPoly(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    double term = 1.0;
    for (int n = 0; n <= 20; n += 2) {
        sum += term;
        term = -term * r2 / static_cast<double>((n + 1) * (n + 2));
    }
    return sum;
}

// The quadrant of x and what is left of it, |r| <= pi / 4.
double Reduce(double x, long long& quadrant) {
    const double k = std::nearbyint(x / kHalfPi);
    quadrant = static_cast<long long>(k);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// sin x, or with `shift` 1 the cosine: sin(x + pi / 2), by its quadrant, without the rounding
// of adding pi / 2 to x.
double SinDouble(double x, int shift) {
    long long q = 0;
    const double r = Reduce(x, q);
    switch ((q + shift) & 3) {
        case 0:
            return SinPoly(r);
        case 1:
            return CosPoly(r);
        case 2:
            return -SinPoly(r);
        default:
            return -CosPoly(r);
    }
}

// atan on any finite x: two halvings of the angle (atan x = 2 atan(x / (1 + sqrt(1 + x^2))))
// bring |x| <= 1 below 0.2, where the series converges fast.
double AtanDouble(double x) {
    if (x == 0.0) {
        return x;  // keeps the sign of a zero
    }
    if (std::fabs(x) > 1.0) {
        return std::copysign(kHalfPi, x) - AtanDouble(1.0 / x);
    }
    double t = x;
    for (int i = 0; i < 2; ++i) {
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    }
    const double t2 = t * t;
    double sum = 0.0;
    double power = t;
    for (int n = 1; n <= 25; n += 2) {
        sum += (n % 4 == 1 ? power : -power) / static_cast<double>(n);
        power *= t2;
    }
    return 4.0 * sum;
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) {
        return std::nanf("");
    }
    if (radians == 0.0f) {
        return radians;  // keeps the sign of a zero
    }
    return static_cast<float>(SinDouble(static_cast<double>(radians), 0));
}

float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return std::nanf("");
    }
    return static_cast<float>(SinDouble(static_cast<double>(radians), 1));
}

float Atan(float x) {
    if (std::isnan(x)) {
        return x;
    }
    if (std::isinf(x)) {
        return static_cast<float>(std::copysign(kHalfPi, static_cast<double>(x)));
    }
    return static_cast<float>(AtanDouble(static_cast<double>(x)));
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    const double dy = y;
    const double dx = x;
    if (dx == 0.0 && dy == 0.0) {
        // Signed zeros pick the half plane, as the standard atan2 does.
        return static_cast<float>(std::signbit(dx) ? std::copysign(kPi, dy) : dy);
    }
    if (std::isinf(dx) || std::isinf(dy)) {
        return std::atan2(y, x);  // exact multiples of pi / 4, the same everywhere
    }
    double angle = 0.0;
    if (std::fabs(dx) >= std::fabs(dy)) {
        angle = AtanDouble(dy / dx);
        if (dx < 0.0) {
            angle += std::signbit(dy) ? -kPi : kPi;
        }
    } else {
        angle = std::copysign(kHalfPi, dy) - AtanDouble(dx / dy);
    }
    return static_cast<float>(angle);
}

}  // namespace Vostrel
