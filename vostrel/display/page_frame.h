// The frame every page pass follows: the page's drawing objects, the
// wide-character buffer its texts go through and the display-unit scale, all
// for the length of one page.
#pragma once

#include "display/gdiplus_objects.h"
#include "display/display_grid.h"
#include "display/drawing_style.h"
#include "display/row_texts.h"

#include <cstdint>
#include <string_view>

namespace vostrel {

// Scales the world transform so that the 239 x 78 display units fill the
// surface; each factor is the quotient in single precision.
void scale_to_display_units(Gdiplus::GpGraphics* graphics, std::int32_t surface_width,
                            std::int32_t surface_height);

enum class ink { text, highlight };

class page_frame {
public:
    page_frame(Gdiplus::GpGraphics* graphics, std::int32_t surface_width,
               std::int32_t surface_height);
    ~page_frame();
    page_frame(const page_frame&) = delete;
    page_frame& operator=(const page_frame&) = delete;

    // Draws `text` (ANSI bytes) with its top-left corner at (x, y). The text
    // is cut to the characters that `capacity` wide units, terminator
    // included, can hold, so its conversion always fits.
    void draw_text(std::string_view text, int x, int y, ink colour, int capacity);
    // The outline of the cursor box on list line `line` (1 to 4).
    void draw_cursor_box(std::int32_t line);
    // The four list lines, line `tuned_line` in the highlight colour.
    void draw_list_lines(const line_text (&lines)[LIST_LINES], std::int32_t tuned_line);
    // "> " and the typed identifier on the input line.
    void draw_input_line(const text& typed_ident);

private:
    Gdiplus::GpGraphics* graphics_;
    // Declared in creation order; deleted in the reverse.
    solid_brush text_brush_{TEXT_COLOR};
    solid_brush highlight_brush_{HIGHLIGHT_COLOR};
    world_pen box_pen_{TEXT_COLOR, 2.0f};
    font_family family_{TEXT_FONT_FAMILY};
    text_font font_{family_, TEXT_FONT_EM_SIZE, Gdiplus::FontStyleBold, Gdiplus::UnitPixel};
    WCHAR wide_text_[WIDE_BUFFER_UNITS] = {};
};

} // namespace vostrel
