#pragma once

class BaseQuest;
class Door;

// How every quest completes: only the current quest does; it opens its exit door (when it has
// one) and moves the chapter flow on. Without a chapter flow nothing is current.
void CompleteIfCurrent(BaseQuest& quest, Door* exitDoor);
