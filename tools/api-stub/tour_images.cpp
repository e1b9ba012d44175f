/*
 * Builds a PNG image entirely in memory. tourImagePng computes one RGB value per pixel from the
 * seed, lays out the rows each behind a filter byte, compresses them with qCompress and wraps the
 * result in IHDR, IDAT and IEND chunks. appendChunk writes each chunk as length, type, data and a
 * CRC-32 over type and data, which crc32 computes from a lookup table built on first use. Nothing
 * random or time-based is used, so the bytes depend only on seed, width and height.
 */
#include "tour_images.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace apistub {

namespace {

std::uint32_t crc32(const QByteArray &bytes)
{
    // The table for the CRC-32 that PNG requires: reflected polynomial, start value and final XOR
    // all ones. The lambda runs once, on the first call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores every integer field big-endian.
void appendBigEndian(QByteArray &out, std::uint32_t value)
{
    char buffer[4];
    qToBigEndian(value, buffer);
    out.append(buffer, 4);
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    // The length counts only the data; the CRC below covers type and data together, hence the
    // combined typed buffer.
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    QByteArray typed(type, 4);
    typed += data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

struct Rgb {
    double r, g, b;
};

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped here; channels are clamped to
// 0..255 when written.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

} // namespace

QByteArray tourImagePng(int seed, int width, int height)
{
    // A sky, two ridges with snow on the higher one and a meadow; colours and shapes follow the seed.
    const double hue = (seed * 47 % 360) / 360.0;
    // For non-negative seeds hue lies in [0, 1): seed 3 gives 141 / 360, about 0.39.
    const Rgb skyTop{40 + 60 * hue, 110 + 40 * std::sin(seed), 200};
    const Rgb skyLow{250, 200 - 60 * hue, 150 + 50 * hue};
    const Rgb farRidge{90 + 30 * hue, 100, 140};
    const Rgb nearRidge{50, 90 + 40 * hue, 70};
    const Rgb snow{245, 248, 252};
    const Rgb meadow{90 + 40 * hue, 150, 60};
    const double phase = seed * 0.7;

    QByteArray raw;
    // Each row is one filter byte plus three bytes per pixel: at 640 x 400 that is 1921 x 400 =
    // 768 400 bytes before compression.
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // filter type: none
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const double far = 0.45 - 0.18 * std::sin(u * 6.0 + phase) * std::cos(u * 2.3 + phase / 2) - 0.05 * std::sin(u * 23 + phase);
            const double near = 0.68 - 0.10 * std::sin(u * 4.0 - phase) - 0.03 * std::sin(u * 17 + phase);
            Rgb c;
            // v grows downward from 0 at the top. The bottom 14% is meadow, then the near ridge
            // under its curve, then the far ridge, then sky. Snow is a 0.04-high strip just below
            // the far ridge line, only where that line rises above 0.36. The 1e-9 terms keep the
            // divisors non-zero.
            if (v > 0.86)
                c = mix(meadow, Rgb{40, 90, 30}, (v - 0.86) / 0.14);
            else if (v > near)
                c = mix(nearRidge, meadow, (v - near) / (0.86 - near + 1e-9) * 0.6);
            else if (v > far)
                c = (v < far + 0.04 && far < 0.36) ? snow : mix(farRidge, nearRidge, (v - far) * 1.5);
            else
                c = mix(skyTop, skyLow, v / (far + 1e-9));
            raw.append(char(std::clamp(int(c.r), 0, 255)));
            raw.append(char(std::clamp(int(c.g), 0, 255)));
            raw.append(char(std::clamp(int(c.b), 0, 255)));
        }
    }

    // The fixed eight-byte PNG file signature that every PNG must start with.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.append(char(8)); // bit depth
    header.append(char(2)); // colour type: RGB
    header.append(char(0)); // compression
    header.append(char(0)); // filter
    header.append(char(0)); // no interlace
    appendChunk(png, "IHDR", header);
    // qCompress gives a zlib stream after a 4-byte length prefix.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace apistub
