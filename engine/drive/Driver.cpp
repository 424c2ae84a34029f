#include "engine/drive/Driver.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/drive/AdsCommands.h"
#include "engine/drive/EngineCommands.h"
#include "engine/drive/StateCommand.h"

namespace engine {
namespace {

// The one place an answer is written. Texts in it may hold anything the line held (or cut
// characters of it), so bytes that are not UTF-8 are replaced instead of ending the driver.
std::string Answer(bool ok, const Json& members) {
    Json answer = Json::object();
    answer["ok"] = ok;
    for (auto it = members.begin(); it != members.end(); ++it)
        answer[it.key()] = it.value();
    // Indent -1 keeps the JSON on one line with line breaks in texts escaped, so a reader can take
    // one line per answer.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Failure(std::string_view error, const Json* members = nullptr) {
    Json all = Json::object();
    all["error"] = error;
    if (members) {
        for (auto it = members->begin(); it != members->end(); ++it)
            all[it.key()] = it.value();
    }
    return Answer(false, all);
}

}  // namespace

Driver::Driver(Runtime& runtime, FixedClock& clock) : runtime_(runtime), clock_(clock) {
    AddCommands(EngineCommands());
    AddCommands(AdsCommands());
    AddCommands(StateCommands());
}

void Driver::AddCommands(std::span<const NamedDriverCommand> commands) {
    // A name registered twice keeps the later entry.
    for (const NamedDriverCommand& command : commands)
        commands_[std::string(command.name)] = command.run;
}

Component* Driver::FindComponent(SceneObject& object, std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    return type ? object.GetComponent(*type) : nullptr;
}

SceneObject& Driver::ResolveObject(const std::string& path) const {
    SceneObject* object = runtime_.GetWorld().FindByPath(path);
    if (!object) throw DriverError("no object at " + path);
    return *object;
}

// The words before COMPONENT are the path, and a name may hold spaces, so each split is tried
// in turn. No object's path is longer than the longest in the world: the splits past it are not
// tried, so a line of many words costs the world's size, not the square of the line's.
Driver::Target Driver::ResolveTarget(const DriverArgs& args) const {
    if (args.Count() < 2) throw DriverError("expected PATH COMPONENT");
    const World& world = runtime_.GetWorld();
    std::size_t longestPath = 0;
    world.ForEachObject(
        [&](SceneObject& object) { longestPath = std::max(longestPath, object.Path().size()); });
    std::string firstMiss;
    std::string path = args.Word(0);
    for (std::size_t end = 1; end < args.Count() && path.size() <= longestPath; ++end) {
        std::string longer = path + ' ' + args.Word(end);
        if (SceneObject* object = world.FindByPath(path)) {
            if (Component* c = FindComponent(*object, args.Word(end))) return {object, c, end + 1};
            if (end + 1 == args.Count() || !world.FindByPath(longer))
                throw DriverError("object " + path + " has no component " + args.Word(end));
        } else if (firstMiss.empty()) {
            firstMiss = path;
        }
        path = std::move(longer);
    }
    throw DriverError("no object at " + (firstMiss.empty() ? args.Word(0) : firstMiss));
}

std::string Driver::Handle(std::string_view line, bool& quit) {
    // Dropping the carriage return lets input with Windows line endings match command names.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    std::size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    auto command = commands_.find(name);
    if (command == commands_.end())
        return Failure(name.empty() ? "empty command" : "unknown command " + std::string(name));
    try {
        std::string answer = Answer(true, command->second(*this, DriverArgs::Split(rest)));
        // Reached only when the command returned normally; after a throw the caller's flag stays
        // as it was.
        quit = quitRequested_;
        return answer;
    } catch (const DriverError& e) {
        return Failure(e.what(), e.Members());
    } catch (const std::exception& e) {
        return Failure(e.what());
    }
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    while (!quit && !StopRequested() && std::getline(in, line)) {
        out << Handle(line, quit) << '\n';
        out.flush();
    }
}

}  // namespace engine
