#pragma once

// How far along a quest of many pieces is (three batteries, two of them found): shown with the
// quest's hint.
struct QuestProgress {
    int done = 0;
    int total = 0;
};
