/*
 * Splits a choice group into a widget base that knows only option indexes and a thin template that
 * knows the values. Q_OBJECT cannot be used in a class template, so the template adds no signals
 * or slots and only translates: a value becomes an index on the way in, and an index becomes a
 * value on the way out. Options, labels and keys are matched by position, so their order must
 * agree.
 */
#pragma once

#include "kit/kiosk/KioskTapWidget.h"
#include "kit/venue/OptionList.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace kit {

// One selectable chip of a choice group.
class LodanChip : public KioskTapWidget {
    Q_OBJECT
public:
    LodanChip(
        QString label, bool selected, bool compact, std::function<void()> onTap, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // One of several where one is chosen (a radio button, the default), or one that is on or off by
    // itself (a check box).
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    QAccessible::Role accessibleRole() const override
    {
        return m_exclusive ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    std::optional<bool> accessibleChecked() const override { return m_selected; }
    void setLabelWidthCap(qreal cap);
    QSize sizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_selected;
    bool m_compact;
    bool m_exclusive = true;
    qreal m_cap = 600;
    std::function<void()> m_onTap;
};

// The chip label's widest width for an available width (infinite: unbounded).
qreal choiceChipLabelWidth(bool singleRow, qreal availableWidth);

// The group of mutually exclusive chips, by option index. LodanChoiceChips<T> puts values on it.
class LodanChoiceChipsBase : public QWidget {
    Q_OBJECT
public:
    struct Config {
        bool enabled = true;
        bool allowClearing = false;
        bool compact = false;
        bool singleRow = false;
    };

    // Entry i of labels and entry i of keys belong to option i. An empty optional for selected
    // means that no option is chosen.
    LodanChoiceChipsBase(QStringList labels, QStringList keys, std::optional<int> selected,
        std::function<void(std::optional<int>)> onChanged, Config config, QWidget* parent = nullptr);

    QList<LodanChip*> chips() const { return m_chips; }
    std::optional<int> selectedIndex() const { return m_selected; }
    void setSelectedIndex(std::optional<int> index);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void tap(int index);

    QStringList m_labels;
    QStringList m_keys;
    std::optional<int> m_selected;
    std::function<void(std::optional<int>)> m_onChanged;
    Config m_config;
    QList<LodanChip*> m_chips;
    QWidget* m_host = nullptr;
    QScrollArea* m_scroll = nullptr;
};

template<class T> struct LodanChoiceOption {
    T value;
    QString label;
};

template<class T> class LodanChoiceChips : public LodanChoiceChipsBase {
public:
    using KeyOf = std::function<QString(const T&)>;

    // The base is built before m_options exists, so the arguments passed to it read the parameter
    // options. Moving from options there could leave m_options, which is copied from it last, with
    // an empty list.
    LodanChoiceChips(QList<LodanChoiceOption<T>> options, std::optional<T> selected,
        std::function<void(std::optional<T>)> onChanged, Config config = {}, KeyOf keyOf = {},
        QWidget* parent = nullptr)
        : LodanChoiceChipsBase(optionLabels(options), keysOf(options, keyOf),
            optionIndexOf(options, selected), mapChanged(options, std::move(onChanged)), config, parent)
        , m_options(options)
    {
    }

    void setSelected(const std::optional<T>& value) { setSelectedIndex(optionIndexOf(m_options, value)); }

private:
    // Gives one entry per option even without keyOf, as empty strings, so that keys keep the
    // positions of the options.
    static QStringList keysOf(const QList<LodanChoiceOption<T>>& options, const KeyOf& keyOf)
    {
        QStringList out;
        for (const auto& o : options)
            out << (keyOf ? keyOf(o.value) : QString());
        return out;
    }
    // The returned function holds its own copy of the options, as it is made before m_options is
    // constructed. With values A, B and C, index 1 reports B and an empty index reports an empty
    // optional. The index must lie within the list.
    static std::function<void(std::optional<int>)> mapChanged(
        const QList<LodanChoiceOption<T>>& options, std::function<void(std::optional<T>)> onChanged)
    {
        // An empty callback stays empty: wrapped in the lambda it would look callable and throw
        // std::bad_function_call once invoked.
        if (!onChanged)
            return {};
        return [options, onChanged](std::optional<int> index) {
            onChanged(index ? std::optional<T>(options[*index].value) : std::nullopt);
        };
    }

    QList<LodanChoiceOption<T>> m_options;
};

} // namespace kit
