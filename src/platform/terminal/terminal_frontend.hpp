#pragma once
// The program in a UTF-8 terminal: the text screen as coloured character cells, the
// graphics page through the kitty protocol or sixel where the terminal has one and as
// characters otherwise, the keyboard read raw, the beep as the terminal bell.

#include <optional>
#include <string>

#include "platform/frontend.hpp"
#include "platform/key_queue.hpp"
#include "platform/png_module.hpp"
#include "platform/terminal/cell_renderer.hpp"
#include "platform/render/indexed_image.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/terminal_answers.hpp"
#include "platform/render/raster_cells.hpp"
#include "platform/terminal/terminal_session.hpp"

namespace q4 {

enum class TerminalGraphics { Cells, Kitty, Sixel };

class TerminalFrontend : public Frontend {
public:
    // Takes over standard input and output; throws FrontendUnavailable, before anything
    // is sent to the terminal, when either is no terminal. An input that ends later (the
    // terminal gone) ends the run with kStatusNoFrontend and a message.
    TerminalFrontend();
    ~TerminalFrontend() override;

    void show_text(const TextScreen& screen, bool input_cursor) override;
    void show_raster(const Raster& raster) override;
    Key read_key() override;
    bool key_waiting() override;
    std::int64_t now_ms() override;
    void sleep_ms(int ms) override;
    void tone_on(int hz) override;
    void tone_off() override {}
    // The terminal's own title is pushed on its title stack and popped at the end.
    void set_title(std::string_view title) override;

    TerminalGraphics graphics() const { return graphics_; }

private:
    enum class Showing { Nothing, Text, Raster };
    enum class OnScreen { Nothing, Cells, Image, Request };

    void ask_terminal();
    // Waits up to timeout_ms (-1: for ever) for input, a resize or a return from a stop
    // and takes what came; throws ProgramExit at the end of input.
    void wait_input(int timeout_ms);
    void take_input();
    // A resize redraws what changed; a return from a stop draws everything anew.
    void take_wake();
    void redraw();
    void draw_image(const TerminalSize& size, std::string& out);
    void leave_image(std::string& out);
    // The page drawn with characters in as much of a terminal of this size as it takes.
    const CellGrid& page_cells(const TerminalSize& size);

    std::string kitty_restore_;
    bool titled_ = false;
    std::string title_;  // as sent, control characters left out
    TerminalSession session_;
    CellRenderer renderer_;
    RasterCells fallback_;
    KeyDecoder decoder_;
    KeyQueue keys_;
    TerminalGraphics graphics_ = TerminalGraphics::Cells;
    std::optional<PngModule> png_;  // loaded for kitty only
    TerminalAnswers answers_;

    Showing showing_ = Showing::Nothing;
    OnScreen on_screen_ = OnScreen::Nothing;
    CellGrid text_cells_;
    std::optional<CursorAt> cursor_;
    CellGrid page_cells_;  // the page drawn with characters, made from cells_from_
    IndexedImage image_;       // the page last given to show_raster
    IndexedImage cells_from_;  // the page that page_cells_ were made from
    GridSize cells_size_;      // and their size
    bool image_drawn_ = false;
    TerminalSize drawn_size_;
    std::string frame_;
};

}  // namespace q4
