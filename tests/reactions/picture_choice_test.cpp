#include "reactions/picture_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/catalogue.hpp"
#include "graphics/raster_regions.hpp"
#include "reactions_run.hpp"

namespace q4 {
namespace {

using testing::text_at;

constexpr int kRed = 4;

std::vector<std::string> enters(int n, std::vector<std::string> then = {}) {
    std::vector<std::string> lines(static_cast<std::size_t>(n), "");
    lines.insert(lines.end(), then.begin(), then.end());
    return lines;
}

// The graphics page a catalogue page is shown on.
int shown_on(int page) { return page == 2 ? 2 : 3; }

// What the student must see with picture `position` of `page` marked: the page drawn
// afresh and that one picture filled red (restored cells show blue either way).
::testing::AssertionResult shows_marked(const testing::SeenScreen& seen, int page, int position) {
    if (!seen.raster) return ::testing::AssertionFailure() << "the text screen was shown";
    const Raster& r = *seen.raster;
    if (r.visible_page() != shown_on(page))
        return ::testing::AssertionFailure() << "visible page " << r.visible_page();
    Raster want;
    draw_picture_page(want, page);
    highlight_picture(want, page, position, kRed);
    for (int y = 0; y < Raster::kHeight; ++y)
        for (int x = 0; x < Raster::kWidth; ++x)
            if (r.shown_pixel(r.visible_page(), x, y) != want.shown_pixel(0, x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") shows "
                       << r.shown_pixel(r.visible_page(), x, y) << ", wanted "
                       << want.shown_pixel(0, x, y);
    return ::testing::AssertionSuccess();
}

struct Outcome {
    PictureChoice choice;
    bool graphics_open = false;
    int cursor_x = 0, cursor_y = 0;
};

Outcome choose(testing::ReactionsRun& r) {
    Outcome o;
    o.choice = choose_reaction_picture(r.run);
    o.graphics_open = r.console.graphics_active();
    o.cursor_x = r.run.text().where_x();
    o.cursor_y = r.run.text().where_y();
    EXPECT_EQ(r.frontend.keys_left(), 0u) << "lines left unread";
    return o;
}

TEST(ChooseReactionPicture, EnterWalksThroughTheThreePagesAndBackToTheFirstPicture) {
    testing::ReactionsRun r(enters(31, {"y"}));
    const Outcome o = choose(r);
    EXPECT_EQ(o.choice.code, 1);
    ASSERT_EQ(r.lines_read(), 32);
    struct Step {
        int line, page, position;
    };
    // Twelve ENTERs show page 2 with its first picture red, twelve more page 3, seven more
    // picture 1 of page 1 again.
    for (const Step s : {Step{1, 1, 1}, Step{2, 1, 2}, Step{12, 1, 12}, Step{13, 2, 1},
                         Step{19, 2, 7}, Step{24, 2, 12}, Step{25, 3, 1}, Step{29, 3, 5},
                         Step{30, 3, 6}, Step{31, 3, 7}, Step{32, 1, 1}})
        EXPECT_TRUE(shows_marked(r.screen(s.line), s.page, s.position))
            << "line " << s.line << ": page " << s.page << " picture " << s.position;
    EXPECT_TRUE(o.graphics_open) << "a choice leaves the catalogue on screen";
    EXPECT_EQ(o.cursor_x, 1);
    EXPECT_EQ(o.cursor_y, 1);
}

TEST(ChooseReactionPicture, CodeOfThePictureAccepted) {
    struct Case {
        std::vector<std::string> lines;
        int code;
    };
    const Case cases[] = {
        {{"y"}, 1},
        {{"", "Y"}, 2},
        {{"", "", "Н"}, 3},
        {{"", "", "", "н"}, 4},
        {enters(11, {"y"}), 12},
        {enters(12, {"y"}), 13},
        {enters(23, {"y"}), 24},
        {enters(24, {"y"}), 25},
        {enters(30, {"y"}), 31},
        {enters(32, {"y"}), 2},
        // The Latin capital "O" is ENTER; the small one, like any other line, starts over.
        {{"O", "O", "y"}, 3},
        {{"", "", "o", "y"}, 1},
        {{"", "", "o", "", "y"}, 2},
        {{"", "", "0", "y"}, 1},
        {{"", "", "О", "y"}, 1},  // Cyrillic capital О
        {{"", "", " y", "y"}, 1},
        {{"", "", "yy", "", "y"}, 2},
        {enters(13, {"c", "", "", "y"}), 3},
    };
    for (const Case& c : cases) {
        testing::ReactionsRun r(c.lines);
        const Outcome o = choose(r);
        EXPECT_EQ(o.choice.code, c.code) << c.lines.size() << " lines, last " << c.lines.back();
        EXPECT_FALSE(o.choice.leave);
        EXPECT_FALSE(o.choice.redo);
        EXPECT_TRUE(o.graphics_open);
    }
}

TEST(ChooseReactionPicture, UnknownAnswerRestartsAtPageOneWithoutReopening) {
    testing::ReactionsRun r(enters(14, {"x", "y"}));
    EXPECT_EQ(choose(r).choice.code, 1);
    const testing::SeenScreen& after = r.screen(16);
    EXPECT_TRUE(shows_marked(after, 1, 1));
    // Page 2 was drawn before the restart; reopening the graphics would have cleared it.
    EXPECT_GT(testing::count_shown(*after.raster, 2, {0, 0, 639, 199}, 15), 1000);
}

TEST(ChooseReactionPicture, LeaveAndRedoCloseTheGraphics) {
    struct Case {
        std::vector<std::string> lines;
        bool leave, redo;
    };
    const Case cases[] = {
        {{"n"}, true, false},       {{"N"}, true, false},      {{"т"}, true, false},
        {{"Т"}, true, false},       {enters(20, {"n"}), true, false},
        {{"r"}, false, true},       {{"R"}, false, true},      {{"к"}, false, true},
        {{"К"}, false, true},       {enters(26, {"r"}), false, true},
    };
    for (const Case& c : cases) {
        testing::ReactionsRun r(c.lines);
        const Outcome o = choose(r);
        EXPECT_EQ(o.choice.leave, c.leave) << c.lines.back();
        EXPECT_EQ(o.choice.redo, c.redo) << c.lines.back();
        EXPECT_FALSE(o.graphics_open) << c.lines.back();
    }
}

TEST(ChooseReactionPicture, HelpThenTheCatalogueFromScratch) {
    testing::ReactionsRun r(enters(13, {"ы", "", "", "Y"}));
    EXPECT_EQ(choose(r).choice.code, 2);
    ASSERT_EQ(r.lines_read(), 17);

    const testing::SeenScreen& help = r.screen(15);
    ASSERT_FALSE(help.raster) << "help is on the text screen";
    const TextScreen& t = help.text;
    EXPECT_TRUE(testing::area_attr(t, 6, 3, 10, 20, 0x74));
    EXPECT_TRUE(text_at(t, 11, 5, "Помощь при выборе рисунков реакций.", 0x74));
    EXPECT_TRUE(text_at(t, 11, 7, "Для того, чтобы указать рисунок, соответствующий  направле-",
                        0x71));
    EXPECT_TRUE(text_at(t, 11, 11, "затем \"ENTER\".", 0x71));
    EXPECT_TRUE(text_at(t, 11, 14,
                        "сматриваемое сейчас тело, нажмите клавишу \"r\", затем \"ENTER\".",
                        0x71));
    EXPECT_TRUE(text_at(t, 11, 16, "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\".",
                        0x71));
    EXPECT_TRUE(text_at(t, 11, 18, "Для выхода из окна помощи нажмите ", 0x71));
    EXPECT_TRUE(text_at(t, 45, 18, "\"ENTER\"", 0xF1));
    EXPECT_TRUE(text_at(t, 52, 18, ".", 0x71));
    EXPECT_TRUE(text_at(t, 38, 24, "ENTER", 0x5F));

    const testing::SeenScreen& after = r.screen(16);
    EXPECT_TRUE(shows_marked(after, 1, 1));
    EXPECT_EQ(testing::count_shown(*after.raster, 2, {0, 0, 639, 199}, 15), 0)
        << "the graphics screen was opened afresh";
}

TEST(ShowPointInstructions, PanelsNameTheCaseTheSystemAndThePoint) {
    testing::ReactionsRun r({""});
    WorkingModel& m = r.run.model;
    m.SystemName.at(7) = "CED + DBKN";
    m.PointLetter.at(7, 2) = 'K';
    show_point_instructions(r.run, 7, 2, OneSidedCase::F);
    ASSERT_EQ(r.lines_read(), 1);
    const TextScreen& t = r.screen(1).text;
    EXPECT_TRUE(text_at(t, 12, 2, "Рассматривается случай, когда возникает реакция ", 0x5F));
    EXPECT_TRUE(text_at(t, 12, 3, "в односторонней связи  F", 0x5F));
    EXPECT_TRUE(testing::area_attr(t, 6, 2, 74, 4, 0x5F));
    EXPECT_TRUE(text_at(t, 12, 5, "Укажите реакции, действующие на точки тела  CED + DBKN", 0x6F));
    EXPECT_TRUE(testing::area_attr(t, 6, 5, 74, 6, 0x6F));
    EXPECT_TRUE(text_at(t, 12, 7, "Укажите рисунок,  соответствующий  направлениям  реакций ",
                        0x3F));
    EXPECT_TRUE(text_at(t, 12, 8, "в точке ", 0x3F));
    EXPECT_TRUE(text_at(t, 20, 8, "K", 0x4F));
    EXPECT_TRUE(text_at(t, 21, 8, ", принятым в вашей работе. Для этого  нажимайте", 0x3F));
    EXPECT_TRUE(text_at(t, 12, 11, "\"ENTER\".", 0x3F));
    EXPECT_TRUE(text_at(t, 12, 13, "Если Вы захотите заново ввести реакции,  действующие  на ",
                        0x3F));
    EXPECT_TRUE(text_at(t, 12, 14, "точки ", 0x3F));
    EXPECT_TRUE(text_at(t, 18, 14, "тела  CED + DBKN", 0x4F));
    EXPECT_TRUE(text_at(t, 34, 14, ", нажмите клавишу \"r\",", 0x3F));
    EXPECT_TRUE(text_at(t, 12, 15, "затем  \"ENTER\".", 0x3F));
    EXPECT_TRUE(text_at(t, 12, 19, "нажмите клавишу \"n\", затем \"ENTER\".", 0x3F));
    EXPECT_TRUE(text_at(t, 12, 20, "Для продолжения работы нажмите  ", 0x3F));
    EXPECT_TRUE(text_at(t, 44, 20, "\"ENTER\"", 0xBF));
    EXPECT_TRUE(text_at(t, 51, 20, ".", 0x3F));
    EXPECT_TRUE(text_at(t, 38, 24, "ENTER", 0x5F));

    // Afterwards the whole screen is cleared yellow on blue.
    EXPECT_TRUE(testing::area_attr(r.run.text(), 1, 1, 80, 25, 0x1E));
    EXPECT_EQ(r.run.text().text_at(12, 2, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace q4
