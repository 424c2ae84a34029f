#pragma once
// Which key or gamepad control stands in for which touch button. Keys by SDL's names ("Space",
// "Q"), gamepad buttons and triggers by SDL's controller names ("a", "leftshoulder",
// "lefttrigger"). The walking stick (WASD, arrows, left stick) and the look (mouse, right
// stick) are fixed.

#include <map>
#include <string>

namespace engine::render {

struct InputBindings {
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> padButtons;
    std::map<std::string, std::string> padTriggers;

    // Space jump, C crouch, Q blue hand, E red hand; A jump, B crouch, left shoulder or trigger
    // the blue hand, right shoulder or trigger the red hand.
    static InputBindings Defaults();
};

}  // namespace engine::render
