/*
 * Composes the Russian texts of a sheet and of the answers page and draws them from the top of the
 * page down. Each drawing function carries a baseline y in millimetres: a paragraph returns the
 * next one, since its line count depends on wrapping, while single lines add a fixed step.
 * draw_task_text hands its last baseline to the caller, which places the figure under it. Lines at
 * the foot of the page are placed from the page height instead, whatever the text above has taken.
 */
#include "teacher/sheets/sheet_texts.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "teacher/sheets/page_frame.hpp"

namespace q4 {

namespace {

constexpr TextStyle kHeading{5.6, true, 0};
constexpr TextStyle kBody{3.6, false, 0};
constexpr TextStyle kBodyBold{3.6, true, 0};
constexpr TextStyle kSmall{3.0, false, 0.3};
constexpr double kStep = 5.0;
constexpr double kTextWidth = kPageWidthMm - 2 * kMarginMm;

// Needs at least three bodies in the model; the indices are not checked.
std::string body_list(const SheetModel& m) {
    return m.bodies[0].name + ", " + m.bodies[1].name + " и " + m.bodies[2].name;
}

// Four decimals, as q4-teacher answers prints the key.
std::string fixed4(double v) {
    // 5e-5 is half of the last printed decimal, so just the values that would print as zero are
    // replaced: -0.00003 gives "0.0000", while -0.00007 still gives "-0.0001".
    if (std::fabs(v) < 5e-5) v = 0;  // no "-0.0000"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    return buffer;
}

// "вправо", "влево и вниз под углом 30° к оси x", ...
std::string direction_text(const SheetForce& f) {
    const std::string h = f.value.x > 0 ? "вправо" : "влево", v = f.value.y > 0 ? "вверх" : "вниз";
    // With no incline the force lies along an axis and the larger component names it, so a tiny
    // rounding residue in the other one does no harm: (0.0001, -5) gives "вниз". Positive y is up
    // here, unlike on the page.
    if (f.incline_deg == 0) return std::fabs(f.value.x) > std::fabs(f.value.y) ? h : v;
    return h + " и " + v + " под углом " + format_number(f.incline_deg, 1) + "° к оси " +
           (f.from_horizontal ? "x" : "y");
}

// How the one-sided constraints are made: "нить EK и упор F", "упоры E и F", ...
std::string one_sided_text(const SheetModel& m) {
    // Collected by letter, so E comes before F whatever their order in the model. Other support
    // types with these letters are passed over.
    std::vector<const SheetSupport*> ends;
    for (char letter : {'E', 'F'})
        for (const SheetSupport& s : m.supports)
            if (s.letter == letter && (s.type == Support::Cable || s.type == Support::Contact)) ends.push_back(&s);
    // A cable is named by both its ends, as in "EK", a contact by its one letter.
    const auto name = [](const SheetSupport& s) {
        return std::string(1, s.letter) + (s.type == Support::Cable ? std::string(1, s.other_letter) : "");
    };
    // The wording below needs exactly two constraints; any other number gives an empty string.
    if (ends.size() != 2) return "";
    // Two of one type share a plural noun; a mixed pair names the type of each.
    if (ends[0]->type == ends[1]->type)
        return std::string(ends[0]->type == Support::Cable ? "нити " : "упоры ") + name(*ends[0]) + " и " +
               name(*ends[1]);
    const auto kind = [&name](const SheetSupport& s) { return (s.type == Support::Cable ? "нить " : "упор ") + name(s); };
    return kind(*ends[0]) + " и " + kind(*ends[1]);
}

void heading(SheetCanvas& c, const std::string& left, const std::string& right) {
    draw_text(c, {kMarginMm, 22}, left, kHeading);
    // The right-hand text is measured first so that it ends at the right margin, however many
    // digits the variant number has.
    const double w = text_width(c, right, kHeading);
    draw_text(c, {kPageWidthMm - kMarginMm - w, 22}, right, kHeading);
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    stroke_line(c.cr, {kMarginMm, 25}, {kPageWidthMm - kMarginMm, 25}, 0.4);
}

}  // namespace

// No line breaks inside: the blanks are no-break spaces.
std::string coordinates_text(Vec2 p) {
    return "(" + format_number(p.x) + ";\u00A0" + format_number(p.y) + ")";
}

double draw_task_text(SheetCanvas& c, const SheetModel& m) {
    heading(c, "Задание Q-4", "Вариант " + std::to_string(m.variant));
    double y = 33;
    // y is passed from paragraph to paragraph, so a longer list of bodies or constraints pushes
    // down all that follows.
    y = draw_paragraph(c, {kMarginMm, y},
                       "Плоская конструкция из трёх тел " + body_list(m) +
                           " соединена с основанием и тела соединены между собой так, как показано на "
                           "рисунке; на неё действуют заданные силы и пара сил. Весом тел пренебречь.",
                       kBody, kTextWidth, kStep);
    y = draw_paragraph(c, {kMarginMm, y},
                       "E и F — односторонние связи, " + one_sided_text(m) +
                           ": каждая может действовать только в одну сторону, и при заданной нагрузке "
                           "работает только одна из них.",
                       kBody, kTextWidth, kStep);
    draw_text(c, {kMarginMm, y + 0.8}, "Требуется:", kBodyBold);
    // Adds the same 0.8 mm that the line above was lowered by, which keeps a full step before the
    // first item.
    y += kStep + 0.8;
    y = draw_paragraph(c, {kMarginMm + 4, y}, "1) определить реакции опор и соединений тел;", kBody,
                       kTextWidth - 4, kStep);
    return draw_paragraph(c, {kMarginMm + 4, y},
                   "2) выяснить, в какой из односторонних связей, E или F, возникает реакция: решить "
                   "задачу, считая, что работает только связь E, затем — только связь F; связь работает, "
                   "если её реакция RE (RF) получилась положительной.",
                   kBody, kTextWidth - 4, kStep);
}

void draw_given_data(SheetCanvas& c, const SheetModel& m, double top) {
    double y = top;
    draw_text(c, {kMarginMm, y}, "Дано:", kBodyBold);
    // The loads stand to the right of "Дано:", and the first of them shares its baseline, as y has
    // not moved yet.
    const double indent = kMarginMm + 14;
    for (const SheetForce& f : m.forces) {
        std::string rest = " = " + format_number(f.magnitude) + " кН в точке " + coordinates_text(f.at) +
                           ", направлена " + direction_text(f);
        draw_label(c, {indent, y}, {"F", std::to_string(f.number), rest}, kBody);
        y += kStep;
    }
    for (const SheetCouple& p : m.couples) {
        // A positive moment is counterclockwise. The sign is told in words, so the number is
        // printed without it: -12 on body 2 reads as 12 with "по ходу часовой стрелки" and the
        // name of bodies[1]. Bodies are numbered from 1, and at() throws on a number out of range.
        const std::string sense = p.moment > 0 ? "против хода часовой стрелки" : "по ходу часовой стрелки";
        draw_text(c, {indent, y},
                  "M = " + format_number(std::abs(p.moment)) + " кН·м — пара сил, действующая на тело " +
                      m.bodies.at(static_cast<std::size_t>(p.body - 1)).name + ", " + sense,
                  kBody);
        y += kStep;
    }
    // The no-break space ties each letter to its coordinates, so a line can break only between
    // points or within the opening words.
    std::string points = "Координаты точек, м: ";
    for (std::size_t i = 0; i < m.points.size(); ++i)
        points += std::string(i ? ", " : "") + m.points[i].letter + "\u00A0" + coordinates_text(m.points[i].at);
    draw_paragraph(c, {kMarginMm, y + 1}, points + ".", kBody, kTextWidth, kStep);
    draw_text(c, {kMarginMm, kPageHeightMm - 12},
              "Единицы: силы — кН, моменты — кН·м, длины — м. Сетка рисунка — через 0.5 м.", kSmall);
}

namespace {

// The certificate at the foot of the page: each check with its verdict and its numbers,
// and the book the variant comes from.
void draw_certificate(SheetCanvas& c, const SheetModel& m, const Certificate& cert, double y) {
    // Keys must match the names of the certificate's checks exactly; a check not listed here is
    // printed under its own name.
    static const std::pair<const char*, const char*> kNames[] = {
        {"structure", "строение"}, {"determinate", "определимость"},
        {"one constraint works", "одна связь работает"}, {"reactions", "величины реакций"},
        {"numbers", "числа для расчёта вручную"}, {"schemes", "схемы на экране"},
        {"slips show", "ошибки видны"}, {"computable", "расчёт"}};
    const std::string book = m.book_name.empty() ? "встроенная книга вариантов"
                                                 : "книга " + m.book_name + ", " + m.book_digest;
    draw_text(c, {kMarginMm, y}, "Сертификат варианта (" + book + "):", kBodyBold);
    for (const CertificateCheck& check : cert.checks) {
        // Stepping before drawing leaves y itself to the title, with the first check one step
        // under it.
        y += kStep;
        std::string name = check.name;
        for (const auto& [en, ru] : kNames)
            if (check.name == en) name = ru;
        draw_text(c, {kMarginMm + 4, y},
                  std::string(check.passed ? "да   " : "НЕТ  ") + name + (check.detail.empty() ? "" : ": " + check.detail),
                  kSmall);
    }
}

}  // namespace

// Prints both cases first, then the verdict, and the table of nine reactions only for the
// constraint that works. The certificate is placed from the foot of the page up, independently of
// y.
void draw_answers_page(SheetCanvas& c, const SheetModel& m, const AnswerKey& key, const Certificate& cert) {
    heading(c, "Задание Q-4: ответы", "Вариант " + std::to_string(m.variant));
    double y = 33;
    draw_text(c, {kMarginMm, y}, "Для преподавателя.", kBody);
    y += kStep + 2;
    // A case without a solution shows a dash, and the test also keeps RE() and RF() from being
    // read through an empty key case.
    const std::string re = "RE = " + (key.case_e ? fixed4(key.RE()) + " кН" : std::string("—"));
    const std::string rf = "RF = " + (key.case_f ? fixed4(key.RF()) + " кН" : std::string("—"));
    draw_text(c, {kMarginMm, y}, "Если работает только связь E:  " + re, kBody);
    y += kStep;
    draw_text(c, {kMarginMm, y}, "Если работает только связь F:  " + rf, kBody);
    y += kStep + 2;
    const bool known = key.works == 'E' || key.works == 'F';
    draw_text(c, {kMarginMm, y},
              known ? std::string("Работает связь ") + key.works + "." : "Ни одна из связей не работает однозначно.",
              kBodyBold);
    y += kStep + 3;
    // Anything but 'F' selects case E here, so the reference alone proves nothing; `known` in the
    // next test keeps the table out when neither constraint is the working one.
    const std::optional<Solution9>& s = key.works == 'F' ? key.case_f : key.case_e;
    if (known && s) {
        draw_text(c, {kMarginMm, y}, std::string("Реакции при работающей связи ") + key.works + ":", kBody);
        y += kStep + 1;
        // The solution is numbered from 1 and the names from 0: i = 1 reads unknown_names[0], i =
        // 8 reads unknown_names[7]. The ninth unknown is the reaction of the working constraint,
        // so its name is built as "RE" or "RF".
        for (int i = 1; i <= 9; ++i) {
            const std::string name = i < 9 ? m.unknown_names.at(static_cast<std::size_t>(i - 1))
                                           : std::string("R") + key.works;
            // The unit follows from the first letter of the name: those beginning with M are
            // moments, the rest forces.
            const std::string unit = name[0] == 'M' ? " кН·м" : " кН";
            draw_text(c, {kMarginMm + 6, y}, name, kBody);
            const std::string value = fixed4(s->at(i));
            // Values end at one x, 46 mm from the margin; as they all have four decimals, their
            // decimal points line up.
            draw_text(c, {kMarginMm + 46 - text_width(c, value, kBody), y}, value + unit, kBody);
            y += kStep;
        }
    }
    y += 4;
    draw_paragraph(c, {kMarginMm, y},
                   "Знаки: X и Y — проекции реакции на оси x и y; R — проекция на ту ось, вдоль которой "
                   "действует реакция; M — момент, положительный против хода часовой стрелки. В "
                   "соединении двух тел реакция дана для тела с меньшим номером (1 — " +
                       m.bodies[0].name + ", 2 — " + m.bodies[1].name + ", 3 — " + m.bodies[2].name +
                       "); на другое тело она действует в обратную сторону. RE и RF положительны, когда "
                       "связь действует так, как может (нить натянута, упор прижат).",
                   kBody, kTextWidth, kStep);
    // Leaves room for the title and one line per check. With eight checks that is 9 steps of 5 mm:
    // the title stands 65 mm above the page's lower edge and the last check 25 mm above it.
    draw_certificate(c, m, cert, kPageHeightMm - 20 - kStep * static_cast<double>(cert.checks.size() + 1));
}

}  // namespace q4
