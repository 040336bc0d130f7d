#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

namespace kit {

class LodanCountPill;
class LodanText;

// A section's title, with an optional count badge beside it and a subtitle below.
class LodanSectionHeader : public QWidget {
    Q_OBJECT
public:
    LodanSectionHeader(QString title, std::optional<QVariant> count = {},
        std::optional<QString> subtitle = {}, QWidget* parent = nullptr);

    LodanText* titleText() const { return m_title; }
    LodanCountPill* countPill() const { return m_count; }
    LodanText* subtitleText() const { return m_subtitle; }

private:
    LodanText* m_title;
    LodanCountPill* m_count = nullptr;
    LodanText* m_subtitle = nullptr;
};

} // namespace kit
