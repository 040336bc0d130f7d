#pragma once

#include "admin/PassRecords.h"

#include <QDate>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QVBoxLayout;
class VenueLocalizations;
namespace kit {
class LodanDataTable;
class LodanDateField;
} // namespace kit

QString passLogStateText(const VenueLocalizations& texts, const VenuePassLogEntry& entry);
QList<QStringList> passLogRows(const VenueLocalizations& texts, const QList<VenuePassLogEntry>& entries);

// The passes of one day: who held each, on which device, from when to when and how it ended.
class PassLogSection : public QWidget {
    Q_OBJECT
public:
    PassLogSection(QDate today, std::function<void(QDate)> onPickDay, std::function<void()> onRetry,
        QWidget* parent = nullptr);
    void showLog(
        QDate day, const std::optional<QList<VenuePassLogEntry>>& rows, const std::exception_ptr& error);

private:
    std::function<void()> m_onRetry;
    QVBoxLayout* m_headerSlot;
    kit::LodanDateField* m_day;
    QVBoxLayout* m_body;
    kit::LodanDataTable* m_table;
};
