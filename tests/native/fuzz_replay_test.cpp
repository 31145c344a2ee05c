/*
 * Runs each saved input through the fuzz target that its folder is named after. Nothing is
 * returned to compare, so an input passes when its target comes back without a fault.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz.h"

// Every input a fuzzer ever found a fault with stays here, one folder per
// target, and must keep passing.
TEST(FuzzRegressions, ReplayThroughTheirTargets) {
    std::string root = std::string(JARN_TEST_DIR) + "/fuzz-regressions";
    DIR* top = opendir(root.c_str());
    ASSERT_NE(top, nullptr);
    int replayed = 0;
    while (dirent* t = readdir(top)) {
        std::string target = t->d_name;
        if (target[0] == '.')
            continue;
        jarn::fuzz::Target run = jarn::fuzz::find(target.c_str());
        ASSERT_NE(run, nullptr) << "no fuzz target " << target;
        // Each target must also cope with no data at all: a null pointer and size 0.
        run(nullptr, 0);
        DIR* inputs = opendir((root + "/" + target).c_str());
        ASSERT_NE(inputs, nullptr);
        while (dirent* f = readdir(inputs)) {
            if (f->d_name[0] == '.')
                continue;
            std::ifstream in(root + "/" + target + "/" + f->d_name, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
        closedir(inputs);
    }
    closedir(top);
    // Without this, a tree of empty folders would pass having tested no saved input.
    EXPECT_GT(replayed, 0);
}
