#include <gtest/gtest.h>

#include "platform/terminal/kitty_image.hpp"
#include "platform/png/png_bytes.hpp"
#include "platform/terminal/sixel_image.hpp"

namespace q4 {
namespace {

TEST(SixelImage, PaintsEachColourOfABandWithRunsAndNoBandFeedAtTheEnd) {
    IndexedImage img(3, 2);
    img.at(0, 0) = 1, img.at(1, 0) = 1, img.at(2, 0) = 4;
    img.at(0, 1) = 1, img.at(1, 1) = 0, img.at(2, 1) = 4;
    EXPECT_EQ(sixel_image(img),
              "\x1bP9;1;0q\"1;1;3;2"
              "#0;2;0;0;0#1;2;0;0;67#4;2;67;0;0"
              "#0?A$#1B@$#4??B"
              "\x1b\\");

    IndexedImage wide(10, 8);
    std::fill(wide.px.begin(), wide.px.end(), std::uint8_t{14});
    EXPECT_EQ(sixel_image(wide),
              "\x1bP9;1;0q\"1;1;10;8#14;2;100;100;33"
              "#14!10~-#14!10B"
              "\x1b\\");
}

TEST(KittyImage, SendsBase64InChunksOfAtMost4096) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64(std::string("\xff\x00\x10", 3)), "/wAQ");

    EXPECT_EQ(kitty_image("foo", 4, 80, 28),
              "\x1b_Ga=T,f=100,q=2,C=1,i=4,p=1,c=80,r=28,m=0;Zm9v\x1b\\");

    const std::string data(7000, 'x');  // 9336 base64 characters: three chunks
    const std::string out = kitty_image(data, 4, 80, 28);
    std::string joined;
    std::size_t pos = 0;
    std::vector<std::string> controls;
    while ((pos = out.find("\x1b_G", pos)) != std::string::npos) {
        const std::size_t semi = out.find(';', pos);
        const std::size_t end = out.find("\x1b\\", semi);
        controls.push_back(out.substr(pos + 3, semi - pos - 3));
        const std::string chunk = out.substr(semi + 1, end - semi - 1);
        EXPECT_LE(chunk.size(), 4096u);
        joined += chunk;
        pos = end;
    }
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0], "a=T,f=100,q=2,C=1,i=4,p=1,c=80,r=28,m=1");
    EXPECT_EQ(controls[1], "m=1");
    EXPECT_EQ(controls[2], "m=0");
    EXPECT_EQ(joined, base64(data));
    EXPECT_EQ(kitty_delete(4), "\x1b_Ga=d,d=I,q=2,i=4\x1b\\");
}

TEST(PngBytes, IsAPalettedPngOfTheRightSize) {
    IndexedImage img(640, 200);
    img.at(5, 5) = 15;
    const std::string png = png_bytes(img);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\0\xc8", 8));  // 640 x 200
    EXPECT_EQ(png[24], 4);  // bits per pixel
    EXPECT_EQ(png[25], 3);  // paletted
    EXPECT_LT(png.size(), 2000u);
}

}  // namespace
}  // namespace q4
