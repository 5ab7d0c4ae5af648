// The download control through the environment's proxy or direct, a proxy's
// refusal failing the transfer, and TLS with a loopback server of its own.

#include "download/kmrdldctl.h"
#include "support/testenv.h"

#include <QNetworkProxy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

using namespace kelmon;

namespace {

void unsetProxies()
{
    for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
        qunsetenv(name), qunsetenv(QByteArray(name).toUpper());
}

const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\na.lzh,5";
const QByteArray k407 = "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\nContent-Length: 0\r\n\r\n";
const QStringList kDone{"7/7", "complete a.lzh,5"}, kFailed{"0/0", "cancel"};

QSslCertificate certificate() { return QSslCertificate::fromPath(test::dataPath("tls_localhost.crt")).value(0); }

// Trusts the test certificate for its lifetime, by the default configuration every TLS socket starts from.
struct TrustTestCertificate {
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    TrustTestCertificate()
    {
        QSslConfiguration trusting = before;
        trusting.addCaCertificate(certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(before); }
};

// A loopback server that keeps the first line of each request and handles it by
// handle(connection, head), or answers `answer`, closing after one without a length.
struct LoopbackServer : QTcpServer {
    explicit LoopbackServer(const QByteArray &answer = kAnswer, bool tls = false) : answer(answer), tls(tls)
    {
        setProxy(QNetworkProxy::NoProxy);
        listen(QHostAddress::LocalHost);
    }
    // TLS by the certificate's name; plain by address, so that TLS checked against a proxy's name fails.
    QString url() const { return QString(tls ? "https://localhost:%1/" : "http://127.0.0.1:%1/").arg(serverPort()); }
    const QByteArray answer;
    const bool tls;
    QStringList requests;
    std::function<void(QTcpSocket *, const QByteArray &)> handle;

    void incomingConnection(qintptr fd) override
    {
        auto *socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
        socket->setSocketDescriptor(fd);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head = QByteArray()]() mutable {
            if (head.contains("\r\n\r\n") || !(head += socket->readAll()).contains("\r\n\r\n"))
                return;   // after the head, what follows is not a head
            requests << QString::fromLatin1(head.left(head.indexOf("\r\n")));
            if (handle)
                return handle(socket, head);
            socket->write(answer);
            if (!answer.contains("Content-Length"))
                socket->disconnectFromHost();
        });
        if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
            QFile key(test::dataPath("tls_localhost.key"));
            ssl->setPrivateKey(QSslKey(key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray(), QSsl::Ec));
            ssl->setLocalCertificate(certificate());
            ssl->startServerEncryption();
        }
    }
};

// An HTTP proxy's handling: a tunnel to 127.0.0.1 at the port CONNECT asks
// for, or the request sent on to 127.0.0.1 at its URL's port; relays both ways.
void relay(QTcpSocket *client, const QByteArray &head)
{
    const QList<QByteArray> words = head.split(' ');
    const bool tunnel = words.value(0) == "CONNECT";
    const QUrl to = QUrl::fromEncoded(tunnel ? "//" + words.value(1) : words.value(1));
    auto *server = new QTcpSocket(client);
    server->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(server, &QTcpSocket::connected, client, [=] {
        tunnel ? client->write("HTTP/1.1 200 Connection established\r\n\r\n") : server->write(head);
        QObject::connect(client, &QTcpSocket::readyRead, server, [=] { server->write(client->readAll()); });
    });
    QObject::connect(server, &QTcpSocket::readyRead, client, [=] { client->write(server->readAll()); });
    QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    server->connectToHost(QHostAddress::LocalHost, quint16(to.port()));
}

// %P in a setting is the proxy's URL, %p its port, %S and %T the plain and TLS server's.
struct Ports {
    const LoopbackServer &proxy, &server, &tlsServer;
    QStringList fill(QStringList t) const
    {
        return t.replaceInStrings("%P", proxy.url().chopped(1)).replaceInStrings("%p", QString::number(proxy.serverPort()))
            .replaceInStrings("%S", QString::number(server.serverPort())).replaceInStrings("%T", QString::number(tlsServer.serverPort()));
    }
};

