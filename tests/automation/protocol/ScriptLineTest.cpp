/*
 * Checks how one script line is cut into words. Spaces, tabs and a trailing carriage return
 * separate words, quotes keep spaces and empty arguments, and # starts a comment only at the
 * beginning of a line. A fault yields an error text and no words.
 */
#include <gtest/gtest.h>

#include "automation/protocol/ScriptLine.h"

using automation::splitScriptLine;

TEST(ScriptLine, SplitsWordsAndQuotedArguments) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   \t", {}},
        {"# a comment", {}},
        {"  # indented comment", {}},
        {"frames 10", {"frames", "10"}},
        {"tap   540\t960\r", {"tap", "540", "960"}},
        {"type //Name \"two words\"", {"type", "//Name", "two words"}},
        {"type X \"\"", {"type", "X", ""}},
        {R"(type X "say \"hi\" \\ back")", {"type", "X", R"(say "hi" \ back)"}},
        {R"(type X "a\nb")", {"type", "X", R"(a\nb)"}},  // only \" and \\ are escapes
        {"set A:B label x#y", {"set", "A:B", "label", "x#y"}},
    };
    for (auto& c : cases) {
        auto line = splitScriptLine(c.text, 7);
        EXPECT_EQ(line.words, c.words) << c.text;
        EXPECT_EQ(line.error, "") << c.text;
        EXPECT_EQ(line.number, 7);
    }
}

// Columns count from 1. In the glued case the closing quote is at column 10, and the error points
// at the b after it, column 11.
TEST(ScriptLine, QuotingFaultsAreReportedWithTheColumn) {
    auto open = splitScriptLine("type X \"never closed", 1);
    EXPECT_TRUE(open.words.empty());
    EXPECT_EQ(open.error, "unterminated quote at column 8");
    auto glued = splitScriptLine("type X \"a\"b", 1);
    EXPECT_TRUE(glued.words.empty());
    EXPECT_EQ(glued.error, "a closing quote must end its argument (column 11)");
}
