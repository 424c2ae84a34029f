#include "engine/drive/Driver.h"

#include <sstream>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/AdsDriverCommand.h"

namespace engine {
namespace {

DriverArgs Split(std::string_view text) {
    DriverArgs args;
    args.rest = std::string(text);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                word += text[i++];
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ')
                word += text[i++];
        }
        args.words.push_back(std::move(word));
        args.ends.push_back(std::min(i, text.size()));
    }
    return args;
}

std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) s += ' ';
        s += words[i];
    }
    return s;
}

// Reads the JSON values that follow the first `skip` words of `rest`.
std::vector<Json> JsonValuesAfter(const DriverArgs& args, std::size_t skip) {
    std::string_view raw = args.After(skip);
    std::vector<Json> values;
    std::istringstream in{std::string(raw)};
    while (true) {
        in >> std::ws;
        if (in.eof() || in.peek() == EOF) break;
        Json value;
        try {
            in >> value;
        } catch (const Json::parse_error& e) {
            throw DriverError(std::string("bad JSON argument: ") + e.what());
        }
        values.push_back(std::move(value));
    }
    return values;
}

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

int ParseInt(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(word, &used);
        if (used != word.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(word);
        return static_cast<int>(v);
    } catch (const std::exception&) {
        throw DriverError(std::string(what) + " must be an integer, got \"" + word + "\"");
    }
}

float ParseFloat(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        float v = std::stof(word, &used);
        if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
        return v;
    } catch (const std::exception&) {
        throw DriverError(std::string(what) + " must be a number, got \"" + word + "\"");
    }
}

void Need(const DriverArgs& args, std::size_t count, const char* usage) {
    if (args.words.size() < count) throw DriverError(std::string("usage: ") + usage);
}

}  // namespace

