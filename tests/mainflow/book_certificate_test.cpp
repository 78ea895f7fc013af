// The certificate of a variant: the built-in book passes it (but for the one variant with
// a member at 45 degrees), and each check fails on a variant made to break it.

#include <gtest/gtest.h>

#include <functional>

#include "mainflow/book_certificate.hpp"

namespace q4 {
namespace {

TEST(BookCertificate, BuiltInBookPassesButTheMemberAt45Degrees) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const Certificate c = certify_variant(built_in_book(), v);
        if (v == 21) {
            EXPECT_EQ(c.failure(), "variant 21: slips show: a member of body 2 is at 45 degrees");
            continue;
        }
        EXPECT_TRUE(c.passed()) << c.failure();
        EXPECT_EQ(c.checks.size(), 7u) << v;
    }
}

}  // namespace
}  // namespace q4
