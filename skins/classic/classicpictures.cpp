// The table of a classic skin's pictures.
#include "classicpictures.h"

namespace vardeck::skins::classic {

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// fifteen required pictures come before the four optional ones; a new entry belongs in its group,
// because the order is part of what the header promises.
const std::vector<ClassicPicture>& classicPictures() {
    static const std::vector<ClassicPicture> table = {
        {"main", {275, 116}, true},   {"cbuttons", {136, 36}, true}, {"titlebar", {344, 87}, true},
        {"text", {155, 18}, true},    {"numbers", {99, 13}, true},   {"nums_ex", {108, 13}, true},
        {"posbar", {307, 10}, true},  {"volume", {68, 433}, true},   {"balance", {47, 433}, true},
        {"monoster", {56, 24}, true}, {"playpaus", {42, 9}, true},   {"shufrep", {92, 85}, true},
        {"eqmain", {275, 315}, true}, {"eq_ex", {275, 82}, true},    {"pledit", {280, 186}, true},
        {"gen", {194, 109}, false},   {"genex", {256, 256}, false},  {"mb", {234, 119}, false},
        {"video", {234, 119}, false},
    };
    return table;
}

} // namespace vardeck::skins::classic
