#pragma once
// The buttons of the Block screens are the frame's touch-down buttons.

#include "app/TouchDownButton.h"

using loButton = TouchDownButton;
