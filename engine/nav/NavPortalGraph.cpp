/*
 * Plans walks with an A* search over crossing points between polygons, called portals, rather than
 * over the polygons themselves. Build numbers the polygons of all tiles in one range, places
 * portals on their shared edges, and works out the steps between portals, the islands and the
 * walking distances from a few landmarks. FindWalk searches these tables and turns the chain of
 * portals it finds back into polygon references. The graph keeps a pointer to the mesh and indices
 * into its tiles, so the mesh must outlive it and a changed mesh needs a new Build. FindWalk is
 * const but reuses shared search arrays, so calls must not overlap.
 */
#include "engine/nav/NavPortalGraph.h"

#include "engine/nav/DetourVec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine::nav_detail {
namespace {

// Infinity is above any real cost, so the first finite cost replaces it without a special case.
constexpr float kUnreached = std::numeric_limits<float>::infinity();

// Detour's default filter test: the filter class is not built to be overridden here.
bool LetThrough(const dtQueryFilter& filter, const dtPoly& poly) {
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

// Wide openings get several crossing points: through the middle alone, a walk that clips
// the end of a wide opening is measured as if it went round by the middle.
constexpr float kCrossingSpacing = 2.0f;
// Keeps the graph small: the steps through a polygon grow with the square of the portals around
// it.
constexpr int kMaxCrossings = 3;

struct Segment {
    Vec3 a, b;
};

// The part of a polygon edge that a link crosses: at a tile border only part of the edge may
// face the neighbour.
Segment PortalSegment(const dtMeshTile& tile, const dtPoly& poly, const dtLink& link) {
    // Edge e runs from vertex e to the next one and wraps at the end: edge 3 of a four-sided
    // polygon joins vertices 3 and 0.
    Vec3 a = ToVec3(&tile.verts[3 * poly.verts[link.edge]]);
    Vec3 b = ToVec3(&tile.verts[3 * poly.verts[(link.edge + 1) % poly.vertCount]]);
    // Links inside a tile have side 0xff and use the whole edge. At a border, bmin and bmax give
    // the open stretch in 255ths: 51 and 204 keep the part from 0.2 to 0.8. Both ends are computed
    // before a changes, since each is measured from the original edge.
    if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
        constexpr float kScale = 1.0f / 255.0f;
        Vec3 lo = a + (b - a) * (static_cast<float>(link.bmin) * kScale);
        Vec3 hi = a + (b - a) * (static_cast<float>(link.bmax) * kScale);
        a = lo;
        b = hi;
    }
    return {a, b};
}

}  // namespace

// Turns a Detour reference into an index into the per-polygon tables, or kNone if the graph does
// not know it. If tile 0 has 40 polygons and tile 1 is empty, tile 2 starts at 40 and its polygon
// 5 has index 45.
int NavPortalGraph::PolyIndex(dtPolyRef ref) const {
    if (!mesh_ || ref == 0) return kNone;
    unsigned salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    // The table ends with one extra entry, the total, so that the last tile also has an end to
    // compare with.
    if (tile + 1 >= tileFirstPoly_.size()) return kNone;
    int index = tileFirstPoly_[tile] + static_cast<int>(poly);
    // Comparing the whole reference also rejects an outdated one, whose tile and polygon numbers
    // are in range but whose salt differs.
    if (index >= tileFirstPoly_[tile + 1] || polyRefs_[static_cast<std::size_t>(index)] != ref) return kNone;
    return index;
}

