#pragma once
// A running scene on a fresh director, touches in design coordinates and sprite frames made up
// on the spot: what every widget test needs.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

namespace tw::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    void SetUp() override
    {
        Director* director = Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(750, 1334);
        director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        scene.reset();
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    static void down(float x, float y) { touch(EventTouch::EventCode::BEGAN, x, y); }
    static void move(float x, float y) { touch(EventTouch::EventCode::MOVED, x, y); }
    static void up(float x, float y) { touch(EventTouch::EventCode::ENDED, x, y); }
    static void cancel(float x, float y) { touch(EventTouch::EventCode::CANCELLED, x, y); }
    static void touch(EventTouch::EventCode code, float x, float y)
    {
        Director::getInstance()->handleTouch(code, 0, Vec2(x, y));
    }

    static void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->mainLoop(FRAME_TIME);
        }
    }

    /// A sprite frame of the given size on a texture of its own (no file needed).
    static void addFrame(const std::string& name, int width, int height)
    {
        Texture* texture = Texture::createWithSize("frame:" + name, width, height);
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    RefPtr<Scene> scene;
};

}  // namespace tw::testing
