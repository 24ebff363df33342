// The replay file: every kind of event survives the trip through the file, plain and compressed,
// and a file cut or edited by hand is refused with the reason, never played wrong.
#include <gtest/gtest.h>

#include <string>

#include "game/session/ReplayFile.h"

namespace {

using game::Replay;
using game::ReplayEvent;
using K = ReplayEvent::Kind;

// Builds eight fixed events plus the pointer events asked for, so 3 gives 11 events and 2000 gives
// 2008. Frame numbers never go backwards: the fixed events run from frame 1 to 6 and the pointers
// follow from 7, one a frame. A new fixed event has to keep that order, and it changes the total
// of 11 that the refusal cases below rely on.
Replay sampleReplay(int pointerEvents) {
    Replay r;
    r.start.variant = "merge-gates";
    // Above the largest signed 32-bit value, 2147483647, so a seed squeezed through an int on the
    // way would not come back equal.
    r.start.seed = 4000000000u;
    r.start.dt = 0.013f;
    r.start.width = 540, r.start.height = 960;
    r.start.scene = "Level 2";
    r.start.developer = true;
    r.start.contentHash = "0123456789abcdef";
    // One integer, one float and one string whose quote and line break have to be escaped to
    // survive in the file.
    r.start.store = {{"Level", 3}, {"Sound", 0.25f}, {"Board", std::string("a\"b\nc")}};
    r.start.remoteConfig = "{\"show_economy_button\": true}";
    r.frames = 100 + pointerEvents;
    r.seconds = 1.7;
    r.events = {
        {1, K::Command, 0, 0, 0, "boot"}, {1, K::Command, 0, 0, 0, "set\n//Player\nposition\n[0, 1, 2]"},
        {2, K::Dt, 0, 0.0171f, 0, {}},    {2, K::Screen, 0, 1080, 1920, {}},
        {3, K::Pause, 1, 0, 0, {}},       {4, K::Pause, 0, 0, 0, {}},
        {5, K::Key, 0, 0, 0, "escape"},   {6, K::Text, 0, 0, 0, "12\b"}};
    // With 2000 pointers the flags pass through 0 to 7, every mix of the low three bits, again and
    // again.
    for (int i = 0; i < pointerEvents; ++i)
        r.events.push_back(
            {7 + i, K::Pointer, static_cast<std::uint8_t>(i % 8), 0.1f * static_cast<float>(i), 960.5f, {}});
    return r;
}

// The floats are compared exactly, with no tolerance, so the file has to hold enough digits to
// give back the same value.
void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.start.variant, b.start.variant);
    EXPECT_EQ(a.start.seed, b.start.seed);
    EXPECT_EQ(a.start.dt, b.start.dt);
    EXPECT_EQ(a.start.width, b.start.width);
    EXPECT_EQ(a.start.scene, b.start.scene);
    EXPECT_EQ(a.start.developer, b.start.developer);
    EXPECT_EQ(a.start.store, b.start.store);
    EXPECT_EQ(a.start.remoteConfig, b.start.remoteConfig);
    EXPECT_EQ(a.frames, b.frames);
    // The loop indexes both lists by the size of the first, so different sizes must end this
    // function here.
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const ReplayEvent &x = a.events[i], &y = b.events[i];
        EXPECT_TRUE(x.frame == y.frame && x.kind == y.kind && x.flags == y.flags && x.x == y.x &&
                    x.y == y.y && x.text == y.text)
            << "event " << i;
    }
}

TEST(ReplayFile, EveryEventKindRoundTripsPlainAndCompressed) {
    // The two sizes lie on either side of the switch to compression: 3 pointers must stay text,
    // 2000 must be packed.
    for (int pointers : {3, 2000}) {
        const Replay r = sampleReplay(pointers);
        const std::string bytes = game::encodeReplay(r);
        const bool compressed = bytes.find("\"encoding\":\"zlib\"") != std::string::npos;
        EXPECT_EQ(compressed, pointers > 100) << "large streams are compressed, small ones stay text";
        std::string error;
        auto back = game::decodeReplay(bytes, error);
        ASSERT_TRUE(back) << error;
        expectSame(r, *back);
    }
}

// Changes the first match only. Text that is not found fails the test but comes back unchanged, so
// a case whose edit no longer applies is reported instead of quietly testing the unedited file.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(ReplayFile, HandEditedFilesAreRefusedWithTheReason) {
    const std::string plain = game::encodeReplay(sampleReplay(3));
    const std::string packed = game::encodeReplay(sampleReplay(2000));
    // An event line edited without touching the header's sizes: change a digit to keep the length.
    std::string badFrame = replaced(plain, "[5,\"key\"", "[0,\"key\"");
    // Edits inside the event stream keep its length, as 5 to 0 and key to kez do, so the size
    // check passes and the later check named in the case is reached.
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "no header line"},
        {"not JSON", "{nope\n", "the header is not JSON"},
        {"another format", "{\"format\":\"x\"}\n", "not a jellypress replay"},
        {"a format that is no text", "{\"format\":177}\n", "not a jellypress replay"},
        {"wrong version", replaced(plain, "\"version\":1", "\"version\":7"),
         "replay version 7 is not supported"},
        {"a missing field", replaced(plain, "\"seed\":", "\"sead\":"), "\"seed\" must be a number"},
        {"a bad screen", replaced(plain, "\"width\":540", "\"width\":-54"), "\"width\" must be a number"},
        {"truncated plain", plain.substr(0, plain.size() - 5), "the event stream is truncated"},
        {"truncated zlib", packed.substr(0, packed.size() - 40), "the event stream is truncated"},
        {"extra bytes", plain + "x", "bytes more than"},
        {"damaged zlib", replaced(packed, "\n\x78", "\n\x11"), "damaged"},
        {"an event out of order", badFrame, "line 8 of the event stream: frame 0 is out of order"},
        {"an unknown event", replaced(plain, "\"key\"", "\"kez\""),
         "unknown event or wrong arguments for 'kez'"},
        {"fewer events than said", replaced(plain, "\"events\":11", "\"events\":12"),
         "holds 11 events, the header says 12"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(game::decodeReplay(c.bytes, error)) << c.what;
        // Only a part of the message is matched, so the wording around it may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
