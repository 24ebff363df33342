/*
 * Sets up a run of the game for tests, with services on a throwaway store and levels built in
 * code. The constructor only prepares the runtime and the scene source; services come with
 * installServices, or with the first startLevel if the test has not called it. Loading a level
 * runs buildLevel, which creates the game controller and the panels and wires them from the rig's
 * options and shared variables. Options, upgrades and the extend hook therefore have to be set
 * before the load that should see them, and those read by installServices before that call.
 */
#include "tests/game/core/GameRig.h"

#include <unistd.h>

#include <filesystem>

#include "game/GameTypes.h"
#include "game/core/LevelController.h"
#include "game/ui/PlainPanels.h"

namespace gametest {

using engine::SceneObject;

namespace {

// Adds a named child with one component and returns the component. The parent must already be in a
// scene, since the child is created through it.
template <class T>
T* part(SceneObject& parent, const std::string& name) {
    return parent.scene()->createObject(name, &parent)->addComponent<T>();
}

SceneObject* child(SceneObject& parent, const std::string& name) {
    return parent.scene()->createObject(name, &parent);
}

}  // namespace

GameRig::GameRig() {
    game::registerGameTypes();
    rt.log().addSink(logs);
    rt.setBuildList({"Loader", "Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Range"});
    rt.setSceneSource(source);
    total->Value = 50;
    // Runs at each scene load. The rfind call can match only at position 0, so it tests for the
    // prefix: "Level 3" gets a full level, while "Range" is left empty.
    source->build = [this](engine::Scene& s) {
        if (s.name() == "Loader")
            s.createObject("Loader")->addComponent<game::LevelController>();
        else if (s.name().rfind("Level ", 0) == 0)
            buildLevel(s);
    };
}

// The runtime goes before the folder is removed, because it holds the store whose file lies there.
// The folder name is empty if no services were installed.
GameRig::~GameRig() {
    rt.log().removeSink(logs);
    runtime.reset();
    if (!storeFolder.empty()) std::filesystem::remove_all(storeFolder);
}

void GameRig::installServices() {
    // A store on a file, so a save really commits (and clears the staged changes).
    static int runs = 0;
    // The process id keeps test programs running at the same time apart, and the counter does so
    // for rigs within one process.
    storeFolder = std::filesystem::temp_directory_path() /
                  ("jp-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    // The plain pointers kept here refer to services owned by the runtime and are valid until it
    // is reset. The store pointer also tells startLevel that the services are in place.
    store = &rt.emplaceService<engine::Store>(storeFolder / "store.sqlite", rt.log());
    analytics = &rt.emplaceService<engine::AnalyticsClient>("", rt.log(), options.analyticsInitialized);
    haptics = std::make_shared<engine::RecordingHapticDevice>(options.typedHaptics);
    rt.emplaceService<engine::Haptics>(haptics);
    audio = &rt.emplaceService<engine::AudioSystem>(rt);
    tweens = &rt.emplaceService<engine::TweenSystem>(rt);
    links = &rt.emplaceService<engine::LinkOpener>(rt.log());
    remote = &rt.emplaceService<engine::RemoteConfig>(remoteValues);
}

// Services are installed once, so data a test has put into the store survives both this call and
// later loads.
void GameRig::startLevel(const std::string& name) {
    if (!store) installServices();
    rt.loadScene(name);
    rt.frame();
}

bool GameRig::logged(const std::string& text) const {
    return logs->contains(text);
}

// Cuts the first six characters off each event name and adds the level: "abcdefStart" at level 2
// becomes "Start 2". A name shorter than six characters would make substr throw. The services must
// be installed first.
std::vector<std::string> GameRig::analyticsEvents() {
    std::vector<std::string> out;
    for (auto& e : analytics->take()) out.push_back(e.event.substr(6) + " " + std::to_string(e.level));
    return out;
}

// Builds one controller and a canvas with six panels. Where a panel has both a text and an object
// field for the same item, such as levelText and level, both point at one object, so switching the
// object off hides the text too.
void GameRig::buildLevel(engine::Scene& s) {
    auto* gc = s.createObject("Game")->addComponent<game::GameController>();
    // The same session variable goes to the gameplay panel below, so the controller and the panel
    // work on one value.
    gc->sessionCurrency = session;
    gc->totalCurrency = total;
    gc->Upgrades = upgrades;
    gc->passLevel = options.passLevel;
    gc->moneyCollectSelection = options.collect;
    gc->collectableImagePrefab = coin;

    SceneObject* canvas = s.createObject("Canvas");
    auto* pm = canvas->addComponent<game::PanelManager>();

    auto* start = part<game::StartPanel>(*canvas, "StartPanel");
    SceneObject& so = start->object();
    start->levelText = part<engine::TextLabel>(so, "Level");
    start->level = &start->levelText->object();
    start->startGameButton = part<engine::PointerDownTrigger>(so, "Start");
    start->settingsButton = part<engine::Button>(so, "Settings");
    start->collectableText = part<engine::TextLabel>(so, "Money");
    start->collectable = &start->collectableText->object();
    start->developerPage = part<engine::Button>(so, "Dev");
    start->variableManager = child(so, "Variables");
    start->variableManager->setActive(false);

    auto* play = part<game::GamePlayPanel>(*canvas, "GamePlayPanel");
    SceneObject& po = play->object();
    play->retryButton = part<engine::Button>(po, "Retry");
    play->pauseButton = part<engine::Button>(po, "Pause");
    play->levelText = part<engine::TextLabel>(po, "Level");
    play->levelTextObject = &play->levelText->object();
    play->levelSlider = child(po, "Slider");
    play->collectable = child(po, "Money");
    play->collectableText = part<engine::TextLabel>(*play->collectable, "Text");
    // The icon is kept in no field and can be reached only through its parent. It stands on the
    // same spot as the slide point below.
    child(*play->collectable, "Icon")->setPosition({900, 1800, 0});
    play->slidePoint = child(po, "SlidePoint");
    play->slidePoint->setPosition({900, 1800, 0});
    play->economyButton = child(po, "Economy");
    // The economy button starts switched off, as does the counter further down.
    play->economyButton->setActive(false);
    play->collectableCounter = child(po, "Counter");
    play->collectableCounterText = part<engine::TextLabel>(*play->collectableCounter, "Text");
    play->collectableCounterText->text = "+0";
    play->collectableCounter->setActive(false);
    play->collectableCounterImage = part<engine::Image>(po, "CounterImage");
    play->collectableCounterImage->object().setPosition({540, 960, 0});
    play->sessionCurrency = session;

    auto* won = part<game::LevelCompletedPanel>(*canvas, "LevelCompletedPanel");
    SceneObject& wo = won->object();
    won->levelText = part<engine::TextLabel>(wo, "Level");
    won->level = &won->levelText->object();
    won->nextLevelButton = part<engine::Button>(wo, "Next");
    won->settingsButton = part<engine::Button>(wo, "Settings");
    won->progressSlider = child(wo, "Bar");
    // The fill image and its label are likewise reached only through the bar.
    part<engine::TextLabel>(part<engine::Image>(*won->progressSlider, "Fill")->object(), "Label");
    // Three pictures give hero0 to hero2; with none the list stays empty.
    for (int i = 0; i < options.characterPictures; ++i)
        won->progressSliderImages.push_back("hero" + std::to_string(i));
    won->openLevelEndProgressSlider = true;
    won->collectableText = part<engine::TextLabel>(wo, "Money");
    won->collectable = &won->collectableText->object();

    auto* lost = part<game::GameOverPanel>(*canvas, "GameOverPanel");
    SceneObject& lo = lost->object();
    lost->levelText = part<engine::TextLabel>(lo, "Level");
    lost->level = &lost->levelText->object();
    lost->tapToRestartButton = part<engine::Button>(lo, "Restart");
    lost->settingsButton = part<engine::Button>(lo, "Settings");
    lost->collectableText = part<engine::TextLabel>(lo, "Money");
    lost->collectable = &lost->collectableText->object();

    auto* pause = part<game::PausePanel>(*canvas, "PausePanel");
    pause->tapToContinue = part<engine::Button>(pause->object(), "Continue");
    pause->settingsButton = part<engine::Button>(pause->object(), "Settings");

    auto* settings = part<game::SettingsPanel>(*canvas, "SettingsPanel");
    settings->soundButton = part<engine::Button>(settings->object(), "Sound");
    // The sound and vibration buttons carry an image on their own object, for the on and off
    // pictures named below.
    settings->soundButton->object().addComponent<engine::Image>();
    settings->vibrationButton = part<engine::Button>(settings->object(), "Vibration");
    settings->vibrationButton->object().addComponent<engine::Image>();
    settings->closeButton = part<engine::Button>(settings->object(), "Close");
    settings->soundOnImage = "soundOn";
    settings->soundOffImage = "soundOff";
    settings->vibrationOnImage = "vibrationOn";
    settings->vibrationOffImage = "vibrationOff";

    // The manager's list holds the panels by their base type, so the list is spelled out as Panel
    // pointers.
    for (game::Panel* p : std::initializer_list<game::Panel*>{start, play, won, lost, pause, settings})
        pm->_panels.emplace_back(p);
    // The cast gives both arms of the choice a common type, as the two panel classes do not
    // convert to each other.
    pm->_startingPanel = options.startWithGamePlay ? static_cast<game::Panel*>(play) : start;
    // Runs last, so a test's additions find the whole level already wired.
    if (extend) extend(s, *canvas);
}

}  // namespace gametest
