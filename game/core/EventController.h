#pragma once
// The game's only gateway to the analytics client: level started, completed and failed, each with
// the level number, and their log lines. An uninitialised client drops the event with an error line.
namespace game {

class EventController {
  public:
    static void CheckOrvane();
    static void SendLevelStartedEvent(int level);
    static void SendLevelCompletedEvent(int level);
    static void SendLevelFailedEvent(int level);
};

}  // namespace game