// Each stage reads the tables of the ones before it, so their order matters: indices, portals,
// portals by polygon, steps, islands, landmarks, and last the search arrays, which are sized by
// the portal count.
void NavPortalGraph::Build(const dtNavMesh& mesh, const dtQueryFilter& filter) {
    mesh_ = &mesh;
    tileFirstPoly_.clear();
    polyRefs_.clear();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        // Empty slots get a start too, so a tile number can index this table directly and an empty
        // tile is a range of length zero.
        tileFirstPoly_.push_back(static_cast<int>(polyRefs_.size()));
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p)
            polyRefs_.push_back(base | static_cast<dtPolyRef>(p));
    }
    tileFirstPoly_.push_back(static_cast<int>(polyRefs_.size()));
    const int polyCount = static_cast<int>(polyRefs_.size());

    // Portals, each made once from the side with the lower index.
    std::vector<bool> walkable(static_cast<std::size_t>(polyCount), false);
    // Settled for all polygons up front, because the portal pass asks about neighbours with a
    // higher index than the one it is at. Off-mesh connections are not ground and stay out.
    for (int p = 0; p < polyCount; ++p) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(polyRefs_[static_cast<std::size_t>(p)], &tile, &poly);
        walkable[static_cast<std::size_t>(p)] =
            poly->getType() == DT_POLYTYPE_GROUND && LetThrough(filter, *poly);
    }
    portals_.clear();
    for (int p = 0; p < polyCount; ++p) {
        if (!walkable[static_cast<std::size_t>(p)]) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(polyRefs_[static_cast<std::size_t>(p)], &tile, &poly);
        for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
            const dtLink& link = tile->links[k];
            int q = PolyIndex(link.ref);
            // Neighbours link to each other from both sides; keeping only q > p also fixes the
            // order within a portal as lower index first, which the same-opening test further down
            // relies on.
            if (q <= p || !walkable[static_cast<std::size_t>(q)]) continue;
            Segment segment = PortalSegment(*tile, *poly, link);
            // A 5 m opening gives ceil(2.5) = 3 crossings, at 1/6, 1/2 and 5/6 of its width. One
            // of 2 m or less, even of no length, gets a single crossing in the middle.
            int crossings =
                std::clamp(static_cast<int>(std::ceil(Distance(segment.a, segment.b) / kCrossingSpacing)), 1,
                           kMaxCrossings);
            for (int c = 0; c < crossings; ++c) {
                float t = (static_cast<float>(c) + 0.5f) / static_cast<float>(crossings);
                portals_.push_back(Portal{Lerp(segment.a, segment.b, t), {p, q}});
            }
        }
    }

    // The portals of polygon p occupy polyPortals_ from polyPortalBegin_[p] up to
    // polyPortalBegin_[p + 1]. Counts are stored one place to the right so that the running sum
    // turns them into starts: counts of 2, 0 and 3 become 0, 2, 2, 5.
    polyPortalBegin_.assign(static_cast<std::size_t>(polyCount) + 1, 0);
    for (const Portal& portal : portals_) {
        for (int p : portal.polys)
            ++polyPortalBegin_[static_cast<std::size_t>(p) + 1];
    }
    for (int p = 0; p < polyCount; ++p)
        polyPortalBegin_[static_cast<std::size_t>(p) + 1] += polyPortalBegin_[static_cast<std::size_t>(p)];
    polyPortals_.assign(static_cast<std::size_t>(polyPortalBegin_.back()), 0);
    {
        // A copy of the starts that moves forward as portals are filed, leaving the real starts
        // intact.
        std::vector<int> fill(polyPortalBegin_.begin(), polyPortalBegin_.end() - 1);
        for (int n = 0; n < static_cast<int>(portals_.size()); ++n) {
            for (int p : portals_[static_cast<std::size_t>(n)].polys)
                polyPortals_[static_cast<std::size_t>(fill[static_cast<std::size_t>(p)]++)] = n;
        }
    }

    // From a portal the walk goes on along either polygon it joins, to any of their portals.
    stepBegin_.assign(1, 0);
    steps_.clear();
    for (int n = 0; n < static_cast<int>(portals_.size()); ++n) {
        const Portal& portal = portals_[static_cast<std::size_t>(n)];
        for (int p : portal.polys) {
            for (int i = polyPortalBegin_[static_cast<std::size_t>(p)];
                 i < polyPortalBegin_[static_cast<std::size_t>(p) + 1]; ++i) {
                int m = polyPortals_[static_cast<std::size_t>(i)];
                // Along one opening a step never pays: the walk could go on from where it crosses.
                const Portal& other = portals_[static_cast<std::size_t>(m)];
                // Two different openings share at most one polygon, so with same-opening pairs
                // left out no step is added twice.
                if (m == n || (other.polys[0] == portal.polys[0] && other.polys[1] == portal.polys[1]))
                    continue;
                // The straight line can stand for the walk because mesh polygons are convex and
                // both portals border the same one.
                steps_.push_back(
                    Step{m, Distance(portal.midpoint, portals_[static_cast<std::size_t>(m)].midpoint)});
            }
        }
        // Written after each portal, even one without steps, so the steps of n lie between entries
        // n and n + 1.
        stepBegin_.push_back(static_cast<int>(steps_.size()));
    }

    // Islands: polygons joined by portals.
    polyComponent_.assign(static_cast<std::size_t>(polyCount), kNone);
    int components = 0;
    std::vector<int> stack;
    for (int p = 0; p < polyCount; ++p) {
        if (!walkable[static_cast<std::size_t>(p)] || polyComponent_[static_cast<std::size_t>(p)] != kNone)
            continue;
        // Marked when pushed rather than when popped, so a polygon enters the stack once.
        // Unwalkable polygons keep kNone, which FindWalk takes as unreachable.
        polyComponent_[static_cast<std::size_t>(p)] = components;
        stack.assign(1, p);
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            for (int i = polyPortalBegin_[static_cast<std::size_t>(at)];
                 i < polyPortalBegin_[static_cast<std::size_t>(at) + 1]; ++i) {
                for (int q :
                     portals_[static_cast<std::size_t>(polyPortals_[static_cast<std::size_t>(i)])].polys) {
                    if (polyComponent_[static_cast<std::size_t>(q)] != kNone) continue;
                    polyComponent_[static_cast<std::size_t>(q)] = components;
                    stack.push_back(q);
                }
            }
        }
        ++components;
    }

    ChooseLandmarks();

    const std::size_t nodes = portals_.size() + 1;  // the last node is the goal
    // A node's cost, bound and parent count only while its stamp equals search_. Each search
    // raises search_ first, so 0 means untouched and nothing has to be cleared between searches.
    stamp_.assign(nodes, 0);
    cost_.assign(nodes, kUnreached);
    bound_.assign(nodes, 0);
    parent_.assign(nodes, kNone);
    search_ = 0;
    open_.clear();
    // More room than nodes, because a portal reached again at a lower cost is queued a second
    // time.
    open_.reserve(nodes * 2);
}

