/*
 * Tests the legacy preferences folder of platform::legacy. It holds folders and files named by
 * UTF-16 names, where an empty folder name means the top level. Files are opened through openFile
 * and store resources keyed by a four-character type and a 16-bit id. Each test starts from an
 * empty folder, as the first test checks. Helpers create files with given resources, and a test
 * file made through platform::resources stands in as the current file, so that the tests can check
 * which file becomes current when legacy files open and close.
 */
#include "platform/LegacyPrefsFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PlatformTest.h"
#include "platform/Resources.h"

namespace {

namespace legacy = platform::legacy;
namespace resources = platform::resources;
using ::testing::ElementsAre;

const legacy::Name kFolder = u"Torvane \u00C9ditions";
const legacy::Name kFile = u"Torvane Prefs";
constexpr std::uint32_t kCreator = 'FIN3';
constexpr std::uint32_t kPrefType = 'pref';

// Appends U+0000, giving a name distinct from the one without it, as the rename test shows.
legacy::Name withTrailingZero(legacy::Name name) {
    name.push_back(u'\0');
    return name;
}

// Builds one resource value, so that the test tables read as type, id, name and bytes.
legacy::Resource resource(std::uint32_t type, std::int16_t id, std::string name,
                          std::vector<unsigned char> data) {
    return legacy::Resource{.type = type, .id = id, .name = std::move(name), .data = std::move(data)};
}

class LegacyPrefsFolderTest : public PlatformTest {
protected:
    // Opens a bundle resource file holding string 1 = "bundle" and makes it current.
    static resources::ResFile useBundleFile() {
        // The process id in the name keeps runs in parallel processes apart.
        const auto path =
            std::filesystem::temp_directory_path() / ("fxplatform-legacy-" + std::to_string(::getpid()));
        std::ofstream(path) << R"({"strings": {"1": "bundle"}})";
        std::string error;
        const auto bundle = resources::open(path.string(), error);
        // The temporary file is deleted right after opening; the test further down still reads
        // string 1 from it.
        std::filesystem::remove(path);
        EXPECT_NE(bundle, resources::kNoResFile) << error;
        // Makes this file current, so the tests can check that closing legacy files returns to it.
        resources::use(bundle);
        return bundle;
    }

