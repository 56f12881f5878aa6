#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace tw {

/// A list of sprite frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    /// Whether the sprite shows its original frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    /// frames x delay x loops.
    float getDuration() const;
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace tw
