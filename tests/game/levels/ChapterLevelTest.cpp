// The shipped chapter scenes as a player meets them: where each quest starts, which doors stand
// between the player and the quests ahead, and how a chapter resumed at a quest is staged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledLabel.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/interactables/CollectableObject.h"
#include "game/interactables/HoldableObject.h"
#include "game/minigames/RPSComputer.h"
#include "game/monster/Grimble.h"
#include "game/quests/Door.h"
#include "game/quests/EscapeQuest.h"
#include "game/quests/Key.h"
#include "game/quests/RPSQuest.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/RevivePanel.h"
#include "game/ui/menu/MenuUI.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game_test::ProgressText;

constexpr int kQuestCount[] = {13, 14};
constexpr float kWaist = 1.0f;  // metres above the path a walking player's body blocks at
// Metres of walk between a player put at a quest's start and any monster that can catch them.
constexpr float kFairStart = 15.0f;
constexpr float kGraceSeconds = 2.0f;  // the monsters hold still this long after such a start

// The game booted to its menu, then chapter `chapter` (from 0) opened at `quest` as a player
// resuming there would, the chapters before it cleared.
class ChapterLevel : public game_test::GameRun {
  public:
    // Progress goes to the base constructor, so it is already stored when the game boots and the
    // chapter opens at the wanted quest.
    ChapterLevel(int chapter, int quest, const char* language = "en")
        : GameRun(game_test::kGameContent, {{"PlayerData", ProgressText(chapter, quest, Before(chapter))}}) {
        // Must come before Load, since the captions are translated as the chapter opens.
        Runtime().Localization().SetLanguage(language);
        const int menuFrames = game_test::FramesUntil(
            [this] { Frames(1); }, [this] { return World().FindFirst<MenuUI>() != nullptr; }, 600);
        EXPECT_GT(menuFrames, 0) << "the menu never came";
        // Scene names count from 1, so chapter 0 loads "Chapter 1".
        Load("_Game/Scenes/Chapter " + std::to_string(chapter + 1));
        Frames(2);
    }

    GameManager& Game() { return *GameManager::Instance; }
    std::vector<BaseQuest*> Quests() {
        std::vector<BaseQuest*> quests;
        const engine::Json paths = Drive("get /GameManager GameManager questList")["value"];
        for (const engine::Json& path : paths)
            quests.push_back(path.is_string() ? Find(path.get<std::string>()).GetComponent<BaseQuest>()
                                              : nullptr);
        return quests;
    }
    const engine::NavMesh& Nav() {
        const engine::NavMesh* mesh = Runtime().Navigation().Mesh();
        EXPECT_NE(mesh, nullptr);
        return *mesh;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // Caught, then revived by a watched video, as the revive panel's button does it.
    void CaughtAndRevived() {
        Find("/Ingame UI").GetComponent<IngamePanelManager>()->ActiveRevivePanel(true);
        engine::AdMediation& ads = Runtime().Ads();
        EXPECT_GT(game_test::FramesUntil([this] { Frames(1); },
                                         [&] { return ads.IsRewardedVideoAvailable(); }, 600),
                  0)
            << "no rewarded video came";
        Find("/Ingame UI/Revive").GetComponent<RevivePanel>()->Revive();
        EXPECT_TRUE(ads.FinishAdvert()) << "no rewarded video to watch";
        Frames(1);
    }
    std::string Music() {
        engine::AudioDevice* device = &Runtime().Audio();
        engine::ClipHandle clip =
            device ? device->GetClip(SoundManager::Instance->bgAudioSource->Channel()) : nullptr;
        return clip ? clip->Name() : "";
    }

  private:
    // Chapter 1 gives {0}, and chapter 0 gives an empty list.
    static std::vector<int> Before(int chapter) {
        std::vector<int> cleared;
        for (int c = 0; c < chapter; ++c)
            cleared.push_back(c);
        return cleared;
    }
};

// The objects a quest's fields name, by field: a reference or a list of them, read as the
// scene file writes it. Whatever the quest's kind, its fields say what it is about.
std::vector<std::pair<std::string, SceneObject*>> NamedObjects(const engine::World& world,
                                                               const BaseQuest& quest) {
    std::vector<std::pair<std::string, SceneObject*>> named;
    for (const engine::FieldInfo* field : quest.Type()->AllFields()) {
        engine::Json value;
        engine::WriteContext writer;
        field->write(&quest, value, writer);
        const engine::Json paths = value.is_array() ? value : engine::Json::array({value});
        for (const engine::Json& path : paths) {
            if (!path.is_string()) continue;
            if (SceneObject* object = world.FindByPath(path.get<std::string>()))
                named.emplace_back(field->name, object);
        }
    }
    return named;
}

// What a player has to reach to finish the quest: all it names but where it starts and the
// door it opens once done.
std::vector<SceneObject*> QuestObjects(const engine::World& world, const BaseQuest& quest) {
    std::vector<SceneObject*> objects;
    for (const auto& [field, object] : NamedObjects(world, quest)) {
        if (field != "startPos" && field != "outDoor") objects.push_back(object);
    }
    return objects;
}

// The doors that open when the quest is finished: the doors it names.
std::vector<Door*> ExitDoors(const engine::World& world, const BaseQuest& quest) {
    std::vector<Door*> doors;
    for (const auto& named : NamedObjects(world, quest)) {
        if (auto* door = named.second->GetComponent<Door>()) doors.push_back(door);
    }
    return doors;
}

struct DoorHit {
    Door* door = nullptr;
    float distance = 0;
};

// The first closed door a waist-high ray from `from` along `direction` meets within `length`,
// passing whatever else stands in the way (a barrier, a trigger, a wall under a landing).
DoorHit FirstClosedDoor(const engine::World& world, Vec3 from, Vec3 direction, float length) {
    float travelled = 0;
    engine::RaycastHit hit;
    while (engine::Physics::Raycast(world, from, direction, length - travelled, engine::Physics::kAllLayers,
                                    hit)) {
        for (SceneObject* at = hit.object.Get(); at; at = at->Parent()) {
            if (auto* door = at->GetComponent<Door>(); door && !door->IsOpen())
                return {door, travelled + hit.distance};
        }
        const float passed = hit.distance + 0.01f;
        from = from + direction * passed;
        travelled += passed;
    }
    return {};
}

// The first closed door a body walking `path` runs into, or nullptr when it walks through.
// A leg of the walk that climbs (a stairwell) is a straight line through the air from the foot
// of the stairs to the top, so it is followed level at the waist of each of its ends, where its
// doors stand, instead of rising over one and sinking under the other.
Door* ClosedDoorOn(const engine::World& world, const std::vector<Vec3>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 a = path[i - 1], b = path[i];
        const Vec3 step{b.x - a.x, 0, b.z - a.z};
        const float length = step.Length();
        if (length < 1e-3f) continue;
        const Vec3 direction = step * (1.0f / length);
        DoorHit first;
        for (float level : {a.y, b.y}) {
            DoorHit hit = FirstClosedDoor(world, Vec3{a.x, level + kWaist, a.z}, direction, length);
            if (hit.door && (!first.door || hit.distance < first.distance)) first = hit;
        }
        if (first.door) return first.door;
    }
    return nullptr;
}

// Doors carry no quest number here, so a door is assigned to the first quest that sits under the
// same parent object. A door with no such quest gives -1, which fails the lower bound in the test
// that uses it.
int QuestOf(ChapterLevel& level, const Door& door) {
    std::vector<BaseQuest*> quests = level.Quests();
    for (std::size_t q = 0; q < quests.size(); ++q) {
        if (quests[q] && door.Object().Parent() == quests[q]->Object().Parent()) return static_cast<int>(q);
    }
    return -1;
}

// How far the shortest walk over the mesh from `from` to `to` is; 0 when there is none.
float WalkLength(const engine::NavMesh& nav, Vec3 from, Vec3 to) {
    std::vector<Vec3> path;
    if (!nav.FindPath(from, to, path)) return 0;
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).Length();
    return length;
}

