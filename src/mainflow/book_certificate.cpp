#include "mainflow/book_certificate.hpp"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "data/answer_key.hpp"
#include "data/load_variant.hpp"
#include "data/variant_db.hpp"

namespace q4 {

namespace {

constexpr double kMargin = 1e-6;

std::string number(double value, const char* format = "%.4g") {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The 1-norm condition number of the 9x9 part of a, by Gauss-Jordan inversion with partial
// pivoting; infinite when a is singular.
double condition_number(const Matrix& a) {
    constexpr int n = 9;
    double m[n][2 * n] = {};
    double norm = 0;
    for (int c = 0; c < n; ++c) {
        double column = 0;
        for (int r = 0; r < n; ++r) {
            m[r][c] = a.at(r + 1, c + 1);
            column += std::fabs(m[r][c]);
        }
        norm = std::max(norm, column);
    }
    for (int r = 0; r < n; ++r) m[r][n + r] = 1;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        if (std::fabs(m[pivot][c]) <= norm * 1e-12) return std::numeric_limits<double>::infinity();
        for (int k = 0; k < 2 * n; ++k) std::swap(m[c][k], m[pivot][k]);
        const double p = m[c][c];
        for (int k = 0; k < 2 * n; ++k) m[c][k] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == c || m[r][c] == 0) continue;
            const double f = m[r][c];
            for (int k = 0; k < 2 * n; ++k) m[r][k] -= f * m[c][k];
        }
    }
    double inverse_norm = 0;
    for (int c = 0; c < n; ++c) {
        double column = 0;
        for (int r = 0; r < n; ++r) column += std::fabs(m[r][n + c]);
        inverse_norm = std::max(inverse_norm, column);
    }
    return norm * inverse_norm;
}

CertificateCheck determinate_check(const WorkingModel& m) {
    CertificateCheck check{"determinate", true, {}};
    for (const OneSidedCase c : {OneSidedCase::E, OneSidedCase::F}) {
        const double k = condition_number(equilibrium_equations(m, c));
        check.detail += std::string(check.detail.empty() ? "" : ", ") + "condition " +
                        case_letter(c) + " " + (std::isinf(k) ? "singular" : number(k, "%.0f"));
        if (!(k < kConditionBound)) check.passed = false;
    }
    check.detail += " (bound " + number(kConditionBound, "%.0f") + ")";
    return check;
}

CertificateCheck working_check(const AnswerKey& key) {
    CertificateCheck check{"one constraint works", false, {}};
    if (!key.case_e || !key.case_f) {
        check.detail = "a case is singular";
        return check;
    }
    check.detail = "RE " + number(key.RE(), "%.4f") + ", RF " + number(key.RF(), "%.4f");
    // Clear of the bounds by a margin, so that no other way of solving puts them inside.
    check.passed = (key.RE() > 0) != (key.RF() > 0) && std::fabs(key.RE()) >= 0.5 + kMargin &&
                   std::fabs(key.RF()) >= 0.5 + kMargin;
    return check;
}

CertificateCheck reactions_check(const WorkingModel& m, const AnswerKey& key) {
    CertificateCheck check{"reactions", false, {}};
    if (!key.case_e || !key.case_f) {
        check.detail = "a case is singular";
        return check;
    }
    double largest = 0, smallest = std::numeric_limits<double>::infinity();
    for (const Solution9* s : {&*key.case_e, &*key.case_f})
        for (int i = 1; i <= 9; ++i) {
            const double r = std::fabs(s->at(i));
            largest = std::max(largest, r);
            if (r > 1e-9) smallest = std::min(smallest, r);
            if (r > 200 - kMargin || (r > 1e-9 && r < 0.05 + kMargin)) {
                check.detail = m.UnknownName.at(i) + " is " + number(s->at(i), "%.4f");
                return check;
            }
        }
    check.passed = true;
    check.detail = "sizes " + number(smallest, "%.2f") + ".." + number(largest, "%.2f");
    return check;
}

