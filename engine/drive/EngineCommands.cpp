/*
 * Implements the commands a driver can run against its Runtime. Each handler takes the driver and
 * the split words, checks the word count first, then reads or changes the runtime and returns a
 * JSON object; trouble leaves as a DriverError instead. Handlers for a component's fields and
 * operations let the driver resolve the target from the leading words and carry on at the word
 * index it hands back. The table at the end binds command names to handlers, and EngineCommands
 * exposes it.
 */
#include "engine/drive/EngineCommands.h"

#include <algorithm>
#include <climits>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An upper bound no word count can exceed, for commands whose path, name or value may run over
// several words.
constexpr std::size_t kAnyCount = SIZE_MAX;

// Lets field and operation readers turn object paths and asset names into objects and assets of
// the driven runtime. It keeps only a reference, so the runtime must outlive it; Set and Call
// build one on the stack for each use.
class DriverReadContext final : public ReadContext {
  public:
    explicit DriverReadContext(Runtime& runtime) : runtime_(runtime) {}
    SceneObject* ResolveObject(std::string_view path) override {
        return runtime_.GetWorld().FindByPath(path);
    }
    std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) override {
        return runtime_.Assets().Find(type, name);
    }

  private:
    Runtime& runtime_;
};

// Turns an unknown field into a DriverError that names the component type, so Get and Set can use
// the result unchecked.
const FieldInfo& FieldOf(const Driver::Target& target, const std::string& name) {
    const FieldInfo* field = target.component->Type()->FindField(name);
    if (!field) throw DriverError(target.component->TypeName() + " has no field " + name);
    return *field;
}

Json ClockMembers(Runtime& runtime) {
    const Time& t = runtime.GetWorld().GetTime();
    return Json{{"frame", t.frameCount}, {"time", t.time}, {"realtime", t.unscaledTime}};
}

// A scene that failed to load during the frames makes the answer a failure that says which
// and why; the clock members still say how far the run went.
Json Frames(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, 1, "frames N");
    long long count = args.Integer(0, "N", 0, INT_MAX);
    Runtime& runtime = driver.Driven();
    for (long long i = 0; i < count; ++i) {
        // Asked before each step, so a stop falls between frames and i is the number of frames
        // finished: a stop seen at i = 3 reports 3 frames.
        if (driver.StopRequested())
            throw DriverError("stopped after " + std::to_string(i) + " frames", ClockMembers(runtime));
        runtime.Step(driver.Clock().NextFrameDelta());
    }
    // Taken after the loop, so a failed load does not shorten the run. Even with N = 0, failures
    // already waiting are reported here.
    std::vector<std::string> failures = runtime.Scenes().TakeLoadFailures();
    if (!failures.empty()) {
        std::string error = failures.front();
        // Three failures give the text of the first followed by " (and 2 more)".
        if (failures.size() > 1) error += " (and " + std::to_string(failures.size() - 1) + " more)";
        throw DriverError(error, ClockMembers(runtime));
    }
    return ClockMembers(runtime);
}

Json FrameTime(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, 1, "dt SECONDS");
    float dt = args.Number(0, "SECONDS");
    // Number has already refused NaN, which would slip through both comparisons. 0 and 1
    // themselves are accepted.
    if (dt < 0 || dt > 1) throw DriverError("SECONDS must be between 0 and 1");
    driver.Clock().SetFrameTime(dt);
    return Json::object();
}

Json Scenes(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(0, 0, "scenes");
    World& world = driver.Driven().GetWorld();
    Json names = Json::array();
    for (Scene* s : world.LoadedScenes())
        names.push_back(s->Name());
    Scene* active = world.ActiveScene();
    // Without an active scene the member is still present, as null.
    return Json{{"scenes", names}, {"active", active ? Json(active->Name()) : Json(nullptr)}};
}

Json Load(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, kAnyCount, "load NAME|INDEX [single|additive]");
    std::size_t nameWords = args.Count();
    LoadMode mode = LoadMode::Single;
    const std::string& last = args.Word(nameWords - 1);
    // The mode counts only with another word before it, so "load single" asks for a scene called
    // single, while "load Level 2 additive" gives the name "Level 2" in additive mode.
    if (nameWords > 1 && (last == "single" || last == "additive")) {
        mode = last == "additive" ? LoadMode::Additive : LoadMode::Single;
        --nameWords;
    }
    std::string name = args.Join(0, nameWords);
    SceneManager& scenes = driver.Driven().Scenes();
    // all_of is true for an empty range, so the empty test keeps a quoted empty name from being
    // taken for an index. The lambda takes unsigned char because isdigit is undefined for negative
    // values.
    bool isIndex = !name.empty() &&
                   std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
    // A name made only of digits is always an index. ParseInteger limits it to INT_MAX, so the
    // cast cannot lose anything; 99999999999 fails there with the range message.
    bool ok = isIndex ? scenes.LoadScene(
                            static_cast<int>(DriverArgs::ParseInteger(name, "INDEX", 0, INT_MAX)), mode)
                      : scenes.LoadScene(name, mode);
    if (!ok) throw DriverError("no scene " + name + " in the build list");
    return Json::object();
}