// The monsters that can catch the player now: out in the level, chasing or deadly to touch.
std::vector<Grimble*> MonstersInPlay(engine::World& world) {
    std::vector<Grimble*> monsters;
    world.ForEachObject([&](SceneObject& object) {
        auto* monster = object.GetComponent<Grimble>();
        if (!monster || !object.ActiveInHierarchy()) return;
        if (monster->Enabled() || (monster->collider && monster->collider->Enabled()))
            monsters.push_back(monster);
    });
    return monsters;
}

// The parameter is the chapter counted from 0, the same number that indexes kQuestCount and goes
// to ChapterLevel.
class EachChapter : public ::testing::TestWithParam<int> {};

// Opened at any quest, or revived there, the player stands well away from every monster that
// hunts them: a fair start, not a catch within a second.
TEST_P(EachChapter, EveryReviveAndResumeStartIsWellAwayFromTheMonsters) {
    int hunted = 0;
    for (int quest = 0; quest < kQuestCount[GetParam()]; ++quest) {
        ChapterLevel level(GetParam(), quest);
        const Vec3 start = level.Quests()[static_cast<std::size_t>(quest)]->startPos->Position();
        auto checkFrom = [&](const char* how) {
            for (Grimble* monster : MonstersInPlay(level.World())) {
                ++hunted;
                EXPECT_GE(WalkLength(level.Nav(), monster->Object().Position(), start), kFairStart)
                    << how << " at quest " << quest << ": " << monster->Object().Name();
            }
        };
        checkFrom("resumed");
        level.CaughtAndRevived();
        checkFrom("revived");
    }
    EXPECT_GT(hunted, 0) << "no quest of the chapter has a monster in play";
}

TEST_P(EachChapter, EveryQuestStartsOnTheNavigationMeshWithItsObjectsReachable) {
    ChapterLevel level(GetParam(), 0);
    std::vector<BaseQuest*> quests = level.Quests();
    ASSERT_EQ(static_cast<int>(quests.size()), kQuestCount[GetParam()]);
    const engine::NavMesh& nav = level.Nav();
    for (std::size_t q = 0; q < quests.size(); ++q) {
        ASSERT_NE(quests[q], nullptr) << "quest " << q;
        SceneObject* start = quests[q]->startPos.Get();
        ASSERT_NE(start, nullptr) << "quest " << q;
        auto onNav = nav.ClosestPoint(start->Position(), {0.2f, 0.5f, 0.2f});
        ASSERT_TRUE(onNav.has_value()) << "quest " << q << " starts off the navigation mesh";
        EXPECT_LT((Vec3{onNav->x, 0, onNav->z} - Vec3{start->Position().x, 0, start->Position().z}).Length(),
                  0.05f)
            << "quest " << q;
        // The monster hunts on the same mesh: it reaches every quest's start from the first.
        std::vector<Vec3> path;
        EXPECT_TRUE(nav.FindPath(quests[0]->startPos->Position(), start->Position(), path)) << "quest " << q;
        EXPECT_FALSE(QuestObjects(level.World(), *quests[q]).empty())
            << "quest " << q << " has nothing to reach";
    }
}

// From the start of every quest, the objects of each later quest lie behind a closed door of a
// quest not yet finished: the nav mesh leads there, a walking body is stopped on the way.
TEST_P(EachChapter, LaterQuestsLieBehindClosedDoors) {
    const int quests = kQuestCount[GetParam()];
    for (int current = 0; current + 1 < quests; ++current) {
        ChapterLevel level(GetParam(), current);
        ASSERT_EQ(level.Game().CurrentQuest(), current);
        std::vector<BaseQuest*> list = level.Quests();
        const Vec3 start = list[static_cast<std::size_t>(current)]->startPos->Position();
        for (int later = current + 1; later < quests; ++later) {
            for (SceneObject* object : QuestObjects(level.World(), *list[static_cast<std::size_t>(later)])) {
                std::vector<Vec3> path;
                ASSERT_TRUE(level.Nav().FindPath(start, object->Position(), path))
                    << "quest " << later << ": " << object->Name();
                Door* door = ClosedDoorOn(level.World(), path);
                ASSERT_NE(door, nullptr) << "from quest " << current << " the " << object->Name()
                                         << " of quest " << later << " is in reach";
                // A later quest's own door (a code door on the hub's wall) is walked up to, not
                // through: closed until that quest is done, it is the barrier itself.
                if (&door->Object() == object) continue;
                const int gate = QuestOf(level, *door);
                EXPECT_GE(gate, current) << object->Name();
                EXPECT_LT(gate, later) << object->Name();
            }
        }
    }
}

// A chapter left at any quest and opened again looks as if the quests before it were played:
// their doors open and their pickups and sockets done, the rest of the level untouched.
TEST_P(EachChapter, ResumedAtEachQuestTheLevelIsStagedAsIfPlayed) {
    for (int current = 0; current < kQuestCount[GetParam()]; ++current) {
        ChapterLevel level(GetParam(), current);
        ASSERT_EQ(level.Game().CurrentQuest(), current);
        std::vector<BaseQuest*> quests = level.Quests();
        for (int q = 0; q < static_cast<int>(quests.size()); ++q) {
            const bool played = q < current;
            std::vector<Door*> doors = ExitDoors(level.World(), *quests[static_cast<std::size_t>(q)]);
            EXPECT_FALSE(doors.empty()) << "quest " << q << " opens no door";
            for (Door* door : doors)
                EXPECT_EQ(door->IsOpen(), played) << "resumed at " << current << ": the door of quest " << q;
            for (SceneObject* object : QuestObjects(level.World(), *quests[static_cast<std::size_t>(q)])) {
                if (auto* collectable = object->GetComponent<CollectableObject>()) {
                    EXPECT_EQ(collectable->IsCollected(), played)
                        << "resumed at " << current << ": " << object->Name() << " of quest " << q;
                }
                if (auto* holdable = object->GetComponent<HoldableObject>()) {
                    EXPECT_EQ(holdable->GetState(), played)
                        << "resumed at " << current << ": " << object->Name() << " of quest " << q;
                }
            }
        }
    }
}

// The machine's screen is a panel in the level a player reads from where the quest starts:
// facing that side, the player's hand on the right and the machine's on the left, the title
// above and the result below, in letters big enough to read across the room.
TEST_P(EachChapter, TheGameMachinesScreenIsReadFromWhereItsQuestStarts) {
    ChapterLevel level(GetParam(), 0);
    int machines = 0;
    for (BaseQuest* quest : level.Quests()) {
        auto* rps = dynamic_cast<RPSQuest*>(quest);
        if (!rps) continue;
        ++machines;
        ASSERT_NE(rps->computer.Get(), nullptr);
        RPSComputer& computer = *rps->computer;
        SceneObject& screen = level.Find(computer.Object().Path() + "/Screen");
        const auto* canvas = screen.GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->worldSpace);
        EXPECT_TRUE(screen.ActiveInHierarchy());
        const Vec3 toStart = rps->startPos->Position() - screen.Position();
        EXPECT_LT(engine::Dot(toStart, screen.Forward()), -1.0f) << "the screen faces away";

        auto centre = [](const engine::Component* widget) {
            const auto* rect = widget ? widget->Object().GetComponent<engine::RectTransform>() : nullptr;
            EXPECT_NE(rect, nullptr);
            return rect ? rect->ScreenRect().Center() : engine::Vec2{};
        };
        const engine::Vec2 player = centre(computer.playerImg.Get()), bot = centre(computer.botImg.Get());
        const engine::Vec2 title = centre(computer.titleText.Get()),
                           result = centre(computer.resultText.Get());
        EXPECT_GT(player.x, bot.x);
        EXPECT_GT(title.y, player.y);
        EXPECT_LT(result.y, player.y);
        const engine::UiRect area = canvas->Rect();
        for (engine::Vec2 at : {player, bot, title, result})
            EXPECT_TRUE(area.Contains(at)) << at.x << "," << at.y;
        const float metresPerUnit = screen.LossyScale().y;
        EXPECT_GE(computer.resultText->fontSize * metresPerUnit, 0.1f);
        // On the cabinet's face towards the buttons (the model's 1.2 m wide, 1.9 m tall, 0.7 m
        // deep box), not hanging in the air above it: inside the face, just in front of it.
        SceneObject& cabinet = level.Find(computer.Object().Path() + "/Cabinet");
        const Vec3 size = cabinet.LossyScale();
        const Vec3 onCabinet = screen.Position() - cabinet.Position();
        EXPECT_LE(area.size.x * screen.LossyScale().x, 1.2f * size.x) << "wider than the cabinet";
        EXPECT_LE(std::abs(engine::Dot(onCabinet, cabinet.Right())) + area.size.x * screen.LossyScale().x / 2,
                  0.6f * size.x);
        EXPECT_LE(engine::Dot(onCabinet, cabinet.Up()) + area.size.y * screen.LossyScale().y / 2,
                  1.9f * size.y)
            << "above the cabinet";
        EXPECT_NEAR(engine::Dot(onCabinet, -screen.Forward()), 0.35f * size.z, 0.02f)
            << "not on the cabinet's face towards the buttons";
    }
    EXPECT_EQ(machines, 1);
}

