#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class AppScope;
class FingerprintService;
class StationSessionController;

// The way back to a locked station: the person on shift, a PIN pad, the fingerprint resume where
// the station allows it, the change of person and the pause of the station. Builds nothing in any
// state but locked. The fingerprint prompt starts by itself once, and again on Enter.
class StationLockPad : public QWidget {
    Q_OBJECT

public:
    StationLockPad(std::shared_ptr<StationSessionController> station,
        std::shared_ptr<FingerprintService> fingerprint, QWidget* parent = nullptr);
    ~StationLockPad() override;

    bool fingerprintAvailable() const { return m_fingerprintAvailable; }
    bool fingerprintBusy() const { return m_fingerprintBusy; }
    bool confirmingSuspension() const { return m_confirmingSuspension; }
    bool fingerprintOffered() const;

    // The fingerprint resume; nothing while one runs.
    void resumeWithFingerprint();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // Rebuilds only when the lock itself changed (another shift, the resume offer), so a refresh
    // of the same state keeps the digits typed so far.
    void onStateChanged();
    void maybeStartFingerprint();

    std::shared_ptr<StationSessionController> m_station;
    std::shared_ptr<FingerprintService> m_fingerprint;
    bool m_fingerprintAvailable = false;
    bool m_fingerprintBusy = false;
    bool m_confirmingSuspension = false;
    bool m_fingerprintTried = false;
    QPointer<QWidget> m_content;
    QString m_shown;
};

// The lock pad of the app's station, under the dark venue theme, for the lock cover over the
// application.
QWidget* buildStationLockPad(AppScope& scope);
