// Asset decoders refuse files that would make the libraries behind them write
// past a table (stb_image's JPEG Huffman tables) or allocate what a damaged
// header claims (SDL's WAV reader, SDL_ttf's glyph surfaces), and still read
// sound files and draw glyphs.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "platform/desktop/AssetPaths.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlyphRaster.h"
#include "platform/desktop/SoundDecoder.h"
#include "platform/desktop/StbImage.h"

namespace {

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    std::vector<unsigned char> b;
    for (int v : values) b.push_back(static_cast<unsigned char>(v));
    return b;
}

TEST(DecoderGuards, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
    // SOI, then a DHT segment whose one table counts 255 + 45 codes.
    std::vector<unsigned char> jpeg = Bytes({0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x40, 0x00, 0xFF, 0x2D});
    jpeg.resize(jpeg.size() + 14 + 300, 0);
    int w = 0;
    int h = 0;
    std::vector<zd::Color32> pixels;
    EXPECT_FALSE(zd::DecodeImageRgba(jpeg, w, h, pixels));
}

// A PNG may hold an empty data chunk; stb_image would copy it into a buffer
// it has not made yet. It decodes to the same pixels as without.
TEST(DecoderGuards, APngWithAnEmptyDataChunkDecodesAsWithout) {
    const auto file =
        std::filesystem::temp_directory_path() / ("zd-empty-idat-" + std::to_string(getpid()) + ".png");
    const std::vector<zd::Color32> original = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
    ASSERT_TRUE(zd::WritePngBottomUp(file, 2, 2, original));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    const std::vector<unsigned char> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    png.insert(png.begin() + 8 + 25, empty.begin(), empty.end());  // after the signature and IHDR
    int w = 0;
    int h = 0;
    std::vector<zd::Color32> pixels;
    ASSERT_TRUE(zd::DecodeImageRgba(png, w, h, pixels));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels, original);

    // The file cut off after an empty data chunk's type, its check bytes
    // missing: the chunk is still dropped (the sanitizer build sees the copy).
    std::vector<unsigned char> cut(png.begin(), png.begin() + 8 + 25 + 10);
    EXPECT_FALSE(zd::DecodeImageRgba(cut, w, h, pixels));
}

