/*
 * Checks a configuration read from a JSON file, where anything unusable falls back to the default
 * passed by the caller. Problems are logged, while a missing file or key is normal and stays
 * silent. The tests cover bad content, things at the path that should not be read at all, and
 * values handed over without a file.
 */
#include "engine/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "TempFolder.h"

using namespace engine;
using namespace std::literals;
using enginetest::TempFolder;

namespace {

TEST(RemoteConfigTest, FilesAndKeysThatCannotBeUsedGiveTheDefaults) {
    struct Case {
        const char* name;
        // A string_view carries its own length, so the case with bytes after a NUL keeps them; a C
        // string would stop at "{}".
        std::optional<std::string_view> content;  // none: no file
        int errors;
        std::int32_t waitTime;  // getInt("interstitial_wait_time", 120)
        bool showEconomy;       // getBool("show_economy_button", false)
    };
    // An unusable file counts as one error, and so does each key of the wrong type that is read.
    // No conversion is tried, so "45", 45.5 and true are not integers. The range is that of 32
    // bits: 2147483648 is one too many, while -2147483648 is the smallest allowed and is spelled
    // -2147483647 - 1 because its positive part does not fit an int.
    const Case cases[] = {
        {"absent", std::nullopt, 0, 120, false},
        {"values", R"({"interstitial_wait_time": 45, "show_economy_button": true})", 0, 45, true},
        {"empty object", "{}", 0, 120, false},
        {"not json", R"({"interstitial_wait_time": 45,)", 1, 120, false},
        {"empty file", "", 1, 120, false},
        {"array at the top", "[1, 2]", 1, 120, false},
        // Each key of the wrong type logs once and reads as its default.
        {"wrong types", R"({"interstitial_wait_time": "45", "show_economy_button": 1})", 2, 120, false},
        {"fraction", R"({"interstitial_wait_time": 45.5, "show_economy_button": "true"})", 2, 120, false},
        {"integer out of range", R"({"interstitial_wait_time": 2147483648})", 1, 120, false},
        {"negative integer", R"({"interstitial_wait_time": -2147483648})", 0, -2147483647 - 1, false},
        {"boolean for an integer", R"({"interstitial_wait_time": true, "show_economy_button": null})", 2, 120,
         false},
        {"bytes after a NUL", "{}\0{\"interstitial_wait_time\": 45}"sv, 1, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file is left over from the one before.
        TempFolder dir;
        const auto file = dir / RemoteConfig::kFileName;
        if (c.content) TempFolder::write(file, std::string(*c.content));
        Log log;
        auto capture = std::make_shared<CaptureLogSink>();
        log.addSink(capture);
        RemoteConfig config(file, log);
        EXPECT_EQ(config.getInt("interstitial_wait_time", 120), c.waitTime);
        EXPECT_EQ(config.getBool("show_economy_button", false), c.showEconomy);
        EXPECT_EQ(config.getInt("interstitial_wait_time", 120), c.waitTime);  // logged once, not per read
        // No case holds this key, so reading it must return the default and add nothing to the
        // error count.
        EXPECT_EQ(config.getInt("interstitial_start_level", 1), 1);
        EXPECT_EQ(static_cast<int>(capture->lines().size()), c.errors);
        EXPECT_EQ(capture->contains(file.string()), c.errors > 0);
    }
}

TEST(RemoteConfigTest, AFileThatIsNotARegularFileOrTooLargeGivesTheDefaults) {
    TempFolder dir;
    const auto file = dir / RemoteConfig::kFileName;
    // A folder, a link to a device that never reaches an end, and well-formed JSON whose string
    // alone fills the size limit, so that its size is the only reason to refuse it.
    const std::function<void()> makers[] = {
        [&] { std::filesystem::create_directory(file); },
        [&] { std::filesystem::create_symlink("/dev/zero", file); },
        [&] {
            TempFolder::write(file, "{\"a\": \"" + std::string(RemoteConfig::kMaxFileBytes, 'x') + "\"}");
        },
    };
    for (const auto& make : makers) {
        // Clears away what the previous maker left. For the symbolic link this removes the link
        // and not its target.
        std::filesystem::remove_all(file);
        make();
        Log log;
        auto capture = std::make_shared<CaptureLogSink>();
        log.addSink(capture);
        RemoteConfig config(file, log);
        EXPECT_EQ(config.getInt("interstitial_wait_time", 120), 120);
        EXPECT_EQ(capture->lines().size(), 1u);
        EXPECT_TRUE(capture->contains("using the defaults"));
    }
}

TEST(RemoteConfigTest, ValuesCanBeGivenDirectly) {
    RemoteConfig config(nlohmann::json{{"a", 7}, {"b", true}});
    EXPECT_EQ(config.getInt("a", 0), 7);
    EXPECT_TRUE(config.getBool("b", false));
    // An array at the top holds no keys, so it acts like an empty configuration.
    EXPECT_FALSE(RemoteConfig(nlohmann::json::array()).hasKey("a"));
    EXPECT_EQ(RemoteConfig().getInt("a", 3), 3);
}

}  // namespace
