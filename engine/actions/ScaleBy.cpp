/*
 * Converts factors into absolute end scales at start and leaves the interpolation to
 * ScaleTo::update().
 */
#include "engine/actions/ScaleBy.h"

#include "engine/core/Log.h"

namespace tw {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased(new ScaleBy(duration, factorX, factorY), true);
}

ScaleBy* ScaleBy::clone() const
{
    // Copies the factors rather than _endX and _endY, which after a start hold results for one
    // particular node.
    return create(getDuration(), _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const
{
    if (_factorX == 0.0f || _factorY == 0.0f) {
        log("ScaleBy::reverse(): a zero factor cannot be undone");
        return nullptr;
    }
    return create(getDuration(), 1.0f / _factorX, 1.0f / _factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base call comes first because it reads _startX and _startY: scale 3 with factor 2 ends
    // at 6.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

}  // namespace tw
