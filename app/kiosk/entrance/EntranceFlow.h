#pragma once

#include "core/scope/AppScope.h"
#include "kiosk/entrance/EntranceCard.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// The stages of one visitor at the entrance, in order.
enum class QuarnEntranceStage { welcome, card, section, form, done };

// How long a visitor may leave a step untouched, and how long the done view stays.
extern const Provider<std::chrono::milliseconds> entranceIdleDelayProvider;
extern const Provider<std::chrono::milliseconds> entranceDoneDelayProvider;
// The period of the kiosk home's pass refresh; none runs no refresh.
extern const Provider<std::optional<std::chrono::milliseconds>> passRefreshIntervalProvider;

// Where the entrance is: the stage, whose visitor it is (visitCount grows with every return to the
// welcome view) and what the earlier steps found.
struct QuarnEntranceFlowState {
    QuarnEntranceStage stage = QuarnEntranceStage::welcome;
    int visitCount = 0;
    std::optional<QuarnCardLookup> cardLookup;
    std::optional<QString> sectionId;
    bool alreadyPresent = false;
};

// The frame of the entrance kiosk: leads each visitor through the stages and returns to the
// welcome view when a visitor walks away (idle timer) or a step goes back. A step whose server call
// runs sets busy; while it is set the kiosk is never reset. UI thread only.
class QuarnEntranceFlow : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Closes every page and dialog over the entrance (scanner, regulations, pickers).
        std::function<void()> closePages;
        // Empties the clipboard, so nothing the visitor copied stays for the next one.
        std::function<void()> clearClipboard;
    };

    QuarnEntranceFlow(std::chrono::milliseconds idleDelay, std::chrono::milliseconds doneDelay, Hooks hooks,
        QObject* parent = nullptr);

    const QuarnEntranceFlowState& state() const { return m_state; }
    bool busy() const { return m_busy; }
    bool idleTimerRunning() const { return m_idle.isActive(); }
    std::chrono::milliseconds idleTimerInterval() const { return m_idle.intervalAsDuration(); }

    void setEntranceStage(QuarnEntranceStage stage, std::optional<QuarnCardLookup> cardLookup = std::nullopt,
        std::optional<QString> sectionId = std::nullopt, bool alreadyPresent = false);
    // Back to the welcome view, unless a step's call runs (then only the idle wait starts again).
    void resetEntranceFlow();
    void restartIdleTimer();
    // Set by a step while its call runs; shows nothing by itself.
    void setBusy(bool busy) { m_busy = busy; }

    // The steps' continuations.
    void onCardResult(const QuarnCardLookup& lookup);
    void onSectionChosen(const std::optional<QuarnSection>& section);
    void onFormDone(bool alreadyPresent = false);

    // The entrance view is gone: timers and late callbacks do nothing any more.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    QuarnEntranceFlowState m_state;
    std::chrono::milliseconds m_idleDelay;
    std::chrono::milliseconds m_doneDelay;
    Hooks m_hooks;
    QTimer m_idle;
    bool m_busy = false;
    bool m_disposed = false;
};