bool on_half_grid(double v) { return std::fabs(v * 2 - std::round(v * 2)) < 1e-9; }
bool to_4_decimals(double v) { return std::fabs(v * 1e4 - std::round(v * 1e4)) < 1e-6; }

CertificateCheck numbers_check(const VariantBook& book, int v) {
    CertificateCheck check{"numbers", false, {}};
    int couples = 0;
    for (int body = 1; body <= 3; ++body) {
        for (int s = 1; s <= DbPointCount(v, body, book); ++s) {
            const Pair xy = DbPointXY(v, body, s, book);
            if (!on_half_grid(xy.at(1)) || !on_half_grid(xy.at(2)) || std::fabs(xy.at(1)) > 15 ||
                std::fabs(xy.at(2)) > 15) {
                check.detail = std::string("point ") + DbPointLetter(v, body, s, book) + " is off the 0.5 grid";
                return check;
            }
        }
        for (int k = 1; k <= DbLoadCount(v, body, book); ++k) {
            const Pair xy = DbLoadXY(v, body, k, book);
            const Triple f = DbLoadValue(v, body, k, book);
            const std::string what = "load " + std::to_string(k) + " of body " + std::to_string(body);
            if (f.at(3) != 0) {
                ++couples;
                if (xy.at(1) != 100 || xy.at(2) != 100 || !on_half_grid(f.at(3)) || std::fabs(f.at(3)) > 20) {
                    check.detail = what + ": a couple is a multiple of 0.5 up to 20, at (100, 100)";
                    return check;
                }
                continue;
            }
            const double size = std::hypot(f.at(1), f.at(2));
            const double degrees = std::atan2(f.at(2), f.at(1)) * 180 / 3.14159265358979323846;
            const bool nice_size = std::fabs(size * 2 - std::round(size * 2)) < 1e-3 && size <= 20;
            const bool nice_angle = std::fabs(degrees / 15 - std::round(degrees / 15)) < 1e-3;
            if (!on_half_grid(xy.at(1)) || !on_half_grid(xy.at(2)) || !nice_size || !nice_angle ||
                !to_4_decimals(f.at(1)) || !to_4_decimals(f.at(2))) {
                check.detail = what + " is " + number(size) + " at " + number(degrees) +
                               " degrees: not a multiple of 0.5 at a multiple of 15 degrees on the grid";
                return check;
            }
        }
    }
    if (couples != 1) {
        check.detail = std::to_string(couples) + " couples";
        return check;
    }
    check.passed = true;
    return check;
}

}  // namespace

bool Certificate::passed() const {
    for (const CertificateCheck& c : checks)
        if (!c.passed) return false;
    return !checks.empty();
}

std::string Certificate::failure() const {
    for (const CertificateCheck& c : checks)
        if (!c.passed) return "variant " + std::to_string(variant) + ": " + c.name + ": " + c.detail;
    return {};
}

Certificate certify_variant(const VariantBook& book, int v) {
    Certificate cert;
    cert.variant = v;
    try {
        cert.checks.push_back(structure_check(book, v));
        if (!cert.checks.back().passed) return cert;
        WorkingModel m;
        load_variant(m, v, book);
        const AnswerKey key = answer_key(m);
        cert.re = key.RE();
        cert.rf = key.RF();
        cert.checks.push_back(determinate_check(m));
        cert.checks.push_back(working_check(key));
        cert.checks.push_back(reactions_check(m, key));
        cert.checks.push_back(numbers_check(book, v));
        cert.checks.push_back(scheme_check(book, v));
        // The slips are followed only in a sound problem: they are the costly part.
        if (cert.passed()) cert.checks.push_back(slips_check(book, v));
    } catch (const std::exception& e) {
        cert.checks.push_back({"computable", false, e.what()});
    }
    return cert;
}

std::string book_failure(const VariantBook& book) {
    for (int v = 1; v <= book.count(); ++v) {
        const Certificate c = certify_variant(book, v);
        if (!c.passed()) return c.failure();
    }
    return {};
}

}  // namespace q4
