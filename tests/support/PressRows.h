// The rules of a press as rows both programs' tests play: the steps of a key's way and what
// each read of the keys shows. Each program's table adds the rows of its own boxes and windows.
#pragma once
#include <span>

struct PressRow {
    const char* rule;
    // v the key goes down, ^ it goes up, ~ a repeat of it comes, r the program reads the keys,
    // and the steps each program's table adds.
    const char* steps;
    const char* reads;   // what each read shows of the key: D down, U up
    bool arrow = false;  // the Up arrow, which no box takes for OK, in place of Enter
};

using PressRows = std::span<const PressRow>;

// A key's presses between two reads of the keys.
inline constexpr PressRow kBetweenReads[] = {
    {"a tap between two reads", "r v ^ r r", "UDU"},
    {"a release and a new press between two reads", "v r ^ v r r ^ r", "DUDU"},
    {"a second tap between two reads", "r v ^ v ^ r r r r", "UDUDU"},
    {"a tap before the read that shows a press made after a release", "v r ^ v r ^ v ^ r r r r", "DUDUDU"},
};
