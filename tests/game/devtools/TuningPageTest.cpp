// The tuning page: its list, the editor's rows by kind, saving by kind (empty rows, the bool rule,
// refused text) and the page's three buttons.
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/ui/Image.h"
#include "game/core/Data.h"
#include "game/core/Variables.h"
#include "game/devtools/VariableText.h"
#include "tests/game/devtools/TuningPageRig.h"

namespace {

using namespace game;
using Strings = std::vector<std::string>;

// Derived from a listed kind, so only an exact-type test tells it apart: the page must not take
// it for a FloatVariable.
class TaggedFloat : public FloatVariable {};

// Gives a test asset its id, which the page shows as the list label and the editor as its heading,
// so the tests compare both with the names passed here.
template <class T>
std::shared_ptr<T> make(const std::string& id) {
    auto a = std::make_shared<T>();
    a->setId(id);
    return a;
}

// Fixture that owns one asset of each kind the editor knows, plus two it has no rows for. Tests
// change or read the assets directly through these members and drive the page through the rig. The
// assets are declared below the constructor but are still created before its body runs, which is
// why the body can fill them in.
class TuningPageTest : public devtoolstest::TuningPageRig {
  public:
    TuningPageTest() {
        ints->Id = 4, ints->Value = {1, -2};
        floats->Id = 5, floats->Value = {0.1f, 2.5f};
        flag->Id = 6, flag->Value = true;
        limits->Id = 7, limits->MaxValue = 3.5f, limits->MinValue = -3.5f;
        // A value this small would print in exponent form under default float formatting, which
        // makes it a probe for how the editor writes numbers.
        speed->Id = 8, speed->Value = 0.00001f;
        count->Id = 9, count->Value = 42;
        title->Id = 10, title->Value = "Hello there";
        upgrade->UpgradeName = "Press", upgrade->UpgradeMaxLevel = -1, upgrade->InitialPrice = 1e15f;
        upgrade->InitialValue = 1, upgrade->increasePerLevel = 50, upgrade->increaseOfIncrease = 2.5f;
        upgrade->upgradePrices = {50, 75};
        tagged->Value = 3;
        // The position in this list is the number that openEditor and save take: 0 is ints, 2 is
        // flag, 4 is speed, 7 is upgrade. Inserting an asset in the middle shifts the numbers in
        // the tests below and the expected names, icons and cases.
        variables = {ints, floats, flag, limits, speed, count, title, upgrade, tagged, pair};
    }
    // Call this after setting variables or upgradePanelOnStart, since the level takes both when it
    // is built. Opening the page then builds the list that openEditor clicks on.
    void begin() {
        startLevel();
        openPage();
    }
    // Opens the editor on asset number i, types the given rows, saves and runs a frame.
    void save(std::size_t i, const std::vector<std::pair<std::size_t, std::string>>& typed) {
        // Row 0 is the ID, or the name for an upgrade, so values start at row 1. Rows left out of
        // typed are saved with the text the editor put there, not skipped.
        openEditor(i);
        for (auto& [row, text] : typed) typeInto(row, text);
        during([this] { editor()->SaveVariables(); });
    }
    // Counts the row objects still under the editor. The tests expect 0 after each close, since
    // leftover rows would mix with those of the next asset.
    std::size_t rowsLeft() const { return editor()->content->childCount(); }

