/*
 * Turns the engine's affine matrices and blend modes into pixman's values; the two conversions
 * share no state, and only the matrix one can fail.
 */
#include "render/pixman_support.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace easel::render {
namespace {

/// pixman_fixed_t holds ±32768; stay a little inside so sums of terms cannot wrap.
constexpr double kFixedLimit = 32000.0;

bool fitsFixed(double value) {
    return std::isfinite(value) && std::fabs(value) < kFixedLimit;
}

}  // namespace

bool toPixmanTransform(const AffineTransform& t, pixman_transform_t& out) {
    // Row by row, as pixman's matrix is laid out: index 5 (ty) lands in [5 / 3][5 % 3] = [1][2].
    const double entries[6] = {t.a, t.c, t.tx, t.b, t.d, t.ty};
    // Tested before the first write, so a false return leaves `out` untouched.
    if (!std::all_of(std::begin(entries), std::end(entries), fitsFixed)) return false;
    pixman_transform_init_identity(&out);
    for (int i = 0; i < 6; ++i) out.matrix[i / 3][i % 3] = pixman_double_to_fixed(entries[i]);
    return true;
}

pixman_op_t pixmanOperatorFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return PIXMAN_OP_ADD;
        case BlendMode::OutReverse:
            return PIXMAN_OP_OUT_REVERSE;
        case BlendMode::Over:
            break;
    }
    // Also reached by a value outside the enumerators.
    return PIXMAN_OP_OVER;
}

}  // namespace easel::render