    // Creates a file in folder holding the given resources; it is closed again.
    static void createFile(const legacy::Name& folder, const legacy::Name& name,
                           const std::vector<legacy::Resource>& contents) {
        // Opening for writing with creation allowed; the missing-file test shows that only this
        // pair of flags creates a file.
        const auto file = legacy::openFile(folder, name, true, true, kCreator, kPrefType);
        ASSERT_NE(file, resources::kNoResFile);
        for (const auto& r : contents) {
            ASSERT_TRUE(legacy::put(file, r));
        }
        legacy::closeFile(file);
    }
};

TEST_F(LegacyPrefsFolderTest, FolderIsEmptyUntilATestCreatesSomething) {
    // The test runs with no folder created, so neither name exists at the top level and opening
    // without creation fails.
    EXPECT_FALSE(legacy::exists(u"", kFolder));
    EXPECT_FALSE(legacy::exists(u"", kFile));
    EXPECT_EQ(legacy::openFile(u"", kFile, false, false, 0, 0), resources::kNoResFile);
}

TEST_F(LegacyPrefsFolderTest, CreatedFolderIsFoundOnce) {
    ASSERT_TRUE(legacy::createFolder(kFolder));

    EXPECT_TRUE(legacy::exists(u"", kFolder));
    EXPECT_TRUE(legacy::isFolder(u"", kFolder));
    EXPECT_FALSE(legacy::exists(kFolder, kFile));
    // A second creation of the same name is refused, as is a folder with an empty name.
    EXPECT_FALSE(legacy::createFolder(kFolder));
    EXPECT_FALSE(legacy::createFolder(u""));
}

TEST_F(LegacyPrefsFolderTest, NameEndingInZeroIsItsOwnNameAndCanBeRenamed) {
    ASSERT_TRUE(legacy::createFolder(withTrailingZero(kFolder)));
    EXPECT_TRUE(legacy::isFolder(u"", withTrailingZero(kFolder)));
    // The name without the trailing zero does not match the folder that has one.
    EXPECT_FALSE(legacy::exists(u"", kFolder));

    ASSERT_TRUE(legacy::rename(u"", withTrailingZero(kFolder), kFolder));

    EXPECT_TRUE(legacy::isFolder(u"", kFolder));
    EXPECT_FALSE(legacy::exists(u"", withTrailingZero(kFolder)));
}

TEST_F(LegacyPrefsFolderTest, RenameInsideASubFolderKeepsTheFile) {
    ASSERT_TRUE(legacy::createFolder(kFolder));
    createFile(kFolder, withTrailingZero(kFile), {resource('QLCF', 20300, "Pardune QLCF20300", {1, 2})});

    // The rename keeps the file's resources, which reopening under the new name reads back.
    ASSERT_TRUE(legacy::rename(kFolder, withTrailingZero(kFile), kFile));

    const auto file = legacy::openFile(kFolder, kFile, false, false, 0, 0);
    ASSERT_NE(file, resources::kNoResFile);
    const auto stored = legacy::get(file, 'QLCF', 20300);
    ASSERT_TRUE(stored.has_value());
    EXPECT_THAT(stored->data, ElementsAre(1, 2));
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, RenameRefusesMissingSourcesAndTakenNames) {
    ASSERT_TRUE(legacy::createFolder(kFolder));
    createFile(u"", kFile, {});

    // Refused in turn: a missing source, a name already taken by a folder, an empty new name, and
    // a folder that does not exist. The file survives them all.
    EXPECT_FALSE(legacy::rename(u"", u"missing", u"other"));
    EXPECT_FALSE(legacy::rename(u"", kFile, kFolder));
    EXPECT_FALSE(legacy::rename(u"", kFile, u""));
    EXPECT_FALSE(legacy::rename(u"no such folder", kFile, u"other"));
    EXPECT_TRUE(legacy::exists(u"", kFile));
}

TEST_F(LegacyPrefsFolderTest, FileMovesIntoASubFolderWithItsResources) {
    createFile(u"", kFile, {resource('CKAT', 20003, "Dont Show Again Alert CKAT20003", {1})});
    ASSERT_TRUE(legacy::createFolder(kFolder));

    // The file leaves the top level and keeps its resources inside the folder.
    ASSERT_TRUE(legacy::moveIntoFolder(kFile, kFolder));

    EXPECT_FALSE(legacy::exists(u"", kFile));
    EXPECT_TRUE(legacy::exists(kFolder, kFile));
    EXPECT_FALSE(legacy::isFolder(kFolder, kFile));
    const auto file = legacy::openFile(kFolder, kFile, false, false, 0, 0);
    EXPECT_TRUE(legacy::get(file, 'CKAT', 20003).has_value());
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, MoveRefusesFoldersMissingTargetsAndTakenNames) {
    ASSERT_TRUE(legacy::createFolder(kFolder));
    ASSERT_TRUE(legacy::createFolder(u"Other"));
    createFile(u"", kFile, {});
    createFile(kFolder, kFile, {});

    // Refused in turn: moving a folder, a missing target, an empty target, and a target already
    // holding a file of the same name.
    EXPECT_FALSE(legacy::moveIntoFolder(u"Other", kFolder));
    EXPECT_FALSE(legacy::moveIntoFolder(kFile, u"missing"));
    EXPECT_FALSE(legacy::moveIntoFolder(kFile, u""));
    EXPECT_FALSE(legacy::moveIntoFolder(kFile, kFolder));
    EXPECT_TRUE(legacy::exists(u"", kFile));
}

TEST_F(LegacyPrefsFolderTest, MissingFileOpensOnlyWhenCreatedForWriting) {
    // Writing without creation and creation without writing both fail on a missing file and leave
    // nothing behind.
    EXPECT_EQ(legacy::openFile(u"", kFile, true, false, kCreator, kPrefType), resources::kNoResFile);
    EXPECT_EQ(legacy::openFile(u"", kFile, false, true, kCreator, kPrefType), resources::kNoResFile);
    EXPECT_EQ(legacy::openFile(u"missing folder", kFile, true, true, kCreator, kPrefType),
              resources::kNoResFile);
    EXPECT_FALSE(legacy::exists(u"", kFile));

    const auto file = legacy::openFile(u"", kFile, true, true, kCreator, kPrefType);
    EXPECT_NE(file, resources::kNoResFile);
    EXPECT_TRUE(legacy::exists(u"", kFile));
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, FolderDoesNotOpenAsAFile) {
    ASSERT_TRUE(legacy::createFolder(kFolder));
    // A folder's name does not open as a file, even with writing and creation allowed.
    EXPECT_EQ(legacy::openFile(u"", kFolder, true, true, kCreator, kPrefType), resources::kNoResFile);
}

TEST_F(LegacyPrefsFolderTest, ReadOnlyFileRefusesChanges) {
    createFile(u"", kFile, {resource('QLCF', 20300, "Pardune QLCF20300", {5})});
    const auto file = legacy::openFile(u"", kFile, false, false, 0, 0);
    ASSERT_NE(file, resources::kNoResFile);

    // A file opened read-only refuses both put and erase, and its data stays as it was.
    EXPECT_FALSE(legacy::put(file, resource('QLCF', 20300, "Pardune QLCF20300", {6})));
    EXPECT_FALSE(legacy::erase(file, 'QLCF', 20300));

    const auto stored = legacy::get(file, 'QLCF', 20300);
    ASSERT_TRUE(stored.has_value());
    EXPECT_THAT(stored->data, ElementsAre(5));
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, ResourcesEnumerateByTypeThenId) {
    createFile(u"", kFile,
               {resource('WPOS', 20300, "Pardune WPOS20300", {1}), resource('CKAT', 29601, "a", {2}),
                resource('CKAT', -5, "b", {3}), resource('CKAT', 20003, "c", {4})});
    const auto file = legacy::openFile(u"", kFile, false, false, 0, 0);

    // Types come back in sorted order, and ids sorted as signed numbers, so -5 comes before 20003
    // and 29601.
    EXPECT_THAT(legacy::types(file), ElementsAre('CKAT', 'WPOS'));
    EXPECT_THAT(legacy::ids(file, 'CKAT'), ElementsAre(-5, 20003, 29601));
    EXPECT_THAT(legacy::ids(file, 'WPOS'), ElementsAre(20300));
    EXPECT_TRUE(legacy::ids(file, 'QLCF').empty());
    const auto stored = legacy::get(file, 'WPOS', 20300);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, 'WPOS');
    EXPECT_EQ(stored->id, 20300);
    EXPECT_EQ(stored->name, "Pardune WPOS20300");
    EXPECT_THAT(stored->data, ElementsAre(1));
    // A type that exists does not make an unknown id of it succeed.
    EXPECT_FALSE(legacy::get(file, 'WPOS', 1).has_value());
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, ChangesMadeForWritingRemainAfterClosing) {
    createFile(u"", kFile, {resource('QLCF', 1, "one", {1}), resource('QLCF', 2, "two", {2})});
    const auto writing = legacy::openFile(u"", kFile, true, false, 0, 0);
    // put on an id that exists replaces both its name and its data.
    ASSERT_TRUE(legacy::put(writing, resource('QLCF', 1, "one again", {1, 1, 1})));
    ASSERT_TRUE(legacy::erase(writing, 'QLCF', 2));
    // Erasing an id a second time reports failure.
    EXPECT_FALSE(legacy::erase(writing, 'QLCF', 2));
    legacy::closeFile(writing);

    const auto reading = legacy::openFile(u"", kFile, false, false, 0, 0);
    EXPECT_THAT(legacy::ids(reading, 'QLCF'), ElementsAre(1));
    const auto stored = legacy::get(reading, 'QLCF', 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, "one again");
    EXPECT_THAT(stored->data, ElementsAre(1, 1, 1));
    legacy::closeFile(reading);
}

