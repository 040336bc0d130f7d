/*
 * Reads scenario files into one set of replies and installs them on the fake backend. Loading
 * expands the date tokens of each file, then merges its sections, so the stored replies hold
 * finished texts. serveOn registers fixed replies; serveByHandOn starts from the same ones and
 * then puts handlers over the functions whose answers depend on a parameter or on earlier calls.
 * Those handlers share one changing table of current replies, separate from the Scenario itself.
 */
#include "support/Scenario.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>

#ifndef QUARN_SOURCE_DIR
#error "QUARN_SOURCE_DIR names the source folder"
#endif

using namespace Qt::StringLiterals;

namespace {

// Rebuilds the value recursively, expanding texts at any depth. Object keys are kept as they are,
// and numbers, booleans and null pass through.
QJsonValue expand(const QJsonValue& value, QDate today, const QString& now)
{
    switch (value.type()) {
    case QJsonValue::String:
        return expandScenarioText(value.toString(), today, now);
    case QJsonValue::Array: {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(expand(item, today, now));
        return out;
    }
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), expand(it.value(), today, now));
        return out;
    }
    default:
        return value;
    }
}

} // namespace

QString expandScenarioText(const QString& text, QDate today, const QString& now)
{
    // A sign must be followed by digits, so "{{today+}}" does not match and stays in the text. A
    // bare "{{week}}" matches and means Monday.
    static const QRegularExpression day(QStringLiteral(R"(\{\{(today|week)([+-]\d+)?\}\})"));
    QString out;
    qsizetype done = 0;
    for (auto it = day.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // dayOfWeek counts from 1 for Monday to 7 for Sunday: on a Sunday this adds 1 - 7 = -6
        // days and lands on the Monday before it.
        const QDate from = match.captured(1) == u"week" ? today.addDays(1 - today.dayOfWeek()) : today;
        out += text.mid(done, match.capturedStart() - done);
        // Without an offset the second capture is empty and toInt gives 0, so the day itself is
        // used; "+3" gives 3 and "-3" gives -3.
        out += from.addDays(match.captured(2).toInt()).toString(Qt::ISODate);
        done = match.capturedEnd();
    }
    out += text.mid(done);
    return out.replace(u"{{now}}"_s, now);
}

namespace {

QJsonObject readScenarioFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("scenario " + path.toStdString() + ": cannot be read");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("scenario " + path.toStdString() + ": not a JSON object ("
            + error.errorString().toStdString() + " at " + std::to_string(error.offset) + ")");
    // The root was checked to be an object, and expand returns an object for one, so toObject
    // loses nothing here.
    return expand(
        document.object(), QDate::currentDate(), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
        .toObject();
}

// Adds the entries of one section of a file; a function two files answer is a mistake in them.
void mergeSection(QJsonObject& into, const QJsonObject& from, const QString& path)
{
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (into.contains(it.key()))
            throw std::runtime_error(
                "scenario " + path.toStdString() + ": " + it.key().toStdString() + " is answered twice");
        into.insert(it.key(), it.value());
    }
}

} // namespace

Scenario Scenario::load(const QString& path)
{
    // The list holds either the one file given or the folder's .json files sorted by name. An
    // empty folder is an error, so a scenario without replies is not served by accident.
    QStringList files;
    if (QFileInfo(path).isDir()) {
        for (const QFileInfo& file : QDir(path).entryInfoList({ u"*.json"_s }, QDir::Files, QDir::Name))
            files.append(file.filePath());
        if (files.isEmpty())
            throw std::runtime_error("scenario " + path.toStdString() + ": no .json file in the folder");
    } else {
        files.append(path);
    }
    QJsonObject root;
    QJsonObject rpc;
    QJsonObject refusals;
    QJsonObject chosen;
    QJsonObject after;
    for (const QString& file : files) {
        const QJsonObject part = readScenarioFile(file);
        // Unlike the functions, the user may stand in several files: the last one in name order
        // replaces the earlier ones whole.
        if (part.contains(u"user"_s))
            root.insert(u"user"_s, part.value(u"user"_s));
        // A section the file lacks reads as an empty object and adds nothing. Duplicates are
        // looked for within a section, so one function may stand both in "rpc" and in "chosen".
        mergeSection(rpc, part.value(u"rpc"_s).toObject(), file);
        mergeSection(refusals, part.value(u"refusals"_s).toObject(), file);
        mergeSection(chosen, part.value(u"chosen"_s).toObject(), file);
        mergeSection(after, part.value(u"after"_s).toObject(), file);
    }
    root.insert(u"rpc"_s, rpc);
    root.insert(u"refusals"_s, refusals);
    Scenario scenario;
    const QJsonObject user = root.value(u"user"_s).toObject();
    // A field the scenario does not give keeps the default of FakeAuthUser.
    if (user.contains(u"id"_s))
        scenario.user.id = user.value(u"id"_s).toString();
    if (user.contains(u"email"_s))
        scenario.user.email = user.value(u"email"_s).toString();
    scenario.rpc = root.value(u"rpc"_s).toObject();
    scenario.refusals = root.value(u"refusals"_s).toObject();
    scenario.chosen = chosen;
    scenario.after = after;
    return scenario;
}

