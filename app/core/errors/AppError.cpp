/*
 * Gives any exception a type name and a text: an AppError answers through its virtual methods, any
 * other exception through its C++ type and what(). The base class answers every property request
 * with an empty text, and subclasses override that for the names they know.
 */
#include "core/errors/AppError.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

const char* AppError::what() const noexcept
{
    // Built at the first call and kept in the object, so the returned pointer stays valid while
    // the error lives.
    if (m_what.isEmpty())
        m_what = text().toUtf8();
    return m_what.constData();
}

QString AppError::property(QLatin1StringView) const
{
    return {};
}

QString StateError::property(QLatin1StringView name) const
{
    return name == QLatin1StringView("message") ? m_message : QString();
}

QString errorTypeName(const std::exception& error)
{
    if (auto app = dynamic_cast<const AppError*>(&error))
        return app->typeName();
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangled name is allocated with malloc, hence the release through std::free. When
    // demangling fails the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    // Only the type's own name counts, not its namespace.
    const qsizetype colon = name.lastIndexOf(QLatin1StringView("::"));
    // "std::runtime_error" has its last "::" at 3, so the name from 5 on is "runtime_error".
    return colon >= 0 ? name.mid(colon + 2) : name;
}

QString errorText(const std::exception& error)
{
    if (auto app = dynamic_cast<const AppError*>(&error))
        return app->text();
    return QString::fromUtf8(error.what());
}
