/*
 * Exercises the save library on real files in a temporary directory: one file per key, with a
 * checksummed header and up to three numbered previous copies. Open locks the directory for as
 * long as the library object lives. Save turns the current file into the newest previous copy;
 * Load decodes the current file and, if it is damaged, moves it aside under a new name and falls
 * back through the copies. The tests mostly save through the library, change files behind its
 * back, then load again and compare the status, the detail text and what is left in the directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Crc32.h"
#include "platform/FileSaveLibrary.h"
#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

using Testing::ReadFileBytes;
using Testing::WriteFileBytes;

class FileSaveLibraryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use `library`
    // without checking it for null.
    void SetUp() override { Reopen(); }

    void Reopen() {
        // The old library holds the lock on the directory, so it has to go before Open is called
        // again.
        library.reset();
        FileSaveLibrary::OpenResult opened = FileSaveLibrary::Open(dir.Path());
        ASSERT_TRUE(opened.library) << opened.error;
        library = std::move(opened.library);
    }

    void MustSave(std::string_view key, std::string_view body) {
        SaveWriteResult r = library->Save(key, body);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(r.ok) << r.error;
    }

    // The body a file on disk holds, or "<damaged>" / "<missing>".
    std::string BodyIn(std::string_view name) {
        if (!std::filesystem::exists(dir / name)) {
            return "<missing>";
        }
        // Decoding the bytes directly leaves the directory as it is, whereas Load would move a
        // damaged file aside.
        FileSaveLibrary::Decoded d = FileSaveLibrary::Decode(ReadFileBytes(dir / name));
        return d.ok ? d.body : "<damaged>";
    }

    std::vector<std::string> FilesStartingWith(std::string_view prefix) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        // A directory iterator gives names in no fixed order; the tests compare whole lists and
        // pick entries by index, so the order has to be settled here.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every file with its inode, size and change time: a write of any kind changes one.
    std::map<std::string, std::tuple<ino_t, off_t, long, long>> Snapshot() {
        std::map<std::string, std::tuple<ino_t, off_t, long, long>> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            // lstat describes a link itself and not its target. With modification times kept to
            // the nanosecond, even a rewrite with the same bytes shows up.
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            files[e.path().filename().string()] = {st.st_ino, st.st_size, st.st_mtim.tv_sec,
                                                   st.st_mtim.tv_nsec};
        }
        return files;
    }

    // Members are destroyed in reverse order, so the library goes, and gives up its lock, while
    // the directory object still exists.
    Testing::TempDir dir;
    std::unique_ptr<FileSaveLibrary> library;
};

TEST_F(FileSaveLibraryTest, SavesLoadsAndDeletesRecordsByKey) {
    EXPECT_FALSE(library->HasKey("BasicData"));
    SaveLoadResult fresh = library->Load("BasicData");
    EXPECT_EQ(fresh.status, SaveLoadStatus::Missing);
    EXPECT_TRUE(fresh.body.empty());

    // The explicit length of 20 keeps the NUL and what follows it; built from the pointer alone,
    // the string would end after the newline.
    const std::string body = std::string("{\"Gold\": 5}\n\0binary\xff", 20);
    MustSave("BasicData", body);
    MustSave("StatisticsData", "{}");
    EXPECT_TRUE(library->HasKey("BasicData"));
    SaveLoadResult loaded = library->Load("BasicData");
    EXPECT_EQ(loaded.status, SaveLoadStatus::Loaded);
    EXPECT_EQ(loaded.body, body);
    EXPECT_TRUE(loaded.detail.empty());
    // An empty body is still a record, so it must load as Loaded and not as Missing.
    MustSave("Empty", "");
    EXPECT_EQ(library->Load("Empty").status, SaveLoadStatus::Loaded);

    // This second save leaves a previous copy behind, so the delete below has more than one file
    // to remove.
    MustSave("BasicData", "second");
    EXPECT_TRUE(library->DeleteKey("BasicData"));
    EXPECT_FALSE(library->HasKey("BasicData"));
    EXPECT_EQ(library->Load("BasicData").status, SaveLoadStatus::Missing)
        << "deleting takes the previous copies too, so nothing old comes back";
    EXPECT_TRUE(FilesStartingWith("BasicData").empty());
    EXPECT_TRUE(library->DeleteKey("BasicData")) << "deleting a missing key is not an error";
    EXPECT_EQ(library->Load("StatisticsData").body, "{}");

    Reopen();
    EXPECT_EQ(library->Load("StatisticsData").body, "{}") << "records outlive the library";
}

TEST_F(FileSaveLibraryTest, FileHasAChecksummedHeaderBeforeTheBody) {
    // This is the standard check value of CRC-32 for the nine digits.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    MustSave("BasicData", "123456789");
    // The header line holds a fixed word, the format number, the checksum's name and hex digits,
    // and the body length of 9. The body starts right after the newline, and nothing follows it.
    EXPECT_EQ(ReadFileBytes(dir / "BasicData.json"), "cubedive-save 1 crc32 cbf43926 9\n123456789");
}

// The checksum folds eight bytes per step: every length, every split of a text checksummed
// in two calls and every start in memory gives what the plain bit-by-bit definition gives.
TEST(SaveFileFormat, ChecksumMatchesTheBitwiseDefinition) {
    // The reference version takes the lowest bit first, starts from all ones and inverts the
    // result. The cast matters: a byte above 0x7F in a signed char would otherwise spread its sign
    // over the upper bits.
    const auto bitwise = [](std::string_view bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (char ch : bytes) {
            c ^= static_cast<unsigned char>(ch);
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
        }
        return c ^ 0xFFFFFFFFu;
    };
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    std::string data;
    for (int i = 0; i < 80; ++i) {
        data.push_back(static_cast<char>((i * 97 + 13) ^ (i >> 2)));
    }
    // Eight starting points cover each position within an eight-byte step, and lengths from 0 up
    // to 80 leave each possible remainder after the last whole step.
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; start + length <= data.size(); ++length) {
            const std::string_view piece = std::string_view(data).substr(start, length);
            ASSERT_EQ(Crc32(piece), bitwise(piece)) << "start " << start << " length " << length;
        }
    }
    // The second argument carries the checksum of the earlier part. Splits at 0 and 80 leave one
    // part empty, which must pass the running value through unchanged.
    for (std::size_t split = 0; split <= data.size(); ++split) {
        const std::string_view all(data);
        EXPECT_EQ(Crc32(all.substr(split), Crc32(all.substr(0, split))), Crc32(all)) << split;
    }
}

TEST(SaveFileFormat, DecodeDetectsEveryKindOfDamage) {
    // This body is 11 bytes long, and the length messages below rest on that: cutting 3 leaves 8,
    // adding 1 gives 12.
    const std::string good = FileSaveLibrary::Encode("{\"Gold\": 5}");
    ASSERT_TRUE(FileSaveLibrary::Decode(good).ok);
    std::string flipped = good;
    // Flipping a bit in the last body byte keeps the length right, so only the checksum can
    // notice.
    flipped.back() ^= 0x01;
    std::string badHex = good;
    // "crc32 " is six characters long, so the replacement hits the first checksum digit with
    // something that is not hexadecimal.
    badHex.replace(badHex.find("crc32 ") + 6, 1, "X");
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // Cut at 20 bytes, the header has lost its closing newline and counts as no header at all. A
    // complete header line with a bad or an extra field counts as a damaged one.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"zeroed", std::string(64, '\0'), "the file has no save header"},
        {"plain JSON", "{\"Gold\": 5}\n", "the file has no save header"},
        {"flipped bit", flipped, "the checksum does not match the contents"},
        {"truncated", good.substr(0, good.size() - 3), "the header promises 11 bytes but 8 follow"},
        {"trailing bytes", good + "x", "the header promises 11 bytes but 12 follow"},
        {"header cut", good.substr(0, 20), "the file has no save header"},
        {"bad checksum digits", badHex, "the save header is damaged"},
        {"extra header field", "cubedive-save 1 crc32 00000000 0 x\n",
         "the save header is damaged"},
    };
    for (const Case& c : cases) {
        FileSaveLibrary::Decoded d = FileSaveLibrary::Decode(c.bytes);
        EXPECT_FALSE(d.ok) << c.name;
        EXPECT_FALSE(d.newerFormat) << c.name;
        EXPECT_EQ(d.problem, c.problem) << c.name;
    }
    // A larger format number is enough: the checksum name need not be known. The flag is kept
    // apart from damage because Load treats the two differently.
    FileSaveLibrary::Decoded newer = FileSaveLibrary::Decode("cubedive-save 2 sha256 ab 1\nx");
    EXPECT_FALSE(newer.ok);
    EXPECT_TRUE(newer.newerFormat);
}

TEST_F(FileSaveLibraryTest, EachSaveKeepsThreePreviousCopies) {
    // After the fourth save v1 sits in the third copy, and the fifth save pushes it out.
    for (int i = 1; i <= 5; ++i) {
        MustSave("BasicData", "v" + std::to_string(i));
    }
    EXPECT_EQ(BodyIn("BasicData.json"), "v5");
    EXPECT_EQ(BodyIn("BasicData.json.1"), "v4");
    EXPECT_EQ(BodyIn("BasicData.json.2"), "v3");
    EXPECT_EQ(BodyIn("BasicData.json.3"), "v2");
    EXPECT_EQ(FilesStartingWith("BasicData"),
              (std::vector<std::string>{"BasicData.json", "BasicData.json.1", "BasicData.json.2",
                                        "BasicData.json.3"}))
        << "no fourth copy and no temp file left";
}

TEST_F(FileSaveLibraryTest, DamagedRecordIsKeptAsideAndThePreviousCopyLoaded) {
    MustSave("BasicData", "old");
    MustSave("BasicData", "new");
    std::string damaged = ReadFileBytes(dir / "BasicData.json");
    // The length stays the same, so the header still fits and it is the checksum that fails.
    damaged[damaged.size() - 1] = 'X';
    WriteFileBytes(dir / "BasicData.json", damaged);

    SaveLoadResult r = library->Load("BasicData");
    EXPECT_EQ(r.status, SaveLoadStatus::RecoveredFromPrevious);
    EXPECT_EQ(r.body, "old");
    EXPECT_NE(r.detail.find("BasicData.json: the checksum does not match"), std::string::npos)
        << r.detail;
    EXPECT_NE(r.detail.find("used the previous copy BasicData.json.1"), std::string::npos);

    std::vector<std::string> kept = FilesStartingWith("BasicData.json.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileBytes(dir / kept[0]), damaged) << "kept byte for byte";
    EXPECT_NE(r.detail.find(kept[0]), std::string::npos) << "the detail says where it went";
    EXPECT_EQ(BodyIn("BasicData.json.1"), "old") << "loading does not reshuffle the copies";
    EXPECT_TRUE(library->HasKey("BasicData"));

    // The same damage again in the same second gets a name of its own.
    MustSave("BasicData", "newer");
    WriteFileBytes(dir / "BasicData.json", "garbage");
    // The first load moved the damaged file away, so the save of "newer" had no current file to
    // turn into a copy. The first copy is therefore still "old", and this load finds it.
    EXPECT_EQ(library->Load("BasicData").status, SaveLoadStatus::RecoveredFromPrevious);
    // The sort puts the older file first either way: a later second gives a larger time, and
    // within one second the plain name is a prefix of the one ending in "-2".
    std::vector<std::string> keptTwice = FilesStartingWith("BasicData.json.damaged-");
    ASSERT_EQ(keptTwice.size(), 2u);
    // Names sort by time, then "-2", "-3" within one second: the first one is untouched.
    EXPECT_EQ(ReadFileBytes(dir / keptTwice[0]), damaged);
    EXPECT_EQ(ReadFileBytes(dir / keptTwice[1]), "garbage");

    MustSave("BasicData", "after");
    EXPECT_EQ(library->Load("BasicData").status, SaveLoadStatus::Loaded);
    EXPECT_EQ(BodyIn("BasicData.json.1"), "old")
        << "a save after a recovery does not push out the copy it recovered from";
}

TEST_F(FileSaveLibraryTest, FallsBackThroughEveryCopyAndKeepsEachDamagedOne) {
    // The four saves leave v4 as the current file and v3, v2 and v1 as copies 1 to 3, so breaking
    // the first two makes v2 the newest good one.
    for (int i = 1; i <= 4; ++i) {
        MustSave("BasicData", "v" + std::to_string(i));
    }
    WriteFileBytes(dir / "BasicData.json", "x");
    // An empty file counts as damaged and not as missing, so it is moved aside like the others.
    WriteFileBytes(dir / "BasicData.json.1", "");
    SaveLoadResult r = library->Load("BasicData");
    EXPECT_EQ(r.status, SaveLoadStatus::RecoveredFromPrevious);
    EXPECT_EQ(r.body, "v2");

    // The load above has already moved the first two files away; with these two broken as well,
    // nothing readable is left.
    WriteFileBytes(dir / "BasicData.json.2", "x");
    WriteFileBytes(dir / "BasicData.json.3", "x");
    SaveLoadResult none = library->Load("BasicData");
    EXPECT_EQ(none.status, SaveLoadStatus::Unreadable);
    EXPECT_TRUE(none.body.empty());
    // Two loads have run, yet each name has one damaged file: what the first load moved away was
    // no longer there for the second.
    EXPECT_EQ(FilesStartingWith("BasicData.json.damaged").size(), 1u);
    EXPECT_EQ(FilesStartingWith("BasicData.json.1.damaged").size(), 1u);
    EXPECT_EQ(FilesStartingWith("BasicData.json.2.damaged").size(), 1u);
    EXPECT_EQ(FilesStartingWith("BasicData.json.3.damaged").size(), 1u);
    // Files kept aside do not count as records of the key.
    EXPECT_FALSE(library->HasKey("BasicData"));
}

TEST_F(FileSaveLibraryTest, MissingRecordWithACopyLeftLoadsTheCopy) {
    // What a write on a filesystem without hard links leaves if it dies mid-rotation.
    MustSave("BasicData", "v1");
    MustSave("BasicData", "v2");
    std::filesystem::remove(dir / "BasicData.json");
    // A previous copy alone is enough for HasKey, in line with Load, which can still return a
    // body.
    EXPECT_TRUE(library->HasKey("BasicData"));
    SaveLoadResult r = library->Load("BasicData");
    EXPECT_EQ(r.status, SaveLoadStatus::RecoveredFromPrevious);
    EXPECT_EQ(r.body, "v1");
}

TEST_F(FileSaveLibraryTest, ARecordFromANewerVersionIsNeitherMovedNorSkipped) {
    MustSave("BasicData", "mine");
    // The second save leaves a readable previous copy, so Unreadable below means that Load
    // declined to fall back and not that it had nothing to fall back to.
    MustSave("BasicData", "mine too");
    WriteFileBytes(dir / "BasicData.json", "cubedive-save 7 other 0 2\n{}");
    SaveLoadResult r = library->Load("BasicData");
    EXPECT_EQ(r.status, SaveLoadStatus::Unreadable);
    EXPECT_NE(r.detail.find("newer than this version"), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find("no previous copy was tried"), std::string::npos) << r.detail;
    EXPECT_TRUE(r.newerFormat);
    EXPECT_EQ(r.body, "cubedive-save 7 other 0 2\n{}") << "the file as it is, to keep it whole";
    EXPECT_TRUE(FilesStartingWith("BasicData.json.damaged").empty());
    EXPECT_EQ(ReadFileBytes(dir / "BasicData.json"), "cubedive-save 7 other 0 2\n{}");
}

// Only a well-formed larger number is a newer format. Any other change to the field is damage:
// the file is kept aside and the previous copy read, so one changed byte cannot lock out the
// good copies behind it.
TEST_F(FileSaveLibraryTest, ADamagedFormatFieldFallsBackToThePreviousCopy) {
    // Zero is below the current format, two values have leading zeros, and the rest are not plain
    // digits. A lenient parser would read 00000002 as 2, take the file for a newer format and hold
    // back the good copy.
    for (const char* field : {"0", "01", "00000002", "1x", "-1", "+2", "", "2.0", "\x01"}) {
        SCOPED_TRACE(std::string("format field \"") + field + "\"");
        MustSave("BasicData", "good");
        MustSave("BasicData", "latest");
        std::string bytes = ReadFileBytes(dir / "BasicData.json");
        // The first " 1 " in the file is the format field. The three characters replaced include
        // both spaces, which the new text puts back, so the other fields stay as they were.
        bytes.replace(bytes.find(" 1 "), 3, std::string(" ") + field + " ");
        WriteFileBytes(dir / "BasicData.json", bytes);

        EXPECT_FALSE(FileSaveLibrary::Decode(bytes).newerFormat);
        SaveLoadResult r = library->Load("BasicData");
        EXPECT_EQ(r.status, SaveLoadStatus::RecoveredFromPrevious) << r.detail;
        EXPECT_EQ(r.body, "good");
        EXPECT_FALSE(r.newerFormat);
        EXPECT_NE(r.detail.find("kept as"), std::string::npos) << r.detail;
        EXPECT_EQ(FilesStartingWith("BasicData.json.damaged").size(), 1u);
        // Each pass has to start without files from the last one: a kept file left behind would
        // raise the count above from 1 to 2.
        ASSERT_TRUE(library->DeleteKey("BasicData"));
        for (const std::string& kept : FilesStartingWith("BasicData.json.damaged")) {
            std::filesystem::remove(dir / kept);
        }
    }
}

TEST_F(FileSaveLibraryTest, LoadingWritesNothing) {
    MustSave("BasicData", "v1");
    MustSave("BasicData", "v2");
    auto before = Snapshot();
    // Only the first key has a record; asking for the other two must not create files for them
    // either.
    for (const char* key : {"BasicData", "StatisticsData", "OnedaySavedTime"}) {
        library->Load(key);
        library->HasKey(key);
    }
    Reopen();
    library->Load("BasicData");
    // The lock file names its holder, so opening the library again may rewrite it. It is left out
    // on both sides.
    before.erase(".lock");
    auto after = Snapshot();
    after.erase(".lock");
    EXPECT_EQ(before, after);
}

TEST(FileSaveLibraryKeys, KeysThatCouldChangeThePathAreRefused) {
    // The library sits one level down in a directory of the test's own, so "../x" would land
    // in a place nothing else writes to.
    Testing::TempDir outer;
    FileSaveLibrary::OpenResult opened = FileSaveLibrary::Open(outer / "saves");
    ASSERT_TRUE(opened.library) << opened.error;
    ISaveLibrary* library = opened.library.get();
    // Refused are the empty key, a key of 65 characters (64 passes below) and keys with a dot,
    // slash, backslash, space, NUL or non-ASCII byte. The explicit length 3 keeps the NUL inside
    // its string.
    const std::string bad[] = {
        "",   "../x", "a/b",         "/etc/passwd",          "a.b",  ".",
        "..", "a b",  "caf\xc3\xa9", std::string("x\0y", 3), "a\\b", std::string(65, 'k')};
    for (const std::string& key : bad) {
        SaveWriteResult w = library->Save(key, "x");
        EXPECT_FALSE(w.ok) << key;
        EXPECT_NE(w.error.find("save key"), std::string::npos) << w.error;
        SaveLoadResult l = library->Load(key);
        // A refused key reads as Unreadable and not as Missing, so a caller cannot take it for a
        // record that was not saved yet.
        EXPECT_EQ(l.status, SaveLoadStatus::Unreadable) << key;
        EXPECT_FALSE(l.detail.empty());
        EXPECT_FALSE(library->HasKey(key));
        EXPECT_FALSE(library->DeleteKey(key));
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(outer.Path())) {
        names.push_back(std::filesystem::relative(e.path(), outer.Path()).string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"saves", "saves/.lock"})) << "nothing was written";

    for (const std::string& key :
         {std::string("BasicData"), std::string("Oneday-Saved_Time9"), std::string(64, 'k')}) {
        EXPECT_TRUE(library->Save(key, "x").ok) << key;
        EXPECT_EQ(library->Load(key).body, "x") << key;
    }
}

TEST_F(FileSaveLibraryTest, OversizedBodiesAreRefused) {
    // One byte over the limit is the smallest body that must be refused, and the refusal leaves no
    // record behind.
    SaveWriteResult r = library->Save("Big", std::string(FileSaveLibrary::kMaxBodyBytes + 1, 'a'));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than the limit"), std::string::npos) << r.error;
    EXPECT_FALSE(library->HasKey("Big"));
}

TEST_F(FileSaveLibraryTest, ASecondLibraryOnTheSameDirectoryIsRefused) {
    // The lock is held by this same process, so it has to belong to the open library and not to
    // the process as a whole.
    FileSaveLibrary::OpenResult second = FileSaveLibrary::Open(dir.Path());
    EXPECT_FALSE(second.library);
    EXPECT_NE(second.error.find("already in use"), std::string::npos) << second.error;
    EXPECT_NE(second.error.find(std::to_string(::getpid())), std::string::npos)
        << "the message names the holder";

    library.reset();
    // The library opened here is a temporary, so its own lock is gone again at the end of the
    // statement.
    EXPECT_TRUE(FileSaveLibrary::Open(dir.Path()).library) << "closing releases the lock";
}

TEST_F(FileSaveLibraryTest, TheLockFilesContentsAreQuotedEscaped) {
    // Anything can be in the lock file; its text reaches the player's terminal only escaped.
    WriteFileBytes(dir / ".lock", "\x1b]0;owned\x07 42\n");
    // The fixture's library is still open. New contents in the lock file do not free the lock;
    // they only change what the message quotes.
    FileSaveLibrary::OpenResult second = FileSaveLibrary::Open(dir.Path());
    EXPECT_FALSE(second.library);
    // Each control byte appears as four printable characters, a backslash, an x and two hex
    // digits, and the closing newline is dropped.
    EXPECT_NE(second.error.find("(process \\x1b]0;owned\\x07 42)"), std::string::npos)
        << second.error;
    EXPECT_EQ(second.error.find('\x1b'), std::string::npos);
}

TEST_F(FileSaveLibraryTest, ALinkPlantedAtTheTempNameIsNeverWrittenThrough) {
    Testing::TempDir elsewhere;
    WriteFileBytes(elsewhere / "victim", "untouched");
    // Save writes under the temp name before the file takes its final one. Opening that name
    // through the link would overwrite the file in the other directory.
    std::filesystem::create_symlink(elsewhere / "victim", dir / "BasicData.json.tmp");
    MustSave("BasicData", "mine");
    EXPECT_EQ(ReadFileBytes(elsewhere / "victim"), "untouched");
    EXPECT_EQ(library->Load("BasicData").body, "mine");
    // Renaming the link itself into place would leave the record's bytes in the other directory,
    // so the result must be a real file.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "BasicData.json"));
}

TEST_F(FileSaveLibraryTest, AnotherProcessIsRefusedWhileTheLockIsHeld) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed expectation in the child would not reach the parent, so the child answers through
    // its exit status. It leaves by _exit because a normal return would run the fixture's teardown
    // a second time on the parent's directory.
    if (child == 0) {
        FileSaveLibrary::OpenResult r = FileSaveLibrary::Open(dir.Path());
        ::_exit(!r.library && r.error.find("already in use") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process was let in";
}

TEST_F(FileSaveLibraryTest, ALockDiesWithItsProcess) {
    // The parent gives up its own lock so that the child can take it.
    library.reset();
    // The pipe tells the parent when the child has finished its Open. The parent waits in read for
    // that one byte, so the test needs no sleep.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        FileSaveLibrary::OpenResult r = FileSaveLibrary::Open(dir.Path());
        char c = r.library ? 'y' : 'n';
        ssize_t n = ::write(ready[1], &c, 1);
        (void)n;
        ::pause();  // holds the lock until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    // With the parent's own write end closed, a child that dies early makes read return 0 at once
    // instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, 'y');
    EXPECT_FALSE(FileSaveLibrary::Open(dir.Path()).library);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL lets no destructor run, so it is the system that frees the lock when it closes the
    // child's files. Waiting for the child first makes sure that this has happened.
    EXPECT_TRUE(FileSaveLibrary::Open(dir.Path()).library)
        << "a crashed game never leaves the directory locked";
}

TEST(FileSaveLibraryOpen, CreatesTheDirectoryOrSaysWhyItCannot) {
    Testing::TempDir dir;
    // None of the three levels exists yet, so Open has to create the parents too.
    FileSaveLibrary::OpenResult made = FileSaveLibrary::Open(dir / "a/b/saves");
    ASSERT_TRUE(made.library) << made.error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/saves"));

    // A plain file stands where the directory should be; Open must refuse it and name the path in
    // its message.
    WriteFileBytes(dir / "file", "x");
    FileSaveLibrary::OpenResult refused = FileSaveLibrary::Open(dir / "file");
    EXPECT_FALSE(refused.library);
    EXPECT_EQ(refused.error, "cannot use the data directory " + (dir / "file").string() +
                                 ": it exists and is not a directory");
}

}  // namespace
}  // namespace Vostrel
