// `CaseMatrix`, the case matrix of the regression program: double-precision values indexed
// (case, column), both from 1 (row 0 and column 0 exist and are never used; case i is row i).
// Re-sizing discards the contents.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace qv::regression {

class CaseMatrix {
public:
    CaseMatrix(int lastCase, int lastColumn) { resize(lastCase, lastColumn); }

    // Indices 0..lastCase by 0..lastColumn, every element 0.
    void resize(int lastCase, int lastColumn) {
        lastCase_ = lastCase;
        lastColumn_ = lastColumn;
        values_.assign(static_cast<size_t>(lastCase + 1) * static_cast<size_t>(lastColumn + 1), 0.0);
    }

    double& operator()(int i, int j) { return values_[offset(i, j)]; }
    double operator()(int i, int j) const { return values_[offset(i, j)]; }

private:
    size_t offset(int i, int j) const {
        if (i < 0 || i > lastCase_ || j < 0 || j > lastColumn_) throw std::out_of_range("case matrix index");
        return static_cast<size_t>(i) * static_cast<size_t>(lastColumn_ + 1) + static_cast<size_t>(j);
    }

    int lastCase_ = 0;
    int lastColumn_ = 0;
    std::vector<double> values_;
};

}  // namespace qv::regression
