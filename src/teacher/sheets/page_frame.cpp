/*
 * Derives the scale and origin that centre the model's bounds in a page box.
 */
#include "teacher/sheets/page_frame.hpp"

#include <algorithm>

namespace q4 {

ModelToPage::ModelToPage(ModelBounds bounds, PageBox box, double room, double max_scale) {
    // Extents under 1 m count as 1, which avoids dividing by zero. For 10 by 4 m in a 180 by 148
    // mm box with 20 mm room, the scale is min(14, 27, 16) = 14.
    const double w = std::max(bounds.high.x - bounds.low.x, 1.0);
    const double h = std::max(bounds.high.y - bounds.low.y, 1.0);
    scale_ = std::min({(box.width() - 2 * room) / w, (box.height() - 2 * room) / h, max_scale});
    const Vec2 centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const Vec2 model_centre{(bounds.low.x + bounds.high.x) / 2, (bounds.low.y + bounds.high.y) / 2};
    origin_ = {centre.x - scale_ * model_centre.x, centre.y + scale_ * model_centre.y};
}

}  // namespace q4
