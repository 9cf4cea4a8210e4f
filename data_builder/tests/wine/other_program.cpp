// A stand-in for another program in the Wine tests of vostrel-data.exe:
//   other_program.exe file PATH SHARE RELEASE   holds PATH open for reading,
//                        sharing SHARE (none, r, rw or rwd: read, write,
//                        delete), as an editor or the simulator would;
//   other_program.exe lock FOLDER RELEASE       holds FOLDER's lock as a run
//                        of vostrel-data does, naming itself in it;
// (both print "held" once they hold, and let go when the file RELEASE exists)
//   other_program.exe run COMMAND_LINE          starts a program with exactly
//                        that command line, as a command prompt would, and
//                        exits with its status.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

DWORD share_of(const char* text) {
    const std::string s = text;
    if (s == "none") return 0;
    if (s == "r") return FILE_SHARE_READ;
    if (s == "rw") return FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (s == "rwd") return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return ~DWORD{0};
}

int fail(const char* what) {
    std::printf("hold: %s failed (%lu)\n", what, GetLastError());
    return 1;
}

int run(const char* command_line) {
    std::string line = command_line;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return fail("CreateProcess");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

void wait_for(const char* release) {
    while (GetFileAttributesA(release) == INVALID_FILE_ATTRIBUTES)
        Sleep(20);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "run") == 0) return run(argv[2]);
    if (argc != 5 && !(argc == 4 && std::strcmp(argv[1], "lock") == 0)) {
        std::printf("usage: other_program.exe file PATH SHARE RELEASE | lock FOLDER RELEASE | "
                    "run COMMAND_LINE\n");
        return 2;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    if (std::strcmp(argv[1], "file") == 0) {
        const DWORD share = share_of(argv[3]);
        if (share == ~DWORD{0}) return fail("the share mode");
        file = CreateFileA(argv[2], GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return fail("CreateFile");
    } else {
        const std::string path = std::string(argv[2]) + "\\.vostrel-data-lock";
        file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return fail("CreateFile");
        OVERLAPPED at{};
        at.Offset = 1u << 30; // the builder's lock offset
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return fail("LockFileEx");
        const char owner[] = "process 77 on host elsewhere (other_program.exe)\r\n";
        DWORD put = 0;
        WriteFile(file, owner, sizeof owner - 1, &put, nullptr);
    }
    std::printf("held\n");
    std::fflush(stdout);
    const char* release = argv[argc - 1];
    wait_for(release);
    CloseHandle(file);
    return 0;
}
