#pragma once

// A loopback port whose server speaks no TLS: a client that connects to it over https fails its TLS
// handshake, as it does where a network puts its own certificate in the way.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

struct TlsRefusingServer {
    QTcpServer server;

    TlsRefusingServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort())); }
};