TEST_F(LegacyPrefsFolderTest, ResourceNameLongerThan255BytesIsRefused) {
    const auto file = legacy::openFile(u"", kFile, true, true, kCreator, kPrefType);
    // A name of 255 bytes is stored; one of 256 is refused and leaves no resource behind.
    EXPECT_TRUE(legacy::put(file, resource('QLCF', 1, std::string(255, 'n'), {})));
    EXPECT_FALSE(legacy::put(file, resource('QLCF', 2, std::string(256, 'n'), {})));
    EXPECT_THAT(legacy::ids(file, 'QLCF'), ElementsAre(1));
    legacy::closeFile(file);
}

TEST_F(LegacyPrefsFolderTest, ClosingRestoresTheResourceFileCurrentBefore) {
    // The bundle file is made current first, so the test can see the file that was current before
    // any legacy file opened.
    const auto bundle = useBundleFile();

    const auto outer = legacy::openFile(u"", kFile, true, true, kCreator, kPrefType);
    EXPECT_EQ(resources::current(), outer);
    // Opening the same file a second time gives a new handle, which becomes current.
    const auto inner = legacy::openFile(u"", kFile, false, false, 0, 0);
    EXPECT_EQ(resources::current(), inner);
    EXPECT_NE(inner, outer);
    EXPECT_NE(outer, bundle);
    // Looking up string 1 through the legacy handle does not reach the bundle's string.
    EXPECT_EQ(resources::string(outer, 1), std::nullopt);

    legacy::closeFile(inner);
    EXPECT_EQ(resources::current(), outer);
    legacy::closeFile(outer);
    EXPECT_EQ(resources::current(), bundle);
    EXPECT_EQ(resources::string(resources::current(), 1), "bundle");
    resources::close(bundle);
}

