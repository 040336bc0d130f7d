#pragma once

#include <QSet>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class QuarnAxisController;

// Cards for the unsent entries earlier persons left on this device, one per person: keep them for
// their owner (the card hides while the notice is shown) or discard them after a confirmation.
class QuarnForeignEntriesNotice : public QWidget {
    Q_OBJECT
public:
    QuarnForeignEntriesNotice(std::shared_ptr<QuarnAxisController> controller, QWidget* parent);

private:
    void rebuild();

    std::shared_ptr<QuarnAxisController> m_controller;
    QVBoxLayout* m_cards;
    QSet<QString> m_kept;
    QString m_shown; // the groups the cards show, so an unrelated change leaves them in place
};