// The peak address space of this process so far, in kB (VmPeak), or -1.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// A PNG data chunk that claims 2 GB in a file of a few bytes, with the
// file's bytes after it or with the file ending in the chunk's type: stb_image
// would make room for the claim before it finds the bytes missing. The file is
// refused without that (checked in a child, whose peak starts at its size).
TEST(DecoderGuards, APngChunkLongerThanTheFileIsRefusedBeforeAnyRoomIsMade) {
    const auto file =
        std::filesystem::temp_directory_path() / ("zd-long-idat-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(zd::WritePngBottomUp(file, 2, 2, std::vector<zd::Color32>(4, zd::Color32{1, 2, 3, 4})));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    const std::size_t idat = 8 + 25;  // after the signature and IHDR
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    for (int i = 0; i < 4; ++i) png[idat + static_cast<std::size_t>(i)] = i == 0 ? 0x7F : 0xF0;
    const std::vector<unsigned char> cut(png.begin(), png.begin() + idat + 9);

    const std::vector<unsigned char>* const files[] = {&png, &cut};
    for (const std::vector<unsigned char>* bytes : files) {
        SCOPED_TRACE(bytes == &png ? "the rest of the file after the chunk" : "the file ending in the chunk");
        const pid_t child = fork();
        if (child == 0) {
            const long before = PeakKilobytes();
            int w = 0;
            int h = 0;
            std::vector<zd::Color32> pixels;
            const bool decoded = zd::DecodeImageRgba(*bytes, w, h, pixels);
            const long grown = PeakKilobytes() - before;
            _exit(decoded ? 2 : grown > 256 * 1024 ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 2) << "the file was decoded";
        EXPECT_NE(WEXITSTATUS(status), 1) << "room was made for the chunk's claim";
    }
}

// An uncompressed TGA of 2 x 2 decodes; the same header claiming 8192 x 8192
// in a file of 30 bytes is refused (stb_image would fill 256 MB with zeros).
TEST(DecoderGuards, AnImageFarLargerThanItsFileCouldHoldIsRefused) {
    const auto tga = [](int side) {
        std::vector<unsigned char> b = Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // true colour, no map
        for (int v : {side & 0xFF, side >> 8, side & 0xFF, side >> 8, 24, 0})
            b.push_back(static_cast<unsigned char>(v));
        b.resize(b.size() + 12, 0x80);  // 2 x 2 pixels of three bytes
        return b;
    };
    int w = 0;
    int h = 0;
    std::vector<zd::Color32> pixels;
    ASSERT_TRUE(zd::DecodeImageRgba(tga(2), w, h, pixels));
    EXPECT_EQ(pixels.size(), 4u);
    EXPECT_FALSE(zd::DecodeImageRgba(tga(8192), w, h, pixels));
}

// Textures come as PNG, JPEG, BMP or TGA; a file of another format that the
// image library could read (here a 1 x 1 PPM) is refused.
TEST(DecoderGuards, AnImageOfAnotherFormatIsRefused) {
    const std::string ppm = "P6\n1 1\n255\n\x10\x20\x30";
    const std::vector<unsigned char> bytes(ppm.begin(), ppm.end());
    int w = 0;
    int h = 0;
    std::vector<zd::Color32> pixels;
    EXPECT_FALSE(zd::DecodeImageRgba(bytes, w, h, pixels));
}

// A BMP whose header gives it no columns: stb_image decodes it to nothing.
TEST(DecoderGuards, AnImageWithoutPixelsIsRefused) {
    std::vector<unsigned char> bmp =
        Bytes({'B',  'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0,  // file header
               0x28, 0,   0,    0, 0, 0, 0, 0, 7, 0, 0,    0,        // 40-byte header, 0 x 7
               1,    0,   24,   0});                                 // one plane, 24 bits
    bmp.resize(0x3A, 0);
    int w = -1;
    int h = -1;
    std::vector<zd::Color32> pixels;
    EXPECT_FALSE(zd::DecodeImageRgba(bmp, w, h, pixels));
    EXPECT_TRUE(pixels.empty());
}

std::vector<unsigned char> Wav(std::uint32_t claimedDataBytes, std::size_t realDataBytes) {
    auto put32 = [](std::vector<unsigned char>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    std::vector<unsigned char> b = Bytes({'R', 'I', 'F', 'F'});
    put32(b, static_cast<std::uint32_t>(36 + realDataBytes));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    put32(b, 16);
    for (int v : {1, 0, 1, 0}) b.push_back(static_cast<unsigned char>(v));  // PCM, one channel
    put32(b, 22050);
    put32(b, 44100);
    for (int v : {2, 0, 16, 0}) b.push_back(static_cast<unsigned char>(v));
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    put32(b, claimedDataBytes);
    b.resize(b.size() + realDataBytes, 0);
    return b;
}

TEST(DecoderGuards, AWavWhoseDataClaimsMoreThanTheFileHoldsIsRefusedAndASoundOneDecodes) {
    zd::test::UseHeadlessDrivers();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Chunk* sound = zd::DecodeSound(Wav(4000, 4000));
    EXPECT_NE(sound, nullptr) << Mix_GetError();
    Mix_FreeChunk(sound);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(zd::DecodeSound(Wav(0xD7FC0DC8u, 4000)), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A font that gives a glyph more pixels than the atlas holds (here simply a
// huge pixel size; a damaged font can claim it at any size) is not drawn at
// all, so SDL_ttf never allocates the surface; the same glyph at a text size
// is drawn.
TEST(DecoderGuards, AGlyphLargerThanTheAtlasIsMeasuredNotDrawn) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();  // counted: the TTF_Quit below ends only this use
    struct Case {
        int pixelSize;
        bool drawn;
    };
    for (const Case c : {Case{18, true}, Case{1500, false}, Case{20000, false}}) {
        TTF_Font* font = TTF_OpenFont(zd::kDefaultFontFile, c.pixelSize);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        constexpr int kMax = zd::FontAtlas::kAtlasSize - 2;
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, "W", &w, &h), 0);
        EXPECT_EQ(w <= kMax && h <= kMax, c.drawn) << "size " << c.pixelSize << ": " << w << " x " << h;
        SDL_Surface* glyph = zd::RenderGlyphWithin(font, U'W', kMax);
        EXPECT_EQ(glyph != nullptr, c.drawn) << "size " << c.pixelSize;
        if (glyph) {
            EXPECT_EQ(glyph->w, w);
            EXPECT_EQ(glyph->h, h);
            SDL_FreeSurface(glyph);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
