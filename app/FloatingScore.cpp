#include "app/FloatingScore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Easing.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"

namespace {

// Tags a text's own action: its elapsed time tells how far the text has risen.
constexpr int kActionTag = 0x5C0E;
// The rest of a rise is checked at the frames that show it.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// How far along its rise (0 to 1) a text is after `seconds`: the eased progress of its actions.
float risen(float seconds)
{
    return tw::easing::sineIn(std::clamp(seconds / FloatingScore::kRiseSeconds, 0.0f, 1.0f));
}

// A text on its way up: where it started, its unscaled size and how long it has been rising.
struct Rising {
    tw::Vec2 start;
    tw::Size size;
    float age;

    // Its box `seconds` from now.
    tw::Rect boxIn(float seconds) const
    {
        const float progress = risen(age + seconds);
        const float scale = 1.0f + (FloatingScore::kGrowth - 1.0f) * progress;
        const tw::Size scaled{size.width * scale, size.height * scale};
        return {start.x - scaled.width / 2.0f, start.y + FloatingScore::kRise * progress - scaled.height / 2.0f,
                scaled.width, scaled.height};
    }
};

bool sideBySide(const tw::Rect& a, const tw::Rect& b)
{
    return a.getMaxX() + FloatingScore::kGap <= b.getMinX() || b.getMaxX() + FloatingScore::kGap <= a.getMinX();
}

bool apart(const tw::Rect& a, const tw::Rect& b)
{
    return sideBySide(a, b) || a.getMaxY() + FloatingScore::kGap <= b.getMinY() ||
           b.getMaxY() + FloatingScore::kGap <= a.getMinY();
}

// The moments of the rest of `other`'s rise, one a frame, its end included.
std::vector<float> restOfRise(const Rising& other)
{
    const float left = FloatingScore::kRiseSeconds - other.age;
    std::vector<float> moments;
    const int frames = static_cast<int>(std::ceil(left / kFrameSeconds));
    for (int frame = 0; frame <= frames; ++frame) {
        moments.push_back(std::min(left, static_cast<float>(frame) * kFrameSeconds));
    }
    return moments;
}

// How much higher a new text must start to stay above `other` for the rest of its rise; 0 when it
// never meets it where it is.
float liftOver(const Rising& text, const Rising& other)
{
    const std::vector<float> moments = restOfRise(other);
    const bool meets = std::any_of(moments.begin(), moments.end(),
                                   [&](float s) { return !apart(text.boxIn(s), other.boxIn(s)); });
    float lift = 0.0f;
    for (float s : moments) {
        const tw::Rect mine = text.boxIn(s);
        const tw::Rect theirs = other.boxIn(s);
        if (meets && !sideBySide(mine, theirs)) {
            lift = std::max(lift, theirs.getMaxY() + FloatingScore::kGap - mine.getMinY());
        }
    }
    return lift;
}

// The parent's texts that are still rising.
std::vector<Rising> risingIn(const tw::Node& parent)
{
    std::vector<Rising> found;
    for (const tw::Node* child : parent.getChildren()) {
        const auto* action = child->getName() == FloatingScore::kName
                                 ? dynamic_cast<const tw::ActionInterval*>(child->getActionByTag(kActionTag))
                                 : nullptr;
        const float age = action ? static_cast<float>(action->getElapsed()) : FloatingScore::kRiseSeconds;
        if (age < FloatingScore::kRiseSeconds) {
            const tw::Vec2 start = child->getPosition() - tw::Vec2{0.0f, FloatingScore::kRise * risen(age)};
            found.push_back({start, child->getContentSize(), age});
        }
    }
    return found;
}

// Where a text of `size` asked for at `position` starts: raised over each rising text in its way.
// Each raise puts it above one of them for good, so one pass per text settles it.
tw::Vec2 clearStart(const tw::Vec2& position, const tw::Size& size, const std::vector<Rising>& rising)
{
    Rising text{position, size, 0.0f};
    for (std::size_t pass = 0; pass <= rising.size(); ++pass) {
        float raised = 0.0f;
        for (const Rising& other : rising) {
            const float lift = liftOver(text, other);
            text.start.y += lift;
            raised += lift;
        }
        if (raised == 0.0f) {
            break;
        }
    }
    return text.start;
}

tw::ActionInterval* riseAndFade()
{
    tw::Sequence* sequence = tw::Sequence::create(
        tw::Spawn::create(
            tw::EaseSineIn::create(tw::ScaleTo::create(FloatingScore::kRiseSeconds, FloatingScore::kGrowth)),
            tw::EaseSineIn::create(tw::MoveBy::create(FloatingScore::kRiseSeconds, {0.0f, FloatingScore::kRise})),
            tw::EaseSineIn::create(tw::FadeTo::create(FloatingScore::kRiseSeconds, 0))),
        tw::DelayTime::create(FloatingScore::kLingerSeconds), tw::RemoveSelf::create());
    sequence->setTag(kActionTag);
    return sequence;
}

} // namespace

tw::LabelAtlas* FloatingScore::show(tw::Node* parent, const tw::Vec2& position, const std::string& text,
                                    const Font& font, int z)
{
    tw::LabelAtlas* label = tw::LabelAtlas::create(text, font.file, font.glyphWidth, font.glyphHeight, font.firstGlyph);
    if (!label) {
        return nullptr;
    }
    label->setName(kName);
    label->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE);
    label->setPosition(clearStart(position, label->getContentSize(), risingIn(*parent)));
    parent->addChild(label, z);
    label->runAction(riseAndFade());
    return label;
}

void FloatingScore::rehearse(const Font& font)
{
    const tw::RefPtr<tw::Node> stage = tw::Node::create();
    // The font's first glyph is in every font.
    const std::string glyph(1, static_cast<char>(font.firstGlyph));
    tw::LabelAtlas* label = show(stage.get(), tw::Vec2::ZERO, glyph, font, 0);
    if (!label) {
        return;
    }
    // Held here: the text's last step removes it from the stage, which stops the action.
    const tw::RefPtr<tw::Action> action = label->getActionByTag(kActionTag);
    const tw::RefPtr<tw::LabelAtlas> text = label;
    tw::DrawList drawn;
    while (!action->isDone()) {
        drawn.clear();
        stage->visit(drawn, tw::AffineTransform::IDENTITY, tw::Color4B::WHITE);
        action->step(kFrameSeconds);
    }
}
