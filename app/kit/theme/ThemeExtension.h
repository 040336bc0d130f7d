#pragma once

#include <memory>

namespace kit {

// A token set carried by a theme. A theme animation asks each extension to blend towards the
// extension of the same kind in the target theme.
class ThemeExtension {
public:
    virtual ~ThemeExtension() = default;
    virtual std::unique_ptr<ThemeExtension> clone() const = 0;
    virtual std::unique_ptr<ThemeExtension> lerp(const ThemeExtension* other, double t) const = 0;
};

} // namespace kit