Driver::Driver(Runtime& runtime, FixedClock& clock) : runtime_(runtime), clock_(clock) {
    AddBuiltIns();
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

Driver::Target Driver::ResolveTarget(const DriverArgs& args) const {
    if (args.words.size() < 2) throw DriverError("expected PATH COMPONENT");
    std::string firstMiss;
    for (std::size_t end = 1; end < args.words.size(); ++end) {
        std::string path = Join(args.words, 0, end);
        SceneObject* object = runtime_.GetWorld().FindByPath(path);
        if (!object) {
            if (firstMiss.empty()) firstMiss = path;
            continue;
        }
        if (Component* c = FindComponent(*object, args.words[end])) return {object, c, end + 1};
        if (end + 1 == args.words.size() || !runtime_.GetWorld().FindByPath(Join(args.words, 0, end + 1))) {
            throw DriverError("object " + path + " has no component " + args.words[end]);
        }
    }
    throw DriverError("no object at " + (firstMiss.empty() ? args.words[0] : firstMiss));
}

void Driver::AddBuiltIns() {
    AddCommand("frames", [this](const DriverArgs& a) {
        Need(a, 1, "frames N");
        int n = ParseInt(a.words[0], "N");
        if (n < 0) throw DriverError("N must not be negative");
        for (int i = 0; i < n; ++i)
            runtime_.Step(clock_.NextFrameDelta());
        const Time& t = runtime_.GetWorld().GetTime();
        return Json{{"frame", t.frameCount}, {"time", t.time}, {"realtime", t.unscaledTime}};
    });
    AddCommand("dt", [this](const DriverArgs& a) {
        Need(a, 1, "dt SECONDS");
        float dt = ParseFloat(a.words[0], "SECONDS");
        if (dt < 0 || dt > 1) throw DriverError("SECONDS must be between 0 and 1");
        clock_.SetFrameTime(dt);
        return Json::object();
    });
    AddCommand("scenes", [this](const DriverArgs&) {
        Json names = Json::array();
        for (Scene* s : runtime_.GetWorld().LoadedScenes())
            names.push_back(s->Name());
        Scene* active = runtime_.GetWorld().ActiveScene();
        return Json{{"scenes", names}, {"active", active ? Json(active->Name()) : Json(nullptr)}};
    });
    AddCommand("load", [this](const DriverArgs& a) {
        Need(a, 1, "load NAME|INDEX [single|additive]");
        std::vector<std::string> words = a.words;
        LoadMode mode = LoadMode::Single;
        if (words.size() > 1 && (words.back() == "single" || words.back() == "additive")) {
            mode = words.back() == "additive" ? LoadMode::Additive : LoadMode::Single;
            words.pop_back();
        }
        std::string name = Join(words, 0, words.size());
        bool isIndex = !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit);
        bool ok = isIndex ? runtime_.Scenes().LoadScene(ParseInt(name, "INDEX"), mode)
                          : runtime_.Scenes().LoadScene(name, mode);
        if (!ok) throw DriverError("no scene " + name + " in the build list");
        return Json::object();
    });
    AddCommand("find", [this](const DriverArgs& a) {
        Need(a, 1, "find PATH");
        SceneObject* o = runtime_.GetWorld().FindByPath(Join(a.words, 0, a.words.size()));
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
    });
    AddCommand("get", [this](const DriverArgs& a) {
        Need(a, 3, "get PATH COMPONENT FIELD");
        Target t = ResolveTarget(a);
        if (t.nextWord >= a.words.size()) throw DriverError("usage: get PATH COMPONENT FIELD");
        const std::string& fieldName = a.words[t.nextWord];
        const FieldInfo* field = t.component->Type()->FindField(fieldName);
        if (!field) throw DriverError(t.component->TypeName() + " has no field " + fieldName);
        WriteContext writer;
        Json value;
        field->write(t.component, value, writer);
        return Json{{"value", value}};
    });
    AddCommand("set", [this](const DriverArgs& a) {
        Need(a, 4, "set PATH COMPONENT FIELD JSON");
        Target t = ResolveTarget(a);
        if (t.nextWord >= a.words.size()) throw DriverError("usage: set PATH COMPONENT FIELD JSON");
        const std::string& fieldName = a.words[t.nextWord];
        const FieldInfo* field = t.component->Type()->FindField(fieldName);
        if (!field) throw DriverError(t.component->TypeName() + " has no field " + fieldName);
        auto values = JsonValuesAfter(a, t.nextWord + 1);
        if (values.size() != 1) throw DriverError("set takes exactly one JSON value");
        DriverReadContext context(runtime_);
        try {
            field->stage(t.component, values[0], context)();
        } catch (const FieldError& e) {
            throw DriverError(fieldName + ": " + e.what());
        }
        return Json::object();
    });
    AddCommand("call", [this](const DriverArgs& a) {
        Need(a, 3, "call PATH COMPONENT OPERATION [JSON ...]");
        Target t = ResolveTarget(a);
        if (t.nextWord >= a.words.size())
            throw DriverError("usage: call PATH COMPONENT OPERATION [JSON ...]");
        const std::string& opName = a.words[t.nextWord];
        auto values = JsonValuesAfter(a, t.nextWord + 1);
        auto ops = t.component->Type()->FindOperations(opName);
        if (ops.empty()) throw DriverError(t.component->TypeName() + " has no operation " + opName);
        for (const OperationInfo* op : ops) {
            if (op->arity != values.size()) continue;
            DriverReadContext context(runtime_);
            Json args = Json::array();
            for (auto& v : values)
                args.push_back(v);
            try {
                Json result;
                op->call(t.component, args, result, context);
                return Json{{"result", result}};
            } catch (const FieldError& e) {
                throw DriverError(opName + ": " + e.what());
            }
        }
        throw DriverError(opName + " does not take " + std::to_string(values.size()) + " argument(s)");
    });
    AddCommand("pointer", [this](const DriverArgs& a) {
        Need(a, 3, "pointer down|move|up X Y [FINGER]");
        PointerEvent e;
        if (a.words[0] == "down") {
            e.type = PointerEvent::Type::Down;
        } else if (a.words[0] == "move") {
            e.type = PointerEvent::Type::Move;
        } else if (a.words[0] == "up") {
            e.type = PointerEvent::Type::Up;
        } else {
            throw DriverError("pointer takes down, move or up");
        }
        e.position = {ParseFloat(a.words[1], "X"), ParseFloat(a.words[2], "Y")};
        e.finger = a.words.size() > 3 ? ParseInt(a.words[3], "FINGER") : 0;
        if (e.finger < 0 || e.finger > 9) throw DriverError("FINGER must be 0 to 9");
        runtime_.GetWorld().GetInput().QueuePointer(e);
        return Json::object();
    });
    AddCommand("click", [this](const DriverArgs& a) {
        Need(a, 1, "click PATH");
        SceneObject& object = ResolveObject(Join(a.words, 0, a.words.size()));
        std::string whyNot;
        if (!runtime_.UiEvents().ClickObject(object, whyNot)) throw DriverError(whyNot);
        return Json::object();
    });
    AddCommand("key", [this](const DriverArgs& a) {
        Need(a, 1, "key NAME");
        runtime_.GetWorld().GetInput().QueueKeyDown(a.words[0]);
        return Json::object();
    });
    AddCommand("prefs", [this](const DriverArgs& a) {
        Need(a, 2, "prefs get|set|delete KEY ...");
        PrefStore& prefs = runtime_.Prefs();
        const std::string& verb = a.words[0];
        const std::string& key = a.words[1];
        if (verb == "get") {
            auto entry = prefs.Get(key);
            if (!entry) return Json{{"exists", false}};
            if (entry->kind == PrefKind::Int)
                return Json{{"exists", true}, {"kind", "int"}, {"value", entry->integer}};
            return Json{{"exists", true}, {"kind", "text"}, {"value", entry->text}};
        }
        if (verb == "set") {
            Need(a, 3, "prefs set KEY text|int VALUE");
            // VALUE is the rest of the line after the kind, spaces and all.
            std::string value(a.After(3));
            PrefWriteResult written;
            if (a.words[2] == "text") {
                written = prefs.SetString(key, value);
            } else if (a.words[2] == "int") {
                long long v = 0;
                try {
                    std::size_t used = 0;
                    v = std::stoll(value, &used);
                    if (used != value.size()) throw std::invalid_argument(value);
                } catch (const std::exception&) {
                    throw DriverError("int VALUE must be an integer, got \"" + value + "\"");
                }
                written = prefs.SetInt(key, v);
            } else {
                throw DriverError("prefs set takes text or int");
            }
            if (!written) throw DriverError(written.error);
            return Json::object();
        }
        if (verb == "delete") {
            if (PrefWriteResult deleted = prefs.DeleteKey(key); !deleted) throw DriverError(deleted.error);
            return Json::object();
        }
        throw DriverError("prefs takes get, set or delete");
    });
    AddCommand("log", [](const DriverArgs&) {
        Json lines = Json::array();
        for (const log::Line& line : log::TakeLines()) {
            lines.push_back(
                Json{{"level", line.level == log::Level::Error ? "error" : "info"}, {"text", line.text}});
        }
        return Json{{"lines", lines}};
    });
    AddCommand("ads", [this](const DriverArgs& a) {
        Json answer = RunAdsDriverCommand(runtime_.Ads(), a.rest);
        if (!answer.value("ok", false))
            throw DriverError(answer.value("error", std::string("ads command failed")));
        answer.erase("ok");
        return answer;
    });
    AddCommand("timescale", [this](const DriverArgs&) {
        return Json{{"value", runtime_.GetWorld().GetTime().timeScale}};
    });
}

std::string Driver::Handle(std::string_view line, bool& quit) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    std::size_t space = line.find(' ');
    std::string name(line.substr(0, space));
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    Json answer = Json::object();
    answer["ok"] = true;
    if (name == "quit") {
        quit = true;
        return answer.dump();
    }
    auto command = commands_.find(name);
    if (command == commands_.end()) {
        return Json{{"ok", false}, {"error", name.empty() ? "empty command" : "unknown command " + name}}
            .dump();
    }
    try {
        Json members = command->second(Split(rest));
        for (auto it = members.begin(); it != members.end(); ++it)
            answer[it.key()] = it.value();
    } catch (const std::exception& e) {
        return Json{{"ok", false}, {"error", e.what()}}.dump();
    }
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        out << Handle(line, quit) << '\n';
        out.flush();
    }
}

}  // namespace engine