// Dijkstra's search from one portal over the steps, with the cost also serving as the estimate
// that Open is ordered by. Portals on other islands keep kUnreached.
void NavPortalGraph::ShortestFrom(int source, std::vector<float>& distance) const {
    distance.assign(portals_.size(), kUnreached);
    std::priority_queue<Open> open;
    distance[static_cast<std::size_t>(source)] = 0;
    open.push(Open{0, 0, source});
    while (!open.empty()) {
        Open best = open.top();
        open.pop();
        // A cheaper way was found after this entry was queued, and that entry has been or will be
        // handled instead.
        if (best.cost > distance[static_cast<std::size_t>(best.node)]) continue;
        for (int i = stepBegin_[static_cast<std::size_t>(best.node)];
             i < stepBegin_[static_cast<std::size_t>(best.node) + 1]; ++i) {
            const Step& step = steps_[static_cast<std::size_t>(i)];
            float cost = best.cost + step.length;
            if (cost < distance[static_cast<std::size_t>(step.portal)]) {
                distance[static_cast<std::size_t>(step.portal)] = cost;
                open.push(Open{cost, cost, step.portal});
            }
        }
    }
}

// Landmarks far apart on the largest island, each the portal farthest (by walk) from those
// already chosen: the estimate is sharpest for walks heading towards or away from one.
void NavPortalGraph::ChooseLandmarks() {
    landmarkCount_ = 0;
    landmarkIsland_ = kNone;
    const std::size_t portalCount = portals_.size();
    landmarkDistance_.assign(portalCount * kLandmarks, 0.0f);
    if (portalCount == 0) return;

    std::vector<int> islandSize;
    // Size means the number of portals. Both polygons of a portal are on the same island, so
    // looking at the first is enough.
    for (const Portal& portal : portals_) {
        int island = polyComponent_[static_cast<std::size_t>(portal.polys[0])];
        if (island >= static_cast<int>(islandSize.size()))
            islandSize.resize(static_cast<std::size_t>(island) + 1, 0);
        ++islandSize[static_cast<std::size_t>(island)];
    }
    int largest =
        static_cast<int>(std::max_element(islandSize.begin(), islandSize.end()) - islandSize.begin());
    landmarkIsland_ = largest;
    // This ends within the portals because the largest island was counted from them and has at
    // least one.
    int seed = 0;
    while (polyComponent_[static_cast<std::size_t>(portals_[static_cast<std::size_t>(seed)].polys[0])] !=
           largest)
        ++seed;

    std::vector<float> distance, nearestLandmark(portalCount, kUnreached);
    ShortestFrom(seed, distance);
    nearestLandmark = distance;
    // For portals in a corridor at 0, 10, 20 and 30 m with the seed at 10, the first landmark is
    // the one at 30, the next the one at 0, then the one at 10, as far as kLandmarks allows.
    for (int k = 0; k < kLandmarks; ++k) {
        int farthest = kNone;
        float farthestDistance = 0;
        for (std::size_t n = 0; n < portalCount; ++n) {
            float d = nearestLandmark[n];
            if (d != kUnreached && d > farthestDistance) {
                farthestDistance = d;
                farthest = static_cast<int>(n);
            }
        }
        // Portals on other islands are skipped and chosen landmarks are at distance 0, so a small
        // island can run out before all landmarks are placed.
        if (farthest == kNone) break;
        ShortestFrom(farthest, distance);
        for (std::size_t n = 0; n < portalCount; ++n) {
            // Stored portal by portal, so that LowerBound finds the values of one portal side by
            // side.
            landmarkDistance_[n * kLandmarks + static_cast<std::size_t>(k)] = distance[n];
            // The first pick came off the seed, which is no landmark: measure from landmarks only.
            nearestLandmark[n] = k == 0 ? distance[n] : std::min(nearestLandmark[n], distance[n]);
        }
        ++landmarkCount_;
    }
}

