#pragma once

// A small HTTP/1.1 server for the web-service tests, on 127.0.0.1 with a port of the system's choosing,
// plain or with TLS (the committed self-signed test certificate). It runs on a thread of its own, since
// the client blocks the test's thread while it waits for an answer. Each request is recorded and answered
// by the handler; the default handler plays the web service's side of the contract. The test program's
// main makes the application object (a static one would be torn down after the TLS library at exit).
// The server thread reads the environment: change variables only while no server exists.

// The server's certificate and key lie in the web-client tests' data folder; other test programs that use
// the server name that folder in WEB_SERVER_DATA_DIR.
#ifndef WEB_SERVER_DATA_DIR
#define WEB_SERVER_DATA_DIR TEST_DATA_DIR
#endif

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace halvorin::testing {

struct HttpVerzoek {
    std::string methode;
    std::string pad;                              // with the query
    std::map<std::string, std::string> kop;       // names in lower case
    std::vector<std::string> kopregels;           // as received
    std::string body;
};

struct HttpAntwoord {
    int status = 200;
    std::string reden = "OK";                     // empty: a status line without reason phrase
    std::string body;
    std::vector<std::string> kopregels;           // status 0: the body is sent as it is (a server without HTTP)
};

class TestWebServer {
public:
    using Behandelaar = std::function<HttpAntwoord(const HttpVerzoek&)>;

    explicit TestWebServer(bool tls = false) : tls_(tls)
    {
        thread_.start();
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QMetaObject::invokeMethod(context_, [this] { Start(); }, Qt::BlockingQueuedConnection);
    }

    ~TestWebServer()
    {
        QMetaObject::invokeMethod(context_, [this] { delete server_; server_ = nullptr; },
                                  Qt::BlockingQueuedConnection);
        context_->deleteLater();
        thread_.quit();
        thread_.wait();
    }

    std::string BaseUrl() const
    {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(poort_);
    }

    void ZetBehandelaar(Behandelaar b)
    {
        std::lock_guard<std::mutex> slot(mutex_);
        behandelaar_ = std::move(b);
    }

    std::vector<HttpVerzoek> Verzoeken() const
    {
        std::lock_guard<std::mutex> slot(mutex_);
        return verzoeken_;
    }
    void WisVerzoeken()
    {
        std::lock_guard<std::mutex> slot(mutex_);
        verzoeken_.clear();
    }
    bool TlsGeweigerd() const { return tlsFout_; }

private:
    void Start()
    {
        if (tls_) {
            auto* ssl = new QSslServer;
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            QFile crt(QStringLiteral(WEB_SERVER_DATA_DIR "/test-server.crt"));
            QFile key(QStringLiteral(WEB_SERVER_DATA_DIR "/test-server.key"));
            crt.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            c.setLocalCertificate(QSslCertificate(crt.readAll()));
            c.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(c);
            QObject::connect(ssl, &QSslServer::sslErrors, ssl, [this](QSslSocket*, const QList<QSslError>&) {
                tlsFout_ = true;
            });
            QObject::connect(ssl, &QSslServer::errorOccurred, ssl,
                             [this](QSslSocket*, QAbstractSocket::SocketError) { tlsFout_ = true; });
            server_ = ssl;
        } else {
            server_ = new QTcpServer;
        }
        QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, server_, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection())
                Koppel(s);
        });
        server_->listen(QHostAddress::LocalHost, 0);
        poort_ = server_->serverPort();
    }

    void Koppel(QTcpSocket* s)
    {
        auto buffer = std::make_shared<std::string>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            const QByteArray gelezen = s->readAll();
            buffer->append(gelezen.constData(), static_cast<std::size_t>(gelezen.size()));
            const auto eindKop = buffer->find("\r\n\r\n");
            if (eindKop == std::string::npos)
                return;
            HttpVerzoek v;
            std::size_t pos = 0;
            bool eerste = true;
            while (pos < eindKop) {
                const auto eind = buffer->find("\r\n", pos);
                const std::string regel = buffer->substr(pos, eind - pos);
                pos = eind + 2;
                if (eerste) {
                    v.methode = regel.substr(0, regel.find(' '));
                    const auto p1 = regel.find(' ') + 1;
                    v.pad = regel.substr(p1, regel.find(' ', p1) - p1);
                    eerste = false;
                    continue;
                }
                v.kopregels.push_back(regel);
                const auto dp = regel.find(':');
                std::string naam = regel.substr(0, dp);
                std::transform(naam.begin(), naam.end(), naam.begin(), ::tolower);
                std::string waarde = regel.substr(dp + 1);
                waarde.erase(0, waarde.find_first_not_of(' '));
                v.kop[naam] = waarde;
            }
            const std::size_t lengte =
                v.kop.count("content-length") ? std::stoul(v.kop["content-length"]) : 0;
            if (buffer->size() < eindKop + 4 + lengte)
                return;
            v.body = buffer->substr(eindKop + 4, lengte);
            buffer->clear();
            Behandelaar b;
            {
                std::lock_guard<std::mutex> slot(mutex_);
                verzoeken_.push_back(v);
                b = behandelaar_;
            }
            HttpAntwoord a = b ? b(v) : HttpAntwoord{404, "Not Found", {}, {}};
            if (a.status == 0) {
                s->write(a.body.data(), static_cast<qint64>(a.body.size()));
                s->disconnectFromHost();
                return;
            }
            std::string uit = "HTTP/1.1 " + std::to_string(a.status) + (a.reden.empty() ? "" : " " + a.reden) + "\r\n";
            std::string body = a.body;
            if (v.kop["accept-encoding"].find("deflate") != std::string::npos && !body.empty()) {
                const QByteArray z = qCompress(QByteArray::fromStdString(body)).mid(4);
                body.assign(z.constData(), static_cast<std::size_t>(z.size()));
                uit += "Content-Encoding: deflate\r\n";
            }
            for (const auto& r : a.kopregels)
                uit += r + "\r\n";
            uit += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            s->write(uit.data(), static_cast<qint64>(uit.size()));
            s->disconnectFromHost();
        });
    }

    bool tls_;
    QThread thread_;
    QObject* context_ = nullptr;
    QTcpServer* server_ = nullptr;
    quint16 poort_ = 0;
    mutable std::mutex mutex_;
    Behandelaar behandelaar_;
    std::vector<HttpVerzoek> verzoeken_;
    std::atomic<bool> tlsFout_{false};
};

} // namespace halvorin::testing
