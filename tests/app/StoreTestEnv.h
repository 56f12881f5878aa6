#pragma once
// What the store and purse tests share: a fresh writable folder (and so a fresh store) per test and
// the committed resource tree, where the purse finds its packaged configuration.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"

namespace store_test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* files = tw::FileUtils::getInstance();
        files->setWritablePath(data.path());
        files->setResourceRoot(TW_SOURCE_DIR "/assets/res/");
        files->setSearchPaths({"sd"});
    }
    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        tw::Settings::reset();
    }

    tw::testing::TempFolder data;
    tw::ScopedLogCapture logs;
};

} // namespace store_test
