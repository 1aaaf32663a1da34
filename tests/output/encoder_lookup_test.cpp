/*
 * Checks that the AAC encoder is `libfaac` when the lookup reports it and `aac` otherwise, even
 * with an empty argument.
 */
#include "output/encoder_lookup.h"

#include <gtest/gtest.h>

namespace {

TEST(AacEncoderNameTest, PrefersLibfaacWhenTheLibraryHasIt) {
    EXPECT_EQ(output::AacEncoderName([](const QString& name) { return name == "libfaac"; }),
              "libfaac");
    EXPECT_EQ(output::AacEncoderName([](const QString&) { return false; }), "aac");
    EXPECT_EQ(output::AacEncoderName({}), "aac");
}

}  // namespace