TEST_F(LegacyPrefsFolderTest, ClosingOutOfOrderStillReturnsToTheFileBefore) {
    const auto bundle = useBundleFile();
    const auto outer = legacy::openFile(u"", kFile, true, true, kCreator, kPrefType);
    const auto inner = legacy::openFile(u"", kFile, false, false, 0, 0);

    // Closing the outer file first leaves the inner one current. Closing the inner one then
    // returns to the bundle.
    legacy::closeFile(outer);
    EXPECT_EQ(resources::current(), inner);
    legacy::closeFile(inner);
    EXPECT_EQ(resources::current(), bundle);
    resources::close(bundle);
}

TEST_F(LegacyPrefsFolderTest, RemoveDeletesFilesAndEmptyFoldersOnly) {
    ASSERT_TRUE(legacy::createFolder(kFolder));
    createFile(kFolder, kFile, {});

    // A folder that still holds a file is not removed; once it is empty, it is.
    EXPECT_FALSE(legacy::remove(u"", kFolder));
    EXPECT_TRUE(legacy::remove(kFolder, kFile));
    EXPECT_FALSE(legacy::exists(kFolder, kFile));
    // Removing a name that is already gone reports failure.
    EXPECT_FALSE(legacy::remove(kFolder, kFile));
    EXPECT_TRUE(legacy::remove(u"", kFolder));
    EXPECT_FALSE(legacy::exists(u"", kFolder));
}

TEST_F(LegacyPrefsFolderTest, OpenFileStaysUsableAfterItsRemoval) {
    createFile(u"", kFile, {resource('QLCF', 1, "one", {1})});
    const auto file = legacy::openFile(u"", kFile, false, false, 0, 0);
    // Removing the file on disk leaves the open handle able to read its resources until it is
    // closed.
    ASSERT_TRUE(legacy::remove(u"", kFile));

    EXPECT_TRUE(legacy::get(file, 'QLCF', 1).has_value());
    legacy::closeFile(file);
    EXPECT_FALSE(legacy::exists(u"", kFile));
}

}  // namespace
