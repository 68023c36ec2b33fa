// No C library header here: this file defines the C library's own names (at the end) with other
// attributes than its declarations carry.
#include "platform/math/StableMath.h"

namespace {

constexpr double Pi = 3.14159265358979311600e+00;
constexpr double HalfPi = 1.57079632679489655800e+00;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits each: k times the first two is exact for the arguments a game passes.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624879595063154e-21;
constexpr double Ln2Hi = 6.93147180369123816490e-01;
constexpr double Ln2Lo = 1.90821492927058770002e-10;
constexpr double InvLn2 = 1.44269504088896338700e+00;
constexpr double Sqrt3 = 1.73205080756887719318e+00;
constexpr double SqrtHalf = 7.07106781186547572737e-01;

bool IsNan(double x) {
    return __builtin_isnan(x);
}
bool IsInf(double x) {
    return __builtin_isinf(x);
}
double Abs(double x) {
    return x < 0 ? -x : x;
}
double Floor(double x) {
    return __builtin_floor(x);
}

// The coefficients of a series from its highest term down, worked out by the compiler (IEEE arithmetic,
// the same in every build): sign times 1/n! (sin and cos) or 1/n (atan) for n = highest, highest-2, ...
template <int Highest, int Lowest, bool Factorial>
struct Series {
    double terms[(Highest - Lowest) / 2 + 1] = {};
    constexpr Series() {
        for (int n = Highest, i = 0; n >= Lowest; n -= 2, ++i) {
            double divisor = Factorial ? 1 : n;
            for (int j = 2; Factorial && j <= n; ++j) divisor *= j;
            terms[i] = ((n / 2) % 2 ? -1.0 : 1.0) / divisor;
        }
    }
    // sum of terms times x2^(1..): c_low x2 + ... + c_high x2^k, by Horner's rule.
    double Horner(double x2) const {
        double sum = 0;
        for (double term : terms) sum = (sum + term) * x2;
        return sum;
    }
};
// For |r| <= pi/4 the terms of sin and cos left out are below 1e-19; for atan on |t| <= tan(pi/12),
// below 1e-18.
constexpr Series<17, 3, true> SinTerms;
constexpr Series<18, 2, true> CosTerms;
constexpr Series<27, 3, false> AtanTerms;

double SinPolynomial(double r) {
    return r + r * SinTerms.Horner(r * r);
}
double CosPolynomial(double r) {
    return 1 + CosTerms.Horner(r * r);
}

// x = k * pi/2 + r with |r| <= pi/4; the quadrant k mod 4.
int Reduce(double x, double& r) {
    double k = Floor(x * TwoOverPi + 0.5);
    r = ((x - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
    double quarter = k - 4 * Floor(k / 4);
    return static_cast<int>(quarter);
}

void SinCos(double x, double& sine, double& cosine) {
    if (IsNan(x) || IsInf(x)) {
        sine = cosine = x - x;
        return;
    }
    double r;
    int quadrant = Reduce(x, r);
    double s = SinPolynomial(r), c = CosPolynomial(r);
    switch (quadrant) {
        case 0:
            sine = s, cosine = c;
            break;
        case 1:
            sine = c, cosine = -s;
            break;
        case 2:
            sine = -s, cosine = -c;
            break;
        default:
            sine = -c, cosine = s;
    }
}

// atan for 0 <= t <= tan(pi/12): the series t - t^3/3 + t^5/5 ...
double AtanSeries(double t) {
    return t + t * AtanTerms.Horner(t * t);
}
constexpr double TanPiOver12 = 2.67949192431122695700e-01;

}  // namespace

double StableMath::Sin(double x) {
    double s, c;
    SinCos(x, s, c);
    return s;
}

double StableMath::Cos(double x) {
    double s, c;
    SinCos(x, s, c);
    return c;
}

double StableMath::Tan(double x) {
    double s, c;
    SinCos(x, s, c);
    return s / c;
}

double StableMath::Atan(double x) {
    if (IsNan(x)) return x;
    double t = Abs(x);
    bool inverted = t > 1;
    if (inverted) t = 1 / t;
    // atan(t) = pi/6 + atan((t sqrt3 - 1) / (sqrt3 + t)) brings t down to tan(pi/12).
    double angle = t > TanPiOver12 ? Pi / 6 + AtanSeries((t * Sqrt3 - 1) / (Sqrt3 + t)) : AtanSeries(t);
    if (inverted) angle = HalfPi - angle;
    return x < 0 ? -angle : angle;
}

double StableMath::Atan2(double y, double x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    bool yNegative = __builtin_signbit(y);
    if (y == 0) {
        if (__builtin_signbit(x)) return yNegative ? -Pi : Pi;
        return y;
    }
    if (x == 0) return yNegative ? -HalfPi : HalfPi;
    if (IsInf(x) && IsInf(y)) {
        double angle = x > 0 ? Pi / 4 : 3 * Pi / 4;
        return yNegative ? -angle : angle;
    }
    double angle = Atan(Abs(y / x));
    if (x < 0) angle = Pi - angle;
    return yNegative ? -angle : angle;
}

double StableMath::Acos(double x) {
    if (IsNan(x) || x > 1 || x < -1) return __builtin_nan("");
    // 2 atan(sqrt((1 - x) / (1 + x))): no loss of digits near 1, and pi at -1 (atan of infinity).
    return 2 * Atan(__builtin_sqrt((1 - x) / (1 + x)));
}

double StableMath::Asin(double x) {
    if (IsNan(x) || x > 1 || x < -1) return __builtin_nan("");
    return HalfPi - Acos(x);
}

double StableMath::Exp(double x) {
    if (IsNan(x)) return x;
    if (x > 709.782712893384) return __builtin_inf();
    if (x < -745.1332191019412) return 0;
    // x = k ln2 + r with |r| <= ln2 / 2; e^r by its Taylor series to r^16 (terms left out below 1e-22).
    double k = Floor(x * InvLn2 + 0.5);
    double r = (x - k * Ln2Hi) - k * Ln2Lo;
    double sum = 1;
    for (int n = 16; n >= 1; --n) sum = 1 + sum * r / n;
    return __builtin_ldexp(sum, static_cast<int>(k));
}

double StableMath::Log(double x) {
    if (IsNan(x) || x < 0) return __builtin_nan("");
    if (x == 0) return -__builtin_inf();
    if (IsInf(x)) return x;
    int exponent;
    double m = __builtin_frexp(x, &exponent);
    if (m < SqrtHalf) {
        m *= 2;
        --exponent;
    }
    // log m = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...) with s = (m - 1) / (m + 1), |s| <= 0.172.
    double s = (m - 1) / (m + 1), s2 = s * s, sum = 0;
    for (int n = 25; n >= 3; n -= 2) sum = (sum + 1.0 / n) * s2;
    double logM = 2 * (s + s * sum);
    return exponent * Ln2Hi + (exponent * Ln2Lo + logM);
}

double StableMath::Pow(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (IsNan(x) || IsNan(y)) return x + y;
    bool integer = Floor(y) == y;
    bool odd = integer && Abs(y) < 9007199254740992.0 && Floor(y / 2) * 2 != y;
    if (x < 0) {
        if (!integer) return __builtin_nan("");
        double magnitude = Pow(-x, y);
        return odd ? -magnitude : magnitude;
    }
    if (x == 0) {
        double magnitude = y < 0 ? __builtin_inf() : 0;
        return odd && __builtin_signbit(x) ? -magnitude : magnitude;
    }
    return Exp(y * Log(x));
}

// The C library's names, for everything linked into the program. The float ones round the double
// result once.
extern "C" {
double sin(double x) {
    return StableMath::Sin(x);
}
double cos(double x) {
    return StableMath::Cos(x);
}
double tan(double x) {
    return StableMath::Tan(x);
}
void sincos(double x, double* s, double* c) {
    SinCos(x, *s, *c);
}
double atan(double x) {
    return StableMath::Atan(x);
}
double atan2(double y, double x) {
    return StableMath::Atan2(y, x);
}
double acos(double x) {
    return StableMath::Acos(x);
}
double asin(double x) {
    return StableMath::Asin(x);
}
double exp(double x) {
    return StableMath::Exp(x);
}
double log(double x) {
    return StableMath::Log(x);
}
double pow(double x, double y) {
    return StableMath::Pow(x, y);
}
float sinf(float x) {
    return static_cast<float>(StableMath::Sin(x));
}
float cosf(float x) {
    return static_cast<float>(StableMath::Cos(x));
}
float tanf(float x) {
    return static_cast<float>(StableMath::Tan(x));
}
void sincosf(float x, float* s, float* c) {
    double sine, cosine;
    SinCos(x, sine, cosine);
    *s = static_cast<float>(sine);
    *c = static_cast<float>(cosine);
}
float atanf(float x) {
    return static_cast<float>(StableMath::Atan(x));
}
float atan2f(float y, float x) {
    return static_cast<float>(StableMath::Atan2(y, x));
}
float acosf(float x) {
    return static_cast<float>(StableMath::Acos(x));
}
float asinf(float x) {
    return static_cast<float>(StableMath::Asin(x));
}
float expf(float x) {
    return static_cast<float>(StableMath::Exp(x));
}
float logf(float x) {
    return static_cast<float>(StableMath::Log(x));
}
float powf(float x, float y) {
    return static_cast<float>(StableMath::Pow(x, y));
}
}
