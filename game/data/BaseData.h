#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {
class World;
}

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
    void Save();

    std::string prefString;

  private:
    bool Load(std::string& error);
};
