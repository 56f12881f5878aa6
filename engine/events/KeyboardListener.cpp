/*
 * Makes keyboard listeners; the private constructor leaves create() as the way in.
 */
#include "engine/events/KeyboardListener.h"

namespace tw {

KeyboardListener* KeyboardListener::create()
{
    return createAutoreleased(new KeyboardListener(), true);
}

}  // namespace tw
