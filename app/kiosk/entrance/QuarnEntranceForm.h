#pragma once

#include "kiosk/entrance/EntranceCard.h"
#include "kiosk/entrance/EntranceFormState.h"
#include "kiosk/entrance/EntranceServices.h"
#include "kit/picker/PickerItems.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QuarnSignaturePad;
class QuarnSignaturePadController;

namespace kit {
class KitTextField;
class ZelmorCheckRow;
class ZelmorSelectField;
} // namespace kit

// The visitor's entrance form: names (without a found card), basis with the permit or the
// address, phone, birth date, section, consent to the rules, signature; what is asked follows the
// pass's entrance configuration. Save sends it as one visit and maps every refusal to its field
// or its general message; a resend carries the same client id.
class QuarnEntranceForm : public QWidget {
    Q_OBJECT
public:
    QuarnEntranceForm(EntranceServices services, EntranceStepActions actions,
        std::optional<QuarnCardLookup> cardLookup, std::optional<QString> sectionId,
        std::function<void(bool alreadyPresent)> onDone, QWidget* parent);

    const EntranceFormValues& values() const { return m_form; }
    QuarnSignaturePadController* signaturePad() const { return m_pad; }

    QCoro::Task<void> submitEntranceForm();
    QCoro::Task<void> loadEntranceSections();
    QCoro::Task<void> loadEntranceRegulations();
    QCoro::Task<void> pickBirthDate();
    QCoro::Task<void> pickEntranceSection();
    QCoro::Task<void> openRegulations();

private:
    QuarnEntranceConfig config() const;
    QuarnVisitDraft currentDraft(const QuarnEntranceConfig& cfg) const;
    QList<kit::PickerItem> sectionPickerItems() const;
    bool cardFound() const { return entranceCardFound(m_lookup); }
    kit::KitTextField* addTextField(const QString& label, const QString& key, const QString& serverKey,
        int maxLength, QString* value, const QList<QWidget*>& extra = {});
    void refresh();
    void rebuildBasis();
    void rebuildSections();
    void rebuildError();
    void fixTabOrder();
    void restartIdle();
    void submitFromField(kit::KitTextField* field);

    EntranceServices m_services;
    EntranceStepActions m_actions;
    std::optional<QuarnCardLookup> m_lookup;
    std::function<void(bool)> m_onDone;
    EntranceFormValues m_form;
    QuarnSignaturePadController* m_pad;

    QVBoxLayout* m_column = nullptr;
    QWidget* m_errorHolder = nullptr;
    QWidget* m_basisHolder = nullptr;
    QLabel* m_basisError = nullptr;
    kit::KitTextField* m_first = nullptr;
    kit::KitTextField* m_last = nullptr;
    kit::KitTextField* m_permitNumber = nullptr;
    kit::KitTextField* m_permitIssuer = nullptr;
    kit::KitTextField* m_address = nullptr;
    kit::KitTextField* m_phone = nullptr;
    kit::ZelmorSelectField* m_birth = nullptr;
    QLabel* m_birthError = nullptr;
    QWidget* m_sectionsHolder = nullptr;
    kit::ZelmorCheckRow* m_consent = nullptr;
    QPushButton* m_readRules = nullptr;
    QLabel* m_consentError = nullptr;
    QWidget* m_signatureBlock = nullptr;
    QWidget* m_signatureBox = nullptr;
    QLabel* m_signatureHint = nullptr;
    QuarnSignaturePad* m_signature = nullptr;
    QPushButton* m_clearSignature = nullptr;
    QLabel* m_signatureError = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_back = nullptr;
    QList<kit::KitTextField*> m_textFields;
    std::optional<QString> m_shownBasis;
    // The general message on show; a new one is brought into view.
    std::optional<QString> m_shownError;
    std::optional<QString> m_shownSection;
    QList<QuarnSection> m_shownSections;
    bool m_sectionsShownOnce = false;
};
