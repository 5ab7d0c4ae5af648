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

// A loopback server that keeps the first line of each request and any
// Proxy-Authorization line, and handles it by handle(connection, head), or
// answers `answer`, closing after one without a length.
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
            const QStringList lines = QString::fromLatin1(head).split("\r\n");
            requests << lines.first() << lines.filter("Proxy-Authorization");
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

// Joins client with 127.0.0.1 at port both ways, sending toServer and
// toClient first once connected.
void join(QTcpSocket *client, quint16 port, const QByteArray &toServer, const QByteArray &toClient)
{
    auto *server = new QTcpSocket(client);
    server->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(server, &QTcpSocket::connected, client, [=] {
        client->write(toClient);
        server->write(toServer);
        QObject::connect(client, &QTcpSocket::readyRead, server, [=] { server->write(client->readAll()); });
    });
    QObject::connect(server, &QTcpSocket::readyRead, client, [=] { client->write(server->readAll()); });
    QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    server->connectToHost(QHostAddress::LocalHost, port);
}

// An HTTP proxy's handling: a tunnel to 127.0.0.1 at the port CONNECT asks
// for, or the request sent on to 127.0.0.1 at its URL's port without the
// proxy's own credentials.
void relay(QTcpSocket *client, const QByteArray &head)
{
    const QList<QByteArray> words = head.split(' ');
    const bool tunnel = words.value(0) == "CONNECT";
    const QUrl to = QUrl::fromEncoded(tunnel ? "//" + words.value(1) : words.value(1));
    QList<QByteArray> lines = head.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("Proxy-Authorization"); });
    join(client, quint16(to.port()), tunnel ? QByteArray() : lines.join('\n'),
         tunnel ? "HTTP/1.1 200 Connection established\r\n\r\n" : QByteArray());
}

// A SOCKS5 proxy that asks for user and password, keeps "socks user:password
// host:port" of each connection to a named host and joins it with 127.0.0.1 at
// that port.
struct SocksServer : QTcpServer {
    SocksServer()
    {
        setProxy(QNetworkProxy::NoProxy);
        listen(QHostAddress::LocalHost);
    }
    QStringList requests;

    void incomingConnection(qintptr fd) override
    {
        auto *client = new QTcpSocket(this);
        client->setSocketDescriptor(fd);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Each step waits for its whole message: the methods offered, the login, the named host's port.
        connect(client, &QTcpSocket::readyRead, this, [this, client, in = QByteArray(), step = 0, login = QByteArray()]() mutable {
            if (step == 3)
                return;   // joined: the bytes are the server's
            in += client->readAll();
            const auto at = [&](qsizetype i) { return i < in.size() ? int(quint8(in[i])) : 1000; };
            const int size[] = {2 + at(1), 3 + at(1) + at(2 + at(1)), 7 + at(4)};
            if (in.size() < size[step])
                return;
            if (step == 1)
                login = in.mid(2, at(1)) + ':' + in.mid(3 + at(1), at(2 + at(1)));
            if (step == 2) {
                const int port = at(5 + at(4)) << 8 | at(6 + at(4));
                requests << QString("socks %1 %2:%3").arg(login, in.mid(5, at(4))).arg(port);
                join(client, quint16(port), QByteArray(), QByteArray("\x05\x00\x00\x01\0\0\0\0\0\0", 10));
            }
            client->write(step == 0 ? QByteArray("\x05\x02") : step == 1 ? QByteArray("\x01\x00", 2) : QByteArray());
            in.remove(0, size[step++]);
        });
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

    // %P is the proxy's URL, %p its port, %K the SOCKS proxy's port, %S and %T the plain and TLS server's.
    // A proxy without an answer relays.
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
        // The credentials of the proxy's URL, percent-decoded: "kelmon:s@cret:1%" in base64.
        const QString login = "kelmon:s%40cret%3A1%25@127.0.0.1:%p", basic = "Proxy-Authorization: Basic a2VsbW9uOnNAY3JldDoxJQ==";
        row("credentials given for http", {"http_proxy=" + login}, http, kDone, get + QStringList{basic});
        row("credentials given for CONNECT", {"https_proxy=http://" + login}, https, kDone, tunnel + QStringList{basic});
        row("password alone given for http", {"http_proxy=http://:pw@127.0.0.1:%p"}, http, kDone,
            get + QStringList{"Proxy-Authorization: Basic OnB3"});
        row("user alone given for CONNECT", {"https_proxy=user@127.0.0.1:%p"}, https, kDone,
            tunnel + QStringList{"Proxy-Authorization: Basic dXNlcjo="});
        row("socks5 with credentials for http", {"http_proxy=socks5://u:p@127.0.0.1:%K"}, http, kDone, {"socks u:p papers.invalid:%S"});
        row("socks5h with credentials for https", {"all_proxy=socks5h://u:p@127.0.0.1:%K"}, https, kDone, {"socks u:p papers.invalid:%T"});
        row("CONNECT answered, then closed", {"https_proxy=%P"}, https, kFailed, tunnel, "HTTP/1.1 200 OK\r\n\r\n");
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
        SocksServer socks;
        proxy.handle = proxyAnswer.isEmpty() ? relay : nullptr;
        const auto fill = [&](QStringList t) {
            return t.replaceInStrings("%P", proxy.url().chopped(1)).replaceInStrings("%p", QString::number(proxy.serverPort()))
                .replaceInStrings("%K", QString::number(socks.serverPort()))
                .replaceInStrings("%S", QString::number(server.serverPort())).replaceInStrings("%T", QString::number(tlsServer.serverPort()));
        };
        setEnvironment(fill(environment));
        QCOMPARE(transfer(fill({url}).first()) + proxy.requests + socks.requests, fill(seen));
        QCOMPARE((server.requests + tlsServer.requests).filter("Proxy-Authorization"), QStringList());
    }

