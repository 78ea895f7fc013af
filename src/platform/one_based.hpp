#pragma once
// Fixed-size tables indexed from 1, as every table of the working model is.
// An index of 0 or N+1 is a programming error and fails loudly at once.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace q4 {

[[noreturn]] inline void index_fault(int index, int size) {
    throw std::out_of_range("index " + std::to_string(index) + " outside 1.." +
                            std::to_string(size));
}

template <class T, int N>
class Table1 {
public:
    static_assert(N > 0);
    static constexpr int size() { return N; }

    T& at(int i) {
        check(i);
        return data_[static_cast<std::size_t>(i - 1)];
    }
    const T& at(int i) const {
        check(i);
        return data_[static_cast<std::size_t>(i - 1)];
    }
    T& operator()(int i) { return at(i); }
    const T& operator()(int i) const { return at(i); }

    void fill(const T& v) { data_.fill(v); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }
    bool operator==(const Table1&) const = default;

private:
    static void check(int i) {
        if (i < 1 || i > N) index_fault(i, N);
    }
    std::array<T, N> data_{};
};

template <class T, int R, int C>
class Table2 {
public:
    static constexpr int rows() { return R; }
    static constexpr int cols() { return C; }

    T& at(int r, int c) { return rows_.at(r).at(c); }
    const T& at(int r, int c) const { return rows_.at(r).at(c); }
    T& operator()(int r, int c) { return at(r, c); }
    const T& operator()(int r, int c) const { return at(r, c); }
    Table1<T, C>& row(int r) { return rows_.at(r); }
    const Table1<T, C>& row(int r) const { return rows_.at(r); }

    void fill(const T& v) {
        for (auto& r : rows_) r.fill(v);
    }
    bool operator==(const Table2&) const = default;

private:
    Table1<Table1<T, C>, R> rows_{};
};

}  // namespace q4
