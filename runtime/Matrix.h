#pragma once

namespace jarn {

// The record Matrix::transform reads and writes: only x and y are touched.
struct MatrixVertex {
    unsigned int tag;
    float x, y;
    float s, t;
};

// A 4x4 transform for 2D drawing, column-major: element (row r, column c)
// is e[c * 4 + r]; the translation is e[12], e[13].
class Matrix {
public:
    Matrix() { setIdentity(); }

    void setIdentity();
    void setTranslation(float x, float y);
    void setRotation(float angle); // radians, about z
    void setScale(float sx, float sy);

    // this x other.
    Matrix operator*(const Matrix& other) const;
    void operator*=(const Matrix& other);

    // Post-multiply: the new operation applies to points first.
    void translate(float x, float y);
    void rotate(float angle);
    void scale(float sx, float sy);

    // T(x, y) R(angle) S(sx, sy) T(-ox, -oy).
    void setTransformation(float x, float y, float angle, float sx, float sy, float ox, float oy);

    // Writes x and y of dst[i] from src[i]; dst may be src.
    void transform(MatrixVertex* dst, const MatrixVertex* src, int count) const;

    const float* elements() const { return e; }

private:
    float e[16];
};

} // namespace jarn