// Sets each "name=value" in the environment.
void setEnvironment(const QStringList &settings)
{
    for (const QString &setting : settings)
        qputenv(setting.section('=', 0, 0).toLatin1(), setting.section('=', 1).toLocal8Bit());
}

// One transfer to its end: the control's events ("read/max", "cancel", "complete body").
QStringList transfer(const QString &url)
{
    kmrdldctl ctl;
    ctl.setSilence(60000);   // a failure must come from the fault itself
    QStringList events;
    QObject::connect(&ctl, &kmrdldctl::DownLoadProgress, [&](qint64 r, qint64 m) { events << QString("%1/%2").arg(r).arg(m); });
    QObject::connect(&ctl, &kmrdldctl::DownLoadCancel, [&] { events << "cancel"; });
    QObject::connect(&ctl, &kmrdldctl::DownLoadComplete, [&](const QByteArray &b) { events << "complete " + b; });
    if (!ctl.DownLoad(url) || !QTest::qWaitFor([&] { return !ctl.busy(); }, 30000))
        events << "not ended";
    return events;
}

} // namespace

class TestDownloadNet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(QSslSocket::supportsSsl()); }
    void init() { unsetProxies(); }

    // Settings and URLs as Ports fills them. A proxy without an answer relays.
    void throughProxy_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("proxyAnswer");
        QTest::addColumn<QStringList>("seen");   // the transfer's events, then the requests the proxy saw
        const auto row = [](const char *name, const QStringList &env, const char *url, const QStringList &events,
                            const QStringList &saw, const QByteArray &answer = {}) {
            QTest::newRow(name) << env << QString(url) << answer << events + saw;
        };
        const QStringList get{"GET http://papers.invalid:%S/list?a=1 HTTP/1.1"}, tunnel{"CONNECT papers.invalid:%T HTTP/1.1"};
        const char *http = "http://papers.invalid:%S/list?a=1", *https = "https://papers.invalid:%T/list";
        row("http by http_proxy", {"http_proxy=%P"}, http, kDone, get);
        row("http by all_proxy without scheme", {"all_proxy=127.0.0.1:%p"}, http, kDone, get);
        row("https by https_proxy", {"https_proxy=%P"}, https, kDone, tunnel);
        row("https by http_proxy", {"http_proxy=%P"}, https, kDone, tunnel);
        row("https by ALL_PROXY", {"ALL_PROXY=%P"}, https, kDone, tunnel);
        row("host in no_proxy", {"http_proxy=%P", "no_proxy=example.com, papers.invalid"}, http, kFailed, {});
        row("host in NO_PROXY, all_proxy", {"all_proxy=%P", "NO_PROXY=papers.invalid"}, https, kFailed, {});
        row("domain in no_proxy, all_proxy", {"all_proxy=%P", "no_proxy=.invalid"}, http, kFailed, {});
        row("*.domain in no_proxy, all_proxy", {"all_proxy=%P", "no_proxy=*.invalid"}, https, kFailed, {});
        row("no_proxy names others", {"all_proxy=%P", "no_proxy=apers.invalid,invalid.example"}, http, kDone, get);
        row("loopback never", {"http_proxy=%P"}, "http://127.0.0.1:%S/", kDone, {});
        row("credentials asked for http", {"http_proxy=%P"}, http, kFailed, get, k407);
        row("credentials asked for CONNECT", {"https_proxy=%P"}, https, kFailed, tunnel, k407);
        row("CONNECT refused with a body", {"https_proxy=%P"}, https, kFailed, tunnel,
            "HTTP/1.1 403 Forbidden\r\nContent-Length: 6\r\n\r\ndenied");
        row("CONNECT answered, then closed", {"https_proxy=%P"}, https, kFailed, tunnel, "HTTP/1.1 200 OK\r\n\r\n");
        // no_proxy as users write it, whichever variable names the proxy.
        for (const char *bypass : {"*", "PAPERS.INVALID", "invalid", " papers.invalid ", "papers.invalid.", "example.com , *.Invalid"}) {
            row(qPrintable(QString("no_proxy=%1 with http_proxy").arg(bypass)), {"http_proxy=%P", QString("no_proxy=") + bypass},
                http, kFailed, {});
            row(qPrintable(QString("no_proxy=%1 with https_proxy").arg(bypass)), {"https_proxy=%P", QString("no_proxy=") + bypass},
                https, kFailed, {});
        }
        row("host with a trailing dot in no_proxy", {"https_proxy=%P", "no_proxy=papers.invalid"},
            "https://papers.invalid.:%T/list", kFailed, {});
        row("http_proxy without scheme", {"http_proxy=127.0.0.1:%p"}, http, kDone, get);
        row("https_proxy without scheme", {"https_proxy=127.0.0.1:%p"}, https, kDone, tunnel);
        row("https proxy not spoken to", {"https_proxy=https://127.0.0.1:%p"}, https, kFailed, {});
        row("a name under localhost", {"http_proxy=%P"}, "http://localhost.papers.invalid:%S/", kDone,
            {"GET http://localhost.papers.invalid:%S/ HTTP/1.1"});
        const QByteArray k502 = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
        row("CONNECT to the default port", {"https_proxy=%P"}, "https://papers.invalid/list", kFailed,
            {"CONNECT papers.invalid:443 HTTP/1.1"}, k502);
        row("http to the default port", {"http_proxy=%P"}, "http://papers.invalid/list", kFailed,
            {"GET http://papers.invalid/list HTTP/1.1"}, k502);
        row("CONNECT answer's head without end", {"https_proxy=%P"}, https, kFailed, tunnel,
            "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nX: " + QByteArray(1 << 20, 'x'));
    }

    void throughProxy()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, url);
        QFETCH(QByteArray, proxyAnswer);
        QFETCH(QStringList, seen);
        TrustTestCertificate trust;
        LoopbackServer server, tlsServer(kAnswer, true), proxy(proxyAnswer);
        proxy.handle = proxyAnswer.isEmpty() ? relay : nullptr;
        const Ports ports{proxy, server, tlsServer};
        setEnvironment(ports.fill(environment));
        QCOMPARE(transfer(ports.fill({url}).first()) + proxy.requests, ports.fill(seen));
    }

    // The user and password of a proxy's URL, percent-decoded, go to the proxy as Basic
    // credentials on each request it is sent, absolute form and CONNECT alike, never to the server.
    void proxyLogin_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("request");   // what the proxy is asked
        const QString login = "kelmon:s%40cret%3A1@127.0.0.1:%p";
        QTest::newRow("http") << "http_proxy=http://" + login << "http://papers.invalid:%S/a"
                              << "GET http://papers.invalid:%S/a HTTP/1.1";
        QTest::newRow("https") << "https_proxy=http://" + login << "https://papers.invalid:%T/a"
                               << "CONNECT papers.invalid:%T HTTP/1.1";
        QTest::newRow("without scheme") << "http_proxy=" + login << "http://papers.invalid:%S/a"
                                        << "GET http://papers.invalid:%S/a HTTP/1.1";
    }

    void proxyLogin()
    {
        QFETCH(QString, setting);
        QFETCH(QString, url);
        QFETCH(QString, request);
        TrustTestCertificate trust;
        LoopbackServer server, tlsServer(kAnswer, true), proxy;
        QList<QByteArray> logins;
        proxy.handle = [&](QTcpSocket *client, const QByteArray &head) {
            for (const QByteArray &line : head.split('\n'))
                if (line.startsWith("Proxy-Authorization:"))
                    logins << line.trimmed();
            logins.isEmpty() ? void(client->write(k407)) : relay(client, head);
        };
        bool leaked = false;
        tlsServer.handle = [&](QTcpSocket *client, const QByteArray &head) {
            leaked = head.contains("Proxy-Authorization");
            client->write(kAnswer);
        };
        const Ports ports{proxy, server, tlsServer};
        setEnvironment(ports.fill({setting}));
        QCOMPARE(transfer(ports.fill({url}).first()) + proxy.requests, kDone + ports.fill({request}));
        // "kelmon:s@cret:1" in base64
        QCOMPARE(logins, QList<QByteArray>{"Proxy-Authorization: Basic a2VsbW9uOnNAY3JldDox"});
        QVERIFY(!leaked);
    }

    // The proxy taken for a URL from the variables as they are commonly written: "direct"
    // goes without one, "unusable" fails the transfer.
    void proxyForUrl_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("proxy");   // kind host:port [user password] [remote names]
        const auto row = [](const char *name, const QStringList &env, const char *url, const char *proxy) {
            QTest::newRow(name) << env << QString(url) << QString(proxy);
        };
        const char *http = "http://papers.invalid/a", *https = "https://papers.invalid/a";
        const QStringList any{"http_proxy=proxy.example:3128"};
        row("http_proxy without port", {"http_proxy=http://proxy.example"}, http, "http proxy.example:8080");
        row("all_proxy without port", {"all_proxy=http://proxy.example/"}, https, "http proxy.example:8080");
        row("http_proxy without scheme", any, http, "http proxy.example:3128");
        row("HTTPS_PROXY without scheme", {"HTTPS_PROXY=10.1.2.3:3128"}, https, "http 10.1.2.3:3128");
        row("credentials", {"http_proxy=http://k%20m:s%40cret%3A1%25@proxy.example:3128/"}, http,
            "http proxy.example:3128 k m s@cret:1%");
        row("socks5h", {"https_proxy=socks5h://u:p@socks.example"}, https, "socks5 socks.example:1080 u p remote names");
        row("https proxy", {"https_proxy=https://proxy.example:3129"}, https, "unusable");
        row("unknown kind", {"all_proxy=socks4://proxy.example:1080"}, http, "unusable");
        row("lower case first", {"http_proxy=http://one.example:1", "HTTP_PROXY=http://two.example:2"}, http, "http one.example:1");
        row("https_proxy first", {"https_proxy=http://one.example:1", "http_proxy=http://two.example:2"}, https, "http one.example:1");
        row("http_proxy before all_proxy", {"http_proxy=http://one.example:1", "all_proxy=http://two.example:2"}, https, "http one.example:1");
        row("loopback", any, "http://127.0.0.2:81/", "direct");
        row("localhost", any, "http://localhost:81/", "direct");
        row("IPv6 loopback", any, "http://[::1]/", "direct");
        row("a name under localhost", any, "http://localhost.papers.invalid/", "http proxy.example:3128");
        row("no_proxy under socks", {"all_proxy=socks5h://s.example", "no_proxy= .Invalid "}, http, "direct");
    }

    void proxyForUrl()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, url);
        QFETCH(QString, proxy);
        setEnvironment(environment);
        const std::optional<QNetworkProxy> taken = kmrdldctl::proxyFor(QUrl(url));
        QString seen = "unusable";
        if (taken && taken->type() == QNetworkProxy::NoProxy) {
            seen = "direct";
        } else if (taken) {
            const QNetworkProxy::ProxyType type = taken->type();
            seen = QString("%1 %2:%3").arg(type == QNetworkProxy::HttpProxy ? "http" : type == QNetworkProxy::Socks5Proxy ? "socks5" : "other",
                                           taken->hostName()).arg(taken->port());
            if (!taken->user().isEmpty() || !taken->password().isEmpty())
                seen += ' ' + taken->user() + ' ' + taken->password();
            if (type == QNetworkProxy::Socks5Proxy && taken->capabilities().testFlag(QNetworkProxy::HostNameLookupCapability))
                seen += " remote names";
        }
        QCOMPARE(seen, proxy);
    }

    // An untrusted certificate is refused before any request; with a trusted one a redirect
    // to TLS is followed, one to plain refused before anything is sent in clear.
    void tls()
    {
        LoopbackServer plain, secure(kAnswer, true),
            onward("HTTP/1.1 302 Found\r\nLocation: " + secure.url().toLatin1() + "b\r\n\r\n", true),
            downgrade("HTTP/1.1 301 Moved\r\nLocation: " + plain.url().toLatin1() + "c\r\n\r\n", true);
        QCOMPARE(transfer(secure.url() + "d"), kFailed);
        TrustTestCertificate trust;
        QCOMPARE(transfer(secure.url() + "a"), kDone);
        QCOMPARE(transfer(onward.url()), kDone);
        QCOMPARE(transfer(downgrade.url()), kFailed);
        QCOMPARE(secure.requests + downgrade.requests + plain.requests,
                 QStringList({"GET /a HTTP/1.1", "GET /b HTTP/1.1", "GET / HTTP/1.1"}));
    }
};

QTEST_MAIN(TestDownloadNet)
#include "tst_downloadnet.moc"
