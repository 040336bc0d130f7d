#pragma once

#include "kit/kiosk/KioskTapWidget.h"
#include "kit/venue/OptionList.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit {

// The compact drop-down field, by option index; LodanSelect<T> puts values on it.
class LodanSelectBase : public KioskTapWidget {
    Q_OBJECT
public:
    struct Config {
        QString label; // for assistive technology only
        bool expand = false;
        std::optional<QString> placeholder;
        bool enabled = true;
        bool compact = false;
    };

    LodanSelectBase(QStringList labels, std::optional<int> current, std::function<void(int)> onSelected,
        Config config, QWidget* parent = nullptr);

    QString shownText() const;
    // Whether no option matches the value (the text is then muted).
    bool isUnmatched() const { return !m_current.has_value(); }
    std::optional<int> currentIndex() const { return m_current; }
    void setCurrentIndex(std::optional<int> index);
    // The open menu, while one is open.
    QMenu* menu() const { return m_menu; }
    // Opens the menu of options, as a tap does.
    void open();

    // The same as the select's own node: a button that opens its options once the reader's call
    // has returned.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void accessiblePress() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibility();

    QStringList m_labels;
    std::optional<int> m_current;
    std::function<void(int)> m_onSelected;
    Config m_config;
    QPointer<QMenu> m_menu;
};

template<class T> struct LodanSelectOption {
    T value;
    QString label;
};

template<class T> class LodanSelect : public LodanSelectBase {
public:
    LodanSelect(std::optional<T> value, QList<LodanSelectOption<T>> options,
        std::function<void(const T&)> onSelected, Config config, QWidget* parent = nullptr)
        : LodanSelectBase(optionLabels(options), optionIndexOf(options, value),
            mapSelected(options, std::move(onSelected)), std::move(config), parent)
        , m_options(options)
    {
    }

    void setValue(const std::optional<T>& value) { setCurrentIndex(optionIndexOf(m_options, value)); }

private:
    static std::function<void(int)> mapSelected(
        const QList<LodanSelectOption<T>>& options, std::function<void(const T&)> onSelected)
    {
        if (!onSelected)
            return {};
        return [options, onSelected](int index) { onSelected(options[index].value); };
    }

    QList<LodanSelectOption<T>> m_options;
};

} // namespace kit
