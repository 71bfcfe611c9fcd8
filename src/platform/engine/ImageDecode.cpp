/*
 * Turns encoded image bytes into RGBA pixels through one process-wide decoder, writes pixels back
 * out as a BMP, and resamples them. Decoding and encoding both refuse an image whose buffer is not
 * exactly width × height × 4 bytes, the size the sampler's indexing relies on. Scaling is one
 * sampler call for each target pixel.
 */
#include "platform/engine/ImageDecode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
// Created on first use, so a decoder can be installed even during static initialisation.
ImageDecoder& Installed() {
    static ImageDecoder decoder;
    return decoder;
}
}  // namespace

ImageDecoder SetImageDecoder(ImageDecoder decoder) { return std::exchange(Installed(), std::move(decoder)); }

std::optional<DecodedImage> DecodeImage(const std::string& bytes) {
    const ImageDecoder& decoder = Installed();
    if (!decoder || bytes.empty()) return std::nullopt;
    std::optional<DecodedImage> image = decoder(bytes);
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        return std::nullopt;
    return image;
}

std::string EncodeImage(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return {};
    constexpr std::uint32_t kFileHeader = 14, kInfoHeader = 108;
    const auto pixels = static_cast<std::uint32_t>(image.rgba.size());
    std::string out;
    out.reserve(kFileHeader + kInfoHeader + pixels);
    // Writes the low bytes of v, lowest first, as BMP requires whatever the machine's own byte
    // order: 122 in 4 bytes becomes 122, 0, 0, 0.
    auto le = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    };
    out += "BM";
    le(kFileHeader + kInfoHeader + pixels, 4);
    le(0, 4);
    // Offset of the first pixel: 14 + 108 = 122. A 2 × 2 image has 16 pixel bytes, so the file
    // size written above is 138.
    le(kFileHeader + kInfoHeader, 4);
    le(kInfoHeader, 4);
    le(static_cast<std::uint32_t>(image.width), 4);
    le(static_cast<std::uint32_t>(-image.height), 4);  // negative: rows top to bottom
    le(1, 2);                                          // planes
    le(32, 2);                                         // bits a pixel
    le(3, 4);                                          // bit fields
    le(pixels, 4);
    le(2835, 4);  // 72 dots an inch
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    le(0x000000ffu, 4);  // red, green, blue, alpha: the bytes in RGBA order
    le(0x0000ff00u, 4);
    le(0x00ff0000u, 4);
    le(0xff000000u, 4);
    le(0x73524742u, 4);                     // "sRGB"
    for (int i = 0; i < 12; ++i) le(0, 4);  // end points and gamma, unused for sRGB
    // At 4 bytes a pixel each row is already a multiple of 4 bytes long, so BMP's row padding does
    // not arise.
    out.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    return out;
}

// Checks the dimensions only; the caller must pass pixels that fill them.
void SampleBilinear(const DecodedImage& source, float u, float v, std::uint8_t out[4]) {
    if (source.width <= 0 || source.height <= 0) {
        std::fill_n(out, 4, std::uint8_t{0});
        return;
    }
    // Pixel centres sit at half steps: a sample between two centres mixes their colours.
    const float fx =
        std::clamp(u * static_cast<float>(source.width) - 0.5f, 0.0f, static_cast<float>(source.width - 1));
    const float fy =
        std::clamp(v * static_cast<float>(source.height) - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    // The clamp above keeps fx and fy at 0 or more, so the cast rounds down. For a width of 2 and
    // u = 0.5, fx is 0.5: x0 = 0, x1 = 1 and tx = 0.5, an even mix.
    const auto x0 = static_cast<std::int32_t>(fx), y0 = static_cast<std::int32_t>(fy);
    const std::int32_t x1 = std::min(x0 + 1, source.width - 1), y1 = std::min(y0 + 1, source.height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](std::int32_t x, std::int32_t y, int c) {
        return static_cast<float>(source.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                                               static_cast<std::size_t>(x)) *
                                                  4 +
                                              static_cast<std::size_t>(c)]);
    };
    for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
        const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
        const float value = top + (bottom - top) * ty;
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

// Going from 2 to 4 columns, u is 0, 0.25, 0.5 and 0.75, which gives source column 0 twice, an
// even mix, then column 1. A source without pixels yields a target of the full size filled with
// zeros.
DecodedImage ScaleBilinear(const DecodedImage& source, std::int32_t width, std::int32_t height) {
    DecodedImage target;
    if (width <= 0 || height <= 0) return target;
    target.width = width;
    target.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    target.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
        const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
        SampleBilinear(source, static_cast<float>(x) / static_cast<float>(width),
                       static_cast<float>(y) / static_cast<float>(height), &target.rgba[i * 4]);
    }
    return target;
}

}  // namespace Engine