// Takes the larger of two estimates of the walk that remains. The landmark one rests on the
// triangle inequality: with a landmark 50 m from the goal and 20 m from the portal, about 30 m
// must remain, even if the straight line is only 12.
float NavPortalGraph::LowerBound(int portal, Vec3 goal, const float* goalLandmark) const {
    float bound = Distance(portals_[static_cast<std::size_t>(portal)].midpoint, goal);
    if (!goalLandmark) return bound;
    // Unused landmarks are zero on both sides and add nothing; a plain loop the compiler
    // can do in one go.
    const float* fromPortal = &landmarkDistance_[static_cast<std::size_t>(portal) * kLandmarks];
    float landmarks = 0;
    for (int k = 0; k < kLandmarks; ++k)
        landmarks = std::max(landmarks, std::fabs(goalLandmark[k] - fromPortal[k]));
    return std::max(bound, landmarks);
}

// On success polys runs from startPoly to goalPoly; on false it is empty, and NavMeshData::Plan
// turns to Detour's search.
bool NavPortalGraph::FindWalk(dtPolyRef startPoly, Vec3 start, dtPolyRef goalPoly, Vec3 goal,
                              std::vector<dtPolyRef>& polys) const {
    polys.clear();
    const int from = PolyIndex(startPoly), to = PolyIndex(goalPoly);
    if (from == kNone || to == kNone) return false;
    const int island = polyComponent_[static_cast<std::size_t>(from)];
    // Without this test, a goal on another island would be refused only after the whole start
    // island had been searched.
    if (island == kNone || island != polyComponent_[static_cast<std::size_t>(to)]) return false;
    // The search reaches the goal only through a portal, so it would leave the polygon and come
    // back.
    if (from == to) {
        polys.push_back(startPoly);
        return true;
    }

    // The goal is one extra node numbered after the last portal. The start is no node: the portals
    // around it get kNone as parent.
    const int goalNode = static_cast<int>(portals_.size());
    // The landmarks only measure their own island; elsewhere the straight line must do.
    float goalLandmark[kLandmarks] = {};
    const bool useLandmarks = island == landmarkIsland_ && landmarkCount_ > 0;
    // The goal is a point inside a polygon, so its distance from a landmark is the best over that
    // polygon's portals: 40 + 3 against 38 + 6 gives 43.
    for (int k = 0; useLandmarks && k < landmarkCount_; ++k) {
        float toGoal = kUnreached;
        for (int i = polyPortalBegin_[static_cast<std::size_t>(to)];
             i < polyPortalBegin_[static_cast<std::size_t>(to) + 1]; ++i) {
            auto n = static_cast<std::size_t>(polyPortals_[static_cast<std::size_t>(i)]);
            toGoal = std::min(toGoal, landmarkDistance_[n * kLandmarks + static_cast<std::size_t>(k)] +
                                          Distance(portals_[n].midpoint, goal));
        }
        goalLandmark[k] = toGoal;
    }
    const float* landmarks = useLandmarks ? goalLandmark : nullptr;

    if (++search_ == 0) {  // the stamps wrapped: forget them all
        std::fill(stamp_.begin(), stamp_.end(), 0);
        search_ = 1;
    }
    open_.clear();
    const auto goalIndex = static_cast<std::size_t>(goalNode);
    // Records a cheaper way to a node and queues it. The first touch in a search resets the old
    // cost and computes the bound, which later touches reuse.
    auto reach = [&](int node, float cost, int parent) {
        auto at = static_cast<std::size_t>(node);
        if (stamp_[at] != search_) {
            stamp_[at] = search_;
            cost_[at] = kUnreached;
            bound_[at] = node == goalNode ? 0.0f : LowerBound(node, goal, landmarks);
        }
        if (cost >= cost_[at]) return;
        cost_[at] = cost;
        parent_[at] = parent;
        // With a walk of 30 m to the goal known, a portal at cost 22 with bound 9 comes to 31 and
        // is not queued.
        float estimate = cost + bound_[at];
        // No better than a walk already found to the goal: it would never be taken.
        if (node != goalNode && stamp_[goalIndex] == search_ && estimate >= cost_[goalIndex]) return;
        open_.push_back(Open{estimate, cost, node});
        std::push_heap(open_.begin(), open_.end());
    };

    for (int i = polyPortalBegin_[static_cast<std::size_t>(from)];
         i < polyPortalBegin_[static_cast<std::size_t>(from) + 1]; ++i) {
        int n = polyPortals_[static_cast<std::size_t>(i)];
        reach(n, Distance(start, portals_[static_cast<std::size_t>(n)].midpoint), kNone);
    }
    bool found = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end());
        Open best = open_.back();
        open_.pop_back();
        if (best.cost > cost_[static_cast<std::size_t>(best.node)]) continue;  // reached more cheaply since
        // The goal is settled when it leaves the heap, not when first reached, since a shorter
        // walk through another portal may still be waiting.
        if (best.node == goalNode) {
            found = true;
            break;
        }
        const Portal& portal = portals_[static_cast<std::size_t>(best.node)];
        // The goal is not in steps_, so the last leg is added here from a portal that borders its
        // polygon.
        if (portal.polys[0] == to || portal.polys[1] == to)
            reach(goalNode, best.cost + Distance(portal.midpoint, goal), best.node);
        for (int i = stepBegin_[static_cast<std::size_t>(best.node)];
             i < stepBegin_[static_cast<std::size_t>(best.node) + 1]; ++i) {
            const Step& step = steps_[static_cast<std::size_t>(i)];
            reach(step.portal, best.cost + step.length, best.node);
        }
    }
    if (!found) return false;

    backtrack_.clear();
    // Follows parents from the goal to the first portal, whose parent is kNone, hence the reversal
    // afterwards.
    for (int n = parent_[static_cast<std::size_t>(goalNode)]; n != kNone;
         n = parent_[static_cast<std::size_t>(n)]) {
        backtrack_.push_back(n);
        if (backtrack_.size() > portals_.size()) return false;  // a broken tree
    }
    std::reverse(backtrack_.begin(), backtrack_.end());

    // Each leg of the walk, between two portals, lies in the polygon both of them border.
    int current = from;
    polys.push_back(startPoly);
    // Walking from polygon 1 to 7 through portals {1, 4} and {4, 7}: the second portal borders 4
    // but not 1, so 4 comes next, and after the last portal comes 7. The result is 1, 4, 7.
    for (std::size_t i = 0; i < backtrack_.size(); ++i) {
        const Portal& portal = portals_[static_cast<std::size_t>(backtrack_[i])];
        int next = to;
        if (i + 1 < backtrack_.size()) {
            const Portal& after = portals_[static_cast<std::size_t>(backtrack_[i + 1])];
            auto borders = [&](int p) { return after.polys[0] == p || after.polys[1] == p; };
            bool first = borders(portal.polys[0]), second = borders(portal.polys[1]);
            // Two crossings of one opening: the leg runs along it, in the polygon already walked.
            next = first && second ? current : (first ? portal.polys[0] : portal.polys[1]);
        }
        // A leg that stays in the same polygon adds nothing, so no polygon is listed twice in a
        // row.
        if (next != current) {
            polys.push_back(polyRefs_[static_cast<std::size_t>(next)]);
            current = next;
        }
    }
    return true;
}

std::size_t NavPortalGraph::ByteSize() const {
    // Capacity rather than size, since that is the memory the vectors hold.
    return tileFirstPoly_.capacity() * sizeof(int) + polyRefs_.capacity() * sizeof(dtPolyRef) +
           polyComponent_.capacity() * sizeof(int) + polyPortalBegin_.capacity() * sizeof(int) +
           polyPortals_.capacity() * sizeof(int) + portals_.capacity() * sizeof(Portal) +
           stepBegin_.capacity() * sizeof(int) + steps_.capacity() * sizeof(Step) +
           landmarkDistance_.capacity() * sizeof(float) + stamp_.capacity() * sizeof(std::uint32_t) +
           cost_.capacity() * sizeof(float) + bound_.capacity() * sizeof(float) +
           parent_.capacity() * sizeof(int) + open_.capacity() * sizeof(Open) +
           backtrack_.capacity() * sizeof(int);
}

}  // namespace engine::nav_detail
