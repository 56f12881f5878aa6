#pragma once
// A Hex piece: one hexagonal cell, or a chain of four where each further cell lies one HeyDirector
// step from the one before. The node's position is the centre of its first cell.

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "hex/HeyDirector.h"
#include "hex/ShapeType.h"

class SixMyShape : public tw::Node {
public:
    // nullptr and a log line for a type outside 0 ... 24.
    static SixMyShape* create(ShapeType type);

    // The light frame of a type's cells ("6res/1_Light.png" ... "6res/7_Light.png"); the single
    // cell's for any other value. The dark twin marks drop previews.
    static std::string getStringByType(ShapeType type);
    static std::string getStringDarkByType(ShapeType type);
    // The three steps of a four-cell type; none for the single cell or another value.
    static const std::vector<HeyDirector>& stepsOf(ShapeType type);
    // Added to the tray slot's position when the piece is dealt, so the piece looks centred there.
    static tw::Vec2 trayOffsetOf(ShapeType type);

    ShapeType getType() const { return type_; }
    const std::vector<HeyDirector>& getSteps() const { return steps_; }
    int getCellCount() const { return static_cast<int>(steps_.size()) + 1; }
    const tw::Vec2& getHomePosition() const { return homePosition_; }
    void setHomePosition(const tw::Vec2& position) { homePosition_ = position; }

protected:
    SixMyShape() = default;
    // Stores the type and its steps and adds one cell sprite per cell, each one step on from the last.
    virtual bool initWithType(ShapeType type);

private:
    ShapeType type_ = SHAPE_SINGLE;
    std::vector<HeyDirector> steps_;
    tw::Vec2 homePosition_;
};
