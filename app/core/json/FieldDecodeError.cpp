/*
 * Builds the message once, so what() returns bytes already stored.
 */
#include "core/json/FieldDecodeError.h"

FieldDecodeError::FieldDecodeError(QString field)
    : m_field(std::move(field))
    , m_text(QStringLiteral("MissingField(%1)").arg(m_field).toUtf8())
{
}