// The floors a player walks on, by their tops: every generated floor slab the walk from the
// chapter's first quest reaches.
std::vector<float> WalkedFloorLevels(ChapterLevel& level) {
    const Vec3 from = level.Quests()[0]->startPos->Position();
    std::vector<float> levels;
    level.World().ForEachObject([&](SceneObject& object) {
        const std::string& name = object.Name();
        if (!name.starts_with("Floor") && name != "Pit Floor" && name != "Upper Landing") return;
        const Vec3 top = object.Position() + Vec3{0, 0.1f, 0};
        std::vector<Vec3> path;
        if (!level.Nav().FindPath(from, top, path) || path.empty()) return;
        if ((path.back() - top).Length() < 0.5f) levels.push_back(top.y);
    });
    return levels;
}

// A depot of storeys: stairs, a track bed, a shaft, at least 6 m between the lowest floor a
// player walks and the highest.
TEST_P(EachChapter, ItsFloorsSpanAtLeastSixMetresOfHeight) {
    ChapterLevel level(GetParam(), 0);
    const std::vector<float> levels = WalkedFloorLevels(level);
    ASSERT_FALSE(levels.empty());
    const auto [lowest, highest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GE(*highest - *lowest, 6.0f - 1e-3f) << "from " << *lowest << " to " << *highest;
}

// No room is a bare box: each is furnished with solid things beyond its walls and floor.
TEST_P(EachChapter, EveryRoomIsFurnished) {
    ChapterLevel level(GetParam(), 0);
    for (BaseQuest* quest : level.Quests()) {
        SceneObject& room = *quest->Object().Parent();
        SceneObject* props = nullptr;
        for (SceneObject* child : room.Children())
            if (child->Name() == "Props") props = child;
        ASSERT_NE(props, nullptr) << room.Name() << " has no furnishings";
        int solids = 0;
        level.World().ForEachObject([&](SceneObject& object) {
            for (SceneObject* at = &object; at; at = at->Parent())
                if (at == props) {
                    solids += object.GetComponent<engine::Collider>() != nullptr;
                    break;
                }
        });
        EXPECT_GE(solids, 1) << room.Name();
    }
}

// The furniture stands in the navigation mesh as obstacles: no part of the mesh a crouching
// player walks (let alone the monster's) runs through a furnishing's solid box, over the floor
// it stands on or inside it. From points a quarter metre apart over each box's footprint, kept
// 0.15 m in from its sides, the mesh nearest between half a metre under its bottom and 0.2 m
// under its top (where the mesh of a top out of reach may lie) is outside that footprint.
TEST_P(EachChapter, NoNavigationPolygonLiesInsideAFurnishing) {
    ChapterLevel level(GetParam(), 0);
    int furnishings = 0;
    level.World().ForEachObject([&](SceneObject& object) {
        const auto* box = object.GetComponent<engine::BoxCollider>();
        if (!box || box->isTrigger || !box->IsStatic() || !object.ActiveInHierarchy()) return;
        bool furnishing = false;
        for (const SceneObject* at = object.Parent(); at; at = at->Parent())
            furnishing = furnishing || at->Name() == "Props";
        const Vec3 half = box->size * 0.5f;
        const Vec3 inner{half.x - 0.15f, 0, half.z - 0.15f};
        const float below = -half.y - 0.5f, under = half.y - 0.2f;  // heights from the box's centre
        if (!furnishing || inner.x <= 0 || inner.z <= 0 || under <= -half.y) return;
        ++furnishings;
        auto inside = [&](Vec3 point) {
            const Vec3 at = object.InverseTransformPoint(point) - box->center;
            return std::abs(at.x) < inner.x && std::abs(at.z) < inner.z && at.y > below && at.y < under;
        };
        for (float x = -inner.x; x <= inner.x; x += 0.25f) {
            for (float z = -inner.z; z <= inner.z; z += 0.25f) {
                const Vec3 at = object.TransformPoint(box->center + Vec3{x, 0.5f * (below + under), z});
                const auto onNav = level.Nav().ClosestPoint(at, {0.05f, 0.5f * (under - below), 0.05f},
                                                            engine::NavWalker::CanCrouch);
                EXPECT_FALSE(onNav && inside(*onNav))
                    << object.Name() << " in " << object.Parent()->Parent()->Name() << ": mesh inside it at "
                    << onNav->x << ", " << onNav->y << ", " << onNav->z;
            }
        }
    });
    EXPECT_GE(furnishings, 20) << "the chapter's rooms are furnished";
}

// The side spaces of the rooms: places of their own (a floor of their own) off a room.
std::vector<SceneObject*> SideSpaces(ChapterLevel& level) {
    std::vector<SceneObject*> spaces;
    for (BaseQuest* quest : level.Quests()) {
        for (SceneObject* child : quest->Object().Parent()->Children()) {
            for (SceneObject* part : child->Children())
                if (part->Name() == "Floor" && child->Name() != "Props") spaces.push_back(child);
        }
    }
    return spaces;
}

// Whether a point lies over the floor slab, the slab turned however its room stands.
bool Inside(const SceneObject& floor, Vec3 point) {
    const auto* box = floor.GetComponent<engine::BoxCollider>();
    const Vec3 half = box ? box->size * 0.5f : Vec3{};
    const Vec3 at = floor.InverseTransformPoint(point);
    return std::abs(at.x) < half.x && std::abs(at.z) < half.z;
}

SceneObject& FloorOf(SceneObject& space) {
    for (SceneObject* part : space.Children())
        if (part->Name() == "Floor") return *part;
    return space;
}

// Each chapter has side spaces off the way from quest to quest, where pickups and a way round
// the monster lie: the walk from one quest's start to the next never passes through them.
TEST_P(EachChapter, HasThreeSideSpacesOffTheWayFromQuestToQuest) {
    ChapterLevel level(GetParam(), 0);
    const std::vector<SceneObject*> spaces = SideSpaces(level);
    EXPECT_GE(spaces.size(), 3u);
    const std::vector<BaseQuest*> quests = level.Quests();
    for (std::size_t q = 1; q < quests.size(); ++q) {
        std::vector<Vec3> path;
        ASSERT_TRUE(
            level.Nav().FindPath(quests[q - 1]->startPos->Position(), quests[q]->startPos->Position(), path));
        for (SceneObject* space : spaces) {
            for (std::size_t i = 1; i < path.size(); ++i) {
                for (float t = 0; t <= 1.0f; t += 0.05f)
                    EXPECT_FALSE(Inside(FloorOf(*space), engine::Lerp(path[i - 1], path[i], t)))
                        << "the way from quest " << q - 1 << " to " << q << " runs through " << space->Name();
            }
        }
    }
}

// The walk from one quest's start to the next, as points a metre or less apart.
std::vector<Vec3> WalkBetween(ChapterLevel& level, Vec3 from, Vec3 to) {
    std::vector<Vec3> path, points;
    EXPECT_TRUE(level.Nav().FindPath(from, to, path));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int steps = std::max(1, static_cast<int>(std::ceil((path[i] - path[i - 1]).Length())));
        for (int k = 0; k <= steps; ++k)
            points.push_back(engine::Lerp(path[i - 1], path[i], static_cast<float>(k) / steps));
    }
    return points;
}