    std::shared_ptr<IntListVariable> ints = make<IntListVariable>("ints");
    std::shared_ptr<FloatListVariable> floats = make<FloatListVariable>("floats");
    std::shared_ptr<BoolVariable> flag = make<BoolVariable>("flag");
    std::shared_ptr<ClampVariable> limits = make<ClampVariable>("limits");
    std::shared_ptr<FloatVariable> speed = make<FloatVariable>("speed");
    std::shared_ptr<IntVariable> count = make<IntVariable>("count");
    std::shared_ptr<StringVariable> title = make<StringVariable>("title");
    std::shared_ptr<UpgradeVariable> upgrade = make<UpgradeVariable>("upgrade");
    std::shared_ptr<TaggedFloat> tagged = make<TaggedFloat>("tagged");
    std::shared_ptr<Materials> pair = make<Materials>("pair");
};

// The last two entries expect an empty icon: tagged derives from FloatVariable without being
// exactly that type, and pair is of no listed kind. They still get a button, so an asset without
// an icon keeps its place in the order.
TEST_F(TuningPageTest, ListsEveryAssetOnceInOrderWithTheIconOfItsExactKind) {
    begin();
    // Reads labels and icons afresh from the live list at each call, so the same check works after
    // the page has been closed and reopened.
    auto listed = [this] {
        Strings names, icons;
        for (auto& entry : list()->children()) {
            names.push_back(entry->child(0)->getComponent<engine::TextLabel>()->text);
            icons.push_back(entry->child(1)->getComponent<engine::Image>()->picture);
        }
        return std::pair(names, icons);
    };
    const Strings names{"ints",  "floats", "flag",    "limits", "speed",
                        "count", "title",  "upgrade", "tagged", "pair"};
    EXPECT_EQ(listed(), std::pair(names, Strings{"il", "fl", "b", "c", "f", "i", "s", "u", "", ""}));
    during([this] { page()->Back(); });
    EXPECT_FALSE(page()->object().activeSelf());
    openPage();
    EXPECT_EQ(listed().first, names);  // built once: reopening adds nothing
}

// Starts a level twice in one test, once per layout. With a shared start panel both objects sit
// 250 higher; otherwise they stay at the origin.
TEST_F(TuningPageTest, PageAndEditorRiseOnlyWhenTheUpgradePanelSharesTheStartPanel) {
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared);
        // Has to come before begin, because the layout is fixed when the level is built.
        upgradePanelOnStart = shared;
        begin();
        const engine::Vec3 expected = shared ? engine::Vec3{0, 250, 0} : engine::Vec3{};
        EXPECT_EQ(page()->object().localPosition(), expected);
        EXPECT_EQ(editor()->object().localPosition(), expected);
    }
}

TEST_F(TuningPageTest, TheEditorShowsOneRowPerFieldByKind) {
    begin();
    struct Case {
        Strings captions, texts;
    };
    // Case i belongs to variables[i], so the two lists must keep the same order. The bool's value
    // row is expected empty although flag is true: its current value is not shown, and the
    // placeholder tells what to type. The two empty cases are assets that open an editor with no
    // rows.
    const std::vector<Case> cases{
        {{"ID", "Value 0", "Value 1"}, {"4", "1", "-2"}},
        {{"ID", "Value 0", "Value 1"}, {"5", "0.1", "2.5"}},
        {{"ID", "Value"}, {"6", ""}},
        {{"ID", "Max Value", "Min Value"}, {"7", "3.5", "-3.5"}},
        {{"ID", "Value"}, {"8", "0.00001"}},  // never in exponent form: the field would drop the "E"
        {{"ID", "Value"}, {"9", "42"}},
        {{"ID", "Value"}, {"10", "Hello there"}},
        {{"Name", "Upgrade Max Level", "Initial Price", "Initial Value", "Increase Per Level",
          "Increase Of Increase", "Value 0", "Value 1"},
         {"Press", "-1", "999999986991104", "1", "50", "2.5", "50", "75"}},  // 1e15 as a float holds it
        {{}, {}},
        {{}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(variables[i]->id());
        openEditor(i);
        EXPECT_TRUE(editor()->object().activeSelf());
        EXPECT_EQ(editor()->nameText->text, variables[i]->id());
        EXPECT_EQ(captions(), cases[i].captions);
        EXPECT_EQ(texts(), cases[i].texts);
        // Closing has to remove the rows before the next asset opens, or the next captions would
        // include those of this one.
        during([this] { editor()->Back(); });
        EXPECT_EQ(rowsLeft(), 0u);
    }
    // The kind decides what a field accepts: the bool's value row takes whole numbers, an
    // upgrade's name any text and its initial price, row 2, decimals.
    openEditor(2);
    EXPECT_EQ(field(1)->placeholder->text, "0 or 1");
    EXPECT_EQ(field(1)->contentType, engine::ContentType::IntegerNumber);
    during([this] { editor()->Back(); });
    openEditor(7);
    EXPECT_EQ(field(0)->contentType, engine::ContentType::Standard);
    EXPECT_EQ(field(2)->contentType, engine::ContentType::DecimalNumber);
}

// Guards the round trip from value to text and back: opening and saving without typing must not
// alter an asset, even where the text is long or the row is empty.
TEST_F(TuningPageTest, SavingAnUntouchedEditorKeepsEveryValue) {
    begin();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        SCOPED_TRACE(variables[i]->id());
        openEditor(i);
        // Taken before saving, since the save closes the editor and drops its rows.
        Strings shown = texts();
        during([this] { editor()->SaveVariables(); });
        EXPECT_FALSE(editor()->object().activeSelf());
        openEditor(i);
        EXPECT_EQ(texts(), shown);
        during([this] { editor()->Back(); });
    }
    // Compared with the exact floats as well, because a rounded value could still show the same
    // text and pass the comparison above.
    EXPECT_EQ(speed->Value, 0.00001f);
    EXPECT_EQ(upgrade->InitialPrice, 1e15f);
    EXPECT_TRUE(flag->Value);  // its empty value row changes nothing
    EXPECT_EQ(tagged->Value, 3);
}

