#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {
class PrefStore;
class World;
}  // namespace engine

// A saved record: its stored fields, written whole as one compact JSON text under its key in
// the preference store every time it changes, and read back when the data manager starts.
class BaseData : public engine::Component {
  public:
    // Loads the record from the store: defaults are written first when nothing is stored, and
    // stored text that does not fit the record is replaced by the defaults.
    virtual void Init();
    virtual void ResetData() {}

    // Raised after every write with the record's key, for tools that watch the saved data.
    // Each world has its own listeners.
    static engine::Event<const std::string&>& OnSaved(engine::World& world);

    static void Reflect(engine::TypeBuilder<BaseData>& type);

  protected:
    // Runs after every load; a later version of a record can upgrade old texts here.
    virtual void CheckAppendData() {}
    // Writes the record. With a merge rule the write keeps what another game on the same store
    // wrote since this one read the record, and the record takes the merged text back.
    void Save();

    // The text to store made of this record's text and the stored one, worked out inside the
    // write. A plain function: it may run again later, when this record is long gone.
    using MergeRule = std::string (*)(const std::string& mine, const std::optional<std::string>& stored);
    // None: the record as this game has it is stored (the last writer's settings win).
    virtual MergeRule StoredMerge() const { return nullptr; }

    std::string prefString;

  private:
    bool Load(std::string& error);
    void TakeMergedText(const engine::PrefStore& store, const std::string& mine);
};
