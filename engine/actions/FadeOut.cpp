/*
 * Builds fades that end at opacity 0; reverse() fades to 255, even if the node was dimmer before.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace tw {

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased(new FadeOut(duration), true);
}

FadeOut* FadeOut::clone() const
{
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(getDuration());
}

}  // namespace tw
