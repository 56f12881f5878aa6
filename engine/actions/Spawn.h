#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace tw {

/// Runs actions at the same time; it lasts as long as the longest, and each child gets its end
/// state in the frame its own duration is reached.
class Spawn : public ActionInterval {
public:
    /// As Sequence::create: the list ends at the first nullptr; nullptr and a log line when empty.
    template <class... Actions>
    static Spawn* create(Actions... actions)
    {
        return createUntilNull(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    static Spawn* createUntilNull(const std::vector<FiniteTimeAction*>& actions);
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

}  // namespace tw