Json Find(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, kAnyCount, "find PATH");
    // The words are rejoined with single spaces, so a path with spaces needs no quotes unless it
    // holds several in a row.
    SceneObject* o = driver.Driven().GetWorld().FindByPath(args.JoinAll());
    // A missing object is an ordinary answer here, not an error, so a caller can ask whether
    // something exists.
    if (!o) return Json{{"found", false}};
    Vec3 p = o->Position();
    Quat q = o->Rotation();
    Json components = Json::array();
    for (auto& c : o->Components())
        components.push_back(c->TypeName());
    return Json{{"found", true},
                {"active", o->ActiveSelf()},
                {"activeInHierarchy", o->ActiveInHierarchy()},
                {"tag", o->Tag()},
                {"layer", o->Layer()},
                {"position", {p.x, p.y, p.z}},
                {"rotation", {q.x, q.y, q.z, q.w}},
                {"components", components}};
}

Json Get(Driver& driver, const DriverArgs& args) {
    constexpr const char* usage = "get PATH COMPONENT FIELD";
    args.ExpectCount(3, kAnyCount, usage);
    Driver::Target target = driver.ResolveTarget(args);
    // The count check above cannot tell how many words the path took, so the test is repeated from
    // nextWord. If "get Main Menu Label text" resolves with nextWord 3, then 3 + 1 equals the four
    // words and the command is well formed.
    if (target.nextWord + 1 != args.Count()) throw DriverError(std::string("usage: ") + usage);
    WriteContext writer;
    Json value;
    FieldOf(target, args.Word(target.nextWord)).write(target.component, value, writer);
    return Json{{"value", value}};
}

Json Set(Driver& driver, const DriverArgs& args) {
    constexpr const char* usage = "set PATH COMPONENT FIELD JSON";
    args.ExpectCount(4, kAnyCount, usage);
    Driver::Target target = driver.ResolveTarget(args);
    // A longer path can use up the words meant for the field, so the minimum of four does not
    // guarantee one is left.
    if (target.nextWord >= args.Count()) throw DriverError(std::string("usage: ") + usage);
    const std::string& fieldName = args.Word(target.nextWord);
    const FieldInfo& field = FieldOf(target, fieldName);
    // Read from the raw line rather than the words, because splitting removes the quotes that make
    // a JSON string.
    std::vector<Json> values = args.JsonValuesAfter(target.nextWord + 1);
    if (values.size() != 1) throw DriverError("set takes exactly one JSON value");
    DriverReadContext context(driver.Driven());
    try {
        // stage returns a callable that is run at once. Both steps sit inside the try, so a
        // FieldError from either is reported with the field's name in front.
        field.stage(target.component, values[0], context)();
    } catch (const FieldError& e) {
        throw DriverError(fieldName + ": " + e.what());
    }
    return Json::object();
}

Json Call(Driver& driver, const DriverArgs& args) {
    constexpr const char* usage = "call PATH COMPONENT OPERATION [JSON ...]";
    args.ExpectCount(3, kAnyCount, usage);
    Driver::Target target = driver.ResolveTarget(args);
    if (target.nextWord >= args.Count()) throw DriverError(std::string("usage: ") + usage);
    const std::string& opName = args.Word(target.nextWord);
    // No text after the operation gives an empty vector, which matches operations of arity 0.
    std::vector<Json> values = args.JsonValuesAfter(target.nextWord + 1);
    auto operations = target.component->Type()->FindOperations(opName);
    if (operations.empty()) throw DriverError(target.component->TypeName() + " has no operation " + opName);
    for (const OperationInfo* operation : operations) {
        // Operations sharing a name are told apart by argument count alone. The first match is
        // called, and a FieldError from it ends the command without trying another.
        if (operation->arity != values.size()) continue;
        DriverReadContext context(driver.Driven());
        try {
            Json result;
            // The vector becomes one JSON array of arguments. result starts as null, and that is
            // the answer if the call does not set it.
            operation->call(target.component, Json(values), result, context);
            return Json{{"result", result}};
        } catch (const FieldError& e) {
            throw DriverError(opName + ": " + e.what());
        }
    }
    throw DriverError(opName + " does not take " + std::to_string(values.size()) + " argument(s)");
}

