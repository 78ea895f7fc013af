#pragma once
// The layout of a sheet: an A4 page measured in millimetres from its top left corner, the
// places of the texts and of the figure, and the scale at which the construction fills its
// figure.

#include "teacher/sheets/sheet_model.hpp"
#include "teacher/sheets/vec2.hpp"

namespace q4 {

inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;
inline constexpr double kMarginMm = 15;

struct PageBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Where the figure of the construction goes, below the task text and above the data; its
// top moves down when the task takes more lines.
inline constexpr PageBox kFigureBox{kMarginMm, 78, kPageWidthMm - kMarginMm, 226};

// Model units (metres, y up) to the page (mm, y down), the same scale along both axes.
class ModelToPage {
public:
    // Fits the bounds into the box, leaving `room` mm on every side for the supports, the
    // arrows and the labels; at most `max_scale` mm per metre.
    ModelToPage(ModelBounds bounds, PageBox box, double room, double max_scale);
    Vec2 operator()(Vec2 model) const { return {origin_.x + scale_ * model.x, origin_.y - scale_ * model.y}; }
    // A direction of the model on the page (y flipped), not scaled.
    static Vec2 direction(Vec2 model) { return {model.x, -model.y}; }
    double scale() const { return scale_; }  // mm per metre

private:
    Vec2 origin_;  // the page position of the model origin
    double scale_ = 1;
};

}  // namespace q4
