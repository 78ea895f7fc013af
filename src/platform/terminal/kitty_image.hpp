#pragma once
// The kitty graphics protocol: a picture sent as PNG in APC strings and placed at the
// cursor over a given number of cells (the terminal scales it).

#include <string>
#include <string_view>

namespace q4 {

std::string base64(std::string_view bytes);

// Transmits png and places it at the cursor over cols x rows cells without moving the
// cursor; sending the same id again replaces the picture in place.
std::string kitty_image(std::string_view png, int id, int cols, int rows);
// Removes the picture with this id and frees its data.
std::string kitty_delete(int id);
// Asks whether the terminal knows the protocol: it answers "OK" for the id 31.
std::string kitty_query();

}  // namespace q4
