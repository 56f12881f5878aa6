#include "block/loOverlay.h"

#include <utility>

#include "app/FocusRing.h"
#include "block/loArt.h"
#include "engine/scene/Director.h"

tw::Sprite* loOverlay::addPanel(const std::string& fileName, const tw::Size& size, float y)
{
    tw::Sprite* panel = loArt::file(fileName, size);
    panel->setName("panel");
    panel->setPosition(tw::Director::getInstance()->getWinSize().width / 2, y);
    addChild(panel);
    return panel;
}

void loOverlay::addKeys(const std::vector<tw::Node*>& buttons, std::function<void()> escape)
{
    // Moved off screen the layer is still drawn: it hears keys and must leave them alone then.
    FocusRing::addToMenu(this, buttons, [this] { return isEnter(); }, std::move(escape));
}
