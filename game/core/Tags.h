#pragma once

#include <string>

// Tag names that level objects carry and that trigger and ray tests compare against.
class Tags {
  public:
    static inline const std::string FreeItem = "FreeItem";
    static inline const std::string Holdable = "Holdable";
    static inline const std::string DeathItem = "DeathItem";
    static inline const std::string Decor = "Decor";
    static inline const std::string Player = "Player";
    static inline const std::string BlueHand = "BlueHand";
    static inline const std::string RedHand = "RedHand";
};
