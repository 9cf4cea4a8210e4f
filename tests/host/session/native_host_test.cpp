// The native host end to end: scripts run against the native build's
// modules from the build's simulator root, with their exit statuses, trace
// lines and key presses through the stand-in's hooks.
#include "native/native_platform.h"
#include "session/runner.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct result {
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

struct NativeHost : ::testing::Test {
    std::string folder;

    void SetUp() override {
        standin::reset();
        char pattern[] = "/tmp/native-host-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    result run(const std::string& text) {
        const std::string path = folder + "/s.session";
        std::ofstream(path) << text;
        host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
        result r{};
        auto out = [&](const std::string& line) { r.out.push_back(line); };
        auto err = [&](const std::string& line) { r.err.push_back(line); };
        r.status = host::run_script_file(path, platform, out, err);
        return r;
    }
    std::string script() const { return folder + "/s.session"; }
};

TEST_F(NativeHost, PlacesAndClicksFromTheSimRoot) {
    result r = run("root\nload GAUGES/vostrel.gau\nplace V2\nplace V2_OPEN\n"
                   "click V2_OPEN 10 10\nframe 2\nremove V2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::vector<std::string>{"window_toggle 20759"});
    EXPECT_TRUE(r.err.empty());
}

// The demo tunes a runway, a VOR and an NDB, as it does under Wine. It runs
// from a copy, so that its pictures (../out/demo) stay in the test's folder.
TEST_F(NativeHost, TheDemoSessionTunesTheRadios) {
    ::mkdir((folder + "/sessions").c_str(), 0755);
    const std::string copy = folder + "/sessions/demo.session";
    std::ofstream(copy) << std::ifstream(TEST_SESSIONS_DIR "/demo.session").rdbuf();
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    std::vector<std::string> out;
    int status = host::run_script_file(
        copy, platform, [&](const std::string& l) { out.push_back(l); }, [](const std::string&) {});
    EXPECT_EQ(status, 0);
    std::ifstream in(TEST_SHARED_SESSIONS_DIR "/demo.contains");
    for (std::string line; std::getline(in, line);)
        EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << line;
}

// Without the world's data the world session says how to make it, from a
// copy whose ../build/world is this test's and missing.
TEST_F(NativeHost, TheWorldSessionWithoutItsDataSaysToBuildIt) {
    ::mkdir((folder + "/sessions").c_str(), 0755);
    const std::string copy = folder + "/sessions/world.session";
    std::ofstream(copy) << std::ifstream(TEST_SESSIONS_DIR "/world.session").rdbuf();
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    std::vector<std::string> err;
    const int status = host::run_script_file(
        copy, platform, [](const std::string&) {}, [&](const std::string& l) { err.push_back(l); });
    EXPECT_EQ(status, 2);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("missing folder '" + folder +
                          "/sessions/../build/world': run "
                          "tools/world-data"),
              std::string::npos)
        << err[0];
}

// The sessions the Windows host runs under Wine give the same trace here.
TEST_F(NativeHost, TheSameTraceAsTheWindowsHost) {
    for (const char* name : {"v2_open", "keys", "capture_keys"}) {
        standin::reset();
        const std::string base = std::string(TEST_SHARED_SESSIONS_DIR) + "/" + name;
        host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
        std::vector<std::string> out, expected;
        int status = host::run_script_file(
            base + ".session", platform, [&](const std::string& l) { out.push_back(l); },
            [](const std::string&) {});
        std::ifstream in(base + ".expected");
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(out, expected) << name;
    }
}

// V2 twice with the first removed, from a copy of the Windows host's session
// (its pictures stay in the test's folder): the same trace, and the second
// screen goes on drawing its page.
TEST_F(NativeHost, TwoDisplaysOneRemoved) {
    std::ifstream session(TEST_SHARED_SESSIONS_DIR "/snap.session");
    std::ostringstream text;
    text << session.rdbuf() << "show window\n";
    std::vector<std::string> expected;
    std::ifstream in(TEST_SHARED_SESSIONS_DIR "/snap.expected");
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    expected.insert(expected.end(),
                    {"window: text 0 0 FFE9B73E \"APT:\"", "window: text 0 61 FF5BE5A7 \"> \""});
    result r = run(text.str());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.err.empty());
}

