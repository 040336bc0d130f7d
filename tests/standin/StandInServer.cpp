// The stand-in backend for trying the program by hand: serves a scenario of tests/support/scenarios
// on 127.0.0.1 at the given port and prints every request with the status it got.
//
//   build/tests/quarn_stand_in --port 54321 [--scenario tests/support/scenarios/venue-day]
//
// Build the program against it with -DQUARN_BACKEND_URL=http://127.0.0.1:54321 (see the README).
#include "support/FakeBackend.h"
#include "support/Scenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in backend of the program, on 127.0.0.1"));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("port"), QStringLiteral("Port to listen on."), QStringLiteral("port"),
        QStringLiteral("54321") });
    parser.addOption({ QStringLiteral("scenario"), QStringLiteral("Scenario file or folder."),
        QStringLiteral("path"), QStringLiteral(QUARN_SOURCE_DIR "/tests/support/scenarios/venue-day") });
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "quarn_stand_in: the port must be a number from 1 to 65535\n");
        return 2;
    }
    try {
        FakeBackend server(static_cast<quint16>(port));
        if (server.url().port() != int(port)) {
            std::fprintf(stderr, "quarn_stand_in: cannot listen on 127.0.0.1:%u\n", port);
            return 1;
        }
        const Scenario scenario = Scenario::load(parser.value(QStringLiteral("scenario")));
        scenario.serveByHandOn(server);
        server.setRequestLog([](const FakeRequest& request, int status) {
            QTextStream(stdout) << status << ' ' << request.method << ' ' << request.path << Qt::endl;
        });
        QTextStream(stdout) << "serving " << parser.value(QStringLiteral("scenario")) << " at "
                            << server.url().toString() << Qt::endl;
        return app.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quarn_stand_in: %s\n", error.what());
        return 1;
    }
}
