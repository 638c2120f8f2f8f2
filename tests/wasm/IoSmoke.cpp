// JSON and preferences under em++: nlohmann/json is built without exceptions here, so a bad
// document must come back as an error rather than abort; the preference file's write-and-rename
// must work on Emscripten's in-memory file system.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/JsonReader.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "tests/wasm/SmokeChecks.hpp"

namespace smoke {
namespace {

// Sends small documents and preferences through the engine's own readers and stores and reports
// each outcome to the shared tally, so one failed check does not stop the next. The tuple in this
// record ties each JSON key to the member that ReadJson fills. Preferences are written by one
// store and read by a second on the same file, so the values must have gone through the file
// system.
struct Sample {
    int level = 0;
    std::vector<int> panels;
    static constexpr auto jsonFields = std::make_tuple(
        engine::JsonField{"level", &Sample::level}, engine::JsonField{"panels", &Sample::panels});
};

void CheckJson(SmokeChecks& checks) {
    std::string error;
    const auto good = engine::ReadJson<Sample>(R"({"level": 3, "panels": [0, 6, 5]})", error);
    checks.Expect(
        good && good->level == 3 && good->panels == std::vector<int>{0, 6, 5} && error.empty(),
        "a JSON record reads");

    // In order: a wrong type, a null inside a number list, text that breaks off, and an array
    // where a record is expected.
    const char* const bad[] = {R"({"level": "three"})", R"({"panels": [1, null]})", R"({"level": )",
                               "[]"};
    for (const char* text : bad) {
        const auto read = engine::ReadJson<Sample>(text, error);
        checks.Expect(!read && !error.empty(),
                      std::string("a bad JSON document is refused: ") + text);
    }
}

void CheckPreferences(SmokeChecks& checks) {
    // Nothing here creates the folder, so the storage has to.
    const std::filesystem::path file = "/tmp/smoke/prefs.json";
    engine::DebugLog log;
    {
        // No save is called: the values must be in the file once this store is destroyed at the
        // end of the block.
        engine::PreferenceStore store(std::make_unique<engine::FilePreferenceStorage>(file), log);
        store.SetInt("level", 7);
        store.SetString("name", "wasm");
    }
    engine::PreferenceStore reread(std::make_unique<engine::FilePreferenceStorage>(file), log);
    std::error_code ec;
    checks.Expect(reread.GetInt("level") == 7 && reread.GetString("name") == "wasm",
                  "preferences survive a reopen");
    // The suffix is appended to a copy of the path, giving prefs.json.tmp. Both stores share the
    // log, so a warning from either fails the check.
    checks.Expect(
        !std::filesystem::exists(std::filesystem::path(file) += ".tmp", ec) && log.Lines().empty(),
        "a preference write leaves no temporary file and no warning");
}

}  // namespace

void RunIoSmoke(SmokeChecks& checks) {
    CheckJson(checks);
    CheckPreferences(checks);
}

}  // namespace smoke