TEST_F(NativeHost, BareModuleNamesAndTheirBitmaps) {
    // Without a root a bare name is the build's module; the background's
    // bitmap size (from the module's resource script) bounds the clicks.
    result r = run("load vostrel\nplace V2_OPEN\nclick V2_OPEN 89 24\nclick V2_OPEN 79 24\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::vector<std::string>{"window_toggle 20759"});
}

TEST_F(NativeHost, ScriptAndModuleErrors) {
    struct {
        std::string text;
        int status;
        std::string err;
    } cases[] = {
        {"root\nload GAUGES/vostrel.gau\nplace V2_OPEN\nclick V2_OPEN 10 10\nhover V2\n", 2,
         ":5: unknown command 'hover'"},
        {"root\nplace V2\n", 2, ":2: no loaded module has a gauge named 'V2'"},
        {"root\nload GAUGES/vostrel.gau\nclick V2 20 140\n", 2, ":3: gauge 'V2' is not placed"},
        // The file looked for: the native build of the module the script names.
        {"root\nload GAUGES/nothing.gau\n", 2,
         ":2: missing module file '" TEST_SIM_ROOT "/GAUGES/nothing.so'"},
        {"root no/such/folder\n", 2, ":1: missing folder '"},
        {"root no/such/folder missing \"run tools/world-data\"\n", 2,
         "/no/such/folder': run tools/world-data"},

        {"load vostrel\nload vostrel\n", 2, ":2: module 'vostrel' is already loaded"},
        {"load " TEST_MODULES_DIR "/libstandin.so\n", 3, ": it does not export ImportTable"},
    };
    for (const auto& c : cases) {
        standin::reset();
        result r = run(c.text);
        EXPECT_EQ(r.status, c.status) << c.text;
        ASSERT_EQ(r.err.size(), 1u) << c.text;
        EXPECT_EQ(r.err[0].rfind(script(), 0), 0u) << r.err[0]; // FILE:LINE: first
        EXPECT_NE(r.err[0].find(c.err), std::string::npos) << r.err[0];
        EXPECT_TRUE(r.out.empty()) << c.text; // nothing after (or, for syntax, before) ran
    }
}

// A file is no folder: the script's line says so, before any gauge is placed
// (a root) or any call made (a call's directory).
TEST_F(NativeHost, AFileNamedAsAFolderIsAScriptError) {
    for (const auto& [text, line] :
         {std::pair{"root s.session\nload GAUGES/vostrel.gau\nplace V2\n", 1},
          std::pair{"root\nload GAUGES/vostrel.gau\nconditions directory s.session\nplace V2\n",
                    3}}) {
        standin::reset();
        result r = run(text);
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_EQ(r.err, std::vector<std::string>{script() + ":" + std::to_string(line) + ": '" +
                                                  script() + "' is a file, not a folder"})
            << text;
        EXPECT_TRUE(r.out.empty()) << text;
    }
}

// Commands made by a program rather than read from a file are checked all
// the same, and all of them before any runs.
TEST_F(NativeHost, RunSessionChecksEveryCommandBeforeRunningAny) {
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    const std::vector<host::command> script = {
        {"made", 1, "load", {"vostrel"}, folder},
        {"made", 2, "place", {"V2_OPEN"}, folder},
        {"made", 3, "click", {"V2_OPEN", "10", "10"}, folder},
        {"made", 4, "down", {"SHIFT"}, folder},
    };
    std::vector<std::string> out, err;
    const int status = host::run_session(
        script, platform, [&](const std::string& l) { out.push_back(l); },
        [&](const std::string& l) { err.push_back(l); });
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, std::vector<std::string>{"made:4: unknown key 'SHIFT'"});
    EXPECT_TRUE(out.empty());
}

// The calls' directory goes while the session runs: the clean-up at the end
// reports that it cannot enter it (status 3), and the session ends without
// throwing from its destructor.
TEST_F(NativeHost, TheCleanUpReportsACallDirectoryThatHasGone) {
    const std::string gone = folder + "/elsewhere";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    std::ofstream(script()) << "root\nload GAUGES/vostrel.gau\nplace V2_OPEN\n"
                               "conditions directory elsewhere\nclick V2_OPEN 10 10\n";
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    std::vector<std::string> out, err;
    const int status = host::run_script_file(
        script(), platform,
        [&](const std::string& l) {
            out.push_back(l);
            ::rmdir(gone.c_str()); // the click's toggle: the folder goes
        },
        [&](const std::string& l) { err.push_back(l); });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(out, std::vector<std::string>{"window_toggle 20759"});
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("cannot enter the folder " + gone), std::string::npos) << err[0];
}

TEST_F(NativeHost, AFolderIsNoScript) {
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    std::vector<std::string> err;
    int status = host::run_script_file(
        folder, platform, [](const std::string&) {},
        [&](const std::string& l) { err.push_back(l); });
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, std::vector<std::string>{folder + ": cannot read the script"});
}

// Withholds every key message while 'S' is down or toggled, as a capture does.
HHOOK test_hook = nullptr;
LRESULT withhold_on_s(int code, WPARAM wparam, LPARAM lparam) {
    if (GetKeyState('S') != 0) return 1;
    return CallNextHookEx(test_hook, code, wparam, lparam);
}

TEST_F(NativeHost, KeysReachTheWindowThroughTheHooks) {
    host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
    std::vector<std::string> out;
    platform.start([&](const std::string& line) { out.push_back(line); });
    test_hook = SetWindowsHookExA(WH_KEYBOARD, withhold_on_s, nullptr, GetCurrentThreadId());

    auto press = [&](const char* name) {
        platform.key(*host::find_key(name), true);
        platform.key(*host::find_key(name), false);
    };
    press("K");       // reaches the window
    press("S");       // reaches it too: the hook sees the key state before this message
    press("K");       // withheld: S is toggled now
    press("S");       // withheld; leaves S untoggled
    press("NUMPAD1"); // reaches it
    EXPECT_EQ(out, (std::vector<std::string>{"sim_key 0x4B", "sim_key 0x53", "sim_key 0x61"}));
    EXPECT_EQ(GetKeyState('S'), 0);

    platform.key(*host::find_key("RSHIFT"), true);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0x8000);
    EXPECT_EQ(GetKeyState(0xA1) & 0x8000, 0x8000);
    platform.key(*host::find_key("LSHIFT"), true);
    platform.key(*host::find_key("RSHIFT"), false);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0x8000); // left still holds it
    platform.key(*host::find_key("LSHIFT"), false);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(out.back(), "sim_key 0x10"); // the message carries the generic key
    UnhookWindowsHookEx(test_hook);
}

} // namespace