// Row numbers map to fields through the captions: for ints, row 2 is Value 1, so typing -7 turns
// {1, -2} into {1, -7} while the untouched row 1 writes back its 1. For upgrade, row 4 is Increase
// Per Level and row 7 is the second price, giving {50, 80}. The emptied Min Value row of limits
// keeps -3.5.
TEST_F(TuningPageTest, TypedValuesGoIntoTheAssetByKindAndListsKeepTheirLength) {
    begin();
    save(0, {{0, "40"}, {2, "-7"}});
    save(1, {{1, "-0.25"}});
    save(3, {{1, "9"}, {2, ""}});
    save(5, {{1, "-3"}});
    save(6, {{1, "Bye"}});
    save(7, {{0, "Crusher"}, {1, "5"}, {4, "12.5"}, {7, "80"}});
    EXPECT_EQ(ints->Id, 40);
    EXPECT_EQ(ints->Value, (std::vector<int>{1, -7}));
    EXPECT_EQ(floats->Value, (std::vector<float>{-0.25f, 2.5f}));
    EXPECT_EQ(limits->MaxValue, 9);
    EXPECT_EQ(limits->MinValue, -3.5f);
    EXPECT_EQ(count->Value, -3);
    EXPECT_EQ(title->Value, "Bye");
    EXPECT_EQ(upgrade->UpgradeName, "Crusher");
    EXPECT_EQ(upgrade->UpgradeMaxLevel, 5);
    EXPECT_EQ(upgrade->increasePerLevel, 12.5f);
    EXPECT_EQ(upgrade->upgradePrices, (std::vector<float>{50, 80}));
    EXPECT_EQ(store->findInt("PressLevel"), std::nullopt);  // edits live in memory only
}

// An empty row keeps whatever the flag held, which is why it is tried from both true and false.
// Typed numbers start from the opposite value, so a save that wrote nothing would fail: 5 and -1
// must turn false into true, 0 must turn true into false.
TEST_F(TuningPageTest, ABoolRowIsFalseOnlyForZero) {
    begin();
    for (auto [typed, start, expected] :
         std::vector<std::tuple<std::string, bool, bool>>{{"", true, true},
                                                          {"", false, false},
                                                          {"0", true, false},
                                                          {"5", false, true},
                                                          {"-1", false, true}}) {
        SCOPED_TRACE(typed);
        flag->Value = start;
        save(2, {{1, typed}});
        EXPECT_EQ(flag->Value, expected);
    }
}

