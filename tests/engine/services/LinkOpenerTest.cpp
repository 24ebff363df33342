/*
 * Checks which URLs an opener accepts and how it passes them on. In the default mode the accepted
 * ones are collected for opened and take; in desktop mode a program is started with the URL.
 * Refusals and failed starts return false and are logged.
 */
#include "engine/services/LinkOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Runtime.h"

using namespace engine;
using enginetest::TempFolder;

namespace {

struct LinkOpenerTest : ::testing::Test {
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    LinkOpenerTest() { log.addSink(capture); }
};

TEST_F(LinkOpenerTest, RefusesUrlsThatCannotBeHandedOnSafely) {
    LinkOpener opener(log);
    // The refused kinds are empty text, control characters such as newline, tab and 0x7f, and a
    // leading dash, which a program could take for an option.
    const char* bad[] = {"",          "https://x.test/\n--help", "https://x.test/\tx", "https://x.test/\x7f",
                         "--version", "-https://x.test"};
    for (const char* url : bad) {
        capture->clear();
        EXPECT_FALSE(opener.open(url)) << url;
        EXPECT_EQ(capture->lines().size(), 1u) << url;
    }
    // The length is given because a plain C string would end at the NUL: 15 characters, the NUL
    // and the a make 17.
    EXPECT_FALSE(opener.open(std::string_view("https://x.test/\0a", 17)));
    EXPECT_TRUE(opener.opened().empty());

    EXPECT_TRUE(opener.open("https://x.test/profile?u=a b&c=\"d\";$(e)"));
    EXPECT_TRUE(opener.open("social://user?username=studio"));
    EXPECT_EQ(opener.take(), (std::vector<std::string>{"https://x.test/profile?u=a b&c=\"d\";$(e)",
                                                       "social://user?username=studio"}));
}

// The desktop mode against a stand-in opener that writes down the arguments it was given.
TEST_F(LinkOpenerTest, DesktopModeHandsTheUrlOverAsOneArgumentWithoutAShell) {
    TempFolder dir;
    const auto program = dir / "opener";
    const auto out = dir / "opener.out";
    // The script writes its argument count and then each argument, all followed by a bar. It
    // writes to a temporary name and renames it, so the loop below cannot find a half-written
    // file.
    TempFolder::write(program,
                      "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    // A shell would split this at the space and run parts of it. The expected "1|" and unchanged
    // text show that none was involved.
    const std::string url = "https://x.test/a b;touch $(echo pwned)&`id`'\"";
    LinkOpener opener(log, LinkOpener::Mode::Desktop, program.string());
    ASSERT_TRUE(opener.open(url));
    // open does not wait for the program to finish, so the test polls for up to 1000 * 10 ms = 10
    // s.
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(TempFolder::read(out), "1|" + url + "|");

    LinkOpener missing(log, LinkOpener::Mode::Desktop, (dir / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://x.test/"));
    EXPECT_TRUE(capture->contains("cannot be started"));
}

TEST(LinkOpenerWithoutLogTest, ReportsToTheCurrentRunsLog) {
    Runtime rt;
    auto capture = std::make_shared<CaptureLogSink>();
    rt.log().addSink(capture);
    LinkOpener opener;
    EXPECT_FALSE(opener.open(""));
    EXPECT_TRUE(capture->contains("link not opened"));
}

}  // namespace
