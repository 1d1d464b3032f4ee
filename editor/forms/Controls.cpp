/*
 * Gives the plain controls their few behaviours: spin steps that stop at their limits, a
 * scroll-bar write that reports whether the value changed, and a file list that reads a folder and
 * keeps the regular files whose names match its pattern, sorted case-insensitively.
 */
#include "editor/forms/Controls.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace editor {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "*.ext" patterns, matched without regard to case as the file system the tracks come from does.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*" || pattern == "*.*") return true;
    // A pattern that does not start with '*' must equal the whole name, case aside.
    if (pattern.rfind("*", 0) != 0) return Lower(name) == Lower(pattern);
    const std::string tail = Lower(pattern.substr(1));
    const std::string lowered = Lower(name);
    // Checks that the name ends with the pattern minus its '*': "Wall.BMP" against "*.bmp" gives
    // tail ".bmp", and "wall.bmp" ends with it.
    return lowered.size() >= tail.size() && lowered.compare(lowered.size() - tail.size(), tail.size(), tail) == 0;
}

// Alphabetical without regard to case; names equal but for case keep a fixed order.
bool ListsBefore(const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    // Ties of case fall back to byte order, so "A.bmp" always lists before "a.bmp", whatever order
    // the folder gives them.
    return la != lb ? la < lb : a < b;
}

}  // namespace

void SpinControl::StepUp() {
    if (Value < Max) ++Value;
}

void SpinControl::StepDown() {
    if (Value > Min) --Value;
}

bool ScrollBar::Set(int32_t value) {
    if (value < Min || value > Max || value == Value) return false;
    Value = value;
    return true;
}

void FileListBox::Refresh() {
    Items.clear();
    ListIndex = -1;
    // With an error_code the iterator reports a missing or unreadable folder there instead of
    // throwing, and the loop then runs no times.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string name = entry.path().filename().string();
        if (MatchesPattern(name, Pattern)) Items.push_back(std::move(name));
    }
    std::sort(Items.begin(), Items.end(), ListsBefore);
}

std::string FileListBox::List(int16_t i) const {
    // A negative index and one at or past the end both give "".
    return i >= 0 && i < ListCount() ? Items[static_cast<size_t>(i)] : std::string();
}

}  // namespace editor
