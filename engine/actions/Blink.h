#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Switches the node's visibility `blinks` times over the duration; restores it when stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float duration, unsigned blinks) : ActionInterval(duration), _blinks(blinks) {}
    unsigned _blinks;
    bool _originalVisible = true;
};

}  // namespace tw
