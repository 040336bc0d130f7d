#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class EntranceChoiceButton;

// The welcome view of the entrance: the logo (a double tap on it is the staff's way out), the
// venue's name, an invitation, and the two ways in: with a card or by hand. From 640 wide the two
// stand side by side.
class QuarnEntranceHome : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideBySideFrom = 640;

    QuarnEntranceHome(QString venueName, std::function<void()> onCard, std::function<void()> onManual,
        std::function<void()> onExit, QWidget* parent);

    bool sideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_onExit;
    QWidget* m_logo;
    QBoxLayout* m_choices;
    EntranceChoiceButton* m_card;
};
