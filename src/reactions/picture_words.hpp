#pragma once
// A reaction picture of the catalogue in words, for a student who cannot see it: what
// each of its reactions is and which way it points, from the same actions the equations
// are judged by (unit_actions.hpp), so that the words cannot drift from the picture.

#include <string>

namespace q4 {

// "рисунок 5 из 31: Rx вправо, Ry вверх, момент M против часовой стрелки." for codes
// 1..31 (1: "реакций нет"); the free forces of 26..31 are named by their angles A and B.
std::string picture_words(int code);

}  // namespace q4
