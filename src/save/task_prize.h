#pragma once

#include <string>

// One prize a paid-out task shows: type 10 a currency (id 0 gold, id 1 experience, count the
// amount), type 12 an equipment piece (count 1, text "icon;-1;quality;0", id unused). It has the
// fields of the tower's prize entry, so the tower screens can show task prizes as their own.
struct TaskPrize {
    int type = 0;
    int id = 0;
    int count = 0;
    std::string text;
};
