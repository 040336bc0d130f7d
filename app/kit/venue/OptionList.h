#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace kit {

// Shared by the option controls, whose options all carry a label and a value.

template<class Option> QStringList optionLabels(const QList<Option>& options)
{
    QStringList out;
    for (const auto& o : options)
        out << o.label;
    return out;
}

// The first option whose value equals the value; none for no value or no match.
template<class Option, class T>
std::optional<int> optionIndexOf(const QList<Option>& options, const std::optional<T>& value)
{
    if (!value)
        return std::nullopt;
    for (int i = 0; i < options.size(); ++i) {
        if (options[i].value == *value)
            return i;
    }
    return std::nullopt;
}

} // namespace kit
