#include "frequencies/contingency_statistics.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/numbers.h"
#include "platform/run_time_error.h"
#include "statistics/f_probability.h"

namespace qv::frequencies {

ChiSquarePValue ChiSquareProbability(float chiSquare, int degreesOfFreedom) {
    const float f = chiSquare / static_cast<float>(degreesOfFreedom);
    const statistics::FProbabilityResult result =
        statistics::FProbability(degreesOfFreedom, 499, f, statistics::SeriesPrecision::Double);
    if (result.error) return {};
    // Beyond the series' cap on the degrees of freedom, the chi-square tail of the true ones;
    // within it the series' own p.
    return {statistics::ChiSquareP(degreesOfFreedom, chiSquare, 499, statistics::SeriesPrecision::Double), false};
}

PearsonResult PearsonChiSquare(const CountTable& table) {
    PearsonResult result;
    const float n = static_cast<float>(table.grandTotal());
    if (n == 0.0f) throw platform::RunTimeError(platform::ErrorCode::DivisionByZero);
    for (int c = 1; c <= table.columnCount; ++c) {
        for (int r = 1; r <= table.rowCount; ++r) {
            const float expected = static_cast<float>(table.columnTotal(c)) * (static_cast<float>(table.rowTotal(r)) / n);
            if (expected < 5.0f) result.smallExpected = true;
            const float difference = static_cast<float>(table.at(r, c)) - expected;
            result.chiSquare = result.chiSquare + difference * difference / expected;
        }
    }
    result.degreesOfFreedom = (table.columnCount - 1) * (table.rowCount - 1);
    result.p = ChiSquareProbability(result.chiSquare, result.degreesOfFreedom);
    return result;
}

YatesResult YatesChiSquare(const CountTable& table) {
    const double a = static_cast<double>(table.at(1, 1));
    const double b = static_cast<double>(table.at(1, 2));
    const double c = static_cast<double>(table.at(2, 1));
    const double d = static_cast<double>(table.at(2, 2));
    const double n = static_cast<double>(table.grandTotal());
    const double halfN = static_cast<float>(n) / 2.0f;
    const double rows = static_cast<double>(table.rowTotal(2)) * static_cast<double>(table.rowTotal(1));
    const double columns = static_cast<double>(table.columnTotal(2)) * static_cast<double>(table.columnTotal(1));
    const double excess = std::fabs(a * d - b * c) - halfN;
    YatesResult result;
    result.chiSquare = core::ToSingle(n * (excess * excess) / rows / columns);
    result.p = ChiSquareProbability(result.chiSquare, 1);
    return result;
}

float FisherOneTail(int64_t a, int64_t b, int64_t c, int64_t d) {
    // The smallest cell to A by mirroring the table.
    for (;;) {
        int64_t m = a;
        if (b < m) {
            m = b;
            std::swap(a, b);
            std::swap(c, d);
        }
        if (d < m) {
            std::swap(a, d);
            std::swap(b, c);
            continue;
        }
        if (c < m) {
            std::swap(a, c);
            std::swap(b, d);
        }
        break;
    }
    // Towards the association: when A/B exceeds C/D, the smaller of B and C becomes A.
    if (a * d > b * c) {
        if (c > b) {
            std::swap(a, b);
            std::swap(c, d);
        } else {
            std::swap(a, c);
            std::swap(b, d);
        }
    }
    // Each term is the hypergeometric probability of (A, B / C, D); the factor 1E-30 and its
    // inverse keep the running product inside the single-precision range for N <= 300. The cells
    // and counters are integers, so every loop ends; each factor is taken as a single-precision
    // real, exactly, as the cells are below 2^24.
    float p = 0.0f;
    for (;;) {
        float q = 1E-30f;
        int64_t k = 1;
        for (int64_t x = b + 1; x <= a + b; ++x) {
            q = q / static_cast<float>(k) * static_cast<float>(x);
            ++k;
        }
        k = b + d + 1;
        for (int64_t x = c + 1; x <= a + c; ++x) {
            q = q / static_cast<float>(k) * static_cast<float>(x);
            ++k;
        }
        q = q * 1E30f;
        for (int64_t x = d + 1; x <= c + d; ++x) {
            q = q / static_cast<float>(k) * static_cast<float>(x);
            ++k;
        }
        p = p + q;
        if (!(a > 0 && q > 0)) break;
        a = a - 1;
        b = b + 1;
        c = c + 1;
        d = d - 1;
    }
    return p;
}

std::optional<float> GoodnessOfFitChiSquare(std::span<const float> observed, std::span<const float> expected) {
    const size_t cells = observed.size();
    float chiSquare = 0.0f;
    for (size_t j = 0; j < cells; ++j) {
        const float difference = observed[j] - expected[j];
        chiSquare = chiSquare + difference * difference / expected[j];
    }
    if (std::isfinite(chiSquare)) return chiSquare;
    // A difference, its square or the sum beyond the single range: the same sum in double
    // precision, which holds every square of a single-precision difference.
    double sum = 0.0;
    for (size_t j = 0; j < cells; ++j) {
        const double difference = static_cast<double>(observed[j]) - static_cast<double>(expected[j]);
        sum += difference * difference / static_cast<double>(expected[j]);
    }
    if (!(sum <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(sum);
}

}  // namespace qv::frequencies
