/*
 * Checks that Facebook::TextureFromPicture turns top-down RGBA bytes into a texture whose pixel 0
 * is the bottom left, and what it returns when the bytes or the size are unusable.
 */
#include "social/Texture.h"

#include <gtest/gtest.h>

#include "platform/social/SocialPicture.h"

namespace {

TEST(TextureFromPicture, TurnsTopDownRowsIntoATextureWithItsOriginBottomLeft) {
    // Top row red, green; bottom row blue, white.
    zd::SocialPicture pic{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
    Facebook::Texture t = Facebook::TextureFromPicture(pic, "7");
    // Stops the test here on an empty result, since the lines below dereference t.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->name, "picture 7");
    auto px = t->GetPixels32();
    EXPECT_EQ(px[0], (zd::Color32{0, 0, 255, 255}));  // (0, 0): bottom left
    EXPECT_EQ(px[1], (zd::Color32{255, 255, 255, 128}));
    EXPECT_EQ(px[2], (zd::Color32{255, 0, 0, 255}));  // (0, 1): top left
    EXPECT_EQ(px[3], (zd::Color32{0, 255, 0, 255}));
    EXPECT_GT(t->version(), 0u);  // marked for upload
}

TEST(TextureFromPicture, ABrokenPictureGivesATransparentTextureOfItsSize) {
    // 2 x 2 pixels need 16 bytes and only 3 are given: the size is kept, the pixels are not.
    zd::SocialPicture shortBytes{2, 2, {1, 2, 3}};
    Facebook::Texture t = Facebook::TextureFromPicture(shortBytes, "7");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixels32()[3], (zd::Color32{0, 0, 0, 0}));
    zd::SocialPicture negative{-4, 3, {}};
    EXPECT_EQ(Facebook::TextureFromPicture(negative, "7")->width(), 0);
}

}  // namespace