Json Pointer(Driver& driver, const DriverArgs& args) {
    constexpr const char* usage = "pointer down|move|up X Y [FINGER]";
    args.ExpectCount(3, 4, usage);
    PointerEvent e;
    const std::string& kind = args.Word(0);
    if (kind == "down") {
        e.type = PointerEvent::Type::Down;
    } else if (kind == "move") {
        e.type = PointerEvent::Type::Move;
    } else if (kind == "up") {
        e.type = PointerEvent::Type::Up;
    } else {
        throw DriverError("pointer takes down, move or up");
    }
    e.position = {args.Number(1, "X"), args.Number(2, "Y")};
    // Without a FINGER word the event belongs to finger 0.
    e.finger = args.Count() > 3 ? static_cast<int>(args.Integer(3, "FINGER", 0, 9)) : 0;
    driver.Driven().GetWorld().GetInput().QueuePointer(e);
    return Json::object();
}

Json Click(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, kAnyCount, "click PATH");
    SceneObject& object = driver.ResolveObject(args.JoinAll());
    std::string whyNot;
    // whyNot carries the reason out of ClickObject and becomes the error text.
    if (!driver.Driven().UiEvents().ClickObject(object, whyNot)) throw DriverError(whyNot);
    return Json::object();
}

Json Key(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(1, 1, "key NAME");
    driver.Driven().GetWorld().GetInput().QueueKeyDown(args.Word(0));
    return Json::object();
}

Json PrefsGet(PrefStore& prefs, const DriverArgs& args) {
    args.ExpectCount(2, 2, "prefs get KEY");
    auto entry = prefs.Get(args.Word(1));
    if (!entry) return Json{{"exists", false}};
    if (entry->kind == PrefKind::Int)
        return Json{{"exists", true}, {"kind", "int"}, {"value", entry->integer}};
    return Json{{"exists", true}, {"kind", "text"}, {"value", entry->text}};
}

Json PrefsSet(PrefStore& prefs, const DriverArgs& args) {
    args.ExpectCount(3, kAnyCount, "prefs set KEY text|int VALUE");
    // Word 0 is the verb and word 1 the key, so After(3) starts behind the kind. Quotes in VALUE
    // are stored as typed, and no VALUE at all is an empty string for text but an error for int.
    const std::string& key = args.Word(1);
    // VALUE is the rest of the line after the kind, spaces and all.
    std::string_view value = args.After(3);
    PrefWriteResult written;
    if (args.Word(2) == "text") {
        written = prefs.SetString(key, std::string(value));
    } else if (args.Word(2) == "int") {
        written = prefs.SetInt(key, DriverArgs::ParseInteger(value, "int VALUE", LLONG_MIN, LLONG_MAX));
    } else {
        throw DriverError("prefs set takes text or int");
    }
    if (!written) throw DriverError(written.error);
    return Json::object();
}

Json PrefsDelete(PrefStore& prefs, const DriverArgs& args) {
    args.ExpectCount(2, 2, "prefs delete KEY");
    if (PrefWriteResult deleted = prefs.DeleteKey(args.Word(1)); !deleted) throw DriverError(deleted.error);
    return Json::object();
}

Json Prefs(Driver& driver, const DriverArgs& args) {
    // Only the verb and one more word are required here; each verb then checks its own count,
    // which includes the verb.
    args.ExpectCount(2, kAnyCount, "prefs get|set|delete KEY ...");
    PrefStore& prefs = driver.Driven().Prefs();
    const std::string& verb = args.Word(0);
    if (verb == "get") return PrefsGet(prefs, args);
    if (verb == "set") return PrefsSet(prefs, args);
    if (verb == "delete") return PrefsDelete(prefs, args);
    throw DriverError("prefs takes get, set or delete");
}

Json Log(Driver&, const DriverArgs& args) {
    args.ExpectCount(0, 0, "log");
    Json lines = Json::array();
    // Any level other than Error is reported as info.
    for (const log::Line& line : log::TakeLines())
        lines.push_back(
            Json{{"level", line.level == log::Level::Error ? "error" : "info"}, {"text", line.text}});
    return Json{{"lines", lines}};
}

Json TimeScale(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(0, 0, "timescale");
    return Json{{"value", driver.Driven().GetWorld().GetTime().timeScale}};
}

Json Quit(Driver& driver, const DriverArgs& args) {
    args.ExpectCount(0, 0, "quit");
    // This only asks for the quit; the handler still returns its answer normally.
    driver.RequestQuit();
    return Json::object();
}

// The array has static storage, so the span handed out by EngineCommands stays valid for the whole
// run.
const NamedDriverCommand kEngineCommands[] = {
    {"frames", Frames}, {"dt", FrameTime}, {"scenes", Scenes}, {"load", Load},           {"find", Find},
    {"get", Get},       {"set", Set},      {"call", Call},     {"pointer", Pointer},     {"click", Click},
    {"key", Key},       {"prefs", Prefs},  {"log", Log},       {"timescale", TimeScale}, {"quit", Quit},
};

}  // namespace

std::span<const NamedDriverCommand> EngineCommands() {
    return kEngineCommands;
}

}  // namespace engine
