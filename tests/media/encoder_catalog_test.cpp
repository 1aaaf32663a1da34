#include "media/encoder_catalog.h"

#include <gtest/gtest.h>

namespace {

TEST(EncoderCatalogTest, FindsEncodersByName) {
    EXPECT_TRUE(media::HasEncoder("mpeg4"));
    EXPECT_TRUE(media::HasEncoder("aac"));
    // The library decodes wmv3 but has no encoder for it.
    EXPECT_FALSE(media::HasEncoder("wmv3"));
    EXPECT_FALSE(media::HasEncoder("no-such-encoder"));
}

}  // namespace
