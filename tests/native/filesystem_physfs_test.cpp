/*
 * Drives the PhysFS-backed Filesystem and its File objects against real folders, checking results
 * both through the class and behind its back with access, symlink and stdio. Most tests follow one
 * order: a TempHome, then a Filesystem, init, and only then setIdentity or setSource. The save
 * folder is expected at .jarn plus the identity under that HOME. Calls made too early must fail
 * with a plain result or an Exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "Exception.h"
#include "modules/filesystem/FileData.h"
#include "modules/filesystem/physfs/Filesystem.h"

using namespace jarn;
using jarn::filesystem::FileData;
using jarn::filesystem::physfs::Filesystem;

namespace {

// A fresh folder for one test, used as HOME so nothing reaches the real one.
struct TempHome {
    std::string path;
    TempHome() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/jarn_fs_XXXXXX";
        path = mkdtemp(name);
        // HOME belongs to the whole process, so a TempHome is declared before the Filesystem that
        // depends on it; destruction in reverse order then removes the folder last.
        setenv("HOME", path.c_str(), 1);
    }
    ~TempHome() { std::system(("rm -rf '" + path + "'").c_str()); }
};

} // namespace

TEST(Filesystem, RefusesEverythingBeforeInit) {
    Filesystem fs;
    EXPECT_FALSE(fs.setIdentity("game"));
    EXPECT_EQ(fs.getSaveDirectory(), "");
    EXPECT_FALSE(fs.setSource("."));
    EXPECT_FALSE(fs.setupWriteDirectory());
    EXPECT_FALSE(fs.mkdir("x"));
    EXPECT_FALSE(fs.remove("x"));
}

TEST(Filesystem, InitOnceAndOneSource) {
    TempHome home;
    Filesystem fs;
    fs.init("jarn");
    EXPECT_THROW(fs.init("jarn"), Exception);
    // A refused folder does not use up the single source: the next call still succeeds, and after
    // it even the existing /tmp is turned down.
    EXPECT_FALSE(fs.setSource((home.path + "/missing").c_str()));
    EXPECT_TRUE(fs.setSource(home.path.c_str()));
    EXPECT_FALSE(fs.setSource("/tmp"));
    EXPECT_EQ(fs.getUserDirectory(), home.path + "/");
}

TEST(Filesystem, SaveFolderAppearsAtTheFirstWriteOnly) {
    TempHome home;
    Filesystem fs;
    fs.init("jarn");
    EXPECT_FALSE(fs.mkdir("early")) << "no identity yet";
    EXPECT_FALSE(fs.setIdentity("../escape"));
    EXPECT_TRUE(fs.setIdentity("game"));
    std::string save = home.path + "/.jarn/game";
    EXPECT_EQ(fs.getSaveDirectory(), save);
    // Setting the identity only works out the path. The mkdir below is the first write, and it
    // creates the missing parents too.
    EXPECT_NE(access(save.c_str(), F_OK), 0);
    EXPECT_TRUE(fs.mkdir("level"));
    EXPECT_EQ(access((save + "/level").c_str(), F_OK), 0);
    // An empty name would mean the save folder itself, which must survive.
    EXPECT_FALSE(fs.remove(""));
    EXPECT_EQ(access(save.c_str(), F_OK), 0);
}

TEST(Filesystem, WorkingDirectoryIsCached) {
    Filesystem fs;
    char before[4096];
    ASSERT_TRUE(getcwd(before, sizeof(before)));
    EXPECT_EQ(fs.getWorkingDirectory(), before);
    // The first getWorkingDirectory call has to come before this move, as it fills the cache.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(fs.getWorkingDirectory(), before);
    // The working directory is shared by the process, so it is put back for later tests.
    ASSERT_EQ(chdir(before), 0);
}

TEST(FileData, NameExtensionAndShortening) {
    FileData* d = new FileData(8, "sounds/Theme.OGG");
    EXPECT_EQ(d->getSize(), 8u);
    EXPECT_EQ(d->getExtension(), "OGG");
    d->shorten(3);
    EXPECT_EQ(d->getSize(), 3u);
    d->shorten(5);
    EXPECT_EQ(d->getSize(), 3u) << "never grows";
    d->release();
    EXPECT_THROW(FileData(-1, "x"), Exception);
}

TEST(File, OutlivesTheFileLayer) {
    TempHome home;
    ASSERT_EQ(std::system(("printf abc > '" + home.path + "/a.txt'").c_str()), 0);
    Filesystem* fs = new Filesystem();
    fs->init("jarn");
    ASSERT_TRUE(fs->setSource(home.path.c_str()));
    filesystem::File* file = fs->newFile("a.txt");
    ASSERT_TRUE(file->open(filesystem::File::READ));
    EXPECT_EQ(file->getSize(), 3);
    fs->release(); // shuts the file layer down, closing every handle
    EXPECT_EQ(file->tell(), -1);
    EXPECT_TRUE(file->eof());
    EXPECT_FALSE(file->close());
    EXPECT_THROW(file->read(-1), Exception);
    file->release();
}

namespace {

std::string contents(const std::string& path) {
    std::string text;
    // A file that can't be opened gives the same empty string as an empty one, so callers compare
    // with text that isn't empty.
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[64];
        size_t count;
        while ((count = fread(buffer, 1, sizeof(buffer), f)) > 0)
            text.append(buffer, count);
        fclose(f);
    }
    return text;
}

} // namespace

TEST(Filesystem, ReplaceFileReadsNamesAsPhysFSDoes) {
    TempHome home;
    Filesystem fs;
    fs.init("jarn");
    EXPECT_THROW(fs.replaceFile("x", "x", 1), Exception) << "no identity yet";
    ASSERT_TRUE(fs.setIdentity("game"));
    ASSERT_TRUE(fs.mkdir("dir"));
    std::string save = home.path + "/.jarn/game";
    // With this link in the save folder, link/x would land in the home folder, as would ../../x,
    // two levels above .jarn/game.
    ASSERT_EQ(symlink(home.path.c_str(), (save + "/link").c_str()), 0);

    const char* refused[] = {"",     "/",         "//",      ".",      "..",      "../x",  "dir/../x",
                             "./x",  "dir/./x",   "dir/..",  "c:x",    "dir\\x",  "link",   "link/x",
                             "dir",  "missing/x", "dir/x/y", "dir//.", "x/../..", "../../x"};
    for (const char* name : refused) {
        try {
            fs.replaceFile(name, "escaped", 7);
            ADD_FAILURE() << "written: \"" << name << "\"";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Could not open file.") << name;
        }
    }
    EXPECT_EQ(access((home.path + "/x").c_str(), F_OK), -1) << "nothing outside the save folder";

    struct Case {
        const char* name;
        const char* path; // under the save folder
    } written[] = {{"/top.txt", "top.txt"}, {"dir//inner.txt/", "dir/inner.txt"}, {"a.b.c", "a.b.c"}};
    // Extra slashes are dropped at the front, middle and end, so dir//inner.txt/ writes
    // dir/inner.txt.
    for (const Case& c : written) {
        EXPECT_TRUE(fs.replaceFile(c.name, "saved", 5)) << c.name;
        EXPECT_EQ(contents(save + "/" + c.path), "saved") << c.name;
    }
}

TEST(File, WritesToTheSaveFolderOfTheFilesystemThatMadeIt) {
    TempHome home;
    Filesystem* fs = new Filesystem();
    fs->init("jarn");
    ASSERT_TRUE(fs->setIdentity("game"));
    filesystem::File* file = fs->newFile("note.txt");
    ASSERT_TRUE(file->open(filesystem::File::WRITE)) << "the first write sets the save folder up";
    EXPECT_TRUE(file->write("hi", 2));
    EXPECT_TRUE(file->close());
    EXPECT_EQ(contents(home.path + "/.jarn/game/note.txt"), "hi");
    fs->release();
    try {
        // Opening for writing needs the write directory, which can't be set up after the shutdown.
        file->open(filesystem::File::APPEND);
        ADD_FAILURE() << "opened after the file layer shut down";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Could not set write directory.");
    }
    file->release();
}
