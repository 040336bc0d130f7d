/*
 * Resolves state-dependent colours and borders to one value, and blends a theme's extensions
 * towards another theme's. Both resolve methods test the states from strongest to weakest and pass
 * over a state whose override is unset, so a control that is disabled and hovered but has no
 * disabled colour gets its hovered one.
 */
#include "kit/theme/ThemeData.h"

#include <typeinfo>

namespace kit {

QColor StateColor::resolve(WidgetStates s) const
{
    if (s.testFlag(WidgetState::disabled) && disabled)
        return *disabled;
    if (s.testFlag(WidgetState::selected) && selected)
        return *selected;
    if (s.testFlag(WidgetState::pressed) && pressed)
        return *pressed;
    if (s.testFlag(WidgetState::hovered) && hovered)
        return *hovered;
    if (s.testFlag(WidgetState::focused) && focused)
        return *focused;
    return base;
}

BorderSide StateBorder::resolve(WidgetStates s) const
{
    if (s.testFlag(WidgetState::disabled) && disabled)
        return *disabled;
    if (s.testFlag(WidgetState::selected) && selected)
        return *selected;
    if (s.testFlag(WidgetState::hovered) && hovered)
        return *hovered;
    if (s.testFlag(WidgetState::focused) && focused)
        return *focused;
    return base;
}

std::vector<std::shared_ptr<const ThemeExtension>> ThemeData::lerpExtensions(
    const ThemeData& target, double t) const
{
    std::vector<std::shared_ptr<const ThemeExtension>> out;
    for (const auto& mine : extensions) {
        // Extensions pair up by exact dynamic type. Without a partner this stays null and lerp
        // receives null, so an implementation has to cope with that. Kinds found only in the
        // target are left out of the result.
        const ThemeExtension* theirs = nullptr;
        for (const auto& e : target.extensions) {
            if (typeid(*e) == typeid(*mine))
                theirs = e.get();
        }
        out.push_back(std::shared_ptr<const ThemeExtension>(mine->lerp(theirs, t)));
    }
    return out;
}

} // namespace kit
