// The engine's image loader hook, its own encoding of pixels and the bilinear resample.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/ImageDecode.h"

namespace {

using Engine::DecodedImage;

TEST(ImageDecode, OnlyAnInstalledDecoderLoadsAndItsAnswerMustHoldItsPixels) {
    const Engine::ImageDecoder before = Engine::SetImageDecoder(nullptr);
    EXPECT_EQ(Engine::DecodeImage("any bytes"), std::nullopt);
    DecodedImage answer{2, 1, std::vector<std::uint8_t>(8, 7)};
    Engine::SetImageDecoder([&answer](const std::string&) { return std::make_optional(answer); });
    EXPECT_EQ(Engine::DecodeImage("any bytes"), std::make_optional(answer));
    EXPECT_EQ(Engine::DecodeImage(""), std::nullopt);
    answer.rgba.pop_back();  // fewer bytes than its size asks: no image
    EXPECT_EQ(Engine::DecodeImage("any bytes"), std::nullopt);
    answer = DecodedImage{};  // no pixels: no image
    EXPECT_EQ(Engine::DecodeImage("any bytes"), std::nullopt);
    Engine::SetImageDecoder(before);
}

TEST(ImageDecode, TheEnginesEncodingIsAThirtyTwoBitBmpOfTheBytesAsTheyAre) {
    const DecodedImage image{
        3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}};
    const std::string bytes = Engine::EncodeImage(image);
    ASSERT_EQ(bytes.size(), 122u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    auto le32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(le32(2), 146u);   // file size
    EXPECT_EQ(le32(10), 122u);  // pixels start
    EXPECT_EQ(le32(18), 3u);
    EXPECT_EQ(static_cast<std::int32_t>(le32(22)), -2);  // rows top to bottom
    EXPECT_EQ(le32(54), 0x000000ffu);                    // the red mask: the first byte of a pixel
    EXPECT_EQ(le32(66), 0xff000000u);                    // alpha
    EXPECT_EQ(bytes.substr(122), std::string(image.rgba.begin(), image.rgba.end()));
    EXPECT_EQ(Engine::EncodeImage(DecodedImage{}), "");
    EXPECT_EQ(Engine::EncodeImage(DecodedImage{2, 2, {1, 2, 3}}), "");
}

TEST(ImageDecode, TheBilinearResampleMixesNeighboursAndClampsAtTheEdges) {
    // A column of black over white, two pixels wide: rows mix, columns stay.
    const DecodedImage src{2, 2, {0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}};
    const DecodedImage tall = Engine::ScaleBilinear(src, 1, 4);
    ASSERT_EQ(tall.rgba.size(), 16u);
    // y = 0, 1/4, 2/4, 3/4 of the source: black, black, half way, white.
    EXPECT_EQ((std::vector<std::uint8_t>{tall.rgba[0], tall.rgba[4], tall.rgba[8], tall.rgba[12]}),
              (std::vector<std::uint8_t>{0, 0, 128, 255}));
    // Alpha mixes like the colours: opaque over clear gives half.
    const DecodedImage fade = Engine::ScaleBilinear(DecodedImage{1, 2, {9, 9, 9, 255, 9, 9, 9, 0}}, 1, 4);
    EXPECT_EQ((std::vector<std::uint8_t>{fade.rgba[3], fade.rgba[7], fade.rgba[11], fade.rgba[15]}),
              (std::vector<std::uint8_t>{255, 255, 128, 0}));
    EXPECT_EQ(Engine::ScaleBilinear(src, 0, 3), DecodedImage{});
    EXPECT_EQ(Engine::ScaleBilinear(DecodedImage{}, 2, 2).rgba, std::vector<std::uint8_t>(16, 0));
}

}  // namespace