// The hub is a place the player keeps coming back to: the way from quest to quest crosses it
// again and again, some of those times on the way from one wing to another (neither quest in it).
TEST(ChapterLevels, TheWayFromQuestToQuestKeepsComingBackToTheHub) {
    struct Case {
        int chapter;
        const char* hub;
    };
    for (const Case& c : {Case{0, "/Concourse"}}) {
        ChapterLevel level(c.chapter, 0);
        const SceneObject& hub = FloorOf(level.Find(c.hub));
        ASSERT_NE(&hub, &level.Find(c.hub)) << c.hub << " has no floor";
        const std::vector<BaseQuest*> quests = level.Quests();
        int crossings = 0, returns = 0;
        for (std::size_t q = 1; q < quests.size(); ++q) {
            const Vec3 from = quests[q - 1]->startPos->Position(), to = quests[q]->startPos->Position();
            const std::vector<Vec3> walk = WalkBetween(level, from, to);
            if (std::none_of(walk.begin(), walk.end(), [&](Vec3 p) { return Inside(hub, p); })) continue;
            ++crossings;
            returns += !Inside(hub, from) && !Inside(hub, to);
        }
        EXPECT_GE(crossings, 3) << c.hub;
        EXPECT_GE(returns, 2) << "the way between two wings passes " << c.hub << " so rarely";
    }
}

