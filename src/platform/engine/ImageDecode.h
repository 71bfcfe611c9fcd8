#pragma once
// Decoded images and the engine's image loader. The loader turns encoded image bytes (whatever
// formats the installed decoder reads: the window backend's reads PNG, JPEG, BMP, GIF, TGA and
// more) into RGBA pixels; the client installs it once at start-up. Without a decoder no bytes
// load. Pixels are rows top to bottom, 8 bits a channel. Textures hold encoded bytes, so pixels
// made here go back into a texture through EncodeImage.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct DecodedImage {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4
    bool operator==(const DecodedImage&) const = default;
};

using ImageDecoder = std::function<std::optional<DecodedImage>(const std::string& bytes)>;

// Installs the process's image loader (none removes it); returns the one it replaces.
ImageDecoder SetImageDecoder(ImageDecoder decoder);
// The pixels of encoded image bytes; none without a decoder, for bytes the decoder cannot read
// and for an image of no pixels.
std::optional<DecodedImage> DecodeImage(const std::string& bytes);

// The pixels as encoded image bytes every loader of the format reads back unchanged: a 32-bit
// BMP (version 4 header, red, green, blue and alpha masks, rows top to bottom). Empty for an
// image of no pixels.
std::string EncodeImage(const DecodedImage& image);

// The source's bilinear sample at (u, v), both fractions of its size with (0, 0) at the first
// pixel's corner; the edges are clamped.
void SampleBilinear(const DecodedImage& source, float u, float v, std::uint8_t out[4]);
// A new image of the target size: target pixel (x, y) takes the source's bilinear sample at
// (x ÷ width, y ÷ height). A target of no pixels is empty.
DecodedImage ScaleBilinear(const DecodedImage& source, std::int32_t width, std::int32_t height);

}  // namespace Engine