TEST_F(TuningPageTest, TextThatIsNoNumberIsRefusedAndLeavesItsFieldUnchanged) {
    begin();
    // A lone "-" or "." can be left in a number field but holds no digit. 99999999999 exceeds the
    // int maximum of 2147483647, and forty nines, about 1e40, exceed the largest float, about
    // 3.4e38.
    for (auto [asset, row, typed] : std::vector<std::tuple<std::size_t, std::size_t, std::string>>{
             {4, 1, "-"}, {4, 1, "."}, {5, 1, "99999999999"}, {3, 1, std::string(40, '9')}, {2, 1, "-"}}) {
        SCOPED_TRACE(typed);
        // Row 0 gets a valid 77 next to the bad row, to show that the refusal marks just the row
        // at fault.
        save(asset, {{0, "77"}, {row, typed}});
        EXPECT_TRUE(editor()->object().activeSelf());  // stays open to show which rows
        EXPECT_EQ(editor()->refusedRows, std::vector<int>{static_cast<int>(row)});
        EXPECT_TRUE(editor()->inputFields[row]->child(2)->activeSelf());
        EXPECT_FALSE(editor()->inputFields[0]->child(2)->activeSelf());
        // Correcting the row and saving again must close the editor, so a refusal does not block
        // later saves. This retry is also why the values checked after the loop are 1.
        typeInto(row, "1");
        during([this] { editor()->SaveVariables(); });
        EXPECT_FALSE(editor()->object().activeSelf());
        EXPECT_EQ(rowsLeft(), 0u);
    }
    EXPECT_EQ(speed->Id, 77);
    EXPECT_EQ(speed->Value, 1);
    EXPECT_EQ(count->Value, 1);
    EXPECT_EQ(limits->MaxValue, 1);
    // The message names the typed text, the row's caption and the asset's id, so a tester can find
    // the field from the log.
    EXPECT_TRUE(logged("'-' is not a value for Value of speed; left unchanged"));
}

// Typed text stays in the input field until SaveVariables reads it, so Back can drop the rows and
// leave speed at its old value.
TEST_F(TuningPageTest, BackClosesTheEditorWithoutWriting) {
    begin();
    openEditor(4);
    typeInto(1, "99");
    during([this] { editor()->Back(); });
    EXPECT_EQ(speed->Value, 0.00001f);
    EXPECT_FALSE(editor()->object().activeSelf());
    EXPECT_EQ(rowsLeft(), 0u);
}

TEST_F(TuningPageTest, StartGameShowsTheGameplayPanelAndSendsTheSavedLevel) {
    begin();
    Data::SetInt(Data::Level, 3);
    // Read and dropped, so that the check below sees just what StartGame sends.
    analyticsEvents();
    during([this] { page()->StartGame(); });
    EXPECT_EQ(current(), "GamePlayPanel");
    EXPECT_EQ(analyticsEvents(), Strings{"started 3"});
    EXPECT_FALSE(page()->object().activeSelf());
}

// Fills the save with a later level, money and an upgrade level first, so each has something to
// lose. Afterwards Level and TotalCurrency hold first-run values rather than being absent, while
// PressLevel is gone.
TEST_F(TuningPageTest, RestartGameClearsTheSaveSoTheNextLevelStartsAsAFirstRun) {
    begin();
    Data::SetInt(Data::Level, 4);
    Data::SetFloat(Data::TotalCurrency, 999);
    Data::SetInt("PressLevel", 6);
    Data::Save();
    during([this] { page()->RestartGame(); });
    // The restart's level load is checked after one more frame has run.
    frames(1);
    EXPECT_EQ(source->loads.back(), "Level 1");
    EXPECT_EQ(store->findInt("Level"), 1);
    EXPECT_EQ(store->findFloat("TotalCurrency"), 50.0f);  // the first-run money
    EXPECT_EQ(store->findInt("PressLevel"), std::nullopt);
}

TEST(VariableText, ParsesOnlyWholeNumbersThatFitTheirType) {
    using VariableText::parseFloat, VariableText::parseInt;
    // The lowest int must parse even though its digits without the sign exceed the maximum. In the
    // list below, 2147483648 is one too many, and 1.5 is refused rather than cut to 1.
    EXPECT_EQ(parseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(parseInt("12"), 12);
    for (const char* bad : {"", "-", "12abc", "2147483648", "+3", "1.5"})
        EXPECT_EQ(parseInt(bad), std::nullopt) << bad;
    EXPECT_EQ(parseFloat("-.5"), -0.5f);
    EXPECT_EQ(parseFloat("0.00001"), 0.00001f);
    // Infinity and not-a-number spellings are refused here, although the standard C float parser
    // accepts them.
    for (const char* bad : {"", "-", ".", "1.2.3", "inf", "nan", "1e39", "3.5x"})
        EXPECT_EQ(parseFloat(bad), std::nullopt) << bad;
    // The largest float needs 39 digits without an exponent, and reading them back must give
    // exactly the same float, so show and parseFloat have to agree over the whole range.
    EXPECT_EQ(VariableText::show(FLT_MAX).find('e'), std::string::npos);
    EXPECT_EQ(parseFloat(VariableText::show(FLT_MAX)), FLT_MAX);
}

}  // namespace
