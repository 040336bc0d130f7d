#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/theme/Themes.h"

#include <QPointer>
#include <QWidget>

namespace kit {

// Shows its child under the venue theme for the window's width: compact below 768, else regular.
// Both layouts come from the run-wide cache, so crossing the breakpoint only swaps themes.
class LodanThemeScope : public QWidget {
    Q_OBJECT
public:
    explicit LodanThemeScope(
        QWidget* child, LodanThemeVariant variant = LodanThemeVariant::ciemny, QWidget* parent = nullptr);

    LodanThemeVariant variant() const { return m_variant; }
    QWidget* child() const { return m_child; }
    bool isCompact() const { return m_compact; }
    ThemePtr theme() const { return m_theme; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void choose();

    LodanThemeVariant m_variant;
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_window;
    ThemePtr m_theme;
    bool m_compact = false;
};

} // namespace kit
