// The one file writer: a file is replaced in one step or left as it was, targets that are no
// writable files are refused, and temporary files of writes cut short do not pile up.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text_file.h"
#include "support/close_watch.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

class FileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarnel-writer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The description of the AppError that `f` raises, or "" when it raises none.
    template <class F>
    static std::string refusal(F&& f) {
        try {
            f();
        } catch (const plat::AppError& e) {
            return e.description;
        }
        return "";
    }

    fs::path dir_;
};

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(FileWriter, AReadOnlyFileIsRefusedAndKept) {
    write("locked.txt", "old");
    ::chmod(path("locked.txt").c_str(), 0444);
    EXPECT_EQ(refusal([&] { plat::replaceFile(path("locked.txt"), "new"); }), "The file is read-only.");
    EXPECT_EQ(read("locked.txt"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"locked.txt"});
}

TEST_F(FileWriter, TargetsThatAreNoFilesAreRefusedAtOnce) {
    fs::create_directory(path("folder.txt"));
    ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0644), 0);
    EXPECT_EQ(refusal([&] { plat::replaceFile(path("folder.txt"), "x"); }), "It is a folder, not a file.");
    EXPECT_EQ(refusal([&] { plat::replaceFile(path("pipe.txt"), "x"); }),
              "It is a device or a named pipe, not a file.");
    EXPECT_TRUE(fs::is_fifo(path("pipe.txt")));
}

TEST_F(FileWriter, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    write("report.txt", "the old report");
    {
        const quarnel::testing::FileSizeLimit limit(8);
        EXPECT_EQ(refusal([&] {
                      plat::replaceFile(path("report.txt"), std::string(64, 'x'));
                  }).rfind("Writing the file failed: ", 0),
                  0u);
    }
    EXPECT_EQ(read("report.txt"), "the old report");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.txt"});
}

TEST_F(FileWriter, StaleTemporaryFilesOfTheSameTargetAreRemovedByTheNextWrite) {
    const std::string dead = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale = {".p.qrl." + dead + "-0.tmp", ".p.qrl." + self + "-12.tmp"};
    // Another running process's write in progress, another target's leftovers and the user's own
    // files stay.
    const std::vector<std::string> kept = {".p.qrl.1-4.tmp", ".q.qrl." + dead + "-0.tmp", ".p.qrl.notes.tmp",
                                           "p.qrl." + dead + "-0.tmp"};
    for (const std::string& name : stale) write(name, "half a project");
    for (const std::string& name : kept) write(name, "keep");
    plat::replaceFile(path("p.qrl"), "whole project");

    std::vector<std::string> expected = kept;
    expected.push_back("p.qrl");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(read("p.qrl"), "whole project");
}

TEST_F(FileWriter, ANewFileIsCreatedAndAnOldOneKeepsItsPermissions) {
    plat::replaceFile(path("new.txt"), "first");
    EXPECT_EQ(read("new.txt"), "first");
    ::chmod(path("new.txt").c_str(), 0604);
    plat::replaceFile(path("new.txt"), "second");
    EXPECT_EQ(read("new.txt"), "second");
    struct stat st {};
    ASSERT_EQ(::stat(path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(entries(), std::vector<std::string>{"new.txt"});
}

// The writer closes its temporary file and its folder, each once, and nothing else: a second close
// of a number it gave back could end a descriptor that another part of the program opened since.
TEST_F(FileWriter, ClosesOnlyTheDescriptorsItOpenedEachOnce) {
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);  // descriptors of someone else, open across the writes
    write("old.txt", "old");
    struct Case {
        const char* what;
        std::function<void()> write;
        std::size_t closes;  // the temporary file, and the folder after a rename
    };
    const Case cases[] = {
        {"a new file", [&] { plat::replaceFile(path("new.txt"), "first"); }, 2},
        {"a file replaced", [&] { plat::replaceFile(path("old.txt"), "second"); }, 2},
        {"a write that fails part-way",
         [&] {
             const quarnel::testing::FileSizeLimit limit(8);
             EXPECT_NE(refusal([&] { plat::replaceFile(path("old.txt"), std::string(64, 'x')); }), "");
         },
         1},
        {"a folder that cannot be created in",
         [&] { EXPECT_NE(refusal([&] { plat::replaceFile(path("missing/new.txt"), "x"); }), ""); }, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> before = quarnel::testing::openDescriptors();
        std::vector<quarnel::testing::ClosedDescriptor> closes;
        {
            const quarnel::testing::CloseWatch watch;
            c.write();
            closes = watch.closes();
        }
        EXPECT_EQ(closes.size(), c.closes);
        for (const quarnel::testing::ClosedDescriptor& closed : closes) {
            EXPECT_EQ(closed.result, 0) << "descriptor " << closed.fd << ": " << std::strerror(closed.error);
            EXPECT_EQ(std::count(before.begin(), before.end(), closed.fd), 0)
                << "descriptor " << closed.fd << " was open before the write";
        }
        EXPECT_EQ(quarnel::testing::openDescriptors(), before) << "every descriptor it opened is closed";
    }
    for (int fd : pipeEnds) {
        EXPECT_NE(::fcntl(fd, F_GETFD), -1) << "descriptor " << fd << " is still open";
        ::close(fd);
    }
}

// ---- The bytes of a text file -------------------------------------------------------------------

TEST(TextFileBytes, CodePageWhileEveryCharacterFitsElseUtf8WithAMark) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"Fox\r\n", "Fox\r\n"},
        {"Caf\u00E9 \u20AC \u0160?\r\n", "Caf\xE9 \x80 \x8A?\r\n"},
        {"\u017Bubr\r\n", "\xEF\xBB\xBF\xC5\xBBubr\r\n"},
        {"Caf\u00E9,\u0141osi\r\n",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9,\xC5\x81osi\r\n"},
        {"\u4E2D \U0001F98A", "\xEF\xBB\xBF\xE4\xB8\xAD \xF0\x9F\xA6\x8A"},
        // A stray byte is '?' either way, so the text stays valid in its encoding.
        {"\xFF\u017B", "\xEF\xBB\xBF?\xC5\xBB"},
        {"\xFF\u00E9", "?\xE9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::textFileBytes(c.text), c.bytes) << c.text;
}

}  // namespace
