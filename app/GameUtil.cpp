/*
 * Gives the games a seeded random generator, the clock's seconds, a test of the screen's shape and
 * a jump animation. initRandSeed has to run before the first draw if the sequence is to differ
 * between runs, because getRandomBoolean draws from the same process-wide generator. The shape
 * tests share one ratio calculation, but each keeps its own first result.
 */
#include "app/GameUtil.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// A ratio above 1.49 and up to 1.51 is neither phone nor pad, so isPhone and isPad can both be
// false.
constexpr float kPhoneAbove = 1.51f;
constexpr float kPadAtMost = 1.49f;

float visibleRatio()
{
    // A width of 0 gives ratio 0, which counts as a pad.
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    return visible.width > 0.0f ? visible.height / visible.width : 0.0f;
}

tw::FiniteTimeAction* jumpPass(float height)
{
    // The moves are relative and cancel out (+height, then -height), so repeated passes don't
    // drift. The scales are absolute, so a node with another scale ends at 1.
    return tw::Sequence::create(
        tw::ScaleTo::create(0.2f, 1.1f, 0.9f),
        tw::Spawn::create(tw::EaseExponentialOut::create(tw::ScaleTo::create(0.1f, 0.9f, 1.1f)),
                          tw::MoveBy::create(0.2f, tw::Vec2(0.0f, height)), nullptr),
        tw::Spawn::create(tw::EaseExponentialIn::create(tw::ScaleTo::create(0.1f, 1.2f, 0.9f)),
                          tw::MoveBy::create(0.2f, tw::Vec2(0.0f, -height)), nullptr),
        tw::ScaleTo::create(0.1f, 1.0f, 1.0f), nullptr);
}

} // namespace

unsigned int GameUtil::seedFromTime(long seconds, long microseconds)
{
    // Unsigned arithmetic wraps instead of overflowing: 5000 s gives 5 000 000 000, which becomes
    // 705 032 704.
    return static_cast<unsigned int>(seconds) * 1000000u + static_cast<unsigned int>(microseconds);
}

void GameUtil::initRandSeed()
{
    // A seed given on the command line has already seeded the generator; keep its sequence.
    if (tw::isRandomSeeded()) {
        return;
    }
    long seconds = 0;
    long microseconds = 0;
    tw::PlatformClock::timeOfDay(seconds, microseconds);
    srand48(static_cast<long>(seedFromTime(seconds, microseconds)));
}

bool GameUtil::getRandomBoolean(float p)
{
    const long r = lrand48() % 10;
    // Truncation works on the float's value (0.9f gives 8); anything from 1 up always passes, and a
    // value that is not a number never does.
    const double scaled = static_cast<double>(p) * 10.0;
    if (std::isnan(scaled)) {
        return false;
    }
    // The value is bounded before the cast because converting a double outside long's range is
    // undefined. For p = 0.5, t is 5 and draws 0 to 5 pass, six in ten; p = 0 still passes on a
    // draw of 0.
    const long t = scaled >= 10.0 ? 10 : static_cast<long>(std::trunc(std::fmax(scaled, -1.0)));
    return t >= r;
}

long GameUtil::getCurrentTime()
{
    long seconds = 0;
    long microseconds = 0;
    tw::PlatformClock::timeOfDay(seconds, microseconds);
    return seconds;
}

bool GameUtil::isPhoneRatio(float heightOverWidth)
{
    return heightOverWidth > kPhoneAbove;
}

bool GameUtil::isPadRatio(float heightOverWidth)
{
    return heightOverWidth <= kPadAtMost;
}

bool GameUtil::isPhone()
{
    static const float ratio = visibleRatio();
    return isPhoneRatio(ratio);
}

bool GameUtil::isPad()
{
    static const float ratio = visibleRatio();
    return isPadRatio(ratio);
}

void GameUtil::jump(tw::Node* node, float height, bool repeat, float delay)
{
    if (!node) {
        return;
    }
    if (!repeat) {
        node->runAction(jumpPass(height));
        return;
    }
    node->runAction(tw::RepeatForever::create(
        tw::Sequence::create(jumpPass(height), tw::DelayTime::create(delay), nullptr)));
}
