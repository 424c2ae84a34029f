#pragma once
// Owning pointers for objects that Recast and Detour allocate themselves and must free
// themselves (they use their own allocators, so plain delete would be wrong).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace engine::nav_detail {

template <class T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* p) const { Free(p); }
};

using DetourMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<dtNavMesh, dtFreeNavMesh>>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<dtNavMeshQuery, dtFreeNavMeshQuery>>;

}  // namespace engine::nav_detail
