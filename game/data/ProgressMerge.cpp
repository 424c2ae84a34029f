/*
 * Combines two texts of the progress record into the one to store. MergeProgress parses both,
 * starts from the writer's copy and lets each helper add what the stored copy has beyond it. The
 * current chapter and quest have no helper, so the writer's values stand. Stored fields of the
 * wrong type are skipped.
 */
#include "game/data/ProgressMerge.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Json.h"

namespace {

using engine::Json;

// The entries of a list of numbers, skipping anything else.
std::set<std::int64_t> Numbers(const Json& list) {
    // The set sorts the entries and drops duplicates, as the chapter list requires.
    std::set<std::int64_t> numbers;
    if (!list.is_array()) return numbers;
    for (const Json& entry : list) {
        if (entry.is_number_integer()) numbers.insert(entry.get<std::int64_t>());
    }
    return numbers;
}

void KeepClearedChapters(Json& merged, const Json& stored) {
    const std::set<std::int64_t> theirs = Numbers(stored.value("chapCleared", Json::array()));
    if (theirs.empty()) return;
    // For example, [0,2] here and [0,1] stored become [0,1,2].
    std::set<std::int64_t> cleared = Numbers(merged.value("chapCleared", Json::array()));
    cleared.insert(theirs.begin(), theirs.end());
    merged["chapCleared"] = Json(std::vector<std::int64_t>(cleared.begin(), cleared.end()));
}

// Counts only grow in play, so the larger of the two is the newer.
void KeepHeldItems(Json& merged, const Json& stored) {
    const Json theirs = stored.value("itemCollected", Json::array());
    if (!merged.contains("itemCollected") || !merged["itemCollected"].is_array() || !theirs.is_array())
        return;
    Json& items = merged["itemCollected"];
    for (const Json& their : theirs) {
        if (!their.is_object() || !their.contains("id") || !their.value("count", Json()).is_number_integer())
            continue;
        const std::int64_t count = their["count"].get<std::int64_t>();
        auto mine = std::find_if(items.begin(), items.end(), [&](const Json& item) {
            return item.is_object() && item.value("id", Json()) == their["id"];
        });
        if (mine == items.end()) {
            items.push_back(their);
            continue;
        }
        const Json own = mine->value("count", Json());
        // Counts are compared, not added: 2 here and 5 stored gives 5, not 7.
        if (own.is_number_integer() && count > own.get<std::int64_t>()) (*mine)["count"] = count;
    }
}

void KeepLarger(Json& merged, const Json& stored, const char* field) {
    const Json& theirs = stored.value(field, Json());
    if (theirs.is_number_integer() && merged.contains(field) && merged[field].is_number_integer() &&
        theirs.get<std::int64_t>() > merged[field].get<std::int64_t>())
        merged[field] = theirs;
}

void KeepRated(Json& merged, const Json& stored) {
    // Only true carries over, so a stored false never clears the flag.
    if (stored.value("isRatedGame", Json()) == Json(true)) merged["isRatedGame"] = true;
}

}  // namespace

std::string MergeProgress(const std::string& mine, const std::optional<std::string>& stored) {
    if (!stored) return mine;
    // Exceptions are off, so broken text parses to a value that is not an object, and the check
    // below returns mine.
    Json merged = Json::parse(mine, nullptr, false);
    const Json theirs = Json::parse(*stored, nullptr, false);
    if (!merged.is_object() || !theirs.is_object()) return mine;
    // This copy shows whether the merge changed anything. If not, mine goes back as it came, and
    // BaseData::TakeMergedText sees equal text and skips the reload.
    const Json before = merged;
    KeepClearedChapters(merged, theirs);
    KeepHeldItems(merged, theirs);
    KeepLarger(merged, theirs, "playTimes");
    KeepRated(merged, theirs);
    // Nothing of theirs is missing from mine: the record is stored as the game wrote it.
    return merged == before ? mine : merged.dump();
}
