#include "dialogue/warning_beep.hpp"

namespace q4 {

void warning_beep(Console& console) {
    console.sound(300);
    console.delay(500);
    console.no_sound();
}

}  // namespace q4