    // The proxy taken for each URL from the variables as they are commonly written:
    // "direct" goes without one, "unusable" fails the transfer.
    void proxyForUrl_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("taken");   // URL, then kind host:port [user password] [remote names]; again
        const QString http = "http://papers.invalid/a", https = "https://papers.invalid/a";
        QTest::newRow("without port") << QStringList{"all_proxy=http://proxy.example/"}
                                      << QStringList{http, "http proxy.example:8080", https, "http proxy.example:8080"};
        QTest::newRow("socks5h") << QStringList{"https_proxy=socks5h://u:p@socks.example"}
                                 << QStringList{https, "socks5 socks.example:1080 u p remote names"};
        QTest::newRow("kinds not spoken") << QStringList{"https_proxy=https://one.example:3129", "http_proxy=socks4://two.example"}
                                          << QStringList{https, "unusable", http, "unusable"};
        QTest::newRow("order") << QStringList{"https_proxy=http://one.example:1", "http_proxy=http://two.example:2",
                                              "HTTP_PROXY=http://three.example:3", "all_proxy=http://four.example:4"}
                               << QStringList{https, "http one.example:1", http, "http two.example:2"};
        QTest::newRow("http_proxy before all_proxy") << QStringList{"http_proxy=two.example:2", "all_proxy=http://four.example:4"}
                                                     << QStringList{https, "http two.example:2"};
        QTest::newRow("local") << QStringList{"http_proxy=proxy.example:3128"}
                               << QStringList{"http://127.0.0.2:81/", "direct", "http://localhost:81/", "direct", "http://[::1]/", "direct",
                                              "http://localhost.papers.invalid/", "http proxy.example:3128"};
        const QString proxied = "http p.example:1";
        QTest::newRow("no_proxy ranges") << QStringList{"http_proxy=p.example:1", "no_proxy=localhost,127.0.0.1,192.0.2.0/24 fd00::/8,2001:db8::/32"}
                                         << QStringList{"http://192.0.2.2/", "direct", "https://192.0.3.2:81/", proxied,
                                                        "http://[fd12::1]:81/", "direct", "http://[2001:db8:1::2]/", "direct",
                                                        "http://[fe80::1]/", proxied, "http://[2001:db9::2]/", proxied};
        // Addresses whose bit after the prefix is 1, and one just past each range.
        QTest::newRow("no_proxy ranges, next bit 1") << QStringList{"http_proxy=p.example:1", "no_proxy=10.0.0.0/8,fc00::/7"}
                                                     << QStringList{"http://10.200.0.1/", "direct", "http://11.0.0.1/", proxied,
                                                                    "http://[fdff::1]/", "direct", "http://[fe00::1]/", proxied};
        QTest::newRow("no_proxy addresses") << QStringList{"http_proxy=p.example:1", "no_proxy=2.2, 0:0::2 10.9.8.7,invalid"}
                                            << QStringList{"http://192.0.2.2/", proxied, "http://[::2]/", "direct", "http://10.9.8.7/", "direct",
                                                           "http://10.9.8.70/", proxied, "http://papers.invalid/", "direct"};
        for (const char *bypass : {"*", "PAPERS.INVALID", "invalid", " papers.invalid ", "papers.invalid.", "example.com , *.Invalid",
                                   "example.com papers.invalid", "example.com, other.example\tpapers.invalid,x.example"})
            QTest::addRow("no_proxy=%s", bypass) << QStringList{"http_proxy=p.example", "https_proxy=p.example", QString("no_proxy=") + bypass}
                                                 << QStringList{http, "direct", https, "direct", "https://papers.invalid./a", "direct"};
    }

    void proxyForUrl()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, taken);
        setEnvironment(environment);
        QStringList seen;
        for (qsizetype i = 0; i < taken.size(); i += 2) {
            const std::optional<QNetworkProxy> proxy = kmrdldctl::proxyFor(QUrl(taken[i]));
            const bool socks = proxy && proxy->type() == QNetworkProxy::Socks5Proxy;
            QStringList parts{!proxy ? "unusable" : proxy->type() == QNetworkProxy::NoProxy ? "direct" : "other"};
            if (socks || (proxy && proxy->type() == QNetworkProxy::HttpProxy))
                parts = {socks ? "socks5" : "http", QString("%1:%2").arg(proxy->hostName()).arg(proxy->port()), proxy->user(),
                         proxy->password(), socks && proxy->capabilities().testFlag(QNetworkProxy::HostNameLookupCapability) ? "remote names" : ""};
            parts.removeAll(QString());
            seen << taken[i] << parts.join(' ');
        }
        QCOMPARE(seen, taken);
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
