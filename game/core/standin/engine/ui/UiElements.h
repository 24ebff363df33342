/*
 * Data holders for the UI: apart from the empty Joystick, each component exposes public fields
 * with defaults and has no logic, so panels write text and pictures directly and hear presses
 * through the events.
 */
#pragma once
// Stand-in: the UI components the panels use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
};
class Image : public Component {
public:
    std::string picture;
    Color color;
    float fillAmount = 1;
};
class TextLabel : public Component {
public:
    std::string text;
    Color color;
};
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
};
class PointerDownTrigger : public Component {
public:
    Event<> onPointerDown;
};
class Joystick : public Component {};

}  // namespace engine