Scenario Scenario::named(const QString& name)
{
    return load(QStringLiteral(QUARN_SOURCE_DIR "/tests/support/scenarios/") + name);
}

QJsonObject Scenario::session(const QString& tag) const
{
    return FakeAuthService::session(user, tag);
}

void Scenario::serveOn(FakeBackend& server) const
{
    for (auto it = rpc.begin(); it != rpc.end(); ++it)
        server.onRpc(it.key(), it.value());
    // Registered after the plain replies, so a function found in both sections is refused.
    for (auto it = refusals.begin(); it != refusals.end(); ++it)
        server.onRpc(it.key(), FakeReply::databaseError(it.value().toString()));
    const QJsonObject granted = session();
    server.on(FakeAuthService::path(u"token"_s), FakeReply::json(granted));
    server.on(FakeAuthService::path(u"verify"_s), FakeReply::json(granted));
    server.on(FakeAuthService::path(u"otp"_s), FakeReply::json(QJsonObject()));
    server.on(FakeAuthService::path(u"user"_s), FakeReply::json(user.json()));
    server.on(FakeAuthService::path(u"logout"_s), FakeReply::raw(204, {}));
    server.on(FakeAuthService::path(u"signup"_s),
        FakeReply::json(FakeAuthService::session(FakeAuthUser::anonymousStation(), u"station"_s)));
}

void Scenario::serveByHandOn(FakeBackend& server) const
{
    // Sets the fixed replies first; the handlers below then take over just the functions that
    // choose or change.
    serveOn(server);
    // The standing reply of each function, as the turns leave it.
    auto current = std::make_shared<QJsonObject>(rpc);
    // A choice goes before the table of current replies: with "by" set to "p_code", the request's
    // p_code selects an entry of "replies", and an unlisted value gets "otherwise". A function
    // without a choice answers whatever the table holds at that moment.
    const auto reply = [current, choices = chosen](const QString& function, const FakeRequest& request) {
        const QJsonObject choice = choices.value(function).toObject();
        if (!choice.isEmpty()) {
            const QString value = request.json().value(choice.value(u"by"_s).toString()).toString();
            const QJsonObject replies = choice.value(u"replies"_s).toObject();
            return FakeReply::json(
                replies.contains(value) ? replies.value(value) : choice.value(u"otherwise"_s));
        }
        return FakeReply::json(current->value(function));
    };
    // Collects the functions that choose, those that trigger a change and those whose reply gets
    // changed. The last group needs a handler too, or its fixed reply would hide the change.
    QStringList functions = chosen.keys() + after.keys();
    for (auto turn = after.begin(); turn != after.end(); ++turn)
        functions += turn.value().toObject().keys();
    functions.removeDuplicates();
    for (const QString& function : functions) {
        // A refused function keeps its refusal, and with no handler it triggers no changes either.
        if (refusals.contains(function))
            continue;
        // The handler captures copies and a shared pointer, nothing of this Scenario, so it keeps
        // working after a temporary Scenario is gone.
        server.respondRpc(function, [current, reply, function, turns = after](const FakeRequest& request) {
            // The answer is taken before the changes are applied, so a function that changes its
            // own reply still gives the old one to this call. The changes follow each call,
            // whatever it answered.
            const FakeReply answer = reply(function, request);
            const QJsonObject changes = turns.value(function).toObject();
            for (auto change = changes.begin(); change != changes.end(); ++change)
                current->insert(change.key(), change.value());
            return answer;
        });
    }
}
