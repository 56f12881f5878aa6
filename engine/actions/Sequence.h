#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace tw {

/// Runs actions one after the other. Each child starts when the ones before it have finished
/// (within the same frame when time allows), so a callback runs in the frame in which its time
/// is reached, and every child that a frame passes gets its end state.
class Sequence : public ActionInterval {
public:
    /// `Sequence::create(a, b, c)` or, in the old style, `Sequence::create(a, b, c, nullptr)`:
    /// the list ends at the first nullptr. nullptr and a log line when it is empty.
    template <class... Actions>
    static Sequence* create(Actions... actions)
    {
        return createUntilNull(std::vector<FiniteTimeAction*>{actions...});
    }
    /// Every element must be non-null; nullptr and a log line when empty or when one is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t size() const { return _actions.size(); }

private:
    static Sequence* createUntilNull(const std::vector<FiniteTimeAction*>& actions);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _ends;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace tw
