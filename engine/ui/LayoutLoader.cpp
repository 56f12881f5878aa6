/*
 * Public entry to layout loading that hands the work to LayoutReader. Overloads without a parent
 * size use the director's window size, and those with one start the reader.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

namespace tw::ui {

namespace {
Size designSize()
{
    return Director::getInstance()->getWinSize();
}
}  // namespace

Node* LayoutLoader::createNode(const std::string& fileName)
{
    return createNode(fileName, designSize());
}

Node* LayoutLoader::createNode(const std::string& fileName, const Size& parentSize)
{
    // A fresh state for each top-level load keeps the nesting depth and the list of open files
    // from carrying over between loads.
    LayoutReader::State state;
    return LayoutReader::readFile(fileName, parentSize, state);
}

Node* LayoutLoader::createNodeFromString(std::string_view json, const std::string& nameForMessages)
{
    return createNodeFromString(json, nameForMessages, designSize());
}

Node* LayoutLoader::createNodeFromString(std::string_view json, const std::string& nameForMessages,
                                         const Size& parentSize)
{
    LayoutReader::State state;
    return LayoutReader::readString(json, nameForMessages, parentSize, state);
}

}  // namespace tw::ui
