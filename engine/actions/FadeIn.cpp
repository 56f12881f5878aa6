/*
 * Builds fades that end at opacity 255 and leaves the interpolation to FadeTo; reverse() gives a
 * FadeOut of equal duration.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace tw {

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased(new FadeIn(duration), true);
}

FadeIn* FadeIn::clone() const
{
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(getDuration());
}

}  // namespace tw
