#pragma once
// Two games on one store: game B read the player's progress, game A won a chapter, then B
// saves its whole record. The progress record is therefore merged with what is stored at the
// moment it is written: a chapter won, a game rated, an item held, the play count reached by
// either game stays; where play stands (chapter and quest) is the writer's.

#include <optional>
#include <string>

// The record text to store: `mine` with the other game's progress from `stored` kept. A stored
// text that is not a progress record is overwritten.
std::string MergeProgress(const std::string& mine, const std::optional<std::string>& stored);
