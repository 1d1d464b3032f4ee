/*
 * Tests the message box's text shaping. WrapText breaks lines at spaces so that each line fits the
 * width, keeps the breaks already in the text, splits a long path after a slash, and cuts a word
 * with no slash at the limit. FirstLines keeps as many lines as fit and ends them with an ellipsis
 * line.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/MessageBox.h"

namespace {

// getline splits at each '\n' and drops it, so a trailing newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(MessageBoxText, LinesBreakAtSpacesAndKeepTheirOwnBreaks) {
    EXPECT_EQ(platform::WrapText("The game will now close.", 40), "The game will now close.");
    // "one two" is 7 characters. Adding " three" would make 13, which is past 9, so the break
    // falls at that space.
    EXPECT_EQ(platform::WrapText("one two three four", 9), "one two\nthree\nfour");
    // The empty line between the two breaks survives as an empty line.
    EXPECT_EQ(platform::WrapText("first line\n\nsecond", 40), "first line\n\nsecond");
}

TEST(MessageBoxText, ALongPathBreaksAfterASlashAndNothingIsLost) {
    const std::string text =
        "The menu picture /home/player/games/velorune-1.0/build/bin/gui/quit.bmp is missing or damaged, so Velorune "
        "cannot start.";
    const std::string wrapped = platform::WrapText(text, 30);
    std::string joined;
    for (const std::string& line : Lines(wrapped)) {
        EXPECT_LE(line.size(), 30u) << line;
        joined += line;
    }
    EXPECT_NE(wrapped.find("\n/home/player/games/\nvelorune-1.0/build/bin/gui/\nquit.bmp is"), std::string::npos)
        << wrapped;
    // Breaks at spaces may take the space away, so both texts are compared without spaces. Any
    // character lost or moved would still show.
    std::string unspaced;
    for (char c : text)
        if (c != ' ') unspaced += c;
    std::string joinedUnspaced;
    for (char c : joined)
        if (c != ' ') joinedUnspaced += c;
    EXPECT_EQ(joinedUnspaced, unspaced);
    EXPECT_EQ(platform::WrapText("abcdefghij", 4), "abcd\nefgh\nij");  // no slash: cut at the limit
}

TEST(MessageBoxText, LinesThatDoNotFitAreLeftOutBehindAnEllipsis) {
    EXPECT_EQ(platform::FirstLines("one\ntwo\nthree", 3), "one\ntwo\nthree");
    // Of three lines, one is taken by the ellipsis, so only "one" and "two" are kept.
    EXPECT_EQ(platform::FirstLines("one\ntwo\nthree\nfour", 3), "one\ntwo\n\u2026");
    EXPECT_EQ(platform::FirstLines("one\ntwo\nthree", 0), "one\n\u2026");  // a screen too small still shows a line
}
