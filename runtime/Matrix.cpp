/*
 * Builds and combines 4x4 matrices stored column by column: element (row, col) is e[col * 4 +
 * row], so a translation sits in e[12] and e[13]. The in-place operations multiply on the right,
 * so the one added last acts on a point first.
 */
#include "Matrix.h"

#include <cmath>

namespace jarn {

void Matrix::setIdentity() {
    for (float& v : e)
        v = 0.0f;
    e[0] = e[5] = e[10] = e[15] = 1.0f;
}

void Matrix::setTranslation(float x, float y) {
    setIdentity();
    e[12] = x;
    e[13] = y;
}

void Matrix::setRotation(float angle) {
    setIdentity();
    float c = cosf(angle), s = sinf(angle);
    e[0] = c;
    e[1] = s;
    e[4] = -s;
    e[5] = c;
}

void Matrix::setScale(float sx, float sy) {
    setIdentity();
    e[0] = sx;
    e[5] = sy;
}

Matrix Matrix::operator*(const Matrix& m) const {
    Matrix r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += e[k * 4 + row] * m.e[col * 4 + k];
            r.e[col * 4 + row] = sum;
        }
    }
    return r;
}

// The product is built in a separate matrix, so no element is overwritten while still needed.
void Matrix::operator*=(const Matrix& m) { *this = *this * m; }

void Matrix::translate(float x, float y) {
    Matrix t;
    t.setTranslation(x, y);
    *this *= t;
}

void Matrix::rotate(float angle) {
    Matrix t;
    t.setRotation(angle);
    *this *= t;
}

void Matrix::scale(float sx, float sy) {
    Matrix t;
    t.setScale(sx, sy);
    *this *= t;
}

// The point (ox, oy) lands on (x, y). With x 100, ox 16, sx 2 and no rotation, 20 becomes 4, then
// 8, then 108.
void Matrix::setTransformation(float x, float y, float angle, float sx, float sy, float ox, float oy) {
    setIdentity();
    translate(x, y);
    rotate(angle);
    scale(sx, sy);
    translate(-ox, -oy);
}

void Matrix::transform(MatrixVertex* dst, const MatrixVertex* src, int count) const {
    for (int i = 0; i < count; ++i) {
        // Both are read before dst is written, so dst may be src itself.
        float x = src[i].x, y = src[i].y;
        dst[i].x = e[0] * x + e[4] * y + 0 + e[12];
        dst[i].y = e[1] * x + e[5] * y + 0 + e[13];
    }
}

} // namespace jarn
