#pragma once
// The one failure type of the asset builder: a message that names the source and the fault.

#include <stdexcept>
#include <string>

namespace tw::assets {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tw::assets