// Loops the monster follows round or the player dodges it by: points in order round each, in
// its room's frame (x across, height, metres from the entry wall). Each stretch to the next
// point is a short walk on the monster's mesh, so the way goes round both sides of what stands
// in the middle; a side closed, one stretch would be a long way round.
TEST(ChapterLevels, TheLoopsGoRoundOnTheMonstersMesh) {
    struct Case {
        int chapter;
        const char* room;
        const char* what;
        std::vector<Vec3> round;
    };
    const Case cases[] = {
        {0,
         "/Platform One",
         "along the platform and back through the carriage",
         {{-1.5f, 0, 12}, {-1.5f, 0, 22}, {2.5f, 0, 22}, {2.5f, 0, 12}}},
        {0,
         "/Boiler Room",
         "round the boiler bank",
         {{-5.5f, 0, 10.5f}, {0, 0, 14.5f}, {5.5f, 0, 10.5f}, {0, 0, 6.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChapterLevel level(c.chapter, 0);
        const SceneObject& room = level.Find(c.room);
        std::vector<Vec3> round;
        for (Vec3 local : c.round) {
            const Vec3 at = room.TransformPoint(local);
            const auto onNav = level.Nav().ClosestPoint(at, {0.3f, 0.5f, 0.3f});
            ASSERT_TRUE(onNav.has_value()) << "off the mesh at " << at.x << "," << at.z;
            ASSERT_LT((*onNav - at).Length(), 0.3f) << "off the mesh at " << at.x << "," << at.z;
            round.push_back(*onNav);
        }
        for (std::size_t i = 0; i < round.size(); ++i) {
            const Vec3 a = round[i], b = round[(i + 1) % round.size()];
            std::vector<Vec3> path;
            ASSERT_TRUE(level.Nav().FindPath(a, b, path) && !path.empty()) << "no way on from point " << i;
            ASSERT_LT((path.back() - b).Length(), 0.3f) << "no way on from point " << i;
            EXPECT_LT(WalkLength(level.Nav(), a, b), 1.5f * (b - a).Length() + 1.0f)
                << "stretch " << i << " goes the long way round";
        }
    }
}

// A crouch-only way (under a fallen beam, under pipes): lower than a standing player, higher than
// a crouched one, and not on the monster's navigation mesh, so it cannot follow through.
TEST_P(EachChapter, ItsCrouchOnlyPassagesLetOnlyACrouchingPlayerThrough) {
    constexpr float kStanding = 1.8f, kCrouched = 1.0f;  // the player's capsule heights
    ChapterLevel level(GetParam(), 0);
    int passages = 0;
    level.World().ForEachObject([&](SceneObject& beam) {
        if (beam.Name().find("Low Beam") == std::string::npos) return;
        ++passages;
        const auto* box = beam.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << beam.Name();
        const Vec3 under = beam.Position() - Vec3{0, box->size.y * 0.5f + 0.01f, 0};
        engine::RaycastHit floor;
        ASSERT_TRUE(engine::Physics::Raycast(level.World(), under, Vec3{0, -1, 0}, 5,
                                             engine::Physics::kAllLayers, floor))
            << beam.Name() << " has no floor under it";
        const float clearance = under.y + 0.01f - floor.point.y;
        EXPECT_LT(clearance, kStanding) << beam.Name();
        EXPECT_GT(clearance, kCrouched + 0.1f) << beam.Name();
        // The mesh point nearest the floor under the beam lies off to the side, not under it.
        const auto nearest = level.Nav().ClosestPoint(floor.point, {0.3f, 0.5f, 0.3f});
        const Vec3 off = nearest ? *nearest - floor.point : Vec3{1, 0, 1};
        EXPECT_GT(Vec3(off.x, 0, off.z).Length(), 0.3f) << "the monster's mesh passes under " << beam.Name();
        // The player's mesh goes on under it, so a crouching walk is planned through.
        const auto crouching =
            level.Nav().ClosestPoint(floor.point, {0.3f, 0.5f, 0.3f}, engine::NavWalker::CanCrouch);
        ASSERT_TRUE(crouching) << "no crouching way under " << beam.Name();
        EXPECT_LT(Vec3(crouching->x - floor.point.x, 0, crouching->z - floor.point.z).Length(), 0.1f)
            << "no crouching way under " << beam.Name();
    });
    EXPECT_GE(passages, 1);
}

// A crouch-only way on the way from one quest to the next: the player's shortest walk crouches
// under it, and the monster, which cannot, still gets there on foot by a longer way round.
TEST(ChapterLevels, TheWayOnCrouchesUnderLowPipesThatTheMonsterGoesRound) {
    struct Case {
        int chapter, fromQuest;
        const char* beam;
    };
    for (const Case& c : {Case{0, 10, "/Boiler Room/Boiler Bank/Boiler Pipes Low Beam"}}) {
        SCOPED_TRACE(c.beam);
        ChapterLevel level(c.chapter, 0);
        const std::vector<BaseQuest*> quests = level.Quests();
        const Vec3 from = quests[static_cast<std::size_t>(c.fromQuest)]->startPos->Position();
        const Vec3 to = quests[static_cast<std::size_t>(c.fromQuest) + 1]->startPos->Position();
        std::vector<engine::NavWaypoint> player;
        ASSERT_TRUE(level.Nav().FindPath(from, to, player, engine::NavWalker::CanCrouch));
        ASSERT_FALSE(player.empty());
        EXPECT_LT((player.back().point - to).Length(), 0.3f) << "the player's walk ends short";
        const SceneObject& beam = level.Find(c.beam);
        const Vec3 half = beam.GetComponent<engine::BoxCollider>()->size * 0.5f;
        bool crouchedUnder = false;
        for (std::size_t i = 1; i < player.size(); ++i) {
            if (!player[i].crouched) continue;
            for (float t = 0; t <= 1.0f; t += 0.05f) {
                const Vec3 at =
                    beam.InverseTransformPoint(engine::Lerp(player[i - 1].point, player[i].point, t));
                crouchedUnder |= std::abs(at.x) < half.x && std::abs(at.z) < half.z;
            }
        }
        EXPECT_TRUE(crouchedUnder) << "the player's shortest walk does not crouch under the pipes";

        std::vector<Vec3> monster;
        ASSERT_TRUE(level.Nav().FindPath(from, to, monster, engine::NavWalker::Standing));
        ASSERT_FALSE(monster.empty());
        EXPECT_LT((monster.back() - to).Length(), 0.3f) << "no way round for the monster";
        float playerWalk = 0;
        for (std::size_t i = 1; i < player.size(); ++i)
            playerWalk += (player[i].point - player[i - 1].point).Length();
        EXPECT_GT(WalkLength(level.Nav(), from, to), playerWalk + 1.0f) << "the way round is no longer";
    }
}

// Runs each EachChapter test once per chapter; a value added here also needs its entry in
// kQuestCount.
INSTANTIATE_TEST_SUITE_P(Chapters, EachChapter, ::testing::Values(0, 1));

// What each quest's hint names stands in that quest's room, as an object of that name.
TEST(ChapterLevels, EveryHintsFeatureStandsInItsQuestsRoom) {
    struct Case {
        int chapter, quest;
        std::vector<const char*> features;
    };
    const Case cases[] = {
        {0, 0, {"Depot Gates", "Exit Door"}},
        {0, 1, {"Ticket Counter West", "Ticket Counter East", "Blue Backpack", "Red Backpack"}},
        {0, 2, {"Light Switch"}},
        {0, 3, {"Battery 0", "Battery 1", "Battery 2", "Live Cable", "Platform Edge", "Rails", "Carriage"}},
        {0, 4, {"Blue Socket", "Red Socket", "Switchboard West", "Switchboard East"}},
        {0, 5, {"Lamp Room Key", "Lamp Shelves"}},
        {0, 6, {"Rps Computer", "Exit Door"}},
        {0, 7, {"Corridor Key", "West Door"}},
        {0, 8, {"Bear 0", "Bear 1", "Bear 2", "Freight 1", "Loading Bay"}},
        {0, 9, {"Wheel Computer", "Workbench", "Lathe"}},
        {0, 10, {"Blue Socket", "Red Socket", "Boiler West", "Boiler East"}},
        {0, 11, {"Stairs 1", "Stairs 5", "Upper Landing", "Exit Door"}},
        {0, 12, {"Exit Key", "Exit Door", "Lever Frame"}},
        {1, 0, {"Lift", "Exit Door"}},
        {1, 1, {"Battery 0", "Battery 1", "Battery 2", "Live Cable", "Cable Vault"}},
        {1, 2, {"Blue Socket", "Red Socket", "Pump West", "Pump East"}},
        {1, 3, {"Exit Door"}},
        {1, 4, {"Locker Key", "Showers", "Lockers West", "Exit Door"}},
        {1, 5, {"Rps Computer", "Booking Counter"}},
        {1, 6, {"West Switch", "East Switch"}},
        {1, 7, {"Exit Door", "Wall Left 1 Low Beam 1", "Low Cables", "Refuge"}},
        {1, 8, {"Wheel Computer", "Lever Frame"}},
        {1, 9, {"Bear 0", "Bear 1", "Bear 2", "Rubble 1", "Porters Room"}},
        {1, 10, {"Exit Door"}},
        {1, 11, {"Shelves West", "Exit Door"}},
        {1, 12, {"Mace Backpack", "First Arch", "Second Arch"}},
        {1, 13, {"Exit Key", "Exit Door", "Stairs 6", "Upper Landing"}},
    };
    for (int chapter : {0, 1}) {
        ChapterLevel level(chapter, 0);
        const std::vector<BaseQuest*> quests = level.Quests();
        int checked = 0;
        for (const Case& c : cases) {
            if (c.chapter != chapter) continue;
            ++checked;
            SceneObject& room = *quests[static_cast<std::size_t>(c.quest)]->Object().Parent();
            for (const char* feature : c.features) {
                bool found = false;
                level.World().ForEachObject([&](SceneObject& object) {
                    if (object.Name() != feature) return;
                    for (SceneObject* at = &object; at; at = at->Parent())
                        found = found || at == &room;
                });
                EXPECT_TRUE(found) << "chapter " << chapter + 1 << " quest " << c.quest << ": no " << feature
                                   << " in " << room.Name();
            }
        }
        EXPECT_EQ(checked, kQuestCount[chapter]) << "a quest of chapter " << chapter + 1 << " has no row";
    }
}

// Between them the chapters place every kind of quest and object the game registers, and an
// escape quest both with a code door's key and without; each chapter has its hazards, crates
// to push and supply pickups.
TEST(ChapterLevels, HoldEveryKindOfQuestAndObject) {
    const std::vector<std::string> kinds = game::ContentKinds();
    ASSERT_FALSE(kinds.empty());
    std::set<std::string> placed;
    bool escapeWithKey = false, escapeWithoutKey = false;
    for (int chapter : {0, 1}) {
        ChapterLevel level(chapter, 0);
        std::set<std::string> own;
        level.World().ForEachObject([&](SceneObject& object) {
            for (const auto& component : object.Components())
                own.insert(component->Type()->Name());
            if (auto* escape = object.GetComponent<EscapeQuest>())
                (escape->key ? escapeWithKey : escapeWithoutKey) = true;
        });
        for (const char* kind : {"DeathItem", "Cube", "AdsItem"})
            EXPECT_TRUE(own.count(kind)) << "chapter " << chapter + 1 << " has no " << kind;
        placed.insert(own.begin(), own.end());
    }
    for (const std::string& kind : kinds)
        EXPECT_TRUE(placed.count(kind)) << "no chapter places a " << kind;
    EXPECT_TRUE(escapeWithKey);
    EXPECT_TRUE(escapeWithoutKey);
}

// Every object of a chapter is named, and no two under one parent share a name, so each one's
// path names it alone.
TEST(ChapterLevels, EveryObjectHasAPathOfItsOwn) {
    for (int chapter : {0, 1}) {
        ChapterLevel level(chapter, 0);
        std::set<std::string> paths;
        int objects = 0;
        level.World().ForEachObject([&](SceneObject& object) {
            std::string path;
            // Builds the path from the object up to its root, putting each parent in front: "Text"
            // becomes "/Back/Text" and so on.
            for (SceneObject* at = &object; at; at = at->Parent()) {
                EXPECT_FALSE(at->Name().empty()) << "an unnamed object in chapter " << chapter + 1;
                path = "/" + at->Name() + path;
            }
            // The insertion reports false when the path is already in the set, which is how a
            // duplicate shows up.
            EXPECT_TRUE(paths.insert(path).second)
                << "chapter " << chapter + 1 << ": two objects at " << path;
            ++objects;
        });
        // Guards against a level that loaded almost empty, where unique paths would prove little.
        EXPECT_GT(objects, 300) << "chapter " << chapter + 1;
    }
}

TEST(ChapterOneLevel, ResumedAfterTheBackpackShowsTheHandsAndNoMonster) {
    // Quests count from 0, so this resumes at the eighth quest with 0 to 6 already cleared.
    ChapterLevel level(0, 7);
    EXPECT_EQ(level.Game().CurrentQuest(), 7);
    EXPECT_TRUE(level.Shown("/Player/Touch/Blue Hand"));
    EXPECT_TRUE(level.Shown("/Player/Touch/Red Hand"));
    // Tests the object's own switch: the monster itself has to be off, not merely hidden by a
    // parent.
    EXPECT_FALSE(level.Find("/Grimble").ActiveSelf());
    EXPECT_EQ(level.Runtime().Ads().Showing(), engine::AdvertKind::None);
}

TEST(ChapterOneLevel, StartedAfreshHidesTheHandsAndTheMonsterStandsStill) {
    ChapterLevel level(0, 0);
    EXPECT_FALSE(level.Shown("/Player/Touch/Blue Hand"));
    EXPECT_FALSE(level.Shown("/Player/Touch/Red Hand"));
    SceneObject& monster = level.Find("/Grimble");
    EXPECT_TRUE(monster.ActiveSelf());
    // The object is active while its behaviour is disabled, so the monster is present in the scene
    // but does not act.
    EXPECT_FALSE(monster.GetComponent<Grimble>()->Enabled());
}

// A chase as a player standing still in the signal box hears it: the depot's ambience from the
// start; a stinger, told in the captions, the moment the monster sets off after its grace; its
// breath louder each time it comes closer; a heartbeat only once it is close; then the catch.
TEST(ChapterOneLevel, TheHuntingMonsterIsHeardLouderAsItClosesIn) {
    ChapterLevel level(0, 12);
    GameDataManager::Instance->settingData->SetCaptionsOn(true);
    engine::AudioDevice& audio = level.Runtime().Audio();
    auto channelOf = [&](const std::string& path) {
        return level.Find(path).GetComponent<engine::AudioChannel>()->Channel();
    };
    const engine::ChannelId ambience = channelOf("/Ambience");
    const engine::ChannelId breath = channelOf("/Grimble/Breath");
    const engine::ChannelId heartbeat = channelOf("/Grimble/Heartbeat");
    const engine::ChannelId stinger = channelOf("/Grimble/Stinger");
    auto captions = [&] { return level.Find("/Ingame UI/Captions").GetComponent<engine::Label>()->text; };
    SceneObject& monster = level.Find("/Grimble");
    SceneObject& player = level.Find("/Player");
    SceneObject& revive = level.Find("/Ingame UI/Revive");

    EXPECT_TRUE(audio.IsPlaying(ambience));
    EXPECT_FALSE(audio.IsPlaying(stinger)) << "it holds still in its grace";
    EXPECT_FALSE(audio.IsPlaying(breath));
    const int setOff =
        game_test::FramesUntil([&] { level.Frames(1); }, [&] { return audio.IsPlaying(stinger); }, 200);
    // Two seconds of grace at 50 frames a second, give or take the frames the level took to open.
    EXPECT_GE(setOff, 95);
    EXPECT_NE(captions().find("[it has seen you"), std::string::npos) << captions();

    // The breath's volume the first time the monster comes nearer than each of these distances.
    const std::vector<float> distances{12.0f, 8.0f, 4.0f};
    std::vector<float> breathVolumes;
    std::vector<bool> heartbeats;
    bool breathCaptioned = false;
    bool heartbeatCaptioned = false;
    const int caught = game_test::FramesUntil(
        [&] {
            level.Frames(1);
            const float distance = engine::Distance(monster.Position(), player.Position());
            if (breathVolumes.size() < distances.size() && distance < distances[breathVolumes.size()]) {
                breathVolumes.push_back(audio.IsPlaying(breath) ? audio.GetVolume(breath) : 0.0f);
                heartbeats.push_back(audio.IsPlaying(heartbeat));
            }
            breathCaptioned |= captions().find("[heavy breathing") != std::string::npos;
            heartbeatCaptioned |= captions().find("[your heart pounds]") != std::string::npos;
        },
        [&] { return revive.ActiveSelf(); }, 50 * 30);
    ASSERT_GT(caught, 0) << "the monster never caught the player";
    ASSERT_EQ(breathVolumes.size(), distances.size());
    EXPECT_GT(breathVolumes[0], 0.0f);
    EXPECT_GT(breathVolumes[1], breathVolumes[0]);
    EXPECT_GT(breathVolumes[2], breathVolumes[1]);
    EXPECT_EQ(heartbeats, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(breathCaptioned);
    EXPECT_TRUE(heartbeatCaptioned);
}

// The sound switch, turned off in the middle of a chase, silences the depot and the monster
// alike, and nothing of them is told to the captions while it is off.
TEST(ChapterOneLevel, TheSoundSwitchSilencesTheAmbienceAndTheHunt) {
    ChapterLevel level(0, 12);
    GameDataManager::Instance->settingData->SetCaptionsOn(true);
    engine::AudioDevice& audio = level.Runtime().Audio();
    std::vector<engine::ChannelId> channels;
    for (const char* path : {"/Ambience", "/Grimble/Breath", "/Grimble/Heartbeat"})
        channels.push_back(level.Find(path).GetComponent<engine::AudioChannel>()->Channel());
    SceneObject& monster = level.Find("/Grimble");
    SceneObject& player = level.Find("/Player");
    // Until the monster is close enough for the heartbeat.
    ASSERT_GT(game_test::FramesUntil(
                  [&] { level.Frames(1); },
                  [&] { return engine::Distance(monster.Position(), player.Position()) < 5.0f; }, 50 * 10),
              0);
    for (const engine::ChannelId channel : channels)
        EXPECT_TRUE(audio.IsPlaying(channel));

    SoundManager::Instance->SaveSettingData(SettingType::SFXSound, false);
    level.Frames(1);
    for (const engine::ChannelId channel : channels)
        EXPECT_FALSE(audio.IsPlaying(channel));
    // Nothing more is told while the monster stays close, up to its catch and after.
    int told = 0;
    const engine::ListenerId listener =
        SoundManager::OnCueHeard(level.World())
            .Add([&told](const std::string&, std::optional<engine::Vec3>, float) { ++told; });
    level.Frames(50 * 3);
    SoundManager::OnCueHeard(level.World()).Remove(listener);
    EXPECT_EQ(told, 0);
    for (const engine::ChannelId channel : channels)
        EXPECT_FALSE(audio.IsPlaying(channel));

    SoundManager::Instance->SaveSettingData(SettingType::SFXSound, true);
    level.Frames(1);
    EXPECT_TRUE(audio.IsPlaying(channels[0])) << "the ambience comes back with the switch";
}

// While the game stands still, under the pause menu or the revive panel, the monster's breath
// and the player's heartbeat are not heard; they come back when it runs again (after a revive,
// once the monster is near again), and the hunt that only went on plays no second stinger.
TEST(ChapterOneLevel, TheBreathAndTheHeartbeatHoldWhileTheGameStandsStill) {
    struct Case {
        const char* hold;
        std::function<void(ChapterLevel&)> standStill;
        std::function<void(ChapterLevel&)> goOn;
        int backWithinFrames;
        int stingersAfter;
    };
    const Case cases[] = {
        {"the pause menu", [](ChapterLevel& level) { level.Drive("click /Ingame UI/Pause"); },
         [](ChapterLevel& level) { level.Drive("click /Ingame UI/Pause Menu/Resume"); }, 1, 0},
        {"the revive panel",
         [](ChapterLevel& level) {
             SceneObject& revive = level.Find("/Ingame UI/Revive");
             EXPECT_GT(game_test::FramesUntil([&] { level.Frames(1); }, [&] { return revive.ActiveSelf(); },
                                              50 * 20),
                       0)
                 << "never caught";
         },
         [](ChapterLevel& level) {
             engine::AdMediation& ads = level.Runtime().Ads();
             EXPECT_GT(game_test::FramesUntil([&] { level.Frames(1); },
                                              [&] { return ads.IsRewardedVideoAvailable(); }, 600),
                       0);
             level.Find("/Ingame UI/Revive").GetComponent<RevivePanel>()->Revive();
             EXPECT_TRUE(ads.FinishAdvert());
         },
         // The grace, then the walk from its post into hearing.
         50 * 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        ChapterLevel level(0, 12);
        engine::AudioDevice& audio = level.Runtime().Audio();
        auto playing = [&](const char* path) {
            return audio.IsPlaying(level.Find(path).GetComponent<engine::AudioChannel>()->Channel());
        };
        ASSERT_GT(game_test::FramesUntil([&] { level.Frames(1); },
                                         [&] { return playing("/Grimble/Heartbeat"); }, 50 * 20),
                  0);
        ASSERT_TRUE(playing("/Grimble/Breath"));

        c.standStill(level);
        level.Frames(1);
        ASSERT_EQ(level.World().GetTime().timeScale, 0.0f);
        EXPECT_FALSE(playing("/Grimble/Breath"));
        EXPECT_FALSE(playing("/Grimble/Heartbeat"));
        level.Frames(60);
        EXPECT_FALSE(playing("/Grimble/Breath"));
        EXPECT_FALSE(playing("/Grimble/Heartbeat"));

        int stingers = 0;
        const engine::ListenerId listener =
            SoundManager::OnCueHeard(level.World())
                .Add([&](const std::string& term, std::optional<engine::Vec3>, float) {
                    if (term == "caption_stinger") ++stingers;
                });
        c.goOn(level);
        EXPECT_GT(game_test::FramesUntil([&] { level.Frames(1); }, [&] { return playing("/Grimble/Breath"); },
                                         c.backWithinFrames),
                  0)
            << "the breath never came back";
        SoundManager::OnCueHeard(level.World()).Remove(listener);
        EXPECT_EQ(stingers, c.stingersAfter);
    }
}

// Where a monster comes out, the lamps of the room the player enters fail: they stutter, stay
// dark for a long moment and all come back; another room's lamps stay lit, and a chapter
// resumed there (no transition) opens with them lit.
TEST(ChapterLevels, TheLampsFailWhereTheMonsterComesOutAndComeBack) {
    struct Case {
        int chapter;
        int into;  // the quest the transition stages
        const char* room;
        const char* otherRoom;
    };
    const Case cases[] = {
        {0, 12, "/Signal Box", "/Stairwell"},
        {1, 7, "/Long Tunnel", "/Signal Tunnel"},
    };
    auto lampsOf = [](SceneObject& room) {
        std::vector<engine::Light*> lamps;
        room.GetComponentsInChildren(lamps);
        return lamps;
    };
    auto litCount = [](const std::vector<engine::Light*>& lamps) {
        return std::count_if(lamps.begin(), lamps.end(), [](engine::Light* lamp) { return lamp->Enabled(); });
    };
    // The hanging lamps' bulbs (the kit lamp's second material) that glow.
    auto glowingBulbs = [](const std::vector<engine::Light*>& lamps) {
        int glowing = 0;
        for (engine::Light* lamp : lamps) {
            SceneObject* fitting = lamp->Object().Parent();
            const auto* look = fitting ? fitting->GetComponent<engine::MeshRenderer>() : nullptr;
            if (look != nullptr && look->materials.size() == 2)
                glowing += look->materials[1].Name() == "materials/LampGlow" ? 1 : 0;
        }
        return glowing;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter + 1 << ", into quest " << c.into);
        {
            ChapterLevel resumed(c.chapter, c.into);
            const std::vector<engine::Light*> lamps = lampsOf(resumed.Find(c.room));
            ASSERT_FALSE(lamps.empty());
            resumed.Frames(10);
            EXPECT_EQ(litCount(lamps), static_cast<std::ptrdiff_t>(lamps.size()));
        }
        ChapterLevel level(c.chapter, c.into - 1);
        const std::vector<engine::Light*> lamps = lampsOf(level.Find(c.room));
        const std::vector<engine::Light*> others = lampsOf(level.Find(c.otherRoom));
        const auto all = static_cast<std::ptrdiff_t>(lamps.size());
        ASSERT_GT(all, 0);
        EXPECT_EQ(litCount(lamps), all);
        const int bulbs = glowingBulbs(lamps);
        EXPECT_GT(bulbs, 0);
        level.Game().NextQuestSetUp();
        EXPECT_EQ(level.Game().CurrentQuest(), c.into);
        EXPECT_EQ(litCount(lamps), 0) << "the first stutter";
        EXPECT_EQ(glowingBulbs(lamps), 0) << "no bulb glows while its lamp is out";
        level.Frames(8);  // 0.16 s: lit again between the stutters
        EXPECT_EQ(litCount(lamps), all);
        level.Frames(42);  // 1.0 s: the long dark
        EXPECT_EQ(litCount(lamps), 0);
        EXPECT_EQ(litCount(others), static_cast<std::ptrdiff_t>(others.size()));
        level.Frames(31);  // past the 1.6 s of the failure
        EXPECT_EQ(litCount(lamps), all);
        EXPECT_EQ(glowingBulbs(lamps), bulbs);
    }
}

// Before each chase the monster is glimpsed for a moment as the quest before it begins; a
// chapter resumed at that quest (no transition) shows nothing.
TEST(ChapterLevels, TheMonsterIsGlimpsedAsTheQuestBeforeEachChaseBegins) {
    struct Case {
        int chapter;
        int into;
        const char* glimpse;
    };
    const Case cases[] = {
        {0, 11, "/Stairwell/Grimble Glimpse"},
        {1, 9, "/Collapsed Platform/Bramble Glimpse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter + 1 << ", into quest " << c.into);
        {
            ChapterLevel resumed(c.chapter, c.into);
            resumed.Frames(10);
            EXPECT_FALSE(resumed.Find(std::string(c.glimpse) + "/Figure").ActiveSelf());
        }
        ChapterLevel level(c.chapter, c.into - 1);
        SceneObject& figure = level.Find(std::string(c.glimpse) + "/Figure");
        EXPECT_FALSE(figure.ActiveSelf());
        level.Game().NextQuestSetUp();
        level.Frames(1);
        EXPECT_TRUE(figure.ActiveSelf());
        // Gone within its longest wait and its moment, whether or not the player looked.
        level.Frames(50 * 10);
        EXPECT_FALSE(figure.ActiveSelf());
    }
}

// Light leads: the hanging lamps (2.2 as the level kit hangs them) of the current quest's area
// burn at 1.5 times that, those of the area just cleared at 0.3 times, the next one's as hung;
// once the quest is done the light moves on with it.
TEST(ChapterLevels, TheCurrentQuestsAreaHasTheLightAndTheWayBackIsDarker) {
    struct Case {
        int chapter;
        int quest;
    };
    constexpr float kHung = 2.2f, kGoal = 3.3f, kCleared = 0.66f;
    for (const Case c : {Case{0, 4}, Case{1, 5}}) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter + 1 << ", quest " << c.quest);
        ChapterLevel level(c.chapter, c.quest);
        level.Frames(2);
        const engine::Json areas = level.Drive("get /Way Lights WayLights areas")["value"];
        ASSERT_GT(areas.size(), static_cast<std::size_t>(c.quest + 2));
        auto lamp = [&](int quest) {
            const std::string area = areas[static_cast<std::size_t>(quest)].get<std::string>();
            return level.Find(area + "/Lamp 0/Light").GetComponent<engine::Light>()->intensity;
        };
        EXPECT_NEAR(lamp(c.quest - 1), kCleared, 1e-4f);
        EXPECT_NEAR(lamp(c.quest), kGoal, 1e-4f);
        EXPECT_NEAR(lamp(c.quest + 1), kHung, 1e-4f);
        level.Game().NextQuestSetUp();
        level.Frames(1);
        EXPECT_NEAR(lamp(c.quest), kCleared, 1e-4f);
        EXPECT_NEAR(lamp(c.quest + 1), kGoal, 1e-4f);
    }
}

// The hub keeps its light while a way still leads through it: chapter 1's concourse (quest 2's
// area) burns at the goal's 1.5 times while the way to the lamp room (quest 5) or to the goods
// yard (quest 8) crosses it, as hung between them, and at 0.3 times once the yard is reached;
// chapter 2's pump room (quest 2's) likewise for the way back to the signal tunnel (quest 6).
TEST(ChapterLevels, TheHubKeepsItsLightWhileAWayStillLeadsThroughIt) {
    struct Case {
        int chapter;
        const char* lamp;
        std::vector<float> fromQuest2;  // its intensity at quest 2, 3, ... in turn
    };
    constexpr float kHung = 2.2f, kGoal = 3.3f, kCleared = 0.66f;
    const Case cases[] = {
        {0, "/Concourse/Lamp 0/Light", {kGoal, kHung, kHung, kGoal, kHung, kHung, kGoal, kCleared, kCleared}},
        {1, "/Pump Room/Lamp 0/Light", {kGoal, kHung, kHung, kHung, kGoal, kCleared, kCleared}},
    };
    for (const Case& c : cases) {
        ChapterLevel level(c.chapter, 2);
        level.Frames(2);
        const engine::Light* lamp = level.Find(c.lamp).GetComponent<engine::Light>();
        for (std::size_t i = 0; i < c.fromQuest2.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.lamp << " at quest " << i + 2);
            ASSERT_EQ(level.Game().CurrentQuest(), static_cast<int>(i + 2));
            EXPECT_NEAR(lamp->intensity, c.fromQuest2[i], 1e-4f);
            level.Game().NextQuestSetUp();
            level.Frames(1);
        }
    }
}

// A sign over a way another quest opened shines once the way is the one to take: the lamp
// room's sign over the concourse's north door (opened by the substation's sockets), the signal
// tunnel's over the pump room's west door (opened by beating the booking office's machine).
TEST(ChapterLevels, ASignOverAWayShinesOnceThatWayIsTheOneToTake) {
    struct Case {
        int chapter;
        int opener;  // the quest whose completion opens the way
        const char* sign;
        const char* dark;
        const char* lit;
    };
    const Case cases[] = {
        {0, 4, "/Lamp Room/Lamp Room Sign", "materials/Sign Lamp Room", "materials/Sign Lamp Room Lit"},
        {1, 5, "/Signal Tunnel/Signal Tunnel Sign", "materials/Sign Signal Tunnel",
         "materials/Sign Signal Tunnel Lit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        ChapterLevel level(c.chapter, c.opener);
        level.Frames(2);
        auto face = [&] {
            return level.Find(c.sign).GetComponent<engine::MeshRenderer>()->materials.front().Name();
        };
        EXPECT_EQ(face(), c.dark);
        level.Game().NextQuestSetUp();
        level.Frames(1);
        EXPECT_EQ(face(), c.lit);
    }
}

// A lights failure and the leading light do not fight: the signal box's lamps go dark as the
// hunt begins although they are the goal's, and come back at the goal's brightness.
TEST(ChapterOneLevel, TheFailingLampsComeBackAtTheGoalsBrightness) {
    ChapterLevel level(0, 11);
    level.Frames(2);
    std::vector<engine::Light*> lamps;
    level.Find("/Signal Box").GetComponentsInChildren(lamps);
    engine::Light* hung = level.Find("/Signal Box/Lamp 0/Light").GetComponent<engine::Light>();
    EXPECT_NEAR(hung->intensity, 2.2f, 1e-4f);
    level.Game().NextQuestSetUp();
    level.Frames(30);  // 0.5 s: in the long dark
    EXPECT_FALSE(hung->Enabled());
    EXPECT_NEAR(hung->intensity, 3.3f, 1e-4f);
    level.Frames(70);  // past the 1.6 s of the failure
    EXPECT_TRUE(std::all_of(lamps.begin(), lamps.end(), [](engine::Light* l) { return l->Enabled(); }));
    EXPECT_NEAR(hung->intensity, 3.3f, 1e-4f);
}

// The loading bay's back way, under the fallen beam, through the touch controls: walking at it
// standing, the player is stopped; crouched, the player gets through to the yard.
TEST(ChapterOneLevel, OnlyACrouchingPlayerGetsUnderTheFallenBeam) {
    for (const bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        ChapterLevel level(0, 8);
        const Vec3 beam = level.Find("/Goods Yard/Wall East Low Beam 2").Position();
        // In the bay, two metres from the beam, facing it (west).
        level.WalkAhead({beam.x + 2, 0, beam.z}, -90, crouched, 3.0f);
        const SceneObject& player = level.Find("/Player");
        if (crouched)
            EXPECT_LT(player.Position().x, beam.x - 1) << "stuck under the beam";
        else
            EXPECT_GT(player.Position().x, beam.x + 0.3f) << "walked upright under the beam";
    }
}

// A collect quest counts its pieces beside the task; a quest of one deed shows no count.
TEST(ChapterOneLevel, TheBatteriesAreCountedBesideTheTask) {
    ChapterLevel level(0, 3);
    SceneObject& progress = level.Find("/Ingame UI/Info/Progress");
    auto shown = [&] { return progress.GetComponent<engine::StyledLabel>()->text; };
    ASSERT_TRUE(progress.ActiveInHierarchy());
    EXPECT_EQ(shown(), "0 / 3");
    // The player walks into the first battery.
    SceneObject& player = level.Find("/Player");
    player.SetPosition(level.Find("/Platform One/Battery 0").Position());
    level.Frames(10);
    EXPECT_EQ(shown(), "1 / 3");

    ChapterLevel next(0, 4);
    EXPECT_FALSE(next.Find("/Ingame UI/Info/Progress").ActiveInHierarchy()) << "the sockets have no count";
}

// Opened at the chase, and again after a revive, the monster holds still for its grace, then
// runs: the grace is game time, the same at the physics rate and the frame rates players run.
class MonsterGrace : public ::testing::TestWithParam<int> {};

TEST_P(MonsterGrace, TheMonsterHoldsStillForTheGraceAfterAResumeAndAfterARevive) {
    ChapterLevel level(0, 12);
    const float frame = 1.0f / static_cast<float>(GetParam());
    level.SetFrameTime(frame);
    SceneObject& monster = level.Find("/Grimble");
    ASSERT_TRUE(monster.GetComponent<Grimble>()->Enabled());
    // Game seconds until the monster first stirs by a millimetre (at most four).
    auto secondsUntilItMoves = [&] {
        const Vec3 before = monster.Position();
        const int frames = game_test::FramesUntil(
            [&] { level.Frames(1); }, [&] { return (monster.Position() - before).Length() > 1e-3f; },
            4 * GetParam());
        return static_cast<float>(frames) * frame;
    };
    // The level has run two physics steps already, so its grace has that much less to run.
    // It sets off within two physics steps of its grace's end.
    constexpr float kSteps = 2 * game_test::kFrameTime;
    EXPECT_NEAR(secondsUntilItMoves(), kGraceSeconds - kSteps, kSteps) << "resumed";

    level.CaughtAndRevived();
    EXPECT_NEAR(secondsUntilItMoves(), kGraceSeconds, kSteps) << "revived";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MonsterGrace, ::testing::Values(50, 60, 120));

TEST(ChapterTwoLevel, ResumedAtTheArchesGivesTheMaceAndTheSecondMonsterHunts) {
    ChapterLevel level(1, 12);
    EXPECT_EQ(level.Game().CurrentQuest(), 12);
    EXPECT_TRUE(level.Shown("/Player/Touch/Blue Hand"));
    EXPECT_TRUE(level.Shown("/Player/Touch/Red Hand"));
    // Checks only the model's own switch, so the result does not depend on whether the launcher or
    // hand above it is active.
    EXPECT_TRUE(level.Find("/Player/Main Camera/Red Launcher/Red Hand/Mace Model").ActiveSelf());
    SceneObject& bramble = level.Find("/Bramble");
    auto* hunter = bramble.GetComponent<Grimble>();
    EXPECT_TRUE(bramble.ActiveInHierarchy());
    EXPECT_TRUE(hunter->Enabled());
    EXPECT_TRUE(hunter->collider->Enabled());
    const Vec3 post = level.Find("/Collapsed Platform/Bramble Appears").Position();
    // Half a metre of slack, because the monster is already enabled during the frames run after
    // loading and may have left its post.
    EXPECT_LT((bramble.Position() - post).Length(), 0.5f);
    // Read from the audio device, so the track has to be on the channel and not merely chosen.
    EXPECT_EQ(level.Music(), "Bg_High");
}

// The panels' fixed captions are translated as the chapter opens, hidden panels included.
TEST(ChapterLevels, CaptionsComeFromTheTableInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* giveUp;
        const char* giveUpCost;
        const char* back;
    };
    for (const Case& c :
         {Case{"en", "Give up", "Giving up starts the chapter again from its first quest.", "Back"},
          Case{"fr", "Abandonner", "Abandonner recommence le chapitre depuis sa première quête.",
               "Retour"}}) {
        ChapterLevel level(0, 0, c.language);
        auto* panels = level.Find("/Ingame UI").GetComponent<IngamePanelManager>();
        panels->ActiveRevivePanel(true);
        EXPECT_EQ(level.Find("/Ingame UI/Revive/Give Up/Text").GetComponent<engine::StyledLabel>()->text,
                  c.giveUp);
        // What giving up costs is on the panel before the player chooses.
        SceneObject& cost = level.Find("/Ingame UI/Revive/Give Up Cost");
        EXPECT_TRUE(cost.ActiveInHierarchy());
        EXPECT_EQ(cost.GetComponent<engine::StyledLabel>()->text, c.giveUpCost);
        panels->ActivePasswordEnterPanel(true);
        EXPECT_EQ(level.Find("/Ingame UI/Code Entry/Back/Text").GetComponent<engine::StyledLabel>()->text,
                  c.back);
    }
}

}  // namespace
